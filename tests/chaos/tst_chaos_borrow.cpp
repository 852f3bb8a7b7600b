// The borrowing chaos walkthrough: the form's data, the price, money's card
// chooser and the submission chain up to "提交成功", against the sandbox in
// chaos mode (one answer in five wrong), for the fixed seeds and for
// CHAOS_SEED. After every move the invariants of ChaosInvariants hold (an
// application whose answer was lost claims nothing and reloads the
// available amount); a failure names the seed and the faults dealt.
#include "support/TestKit.h"
#include "support/ChaosWalk.h"
#include "support/SandboxFixture.h"
#include "support/TestMain.h"
#include "support/UiProbe.h"
#include "support/UserMoves.h"

#include "credit/borrow/BorrowTestKit.h"

#include "AppScreens.h"
#include "app/AppStatusPresenter.h"
#include "app/CommonHelp.h"
#include "app/NavigationController.h"
#include "credit/borrow/BorrowApplyViewController.h"
#include "money/ChooseBankCardViewController.h"
#include "net/JYWNetworkingHelp.h"
#include "util/CountdownClock.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {
constexpr int kPushMs = 1500;
constexpr int kCustomer = 10086;
} // namespace

class TestChaosBorrow : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    AppStatusPresenter m_presenter;
    ManualCountdownClock m_clock;
    int m_faultedMoves = 0;
    // Payments whose answer was lost, met with their reload.
    int m_lostAnswerMoves = 0;
    QSet<QString> m_walked;

    template <typename Screen>
    static Screen *topAs(NavigationStack *stack)
    {
        return stack ? qobject_cast<Screen *>(stack->topViewController()) : nullptr;
    }

    // One application: open the form, amount and term (the price), purpose
    // and agreement, another card now and then, submit.
    void walkBorrow(ChaosWalk &walk, const QString &amount, int term, bool otherCard)
    {
        TestKit::signIn({.id = kCustomer});
        auto *stack = new NavigationController(new ViewController);
        UiProbe::showRoot(stack);
        auto *form = qobject_cast<BorrowApplyTableViewController *>(
            CommonHelp::viewControllerWithClassName(CreditScreens::kBorrowApplyTableViewController));
        walk.step({u"borrow: open"_s, u"service/getExtractCashInfo"_s},
                  [&] {
                      stack->pushViewController(form, false);
                      (void)UiProbe::waitForStack(stack, 2, kPushMs);
                      (void)UserMoves::waitForRequests(m_sandbox, u"app"_s, u"service/getExtractCashInfo"_s, 1);
                  },
                  [&] { return !form->lbl_AvailableCredit()->text().isEmpty(); });
        ChaosWalk::closeAlertsAndCards();
        if (!walk.ok() || form->lbl_AvailableCredit()->text().isEmpty())
            return;

        // No term yet: the amount alone asks nothing.
        walk.quietStep(u"borrow: amount"_s, [&] { BorrowTestKit::enterAmount(form, amount); }, [] { return true; });
        walk.step({u"borrow: term (price)"_s, u"service/getProductPrice"_s},
                  [&] { (void)BorrowTestKit::pick(form, true, term); },
                  [&] { return form->lbl_Price()->text() != u"--"_s; });
        ChaosWalk::closeAlertsAndCards();
        if (!walk.ok())
            return;
        walk.quietStep(u"borrow: purpose and agreement"_s, [&] {
            (void)BorrowTestKit::pick(form, false, 0);
            UserMoves::tap(form->btn_Agree());
        }, [] { return true; });
        if (!walk.ok())
            return;

        if (otherCard) {
            walk.step({u"borrow: card chooser"_s, u"service/getExtractCashInfo"_s},
                      [&] {
                          (void)ChooserTestKit::tapRow(form, 2, 0);
                          (void)UiProbe::waitForStack(stack, 3, kPushMs);
                          (void)QTest::qWaitFor([&] {
                              auto *chooser = topAs<ChooseBankCardViewController>(stack);
                              return chooser && !chooser->bankCardList().isEmpty();
                          }, kChaosTimeoutMs + 300);
                      },
                      [&] {
                          auto *chooser = topAs<ChooseBankCardViewController>(stack);
                          return chooser && !chooser->bankCardList().isEmpty();
                      });
            ChaosWalk::closeAlertsAndCards();
            if (!walk.ok())
                return;
            if (auto *chooser = topAs<ChooseBankCardViewController>(stack)) {
                // A card taken closes the chooser; from a list garbled by a
                // fault the user may have to go back by hand.
                if (chooser->bankCardList().size() > 1)
                    (void)ChooserTestKit::tapRow(chooser, 0, 1);
                if (!UiProbe::waitForStack(stack, 2, kPushMs)) {
                    ChaosWalk::closeAlertsAndCards();
                    stack->popToViewController(form, false);
                }
                if (!UiProbe::waitForStack(stack, 2, kPushMs))
                    return walk.fail(u"borrow: the card chooser did not go back (%1 screens)"_s.arg(stack->viewControllers().size()));
            }
        }
        if (!form->btn_Submit()->isEnabled())
            return;

        // A lost answer (the cash may have been lent) claims neither success
        // nor refusal: besides what every lost money answer owes (ChaosWalk),
        // the merchant is still on the form with the amount, term, purpose
        // and card as chosen.
        const QStringList chosen{form->txt_BorrowMoney()->text(), form->lbl_BorrowDay()->text(),
                                 form->lbl_SpendMoney()->text(), form->lbl_CashWithdrawalTitle()->text()};
        const auto lostAnswer = [&] {
            const QStringList shown{form->txt_BorrowMoney()->text(), form->lbl_BorrowDay()->text(),
                                    form->lbl_SpendMoney()->text(), form->lbl_CashWithdrawalTitle()->text()};
            return stack->topViewController() == form && !topAs<BorrowApplyViewController>(stack) && shown == chosen
                && !form->txt_BorrowMoney()->text().isEmpty();
        };
        walk.step({u"borrow: submit"_s, u"service/applyExtractCash"_s, {}, true, lostAnswer},
                  [&] {
                      ChaosWalk::tapTwice(form->btn_Submit());
                      (void)UserMoves::waitForNetworkQuiet(3 * (kChaosTimeoutMs + 500));
                  },
                  [&] { return topAs<BorrowApplyViewController>(stack) != nullptr; },
                  [&] {
                      // The result page comes a second after the chain.
                      m_clock.advance(1000);
                      (void)UiProbe::waitForStack(stack, int(stack->viewControllers().size()), kPushMs);
                  });
        ChaosWalk::closeAlertsAndCards();
        if (!walk.ok())
            return;
        if (auto *result = topAs<BorrowApplyViewController>(stack)) {
            walk.quietStep(u"borrow: back from the result page"_s, [&] { UserMoves::tap(result->btn_Confirm()); },
                           [&] { return stack->viewControllers().size() == 1; });
            if (stack->viewControllers().size() != 1)
                walk.fail(u"borrow: the result page did not return to the opener"_s);
        }
    }

    QStringList walk(int timeoutMs = kChaosTimeoutMs)
    {
        ChaosWalk walk(m_sandbox.server(), timeoutMs);
        walkBorrow(walk, u"250"_s, 1, false);
        walkBorrow(walk, u"4800"_s, 2, true);
        walkBorrow(walk, u"60"_s, 0, false);
        walkBorrow(walk, u"1000"_s, 2, true);
        m_lostAnswerMoves += walk.lostAnswerMoves();
        return walk.finish(m_faultedMoves, m_walked);
    }

private slots:
    void initTestCase()
    {
        registerAppScreens();
        StatusPresenter::install(&m_presenter);
        CountdownClock::install(&m_clock);
        ChaosWalk::useWalkTimeouts();
    }

    void cleanupTestCase() { CountdownClock::install(nullptr); }

    void cleanup()
    {
        m_sandbox->setChaos(SandboxChaos());
        ChaosWalk::closeAlertsAndCards();
        LoadingOverlay::hideAllHUDsForView(nullptr, false);
        UiProbe::showRoot(new NavigationController(new ViewController));
    }

    // Every application walks to "提交成功" on a good network.
    void walksToTheEndWithoutFaults()
    {
        const ChaosWalk::GoodNetwork goodNetwork;
        const QStringList broken = walk(ChaosWalk::GoodNetwork::kTimeoutMs);
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(u'\n')));
        QVERIFY(m_walked.contains(u"borrow: back from the result page"_s));
        QCOMPARE(m_sandbox->requestsTo(u"app"_s, u"service/applyExtractCash"_s).size(), 4);
        m_walked.clear();
        m_faultedMoves = 0;
    }

    void walkthrough_data() { addChaosSeedRows(); }

    void walkthrough()
    {
        QFETCH(quint64, seed);
        bool rateGiven = false;
        const double rate = qEnvironmentVariable("CHAOS_RATE").toDouble(&rateGiven);
        m_sandbox->setChaos(SandboxChaos(seed, rateGiven && rate > 0.0 ? rate : 0.2, kChaosStallMs));
        const QStringList broken = walk();
        QVERIFY2(broken.isEmpty(),
                 qPrintable(u"seed %1 (replay: CHAOS_SEED=%1 scripts/test -R chaos):\n"_s.arg(seed) + broken.join(u'\n')));
    }

    // The fixed seeds fault the deciding requests, and the submission still
    // reaches its end under some seed.
    void seedsFaultAndFinish()
    {
        if (walksOwnChaos())
            QSKIP("a seed or a rate of one's own need not do either");
        CHAOS_COVERS(m_faultedMoves >= 10, QByteArray::number(m_faultedMoves));
        // An application whose answer was lost is met too, so the reload after
        // it is walked.
        CHAOS_COVERS(m_lostAnswerMoves >= 1, QByteArray::number(m_lostAnswerMoves));
        for (const QString &last : {u"borrow: card chooser"_s, u"borrow: back from the result page"_s})
            CHAOS_COVERS(m_walked.contains(last), qPrintable(last));
    }
};

APP_TEST_MAIN(TestChaosBorrow)
#include "tst_chaos_borrow.moc"
