/*
 * Qt Test suite that drives the cash-password flows against a sandbox server and checks which
 * requests go out and where the navigation stack ends up. The flows are the shared entry check
 * (account/checkPayword), the two-row menu, old-password verification, the SMS code and the
 * new-password submission. Each test signs in through start(), builds a stack whose top screen is
 * the opener, then drives real widgets through the CashTestHelp helpers. It then checks the
 * sandbox's recorded requests (their JSON key sets and values) and the stack's depth and top
 * screen. init and cleanup reset the sandbox and the signed-in merchant, so each data row starts
 * from the same state. ManualClockScope together with runOutScreenDelays pushes timed screen
 * delays through, so a check sees the state those delays leave behind.
 */
#include "security/CashPasswordEntry.h"
#include "security/CashTestHelp.h"
#include "security/ForgetPaymentPasswordViewController1.h"
#include "controls/MenuRowCell.h"
#include "security/OriginPaymentPasswordViewController.h"
#include "security/PaymentErrorViewController.h"
#include "security/SetPaymentPasswordViewController.h"
#include "security/UpdatePaymentPasswordListViewController.h"
#include "controls/SixBoxPasswordView.h"
#include "net/JYWNetworkingHelp.h"
#include "net/JYWResponse.h"
#include "support/FastAnimations.h"
#include "support/ManualClock.h"
#include "support/TestMain.h"
#include "ui/BaseButton.h"
#include "ui/TableView.h"

#include <QJsonArray>
#include <QLabel>
#include <QSet>
#include <QSignalSpy>

using namespace CashTestHelp;

// The cash-password roads against the sandbox: the shared entry, the menu,
// the old-password check, the SMS code, and where every road lands.
class TestCashRoads : public QObject
{
    Q_OBJECT

    // The screens' pushes, slides and fades at a quicker pace: the checks
    // are where each move ends, not how it moves.
    FastAnimations m_fastAnimations;
    // Shared by every test. init drops its overrides and recorded requests, so one row's canned
    // answers and request counts never reach the next.
    SandboxFixture m_sandbox;
    // Filled once in initTestCase and passed as the device phone to every sign-in in this run,
    // including the one in cleanup.
    QString m_phone;
    // The stack under test. start() replaces it, and so do the tests that build their own stack.
    NavigationController *m_nav = nullptr;
    // Top screen of the stack that start() builds. The entry is called from it, and the "opener"
    // landings compare against it.
    ViewController *m_opener = nullptr;

    // Gives a clean device and a signed-in merchant, then builds a stack of depth screens with the
    // opener on top. With depth 2, a successful entry therefore settles at 3 screens.
    void start(int merchantId, int depth)
    {
        TestKit::resetDevice();
        TestKit::signIn({.id = merchantId, .devicePhone = m_phone});
        m_nav = stackWithOpener(depth, &m_opener);
    }

    static QSet<QString> keysOf(const SandboxRequest &request)
    {
        // Only the top-level keys of the request body count. Nested values and the order of keys
        // are ignored.
        const QStringList keys = request.json.keys();
        // Comparing as a set means an extra key fails the check just as a missing one does.
        return QSet<QString>(keys.begin(), keys.end());
    }

    static QSet<QString> keys(std::initializer_list<const char *> names)
    {
        // Builds the expected key set from Latin-1 literals, in the form keysOf returns, so the
        // two compare with QCOMPARE.
        QSet<QString> set;
        for (const char *name : names)
            set.insert(QString::fromLatin1(name));
        return set;
    }

    // Opens the menu through the shared entry from the opener.
    UpdatePaymentPasswordListViewController *openMenu()
    {
        // Records the depth before the call. The menu must be exactly one screen deeper, otherwise
        // this returns null and the caller's QVERIFY fails. The entry is called with its default
        // caller.
        const int depth = int(m_nav->viewControllers().size());
        CashPasswordEntry::checkPaywordAndOpen(m_opener);
        if (!settle(m_nav, depth + 1))
            return nullptr;
        return topAs<UpdatePaymentPasswordListViewController>(m_nav);
    }

    void tapRow(UpdatePaymentPasswordListViewController *menu, int section)
    {
        // Each section holds a single row, so row 0 of the given section is the row under test.
        QWidget *cell = menu->tableView()->cellForRow(section, 0);
        QVERIFY(cell);
        // The spy proves the click selected exactly this section. A click that lands elsewhere
        // fails here instead of as a wrong screen later.
        QSignalSpy spy(menu->tableView(), &TableView::didSelectRow);
        QTest::mouseClick(cell, Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().at(0).toInt(), section);
    }

    // The new-password screen, once its certified number has arrived.
    SetPaymentPasswordViewController *newPasswordScreen(int depth)
    {
        // Null unless the stack reaches depth, the top is the new-password screen and its loading
        // overlay clears within 5 seconds.
        if (!settle(m_nav, depth))
            return nullptr;
        auto *set = topAs<SetPaymentPasswordViewController>(m_nav);
        if (!set || !QTest::qWaitFor([] { return !StatusPresenter::instance()->hasLoadingOverlay(); }, 5000))
            return nullptr;
        return set;
    }

    void fillAndSubmit(SetPaymentPasswordViewController *set)
    {
        // The same six digits go into both fields, so any rejection comes from the server and not
        // from a mismatch. The ID card field gets kCertifiedIdCard.
        type(set->txt_Password1(), QStringLiteral("246810"));
        type(set->txt_Password2(), QStringLiteral("246810"));
        type(set->txt_IdCard(), kCertifiedIdCard);
        tap(set->btn_Submit());
    }

    OriginPaymentPasswordViewController *oldPasswordScreen(int depth)
    {
        // Null unless the stack reaches depth with the old-password screen on top.
        if (!settle(m_nav, depth))
            return nullptr;
        auto *old = topAs<OriginPaymentPasswordViewController>(m_nav);
        // Waits until the number pad has a text input. Until it does, digits typed on the pad
        // would have no field to land in.
        if (!old || !QTest::qWaitFor([old] { return old->passwordView()->numberPad()->textInput() != nullptr; }, 5000))
            return nullptr;
        return old;
    }

private slots:
    void initTestCase()
    {
        // Runs once before every test. The phone is chosen here, so all sign-ins in the run share
        // it.
        setUpApp();
        m_phone = uniquePhone();
    }

    void init()
    {
        // Runs before each test and each data row, so request counts start at zero and only that
        // row's overrides apply.
        m_sandbox->clearOverrides();
        m_sandbox->clearRequests();
    }

    void cleanup()
    {
        // Runs after each test and restores a signed-in merchant that has a password. Tests that
        // sign out or switch merchants therefore leave no trace.
        TestKit::resetDevice();
        TestKit::signIn({.id = kMerchantWithPassword, .devicePhone = m_phone});
        // Clears the stored gesture pattern, so the success message in landings shows unless a row
        // asks for a stored gesture.
        setGestureStored(false);
    }

    // The error page shows a server text: a runaway one is cut, as every
    // server text is.
    void errorPageCutsALongServerText()
    {
        // Built directly, with no stack: only the text limit of the error page is under test.
        PaymentErrorViewController page;
        // A 5000-character text is far above the limit, so it must be cut down to exactly
        // kMaxShownTextLength characters, with a fixed marker character last.
        page.setErrorDes(QString(5000, QChar(0x9519)));
        QCOMPARE(page.errorDes().size(), JYWResponse::kMaxShownTextLength);
        QVERIFY(page.errorDes().endsWith(QChar(0x2026)));
        // A short text passes through unchanged. The cut applies only above the limit.
        page.setErrorDes(QStringLiteral("现金密码暂不能修改"));
        QCOMPARE(page.errorDes(), QStringLiteral("现金密码暂不能修改"));
    }

    void screensAreRegistered()
    {
        // Every screen except the menu comes from the "Installment" storyboard by its identifier.
        // The menu is made by class name.
        const QString sb = QStringLiteral("Installment");
        // The unique_ptr owns each screen made here and deletes it at the end of the test.
        // qobject_cast yields null for a wrong class or a null result, so either one fails the
        // check.
        std::unique_ptr<ViewController> origin(
            CommonHelp::viewControllerWithStoryboardName(sb, QStringLiteral("originPaymentPasswordVC")));
        QVERIFY(qobject_cast<OriginPaymentPasswordViewController *>(origin.get()));
        std::unique_ptr<ViewController> error(
            CommonHelp::viewControllerWithStoryboardName(sb, QStringLiteral("paymentErrorVC")));
        QVERIFY(qobject_cast<PaymentErrorViewController *>(error.get()));
        std::unique_ptr<ViewController> sms(
            CommonHelp::viewControllerWithStoryboardName(sb, QStringLiteral("forgetPaymentPassword01VC")));
        QVERIFY(qobject_cast<ForgetPaymentPasswordViewController1 *>(sms.get()));
        std::unique_ptr<ViewController> set(
            CommonHelp::viewControllerWithStoryboardName(sb, QStringLiteral("setPaymengtPasswordVC")));
        QVERIFY(qobject_cast<SetPaymentPasswordViewController *>(set.get()));
        std::unique_ptr<ViewController> menu(
            CommonHelp::viewControllerWithClassName(QStringLiteral("UpdatePaymentPasswordListViewController")));
        QVERIFY(qobject_cast<UpdatePaymentPasswordListViewController *>(menu.get()));
    }

    // The shared entry: the answer to account/checkPayword decides between
    // the menu and the first-set SMS screen; only a clean answer opens one.
    void entryOpens_data()
    {
        // caller holds a CashPasswordEntry::Caller as an int, so the enum can travel through a
        // QTest column.
        QTest::addColumn<int>("caller");
        QTest::addColumn<int>("merchant");
        QTest::addColumn<QJsonObject>("answer"); // empty: the sandbox's fixture
        QTest::addColumn<QString>("expected");   // menu, sms, stay, signout

        const int payment = int(CashPasswordEntry::Caller::Payment);
        const int profile = int(CashPasswordEntry::Caller::Profile);
        const int instalment = int(CashPasswordEntry::Caller::Instalment);
        // With status 700001, the Profile caller still opens the menu, while the Payment caller
        // only shows the text and stays.
        const QJsonObject notNow{{QStringLiteral("status"), 700001}, {QStringLiteral("des"), QStringLiteral("现金密码暂不能修改")}};
        // Status 700003 signs out from every caller. Its des text is the same as the alert title
        // the test expects.
        const QJsonObject signInAgain{{QStringLiteral("status"), 700003}, {QStringLiteral("des"), QStringLiteral("登录已失效")}};
        const QJsonObject wrong{{QStringLiteral("status"), 600002}, {QStringLiteral("des"), QStringLiteral("查询失败")}};

        // With no override, the sandbox's fixture decides by merchant: kMerchantWithPassword leads
        // to the menu and kNewMerchant to the first-set SMS screen. The first six rows check both
        // merchants for each caller.
        QTest::newRow("payment, password exists") << payment << kMerchantWithPassword << QJsonObject() << "menu";
        QTest::newRow("payment, no password yet") << payment << kNewMerchant << QJsonObject() << "sms";
        QTest::newRow("profile, password exists") << profile << kMerchantWithPassword << QJsonObject() << "menu";
        QTest::newRow("profile, no password yet") << profile << kNewMerchant << QJsonObject() << "sms";
        QTest::newRow("instalment, password exists") << instalment << kMerchantWithPassword << QJsonObject() << "menu";
        QTest::newRow("instalment, no password yet") << instalment << kNewMerchant << QJsonObject() << "sms";
        QTest::newRow("profile, 700001 opens the menu") << profile << kMerchantWithPassword << notNow << "menu";
        QTest::newRow("payment, 700001 opens nothing") << payment << kMerchantWithPassword << notNow << "stay";
        // A failing status with no special handling shows its text and opens nothing, the same as
        // 700001 does for the Payment caller.
        QTest::newRow("payment, 600002 opens nothing") << payment << kMerchantWithPassword << wrong << "stay";
        QTest::newRow("payment, 700003 signs out") << payment << kMerchantWithPassword << signInAgain << "signout";
        QTest::newRow("profile, 700003 signs out") << profile << kMerchantWithPassword << signInAgain << "signout";
        QTest::newRow("instalment, 700003 signs out") << instalment << kMerchantWithPassword << signInAgain << "signout";
    }

    void entryOpens()
    {
        // The manual clock lets runOutScreenDelays run the overlay's timed delays at once in the
        // "stay" rows.
        ManualClockScope clock;
        QFETCH(int, caller);
        QFETCH(int, merchant);
        QFETCH(QJsonObject, answer);
        QFETCH(QString, expected);

        // The Instalment caller asks the "opi" server and every other caller asks "merchant". A
        // later check makes sure the other server gets no request at all.
        const bool onInstalment = caller == int(CashPasswordEntry::Caller::Instalment);
        const QString server = onInstalment ? QStringLiteral("opi") : QStringLiteral("merchant");
        // An empty answer column leaves the sandbox's fixture in place, so only rows with a canned
        // answer override it.
        if (!answer.isEmpty())
            m_sandbox->setOverride(server, QStringLiteral("account/checkPayword"), SandboxOverride::json(answer));
        start(merchant, 2);
        CashPasswordEntry::checkPaywordAndOpen(m_opener, CashPasswordEntry::Caller(caller));
        // Exactly one request must reach the chosen server before the outcome is checked.
        QVERIFY(waitForRequests(m_sandbox, server, QStringLiteral("account/checkPayword"), 1));
        const SandboxRequest request = m_sandbox->requestsTo(server, QStringLiteral("account/checkPayword")).first();
        // The body carries merchantId and token and nothing else, and merchantId must be the
        // signed-in merchant.
        QCOMPARE(keysOf(request), keys({"merchantId", "token"}));
        QCOMPARE(request.json.value(QStringLiteral("merchantId")).toInt(), merchant);
        QCOMPARE(m_sandbox->requestsTo(onInstalment ? QStringLiteral("merchant") : QStringLiteral("opi"),
                                       QStringLiteral("account/checkPayword"))
                     .size(),
                 0);

        if (expected == QLatin1String("menu")) {
            // Opener at depth 2 plus one pushed screen gives 3.
            QVERIFY(settle(m_nav, 3));
            QVERIFY(topAs<UpdatePaymentPasswordListViewController>(m_nav));
        } else if (expected == QLatin1String("sms")) {
            QVERIFY(settle(m_nav, 3));
            auto *sms = topAs<ForgetPaymentPasswordViewController1>(m_nav);
            QVERIFY(sms);
            // The SMS screen reached from the entry is marked as a first set. A new password is
            // then set without an old one.
            QVERIFY(sms->isFirstSetPayword());
        } else if (expected == QLatin1String("stay")) {
            // The overlay must show the server's des text. After the screen delays run out, the
            // stack is still the original 2 screens and no alert is up.
            QTRY_VERIFY(overlayShown(answer.value(QStringLiteral("des")).toString()));
            runOutScreenDelays(clock);
            QCOMPARE(m_nav->viewControllers().size(), 2);
            QVERIFY(!UiProbe::visibleAlert());
        } else {
            // The sign-out answer shows an alert with one action and leaves the stack untouched
            // until that action is clicked.
            QTRY_VERIFY(UiProbe::visibleAlert());
            QCOMPARE(UiProbe::alertTitle(), QStringLiteral("登录已失效"));
            QCOMPARE(UiProbe::alertMessage(), QStringLiteral("请重新登录"));
            QCOMPARE(UiProbe::alertActionTitles(), QStringList{QStringLiteral("重新登录")});
            QCOMPARE(m_nav->viewControllers().size(), 2);
            QVERIFY(UiProbe::clickAlertAction(QStringLiteral("重新登录")));
            QTRY_VERIFY(signedOutToLogin());
        }
    }

    // A second tap while the question is under way asks nothing more: one
    // request, one screen (on a bad network a late second answer could
    // otherwise open a screen after the first one failed).
    void entryAsksOnceWhileAnswerIsPending()
    {
        // Depth 1: the opener alone, so the SMS screen makes 2.
        start(kNewMerchant, 1);
        // A result of false sends the merchant to the first-set SMS screen. The 200 delay keeps
        // the first request pending while the second call is made.
        m_sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("account/checkPayword"),
                               SandboxOverride::json({{QStringLiteral("status"), 0}, {QStringLiteral("result"), false}})
                                   .delayed(200));
        CashPasswordEntry::checkPaywordAndOpen(m_opener, CashPasswordEntry::Caller::Profile);
        // Called right away, while the first answer is still pending.
        CashPasswordEntry::checkPaywordAndOpen(m_opener, CashPasswordEntry::Caller::Profile);
        QVERIFY(settle(m_nav, 2));
        QVERIFY(topAs<ForgetPaymentPasswordViewController1>(m_nav));
        // Waits for all traffic to end and delivers posted events, so a late second push would
        // have happened by now. The stack must still hold just 2 screens.
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(m_nav->viewControllers().size(), 2);
        // Only one checkPayword request went out for the two calls.
        QCOMPARE(m_sandbox->requestsTo(QStringLiteral("merchant"), QStringLiteral("account/checkPayword")).size(), 1);

        // Once answered, the row asks again.
        m_nav->popViewControllerAnimated(false);
        // With the SMS screen popped, the opener is on top again and the earlier answer is done.
        QVERIFY(settle(m_nav, 1));
        CashPasswordEntry::checkPaywordAndOpen(m_opener, CashPasswordEntry::Caller::Profile);
        QVERIFY(settle(m_nav, 2));
        // The third call sent a new request, so the guard lasts only while an answer is pending.
        QCOMPARE(m_sandbox->requestsTo(QStringLiteral("merchant"), QStringLiteral("account/checkPayword")).size(), 2);
    }

    // An answer that arrives after the opener has left opens nothing.
    void entryAnswerAfterOpenerLeft()
    {
        // The answer is held back by 300. leaveBeforeAnswer gets the stack and the manual clock,
        // leaves, and then lets the answer arrive.
        ManualClockScope clock;
        start(kMerchantWithPassword, 2);
        m_sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("account/checkPayword"),
                               SandboxOverride::json({{QStringLiteral("status"), 0}, {QStringLiteral("result"), true}})
                                   .delayed(300));
        CashPasswordEntry::checkPaywordAndOpen(m_opener);
        QVERIFY(TestKit::leaveBeforeAnswer(m_nav, clock));
    }

    void menuLooks()
    {
        // Depth 1, so the menu sits at index 1.
        start(kMerchantWithPassword, 1);
        UpdatePaymentPasswordListViewController *menu = openMenu();
        QVERIFY(menu);
        QCOMPARE(menu->title(), QStringLiteral("修改现金密码"));
        TableView *table = menu->tableView();
        // Exactly two sections. Section 0 is the remembered-password row and section 1 the
        // forgotten-password row, each with one row and a disclosure indicator.
        QCOMPARE(table->numberOfSections(), 2);
        const QStringList titles{QStringLiteral("我记得原现金密码"), QStringLiteral("已忘记原现金密码")};
        for (int section = 0; section < 2; ++section) {
            QCOMPARE(table->numberOfRows(section), 1);
            auto *cell = qobject_cast<MenuRowCell *>(table->cellForRow(section, 0));
            QVERIFY(cell);
            QCOMPARE(cell->textLabel()->text(), titles.at(section));
            QVERIFY(cell->hasDisclosureIndicator());
        }
    }

    // Each row asks account/checkPayword first; 700001 shows why not.
    void menuRows_data()
    {
        // row is the section tapped: 0 remembered, 1 forgotten.
        QTest::addColumn<int>("row");
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("expected");

        const QJsonObject notNow{{QStringLiteral("status"), 700001}, {QStringLiteral("des"), QStringLiteral("现金密码暂不能修改")}};
        const QJsonObject signInAgain{{QStringLiteral("status"), 700003}, {QStringLiteral("des"), QStringLiteral("登录已失效")}};
        const QJsonObject failed{{QStringLiteral("status"), 100500}, {QStringLiteral("des"), QStringLiteral("系统繁忙")}};
        // With the fixture, the remembered row leads to the old-password screen and the forgotten
        // row to the SMS screen, which is also marked first-set.
        QTest::newRow("remembered") << 0 << QJsonObject() << "old";
        QTest::newRow("forgotten") << 1 << QJsonObject() << "sms";
        // 700001 opens the error page from either row instead of showing an overlay.
        QTest::newRow("remembered, 700001") << 0 << notNow << "error";
        QTest::newRow("forgotten, 700001") << 1 << notNow << "error";
        QTest::newRow("remembered, 700003") << 0 << signInAgain << "signout";
        // Status 100500 only shows its text as an overlay and leaves the menu on top.
        QTest::newRow("forgotten, failed") << 1 << failed << "stay";
    }

    void menuRows()
    {
        ManualClockScope clock;
        QFETCH(int, row);
        QFETCH(QJsonObject, answer);
        QFETCH(QString, expected);

        // Opener plus menu gives 2 screens, so a pushed row screen makes 3.
        start(kMerchantWithPassword, 1);
        UpdatePaymentPasswordListViewController *menu = openMenu();
        QVERIFY(menu);
        // The override goes in after the menu is open. The entry's own check therefore still gets
        // the fixture, and only the row's check gets the canned answer.
        if (!answer.isEmpty())
            m_sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("account/checkPayword"),
                                   SandboxOverride::json(answer));
        // Drops the entry's request, so the next wait counts only the row's check.
        m_sandbox->clearRequests();
        tapRow(menu, row);
        QVERIFY(waitForRequests(m_sandbox, QStringLiteral("merchant"), QStringLiteral("account/checkPayword"), 1));
        QCOMPARE(keysOf(m_sandbox->requestsTo(QStringLiteral("merchant"), QStringLiteral("account/checkPayword")).first()),
                 keys({"merchantId", "token"}));

        if (expected == QLatin1String("old")) {
            QVERIFY(settle(m_nav, 3));
            QVERIFY(topAs<OriginPaymentPasswordViewController>(m_nav));
        } else if (expected == QLatin1String("sms")) {
            QVERIFY(settle(m_nav, 3));
            auto *sms = topAs<ForgetPaymentPasswordViewController1>(m_nav);
            QVERIFY(sms);
            QVERIFY(sms->isFirstSetPayword());
        } else if (expected == QLatin1String("error")) {
            QVERIFY(settle(m_nav, 3));
            auto *error = topAs<PaymentErrorViewController>(m_nav);
            QVERIFY(error);
            // The error page takes the des text both as errorDes and as its label. Here it is not
            // the old-password limit page, and the text must not also appear as an overlay.
            QCOMPARE(error->title(), QStringLiteral("重置现金密码"));
            QCOMPARE(error->errorDes(), QStringLiteral("现金密码暂不能修改"));
            QCOMPARE(error->lbl_Error()->text(), QStringLiteral("现金密码暂不能修改"));
            QVERIFY(!error->originPaymentPasswordErrorLimit());
            QVERIFY(!UiProbe::overlayTexts().contains(QStringLiteral("现金密码暂不能修改")));
            // The page's button pops back to the menu: 2 screens with the menu on top.
            tap(error->btn_Submit());
            QVERIFY(settle(m_nav, 2));
            QCOMPARE(m_nav->topViewController(), menu);
        } else if (expected == QLatin1String("signout")) {
            // Only the alert message and its action are checked here. entryOpens checks the full
            // alert.
            QTRY_COMPARE(UiProbe::alertMessage(), QStringLiteral("请重新登录"));
            QVERIFY(UiProbe::clickAlertAction(QStringLiteral("重新登录")));
            QTRY_VERIFY(signedOutToLogin());
        } else {
            // The overlay shows the failed answer's des. After the screen delays, the stack is
            // still opener plus menu.
            QTRY_VERIFY(overlayShown(QStringLiteral("系统繁忙")));
            runOutScreenDelays(clock);
            QCOMPARE(m_nav->viewControllers().size(), 2);
        }
    }

    // The rows hold the menu weakly: an answer after it has gone opens nothing.
    void menuAnswerAfterLeaving()
    {
        // The row's check is held back by 300 so the helper can leave first.
        ManualClockScope clock;
        start(kMerchantWithPassword, 1);
        UpdatePaymentPasswordListViewController *menu = openMenu();
        QVERIFY(menu);
        m_sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("account/checkPayword"),
                               SandboxOverride::json({{QStringLiteral("status"), 0}, {QStringLiteral("result"), true}})
                                   .delayed(300));
        // Section 0 is the remembered-password row. Its answer, result true, would otherwise push
        // the old-password screen.
        tapRow(menu, 0);
        QVERIFY(TestKit::leaveBeforeAnswer(m_nav, clock));
    }

    void oldPasswordAccepted()
    {
        start(kMerchantWithPassword, 1);
        UpdatePaymentPasswordListViewController *menu = openMenu();
        QVERIFY(menu);
        tapRow(menu, 0);
        // Opener, menu, old-password screen: 3 deep.
        OriginPaymentPasswordViewController *old = oldPasswordScreen(3);
        QVERIFY(old);
        QCOMPARE(old->title(), QStringLiteral("重置现金密码"));
        QCOMPARE(old->lbl_info()->text(), QStringLiteral("您正在为138****8000账号修改现金密码"));
        // Before any digit is typed, the strip shows the highlighted background image.
        QCOMPARE(old->passwordViewImageName(), QStringLiteral("paymentPasswordHighlitedbg"));
        // The pad types into the hidden text field behind the six boxes.
        QCOMPARE(old->passwordView()->numberPad()->textInput(), old->passwordView()->hideTextField());
        // The strip spans the screen less its margins; six boxes with five 1-point gaps.
        QCOMPARE(old->passwordView()->width(), old->width() - 30);
        // The background image lies exactly under the strip.
        QCOMPARE(old->passwordViewImage()->geometry(), old->passwordView()->geometry());
        // Box width is the strip width less five 1-point gaps, divided by six. For a strip 345
        // wide: (345 − 5) / 6 ≈ 56.67.
        const qreal box = (old->passwordView()->width() - 5) / 6.0;
        const QRect last = old->passwordView()->passwordArray().at(5)->geometry();
        // The sixth box (index 5) starts after five boxes and five gaps: int(5 × 57.67) = 288 for
        // that strip. Its width may differ from the exact box width by rounding, by at most 1.
        QCOMPARE(last.x(), int(5 * (box + 1)));
        QVERIFY(qAbs(last.width() - box) <= 1);
        QCOMPARE(last.height(), old->passwordView()->height());

        // Five digits leave the password incomplete.
        typeOnPad(old->passwordView()->numberPad(), QStringLiteral("12345"));
        // A request would be under way at once; five digits start none.
        QVERIFY(!JYWNetworkingHelp::isPending(old));
        QCOMPARE(m_sandbox->requestsTo(QStringLiteral("merchant"), QStringLiteral("account/verifyPayword")).size(), 0);
        typeOnPad(old->passwordView()->numberPad(), QStringLiteral("6"));
        // The sixth digit switches the strip to the plain background image.
        QCOMPARE(old->passwordViewImageName(), QStringLiteral("paymentPasswordbg"));
        // The sixth digit sends the check. The digits typed, 12345 then 6, must equal kOldPassword
        // for the payword check that follows.
        QVERIFY(waitForRequests(m_sandbox, QStringLiteral("merchant"), QStringLiteral("account/verifyPayword"), 1));
        const SandboxRequest verify =
            m_sandbox->requestsTo(QStringLiteral("merchant"), QStringLiteral("account/verifyPayword")).first();
        // The body has merchantId, token and payword, and the payword is the typed password.
        QCOMPARE(keysOf(verify), keys({"merchantId", "token", "payword"}));
        QCOMPARE(verify.json.value(QStringLiteral("payword")).toString(), kOldPassword);

        // Accepted: the new-password screen is pushed on top at 4.
        QVERIFY(settle(m_nav, 4));
        // Only the sixth digit asked.
        QCOMPARE(m_sandbox->requestsTo(QStringLiteral("merchant"), QStringLiteral("account/verifyPayword")).size(), 1);
        auto *set = topAs<SetPaymentPasswordViewController>(m_nav);
        QVERIFY(set);
        // The new-password screen carries the old password, is not a first set and has no SMS
        // code.
        QCOMPARE(set->oldPayword(), kOldPassword);
        QVERIFY(!set->isFirstSetPayword());
        QVERIFY(set->captcha().isEmpty());
        QCOMPARE(set->title(), QStringLiteral("设置新密码"));
    }

    // Deleting empties its box; a seventh digit typed while six wait for the
    // answer is dropped and sends nothing.
    void oldPasswordEntryEdges()
    {
        start(kMerchantWithPassword, 1);
        UpdatePaymentPasswordListViewController *menu = openMenu();
        QVERIFY(menu);
        tapRow(menu, 0);
        OriginPaymentPasswordViewController *old = oldPasswordScreen(3);
        QVERIFY(old);
        HZNNumberPad *pad = old->passwordView()->numberPad();
        // "C" deletes the last digit, so "12C" leaves only "1" and empties the second box (index
        // 1).
        typeOnPad(pad, QStringLiteral("12C"));
        QCOMPARE(old->passwordView()->password(), QStringLiteral("1"));
        QCOMPARE(old->passwordView()->passwordArray().at(1)->text(), QString());
        // Typing again refills the same box the delete emptied.
        typeOnPad(pad, QStringLiteral("2"));
        QCOMPARE(old->passwordView()->passwordArray().at(1)->text(), QStringLiteral("2"));

        // The accepting answer is held back by 500, so the six digits stay pending while the
        // seventh is typed.
        m_sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("account/verifyPayword"),
                               SandboxOverride::json({{QStringLiteral("status"), 0}, {QStringLiteral("des"), QString()}})
                                   .delayed(500));
        // "3456" completes six digits after "12", which sends the verify request.
        typeOnPad(pad, QStringLiteral("3456"));
        // Tapping the strip hooks the pad back to the hidden field, so the seventh digit does
        // reach the screen.
        QTest::mouseClick(old->passwordView(), Qt::LeftButton);
        QTRY_COMPARE(pad->textInput(), old->passwordView()->hideTextField());
        typeOnPad(pad, QStringLiteral("7"));
        // The extra "7" was dropped: the password is still the six digits sent.
        QCOMPARE(old->passwordView()->password(), kOldPassword);
        QVERIFY(settle(m_nav, 4));
        // The dropped digit sent no second request, and the carried old password is the one sent.
        QCOMPARE(m_sandbox->requestsTo(QStringLiteral("merchant"), QStringLiteral("account/verifyPayword")).size(), 1);
        QCOMPARE(topAs<SetPaymentPasswordViewController>(m_nav)->oldPayword(), kOldPassword);
    }

    // A rejected old password (600002 with a text reaches the success
    // callback too) shows the server's text and never opens the next screen;
    // the server's "editable" decides between another try and the error page.
    void oldPasswordRejected()
    {
        ManualClockScope clock;
        start(kMerchantWithPassword, 1);
        UpdatePaymentPasswordListViewController *menu = openMenu();
        QVERIFY(menu);
        tapRow(menu, 0);
        OriginPaymentPasswordViewController *old = oldPasswordScreen(3);
        QVERIFY(old);
        // Drops the requests made on the way here, so the checkPayword count below starts from
        // zero.
        m_sandbox->clearRequests();

        // The fixture rejects this password. The rejection shows as an alert with no title, a
        // fixed message and a single dismiss action.
        typeOnPad(old->passwordView()->numberPad(), QStringLiteral("111111"));
        QTRY_VERIFY(UiProbe::visibleAlert());
        QCOMPARE(UiProbe::alertTitle(), QString());
        QCOMPARE(UiProbe::alertMessage(), QStringLiteral("原现金密码错误，请重新输入"));
        QCOMPARE(UiProbe::alertActionTitles(), QStringList{QStringLiteral("我知道了")});
        // After the delays the old-password screen is still on top, and checkPayword has not been
        // asked yet: that check waits for the alert to be dismissed.
        runOutScreenDelays(clock);
        QCOMPARE(m_nav->viewControllers().size(), 3);
        QCOMPARE(m_sandbox->requestsTo(QStringLiteral("merchant"), QStringLiteral("account/checkPayword")).size(), 0);

        // Dismissing the alert clears the password and all six boxes and restores the highlighted
        // background.
        QVERIFY(UiProbe::clickAlertAction(QStringLiteral("我知道了")));
        QCOMPARE(old->passwordView()->password(), QString());
        for (QLineEdit *box : old->passwordView()->passwordArray())
            QCOMPARE(box->text(), QString());
        QCOMPARE(old->passwordViewImageName(), QStringLiteral("paymentPasswordHighlitedbg"));
        // The dismissal sends one checkPayword. The fixture's answer allows another try, so the
        // screen stays at depth 3.
        QVERIFY(waitForRequests(m_sandbox, QStringLiteral("merchant"), QStringLiteral("account/checkPayword"), 1));
        QTRY_VERIFY(!StatusPresenter::instance()->hasLoadingOverlay());
        runOutScreenDelays(clock);
        QCOMPARE(m_nav->viewControllers().size(), 3); // editable: type again

        // The last allowed try: the error page, whose back item leaves the flow.
        m_sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("account/checkPayword"),
                               SandboxOverride::json({{QStringLiteral("status"), 0},
                                                      {QStringLiteral("result"), true},
                                                      {QStringLiteral("editable"), false},
                                                      {QStringLiteral("errorDes"), QStringLiteral("原现金密码错误次数过多，请明天再试")}}));
        // The pad must be hooked to the hidden field again before the next six digits are typed.
        QTRY_COMPARE(old->passwordView()->numberPad()->textInput(), old->passwordView()->hideTextField());
        typeOnPad(old->passwordView()->numberPad(), QStringLiteral("222222"));
        QTRY_VERIFY(UiProbe::visibleAlert());
        QVERIFY(UiProbe::clickAlertAction(QStringLiteral("我知道了")));
        // With editable false, dismissing the alert pushes the error page at 4. It is marked as
        // the limit page, shows errorDes and has a back item.
        QVERIFY(settle(m_nav, 4));
        auto *error = topAs<PaymentErrorViewController>(m_nav);
        QVERIFY(error);
        QVERIFY(error->originPaymentPasswordErrorLimit());
        QCOMPARE(error->lbl_Error()->text(), QStringLiteral("原现金密码错误次数过多，请明天再试"));
        QVERIFY(error->leftBarButtonItem());
        // The button keeps the merchant out of the used-up old-password screen.
        tap(error->btn_Submit());
        // The button pops all the way to the opener, past the old-password screen and the menu.
        QVERIFY(settle(m_nav, 1));
        QCOMPARE(m_nav->topViewController(), m_opener);
    }

    // After a rejected old password, "editable" is read as the platform
    // reads a Boolean: true, a number other than 0 or a text such as
    // "TRUE", "Y" or "2" lets the merchant type again; false, 0, "0",
    // "false" or "N" opens the error page; a record or a list (or no flag
    // at all) says nothing, and the merchant is told the answer failed.
    void editableAfterRejection_data()
    {
        // The raw JSON value put in the answer. Undefined means the key is left out.
        QTest::addColumn<QJsonValue>("editable");
        // For outcome 1 the test ends once the error page is checked. Outcomes 0 and 2 differ only
        // in whether the server-error overlay shows.
        QTest::addColumn<int>("outcome"); // 0 type again, 1 the error page, 2 the server error
        struct Row
        {
            const char *name;
            QJsonValue editable;
            int outcome;
        };
        // Integers and strings check the non-Boolean forms. "missing" is the Undefined value,
        // which the test never inserts.
        const Row rows[] = {
            {"true", true, 0},
            {"1", 1, 0},
            {"2", 2, 0},
            {"\"TRUE\"", QStringLiteral("TRUE"), 0},
            {"\"Y\"", QStringLiteral("Y"), 0},
            {"\"yes\"", QStringLiteral("yes"), 0},
            {"false", false, 1},
            {"0", 0, 1},
            {"\"0\"", QStringLiteral("0"), 1},
            {"\"false\"", QStringLiteral("false"), 1},
            {"\"N\"", QStringLiteral("N"), 1},
            {"a record", QJsonObject{{QStringLiteral("a"), true}}, 2},
            {"a list", QJsonArray{true}, 2},
            {"missing", QJsonValue(QJsonValue::Undefined), 2},
        };
        for (const Row &row : rows)
            QTest::newRow(row.name) << row.editable << row.outcome;
    }
    void editableAfterRejection()
    {
        QFETCH(QJsonValue, editable);
        QFETCH(int, outcome);
        ManualClockScope clock;
        start(kMerchantWithPassword, 1);
        UpdatePaymentPasswordListViewController *menu = openMenu();
        QVERIFY(menu);
        tapRow(menu, 0);
        OriginPaymentPasswordViewController *old = oldPasswordScreen(3);
        QVERIFY(old);
        // result true plus errorDes, so only the editable key differs from row to row.
        QJsonObject answer{{QStringLiteral("status"), 0}, {QStringLiteral("result"), true},
                           {QStringLiteral("errorDes"), QStringLiteral("请明天再试")}};
        // The missing row sends an answer with no editable key at all.
        if (!editable.isUndefined())
            answer.insert(QStringLiteral("editable"), editable);
        m_sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("account/checkPayword"),
                               SandboxOverride::json(answer));
        // The entry and row checks already ran, so the wait below counts only the check that
        // follows the rejection.
        m_sandbox->clearRequests();

        // Rejected by the fixture. Dismissing the alert sends the checkPayword whose editable
        // value is under test.
        typeOnPad(old->passwordView()->numberPad(), QStringLiteral("111111"));
        QTRY_VERIFY(UiProbe::visibleAlert());
        QVERIFY(UiProbe::clickAlertAction(QStringLiteral("我知道了")));
        QVERIFY(waitForRequests(m_sandbox, QStringLiteral("merchant"), QStringLiteral("account/checkPayword"), 1));
        // Network quiet means the answer has been handled before the outcome is checked.
        QVERIFY(UserMoves::waitForNetworkQuiet());
        if (outcome == 1) {
            QVERIFY(settle(m_nav, 4));
            auto *error = topAs<PaymentErrorViewController>(m_nav);
            QVERIFY(error);
            QCOMPARE(error->lbl_Error()->text(), QStringLiteral("请明天再试"));
            return;
        }
        // The server-error overlay must show for outcome 2 and must not show for outcome 0. Both
        // leave the old-password screen on top at depth 3.
        QCOMPARE(overlayShown(JYWNetworkingHelp::serverErrorText()), outcome == 2);
        runOutScreenDelays(clock);
        QCOMPARE(m_nav->viewControllers().size(), 3);
        QCOMPARE(topAs<OriginPaymentPasswordViewController>(m_nav), old);
    }

    void oldPasswordSignInAgain()
    {
        ManualClockScope clock;
        start(kMerchantWithPassword, 1);
        UpdatePaymentPasswordListViewController *menu = openMenu();
        QVERIFY(menu);
        tapRow(menu, 0);
        OriginPaymentPasswordViewController *old = oldPasswordScreen(3);
        QVERIFY(old);
        // The sign-out status comes from verifyPayword itself, not from checkPayword.
        m_sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("account/verifyPayword"),
                               SandboxOverride::json({{QStringLiteral("status"), 700003},
                                                      {QStringLiteral("des"), QStringLiteral("登录已失效")}}));
        typeOnPad(old->passwordView()->numberPad(), kOldPassword);
        // The alert titled with the des text must appear, and after the screen delays the stack
        // must still be 3 deep until the action is clicked.
        QTRY_COMPARE(UiProbe::alertTitle(), QStringLiteral("登录已失效"));
        QCOMPARE(UiProbe::alertMessage(), QStringLiteral("请重新登录"));
        runOutScreenDelays(clock);
        QCOMPARE(m_nav->viewControllers().size(), 3);
        QVERIFY(UiProbe::clickAlertAction(QStringLiteral("重新登录")));
        QTRY_VERIFY(signedOutToLogin());
    }

    void oldPasswordTransportFailure()
    {
        start(kMerchantWithPassword, 1);
        UpdatePaymentPasswordListViewController *menu = openMenu();
        QVERIFY(menu);
        tapRow(menu, 0);
        OriginPaymentPasswordViewController *old = oldPasswordScreen(3);
        QVERIFY(old);
        // drop() gives the verify request no answer, so the failure path runs instead of an
        // answer.
        m_sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("account/verifyPayword"),
                               SandboxOverride::drop());
        typeOnPad(old->passwordView()->numberPad(), kOldPassword);
        // The failure shows an alert with an empty message and one dismiss action. The screen
        // stays at depth 3.
        QTRY_VERIFY(UiProbe::visibleAlert());
        QCOMPARE(UiProbe::alertMessage(), QString());
        QCOMPARE(UiProbe::alertActionTitles(), QStringList{QStringLiteral("我知道了")});
        QCOMPARE(m_nav->viewControllers().size(), 3);
    }

    void smsCodeScreen()
    {
        // For a new merchant the entry goes straight to the SMS screen at depth 2.
        start(kNewMerchant, 1);
        CashPasswordEntry::checkPaywordAndOpen(m_opener);
        QVERIFY(settle(m_nav, 2));
        auto *sms = topAs<ForgetPaymentPasswordViewController1>(m_nav);
        QVERIFY(sms);
        QCOMPARE(sms->title(), QStringLiteral("手机验证"));
        // Submit starts disabled with an empty code. Send starts enabled.
        QVERIFY(!sms->btn_Submit()->isEnabled());
        QVERIFY(sms->btn_Send()->isEnabled());

        // Sending asks getResetPaywordCaptcha with just merchantId and token. Send is then
        // disabled while the countdown timer runs.
        tap(sms->btn_Send());
        QVERIFY(waitForRequests(m_sandbox, QStringLiteral("merchant"), QStringLiteral("account/getResetPaywordCaptcha"), 1));
        QCOMPARE(keysOf(m_sandbox->requestsTo(QStringLiteral("merchant"),
                                              QStringLiteral("account/getResetPaywordCaptcha"))
                            .first()),
                 keys({"merchantId", "token"}));
        QTRY_VERIFY(overlayShown(QStringLiteral("验证码已发送！")));
        QVERIFY(!sms->btn_Send()->isEnabled());
        QVERIFY(sms->timer());

        // The field keeps 4 characters, so "12345" ends as "1234", which is also enough to enable
        // submit.
        type(sms->txt_VerificationCode(), QStringLiteral("12345"));
        QCOMPARE(sms->txt_VerificationCode()->text(), QStringLiteral("1234"));
        QVERIFY(sms->btn_Submit()->isEnabled());
        // Backspace gives "123", "9" makes "1239", and Return submits just as the button does.
        QTest::keyClick(sms->txt_VerificationCode(), Qt::Key_Backspace);
        QCOMPARE(sms->txt_VerificationCode()->text(), QStringLiteral("123"));
        QTest::keyClicks(sms->txt_VerificationCode(), QStringLiteral("9"));
        QTest::keyClick(sms->txt_VerificationCode(), Qt::Key_Return);

        QVERIFY(waitForRequests(m_sandbox, QStringLiteral("merchant"), QStringLiteral("account/authResetPaywordCaptcha"), 1));
        const SandboxRequest auth =
            m_sandbox->requestsTo(QStringLiteral("merchant"), QStringLiteral("account/authResetPaywordCaptcha")).first();
        // The check carries the code as "captcha" next to merchantId and token.
        QCOMPARE(keysOf(auth), keys({"merchantId", "token", "captcha"}));
        QCOMPARE(auth.json.value(QStringLiteral("captcha")).toString(), QStringLiteral("1239"));
        QVERIFY(settle(m_nav, 3));
        auto *set = topAs<SetPaymentPasswordViewController>(m_nav);
        QVERIFY(set);
        // The new-password screen gets the same code and the first-set flag.
        QCOMPARE(set->captcha(), QStringLiteral("1239"));
        QVERIFY(set->isFirstSetPayword());
        QCOMPARE(set->title(), QStringLiteral("设置现金密码"));
        // The countdown stopped when the screen went under.
        QVERIFY(sms->btn_Send()->isEnabled());
        QVERIFY(!sms->timer());
    }

    void smsCodeRejected()
    {
        ManualClockScope clock;
        start(kNewMerchant, 1);
        CashPasswordEntry::checkPaywordAndOpen(m_opener);
        QVERIFY(settle(m_nav, 2));
        auto *sms = topAs<ForgetPaymentPasswordViewController1>(m_nav);
        QVERIFY(sms);
        // Typing "0000" and submitting gets a rejection from the sandbox, shown as an overlay
        // text.
        type(sms->txt_VerificationCode(), QStringLiteral("0000"));
        tap(sms->btn_Submit());
        QTRY_VERIFY(overlayShown(QStringLiteral("验证码错误")));
        runOutScreenDelays(clock);
        // After the delays the SMS screen is still on top at 2 with the typed code kept.
        QCOMPARE(m_nav->viewControllers().size(), 2);
        QCOMPARE(sms->txt_VerificationCode()->text(), QStringLiteral("0000"));
    }

    // Where every road lands when it closes, from stacks of one and two
    // screens under the opener, with and without a stored gesture pattern.
    void landings_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("gesture");
        QTest::addColumn<QString>("landsOn");

        // 3 roads × depths 1 and 2 × gesture off and on give 12 rows. Only the forgotten road
        // lands back on the menu. The others return to the opener.
        const QStringList roads{QStringLiteral("first set"), QStringLiteral("forgotten"), QStringLiteral("old password")};
        for (const QString &road : roads) {
            for (int depth : {1, 2}) {
                for (bool gesture : {false, true}) {
                    // The forgotten road starts from the menu, so closing it goes back there. The
                    // first-set and old-password roads close the whole flow.
                    const QString lands = road == QLatin1String("forgotten") ? QStringLiteral("menu") : QStringLiteral("opener");
                    QTest::addRow("%s, opener at depth %d%s", qPrintable(road), depth, gesture ? ", gesture stored" : "")
                        << road << depth << gesture << lands;
                }
            }
        }
        // These four rows run at depth 2 only, with no gesture, and leave by a back item or the
        // error page.
        QTest::addRow("new password back item, old password") << QStringLiteral("old password, back") << 2 << false
                                                               << QStringLiteral("opener");
        QTest::addRow("new password back item, first set") << QStringLiteral("first set, back") << 2 << false
                                                           << QStringLiteral("opener");
        QTest::addRow("tries used up, back item") << QStringLiteral("tries used up") << 2 << false << QStringLiteral("opener");
        QTest::addRow("menu error page") << QStringLiteral("menu 700001") << 2 << false << QStringLiteral("menu");
    }

    void landings()
    {
        QFETCH(QString, road);
        QFETCH(int, depth);
        QFETCH(bool, gesture);
        QFETCH(QString, landsOn);

        // First-set roads need a merchant without a password. Every other road starts from
        // kMerchantWithPassword.
        const bool first = road.startsWith(QLatin1String("first set"));
        start(first ? kNewMerchant : kMerchantWithPassword, depth);
        // Fails if the gesture store does not match the row's flag.
        QVERIFY(setGestureStoredOk(gesture));
        // Stack names before the flow, compared once it closes, so nothing under the opener is
        // changed.
        const QStringList before = stackNames(m_nav);

        SetPaymentPasswordViewController *set = nullptr;
        if (first) {
            CashPasswordEntry::checkPaywordAndOpen(m_opener);
            // Depth 2 puts the SMS screen at 3 and the new-password screen at 4.
            QVERIFY(settle(m_nav, depth + 1));
            auto *sms = topAs<ForgetPaymentPasswordViewController1>(m_nav);
            QVERIFY(sms);
            type(sms->txt_VerificationCode(), QStringLiteral("1234"));
            tap(sms->btn_Submit());
            set = newPasswordScreen(depth + 2);
        } else {
            UpdatePaymentPasswordListViewController *menu = openMenu();
            QVERIFY(menu);
            // The forgotten row with 700001 opens the error page, and back() on it must return to
            // the menu.
            if (road == QLatin1String("menu 700001")) {
                m_sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("account/checkPayword"),
                                       SandboxOverride::json({{QStringLiteral("status"), 700001},
                                                              {QStringLiteral("des"), QStringLiteral("现金密码暂不能修改")}}));
                tapRow(menu, 1);
                QVERIFY(settle(m_nav, depth + 2));
                auto *error = topAs<PaymentErrorViewController>(m_nav);
                QVERIFY(error);
                error->back();
            } else if (road == QLatin1String("forgotten")) {
                tapRow(menu, 1);
                QVERIFY(settle(m_nav, depth + 2));
                auto *sms = topAs<ForgetPaymentPasswordViewController1>(m_nav);
                QVERIFY(sms);
                type(sms->txt_VerificationCode(), QStringLiteral("1234"));
                tap(sms->btn_Submit());
                // Menu, SMS and new-password screens sit above the opener: depth + 3.
                set = newPasswordScreen(depth + 3);
            } else {
                tapRow(menu, 0);
                OriginPaymentPasswordViewController *old = oldPasswordScreen(depth + 2);
                QVERIFY(old);
                if (road == QLatin1String("tries used up")) {
                    // editable false after the rejection opens the error page, and its back item
                    // must leave the whole flow.
                    m_sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("account/checkPayword"),
                                           SandboxOverride::json({{QStringLiteral("status"), 0},
                                                                  {QStringLiteral("editable"), false},
                                                                  {QStringLiteral("errorDes"), QStringLiteral("请明天再试")}}));
                    typeOnPad(old->passwordView()->numberPad(), QStringLiteral("999999"));
                    QTRY_VERIFY(UiProbe::visibleAlert());
                    QVERIFY(UiProbe::clickAlertAction(QStringLiteral("我知道了")));
                    QVERIFY(settle(m_nav, depth + 3));
                    auto *error = topAs<PaymentErrorViewController>(m_nav);
                    QVERIFY(error);
                    auto *backItem = qobject_cast<QAbstractButton *>(error->leftBarButtonItem());
                    QVERIFY(backItem);
                    tap(backItem);
                } else {
                    typeOnPad(old->passwordView()->numberPad(), kOldPassword);
                    set = newPasswordScreen(depth + 3);
                }
            }
        }

        // A back road must drop to depth + 1 or below and send no resetPayword.
        if (road.endsWith(QLatin1String(", back"))) {
            QVERIFY(set);
            auto *backItem = qobject_cast<QAbstractButton *>(set->leftBarButtonItem());
            QVERIFY(backItem);
            tap(backItem);
            QVERIFY(QTest::qWaitFor([&] { return !m_nav->isTransitioning() && int(m_nav->viewControllers().size()) <= depth + 1; }, 5000));
            QCOMPARE(m_sandbox->requestsTo(QStringLiteral("merchant"), QStringLiteral("account/resetPayword")).size(), 0);
        } else if (set) {
            // Submitting sends one resetPayword.
            fillAndSubmit(set);
            QVERIFY(waitForRequests(m_sandbox, QStringLiteral("merchant"), QStringLiteral("account/resetPayword"), 1));
            // With a gesture stored, the flow closes without a message. Without one, the success
            // alert must be dismissed before the flow closes.
            if (gesture) {
                // No message: the flow closes at once.
                QVERIFY(QTest::qWaitFor([&] { return m_nav->viewControllers().size() <= depth + 1; }, 5000));
                QVERIFY(!UiProbe::visibleAlert());
            } else {
                QTRY_VERIFY(UiProbe::visibleAlert());
                QCOMPARE(UiProbe::alertTitle(), QString());
                QCOMPARE(UiProbe::alertMessage(), QStringLiteral("现金密码设置成功，建议设置安全手势提高支付安全性"));
                QCOMPARE(UiProbe::alertActionTitles(), QStringList{QStringLiteral("确定")});
                QVERIFY(UiProbe::clickAlertAction(QStringLiteral("确定")));
            }
        }

        // Menu landings leave the opener's stack plus the menu. Opener landings leave exactly the
        // original stack.
        const int expectedDepth = landsOn == QLatin1String("menu") ? depth + 1 : depth;
        QVERIFY(settle(m_nav, expectedDepth));
        if (landsOn == QLatin1String("menu")) {
            QVERIFY(topAs<UpdatePaymentPasswordListViewController>(m_nav));
            // The first depth names, up to and including the opener, must be unchanged under the
            // menu.
            QCOMPARE(stackNames(m_nav).mid(0, depth), before);
        } else {
            QCOMPARE(m_nav->topViewController(), m_opener);
            QCOMPARE(stackNames(m_nav), before);
        }
    }

    // Leaving by depth lands inside the stack however short it is.
    void popToDepthStaysInStack_data()
    {
        // screens is the stack size and depth how far back to go from the top. landsOnIndex is the
        // expected top.
        QTest::addColumn<int>("screens");
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("landsOnIndex");
        // The top lands at max(0, screens − depth): 5 screens, 4 deep gives index 1; 4 screens, 3
        // deep gives index 1. Asking deeper than the stack, as with 2 screens, 4 deep, stops at
        // the root (index 0).
        QTest::newRow("4 screens, 4 deep") << 4 << 4 << 0;
        QTest::newRow("5 screens, 4 deep") << 5 << 4 << 1;
        QTest::newRow("3 screens, 4 deep") << 3 << 4 << 0;
        QTest::newRow("2 screens, 4 deep") << 2 << 4 << 0;
        QTest::newRow("2 screens, 3 deep") << 2 << 3 << 0;
        QTest::newRow("1 screen, 3 deep") << 1 << 3 << 0;
        QTest::newRow("3 screens, 3 deep") << 3 << 3 << 0;
        QTest::newRow("4 screens, 3 deep") << 4 << 3 << 1;
    }

    void popToDepthStaysInStack()
    {
        QFETCH(int, screens);
        QFETCH(int, depth);
        QFETCH(int, landsOnIndex);
        ViewController *last = nullptr;
        // last is the top screen, and popToDepth is called from it.
        m_nav = stackWithOpener(screens, &last);
        const QList<ViewController *> all = m_nav->viewControllers();
        CashPasswordEntry::popToDepth(last, depth);
        QVERIFY(settle(m_nav, landsOnIndex + 1));
        // all was taken before the pop, so the expected screen is compared by identity.
        QCOMPARE(m_nav->topViewController(), all.at(landsOnIndex));
    }

    // The new-password screen alone on a stack (no flow under it) stays put.
    void newPasswordScreenAloneCloses()
    {
        ManualClockScope clock;
        TestKit::resetDevice();
        TestKit::signIn({.id = kMerchantWithPassword, .devicePhone = m_phone});
        // Made straight from the storyboard with an old password, so its flow has nothing under
        // it.
        auto *set = qobject_cast<SetPaymentPasswordViewController *>(CommonHelp::viewControllerWithStoryboardName(
            QStringLiteral("Installment"), QStringLiteral("setPaymengtPasswordVC")));
        QVERIFY(set);
        set->setOldPayword(kOldPassword);
        m_nav = new NavigationController(set);
        UiProbe::showRoot(m_nav);
        QTRY_VERIFY(!StatusPresenter::instance()->hasLoadingOverlay());
        // close() with no screen beneath leaves it as the only and top screen.
        set->close();
        runOutScreenDelays(clock);
        QCOMPARE(m_nav->viewControllers().size(), 1);
        QCOMPARE(m_nav->topViewController(), set);
    }

private:
    bool setGestureStoredOk(bool stored)
    {
        // True when the stored text under the final-save key is non-empty exactly when a stored
        // gesture was asked for.
        setGestureStored(stored);
        const QString now = GestureStore::text(HZNCircleViewConst::gestureFinalSaveKey());
        return stored ? !now.isEmpty() : now.isEmpty();
    }
};

// Builds the test program's main for this class.
APP_TEST_MAIN(TestCashRoads)
#include "tst_cash_roads.moc"
