#pragma once

#include "credit/vouchers/CouponCell.h"

// One row of "过期券": the card of "我的红包" all in grey, marked "已使用" or
// "已过期" where the days left would be.
class PastDueCell : public CouponCell
{
    Q_OBJECT
public:
    explicit PastDueCell(QObject *parent = nullptr);

    QString lbl_overdueText(const RedPacketModel &red) const override;
    QColor lbl_overdueColor(const RedPacketModel &red) const override;
    QColor lbl_moneyColor() const override;
    QColor textColor(bool title) const override;
};
