// HTTP on Qt Network, built as a plugin so that the app starts without
// loading the network libraries and the Kerberos and proxy libraries behind
// them.

#include "platform/HttpTransport.h"

#include <QBasicTimer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QIODevice>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkCacheMetaData>
#include <QNetworkDiskCache>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimerEvent>

#include <cstring>
#include <memory>

namespace {

// A POST body the network layer can read once only. Qt's HTTP layer resends
// a request by itself when the connection closes before any answer byte; it
// cannot know whether the server acted on it, and for a sign-in, a payment or
// a refund a second copy must never be sent. A body that cannot be rewound
// turns that resend into a failure (ContentReSendError), which the user sees
// as the server error; a new tap is a new, deliberate request.
class OneShotBody : public QIODevice
{
public:
    explicit OneShotBody(QByteArray data)
        : m_data(std::move(data))
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return true; }
    qint64 size() const override { return m_data.size(); }
    qint64 bytesAvailable() const override { return m_data.size() - m_read; }
    bool atEnd() const override { return m_read >= m_data.size(); }
    bool reset() override { return false; }
    bool seek(qint64) override { return false; }

protected:
    qint64 readData(char *out, qint64 maxSize) override
    {
        if (m_read >= m_data.size())
            return -1;
        const qint64 n = qMin(maxSize, m_data.size() - m_read);
        memcpy(out, m_data.constData() + m_read, size_t(n));
        m_read += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_read = 0;
};

HttpCall::Error callError(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::NoError:
        return HttpCall::Error::None;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
        return HttpCall::Error::ConnectionRefused;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProxyConnectionClosedError:
        return HttpCall::Error::ConnectionClosed;
    case QNetworkReply::ContentReSendError:
        return HttpCall::Error::ResendRefused;
    case QNetworkReply::HostNotFoundError:
        return HttpCall::Error::HostNotFound;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return HttpCall::Error::TimedOut;
    case QNetworkReply::OperationCanceledError:
        return HttpCall::Error::Cancelled;
    case QNetworkReply::SslHandshakeFailedError:
        return HttpCall::Error::TlsFailed;
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return HttpCall::Error::NetworkDown;
    case QNetworkReply::ProtocolUnknownError:
        return HttpCall::Error::UnsupportedProtocol;
    case QNetworkReply::InsecureRedirectError:
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::ProtocolFailure:
        return HttpCall::Error::BadProtocol;
    default:
        return HttpCall::Error::Other;
    }
}

class QtHttpCall final : public HttpCall
{
public:
    // transferTimeoutMs: how long the call may go without any data moving
    // before it ends as timed out (0: no limit).
    QtHttpCall(QNetworkReply *reply, Callbacks callbacks, int transferTimeoutMs)
        : m_reply(reply)
        , m_callbacks(std::move(callbacks))
        , m_timeoutMs(transferTimeoutMs)
    {
        live().append(this);
        reply->setParent(this);
        connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
            m_lastData.start();
            if (m_callbacks.headersArrived)
                m_callbacks.headersArrived(this);
        });
        connect(reply, &QNetworkReply::readyRead, this, [this] {
            m_lastData.start();
            if (m_callbacks.readyRead)
                m_callbacks.readyRead(this);
        });
        // Only a caller that follows the progress pays for its signal.
        if (m_callbacks.progress) {
            connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
                m_callbacks.progress(this, received, total);
            });
        }
        connect(reply, &QNetworkReply::finished, this, [this] {
            m_timeout.stop();
            if (m_callbacks.finished)
                m_callbacks.finished(this);
        });
        if (m_timeoutMs > 0) {
            // The transfer time-out is kept here rather than by the network
            // layer (QNetworkRequest::setTransferTimeout), which restarts a
            // timer through a queued call on every bit of progress: that
            // costs each request several turns of the event loop. Here one
            // timer looks at the time of the last data when it fires.
            connect(reply, &QNetworkReply::uploadProgress, this, [this] { m_lastData.start(); });
            m_lastData.start();
            m_timeout.start(m_timeoutMs, this);
        }
    }

    ~QtHttpCall() override
    {
        live().removeOne(this);
        endQuietly();
    }

    // Every call not yet deleted, so that the transport can end them while
    // its network manager still exists.
    static QList<QtHttpCall *> &live()
    {
        static QList<QtHttpCall *> calls;
        return calls;
    }

    // Ends the call without calling back and lets its reply go; a reply that
    // has finished has nothing left to say.
    void endQuietly()
    {
        m_timeout.stop();
        if (!m_reply)
            return;
        m_reply->disconnect(this);
        if (!m_reply->isFinished())
            m_reply->abort();
    }

    void dropReply()
    {
        endQuietly();
        delete m_reply.data();
    }

    Error error() const override { return m_reply ? callError(m_reply->error()) : Error::Cancelled; }
    int errorNumber() const override { return m_reply ? int(m_reply->error()) : 0; }
    int httpStatus() const override
    {
        return m_reply ? m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
    }
    QByteArray header(const QByteArray &name) const override { return m_reply ? m_reply->rawHeader(name) : QByteArray(); }
    QByteArray read(qint64 maxBytes) override
    {
        // Asked for what has arrived only: QIODevice::read(n) sets aside n
        // bytes first, and the callers' bound (the largest answer taken) is
        // megabytes while an answer is mostly a few hundred bytes.
        return m_reply ? m_reply->read(qMin(maxBytes, m_reply->bytesAvailable())) : QByteArray();
    }
    QByteArray readAll() override { return m_reply ? m_reply->readAll() : QByteArray(); }
    bool isOpen() const override { return m_reply && m_reply->isOpen(); }
    QUrl url() const override { return m_reply ? m_reply->url() : QUrl(); }
    void abort() override
    {
        if (m_reply)
            m_reply->abort();
    }

protected:
    void timerEvent(QTimerEvent *event) override
    {
        if (event->timerId() != m_timeout.timerId())
            return HttpCall::timerEvent(event);
        const qint64 quiet = m_lastData.elapsed();
        if (quiet < m_timeoutMs) {
            m_timeout.start(int(m_timeoutMs - quiet), this);
            return;
        }
        // Ends as cancelled, which the caller reads as the time-out.
        m_timeout.stop();
        if (m_reply)
            m_reply->abort();
    }

private:
    QPointer<QNetworkReply> m_reply;
    Callbacks m_callbacks;
    int m_timeoutMs = 0;
    QBasicTimer m_timeout;
    QElapsedTimer m_lastData;
};

class QtHttpDiskCache final : public HttpDiskCache
{
public:
    QtHttpDiskCache(const QString &directory, qint64 maximumBytes)
    {
        m_cache.setCacheDirectory(directory);
        m_cache.setMaximumCacheSize(maximumBytes);
    }

    QByteArray find(const QUrl &url) override
    {
        const QNetworkCacheMetaData meta = m_cache.metaData(url);
        if (!meta.isValid()
            || (meta.expirationDate().isValid() && meta.expirationDate() < QDateTime::currentDateTimeUtc()))
            return {};
        std::unique_ptr<QIODevice> device(m_cache.data(url));
        return device ? device->readAll() : QByteArray();
    }

    void store(const QUrl &url, const QByteArray &body, const QDateTime &expires) override
    {
        QNetworkCacheMetaData meta;
        meta.setUrl(url);
        meta.setSaveToDisk(true);
        meta.setExpirationDate(expires);
        if (QIODevice *device = m_cache.prepare(meta)) {
            device->write(body);
            m_cache.insert(device);
        }
    }

    qint64 size() override { return m_cache.cacheSize(); }

private:
    QNetworkDiskCache m_cache;
};

} // namespace

class QtHttpTransport : public QObject, public HttpTransport
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID HttpTransport_iid)
    Q_INTERFACES(HttpTransport)

public:
    QtHttpTransport()
    {
        s_live = this;
        // The plugin outlives the application object (plugins are unloaded
        // at the process's very end), but the manager's network thread must
        // not: left running, it may deliver into an application that is
        // gone. So the calls end, and the manager goes, with the application.
        qAddPostRoutine(&QtHttpTransport::endWithTheApplication);
    }
    ~QtHttpTransport() override
    {
        if (s_live == this)
            s_live = nullptr;
    }

    HttpCall *send(const HttpRequest &request, HttpCall::Callbacks callbacks) override
    {
        QNetworkRequest out(request.url);
        // Certificates and host names are checked with the system's defaults.
        // The transfer time-out is the call's own (see QtHttpCall).
        if (request.redirects == HttpRequest::Redirects::None) {
            out.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        } else {
            out.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
            out.setMaximumRedirectsAllowed(request.maxRedirects);
        }
        for (const auto &[name, value] : request.headers)
            out.setRawHeader(name, value);
        QNetworkReply *reply = nullptr;
        if (request.post) {
            // The body is handed over unbuffered and with its length, so the
            // network layer cannot keep a copy to send again.
            out.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
            auto *body = new OneShotBody(request.body);
            out.setHeader(QNetworkRequest::ContentLengthHeader, body->size());
            reply = manager().post(out, body);
            body->setParent(reply);
        } else {
            reply = manager().get(out);
        }
        return new QtHttpCall(reply, std::move(callbacks), request.transferTimeoutMs);
    }

    bool isOffline() override
    {
        // Loaded when a failure first asks, not with the first request: its
        // backend is a plugin of its own (and a D-Bus connection), which
        // would hold the first screen that sends anything. Its backends read
        // the state as they start, so the first answer is already known.
        if (QNetworkInformation *info = networkInformation())
            return info->reachability() == QNetworkInformation::Reachability::Disconnected;
        return false;
    }

    std::unique_ptr<HttpDiskCache> openDiskCache(const QString &directory, qint64 maximumBytes) override
    {
        return std::make_unique<QtHttpDiskCache>(directory, maximumBytes);
    }

private:
    QNetworkAccessManager &manager()
    {
        if (!m_manager)
            m_manager = std::make_unique<QNetworkAccessManager>();
        return *m_manager;
    }

    static void endWithTheApplication()
    {
        // The replies first, while their manager exists.
        const QList<QtHttpCall *> calls = QtHttpCall::live();
        for (QtHttpCall *call : calls)
            call->dropReply();
        if (s_live)
            s_live->m_manager.reset();
    }

    static QNetworkInformation *networkInformation()
    {
        static QNetworkInformation *info = [] {
            QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
            return QNetworkInformation::instance();
        }();
        return info;
    }

    static inline QtHttpTransport *s_live = nullptr;
    std::unique_ptr<QNetworkAccessManager> m_manager;
};

#include "QtHttpTransport.moc"
