/*
 * Paints each voucher row as a rounded white card on the background colour. A left column of fixed
 * width holds the value and the use text, a dashed line divides it from three equal bands on the
 * right with the name, the end date and the days left. paint reads the RedPacketModel from the
 * row's PagedListModel::RowRole and asks the virtual text and colour hooks for what to draw. A
 * subclass overrides only those hooks and keeps the whole layout.
 */
#include "credit/vouchers/CouponCell.h"

#include "ui/FontHelp.h"
#include "ui/Metrics.h"
#include "ui/PagedList.h"
#include "ui/Palette.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// The value column on the card's left and the dashed line that ends it.
constexpr int kValueWidth = 110;
constexpr int kCorner = 5;
constexpr int kPadding = 15;
constexpr int kRmbFontSize = 14;
constexpr int kNameFontSize = 16;
// The last week is shown in red.
constexpr qint64 kSoonDays = 7;
} // namespace

CouponCell::CouponCell(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

QString CouponCell::lbl_overdueText(const RedPacketModel &red) const
{
    return red.overdueText();
}

QColor CouponCell::lbl_overdueColor(const RedPacketModel &red) const
{
    // The colour turns red when red.overdue is below kSoonDays: 6 gives red, 7 gives the middle
    // grey.
    return Palette::color(red.overdue < kSoonDays ? Palette::red : Palette::textMiddle);
}

QColor CouponCell::lbl_moneyColor() const
{
    return Palette::color(Palette::red);
}

QColor CouponCell::textColor(bool title) const
{
    return Palette::color(title ? Palette::textDark : Palette::textMiddle);
}

QRect CouponCell::cardRect(const QRect &row)
{
    // Insets 15 on each side and 10 off the bottom. A 375 by 147 row gives a 345 by 137 card, and
    // the background shows in the gap between cards.
    return row.adjusted(kSideInset, 0, -kSideInset, -kGap);
}

QSize CouponCell::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // The height is fixed and the width is whatever the view offers.
    return QSize(option.rect.width(), kRowHeight);
}

void CouponCell::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const RedPacketModel red = index.data(PagedListModel::RowRole).value<RedPacketModel>();
    const QRect row = option.rect;
    // save and restore keep the pen, font and antialiasing set here from carrying over to whatever
    // the painter draws next.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillRect(row, Palette::color(Palette::background));
    const QRect card = cardRect(row);
    QPainterPath path;
    path.addRoundedRect(card, kCorner, kCorner);
    painter->fillPath(path, Palette::color(Palette::white));

    // The value column: "￥" and the value side by side, the use below.
    const QRect value(card.left(), card.top(), kValueWidth, card.height());
    const QFont rmbFont = FontHelp::systemFont(kRmbFontSize);
    const QFont moneyFont = FontHelp::systemFont(Metrics::largeAmountFontSize);
    const QString money = lbl_moneyText(red);
    const int rmbWidth = QFontMetrics(rmbFont).horizontalAdvance(lbl_RMBText());
    const int moneyWidth = QFontMetrics(moneyFont).horizontalAdvance(money);
    const int moneyHeight = QFontMetrics(moneyFont).height();
    // Centres the ￥ and the value together in the 110-wide column. When the pair is wider than the
    // column, qMax pins it to the left edge: widths 10 + 120 give (110 - 130) / 2 = -10, which is
    // clamped to 0.
    const int left = value.left() + qMax(0, (value.width() - rmbWidth - moneyWidth) / 2);
    // The value line sits wholly above the column's vertical middle, with its bottom on the
    // centre. The use text starts 6 points below that centre.
    const QRect moneyLine(left, value.center().y() - moneyHeight, rmbWidth + moneyWidth, moneyHeight);
    painter->setPen(lbl_moneyColor());
    painter->setFont(rmbFont);
    // The ￥ box ends 4 points above the line's bottom and is bottom-aligned in it, which raises
    // the small sign against the large figures.
    painter->drawText(QRect(moneyLine.left(), moneyLine.top(), rmbWidth, moneyLine.height() - 4),
                      Qt::AlignLeft | Qt::AlignBottom, lbl_RMBText());
    painter->setFont(moneyFont);
    painter->drawText(QRect(moneyLine.left() + rmbWidth, moneyLine.top(), moneyWidth, moneyLine.height()),
                      Qt::AlignLeft | Qt::AlignVCenter, money);
    painter->setFont(FontHelp::systemFont(Metrics::smallFontSize));
    painter->setPen(textColor(false));
    // The use text gets the column's width less 4 on each side and one line of 20 points, and is
    // elided to fit that width.
    const QRect use(value.left() + 4, value.center().y() + 6, value.width() - 8, 20);
    painter->drawText(use, Qt::AlignHCenter | Qt::AlignTop,
                      painter->fontMetrics().elidedText(lbl_contentText(red), Qt::ElideRight, use.width()));

    // The dashed line between the value and the texts.
    QPen dash(Palette::color(Palette::separator), 1, Qt::DashLine);
    painter->setPen(dash);
    // The half-point offset puts the 1-wide dashed line on a single pixel column while
    // antialiasing is on. The line stops kPadding short of the card's top and bottom.
    painter->drawLine(QPointF(value.right() + 0.5, card.top() + kPadding),
                      QPointF(value.right() + 0.5, card.bottom() - kPadding));

    // Name, end date and days left.
    const QRect texts = QRect(value.right() + 1, card.top(), card.right() - value.right(), card.height())
                            .adjusted(kPadding, kPadding + 6, -kPadding, -kPadding);
    // Three equal bands by integer division; a remainder of up to 2 points stays unused at the
    // bottom.
    const int line = texts.height() / 3;
    painter->setFont(FontHelp::systemFont(kNameFontSize));
    painter->setPen(textColor(true));
    painter->drawText(QRect(texts.left(), texts.top(), texts.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(lbl_nameText(red), Qt::ElideRight, texts.width()));
    painter->setFont(FontHelp::systemFont(Metrics::captionFontSize));
    painter->setPen(textColor(false));
    painter->drawText(QRect(texts.left(), texts.top() + line, texts.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(lbl_dateText(red), Qt::ElideRight, texts.width()));
    // Only the third line's colour comes from the overdue hook, so a subclass can recolour it
    // apart from the date above it.
    painter->setPen(lbl_overdueColor(red));
    painter->drawText(QRect(texts.left(), texts.top() + 2 * line, texts.width(), line),
                      Qt::AlignLeft | Qt::AlignVCenter, lbl_overdueText(red));
    painter->restore();
}
