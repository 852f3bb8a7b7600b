// The sandbox server itself: which server and service path a received
// address names, how fixtures pick their answer, and what it refuses.
#include "sandbox/SandboxChaos.h"
#include "sandbox/SandboxServer.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

// Drives one shared SandboxServer over real HTTP through a temporary fixtures tree, so overrides,
// handlers, chaos and the request log set in one test function stay until another test clears
// them.
class TestSandbox : public QObject
{
    Q_OBJECT

    QTemporaryDir fixtures;
    // Shared by every test function; the tests that check the request log or chaos records clear
    // requests and overrides first because earlier tests leave theirs behind.
    SandboxServer server;
    QNetworkAccessManager manager;

    // Writes a fixture file under the temporary fixtures directory, creating parent directories
    // such as merchant/account first; a failed QVERIFY returns from this helper only, and the
    // calling test goes on.
    void write(const QString &relative, const QByteArray &content)
    {
        const QString path = fixtures.filePath(relative);
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Sends and waits; returns HTTP status and body.
    std::pair<int, QByteArray> send(const QString &path, const QByteArray &body = {}, bool post = false)
    {
        // The path is appended to the server's base URL as given, so callers pass it without a
        // leading slash, as in "public/cs".
        QNetworkRequest request(QUrl(server.baseUrl() + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        // The caller chooses the method; answers() posts only when the row has a body, so
        // body-less rows are GETs.
        QNetworkReply *reply = post ? manager.post(request, body) : manager.get(request);
        // Gives up after 5000 ms with status -1 and an empty body, which no row expects, so a hang
        // fails the comparison.
        if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 5000))
            return {-1, {}};
        // deleteLater defers deletion to the event loop, so reading the attribute and body on the
        // next line is still valid.
        reply->deleteLater();
        // A reply with no HTTP answer, as after a dropped connection, has no status attribute and
        // toInt gives 0, which chaosAnswersAndRecords checks for Drop.
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The server must be listening before send() builds URLs from baseUrl(); fixtures are
        // written after the directory is set, and files are read when requests arrive.
        QVERIFY(server.listen());
        server.setFixturesDir(fixtures.path());
        // A variant applies only when every field under "when" matches the request body; otherwise
        // "$default" is the answer, e.g. phone "139" alone gets the password-error reply.
        write(u"merchant/account/login.json"_s, R"({"$variants":[{"when":{"phone":"138","n":1},"answer":{"status":0,"who":"a"}}],
                                                   "$default":{"status":1,"des":"密码错误"}})");
        // Variants are tried in order, so "known" wins over the "$any" entry listed after it, and
        // a body without "code" falls through to "$default".
        write(u"merchant/merchant/getMerchantInfo.json"_s, R"({"$variants":[{"when":{"code":"known"},"answer":{"who":"shop"}},
                                                              {"when":{"code":"$any"},"answer":{"who":"unknown code"}}],
                                                   "$default":{"who":"session"}})");
        write(u"public/cs.json"_s, R"({"status":0,"phone":"400"})");
        write(u"app/protocol/getProtocolDetails.html"_s, "<p>协议</p>");
        write(u"pages/help.html"_s, "<p>帮助</p>");
        // Placed at the fixtures root, outside every server directory, so the refusal rows can
        // prove its "leak" field is never served.
        write(u"secret.json"_s, R"({"status":0,"leak":true})");
    }

    // Maps a received URL path to a server name and endpoint: "/root/app/v2/" is app,
    // "/opi/app/v2/" is opi, "/opi/app/m/" is merchant, and an unmatched prefix leaves both empty.
    void route_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("serverName");
        QTest::addColumn<QString>("endpoint");
        QTest::newRow("application") << u"/root/app/v2/borrow/list"_s << u"app"_s << u"borrow/list"_s;
        QTest::newRow("instalment") << u"/opi/app/v2/installment/list"_s << u"opi"_s << u"installment/list"_s;
        QTest::newRow("merchant") << u"/opi/app/m/account/login"_s << u"merchant"_s << u"account/login"_s;
        // The doubled slash after the server segment is dropped, giving endpoint "goods" rather
        // than "/goods".
        QTest::newRow("public POST") << u"/public//goods"_s << u"public"_s << u"goods"_s;
        QTest::newRow("public GET") << u"/public/cs"_s << u"public"_s << u"cs"_s;
        QTest::newRow("store") << u"/store/lookup"_s << u"store"_s << u"lookup"_s;
        // An .html path directly under /root is routed to the pages server, not the application
        // server.
        QTest::newRow("web page under the root") << u"/root/agreement.html"_s << u"pages"_s << u"agreement.html"_s;
        QTest::newRow("unknown") << u"/elsewhere/x"_s << QString() << QString();
    }
    void route()
    {
        QFETCH(QString, path);
        QFETCH(QString, serverName);
        QFETCH(QString, endpoint);
        QString s, e;
        // route is static, so these rows need neither the listening server nor any fixture.
        SandboxServer::route(path, &s, &e);
        QCOMPARE(s, serverName);
        QCOMPARE(e, endpoint);
    }

    void answers_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<QString>("contains");
        QTest::newRow("variant by body fields") << u"opi/app/m/account/login"_s << QByteArray(R"({"phone":"138","n":1})")
                                                << 200 << u"\"who\":\"a\""_s;
        // 1.0 in the body matches the fixture's 1, so numbers are compared by value, not by their
        // JSON text.
        QTest::newRow("number field compared as number")
            << u"opi/app/m/account/login"_s << QByteArray(R"({"phone":"138","n":1.0})") << 200 << u"\"who\":\"a\""_s;
        QTest::newRow("default when no variant fits")
            << u"opi/app/m/account/login"_s << QByteArray(R"({"phone":"139"})") << 200 << u"密码错误"_s;
        QTest::newRow("listed value before any value") << u"opi/app/m/merchant/getMerchantInfo"_s
                                                       << QByteArray(R"({"code":"known"})") << 200 << u"\"who\":\"shop\""_s;
        QTest::newRow("any value of a field") << u"opi/app/m/merchant/getMerchantInfo"_s
                                              << QByteArray(R"({"code":"what"})") << 200 << u"unknown code"_s;
        // "$any" accepts an empty string; only a missing field fails it, as the next row shows.
        QTest::newRow("any value, even empty") << u"opi/app/m/merchant/getMerchantInfo"_s
                                               << QByteArray(R"({"code":""})") << 200 << u"unknown code"_s;
        QTest::newRow("any value needs the field") << u"opi/app/m/merchant/getMerchantInfo"_s
                                                   << QByteArray(R"({"token":"t"})") << 200 << u"session"_s;
        QTest::newRow("plain fixture") << u"public/cs"_s << QByteArray() << 200 << u"\"phone\":\"400\""_s;
        // root/app/v2/protocol/getProtocolDetails resolves to
        // app/protocol/getProtocolDetails.html, so a page fixture is found by its .html extension.
        QTest::newRow("page") << u"root/app/v2/protocol/getProtocolDetails"_s << QByteArray() << 200 << u"<p>协议</p>"_s;
        QTest::newRow("no fixture") << u"opi/app/m/nothing/here"_s << QByteArray() << 404 << u"沙盒没有这个接口的答复"_s;
        QTest::newRow("climbing out of the fixtures") << u"public/..%2Fsecret"_s << QByteArray() << 404 << u"des"_s;
        // secret.json exists, but "secret" names no known server, so it is not served either.
        QTest::newRow("unknown server") << u"secret"_s << QByteArray() << 404 << u"des"_s;
    }
    void answers()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(int, httpStatus);
        QFETCH(QString, contains);
        // POST only when the row has a body, so the plain and page rows exercise GET.
        const auto [status, reply] = send(path, body, !body.isEmpty());
        QCOMPARE(status, httpStatus);
        QVERIFY2(QString::fromUtf8(reply).contains(contains), reply.constData());
        // Checked on every row, not only the refusal rows, so no answer anywhere may carry the
        // fixture's "leak" field.
        QVERIFY(!reply.contains("leak"));
    }

    // Answers name start times relative to the moment they are given.
    void timesFilledIn_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("now") << QByteArray(R"({"t":"{{now}}"})") << QByteArray(R"({"t":"2024-05-01 10:00"})");
        QTest::newRow("minutes ahead") << QByteArray(R"({"t":"{{now+90m}}"})") << QByteArray(R"({"t":"2024-05-01 11:30"})");
        QTest::newRow("hours back") << QByteArray(R"({"t":"{{now-2h}}"})") << QByteArray(R"({"t":"2024-05-01 08:00"})");
        QTest::newRow("days, two in one text")
            << QByteArray(R"({"a":"{{now+3d}}","b":"{{now-1d}}"})")
            << QByteArray(R"({"a":"2024-05-04 10:00","b":"2024-04-30 10:00"})");
        // Each placeholder is kept verbatim: "x" is not a known unit, "base" is not a time, and
        // "now+5" has no unit.
        QTest::newRow("not a time: left alone") << QByteArray(R"({"t":"{{now+5x}}","u":"{{base}}","v":"{{now+5}}"})")
                                               << QByteArray(R"({"t":"{{now+5x}}","u":"{{base}}","v":"{{now+5}}"})");
        // "today" takes a plain day count, so "{{today-1}}" gives 2024-04-30, while "{{today+1h}}"
        // is left alone; "{{now+1d}}" gives 2024-05-02 10:00.
        QTest::newRow("a day among times") << QByteArray(R"({"d":"{{today-1}}","t":"{{now+1d}}","x":"{{today+1h}}"})")
                                          << QByteArray(R"({"d":"2024-04-30","t":"2024-05-02 10:00","x":"{{today+1h}}"})");
    }
    void timesFilledIn()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, expected);
        // The 30 seconds are dropped from the output: "{{now}}" gives "2024-05-01 10:00", and
        // "{{now+90m}}" gives 11:30.
        const QDateTime now(QDate(2024, 5, 1), QTime(10, 0, 30));
        QCOMPARE(SandboxServer::withTimesFilledIn(body, now), expected);
    }

    // Fixtures write days relative to the day they are asked on.
    void daysInAnswers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("today") << QByteArray(R"({"d":"{{today}}"})") << QByteArray(R"({"d":"2026-05-10"})");
        // From 2026-05-10: +30 crosses into June (06-09), -131 crosses back into the previous year
        // (2025-12-30), and +236 lands on 2027-01-01.
        QTest::newRow("ahead and back, across months and years")
            << QByteArray(R"(["{{today+30}}","{{today-131}}","{{today+236}}"])")
            << QByteArray(R"(["2026-06-09","2025-12-30","2027-01-01"])");
        // Only "today" followed by a signed number, or by nothing, is replaced; "todays" and
        // "today+x" stay as written.
        QTest::newRow("other braces untouched") << QByteArray("{{base}} {{today+x}} {{todays}}")
                                                << QByteArray("{{base}} {{today+x}} {{todays}}");
        QTest::newRow("text around Chinese") << QByteArray("有效期至{{today+1}}止") << QByteArray("有效期至2026-05-11止");
    }
    void daysInAnswers()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, expected);
        QCOMPARE(SandboxServer::withDays(body, QDate(2026, 5, 10)), expected);
    }

    void daysInAFixture()
    {
        write(u"app/red/days.json"_s, R"({"status":0,"endDate":"{{today+7}}"})");
        const auto [status, reply] = send(u"root/app/v2/red/days"_s, "{}", true);
        QCOMPARE(status, 200);
        // The server fills in days when it answers, so the expected date is computed from the real
        // current date, not a fixed one.
        const QString expected = QDate::currentDate().addDays(7).toString(u"yyyy-MM-dd"_s);
        QCOMPARE(QJsonDocument::fromJson(reply).object().value(u"endDate"_s).toString(), expected);
    }

    void overridesAndLog()
    {
        server.clearRequests();
        server.setOverride(u"public"_s, u"cs"_s, SandboxOverride::httpError(502));
        QCOMPARE(send(u"public/cs?merchantId=7"_s).first, 502);
        server.clearOverride(u"public"_s, u"cs"_s);
        QCOMPARE(send(u"public/cs"_s).first, 200);

        int turn = 0;
        // The handler is called once per request; turn is captured by reference, so the answers
        // count 1 then 2.
        server.setHandler(u"merchant"_s, u"x"_s, [&turn](const SandboxRequest &) {
            return SandboxOverride::json({{u"turn"_s, ++turn}});
        });
        QVERIFY(send(u"opi/app/m/x"_s, "{}", true).second.contains("\"turn\":1"));
        QVERIFY(send(u"opi/app/m/x"_s, "{}", true).second.contains("\"turn\":2"));
        server.clearOverrides();

        const QList<SandboxRequest> cs = server.requestsTo(u"public"_s, u"cs"_s);
        // Both public/cs requests are logged, the overridden 502 and the fixture answer after
        // clearOverride, so overrides do not hide requests from the log.
        QCOMPARE(cs.size(), 2);
        QCOMPARE(cs.first().query.queryItemValue(u"merchantId"_s), u"7"_s);
        QCOMPARE(server.requestsTo(u"merchant"_s, u"x"_s).size(), 2);
        // Two public/cs and two merchant/x requests since clearRequests at the start of this test.
        QCOMPARE(server.requests().size(), 4);
    }

    // The same seed deals the same faults to the same requests; another seed
    // others; the rate is the share faulted; every fault and status comes up.
    void chaosIsDeterministic()
    {
        const SandboxChaos a(42, 0.2, 10), b(42, 0.2, 10), c(43, 0.2, 10);
        int faulted = 0;
        int differs = 0;
        QSet<int> kinds, statuses;
        constexpr int kCount = 2000;
        for (int i = 0; i < kCount; ++i) {
            const auto fa = a.faultFor(i);
            // Faults depend only on seed and request index, so a and b must agree on every index,
            // on whether a fault happens, on its kind and on its status.
            QCOMPARE(fa.has_value(), b.faultFor(i).has_value());
            if (fa) {
                QCOMPARE(int(fa->first), int(b.faultFor(i)->first));
                QCOMPARE(fa->second, b.faultFor(i)->second);
                ++faulted;
                kinds.insert(int(fa->first));
                if (fa->first == SandboxChaos::Fault::StatusDes) {
                    QVERIFY(SandboxChaos::passThroughStatuses().contains(fa->second));
                    statuses.insert(fa->second);
                } else {
                    // Only StatusDes carries a status, and it must come from passThroughStatuses;
                    // every other kind carries 0.
                    QCOMPARE(fa->second, 0);
                }
            }
            if (fa.has_value() != c.faultFor(i).has_value())
                ++differs;
        }
        QVERIFY2(faulted > kCount * 15 / 100 && faulted < kCount * 25 / 100, QByteArray::number(faulted));
        QVERIFY(differs > 0);
        // All six fault kinds of the switch in chaosAnswersAndRecords occur within 2000 indexes.
        QCOMPARE(kinds.size(), 6);
        QCOMPARE(statuses.size(), SandboxChaos::passThroughStatuses().size());
        QVERIFY(!SandboxChaos(42, 0.0, 10).faultFor(0));
        QVERIFY(!SandboxChaos().enabled());
    }

    // At rate 1 every service request goes wrong in the way the record says;
    // web pages are left alone and not counted.
    void chaosAnswersAndRecords()
    {
        server.clearOverrides();
        // Rate 1.0 faults every service request, so every public/cs answer below shows one of the
        // six faults.
        server.setChaos(SandboxChaos(7, 1.0, 50));
        constexpr int kCount = 40;
        server.clearRequests();
        // The network manager resends a request whose connection closed
        // without an answer: what the client gets is the last attempt's answer.
        QList<std::pair<int, QByteArray>> answers;
        QList<SandboxChaos::Record> last;
        for (int i = 0; i < kCount; ++i) {
            answers.append(send(u"public/cs"_s));
            // Taken right after each send, this is the record of that call's final attempt, the
            // one whose answer the client saw.
            last.append(server.chaos().records().constLast());
            // Pages answer 200 under chaos and get no record, since the record count below equals
            // the public/cs requests alone.
            QCOMPARE(send(u"root/help.html"_s).first, 200);
        }
        const QList<SandboxChaos::Record> records = server.chaos().records();
        const qsizetype received = server.requestsTo(u"public"_s, u"cs"_s).size();
        server.setChaos(SandboxChaos());
        // With chaos disabled again the fixture is served byte for byte.
        QCOMPARE(send(u"public/cs"_s).second, QByteArray(R"({"status":0,"phone":"400"})"));

        // Resent attempts are recorded too, so the records can outnumber kCount but match exactly
        // the public/cs requests the server received, indexed 0, 1, 2 and so on.
        QCOMPARE(records.size(), received);
        for (int i = 0; i < records.size(); ++i)
            QCOMPARE(records.at(i).index, i);
        QSet<int> kinds;
        for (int i = 0; i < kCount; ++i) {
            const SandboxChaos::Record &r = last.at(i);
            QCOMPARE(r.server, u"public"_s);
            QCOMPARE(r.endpoint, u"cs"_s);
            QCOMPARE(r.method, u"GET"_s);
            kinds.insert(int(r.fault));
            const auto &[status, body] = answers.at(i);
            const QJsonDocument doc = QJsonDocument::fromJson(body);
            const QByteArray what = SandboxChaos::describe(r).toUtf8() + " got " + body;
            switch (r.fault) {
            case SandboxChaos::Fault::Drop:
                // A dropped request gives the client no HTTP status (0) and no body.
                QVERIFY2(status == 0 && body.isEmpty(), what);
                break;
            case SandboxChaos::Fault::Delay:
                QVERIFY2(status == 200 && doc.object().value(u"phone"_s).toString() == u"400"_s, what);
                break;
            case SandboxChaos::Fault::Http500:
                QVERIFY2(status == 500, what);
                break;
            case SandboxChaos::Fault::NotJson:
                QVERIFY2(status == 200 && doc.isNull(), what);
                break;
            case SandboxChaos::Fault::WrongTypes:
                // WrongTypes keeps "status" a number equal to 0 but changes "phone" from a string
                // to another type.
                QVERIFY2(status == 200 && doc.object().value(u"status"_s).toInt(-1) == 0
                             && !doc.object().value(u"phone"_s).isString(),
                         what);
                break;
            case SandboxChaos::Fault::StatusDes:
                QVERIFY2(status == 200 && doc.object().value(u"status"_s).toInt() == r.status
                             && doc.object().value(u"des"_s).isString(),
                         what);
                break;
            }
        }
        // Six distinct kinds over 40 requests at rate 1 with seed 7.
        QCOMPARE(kinds.size(), 6);
    }
};

APP_TEST_MAIN(TestSandbox)
#include "tst_sandbox.moc"
