/*
 * Runs the main 3 x 3 gesture grid: it lays out nine HZNCircle children, follows a left-button
 * drag through them into an ordered path, draws the lines between them, and on release turns the
 * path into a string of tags decided by the grid's type. A setting drawing goes through the
 * keychain in two rounds, the first stored and the second compared with it and saved as final;
 * login and verify drawings are compared with the final pattern. While a keychain call is pending
 * the grid takes no press, and each outcome is emitted as a signal before the drawing is shown in
 * error or cleared.
 */
#include "security/HZNCircleView.h"

#include "security/HZNCircle.h"
#include "security/HZNCircleViewConst.h"
#include "ui/ColorHelp.h"
#include "ui/Palette.h"
#include "ui/Window.h"
#include "util/TimeHelp.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QtMath>
#include <cmath>

HZNCircleView::HZNCircleView(QWidget *parent) : QWidget(parent)
{
    lockViewPrepare();
}

// These setters run after lockViewPrepare, so their values replace its defaults, which turn clip
// and arrow on.
HZNCircleView::HZNCircleView(int type, bool clip, bool arrow, QWidget *parent) : QWidget(parent)
{
    lockViewPrepare();
    setType(type);
    setClip(clip);
    setArrow(arrow);
}

void HZNCircleView::lockViewPrepare()
{
    // A square of the screen's width less 30 on each side, centred on the screen.
    const QSize screen = Window::phoneSize();
    // Example: on a 375 x 667 screen the side is 315, placed at (30, 176).
    const int side = screen.width() - 60;
    setGeometry((screen.width() - side) / 2, (screen.height() - side) / 2, side, side);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    m_clip = true;
    m_arrow = true;
    for (int i = 0; i < 9; ++i) {
        auto *circle = new HZNCircle(this);
        circle->setType(HZNCircle::TypeGesture);
        // Each circle gets the grid's arrow flag now; setArrow passes later changes on to all
        // nine.
        circle->setArrow(m_arrow);
        circle->setTag(i + 1);
        circle->setObjectName(QStringLiteral("circle%1").arg(i + 1));
        m_circles.append(circle);
    }
    layoutCircles();
}

void HZNCircleView::setClip(bool clip)
{
    m_clip = clip;
    update();
}

void HZNCircleView::setArrow(bool arrow)
{
    m_arrow = arrow;
    for (HZNCircle *circle : std::as_const(m_circles))
        circle->setArrow(arrow);
}

HZNCircle *HZNCircleView::circleWithTag(int tag) const
{
    for (HZNCircle *circle : m_circles) {
        if (circle->tag() == tag)
            return circle;
    }
    return nullptr;
}

QRectF HZNCircleView::circleFrame(const HZNCircle *circle) const
{
    // indexOf takes a non-const pointer, hence the cast; a circle of another grid, or a call
    // before the frames exist, gives an empty rectangle.
    const qsizetype index = m_circles.indexOf(const_cast<HZNCircle *>(circle));
    return index >= 0 && index < m_frames.size() ? m_frames.at(index) : QRectF();
}

void HZNCircleView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutCircles();
}

void HZNCircleView::layoutCircles()
{
    // Half a margin at the edges, a full margin between circles.
    const double w = width();
    const double s = circleSize;
    const double m = (w - 3 * s) / 3;
    // The frames are rebuilt in the order of m_circles, so index i of one list matches index i of
    // the other; circleFrame and the hit tests rely on that.
    m_frames.clear();
    for (int i = 0; i < m_circles.size(); ++i) {
        const int c = i % 3;
        const int r = i / 3;
        const QRectF frame(m / 2 + c * (m + s), m / 2 + r * (m + s), s, s);
        m_frames.append(frame);
        m_circles.at(i)->setTag(i + 1);
        m_circles.at(i)->setGeometry(frame.toRect());
    }
}

HZNCircle *HZNCircleView::circleContaining(const QPointF &point) const
{
    // The last circle in creation order wins, as frames never overlap anyway.
    HZNCircle *found = nullptr;
    for (int i = 0; i < m_circles.size() && i < m_frames.size(); ++i) {
        if (m_frames.at(i).contains(point))
            found = m_circles.at(i);
    }
    return found;
}

void HZNCircleView::mousePressEvent(QMouseEvent *event)
{
    // While the keychain is pending, a press is ignored, so a new drawing cannot start before the
    // last one is decided.
    if (event->button() != Qt::LeftButton || m_waiting) {
        event->ignore();
        return;
    }
    m_tracking = true;
    // A drawing still on show (an error waiting for its delayed reset) goes now.
    gestureEndResetMembers();
    // No loose end is drawn until the first move.
    m_currentPoint = QPointF();
    const QPointF point = event->position();
    for (int i = 0; i < m_circles.size(); ++i) {
        // A press on a circle starts the path with it; a press between circles leaves the path
        // empty until a move enters one.
        if (m_frames.at(i).contains(point) && !m_circleSet.contains(m_circles.at(i))) {
            m_circles.at(i)->setState(HZNCircle::StateSelected);
            m_circleSet.append(m_circles.at(i));
        }
    }
    if (!m_circleSet.isEmpty())
        m_circleSet.last()->setState(HZNCircle::StateLastSelected);
    update();
}

void HZNCircleView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_tracking) {
        event->ignore();
        return;
    }
    // Cleared first, then set to the point whenever some frame does not hold it, which is the case
    // on every move over the nine circles.
    m_currentPoint = QPointF();
    const QPointF point = event->position();
    for (int i = 0; i < m_circles.size(); ++i) {
        HZNCircle *circle = m_circles.at(i);
        if (m_frames.at(i).contains(point)) {
            if (!m_circleSet.contains(circle)) {
                m_circleSet.append(circle);
                // Each circle newly entered turns its predecessor's arrow and may pull a
                // jumped-over circle in before itself, so the path keeps the order the finger
                // took.
                calAngleAndconnectTheJumpedCircle();
            }
        } else {
            m_currentPoint = point;
        }
    }
    // While setting, the path shows its arrows; while unlocking or verifying
    // it gives away no direction until a drawing is wrong.
    for (HZNCircle *circle : std::as_const(m_circleSet)) {
        // StateLastSelected has a transparent arrow colour, so outside setting no circle of the
        // path shows its arrow; in setting, only the end circle hides it.
        circle->setState(HZNCircle::StateSelected);
        if (m_type != TypeSetting)
            circle->setState(HZNCircle::StateLastSelected);
    }
    if (!m_circleSet.isEmpty())
        m_circleSet.last()->setState(HZNCircle::StateLastSelected);
    update();
}

void HZNCircleView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_tracking || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // A drawing is now on show, so the next reset clears it.
    m_tracking = false;
    m_hasClean = false;

    // Example: the top row drawn left to right, then the centre, gives "1235".
    QString gesture;
    for (const HZNCircle *circle : std::as_const(m_circleSet))
        gesture += QString::number(circle->tag());
    // A release that touched no circle decides nothing and emits nothing.
    if (gesture.isEmpty())
        return;

    // Short setting drawings are decided here; the others wait for the
    // keychain and show their outcome when it answers.
    const int length = int(gesture.size());
    switch (m_type) {
    case TypeVerify:
        gestureEndByTypeVerifyWithGesture(gesture, length);
        break;
    case TypeLogin:
        gestureEndByTypeLoginWithGesture(gesture, length);
        break;
    // Any type other than verify or login, TypeSetting among them, is decided as setting.
    default:
        gestureEndByTypeSettingWithGesture(gesture, length);
        break;
    }
}

void HZNCircleView::beginWaiting()
{
    m_waiting = true;
    // Each wait gets a serial that endWaiting bumps, so the delayed notice of a wait that has
    // ended never fires, even when a new wait has begun since.
    const int serial = ++m_waitSerial;
    // The notice is emitted only if the keychain still has not answered after waitingNoticeMs, so
    // a quick answer shows no waiting notice.
    QTimer::singleShot(waitingNoticeMs, this, [this, serial] {
        if (m_waiting && serial == m_waitSerial)
            emit waitingForKeychain(this, m_type);
    });
}

void HZNCircleView::endWaiting()
{
    m_waiting = false;
    ++m_waitSerial;
}

void HZNCircleView::keychainFailed(const QString &gesture)
{
    // A receiver of keychainUnavailable may delete this view; the pointer tells whether the
    // circles may still be touched afterwards.
    const QPointer<HZNCircleView> self(this);
    emit keychainUnavailable(this, m_type, gesture);
    if (!self)
        return;
    // The refused drawing is shown in error, then cleared after the delay of errorToDisplay.
    changeCircleInCircleSetWithState(HZNCircle::StateError);
    errorToDisplay();
}

void HZNCircleView::calAngleAndconnectTheJumpedCircle()
{
    if (m_circleSet.size() < 2)
        return;
    // Needs at least two circles, which the caller's guard keeps.
    HZNCircle *last = m_circleSet.last();
    HZNCircle *previous = m_circleSet.at(m_circleSet.size() - 2);
    const QPointF lastCentre = circleFrame(last).center();
    const QPointF previousCentre = circleFrame(previous).center();

    // Turn the previous circle's arrow towards the new one.
    const double angle = std::atan2(lastCentre.y() - previousCentre.y(), lastCentre.x() - previousCentre.x()) + M_PI_2;
    // Example: from circle 1 to circle 2, atan2(0, step) is 0, plus π/2, so the arrow, drawn
    // pointing up at angle 0, turns clockwise to point right.
    previous->setAngle(angle);

    // A circle the finger jumped over (in line, between the two) joins the
    // path between them; a knight's move lands between circles and adds none.
    const QPointF middle((std::max(lastCentre.x(), previousCentre.x()) + std::min(lastCentre.x(), previousCentre.x())) / 2,
                         (std::max(lastCentre.y(), previousCentre.y()) + std::min(lastCentre.y(), previousCentre.y())) / 2);
    // Example: from 1 to 3 the midpoint is the centre of 2, which then joins; from 1 to 6 it lies
    // in the gap between 2 and 5, so nothing joins.
    HZNCircle *jumped = circleContaining(middle);
    if (jumped && !m_circleSet.contains(jumped)) {
        // The jumped circle lies on the same line, so it takes the same heading.
        jumped->setAngle(previous->angle());
        // Inserted before the newest entry, so a drag from 1 to 3 records 1, 2, 3.
        m_circleSet.insert(m_circleSet.size() - 1, jumped);
    }
}

void HZNCircleView::changeCircleInCircleSetWithState(int state)
{
    for (HZNCircle *circle : std::as_const(m_circleSet))
        circle->setState(state);
    // Only the error state marks the end circle apart; StateLastError draws no arrow.
    if (state == HZNCircle::StateError && !m_circleSet.isEmpty())
        m_circleSet.last()->setState(HZNCircle::StateLastError);
    update();
}

void HZNCircleView::gestureEndByTypeSettingWithGesture(const QString &gesture, int length)
{
    // A drawing with fewer than minimumCircleCount circles is refused without asking the keychain.
    if (length < minimumCircleCount) {
        // The outcome may end the screen; stop touching this view then.
        const QPointer<HZNCircleView> self(this);
        emit connectCirclesLessThanNeedWithGesture(this, m_type, gesture);
        if (self) {
            changeCircleInCircleSetWithState(HZNCircle::StateError);
            errorToDisplay();
        }
        return;
    }

    beginWaiting();
    // The first-round key decides the round: a read that fails ends here, a stored first drawing
    // makes this the confirming round, and anything else makes this drawing the first.
    HZNCircleViewConst::readGestureAsync(
        HZNCircleViewConst::gestureOneSaveKey(), this, [this, gesture](const Keychain::Result &first) {
            if (first.isFailure()) {
                endWaiting();
                keychainFailed(gesture);
                return;
            }
            // A stored value of 4 or more characters counts as a first drawing; a shorter or
            // missing one starts the first round again.
            if (first.ok() && first.text().size() > 3) {
                if (gesture != first.text()) {
                    endWaiting();
                    const QPointer<HZNCircleView> self(this);
                    emit didCompleteSetSecondGesture(this, m_type, gesture, false);
                    if (self) {
                        changeCircleInCircleSetWithState(HZNCircle::StateError);
                        errorToDisplay();
                    }
                    return;
                }
                // Stored before success is reported, so a keychain that fails
                // here never lets the screen announce a lock that is not there.
                HZNCircleViewConst::saveGestureAsync(gesture, HZNCircleViewConst::gestureFinalSaveKey(), this,
                                                     [this, gesture](bool saved) {
                                                         // The wait ends on every outcome, saved or not, so
                                                         // the grid never stays closed to presses.
                                                         endWaiting();
                                                         if (!saved) {
                                                             keychainFailed(gesture);
                                                             return;
                                                         }
                                                         const QPointer<HZNCircleView> self(this);
                                                         // On success the circles are not in error, so
                                                         // errorToDisplay clears them at once.
                                                         emit didCompleteSetSecondGesture(this, m_type, gesture, true);
                                                         if (self)
                                                             errorToDisplay();
                                                     });
                return;
            }
            // With no usable first drawing, this one is stored under the first-round key and
            // reported as the first.
            HZNCircleViewConst::saveGestureAsync(gesture, HZNCircleViewConst::gestureOneSaveKey(), this,
                                                 [this, gesture](bool saved) {
                                                     endWaiting();
                                                     if (!saved) {
                                                         keychainFailed(gesture);
                                                         return;
                                                     }
                                                     const QPointer<HZNCircleView> self(this);
                                                     emit didCompleteSetFirstGesture(this, m_type, gesture);
                                                     if (self)
                                                         errorToDisplay();
                                                 });
        });
}

void HZNCircleView::gestureEndByTypeLoginWithGesture(const QString &gesture, int length)
{
    // Login accepts a drawing of any length; only the comparison decides.
    Q_UNUSED(length)
    beginWaiting();
    HZNCircleViewConst::readGestureAsync(
        HZNCircleViewConst::gestureFinalSaveKey(), this, [this, gesture](const Keychain::Result &inForce) {
            // Every branch below ends the wait, so it ends here, before any signal.
            endWaiting();
            if (inForce.isFailure()) {
                // An unreadable keychain is not the merchant's wrong drawing:
                // it must not cost a try.
                keychainFailed(gesture);
                return;
            }
            // An answer that is neither a failure nor ok, such as no pattern stored, counts as a
            // wrong drawing.
            const bool equal = inForce.ok() && gesture == inForce.text();
            const QPointer<HZNCircleView> self(this);
            emit didCompleteLoginGesture(this, m_type, gesture, equal);
            if (!self)
                return;
            // A correct drawing is cleared at once; a wrong one stays in error for kWrongDrawingMs
            // first.
            if (!equal)
                changeCircleInCircleSetWithState(HZNCircle::StateError);
            errorToDisplay();
        });
}

void HZNCircleView::gestureEndByTypeVerifyWithGesture(const QString &gesture, int length)
{
    // Verify is decided exactly as login; receivers tell them apart by the type sent with each
    // signal.
    gestureEndByTypeLoginWithGesture(gesture, length);
}

void HZNCircleView::errorToDisplay()
{
    if (!m_circleSet.isEmpty()) {
        // Only the first circle is read, because changeCircleInCircleSetWithState sets the whole
        // path together.
        const int state = m_circleSet.first()->state();
        if (state == HZNCircle::StateError || state == HZNCircle::StateLastError) {
            // Leave the wrong drawing on show for a second.
            TimeHelp::after(kWrongDrawingMs, this, [this] { gestureEndResetMembers(); });
            return;
        }
    }
    gestureEndResetMembers();
}

void HZNCircleView::gestureEndResetMembers()
{
    // After one reset, later calls do nothing until the next release marks a drawing on show
    // again.
    if (m_hasClean)
        return;
    // The path's circles go back to normal before the list of them is dropped; afterwards nothing
    // would say which circles to restore.
    changeCircleInCircleSetWithState(HZNCircle::StateNormal);
    m_circleSet.clear();
    // All nine angles are reset, since entering and jumping turned circles anywhere on the path.
    for (HZNCircle *circle : std::as_const(m_circles))
        circle->setAngle(0);
    m_hasClean = true;
    update();
}

void HZNCircleView::paintEvent(QPaintEvent *)
{
    // With no path there are no lines; the circles paint themselves.
    if (m_circleSet.isEmpty())
        return;

    // Only the first circle sets the line colour: it is StateError in a path in error, except a
    // one-circle path, which has no segment to draw.
    const int firstState = m_circleSet.first()->state();
    const QColor lineColor = ColorHelp::getColor(firstState == HZNCircle::StateError ? Palette::orange
                                                                                      : Palette::gestureTouched);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // Lines stop at the rings: everything but the circles is the clip.
    QPainterPath clipPath;
    // With the odd-even rule each circle's ellipse inside the rectangle becomes a hole in the
    // clip; with m_clip off the clip is the whole rectangle.
    clipPath.setFillRule(Qt::OddEvenFill);
    clipPath.addRect(QRectF(rect()));
    if (m_clip) {
        for (const QRectF &frame : std::as_const(m_frames))
            clipPath.addEllipse(frame);
    }
    painter.setClipPath(clipPath);

    QPainterPath line;
    // Lines join the centres of the frames in m_frames, not of the children's rounded geometry.
    line.moveTo(circleFrame(m_circleSet.first()).center());
    for (int i = 1; i < m_circleSet.size(); ++i)
        line.lineTo(circleFrame(m_circleSet.at(i)).center());
    // The loose end follows the finger, but not on a drawing shown in error.
    if (!m_currentPoint.isNull() && firstState != HZNCircle::StateError && firstState != HZNCircle::StateLastError)
        line.lineTo(m_currentPoint);

    QPen pen(lineColor);
    pen.setWidthF(1.0);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(line);
}
