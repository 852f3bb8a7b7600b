/*
 * A value record of one instalment purchase, built from a server dictionary by billWithDictionary,
 * which hands the whole dictionary to BaseModel::modelWithDictionary. The Q_PROPERTY names, not
 * the member names, are what the meta-object exposes, so merchantInfoDictionary appears as the
 * property merchantInfo. The shop is kept as raw JSON and becomes a MerchantModel only when
 * merchantInfo() is called.
 */
#pragma once

#include "net/BaseModel.h"
#include "net/MerchantModel.h"

#include <QJsonObject>
#include <QString>

// A consumption bill: one purchase in instalments with its shop and terms, as
// the instalment server describes it. Amounts are whole fen.
// No screen uses it yet.
class ConsumeBillModel : public BaseModel
{
    // Q_GADGET gives the class a static meta-object without making it a QObject, so bills stay
    // copyable values whose properties can still be read and written by name.
    Q_GADGET
    Q_PROPERTY(qint64 billId MEMBER billId)
    Q_PROPERTY(qint64 billStatus MEMBER billStatus)
    Q_PROPERTY(qint64 totalMoney MEMBER totalMoney)
    Q_PROPERTY(qint64 totalMonth MEMBER totalMonth)
    Q_PROPERTY(QString applyTime MEMBER applyTime)
    Q_PROPERTY(qint64 itemMoney MEMBER itemMoney)
    Q_PROPERTY(qint64 refundMoney MEMBER refundMoney)
    Q_PROPERTY(qint64 refundMonth MEMBER refundMonth)
    Q_PROPERTY(QString startTime MEMBER startTime)
    Q_PROPERTY(QString endTime MEMBER endTime)
    Q_PROPERTY(qint64 overdueDays MEMBER overdueDays)
    Q_PROPERTY(qint64 overdueMoney MEMBER overdueMoney)
    Q_PROPERTY(qint64 originalMoney MEMBER originalMoney)
    Q_PROPERTY(qint64 redMoney MEMBER redMoney)
    Q_PROPERTY(qint64 billType MEMBER billType)
    // The shop's dictionary as sent; merchantInfo() reads it as a record.
    Q_PROPERTY(QJsonObject merchantInfo MEMBER merchantInfoDictionary)
    Q_PROPERTY(QString installmentName MEMBER installmentName)
    Q_PROPERTY(QString finalTime MEMBER finalTime)
    Q_PROPERTY(QString nextTime MEMBER nextTime)
    Q_PROPERTY(qint64 isRefund MEMBER isRefund)
    Q_PROPERTY(QString createTime MEMBER createTime)
    Q_PROPERTY(qint64 consumeMoney MEMBER consumeMoney)
public:
    // Works only through the properties declared above; a field without a Q_PROPERTY would keep
    // its default.
    static ConsumeBillModel billWithDictionary(const QJsonObject &dictionary)
    {
        return modelWithDictionary<ConsumeBillModel>(dictionary);
    }

    // Every number starts at 0 and every text empty, so a default bill shows zero amounts and
    // blank dates.
    qint64 billId = 0;
    qint64 billStatus = 0;
    qint64 totalMoney = 0;
    qint64 totalMonth = 0;
    QString applyTime;
    qint64 itemMoney = 0;
    qint64 refundMoney = 0;
    qint64 refundMonth = 0;
    QString startTime;
    QString endTime;
    qint64 overdueDays = 0;
    qint64 overdueMoney = 0;
    qint64 originalMoney = 0;
    qint64 redMoney = 0;
    qint64 billType = 0;
    QJsonObject merchantInfoDictionary;
    QString installmentName;
    QString finalTime;
    QString nextTime;
    qint64 isRefund = 0;
    QString createTime;
    qint64 consumeMoney = 0;

    // Builds a new MerchantModel on each call, so changes to the result are not kept in the bill.
    MerchantModel merchantInfo() const { return modelWithDictionary<MerchantModel>(merchantInfoDictionary); }
};
