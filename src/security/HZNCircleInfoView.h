#pragma once

#include <QList>
#include <QWidget>

class HZNCircle;

// The small 3 x 3 preview above the grid while a pattern is set: it shows the
// first drawing as filled dots. It takes no touches.
class HZNCircleInfoView : public QWidget
{
    Q_OBJECT
public:
    static constexpr double circleSize = 10.0;

    explicit HZNCircleInfoView(QWidget *parent = nullptr);

    QList<HZNCircle *> circles() const { return m_circles; }
    HZNCircle *circleWithTag(int tag) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void lockViewPrepare();
    void layoutCircles();

    QList<HZNCircle *> m_circles;
};
