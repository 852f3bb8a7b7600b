#pragma once

// The requests that move money or points, each as a merchant makes it through
// the real screens against the sandbox, with what a lost answer of it owes:
// the table the tests of lost money answers share.
#include "ScreensKit.h"

#include "credit/borrow/BorrowTestKit.h"
#include "credit/repayment/RepaymentTestKit.h"
#include "credit/scan/InstalmentTestKit.h"
#include "rewards/prize/PrizeRoadKit.h"

#include "controls/JYWCoverView.h"
#include "credit/borrow/BorrowApplyViewController.h"
#include "credit/repayment/PaymentFailViewController.h"
#include "credit/repayment/PaymentSuccessfulViewController.h"
#include "credit/repayment/PhoneVerifiViewController.h"

#include "money/WalletTestKit.h"

#include "controls/HZNAlertController.h"
#include "controls/SixBoxPasswordView.h"
#include "credit/scan/InstallmentPaymentSuccessViewController.h"
#include "money/AddCardsViewController.h"
#include "money/BankCardCells.h"
#include "money/BillDetailViewController.h"
#include "money/BoundCardViewController.h"
#include "money/InputCashPasswordPop.h"
#include "money/MoneyScreens.h"
#include "ui/NoHighlitedButton.h"
#include "ui/TableView.h"
#include "net/MoneyPaths.h"
#include "rewards/addresses/DeliveryAddressViewController.h"
#include "rewards/addresses/EditAddressCell.h"
#include "rewards/mall/IntegralTapView.h"
#include "rewards/mall/IntegralViewController.h"
#include "rewards/mall/IntegrateView.h"
#include "rewards/mall/UserPoints.h"
#include "rewards/prize/PointsForDetailView.h"
#include "rewards/prize/PrizeDetailsViewController.h"
#include "support/LostAnswer.h"
#include "support/ManualClock.h"
#include "support/NumberPadTouch.h"
#include "ui/AlertController.h"
#include "ui/BaseButton.h"
#include "ui/OutcomeNotice.h"
#include "ui/SheetHost.h"

#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using UserMoves::overlayShown;
using UserMoves::tap;
using UserMoves::waitForRequests;

// How a money answer is lost: nothing came, or what came says nothing the
// screen could act on (a garbled status, words that show nothing, an error
// page whose body carries words).
enum class Fault { Dropped, Stalled, Garbled, BlankDes, InvisibleDes, ErrorPageWithWords };
Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(SandboxOverride)

class LostMoneyTable : public QObject
{
protected:
    SandboxFixture m_sandbox;

    // A read again slower than the screens' own moves, within the
    // time-out the tests set beside others.
    static constexpr int kSlowReadMs = 1500;

    // An empty text when all is as it should be, else what is wrong.
    using Check = std::function<QString()>;

    // One money request as a merchant makes it.
    struct Request
    {
        // The money request, on its sandbox server.
        QString server;
        QString path;
        // What the screen reads again to show how it ended.
        QString readServer;
        QString readPath;
        // Opens the screen, types and chooses up to the last move before
        // sending; gives back how to send it and how to check that what was
        // typed and chosen stays, or nothing when it could not get there.
        std::function<std::optional<std::pair<std::function<void()>, Check>>()> prepare;
        // Whether a success shows (a success page, text or overlay).
        Check claimsNothing;
        // What the server holds once the request may have acted, answered
        // by the read again, and whether the screen shows it; none where
        // the check above says it already.
        std::function<void()> serverMovesOn = {};
        Check showsTheRead = {};
        // What the notice says it read again, naming the figures (empty:
        // the screen shows them where the merchant looks).
        QString figures = {};
    };

    SandboxOverride faulted(Fault fault) const
    {
        switch (fault) {
        case Fault::Dropped:
            return SandboxOverride::drop();
        case Fault::Stalled:
            return SandboxOverride::json({{u"status"_s, 0}, {u"des"_s, u""_s}}).delayed(LostAnswer::kBesideOthersStallMs);
        case Fault::Garbled:
            // The fields right, their types wrong: no status to read.
            return SandboxOverride::json({{u"status"_s, u"不是数字"_s}, {u"des"_s, QJsonValue::Null}});
        case Fault::BlankDes:
            // Words that show nothing: no refusal can be read from them.
            return SandboxOverride::json({{u"status"_s, 0}, {u"des"_s, u" "_s}});
        case Fault::InvisibleDes:
            return SandboxOverride::json({{u"status"_s, 0}, {u"des"_s, u"\u200B\u2060\u3000"_s}});
        case Fault::ErrorPageWithWords:
            return SandboxOverride::json({{u"status"_s, 500}, {u"des"_s, pageWords()}}, 500);
        }
        return {};
    }

    // The rows of every money request with each of the faults.
    void rowsOf(std::initializer_list<std::pair<Fault, const char *>> faults)
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<Fault>("fault");
        const auto all = requests();
        QStringList names = all.keys();
        names.sort();
        for (const QString &name : names) {
            for (auto [fault, label] : faults)
                QTest::newRow(qPrintable(name + u", "_s + QLatin1StringView(label))) << name << fault;
        }
    }

    // What the error page's body says.
    static QString pageWords() { return u"系统繁忙"_s; }

    // Whether the lasting notice is up, under whatever else shows.
    static bool noticeUp()
    {
        for (AlertController *alert : Window::keyWindow()->findChildren<AlertController *>()) {
            if (alert->isVisible() && alert->title() == OutcomeNotice::title())
                return true;
        }
        return false;
    }

    // An empty text when nothing beside the lasting notice says the step was
    // refused: no alert of the screen's own (the payment's "重置密码"), and
    // no overlay with the error page's words; else what shows.
    static QString noRefusalBeside()
    {
        if (UiProbe::overlayTexts().contains(pageWords()))
            return pageWords() + u" shows"_s;
        for (AlertController *alert : Window::keyWindow()->findChildren<AlertController *>()) {
            if (alert->isVisible() && alert->title() != OutcomeNotice::title())
                return u"an alert shows beside the notice: "_s + alert->message() + u" | "_s
                       + alert->actionTitles().join(u'/');
        }
        return {};
    }

    // One money request as the merchant makes it, its answer lost by the
    // fault: the lasting notice, which says the outcome is unknown and asks
    // not to send it again, and nothing that says the step was refused or
    // failed; then what the read again found, named; what was typed and
    // chosen stays; no success shows; the merchant closes it.
    void walkLostAnswer(const QString &request, Fault fault)
    {
        const Request r = requests().value(request);
        ManualClockScope clock;
        // The read again answers beside the lost one: a time-out it meets on
        // a loaded machine, and a stall past it.
        LostAnswer::ShortTimeouts timeouts(LostAnswer::kBesideOthersTimeout);
        const auto prepared = r.prepare();
        QVERIFY2(prepared, "the screen did not get to its last move");
        QVERIFY(UserMoves::waitForNetworkQuiet());
        UiProbe::waitForNoOverlay();
        m_sandbox->setOverride(r.server, r.path, faulted(fault));
        if (r.serverMovesOn)
            r.serverMovesOn();
        const qsizetype reads = m_sandbox->requestsTo(r.readServer, r.readPath).size();
        // A code asked for again follows the binding that sent the first.
        const int sent = int(m_sandbox->requestsTo(r.server, r.path).size()) + 1;

        prepared->first();
        QVERIFY(waitForRequests(m_sandbox, r.server, r.path, sent));
        QTRY_VERIFY_WITH_TIMEOUT(noticeUp(), 10000);
        QVERIFY2(noRefusalBeside().isEmpty(), qPrintable(noRefusalBeside()));
        QTRY_VERIFY_WITH_TIMEOUT(noticeText().contains(u"结果未能确认"_s), 10000);
        QVERIFY2(noticeText().contains(u"不要重复"_s), qPrintable(noticeText()));
        QVERIFY(waitForRequests(m_sandbox, r.readServer, r.readPath, int(reads) + 1));
        QTRY_VERIFY2(noticeText().contains(u"已重新读取"_s), qPrintable(noticeText()));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        // It names what it read, where the screen gives it.
        if (!r.figures.isEmpty())
            QVERIFY2(noticeText().contains(r.figures), qPrintable(noticeText()));
        if (r.showsTheRead) {
            const QString shown = r.showsTheRead();
            QVERIFY2(shown.isEmpty(), qPrintable(shown));
        }
        // No network text said "server error" as if the step had failed,
        // and nothing said it was refused.
        QVERIFY(!LostAnswer::networkTextShown());
        QVERIFY2(noRefusalBeside().isEmpty(), qPrintable(noRefusalBeside()));
        // It stays: the screen's own delays run out under it.
        runOutScreenDelays(clock);
        QVERIFY(noticeText().contains(u"结果未能确认"_s));
        QVERIFY2(noRefusalBeside().isEmpty(), qPrintable(noRefusalBeside()));
        QCOMPARE(m_sandbox->requestsTo(r.server, r.path).size(), sent);
        const QString kept = prepared->second();
        QVERIFY2(kept.isEmpty(), qPrintable(kept));
        const QString claimed = r.claimsNothing();
        QVERIFY2(claimed.isEmpty(), qPrintable(claimed));
        // The merchant closes it.
        QVERIFY(UiProbe::clickAlertAction(u"知道了"_s));
        QTRY_VERIFY(noticeText().isEmpty());
    }

    static QString noticeText() { return LostAnswer::outcomeNotice(); }

    // An empty text when the stack's top is that screen, else what is.
    static QString onTop(NavigationStack *stack, QWidget *screen, const QString &name)
    {
        if (!screen)
            return name + u" is gone"_s;
        return stack && stack->topViewController() == screen ? QString() : name + u" is not on top"_s;
    }

    // An empty text when none of the stack's screens is a Screen.
    template <typename Screen>
    static QString noScreen(NavigationStack *stack, const QString &what)
    {
        for (ViewController *screen : stack->viewControllers()) {
            if (qobject_cast<Screen *>(screen))
                return what;
        }
        return {};
    }

    static QString noOverlay(const QString &claim)
    {
        return overlayShown(claim) ? claim + u" shows"_s : QString();
    }

    using Prepared = std::optional<std::pair<std::function<void()>, Check>>;

    // ---- the instalment payment: 600 yuan to the sandbox's shop, the first
    // plan, the cash password

    NavigationController *m_nav = nullptr;
    QPointer<InstallmentViewController> m_payment;

    Prepared preparePayment()
    {
        m_payment = InstalmentTestKit::openPayment(&m_nav);
        if (!m_payment || !InstalmentTestKit::paymentLoaded(m_payment))
            return std::nullopt;
        UserMoves::type(m_payment->txt_Money(), u"600"_s);
        tap(m_payment->btn_Payment());
        InstallmentDetailView *plans = InstalmentTestKit::waitForPlanSheet(m_payment);
        if (!plans)
            return std::nullopt;
        tap(plans->btn_Submit());
        if (!QTest::qWaitFor([this] { return m_payment && m_payment->passwordView(); }, 5000))
            return std::nullopt;
        auto send = [this] { typeOnPad(m_payment->passwordView()->passwordView()->numberPad(), u"123456"_s); };
        Check kept = [this]() -> QString {
            if (!m_payment)
                return u"the payment is gone"_s;
            if (m_payment->txt_Money()->text() != u"600"_s)
                return u"the amount reads "_s + m_payment->txt_Money()->text();
            return m_payment->installmentModel() ? QString() : u"no plan kept"_s;
        };
        return std::pair{send, kept};
    }

    // ---- borrowing: 600 yuan for six months, 教育培训, the first card

    QPointer<BorrowApplyTableViewController> m_form;

    Prepared prepareBorrowing()
    {
        m_form = BorrowTestKit::filledForm(m_sandbox, &m_nav, u"600"_s);
        if (!m_form || !m_form->btn_Submit()->isEnabled())
            return std::nullopt;
        const QString term = m_form->lbl_BorrowDay()->text();
        const QString card = m_form->lbl_CashWithdrawalTitle()->text();
        auto send = [this] { tap(m_form->btn_Submit()); };
        Check kept = [this, term, card]() -> QString {
            if (const QString top = onTop(m_nav, m_form, u"the form"_s); !top.isEmpty())
                return top;
            const QStringList shown{m_form->txt_BorrowMoney()->text(), m_form->lbl_BorrowDay()->text(),
                                    m_form->lbl_SpendMoney()->text(), m_form->lbl_CashWithdrawalTitle()->text()};
            const QStringList typed{u"600"_s, term, u"教育培训"_s, card};
            return shown == typed ? QString() : u"the form shows "_s + shown.join(u", "_s);
        };
        return std::pair{send, kept};
    }

    // ---- the wallet: a withdrawal of 20 yuan and a quick top-up of 10 to
    // the first card; the refund of the first bill of its payments

    QPointer<MyWalletViewController> m_wallet;

    bool openWallet()
    {
        m_nav = TestKit::openerStack();
        m_wallet = WalletTestKit::pushWallet(m_nav);
        return m_wallet && UserMoves::waitForNetworkQuiet();
    }

    // The amount typed and the card chosen stay on the wallet.
    Check walletKeeps(const QString &amount)
    {
        const std::optional<BankCardModel> card = m_wallet->selectedBankModel();
        return [this, amount, card]() -> QString {
            if (!m_wallet)
                return u"the wallet is gone"_s;
            if (m_wallet->txt_Money()->text() != amount)
                return u"the amount reads "_s + m_wallet->txt_Money()->text();
            const std::optional<BankCardModel> now = m_wallet->selectedBankModel();
            if (!card || !now || now->bankCardId != card->bankCardId)
                return u"the card chosen is not kept"_s;
            return {};
        };
    }

    Prepared prepareWithdrawal()
    {
        if (!openWallet() || !WalletTestKit::withdrawToPasswordBar(m_wallet, u"20"_s))
            return std::nullopt;
        auto send = [this] { typeOnPad(m_wallet->passwordView()->numberPad(), u"123456"_s); };
        return std::pair{send, walletKeeps(u"20"_s)};
    }

    Prepared prepareTopUp()
    {
        if (!openWallet() || !WalletTestKit::topUpToCodeBar(m_wallet, u"10"_s))
            return std::nullopt;
        UserMoves::type(m_wallet->txt_ValidateHide(), u"123456"_s);
        auto send = [this] { tap(m_wallet->btn_Validate()); };
        const std::optional<PayModel> method = m_wallet->selectedPayModel();
        Check kept = [this, method, keeps = walletKeeps(u"10"_s)]() -> QString {
            if (const QString wrong = keeps(); !wrong.isEmpty())
                return wrong;
            return m_wallet->selectedPayModel() && method && m_wallet->selectedPayModel()->value == method->value
                       ? QString()
                       : u"the pay method is not kept"_s;
        };
        return std::pair{send, kept};
    }

    // ---- the refund application of bill 2001, its last reason ticked

    QPointer<FlitBillDetailViewController> m_detail;

    Prepared prepareRefund()
    {
        m_nav = RepaymentTestKit::openerStack();
        const auto opened = RepaymentTestKit::openRefund(m_nav, 3);
        if (!opened)
            return std::nullopt;
        m_detail = opened->detail;
        auto send = [refund = QPointer(opened->refund)] { tap(refund->btn_Confirm()); };
        // Back on the loan detail (where the bill read again shows whether
        // a refund is under way), the next application ticks that reason.
        Check kept = [this]() -> QString {
            if (!UserMoves::settle(m_nav, 2))
                return u"the application did not go back to the loan"_s;
            if (const QString top = onTop(m_nav, m_detail, u"the loan"_s); !top.isEmpty())
                return top;
            m_detail->btn_ApplyRefundClick();
            auto *again = UserMoves::settle(m_nav, 3) ? TestKit::topAs<FlitApplyRefundViewController>(m_nav) : nullptr;
            if (!again)
                return u"no application opened again"_s;
            const bool ticked = again->chosenReason() == 3 && again->btn_Confirm()->isEnabled();
            m_nav->popViewControllerAnimated(false);
            return ticked ? QString() : u"the reason is not ticked again"_s;
        };
        return std::pair{send, kept};
    }

    // ---- the repayment of bill 2001, its first card, a code typed

    QPointer<ReimbursementViewController> m_repay;

    Prepared prepareRepayment()
    {
        m_nav = RepaymentTestKit::openerStack();
        m_repay = RepaymentTestKit::openRepayment(m_nav);
        BorrowPaygingDetailView *sheet = m_repay ? RepaymentTestKit::openSheetWithCard(m_repay, 0) : nullptr;
        if (!sheet)
            return std::nullopt;
        tap(sheet->btn_Submit());
        auto *check = UserMoves::settle(m_nav, 3) ? TestKit::topAs<PhoneVerifiViewController>(m_nav) : nullptr;
        if (!check || !QTest::qWaitFor([check] { return check->tempId().has_value(); }, 5000)
            || !UserMoves::waitForNetworkQuiet())
            return std::nullopt;
        UserMoves::type(check->txt_PhoneVerifi(), u"246810"_s);
        const QString card = m_repay->selctedBankModel() ? m_repay->selctedBankModel()->displayName() : QString();
        auto send = [check = QPointer(check)] { tap(check->btn_Confirm()); };
        // Back on the repayment; the card chosen pays the next time (the
        // code is spent).
        Check kept = [this, card]() -> QString {
            if (!UserMoves::settle(m_nav, 2))
                return u"the code page did not go back to the repayment"_s;
            if (const QString top = onTop(m_nav, m_repay, u"the repayment"_s); !top.isEmpty())
                return top;
            const QString chosen = m_repay->selctedBankModel() ? m_repay->selctedBankModel()->displayName() : QString();
            return chosen == card ? QString() : u"the card is "_s + chosen;
        };
        return std::pair{send, kept};
    }

    // ---- points: the exchange of a red packet, the daily check-in

    QPointer<PointsForDetailView> m_exchange;
    QPointer<IntegralViewController> m_mall;

    void answerPoints(int points)
    {
        const QJsonObject info{{u"id"_s, 10086}, {u"points"_s, points}};
        m_sandbox->setOverride(u"app"_s, u"merchant/getMerchantInfo"_s,
                               SandboxOverride::json({{u"status"_s, 0}, {u"merchantInfo"_s, info}}));
    }

    static QString pointsCached(int points)
    {
        return UserPoints::cached() == std::optional<qint64>(points) ? QString() : u"the points read again are not kept"_s;
    }

    Prepared prepareExchange()
    {
        RewardsTestKit::setPoints(1280);
        ViewController *opener = nullptr;
        m_nav = RewardsTestKit::stackWithOpener(&opener);
        PrizeDetailsViewController *details = RewardsScreens::openPrizeDetails(
            opener, RewardsTestKit::goods(103, GoodsModel::kVirtual, GoodsModel::kExchange, 100, GoodsModel::kRunning,
                                          u"5元红包"_s));
        if (!details || !UserMoves::settle(m_nav, 2) || !UserMoves::waitForNetworkQuiet())
            return std::nullopt;
        tap(details->btn_Confirm());
        m_exchange = RewardsTestKit::popup();
        if (!m_exchange || !UiProbe::waitForStillness())
            return std::nullopt;
        auto send = [this] { tap(m_exchange->btn_Immediately()); };
        // Nothing was typed: the popup's result (below) led back to where
        // the prize was opened, as every result does, and nowhere else.
        Check kept = [this, opener = QPointer(opener)] {
            return UserMoves::settle(m_nav, 1) ? onTop(m_nav, opener, u"the prize's opener"_s)
                                               : u"the prize details did not lead back"_s;
        };
        return std::pair{send, kept};
    }

    Prepared prepareCheckIn()
    {
        RewardsTestKit::setPoints(1280);
        ViewController *opener = nullptr;
        m_nav = RewardsTestKit::stackWithOpener(&opener);
        m_mall = qobject_cast<IntegralViewController *>(CommonHelp::pushRegistered(
            opener, RewardsScreens::kIntegralStoryboard, RewardsScreens::kIntegralViewController));
        if (!m_mall || !UserMoves::settle(m_nav, 2) || !UserMoves::waitForNetworkQuiet())
            return std::nullopt;
        auto send = [this] { QTest::mouseClick(m_mall->integralRulesView(), Qt::LeftButton); };
        Check kept = [this] { return onTop(m_nav, m_mall, u"the mall"_s); };
        return std::pair{send, kept};
    }

    // ---- delivery addresses: the form (a new one, or 王五's edited), the list

    QPointer<AddAddressViewController> m_addressForm;
    QPointer<DeliveryAddressViewController> m_list;

    // The sandbox merchant's addresses (王五's the default), the first `count`.
    void answerAddresses(int count)
    {
        const QJsonArray all{
            AddressTestKit::storedAddressRecord(),
            QJsonObject{{u"addressId"_s, 302}, {u"name"_s, u"李四"_s}, {u"phone"_s, u"13912345678"_s},
                        {u"addressProvince"_s, u"北京市"_s}, {u"addressCity"_s, u"北京市"_s},
                        {u"addressArea"_s, u"朝阳区"_s}, {u"addressStreet"_s, u"建外街道"_s},
                        {u"addressDetail"_s, u"建国门外大街1号"_s}, {u"zipCode"_s, u"100020"_s}, {u"default"_s, 0}},
            QJsonObject{{u"addressId"_s, 304}, {u"name"_s, u"赵六"_s}, {u"phone"_s, u"13612345678"_s},
                        {u"addressProvince"_s, u"湖北省"_s}, {u"addressCity"_s, u"仙桃市"_s},
                        {u"addressArea"_s, u"沙嘴街道"_s}, {u"addressStreet"_s, u"仙桃大道西段"_s},
                        {u"addressDetail"_s, u"28号3单元502"_s}, {u"zipCode"_s, u"433000"_s}, {u"default"_s, 0}},
            QJsonObject{{u"addressId"_s, 301}, {u"name"_s, u"张三"_s}, {u"phone"_s, u"13812345678"_s},
                        {u"addressProvince"_s, u"广东省"_s}, {u"addressCity"_s, u"深圳市"_s},
                        {u"addressArea"_s, u"南山区"_s}, {u"addressStreet"_s, u"粤海街道"_s},
                        {u"addressDetail"_s, u"科技园南区8栋1201"_s}, {u"zipCode"_s, u"518057"_s}, {u"default"_s, 0}},
        };
        QJsonArray answered;
        for (int i = 0; i < count; ++i)
            answered.append(all.at(i));
        m_sandbox->setOverride(u"app"_s, u"user/addressList"_s,
                               SandboxOverride::json({{u"status"_s, 0}, {u"addressList"_s, answered}}));
    }

    Prepared prepareAddressForm(int type)
    {
        m_nav = RepaymentTestKit::openerStack();
        m_addressForm = AddressTestKit::openForm(m_nav, type, AddressTestKit::storedAddress());
        if (!m_addressForm)
            return std::nullopt;
        // A new address filled in; 王五's with a new receiver.
        AddressTestKit::Entry entry;
        if (type == AddAddressViewController::TypeEdit)
            entry.name = u"王小五"_s;
        if (!AddressTestKit::fill(m_addressForm, entry))
            return std::nullopt;
        const AddressModel typed = m_addressForm->addressModel();
        auto send = [this] { tap(m_addressForm->btn_Confirm()); };
        Check kept = [this, typed]() -> QString {
            if (const QString top = onTop(m_nav, m_addressForm, u"the form"_s); !top.isEmpty())
                return top;
            if (!m_addressForm->addressModel().hasSameFields(typed))
                return u"the form's address changed"_s;
            const QString name = AddressTestKit::field(m_addressForm, AddAddressViewController::RowName)->text();
            return name == typed.name ? QString() : u"the name field shows "_s + name;
        };
        return std::pair{send, kept};
    }

    // The list of addresses; the last move before sending: the delete of
    // 李四 asked and about to be confirmed, or none (the default is sent by
    // the tap itself).
    Prepared prepareAddressList(bool deletes)
    {
        m_nav = RepaymentTestKit::openerStack();
        m_list = qobject_cast<DeliveryAddressViewController *>(
            CommonHelp::viewControllerWithClassName(RewardsScreens::kDeliveryAddressViewController));
        if (!m_list)
            return std::nullopt;
        m_nav->pushViewController(m_list, false);
        if (!UserMoves::settle(m_nav, 2) || !QTest::qWaitFor([this] { return m_list->addressModels().size() == 4; }, 5000)
            || !UserMoves::waitForNetworkQuiet())
            return std::nullopt;
        std::function<void()> send = [this] { tap(m_list->addressCell(1)->btn_Selected()); };
        if (deletes) {
            tap(m_list->addressCell(1)->btn_Delete());
            if (!UiProbe::waitForAlert())
                return std::nullopt;
            send = [] { UiProbe::clickAlertAction(u"确定"_s); };
        }
        Check kept = [this] { return onTop(m_nav, m_list, u"the list"_s); };
        return std::pair{send, kept};
    }

    // Nothing on the wallet says the money moved: no overlay but the
    // requests' own.
    Check walletClaimsNothing()
    {
        return []() -> QString {
            for (const QString &shown : UiProbe::overlayTexts()) {
                if (shown != JYWNetworkingHelp::loadingText())
                    return shown + u" shows"_s;
            }
            return {};
        };
    }

    QPointer<BillDetailViewController> m_billDetail;

    // The detail of the wallet's first payment, a refund applied for.
    bool openRefundDetail()
    {
        if (!openWallet())
            return false;
        m_wallet->myWalletCellDidDetailClick(0);
        m_billDetail = UserMoves::settle(m_nav, 3) ? TestKit::topAs<BillDetailViewController>(m_nav) : nullptr;
        return m_billDetail && m_billDetail->billModel().getStatus() == 3;
    }

    Prepared prepareBillRefund(bool agree)
    {
        if (!openRefundDetail())
            return std::nullopt;
        std::function<void()> send;
        if (agree) {
            tap(m_billDetail->btn_AgreeRefund());
            if (!ScreensKit::waitForCard(u"confirmRefundAlert"_s))
                return std::nullopt;
            tap(ScreensKit::card(u"confirmRefundAlert"_s)->sendButton());
            if (!ScreensKit::waitForCard(u"inputCashPasswordAlert"_s))
                return std::nullopt;
            QPointer<HZNAlertController> card = ScreensKit::card(u"inputCashPasswordAlert"_s);
            typeOnPad(card->findChild<InputCashPasswordPop *>()->passwordView()->numberPad(), u"123456"_s);
            send = [card] { tap(card->sendButton()); };
        } else {
            tap(m_billDetail->btn_RefusedRefund());
            if (!UiProbe::waitForAlert())
                return std::nullopt;
            send = [] { UiProbe::clickAlertAction(u"确定"_s); };
        }
        const qint64 bill = m_billDetail->billModel().id;
        // The bill chosen stays open; the spent password goes with the card.
        Check kept = [this, bill]() -> QString {
            if (!m_billDetail || m_nav->topViewController() != m_billDetail)
                return u"the bill's detail is gone"_s;
            return m_billDetail->billModel().id == bill ? QString() : u"another bill shows"_s;
        };
        return std::pair{send, kept};
    }

    Check refundClaimsNothing()
    {
        return [this]() -> QString {
            for (const QString &success : {u"退款成功"_s, u"用户将会收拒绝退款消息"_s}) {
                if (overlayShown(success))
                    return success + u" shows"_s;
            }
            return m_billDetail && m_nav->topViewController() == m_billDetail ? QString() : u"the detail left as if done"_s;
        };
    }

    // ---- the bank cards: bound from the card list (card number, phone,
    // code), and deleted from it

    QPointer<AddCardsViewController> m_cardList;

    bool openCardList()
    {
        m_nav = TestKit::openerStack();
        m_cardList = ScreensKit::push<AddCardsViewController>(
            m_nav, CommonHelp::viewControllerWithClassName(MoneyScreens::kAddCardsViewController));
        return m_cardList && QTest::qWaitFor([this] { return m_cardList->bankCardList().size() == 2; }, 5000)
            && UserMoves::waitForNetworkQuiet();
    }

    // Step 2 of a binding from the card list, card number and phone typed.
    BoundCardViewController2 *bindToStep2()
    {
        if (!openCardList() || !MoneyScreens::bindCard(m_cardList) || !UserMoves::settle(m_nav, 3))
            return nullptr;
        auto *step1 = TestKit::topAs<BoundCardViewController1>(m_nav);
        if (!step1)
            return nullptr;
        UserMoves::type(step1->txt_CardName(), u"6225880112341234"_s);
        tap(step1->btn_Agree());
        tap(step1->okButton());
        auto *step2 = UserMoves::settle(m_nav, 4) ? TestKit::topAs<BoundCardViewController2>(m_nav) : nullptr;
        if (step2)
            UserMoves::type(step2->txt_Phone(), u"13812345678"_s);
        return step2;
    }

    // The card number and phone stay typed, on the step `top` over them.
    Check bindingKeeps(QPointer<ViewController> top)
    {
        return [this, top]() -> QString {
            if (!top || m_nav->topViewController() != top)
                return u"the step is gone"_s;
            auto *step1 = qobject_cast<BoundCardViewController1 *>(m_nav->viewControllers().value(2));
            auto *step2 = qobject_cast<BoundCardViewController2 *>(m_nav->viewControllers().value(3));
            if (!step1 || step1->txt_CardName()->text() != u"6225880112341234"_s)
                return u"the card number is not kept"_s;
            if (!step2 || step2->txt_Phone()->text() != u"13812345678"_s)
                return u"the phone is not kept"_s;
            return {};
        };
    }

    Prepared prepareBinding()
    {
        QPointer<BoundCardViewController2> step2 = bindToStep2();
        if (!step2)
            return std::nullopt;
        return std::pair{std::function<void()>([step2] { tap(step2->okButton()); }), bindingKeeps(step2.data())};
    }

    // Step 3 with the code typed; `resend` asks for a new code once the
    // wait is over instead of sending it.
    Prepared prepareBindingCode(bool resend)
    {
        BoundCardViewController2 *step2 = bindToStep2();
        if (!step2)
            return std::nullopt;
        tap(step2->okButton());
        QPointer<BoundCardViewController3> step3 =
            UserMoves::settle(m_nav, 5) ? TestKit::topAs<BoundCardViewController3>(m_nav) : nullptr;
        if (!step3)
            return std::nullopt;
        UserMoves::type(step3->txt_Captcha(), u"123456"_s);
        if (!resend)
            return std::pair{std::function<void()>([step3] { tap(step3->okButton()); }), bindingKeeps(step3.data())};
        if (ManualCountdownClock *clock = installedManualClock())
            clock->advance(61'000);
        if (!QTest::qWaitFor([step3] { return step3->btn_Send()->isEnabled(); }, 70'000))
            return std::nullopt;
        // Asking again keeps the code typed.
        Check kept = [step3, keeps = bindingKeeps(step3.data())]() -> QString {
            if (const QString wrong = keeps(); !wrong.isEmpty())
                return wrong;
            return step3->txt_Captcha()->text() == u"123456"_s ? QString() : u"the code typed is gone"_s;
        };
        return std::pair{std::function<void()>([step3] { tap(step3->btn_Send()); }), kept};
    }

    Check bindingClaimsNothing(int depth)
    {
        return [this, depth]() -> QString {
            if (overlayShown(u"银行卡添加成功！"_s))
                return u"银行卡添加成功！ shows"_s;
            return m_nav->viewControllers().size() == depth ? QString() : u"the binding moved on"_s;
        };
    }

    // The second card marked and its deletion asked for.
    Prepared prepareCardDeletion()
    {
        if (!openCardList())
            return std::nullopt;
        m_cardList->tableView()->selectRow(0, 1);
        const qint64 card = m_cardList->bankCardList().at(1).bankCardId;
        tap(m_cardList->cardCell(1)->btn_Delete());
        if (!UiProbe::waitForAlert())
            return std::nullopt;
        auto send = [] { UiProbe::clickAlertAction(u"确定"_s); };
        // Still listed, the card stays marked.
        Check kept = [this, card]() -> QString {
            if (!m_cardList)
                return u"the card list is gone"_s;
            const int row = m_cardList->lastIndexPath();
            return row >= 0 && m_cardList->bankCardList().at(row).bankCardId == card ? QString()
                                                                                    : u"the card is no longer marked"_s;
        };
        return std::pair{send, kept};
    }

    QHash<QString, Request> requests()
    {
        const QString merchant = u"merchant"_s;
        return {
            {u"withdrawal"_s,
             {merchant, u"wallet/extractCash"_s, merchant, u"merchant/getMerchantInfo"_s,
              [this] { return prepareWithdrawal(); }, walletClaimsNothing(), {}, {}, u"钱包余额已重新读取：12,888.00 元"_s}},
            {u"quick top-up"_s,
             {merchant, u"wallet/kuaiOneKeyTopUp"_s, merchant, u"merchant/getMerchantInfo"_s,
              [this] { return prepareTopUp(); }, walletClaimsNothing(), {}, {}, u"钱包余额已重新读取：12,888.00 元"_s}},
            {u"refund agreed"_s,
             {merchant, u"merchant/handleRefund"_s, merchant, u"merchant/getBillList"_s,
              [this] { return prepareBillRefund(true); }, refundClaimsNothing(), {}, {}, u"账单已重新读取：钱包余额 12,888.00 元"_s}},
            {u"refund refused"_s,
             {merchant, u"merchant/handleRefund"_s, merchant, u"merchant/getBillList"_s,
              [this] { return prepareBillRefund(false); }, refundClaimsNothing(), {}, {}, u"账单已重新读取：钱包余额 12,888.00 元"_s}},
            {u"card bound"_s,
             {merchant, u"wallet/addBankCard"_s, merchant, u"wallet/getBankCardList"_s,
              [this] { return prepareBinding(); }, bindingClaimsNothing(4)}},
            {u"card bound, its code"_s,
             {merchant, u"wallet/authAddBankCaptcha"_s, merchant, u"wallet/getBankCardList"_s,
              [this] { return prepareBindingCode(false); }, bindingClaimsNothing(5)}},
            {u"card bound, its code asked again"_s,
             {merchant, u"wallet/addBankCard"_s, merchant, u"wallet/getBankCardList"_s,
              [this] { return prepareBindingCode(true); }, bindingClaimsNothing(5)}},
            {u"card deleted"_s,
             {merchant, u"wallet/deleteBankCard"_s, merchant, u"wallet/getBankCardList"_s,
              [this] { return prepareCardDeletion(); },
              []() -> QString { return overlayShown(u"删除成功！"_s) ? u"删除成功！ shows"_s : QString(); }}},
            {u"instalment payment"_s,
             {u"opi"_s, u"opi/applyInstallment"_s, u"opi"_s, u"opi/getOpiInfo"_s, [this] { return preparePayment(); },
              [this]() -> QString {
                  if (overlayShown(u"提交成功"_s))
                      return u"提交成功 shows"_s;
                  for (ViewController *screen : m_nav->viewControllers()) {
                      if (qobject_cast<InstallmentPaymentSuccessViewController *>(screen))
                          return u"the success page opened"_s;
                  }
                  return {};
              },
              // Less credit left: the payment is checked against it now.
              [this] {
                  m_sandbox->setOverride(
                      u"opi"_s, u"opi/getOpiInfo"_s,
                      SandboxOverride::json({{u"status"_s, 0}, {u"opiInfo"_s, QJsonObject{{u"useableLimit"_s, 4400}}}}));
              },
              [this]() -> QString {
                  if (!m_payment || m_payment->opiInfoMoney() != std::optional<qint64>(440000))
                      return u"the credit read again is not the one checked against"_s;
                  const QString shown = m_payment->txt_Money()->placeholderText();
                  return shown == u"可用金额4,400"_s ? QString() : u"the credit shows "_s + shown;
              },
              // The field that shows it lies under the amount still typed.
              u"可用额度已重新读取：4,400.00 元"_s}},
            {u"borrowing"_s,
             {u"app"_s, u"service/applyExtractCash"_s, u"app"_s, u"service/getExtractCashInfo"_s,
              [this] { return prepareBorrowing(); },
              [this]() -> QString {
                  const QString shown = noOverlay(u"提交成功"_s);
                  return shown.isEmpty() ? noScreen<BorrowApplyViewController>(m_nav, u"the result page opened"_s)
                                         : shown;
              },
              [this] {
                  m_sandbox->setOverride(u"app"_s, u"service/getExtractCashInfo"_s,
                                         SandboxOverride::json(BorrowTestKit::extractCashInfo(4400)));
              },
              [this]() -> QString {
                  const QString shown = m_form ? m_form->lbl_AvailableCredit()->text() : u"no form"_s;
                  return shown == u"4400"_s ? QString() : u"the credit shows "_s + shown;
              },
              u"可用额度已重新读取：4,400.00 元"_s}},
            {u"refund application"_s,
             {u"opi"_s, u"opi/applyRefund"_s, u"opi"_s, u"opi/getBillInfo"_s, [this] { return prepareRefund(); },
              [] { return noOverlay(u"退款成功！"_s); }}},
            {u"repayment"_s,
             {u"app"_s, u"service/kuaiOneKeyRepay"_s, u"opi"_s, u"opi/getBillInfo"_s, [this] { return prepareRepayment(); },
              [this]() -> QString {
                  QString shown = noOverlay(u"还款成功"_s);
                  if (shown.isEmpty())
                      shown = noScreen<PaymentSuccessfulViewController>(m_nav, u"the success page opened"_s);
                  return shown.isEmpty() ? noScreen<PaymentFailViewController>(m_nav, u"the failure page opened"_s)
                                         : shown;
              },
              [this] { m_sandbox->setOverride(u"opi"_s, u"opi/getBillInfo"_s, RepaymentTestKit::billRepaidFurther()); },
              [this]() -> QString {
                  const QString shown = m_repay ? m_repay->lbl_refundMoney()->text() : u"no repayment"_s;
                  return shown == u"￥999.00"_s ? QString() : u"the amount to repay shows "_s + shown;
              }}},
            {u"points exchange"_s,
             {u"app"_s, u"points/exchange"_s, u"app"_s, u"merchant/getMerchantInfo"_s, [this] { return prepareExchange(); },
              [this]() -> QString {
                  // Its countdown leads back once the points were read
                  // again, and the popup goes on a later turn: one gone
                  // claims nothing (its panel said the outcome is not known).
                  if (!m_exchange)
                      return QString();
                  if (m_exchange->outcome() == PointsForDetailView::Outcome::Succeeded
                      || m_exchange->successView()->isVisible())
                      return u"a prize is claimed"_s;
                  return m_exchange->virtualFailView()->isVisible() ? u"a loss is claimed"_s : QString();
              },
              [this] { answerPoints(1180); },
              // The popup's own panel of an unknown outcome says what the
              // lasting notice says.
              [this]() -> QString {
                  if (!m_exchange || !RewardsTestKit::waitForResult(m_exchange)
                      || m_exchange->outcome() != PointsForDetailView::Outcome::Unknown)
                      return u"no panel of an unknown outcome"_s;
                  const QString panel = m_exchange->lbl_FailContent()->text();
                  return panel == noticeText() ? pointsCached(1180) : u"the panel says "_s + panel;
              },
              u"积分已重新读取：1180"_s}},
            {u"daily check-in"_s,
             {u"app"_s, u"points/sign"_s, u"app"_s, u"merchant/getMerchantInfo"_s, [this] { return prepareCheckIn(); },
              [this]() -> QString {
                  if (m_mall && m_mall->integrateView())
                      return u"the check-in popup is up"_s;
                  return Window::keyWindow()->findChild<JYWCoverView *>() ? u"the popup's cover is up"_s : QString();
              },
              [this] { answerPoints(1285); },
              [this]() -> QString {
                  const QString shown = m_mall ? m_mall->lbl_IntegralValue()->text() : u"no mall"_s;
                  return shown == u"1285"_s ? QString() : u"the points show "_s + shown;
              },
              u"积分已重新读取：1285"_s}},
            {u"address added"_s,
             {u"app"_s, u"user/addAddress"_s, u"app"_s, u"user/addressList"_s,
              [this] { return prepareAddressForm(AddAddressViewController::TypeAdd); },
              [] { return noOverlay(u"地址保存成功！"_s); }}},
            {u"address edited"_s,
             {u"app"_s, u"user/editAddress"_s, u"app"_s, u"user/addressList"_s,
              [this] { return prepareAddressForm(AddAddressViewController::TypeEdit); },
              [] { return noOverlay(u"地址保存成功！"_s); }}},
            {u"address deleted"_s,
             {u"app"_s, u"user/deleteAddress"_s, u"app"_s, u"user/addressList"_s,
              [this] { return prepareAddressList(true); }, [] { return noOverlay(u"操作成功"_s); },
              // The delete went through: the list read again shows it gone.
              [this] { answerAddresses(3); },
              [this]() -> QString {
                  const int rows = m_list ? m_list->tableView()->numberOfRows(0) : 0;
                  return rows == 3 ? QString() : u"the list read again shows %1 rows"_s.arg(rows);
              }}},
            {u"default address"_s,
             {u"app"_s, u"user/defaultAddress"_s, u"app"_s, u"user/addressList"_s,
              [this] { return prepareAddressList(false); }, [] { return noOverlay(u"操作成功"_s); },
              // The server kept its default: the list read again shows it on
              // top, where the tapped row went at once.
              {},
              [this]() -> QString {
                  const AddressModel top = m_list && !m_list->addressModels().isEmpty()
                                               ? m_list->addressModels().constFirst()
                                               : AddressModel();
                  return top.isDefaultAddress() && top.name == u"王五"_s ? QString()
                                                                          : u"the first row is "_s + top.name;
              }}},
        };
    }

};
