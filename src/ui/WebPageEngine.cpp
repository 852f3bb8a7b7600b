#include "ui/WebPageEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>
#include <QtDebug>

namespace {
// Beside the executable for an installed app; the build's own plugin folder
// for the app and the tests run from the build tree.
QStringList pluginFolders()
{
    const QString appDir = QCoreApplication::applicationDirPath();
    return {appDir + QStringLiteral("/plugins"), appDir, QStringLiteral(APP_PLUGIN_BUILD_DIR)};
}
} // namespace

WebPageEngine *WebPageEngine::instance()
{
    static WebPageEngine *engine = [] () -> WebPageEngine * {
        const QString file = QStringLiteral("libchenghe_webpage.so");
        for (const QString &folder : pluginFolders()) {
            const QString path = QDir(folder).filePath(file);
            if (!QFile::exists(path))
                continue;
            QPluginLoader loader(path);
            if (auto *found = qobject_cast<WebPageEngine *>(loader.instance()))
                return found;
            qWarning("web page plugin %s could not be loaded: %s", qPrintable(path), qPrintable(loader.errorString()));
        }
        qWarning("no web page plugin found");
        return nullptr;
    }();
    return engine;
}
