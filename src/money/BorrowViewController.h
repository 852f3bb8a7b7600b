#pragma once

#include "controls/TabView.h"
#include "ui/ViewController.h"

#include <QList>
#include <QPointer>

class BillViewController;
class QPropertyAnimation;
class QScrollArea;
class QTimer;

// "我的账单": a strip of state tabs over a horizontally paging area with one
// bill list per tab. A sub-merchant sees "全部", "等待", "已到账"; a merchant
// also "申请退款" and "已退款". Each list loads when its page is first shown.
class BorrowViewController : public ViewController, public TabViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kTabHeight = 50;

    explicit BorrowViewController(QWidget *parent = nullptr);

    TabView *headerView() const { return m_headerView; }
    QScrollArea *contentScrollView() const { return m_contentScrollView; }
    QList<BillViewController *> lists() const { return m_lists; }
    // The tab whose page is at rest in the paging area.
    int currentPage() const { return m_current; }

    // The tab titles and the states their lists ask for, for this merchant.
    static QStringList titlesFor(bool subMerchant);

    void tabViewDidSelectedButton(TabView *tabView, int index) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Shows the page the paging area rests on, loading its list the first time.
    void scrollViewDidEndScrollingAnimation();
    // The end of a swipe: snap to the nearest page, show it, select its tab.
    void scrollViewDidEndDecelerating();
    void layoutPages();
    int pageWidth() const;

    TabView *m_headerView = nullptr;
    QScrollArea *m_contentScrollView = nullptr;
    QWidget *m_pages = nullptr;
    QList<BillViewController *> m_lists;
    QPropertyAnimation *m_animation = nullptr;
    QTimer *m_settle = nullptr;
    int m_current = 0;
    bool m_scrollingByCode = false;
};
