#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <QSize>
#include <QWidget>

class QAbstractButton;

// A dashed outline drawn over its own rectangle, for empty photo slots: the
// caller makes it a child of the slot. It takes no clicks.
class DashedBorderLayer : public QWidget
{
    Q_OBJECT
public:
    explicit DashedBorderLayer(const QRectF &bounds, QWidget *parent = nullptr);

    QPainterPath path() const;
    QPen pen() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF m_bounds;
};

// Shared decorations: the two standard footers holding one button, the card
// shadow and the dashed photo-slot frame. Every call builds a fresh view.
class Decorations
{
public:
    // A footer 90 high (60 on a 480-high screen) above where the bar would
    // end, with the button 30 high centred in it: 150 wide for a title longer
    // than four characters, else 100. The title length counts when built.
    static QWidget *showSmallFooterViewWithButton(QAbstractButton *button);
    static QWidget *showSmallFooterViewWithButton(QAbstractButton *button, const QSize &screen);
    // A footer 90 high with the button stretched across it (15 from each side, 50 high).
    static QWidget *showBigFooterViewWithButton(QAbstractButton *button);
    static QWidget *showBigFooterViewWithButton(QAbstractButton *button, const QSize &screen);

    // The soft card shadow (offset 0, 2; radius 2; pale grey at half
    // opacity) and corners rounded to 8 on a view that fills its background.
    static void setShadow(QWidget *view);

    // A dashed frame (1 wide, 6 on and 6 off, e5e5e5, no fill) for the rectangle.
    static DashedBorderLayer *getLineDashPatterBounds(const QRectF &rect);
};
