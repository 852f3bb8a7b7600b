#pragma once

#include <QList>
#include <QString>

class QObject;

// Finds and loads one of the app's own plugins (the parts whose libraries are
// too large to map at start-up), beside the executable for an installed app or
// in the build's plugin folder for the app and the tests run from the build
// tree.
class PluginLoader
{
public:
    PluginLoader() = delete;

    // The plugin's root object, or nullptr (with a warning naming what is
    // missing) when no folder has a loadable file of that name.
    static QObject *load(const QString &fileName, const char *what);
    // Maps the plugin's file and the libraries it needs on a thread of its
    // own, so that a later load() on the GUI thread finds them mapped and
    // only makes the root object. The mapping (reading and relocating some
    // megabytes of libraries) is what holds the screen otherwise. Returns at
    // once; nothing happens when the plugin is missing.
    static void preload(const QString &fileName);
    // The plugin's file in the first folder that has one; empty when none does.
    static QString find(const QString &fileName);

    // One call of load(): which plugin, and when it began and ended, in
    // nanoseconds of the monotonic clock (std::chrono::steady_clock). A
    // watchdog of the GUI thread tells by them a plugin's first load from
    // anything else that held the thread at the same time.
    struct Load
    {
        QString fileName;
        qint64 beganNs = 0;
        qint64 endedNs = 0;
        // Made on the application's main (GUI) thread.
        bool mainThread = false;
    };
    // Every load() of the process so far, oldest first.
    static QList<Load> loads();
};
