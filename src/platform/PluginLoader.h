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
    // Maps the plugin's file and the libraries it needs on a thread of its
    // own, so that a later load() on the GUI thread finds them mapped and
    // only makes the root object. The mapping (reading and relocating some
    // megabytes of libraries) is what holds the screen otherwise. Returns at
    // once; nothing happens when the plugin is missing.
    static void preload(const QString &fileName);
    // The plugin's file in the first folder that has one; empty when none does.
    static QString find(const QString &fileName);
};
