#pragma once

#include <QStringList>
#include <QWidget>

// The letter index at the side of a sectioned list: the section titles in a
// column; touching or dragging over a letter tells which section to show.
class SectionIndexView : public QWidget
{
    Q_OBJECT
public:
    explicit SectionIndexView(QWidget *parent = nullptr);

    QStringList titles() const { return m_titles; }
    void setTitles(const QStringList &titles);
    // Where the letter at `index` is drawn (for tests that touch it).
    QRect letterRect(int index) const;

    QSize sizeHint() const override;

signals:
    void sectionTouched(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    int letterHeight() const;
    void touch(int y);

    QStringList m_titles;
    int m_last = -1;
};
