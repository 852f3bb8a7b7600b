/*
 * Lays out the nine small circles of the preview grid as a 3 x 3 square of 10-point circles spread
 * over the view's width, and lays them out again on every resize. Tags run 1 to 9 row by row, so
 * each digit of a gesture string finds its dot through circleWithTag.
 */
#include "security/HZNCircleInfoView.h"

#include "security/HZNCircle.h"

HZNCircleInfoView::HZNCircleInfoView(QWidget *parent) : QWidget(parent)
{
    lockViewPrepare();
}

void HZNCircleInfoView::lockViewPrepare()
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAutoFillBackground(false);
    for (int i = 0; i < 9; ++i) {
        auto *circle = new HZNCircle(this);
        circle->setType(HZNCircle::TypeInfo);
        circle->setArrow(false);
        circle->setTag(i + 1);
        circle->setObjectName(QStringLiteral("infoCircle%1").arg(i + 1));
        m_circles.append(circle);
    }
    layoutCircles();
}

HZNCircle *HZNCircleInfoView::circleWithTag(int tag) const
{
    for (HZNCircle *circle : m_circles) {
        if (circle->tag() == tag)
            return circle;
    }
    return nullptr;
}

void HZNCircleInfoView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutCircles();
}

void HZNCircleInfoView::layoutCircles()
{
    const double w = width();
    const double s = circleSize;
    // Example: a width of 60 gives m = (60 - 30) / 3 = 10, so the columns start at x = 5, 25 and
    // 45; the rows use the same steps.
    const double m = (w - 3 * s) / 3;
    for (int i = 0; i < m_circles.size(); ++i) {
        const int c = i % 3;
        const int r = i / 3;
        m_circles.at(i)->setTag(i + 1);
        m_circles.at(i)->setGeometry(QRectF(m / 2 + c * (m + s), m / 2 + r * (m + s), s, s).toRect());
    }
}
