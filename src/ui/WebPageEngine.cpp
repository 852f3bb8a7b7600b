#include "ui/WebPageEngine.h"

#include "platform/PluginLoader.h"
#include "ui/Window.h"

WebPageEngine *WebPageEngine::instance()
{
    static WebPageEngine *engine = [] {
        auto *loaded =
            qobject_cast<WebPageEngine *>(PluginLoader::load(QStringLiteral("libchenghe_webpage.so"), "web page"));
        // Before the first web view is made: where OpenGL is there, the
        // windows compose with it; where it is not, the engine draws its
        // pages without it (a window cannot compose them through OpenGL).
        if (loaded && Window::canDrawWithOpenGL())
            Window::prepareForWebPages();
        else if (loaded)
            loaded->drawWithoutOpenGL();
        return loaded;
    }();
    return engine;
}
