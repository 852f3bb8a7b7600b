#pragma once

#include <QColor>
#include <QWidget>

// One circle of a gesture grid. It only draws; the grid it sits in tracks the
// finger, so the circle lets mouse events through to its parent.
class HZNCircle : public QWidget
{
    Q_OBJECT
public:
    enum State {
        StateUntouched = 0,
        StateNormal = 1,
        StateSelected = 2,
        StateError = 3,
        StateLastSelected = 4,
        StateLastError = 5,
    };
    enum Type {
        TypeInfo = 1,    // preview circle of the small grid
        TypeGesture = 2, // circle of the main grid
    };

    explicit HZNCircle(QWidget *parent = nullptr);

    int state() const { return m_state; }
    void setState(int state);
    int type() const { return m_type; }
    void setType(int type) { m_type = type; }
    bool arrow() const { return m_arrow; }
    void setArrow(bool arrow) { m_arrow = arrow; }
    // Rotation of the arrow about the circle's centre, in radians.
    double angle() const { return m_angle; }
    void setAngle(double angle);

    // 1 to 9, row by row from the top left of the grid.
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // Colours follow the state; any unknown state draws like a normal circle.
    QColor outCircleColor() const;
    QColor inCircleColor() const;
    QColor trangleColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setup();

    int m_state = StateUntouched;
    int m_type = TypeGesture;
    bool m_arrow = false;
    double m_angle = 0.0;
    int m_tag = 0;
};
