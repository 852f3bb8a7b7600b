/*
 * Adds an arrow label to a button that shows no press feedback. The arrow sits kArrowGap right of
 * the title rectangle, as a square of the title's height. Layout is redone on resize, font change,
 * content change and before each paint. turnArrow drives one lazily made QVariantAnimation whose
 * values redraw the arrow rotated about its centre.
 */
#include "ui/TopButton.h"

#include "ui/ColorHelp.h"
#include "ui/FontHelp.h"
#include "ui/ImageExtension.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVariantAnimation>

namespace {
constexpr int kArrowGap = 10;
}

TopButton::TopButton(QWidget *parent)
    : NoHighlitedButton(parent)
{
    setTitleColor(Palette::color(Palette::textDark));
    setFont(FontHelp::systemFont(Metrics::cellFontSize));
    m_arrowImgView = new QLabel(this);
    m_arrowImgView->setObjectName(QStringLiteral("arrowImgView"));
    m_arrowImgView->setPixmap(ImageExtension::imageNamed(QStringLiteral("open22")));
    m_arrowImgView->setAlignment(Qt::AlignCenter);
    m_arrowImgView->setAttribute(Qt::WA_TransparentForMouseEvents);
    layoutArrow();
}

TopButton::TopButton(const QString &title, QWidget *parent)
    : TopButton(parent)
{
    setTitle(title);
}

void TopButton::turnArrow()
{
    // Starting from the running animation's value lets a new turn carry on from where the arrow is
    // drawn: called at 90 on the way from 0 to 180, it goes from 90 to 360.
    const qreal from = m_arrowTurn ? m_arrowTurn->currentValue().toReal() : m_arrowAngle;
    m_arrowAngle += 180;
    if (!m_arrowTurn) {
        m_arrowTurn = new QVariantAnimation(this);
        m_arrowTurn->setDuration(kArrowTurnMs);
        connect(m_arrowTurn, &QVariantAnimation::valueChanged, this,
                [this](const QVariant &angle) { drawArrow(angle.toReal()); });
    }
    // start() does nothing on a running animation, so it is stopped before the new range is set.
    m_arrowTurn->stop();
    m_arrowTurn->setStartValue(from);
    m_arrowTurn->setEndValue(m_arrowAngle);
    m_arrowTurn->start();
}

bool TopButton::isArrowTurning() const
{
    return m_arrowTurn && m_arrowTurn->state() == QAbstractAnimation::Running;
}

void TopButton::drawArrow(qreal angle)
{
    // Turned about its centre inside its own square, so the label keeps its size.
    const QPixmap arrow = ImageExtension::imageNamed(QStringLiteral("open22"));
    QPixmap turned(arrow.size());
    turned.setDevicePixelRatio(arrow.devicePixelRatio());
    turned.fill(Qt::transparent);
    QPainter painter(&turned);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF centre = QRectF(QPointF(0, 0), arrow.deviceIndependentSize()).center();
    painter.translate(centre);
    painter.rotate(angle);
    painter.translate(-centre);
    painter.drawPixmap(0, 0, arrow);
    painter.end();
    m_arrowImgView->setPixmap(turned);
}

void TopButton::contentChanged()
{
    layoutArrow();
}

void TopButton::layoutArrow()
{
    // setFont in the constructor reaches changeEvent before the label is made, so layout waits
    // until it exists.
    if (!m_arrowImgView)
        return;
    const QRect title = titleRect();
    // With a title rect from x 40 to 99, 20 high at y 5, the arrow fills (110, 5, 20, 20).
    const QRect frame(title.right() + 1 + kArrowGap, title.y(), title.height(), title.height());
    // Set only when it differs, since this runs on every paint.
    if (m_arrowImgView->geometry() != frame)
        m_arrowImgView->setGeometry(frame);
}

void TopButton::resizeEvent(QResizeEvent *event)
{
    NoHighlitedButton::resizeEvent(event);
    layoutArrow();
}

void TopButton::changeEvent(QEvent *event)
{
    NoHighlitedButton::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        layoutArrow();
}

void TopButton::paintEvent(QPaintEvent *event)
{
    // A title set through the plain setText only asks for a repaint: follow
    // it here too, so the arrow always starts 10 right of the title.
    layoutArrow();
    NoHighlitedButton::paintEvent(event);
}
