#include "credit/personal/PhoneModel.h"

#include <QJsonObject>

PhoneModel::PhoneModel(const QString &aName, const QString &aNum, qint64 aSignType, qint64 aPhoneId, qint64 aRelation)
    : num(aNum)
    , name(aName)
    , signType(aSignType)
    , phoneId(aPhoneId)
    , relation(aRelation)
{
}

QJsonArray PhoneModel::dictionaryArray_from_modalArray(const QList<PhoneModel> &models)
{
    QJsonArray array;
    for (const PhoneModel &model : models) {
        QJsonObject dict;
        if (!model.num.isNull())
            dict.insert(QStringLiteral("num"), model.num);
        if (!model.name.isNull())
            dict.insert(QStringLiteral("name"), model.name);
        dict.insert(QStringLiteral("signType"), model.signType);
        // A contact without a number is one the server knows by its id.
        if (model.num.isEmpty())
            dict.insert(QStringLiteral("phoneId"), model.phoneId);
        if (model.relation != 0)
            dict.insert(QStringLiteral("relation"), model.relation);
        array.append(dict);
    }
    return array;
}
