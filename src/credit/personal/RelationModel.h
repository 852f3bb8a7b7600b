#pragma once

#include "net/BaseModel.h"

#include <QString>

// One choice of how an emergency contact is related to the customer.
class RelationModel : public BaseModel
{
    Q_GADGET
    Q_PROPERTY(qint64 value MEMBER value)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(qint64 index MEMBER index)
public:
    static RelationModel relationWithDictionary(const QJsonObject &dict) { return modelWithDictionary<RelationModel>(dict); }

    qint64 value = 0;
    QString name;     // shown
    qint64 index = 0; // the code a contact's relation refers to
};
