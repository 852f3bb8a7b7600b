#pragma once

#include <QList>
#include <QSet>

// Drops duplicate elements in place and returns the list. Only membership is
// promised: callers must not rely on the order of what stays (today the first
// of each kept element stays where it was).
class ArrayExtension
{
public:
    template<typename T>
    static QList<T> &filterTheSameElement(QList<T> &list)
    {
        QSet<T> seen;
        QList<T> kept;
        kept.reserve(list.size());
        for (const T &item : std::as_const(list)) {
            if (!seen.contains(item)) {
                seen.insert(item);
                kept.append(item);
            }
        }
        list = kept;
        return list;
    }
};
