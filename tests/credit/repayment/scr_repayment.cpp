/*
 * Renders the repayment screens on the sandbox as pictures to be checked by eye: the bills list
 * and its empty and failed states, loan details, server refusals, the refund application, priced
 * repayments, the card sheet, the failure states for price and vouchers, and the SMS check with
 * its result screens. Each slot first calls start, which clears the screen, deletes loose sheets,
 * drops sandbox overrides, signs a customer in and takes a fresh opener stack into m_nav. push
 * then puts a registered screen on top and waits for the stack to grow by one. Pictures are taken
 * only after the screen's data has arrived and the network is quiet. The member openRepayment,
 * which takes a bill, hides the kit's function of the same name inside this class.
 */
#include "credit/repayment/RepaymentTestKit.h"

#include "credit/repayment/BorrowPaygingDetailView.h"
#include "credit/repayment/FlitApplyRefundViewController.h"
#include "credit/repayment/FlitBillDetailViewController.h"
#include "credit/repayment/FlitBillsViewController.h"
#include "credit/repayment/PaymentFailViewController.h"
#include "credit/repayment/PaymentSuccessfulViewController.h"
#include "credit/repayment/PhoneVerifiViewController.h"
#include "credit/repayment/ReimbursementViewController.h"
#include "support/TestMain.h"
#include "ui/BaseButton.h"
#include "ui/SheetHost.h"

#include <QLabel>
#include <QLineEdit>

using namespace RepaymentTestKit;
using namespace Qt::StringLiterals;

// Pictures of the repayment screens on the sandbox, for review by eye.
class RepaymentScreens : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    // Replaced by every start; the previous stack is not reused.
    NavigationController *m_nav = nullptr;

    // Overlays are kept out of every picture.
    static void render(const QString &name) { TestKit::render(name, {.withoutOverlays = true}); }

    void start(int merchantId = kCustomer)
    {
        clearScreen();
        // Sheets are deleted directly because cardSheet builds one with new and shows it outside
        // the stack, so clearing the screen does not remove it.
        for (QWidget *sheet : SheetHost::sheets())
            delete sheet;
        // Overrides such as the dropped price or voucher calls must not reach the next slot, so
        // they are cleared before sign-in.
        m_sandbox->clearOverrides();
        signIn(merchantId);
        m_nav = openerStack();
    }

    template <typename Screen>
    Screen *push(const QString &storyboard, const QString &identifier, const std::function<void(Screen *)> &configure)
    {
        const int depth = int(m_nav->viewControllers().size());
        // The trailing false pushes without animation.
        auto *screen = CommonHelp::pushRegistered<Screen>(m_nav->topViewController(), storyboard, identifier, configure, false);
        // nullptr when the screen was not made or the stack never reached depth + 1.
        return screen && settle(m_nav, depth + 1) ? screen : nullptr;
    }

    // 我要还款 of `bill` pushed over an opener; null when it did not open.
    ReimbursementViewController *openRepayment(const QJsonObject &bill)
    {
        return push<ReimbursementViewController>(
            MoneyScreens::kBorrowStoryboard, CreditScreens::kReimbursementVC,
            [&bill](ReimbursementViewController *r) { r->setBillModel(BillModel::billWithDictionary(bill)); });
    }

    static BillModel listBill(qint64 id, qint64 overdueDays = 0)
    {
        // Only the id and overdue days, as the list hands a bill on.
        return bill({{u"billId"_s, id}, {u"overdueDays"_s, overdueDays}});
    }

private slots:
    void initTestCase() { setUpApp(); }
    void cleanup() { clearScreen(); }

    void billsList()
    {
        start();
        auto *list = qobject_cast<FlitBillsViewController *>(
            CommonHelp::viewControllerWithClassName(CreditScreens::kFlitBillsViewController));
        QVERIFY(CommonHelp::pushScreen(m_nav->topViewController(), list, false) && settle(m_nav, 2));
        QVERIFY(waitListSettled(list->list()));
        render(u"repayment-bills"_s);
        // Scrolling to the bottom asks for the next page. 10086 has thirteen bills, so rows are
        // counted until all thirteen are in.
        list->list()->listView()->scrollToBottom();
        QVERIFY(QTest::qWaitFor([list] { return list->list()->rowCount() == 13; }, 5000));
        QVERIFY(waitListSettled(list->list()));
        // Scrolled again because the new rows have pushed the bottom down.
        list->list()->listView()->scrollToBottom();
        render(u"repayment-bills-more"_s);

        // 10087 has no bills, so the list settles empty.
        start(kCustomerWithoutBills);
        list = qobject_cast<FlitBillsViewController *>(CommonHelp::viewControllerWithClassName(CreditScreens::kFlitBillsViewController));
        QVERIFY(CommonHelp::pushScreen(m_nav->topViewController(), list, false) && settle(m_nav, 2));
        QVERIFY(waitListSettled(list->list()));
        render(u"repayment-bills-empty"_s);

        // "账单查询失败": the failed state, with a way to ask again.
        start(kCustomerWithThreeCards);
        // 10088's bills list fails, so hasFailed is awaited instead of a settled load.
        list = qobject_cast<FlitBillsViewController *>(CommonHelp::viewControllerWithClassName(CreditScreens::kFlitBillsViewController));
        QVERIFY(CommonHelp::pushScreen(m_nav->topViewController(), list, false) && settle(m_nav, 2));
        QTRY_VERIFY(list->list()->hasFailed());
        TestKit::render(u"repayment-bills-failed"_s, {.withoutOverlays = true});
    }

    void loanDetail_data()
    {
        QTest::addColumn<qint64>("billId");
        // Each data tag names its picture, with spaces turned into dashes:
        // loan-detail-not-refundable.
        QTest::newRow("overdue") << qint64(2002);
        QTest::newRow("not refundable") << qint64(2005);
        QTest::newRow("long") << qint64(2001);
    }
    void loanDetail()
    {
        QFETCH(qint64, billId);
        start();
        auto *detail = push<FlitBillDetailViewController>(SecurityScreens::kInstallmentStoryboard, CreditScreens::kFlitBillDetailVC,
                                                          [billId](FlitBillDetailViewController *d) {
                                                              d->setBillId(billId);
                                                              d->setBillModel(listBill(billId));
                                                          });
        QVERIFY(detail);
        // Section titles appear only once the detail has loaded.
        QVERIFY(QTest::qWaitFor([detail] { return !detail->sectionTitles().isEmpty(); }, 5000));
        render(u"loan-detail-%1"_s.arg(QString::fromLatin1(QTest::currentDataTag())).replace(u' ', u'-'));
    }

    // What a customer sees where the server says no: a bill it does not
    // know, a repayment it will not price, a card it sends no code for.
    void refusals()
    {
        start();
        auto *detail = push<FlitBillDetailViewController>(SecurityScreens::kInstallmentStoryboard, CreditScreens::kFlitBillDetailVC,
                                                          [](FlitBillDetailViewController *d) {
                                                              // 2013 is a bill the server does not know, so the
                                                              // detail shows its noView.
                                                              d->setBillId(2013);
                                                              d->setBillModel(listBill(2013));
                                                          });
        QVERIFY(detail);
        QVERIFY(QTest::qWaitFor([detail] { return detail->noView() && detail->noView()->isVisible(); }, 5000));
        render(u"loan-detail-unknown"_s);

        start();
        // Requests are cleared so the wait below counts only this screen's single price request.
        m_sandbox->clearRequests();
        auto *repay = openRepayment({{u"billId"_s, 2012}, {u"refundMoney"_s, 30000}, {u"totalMonth"_s, 6},
                                     {u"refundMonth"_s, 1}, {u"startTime"_s, u"2026-08-15"_s},
                                     {u"endTime"_s, u"2027-02-15"_s}});
        QVERIFY(repay);
        // The price call is seen once before the network settles on its refusal.
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"service/getBillRefundPrice"_s, 1));
        QVERIFY(waitForNetworkQuiet());
        render(u"repayment-no-price"_s);

        start();
        auto *check = push<PhoneVerifiViewController>(MoneyScreens::kBorrowStoryboard, CreditScreens::kPhoneVerifiVC,
                                                      [](PhoneVerifiViewController *c) {
                                                          c->setBillModel(listBill(2001));
                                                          c->setMonth(1);
                                                          // Card 602 is the sandbox's second card, the one
                                                          // that gets no code.
                                                          c->setBankCardModel(BankCardModel::bankCardWithDictionary(
                                                              {{u"bankCardId"_s, 602}}));
                                                      });
        QVERIFY(check);
        // A non-empty remind label means the refusal is on screen.
        QVERIFY(QTest::qWaitFor([check] { return !check->lbl_remind()->text().isEmpty(); }, 5000));
        QVERIFY(waitForNetworkQuiet());
        render(u"repayment-sms-refused"_s);
    }

    void refundApplication()
    {
        start();
        auto *refund = push<FlitApplyRefundViewController>(SecurityScreens::kInstallmentStoryboard, CreditScreens::kFlitApplyRefundVC,
                                                           [](FlitApplyRefundViewController *r) {
                                                               r->setBillId(2001);
                                                               // The total comes in as already formatted text.
                                                               r->setTotalMoney(u"1,234.5"_s);
                                                           });
        QVERIFY(refund);
        render(u"refund-application"_s);
        // Ticks the reason in row 1 of section 1.
        tapCell(refund->tableView(), 1, 1);
        render(u"refund-application-chosen"_s);
    }

    void repayment_data()
    {
        QTest::addColumn<QJsonObject>("bill");
        // Amounts are in hundredths: 123450 shows as ￥1,234.50. Bill 2001 has vouchers, 2002 is
        // three days overdue with 1500 owed for it, and 2008 has no voucher.
        QTest::newRow("vouchers") << QJsonObject{{u"billId"_s, 2001}, {u"refundMoney"_s, 123450}, {u"totalMonth"_s, 12},
                                                 {u"refundMonth"_s, 4}, {u"startTime"_s, u"2026-08-15"_s},
                                                 {u"endTime"_s, u"2027-08-15"_s}};
        QTest::newRow("overdue") << QJsonObject{{u"billId"_s, 2002}, {u"refundMoney"_s, 51200}, {u"totalMonth"_s, 6},
                                                {u"refundMonth"_s, 3}, {u"overdueDays"_s, 3}, {u"overdueMoney"_s, 1500},
                                                {u"startTime"_s, u"2026-08-15"_s}, {u"endTime"_s, u"2027-02-15"_s}};
        QTest::newRow("no voucher") << QJsonObject{{u"billId"_s, 2008}, {u"refundMoney"_s, 16600}, {u"totalMonth"_s, 6},
                                                   {u"refundMonth"_s, 2}, {u"startTime"_s, u"2026-09-15"_s},
                                                   {u"endTime"_s, u"2027-03-15"_s}};
    }
    void repayment()
    {
        QFETCH(QJsonObject, bill);
        start();
        auto *repay = openRepayment(bill);
        QVERIFY(repay);
        // An amount means the first price has answered.
        QVERIFY(QTest::qWaitFor([repay] { return repay->payingMoney().has_value(); }, 5000));
        QVERIFY(waitForNetworkQuiet());
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');
        render(u"repayment-%1"_s.arg(tag));
        // Only the vouchers row also takes a picture of the confirm sheet.
        if (tag == u"vouchers"_s) {
            tap(repay->btn_Confirm());
            QVERIFY(QTest::qWaitFor([repay] { return repay->payingDetailView() && repay->payingDetailView()->isOpen(); },
                                    5000));
            render(u"repayment-confirm-sheet"_s);
        }
    }

    void cardSheet()
    {
        start();
        const auto card = [](qint64 id, const QString &bank, const QString &number) {
            return BankCardModel::bankCardWithDictionary(
                {{u"bankCardId"_s, id}, {u"bankCardNum"_s, number}, {u"bankType"_s, QJsonObject{{u"name"_s, bank}}}});
        };
        QList<BankCardModel> cards{card(601, u"招商银行"_s, u"6225880112341234"_s),
                                   card(602, u"工商银行"_s, u"6222020200115678"_s)};
        // The second card is flagged as chosen and set as the selected card below, so the sheet
        // opens on 602.
        cards[1].choose = true;
        auto *sheet = new BorrowPaygingDetailView;
        sheet->setSelctedBankModel(cards.at(1));
        sheet->setPayingMoney(123450);
        sheet->setBankCardArray(cards);
        QVERIFY(sheet->showSheet());
        render(u"repayment-card-sheet"_s);
        // Opens the card choice page.
        tap(sheet->btn_PaymentStyle());
        render(u"repayment-card-sheet-cards"_s);
        // The cards' read failed: the card line and the choice page say so.
        tap(sheet->btn_Back());
        // Waits for the content to slide back to 0, so the failed picture shows the main page.
        QTRY_COMPARE(sheet->contentLeft(), 0);
        sheet->setCardsState(BorrowPaygingDetailView::CardsState::Failed);
        render(u"repayment-card-sheet-failed"_s);
    }

    // The first price did not come: the failed state covers the screen
    // below the bill's header, which came with the bill.
    void priceFailed()
    {
        start();
        // The price response is dropped, so the first price never arrives.
        m_sandbox->setOverride(u"app"_s, u"service/getBillRefundPrice"_s, SandboxOverride::drop());
        auto *repay = openRepayment({{u"billId"_s, 2001}, {u"refundMoney"_s, 123450}, {u"totalMonth"_s, 12},
                                     {u"refundMonth"_s, 4}, {u"startTime"_s, u"2026-08-15"_s},
                                     {u"endTime"_s, u"2027-08-15"_s}});
        QVERIFY(repay);
        QTRY_VERIFY(repay->failedView() && repay->failedView()->isVisible());
        QVERIFY(waitForNetworkQuiet());
        render(u"repayment-price-failed"_s);
    }

    // The vouchers could not be read: the line says so, and the amount is
    // the price without a voucher.
    void vouchersFailed()
    {
        start();
        // Only the voucher list is dropped; the price itself still answers.
        m_sandbox->setOverride(u"app"_s, u"red/getRefundUsableRedList"_s, SandboxOverride::drop());
        auto *repay = openRepayment({{u"billId"_s, 2001}, {u"refundMoney"_s, 123450}, {u"totalMonth"_s, 12},
                                     {u"refundMonth"_s, 4}, {u"startTime"_s, u"2026-08-15"_s},
                                     {u"endTime"_s, u"2027-08-15"_s}});
        QVERIFY(repay);
        QTRY_VERIFY(repay->payingMoney().has_value());
        QVERIFY(waitForNetworkQuiet());
        // The exact retry text is checked before the picture is taken.
        QCOMPARE(repay->lbl_retabeRemind()->text(), u"抵扣券读取失败，点击重试"_s);
        render(u"repayment-vouchers-failed"_s);
    }

    void smsCheckAndResults()
    {
        start();
        // The stack is built as list, then a filler named reimbursementVC, then the check, so
        // confirming reaches depth 4.
        m_nav->topViewController()->setObjectName(u"list"_s);
        auto *filler = new ViewController;
        filler->setObjectName(u"reimbursementVC"_s);
        m_nav->pushViewController(filler, false);
        QVERIFY(settle(m_nav, 2));
        auto *check = push<PhoneVerifiViewController>(MoneyScreens::kBorrowStoryboard, CreditScreens::kPhoneVerifiVC,
                                                      [](PhoneVerifiViewController *c) {
                                                          c->setBillModel(listBill(2001));
                                                          c->setMonth(2);
                                                      });
        QVERIFY(check);
        // A tempId means the code request has answered, so confirming can go ahead.
        QVERIFY(QTest::qWaitFor([check] { return check->tempId().has_value(); }, 5000));
        type(check->txt_PhoneVerifi(), u"246810"_s);
        render(u"repayment-sms"_s);

        tap(check->btn_Confirm());
        // Confirming pushes the success screen as the fourth on the stack.
        QVERIFY(settle(m_nav, 4));
        render(u"repayment-success"_s);

        // Success is popped back to depth 3, and the fail screen is pushed over the check by hand.
        m_nav->popViewControllerAnimated(false);
        QVERIFY(settle(m_nav, 3));
        auto *fail = new PaymentFailViewController;
        QVERIFY(CommonHelp::pushScreen(check, fail, false) && settle(m_nav, 4));
        render(u"repayment-fail"_s);
    }
};

APP_TEST_MAIN(RepaymentScreens)
#include "scr_repayment.moc"
