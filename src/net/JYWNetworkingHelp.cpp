#include "net/JYWNetworkingHelp.h"

#include "net/DeviceHelp.h"
#include "net/JsonValueHelp.h"
#include "net/MoneyPaths.h"
#include "net/ResponseStatus.h"
#include "net/StatusPresenter.h"
#include "net/URLHelp.h"
#include "platform/HttpTransport.h"
#include "util/ValidationHelp.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

using namespace std::chrono_literals;

namespace {

std::chrono::milliseconds g_postTimeout = 10s;
std::chrono::milliseconds g_getTimeout = 5s;
std::function<bool()> g_offlineProbe;
JYWNetworkingHelp::MoneyPathBreach g_moneyPathBreach;
// How many QuietFailures scopes are open.
int g_quietScopes = 0;

constexpr int kApiVersion = 2;

QString percentEncoded(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

void appendQueryPairs(QStringList &out, const QString &key, const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            appendQueryPairs(out, key + u'[' + it.key() + u']', it.value());
        break;
    }
    case QJsonValue::Array: {
        const QJsonArray array = value.toArray();
        for (const QJsonValue &element : array)
            appendQueryPairs(out, key + QStringLiteral("[]"), element);
        break;
    }
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        out << percentEncoded(key);
        break;
    default:
        out << percentEncoded(key) + u'=' + percentEncoded(JsonValueHelp::textValue(value));
        break;
    }
}

QString mimeType(const HttpCall *reply)
{
    const QString contentType = QString::fromLatin1(reply->header(QByteArrayLiteral("Content-Type")));
    return contentType.section(u';', 0, 0).trimmed().toLower();
}

bool acceptsContentType(JYWNetworkingHelp::Kind kind, const QString &mime, qsizetype bodySize)
{
    // An empty answer without a type is not judged by its type.
    if (mime.isEmpty())
        return bodySize == 0;
    static const QStringList json = {QStringLiteral("application/json"), QStringLiteral("text/json"),
                                     QStringLiteral("text/javascript")};
    switch (kind) {
    case JYWNetworkingHelp::Kind::Post:
    case JYWNetworkingHelp::Kind::Upload:
        return json.contains(mime);
    case JYWNetworkingHelp::Kind::Get:
        return json.contains(mime) || mime == QLatin1String("text/html");
    case JYWNetworkingHelp::Kind::Page:
        return mime == QLatin1String("text/html") || mime == QLatin1String("text/plain");
    }
    return false;
}

int urlErrorCode(HttpCall::Error error, int httpStatus)
{
    if (httpStatus >= 300)
        return JYWResponse::ErrorBadServerResponse;
    switch (error) {
    case HttpCall::Error::None:
        return 0;
    case HttpCall::Error::ConnectionRefused:
        return JYWResponse::ErrorCannotConnectToHost;
    case HttpCall::Error::ConnectionClosed:
    // The connection closed before an answer and the POST was not sent again.
    case HttpCall::Error::ResendRefused:
        return JYWResponse::ErrorNetworkConnectionLost;
    case HttpCall::Error::HostNotFound:
        return JYWResponse::ErrorCannotFindHost;
    // The transfer time-out ends a reply as cancelled; nothing else cancels ours.
    case HttpCall::Error::TimedOut:
    case HttpCall::Error::Cancelled:
        return JYWResponse::ErrorTimedOut;
    case HttpCall::Error::TlsFailed:
        return JYWResponse::ErrorServerCertificateUntrusted;
    case HttpCall::Error::NetworkDown:
        return JYWResponse::ErrorNotConnectedToInternet;
    case HttpCall::Error::UnsupportedProtocol:
        return JYWResponse::ErrorUnsupportedURL;
    case HttpCall::Error::BadProtocol:
        return JYWResponse::ErrorBadServerResponse;
    case HttpCall::Error::Other:
        break;
    }
    return JYWResponse::ErrorUnknown;
}

} // namespace

JYWNetworkingHelp::JYWNetworkingHelp() = default;

JYWNetworkingHelp *JYWNetworkingHelp::shareInstance()
{
    // Lives for the process, like the network manager it owns.
    static JYWNetworkingHelp *instance = new JYWNetworkingHelp;
    return instance;
}

HttpTransport *JYWNetworkingHelp::transport()
{
    return HttpTransport::instance();
}

QString JYWNetworkingHelp::loadingText()
{
    return QStringLiteral("正在拼命加载中。。。");
}

QByteArray JYWNetworkingHelp::clientHeaderValue()
{
    // Without the object replacement characters that the description
    // format carries.
    static const QByteArray value = [] {
        QString text = DeviceHelp::getDevice();
        text.remove(QChar(0xFFFC));
        return text.toUtf8();
    }();
    return value;
}

QString JYWNetworkingHelp::offlineText()
{
    return QStringLiteral("网络异常，请检查您的网络连接");
}

QString JYWNetworkingHelp::serverErrorText()
{
    return QStringLiteral("服务器错误，请您稍后刷新试试");
}

bool JYWNetworkingHelp::isPending(const QObject *context)
{
    if (!context)
        return false;
    const auto &pending = shareInstance()->m_pending;
    return std::any_of(pending.cbegin(), pending.cend(),
                       [context](const QPointer<QObject> &owner) { return owner.data() == context; });
}

int JYWNetworkingHelp::callsUnderWay()
{
    return int(shareInstance()->findChildren<HttpCall *>(Qt::FindDirectChildrenOnly).size());
}

std::chrono::milliseconds JYWNetworkingHelp::postTimeout()
{
    return g_postTimeout;
}

std::chrono::milliseconds JYWNetworkingHelp::getTimeout()
{
    return g_getTimeout;
}

void JYWNetworkingHelp::setTimeoutsForTesting(std::chrono::milliseconds post, std::chrono::milliseconds get)
{
    g_postTimeout = post;
    g_getTimeout = get;
}

void JYWNetworkingHelp::setOfflineProbeForTesting(std::function<bool()> probe)
{
    g_offlineProbe = std::move(probe);
}

QString JYWNetworkingHelp::queryString(const QJsonObject &params)
{
    QStringList pairs;
    for (auto it = params.begin(); it != params.end(); ++it)
        appendQueryPairs(pairs, it.key(), it.value());
    return pairs.join(u'&');
}

QString JYWNetworkingHelp::postAddress(Server server, const QString &path)
{
    switch (server) {
    case Server::Application:
        return QStringLiteral("%1app/v%2/").arg(URLHelp::shareUrlHelp()->rootURL()).arg(kApiVersion) + path;
    case Server::Instalment:
        return QStringLiteral("%1app/v%2/").arg(URLHelp::shareUrlHelp()->opiURL()).arg(kApiVersion) + path;
    case Server::Merchant:
        return URLHelp::shareUrlHelp()->opiURL() + QStringLiteral("app/m/") + path;
    }
    return {};
}

JYWNetworkingHelp::MoneyPathBreach JYWNetworkingHelp::setMoneyPathBreachHandler(MoneyPathBreach handler)
{
    return std::exchange(g_moneyPathBreach, std::move(handler));
}

bool JYWNetworkingHelp::refusesPlain(const QString &base, const QString &path, QObject *context,
                                     ResponseBlock &failureCallback)
{
    if (const std::optional<MoneyPaths::Path> money = MoneyPaths::reachedBy(base, path)) {
        refuseMoneyPath(QStringLiteral("Money path \"%1\" (%2: \"%3\") refused: it goes out through executeMoneyUrl only")
                            .arg(path, money->job, money->path),
                        context, std::move(failureCallback));
        return true;
    }
    if (!MoneyPaths::isPlainPath(path)) {
        // Named in the message with every character beyond printable ASCII
        // escaped: a NUL, a line break or an invisible mark would cut the
        // log line or hide what was refused.
        QString shown;
        for (const QChar c : path) {
            const char16_t u = c.unicode();
            if (u >= 0x20 && u < 0x7f && u != u'\\')
                shown += c;
            else
                shown += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
        }
        refuseMoneyPath(QStringLiteral("Request path \"%1\" refused: a plain request's path is segments of ASCII "
                                       "letters, digits, '_' and '-'")
                            .arg(shown),
                        context, std::move(failureCallback));
        return true;
    }
    return false;
}

JYWNetworkingHelp::QuietFailures::QuietFailures()
{
    ++g_quietScopes;
}

JYWNetworkingHelp::QuietFailures::~QuietFailures()
{
    --g_quietScopes;
}

void JYWNetworkingHelp::refuseMoneyPath(const QString &message, QObject *context, ResponseBlock failureCallback)
{
    // A mistake in the code, never the merchant's: said loudly, and the
    // request fails before anything leaves, as an address that cannot be
    // reached does (nothing was sent, so nothing needs reloading).
    qCritical("%s", qUtf8Printable(message));
    if (g_moneyPathBreach)
        g_moneyPathBreach(message);
    Call call;
    call.context = context;
    call.hasContext = context != nullptr;
    call.failureCallback = std::move(failureCallback);
    fail(call, JYWResponse::fromFailure(QString(), JYWResponse::ErrorBadURL, QStringLiteral("money path refused")));
}

void JYWNetworkingHelp::executeUrl(QObject *context, const QString &path, const QJsonObject &params,
                                   ResponseBlock callback, ResponseBlock failureCallback)
{
    const QString base = postAddress(Server::Application, QString());
    if (shareInstance()->refusesPlain(base, path, context, failureCallback))
        return;
    shareInstance()->send(Kind::Post, base + path, context, params, std::move(callback), std::move(failureCallback));
}

void JYWNetworkingHelp::opiExecuteUrl(QObject *context, const QString &path, const QJsonObject &params,
                                      ResponseBlock callback, ResponseBlock failureCallback)
{
    const QString base = postAddress(Server::Instalment, QString());
    if (shareInstance()->refusesPlain(base, path, context, failureCallback))
        return;
    shareInstance()->send(Kind::Post, base + path, context, params, std::move(callback), std::move(failureCallback));
}

void JYWNetworkingHelp::opiMerchantsExecuteUrl(QObject *context, const QString &path, const QJsonObject &params,
                                               ResponseBlock callback, ResponseBlock failureCallback)
{
    const QString base = postAddress(Server::Merchant, QString());
    if (shareInstance()->refusesPlain(base, path, context, failureCallback))
        return;
    shareInstance()->send(Kind::Post, base + path, context, params, std::move(callback), std::move(failureCallback));
}

void JYWNetworkingHelp::executePublicUrl(QObject *context, const QString &path, const QJsonObject &params,
                                         ResponseBlock callback, ResponseBlock failureCallback)
{
    const QString base = URLHelp::shareUrlHelp()->publicURL() + u'/';
    if (shareInstance()->refusesPlain(base, path, context, failureCallback))
        return;
    shareInstance()->send(Kind::Post, base + path, context, params, std::move(callback), std::move(failureCallback));
}

bool JYWNetworkingHelp::executeMoneyUrl(Server server, QObject *context, const QString &path,
                                        const QJsonObject &params, ResponseBlock callback,
                                        ResponseBlock failureCallback, ReadAgain readAgain)
{
    const MoneyPaths::Path *listed = MoneyPaths::entry(path);
    if (!listed || listed->server != server) {
        const QString message =
            listed ? QStringLiteral("Money path \"%1\" refused: it goes to the %2 server, not the %3 server")
                         .arg(path, MoneyPaths::serverName(listed->server), MoneyPaths::serverName(server))
                   : QStringLiteral("Money path \"%1\" refused: it is not on the list of net/MoneyPaths.h").arg(path);
        shareInstance()->refuseMoneyPath(message, context, std::move(failureCallback));
        return false;
    }
    if (listed->stake == MoneyPaths::Stake::Moves && !readAgain) {
        shareInstance()->refuseMoneyPath(
            QStringLiteral("Money path \"%1\" refused: a request that moves money says what to read again when "
                           "its answer is lost")
                .arg(path),
            context, std::move(failureCallback));
        return false;
    }
    if (isPending(context))
        return false;
    shareInstance()->send(Kind::Post, postAddress(server, path), context, params, std::move(callback),
                          std::move(failureCallback), listed, std::move(readAgain));
    return true;
}

JYWNetworkingHelp::Failure JYWNetworkingHelp::failureOf(const JYWResponse &response)
{
    if (!response.hasError())
        return ResponseStatus::passesToSuccess(response.status()) ? Failure::ReadBySuccess : Failure::Refused;
    switch (response.errorCode()) {
    case JYWResponse::ErrorBadURL:
    case JYWResponse::ErrorUnsupportedURL:
    case JYWResponse::ErrorCannotFindHost:
    case JYWResponse::ErrorCannotConnectToHost:
    case JYWResponse::ErrorSecureConnectionFailed:
    case JYWResponse::ErrorServerCertificateUntrusted:
        return Failure::NotSent;
    default:
        // A time-out, a connection lost, a broken answer or an error of no
        // known kind: the request may have gone out, and the server may have
        // acted on it. An offline code counts too (the network may have gone
        // mid-way); a reload that was not needed costs one request.
        return Failure::Lost;
    }
}

ResponseBlock JYWNetworkingHelp::onFailedRead(std::function<void()> failed)
{
    return [failed = std::move(failed)](const JYWResponse &response) {
        if (failureOf(response) != Failure::ReadBySuccess)
            failed();
    };
}

void JYWNetworkingHelp::getExecuteUrl(QObject *context, const QString &path, const QJsonObject &params,
                                      ResponseBlock callback, ResponseBlock failureCallback)
{
    const QString base = URLHelp::shareUrlHelp()->publicURL();
    if (shareInstance()->refusesPlain(base, path, context, failureCallback))
        return;
    shareInstance()->send(Kind::Get, base + path, context, params, std::move(callback), std::move(failureCallback));
}

void JYWNetworkingHelp::getHTMLExecutePublicUrl(QObject *context, const QString &path, const QJsonObject &params,
                                                ResponseBlock callback)
{
    ResponseBlock none;
    const QString base = postAddress(Server::Application, QString());
    if (shareInstance()->refusesPlain(base, path, context, none))
        return;
    shareInstance()->send(Kind::Page, base + path, context, params, std::move(callback), {});
}

void JYWNetworkingHelp::uploadUrl(QObject *context, const QString &path, const QJsonObject &params,
                                  ResponseBlock callback)
{
    ResponseBlock none;
    const QString base = postAddress(Server::Application, QString());
    if (shareInstance()->refusesPlain(base, path, context, none))
        return;
    shareInstance()->send(Kind::Upload, base + path, context, params, std::move(callback), {});
}

void JYWNetworkingHelp::send(Kind kind, const QString &address, QObject *context, const QJsonObject &params,
                             ResponseBlock callback, ResponseBlock failureCallback, const MoneyPaths::Path *money,
                             ReadAgain readAgain)
{
    QUrl url(address);
    const bool isGet = kind == Kind::Get || kind == Kind::Page;
    if (isGet && !params.isEmpty())
        url.setQuery(queryString(params));

    Call call;
    call.kind = kind;
    call.context = context;
    call.hasContext = context != nullptr;
    call.callback = std::move(callback);
    call.failureCallback = std::move(failureCallback);
    call.money = money;
    call.readAgain = std::move(readAgain);
    call.quiet = g_quietScopes > 0;

    // Passwords and tokens travel over https only; plain http is left to the
    // sandbox on this machine.
    if (!URLHelp::isServerAddress(url)) {
        refuse(url, call);
        return;
    }
    HttpTransport *http = transport();
    if (!http) {
        fail(call, JYWResponse::fromFailure(QString(), JYWResponse::ErrorUnknown, QStringLiteral("no HTTP transport")));
        return;
    }

    HttpRequest request;
    request.url = url;
    // Certificates and host names are checked with the system's defaults
    // for every kind of request.
    request.transferTimeoutMs = static_cast<int>((kind == Kind::Post ? g_postTimeout : g_getTimeout).count());
    if (isGet) {
        request.redirects = HttpRequest::Redirects::NoLessSafe;
        request.maxRedirects = kMaxGetRedirects;
    } else {
        request.post = true;
        request.body = QJsonDocument(params).toJson(QJsonDocument::Compact);
        request.headers = {{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")},
                           {QByteArrayLiteral("jyw-client"), clientHeaderValue()}};
        // A redirected POST would carry the password on to wherever the
        // answer points: it is not followed, and counts as a server error.
        request.redirects = HttpRequest::Redirects::None;
    }

    if (StatusPresenter *presenter = StatusPresenter::instance()) {
        if (isGet) {
            // A GET first takes down the loading overlay; one that is still
            // fading out, or a message, counts as present, so no second one
            // appears.
            presenter->hideLoading();
            if (!presenter->hasLoadingOverlay())
                presenter->showLoading(loadingText());
        } else if (kind != Kind::Upload && !presenter->isBlockingInput()) {
            // One overlay serves the POSTs that run together. A POST gets its
            // own unless one holds the input now: nothing may reach the
            // screen while it runs, also when a message (the code sent, the
            // last move's success) is still up or the last request's overlay
            // is fading out. Messages now keep their full time, so counting
            // them as an overlay would leave the POST with none at all.
            presenter->showLoading(loadingText());
        }
    }

    // The body is read as it arrives, so an answer over the limit is
    // stopped early instead of being collected whole.
    HttpCall::Callbacks callbacks;
    const std::shared_ptr<BoundedBody> received = BoundedBody::watch(callbacks, kMaxAnswerBytes);
    // The call is this object's child: the callbacks never outlive it.
    callbacks.finished = [this, received, call = std::move(call)](HttpCall *done) {
        received->finish(done);
        finished(done, call, *received);
    };
    HttpCall *reply = http->send(request, std::move(callbacks));
    reply->setParent(this);
    if (kind != Kind::Upload)
        m_pending.insert(reply, context);
}

void JYWNetworkingHelp::refuse(const QUrl &url, const Call &call)
{
    qCritical("Request to %s refused: servers are reached over https only (http only on this machine)",
              qUtf8Printable(url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemovePath)));
    const JYWResponse response = JYWResponse::fromFailure(QString(), JYWResponse::ErrorUnsupportedURL,
                                                          QStringLiteral("address refused: not https"));
    fail(call, response);
}

void JYWNetworkingHelp::fail(const Call &call, const JYWResponse &response)
{
    // Answers always come later than the call, as a real one would.
    QTimer::singleShot(0, this, [this, call, response] {
        auto alive = [&call] { return !call.hasContext || !call.context.isNull(); };
        afterExecute(response, call.quiet);
        std::optional<QuietFailures> quiet;
        if (call.quiet)
            quiet.emplace();
        if (call.kind != Kind::Upload && call.failureCallback && alive())
            call.failureCallback(response);
    });
}

JYWResponse JYWNetworkingHelp::makeResponse(const HttpCall *reply, Kind kind, const BoundedBody &received) const
{
    if (received.tooLarge())
        return JYWResponse::fromFailure(QString(), JYWResponse::ErrorBadServerResponse,
                                        QStringLiteral("answer over %1 bytes").arg(kMaxAnswerBytes));
    const QByteArray &data = received.data();
    const int httpStatus = reply->httpStatus();
    const HttpCall::Error error = reply->error();

    if (error == HttpCall::Error::None && httpStatus >= 200 && httpStatus < 300) {
        if (!acceptsContentType(kind, mimeType(reply), data.size()))
            return JYWResponse::fromFailure(QString::fromUtf8(data), JYWResponse::ErrorCannotDecodeContentData,
                                            QStringLiteral("unacceptable content type"));
        if (kind == Kind::Page)
            return JYWResponse::fromPage(QString::fromUtf8(data));
        // An answer that is not a JSON object carries no envelope: it is
        // treated as a failure, never passed on as a success. The bytes are
        // parsed once, straight into the answer.
        JYWResponse answer = JYWResponse::fromAnswerData(data);
        if (!answer.hasTextDictionary())
            return JYWResponse::fromFailure(QString::fromUtf8(data), JYWResponse::ErrorCannotDecodeContentData,
                                            QStringLiteral("answer is not a JSON object"));
        return answer;
    }
    const QString text = QString::fromUtf8(data);

    // A redirect that was not followed (every one for a POST) is a server
    // error whatever its body says.
    if (httpStatus >= 300 && httpStatus < 400)
        return JYWResponse::fromFailure(QString(), JYWResponse::ErrorBadServerResponse,
                                        QStringLiteral("HTTP status %1 (redirect not followed)").arg(httpStatus));

    int code = urlErrorCode(error, httpStatus);
    if (code == 0)
        code = JYWResponse::ErrorBadServerResponse;
    // Without any HTTP answer the network state decides whether the device
    // was offline; it never holds a request back.
    if (httpStatus == 0 && data.isEmpty() && isOffline(code))
        code = JYWResponse::ErrorNotConnectedToInternet;
    const QString errorText = httpStatus > 0 ? QStringLiteral("HTTP status %1").arg(httpStatus)
                                             : QStringLiteral("network error %1").arg(reply->errorNumber());
    return JYWResponse::fromFailure(text, code, errorText);
}

bool JYWNetworkingHelp::isOffline(int errorCode) const
{
    if (errorCode == JYWResponse::ErrorNotConnectedToInternet)
        return true;
    if (g_offlineProbe)
        return g_offlineProbe();
    HttpTransport *http = transport();
    return http && http->isOffline();
}

namespace {

// A money request's answer as its screen may read it. One without a "des"
// did what was asked only with the success status written out; the statuses
// of the cash password go to a request that reads them. Any other answer
// without a "des" says nothing the screen could act on: it is garbled, and
// the money may have moved. So is one whose status is left out (a read takes
// that as status 0; a step that moves money is not taken as done on it), and
// one whose "des" shows nothing (blanks, zero-width or other invisible
// marks): no refusal can be read from it, and nothing says the step was not
// made.
JYWResponse moneyAnswer(const MoneyPaths::Path &money, const JYWResponse &response)
{
    if (response.hasError())
        return response;
    auto garbled = [](const QString &why) {
        return JYWResponse::fromFailure(QString(), JYWResponse::ErrorBadServerResponse, why);
    };
    if (!response.hasStatus())
        return garbled(QStringLiteral("no \"status\" in a money answer"));
    const QString des = response.statusDes();
    if (!des.isEmpty())
        return ValidationHelp::visibleLength(des) > 0 ? response
                                                      : garbled(QStringLiteral("\"des\" shows nothing"));
    if (response.status() == ResponseStatus::success)
        return response;
    if (money.readsCashPasswordStatuses && ResponseStatus::isCashPasswordStatus(response.status()))
        return response;
    return garbled(QStringLiteral("status %1 without \"des\" is no success").arg(response.status()));
}

// A money request's answer of success that leaves out what its screen reads
// to know what was done (MoneyPaths::Path::holdsOutcome): garbled, as a
// status that says nothing, and the money may have moved.
JYWResponse withItsOutcome(const MoneyPaths::Path &money, const JYWResponse &response)
{
    if (!money.holdsOutcome || response.hasError() || !response.statusDes().isEmpty()
        || response.status() != ResponseStatus::success || money.holdsOutcome(response.textDictionary()))
        return response;
    return JYWResponse::fromFailure(QString(), JYWResponse::ErrorBadServerResponse,
                                    QStringLiteral("success without what was done"));
}

} // namespace

void JYWNetworkingHelp::finished(HttpCall *reply, const Call &call, const BoundedBody &received)
{
    reply->deleteLater();
    m_pending.remove(reply);
    JYWResponse response = makeResponse(reply, call.kind, received);
    if (call.money)
        response = withItsOutcome(*call.money, moneyAnswer(*call.money, response));

    StatusPresenter *presenter = StatusPresenter::instance();
    if (call.kind != Kind::Upload && presenter)
        presenter->hideLoading();

    auto alive = [&call] { return !call.hasContext || !call.context.isNull(); };
    const ResponseBlock noBlock;
    const ResponseBlock &failure = alive() ? call.failureCallback : noBlock;
    // What a quiet request's answer sends on is part of the same read.
    std::optional<QuietFailures> quiet;
    if (call.quiet)
        quiet.emplace();

    if (call.kind == Kind::Upload) {
        // Uploads report no server errors: only a clean answer reaches the callback.
        if (!afterExecute(response, call.quiet) || !response.isCleanSuccess())
            return;
        if (call.callback && alive())
            call.callback(response);
        return;
    }

    if (call.money && call.money->stake == MoneyPaths::Stake::Moves && failureOf(response) == Failure::Lost) {
        // Not the network text: the lasting notice says what is known.
        outcomeUnknown(call, alive());
        if (failure)
            failure(response);
        return;
    }
    if (!afterExecute(response, call.quiet)) {
        if (failure)
            failure(response);
        return;
    }
    if (showInfo(response, failure, call.quiet) && call.callback && alive())
        call.callback(response);
}

struct JYWNetworkingHelp::ReadAgainDone::State
{
    State() = default;
    State(const State &) = delete;
    State &operator=(const State &) = delete;
    ~State()
    {
        if (told || !end)
            return;
        // Dropped uncalled, as its owner went: said later than the
        // destruction that dropped it, which may be a screen's own.
        QTimer::singleShot(0, shareInstance(), [end = std::move(end), forget = std::move(forget)] {
            for (const auto &f : forget)
                f();
            end(ReadAgainResult(false));
        });
    }

    std::function<void(const ReadAgainResult &)> end;
    std::vector<std::function<void()>> forget;
    bool told = false;
};

JYWNetworkingHelp::ReadAgainDone::ReadAgainDone(std::shared_ptr<State> state)
    : m_state(std::move(state))
{
}

void JYWNetworkingHelp::ReadAgainDone::operator()(const ReadAgainResult &result) const
{
    if (!m_state || std::exchange(m_state->told, true))
        return;
    if (!result.read) {
        for (const auto &f : m_state->forget)
            f();
    }
    if (m_state->end)
        m_state->end(result);
}

void JYWNetworkingHelp::ReadAgainDone::unlessRead(std::function<void()> forget) const
{
    if (m_state && !m_state->told && forget)
        m_state->forget.push_back(std::move(forget));
}

void JYWNetworkingHelp::outcomeUnknown(const Call &call, bool screenThere) const
{
    StatusPresenter *presenter = StatusPresenter::instance();
    static int lastNotice = 0;
    const int notice = ++lastNotice;
    const MoneyPaths::Path *money = call.money;
    const bool readsAgain = screenThere && call.readAgain;
    if (presenter) {
        presenter->showOutcomeNotice(notice, call.context,
                                     MoneyPaths::outcomeText(*money, readsAgain ? MoneyPaths::OutcomeRead::Reading
                                                                               : MoneyPaths::OutcomeRead::NoScreen),
                                     false);
    }
    if (!readsAgain)
        return;
    auto state = std::make_shared<ReadAgainDone::State>();
    state->end = [notice, context = call.context, money](const ReadAgainResult &result) {
        if (StatusPresenter *p = StatusPresenter::instance()) {
            // A figure that could not be read again is worth saying even
            // to a merchant who closed the notice meanwhile.
            p->showOutcomeNotice(notice, context,
                                 MoneyPaths::outcomeText(*money,
                                                         result.read ? MoneyPaths::OutcomeRead::Read
                                                                     : MoneyPaths::OutcomeRead::NotRead,
                                                         result.figures),
                                 !result.read);
        }
    };
    // The notice says whether the read came: no failure text beside it.
    const QuietFailures quiet;
    call.readAgain(ReadAgainDone(std::move(state)));
}

bool JYWNetworkingHelp::afterExecute(const JYWResponse &response, bool quiet) const
{
    // A failure carrying no error text of the server (no answer at all, an
    // error page, a non-JSON answer, JSON without "des") gets one of the two
    // network texts and never reaches the success callback.
    if (response.hasError() && response.statusDes().isEmpty()) {
        if (quiet)
            return false;
        errorInfo(response.errorCode() == JYWResponse::ErrorNotConnectedToInternet ? offlineText()
                                                                                    : serverErrorText());
        return false;
    }
    return true;
}

bool JYWNetworkingHelp::showInfo(const JYWResponse &response, const ResponseBlock &failureCallback, bool quiet) const
{
    // "des" alone makes an error: an answer without one is a success,
    // whatever its status, and also without any (a screen that cares reads
    // the status itself; its check of the payload decides the rest). One
    // with a "des" and no status is ruled as status 0.
    if (response.statusDes().isEmpty())
        return true;

    if (failureCallback)
        failureCallback(response);

    const int status = response.status();
    if (status == ResponseStatus::signedInElsewhere) {
        if (StatusPresenter *presenter = StatusPresenter::instance()) {
            presenter->showAlert(QStringLiteral("温馨提示"),
                                 QStringLiteral("该帐号已经在其他设备上登录，如不是本人操作请及时修改密码"),
                                 QStringLiteral("知道了"), [] {
                                     if (StatusPresenter *p = StatusPresenter::instance())
                                         p->signOut();
                                 });
        }
        return false;
    }
    if (ResponseStatus::isSilent(status))
        return false;
    if (ResponseStatus::passesToSuccess(status))
        return true;
    if (!quiet)
        errorInfo(response.statusDes());
    return false;
}

void JYWNetworkingHelp::errorInfo(const QString &text) const
{
    if (StatusPresenter *presenter = StatusPresenter::instance())
        presenter->showError(text);
}
