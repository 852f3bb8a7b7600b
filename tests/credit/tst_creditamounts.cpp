// How the credit screens show an amount from the server, from one table of
// values: the credit limit page, the instalment payment and borrowing (yuan),
// the loan detail (fen) and the vouchers (yuan). An amount is read exactly;
// one that is absurd or no number shows "--", is said to be unreadable where
// a credit is, and nothing can be paid or borrowed against it. Below zero
// only the credit still available is an amount (an account over its line),
// shown as sent; every payment and borrowing is more than it allows.
#include "credit/borrow/BorrowTestKit.h"
#include "credit/scan/InstalmentTestKit.h"
#include "credit/repayment/RepaymentTestKit.h"

#include "AppScreens.h"
#include "controls/NoInfoView.h"
#include "credit/vouchers/CouponCell.h"
#include "credit/repayment/FlitBillDetailViewController.h"
#include "credit/repayment/HasBeenPaymentCell.h"
#include "credit/repayment/NoReimbursementCell.h"
#include "credit/scan/InstallmentShoppingViewController.h"
#include "credit/vouchers/RedPacketModel.h"
#include "support/TestMain.h"
#include "ui/TableView.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;
using UserMoves::overlayShown;
using UserMoves::settle;
using UserMoves::waitForRequests;

namespace {

const QString kUnreadable = u"额度读取失败，请稍后再试"_s;

} // namespace

class TestCreditAmounts : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    NavigationController *m_nav = nullptr;

    template <typename Screen> Screen *push(Screen *screen)
    {
        ViewController *opener = nullptr;
        m_nav = CashTestHelp::stackWithOpener(1, &opener);
        m_nav->pushViewController(screen, false);
        return settle(m_nav, 2) && UserMoves::waitForNetworkQuiet() ? screen : nullptr;
    }

    void answerAll(const QJsonValue &value)
    {
        m_sandbox->setOverride(
            u"opi"_s, u"opi/getOpiInfo"_s,
            SandboxOverride::json({{u"status"_s, 0},
                                   {u"opiInfo"_s, QJsonObject{{u"useableLimit"_s, value}, {u"userLimitStatus"_s, 2},
                                                              {u"officialLimit"_s, value}}}}));
        m_sandbox->setOverride(u"app"_s, u"service/getExtractCashInfo"_s,
                               SandboxOverride::json(BorrowTestKit::extractCashInfo(value)));
        m_sandbox->setOverride(u"opi"_s, u"opi/getBillInfo"_s,
                               SandboxOverride::json({{u"status"_s, 0},
                                                      {u"refundMoney"_s, value},
                                                      {u"totalMoney"_s, value},
                                                      {u"isRefund"_s, true},
                                                      {u"billList"_s, QJsonArray{QJsonObject{{u"itemStatus"_s, 1},
                                                                                             {u"totalMoney"_s, value},
                                                                                             {u"overdueDays"_s, 2},
                                                                                             {u"overdueMoney"_s, value}},
                                                                                 QJsonObject{{u"itemStatus"_s, 2},
                                                                                             {u"totalMoney"_s, value}}}}}));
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
    }

    void cleanup() { TestKit::clearScreen(); }

    void eachScreenShowsTheAmount_data()
    {
        QTest::addColumn<QJsonValue>("value");
        // A credit in yuan, grouped and plain; the same number as fen on the
        // loan detail; "--" for none.
        QTest::addColumn<QString>("grouped");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("fen");
        // The credit still available, grouped and plain.
        QTest::addColumn<QString>("available");
        QTest::addColumn<QString>("availablePlain");
        const QString none = u"--"_s;
        QTest::newRow("5000") << QJsonValue(5000) << u"5,000"_s << u"5000"_s << u"50"_s << u"5,000"_s << u"5000"_s;
        // As fen a fraction rounds to the nearest fen.
        QTest::newRow("a text with a fraction") << QJsonValue(u"1234.5"_s) << u"1,234.5"_s << u"1234.5"_s << u"12.35"_s
                                                << u"1,234.5"_s << u"1234.5"_s;
        QTest::newRow("nothing left") << QJsonValue(0) << u"0"_s << u"0"_s << u"0"_s << u"0"_s << u"0"_s;
        QTest::newRow("past float precision") << QJsonValue(u"16777217.01"_s) << u"16,777,217.01"_s
                                              << u"16777217.01"_s << u"167,772.17"_s << u"16,777,217.01"_s
                                              << u"16777217.01"_s;
        QTest::newRow("negative") << QJsonValue(-500) << none << none << none << u"-500"_s << u"-500"_s;
        QTest::newRow("negative, a text with a fraction")
            << QJsonValue(u"-1234.5"_s) << none << none << none << u"-1,234.5"_s << u"-1234.5"_s;
        QTest::newRow("the smallest qint64 but one") << QJsonValue(u"-9223372036854775807"_s) << none << none << none
                                                     << none << none;
        QTest::newRow("1e300") << QJsonValue(1e300) << none << none << none << none << none;
        QTest::newRow("-1e300") << QJsonValue(-1e300) << none << none << none << none << none;
        // Past the bound as yuan, not as fen.
        QTest::newRow("above a thousand billion") << QJsonValue(u"1000000000001"_s) << none << none
                                                  << u"10,000,000,000.01"_s << none << none;
        QTest::newRow("letters") << QJsonValue(u"abc"_s) << none << none << none << none << none;
        QTest::newRow("a flag") << QJsonValue(true) << none << none << none << none << none;
    }

    void eachScreenShowsTheAmount()
    {
        QFETCH(QJsonValue, value);
        QFETCH(QString, grouped);
        QFETCH(QString, plain);
        QFETCH(QString, fen);
        QFETCH(QString, available);
        QFETCH(QString, availablePlain);
        const bool readable = grouped != u"--"_s;
        const bool availableReadable = available != u"--"_s;
        answerAll(value);

        // The credit limit page.
        auto *limitPage = push(qobject_cast<InstallmentShoppingViewController *>(CommonHelp::viewControllerWithStoryboardName(
            SecurityScreens::kInstallmentStoryboard, CreditScreens::kInstallmentShoppingVC)));
        QVERIFY(limitPage);
        // An answer from which nothing can be read brought no credit: the
        // page shows the failed state, as when the load failed.
        const bool nothingRead = !readable && !availableReadable;
        QCOMPARE(limitPage->lbl_AvailableCredit()->text(), nothingRead ? QString() : available);
        QCOMPARE(limitPage->lbl_Credit()->text(), nothingRead ? QString() : grouped);
        QCOMPARE(limitPage->failedView() && limitPage->failedView()->isVisible(), nothingRead);
        QCOMPARE(overlayShown(kUnreadable), !readable);
        TestKit::clearScreen();

        // The instalment payment: the credit as the placeholder, and only a
        // readable credit to pay against.
        auto *payment = new InstallmentViewController;
        payment->setQrCode(InstalmentTestKit::kShopCode);
        QVERIFY(push(payment));
        QCOMPARE(payment->txt_Money()->placeholderText(), availableReadable ? u"可用金额"_s + available : QString());
        QCOMPARE(payment->opiInfoMoney().has_value(), availableReadable);
        QCOMPARE(overlayShown(kUnreadable), !availableReadable);
        TestKit::clearScreen();

        // Borrowing: the credit as it came, and a field that takes an amount
        // only with at least 100 to borrow.
        auto *form = push(qobject_cast<BorrowApplyTableViewController *>(
            CommonHelp::viewControllerWithClassName(CreditScreens::kBorrowApplyTableViewController)));
        QVERIFY(form);
        QCOMPARE(form->lbl_AvailableCredit()->text(), availablePlain);
        QCOMPARE(form->availableFen().has_value(), availableReadable);
        QCOMPARE(form->txt_BorrowMoney()->isReadOnly(), !availableReadable || *form->availableFen() < 10000);
        QCOMPARE(overlayShown(kUnreadable), !availableReadable);
        TestKit::clearScreen();

        // The loan detail, in fen.
        auto *detail = CommonHelp::pushRegistered<FlitBillDetailViewController>(
            m_nav->topViewController(), SecurityScreens::kInstallmentStoryboard, CreditScreens::kFlitBillDetailVC,
            [](FlitBillDetailViewController *d) { d->setBillId(2001); }, false);
        QVERIFY(detail && settle(m_nav, 3) && UserMoves::waitForNetworkQuiet());
        QCOMPARE(detail->lbl_Money()->text(), fen);
        QCOMPARE(detail->lbl_BorrowMoney()->text(), fen == u"--"_s ? fen : fen + u"元"_s);
        // Its instalments, unpaid and paid.
        QCOMPARE(detail->noReimbursementItems().size(), 1);
        auto *unpaid = qobject_cast<NoReimbursementCell *>(detail->tableView()->cellForRow(1, 0));
        auto *paid = qobject_cast<HasBeenPaymentCell *>(detail->tableView()->cellForRow(2, 0));
        QVERIFY(unpaid && paid);
        QCOMPARE(unpaid->lbl_Money()->text(), fen);
        QCOMPARE(paid->lbl_Money()->text(), fen);
        QCOMPARE(unpaid->lbl_ExpectedInterest()->text(), fen == u"--"_s ? fen : QString(fen).remove(u','));

        // A voucher's value, in yuan.
        const RedPacketModel voucher = RedPacketModel::redPacketWithDictionary({{u"money"_s, value}});
        QCOMPARE(CouponCell::lbl_moneyText(voucher), plain);
    }
};

APP_TEST_MAIN(TestCreditAmounts)
#include "tst_creditamounts.moc"
