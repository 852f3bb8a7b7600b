#pragma once

#include <QJsonValue>

#include <cmath>

// An id that names a record the app sends back to a server (a bank card that
// pays, an address a prize ships to): a positive whole JSON number that a
// double carries exactly. Beyond 2^53 neighbouring ids read as the same
// number; a fraction, 0, a negative number, a text or null names no record,
// and is never rounded or cut into one that may name another.
namespace RecordId {

inline bool isUsable(const QJsonValue &value)
{
    if (!value.isDouble())
        return false;
    constexpr double kLargestExact = 9007199254740992.0; // 2^53
    const double id = value.toDouble();
    return std::isfinite(id) && std::trunc(id) == id && id >= 1 && id <= kLargestExact;
}

} // namespace RecordId
