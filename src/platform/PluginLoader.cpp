#include "platform/PluginLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QPluginLoader>
#include <QtDebug>

#include <thread>

namespace PluginBuildFolder {
const char *path();
}

QString PluginLoader::find(const QString &fileName)
{
    const QString appDir = QCoreApplication::applicationDirPath();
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
        library.load();
    }).detach();
}

QObject *PluginLoader::load(const QString &fileName, const char *what)
{
    const QString appDir = QCoreApplication::applicationDirPath();
    const QStringList folders{appDir + QStringLiteral("/plugins"), appDir, QString::fromUtf8(PluginBuildFolder::path())};
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(fileName);
        if (!QFile::exists(path))
            continue;
        QPluginLoader loader(path);
        if (QObject *root = loader.instance())
            return root;
        qWarning("%s plugin %s could not be loaded: %s", what, qPrintable(path), qPrintable(loader.errorString()));
    }
    qWarning("no %s plugin found", what);
    return nullptr;
}
