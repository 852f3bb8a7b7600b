#include "credit/BillItemModel.h"

#include "net/BillModel.h"

#include <QDate>

void BillItemModel::setEndTime(const QString &endTime)
{
    m_endTime = endTime;
    const QDate due = QDate::fromString(endTime, QStringLiteral("yyyy-MM-dd"));
    if (!due.isValid()) {
        // No readable date must not flag the instalment as urgent.
        remainPaymentDaysNum = 0;
        return;
    }
    remainPaymentDaysNum = BillModel::today().daysTo(due);
    if (remainPaymentDaysNum <= 7)
        remainPaymentDays = true;
}

void BillItemModel::setOverdueDays(qint64 days)
{
    m_overdueDays = days;
    beyond = days > 0;
}
