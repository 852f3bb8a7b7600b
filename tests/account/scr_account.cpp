/*
 * Renders the sign-in, registration, two-step recovery and password-change screens to image files
 * for review by eye. initTestCase registers the screens as at start-up and installs a manual
 * countdown clock, and init resets the device before each slot. Each slot opens the sign-in screen
 * as the root of a new stack, pushes the screen under test when there is one, types into its
 * fields and calls render at each state worth seeing. Tests here check only that the screens open;
 * how a picture looks is judged by eye.
 */
#include "account/AccountTestKit.h"
#include "account/FindPassword01ViewController.h"
#include "account/FindPassword02ViewController.h"
#include "account/LoginViewController.h"
#include "account/RegisterViewController.h"
#include "controls/SmsCodeRow.h"
#include "account/UpdatePasswordViewController.h"
#include "support/TestKit.h"
#include "support/TestMain.h"
#include "ui/BaseButton.h"
#include "ui/BaseTextField.h"
#include "ui/CountdownButton.h"
#include "ui/NoHighlitedButton.h"
#include "util/CountdownClock.h"

using namespace AccountTestKit;
using namespace Qt::StringLiterals;
using TestKit::render;

// Pictures of the sign-in, registration, recovery and change screens for
// review by eye (build/.../screens/account-*.png).
class AccountScreenPictures : public QObject
{
    Q_OBJECT

    ManualCountdownClock m_clock;

    // Shows the sign-in screen as root, then pushes the requested screen without animation and
    // waits until the stack holds both. Returns null if either screen does not cast to its class
    // or the stack never settles at two.
    template <typename Screen>
    Screen *pushOnSignIn(const QString &storyboard, const QString &identifier)
    {
        auto *login = showAsRoot<LoginViewController>(u"LoginOrRegister"_s, u"loginVC"_s);
        auto *screen = qobject_cast<Screen *>(CommonHelp::viewControllerWithStoryboardName(storyboard, identifier));
        if (!login || !screen)
            return nullptr;
        login->navigationController()->pushViewController(screen, false);
        return settle(login->navigationController(), 2) ? screen : nullptr;
    }

private slots:
    void initTestCase()
    {
        setUpApp();
        // From here on every countdown reads m_clock rather than real time, so a picture shows the
        // same countdown state on every run; m_clock is a member so it lives as long as the whole
        // test case.
        CountdownClock::install(&m_clock);
    }

    void init() { TestKit::resetDevice(); }

    void signIn()
    {
        // With a kept earlier merchant, the sign-in screen opens with the phone already filled, so
        // only the password needs typing.
        keepEarlierMerchant(kMerchantPhone, QString());
        auto *login = showAsRoot<LoginViewController>(u"LoginOrRegister"_s, u"loginVC"_s);
        QVERIFY(login);
        render(u"account-signin"_s);
        type(login->txt_Password(), kPassword);
        render(u"account-signin-filled"_s);
        // The refusal overlay is shown directly, with no request, just to picture how it looks
        // over the form.
        LoadingOverlay::showError(u"账号或密码错误"_s);
        QVERIFY(UiProbe::waitForStillness()); // the fade-in is over for the picture
        render(u"account-signin-refused"_s);
    }

    void registration()
    {
        auto *screen = pushOnSignIn<RegisterViewController>(u"LoginOrRegister"_s, u"registerVC"_s);
        QVERIFY(screen);
        render(u"account-register"_s);
        type(screen->txt_Telephone(), kNewMerchantPhone);
        type(screen->txt_VerificationCode(), u"1234"_s);
        type(screen->txt_Password(), kPassword);
        tap(screen->btn_Agree());
        // Starts the SMS countdown, then moves the manual clock on by exactly 3000 ms, so the
        // button is caught part-way through its count.
        screen->smsCodeRow()->startCountdown();
        m_clock.advance(3000);
        render(u"account-register-filled"_s);
    }

    void recovery()
    {
        auto *step1 = pushOnSignIn<FindPassword01ViewController>(u"LoginOrRegister"_s, u"findPassword01VC"_s);
        QVERIFY(step1);
        type(step1->txt_Telephone(), kMerchantPhone);
        render(u"account-recovery-1"_s);

        // Step two is built by hand and pushed over step one, so the stack holds sign-in, step one
        // and step two, hence the settle at three.
        auto *step2 = qobject_cast<FindPassword02ViewController *>(
            CommonHelp::viewControllerWithStoryboardName(u"LoginOrRegister"_s, u"findPassword02VC"_s));
        QVERIFY(step2);
        NavigationStack *stack = step1->navigationController();
        stack->pushViewController(step2, false);
        QVERIFY(settle(stack, 3));
        type(step2->txt_Password1(), kPassword);
        render(u"account-recovery-2"_s);
    }

    void change()
    {
        // The change screen comes from the "Me" storyboard, yet is pushed on the sign-in stack
        // with nobody signed in, since only its look is wanted.
        auto *screen = pushOnSignIn<UpdatePasswordViewController>(u"Me"_s, u"updatePasswordVC"_s);
        QVERIFY(screen);
        render(u"account-change-password"_s);
    }
};

APP_TEST_MAIN(AccountScreenPictures)
#include "scr_account.moc"
