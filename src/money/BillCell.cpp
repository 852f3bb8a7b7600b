/*
 * Paints each bill row as a white rounded card on the background colour, and turns a left-button
 * release on the card's detail button into a row signal. paint reads the row's BillModel from
 * PagedListModel::RowRole and lays out the amount, the state words, the creation time and the
 * button inside the card. editorEvent calls the same detailButtonRect that paint uses, so the area
 * that reacts to a click is the button as drawn. sizeHint gives every row the view's width and
 * kRowHeight.
 */
#include "money/BillCell.h"

#include "ui/ColorHelp.h"
#include "ui/FontHelp.h"
#include "ui/Metrics.h"
#include "ui/PagedList.h"
#include "ui/Palette.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
// The card is inset from the row on the left, top and right only, so the next row's top inset is
// the gap between cards.
constexpr int kCardMargin = 10;
constexpr int kTextX = 20;
constexpr int kButtonW = 70;
constexpr int kButtonH = 28;
} // namespace

BillCell::BillCell(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

QString BillCell::lbl_MoneyText(const BillModel &bill)
{
    return bill.moneyDisplayText();
}

QRect BillCell::detailButtonRect(const QRect &row)
{
    const QRect card = row.adjusted(kCardMargin, kCardMargin, -kCardMargin, 0);
    // The button sits at the card's bottom right. For a row QRect(0,0,400,120) the card runs from
    // (10,10) to right 389 and bottom 119, so the button is at x = 389-20-70 = 299, y = 119-15-28
    // = 76, 70 by 28.
    return QRect(card.right() - kTextX - kButtonW, card.bottom() - 15 - kButtonH, kButtonW, kButtonH);
}

QSize BillCell::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // The height is fixed whatever the bill holds; the width follows the view.
    return QSize(option.rect.width(), kRowHeight);
}

void BillCell::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const BillModel bill = index.data(PagedListModel::RowRole).value<BillModel>();
    const QRect row = option.rect;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The whole row is filled first, so the margins around the card show the background colour.
    painter->fillRect(row, Palette::color(Palette::background));
    const QRect card = row.adjusted(kCardMargin, kCardMargin, -kCardMargin, 0);
    QPainterPath path;
    path.addRoundedRect(card, 5, 5);
    painter->fillPath(path, Palette::color(Palette::white));

    // Padding inside the card is 20 px on the sides and 15 px at top and bottom. The amount and
    // the state words share the top 32-px strip of this rectangle.
    const QRect inner = card.adjusted(kTextX, 15, -kTextX, -15);
    // Amount, large and orange.
    painter->setFont(FontHelp::systemFont(Metrics::amountFontSize));
    painter->setPen(Palette::color(Palette::orange));
    // The amount stops 110 px short of the right edge, leaving that strip for the state words
    // drawn next, so the two never overlap.
    painter->drawText(QRect(inner.left(), inner.top(), inner.width() - 110, 32), Qt::AlignLeft | Qt::AlignVCenter,
                      lbl_MoneyText(bill));
    // State words at the right of the amount.
    painter->setFont(FontHelp::systemFont(Metrics::bodyFontSize));
    painter->setPen(Palette::color(Palette::textDark));
    painter->drawText(QRect(inner.right() - 110, inner.top(), 110, 32), Qt::AlignRight | Qt::AlignVCenter,
                      lbl_StatusText(bill));
    // Creation time under the amount.
    painter->setFont(FontHelp::systemFont(Metrics::captionFontSize));
    painter->setPen(Palette::color(Palette::textLight));
    const QRect button = detailButtonRect(row);
    // The creation time sits on the button's line and ends 10 px left of the button.
    painter->drawText(QRect(inner.left(), button.top(), button.left() - inner.left() - 10, kButtonH),
                      Qt::AlignLeft | Qt::AlignVCenter, lbl_ApplyDateText(bill));
    // The detail button: orange border and title.
    QPainterPath buttonPath;
    // The half-pixel inset puts the 1-px antialiased border on whole pixels instead of blurring it
    // across two.
    buttonPath.addRoundedRect(QRectF(button).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    painter->setPen(QPen(Palette::color(Palette::orange), 1));
    painter->drawPath(buttonPath);
    painter->setFont(FontHelp::systemFont(Metrics::captionFontSize));
    painter->drawText(button, Qt::AlignCenter, QStringLiteral("详情"));
    // Restores the pen, font and render hint saved above, so the view's painter goes back as it
    // came.
    painter->restore();
}

bool BillCell::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                           const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Only a left-button release inside the button counts. Returning true consumes it so the
        // default handling does not also act on it.
        if (mouse->button() == Qt::LeftButton && detailButtonRect(option.rect).contains(mouse->position().toPoint())) {
            emit billCellDidDetailClick(index.row());
            return true;
        }
    }
    // Every other event, and clicks elsewhere in the row, get the default delegate handling.
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
