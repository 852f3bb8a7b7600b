#pragma once

#include "controls/TabView.h"
#include "ui/ViewController.h"

#include <QList>
#include <QPointer>

class QScrollArea;
class QVariantAnimation;
class ScoreHeaderView;
class ScoreParentController;

// The points records ("我的积分"): the cached balance in a circle and, under
// the tabs "全部", "收入", "支出", three lists of movements side by side. A
// list is made, and asks the server, the first time its page is shown.
class ScoreViewController : public ViewController, public TabViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 204;
    static constexpr int kTabTop = 140;
    static constexpr int kTabHeight = 50;
    static constexpr int kScrollMs = 300;

    explicit ScoreViewController(QWidget *parent = nullptr);

    ScoreHeaderView *headerView() const { return m_header; }
    TabView *tabView() const { return m_tabView; }
    QScrollArea *contentScrollView() const { return m_scroll; }
    // The three lists, in tab order; a list's view exists once its page was shown.
    QList<ScoreParentController *> lists() const;
    int currentPage() const { return m_current; }

    void tabViewDidSelectedButton(TabView *tabView, int index) override;

signals:
    // A page came to rest in view.
    void pageShown(int index);

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUI();
    void addAllChildViewController();
    void showPage(int index);
    void layoutPages();

    ScoreHeaderView *m_header = nullptr;
    TabView *m_tabView = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_pages = nullptr;
    QList<QPointer<ScoreParentController>> m_lists;
    QPointer<QVariantAnimation> m_scrolling;
    int m_current = 0;
};
