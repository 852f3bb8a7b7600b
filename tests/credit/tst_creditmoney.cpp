// The customer's money requests of the credit screens on the money path,
// through the real screens against the sandbox: the instalment payment
// (opi/applyInstallment), borrowing (service/applyExtractCash) and the refund
// application (opi/applyRefund). Keys and taps that reach a button twice send
// one request. (A lost answer of each is a row of the walkthrough's table of
// lost money answers, tst_lostmoney.)
#include "credit/borrow/BorrowTestKit.h"
#include "credit/scan/InstalmentTestKit.h"
#include "credit/repayment/RepaymentTestKit.h"

#include "AppScreens.h"
#include "controls/SixBoxPasswordView.h"
#include "credit/repayment/FlitApplyRefundViewController.h"
#include "support/ManualClock.h"
#include "support/TestMain.h"

#include <functional>

using namespace Qt::StringLiterals;
using UserMoves::tap;
using UserMoves::waitForRequests;

namespace {

enum class Road { Instalment, Borrow, Refund };

// Where a road's money request goes.
struct RoadPaths
{
    QString server;
    QString money;
};

RoadPaths pathsOf(Road road)
{
    switch (road) {
    case Road::Instalment:
        return {u"opi"_s, u"opi/applyInstallment"_s};
    case Road::Borrow:
        return {u"app"_s, u"service/applyExtractCash"_s};
    case Road::Refund:
        return {u"opi"_s, u"opi/applyRefund"_s};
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

    // ---- borrowing, filled in and agreed

    bool prepareBorrowing()
    {
        m_form = BorrowTestKit::filledForm(m_sandbox, &m_nav, u"600"_s);
        return m_form && m_form->btn_Submit()->isEnabled();
    }

    // ---- the refund application over the loan detail, a reason ticked

    bool prepareRefund()
    {
        m_nav = RepaymentTestKit::openerStack();
        const auto opened = RepaymentTestKit::openRefund(m_nav, 3);
        m_refund = opened ? opened->refund : nullptr;
        return m_refund != nullptr;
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
        m_refund = nullptr;
    }

    void cleanup()
    {
        TestKit::clearScreen();
        JYWNetworkingHelp::setTimeoutsForTesting(std::chrono::seconds(10), std::chrono::seconds(5));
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
