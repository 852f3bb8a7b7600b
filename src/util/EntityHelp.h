#pragma once

#include <QList>
#include <QMetaObject>
#include <QStringList>
#include <QVariant>

// Turns records (Q_GADGETs with Q_PROPERTYs, such as the BaseModel records)
// into maps of their fields, e.g. to log or resend them as JSON. A field of
// a plain kind is taken as it is, a nested record becomes a map itself, and
// a missing value (an invalid or null one) becomes a JSON null.
class EntityHelp
{
public:
    // The record's field names: its own first, then those of each base record.
    // Fields are the readable and writable properties, i.e. what a dictionary
    // can fill; derived read-only values are left out.
    static QStringList typeNamesOfModal(const QMetaObject &metaObject);

    // One map per record, in order; an invalid QVariant for an empty list.
    // The records are all of the first one's type.
    static QVariant dictionaryArray_from_modalArray(const QVariantList &models);
    template<typename T>
    static QVariant dictionaryArray_from_modalArray(const QList<T> &models)
    {
        QVariantList list;
        list.reserve(models.size());
        for (const T &model : models)
            list.append(QVariant::fromValue(model));
        return dictionaryArray_from_modalArray(list);
    }

    static QVariantMap valuesOfModal(const QVariant &model, const QStringList &keys);
    // The field named key of the record; invalid when it has none.
    static QVariant valueGetterOfModal(const QVariant &model, const QString &key);
    // The record as one map; invalid for an invalid value.
    static QVariant dictionary_from_modal(const QVariant &model);
    // True for maps, lists, texts, numbers, bytes, dates and sets.
    static bool isBaseObject(const QVariant &value);
};
