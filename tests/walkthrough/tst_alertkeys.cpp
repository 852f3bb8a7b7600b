#include "ScreensKit.h"
#include "support/NumberPadTouch.h"
#include "support/TestMain.h"

#include "app/CommonHelp.h"
#include "controls/HZNAlertController.h"
#include "controls/HZNPasswordInputView.h"
#include "controls/JYWCoverView.h"
#include "controls/SixBoxPasswordView.h"
#include "credit/scan/InstalmentTestKit.h"
#include "merchant/settings/ContactUsViewController.h"
#include "money/BillDetailViewController.h"
#include "money/MoneyScreens.h"
#include "money/MyWalletViewController.h"
#include "money/WalletDetailSheet.h"
#include "net/BillModel.h"
#include "net/UserDataHelp.h"
#include "rewards/RewardsScreens.h"
#include "rewards/addresses/DeliveryAddressViewController.h"
#include "rewards/addresses/EditAddressCell.h"
#include "rewards/mall/IntegralTapView.h"
#include "rewards/mall/IntegralViewController.h"
#include "rewards/mall/IntegrateView.h"
#include "rewards/prize/PointsForDetailView.h"
#include "rewards/prize/PrizeDetailsViewController.h"
#include "security/OriginPaymentPasswordViewController.h"
#include "security/SecurityScreens.h"
#include "ui/AlertController.h"
#include "ui/BaseButton.h"
#include "ui/NoHighlitedButton.h"
#include "ui/SheetHost.h"
#include "ui/Window.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

// Escape and Return on the app's alerts and popups, pressed on the real
// screens in the shown window: each kind answers a key as a tap on its
// cancelling or its default action would, and a lone action ("知道了",
// "我知道了") is run by either key, which closes its alert as a tap would.
class TestAlertKeys : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    NavigationController *m_nav = nullptr;
    InstallmentViewController *m_payment = nullptr;
    OriginPaymentPasswordViewController *m_oldPassword = nullptr;
    DeliveryAddressViewController *m_addresses = nullptr;
    IntegralViewController *m_mall = nullptr;
    MyWalletViewController *m_wallet = nullptr;
    QPointer<WalletDetailSheet> m_sheet;
    PrizeDetailsViewController *m_details = nullptr;

    // The exchange and draw popup on the window, while it is up.
    static PointsForDetailView *pointsPopup()
    {
        auto *popup = Window::keyWindow()->findChild<PointsForDetailView *>();
        return popup && !SheetHost::isHiding(popup) ? popup : nullptr;
    }

    // What comes up, and on which screen.
    enum Kind {
        WrongCashPassword, // an alert of two that acknowledges: "确定" and "重置密码"
        LoneNotice,        // an alert of one action: "知道了"
        WalletNotice,      // the wallet's amount notice over its amount bar: "知道了"
        OldPasswordWrong,  // the old cash password refused: "我知道了"
        DeleteAddress,     // an alert of two that declines: "取消" and "确定"
        PhotoSheet,        // an action sheet: two choices and "取消"
        ConfirmRefund,     // a card of two buttons: "取消" and "确认退款"
        PasswordCard,      // a card whose "确定" waits for six digits
        PasswordCardFull,  // the same with the six digits in
        CheckIn,           // the check-in popup
        WithdrawSheet,     // the wallet's 提现详情 sheet: "取消" and "确认提现"
        WithdrawCardList,  // the same sheet on its list of cards: "‹ 返回", no default
        TopUpSheet,        // the wallet's 充值详情 sheet: "取消" and "确认充值"
        ExchangeQuestion,  // the exchange's question: "取消" and "立即兑换"
        DrawQuestion,      // the draw's question: "取消" and "立即抽奖"
    };
    // What the key did.
    enum Outcome { Stays, Cancelled, Default };

    // The instalment payment of the sandbox's partner shop, with its credit.
    bool openPayment()
    {
        InstalmentTestKit::signInCustomer();
        m_payment = InstalmentTestKit::openPayment(&m_nav);
        return m_payment && InstalmentTestKit::paymentLoaded(m_payment) && UiProbe::waitForNoOverlay();
    }

    // The sandbox merchant's wallet, its cards and ways to pay read.
    bool openWallet()
    {
        m_nav = ScreensKit::openerStack();
        m_wallet = ScreensKit::push<MyWalletViewController>(
            m_nav, CommonHelp::viewControllerWithStoryboardName(MoneyScreens::kBorrowStoryboard,
                                                                MoneyScreens::kMyWallteVC));
        return m_wallet && QTest::qWaitFor([this] {
            return !m_wallet->bankList().isEmpty() && !m_wallet->paymentList().isEmpty()
                && !m_wallet->lbl_Money()->text().isEmpty();
        }, 5000) && UserMoves::waitForNetworkQuiet();
    }

    // Brings the alert or popup of the kind up on its screen, as a user
    // would; false when it did not come.
    bool open(Kind kind)
    {
        switch (kind) {
        case WrongCashPassword: {
            if (!openPayment())
                return false;
            UserMoves::type(m_payment->txt_Money(), u"600"_s);
            UserMoves::tap(m_payment->btn_Payment());
            InstallmentDetailView *plans = InstalmentTestKit::waitForPlanSheet(m_payment);
            if (!plans)
                return false;
            UserMoves::tap(plans->btn_Submit());
            if (!QTest::qWaitFor([this] { return m_payment->passwordView() != nullptr; }, 5000))
                return false;
            // Not the sandbox customer's password: the server refuses it.
            typeOnPad(m_payment->passwordView()->passwordView()->numberPad(), u"654321"_s);
            return UiProbe::waitForAlert() && UiProbe::alertMessage() == u"现金密码错误"_s
                && UserMoves::waitForNetworkQuiet();
        }
        case LoneNotice:
            if (!openPayment())
                return false;
            UserMoves::type(m_payment->txt_Money(), u"0.5"_s);
            UserMoves::tap(m_payment->btn_Payment());
            return UiProbe::waitForAlert() && UiProbe::alertMessage() == u"借款金额最少为1元"_s;
        case WalletNotice:
            // 5 yuan typed for a top-up: below its smallest amount.
            if (!openWallet())
                return false;
            UserMoves::tap(m_wallet->btn_TopUp());
            UserMoves::type(m_wallet->txt_MoneyHide(), u"5"_s);
            UserMoves::tap(m_wallet->btn_Done());
            return UiProbe::waitForAlert() && UiProbe::alertMessage() == u"充值金额需要大于10元"_s
                && UiProbe::alertActionTitles() == QStringList{u"知道了"_s};
        case OldPasswordWrong: {
            m_nav = ScreensKit::openerStack();
            m_oldPassword = ScreensKit::push<OriginPaymentPasswordViewController>(
                m_nav, CommonHelp::viewControllerWithStoryboardName(SecurityScreens::kInstallmentStoryboard,
                                                                    SecurityScreens::kOriginPaymentPasswordVC));
            if (!m_oldPassword || !UserMoves::waitForNetworkQuiet() || !UiProbe::waitForNoOverlay()
                || !QTest::qWaitFor([this] { return m_oldPassword->passwordView()->numberPad()->textInput(); }, 5000))
                return false;
            // Not the merchant's cash password: the server refuses it.
            typeOnPad(m_oldPassword->passwordView()->numberPad(), u"111111"_s);
            return UiProbe::waitForAlert() && UiProbe::alertActionTitles() == QStringList{u"我知道了"_s}
                && UserMoves::waitForNetworkQuiet();
        }
        case DeleteAddress: {
            m_nav = ScreensKit::openerStack();
            m_addresses = ScreensKit::push<DeliveryAddressViewController>(
                m_nav, CommonHelp::viewControllerWithClassName(RewardsScreens::kDeliveryAddressViewController));
            if (!m_addresses || !UserMoves::waitForRequests(m_sandbox, u"app"_s, u"user/addressList"_s, 1)
                || !UserMoves::waitForNetworkQuiet() || !m_addresses->addressCell(0))
                return false;
            UserMoves::tap(m_addresses->addressCell(0)->btn_Delete());
            return UiProbe::waitForAlert() && UiProbe::alertMessage() == u"确定删除该地址吗？"_s;
        }
        case PhotoSheet: {
            m_nav = ScreensKit::openerStack();
            auto *contact = ScreensKit::push<ContactUsViewController>(
                m_nav, CommonHelp::viewControllerWithStoryboardName(u"Me"_s, u"contactUsVC"_s));
            if (!contact || !UiProbe::waitForNoOverlay())
                return false;
            UserMoves::tap(contact->btn_AddPhoto());
            return UiProbe::waitForAlert() && UiProbe::visibleAlert()->style() == AlertController::Style::ActionSheet;
        }
        case ConfirmRefund:
        case PasswordCard:
        case PasswordCardFull: {
            m_nav = ScreensKit::openerStack();
            auto *detail = qobject_cast<BillDetailViewController *>(CommonHelp::viewControllerWithStoryboardName(
                MoneyScreens::kBorrowStoryboard, MoneyScreens::kBillDetailVC));
            if (!detail)
                return false;
            detail->setBillModel(BillModel::billWithDictionary(ScreensKit::refundBill()));
            if (!ScreensKit::push<BillDetailViewController>(m_nav, detail))
                return false;
            UserMoves::tap(detail->btn_AgreeRefund());
            if (!ScreensKit::waitForCard(u"confirmRefundAlert"_s))
                return false;
            if (kind == ConfirmRefund)
                return true;
            UserMoves::tap(ScreensKit::card(u"confirmRefundAlert"_s)->sendButton());
            if (!ScreensKit::waitForCard(u"inputCashPasswordAlert"_s))
                return false;
            if (kind == PasswordCard)
                return true;
            auto *boxes = ScreensKit::card(u"inputCashPasswordAlert"_s)->findChild<SixBoxPasswordView *>();
            if (!boxes)
                return false;
            typeOnPad(boxes->numberPad(), InstalmentTestKit::kOldPassword);
            return ScreensKit::card(u"inputCashPasswordAlert"_s)->sendButton()->isEnabled();
        }
        case WithdrawSheet:
        case WithdrawCardList:
        case TopUpSheet: {
            // The sandbox merchant's wallet, 20 yuan typed into the amount bar.
            if (!openWallet())
                return false;
            const bool paying = kind == TopUpSheet;
            UserMoves::tap(paying ? m_wallet->btn_TopUp() : m_wallet->btn_WithDrawal());
            UserMoves::type(m_wallet->txt_MoneyHide(), u"20"_s);
            UserMoves::tap(m_wallet->btn_Done());
            // Up once its card line is filled.
            if (!QTest::qWaitFor([this, paying] {
                    m_sheet = qobject_cast<WalletDetailSheet *>(paying ? m_wallet->payingDetailView()
                                                                       : m_wallet->withdrawDetailView());
                    return m_sheet && m_sheet->isOpen() && !m_sheet->lbl_BankName()->text().isEmpty();
                }, 5000))
                return false;
            if (kind != WithdrawCardList)
                return true;
            UserMoves::tap(m_sheet->btn_Bank());
            return QTest::qWaitFor([this] { return m_sheet->contentLeft() == -m_sheet->contentView()->width(); },
                                   5000);
        }
        case CheckIn:
            m_nav = ScreensKit::openerStack();
            m_mall = ScreensKit::push<IntegralViewController>(
                m_nav, CommonHelp::viewControllerWithStoryboardName(RewardsScreens::kIntegralStoryboard,
                                                                    RewardsScreens::kIntegralViewController));
            if (!m_mall || !UserMoves::waitForNetworkQuiet())
                return false;
            QTest::mouseClick(m_mall->integralRulesView(), Qt::LeftButton);
            return QTest::qWaitFor([this] { return m_mall->integrateView() != nullptr; }, 5000)
                && UserMoves::waitForNetworkQuiet();
        case ExchangeQuestion:
        case DrawQuestion: {
            // A red packet of 100 points, exchanged or drawn, with points enough.
            QJsonObject info = UserDataHelp::getMerchantInfo();
            info.insert(u"points"_s, 1280);
            UserDataHelp::setValue(u"merchantInfo"_s, info);
            GoodsModel packet;
            packet.goodsId = 201;
            packet.name = u"10元红包"_s;
            packet.type = GoodsModel::kVirtual;
            packet.accessGoodsType = kind == ExchangeQuestion ? GoodsModel::kExchange : GoodsModel::kLottery;
            packet.markType = GoodsModel::kRunning;
            packet.points = 100;
            packet.count = 5;
            m_nav = ScreensKit::openerStack();
            m_details = RewardsScreens::openPrizeDetails(m_nav->topViewController(), packet);
            if (!m_details || !UserMoves::settle(m_nav, 2) || !UserMoves::waitForNetworkQuiet())
                return false;
            UserMoves::tap(m_details->btn_Confirm());
            return QTest::qWaitFor([] { return pointsPopup() && pointsPopup()->isAsking(); }, 5000);
        }
        }
        return false;
    }

    // Whether the alert or popup is still up.
    bool isUp(Kind kind) const
    {
        switch (kind) {
        case ConfirmRefund:
            return ScreensKit::card(u"confirmRefundAlert"_s) != nullptr;
        case PasswordCard:
        case PasswordCardFull:
            return ScreensKit::card(u"inputCashPasswordAlert"_s) != nullptr;
        case CheckIn:
            return m_mall->integrateView() != nullptr;
        case WithdrawSheet:
        case TopUpSheet:
            return m_sheet && m_sheet->isOpen();
        case WithdrawCardList:
            return m_sheet && m_sheet->isOpen() && m_sheet->isShowingChoicePage();
        case ExchangeQuestion:
        case DrawQuestion:
            return pointsPopup() && pointsPopup()->isAsking();
        default:
            return UiProbe::visibleAlert() != nullptr;
        }
    }

    // The default action sends its request once; the cancelling one none.
    void checkSentByDefault(const QString &server, const QString &path, Outcome outcome)
    {
        if (outcome == Default)
            QVERIFY(UserMoves::waitForRequests(m_sandbox, server, path, 1));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(m_sandbox->requestsTo(server, path).size(), outcome == Default ? 1 : 0);
    }

    // What the action the key ran left behind.
    void checkOutcome(Kind kind, Outcome outcome)
    {
        if (outcome == Stays) {
            QVERIFY(isUp(kind));
            return;
        }
        QTRY_VERIFY(!isUp(kind));
        switch (kind) {
        case WrongCashPassword:
            // "确定": back to the amount, ready for another try; the cash
            // password road ("重置密码") is not taken.
            QTRY_COMPARE(QApplication::focusWidget(), m_payment->txt_Money());
            QCOMPARE(m_nav->topViewController(), m_payment);
            break;
        case DeleteAddress:
            checkSentByDefault(u"app"_s, u"user/deleteAddress"_s, outcome);
            break;
        case ConfirmRefund:
            // "确认退款" asks for the cash password next; "取消" asks nothing.
            if (outcome == Default)
                QVERIFY(ScreensKit::waitForCard(u"inputCashPasswordAlert"_s));
            else
                QVERIFY(!ScreensKit::card(u"inputCashPasswordAlert"_s));
            break;
        case PasswordCard:
        case PasswordCardFull:
            // "确定" sends the refund with the password; "取消" sends nothing.
            checkSentByDefault(u"merchant"_s, u"merchant/handleRefund"_s, outcome);
            break;
        case CheckIn:
            QTRY_VERIFY(!Window::keyWindow()->findChild<JYWCoverView *>());
            break;
        case WithdrawSheet:
        case TopUpSheet:
            if (outcome == Cancelled) {
                // "取消": the amount bar comes back with the amount typed.
                QTRY_COMPARE(QApplication::focusWidget(), m_wallet->txt_MoneyHide());
                QCOMPARE(m_wallet->txt_Money()->text(), u"20"_s);
            } else if (kind == WithdrawSheet) {
                // "确认提现": the cash-password bar, whose sixth digit sends.
                QTRY_COMPARE(QApplication::focusWidget(), m_wallet->hideTextField());
            }
            // "确认充值" asks the quick pay for its code; "取消" asks nothing,
            // and neither sheet sends a withdrawal.
            checkSentByDefault(u"merchant"_s, u"wallet/getKuaiOneKeyTopUpInfo"_s,
                               kind == TopUpSheet ? outcome : Cancelled);
            QCOMPARE(m_sandbox->requestsTo(u"merchant"_s, u"wallet/extractCash"_s).size(), 0);
            break;
        case WithdrawCardList:
            // "‹ 返回": the detail page again, the sheet still up.
            QTRY_COMPARE(m_sheet->contentLeft(), 0);
            QVERIFY(m_sheet->isOpen());
            break;
        case ExchangeQuestion:
        case DrawQuestion:
            // "立即兑换" / "立即抽奖" sends the exchange once, and its result
            // shows; "取消" sends nothing and closes the popup.
            checkSentByDefault(u"app"_s, u"points/exchange"_s, outcome);
            if (outcome == Default)
                QTRY_VERIFY(pointsPopup() && pointsPopup()->outcome() != PointsForDetailView::Outcome::None);
            else
                QTRY_VERIFY(!Window::keyWindow()->findChild<PointsForDetailView *>());
            break;
        case LoneNotice:
            // "知道了": the amount again, on the payment.
            QCOMPARE(m_nav->topViewController(), m_payment);
            QCOMPARE(m_payment->txt_Money()->text(), u"0.5"_s);
            break;
        case WalletNotice:
            // "知道了": the amount bar stays up with the amount as typed,
            // ready for the next digit; nothing is sent.
            QTRY_COMPARE(QApplication::focusWidget(), m_wallet->txt_MoneyHide());
            QVERIFY(m_wallet->contentView()->isVisible());
            QCOMPARE(m_wallet->txt_Money()->text(), u"5"_s);
            QVERIFY(!m_wallet->payingDetailView());
            QCOMPARE(m_sandbox->requestsTo(u"merchant"_s, u"wallet/getKuaiOneKeyTopUpInfo"_s).size(), 0);
            break;
        case OldPasswordWrong:
            // "我知道了": the six boxes empty for another try, the pad on them.
            QTRY_COMPARE(m_oldPassword->passwordView()->numberPad()->textInput(),
                         m_oldPassword->passwordView()->hideTextField());
            QCOMPARE(m_oldPassword->passwordView()->password(), QString());
            QCOMPARE(m_nav->topViewController(), m_oldPassword);
            break;
        case PhotoSheet:
            break;
        }
    }

private slots:
    void initTestCase() { ScreensKit::setUpApp(); }

    void init()
    {
        ScreensKit::start(m_sandbox);
        m_nav = nullptr;
        m_payment = nullptr;
        m_oldPassword = nullptr;
        m_addresses = nullptr;
        m_mall = nullptr;
        m_wallet = nullptr;
        m_sheet = nullptr;
        m_details = nullptr;
    }

    void cleanup()
    {
        while (AlertController *alert = AlertController::visibleAlert())
            alert->dismiss();
        QVERIFY(ScreensKit::finish());
    }

    void keysAnswerAlertsAndPopups_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("outcome");
        const auto row = [](const char *tag, Kind kind, Qt::Key key, Outcome outcome) {
            QTest::newRow(tag) << int(kind) << int(key) << int(outcome);
        };
        row("现金密码错误: Escape, 确定", WrongCashPassword, Qt::Key_Escape, Cancelled);
        row("现金密码错误: Return, 确定", WrongCashPassword, Qt::Key_Return, Default);
        row("现金密码错误: Enter, 确定", WrongCashPassword, Qt::Key_Enter, Default);
        row("a lone notice: Escape, 知道了", LoneNotice, Qt::Key_Escape, Default);
        row("a lone notice: Return, 知道了", LoneNotice, Qt::Key_Return, Default);
        row("the wallet's amount notice: Escape, 知道了", WalletNotice, Qt::Key_Escape, Default);
        row("the wallet's amount notice: Return, 知道了", WalletNotice, Qt::Key_Return, Default);
        row("原现金密码错误: Escape, 我知道了", OldPasswordWrong, Qt::Key_Escape, Default);
        row("原现金密码错误: Enter, 我知道了", OldPasswordWrong, Qt::Key_Enter, Default);
        row("确定删除该地址吗: Escape, 取消", DeleteAddress, Qt::Key_Escape, Cancelled);
        row("确定删除该地址吗: Return, 确定", DeleteAddress, Qt::Key_Return, Default);
        row("the photo sheet: Escape, 取消", PhotoSheet, Qt::Key_Escape, Cancelled);
        row("the photo sheet: Return, no choice", PhotoSheet, Qt::Key_Return, Stays);
        row("the refund card: Escape, 取消", ConfirmRefund, Qt::Key_Escape, Cancelled);
        row("the refund card: Return, 确认退款", ConfirmRefund, Qt::Key_Return, Default);
        row("the password card: Return, 确定 still off", PasswordCard, Qt::Key_Return, Stays);
        row("the password card: Escape, 取消", PasswordCard, Qt::Key_Escape, Cancelled);
        row("the password card, six digits in: Return, 确定", PasswordCardFull, Qt::Key_Return, Default);
        row("the check-in popup: Escape, closed", CheckIn, Qt::Key_Escape, Cancelled);
        row("the check-in popup: Return, closed", CheckIn, Qt::Key_Return, Default);
        row("提现详情: Escape, 取消", WithdrawSheet, Qt::Key_Escape, Cancelled);
        row("提现详情: Return, 确认提现", WithdrawSheet, Qt::Key_Return, Default);
        row("提现详情, the cards: Escape, 返回", WithdrawCardList, Qt::Key_Escape, Cancelled);
        row("提现详情, the cards: Return, no choice", WithdrawCardList, Qt::Key_Return, Stays);
        row("充值详情: Escape, 取消", TopUpSheet, Qt::Key_Escape, Cancelled);
        row("充值详情: Return, 确认充值", TopUpSheet, Qt::Key_Return, Default);
        row("the exchange question: Escape, 取消", ExchangeQuestion, Qt::Key_Escape, Cancelled);
        row("the exchange question: Return, 立即兑换", ExchangeQuestion, Qt::Key_Return, Default);
        row("the draw question: Escape, 取消", DrawQuestion, Qt::Key_Escape, Cancelled);
        row("the draw question: Enter, 立即抽奖", DrawQuestion, Qt::Key_Enter, Default);
    }

    void keysAnswerAlertsAndPopups()
    {
        QFETCH(int, kind);
        QFETCH(int, key);
        QFETCH(int, outcome);
        Window *window = UiProbe::window();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QVERIFY(open(Kind(kind)));
        QVERIFY(isUp(Kind(kind)));
        // The key goes where a user's goes: to the window, and on to
        // whatever holds its focus.
        QTest::keyClick(window->windowHandle(), Qt::Key(key));
        checkOutcome(Kind(kind), Outcome(outcome));
    }
};

APP_TEST_MAIN(TestAlertKeys)
#include "tst_alertkeys.moc"
