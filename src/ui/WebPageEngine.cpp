#include "ui/WebPageEngine.h"

#include "platform/PluginLoader.h"
#include "ui/Window.h"

WebPageEngine *WebPageEngine::instance()
{
    static WebPageEngine *engine = [] {
        auto *loaded =
            qobject_cast<WebPageEngine *>(PluginLoader::load(QStringLiteral("libchenghe_webpage.so"), "web page"));
        // Before the first web view is made.
        if (loaded)
            Window::prepareForWebPages();
        return loaded;
    }();
    return engine;
}
