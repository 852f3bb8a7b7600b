#pragma once

#include <QMutex>
#include <QObject>
#include <QString>

class HttpCall;

// The installed version and the newest version published in the store.
// The store values are looked up lazily: a read that finds none starts a
// lookup and returns nothing at once; a later read sees the finished value.
// The app's root-choice class forwards its version operations here.
class VersionHelp : public QObject
{
    Q_OBJECT
public:
    static VersionHelp *shareVersionHelp();

    // The installed version (the application version, read once).
    static QString getCurrentVersion();
    // The store's version / store page address, or a null text while no
    // lookup has finished (which starts one).
    static QString getNewVersion();
    static QString getNewURL();
    // Records the installed version under the user-defaults key JYWVersion.
    static void saveJYWVersion();

    // Starts one lookup of the store values (address and id from the
    // configuration; nothing happens while either is not configured).
    void loadData();

    // Tests forget the stored store values; a lookup still under way is
    // dropped, so that no answer of an earlier test lands later.
    static void resetForTesting();

Q_SIGNALS:
    // Emitted after each lookup that came back, whatever it held.
    void lookupFinished();

private:
    VersionHelp() = default;
    void finish(HttpCall *reply);

    // Written by a finished lookup on the main thread; a reader on any
    // thread sees nothing or both values of one lookup.
    mutable QMutex m_mutex;
    QString m_newVersion;
    QString m_newURL;
};
