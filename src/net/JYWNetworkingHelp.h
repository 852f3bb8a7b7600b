#pragma once

#include "net/JYWResponse.h"
#include "platform/HttpTransport.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>

class HttpCall;
class HttpTransport;
namespace MoneyPaths {
struct Path;
}

using ResponseBlock = std::function<void(const JYWResponse &)>;

// Every request to the service's servers. A class operation picks the server
// and the address form, sends the parameters, shows the one shared loading
// overlay, and hands the answer to the network check and the status rules,
// which decide what the user sees and which callback runs.
//
// Every operation takes the object the callbacks belong to (usually the
// screen): when it is destroyed before the answer arrives, the callbacks are
// dropped; what the user must see (error overlay, sign-out alert) still shows.
// nullptr means "no owner": the callbacks always run.
//
// The plain operations take plain paths only (MoneyPaths::isPlainPath:
// "merchant/getMerchantInfo"), and none that reaches the money-path list:
// anything else fails before it leaves, with a critical message.
class JYWNetworkingHelp : public QObject
{
    Q_OBJECT
public:
    static JYWNetworkingHelp *shareInstance();
    // The one HTTP transport of the process (its plugin is loaded by the
    // first call); nullptr when the plugin is missing.
    static HttpTransport *transport();

    // POST to the application server: rootURL + "app/v2" + "/" + path.
    static void executeUrl(QObject *context, const QString &path, const QJsonObject &params, ResponseBlock callback,
                           ResponseBlock failureCallback = {});
    // POST to the instalment server: opiURL + "app/v2" + "/" + path.
    static void opiExecuteUrl(QObject *context, const QString &path, const QJsonObject &params, ResponseBlock callback,
                              ResponseBlock failureCallback = {});
    // POST to the merchant server: opiURL + "app/m" + "/" + path.
    static void opiMerchantsExecuteUrl(QObject *context, const QString &path, const QJsonObject &params,
                                       ResponseBlock callback, ResponseBlock failureCallback = {});
    // POST to the public server: publicURL + "/" + path (publicURL ends with
    // a slash, so the path follows two slashes; the servers expect that).
    static void executePublicUrl(QObject *context, const QString &path, const QJsonObject &params,
                                 ResponseBlock callback, ResponseBlock failureCallback = {});
    // GET of publicURL + path with the parameters as the query.
    static void getExecuteUrl(QObject *context, const QString &path, const QJsonObject &params, ResponseBlock callback,
                              ResponseBlock failureCallback = {});
    // GET of a page: rootURL + "app/v2/" + path; the raw text arrives in htmlContent().
    static void getHTMLExecutePublicUrl(QObject *context, const QString &path, const QJsonObject &params,
                                        ResponseBlock callback);
    // The servers a money POST may go to (the three POST forms above).
    enum class Server { Application, Instalment, Merchant };
    // The address a POST of the path to the server goes to.
    static QString postAddress(Server server, const QString &path);
    // What a read again found: whether the figures came (and are shown),
    // and what they read as the merchant checks them, where the screen
    // names them ("可用额度 5,000.00 元"): the lasting notice says it. Made
    // from a bool, so `done(true)` and `done(false)` say only whether.
    struct ReadAgainResult
    {
        // Implicit: done(true), done(false).
        ReadAgainResult(bool wasRead)
            : read(wasRead)
        {
        }
        // Read, and what it read.
        explicit ReadAgainResult(QString figuresRead)
            : read(true)
            , figures(std::move(figuresRead))
        {
        }
        bool read = false;
        QString figures;
    };
    // The end of a read again, handed to the screen's readAgain: called once
    // with what was found (a second call changes nothing). Every copy keeps
    // the read open; when the last one goes uncalled (the screen or popup
    // that owned the read was destroyed and its answer dropped with it, or
    // a read that never reported), the read ends as not read all the same,
    // after the figures given to unlessRead are forgotten: the notice never
    // waits for an answer that nothing will take.
    class ReadAgainDone
    {
    public:
        struct State;
        explicit ReadAgainDone(std::shared_ptr<State> state);
        void operator()(const ReadAgainResult &result) const;
        // Forgets what may have changed and outlives the screen (the cached
        // points) when the read ends without the figures read: told so, or
        // dropped with its owner.
        void unlessRead(std::function<void()> forget) const;

    private:
        std::shared_ptr<State> m_state;
    };
    // What a screen reads again when the outcome of a money request is not
    // known: the figures its answer would have changed (the credit, the
    // balance, the bills, the cards). It calls `done` once: true (or the
    // figures read) when they were read and are shown, false when that read
    // failed.
    using ReadAgain = std::function<void(ReadAgainDone done)>;
    // A POST that moves money or points, or decides over them, as the POST
    // of its server: exactly the requests of net/MoneyPaths.h, each to the
    // server the list names (any other path or server is refused, see
    // there; the plain POSTs above refuse the listed paths). It is sent
    // only while no request with the overlay of the same context is under
    // way: otherwise nothing is sent and false comes back, so no tap or key
    // that gets past the overlay sends it twice.
    //
    // Its answer is the operation's success only with the success status
    // written out and no "des" (the statuses of the cash password reach a
    // request that reads them, see MoneyPaths::Path). An answer whose status
    // is left out or null, any other status without a "des", and a "des"
    // that shows nothing (blanks, invisible marks) say nothing the screen
    // could act on: each counts as a lost answer. A screen tells a refusal
    // from a lost answer by failureOf alone, never by a "des" being there:
    // an error page may carry words, and its answer is lost all the same.
    // When the answer of a request that moves money (MoneyPaths::Stake) is
    // lost after it may have reached the server (Failure::Lost: dropped,
    // stalled, garbled), the server may have acted: instead of the network
    // text the merchant gets the lasting notice (StatusPresenter::
    // showOutcomeNotice: the outcome is unknown, do not send it again), and
    // readAgain runs (before the failure callback); the notice then says
    // what it found. The screen keeps what was typed and chosen. Such a
    // request without a readAgain is a mistake of the code and is refused.
    static bool executeMoneyUrl(Server server, QObject *context, const QString &path, const QJsonObject &params,
                                ResponseBlock callback, ResponseBlock failureCallback = {},
                                ReadAgain readAgain = {});

    // While one lives, the requests sent fail without a text of their own:
    // no network text and no refusal's "des" (the alert of a session taken
    // over elsewhere still shows); their screen shows what could not be read
    // as not read ("--", its failed state with a retry). For the reads that
    // follow a money step: after a step that succeeded, a failure text would
    // read as if the step had failed; after a lost answer, the lasting
    // notice says whether the read again came. Scopes nest, and the
    // callbacks of a quiet request run under one: a read that sends the next
    // from its answer (the record, then the list) is quiet as a whole.
    class QuietFailures
    {
    public:
        QuietFailures();
        ~QuietFailures();
        QuietFailures(const QuietFailures &) = delete;
        QuietFailures &operator=(const QuietFailures &) = delete;
    };

    // What reached a failure callback: the one reading of it, for every
    // request and every screen.
    enum class Failure {
        // The request never reached the server (refused address, no
        // connection, no such host): nothing happened there.
        NotSent,
        // The answer was lost after the request may have reached the server
        // (time-out, connection lost, an error page or a broken answer, with
        // or without a text of the server's, or a "des" that is no text):
        // the server may have acted.
        Lost,
        // An answer whose status passes on to the success callback, which
        // reads it (and its "des").
        ReadBySuccess,
        // Any other answer with a "des": the server refused, nothing was done.
        Refused,
    };
    static Failure failureOf(const JYWResponse &response);
    // The failure callback of a read whose failure the screen shows (its
    // failed state, a read again): runs `failed` for every failure but
    // ReadBySuccess, which is the success callback's to read.
    static ResponseBlock onFailedRead(std::function<void()> failed);
    // POST without overlay: rootURL + "app/v2/" + path; callback only for an
    // answer without "des"; error answers are dropped silently.
    static void uploadUrl(QObject *context, const QString &path, const QJsonObject &params, ResponseBlock callback);

    // The texts the user sees.
    static QString loadingText();        // "正在拼命加载中。。。"
    // The "jyw-client" header every POST carries: the device's description.
    static QByteArray clientHeaderValue();
    static QString offlineText();        // "网络异常，请检查您的网络连接"
    static QString serverErrorText();    // "服务器错误，请您稍后刷新试试"

    static std::chrono::milliseconds postTimeout();
    static std::chrono::milliseconds getTimeout();

    // The largest answer body read; a longer one is cut off and counts as a
    // server error (a broken or hostile server cannot fill the memory or
    // stall the window).
    static constexpr qint64 kMaxAnswerBytes = BoundedBody::kServiceAnswerLimit;
    // How many redirects a GET follows (never from https to http); a POST
    // follows none: a redirected POST is a server error.
    static constexpr int kMaxGetRedirects = 3;

    // True while a request with the overlay (not an upload) that belongs to
    // this owner is under way. A screen's submit returns at once while it is,
    // so no key or tap that gets past the overlay sends its request twice.
    static bool isPending(const QObject *context);
    // How many requests of this layer are under way (uploads included): 0
    // once every answer has been handed over and its call let go.
    static int callsUnderWay();

    // The query text of a GET for the parameters: keys in order, values
    // percent-encoded, nested objects as key[sub], arrays as key[].
    static QString queryString(const QJsonObject &params);

    // Tests: shorten the time-outs, and decide whether a failure happened
    // while offline (the default asks the system's network information).
    static void setTimeoutsForTesting(std::chrono::milliseconds post, std::chrono::milliseconds get);
    static void setOfflineProbeForTesting(std::function<bool()> probe);
    // What else happens when a request breaks the money-path rule, after the
    // critical message (the test harness makes it a failure of the running
    // test); none: the message alone. Returns the one it replaces.
    using MoneyPathBreach = std::function<void(const QString &message)>;
    static MoneyPathBreach setMoneyPathBreachHandler(MoneyPathBreach handler);

    enum class Kind { Post, Get, Page, Upload };

private:
    JYWNetworkingHelp();

    struct Call
    {
        Kind kind = Kind::Post;
        QPointer<QObject> context;
        bool hasContext = false;
        ResponseBlock callback;
        ResponseBlock failureCallback;
        // A request of the money path: its entry, and what its screen reads
        // again when its outcome is unknown.
        const MoneyPaths::Path *money = nullptr;
        ReadAgain readAgain;
        // Sent under QuietFailures: its failure shows no text.
        bool quiet = false;
    };

    void send(Kind kind, const QString &address, QObject *context, const QJsonObject &params, ResponseBlock callback,
              ResponseBlock failureCallback, const MoneyPaths::Path *money = nullptr, ReadAgain readAgain = {});
    // A plain request to base + path that reaches a request of the
    // money-path list, however the path is spelled, or whose path is not
    // plain (MoneyPaths::isPlainPath): nothing is sent, it fails. True when
    // it was refused.
    bool refusesPlain(const QString &base, const QString &path, QObject *context, ResponseBlock &failureCallback);
    void refuseMoneyPath(const QString &message, QObject *context, ResponseBlock failureCallback);
    void finished(HttpCall *reply, const Call &call, const BoundedBody &received);
    // A money request's answer whose outcome is unknown: the lasting notice,
    // and the screen's read again while it is there.
    void outcomeUnknown(const Call &call, bool screenThere) const;
    void refuse(const QUrl &url, const Call &call);
    // The failure callback and the network text, later than the call.
    void fail(const Call &call, const JYWResponse &response);
    JYWResponse makeResponse(const HttpCall *reply, Kind kind, const BoundedBody &received) const;

    // The network check: false (after showing the network text, unless the
    // call is quiet) for a failure that carries no error text of the server.
    bool afterExecute(const JYWResponse &response, bool quiet) const;
    // The status rules: true when the success callback is to run.
    bool showInfo(const JYWResponse &response, const ResponseBlock &failureCallback, bool quiet) const;
    void errorInfo(const QString &text) const;
    bool isOffline(int errorCode) const;

    // The owners of the requests with the overlay that are under way.
    QHash<const HttpCall *, QPointer<QObject>> m_pending;
};
