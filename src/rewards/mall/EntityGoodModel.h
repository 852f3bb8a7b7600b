#pragma once

#include "net/BaseModel.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QMetaType>
#include <QString>

// One prize the user won or exchanged, as "points/entityGoodsList" lists them.
class EntityGoodModel : public BaseModel
{
    Q_GADGET
    // The servers name the id "id" or "Id"; both fill Id.
    Q_PROPERTY(QJsonValue Id MEMBER Id)
    Q_PROPERTY(QJsonValue id MEMBER Id)
    Q_PROPERTY(QString image MEMBER image)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(qint64 points MEMBER points)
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
    qint64 points = 0;
    QString order;
    // 1 awaiting delivery, 2 delivered; anything else (null too) shows no state.
    QJsonValue status;
    QString date;

    qint64 statusValue() const { return status.isDouble() ? status.toInteger() : 0; }

    static EntityGoodModel entityGoodWithDictionary(const QJsonObject &dictionary)
    {
        return modelWithDictionary<EntityGoodModel>(dictionary);
    }
};

Q_DECLARE_METATYPE(EntityGoodModel)
