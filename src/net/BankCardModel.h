#pragma once

#include "net/BankTypeModel.h"
#include "net/BaseModel.h"
#include "net/ListAnswer.h"
#include "net/RecordId.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// One bank card the service keeps for the merchant.
class BankCardModel : public BaseModel
{
    Q_GADGET
    Q_PROPERTY(QString bankCardNum MEMBER bankCardNum)
    Q_PROPERTY(QJsonObject bankType MEMBER bankType)
    Q_PROPERTY(qint64 bankCardId MEMBER bankCardId)
    Q_PROPERTY(bool choose MEMBER choose)
public:
    static BankCardModel bankCardWithDictionary(const QJsonObject &dictionary)
    {
        return modelWithDictionary<BankCardModel>(dictionary);
    }

    // The cards of an answer's "bankCardList" (ListAnswer); nothing for a
    // list of the wrong type. Only a card whose "bankCardId" names it exactly
    // (RecordId) is a card: any other entry is skipped, never offered, since
    // the id a repayment or withdrawal sends would name no card or another
    // one (0, -7, 1 for 1.5, 601 for 601.9). A list of such entries only is
    // one the app cannot read: a failed read, never "no card".
    static std::optional<QList<BankCardModel>> cardsOfAnswer(const QJsonObject &answer)
    {
        return ListAnswer::records(answer, QLatin1StringView("bankCardList"),
                                   [](const QJsonObject &entry) -> std::optional<BankCardModel> {
                                       if (!RecordId::isUsable(entry.value(QLatin1String("bankCardId"))))
                                           return std::nullopt;
                                       return bankCardWithDictionary(entry);
                                   });
    }

    QString bankCardNum;
    QJsonObject bankType;
    qint64 bankCardId = 0;
    // Local selection mark in a card list; never sent.
    bool choose = false;

    bool isChoose() const { return choose; }
    // A new bank record made from bankType on every read.
    BankTypeModel bankTypeModel() const { return BankTypeModel::bankWithDict(bankType); }

    // The last four characters of the card number: a card is never shown by
    // more, whatever the server sends. The whole (short) number when it has
    // fewer than four.
    QString cardTail() const { return bankCardNum.right(4); }
    // "招商银行(尾号1234)".
    QString displayName() const
    {
        return QStringLiteral("%1(尾号%2)").arg(bankTypeModel().name, cardTail());
    }
};

Q_DECLARE_METATYPE(BankCardModel)
