/*
 * Serves the app's HTTP calls on the loopback interface from fixture files, with set answers and
 * handlers able to take their place. Http::handleRequest turns each call into a SandboxRequest,
 * and route splits its path into a server and an endpoint. The request is recorded, then answerFor
 * picks the answer: a handler, or else the fixtures (files, pictures, map tiles, payment codes,
 * with placeholders filled in and real sizes applied), rewritten by the memory when it is on.
 * Chaos may then replace that answer, which is written at once, written after a delay, or turned
 * into a dropped connection. AnsweringTime notes the main-thread stretches that
 * answeringOnMainThreadNs later totals.
 */
#include "sandbox/SandboxServer.h"

#include "sandbox/SandboxMap.h"
#include "ui/QRCodeHelp.h"

#include <QAbstractHttpServer>
#include <QCoreApplication>
#include <QThread>
#include <QBuffer>
#include <QImage>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <deque>
#include <mutex>
#include <vector>

namespace SandboxFixturesFolder {
const char *path();
}

namespace {

// Side of the sandbox's payment-code pictures.
constexpr int kQRCodePixels = 400;

// Joins both parts with '|' into the key of m_handlers: "app" and "user/info" give
// "app|user/info".
QString overrideKey(const QString &server, const QString &endpoint)
{
    return server + u'|' + endpoint;
}

// Methods not listed here are all named "OTHER".
QString methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return QStringLiteral("GET");
    case QHttpServerRequest::Method::Post:
        return QStringLiteral("POST");
    case QHttpServerRequest::Method::Put:
        return QStringLiteral("PUT");
    case QHttpServerRequest::Method::Delete:
        return QStringLiteral("DELETE");
    case QHttpServerRequest::Method::Head:
        return QStringLiteral("HEAD");
    case QHttpServerRequest::Method::Options:
        return QStringLiteral("OPTIONS");
    case QHttpServerRequest::Method::Patch:
        return QStringLiteral("PATCH");
    default:
        return QStringLiteral("OTHER");
    }
}

// A value of a request field as text, for comparing with a fixture's "when".
QString fieldText(const QJsonValue &value)
{
    // Both the request and the "when" side pass through here, so equal numbers give equal text
    // (3.0 gives "3"). Arrays and objects give empty text, the same as a missing field.
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
        return QString::number(value.toDouble(), 'g', 17);
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Null:
        return QStringLiteral("null");
    default:
        return QString();
    }
}

// A JSON body field wins over a query item of the same name. An absent field gives empty text, so
// a "when" of "" also matches a request without that field.
QString requestField(const SandboxRequest &request, const QString &name)
{
    if (request.json.contains(name))
        return fieldText(request.json.value(name));
    if (request.query.hasQueryItem(name))
        return request.query.queryItemValue(name, QUrl::FullyDecoded);
    return QString();
}

bool hasRequestField(const SandboxRequest &request, const QString &name)
{
    return request.json.contains(name) || request.query.hasQueryItem(name);
}

// A "when" value of "$any" asks only that the request carries the field
// (any code a scanner sends, for instance); every other value must be equal.
bool matches(const QJsonObject &when, const SandboxRequest &request)
{
    for (auto it = when.begin(); it != when.end(); ++it) {
        if (it.value() == QJsonValue(QStringLiteral("$any"))) {
            if (!hasRequestField(request, it.key()))
                return false;
            continue;
        }
        if (requestField(request, it.key()) != fieldText(it.value()))
            return false;
    }
    // An empty or missing "when" matches every request.
    return true;
}

// Only plain service paths name a fixture file: no "..", no hidden files.
bool isSafeEndpoint(const QString &endpoint)
{
    // Each segment must start with a letter, digit, '_' or '-', so there is no leading slash, no
    // empty segment and no segment starting with a dot. ".." is refused anywhere: "user/info"
    // passes, while ".env" and "a/../b" fail.
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_\\-][A-Za-z0-9_.\\-]*(/[A-Za-z0-9_\\-][A-Za-z0-9_.\\-]*)*$"));
    return allowed.match(endpoint).hasMatch() && !endpoint.contains(QLatin1String(".."));
}

// A JSON body with status 404 and a message naming the server and endpoint, sent as HTTP 404.
SandboxOverride notFound(const SandboxRequest &request)
{
    QJsonObject answer{{QStringLiteral("status"), 404},
                       {QStringLiteral("des"), QStringLiteral("沙盒没有这个接口的答复：%1/%2").arg(request.server, request.endpoint)}};
    return SandboxOverride::json(answer, 404);
}

} // namespace

// Names compare without case and the first match wins. An absent header gives empty bytes, so
// hasHeader is what tells absent from empty.
QByteArray SandboxRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

bool SandboxRequest::hasHeader(const QByteArray &name) const
{
    for (const auto &pair : headers) {
        if (pair.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Serialized compact, with an application/json content type.
SandboxOverride SandboxOverride::json(const QJsonObject &answer, int httpStatus)
{
    SandboxOverride o;
    o.httpStatus = httpStatus;
    o.body = QJsonDocument(answer).toJson(QJsonDocument::Compact);
    o.contentType = "application/json";
    return o;
}

SandboxOverride SandboxOverride::text(const QByteArray &body, const QByteArray &contentType, int httpStatus)
{
    SandboxOverride o;
    o.httpStatus = httpStatus;
    o.body = body;
    o.contentType = contentType;
    return o;
}

// An empty error body carries no content type, so the answer goes out without a Content-Type
// header.
SandboxOverride SandboxOverride::httpError(int httpStatus, const QByteArray &body, const QByteArray &contentType)
{
    SandboxOverride o;
    o.httpStatus = httpStatus;
    o.body = body;
    o.contentType = body.isEmpty() ? QByteArray() : contentType;
    return o;
}

// Only dropConnection is set: handleRequest aborts the socket after delayMs and writes nothing.
SandboxOverride SandboxOverride::drop()
{
    SandboxOverride o;
    o.dropConnection = true;
    return o;
}

// No body and no content type. Because headers is not empty, respond writes the status line and
// headers one by one, with Content-Length 0.
SandboxOverride SandboxOverride::redirect(const QByteArray &location, int httpStatus)
{
    SandboxOverride o;
    o.httpStatus = httpStatus;
    o.contentType = QByteArray();
    o.headers = {{QByteArrayLiteral("Location"), location}};
    return o;
}

SandboxOverride SandboxOverride::delayed(int ms) const
{
    SandboxOverride o = *this;
    o.delayMs = ms;
    return o;
}

namespace {

// The stretches of answering done on the application's main thread, newest
// last; kept for a minute.
struct AnsweringLog
{
    // Guards stretches, since the log is one static object reached from any thread that asks for a
    // total.
    std::mutex mutex;
    // Pairs of (began, ended) in steady-clock nanoseconds.
    std::deque<std::pair<qint64, qint64>> stretches;
};

AnsweringLog &answeringLog()
{
    static AnsweringLog log;
    return log;
}

// Monotonic clock time; the bounds passed to answeringOnMainThreadNs must come from the same clock
// to compare.
qint64 steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Notes the stretch from its making to its end when it runs on the main thread.
class AnsweringTime
{
public:
    AnsweringTime()
        : m_began(steadyNs())
    {
    }
    // Stretches on other threads, or with no application object, are not noted.
    ~AnsweringTime()
    {
        const QCoreApplication *app = QCoreApplication::instance();
        if (!app || QThread::currentThread() != app->thread())
            return;
        const qint64 ended = steadyNs();
        AnsweringLog &log = answeringLog();
        std::lock_guard lock(log.mutex);
        log.stretches.emplace_back(m_began, ended);
        constexpr qint64 kKeptNs = 60'000'000'000;
        // Stretches are appended as they end and the steady clock only rises, so ends rise along
        // the deque and trimming the front drops exactly those that ended over a minute before
        // this one.
        while (!log.stretches.empty() && log.stretches.front().second < ended - kKeptNs)
            log.stretches.pop_front();
    }
    AnsweringTime(const AnsweringTime &) = delete;
    AnsweringTime &operator=(const AnsweringTime &) = delete;

private:
    qint64 m_began;
};

} // namespace

// Clips each noted stretch to the window, then merges overlaps. In a window 0..100, the stretches
// (10,50), (20,30) and (40,70) count 40, then 0, then 20 (from 50 on), for 60 in all. Only
// stretches from the last minute are still in the log.
qint64 SandboxServer::answeringOnMainThreadNs(qint64 beganNs, qint64 endedNs)
{
    std::vector<std::pair<qint64, qint64>> within;
    {
        AnsweringLog &log = answeringLog();
        std::lock_guard lock(log.mutex);
        for (const auto &[began, ended] : log.stretches) {
            const qint64 from = std::max(began, beganNs);
            const qint64 to = std::min(ended, endedNs);
            if (to > from)
                within.emplace_back(from, to);
        }
    }
    // Stretches nest (an answer written within its request's stretch):
    // each moment is counted once.
    std::sort(within.begin(), within.end());
    qint64 total = 0;
    // Every clipped stretch starts at or after beganNs, so the sweep can begin there.
    qint64 coveredTo = beganNs;
    for (const auto &[from, to] : within) {
        const qint64 start = std::max(from, coveredTo);
        if (to > start) {
            total += to - start;
            coveredTo = to;
        }
    }
    return total;
}

// Hands each parsed request to the owning SandboxServer and writes back what it chooses.
class SandboxServer::Http : public QAbstractHttpServer
{
public:
    explicit Http(SandboxServer *owner)
        : QAbstractHttpServer(nullptr)
        , m_owner(owner)
    {
    }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        // Times the whole synchronous handling; a delayed write is timed by its own AnsweringTime.
        const AnsweringTime answering;
        SandboxRequest r;
        r.method = methodName(request.method());
        r.path = request.url().path(QUrl::FullyEncoded);
        r.query = request.query();
        r.headers = request.headers();
        r.body = request.body();
        const QJsonDocument doc = QJsonDocument::fromJson(r.body);
        if (doc.isObject())
            r.json = doc.object();
        // Routing uses the decoded path, while r.path keeps the encoded form the client sent.
        SandboxServer::route(QUrl::fromPercentEncoding(r.path.toUtf8()), &r.server, &r.endpoint);

        // Recorded before any answer is chosen, so even a dropped or delayed call shows up in
        // requests().
        m_owner->m_requests.append(r);
        SandboxOverride answer = m_owner->answerFor(r);
        // Chaos sees the final answer, after handlers or memory, and its replacement takes over
        // entirely.
        if (auto wrong = m_owner->m_chaos.apply(r, answer))
            answer = *wrong;
        // Emitted before the answer is written.
        Q_EMIT m_owner->requestReceived(r);

        // Tracks the socket's lifetime, because the timers below may fire after the connection is
        // gone.
        QPointer<QTcpSocket> guard(socket);
        if (answer.dropConnection) {
            // The timer is bound to the socket, so it does not fire once the socket is destroyed.
            // A delay of 0 aborts on a later event-loop turn.
            QTimer::singleShot(answer.delayMs, socket, [guard] {
                if (guard)
                    guard->abort();
            });
            return true;
        }
        // Shared, so that the respond lambda stays copyable and the responder lives until a
        // delayed write runs.
        auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
        auto respond = [responder, answer, guard] {
            // Overlaps with the request's own stretch when written at once; the merge counts each
            // moment once.
            const AnsweringTime writing;
            const auto status = static_cast<QHttpServerResponder::StatusCode>(answer.httpStatus);
            // Extra headers (a redirect's Location) need the piecewise write. Other answers use
            // write(), with or without a content type.
            if (!answer.headers.isEmpty()) {
                responder->writeStatusLine(status);
                if (!answer.contentType.isEmpty())
                    responder->writeHeader(QByteArrayLiteral("Content-Type"), answer.contentType);
                responder->writeHeader(QByteArrayLiteral("Content-Length"), QByteArray::number(answer.body.size()));
                for (const auto &[name, value] : answer.headers)
                    responder->writeHeader(name, value);
                responder->writeBody(answer.body);
            } else if (answer.contentType.isEmpty())
                responder->write(answer.body, {}, status);
            else
                responder->write(answer.body, answer.contentType, status);
            // Handed to the system now, as far as it takes it: a large
            // answer's writing is the server's time, not a later turn's.
            if (guard)
                guard->flush();
        };
        // With no delay the answer is written inside handleRequest itself.
        if (answer.delayMs <= 0) {
            respond();
        } else {
            // The responder refers to the socket; answer only while it is open.
            QTimer::singleShot(answer.delayMs, socket, [guard, respond] {
                if (guard && guard->state() == QAbstractSocket::ConnectedState)
                    respond();
            });
        }
        return true;
    }

    // Writes a bare 404 with no body.
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
    }

private:
    SandboxServer *m_owner;
};

// The fixtures folder comes from SandboxFixturesFolder::path(). SANDBOX_REAL_SIZES=1 turns real
// sizes on from the start.
SandboxServer::SandboxServer(QObject *parent)
    : QObject(parent)
    , m_http(std::make_unique<Http>(this))
    , m_fixturesDir(QString::fromUtf8(SandboxFixturesFolder::path()))
{
    if (qEnvironmentVariableIntValue("SANDBOX_REAL_SIZES") == 1)
        setRealSizes(true);
}

SandboxServer::~SandboxServer() = default;

// Binds to loopback only. listen returns the bound port, or 0 on failure, so port 0 lets the
// system choose and port() reports the choice.
bool SandboxServer::listen(quint16 port)
{
    return m_http->listen(QHostAddress::LocalHost, port) != 0;
}

// The first listening server's port, or 0 when none is listening.
quint16 SandboxServer::port() const
{
    const QList<QTcpServer *> servers = m_http->servers();
    return servers.isEmpty() ? 0 : servers.first()->serverPort();
}

// The prefixes that the URLs below append are the ones route maps: "root/app/v2/" to app,
// "opi/app/v2/" to opi, "public/" to public, "store/lookup" to store with endpoint "lookup".
QString SandboxServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(port());
}

QString SandboxServer::rootUrl() const
{
    return baseUrl() + QStringLiteral("root/");
}

QString SandboxServer::publicUrl() const
{
    return baseUrl() + QStringLiteral("public/");
}

QString SandboxServer::opiUrl() const
{
    return baseUrl() + QStringLiteral("opi/");
}

QString SandboxServer::storeLookupUrl() const
{
    return baseUrl() + QStringLiteral("store/lookup");
}

// Files are read afresh for each request, so the change applies from the next answer on.
void SandboxServer::setFixturesDir(const QString &dir)
{
    m_fixturesDir = dir;
}

QString SandboxServer::fixturesDir() const
{
    return m_fixturesDir;
}

// Replaces any handler for the same pair. Its answer goes out unchanged every time, bypassing
// fixtures and memory but not chaos.
void SandboxServer::setOverride(const QString &server, const QString &endpoint, const SandboxOverride &answer)
{
    m_handlers.insert(overrideKey(server, endpoint), [answer](const SandboxRequest &) { return answer; });
}

void SandboxServer::setHandler(const QString &server, const QString &endpoint,
                               std::function<SandboxOverride(const SandboxRequest &)> handler)
{
    m_handlers.insert(overrideKey(server, endpoint), std::move(handler));
}

void SandboxServer::clearOverride(const QString &server, const QString &endpoint)
{
    m_handlers.remove(overrideKey(server, endpoint));
}

void SandboxServer::clearOverrides()
{
    m_handlers.clear();
}

void SandboxServer::setChaos(const SandboxChaos &chaos)
{
    m_chaos = chaos;
}

// A copy of every recorded request, oldest first, until clearRequests.
QList<SandboxRequest> SandboxServer::requests() const
{
    return m_requests;
}

QList<SandboxRequest> SandboxServer::requestsTo(const QString &server, const QString &endpoint) const
{
    QList<SandboxRequest> result;
    for (const SandboxRequest &r : m_requests) {
        if (r.server == server && r.endpoint == endpoint)
            result.append(r);
    }
    return result;
}

void SandboxServer::clearRequests()
{
    m_requests.clear();
}

// The first prefix in table order wins, so "/root/" stays last. "/root/app/v2/x" routes to app,
// and "/public//pay/order" to public with endpoint "pay/order". A path matching no prefix leaves
// both empty, and plainFixtureAnswer then answers 404.
void SandboxServer::route(const QString &path, QString *server, QString *endpoint)
{
    struct Prefix
    {
        const char *prefix;
        const char *server;
    };
    static const Prefix prefixes[] = {
        {"/root/app/v2/", "app"},
        {"/opi/app/v2/", "opi"},
        {"/opi/app/m/", "merchant"},
        {"/public/", "public"},
        {"/store/", "store"},
        // The outside map services: tiles and reverse geocoding.
        {"/tiles/", "tiles"},
        {"/geocode/", "geocode"},
        // The service's web pages (agreements, help) sit right under rootURL.
        {"/root/", "pages"},
    };
    server->clear();
    endpoint->clear();
    for (const Prefix &p : prefixes) {
        const QLatin1String prefix(p.prefix);
        if (path.startsWith(prefix)) {
            *server = QLatin1String(p.server);
            QString rest = path.mid(prefix.size());
            // A public POST arrives with two slashes before its path.
            while (rest.startsWith(u'/'))
                rest.remove(0, 1);
            *endpoint = rest;
            return;
        }
    }
}

// A handler's answer skips the memory entirely. A fixture answer is handed to the memory to bring
// up to date.
SandboxOverride SandboxServer::answerFor(const SandboxRequest &request) const
{
    if (auto it = m_handlers.constFind(overrideKey(request.server, request.endpoint)); it != m_handlers.cend())
        return (*it)(request);
    SandboxOverride answer = fixtureAnswer(request);
    if (m_memory)
        m_memory->apply(request, answer);
    return answer;
}

// Turning it on always starts a fresh memory, discarding what was remembered. The memory's
// fixtures include the real-sizes changes.
void SandboxServer::setRemembering(bool on)
{
    if (on)
        m_memory = std::make_unique<SandboxMemory>([this](const SandboxRequest &r) { return fixtureAnswer(r); });
    else
        m_memory.reset();
}

// The real sizes read plainFixtureAnswer, so they never see their own changes.
void SandboxServer::setRealSizes(bool on)
{
    if (!on) {
        m_realSizes.reset();
        return;
    }
    m_realSizes = std::make_unique<SandboxRealSizes>([this](const SandboxRequest &r) { return plainFixtureAnswer(r); });
    // Drawn now, before any request: an in-process sandbox (the walks')
    // answers on the GUI thread of the app it serves, which must never wait
    // there for the picture to be drawn.
    SandboxRealSizes::prepareLargePicture();
}

// The large picture takes only its body from SandboxRealSizes, and only when the fixture answered
// 200. Every other answer goes through apply.
SandboxOverride SandboxServer::fixtureAnswer(const SandboxRequest &request) const
{
    SandboxOverride answer = plainFixtureAnswer(request);
    if (!m_realSizes)
        return answer;
    if (SandboxRealSizes::isLargePicture(request.server, request.endpoint)) {
        if (answer.httpStatus == 200)
            answer.body = SandboxRealSizes::largePicture();
        return answer;
    }
    m_realSizes->apply(request, answer);
    return answer;
}

// Checked in order: unroutable or unsafe paths answer 404, then map tiles, reverse geocoding, the
// payment code, .png files and finally the fixture files.
SandboxOverride SandboxServer::plainFixtureAnswer(const SandboxRequest &request) const
{
    if (request.server.isEmpty() || !isSafeEndpoint(request.endpoint))
        return notFound(request);
    if (request.server == QLatin1String("tiles")) {
        const QByteArray png = SandboxMap::tile(request.endpoint);
        return png.isEmpty() ? notFound(request) : SandboxOverride::text(png, "image/png");
    }
    if (request.server == QLatin1String("geocode") && request.endpoint == QLatin1String("reverse"))
        return SandboxOverride::text(SandboxMap::reverse(request.query), "application/json; charset=utf-8");

    // The shop's payment code: a PNG of the "text" asked for, drawn by the
    // app's own QR drawer, so the app shows what a customer would scan.
    if (request.server == QLatin1String("pages") && request.endpoint == QLatin1String("qrcode.png")) {
        const QString text = request.query.queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded);
        const QImage code = QRCodeHelp::imageForText(text, kQRCodePixels);
        // When the drawer gives no image, the answer is 404.
        if (code.isNull())
            return notFound(request);
        // The picture is encoded as PNG into memory; nothing touches the disk.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        code.save(&buffer, "PNG");
        return SandboxOverride::text(png, "image/png");
    }
    // Pictures (banners) are served as they lie in the fixtures.
    if (request.endpoint.endsWith(QLatin1String(".png"))) {
        // The file path is the fixtures folder, then the server, then the endpoint; the endpoint
        // has already passed isSafeEndpoint.
        QFile picture(QDir(m_fixturesDir).filePath(request.server + u'/' + request.endpoint));
        if (!picture.open(QIODevice::ReadOnly))
            return notFound(request);
        return SandboxOverride::text(picture.readAll(), "image/png");
    }

    // Answers name the sandbox's own pictures and pages by "{{base}}", which
    // becomes the address this server listens on, and days and times by
    // "{{today+N}}" or "{{now+90m}}" (see withTimesFilledIn), so that due
    // dates, voucher ends and start times stay as near as they were written.
    SandboxOverride answer = fileAnswer(request);
    // Only JSON answers, variants included, get substitutions; HTML and text pages are served as
    // written.
    if (answer.contentType.startsWith("application/json")) {
        answer.body.replace("{{base}}", baseUrl().toUtf8());
        answer.body = withTimesFilledIn(answer.body, QDateTime::currentDateTime());
    }
    return answer;
}

// Unchanged bytes come back at once when no placeholder is present. "{{today+3}}" becomes the date
// three days after now's date as yyyy-MM-dd. "{{now-2h}}" becomes two hours earlier as yyyy-MM-dd
// HH:mm, seconds dropped.
QByteArray SandboxServer::withTimesFilledIn(const QByteArray &body, const QDateTime &now)
{
    if (!body.contains("{{today") && !body.contains("{{now"))
        return body;
    // {{today}}, {{today+N}}, {{today-N}}: a day; {{now}}, {{now+Nm}},
    // {{now-Nh}}, {{now+Nd}}: a time. Anything else is left as it is.
    static const QRegularExpression placeholder(
        QStringLiteral("\\{\\{(today|now)(?:([+-])(\\d{1,6})([mhd])?)?\\}\\}"));
    const QString text = QString::fromUtf8(body);
    QString result;
    qsizetype from = 0;
    for (auto it = placeholder.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const bool day = match.captured(1) == QLatin1String("today");
        const bool shifted = match.hasCaptured(2);
        const QString unit = match.captured(4);
        // A day moves by whole days only; a time names its unit.
        if (shifted && (day ? !unit.isEmpty() : unit.isEmpty()))
            continue;
        // At most six digits, so the product stays far within range.
        const qint64 amount = (match.captured(2) == QLatin1String("-") ? -1 : 1) * match.captured(3).toLongLong();
        result += QStringView(text).mid(from, match.capturedStart() - from);
        if (day) {
            result += now.date().addDays(shifted ? amount : 0).toString(QStringLiteral("yyyy-MM-dd"));
        } else {
            QDateTime at = now;
            // "d" moves by calendar days and keeps the clock time; "h" and "m" move by 3600 or 60
            // seconds; an unshifted "{{now}}" is now itself.
            if (unit == QLatin1String("d"))
                at = now.addDays(amount);
            else if (shifted)
                at = now.addSecs(amount * (unit == QLatin1String("h") ? 3600 : 60));
            result += at.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        }
        from = match.capturedEnd();
    }
    result += QStringView(text).mid(from);
    return result.toUtf8();
}

// Times count from midnight of today, so "{{now+90m}}" gives 01:30 on that day.
QByteArray SandboxServer::withDays(const QByteArray &body, const QDate &today)
{
    return withTimesFilledIn(body, QDateTime(today, QTime(0, 0)));
}

SandboxOverride SandboxServer::fileAnswer(const SandboxRequest &request) const
{
    const QString base = QDir(m_fixturesDir).filePath(request.server + u'/' + request.endpoint);

    // A web page is asked for by its file name.
    if (QFile page(base); request.endpoint.endsWith(QLatin1String(".html")) && page.open(QIODevice::ReadOnly))
        return SandboxOverride::text(page.readAll(), "text/html; charset=utf-8");
    if (QFile html(base + QStringLiteral(".html")); html.open(QIODevice::ReadOnly))
        return SandboxOverride::text(html.readAll(), "text/html; charset=utf-8");
    if (QFile txt(base + QStringLiteral(".txt")); txt.open(QIODevice::ReadOnly))
        return SandboxOverride::text(txt.readAll(), "text/plain; charset=utf-8");

    QFile file(base + QStringLiteral(".json"));
    if (!file.open(QIODevice::ReadOnly))
        return notFound(request);
    const QByteArray content = file.readAll();
    const QJsonDocument doc = QJsonDocument::fromJson(content);
    // Arrays and unparsable text are served as raw bytes.
    if (!doc.isObject())
        return SandboxOverride::text(content, "application/json");

    // A fixture with variants answers by the request's fields: the first
    // variant whose "when" fields all equal the request's ("$any": present
    // at all) wins, otherwise "$default".
    const QJsonObject fixture = doc.object();
    // Plain fixtures keep their exact bytes and formatting.
    if (!fixture.contains(QLatin1String("$variants")))
        return SandboxOverride::text(content, "application/json");
    const QJsonArray variants = fixture.value(QLatin1String("$variants")).toArray();
    // Variants are tried in file order. An answer is reserialized compactly, and a missing
    // "answer" gives an empty object.
    for (const QJsonValue &v : variants) {
        const QJsonObject variant = v.toObject();
        if (matches(variant.value(QLatin1String("when")).toObject(), request))
            return SandboxOverride::json(variant.value(QLatin1String("answer")).toObject());
    }
    // No match and no "$default" gives an empty JSON object.
    return SandboxOverride::json(fixture.value(QLatin1String("$default")).toObject());
}
