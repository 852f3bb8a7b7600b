#pragma once

#include "ui/BaseDarkLabel.h"

#include <QLabel>
#include <QPointer>
#include <QString>
#include <QWidget>

// The empty state of a list: a picture above one line of text, chosen by a
// kind number. The screen gives it its geometry and adds and removes it.
class NoInfoView : public QWidget
{
    Q_OBJECT
public:
    // Kinds 0 to 7 pick a picture and a text; any other kind leaves the view
    // as built, without picture or text.
    static NoInfoView *viewFromXibWithNoDataType(int noDataType, QWidget *parent = nullptr);

    explicit NoInfoView(QWidget *parent = nullptr);

    QLabel *icon() const { return m_icon; }
    BaseDarkLabel *lbl_Title() const { return m_title; }
    // The name of the picture in icon(); empty when none is set.
    QString iconName() const { return m_iconName; }
    void setIconName(const QString &name);

    int noDataType() const { return m_noDataType; }
    void setNoDataType(int type) { m_noDataType = type; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutParts();

    QPointer<QLabel> m_icon;
    QPointer<BaseDarkLabel> m_title;
    QString m_iconName;
    int m_noDataType = 0;
};
