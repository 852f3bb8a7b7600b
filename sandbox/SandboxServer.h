#pragma once

#include "sandbox/SandboxChaos.h"
#include "sandbox/SandboxMemory.h"
#include "sandbox/SandboxRealSizes.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QDateTime>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrlQuery>
#include <functional>
#include <memory>

// One request as the sandbox received it.
struct SandboxRequest
{
    QString method;   // "GET", "POST", ...
    QString path;     // the path exactly as received, e.g. "/public//goods"
    QString server;   // "app", "opi", "merchant", "public", "store", "pages", or "" when unknown
    QString endpoint; // the service path below the server, e.g. "account/login"
    QUrlQuery query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    QJsonObject json; // the body parsed as a JSON object (empty otherwise)

    QByteArray header(const QByteArray &name) const; // case-insensitive; empty when absent
    bool hasHeader(const QByteArray &name) const;
};

// What the sandbox answers instead of the fixture for one server path.
struct SandboxOverride
{
    int httpStatus = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    int delayMs = 0;
    bool dropConnection = false; // close the connection without answering
    QList<QPair<QByteArray, QByteArray>> headers; // further answer headers (e.g. Location)

    static SandboxOverride json(const QJsonObject &answer, int httpStatus = 200);
    static SandboxOverride text(const QByteArray &body, const QByteArray &contentType = "text/plain", int httpStatus = 200);
    static SandboxOverride httpError(int httpStatus, const QByteArray &body = {}, const QByteArray &contentType = "text/html");
    static SandboxOverride drop();
    // An empty answer with the status (301, 302, 307, 308...) pointing to location.
    static SandboxOverride redirect(const QByteArray &location, int httpStatus = 307);
    SandboxOverride delayed(int ms) const;
};

// The local stand-in for the service's servers on loopback. Each server has
// its own path prefix:
//   /root/app/v2/<path>  application server ("app")
//   /opi/app/v2/<path>   instalment server  ("opi")
//   /opi/app/m/<path>    merchant server    ("merchant")
//   /public/<path>       public server      ("public"; POSTs arrive as /public//<path>)
//   /store/lookup        the store's version lookup ("store")
//   /tiles/<z>/<x>/<y>.png map tiles the sandbox draws ("tiles")
//   /geocode/reverse     places around a coordinate ("geocode")
//   /root/<page>         the service's web pages under rootURL ("pages"),
//                        banner pictures (*.png) and the payment-code
//                        pictures /root/qrcode.png?text=... drawn on request
// Answers come from fixtures/<server>/<path>.json (or .html / .txt); tests
// replace single answers with overrides and read the request log.
class SandboxServer : public QObject
{
    Q_OBJECT
public:
    explicit SandboxServer(QObject *parent = nullptr);
    ~SandboxServer() override;

    // Listens on 127.0.0.1; port 0 picks a free one. False when it cannot.
    bool listen(quint16 port = 0);
    quint16 port() const;
    QString baseUrl() const; // "http://127.0.0.1:N/"
    QString rootUrl() const;
    QString publicUrl() const;
    QString opiUrl() const;
    QString storeLookupUrl() const;

    void setFixturesDir(const QString &dir);
    QString fixturesDir() const;

    void setOverride(const QString &server, const QString &endpoint, const SandboxOverride &answer);
    // Decides the answer per request (e.g. different answers in turn).
    void setHandler(const QString &server, const QString &endpoint,
                    std::function<SandboxOverride(const SandboxRequest &)> handler);
    void clearOverride(const QString &server, const QString &endpoint);
    void clearOverrides();

    // Remembering: the changes a user makes (shop name, tiles, read and
    // deleted messages, bound and deleted cards) hold until the server stops,
    // in memory only (see SandboxMemory). Off by default: tests get the
    // fixtures' answers alone unless they ask for it; sandbox-server turns
    // it on. Turning it on again starts with nothing remembered.
    void setRemembering(bool on);
    bool isRemembering() const { return m_memory != nullptr; }

    // Real sizes: the fixtures' lists grown to what a real server holds
    // (SandboxRealSizes: 200 vouchers, 100 goods, 1,000 messages, 10,000
    // bills of each kind, ten addresses) and pictures of about 2 MB. Off by
    // default; on from the start when the environment has SANDBOX_REAL_SIZES=1.
    void setRealSizes(bool on);
    bool isRealSizes() const { return m_realSizes != nullptr; }

    // Chaos mode: from now on a share of the service's requests is answered
    // wrongly (see SandboxChaos); a chaos with rate 0 ends it. The count of
    // requests and the record of faults start afresh.
    void setChaos(const SandboxChaos &chaos);
    const SandboxChaos &chaos() const { return m_chaos; }

    QList<SandboxRequest> requests() const;
    // The requests for one server path, oldest first.
    QList<SandboxRequest> requestsTo(const QString &server, const QString &endpoint) const;
    void clearRequests();

    // The answer the fixtures give for a request (exposed for tests of the fixtures).
    SandboxOverride fixtureAnswer(const SandboxRequest &request) const;

    // How long, in nanoseconds of the monotonic clock (steady_clock), the
    // sandboxes of this process spent answering on the application's main
    // thread between two moments. A sandbox inside a test shares the app's
    // GUI thread; a watchdog of that thread tells the server's time from
    // the app's by it (a real server answers from elsewhere).
    static qint64 answeringOnMainThreadNs(qint64 beganNs, qint64 endedNs);

    // Splits a received path into server and endpoint.
    static void route(const QString &path, QString *server, QString *endpoint);

    // Fills in the days and times an answer names relative to the moment it
    // is given, so answers with dates (vouchers' ends, the points mall's
    // start times) stay right on any day: "{{today}}", "{{today+N}}" and
    // "{{today-N}}" become that day as "yyyy-MM-dd"; "{{now}}", "{{now+90m}}",
    // "{{now-2h}}" and "{{now+3d}}" that local time as "yyyy-MM-dd HH:mm".
    static QByteArray withTimesFilledIn(const QByteArray &body, const QDateTime &now);
    // The days alone, counted from `today`.
    static QByteArray withDays(const QByteArray &body, const QDate &today);

Q_SIGNALS:
    void requestReceived(const SandboxRequest &request);

private:
    class Http;
    friend class Http;
    SandboxOverride answerFor(const SandboxRequest &request) const;
    SandboxOverride fileAnswer(const SandboxRequest &request) const;
    // The answer of the fixtures as they lie, never grown.
    SandboxOverride plainFixtureAnswer(const SandboxRequest &request) const;

    std::unique_ptr<Http> m_http;
    QString m_fixturesDir;
    QHash<QString, std::function<SandboxOverride(const SandboxRequest &)>> m_handlers;
    QList<SandboxRequest> m_requests;
    SandboxChaos m_chaos;
    std::unique_ptr<SandboxMemory> m_memory;
    std::unique_ptr<SandboxRealSizes> m_realSizes;
};
