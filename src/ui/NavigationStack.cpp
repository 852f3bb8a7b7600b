/*
 * Keeps a stack of screens under a bar made of a status area and a navigation row, and shows only
 * the top screen below the bar. Push, pop and replace all edit m_stack and then go through
 * showTop. showTop ends editing on the screen leaving, finishes any slide still running, rebuilds
 * the bar for the new top, updates the tab bar, and then slides or swaps the two screens. The bar
 * borrows the top screen's left and right items and its title connection, and releaseItems hands
 * the items back before the top changes. m_stack holds QPointers, so a screen deleted elsewhere
 * simply drops out of viewControllers().
 */
#include "ui/NavigationStack.h"

#include "ui/Metrics.h"
#include "ui/Palette.h"
#include "ui/TabBarBase.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QResizeEvent>

namespace {
// Duration in milliseconds of one push or pop slide; the entering and the leaving screen share it.
constexpr int kPushMs = 250;
}

NavigationStack::NavigationStack(ViewController *root, QWidget *parent)
    : ViewController(parent)
{
    // The bar spans the status area and the navigation row; resizeEvent sets its width and height.
    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("navigationBar"));
    m_bar->setAttribute(Qt::WA_StyledBackground);
    m_bar->setAutoFillBackground(true);

    auto *row = new QWidget(m_bar);
    // The row starts with zero width; resizeEvent finds it by this object name and stretches it to
    // the full width.
    row->setGeometry(0, kStatusBarHeight, 0, kNavigationBarHeight);
    row->setObjectName(QStringLiteral("navigationRow"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 0, 8, 0);
    m_leftSlot = new QHBoxLayout;
    m_rightSlot = new QHBoxLayout;
    // Text items on the right keep the screens' 15-point side margin; the
    // back arrow's picture brings its own room on the left.
    m_rightSlot->setContentsMargins(0, 0, kRightItemMargin - 8, 0);
    layout->addLayout(m_leftSlot);
    layout->addStretch();
    layout->addLayout(m_rightSlot);

    // The title is a sibling laid over the row rather than a member of its layout, so it stays
    // centred however wide the items are; mouse events pass through it to the items below.
    m_titleLabel = new QLabel(m_bar);
    m_titleLabel->setObjectName(QStringLiteral("navigationTitle"));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The colours go on before the root is pushed, and the root push is not animated because there
    // is no previous screen to slide.
    setBarColors(Palette::color(Palette::barBackground), Qt::black, Metrics::titleFontSize);
    if (root)
        pushViewController(root, false);
}

void NavigationStack::setBarColors(const QColor &background, const QColor &titleColor, int titlePointSize)
{
    QPalette palette = m_bar->palette();
    palette.setColor(QPalette::Window, background);
    m_bar->setPalette(palette);
    QPalette titlePalette = m_titleLabel->palette();
    titlePalette.setColor(QPalette::WindowText, titleColor);
    m_titleLabel->setPalette(titlePalette);
    QFont font = m_titleLabel->font();
    // The third argument is applied as a pixel size.
    font.setPixelSize(titlePointSize);
    m_titleLabel->setFont(font);
}

QRect NavigationStack::contentRect() const
{
    const int top = kStatusBarHeight + kNavigationBarHeight;
    // Clamped so that a stack shorter than the bar gives an empty area instead of a negative
    // height.
    return QRect(0, top, width(), qMax(0, height() - top));
}

void NavigationStack::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    m_bar->setGeometry(0, 0, width(), kStatusBarHeight + kNavigationBarHeight);
    if (auto *row = m_bar->findChild<QWidget *>(QStringLiteral("navigationRow")))
        row->setGeometry(0, kStatusBarHeight, width(), kNavigationBarHeight);
    // The title keeps 80 px clear on each side for the items; for example, at a width of 375 it
    // starts at x 80 and is 215 wide.
    m_titleLabel->setGeometry(80, kStatusBarHeight, qMax(0, width() - 160), kNavigationBarHeight);
    // A screen deleted elsewhere leaves a null QPointer here, and the loop skips it.
    for (const auto &controller : std::as_const(m_stack)) {
        if (controller)
            controller->setGeometry(contentRect());
    }
}

QList<ViewController *> NavigationStack::viewControllers() const
{
    QList<ViewController *> list;
    // Only live screens are listed, so sizes and indices in the pop methods count only screens
    // that still exist.
    for (const auto &controller : m_stack) {
        if (controller)
            list.append(controller);
    }
    return list;
}

ViewController *NavigationStack::topViewController() const
{
    const auto list = viewControllers();
    return list.isEmpty() ? nullptr : list.constLast();
}

void NavigationStack::pushViewController(ViewController *controller, bool animated)
{
    // A null screen, or one already on the stack, is ignored rather than stacked twice.
    if (!controller || m_stack.contains(controller))
        return;
    // The old top is read before the append, because after it topViewController() returns the new
    // screen.
    ViewController *previous = topViewController();
    controller->setParent(this);
    controller->setGeometry(contentRect());
    // The new screen stays hidden until showTop raises it and shows it.
    controller->hide();
    m_stack.append(controller);
    showTop(previous, animated, true);
}

ViewController *NavigationStack::popViewControllerAnimated(bool animated)
{
    const auto list = viewControllers();
    // The root is never popped: with fewer than two screens this returns nullptr and nothing
    // changes.
    if (list.size() < 2)
        return nullptr;
    ViewController *popped = list.constLast();
    // The screen is removed and its items are taken back before showTop, so refreshBar already
    // sees the screen below as the top.
    m_stack.removeAll(popped);
    releaseItems(popped);
    showTop(popped, animated, false);
    // The returned pointer stays valid only until the event loop deletes the screen.
    popped->deleteLater();
    return popped;
}

QList<ViewController *> NavigationStack::popToViewController(ViewController *controller, bool animated)
{
    const auto list = viewControllers();
    const int index = list.indexOf(controller);
    // A screen that is not on the stack, or that is already the top, pops nothing.
    if (index < 0 || index == list.size() - 1)
        return {};
    const QList<ViewController *> popped = list.mid(index + 1);
    ViewController *previousTop = list.constLast();
    for (ViewController *vc : popped) {
        m_stack.removeAll(vc);
        releaseItems(vc);
    }
    // Only the old top takes part in the slide; the screens between it and the target were already
    // hidden and are just deleted.
    showTop(previousTop, animated, false);
    for (ViewController *vc : popped)
        vc->deleteLater();
    return popped;
}

QList<ViewController *> NavigationStack::popToRootViewControllerAnimated(bool animated)
{
    const auto list = viewControllers();
    if (list.isEmpty())
        return {};
    return popToViewController(list.constFirst(), animated);
}

QList<ViewController *> NavigationStack::popToDepth(int depth, bool animated)
{
    const QList<ViewController *> list = viewControllers();
    if (list.isEmpty())
        return {};
    // For example, with 5 screens, depth 2 gives index 3 and pops only the top; depth 1 gives
    // index 4, the top itself, so nothing is popped; depth 9 clamps to 0, the root.
    const qsizetype index = qBound<qsizetype>(0, list.size() - depth, list.size() - 1);
    return popToViewController(list.at(index), animated);
}

void NavigationStack::setViewControllers(const QList<ViewController *> &controllers, bool animated)
{
    ViewController *previous = topViewController();
    const auto old = viewControllers();
    // The given list replaces the stack in order; each entry is re-parented, sized and hidden.
    m_stack.clear();
    for (ViewController *vc : controllers) {
        vc->setParent(this);
        vc->setGeometry(contentRect());
        vc->hide();
        m_stack.append(vc);
    }
    // Old screens missing from the new list give back their items and are deleted; screens that
    // are kept survive.
    for (ViewController *vc : old) {
        if (!controllers.contains(vc)) {
            releaseItems(vc);
            vc->deleteLater();
        }
    }
    // When the old top is dropped, showTop gets null, so it shows the new top without a slide and
    // ends no editing.
    showTop(controllers.contains(previous) ? previous : nullptr, animated, true);
}

void NavigationStack::showTop(ViewController *previous, bool animated, bool forward)
{
    ViewController *top = topViewController();
    // An unchanged top does nothing at all; the bar is not rebuilt.
    if (previous == top)
        return;
    // The screen that goes out of sight takes its keyboard (or pad) along:
    // the screen that comes never shows the one of the screen below.
    if (previous)
        previous->endEditing();
    // A slide still running (a screen pushed and at once taken off again)
    // ends where it was going before the next one starts: it never moves a
    // screen that is on its way out.
    if (m_transition)
        m_transition->setCurrentTime(m_transition->totalDuration());
    // The bar and the tab bar follow the new top even when the stack has become empty.
    refreshBar();
    updateBottomBar();
    if (!top)
        return;
    const QRect area = contentRect();
    top->setGeometry(area);
    // Raising the top keeps it above the previous screen while the two overlap in a slide.
    top->raise();
    top->show();
    if (previous && previous != top) {
        if (animated && isVisible()) {
            auto *group = new QParallelAnimationGroup(this);
            auto *in = new QPropertyAnimation(top, "pos");
            in->setDuration(kPushMs);
            // Going forward, the new screen enters from the right edge; going back, the revealed
            // screen enters from a third of the width to the left (width 320 gives x -106).
            in->setStartValue(QPoint(forward ? area.width() : -area.width() / 3, area.top()));
            in->setEndValue(area.topLeft());
            group->addAnimation(in);
            if (forward) {
                auto *out = new QPropertyAnimation(previous, "pos");
                out->setDuration(kPushMs);
                out->setStartValue(area.topLeft());
                out->setEndValue(QPoint(-area.width() / 3, area.top()));
                group->addAnimation(out);
                // The leaving screen may be deleted before the slide ends, so the lambda checks a
                // QPointer; using it as the context also drops the connection when the screen
                // goes.
                QPointer<ViewController> hidden = previous;
                connect(group, &QAbstractAnimation::finished, previous, [hidden, area] {
                    if (hidden) {
                        hidden->hide();
                        // Once hidden, the screen is moved back to the content origin so it is in
                        // place when a later pop shows it again.
                        hidden->move(area.topLeft());
                    }
                });
            } else {
                // On a pop the leaving screen vanishes at once; only the revealed screen slides.
                previous->hide();
            }
            // The group deletes itself when it stops, which clears this QPointer and makes
            // isTransitioning() false.
            m_transition = group;
            group->start(QAbstractAnimation::DeleteWhenStopped);
        } else {
            previous->hide();
        }
    }
    emit didShowViewController(top);
}

void NavigationStack::releaseItems(ViewController *controller)
{
    // Only the screen whose items the bar currently holds has anything to take back.
    if (!controller || controller != m_itemsOwner)
        return;
    for (QWidget *item : {controller->leftBarButtonItem(), controller->rightBarButtonItem()}) {
        if (item) {
            item->hide();
            // Items go back under their own screen, so they are deleted with it and not with the
            // bar.
            item->setParent(controller);
        }
    }
    m_itemsOwner = nullptr;
}

void NavigationStack::refreshBar()
{
    // The old top's signals are cut first, so a screen that is no longer on top can no longer
    // rename the title or rebuild the bar.
    disconnect(m_titleConnection);
    disconnect(m_itemsConnection);
    releaseItems(m_itemsOwner);
    ViewController *top = topViewController();
    if (!top) {
        m_titleLabel->clear();
        return;
    }
    m_titleLabel->setText(top->title());
    m_titleConnection = connect(top, &ViewController::titleChanged, m_titleLabel, &QLabel::setText);
    // Any change of the top screen's items reruns the whole refresh, which gives the old widgets
    // back and lays out the current ones.
    m_itemsConnection = connect(top, &ViewController::navigationItemChanged, this, [this] { refreshBar(); });
    m_itemsOwner = top;
    if (QWidget *left = top->leftBarButtonItem())
        showBarItem(m_leftSlot, left);
    if (QWidget *right = top->rightBarButtonItem())
        showBarItem(m_rightSlot, right);
}

void NavigationStack::setBarItemStyleSheet(const QString &styleSheet)
{
    m_itemStyleSheet = styleSheet;
    // A bar that already shows an item takes it at once.
    if (m_itemsOwner && (m_itemsOwner->leftBarButtonItem() || m_itemsOwner->rightBarButtonItem()))
        m_bar->setStyleSheet(m_itemStyleSheet);
}

void NavigationStack::showBarItem(QHBoxLayout *slot, QWidget *item)
{
    // Before the item is laid out and shown, so it is polished once, with
    // the sheet.
    if (m_bar->styleSheet() != m_itemStyleSheet)
        m_bar->setStyleSheet(m_itemStyleSheet);
    slot->addWidget(item);
    item->show();
}

void NavigationStack::updateBottomBar()
{
    TabBarBase *tabs = tabBarController();
    if (!tabs)
        return;
    // The tab bar is touched only while this stack is the selected tab, so a stack in the
    // background never hides it.
    if (tabs->selectedViewController() == this)
        tabs->setTabBarHidden(wantsBottomBarHidden());
}

bool NavigationStack::wantsBottomBarHidden() const
{
    const auto list = viewControllers();
    // Any screen on the stack, not just the top, keeps the tab bar hidden.
    return std::any_of(list.begin(), list.end(), [](ViewController *vc) { return vc->hidesBottomBarWhenPushed(); });
}
