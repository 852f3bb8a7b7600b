#include "platform/HttpTransport.h"

#include "platform/PluginLoader.h"

namespace {
const QString kPluginFile = QStringLiteral("libchenghe_http.so");
}

HttpTransport *HttpTransport::instance()
{
    static HttpTransport *transport = qobject_cast<HttpTransport *>(PluginLoader::load(kPluginFile, "http"));
    return transport;
}

void HttpTransport::preload()
{
    PluginLoader::preload(kPluginFile);
}
