#pragma once

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QWidget>

class HZNCircle;

// The 3 x 3 gesture grid. It follows the finger (mouse press, move, release),
// turns the drawn path into a pattern text ("1235" = tags in path order) and
// decides, by its type, the outcome of a drawing against the keychain.
// Outcomes go out as signals; whoever connects is the grid's delegate.
class HZNCircleView : public QWidget
{
    Q_OBJECT
public:
    enum Type {
        TypeSetting = 1, // first and second drawing of a new pattern
        TypeLogin = 2,   // unlock against the pattern in force
        TypeVerify = 3,  // check the pattern in force before a change
    };

    // A setting drawing needs at least this many circles.
    static constexpr int minimumCircleCount = 4;
    static constexpr double circleSize = 60.0;
    // How long a wrong drawing stays on show before the grid clears.
    static constexpr int kWrongDrawingMs = 1000;

    explicit HZNCircleView(QWidget *parent = nullptr);
    HZNCircleView(int type, bool clip, bool arrow, QWidget *parent = nullptr);

    bool clip() const { return m_clip; }
    void setClip(bool clip);
    bool arrow() const { return m_arrow; }
    void setArrow(bool arrow);
    int type() const { return m_type; }
    void setType(int type) { m_type = type; }

    // The nine circles in creation order (tags 1 to 9).
    QList<HZNCircle *> circles() const { return m_circles; }
    HZNCircle *circleWithTag(int tag) const;
    // The circles of the current drawing in path order.
    QList<HZNCircle *> circleSet() const { return m_circleSet; }
    QPointF currentPoint() const { return m_currentPoint; }
    bool hasClean() const { return m_hasClean; }
    // The frame of a circle in this view's coordinates, exact (not rounded
    // to whole pixels as the widget geometry is).
    QRectF circleFrame(const HZNCircle *circle) const;

    // Clears a finished drawing: circles back to normal, arrows straight.
    void gestureEndResetMembers();

    // A finished drawing waits for the keychain; the grid takes no new
    // drawing until the answer is in.
    bool isWaitingForKeychain() const { return m_waiting; }
    // How long an answer may take before the grid says it is waiting.
    static constexpr int waitingNoticeMs = 300;

signals:
    // A setting drawing had fewer than four circles.
    void connectCirclesLessThanNeedWithGesture(HZNCircleView *view, int type, const QString &gesture);
    // The first drawing of a new pattern was accepted and stored.
    void didCompleteSetFirstGesture(HZNCircleView *view, int type, const QString &gesture);
    // The second drawing was compared with the first.
    void didCompleteSetSecondGesture(HZNCircleView *view, int type, const QString &gesture, bool result);
    // A login or verify drawing was compared with the pattern in force.
    void didCompleteLoginGesture(HZNCircleView *view, int type, const QString &gesture, bool result);
    // The keychain could not be read or written, so the drawing decided
    // nothing (it is neither accepted nor counted as wrong).
    void keychainUnavailable(HZNCircleView *view, int type, const QString &gesture);
    // The keychain has not answered within waitingNoticeMs (a system prompt
    // may be up); the drawing is decided once it answers.
    void waitingForKeychain(HZNCircleView *view, int type);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void lockViewPrepare();
    void layoutCircles();
    HZNCircle *circleContaining(const QPointF &point) const;
    void calAngleAndconnectTheJumpedCircle();
    void changeCircleInCircleSetWithState(int state);
    void gestureEndByTypeSettingWithGesture(const QString &gesture, int length);
    void gestureEndByTypeLoginWithGesture(const QString &gesture, int length);
    void gestureEndByTypeVerifyWithGesture(const QString &gesture, int length);
    void errorToDisplay();
    void beginWaiting();
    void endWaiting();
    // The keychain failed: the drawing decided nothing.
    void keychainFailed(const QString &gesture);

    bool m_clip = true;
    bool m_arrow = true;
    int m_type = 0;
    QList<HZNCircle *> m_circles;
    QList<QRectF> m_frames;
    QList<HZNCircle *> m_circleSet;
    QPointF m_currentPoint;
    bool m_hasClean = false;
    bool m_tracking = false;
    bool m_waiting = false;
    int m_waitSerial = 0;
};
