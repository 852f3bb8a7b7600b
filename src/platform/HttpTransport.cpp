#include "platform/HttpTransport.h"

#include "platform/PluginLoader.h"

HttpTransport *HttpTransport::instance()
{
    static HttpTransport *transport =
        qobject_cast<HttpTransport *>(PluginLoader::load(QStringLiteral("libchenghe_http.so"), "http"));
    return transport;
}
