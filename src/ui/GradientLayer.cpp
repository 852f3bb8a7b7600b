/*
 * Paints a vertical two-colour gradient filling the whole widget, rebuilt at each paint from the
 * current rect, so whatever geometry the caller gives is covered.
 */
#include "ui/GradientLayer.h"

#include "ui/ColorHelp.h"
#include "ui/Palette.h"

#include <QPainter>

GradientLayer::GradientLayer(const QColor &top, const QColor &bottom, QWidget *parent)
    : QWidget(parent)
    , m_top(top)
    , m_bottom(bottom)
{
    // Mouse events pass through to the widgets beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Starts with no size; nothing shows until the caller gives it a geometry.
    resize(0, 0);
}

GradientLayer *GradientLayer::setOrangeGradient(QWidget *parent)
{
    return new GradientLayer(Palette::color(Palette::orangeLight),
                             Palette::color(Palette::orangeDark), parent);
}

QLinearGradient GradientLayer::orangeGradient(const QRectF &rect)
{
    // Both points share the centre x, so the colour changes only with y.
    QLinearGradient gradient(QPointF(rect.center().x(), rect.top()), QPointF(rect.center().x(), rect.bottom()));
    gradient.setColorAt(0, Palette::color(Palette::orangeLight));
    gradient.setColorAt(1, Palette::color(Palette::orangeDark));
    return gradient;
}

void GradientLayer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF area = rect();
    QLinearGradient gradient(QPointF(area.center().x(), area.top()), QPointF(area.center().x(), area.bottom()));
    gradient.setColorAt(0, m_top);
    gradient.setColorAt(1, m_bottom);
    painter.fillRect(area, gradient);
}
