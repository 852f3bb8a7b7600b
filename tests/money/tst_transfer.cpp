#include "controls/HZNNumberPad.h"
#include "controls/NoInfoView.h"
#include "controls/SixBoxPasswordView.h"
#include "controls/SmsCodeRow.h"
#include "money/BankCardCells.h"
#include "money/MoneyScreens.h"
#include "money/MyWalletPayingDetailView.h"
#include "money/MyWalletViewController.h"
#include "money/MyWalletWithdrawDetailView.h"
#include "money/PaymentStyleCell.h"
#include "money/PaymentViewController.h"
#include "security/CashTestHelp.h"
#include "support/FastAnimations.h"
#include "support/CardRows.h"
#include "support/LostAnswer.h"
#include "support/TestMain.h"
#include "money/WalletTestKit.h"
#include "ui/BaseButton.h"
#include "ui/InputManager.h"
#include "ui/SheetHost.h"
#include "ui/TableView.h"
#include "util/CountdownClock.h"

#include <QJsonArray>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QLabel>

#include <functional>
#include <optional>

using namespace CashTestHelp;
using namespace Qt::StringLiterals;

// Declared before the test's table columns name it.
Q_DECLARE_METATYPE(SandboxOverride)

// Money in and out of the wallet through the real screens: the amount bar and
// its checks, the two sheets, the quick-pay code bar, the cash-password bar
// and what the wallet does with each answer, against the sandbox.
class TestTransfer : public QObject
{
    Q_OBJECT

    // The screens' pushes, slides and fades at a quicker pace: the checks
    // are where each move ends, not how it moves.
    FastAnimations m_fastAnimations;
    SandboxFixture m_sandbox;
    NavigationController *m_nav = nullptr;
    ViewController *m_opener = nullptr;
    MyWalletViewController *m_wallet = nullptr;

    void override(const QString &path, const QJsonObject &answer)
    {
        m_sandbox->setOverride(u"merchant"_s, path, SandboxOverride::json(answer));
    }

    void setBalance(qint64 fen)
    {
        override(u"merchant/getMerchantInfo"_s,
                 {{u"status"_s, 0},
                  {u"des"_s, u""_s},
                  {u"merchantInfo"_s, QJsonObject{{u"id"_s, kMerchantWithPassword}, {u"money"_s, fen}}}});
    }

    static QJsonArray cards(int count)
    {
        QJsonArray list;
        for (int i = 0; i < count; ++i)
            list.append(QJsonObject{{u"bankCardId"_s, 600 + i},
                                    {u"bankCardNum"_s, u"62258801123400%1"_s.arg(i, 2, 10, QLatin1Char('0'))},
                                    {u"bankType"_s, QJsonObject{{u"name"_s, u"招商银行"_s}, {u"icon"_s, u""_s}}}});
        return list;
    }

    // The wallet pushed over an opener and come to rest, for a clean device
    // with `merchant` signed in and a balance of `balanceFen`; `answering`
    // sets the sandbox's answers before it opens. Null when it did not.
    MyWalletViewController *pushWallet(qint64 balanceFen, int merchant, const std::function<void()> &answering = {})
    {
        m_sandbox->clearOverrides();
        m_sandbox->clearRequests();
        TestKit::resetDevice();
        TestKit::signIn({.id = merchant, .devicePhone = QStringLiteral("13800138000")});
        setBalance(balanceFen);
        if (answering)
            answering();
        m_nav = stackWithOpener(1, &m_opener);
        m_wallet = qobject_cast<MyWalletViewController *>(
            CommonHelp::viewControllerWithStoryboardName(u"Borrow"_s, u"myWallteVC"_s));
        if (!m_wallet)
            return nullptr;
        m_nav->pushViewController(m_wallet, false);
        if (!settle(m_nav, 2))
            m_wallet = nullptr;
        return m_wallet;
    }

    // The wallet of merchant 10086 (two cards, quick pay and web pay) with the
    // balance given, everything loaded.
    // With `cardList`, the merchant's cards are those.
    MyWalletViewController *openWallet(qint64 balanceFen, int merchant = kMerchantWithPassword,
                                       const QJsonArray &cardList = {})
    {
        auto *wallet = pushWallet(balanceFen, merchant, [&] {
            if (!cardList.isEmpty())
                override(u"wallet/getBankCardList"_s, {{u"status"_s, 0}, {u"des"_s, u""_s}, {u"bankCardList"_s, cardList}});
        });
        if (!wallet)
            return nullptr;
        const bool loaded = QTest::qWaitFor(
            [&] {
                return !wallet->lbl_Money()->text().isEmpty() && !wallet->paymentList().isEmpty()
                    && (merchant != kMerchantWithPassword || !wallet->bankList().isEmpty());
            },
            5000);
        m_wallet = loaded ? wallet : nullptr;
        return m_wallet;
    }

    QList<SandboxRequest> requests(const QString &endpoint)
    {
        return m_sandbox->requestsTo(u"merchant"_s, endpoint);
    }

    static bool hasFocus(QWidget *field) { return QApplication::focusWidget() == field; }

    static bool barUp(QWidget *field, QWidget *bar) { return WalletTestKit::barUp(field, bar); }

    // The amount typed into the bar of the branch and "确定" tapped.
    void enterAmount(bool paying, const QString &amount) { WalletTestKit::enterAmount(m_wallet, paying, amount); }

    template <typename Sheet> Sheet *openSheet(bool paying, const QString &amount)
    {
        return WalletTestKit::openSheet<Sheet>(m_wallet, paying, amount);
    }

    // A withdrawal up to the password bar: amount, sheet, "确认提现".
    bool withdrawToPasswordBar(const QString &amount) { return WalletTestKit::withdrawToPasswordBar(m_wallet, amount); }

    void typeCode(const QString &code) { type(m_wallet->txt_ValidateHide(), code); }

private slots:
    void initTestCase()
    {
        setUpApp();
        registerMoneyScreens();
    }

    void cleanup()
    {
        TestKit::clearScreen();
        if (m_nav)
            UiProbe::showRoot(new ViewController);
        m_nav = nullptr;
        m_wallet = nullptr;
    }

    // ------------------------------------------------------------ amount bar

    void amountChecks_data()
    {
        QTest::addColumn<bool>("paying");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("balance");
        QTest::addColumn<QString>("notice"); // empty: the sheet opens
        // Pasted: the amount bar takes only what the number pad gives as
        // typed, and a paste goes in whole for the check to judge.
        QTest::addColumn<bool>("pasted");

        const QString wrong = QStringLiteral("输入金额有误");
        const QString little = QStringLiteral("充值金额需要大于10元");
        const QString low = QStringLiteral("钱包余额不足");
        QTest::newRow("top-up 9.99") << true << u"9.99"_s << qint64(0) << little << false;
        QTest::newRow("top-up 0") << true << u"0"_s << qint64(0) << little << false;
        QTest::newRow("top-up 010") << true << u"010"_s << qint64(0) << wrong << false;
        QTest::newRow("top-up 10.") << true << u"10."_s << qint64(0) << wrong << false;
        QTest::newRow("top-up empty") << true << QString() << qint64(0) << wrong << false;
        QTest::newRow("top-up 10.005, pasted") << true << u"10.005"_s << qint64(0) << wrong << true;
        QTest::newRow("top-up letters, pasted") << true << u"1a"_s << qint64(0) << wrong << true;
        QTest::newRow("top-up 10") << true << u"10"_s << qint64(0) << QString() << false;
        QTest::newRow("withdraw 0") << false << u"0"_s << qint64(10000) << wrong << false;
        QTest::newRow("withdraw 01") << false << u"01"_s << qint64(10000) << wrong << false;
        QTest::newRow("withdraw empty") << false << QString() << qint64(10000) << wrong << false;
        QTest::newRow("withdraw 10.005, pasted") << false << u"10.005"_s << qint64(10000) << wrong << true;
        QTest::newRow("withdraw above") << false << u"100.01"_s << qint64(10000) << low << false;
        QTest::newRow("withdraw 101") << false << u"101"_s << qint64(10000) << low << false;
        QTest::newRow("withdraw no balance") << false << u"0.01"_s << qint64(0) << low << false;
        QTest::newRow("withdraw all") << false << u"100"_s << qint64(10000) << QString() << false;
        QTest::newRow("withdraw cents") << false << u"0.01"_s << qint64(10000) << QString() << false;
    }

    void amountChecks()
    {
        QFETCH(bool, paying);
        QFETCH(QString, typed);
        QFETCH(qint64, balance);
        QFETCH(QString, notice);
        QFETCH(bool, pasted);

        QVERIFY(openWallet(balance));
        QLineEdit *hide = m_wallet->txt_MoneyHide();
        tap(paying ? m_wallet->btn_TopUp() : m_wallet->btn_WithDrawal());
        QTRY_VERIFY(barUp(hide, m_wallet->contentView()));
        QCOMPARE(m_wallet->isPaying(), paying);
        QCOMPARE(m_wallet->txt_Money()->placeholderText(),
                 paying ? u"充值金额需要大于10元"_s : u"可提现金额%1元"_s.arg(m_wallet->lbl_Money()->text()));
        if (pasted)
            UserMoves::paste(hide, typed);
        else
            type(hide, typed);
        QCOMPARE(m_wallet->txt_Money()->text(), typed);
        tap(m_wallet->btn_Done());
        if (notice.isEmpty()) {
            QTRY_VERIFY(paying ? m_wallet->payingDetailView() : m_wallet->withdrawDetailView());
            QVERIFY(!UiProbe::visibleAlert());
            QVERIFY(!hasFocus(hide));
            QTRY_VERIFY(!InputManager::instance()->isKeyboardVisible());
            return;
        }
        QVERIFY(UiProbe::waitForAlert());
        QCOMPARE(UiProbe::alertTitle(), u"温馨提示"_s);
        QCOMPARE(UiProbe::alertMessage(), notice);
        QCOMPARE(UiProbe::alertActionTitles(), QStringList{u"知道了"_s});
        // Under the notice the bar stays up with the amount as typed...
        QVERIFY(barUp(hide, m_wallet->contentView()));
        QCOMPARE(m_wallet->txt_Money()->text(), typed);
        QVERIFY(UiProbe::clickAlertAction(u"知道了"_s));
        // ...and after it, ready for the next digit.
        QTRY_VERIFY(barUp(hide, m_wallet->contentView()));
        QCOMPARE(m_wallet->txt_Money()->text(), typed);
        QCOMPARE(hide->text(), typed);
        QVERIFY(!m_wallet->payingDetailView());
        QVERIFY(!m_wallet->withdrawDetailView());
        QCOMPARE(requests(u"wallet/extractCash"_s).size(), 0);
    }

    // The pad types whole yuan into the hidden field; the bar shows them.
    void amountFromPad()
    {
        QVERIFY(openWallet(0));
        tap(m_wallet->btn_TopUp());
        QTRY_VERIFY(barUp(m_wallet->txt_MoneyHide(), m_wallet->contentView()));
        auto *pad = qobject_cast<HZNNumberPad *>(InputManager::inputView(m_wallet->txt_MoneyHide()));
        QVERIFY(pad);
        QTRY_VERIFY(pad->isVisible());
        typeOnPad(pad, u"120C5"_s);
        QCOMPARE(m_wallet->txt_Money()->text(), u"125"_s);
    }

    // ------------------------------------------------------------ sheets

    void sheetAmountLines_data()
    {
        QTest::addColumn<bool>("paying");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("balance");
        QTest::addColumn<QString>("amountLine");
        QTest::addColumn<QString>("balanceLine");

        QTest::newRow("top-up 100 on 123.45") << true << u"100"_s << qint64(12345) << u"100"_s << u"223.45"_s;
        QTest::newRow("top-up cents") << true << u"5000.01"_s << qint64(0) << u"5,000.01"_s << u"5,000.01"_s;
        QTest::newRow("top-up on large balance") << true << u"10.1"_s << qint64(1234567890123) << u"10.1"_s
                                                 << u"12,345,678,911.33"_s;
        QTest::newRow("withdraw 100 of 123.45") << false << u"100"_s << qint64(12345) << u"100"_s << u"23.45"_s;
        QTest::newRow("withdraw all") << false << u"123.45"_s << qint64(12345) << u"123.45"_s << u"0"_s;
    }

    void sheetAmountLines()
    {
        QFETCH(bool, paying);
        QFETCH(QString, typed);
        QFETCH(qint64, balance);
        QFETCH(QString, amountLine);
        QFETCH(QString, balanceLine);

        QVERIFY(openWallet(balance));
        WalletDetailSheet *sheet = paying ? static_cast<WalletDetailSheet *>(openSheet<MyWalletPayingDetailView>(true, typed))
                                          : openSheet<MyWalletWithdrawDetailView>(false, typed);
        QVERIFY(sheet);
        QCOMPARE(sheet->lbl_InputMoney()->text(), amountLine);
        QCOMPARE(sheet->lbl_Money()->text(), balanceLine);
        QCOMPARE(sheet->lbl_DetailTitle()->text(), paying ? u"充值详情"_s : u"提现详情"_s);
        QCOMPARE(sheet->lbl_BankName()->text(), u"招商银行(尾号1234)"_s);
        QCOMPARE(sheet->btn_PaymentStyle()->isVisible(), paying);
        if (paying)
            QCOMPARE(sheet->lbl_PaymentName()->text(), u"快捷支付"_s);
        // The content has risen its full height over the window's bottom.
        QCOMPARE(sheet->contentView()->geometry().top(), sheet->height() - TwoPageSheet::kContentHeight);
        QCOMPARE(sheet->contentLeft(), 0);
        // The screen behind is dimmed, and a tap there leaves the sheet up:
        // it closes by its own buttons only.
        QVERIFY(SheetHost::dimmingView(sheet));
        QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(100, 100));
        QVERIFY(sheet->isOpen());
        QVERIFY(!SheetHost::isHiding(sheet));
    }

    // Another card on the choice page slides back to the detail page showing
    // it; cancelling keeps it (and the amount) for the next attempt.
    void choosingCardAndCancelling()
    {
        QVERIFY(openWallet(1000000));
        auto *sheet = openSheet<MyWalletPayingDetailView>(true, u"88.8"_s);
        QVERIFY(sheet);
        tap(sheet->btn_Bank());
        QVERIFY(sheet->isBank());
        QCOMPARE(sheet->lbl_PaymentTitle()->text(), u"选择银行卡"_s);
        QTRY_COMPARE(sheet->contentLeft(), -sheet->width());
        QCOMPARE(sheet->tableView()->numberOfRows(0), 3); // two cards and the add row
        QVERIFY(qobject_cast<AddBankCardsCell *>(sheet->tableView()->cellForRow(0, 0))->selectedImageView()->isVisibleTo(
            sheet));
        // "添加新卡" starts where the card names start (cards without a logo
        // keep its room).
        const auto nameX = [sheet](int row) {
            QLabel *name = qobject_cast<AddBankCardsCell *>(sheet->tableView()->cellForRow(0, row))->lbl_Name();
            return name->mapTo(sheet->window(), QPoint(0, 0)).x();
        };
        QCOMPARE(nameX(2), nameX(0));
        QCOMPARE(nameX(1), nameX(0));
        sheet->tableView()->selectRow(0, 1);
        QTRY_COMPARE(sheet->contentLeft(), 0);
        QTRY_COMPARE(sheet->lbl_BankName()->text(), u"工商银行(尾号5678)"_s);

        tap(sheet->btn_PaymentStyle());
        QCOMPARE(sheet->lbl_PaymentTitle()->text(), u"选择支付方式"_s);
        QTRY_COMPARE(sheet->contentLeft(), -sheet->width());
        QCOMPARE(sheet->tableView()->numberOfRows(0), 2);
        QVERIFY(qobject_cast<PaymentStyleCell *>(sheet->tableView()->cellForRow(0, 1)));
        sheet->tableView()->selectRow(0, 1);
        QTRY_COMPARE(sheet->lbl_PaymentName()->text(), u"网银支付"_s);

        tap(sheet->btn_Cancel());
        QTRY_VERIFY(!m_wallet->payingDetailView());
        QTRY_VERIFY(barUp(m_wallet->txt_MoneyHide(), m_wallet->contentView()));
        QCOMPARE(m_wallet->txt_Money()->text(), u"88.8"_s);
        QCOMPARE(m_wallet->selectedBankModel()->bankCardId, 502);
        QCOMPARE(m_wallet->selectedPayModel()->value, 1);

        // The next sheet starts with them.
        tap(m_wallet->btn_Done());
        QTRY_VERIFY(m_wallet->payingDetailView());
        auto *next = qobject_cast<MyWalletPayingDetailView *>(m_wallet->payingDetailView());
        QTRY_COMPARE(next->lbl_BankName()->text(), u"工商银行(尾号5678)"_s);
        QCOMPARE(next->lbl_PaymentName()->text(), u"网银支付"_s);
    }

    void sheetRefusesWithoutChoice_data()
    {
        QTest::addColumn<bool>("paying");
        QTest::addColumn<bool>("noCards");
        QTest::addColumn<bool>("noMethods");
        QTest::addColumn<QString>("info");

        QTest::newRow("top-up without pay method") << true << false << true << u"请选择支付方式"_s;
        QTest::newRow("top-up without card") << true << true << false << u"请选择银行卡"_s;
        QTest::newRow("withdraw without card") << false << true << false << u"请选择银行卡"_s;
    }

    void sheetRefusesWithoutChoice()
    {
        QFETCH(bool, paying);
        QFETCH(bool, noCards);
        QFETCH(bool, noMethods);
        QFETCH(QString, info);

        m_sandbox->clearOverrides();
        if (noCards)
            override(u"wallet/getBankCardList"_s, {{u"status"_s, 0}, {u"des"_s, u""_s}, {u"bankCardList"_s, QJsonArray()}});
        if (noMethods)
            override(u"wallet/getTopUpList"_s,
                     {{u"status"_s, 0}, {u"des"_s, u""_s}, {u"topUpList"_s, QJsonArray{QJsonObject{{u"value"_s, 9}}}}});
        // openWallet clears overrides: set them up again after signing in.
        TestKit::resetDevice();
        TestKit::signIn({.id = kMerchantWithPassword, .devicePhone = u"13800138000"_s});
        setBalance(100000);
        m_nav = stackWithOpener(1, &m_opener);
        m_wallet = qobject_cast<MyWalletViewController *>(
            CommonHelp::viewControllerWithStoryboardName(u"Borrow"_s, u"myWallteVC"_s));
        m_nav->pushViewController(m_wallet, false);
        QVERIFY(settle(m_nav, 2));
        QTRY_VERIFY(!m_wallet->lbl_Money()->text().isEmpty() && !m_wallet->paymentList().isEmpty());
        QTRY_VERIFY(requests(u"wallet/getBankCardList"_s).size() >= 1);

        WalletDetailSheet *sheet = paying ? static_cast<WalletDetailSheet *>(openSheet<MyWalletPayingDetailView>(true, u"20"_s))
                                          : openSheet<MyWalletWithdrawDetailView>(false, u"20"_s);
        QVERIFY(sheet);
        if (noCards)
            QCOMPARE(sheet->lbl_BankName()->text(), u"未选择银行卡"_s);
        if (noMethods) {
            QCOMPARE(sheet->lbl_PaymentName()->text(), u"未选择支付方式"_s);
            // A kind of top-up the app cannot finish is not offered.
            tap(sheet->btn_PaymentStyle());
            QCOMPARE(sheet->tableView()->numberOfRows(0), 0);
            tap(sheet->btn_Back());
            QTRY_COMPARE(sheet->contentLeft(), 0);
        }
        tap(sheet->btn_Submit());
        QTRY_VERIFY(overlayShown(info));
        QVERIFY(sheet->isOpen());
        QCOMPARE(requests(u"wallet/getKuaiOneKeyTopUpInfo"_s).size() + requests(u"wallet/getKuaiTopUpInfo"_s).size(), 0);
    }

    // A read of the cards that failed (the connection dropped, or the answer
    // stalled past the time-out) is no "no card": the sheet says the read
    // failed and sends nothing (no password bar, no withdrawal, no code
    // request); a tap on the card line reads the cards again, and the money
    // then goes with a card. While that read is under way the sheet says so
    // and sends nothing either. A list that came back empty is the
    // merchant's "no card", as ever.
    void failedCardReadIsNoEmptyList_data()
    {
        QTest::addColumn<bool>("paying");
        QTest::addColumn<QString>("fault"); // "drop", "stall" or "empty"
        QTest::newRow("withdrawal, connection dropped") << false << u"drop"_s;
        QTest::newRow("withdrawal, answer stalled") << false << u"stall"_s;
        QTest::newRow("withdrawal, empty list: no card") << false << u"empty"_s;
        QTest::newRow("top-up, connection dropped") << true << u"drop"_s;
        QTest::newRow("top-up, answer stalled") << true << u"stall"_s;
    }

    void failedCardReadIsNoEmptyList()
    {
        QFETCH(bool, paying);
        QFETCH(QString, fault);
        const LostAnswer::ShortTimeouts timeouts(LostAnswer::kBesideOthersTimeout);
        const QJsonObject empty{{u"status"_s, 0}, {u"des"_s, u""_s}, {u"bankCardList"_s, QJsonArray()}};
        const SandboxOverride answer = fault == u"drop"_s    ? SandboxOverride::drop()
                                       : fault == u"stall"_s ? SandboxOverride::json(empty).delayed(LostAnswer::kBesideOthersStallMs)
                                                             : SandboxOverride::json(empty);
        QVERIFY(pushWallet(100000, kMerchantWithPassword,
                           [&] { m_sandbox->setOverride(u"merchant"_s, u"wallet/getBankCardList"_s, answer); }));
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"wallet/getBankCardList"_s, 1));
        QTRY_VERIFY(!m_wallet->lbl_Money()->text().isEmpty() && !m_wallet->paymentList().isEmpty());
        QVERIFY(UserMoves::waitForNetworkQuiet());

        WalletDetailSheet *sheet = paying ? static_cast<WalletDetailSheet *>(openSheet<MyWalletPayingDetailView>(true, u"20"_s))
                                          : openSheet<MyWalletWithdrawDetailView>(false, u"20"_s);
        QVERIFY(sheet);
        const auto nothingSent = [this] {
            return UserMoves::waitForNetworkQuiet() && requests(u"wallet/extractCash"_s).isEmpty()
                && requests(u"wallet/getKuaiOneKeyTopUpInfo"_s).isEmpty() && requests(u"wallet/getKuaiTopUpInfo"_s).isEmpty()
                && !m_wallet->inputPasswordView()->isVisible();
        };
        if (fault == u"empty"_s) {
            QCOMPARE(sheet->lbl_BankName()->text(), u"未选择银行卡"_s);
            tap(sheet->btn_Bank());
            QTRY_COMPARE(sheet->contentLeft(), -sheet->width());
            QCOMPARE(CardRows::names(sheet->tableView()), QStringList{u"添加新卡"_s});
            tap(sheet->btn_Back());
            QTRY_COMPARE(sheet->contentLeft(), 0);
            tap(sheet->btn_Submit());
            QTRY_VERIFY(overlayShown(u"请选择银行卡"_s));
            QVERIFY(nothingSent());
            return;
        }

        CardRows::failedReadHoldsConfirm(sheet, sheet->btn_Bank(), m_sandbox, u"merchant"_s, fault == u"stall"_s,
                                         nothingSent);
        if (QTest::currentTestFailed())
            return;

        // Once the cards can be read, a tap on the failed line reads them.
        const int reads = int(requests(u"wallet/getBankCardList"_s).size());
        m_sandbox->clearOverrides();
        setBalance(100000);
        tap(sheet->btn_Bank());
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"wallet/getBankCardList"_s, reads + 1));
        QTRY_VERIFY(!m_wallet->bankList().isEmpty());
        const BankCardModel first = m_wallet->bankList().constFirst();
        QTRY_COMPARE(sheet->lbl_BankName()->text(), first.displayName());
        QVERIFY(UserMoves::waitForNetworkQuiet());
        tap(sheet->btn_Bank());
        QTRY_COMPARE(sheet->contentLeft(), -sheet->width());
        QCOMPARE(CardRows::names(sheet->tableView()).size(), m_wallet->bankList().size() + 1);
        tap(sheet->btn_Back());
        QTRY_COMPARE(sheet->contentLeft(), 0);
        tap(sheet->btn_Submit());
        if (paying) {
            QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"wallet/getKuaiOneKeyTopUpInfo"_s, 1));
            QCOMPARE(requests(u"wallet/getKuaiOneKeyTopUpInfo"_s).constFirst().json.value(u"bankCardId"_s).toInteger(),
                     first.bankCardId);
            return;
        }
        QTRY_VERIFY(barUp(m_wallet->hideTextField(), m_wallet->inputPasswordView()));
        typeOnPad(m_wallet->passwordView()->numberPad(), u"123456"_s);
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"wallet/extractCash"_s, 1));
        QCOMPARE(requests(u"wallet/extractCash"_s).constFirst().json.value(u"bankCardId"_s).toInteger(), first.bankCardId);
    }

    // A read of the pay methods that failed (dropped, stalled, a server
    // error, text that is no JSON, a list that is none) is no "no pay
    // method": the top-up sheet's pay line says the read failed, the choice
    // page does not open, confirming sends nothing; a tap on the line reads
    // the methods again, and the top-up then goes with the first of them.
    void failedPayMethodsReadIsNoEmptyList_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("connection dropped") << u"drop"_s;
        QTest::newRow("answer stalled") << u"stall"_s;
        QTest::newRow("server error") << u"500"_s;
        QTest::newRow("no JSON") << u"text"_s;
        QTest::newRow("garbled list") << u"garbled"_s;
        QTest::newRow("refused") << u"refused"_s;
    }

    void failedPayMethodsReadIsNoEmptyList()
    {
        QFETCH(QString, fault);
        const LostAnswer::ShortTimeouts timeouts(LostAnswer::kBesideOthersTimeout);
        const QJsonObject methods{{u"status"_s, 0}, {u"des"_s, u""_s}, {u"topUpList"_s, QJsonArray()}};
        const SandboxOverride answer =
            fault == u"drop"_s      ? SandboxOverride::drop()
            : fault == u"stall"_s   ? SandboxOverride::json(methods).delayed(LostAnswer::kBesideOthersStallMs)
            : fault == u"500"_s     ? SandboxOverride::httpError(500)
            : fault == u"text"_s    ? SandboxOverride::text("<html>网关维护中</html>", "text/html")
            : fault == u"garbled"_s ? SandboxOverride::json({{u"status"_s, 0}, {u"topUpList"_s, u"不是列表"_s}})
                                    : SandboxOverride::json({{u"status"_s, 1}, {u"des"_s, u"系统繁忙"_s}});
        QVERIFY(pushWallet(100000, kMerchantWithPassword,
                           [&] { m_sandbox->setOverride(u"merchant"_s, u"wallet/getTopUpList"_s, answer); }));
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"wallet/getTopUpList"_s, 1));
        QTRY_VERIFY(!m_wallet->lbl_Money()->text().isEmpty() && !m_wallet->bankList().isEmpty());
        QTRY_COMPARE(m_wallet->paymentsState(), TwoPageSheet::CardsState::Failed);
        QVERIFY(UserMoves::waitForNetworkQuiet());

        auto *sheet = openSheet<MyWalletPayingDetailView>(true, u"20"_s);
        QVERIFY(sheet);
        QCOMPARE(sheet->lbl_PaymentName()->text(), WalletDetailSheet::paymentsFailedText());
        // No list to choose from, and nothing goes out.
        tap(sheet->btn_Submit());
        QTRY_VERIFY(overlayShown(u"支付方式读取失败，请点击支付方式重新加载"_s));
        QVERIFY(sheet->isOpen());
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(requests(u"wallet/getKuaiOneKeyTopUpInfo"_s).size() + requests(u"wallet/getKuaiTopUpInfo"_s).size(), 0);

        // Once the methods can be read, a tap on the failed line reads them.
        m_sandbox->clearOverrides();
        setBalance(100000);
        tap(sheet->btn_PaymentStyle());
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"wallet/getTopUpList"_s, 2));
        QTRY_COMPARE(sheet->lbl_PaymentName()->text(), u"快捷支付"_s);
        QVERIFY(!sheet->isShowingChoicePage());
        QVERIFY(UserMoves::waitForNetworkQuiet());
        tap(sheet->btn_PaymentStyle());
        QTRY_COMPARE(sheet->contentLeft(), -sheet->width());
        QCOMPARE(sheet->tableView()->numberOfRows(0), 2);
        tap(sheet->btn_Back());
        QTRY_COMPARE(sheet->contentLeft(), 0);
        tap(sheet->btn_Submit());
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"wallet/getKuaiOneKeyTopUpInfo"_s, 1));
    }

    // The add-card row opens the binding with fewer than three cards; with
    // three it says no. The open sheet lets the binding take its taps and
    // comes back with the new cards.
    void addCardRow_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("opens");
        QTest::newRow("two cards") << 2 << true;
        QTest::newRow("three cards") << 3 << false;
    }

    void addCardRow()
    {
        QFETCH(int, count);
        QFETCH(bool, opens);

        QVERIFY(openWallet(100000));
        override(u"wallet/getBankCardList"_s, {{u"status"_s, 0}, {u"des"_s, u""_s}, {u"bankCardList"_s, cards(count)}});
        // The cards as the wallet has them after a return.
        m_nav->pushViewController(new ViewController, false);
        QVERIFY(settle(m_nav, 3));
        m_nav->popViewControllerAnimated(false);
        QVERIFY(settle(m_nav, 2));
        // The wallet reloads as it shows again, behind its blocking overlay:
        // the merchant's keys reach it once the answers are in.
        QTRY_VERIFY(!JYWNetworkingHelp::isPending(m_wallet));
        QTRY_COMPARE(m_wallet->bankList().size(), count);

        auto *sheet = openSheet<MyWalletWithdrawDetailView>(false, u"20"_s);
        QVERIFY(sheet);
        tap(sheet->btn_Bank());
        QTRY_COMPARE(sheet->contentLeft(), -sheet->width());
        QCOMPARE(sheet->tableView()->numberOfRows(0), count + 1);
        QVERIFY(CardRows::lineUp(sheet->tableView(), u"添加新卡"_s, 0));
        sheet->tableView()->selectRow(0, count);
        if (!opens) {
            QVERIFY(UiProbe::waitForAlert());
            QCOMPARE(UiProbe::alertTitle(), u"提醒"_s);
            QCOMPARE(UiProbe::alertMessage(), u"最多只可添加3张银行卡"_s);
            QCOMPARE(UiProbe::alertActionTitles(), QStringList{u"知道了"_s});
            QVERIFY(UiProbe::clickAlertAction(u"知道了"_s));
            QVERIFY(sheet->isShowingChoicePage());
            QCOMPARE(m_nav->viewControllers().size(), 2);
            return;
        }
        QVERIFY(settle(m_nav, 3));
        QCOMPARE(QString::fromLatin1(m_nav->topViewController()->metaObject()->className()),
                 u"BoundCardViewController1"_s);
        QVERIFY(sheet->testAttribute(Qt::WA_TransparentForMouseEvents));
        override(u"wallet/getBankCardList"_s, {{u"status"_s, 0}, {u"des"_s, u""_s}, {u"bankCardList"_s, cards(3)}});
        m_nav->popViewControllerAnimated(false);
        QVERIFY(settle(m_nav, 2));
        QTRY_COMPARE(sheet->bankCardArray().size(), 3);
        QVERIFY(!sheet->testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(sheet->tableView()->numberOfRows(0), 4);
        sheet->tableView()->selectRow(0, 3);
        QVERIFY(UiProbe::waitForAlert());
        QCOMPARE(UiProbe::alertMessage(), u"最多只可添加3张银行卡"_s);
    }

    // ------------------------------------------------------------ top-up

    // Quick pay: the exact fen and the card, the code bar with its wait, the
    // code spent at once, then the balance reloaded without a word.
    void quickPay_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("money");
        QTest::newRow("whole") << u"100"_s << QByteArray("\"money\":10000");
        QTest::newRow("cents") << u"5000.01"_s << QByteArray("\"money\":500001");
        QTest::newRow("one decimal") << u"12.3"_s << QByteArray("\"money\":1230");
    }

    void quickPay()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, money);

        QVERIFY(openWallet(12345));
        auto *sheet = openSheet<MyWalletPayingDetailView>(true, typed);
        QVERIFY(sheet);
        tap(sheet->btn_Submit());
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"wallet/getKuaiOneKeyTopUpInfo"_s, 1));
        const SandboxRequest info = requests(u"wallet/getKuaiOneKeyTopUpInfo"_s).first();
        QVERIFY2(info.body.contains(money), info.body.constData());
        QCOMPARE(info.json.value(u"bankCardId"_s).toInteger(), 501);

        QTRY_VERIFY(barUp(m_wallet->txt_ValidateHide(), m_wallet->validateView()));
        QCOMPARE(m_wallet->tempId().toInteger(), 880001);
        QCOMPARE(m_wallet->vaildatePhone(), u"138****8000"_s);
        QVERIFY(m_wallet->smsCodeRow()->countdown() && m_wallet->smsCodeRow()->countdown()->isRunning());
        QVERIFY(!m_wallet->btn_SendCode()->isEnabled());
        QCOMPARE(m_wallet->btn_SendCode()->currentTitle(), u"(60)重新获取"_s);

        typeCode(u"4321"_s);
        QCOMPARE(m_wallet->txt_Validate()->text(), u"4321"_s);
        setBalance(1012345);
        const int reloads = int(requests(u"merchant/getMerchantInfo"_s).size());
        tap(m_wallet->btn_Validate());
        // Spent: gone from both fields at once.
        QVERIFY(m_wallet->txt_Validate()->text().isEmpty());
        QVERIFY(m_wallet->txt_ValidateHide()->text().isEmpty());
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"wallet/kuaiOneKeyTopUp"_s, 1));
        const SandboxRequest pay = requests(u"wallet/kuaiOneKeyTopUp"_s).first();
        QCOMPARE(pay.json.value(u"tempId"_s).toInteger(), 880001);
        QCOMPARE(pay.json.value(u"captcha"_s).toString(), u"4321"_s);
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"merchant/getMerchantInfo"_s, reloads + 1));
        QTRY_COMPARE(m_wallet->lbl_Money()->text(), u"10,123.45"_s);
        QVERIFY(!UiProbe::visibleAlert());
        QVERIFY(!InputManager::instance()->isKeyboardVisible());
    }

    // After the sixty-second wait a new code may be asked for: the same
    // amount and card, a new id, the wait from the start, the old code gone.
    void newCodeAfterTheWait()
    {
        QVERIFY(openWallet(12345));
        auto *sheet = openSheet<MyWalletPayingDetailView>(true, u"25.5"_s);
        QVERIFY(sheet);
        ManualCountdownClock clock;
        CountdownClock::install(&clock);
        auto restore = qScopeGuard([] { CountdownClock::install(nullptr); });
        tap(sheet->btn_Submit());
        QTRY_VERIFY(barUp(m_wallet->txt_ValidateHide(), m_wallet->validateView()));
        typeCode(u"12"_s);
        clock.advance(59 * 1000);
        QVERIFY(!m_wallet->btn_SendCode()->isEnabled());
        QCOMPARE(m_wallet->btn_SendCode()->currentTitle(), u"(1)重新获取"_s);
        clock.advance(1000);
        QVERIFY(m_wallet->btn_SendCode()->isEnabled());
        QCOMPARE(m_wallet->btn_SendCode()->currentTitle(), u"发送验证码"_s);
        override(u"wallet/getKuaiOneKeyTopUpInfo"_s,
                 {{u"status"_s, 0}, {u"des"_s, u""_s}, {u"tempId"_s, 880002}, {u"phone"_s, u"138****8000"_s}});
        tap(m_wallet->btn_SendCode());
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"wallet/getKuaiOneKeyTopUpInfo"_s, 2));
        const QList<SandboxRequest> sent = requests(u"wallet/getKuaiOneKeyTopUpInfo"_s);
        QCOMPARE(sent.at(1).json.value(u"money"_s), sent.at(0).json.value(u"money"_s));
        QCOMPARE(sent.at(1).json.value(u"bankCardId"_s), sent.at(0).json.value(u"bankCardId"_s));
        QTRY_COMPARE(m_wallet->tempId().toInteger(), 880002);
        QVERIFY(!m_wallet->btn_SendCode()->isEnabled());
        QCOMPARE(m_wallet->btn_SendCode()->currentTitle(), u"(60)重新获取"_s);
        QVERIFY(m_wallet->txt_Validate()->text().isEmpty());
        QVERIFY(barUp(m_wallet->txt_ValidateHide(), m_wallet->validateView()));
    }

    void codeBarRefusesEmptyCode()
    {
        QVERIFY(openWallet(12345));
        auto *sheet = openSheet<MyWalletPayingDetailView>(true, u"10"_s);
        QVERIFY(sheet);
        tap(sheet->btn_Submit());
        QTRY_VERIFY(barUp(m_wallet->txt_ValidateHide(), m_wallet->validateView()));
        tap(m_wallet->btn_Validate());
        QTRY_VERIFY(overlayShown(u"请输入注册手机的验证码"_s));
        QVERIFY(barUp(m_wallet->txt_ValidateHide(), m_wallet->validateView()));
        QCOMPARE(requests(u"wallet/kuaiOneKeyTopUp"_s).size(), 0);
        // The bank's code: letters and digits, cut at eight.
        typeCode(u"AB12cd789"_s);
        QCOMPARE(m_wallet->txt_Validate()->text(), u"AB12cd78"_s);
    }

    // The bank sends the quick-pay code, not the service: six digits, eight
    // characters with letters; what is sent is the code without blanks around it.
    void bankCodesAreTaken_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::newRow("six digits") << u"123456"_s << u"123456"_s;
        QTest::newRow("eight with letters") << u"Ab12Cd78"_s << u"Ab12Cd78"_s;
        QTest::newRow("blanks around") << u" 90817 "_s << u"90817"_s;
    }

    void bankCodesAreTaken()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        QVERIFY(openWallet(12345));
        auto *sheet = openSheet<MyWalletPayingDetailView>(true, u"10"_s);
        QVERIFY(sheet);
        tap(sheet->btn_Submit());
        QTRY_VERIFY(barUp(m_wallet->txt_ValidateHide(), m_wallet->validateView()));
        typeCode(typed);
        QCOMPARE(m_wallet->txt_Validate()->text(), typed);
        tap(m_wallet->btn_Validate());
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"wallet/kuaiOneKeyTopUp"_s, 1));
        QCOMPARE(requests(u"wallet/kuaiOneKeyTopUp"_s).first().json.value(u"captcha"_s).toString(), sent);
    }

    // A wrong code, or an answer that passes with a text, is no top-up:
    // the text is shown and nothing is reloaded.
    void wrongCode_data()
    {
        QTest::addColumn<QJsonObject>("answer"); // empty: the sandbox's own
        QTest::addColumn<QString>("shown");
        QTest::newRow("wrong code") << QJsonObject() << u"验证码错误"_s;
        QTest::newRow("passed with a text")
            << QJsonObject{{u"status"_s, 700002}, {u"des"_s, u"余额不足，充值失败"_s}} << u"余额不足，充值失败"_s;
    }

    void wrongCode()
    {
        QFETCH(QJsonObject, answer);
        QFETCH(QString, shown);

        QVERIFY(openWallet(12345));
        if (!answer.isEmpty())
            override(u"wallet/kuaiOneKeyTopUp"_s, answer);
        auto *sheet = openSheet<MyWalletPayingDetailView>(true, u"10"_s);
        QVERIFY(sheet);
        tap(sheet->btn_Submit());
        QTRY_VERIFY(barUp(m_wallet->txt_ValidateHide(), m_wallet->validateView()));
        auto *pad = qobject_cast<HZNNumberPad *>(InputManager::inputView(m_wallet->txt_ValidateHide()));
        QVERIFY(pad);
        QTRY_VERIFY(pad->isVisible());
        typeOnPad(pad, u"0000"_s);
        QCOMPARE(m_wallet->txt_Validate()->text(), u"0000"_s);
        const int before = int(requests(u"merchant/getMerchantInfo"_s).size());
        tap(m_wallet->btn_Validate());
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"wallet/kuaiOneKeyTopUp"_s, 1));
        QTRY_VERIFY(overlayShown(shown));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(int(requests(u"merchant/getMerchantInfo"_s).size()), before);
        QCOMPARE(m_wallet->lbl_Money()->text(), u"123.45"_s);
    }

    // An answer with a text never raises the code bar or opens the gateway,
    // and neither does one without what the next step needs.
    void topUpAnswerChecks_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("shown");

        QTest::newRow("quick pay, balance status")
            << qint64(2) << QJsonObject{{u"status"_s, 700002}, {u"des"_s, u"余额不足"_s}, {u"tempId"_s, 1}} << u"余额不足"_s;
        QTest::newRow("quick pay, password status")
            << qint64(2) << QJsonObject{{u"status"_s, 600002}, {u"des"_s, u"密码错误"_s}, {u"tempId"_s, 1}} << u"密码错误"_s;
        QTest::newRow("quick pay, no tempId")
            << qint64(2) << QJsonObject{{u"status"_s, 0}, {u"des"_s, u""_s}} << u"验证码发送失败，请稍后再试"_s;
        // Only the id exactly as the server made it goes back with a code.
        for (const auto &[name, tempId] : {std::pair{"below zero", QJsonValue(-7)}, std::pair{"a fraction", QJsonValue(1.5)},
                                           std::pair{"letters", QJsonValue(u"abc"_s)},
                                           std::pair{"digits as text", QJsonValue(u"880001"_s)}})
            QTest::addRow("quick pay, tempId %s", name)
                << qint64(2) << QJsonObject{{u"status"_s, 0}, {u"des"_s, u""_s}, {u"tempId"_s, tempId}}
                << u"验证码发送失败，请稍后再试"_s;
        QTest::newRow("web, status with address")
            << qint64(1)
            << QJsonObject{{u"status"_s, 700001}, {u"des"_s, u"暂不可充值"_s}, {u"url"_s, u"https://pay.example.com/"_s}}
            << u"暂不可充值"_s;
        QTest::newRow("web, empty address")
            << qint64(1) << QJsonObject{{u"status"_s, 0}, {u"des"_s, u""_s}, {u"url"_s, u""_s}}
            << u"支付地址无效，请稍后再试"_s;
    }

    void topUpAnswerChecks()
    {
        QFETCH(qint64, value);
        QFETCH(QJsonObject, answer);
        QFETCH(QString, shown);

        QVERIFY(openWallet(12345));
        const QString path = value == 2 ? u"wallet/getKuaiOneKeyTopUpInfo"_s : u"wallet/getKuaiTopUpInfo"_s;
        override(path, answer);
        auto *sheet = openSheet<MyWalletPayingDetailView>(true, u"50"_s);
        QVERIFY(sheet);
        if (value == 1) {
            tap(sheet->btn_PaymentStyle());
            QTRY_COMPARE(sheet->contentLeft(), -sheet->width());
            sheet->tableView()->selectRow(0, 1);
            QTRY_COMPARE(sheet->lbl_PaymentName()->text(), u"网银支付"_s);
        }
        tap(sheet->btn_Submit());
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, path, 1));
        QTRY_VERIFY(overlayShown(shown));
        QVERIFY(!hasFocus(m_wallet->txt_ValidateHide()));
        QCOMPARE(m_nav->viewControllers().size(), 2);
    }

    // Web pay posts the exact fen with an empty user agent and opens the
    // gateway page with the answer.
    void webTopUp()
    {
        QVERIFY(openWallet(12345));
        auto *sheet = openSheet<MyWalletPayingDetailView>(true, u"5000.01"_s);
        QVERIFY(sheet);
        tap(sheet->btn_PaymentStyle());
        QTRY_COMPARE(sheet->contentLeft(), -sheet->width());
        sheet->tableView()->selectRow(0, 1);
        QTRY_COMPARE(sheet->lbl_PaymentName()->text(), u"网银支付"_s);
        tap(sheet->btn_Submit());
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"wallet/getKuaiTopUpInfo"_s, 1));
        const SandboxRequest request = requests(u"wallet/getKuaiTopUpInfo"_s).first();
        QVERIFY2(request.body.contains("\"money\":500001"), request.body.constData());
        QVERIFY(request.json.contains(u"userAgent"_s));
        QCOMPARE(request.json.value(u"userAgent"_s).toString(), QString());
        QVERIFY(settle(m_nav, 3));
        auto *page = topAs<PaymentViewController>(m_nav);
        QVERIFY(page);
        QCOMPARE(page->title(), u"充值信息"_s);
        QCOMPARE(page->payModel().value, 1);
        QVERIFY(page->response().value(u"url"_s).toString().endsWith(u"gateway.html"_s));
        QVERIFY(page->postedForm());
    }

    // A plain-address method has no address to open: the merchant is told.
    void webAddressSaysSo()
    {
        QVERIFY(openWallet(12345));
        override(u"wallet/getTopUpList"_s,
                 {{u"status"_s, 0},
                  {u"des"_s, u""_s},
                  {u"topUpList"_s, QJsonArray{QJsonObject{{u"value"_s, 3}, {u"name"_s, u"网页支付"_s}}}}});
        m_nav->pushViewController(new ViewController, false);
        QVERIFY(settle(m_nav, 3));
        m_nav->popViewControllerAnimated(false);
        QVERIFY(settle(m_nav, 2));
        // The list is loaded once per wallet: a new wallet gets the new one.
        cleanup();
        TestKit::resetDevice();
        TestKit::signIn({.id = kMerchantWithPassword, .devicePhone = u"13800138000"_s});
        m_nav = stackWithOpener(1, &m_opener);
        m_wallet = qobject_cast<MyWalletViewController *>(
            CommonHelp::viewControllerWithStoryboardName(u"Borrow"_s, u"myWallteVC"_s));
        m_nav->pushViewController(m_wallet, false);
        QVERIFY(settle(m_nav, 2));
        QTRY_VERIFY(!m_wallet->paymentList().isEmpty() && !m_wallet->bankList().isEmpty()
                    && !m_wallet->lbl_Money()->text().isEmpty());
        m_sandbox->clearRequests();
        auto *sheet = openSheet<MyWalletPayingDetailView>(true, u"50"_s);
        QVERIFY(sheet);
        QCOMPARE(sheet->lbl_PaymentName()->text(), u"网页支付"_s);
        tap(sheet->btn_Submit());
        QTRY_VERIFY(overlayShown(u"支付地址无效，请稍后再试"_s));
        QCOMPARE(requests(u"wallet/getKuaiTopUpInfo"_s).size() + requests(u"wallet/getKuaiOneKeyTopUpInfo"_s).size(), 0);
        QCOMPARE(m_nav->viewControllers().size(), 2);
    }

    // ------------------------------------------------------------ withdrawal

    void withdrawRequest()
    {
        QVERIFY(openWallet(1000000));
        auto *sheet = openSheet<MyWalletWithdrawDetailView>(false, u"100.01"_s);
        QVERIFY(sheet);
        tap(sheet->btn_Bank());
        QTRY_COMPARE(sheet->contentLeft(), -sheet->width());
        sheet->tableView()->selectRow(0, 1);
        QTRY_COMPARE(sheet->lbl_BankName()->text(), u"工商银行(尾号5678)"_s);
        tap(sheet->btn_Submit());
        QTRY_VERIFY(barUp(m_wallet->hideTextField(), m_wallet->inputPasswordView()));
        QCOMPARE(m_wallet->selectedBankModel()->bankCardId, 502);
        SixBoxPasswordView *boxes = m_wallet->passwordView();
        typeOnPad(boxes->numberPad(), u"12345"_s);
        QCOMPARE(requests(u"wallet/extractCash"_s).size(), 0);
        typeOnPad(boxes->numberPad(), u"6"_s);
        // The sixth digit sends and the digits leave the boxes at once.
        QVERIFY(m_wallet->hideTextField()->text().isEmpty());
        for (QLineEdit *box : boxes->passwordArray())
            QVERIFY(box->text().isEmpty());
        QVERIFY(!hasFocus(m_wallet->hideTextField()));
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"wallet/extractCash"_s, 1));
        const SandboxRequest request = requests(u"wallet/extractCash"_s).first();
        QVERIFY2(request.body.contains("\"money\":10001"), request.body.constData());
        QCOMPARE(request.json.value(u"bankCardId"_s).toInteger(), 502);
        QCOMPARE(request.json.value(u"payWord"_s).toString(), u"123456"_s);
    }

    // A card is offered, and its id sent with a withdrawal, only when the
    // id is a positive whole JSON number: a card whose id is 0, below zero,
    // a fraction or a text is not listed (never sent as another id, such as
    // 601 for 601.9), and the card that names itself exactly pays.
    void cardIdsMustNameACard_data() { CardRows::addIdRows(); }
    void cardIdsMustNameACard()
    {
        QFETCH(QJsonValue, id);
        QFETCH(bool, offered);
        const QJsonObject odd{{u"bankCardId"_s, id}, {u"bankCardNum"_s, u"6222020200115678"_s},
                              {u"bankType"_s, QJsonObject{{u"name"_s, u"工商银行"_s}, {u"icon"_s, u""_s}}}};
        const QJsonObject exact{{u"bankCardId"_s, 601}, {u"bankCardNum"_s, u"6225880112341234"_s},
                                {u"bankType"_s, QJsonObject{{u"name"_s, u"招商银行"_s}, {u"icon"_s, u""_s}}}};
        QVERIFY(openWallet(1000000, kMerchantWithPassword, QJsonArray{odd, exact}));
        QCOMPARE(m_wallet->bankList().size(), offered ? 2 : 1);
        auto *sheet = openSheet<MyWalletWithdrawDetailView>(false, u"100"_s);
        QVERIFY(sheet);
        QCOMPARE(sheet->lbl_BankName()->text(), offered ? u"工商银行(尾号5678)"_s : u"招商银行(尾号1234)"_s);
        tap(sheet->btn_Bank());
        QTRY_COMPARE(sheet->contentLeft(), -sheet->width());
        const QStringList names = CardRows::names(sheet->tableView());
        QCOMPARE(names.size(), offered ? 3 : 2);
        QCOMPARE(names.contains(u"工商银行(尾号5678)"_s), offered);
        tap(sheet->btn_Back());
        QTRY_COMPARE(sheet->contentLeft(), 0);
        tap(sheet->btn_Submit());
        QTRY_VERIFY(barUp(m_wallet->hideTextField(), m_wallet->inputPasswordView()));
        typeOnPad(m_wallet->passwordView()->numberPad(), u"123456"_s);
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"wallet/extractCash"_s, 1));
        QCOMPARE(requests(u"wallet/extractCash"_s).constFirst().json.value(u"bankCardId"_s),
                 offered ? QJsonValue(12) : QJsonValue(601));
    }

    void withdrawAnswers_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("title");   // alert title; empty: no alert
        QTest::addColumn<QString>("message"); // alert message, or the overlay text without an alert
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<bool>("reloads");

        QTest::newRow("success") << u"123456"_s << QString() << QString() << QStringList() << true;
        QTest::newRow("700002") << u"111111"_s << u"温馨提示"_s << u"钱包余额不足"_s << QStringList{u"知道了"_s} << false;
        QTest::newRow("700003") << u"999999"_s << u"登录已过期"_s << u"请重新登录"_s << QStringList{u"重新登录"_s} << false;
        QTest::newRow("600002") << u"654321"_s << u" "_s << u"现金密码错误，您还可以输入4次"_s
                                << QStringList{u"重试"_s, u"忘记密码"_s} << false;
        QTest::newRow("other des") << u"888888"_s << QString() << u"提现失败，请稍后再试"_s << QStringList() << false;
    }

    void withdrawAnswers()
    {
        QFETCH(QString, password);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(QStringList, actions);
        QFETCH(bool, reloads);

        QVERIFY(openWallet(1000000));
        QVERIFY(withdrawToPasswordBar(u"20"_s));
        setBalance(998000);
        const int before = int(requests(u"merchant/getMerchantInfo"_s).size());
        typeOnPad(m_wallet->passwordView()->numberPad(), password);
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"wallet/extractCash"_s, 1));
        if (reloads) {
            QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"merchant/getMerchantInfo"_s, before + 1));
            QTRY_COMPARE(m_wallet->lbl_Money()->text(), u"9,980"_s);
            QVERIFY(!UiProbe::visibleAlert());
            // Only the loading overlay of the reload: no message about the withdrawal.
            for (const QString &shown : UiProbe::overlayTexts())
                QVERIFY2(shown.contains(u"加载"_s), qPrintable(shown));
        } else if (title.isEmpty()) {
            QTRY_VERIFY(overlayShown(message));
            QVERIFY(!UiProbe::visibleAlert());
        } else {
            QVERIFY(UiProbe::waitForAlert());
            QCOMPARE(UiProbe::alertTitle(), title);
            QCOMPARE(UiProbe::alertMessage(), message);
            QCOMPARE(UiProbe::alertActionTitles(), actions);
        }
        if (!reloads) {
            // Nothing reloaded: the balance is as it was.
            QVERIFY(UserMoves::waitForNetworkQuiet());
            QCOMPARE(int(requests(u"merchant/getMerchantInfo"_s).size()), before);
            QCOMPARE(m_wallet->lbl_Money()->text(), u"10,000"_s);
        }
        QVERIFY(!InputManager::instance()->isKeyboardVisible() || UiProbe::visibleAlert());
    }

    // "重试" brings an empty password bar back and sends the same amount and
    // card with the new digits.
    void wrongPasswordRetry()
    {
        QVERIFY(openWallet(1000000));
        QVERIFY(withdrawToPasswordBar(u"20.5"_s));
        typeOnPad(m_wallet->passwordView()->numberPad(), u"654321"_s);
        QVERIFY(UiProbe::waitForAlert());
        QVERIFY(UiProbe::clickAlertAction(u"重试"_s));
        QTRY_VERIFY(barUp(m_wallet->hideTextField(), m_wallet->inputPasswordView()));
        QVERIFY(m_wallet->hideTextField()->text().isEmpty());
        typeOnPad(m_wallet->passwordView()->numberPad(), u"123456"_s);
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"wallet/extractCash"_s, 2));
        const QList<SandboxRequest> sent = requests(u"wallet/extractCash"_s);
        QVERIFY(sent.at(1).body.contains("\"money\":2050"));
        QCOMPARE(sent.at(1).json.value(u"bankCardId"_s), sent.at(0).json.value(u"bankCardId"_s));
        QCOMPARE(sent.at(1).json.value(u"payWord"_s).toString(), u"123456"_s);
    }

    // "忘记密码" asks whether a password exists and opens the cash-password
    // menu on the wallet's stack.
    void wrongPasswordForgot()
    {
        QVERIFY(openWallet(1000000));
        QVERIFY(withdrawToPasswordBar(u"20"_s));
        typeOnPad(m_wallet->passwordView()->numberPad(), u"654321"_s);
        QVERIFY(UiProbe::waitForAlert());
        QVERIFY(UiProbe::clickAlertAction(u"忘记密码"_s));
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"account/checkPayword"_s, 2));
        QVERIFY(settle(m_nav, 3));
        QCOMPARE(QString::fromLatin1(m_nav->topViewController()->metaObject()->className()),
                 u"UpdatePaymentPasswordListViewController"_s);
    }

    void signInAgainSignsOut()
    {
        QVERIFY(openWallet(1000000));
        QVERIFY(withdrawToPasswordBar(u"20"_s));
        typeOnPad(m_wallet->passwordView()->numberPad(), u"999999"_s);
        QVERIFY(UiProbe::waitForAlert());
        QVERIFY(UiProbe::clickAlertAction(u"重新登录"_s));
        QTRY_VERIFY(signedOutToLogin());
        m_nav = nullptr;
    }

    // ------------------------------------------------------------ balance and lost answers

    // The balance is read in exact fen: past what a double holds exactly it
    // stays exact, and a figure no fen count can hold (or a runaway text)
    // shows "--" with a message, quickly, and offers no money to withdraw.
    void balanceInExactFen_data()
    {
        QTest::addColumn<QJsonValue>("money");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<qint64>("fen"); // -1: unreadable
        QTest::newRow("cents") << QJsonValue(123456) << u"1,234.56"_s << qint64(123456);
        QTest::newRow("past double as text") << QJsonValue(u"9007199254740993"_s) << u"90,071,992,547,409.93"_s
                                             << qint64(9007199254740993);
        QTest::newRow("1e30") << QJsonValue(1e30) << u"--"_s << qint64(-1);
        QTest::newRow("40,000 digits") << QJsonValue(QString(40000, u'9')) << u"--"_s << qint64(-1);
        QTest::newRow("not a number") << QJsonValue(u"abc"_s) << u"--"_s << qint64(-1);
    }

    void balanceInExactFen()
    {
        QFETCH(QJsonValue, money);
        QFETCH(QString, shown);
        QFETCH(qint64, fen);
        QVERIFY(openWallet(1000));
        override(u"merchant/getMerchantInfo"_s,
                 {{u"status"_s, 0}, {u"des"_s, u""_s},
                  {u"merchantInfo"_s, QJsonObject{{u"id"_s, kMerchantWithPassword}, {u"money"_s, money}}}});
        const int before = int(requests(u"merchant/getMerchantInfo"_s).size());
        QElapsedTimer took;
        took.start();
        m_nav->pushViewController(new ViewController, false);
        QVERIFY(settle(m_nav, 3));
        m_nav->popViewControllerAnimated(false);
        QVERIFY(settle(m_nav, 2));
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"merchant/getMerchantInfo"_s, before + 1));
        QTRY_COMPARE(m_wallet->lbl_Money()->text(), shown);
        QVERIFY2(took.elapsed() < 3000, qPrintable(u"%1 ms"_s.arg(took.elapsed())));
        QCOMPARE(m_wallet->balanceFen().value_or(-1), fen);
        if (fen < 0) {
            QTRY_VERIFY(overlayShown(u"钱包余额读取失败，请稍后再试"_s));
            // Nothing to withdraw from an unreadable balance.
            enterAmount(false, u"1"_s);
            QVERIFY(UiProbe::waitForAlert());
            QCOMPARE(UiProbe::alertMessage(), u"钱包余额不足"_s);
        }
    }

    // A withdrawal or quick pay whose answer is lost may have moved money:
    // the bars go down under the lasting notice (no network text) and the
    // balance and payments are asked for again before anything more can be
    // sent. So does a garbled answer (its "des" a number): it is no success,
    // and no refusal can be read from it. The amount and the card stay for
    // the next try of the same kind.
    void lostMoneyAnswerReloads_data()
    {
        QTest::addColumn<bool>("withdraw");
        QTest::addColumn<QString>("fault"); // "drop", "stall" or "garbled"
        QTest::newRow("withdrawal, connection dropped") << true << u"drop"_s;
        QTest::newRow("withdrawal, timed out") << true << u"stall"_s;
        QTest::newRow("withdrawal, garbled answer") << true << u"garbled"_s;
        QTest::newRow("quick pay, connection dropped") << false << u"drop"_s;
        QTest::newRow("quick pay, timed out") << false << u"stall"_s;
        QTest::newRow("quick pay, garbled answer") << false << u"garbled"_s;
    }

    void lostMoneyAnswerReloads()
    {
        QFETCH(bool, withdraw);
        QFETCH(QString, fault);
        QVERIFY(openWallet(1000000));
        const QString path = withdraw ? u"wallet/extractCash"_s : u"wallet/kuaiOneKeyTopUp"_s;
        m_sandbox->setOverride(u"merchant"_s, path,
                               fault == u"stall"_s     ? SandboxOverride::json({{u"status"_s, 0}}).delayed(LostAnswer::kBesideOthersStallMs)
                               : fault == u"garbled"_s ? SandboxOverride::json({{u"status"_s, 0}, {u"des"_s, 123456789.25}})
                                                       : SandboxOverride::drop());
        if (withdraw) {
            QVERIFY(withdrawToPasswordBar(u"20"_s));
        } else {
            auto *sheet = openSheet<MyWalletPayingDetailView>(true, u"10"_s);
            QVERIFY(sheet);
            tap(sheet->btn_Submit());
            QTRY_VERIFY(barUp(m_wallet->txt_ValidateHide(), m_wallet->validateView()));
        }
        setBalance(998000);
        const int balances = int(requests(u"merchant/getMerchantInfo"_s).size());
        const int pages = int(requests(u"merchant/getBillList"_s).size());
        // Only the money request itself waits a short while for its answer:
        // the reads before and after it keep their time on a loaded machine.
        std::optional<LostAnswer::ShortTimeouts> timeouts;
        if (fault == u"stall"_s)
            timeouts.emplace(LostAnswer::kBesideOthersTimeout);
        if (withdraw) {
            typeOnPad(m_wallet->passwordView()->numberPad(), u"123456"_s);
        } else {
            typeCode(u"123456"_s);
            tap(m_wallet->btn_Validate());
        }
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, path, 1));
        timeouts.reset();
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"merchant/getMerchantInfo"_s, balances + 1));
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"merchant/getBillList"_s, pages + 1));
        QTRY_COMPARE(m_wallet->lbl_Money()->text(), u"9,980"_s);
        QVERIFY(!InputManager::instance()->isKeyboardVisible());
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(requests(path).size(), 1);
        QTRY_VERIFY(UiProbe::alertMessage().contains(u"已重新读取"_s));
        QVERIFY(UiProbe::alertMessage().contains(u"不要重复"_s));
        QVERIFY(!LostAnswer::networkTextShown());
        const std::optional<BankCardModel> card = m_wallet->selectedBankModel();
        QVERIFY(UiProbe::clickAlertAction(u"知道了"_s));
        // The bar of the same kind opens with the amount as it was typed.
        tap(withdraw ? m_wallet->btn_WithDrawal() : m_wallet->btn_TopUp());
        QTRY_VERIFY(barUp(m_wallet->txt_MoneyHide(), m_wallet->contentView()));
        QCOMPARE(m_wallet->txt_Money()->text(), withdraw ? u"20"_s : u"10"_s);
        QVERIFY(card && m_wallet->selectedBankModel() && m_wallet->selectedBankModel()->bankCardId == card->bankCardId);
    }

    // A withdrawal or quick top-up the server made shows only in the
    // balance read after it. When that read fails, the failed state says
    // beside it that the step went through, so the merchant does not take
    // it for failed and repeat it; a balance read later takes the line away.
    void successWhoseBalanceFailedSaysSo_data()
    {
        QTest::addColumn<bool>("withdraw");
        QTest::addColumn<SandboxOverride>("balance");
        const std::pair<const char *, SandboxOverride> faults[] = {
            {"connection dropped", SandboxOverride::drop()},
            {"HTTP 500", SandboxOverride::httpError(500)},
            {"refused", SandboxOverride::json({{u"status"_s, 1}, {u"des"_s, u"系统繁忙"_s}})},
            {"figure unreadable",
             SandboxOverride::json({{u"status"_s, 0}, {u"merchantInfo"_s, QJsonObject{{u"money"_s, u"abc"_s}}}})},
        };
        for (const auto &[name, fault] : faults) {
            QTest::addRow("withdrawal, balance %s", name) << true << fault;
            QTest::addRow("quick pay, balance %s", name) << false << fault;
        }
    }

    void successWhoseBalanceFailedSaysSo()
    {
        QFETCH(bool, withdraw);
        QFETCH(SandboxOverride, balance);
        QVERIFY(openWallet(1000000));
        QVERIFY(!m_wallet->lbl_StepDone()->isVisible());
        if (withdraw) {
            QVERIFY(withdrawToPasswordBar(u"20"_s));
        } else {
            auto *sheet = openSheet<MyWalletPayingDetailView>(true, u"10"_s);
            QVERIFY(sheet);
            tap(sheet->btn_Submit());
            QTRY_VERIFY(barUp(m_wallet->txt_ValidateHide(), m_wallet->validateView()));
        }
        m_sandbox->setOverride(u"merchant"_s, u"merchant/getMerchantInfo"_s, balance);
        const int before = int(requests(u"merchant/getMerchantInfo"_s).size());
        if (withdraw) {
            typeOnPad(m_wallet->passwordView()->numberPad(), u"123456"_s);
        } else {
            typeCode(u"123456"_s);
            tap(m_wallet->btn_Validate());
        }
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"merchant/getMerchantInfo"_s, before + 1));
        const QString done = withdraw ? u"提现申请已提交"_s : u"充值申请已提交"_s;
        QTRY_VERIFY(m_wallet->lbl_StepDone()->isVisible());
        QCOMPARE(m_wallet->lbl_StepDone()->text(), done);
        // Beside the figures that did not come, in sight above them; the old
        // balance is no balance any more.
        QVERIFY(m_wallet->lbl_Money()->text() != u"10,000"_s);
        // In sight: nothing lies over it (once the overlays have gone).
        QLabel *line = m_wallet->lbl_StepDone();
        const auto inSight = [this, line] {
            const QPoint centre = line->mapTo(m_wallet->window(), line->rect().center());
            return m_wallet->window()->childAt(centre) == line;
        };
        QTRY_VERIFY(inSight());
        NoInfoView *failed = m_wallet->failedView();
        if (failed && failed->isVisible()) {
            const QRect retry(failed->actionButton()->mapTo(m_wallet, QPoint()), failed->actionButton()->size());
            QVERIFY(!QRect(line->mapTo(m_wallet, QPoint()), line->size()).intersects(retry));
        } else {
            // A figure that came but cannot be read shows as "--".
            QCOMPARE(m_wallet->lbl_Money()->text(), u"--"_s);
            const QRect money(m_wallet->lbl_Money()->mapTo(m_wallet, QPoint()), m_wallet->lbl_Money()->size());
            QVERIFY(!QRect(line->mapTo(m_wallet, QPoint()), line->size()).intersects(money));
        }
        // Nothing says the step failed.
        QVERIFY(!LostAnswer::networkTextShown());
        QVERIFY(!UiProbe::visibleAlert());
        QCOMPARE(requests(withdraw ? u"wallet/extractCash"_s : u"wallet/kuaiOneKeyTopUp"_s).size(), 1);

        // A retry that fails again keeps it in sight.
        if (failed && failed->isVisible()) {
            tap(failed->actionButton());
            QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"merchant/getMerchantInfo"_s, before + 2));
            QVERIFY(UserMoves::waitForNetworkQuiet());
            QVERIFY(line->isVisible());
            QTRY_VERIFY(inSight());
        }
        // The balance read as the wallet shows again takes it away.
        setBalance(998000);
        m_nav->pushViewController(new ViewController, false);
        QVERIFY(settle(m_nav, 3));
        m_nav->popViewControllerAnimated(false);
        QVERIFY(settle(m_nav, 2));
        QTRY_COMPARE(m_wallet->lbl_Money()->text(), u"9,980"_s);
        QVERIFY(!m_wallet->lbl_StepDone()->isVisible());
    }

    // While its own request is under way the wallet sends no second one,
    // whatever gets past the overlay (a sixth digit typed again, a second
    // tap on "确定").
    void nothingSentTwiceWhileUnderWay()
    {
        QVERIFY(openWallet(1000000));
        m_sandbox->setOverride(u"merchant"_s, u"wallet/extractCash"_s,
                               SandboxOverride::json({{u"status"_s, 0}, {u"des"_s, u""_s}}).delayed(400));
        QVERIFY(withdrawToPasswordBar(u"20"_s));
        typeOnPad(m_wallet->passwordView()->numberPad(), u"123456"_s);
        QVERIFY(JYWNetworkingHelp::isPending(m_wallet));
        emit m_wallet->passwordView()->completed(u"123456"_s);
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"wallet/extractCash"_s, 1));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(requests(u"wallet/extractCash"_s).size(), 1);
    }
};

APP_TEST_MAIN(TestTransfer)
#include "tst_transfer.moc"
