/*
 * Keeps one measured height for each top-level row in a vector indexed by row, filled lazily by
 * height(). Seeing a new model reconnects to it and empties the vector; insert and remove shift
 * entries with their rows, changed marks them unmeasured, and reset-like signals clear everything.
 */
#include "ui/RowHeightCache.h"

#include <QAbstractItemModel>

RowHeightCache::RowHeightCache(Measure measure, QObject *parent)
    : QObject(parent)
    , m_measure(std::move(measure))
{
}

int RowHeightCache::height(const QModelIndex &index)
{
    if (!index.isValid())
        return 0;
    // A model deleted since then leaves the QPointer null, so it is followed afresh even if a new
    // model reuses its address.
    if (index.model() != m_model || m_model.isNull())
        follow(index.model());
    if (index.parent().isValid()) {
        ++m_measurements;
        return m_measure(index);
    }
    const size_t row = size_t(index.row());
    if (row >= m_heights.size())
        m_heights.resize(size_t(qMax(index.row() + 1, m_model->rowCount())), -1);
    int &kept = m_heights[row];
    if (kept < 0) {
        ++m_measurements;
        // A negative measure is kept as 0, so a kept entry never reads as unmeasured again.
        kept = qMax(0, m_measure(index));
    }
    return kept;
}

void RowHeightCache::follow(const QAbstractItemModel *model)
{
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_heights.clear();
    m_model = model;
    if (!model)
        return;
    // The kept heights move with their rows before the views hear of the
    // change, so no view asks about a row whose height is another's.
    m_connections = {
        connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, &RowHeightCache::insert),
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &RowHeightCache::remove),
        connect(model, &QAbstractItemModel::dataChanged, this, &RowHeightCache::changed),
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &RowHeightCache::forget),
        connect(model, &QAbstractItemModel::modelReset, this, &RowHeightCache::forget),
        connect(model, &QAbstractItemModel::layoutChanged, this, &RowHeightCache::forget),
        connect(model, &QAbstractItemModel::rowsMoved, this, &RowHeightCache::forget),
        connect(model, &QObject::destroyed, this, &RowHeightCache::forget),
    };
}

void RowHeightCache::forget()
{
    m_heights.clear();
}

void RowHeightCache::insert(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid() || first < 0 || last < first)
        return;
    if (size_t(first) > m_heights.size()) {
        // Rows between the kept ones and the new ones were never asked about.
        m_heights.resize(size_t(first), -1);
    }
    // Inserting rows 2 to 4 puts three -1 entries at index 2, pushing the old row 2 to index 5.
    m_heights.insert(m_heights.begin() + first, size_t(last - first + 1), -1);
}

void RowHeightCache::remove(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid() || first < 0 || last < first || size_t(first) >= m_heights.size())
        return;
    // Rows past the kept ones were never measured, so the erase stops at the vector's end.
    const size_t end = qMin(m_heights.size(), size_t(last) + 1);
    m_heights.erase(m_heights.begin() + first, m_heights.begin() + qsizetype(end));
}

void RowHeightCache::changed(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    if (!topLeft.isValid() || topLeft.parent().isValid())
        return;
    const size_t end = qMin(m_heights.size(), size_t(bottomRight.row()) + 1);
    for (size_t row = size_t(topLeft.row()); row < end; ++row)
        m_heights[row] = -1;
}
