// Every request that moves money or points, through the real screens against
// the sandbox, when its answer is lost: the connection dropped, the answer
// stalled past the time-out, or an answer came garbled (a status that is no
// number). The server may have acted, so the merchant gets a notice that
// stays until it is closed ("…结果未能确认…不要重复…"), never a passing
// message; the screen reads again what shows the outcome, and the notice
// then says it did; what was typed and chosen stays; no success shows.
// One row a request and fault.
#include "LostMoneyTable.h"
#include "support/TestMain.h"

class TestLostMoney : public LostMoneyTable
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

    void aLostMoneyAnswerLeavesALastingNotice_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<Fault>("fault");
        const auto all = requests();
        QStringList names = all.keys();
        names.sort();
        for (const QString &name : names) {
            for (auto [fault, label] : {std::pair{Fault::Dropped, "dropped"}, std::pair{Fault::Stalled, "stalled"},
                                        std::pair{Fault::Garbled, "garbled"}})
                QTest::newRow(qPrintable(name + u", "_s + QLatin1StringView(label))) << name << fault;
        }
    }
    void aLostMoneyAnswerLeavesALastingNotice()
    {
        QFETCH(QString, request);
        QFETCH(Fault, fault);
        const Request r = requests().value(request);
        ManualClockScope clock;
        // The read again answers beside the lost one: a time-out it meets on
        // a loaded machine, and a stall past it.
        LostAnswer::ShortTimeouts timeouts(LostAnswer::kBesideOthersTimeout);
        const auto prepared = r.prepare();
        QVERIFY2(prepared, "the screen did not get to its last move");
        QVERIFY(UserMoves::waitForNetworkQuiet());
        UiProbe::waitForNoOverlay();
        m_sandbox->setOverride(r.server, r.path, faulted(fault));
        if (r.serverMovesOn)
            r.serverMovesOn();
        const qsizetype reads = m_sandbox->requestsTo(r.readServer, r.readPath).size();
        // A code asked for again follows the binding that sent the first.
        const int sent = int(m_sandbox->requestsTo(r.server, r.path).size()) + 1;

        prepared->first();
        QVERIFY(waitForRequests(m_sandbox, r.server, r.path, sent));
        // The notice, which says the outcome is unknown and asks not to send
        // it again; then what the read again found.
        QTRY_VERIFY_WITH_TIMEOUT(noticeText().contains(u"结果未能确认"_s), 10000);
        QVERIFY2(noticeText().contains(u"不要重复"_s), qPrintable(noticeText()));
        QVERIFY(waitForRequests(m_sandbox, r.readServer, r.readPath, int(reads) + 1));
        QTRY_VERIFY2(noticeText().contains(u"已重新读取"_s), qPrintable(noticeText()));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        // It names what it read, where the screen gives it.
        if (!r.figures.isEmpty())
            QVERIFY2(noticeText().contains(r.figures), qPrintable(noticeText()));
        if (r.showsTheRead) {
            const QString shown = r.showsTheRead();
            QVERIFY2(shown.isEmpty(), qPrintable(shown));
        }
        // No network text said "server error" as if the step had failed.
        QVERIFY(!LostAnswer::networkTextShown());
        // It stays: the screen's own delays run out under it.
        runOutScreenDelays(clock);
        QVERIFY(noticeText().contains(u"结果未能确认"_s));
        QCOMPARE(m_sandbox->requestsTo(r.server, r.path).size(), sent);
        const QString kept = prepared->second();
        QVERIFY2(kept.isEmpty(), qPrintable(kept));
        const QString claimed = r.claimsNothing();
        QVERIFY2(claimed.isEmpty(), qPrintable(claimed));
        // The merchant closes it.
        QVERIFY(UiProbe::clickAlertAction(u"知道了"_s));
        QTRY_VERIFY(noticeText().isEmpty());
    }

    // The answers that passed as a clean success before, though nothing in
    // them says the payment was made: a status that is no number, none at
    // all, or one that is not the success status. None is a success; each
    // leaves the lasting notice.
    void aGarbledEnvelopeIsNoPayment_data()
    {
        QTest::addColumn<QJsonObject>("answer");
        QTest::newRow("status a text") << QJsonObject{{u"status"_s, u"不是数字"_s}, {u"des"_s, QJsonValue::Null}};
        QTest::newRow("status null") << QJsonObject{{u"status"_s, QJsonValue::Null}, {u"des"_s, QJsonValue::Null}};
        QTest::newRow("empty object") << QJsonObject{};
        QTest::newRow("another status, no des") << QJsonObject{{u"status"_s, 700004}, {u"des"_s, QJsonValue::Null}};
    }
    void aGarbledEnvelopeIsNoPayment()
    {
        QFETCH(QJsonObject, answer);
        const Request r = requests().value(u"instalment payment"_s);
        ManualClockScope clock;
        const auto prepared = r.prepare();
        QVERIFY(prepared);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        UiProbe::waitForNoOverlay();
        m_sandbox->setOverride(r.server, r.path, SandboxOverride::json(answer));
        prepared->first();
        QVERIFY(waitForRequests(m_sandbox, r.server, r.path, 1));
        QTRY_VERIFY(noticeText().contains(u"结果未能确认"_s));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        runOutScreenDelays(clock);
        const QString claimed = r.claimsNothing();
        QVERIFY2(claimed.isEmpty(), qPrintable(claimed));
        const QString kept = prepared->second();
        QVERIFY2(kept.isEmpty(), qPrintable(kept));
    }

    // When what shows the outcome cannot be read again either, the notice
    // says so, and comes back if the merchant closed it meanwhile.
    void aFailedReadAgainIsSaid()
    {
        const Request r = requests().value(u"instalment payment"_s);
        const auto prepared = r.prepare();
        QVERIFY(prepared);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        UiProbe::waitForNoOverlay();
        m_sandbox->setOverride(r.server, r.path, SandboxOverride::drop());
        m_sandbox->setOverride(r.readServer, r.readPath, SandboxOverride::drop().delayed(300));
        prepared->first();
        QTRY_VERIFY(noticeText().contains(u"正在重新读取"_s));
        // Closed before the read again has answered.
        QVERIFY(UiProbe::clickAlertAction(u"知道了"_s));
        QTRY_VERIFY2(noticeText().contains(u"未能重新读取"_s), qPrintable(noticeText()));
        QVERIFY(noticeText().contains(u"不要重复"_s));
        const QString kept = prepared->second();
        QVERIFY2(kept.isEmpty(), qPrintable(kept));
    }

    // A money step the server made, whose figures then cannot be read
    // again, keeps its success: what was not read shows as not read, with
    // its retry, and no text says the step failed (as "服务器错误" would).
    void aStepMadeKeepsItsSuccess_data()
    {
        QTest::addColumn<QString>("request");
        // The answer of the step (empty: the sandbox's own) and the success
        // it shows (empty: none but the figures read again).
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("success");
        QTest::newRow("withdrawal") << u"withdrawal"_s << QJsonObject() << QString();
        QTest::newRow("card bound at once")
            << u"card bound"_s << QJsonObject{{u"status"_s, 0}, {u"des"_s, u""_s}, {u"id"_s, 777}}
            << u"银行卡添加成功！"_s;
    }
    void aStepMadeKeepsItsSuccess()
    {
        QFETCH(QString, request);
        QFETCH(QJsonObject, answer);
        QFETCH(QString, success);
        const Request r = requests().value(request);
        // What shows the figures as not read, on the screen the merchant ends on.
        const QHash<QString, Check> notRead{
            {u"withdrawal"_s,
             [this]() -> QString {
                 if (!m_wallet || !m_wallet->failedView() || !m_wallet->failedView()->isVisible())
                     return u"no failed state over the balance"_s;
                 if (m_wallet->balanceFen() || m_wallet->lbl_Money()->text() != u"--"_s)
                     return u"the balance before still reads "_s + m_wallet->lbl_Money()->text();
                 return {};
             }},
            {u"card bound"_s,
             [this]() -> QString {
                 if (!m_cardList || m_nav->topViewController() != m_cardList)
                     return u"not back on the card list"_s;
                 return m_cardList->failedView() && m_cardList->failedView()->isVisible()
                            ? QString()
                            : u"no failed state over the cards"_s;
             }},
        };
        ManualClockScope clock;
        const auto prepared = r.prepare();
        QVERIFY2(prepared, "the screen did not get to its last move");
        QVERIFY(UserMoves::waitForNetworkQuiet());
        UiProbe::waitForNoOverlay();
        if (!answer.isEmpty())
            m_sandbox->setOverride(r.server, r.path, SandboxOverride::json(answer));
        m_sandbox->setOverride(r.readServer, r.readPath, SandboxOverride::drop());
        const int reads = int(m_sandbox->requestsTo(r.readServer, r.readPath).size());

        prepared->first();
        QVERIFY(waitForRequests(m_sandbox, r.server, r.path, 1));
        if (!success.isEmpty()) {
            QTRY_VERIFY(overlayShown(success));
            // The return to the screen that reads the figures.
            runOutScreenDelays(clock);
        }
        QVERIFY(waitForRequests(m_sandbox, r.readServer, r.readPath, reads + 1));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QTRY_VERIFY2(notRead[request]().isEmpty(), qPrintable(notRead[request]()));
        // Texts wait on the manual clock: one shown since would still be up.
        QVERIFY2(!LostAnswer::networkTextShown(), qPrintable(UiProbe::overlayTexts().join(u", "_s)));
        QVERIFY(noticeText().isEmpty());
        QCOMPARE(m_sandbox->requestsTo(r.server, r.path).size(), 1);
    }
};

APP_TEST_MAIN(TestLostMoney)
#include "tst_lostmoney.moc"
