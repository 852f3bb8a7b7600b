// Every request that moves money or points, through the real screens against
// the sandbox, when its answer is lost: the connection dropped, the answer
// stalled past the time-out, or an answer came garbled (a status that is no
// number). The server may have acted, so the merchant gets a notice that
// stays until it is closed ("…结果未能确认…不要重复…"), never a passing
// message; the screen reads again what shows the outcome, and the notice
// then says it did; what was typed and chosen stays; no success shows.
// One row a request and fault.
#include "ScreensKit.h"
#include "support/TestMain.h"

#include "credit/scan/InstalmentTestKit.h"

#include "credit/scan/InstallmentPaymentSuccessViewController.h"
#include "net/MoneyPaths.h"
#include "support/LostAnswer.h"
#include "support/ManualClock.h"
#include "support/NumberPadTouch.h"
#include "ui/AlertController.h"
#include "ui/BaseButton.h"
#include "ui/OutcomeNotice.h"

#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using UserMoves::overlayShown;
using UserMoves::tap;
using UserMoves::waitForRequests;

enum class Fault { Dropped, Stalled, Garbled };
Q_DECLARE_METATYPE(Fault)

class TestLostMoney : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;

    // An empty text when all is as it should be, else what is wrong.
    using Check = std::function<QString()>;

    // One money request as a merchant makes it.
    struct Request
    {
        // The money request, on its sandbox server.
        QString server;
        QString path;
        // What the screen reads again to show how it ended.
        QString readServer;
        QString readPath;
        // Opens the screen, types and chooses up to the last move before
        // sending; gives back how to send it and how to check that what was
        // typed and chosen stays, or nothing when it could not get there.
        std::function<std::optional<std::pair<std::function<void()>, Check>>()> prepare;
        // Whether a success shows (a success page, text or overlay).
        Check claimsNothing;
    };

    SandboxOverride faulted(Fault fault) const
    {
        switch (fault) {
        case Fault::Dropped:
            return SandboxOverride::drop();
        case Fault::Stalled:
            return SandboxOverride::json({{u"status"_s, 0}, {u"des"_s, u""_s}}).delayed(LostAnswer::kBesideOthersStallMs);
        case Fault::Garbled:
            // The fields right, their types wrong: no status to read.
            return SandboxOverride::json({{u"status"_s, u"不是数字"_s}, {u"des"_s, QJsonValue::Null}});
        }
        return {};
    }

    static QString noticeText()
    {
        AlertController *alert = UiProbe::visibleAlert();
        return alert && alert->title() == OutcomeNotice::title() ? alert->message() : QString();
    }

    // ---- the instalment payment: 600 yuan to the sandbox's shop, the first
    // plan, the cash password

    NavigationController *m_nav = nullptr;
    QPointer<InstallmentViewController> m_payment;

    std::optional<std::pair<std::function<void()>, Check>> preparePayment()
    {
        m_payment = InstalmentTestKit::openPayment(&m_nav);
        if (!m_payment || !InstalmentTestKit::paymentLoaded(m_payment))
            return std::nullopt;
        UserMoves::type(m_payment->txt_Money(), u"600"_s);
        tap(m_payment->btn_Payment());
        InstallmentDetailView *plans = InstalmentTestKit::waitForPlanSheet(m_payment);
        if (!plans)
            return std::nullopt;
        tap(plans->btn_Submit());
        if (!QTest::qWaitFor([this] { return m_payment && m_payment->passwordView(); }, 5000))
            return std::nullopt;
        auto send = [this] { typeOnPad(m_payment->passwordView()->passwordView()->numberPad(), u"123456"_s); };
        Check kept = [this]() -> QString {
            if (!m_payment)
                return u"the payment is gone"_s;
            if (m_payment->txt_Money()->text() != u"600"_s)
                return u"the amount reads "_s + m_payment->txt_Money()->text();
            return m_payment->installmentModel() ? QString() : u"no plan kept"_s;
        };
        return std::pair{send, kept};
    }

    QHash<QString, Request> requests()
    {
        return {
            {u"instalment payment"_s,
             {u"opi"_s, u"opi/applyInstallment"_s, u"opi"_s, u"opi/getOpiInfo"_s, [this] { return preparePayment(); },
              [this]() -> QString {
                  if (overlayShown(u"提交成功"_s))
                      return u"提交成功 shows"_s;
                  for (ViewController *screen : m_nav->viewControllers()) {
                      if (qobject_cast<InstallmentPaymentSuccessViewController *>(screen))
                          return u"the success page opened"_s;
                  }
                  return {};
              }}},
        };
    }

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
        const qsizetype reads = m_sandbox->requestsTo(r.readServer, r.readPath).size();

        prepared->first();
        QVERIFY(waitForRequests(m_sandbox, r.server, r.path, 1));
        // The notice, which says the outcome is unknown and asks not to send
        // it again; then what the read again found.
        QTRY_VERIFY_WITH_TIMEOUT(noticeText().contains(u"结果未能确认"_s), 10000);
        QVERIFY2(noticeText().contains(u"不要重复"_s), qPrintable(noticeText()));
        QVERIFY(waitForRequests(m_sandbox, r.readServer, r.readPath, int(reads) + 1));
        QTRY_VERIFY2(noticeText().contains(u"已重新读取"_s), qPrintable(noticeText()));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        // No network text said "server error" as if the step had failed.
        QVERIFY(!LostAnswer::networkTextShown());
        // It stays: the screen's own delays run out under it.
        runOutScreenDelays(clock);
        QVERIFY(noticeText().contains(u"结果未能确认"_s));
        QCOMPARE(m_sandbox->requestsTo(r.server, r.path).size(), 1);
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
};

APP_TEST_MAIN(TestLostMoney)
#include "tst_lostmoney.moc"
