#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtPlugin>

#include <functional>
#include <memory>
#include <utility>

// One HTTP request as the app's code describes it.
struct HttpRequest
{
    enum class Redirects {
        // A 3xx answer is the answer: nothing is followed (a POST must not
        // carry its body on to wherever the server points).
        None,
        // Followed up to maxRedirects times, never from https to http.
        NoLessSafe,
    };

    QUrl url;
    bool post = false;
    // A POST body is sent once and never again: when the connection closes
    // before the answer the request fails instead of being resent.
    QByteArray body;
    QList<std::pair<QByteArray, QByteArray>> headers;
    Redirects redirects = Redirects::NoLessSafe;
    int maxRedirects = 3;
    // Milliseconds without any data before the request ends as timed out; 0 for none.
    int transferTimeoutMs = 0;
};

// A request under way. The callbacks given to HttpTransport::send run on the
// thread that sent it and are handed the call itself; the call is the caller's
// to delete (deleteLater from a callback), and deleting it aborts what is
// still under way without calling back. So a call made the child of its owner
// never calls back into an owner that has gone.
class HttpCall : public QObject
{
public:
    enum class Error {
        None,
        ConnectionRefused,
        ConnectionClosed,
        // The connection closed before the answer and the body was not sent again.
        ResendRefused,
        HostNotFound,
        TimedOut,
        // Ended by abort() (or by the transfer time-out).
        Cancelled,
        TlsFailed,
        NetworkDown,
        UnsupportedProtocol,
        // A refused or endless redirect, or an answer that breaks the protocol.
        BadProtocol,
        Other,
    };

    struct Callbacks
    {
        std::function<void(HttpCall *call)> headersArrived;
        std::function<void(HttpCall *call)> readyRead;
        std::function<void(HttpCall *call, qint64 received, qint64 total)> progress;
        std::function<void(HttpCall *call)> finished;
    };

    using QObject::QObject;

    virtual Error error() const = 0;
    // The transport's own number of the error, for messages.
    virtual int errorNumber() const = 0;
    // 0 when no HTTP answer arrived.
    virtual int httpStatus() const = 0;
    // An answer header by (case-insensitive) name; empty when absent.
    virtual QByteArray header(const QByteArray &name) const = 0;
    virtual QByteArray read(qint64 maxBytes) = 0;
    virtual QByteArray readAll() = 0;
    // False once the call has ended without anything left to read.
    virtual bool isOpen() const = 0;
    virtual QUrl url() const = 0;
    virtual void abort() = 0;
};

// An answer body read as it arrives, up to a limit, so that a broken or
// hostile server can neither fill the memory nor keep the app reading: once
// the announced length or what has arrived goes over the limit, the call is
// aborted and the body dropped.
//
//     HttpCall::Callbacks callbacks;
//     auto body = BoundedBody::watch(callbacks, limit); // sets headersArrived and readyRead
//     callbacks.finished = [body](HttpCall *call) {
//         body->finish(call);                          // what arrived last
//         if (body->tooLarge()) ...; else use(body->data());
//     };
class BoundedBody
{
public:
    // The largest answer of a service the app reads (the servers' JSON, the
    // place search); a longer one counts as broken.
    static constexpr qint64 kServiceAnswerLimit = 2 * 1024 * 1024;

    static std::shared_ptr<BoundedBody> watch(HttpCall::Callbacks &callbacks, qint64 limit);

    // Reads what is left once the call has ended (nothing after an abort).
    void finish(HttpCall *call);
    bool tooLarge() const { return m_tooLarge; }
    const QByteArray &data() const { return m_data; }
    qint64 limit() const { return m_limit; }

private:
    explicit BoundedBody(qint64 limit)
        : m_limit(limit)
    {
    }
    // Reads what has arrived; false (the body dropped) once over the limit.
    bool take(HttpCall *call);
    void overLimit(HttpCall *call);

    qint64 m_limit;
    QByteArray m_data;
    bool m_tooLarge = false;
};

// A disk cache of answer bodies by address, bounded in size.
class HttpDiskCache
{
public:
    virtual ~HttpDiskCache() = default;
    // The stored body, or a null array when none is stored or it has expired.
    virtual QByteArray find(const QUrl &url) = 0;
    virtual void store(const QUrl &url, const QByteArray &body, const QDateTime &expires) = 0;
    virtual qint64 size() = 0;
};

// HTTP for the whole app. The network libraries (and the Kerberos and proxy
// libraries behind them) are only needed once the first request goes out, and
// the first screen sends none, so the transport lives in a plugin of its own
// that is loaded by the first request, never at start-up.
class HttpTransport
{
public:
    virtual ~HttpTransport() = default;

    // Sends the request; the callbacks run as the answer arrives.
    virtual HttpCall *send(const HttpRequest &request, HttpCall::Callbacks callbacks) = 0;
    // Whether the system reports the device offline (false when it cannot tell).
    virtual bool isOffline() = 0;
    virtual std::unique_ptr<HttpDiskCache> openDiskCache(const QString &directory, qint64 maximumBytes) = 0;

    // The transport, its plugin loaded on first use; nullptr (with a warning)
    // when the plugin cannot be found or loaded.
    static HttpTransport *instance();
};

#define HttpTransport_iid "app.chenghe.HttpTransport/2.0"
Q_DECLARE_INTERFACE(HttpTransport, HttpTransport_iid)
