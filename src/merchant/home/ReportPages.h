#pragma once

#include "merchant/home/StatisticsModel.h"

#include <QJsonArray>
#include <QList>
#include <optional>

// The slots of the three home pages while the data options editor is open:
// what the five period lists place into and take out of. Every list of the
// editor works on the same object, so a type placed from one period takes
// room the others see.
class ReportPages
{
public:
    static constexpr int kPageCount = int(StatisticsModel::kPageCount);
    static constexpr int kSlotsPerPage = int(StatisticsModel::kSlotsPerPage);

    struct Slot
    {
        qint64 page = 0;
        qint64 index = 0;
    };

    // Distributes the "settings" answer: sorted by page, then slot; entries
    // outside pages 1 to 3 or slots 1 to 6 are dropped; gaps before a slot
    // become empty slots (the pages are not extended to six).
    void setupData(const QJsonArray &settings);

    // The slots of page 1, 2 or 3, in order.
    const QList<StatisticsModel> &items(int page) const;

    // Places the type into the first free slot of pages 1 to 3 (a slot
    // without a type, or a new slot while a page holds fewer than six);
    // nothing when all three pages are full. A slot whose code this build
    // does not know is not free: the merchant's setting stays.
    std::optional<Slot> place(qint64 type);
    // Clears the type's slot on the first page that holds it (the last such
    // slot there); the slot stays, empty. False when no page holds it.
    bool remove(qint64 type);
    // Where the type sits; with several slots, the last (page 3 last).
    std::optional<Slot> slotOf(qint64 type) const;

    // Every slot of the three pages, in order.
    QList<StatisticsModel> joined() const;
    bool isEmpty() const { return joined().isEmpty(); }
    // The settings entries of every slot, as statistics/setStatistics takes them.
    QJsonArray settings() const;

private:
    QList<StatisticsModel> m_pages[kPageCount];
};
