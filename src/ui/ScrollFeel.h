#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QAbstractScrollArea;
class QScrollBar;
class QWheelEvent;

// How the app's scrolling answers a desktop's mouse and wheel, in one place.
namespace ScrollFeel {

// How far one notch of the wheel moves a list: a few rows, whatever the
// height of the list's rows (an item view would otherwise move three whole
// rows a notch, three cards on a list of cards).
inline constexpr int wheelNotchDistance = 96;
// A press that moves further than this is a drag, not a tap.
inline constexpr int dragSlop = 10;

// Gives the area's vertical scrolling the notch above.
void setWheelStep(QAbstractScrollArea *area);

} // namespace ScrollFeel

// A sideways strip (a row of cards, pages side by side) under a desktop
// mouse, which a phone's finger would swipe:
//
// - dragging it sideways with the left button moves it; a drag that starts
//   up or down is left to what lies under the pointer (a list on a page);
// - a press that became a drag never ends as a tap: what was pressed gets
//   its release far outside itself, so no card, row or button opens;
// - the vertical wheel moves a strip of cards sideways, a notch by the
//   app's notch, until its end, where the wheel goes on to what holds the
//   strip (setVerticalWheel);
// - a paged strip (setPaged) ends every drag on a whole page, a fifth of a
//   page turning it, and a sideways wheel turns it a page a notch; it says
//   which page with pageChosen and lets the screen move there.
//
// It watches the strip's viewport and everything in it (cards come and go),
// so a drag works wherever on the strip it starts.
class SidewaysScroll : public QObject
{
    Q_OBJECT
public:
    // Attaches to the area (once: a second call returns the first); it lives
    // as long as the area.
    static SidewaysScroll *attach(QAbstractScrollArea *area);

    void setPaged(bool paged) { m_paged = paged; }
    void setVerticalWheel(bool moves) { m_verticalWheel = moves; }
    // True from the moment a press became a sideways drag to its release.
    bool isDragging() const { return m_state == State::Dragging; }

signals:
    // A paged strip's drag or sideways wheel chose this page (from 0).
    void pageChosen(int page);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class State { Idle, Pressed, Dragging, LeftToOthers };

    explicit SidewaysScroll(QAbstractScrollArea *area);
    bool isOnStrip(QObject *watched) const;
    QScrollBar *bar() const;
    int pageWidth() const;
    bool wheel(QWheelEvent *event);
    void endDrag(QObject *pressed, const QPoint &global);

    QPointer<QAbstractScrollArea> m_area;
    State m_state = State::Idle;
    QPoint m_pressGlobal;
    int m_pressValue = 0;
    int m_sidewaysWheel = 0;
    bool m_paged = false;
    bool m_verticalWheel = true;
};
