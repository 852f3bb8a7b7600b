#pragma once

#include "credit/vouchers/RedPacketModel.h"

#include <QColor>
#include <QStyledItemDelegate>

// One row of "我的红包", painted from the row's RedPacketModel: a white card
// 15 points in from both sides and 10 shorter than its row. On the left the
// value in yuan under its "￥" and the use text, on the right the name, the
// end date and the days left (red in the last week).
class CouponCell : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 147;
    static constexpr int kSideInset = 15;
    static constexpr int kGap = 10;

    explicit CouponCell(QObject *parent = nullptr);

    // The texts of the card's labels for a voucher.
    static QString lbl_nameText(const RedPacketModel &red) { return red.redPacketName; }
    static QString lbl_contentText(const RedPacketModel &red) { return red.content; }
    static QString lbl_dateText(const RedPacketModel &red) { return red.validityText(); }
    static QString lbl_moneyText(const RedPacketModel &red) { return red.moneyText(); }
    static QString lbl_RMBText() { return QStringLiteral("￥"); }
    virtual QString lbl_overdueText(const RedPacketModel &red) const;
    virtual QColor lbl_overdueColor(const RedPacketModel &red) const;
    // The colour of the value and its "￥".
    virtual QColor lbl_moneyColor() const;
    // The colour of the name, date and use texts.
    virtual QColor textColor(bool title) const;

    // The card inside a row's rectangle.
    static QRect cardRect(const QRect &row);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
