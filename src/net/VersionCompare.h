#pragma once

#include <QString>
#include <optional>

// Versions as the store and the app write them: whole numbers separated by
// dots ("1.10", "1.2.5"). Parts compare as numbers, left to right, so 1.10
// is newer than 1.9; missing parts count as 0 (1.2 equals 1.2.0).
class VersionCompare
{
public:
    // Negative, 0 or positive as a is older than, equal to or newer than b;
    // nothing when either text is not such a version (empty, letters, "1..2").
    static std::optional<int> compare(const QString &a, const QString &b);

    // True only when both are versions and newest is newer than installed:
    // an unknown or malformed store version never offers an update.
    static bool isNewer(const QString &newest, const QString &installed);
};
