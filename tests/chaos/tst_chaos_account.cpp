// The chaos walkthrough of the merchant's own side of the app: registration,
// password recovery, the cash-password roads (first set, change, forgotten),
// the gesture lock (set, verify, set again, off), the 我 tab and its pages,
// and the message centre (list, paging, a message), against the sandbox in
// chaos mode (one answer in five wrong), for a fixed list of seeds and for
// CHAOS_SEED from the environment. After every move the invariants of
// ChaosInvariants must hold; a failure names the seed and the faults dealt.
#include "support/ChaosWalk.h"
#include "support/KeychainWait.h"
#include "support/NumberPadTouch.h"
#include "support/RecordingSharePanel.h"
#include "support/SandboxFixture.h"
#include "support/TestMain.h"
#include "support/UiProbe.h"
#include "support/UserMoves.h"

#include "AppScreens.h"
#include "account/FindPassword01ViewController.h"
#include "account/FindPassword02ViewController.h"
#include "account/LoginViewController.h"
#include "account/RegisterViewController.h"
#include "app/AppStatusPresenter.h"
#include "app/CommonHelp.h"
#include "app/NavigationController.h"
#include "app/TabBarController.h"
#include "merchant/settings/AboutViewController.h"
#include "merchant/settings/ContactUsViewController.h"
#include "merchant/messages/InfoCenterEditViewController.h"
#include "merchant/messages/InfoDetailViewController.h"
#include "merchant/me/MeHeaderView.h"
#include "merchant/me/MeViewController.h"
#include "merchant/me/MoreServicesViewController.h"
#include "merchant/me/PersonalInfoViewController.h"
#include "merchant/me/PersonalInputViewController.h"
#include "merchant/settings/SettingViewController.h"
#include "net/JYWNetworkingHelp.h"
#include "net/UserDataHelp.h"
#include "platform/SharePanel.h"
#include "security/ForgetPaymentPasswordViewController1.h"
#include "security/GestureTestHelp.h"
#include "security/HZNCircleViewConst.h"
#include "security/HZNGestureSwitch.h"
#include "security/HZNGestureVertifyViewController.h"
#include "security/HZNGestureViewController.h"
#include "security/HZNLockLabel.h"
#include "security/OriginPaymentPasswordViewController.h"
#include "security/SecurityGesturesViewController.h"
#include "security/SetPaymentPasswordViewController.h"
#include "security/UpdatePaymentPasswordListViewController.h"
#include "controls/SixBoxPasswordView.h"
#include "ui/BaseButton.h"
#include "ui/BaseTextField.h"
#include "ui/HtmlRenderer.h"
#include "ui/HtmlTextView.h"
#include "ui/NoHighlitedButton.h"
#include "ui/PagedList.h"
#include "ui/TableView.h"
#include "ui/Window.h"
#include "util/CountdownClock.h"

#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>

using namespace Qt::StringLiterals;

namespace {

// The home tab belongs to the merchant walk; here it stands in quietly, so
// its loads and its version offer neither cover these screens nor take
// their faults.
class QuietTab : public ViewController
{
public:
    QuietTab() { setObjectName(u"quietHome"_s); }
};

using TestKit::topAs;

} // namespace

class TestChaosAccount : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    AppStatusPresenter m_presenter;
    ManualCountdownClock m_clock;
    RecordingSharePanel m_share;
    QuickAnimations m_animations{5};
    // The gesture lock is kept in the keychain under the session's phone; one
    // of this run only, as test executables may share a keyring.
    QString m_gesturePhone;
    int m_faultedMoves = 0;
    int m_steps = 0;
    bool m_gestureWalked = false;

    static Window *window() { return Window::keyWindow(); }
    static TabBarController *tabs() { return window() ? qobject_cast<TabBarController *>(window()->rootViewController()) : nullptr; }
    static NavigationController *tabStack(int index)
    {
        return tabs() ? qobject_cast<NavigationController *>(tabs()->viewControllers().value(index)) : nullptr;
    }
    static NavigationController *meStack() { return tabs() ? tabStack(int(tabs()->viewControllers().size()) - 1) : nullptr; }
    static MeViewController *meTab() { return meStack() ? qobject_cast<MeViewController *>(meStack()->viewControllers().value(0)) : nullptr; }

    int requestsTo(const QString &endpoint) const
    {
        return int(const_cast<SandboxFixture &>(m_sandbox)->requestsTo(u"merchant"_s, endpoint).size());
    }

    void signIn(int merchantId, const QString &phone)
    {
        ChaosWalk::endFlow();
        TestKit::signIn({.id = merchantId, .phone = phone, .devicePhone = m_gesturePhone});
    }

    // A registered screen as the root of a new stack in the shown window.
    template <typename Screen>
    Screen *showAsRoot(const QString &storyboard, const QString &identifier)
    {
        auto *screen = qobject_cast<Screen *>(CommonHelp::viewControllerWithStoryboardName(storyboard, identifier));
        if (screen)
            UiProbe::showRoot(new NavigationController(screen));
        return screen;
    }

    // The tab bar as start-up builds it, on the tab asked for; nullptr when
    // the tab did not show.
    NavigationController *openTab(ChaosWalk &walk, int index)
    {
        UiProbe::showRoot(CommonHelp::showCurrentController());
        if (!tabs()) {
            walk.fail(u"no tab bar for a signed-in merchant"_s);
            return nullptr;
        }
        tabs()->setSelectedIndex(index < 0 ? int(tabs()->viewControllers().size()) - 1 : index);
        NavigationController *stack = tabStack(tabs()->selectedIndex());
        // The 我 tab is covered by its unlock screen until the keychain has
        // answered: the walk goes on once it has.
        if (stack && !GestureTestHelp::lockSettled(stack)) {
            walk.fail(u"the keychain never said whether a gesture lock is set"_s);
            return nullptr;
        }
        return stack;
    }

    // The 我 tab's profile (商家资料), opened from the header.
    PersonalInfoViewController *openProfile(ChaosWalk &walk)
    {
        NavigationController *stack = openTab(walk, -1);
        if (!stack || !meTab())
            return nullptr;
        walk.quietStep(u"open the profile"_s, [] { QTest::mouseClick(meTab()->meHeaderView()->bgView(), Qt::LeftButton); },
                       [stack] { return UiProbe::waitForStack(stack, 2) && topAs<PersonalInfoViewController>(stack); });
        return topAs<PersonalInfoViewController>(stack);
    }

    static void tapRow(TableView *table, int section, int row)
    {
        if (QWidget *cell = table->cellForRow(section, row))
            QTest::mouseClick(cell, Qt::LeftButton);
    }

    // A row whose tap asks the server, tapped twice before the answer.
    static void tapRowTwice(TableView *table, int section, int row)
    {
        if (QWidget *cell = table->cellForRow(section, row))
            ChaosWalk::tapTwice(cell);
    }

    // ---- registration -----------------------------------------------------

    void registration(ChaosWalk &walk)
    {
        ChaosWalk::endFlow();
        auto *screen = showAsRoot<RegisterViewController>(u"LoginOrRegister"_s, u"registerVC"_s);
        if (!screen)
            return walk.fail(u"no registration screen"_s);
        UserMoves::type(screen->txt_Telephone(), u"13700137000"_s);
        // A code that did not come is typed all the same (one from an earlier
        // try): the flow goes on whatever the answer, but for one that left
        // an alert in front.
        if (!walk.sendCode(u"send the registration code"_s, u"account/getRegisterCaptcha"_s, screen->btn_Send(),
                           [screen] { return screen->timer() != nullptr; }))
            return;
        UserMoves::type(screen->txt_VerificationCode(), u"1234"_s);
        UserMoves::type(screen->txt_Password(), u"abc12345"_s);
        UserMoves::tap(screen->btn_Agree());
        const int tickers = m_clock.activeTickerCount();
        const bool registered = walk.step({u"register"_s, u"account/register"_s},
                                          [screen] { ChaosWalk::tapTwice(screen->btn_Register()); },
                                          [this, tickers] { return m_clock.activeTickerCount() > tickers; });
        if (!registered || m_clock.activeTickerCount() <= tickers)
            return walk.expect(screen->btn_Register()->isEnabled(), u"the register button stays off"_s);
        // A second after "注册成功！" the new merchant is signed in.
        // The tab bar turns in over a picture of the old root: the check
        // looks at it once the turn is done.
        walk.step({u"the sign-in after registering"_s, u"account/login"_s},
                  [this] { m_clock.advance(RegisterViewController::kSignInDelayMs); },
                  [] { return tabs() != nullptr; },
                  [] { (void)QTest::qWaitFor([] { return !window()->findChild<QLabel *>(u"rootTransition"_s); }, 3000); });
    }

    // ---- password recovery ----------------------------------------------

    void recovery(ChaosWalk &walk)
    {
        ChaosWalk::endFlow();
        auto *login = showAsRoot<LoginViewController>(u"LoginOrRegister"_s, u"loginVC"_s);
        if (!login)
            return walk.fail(u"no sign-in screen"_s);
        NavigationStack *stack = login->navigationController();
        walk.quietStep(u"open password recovery"_s, [login] { UserMoves::tap(login->btn_FotgetPassword()); },
                       [stack] { return UserMoves::settle(stack, 2); });
        auto *step1 = topAs<FindPassword01ViewController>(stack);
        if (!step1)
            return walk.fail(u"the recovery screen did not open"_s);
        UserMoves::type(step1->txt_Telephone(), u"13800138000"_s);
        if (!walk.sendCode(u"send the recovery code"_s, u"account/getResetPasswordCaptcha"_s, step1->btn_Send(),
                           [step1] { return step1->timer() != nullptr; }))
            return;
        UserMoves::type(step1->txt_VerificationCode(), u"5678"_s);
        if (!walk.step({u"check the recovery code"_s, u"account/checkResetPasswordCaptcha"_s},
                       [step1] { ChaosWalk::tapTwice(step1->btn_Submit()); },
                       [stack] { return stack->viewControllers().size() > 2; })
            || stack->viewControllers().size() <= 2)
            return walk.expect(step1->btn_Submit()->isEnabled(), u"the next button stays off"_s);
        if (!UserMoves::settle(stack, 3))
            return walk.fail(u"the new-password screen did not settle"_s);
        auto *step2 = topAs<FindPassword02ViewController>(stack);
        if (!step2)
            return walk.fail(u"no new-password screen"_s);
        UserMoves::type(step2->txt_Password1(), u"newpass1"_s);
        UserMoves::type(step2->txt_Password2(), u"newpass1"_s);
        if (!walk.step({u"reset the password"_s, u"account/resetPassword"_s}, [step2] { ChaosWalk::tapTwice(step2->btn_Submit()); },
                       [stack] { return stack->viewControllers().size() < 3; },
                       [this] { m_clock.advance(FindPassword02ViewController::kLeaveDelayMs); }))
            walk.expect(step2->btn_Submit()->isEnabled(), u"the submit button stays off"_s);
    }

    // ---- cash password --------------------------------------------------

    enum class CashRoad { FirstSet, Change, Forgotten };

    // The SMS-code screen of the first-set and forgotten roads: send, type,
    // check; the new-password screen when the code was taken.
    SetPaymentPasswordViewController *smsRoad(ChaosWalk &walk, NavigationStack *stack)
    {
        auto *sms = topAs<ForgetPaymentPasswordViewController1>(stack);
        if (!sms) {
            walk.fail(u"no SMS-code screen"_s);
            return nullptr;
        }
        if (!walk.sendCode(u"send the cash-password code"_s, u"account/getResetPaywordCaptcha"_s, sms->btn_Send(),
                           [sms] { return sms->timer() != nullptr; }))
            return nullptr;
        UserMoves::type(sms->txt_VerificationCode(), u"1234"_s);
        const int depth = int(stack->viewControllers().size());
        if (!walk.step({u"check the cash-password code"_s, u"account/authResetPaywordCaptcha"_s},
                       [sms] { ChaosWalk::tapTwice(sms->btn_Submit()); },
                       [stack, depth] { return stack->viewControllers().size() > depth; })) {
            walk.expect(sms->btn_Submit()->isEnabled(), u"the next button stays off"_s);
            return nullptr;
        }
        if (int(stack->viewControllers().size()) <= depth || !UserMoves::settle(stack, depth + 1))
            return nullptr;
        return topAs<SetPaymentPasswordViewController>(stack);
    }

    void cashPassword(ChaosWalk &walk, CashRoad road)
    {
        const bool first = road == CashRoad::FirstSet;
        signIn(first ? 10088 : 10086, first ? u"13700137000"_s : u"13800138000"_s);
        PersonalInfoViewController *profile = openProfile(walk);
        if (!profile)
            return walk.ok() ? walk.fail(u"the profile did not open"_s) : void();
        NavigationStack *stack = profile->navigationController();
        auto *table = profile->findChild<TableView *>();
        // The 现金密码 row asks the server whether a cash password is set.
        // Only a clean "none" opens the first-set screen; a merchant who has
        // one gets the menu (also after a refusal: its rows ask again).
        walk.step({u"open the cash password"_s, u"account/checkPayword"_s}, [table] { tapRowTwice(table, 1, 3); },
                  [stack] { return topAs<ForgetPaymentPasswordViewController1>(stack) != nullptr; });
        if (!walk.ok() || stack->viewControllers().size() < 3 || !UserMoves::settle(stack, 3))
            return;
        SetPaymentPasswordViewController *set = nullptr;
        if (first) {
            if (!topAs<ForgetPaymentPasswordViewController1>(stack))
                return;
            set = smsRoad(walk, stack);
        } else {
            auto *menu = topAs<UpdatePaymentPasswordListViewController>(stack);
            if (!menu)
                return;
            const bool change = road == CashRoad::Change;
            walk.step({change ? u"open 修改现金密码"_s : u"open 忘记现金密码"_s, u"account/checkPayword"_s},
                      [menu, change] { tapRowTwice(menu->tableView(), change ? 0 : 1, 0); },
                      [stack, change] {
                          return change ? topAs<OriginPaymentPasswordViewController>(stack) != nullptr
                                        : topAs<ForgetPaymentPasswordViewController1>(stack) != nullptr;
                      });
            if (!walk.ok() || stack->viewControllers().size() < 4 || !UserMoves::settle(stack, 4))
                return;
            if (change) {
                auto *old = topAs<OriginPaymentPasswordViewController>(stack);
                if (!old || !QTest::qWaitFor([old] { return old->passwordView()->numberPad()->textInput() != nullptr; }, 2000))
                    return;
                if (!walk.step({u"type the old cash password"_s, u"account/verifyPayword"_s},
                               [old] { typeOnPad(old->passwordView()->numberPad(), u"123456"_s); },
                               [stack] { return stack->viewControllers().size() > 4; })
                    || stack->viewControllers().size() <= 4 || !UserMoves::settle(stack, 5))
                    return;
                set = topAs<SetPaymentPasswordViewController>(stack);
            } else {
                if (!topAs<ForgetPaymentPasswordViewController1>(stack))
                    return;
                set = smsRoad(walk, stack);
            }
        }
        if (!set)
            return;
        // Its load of the certified ID number settles first. A load answered
        // with "sign in again" ends the flow at that alert: the form behind
        // it takes no typing.
        (void)QTest::qWaitFor([] { return !StatusPresenter::instance()->hasLoadingOverlay(); }, kChaosStallMs + 1000);
        if (UiProbe::alertMessage() == u"请重新登录"_s)
            return;
        UserMoves::type(set->txt_Password1(), u"246810"_s);
        UserMoves::type(set->txt_Password2(), u"246810"_s);
        UserMoves::type(set->txt_IdCard(), u"11010519491231002X"_s);
        const int depth = int(stack->viewControllers().size());
        if (!walk.step({u"set the new cash password"_s, u"account/resetPayword"_s,
                        {u"现金密码设置成功，建议设置安全手势提高支付安全性"_s}},
                       [set] { ChaosWalk::tapTwice(set->btn_Submit()); },
                       [stack, depth] {
                           return UiProbe::alertMessage() == u"现金密码设置成功，建议设置安全手势提高支付安全性"_s
                                  || stack->viewControllers().size() < depth;
                       })
            && stack->viewControllers().size() == depth)
            walk.expect(set->btn_Submit()->isEnabled(), u"the submit button stays off"_s);
    }

    // ---- gesture lock ------------------------------------------------------

    // One drawing through the circles' centres, decided by the keychain.
    static void drawn(HZNCircleView *view, const QString &pattern)
    {
        GestureTestHelp::draw(view, GestureTestHelp::strokeOf(pattern));
    }

    // The settings' switch takes taps once the keychain has said whether a lock is set.
    static bool switchReady(SecurityGesturesViewController *settings)
    {
        return settings && settings->gestureSwitch() && settings->gestureSwitch()->isEnabled();
    }

    // The gesture settings on top of `stack` (at `depth`) once they know
    // again whether a lock is set: they ask the keychain each time they
    // show, and until it answers they show its last answer and take no tap.
    // nullptr when they are not there or the keychain did not answer.
    static SecurityGesturesViewController *knowingSettings(NavigationStack *stack, int depth)
    {
        if (!UserMoves::settle(stack, depth))
            return nullptr;
        const QPointer<SecurityGesturesViewController> settings = topAs<SecurityGesturesViewController>(stack);
        if (!settings
            || !QTest::qWaitFor([&settings] { return !settings || switchReady(settings); }, KeychainWait::kTimeoutMs))
            return nullptr;
        return settings;
    }

    // What was in front when a gesture move did not get where it leads.
    static QString gestureState(NavigationStack *stack)
    {
        QString text = stack ? u"screens: %1"_s.arg(TestKit::stackNames(stack).join(u" > "_s)) : u"no stack"_s;
        if (auto *settings = topAs<SecurityGesturesViewController>(stack); settings && settings->gestureSwitch())
            text += u"; the switch %1, %2"_s.arg(settings->gestureSwitch()->isChecked() ? u"on"_s : u"off"_s,
                                                 switchReady(settings) ? u"taking taps"_s : u"waiting for the keychain"_s);
        HZNLockLabel *message = nullptr;
        if (auto *gesture = topAs<HZNGestureViewController>(stack))
            message = gesture->msgLabel();
        else if (auto *verify = topAs<HZNGestureVertifyViewController>(stack))
            message = verify->msgLabel();
        if (message)
            text += u"; the grid says \"%1\""_s.arg(message->text());
        if (UiProbe::visibleAlert())
            text += u"; alert: "_s + UiProbe::alertMessage();
        return text;
    }

    // A move of the gesture walk; one that does not get where it leads ends
    // the walk there, with what was in front.
    static bool gestureMove(ChaosWalk &walk, const QString &name, const std::function<void()> &move,
                            const std::function<bool()> &reached, NavigationStack *stack)
    {
        if (walk.quietStep(name, move, reached))
            return true;
        walk.fail(u"\"%1\" did not get where it leads; %2"_s.arg(name, gestureState(stack)));
        return false;
    }

    SecurityGesturesViewController *openGestureSettings(ChaosWalk &walk)
    {
        PersonalInfoViewController *profile = openProfile(walk);
        if (!profile)
            return nullptr;
        NavigationStack *stack = profile->navigationController();
        auto *table = profile->findChild<TableView *>();
        if (!gestureMove(walk, u"open 安全手势"_s, [table] { tapRow(table, 1, 4); },
                         [stack] { return knowingSettings(stack, 3) != nullptr; }, stack))
            return nullptr;
        return topAs<SecurityGesturesViewController>(stack);
    }

    void gestureLock(ChaosWalk &walk)
    {
        signIn(10086, u"13800138000"_s);
        GestureTestHelp::clearGestures();
        SecurityGesturesViewController *settings = openGestureSettings(walk);
        if (!settings)
            return walk.ok() ? walk.fail(u"the gesture settings did not open"_s) : void();
        NavigationStack *stack = settings->navigationController();

        // Set: the switch, "确定", two drawings, back to the settings a second
        // later, which read the lock again.
        if (!gestureMove(walk, u"turn the gesture lock on"_s,
                         [settings] {
                             QTest::mouseClick(settings->gestureSwitch(), Qt::LeftButton);
                             UiProbe::clickAlertAction(u"确定"_s);
                         },
                         [stack] { return UserMoves::settle(stack, 4) && topAs<HZNGestureViewController>(stack); }, stack))
            return;
        auto *set = topAs<HZNGestureViewController>(stack);
        if (!gestureMove(walk, u"draw the new gesture twice"_s,
                         [this, set] {
                             drawn(set->lockView(), u"14789"_s);
                             drawn(set->lockView(), u"14789"_s);
                             m_clock.advance(HZNGestureViewController::kLeaveDelayMs);
                         },
                         [stack, settings] {
                             return knowingSettings(stack, 3) == settings && settings->gestureSwitch()->isChecked();
                         },
                         stack))
            return;

        // Set again: the change row, the old gesture, the new one twice.
        if (!gestureMove(walk, u"open 修改手势"_s, [settings] { settings->tableView()->selectRow(1, 0); },
                         [stack] { return UserMoves::settle(stack, 4) && topAs<HZNGestureVertifyViewController>(stack); },
                         stack))
            return;
        auto *verify = topAs<HZNGestureVertifyViewController>(stack);
        if (!gestureMove(walk, u"draw the old gesture"_s, [verify] { drawn(verify->lockView(), u"14789"_s); },
                         [stack] { return UserMoves::settle(stack, 5) && topAs<HZNGestureViewController>(stack); }, stack))
            return;
        auto *reset = topAs<HZNGestureViewController>(stack);
        if (!gestureMove(walk, u"draw the changed gesture twice"_s,
                         [this, reset] {
                             drawn(reset->lockView(), u"3698"_s);
                             drawn(reset->lockView(), u"3698"_s);
                             m_clock.advance(HZNGestureViewController::kLeaveDelayMs);
                         },
                         [stack, settings] {
                             return knowingSettings(stack, 3) == settings && settings->gestureSwitch()->isChecked();
                         },
                         stack))
            return;

        // Verify: the 我 tab asks for it when it first opens, once the
        // keychain has said that a lock is set.
        NavigationController *me = openTab(walk, -1);
        if (!me)
            return;
        if (!gestureMove(walk, u"the 我 tab asks for the gesture"_s, [] {},
                         [me] {
                             return QTest::qWaitFor([me] { return topAs<HZNGestureViewController>(me) != nullptr; },
                                                    KeychainWait::kTimeoutMs)
                                    && UserMoves::settle(me, 2);
                         },
                         me))
            return;
        auto *unlock = topAs<HZNGestureViewController>(me);
        if (!gestureMove(walk, u"unlock the 我 tab"_s, [unlock] { drawn(unlock->lockView(), u"3698"_s); },
                         [me] { return UserMoves::settle(me, 1); }, me))
            return;

        // Off: the switch asks for the gesture once more.
        if (!gestureMove(walk, u"open the profile again"_s,
                         [] { QTest::mouseClick(meTab()->meHeaderView()->bgView(), Qt::LeftButton); },
                         [me] { return UserMoves::settle(me, 2) && topAs<PersonalInfoViewController>(me); }, me))
            return;
        auto *profile = topAs<PersonalInfoViewController>(me);
        if (!gestureMove(walk, u"open 安全手势 again"_s, [profile] { tapRow(profile->findChild<TableView *>(), 1, 4); },
                         [me] { return knowingSettings(me, 3) != nullptr; }, me))
            return;
        settings = topAs<SecurityGesturesViewController>(me);
        if (!gestureMove(walk, u"turn the gesture lock off"_s,
                         [settings] { QTest::mouseClick(settings->gestureSwitch(), Qt::LeftButton); },
                         [me] { return UserMoves::settle(me, 4) && topAs<HZNGestureVertifyViewController>(me); }, me))
            return;
        verify = topAs<HZNGestureVertifyViewController>(me);
        gestureMove(walk, u"draw the gesture to turn it off"_s, [verify] { drawn(verify->lockView(), u"3698"_s); },
                    [me, settings] { return knowingSettings(me, 3) == settings && !settings->gestureSwitch()->isChecked(); },
                    me);
    }

    // ---- the 我 tab and its pages --------------------------------------------

    void meTabPages(ChaosWalk &walk)
    {
        signIn(10086, u"13800138000"_s);
        NavigationController *me = openTab(walk, -1);
        if (!me || !meTab())
            return walk.fail(u"no 我 tab"_s);
        const int shared = int(m_share.presented.size());
        walk.quietStep(u"share"_s,
                       [] { QTest::mouseClick(qobject_cast<QAbstractButton *>(meTab()->rightBarButtonItem()), Qt::LeftButton); },
                       [this, shared] { return m_share.presented.size() > shared; });
        TableView *rows = meTab()->findChild<TableView *>();
        walk.quietStep(u"open 更多服务"_s, [rows] { tapRow(rows, 2, 0); },
                       [me] { return UserMoves::settle(me, 2) && topAs<MoreServicesViewController>(me); });
        me->popToRootViewControllerAnimated(false);

        // The shop's name, edited in the profile.
        QTest::mouseClick(meTab()->meHeaderView()->bgView(), Qt::LeftButton);
        auto *profile = UserMoves::settle(me, 2) ? topAs<PersonalInfoViewController>(me) : nullptr;
        if (!profile)
            return walk.fail(u"the profile did not open"_s);
        walk.quietStep(u"open 昵称"_s, [profile] { tapRow(profile->findChild<TableView *>(), 1, 0); },
                       [me] { return UserMoves::settle(me, 3) && topAs<PersonalInputViewController>(me); });
        if (auto *editor = topAs<PersonalInputViewController>(me)) {
            editor->txt_Value()->setFocus();
            editor->txt_Value()->selectAll();
            QTest::keyClick(editor->txt_Value(), Qt::Key_Backspace);
            UserMoves::type(editor->txt_Value(), u"澄禾新店"_s);
            // The name is saved, then the session's copy fetched: both decide.
            walk.step({u"save the shop's name"_s, QString()}, [editor] { ChaosWalk::tapTwice(editor->btn_Submit()); },
                      [me, editor] { return me->topViewController() != editor; });
        }
        if (!walk.ok())
            return;
        ChaosWalk::dismissAlerts();
        me->popToRootViewControllerAnimated(false);

        // Settings: contact us with a feedback, about.
        walk.quietStep(u"open 设置"_s, [rows] { tapRow(rows, 1, 0); },
                       [me] { return UserMoves::settle(me, 2) && topAs<SettingViewController>(me); });
        auto *settings = topAs<SettingViewController>(me);
        if (!settings)
            return walk.ok() ? walk.fail(u"the settings did not open"_s) : void();
        walk.step({u"open 联系我们"_s, u"cs"_s}, [settings] { settings->tableView()->selectRow(1, 1); },
                  {});
        auto *contact = UserMoves::settle(me, 3) ? topAs<ContactUsViewController>(me) : nullptr;
        if (!walk.ok())
            return;
        if (!contact)
            return walk.fail(u"the contact page did not open"_s);
        contact->txt_Advice()->setFocus();
        for (const QChar c : u"很好用"_s)
            QTest::sendKeyEvent(QTest::Click, contact->txt_Advice(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        UserMoves::type(contact->txt_Contact(), u"abc123"_s);
        const QString thanks = u"反馈已成功提交，感谢您对澄禾的支持！"_s;
        walk.step({u"send the feedback"_s, u"suggest/putForward"_s, {thanks}},
                  [contact] { ChaosWalk::tapTwice(contact->btn_Submit()); },
                  [me, contact, thanks] { return UiProbe::alertMessage() == thanks || me->topViewController() != contact; });
        if (!walk.ok())
            return;
        ChaosWalk::dismissAlerts();
        me->popToViewController(settings, false);
        (void)UserMoves::settle(me, 2);
        walk.quietStep(u"open 关于我们"_s, [settings] { settings->tableView()->selectRow(1, 2); },
                       [me] { return UserMoves::settle(me, 3) && topAs<AboutViewController>(me); });
        me->popToRootViewControllerAnimated(false);

        // Signing out ends the session whatever the server answers.
        QTest::mouseClick(meTab()->meHeaderView()->bgView(), Qt::LeftButton);
        profile = UserMoves::settle(me, 2) ? topAs<PersonalInfoViewController>(me) : nullptr;
        if (!profile)
            return walk.fail(u"the profile did not open"_s);
        walk.step({u"sign out"_s, u"account/logout"_s}, [profile] { ChaosWalk::tapTwice(profile->btn_LoginOut()); }, {});
        if (walk.ok() && !QTest::qWaitFor([] { return !UserDataHelp::isLogin() && !tabs(); }, kChaosStallMs + 1000))
            walk.fail(u"signing out left the merchant signed in"_s);
    }

    // ---- the message centre ------------------------------------------------

    void messages(ChaosWalk &walk)
    {
        signIn(10086, u"13800138000"_s);
        UiProbe::showRoot(CommonHelp::showCurrentController());
        if (!tabs())
            return walk.fail(u"no tab bar"_s);
        const int index = tabs()->messageTabIndex();
        NavigationController *stack = tabStack(index);
        auto *centre = stack ? qobject_cast<InfoCenterEditViewController *>(stack->viewControllers().value(0)) : nullptr;
        if (!centre)
            return walk.fail(u"no message centre"_s);
        walk.step({u"open the message centre"_s, u"message/getMessage"_s},
                  [index] { tabs()->setSelectedIndex(index); },
                  [centre] { return centre->list() && centre->list()->rowCount() > 0; },
                  [centre] {
                      (void)QTest::qWaitFor([centre] { return centre->list() && !centre->list()->isRefreshing(); },
                                            kChaosStallMs + 500);
                  });
        PagedList *list = centre->list();
        if (!walk.ok() || !list)
            return;
        walk.expect(!list->isRefreshing(), u"the message list is still refreshing after its time-out"_s);
        if (list->rowCount() == 0)
            return;
        const int rows = list->rowCount();
        walk.step({u"the next page"_s, u"message/getMessage"_s},
                  [list] {
                      QScrollBar *bar = list->listView()->verticalScrollBar();
                      bar->setValue(bar->maximum());
                  },
                  [list, rows] { return list->rowCount() > rows; },
                  [list] { (void)QTest::qWaitFor([list] { return !list->isLoadingMore(); }, kChaosStallMs + 500); });
        if (!walk.ok())
            return;
        walk.expect(!list->isLoadingMore(), u"the message list is still loading its next page after its time-out"_s);
        list->listView()->scrollToTop();
        QListView *view = list->listView();
        // Row 1 is unread: reading it is asked first, then the page loads.
        walk.step({u"open a message"_s, QString()},
                  [view, list] {
                      QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                                        view->visualRect(list->model()->index(1)).center());
                  },
                  [stack] {
                      auto *detail = topAs<InfoDetailViewController>(stack);
                      return detail && !detail->webView()->toPlainText().trimmed().isEmpty();
                  },
                  [stack] {
                      (void)QTest::qWaitFor([stack] {
                          auto *detail = topAs<InfoDetailViewController>(stack);
                          return detail && !detail->webView()->toPlainText().trimmed().isEmpty();
                      }, kChaosStallMs + 500);
                  });
    }

    QStringList walk(quint64 seed)
    {
        ChaosWalk walk(m_sandbox.server(), kChaosTimeoutMs);
        registration(walk);
        recovery(walk);
        cashPassword(walk, CashRoad::FirstSet);
        cashPassword(walk, CashRoad::Change);
        cashPassword(walk, CashRoad::Forgotten);
        // The gesture lock asks nothing of the server: every seed would walk
        // it alike, so the first walk of the run does, at a few seconds each.
        if (!m_gestureWalked) {
            m_gestureWalked = true;
            gestureLock(walk);
        }
        meTabPages(walk);
        messages(walk);
        m_faultedMoves += walk.faultedMoves();
        m_steps += walk.steps();
        if (walk.ok())
            return {};
        return QStringList{u"seed %1 (replay: CHAOS_SEED=%1):"_s.arg(seed)} + walk.broken();
    }

private slots:
    void initTestCase()
    {
        registerAppScreens();
        CommonHelp::replaceScreen(u"Home"_s, u"homeVC"_s, [] { return new QuietTab; });
        StatusPresenter::install(&m_presenter);
        CountdownClock::install(&m_clock);
        SharePanel::install(&m_share);
        m_animations.install();
        ChaosWalk::useWalkTimeouts();
        m_gesturePhone = GestureTestHelp::uniquePhone();
    }

    void cleanupTestCase()
    {
        GestureTestHelp::signInPhone(m_gesturePhone);
        GestureTestHelp::clearGestures();
        SharePanel::install(nullptr);
        CountdownClock::install(nullptr);
        m_animations.uninstall();
    }

    // Each walk starts on a device without a gesture lock, whatever the walk
    // before left: a lock set by a walk that stopped half-way would put the
    // 我 tab's unlock screen in front of every profile the next one opens.
    // The keychain does its jobs in order, so whatever the walk before left
    // pending there is done by then too.
    void init()
    {
        ChaosWalk::endFlow();
        GestureTestHelp::signInPhone(m_gesturePhone);
        GestureTestHelp::clearGestures();
        QVERIFY(GestureStore::read(HZNCircleViewConst::gestureFinalSaveKey()).notFound());
    }

    void cleanup()
    {
        m_sandbox->setChaos(SandboxChaos());
        ChaosWalk::endFlow();
    }

    // Every flow walks to its end on a good network: the walk below is not
    // one that stops early by its own fault.
    void walksToTheEndWithoutFaults()
    {
        // CTest runs the seeds as two halves side by side; one walk on a
        // good network is enough.
        if (chaosPart().index > 1)
            QSKIP("the first part walks it");
        const ChaosWalk::GoodNetwork goodNetwork;
        ChaosWalk walk(m_sandbox.server(), ChaosWalk::GoodNetwork::kTimeoutMs);
        registration(walk);
        QVERIFY2(walk.ok() && tabs(), qPrintable(walk.broken().join(u'\n')));
        recovery(walk);
        QVERIFY2(walk.ok() && UiProbe::topViewController()
                     && qobject_cast<LoginViewController *>(UiProbe::topViewController()),
                 qPrintable(walk.broken().join(u'\n')));
        for (CashRoad road : {CashRoad::FirstSet, CashRoad::Change, CashRoad::Forgotten}) {
            cashPassword(walk, road);
            QVERIFY2(walk.ok(), qPrintable(walk.broken().join(u'\n')));
            QTRY_COMPARE(UiProbe::alertMessage(), u"现金密码设置成功，建议设置安全手势提高支付安全性"_s);
        }
        gestureLock(walk);
        QVERIFY2(walk.ok(), qPrintable(walk.broken().join(u'\n')));
        QVERIFY(GestureStore::text(HZNCircleViewConst::gestureFinalSaveKey()).isEmpty());
        meTabPages(walk);
        QVERIFY2(walk.ok(), qPrintable(walk.broken().join(u'\n')));
        messages(walk);
        QVERIFY2(walk.ok(), qPrintable(walk.broken().join(u'\n')));
        auto *detail = topAs<InfoDetailViewController>(tabStack(tabs()->messageTabIndex()));
        QVERIFY(detail);
        QCOMPARE(tabStack(tabs()->messageTabIndex())->viewControllers().size(), 2);
        // The helper that lays the message out answers within its own limit,
        // later than the walk's wait on a loaded machine.
        QTRY_VERIFY_WITH_TIMEOUT(!detail->webView()->isWaiting(), HtmlRenderer::kWallClockMs + 2000);
        QVERIFY2(detail->webView()->toPlainText().contains(u"已成功转入尾号 6688 的银行卡"_s),
                 qPrintable(detail->webView()->toPlainText()));
        QCOMPARE(requestsTo(u"message/getMessage"_s), 2);
    }

    void walkthrough_data()
    {
        // One seed of one's own is walked once, not by both halves.
        if (!qEnvironmentVariableIsEmpty("CHAOS_SEED") && chaosPart().index > 1)
            QSKIP("CHAOS_SEED is walked by the first part");
        addChaosSeedRows();
    }

    void walkthrough()
    {
        QFETCH(quint64, seed);
        m_sandbox->setChaos(chaosForSeed(seed));
        const QStringList broken = walk(seed);
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(u'\n')));
    }

    // The fixed seeds do put the deciding requests under fault: the walk
    // above is not a walk on a good network.
    void seedsFaultTheDecidingRequests()
    {
        if (walksOwnChaos())
            QSKIP("a seed or a rate of one's own need not fault them");
        qInfo("%d moves checked, %d of them with a faulted deciding answer", m_steps, m_faultedMoves);
        CHAOS_COVERS(m_faultedMoves >= 10, QByteArray::number(m_faultedMoves));
    }
};

APP_TEST_MAIN(TestChaosAccount)
#include "tst_chaos_account.moc"
