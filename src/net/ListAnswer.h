#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QLatin1StringView>
#include <QList>

#include <optional>

// How every list of an answer is read (the bills, the addresses, the
// vouchers). A list the server leaves out is an empty one: a merchant
// without addresses gets no "addressList". A list that is there as anything
// but an array of objects (an object, null, a text, a number, or an array
// holding one of those) makes the answer a failed one, whatever its status:
// the screen keeps the rows it shows, and the merchant is told as for any
// garbled answer ("服务器错误，请您稍后刷新试试"), never shown an empty list.
namespace ListAnswer {

// The entries of the list under `key`; nothing for a list of the wrong type,
// once the merchant has been told.
std::optional<QJsonArray> entries(const QJsonObject &answer, QLatin1StringView key);

// The entries made into records by `make` (a record from one entry's
// object), in the server's order; nothing as above.
template <typename Make>
auto records(const QJsonObject &answer, QLatin1StringView key, Make make)
    -> std::optional<QList<decltype(make(QJsonObject()))>>
{
    const std::optional<QJsonArray> list = entries(answer, key);
    if (!list)
        return std::nullopt;
    QList<decltype(make(QJsonObject()))> made;
    made.reserve(list->size());
    for (const QJsonValue &entry : *list)
        made.append(make(entry.toObject()));
    return made;
}

} // namespace ListAnswer
