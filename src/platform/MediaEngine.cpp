#include "platform/MediaEngine.h"

#include "platform/PluginLoader.h"

namespace {
const QString kPluginFile = QStringLiteral("libchenghe_media.so");
}

MediaEngine *MediaEngine::instance()
{
    static MediaEngine *engine = qobject_cast<MediaEngine *>(PluginLoader::load(kPluginFile, "media"));
    return engine;
}

void MediaEngine::preload()
{
    PluginLoader::preload(kPluginFile);
}
