/*
 * Finds plugin files in three folders and loads them through QPluginLoader, or maps them early on
 * detached threads. Each load() call's start and end times go into a process-wide list guarded by
 * a mutex, and loads() returns a copy of it.
 */
#include "platform/PluginLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QPluginLoader>
#include <QThread>
#include <QtDebug>

#include <chrono>
#include <mutex>
#include <thread>

namespace PluginBuildFolder {
const char *path();
}

namespace {

// Guards g_loads, since load() may run on any thread while loads() reads the list.
std::mutex g_loadsMutex;
QList<PluginLoader::Load> g_loads;

qint64 monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Notes the load from its start to its end, however it ends.
class LoadRecord
{
public:
    explicit LoadRecord(const QString &fileName)
        : m_fileName(fileName)
        , m_began(monotonicNs())
        , m_mainThread(QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
    {
    }
    // Recorded in the destructor, so a successful load, a file that fails and a plugin found
    // nowhere all end up in the list.
    ~LoadRecord()
    {
        const qint64 ended = monotonicNs();
        std::lock_guard lock(g_loadsMutex);
        g_loads.append({m_fileName, m_began, ended, m_mainThread});
    }
    LoadRecord(const LoadRecord &) = delete;
    LoadRecord &operator=(const LoadRecord &) = delete;

private:
    QString m_fileName;
    qint64 m_began;
    bool m_mainThread;
};

} // namespace

QList<PluginLoader::Load> PluginLoader::loads()
{
    std::lock_guard lock(g_loadsMutex);
    return g_loads;
}

QString PluginLoader::find(const QString &fileName)
{
    const QString appDir = QCoreApplication::applicationDirPath();
    // The order matters: a copy in the executable's plugins folder wins over one in the build
    // tree. load() searches the same list and must stay in step with it.
    const QStringList folders{appDir + QStringLiteral("/plugins"), appDir, QString::fromUtf8(PluginBuildFolder::path())};
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(fileName);
        if (QFile::exists(path))
            return path;
    }
    return {};
}

void PluginLoader::preload(const QString &fileName)
{
    const QString path = find(fileName);
    if (path.isEmpty())
        return;
    // The library stays mapped for the process (as load() keeps it), so the
    // thread needs no owner and nothing waits for it.
    std::thread([path] {
        QLibrary library(path);
        library.setLoadHints(QLibrary::PreventUnloadHint);
        // The result is ignored; if mapping fails, a later load() reports it.
        library.load();
    }).detach();
}

QObject *PluginLoader::load(const QString &fileName, const char *what)
{
    // Made first, so the recorded span covers the whole folder search.
    const LoadRecord record(fileName);
    const QString appDir = QCoreApplication::applicationDirPath();
    const QStringList folders{appDir + QStringLiteral("/plugins"), appDir, QString::fromUtf8(PluginBuildFolder::path())};
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(fileName);
        if (!QFile::exists(path))
            continue;
        QPluginLoader loader(path);
        if (QObject *root = loader.instance())
            return root;
        // A file that fails to load does not end the search; the next folder is tried.
        qWarning("%s plugin %s could not be loaded: %s", what, qPrintable(path), qPrintable(loader.errorString()));
    }
    qWarning("no %s plugin found", what);
    return nullptr;
}
