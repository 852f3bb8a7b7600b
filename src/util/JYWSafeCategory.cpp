/*
 * Implements the non-template helpers for JSON and QVariant containers, file URLs and folder
 * walks. Each function checks its index, key or value first and answers with an undefined
 * QJsonValue, an invalid QVariant, nullopt or nullptr instead of calling into the container; only
 * input that passes reaches the Qt call. The JSON and QVariant overloads mirror each other, with
 * isNullVariant standing in for QJsonValue::isNull on maps.
 */
#include "util/JYWSafeCategory.h"

#include <QFileInfo>

namespace JYWSafeCategory {

namespace {

// A JSON null turned into a QVariant holds std::nullptr_t.
bool isNullVariant(const QVariant &value)
{
    // An invalid QVariant counts too, so a key absent from a QVariantMap and a stored null give
    // the same empty answer.
    return !value.isValid() || value.metaType().id() == QMetaType::Nullptr;
}

} // namespace

QJsonValue jyw_safeObjectAtIndex(const QJsonArray &array, qsizetype index)
{
    // The range check comes first because QJsonArray::at must not see an index outside the array.
    if (index < 0 || index >= array.size())
        return QJsonValue(QJsonValue::Undefined);
    return array.at(index);
}

QVariant jyw_safeObjectAtIndex(const QVariantList &list, qsizetype index)
{
    if (index < 0 || index >= list.size())
        return QVariant();
    return list.at(index);
}

std::optional<QJsonArray> jyw_safeInitWithObjects(const QJsonValue *objects, qsizetype count)
{
    QJsonArray array;
    // A zero or negative count returns the empty array before the pointer is read, so a null
    // pointer is accepted only with no elements; with a positive count it gives nullopt.
    if (count <= 0)
        return array;
    if (!objects)
        return std::nullopt;
    for (qsizetype i = 0; i < count; ++i) {
        if (objects[i].isUndefined())
            return std::nullopt;
        array.append(objects[i]);
    }
    return array;
}

std::optional<QJsonArray> jyw_safeInitWithObjects(std::initializer_list<QJsonValue> objects)
{
    return jyw_safeInitWithObjects(objects.begin(), qsizetype(objects.size()));
}

void jyw_safeAddObject(QJsonArray &array, const QJsonValue &object)
{
    if (!object.isUndefined())
        array.append(object);
}

void jyw_safeAddObject(QVariantList &list, const QVariant &object)
{
    if (object.isValid())
        list.append(object);
}

QJsonValue jyw_safeObjectForKey(const QJsonObject &dictionary, const QString &key)
{
    // Only a null key is refused; an empty but non-null key is still looked up like any other.
    if (key.isNull())
        return QJsonValue(QJsonValue::Undefined);
    const QJsonValue value = dictionary.value(key);
    return value.isNull() ? QJsonValue(QJsonValue::Undefined) : value;
}

QVariant jyw_safeObjectForKey(const QVariantMap &dictionary, const QString &key)
{
    if (key.isNull())
        return QVariant();
    const QVariant value = dictionary.value(key);
    return isNullVariant(value) ? QVariant() : value;
}

void jyw_safeSetObject(QJsonObject &dictionary, const QJsonValue &object, const QString &key)
{
    if (key.isNull() || object.isUndefined())
        return;
    dictionary.insert(key, object);
}

void jyw_safeSetObject(QVariantMap &dictionary, const QVariant &object, const QString &key)
{
    if (key.isNull() || !object.isValid())
        return;
    dictionary.insert(key, object);
}

QUrl jyw_safeFileURLWithPath(const QString &path, bool isDirectory)
{
    if (path.isEmpty())
        return QUrl();
    QString absolute = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    if (isDirectory && !absolute.endsWith(u'/'))
        absolute += u'/';
    return QUrl::fromLocalFile(absolute);
}

std::unique_ptr<QDirIterator> jyw_safeEnumeratorAtURL(const QUrl &url, EnumerationOptions options)
{
    if (url.isEmpty() || !url.isValid() || !url.isLocalFile() || url.toLocalFile().isEmpty())
        return nullptr;
    // QDir::System adds special files such as sockets and device files; hidden entries are added
    // unless the caller skips them.
    QDir::Filters filters = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System;
    if (!options.testFlag(SkipsHiddenFiles))
        filters |= QDir::Hidden;
    // Skipping descendants means no iterator flags, which walks only the folder's own entries.
    const QDirIterator::IteratorFlags flags = options.testFlag(SkipsSubdirectoryDescendants)
                                                  ? QDirIterator::NoIteratorFlags
                                                  : QDirIterator::Subdirectories;
    return std::make_unique<QDirIterator>(url.toLocalFile(), filters, flags);
}

} // namespace JYWSafeCategory
