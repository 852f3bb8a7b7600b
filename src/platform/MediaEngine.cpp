#include "platform/MediaEngine.h"

#include "platform/PluginLoader.h"

MediaEngine *MediaEngine::instance()
{
    static MediaEngine *engine =
        qobject_cast<MediaEngine *>(PluginLoader::load(QStringLiteral("libchenghe_media.so"), "media"));
    return engine;
}
