// The request layer under faults of the server and of the configuration,
// against the in-process sandbox: dropped connections, oversized answers and
// texts, redirects, and addresses that are not https.
#include "RecordingPresenter.h"
#include "RequestOps.h"
#include "net/Configuration.h"
#include "net/JYWNetworkingHelp.h"
#include "net/URLHelp.h"
#include "support/SandboxFixture.h"
#include "support/TestMain.h"
#include "support/UserMoves.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>

using namespace std::chrono_literals;
using RequestOps::Op;

namespace {

// Maps an operation to the sandbox server name that setOverride and requestsTo are keyed on. Page
// and Upload have no name here and give an empty string, so the tests pass only the other five
// operations.
const char *serverOf(Op op)
{
    switch (op) {
    case Op::Execute:
        return "app";
    case Op::Opi:
        return "opi";
    case Op::OpiMerchants:
        return "merchant";
    case Op::PublicPost:
    case Op::Get:
        return "public";
    case Op::Page:
    case Op::Upload:
        break;
    }
    return "";
}

// Measures the longest stretch in which the event loop did not turn, while it runs.
class StallMeter
{
public:
    // The timer asks for a tick every 10 ms, and each tick records the time since the previous
    // one. A tick that comes 800 ms late therefore means the loop was blocked about that long. The
    // meter only works while the caller's event loop runs.
    StallMeter()
    {
        m_clock.start();
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longest = qMax(m_longest, m_clock.restart());
        });
        m_timer.start();
    }
    // Includes the stretch since the last tick, so a stall still going on when the test asks is
    // counted too.
    qint64 longestMs() const { return qMax(m_longest, m_clock.elapsed()); }

private:
    QElapsedTimer m_clock;
    QTimer m_timer;
    qint64 m_longest = 0;
};

// A loopback server that answers every request with a fixed raw text, then
// closes: an answer without a length, streamed until the end.
class RawServer : public QTcpServer
{
public:
    // Sent as the whole raw HTTP answer, with the status line and headers included. It must be
    // filled in before a client connects.
    QByteArray answer;
    // Counts every accepted connection, including one on which the client sends nothing.
    int connections = 0;

protected:
    // Each socket is parented to the server, so sockets still open when the server goes out of
    // scope are deleted with it.
    void incomingConnection(qintptr descriptor) override
    {
        ++connections;
        auto *socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            // Answers only once the blank line that ends the request headers has arrived. The
            // "answered" property keeps a later read, such as the rest of a POST body, from
            // writing the answer a second time.
            if (!socket->readAll().contains("\r\n\r\n") || socket->property("answered").toBool())
                return;
            socket->setProperty("answered", true);
            socket->write(answer);
            // Closing only when nothing is left to write lets the whole answer go out first. The
            // closed connection then marks the end of a body that has no length.
            connect(socket, &QTcpSocket::bytesWritten, socket, [socket] {
                if (socket->bytesToWrite() == 0)
                    socket->disconnectFromHost();
            });
        });
        // deleteLater after the disconnect frees each socket once its client is done.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
};

// Builds {"status":1,"des":"xxx…"} with desLength x characters plus 21 bytes of JSON around them.
// For 5 MiB that is 5 242 901 bytes.
QByteArray answerWithDes(qsizetype desLength)
{
    return QByteArrayLiteral("{\"status\":1,\"des\":\"") + QByteArray(desLength, 'x') + QByteArrayLiteral("\"}");
}

} // namespace


// Drives requests through RequestOps against the sandbox fixture and records, in one log, what the
// presenter shows and which callback ran. It then compares that log, and the requests the sandbox
// received, with what each fault should produce.
class TestFaults : public QObject
{
    Q_OBJECT

    SandboxFixture sandbox;
    // Shared by the presenter and both callbacks, so its order is the order of loading, hide,
    // error and end.
    QStringList log;
    // Recreated in init and in each run of a loop, so every case starts with a presenter that has
    // shown nothing yet.
    std::unique_ptr<RecordingPresenter> presenter;
    // The exact entry the presenter logs for a server error. Tests compare whole entries, so a
    // change of wording must be made here too.
    const QString serverError = QStringLiteral("error:服务器错误，请您稍后刷新试试");

    // context is the owner handed to RequestOps::call, and isPending is later asked about this
    // same object.
    void send(Op op, const QString &path, QObject *context = nullptr)
    {
        // A sign-in body for the POSTs; a GET carries nothing.
        const QJsonObject params = op == Op::Get ? QJsonObject()
                                                 : QJsonObject{{QStringLiteral("phone"), QStringLiteral("13800138000")},
                                                               {QStringLiteral("password"), QStringLiteral("abc12345")}};
        RequestOps::call(
            op, context, path, params, [this](const JYWResponse &) { log << QStringLiteral("done"); },
            [this](const JYWResponse &) { log << QStringLiteral("failed"); });
    }
    // Returns true as soon as either callback has logged, or false after timeoutMs.
    bool waitForEnd(int timeoutMs = 5000)
    {
        return QTest::qWaitFor([this] { return log.contains(QStringLiteral("done")) || log.contains(QStringLiteral("failed")); },
                               timeoutMs);
    }

private Q_SLOTS:
    // Runs before every data row. The sandbox forgets earlier requests and overrides, the timeouts
    // are shortened, and the offline probe is replaced by one that always answers false.
    void init()
    {
        log.clear();
        sandbox->clearRequests();
        sandbox->clearOverrides();
        presenter = std::make_unique<RecordingPresenter>(&log);
        JYWNetworkingHelp::setTimeoutsForTesting(10s, 5s);
        JYWNetworkingHelp::setOfflineProbeForTesting([] { return false; });
    }
    // Resets the presenter and the configuration overrides. It also points the base URLs back at
    // the sandbox, since oversizedAnswerIsServerError and httpRemoteIsNotContacted point them
    // elsewhere.
    void cleanup()
    {
        presenter.reset();
        Configuration::clearTestingOverrides();
        URLHelp::setBaseURLsForTesting(sandbox->rootUrl(), sandbox->publicUrl(), sandbox->opiUrl());
    }

    // A connection closed before any answer byte: the POST is not sent a
    // second time by the network layer, and the merchant reads the server
    // error. Three runs in a row, as the fault showed in three of three.
    void droppedPostArrivesOnce_data()
    {
        QTest::addColumn<Op>("op");
        QTest::newRow("app") << Op::Execute;
        QTest::newRow("opi") << Op::Opi;
        QTest::newRow("merchant") << Op::OpiMerchants;
        QTest::newRow("public") << Op::PublicPost;
    }
    void droppedPostArrivesOnce()
    {
        QFETCH(Op, op);
        const QString server = QLatin1String(serverOf(op));
        // The drop override stays until clearOverrides, so each of the three runs meets a dropped
        // connection.
        sandbox->setOverride(server, QStringLiteral("account/login"), SandboxOverride::drop());
        for (int run = 1; run <= 3; ++run) {
            log.clear();
            presenter = std::make_unique<RecordingPresenter>(&log); // a fresh window each time
            sandbox->clearRequests();
            send(op, QStringLiteral("account/login"));
            QVERIFY(waitForEnd());
            QCOMPARE(log, (QStringList{QStringLiteral("loading:正在拼命加载中。。。"), QStringLiteral("hide"), serverError,
                                       QStringLiteral("failed")}));
            // One recorded request per run shows the POST was not sent again after the drop.
            QCOMPARE(sandbox->requestsTo(server, QStringLiteral("account/login")).size(), 1);
        }
        // The body still arrives whole on a connection that holds.
        sandbox->clearOverrides();
        sandbox->clearRequests();
        log.clear();
        send(op, QStringLiteral("account/login"));
        QVERIFY(waitForEnd());
        const auto received = sandbox->requestsTo(server, QStringLiteral("account/login"));
        QCOMPARE(received.size(), 1);
        QCOMPARE(received.first().json.value(QStringLiteral("password")).toString(), QStringLiteral("abc12345"));
        // The content-length header must equal the number of bytes received, so the body was
        // neither cut nor padded.
        QCOMPARE(received.first().header("content-length"), QByteArray::number(received.first().body.size()));
    }

    // The owner's pending state, which screens ask before they submit.
    void pendingWhileUnderWay()
    {
        // Two owners show that the pending state is kept per object: only screen has a request
        // under way.
        QObject screen, other;
        // The 300 ms delay keeps the answer away long enough for isPending to be asked while the
        // request is still open.
        sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("slow"),
                             SandboxOverride::json({{QStringLiteral("status"), 0}}).delayed(300));
        QVERIFY(!JYWNetworkingHelp::isPending(&screen));
        send(Op::OpiMerchants, QStringLiteral("slow"), &screen);
        // Asked straight after send, before the event loop has run, so the owner counts as pending
        // from the call itself.
        QVERIFY(JYWNetworkingHelp::isPending(&screen));
        QVERIFY(!JYWNetworkingHelp::isPending(&other));
        QVERIFY(!JYWNetworkingHelp::isPending(nullptr));
        QVERIFY(waitForEnd());
        QVERIFY(!JYWNetworkingHelp::isPending(&screen));
        // Uploads run behind the screen and do not hold its submit.
        JYWNetworkingHelp::uploadUrl(&screen, QStringLiteral("upload"), {}, {});
        // Even right after an upload is started for the same owner, isPending stays false.
        QVERIFY(!JYWNetworkingHelp::isPending(&screen));
    }

    // An answer over the limit is cut off and is a server error; the window
    // keeps turning while it arrives.
    void oversizedAnswerIsServerError_data()
    {
        QTest::addColumn<bool>("withLength");
        QTest::addColumn<Op>("op");
        QTest::newRow("POST, with length") << true << Op::OpiMerchants;
        QTest::newRow("GET, with length") << true << Op::Get;
        QTest::newRow("POST, streamed without length") << false << Op::OpiMerchants;
    }
    // Delivers the same oversized body in three ways. The sandbox sends it with a length for a
    // POST and for a GET, and RawServer streams it without a length and then closes. Each case
    // must end in the server error without blocking the event loop for a second.
    void oversizedAnswerIsServerError()
    {
        QFETCH(bool, withLength);
        QFETCH(Op, op);
        // 5 242 880 x characters plus 21 bytes of JSON, which the test expects to be over the
        // answer limit.
        const QByteArray body = answerWithDes(5 * 1024 * 1024);
        RawServer raw;
        if (withLength) {
            sandbox->setOverride(QLatin1String(serverOf(op)), QStringLiteral("big"), SandboxOverride::text(body, "application/json"));
        } else {
            // With no Content-Length and Connection: close, the client learns where the body ends
            // only from the closed connection.
            raw.answer = QByteArrayLiteral("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n") + body;
            QVERIFY(raw.listen(QHostAddress::LocalHost));
            const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(raw.serverPort());
            // All three bases point at the raw server, so whichever server op would use, it
            // reaches this listener. cleanup points them back.
            URLHelp::setBaseURLsForTesting(base, base, base);
        }
        // Started before send, so any stall while the body arrives and is refused is measured.
        StallMeter meter;
        send(op, QStringLiteral("big"));
        // A GET has no failure callback: the error is its end.
        QTRY_VERIFY_WITH_TIMEOUT(log.contains(serverError), 10000);
        // For a GET the error entry is the end. Every other op must also reach one of its
        // callbacks.
        QVERIFY(op == Op::Get || waitForEnd());
        QCOMPARE(log.last(), op == Op::Get ? serverError : QStringLiteral("failed"));
        QVERIFY(!log.contains(QStringLiteral("done")));
        // Going one second or more without a tick counts as a stall, and the failure message gives
        // the measured length.
        QVERIFY2(meter.longestMs() < 1000, qPrintable(QStringLiteral("stalled %1 ms").arg(meter.longestMs())));
        // In the streamed case, exactly one connection means the request was not retried after
        // being cut off.
        QVERIFY(withLength || raw.connections == 1);
    }

    // A long "des" within the size limit is shown cut; the full answer text
    // stays with the response for whoever needs it.
    void longDesIsCut()
    {
        // About 1 MiB of des, which the test expects to be within the answer limit yet far over
        // the shown-text limit.
        sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("long"),
                             SandboxOverride::text(answerWithDes(1024 * 1024), "application/json"));
        StallMeter meter;
        JYWResponse failure;
        JYWNetworkingHelp::opiMerchantsExecuteUrl(
            nullptr, QStringLiteral("long"), {}, [this](const JYWResponse &) { log << QStringLiteral("done"); },
            [&](const JYWResponse &r) {
                failure = r;
                log << QStringLiteral("failed");
            });
        QVERIFY(waitForEnd());
        // The shown text keeps kMaxShownTextLength - 1 characters and adds the ellipsis U+2026, so
        // it is exactly kMaxShownTextLength long.
        const QString shown = QString(JYWResponse::kMaxShownTextLength - 1, u'x') + QChar(0x2026);
        QCOMPARE(failure.statusDes(), shown);
        QVERIFY(log.contains(QStringLiteral("error:") + shown));
        // text() still holds the whole answer of more than 1 MiB; only statusDes and the shown
        // error are cut.
        QVERIFY(failure.text().size() > 1024 * 1024);
        QVERIFY(meter.longestMs() < 1000);
    }

    void shownTextKeepsPairsWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // Worked cases with n = kMaxShownTextLength: n characters pass unchanged, and n + 1 become
        // n - 1 characters plus the ellipsis.
        const qsizetype n = JYWResponse::kMaxShownTextLength;
        const QString face = QString::fromUtf16(u"\U0001F600");
        QTest::newRow("short") << QStringLiteral("密码错误") << QStringLiteral("密码错误");
        QTest::newRow("at the limit") << QString(n, u'a') << QString(n, u'a');
        QTest::newRow("one over") << QString(n + 1, u'a') << QString(n - 1, u'a') + QChar(0x2026);
        // Here n - 2 letters are followed by two surrogate pairs, n + 2 UTF-16 units in all.
        // Keeping n - 1 units would split the first pair, so the whole pair goes. That leaves n -
        // 2 letters before the ellipsis, n - 1 units in all.
        QTest::newRow("pair at the cut") << QString(n - 2, u'a') + face + face
                                         << QString(n - 2, u'a') + QChar(0x2026);
        QTest::newRow("null") << QString() << QString();
    }
    void shownTextKeepsPairsWhole()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(JYWResponse::shownText(text), shown);
        QVERIFY(JYWResponse::shownText(text).size() <= JYWResponse::kMaxShownTextLength);
        // The same cut applies to the message field read from an answer. The text is put into the
        // JSON raw, so rows must not hold quotes or backslashes.
        QCOMPARE(JYWResponse::fromAnswer(QStringLiteral("{\"message\":\"%1\"}").arg(text)).message(), shown);
    }

    // A POST is never redirected (the password would follow); a GET follows
    // a few redirects and gives up on a loop.
    void redirectedPostIsServerError_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("loop");
        QTest::newRow("307 loop") << 307 << true;
        QTest::newRow("308 elsewhere") << 308 << false;
        QTest::newRow("302 elsewhere") << 302 << false;
        QTest::newRow("301 elsewhere") << 301 << false;
    }
    // Each status from 301 to 308, whether it points back at the same path or at another one, must
    // end the POST at the first answer: one request, the server error, the failure callback.
    void redirectedPostIsServerError()
    {
        QFETCH(int, status);
        QFETCH(bool, loop);
        // For a loop the target is the login path itself on the opi base. Otherwise it is "other",
        // which answers status 0, so following it would have led to done.
        const QByteArray target = (sandbox->opiUrl() + (loop ? QStringLiteral("app/m/account/login") : QStringLiteral("app/m/other"))).toUtf8();
        sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("account/login"), SandboxOverride::redirect(target, status));
        sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("other"), SandboxOverride::json({{QStringLiteral("status"), 0}}));
        send(Op::OpiMerchants, QStringLiteral("account/login"));
        QVERIFY(waitForEnd());
        QCOMPARE(log, (QStringList{QStringLiteral("loading:正在拼命加载中。。。"), QStringLiteral("hide"), serverError,
                                   QStringLiteral("failed")}));
        // requests() counts across all servers, so a followed redirect to any of them would show
        // as a second entry.
        QCOMPARE(sandbox->requests().size(), 1);
    }

    // First, a redirect to itself is followed kMaxGetRedirects times and then ends in the server
    // error. Second, a single redirect is followed and ends in done.
    void getFollowsFewRedirects()
    {
        const QByteArray loop = (sandbox->publicUrl() + QStringLiteral("loop")).toUtf8();
        sandbox->setOverride(QStringLiteral("public"), QStringLiteral("loop"), SandboxOverride::redirect(loop, 302));
        send(Op::Get, QStringLiteral("loop"));
        QTRY_VERIFY(log.contains(serverError));
        // The first request plus one per followed redirect: with kMaxGetRedirects at 5, the
        // sandbox would see 6 requests to "loop".
        QCOMPARE(sandbox->requestsTo(QStringLiteral("public"), QStringLiteral("loop")).size(),
                 1 + JYWNetworkingHelp::kMaxGetRedirects);
        QVERIFY(!log.contains(QStringLiteral("done")));

        log.clear();
        sandbox->clearRequests();
        const QByteArray there = (sandbox->publicUrl() + QStringLiteral("there")).toUtf8();
        sandbox->setOverride(QStringLiteral("public"), QStringLiteral("here"), SandboxOverride::redirect(there, 302));
        sandbox->setOverride(QStringLiteral("public"), QStringLiteral("there"), SandboxOverride::json({{QStringLiteral("status"), 0}}));
        send(Op::Get, QStringLiteral("here"));
        QTRY_VERIFY(log.contains(QStringLiteral("done")));
        // Exactly two requests: one to "here" and one to "there".
        QCOMPARE(sandbox->requests().size(), 2);
    }

    // https is allowed to any host, with or without a port. Plain http is allowed only to
    // loopback: the whole 127 range, localhost in any letter case, and ::1. Refused are a host
    // that merely begins with localhost, a private address, another scheme, an empty host and an
    // empty address.
    void serverAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https host") << QStringLiteral("https://api.example.com/root/") << true;
        QTest::newRow("https with port") << QStringLiteral("https://10.0.0.5:8443/opi/") << true;
        QTest::newRow("http loopback") << QStringLiteral("http://127.0.0.1:8700/root/") << true;
        QTest::newRow("http loopback range") << QStringLiteral("http://127.1.2.3/") << true;
        QTest::newRow("http localhost") << QStringLiteral("http://LOCALHOST:8700/") << true;
        QTest::newRow("http ipv6 loopback") << QStringLiteral("http://[::1]:8700/") << true;
        QTest::newRow("http remote") << QStringLiteral("http://api.example.com/root/") << false;
        QTest::newRow("http private network") << QStringLiteral("http://192.168.1.10/") << false;
        QTest::newRow("http localhost lookalike") << QStringLiteral("http://localhost.example.com/") << false;
        QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1/") << false;
        QTest::newRow("no host") << QStringLiteral("https:///root/") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void serverAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, allowed);
        QCOMPARE(URLHelp::isServerAddress(QUrl(address)), allowed);
    }

    // Only rootUrl and storeLookupUrl vary. publicUrl is https and opiUrl is http to localhost,
    // both allowed, so neither may appear in the problem text. An empty store is accepted, while
    // an empty root gets an entry of its own.
    void configurationIsChecked_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("store");
        QTest::addColumn<QStringList>("refused");
        const QString https = QStringLiteral("https://api.example.com/root/");
        QTest::newRow("https") << https << QStringLiteral("https://store.example.com/lookup") << QStringList();
        QTest::newRow("http loopback, no store") << QStringLiteral("http://127.0.0.1:8700/root/") << QString() << QStringList();
        QTest::newRow("http remote server") << QStringLiteral("http://api.example.com/root/") << QString()
                                            << QStringList{QStringLiteral("rootUrl（http://api.example.com/root/）")};
        QTest::newRow("http remote store") << https << QStringLiteral("http://store.example.com/lookup")
                                           << QStringList{QStringLiteral("storeLookupUrl（http://store.example.com/lookup）")};
        QTest::newRow("server missing") << QString() << QString() << QStringList{QStringLiteral("rootUrl（未填写）")};
    }
    void configurationIsChecked()
    {
        QFETCH(QString, root);
        QFETCH(QString, store);
        QFETCH(QStringList, refused);
        Configuration::setValueForTesting(QStringLiteral("rootUrl"), root);
        Configuration::setValueForTesting(QStringLiteral("publicUrl"), QStringLiteral("https://api.example.com/public/"));
        Configuration::setValueForTesting(QStringLiteral("opiUrl"), QStringLiteral("http://localhost:8700/opi/"));
        Configuration::setValueForTesting(QStringLiteral("storeLookupUrl"), store);
        Configuration::setValueForTesting(QStringLiteral("downloadPageUrl"), QString());
        const QString problem = URLHelp::configurationProblem();
        // An empty problem text means the configuration passes. Each refused entry names its key
        // and the address, in full-width parentheses, and the text then mentions https.
        QCOMPARE(problem.isEmpty(), refused.isEmpty());
        for (const QString &entry : refused) {
            QVERIFY2(problem.contains(entry), qPrintable(problem));
            QVERIFY(problem.contains(QStringLiteral("https")));
        }
        QVERIFY(!problem.contains(QStringLiteral("publicUrl")));
        QVERIFY(!problem.contains(QStringLiteral("opiUrl")));
    }

    // The map's tiles and place search learn where the shop is: their
    // addresses follow the servers' rule, and a refused one is not used.
    void mapAddressesAreChecked_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("used");
        for (const QByteArray &key : {QByteArrayLiteral("mapTileUrl"), QByteArrayLiteral("geocoderUrl")}) {
            const QString name = QString::fromLatin1(key);
            const QString suffix = key == "mapTileUrl" ? QStringLiteral("tiles/{z}/{x}/{y}.png") : QStringLiteral("geocode/reverse");
            QTest::newRow(key + " https") << name << QStringLiteral("https://map.example.com/") + suffix << true;
            QTest::newRow(key + " http loopback") << name << QStringLiteral("http://127.0.0.1:8700/") + suffix << true;
            QTest::newRow(key + " http remote") << name << QStringLiteral("http://map.example.com/") + suffix << false;
            QTest::newRow(key + " no scheme") << name << QStringLiteral("map.example.com/") + suffix << false;
        }
    }
    // Every other address is set to https or left empty, so only the key under test can appear in
    // the problem text.
    void mapAddressesAreChecked()
    {
        QFETCH(QString, key);
        QFETCH(QString, address);
        QFETCH(bool, used);
        const QString kept = Configuration::value(key);
        // qScopeGuard restores the map key when the row returns, including the early return of a
        // failed check.
        const auto restore = qScopeGuard([&] { Configuration::setValueForTesting(key, kept); });
        Configuration::setValueForTesting(QStringLiteral("rootUrl"), QStringLiteral("https://api.example.com/root/"));
        Configuration::setValueForTesting(QStringLiteral("publicUrl"), QStringLiteral("https://api.example.com/public/"));
        Configuration::setValueForTesting(QStringLiteral("opiUrl"), QStringLiteral("https://api.example.com/opi/"));
        Configuration::setValueForTesting(QStringLiteral("storeLookupUrl"), QString());
        Configuration::setValueForTesting(QStringLiteral("downloadPageUrl"), QString());
        Configuration::setValueForTesting(key, address);
        // A refused address comes back as an empty string; an allowed one comes back exactly as
        // written.
        QCOMPARE(URLHelp::configuredServerAddress(key), used ? address : QString());
        const QString problem = URLHelp::configurationProblem();
        QCOMPARE(problem.contains(key), !used);
    }

    // An http address of another machine gets nothing: no connection, the
    // server error, the failure callback.
    void httpRemoteIsNotContacted_data()
    {
        QTest::addColumn<Op>("op");
        QTest::newRow("POST") << Op::OpiMerchants;
        QTest::newRow("GET") << Op::Get;
    }
    // Needs a real non-loopback IPv4 address of this machine, so the listener is reachable while
    // the address is http to a host other than loopback.
    void httpRemoteIsNotContacted()
    {
        QFETCH(Op, op);
        QHostAddress outside;
        const auto addresses = QNetworkInterface::allAddresses();
        for (const QHostAddress &a : addresses) {
            if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) {
                outside = a;
                break;
            }
        }
        if (outside.isNull())
            QSKIP("this machine has no address outside loopback");
        RawServer listener;
        listener.answer = QByteArrayLiteral("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 12\r\n\r\n{\"status\":0}");
        QVERIFY(listener.listen(outside));
        const QString base = QStringLiteral("http://%1:%2/").arg(outside.toString()).arg(listener.serverPort());
        URLHelp::setBaseURLsForTesting(base, base, base);
        // The refusal is logged as this critical message. ignoreMessage also fails the test if the
        // message never appears.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("refused: servers are reached over https only")));
        send(op, QStringLiteral("account/login"));
        QTRY_VERIFY(log.contains(serverError));
        QVERIFY(UserMoves::waitForNetworkQuiet()); // a connection, if one were made, has been answered by now
        // Zero connections means the address was refused before any connect, not answered and then
        // rejected.
        QCOMPARE(listener.connections, 0);
        QVERIFY(!log.contains(QStringLiteral("done")));
        // No loading entry means the refusal comes before the presenter is told to show loading.
        QVERIFY(!log.contains(QStringLiteral("loading:正在拼命加载中。。。")));
        if (op != Op::Get)
            QCOMPARE(log.last(), QStringLiteral("failed"));
    }
};

APP_TEST_MAIN(TestFaults)
#include "tst_faults.moc"
