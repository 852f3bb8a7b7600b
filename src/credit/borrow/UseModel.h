#pragma once

#include "net/BaseModel.h"

#include <QString>

// A purpose of a loan ("useList"); its name is shown and sent as "use".
class UseModel : public BaseModel
{
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(qint64 index MEMBER index)
public:
    static UseModel useWithDictionary(const QJsonObject &dict) { return modelWithDictionary<UseModel>(dict); }

    QString name;
    qint64 index = 0; // not read
};
