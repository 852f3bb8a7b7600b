// Every request that moves money or points, through the real screens against
// the sandbox, when its answer is lost: the connection dropped, the answer
// stalled past the time-out, or an answer came garbled (a status that is no
// number). The server may have acted, so the merchant gets a notice that
// stays until it is closed ("…结果未能确认…不要重复…"), never a passing
// message; the screen reads again what shows the outcome, and the notice
// then says it did; what was typed and chosen stays; no success shows, and
// no refusal either. One row a request and fault (answers whose words refuse
// nothing: tst_lostmoneywords).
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
        rowsOf({{Fault::Dropped, "dropped"}, {Fault::Stalled, "stalled"}, {Fault::Garbled, "garbled"}});
    }
    void aLostMoneyAnswerLeavesALastingNotice()
    {
        QFETCH(QString, request);
        QFETCH(Fault, fault);
        walkLostAnswer(request, fault);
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
        // A read takes it as status 0 with a refusal; a payment is not
        // taken as refused without a status.
        QTest::newRow("words without status") << QJsonObject{{u"des"_s, u"余额不足"_s}};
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
