#include "ui/WebPageEngine.h"

#include "platform/PluginLoader.h"
#include "ui/Window.h"

#include <private/qguiapplication_p.h>
#include <qpa/qplatformintegration.h>

WebPageEngine *WebPageEngine::instance()
{
    static WebPageEngine *engine = [] {
        auto *loaded =
            qobject_cast<WebPageEngine *>(PluginLoader::load(QStringLiteral("libchenghe_webpage.so"), "web page"));
        // Before the first web view is made: where OpenGL is there, the
        // windows compose with it. Where it is not but the platform's windows
        // compose a web view through Qt's GPU composer (X, Wayland), that
        // composer would fail at the first frame: the engine draws its pages
        // without OpenGL instead. Elsewhere (offscreen) nothing composes
        // them through OpenGL.
        if (loaded && Window::canDrawWithOpenGL())
            Window::prepareForWebPages();
        else if (loaded
                 && QGuiApplicationPrivate::platformIntegration()->hasCapability(
                     QPlatformIntegration::RhiBasedRendering))
            loaded->drawWithoutOpenGL();
        return loaded;
    }();
    return engine;
}
