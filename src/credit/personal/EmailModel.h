#pragma once

#include "net/BaseModel.h"

#include <QString>

// A bill e-mail address of the customer.
class EmailModel : public BaseModel
{
    Q_GADGET
    // The server spells the key "emialId".
    Q_PROPERTY(qint64 emialId MEMBER emialId)
    Q_PROPERTY(QString email MEMBER email)
    Q_PROPERTY(qint64 emailStatus MEMBER emailStatus)
    Q_PROPERTY(bool lastItem MEMBER lastItem)
public:
    static EmailModel emailWithDictionary(const QJsonObject &dict) { return modelWithDictionary<EmailModel>(dict); }

    qint64 emialId = 0;
    QString email;
    qint64 emailStatus = 0; // its state at the server
    // Local: the trailing row of a list, which offers to add an address.
    bool lastItem = false;
};
