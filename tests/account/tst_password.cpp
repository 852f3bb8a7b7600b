/*
 * Drives the password recovery screens and the password change screen in the real window against
 * the sandbox server, and checks both the texts shown on screen and the request bodies the sandbox
 * recorded. init gives each test a fresh manual clock, a reset device and a sandbox with no
 * overrides and no recorded requests, so counts and delays start from zero. The helpers
 * openRecovery, openStep2 and openChange build the navigation stack, store it in m_stack and
 * return the top screen. They return null when a screen fails to appear, so every test checks the
 * result with QVERIFY before using it.
 */
#include "account/AccountTestKit.h"
#include "account/FindPassword01ViewController.h"
#include "account/FindPassword02ViewController.h"
#include "account/LoginViewController.h"
#include "account/UpdatePasswordViewController.h"
#include "support/ManualClock.h"
#include "support/TestMain.h"
#include "ui/BaseButton.h"
#include "ui/BaseTextField.h"
#include "util/CountdownClock.h"
#include "util/TimeHelp.h"

#include <QJsonObject>

using namespace AccountTestKit;
using namespace Qt::StringLiterals;

// Password recovery (two steps from the sign-in screen) and the change of
// the signed-in merchant's password, in the real window against the sandbox.
class TestPassword : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    // Installed as the app's countdown clock for each test. Time moves only through advance, so
    // countdown titles and delayed leaves happen exactly when a test chooses.
    ManualCountdownClock m_clock;
    // Set by the open helpers and reset to null in init. Tests count its screens to see whether a
    // screen was pushed or popped.
    NavigationStack *m_stack = nullptr;

    // Returns the requests the sandbox recorded for this path on the "merchant" service, in
    // arrival order. Tests check both the count and the JSON body.
    QList<SandboxRequest> sent(const QString &path) { return m_sandbox->requestsTo(u"merchant"_s, path); }

    // The sign-in screen with recovery step 1 pushed on it, as the
    // "忘记密码" link leaves them.
    FindPassword01ViewController *openRecovery()
    {
        // A null sign-in screen makes the helper return null, so the caller's QVERIFY fails
        // instead of dereferencing.
        auto *login = showAsRoot<LoginViewController>(u"LoginOrRegister"_s, u"loginVC"_s);
        if (!login)
            return nullptr;
        // Later settles and pops act on this stack, which is the one the link pushes step 1 onto.
        m_stack = login->navigationController();
        tap(login->btn_FotgetPassword());
        // Waits for the stack to hold two screens. If it never does, null is returned rather than
        // casting whatever is on top.
        if (!settle(m_stack, 2))
            return nullptr;
        // qobject_cast yields null if the top screen is not step 1.
        return qobject_cast<FindPassword01ViewController *>(m_stack->topViewController());
    }

    // Step 2 on top of step 1, reached with a checked code.
    FindPassword02ViewController *openStep2(const QString &phone, const QString &captcha)
    {
        FindPassword01ViewController *step1 = openRecovery();
        if (!step1)
            return nullptr;
        type(step1->txt_Telephone(), phone);
        type(step1->txt_VerificationCode(), captcha);
        // A third screen appears only when the sandbox accepts the code. The settle below fails
        // for a refused code, and the helper then returns null.
        tap(step1->btn_Submit());
        if (!settle(m_stack, 3))
            return nullptr;
        return qobject_cast<FindPassword02ViewController *>(m_stack->topViewController());
    }

    // The change screen pushed on a signed-in stack, as the profile opens it.
    UpdatePasswordViewController *openChange()
    {
        // Signing in first gives the change request a session to carry: changeSendsAndLeaves
        // expects merchantId 10086 and the sandbox token in the body.
        TestKit::signIn();
        // A plain root screen sits under the change screen, so after the change screen leaves, the
        // stack falls back to one screen.
        auto *profile = new ViewController;
        m_stack = new NavigationController(profile);
        UiProbe::showRoot(m_stack);
        auto *screen = qobject_cast<UpdatePasswordViewController *>(
            CommonHelp::viewControllerWithStoryboardName(u"Me"_s, u"updatePasswordVC"_s));
        if (!screen)
            return nullptr;
        // Pushed without animation, so settling at two screens can finish at once.
        m_stack->pushViewController(screen, false);
        return settle(m_stack, 2) ? screen : nullptr;
    }

    // Only types into the three fields, in order. Submitting is left to the caller, by button or
    // by Return.
    static void fillChange(UpdatePasswordViewController *screen, const QString &oldPassword, const QString &newPassword,
                           const QString &repeat)
    {
        type(screen->txt_OldPassword(), oldPassword);
        type(screen->txt_Password1(), newPassword);
        type(screen->txt_Password2(), repeat);
    }

private slots:
    void initTestCase() { setUpApp(); }

    void init()
    {
        // A new clock per test, so ticks left over from an earlier test cannot fire. cleanup
        // uninstalls it again.
        CountdownClock::install(&m_clock);
        TestKit::resetDevice();
        m_stack = nullptr;
        // Overrides left by an earlier data row would change this row's answers. Clearing requests
        // lets nothingSent and the counts see this test alone.
        m_sandbox->clearOverrides();
        m_sandbox->clearRequests();
    }

    void cleanup() { CountdownClock::install(nullptr); }

    // ---- recovery, step 1 ----

    void step1LooksAsLaidOut()
    {
        FindPassword01ViewController *step1 = openRecovery();
        QVERIFY(step1);
        QCOMPARE(step1->title(), u"找回密码"_s);
        // Submit starts disabled while both fields are empty.
        QVERIFY(!step1->btn_Submit()->isEnabled());
        QCOMPARE(step1->btn_Send()->titleColor(StatefulButton::State::Normal), QColor(0xff, 0x85, 0x00));
        QCOMPARE(step1->btn_Send()->titleColor(StatefulButton::State::Disabled), QColor(0x66, 0x66, 0x66));
        // The field keeps only eleven characters: the thirteen typed are cut to the first eleven,
        // which the compare expects to equal kMerchantPhone.
        type(step1->txt_Telephone(), u"1380013800099"_s);
        QCOMPARE(step1->txt_Telephone()->text(), kMerchantPhone);
        // The code field caps at four characters, so "123456" becomes "1234".
        type(step1->txt_VerificationCode(), u"123456"_s);
        QCOMPARE(step1->txt_VerificationCode()->text(), u"1234"_s);
        // With both fields filled, Submit turns on. Their formats are checked only on tap.
        QVERIFY(step1->btn_Submit()->isEnabled());
        // Backspace still works at the cap and removes one character, "1234" to "123".
        QTest::keyClick(step1->txt_VerificationCode(), Qt::Key_Backspace);
        QCOMPARE(step1->txt_VerificationCode()->text(), u"123"_s);
    }

    // sendCode picks the button each row taps. The empty number is checked only through the send
    // button.
    void step1Checks_data()
    {
        QTest::addColumn<bool>("sendCode");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("shown");
        QTest::newRow("send: empty") << true << QString() << u"请输入手机号！"_s;
        // Ten digits fail the format check.
        QTest::newRow("send: not a mobile") << true << u"1380013800"_s << u"手机号格式不正确！"_s;
        // Eleven digits starting with "12" also fail, so the check covers more than the length.
        QTest::newRow("next: not a mobile") << false << u"12800138000"_s << u"手机号格式不正确！"_s;
    }

    void step1Checks()
    {
        QFETCH(bool, sendCode);
        QFETCH(QString, phone);
        QFETCH(QString, shown);
        FindPassword01ViewController *step1 = openRecovery();
        QVERIFY(step1);
        type(step1->txt_Telephone(), phone);
        type(step1->txt_VerificationCode(), u"1234"_s);
        // The cast gives both arms of the conditional one pointer type.
        tap(sendCode ? static_cast<QAbstractButton *>(step1->btn_Send()) : step1->btn_Submit());
        // Exactly one overlay is shown, carrying the row's text.
        QCOMPARE(UiProbe::overlayTexts(), QStringList{shown});
        QVERIFY(nothingSent(m_sandbox));
        // Still two screens: a failed check pushes nothing.
        QCOMPARE(m_stack->viewControllers().size(), 2);
    }

    void step1SendsCodeAndCountsDown()
    {
        FindPassword01ViewController *step1 = openRecovery();
        QVERIFY(step1);
        type(step1->txt_Telephone(), kMerchantPhone);
        tap(step1->btn_Send());
        // The answer arrives asynchronously, so the check polls until the overlay appears.
        QTRY_VERIFY(overlayShown(u"验证码已发送！"_s));
        const QList<SandboxRequest> requests = sent(u"account/getResetPasswordCaptcha"_s);
        QCOMPARE(requests.size(), 1);
        // The recorded path is "/opi/app/m/" followed by the endpoint.
        QCOMPARE(requests.first().path, u"/opi/app/m/account/getResetPasswordCaptcha"_s);
        QCOMPARE(requests.first().json, (QJsonObject{{u"phone"_s, kMerchantPhone}}));
        QVERIFY(!step1->btn_Send()->isEnabled());
        // The countdown starts at 60. After advancing 30000 ms the title reads 30, one step per
        // second.
        QCOMPARE(step1->btn_Send()->currentTitle(), u"(60)重新获取"_s);
        m_clock.advance(30000);
        QCOMPARE(step1->btn_Send()->currentTitle(), u"(30)重新获取"_s);
    }

    void step1RefusedCodeStartsNoCountdown()
    {
        // Status 600002 with a "des": the screen shows the des text in place of the success
        // message.
        m_sandbox->setOverride(u"merchant"_s, u"account/getResetPasswordCaptcha"_s,
                               SandboxOverride::json({{u"status"_s, 600002}, {u"des"_s, u"该手机号未注册"_s}}));
        FindPassword01ViewController *step1 = openRecovery();
        QVERIFY(step1);
        type(step1->txt_Telephone(), kMerchantPhone);
        tap(step1->btn_Send());
        QTRY_VERIFY(overlayShown(u"该手机号未注册"_s));
        QVERIFY(!overlayShown(u"验证码已发送！"_s));
        QVERIFY(step1->btn_Send()->isEnabled());
        // A null timer means no countdown was started.
        QVERIFY(!step1->timer());
    }

    // A checked code leads to step 2 with the number and code as sent; the
    // countdown stops on the way, so going back finds the button free.
    void step1NextPushesStep2()
    {
        FindPassword01ViewController *step1 = openRecovery();
        QVERIFY(step1);
        type(step1->txt_Telephone(), kMerchantPhone);
        tap(step1->btn_Send());
        // Waits until the countdown runs, so the later check proves the push stopped it.
        QTRY_VERIFY(step1->timer());
        type(step1->txt_VerificationCode(), u"5678"_s);
        // Return in the code field submits the same way the button does.
        QTest::keyClick(step1->txt_VerificationCode(), Qt::Key_Return);
        QVERIFY(settle(m_stack, 3));
        const QList<SandboxRequest> requests = sent(u"account/checkResetPasswordCaptcha"_s);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().json, (QJsonObject{{u"phone"_s, kMerchantPhone}, {u"captcha"_s, u"5678"_s}}));
        auto *step2 = qobject_cast<FindPassword02ViewController *>(m_stack->topViewController());
        QVERIFY(step2);
        QCOMPARE(step2->phone(), kMerchantPhone);
        QCOMPARE(step2->captcha(), u"5678"_s);
        QVERIFY(!step1->timer());
        // No ticker is left on the clock, so the countdown was stopped and not merely hidden.
        QCOMPARE(m_clock.activeTickerCount(), 0);

        // Popping without animation returns to step 1, which must then offer the send button
        // again.
        m_stack->popViewControllerAnimated(false);
        QVERIFY(settle(m_stack, 2));
        QVERIFY(step1->btn_Send()->isEnabled());
        QCOMPARE(step1->btn_Send()->currentTitle(), u"发送验证码"_s);
    }

    void step1WrongCodeStays_data()
    {
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("shown");
        // An empty answer means no override: the sandbox's own answer for code "0000" is used.
        QTest::newRow("wrong code (fixture)") << QJsonObject() << u"验证码错误"_s;
        QTest::newRow("700002 with des") << QJsonObject{{u"status"_s, 700002}, {u"des"_s, u"验证码已过期"_s}}
                                         << u"验证码已过期"_s;
    }

    void step1WrongCodeStays()
    {
        QFETCH(QJsonObject, answer);
        QFETCH(QString, shown);
        // Only non-empty answers are installed, which keeps the fixture row on the default answer.
        if (!answer.isEmpty())
            m_sandbox->setOverride(u"merchant"_s, u"account/checkResetPasswordCaptcha"_s,
                                   SandboxOverride::json(answer));
        FindPassword01ViewController *step1 = openRecovery();
        QVERIFY(step1);
        type(step1->txt_Telephone(), kMerchantPhone);
        type(step1->txt_VerificationCode(), u"0000"_s);
        tap(step1->btn_Submit());
        QTRY_VERIFY(overlayShown(shown));
        // Runs out the screen delays on the manual clock, so a delayed push, had one been
        // scheduled, would happen before the count below.
        runOutScreenDelays(m_clock);
        QCOMPARE(m_stack->viewControllers().size(), 2);
        // After a refusal the typed code stays in its field.
        QCOMPARE(step1->txt_VerificationCode()->text(), u"0000"_s);
    }

    // ---- recovery, step 2 ----

    // Only the first password meets the rule; the second is only compared.
    void step2Checks_data()
    {
        // Rows: "short" has five characters, "han" contains Han characters, "rule before repeat"
        // is bad in both fields yet gets only the rule message, and "repeat shorter" differs by
        // length alone.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("shown");
        QTest::newRow("short") << u"abc12"_s << u"abc12"_s << u"密码格式不正确！"_s;
        QTest::newRow("han") << u"新密码abc123"_s << u"新密码abc123"_s << u"密码格式不正确！"_s;
        QTest::newRow("rule before repeat") << u"abc"_s << u"xyz"_s << u"密码格式不正确！"_s;
        QTest::newRow("repeat differs") << kPassword << u"abc12346"_s << u"两次密码输入不一致！"_s;
        QTest::newRow("repeat shorter") << kPassword << u"abc1234"_s << u"两次密码输入不一致！"_s;
    }

    void step2Checks()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, shown);
        FindPassword02ViewController *step2 = openStep2(kMerchantPhone, u"5678"_s);
        QVERIFY(step2);
        QCOMPARE(step2->title(), u"设置新密码"_s);
        // Step 1's check request was already recorded, so it is cleared so that nothingSent sees
        // only step 2.
        m_sandbox->clearRequests();
        type(step2->txt_Password1(), first);
        type(step2->txt_Password2(), second);
        tap(step2->btn_Submit());
        QCOMPARE(UiProbe::overlayTexts(), QStringList{shown});
        QVERIFY(nothingSent(m_sandbox));
    }

    // The reset sends the number and code of step 1 with the new password,
    // says "修改成功！", and a second later returns to the sign-in screen.
    void step2ResetsAndReturnsToSignIn()
    {
        FindPassword02ViewController *step2 = openStep2(kMerchantPhone, u"5678"_s);
        QVERIFY(step2);
        type(step2->txt_Password1(), u"newpass1"_s);
        type(step2->txt_Password2(), u"newpass1"_s);
        QTest::keyClick(step2->txt_Password2(), Qt::Key_Return);
        QTRY_VERIFY(overlayShown(u"修改成功！"_s));
        const QList<SandboxRequest> requests = sent(u"account/resetPassword"_s);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().path, u"/opi/app/m/account/resetPassword"_s);
        QCOMPARE(requests.first().json, (QJsonObject{{u"phone"_s, kMerchantPhone},
                                                     {u"password"_s, u"newpass1"_s},
                                                     {u"captcha"_s, u"5678"_s}}));
        // The screen stays for a second of the app's clock, then goes.
        m_clock.advance(FindPassword02ViewController::kLeaveDelayMs - 1);
        // One millisecond before kLeaveDelayMs, all three screens are still stacked.
        QCOMPARE(m_stack->viewControllers().size(), 3);
        m_clock.advance(1);
        // The leave pops to the root sign-in screen, leaving one screen.
        QVERIFY(settle(m_stack, 1));
        QVERIFY(qobject_cast<LoginViewController *>(m_stack->topViewController()));
    }

    void step2RefusalStays_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("plain refusal") << 100103;
        // Each row is named by its status through the %d format.
        for (int status : {700001, 700002, 700003, 600002, 100400})
            QTest::addRow("%d", status) << status;
    }

    void step2RefusalStays()
    {
        QFETCH(int, status);
        // Every status here comes with a "des", so the des text is what the screen shows.
        m_sandbox->setOverride(u"merchant"_s, u"account/resetPassword"_s,
                               SandboxOverride::json({{u"status"_s, status}, {u"des"_s, u"验证码已失效"_s}}));
        FindPassword02ViewController *step2 = openStep2(kMerchantPhone, u"5678"_s);
        QVERIFY(step2);
        type(step2->txt_Password1(), kPassword);
        type(step2->txt_Password2(), kPassword);
        tap(step2->btn_Submit());
        QTRY_VERIFY(overlayShown(u"验证码已失效"_s));
        QVERIFY(!overlayShown(u"修改成功！"_s));
        m_clock.advance(2000); // longer than the second after which a success leaves
        QCOMPARE(m_stack->viewControllers().size(), 3);
        // The typed password survives the refusal.
        QCOMPARE(step2->txt_Password1()->text(), kPassword);
    }

    // ---- change ----

    void changeLooksAsLaidOut()
    {
        UpdatePasswordViewController *screen = openChange();
        QVERIFY(screen);
        QCOMPARE(screen->title(), u"修改登录密码"_s);
        // Submit starts disabled.
        QVERIFY(!screen->btn_Submit()->isEnabled());
        type(screen->txt_OldPassword(), u"a"_s);
        type(screen->txt_Password1(), u"b"_s);
        // Two filled fields are not enough; all three must hold text.
        QVERIFY(!screen->btn_Submit()->isEnabled());
        type(screen->txt_Password2(), u"c"_s);
        QVERIFY(screen->btn_Submit()->isEnabled());
        // Each field caps at twenty characters: 25 typed leave 20.
        for (BaseTextField *field : {screen->txt_OldPassword(), screen->txt_Password1(), screen->txt_Password2()}) {
            field->clear();
            type(field, QString(25, u'x'));
            QCOMPARE(field->text().size(), 20);
        }
    }

    // Old, new, equal to old, repeat: the first failing check alone speaks.
    void changeChecks_data()
    {
        QTest::addColumn<QString>("oldPassword");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<QString>("shown");
        // With all three fields bad, only the old-password message shows.
        QTest::newRow("old short, all bad") << u"abc"_s << u"x"_s << u"y"_s << u"旧密码格式不正确！"_s;
        QTest::newRow("old han") << u"旧密码abcd"_s << kPassword << kPassword << u"旧密码格式不正确！"_s;
        QTest::newRow("new short") << kPassword << u"abc12"_s << u"abc12"_s << u"新密码格式不正确！"_s;
        QTest::newRow("new before repeat") << kPassword << u"abc"_s << u"xyz"_s << u"新密码格式不正确！"_s;
        // Same-as-old is checked before the repeat: "other123" differs from the new password, yet
        // the same-as-old message wins.
        QTest::newRow("same as old") << kPassword << kPassword << u"other123"_s << u"新密码不能与旧密码一致！"_s;
        QTest::newRow("repeat differs") << kPassword << u"newpass1"_s << u"newpass2"_s << u"两次密码输入不一致！"_s;
    }

    void changeChecks()
    {
        QFETCH(QString, oldPassword);
        QFETCH(QString, newPassword);
        QFETCH(QString, repeat);
        QFETCH(QString, shown);
        UpdatePasswordViewController *screen = openChange();
        QVERIFY(screen);
        fillChange(screen, oldPassword, newPassword, repeat);
        tap(screen->btn_Submit());
        QCOMPARE(UiProbe::overlayTexts(), QStringList{shown});
        QVERIFY(nothingSent(m_sandbox));
        // Failed checks leave the typed fields as they were.
        QCOMPARE(screen->txt_OldPassword()->text(), oldPassword);
    }

    // The signed-in merchant's identity goes with the two passwords; after
    // "修改成功！" the screen leaves a second later and the session stays.
    void changeSendsAndLeaves()
    {
        UpdatePasswordViewController *screen = openChange();
        QVERIFY(screen);
        fillChange(screen, kPassword, u"newpass1"_s, u"newpass1"_s);
        QTest::keyClick(screen->txt_Password2(), Qt::Key_Return);
        QTRY_VERIFY(overlayShown(u"修改成功！"_s));
        const QList<SandboxRequest> requests = sent(u"account/editPassword"_s);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().path, u"/opi/app/m/account/editPassword"_s);
        // merchantId 10086 and the token come from the session signIn set up. The two passwords
        // follow as typed.
        QCOMPARE(requests.first().json, (QJsonObject{{u"merchantId"_s, 10086},
                                                     {u"token"_s, u"sandbox-token-10086"_s},
                                                     {u"oldPassword"_s, kPassword},
                                                     {u"newPassword"_s, u"newpass1"_s}}));
        m_clock.advance(UpdatePasswordViewController::kLeaveDelayMs - 1);
        // One millisecond before the delay, the change screen is still on top of the root.
        QCOMPARE(m_stack->viewControllers().size(), 2);
        m_clock.advance(1);
        // The leave pops the change screen off, leaving the root alone.
        QVERIFY(settle(m_stack, 1));
        // Unlike recovery, the session and its token survive a successful change.
        QVERIFY(UserDataHelp::isLogin());
        QCOMPARE(UserDataHelp::getToken(), u"sandbox-token-10086"_s);
    }

    void changeRefusalStays_data()
    {
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("shown");
        // The fixture's own answer for the old password "wrong123" shows this text.
        QTest::newRow("wrong old password (fixture)") << QJsonObject() << u"旧密码错误"_s;
        for (int status : {700001, 700002, 700003, 600002, 100400})
            QTest::addRow("%d with des", status) << QJsonObject{{u"status"_s, status}, {u"des"_s, u"暂不能修改"_s}}
                                                 << u"暂不能修改"_s;
    }

    void changeRefusalStays()
    {
        QFETCH(QJsonObject, answer);
        QFETCH(QString, shown);
        if (!answer.isEmpty())
            m_sandbox->setOverride(u"merchant"_s, u"account/editPassword"_s, SandboxOverride::json(answer));
        UpdatePasswordViewController *screen = openChange();
        QVERIFY(screen);
        // "wrong123" passes the device checks, so the request reaches the sandbox.
        fillChange(screen, u"wrong123"_s, u"newpass1"_s, u"newpass1"_s);
        tap(screen->btn_Submit());
        QTRY_VERIFY(overlayShown(shown));
        QVERIFY(!overlayShown(u"修改成功！"_s));
        // Two seconds go past the leave delay, yet the screen stays.
        m_clock.advance(2000); // longer than the second after which a success leaves
        QCOMPARE(m_stack->viewControllers().size(), 2);
        // The new password survives the refusal.
        QCOMPARE(screen->txt_Password1()->text(), u"newpass1"_s);
    }
};

APP_TEST_MAIN(TestPassword)
#include "tst_password.moc"
