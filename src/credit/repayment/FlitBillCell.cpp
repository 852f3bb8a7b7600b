#include "credit/repayment/FlitBillCell.h"

#include "ui/FontHelp.h"
#include "ui/Metrics.h"
#include "ui/PagedList.h"
#include "ui/Palette.h"
#include "ui/RowHeightCache.h"
#include "util/MoneyHelp.h"
#include "util/TimeHelp.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
// The card sits 10 points below the previous one, 10 from the sides.
constexpr int kCardMargin = 10;
constexpr int kInset = 15;
constexpr int kTopStrip = 40;
constexpr int kAmountArea = 70;
constexpr int kBox = 30;
constexpr int kBottomStrip = 50;
constexpr int kBottomPadding = 10;
constexpr int kTagW = 64;
constexpr int kTagH = 22;
constexpr int kPayW = 80;
constexpr int kPayH = 30;
constexpr int kDetailW = 90;
constexpr qreal kCorner = 5;

QRect cardRect(const QRect &row)
{
    return row.adjusted(kCardMargin, kCardMargin, -kCardMargin, 0);
}

// The strip along the card's bottom with the due date and the pay button.
QRect bottomStrip(const QRect &card)
{
    return QRect(card.x(), card.y() + card.height() - kBottomPadding - kBottomStrip, card.width(), kBottomStrip);
}

void drawText(QPainter *painter, const QRect &rect, int flags, const QString &text, QLatin1String colour, int size)
{
    painter->setFont(FontHelp::systemFont(size));
    painter->setPen(Palette::color(colour));
    painter->drawText(rect, flags, text);
}

// A line of the card made of pieces in their own colours, left to right.
struct Piece
{
    QString text;
    QLatin1String colour;
};

void drawPieces(QPainter *painter, QRect rect, const QList<Piece> &pieces, int size)
{
    painter->setFont(FontHelp::systemFont(size));
    const QFontMetrics metrics(painter->font());
    for (const Piece &piece : pieces) {
        painter->setPen(Palette::color(piece.colour));
        painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, piece.text);
        rect.setLeft(rect.left() + metrics.horizontalAdvance(piece.text));
    }
}
} // namespace

FlitBillCell::FlitBillCell(QObject *parent)
    : QStyledItemDelegate(parent)
    , m_heights(new RowHeightCache(
          [](const QModelIndex &index) {
              return int(index.data(PagedListModel::RowRole).value<BillModel>().installCellHeight());
          },
          this))
{
}

FlitBillCell::DueSoon FlitBillCell::dueSoonFor(qint64 daysLeft)
{
    DueSoon dueSoon{QString(), Palette::textMiddle, QString(), false};
    if (daysLeft == 0) {
        dueSoon.caption = QStringLiteral("今天是还款日");
        dueSoon.captionColour = Palette::red;
    } else if (daysLeft <= 7) {
        // A date already passed counts down below zero.
        dueSoon.caption = QStringLiteral("距离还款日(天)");
        dueSoon.count = QString::number(daysLeft);
        dueSoon.countShown = true;
    }
    return dueSoon;
}

FlitBillCell::Face FlitBillCell::faceFor(const BillModel &bill)
{
    Face face;
    // An amount or date that cannot be read shows "--", never 0 or a blank.
    const std::optional<qint64> refund = bill.refundAmount();
    const std::optional<qint64> overdue = bill.overdueAmount();
    face.lbl_Money = refund ? MoneyHelp::plainYuanByFen(*refund) : MoneyHelp::unreadableText();
    face.lbl_ApplyDate =
        TimeHelp::daysFromToday(bill.getNextTime()) ? bill.getNextTime() : MoneyHelp::unreadableText();
    face.lbl_ExpectedDay = QString::number(bill.getOverdueDays());
    face.lbl_ExpectedInterest = overdue ? MoneyHelp::plainYuanByFen(*overdue) : MoneyHelp::unreadableText();
    face.beyondView = bill.isBeyond();
    face.TimeLimitView = bill.isRemainPaymentDays();
    // The box's texts show only with the box.
    const DueSoon dueSoon = dueSoonFor(face.TimeLimitView ? bill.remainPaymentDaysNum : DueSoon::kFarOff);
    face.lbl_RemainPaymentDays = dueSoon.caption;
    face.remainPaymentDaysColour = dueSoon.captionColour;
    face.lbl_RemainDays = dueSoon.count;
    face.lbl_RemainDaysShown = dueSoon.countShown;
    // Any "isApply" the server sent, 0 included, leaves the bill payable;
    // an amount that cannot be read is not offered for payment.
    face.btn_Paying = bill.hasApply() && refund.has_value();
    face.lbl_Apply = !bill.hasApply();
    face.lbl_ApplyText = applyText();
    if (bill.isSettled()) {
        // Just repaid (or a refund applied for): what is due now, and when,
        // is not known until the bills are read again, and nothing is
        // offered to pay on the old figures.
        face.lbl_Money = MoneyHelp::unreadableText();
        face.lbl_ApplyDate = MoneyHelp::unreadableText();
        face.beyondView = false;
        face.TimeLimitView = false;
        face.lbl_RemainPaymentDays.clear();
        face.lbl_RemainDays.clear();
        face.lbl_RemainDaysShown = false;
        face.btn_Paying = false;
        face.lbl_Apply = true;
        face.lbl_ApplyText = bill.settledText;
    }
    return face;
}

QString FlitBillCell::cashLoansTitle()
{
    return QStringLiteral("分期账单");
}

QString FlitBillCell::applyText()
{
    return QStringLiteral("退款申请中");
}

QRect FlitBillCell::detailRect(const QRect &row)
{
    const QRect card = cardRect(row);
    return QRect(card.x() + card.width() - kDetailW, card.y(), kDetailW, kTopStrip);
}

QRect FlitBillCell::payingRect(const QRect &row)
{
    const QRect strip = bottomStrip(cardRect(row));
    return QRect(strip.x() + strip.width() - kInset - kPayW, strip.y() + (kBottomStrip - kPayH) / 2, kPayW, kPayH);
}

QSize FlitBillCell::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return QSize(option.rect.width(), m_heights->height(index));
}

void FlitBillCell::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const BillModel bill = index.data(PagedListModel::RowRole).value<BillModel>();
    const Face face = faceFor(bill);
    const QRect row = option.rect;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillRect(row, Palette::color(Palette::background));
    const QRect card = cardRect(row);
    QPainterPath cardPath;
    cardPath.addRoundedRect(card, kCorner, kCorner);
    painter->fillPath(cardPath, Palette::color(Palette::white));
    const int left = card.x() + kInset;
    const int width = card.width() - 2 * kInset;

    // Top strip: the tag (the blue button style paints green) and the detail control.
    const QRect tag(left, card.y() + (kTopStrip - kTagH) / 2, kTagW, kTagH);
    QPainterPath tagPath;
    tagPath.addRoundedRect(tag, 3, 3);
    painter->fillPath(tagPath, Palette::color(Palette::green));
    drawText(painter, tag, Qt::AlignCenter, cashLoansTitle(), Palette::white, Metrics::smallFontSize);
    drawText(painter, detailRect(row).adjusted(0, 0, -kInset, 0), Qt::AlignRight | Qt::AlignVCenter,
             QStringLiteral("查看详情 ›"), Palette::textLight, Metrics::captionFontSize);
    painter->setPen(QPen(Palette::color(Palette::separator), 1));
    painter->drawLine(card.x(), card.y() + kTopStrip, card.x() + card.width(), card.y() + kTopStrip);

    // The amount to repay.
    int y = card.y() + kTopStrip + 10;
    drawText(painter, QRect(left, y, width, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("应还金额(元)"),
             Palette::textMiddle, Metrics::captionFontSize);
    drawText(painter, QRect(left, y + 20, width, 36), Qt::AlignLeft | Qt::AlignVCenter, face.lbl_Money,
             Palette::orange, Metrics::largeAmountFontSize);
    y = card.y() + kTopStrip + kAmountArea;

    // The overdue box, then the due-soon box.
    const auto box = [&](const QList<Piece> &pieces) {
        const QRect rect(left, y + 2, width, kBox - 4);
        QPainterPath path;
        path.addRoundedRect(rect, 3, 3);
        painter->fillPath(path, Palette::color(Palette::background));
        drawPieces(painter, rect.adjusted(10, 0, -10, 0), pieces, Metrics::captionFontSize);
        y += kBox;
    };
    if (face.beyondView)
        box({{QStringLiteral("已逾期 "), Palette::textMiddle},
             {face.lbl_ExpectedDay, Palette::red},
             {QStringLiteral(" 天，逾期费用 "), Palette::textMiddle},
             {face.lbl_ExpectedInterest, Palette::red},
             {QStringLiteral(" 元"), Palette::textMiddle}});
    if (face.TimeLimitView) {
        QList<Piece> pieces{{face.lbl_RemainPaymentDays, face.remainPaymentDaysColour}};
        if (face.lbl_RemainDaysShown)
            pieces.append({QLatin1Char(' ') + face.lbl_RemainDays, Palette::red});
        box(pieces);
    }

    // Bottom strip: the next due date, and the pay button or the applied mark.
    const QRect strip = bottomStrip(card);
    drawPieces(painter, QRect(left, strip.y(), width - kPayW, kBottomStrip),
               {{QStringLiteral("下期还款日 "), Palette::textMiddle}, {face.lbl_ApplyDate, Palette::textDark}},
               Metrics::captionFontSize);
    const QRect pay = payingRect(row);
    if (face.btn_Paying) {
        QPainterPath payPath;
        payPath.addRoundedRect(QRectF(pay).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        painter->setPen(QPen(Palette::color(Palette::orange), 1));
        painter->drawPath(payPath);
        drawText(painter, pay, Qt::AlignCenter, QStringLiteral("立即还款"), Palette::orange, Metrics::captionFontSize);
    } else if (face.lbl_Apply) {
        // Only a bill the server marks as applied says so; one whose amount
        // cannot be read shows nothing in the button's place.
        drawText(painter, pay, Qt::AlignRight | Qt::AlignVCenter, face.lbl_ApplyText, Palette::orange,
                 Metrics::captionFontSize);
    }
    painter->restore();
}

bool FlitBillCell::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                               const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint at = mouse->position().toPoint();
        if (mouse->button() == Qt::LeftButton) {
            if (detailRect(option.rect).contains(at)) {
                emit flitBillCellDidDetailClick(index.row());
                return true;
            }
            const BillModel bill = index.data(PagedListModel::RowRole).value<BillModel>();
            if (faceFor(bill).btn_Paying && payingRect(option.rect).contains(at)) {
                emit flitBillCellDidPaymentClick(index.row());
                return true;
            }
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
