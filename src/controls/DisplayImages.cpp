/*
 * Draws the named pictures of the display controls as vector shapes into transparent pixmaps. A
 * table maps each name to a default size and a painter function. imageNamed looks the name up,
 * picks the requested size or the default, and runs the painter over the whole pixmap at the
 * screen's pixel ratio. Every painter lays out its shapes as fractions of the rectangle it is
 * given, so the same drawing scales to any size. Names missing from the table go to
 * ImageExtension, in both hasImage and imageNamed.
 */
#include "controls/DisplayImages.h"

#include "ui/ColorHelp.h"
#include "ui/ImageExtension.h"
#include "ui/Palette.h"

#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>
#include <numbers>

namespace {

using Painter = std::function<void(QPainter &, const QRectF &)>;

// One table entry: the logical size used when the caller asks for none, and the function that
// draws the picture into a rectangle of any size.
struct Picture
{
    QSize size;
    Painter paint;
};

// Round caps and joins soften stroke ends and corners. With a round cap, drawPoint also leaves a
// round dot, which drawLoadFailed uses for the dot of its exclamation mark.
QPen linePen(const QColor &colour, qreal width)
{
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// The empty-state pictures share one soft grey palette so lists look alike.
const QColor &shade()
{
    // A function-local static is read from the palette on the first call and reused after that.
    static const QColor c = Palette::color(Palette::emptyShade);
    return c;
}
const QColor &ink()
{
    static const QColor c = Palette::color(Palette::emptyInk);
    return c;
}

// Every picture except the plus and minus signs starts with this disc. The 2-unit inset keeps the
// antialiased rim inside the pixmap instead of cutting it flat at the edges.
void backdrop(QPainter &p, const QRectF &r)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Palette::color(Palette::emptyBackdrop));
    p.drawEllipse(r.adjusted(2, 2, -2, -2));
}

void drawMessage(QPainter &p, const QRectF &r)
{
    backdrop(p, r);
    // The envelope is 56% wide and 38% tall. On a 90-unit picture that is about 50 by 34, starting
    // at (19.8, 28.8).
    const QRectF env(r.left() + r.width() * 0.22, r.top() + r.height() * 0.32, r.width() * 0.56, r.height() * 0.38);
    p.setBrush(Palette::color(Palette::white));
    p.setPen(linePen(ink(), r.width() / 30));
    p.drawRoundedRect(env, 3, 3);
    // The flap is an open V from the top corners to a point 10% of the envelope's height below its
    // centre. The brush is cleared first, so the V is stroked rather than filled.
    QPainterPath flap;
    flap.moveTo(env.topLeft());
    flap.lineTo(env.center().x(), env.center().y() + env.height() * 0.1);
    flap.lineTo(env.topRight());
    p.setBrush(Qt::NoBrush);
    p.drawPath(flap);
}

void drawDocument(QPainter &p, const QRectF &r)
{
    backdrop(p, r);
    const QRectF page(r.left() + r.width() * 0.3, r.top() + r.height() * 0.22, r.width() * 0.4, r.height() * 0.52);
    p.setBrush(Palette::color(Palette::white));
    p.setPen(linePen(ink(), r.width() / 30));
    p.drawRoundedRect(page, 3, 3);
    p.setPen(linePen(shade(), r.width() / 30));
    // Three text lines sit at 1/4.5, 2/4.5 and 3/4.5 of the page height (about 22%, 44% and 67%),
    // inset by 18% of the page width on each side.
    for (int i = 1; i <= 3; ++i) {
        const qreal y = page.top() + page.height() * i / 4.5;
        p.drawLine(QPointF(page.left() + page.width() * 0.18, y), QPointF(page.right() - page.width() * 0.18, y));
    }
}

void drawAddress(QPainter &p, const QRectF &r)
{
    backdrop(p, r);
    const qreal w = r.width();
    QPainterPath pin;
    const QPointF top(r.center().x(), r.top() + r.height() * 0.22);
    const qreal radius = w * 0.17;
    // The head circle and the triangular tip are merged with united() into one outline, so the pin
    // fills as a single shape without a seam. The white dot drawn after it sits at the head's
    // centre with 45% of its radius.
    pin.addEllipse(QPointF(top.x(), top.y() + radius), radius, radius);
    QPainterPath tip;
    tip.moveTo(top.x() - radius * 0.85, top.y() + radius * 1.5);
    tip.lineTo(top.x(), r.top() + r.height() * 0.75);
    tip.lineTo(top.x() + radius * 0.85, top.y() + radius * 1.5);
    tip.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(ink());
    p.drawPath(pin.united(tip));
    p.setBrush(Palette::color(Palette::white));
    p.drawEllipse(QPointF(top.x(), top.y() + radius), radius * 0.45, radius * 0.45);
}

void drawRedPacket(QPainter &p, const QRectF &r)
{
    backdrop(p, r);
    const QRectF bag(r.left() + r.width() * 0.3, r.top() + r.height() * 0.22, r.width() * 0.4, r.height() * 0.54);
    p.setPen(Qt::NoPen);
    p.setBrush(ink());
    p.drawRoundedRect(bag, 4, 4);
    p.setBrush(shade());
    QPainterPath flap;
    flap.moveTo(bag.topLeft());
    // The flap is a quadratic curve from the top-left to the top-right corner, bowing down to 55%
    // of the bag's height. Closing the subpath runs back along the top edge, so it fills as a
    // lens.
    flap.quadTo(QPointF(bag.center().x(), bag.top() + bag.height() * 0.55), bag.topRight());
    flap.closeSubpath();
    p.drawPath(flap);
    p.setBrush(Palette::color(Palette::white));
    p.drawEllipse(QPointF(bag.center().x(), bag.top() + bag.height() * 0.36), bag.width() * 0.14, bag.width() * 0.14);
}

void drawPoints(QPainter &p, const QRectF &r)
{
    backdrop(p, r);
    const QPointF c = r.center();
    const qreal outer = r.width() * 0.26;
    const qreal inner = outer * 0.45;
    QPainterPath star;
    // Ten vertices 36 degrees apart, starting straight up at -90 degrees. Even ones sit on the
    // outer radius and odd ones on an inner radius of 45% of it. On a 90-unit picture the tips
    // reach 23.4 from the centre and the notches 10.5.
    for (int i = 0; i < 10; ++i) {
        const qreal angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const qreal radius = (i % 2 == 0) ? outer : inner;
        const QPointF point(c.x() + radius * std::cos(angle), c.y() + radius * std::sin(angle));
        if (i == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(ink());
    p.drawPath(star);
}

void drawPrize(QPainter &p, const QRectF &r)
{
    backdrop(p, r);
    const QRectF box(r.left() + r.width() * 0.28, r.top() + r.height() * 0.4, r.width() * 0.44, r.height() * 0.34);
    // The lid overhangs the box by 3% of the picture width on each side and sits directly on top
    // of it.
    const QRectF lid(box.left() - r.width() * 0.03, box.top() - r.height() * 0.1, box.width() + r.width() * 0.06,
                     r.height() * 0.1);
    p.setPen(Qt::NoPen);
    p.setBrush(ink());
    p.drawRect(box);
    p.drawRect(lid);
    p.setBrush(Palette::color(Palette::white));
    // A white ribbon 6% wide runs through the centre from the lid's top to the box's bottom. The
    // two stroked ellipses above it are the bow's loops, one on each side of the centre line.
    p.drawRect(QRectF(box.center().x() - r.width() * 0.03, lid.top(), r.width() * 0.06, box.bottom() - lid.top()));
    p.setPen(linePen(ink(), r.width() / 30));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(box.center().x() - r.width() * 0.12, lid.top() - r.height() * 0.1, r.width() * 0.12, r.height() * 0.1));
    p.drawEllipse(QRectF(box.center().x(), lid.top() - r.height() * 0.1, r.width() * 0.12, r.height() * 0.1));
}

void drawBill(QPainter &p, const QRectF &r)
{
    backdrop(p, r);
    const QRectF sheet(r.left() + r.width() * 0.3, r.top() + r.height() * 0.2, r.width() * 0.4, r.height() * 0.58);
    QPainterPath edge;
    edge.moveTo(sheet.topLeft());
    edge.lineTo(sheet.topRight());
    edge.lineTo(sheet.bottomRight());
    // The bottom edge zigzags from right to left. Each of the 4 teeth rises 6% of the sheet's
    // height at its middle and drops back at its left end. On a 90-unit picture the sheet is 36
    // wide, so each tooth is 9 wide and peaks 4.5 in from its right end.
    const int teeth = 4;
    for (int i = 1; i <= teeth; ++i) {
        const qreal x = sheet.right() - sheet.width() * i / teeth;
        edge.lineTo(x + sheet.width() / teeth / 2, sheet.bottom() - sheet.height() * 0.06);
        edge.lineTo(x, sheet.bottom());
    }
    edge.closeSubpath();
    p.setPen(linePen(ink(), r.width() / 30));
    p.setBrush(Palette::color(Palette::white));
    p.drawPath(edge);
    p.setPen(linePen(shade(), r.width() / 30));
    // The symbol is centred in the sheet minus its bottom 10%, which keeps it clear of the teeth.
    p.drawText(sheet.adjusted(0, 0, 0, -sheet.height() * 0.1), Qt::AlignCenter, QStringLiteral("¥"));
}

// A cloud with an exclamation mark: what was asked for did not come.
void drawLoadFailed(QPainter &p, const QRectF &r)
{
    backdrop(p, r);
    const qreal w = r.width();
    const qreal base = r.top() + r.height() * 0.64;
    QPainterPath cloud;
    // The puffs overlap: all of them filled, no holes where they meet.
    cloud.setFillRule(Qt::WindingFill);
    cloud.addEllipse(QPointF(r.left() + w * 0.38, base - w * 0.09), w * 0.13, w * 0.13);
    cloud.addEllipse(QPointF(r.left() + w * 0.55, base - w * 0.15), w * 0.17, w * 0.17);
    cloud.addRoundedRect(QRectF(r.left() + w * 0.22, base - w * 0.12, w * 0.56, w * 0.12), w * 0.06, w * 0.06);
    p.setPen(Qt::NoPen);
    p.setBrush(ink());
    p.drawPath(cloud);
    p.setPen(linePen(Palette::color(Palette::white), w / 18));
    const qreal x = r.left() + w * 0.5;
    // A short bar with a dot below it forms the exclamation mark, stroked in white over the filled
    // cloud with a pen one eighteenth of the width.
    p.drawLine(QPointF(x, base - w * 0.24), QPointF(x, base - w * 0.1));
    p.drawPoint(QPointF(x, base - w * 0.03));
}

// A magnifier: a search that found nothing.
void drawNoMatch(QPainter &p, const QRectF &r)
{
    backdrop(p, r);
    const qreal w = r.width();
    const QPointF lens(r.left() + w * 0.45, r.top() + r.height() * 0.44);
    p.setPen(linePen(ink(), w / 14));
    p.setBrush(Palette::color(Palette::white));
    p.drawEllipse(lens, w * 0.17, w * 0.17);
    // Multiplying the lens radius by sqrt(2)/2 gives the offset to the rim at 45 degrees, so the
    // handle starts on the lens edge going down-right. For width 90, radius 15.3 gives an offset
    // of about 10.8, and the handle ends 24.3 from the centre on each axis.
    const qreal reach = w * 0.17 * std::numbers::sqrt2 / 2;
    p.drawLine(QPointF(lens.x() + reach, lens.y() + reach), QPointF(lens.x() + w * 0.27, lens.y() + w * 0.27));
}

// Plus and minus share one horizontal bar, and plus adds the vertical one. At the 20-unit default
// the pen is 2 wide and each bar spans 11.2 units, 0.28 of the width on each side of the centre.
void drawSign(QPainter &p, const QRectF &r, bool plus)
{
    const QColor blue = QColor::fromRgbF(79 / 255.0f, 161 / 255.0f, 210 / 255.0f);
    p.setPen(linePen(blue, r.width() / 10));
    const qreal reach = r.width() * 0.28;
    p.drawLine(QPointF(r.center().x() - reach, r.center().y()), QPointF(r.center().x() + reach, r.center().y()));
    if (plus)
        p.drawLine(QPointF(r.center().x(), r.center().y() - reach), QPointF(r.center().x(), r.center().y() + reach));
}

const QHash<QString, Picture> &pictures()
{
    // Built once, on first use. The signs default to 20 units and every empty-state picture to 90.
    // The sign entries wrap drawSign in lambdas to fix its third argument.
    static const QHash<QString, Picture> table = {
        {QStringLiteral("nomessage90"), {QSize(90, 90), drawMessage}},
        {QStringLiteral("noBorrowData"), {QSize(90, 90), drawDocument}},
        {QStringLiteral("noAddress"), {QSize(90, 90), drawAddress}},
        {QStringLiteral("nohongbao90"), {QSize(90, 90), drawRedPacket}},
        {QStringLiteral("nojifen90"), {QSize(90, 90), drawPoints}},
        {QStringLiteral("noprize"), {QSize(90, 90), drawPrize}},
        {QStringLiteral("noInstallmentPayment"), {QSize(90, 90), drawBill}},
        {QStringLiteral("loadFailed"), {QSize(90, 90), drawLoadFailed}},
        {QStringLiteral("noSearchResult"), {QSize(90, 90), drawNoMatch}},
        {QStringLiteral("jianhao"), {QSize(20, 20), [](QPainter &p, const QRectF &r) { drawSign(p, r, false); }}},
        {QStringLiteral("jiahao"), {QSize(20, 20), [](QPainter &p, const QRectF &r) { drawSign(p, r, true); }}},
    };
    return table;
}

} // namespace

bool DisplayImages::hasImage(const QString &name)
{
    return pictures().contains(name) || ImageExtension::hasImage(name);
}

QPixmap DisplayImages::imageNamed(const QString &name, const QSize &size)
{
    // The table is searched first, so a name found here is drawn by it even if ImageExtension also
    // knows that name.
    const auto it = pictures().constFind(name);
    if (it == pictures().cend())
        return ImageExtension::imageNamed(name, size);
    // An invalid or empty requested size falls back to the picture's default. For example, QSize()
    // gives 90x90 for an empty-state picture.
    const QSize target = size.isValid() && !size.isEmpty() ? size : it->size;
    // Without an application object, one pixel per unit is assumed.
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    // The pixmap holds physical pixels, so 90x90 at ratio 2 becomes 180x180. Setting the ratio
    // makes the painter work in logical units, so the painter functions always see the target
    // size.
    QPixmap pixmap(target * dpr);
    pixmap.setDevicePixelRatio(dpr);
    // The transparent fill keeps everything outside the drawn shapes clear, such as the corners
    // around the backdrop disc.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    it->paint(painter, QRectF(QPointF(0, 0), QSizeF(target)));
    // Painting ends before the pixmap, its paint device, is handed back.
    painter.end();
    return pixmap;
}
