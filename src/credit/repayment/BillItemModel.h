#pragma once

#include "net/BaseModel.h"

#include <QJsonValue>
#include <QMetaType>
#include <QString>

// One instalment of a customer's bill, as the loan detail lists it: its due
// date, amount and state (1 unpaid, 2 paid), and whether it is overdue or due
// soon. Amounts are whole fen, read exactly and bounded
// (MoneyHelp::amountFromValue): one that is negative, absurd or no number is
// 0 in the field and shows as "--".
class BillItemModel : public BaseModel
{
    Q_GADGET
    Q_PROPERTY(qint64 itemId MEMBER itemId)
    Q_PROPERTY(qint64 itemStatus MEMBER itemStatus)
    Q_PROPERTY(QString endTime READ getEndTime WRITE setEndTime)
    Q_PROPERTY(QJsonValue totalMoney READ totalMoneyValue WRITE setTotalMoney)
    Q_PROPERTY(qint64 originalMoney MEMBER originalMoney)
    Q_PROPERTY(qint64 overdueDays READ getOverdueDays WRITE setOverdueDays)
    Q_PROPERTY(QJsonValue overdueMoney READ overdueMoneyValue WRITE setOverdueMoney)
    Q_PROPERTY(bool beyond MEMBER beyond)
    Q_PROPERTY(qint64 remainPaymentDaysNum MEMBER remainPaymentDaysNum)
    Q_PROPERTY(bool remainPaymentDays MEMBER remainPaymentDays)
    Q_PROPERTY(double installCellHeight READ installCellHeight)
public:
    static constexpr qint64 kUnpaid = 1;
    static constexpr qint64 kPaid = 2;

    static BillItemModel itemWithDictionary(const QJsonObject &dictionary)
    {
        return modelWithDictionary<BillItemModel>(dictionary);
    }

    qint64 itemId = 0;
    qint64 itemStatus = 0;
    qint64 totalMoney = 0;   // fen
    qint64 originalMoney = 0;
    qint64 overdueMoney = 0; // fen
    bool beyond = false;
    qint64 remainPaymentDaysNum = 0;
    bool remainPaymentDays = false;

    QString getEndTime() const { return m_endTime; }
    // Also sets the days left from TimeHelp's today and, at 7 days
    // or less, the due-soon flag, which stays set once set. A date that does
    // not read as "yyyy-MM-dd" gives 0 days and is not due soon.
    void setEndTime(const QString &endTime);
    qint64 getOverdueDays() const { return m_overdueDays; }
    // Also sets beyond: overdue when more than 0 days.
    void setOverdueDays(qint64 days);

    // The amount grouped ("1,234.5") and the overdue charge plain ("15.5"),
    // as the instalment rows show them; "--" when unreadable.
    QString totalMoneyText() const;
    QString overdueMoneyText() const;

    // 40 points, 70 when overdue, 30 more when due soon.
    double installCellHeight() const { return (beyond ? 70 : 40) + (remainPaymentDays ? 30 : 0); }

private:
    QJsonValue totalMoneyValue() const { return QJsonValue(totalMoney); }
    void setTotalMoney(const QJsonValue &value);
    QJsonValue overdueMoneyValue() const { return QJsonValue(overdueMoney); }
    void setOverdueMoney(const QJsonValue &value);

    QString m_endTime;
    bool m_totalReadable = true;
    bool m_overdueReadable = true;
    qint64 m_overdueDays = 0;
};

Q_DECLARE_METATYPE(BillItemModel)
