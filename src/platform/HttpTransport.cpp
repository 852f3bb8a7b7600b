/*
 * Loads the HTTP transport plugin on first use and bounds how much of an answer body is kept.
 * BoundedBody::watch fills a call's headersArrived and readyRead callbacks, which share one body
 * through a shared_ptr. A too-large body aborts the call and is emptied. finish() then reads what
 * is left.
 */
#include "platform/HttpTransport.h"

#include "platform/PluginLoader.h"

HttpTransport *HttpTransport::instance()
{
    // Initialised once; a failed load leaves nullptr for the rest of the process and is not
    // retried.
    static HttpTransport *transport =
        qobject_cast<HttpTransport *>(PluginLoader::load(QStringLiteral("libchenghe_http.so"), "http"));
    return transport;
}

std::shared_ptr<BoundedBody> BoundedBody::watch(HttpCall::Callbacks &callbacks, qint64 limit)
{
    // The constructor is private, hence new; each callback holds a copy of the pointer, keeping
    // the body alive as long as the callbacks.
    std::shared_ptr<BoundedBody> body(new BoundedBody(limit));
    callbacks.headersArrived = [body](HttpCall *call) {
        bool known = false;
        // A missing or unparsable Content-Length leaves known false, so only arrived bytes are
        // checked.
        const qint64 length = call->header(QByteArrayLiteral("Content-Length")).toLongLong(&known);
        if (!body->m_tooLarge && known && length > body->m_limit)
            body->overLimit(call);
    };
    callbacks.readyRead = [body](HttpCall *call) {
        if (!body->m_tooLarge && !body->take(call))
            body->overLimit(call);
    };
    return body;
}

void BoundedBody::finish(HttpCall *call)
{
    // A call ended by its time-out is closed and has nothing left to read.
    if (!m_tooLarge && call->isOpen())
        take(call);
}

bool BoundedBody::take(HttpCall *call)
{
    // Reads at most one byte past the limit, enough to detect overflow: with limit 10 and 8 held,
    // up to 3 are read, and 11 means too large.
    m_data += call->read(m_limit + 1 - m_data.size());
    if (m_data.size() <= m_limit)
        return true;
    m_tooLarge = true;
    m_data = QByteArray();
    return false;
}

void BoundedBody::overLimit(HttpCall *call)
{
    m_tooLarge = true;
    m_data = QByteArray();
    call->abort();
}
