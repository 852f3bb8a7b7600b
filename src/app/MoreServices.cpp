/*
 * Keeps the "更多服务" entries in a single list that is created on first use, so modules adding
 * entries at start-up need no other set-up.
 */
#include "app/MoreServices.h"

namespace {
QList<MoreServiceEntry> &list()
{
    static QList<MoreServiceEntry> entries;
    return entries;
}
} // namespace

void MoreServices::addEntry(const MoreServiceEntry &entry)
{
    // Matching by title keeps the first position and replaces the content.
    for (MoreServiceEntry &existing : list()) {
        if (existing.title == entry.title) {
            existing = entry;
            return;
        }
    }
    list().append(entry);
}

QList<MoreServiceEntry> MoreServices::entries()
{
    return list();
}

void MoreServices::clear()
{
    list().clear();
}
