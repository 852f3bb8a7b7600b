#pragma once

// Shared by the voucher tests: a fixed "today" for the days-left texts, and
// voucher entries as the application server sends them.

#include "credit/vouchers/RedPacketModel.h"
#include "util/TimeHelp.h"

#include <QDate>
#include <QJsonObject>

namespace VoucherTestKit {

// The day every voucher test counts from.
inline const QDate kToday(2026, 5, 10);

// Fixes TimeHelp's today for as long as it lives.
class TodayScope
{
public:
    explicit TodayScope(QDate day = kToday)
    {
        TimeHelp::setTodayProvider([day] { return day; });
    }
    ~TodayScope() { TimeHelp::setTodayProvider({}); }
    TodayScope(const TodayScope &) = delete;
    TodayScope &operator=(const TodayScope &) = delete;
};

// "yyyy-MM-dd" of the day `days` after the fixed today.
inline QString dayAfterToday(int days)
{
    return kToday.addDays(days).toString(QStringLiteral("yyyy-MM-dd"));
}

// One "reds" entry: a repayment voucher of `money` yuan ending `days` after today.
inline QJsonObject voucherEntry(qint64 id, qint64 money, int days, qint64 type = RedPacketModel::kTypeGeneral)
{
    return QJsonObject{{QStringLiteral("redPacketId"), id},
                       {QStringLiteral("redPacketName"), QStringLiteral("还款红包%1").arg(id)},
                       {QStringLiteral("type"), type},
                       {QStringLiteral("use"), RedPacketModel::kUseRepayment},
                       {QStringLiteral("money"), money},
                       {QStringLiteral("limit"), 100},
                       {QStringLiteral("isUse"), false},
                       {QStringLiteral("endDate"), dayAfterToday(days)}};
}

} // namespace VoucherTestKit
