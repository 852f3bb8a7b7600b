#pragma once

#include <QList>
#include <QString>

#include <functional>

// The screens that no tab opens (the customer credit screens, the points
// mall, the addresses) are reached from the me tab's "更多服务" list. Each
// module adds its entries at start-up, the way it registers its screens; the
// list shows them in the order they were added.
struct MoreServiceEntry
{
    QString title;
    QString iconNamed;
    // The screen opened: a storyboard name and identifier of the registry
    // (CommonHelp::kClassNames and the class name for a screen registered
    // by class).
    QString storyboard;
    QString identifier;
    // Called when the list that shows the entry opens, so that its screen
    // opens without waiting (the scanner's camera engine starts); may be empty.
    std::function<void()> prepare = {};
};

class MoreServices
{
public:
    MoreServices() = delete;

    // Adds an entry; an entry with the same title replaces the earlier one,
    // so registering twice does not show a row twice.
    static void addEntry(const MoreServiceEntry &entry);
    static QList<MoreServiceEntry> entries();
    // Tests start from an empty list.
    static void clear();
};
