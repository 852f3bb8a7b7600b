// The store version lookup against the sandbox's "store" server: lazy
// lookups, the address and store id from the configuration, what each kind
// of reply leaves behind, and the guide class that fronts it.
#include "net/Configuration.h"
#include "net/VersionCompare.h"
#include "net/VersionHelp.h"
#include "support/SandboxFixture.h"
#include "support/TestMain.h"
#include "support/UserMoves.h"

#include <QJsonArray>
#include <QSettings>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Name the sandbox server and path of the version lookup; every request count and every override
// in these tests goes through this pair.
const QString kStore = u"store"_s;
const QString kLookup = u"lookup"_s;

// Builds a JSON reply with one result; the tests expect its version and trackViewUrl fields to
// come back from getNewVersion and getNewURL.
SandboxOverride storeAnswer(const QString &version, const QString &address)
{
    return SandboxOverride::json(
        {{u"resultCount"_s, 1},
         {u"results"_s, QJsonArray{QJsonObject{{u"version"_s, version}, {u"trackViewUrl"_s, address}}}}});
}

} // namespace

// Needed so that SandboxOverride can be a QTest data column in replies_data.
Q_DECLARE_METATYPE(SandboxOverride)

class TestVersion : public QObject
{
    Q_OBJECT

    SandboxFixture sandbox;

    // Waits for the lookups started so far to come back.
    void waitForLookups(QSignalSpy &spy, int count)
    {
        // Spins the event loop until the spy holds count emissions, and fails after 5000 ms;
        // replies reach VersionHelp only through that loop.
        QTRY_COMPARE_WITH_TIMEOUT(spy.size(), count, 5000);
    }

private Q_SLOTS:
    // Runs before each test: VersionHelp is reset so that no value left by an earlier test stops a
    // lookup, and the sandbox's overrides and recorded requests are cleared so that counts start
    // at zero.
    void init()
    {
        VersionHelp::resetForTesting();
        sandbox->clearOverrides();
        sandbox->clearRequests();
        Configuration::setValueForTesting(u"storeLookupUrl"_s, sandbox->storeLookupUrl());
        Configuration::setValueForTesting(u"storeAppId"_s, u"1000000001"_s);
    }

    void firstReadIsEmptyAndALaterReadSeesTheStore()
    {
        QSignalSpy finished(VersionHelp::shareVersionHelp(), &VersionHelp::lookupFinished);
        QVERIFY(VersionHelp::getNewVersion().isNull());
        waitForLookups(finished, 1);

        const QList<SandboxRequest> asked = sandbox->requestsTo(kStore, kLookup);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().method, u"GET"_s);
        QCOMPARE(asked.first().query.queryItemValue(u"id"_s), u"1000000001"_s); // the configured store id

        QCOMPARE(VersionHelp::getNewVersion(), u"1.2.0"_s);
        QCOMPARE(VersionHelp::getNewURL(), u"http://127.0.0.1/store/app"_s);
        // Waiting for the network to go quiet lets a late request be recorded before the count is
        // checked.
        QVERIFY(UserMoves::waitForNetworkQuiet()); // reads that find a value ask nothing more
        QCOMPARE(sandbox->requestsTo(kStore, kLookup).size(), 1);
    }

    // One missing version read and one missing URL read each start their own lookup, so there are
    // two finished signals and two requests.
    void everyEmptyReadStartsALookup()
    {
        QSignalSpy finished(VersionHelp::shareVersionHelp(), &VersionHelp::lookupFinished);
        QVERIFY(VersionHelp::getNewVersion().isNull());
        QVERIFY(VersionHelp::getNewURL().isNull());
        waitForLookups(finished, 2);
        QCOMPARE(sandbox->requestsTo(kStore, kLookup).size(), 2);
    }

    // A null QString in a column means that field must stay missing. An empty result list, a body
    // that is not JSON, or HTTP 503 each leave both fields missing. A result without trackViewUrl
    // keeps the version but not the address.
    void replies_data()
    {
        QTest::addColumn<SandboxOverride>("reply");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("address");
        QTest::newRow("newer version") << storeAnswer(u"2.0.1"_s, u"https://store.example/app/id1"_s) << u"2.0.1"_s
                                       << u"https://store.example/app/id1"_s;
        QTest::newRow("no results") << SandboxOverride::json({{u"resultCount"_s, 0}, {u"results"_s, QJsonArray()}})
                                    << QString() << QString();
        QTest::newRow("not JSON") << SandboxOverride::text("<html>busy</html>", "text/html") << QString() << QString();
        QTest::newRow("server error") << SandboxOverride::httpError(503) << QString() << QString();
        QTest::newRow("result without address")
            << SandboxOverride::json({{u"results"_s, QJsonArray{QJsonObject{{u"version"_s, u"3.0"_s}}}}}) << u"3.0"_s
            << QString();
    }
    // The lookup is started by loadData, not by a read, so the values can be checked once it has
    // come back.
    void replies()
    {
        QFETCH(SandboxOverride, reply);
        QFETCH(QString, version);
        QFETCH(QString, address);
        sandbox->setOverride(kStore, kLookup, reply);
        QSignalSpy finished(VersionHelp::shareVersionHelp(), &VersionHelp::lookupFinished);
        VersionHelp::shareVersionHelp()->loadData();
        waitForLookups(finished, 1);

        // Reading a missing value asks again; count what the reads start.
        const qsizetype before = sandbox->requestsTo(kStore, kLookup).size();
        QCOMPARE(VersionHelp::getNewVersion(), version);
        // Checking isNull as well separates a missing value from an empty string.
        QCOMPARE(VersionHelp::getNewVersion().isNull(), version.isNull());
        QCOMPARE(VersionHelp::getNewURL(), address);
        QCOMPARE(VersionHelp::getNewURL().isNull(), address.isNull());
        // Each field is read twice, once for its value and once for isNull, and each read of a
        // missing field starts a lookup. For "result without address" that gives 0 + 2, so the
        // test waits for 3 finished signals. For "server error" it gives 2 + 2, so it waits for 5.
        const int expectedLookups = (version.isNull() ? 2 : 0) + (address.isNull() ? 2 : 0);
        waitForLookups(finished, 1 + expectedLookups);
        QCOMPARE(sandbox->requestsTo(kStore, kLookup).size(), before + expectedLookups);
    }

    // The lookup must carry id 42, and the version still reads null afterwards. That second null
    // read starts another lookup, so the test waits for a second finished signal.
    void anotherStoreIdFindsNothing()
    {
        Configuration::setValueForTesting(u"storeAppId"_s, u"42"_s);
        QSignalSpy finished(VersionHelp::shareVersionHelp(), &VersionHelp::lookupFinished);
        QVERIFY(VersionHelp::getNewVersion().isNull());
        waitForLookups(finished, 1);
        QCOMPARE(sandbox->requestsTo(kStore, kLookup).first().query.queryItemValue(u"id"_s), u"42"_s);
        QVERIFY(VersionHelp::getNewVersion().isNull());
        waitForLookups(finished, 2);
    }

    void idInTheConfiguredAddressIsReplaced()
    {
        // The configured address already has id=7. The request must carry exactly one id, the
        // configured store id, while other items such as country are kept.
        Configuration::setValueForTesting(u"storeLookupUrl"_s, sandbox->storeLookupUrl() + u"?id=7&country=cn"_s);
        QSignalSpy finished(VersionHelp::shareVersionHelp(), &VersionHelp::lookupFinished);
        VersionHelp::shareVersionHelp()->loadData();
        waitForLookups(finished, 1);
        const SandboxRequest r = sandbox->requestsTo(kStore, kLookup).first();
        QCOMPARE(r.query.allQueryItemValues(u"id"_s), QStringList{u"1000000001"_s});
        QCOMPARE(r.query.queryItemValue(u"country"_s), u"cn"_s);
        QCOMPARE(VersionHelp::getNewVersion(), u"1.2.0"_s);
    }

    void unconfiguredLookupAsksNobody_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("no address") << u"storeLookupUrl"_s;
        QTest::newRow("no store id") << u"storeAppId"_s;
    }
    // With either setting emptied, reads return null and the sandbox records no request of any
    // kind, and no finished signal is emitted.
    void unconfiguredLookupAsksNobody()
    {
        QFETCH(QString, key);
        Configuration::setValueForTesting(key, QString());
        QSignalSpy finished(VersionHelp::shareVersionHelp(), &VersionHelp::lookupFinished);
        QVERIFY(VersionHelp::getNewVersion().isNull());
        QVERIFY(VersionHelp::getNewURL().isNull());
        QVERIFY(UserMoves::waitForNetworkQuiet()); // nothing may be sent later either
        QCOMPARE(finished.size(), 0);
        QVERIFY(sandbox->requests().isEmpty());
    }

    // A slot on lookupFinished reads both values at each finish. Every pair must match one whole
    // answer, never one answer's version together with the other's address.
    void readersSeeWholeLookups()
    {
        // Alternate two different answers; at every finished lookup the two
        // values belong together.
        int turn = 0;
        sandbox->setHandler(kStore, kLookup, [&turn](const SandboxRequest &) {
            // The counter is incremented before the test: the first call gives turn 1, which is
            // odd, and answers 1.0; the second gives turn 2 and answers 2.0.
            return ++turn % 2 ? storeAnswer(u"1.0"_s, u"http://a/1.0"_s) : storeAnswer(u"2.0"_s, u"http://a/2.0"_s);
        });
        QSignalSpy finished(VersionHelp::shareVersionHelp(), &VersionHelp::lookupFinished);
        QStringList pairs;
        connect(VersionHelp::shareVersionHelp(), &VersionHelp::lookupFinished, this, [&pairs] {
            pairs << VersionHelp::getNewVersion() + u'|' + VersionHelp::getNewURL();
        });
        for (int i = 0; i < 6; ++i)
            VersionHelp::shareVersionHelp()->loadData();
        waitForLookups(finished, 6);
        // The slot captures the local pairs by reference, so it is disconnected before pairs goes
        // out of scope.
        disconnect(VersionHelp::shareVersionHelp(), &VersionHelp::lookupFinished, this, nullptr);
        QCOMPARE(pairs.size(), 6);
        for (const QString &pair : std::as_const(pairs))
            QVERIFY2(pair == u"1.0|http://a/1.0"_s || pair == u"2.0|http://a/2.0"_s, qPrintable(pair));
    }

    void readFromAnotherThreadStartsTheLookupOnTheMainThread()
    {
        QSignalSpy finished(VersionHelp::shareVersionHelp(), &VersionHelp::lookupFinished);
        // Starting from a non-null value makes the isNull check fail if the worker's read never
        // ran.
        QString seen = u"unset"_s;
        QThread *worker = QThread::create([&seen] { seen = VersionHelp::getNewVersion(); });
        worker->start();
        QVERIFY(worker->wait(5000));
        delete worker;
        QVERIFY(seen.isNull());
        waitForLookups(finished, 1);
        // The lookup started by the worker's read completes while this thread spins the loop.
        QCOMPARE(VersionHelp::getNewVersion(), u"1.2.0"_s);
    }

    // Versions compare part by part as whole numbers; anything else is no version.
    void compareVersions_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order"); // -1, 0, 1, or 2 for "not comparable"
        QTest::newRow("1.10 newer than 1.9") << u"1.10"_s << u"1.9"_s << 1;
        QTest::newRow("1.9 older than 1.10") << u"1.9"_s << u"1.10"_s << -1;
        QTest::newRow("1.2.5 newer than 1.2.1") << u"1.2.5"_s << u"1.2.1"_s << 1;
        QTest::newRow("1.2.1 older than 1.2.5") << u"1.2.1"_s << u"1.2.5"_s << -1;
        QTest::newRow("1.3.1 newer than 1.2") << u"1.3.1"_s << u"1.2"_s << 1;
        QTest::newRow("equal") << u"1.2.0"_s << u"1.2.0"_s << 0;
        // Missing trailing parts count as 0, so 1.2 equals 1.2.0.
        QTest::newRow("missing parts are 0") << u"1.2"_s << u"1.2.0"_s << 0;
        // The first part decides: 2 is greater than 1, whatever follows.
        QTest::newRow("2 newer than 1.99.99") << u"2"_s << u"1.99.99"_s << 1;
        QTest::newRow("spaces around") << u" 1.3 "_s << u"1.2"_s << 1;
        QTest::newRow("unknown") << QString() << u"1.2"_s << 2;
        QTest::newRow("empty part") << u"1..2"_s << u"1.2"_s << 2;
        QTest::newRow("letters") << u"1.2beta"_s << u"1.2"_s << 2;
        QTest::newRow("sign") << u"1.-2"_s << u"1.2"_s << 2;
    }

    void compareVersions()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        const std::optional<int> result = VersionCompare::compare(a, b);
        if (order == 2) {
            QVERIFY(!result.has_value());
            QVERIFY(!VersionCompare::isNewer(a, b));
            return;
        }
        QVERIFY(result.has_value());
        // The sign of the result is normalised to -1, 0 or 1. For 1.10 against 1.9, the second
        // parts 10 and 9 give 1. isNewer must be true only when order is 1.
        QCOMPARE(*result < 0 ? -1 : (*result > 0 ? 1 : 0), order);
        QCOMPARE(VersionCompare::isNewer(a, b), order > 0);
    }
};

APP_TEST_MAIN(TestVersion)
#include "tst_version.moc"
