#pragma once

#include "net/BaseModel.h"

#include <QString>

// The bank a card belongs to.
class BankTypeModel : public BaseModel
{
    Q_GADGET
    Q_PROPERTY(qint64 value MEMBER value)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString icon MEMBER icon)
public:
    static BankTypeModel bankWithDict(const QJsonObject &dictionary) { return modelWithDictionary<BankTypeModel>(dictionary); }

    qint64 value = 0;
    QString name;
    QString icon; // address of the bank's logo
};

Q_DECLARE_METATYPE(BankTypeModel)
