#include "ui/ScrollFeel.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace {
// The wheel's angle for one notch.
constexpr int kNotchAngle = 120;
// Where the release of a press that became a drag is sent: far outside
// anything, so nothing takes it for a tap.
const QPointF kNowhere(-1e6, -1e6);
} // namespace

void ScrollFeel::setWheelStep(QAbstractScrollArea *area)
{
    if (!area)
        return;
    // Set once, the step stays: an item view no longer makes it a row's height.
    area->verticalScrollBar()->setSingleStep(qMax(1, wheelNotchDistance / qMax(1, QApplication::wheelScrollLines())));
}

SidewaysScroll *SidewaysScroll::attach(QAbstractScrollArea *area)
{
    if (!area)
        return nullptr;
    if (auto *existing = area->findChild<SidewaysScroll *>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new SidewaysScroll(area);
}

SidewaysScroll::SidewaysScroll(QAbstractScrollArea *area)
    : QObject(area)
    , m_area(area)
{
    // The whole application is watched, so presses on the cards inside the
    // strip are seen before the cards take them; the strip's own test comes
    // first and costs a pointer walk.
    qApp->installEventFilter(this);
}

QScrollBar *SidewaysScroll::bar() const
{
    return m_area->horizontalScrollBar();
}

int SidewaysScroll::pageWidth() const
{
    return qMax(1, m_area->viewport()->width());
}

bool SidewaysScroll::isOnStrip(QObject *watched) const
{
    if (!m_area || !watched || !watched->isWidgetType())
        return false;
    const QWidget *viewport = m_area->viewport();
    const auto *widget = static_cast<const QWidget *>(watched);
    return widget == viewport || viewport->isAncestorOf(widget);
}

bool SidewaysScroll::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || !isOnStrip(watched))
            break;
        m_state = State::Pressed;
        m_pressGlobal = mouse->globalPosition().toPoint();
        m_pressValue = bar()->value();
        break;
    }
    case QEvent::MouseMove: {
        if ((m_state != State::Pressed && m_state != State::Dragging) || !isOnStrip(watched))
            break;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (!(mouse->buttons() & Qt::LeftButton)) {
            m_state = State::Idle;
            break;
        }
        const QPoint moved = mouse->globalPosition().toPoint() - m_pressGlobal;
        if (m_state == State::Pressed) {
            if (qAbs(moved.x()) > ScrollFeel::dragSlop && qAbs(moved.x()) > qAbs(moved.y())) {
                m_state = State::Dragging;
            } else {
                if (qAbs(moved.y()) > ScrollFeel::dragSlop)
                    m_state = State::LeftToOthers;
                break;
            }
        }
        bar()->setValue(m_pressValue - moved.x());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || !isOnStrip(watched))
            break;
        if (m_state == State::Dragging) {
            endDrag(watched, mouse->globalPosition().toPoint());
            return true;
        }
        m_state = State::Idle;
        break;
    }
    case QEvent::Wheel:
        if (isOnStrip(watched) && wheel(static_cast<QWheelEvent *>(event)))
            return true;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void SidewaysScroll::endDrag(QObject *pressed, const QPoint &global)
{
    m_state = State::Idle;
    QMouseEvent away(QEvent::MouseButtonRelease, kNowhere, kNowhere, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pressed, &away);
    if (!m_paged)
        return;
    const int width = pageWidth();
    const int last = bar()->maximum() / width;
    const int moved = global.x() - m_pressGlobal.x();
    int page = (m_pressValue + width / 2) / width;
    // A fifth of the width turns the page; less falls back.
    if (moved <= -width / 5)
        ++page;
    else if (moved >= width / 5)
        --page;
    emit pageChosen(qBound(0, page, last));
}

bool SidewaysScroll::wheel(QWheelEvent *event)
{
    const QPoint angle = event->angleDelta();
    QScrollBar *strip = bar();
    if (qAbs(angle.x()) > qAbs(angle.y())) {
        // A sideways wheel moves a strip of cards by itself; a paged strip
        // turns a page a notch.
        if (!m_paged)
            return false;
        m_sidewaysWheel += angle.x();
        if (qAbs(m_sidewaysWheel) >= kNotchAngle) {
            const int width = pageWidth();
            const int page = (strip->value() + width / 2) / width + (m_sidewaysWheel < 0 ? 1 : -1);
            m_sidewaysWheel = 0;
            emit pageChosen(qBound(0, page, strip->maximum() / width));
        }
        return true;
    }
    if (!m_verticalWheel || angle.y() == 0)
        return false;
    const int target = qBound(strip->minimum(),
                              strip->value() - angle.y() * ScrollFeel::wheelNotchDistance / kNotchAngle,
                              strip->maximum());
    if (target != strip->value()) {
        strip->setValue(target);
        return true;
    }
    // At its end the strip hands the wheel on to what holds it, up the
    // parents as a wheel goes (its own scroll area would keep it), so the
    // page around it scrolls on.
    for (QWidget *holder = m_area->parentWidget(); holder; holder = holder->parentWidget()) {
        QWheelEvent onward(holder->mapFromGlobal(event->globalPosition()), event->globalPosition(),
                           event->pixelDelta(), angle, event->buttons(), event->modifiers(), event->phase(),
                           event->inverted(), event->source());
        onward.ignore();
        QCoreApplication::sendEvent(holder, &onward);
        if (onward.isAccepted() || holder->isWindow())
            break;
    }
    return true;
}
