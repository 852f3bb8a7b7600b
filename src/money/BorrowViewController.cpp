/*
 * Runs the "我的账单" screen: a tab strip above a paging area that holds one bill list per tab, side
 * by side, each one page wide. A tab tap animates the horizontal scroll bar to that page. A swipe
 * is treated as ended once the bar has stopped moving for kSettleMs; it then snaps to the nearest
 * page and selects that page's tab. Either path ends in scrollViewDidEndScrollingAnimation, which
 * records the current page and, the first time, loads and shows its list. m_scrollingByCode stops
 * value changes made by code from being treated as swipes.
 */
#include "money/BorrowViewController.h"

#include "money/BillViewController.h"
#include "net/UserDataHelp.h"
#include "ui/ColorHelp.h"
#include "ui/Palette.h"
#include "ui/ViewExtension.h"

#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace {
constexpr int kScrollMs = 250;
// A swipe that stops for this long has ended.
constexpr int kSettleMs = 150;
} // namespace

BorrowViewController::BorrowViewController(QWidget *parent)
    : ViewController(parent)
{
}

QStringList BorrowViewController::titlesFor(bool subMerchant)
{
    // A sub-merchant gets these three tabs. Any other merchant gets five. A tab's index is also
    // the bill state its list asks for.
    QStringList titles{QStringLiteral("全部"), QStringLiteral("等待"), QStringLiteral("已到账")};
    if (!subMerchant)
        titles << QStringLiteral("申请退款") << QStringLiteral("已退款");
    return titles;
}

void BorrowViewController::viewDidLoad()
{
    setTitle(QStringLiteral("我的账单"));
    ViewExtension::fillBackground(this, Palette::color(Palette::background));

    const QStringList titles = titlesFor(UserDataHelp::isSubMerchant());

    m_contentScrollView = new QScrollArea(this);
    m_contentScrollView->setObjectName(QStringLiteral("contentScrollView"));
    m_contentScrollView->setFrameShape(QFrame::NoFrame);
    m_contentScrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_contentScrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_contentScrollView->setWidgetResizable(false);
    m_pages = new QWidget;
    m_pages->setObjectName(QStringLiteral("pages"));
    m_contentScrollView->setWidget(m_pages);

    m_headerView = new TabView(this);
    m_headerView->setObjectName(QStringLiteral("headerView"));
    m_headerView->setOperationDelegate(this);
    m_headerView->setItems(titles);

    for (int i = 0; i < titles.size(); ++i) {
        auto *list = new BillViewController(m_pages);
        list->setObjectName(QStringLiteral("billList%1").arg(i));
        // The state is the tab index, so "全部" asks for state 0 (every state).
        list->setBillStatus(i);
        // A list's view and first request come when its page is first shown.
        list->hide();
        m_lists.append(list);
    }

    m_animation = new QPropertyAnimation(m_contentScrollView->horizontalScrollBar(), "value", this);
    m_animation->setDuration(kScrollMs);
    connect(m_animation, &QPropertyAnimation::finished, this, [this] {
        m_scrollingByCode = false;
        scrollViewDidEndScrollingAnimation();
    });
    m_settle = new QTimer(this);
    m_settle->setSingleShot(true);
    m_settle->setInterval(kSettleMs);
    connect(m_settle, &QTimer::timeout, this, &BorrowViewController::scrollViewDidEndDecelerating);
    // Each change restarts the single-shot timer, so the settle runs 150 ms after the last
    // movement.
    connect(m_contentScrollView->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        // A swipe (or a sideways wheel) moved the pages: settle once it stops.
        if (!m_scrollingByCode)
            m_settle->start();
    });

    // Built while the screen is being shown: Qt shows only the children that
    // existed before, so these are shown here.
    m_contentScrollView->show();
    m_pages->show();
    m_headerView->show();
    layoutPages();
    // Snaps to page 0, loads and shows the first list, and selects the first tab.
    scrollViewDidEndDecelerating();
}

int BorrowViewController::pageWidth() const
{
    // Kept at least 1 so that the divisions by the page width never divide by zero before the
    // screen has a size.
    return qMax(1, width());
}

void BorrowViewController::layoutPages()
{
    // A resize can arrive before viewDidLoad has built the paging area.
    if (!m_contentScrollView)
        return;
    const int w = pageWidth();
    const int h = qMax(0, height() - kTabHeight);
    m_headerView->setGeometry(0, 0, w, kTabHeight);
    m_contentScrollView->setGeometry(0, kTabHeight, w, h);
    // The strip holds every list side by side: five lists at a width of 400 make it 2000 wide.
    m_pages->resize(w * int(m_lists.size()), h);
    for (int i = 0; i < m_lists.size(); ++i)
        m_lists[i]->setGeometry(i * w, 0, w, h);
    // Keeps the current page in view when the width changes.
    m_contentScrollView->horizontalScrollBar()->setValue(m_current * w);
}

void BorrowViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    layoutPages();
}

void BorrowViewController::scrollViewDidEndScrollingAnimation()
{
    // Floors the value to a page index. After an animation the value is exactly index × width, so
    // the floor is exact.
    const int index = qBound(0, m_contentScrollView->horizontalScrollBar()->value() / pageWidth(),
                             int(m_lists.size()) - 1);
    m_current = index;
    BillViewController *list = m_lists.value(index);
    // Lists start hidden, so only a list's first visit loads it.
    if (list && !list->isVisible()) {
        // Asking for the list's view loads it; showing it sends its first request.
        list->loadViewIfNeeded();
        list->show();
    }
}

void BorrowViewController::scrollViewDidEndDecelerating()
{
    QScrollBar *bar = m_contentScrollView->horizontalScrollBar();
    const int w = pageWidth();
    // Rounds to the nearest page: with a width of 400, a value of 650 gives (650+200)/400 = 2 and
    // a value of 550 gives 1.
    const int index = qBound(0, (bar->value() + w / 2) / w, int(m_lists.size()) - 1);
    // Without the flag, this setValue would restart the settle timer and snap again.
    m_scrollingByCode = true;
    bar->setValue(index * w);
    m_scrollingByCode = false;
    scrollViewDidEndScrollingAnimation();
    m_headerView->setIndex(index);
}

void BorrowViewController::tabViewDidSelectedButton(TabView *, int index)
{
    // Setting the titles selects the first tab before the pages exist.
    if (!m_contentScrollView || !m_animation)
        return;
    QScrollBar *bar = m_contentScrollView->horizontalScrollBar();
    const int target = index * pageWidth();
    // A tap that arrives during a running animation starts over from the current value.
    m_animation->stop();
    // A zero-length animation would emit no finished signal, so the page is shown directly.
    if (bar->value() == target) {
        scrollViewDidEndScrollingAnimation();
        return;
    }
    // The animation's value changes must not start the settle timer; the finished handler clears
    // the flag.
    m_scrollingByCode = true;
    m_animation->setStartValue(bar->value());
    m_animation->setEndValue(target);
    m_animation->start();
}
