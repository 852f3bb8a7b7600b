/*
 * Setters that keep the derived flags in step: the due date fills the remaining days, and the
 * overdue days set beyond.
 */
#include "credit/BillItemModel.h"

#include "util/TimeHelp.h"

void BillItemModel::setEndTime(const QString &endTime)
{
    m_endTime = endTime;
    const TimeHelp::DueDays due = TimeHelp::dueDays(endTime);
    remainPaymentDaysNum = due.days;
    if (due.soon)
        remainPaymentDays = true;
}

void BillItemModel::setOverdueDays(qint64 days)
{
    m_overdueDays = days;
    beyond = days > 0;
}
