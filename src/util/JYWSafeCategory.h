#pragma once

#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include <initializer_list>
#include <memory>
#include <optional>

// Tolerant collection reads and writes for data that comes from the servers:
// a read past the end, a missing element or key, or a JSON null never throws,
// asserts or crashes; the caller gets an empty result or an unchanged
// collection and decides what to show.
//
// "Missing" is an undefined QJsonValue, an invalid QVariant, a null QString
// key or a null pointer. A JSON null is a value like any other, except that
// a keyed read answers it as missing (answers carry null for "no value").
namespace JYWSafeCategory {

// --- element at an index ------------------------------------------------
// Empty when the index is negative or not below the count.
QJsonValue jyw_safeObjectAtIndex(const QJsonArray &array, qsizetype index);
QVariant jyw_safeObjectAtIndex(const QVariantList &list, qsizetype index);

template <typename T>
T *jyw_safeObjectAtIndex(const QList<T *> &list, qsizetype index)
{
    return index >= 0 && index < list.size() ? list.at(index) : nullptr;
}

template <typename T>
std::optional<T> jyw_safeObjectAtIndex(const QList<T> &list, qsizetype index)
{
    if (index < 0 || index >= list.size())
        return std::nullopt;
    return list.at(index);
}

// --- building an array from elements ------------------------------------
// Nothing at all (not an empty array) when any element is missing; otherwise
// all elements in order. No elements give an empty array.
std::optional<QJsonArray> jyw_safeInitWithObjects(const QJsonValue *objects, qsizetype count);
std::optional<QJsonArray> jyw_safeInitWithObjects(std::initializer_list<QJsonValue> objects);

template <typename T>
std::optional<QList<T *>> jyw_safeInitWithObjects(std::initializer_list<T *> objects)
{
    QList<T *> list;
    list.reserve(qsizetype(objects.size()));
    for (T *object : objects) {
        if (!object)
            return std::nullopt;
        list.append(object);
    }
    return list;
}

// --- appending ------------------------------------------------------------
// A missing element is ignored; anything else (a JSON null too) is appended.
void jyw_safeAddObject(QJsonArray &array, const QJsonValue &object);
void jyw_safeAddObject(QVariantList &list, const QVariant &object);

template <typename T>
void jyw_safeAddObject(QList<T *> &list, T *object)
{
    if (object)
        list.append(object);
}

// --- value for a key ------------------------------------------------------
// Empty for a null key, a key that is not there, and a stored JSON null.
QJsonValue jyw_safeObjectForKey(const QJsonObject &dictionary, const QString &key);
QVariant jyw_safeObjectForKey(const QVariantMap &dictionary, const QString &key);

// --- storing under a key --------------------------------------------------
// A missing value or a null key is ignored: nothing is stored or removed and
// an earlier value under the key stays. Otherwise the value is stored.
void jyw_safeSetObject(QJsonObject &dictionary, const QJsonValue &object, const QString &key);
void jyw_safeSetObject(QVariantMap &dictionary, const QVariant &object, const QString &key);

// --- files ------------------------------------------------------------------
// The file URL of a path (made absolute against the current folder; a folder
// URL ends with a slash). An invalid URL for a null or empty path.
QUrl jyw_safeFileURLWithPath(const QString &path, bool isDirectory);

enum EnumerationOption {
    NoEnumerationOptions = 0,
    SkipsSubdirectoryDescendants = 1 << 0, // only the folder's own entries
    SkipsHiddenFiles = 1 << 2,
};
Q_DECLARE_FLAGS(EnumerationOptions, EnumerationOption)

// Walks the entries below a local folder (all levels unless told otherwise,
// hidden entries included, never "." and ".."). Nothing for an empty,
// invalid or non-local URL, so a bad address never walks the current folder.
std::unique_ptr<QDirIterator> jyw_safeEnumeratorAtURL(const QUrl &url, EnumerationOptions options = {});

} // namespace JYWSafeCategory

Q_DECLARE_OPERATORS_FOR_FLAGS(JYWSafeCategory::EnumerationOptions)
