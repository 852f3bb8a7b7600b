#pragma once

#include "net/BaseModel.h"

#include <QDate>
#include <QJsonValue>
#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>

// One bill: a payment the shop received (merchant side: id, money, status,
// createTime, statusTime, reason, userName, userPhone) or a consumer's
// instalment bill (billId, refundMoney, nextTime, overdueDays...). Filled by
// key from the server's bill dictionaries; setting status, overdueDays and
// nextTime also sets the fields derived from them.
//
// Amounts are whole fen (64-bit integers) as the server sends them; the
// *Text() functions give exact yuan texts for display.
class BillModel : public BaseModel
{
    Q_GADGET
    Q_PROPERTY(qint64 billId MEMBER billId)
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(qint64 status READ getStatus WRITE setStatus)
    Q_PROPERTY(qint64 totalMoney MEMBER totalMoney)
    Q_PROPERTY(qint64 totalMonth MEMBER totalMonth)
    Q_PROPERTY(QString applyTime MEMBER applyTime)
    Q_PROPERTY(qint64 itemMoney MEMBER itemMoney)
    Q_PROPERTY(qint64 refundMoney MEMBER refundMoney)
    Q_PROPERTY(qint64 refundMonth MEMBER refundMonth)
    Q_PROPERTY(QString startTime MEMBER startTime)
    Q_PROPERTY(QString endTime MEMBER endTime)
    Q_PROPERTY(qint64 overdueDays READ getOverdueDays WRITE setOverdueDays)
    Q_PROPERTY(qint64 overdueMoney MEMBER overdueMoney)
    Q_PROPERTY(qint64 originalMoney MEMBER originalMoney)
    Q_PROPERTY(qint64 redMoney MEMBER redMoney)
    // Only whether the server sent it matters (see hasApply()).
    Q_PROPERTY(QJsonValue isApply MEMBER isApply)
    Q_PROPERTY(QString nextTime READ getNextTime WRITE setNextTime)
    Q_PROPERTY(qint64 money MEMBER money)
    Q_PROPERTY(QString userName MEMBER userName)
    Q_PROPERTY(QString userPhone MEMBER userPhone)
    Q_PROPERTY(QString createTime MEMBER createTime)
    Q_PROPERTY(QString statusTime MEMBER statusTime)
    Q_PROPERTY(QString reason MEMBER reason)
    Q_PROPERTY(bool showBorrowType MEMBER showBorrowType)
    Q_PROPERTY(bool timeLimit MEMBER timeLimit)
    Q_PROPERTY(bool beyond MEMBER beyond)
    Q_PROPERTY(bool remainPaymentDays MEMBER remainPaymentDays)
    Q_PROPERTY(qint64 remainPaymentDaysNum MEMBER remainPaymentDaysNum)
    Q_PROPERTY(double cellHeight READ cellHeight)
    Q_PROPERTY(double installCellHeight READ installCellHeight)
    Q_PROPERTY(QString statusDesc MEMBER statusDesc)
public:
    static BillModel billWithDictionary(const QJsonObject &dictionary);
    // The bills of a bills-list answer ("billList"), as the rows of a paged
    // list; nothing when the list is of the wrong type (ListAnswer).
    static std::optional<QVariantList> billRowsOfAnswer(const QJsonObject &answer);
    // The same bills as the answer holds them, one JSON object a row, for a
    // list that makes each record only when its row is first painted or read.
    static std::optional<QVariantList> billDictionariesOfAnswer(const QJsonObject &answer);

    qint64 billId = 0;
    qint64 id = 0;
    qint64 totalMoney = 0;
    qint64 totalMonth = 0;
    QString applyTime;
    qint64 itemMoney = 0;   // fen
    qint64 refundMoney = 0; // fen
    qint64 refundMonth = 0;
    QString startTime;
    QString endTime;
    qint64 overdueMoney = 0; // fen
    qint64 originalMoney = 0;
    qint64 redMoney = 0;
    QJsonValue isApply = QJsonValue(QJsonValue::Undefined);
    qint64 money = 0; // fen
    QString userName;
    QString userPhone;
    QString createTime;
    QString statusTime;
    QString reason;
    bool showBorrowType = false;
    bool timeLimit = false;
    bool beyond = false;
    bool remainPaymentDays = false;
    qint64 remainPaymentDaysNum = 0;
    QString statusDesc;
    // Set by the app, never read from an answer: what a step of the app has
    // just done to the bill (a refund decided, a repayment made), in words,
    // until the bill is read again. Its row shows them in place of the
    // bill's old state, and offers none of that state's actions.
    QString settledText;
    bool isSettled() const { return !settledText.isEmpty(); }

    qint64 getStatus() const { return m_status; }
    // 1 "等待系统结算", 2 "已到账", 3 "申请退款", 4 "已退款"; any other value
    // leaves statusDesc as it is.
    void setStatus(qint64 status);
    qint64 getOverdueDays() const { return m_overdueDays; }
    // Also sets beyond: overdue when more than 0 days.
    void setOverdueDays(qint64 days);
    QString getNextTime() const { return m_nextTime; }
    // Also sets remainPaymentDaysNum (whole days from today) and
    // remainPaymentDays (7 days or less). A date that does not read as
    // "yyyy-MM-dd" gives 0 days and is not "due soon".
    void setNextTime(const QString &nextTime);

    bool isShowBorrowType() const { return showBorrowType; }
    // Every bill card shows the time-limit band, whatever the server says.
    bool isTimeLimit() const { return true; }
    bool isBeyond() const { return beyond; }
    bool isRemainPaymentDays() const { return remainPaymentDays; }
    bool hasApply() const { return !isApply.isUndefined() && !isApply.isNull(); }

    // An instalment bill's amount to repay and overdue charge as the server
    // sent them, read with MoneyHelp::amountFromValue: none for one that
    // cannot be read (or was left out), which shows "--" and is never paid.
    std::optional<qint64> refundAmount() const { return m_refundAmount; }
    std::optional<qint64> overdueAmount() const { return m_overdueAmount; }

    // Exact yuan texts ("19.99") of the fen amounts.
    QString moneyText() const;
    QString itemMoneyText() const;
    QString refundMoneyText() const;
    QString overdueMoneyText() const;
    // The amount as the bill rows and the detail show it: yuan with digit
    // grouping, trailing zeros dropped ("1,234.5").
    QString moneyDisplayText() const;

    // Row heights in points. The bill card's time-limit band is taller on a
    // screen narrower than 375 points; the app's window is 375 wide.
    double cellHeight() const { return cellHeightForWidth(375); }
    double cellHeightForWidth(double screenWidth) const;
    double installCellHeight() const;

    // "Today" for the days-left count: TimeHelp's today, which tests fix.
    static void setTodayProvider(std::function<QDate()> today);
    static QDate today();

private:
    qint64 m_status = 0;
    qint64 m_overdueDays = 0;
    QString m_nextTime;
    std::optional<qint64> m_refundAmount;
    std::optional<qint64> m_overdueAmount;
};

Q_DECLARE_METATYPE(BillModel)
