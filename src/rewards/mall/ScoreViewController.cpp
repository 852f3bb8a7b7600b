/*
 * Lays out the points screen: a header with the cached balance, a tab strip, and a horizontally
 * scrolled strip holding three list pages, one page width apiece. A tab tap and a swipe that
 * settles both reach tabViewDidSelectedButton, which animates the horizontal scroll bar to the
 * page's offset and then calls showPage. showPage records the current index, gives a page its
 * insets and geometry and shows it the first time, and emits pageShown. layoutPages redoes all
 * geometry on each resize and keeps the scroll offset on the current page.
 */
#include "rewards/mall/ScoreViewController.h"

#include "rewards/mall/AllViewController.h"
#include "rewards/mall/DisburseViewController.h"
#include "rewards/mall/ReceiveViewController.h"
#include "rewards/mall/ScoreHeaderView.h"
#include "rewards/mall/UserPoints.h"
#include "ui/Palette.h"
#include "ui/ScrollFeel.h"
#include "ui/ViewExtension.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVariantAnimation>

ScoreViewController::ScoreViewController(QWidget *parent)
    : ViewController(parent)
{
    setObjectName(QStringLiteral("ScoreViewController"));
}

QList<ScoreParentController *> ScoreViewController::lists() const
{
    QList<ScoreParentController *> lists;
    // A QPointer converts to a raw pointer, so a list already destroyed appears as null in the
    // result.
    for (const QPointer<ScoreParentController> &list : m_lists)
        lists.append(list);
    return lists;
}

void ScoreViewController::viewDidLoad()
{
    setTitle(QStringLiteral("我的积分"));
    ViewExtension::fillBackground(this, Palette::color(Palette::background));
    setupUI();
    addAllChildViewController();
    // showPage needs m_scroll and m_lists, so setupUI and addAllChildViewController must run
    // first; page 0 appears without animation.
    showPage(0);
}

void ScoreViewController::setupUI()
{
    // The pages lie behind the header and the tabs.
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("contentScrollView"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Not widget-resizable: layoutPages sizes m_pages itself, one page width per tab.
    m_scroll->setWidgetResizable(false);
    m_pages = new QWidget;
    m_pages->setAutoFillBackground(false);
    m_scroll->setWidget(m_pages);
    // The pages are swiped: a sideways drag (or wheel) settles on a page and
    // its tab; the wheel up and down stays with the list under it.
    SidewaysScroll *swipe = SidewaysScroll::attach(m_scroll);
    swipe->setPaged(true);
    swipe->setVerticalWheel(false);
    connect(swipe, &SidewaysScroll::pageChosen, this, [this](int page) {
        // Moves the tab highlight, then takes the same path as a tap; the bar already sits on the
        // target, so showPage runs at once.
        m_tabView->setIndex(page);
        tabViewDidSelectedButton(m_tabView, page);
    });

    m_header = new ScoreHeaderView(this);
    // cached() may be none when the stored balance cannot be read; the header gets that empty
    // value as it is.
    m_header->setScores(UserPoints::cached());

    m_tabView = new TabView(this);
    m_tabView->setObjectName(QStringLiteral("tabView"));
    m_tabView->setItems({QStringLiteral("全部"), QStringLiteral("收入"), QStringLiteral("支出")});
    m_tabView->setOperationDelegate(this);
    // Placed once here; every later resize repeats it through resizeEvent.
    layoutPages();
    // Made while the screen is being shown: they show themselves.
    for (QWidget *part : {static_cast<QWidget *>(m_scroll), static_cast<QWidget *>(m_header),
                          static_cast<QWidget *>(m_tabView)})
        part->show();
}

void ScoreViewController::addAllChildViewController()
{
    // Index i is the list under tab i, the order lists() promises.
    m_lists = {new AllViewController, new ReceiveViewController, new DisburseViewController};
    for (const QPointer<ScoreParentController> &list : std::as_const(m_lists)) {
        list->setParent(m_pages);
        // Hidden until showPage first shows them; layoutPages places only lists already shown
        // within m_pages.
        list->hide();
    }
}

void ScoreViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    layoutPages();
}

void ScoreViewController::layoutPages()
{
    // An early resize before setupUI finds nothing to place.
    if (!m_scroll)
        return;
    const int w = width();
    // The page area starts at the tab strip's top: an 800-tall view gives 800 - 140 = 660, and
    // never less than zero.
    const int pageHeight = qMax(0, height() - kTabTop);
    m_header->setGeometry(0, 0, w, kHeaderHeight);
    m_tabView->setGeometry(0, kTabTop, w, kTabHeight);
    m_scroll->setGeometry(0, kTabTop, w, pageHeight);
    // Three tabs at a width of 375 make m_pages 1125 wide.
    m_pages->resize(w * int(m_tabView->items().size()), pageHeight);
    for (int i = 0; i < m_lists.size(); ++i)
        if (m_lists.at(i) && m_lists.at(i)->isVisibleTo(m_pages))
            m_lists.at(i)->setGeometry(i * w, 0, w, pageHeight);
    // Keeps the current page in view after a width change: page 2 at width 375 sits at offset 750.
    m_scroll->horizontalScrollBar()->setValue(m_current * w);
    // The scroll area lies under the header and the tabs; raising them keeps them on top after the
    // geometry changes.
    m_header->raise();
    m_tabView->raise();
}

void ScoreViewController::tabViewDidSelectedButton(TabView *, int index)
{
    if (!m_scroll || index < 0 || index >= m_lists.size())
        return;
    QScrollBar *bar = m_scroll->horizontalScrollBar();
    const int target = index * width();
    // Deleting an animation that is still running stops it, so the newest tap wins; the QPointer
    // is null once a finished animation has deleted itself.
    delete m_scrolling.data();
    // Already at the target, as after a settled swipe: the page is shown without animation.
    if (bar->value() == target) {
        showPage(index);
        return;
    }
    auto *scroll = new QVariantAnimation(this);
    m_scrolling = scroll;
    scroll->setDuration(kScrollMs);
    scroll->setStartValue(bar->value());
    scroll->setEndValue(target);
    connect(scroll, &QVariantAnimation::valueChanged, this, [bar](const QVariant &x) { bar->setValue(x.toInt()); });
    // Pins the bar exactly on the target before showing the page.
    connect(scroll, &QVariantAnimation::finished, this, [this, index, bar, target] {
        bar->setValue(target);
        showPage(index);
    });
    scroll->start(QAbstractAnimation::DeleteWhenStopped);
}

void ScoreViewController::showPage(int index)
{
    if (index < 0 || index >= m_lists.size() || !m_lists.at(index))
        return;
    // Set before showing, so a later layoutPages keeps this page in view.
    m_current = index;
    ScoreParentController *list = m_lists.at(index);
    if (!list->isVisibleTo(m_pages)) {
        // The rows start under the header and the tabs lying over the page.
        list->setContentInsets(kHeaderHeight - kTabTop, 0);
        // Only the first showing places the page here; later sizes come from layoutPages.
        list->setGeometry(index * width(), 0, width(), m_scroll->height());
        list->show();
    }
    // Emitted on every call, also for a page that was shown before.
    emit pageShown(index);
}
