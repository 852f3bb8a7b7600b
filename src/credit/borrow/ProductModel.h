#pragma once

#include "net/BaseModel.h"

#include <QString>

// A borrowing term ("productList" of the borrowing form's answer).
class ProductModel : public BaseModel
{
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(qint64 productId MEMBER productId)
    Q_PROPERTY(qint64 index MEMBER index)
    Q_PROPERTY(QString month MEMBER month)
public:
    static ProductModel productWithDictionary(const QJsonObject &dict) { return modelWithDictionary<ProductModel>(dict); }

    QString name;        // as the picker and the form show it
    qint64 productId = 0;
    qint64 index = 0;    // the server's position; not read
    QString month;       // the months of the term, as sent
};
