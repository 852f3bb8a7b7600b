#pragma once

#include "ui/BaseButton.h"
#include "ui/BaseDarkLabel.h"

#include <QLabel>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class PagedList;

// The empty state of a list: a picture above one line of text, chosen by a
// kind number, and optionally a button below them that offers a way on. The
// screen gives it its geometry and adds and removes it. Where the area is
// too low for the picture, only the text and the button show.
class NoInfoView : public QWidget
{
    Q_OBJECT
public:
    // Kinds 0 to 7 pick a picture and a text; any other kind leaves the view
    // as built, without picture or text.
    static NoInfoView *viewFromXibWithNoDataType(int noDataType, QWidget *parent = nullptr);
    // The failed state of a list or strip, in the same look: "加载失败了~~"
    // and "重新加载" (btn_Retry), which runs `retry`.
    static NoInfoView *failedView(std::function<void()> retry, QWidget *parent = nullptr);
    // A failed view given to the list as its failed state; "重新加载" asks
    // the list for its first page again.
    static NoInfoView *failedViewOn(PagedList *list);
    // The failed state of a screen that is no list (a form or page whose
    // data never came): a failed view over the whole of `screen`, kept as
    // large as it and above its views, shown. It is made once, into `kept`,
    // and shown again over the screen's views on a later failure; the
    // screen hides it once its data came. With `keptAbove`, a view of the
    // screen showing what the screen had before the read (a title and date
    // from its opener), the cover starts below that view and leaves it in
    // sight, following it as the screen lays it out.
    static NoInfoView *failedCover(QPointer<NoInfoView> &kept, std::function<void()> retry, QWidget *screen,
                                   QWidget *keptAbove = nullptr);

    explicit NoInfoView(QWidget *parent = nullptr);

    QLabel *icon() const { return m_icon; }
    BaseDarkLabel *lbl_Title() const { return m_title; }
    // The button under the text, named objectName, that runs `run`; null
    // until one is set.
    void setAction(const QString &objectName, const QString &title, std::function<void()> run);
    BaseButton *actionButton() const { return m_action; }
    // The name of the picture in icon(); empty when none is set.
    QString iconName() const { return m_iconName; }
    void setIconName(const QString &name);

    int noDataType() const { return m_noDataType; }
    void setNoDataType(int type) { m_noDataType = type; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutParts();

    QPointer<QLabel> m_icon;
    QPointer<BaseDarkLabel> m_title;
    QPointer<BaseButton> m_action;
    std::function<void()> m_run;
    // The view the cover leaves in sight above it (see failedCover).
    QPointer<QWidget> m_keptAbove;
    void placeCover();
    QString m_iconName;
    int m_noDataType = 0;
};
