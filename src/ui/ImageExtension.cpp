/*
 * Draws the app's named icons and pictures in code instead of loading them from files, and offers
 * a few image helpers. A table built once on first use maps each name to a logical size and a
 * painter function. imageNamed looks up a name and paints its function into a transparent pixmap
 * at the screen's pixel ratio. The stretchable, round and loading-placeholder functions build on
 * those pixmaps. The remaining helpers work on QImage only: lowest-quality JPEG bytes and their
 * Base64 lines for upload, nearest-neighbour scaling of a module picture, the picker's choice of
 * image, and reading a file upright under a pixel cap.
 */
#include "ui/ImageExtension.h"

#include "ui/ColorHelp.h"
#include "ui/Palette.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <qdrawutil.h>
#include <cmath>
#include <functional>

namespace {

using Painter = std::function<void(QPainter &, const QRectF &)>;

// One table entry. size is the logical size drawn when a caller asks for none. paint draws into a
// rectangle at the origin of whatever size is asked for, so every drawing is laid out from the
// rectangle it gets.
struct Icon
{
    QSize size;
    Painter paint;
};

// Read once at static initialisation. Each icon that uses them draws with the colour read then,
// not with a later one.
const QColor kTabGrey = Palette::color(Palette::textLight);
const QColor kTabOrange = Palette::color(Palette::orange);

// Round caps and joins keep line ends and corners soft at 22–25 unit sizes, where a square cap
// would show as a notch.
QPen strokePen(const QColor &colour, qreal width)
{
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// Worked on a 25 square: the roof runs (3,12.5) to (12.5,3) to (22,12.5), and the walls are the
// rect (6,11.5) 13 wide and 9.5 high, so they end at 21.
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

// Six points make a closed shield outline. The offsets are fixed units, not fractions, so the
// shape is tuned for the tab size. The tick is a separate open path so it is not closed back to
// its start.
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
    // The body ends 7 units above the bottom (top+4, height−11), which leaves room for the tail.
    // On 25 the body spans y 4 to 18 and the tail reaches 23.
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
    // Angles are in sixteenths of a degree, so 0 to 180*16 is the upper half of an ellipse: the
    // shoulders. The ellipse is as tall as the whole icon and starts just below the centre, so its
    // lower half falls outside the picture.
    p.drawArc(QRectF(r.left() + 4, r.center().y() + 1, r.width() - 8, r.height()), 0, 180 * 16);
}

void drawBackArrow(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(strokePen(c, 2.5));
    QPainterPath chevron;
    // On 22: (14,4) to (6,11) to (14,18), a chevron pointing left. arrow22 mirrors this drawing to
    // point right.
    chevron.moveTo(r.center().x() + 3, r.top() + 4);
    chevron.lineTo(r.center().x() - 5, r.center().y());
    chevron.lineTo(r.center().x() + 3, r.bottom() - 4);
    p.drawPath(chevron);
}

void drawStatusIcon(QPainter &p, const QRectF &r, bool success)
{
    // A white ring, inset 2 so the 3-wide pen stays inside the picture. The tick or cross that
    // follows is placed by fractions of the size, so it scales with the size asked for.
    p.setPen(strokePen(Palette::color(Palette::white), 3));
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
    p.setBrush(Palette::color(Palette::border));
    // Three dots, each 60 % of the height across, centred at 20 %, 45 % and 70 % of the width. On
    // 52×15: diameter 9, centres at x 10.4, 23.4 and 36.4.
    const qreal d = r.height() * 0.6;
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QRectF(r.left() + r.width() * (0.2 + 0.25 * i) - d / 2, r.center().y() - d / 2, d, d));
}


void drawOpenArrow(QPainter &p, const QRectF &r, const QColor &c)
{
    // The small "more" triangle of drop-down header buttons.
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    QPainterPath triangle;
    // On 22: w ≈ 7.9 and h ≈ 4.4, a filled triangle pointing down, centred on the picture.
    const qreal w = r.width() * 0.36;
    const qreal h = w * 0.55;
    triangle.moveTo(r.center().x() - w / 2, r.center().y() - h / 2);
    triangle.lineTo(r.center().x() + w / 2, r.center().y() - h / 2);
    triangle.lineTo(r.center().x(), r.center().y() + h / 2);
    triangle.closeSubpath();
    p.drawPath(triangle);
}

void drawFailMark(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(r.adjusted(1, 1, -1, -1));
    p.setPen(strokePen(Palette::color(Palette::white), 2));
    // On 22, a ≈ 7.3: the cross runs from (7.3,7.3) to (14.7,14.7) and across, white over the
    // filled disc.
    const qreal a = r.width() * 0.33;
    p.drawLine(QPointF(r.left() + a, r.top() + a), QPointF(r.right() - a, r.bottom() - a));
    p.drawLine(QPointF(r.right() - a, r.top() + a), QPointF(r.left() + a, r.bottom() - a));
}

// Certification states: an open ring (nothing yet), a clock (under review), a tick (passed).
void drawEmptyMark(QPainter &p, const QRectF &r, const QColor &c)
{
    // A thin ring first, then three filled dots 0.2 of the width apart. The pen is cleared before
    // the dots so they are not outlined.
    p.setPen(strokePen(c, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r.adjusted(2, 2, -2, -2));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // dot is a diameter; drawEllipse with a centre takes radii, hence the halves.
    const qreal dot = r.width() * 0.14;
    for (int i = -1; i <= 1; ++i)
        p.drawEllipse(QPointF(r.center().x() + i * r.width() * 0.2, r.center().y()), dot / 2, dot / 2);
}

void drawExamineMark(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(r.adjusted(1, 1, -1, -1));
    p.setPen(strokePen(Palette::color(Palette::white), 2));
    // Clock hands from the centre: one up to a quarter of the height from the top, one right to 70
    // % of the width.
    p.drawLine(r.center(), QPointF(r.center().x(), r.top() + r.height() * 0.25));
    p.drawLine(r.center(), QPointF(r.left() + r.width() * 0.7, r.center().y()));
}

void drawPassMark(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(r.adjusted(1, 1, -1, -1));
    p.setPen(strokePen(Palette::color(Palette::white), 2));
    // The same tick fractions as the success status icon, white on the filled disc.
    QPainterPath tick;
    tick.moveTo(r.left() + r.width() * 0.28, r.center().y());
    tick.lineTo(r.left() + r.width() * 0.45, r.top() + r.height() * 0.66);
    tick.lineTo(r.left() + r.width() * 0.74, r.top() + r.height() * 0.34);
    p.drawPath(tick);
}

// The map's centre pin: an orange drop whose point marks the spot at the
// picture's centre.
void drawMapPin(QPainter &p, const QRectF &r)
{
    const QColor orange = Palette::color(Palette::orange);
    // The drop's tip sits on the picture's centre. The head circle, 44 % of the width across, is
    // centred 0.95 of that size above the tip.
    const qreal head = r.width() * 0.44;
    const QPointF tip = r.center();
    const QPointF centre(tip.x(), tip.y() - head * 0.95);
    QPainterPath drop;
    drop.moveTo(tip);
    // arcTo starts at 215° and sweeps 250° clockwise, ending at −35°. The implied line from the
    // tip to the arc's start and the closing line back to the tip make the drop's point.
    drop.arcTo(QRectF(centre.x() - head / 2, centre.y() - head / 2, head, head), 215, -250);
    drop.closeSubpath();
    p.setPen(strokePen(Palette::color(Palette::pinRim), 1));
    p.setBrush(orange);
    p.drawPath(drop);
    p.setPen(Qt::NoPen);
    p.setBrush(Palette::color(Palette::white));
    p.drawEllipse(centre, head * 0.18, head * 0.18);
    // A flat ellipse at the tip, 8 % wide and 3 % high, as a shadow beneath the point.
    p.setBrush(Palette::pinShadow);
    p.drawEllipse(tip, r.width() * 0.08, r.width() * 0.03);
}

// A place-marker outline filling its square, for menu rows (delivery addresses).
void drawAddressMark(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(strokePen(c, 2));
    p.setBrush(Qt::NoBrush);
    // The ring is 64 % of the width across and starts 2 below the top. The point is at 2 above the
    // bottom, so this pin fills its square, unlike the map pin.
    const qreal head = r.width() * 0.64;
    const QRectF ring(r.center().x() - head / 2, r.top() + 2, head, head);
    QPainterPath pin;
    pin.moveTo(r.center().x(), r.bottom() - 2);
    // The same 215°/−250° arc as the map pin, closed to the point.
    pin.arcTo(ring, 215, -250);
    pin.closeSubpath();
    p.drawPath(pin);
    p.drawEllipse(ring.center(), head * 0.18, head * 0.18);
}

// An empty photo slot: a camera outline over the slot's grey.
void drawPhotoSlot(QPainter &p, const QRectF &r, const QColor &c)
{
    const qreal w = r.width() * 0.5;
    // On 100: w = 50, so the camera body is (25,34) 50×32, the lens has radius 8.5, and three
    // lines above the body form its top bump.
    const QRectF body(r.center().x() - w / 2, r.center().y() - w * 0.32, w, w * 0.64);
    p.setPen(strokePen(c, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(body, 4, 4);
    p.drawEllipse(body.center(), w * 0.17, w * 0.17);
    p.drawLine(QPointF(body.left() + w * 0.3, body.top()), QPointF(body.left() + w * 0.38, body.top() - w * 0.1));
    p.drawLine(QPointF(body.left() + w * 0.38, body.top() - w * 0.1), QPointF(body.left() + w * 0.62, body.top() - w * 0.1));
    p.drawLine(QPointF(body.left() + w * 0.62, body.top() - w * 0.1), QPointF(body.left() + w * 0.7, body.top()));
}

// Me tab rows and the message list: small orange line icons, the empty
// mailbox of an empty message list, and the edit-mode ticks.
const QColor kRowOrange = Palette::color(Palette::orange);

void drawBill(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(strokePen(c, 1.6));
    p.setBrush(Qt::NoBrush);
    // The sheet is inset 20 % at the sides and 10 % at the top and bottom. The loop draws lines at
    // a quarter, half and three quarters of its height, 3 in from each side.
    const QRectF sheet = r.adjusted(r.width() * 0.2, r.height() * 0.1, -r.width() * 0.2, -r.height() * 0.1);
    p.drawRoundedRect(sheet, 2, 2);
    for (int i = 1; i <= 3; ++i) {
        const qreal y = sheet.top() + sheet.height() * i / 4.0;
        p.drawLine(QPointF(sheet.left() + 3, y), QPointF(sheet.right() - 3, y));
    }
}

void drawWallet(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(strokePen(c, 1.6));
    p.setBrush(Qt::NoBrush);
    const QRectF body = r.adjusted(r.width() * 0.1, r.height() * 0.22, -r.width() * 0.1, -r.height() * 0.15);
    p.drawRoundedRect(body, 3, 3);
    // The pocket is the right 35 % of the body and 36 % of its height, centred on it. The last
    // line is a strap from the body's top left up to near the icon's top.
    const QRectF pocket(body.right() - body.width() * 0.35, body.center().y() - body.height() * 0.18,
                        body.width() * 0.35, body.height() * 0.36);
    p.drawRect(pocket);
    p.drawLine(QPointF(body.left() + 2, body.top()), QPointF(body.right() - body.width() * 0.25, r.top() + r.height() * 0.1));
}

// A red packet: an envelope with its flap's curve and the seal.
void drawRedPacket(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(strokePen(c, 1.6));
    p.setBrush(Qt::NoBrush);
    const QRectF body = r.adjusted(r.width() * 0.2, r.height() * 0.1, -r.width() * 0.2, -r.height() * 0.1);
    p.drawRoundedRect(body, 2, 2);
    QPainterPath flap;
    flap.moveTo(body.left(), body.top() + body.height() * 0.3);
    // The control point lies at 55 %, so the quadratic curve's middle falls at 0.25·0.3 + 0.5·0.55
    // + 0.25·0.3 = 42.5 % of the body. The seal, at 43 %, sits on the flap's lowest point.
    flap.quadTo(body.center().x(), body.top() + body.height() * 0.55, body.right(), body.top() + body.height() * 0.3);
    p.drawPath(flap);
    p.setBrush(c);
    const qreal seal = r.width() * 0.09;
    p.drawEllipse(QPointF(body.center().x(), body.top() + body.height() * 0.43), seal, seal);
}

void drawGear(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(strokePen(c, 1.6));
    p.setBrush(Qt::NoBrush);
    const QPointF centre = r.center();
    const qreal outer = r.width() * 0.4;
    const qreal inner = r.width() * 0.28;
    // Eight spokes, 45° apart (i·π/4), each from the inner circle's edge to 40 % of the width.
    for (int i = 0; i < 8; ++i) {
        const qreal a = i * M_PI / 4;
        p.drawLine(centre + QPointF(std::cos(a) * inner, std::sin(a) * inner),
                   centre + QPointF(std::cos(a) * outer, std::sin(a) * outer));
    }
    p.drawEllipse(centre, inner, inner);
    p.drawEllipse(centre, r.width() * 0.1, r.width() * 0.1);
}

void drawGrid(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(strokePen(c, 1.6));
    p.setBrush(Qt::NoBrush);
    const qreal side = r.width() * 0.3;
    const qreal gap = r.width() * 0.1;
    // Two squares of 0.3w and a gap of 0.1w span 0.7w, and starting side + gap/2 left of the
    // centre centres them. On 22: side 6.6, gap 2.2, left 3.3.
    const qreal left = r.center().x() - side - gap / 2;
    const qreal top = r.center().y() - side - gap / 2;
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 2; ++col)
            p.drawRoundedRect(QRectF(left + col * (side + gap), top + row * (side + gap), side, side), 2, 2);
    }
}

// A coin with a star: the points mall's row.
void drawPointsCoin(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(strokePen(c, 1.6));
    p.setBrush(Qt::NoBrush);
    const QPointF centre = r.center();
    const qreal radius = r.width() * 0.38;
    p.drawEllipse(centre, radius, radius);
    QPolygonF star;
    // Ten points 36° (π/5) apart, alternating 55 % and 24 % of the radius. The start at −π/2 is
    // straight up, since y grows downward, so the star has five tips with one at the top.
    for (int i = 0; i < 10; ++i) {
        const qreal angle = -M_PI / 2 + i * M_PI / 5;
        const qreal reach = (i % 2 == 0 ? 0.55 : 0.24) * radius;
        star << centre + QPointF(std::cos(angle) * reach, std::sin(angle) * reach);
    }
    p.setBrush(c);
    p.setPen(Qt::NoPen);
    p.drawPolygon(star);
}

void drawNoMessage(QPainter &p, const QRectF &r)
{
    p.setPen(strokePen(Palette::color(Palette::border), 3));
    p.setBrush(Qt::NoBrush);
    // A mailbox envelope in the border grey, inset 12 % at the sides, 25 % at the top and 20 % at
    // the bottom. The flap is a V from its top corners to its centre.
    const QRectF envelope = r.adjusted(r.width() * 0.12, r.height() * 0.25, -r.width() * 0.12, -r.height() * 0.2);
    p.drawRoundedRect(envelope, 4, 4);
    QPainterPath flap;
    flap.moveTo(envelope.topLeft());
    flap.lineTo(envelope.center().x(), envelope.center().y());
    flap.lineTo(envelope.topRight());
    p.drawPath(flap);
}

void drawTick(QPainter &p, const QRectF &r, bool ticked)
{
    const QRectF disc = r.adjusted(1, 1, -1, -1);
    // The ticked state is an orange disc with a white tick. The unticked state is only a grey ring
    // inset 1.
    if (ticked) {
        p.setPen(Qt::NoPen);
        p.setBrush(kRowOrange);
        p.drawEllipse(disc);
        p.setPen(strokePen(Palette::color(Palette::white), 2));
        QPainterPath mark;
        mark.moveTo(r.left() + r.width() * 0.28, r.center().y());
        mark.lineTo(r.left() + r.width() * 0.45, r.top() + r.height() * 0.66);
        mark.lineTo(r.left() + r.width() * 0.74, r.top() + r.height() * 0.36);
        p.drawPath(mark);
    } else {
        p.setPen(strokePen(Palette::color(Palette::border), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(disc);
    }
}

// A plus in an orange ring: "add a card".
void drawAddMark(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(strokePen(c, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r.adjusted(1.5, 1.5, -1.5, -1.5));
    const qreal a = r.width() * 0.3;
    p.drawLine(QPointF(r.left() + a, r.center().y()), QPointF(r.right() - a, r.center().y()));
    p.drawLine(QPointF(r.center().x(), r.top() + a), QPointF(r.center().x(), r.bottom() - a));
}

// A contact row's delete mark: a cross in a ring.
void drawDeleteMark(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(strokePen(c, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r.adjusted(1.5, 1.5, -1.5, -1.5));
    const qreal a = r.width() * 0.33;
    p.drawLine(QPointF(r.left() + a, r.top() + a), QPointF(r.right() - a, r.bottom() - a));
    p.drawLine(QPointF(r.right() - a, r.top() + a), QPointF(r.left() + a, r.bottom() - a));
}

// The first contact's edit mark: a pencil.
void drawPencil(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(strokePen(c, 1.5));
    p.setBrush(Qt::NoBrush);
    const qreal s = r.width();
    QPainterPath pencil;
    pencil.moveTo(r.left() + s * 0.2, r.top() + s * 0.8);
    pencil.lineTo(r.left() + s * 0.25, r.top() + s * 0.6);
    pencil.lineTo(r.left() + s * 0.65, r.top() + s * 0.2);
    pencil.lineTo(r.left() + s * 0.8, r.top() + s * 0.35);
    pencil.lineTo(r.left() + s * 0.4, r.top() + s * 0.75);
    pencil.closeSubpath();
    p.drawPath(pencil);
}

void drawFace(QPainter &p, const QRectF &r)
{
    // The avatar placeholder: a grey person on a pale disc.
    p.setPen(Qt::NoPen);
    p.setBrush(Palette::color(Palette::separator));
    p.drawEllipse(r);
    p.setBrush(Palette::color(Palette::white));
    const qreal head = r.width() * 0.34;
    p.drawEllipse(QRectF(r.center().x() - head / 2, r.top() + r.height() * 0.2, head, head));
    QPainterPath clip;
    clip.addEllipse(r);
    // The body ellipse reaches below the disc. The clip cuts it to the disc, and save/restore
    // keeps the clip from reaching any later drawing with this painter.
    p.save();
    p.setClipPath(clip);
    p.drawEllipse(QRectF(r.left() + r.width() * 0.18, r.top() + r.height() * 0.6, r.width() * 0.64,
                         r.height() * 0.7));
    p.restore();
}

void drawSelectionMarker(QPainter &p, const QRectF &r)
{
    p.fillRect(r, Palette::color(Palette::blue));
}

// Full-screen welcome pictures: an orange wash with one large line drawing
// each (the shop, the QR payment, the safe wallet). The lower tenth stays
// quiet because the last page puts its two buttons there.
void drawGuideBackground(QPainter &p, const QRectF &r, QLatin1String top, QLatin1String bottom)
{
    // A vertical wash between the two palette colours, then two large translucent-looking bubbles,
    // top right and lower left, drawn with the bubble colour.
    QLinearGradient wash(r.topLeft(), r.bottomLeft());
    wash.setColorAt(0, Palette::color(top));
    wash.setColorAt(1, Palette::color(bottom));
    p.fillRect(r, wash);
    p.setPen(Qt::NoPen);
    p.setBrush(Palette::guideBubble);
    p.drawEllipse(QPointF(r.right() - r.width() * 0.1, r.top() + r.height() * 0.12), r.width() * 0.35,
                  r.width() * 0.35);
    p.drawEllipse(QPointF(r.left() + r.width() * 0.05, r.top() + r.height() * 0.72), r.width() * 0.28,
                  r.width() * 0.28);
}

QRectF guideStage(const QRectF &r)
{
    // On the 375×667 screen picture: a 210 square from x 82.5, starting at 26 % of the height (y ≈
    // 173.4). The guide drawings are all laid out in this square.
    const qreal side = r.width() * 0.56;
    return QRectF(r.center().x() - side / 2, r.top() + r.height() * 0.26, side, side);
}

void drawGuideShop(QPainter &p, const QRectF &r)
{
    drawGuideBackground(p, r, Palette::guideShopTop, Palette::guideShopBottom);
    const QRectF s = guideStage(r);
    p.setPen(strokePen(Palette::color(Palette::white), 6));
    p.setBrush(Qt::NoBrush);
    // Awning, front and door of a small shop.
    QPainterPath awning;
    awning.moveTo(s.left(), s.top() + s.height() * 0.3);
    awning.lineTo(s.left() + s.width() * 0.1, s.top());
    awning.lineTo(s.right() - s.width() * 0.1, s.top());
    awning.lineTo(s.right(), s.top() + s.height() * 0.3);
    awning.closeSubpath();
    p.drawPath(awning);
    p.drawRect(QRectF(s.left() + s.width() * 0.06, s.top() + s.height() * 0.3, s.width() * 0.88,
                      s.height() * 0.7));
    p.drawRect(QRectF(s.center().x() - s.width() * 0.12, s.top() + s.height() * 0.58, s.width() * 0.24,
                      s.height() * 0.42));
    p.setBrush(Palette::color(Palette::white));
    p.setPen(Qt::NoPen);
    // Three white dots of radius 5 (fixed units, not scaled) across the awning at a quarter, half
    // and three quarters of its width.
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(s.left() + s.width() * (0.25 + 0.25 * i), s.top() + s.height() * 0.15), 5, 5);
}

void drawGuideQr(QPainter &p, const QRectF &r)
{
    drawGuideBackground(p, r, Palette::guideQrTop, Palette::guideQrBottom);
    const QRectF s = guideStage(r);
    p.setPen(strokePen(Palette::color(Palette::white), 6));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(s, 18, 18);
    // The stage is split into 9 cells a side. On 210 each cell is about 23.3.
    const qreal cell = s.width() / 9;
    p.setPen(Qt::NoPen);
    p.setBrush(Palette::color(Palette::white));
    // Three finder squares and a scatter of modules.
    const QPointF corners[] = {{1, 1}, {6, 1}, {1, 6}};
    for (const QPointF &c : corners) {
        p.drawRect(QRectF(s.left() + c.x() * cell, s.top() + c.y() * cell, cell * 2, cell * 2));
    }
    const QPointF modules[] = {{4, 2}, {4, 4}, {5, 5}, {6, 4}, {7, 6}, {4, 6}, {6, 7}, {3, 4}};
    // Single modules are drawn 0.9 of a cell, so neighbouring ones keep a thin gap.
    for (const QPointF &m : modules)
        p.drawRect(QRectF(s.left() + m.x() * cell, s.top() + m.y() * cell, cell * 0.9, cell * 0.9));
}

void drawGuideSafe(QPainter &p, const QRectF &r)
{
    drawGuideBackground(p, r, Palette::guideSafeTop, Palette::guideSafeBottom);
    const QRectF s = guideStage(r);
    p.setPen(strokePen(Palette::color(Palette::white), 6));
    p.setBrush(Qt::NoBrush);
    QPainterPath shield;
    shield.moveTo(s.center().x(), s.top());
    shield.lineTo(s.right(), s.top() + s.height() * 0.18);
    shield.lineTo(s.right() - s.width() * 0.06, s.top() + s.height() * 0.62);
    shield.lineTo(s.center().x(), s.bottom());
    shield.lineTo(s.left() + s.width() * 0.06, s.top() + s.height() * 0.62);
    shield.lineTo(s.left(), s.top() + s.height() * 0.18);
    shield.closeSubpath();
    p.drawPath(shield);
    QPainterPath tick;
    tick.moveTo(s.left() + s.width() * 0.3, s.center().y());
    tick.lineTo(s.left() + s.width() * 0.45, s.center().y() + s.height() * 0.15);
    tick.lineTo(s.left() + s.width() * 0.72, s.center().y() - s.height() * 0.14);
    p.drawPath(tick);
}

// The home tab's header buttons and tiles, and the tick of option lists.
void drawScanMark(QPainter &p, const QRectF &r, const QColor &c)
{
    // A QR-like mark: three finder squares and a few modules.
    p.setPen(strokePen(c, 2));
    p.setBrush(Qt::NoBrush);
    const qreal s = r.width() * 0.34;
    const qreal m = r.width() * 0.1;
    // Three outlined squares of 34 % of the width, 10 % in from the edges, at the top left, top
    // right and bottom left.
    const QRectF corners[3] = {QRectF(r.left() + m, r.top() + m, s, s), QRectF(r.right() - m - s, r.top() + m, s, s),
                               QRectF(r.left() + m, r.bottom() - m - s, s, s)};
    for (const QRectF &corner : corners)
        p.drawRect(corner);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    for (const QRectF &corner : corners)
        p.drawRect(corner.adjusted(s * 0.32, s * 0.32, -s * 0.32, -s * 0.32));
    const qreal d = s * 0.36;
    // Two small filled squares, one at the bottom-right block's top-left corner and one at its
    // bottom-right corner, stand in for modules.
    p.drawRect(QRectF(r.right() - m - s, r.bottom() - m - s, d, d));
    p.drawRect(QRectF(r.right() - m - d, r.bottom() - m - d, d, d));
}

// A shopping bag with two handles: buying by instalments.
void drawShoppingBag(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(strokePen(c, 1.6));
    p.setBrush(Qt::NoBrush);
    const QRectF bag = r.adjusted(r.width() * 0.18, r.height() * 0.34, -r.width() * 0.18, -r.height() * 0.1);
    p.drawRoundedRect(bag, 2, 2);
    const qreal handle = bag.width() * 0.22;
    // The loop's upper half (0 to 180·16) is the handle, rising from the bag's top edge, which
    // lies at 34 % of the height.
    const QRectF loop(bag.center().x() - handle, r.top() + r.height() * 0.12, 2 * handle, r.height() * 0.44);
    p.drawArc(loop, 0, 180 * 16);
}

void drawPlusMark(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(strokePen(c, 2));
    // Arms stop 22 % in from each edge. On 22 they run from 4.84 to 17.16.
    const qreal a = r.width() * 0.22;
    p.drawLine(QPointF(r.center().x(), r.top() + a), QPointF(r.center().x(), r.bottom() - a));
    p.drawLine(QPointF(r.left() + a, r.center().y()), QPointF(r.right() - a, r.center().y()));
}

void drawPlusCircle(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(strokePen(c, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r.adjusted(1, 1, -1, -1));
    // drawPlusMark sets its own 2-wide pen, so the plus is drawn heavier than the 1.5 ring around
    // it.
    drawPlusMark(p, r, c);
}

void drawTickBox(QPainter &p, const QRectF &r, bool ticked)
{
    // Inset 2, not 1 as in drawTick. The tick fractions here (0.26/0.44/0.76) apply to the box,
    // not the whole rectangle.
    const QRectF box = r.adjusted(2, 2, -2, -2);
    if (ticked) {
        p.setPen(Qt::NoPen);
        p.setBrush(kTabOrange);
        p.drawEllipse(box);
        QPainterPath tick;
        tick.moveTo(box.left() + box.width() * 0.26, box.center().y());
        tick.lineTo(box.left() + box.width() * 0.44, box.top() + box.height() * 0.7);
        tick.lineTo(box.left() + box.width() * 0.76, box.top() + box.height() * 0.32);
        p.setPen(strokePen(Palette::color(Palette::white), 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    } else {
        p.setPen(strokePen(Palette::color(Palette::border), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(box);
    }
}

// The settings menu's icons: a question mark, a phone receiver and an
// information mark, each in a round badge of its own colour.
void drawBadge(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(r.adjusted(1, 1, -1, -1));
    // The white pen is left set on purpose: the question and info badges draw their marks with it.
    // The phone badge replaces it.
    p.setPen(strokePen(Palette::color(Palette::white), 2));
}

void drawQuestionBadge(QPainter &p, const QRectF &r, const QColor &c)
{
    drawBadge(p, r, c);
    QPainterPath hook;
    const qreal s = r.width();
    hook.moveTo(r.left() + s * 0.36, r.top() + s * 0.38);
    // Two cubic curves: a hook from the upper left over to the right and back down to the centre
    // at 62 % of the height.
    hook.cubicTo(r.left() + s * 0.36, r.top() + s * 0.18, r.left() + s * 0.66, r.top() + s * 0.18,
                 r.left() + s * 0.64, r.top() + s * 0.40);
    hook.cubicTo(r.left() + s * 0.62, r.top() + s * 0.52, r.center().x(), r.top() + s * 0.50, r.center().x(),
                 r.top() + s * 0.62);
    p.setBrush(Qt::NoBrush);
    p.drawPath(hook);
    // drawPoint with the 2-wide round-capped pen gives a round dot of about 2 units.
    p.drawPoint(QPointF(r.center().x(), r.top() + s * 0.76));
}

void drawPhoneBadge(QPainter &p, const QRectF &r, const QColor &c)
{
    drawBadge(p, r, c);
    const qreal s = r.width();
    p.setBrush(Palette::color(Palette::white));
    p.setPen(Qt::NoPen);
    QPainterPath handset;
    // A white rounded bar, then a smaller rect in the badge colour inside it, so only a white
    // frame of the handset shows.
    handset.addRoundedRect(QRectF(r.left() + s * 0.38, r.top() + s * 0.24, s * 0.24, s * 0.52), s * 0.06, s * 0.06);
    p.drawPath(handset);
    p.setBrush(c);
    p.drawRect(QRectF(r.left() + s * 0.42, r.top() + s * 0.32, s * 0.16, s * 0.30));
}

void drawInfoBadge(QPainter &p, const QRectF &r, const QColor &c)
{
    drawBadge(p, r, c);
    const qreal s = r.width();
    // The dot and the stem use the white pen left by drawBadge.
    p.drawPoint(QPointF(r.center().x(), r.top() + s * 0.28));
    p.drawLine(QPointF(r.center().x(), r.top() + s * 0.44), QPointF(r.center().x(), r.top() + s * 0.74));
}

// The add tile of a photo strip: a grey plus.
void drawAddPicture(QPainter &p, const QRectF &r)
{
    p.setPen(strokePen(Palette::color(Palette::border), 2));
    const QPointF c = r.center();
    const qreal arm = r.width() * 0.3;
    // Arms are 30 % of the width on each side of the centre. On 48 they span 28.8.
    p.drawLine(QPointF(c.x() - arm, c.y()), QPointF(c.x() + arm, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - arm), QPointF(c.x(), c.y() + arm));
}

// The product's logo: an orange rounded square with a white sprouting leaf.
void drawLogo(QPainter &p, const QRectF &r)
{
    const qreal s = r.width();
    QLinearGradient wash(r.topLeft(), r.bottomLeft());
    wash.setColorAt(0, Palette::color(Palette::orangeLight));
    wash.setColorAt(1, Palette::color(Palette::orangeDark));
    p.setPen(Qt::NoPen);
    p.setBrush(wash);
    // The corner radius is 22 % of the side. The leaf below is two mirrored cubic curves meeting
    // at 20 % and 78 % of the height on the middle line.
    p.drawRoundedRect(r, s * 0.22, s * 0.22);
    p.setBrush(Palette::color(Palette::white));
    QPainterPath leaf;
    leaf.moveTo(r.left() + s * 0.5, r.top() + s * 0.78);
    leaf.cubicTo(r.left() + s * 0.22, r.top() + s * 0.62, r.left() + s * 0.24, r.top() + s * 0.30,
                 r.left() + s * 0.5, r.top() + s * 0.2);
    leaf.cubicTo(r.left() + s * 0.76, r.top() + s * 0.30, r.left() + s * 0.78, r.top() + s * 0.62,
                 r.left() + s * 0.5, r.top() + s * 0.78);
    p.drawPath(leaf);
    // The stem's pen width scales with the logo (0.04 of the side). It is drawn over the white
    // leaf in the darker orange.
    p.setPen(strokePen(Palette::color(Palette::orangeDark), s * 0.04));
    p.drawLine(QPointF(r.left() + s * 0.5, r.top() + s * 0.74), QPointF(r.left() + s * 0.5, r.top() + s * 0.34));
}

Painter tint(void (*draw)(QPainter &, const QRectF &, const QColor &), const QColor &colour)
{
    // The function pointer and the colour are captured by value, so the Painter carries its own
    // colour.
    return [draw, colour](QPainter &p, const QRectF &r) { draw(p, r, colour); };
}

const QHash<QString, Icon> &icons()
{
    // A function-local static: the table is built on the first call only, and its initialisation
    // is serialised by the language if two threads get there at once.
    static const QHash<QString, Icon> table = [] {
        QHash<QString, Icon> t;
        // The tab bar's pictures are paired: the "1" name in grey and the "2" name in orange,
        // drawn by the same function.
        const QSize tab(25, 25);
        t.insert(QStringLiteral("shouye1"), {tab, tint(drawHome, kTabGrey)});
        t.insert(QStringLiteral("shouye2"), {tab, tint(drawHome, kTabOrange)});
        t.insert(QStringLiteral("renzheng1"), {tab, tint(drawShield, kTabGrey)});
        t.insert(QStringLiteral("renzheng2"), {tab, tint(drawShield, kTabOrange)});
        t.insert(QStringLiteral("xiaoxi1"), {tab, tint(drawBubble, kTabGrey)});
        t.insert(QStringLiteral("xiaoxi2"), {tab, tint(drawBubble, kTabOrange)});
        t.insert(QStringLiteral("wo1"), {tab, tint(drawPerson, kTabGrey)});
        t.insert(QStringLiteral("wo2"), {tab, tint(drawPerson, kTabOrange)});
        t.insert(QStringLiteral("arrow_back22"), {QSize(22, 22), tint(drawBackArrow, Palette::color(Palette::white))});
        // The disclosure arrow of a row that opens a chooser: the back arrow turned round.
        t.insert(QStringLiteral("arrow22"), {QSize(22, 22), [](QPainter &p, const QRectF &r) {
                     // Translating by left + right and scaling x by −1 maps each x to left + right
                     // − x, so the chevron is mirrored within the same rectangle.
                     p.translate(r.left() + r.right(), 0);
                     p.scale(-1, 1);
                     drawBackArrow(p, r, Palette::color(Palette::chevron));
                 }});
        t.insert(QStringLiteral("success.png"),
                 {QSize(37, 37), [](QPainter &p, const QRectF &r) { drawStatusIcon(p, r, true); }});
        t.insert(QStringLiteral("error.png"),
                 {QSize(37, 37), [](QPainter &p, const QRectF &r) { drawStatusIcon(p, r, false); }});
        // Its signature already matches Painter, so it is stored without tint.
        t.insert(QStringLiteral("load.."), {QSize(52, 15), drawLoadPlaceholder});
        t.insert(QStringLiteral("open22"), {QSize(22, 22), tint(drawOpenArrow, Palette::color(Palette::textLight))});
        t.insert(QStringLiteral("fail22"), {QSize(22, 22), tint(drawFailMark, Palette::color(Palette::red))});
        t.insert(QStringLiteral("face100"), {QSize(100, 100), drawFace});
        t.insert(QStringLiteral("add22"), {QSize(22, 22), tint(drawAddMark, kTabOrange)});
        t.insert(QStringLiteral("shanchu"), {QSize(22, 22), tint(drawDeleteMark, Palette::color(Palette::red))});
        t.insert(QStringLiteral("edit"), {QSize(22, 22), tint(drawPencil, kTabOrange)});
        t.insert(QStringLiteral("bill"), {QSize(22, 22), tint(drawBill, kRowOrange)});
        t.insert(QStringLiteral("qianbao"), {QSize(22, 22), tint(drawWallet, kRowOrange)});
        t.insert(QStringLiteral("shezhi"), {QSize(22, 22), tint(drawGear, kRowOrange)});
        t.insert(QStringLiteral("hongbao"), {QSize(22, 22), tint(drawRedPacket, kRowOrange)});
        t.insert(QStringLiteral("gengduo"), {QSize(22, 22), tint(drawGrid, kRowOrange)});
        t.insert(QStringLiteral("jifen"), {QSize(22, 22), tint(drawPointsCoin, kRowOrange)});
        t.insert(QStringLiteral("dizhi"), {QSize(22, 22), tint(drawAddressMark, kRowOrange)});
        t.insert(QStringLiteral("nomessage90"), {QSize(90, 90), drawNoMessage});
        t.insert(QStringLiteral("weigouxuan"), {QSize(22, 22), [](QPainter &p, const QRectF &r) { drawTick(p, r, false); }});
        t.insert(QStringLiteral("empty22"), {QSize(22, 22), tint(drawEmptyMark, Palette::color(Palette::textLight))});
        t.insert(QStringLiteral("examine22"), {QSize(22, 22), tint(drawExamineMark, Palette::color(Palette::reviewGrey))});
        t.insert(QStringLiteral("pass22"), {QSize(22, 22), tint(drawPassMark, Palette::color(Palette::green))});
        t.insert(QStringLiteral("pic_pin_serach_MapModel"), {QSize(50, 50), drawMapPin});
        t.insert(QStringLiteral("photo_add"), {QSize(100, 100), tint(drawPhotoSlot, Palette::color(Palette::border))});
        t.insert(QStringLiteral("tabBar_blue"), {QSize(94, 3), drawSelectionMarker});
        t.insert(QStringLiteral("home_scan"), {QSize(30, 30), tint(drawScanMark, Palette::color(Palette::white))});
        t.insert(QStringLiteral("home_add"), {QSize(22, 22), tint(drawPlusMark, Palette::color(Palette::white))});
        t.insert(QStringLiteral("saoyisao"), {QSize(22, 22), tint(drawScanMark, kRowOrange)});
        t.insert(QStringLiteral("fenqigouwu"), {QSize(22, 22), tint(drawShoppingBag, kRowOrange)});
        t.insert(QStringLiteral("tishi22"), {QSize(22, 22), tint(drawQuestionBadge, Palette::color(Palette::infoBlue))});
        t.insert(QStringLiteral("home_add_tile"), {QSize(30, 30), tint(drawPlusCircle, Palette::color(Palette::border))});
        t.insert(QStringLiteral("report_normal"), {QSize(22, 22), [](QPainter &p, const QRectF &r) { drawTickBox(p, r, false); }});
        t.insert(QStringLiteral("report_selected"), {QSize(22, 22), [](QPainter &p, const QRectF &r) { drawTickBox(p, r, true); }});
        t.insert(QStringLiteral("changjianwenti"),
                 {QSize(22, 22), tint(drawQuestionBadge, Palette::color(Palette::orange))});
        t.insert(QStringLiteral("lianxiwomen"),
                 {QSize(22, 22), tint(drawPhoneBadge, Palette::color(Palette::green))});
        t.insert(QStringLiteral("guanyuwomen"),
                 {QSize(22, 22), tint(drawInfoBadge, Palette::color(Palette::infoBlue))});
        t.insert(QStringLiteral("add_pic48"), {QSize(48, 48), drawAddPicture});
        t.insert(QStringLiteral("logo"), {QSize(60, 60), drawLogo});
        t.insert(QStringLiteral("logo.png"), {QSize(60, 60), drawLogo});
        // The guide pictures have a phone screen's logical size. A caller that passes a size gets
        // the drawing laid out over that size instead.
        const QSize screen(375, 667);
        t.insert(QStringLiteral("guide1.png"), {screen, drawGuideShop});
        t.insert(QStringLiteral("guide2.png"), {screen, drawGuideQr});
        t.insert(QStringLiteral("guide3.png"), {screen, drawGuideSafe});
        return t;
    }();
    return table;
}

} // namespace

bool ImageExtension::hasImage(const QString &name)
{
    // Looks the name up exactly as given, with no extension or case folding. "logo" and "logo.png"
    // are both listed for that reason.
    return icons().contains(name);
}

QPixmap ImageExtension::imageNamed(const QString &name, const QSize &size)
{
    const auto it = icons().constFind(name);
    // An unknown name gives a null pixmap.
    if (it == icons().constEnd())
        return {};
    // An invalid size, such as a default QSize(), means the table's own size. Any valid size, even
    // a non-square one, is drawn into as given.
    const QSize logical = size.isValid() ? size : it->size;
    // Without an application object, the pixmap is made at ratio 1.
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    // QSize times a ratio rounds each side: 25 at 1.5 gives 38 pixels.
    QPixmap pixmap(logical * dpr);
    pixmap.setDevicePixelRatio(dpr);
    // A new pixmap's pixels are not initialised, so it is cleared first. Whatever the drawing
    // leaves untouched stays transparent.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The rectangle is in logical units. The pixmap's pixel ratio scales the drawing to the
    // pixels.
    it->paint(painter, QRectF(QPointF(0, 0), QSizeF(logical)));
    return pixmap;
}

QPixmap ImageExtension::drawnPicture(const QSize &logical, const std::function<void(QPainter &)> &draw)
{
    // A fixed ratio of 2, whatever the screen's. On a screen of ratio 3 the picture is scaled up
    // when shown.
    const qreal ratio = 2.0;
    QPixmap pixmap(logical * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return pixmap;
}

QPixmap ImageExtension::imageRenderingModeAlwaysOriginalNamed(const QString &name)
{
    // Pixmaps are never tinted by Qt's styles: the drawing's own colours show.
    return imageNamed(name);
}

namespace {
qreal deviceScale()
{
    // The same rule as imageNamed: ratio 1 when there is no application object.
    return qApp ? qApp->devicePixelRatio() : 1.0;
}

QPixmap transparentCanvas(const QSizeF &logical)
{
    const qreal dpr = deviceScale();
    // At least one pixel each way, so a zero or sub-pixel size still gives a pixmap that can be
    // painted on.
    QPixmap pixmap((logical * dpr).toSize().expandedTo(QSize(1, 1)));
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// The picture cut to the circle inscribed in it, its edge smoothed, pixel by
// pixel. A painter clipped to a circular path hands a picture this size to
// Qt's drawing threads, and the sign-in screen's round avatar would start
// them all while the app opens.
QImage circleCut(const QPixmap &picture)
{
    // Premultiplied, so scaling all four channels by one factor, as the loop does, keeps every
    // pixel valid.
    QImage out = picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = out.width();
    const int h = out.height();
    const double rx = w / 2.0;
    const double ry = h / 2.0;
    // x and y are normalised by their own half sizes, so a non-square picture is cut to an
    // ellipse. The distance in pixels is measured against the shorter half.
    const double radius = qMin(rx, ry);
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        const double dy = (y + 0.5 - ry) / ry;
        for (int x = 0; x < w; ++x) {
            const double dx = (x + 0.5 - rx) / rx;
            // How far inside the edge the pixel's centre lies, in pixels.
            const double inside = (1.0 - std::sqrt(dx * dx + dy * dy)) * radius;
            const double coverage = qBound(0.0, inside + 0.5, 1.0);
            // Pixels fully inside are left untouched, so most of the picture is only read.
            if (coverage >= 1.0)
                continue;
            const QRgb p = line[x];
            // The + 0.5 rounds to the nearest value. A coverage of 0 makes the pixel fully
            // transparent.
            line[x] = qRgba(int(qRed(p) * coverage + 0.5), int(qGreen(p) * coverage + 0.5),
                            int(qBlue(p) * coverage + 0.5), int(qAlpha(p) * coverage + 0.5));
        }
    }
    // toImage keeps the pixels, and the ratio is carried over so the result keeps the picture's
    // logical size.
    out.setDevicePixelRatio(picture.devicePixelRatio());
    return out;
}

QByteArray lowestQualityJpeg(const QImage &image)
{
    // The service keeps uploads tiny: the lowest JPEG quality there is.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // RGB32 drops any alpha before encoding, since JPEG has none. Quality 1 is on Qt's 0–100
    // scale.
    image.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", 1);
    return bytes;
}
} // namespace

StretchableImage ImageExtension::imageStretchableWithNamed(const QString &name)
{
    StretchableImage stretchable;
    stretchable.image = imageNamed(name);
    if (stretchable.image.isNull())
        return stretchable;
    const QSize logical = stretchable.image.deviceIndependentSize().toSize();
    // The caps are half the logical size. On 22×22 the stretch point is the 12th pixel each way.
    stretchable.leftCapWidth = logical.width() / 2;
    stretchable.topCapHeight = logical.height() / 2;
    return stretchable;
}

QPixmap StretchableImage::stretchedTo(const QSize &size) const
{
    // A null picture, or a size with no area, gives a null pixmap.
    if (image.isNull() || size.isEmpty())
        return {};
    const QSize logical = image.deviceIndependentSize().toSize();
    // Only the one pixel after each cap stretches; the rest keeps its size.
    const QMargins caps(leftCapWidth, topCapHeight, qMax(0, logical.width() - leftCapWidth - 1),
                        qMax(0, logical.height() - topCapHeight - 1));
    QPixmap out = transparentCanvas(QSizeF(size));
    QPainter painter(&out);
    // qDrawBorderPixmap draws the four corners at their own size, stretches the edges along one
    // axis, and fills the middle from the one-pixel centre.
    qDrawBorderPixmap(&painter, QRect(QPoint(0, 0), size), caps, image);
    return out;
}

QPixmap ImageExtension::imageStyle(const QPixmap &image)
{
    if (image.isNull())
        return {};
    // The result keeps the picture's logical size, at the screen's ratio.
    const QSizeF size = image.deviceIndependentSize();
    QPixmap out = transparentCanvas(size);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addEllipse(QRectF(QPointF(0, 0), size));
    // The ellipse fills the whole size, so a non-square picture is cut to an oval. Edges are
    // smoothed by the antialiasing hint.
    painter.setClipPath(clip);
    // The source rect is in device pixels and the target in logical units, so a picture made at
    // another ratio is rescaled here.
    painter.drawPixmap(QRectF(QPointF(0, 0), size), image, QRectF(image.rect()));
    return out;
}

QPixmap ImageExtension::imageCircleWithNamed(const QString &name, qreal border, const QColor &borderColour)
{
    // An unknown name gives a null pixmap through imageNamed, and so a null result.
    return imageCircleWithImage(imageNamed(name), border, borderColour);
}

QPixmap ImageExtension::imageCircleWithImage(const QPixmap &image, qreal border, const QColor &borderColour)
{
    if (image.isNull())
        return {};
    const qreal w = image.deviceIndependentSize().width();
    // Only the width counts. On a 60-wide picture with border 2 the canvas is 64 square and the
    // picture is drawn 60 square at (2,2).
    const qreal side = w + 2 * border;
    QPixmap out = transparentCanvas(QSizeF(side, side));
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    painter.setBrush(borderColour);
    painter.drawEllipse(QRectF(0, 0, side, side));
    const QRectF inner(border, border, w, w);
    // The inner disc is in the border colour too, because the brush is unchanged. It shows through
    // the soft and transparent edge of the cut picture.
    painter.drawEllipse(inner);
    // A square picture lands pixel for pixel; smoothing is only asked for
    // when it is stretched, as it also turns the plain copy into threaded fills.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, image.width() != image.height());
    painter.drawImage(inner, circleCut(image));
    return out;
}

QImage ImageExtension::createNonInterpolatedUIImageFormCIImage(const QImage &modules, qreal size)
{
    if (modules.isNull() || size <= 0)
        return {};
    // The smaller of the two factors, so the result fits in size × size. For 21×25 modules at 100:
    // scale 4, giving 84×100.
    const qreal scale = qMin(size / modules.width(), size / modules.height());
    // At least one pixel each way, even for a very small size.
    const int width = qMax(1, int(modules.width() * scale));
    const int height = qMax(1, int(modules.height() * scale));
    // Fast transformation is nearest-neighbour: no grey seams between modules.
    return modules.convertToFormat(QImage::Format_Grayscale8)
        .scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QString ImageExtension::getBase64(const QImage &image)
{
    if (image.isNull())
        return {};
    // The JPEG bytes, Base64-encoded.
    const QByteArray flat = lowestQualityJpeg(image).toBase64();
    QByteArray lines;
    // Room for the text plus two line-break bytes per 64 characters (size/32 is about two per 64),
    // and 2 to spare.
    lines.reserve(flat.size() + flat.size() / 32 + 2);
    // Breaks the text into 64-character lines with CRLF between them and none after the last.
    // Example: 130 characters give lines of 64, 64 and 2, 134 bytes in all.
    for (qsizetype i = 0; i < flat.size(); i += 64) {
        if (i > 0)
            lines.append("\r\n");
        lines.append(flat.mid(i, 64));
    }
    return QString::fromLatin1(lines);
}

qsizetype ImageExtension::getLength(const QImage &image)
{
    // Encodes the image again, so the count matches what getBase64 encodes before its Base64 and
    // line breaks.
    return image.isNull() ? 0 : lowestQualityJpeg(image).size();
}

QPixmap ImageExtension::getLoadImageWithRect(const QRectF &rect)
{
    const qreal w = rect.width();
    const qreal h = rect.height();
    QPixmap out = transparentCanvas(QSizeF(w, h));
    QPainter painter(&out);
    // The rectangle is filled with its own origin, as given: a rect away from
    // the origin leaves part of the picture clear.
    painter.fillRect(rect, Palette::color(Palette::background));
    // The 52×15 placeholder is centred on the picture's logical size, whatever the rect's origin.
    const QRectF mark((w - 52) / 2, (h - 15) / 2, 52, 15);
    const QPixmap load = imageNamed(QStringLiteral("load.."), QSize(52, 15));
    painter.drawPixmap(mark, load, QRectF(load.rect()));
    return out;
}

QImage ImageExtension::imageWithImagePickerController(MediaAccess::SourceType sourceType,
                                                     const QImage &originalImage, const QImage &editedImage)
{
    // Only an image from the saved photos album is taken as edited. Any other source gives the
    // original.
    if (sourceType == MediaAccess::SourceType::SavedPhotosAlbum)
        return editedImage;
    return originalImage;
}

QImage ImageExtension::uprightImageFromFile(const QString &path, qint64 maxPixels)
{
    QImageReader reader(path);
    // Applies the orientation the file records, so the image comes back upright.
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // The size comes from the file's header, before any decoding. The product is taken in 64 bits,
    // so 50,000×50,000 (2.5 billion) is compared without overflowing. A maxPixels of 0 or less
    // means no cap. An unreadable header skips the check.
    if (maxPixels > 0 && size.isValid() && qint64(size.width()) * size.height() > maxPixels)
        return QImage();
    // A file that cannot be decoded gives a null image.
    return reader.read();
}
