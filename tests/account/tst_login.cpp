/*
 * Tests the sign-in screen in the real window against the in-process sandbox. init resets the
 * device and clears the sandbox's overrides and request log, so each test's counts start at zero.
 * Each test opens the screen as the root of a new stack, types and taps as a user would, then
 * checks the overlay texts, the requests the sandbox recorded, what UserDataHelp holds, and
 * whether the window's root is still the stack or has become the tab bar. Overrides replace the
 * sandbox's answer to account/login with a shaped JSON answer. cleanup waits for the
 * customer-service request that a successful sign-in sets off.
 */
#include "account/AccountTestKit.h"
#include "account/FindPassword01ViewController.h"
#include "account/LoginViewController.h"
#include "account/RegisterViewController.h"
#include "net/JYWNetworkingHelp.h"
#include "support/TestMain.h"
#include "ui/BaseButton.h"
#include "ui/BaseTextField.h"
#include "ui/InputManager.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QJsonObject>
#include <QUrlQuery>

#include <algorithm>

using namespace AccountTestKit;
using namespace Qt::StringLiterals;

// The sign-in screen in the real window against the in-process sandbox:
// what it checks before sending, what it sends, and what the merchant sees
// after each kind of answer.
class TestLogin : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;

    // One pass of the event loop after showing lets the screen's queued start-up work run before a
    // test types. Returns null when the registry gives a screen of another class.
    LoginViewController *openLogin()
    {
        auto *login = showAsRoot<LoginViewController>(u"LoginOrRegister"_s, u"loginVC"_s);
        if (login)
            QCoreApplication::processEvents();
        return login;
    }

    void fill(LoginViewController *login, const QString &phone, const QString &password)
    {
        type(login->txt_Telephone(), phone);
        type(login->txt_Password(), password);
    }

    // The session store holds nothing of a signed-in merchant.
    static bool signedOut()
    {
        // All three must hold: not flagged as signed in, no id at all (undefined, not just null),
        // and no token.
        return !UserDataHelp::isLogin() && UserDataHelp::getUserId().isUndefined() && UserDataHelp::getToken().isNull();
    }

private slots:
    void initTestCase() { setUpApp(); }

    void init()
    {
        TestKit::resetDevice();
        m_sandbox->clearOverrides();
        m_sandbox->clearRequests();
    }

    // A sign-in in this test fires a customer-service request nobody waits for; letting it land
    // here keeps it out of the request log the next test's init has just cleared.
    void cleanup() { QVERIFY(customerServiceSettled()); }

    void looksAsLaidOut()
    {
        LoginViewController *login = openLogin();
        QVERIFY(login);
        QCOMPARE(login->title(), u"登录"_s);
        // Both fields start empty, so the button starts off.
        QVERIFY(!login->btn_Login()->isEnabled());
        QCOMPARE(login->btn_FotgetPassword()->titleColor(StatefulButton::State::Normal), QColor(0x00, 0x96, 0xff));
        // Asking twice gives the same object: the footer is made once and kept.
        auto *footer = login->footerView();
        QCOMPARE(login->footerView(), footer);
        auto *registerButton = footer->findChild<BaseButton *>(u"btn_Register"_s);
        QVERIFY(registerButton);
        QCOMPARE(registerButton->title(StatefulButton::State::Normal), u"免费注册"_s);
    }

    // Each check stops the sign-in with its own text, the phone first; none
    // of them lets a request out.
    void checksInOrder_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("shown");
        const QString badPhone = u"手机号格式不正确！"_s;
        const QString badPassword = u"密码格式不正确！"_s;
        // The phone rows cover length, a refused second digit, and a non-digit; "phone before
        // password" has both fields bad yet expects only the phone text, which proves the phone is
        // checked first.
        QTest::newRow("10 digits") << u"1380013800"_s << kPassword << badPhone;
        QTest::newRow("second digit 2") << u"12800138000"_s << kPassword << badPhone;
        QTest::newRow("second digit 6") << u"16800138000"_s << kPassword << badPhone;
        QTest::newRow("letters") << u"1380013800a"_s << kPassword << badPhone;
        QTest::newRow("phone before password") << u"138"_s << u"abc"_s << badPhone;
        QTest::newRow("5-char password") << kMerchantPhone << u"abc12"_s << badPassword;
        QTest::newRow("han in password") << kMerchantPhone << u"abc一123"_s << badPassword;
        // The last code point of the common Han range is refused like any other, so the range
        // check includes its end.
        QTest::newRow("han at the range's end") << kMerchantPhone << u"abc\u9fa5123"_s << badPassword;
    }

    void checksInOrder()
    {
        QFETCH(QString, phone);
        QFETCH(QString, password);
        QFETCH(QString, shown);
        LoginViewController *login = openLogin();
        fill(login, phone, password);
        // Both fields are non-empty, so the button is on; the refusal therefore comes from the
        // checks made on the tap, not from a disabled button.
        QVERIFY(login->btn_Login()->isEnabled());
        tap(login->btn_Login());
        // Exactly one overlay text: a failed check stops at its own message.
        QCOMPARE(UiProbe::overlayTexts(), QStringList{shown});
        QVERIFY(nothingSent(m_sandbox));
        // A refused sign-in leaves both fields as typed.
        QCOMPARE(login->txt_Telephone()->text(), phone);
        QCOMPARE(login->txt_Password()->text(), password);
    }

    // A paste into a shorter password goes in whole (never cut into another
    // password), past the cap of 20; the check then refuses the 21
    // characters and nothing is sent.
    void pastedOverlongPasswordIsRefusedBySignIn()
    {
        LoginViewController *login = openLogin();
        type(login->txt_Telephone(), kMerchantPhone);
        type(login->txt_Password(), u"abc"_s);
        // "abc" plus the 18 pasted characters makes 21, one over the typing cap of 20, yet the
        // paste goes in whole.
        QGuiApplication::clipboard()->setText(u"123456789012345678"_s);
        QTest::keySequence(login->txt_Password(), QKeySequence::Paste);
        QCOMPARE(login->txt_Password()->text(), u"abc123456789012345678"_s);
        tap(login->btn_Login());
        QCOMPARE(UiProbe::overlayTexts(), QStringList{u"密码格式不正确！"_s});
        QVERIFY(nothingSent(m_sandbox));
    }

    void fieldCaps()
    {
        LoginViewController *login = openLogin();
        // Twelve digits are typed and the twelfth is dropped at the cap of eleven; a backspace
        // then leaves ten.
        type(login->txt_Telephone(), u"138001380009"_s);
        QCOMPARE(login->txt_Telephone()->text(), u"13800138000"_s);
        QTest::keyClick(login->txt_Telephone(), Qt::Key_Backspace);
        QCOMPARE(login->txt_Telephone()->text(), u"1380013800"_s);
        // Twenty-three characters are typed and the first twenty kept; a backspace leaves
        // nineteen.
        type(login->txt_Password(), u"abcdefghij0123456789xyz"_s);
        QCOMPARE(login->txt_Password()->text(), u"abcdefghij0123456789"_s);
        QTest::keyClick(login->txt_Password(), Qt::Key_Backspace);
        QCOMPARE(login->txt_Password()->text().size(), 19);
    }

    void buttonFollowsBothFields()
    {
        LoginViewController *login = openLogin();
        // The button checks only that both fields hold something: a lone "1" and "a" are enough to
        // turn it on.
        type(login->txt_Telephone(), u"1"_s);
        QVERIFY(!login->btn_Login()->isEnabled());
        type(login->txt_Password(), u"a"_s);
        QVERIFY(login->btn_Login()->isEnabled());
        QTest::keyClick(login->txt_Telephone(), Qt::Key_Backspace);
        QVERIFY(!login->btn_Login()->isEnabled());
    }

    void returnKey()
    {
        LoginViewController *login = openLogin();
        // With an empty phone the button is off: return in the password field does nothing.
        type(login->txt_Password(), kPassword);
        QTest::keyClick(login->txt_Password(), Qt::Key_Return);
        QVERIFY(UiProbe::overlayTexts().isEmpty());
        QVERIFY(nothingSent(m_sandbox));

        // Return in the phone field moves the focus to the password; Return there submits, now
        // that the button is on.
        type(login->txt_Telephone(), kMerchantPhone);
        QTest::keyClick(login->txt_Telephone(), Qt::Key_Return);
        QVERIFY(login->txt_Password()->hasFocus());
        QTest::keyClick(login->txt_Password(), Qt::Key_Return);
        QTRY_COMPARE(m_sandbox->requestsTo(u"merchant"_s, u"account/login"_s).size(), 1);
        // The tab bar becoming the root shows the Return-key sign-in went through like a tap.
        QTRY_VERIFY(tabBarRoot());
    }

    // The whole road: exactly the two fields to the merchant server, the
    // session saved, the customer-service phone fetched, and the tab bar
    // turned in over the sign-in stack.
    void signInEndToEnd()
    {
        LoginViewController *login = openLogin();
        fill(login, kMerchantPhone, kPassword);
        tap(login->btn_Login());

        QTRY_VERIFY(tabBarRoot());
        // Exactly one login request, as a POST to the merchant server's full path, carrying the
        // client header and a body of only phone and password.
        const QList<SandboxRequest> sent = m_sandbox->requestsTo(u"merchant"_s, u"account/login"_s);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().method, u"POST"_s);
        QCOMPARE(sent.first().path, u"/opi/app/m/account/login"_s);
        QVERIFY(sent.first().hasHeader("jyw-client"));
        QCOMPARE(sent.first().json,
                 (QJsonObject{{u"phone"_s, kMerchantPhone}, {u"password"_s, kPassword}}));

        QVERIFY(UserDataHelp::isLogin());
        // With no override, the id, token and merchant name come from the sandbox's own account
        // for this phone.
        QCOMPARE(UserDataHelp::getUserId(), QJsonValue(10086));
        QCOMPARE(UserDataHelp::getToken(), u"sandbox-token-10086"_s);
        QCOMPARE(UserDataHelp::getUserPhone(), kMerchantPhone);
        QCOMPARE(UserDataHelp::getMerchantInfo().value(u"name"_s).toString(), u"澄禾体验店"_s);
        QVERIFY(!UserDataHelp::isSubMerchant());

        TabBarController *tabs = tabBarRoot();
        // A full merchant gets four tabs with the first one chosen; a sub-merchant gets three.
        QCOMPARE(tabs->viewControllers().size(), 4);
        QCOMPARE(tabs->selectedIndex(), 0);
        // The sign-in stack turns away as a page over the new root for a second.
        QVERIFY(rootTransition());
        // The transition picture is removed once the turn ends, well within three seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!rootTransition(), 3000);

        // The customer-service phone is fetched after sign-in with a GET that carries the new
        // merchant id and token in its query.
        QTRY_COMPARE(UserDataHelp::getCustomerServicePhone(), u"400-800-8000"_s);
        const QList<SandboxRequest> cs = m_sandbox->requestsTo(u"public"_s, u"cs"_s);
        QCOMPARE(cs.size(), 1);
        QCOMPARE(cs.first().method, u"GET"_s);
        QCOMPARE(cs.first().query.queryItemValue(u"merchantId"_s), u"10086"_s);
        QCOMPARE(cs.first().query.queryItemValue(u"token"_s), u"sandbox-token-10086"_s);
    }

    void subMerchantGetsThreeTabs()
    {
        LoginViewController *login = openLogin();
        fill(login, kSubMerchantPhone, kPassword);
        tap(login->btn_Login());
        // The sub-merchant flag comes from the sign-in answer and decides the tab count.
        QTRY_VERIFY(tabBarRoot());
        QVERIFY(UserDataHelp::isSubMerchant());
        QCOMPARE(tabBarRoot()->viewControllers().size(), 3);
    }

    // The server's refusal is shown as it comes, and the form stays as typed
    // for another try.
    void wrongPasswordKeepsForm()
    {
        LoginViewController *login = openLogin();
        fill(login, kMerchantPhone, u"wrong999"_s);
        tap(login->btn_Login());
        // The server's own refusal text is shown; QTRY is needed because the answer arrives later.
        QTRY_VERIFY(overlayShown(u"账号或密码错误"_s));
        QCOMPARE(m_sandbox->requestsTo(u"merchant"_s, u"account/login"_s).size(), 1);
        QVERIFY(stackRoot());
        QCOMPARE(UiProbe::topViewController(), login);
        QCOMPARE(login->txt_Telephone()->text(), kMerchantPhone);
        QCOMPARE(login->txt_Password()->text(), u"wrong999"_s);
        QVERIFY(signedOut());
        // No customer-service request follows a refused sign-in.
        QVERIFY(m_sandbox->requestsTo(u"public"_s, u"cs"_s).isEmpty());

        // At once again, with the right password.
        login->txt_Password()->clear();
        type(login->txt_Password(), kPassword);
        tap(login->btn_Login());
        QTRY_VERIFY(tabBarRoot());
    }

    // Statuses that pass the request class's rules with a "des" are refusals
    // all the same on this screen: the "des" shows, nothing is saved.
    void passThroughStatusShowsDes_data()
    {
        QTest::addColumn<int>("status");
        // Statuses the request class lets through when a "des" is present; here each still counts
        // as a refusal.
        for (int status : {700001, 700002, 700003, 600002, 100400})
            QTest::addRow("%d", status) << status;
    }

    void passThroughStatusShowsDes()
    {
        QFETCH(int, status);
        keepEarlierMerchant(kMerchantPhone, QString());
        // A complete session answer with only the status and "des" changed, so the refusal comes
        // from the "des" even though every session key is there.
        QJsonObject answer = sessionAnswer(10086, kMerchantPhone);
        answer.insert(u"status"_s, status);
        answer.insert(u"des"_s, u"账户状态异常"_s);
        m_sandbox->setOverride(u"merchant"_s, u"account/login"_s, SandboxOverride::json(answer));

        LoginViewController *login = openLogin();
        // The kept phone fills the phone field, so only the password is typed.
        type(login->txt_Password(), kPassword);
        tap(login->btn_Login());
        QTRY_VERIFY(overlayShown(u"账户状态异常"_s));
        QVERIFY(signedOut());
        QCOMPARE(UiProbe::topViewController(), login);
        QCOMPARE(login->txt_Password()->text(), kPassword);
        // No page turn was started, so the window never began to leave the sign-in stack.
        QVERIFY(!rootTransition());
        QVERIFY(m_sandbox->requestsTo(u"public"_s, u"cs"_s).isEmpty());
    }

    // A "des" that is no text makes the answer a garbled one: the merchant
    // sees what any garbled answer shows, never the number, and is not
    // signed in, whatever the status.
    void desThatIsNoText_data()
    {
        QTest::addColumn<QJsonValue>("des");
        QTest::addColumn<int>("status");
        // A decimal, a whole number, a bool and an object: none of them is text, and the status
        // varies from 0 to a pass-through status.
        QTest::newRow("a number") << QJsonValue(123456789.25) << 0;
        QTest::newRow("a number, 700001") << QJsonValue(123456789.25) << 700001;
        QTest::newRow("a whole number") << QJsonValue(404) << 1;
        QTest::newRow("true") << QJsonValue(true) << 0;
        QTest::newRow("a record") << QJsonValue(QJsonObject{{u"text"_s, u"账户状态异常"_s}}) << 0;
    }
    void desThatIsNoText()
    {
        QFETCH(QJsonValue, des);
        QFETCH(int, status);
        QJsonObject answer = sessionAnswer(10086, kMerchantPhone);
        answer.insert(u"status"_s, status);
        answer.insert(u"des"_s, des);
        m_sandbox->setOverride(u"merchant"_s, u"account/login"_s, SandboxOverride::json(answer));

        LoginViewController *login = openLogin();
        fill(login, kMerchantPhone, kPassword);
        tap(login->btn_Login());
        // Any "des" that is not text shows the general server-error text.
        QTRY_VERIFY(overlayShown(JYWNetworkingHelp::serverErrorText()));
        const QStringList shown = UiProbe::overlayTexts();
        // The number in "des" never reaches the screen, in whole or in part.
        QVERIFY(std::none_of(shown.cbegin(), shown.cend(),
                             [](const QString &text) { return text.contains(u"123456789"_s) || text.contains(u"404"_s); }));
        QVERIFY(signedOut());
        QCOMPARE(UiProbe::topViewController(), login);
        QVERIFY(!rootTransition());
    }

    // "des" alone makes an error: a server that answers its successes with
    // another status, and without "des", signs the merchant in all the same.
    void signInWithoutDesWhateverTheStatus_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QJsonValue>("des");
        // An undefined value marks the rows in which "des" is left out of the answer altogether.
        const QJsonValue none(QJsonValue::Undefined);
        QTest::newRow("status 1, no des") << 1 << none;
        QTest::newRow("status 1, null des") << 1 << QJsonValue(QJsonValue::Null);
        QTest::newRow("status 1, empty des") << 1 << QJsonValue(QString());
        QTest::newRow("700001, no des") << 700001 << none;
    }

    void signInWithoutDesWhateverTheStatus()
    {
        QFETCH(int, status);
        QFETCH(QJsonValue, des);
        QJsonObject answer = sessionAnswer(10086, kMerchantPhone);
        answer.insert(u"status"_s, status);
        // "des" is removed, then put back only when the row gives one, which yields the three
        // cases: absent, null and empty string.
        answer.remove(u"des"_s);
        if (!des.isUndefined())
            answer.insert(u"des"_s, des);
        m_sandbox->setOverride(u"merchant"_s, u"account/login"_s, SandboxOverride::json(answer));

        LoginViewController *login = openLogin();
        fill(login, kMerchantPhone, kPassword);
        tap(login->btn_Login());
        QTRY_VERIFY(tabBarRoot());
        QVERIFY(UserDataHelp::isLogin());
        // The token comes from sessionAnswer, not from the sandbox's own account, so it is this
        // overridden answer that signed the merchant in.
        QCOMPARE(UserDataHelp::getToken(), u"token-10086"_s);
        QVERIFY(!overlayShown(u"服务器错误，请您稍后刷新试试"_s));
    }

    // An answer without the session keys is no sign-in: nothing is written,
    // so the kept phone and picture of the last merchant survive, and the
    // merchant is told instead of being sent round to a new sign-in screen.
    void answerWithoutSessionKeepsPhoneAndImage_data()
    {
        QTest::addColumn<QJsonObject>("answer");
        // Each row removes one session key from an otherwise whole answer whose phone differs from
        // the kept one; "bare success" carries only status 0.
        const QJsonObject whole = sessionAnswer(10086, u"13811112222"_s);
        QJsonObject noInfo = whole;
        noInfo.remove(u"merchantInfo"_s);
        QJsonObject noToken = whole;
        noToken.remove(u"token"_s);
        QJsonObject noId = whole;
        noId.remove(u"merchantId"_s);
        QTest::newRow("no merchantInfo") << noInfo;
        QTest::newRow("no token") << noToken;
        QTest::newRow("no merchantId") << noId;
        QTest::newRow("bare success") << QJsonObject{{u"status"_s, 0}};
    }

    void answerWithoutSessionKeepsPhoneAndImage()
    {
        QFETCH(QJsonObject, answer);
        const QString image = m_sandbox->rootUrl() + u"app/v2/face.png"_s;
        // Seeds the phone and picture of an earlier merchant so the test can check they survive.
        keepEarlierMerchant(kMerchantPhone, image);
        m_sandbox->setOverride(u"merchant"_s, u"account/login"_s, SandboxOverride::json(answer));

        LoginViewController *login = openLogin();
        type(login->txt_Password(), kPassword);
        tap(login->btn_Login());
        QTRY_VERIFY(overlayShown(u"服务器错误，请您稍后刷新试试"_s));
        // The kept phone and picture are still the earlier merchant's, not the phone in the
        // answer, so nothing from this answer was written.
        QCOMPARE(UserDataHelp::getUserPhone(), kMerchantPhone);
        QCOMPARE(UserDataHelp::getMerchantImageUrl(), image);
        QVERIFY(signedOut());
        QCOMPARE(UiProbe::topViewController(), login);
        QVERIFY(!rootTransition());
        QVERIFY(m_sandbox->requestsTo(u"public"_s, u"cs"_s).isEmpty());
    }

    // After sign-out the screen offers the last merchant's number and shows
    // its picture, round.
    void keptPhoneAndImage()
    {
        // A 40 by 40 picture of one solid colour, encoded as PNG and served by the sandbox, so its
        // centre pixel is known.
        QImage picture(40, 40, QImage::Format_RGB32);
        picture.fill(QColor(0x12, 0xab, 0x34));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        m_sandbox->setOverride(u"app"_s, u"face.png"_s, SandboxOverride::text(png, "image/png"));
        keepEarlierMerchant(kMerchantPhone, m_sandbox->rootUrl() + u"app/v2/face.png"_s);

        LoginViewController *login = openLogin();
        QCOMPARE(login->txt_Telephone()->text(), kMerchantPhone);
        // A null image gives an invalid colour, so QTRY keeps polling until the downloaded picture
        // is on the header.
        auto centre = [login] {
            const QImage shown = login->headerImageView()->pixmap().toImage();
            return shown.isNull() ? QColor() : shown.pixelColor(shown.width() / 2, shown.height() / 2);
        };
        QTRY_COMPARE(centre(), QColor(0x12, 0xab, 0x34));
        const QImage shown = login->headerImageView()->pixmap().toImage();
        // Round: the corners stay clear.
        QCOMPARE(shown.pixelColor(0, 0).alpha(), 0);
        // The picture was fetched once.
        QCOMPARE(m_sandbox->requestsTo(u"app"_s, u"face.png"_s).size(), 1);
    }

    // Signing out keeps the number: the next sign-in screen offers it.
    void signOutOffersLastNumber()
    {
        LoginViewController *login = openLogin();
        fill(login, kSubMerchantPhone, kPassword);
        tap(login->btn_Login());
        QTRY_VERIFY(tabBarRoot());
        // Waits for the customer-service answer first, so it cannot land after sign-out.
        QVERIFY(customerServiceSettled());
        // Signing out replaces the tab bar with a stack whose top is a fresh sign-in screen.
        CommonHelp::loginOut();
        QVERIFY(!UserDataHelp::isLogin());
        QVERIFY(stackRoot());
        auto *next = qobject_cast<LoginViewController *>(UiProbe::topViewController());
        QVERIFY(next);
        // The new screen offers the number just used, with the password empty.
        QCOMPARE(next->txt_Telephone()->text(), kSubMerchantPhone);
        QVERIFY(next->txt_Password()->text().isEmpty());
    }

    void nothingKeptShowsPlaceholder()
    {
        LoginViewController *login = openLogin();
        QVERIFY(login->txt_Telephone()->text().isEmpty());
        // With nothing kept, the header still holds a picture, the placeholder, and nothing is
        // fetched.
        QVERIFY(!login->headerImageView()->pixmap().isNull());
        QVERIFY(nothingSent(m_sandbox));
    }

    void registrationAndRecoveryLinks()
    {
        LoginViewController *login = openLogin();
        NavigationStack *stack = login->navigationController();
        // The footer's register button pushes registration; popping it leaves the stack at one
        // again before the recovery link is tried.
        tap(login->footerView()->findChild<BaseButton *>(u"btn_Register"_s));
        QVERIFY(settle(stack, 2));
        QVERIFY(qobject_cast<RegisterViewController *>(stack->topViewController()));
        stack->popViewControllerAnimated(false);
        QVERIFY(settle(stack, 1));

        // The forgot-password button pushes the first recovery step.
        tap(login->btn_FotgetPassword());
        QVERIFY(settle(stack, 2));
        QVERIFY(qobject_cast<FindPassword01ViewController *>(stack->topViewController()));
    }

    // Opened from registration, "免费注册" goes back there instead of
    // stacking a second registration.
    void registerButtonPopsBackToRegistration()
    {
        auto *registration = showAsRoot<RegisterViewController>(u"LoginOrRegister"_s, u"registerVC"_s);
        QVERIFY(registration);
        NavigationStack *stack = registration->navigationController();
        // Registration is the root here, and its footer button pushes the sign-in screen on top of
        // it.
        tap(registration->footerView()->findChild<BaseButton *>(u"btn_Login"_s));
        QVERIFY(settle(stack, 2));
        auto *login = qobject_cast<LoginViewController *>(stack->topViewController());
        QVERIFY(login);
        // Sign-in's register button pops back rather than pushing, so the stack drops to one and
        // its top is the same registration screen.
        tap(login->footerView()->findChild<BaseButton *>(u"btn_Register"_s));
        QVERIFY(settle(stack, 1));
        QCOMPARE(stack->topViewController(), registration);
    }
};

APP_TEST_MAIN(TestLogin)
#include "tst_login.moc"
