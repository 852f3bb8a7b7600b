#pragma once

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
};
