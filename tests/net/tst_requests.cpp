// Requests through the shared request class against the in-process sandbox:
// address forms, bodies and headers, the loading overlay, time-outs, owners
// that go away, and TLS verification.
#include "RecordingPresenter.h"
#include "RequestOps.h"
#include "net/DeviceHelp.h"
#include "net/JYWNetworkingHelp.h"
#include "net/URLHelp.h"
#include "support/SandboxFixture.h"
#include "support/TestMain.h"
#include "support/UserMoves.h"

#include <QJsonArray>
#include <QProcess>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace std::chrono_literals;
using RequestOps::Op;
using RequestOps::call;

namespace {

// A loopback TLS server with a throw-away self-signed certificate.
class SelfSignedServer : public QTcpServer
{
public:
    // Set by the test before listen(); each accepted connection takes a copy of it, so it must
    // hold the key and certificate before the client connects.
    QSslConfiguration configuration;
    // Counts accepted TCP connections, so a test can tell a refused handshake apart from a client
    // that never reached the server.
    int connections = 0;
    // Set only once a handshake completes; a client that rejects the certificate never gets this
    // far.
    bool handshakeDone = false;

protected:
    // Each connection gets its own QSslSocket, parented to the server and deleted on disconnect,
    // so sockets live no longer than the connection or the server.
    void incomingConnection(qintptr descriptor) override
    {
        ++connections;
        auto *socket = new QSslSocket(this);
        socket->setSslConfiguration(configuration);
        // The descriptor has to be attached before startServerEncryption(), which works on the
        // connected socket.
        socket->setSocketDescriptor(descriptor);
        connect(socket, &QSslSocket::encrypted, this, [this] { handshakeDone = true; });
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        // Starts the server side of the handshake right away; the client's certificate check
        // decides whether it succeeds.
        socket->startServerEncryption();
    }
};

// A loopback server that answers in pieces: the head and the first piece
// at once, then one piece every `everyMs`, until `pieces` are out or it is
// told to go quiet after `quietAfter` pieces (then it sends nothing more).
class TrickleServer : public QTcpServer
{
public:
    // The body in order; piece 0 goes out with the head and the rest follow on the timer. An empty
    // list sends a head with Content-Length 0 and nothing else.
    QList<QByteArray> pieces;
    // Milliseconds between pieces; tests set it against the client's time-out.
    int everyMs = 60;
    // Any value below 1 never matches the sent count (which starts at 1), so -1 means the whole
    // body is sent.
    int quietAfter = -1;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            // Answers once per socket: only after the blank line that ends the request head has
            // been read, and never again, whatever else the client sends.
            if (!socket->readAll().contains("\r\n\r\n") || socket->property("answering").toBool())
                return;
            socket->setProperty("answering", true);
            // Content-Length is the size of the whole body, not of the first piece, so the client
            // waits for the rest. Example: the 58-byte answer in tests gives 58 even when only 6
            // bytes have gone out.
            qsizetype length = 0;
            for (const QByteArray &piece : pieces)
                length += piece.size();
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(length)
                          + "\r\n\r\n" + pieces.value(0));
            auto *timer = new QTimer(socket);
            // sent starts at 1 because piece 0 went with the head; the lambda is mutable so the
            // count lives in this one connection's timer.
            connect(timer, &QTimer::timeout, socket, [this, socket, timer, sent = 1]() mutable {
                // With quietAfter 3, pieces 0, 1 and 2 go out and then the timer stops, leaving
                // the client with an incomplete body and an open connection.
                if (sent >= pieces.size() || sent == quietAfter) {
                    timer->stop();
                    return;
                }
                socket->write(pieces.at(sent++));
            });
            timer->start(everyMs);
        });
        // The timer is a child of the socket, so deleting the socket on disconnect also stops its
        // pieces.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
};

} // namespace


class TestRequests : public QObject
{
    Q_OBJECT

    SandboxFixture sandbox;
    // The presenter writes its overlay and error entries here ("loading:…", "hide", "error:…"),
    // and the tests' callbacks add their own words, so tests can check the order of both together.
    QStringList log;
    // Made fresh in init() and destroyed in cleanup(), so overlay counts and log entries never
    // carry over between tests.
    std::unique_ptr<RecordingPresenter> presenter;

    // Sends and waits until the request's callbacks have had their chance
    // (the server saw it and the overlay was hidden again).
    void waitForAnswer(int expectedRequests)
    {
        // Two waits in order: first the server must have counted the requests, then a callback
        // must have logged done or failed.
        QTRY_COMPARE_WITH_TIMEOUT(sandbox->requests().size(), expectedRequests, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(log.contains(QStringLiteral("done")) || log.contains(QStringLiteral("failed")), 5000);
    }

private Q_SLOTS:
    // Resets everything tests change: the shared log, the sandbox's recorded requests and
    // overrides, the time-outs, and the offline probe (empty means no forced offline answer).
    void init()
    {
        log.clear();
        sandbox->clearRequests();
        sandbox->clearOverrides();
        presenter = std::make_unique<RecordingPresenter>(&log);
        JYWNetworkingHelp::setTimeoutsForTesting(10s, 5s);
        JYWNetworkingHelp::setOfflineProbeForTesting({});
    }
    // Tests that aim the base addresses at their own loopback servers rely on this to point them
    // back at the sandbox.
    void cleanup()
    {
        presenter.reset();
        URLHelp::setBaseURLsForTesting(sandbox->rootUrl(), sandbox->publicUrl(), sandbox->opiUrl());
    }

    // Checks the time-out getters against the values init() sets; the two differ, so a swapped
    // pair would fail.
    void timeoutsAreTenSecondsForPostsAndFiveForGets()
    {
        // The defaults of a fresh process (init() sets the same values back).
        QCOMPARE(JYWNetworkingHelp::postTimeout(), 10000ms);
        QCOMPARE(JYWNetworkingHelp::getTimeout(), 5000ms);
    }

    // Each row pairs a request kind and the path given to it with what the sandbox receives: the
    // full path, the method, whether the jyw-client header is sent, and the server and endpoint
    // the override is set on.
    void addressForms_data()
    {
        QTest::addColumn<Op>("op");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("clientHeader");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("endpoint");

        QTest::newRow("application POST") << Op::Execute << "borrow/getPlan" << "/root/app/v2/borrow/getPlan" << "POST"
                                          << true << "app" << "borrow/getPlan";
        QTest::newRow("instalment POST") << Op::Opi << "installment/list" << "/opi/app/v2/installment/list" << "POST"
                                         << true << "opi" << "installment/list";
        QTest::newRow("merchant POST") << Op::OpiMerchants << "account/login" << "/opi/app/m/account/login" << "POST"
                                       << true << "merchant" << "account/login";
        // The public POST and the public GET differ: the POST keeps a double slash in the received
        // path and the GET a single one, and the rows pin both.
        QTest::newRow("public POST, two slashes") << Op::PublicPost << "goods" << "/public//goods" << "POST" << true
                                                  << "public" << "goods";
        QTest::newRow("public GET, one slash") << Op::Get << "cs" << "/public/cs" << "GET" << false << "public" << "cs";
        QTest::newRow("page GET") << Op::Page << "protocol/getProtocolDetails"
                                  << "/root/app/v2/protocol/getProtocolDetails" << "GET" << false << "app"
                                  << "protocol/getProtocolDetails";
        QTest::newRow("upload POST") << Op::Upload << "merchant/uploadIcon" << "/root/app/v2/merchant/uploadIcon"
                                     << "POST" << true << "app" << "merchant/uploadIcon";
    }
    void addressForms()
    {
        QFETCH(Op, op);
        QFETCH(QString, path);
        QFETCH(QString, received);
        QFETCH(QString, method);
        QFETCH(bool, clientHeader);
        QFETCH(QString, server);
        QFETCH(QString, endpoint);

        // The Page row gets an HTML answer, checked through htmlContent(); every other row gets a
        // JSON status 0, checked through hasTextDictionary().
        sandbox->setOverride(server, endpoint,
                             op == Op::Page ? SandboxOverride::text("<p>协议</p>", "text/html")
                                            : SandboxOverride::json({{QStringLiteral("status"), 0}}));
        // The token holds characters that need encoding in a query, and the name is non-ASCII, so
        // a GET must round-trip both through encoding; merchantId is a number so a POST body must
        // not turn it into a string.
        const QJsonObject params{{QStringLiteral("merchantId"), 10086},
                                 {QStringLiteral("token"), QStringLiteral("t+k/1 =&")},
                                 {QStringLiteral("name"), QStringLiteral("澄禾")}};
        JYWResponse answer;
        // A null owner: the callbacks run without any object tied to them.
        call(op, nullptr, path, params, [&](const JYWResponse &r) {
            answer = r;
            log << QStringLiteral("done");
        }, [&](const JYWResponse &) { log << QStringLiteral("failed"); });
        waitForAnswer(1);
        QCOMPARE(log.last(), QStringLiteral("done"));

        const SandboxRequest r = sandbox->requests().first();
        QCOMPARE(r.path, received);
        QCOMPARE(r.method, method);
        QCOMPARE(r.hasHeader("jyw-client"), clientHeader);
        // A POST carries the parameters only as a JSON body with an exact application/json type
        // and no query string.
        if (method == QLatin1String("POST")) {
            QCOMPARE(r.json, params); // the merchantId stays a number
            QVERIFY(r.json.value(QLatin1String("merchantId")).isDouble());
            QCOMPARE(r.header("content-type"), QByteArray("application/json"));
            QVERIFY(r.query.isEmpty());
        } else {
            QVERIFY(r.body.isEmpty());
            QCOMPARE(r.query.queryItemValue(QStringLiteral("merchantId")), QStringLiteral("10086"));
            QCOMPARE(r.query.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded), QStringLiteral("t+k/1 =&"));
            QCOMPARE(r.query.queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded), QStringLiteral("澄禾"));
        }
        if (op == Op::Page)
            QCOMPARE(answer.htmlContent(), QStringLiteral("<p>协议</p>"));
        else
            QVERIFY(answer.hasTextDictionary());
    }

    // Empty parameters must add neither an empty query nor a bare '?' to the path.
    void getWithoutParametersHasNoQuery()
    {
        call(Op::Get, nullptr, QStringLiteral("cs"), {}, [&](const JYWResponse &) { log << QStringLiteral("done"); });
        waitForAnswer(1);
        QVERIFY(!sandbox->requests().first().path.contains(u'?'));
        QVERIFY(sandbox->requests().first().query.isEmpty());
    }

    // The header must equal the device string with every U+FFFC removed, while the soft hyphen
    // U+00AD inside the app part is kept.
    void clientHeaderHasNoObjectReplacementButKeepsSoftHyphen()
    {
        call(Op::OpiMerchants, nullptr, QStringLiteral("merchant/getMerchantInfo"), {},
             [&](const JYWResponse &) { log << QStringLiteral("done"); });
        waitForAnswer(1);
        const QString header = QString::fromUtf8(sandbox->requests().first().header("jyw-client"));
        QString expected = DeviceHelp::getDevice();
        expected.remove(QChar(0xFFFC));
        QCOMPARE(header, expected);
        QVERIFY(!header.contains(QChar(0xFFFC)));
        QVERIFY(header.contains(QStringLiteral("app=ios-\u00ADnative/")));
        QVERIFY(header.startsWith(QStringLiteral("device=manufacturer:Apple, model:")));
    }

    // Pins the query encoding: keys come out sorted (b then a gives a=x&b=2), '+', space, '&' and
    // '=' are percent-encoded, 2^53-1 prints without rounding, nested keys and lists use encoded
    // brackets, and a null value gives the bare key.
    void queryString_data()
    {
        QTest::addColumn<QJsonObject>("params");
        QTest::addColumn<QString>("query");
        QTest::newRow("keys in order") << QJsonObject{{QStringLiteral("b"), 2}, {QStringLiteral("a"), QStringLiteral("x")}}
                                       << "a=x&b=2";
        QTest::newRow("reserved characters") << QJsonObject{{QStringLiteral("q"), QStringLiteral("a+b c&d=e")}}
                                             << "q=a%2Bb%20c%26d%3De";
        QTest::newRow("big id stays exact") << QJsonObject{{QStringLiteral("id"), 9007199254740991LL}}
                                            << "id=9007199254740991";
        QTest::newRow("fraction") << QJsonObject{{QStringLiteral("m"), 12.5}} << "m=12.5";
        QTest::newRow("nested and list")
            << QJsonObject{{QStringLiteral("o"), QJsonObject{{QStringLiteral("k"), 1}}},
                           {QStringLiteral("l"), QJsonArray{1, 2}}}
            << "l%5B%5D=1&l%5B%5D=2&o%5Bk%5D=1";
        QTest::newRow("null") << QJsonObject{{QStringLiteral("n"), QJsonValue::Null}} << "n";
    }
    void queryString()
    {
        QFETCH(QJsonObject, params);
        QFETCH(QString, query);
        QCOMPARE(JYWNetworkingHelp::queryString(params), query);
    }

    // The second request is delayed 300 ms, so the first answer arrives first.
    void twoPostsShowOneOverlayAndTheFirstAnswerHidesIt()
    {
        sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("slow"),
                             SandboxOverride::json({{QStringLiteral("status"), 0}}).delayed(300));
        int answers = 0;
        call(Op::OpiMerchants, nullptr, QStringLiteral("merchant/getMerchantInfo"), {}, [&](const JYWResponse &) {
            ++answers;
            log << QStringLiteral("first");
        });
        call(Op::OpiMerchants, nullptr, QStringLiteral("slow"), {}, [&](const JYWResponse &) {
            ++answers;
            log << QStringLiteral("second");
        });
        // Checked right after both calls return, before any answer: two POSTs have shown exactly
        // one overlay.
        QCOMPARE(log, QStringList{QStringLiteral("loading:正在拼命加载中。。。")});
        QTRY_COMPARE(answers, 2);
        // The first answer hides the overlay before its own callback runs; the second answer adds
        // no second hide.
        QCOMPARE(log, (QStringList{QStringLiteral("loading:正在拼命加载中。。。"), QStringLiteral("hide"),
                                   QStringLiteral("first"), QStringLiteral("second")}));
    }

    // A GET started while the POST's overlay is up hides it at once and, by the end, leaves the
    // presenter with no overlay open.
    void getDuringPostOverlayAddsNoSecondOverlay()
    {
        int answers = 0;
        call(Op::OpiMerchants, nullptr, QStringLiteral("merchant/getMerchantInfo"), {},
             [&](const JYWResponse &) { ++answers; });
        call(Op::Get, nullptr, QStringLiteral("cs"), {}, [&](const JYWResponse &) { ++answers; });
        // The GET took the POST's overlay down and, while it fades, shows none of its own.
        QCOMPARE(log, (QStringList{QStringLiteral("loading:正在拼命加载中。。。"), QStringLiteral("hide")}));
        QTRY_COMPARE(answers, 2);
        QCOMPARE(log.count(QStringLiteral("loading:正在拼命加载中。。。")), 1);
        QCOMPARE(presenter->overlays(), 0);
    }

    // An upload answered with status 1 and an error text: its success callback must not run, and
    // it shows neither an overlay nor the error.
    void uploadShowsNoOverlayAndDropsErrorAnswers()
    {
        sandbox->setOverride(QStringLiteral("app"), QStringLiteral("up"),
                             SandboxOverride::json({{QStringLiteral("status"), 1}, {QStringLiteral("des"), QStringLiteral("坏了")}}));
        bool called = false;
        call(Op::Upload, nullptr, QStringLiteral("up"), {}, [&](const JYWResponse &) { called = true; });
        QTRY_COMPARE(sandbox->requests().size(), 1);
        // Waiting until the network is quiet gives the answer its turn of the event loop, so the
        // two checks below are not run too early.
        QVERIFY(UserMoves::waitForNetworkQuiet()); // the answer's turn of the event loop; nothing may follow it
        QVERIFY(!called);
        QVERIFY(log.isEmpty());
    }

    // The answer is delayed 200 ms so the owner is deleted while the request is still in flight.
    void callbacksOfAGoneOwnerAreDropped()
    {
        sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("slow"),
                             SandboxOverride::json({{QStringLiteral("status"), 1}, {QStringLiteral("des"), QStringLiteral("稍后再试")}}).delayed(200));
        auto *screen = new QObject;
        bool ran = false;
        call(Op::OpiMerchants, screen, QStringLiteral("slow"), {}, [&](const JYWResponse &) { ran = true; },
             [&](const JYWResponse &) { ran = true; });
        // Deleted right after the call, long before the answer; both callbacks capture locals, and
        // neither may run.
        delete screen;
        // The overlay still goes and the server's text is still shown; the screen's code does not run.
        QTRY_VERIFY(log.contains(QStringLiteral("error:稍后再试")));
        QVERIFY(!ran);
        // The overlay is hidden exactly once even though no callback runs.
        QCOMPARE(log.count(QStringLiteral("hide")), 1);
    }

    // The counterpart of the test above: an owner that still exists when the answer comes gets its
    // success callback.
    void aLiveOwnerGetsItsCallbacks()
    {
        QObject screen;
        bool ran = false;
        call(Op::OpiMerchants, &screen, QStringLiteral("merchant/getMerchantInfo"), {},
             [&](const JYWResponse &) { ran = true; });
        QTRY_VERIFY(ran);
    }

    // A 150 ms time-out against a 3000 ms delay: the failure must come well within the 2500 ms
    // wait.
    void timeOutShowsServerError()
    {
        JYWNetworkingHelp::setTimeoutsForTesting(150ms, 150ms);
        sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("slow"),
                             SandboxOverride::json({{QStringLiteral("status"), 0}}).delayed(3000));
        JYWResponse failure;
        call(Op::OpiMerchants, nullptr, QStringLiteral("slow"), {}, [&](const JYWResponse &) { log << QStringLiteral("done"); },
             [&](const JYWResponse &r) {
                 failure = r;
                 log << QStringLiteral("failed");
             });
        QTRY_VERIFY_WITH_TIMEOUT(log.contains(QStringLiteral("failed")), 2500);
        QCOMPARE(log, (QStringList{QStringLiteral("loading:正在拼命加载中。。。"), QStringLiteral("hide"),
                                   QStringLiteral("error:服务器错误，请您稍后刷新试试"), QStringLiteral("failed")}));
        // A timed-out request has no server status, so status() gives -1 and the error code is the
        // time-out one.
        QCOMPARE(failure.status(), -1);
        QCOMPARE(failure.errorCode(), int(JYWResponse::ErrorTimedOut));
    }

    // The time-out counts from the last data that moved: an answer that
    // keeps coming in pieces, each well within it, arrives whole however
    // long it takes; one that stops half-way ends as timed out.
    void timeOutCountsFromTheLastData_data()
    {
        // quietAfter goes straight to the server: -1 sends every piece, 3 stops after three.
        QTest::addColumn<int>("quietAfter");
        QTest::addColumn<bool>("done");
        QTest::newRow("keeps coming") << -1 << true;
        QTest::newRow("stops half-way") << 3 << false;
    }
    void timeOutCountsFromTheLastData()
    {
        QFETCH(int, quietAfter);
        QFETCH(bool, done);
        const QByteArray answer = R"({"status":0,"des":null,"text":"one piece after the other"})";
        TrickleServer server;
        // Six-byte pieces of the 58-byte answer give ten pieces, nine of 6 bytes and one of 4; the
        // check below keeps the row meaningful if the answer text shrinks.
        for (qsizetype at = 0; at < answer.size(); at += 6)
            server.pieces << answer.mid(at, 6);
        QVERIFY(server.pieces.size() >= 8);
        server.quietAfter = quietAfter;
        // Pieces every 60 ms against a time-out of 250 ms: the whole answer
        // takes over half a second.
        server.everyMs = 60;
        // The server listens on a free local port, and every base address is pointed at it, so the
        // "trickle" path reaches this server and not the sandbox.
        QVERIFY(server.listen(QHostAddress::LocalHost));
        const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort());
        URLHelp::setBaseURLsForTesting(base, base, base);
        JYWNetworkingHelp::setTimeoutsForTesting(250ms, 250ms);
        // Started just before the call so the elapsed time covers the whole answer.
        QElapsedTimer clock;
        clock.start();
        JYWResponse answered;
        call(Op::OpiMerchants, nullptr, QStringLiteral("trickle"), {},
             [&](const JYWResponse &r) {
                 answered = r;
                 log << QStringLiteral("done");
             },
             [&](const JYWResponse &r) {
                 answered = r;
                 log << QStringLiteral("failed");
             });
        // Waits for either outcome; the row's expectation is checked only after.
        QTRY_VERIFY_WITH_TIMEOUT(log.contains(QStringLiteral("done")) || log.contains(QStringLiteral("failed")), 5000);
        QCOMPARE(log.contains(QStringLiteral("done")), done);
        if (done) {
            QCOMPARE(answered.textDictionary().value(QStringLiteral("text")).toString(),
                     QStringLiteral("one piece after the other"));
            // Longer than the time-out: the pieces kept it from ending.
            QVERIFY(clock.elapsed() >= 250);
        } else {
            // With three pieces sent, 18 of 58 bytes arrive and then nothing, so the client waits
            // out the time-out.
            QCOMPARE(answered.errorCode(), int(JYWResponse::ErrorTimedOut));
        }
    }

    // The port is taken from a listening server and then closed, so connecting to it is refused.
    void connectionRefusedWhileOfflineShowsOfflineText()
    {
        // A port nobody listens on: take one from a server and close it.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 closedPort = probe.serverPort();
        probe.close();
        const QString dead = QStringLiteral("http://127.0.0.1:%1/").arg(closedPort);
        URLHelp::setBaseURLsForTesting(dead, dead, dead);
        // The probe reports the device as offline, so a refused connection is shown with the
        // offline text and not the server error.
        JYWNetworkingHelp::setOfflineProbeForTesting([] { return true; });

        JYWResponse failure;
        call(Op::OpiMerchants, nullptr, QStringLiteral("x"), {}, [&](const JYWResponse &) { log << QStringLiteral("done"); },
             [&](const JYWResponse &r) {
                 failure = r;
                 log << QStringLiteral("failed");
             });
        QTRY_VERIFY(log.contains(QStringLiteral("failed")));
        QCOMPARE(log, (QStringList{QStringLiteral("loading:正在拼命加载中。。。"), QStringLiteral("hide"),
                                   QStringLiteral("error:网络异常，请检查您的网络连接"), QStringLiteral("failed")}));
        QCOMPARE(failure.errorCode(), int(JYWResponse::ErrorNotConnectedToInternet));
        // An offline failure carries no server text.
        QVERIFY(failure.text().isEmpty());
    }

    void selfSignedServerIsRefused()
    {
        QTemporaryDir dir;
        const QString key = dir.filePath(QStringLiteral("key.pem"));
        const QString cert = dir.filePath(QStringLiteral("cert.pem"));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                       QStringLiteral("-nodes"), QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert,
                       QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                       QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
        // Skipped, not failed, where openssl is missing or fails within 30 seconds.
        if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
            QSKIP("openssl cannot make a test certificate here");

        QFile keyFile(key), certFile(cert);
        QVERIFY(keyFile.open(QIODevice::ReadOnly) && certFile.open(QIODevice::ReadOnly));
        SelfSignedServer server;
        server.configuration = QSslConfiguration::defaultConfiguration();
        server.configuration.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa));
        server.configuration.setLocalCertificate(QSslCertificate(certFile.readAll()));
        // The server asks the client for no certificate, so the only check that can fail is the
        // client's check of the server.
        server.configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        QVERIFY(server.listen(QHostAddress::LocalHost));
        const QString base = QStringLiteral("https://127.0.0.1:%1/").arg(server.serverPort());
        URLHelp::setBaseURLsForTesting(base, base, base);

        JYWResponse failure;
        call(Op::OpiMerchants, nullptr, QStringLiteral("account/login"), {}, [&](const JYWResponse &) { log << QStringLiteral("done"); },
             [&](const JYWResponse &r) {
                 failure = r;
                 log << QStringLiteral("failed");
             });
        QTRY_VERIFY_WITH_TIMEOUT(log.contains(QStringLiteral("failed")), 10000);
        QCOMPARE(log, (QStringList{QStringLiteral("loading:正在拼命加载中。。。"), QStringLiteral("hide"),
                                   QStringLiteral("error:服务器错误，请您稍后刷新试试"), QStringLiteral("failed")}));
        // At least one connection proves the client reached the server, so the failure comes from
        // the certificate and not from the connection.
        QVERIFY(server.connections >= 1);
        // An untrusted certificate must show the server-error text, as the check above requires,
        // and the certificate error code.
        QCOMPARE(failure.errorCode(), int(JYWResponse::ErrorServerCertificateUntrusted));
    }
};

APP_TEST_MAIN(TestRequests)
#include "tst_requests.moc"
