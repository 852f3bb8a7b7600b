/*
 * Builds a pad of ten digit keys, a left function key and a clear key, lays them out in a four-row
 * grid from the style's separator, and types into the text field that InputManager reports as
 * editing with this pad as its input view. Every mouse and touch pointer arrives at the pad
 * itself. Each one is first handed to the key it landed on, for the key's own tracking and the
 * clear key's hold timer, and then to the pad's single "last touch". That touch slides the digit
 * highlight from key to key and types the digit under it when it lifts or when another finger
 * lands. The clear key deletes on touch up inside and, when held, keeps deleting until the field
 * is empty or the hold ends.
 */
#include "controls/HZNNumberPad.h"

#include "controls/HZNNumberButton.h"
#include "controls/HZNNumberPadDefaultStyle.h"
#include "platform/KeyClickSound.h"
#include "ui/InputManager.h"
#include "util/CountdownClock.h"
#include "util/TimeHelp.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTouchEvent>
#include <cmath>

// A null style is passed through; setStyleClass swaps in the default.
HZNNumberPad *HZNNumberPad::numberPadWithDelegate(HZNNumberPadDelegate *delegate, Style styleClass)
{
    return new HZNNumberPad(delegate, std::move(styleClass));
}

HZNNumberPad::HZNNumberPad(HZNNumberPadDelegate *delegate, Style styleClass, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("numberPad"));
    // The style must come before the keys, because numberButton and the key setups below read
    // m_style.
    setStyleClass(std::move(styleClass));
    setFocusPolicy(Qt::NoFocus);
    // Without this attribute no touch events reach event(); mouse input is handled either way.
    setAttribute(Qt::WA_AcceptTouchEvents);
    setGeometry(m_style->numberPadFrame().toRect());

    InputManager *input = InputManager::instance();
    // Begin and end of editing of any field arrive here; textDidBeginEditing keeps only fields
    // bound to this pad.
    connect(input, &InputManager::textDidBeginEditing, this, &HZNNumberPad::textDidBeginEditing);
    connect(input, &InputManager::textDidEndEditing, this, &HZNNumberPad::textDidEndEditing);
    setDelegate(delegate);
    // inputClick is emitted on every landing and on every repeated delete, and each one plays the
    // click.
    connect(this, &HZNNumberPad::inputClick, this, [] { KeyClickSound::play(); });
    KeyClickSound::prepare();

    // The list index equals the digit, which layoutKeys relies on when it calls at(digit).
    for (int digit = 0; digit <= 9; ++digit)
        m_numberButtons.append(numberButton(digit));

    m_leftButton = HZNNumberButton::buttonWithBackgroundColor(
        m_style->functionButtonBackgroundColor(), m_style->functionButtonHighlightedColor(), this);
    m_leftButton->setObjectName(QStringLiteral("functionButton"));
    m_leftButton->setExclusiveTouch(true);
    m_leftButton->setFont(m_style->functionButtonFont());
    m_leftButton->setTitleColor(m_style->functionButtonTextColor());
    connect(m_leftButton, &HZNNumberButton::touchUpInside, this, &HZNNumberPad::btn_LeftButtonClick);
    // Blank and inactive: touches on it reach the pad only.
    m_leftButton->setUserInteractionEnabled(false);

    m_clearButton = HZNNumberButton::buttonWithBackgroundColor(
        m_style->functionButtonBackgroundColor(), m_style->functionButtonHighlightedColor(), this);
    m_clearButton->setObjectName(QStringLiteral("clearButton"));
    m_clearButton->setExclusiveTouch(true);
    m_clearButton->setFont(m_style->functionButtonFont());
    m_clearButton->setTitleColor(m_style->functionButtonTextColor());
    m_clearButton->setImage(m_style->clearFunctionButtonImage(), false);
    m_clearButton->setImage(m_style->clearFunctionButtonHighlitedImage(), true);
    // The clear key deletes through its own touchUpInside; holding it is handled by the pad's
    // timer.
    connect(m_clearButton, &HZNNumberButton::touchUpInside, this, &HZNNumberPad::btn_ClearClick);

    // Earlier layout calls from setStyleClass returned at the guard, because the keys did not
    // exist yet.
    layoutKeys();
}

HZNNumberPad::~HZNNumberPad() = default;

HZNNumberPadDelegate *HZNNumberPad::delegate() const
{
    return m_delegate.get();
}

void HZNNumberPad::setDelegate(HZNNumberPadDelegate *delegate)
{
    m_delegate.set(delegate);
}

void HZNNumberPad::setStyleClass(Style styleClass)
{
    m_style = styleClass ? std::move(styleClass) : std::make_shared<HZNNumberPadDefaultStyle>();
    layoutKeys();
}

HZNNumberButton *HZNNumberPad::numberButton(int digit)
{
    auto *key = HZNNumberButton::buttonWithBackgroundColor(
        m_style->numberButtonBackgroundColor(), m_style->numberButtonHighlightedColor(), this);
    key->setTitleColor(m_style->numberButtonTextColor());
    key->setText(QString::number(digit));
    key->setFont(m_style->numberButtonFont());
    key->setObjectName(QStringLiteral("numberButton%1").arg(digit));
    return key;
}

void HZNNumberPad::textDidBeginEditing(QWidget *field)
{
    // Fields of other input views are ignored, and the current field is kept.
    if (!InputManager::isTextInput(field) || InputManager::inputView(field) != this)
        return;
    m_textInput = field;
}

void HZNNumberPad::textDidEndEditing(QWidget *field)
{
    Q_UNUSED(field)
    // Whichever field ended: the pad types into nothing until the next begin.
    m_textInput = nullptr;
}

void HZNNumberPad::btn_NumberButtonClick(HZNNumberButton *key)
{
    if (!m_textInput || !key)
        return;
    // For example, with the caret after "12" and nothing selected, the field's hook is asked about
    // replacing range (2, 0) with "3"; if it refuses, nothing is typed.
    const QString text = key->text();
    // The field's hook is looked up at each key, so an owner may set it
    // after the field started editing.
    if (!InputManager::shouldChangeCharacters(m_textInput, InputManager::selectionStart(m_textInput),
                                                 InputManager::selectionLength(m_textInput), text))
        return;
    InputManager::insertText(m_textInput, text);
}

void HZNNumberPad::btn_ClearClick()
{
    if (!m_textInput)
        return;
    // The hook is shown the range a backspace would remove: a bare caret at 5 becomes (4, 1), a
    // selection goes as it is, and a caret at 0 stays (0, 0). The replacement is empty.
    if (InputManager::hasShouldChangeCharacters(m_textInput)) {
        int location = InputManager::selectionStart(m_textInput);
        int length = InputManager::selectionLength(m_textInput);
        if (length == 0 && location > 0) {
            location -= 1;
            length = 1;
        }
        if (!InputManager::shouldChangeCharacters(m_textInput, location, length, QString()))
            return;
    }
    // A field without a hook deletes straight away.
    InputManager::deleteBackward(m_textInput);
}

void HZNNumberPad::btn_LeftButtonClick()
{
    if (!m_textInput)
        return;
    // With no delegate set, or one already gone, the key does nothing.
    if (HZNNumberPadDelegate *d = delegate())
        d->numberPad(this, m_leftButton, m_textInput);
}

// Layout ------------------------------------------------------------------

void HZNNumberPad::layoutKeys()
{
    // This guard is needed because setStyleClass runs from the constructor before any key exists.
    if (m_numberButtons.size() != 10 || !m_leftButton || !m_clearButton)
        return;
    const qreal s = m_style->separator();
    const qreal W = width();
    const qreal H = height();
    // Three columns of width w with gaps of s: for W = 375 and s = 1, w is about 124.33 and the
    // columns start at 0, 125.33 and 250.67.
    const qreal w = (W - 2 * s) / 3;
    qreal t = std::trunc((H - 3 * s) / 4);
    // Four rows of s + t with three pitches of 2s + t must fit the height;
    // when they do not (one-point gaps on a 216 pad), the keys lose a point.
    if (3 * (2 * s + t) + (s + t) > H)
        t = std::floor((H - 7 * s) / 4);
    // h is the key height and p the row pitch. On a 216-point pad with s = 1, t starts at 53, but
    // 7 + 212 = 219 > 216, so t = 52, h = 53 and p = 54. Rows then start at 0, 54, 108 and 162,
    // and the last one ends at 215.
    const qreal h = s + t;
    const qreal p = s + h;

    const auto place = [this, w, h, s, p](HZNNumberButton *key, int column, int row) {
        const QRectF frame(column * (s + w), row * p, w, h);
        // The exact frame is kept for hit-testing. The geometry is built from rounded edges so
        // that neighbours line up without drift, even though widths may then differ by a point.
        m_frames.insert(key, frame);
        const int x0 = int(std::lround(frame.left()));
        const int y0 = int(std::lround(frame.top()));
        const int x1 = int(std::lround(frame.right()));
        const int y1 = int(std::lround(frame.bottom()));
        key->setGeometry(x0, y0, x1 - x0, y1 - y0);
    };
    // Digits 1 to 9 fill the grid row by row from the top left, so digit 5 lands in column 1, row
    // 1.
    for (int digit = 1; digit <= 9; ++digit)
        place(m_numberButtons.at(digit), (digit - 1) % 3, (digit - 1) / 3);
    // The bottom row holds the left key, 0 and the clear key.
    place(m_leftButton, 0, 3);
    place(m_numberButtons.at(0), 1, 3);
    place(m_clearButton, 2, 3);
}

void HZNNumberPad::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutKeys();
}

void HZNNumberPad::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Going down under a finger: the press will never lift here, so it must
    // not type its key at the next touch, and a held clear key stops.
    if (m_lastTouch || !m_owners.isEmpty() || m_pressTouch || m_clearButtonLongPressGesture)
        pointerCancelled();
    // The flag is lowered even when nothing was down, so a pending repeat from
    // clearButtonActionLongPress stops.
    m_clearButtonLongPressGesture = false;
}

void HZNNumberPad::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The gaps between the keys show this fill as separator lines.
    p.fillRect(rect(), m_style->numberPadBackgroundColor());
}

bool HZNNumberPad::frameHolds(const HZNNumberButton *key, const QPointF &pos) const
{
    // A key with no stored frame gets an empty rect that holds no point. The edges are half-open,
    // so a point on a shared edge counts for one key only.
    const QRectF f = m_frames.value(key);
    return pos.x() >= f.left() && pos.x() < f.right() && pos.y() >= f.top() && pos.y() < f.bottom();
}

HZNNumberButton *HZNNumberPad::keyAt(const QPointF &pos) const
{
    // Keys are tried as digits 0 to 9, then left, then clear. Keys with interaction switched off
    // are skipped, so a touch on the left key has no owner.
    QList<HZNNumberButton *> keys = m_numberButtons;
    keys << m_leftButton << m_clearButton;
    for (HZNNumberButton *key : std::as_const(keys)) {
        if (key->isUserInteractionEnabled() && frameHolds(key, pos))
            return key;
    }
    return nullptr;
}

// Pointer input -------------------------------------------------------------
// Every pointer first goes to the key it landed on (the key's own tracking),
// then to the pad, which follows one touch across the keys.

void HZNNumberPad::pointerPressed(int id, const QPointF &pos)
{
    // The owner may be null (a gap or an inactive key); it is stored anyway, so release and cancel
    // find the id.
    HZNNumberButton *owner = keyAt(pos);
    m_owners.insert(id, owner);
    if (owner) {
        owner->trackingBegan();
        // Only the clear key starts the hold timer; a new press on it restarts the timer.
        if (owner == m_clearButton) {
            m_pressTouch = id;
            m_pressStart = pos;
            m_pressRecognized = false;
            stopPressTimer();
            // If the timer fires before the touch lifts, moves away or is cancelled, the hold
            // begins, and its first delete happens at once.
            m_pressTimer = TimeHelp::after(kLongPressMs, this, [this] {
                m_pressRecognized = true;
                longPressGestureRecognizerAction(PressState::Began);
            });
        }
    }
    touchesBegan(id, pos);
}

void HZNNumberPad::pointerMoved(int id, const QPointF &pos)
{
    // The owning key stays lit only while the pointer is inside its frame.
    if (HZNNumberButton *owner = m_owners.value(id))
        owner->trackingMoved(frameHolds(owner, pos));
    if (m_pressTouch == id && !m_pressRecognized
        && QLineF(m_pressStart, pos).length() > kLongPressMovement) {
        // Wandered off before the hold counted: no long press.
        stopPressTimer();
        m_pressTouch.reset();
    }
    touchesMoved(id, pos);
}

void HZNNumberPad::pointerReleased(int id, const QPointF &pos)
{
    // take removes the entry; the QPointer is null if the key has been destroyed meanwhile.
    if (QPointer<HZNNumberButton> owner = m_owners.take(id))
        owner->trackingEnded(frameHolds(owner, pos));
    if (m_pressTouch == id) {
        stopPressTimer();
        m_pressTouch.reset();
        // A hold that had begun ends here, which stops its repeating.
        if (m_pressRecognized) {
            m_pressRecognized = false;
            longPressGestureRecognizerAction(PressState::Ended);
        }
    }
    touchesEnded(id, pos);
}

void HZNNumberPad::pointerCancelled()
{
    // Each key drops its tracking silently, so no touchUpInside fires.
    for (const QPointer<HZNNumberButton> &owner : std::as_const(m_owners)) {
        if (owner)
            owner->hzn_touchesCancelled();
    }
    m_owners.clear();
    // A pending or running hold ends as Cancelled.
    if (m_pressTouch) {
        stopPressTimer();
        m_pressTouch.reset();
        if (m_pressRecognized) {
            m_pressRecognized = false;
            longPressGestureRecognizerAction(PressState::Cancelled);
        }
    }
    // The last touch is dropped without typing.
    touchesCancelled();
}

void HZNNumberPad::mousePressEvent(QMouseEvent *event)
{
    // The mouse is treated as one pseudo-touch under a fixed id.
    if (event->button() == Qt::LeftButton)
        pointerPressed(kMouseTouchId, event->position());
}

void HZNNumberPad::mouseMoveEvent(QMouseEvent *event)
{
    // Hover moves without the left button are ignored.
    if (event->buttons() & Qt::LeftButton)
        pointerMoved(kMouseTouchId, event->position());
}

void HZNNumberPad::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        pointerReleased(kMouseTouchId, event->position());
}

bool HZNNumberPad::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
        auto *touch = static_cast<QTouchEvent *>(event);
        // Points are dispatched by their state; stationary points are skipped.
        for (const QEventPoint &point : touch->points()) {
            const QPointF pos = point.position();
            switch (point.state()) {
            case QEventPoint::Pressed:
                pointerPressed(point.id(), pos);
                break;
            case QEventPoint::Updated:
                pointerMoved(point.id(), pos);
                break;
            case QEventPoint::Released:
                pointerReleased(point.id(), pos);
                break;
            default:
                break;
            }
        }
        // Accepting TouchBegin keeps the rest of the sequence coming to this widget.
        event->accept();
        return true;
    }
    case QEvent::TouchCancel:
        // A cancelled sequence ends every pointer at once.
        pointerCancelled();
        event->accept();
        return true;
    default:
        return QWidget::event(event);
    }
}

void HZNNumberPad::touchesBegan(int id, const QPointF &pos)
{
    // The click plays on every landing, even between keys.
    emit inputClick();
    // A second finger landing finishes the first one's key at once.
    if (m_lastTouch)
        performLastTouchAction();
    m_lastTouch = id;
    m_lastTouchPos = pos;
    // Only the digit under the new touch stays lit. Every other digit loses both its highlight and
    // its tracking, including one the previous finger held.
    for (HZNNumberButton *key : std::as_const(m_numberButtons)) {
        if (frameHolds(key, pos)) {
            key->setHighlighted(true);
        } else {
            key->setHighlighted(false);
            key->hzn_touchesCancelled();
        }
    }
}

void HZNNumberPad::touchesMoved(int id, const QPointF &pos)
{
    // Only the last touch steers; moves of a finger it superseded are ignored.
    if (m_lastTouch != id)
        return;
    m_lastTouchPos = pos;
    // Sliding off the clear key cancels its tracking, so lifting elsewhere deletes nothing, and
    // any repeat stops.
    if (!frameHolds(m_clearButton, pos)) {
        m_clearButton->hzn_touchesCancelled();
        m_clearButtonLongPressGesture = false;
    }
    if (!frameHolds(m_leftButton, pos))
        m_leftButton->hzn_touchesCancelled();
    // The highlight follows the finger across the digits, which is what lets a touch slide from
    // key to key.
    for (HZNNumberButton *key : std::as_const(m_numberButtons))
        key->setHighlighted(frameHolds(key, pos));
}

void HZNNumberPad::touchesEnded(int id, const QPointF &pos)
{
    // A superseded finger typed its key when the next one landed, so its release is ignored.
    if (m_lastTouch != id)
        return;
    m_lastTouchPos = pos;
    // With finger A on 1 and finger B landing on 2, A's "1" was typed at B's landing, and "2" is
    // typed here when B lifts.
    performLastTouchAction();
    m_lastTouch.reset();
}

void HZNNumberPad::touchesCancelled()
{
    // Everything is unlit and nothing is typed.
    m_leftButton->setHighlighted(false);
    m_clearButton->setHighlighted(false);
    for (HZNNumberButton *key : std::as_const(m_numberButtons))
        key->setHighlighted(false);
    m_lastTouch.reset();
}

void HZNNumberPad::performLastTouchAction()
{
    const QPointF pos = m_lastTouchPos;
    // The frames of a laid-out pad are disjoint, so at most one digit is typed.
    for (HZNNumberButton *key : std::as_const(m_numberButtons)) {
        key->setHighlighted(false);
        if (frameHolds(key, pos))
            btn_NumberButtonClick(key);
    }
}

// Long press on the clear key ----------------------------------------------

void HZNNumberPad::stopPressTimer()
{
    // The current timer is stopped and its object scheduled for deletion.
    if (m_pressTimer) {
        m_pressTimer->stop();
        m_pressTimer->deleteLater();
    }
}

void HZNNumberPad::longPressGestureRecognizerAction(PressState state)
{
    switch (state) {
    case PressState::Began:
        // The first delete of a hold happens at once, without waiting for kRepeatMs.
        m_clearButtonLongPressGesture = true;
        clearButtonActionLongPress();
        break;
    case PressState::Ended:
    case PressState::Cancelled:
        // A cancelled press stops repeating too: nothing else would stop it
        // while the finger stays on the key.
        m_clearButtonLongPressGesture = false;
        break;
    }
}

void HZNNumberPad::clearButtonActionLongPress()
{
    if (!m_clearButtonLongPressGesture)
        return;
    // Each round plays the click, deletes once and schedules the next round after kRepeatMs. A
    // round finding the flag lowered ends the chain.
    if (m_textInput && InputManager::hasText(m_textInput)) {
        emit inputClick();
        btn_ClearClick();
        TimeHelp::after(kRepeatMs, this, [this] { clearButtonActionLongPress(); });
    } else {
        // An empty field, or no field at all, ends the hold's repeating.
        m_clearButtonLongPressGesture = false;
    }
}
