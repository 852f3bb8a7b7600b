/*
 * Restyles the voucher card for spent and expired vouchers. Every colour hook returns the light
 * text colour, and the days-left line becomes a used or expired mark.
 */
#include "credit/vouchers/PastDueCell.h"

#include "ui/Palette.h"

PastDueCell::PastDueCell(QObject *parent)
    : CouponCell(parent)
{
}

QString PastDueCell::lbl_overdueText(const RedPacketModel &red) const
{
    // isUsed picks between the two marks; any voucher that was not used is shown as expired.
    return red.isUsed() ? QStringLiteral("已使用") : QStringLiteral("已过期");
}

QColor PastDueCell::lbl_overdueColor(const RedPacketModel &) const
{
    return Palette::color(Palette::textLight);
}

QColor PastDueCell::lbl_moneyColor() const
{
    return Palette::color(Palette::textLight);
}

QColor PastDueCell::textColor(bool) const
{
    return Palette::color(Palette::textLight);
}
