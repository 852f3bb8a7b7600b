#pragma once

#include <QModelIndex>
#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QAbstractItemModel;

// The heights of a list's rows, each measured once and kept until the row's
// data change. A delegate whose rows are of several heights answers its
// sizeHint from here, so the view's layout after a page is appended measures
// the new rows only (the others cost a look-up).
//
// It follows the model of the rows it is asked about: rows inserted or
// removed take their kept heights along, a row whose data changed is
// measured again, and a reset or reordered model forgets every height.
// Only the rows of a flat list are kept; rows with a parent are measured
// every time.
//
//   m_heights = new RowHeightCache([](const QModelIndex &index) { return heightOf(index); }, this);
//   QSize sizeHint(...) const override { return {option.rect.width(), m_heights->height(index)}; }
class RowHeightCache : public QObject
{
    Q_OBJECT
public:
    using Measure = std::function<int(const QModelIndex &index)>;

    explicit RowHeightCache(Measure measure, QObject *parent = nullptr);

    // The row's height, measured now if it is not kept.
    int height(const QModelIndex &index);
    // How many times a row was measured since the cache was made.
    qsizetype measurements() const { return m_measurements; }

private:
    void follow(const QAbstractItemModel *model);
    void forget();
    void insert(const QModelIndex &parent, int first, int last);
    void remove(const QModelIndex &parent, int first, int last);
    void changed(const QModelIndex &topLeft, const QModelIndex &bottomRight);

    Measure m_measure;
    QPointer<const QAbstractItemModel> m_model;
    QList<QMetaObject::Connection> m_connections;
    // One a row; below zero: not measured.
    std::vector<int> m_heights;
    qsizetype m_measurements = 0;
};
