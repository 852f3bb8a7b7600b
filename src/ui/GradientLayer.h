#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QWidget>

// A view that only paints a two-colour gradient from its top centre to its
// bottom centre. It takes no clicks, so it can sit under a header's content.
class GradientLayer : public QWidget
{
    Q_OBJECT
public:
    explicit GradientLayer(const QColor &top, const QColor &bottom, QWidget *parent = nullptr);

    // A new orange header wash (ef963c to ee7800) without a frame: the caller
    // gives it a parent and a geometry and lowers it under the content.
    static GradientLayer *setOrangeGradient(QWidget *parent = nullptr);
    // The same colours as a brush over a rectangle.
    static QLinearGradient orangeGradient(const QRectF &rect);

    QColor topColor() const { return m_top; }
    QColor bottomColor() const { return m_bottom; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_top;
    QColor m_bottom;
};
