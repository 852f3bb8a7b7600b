// The customer's money requests of the credit screens on the money path,
// through the real screens against the sandbox: the instalment payment
// (opi/applyInstallment), borrowing (service/applyExtractCash) and the refund
// application (opi/applyRefund). A lost answer (a dropped connection, a stall
// past the time-out) claims nothing and reloads what the answer would have
// changed before another can be sent; keys and taps that reach a button
// twice send one request.
#include "credit/borrow/BorrowTestKit.h"
#include "credit/scan/InstalmentTestKit.h"
#include "credit/repayment/RepaymentTestKit.h"

#include "AppScreens.h"
#include "controls/SixBoxPasswordView.h"
#include "credit/borrow/BorrowApplyViewController.h"
#include "credit/repayment/FlitApplyRefundViewController.h"
#include "credit/repayment/FlitBillDetailViewController.h"
#include "credit/scan/InstallmentPaymentSuccessViewController.h"
#include "support/ManualClock.h"
#include "support/TestMain.h"

#include <QScopeGuard>

#include <functional>

using namespace Qt::StringLiterals;
using UserMoves::overlayShown;
using UserMoves::settle;
using UserMoves::tap;
using UserMoves::waitForRequests;

namespace {

enum class Road { Instalment, Borrow, Refund };

// What a test needs of one road: where its money request and the reload go,
// and the screen it stays on.
struct RoadPaths
{
    QString server;
    QString money;
    QString reloadServer;
    QString reload;
};

RoadPaths pathsOf(Road road)
{
    switch (road) {
    case Road::Instalment:
        return {u"opi"_s, u"opi/applyInstallment"_s, u"opi"_s, u"opi/getOpiInfo"_s};
    case Road::Borrow:
        return {u"app"_s, u"service/applyExtractCash"_s, u"app"_s, u"service/getExtractCashInfo"_s};
    case Road::Refund:
        return {u"opi"_s, u"opi/applyRefund"_s, u"opi"_s, u"opi/getBillInfo"_s};
    }
    return {};
}

enum class Moves { DoubleSpace, Return, DoubleTap, All };

// Delivers the moves to the button straight away, with nothing in between:
// whatever gets past an overlay or a sheet reaches it like this.
void press(QWidget *button, Moves moves)
{
    if (moves == Moves::DoubleSpace || moves == Moves::All) {
        QTest::keyClick(button, Qt::Key_Space);
        QTest::keyClick(button, Qt::Key_Space);
    }
    if (moves == Moves::Return || moves == Moves::All) {
        if (moves == Moves::Return)
            QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClick(button, Qt::Key_Return);
        QTest::keyClick(button, Qt::Key_Enter);
    }
    if (moves == Moves::DoubleTap || moves == Moves::All) {
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(button, Qt::LeftButton);
    }
}

} // namespace

Q_DECLARE_METATYPE(Road)
Q_DECLARE_METATYPE(Moves)

class TestCreditMoney : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    NavigationController *m_nav = nullptr;
    InstallmentViewController *m_payment = nullptr;
    BorrowApplyTableViewController *m_form = nullptr;
    FlitBillDetailViewController *m_detail = nullptr;
    FlitApplyRefundViewController *m_refund = nullptr;

    int requests(const QString &server, const QString &path) { return int(m_sandbox->requestsTo(server, path).size()); }

    // ---- the instalment payment, up to its password sheet

    bool openPayment()
    {
        m_payment = InstalmentTestKit::openPayment(&m_nav);
        return m_payment && InstalmentTestKit::paymentLoaded(m_payment)
            && QTest::qWaitFor([this] { return QApplication::focusWidget() == m_payment->txt_Money(); }, 5000);
    }

    // The password sheets on the window that are still up.
    static int passwordSheetsUp()
    {
        int up = 0;
        for (HZNPasswordInputView *sheet : UiProbe::window()->findChildren<HZNPasswordInputView *>())
            up += sheet->isClosed() ? 0 : 1;
        return up;
    }

    HZNPasswordInputView *toPasswordSheet()
    {
        InstallmentDetailView *plans = InstalmentTestKit::waitForPlanSheet(m_payment);
        if (!plans)
            return nullptr;
        tap(plans->btn_Submit());
        HZNPasswordInputView *sheet = nullptr;
        return QTest::qWaitFor([&] { return (sheet = m_payment->passwordView()) != nullptr; }, 5000) ? sheet : nullptr;
    }

    bool preparePayment()
    {
        if (!openPayment())
            return false;
        UserMoves::type(m_payment->txt_Money(), u"600"_s);
        tap(m_payment->btn_Payment());
        return toPasswordSheet() != nullptr;
    }

    void sendPayment() { typeOnPad(m_payment->passwordView()->passwordView()->numberPad(), u"123456"_s); }

    // ---- borrowing, filled in and agreed

    bool prepareBorrowing()
    {
        ViewController *opener = nullptr;
        m_nav = CashTestHelp::stackWithOpener(1, &opener);
        m_form = qobject_cast<BorrowApplyTableViewController *>(
            CommonHelp::viewControllerWithClassName(CreditScreens::kBorrowApplyTableViewController));
        if (!m_form)
            return false;
        m_nav->pushViewController(m_form, false);
        if (!settle(m_nav, 2) || !waitForRequests(m_sandbox, u"app"_s, u"service/getExtractCashInfo"_s, 1)
            || !UserMoves::waitForNetworkQuiet())
            return false;
        BorrowTestKit::enterAmount(m_form, u"600"_s);
        if (!BorrowTestKit::pick(m_form, true, 1) || !BorrowTestKit::pick(m_form, false, 1)
            || !UserMoves::waitForNetworkQuiet())
            return false;
        tap(m_form->btn_Agree());
        return m_form->btn_Submit()->isEnabled();
    }

    // ---- the refund application over the loan detail, a reason ticked

    bool prepareRefund()
    {
        m_nav = RepaymentTestKit::openerStack();
        m_detail = CommonHelp::pushRegistered<FlitBillDetailViewController>(
            m_nav->topViewController(), SecurityScreens::kInstallmentStoryboard, CreditScreens::kFlitBillDetailVC,
            [](FlitBillDetailViewController *d) { d->setBillId(2001); }, false);
        if (!m_detail || !settle(m_nav, 2)
            || !QTest::qWaitFor([this] { return m_detail->btn_ApplyRefund()->isVisible(); }, 5000))
            return false;
        tap(m_detail->btn_ApplyRefund());
        if (!settle(m_nav, 3) || !(m_refund = RepaymentTestKit::topAs<FlitApplyRefundViewController>(m_nav)))
            return false;
        RepaymentTestKit::tapCell(m_refund->tableView(), 1, 3);
        return m_refund->btn_Confirm()->isEnabled();
    }

    bool prepare(Road road)
    {
        switch (road) {
        case Road::Instalment:
            return preparePayment();
        case Road::Borrow:
            return prepareBorrowing();
        case Road::Refund:
            return prepareRefund();
        }
        return false;
    }

    void send(Road road)
    {
        switch (road) {
        case Road::Instalment:
            sendPayment();
            break;
        case Road::Borrow:
            tap(m_form->btn_Submit());
            break;
        case Road::Refund:
            tap(m_refund->btn_Confirm());
            break;
        }
    }

    // What the server holds once the money may have moved: less credit left,
    // a bill that may no longer be refunded.
    void serverMovesOn(Road road)
    {
        switch (road) {
        case Road::Instalment:
            m_sandbox->setOverride(
                u"opi"_s, u"opi/getOpiInfo"_s,
                SandboxOverride::json({{u"status"_s, 0}, {u"opiInfo"_s, QJsonObject{{u"useableLimit"_s, 4400}}}}));
            break;
        case Road::Borrow:
            m_sandbox->setOverride(u"app"_s, u"service/getExtractCashInfo"_s,
                                   SandboxOverride::json(BorrowTestKit::extractCashInfo(4400)));
            break;
        case Road::Refund:
            m_sandbox->setOverride(u"opi"_s, u"opi/getBillInfo"_s,
                                   SandboxOverride::json({{u"status"_s, 0}, {u"des"_s, u""_s}, {u"isRefund"_s, false}}));
            break;
        }
    }

    // The next attempt rests on what the reload brought.
    void restsOnTheReload(Road road)
    {
        switch (road) {
        case Road::Instalment:
            QCOMPARE(m_nav->topViewController(), m_payment);
            QTRY_COMPARE(m_payment->txt_Money()->placeholderText(), u"可用金额4,400"_s);
            QCOMPARE(m_payment->txt_Money()->text(), QString());
            QCOMPARE(m_payment->opiInfoMoney(), std::optional<qint64>(440000));
            break;
        case Road::Borrow:
            QCOMPARE(m_nav->topViewController(), m_form);
            QTRY_COMPARE(m_form->lbl_AvailableCredit()->text(), u"4400"_s);
            QCOMPARE(m_form->txt_BorrowMoney()->text(), QString());
            QCOMPARE(m_form->lbl_Price()->text(), u"--"_s);
            QVERIFY(!m_form->btn_Submit()->isEnabled());
            // What was chosen stays.
            QCOMPARE(m_form->lbl_SpendMoney()->text(), u"教育培训"_s);
            break;
        case Road::Refund:
            // Back on the loan detail, which asked for the bill again.
            QVERIFY(settle(m_nav, 2));
            QCOMPARE(m_nav->topViewController(), m_detail);
            QTRY_VERIFY(m_detail->lbl_RefundStatus()->isVisible());
            QVERIFY(!m_detail->btn_ApplyRefund()->isVisible());
            break;
        }
    }

    static void rows(const std::function<void(const QByteArray &, Road)> &row)
    {
        row("instalment payment", Road::Instalment);
        row("borrowing", Road::Borrow);
        row("refund application", Road::Refund);
    }

private slots:
    void initTestCase()
    {
        registerAppScreens();
        AppSetUp::installStatusPresenter();
    }

    void init()
    {
        TestKit::startSignedIn(m_sandbox.server(), TestKit::Device::Fresh);
        m_payment = nullptr;
        m_form = nullptr;
        m_detail = nullptr;
        m_refund = nullptr;
    }

    void cleanup()
    {
        TestKit::clearScreen();
        JYWNetworkingHelp::setTimeoutsForTesting(std::chrono::seconds(10), std::chrono::seconds(5));
    }

    // The answer is lost after the request may have reached the server:
    // sent once, the network text, no success and no refusal, and what the
    // answer would have changed is asked again (a request the sandbox sees)
    // before another can be sent.
    void aLostAnswerClaimsNothingAndReloads_data()
    {
        QTest::addColumn<Road>("road");
        QTest::addColumn<bool>("stall");
        rows([](const QByteArray &name, Road road) {
            QTest::newRow(name + ", connection dropped") << road << false;
            QTest::newRow(name + ", stalled past the time-out") << road << true;
        });
    }

    void aLostAnswerClaimsNothingAndReloads()
    {
        QFETCH(Road, road);
        QFETCH(bool, stall);
        ManualClockScope clock;
        const RoadPaths paths = pathsOf(road);
        QVERIFY(prepare(road));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        TestKit::clearScreen();
        if (stall)
            JYWNetworkingHelp::setTimeoutsForTesting(std::chrono::milliseconds(800), std::chrono::milliseconds(800));
        m_sandbox->setOverride(paths.server, paths.money,
                               stall ? SandboxOverride::json({{u"status"_s, 0}, {u"des"_s, u""_s}}).delayed(4000)
                                     : SandboxOverride::drop());
        serverMovesOn(road);
        const int reloads = requests(paths.reloadServer, paths.reload);
        const int screens = int(m_nav->viewControllers().size());

        send(road);
        QVERIFY(waitForRequests(m_sandbox, paths.server, paths.money, 1));
        QTRY_VERIFY(overlayShown(JYWNetworkingHelp::serverErrorText()));
        QVERIFY(waitForRequests(m_sandbox, paths.reloadServer, paths.reload, reloads + 1));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        runOutScreenDelays(clock);
        restsOnTheReload(road);

        QCOMPARE(requests(paths.server, paths.money), 1);
        QVERIFY2(!UiProbe::visibleAlert(), qPrintable(UiProbe::alertMessage()));
        for (const QString &claim : {u"退款成功！"_s, u"提交成功"_s})
            QVERIFY(!overlayShown(claim));
        QVERIFY(int(m_nav->viewControllers().size()) <= screens);
        for (ViewController *screen : m_nav->viewControllers()) {
            QVERIFY(!qobject_cast<InstallmentPaymentSuccessViewController *>(screen));
            QVERIFY(!qobject_cast<BorrowApplyViewController *>(screen));
        }
    }

    // Keys and taps that reach the button at once, twice or more, start one
    // action and send one request.
    void oneActionOneRequest_data()
    {
        QTest::addColumn<Road>("road");
        QTest::addColumn<Moves>("moves");
        rows([](const QByteArray &name, Road road) {
            QTest::newRow(name + ", Space twice") << road << Moves::DoubleSpace;
            QTest::newRow(name + ", a tap, then Return and Enter") << road << Moves::Return;
            QTest::newRow(name + ", two taps") << road << Moves::DoubleTap;
            QTest::newRow(name + ", all of them") << road << Moves::All;
        });
    }

    void oneActionOneRequest()
    {
        QFETCH(Road, road);
        QFETCH(Moves, moves);
        ManualClockScope clock;
        const RoadPaths paths = pathsOf(road);
        // Slow enough that every move arrives while the request is under way.
        m_sandbox->setOverride(paths.server, paths.money,
                               SandboxOverride::json({{u"status"_s, 0}, {u"des"_s, u""_s}}).delayed(300));
        switch (road) {
        case Road::Instalment: {
            QVERIFY(openPayment());
            UserMoves::type(m_payment->txt_Money(), u"600"_s);
            // "确认付款" opens one plan sheet, whose "确认付款" opens one
            // password sheet.
            press(m_payment->btn_Payment(), moves);
            InstallmentDetailView *plans = InstalmentTestKit::waitForPlanSheet(m_payment);
            QVERIFY(plans);
            QVERIFY(UserMoves::waitForNetworkQuiet());
            QCOMPARE(requests(u"opi"_s, u"opi/getInstallmentInfo"_s), 1);
            press(plans->btn_Submit(), moves);
            QTRY_VERIFY(m_payment->passwordView());
            QCOMPARE(passwordSheetsUp(), 1);
            HZNPasswordInputView *sheet = m_payment->passwordView();
            typeOnPad(sheet->passwordView()->numberPad(), u"123456"_s);
            // The sheet's "done" once more, as a stray sixth digit would.
            emit sheet->passwordView()->completed(u"123456"_s);
            break;
        }
        case Road::Borrow:
            QVERIFY(prepareBorrowing());
            press(m_form->btn_Submit(), moves);
            break;
        case Road::Refund:
            QVERIFY(prepareRefund());
            press(m_refund->btn_Confirm(), moves);
            break;
        }
        QVERIFY(waitForRequests(m_sandbox, paths.server, paths.money, 1));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        runOutScreenDelays(clock);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(requests(paths.server, paths.money), 1);
    }
};

APP_TEST_MAIN(TestCreditMoney)
#include "tst_creditmoney.moc"
