/*
 * Parses dotted version texts into lists of numbers and compares them part by part. parts accepts
 * only non-empty runs of the digits 0 to 9, and compare and isNewer both build on it.
 */
#include "net/VersionCompare.h"

#include <QList>
#include <QStringList>

namespace {

std::optional<QList<qulonglong>> parts(const QString &version)
{
    const QString trimmed = version.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    QList<qulonglong> numbers;
    for (const QString &part : trimmed.split(u'.')) {
        if (part.isEmpty())
            return std::nullopt;
        // A part such as " 2" from "1. 2" fails this check, so nothing but plain digits reaches
        // the conversion.
        for (const QChar c : part) {
            if (c < u'0' || c > u'9')
                return std::nullopt;
        }
        bool ok = false;
        const qulonglong number = part.toULongLong(&ok);
        // ok is false when a run of digits overflows 64 bits, for example twenty nines.
        if (!ok)
            return std::nullopt;
        numbers.append(number);
    }
    return numbers;
}

} // namespace

std::optional<int> VersionCompare::compare(const QString &a, const QString &b)
{
    const auto left = parts(a);
    const auto right = parts(b);
    if (!left || !right)
        return std::nullopt;
    const qsizetype count = qMax(left->size(), right->size());
    for (qsizetype i = 0; i < count; ++i) {
        // For "1.2" against "1.2.1", i = 2 gives x = 0 and y = 1, so the result is -1.
        const qulonglong x = i < left->size() ? left->at(i) : 0;
        const qulonglong y = i < right->size() ? right->at(i) : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

bool VersionCompare::isNewer(const QString &newest, const QString &installed)
{
    const auto order = compare(newest, installed);
    return order && *order > 0;
}
