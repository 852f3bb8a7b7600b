/*
 * Renders reference pictures of the wallet's top-up and withdrawal flow against the sandbox. Each
 * slot starts with openWallet, which resets the device, signs in the merchant that has a cash
 * password, pushes the wallet over an opener and waits until the balance, payment methods, bank
 * cards and list have all arrived. openSheet then drives the amount bar to one of the two detail
 * sheets. Slots page through a sheet or submit it to reach the code or password bar, and render
 * each state with overlays left out. cleanup clears the screen after every slot, so the next
 * openWallet starts from an empty stack.
 */
#include "controls/HZNNumberPad.h"
#include "controls/SixBoxPasswordView.h"
#include "money/MoneyScreens.h"
#include "money/MyWalletPayingDetailView.h"
#include "money/MyWalletViewController.h"
#include "money/MyWalletWithdrawDetailView.h"
#include "security/CashTestHelp.h"
#include "support/TestKit.h"
#include "support/TestMain.h"
#include "ui/BaseButton.h"
#include "ui/InputManager.h"
#include "ui/PagedList.h"
#include "ui/TableView.h"

using namespace CashTestHelp;
using namespace Qt::StringLiterals;
using TestKit::render;

// Pictures of the wallet's top-up and withdrawal on the sandbox: the amount
// bar, both pages of both sheets, the code bar and the cash-password bar.
class TransferScreens : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    // Rebuilt by every openWallet call, so it only refers to the current slot's screens.
    NavigationController *m_nav = nullptr;
    MyWalletViewController *m_wallet = nullptr;

    // Returns false when the stack does not settle at two screens or the four loads do not all
    // finish within five seconds; each caller wraps it in QVERIFY, so the slot stops there.
    bool openWallet()
    {
        // An override left by an earlier slot, such as the failing balance read set in
        // withdrawnBalanceNotRead, would otherwise break this slot's loads.
        m_sandbox->clearOverrides();
        TestKit::resetDevice();
        TestKit::signIn({.id = kMerchantWithPassword, .devicePhone = u"13800138000"_s});
        ViewController *opener = nullptr;
        m_nav = stackWithOpener(1, &opener);
        m_wallet = qobject_cast<MyWalletViewController *>(
            CommonHelp::viewControllerWithStoryboardName(u"Borrow"_s, u"myWallteVC"_s));
        m_nav->pushViewController(m_wallet, false);
        // Two screens: the opener and the wallet.
        if (!settle(m_nav, 2))
            return false;
        // Waiting on all four loads keeps a picture from catching a half-filled wallet.
        return QTest::qWaitFor([this] {
            return !m_wallet->lbl_Money()->text().isEmpty() && !m_wallet->paymentList().isEmpty()
                && !m_wallet->bankList().isEmpty() && m_wallet->list()->hasLoaded();
        }, 5000);
    }

    // paying selects the top-up button and paying view, otherwise the withdrawal ones. The
    // qWaitFor result is dropped because the caller checks the returned pointer, which stays null
    // if no open sheet with a bank name appears within five seconds.
    template <typename Sheet> Sheet *openSheet(bool paying, const QString &amount)
    {
        tap(paying ? m_wallet->btn_TopUp() : m_wallet->btn_WithDrawal());
        type(m_wallet->txt_MoneyHide(), amount);
        tap(m_wallet->btn_Done());
        Sheet *sheet = nullptr;
        (void)QTest::qWaitFor([&] {
            // qobject_cast also yields null while the other kind of sheet is the one attached.
            sheet = qobject_cast<Sheet *>(paying ? m_wallet->payingDetailView() : m_wallet->withdrawDetailView());
            return sheet && sheet->isOpen() && !sheet->lbl_BankName()->text().isEmpty();
        }, 5000);
        return sheet;
    }

private slots:
    void initTestCase()
    {
        setUpApp();
        registerMoneyScreens();
    }

    void cleanup() { TestKit::clearScreen(); }

    void amountBar()
    {
        QVERIFY(openWallet());
        tap(m_wallet->btn_TopUp());
        type(m_wallet->txt_MoneyHide(), u"100"_s);
        render(u"wallet_amount_bar_topup"_s, {.withoutOverlays = true});
        tap(m_wallet->btn_WithDrawal());
        render(u"wallet_amount_bar_withdraw"_s, {.withoutOverlays = true});
    }

    void payingSheet()
    {
        QVERIFY(openWallet());
        auto *sheet = openSheet<MyWalletPayingDetailView>(true, u"100"_s);
        QVERIFY(sheet);
        render(u"wallet_topup_sheet"_s, {.withoutOverlays = true});
        tap(sheet->btn_Bank());
        // A contentLeft of minus the sheet's width means the second page has fully slid in;
        // rendering earlier would catch the slide.
        QTRY_COMPARE(sheet->contentLeft(), -sheet->width());
        render(u"wallet_topup_sheet_cards"_s, {.withoutOverlays = true});
        tap(sheet->btn_Back());
        // Back at zero, the first page, before the methods page is opened.
        QTRY_COMPARE(sheet->contentLeft(), 0);
        tap(sheet->btn_PaymentStyle());
        QTRY_COMPARE(sheet->contentLeft(), -sheet->width());
        render(u"wallet_topup_sheet_methods"_s, {.withoutOverlays = true});
    }

    void withdrawSheet()
    {
        QVERIFY(openWallet());
        auto *sheet = openSheet<MyWalletWithdrawDetailView>(false, u"100"_s);
        QVERIFY(sheet);
        render(u"wallet_withdraw_sheet"_s, {.withoutOverlays = true});
        tap(sheet->btn_Bank());
        QTRY_COMPARE(sheet->contentLeft(), -sheet->width());
        render(u"wallet_withdraw_sheet_cards"_s, {.withoutOverlays = true});
    }

    void codeBar()
    {
        QVERIFY(openWallet());
        auto *sheet = openSheet<MyWalletPayingDetailView>(true, u"100"_s);
        QVERIFY(sheet);
        tap(sheet->btn_Submit());
        // Submitting a top-up asks for a code: the hidden code field must carry the validate view
        // as its accessory, and that view must show.
        QTRY_VERIFY(InputManager::inputAccessoryView(m_wallet->txt_ValidateHide()) == m_wallet->validateView()
                    && m_wallet->validateView()->isVisible());
        // Two digits, so the bar is pictured partly filled.
        type(m_wallet->txt_ValidateHide(), u"12"_s);
        render(u"wallet_code_bar"_s, {.withoutOverlays = true});
    }

    void passwordBar()
    {
        QVERIFY(openWallet());
        auto *sheet = openSheet<MyWalletWithdrawDetailView>(false, u"100"_s);
        QVERIFY(sheet);
        tap(sheet->btn_Submit());
        QTRY_VERIFY(m_wallet->inputPasswordView()->isVisible());
        // Three digits, so the password boxes are pictured partly filled.
        typeOnPad(m_wallet->passwordView()->numberPad(), u"123"_s);
        render(u"wallet_password_bar"_s, {.withoutOverlays = true});
    }

    // A withdrawal the server made, whose balance read again failed: the
    // failed state says that it went through.
    void withdrawnBalanceNotRead()
    {
        QVERIFY(openWallet());
        auto *sheet = openSheet<MyWalletWithdrawDetailView>(false, u"100"_s);
        QVERIFY(sheet);
        tap(sheet->btn_Submit());
        QTRY_VERIFY(m_wallet->inputPasswordView()->isVisible());
        // Set only once the password bar shows, so the wallet's own loads succeeded; the balance
        // read that follows the withdrawal then answers HTTP 500.
        m_sandbox->setOverride(u"merchant"_s, u"merchant/getMerchantInfo"_s, SandboxOverride::httpError(500));
        typeOnPad(m_wallet->passwordView()->numberPad(), u"123456"_s);
        // The done step showing means the withdrawal is treated as made although the balance could
        // not be read.
        QTRY_VERIFY(m_wallet->lbl_StepDone()->isVisible());
        render(u"wallet_withdrawn_balance_not_read"_s, {.withoutOverlays = true});
    }
};

APP_TEST_MAIN(TransferScreens)
#include "scr_transfer.moc"
