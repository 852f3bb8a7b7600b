#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QLatin1StringView>
#include <QList>

#include <optional>
#include <utility>

// How every list of an answer is read (bills, addresses, vouchers, cards,
// messages, points records, prizes, plans, terms, banners, tiles...). A list
// the server leaves out is an empty one: a merchant without addresses gets
// no "addressList"; but an answer that says nothing at all (no status
// written, no field beside an empty "des": {}) holds no list to read, and
// fails as a garbled one does. A list that is there as anything but an array (an
// object, null, a text, a number) makes the answer a failed one, whatever
// its status: the screen keeps what it shows, and the merchant is told as
// for any garbled answer ("服务器错误，请您稍后刷新试试"), never shown an
// empty list. In an array, an entry that is not a record (not an object, or
// one its reader refuses) is skipped, never drawn as a blank row; an array
// that holds entries but not one record (a list of numbers) is not a list of
// records, and fails the answer the same way.
namespace ListAnswer {

// Who hears of a list of the wrong type: the merchant, as for any garbled
// answer; nobody for a lookup the merchant never sees (the store's version).
enum class Told { Merchant, Nobody };

// An answer that says nothing at all: no status written and no field of
// its own beyond an empty "des" ({}, {"status": null}). A list is left out
// of an answer that says something (a merchant without addresses gets
// none); out of one that says nothing, nothing was read.
bool saysNothing(const QJsonObject &answer);

namespace detail {

// The array under `key`: empty when left out; nothing, once told, when it
// is there as anything but an array.
std::optional<QJsonArray> array(const QJsonObject &answer, QLatin1StringView key, Told told);
// Tells the merchant that the answer could not be read.
void tellUnreadable(Told told);

template <typename T> std::optional<T> asOptional(T value)
{
    return std::optional<T>(std::move(value));
}
template <typename T> std::optional<T> asOptional(std::optional<T> value)
{
    return value;
}
template <typename Make>
using Made = typename decltype(asOptional(std::declval<Make &>()(QJsonObject())))::value_type;

} // namespace detail

// The entries made into records by `make` (a record from one entry's
// object; a maker may answer an optional record, nothing for an entry that
// is no record of its kind), in the server's order; nothing as above.
template <typename Make>
std::optional<QList<detail::Made<Make>>> records(const QJsonObject &answer, QLatin1StringView key, Make make,
                                                 Told told = Told::Merchant)
{
    const std::optional<QJsonArray> list = detail::array(answer, key, told);
    if (!list)
        return std::nullopt;
    QList<detail::Made<Make>> made;
    made.reserve(list->size());
    for (const QJsonValue &entry : *list) {
        if (!entry.isObject())
            continue;
        if (auto record = detail::asOptional(make(entry.toObject())))
            made.append(std::move(*record));
    }
    if (made.isEmpty() && !list->isEmpty()) {
        detail::tellUnreadable(told);
        return std::nullopt;
    }
    return made;
}

// The entries that are objects, as they came; nothing as above.
std::optional<QJsonArray> entries(const QJsonObject &answer, QLatin1StringView key, Told told = Told::Merchant);

} // namespace ListAnswer
