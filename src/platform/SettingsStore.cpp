/*
 * Keeps the application's settings in a process-wide in-memory map and writes them to disk on a
 * worker thread of its own. The map is filled from the QSettings file on first access. After that,
 * each change updates the map and is appended, under the same mutex, to a queue whose running
 * count flush() waits on. The worker takes the whole queue at once, applies it through its own
 * QSettings, syncs, restores owner-only permissions and records how far it got. The SettingsStore
 * statics only forward to that single Store.
 */
#include "platform/SettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QSettings>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// The file holds the token: it is created readable by the user only before
// anything is written, and kept so after every write.
void restrictFile(const QString &path)
{
    // With no path there is nothing to create or restrict.
    if (path.isEmpty())
        return;
    if (!QFileInfo::exists(path)) {
        // QFile cannot create missing directories, so the folder is made first; the empty file
        // then exists before QSettings puts any content in it.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.close();
    }
    // Set again on every call, so a file that a write replaced gets owner-only permissions back.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// One queued edit: key is unused for Clear, and value matters only for Set.
struct Change
{
    enum class Kind { Set, Remove, Clear };
    Kind kind;
    QString key;
    QVariant value;
};

class Store
{
public:
    static Store &instance()
    {
        // Built on first use, with thread-safe initialisation, and destroyed at static
        // destruction.
        static Store store;
        return store;
    }

    // Destroying a std::thread that is still joinable terminates the program; stopping first also
    // writes out whatever is queued.
    ~Store() { stopWorker(); }

    QVariant value(const QString &key, const QVariant &defaultValue)
    {
        std::lock_guard lock(m_mutex);
        // Reads never touch the disk after the first load; they see every change at once, even
        // before the worker writes it.
        loadLocked();
        return m_values.value(key, defaultValue);
    }

    bool contains(const QString &key)
    {
        std::lock_guard lock(m_mutex);
        loadLocked();
        return m_values.contains(key);
    }

    void change(Change change)
    {
        {
            std::lock_guard lock(m_mutex);
            // The map is edited and the change is queued under one lock, so the disk receives
            // changes in the same order the map took them.
            loadLocked();
            switch (change.kind) {
            case Change::Kind::Set:
                m_values.insert(change.key, change.value);
                break;
            case Change::Kind::Remove:
                m_values.remove(change.key);
                break;
            case Change::Kind::Clear:
                m_values.clear();
                break;
            }
            m_queue.append(std::move(change));
            // Counts every change ever queued; flush() and the worker's m_written are compared
            // against it.
            ++m_queued;
            startWorkerLocked();
        }
        // Notified after the lock is released, so the woken worker does not block at once on the
        // mutex.
        m_wake.notify_one();
    }

    void flush()
    {
        std::unique_lock lock(m_mutex);
        // Example: with 5 changes queued, target is 5, and the wait ends once a batch covering
        // them sets m_written to 5. Changes queued later do not extend this wait. With nothing
        // ever queued, both counts are 0 and flush returns at once.
        const quint64 target = m_queued;
        // The joinable test releases waiters once stopWorker has reset the thread, so flush cannot
        // hang after a stop.
        m_done.wait(lock, [this, target] { return m_written >= target || !m_worker.joinable(); });
    }

    QString fileName()
    {
        std::lock_guard lock(m_mutex);
        loadLocked();
        return m_fileName;
    }

    // At the application's end: what is queued goes to disk before the
    // worker stops.
    static void stopAtExit() { instance().stopWorker(); }

private:
    Store() = default;

    // The file is read once, by whoever asks first; from then on the
    // in-memory copy is the truth and the file follows it.
    void loadLocked()
    {
        if (m_loaded)
            return;
        // Set before reading; the caller holds the mutex, so the file is read only once.
        m_loaded = true;
        // A default QSettings finds its file from the application's organisation and name.
        const QSettings settings;
        m_fileName = settings.fileName();
        const QStringList keys = settings.allKeys();
        for (const QString &key : keys)
            m_values.insert(key, settings.value(key));
    }

    void startWorkerLocked()
    {
        if (m_worker.joinable())
            return;
        // The worker starts on the first change, and again after a stop. The flag is cleared so
        // the new thread does not exit at once.
        m_stopping = false;
        m_worker = std::thread([this] { work(); });
        if (!m_postRoutineAdded && QCoreApplication::instance()) {
            m_postRoutineAdded = true;
            // Registered once, and only while a QCoreApplication exists; post routines run when it
            // is destroyed, so the queue is drained while Qt is still up.
            qAddPostRoutine(&Store::stopAtExit);
        }
    }

    void stopWorker()
    {
        {
            std::lock_guard lock(m_mutex);
            if (!m_worker.joinable())
                return;
            // The worker leaves only when the queue is empty, so the join below waits for every
            // queued change.
            m_stopping = true;
        }
        m_wake.notify_one();
        // Joined outside the lock, because the worker needs the mutex to finish its last batch.
        m_worker.join();
        std::lock_guard lock(m_mutex);
        m_worker = std::thread();
        // Wakes any flush() still waiting; the thread is now not joinable, which ends its wait.
        m_done.notify_all();
    }

    void work()
    {
        // Made and used on this thread only; it shares the file's parsed
        // contents with no other QSettings, as nothing else keeps one open.
        std::unique_ptr<QSettings> settings;
        for (;;) {
            QList<Change> batch;
            quint64 upTo = 0;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return !m_queue.isEmpty() || m_stopping; });
                if (m_queue.isEmpty())
                    break; // stopping, and everything is written
                // Takes the whole queue and leaves it empty, so changes made during the disk write
                // go into the next batch. upTo is read under the same lock and therefore covers
                // exactly this batch and earlier.
                batch.swap(m_queue);
                upTo = m_queued;
            }
            if (!settings)
                settings = std::make_unique<QSettings>();
            // Restricted before the write, so the first contents land in a file only its owner can
            // read.
            restrictFile(settings->fileName());
            for (const Change &change : std::as_const(batch)) {
                switch (change.kind) {
                case Change::Kind::Set:
                    settings->setValue(change.key, change.value);
                    break;
                case Change::Kind::Remove:
                    settings->remove(change.key);
                    break;
                case Change::Kind::Clear:
                    settings->clear();
                    break;
                }
            }
            settings->sync();
            restrictFile(settings->fileName());
            {
                std::lock_guard lock(m_mutex);
                // Advanced only after sync(), so a flush() that returns means the changes are on
                // disk.
                m_written = upTo;
            }
            m_done.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::thread m_worker;
    bool m_stopping = false;
    bool m_postRoutineAdded = false;
    bool m_loaded = false;
    QString m_fileName;
    QHash<QString, QVariant> m_values;
    QList<Change> m_queue;
    quint64 m_queued = 0;
    quint64 m_written = 0;
};

} // namespace

QVariant SettingsStore::value(const QString &key, const QVariant &defaultValue)
{
    return Store::instance().value(key, defaultValue);
}

bool SettingsStore::contains(const QString &key)
{
    return Store::instance().contains(key);
}

void SettingsStore::setValue(const QString &key, const QVariant &value)
{
    // setValue, remove and clear return as soon as the map has changed; only flush() waits for the
    // disk.
    Store::instance().change({Change::Kind::Set, key, value});
}

void SettingsStore::remove(const QString &key)
{
    Store::instance().change({Change::Kind::Remove, key, {}});
}

void SettingsStore::clear()
{
    Store::instance().change({Change::Kind::Clear, {}, {}});
}

void SettingsStore::flush()
{
    Store::instance().flush();
}

QString SettingsStore::fileName()
{
    return Store::instance().fileName();
}
