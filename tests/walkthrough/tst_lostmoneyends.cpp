// A lost money answer whose read again does not answer while its screens
// are there: the merchant leaves every screen of the step, a popup's
// countdown runs out, or the read chains a second request that fails. The
// lasting notice still ends and says what it could read; nothing says the
// step failed.
#include "LostMoneyTable.h"
#include "support/TestMain.h"

class TestLostMoneyEnds : public LostMoneyTable
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ScreensKit::setUpApp();
    }

    void init()
    {
        TestKit::startSignedIn(m_sandbox.server(), TestKit::Device::Fresh);
        m_nav = nullptr;
    }

    void cleanup() { TestKit::clearScreen(); }

    // Whatever owns the read again may go before it answers: the merchant
    // leaves every screen of the step while the read is slow. The notice
    // still ends, saying the figures could not be read again and to check
    // them later; points that may have changed are no balance; no network
    // text says the step failed.
    void aReadAgainWhoseScreensLeaveStillEnds_data()
    {
        QTest::addColumn<QString>("request");
        QStringList names = requests().keys();
        names.sort();
        for (const QString &name : names)
            QTest::newRow(qPrintable(name)) << name;
    }
    void aReadAgainWhoseScreensLeaveStillEnds()
    {
        QFETCH(QString, request);
        const Request r = requests().value(request);
        ManualClockScope clock;
        LostAnswer::ShortTimeouts timeouts(LostAnswer::kBesideOthersTimeout);
        const auto prepared = r.prepare();
        QVERIFY2(prepared, "the screen did not get to its last move");
        QVERIFY(UserMoves::waitForNetworkQuiet());
        UiProbe::waitForNoOverlay();
        m_sandbox->setOverride(r.server, r.path, SandboxOverride::drop());
        // The read again answers, but only once the screens have gone.
        m_sandbox->setOverride(r.readServer, r.readPath,
                               SandboxOverride::json({{u"status"_s, 0}}).delayed(kSlowReadMs));
        const int reads = int(m_sandbox->requestsTo(r.readServer, r.readPath).size());
        const int sent = int(m_sandbox->requestsTo(r.server, r.path).size()) + 1;

        prepared->first();
        QVERIFY(waitForRequests(m_sandbox, r.readServer, r.readPath, reads + 1));
        QVERIFY2(noticeText().contains(u"正在重新读取"_s), qPrintable(noticeText()));
        m_nav->popToRootViewControllerAnimated(false);
        QVERIFY(UiProbe::waitForStack(m_nav, 1));

        QTRY_VERIFY2_WITH_TIMEOUT(noticeText().contains(u"未能重新读取"_s), qPrintable(noticeText()), 10000);
        QVERIFY2(noticeText().contains(u"请稍后核对"_s) && noticeText().contains(u"不要重复"_s),
                 qPrintable(noticeText()));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QVERIFY(!LostAnswer::networkTextShown());
        if (r.path.startsWith(u"points/"_s))
            QVERIFY2(!UserPoints::cached(), "the points from before the step are still a balance");
        QCOMPARE(m_sandbox->requestsTo(r.server, r.path).size(), sent);
    }

    // A points exchange whose answer was lost, with the points read again
    // slower than the popup's countdown (a bad network): the countdown does
    // not lead back before the read has answered, so the notice says the
    // points it read; then the popup leads back.
    void theCountdownAfterALostExchangeWaitsForThePoints()
    {
        const Request r = requests().value(u"points exchange"_s);
        ManualClockScope clock;
        const auto prepared = r.prepare();
        QVERIFY(prepared);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        UiProbe::waitForNoOverlay();
        m_sandbox->setOverride(r.server, r.path, SandboxOverride::drop());
        const QJsonObject info{{u"id"_s, 10086}, {u"points"_s, 1180}};
        m_sandbox->setOverride(
            r.readServer, r.readPath,
            SandboxOverride::json({{u"status"_s, 0}, {u"merchantInfo"_s, info}}).delayed(kSlowReadMs));
        const int reads = int(m_sandbox->requestsTo(r.readServer, r.readPath).size());

        prepared->first();
        QVERIFY(waitForRequests(m_sandbox, r.readServer, r.readPath, reads + 1));
        QVERIFY(RewardsTestKit::waitForResult(m_exchange));
        // The countdown runs out while the read is under way.
        runOutScreenDelays(clock);
        QVERIFY2(m_exchange && !SheetHost::isHiding(m_exchange), "the popup led back before the points came");
        QVERIFY2(noticeText().contains(u"正在重新读取积分"_s), qPrintable(noticeText()));

        QTRY_VERIFY2_WITH_TIMEOUT(noticeText().contains(u"积分已重新读取：1180"_s), qPrintable(noticeText()), 10000);
        QCOMPARE(UserPoints::cached(), std::optional<qint64>(1180));
        // Then it leads back, as the countdown said.
        QTRY_VERIFY(!m_exchange || SheetHost::isHiding(m_exchange));
        const QString kept = prepared->second();
        QVERIFY2(kept.isEmpty(), qPrintable(kept));
        QVERIFY(noticeText().contains(u"结果未能确认"_s));
    }

    // The address deletion reads the merchant's record, then the list: the
    // read again is quiet as a whole, so a list that does not come shows
    // no network text beside the notice, which says it was not read.
    void aChainedReadAgainIsQuietAsAWhole_data()
    {
        QTest::addColumn<SandboxOverride>("list");
        QTest::newRow("dropped") << SandboxOverride::drop();
        QTest::newRow("error page") << SandboxOverride::httpError(500);
        QTest::newRow("not JSON") << SandboxOverride::text("<html>", "text/html");
    }
    void aChainedReadAgainIsQuietAsAWhole()
    {
        QFETCH(SandboxOverride, list);
        const Request r = requests().value(u"address deleted"_s);
        ManualClockScope clock;
        const auto prepared = r.prepare();
        QVERIFY(prepared);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        UiProbe::waitForNoOverlay();
        m_sandbox->setOverride(r.server, r.path, SandboxOverride::drop());
        m_sandbox->setOverride(r.readServer, r.readPath, list);
        const int records = int(m_sandbox->requestsTo(u"app"_s, u"merchant/getMerchantInfo"_s).size());
        const int lists = int(m_sandbox->requestsTo(r.readServer, r.readPath).size());

        prepared->first();
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"merchant/getMerchantInfo"_s, records + 1));
        QVERIFY(waitForRequests(m_sandbox, r.readServer, r.readPath, lists + 1));
        QTRY_VERIFY2(noticeText().contains(u"未能重新读取"_s), qPrintable(noticeText()));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        // Texts wait on the manual clock: one shown since would still be up.
        QVERIFY2(!LostAnswer::networkTextShown(), qPrintable(UiProbe::overlayTexts().join(u", "_s)));
        const QString kept = prepared->second();
        QVERIFY2(kept.isEmpty(), qPrintable(kept));
    }
};

APP_TEST_MAIN(TestLostMoneyEnds)
#include "tst_lostmoneyends.moc"
