/*
 * Holds the editor's slots as three lists, one per home page. The lists are filled from the
 * server's settings entries and then edited in place. setupData sorts and files the entries, then
 * fills the gaps before each slot with empty records. place, remove and slotOf then find slots by
 * type code, and settings flattens the pages back into entries in page order. place fills an empty
 * slot before it grows a page, so a removed type leaves a hole that a later placement reuses.
 */
#include "merchant/home/ReportPages.h"

#include <QJsonObject>
#include <algorithm>

void ReportPages::setupData(const QJsonArray &settings)
{
    QList<StatisticsModel> records;
    for (const QJsonValue &entry : settings)
        records.append(StatisticsModel::fromDictionary(entry.toObject()));
    // Sorting first lets the gap fill below walk each page in ascending slot order. The stable
    // sort keeps entries that share a page and slot in their received order, and all of them are
    // kept.
    std::stable_sort(records.begin(), records.end(), [](const StatisticsModel &a, const StatisticsModel &b) {
        return a.page != b.page ? a.page < b.page : a.index < b.index;
    });
    // Clearing before refilling makes a second call replace the earlier answer rather than add to
    // it.
    for (QList<StatisticsModel> &page : m_pages)
        page.clear();
    for (const StatisticsModel &record : std::as_const(records)) {
        // Gaps are filled up to each slot: one far outside would ask for
        // millions of them.
        if (!record.hasPage() || !record.hasSlotIndex())
            continue;
        m_pages[record.page - 1].append(record);
    }
    for (int p = 0; p < kPageCount; ++p) {
        QList<StatisticsModel> filled;
        qint64 expected = 1;
        for (const StatisticsModel &record : std::as_const(m_pages[p])) {
            // Example: page 1 entries at slots 2 and 5 become empty 1, entry 2, empty 3, empty 4,
            // entry 5. That is five records, so place can still add slot 6.
            for (qint64 missing = expected; missing < record.index; ++missing) {
                StatisticsModel empty;
                empty.page = p + 1;
                empty.index = missing;
                filled.append(empty);
            }
            filled.append(record);
            expected = record.index + 1;
        }
        m_pages[p] = filled;
    }
}

const QList<StatisticsModel> &ReportPages::items(int page) const
{
    static const QList<StatisticsModel> none;
    // A page outside 1 to 3 gets a static empty list, so the returned reference stays valid.
    return page >= 1 && page <= kPageCount ? m_pages[page - 1] : none;
}

std::optional<ReportPages::Slot> ReportPages::place(qint64 type)
{
    for (int p = 0; p < kPageCount; ++p) {
        QList<StatisticsModel> &page = m_pages[p];
        for (StatisticsModel &slot : page) {
            if (!slot.hasType()) {
                slot.setType(type);
                return Slot{slot.page, slot.index};
            }
        }
        if (page.size() < kSlotsPerPage) {
            StatisticsModel added;
            added.setType(type);
            added.page = p + 1;
            added.index = page.size() + 1;
            page.append(added);
            return Slot{added.page, added.index};
        }
    }
    return std::nullopt;
}

bool ReportPages::remove(qint64 type)
{
    for (QList<StatisticsModel> &page : m_pages) {
        StatisticsModel *match = nullptr;
        for (StatisticsModel &slot : page) {
            if (slot.type() == type)
                match = &slot;
        }
        if (match) {
            match->setType(std::nullopt);
            return true;
        }
    }
    return false;
}

std::optional<ReportPages::Slot> ReportPages::slotOf(qint64 type) const
{
    std::optional<Slot> found;
    for (const QList<StatisticsModel> &page : m_pages) {
        for (const StatisticsModel &slot : page) {
            if (slot.type() == type)
                found = Slot{slot.page, slot.index};
        }
    }
    return found;
}

QList<StatisticsModel> ReportPages::joined() const
{
    QList<StatisticsModel> all;
    for (const QList<StatisticsModel> &page : m_pages)
        all.append(page);
    return all;
}

QJsonArray ReportPages::settings() const
{
    return StatisticsModel::dictionaryArray_from_modalArray(joined());
}
