#include "net/BaseModel.h"

#include "net/JsonValueHelp.h"

#include <QHash>
#include <QJsonArray>
#include <QVariant>

#include <algorithm>
#include <limits>

namespace {

// Converts one JSON value to what the property holds; an invalid QVariant
// means "cannot be given" and the property stays untouched.
QVariant convert(const QJsonValue &value, QMetaType type)
{
    switch (type.id()) {
    case QMetaType::QString:
        return JsonValueHelp::textValue(value);
    case QMetaType::Bool: {
        // A record or a list where a flag belongs leaves the field.
        const std::optional<bool> flag = JsonValueHelp::flagValue(value);
        return flag ? QVariant(*flag) : QVariant();
    }
    case QMetaType::Int:
        return static_cast<int>(std::clamp<qint64>(JsonValueHelp::integerValue(value), std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
    case QMetaType::UInt:
        return static_cast<uint>(std::clamp<qint64>(JsonValueHelp::integerValue(value), 0, std::numeric_limits<uint>::max()));
    case QMetaType::LongLong:
        return JsonValueHelp::integerValue(value);
    case QMetaType::ULongLong:
        return static_cast<qulonglong>(qMax<qint64>(0, JsonValueHelp::integerValue(value)));
    case QMetaType::Double:
        return JsonValueHelp::doubleValue(value);
    case QMetaType::Float:
        return static_cast<float>(JsonValueHelp::doubleValue(value));
    case QMetaType::QJsonValue:
        return QVariant::fromValue(value);
    case QMetaType::QJsonObject:
        return value.isObject() ? QVariant::fromValue(value.toObject()) : QVariant();
    case QMetaType::QJsonArray:
        return value.isArray() ? QVariant::fromValue(value.toArray()) : QVariant();
    case QMetaType::QVariant:
        return QVariant::fromValue(value.toVariant());
    case QMetaType::QVariantMap:
        return value.isObject() ? QVariant(value.toObject().toVariantMap()) : QVariant();
    case QMetaType::QVariantList:
        return value.isArray() ? QVariant(value.toArray().toVariantList()) : QVariant();
    default: {
        QVariant v = value.toVariant();
        return v.convert(type) ? v : QVariant();
    }
    }
}

// The writable properties of a record type by name, looked up once per type:
// long lists fill thousands of records of one type, and a name lookup through
// the meta-object walks every property each time.
const QHash<QString, QMetaProperty> &writableProperties(const QMetaObject &metaObject)
{
    static QHash<const QMetaObject *, QHash<QString, QMetaProperty>> cache;
    auto it = cache.find(&metaObject);
    if (it == cache.end()) {
        QHash<QString, QMetaProperty> properties;
        for (int i = 0; i < metaObject.propertyCount(); ++i) {
            const QMetaProperty property = metaObject.property(i);
            if (property.isWritable())
                properties.insert(QString::fromLatin1(property.name()), property);
        }
        it = cache.insert(&metaObject, properties);
    }
    return it.value();
}

} // namespace

void BaseModel::fill(void *gadget, const QMetaObject &metaObject, const QJsonObject &dictionary)
{
    const QHash<QString, QMetaProperty> &properties = writableProperties(metaObject);
    for (auto it = dictionary.begin(); it != dictionary.end(); ++it) {
        const QJsonValue value = it.value();
        if (value.isNull() || value.isUndefined())
            continue;
        const auto found = properties.constFind(it.key());
        if (found == properties.constEnd())
            continue;
        const QMetaProperty &property = found.value();
        const QVariant converted = convert(value, property.metaType());
        if (converted.isValid())
            property.writeOnGadget(gadget, converted);
    }
}

QString BaseModel::maskedPhone(const QString &phone)
{
    if (phone.isEmpty())
        return QString(QLatin1String(""));
    // Too short to take four digits from the end: show none of it.
    if (phone.size() < 4)
        return QStringLiteral("****");
    return QStringLiteral("%1****%2").arg(phone.left(3), phone.right(4));
}
