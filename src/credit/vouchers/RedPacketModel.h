#pragma once

#include "credit/vouchers/RedTypeModel.h"
#include "net/BaseModel.h"

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>
#include <optional>

// One red packet (deduction voucher) as the voucher lists and the repayment
// receive it. Building it works out two values of its own: the days left
// until it ends (overdue) and the text of what it does (content).
//
// money is the voucher's value in whole yuan, not in fen. It is read
// exactly and bounded (MoneyHelp::amountFromValue): a value that is
// negative, absurd or no number leaves money 0 and shows as "--".
class RedPacketModel : public BaseModel
{
    Q_GADGET
    Q_PROPERTY(qint64 redPacketId MEMBER redPacketId)
    Q_PROPERTY(QString redPacketName MEMBER redPacketName)
    Q_PROPERTY(qint64 type MEMBER type)
    Q_PROPERTY(qint64 use MEMBER use)
    Q_PROPERTY(QJsonValue money READ moneyValue WRITE setMoneyValue)
    Q_PROPERTY(qint64 limit MEMBER limit)
    Q_PROPERTY(bool isUse MEMBER isUse)
    Q_PROPERTY(QString endDate MEMBER endDate)
    Q_PROPERTY(bool choose MEMBER choose)
    Q_PROPERTY(qint64 overdue MEMBER overdue)
    Q_PROPERTY(QString content MEMBER content)
public:
    // Use codes.
    static constexpr qint64 kUseRepayment = 1;
    static constexpr qint64 kUseInterestFree = 2;
    // Type codes.
    static constexpr qint64 kTypeGeneral = 1;
    static constexpr qint64 kTypeCash = 2;

    // One entry of an answer's "reds".
    static RedPacketModel redPacketWithDictionary(const QJsonObject &dictionary);
    // The vouchers of a voucher-list answer ("reds"), in the server's order;
    // nothing when the list is of the wrong type (ListAnswer).
    static std::optional<QList<RedPacketModel>> redPacketsOfAnswer(const QJsonObject &answer);

    qint64 redPacketId = 0;
    QString redPacketName;
    qint64 type = 0;
    qint64 use = 0;
    qint64 money = 0;
    qint64 limit = 0;
    bool isUse = false;
    QString endDate;
    // Only an entry that carries "redTypes" fills it; nothing shows it.
    std::optional<RedTypeModel> redTypes;
    // The current choice of a repayment.
    bool choose = false;
    // Days from today to endDate: 0 on its last day, negative once ended.
    // Meaningless while hasOverdue() is false (no readable endDate).
    qint64 overdue = 0;
    QString content;

    // The value read, in fen; none when it could not be read.
    std::optional<qint64> moneyFen() const { return m_moneyFen; }
    // The value as the lists show it: "20", "5.5"; "--" when unreadable.
    QString moneyText() const;
    // "￥20.00"; "--" when unreadable.
    QString moneyWithSymbol() const;

    bool isUsed() const { return isUse; }
    bool isChoose() const { return choose; }
    void setChoose(bool chosen) { choose = chosen; }
    // Whether endDate read as "yyyy-MM-dd", so that overdue counts.
    bool hasOverdue() const { return m_hasOverdue; }

    // "5天后过期"; empty without a readable endDate (no count from 1970).
    QString overdueText() const;
    // "有效期至2026-12-31" with endDate as it arrived; empty without one.
    QString validityText() const;
    // The tag of the voucher's type: "通用", "现金"; empty for another code.
    QString typeText() const;

private:
    QJsonValue moneyValue() const;
    void setMoneyValue(const QJsonValue &value);

    bool m_hasOverdue = false;
    std::optional<qint64> m_moneyFen;
};

Q_DECLARE_METATYPE(RedPacketModel)

// The vouchers of one repayment, shared by the repayment screen and the
// voucher chooser it opens: both hold the same list, so the chosen flags one
// sets are what the other reads.
using RedPacketList = std::shared_ptr<QList<RedPacketModel>>;
