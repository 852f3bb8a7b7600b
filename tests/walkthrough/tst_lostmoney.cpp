// Every request that moves money or points, through the real screens against
// the sandbox, when its answer is lost: the connection dropped, the answer
// stalled past the time-out, or an answer came garbled (a status that is no
// number). The server may have acted, so the merchant gets a notice that
// stays until it is closed ("…结果未能确认…不要重复…"), never a passing
// message; the screen reads again what shows the outcome, and the notice
// then says it did; what was typed and chosen stays; no success shows.
// One row a request and fault.
#include "ScreensKit.h"
#include "support/TestMain.h"

#include "credit/scan/InstalmentTestKit.h"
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
#include "support/LostAnswer.h"
#include "support/ManualClock.h"
#include "support/NumberPadTouch.h"
#include "ui/AlertController.h"
#include "ui/BaseButton.h"
#include "ui/OutcomeNotice.h"

#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using UserMoves::overlayShown;
using UserMoves::tap;
using UserMoves::waitForRequests;

enum class Fault { Dropped, Stalled, Garbled };
Q_DECLARE_METATYPE(Fault)

class TestLostMoney : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;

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
        }
        return {};
    }

    static QString noticeText()
    {
        AlertController *alert = UiProbe::visibleAlert();
        return alert && alert->title() == OutcomeNotice::title() ? alert->message() : QString();
    }

    // ---- the instalment payment: 600 yuan to the sandbox's shop, the first
    // plan, the cash password

    NavigationController *m_nav = nullptr;
    QPointer<InstallmentViewController> m_payment;

    std::optional<std::pair<std::function<void()>, Check>> preparePayment()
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

    std::optional<std::pair<std::function<void()>, Check>> prepareWithdrawal()
    {
        if (!openWallet() || !WalletTestKit::withdrawToPasswordBar(m_wallet, u"20"_s))
            return std::nullopt;
        auto send = [this] { typeOnPad(m_wallet->passwordView()->numberPad(), u"123456"_s); };
        return std::pair{send, walletKeeps(u"20"_s)};
    }

    std::optional<std::pair<std::function<void()>, Check>> prepareTopUp()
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

    QPointer<BillDetailViewController> m_detail;

    // The detail of the wallet's first payment, a refund applied for.
    bool openRefundDetail()
    {
        if (!openWallet())
            return false;
        m_wallet->myWalletCellDidDetailClick(0);
        m_detail = UserMoves::settle(m_nav, 3) ? TestKit::topAs<BillDetailViewController>(m_nav) : nullptr;
        return m_detail && m_detail->billModel().getStatus() == 3;
    }

    std::optional<std::pair<std::function<void()>, Check>> prepareRefund(bool agree)
    {
        if (!openRefundDetail())
            return std::nullopt;
        std::function<void()> send;
        if (agree) {
            tap(m_detail->btn_AgreeRefund());
            if (!ScreensKit::waitForCard(u"confirmRefundAlert"_s))
                return std::nullopt;
            tap(ScreensKit::card(u"confirmRefundAlert"_s)->sendButton());
            if (!ScreensKit::waitForCard(u"inputCashPasswordAlert"_s))
                return std::nullopt;
            QPointer<HZNAlertController> card = ScreensKit::card(u"inputCashPasswordAlert"_s);
            typeOnPad(card->findChild<InputCashPasswordPop *>()->passwordView()->numberPad(), u"123456"_s);
            send = [card] { tap(card->sendButton()); };
        } else {
            tap(m_detail->btn_RefusedRefund());
            if (!UiProbe::waitForAlert())
                return std::nullopt;
            send = [] { UiProbe::clickAlertAction(u"确定"_s); };
        }
        const qint64 bill = m_detail->billModel().id;
        // The bill chosen stays open; the spent password goes with the card.
        Check kept = [this, bill]() -> QString {
            if (!m_detail || m_nav->topViewController() != m_detail)
                return u"the bill's detail is gone"_s;
            return m_detail->billModel().id == bill ? QString() : u"another bill shows"_s;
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
            return m_detail && m_nav->topViewController() == m_detail ? QString() : u"the detail left as if done"_s;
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

    std::optional<std::pair<std::function<void()>, Check>> prepareBinding()
    {
        QPointer<BoundCardViewController2> step2 = bindToStep2();
        if (!step2)
            return std::nullopt;
        return std::pair{std::function<void()>([step2] { tap(step2->okButton()); }), bindingKeeps(step2.data())};
    }

    // Step 3 with the code typed; `resend` asks for a new code once the
    // wait is over instead of sending it.
    std::optional<std::pair<std::function<void()>, Check>> prepareBindingCode(bool resend)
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
    std::optional<std::pair<std::function<void()>, Check>> prepareCardDeletion()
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
              [this] { return prepareWithdrawal(); }, walletClaimsNothing()}},
            {u"quick top-up"_s,
             {merchant, u"wallet/kuaiOneKeyTopUp"_s, merchant, u"merchant/getMerchantInfo"_s,
              [this] { return prepareTopUp(); }, walletClaimsNothing()}},
            {u"refund agreed"_s,
             {merchant, u"merchant/handleRefund"_s, merchant, u"merchant/getBillList"_s,
              [this] { return prepareRefund(true); }, refundClaimsNothing()}},
            {u"refund refused"_s,
             {merchant, u"merchant/handleRefund"_s, merchant, u"merchant/getBillList"_s,
              [this] { return prepareRefund(false); }, refundClaimsNothing()}},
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
              }}},
        };
    }

private slots:
    void initTestCase()
    {
        ScreensKit::setUpApp();
    }

    void init()
    {
        TestKit::startSignedIn(m_sandbox.server(), TestKit::Device::Fresh);
        m_nav = nullptr;
    }

    void cleanup() { TestKit::clearScreen(); }

    void aLostMoneyAnswerLeavesALastingNotice_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<Fault>("fault");
        const auto all = requests();
        QStringList names = all.keys();
        names.sort();
        for (const QString &name : names) {
            for (auto [fault, label] : {std::pair{Fault::Dropped, "dropped"}, std::pair{Fault::Stalled, "stalled"},
                                        std::pair{Fault::Garbled, "garbled"}})
                QTest::newRow(qPrintable(name + u", "_s + QLatin1StringView(label))) << name << fault;
        }
    }
    void aLostMoneyAnswerLeavesALastingNotice()
    {
        QFETCH(QString, request);
        QFETCH(Fault, fault);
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
        const qsizetype reads = m_sandbox->requestsTo(r.readServer, r.readPath).size();
        // A code asked for again follows the binding that sent the first.
        const int sent = int(m_sandbox->requestsTo(r.server, r.path).size()) + 1;

        prepared->first();
        QVERIFY(waitForRequests(m_sandbox, r.server, r.path, sent));
        // The notice, which says the outcome is unknown and asks not to send
        // it again; then what the read again found.
        QTRY_VERIFY_WITH_TIMEOUT(noticeText().contains(u"结果未能确认"_s), 10000);
        QVERIFY2(noticeText().contains(u"不要重复"_s), qPrintable(noticeText()));
        QVERIFY(waitForRequests(m_sandbox, r.readServer, r.readPath, int(reads) + 1));
        QTRY_VERIFY2(noticeText().contains(u"已重新读取"_s), qPrintable(noticeText()));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        // No network text said "server error" as if the step had failed.
        QVERIFY(!LostAnswer::networkTextShown());
        // It stays: the screen's own delays run out under it.
        runOutScreenDelays(clock);
        QVERIFY(noticeText().contains(u"结果未能确认"_s));
        QCOMPARE(m_sandbox->requestsTo(r.server, r.path).size(), sent);
        const QString kept = prepared->second();
        QVERIFY2(kept.isEmpty(), qPrintable(kept));
        const QString claimed = r.claimsNothing();
        QVERIFY2(claimed.isEmpty(), qPrintable(claimed));
        // The merchant closes it.
        QVERIFY(UiProbe::clickAlertAction(u"知道了"_s));
        QTRY_VERIFY(noticeText().isEmpty());
    }

    // The answers that passed as a clean success before, though nothing in
    // them says the payment was made: a status that is no number, none at
    // all, or one that is not the success status. None is a success; each
    // leaves the lasting notice.
    void aGarbledEnvelopeIsNoPayment_data()
    {
        QTest::addColumn<QJsonObject>("answer");
        QTest::newRow("status a text") << QJsonObject{{u"status"_s, u"不是数字"_s}, {u"des"_s, QJsonValue::Null}};
        QTest::newRow("status null") << QJsonObject{{u"status"_s, QJsonValue::Null}, {u"des"_s, QJsonValue::Null}};
        QTest::newRow("empty object") << QJsonObject{};
        QTest::newRow("another status, no des") << QJsonObject{{u"status"_s, 700004}, {u"des"_s, QJsonValue::Null}};
    }
    void aGarbledEnvelopeIsNoPayment()
    {
        QFETCH(QJsonObject, answer);
        const Request r = requests().value(u"instalment payment"_s);
        ManualClockScope clock;
        const auto prepared = r.prepare();
        QVERIFY(prepared);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        UiProbe::waitForNoOverlay();
        m_sandbox->setOverride(r.server, r.path, SandboxOverride::json(answer));
        prepared->first();
        QVERIFY(waitForRequests(m_sandbox, r.server, r.path, 1));
        QTRY_VERIFY(noticeText().contains(u"结果未能确认"_s));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        runOutScreenDelays(clock);
        const QString claimed = r.claimsNothing();
        QVERIFY2(claimed.isEmpty(), qPrintable(claimed));
        const QString kept = prepared->second();
        QVERIFY2(kept.isEmpty(), qPrintable(kept));
    }

    // When what shows the outcome cannot be read again either, the notice
    // says so, and comes back if the merchant closed it meanwhile.
    void aFailedReadAgainIsSaid()
    {
        const Request r = requests().value(u"instalment payment"_s);
        const auto prepared = r.prepare();
        QVERIFY(prepared);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        UiProbe::waitForNoOverlay();
        m_sandbox->setOverride(r.server, r.path, SandboxOverride::drop());
        m_sandbox->setOverride(r.readServer, r.readPath, SandboxOverride::drop().delayed(300));
        prepared->first();
        QTRY_VERIFY(noticeText().contains(u"正在重新读取"_s));
        // Closed before the read again has answered.
        QVERIFY(UiProbe::clickAlertAction(u"知道了"_s));
        QTRY_VERIFY2(noticeText().contains(u"未能重新读取"_s), qPrintable(noticeText()));
        QVERIFY(noticeText().contains(u"不要重复"_s));
        const QString kept = prepared->second();
        QVERIFY2(kept.isEmpty(), qPrintable(kept));
    }

    // A money step the server made, whose figures then cannot be read
    // again, keeps its success: what was not read shows as not read, with
    // its retry, and no text says the step failed (as "服务器错误" would).
    void aStepMadeKeepsItsSuccess_data()
    {
        QTest::addColumn<QString>("request");
        // The answer of the step (empty: the sandbox's own) and the success
        // it shows (empty: none but the figures read again).
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("success");
        QTest::newRow("withdrawal") << u"withdrawal"_s << QJsonObject() << QString();
        QTest::newRow("card bound at once")
            << u"card bound"_s << QJsonObject{{u"status"_s, 0}, {u"des"_s, u""_s}, {u"id"_s, 777}}
            << u"银行卡添加成功！"_s;
    }
    void aStepMadeKeepsItsSuccess()
    {
        QFETCH(QString, request);
        QFETCH(QJsonObject, answer);
        QFETCH(QString, success);
        const Request r = requests().value(request);
        // What shows the figures as not read, on the screen the merchant ends on.
        const QHash<QString, Check> notRead{
            {u"withdrawal"_s,
             [this]() -> QString {
                 if (!m_wallet || !m_wallet->failedView() || !m_wallet->failedView()->isVisible())
                     return u"no failed state over the balance"_s;
                 if (m_wallet->balanceFen() || m_wallet->lbl_Money()->text() != u"--"_s)
                     return u"the balance before still reads "_s + m_wallet->lbl_Money()->text();
                 return {};
             }},
            {u"card bound"_s,
             [this]() -> QString {
                 if (!m_cardList || m_nav->topViewController() != m_cardList)
                     return u"not back on the card list"_s;
                 return m_cardList->failedView() && m_cardList->failedView()->isVisible()
                            ? QString()
                            : u"no failed state over the cards"_s;
             }},
        };
        ManualClockScope clock;
        const auto prepared = r.prepare();
        QVERIFY2(prepared, "the screen did not get to its last move");
        QVERIFY(UserMoves::waitForNetworkQuiet());
        UiProbe::waitForNoOverlay();
        if (!answer.isEmpty())
            m_sandbox->setOverride(r.server, r.path, SandboxOverride::json(answer));
        m_sandbox->setOverride(r.readServer, r.readPath, SandboxOverride::drop());
        const int reads = int(m_sandbox->requestsTo(r.readServer, r.readPath).size());

        prepared->first();
        QVERIFY(waitForRequests(m_sandbox, r.server, r.path, 1));
        if (!success.isEmpty()) {
            QTRY_VERIFY(overlayShown(success));
            // The return to the screen that reads the figures.
            runOutScreenDelays(clock);
        }
        QVERIFY(waitForRequests(m_sandbox, r.readServer, r.readPath, reads + 1));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QTRY_VERIFY2(notRead[request]().isEmpty(), qPrintable(notRead[request]()));
        // Texts wait on the manual clock: one shown since would still be up.
        QVERIFY2(!LostAnswer::networkTextShown(), qPrintable(UiProbe::overlayTexts().join(u", "_s)));
        QVERIFY(noticeText().isEmpty());
        QCOMPARE(m_sandbox->requestsTo(r.server, r.path).size(), 1);
    }
};

APP_TEST_MAIN(TestLostMoney)
#include "tst_lostmoney.moc"
