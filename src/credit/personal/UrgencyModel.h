#pragma once

#include "net/BaseModel.h"

#include <QString>

// One emergency contact of the customer.
class UrgencyModel : public BaseModel
{
    Q_GADGET
    Q_PROPERTY(QString num MEMBER num)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(qint64 phoneId MEMBER phoneId)
    Q_PROPERTY(qint64 relation MEMBER relation)
    Q_PROPERTY(bool edit MEMBER edit)
    Q_PROPERTY(bool firstPerson MEMBER firstPerson)
public:
    static UrgencyModel urgenceyWithDictionary(const QJsonObject &dict) { return modelWithDictionary<UrgencyModel>(dict); }

    QString num;          // telephone number
    QString name;
    qint64 phoneId = 0;   // the contact's id at the server
    qint64 relation = 0;  // the index of the chosen RelationModel
    // Local: the row is being edited (its choice buttons show).
    bool edit = false;
    // Local: the first contact, whose delete button shows "edit".
    bool firstPerson = false;
};
