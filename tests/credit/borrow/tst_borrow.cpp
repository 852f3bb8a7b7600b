// Cash borrowing against the sandbox: the amount's whole hundreds, the
// refusals before anything is sent, the pickers and the card, and the chain
// of requests up to "提交成功" (a status that reaches the success callback
// with a "des" stops it; a failed refresh of the user's record does not).
#include "credit/borrow/BorrowTestKit.h"

#include "AppScreens.h"
#include "controls/DDProgressView.h"
#include "credit/borrow/BorrowApplyViewController.h"
#include "money/BoundCardViewController.h"
#include "money/ChooseBankCardViewController.h"
#include "net/UserDataHelp.h"
#include "support/FastAnimations.h"
#include "support/TestKit.h"
#include "support/ManualClock.h"
#include "support/TestMain.h"
#include "ui/ProblemDetailsViewController.h"

#include <QScopeGuard>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

using namespace BorrowTestKit;
using namespace CashTestHelp;
using ChooserTestKit::tapRow;

namespace {

// The text a web page shows, read by script in the test's own world (the
// page's scripts are off).
QString shownText(QWebEngineView *view)
{
    QString text;
    bool done = false;
    view->page()->runJavaScript(u"document.body ? document.body.innerText : ''"_s, QWebEngineScript::ApplicationWorld,
                                [&](const QVariant &result) {
                                    text = result.toString().trimmed();
                                    done = true;
                                });
    if (!QTest::qWaitFor([&] { return done; }, 10000))
        return u"<script did not answer>"_s;
    return text;
}

} // namespace

class TestBorrow : public QObject
{
    Q_OBJECT

    // The screens' pushes, slides and fades at a quicker pace: the checks
    // are where each move ends, not how it moves.
    FastAnimations m_fastAnimations;
    SandboxFixture m_sandbox;
    NavigationController *m_nav = nullptr;

    QList<SandboxRequest> sent(const QString &path) { return m_sandbox->requestsTo(u"app"_s, path); }

    BorrowApplyTableViewController *openForm()
    {
        ViewController *opener = nullptr;
        m_nav = stackWithOpener(1, &opener);
        auto *form = qobject_cast<BorrowApplyTableViewController *>(
            CommonHelp::viewControllerWithClassName(CreditScreens::kBorrowApplyTableViewController));
        if (!form)
            return nullptr;
        m_nav->pushViewController(form, false);
        if (!settle(m_nav, 2) || !waitForRequests(m_sandbox, u"app"_s, u"service/getExtractCashInfo"_s, 1)
            || !UserMoves::waitForNetworkQuiet())
            return nullptr;
        return form;
    }

    // A form with the amount, the 6-month term, a purpose and the first
    // card, the agreement ticked or not.
    BorrowApplyTableViewController *filledForm(const QString &amount, bool agree = true)
    {
        BorrowApplyTableViewController *form = openForm();
        if (!form)
            return nullptr;
        enterAmount(form, amount);
        if (!pick(form, true, 1) || !pick(form, false, 1) || !UserMoves::waitForNetworkQuiet())
            return nullptr;
        if (agree)
            tap(form->btn_Agree());
        return form;
    }

private slots:
    void initTestCase()
    {
        registerAppScreens();
        AppSetUp::installStatusPresenter();
    }

    void init()
    {
        TestKit::startSignedIn(m_sandbox.server());
    }

    void cleanup() { TestKit::clearScreen(); }

    // What the form shows from the data answer.
    void dataAnswer()
    {
        BorrowApplyTableViewController *form = openForm();
        QVERIFY(form);
        QCOMPARE(form->title(), u"借款申请"_s);
        QCOMPARE(form->lbl_AvailableCredit()->text(), u"5000"_s);
        QCOMPARE(form->txt_BorrowMoney()->placeholderText(), u"本次最多可借5000元"_s);
        QCOMPARE(form->borrowDayItems().size(), 3);
        QCOMPARE(form->spendMoneyItems().size(), 4);
        QCOMPARE(form->bankCardItems().size(), 2);
        QCOMPARE(form->lbl_CashWithdrawalTitle()->text(), u"招商银行(尾号1234)"_s);
        QCOMPARE(form->selectedBankCarModel()->bankCardId, 501);
        QCOMPARE(form->lbl_Price()->text(), u"--"_s);
        QCOMPARE(form->lbl_Month()->text(), u"--"_s);
        QVERIFY(!form->btn_Submit()->isEnabled());
        const SandboxRequest request = sent(u"service/getExtractCashInfo"_s).constFirst();
        QCOMPARE(request.json.value(u"merchantId"_s).toInt(), kMerchantWithPassword);
        // The bar grows across the header once.
        QTRY_COMPARE_WITH_TIMEOUT(form->progressView()->progress(), 1.0f, 3000);

        // Without a card the row asks for one and the form cannot be sent.
        m_sandbox->setOverride(u"app"_s, u"service/getExtractCashInfo"_s, SandboxOverride::json(extractCashInfo(500, false)));
        form = openForm();
        QCOMPARE(form->lbl_CashWithdrawalTitle()->text(), u"请选择银行卡"_s);
        QVERIFY(!form->selectedBankCarModel());
        enterAmount(form, u"100"_s);
        QVERIFY(pick(form, true, 0) && pick(form, false, 0));
        QTRY_COMPARE(form->lbl_Price()->text(), u"30"_s);
        QVERIFY(!form->btn_Submit()->isEnabled());
    }

    void priceText_data()
    {
        QTest::addColumn<QJsonValue>("price");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole yuan") << QJsonValue(3000) << u"30"_s;
        QTest::newRow("ten fen") << QJsonValue(6050) << u"60.5"_s;
        QTest::newRow("one fen") << QJsonValue(1) << u"0.01"_s;
        QTest::newRow("as text") << QJsonValue(u"12345"_s) << u"123.45"_s;
        QTest::newRow("no grouping") << QJsonValue(123456700) << u"1234567"_s;
        QTest::newRow("nothing") << QJsonValue(0) << u"0"_s;
        // No price: nothing is borrowed on it.
        QTest::newRow("negative") << QJsonValue(-500) << u"--"_s;
        QTest::newRow("negative, as text") << QJsonValue(u"-6050"_s) << u"--"_s;
        QTest::newRow("letters") << QJsonValue(u"abc"_s) << u"--"_s;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << u"--"_s;
        QTest::newRow("absurd") << QJsonValue(1e300) << u"--"_s;
    }

    // The price is the yuan as a plain number: no trailing zeros, no
    // grouping; one that cannot be read (or is below zero) is "--", and the
    // form cannot be sent.
    void priceText()
    {
        QFETCH(QJsonValue, price);
        QFETCH(QString, shown);
        m_sandbox->setOverride(u"app"_s, u"service/getProductPrice"_s,
                               SandboxOverride::json({{u"status"_s, 0}, {u"des"_s, u""_s}, {u"price"_s, price}}));
        BorrowApplyTableViewController *form = filledForm(u"300"_s);
        QVERIFY(form);
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"service/getProductPrice"_s, 1));
        QTRY_COMPARE(form->lbl_Price()->text(), shown);
        QCOMPARE(form->btn_Submit()->isEnabled(), shown != u"--"_s);
    }

    void normalisation_data()
    {
        QTest::addColumn<int>("available");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("amount");
        QTest::newRow("below a hundred") << 5000 << u"50"_s << u"100"_s;
        QTest::newRow("down to hundreds") << 5000 << u"250"_s << u"200"_s;
        QTest::newRow("above the limit") << 5000 << u"5070"_s << u"5000"_s;
        QTest::newRow("far above") << 5000 << u"9999"_s << u"5000"_s;
        QTest::newRow("a hundred left") << 100 << u"250"_s << u"100"_s;
        QTest::newRow("nothing typed") << 5000 << u""_s << u"100"_s;
        QTest::newRow("eleven digits") << 5000 << u"99999999999"_s << u"5000"_s;
    }

    // Ending the editing sets whole hundreds; with a term chosen the price
    // of that amount is asked for.
    void normalisation()
    {
        QFETCH(int, available);
        QFETCH(QString, typed);
        QFETCH(QString, amount);
        m_sandbox->setOverride(u"app"_s, u"service/getExtractCashInfo"_s, SandboxOverride::json(extractCashInfo(available)));
        BorrowApplyTableViewController *form = openForm();
        QVERIFY(form);
        enterAmount(form, typed);
        QCOMPARE(form->txt_BorrowMoney()->text(), amount);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QVERIFY(sent(u"service/getProductPrice"_s).isEmpty());
        QCOMPARE(form->lbl_Price()->text(), u"--"_s);

        // Leaving the field again changes nothing; the term asks the price
        // of the amount shown.
        QVERIFY(pick(form, true, 0));
        QCOMPARE(form->txt_BorrowMoney()->text(), amount);
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"service/getProductPrice"_s, 1));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(sent(u"service/getProductPrice"_s).size(), 1);
        const QJsonObject asked = sent(u"service/getProductPrice"_s).constLast().json;
        QCOMPARE(asked.value(u"money"_s).toInteger(), amount.toLongLong());
        QCOMPARE(asked.value(u"productId"_s).toInt(), 1);
        QCOMPARE(BorrowApplyTableViewController::normalisedAmount(typed.toLongLong(), available), amount.toLongLong());
    }

    // A typed amount the field cannot take as a whole number stays as
    // typed, unpriced, and is said to be wrong: "500.5" never becomes 5005
    // or 500.
    void aDecimalAmountStaysAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("a fraction") << u"500.5"_s;
        // A second point is not taken as typed: pasted, it goes in whole.
        QTest::newRow("two points, pasted") << u"5.0.0"_s;
        QTest::newRow("a point at the end") << u"500."_s;
    }

    void aDecimalAmountStaysAsTyped()
    {
        QFETCH(QString, typed);
        BorrowApplyTableViewController *form = openForm();
        QVERIFY(form);
        QVERIFY(pick(form, true, 0));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        m_sandbox->clearRequests();
        if (QString::fromLatin1(QTest::currentDataTag()).endsWith(u", pasted")) {
            form->txt_BorrowMoney()->clear();
            UserMoves::paste(form->txt_BorrowMoney(), typed);
            QTest::keyClick(form->txt_BorrowMoney(), Qt::Key_Return);
        } else {
            enterAmount(form, typed);
        }
        QCOMPARE(form->txt_BorrowMoney()->text(), typed);
        QTRY_VERIFY(overlayShown(u"请输入100元的整数倍"_s));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QVERIFY(sent(u"service/getProductPrice"_s).isEmpty());
        QCOMPARE(form->lbl_Price()->text(), u"--"_s);
    }

    // Less available than the smallest amount (or less than nothing): the
    // form says so and takes no amount, rather than making 100 of 80 and then
    // refusing it.
    void creditBelowTheSmallestAmount_data()
    {
        QTest::addColumn<int>("merchant");
        QTest::addColumn<QJsonValue>("available");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the sandbox's 13700137000") << 10088 << QJsonValue() << u"80"_s;
        QTest::newRow("99.99 left") << 10086 << QJsonValue(u"99.99"_s) << u"99.99"_s;
        QTest::newRow("nothing left") << 10086 << QJsonValue(0) << u"0"_s;
        // An account over its line: the credit as sent, and nothing to borrow.
        QTest::newRow("over the line") << 10086 << QJsonValue(-500) << u"-500"_s;
        QTest::newRow("over the line, a text") << 10086 << QJsonValue(u"-1234.5"_s) << u"-1234.5"_s;
    }

    void creditBelowTheSmallestAmount()
    {
        QFETCH(int, merchant);
        QFETCH(QJsonValue, available);
        QFETCH(QString, shown);
        TestKit::signIn({.id = merchant});
        if (!available.isNull())
            m_sandbox->setOverride(u"app"_s, u"service/getExtractCashInfo"_s, SandboxOverride::json(extractCashInfo(available)));
        BorrowApplyTableViewController *form = openForm();
        QVERIFY(form);
        QCOMPARE(form->lbl_AvailableCredit()->text(), shown);
        QCOMPARE(form->txt_BorrowMoney()->placeholderText(), u"可用额度不足100元"_s);
        QCOMPARE(form->findChild<QLabel *>(u"lbl_Advice"_s)->text(), u"当前可用额度不足100元，暂不能借款"_s);
        QVERIFY(form->txt_BorrowMoney()->isReadOnly());
        type(form->txt_BorrowMoney(), u"100"_s);
        QTest::keyClick(form->txt_BorrowMoney(), Qt::Key_Return);
        QCOMPARE(form->txt_BorrowMoney()->text(), QString());
        QVERIFY(pick(form, true, 0) && pick(form, false, 0));
        tap(form->btn_Agree());
        QVERIFY(!form->btn_Submit()->isEnabled());
        tap(form->btn_Submit());
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QVERIFY(sent(u"service/getProductPrice"_s).isEmpty());
        QVERIFY(sent(u"service/applyExtractCash"_s).isEmpty());
        QVERIFY(!UiProbe::visibleAlert());
    }

    // At eleven characters only deletions go in.
    void amountCap()
    {
        BorrowApplyTableViewController *form = openForm();
        type(form->txt_BorrowMoney(), u"1234567890123"_s);
        QCOMPARE(form->txt_BorrowMoney()->text(), u"12345678901"_s);
        QTest::keyClick(form->txt_BorrowMoney(), Qt::Key_Backspace);
        QCOMPARE(form->txt_BorrowMoney()->text(), u"1234567890"_s);
        type(form->txt_BorrowMoney(), u"x"_s);
        QCOMPARE(form->txt_BorrowMoney()->text(), u"1234567890"_s);
    }

    // The pickers: their titles, what a choice shows, and reopening on it.
    void pickers()
    {
        BorrowApplyTableViewController *form = openForm();
        enterAmount(form, u"300"_s);
        QVERIFY(tapRow(form, 1, 0));
        QCOMPARE(form->borrowPickerView()->lbl_Title()->text(), u"请选择借款天数"_s);
        QCOMPARE(form->borrowPickerView()->pickerView()->numberOfRowsInComponent(0), 3);
        form->borrowPickerView()->pickerView()->selectRow(2, 0, false);
        tap(form->borrowPickerView()->btn_Done());
        QTRY_VERIFY(!form->borrowPickerView());
        QCOMPARE(form->lbl_BorrowDay()->text(), u"12个月"_s);
        QCOMPARE(form->lbl_Month()->text(), u"12"_s);
        QTRY_COMPARE(form->lbl_Price()->text(), u"118.8"_s);
        QCOMPARE(sent(u"service/getProductPrice"_s).constLast().json.value(u"productId"_s).toInt(), 3);

        QVERIFY(tapRow(form, 1, 0));
        QCOMPARE(form->borrowPickerView()->pickerView()->selectedRowInComponent(0), 2);
        // "取消" changes nothing.
        form->borrowPickerView()->pickerView()->selectRow(0, 0, false);
        tap(form->borrowPickerView()->btn_Cancel());
        QTRY_VERIFY(!form->borrowPickerView());
        QCOMPARE(form->lbl_BorrowDay()->text(), u"12个月"_s);

        QVERIFY(pick(form, false, 3));
        QCOMPARE(form->lbl_SpendMoney()->text(), u"旅游出行"_s);
        QVERIFY(tapRow(form, 1, 1));
        QCOMPARE(form->spendMoneyPickerView()->lbl_Title()->text(), u"请选择怎么花"_s);
        QCOMPARE(form->spendMoneyPickerView()->pickerView()->selectedRowInComponent(0), 3);
        tap(form->spendMoneyPickerView()->btn_Cancel());
        QTRY_VERIFY(!form->spendMoneyPickerView());
        QVERIFY(form->btn_Submit()->isEnabled());
    }

    // Another card through money's chooser.
    void chooseCard()
    {
        BorrowApplyTableViewController *form = openForm();
        QVERIFY(tapRow(form, 2, 0));
        QVERIFY(settle(m_nav, 3));
        auto *chooser = qobject_cast<ChooseBankCardViewController *>(m_nav->topViewController());
        QVERIFY(chooser);
        QTRY_VERIFY(chooser->bankCardList().size() >= 2);
        QVERIFY(tapRow(chooser, 0, 1));
        QVERIFY(settle(m_nav, 2));
        QCOMPARE(form->selectedBankCarModel()->bankCardId, chooser ? 502 : 0);
        QCOMPARE(form->lbl_CashWithdrawalTitle()->text(), u"工商银行(尾号5678)"_s);
    }

    // A card bound from the chooser ("添加银行卡", the binding's two steps)
    // is in the chooser when it comes back, and the form takes it; against
    // a sandbox that remembers bound cards, as scripts/run's does.
    void aCardBoundInTheRunIsOffered()
    {
        m_sandbox->setRemembering(true);
        const auto forget = qScopeGuard([this] { m_sandbox->setRemembering(false); });
        BorrowApplyTableViewController *form = openForm();
        QVERIFY(form);
        QVERIFY(tapRow(form, 2, 0));
        QVERIFY(settle(m_nav, 3));
        auto *chooser = TestKit::topAs<ChooseBankCardViewController>(m_nav);
        QVERIFY(chooser);
        QTRY_COMPARE(chooser->bankCardList().size(), 2);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QVERIFY(tapRow(chooser, 1, 0));
        QVERIFY(settle(m_nav, 4));
        auto *step1 = TestKit::topAs<BoundCardViewController1>(m_nav);
        QVERIFY(step1);
        type(step1->txt_CardName(), u"6222000011112222"_s);
        tap(step1->btn_Agree());
        tap(step1->okButton());
        QVERIFY(settle(m_nav, 5));
        auto *step2 = TestKit::topAs<BoundCardViewController2>(m_nav);
        QVERIFY(step2);
        type(step2->txt_Phone(), u"13600136000"_s);
        tap(step2->okButton());
        QTRY_VERIFY(overlayShown(u"银行卡添加成功！"_s));
        QVERIFY(settle(m_nav, 3));
        QCOMPARE(m_nav->topViewController(), chooser);
        QTRY_COMPARE(chooser->bankCardList().size(), 3);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(chooser->bankCardList().last().bankCardNum, u"6222000011112222"_s);
        // Three cards: no add row.
        QCOMPARE(chooser->tableView()->numberOfSections(), 1);
        QVERIFY(tapRow(chooser, 0, 2));
        QVERIFY(settle(m_nav, 2));
        QCOMPARE(form->selectedBankCarModel()->bankCardNum, u"6222000011112222"_s);
        QVERIFY(form->lbl_CashWithdrawalTitle()->text().endsWith(u"(尾号2222)"_s));
        // The form read again offers it too.
        QVERIFY(openForm());
        QTRY_COMPARE(TestKit::topAs<BorrowApplyTableViewController>(m_nav)->bankCardItems().size(), 3);
    }

    void refusals_data()
    {
        QTest::addColumn<int>("available");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("agree");
        QTest::addColumn<QString>("overlay");
        QTest::addColumn<QString>("alert");
        QTest::addColumn<QString>("shown"); // the amount field afterwards
        const QString overLimit = u"\n\n借款金额不可超过当前可用额度\n\n"_s;
        const QString wholeHundreds = u"请输入100元的整数倍"_s;
        QTest::newRow("agreement") << 5000 << u"200"_s << false << u"请先阅读并同意提现与还款协议！"_s << QString()
                                   << u"200"_s;
        QTest::newRow("far above the limit") << 5000 << u"9999"_s << true << QString() << overLimit << u"9999"_s;
        QTest::newRow("a hundred above the limit") << 250 << u"300"_s << true << QString() << overLimit << u"300"_s;
        // Whole hundreds would change these: shown changed, not sent.
        QTest::newRow("not whole hundreds") << 5000 << u"250"_s << true << wholeHundreds << QString() << u"200"_s;
        QTest::newRow("below a hundred") << 5000 << u"50"_s << true << wholeHundreds << QString() << u"100"_s;
        QTest::newRow("whole hundreds above what is left") << 250 << u"250"_s << true << wholeHundreds << QString()
                                                           << u"200"_s;
        // No whole number: refused as typed.
        QTest::newRow("a fraction") << 5000 << u"500.5"_s << true << wholeHundreds << QString() << u"500.5"_s;
    }

    // Refused before anything is sent, also while the amount is still being
    // typed when the button is tapped: the agreement first, then an amount
    // that is no whole number, then one above the available amount; one
    // that whole hundreds would change is shown changed for another tap.
    void refusals()
    {
        QFETCH(int, available);
        QFETCH(QString, typed);
        QFETCH(bool, agree);
        QFETCH(QString, overlay);
        QFETCH(QString, alert);
        QFETCH(QString, shown);
        m_sandbox->setOverride(u"app"_s, u"service/getExtractCashInfo"_s, SandboxOverride::json(extractCashInfo(available)));
        BorrowApplyTableViewController *form = openForm();
        enterAmount(form, u"100"_s);
        QVERIFY(pick(form, true, 0) && pick(form, false, 0));
        QTRY_VERIFY(form->btn_Submit()->isEnabled());
        if (agree)
            tap(form->btn_Agree());
        form->txt_BorrowMoney()->clear();
        type(form->txt_BorrowMoney(), typed);
        QVERIFY(form->btn_Submit()->isEnabled());
        QVERIFY(UserMoves::waitForNetworkQuiet());
        m_sandbox->clearRequests();
        tap(form->btn_Submit());
        if (!overlay.isEmpty())
            QVERIFY(overlayShown(overlay));
        if (!alert.isEmpty()) {
            QVERIFY(UiProbe::waitForAlert());
            QCOMPARE(UiProbe::alertTitle(), u"温馨提示"_s);
            QCOMPARE(UiProbe::alertMessage(), alert);
            QCOMPARE(UiProbe::alertActionTitles(), QStringList{u"知道了"_s});
        } else {
            QVERIFY(!UiProbe::visibleAlert());
        }
        QCOMPARE(form->txt_BorrowMoney()->text(), shown);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QVERIFY(sent(u"service/applyExtractCash"_s).isEmpty());
        // Only the amount shown is priced.
        for (const SandboxRequest &price : sent(u"service/getProductPrice"_s))
            QCOMPARE(price.json.value(u"money"_s).toInteger(), shown.toLongLong());
    }

    // The amount shown changed by the first tap goes out with the next.
    void aChangedAmountIsSentAsShown()
    {
        BorrowApplyTableViewController *form = filledForm(u"300"_s);
        QVERIFY(form);
        form->txt_BorrowMoney()->clear();
        type(form->txt_BorrowMoney(), u"9999"_s);
        m_sandbox->clearRequests();
        tap(form->btn_Submit());
        QVERIFY(UiProbe::waitForAlert());
        TestKit::clearScreen();
        form->txt_BorrowMoney()->clear();
        type(form->txt_BorrowMoney(), u"450"_s);
        tap(form->btn_Submit());
        QCOMPARE(form->txt_BorrowMoney()->text(), u"400"_s);
        QTRY_COMPARE(form->lbl_Price()->text(), u"60.5"_s);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QVERIFY(sent(u"service/applyExtractCash"_s).isEmpty());
        TestKit::clearScreen();
        m_sandbox->setOverride(u"app"_s, u"service/applyExtractCash"_s, SandboxOverride::json({{u"status"_s, 0}}));
        tap(form->btn_Submit());
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"service/applyExtractCash"_s, 1));
        QCOMPARE(sent(u"service/applyExtractCash"_s).constFirst().json.value(u"money"_s).toInteger(), 400);
        QVERIFY(UserMoves::waitForNetworkQuiet());
    }

    // The chain: the price, the application, the refresh of the user's
    // record on the application server, and a second later "提交成功", whose
    // button returns to the screen that opened the form.
    void submission()
    {
        ManualClockScope clock;
        BorrowApplyTableViewController *form = filledForm(u"250"_s);
        QVERIFY(form);
        QCOMPARE(form->txt_BorrowMoney()->text(), u"200"_s);
        QCOMPARE(form->lbl_Price()->text(), u"60.5"_s);
        QVERIFY(form->btn_Submit()->isEnabled());
        m_sandbox->clearRequests();
        tap(form->btn_Submit());
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"merchant/getMerchantInfo"_s, 1));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QStringList order;
        for (const SandboxRequest &r : m_sandbox->requests())
            order << r.server + u':' + r.endpoint;
        QCOMPARE(order, (QStringList{u"app:service/getProductPrice"_s, u"app:service/applyExtractCash"_s,
                                     u"app:merchant/getMerchantInfo"_s}));
        const QJsonObject price = sent(u"service/getProductPrice"_s).constFirst().json;
        QCOMPARE(price.value(u"productId"_s).toInt(), 2);
        QCOMPARE(price.value(u"money"_s).toInteger(), 200);
        const QJsonObject applied = sent(u"service/applyExtractCash"_s).constFirst().json;
        QCOMPARE(applied.value(u"productId"_s).toInt(), 2);
        QCOMPARE(applied.value(u"money"_s).toInteger(), 200);
        QVERIFY(applied.value(u"money"_s).isDouble());
        QCOMPARE(applied.value(u"use"_s).toString(), u"教育培训"_s);
        QCOMPARE(applied.value(u"bankCardId"_s).toInt(), 501);
        QCOMPARE(applied.value(u"token"_s).toString(), u"sandbox-token-10086"_s);
        QCOMPARE(sent(u"merchant/getMerchantInfo"_s).constFirst().json.value(u"version"_s).toInt(), -1);
        QCOMPARE(UserDataHelp::getMerchantInfo().value(u"points"_s).toInt(), 1280);

        // A second tap while the chain is done sends nothing more.
        tap(form->btn_Submit());
        QCOMPARE(m_nav->viewControllers().size(), 2);
        clock.advance(999);
        QCOMPARE(m_nav->viewControllers().size(), 2);
        clock.advance(1);
        QVERIFY(settle(m_nav, 3));
        auto *result = qobject_cast<BorrowApplyViewController *>(m_nav->topViewController());
        QVERIFY(result);
        QCOMPARE(result->title(), u"提交成功"_s);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(sent(u"service/applyExtractCash"_s).size(), 1);
        tap(result->btn_Confirm());
        QCOMPARE(m_nav->viewControllers().size(), 1);
        QCOMPARE(m_nav->topViewController()->objectName(), u"opener"_s);
    }

    void chainPrice_data()
    {
        QTest::addColumn<QJsonObject>("answer"); // the chain's price answer
        QTest::addColumn<QString>("shown");      // the price shown after it
        QTest::addColumn<bool>("applied");       // the application went out at once
        const auto priced = [](const QJsonValue &price) {
            return QJsonObject{{u"status"_s, 0}, {u"des"_s, u""_s}, {u"price"_s, price}};
        };
        QTest::newRow("the same") << priced(6050) << u"60.5"_s << true;
        QTest::newRow("the same, as text") << priced(u"6050"_s) << u"60.5"_s << true;
        QTest::newRow("the same, status 1 without a des")
            << QJsonObject{{u"status"_s, 1}, {u"price"_s, 6050}} << u"60.5"_s << true;
        QTest::newRow("165 times") << priced(998250) << u"9982.5"_s << false;
        QTest::newRow("a fen more") << priced(6051) << u"60.51"_s << false;
        QTest::newRow("lower") << priced(3000) << u"30"_s << false;
        QTest::newRow("nothing") << priced(0) << u"0"_s << false;
        QTest::newRow("missing") << QJsonObject{{u"status"_s, 0}, {u"des"_s, u""_s}} << u"--"_s << false;
        QTest::newRow("missing, without a des") << QJsonObject{{u"status"_s, 1}} << u"--"_s << false;
        QTest::newRow("null") << priced(QJsonValue::Null) << u"--"_s << false;
        QTest::newRow("letters") << priced(u"abc"_s) << u"--"_s << false;
        QTest::newRow("negative") << priced(-500) << u"--"_s << false;
        QTest::newRow("negative, as text") << priced(u"-6050"_s) << u"--"_s << false;
        QTest::newRow("absurd") << priced(1e300) << u"--"_s << false;
    }

    // The customer borrows at the price shown when 提交 was tapped, and at
    // no other: the chain's own price answer, when it is another price or
    // none that can be read, is shown instead, nothing is sent and the form
    // keeps what was filled in. Another tap borrows at a price now shown;
    // "--" takes no tap until a price has come again.
    void chainPrice()
    {
        QFETCH(QJsonObject, answer);
        QFETCH(QString, shown);
        QFETCH(bool, applied);
        ManualClockScope clock;
        BorrowApplyTableViewController *form = filledForm(u"600"_s);
        QVERIFY(form);
        QCOMPARE(form->lbl_Price()->text(), u"60.5"_s);
        QVERIFY(form->btn_Submit()->isEnabled());
        m_sandbox->setOverride(u"app"_s, u"service/getProductPrice"_s, SandboxOverride::json(answer));
        m_sandbox->clearRequests();
        tap(form->btn_Submit());
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"service/getProductPrice"_s, 1));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(form->lbl_Price()->text(), shown);
        if (applied) {
            QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"merchant/getMerchantInfo"_s, 1));
            QVERIFY(UserMoves::waitForNetworkQuiet());
            runOutScreenDelays(clock);
            QVERIFY(settle(m_nav, 3));
            QVERIFY(qobject_cast<BorrowApplyViewController *>(m_nav->topViewController()));
            QCOMPARE(sent(u"service/applyExtractCash"_s).size(), 1);
            return;
        }
        runOutScreenDelays(clock);
        QVERIFY(sent(u"service/applyExtractCash"_s).isEmpty());
        QVERIFY(sent(u"merchant/getMerchantInfo"_s).isEmpty());
        QCOMPARE(m_nav->viewControllers().size(), 2);
        QCOMPARE(form->txt_BorrowMoney()->text(), u"600"_s);
        QCOMPARE(form->lbl_BorrowDay()->text(), u"6个月"_s);
        QCOMPARE(form->lbl_SpendMoney()->text(), u"教育培训"_s);
        QCOMPARE(form->selectedBankCarModel()->bankCardId, 501);
        QVERIFY(form->btn_Agree()->isSelected());
        const bool readable = shown != u"--"_s;
        QCOMPARE(form->btn_Submit()->isEnabled(), readable);

        TestKit::clearScreen();
        m_sandbox->clearRequests();
        if (!readable) {
            tap(form->btn_Submit());
            QVERIFY(UserMoves::waitForNetworkQuiet());
            QVERIFY(m_sandbox->requests().isEmpty());
            // The term chosen again asks for a price; the form goes out at it.
            m_sandbox->clearOverrides();
            QVERIFY(pick(form, true, 1));
            QTRY_COMPARE(form->lbl_Price()->text(), u"60.5"_s);
            QVERIFY(UserMoves::waitForNetworkQuiet());
        }
        tap(form->btn_Submit());
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"service/applyExtractCash"_s, 1));
        const QJsonObject application = sent(u"service/applyExtractCash"_s).constFirst().json;
        QCOMPARE(application.value(u"money"_s).toInteger(), 600);
        QCOMPARE(application.value(u"productId"_s).toInt(), 2);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        runOutScreenDelays(clock);
        QVERIFY(settle(m_nav, 3));
        QVERIFY(qobject_cast<BorrowApplyViewController *>(m_nav->topViewController()));
        QCOMPARE(form->lbl_Price()->text(), readable ? shown : u"60.5"_s);
    }

    void stops_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("applications");
        QTest::newRow("price refused") << u"service/getProductPrice"_s
                                       << QJsonObject{{u"status"_s, 100500}, {u"des"_s, u"暂不可借"_s}} << u"暂不可借"_s
                                       << 0;
        QTest::newRow("application passed on with a des")
            << u"service/applyExtractCash"_s << QJsonObject{{u"status"_s, 700002}, {u"des"_s, u"可用额度不足"_s}}
            << u"可用额度不足"_s << 1;
        QTest::newRow("application refused") << u"service/applyExtractCash"_s
                                             << QJsonObject{{u"status"_s, 100500}, {u"des"_s, u"审核未通过"_s}}
                                             << u"审核未通过"_s << 1;
    }

    // A step answered with a "des" ends the chain: no refresh, no result
    // page; the form keeps what was filled in and may be sent again.
    void stops()
    {
        QFETCH(QString, path);
        QFETCH(QJsonObject, answer);
        QFETCH(QString, shown);
        QFETCH(int, applications);
        ManualClockScope clock;
        BorrowApplyTableViewController *form = filledForm(u"600"_s);
        QVERIFY(form);
        m_sandbox->setOverride(u"app"_s, path, SandboxOverride::json(answer));
        m_sandbox->clearRequests();
        tap(form->btn_Submit());
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QTRY_VERIFY(overlayShown(shown));
        runOutScreenDelays(clock);
        QCOMPARE(sent(u"service/applyExtractCash"_s).size(), applications);
        QVERIFY(sent(u"merchant/getMerchantInfo"_s).isEmpty());
        QCOMPARE(m_nav->viewControllers().size(), 2);
        QCOMPARE(form->txt_BorrowMoney()->text(), u"600"_s);
        QCOMPARE(form->lbl_SpendMoney()->text(), u"教育培训"_s);

        m_sandbox->clearOverrides();
        m_sandbox->clearRequests();
        TestKit::clearScreen();
        QVERIFY2(form->btn_Submit()->isEnabled(), qPrintable(form->lbl_Price()->text()));
        QVERIFY(form->window()->isEnabled());
        tap(form->btn_Submit());
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"merchant/getMerchantInfo"_s, 1));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        runOutScreenDelays(clock);
        QVERIFY(settle(m_nav, 3));
    }

    void failedRefresh_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("server error") << 0;
        QTest::newRow("dropped") << 1;
        QTest::newRow("a des") << 2;
    }

    // The application stands, so the result page shows whatever the
    // refresh of the user's record answers; the record is kept as it was.
    void failedRefresh()
    {
        QFETCH(int, kind);
        ManualClockScope clock;
        BorrowApplyTableViewController *form = filledForm(u"500"_s);
        QVERIFY(form);
        const SandboxOverride answer = kind == 0   ? SandboxOverride::httpError(500)
                                       : kind == 1 ? SandboxOverride::drop()
                                                   : SandboxOverride::json({{u"status"_s, 700003}, {u"des"_s, u"请重新登录"_s}});
        m_sandbox->setOverride(u"app"_s, u"merchant/getMerchantInfo"_s, answer);
        tap(form->btn_Submit());
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"merchant/getMerchantInfo"_s, 1));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        runOutScreenDelays(clock);
        QVERIFY(settle(m_nav, 3));
        QVERIFY(qobject_cast<BorrowApplyViewController *>(m_nav->topViewController()));
        QVERIFY(!UserDataHelp::getMerchantInfo().contains(u"points"_s));
    }

    // The agreement shows the server's text and nothing else: the style
    // sheet, picture and frame it names are never asked for, and its
    // refresh (at once) takes the page nowhere.
    void agreementFetchesNothingAndGoesNowhere()
    {
        const QString remote = m_sandbox->rootUrl() + u"agreement/"_s;
        const QString html = u"<html><head><link rel=\"stylesheet\" href=\"%1style.css\">"
                             "<meta http-equiv=\"refresh\" content=\"0; url=%1elsewhere.html\"></head>"
                             "<body><h1>提现与还款协议</h1><img src=\"%1seal.png\">"
                             "<iframe src=\"%1frame.html\"></iframe></body></html>"_s.arg(remote);
        m_sandbox->setOverride(u"app"_s, u"protocol/getProtocolDetails"_s,
                               SandboxOverride::text(html.toUtf8(), "text/html; charset=utf-8"));
        const auto remoteRequests = [this] {
            QStringList paths;
            for (const SandboxRequest &request : m_sandbox->requests()) {
                if (request.path.contains(u"/agreement/"_s))
                    paths << request.path;
            }
            return paths;
        };
        BorrowApplyTableViewController *form = openForm();
        tap(form->btn_Protocol());
        QVERIFY(settle(m_nav, 3));
        auto *agreement = qobject_cast<ProblemDetailsViewController *>(m_nav->topViewController());
        QVERIFY(agreement);
        auto *view = qobject_cast<QWebEngineView *>(agreement->webView());
        QVERIFY(view);
        QTRY_COMPARE_WITH_TIMEOUT(shownText(view), u"提现与还款协议"_s, 20000);
        const QUrl shown = view->url();
        QCOMPARE(shown.scheme(), u"data"_s);
        // The page has loaded with what it names; a refresh would leave now.
        QVERIFY(!QTest::qWaitFor([&] { return view->url() != shown || !remoteRequests().isEmpty(); }, 2000));
        QCOMPARE(remoteRequests(), QStringList());
        QCOMPARE(shownText(view), u"提现与还款协议"_s);
        QVERIFY(!agreement->loadFailedView());
    }

    // An agreement answered with no text was not read: no blank agreement
    // opens; the customer is told, as when the answer is lost, and a tap
    // asks again.
    void emptyAgreementIsNoAgreement_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("blanks") << QByteArray(" \n\t ");
    }
    void emptyAgreementIsNoAgreement()
    {
        QFETCH(QByteArray, body);
        m_sandbox->setOverride(u"app"_s, u"protocol/getProtocolDetails"_s,
                               SandboxOverride::text(body, "text/html; charset=utf-8"));
        BorrowApplyTableViewController *form = openForm();
        tap(form->btn_Protocol());
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"protocol/getProtocolDetails"_s, 1));
        QTRY_VERIFY(overlayShown(JYWNetworkingHelp::serverErrorText()));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCoreApplication::processEvents();
        QCOMPARE(m_nav->viewControllers().size(), 2);
        QCOMPARE(m_nav->topViewController(), form);

        m_sandbox->clearOverrides();
        tap(form->btn_Protocol());
        QVERIFY(settle(m_nav, 3));
        auto *agreement = qobject_cast<ProblemDetailsViewController *>(m_nav->topViewController());
        QVERIFY(agreement);
        QVERIFY(agreement->content().contains(u"提现与还款协议"_s));
    }

    // The agreement is the server's page text; the rules a page of the site.
    void agreementAndRules()
    {
        BorrowApplyTableViewController *form = openForm();
        tap(form->btn_Protocol());
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"protocol/getProtocolDetails"_s, 1));
        QVERIFY(settle(m_nav, 3));
        const SandboxRequest page = sent(u"protocol/getProtocolDetails"_s).constFirst();
        QCOMPARE(page.method, u"GET"_s);
        QCOMPARE(page.query.queryItemValue(u"merchantId"_s), u"10086"_s);
        auto *agreement = qobject_cast<ProblemDetailsViewController *>(m_nav->topViewController());
        QVERIFY(agreement);
        QCOMPARE(agreement->title(), u"提现与还款协议"_s);
        QVERIFY(agreement->content().contains(u"<h1>提现与还款协议</h1>"_s));
        m_nav->popViewControllerAnimated(false);
        QVERIFY(settle(m_nav, 2));

        tap(qobject_cast<QAbstractButton *>(form->rightBarButtonItem()));
        QVERIFY(settle(m_nav, 3));
        auto *rules = qobject_cast<ProblemDetailsViewController *>(m_nav->topViewController());
        QVERIFY(rules);
        QCOMPARE(rules->title(), u"借款规则"_s);
        QCOMPARE(rules->url(), u"jiekuan.html"_s);
    }
};

APP_TEST_MAIN(TestBorrow)
#include "tst_borrow.moc"
