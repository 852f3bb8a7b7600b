#include "ui/Decorations.h"

#include "ui/ColorHelp.h"
#include "ui/FontHelp.h"
#include "ui/Palette.h"
#include "ui/StatefulButton.h"
#include "ui/ViewExtension.h"
#include "ui/Window.h"

#include <QAbstractButton>
#include <QGraphicsDropShadowEffect>
#include <QPainter>

namespace {
// The footer ends where a bar (status 20 + navigation 44) would push it.
constexpr int kBarsHeight = 20 + 44;
constexpr int kSmallScreenHeight = 480;
constexpr qreal kFooterFontSize = 16;
constexpr qreal kShadowRadius = 8;

QWidget *footer(const QSize &screen, int height)
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("footerView"));
    ViewExtension::fillBackground(view, Palette::color(Palette::background));
    view->setGeometry(0, screen.height() - height - kBarsHeight, screen.width(), height);
    return view;
}
} // namespace

DashedBorderLayer::DashedBorderLayer(const QRectF &bounds, QWidget *parent)
    : QWidget(parent)
    , m_bounds(bounds)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(bounds.toAlignedRect());
}

QPainterPath DashedBorderLayer::path() const
{
    // The outline of the rectangle, drawn on its outermost pixels: the line
    // runs half a pixel in from each edge so all four sides stay inside the
    // view that paints them.
    QPainterPath outline;
    const QSizeF size = m_bounds.size();
    outline.addRect(QRectF(0.5, 0.5, qMax<qreal>(0, size.width() - 1), qMax<qreal>(0, size.height() - 1)));
    return outline;
}

QPen DashedBorderLayer::pen() const
{
    QPen pen(Palette::color(Palette::separator), 1);
    // Dashes are in pen widths: 6 on, 6 off at width 1.
    pen.setDashPattern({6, 6});
    return pen;
}

void DashedBorderLayer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(pen());
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path());
}

QWidget *Decorations::showSmallFooterViewWithButton(QAbstractButton *button)
{
    return showSmallFooterViewWithButton(button, Window::phoneSize());
}

QWidget *Decorations::showSmallFooterViewWithButton(QAbstractButton *button, const QSize &screen)
{
    const int height = screen.height() == kSmallScreenHeight ? 60 : 90;
    QWidget *view = footer(screen, height);
    if (button) {
        button->setFont(FontHelp::systemFont(kFooterFontSize));
        // The title shown now decides, however it changes later.
        const auto *stateful = qobject_cast<const StatefulButton *>(button);
        const QString title = stateful ? stateful->currentTitle() : button->text();
        const int width = title.size() > 4 ? 150 : 100;
        button->setParent(view);
        button->setGeometry((screen.width() - width) / 2, (height - 30) / 2, width, 30);
        button->show();
    }
    return view;
}

QWidget *Decorations::showBigFooterViewWithButton(QAbstractButton *button)
{
    return showBigFooterViewWithButton(button, Window::phoneSize());
}

QWidget *Decorations::showBigFooterViewWithButton(QAbstractButton *button, const QSize &screen)
{
    QWidget *view = footer(screen, 90);
    if (button) {
        button->setFont(FontHelp::systemFont(kFooterFontSize));
        button->setParent(view);
        button->setGeometry(15, 20, screen.width() - 30, 50);
        button->show();
    }
    return view;
}

void Decorations::setShadow(QWidget *view)
{
    if (!view)
        return;
    auto *shadow = new QGraphicsDropShadowEffect(view);
    shadow->setOffset(0, 2);
    // Qt's blur radius spreads about twice as far as a layer's shadow radius.
    shadow->setBlurRadius(2 * 2);
    QColor grey = QColor::fromRgbF(2.0f / 3, 2.0f / 3, 2.0f / 3);
    grey.setAlphaF(0.5f);
    shadow->setColor(grey);
    view->setGraphicsEffect(shadow);

    // The rounded corners show on the view's own background, so a view that
    // fills its background gets the same colour drawn with round corners.
    // The property selector keeps the style to this view, not its children.
    view->setProperty("cornerRound", kShadowRadius);
    if (view->autoFillBackground()) {
        const QColor fill = view->palette().color(QPalette::Window);
        view->setAutoFillBackground(false);
        view->setAttribute(Qt::WA_StyledBackground);
        view->setProperty("shadowCard", true);
        view->setStyleSheet(QStringLiteral("*[shadowCard=\"true\"] { background-color: %1; border-radius: %2px; }")
                                .arg(fill.name(QColor::HexArgb))
                                .arg(kShadowRadius));
    }
}

DashedBorderLayer *Decorations::getLineDashPatterBounds(const QRectF &rect)
{
    return new DashedBorderLayer(rect);
}
