/*
 * Drives the repayment's SMS check screen against the sandbox: the request that asks for the code,
 * the send button's countdown, when Confirm is enabled, and the result pages that the repayment's
 * answer leads to. Each test calls start() to sign in and build the screens below the check, then
 * openCheck or openReadyCheck to push the check onto that stack. Results are judged by the stack's
 * depth and the object name of its top screen. ManualClockScope lets a test move the countdown and
 * the fail page's delay by hand, so nothing moves until the test advances the clock.
 */
#include "credit/RepaymentTestKit.h"

#include "controls/SmsCodeRow.h"
#include "credit/PaymentFailViewController.h"
#include "credit/PaymentSuccessfulViewController.h"
#include "credit/PhoneVerifiViewController.h"
#include "support/ManualClock.h"
#include "support/TestMain.h"
#include "ui/BaseButton.h"
#include "ui/Palette.h"
#include "util/TimeHelp.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace RepaymentTestKit;
using namespace Qt::StringLiterals;

// The repayment's SMS check ("手机验证") and its result pages, against the
// sandbox's application server.
class TestRepaymentSms : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    // The stack built by start(); openCheck pushes onto it, and every depth check reads it.
    NavigationController *m_nav = nullptr;

    // The screens under the SMS check: the opener of the repayment (the bills
    // list, or the list and the loan detail), then the repayment.
    void start(const QStringList &below = {u"list"_s, u"reimbursementVC"_s})
    {
        clearScreen();
        // Overrides and recorded requests left by an earlier test are dropped, so constFirst() on
        // requestsTo reads a request of this test.
        m_sandbox->clearOverrides();
        m_sandbox->clearRequests();
        signIn();
        m_nav = openerStack();
        // The opener stack's own top takes the first name; each further name is pushed as a bare
        // ViewController, so the default builds list, then reimbursementVC, at depth 2.
        m_nav->topViewController()->setObjectName(below.constFirst());
        for (qsizetype i = 1; i < below.size(); ++i) {
            auto *screen = new ViewController;
            screen->setObjectName(below.at(i));
            m_nav->pushViewController(screen, false);
        }
        // Waits until the stack holds exactly one screen per name given.
        QVERIFY(settle(m_nav, int(below.size())));
    }

    // Pushes the check with bill, month, optional voucher and optional card set in the lambda
    // before it shows; nullptr when the push fails or the stack does not grow by exactly one.
    PhoneVerifiViewController *openCheck(const BillModel &bill, int month, std::optional<qint64> redPacketId,
                                         std::optional<BankCardModel> card)
    {
        // Depth is read before the push, so the settle target is one more: with two screens below,
        // 3.
        const int depth = int(m_nav->viewControllers().size());
        auto *check = CommonHelp::pushRegistered<PhoneVerifiViewController>(
            m_nav->topViewController(), CreditScreens::kReimbursementStoryboard, CreditScreens::kPhoneVerifiVC,
            [&](PhoneVerifiViewController *c) {
                c->setBillModel(bill);
                c->setMonth(month);
                c->setRedPacketId(redPacketId);
                c->setBankCardModel(card);
            },
            false);
        return check && settle(m_nav, depth + 1) ? check : nullptr;
    }

    // A check that can confirm: opened for month 2 with no voucher or card, the code request sent
    // once, and its answer's tempId set within 5 s.
    PhoneVerifiViewController *openReadyCheck(const BillModel &bill = RepaymentTestKit::bill({{u"billId"_s, 2001}}))
    {
        PhoneVerifiViewController *check = openCheck(bill, 2, std::nullopt, std::nullopt);
        if (!check || !waitForRequests(m_sandbox, u"app"_s, u"service/getKuaiOneKeyRepayInfo"_s, 1))
            return nullptr;
        return QTest::qWaitFor([check] { return check->tempId().has_value(); }, 5000) ? check : nullptr;
    }

    // Only the id is read back by the tests, as the request's bankCardId.
    static BankCardModel card(qint64 id)
    {
        return BankCardModel::bankCardWithDictionary(
            {{u"bankCardId"_s, id}, {u"bankCardNum"_s, u"6225880112341234"_s},
             {u"bankType"_s, QJsonObject{{u"name"_s, u"招商银行"_s}}}});
    }

    // A repayment answer of status 0 and an empty des, with the given fields written over them;
    // clean({{"des","x"}}) gives status 0 and des "x".
    static QJsonObject clean(const QJsonObject &fields = {})
    {
        QJsonObject full{{u"status"_s, 0}, {u"des"_s, u""_s}};
        for (auto it = fields.begin(); it != fields.end(); ++it)
            full.insert(it.key(), it.value());
        return full;
    }

private slots:
    void initTestCase() { setUpApp(); }
    void cleanup() { clearScreen(); }

    // Each mix of voucher and card, each with its own month, so the month in the request is traced
    // to its row.
    void codeRequestCarriesTheRepayment_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<bool>("voucher");
        QTest::addColumn<bool>("withCard");
        QTest::newRow("voucher and card") << 3 << true << true;
        QTest::newRow("no voucher") << 1 << false << true;
        QTest::newRow("no card") << 8 << true << false;
        QTest::newRow("neither") << 2 << false << false;
    }
    void codeRequestCarriesTheRepayment()
    {
        QFETCH(int, month);
        QFETCH(bool, voucher);
        QFETCH(bool, withCard);
        // The countdown stays at its first second until the clock is advanced by hand.
        ManualClockScope clock;
        start();
        PhoneVerifiViewController *check =
            openCheck(bill({{u"billId"_s, 2001}}), month, voucher ? std::optional<qint64>(302) : std::nullopt,
                      withCard ? std::optional<BankCardModel>(card(601)) : std::nullopt);
        QVERIFY(check);
        QCOMPARE(check->title(), u"手机验证"_s);
        // Sent at once, as if the code button had been tapped.
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"service/getKuaiOneKeyRepayInfo"_s, 1));
        // constFirst is only read after the wait above has seen one request.
        const QJsonObject sent = m_sandbox->requestsTo(u"app"_s, u"service/getKuaiOneKeyRepayInfo"_s).constFirst().json;
        QCOMPARE(sent.value(u"billId"_s), QJsonValue(2001));
        QCOMPARE(sent.value(u"month"_s), QJsonValue(month));
        // An absent voucher or card leaves its key out of the request, not sent as null.
        QCOMPARE(sent.contains(u"redPacketId"_s), voucher);
        if (voucher)
            QCOMPARE(sent.value(u"redPacketId"_s), QJsonValue(302));
        QCOMPARE(sent.contains(u"bankCardId"_s), withCard);
        if (withCard)
            QCOMPARE(sent.value(u"bankCardId"_s), QJsonValue(601));
        QCOMPARE(sent.value(u"merchantId"_s), QJsonValue(kCustomer));

        // The tempId and the masked phone come from the sandbox's default answer to the code
        // request.
        QTRY_COMPARE(check->tempId(), std::optional<qint64>(990001));
        QCOMPARE(check->phone(), u"138****0000"_s);
        QCOMPARE(check->lbl_remind()->text(), u"支付验证码已发送至138****0000的手机号，请输入验证码完成支付"_s);
        QVERIFY(!check->btn_GetPhoneVerifi()->isEnabled());
        QCOMPARE(check->btn_GetPhoneVerifi()->currentTitle(), TimeHelp::captchaCountdownTitle(60));
        // A full 60 s ends the countdown: the button is enabled again with its first title.
        clock.advance(60'000);
        QVERIFY(check->btn_GetPhoneVerifi()->isEnabled());
        QCOMPARE(check->btn_GetPhoneVerifi()->currentTitle(), u"发送验证码"_s);
    }

    // Confirm needs a code and a prepared repayment (a "tempId").
    void confirmWaitsForTempIdAndCode()
    {
        start();
        // The code request fails with status 1, so no tempId is set.
        m_sandbox->setOverride(u"app"_s, u"service/getKuaiOneKeyRepayInfo"_s,
                               SandboxOverride::json({{u"status"_s, 1}, {u"des"_s, u"该银行卡暂不支持快捷还款"_s}}));
        PhoneVerifiViewController *check = openCheck(bill({{u"billId"_s, 2001}}), 1, std::nullopt, card(601));
        QVERIFY(check);
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"service/getKuaiOneKeyRepayInfo"_s, 1));
        QTRY_VERIFY(overlayShown(u"该银行卡暂不支持快捷还款"_s));
        QVERIFY(waitForNetworkQuiet());
        QVERIFY(!check->tempId());
        QVERIFY(check->lbl_remind()->text().isEmpty());
        // No countdown after a failed request: the customer may ask again.
        QVERIFY(check->btn_GetPhoneVerifi()->isEnabled());
        type(check->txt_PhoneVerifi(), u"123456"_s);
        QVERIFY(!check->btn_Confirm()->isEnabled());
        // The slot is called directly, so it is the slot itself, not only the disabled button,
        // that sends no repayment without a tempId.
        check->btn_ConfirmClick();
        QVERIFY(waitForNetworkQuiet());
        QVERIFY(m_sandbox->requestsTo(u"app"_s, u"service/kuaiOneKeyRepay"_s).isEmpty());

        // Back to the sandbox's default answer, so the next tap gets a tempId.
        m_sandbox->clearOverrides();
        QVERIFY(UiProbe::waitForNoOverlay());
        tap(check->btn_GetPhoneVerifi());
        QTRY_VERIFY(check->tempId().has_value());
        QVERIFY(check->btn_Confirm()->isEnabled());
        // Emptying the field disables Confirm again, though a tempId is now set.
        check->txt_PhoneVerifi()->selectAll();
        QTest::keyClick(check->txt_PhoneVerifi(), Qt::Key_Backspace);
        QVERIFY(!check->btn_Confirm()->isEnabled());
        // The field takes the bank's six digits and no more.
        type(check->txt_PhoneVerifi(), u"1234567"_s);
        QCOMPARE(check->txt_PhoneVerifi()->text(), u"123456"_s);
        QVERIFY(check->btn_Confirm()->isEnabled());
    }

    void repayAnswers_data()
    {
        // Per row: the stack below the check, the repayment's answer, the overlay text, the result
        // page's class name (empty when the check stays on top), and the screen on top after the
        // result page's button.
        QTest::addColumn<QStringList>("below");
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("returnsTo");

        const QJsonObject passThrough{{u"status"_s, 700002}, {u"des"_s, u"银行卡余额不足"_s}};
        const QJsonObject error{{u"status"_s, 1}, {u"des"_s, u"验证码错误"_s}};
        const QStringList fromList{u"list"_s, u"reimbursementVC"_s};
        // The loan detail between the list and the repayment, so the return lands on
        // flitBillDetailVC.
        const QStringList fromDetail{u"list"_s, u"flitBillDetailVC"_s, u"reimbursementVC"_s};
        QTest::newRow("clean, from the list") << fromList << clean() << u"还款成功"_s
                                              << u"PaymentSuccessfulViewController"_s << u"list"_s;
        QTest::newRow("clean, from the detail") << fromDetail << clean() << u"还款成功"_s
                                                << u"PaymentSuccessfulViewController"_s << u"flitBillDetailVC"_s;
        QTest::newRow("pass-through stays") << fromList << passThrough << u"银行卡余额不足"_s << QString() << QString();
        QTest::newRow("error, from the list") << fromList << error << u"验证码错误"_s << u"PaymentFailViewController"_s
                                              << u"list"_s;
        QTest::newRow("error, from the detail") << fromDetail << error << u"验证码错误"_s
                                                << u"PaymentFailViewController"_s << u"flitBillDetailVC"_s;
    }
    void repayAnswers()
    {
        QFETCH(QStringList, below);
        QFETCH(QJsonObject, reply);
        QFETCH(QString, shown);
        QFETCH(QString, page);
        QFETCH(QString, returnsTo);
        ManualClockScope clock;
        start(below);
        PhoneVerifiViewController *check = openReadyCheck();
        QVERIFY(check);
        // The screens below plus the check: from the list 2 + 1 = 3; a result page makes 4.
        const int depth = int(below.size()) + 1;
        m_sandbox->setOverride(u"app"_s, u"service/kuaiOneKeyRepay"_s, SandboxOverride::json(reply));
        type(check->txt_PhoneVerifi(), u"246810"_s);
        tap(check->btn_Confirm());
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"service/kuaiOneKeyRepay"_s, 1));
        const QJsonObject sent = m_sandbox->requestsTo(u"app"_s, u"service/kuaiOneKeyRepay"_s).constFirst().json;
        // The repayment carries the tempId of the code's answer and the typed code.
        QCOMPARE(sent.value(u"tempId"_s), QJsonValue(990001));
        QCOMPARE(sent.value(u"captcha"_s), QJsonValue(u"246810"_s));
        QTRY_VERIFY(overlayShown(shown));
        QVERIFY(waitForNetworkQuiet());

        const bool success = page == u"PaymentSuccessfulViewController"_s;
        // For the failure and pass-through rows, one millisecond short of kFailPageDelayMs leaves
        // the check on top; then every pending screen delay is run out.
        if (!success) {
            // Nothing moves within the second.
            clock.advance(PhoneVerifiViewController::kFailPageDelayMs - 1);
            QCoreApplication::processEvents();
            QCOMPARE(m_nav->topViewController(), check);
            runOutScreenDelays(clock);
        }
        // The pass-through row ends here: no page pushed, the stack as it was.
        if (page.isEmpty()) {
            QCOMPARE(m_nav->topViewController(), check);
            QCOMPARE(m_nav->viewControllers().size(), depth);
            return;
        }
        QVERIFY(settle(m_nav, depth + 1));
        QCOMPARE(m_nav->topViewController()->objectName(), page);
        // A clean answer shows the success page once, no failure page after it.
        runOutScreenDelays(clock);
        QVERIFY(settle(m_nav, depth + 1));
        auto *result = qobject_cast<PaymentResultViewController *>(m_nav->topViewController());
        QVERIFY(result);
        tap(result->btn_Confirm());
        // The result page's button drops three screens (itself, the check and reimbursementVC):
        // from the list 4 - 3 = 1, from the detail 5 - 3 = 2.
        QVERIFY(settle(m_nav, depth - 2));
        QCOMPARE(m_nav->topViewController()->objectName(), returnsTo);
    }

    // A short stack (the SMS check opened on its own) returns to its root.
    void resultPageReturnClampsToTheStack()
    {
        // Only the list below, so the check is at depth 2 and the success page at 3.
        start({u"list"_s});
        PhoneVerifiViewController *check = openReadyCheck();
        QVERIFY(check);
        type(check->txt_PhoneVerifi(), u"246810"_s);
        tap(check->btn_Confirm());
        QVERIFY(settle(m_nav, 3));
        auto *success = top<PaymentSuccessfulViewController>(m_nav);
        QVERIFY(success);
        tap(success->btn_Confirm());
        // Dropping three screens from 3 would go past the root; the stack stops at depth 1, the
        // list.
        QVERIFY(settle(m_nav, 1));
        QCOMPARE(m_nav->topViewController()->objectName(), u"list"_s);
    }

    void successPageText_data()
    {
        QTest::addColumn<int>("overdueDays");
        QTest::addColumn<QString>("info");
        // Only a bill with no overdue days earns the points text.
        QTest::newRow("not overdue earns points") << 0 << u"还款成功，积分+5"_s;
        QTest::newRow("overdue") << 2 << u"还款成功"_s;
    }
    void successPageText()
    {
        QFETCH(int, overdueDays);
        start();
        PhoneVerifiViewController *check =
            openReadyCheck(bill({{u"billId"_s, 2001}, {u"overdueDays"_s, overdueDays}}));
        QVERIFY(check);
        type(check->txt_PhoneVerifi(), u"246810"_s);
        tap(check->btn_Confirm());
        // Two screens below, then the check and the success page: 4.
        QVERIFY(settle(m_nav, 4));
        auto *success = top<PaymentSuccessfulViewController>(m_nav);
        QVERIFY(success);
        QCOMPARE(success->title(), u"提交成功"_s);
        QTEST(success->lbl_Info()->text(), "info");
        QCOMPARE(success->lbl_Info()->palette().color(QPalette::WindowText), Palette::color(Palette::green));
        QCOMPARE(success->billModel().getOverdueDays(), qint64(overdueDays));
        // The page is left by its button only.
        QWidget *back = m_nav->navigationBar()->findChild<QWidget *>(u"backItem"_s);
        QVERIFY(!back || !back->isVisible());
    }

    // Leaving while the countdown runs ends it; coming back asks again at once.
    void leavingCancelsTheCountdown()
    {
        ManualClockScope clock;
        start();
        PhoneVerifiViewController *check = openReadyCheck();
        QVERIFY(check);
        SmsCodeRow *row = check->findChild<SmsCodeRow *>();
        // openReadyCheck sent the code, so the countdown is running and the send button disabled.
        QVERIFY(row && row->countdown() && row->countdown()->isRunning());
        BaseButton *send = check->btn_GetPhoneVerifi();
        QVERIFY(!send->isEnabled());
        m_nav->popViewControllerAnimated(false);
        QVERIFY(settle(m_nav, 2));
        // Popping the check ends the countdown: the row holds none, and the button is enabled with
        // its first title.
        QVERIFY(!row->countdown());
        QVERIFY(send->isEnabled());
        QCOMPARE(send->currentTitle(), u"发送验证码"_s);

        // The clock was never advanced, yet the reopened check sends its code request at once.
        m_sandbox->clearRequests();
        QVERIFY(openCheck(bill({{u"billId"_s, 2001}}), 1, std::nullopt, std::nullopt));
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"service/getKuaiOneKeyRepayInfo"_s, 1));
    }

    void noSmsHelp()
    {
        start();
        PhoneVerifiViewController *check = openReadyCheck();
        QVERIFY(check);
        tap(check->btn_getNoneSMSButton());
        QVERIFY(UiProbe::waitForAlert());
        QCOMPARE(UiProbe::alertTitle(), u"收不到短信"_s);
        QCOMPARE(UiProbe::alertMessage(),
                 u"1.部分银行需要先开通网上支付功能\n2.请确保当前手机号为银行预留的手机号码\n"
                 "3.若银行预留的手机号码已作废，请联系银行进行修改\n4.请检查短信是否被手机安全软件拦截"_s);
        QCOMPARE(UiProbe::alertActionTitles(), QStringList{u"知道了"_s});
        QVERIFY(UiProbe::clickAlertAction(u"知道了"_s));
        // Dismissing the alert leaves the check on top.
        QCOMPARE(m_nav->topViewController(), check);
    }
};

APP_TEST_MAIN(TestRepaymentSms)
#include "tst_repayment_sms.moc"
