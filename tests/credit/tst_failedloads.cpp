// A credit screen whose data never came is no empty form or blank page: the
// failed state lies over it with "重新加载", nothing under it can be tapped
// or sent, and "重新加载" asks again and shows the data. Through the real
// screens against the sandbox, for each way a load fails.
#include "AppScreens.h"
#include "app/CommonHelp.h"
#include "app/NavigationController.h"
#include "controls/NoInfoView.h"
#include "credit/CreditScreens.h"
#include "credit/borrow/BorrowApplyTableViewController.h"
#include "credit/scan/InstallmentShoppingViewController.h"
#include "security/SecurityScreens.h"
#include "support/AppSetUp.h"
#include "support/SandboxFixture.h"
#include "support/TestKit.h"
#include "support/TestMain.h"
#include "support/UserMoves.h"
#include "ui/BaseButton.h"
#include "ui/LoadingOverlay.h"
#include "ui/TableView.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

// Registered with the meta-type system so that a SandboxOverride can be a QTest data column and be
// fetched with QFETCH in failedLoad.
Q_DECLARE_METATYPE(SandboxOverride)

class TestFailedLoads : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    // Set by open() for each row and replaced on the next one; TestKit::clearScreen in cleanup()
    // takes the screens down between rows.
    NavigationController *m_nav = nullptr;

    // Only the exact text "borrowing" picks the borrow form; any other row name, "credit limit"
    // included, means the credit limit page.
    static bool isBorrowing(const QString &which) { return which == u"borrowing"; }

    // The screen's data request: server and path.
    static QStringList request(const QString &which)
    {
        // Two items, server first and then path, read with at(0) and at(1) by both open() and
        // failedLoad().
        return isBorrowing(which) ? QStringList{u"app"_s, u"service/getExtractCashInfo"_s}
                                  : QStringList{u"opi"_s, u"opi/getOpiInfo"_s};
    }

    // Pushes the chosen screen over a one-screen opener stack and returns it only once its data
    // request has been seen and the network is quiet, so the failure has already been answered
    // when checks start.
    ViewController *open(const QString &which)
    {
        m_nav = TestKit::openerStack();
        ViewController *screen =
            isBorrowing(which)
                ? CommonHelp::viewControllerWithClassName(CreditScreens::kBorrowApplyTableViewController)
                : CommonHelp::viewControllerWithStoryboardName(SecurityScreens::kInstallmentStoryboard,
                                                               CreditScreens::kInstallmentShoppingVC);
        if (!screen)
            return nullptr;
        m_nav->pushViewController(screen, false);
        const QStringList asked = request(which);
        // A stack that never reaches two screens, or a data request that never arrives, gives
        // nullptr, and the caller's QVERIFY(screen) stops the row.
        if (!UserMoves::settle(m_nav, 2) || !UserMoves::waitForRequests(m_sandbox, asked.at(0), asked.at(1), 1)
            || !UserMoves::waitForNetworkQuiet())
            return nullptr;
        return screen;
    }

    // Only the two screens that open() builds have a failed view; anything else gives nullptr,
    // which fails QVERIFY(failed).
    static NoInfoView *failedViewOf(ViewController *screen)
    {
        if (auto *form = qobject_cast<BorrowApplyTableViewController *>(screen))
            return form->failedView();
        if (auto *page = qobject_cast<InstallmentShoppingViewController *>(screen))
            return page->failedView();
        return nullptr;
    }

    // What a finger lands on at the middle of `widget`.
    static QWidget *tapTarget(QWidget *widget)
    {
        QWidget *window = widget->window();
        // childAt gives the topmost widget at that point in window coordinates, so a covering
        // failed view is hit instead of the control beneath it.
        return window->childAt(widget->mapTo(window, widget->rect().center()));
    }

private slots:
    void initTestCase()
    {
        registerAppScreens();
        AppSetUp::installStatusPresenter();
    }

    void init()
    {
        TestKit::startSignedIn(m_sandbox.server());
    }

    void cleanup() { TestKit::clearScreen(); }

    void failedLoad_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<SandboxOverride>("failure");
        // Each way of failing is crossed with both screens below, so these four make eight rows.
        const QList<std::pair<const char *, SandboxOverride>> failures{
            {"HTTP 500", SandboxOverride::httpError(500)},
            {"dropped", SandboxOverride::drop()},
            {"refused", SandboxOverride::json({{u"status"_s, 1}, {u"des"_s, u"系统繁忙"_s}})},
            {"not JSON", SandboxOverride::text("<html>busy</html>", "text/html")},
        };
        // Rows are named "<screen>, <failure>", for example "borrowing, HTTP 500".
        for (const QString &which : {u"borrowing"_s, u"credit limit"_s}) {
            for (const auto &[name, failure] : failures)
                QTest::addRow("%s, %s", qPrintable(which), name) << which << failure;
        }
        // A credit answer from which nothing can be read brought no credit.
        const auto credit = [](const QJsonValue &opiInfo) {
            return SandboxOverride::json({{u"status"_s, 0}, {u"des"_s, u""_s}, {u"opiInfo"_s, opiInfo}});
        };
        const QList<std::pair<const char *, SandboxOverride>> unreadable{
            {"no credit", SandboxOverride::json({{u"status"_s, 0}})},
            {"no credit, status 1 without a des", SandboxOverride::json({{u"status"_s, 1}})},
            {"credit null", credit(QJsonValue::Null)},
            {"credit a text", credit(u"x"_s)},
            {"credit empty", credit(QJsonObject{})},
            {"wrong types", credit(QJsonObject{{u"useableLimit"_s, QJsonValue::Null},
                                               {u"userLimitStatus"_s, u"不是数字"_s},
                                               {u"estimate"_s, u"不是数字"_s}})},
            {"unreadable amounts, granted", credit(QJsonObject{{u"useableLimit"_s, u"abc"_s},
                                                               {u"userLimitStatus"_s, 2},
                                                               {u"officialLimit"_s, -20000}})},
            {"unreadable amount, no limit yet", credit(QJsonObject{{u"useableLimit"_s, 1e300},
                                                                   {u"userLimitStatus"_s, 0},
                                                                   {u"estimate"_s, 8000}})},
        };
        // Only the credit limit page gets these eight rows: each answer is status 0 or 1, but none
        // has a credit that can be read.
        for (const auto &[name, failure] : unreadable)
            QTest::addRow("credit limit, %s", name) << u"credit limit"_s << failure;
    }

    void failedLoad()
    {
        QFETCH(QString, which);
        QFETCH(SandboxOverride, failure);
        const QStringList asked = request(which);
        // The override goes in before the screen opens, so its first load is already the failing
        // one.
        m_sandbox->setOverride(asked.at(0), asked.at(1), failure);
        ViewController *screen = open(which);
        QVERIFY(screen);

        NoInfoView *failed = failedViewOf(screen);
        QVERIFY(failed);
        QTRY_VERIFY(failed->isVisible());
        QCOMPARE(failed->lbl_Title()->text(), u"加载失败了~~"_s);
        QCOMPARE(failed->iconName(), u"loadFailed"_s);
        // The failed state covers the screen's whole rect, so no part of the form shows through.
        QCOMPARE(failed->geometry(), screen->rect());
        BaseButton *retry = failed->actionButton();
        QVERIFY(retry && retry->isVisible());
        QCOMPARE(retry->objectName(), u"btn_Retry"_s);

        // What the screen would take lies under it, and takes nothing (once
        // the request's message has gone).
        LoadingOverlay::hideAllHUDsForView(nullptr, false);
        // open() builds one of these two types, so exactly one cast succeeds, and page is used
        // whenever form is null.
        auto *form = qobject_cast<BorrowApplyTableViewController *>(screen);
        auto *page = qobject_cast<InstallmentShoppingViewController *>(screen);
        const QList<QWidget *> covered = form ? QList<QWidget *>{form->txt_BorrowMoney(), form->btn_Submit()}
                                              : QList<QWidget *>{page->btn_Borrow()};
        // Each control must be both hidden from a tap, which lands on the failed view or a child
        // of it, and disabled, so neither a tap nor the keyboard reaches it.
        for (QWidget *control : covered) {
            QWidget *hit = tapTarget(control);
            QVERIFY(hit == failed || failed->isAncestorOf(hit));
            QVERIFY(!control->isEnabled());
        }
        // Typing into the borrow amount while the load has failed must leave the field empty.
        if (form) {
            UserMoves::type(form->txt_BorrowMoney(), u"500"_s);
            QVERIFY(form->txt_BorrowMoney()->text().isEmpty());
        }

        // Asked again once the server answers: the data, no failed state.
        m_sandbox->clearOverrides();
        // Overrides and the request log are both cleared, so the sandbox gives its normal answer
        // and waitForRequests counts only the request sent by the retry.
        m_sandbox->clearRequests();
        UserMoves::tap(retry);
        QVERIFY(UserMoves::waitForRequests(m_sandbox, asked.at(0), asked.at(1), 1));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QTRY_VERIFY(!failed->isVisible());
        LoadingOverlay::hideAllHUDsForView(nullptr, false);
        // Once the data shows, a tap on each control must land on the control itself or one of its
        // children.
        for (QWidget *control : covered) {
            QWidget *hit = tapTarget(control);
            QVERIFY2(hit == control || control->isAncestorOf(hit), hit ? hit->metaObject()->className() : "nothing");
        }
        if (form) {
            // The sandbox's normal answer shows an available credit of 5000, three borrow-day
            // choices and a selected bank card, and the amount field now takes input.
            QCOMPARE(form->lbl_AvailableCredit()->text(), u"5000"_s);
            QCOMPARE(form->borrowDayItems().size(), 3);
            QVERIFY(form->selectedBankCarModel());
            UserMoves::type(form->txt_BorrowMoney(), u"500"_s);
            QCOMPARE(form->txt_BorrowMoney()->text(), u"500"_s);
        } else {
            // The credit limit page only has to show some credit and enable borrowing; the exact
            // amount is not checked here.
            QVERIFY(!page->lbl_AvailableCredit()->text().isEmpty());
            QVERIFY(page->btn_Borrow()->isEnabled());
        }
    }
};

APP_TEST_MAIN(TestFailedLoads)
#include "tst_failedloads.moc"
