#include "ScreensKit.h"
#include "support/FastAnimations.h"
#include "support/ManualClock.h"
#include "support/NumberPadTouch.h"
#include "support/TestMain.h"

#include "account/AccountScreens.h"
#include "app/AppScreenNames.h"
#include "controls/HZNAlertController.h"
#include "controls/SixBoxPasswordView.h"
#include "merchant/MerchantScreens.h"
#include "merchant/home/HomeViewController.h"
#include "merchant/me/PersonalInfoViewController.h"
#include "money/BillDetailViewController.h"
#include "money/MoneyScreens.h"
#include "money/MyWalletViewController.h"
#include "money/MyWalletWithdrawDetailView.h"
#include "net/BillModel.h"
#include "net/JYWNetworkingHelp.h"
#include "security/PaymentErrorViewController.h"
#include "security/SecurityScreens.h"
#include "security/UpdatePaymentPasswordListViewController.h"
#include "ui/BaseDarkLabel.h"
#include "ui/OutcomeNotice.h"
#include "ui/SheetHost.h"
#include "ui/TableView.h"
#include "ui/VerticalButton.h"
#include "ui/Window.h"

#include <QApplication>
#include <QJsonArray>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

// The operations whose success block reads the answer's status: the refund
// agreed, the withdrawal, the wallet's cash-password reminder, the
// cash-password menu, the profile's cash-password row and the home tab's
// payment code. Each status they name, with "des" absent, null, empty and
// present, through the real screens against the sandbox: an answer without
// "des" passes the envelope, and is still no success when its status says
// otherwise.
class TestStatusReads : public QObject
{
    Q_OBJECT

    // The screens' pushes, slides and fades at a quicker pace: the checks
    // are where each move ends, not how it moves.
    FastAnimations m_fastAnimations;
    SandboxFixture m_sandbox;

    enum Screen {
        Refund,       // the bill detail's "确认退款" with the cash password
        Withdrawal,   // the wallet's withdrawal with the cash password
        Reminder,     // the wallet's reminder to set a cash password
        Menu,         // the cash-password menu's "我记得原现金密码"
        Profile,      // the profile's cash-password row
        PaymentCode,  // the home tab's scan button
    };
    enum Des { Absent, Null, Empty, Present };
    // What the merchant sees after the answer.
    enum Outcome {
        Alert,          // an alert: title, message, actions
        Done,           // the operation's success
        Refused,        // the "des" in the error overlay, nothing else
        ReminderShown,
        ReminderHidden,
        Opened,         // a screen pushed: its class, and a text it shows
        Unknown,        // the lasting notice that the outcome is unknown
    };

    // The server's words, when it sends some.
    static QString said() { return u"服务器的话"_s; }

    static QJsonObject answer(int status, Des des, QJsonObject extra = {})
    {
        extra.insert(u"status"_s, status);
        switch (des) {
        case Absent:
            break;
        case Null:
            extra.insert(u"des"_s, QJsonValue::Null);
            break;
        case Empty:
            extra.insert(u"des"_s, u""_s);
            break;
        case Present:
            extra.insert(u"des"_s, said());
            break;
        }
        return extra;
    }

    // One row per "des" for a status; `expect` gives the outcome and its
    // texts for each.
    static void rows(Screen screen, const char *name, int status, const QJsonObject &extra,
                     const std::function<std::pair<int, QStringList>(Des)> &expect)
    {
        const std::pair<Des, const char *> kinds[] = {
            {Absent, "no des"}, {Null, "null des"}, {Empty, "empty des"}, {Present, "des"}};
        for (const auto &[des, desName] : kinds) {
            const auto [outcome, texts] = expect(des);
            QTest::addRow("%s, %s", name, desName) << int(screen) << answer(status, des, extra) << outcome << texts;
        }
    }

    // The cash-password answers of the refund and the withdrawal, and the
    // success the screen has for the other ones.
    static void cashPasswordRows(Screen screen, const char *name)
    {
        const QString words = said();
        const auto withoutDes = [](Des des) { return des != Present; };
        rows(screen, qPrintable(u"%1, 700003"_s.arg(QLatin1StringView(name))), 700003, {}, [&](Des des) {
            return std::pair{int(Alert), QStringList{withoutDes(des) ? u"温馨提示"_s : words, u"请重新登录"_s, u"重新登录"_s}};
        });
        rows(screen, qPrintable(u"%1, 600002"_s.arg(QLatin1StringView(name))), 600002, {}, [&](Des des) {
            return std::pair{int(Alert),
                             QStringList{u" "_s, withoutDes(des) ? u"现金密码错误"_s : words, u"重试"_s, u"忘记密码"_s}};
        });
        rows(screen, qPrintable(u"%1, 700002"_s.arg(QLatin1StringView(name))), 700002, {}, [](Des) {
            return std::pair{int(Alert), QStringList{u"温馨提示"_s, u"钱包余额不足"_s, u"知道了"_s}};
        });
        rows(screen, qPrintable(u"%1, 0"_s.arg(QLatin1StringView(name))), 0, {}, [&](Des des) {
            return withoutDes(des) ? std::pair{int(Done), QStringList{}} : std::pair{int(Refused), QStringList{words}};
        });
        // Money moved only with the success status: any other status without
        // a "des" says nothing the screen can act on, and the money may
        // have moved.
        rows(screen, qPrintable(u"%1, 1"_s.arg(QLatin1StringView(name))), 1, {}, [&](Des des) {
            return withoutDes(des) ? std::pair{int(Unknown), QStringList{}} : std::pair{int(Refused), QStringList{words}};
        });
    }

    int requestCount(const QString &path) { return int(m_sandbox->requestsTo(u"merchant"_s, path).size()); }

    // ---- the screens, each brought to the answer as a merchant would

    struct Run
    {
        NavigationController *nav = nullptr;
        ViewController *screen = nullptr;
        int depth = 0;         // the stack's depth before the answer
        int infoBefore = 0;    // merchant/getMerchantInfo requests before it
    };

    bool refundToAnswer(Run &run, ManualClockScope &)
    {
        run.nav = ScreensKit::openerStack();
        auto *detail = qobject_cast<BillDetailViewController *>(
            CommonHelp::viewControllerWithStoryboardName(MoneyScreens::kBorrowStoryboard, MoneyScreens::kBillDetailVC));
        if (!detail)
            return false;
        detail->setBillModel(BillModel::billWithDictionary(ScreensKit::refundBill()));
        if (!ScreensKit::push<BillDetailViewController>(run.nav, detail))
            return false;
        run.screen = detail;
        UserMoves::tap(detail->btn_AgreeRefund());
        if (!ScreensKit::waitForCard(u"confirmRefundAlert"_s))
            return false;
        UserMoves::tap(ScreensKit::card(u"confirmRefundAlert"_s)->sendButton());
        if (!ScreensKit::waitForCard(u"inputCashPasswordAlert"_s))
            return false;
        auto *boxes = ScreensKit::card(u"inputCashPasswordAlert"_s)->findChild<SixBoxPasswordView *>();
        if (!boxes)
            return false;
        typeOnPad(boxes->numberPad(), u"135790"_s);
        run.depth = int(run.nav->viewControllers().size());
        UserMoves::tap(ScreensKit::card(u"inputCashPasswordAlert"_s)->sendButton());
        return UserMoves::waitForRequests(m_sandbox, u"merchant"_s, u"merchant/handleRefund"_s, 1);
    }

    MyWalletViewController *openWallet(Run &run)
    {
        run.nav = ScreensKit::openerStack();
        auto *wallet = ScreensKit::push<MyWalletViewController>(
            run.nav, CommonHelp::viewControllerWithStoryboardName(MoneyScreens::kBorrowStoryboard, MoneyScreens::kMyWallteVC));
        if (!wallet)
            return nullptr;
        run.screen = wallet;
        const bool loaded = QTest::qWaitFor(
            [wallet] { return !wallet->lbl_Money()->text().isEmpty() && !wallet->bankList().isEmpty(); }, 5000);
        return loaded && UserMoves::waitForNetworkQuiet() ? wallet : nullptr;
    }

    bool withdrawalToAnswer(Run &run, ManualClockScope &clock)
    {
        MyWalletViewController *wallet = openWallet(run);
        if (!wallet)
            return false;
        UserMoves::tap(wallet->btn_WithDrawal());
        UserMoves::type(wallet->txt_MoneyHide(), u"20"_s);
        UserMoves::tap(wallet->btn_Done());
        runOutScreenDelays(clock);
        MyWalletWithdrawDetailView *sheet = nullptr;
        if (!QTest::qWaitFor(
                [&] {
                    sheet = qobject_cast<MyWalletWithdrawDetailView *>(wallet->withdrawDetailView());
                    return sheet && sheet->isOpen() && !sheet->lbl_BankName()->text().isEmpty();
                },
                5000))
            return false;
        UserMoves::tap(sheet->btn_Submit());
        if (!QTest::qWaitFor([wallet] { return QApplication::focusWidget() == wallet->hideTextField(); }, 5000))
            return false;
        run.depth = int(run.nav->viewControllers().size());
        run.infoBefore = requestCount(u"merchant/getMerchantInfo"_s);
        typeOnPad(wallet->passwordView()->numberPad(), u"135790"_s);
        return UserMoves::waitForRequests(m_sandbox, u"merchant"_s, u"wallet/extractCash"_s, 1);
    }

    bool menuToAnswer(Run &run, ManualClockScope &)
    {
        run.nav = ScreensKit::openerStack();
        auto *menu = ScreensKit::push<UpdatePaymentPasswordListViewController>(
            run.nav, CommonHelp::viewControllerWithClassName(SecurityScreens::kUpdatePaymentPasswordListViewController));
        if (!menu)
            return false;
        run.screen = menu;
        run.depth = int(run.nav->viewControllers().size());
        // "我记得原现金密码"
        UserMoves::tap(menu->tableView()->cellForRow(0, 0));
        return UserMoves::waitForRequests(m_sandbox, u"merchant"_s, u"account/checkPayword"_s, 1);
    }

    bool profileToAnswer(Run &run, ManualClockScope &)
    {
        run.nav = ScreensKit::openerStack();
        auto *profile = ScreensKit::push<PersonalInfoViewController>(
            run.nav, CommonHelp::viewControllerWithStoryboardName(AccountScreens::kMeStoryboard, MerchantScreens::kPersonalInfoVC));
        if (!profile)
            return false;
        run.screen = profile;
        run.depth = int(run.nav->viewControllers().size());
        // The cash-password row of a main merchant.
        UserMoves::tap(profile->findChild<TableView *>()->cellForRow(1, 3));
        return UserMoves::waitForRequests(m_sandbox, u"merchant"_s, u"account/checkPayword"_s, 1);
    }

    bool paymentCodeToAnswer(Run &run, ManualClockScope &)
    {
        auto *home = qobject_cast<HomeViewController *>(
            CommonHelp::viewControllerWithStoryboardName(AppScreenNames::kHomeStoryboard, AppScreenNames::kHomeVC));
        if (!home)
            return false;
        run.nav = new NavigationController(home);
        UiProbe::showRoot(run.nav);
        run.screen = home;
        if (!QTest::qWaitFor([home] { return home->homeGridViewArray().size() == 3; }, 5000)
            || !UserMoves::waitForNetworkQuiet())
            return false;
        run.depth = int(run.nav->viewControllers().size());
        UserMoves::tap(home->btn_Scan());
        return UserMoves::waitForRequests(m_sandbox, u"merchant"_s, u"merchant/getQRCodeUrl"_s, 1);
    }

    static QString topClass(const Run &run)
    {
        return QString::fromLatin1(run.nav->topViewController()->metaObject()->className());
    }

private slots:
    void initTestCase() { ScreensKit::setUpAppNewerThanTheStore(); }

    void init() { ScreensKit::start(m_sandbox); }

    void cleanup() { QVERIFY(ScreensKit::finish()); }

    void successBlockReadsTheStatus_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<int>("outcome");
        // Alert: title, message, actions; Refused: the overlay; Opened: the
        // screen's class and the text it shows (or none).
        QTest::addColumn<QStringList>("texts");

        const QString words = said();
        const auto withoutDes = [](Des des) { return des != Present; };

        cashPasswordRows(Refund, "refund");
        cashPasswordRows(Withdrawal, "withdrawal");

        // 700001 says a password exists: no reminder, whatever the "des".
        rows(Reminder, "reminder, 700001", 700001, {{u"result"_s, false}},
             [](Des) { return std::pair{int(ReminderHidden), QStringList{}}; });
        rows(Reminder, "reminder, result false", 1, {{u"result"_s, false}}, [&](Des des) {
            return std::pair{int(withoutDes(des) ? ReminderShown : ReminderHidden), QStringList{}};
        });
        rows(Reminder, "reminder, result true", 1, {{u"result"_s, true}},
             [](Des) { return std::pair{int(ReminderHidden), QStringList{}}; });

        // "result" is read as the platform reads a Boolean: true and false,
        // a number (0 is false), a text by its first character (after
        // blanks, a sign and zeros: Y, y, T, t, 1 to 9 are true). One left
        // out or null says no password is set: the profile's row opens the
        // first setting. A record or a list says nothing about the
        // password: the reminder stays hidden as for an answer it could
        // not read, and the profile's row tells the merchant and opens
        // nothing. (The wallet reads a missing or null "result" itself.)
        const QString garbled = JYWNetworkingHelp::serverErrorText();
        struct Flag
        {
            const char *name;
            QJsonValue value;
            int exists; // 1 a password is set, 0 none, -1 no flag
        };
        const Flag flags[] = {
            {"true", true, 1},
            {"false", false, 0},
            {"1", 1, 1},
            {"0", 0, 0},
            {"2", 2, 1},
            {"\"true\"", u"true"_s, 1},
            {"\"false\"", u"false"_s, 0},
            {"\"TRUE\"", u"TRUE"_s, 1},
            {"\"Y\"", u"Y"_s, 1},
            {"\"yes\"", u"yes"_s, 1},
            {"\"N\"", u"N"_s, 0},
            {"\"0\"", u"0"_s, 0},
            {"empty text", u""_s, 0},
            {"null", QJsonValue::Null, 0},
            {"missing", QJsonValue::Undefined, 0},
            {"a record", QJsonObject{{u"a"_s, 1}}, -1},
            {"a list", QJsonArray{1}, -1},
        };
        for (const Flag &flag : flags) {
            QJsonObject extra;
            if (!flag.value.isUndefined())
                extra.insert(u"result"_s, flag.value);
            // No "result", or a null one, is no password: the reminder shows.
            QTest::addRow("reminder, flag %s", flag.name)
                << int(Reminder) << answer(1, Absent, extra) << int(flag.exists == 0 ? ReminderShown : ReminderHidden)
                << QStringList{};
            QTest::addRow("profile, flag %s", flag.name)
                << int(Profile) << answer(1, Absent, extra) << int(flag.exists == -1 ? Refused : Opened)
                << (flag.exists == -1 ? QStringList{garbled}
                    : flag.exists == 1 ? QStringList{u"UpdatePaymentPasswordListViewController"_s}
                                       : QStringList{u"ForgetPaymentPasswordViewController1"_s});
        }

        // 700001 opens the page that says why the password may not change now.
        rows(Menu, "menu, 700001", 700001, {{u"result"_s, true}}, [&](Des des) {
            return std::pair{int(Opened),
                             QStringList{u"PaymentErrorViewController"_s, withoutDes(des) ? u"现金密码暂不能修改"_s : words}};
        });
        rows(Menu, "menu, 1", 1, {{u"result"_s, true}}, [&](Des des) {
            return withoutDes(des) ? std::pair{int(Opened), QStringList{u"OriginPaymentPasswordViewController"_s}}
                                   : std::pair{int(Refused), QStringList{words}};
        });

        // The profile's row opens the menu for 700001, else by "result".
        rows(Profile, "profile, 700001", 700001, {{u"result"_s, false}}, [](Des) {
            return std::pair{int(Opened), QStringList{u"UpdatePaymentPasswordListViewController"_s}};
        });
        rows(Profile, "profile, result false", 1, {{u"result"_s, false}}, [&](Des des) {
            return withoutDes(des) ? std::pair{int(Opened), QStringList{u"ForgetPaymentPasswordViewController1"_s}}
                                   : std::pair{int(Refused), QStringList{words}};
        });

        // 100400 is a notice instead of the code.
        const QJsonObject code{{u"codeUrl"_s, u"https://127.0.0.1/q.png"_s}};
        rows(PaymentCode, "payment code, 100400", 100400, code, [&](Des des) {
            return std::pair{int(Alert),
                             QStringList{u"温馨提示"_s, withoutDes(des) ? u"获取不到商家二维码"_s : words, u"知道了"_s}};
        });
        rows(PaymentCode, "payment code, 1", 1, code, [&](Des des) {
            return withoutDes(des) ? std::pair{int(Opened), QStringList{u"MerchantQRCodeViewController"_s}}
                                   : std::pair{int(Refused), QStringList{words}};
        });
    }

    void successBlockReadsTheStatus()
    {
        QFETCH(int, screen);
        QFETCH(QJsonObject, answer);
        QFETCH(int, outcome);
        QFETCH(QStringList, texts);

        ManualClockScope clock;
        const QHash<int, QString> paths{{Refund, u"merchant/handleRefund"_s},  {Withdrawal, u"wallet/extractCash"_s},
                                        {Reminder, u"account/checkPayword"_s}, {Menu, u"account/checkPayword"_s},
                                        {Profile, u"account/checkPayword"_s},  {PaymentCode, u"merchant/getQRCodeUrl"_s}};
        m_sandbox->setOverride(u"merchant"_s, paths.value(screen), SandboxOverride::json(answer));

        Run run;
        switch (Screen(screen)) {
        case Refund:
            QVERIFY(refundToAnswer(run, clock));
            break;
        case Withdrawal:
            QVERIFY(withdrawalToAnswer(run, clock));
            break;
        case Reminder:
            QVERIFY(openWallet(run));
            run.depth = int(run.nav->viewControllers().size());
            break;
        case Menu:
            QVERIFY(menuToAnswer(run, clock));
            break;
        case Profile:
            QVERIFY(profileToAnswer(run, clock));
            break;
        case PaymentCode:
            QVERIFY(paymentCodeToAnswer(run, clock));
            break;
        }
        QVERIFY(UserMoves::waitForNetworkQuiet());

        switch (Outcome(outcome)) {
        case Unknown:
            QVERIFY(UiProbe::waitForAlert());
            QCOMPARE(UiProbe::alertTitle(), OutcomeNotice::title());
            QVERIFY2(UiProbe::alertMessage().contains(u"结果未能确认"_s), qPrintable(UiProbe::alertMessage()));
            for (const QString &claim : {u"退款成功"_s, u"提现成功"_s})
                QVERIFY(!UserMoves::overlayShown(claim));
            runOutScreenDelays(clock);
            QCOMPARE(run.nav->topViewController(), run.screen);
            return;
        case Alert:
            QVERIFY(UiProbe::waitForAlert());
            QCOMPARE(UiProbe::alertTitle(), texts.at(0));
            QCOMPARE(UiProbe::alertMessage(), texts.at(1));
            QCOMPARE(UiProbe::alertActionTitles(), texts.mid(2));
            break;
        case Done:
            QVERIFY(!UiProbe::visibleAlert());
            if (screen == Refund) {
                QTRY_VERIFY(UserMoves::overlayShown(u"退款成功"_s));
                runOutScreenDelays(clock);
                QVERIFY(UserMoves::settle(run.nav, run.depth - 1));
            } else {
                // The withdrawal made: the balance is read again, and nothing
                // is said about it.
                QVERIFY(UserMoves::waitForRequests(m_sandbox, u"merchant"_s, u"merchant/getMerchantInfo"_s,
                                                   run.infoBefore + 1));
                for (const QString &shown : UiProbe::overlayTexts())
                    QVERIFY2(shown.contains(u"加载"_s), qPrintable(shown));
            }
            return;
        case Refused:
            QTRY_VERIFY(UserMoves::overlayShown(texts.at(0)));
            QVERIFY(!UiProbe::visibleAlert());
            break;
        case ReminderShown:
        case ReminderHidden: {
            auto *wallet = qobject_cast<MyWalletViewController *>(run.screen);
            const bool shown = outcome == ReminderShown;
            QCOMPARE(wallet->lbl_PayInfo()->isVisible(), shown);
            QCOMPARE(wallet->remindTopConstraint(),
                     shown ? MyWalletViewController::kRemindShown : MyWalletViewController::kRemindHidden);
            return;
        }
        case Opened:
            QVERIFY(UserMoves::settle(run.nav, run.depth + 1));
            QCOMPARE(topClass(run), texts.at(0));
            if (auto *error = qobject_cast<PaymentErrorViewController *>(run.nav->topViewController()))
                QCOMPARE(error->lbl_Error()->text(), texts.at(1));
            QVERIFY(!UiProbe::visibleAlert());
            return;
        }

        // Not the operation's success: the screen stays, nothing more opens,
        // and the wallet's balance is not read again.
        runOutScreenDelays(clock);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(run.nav->topViewController(), run.screen);
        QCOMPARE(int(run.nav->viewControllers().size()), run.depth);
        if (screen == Withdrawal)
            QCOMPARE(requestCount(u"merchant/getMerchantInfo"_s), run.infoBefore);
    }
};

APP_TEST_MAIN(TestStatusReads)
#include "tst_statusreads.moc"
