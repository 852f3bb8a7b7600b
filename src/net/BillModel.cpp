/*
 * Turns the server's bill dictionaries into bill records with display values. BaseModel's property
 * pass fills the fields and runs the setters that derive statusDesc, beyond and the days-left
 * fields. The two optional amounts are then read straight from the dictionary. A list answer
 * becomes either filled records or the raw objects, which are filled later. Row heights add fixed
 * point values chosen by the derived flags.
 */
#include "net/BillModel.h"

#include "net/JsonValueHelp.h"
#include "net/ListAnswer.h"
#include "util/MoneyHelp.h"
#include "util/TimeHelp.h"

#include <QJsonArray>

BillModel BillModel::billWithDictionary(const QJsonObject &dictionary)
{
    // The property pass calls setStatus, setOverdueDays and setNextTime for their keys, so the
    // fields derived from them are already set when this returns.
    BillModel bill = modelWithDictionary<BillModel>(dictionary);
    // The filled fields read a garbled amount as 0; what was sent decides
    // whether an instalment bill's amounts can be shown and paid.
    bill.m_refundAmount = MoneyHelp::amountFromValue(dictionary.value(QLatin1String("refundMoney")));
    bill.m_overdueAmount = MoneyHelp::amountFromValue(dictionary.value(QLatin1String("overdueMoney")));
    return bill;
}

std::optional<QVariantList> BillModel::billRowsOfAnswer(const QJsonObject &answer)
{
    return ListAnswer::records(answer, QLatin1StringView("billList"), [](const QJsonObject &bill) {
        return QVariant::fromValue(billWithDictionary(bill));
    });
}

std::optional<QVariantList> BillModel::billDictionariesOfAnswer(const QJsonObject &answer)
{
    // A bill without an id it can be told by (and opened by) is no row.
    return ListAnswer::records(answer, QLatin1StringView("billList"),
                               [](const QJsonObject &bill) -> std::optional<QVariant> {
                                   // Returning nullopt drops only this object; the rest of the
                                   // list is still turned into rows.
                                   if (!JsonValueHelp::isWholeNumber(bill.value(QLatin1String("id"))))
                                       return std::nullopt;
                                   return QVariant(bill);
                               });
}

void BillModel::setStatus(qint64 status)
{
    m_status = status;
    switch (m_status) {
    case 1:
        statusDesc = QStringLiteral("等待系统结算");
        break;
    case 2:
        statusDesc = QStringLiteral("已到账");
        break;
    case 3:
        statusDesc = QStringLiteral("申请退款");
        break;
    case 4:
        statusDesc = QStringLiteral("已退款");
        break;
    default:
        break;
    }
}

void BillModel::setOverdueDays(qint64 days)
{
    m_overdueDays = days;
    // Zero and negative counts are not overdue. For example, 3 days sets beyond, which adds 30
    // points to either row height.
    beyond = days > 0;
}

void BillModel::setNextTime(const QString &nextTime)
{
    m_nextTime = nextTime;
    const TimeHelp::DueDays due = TimeHelp::dueDays(nextTime);
    remainPaymentDaysNum = due.days;
    // This only raises the flag: a date that is not due soon leaves it as it was.
    if (due.soon)
        remainPaymentDays = true;
}

QString BillModel::moneyText() const
{
    return MoneyHelp::moneyConvertYuanByFen(money);
}

QString BillModel::itemMoneyText() const
{
    return MoneyHelp::moneyConvertYuanByFen(itemMoney);
}

QString BillModel::refundMoneyText() const
{
    return MoneyHelp::moneyConvertYuanByFen(refundMoney);
}

QString BillModel::overdueMoneyText() const
{
    return MoneyHelp::moneyConvertYuanByFen(overdueMoney);
}

QString BillModel::moneyDisplayText() const
{
    return MoneyHelp::groupedYuanFromFen(money);
}

double BillModel::cellHeightForWidth(double screenWidth) const
{
    // Example at 375 wide, for an overdue bill without the borrow type: 170 + 40 + 0 + 100 + 10 =
    // 320. On a screen narrower than 375 the band is 70, which gives 350.
    const double band = screenWidth < 375 ? 70 : 40;
    return (isBeyond() ? 170 : 130) + (isTimeLimit() ? band : 0) + (isShowBorrowType() ? 65 : 0) + 100 + 10;
}

double BillModel::installCellHeight() const
{
    // For example, a bill that is neither overdue nor due soon is 170 + 10 = 180; one that is
    // overdue and due soon is 200 + 30 + 10 = 240.
    return (isBeyond() ? 200 : 170) + (isRemainPaymentDays() ? 30 : 0) + 10;
}

void BillModel::setTodayProvider(std::function<QDate()> today)
{
    // This affects only later setNextTime calls; bills already filled keep the day counts they
    // have.
    TimeHelp::setTodayProvider(std::move(today));
}

QDate BillModel::today()
{
    return TimeHelp::today();
}
