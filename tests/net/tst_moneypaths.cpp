// The money path enforces itself: every request on the list in
// net/MoneyPaths.h goes out through executeMoneyUrl to its own server and
// through nothing else, and executeMoneyUrl sends nothing off the list. The
// cases are made from the list itself, against the in-process sandbox.
#include "RecordingPresenter.h"
#include "RequestOps.h"
#include "net/JYWNetworkingHelp.h"
#include "net/MoneyPaths.h"
#include "support/SandboxFixture.h"
#include "support/TestMain.h"
#include "support/TestSuites.h"
#include "support/UserMoves.h"

#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QtTest>

using namespace Qt::StringLiterals;
using RequestOps::Op;
using Server = JYWNetworkingHelp::Server;

Q_DECLARE_METATYPE(JYWNetworkingHelp::Server)

namespace {

// The sandbox's name of a server.
QString sandboxServer(Server server)
{
    switch (server) {
    case Server::Application:
        return u"app"_s;
    case Server::Instalment:
        return u"opi"_s;
    case Server::Merchant:
        return u"merchant"_s;
    }
    return {};
}

// How a screen's read again after a lost answer ends.
enum class End { Read, Figures, NotRead, ToldTwice, DroppedAtOnce, DroppedWithItsOwner, ChainedFails };

const QList<Server> kServers{Server::Application, Server::Instalment, Server::Merchant};
const QList<Op> kEveryOp{Op::Execute, Op::Opi, Op::OpiMerchants, Op::PublicPost, Op::Get, Op::Page, Op::Upload};

} // namespace

class TestMoneyPaths : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    QStringList m_log;
    std::unique_ptr<RecordingPresenter> m_presenter;
    QStringList m_breaches;
    JYWNetworkingHelp::MoneyPathBreach m_harness;

    ResponseBlock logAs(const QString &what)
    {
        return [this, what](const JYWResponse &) { m_log << what; };
    }
    // What a screen reads again after a lost answer: logged, and read.
    JYWNetworkingHelp::ReadAgain readAgainLogged()
    {
        return [this](const std::function<void(bool)> &done) {
            m_log << u"reload"_s;
            done(true);
        };
    }

    // One row per entry of the list, named by its path.
    static void rowsFromTheList()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Server>("server");
        for (const MoneyPaths::Path &entry : MoneyPaths::all())
            QTest::newRow(entry.path.data()) << QString(entry.path) << entry.server;
    }

    // A refusal for not being plain names the path with what is not
    // printable ASCII escaped, so the log line shows what was refused.
    void expectGrammarRefusal()
    {
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(u"^Request path \"[\\x20-\\x7e]*\" refused"_s));
    }

    void expectRefusal(const QString &path)
    {
        QTest::ignoreMessage(QtCriticalMsg,
                             QRegularExpression(u"^(Money|Request) path \"%1\" .*refused"_s.arg(QRegularExpression::escape(path))));
    }

    bool nothingReachedTheSandbox()
    {
        return UserMoves::waitForNetworkQuiet() && m_sandbox->requests().isEmpty();
    }

    // A plain request of the path, of each of these kinds, is refused
    // before it leaves: its failure (or the server error), no request, one
    // breach that names the path and the list's entry (with no `listed`:
    // one that says the path is not plain). Stops at the first kind that
    // breaks this.
    void refusedPlain(const QList<Op> &ops, const QString &path, const QString &listed)
    {
        for (Op op : ops) {
            m_log.clear();
            m_breaches.clear();
            if (listed.isEmpty())
                expectGrammarRefusal();
            else
                expectRefusal(path);
            RequestOps::call(op, nullptr, path, {{u"token"_s, u"t"_s}}, logAs(u"done"_s), logAs(u"failed"_s));
            const bool hasFailureCallback = op == Op::Execute || op == Op::Opi || op == Op::OpiMerchants || op == Op::PublicPost;
            if (hasFailureCallback)
                QTRY_VERIFY(m_log.contains(u"failed"_s));
            else
                QTRY_VERIFY(m_log.contains(u"error:服务器错误，请您稍后刷新试试"_s));
            QVERIFY(nothingReachedTheSandbox());
            QVERIFY(!m_log.contains(u"done"_s));
            QCOMPARE(m_breaches.size(), 1);
            if (!listed.isEmpty()) {
                QVERIFY2(m_breaches.first().contains(path), qPrintable(m_breaches.first()));
                QVERIFY2(m_breaches.first().contains(u'"' + listed + u'"'), qPrintable(m_breaches.first()));
            }
        }
    }

private Q_SLOTS:
    void init()
    {
        m_log.clear();
        m_breaches.clear();
        m_sandbox->clearRequests();
        m_sandbox->clearOverrides();
        m_presenter = std::make_unique<RecordingPresenter>(&m_log);
        // This test provokes breaches on purpose: it records them instead of
        // failing, and puts the harness's handler back after each case.
        m_harness = JYWNetworkingHelp::setMoneyPathBreachHandler([this](const QString &message) { m_breaches << message; });
    }

    void cleanup()
    {
        JYWNetworkingHelp::setMoneyPathBreachHandler(m_harness);
        m_presenter.reset();
    }

    void theListNamesEachPathOnce()
    {
        QSet<QString> seen;
        for (const MoneyPaths::Path &entry : MoneyPaths::all()) {
            const QString path(entry.path);
            QVERIFY2(!seen.contains(path), qPrintable(path));
            seen.insert(path);
            QVERIFY(!path.startsWith(u'/'));
            QVERIFY(!entry.job.isEmpty());
            QCOMPARE(MoneyPaths::find(path)->server, entry.server);
        }
        QVERIFY(!MoneyPaths::find(u"merchant/getMerchantInfo"_s));
    }

    // A listed path sent as a plain request of any kind never leaves: the
    // failure callback runs, the merchant reads the server error, and the
    // breach is reported with the path.
    void aListedPathNeverGoesOutPlain_data() { rowsFromTheList(); }
    void aListedPathNeverGoesOutPlain()
    {
        QFETCH(QString, path);
        refusedPlain(kEveryOp, path, path);
    }

    // Any other spelling of a listed path reaches the same request on the
    // server: a plain request of it never leaves either.
    void aListedPathInAnySpellingNeverGoesOutPlain_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QList<Op>>("ops");
        QTest::addColumn<QString>("listed");
        const QString pay = u"opi/applyInstallment"_s;
        auto row = [&](const char *name, const QString &path, const QList<Op> &ops = kEveryOp) {
            QTest::newRow(name) << path << ops << pay;
        };
        row("a leading slash", u"/opi/applyInstallment"_s);
        row("a dot segment", u"opi/./applyInstallment"_s);
        row("up and back", u"x/../opi/applyInstallment"_s);
        row("a query", u"opi/applyInstallment?money=1"_s);
        row("a fragment", u"opi/applyInstallment#x"_s);
        row("a doubled slash", u"opi//applyInstallment"_s);
        row("a trailing slash", u"opi/applyInstallment/"_s);
        row("an escaped letter", u"opi/%61pplyInstallment"_s);
        row("escaped dots", u"x/%2E%2E/opi/applyInstallment"_s);
        row("an escaped slash", u"opi%2FapplyInstallment"_s);
        row("a segment parameter", u"opi/applyInstallment;v=1"_s);
        row("another case", u"OPI/applyInstallment"_s);
        row("capitals throughout", u"OPI/APPLYINSTALLMENT"_s);
        row("an escaped capital", u"opi/%41pplyInstallment"_s);
        row("above the base and back", u"../v2/opi/applyInstallment"_s, {Op::Execute, Op::Opi, Op::Page, Op::Upload});
        // The instalment and merchant servers share their address: a path
        // can climb from one server's base into the other's.
        row("from the merchant server's base", u"../v2/opi/applyInstallment"_s, {Op::OpiMerchants});
        QTest::newRow("from the instalment server's base") << u"../m/wallet/extractCash"_s << QList<Op>{Op::Opi}
                                                           << u"wallet/extractCash"_s;
    }
    void aListedPathInAnySpellingNeverGoesOutPlain()
    {
        QFETCH(QString, path);
        QFETCH(QList<Op>, ops);
        QFETCH(QString, listed);
        refusedPlain(ops, path, listed);
    }

    // Only the listed path itself, however spelled: its plain neighbours go
    // out.
    void aNeighbourOfAListedPathGoesOutPlain_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("longer") << u"opi/applyInstallments"_s;
        QTest::newRow("deeper") << u"opi/applyInstallment/x"_s;
        QTest::newRow("another word") << u"opi/apply_Installment-2"_s;
    }
    void aNeighbourOfAListedPathGoesOutPlain()
    {
        QFETCH(QString, path);
        JYWNetworkingHelp::opiExecuteUrl(nullptr, path, {}, logAs(u"done"_s), logAs(u"failed"_s));
        QTRY_VERIFY(m_log.contains(u"done"_s) || m_log.contains(u"failed"_s));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(m_sandbox->requests().size(), 1);
        QVERIFY(m_breaches.isEmpty());
    }

    // A plain request's path is plain segments of ASCII letters, digits,
    // '_' and '-': a server may read any other spelling as another path (a
    // listed one among them), so none goes out, whatever it spells.
    void aPathOffTheGrammarNeverGoesOutPlain_data()
    {
        QTest::addColumn<QString>("path");
        const auto row = [](const char *name, const QString &path) { QTest::newRow(name) << path; };
        row("a dotted capital I", u"opi/applyİnstallment"_s);
        row("a dotless small i", u"opı/applyInstallment"_s);
        row("a trailing blank", u"opi/applyInstallment "_s);
        row("a leading blank", u" opi/applyInstallment"_s);
        row("a trailing tab", u"opi/applyInstallment\t"_s);
        row("a line break", u"opi/applyInstallment\r\n"_s);
        row("a control character", u"opi/apply\x01Installment"_s);
        row("a NUL", QStringLiteral("opi/applyInstallment") + QChar(0) + u"x"_s);
        row(".json", u"opi/applyInstallment.json"_s);
        row(".do", u"opi/applyInstallment.do"_s);
        row("a trailing dot", u"opi/applyInstallment."_s);
        row("a backslash", u"opi\\applyInstallment"_s);
        row("a leading backslash", u"\\opi/applyInstallment"_s);
        row("a double escape", u"opi/%2561pplyInstallment"_s);
        row("an escaped blank", u"opi/applyInstallment%20"_s);
        row("fullwidth letters", u"ｏｐｉ/ａｐｐｌｙＩｎｓｔａｌｌｍｅｎｔ"_s);
        row("a fullwidth solidus", u"opi／applyInstallment"_s);
        row("a zero-width space", u"opi/apply\u200BInstallment"_s);
        row("a zero-width joiner", u"opi/applyInstallment\u200D"_s);
        row("a byte order mark", u"\uFEFFopi/applyInstallment"_s);
        row("a soft hyphen", u"opi/apply\u00ADInstallment"_s);
        row("a combining mark", u"opi/applyInstallme\u0301nt"_s);
        row("a dot segment elsewhere", u"opi/../applyInstallment"_s);
        row("an unlisted path's query", u"merchant/getMerchantInfo?x=1"_s);
        row("empty", QString());
        row("a lone slash", u"/"_s);
    }
    void aPathOffTheGrammarNeverGoesOutPlain()
    {
        QFETCH(QString, path);
        QVERIFY(!MoneyPaths::isPlainPath(path));
        refusedPlain(kEveryOp, path, QString());
    }

    // Through the money path, to the server the list names: sent once, and
    // no breach.
    void aListedPathGoesOutThroughTheMoneyPath_data() { rowsFromTheList(); }
    void aListedPathGoesOutThroughTheMoneyPath()
    {
        QFETCH(QString, path);
        QFETCH(Server, server);
        // A success, with what the requests whose screens read it from the
        // answer need to know what was done (the binding's handle, whether
        // the exchange won).
        QJsonObject success{{u"status"_s, 0}, {u"des"_s, u""_s}};
        if (path == u"wallet/addBankCard"_s)
            success.insert(u"tempId"_s, 770001);
        if (path == u"points/exchange"_s)
            success.insert(u"result"_s, false);
        m_sandbox->setOverride(sandboxServer(server), path, SandboxOverride::json(success));
        QObject screen;
        QVERIFY(JYWNetworkingHelp::executeMoneyUrl(server, &screen, path, {{u"token"_s, u"t"_s}}, logAs(u"done"_s),
                                                   logAs(u"failed"_s), readAgainLogged()));
        QTRY_VERIFY(m_log.contains(u"done"_s));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(m_sandbox->requests().size(), 1);
        QCOMPARE(m_sandbox->requestsTo(sandboxServer(server), path).size(), 1);
        QVERIFY(m_breaches.isEmpty());
    }

    // The money path to another server than the list's: refused, nothing sent.
    void aListedPathGoesToItsOwnServerOnly_data() { rowsFromTheList(); }
    void aListedPathGoesToItsOwnServerOnly()
    {
        QFETCH(QString, path);
        QFETCH(Server, server);
        for (Server other : kServers) {
            if (other == server)
                continue;
            m_log.clear();
            m_breaches.clear();
            expectRefusal(path);
            QObject screen;
            QVERIFY(!JYWNetworkingHelp::executeMoneyUrl(other, &screen, path, {}, logAs(u"done"_s), logAs(u"failed"_s),
                                                        readAgainLogged()));
            QTRY_VERIFY(m_log.contains(u"failed"_s));
            QVERIFY(nothingReachedTheSandbox());
            // Nothing left the machine: nothing to reload.
            QVERIFY(!m_log.contains(u"reload"_s));
            QCOMPARE(m_breaches.size(), 1);
            QVERIFY(m_breaches.first().contains(MoneyPaths::serverName(server)));
        }
    }

    // A path the list does not name never goes through the money path: the
    // list cannot fall behind the calls.
    void anUnlistedPathIsRefusedByTheMoneyPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("a reading request") << u"merchant/getMerchantInfo"_s;
        QTest::newRow("a listed path's neighbour") << u"opi/applyInstallments"_s;
        QTest::newRow("a leading slash") << u"/opi/applyInstallment"_s;
        // The money path takes the list's own spelling only.
        QTest::newRow("a dot segment") << u"opi/./applyInstallment"_s;
        QTest::newRow("up and back") << u"x/../opi/applyInstallment"_s;
        QTest::newRow("a query") << u"opi/applyInstallment?money=1"_s;
    }
    void anUnlistedPathIsRefusedByTheMoneyPath()
    {
        QFETCH(QString, path);
        for (Server server : kServers) {
            m_log.clear();
            m_breaches.clear();
            expectRefusal(path);
            QObject screen;
            QVERIFY(!JYWNetworkingHelp::executeMoneyUrl(server, &screen, path, {}, logAs(u"done"_s), logAs(u"failed"_s)));
            QTRY_VERIFY(m_log.contains(u"failed"_s));
            QVERIFY(nothingReachedTheSandbox());
            QCOMPARE(m_breaches.size(), 1);
        }
    }

    // A request whose screen is gone by the time the refusal is handed over
    // runs nothing of it.
    void aRefusalForAScreenThatLeftRunsNothing()
    {
        const QString path(MoneyPaths::all().front().path);
        expectRefusal(path);
        auto *screen = new QObject;
        JYWNetworkingHelp::executeUrl(screen, path, {}, logAs(u"done"_s), logAs(u"failed"_s));
        delete screen;
        QTRY_VERIFY(m_log.contains(u"error:服务器错误，请您稍后刷新试试"_s));
        QVERIFY(!m_log.contains(u"failed"_s));
        QCOMPARE(m_breaches.size(), 1);
    }

    // The end of a read again after a lost answer comes once, whatever
    // becomes of it: told by the screen (with or without the figures, or
    // twice), or never told because the screen kept nothing of it or went
    // before its read answered. Not read, what may have changed is
    // forgotten and the notice says so; a read that sends the next from its
    // answer (the record, then the list) shows no failure text of its own.
    void aReadAgainEndsOnce_data()
    {
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("said");
        QTest::addColumn<bool>("forgotten");
        QTest::newRow("read") << int(End::Read) << u"积分已重新读取，请核对"_s << false;
        QTest::newRow("read, the figures named") << int(End::Figures) << u"积分已重新读取：1180，请核对"_s << false;
        QTest::newRow("not read") << int(End::NotRead) << u"积分未能重新读取，请稍后核对"_s << true;
        QTest::newRow("told twice") << int(End::ToldTwice) << u"积分已重新读取，请核对"_s << false;
        QTest::newRow("dropped at once") << int(End::DroppedAtOnce) << u"积分未能重新读取，请稍后核对"_s << true;
        QTest::newRow("dropped with its owner") << int(End::DroppedWithItsOwner) << u"积分未能重新读取，请稍后核对"_s
                                                << true;
        QTest::newRow("its second read fails") << int(End::ChainedFails) << u"积分未能重新读取，请稍后核对"_s << true;
    }
    void aReadAgainEndsOnce()
    {
        QFETCH(int, end);
        QFETCH(QString, said);
        QFETCH(bool, forgotten);
        const QString path = u"points/exchange"_s;
        const QString read = u"merchant/getMerchantInfo"_s;
        m_sandbox->setOverride(u"app"_s, path, SandboxOverride::drop());
        m_sandbox->setOverride(u"app"_s, read, SandboxOverride::json({{u"status"_s, 0}}).delayed(200));
        m_sandbox->setOverride(u"app"_s, u"user/addressList"_s, SandboxOverride::httpError(500));
        int forgets = 0;
        QObject screen;
        auto *owner = new QObject(&screen);
        QVERIFY(JYWNetworkingHelp::executeMoneyUrl(
            Server::Application, &screen, path, {}, logAs(u"done"_s), logAs(u"failed"_s),
            [&, end](const JYWNetworkingHelp::ReadAgainDone &done) {
                done.unlessRead([&forgets] { ++forgets; });
                switch (End(end)) {
                case End::Read:
                    done(true);
                    break;
                case End::Figures:
                    done(JYWNetworkingHelp::ReadAgainResult(MoneyPaths::countFigure(u"积分", 1180)));
                    break;
                case End::NotRead:
                    done(false);
                    break;
                case End::ToldTwice:
                    done(true);
                    done(false);
                    break;
                case End::DroppedAtOnce:
                    break;
                case End::DroppedWithItsOwner:
                    JYWNetworkingHelp::executeUrl(owner, read, {}, [done](const JYWResponse &) { done(true); },
                                                  [done](const JYWResponse &) { done(false); });
                    break;
                case End::ChainedFails:
                    JYWNetworkingHelp::executeUrl(owner, read, {}, [owner, done](const JYWResponse &) {
                        JYWNetworkingHelp::executeUrl(owner, u"user/addressList"_s, {},
                                                      [done](const JYWResponse &) { done(true); },
                                                      [done](const JYWResponse &) { done(false); });
                    });
                    break;
                }
            }));
        if (End(end) == End::DroppedWithItsOwner) {
            QVERIFY(QTest::qWaitFor([this, read] { return !m_sandbox->requestsTo(u"app"_s, read).isEmpty(); }, 5000));
            delete owner;
        }
        QTRY_VERIFY(m_log.filter(u"notice:"_s).size() >= 2);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        const QStringList notices = m_log.filter(u"notice:"_s);
        QCOMPARE(notices.size(), 2);
        QVERIFY2(notices.first().contains(u"正在重新读取积分"_s), qPrintable(notices.first()));
        QVERIFY2(notices.last().contains(said), qPrintable(notices.last()));
        QVERIFY2(notices.last().contains(u"不要重复"_s), qPrintable(notices.last()));
        QCOMPARE(forgets, forgotten ? 1 : 0);
        // Neither the lost answer nor the read again says "server error".
        QVERIFY2(m_log.filter(u"error:"_s).isEmpty(), qPrintable(m_log.join(u'\n')));
        QVERIFY(m_log.contains(u"failed"_s));
    }

    // Run as a child by aBreachFailsTheRunningTest, with the harness's own
    // handler in place.
    void childBreaksTheRule()
    {
        if (qEnvironmentVariableIsEmpty("CHENGHE_MONEY_PATH_CHILD"))
            QSKIP("only run as a child of aBreachFailsTheRunningTest");
        JYWNetworkingHelp::setMoneyPathBreachHandler(m_harness);
        JYWNetworkingHelp::executeUrl(nullptr, u"opi/applyInstallment"_s, {}, {}, logAs(u"failed"_s));
        QTRY_VERIFY(m_log.contains(u"failed"_s));
    }

    // Everywhere else the harness turns a breach into a failure of the test
    // that made it, even when the test checks nothing about it.
    void aBreachFailsTheRunningTest()
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"CHENGHE_MONEY_PATH_CHILD"_s, u"1"_s);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), TestSuites::childArguments({u"childBreaksTheRule"_s}));
        QVERIFY(child.waitForFinished(30000));
        const QByteArray output = child.readAllStandardOutput();
        QVERIFY2(child.exitCode() != 0, output.constData());
        QVERIFY2(output.contains("FAIL!  : TestMoneyPaths::childBreaksTheRule() Money path \"opi/applyInstallment\""),
                 output.constData());
    }
};

APP_TEST_MAIN(TestMoneyPaths)
#include "tst_moneypaths.moc"
