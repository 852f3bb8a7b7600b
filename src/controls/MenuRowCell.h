#pragma once

#include <QWidget>

class ShowInfoModel;
class QLabel;

// A menu row in the value-1 look: the title on the left (16 pt, 666666), the
// detail on the right in its own colour, an optional icon before the title
// and a disclosure arrow when the row leads somewhere.
class MenuRowCell : public QWidget
{
    Q_OBJECT
public:
    explicit MenuRowCell(const ShowInfoModel &model, QWidget *parent = nullptr);

    QLabel *textLabel() const { return m_textLabel; }
    QLabel *detailTextLabel() const { return m_detailLabel; }
    bool hasDisclosureIndicator() const { return m_arrow; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_textLabel = nullptr;
    QLabel *m_detailLabel = nullptr;
    bool m_arrow = false;
};
