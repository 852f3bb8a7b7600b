#include "credit/BillItemModel.h"

#include "util/TimeHelp.h"

void BillItemModel::setEndTime(const QString &endTime)
{
    m_endTime = endTime;
    const std::optional<qint64> days = TimeHelp::daysFromToday(endTime);
    if (!days) {
        // No readable date must not flag the instalment as urgent.
        remainPaymentDaysNum = 0;
        return;
    }
    remainPaymentDaysNum = *days;
    if (remainPaymentDaysNum <= 7)
        remainPaymentDays = true;
}

void BillItemModel::setOverdueDays(qint64 days)
{
    m_overdueDays = days;
    beyond = days > 0;
}
