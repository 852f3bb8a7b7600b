/*
 * Derives the display fields that the gadget's property writes feed: days left and the due flags
 * from the end date, and readable flags plus whole-fen amounts from the money values.
 */
#include "credit/repayment/BillItemModel.h"

#include "util/MoneyHelp.h"
#include "util/TimeHelp.h"

void BillItemModel::setEndTime(const QString &endTime)
{
    m_endTime = endTime;
    const TimeHelp::DueDays due = TimeHelp::dueDays(endTime);
    remainPaymentDaysNum = due.days;
    // Nothing here clears the flag. A later date that is not soon leaves it set.
    if (due.soon)
        remainPaymentDays = true;
}

void BillItemModel::setOverdueDays(qint64 days)
{
    m_overdueDays = days;
    // Zero or negative days count as not overdue.
    beyond = days > 0;
}

void BillItemModel::setTotalMoney(const QJsonValue &value)
{
    const std::optional<qint64> fen = MoneyHelp::amountFromValue(value);
    // Records whether the value could be read, so that the text shows "--" rather than the 0
    // stored.
    m_totalReadable = fen.has_value();
    totalMoney = fen.value_or(0);
}

void BillItemModel::setOverdueMoney(const QJsonValue &value)
{
    const std::optional<qint64> fen = MoneyHelp::amountFromValue(value);
    m_overdueReadable = fen.has_value();
    overdueMoney = fen.value_or(0);
}

QString BillItemModel::totalMoneyText() const
{
    return m_totalReadable ? MoneyHelp::groupedYuanFromFen(totalMoney) : QStringLiteral("--");
}

QString BillItemModel::overdueMoneyText() const
{
    return m_overdueReadable ? MoneyHelp::plainYuanByFen(overdueMoney) : QStringLiteral("--");
}
