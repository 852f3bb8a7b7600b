// The instalment chaos walkthrough: the scanner's check of a read code, the
// instalment payment (credit and shop, plans and price, the cash password,
// a wrong password and its reset road) and the credit limit page with its
// borrow button, against the sandbox in chaos mode (one answer in five
// wrong), for the fixed seeds and for CHAOS_SEED. After every move the
// invariants of ChaosInvariants hold: above all, no payment screen opens and
// no success page follows a faulted answer, and a payment whose answer was
// lost claims neither success nor refusal and asks for the credit again.
#include "support/ChaosWalk.h"
#include "support/NumberPadTouch.h"
#include "support/SandboxFixture.h"
#include "support/TestMain.h"
#include "support/UiProbe.h"
#include "support/UserMoves.h"

#include "AppScreens.h"
#include "app/AppStatusPresenter.h"
#include "app/CommonHelp.h"
#include "app/NavigationController.h"
#include "controls/HZNPasswordInputView.h"
#include "controls/SixBoxPasswordView.h"
#include "credit/CreditScreens.h"
#include "credit/scan/HZNQRCodeScanningViewController.h"
#include "credit/scan/InstallmentDetailView.h"
#include "credit/scan/InstallmentPaymentSuccessViewController.h"
#include "credit/scan/InstallmentShoppingViewController.h"
#include "credit/scan/InstallmentViewController.h"
#include "net/JYWNetworkingHelp.h"
#include "ui/BaseButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int kPushMs = 1500;
constexpr int kCustomer = 10086;
const QString kShopCode = u"https://pay.chenghe.example/m/20001"_s;

using TestKit::topAs;

bool atDepth(NavigationStack *stack, int depth, int timeoutMs = kPushMs)
{
    return UiProbe::waitForStack(stack, depth, timeoutMs);
}

// Pops back to `depth` screens once what is sliding has come to rest.
void popTo(NavigationStack *stack, int depth)
{
    (void)atDepth(stack, int(stack->viewControllers().size()));
    while (stack->viewControllers().size() > depth) {
        const int before = int(stack->viewControllers().size());
        stack->popViewControllerAnimated(false);
        if (!atDepth(stack, before - 1))
            break;
    }
}

bool onStack(NavigationStack *stack, const char *className)
{
    for (ViewController *screen : stack->viewControllers())
        if (screen->inherits(className))
            return true;
    return false;
}

} // namespace

class TestChaosInstalment : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    AppStatusPresenter m_presenter;
    int m_faultedMoves = 0;
    // Payments whose answer was lost, met with their reload.
    int m_lostAnswerMoves = 0;
    QSet<QString> m_walked;

    // ------------------------------------------------------------ scanner

    void walkScanner(ChaosWalk &walk)
    {
        ChaosWalk::endFlow();
        TestKit::signIn({.id = kCustomer});
        NavigationController *stack = ChaosWalk::showStack(new ViewController);
        auto *scanner = qobject_cast<HZNQRCodeScanningViewController *>(CommonHelp::viewControllerWithStoryboardName(
            SecurityScreens::kInstallmentStoryboard, CreditScreens::kQRCodeScanningVC));
        if (!scanner)
            return walk.fail(u"scanner: not registered"_s);
        stack->pushViewController(scanner, false);
        if (!atDepth(stack, 2))
            return walk.fail(u"scanner: did not open"_s);
        // The scanner shows before anything can be read through it.
        QCoreApplication::processEvents();

        // A text: the result screen, never the payment.
        walk.step({u"scanner: a text"_s, u"merchant/getMerchantInfo"_s}, [&] { scanner->captureOutput({u"会员卡 0001"_s}); },
                  [&] { return onStack(stack, "InstallmentViewController"); });
        ChaosWalk::closeAlertsAndCards();
        if (onStack(stack, "InstallmentViewController"))
            return walk.fail(u"scanner: a text opened the payment"_s);
        popTo(stack, 2);

        // The shop's code: the payment, only on a good answer.
        // The payment that opens asks the same path of the instalment server.
        walk.step({u"scanner: the shop's code"_s, u"merchant/merchant/getMerchantInfo"_s},
                  [&] {
                      scanner->captureOutput({kShopCode});
                      (void)atDepth(stack, 3, 300);
                  },
                  [&] { return onStack(stack, "InstallmentViewController"); });
        ChaosWalk::closeAlertsAndCards();
    }

    // ------------------------------------------------------------ payment

    // The payment for the shop's code on top of a home and a scanner stand-in,
    // loaded (a try per fault).
    InstallmentViewController *openPayment(ChaosWalk &walk, NavigationController **stackOut)
    {
        for (int attempt = 0; attempt < 4; ++attempt) {
            NavigationController *stack = ChaosWalk::showStack(new ViewController);
            stack->pushViewController(new ViewController, false);
            auto *payment = new InstallmentViewController;
            payment->setQrCode(kShopCode);
            // Once every earlier call is over: the payment the scanner's
            // walk opened asked the very same of the server, and on a slow
            // machine its requests may still be on their way.
            (void)QTest::qWaitFor([] { return JYWNetworkingHelp::callsUnderWay() == 0; }, kChaosTimeoutMs + 500);
            if (!walk.step(u"payment: open (credit, shop)"_s, QString(), [&] {
                    stack->pushViewController(payment, false);
                    (void)atDepth(stack, 3);
                    (void)QTest::qWaitFor([&] { return payment->opiInfoMoney() && payment->merchantModel(); },
                                          kChaosTimeoutMs + 300);
                }))
                return nullptr;
            ChaosWalk::closeAlertsAndCards();
            if (payment->opiInfoMoney() && payment->merchantModel()) {
                *stackOut = stack;
                return payment;
            }
        }
        return nullptr;
    }

    // Amount, plan sheet (a try per fault) and its confirm: the password
    // sheet up, or nullptr.
    HZNPasswordInputView *toPassword(ChaosWalk &walk, InstallmentViewController *payment)
    {
        for (int attempt = 0; attempt < 4; ++attempt) {
            payment->txt_Money()->setFocus();
            payment->txt_Money()->setText(u"600"_s);
            InstallmentDetailView *sheet = nullptr;
            if (!walk.step({u"payment: plans and price"_s, u"opi/getInstallmentInfo"_s},
                           [&] {
                               UserMoves::tap(payment->btn_Payment());
                               (void)QTest::qWaitFor([&] { return (sheet = payment->detailView()) && sheet->isOpen(); },
                                                     kPushMs);
                               (void)QTest::qWaitFor([&] { return JYWNetworkingHelp::callsUnderWay() == 0; },
                                                     kChaosTimeoutMs + 500);
                           },
                           [&] { return sheet && sheet->selctedInstallmentModel(); }))
                return nullptr;
            ChaosWalk::closeAlertsAndCards();
            if (!sheet && !payment->opiInfoMoney()) {
                // The credit is being asked again (after a lost payment, or
                // its own answer failed): the tap said so and asked it.
                (void)QTest::qWaitFor([] { return JYWNetworkingHelp::callsUnderWay() == 0; }, kChaosTimeoutMs + 500);
                ChaosWalk::closeAlertsAndCards();
                continue;
            }
            if (!sheet) {
                walk.fail(u"payment: no plan sheet"_s);
                return nullptr;
            }
            if (!sheet->selctedInstallmentModel() || !sheet->btn_Submit()->isEnabled()) {
                // Nothing to confirm (no plan, or a plan whose price did not
                // come or cannot be read): the confirm does nothing, cancel
                // closes.
                UserMoves::tap(sheet->btn_Submit());
                if (payment->passwordView()) {
                    walk.fail(u"payment: the password sheet opened without a plan and its price"_s);
                    return nullptr;
                }
                UserMoves::tap(sheet->btn_Cancel());
                (void)QTest::qWaitFor([&] { return !payment->detailView(); }, kPushMs);
                continue;
            }
            UserMoves::tap(sheet->btn_Submit());
            HZNPasswordInputView *password = nullptr;
            if (QTest::qWaitFor([&] { return (password = payment->passwordView()) && !password->isClosed(); }, kPushMs))
                return password;
            walk.fail(u"payment: the password sheet did not open"_s);
            return nullptr;
        }
        return nullptr;
    }

    int sent(const QString &path) { return int(m_sandbox->requestsTo(u"opi"_s, path).size()); }

    // What the payment keeps when the answer of the payment is lost (the
    // shop may have been paid), besides what every lost money answer owes
    // (ChaosWalk): no success page, and the amount and plan as chosen, for
    // the customer to check against the credit read again.
    bool keptAfterLostPayment(NavigationStack *stack, InstallmentViewController *payment)
    {
        return !onStack(stack, "InstallmentPaymentSuccessViewController") && payment->txt_Money()->text() == u"600"_s
            && payment->installmentModel().has_value();
    }

    void walkPayment(ChaosWalk &walk)
    {
        ChaosWalk::endFlow();
        TestKit::signIn({.id = kCustomer});
        NavigationController *stack = nullptr;
        InstallmentViewController *payment = openPayment(walk, &stack);
        if (!payment)
            return;

        // A wrong password: the alert, never the success page; then the
        // reset road on the instalment server.
        const auto lostAnswer = [&] { return keptAfterLostPayment(stack, payment); };
        if (HZNPasswordInputView *sheet = toPassword(walk, payment)) {
            walk.step({u"payment: a wrong cash password"_s, u"opi/applyInstallment"_s, {}, true, lostAnswer},
                      [&, kept = QPointer<HZNPasswordInputView>(sheet)] {
                          // Tried again at once, the sheet a lost answer
                          // closed takes no digits.
                          if (kept && !kept->isClosed())
                              typeOnPad(kept->passwordView()->numberPad(), u"654321"_s);
                      },
                      [&] { return onStack(stack, "InstallmentPaymentSuccessViewController"); });
            if (onStack(stack, "InstallmentPaymentSuccessViewController"))
                return walk.fail(u"payment: a wrong password reached the success page"_s);
            if (!walk.faulted() && UiProbe::visibleAlert()
                && UiProbe::alertActionTitles().contains(u"重置密码"_s)) {
                walk.step({u"payment: 重置密码"_s, u"account/checkPayword"_s},
                          [&] {
                              UiProbe::clickAlertAction(u"重置密码"_s);
                              (void)atDepth(stack, 4, 300);
                          },
                          [&] { return stack->viewControllers().size() > 3; });
                ChaosWalk::closeAlertsAndCards();
                popTo(stack, 3);
            }
            ChaosWalk::closeAlertsAndCards();
        }
        if (!walk.broken().isEmpty())
            return;

        // The right password: the success page only on a good answer.
        if (HZNPasswordInputView *sheet = toPassword(walk, payment)) {
            walk.step({u"payment: cash password"_s, u"opi/applyInstallment"_s, {}, true, lostAnswer},
                      [&, kept = QPointer<HZNPasswordInputView>(sheet)] {
                          if (kept && !kept->isClosed())
                              typeOnPad(kept->passwordView()->numberPad(), u"123456"_s);
                          (void)atDepth(stack, 4, 300);
                      },
                      [&] { return onStack(stack, "InstallmentPaymentSuccessViewController"); });
            ChaosWalk::closeAlertsAndCards();
            if (auto *success = topAs<InstallmentPaymentSuccessViewController>(stack)) {
                UserMoves::tap(success->btn_Confirm());
                if (!atDepth(stack, 1))
                    walk.fail(u"payment: the success page did not go back below the scanner"_s);
            }
        }
    }

    // ------------------------------------------------------------ credit limit

    void walkCreditLimit(ChaosWalk &walk)
    {
        ChaosWalk::endFlow();
        TestKit::signIn({.id = kCustomer});
        NavigationController *stack = ChaosWalk::showStack(new ViewController);
        auto *page = qobject_cast<InstallmentShoppingViewController *>(CommonHelp::viewControllerWithStoryboardName(
            SecurityScreens::kInstallmentStoryboard, CreditScreens::kInstallmentShoppingVC));
        if (!page)
            return walk.fail(u"credit limit: not registered"_s);
        walk.step({u"credit limit: open"_s, u"opi/getOpiInfo"_s}, [&] {
            stack->pushViewController(page, false);
            (void)atDepth(stack, 2);
        }, {});
        ChaosWalk::closeAlertsAndCards();
        // The borrow button: the borrowing form (or the word that it is not
        // open yet) only on a good answer.
        const bool form = CommonHelp::isClassRegistered(CreditScreens::kBorrowApplyTableViewController);
        walk.step({u"credit limit: borrow"_s, u"auth/getUserAuthInfo"_s, {u"借款服务暂未开放"_s}},
                  [&] {
                      ChaosWalk::tapTwice(page->btn_Borrow());
                      if (form)
                          (void)atDepth(stack, 3, 300);
                  },
                  [&] { return stack->viewControllers().size() > 2; });
        ChaosWalk::closeAlertsAndCards();
    }

    QStringList walk()
    {
        ChaosWalk walk(m_sandbox.server(), kChaosTimeoutMs);
        walkScanner(walk);
        walkPayment(walk);
        walkCreditLimit(walk);
        m_lostAnswerMoves += walk.lostAnswerMoves();
        return walk.finish(m_faultedMoves, m_walked);
    }

private slots:
    void initTestCase()
    {
        registerAppScreens();
        StatusPresenter::install(&m_presenter);
        ChaosWalk::useWalkTimeouts();
    }

    void cleanup() { ChaosWalk::endWalk(m_sandbox.server()); }

    void walkthrough_data() { addChaosSeedRows(); }

    void walkthrough()
    {
        QFETCH(quint64, seed);
        m_sandbox->setChaos(chaosForSeed(seed));
        const QStringList broken = walk();
        QVERIFY2(broken.isEmpty(), walkBroken(seed, broken).constData());
    }

    // The fixed seeds fault the deciding requests, and every flow still
    // reaches its last move under some seed.
    void seedsFaultAndFinishEveryFlow()
    {
        if (walksOwnChaos())
            QSKIP("a seed or a rate of one's own need not do either");
        CHAOS_COVERS(m_faultedMoves >= 5, QByteArray::number(m_faultedMoves));
        // A payment whose answer was lost is met too, so the reload after
        // it is walked.
        CHAOS_COVERS(m_lostAnswerMoves >= 1, QByteArray::number(m_lostAnswerMoves));
        for (const QString &last : {u"scanner: the shop's code"_s, u"payment: 重置密码"_s, u"payment: cash password"_s,
                                    u"credit limit: borrow"_s})
            CHAOS_COVERS(m_walked.contains(last), qPrintable(last));
    }
};

APP_TEST_MAIN(TestChaosInstalment)
#include "tst_chaos_instalment.moc"
