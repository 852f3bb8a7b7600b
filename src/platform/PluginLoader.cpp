#include "platform/PluginLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPluginLoader>
#include <QtDebug>

namespace PluginBuildFolder {
const char *path();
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
