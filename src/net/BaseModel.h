#pragma once

#include <QJsonObject>
#include <QMetaObject>
#include <QMetaProperty>

// The base of every record: a Q_GADGET whose Q_PROPERTYs carry the names of
// the server's JSON keys. modelWithDictionary fills a record by property
// name; keys the record does not declare are ignored, a JSON null leaves the
// field as it is (empty / 0). Custom WRITE functions run, so a record can
// clamp or derive values while being filled.
//
//   auto merchant = BaseModel::modelWithDictionary<MerchantModel>(info);
class BaseModel
{
    Q_GADGET
public:
    template <typename T>
    static T modelWithDictionary(const QJsonObject &dictionary)
    {
        T model{};
        fill(&model, T::staticMetaObject, dictionary);
        return model;
    }

    // Fills the gadget at `gadget` (of the type described by `metaObject`).
    static void fill(void *gadget, const QMetaObject &metaObject, const QJsonObject &dictionary);

    // The masked phone of the records: the first 3 characters, "****", the
    // last 4 (a phone of 4 to 6 characters thus shows some digits twice).
    // A phone shorter than 4 characters shows only "****"; no phone gives
    // the empty text.
    static QString maskedPhone(const QString &phone);
};
