#include "ui/ImageExtension.h"

#include "ui/ColorHelp.h"

#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace {

using Painter = std::function<void(QPainter &, const QRectF &)>;

struct Icon
{
    QSize size;
    Painter paint;
};

const QColor kTabGrey = ColorHelp::getColor(QStringLiteral("999999"));
const QColor kTabOrange = ColorHelp::getColor(QStringLiteral("ff8500"));

QPen strokePen(const QColor &colour, qreal width)
{
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void drawHome(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(strokePen(c, 2));
    QPainterPath roof;
    roof.moveTo(r.left() + 3, r.center().y());
    roof.lineTo(r.center().x(), r.top() + 3);
    roof.lineTo(r.right() - 3, r.center().y());
    p.drawPath(roof);
    p.drawRect(QRectF(r.left() + 6, r.center().y() - 1, r.width() - 12, r.height() / 2 - 3));
}

void drawShield(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(strokePen(c, 2));
    QPainterPath shield;
    shield.moveTo(r.center().x(), r.top() + 2);
    shield.lineTo(r.right() - 4, r.top() + 6);
    shield.lineTo(r.right() - 5, r.center().y() + 2);
    shield.lineTo(r.center().x(), r.bottom() - 2);
    shield.lineTo(r.left() + 5, r.center().y() + 2);
    shield.lineTo(r.left() + 4, r.top() + 6);
    shield.closeSubpath();
    p.drawPath(shield);
    QPainterPath tick;
    tick.moveTo(r.center().x() - 5, r.center().y());
    tick.lineTo(r.center().x() - 1, r.center().y() + 4);
    tick.lineTo(r.center().x() + 6, r.center().y() - 4);
    p.drawPath(tick);
}

void drawBubble(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(strokePen(c, 2));
    const QRectF body(r.left() + 3, r.top() + 4, r.width() - 6, r.height() - 11);
    p.drawRoundedRect(body, 4, 4);
    QPainterPath tail;
    tail.moveTo(body.left() + 6, body.bottom());
    tail.lineTo(body.left() + 5, r.bottom() - 2);
    tail.lineTo(body.left() + 12, body.bottom());
    p.drawPath(tail);
}

void drawPerson(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(strokePen(c, 2));
    const qreal head = r.width() / 3;
    p.drawEllipse(QRectF(r.center().x() - head / 2, r.top() + 3, head, head));
    p.drawArc(QRectF(r.left() + 4, r.center().y() + 1, r.width() - 8, r.height()), 0, 180 * 16);
}

void drawBackArrow(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(strokePen(c, 2.5));
    QPainterPath chevron;
    chevron.moveTo(r.center().x() + 3, r.top() + 4);
    chevron.lineTo(r.center().x() - 5, r.center().y());
    chevron.lineTo(r.center().x() + 3, r.bottom() - 4);
    p.drawPath(chevron);
}

void drawStatusIcon(QPainter &p, const QRectF &r, bool success)
{
    p.setPen(strokePen(Qt::white, 3));
    p.drawEllipse(r.adjusted(2, 2, -2, -2));
    QPainterPath mark;
    if (success) {
        mark.moveTo(r.left() + r.width() * 0.28, r.center().y());
        mark.lineTo(r.left() + r.width() * 0.45, r.top() + r.height() * 0.66);
        mark.lineTo(r.left() + r.width() * 0.74, r.top() + r.height() * 0.34);
    } else {
        mark.moveTo(r.left() + r.width() * 0.32, r.top() + r.height() * 0.32);
        mark.lineTo(r.left() + r.width() * 0.68, r.top() + r.height() * 0.68);
        mark.moveTo(r.left() + r.width() * 0.68, r.top() + r.height() * 0.32);
        mark.lineTo(r.left() + r.width() * 0.32, r.top() + r.height() * 0.68);
    }
    p.drawPath(mark);
}

void drawLoadPlaceholder(QPainter &p, const QRectF &r)
{
    p.setPen(Qt::NoPen);
    p.setBrush(ColorHelp::getColor(QStringLiteral("cccccc")));
    const qreal d = r.height() * 0.6;
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QRectF(r.left() + r.width() * (0.2 + 0.25 * i) - d / 2, r.center().y() - d / 2, d, d));
}

Painter tint(void (*draw)(QPainter &, const QRectF &, const QColor &), const QColor &colour)
{
    return [draw, colour](QPainter &p, const QRectF &r) { draw(p, r, colour); };
}

const QHash<QString, Icon> &icons()
{
    static const QHash<QString, Icon> table = [] {
        QHash<QString, Icon> t;
        const QSize tab(25, 25);
        t.insert(QStringLiteral("shouye1"), {tab, tint(drawHome, kTabGrey)});
        t.insert(QStringLiteral("shouye2"), {tab, tint(drawHome, kTabOrange)});
        t.insert(QStringLiteral("renzheng1"), {tab, tint(drawShield, kTabGrey)});
        t.insert(QStringLiteral("renzheng2"), {tab, tint(drawShield, kTabOrange)});
        t.insert(QStringLiteral("xiaoxi1"), {tab, tint(drawBubble, kTabGrey)});
        t.insert(QStringLiteral("xiaoxi2"), {tab, tint(drawBubble, kTabOrange)});
        t.insert(QStringLiteral("wo1"), {tab, tint(drawPerson, kTabGrey)});
        t.insert(QStringLiteral("wo2"), {tab, tint(drawPerson, kTabOrange)});
        t.insert(QStringLiteral("arrow_back22"), {QSize(22, 22), tint(drawBackArrow, Qt::white)});
        t.insert(QStringLiteral("success.png"),
                 {QSize(37, 37), [](QPainter &p, const QRectF &r) { drawStatusIcon(p, r, true); }});
        t.insert(QStringLiteral("error.png"),
                 {QSize(37, 37), [](QPainter &p, const QRectF &r) { drawStatusIcon(p, r, false); }});
        t.insert(QStringLiteral("load.."), {QSize(52, 15), drawLoadPlaceholder});
        return t;
    }();
    return table;
}

} // namespace

bool ImageExtension::hasImage(const QString &name)
{
    return icons().contains(name);
}

QPixmap ImageExtension::imageNamed(const QString &name, const QSize &size)
{
    const auto it = icons().constFind(name);
    if (it == icons().constEnd())
        return {};
    const QSize logical = size.isValid() ? size : it->size;
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(logical * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    it->paint(painter, QRectF(QPointF(0, 0), QSizeF(logical)));
    return pixmap;
}

QPixmap ImageExtension::imageRenderingModeAlwaysOriginalNamed(const QString &name)
{
    // Pixmaps are never tinted by Qt's styles: the drawing's own colours show.
    return imageNamed(name);
}
