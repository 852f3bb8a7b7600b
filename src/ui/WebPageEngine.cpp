#include "ui/WebPageEngine.h"

#include "platform/PluginLoader.h"

WebPageEngine *WebPageEngine::instance()
{
    static WebPageEngine *engine =
        qobject_cast<WebPageEngine *>(PluginLoader::load(QStringLiteral("libchenghe_webpage.so"), "web page"));
    return engine;
}
