/*
 * Runs a looping banner carousel on a strip three pages wide, where only two labels exist: the
 * shown view sits on the middle page and the prepared view waits one page left or right, depending
 * on which way the offset has moved. Drags, the ticker and the turning animation all move the
 * strip only through setContentOffsetX, and scrollViewDidScroll then prepares the neighbour, lays
 * out both views and, once a full page has turned, swaps the two views and recentres. Each label's
 * "tag" property holds the index of the item it shows. The tapped item is whatever m_currentIndex
 * holds after the last scroll.
 */
#include "controls/ImagesScroll.h"

#include "controls/NoInfoView.h"
#include "controls/PageControl.h"
#include "ui/UrlImageLoader.h"
#include "util/CountdownClock.h"

#include <QApplication>
#include <QEasingCurve>
#include <QLabel>
#include <QMouseEvent>
#include <QVariantAnimation>
#include <cmath>

namespace {
const char *const kTag = "tag";
// Height of the page indicator band; kPageControlBottom below is its gap above the bottom edge.
constexpr int kPageControlHeight = 20;
constexpr int kPageControlBottom = 4;
// A drag of a fifth of a page is a turn; anything shorter springs back.
constexpr double kTurnFraction = 0.2;
} // namespace

ImagesScroll *ImagesScroll::viewFromXib(QWidget *parent)
{
    return new ImagesScroll(parent);
}

// Starts at 375 by 150 with both views tagged 0; layoutParts places the strip at the middle page.
ImagesScroll::ImagesScroll(QWidget *parent)
    : QWidget(parent)
{
    m_scrollView = new QWidget(this);
    m_scrollView->setObjectName(QStringLiteral("scrollView"));
    // The strip's mouse events arrive through eventFilter, which turns them into drags and taps.
    m_scrollView->installEventFilter(this);

    m_reuseImage = new QLabel(m_scrollView);
    m_reuseImage->setObjectName(QStringLiteral("reuseImage"));
    m_showImage = new QLabel(m_scrollView);
    m_showImage->setObjectName(QStringLiteral("showImage"));
    for (QLabel *view : {m_reuseImage.data(), m_showImage.data()}) {
        view->setScaledContents(true);
        // The labels let mouse events through, so presses reach the strip under them.
        view->setAttribute(Qt::WA_TransparentForMouseEvents);
        view->setProperty(kTag, 0);
    }

    m_pageControl = new PageControl(this);
    m_pageControl->setObjectName(QStringLiteral("pageControl"));

    resize(375, 150);
    layoutParts();
}

ImagesScroll::~ImagesScroll()
{
    // Both go before the widget does, so no tick or animation step runs against a half-destroyed
    // carousel.
    removeTimer();
    stopAnimation();
}

void ImagesScroll::showFailed(std::function<void()> retry)
{
    // Only an empty carousel shows the failed state; adverts already shown stay in place.
    if (!m_items.isEmpty())
        return;
    // Made once: its "重新加载" asks the way the first failure gave.
    if (!m_failedView)
        m_failedView = NoInfoView::failedView(std::move(retry), this);
    m_failedView->setGeometry(rect());
    m_failedView->show();
    m_failedView->raise();
}

NoInfoView *ImagesScroll::failedView() const
{
    // A view that was made but is hidden counts as absent.
    return m_failedView && !m_failedView->isHidden() ? m_failedView.data() : nullptr;
}

void ImagesScroll::setImagesPathArray(const QList<ADModel> &items)
{
    if (m_failedView)
        m_failedView->hide();
    m_items = items;
    stopAnimation();
    // Forces scrollViewDidScroll to load the prepared view again, even if its tag already matches
    // the new neighbour.
    m_reusePrepared = false;
    m_currentIndex = 0;
    m_showImage->setProperty(kTag, 0);
    if (!m_items.isEmpty())
        loadItem(m_showImage, 0);
    else
        m_showImage->setPixmap(m_placeImage);
    m_pageControl->setNumberOfPages(int(m_items.size()));
    m_pageControl->setCurrentPage(0);
    // Back to the centred page; the next automatic turn comes a full
    // interval after the new items.
    setContentOffsetX(pageWidth());
    // The ticker restarts only if it was running, so a hidden carousel stays without one.
    if (isTimerActive()) {
        removeTimer();
        addTimer();
    }
}

void ImagesScroll::setOtherColor(const QColor &colour)
{
    m_otherColor = colour;
    m_pageControl->setPageIndicatorTintColor(colour);
}

void ImagesScroll::setCurrentColor(const QColor &colour)
{
    m_currentColor = colour;
    m_pageControl->setCurrentPageIndicatorTintColor(colour);
}

int ImagesScroll::shownIndex() const
{
    return tagOf(m_showImage);
}

// The index stored on a view when it was loaded; 0 for any view not yet loaded.
int ImagesScroll::tagOf(QLabel *view) const
{
    return view->property(kTag).toInt();
}

// One page is the strip's full width, so the offset runs from 0 to twice this.
double ImagesScroll::pageWidth() const
{
    return m_scrollView->width();
}

bool ImagesScroll::isTimerActive() const
{
    return m_timer && m_timer->isActive();
}

void ImagesScroll::addTimer()
{
    // One ticker at a time; a new one counts the full interval from now.
    removeTimer();
    m_timer = CountdownClock::instance()->startTicker(turnIntervalMs, this);
    connect(m_timer, &CountdownTicker::ticked, this, &ImagesScroll::nextPage);
}

void ImagesScroll::removeTimer()
{
    if (!m_timer)
        return;
    // The member is cleared before stopping, so code reached from stop() already sees no timer.
    CountdownTicker *ticker = m_timer;
    m_timer = nullptr;
    ticker->stop();
    ticker->deleteLater();
}

void ImagesScroll::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Turning pages nobody sees only costs downloads.
    if (!m_dragging)
        addTimer();
}

void ImagesScroll::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    removeTimer();
    m_pressed = false;
    // Clearing the press state keeps a release that arrives after the carousel is shown again from
    // counting as a tap or the end of a drag.
    m_dragging = false;
}

void ImagesScroll::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

// Any geometry change resets the strip to rest: the animation stops, the prepared view goes to the
// left page and the offset returns to one page width, because offsets from the old width would
// misplace the views.
void ImagesScroll::layoutParts()
{
    m_scrollView->setGeometry(rect());
    if (m_failedView)
        m_failedView->setGeometry(rect());
    m_pageControl->setGeometry(0, height() - kPageControlHeight - kPageControlBottom, width(), kPageControlHeight);
    m_pageControl->raise();
    stopAnimation();
    const double w = pageWidth();
    m_reuseX = 0;
    m_offsetX = w;
    placeImageViews();
}

void ImagesScroll::placeImageViews()
{
    const double w = pageWidth();
    const int h = m_scrollView->height();
    // The shown view always sits on the middle page.
    m_showImage->setGeometry(int(std::lround(w - m_offsetX)), 0, int(std::lround(w)), h);
    // Worked case at width 375 with the user dragged 100 to the left: the offset is 475, the shown
    // view lands at -100 and the prepared view, moved to 750, lands at 275.
    m_reuseImage->setGeometry(int(std::lround(m_reuseX - m_offsetX)), 0, int(std::lround(w)), h);
}

void ImagesScroll::setContentOffsetX(double x)
{
    const double w = pageWidth();
    // Clamped to the strip, so a drag or animation can move at most one page either way before a
    // turn happens.
    m_offsetX = qBound(0.0, x, 2 * w);
    scrollViewDidScroll();
}

void ImagesScroll::scrollViewDidScroll()
{
    const double w = pageWidth();
    const double x = m_offsetX;
    const int n = int(m_items.size());
    // The index is reread from the shown view's tag, so after a swap it follows the item that came
    // into sight.
    m_currentIndex = shownIndex();
    const int c = m_currentIndex;

    int next = c;
    // Past the middle page the right-hand neighbour (wrapping from the last item to 0) goes on the
    // right page; at or before the middle page the left-hand neighbour (wrapping from 0 to the
    // last item) goes on the left page. At rest the prepared view therefore holds the previous
    // item.
    if (x > w) {
        next = (c + 1 < n) ? c + 1 : 0;
        m_reuseX = 2 * w;
    } else {
        next = (c == 0) ? n - 1 : c - 1;
        m_reuseX = 0;
    }
    // The prepared view is loaded once per item it is to show, not on every
    // step of a drag or a turn.
    if (n > 0 && (!m_reusePrepared || tagOf(m_reuseImage) != next)) {
        m_reuseImage->setProperty(kTag, next);
        loadItem(m_reuseImage, next);
        m_reusePrepared = true;
    }

    // The check needs a width above zero, otherwise every offset would count as a full turn.
    if (w > 0 && (x <= 0 || x >= 2 * w)) {
        // A whole page turned: the prepared view becomes the shown one and
        // the strip jumps back to the middle without animation.
        stopAnimation();
        std::swap(m_showImage, m_reuseImage);
        m_reusePrepared = false;
        m_offsetX = w;
        // The recursive call runs with the offset at w, so this branch cannot be taken again; it
        // prepares the neighbour of the newly shown item and places both views.
        scrollViewDidScroll();
        return;
    }
    placeImageViews();
    m_pageControl->setCurrentPage(shownIndex());
}

void ImagesScroll::loadItem(QLabel *view, int index)
{
    // Indices out of range are ignored; otherwise the placeholder shows until the download
    // arrives.
    if (index < 0 || index >= m_items.size())
        return;
    UrlImageLoader::shared()->setImageWithURL(view, m_items.at(index).imageURL, m_placeImage);
}

void ImagesScroll::nextPage()
{
    const double w = pageWidth();
    // A carousel with no width has no page to turn to.
    if (w <= 0)
        return;
    const double x = m_offsetX;
    // Moves to the next page boundary to the right. At rest, x is w and the target is 2w; partway
    // through a turn, at 1.4w, floor gives 1 and the target is still 2w.
    animateOffsetTo((std::floor(x / w) + 1) * w);
}

bool ImagesScroll::isPageAnimationRunning() const
{
    return m_animation && m_animation->state() == QAbstractAnimation::Running;
}

void ImagesScroll::animateOffsetTo(double target)
{
    // Only one animation runs at a time; the new one starts from the current offset, wherever the
    // old one left it.
    stopAnimation();
    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(m_offsetX);
    animation->setEndValue(target);
    animation->setDuration(pageAnimationMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setContentOffsetX(value.toDouble()); });
    m_animation = animation;
    // The animation deletes itself when it ends, and m_animation, a QPointer, becomes null then.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void ImagesScroll::stopAnimation()
{
    if (m_animation) {
        QVariantAnimation *animation = m_animation;
        m_animation = nullptr;
        // Disconnected before stopping, so nothing it emits while stopping moves the strip again.
        animation->disconnect(this);
        animation->stop();
    }
}

void ImagesScroll::tapImageClick()
{
    // No receiver or no items means a tap does nothing.
    if (m_items.isEmpty() || !OperationParamBlock)
        return;
    if (m_currentIndex < 0 || m_currentIndex >= m_items.size())
        return;
    // Copied first: the block may replace the items or delete the carousel.
    const ADModel item = m_items.at(m_currentIndex);
    const auto block = OperationParamBlock;
    block(item);
}

bool ImagesScroll::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_scrollView)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Presses with any other button are not consumed.
        if (mouse->button() != Qt::LeftButton)
            return false;
        m_pressed = true;
        m_dragging = false;
        m_pressPos = mouse->position();
        // The press is consumed; whether it becomes a tap or a drag depends on the moves that
        // follow.
        return true;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!m_pressed)
            return false;
        const double dx = mouse->position().x() - m_pressPos.x();
        // Movement below the platform drag distance still counts as a tap.
        if (!m_dragging && std::abs(dx) >= QApplication::startDragDistance()) {
            // The user takes over: no automatic turn until the drag ends.
            m_dragging = true;
            stopAnimation();
            removeTimer();
            m_pressOffset = m_offsetX;
            // The start point moves to where the threshold was crossed, so the strip does not jump
            // by the threshold distance.
            m_pressPos = mouse->position();
            return true;
        }
        if (m_dragging)
            setContentOffsetX(m_pressOffset - (mouse->position().x() - m_pressPos.x()));
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || !m_pressed)
            return false;
        m_pressed = false;
        if (!m_dragging) {
            tapImageClick();
            return true;
        }
        m_dragging = false;
        const double w = pageWidth();
        // How far the strip has moved from the middle page. At width 375 the threshold is 75, so a
        // release at offset 475 (moved 100) finishes the turn to 750, and a release at 425 (moved
        // 50) springs back to 375.
        const double moved = m_offsetX - w;
        if (moved > w * kTurnFraction)
            animateOffsetTo(2 * w);
        else if (moved < -w * kTurnFraction)
            animateOffsetTo(0);
        else
            animateOffsetTo(w);
        // The ticker restarts only if the carousel is on screen; showEvent would skip it while a
        // drag was in progress.
        if (isVisible())
            addTimer();
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
