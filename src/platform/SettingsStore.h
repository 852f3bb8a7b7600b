#pragma once

#include <QString>
#include <QVariant>

// The app's user defaults (the QSettings file), kept in memory and written to
// disk by a worker thread of its own.
//
// Writing the file means a lock file, a temporary file and two syncs to disk:
// on a busy phone that is easily a tenth of a second, long enough for the
// merchant to feel the screen stop. So a change lands in the in-memory copy
// at once (every later read sees it) and is queued; the worker applies the
// queue in order through a QSettings of its own. Nothing is lost: flush()
// waits until the queue is on disk, and the application's end flushes too.
//
// The file is made readable by the user only before anything is written and
// kept so after every write: it holds the session's token.
//
// Every part of the app reads and writes the defaults only here: a QSettings
// made elsewhere would read the file behind the in-memory copy's back.
class SettingsStore
{
public:
    static QVariant value(const QString &key, const QVariant &defaultValue = QVariant());
    static bool contains(const QString &key);
    static void setValue(const QString &key, const QVariant &value);
    static void remove(const QString &key);
    // Forgets every key (a device back to a fresh install).
    static void clear();

    // Blocks until every change made so far is on disk.
    static void flush();
    // The file the defaults are kept in.
    static QString fileName();
};
