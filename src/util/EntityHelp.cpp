/*
 * Reads Q_GADGET values held in QVariants through their QMetaObject and turns them into
 * QVariantMaps keyed by property name. dictionaryArray_from_modalArray takes the field names once
 * from the first element; valuesOfModal then reads each field through valueGetterOfModal and sorts
 * the value: invalid or null becomes a QVariant holding nullptr, plain kinds are copied as they
 * are, and a nested gadget recurses through dictionary_from_modal, which runs the list path on a
 * one-element list. Values of any other kind are stored unchanged.
 */
#include "util/EntityHelp.h"

#include <QMetaProperty>

namespace {
const QMetaObject *gadgetMetaObject(const QVariant &model)
{
    const QMetaType type = model.metaType();
    // Anything that is not a gadget gives nullptr, so callers treat it as a value without fields.
    if (!model.isValid() || !(type.flags() & QMetaType::IsGadget))
        return nullptr;
    return type.metaObject();
}

QVariant jsonNull()
{
    return QVariant::fromValue(nullptr);
}

bool isMissing(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return true;
    return false;
}
} // namespace

QStringList EntityHelp::typeNamesOfModal(const QMetaObject &metaObject)
{
    QStringList names;
    // Walks from the most derived metaobject to its bases; propertyOffset() skips inherited
    // properties, so each level adds only its own, and the QObject check keeps objectName out.
    for (const QMetaObject *level = &metaObject; level; level = level->superClass()) {
        if (level == &QObject::staticMetaObject)
            break;
        for (int i = level->propertyOffset(); i < level->propertyCount(); ++i) {
            const QMetaProperty property = level->property(i);
            if (property.isReadable() && property.isWritable())
                names.append(QString::fromLatin1(property.name()));
        }
    }
    return names;
}

QVariant EntityHelp::dictionaryArray_from_modalArray(const QVariantList &models)
{
    if (models.isEmpty())
        return {};
    // Keys come from the first element only: a later element of another gadget type is looked up
    // by those names on its own metaobject, and a name it lacks reads as invalid and becomes null.
    // A non-gadget first element gives no keys, so every element becomes an empty map.
    const QMetaObject *metaObject = gadgetMetaObject(models.first());
    const QStringList keys = metaObject ? typeNamesOfModal(*metaObject) : QStringList();
    QVariantList dictionaries;
    dictionaries.reserve(models.size());
    for (const QVariant &model : models)
        dictionaries.append(valuesOfModal(model, keys));
    return dictionaries;
}

QVariantMap EntityHelp::valuesOfModal(const QVariant &model, const QStringList &keys)
{
    QVariantMap values;
    for (const QString &key : keys) {
        const QVariant value = valueGetterOfModal(model, key);
        if (isMissing(value))
            values.insert(key, jsonNull());
        else if (isBaseObject(value))
            values.insert(key, value);
        else if (gadgetMetaObject(value))
            values.insert(key, dictionary_from_modal(value));
        else
            values.insert(key, value);
    }
    return values;
}

QVariant EntityHelp::valueGetterOfModal(const QVariant &model, const QString &key)
{
    const QMetaObject *metaObject = gadgetMetaObject(model);
    if (!metaObject)
        return {};
    // An unknown property name gives -1 and so an invalid value.
    const int index = metaObject->indexOfProperty(key.toLatin1().constData());
    if (index < 0)
        return {};
    return metaObject->property(index).readOnGadget(model.constData());
}

QVariant EntityHelp::dictionary_from_modal(const QVariant &model)
{
    if (!model.isValid())
        return {};
    const QVariant list = dictionaryArray_from_modalArray(QVariantList{model});
    return list.toList().value(0);
}

bool EntityHelp::isBaseObject(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash:
    case QMetaType::QJsonObject:
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
    case QMetaType::QJsonArray:
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        break;
    }
    // Sets of any element kind.
    return value.metaType().name() && QByteArray(value.metaType().name()).startsWith("QSet<");
}
