/*
 * The first instance() call loads the position plugin; later calls reuse its result, nullptr
 * included.
 */
#include "platform/PositionEngine.h"

#include "platform/PluginLoader.h"

PositionEngine *PositionEngine::instance()
{
    static PositionEngine *engine =
        qobject_cast<PositionEngine *>(PluginLoader::load(QStringLiteral("libchenghe_position.so"), "position"));
    return engine;
}
