// The status rules: what the user sees and which callbacks run, in order,
// for every kind of answer and failure.
#include "RecordingPresenter.h"
#include "net/JYWNetworkingHelp.h"
#include "net/ResponseStatus.h"
#include "support/SandboxFixture.h"
#include "support/TestMain.h"
#include "support/UserMoves.h"

#include <QJsonArray>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QString kLoading = QStringLiteral("loading:正在拼命加载中。。。");
const QString kServerError = QStringLiteral("error:服务器错误，请您稍后刷新试试");
const QString kOffline = QStringLiteral("error:网络异常，请检查您的网络连接");

SandboxOverride answer(const QJsonValue &status, const QJsonValue &des)
{
    QJsonObject o;
    if (!status.isUndefined())
        o.insert(QStringLiteral("status"), status);
    if (!des.isUndefined())
        o.insert(QStringLiteral("des"), des);
    o.insert(QStringLiteral("payload"), QStringLiteral("x"));
    return SandboxOverride::json(o);
}

} // namespace

Q_DECLARE_METATYPE(SandboxOverride)
Q_DECLARE_METATYPE(JYWResponse)
Q_DECLARE_METATYPE(JYWNetworkingHelp::Failure)
Q_DECLARE_METATYPE(JYWNetworkingHelp::Server)

using Server = JYWNetworkingHelp::Server;

// How a request that moves money ends for the merchant.
enum class Money {
    Done,          // its success block
    ReadBySuccess, // both blocks: the success block reads the status
    Refused,       // the server's words, nothing else
    Lost,          // the lasting notice and the read again
    Failed,        // the request's own failure text (it only prepared)
};
Q_DECLARE_METATYPE(Money)

class TestStatusRules : public QObject
{
    Q_OBJECT

    SandboxFixture sandbox;
    QStringList log;
    std::unique_ptr<RecordingPresenter> presenter;

private Q_SLOTS:
    void init()
    {
        log.clear();
        sandbox->clearOverrides();
        presenter = std::make_unique<RecordingPresenter>(&log);
        JYWNetworkingHelp::setOfflineProbeForTesting({});
    }
    void cleanup() { presenter.reset(); }

    void rules_data()
    {
        QTest::addColumn<SandboxOverride>("reply");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<QStringList>("seen");
        QTest::addColumn<int>("status"); // of the response the callbacks got

        const QJsonValue none(QJsonValue::Undefined);
        const QString des = QStringLiteral("余额不足");
        auto rows = [&](const char *name, const SandboxOverride &o, QStringList seen, int status, bool offline = false) {
            QTest::newRow(name) << o << offline << seen << status;
        };

        rows("plain success", answer(0, none), {kLoading, u"hide"_s, u"success"_s}, 0);
        rows("empty des with status 0 is a success", answer(0, QString()), {kLoading, u"hide"_s, u"success"_s}, 0);
        rows("null des with status 0 is a success", answer(0, QJsonValue::Null), {kLoading, u"hide"_s, u"success"_s}, 0);
        // "des" alone makes an error: without one, any status is a success
        // (the success callback reads the status when it cares).
        const QStringList success{kLoading, u"hide"_s, u"success"_s};
        rows("status 1, no des", answer(1, none), success, 1);
        rows("status 1, empty des", answer(1, QString()), success, 1);
        rows("status 1, null des", answer(1, QJsonValue::Null), success, 1);
        rows("700001, no des", answer(700001, none), success, 700001);
        rows("700001, null des", answer(700001, QJsonValue::Null), success, 700001);
        rows("-103 without des", answer(-103, QString()), success, -103);
        rows("silent -300 without des", answer(-300, none), success, -300);
        rows("status 0 with des", answer(0, des), {kLoading, u"hide"_s, u"failure"_s, u"error:"_s + des}, 0);
        rows("-103 signs out", answer(-103, des),
             {kLoading, u"hide"_s, u"failure"_s,
              u"alert:温馨提示|该帐号已经在其他设备上登录，如不是本人操作请及时修改密码|知道了"_s},
             -103);
        for (int silent : {-106, -107, -110, -201, -202, -203, -204, -300}) {
            const QByteArray name = "silent " + QByteArray::number(silent);
            rows(name.constData(), answer(silent, des), {kLoading, u"hide"_s, u"failure"_s}, silent);
        }
        for (int through : {700001, 700002, 700003, 600002, 100400}) {
            const QByteArray name = "both callbacks " + QByteArray::number(through);
            rows(name.constData(), answer(through, des), {kLoading, u"hide"_s, u"failure"_s, u"success"_s}, through);
        }
        // A "des" that is there but no text still makes an error, but what
        // it says cannot be read: the answer is a garbled one, with the
        // request's own failure text, whatever its status.
        const QStringList garbled{kLoading, u"hide"_s, kServerError, u"failure"_s};
        rows("des a number", answer(0, 123456789.25), garbled, -1);
        rows("des 0", answer(0, 0), garbled, -1);
        rows("des a number, passed on 700002", answer(700002, 123456789.25), garbled, -1);
        rows("des a number, -103", answer(-103, 5), garbled, -1);
        rows("des true", answer(1, true), garbled, -1);
        rows("des false", answer(0, false), garbled, -1);
        rows("des a record", answer(0, QJsonObject{{u"text"_s, u"余额不足"_s}}), garbled, -1);
        rows("des a list", answer(0, QJsonArray{u"余额不足"_s}), garbled, -1);
        // An answer that leaves "status" out (or sends it null) counts as
        // status 0: without a "des" it is no error (the read's own check of
        // its payload decides), and its "des" shows as any other.
        rows("no status, no des", answer(none, none), success, 0);
        rows("no status, null des", answer(none, QJsonValue::Null), success, 0);
        rows("no status, empty des", answer(none, QString()), success, 0);
        rows("status null, des null", answer(QJsonValue::Null, QJsonValue::Null), success, 0);
        rows("no status with des", answer(none, des), {kLoading, u"hide"_s, u"failure"_s, u"error:"_s + des}, 0);
        rows("status null with des", answer(QJsonValue::Null, des),
             {kLoading, u"hide"_s, u"failure"_s, u"error:"_s + des}, 0);
        // "status" is the outcome's code: a status that is there but no
        // whole number is garbled, with or without a "des", never a success.
        rows("status as text, no des", answer(u"100500"_s, none), garbled, -1);
        rows("status not a number", answer(u"不是数字"_s, QJsonValue::Null), garbled, -1);
        rows("status a fraction", answer(0.5, none), garbled, -1);
        rows("status past an int", answer(1e12, none), garbled, -1);
        rows("status true", answer(true, none), garbled, -1);
        rows("status a record", answer(QJsonObject{{u"code"_s, 0}}, none), garbled, -1);
        rows("status as text with des", answer(u"1"_s, des), garbled, -1);
        rows("status a fraction with des", answer(0.5, des), garbled, -1);
        rows("status past an int with des", answer(-1e12, des), garbled, -1);
        rows("no status, des a number", answer(none, 7), garbled, -1);
        rows("offline", SandboxOverride::drop(), {kLoading, u"hide"_s, kOffline, u"failure"_s}, -1, true);
        rows("dropped connection online", SandboxOverride::drop(), {kLoading, u"hide"_s, kServerError, u"failure"_s}, -1);
        rows("HTTP 500 without text", SandboxOverride::httpError(500), {kLoading, u"hide"_s, kServerError, u"failure"_s}, -1);
        rows("HTTP 500 html page", SandboxOverride::httpError(500, "<h1>500</h1>"),
             {kLoading, u"hide"_s, kServerError, u"failure"_s}, -1);
        rows("HTTP 500 JSON without des",
             SandboxOverride::json({{QStringLiteral("status"), 500}}, 500),
             {kLoading, u"hide"_s, kServerError, u"failure"_s}, -1);
        rows("HTTP 500 JSON with des",
             SandboxOverride::json({{QStringLiteral("status"), 500}, {QStringLiteral("des"), QStringLiteral("系统繁忙")}}, 500),
             {kLoading, u"hide"_s, u"failure"_s, u"error:系统繁忙"_s}, -1);
        rows("HTTP 200 plain text", SandboxOverride::text("OK"), {kLoading, u"hide"_s, kServerError, u"failure"_s}, -1);
        rows("HTTP 200 JSON type but not JSON", SandboxOverride::text("<html>", "application/json"),
             {kLoading, u"hide"_s, kServerError, u"failure"_s}, -1);
        rows("HTTP 200 JSON array", SandboxOverride::text("[1,2]", "application/json"),
             {kLoading, u"hide"_s, kServerError, u"failure"_s}, -1);
        rows("HTTP 200 empty", SandboxOverride::text("", "application/json"),
             {kLoading, u"hide"_s, kServerError, u"failure"_s}, -1);
    }
    void rules()
    {
        QFETCH(SandboxOverride, reply);
        QFETCH(bool, offline);
        QFETCH(QStringList, seen);
        QFETCH(int, status);

        sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("rule"), reply);
        JYWNetworkingHelp::setOfflineProbeForTesting([offline] { return offline; });
        QList<JYWResponse> got;
        bool finished = false;
        // Ends the late flag below with the test, should it still be waiting.
        QObject scope;
        JYWNetworkingHelp::opiMerchantsExecuteUrl(
            nullptr, QStringLiteral("rule"), {},
            [&](const JYWResponse &r) {
                log << QStringLiteral("success");
                got << r;
                finished = true;
            },
            [&](const JYWResponse &r) {
                log << QStringLiteral("failure");
                got << r;
                QTimer::singleShot(20, &scope, [&] { finished = true; });
            });
        // Answers that reach no callback end with what the user sees.
        QTRY_VERIFY(finished || log.size() >= seen.size());
        QVERIFY(UserMoves::waitForNetworkQuiet()); // the same answer must not add anything later
        QCOMPARE(log, seen);
        QVERIFY(!got.isEmpty());
        for (const JYWResponse &r : got)
            QCOMPARE(r.status(), status);
    }

    // The same envelopes answering a request that moves money: success
    // only with the status 0 written out and no "des"; no status, a status
    // without "des" that the request does not read, a "des" that shows
    // nothing, and an error page (with words or without) are a lost answer:
    // the lasting notice and the read again, never a text that says the
    // step failed, and the failure reading says Lost. A request that only
    // prepares fails as any request does.
    void moneyRules_data()
    {
        QTest::addColumn<Server>("server");
        QTest::addColumn<QString>("path");
        QTest::addColumn<SandboxOverride>("reply");
        QTest::addColumn<Money>("outcome");
        QTest::addColumn<QString>("shown"); // the refusal's words

        const QJsonValue none(QJsonValue::Undefined);
        const QString withdrawal = u"wallet/extractCash"_s;
        const QString code = u"wallet/getKuaiOneKeyTopUpInfo"_s;
        auto row = [&](const char *name, const QString &path, const SandboxOverride &reply, Money outcome,
                       const QString &shown = {}) {
            QTest::newRow(name) << Server::Merchant << path << reply << outcome << shown;
        };
        auto answered = [](const QJsonValue &status, const QJsonValue &des, int http) {
            QJsonObject o;
            if (!status.isUndefined())
                o.insert(u"status"_s, status);
            if (!des.isUndefined())
                o.insert(u"des"_s, des);
            return SandboxOverride::json(o, http);
        };

        row("status 0 written", withdrawal, answer(0, none), Money::Done);
        row("status 0, empty des", withdrawal, answer(0, QString()), Money::Done);
        row("status 0, null des", withdrawal, answer(0, QJsonValue::Null), Money::Done);
        row("no status, no des", withdrawal, answer(none, none), Money::Lost);
        row("no status, empty des", withdrawal, answer(none, QString()), Money::Lost);
        row("status null, des null", withdrawal, answer(QJsonValue::Null, QJsonValue::Null), Money::Lost);
        row("no status with des", withdrawal, answer(none, u"余额不足"_s), Money::Lost);
        row("empty object", withdrawal, SandboxOverride::json({}), Money::Lost);
        row("status 0 with des", withdrawal, answer(0, u"余额不足"_s), Money::Refused, u"余额不足"_s);
        row("des with blanks around its words", withdrawal, answer(0, u" 余额不足\n"_s), Money::Refused,
            u" 余额不足\n"_s);
        row("des with a zero-width mark before its words", withdrawal, answer(0, u"\u200B余额不足"_s), Money::Refused,
            u"\u200B余额不足"_s);
        // A "des" that shows nothing, of every kind of invisible character.
        const QList<std::pair<const char *, QString>> blanks{
            {"des one blank", u" "_s},
            {"des blanks of every width", u"\u00A0\u2002\u2003\u2009\u202F\u205F\u3000"_s},
            {"des line breaks and tabs", u"\r\n\t\u2028\u2029\u0085"_s},
            {"des zero-width space", u"\u200B"_s},
            {"des joiners", u"\u200C\u200D\u2060"_s},
            // (Alone, a leading one is taken off by the JSON parser: an
            // empty "des".)
            {"des byte order mark after a joiner", u"\u2060\uFEFF"_s},
            {"des direction marks", u"\u200E\u200F\u202A\u202E\u2066\u2069\u061C"_s},
            {"des soft hyphen", u"\u00AD"_s},
            {"des control characters", u"\u0001\u001F\u007F\u0080"_s},
            {"des variation selectors", u"\uFE0F\U000E0100"_s},
            {"des tag characters", u"\U000E0041\U000E007F"_s},
            {"des Hangul fillers", u"\u3164\uFFA0"_s},
        };
        for (const auto &[name, blank] : blanks)
            row(name, withdrawal, answer(0, blank), Money::Lost);
        row("des blank, another status", withdrawal, answer(1, u" "_s), Money::Lost);
        row("des blank, a status the request reads", withdrawal, answer(700002, u"\u200B"_s), Money::Lost);
        row("des blank, no status", withdrawal, answer(none, u"\u3000"_s), Money::Lost);
        // The statuses of the cash password reach the success block, which
        // reads them.
        row("700002 without des", withdrawal, answer(700002, none), Money::Done);
        row("700002 with des", withdrawal, answer(700002, u"钱包余额不足"_s), Money::ReadBySuccess);
        row("another status without des", withdrawal, answer(700004, none), Money::Lost);
        // An error page is a lost answer whatever words its body carries.
        row("HTTP 500 with words", withdrawal, answered(500, u"系统繁忙"_s, 500), Money::Lost);
        row("HTTP 503, a success body with words", withdrawal, answered(0, u"请稍后"_s, 503), Money::Lost);
        row("HTTP 502, words without status", withdrawal, answered(none, u"网关错误"_s, 502), Money::Lost);
        row("HTTP 500 without words", withdrawal, answered(500, none, 500), Money::Lost);
        row("HTTP 500 html page", withdrawal, SandboxOverride::httpError(500, "<h1>500</h1>"), Money::Lost);
        // A code asked for moved nothing: an ordinary failure, with the
        // request's own text.
        row("prepares: no status", code, answer(none, none), Money::Failed);
        row("prepares: des blank", code, answer(0, u"\u200B "_s), Money::Failed);
        row("prepares: words", code, answer(0, u"银行维护中"_s), Money::Refused, u"银行维护中"_s);
    }
    void moneyRules()
    {
        QFETCH(Server, server);
        QFETCH(QString, path);
        QFETCH(SandboxOverride, reply);
        QFETCH(Money, outcome);
        QFETCH(QString, shown);

        sandbox->setOverride(QStringLiteral("merchant"), path, reply);
        QList<JYWResponse> failed;
        QObject screen;
        QVERIFY(JYWNetworkingHelp::executeMoneyUrl(
            server, &screen, path, {},
            [&](const JYWResponse &) { log << QStringLiteral("success"); },
            [&](const JYWResponse &r) {
                log << QStringLiteral("failure");
                failed << r;
            },
            [&](const auto &done) {
                log << QStringLiteral("readAgain");
                done(true);
            }));
        QTRY_VERIFY(log.contains(QStringLiteral("success")) || log.contains(QStringLiteral("failure")));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        // The notices' numbers and texts are the notice's own business here.
        QStringList seen;
        for (const QString &entry : std::as_const(log))
            seen << (entry.startsWith(QStringLiteral("notice:")) ? QStringLiteral("notice") : entry);
        const QStringList start{kLoading, QStringLiteral("hide")};
        switch (outcome) {
        case Money::Done:
            QCOMPARE(seen, (start + QStringList{QStringLiteral("success")}));
            break;
        case Money::ReadBySuccess:
            QCOMPARE(seen, (start + QStringList{QStringLiteral("failure"), QStringLiteral("success")}));
            QCOMPARE(JYWNetworkingHelp::failureOf(failed.constFirst()), JYWNetworkingHelp::Failure::ReadBySuccess);
            break;
        case Money::Refused:
            QCOMPARE(seen, (start + QStringList{QStringLiteral("failure"), QStringLiteral("error:") + shown}));
            QCOMPARE(JYWNetworkingHelp::failureOf(failed.constFirst()), JYWNetworkingHelp::Failure::Refused);
            break;
        case Money::Failed:
            QCOMPARE(seen, (start + QStringList{kServerError, QStringLiteral("failure")}));
            break;
        case Money::Lost: {
            QVERIFY2(seen.contains(QStringLiteral("notice")), qPrintable(seen.join(u", ")));
            QVERIFY2(seen.contains(QStringLiteral("readAgain")), qPrintable(seen.join(u", ")));
            QVERIFY2(!seen.contains(QStringLiteral("success")), qPrintable(seen.join(u", ")));
            // No text beside the notice: neither the network's nor the page's words.
            for (const QString &entry : std::as_const(seen))
                QVERIFY2(!entry.startsWith(QStringLiteral("error:")), qPrintable(entry));
            QCOMPARE(failed.size(), 1);
            QCOMPARE(JYWNetworkingHelp::failureOf(failed.constFirst()), JYWNetworkingHelp::Failure::Lost);
            break;
        }
        }
    }

    void signOutOnlyWhenTheAlertButtonIsTapped()
    {
        sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("rule"), answer(-103, QStringLiteral("x")));
        JYWNetworkingHelp::opiMerchantsExecuteUrl(nullptr, QStringLiteral("rule"), {}, {});
        QTRY_VERIFY(!log.isEmpty() && log.last().startsWith(QStringLiteral("alert:")));
        QVERIFY(!log.contains(QStringLiteral("signOut")));
        QVERIFY(presenter->tapAlertAction());
        QCOMPARE(log.last(), QStringLiteral("signOut"));
    }

    void errorWithoutFailureCallbackStillShowsTheText()
    {
        sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("rule"), answer(5, QStringLiteral("请先认证")));
        bool success = false;
        JYWNetworkingHelp::opiMerchantsExecuteUrl(nullptr, QStringLiteral("rule"), {}, [&](const JYWResponse &) { success = true; });
        QTRY_COMPARE(log, (QStringList{kLoading, QStringLiteral("hide"), QStringLiteral("error:请先认证")}));
        QVERIFY(!success);
    }

    void getRunsItsCallbackOnlyForPassingAnswers()
    {
        sandbox->setOverride(QStringLiteral("public"), QStringLiteral("ad"), answer(0, QStringLiteral("没有广告")));
        bool called = false;
        JYWNetworkingHelp::getExecuteUrl(nullptr, QStringLiteral("ad"), {}, [&](const JYWResponse &) { called = true; });
        QTRY_VERIFY(log.contains(QStringLiteral("error:没有广告")));
        QVERIFY(!called);

        sandbox->setOverride(QStringLiteral("public"), QStringLiteral("ad"), answer(0, QJsonValue::Undefined));
        JYWNetworkingHelp::getExecuteUrl(nullptr, QStringLiteral("ad"), {}, [&](const JYWResponse &) { called = true; });
        QTRY_VERIFY(called);
    }

    void envelopeFields()
    {
        sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("rule"),
                             SandboxOverride::json({{QStringLiteral("status"), 700002},
                                                    {QStringLiteral("des"), QStringLiteral("钱包余额不足")},
                                                    {QStringLiteral("header"), QJsonObject{{QStringLiteral("h"), 1}}},
                                                    {QStringLiteral("body"), QJsonValue::Null},
                                                    {QStringLiteral("message"), QStringLiteral("m")},
                                                    {QStringLiteral("balance"), 12}}));
        JYWResponse got;
        JYWNetworkingHelp::opiMerchantsExecuteUrl(nullptr, QStringLiteral("rule"), {}, [&](const JYWResponse &r) { got = r; });
        QTRY_VERIFY(got.hasTextDictionary());
        QCOMPARE(got.status(), 700002);
        QCOMPARE(got.statusDes(), QStringLiteral("钱包余额不足"));
        QCOMPARE(got.header(), (QJsonObject{{QStringLiteral("h"), 1}}));
        QVERIFY(got.body().isEmpty());
        QCOMPARE(got.message(), QStringLiteral("m"));
        QCOMPARE(got.textDictionary().value(QLatin1String("balance")).toInt(), 12);
        QVERIFY(!got.hasError());
        QVERIFY(got.htmlContent().isNull());
        QVERIFY(!got.isCleanSuccess());
    }

    // The one rule every success path asks: an answer without "des" only,
    // whatever its status.
    void cleanSuccess_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("clean");
        QTest::newRow("no des") << u"{\"status\":0}"_s << true;
        QTest::newRow("empty des") << u"{\"status\":0,\"des\":\"\"}"_s << true;
        QTest::newRow("null des") << u"{\"status\":0,\"des\":null}"_s << true;
        // No status is none: the answer is ruled by its "des" alone.
        QTest::newRow("no status") << u"{\"des\":null}"_s << true;
        QTest::newRow("no status, only a payload") << u"{\"info\":\"<p>满100可用</p>\"}"_s << true;
        QTest::newRow("no status, des") << u"{\"des\":\"x\"}"_s << false;
        QTest::newRow("status a text") << u"{\"status\":\"0\",\"des\":\"\"}"_s << false;
        QTest::newRow("status a fraction") << u"{\"status\":0.5}"_s << false;
        QTest::newRow("status null") << u"{\"status\":null,\"des\":null}"_s << true;
        QTest::newRow("empty object") << u"{}"_s << true;
        QTest::newRow("status 1, no des") << u"{\"status\":1,\"merchantId\":7}"_s << true;
        QTest::newRow("status 1, empty des") << u"{\"status\":1,\"des\":\"\"}"_s << true;
        QTest::newRow("700001, null des") << u"{\"status\":700001,\"des\":null}"_s << true;
        QTest::newRow("des, silent status") << u"{\"status\":-300,\"des\":\"x\"}"_s << false;
        for (int through : ResponseStatus::passToSuccess) {
            const QByteArray name = "des, passed on " + QByteArray::number(through);
            QTest::newRow(name.constData()) << u"{\"status\":%1,\"des\":\"x\"}"_s.arg(through) << false;
        }
    }
    void cleanSuccess()
    {
        QFETCH(QString, text);
        QFETCH(bool, clean);
        QCOMPARE(JYWResponse::fromAnswer(text).isCleanSuccess(), clean);
        // A transport failure is never a success, with or without text.
        QVERIFY(!JYWResponse::fromFailure(text, JYWResponse::ErrorTimedOut, u"t"_s).isCleanSuccess());
    }

    // The one reading of what reached a failure callback: a lost answer is
    // never taken for a refusal, nor one that never left for a lost one.
    void failureOf_data()
    {
        QTest::addColumn<JYWResponse>("response");
        QTest::addColumn<JYWNetworkingHelp::Failure>("failure");

        using F = JYWNetworkingHelp::Failure;
        QTest::newRow("refused with des") << JYWResponse::fromAnswer(u"{\"status\":1,\"des\":\"x\"}"_s) << F::Refused;
        QTest::newRow("refused, silent status") << JYWResponse::fromAnswer(u"{\"status\":-106,\"des\":\"x\"}"_s)
                                                << F::Refused;
        // A "des" without a status is a refusal as one with status 0.
        QTest::newRow("des without status") << JYWResponse::fromAnswer(u"{\"des\":\"x\"}"_s) << F::Refused;
        QTest::newRow("des, status null") << JYWResponse::fromAnswer(u"{\"status\":null,\"des\":\"x\"}"_s)
                                          << F::Refused;
        // None can be read from a status that is there but no whole number.
        QTest::newRow("des, status a fraction") << JYWResponse::fromAnswer(u"{\"status\":1.5,\"des\":\"x\"}"_s)
                                                << F::Lost;
        QTest::newRow("status a text") << JYWResponse::fromAnswer(u"{\"status\":\"不是数字\",\"des\":null}"_s)
                                       << F::Lost;
        // A "des" that is no text is a garbled answer: no refusal can be read
        // from it, and the server may have acted.
        QTest::newRow("des a number") << JYWResponse::fromAnswer(u"{\"status\":0,\"des\":123456789.25}"_s) << F::Lost;
        QTest::newRow("des a record") << JYWResponse::fromAnswer(u"{\"status\":1,\"des\":{\"x\":1}}"_s) << F::Lost;
        QTest::newRow("des true") << JYWResponse::fromAnswer(u"{\"status\":1,\"des\":true}"_s) << F::Lost;
        for (int through : ResponseStatus::passToSuccess) {
            const QByteArray name = "passes on " + QByteArray::number(through);
            QTest::newRow(name.constData())
                << JYWResponse::fromAnswer(u"{\"status\":%1,\"des\":\"x\"}"_s.arg(through)) << F::ReadBySuccess;
        }
        QTest::newRow("timed out") << JYWResponse::fromFailure(QString(), JYWResponse::ErrorTimedOut, u"t"_s) << F::Lost;
        QTest::newRow("connection lost")
            << JYWResponse::fromFailure(QString(), JYWResponse::ErrorNetworkConnectionLost, u"l"_s) << F::Lost;
        QTest::newRow("offline") << JYWResponse::fromFailure(QString(), JYWResponse::ErrorNotConnectedToInternet, u"o"_s)
                                 << F::Lost;
        QTest::newRow("not JSON") << JYWResponse::fromFailure(u"<html>"_s, JYWResponse::ErrorCannotDecodeContentData, u"j"_s)
                                  << F::Lost;
        QTest::newRow("HTTP 500 with a des")
            << JYWResponse::fromFailure(u"{\"status\":1,\"des\":\"x\"}"_s, JYWResponse::ErrorBadServerResponse, u"500"_s)
            << F::Lost;
        QTest::newRow("no host") << JYWResponse::fromFailure(QString(), JYWResponse::ErrorCannotFindHost, u"h"_s)
                                 << F::NotSent;
        QTest::newRow("refused connection")
            << JYWResponse::fromFailure(QString(), JYWResponse::ErrorCannotConnectToHost, u"c"_s) << F::NotSent;
        QTest::newRow("address refused") << JYWResponse::fromFailure(QString(), JYWResponse::ErrorUnsupportedURL, u"u"_s)
                                         << F::NotSent;
        QTest::newRow("untrusted certificate")
            << JYWResponse::fromFailure(QString(), JYWResponse::ErrorServerCertificateUntrusted, u"c"_s) << F::NotSent;
    }
    void failureOf()
    {
        QFETCH(JYWResponse, response);
        QFETCH(JYWNetworkingHelp::Failure, failure);
        QCOMPARE(JYWNetworkingHelp::failureOf(response), failure);
    }
};

APP_TEST_MAIN(TestStatusRules)
#include "tst_statusrules.moc"
