// The merchant's chaos walkthrough: the home tab, certification, the bills
// with the refund decision, the wallet, the bank cards and the card binding,
// and the top-up and withdrawal answers, against the sandbox in chaos mode
// (one answer in five wrong), for the fixed seeds and for CHAOS_SEED. After
// every move the invariants of ChaosInvariants hold; a failure names the seed
// and the faults dealt.
#include "support/ChaosWalk.h"
#include "support/NumberPadTouch.h"
#include "support/SandboxFixture.h"
#include "support/TestMain.h"
#include "support/UiProbe.h"
#include "support/UserMoves.h"

#include "merchant/certification/CertificationTestKit.h"

#include "AppScreens.h"
#include "app/AppStatusPresenter.h"
#include "app/CommonHelp.h"
#include "app/NavigationController.h"
#include "controls/HZNAlertController.h"
#include "merchant/MerchantScreens.h"
#include "merchant/home/HomeViewController.h"
#include "merchant/certification/IDCardViewController.h"
#include "merchant/certification/MapViewController.h"
#include "merchant/certification/ProductViewController.h"
#include "merchant/certification/StoreInformationViewController.h"
#include "money/AddCardsViewController.h"
#include "money/BankCardCells.h"
#include "money/BillCell.h"
#include "money/BillDetailViewController.h"
#include "money/BillViewController.h"
#include "money/BorrowViewController.h"
#include "money/BoundCardViewController.h"
#include "money/ChooseBankCardViewController.h"
#include "money/InputCashPasswordPop.h"
#include "money/MyWalletPayingDetailView.h"
#include "money/MyWalletViewController.h"
#include "money/MyWalletWithdrawDetailView.h"
#include "money/WalletDetailSheet.h"
#include "money/PaymentViewController.h"
#include "money/WalletTransferRules.h"
#include "net/BillModel.h"
#include "net/Configuration.h"
#include "net/JYWNetworkingHelp.h"
#include "net/ParamsExtension.h"
#include "net/UserDataHelp.h"
#include "controls/HZNNumberPad.h"
#include "controls/SixBoxPasswordView.h"
#include "controls/TabView.h"
#include "ui/BaseButton.h"
#include "ui/BaseTextField.h"
#include "ui/InputManager.h"
#include "ui/NoHighlitedButton.h"
#include "ui/TableView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Longest wait for a screen that follows a good answer.
constexpr int kPushMs = 1500;

constexpr int kMerchant = 10086;  // legal person passed, store under review, two cards
constexpr int kNewMerchant = 10088;  // nothing submitted, three cards, no cash password
constexpr int kRefusedOpen = 10091;  // both refused but open again
constexpr int kLegalReview = 10092;  // legal person under review

const QString kSuccessRefund = u"退款成功"_s;
const QString kSuccessRefuse = u"用户将会收拒绝退款消息"_s;

using TestKit::topAs;

// The stack at `depth` screens with nothing sliding, within the time.
bool atDepth(NavigationStack *stack, int depth, int timeoutMs = kPushMs)
{
    return UiProbe::waitForStack(stack, depth, timeoutMs);
}

// The gateway page as the wallet pushes it, with what it was handed, its
// load never started: the walk keeps the web engine out of the chaos run.
class GatewayPageProbe : public PaymentViewController
{
protected:
    void viewDidLoad() override { ViewController::viewDidLoad(); }
};

} // namespace

class TestChaosMerchant : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    AppStatusPresenter m_presenter;
    int m_faultedMoves = 0;
    int m_lostAnswerMoves = 0;
    // The moves made over all seeds walked.
    QSet<QString> m_walked;

    // A stack in the window whose first screen is `root`.
    static NavigationController *showStack(ViewController *root)
    {
        auto *stack = new NavigationController(root);
        UiProbe::showRoot(stack);
        return stack;
    }

    // Pushes a registered screen on the stack, settled.
    template <typename Screen>
    static Screen *push(NavigationStack *stack, ViewController *screen)
    {
        auto *typed = qobject_cast<Screen *>(screen);
        if (!typed) {
            delete screen;
            return nullptr;
        }
        const int depth = int(stack->viewControllers().size());
        stack->pushViewController(typed, false);
        return atDepth(stack, depth + 1) ? typed : nullptr;
    }

    // Pops back to `depth` screens (after a move that pushed), settled.
    static void popTo(NavigationStack *stack, int depth)
    {
        // A push that still slides ends first.
        (void)atDepth(stack, int(stack->viewControllers().size()));
        while (stack->viewControllers().size() > depth) {
            const int before = int(stack->viewControllers().size());
            stack->popViewControllerAnimated(false);
            if (!atDepth(stack, before - 1))
                break;
        }
    }

    // ------------------------------------------------------------ home

    // Back on the home tab, which reloads its tiles as it appears: the
    // reload is the pop's, not the next move's.
    void backHome(ChaosWalk &walk, NavigationStack *stack)
    {
        const qsizetype before = m_sandbox->requestsTo(u"merchant"_s, u"statistics/getStatisticsInfo"_s).size();
        const bool popped = stack->viewControllers().size() > 1;
        popTo(stack, 1);
        if (popped)
            (void)QTest::qWaitFor(
                [&] { return m_sandbox->requestsTo(u"merchant"_s, u"statistics/getStatisticsInfo"_s).size() >= before + 3; },
                kPushMs);
        walk.quiet();
    }

    void walkHome(ChaosWalk &walk)
    {
        ChaosWalk::endFlow();
        TestKit::signIn({.id = kMerchant});
        HomeViewController *home = nullptr;
        NavigationController *stack = nullptr;
        walk.step(u"home: open (statistics, banner)"_s, u"statistics/getStatisticsInfo"_s, [&] {
            home = qobject_cast<HomeViewController *>(
                CommonHelp::viewControllerWithStoryboardName(AppScreenNames::kHomeStoryboard, AppScreenNames::kHomeVC));
            stack = showStack(home);
            (void)QTest::qWaitFor([&] { return m_sandbox->requestsTo(u"merchant"_s, u"statistics/getStatisticsInfo"_s).size() >= 3; },
                                  kPushMs);
        });
        if (!home || !walk.broken().isEmpty())
            return;
        // Only pages with a good answer show; none is shown twice.
        if (home->homeGridViewArray().size() > 3)
            walk.fail(u"home: more than three tile pages"_s);

        walk.step(u"home: payment QR code"_s, u"merchant/getQRCodeUrl"_s,
                  [&] { UserMoves::tap(home->findChild<QAbstractButton *>(u"btn_Scan"_s)); },
                  [&] { return atDepth(stack, 2, 300); });
        ChaosWalk::closeAlertsAndCards();
        backHome(walk, stack);

        walk.step(u"home: data options"_s, u"statistics/getStatisticsSetting"_s,
                  [&] { UserMoves::tap(home->findChild<QAbstractButton *>(u"btn_Add"_s)); },
                  [&] { return atDepth(stack, 2, 300); });
        backHome(walk, stack);

        // Clearing asks for the settings, saves them emptied and reloads the
        // tiles: every request of the move counts.
        walk.step(u"home: clear tiles"_s, {}, [&] {
            UserMoves::tap(home->findChild<QAbstractButton *>(u"btn_Clear"_s));
            (void)QTest::qWaitFor([&] { return !m_sandbox->requestsTo(u"merchant"_s, u"statistics/getStatisticsSetting"_s).isEmpty(); },
                                  kPushMs);
        });
        ChaosWalk::closeAlertsAndCards();
    }

    // ------------------------------------------------------------ certification

    // The certification tab as the root, loaded (with a retry per fault).
    ProductViewController *showCertification(ChaosWalk &walk, const QString &who)
    {
        for (int attempt = 0; attempt < 4; ++attempt) {
            ProductViewController *tab = nullptr;
            if (!walk.step(u"certification (%1): open"_s.arg(who), u"auth/getMerchantAuthInfo"_s, [&] {
                    tab = qobject_cast<ProductViewController *>(
                        CommonHelp::viewControllerWithClassName(u"ProductViewController"_s));
                    showStack(tab);
                    (void)QTest::qWaitFor([&] { return tab->tableView()->numberOfRows(0) == 3; }, kChaosTimeoutMs + 200);
                }))
                return nullptr;
            ChaosWalk::closeAlertsAndCards();
            if (!walk.faulted() && tab->tableView()->numberOfRows(0) == 3)
                return tab;
        }
        return nullptr;
    }

    bool tapCertificationRow(ProductViewController *tab, int row)
    {
        QWidget *cell = tab->tableView()->cellForRow(0, row);
        if (!cell || !QTest::qWaitFor([cell] { return cell->isVisible(); }, 1000))
            return false;
        tab->tableView()->ensureWidgetVisible(cell);
        QTest::mouseClick(cell, Qt::LeftButton, Qt::NoModifier, cell->rect().center());
        return true;
    }

    // A photo in the slot as the picker hands it over (the picker itself
    // sends nothing and is walked in the certification tests).
    static bool pickPhoto(CertificationForm *form, BaseButton *slot, const QColor &colour)
    {
        form->setSelectedButton(slot);
        form->setButtonImage(CertificationTestKit::photo(colour));
        return CertificationForm::isFilled(slot);
    }

    void walkCertification(ChaosWalk &walk)
    {
        // Nothing submitted: both forms, sent.
        ChaosWalk::endFlow();
        TestKit::signIn({.id = kNewMerchant});
        ProductViewController *tab = showCertification(walk, u"nothing submitted"_s);
        if (!tab)
            return;
        NavigationStack *stack = tab->navigationController();
        if (!tapCertificationRow(tab, 0) || !atDepth(stack, 2))
            return walk.fail(u"certification: the legal person row opened no form"_s);
        if (auto *form = topAs<IDCardViewController>(stack)) {
            UserMoves::type(form->txt_Name(), u"张三"_s);
            UserMoves::type(form->txt_IDCard(), u"11010519491231002x"_s);
            if (!pickPhoto(form, form->btn_Front(), Qt::red) || !pickPhoto(form, form->btn_Reverse(), Qt::green)
                || !pickPhoto(form, form->btn_Hold(), Qt::blue))
                return walk.fail(u"certification: the legal person form took no photo"_s);
            walk.step(u"certification: send the legal person"_s, u"auth/authLegalPersonInfo"_s,
                      [&] { UserMoves::tap(form->btn_Confirm()); }, [&] { return atDepth(stack, 1, 300); });
            ChaosWalk::closeAlertsAndCards();
        } else {
            return walk.fail(u"certification: the legal person row opened %1"_s.arg(
                QString::fromLatin1(stack->topViewController()->metaObject()->className())));
        }
        popTo(stack, 1);

        if (!tapCertificationRow(tab, 1) || !atDepth(stack, 2))
            return walk.fail(u"certification: the store row opened no form"_s);
        if (auto *form = topAs<StoreInformationViewController>(stack)) {
            UserMoves::type(form->txt_Name(), u"澄禾小店"_s);
            UserMoves::type(form->txt_Phone(), u"05718888666"_s);
            UserMoves::type(form->txt_Register(), u"330106000123456"_s);
            UserMoves::type(form->txt_Address(), u"平海路1号"_s);
            if (!pickPhoto(form, form->btn_Photo(), Qt::yellow))
                return walk.fail(u"certification: the store form took no photo"_s);
            // The map picker: tiles and places come from the sandbox's map
            // services, which chaos leaves alone.
            CertificationTestKit::tapRow(form->tableView(), 2, 0);
            auto *map = atDepth(stack, 3) ? topAs<MapViewController>(stack) : nullptr;
            if (!map)
                return walk.fail(u"certification: the map picker did not open"_s);
            if (!QTest::qWaitFor([map] { return map->tableView()->numberOfRows(0) > 0; }, 3000))
                return walk.fail(u"certification: the map picker listed no place"_s);
            CertificationTestKit::tapRow(map->tableView(), 0, 0);
            if (!atDepth(stack, 2) || !form->placeModel().has_value())
                return walk.fail(u"certification: the chosen place did not reach the form"_s);
            walk.step(u"certification: send the store"_s, u"auth/authStoreInfo"_s,
                      [&] { UserMoves::tap(form->btn_Confirm()); }, [&] { return atDepth(stack, 1, 300); });
            ChaosWalk::closeAlertsAndCards();
        } else {
            return walk.fail(u"certification: the store row opened %1"_s.arg(
                QString::fromLatin1(stack->topViewController()->metaObject()->className())));
        }
        popTo(stack, 1);

        // Under review: the read-only pages load what was sent.
        ChaosWalk::endFlow();
        TestKit::signIn({.id = kLegalReview});
        tab = showCertification(walk, u"legal person under review"_s);
        if (!tab)
            return;
        stack = tab->navigationController();
        walk.step(u"certification: legal person page (under review)"_s, u"auth/getMerchantAuthFullInfo"_s, [&] {
            if (tapCertificationRow(tab, 0))
                (void)atDepth(stack, 2);
            (void)QTest::qWaitFor([&] { return !m_sandbox->requestsTo(u"merchant"_s, u"auth/getMerchantAuthFullInfo"_s).isEmpty(); },
                                  kPushMs);
        });
        ChaosWalk::closeAlertsAndCards();
        popTo(stack, 1);

        // Refused but open again: the form with the refusal header.
        ChaosWalk::endFlow();
        TestKit::signIn({.id = kRefusedOpen});
        tab = showCertification(walk, u"refused, open again"_s);
        if (!tab)
            return;
        stack = tab->navigationController();
        if (!tapCertificationRow(tab, 0) || !atDepth(stack, 2) || !topAs<IDCardViewController>(stack))
            return walk.fail(u"certification: the refused legal person row opened no form"_s);
        popTo(stack, 1);
    }

    // ------------------------------------------------------------ bills

    void walkBills(ChaosWalk &walk)
    {
        ChaosWalk::endFlow();
        TestKit::signIn({.id = kMerchant});
        NavigationController *stack = showStack(new ViewController);
        auto *bills = push<BorrowViewController>(stack, CommonHelp::viewControllerWithClassName(u"BorrowViewController"_s));
        if (!bills)
            return walk.fail(u"bills: the list did not open"_s);
        PagedList *all = bills->lists().at(0)->list();
        if (!walk.loadList(u"bills (全部)"_s, u"merchant/getBillList"_s, all, true))
            return;
        walk.loadMore(u"bills (全部)"_s, u"merchant/getBillList"_s, all, 2);

        // The refund requests.
        walk.step(u"bills: tab 申请退款"_s, u"merchant/getBillList"_s, [&] {
            UserMoves::tap(bills->headerView()->buttonArray().at(3));
            // A list is built when its page first shows.
            (void)QTest::qWaitFor([&] {
                PagedList *list = bills->lists().at(3)->list();
                return list && list->hasLoaded() && !list->isRefreshing();
            }, kChaosTimeoutMs + 500);
        });
        PagedList *refunds = bills->lists().at(3)->list();
        if (!walk.broken().isEmpty())
            return;
        if (!refunds)
            return walk.fail(u"bills: the 申请退款 list was not built"_s);
        if (!(refunds->hasLoaded() && refunds->rowCount() > 0) && !walk.loadList(u"bills (申请退款)"_s, u"merchant/getBillList"_s, refunds, false))
            return;

        // A garbled answer may leave rows of no state; the user pulls down.
        if (refunds->rowAt<BillModel>(0).getStatus() != 3
            && (!walk.loadList(u"bills (申请退款)"_s, u"merchant/getBillList"_s, refunds, false) || refunds->rowAt<BillModel>(0).getStatus() != 3))
            return;

        // A bill's detail: the agreement with the cash password.
        const QListView *view = refunds->listView();
        const QRect row0 = view->visualRect(refunds->model()->index(0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, BillCell::detailButtonRect(row0).center());
        auto *detail = atDepth(stack, 3) ? topAs<BillDetailViewController>(stack) : nullptr;
        if (!detail)
            return walk.fail(u"bills: the detail did not open"_s);

        HZNAlertController *confirm = nullptr;
        walk.step(u"bill detail: 同意退款 (balance)"_s, u"merchant/getMerchantInfo"_s,
                  [&] {
                      UserMoves::tap(detail->btn_AgreeRefund());
                      confirm = ChaosWalk::waitForCard("confirmRefundAlert", kChaosTimeoutMs + 300);
                  },
                  [&] { return ChaosWalk::visibleCard("confirmRefundAlert") != nullptr; });
        if (confirm && walk.broken().isEmpty()) {
            UserMoves::tap(confirm->sendButton());
            HZNAlertController *card = ChaosWalk::waitForCard("inputCashPasswordAlert");
            auto *pop = card ? card->findChild<InputCashPasswordPop *>() : nullptr;
            if (!pop)
                return walk.fail(u"bill detail: no cash password card"_s);
            typeOnPad(pop->passwordView()->numberPad(), u"123456"_s);
            walk.step(u"bill detail: cash password sent"_s, u"merchant/handleRefund"_s,
                      [&] { UserMoves::tap(card->sendButton()); },
                      [&] {
                          return ChaosWalk::toldOrPopped({kSuccessRefund}, stack, 3,
                                                                 BillDetailViewController::kSuccessPopMs + 300);
                      });
            if (!walk.broken().isEmpty())
                return;
            const bool signedOut = UiProbe::alertActionTitles() == QStringList{u"重新登录"_s};
            ChaosWalk::closeAlertsAndCards();
            if (signedOut)
                return;
        }
        ChaosWalk::closeAlertsAndCards();
        if (!walk.broken().isEmpty())
            return;

        // Refusing: a fresh detail of the same bill.
        popTo(stack, 2);
        if (!(refunds->rowCount() > 0))
            return;
        const QRect again = view->visualRect(refunds->model()->index(0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, BillCell::detailButtonRect(again).center());
        detail = atDepth(stack, 3) ? topAs<BillDetailViewController>(stack) : nullptr;
        if (!detail || !detail->btn_RefusedRefund())
            return;
        UserMoves::tap(detail->btn_RefusedRefund());
        if (!UiProbe::waitForAlert(2000))
            return walk.fail(u"bill detail: 拒绝退款 asked nothing"_s);
        walk.step(u"bill detail: 拒绝退款 sent"_s, u"merchant/handleRefund"_s,
                  [&] { UiProbe::clickAlertAction(u"确定"_s); },
                  [&] {
                      return ChaosWalk::toldOrPopped({kSuccessRefuse}, stack, 3,
                                                             BillDetailViewController::kSuccessPopMs + 300);
                  });
        ChaosWalk::closeAlertsAndCards();
    }

    // ------------------------------------------------------------ wallet, top-up, withdrawal

    void walkWallet(ChaosWalk &walk, int merchant)
    {
        ChaosWalk::endFlow();
        TestKit::signIn({.id = merchant});
        NavigationController *stack = showStack(new ViewController);
        MyWalletViewController *wallet = nullptr;
        const QString who = merchant == kMerchant ? u"with a cash password"_s : u"without a cash password"_s;
        // The reminder tells the merchant to set a cash password: only an
        // answer that says there is none may show it.
        walk.step(u"wallet (%1): open"_s.arg(who), u"account/checkPayword"_s,
                  [&] {
                      wallet = push<MyWalletViewController>(stack, CommonHelp::viewControllerWithStoryboardName(u"Borrow"_s, u"myWallteVC"_s));
                      if (wallet)
                          (void)QTest::qWaitFor([&] { return !m_sandbox->requestsTo(u"merchant"_s, u"account/checkPayword"_s).isEmpty(); }, kPushMs);
                  },
                  [&] { return merchant == kMerchant && wallet && wallet->remindTopConstraint() == MyWalletViewController::kRemindShown; });
        if (!wallet || !walk.broken().isEmpty())
            return;
        // A good answer shows the reminder exactly when there is no password.
        const bool reminded = wallet->remindTopConstraint() == MyWalletViewController::kRemindShown;
        if (!walk.anyFaultTo(u"account/checkPayword"_s) && reminded != (merchant == kNewMerchant))
            return walk.fail(u"wallet (%1): the reminder is %2 after a good answer"_s.arg(who, reminded ? u"shown"_s : u"hidden"_s));
        PagedList *list = wallet->list();
        (void)ChaosWalk::listSettled(list, kChaosTimeoutMs + 500);
        ChaosWalk::closeAlertsAndCards();
        if (merchant != kMerchant)
            return;
        if (!(list->hasLoaded() && list->rowCount() > 0) && !walk.loadList(u"wallet payments"_s, u"merchant/getBillList"_s, list, false))
            return;
        if (merchant != kMerchant || !walk.broken().isEmpty())
            return;
        walk.loadMore(u"wallet payments"_s, u"merchant/getBillList"_s, list, 1);

        walkTopUp(walk, wallet);
        // Signed out on the way, the merchant has no wallet to withdraw from.
        if (walk.broken().isEmpty() && wallet && wallet->isVisible())
            walkWithdrawal(walk, wallet);
    }

    // ------------------------------------------------------------ top-up and withdrawal on the wallet

    int sent(const QString &path) { return int(m_sandbox->requestsTo(u"merchant"_s, path).size()); }

    // What the wallet shows as the merchant chose it: the amount and the
    // card.
    struct WalletChoice
    {
        QString amount;
        std::optional<qint64> card;

        static WalletChoice of(MyWalletViewController *wallet)
        {
            const std::optional<BankCardModel> card = wallet->selectedBankModel();
            return {wallet->txt_Money()->text(), card ? std::optional(card->bankCardId) : std::nullopt};
        }
    };

    // What the wallet keeps when the answer to a money request of the move
    // is lost (the money may have moved), besides what every lost money
    // answer owes (ChaosWalk: the notice, the balance read again): the
    // merchant is still on it with the amount and card chosen (`before`, as
    // the move began).
    static bool walletKeptAfterLostAnswer(const QPointer<MyWalletViewController> &wallet, const WalletChoice &before)
    {
        if (!wallet || !wallet->isVisible())
            return false;
        const WalletChoice now = WalletChoice::of(wallet);
        return !before.amount.isEmpty() && now.amount == before.amount && before.card && now.card == before.card;
    }

    // True while the bar rides on the keyboard with its hidden field in focus.
    static bool barUp(QWidget *field, QWidget *bar)
    {
        return QApplication::focusWidget() == field && InputManager::instance()->isKeyboardVisible()
            && InputManager::inputAccessoryView(field) == bar && bar->isVisible();
    }

    // 充值 or 提现, the amount typed on the number pad, 确定: the new sheet,
    // or nullptr when the wallet said no (a balance a fault left unloaded);
    // what it said is closed.
    template <typename Sheet>
    static Sheet *openSheet(MyWalletViewController *wallet, bool paying, const QString &amount)
    {
        ChaosWalk::closeAlertsAndCards();
        const QPointer<QWidget> before = paying ? wallet->payingDetailView() : wallet->withdrawDetailView();
        UserMoves::tap(paying ? wallet->btn_TopUp() : wallet->btn_WithDrawal());
        auto *pad = qobject_cast<HZNNumberPad *>(InputManager::inputView(wallet->txt_MoneyHide()));
        if (!pad || !QTest::qWaitFor([&] { return barUp(wallet->txt_MoneyHide(), wallet->contentView()) && pad->isVisible(); },
                                     2000))
            return nullptr;
        typeOnPad(pad, amount);
        UserMoves::tap(wallet->btn_Done());
        Sheet *sheet = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                QWidget *now = paying ? wallet->payingDetailView() : wallet->withdrawDetailView();
                sheet = now && now != before.data() ? qobject_cast<Sheet *>(now) : nullptr;
                // Up: the card line is filled once the sheet has risen.
                return (sheet && sheet->isOpen() && sheet->contentLeft() == 0 && !sheet->lbl_BankName()->text().isEmpty())
                    || UiProbe::visibleAlert();
            },
            2000);
        if (sheet && sheet->isOpen())
            return sheet;
        ChaosWalk::closeAlertsAndCards();
        return nullptr;
    }

    // The sheet's pay method set to `value` on its second page; false when
    // the method is not offered (a faulted list).
    static bool chooseMethod(MyWalletPayingDetailView *sheet, qint64 value)
    {
        const QList<PayModel> &methods = sheet->paymentArray();
        const auto it = std::find_if(methods.cbegin(), methods.cend(), [value](const PayModel &m) { return m.value == value; });
        if (it == methods.cend())
            return false;
        if (sheet->selectedPayModel() && sheet->selectedPayModel()->value == value)
            return true;
        UserMoves::tap(sheet->btn_PaymentStyle());
        if (!QTest::qWaitFor([sheet] { return sheet->contentLeft() == -sheet->width(); }, 2000))
            return false;
        sheet->tableView()->selectRow(0, int(it - methods.cbegin()));
        return QTest::qWaitFor(
            [sheet, value] {
                return sheet->contentLeft() == 0 && sheet->selectedPayModel() && sheet->selectedPayModel()->value == value;
            },
            2000);
    }

    // A sheet the merchant cannot use (no card or method after a faulted
    // list) is cancelled.
    static void cancelSheet(WalletDetailSheet *sheet)
    {
        if (sheet && sheet->isOpen())
            UserMoves::tap(sheet->btn_Cancel());
        (void)QTest::qWaitFor([sheet] { return !sheet || !sheet->isOpen(); }, 2000);
        ChaosWalk::closeAlertsAndCards();
    }

    // After a move: false once the merchant was signed out (the walk of this
    // wallet ends there) or the wallet is gone.
    static bool stillInWallet(const QPointer<MyWalletViewController> &wallet)
    {
        const bool signedOut = UiProbe::alertActionTitles() == QStringList{u"重新登录"_s};
        ChaosWalk::closeAlertsAndCards();
        return !signedOut && wallet && wallet->isVisible();
    }

    void walkTopUp(ChaosWalk &walk, QPointer<MyWalletViewController> wallet)
    {
        NavigationStack *stack = wallet->navigationController();
        const int depth = int(stack->viewControllers().size());

        // Quick pay: the code asked for, then typed on its pad and sent. A
        // sheet that offered no quick pay (a faulted list of methods) or a
        // code that did not come is tried again, as the merchant would: the
        // faults fall by the order of requests, so one seed may fault the
        // first ask and not the next.
        for (int attempt = 0; attempt < 3 && wallet; ++attempt) {
            QPointer<MyWalletPayingDetailView> sheet = openSheet<MyWalletPayingDetailView>(wallet, true, u"100"_s);
            if (!sheet || !sheet->selectedBankModel() || !chooseMethod(sheet, PayModel::QuickPay)) {
                if (sheet)
                    cancelSheet(sheet);
                continue;
            }
            const int asked = sent(u"wallet/getKuaiOneKeyTopUpInfo"_s);
            walk.step(u"top-up: quick pay (code sent)"_s, u"wallet/getKuaiOneKeyTopUpInfo"_s,
                      [&] {
                          UserMoves::tap(sheet->btn_Submit());
                          (void)QTest::qWaitFor([&] { return sent(u"wallet/getKuaiOneKeyTopUpInfo"_s) > asked; }, kPushMs);
                      },
                      [&] { return wallet && barUp(wallet->txt_ValidateHide(), wallet->validateView()); });
            if (!walk.broken().isEmpty())
                return;
            // A card garbled by a faulted list (id 0) is one the service
            // rightly does not know: only a real card's answer is a good one.
            const QList<SandboxRequest> asks = m_sandbox->requestsTo(u"merchant"_s, u"wallet/getKuaiOneKeyTopUpInfo"_s);
            const bool good = !walk.anyFaultTo(u"wallet/getKuaiOneKeyTopUpInfo"_s) && asks.size() > asked
                              && asks.constLast().json.value(u"bankCardId"_s).toInteger() != 0;
            const bool codeBar = QTest::qWaitFor(
                [&] { return wallet && barUp(wallet->txt_ValidateHide(), wallet->validateView()); }, good ? kPushMs : 0);
            if (good && !codeBar)
                return walk.fail(u"top-up: a good answer raised no code bar (%1)"_s.arg(ChaosWalk::screenInFront()));
            if (!stillInWallet(wallet))
                return;
            auto *pad = codeBar ? qobject_cast<HZNNumberPad *>(InputManager::inputView(wallet->txt_ValidateHide())) : nullptr;
            if (pad && QTest::qWaitFor([pad] { return pad->isVisible(); }, 2000)) {
                typeOnPad(pad, u"1234"_s);
                const int reloads = sent(u"merchant/getMerchantInfo"_s);
                const int paid = sent(u"wallet/kuaiOneKeyTopUp"_s);
                WalletChoice atMove;
                walk.step(u"top-up: SMS code"_s, u"wallet/kuaiOneKeyTopUp"_s,
                          [&] {
                              atMove = WalletChoice::of(wallet);
                              UserMoves::tap(wallet->btn_Validate());
                              (void)QTest::qWaitFor([&] { return sent(u"wallet/kuaiOneKeyTopUp"_s) > paid; }, kPushMs);
                          },
                          [&] { return sent(u"merchant/getMerchantInfo"_s) > reloads; },
                          [&] { return walletKeptAfterLostAnswer(wallet, atMove); });
                if (!walk.broken().isEmpty())
                    return;
                // The balance comes back silently: no alert, a reload.
                if (!walk.anyFaultTo(u"wallet/kuaiOneKeyTopUp"_s)
                    && (!QTest::qWaitFor([&] { return sent(u"merchant/getMerchantInfo"_s) > reloads; }, kPushMs)
                        || UiProbe::visibleAlert()))
                    return walk.fail(u"top-up: a paid code did not reload the balance silently (%1)"_s.arg(ChaosWalk::screenInFront()));
                if (!stillInWallet(wallet))
                    return;
                // The code went: the quick pay is walked.
                break;
            }
            if (sheet)
                cancelSheet(sheet);
        }
        if (!wallet)
            return;

        // Web pay: only a clean answer with an address the page may load
        // opens the gateway page.
        auto *sheet = openSheet<MyWalletPayingDetailView>(wallet, true, u"50"_s);
        if (!sheet)
            return;
        // Every pay method takes the money from a card.
        if (!sheet->selectedBankModel() || !chooseMethod(sheet, PayModel::WebForm))
            return cancelSheet(sheet);
        const int asked = sent(u"wallet/getKuaiTopUpInfo"_s);
        walk.step(u"top-up: web pay (gateway answer)"_s, u"wallet/getKuaiTopUpInfo"_s,
                  [&] {
                      UserMoves::tap(sheet->btn_Submit());
                      (void)QTest::qWaitFor([&] { return sent(u"wallet/getKuaiTopUpInfo"_s) > asked; }, kPushMs);
                  },
                  [&] { return atDepth(stack, depth + 1, 300); });
        if (!walk.broken().isEmpty())
            return;
        const bool pushed = atDepth(stack, depth + 1, walk.anyFaultTo(u"wallet/getKuaiTopUpInfo"_s) ? 300 : kPushMs);
        if (auto *page = pushed ? topAs<PaymentViewController>(stack) : nullptr) {
            const QUrl address(page->response().value(u"url"_s).toString(), QUrl::StrictMode);
            if (page->payModel().value != PayModel::WebForm || !WalletTransferRules::gatewayNavigationAllowed(address))
                return walk.fail(u"top-up: the gateway page opened with an address it may not load"_s);
        } else if (!walk.anyFaultTo(u"wallet/getKuaiTopUpInfo"_s)) {
            return walk.fail(u"top-up: a good gateway answer opened no page (asked %1 times; %2)"_s.arg(
                sent(u"wallet/getKuaiTopUpInfo"_s) - asked).arg(ChaosWalk::screenInFront()));
        }
        // Back from the gateway page to the wallet, which the withdrawal
        // walks next.
        popTo(stack, depth);
        (void)stillInWallet(wallet);
    }

    // A withdrawal of one yuan up to the password bar.
    static bool withdrawToPasswordBar(MyWalletViewController *wallet)
    {
        auto *sheet = openSheet<MyWalletWithdrawDetailView>(wallet, false, u"1"_s);
        if (!sheet)
            return false;
        if (!sheet->selectedBankModel()) {
            cancelSheet(sheet);
            return false;
        }
        UserMoves::tap(sheet->btn_Submit());
        return QTest::qWaitFor([wallet] { return barUp(wallet->hideTextField(), wallet->inputPasswordView()); }, 2000);
    }

    // The six digits typed on the bar's pad (the sixth sends). A good answer
    // reloads the balance without a word (`actions` empty) or asks with an
    // alert of those actions; the alert is left for the caller.
    void sendPassword(ChaosWalk &walk, const QPointer<MyWalletViewController> &wallet, const QString &name,
                      const QString &password, const QStringList &actions)
    {
        const int reloads = sent(u"merchant/getMerchantInfo"_s);
        const int before = sent(u"wallet/extractCash"_s);
        WalletChoice atMove;
        walk.step(name, u"wallet/extractCash"_s,
                  [&] {
                      atMove = WalletChoice::of(wallet);
                      typeOnPad(wallet->passwordView()->numberPad(), password);
                      (void)QTest::qWaitFor([&] { return sent(u"wallet/extractCash"_s) > before; }, kPushMs);
                  },
                  [&] { return sent(u"merchant/getMerchantInfo"_s) > reloads; },
                  [&] { return walletKeptAfterLostAnswer(wallet, atMove); });
        if (!walk.broken().isEmpty() || walk.anyFaultTo(u"wallet/extractCash"_s))
            return;
        if (actions.isEmpty()
            && (!QTest::qWaitFor([&] { return sent(u"merchant/getMerchantInfo"_s) > reloads; }, kPushMs)
                || UiProbe::visibleAlert()))
            return walk.fail(u"%1: a withdrawal done did not reload the balance silently (%2)"_s.arg(name, ChaosWalk::screenInFront()));
        if (!actions.isEmpty() && (!UiProbe::waitForAlert(1000) || UiProbe::alertActionTitles() != actions))
            return walk.fail(u"%1: the answer asked %2, not %3"_s.arg(name, UiProbe::alertActionTitles().join(u'/'),
                                                                     actions.join(u'/')));
    }

    void walkWithdrawal(ChaosWalk &walk, QPointer<MyWalletViewController> wallet)
    {
        // A wrong password, then 重试 with the right one.
        if (withdrawToPasswordBar(wallet)) {
            sendPassword(walk, wallet, u"withdrawal: wrong cash password (600002)"_s, u"654321"_s,
                         {u"重试"_s, u"忘记密码"_s});
            if (!walk.broken().isEmpty())
                return;
            if (UiProbe::alertActionTitles() == QStringList{u"重试"_s, u"忘记密码"_s}) {
                UiProbe::clickAlertAction(u"重试"_s);
                if (!QTest::qWaitFor([&] { return wallet && barUp(wallet->hideTextField(), wallet->inputPasswordView()); }, 2000))
                    return walk.fail(u"withdrawal: 重试 brought no password bar back"_s);
                sendPassword(walk, wallet, u"withdrawal: cash password after 重试"_s, u"123456"_s, {});
                if (!walk.broken().isEmpty())
                    return;
            }
            if (!stillInWallet(wallet))
                return;
        }
        if (withdrawToPasswordBar(wallet)) {
            sendPassword(walk, wallet, u"withdrawal: balance too low (700002)"_s, u"111111"_s, {u"知道了"_s});
            if (!walk.broken().isEmpty() || !stillInWallet(wallet))
                return;
        }
        // Last: the answer that signs the merchant out.
        if (withdrawToPasswordBar(wallet)) {
            sendPassword(walk, wallet, u"withdrawal: sign in again (700003)"_s, u"999999"_s, {u"重新登录"_s});
            if (!walk.broken().isEmpty())
                return;
            (void)stillInWallet(wallet);
        }
    }

    // ------------------------------------------------------------ cards and binding

    AddCardsViewController *openCardList(ChaosWalk &walk, NavigationStack *stack)
    {
        for (int attempt = 0; attempt < 4; ++attempt) {
            AddCardsViewController *list = nullptr;
            if (!walk.step(u"cards: open the list"_s, u"wallet/getBankCardList"_s, [&] {
                    list = push<AddCardsViewController>(stack, CommonHelp::viewControllerWithClassName(u"AddCardsViewController"_s));
                    if (list)
                        (void)QTest::qWaitFor([&] { return !list->bankCardList().isEmpty(); }, kChaosTimeoutMs + 300);
                }))
                return nullptr;
            const bool signedOut = UiProbe::alertActionTitles() == QStringList{u"重新登录"_s};
            ChaosWalk::closeAlertsAndCards();
            if (signedOut)
                return nullptr;
            if (list && !list->bankCardList().isEmpty() && !walk.faulted())
                return list;
            if (list && walk.faulted() && !list->bankCardList().isEmpty())
                walk.fail(u"cards: a faulted list answer left cards in the list"_s);
            // The user leaves a list that did not load.
            popTo(stack, 1);
        }
        return nullptr;
    }

    void walkCards(ChaosWalk &walk)
    {
        ChaosWalk::endFlow();
        TestKit::signIn({.id = kMerchant});
        // A step answered 700003 asks to sign in again, and 重新登录 signs
        // out and takes the stack with the window's root (on a later turn):
        // the walk of the cards ends there.
        const QPointer<NavigationController> stack = showStack(new ViewController);
        const auto signedOut = [&stack] { return !stack || !UserDataHelp::isLogin(); };
        AddCardsViewController *list = openCardList(walk, stack);
        if (!list)
            return;
        list->tableView()->selectRow(0, 0);
        AddCardsCell *cell = list->cardCell(0);
        if (!cell)
            return walk.fail(u"cards: no first card"_s);
        UserMoves::tap(cell->btn_Delete());
        if (!UiProbe::waitForAlert(2000))
            return walk.fail(u"cards: 删除 asked nothing"_s);
        walk.step(u"cards: delete a card"_s, u"wallet/deleteBankCard"_s, [&] {
            UiProbe::clickAlertAction(u"确定"_s);
            // A card deleted reloads the list.
            (void)QTest::qWaitFor([&] { return !list->bankCardList().isEmpty(); }, kChaosTimeoutMs + 300);
        });
        ChaosWalk::closeAlertsAndCards();
        if (signedOut())
            return;
        if (!walk.broken().isEmpty())
            return;

        // The chooser: a card taken once, and only from a good list.
        auto *chooser = qobject_cast<ChooseBankCardViewController *>(
            CommonHelp::viewControllerWithClassName(u"ChooseBankCardViewController"_s));
        int chosen = 0;
        chooser->setOperationBlock([&chosen](const BankCardModel &) { ++chosen; });
        walk.step(u"cards: open the chooser"_s, u"service/getExtractCashInfo"_s, [&] {
            stack->pushViewController(chooser, false);
            (void)atDepth(stack, 3);
            (void)QTest::qWaitFor([&] { return !chooser->bankCardList().isEmpty(); }, kChaosTimeoutMs + 300);
        });
        ChaosWalk::closeAlertsAndCards();
        if (signedOut())
            return;
        if (!walk.broken().isEmpty())
            return;
        if (stack->viewControllers().size() == 3 && topAs<ChooseBankCardViewController>(stack) == chooser
            && !chooser->bankCardList().isEmpty()) {
            chooser->tableView()->selectRow(0, 0);
            chooser->tableView()->selectRow(0, 0);
            (void)atDepth(stack, 2);
            if (chosen != 1)
                return walk.fail(u"cards: the chooser handed over %1 cards for one tap"_s.arg(chosen));
        }
        // Back on the list, which reloads its cards.
        walk.step(u"cards: back to the list"_s, u"wallet/getBankCardList"_s, [&] {
            popTo(stack, 2);
            (void)QTest::qWaitFor([&] { return !list->bankCardList().isEmpty(); }, kChaosTimeoutMs + 300);
        });
        ChaosWalk::closeAlertsAndCards();
        if (signedOut())
            return;
        if (!walk.broken().isEmpty() || stack->viewControllers().size() != 2 || list->bankCardList().isEmpty()
            || list->tableView()->numberOfSections() < 2)
            return;

        // The add row opens the binding once certification allows it.
        walk.step(u"cards: add a card"_s, u"auth/getMerchantAuthInfo"_s,
                  [&] {
                      list->tableView()->selectRow(1, 0);
                      (void)QTest::qWaitFor([&] { return !m_sandbox->requestsTo(u"merchant"_s, u"auth/getMerchantAuthInfo"_s).isEmpty(); },
                                            kPushMs);
                  },
                  [&] { return atDepth(stack, 3, 300); });
        ChaosWalk::closeAlertsAndCards();
        if (signedOut())
            return;
        if (!walk.broken().isEmpty())
            return;
        auto *step1 = atDepth(stack, 3, 300) ? topAs<BoundCardViewController1>(stack) : nullptr;
        if (!step1)
            return;
        UserMoves::type(step1->txt_CardName(), u"6225880112341234"_s);
        UserMoves::tap(step1->btn_Agree());
        walk.step(u"binding: card number"_s, u"wallet/getBankType"_s, [&] { UserMoves::tap(step1->okButton()); },
                  [&] { return atDepth(stack, 4, 300); });
        ChaosWalk::closeAlertsAndCards();
        if (signedOut())
            return;
        auto *step2 = walk.broken().isEmpty() && atDepth(stack, 4, 300) ? topAs<BoundCardViewController2>(stack) : nullptr;
        if (!step2)
            return;
        UserMoves::type(step2->txt_Phone(), u"13812345678"_s);
        walk.step(u"binding: bank phone (SMS code sent)"_s, u"wallet/addBankCard"_s, [&] { UserMoves::tap(step2->okButton()); },
                  [&] { return atDepth(stack, 5, 300); });
        ChaosWalk::closeAlertsAndCards();
        if (signedOut())
            return;
        auto *step3 = walk.broken().isEmpty() && atDepth(stack, 5, 300) ? topAs<BoundCardViewController3>(stack) : nullptr;
        if (!step3)
            return;
        UserMoves::type(step3->txt_Captcha(), u"123456"_s);
        walk.step(u"binding: SMS code"_s, u"wallet/authAddBankCaptcha"_s, [&] { UserMoves::tap(step3->okButton()); },
                  [&] { return atDepth(stack, 2, 300); });
        ChaosWalk::closeAlertsAndCards();
    }

    QStringList walk()
    {
        ChaosWalk walk(m_sandbox.server(), kChaosTimeoutMs);
        walkHome(walk);
        walkCertification(walk);
        walkBills(walk);
        walkWallet(walk, kMerchant);
        walkWallet(walk, kNewMerchant);
        walkCards(walk);
        m_lostAnswerMoves += walk.lostAnswerMoves();
        return walk.finish(m_faultedMoves, m_walked);
    }

private slots:
    void initTestCase()
    {
        registerAppScreens();
        CommonHelp::replaceScreen(CommonHelp::kClassNames, u"PaymentViewController"_s, [] { return new GatewayPageProbe; });
        StatusPresenter::install(&m_presenter);
        ChaosWalk::useWalkTimeouts();
        BillModel::setTodayProvider([] { return QDate(2026, 12, 12); });
        // The map picker on the sandbox's own tiles and places.
        Configuration::setValueForTesting(u"mapTileUrl"_s, m_sandbox->baseUrl() + u"tiles/{z}/{x}/{y}.png"_s);
        Configuration::setValueForTesting(u"geocoderUrl"_s, m_sandbox->baseUrl() + u"geocode/reverse"_s);
        Configuration::setValueForTesting(u"mapDefaultLatitude"_s, u"30.2741"_s);
        Configuration::setValueForTesting(u"mapDefaultLongitude"_s, u"120.1551"_s);
    }

    void cleanup()
    {
        m_sandbox->setChaos(SandboxChaos());
        ChaosWalk::closeAlertsAndCards();
        LoadingOverlay::hideAllHUDsForView(nullptr, false);
        UiProbe::showRoot(new NavigationController(new ViewController));
    }

    void walkthrough_data()
    {
        // One seed of one's own is walked once, not by both halves (CTest
        // runs the fixed ten as two halves side by side).
        if (!qEnvironmentVariableIsEmpty("CHAOS_SEED") && chaosPart().index > 1)
            QSKIP("CHAOS_SEED is walked by the first part");
        addChaosSeedRows();
    }

    void walkthrough()
    {
        QFETCH(quint64, seed);
        m_sandbox->setChaos(chaosForSeed(seed));
        const QStringList broken = walk();
        QVERIFY2(broken.isEmpty(), walkBroken(seed, broken).constData());
    }

    // The fixed seeds fault the deciding requests of these flows, and every
    // flow still reaches its last move under some seed: the walk is neither
    // a walk on a good network nor one that always stops early.
    void seedsFaultAndFinishEveryFlow()
    {
        if (walksOwnChaos())
            QSKIP("a seed or a rate of one's own need not do either");
        CHAOS_COVERS(m_faultedMoves >= 10, QByteArray::number(m_faultedMoves));
        // A top-up or withdrawal whose answer was lost is met too, so the
        // wallet's reaction to an unknown outcome is checked.
        CHAOS_COVERS(m_lostAnswerMoves >= 1, QByteArray::number(m_lostAnswerMoves));
        for (const QString &last : {u"home: clear tiles"_s, u"certification: send the legal person"_s,
                                    u"certification: send the store"_s,
                                    u"certification: legal person page (under review)"_s,
                                    u"certification (refused, open again): open"_s, u"bill detail: cash password sent"_s,
                                    u"bill detail: 拒绝退款 sent"_s, u"top-up: SMS code"_s,
                                    u"top-up: web pay (gateway answer)"_s, u"withdrawal: cash password after 重试"_s,
                                    u"withdrawal: sign in again (700003)"_s, u"wallet (without a cash password): open"_s,
                                    u"cards: delete a card"_s, u"cards: open the chooser"_s, u"binding: SMS code"_s})
            CHAOS_COVERS(m_walked.contains(last), qPrintable(last));
    }
};

APP_TEST_MAIN(TestChaosMerchant)
#include "tst_chaos_merchant.moc"
