/*
 * Runs the repayment's SMS check, PhoneVerifiViewController, against a sandbox application server:
 * the code request, the confirm, the result pages and where those pages return to. start resets
 * the screen, the sandbox's overrides and recorded requests, signs in and builds a named stack of
 * screens under the check. openCheck then pushes the check with its bill, month, voucher and card,
 * and openReadyCheck also waits for the automatic code request and its tempId. Tests shape the
 * server's answers with overrides or handlers, drive the page with taps and keys, and read back
 * what was sent through requestsTo. ManualClockScope lets countdowns and delayed page changes be
 * run out without real waiting.
 */
#include "credit/repayment/RepaymentTestKit.h"

#include "controls/SmsCodeRow.h"
#include "credit/repayment/PaymentFailViewController.h"
#include "credit/repayment/PaymentSuccessfulViewController.h"
#include "credit/repayment/PhoneVerifiViewController.h"
#include "credit/repayment/ReimbursementViewController.h"
#include "controls/DWRStepper.h"
#include "credit/repayment/BorrowPaygingDetailView.h"
#include "support/FastAnimations.h"
#include "support/ManualClock.h"
#include "support/TestMain.h"
#include "ui/BaseButton.h"
#include "ui/Palette.h"
#include "util/TimeHelp.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QScopeGuard>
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

    // The screens' pushes, slides and fades at a quicker pace: the checks
    // are where each move ends, not how it moves.
    FastAnimations m_fastAnimations;
    // The sandbox server. start clears its overrides and recorded requests, so each test sees only
    // the answers and requests it set up itself.
    SandboxFixture m_sandbox;
    // Set by start. Every helper and test reads its stack depth and top screen from it.
    NavigationController *m_nav = nullptr;

    // The screens under the SMS check: the opener of the repayment (the bills
    // list, or the list and the loan detail), then the repayment.
    void start(const QStringList &below = {u"list"_s, u"reimbursementVC"_s})
    {
        // Overrides and recorded requests are cleared before signing in, so request counts and
        // answers from an earlier test cannot leak in.
        clearScreen();
        m_sandbox->clearOverrides();
        m_sandbox->clearRequests();
        signIn();
        m_nav = openerStack();
        // The opener's root screen takes the first name in below, and each further name goes to a
        // bare ViewController pushed without animation. Result pages can then be checked by the
        // objectName they return to.
        m_nav->topViewController()->setObjectName(below.constFirst());
        for (qsizetype i = 1; i < below.size(); ++i) {
            auto *screen = new ViewController;
            screen->setObjectName(below.at(i));
            m_nav->pushViewController(screen, false);
        }
        // settle waits for exactly below.size() screens: two with the default list.
        QVERIFY(settle(m_nav, int(below.size())));
    }

    PhoneVerifiViewController *openCheck(const BillModel &bill, int month, std::optional<qint64> redPacketId,
                                         std::optional<BankCardModel> card)
    {
        // The depth is read before the push, so settle can wait for one screen more.
        const int depth = int(m_nav->viewControllers().size());
        // The check gets its bill, month, voucher id and card inside the lambda handed to
        // pushRegistered. An empty optional leaves that key out of the code request, as
        // codeRequestCarriesTheRepayment checks.
        auto *check = CommonHelp::pushRegistered<PhoneVerifiViewController>(
            m_nav->topViewController(), MoneyScreens::kBorrowStoryboard, CreditScreens::kPhoneVerifiVC,
            [&](PhoneVerifiViewController *c) {
                c->setBillModel(bill);
                c->setMonth(month);
                c->setRedPacketId(redPacketId);
                c->setBankCardModel(card);
            },
            false);
        // Returns nullptr if the push failed or the stack never reached depth + 1.
        return check && settle(m_nav, depth + 1) ? check : nullptr;
    }

    // Uses bill 2001 by default, month 2, no voucher and no card.
    PhoneVerifiViewController *openReadyCheck(const BillModel &bill = RepaymentTestKit::bill({{u"billId"_s, 2001}}))
    {
        PhoneVerifiViewController *check = openCheck(bill, 2, std::nullopt, std::nullopt);
        // The check asks for a code by itself when opened. One request to getKuaiOneKeyRepayInfo
        // is awaited first, then up to five seconds for tempId to be set. A failure of either
        // gives nullptr.
        if (!check || !waitForRequests(m_sandbox, u"app"_s, u"service/getKuaiOneKeyRepayInfo"_s, 1))
            return nullptr;
        return QTest::qWaitFor([check] { return check->tempId().has_value(); }, 5000) ? check : nullptr;
    }

    // The repayment of bill 2001 (twelve instalments, four repaid) pushed on
    // the stack, its first price in.
    ReimbursementViewController *openRepayment()
    {
        // Like openCheck, this returns nullptr unless the push settles one screen deeper and
        // priced(repay) holds.
        const int depth = int(m_nav->viewControllers().size());
        auto *repay = CommonHelp::pushRegistered<ReimbursementViewController>(
            m_nav->topViewController(), MoneyScreens::kBorrowStoryboard, CreditScreens::kReimbursementVC,
            [](ReimbursementViewController *r) {
                r->setBillModel(bill({{u"billId"_s, 2001}, {u"refundMoney"_s, 123450}, {u"totalMonth"_s, 12},
                                      {u"refundMonth"_s, 4}, {u"overdueDays"_s, 0}}));
            },
            false);
        return repay && settle(m_nav, depth + 1) && priced(repay) ? repay : nullptr;
    }

    static BankCardModel card(qint64 id)
    {
        // Every card built here has the same bank and number; only the id varies.
        return BankCardModel::bankCardWithDictionary(
            {{u"bankCardId"_s, id}, {u"bankCardNum"_s, u"6225880112341234"_s},
             {u"bankType"_s, QJsonObject{{u"name"_s, u"招商银行"_s}}}});
    }

    static QJsonObject clean(const QJsonObject &fields = {})
    {
        // Starts from a success envelope (status 0, empty des). The entries of fields are then
        // inserted, adding keys or replacing any, status included.
        QJsonObject full{{u"status"_s, 0}, {u"des"_s, u""_s}};
        for (auto it = fields.begin(); it != fields.end(); ++it)
            full.insert(it.key(), it.value());
        return full;
    }

private slots:
    void initTestCase() { setUpApp(); }
    void cleanup() { clearScreen(); }

    void codeRequestCarriesTheRepayment_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<bool>("voucher");
        QTest::addColumn<bool>("withCard");
        // The four rows cover every mix of voucher and card, each with a different month, so each
        // key's presence is checked on its own.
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
        // The clock is manual, so the sixty-second countdown is ended by advance rather than by
        // waiting.
        ManualClockScope clock;
        start();
        PhoneVerifiViewController *check =
            openCheck(bill({{u"billId"_s, 2001}}), month, voucher ? std::optional<qint64>(302) : std::nullopt,
                      withCard ? std::optional<BankCardModel>(card(601)) : std::nullopt);
        QVERIFY(check);
        QCOMPARE(check->title(), u"手机验证"_s);
        // Sent at once, as if the code button had been tapped.
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"service/getKuaiOneKeyRepayInfo"_s, 1));
        // Reads the JSON body of the first recorded code request. A missing voucher or card must
        // leave its key out, not send it as null, since contains() is compared.
        const QJsonObject sent = m_sandbox->requestsTo(u"app"_s, u"service/getKuaiOneKeyRepayInfo"_s).constFirst().json;
        QCOMPARE(sent.value(u"billId"_s), QJsonValue(2001));
        QCOMPARE(sent.value(u"month"_s), QJsonValue(month));
        QCOMPARE(sent.contains(u"redPacketId"_s), voucher);
        if (voucher)
            QCOMPARE(sent.value(u"redPacketId"_s), QJsonValue(302));
        QCOMPARE(sent.contains(u"bankCardId"_s), withCard);
        if (withCard)
            QCOMPARE(sent.value(u"bankCardId"_s), QJsonValue(601));
        // merchantId must equal the kit's kCustomer in every row.
        QCOMPARE(sent.value(u"merchantId"_s), QJsonValue(kCustomer));

        // 990001 and the masked phone come from the sandbox's default answer, since start cleared
        // every override.
        QTRY_COMPARE(check->tempId(), std::optional<qint64>(990001));
        QCOMPARE(check->phone(), u"138****0000"_s);
        QCOMPARE(check->lbl_remind()->text(), u"支付验证码已发送至138****0000的手机号，请输入验证码完成支付"_s);
        QVERIFY(!check->btn_GetPhoneVerifi()->isEnabled());
        // For the 60 seconds of the countdown the send button is disabled and titled by
        // captchaCountdownTitle(60). Advancing the clock by 60000 ms enables it again with its
        // plain title.
        QCOMPARE(check->btn_GetPhoneVerifi()->currentTitle(), TimeHelp::captchaCountdownTitle(60));
        clock.advance(60'000);
        QVERIFY(check->btn_GetPhoneVerifi()->isEnabled());
        QCOMPARE(check->btn_GetPhoneVerifi()->currentTitle(), u"发送验证码"_s);
    }

    // Confirm needs a code and a prepared repayment (a "tempId").
    void confirmWaitsForTempIdAndCode()
    {
        // The override answers the code request with status 1 and a des, which is a refusal: the
        // des is shown as an overlay and no tempId is kept.
        start();
        m_sandbox->setOverride(u"app"_s, u"service/getKuaiOneKeyRepayInfo"_s,
                               SandboxOverride::json({{u"status"_s, 1}, {u"des"_s, u"该银行卡暂不支持快捷还款"_s}}));
        PhoneVerifiViewController *check = openCheck(bill({{u"billId"_s, 2001}}), 1, std::nullopt, card(601));
        QVERIFY(check);
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"service/getKuaiOneKeyRepayInfo"_s, 1));
        QTRY_VERIFY(overlayShown(u"该银行卡暂不支持快捷还款"_s));
        QVERIFY(waitForNetworkQuiet());
        QVERIFY(!check->tempId());
        // The refusal stays on the page (see refusedCodeSaysWhy).
        QCOMPARE(check->lbl_remind()->text(), u"该银行卡暂不支持快捷还款"_s);
        // No countdown after a failed request: the customer may ask again.
        QVERIFY(check->btn_GetPhoneVerifi()->isEnabled());
        // A full six-digit code is typed, so only the missing tempId keeps Confirm disabled.
        type(check->txt_PhoneVerifi(), u"123456"_s);
        QVERIFY(!check->btn_Confirm()->isEnabled());
        // btn_ConfirmClick is called directly as well, and still no repayment request may be sent.
        check->btn_ConfirmClick();
        QVERIFY(waitForNetworkQuiet());
        QVERIFY(m_sandbox->requestsTo(u"app"_s, u"service/kuaiOneKeyRepay"_s).isEmpty());

        // With the override gone, the next code request gets the default answer and its tempId.
        m_sandbox->clearOverrides();
        QVERIFY(UiProbe::waitForNoOverlay());
        tap(check->btn_GetPhoneVerifi());
        QTRY_VERIFY(check->tempId().has_value());
        QVERIFY(check->btn_Confirm()->isEnabled());
        // Select-all then Backspace empties the field. An empty code disables Confirm even though
        // a tempId is held.
        check->txt_PhoneVerifi()->selectAll();
        QTest::keyClick(check->txt_PhoneVerifi(), Qt::Key_Backspace);
        QVERIFY(!check->btn_Confirm()->isEnabled());
        // The field takes the bank's six digits and no more.
        type(check->txt_PhoneVerifi(), u"1234567"_s);
        // Seven digits typed, six kept.
        QCOMPARE(check->txt_PhoneVerifi()->text(), u"123456"_s);
        QVERIFY(check->btn_Confirm()->isEnabled());
    }

    void repayAnswers_data()
    {
        QTest::addColumn<QStringList>("below");
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("returnsTo");

        const QJsonObject passThrough{{u"status"_s, 700002}, {u"des"_s, u"银行卡余额不足"_s}};
        const QJsonObject error{{u"status"_s, 1}, {u"des"_s, u"验证码错误"_s}};
        const QStringList fromList{u"list"_s, u"reimbursementVC"_s};
        const QStringList fromDetail{u"list"_s, u"flitBillDetailVC"_s, u"reimbursementVC"_s};
        // A result page returns two screens below the check: to the list when the repayment was
        // opened from it, and to the bill detail when that screen sits between them.
        QTest::newRow("clean, from the list") << fromList << clean() << u"还款成功"_s
                                              << u"PaymentSuccessfulViewController"_s << u"list"_s;
        QTest::newRow("clean, from the detail") << fromDetail << clean() << u"还款成功"_s
                                                << u"PaymentSuccessfulViewController"_s << u"flitBillDetailVC"_s;
        // An empty page and returnsTo mean the check stays on top with the stack unchanged. Only
        // the des shows, as an overlay.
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
        // depth counts the screens below plus the check: 3 when opened from the list, 4 from the
        // detail.
        const int depth = int(below.size()) + 1;
        m_sandbox->setOverride(u"app"_s, u"service/kuaiOneKeyRepay"_s, SandboxOverride::json(reply));
        type(check->txt_PhoneVerifi(), u"246810"_s);
        tap(check->btn_Confirm());
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"service/kuaiOneKeyRepay"_s, 1));
        const QJsonObject sent = m_sandbox->requestsTo(u"app"_s, u"service/kuaiOneKeyRepay"_s).constFirst().json;
        // The repayment carries the tempId from the code answer and the typed code as a string.
        QCOMPARE(sent.value(u"tempId"_s), QJsonValue(990001));
        QCOMPARE(sent.value(u"captcha"_s), QJsonValue(u"246810"_s));
        QTRY_VERIFY(overlayShown(shown));
        QVERIFY(waitForNetworkQuiet());

        const bool success = page == u"PaymentSuccessfulViewController"_s;
        if (!success) {
            // Nothing moves within the second.
            clock.advance(PhoneVerifiViewController::kFailPageDelayMs - 1);
            QCoreApplication::processEvents();
            QCOMPARE(m_nav->topViewController(), check);
            // Running out the delays then lets the failure page appear, or lets nothing happen for
            // the pass-through row.
            runOutScreenDelays(clock);
        }
        if (page.isEmpty()) {
            QCOMPARE(m_nav->topViewController(), check);
            QCOMPARE(m_nav->viewControllers().size(), depth);
            return;
        }
        QVERIFY(settle(m_nav, depth + 1));
        QCOMPARE(m_nav->topViewController()->objectName(), page);
        // A clean answer shows the success page once, no failure page after it.
        runOutScreenDelays(clock);
        // After the delays are run out, the stack must still be one screen deeper than the check.
        QVERIFY(settle(m_nav, depth + 1));
        // Both result pages are handled as PaymentResultViewController, whose btn_Confirm leads
        // back.
        auto *result = qobject_cast<PaymentResultViewController *>(m_nav->topViewController());
        QVERIFY(result);
        tap(result->btn_Confirm());
        // From the detail: the check at 4, the result at 5, back to 2 screens, the
        // flitBillDetailVC. From the list: 3, 4, then back to 1, the list.
        QVERIFY(settle(m_nav, depth - 2));
        QCOMPARE(m_nav->topViewController()->objectName(), returnsTo);
    }

    // A short stack (the SMS check opened on its own) returns to its root.
    void resultPageReturnClampsToTheStack()
    {
        // Only the list lies below, so the check is at depth 2 and the success page at 3. Two
        // screens below the check would leave none, so settle(m_nav, 1) expects the root instead.
        start({u"list"_s});
        PhoneVerifiViewController *check = openReadyCheck();
        QVERIFY(check);
        type(check->txt_PhoneVerifi(), u"246810"_s);
        tap(check->btn_Confirm());
        QVERIFY(settle(m_nav, 3));
        auto *success = topAs<PaymentSuccessfulViewController>(m_nav);
        QVERIFY(success);
        tap(success->btn_Confirm());
        QVERIFY(settle(m_nav, 1));
        QCOMPARE(m_nav->topViewController()->objectName(), u"list"_s);
    }

    void successPageText_data()
    {
        QTest::addColumn<int>("overdueDays");
        QTest::addColumn<QString>("info");
        // overdueDays reaches the success page through the bill given to the check, as the
        // getOverdueDays compare below shows. Zero days gives the points text, 2 days the plain
        // one.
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
        // The default start gives two screens; the check makes 3 and the success page 4.
        QVERIFY(settle(m_nav, 4));
        auto *success = topAs<PaymentSuccessfulViewController>(m_nav);
        QVERIFY(success);
        QCOMPARE(success->title(), u"提交成功"_s);
        QTEST(success->lbl_Info()->text(), "info");
        // The info text is expected in the palette's green.
        QCOMPARE(success->lbl_Info()->palette().color(QPalette::WindowText), Palette::color(Palette::green));
        QCOMPARE(success->billModel().getOverdueDays(), qint64(overdueDays));
        // The page is left by its button only.
        QWidget *back = m_nav->navigationBar()->findChild<QWidget *>(u"backItem"_s);
        // A back item that does not exist counts as hidden too.
        QVERIFY(!back || !back->isVisible());
    }

    // The bank sends the code, as for the wallet's quick top-up: the field
    // takes what a plain field takes (letters, blanks, signs, full-width
    // characters); only its length is held.
    void codeFieldTakesWhatAPlainFieldTakes_data()
    {
        // Each row types a string into the code field and compares what remains.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("letters") << u"1a2B3c"_s << u"1a2B3c"_s;
        QTest::newRow("blank and sign") << u"-12 34"_s << u"-12 34"_s;
        QTest::newRow("full-width digits") << u"１２3"_s << u"１２3"_s;
        // "ab12345" has seven characters; the last one is dropped, leaving six.
        QTest::newRow("past the length") << u"ab12345"_s << u"ab1234"_s;
    }
    void codeFieldTakesWhatAPlainFieldTakes()
    {
        QFETCH(QString, typed);
        start();
        PhoneVerifiViewController *check = openReadyCheck();
        QVERIFY(check);
        // The code answer is awaited before typing begins.
        QVERIFY(waitForNetworkQuiet());
        type(check->txt_PhoneVerifi(), typed);
        QTEST(check->txt_PhoneVerifi()->text(), "kept");
    }

    // Leaving while the countdown runs ends it; coming back asks again at once.
    void leavingCancelsTheCountdown()
    {
        // The countdown is checked by its running state, so the clock never needs to advance here.
        ManualClockScope clock;
        start();
        PhoneVerifiViewController *check = openReadyCheck();
        QVERIFY(check);
        SmsCodeRow *row = check->findChild<SmsCodeRow *>();
        // The countdown belongs to the SmsCodeRow inside the check and runs right after the code
        // is sent.
        QVERIFY(row && row->countdown() && row->countdown()->isRunning());
        BaseButton *send = check->btn_GetPhoneVerifi();
        QVERIFY(!send->isEnabled());
        m_nav->popViewControllerAnimated(false);
        QVERIFY(settle(m_nav, 2));
        // After the pop without animation, the row still exists but its countdown pointer is null,
        // and the send button is enabled again with its plain title.
        QVERIFY(!row->countdown());
        QVERIFY(send->isEnabled());
        QCOMPARE(send->currentTitle(), u"发送验证码"_s);

        // Requests are cleared so that the new check's automatic code request is counted from one.
        m_sandbox->clearRequests();
        QVERIFY(openCheck(bill({{u"billId"_s, 2001}}), 1, std::nullopt, std::nullopt));
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"service/getKuaiOneKeyRepayInfo"_s, 1));
    }

    // A code request answered without an id to confirm with prepared
    // nothing: the customer is told that no code was sent (as the wallet's
    // quick top-up tells the merchant), no countdown starts, nothing can be
    // confirmed, and the code may be asked for again at once.
    void codeWithoutTempId_data()
    {
        // Each row is an answer that the check must not accept as a usable tempId.
        QTest::addColumn<QJsonObject>("answer");
        const QJsonObject phone{{u"phone"_s, u"138****0000"_s}};
        QTest::newRow("missing") << clean(phone);
        // A status 1 with no des must also end in the generic failure text below.
        QTest::newRow("missing, status 1 without a des") << QJsonObject{{u"status"_s, 1}, {u"phone"_s, u"138****0000"_s}};
        QTest::newRow("null") << clean({{u"tempId"_s, QJsonValue::Null}, {u"phone"_s, u"138****0000"_s}});
        QTest::newRow("empty") << clean({{u"tempId"_s, u""_s}, {u"phone"_s, u"138****0000"_s}});
        QTest::newRow("letters") << clean({{u"tempId"_s, u"不是数字"_s}, {u"phone"_s, u"138****0000"_s}});
        QTest::newRow("a fraction") << clean({{u"tempId"_s, 990001.5}, {u"phone"_s, u"138****0000"_s}});
        QTest::newRow("an object") << clean({{u"tempId"_s, QJsonObject{{u"x"_s, 1}}}});
        // Only the id exactly as the server made it is sent back.
        QTest::newRow("below zero") << clean({{u"tempId"_s, -7}, {u"phone"_s, u"138****0000"_s}});
        // 9007199254740994 is beyond 2^53, where a double no longer holds every integer exactly.
        QTest::newRow("zero") << clean({{u"tempId"_s, 0}, {u"phone"_s, u"138****0000"_s}});
        QTest::newRow("digits as text") << clean({{u"tempId"_s, u"990001"_s}, {u"phone"_s, u"138****0000"_s}});
        QTest::newRow("beyond exact") << clean({{u"tempId"_s, 9007199254740994.0}, {u"phone"_s, u"138****0000"_s}});
    }

    // A code sent to a phone the answer garbles (no text): the code and its
    // wait stand, and the page names no number it was sent to.
    void codeToAPhoneThatCannotBeRead_data()
    {
        // Each phone value is something other than text, while the tempId in the answer is valid.
        QTest::addColumn<QJsonValue>("phone");
        QTest::newRow("a number") << QJsonValue(123456789.25);
        QTest::newRow("null") << QJsonValue();
        QTest::newRow("a record") << QJsonValue(QJsonObject{{u"x"_s, 1}});
        QTest::newRow("a flag") << QJsonValue(true);
    }
    void codeToAPhoneThatCannotBeRead()
    {
        QFETCH(QJsonValue, phone);
        start();
        m_sandbox->setOverride(u"app"_s, u"service/getKuaiOneKeyRepayInfo"_s,
                               SandboxOverride::json(clean({{u"tempId"_s, 990001}, {u"phone"_s, phone}})));
        PhoneVerifiViewController *check = openCheck(bill({{u"billId"_s, 2001}}), 1, std::nullopt, card(601));
        QVERIFY(check);
        QTRY_COMPARE(check->tempId(), std::optional<qint64>(990001));
        // The countdown runs as after any accepted code.
        QVERIFY(!check->btn_GetPhoneVerifi()->isEnabled());
        // The reminder is empty, rather than the usual sentence with a blank number.
        QCOMPARE(check->lbl_remind()->text(), QString());
        type(check->txt_PhoneVerifi(), u"123456"_s);
        QVERIFY(check->btn_Confirm()->isEnabled());
    }
    void codeWithoutTempId()
    {
        QFETCH(QJsonObject, answer);
        ManualClockScope clock;
        start();
        m_sandbox->setOverride(u"app"_s, u"service/getKuaiOneKeyRepayInfo"_s, SandboxOverride::json(answer));
        PhoneVerifiViewController *check = openCheck(bill({{u"billId"_s, 2001}}), 1, std::nullopt, card(601));
        QVERIFY(check);
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"service/getKuaiOneKeyRepayInfo"_s, 1));
        // The network must be quiet before the failure overlay is awaited.
        QVERIFY(waitForNetworkQuiet());
        QTRY_VERIFY(overlayShown(u"验证码发送失败，请稍后再试"_s));
        QVERIFY(!check->tempId());
        QVERIFY(check->btn_GetPhoneVerifi()->isEnabled());
        QCOMPARE(check->btn_GetPhoneVerifi()->currentTitle(), u"发送验证码"_s);
        // Unlike a refusal with a des, nothing is left in the reminder.
        QVERIFY(check->lbl_remind()->text().isEmpty());
        type(check->txt_PhoneVerifi(), u"123456"_s);
        QVERIFY(!check->btn_Confirm()->isEnabled());
        // Calling the click handler directly must still send no repayment request.
        check->btn_ConfirmClick();
        QVERIFY(waitForNetworkQuiet());
        QVERIFY(m_sandbox->requestsTo(u"app"_s, u"service/kuaiOneKeyRepay"_s).isEmpty());

        // Asked again, the code comes.
        runOutScreenDelays(clock);
        // The delays are run out and the overlay must be gone before the code button is tapped
        // again.
        QVERIFY(UiProbe::waitForNoOverlay());
        m_sandbox->clearOverrides();
        tap(check->btn_GetPhoneVerifi());
        QTRY_COMPARE(check->tempId(), std::optional<qint64>(990001));
        // The accepted answer starts the countdown at once.
        QVERIFY(!check->btn_GetPhoneVerifi()->isEnabled());
        QVERIFY(check->btn_Confirm()->isEnabled());
    }

    // A code the server refuses (the card's balance, a bill it cannot
    // repay by card) leaves its reason on the page; the code can be asked
    // for again, and the way back is open.
    void refusedCodeSaysWhy_data()
    {
        // No override is set for these rows. The sandbox's own answers refuse these bill and card
        // ids, each with the reason given.
        QTest::addColumn<qint64>("billId");
        QTest::addColumn<qint64>("cardId");
        QTest::addColumn<QString>("why");
        QTest::newRow("card 5678, 700002") << qint64(2001) << qint64(602) << u"该银行卡余额不足"_s;
        QTest::newRow("bill 2011") << qint64(2011) << qint64(601) << u"该银行卡暂不支持快捷还款"_s;
    }
    void refusedCodeSaysWhy()
    {
        QFETCH(qint64, billId);
        QFETCH(qint64, cardId);
        QFETCH(QString, why);
        ManualClockScope clock;
        start();
        PhoneVerifiViewController *check = openCheck(bill({{u"billId"_s, billId}}), 1, std::nullopt, card(cardId));
        QVERIFY(check);
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"service/getKuaiOneKeyRepayInfo"_s, 1));
        QVERIFY(waitForNetworkQuiet());
        // The delays are run out so the overlay has gone, while the reminder keeps the reason.
        runOutScreenDelays(clock);
        QVERIFY(UiProbe::waitForNoOverlay());
        QCOMPARE(check->lbl_remind()->text(), why);
        // The reason is shown in the palette's red.
        QCOMPARE(check->lbl_remind()->palette().color(QPalette::WindowText), Palette::color(Palette::red));
        QVERIFY(!check->tempId());
        QVERIFY(!check->btn_Confirm()->isEnabled());
        QVERIFY(check->btn_GetPhoneVerifi()->isEnabled());
        QCOMPARE(m_nav->topViewController(), check);

        tap(check->btn_GetPhoneVerifi());
        // A second code request is sent and, refused again, leaves the same reason in the
        // reminder.
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"service/getKuaiOneKeyRepayInfo"_s, 2));
        QVERIFY(waitForNetworkQuiet());
        QCOMPARE(check->lbl_remind()->text(), why);

        // The back item is the navigation bar's child named backItem. Tapping it pops to the
        // repayment at depth 2.
        auto *back = qobject_cast<QAbstractButton *>(m_nav->navigationBar()->findChild<QWidget *>(u"backItem"_s));
        QVERIFY(back && back->isVisible());
        tap(back);
        QVERIFY(settle(m_nav, 2));
        QCOMPARE(m_nav->topViewController()->objectName(), u"reimbursementVC"_s);
    }

    // The answer of the code request or of the repayment is lost (the
    // connection drops, or it comes after the time-out): the repayment may
    // have gone through. Sent once, the network text, no result page; the
    // customer is back on the repayment, which asks for the bill and its
    // amount again before "确认还款" takes a tap, and the card sheet of the
    // old amount is gone. The repayment says the outcome is not known and
    // that the bill was read again, and the card chosen pays the next time.
    void lostAnswerReloadsTheBill_data()
    {
        // Each row names the endpoint whose answer is lost and whether it stalls or drops.
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("stall");
        QTest::newRow("code, connection dropped") << u"service/getKuaiOneKeyRepayInfo"_s << false;
        QTest::newRow("code, timed out") << u"service/getKuaiOneKeyRepayInfo"_s << true;
        QTest::newRow("repayment, connection dropped") << u"service/kuaiOneKeyRepay"_s << false;
        QTest::newRow("repayment, timed out") << u"service/kuaiOneKeyRepay"_s << true;
    }
    void lostAnswerReloadsTheBill()
    {
        QFETCH(QString, path);
        QFETCH(bool, stall);
        ManualClockScope clock;
        start({u"list"_s});
        // Both network timeouts are cut to 800 ms so that an answer delayed by 2000 ms times out.
        // The scope guard sets them back to 10 s and 5 s when the test returns, including after a
        // failed check.
        JYWNetworkingHelp::setTimeoutsForTesting(std::chrono::milliseconds(800), std::chrono::milliseconds(800));
        const auto restore = qScopeGuard([] {
            JYWNetworkingHelp::setTimeoutsForTesting(std::chrono::seconds(10), std::chrono::seconds(5));
        });
        ReimbursementViewController *repay = openRepayment();
        QVERIFY(repay);
        QPointer<BorrowPaygingDetailView> sheet = openSheetWithCard(repay, 0);
        QVERIFY(sheet);
        const bool code = path == u"service/getKuaiOneKeyRepayInfo"_s;
        // stall sends a valid answer 2000 ms late, past the timeout; otherwise the connection is
        // dropped.
        m_sandbox->setOverride(u"app"_s, path,
                               stall ? SandboxOverride::json(clean({{u"tempId"_s, 990001}})).delayed(2000)
                                     : SandboxOverride::drop());
        // Read again, the bill has two more instalments repaid.
        QJsonArray items;
        // Six of the twelve items carry itemStatus 2 and six carry 1, which matches the stepper
        // maximum of 6 expected after the reload.
        for (int i = 0; i < 12; ++i)
            items.append(QJsonObject{{u"itemId"_s, 200101 + i}, {u"itemStatus"_s, i < 6 ? 2 : 1},
                                     {u"endTime"_s, u"2027-01-01"_s}, {u"totalMoney"_s, 99900}});
        // The bill reload answers after 600 ms, so the read is still pending when Confirm is
        // checked as disabled. refundMoney 99900 is expected as "￥999.00".
        m_sandbox->setOverride(u"opi"_s, u"opi/getBillInfo"_s,
                               SandboxOverride::json(clean({{u"refundMoney"_s, 99900}, {u"totalMonth"_s, 12},
                                                            {u"billList"_s, items}}))
                                   .delayed(600));
        m_sandbox->clearRequests();
        tap(sheet->btn_Submit());
        // On the repayment path, Submit first pushes the check (3 screens). Its code answer is
        // normal; only the confirm's answer is lost.
        if (!code) {
            QVERIFY(settle(m_nav, 3));
            auto *check = topAs<PhoneVerifiViewController>(m_nav);
            QVERIFY(check);
            QTRY_VERIFY(check->tempId().has_value());
            QVERIFY(waitForNetworkQuiet());
            type(check->txt_PhoneVerifi(), u"246810"_s);
            tap(check->btn_Confirm());
        }
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, path, 1));
        // Either the server-error text or the offline text is accepted in all four rows. The stack
        // then settles back on the repayment at depth 2.
        QTRY_VERIFY(overlayShown(JYWNetworkingHelp::serverErrorText()) || overlayShown(JYWNetworkingHelp::offlineText()));
        QVERIFY(settle(m_nav, 2));
        QCOMPARE(m_nav->topViewController(), repay);
        // Nothing is sent again before the bill and its amount are read.
        QVERIFY(!repay->btn_Confirm()->isEnabled());
        // Confirm turns on only after the bill read is recorded and priced(repay) holds.
        QVERIFY(waitForRequests(m_sandbox, u"opi"_s, u"opi/getBillInfo"_s, 1));
        QVERIFY(priced(repay));
        QVERIFY(repay->btn_Confirm()->isEnabled());
        QCOMPARE(repay->lbl_refundMoney()->text(), u"￥999.00"_s);
        QCOMPARE(repay->stepper()->maximum(), 6.0f);
        QStringList order;
        // Only bill reads and price reads are collected, in the order they were sent. The bill
        // must be read before the price.
        for (const SandboxRequest &r : m_sandbox->requests()) {
            if (r.endpoint == u"opi/getBillInfo"_s || r.endpoint == u"service/getBillRefundPrice"_s)
                order << r.endpoint;
        }
        QVERIFY(order.size() >= 2);
        QCOMPARE(order.constFirst(), u"opi/getBillInfo"_s);
        // The card sheet that was open with the old amount must be deleted.
        QTRY_VERIFY(sheet.isNull());
        // It says so, and that the bill was read again.
        auto *notice = repay->findChild<QLabel *>(u"lbl_outcome"_s);
        // The outcome notice is a QLabel named lbl_outcome on the repayment, and it must be
        // visible.
        QVERIFY(notice && notice->isVisible());
        QCOMPARE(notice->text(), u"上次还款的结果未能确认，可能已经扣款，账单已重新读取，请核对应还金额后再还款"_s);
        // Neither a success nor, a second later, a failure.
        QVERIFY(!overlayShown(u"还款成功"_s));
        // Running out the delays must bring no failure page, and the stack stays at two screens.
        runOutScreenDelays(clock);
        QVERIFY(settle(m_nav, 2));
        // The request whose answer was lost was sent exactly once, with no retry.
        QCOMPARE(m_sandbox->requestsTo(u"app"_s, path).size(), 1);
        // The card chosen (the first, not the last the screen starts with)
        // is the one the next sheet offers.
        QPointer<BorrowPaygingDetailView> again = openCardSheet(repay);
        // The sheet opened again must name card 1234, the one chosen in the lost attempt.
        QVERIFY(again);
        QCOMPARE(again->lbl_BankName()->text(), u"招商银行(尾号1234)"_s);
    }

    // Impatient keys and taps on the page's two buttons send one request:
    // two taps, Space twice, and for the repayment Return twice in the code.
    void buttonsSendOnce_data()
    {
        // Each row names the endpoint whose button is pressed and how it is pressed twice.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("how");
        QTest::newRow("code, two taps") << u"service/getKuaiOneKeyRepayInfo"_s << u"taps"_s;
        QTest::newRow("code, Space twice") << u"service/getKuaiOneKeyRepayInfo"_s << u"spaces"_s;
        QTest::newRow("repayment, two taps") << u"service/kuaiOneKeyRepay"_s << u"taps"_s;
        QTest::newRow("repayment, Space twice") << u"service/kuaiOneKeyRepay"_s << u"spaces"_s;
        QTest::newRow("repayment, Return twice") << u"service/kuaiOneKeyRepay"_s << u"returns"_s;
    }
    void buttonsSendOnce()
    {
        QFETCH(QString, path);
        QFETCH(QString, how);
        ManualClockScope clock;
        start();
        PhoneVerifiViewController *check = openReadyCheck();
        QVERIFY(check);
        QVERIFY(waitForNetworkQuiet());
        // The code button is free again after its wait.
        clock.advance(60'000);
        // The overlay from the first code request must be gone before the second round begins.
        QVERIFY(UiProbe::waitForNoOverlay());
        m_sandbox->clearRequests();
        // The handler returns the sandbox's normal answer 400 ms late, so the second tap or key
        // comes while the first request is still open.
        m_sandbox->setHandler(u"app"_s, path, [this](const SandboxRequest &request) {
            return m_sandbox->fixtureAnswer(request).delayed(400);
        });
        const bool code = path == u"service/getKuaiOneKeyRepayInfo"_s;
        BaseButton *button = code ? check->btn_GetPhoneVerifi() : check->btn_Confirm();
        if (!code)
            type(check->txt_PhoneVerifi(), u"246810"_s);
        QVERIFY(button->isEnabled());
        if (how == u"taps"_s) {
            tap(button);
            tap(button);
        } else if (how == u"spaces"_s) {
            // The button takes focus so that Space goes to it.
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Space);
            QTest::keyClick(button, Qt::Key_Space);
        } else {
            // Return is pressed in the code field, not on the button.
            QTest::keyClick(check->txt_PhoneVerifi(), Qt::Key_Return);
            QTest::keyClick(check->txt_PhoneVerifi(), Qt::Key_Return);
        }
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, path, 1));
        QVERIFY(waitForNetworkQuiet());
        // Exactly one request reached the endpoint, after every answer has landed.
        QCOMPARE(m_sandbox->requestsTo(u"app"_s, path).size(), 1);
    }

    void noSmsHelp()
    {
        start();
        PhoneVerifiViewController *check = openReadyCheck();
        QVERIFY(check);
        // The help link opens an alert, and its title, message and single action are compared.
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
