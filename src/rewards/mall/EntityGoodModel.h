#pragma once

#include "net/BaseModel.h"
#include "net/JsonValueHelp.h"
#include "net/ListAnswer.h"
#include "util/MoneyHelp.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>

// One prize the user won or exchanged, as "points/entityGoodsList" lists them.
class EntityGoodModel : public BaseModel
{
    Q_GADGET
    // The servers name the id "id" or "Id"; both fill Id.
    Q_PROPERTY(QJsonValue Id MEMBER Id)
    Q_PROPERTY(QJsonValue id MEMBER Id)
    Q_PROPERTY(QString image MEMBER image)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QJsonValue points MEMBER sentPoints)
    Q_PROPERTY(QString order MEMBER order)
    Q_PROPERTY(QJsonValue status MEMBER status)
    Q_PROPERTY(QString date MEMBER date)
public:
    // Delivery states.
    static constexpr qint64 kAwaitingDelivery = 1;
    static constexpr qint64 kDelivered = 2;

    QJsonValue Id;
    QString image;
    QString name;
    // The prize's price in points as sent; pointsText() reads it.
    QJsonValue sentPoints;
    QString order;
    // 1 awaiting delivery, 2 delivered; anything else (null too) shows no state.
    QJsonValue status;
    QString date;

    qint64 statusValue() const { return status.isDouble() ? status.toInteger() : 0; }
    // The price read as a whole count, as a goods item's is: "--" for one
    // that cannot be read.
    QString pointsText() const { return MoneyHelp::countText(MoneyHelp::countFromValue(sentPoints)); }

    static EntityGoodModel entityGoodWithDictionary(const QJsonObject &dictionary)
    {
        return modelWithDictionary<EntityGoodModel>(dictionary);
    }

    // The rows of an answer's "entityList" (ListAnswer); an entry without
    // an id the server could name the prize by is garbage, not a prize, and
    // is skipped. Nothing for a list of the wrong type, or of no prize.
    static std::optional<QVariantList> rowsOfAnswer(const QJsonObject &answer)
    {
        return ListAnswer::records(answer, QLatin1StringView("entityList"),
                                   [](const QJsonObject &entry) -> std::optional<QVariant> {
                                       const EntityGoodModel prize = entityGoodWithDictionary(entry);
                                       if (!JsonValueHelp::isWholeNumber(prize.Id))
                                           return std::nullopt;
                                       return QVariant::fromValue(prize);
                                   });
    }
};

Q_DECLARE_METATYPE(EntityGoodModel)
