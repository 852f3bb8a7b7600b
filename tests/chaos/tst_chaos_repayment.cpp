// The customer's repayment under a bad network: the repayment bills list
// (load, next pages), the loan detail, the refund application, the
// repayment with its pricing, vouchers and card sheet, and the SMS check
// with its result pages, against the sandbox in chaos mode (one answer in
// five wrong), for the fixed seeds and for CHAOS_SEED. After every move the
// invariants of ChaosInvariants hold; a failure names the seed and the
// faults dealt. The code and the repayment move money: after a lost answer
// neither success nor failure is claimed, the customer is back on the bill
// read again, and the next attempt starts from it.
#include "support/TestKit.h"
#include "support/ChaosWalk.h"
#include "support/SandboxFixture.h"
#include "support/TestMain.h"
#include "support/UiProbe.h"
#include "support/UserMoves.h"

#include "app/AppStatusPresenter.h"
#include "app/CommonHelp.h"
#include "app/NavigationController.h"
#include "credit/repayment/BorrowPaygingDetailView.h"
#include "credit/CreditScreens.h"
#include "credit/repayment/FlitApplyRefundViewController.h"
#include "credit/repayment/FlitBillCell.h"
#include "credit/repayment/FlitBillDetailViewController.h"
#include "credit/repayment/FlitBillsViewController.h"
#include "credit/repayment/PaymentFailViewController.h"
#include "credit/repayment/PaymentSuccessfulViewController.h"
#include "credit/repayment/PhoneVerifiViewController.h"
#include "credit/repayment/RebateViewController.h"
#include "credit/repayment/ReimbursementViewController.h"
#include "controls/DWRStepper.h"
#include "util/MoneyHelp.h"
#include "money/MoneyScreens.h"
#include "net/BillModel.h"
#include "net/JYWNetworkingHelp.h"
#include "ui/BaseButton.h"
#include "ui/SheetHost.h"
#include "ui/TableView.h"

#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// Longest wait for a screen that follows a good answer.
constexpr int kPushMs = 1500;
constexpr int kCustomer = 10086;

template <typename Screen>
Screen *topAs(NavigationStack *stack)
{
    return stack ? qobject_cast<Screen *>(stack->topViewController()) : nullptr;
}

bool atDepth(NavigationStack *stack, int depth, int timeoutMs = kPushMs)
{
    return UiProbe::waitForStack(stack, depth, timeoutMs);
}

} // namespace

class TestChaosRepayment : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    AppStatusPresenter m_presenter;
    int m_faultedMoves = 0;
    int m_lostAnswerMoves = 0;
    QSet<QString> m_walked;

    static NavigationController *showStack()
    {
        auto *root = new ViewController;
        root->setObjectName(u"opener"_s);
        auto *stack = new NavigationController(root);
        UiProbe::showRoot(stack);
        return stack;
    }

    static void popTo(NavigationStack *stack, int depth)
    {
        (void)atDepth(stack, int(stack->viewControllers().size()));
        while (stack->viewControllers().size() > depth) {
            const int before = int(stack->viewControllers().size());
            stack->popViewControllerAnimated(false);
            if (!atDepth(stack, before - 1))
                break;
        }
    }

    // ------------------------------------------------------------ bills list

    // The first row whose bill the fixtures know (a garbled answer may
    // leave rows without an id), or -1.
    static int knownRow(PagedList *list)
    {
        for (int row = 0; row < list->rowCount(); ++row) {
            const qint64 id = list->rowAt<BillModel>(row).billId;
            if (id >= 2001 && id <= 2003)
                return row;
        }
        return -1;
    }

    // A known bill that offers its payment: one whose amount came garbled
    // shows "--" and has no pay button to tap.
    static int payableRow(PagedList *list)
    {
        const int row = knownRow(list);
        return row >= 0 && FlitBillCell::faceFor(list->rowAt<BillModel>(row)).btn_Paying ? row : -1;
    }

    static void tapRow(PagedList *list, int row, const std::function<QRect(const QRect &)> &control)
    {
        QListView *view = list->listView();
        const QModelIndex index = list->model()->index(row);
        view->scrollTo(index);
        const QRect rect = view->visualRect(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          rect.topLeft() + control(QRect(QPoint(0, 0), rect.size())).center());
    }

    void walkBills(ChaosWalk &walk)
    {
        TestKit::signIn({.id = kCustomer});
        NavigationController *stack = showStack();
        auto *screen = qobject_cast<FlitBillsViewController *>(
            CommonHelp::viewControllerWithClassName(CreditScreens::kFlitBillsViewController));
        stack->pushViewController(screen, false);
        if (!atDepth(stack, 2) || !screen->list())
            return walk.fail(u"repayment bills: the list did not open"_s);
        PagedList *list = screen->list();
        if (!walk.loadList(u"repayment bills"_s, u"merchant/getBillList"_s, list, true))
            return;
        walk.loadMore(u"repayment bills"_s, u"merchant/getBillList"_s, list, 2);
        if (!walk.ok())
            return;

        const int row = knownRow(list);
        if (row < 0)
            return;
        // Held weakly: an answer of the detail's walk may take the bills
        // away (a "sign in again" ends the session).
        const QPointer<PagedList> kept = list;
        walkDetail(walk, stack, list, row);
        if (!kept)
            return;
        // Back from a refund application the list reads the bills again:
        // the customer waits for it before the next tap.
        (void)ChaosWalk::listSettled(list, kChaosTimeoutMs + 500);
        if (walk.ok() && payableRow(list) >= 0)
            walkRepayment(walk, stack, list, payableRow(list));
    }

    // ------------------------------------------------------------ repayment

    void walkRepayment(ChaosWalk &walk, NavigationStack *stack, PagedList *list, int row)
    {
        QPointer<ReimbursementViewController> repay;
        walk.step(u"repayment: open (price, vouchers, cards)"_s, QString(), [&] {
            tapRow(list, row, &FlitBillCell::payingRect);
            if (atDepth(stack, 3))
                repay = topAs<ReimbursementViewController>(stack);
        });
        if (!walk.ok())
            return;
        if (!repay)
            return walk.fail(u"repayment: the screen did not open"_s);
        ChaosWalk::closeAlertsAndCards();
        expectPricedForShownMonth(walk, repay);

        walk.step(u"repayment: one more month"_s, QString(), [&] {
            ChaosWalk::tapTwice(repay->stepper()->incrementButton());
        });
        if (!walk.ok())
            return;
        ChaosWalk::closeAlertsAndCards();
        expectPricedForShownMonth(walk, repay);
        if (!walk.ok())
            return;
        chooseAnotherVoucher(walk, stack, repay);

        // After a lost answer of the SMS check the customer is back here, on
        // the bill and its amount read again: the next attempt starts from
        // them.
        for (int attempt = 0; attempt < 3 && walk.ok(); ++attempt) {
            if (!UserMoves::waitForNetworkQuiet(2 * kChaosTimeoutMs + 500))
                return walk.fail(u"repayment: the pricing never ended"_s);
            ChaosWalk::closeAlertsAndCards();
            expectPricedForShownMonth(walk, repay);
            if (!walk.ok() || !repay->payingMoney())
                return popTo(stack, 2);
            QPointer<BorrowPaygingDetailView> sheet = openSheet(walk, repay);
            if (!sheet)
                return;
            QPointer<PhoneVerifiViewController> check;
            LoadingOverlay::hideAllHUDsForView(nullptr, false);
            ChaosWalk::Step code{u"repayment: the card sheet's confirm (code asked for)"_s, u"service/getKuaiOneKeyRepayInfo"_s};
            code.afterLostAnswer = [&] { return stillAskingForTheCode(stack, check); };
            walk.step(code,
                      [&] {
                          if (check) {
                              ChaosWalk::tapTwice(check->btn_GetPhoneVerifi());
                          } else if (sheet && !SheetHost::isHiding(sheet) && topAs<ReimbursementViewController>(stack)) {
                              ChaosWalk::tapTwice(sheet->btn_Submit());
                              // On the stack at once; its slide is let run after the step.
                              check = topAs<PhoneVerifiViewController>(stack);
                          }
                      },
                      [&] { return check && check->timer() != nullptr; });
            if (!walk.ok())
                return;
            if (check)
                (void)atDepth(stack, 4);
            walk.expect(stack->viewControllers().size() <= 4, u"repayment: two SMS checks for one confirm"_s);
            ChaosWalk::closeAlertsAndCards();
            if (!check) {
                if (topAs<ReimbursementViewController>(stack) == repay)
                    continue; // the check did not open: the customer tries again
                return walk.fail(u"repayment: the SMS check did not open (%1)"_s.arg(ChaosWalk::screenInFront()));
            }
            if (check->month() != repay->month())
                return walk.fail(u"repayment: the SMS check repays %1 months, %2 shown"_s.arg(check->month()).arg(repay->month()));
            if (check->redPacketId() != repay->pricedRedPacketId())
                return walk.fail(u"repayment: the SMS check sends another voucher than the one priced"_s);
            if (!check->tempId())
                return popTo(stack, 2);
            if (!repayOnCheck(walk, stack, check, CreditScreens::kFlitBillsViewController, repay))
                return;
        }
        popTo(stack, 2);
    }

    int sent(const QString &server, const QString &path)
    {
        return int(m_sandbox->requestsTo(server, path).size());
    }

    // 确认还款 with a price: the card sheet, with the amount priced and the
    // first card (the second, 尾号5678, gets no code); nullptr when it did not
    // open.
    static BorrowPaygingDetailView *openSheet(ChaosWalk &walk, ReimbursementViewController *repay)
    {
        if (!repay->btn_Confirm()->isEnabled()) {
            walk.fail(u"repayment: 确认还款 is off with an amount priced"_s);
            return nullptr;
        }
        UserMoves::tap(repay->btn_Confirm());
        if (!QTest::qWaitFor([&] { return repay->payingDetailView() && repay->payingDetailView()->isOpen(); }, kPushMs)) {
            walk.fail(u"repayment: 确认还款 opened no card sheet"_s);
            return nullptr;
        }
        BorrowPaygingDetailView *sheet = repay->payingDetailView();
        if (sheet->payingMoney() != *repay->payingMoney()) {
            walk.fail(u"repayment: the sheet shows %1 fen for %2 fen priced"_s.arg(sheet->payingMoney()).arg(*repay->payingMoney()));
            return nullptr;
        }
        (void)UiProbe::waitForStillness();
        if (sheet->bankCardArray().size() >= 2 && sheet->selctedBankModel()
            && sheet->selctedBankModel()->bankCardId != sheet->bankCardArray().constFirst().bankCardId) {
            UserMoves::tap(sheet->btn_PaymentStyle());
            if (QTest::qWaitFor([sheet] { return sheet->contentLeft() == -sheet->contentView()->width(); }, kPushMs)) {
                QWidget *first = sheet->tableView()->cellForRow(0, 0);
                QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(10, first->height() / 2));
                (void)QTest::qWaitFor([sheet] { return !sheet->isShowingChoicePage() && sheet->contentLeft() == 0; },
                                      kPushMs);
            }
        }
        return sheet;
    }

    // After a lost answer of the code's request, which only prepares the
    // repayment (nothing was repaid): besides the ordinary failure's text
    // (ChaosWalk), the customer stays on the check without a countdown, to
    // ask again.
    static bool stillAskingForTheCode(NavigationStack *stack, PhoneVerifiViewController *check)
    {
        return check && topAs<PhoneVerifiViewController>(stack) == check && !check->timer()
            && !check->tempId().has_value();
    }

    // After a lost answer of the repayment, besides what every lost money
    // answer owes (ChaosWalk: the notice, the bill read again): no result
    // page, the customer back below the check (`depth`), on the repayment
    // (`repay`, when it is the real one) with the card chosen (`card`) and
    // without the card sheet of the old amount.
    static bool backBelowTheCheck(NavigationStack *stack, int depth, ReimbursementViewController *repay,
                                  std::optional<qint64> card)
    {
        if (!atDepth(stack, depth) || topAs<PhoneVerifiViewController>(stack) || topAs<PaymentResultViewController>(stack))
            return false;
        if (!repay)
            return true;
        const std::optional<BankCardModel> chosen = repay->selctedBankModel();
        return topAs<ReimbursementViewController>(stack) == repay && chosen && chosen->bankCardId == card
            && (!repay->payingDetailView() || SheetHost::isHiding(repay->payingDetailView()));
    }

    // What the refund application keeps after its answer was lost, besides
    // what every lost money answer owes (ChaosWalk: the notice, the bill
    // read again): no "退款成功！", the customer back on the loan detail.
    static bool backOnTheDetail(const ChaosWalk &walk, NavigationStack *stack, FlitBillDetailViewController *detail)
    {
        (void)atDepth(stack, 3);
        return !walk.shown({u"退款成功！"_s}) && topAs<FlitBillDetailViewController>(stack) == detail;
    }

    // After a pricing move: an amount is there only for the month count shown,
    // and what it was priced with is what goes on.
    static void expectPricedForShownMonth(ChaosWalk &walk, ReimbursementViewController *repay)
    {
        const QString shown = repay->lbl_Payging()->text();
        if (!repay->payingMoney()) {
            // No amount of this month count: none is shown either (a garbled
            // price that came shows "--", one that failed says so with a
            // retry).
            walk.expect(shown.isEmpty() || shown == MoneyHelp::unreadableText()
                            || shown == ReimbursementViewController::priceFailedText(),
                        u"repayment: the label shows %1 with no price for the months shown"_s.arg(shown));
            return;
        }
        walk.expect(shown == MoneyHelp::strWithFen(*repay->payingMoney()),
                    u"repayment: the label shows %1 for %2 fen"_s.arg(shown).arg(*repay->payingMoney()));
        walk.expect(repay->stepper()->countText()->text() == QString::number(repay->month()),
                    u"repayment: the count field shows %1 for %2 months"_s.arg(repay->stepper()->countText()->text()).arg(repay->month()));
        // The amount is the one of the voucher the line shows, or of none.
        const std::optional<RedPacketModel> &line = repay->selectRedModel();
        // (-1 stands for no voucher: an optional here trips a false
        // "maybe uninitialised" warning in optimised builds.)
        const qint64 shownVoucher = line && line->isChoose() ? line->redPacketId : -1;
        const qint64 pricedVoucher = repay->pricedRedPacketId().value_or(-1);
        walk.expect(pricedVoucher == shownVoucher,
                    u"repayment: an amount beside a voucher it does not include (line %1, priced %2)"_s
                        .arg(shownVoucher)
                        .arg(pricedVoucher));
    }

    // Another voucher (or none) from the chooser: its price, or no amount.
    void chooseAnotherVoucher(ChaosWalk &walk, NavigationStack *stack, ReimbursementViewController *repay)
    {
        if (repay->rebateItems()->isEmpty() || !UserMoves::waitForNetworkQuiet(kChaosTimeoutMs + 500))
            return;
        QPointer<RebateViewController> chooser;
        walk.quietStep(u"repayment: the voucher chooser"_s,
                       [&] {
                           QWidget *row = repay->tableView()->cellForRow(0, repay->voucherRow());
                           QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(10, row->height() / 2));
                           if (atDepth(stack, 4))
                               chooser = topAs<RebateViewController>(stack);
                       },
                       [&] { return chooser != nullptr; });
        if (!walk.ok() || !chooser)
            return walk.fail(u"repayment: the voucher chooser did not open"_s);
        // The first voucher row, or "no voucher" when the first is chosen.
        const bool firstChosen = repay->rebateItems()->constFirst().isChoose();
        walk.step(u"repayment: another voucher"_s, u"service/getBillRefundPrice"_s, [&] {
            QWidget *row = chooser->tableView()->cellForRow(0, firstChosen ? 0 : 1);
            QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(10, row->height() / 2));
            (void)atDepth(stack, 3);
        });
        ChaosWalk::closeAlertsAndCards();
        expectPricedForShownMonth(walk, repay);
    }

    // ------------------------------------------------------------ detail and refund

    void walkDetail(ChaosWalk &walk, NavigationStack *stack, PagedList *list, int row)
    {
        FlitBillDetailViewController *detail = nullptr;
        walk.step(u"loan detail: open"_s, u"opi/getBillInfo"_s, [&] {
            tapRow(list, row, &FlitBillCell::detailRect);
            if (atDepth(stack, 3))
                detail = topAs<FlitBillDetailViewController>(stack);
            (void)UiProbe::waitForNoOverlay(kChaosTimeoutMs + 500);
        });
        if (!walk.ok())
            return;
        if (!detail)
            return walk.fail(u"loan detail: the detail did not open"_s);
        ChaosWalk::closeAlertsAndCards();
        // A faulted answer offers no refund; the customer goes back.
        if (!detail->btn_ApplyRefund()->isVisible())
            return popTo(stack, 2);
        UserMoves::tap(detail->btn_ApplyRefund());
        auto *refund = atDepth(stack, 4) ? topAs<FlitApplyRefundViewController>(stack) : nullptr;
        if (!refund)
            return walk.fail(u"refund: the application did not open"_s);
        TableView *table = refund->tableView();
        QWidget *reason = table->cellForRow(1, 3);
        QTest::mouseClick(reason, Qt::LeftButton, {}, reason->rect().center());
        if (!refund->btn_Confirm()->isEnabled())
            return walk.fail(u"refund: a reason left the confirm button off"_s);
        // A lost answer takes the customer back to the detail, which reads
        // the bill again: that is owed, not a success.
        ChaosWalk::Step applied{u"refund: sent"_s, u"opi/applyRefund"_s};
        applied.afterLostAnswer = [&] { return backOnTheDetail(walk, stack, detail); };
        walk.step(applied, [&] { ChaosWalk::tapTwice(refund->btn_Confirm()); },
                  [&] {
                      return ChaosWalk::toldOrPopped({u"退款成功！"_s}, stack, 4,
                                                     FlitApplyRefundViewController::kSuccessPopMs + 300);
                  });
        ChaosWalk::closeAlertsAndCards();
        popTo(stack, 2);
    }

    // ------------------------------------------------------------ SMS check

    // Types a code on the SMS check and repays; the result page must go back
    // to `returnsTo`, the screen that opened the repayment. A lost answer
    // takes the customer back to the screen below (`repay`, when it is the
    // real repayment, reads the bill again): true then, so the walk may try
    // again from there.
    bool repayOnCheck(ChaosWalk &walk, NavigationStack *stack, PhoneVerifiViewController *check, const QString &returnsTo,
                      ReimbursementViewController *repay = nullptr)
    {
        const int depth = int(stack->viewControllers().size());
        QPointer<PhoneVerifiViewController> alive = check;
        UserMoves::type(check->txt_PhoneVerifi(), u"246810"_s);
        ChaosWalk::Step repaid{u"repayment SMS: repaid"_s, u"service/kuaiOneKeyRepay"_s};
        const std::optional<BankCardModel> card = repay ? repay->selctedBankModel() : std::nullopt;
        repaid.afterLostAnswer = [&] {
            return backBelowTheCheck(stack, depth - 1, repay, card ? std::optional(card->bankCardId) : std::nullopt);
        };
        // Below a stand-in of the repayment there is no bill to read again.
        repaid.nothingToReadAgain = !repay;
        // What this move shows is told apart from what the last one left.
        LoadingOverlay::hideAllHUDsForView(nullptr, false);
        walk.step(repaid,
                  [&] {
                      if (alive && topAs<PhoneVerifiViewController>(stack) == alive)
                          ChaosWalk::tapTwice(alive->btn_Confirm());
                  },
                  [&] { return topAs<PaymentSuccessfulViewController>(stack) != nullptr; });
        if (!walk.ok())
            return false;
        // A refused repayment ends on the failure page a second later; either
        // page goes back to where the repayment started.
        const bool faulted = walk.faulted();
        (void)QTest::qWaitFor(
            [&] {
                const qsizetype now = stack->viewControllers().size();
                return now == depth + 1 || now == depth - 1;
            },
            PhoneVerifiViewController::kFailPageDelayMs + 500);
        ChaosWalk::closeAlertsAndCards();
        auto *result = topAs<PaymentResultViewController>(stack);
        if (faulted && result)
            walk.fail(u"repayment SMS: a result page after a faulted repayment (%1)"_s.arg(ChaosWalk::screenInFront()));
        if (!result) {
            if (!alive && atDepth(stack, depth - 1))
                return true; // the answer was lost: back below, nothing claimed
            if (faulted && topAs<PhoneVerifiViewController>(stack))
                return false; // the server explained its status: the customer stays
            walk.fail(u"repayment SMS: no result page after the answer (%1)"_s.arg(ChaosWalk::screenInFront()));
            return false;
        }
        if (!walk.ok())
            return false;
        walk.quietStep(u"repayment SMS: back from the result page"_s, [&] { UserMoves::tap(result->btn_Confirm()); },
                       [&] { return atDepth(stack, depth - 2); });
        if (stack->topViewController()->objectName() != returnsTo)
            walk.fail(u"repayment SMS: the result page went back to %1"_s.arg(stack->topViewController()->objectName()));
        return false;
    }

    void walkSms(ChaosWalk &walk)
    {
        TestKit::signIn({.id = kCustomer});
        NavigationController *stack = showStack();
        auto *repay = new ViewController;
        repay->setObjectName(CreditScreens::kReimbursementVC);
        stack->pushViewController(repay, false);
        if (!atDepth(stack, 2))
            return walk.fail(u"repayment SMS: the stack did not build"_s);

        QPointer<PhoneVerifiViewController> check;
        bool opened = false;
        ChaosWalk::Step code{u"repayment SMS: code asked for"_s, u"service/getKuaiOneKeyRepayInfo"_s};
        code.afterLostAnswer = [&] { return stillAskingForTheCode(stack, check); };
        LoadingOverlay::hideAllHUDsForView(nullptr, false);
        walk.step(code,
                  [&] {
                      if (check) {
                          ChaosWalk::tapTwice(check->btn_GetPhoneVerifi());
                      } else if (!opened) {
                          opened = true;
                          check = CommonHelp::pushRegistered<PhoneVerifiViewController>(
                              repay, MoneyScreens::kBorrowStoryboard, CreditScreens::kPhoneVerifiVC,
                              [](PhoneVerifiViewController *c) {
                                  c->setBillModel(BillModel::billWithDictionary({{u"billId"_s, 2001}}));
                                  c->setMonth(2);
                              },
                              false);
                      }
                  },
                  [&] { return check && check->timer() != nullptr; });
        if (!walk.ok())
            return;
        if (!check) {
            if (!atDepth(stack, 2))
                walk.fail(u"repayment SMS: the check did not open (%1)"_s.arg(ChaosWalk::screenInFront()));
            return;
        }
        walk.expect(check->timer() || check->btn_GetPhoneVerifi()->isEnabled(),
                    u"repayment SMS: no countdown, yet the code button stays off"_s);
        walk.expect(check->tempId().has_value() || !check->btn_Confirm()->isEnabled(),
                    u"repayment SMS: confirm is on without a prepared repayment"_s);
        ChaosWalk::closeAlertsAndCards();
        if (!check->tempId())
            return;

        (void)repayOnCheck(walk, stack, check, u"opener"_s);
    }

    QStringList walk()
    {
        ChaosWalk walk(m_sandbox.server(), kChaosTimeoutMs);
        walkBills(walk);
        walkSms(walk);
        m_faultedMoves += walk.faultedMoves();
        m_lostAnswerMoves += walk.lostAnswerMoves();
        for (const QString &name : walk.walked())
            m_walked.insert(name);
        ChaosWalk::closeAlertsAndCards();
        return walk.broken();
    }

private slots:
    void initTestCase()
    {
        registerMoneyScreens();
        registerCreditScreens();
        StatusPresenter::install(&m_presenter);
        ChaosWalk::useWalkTimeouts();
    }

    void cleanup()
    {
        m_sandbox->setChaos(SandboxChaos());
        ChaosWalk::closeAlertsAndCards();
        LoadingOverlay::hideAllHUDsForView(nullptr, false);
        UiProbe::showRoot(new NavigationController(new ViewController));
    }

    void walkthrough_data() { addChaosSeedRows(); }

    void walkthrough()
    {
        QFETCH(quint64, seed);
        m_sandbox->setChaos(chaosForSeed(seed));
        const QStringList broken = walk();
        QVERIFY2(broken.isEmpty(), walkBroken(seed, broken).constData());
    }

    // The fixed seeds fault these flows, and every flow still reaches its
    // last move under some seed.
    void seedsFaultAndFinishEveryFlow()
    {
        if (walksOwnChaos())
            QSKIP("a seed or a rate of one's own need not do either");
        CHAOS_COVERS(m_faultedMoves >= 5, QByteArray::number(m_faultedMoves));
        // A code or repayment whose answer was lost is met too, so the
        // customer's way back to a bill read again is walked.
        CHAOS_COVERS(m_lostAnswerMoves >= 1, QByteArray::number(m_lostAnswerMoves));
        for (const QString &last : {u"repayment bills: next page"_s, u"loan detail: open"_s, u"refund: sent"_s,
                                    u"repayment: one more month"_s, u"repayment: another voucher"_s,
                                    u"repayment: the card sheet's confirm (code asked for)"_s,
                                    u"repayment SMS: repaid"_s, u"repayment SMS: back from the result page"_s})
            CHAOS_COVERS(m_walked.contains(last), qPrintable(last));
    }
};

APP_TEST_MAIN(TestChaosRepayment)
#include "tst_chaos_repayment.moc"
