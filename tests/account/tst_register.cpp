/*
 * Drives the registration screen in the real window against the in-process sandbox. It checks
 * field validation order, field caps, Return-key focus, the SMS code countdown, the agreement
 * page, and the delayed automatic sign-in that follows a successful registration. init installs a
 * fresh manual clock, resets the device and clears sandbox overrides and recorded requests.
 * cleanup first requires customerServiceSettled and only then removes the clock. openRegistration
 * shows the screen as root, and fill types the four fields and can tap the consent button, so each
 * test starts from the same blank form.
 */
#include "account/AccountTestKit.h"
#include "account/LoginViewController.h"
#include "account/RegisterViewController.h"
#include "support/ManualClock.h"
#include "support/TestMain.h"
#include "ui/BaseButton.h"
#include "ui/BaseTextField.h"
#include "ui/NoHighlitedButton.h"
#include "ui/ProblemDetailsViewController.h"
#include "util/CountdownClock.h"
#include "util/TimeHelp.h"

#include <QWebEngineView>

// The page's web engine view (the engine plugin makes one).
inline QWebEngineView *engineView(ProblemDetailsViewController *page)
{
    // The cast yields null when the page's view is not a QWebEngineView.
    return qobject_cast<QWebEngineView *>(page->webView());
}
#include <QJsonObject>

using namespace AccountTestKit;
using namespace Qt::StringLiterals;

// Registration in the real window against the in-process sandbox: its
// checks, the SMS code with its countdown, the new account and the
// automatic sign-in one second after "注册成功！".
class TestRegister : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    // Replaces the app's countdown clock for each test, so the sixty-second wait and the
    // one-second sign-in delay advance only through advance.
    ManualCountdownClock m_clock;

    RegisterViewController *openRegistration()
    {
        // One pass of the event loop lets the shown screen handle its queued events before the
        // test types into it.
        auto *screen = showAsRoot<RegisterViewController>(u"LoginOrRegister"_s, u"registerVC"_s);
        if (screen)
            QCoreApplication::processEvents();
        return screen;
    }

    void fill(RegisterViewController *screen, const QString &phone, const QString &code, const QString &password,
              const QString &shareCode, bool agree)
    {
        type(screen->txt_Telephone(), phone);
        type(screen->txt_VerificationCode(), code);
        type(screen->txt_Password(), password);
        type(screen->txt_ShareCode(), shareCode);
        // The consent button toggles on each tap, so it is tapped only when consent is wanted.
        if (agree)
            tap(screen->btn_Agree());
    }

    QList<SandboxRequest> sent(const QString &path)
    {
        // Reads the "merchant" service's recorded requests for one path, through the fixture's
        // server.
        return m_sandbox.server().requestsTo(u"merchant"_s, path);
    }

private slots:
    void initTestCase() { setUpApp(); }

    void init()
    {
        CountdownClock::install(&m_clock);
        TestKit::resetDevice();
        m_sandbox->clearOverrides();
        m_sandbox->clearRequests();
    }

    void cleanup()
    {
        // QVERIFY returns on failure, so the clock is removed only when customer-service work has
        // settled.
        QVERIFY(customerServiceSettled());
        CountdownClock::install(nullptr);
    }

    void looksAsLaidOut()
    {
        RegisterViewController *screen = openRegistration();
        QVERIFY(screen);
        QCOMPARE(screen->title(), u"注册"_s);
        QVERIFY(!screen->btn_Register()->isEnabled());
        QVERIFY(!screen->btn_Agree()->isSelected());
        QCOMPARE(screen->btn_Send()->title(), u"发送验证码"_s);
        QCOMPARE(screen->btn_Send()->titleColor(StatefulButton::State::Normal), QColor(0xff, 0x85, 0x00));
        QCOMPARE(screen->btn_Send()->titleColor(StatefulButton::State::Disabled), QColor(0x66, 0x66, 0x66));
        QCOMPARE(screen->btn_Agree()->titleColor(StatefulButton::State::Normal), QColor(0x66, 0x66, 0x66));
        QCOMPARE(screen->btn_Protocol()->titleColor(StatefulButton::State::Normal), QColor(0x00, 0x96, 0xff));
        QWidget *footer = screen->footerView();
        // A second call returns the same footer widget, so the footer is not rebuilt on each call.
        QCOMPARE(screen->footerView(), footer);
        auto *login = footer->findChild<BaseButton *>(u"btn_Login"_s);
        QVERIFY(login);
        QCOMPARE(login->title(), u"登录"_s);
    }

    // The checks run in this order, each with its own text, and stop before
    // anything is sent. The SMS code is not checked on the device.
    void checksInOrder_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("shareCode");
        QTest::addColumn<bool>("agree");
        QTest::addColumn<QString>("shown");
        // kNewMerchantPhone passes the phone check, so rows using it test the later checks.
        const QString phone = kNewMerchantPhone;
        const QString badPhone = u"手机号格式不正确！"_s;
        const QString badPassword = u"密码格式不正确！"_s;
        const QString badShare = u"邀请码格式不正确！"_s;
        const QString noConsent = u"请先阅读并同意用户注册协议！"_s;
        // Ten digits fail the phone check even though everything else is valid.
        QTest::newRow("short phone") << u"1370013700"_s << kPassword << u""_s << true << badPhone;
        // Every field is bad and consent is off, yet the phone message wins because that check
        // runs first.
        QTest::newRow("phone first of all") << u"12700137000"_s << u"abc"_s << u"1"_s << false << badPhone;
        QTest::newRow("5-char password") << phone << u"abc12"_s << u""_s << true << badPassword;
        QTest::newRow("han password") << phone << u"密码abcdef"_s << u""_s << true << badPassword;
        // A bad password is reported before a bad invitation and missing consent.
        QTest::newRow("password before invitation") << phone << u"abc"_s << u"1"_s << false << badPassword;
        // The invitation follows the mobile rule: ten digits fail, and so does an eleven-digit
        // number starting with "12".
        QTest::newRow("short invitation") << phone << kPassword << u"1380013800"_s << true << badShare;
        QTest::newRow("invitation not a mobile") << phone << kPassword << u"12800138000"_s << true << badShare;
        // A bad invitation is reported before missing consent.
        QTest::newRow("invitation before consent") << phone << kPassword << u"abc"_s << false << badShare;
        QTest::newRow("no consent") << phone << kPassword << u""_s << false << noConsent;
        // A valid invitation does not replace consent.
        QTest::newRow("no consent, valid invitation") << phone << kPassword << kMerchantPhone << false << noConsent;
    }

    void checksInOrder()
    {
        QFETCH(QString, phone);
        QFETCH(QString, password);
        QFETCH(QString, shareCode);
        QFETCH(bool, agree);
        QFETCH(QString, shown);
        RegisterViewController *screen = openRegistration();
        fill(screen, phone, u"1234"_s, password, shareCode, agree);
        // Phone, code and password are non-empty in every row, which is all the button needs to
        // turn on.
        QVERIFY(screen->btn_Register()->isEnabled());
        tap(screen->btn_Register());
        QCOMPARE(UiProbe::overlayTexts(), QStringList{shown});
        QVERIFY(nothingSent(m_sandbox));
        // Failed checks keep the typed password.
        QCOMPARE(screen->txt_Password()->text(), password);
    }

    // A valid form sends the number, the password and the code as typed,
    // nothing else: the invitation code is checked but never sent.
    void validFormSendsExactlyTheBody_data()
    {
        QTest::addColumn<QString>("shareCode");
        QTest::newRow("no invitation") << QString();
        QTest::newRow("with invitation") << kMerchantPhone;
    }

    void validFormSendsExactlyTheBody()
    {
        QFETCH(QString, shareCode);
        // The override refuses the registration, so the request is recorded without the success
        // flow and its delayed sign-in starting.
        m_sandbox->setOverride(u"merchant"_s, u"account/register"_s,
                               SandboxOverride::json({{u"status"_s, 100103}, {u"des"_s, u"验证码错误"_s}}));
        RegisterViewController *screen = openRegistration();
        // A code with a letter and a password with spaces and symbols go out exactly as typed.
        fill(screen, kNewMerchantPhone, u"12a4"_s, u"p@ss w0rd!"_s, shareCode, true);
        tap(screen->btn_Register());
        QTRY_VERIFY(overlayShown(u"验证码错误"_s));
        const QList<SandboxRequest> requests = sent(u"account/register"_s);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().method, u"POST"_s);
        QCOMPARE(requests.first().path, u"/opi/app/m/account/register"_s);
        // The request carries a "jyw-client" header.
        QVERIFY(requests.first().hasHeader("jyw-client"));
        QCOMPARE(requests.first().json, (QJsonObject{{u"phone"_s, kNewMerchantPhone},
                                                     {u"password"_s, u"p@ss w0rd!"_s},
                                                     {u"captcha"_s, u"12a4"_s}}));
        // One request in total: nothing else, such as the invitation, went to any service.
        QCOMPARE(m_sandbox->requests().size(), 1);
    }

    void buttonIgnoresInvitationAndConsent()
    {
        RegisterViewController *screen = openRegistration();
        type(screen->txt_ShareCode(), kMerchantPhone);
        tap(screen->btn_Agree());
        // An invitation and consent alone leave the button off.
        QVERIFY(!screen->btn_Register()->isEnabled());
        type(screen->txt_Telephone(), u"1"_s);
        type(screen->txt_VerificationCode(), u"1"_s);
        QVERIFY(!screen->btn_Register()->isEnabled());
        type(screen->txt_Password(), u"a"_s);
        // Phone, code and password each hold one character, none in a valid format, and the button
        // turns on.
        QVERIFY(screen->btn_Register()->isEnabled());
        tap(screen->btn_Agree());
        QVERIFY(!screen->btn_Agree()->isSelected());
        // Removing consent leaves the button on.
        QVERIFY(screen->btn_Register()->isEnabled());
        // Deleting the only code character turns the button off again.
        QTest::keyClick(screen->txt_VerificationCode(), Qt::Key_Backspace);
        QVERIFY(!screen->btn_Register()->isEnabled());
    }

    void fieldCaps_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("cap");
        QTest::newRow("phone") << u"txt_Telephone"_s << 11;
        QTest::newRow("invitation") << u"txt_ShareCode"_s << 11;
        QTest::newRow("code") << u"txt_VerificationCode"_s << 4;
        QTest::newRow("password") << u"txt_Password"_s << 20;
    }

    void fieldCaps()
    {
        QFETCH(QString, field);
        QFETCH(int, cap);
        RegisterViewController *screen = openRegistration();
        auto *edit = screen->findChild<BaseTextField *>(field);
        QVERIFY(edit);
        // Types three characters past the cap. For the code field, seven ones become "1111".
        type(edit, QString(cap + 3, u'1'));
        QCOMPARE(edit->text(), QString(cap, u'1'));
        QTest::keyClick(edit, Qt::Key_Backspace);
        // Backspace at the cap removes one character, for example four to three.
        QCOMPARE(edit->text().size(), cap - 1);
    }

    void returnKeyWalksTheFields()
    {
        RegisterViewController *screen = openRegistration();
        type(screen->txt_Telephone(), u"1"_s);
        // Return moves focus through phone, code, password and invitation in that order.
        QTest::keyClick(screen->txt_Telephone(), Qt::Key_Return);
        QVERIFY(screen->txt_VerificationCode()->hasFocus());
        QTest::keyClick(screen->txt_VerificationCode(), Qt::Key_Return);
        QVERIFY(screen->txt_Password()->hasFocus());
        QTest::keyClick(screen->txt_Password(), Qt::Key_Return);
        QVERIFY(screen->txt_ShareCode()->hasFocus());
        // The register button is off (no code, no password): nothing happens.
        QTest::keyClick(screen->txt_ShareCode(), Qt::Key_Return);
        // With the button off, Return in the last field shows nothing.
        QVERIFY(UiProbe::overlayTexts().isEmpty());
        type(screen->txt_VerificationCode(), u"1"_s);
        type(screen->txt_Password(), u"a"_s);
        // Once code and password are filled, Return in the last field submits, and the one-digit
        // phone fails first.
        QTest::keyClick(screen->txt_ShareCode(), Qt::Key_Return);
        QCOMPARE(UiProbe::overlayTexts(), QStringList{u"手机号格式不正确！"_s});
    }

    void sendCodeChecks_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty") << QString() << u"请输入手机号！"_s;
        QTest::newRow("not a mobile") << u"12700137000"_s << u"手机号格式不正确！"_s;
    }

    void sendCodeChecks()
    {
        QFETCH(QString, phone);
        QFETCH(QString, shown);
        RegisterViewController *screen = openRegistration();
        type(screen->txt_Telephone(), phone);
        tap(screen->btn_Send());
        QCOMPARE(UiProbe::overlayTexts(), QStringList{shown});
        QVERIFY(nothingSent(m_sandbox));
        // A failed check leaves the send button free.
        QVERIFY(screen->btn_Send()->isEnabled());
    }

    // A sent code starts the sixty-second wait on the send button.
    void sendCodeStartsCountdown()
    {
        RegisterViewController *screen = openRegistration();
        type(screen->txt_Telephone(), kNewMerchantPhone);
        tap(screen->btn_Send());
        QTRY_VERIFY(overlayShown(u"验证码已发送！"_s));
        const QList<SandboxRequest> requests = sent(u"account/getRegisterCaptcha"_s);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().json, (QJsonObject{{u"phone"_s, kNewMerchantPhone}}));
        QVERIFY(screen->timer());
        QVERIFY(!screen->btn_Send()->isEnabled());
        QCOMPARE(screen->btn_Send()->currentTitle(), u"(60)重新获取"_s);
        // After 1000 ms the title drops from 60 to 59.
        m_clock.advance(1000);
        QCOMPARE(screen->btn_Send()->currentTitle(), u"(59)重新获取"_s);
        // 58000 ms more reach 1, with the button still off.
        m_clock.advance(58000);
        QCOMPARE(screen->btn_Send()->currentTitle(), u"(1)重新获取"_s);
        QVERIFY(!screen->btn_Send()->isEnabled());
        // The last 1000 ms completes the 60 seconds: the button turns on again and its title
        // returns to "发送验证码".
        m_clock.advance(1000);
        QVERIFY(screen->btn_Send()->isEnabled());
        QCOMPARE(screen->btn_Send()->currentTitle(), u"发送验证码"_s);
    }

    // A refused code request, also one whose status passes the request
    // class's rules with a "des", starts no countdown.
    void refusedCodeStartsNoCountdown_data()
    {
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("shown");
        // With no override, the sandbox refuses kMerchantPhone as already registered.
        QTest::newRow("registered number (fixture)") << QJsonObject() << u"该手机号已注册"_s;
        QTest::newRow("700001 with des") << QJsonObject{{u"status"_s, 700001}, {u"des"_s, u"发送过于频繁"_s}}
                                         << u"发送过于频繁"_s;
    }

    void refusedCodeStartsNoCountdown()
    {
        QFETCH(QJsonObject, answer);
        QFETCH(QString, shown);
        if (!answer.isEmpty())
            m_sandbox->setOverride(u"merchant"_s, u"account/getRegisterCaptcha"_s, SandboxOverride::json(answer));
        RegisterViewController *screen = openRegistration();
        type(screen->txt_Telephone(), kMerchantPhone);
        tap(screen->btn_Send());
        QTRY_VERIFY(overlayShown(shown));
        QVERIFY(!overlayShown(u"验证码已发送！"_s));
        // No timer exists, and the button keeps its normal title.
        QVERIFY(!screen->timer());
        QVERIFY(screen->btn_Send()->isEnabled());
        QCOMPARE(screen->btn_Send()->currentTitle(), u"发送验证码"_s);
    }

    // Leaving the screen while the wait runs ends it and frees the button.
    void leavingEndsCountdown()
    {
        RegisterViewController *screen = openRegistration();
        NavigationStack *stack = screen->navigationController();
        type(screen->txt_Telephone(), kNewMerchantPhone);
        tap(screen->btn_Send());
        QTRY_VERIFY(screen->timer());
        // Five seconds into the wait, so leaving interrupts a running countdown.
        m_clock.advance(5000);
        // The footer's login button pushes the sign-in screen over registration.
        tap(screen->footerView()->findChild<BaseButton *>(u"btn_Login"_s));
        QVERIFY(settle(stack, 2));
        QVERIFY(qobject_cast<LoginViewController *>(stack->topViewController()));
        QVERIFY(!screen->timer());
        QVERIFY(screen->btn_Send()->isEnabled());
        // No ticker remains on the clock after leaving.
        QCOMPARE(m_clock.activeTickerCount(), 0);
        stack->popViewControllerAnimated(false);
        QVERIFY(settle(stack, 1));
        // Coming back shows the normal title, not a stale countdown.
        QCOMPARE(screen->btn_Send()->currentTitle(), u"发送验证码"_s);
    }

    void agreementOpensWebPage()
    {
        RegisterViewController *screen = openRegistration();
        NavigationStack *stack = screen->navigationController();
        tap(screen->btn_Protocol());
        QVERIFY(settle(stack, 2));
        auto *page = qobject_cast<ProblemDetailsViewController *>(stack->topViewController());
        QVERIFY(page);
        QCOMPARE(page->title(), u"澄禾服务协议"_s);
        QCOMPARE(page->url(), u"agreement.html"_s);
        // The requested URL is the sandbox root joined with the page's relative url.
        QCOMPARE(page->requestedUrl(), QUrl(m_sandbox->rootUrl() + u"agreement.html"_s));
        // The sandbox has the page, so a newcomer can read it.
        QTRY_COMPARE_WITH_TIMEOUT(m_sandbox->requestsTo(u"pages"_s, u"agreement.html"_s).size(), 1, 20000);
        // The loaded page's own title must match the screen title.
        QTRY_COMPARE_WITH_TIMEOUT(engineView(page)->title(), u"澄禾服务协议"_s, 20000);
    }

    // The whole road: "注册成功！", one sign-in with the same number and
    // password about a second later, the session saved, the customer-service
    // phone fetched, and the new tab bar turned in on its second tab.
    void registrationEndToEnd()
    {
        RegisterViewController *screen = openRegistration();
        fill(screen, kNewMerchantPhone, u"1234"_s, kPassword, QString(), true);
        tap(screen->btn_Register());
        QTRY_VERIFY(overlayShown(u"注册成功！"_s));
        QCOMPARE(sent(u"account/register"_s).size(), 1);
        // The sign-in has not been sent yet right after "注册成功！".
        QVERIFY(sent(u"account/login"_s).isEmpty());

        // The sign-in follows a second later on the app's clock.
        m_sandbox->clearRequests();
        // One millisecond before kSignInDelayMs nothing is sent. The last millisecond then
        // triggers the sign-in.
        m_clock.advance(RegisterViewController::kSignInDelayMs - 1);
        QVERIFY(nothingSent(m_sandbox));
        m_clock.advance(1);
        // The sign-in request goes out asynchronously, so this polls for up to five seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!sent(u"account/login"_s).isEmpty(), 5000);
        const QList<SandboxRequest> logins = sent(u"account/login"_s);
        // The sign-in body holds only the number and password used to register.
        QCOMPARE(logins.first().json, (QJsonObject{{u"phone"_s, kNewMerchantPhone}, {u"password"_s, kPassword}}));

        QTRY_VERIFY(tabBarRoot());
        // The tab bar opens on index 1, with four tabs.
        QCOMPARE(tabBarRoot()->selectedIndex(), 1);
        QCOMPARE(tabBarRoot()->viewControllers().size(), 4);
        // The root was replaced through a transition.
        QVERIFY(rootTransition());
        QVERIFY(UserDataHelp::isLogin());
        // The session holds the new merchant's id, 10088, and the number that was registered.
        QCOMPARE(UserDataHelp::getUserId(), QJsonValue(10088));
        QCOMPARE(UserDataHelp::getUserPhone(), kNewMerchantPhone);
        // The customer-service number arrives after sign-in, so this polls.
        QTRY_COMPARE(UserDataHelp::getCustomerServicePhone(), u"400-800-8000"_s);
        // Exactly one sign-in, however long one waits.
        runOutScreenDelays(m_clock);
        // After all delays and network activity have finished, the count is still one, so the
        // sign-in is never repeated.
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(sent(u"account/login"_s).size(), 1);
    }

    // A registration answer with a "des" is a refusal even when its status
    // reaches the screen: no "注册成功！", no sign-in.
    void passThroughStatusShowsDes_data()
    {
        QTest::addColumn<int>("status");
        for (int status : {700001, 700002, 700003, 600002, 100400})
            QTest::addRow("%d", status) << status;
    }

    void passThroughStatusShowsDes()
    {
        QFETCH(int, status);
        m_sandbox->setOverride(u"merchant"_s, u"account/register"_s,
                               SandboxOverride::json({{u"status"_s, status}, {u"des"_s, u"注册暂不可用"_s}}));
        RegisterViewController *screen = openRegistration();
        fill(screen, kNewMerchantPhone, u"1234"_s, kPassword, QString(), true);
        tap(screen->btn_Register());
        QTRY_VERIFY(overlayShown(u"注册暂不可用"_s));
        QVERIFY(!overlayShown(u"注册成功！"_s));
        // Longer than the second after which a success would sign in.
        m_sandbox->clearRequests();
        // Twice the sign-in delay passes with nothing sent.
        m_clock.advance(RegisterViewController::kSignInDelayMs * 2);
        QVERIFY(nothingSent(m_sandbox));
        // The registration screen stays on top.
        QCOMPARE(UiProbe::topViewController(), screen);
    }

    // The automatic sign-in puts the tab bar in only over a saved session;
    // otherwise the merchant stays here, told why, with the kept number of
    // an earlier merchant untouched.
    void signInWithoutSessionKeepsScreen_data()
    {
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("shown");
        // Each answer starts from a full session answer for 10088. One drops merchantInfo, one
        // drops token, and one adds status 700003 with a des.
        QJsonObject noInfo = sessionAnswer(10088, kNewMerchantPhone);
        noInfo.remove(u"merchantInfo"_s);
        QJsonObject noToken = sessionAnswer(10088, kNewMerchantPhone);
        noToken.remove(u"token"_s);
        QJsonObject passThrough = sessionAnswer(10088, kNewMerchantPhone);
        passThrough.insert(u"status"_s, 700003);
        passThrough.insert(u"des"_s, u"请重新登录"_s);
        const QString serverError = u"服务器错误，请您稍后刷新试试"_s;
        // A missing merchantInfo or token shows the server-error text, not a des.
        QTest::newRow("no merchantInfo") << noInfo << serverError;
        QTest::newRow("no token") << noToken << serverError;
        QTest::newRow("700003 with des") << passThrough << u"请重新登录"_s;
        QTest::newRow("refused") << QJsonObject{{u"status"_s, 100101}, {u"des"_s, u"账号或密码错误"_s}}
                                 << u"账号或密码错误"_s;
    }

    void signInWithoutSessionKeepsScreen()
    {
        QFETCH(QJsonObject, answer);
        QFETCH(QString, shown);
        // Stores an earlier merchant's number and image URL, which must survive the failed
        // sign-in.
        keepEarlierMerchant(kMerchantPhone, u"http://127.0.0.1:1/face.png"_s);
        m_sandbox->setOverride(u"merchant"_s, u"account/login"_s, SandboxOverride::json(answer));
        RegisterViewController *screen = openRegistration();
        fill(screen, kNewMerchantPhone, u"1234"_s, kPassword, QString(), true);
        tap(screen->btn_Register());
        QTRY_VERIFY(overlayShown(u"注册成功！"_s));
        // Advancing the full delay at once starts the sign-in.
        m_clock.advance(RegisterViewController::kSignInDelayMs);
        QTRY_VERIFY_WITH_TIMEOUT(overlayShown(shown), 5000);
        QCOMPARE(sent(u"account/login"_s).size(), 1);
        QVERIFY(!tabBarRoot());
        QVERIFY(!rootTransition());
        QCOMPARE(UiProbe::topViewController(), screen);
        QVERIFY(!UserDataHelp::isLogin());
        QCOMPARE(UserDataHelp::getUserPhone(), kMerchantPhone);
        QCOMPARE(UserDataHelp::getMerchantImageUrl(), u"http://127.0.0.1:1/face.png"_s);
        // No customer-service request went to the "public" service, because no session was saved.
        QVERIFY(m_sandbox->requestsTo(u"public"_s, u"cs"_s).isEmpty());
    }
};

APP_TEST_MAIN(TestRegister)
#include "tst_register.moc"

