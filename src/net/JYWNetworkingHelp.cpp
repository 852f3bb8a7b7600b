#include "net/JYWNetworkingHelp.h"

#include "net/DeviceHelp.h"
#include "net/JsonValueHelp.h"
#include "net/ResponseStatus.h"
#include "net/StatusPresenter.h"
#include "net/URLHelp.h"

#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <memory>

using namespace std::chrono_literals;

namespace {

std::chrono::milliseconds g_postTimeout = 10s;
std::chrono::milliseconds g_getTimeout = 5s;
std::function<bool()> g_offlineProbe;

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

// The client header, without the object replacement characters that the
// description format carries.
QByteArray clientHeaderValue()
{
    static const QByteArray value = [] {
        QString text = DeviceHelp::getDevice();
        text.remove(QChar(0xFFFC));
        return text.toUtf8();
    }();
    return value;
}

QString mimeType(QNetworkReply *reply)
{
    const QString contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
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

int urlErrorCode(QNetworkReply::NetworkError error, int httpStatus)
{
    if (httpStatus >= 300)
        return JYWResponse::ErrorBadServerResponse;
    switch (error) {
    case QNetworkReply::NoError:
        return 0;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
        return JYWResponse::ErrorCannotConnectToHost;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProxyConnectionClosedError:
    // The connection closed before an answer and the POST was not sent again.
    case QNetworkReply::ContentReSendError:
        return JYWResponse::ErrorNetworkConnectionLost;
    case QNetworkReply::HostNotFoundError:
        return JYWResponse::ErrorCannotFindHost;
    // The transfer time-out ends a reply as cancelled; nothing else cancels ours.
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::ProxyTimeoutError:
        return JYWResponse::ErrorTimedOut;
    case QNetworkReply::SslHandshakeFailedError:
        return JYWResponse::ErrorServerCertificateUntrusted;
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return JYWResponse::ErrorNotConnectedToInternet;
    case QNetworkReply::ProtocolUnknownError:
        return JYWResponse::ErrorUnsupportedURL;
    case QNetworkReply::InsecureRedirectError:
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::ProtocolFailure:
        return JYWResponse::ErrorBadServerResponse;
    default:
        return JYWResponse::ErrorUnknown;
    }
}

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

QNetworkInformation *networkInformation()
{
    static QNetworkInformation *info = [] {
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
        return QNetworkInformation::instance();
    }();
    return info;
}

} // namespace

JYWNetworkingHelp::JYWNetworkingHelp()
    : m_manager(new QNetworkAccessManager(this))
{
}

JYWNetworkingHelp *JYWNetworkingHelp::shareInstance()
{
    // Lives for the process, like the network manager it owns.
    static JYWNetworkingHelp *instance = new JYWNetworkingHelp;
    return instance;
}

QNetworkAccessManager *JYWNetworkingHelp::networkAccessManager()
{
    return shareInstance()->m_manager;
}

QString JYWNetworkingHelp::loadingText()
{
    return QStringLiteral("正在拼命加载中。。。");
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

void JYWNetworkingHelp::executeUrl(QObject *context, const QString &path, const QJsonObject &params,
                                   ResponseBlock callback, ResponseBlock failureCallback)
{
    const QString base = QStringLiteral("%1app/v%2").arg(URLHelp::shareUrlHelp()->rootURL()).arg(kApiVersion);
    shareInstance()->send(Kind::Post, base + u'/' + path, context, params, std::move(callback),
                          std::move(failureCallback));
}

void JYWNetworkingHelp::opiExecuteUrl(QObject *context, const QString &path, const QJsonObject &params,
                                      ResponseBlock callback, ResponseBlock failureCallback)
{
    const QString base = QStringLiteral("%1app/v%2").arg(URLHelp::shareUrlHelp()->opiURL()).arg(kApiVersion);
    shareInstance()->send(Kind::Post, base + u'/' + path, context, params, std::move(callback),
                          std::move(failureCallback));
}

void JYWNetworkingHelp::opiMerchantsExecuteUrl(QObject *context, const QString &path, const QJsonObject &params,
                                               ResponseBlock callback, ResponseBlock failureCallback)
{
    const QString base = URLHelp::shareUrlHelp()->opiURL() + QStringLiteral("app/m");
    shareInstance()->send(Kind::Post, base + u'/' + path, context, params, std::move(callback),
                          std::move(failureCallback));
}

void JYWNetworkingHelp::executePublicUrl(QObject *context, const QString &path, const QJsonObject &params,
                                         ResponseBlock callback, ResponseBlock failureCallback)
{
    shareInstance()->send(Kind::Post, URLHelp::shareUrlHelp()->publicURL() + u'/' + path, context, params,
                          std::move(callback), std::move(failureCallback));
}

void JYWNetworkingHelp::getExecuteUrl(QObject *context, const QString &path, const QJsonObject &params,
                                      ResponseBlock callback)
{
    shareInstance()->send(Kind::Get, URLHelp::shareUrlHelp()->publicURL() + path, context, params,
                          std::move(callback), {});
}

void JYWNetworkingHelp::getHTMLExecutePublicUrl(QObject *context, const QString &path, const QJsonObject &params,
                                                ResponseBlock callback)
{
    const QString address = QStringLiteral("%1app/v%2/%3").arg(URLHelp::shareUrlHelp()->rootURL()).arg(kApiVersion).arg(path);
    shareInstance()->send(Kind::Page, address, context, params, std::move(callback), {});
}

void JYWNetworkingHelp::uploadUrl(QObject *context, const QString &path, const QJsonObject &params,
                                  ResponseBlock callback)
{
    const QString address = QStringLiteral("%1app/v%2/%3").arg(URLHelp::shareUrlHelp()->rootURL()).arg(kApiVersion).arg(path);
    shareInstance()->send(Kind::Upload, address, context, params, std::move(callback), {});
}

void JYWNetworkingHelp::send(Kind kind, const QString &address, QObject *context, const QJsonObject &params,
                             ResponseBlock callback, ResponseBlock failureCallback)
{
    // Known before the first failure needs it.
    networkInformation();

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

    // Passwords and tokens travel over https only; plain http is left to the
    // sandbox on this machine.
    if (!URLHelp::isServerAddress(url)) {
        refuse(url, call);
        return;
    }

    QNetworkRequest request(url);
    // Certificates and host names are checked with the system's defaults
    // for every kind of request.
    request.setTransferTimeout(static_cast<int>((kind == Kind::Post ? g_postTimeout : g_getTimeout).count()));
    if (isGet) {
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        request.setMaximumRedirectsAllowed(kMaxGetRedirects);
    } else {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        request.setRawHeader(QByteArrayLiteral("jyw-client"), clientHeaderValue());
        // A redirected POST would carry the password on to wherever the
        // answer points: it is not followed, and counts as a server error.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        // The body is handed over unbuffered and with its length, so the
        // network layer cannot keep a copy to send again.
        request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    }

    if (StatusPresenter *presenter = StatusPresenter::instance()) {
        // A GET first takes down the top overlay; one that is still fading
        // out counts as present, so no second one appears.
        if (isGet)
            presenter->hideTopOverlay();
        if (kind != Kind::Upload && !presenter->hasLoadingOverlay())
            presenter->showLoading(loadingText());
    }

    QNetworkReply *reply = nullptr;
    if (isGet) {
        reply = m_manager->get(request);
    } else {
        auto *body = new OneShotBody(QJsonDocument(params).toJson(QJsonDocument::Compact));
        request.setHeader(QNetworkRequest::ContentLengthHeader, body->size());
        reply = m_manager->post(request, body);
        body->setParent(reply);
    }
    if (kind != Kind::Upload)
        m_pending.insert(reply, call.context);

    // The body is read as it arrives, so an answer over the limit is
    // stopped early instead of being collected whole.
    auto received = std::make_shared<Received>();
    auto overLimit = [reply, received] {
        received->tooLarge = true;
        received->data = QByteArray();
        reply->abort();
    };
    connect(reply, &QNetworkReply::metaDataChanged, this, [reply, received, overLimit] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (!received->tooLarge && length.isValid() && length.toLongLong() > kMaxAnswerBytes)
            overLimit();
    });
    connect(reply, &QNetworkReply::readyRead, this, [reply, received, overLimit] {
        if (received->tooLarge)
            return;
        received->data += reply->read(kMaxAnswerBytes + 1 - received->data.size());
        if (received->data.size() > kMaxAnswerBytes)
            overLimit();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, received, call = std::move(call)] {
        // What arrived after the last readyRead; a reply ended by its
        // time-out is closed and has nothing left to read.
        if (!received->tooLarge && reply->isOpen()) {
            received->data += reply->read(kMaxAnswerBytes + 1 - received->data.size());
            if (received->data.size() > kMaxAnswerBytes) {
                received->tooLarge = true;
                received->data = QByteArray();
            }
        }
        finished(reply, call, *received);
    });
}

void JYWNetworkingHelp::refuse(const QUrl &url, const Call &call)
{
    qCritical("Request to %s refused: servers are reached over https only (http only on this machine)",
              qUtf8Printable(url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemovePath)));
    const JYWResponse response = JYWResponse::fromFailure(QString(), JYWResponse::ErrorUnsupportedURL,
                                                          QStringLiteral("address refused: not https"));
    // Answers always come later than the call, as a real one would.
    QTimer::singleShot(0, this, [this, call, response] {
        auto alive = [&call] { return !call.hasContext || !call.context.isNull(); };
        afterExecute(response);
        if (call.kind != Kind::Upload && call.failureCallback && alive())
            call.failureCallback(response);
    });
}

JYWResponse JYWNetworkingHelp::makeResponse(QNetworkReply *reply, Kind kind, const Received &received) const
{
    if (received.tooLarge)
        return JYWResponse::fromFailure(QString(), JYWResponse::ErrorBadServerResponse,
                                        QStringLiteral("answer over %1 bytes").arg(kMaxAnswerBytes));
    const QByteArray &data = received.data;
    const QString text = QString::fromUtf8(data);
    const int httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();

    if (error == QNetworkReply::NoError && httpStatus >= 200 && httpStatus < 300) {
        if (!acceptsContentType(kind, mimeType(reply), data.size()))
            return JYWResponse::fromFailure(text, JYWResponse::ErrorCannotDecodeContentData,
                                            QStringLiteral("unacceptable content type"));
        if (kind == Kind::Page)
            return JYWResponse::fromPage(text);
        // An answer that is not a JSON object carries no envelope: it is
        // treated as a failure, never passed on as a success.
        if (!JsonValueHelp::dictionaryWithJsonData(data))
            return JYWResponse::fromFailure(text, JYWResponse::ErrorCannotDecodeContentData,
                                            QStringLiteral("answer is not a JSON object"));
        return JYWResponse::fromAnswer(text);
    }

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
                                             : QStringLiteral("network error %1").arg(int(error));
    return JYWResponse::fromFailure(text, code, errorText);
}

bool JYWNetworkingHelp::isOffline(int errorCode) const
{
    if (errorCode == JYWResponse::ErrorNotConnectedToInternet)
        return true;
    if (g_offlineProbe)
        return g_offlineProbe();
    if (QNetworkInformation *info = networkInformation())
        return info->reachability() == QNetworkInformation::Reachability::Disconnected;
    return false;
}

void JYWNetworkingHelp::finished(QNetworkReply *reply, const Call &call, const Received &received)
{
    reply->deleteLater();
    m_pending.remove(reply);
    const JYWResponse response = makeResponse(reply, call.kind, received);

    StatusPresenter *presenter = StatusPresenter::instance();
    if (call.kind != Kind::Upload && presenter)
        presenter->hideTopOverlay();

    auto alive = [&call] { return !call.hasContext || !call.context.isNull(); };
    const ResponseBlock noBlock;
    const ResponseBlock &failure = alive() ? call.failureCallback : noBlock;

    if (call.kind == Kind::Upload) {
        // Uploads report no server errors: only a clean answer reaches the callback.
        if (!afterExecute(response) || response.hasError() || !response.statusDes().isEmpty())
            return;
        if (call.callback && alive())
            call.callback(response);
        return;
    }

    if (!afterExecute(response)) {
        if (failure)
            failure(response);
        return;
    }
    if (showInfo(response, failure) && call.callback && alive())
        call.callback(response);
}

bool JYWNetworkingHelp::afterExecute(const JYWResponse &response) const
{
    // A failure carrying no error text of the server (no answer at all, an
    // error page, a non-JSON answer, JSON without "des") gets one of the two
    // network texts and never reaches the success callback.
    if (response.hasError() && response.statusDes().isEmpty()) {
        errorInfo(response.errorCode() == JYWResponse::ErrorNotConnectedToInternet ? offlineText()
                                                                                    : serverErrorText());
        return false;
    }
    return true;
}

bool JYWNetworkingHelp::showInfo(const JYWResponse &response, const ResponseBlock &failureCallback) const
{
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
    errorInfo(response.statusDes());
    return false;
}

void JYWNetworkingHelp::errorInfo(const QString &text) const
{
    if (StatusPresenter *presenter = StatusPresenter::instance())
        presenter->showError(text);
}
