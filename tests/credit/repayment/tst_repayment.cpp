#include "credit/repayment/RepaymentTestKit.h"

#include "controls/DWRStepper.h"
#include "credit/repayment/BorrowPaygingDetailView.h"
#include "credit/repayment/PhoneVerifiViewController.h"
#include "credit/repayment/RebateViewController.h"
#include "credit/repayment/ReimbursementViewController.h"
#include "support/CardRows.h"
#include "support/FastAnimations.h"
#include "support/TestMain.h"
#include "support/LostAnswer.h"
#include "ui/BaseButton.h"
#include "ui/GradientLayer.h"
#include "ui/Palette.h"
#include "ui/InputManager.h"
#include "ui/SheetHost.h"
#include "util/MoneyHelp.h"
#include "util/TimeHelp.h"

#include <QJsonArray>
#include <QLabel>
#include <QSignalSpy>
#include <QLineEdit>

Q_DECLARE_METATYPE(SandboxOverride)

using namespace RepaymentTestKit;
using namespace Qt::StringLiterals;

// "我要还款": the month count, the pricing chain with its vouchers, the card
// sheet and the hand-over to the SMS check, against the sandbox's
// application server.
class TestRepayment : public QObject
{
    Q_OBJECT

    // The screens' pushes, slides and fades at a quicker pace: the checks
    // are where each move ends, not how it moves.
    FastAnimations m_fastAnimations;
    SandboxFixture m_sandbox;
    NavigationController *m_nav = nullptr;

    void start(int merchantId = kCustomer)
    {
        clearScreen();
        for (QWidget *sheet : SheetHost::sheets())
            delete sheet;
        m_sandbox->clearOverrides();
        m_sandbox->clearRequests();
        signIn(merchantId);
        m_nav = openerStack();
    }

    // The bill 2001 of the fixtures: twelve instalments, four repaid.
    static QJsonObject bill2001(const QJsonObject &more = {})
    {
        QJsonObject bill{{u"billId"_s, 2001}, {u"refundMoney"_s, 123450}, {u"totalMonth"_s, 12}, {u"refundMonth"_s, 4},
                         {u"startTime"_s, u"2026-08-15"_s}, {u"endTime"_s, u"2027-08-15"_s}, {u"overdueDays"_s, 0}};
        for (auto it = more.begin(); it != more.end(); ++it)
            bill.insert(it.key(), it.value());
        return bill;
    }

    ReimbursementViewController *open(const QJsonObject &bill = bill2001())
    {
        auto *repay = CommonHelp::pushRegistered<ReimbursementViewController>(
            m_nav->topViewController(), MoneyScreens::kBorrowStoryboard, CreditScreens::kReimbursementVC,
            [&bill](ReimbursementViewController *r) { r->setBillModel(BillModel::billWithDictionary(bill)); }, false);
        if (!repay || !settle(m_nav, 2))
            return nullptr;
        return repay;
    }


    QList<QJsonObject> sent(const QString &endpoint)
    {
        QList<QJsonObject> bodies;
        for (const SandboxRequest &r : m_sandbox->requestsTo(u"app"_s, endpoint))
            bodies << r.json;
        return bodies;
    }

    static QJsonObject ok(const QJsonObject &fields)
    {
        QJsonObject answer{{u"status"_s, 0}, {u"des"_s, u""_s}};
        for (auto it = fields.begin(); it != fields.end(); ++it)
            answer.insert(it.key(), it.value());
        return answer;
    }

    static QJsonObject red(qint64 id, qint64 money, qint64 type, bool chosen = false)
    {
        QJsonObject entry{{u"redPacketId"_s, id}, {u"money"_s, money}, {u"type"_s, type}, {u"use"_s, 1},
                          {u"endDate"_s, u"2027-01-01"_s}};
        if (chosen)
            entry.insert(u"choose"_s, true);
        return entry;
    }

    static QColor colour(const QLabel *label) { return label->palette().color(QPalette::WindowText); }

    static void typeCount(ReimbursementViewController *repay, const QString &text)
    {
        QLineEdit *count = repay->stepper()->countText();
        count->setFocus();
        count->selectAll();
        QTest::keyClick(count, Qt::Key_Backspace);
        type(count, text);
        QTest::keyClick(count, Qt::Key_Return);
    }

private slots:
    void initTestCase()
    {
        setUpApp();
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    }

    void cleanup()
    {
        // The stepper's last taps still have prices under way; they must not
        // reach the sandbox's record of the next test.
        QVERIFY(waitForNetworkQuiet());
        clearScreen();
        TimeHelp::setTodayProvider({});
    }

    void rowsByOverdue_data()
    {
        QTest::addColumn<int>("overdueDays");
        QTest::addColumn<int>("rows");
        QTest::newRow("not overdue") << 0 << 2;
        QTest::newRow("overdue 3 days") << 3 << 3;
    }
    void rowsByOverdue()
    {
        QFETCH(int, overdueDays);
        QFETCH(int, rows);
        start();
        ReimbursementViewController *repay =
            open(bill2001({{u"overdueDays"_s, overdueDays}, {u"overdueMoney"_s, 1500}}));
        QVERIFY(repay);
        QCOMPARE(repay->title(), u"我要还款"_s);
        // The white header texts stand on the orange wash, all over the header.
        auto *header = repay->findChild<QWidget *>(u"headerBgView"_s);
        auto *wash = repay->findChild<GradientLayer *>(u"gradientLayer"_s);
        QVERIFY(header && wash);
        QCOMPARE(wash->parentWidget(), header);
        QTRY_COMPARE(wash->geometry(), header->rect());
        QCOMPARE(header->width(), repay->width());
        QCOMPARE(repay->tableView()->numberOfRows(0), rows);
        QCOMPARE(repay->voucherRow(), rows - 1);
        QCOMPARE(repay->tableView()->cellForRow(0, rows - 1)->objectName(), u"voucherRow"_s);
        QCOMPARE(repay->tableView()->numberOfRows(1), 1);
        QCOMPARE(repay->lbl_refundMoney()->text(), u"￥1234.50"_s);
        QCOMPARE(repay->lbl_LoanTimeLimit()->text(), u"2026-08-15至2027-08-15"_s);
        QCOMPARE(repay->lbl_DelinquencyDays()->text(), QString::number(overdueDays));
        // The overdue charge shows before the first price and after it.
        QCOMPARE(repay->lbl_Delinquency()->text(), u"￥15.00"_s);
        m_sandbox->setOverride(u"app"_s, u"service/getBillRefundPrice"_s,
                               SandboxOverride::json(ok({{u"price"_s, 50000}, {u"overdueMoney"_s, 1500}})));
        repay->stepper()->incrementButtonTapped();
        QVERIFY(priced(repay));
        QCOMPARE(repay->lbl_Delinquency()->text(), u"￥15.00"_s);
        QCOMPARE(colour(repay->lbl_Delinquency()), Palette::color(Palette::red));
    }

    // Twelve instalments, four repaid: 1 to 8 months.
    // A day the bill does not hold shows as unknown, never a blank beside
    // "至".
    void aDayTheBillLacksIsUnknown_data()
    {
        QTest::addColumn<QJsonObject>("days");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no start") << QJsonObject{{u"startTime"_s, u""_s}} << u"--至2027-08-15"_s;
        QTest::newRow("no end") << QJsonObject{{u"endTime"_s, QJsonValue::Null}} << u"2026-08-15至--"_s;
    }

    void aDayTheBillLacksIsUnknown()
    {
        QFETCH(QJsonObject, days);
        QFETCH(QString, shown);
        start();
        ReimbursementViewController *repay = open(bill2001(days));
        QVERIFY(repay);
        QCOMPARE(repay->lbl_LoanTimeLimit()->text(), shown);
    }

    void typedMonthsAreClamped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("month");
        QTest::newRow("above the rest") << u"20"_s << 8;
        QTest::newRow("zero") << u"0"_s << 1;
        QTest::newRow("within") << u"5"_s << 5;
        QTest::newRow("a sixth character is not taken") << u"123456"_s << 8;
        QTest::newRow("leading zeros") << u"007"_s << 7;
    }
    void typedMonthsAreClamped()
    {
        QFETCH(QString, typed);
        QFETCH(int, month);
        start();
        ReimbursementViewController *repay = open();
        QVERIFY(repay);
        QVERIFY(priced(repay));
        QCOMPARE(repay->stepper()->maximum(), 8.0f);
        QCOMPARE(repay->stepper()->countText()->text(), u"1"_s);
        QCOMPARE(sent(u"service/getBillRefundPrice"_s).constFirst().value(u"month"_s), QJsonValue(1));
        m_sandbox->clearRequests();

        typeCount(repay, typed);
        QVERIFY(priced(repay));
        QCOMPARE(repay->month(), month);
        QCOMPARE(repay->stepper()->countText()->text(), QString::number(month));
        // Every price of the chain asks for that whole number of months.
        // The count left as it was asks for no price again.
        const QList<QJsonObject> prices = sent(u"service/getBillRefundPrice"_s);
        QCOMPARE(prices.isEmpty(), month == 1);
        for (const QJsonObject &price : prices)
            QCOMPARE(price.value(u"month"_s), QJsonValue(month));
        // The plus button stops at the rest, the minus button at one.
        for (int i = 0; i < 10; ++i)
            repay->stepper()->incrementButtonTapped();
        QCOMPARE(repay->month(), 8);
        for (int i = 0; i < 10; ++i)
            repay->stepper()->decrementButtonTapped();
        QCOMPARE(repay->month(), 1);
    }

    void priceLineAndVoucherLimit_data()
    {
        QTest::addColumn<qint64>("price");
        QTest::addColumn<qint64>("overdue");
        QTest::addColumn<QString>("paying");
        QTest::addColumn<QString>("charge");
        QTest::addColumn<int>("limit");
        QTest::newRow("with a charge") << qint64(123456) << qint64(3456) << u"￥1234.56"_s << u"￥34.56"_s << 1200;
        QTest::newRow("cut toward zero") << qint64(9999) << qint64(0) << u"￥99.99"_s << u"￥0.00"_s << 99;
        QTest::newRow("beyond float precision") << qint64(1677721701) << qint64(1) << u"￥16777217.01"_s << u"￥0.01"_s
                                                << 16777217;
    }
    void priceLineAndVoucherLimit()
    {
        QFETCH(qint64, price);
        QFETCH(qint64, overdue);
        start();
        // The vouchers' price is asked too; none here, so it is the plain price.
        m_sandbox->setOverride(u"app"_s, u"red/getRefundUsableRedList"_s,
                               SandboxOverride::json(ok({{u"reds"_s, QJsonArray{}}})));
        m_sandbox->setOverride(u"app"_s, u"service/getBillRefundPrice"_s,
                               SandboxOverride::json(ok({{u"price"_s, price}, {u"overdueMoney"_s, overdue}})));
        ReimbursementViewController *repay = open();
        QVERIFY(repay);
        QVERIFY(priced(repay));
        QTEST(repay->lbl_Payging()->text(), "paying");
        QTEST(repay->lbl_Delinquency()->text(), "charge");
        QCOMPARE(colour(repay->lbl_Payging()), Palette::color(Palette::orange));
        const QList<QJsonObject> vouchers = sent(u"red/getRefundUsableRedList"_s);
        QCOMPARE(vouchers.size(), 1);
        QFETCH(int, limit);
        QCOMPARE(vouchers.constFirst().value(u"limit"_s), QJsonValue(limit));
        QCOMPARE(vouchers.constFirst().value(u"billId"_s), QJsonValue(2001));
        QCOMPARE(repay->payingMoney(), std::optional<qint64>(price));
    }

    void voucherPreselection_data()
    {
        QTest::addColumn<QJsonArray>("reds");
        QTest::addColumn<qint64>("chosen");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("lineColour");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("opensChooser");
        QTest::newRow("the marked one") << QJsonArray{red(301, 5, 1), red(302, 10, 2, true)} << qint64(302) << u"-10"_s
                                        << QString(Palette::orange) << u"现金"_s << true;
        QTest::newRow("the first one") << QJsonArray{red(301, 5, 1), red(302, 10, 2)} << qint64(301) << u"-5"_s
                                       << QString(Palette::orange) << u"通用"_s << true;
        QTest::newRow("none usable") << QJsonArray{} << qint64(0) << u"无可用抵扣券"_s << QString(Palette::textLight)
                                     << u"通用"_s << false;
    }
    void voucherPreselection()
    {
        QFETCH(QJsonArray, reds);
        QFETCH(qint64, chosen);
        start();
        m_sandbox->setOverride(u"app"_s, u"red/getRefundUsableRedList"_s,
                               SandboxOverride::json(ok({{u"reds"_s, reds},
                                                         {u"redTypes"_s, QJsonArray{QJsonObject{{u"type"_s, 1}, {u"name"_s, u"通用"_s}}}}})));
        ReimbursementViewController *repay = open();
        QVERIFY(repay);
        QVERIFY(priced(repay));
        QTEST(repay->lbl_retabeRemind()->text(), "line");
        QTEST(QString(colour(repay->lbl_retabeRemind()).name().mid(1)), "lineColour");
        QVERIFY(repay->btn_Cash()->isVisible());
        QTEST(repay->btn_Cash()->currentTitle(), "tag");
        QCOMPARE(repay->redTypes().size(), 1);
        // Exactly the chosen voucher carries the tick.
        int ticked = 0;
        for (const RedPacketModel &each : *repay->rebateItems())
            ticked += each.isChoose() ? 1 : 0;
        QCOMPARE(ticked, chosen ? 1 : 0);

        // The price with the voucher carries it; without one the first price
        // is the price to pay, and is not asked twice.
        const QList<QJsonObject> prices = sent(u"service/getBillRefundPrice"_s);
        QCOMPARE(prices.size(), chosen ? 2 : 1);
        QCOMPARE(prices.constFirst().contains(u"redPacketId"_s), false);
        if (chosen)
            QCOMPARE(prices.constLast().value(u"redPacketId"_s), QJsonValue(chosen));
        QCOMPARE(repay->pricedRedPacketId(), chosen ? std::optional(chosen) : std::nullopt);

        QFETCH(bool, opensChooser);
        tapCell(repay->tableView(), 0, repay->voucherRow());
        if (!opensChooser) {
            QCoreApplication::processEvents();
            QCOMPARE(m_nav->viewControllers().size(), 2);
            return;
        }
        QVERIFY(settle(m_nav, 3));
        QVERIFY(topAs<RebateViewController>(m_nav));
    }

    // Back from the chooser with no voucher, then with the other one.
    void chooserDecidesTheVoucher()
    {
        start();
        ReimbursementViewController *repay = open();
        QVERIFY(repay);
        QVERIFY(priced(repay));
        QCOMPARE(repay->selectRedModel()->redPacketId, qint64(302));

        tapCell(repay->tableView(), 0, repay->voucherRow());
        QVERIFY(settle(m_nav, 3));
        auto *chooser = topAs<RebateViewController>(m_nav);
        QVERIFY(chooser);
        m_sandbox->clearRequests();
        tapCell(chooser->tableView(), 0, 0);
        QVERIFY(settle(m_nav, 2));
        QVERIFY(priced(repay));
        QCOMPARE(repay->lbl_retabeRemind()->text(), u"未使用"_s);
        QCOMPARE(colour(repay->lbl_retabeRemind()), Palette::color(Palette::textLight));
        QVERIFY(!repay->btn_Cash()->isVisible());
        QCOMPARE(sent(u"service/getBillRefundPrice"_s).size(), 1);
        QVERIFY(!sent(u"service/getBillRefundPrice"_s).constFirst().contains(u"redPacketId"_s));
        // Bill 2001, one month, no voucher.
        QCOMPARE(repay->lbl_Payging()->text(), u"￥1234.50"_s);

        tapCell(repay->tableView(), 0, repay->voucherRow());
        QVERIFY(settle(m_nav, 3));
        chooser = topAs<RebateViewController>(m_nav);
        QVERIFY(chooser);
        m_sandbox->clearRequests();
        tapCell(chooser->tableView(), 0, 1);
        QVERIFY(settle(m_nav, 2));
        QVERIFY(priced(repay));
        QCOMPARE(repay->lbl_retabeRemind()->text(), u"-5"_s);
        QCOMPARE(repay->btn_Cash()->currentTitle(), u"通用"_s);
        QCOMPARE(sent(u"service/getBillRefundPrice"_s).constFirst().value(u"redPacketId"_s), QJsonValue(301));
        QCOMPARE(repay->lbl_Payging()->text(), u"￥1229.50"_s);
    }

    // While a price of the months shown is on its way, 确认还款 opens no
    // sheet: the sheet would carry the amount of another month count (or
    // none). Once the answer is in, it opens with that answer's amount.
    void confirmWaitsForThePrice()
    {
        start();
        ReimbursementViewController *repay = open();
        QVERIFY(repay);
        QVERIFY(priced(repay));
        m_sandbox->setHandler(u"app"_s, u"service/getBillRefundPrice"_s, [this](const SandboxRequest &request) {
            return m_sandbox->fixtureAnswer(request).delayed(400);
        });
        repay->stepper()->incrementButtonTapped();
        tap(repay->btn_Confirm());
        QCoreApplication::processEvents();
        QVERIFY(!repay->payingDetailView());
        QVERIFY(priced(repay));
        tap(repay->btn_Confirm());
        QTRY_VERIFY(repay->payingDetailView() && repay->payingDetailView()->isOpen());
        // Two months of bill 2001 with the marked voucher.
        QCOMPARE(repay->payingDetailView()->payingMoney(), qint64(245900));
    }

    // "确认还款" waits for the price of the months shown: a price the server
    // refuses, or one that never comes, leaves no amount and opens no sheet.
    void noSheetWithoutAPrice_data()
    {
        QTest::addColumn<qint64>("billId");
        QTest::addColumn<QString>("told");
        QTest::addColumn<bool>("serverFails");
        QTest::newRow("refused, 700002") << qint64(2012) << u"还款通道繁忙，请稍后再试"_s << false;
        QTest::newRow("refused") << qint64(2013) << u"该账单暂不支持还款"_s << false;
        QTest::newRow("server error") << qint64(2001) << JYWNetworkingHelp::serverErrorText() << true;
    }
    void noSheetWithoutAPrice()
    {
        QFETCH(qint64, billId);
        QFETCH(QString, told);
        QFETCH(bool, serverFails);
        start();
        if (serverFails)
            m_sandbox->setOverride(u"app"_s, u"service/getBillRefundPrice"_s, SandboxOverride::httpError(500));
        ReimbursementViewController *repay = open(bill2001({{u"billId"_s, billId}}));
        QVERIFY(repay);
        QVERIFY(!repay->btn_Confirm()->isEnabled());
        QTRY_VERIFY(overlayShown(told));
        QVERIFY(waitForNetworkQuiet());
        QVERIFY(!repay->payingMoney());
        QVERIFY(repay->lbl_Payging()->text().isEmpty());
        QVERIFY(!repay->btn_Confirm()->isEnabled());
        tap(repay->btn_Confirm());
        repay->btn_ConfirmClick();
        QCoreApplication::processEvents();
        QVERIFY(!repay->payingDetailView());
        QVERIFY(SheetHost::sheets().isEmpty());

        // Once a price comes (another month count), it pays that.
        m_sandbox->clearOverrides();
        if (billId == 2001) {
            repay->stepper()->incrementButtonTapped();
            QVERIFY(priced(repay));
            QVERIFY(repay->btn_Confirm()->isEnabled());
            QCOMPARE(repay->lbl_Payging()->text(), MoneyHelp::strWithFen(*repay->payingMoney()));
        }
    }

    // A voucher chosen whose price fails: the line names the choice, the
    // amount says its price could not be read, and no amount of another
    // voucher stays beside it or goes on to the SMS check.
    // Chosen again with the server back, the line, the amount and what is
    // sent agree.
    void failedVoucherPriceLeavesNoAmount_data()
    {
        QTest::addColumn<int>("chooserRow");
        QTest::addColumn<QString>("line");
        QTest::addColumn<qint64>("redPacketId");
        QTest::addColumn<QString>("paying");
        QTest::newRow("no voucher") << 0 << u"未使用"_s << qint64(0) << u"￥1234.50"_s;
        QTest::newRow("the other voucher") << 1 << u"-5"_s << qint64(301) << u"￥1229.50"_s;
    }
    void failedVoucherPriceLeavesNoAmount()
    {
        QFETCH(int, chooserRow);
        QFETCH(QString, line);
        QFETCH(qint64, redPacketId);
        start();
        ReimbursementViewController *repay = open();
        QVERIFY(repay);
        QVERIFY(priced(repay));
        QCOMPARE(repay->pricedRedPacketId(), std::optional<qint64>(302));

        const auto choose = [&] {
            tapCell(repay->tableView(), 0, repay->voucherRow());
            QVERIFY(settle(m_nav, 3));
            auto *chooser = topAs<RebateViewController>(m_nav);
            QVERIFY(chooser);
            tapCell(chooser->tableView(), 0, chooserRow);
            QVERIFY(settle(m_nav, 2));
        };
        m_sandbox->setOverride(u"app"_s, u"service/getBillRefundPrice"_s, SandboxOverride::drop());
        choose();
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"service/getBillRefundPrice"_s, 2));
        QVERIFY(waitForNetworkQuiet());
        QTEST(repay->lbl_retabeRemind()->text(), "line");
        QCOMPARE(repay->lbl_Payging()->text(), ReimbursementViewController::priceFailedText());
        QVERIFY(!repay->payingMoney());
        QVERIFY(!repay->btn_Confirm()->isEnabled());
        repay->btn_ConfirmClick();
        QCoreApplication::processEvents();
        QVERIFY(!repay->payingDetailView());

        m_sandbox->clearOverrides();
        m_sandbox->clearRequests();
        choose();
        QVERIFY(priced(repay));
        QTEST(repay->lbl_retabeRemind()->text(), "line");
        QTEST(repay->lbl_Payging()->text(), "paying");
        QCOMPARE(repay->pricedRedPacketId(), redPacketId ? std::optional(redPacketId) : std::nullopt);
        QCOMPARE(sent(u"service/getBillRefundPrice"_s).constLast().value(u"redPacketId"_s),
                 redPacketId ? QJsonValue(redPacketId) : QJsonValue(QJsonValue::Undefined));
        BorrowPaygingDetailView *sheet = openCardSheet(repay);
        QVERIFY(sheet);
        tap(sheet->btn_Submit());
        QVERIFY(settle(m_nav, 3));
        auto *check = topAs<PhoneVerifiViewController>(m_nav);
        QVERIFY(check);
        QCOMPARE(check->redPacketId(), redPacketId ? std::optional(redPacketId) : std::nullopt);
    }

    // The bill's price and its vouchers answered with their payload only,
    // as their requests name it: an answer without a status is read as one
    // of status 0, and what it carries decides. A price left out is no
    // price (the screen shows it could not be read), never a zero; words
    // without a status are shown as the server's.
    void answersWithoutAStatus_data()
    {
        QTest::addColumn<SandboxOverride>("price");
        QTest::addColumn<SandboxOverride>("vouchers");
        QTest::addColumn<QString>("paying"); // empty: nothing priced
        QTest::addColumn<QString>("line");   // the voucher line; empty: not read at all
        QTest::addColumn<QString>("told");   // a text in an overlay; empty: none
        const QJsonArray types{QJsonObject{{u"type"_s, 1}, {u"name"_s, u"通用"_s}}};
        const SandboxOverride price = SandboxOverride::json({{u"price"_s, 50000}, {u"overdueMoney"_s, 0}});
        const SandboxOverride vouchers =
            SandboxOverride::json({{u"reds"_s, QJsonArray{red(301, 5, 1, true)}}, {u"redTypes"_s, types}});
        const QString failedLine = u"抵扣券读取失败，点击重试"_s;
        QTest::newRow("both with their payload only") << price << vouchers << u"￥500.00"_s << u"-5"_s << QString();
        QTest::newRow("status null") << SandboxOverride::json({{u"status"_s, QJsonValue::Null}, {u"price"_s, 50000}})
                                     << SandboxOverride::json({{u"status"_s, QJsonValue::Null},
                                                               {u"des"_s, QJsonValue::Null},
                                                               {u"reds"_s, QJsonArray{red(301, 5, 1, true)}},
                                                               {u"redTypes"_s, types}})
                                     << u"￥500.00"_s << u"-5"_s << QString();
        QTest::newRow("the price left out") << SandboxOverride::json({{u"overdueMoney"_s, 0}}) << vouchers << QString()
                                            << QString() << QString();
        QTest::newRow("an empty answer for the price")
            << SandboxOverride::json({}) << vouchers << QString() << QString() << QString();
        QTest::newRow("the price refused in words")
            << SandboxOverride::json({{u"des"_s, u"账单已结清"_s}}) << vouchers << QString() << QString()
            << u"账单已结清"_s;
        QTest::newRow("the vouchers refused in words")
            << price << SandboxOverride::json({{u"des"_s, u"红包系统维护中"_s}}) << u"￥500.00"_s << failedLine
            << u"红包系统维护中"_s;
        // Nothing said at all is no empty list: the line says the vouchers
        // were not read, never "无可用抵扣券".
        QTest::newRow("an empty answer for the vouchers")
            << price << SandboxOverride::json({}) << u"￥500.00"_s << failedLine << JYWNetworkingHelp::serverErrorText();
        QTest::newRow("the vouchers' list not a list") << price << SandboxOverride::json({{u"reds"_s, u"301"_s}})
                                                       << u"￥500.00"_s << failedLine
                                                       << JYWNetworkingHelp::serverErrorText();
    }
    void answersWithoutAStatus()
    {
        QFETCH(SandboxOverride, price);
        QFETCH(SandboxOverride, vouchers);
        QFETCH(QString, paying);
        QFETCH(QString, line);
        QFETCH(QString, told);
        start();
        m_sandbox->setOverride(u"app"_s, u"service/getBillRefundPrice"_s, price);
        m_sandbox->setOverride(u"app"_s, u"red/getRefundUsableRedList"_s, vouchers);
        ReimbursementViewController *repay = open();
        QVERIFY(repay);
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"service/getBillRefundPrice"_s, 1));
        if (!told.isEmpty())
            QTRY_VERIFY2(overlayShown(told), qPrintable(UiProbe::overlayTexts().join(u", "_s)));
        QVERIFY(waitForNetworkQuiet());
        if (told.isEmpty())
            QVERIFY2(!overlayShown(JYWNetworkingHelp::serverErrorText()), "the answer was taken for a garbled one");
        const bool covered = repay->failedView() && repay->failedView()->isVisible();
        if (paying.isEmpty()) {
            // Not priced: the screen lies under its failed state, and the
            // vouchers are never asked for a price that did not come.
            QVERIFY(covered);
            QVERIFY(!repay->payingMoney());
            QVERIFY(!repay->btn_Confirm()->isEnabled());
            QVERIFY(sent(u"red/getRefundUsableRedList"_s).isEmpty());
            return;
        }
        QVERIFY(!covered);
        QVERIFY(priced(repay));
        QCOMPARE(repay->lbl_Payging()->text(), paying);
        QCOMPARE(repay->lbl_retabeRemind()->text(), line);
        QCOMPARE(sent(u"red/getRefundUsableRedList"_s).size(), 1);
        // The voucher the list chose is the one priced.
        QCOMPARE(repay->pricedRedPacketId(), line == u"-5"_s ? std::optional<qint64>(301) : std::nullopt);
        QVERIFY(repay->btn_Confirm()->isEnabled());
    }

    // A voucher list that leaves no voucher to apply (none, garbled, refused
    // or failed) leaves the first price as the one to pay: one move of the
    // month count asks for it once.
    void noVoucherNoSecondPrice_data()
    {
        QTest::addColumn<SandboxOverride>("vouchers");
        QTest::addColumn<QString>("line");
        const QString failed = u"抵扣券读取失败，点击重试"_s;
        QTest::newRow("none usable") << SandboxOverride::json(ok({{u"reds"_s, QJsonArray{}}})) << u"无可用抵扣券"_s;
        QTest::newRow("wrong types") << SandboxOverride::json(ok({{u"reds"_s, u"301"_s}, {u"redTypes"_s, QJsonValue()}}))
                                     << failed;
        QTest::newRow("refused, 700001")
            << SandboxOverride::json({{u"status"_s, 700001}, {u"des"_s, u"红包系统维护中"_s}}) << failed;
        QTest::newRow("server error") << SandboxOverride::httpError(500) << failed;
    }
    void noVoucherNoSecondPrice()
    {
        QFETCH(SandboxOverride, vouchers);
        start();
        m_sandbox->setOverride(u"app"_s, u"red/getRefundUsableRedList"_s, vouchers);
        ReimbursementViewController *repay = open();
        QVERIFY(repay);
        QVERIFY(priced(repay));
        m_sandbox->clearRequests();
        repay->stepper()->incrementButtonTapped();
        QVERIFY(priced(repay));
        QCOMPARE(sent(u"red/getRefundUsableRedList"_s).size(), 1);
        const QList<QJsonObject> prices = sent(u"service/getBillRefundPrice"_s);
        QCOMPARE(prices.size(), 1);
        QVERIFY(!prices.constFirst().contains(u"redPacketId"_s));
        QTEST(repay->lbl_retabeRemind()->text(), "line");
        // Two months of bill 2001 without a voucher.
        QCOMPARE(repay->payingMoney(), std::optional<qint64>(246900));
        QCOMPARE(repay->lbl_Payging()->text(), u"￥2469.00"_s);
        QVERIFY(!repay->pricedRedPacketId());
        QVERIFY(repay->btn_Confirm()->isEnabled());
    }

    // Vouchers that could not be read (the connection dropped, the answer
    // stalled past the time-out, a server error, text that is no JSON, a
    // list of the wrong type) are no "无可用抵扣券": the line says they could
    // not be read. The amount shown is what confirming would pay, the price
    // without a voucher, and no voucher goes with it; a tap on the line reads
    // the vouchers again, and with them the voucher applied and its price.
    void failedVoucherReadSaysSo_data()
    {
        QTest::addColumn<SandboxOverride>("vouchers");
        QTest::newRow("connection dropped") << SandboxOverride::drop();
        QTest::newRow("answer stalled")
            << SandboxOverride::json(ok({{u"reds"_s, QJsonArray{}}})).delayed(LostAnswer::kBesideOthersStallMs);
        QTest::newRow("server error") << SandboxOverride::httpError(500);
        QTest::newRow("not JSON") << SandboxOverride::text("<html>busy</html>", "text/html");
        QTest::newRow("list of the wrong type") << SandboxOverride::json(ok({{u"reds"_s, QJsonObject{}}}));
    }
    void failedVoucherReadSaysSo()
    {
        QFETCH(SandboxOverride, vouchers);
        start();
        const LostAnswer::ShortTimeouts timeouts(LostAnswer::kBesideOthersTimeout);
        m_sandbox->setOverride(u"app"_s, u"red/getRefundUsableRedList"_s, vouchers);
        ReimbursementViewController *repay = open();
        QVERIFY(repay);
        QVERIFY(priced(repay));
        QCOMPARE(repay->lbl_retabeRemind()->text(), u"抵扣券读取失败，点击重试"_s);
        QCOMPARE(colour(repay->lbl_retabeRemind()), Palette::color(Palette::red));
        QVERIFY(!repay->btn_Cash()->isVisible());
        QCOMPARE(repay->payingMoney(), std::optional<qint64>(123450));
        QCOMPARE(repay->lbl_Payging()->text(), u"￥1234.50"_s);
        QVERIFY(!repay->pricedRedPacketId());
        QVERIFY(repay->btn_Confirm()->isEnabled());

        // A tap on the line reads the vouchers again (no chooser opens).
        m_sandbox->clearOverrides();
        m_sandbox->clearRequests();
        tapCell(repay->tableView(), 0, repay->voucherRow());
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"red/getRefundUsableRedList"_s, 1));
        QVERIFY(priced(repay));
        QCOMPARE(m_nav->viewControllers().size(), 2);
        QCOMPARE(sent(u"red/getRefundUsableRedList"_s).constFirst().value(u"limit"_s), QJsonValue(1234));
        QCOMPARE(repay->lbl_retabeRemind()->text(), u"-10"_s);
        QCOMPARE(repay->pricedRedPacketId(), std::optional<qint64>(302));
        QCOMPARE(repay->payingMoney(), std::optional<qint64>(122450));
        QCOMPARE(repay->lbl_Payging()->text(), u"￥1224.50"_s);
        QCOMPARE(sent(u"service/getBillRefundPrice"_s).constLast().value(u"redPacketId"_s), QJsonValue(302));
    }

    // The bill read again (after a lost repayment) and then its price not:
    // the amount's line says the price could not be read, in red, and a tap
    // on it asks again; the voucher line names no voucher list that was
    // never asked for ("--", no type tag, never "无可用抵扣券"); nothing can
    // be confirmed until the price has come.
    void aPriceFailedAfterTheBillReadAgainSaysSo_data()
    {
        QTest::addColumn<SandboxOverride>("price");
        QTest::newRow("connection dropped") << SandboxOverride::drop();
        QTest::newRow("server error") << SandboxOverride::httpError(500);
        QTest::newRow("refused") << SandboxOverride::json({{u"status"_s, 1}, {u"des"_s, u"系统繁忙"_s}});
        QTest::newRow("price unreadable") << SandboxOverride::json(ok({{u"price"_s, u"abc"_s}}));
    }
    void aPriceFailedAfterTheBillReadAgainSaysSo()
    {
        QFETCH(SandboxOverride, price);
        start();
        ReimbursementViewController *repay = open();
        QVERIFY(repay);
        QVERIFY(priced(repay));
        QVERIFY(repay->btn_Cash()->isVisible());
        m_sandbox->setOverride(u"app"_s, u"service/getBillRefundPrice"_s, price);
        m_sandbox->clearRequests();
        repay->reloadBill();
        QVERIFY(waitForRequests(m_sandbox, u"opi"_s, u"opi/getBillInfo"_s, 1));
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"service/getBillRefundPrice"_s, 1));
        QVERIFY(waitForNetworkQuiet());
        QCOMPARE(repay->lbl_Payging()->text(), ReimbursementViewController::priceFailedText());
        QCOMPARE(colour(repay->lbl_Payging()), Palette::color(Palette::red));
        QCOMPARE(repay->lbl_retabeRemind()->text(), MoneyHelp::unreadableText());
        QVERIFY(!repay->btn_Cash()->isVisible());
        QVERIFY(sent(u"red/getRefundUsableRedList"_s).isEmpty());
        QVERIFY(!repay->payingMoney());
        QVERIFY(!repay->btn_Confirm()->isEnabled());
        QVERIFY(!repay->failedView() || !repay->failedView()->isVisible());

        // A tap on the line asks for the price again; with the server back
        // the amount, the voucher and "确认还款" are there.
        m_sandbox->clearOverrides();
        tapCell(repay->tableView(), 1, 0);
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"service/getBillRefundPrice"_s, 2));
        QVERIFY(priced(repay));
        QCOMPARE(repay->lbl_retabeRemind()->text(), u"-10"_s);
        QVERIFY(repay->btn_Cash()->isVisible());
        QCOMPARE(repay->lbl_Payging()->text(), u"￥1224.50"_s);
        QCOMPARE(colour(repay->lbl_Payging()), Palette::color(Palette::orange));
        QVERIFY(repay->btn_Confirm()->isEnabled());
    }

    // The months field's pad goes down on a tap beside it (and the count
    // typed counts), so "确认还款" under it can be reached.
    void padGoesOnATapBeside_data()
    {
        QTest::addColumn<QString>("beside");
        QTest::newRow("the header") << u"lbl_refundMoney"_s;
        QTest::newRow("the amount row") << u"payingRow"_s;
        QTest::newRow("the months row") << u"monthsRow"_s;
    }
    void padGoesOnATapBeside()
    {
        QFETCH(QString, beside);
        start();
        ReimbursementViewController *repay = open();
        QVERIFY(repay);
        QVERIFY(priced(repay));
        QLineEdit *count = repay->stepper()->countText();
        QTest::mouseClick(count, Qt::LeftButton);
        QTRY_VERIFY(InputManager::instance()->isKeyboardVisible());
        QCOMPARE(InputManager::inputView(count)->objectName(), u"countPad"_s);
        count->selectAll();
        type(count, u"3"_s);
        QVERIFY(InputManager::instance()->keyboardFrame().intersects(
            QRect(repay->btn_Confirm()->mapTo(repay->window(), QPoint(0, 0)), repay->btn_Confirm()->size())));

        auto *target = repay->findChild<QWidget *>(beside);
        QVERIFY(target && target->isVisible());
        QVERIFY(UiProbe::waitForNoOverlay());
        QVERIFY(UserMoves::tapAt(repay->window(), target->mapTo(repay->window(), QPoint(5, target->height() / 2))));
        QTRY_VERIFY(!InputManager::instance()->isKeyboardVisible());
        QVERIFY(!count->hasFocus());
        QCOMPARE(repay->month(), 3);
        QVERIFY(priced(repay));
        tap(repay->btn_Confirm());
        QTRY_VERIFY(repay->payingDetailView() && repay->payingDetailView()->isOpen());
    }

    // The bill read again (as after a lost answer) switches "确认还款" off
    // until it is priced again; the focus it had after its tap does not go
    // on to the months field: no pad rises by itself. A tap on the field
    // still raises it.
    void aBillReadAgainRaisesNoPad()
    {
        start();
        ReimbursementViewController *repay = open();
        QVERIFY(repay);
        QVERIFY(priced(repay));
        QPointer<BorrowPaygingDetailView> sheet = openCardSheet(repay);
        QVERIFY(sheet);
        tap(sheet->btn_Cancel());
        QTRY_VERIFY(sheet.isNull());
        QTRY_VERIFY(repay->btn_Confirm()->hasFocus());
        QSignalSpy pad(InputManager::instance(), &InputManager::keyboardWillShow);
        repay->reloadBill();
        QVERIFY(waitForRequests(m_sandbox, u"opi"_s, u"opi/getBillInfo"_s, 1));
        QVERIFY(waitForNetworkQuiet());
        QVERIFY(priced(repay));
        QCOMPARE(pad.size(), 0);
        QVERIFY(!repay->stepper()->countText()->hasFocus());
        QVERIFY(!InputManager::instance()->isKeyboardVisible());

        QTest::mouseClick(repay->stepper()->countText(), Qt::LeftButton);
        QTRY_VERIFY(InputManager::instance()->isKeyboardVisible());
    }

    // The voucher chooser pushed while the pad is up shows no pad.
    void chooserShowsNoPad()
    {
        start();
        ReimbursementViewController *repay = open();
        QVERIFY(repay);
        QVERIFY(priced(repay));
        QTest::mouseClick(repay->stepper()->countText(), Qt::LeftButton);
        QTRY_VERIFY(InputManager::instance()->isKeyboardVisible());
        tapCell(repay->tableView(), 0, repay->voucherRow());
        QVERIFY(settle(m_nav, 3));
        QVERIFY(topAs<RebateViewController>(m_nav));
        QTRY_VERIFY(!InputManager::instance()->isKeyboardVisible());
        QVERIFY(!repay->stepper()->countText()->hasFocus());
        // The month count did not change, so nothing was priced again.
        QVERIFY(waitForNetworkQuiet());
        QCOMPARE(repay->month(), 1);
        QCOMPARE(repay->pricedRedPacketId(), std::optional<qint64>(302));
    }

    // One confirm of the card sheet opens one SMS check and asks one code,
    // whatever reaches its button: two clicks, Space twice, Space and Return.
    void sheetConfirmOpensOneCheck_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("two clicks") << u"clicks"_s;
        QTest::newRow("Space twice") << u"spaces"_s;
        QTest::newRow("Space and Return") << u"keys"_s;
    }
    void sheetConfirmOpensOneCheck()
    {
        QFETCH(QString, how);
        start();
        ReimbursementViewController *repay = open();
        QVERIFY(repay);
        QVERIFY(priced(repay));
        BorrowPaygingDetailView *sheet = openCardSheet(repay);
        QVERIFY(sheet);
        BaseButton *submit = sheet->btn_Submit();
        if (how == u"clicks"_s) {
            QTest::mouseClick(submit, Qt::LeftButton);
            QTest::mouseClick(submit, Qt::LeftButton);
        } else {
            submit->setFocus();
            QTest::keyClick(submit, Qt::Key_Space);
            QTest::keyClick(submit, how == u"spaces"_s ? Qt::Key_Space : Qt::Key_Return);
        }
        QVERIFY2(settle(m_nav, 3), qPrintable(stackNames(m_nav).join(u", "_s)));
        QVERIFY(topAs<PhoneVerifiViewController>(m_nav));
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"service/getKuaiOneKeyRepayInfo"_s, 1));
        QVERIFY(waitForNetworkQuiet());
        QCOMPARE(m_nav->viewControllers().size(), 3);
        QCOMPARE(sent(u"service/getKuaiOneKeyRepayInfo"_s).size(), 1);
    }

    // The chooser goes with its whole stack when a new root comes (a
    // sign-out): the repayment below it asks for no price then.
    void chooserLeavingWithItsStackPricesNothing()
    {
        start();
        ReimbursementViewController *repay = open();
        QVERIFY(repay);
        QVERIFY(priced(repay));
        tapCell(repay->tableView(), 0, repay->voucherRow());
        QVERIFY(settle(m_nav, 3));
        QVERIFY(topAs<RebateViewController>(m_nav));
        m_sandbox->clearRequests();
        TestKit::resetDevice();
        QVERIFY(waitForNetworkQuiet());
        QCOMPARE(sent(u"service/getBillRefundPrice"_s).size(), 0);
    }

    // A price answer for a month count no longer shown is dropped: the sheet
    // gets the amount of the months shown, and the SMS check those months.
    void latePriceIsDropped()
    {
        start();
        m_sandbox->setHandler(u"app"_s, u"service/getBillRefundPrice"_s, [this](const SandboxRequest &request) {
            const SandboxOverride answer = m_sandbox->fixtureAnswer(request);
            // One month answers late, after two months have been asked for.
            return request.json.value(u"month"_s).toInt() == 1 ? answer.delayed(800) : answer;
        });
        ReimbursementViewController *repay = open();
        QVERIFY(repay);
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"service/getBillRefundPrice"_s, 1));
        repay->stepper()->incrementButtonTapped();
        QVERIFY(priced(repay));
        QVERIFY(waitForNetworkQuiet(5000));
        // Two months of bill 2001 with the marked voucher (10 yuan off).
        QCOMPARE(repay->month(), 2);
        QCOMPARE(repay->lbl_Payging()->text(), u"￥2459.00"_s);
        QCOMPARE(repay->payingMoney(), std::optional<qint64>(245900));
        // Only the chain of two months went on to the vouchers.
        const QList<QJsonObject> vouchers = sent(u"red/getRefundUsableRedList"_s);
        QCOMPARE(vouchers.size(), 1);
        QCOMPARE(vouchers.constFirst().value(u"limit"_s), QJsonValue(2469));

        BorrowPaygingDetailView *sheet = openCardSheet(repay);
        QVERIFY(sheet);
        QCOMPARE(sheet->payingMoney(), qint64(245900));
        QCOMPARE(sheet->lbl_Paying()->text(), u"2,459"_s);
        tap(sheet->btn_Submit());
        QVERIFY(settle(m_nav, 3));
        auto *check = topAs<PhoneVerifiViewController>(m_nav);
        QVERIFY(check);
        QCOMPARE(check->month(), 2);
        QCOMPARE(check->redPacketId(), std::optional<qint64>(302));
        QCOMPARE(check->bankCardModel()->bankCardId, qint64(602));
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"service/getKuaiOneKeyRepayInfo"_s, 1));
        const QJsonObject code = sent(u"service/getKuaiOneKeyRepayInfo"_s).constFirst();
        QCOMPARE(code.value(u"month"_s), QJsonValue(2));
        QCOMPARE(code.value(u"redPacketId"_s), QJsonValue(302));
        QCOMPARE(code.value(u"bankCardId"_s), QJsonValue(602));
        // The sheet waits out of sight and comes back with the repayment.
        QVERIFY(!sheet->isVisible() || SheetHost::opacity(sheet) == 0.0);
        m_nav->popViewControllerAnimated(false);
        QVERIFY(settle(m_nav, 2));
        QTRY_COMPARE(SheetHost::opacity(sheet), 1.0);
        QVERIFY(sheet->isVisible());
    }

    void cardsOfTheCustomer_data()
    {
        QTest::addColumn<int>("customer");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<qint64>("paying");
        QTest::newRow("two cards: the last pays") << kCustomer << u"工商银行(尾号5678)"_s << qint64(602);
        QTest::newRow("no card") << kCustomerWithoutBills << u"未添加银行卡"_s << qint64(0);
    }
    void cardsOfTheCustomer()
    {
        QFETCH(int, customer);
        QFETCH(qint64, paying);
        start(customer);
        ReimbursementViewController *repay = open();
        QVERIFY(repay);
        QVERIFY(priced(repay));
        QCOMPARE(m_sandbox->requestsTo(u"app"_s, u"wallet/getBankCardList"_s).size(), 1);
        QCOMPARE(repay->selctedBankModel().has_value(), paying != 0);
        BorrowPaygingDetailView *sheet = openCardSheet(repay);
        QVERIFY(sheet);
        QTEST(sheet->lbl_BankName()->text(), "shown");
        tap(sheet->btn_Submit());
        QVERIFY(settle(m_nav, 3));
        auto *check = topAs<PhoneVerifiViewController>(m_nav);
        QVERIFY(check);
        QCOMPARE(check->bankCardModel().has_value(), paying != 0);
        if (paying)
            QCOMPARE(check->bankCardModel()->bankCardId, paying);
    }

    // A card is offered, and its id sent with the repayment, only when the
    // id is a positive whole JSON number: a card whose id is 0, below zero,
    // a fraction or a text is not listed (never sent as 0, -7, or 1 for
    // 1.5), and the last card that names itself exactly pays.
    void cardIdsMustNameACard_data() { CardRows::addIdRows(); }
    void cardIdsMustNameACard()
    {
        QFETCH(QJsonValue, id);
        QFETCH(bool, offered);
        start();
        const QJsonObject exact{{u"bankCardId"_s, 601}, {u"bankCardNum"_s, u"6225880112341234"_s},
                                {u"bankType"_s, QJsonObject{{u"name"_s, u"招商银行"_s}, {u"icon"_s, u""_s}}}};
        const QJsonObject odd{{u"bankCardId"_s, id}, {u"bankCardNum"_s, u"6222020200115678"_s},
                              {u"bankType"_s, QJsonObject{{u"name"_s, u"工商银行"_s}, {u"icon"_s, u""_s}}}};
        m_sandbox->setOverride(u"app"_s, u"wallet/getBankCardList"_s,
                               SandboxOverride::json(ok({{u"bankCardList"_s, QJsonArray{exact, odd}}})));
        ReimbursementViewController *repay = open();
        QVERIFY(repay);
        QVERIFY(priced(repay));
        QCOMPARE(repay->bankCardArray().size(), offered ? 2 : 1);
        BorrowPaygingDetailView *sheet = openCardSheet(repay);
        QVERIFY(sheet);
        QCOMPARE(sheet->lbl_BankName()->text(), offered ? u"工商银行(尾号5678)"_s : u"招商银行(尾号1234)"_s);
        tap(sheet->btn_PaymentStyle());
        QTRY_VERIFY(sheet->isShowingChoicePage() && sheet->contentLeft() == -sheet->contentView()->width());
        const QStringList names = CardRows::names(sheet->tableView());
        QCOMPARE(names.size(), offered ? 3 : 2);
        QCOMPARE(names.contains(u"工商银行(尾号5678)"_s), offered);
        tap(sheet->btn_Back());
        QTRY_COMPARE(sheet->contentLeft(), 0);
        tap(sheet->btn_Submit());
        QVERIFY(settle(m_nav, 3));
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"service/getKuaiOneKeyRepayInfo"_s, 1));
        QCOMPARE(sent(u"service/getKuaiOneKeyRepayInfo"_s).constFirst().value(u"bankCardId"_s),
                 offered ? QJsonValue(12) : QJsonValue(601));
    }

    // A read of the cards that failed (the connection dropped, or the answer
    // stalled past the time-out) is no "no card": the sheet says the read
    // failed, offers no card, and its confirm sends neither the code request
    // nor a repayment; a tap on the card line reads the cards again, and then
    // the repayment goes on with a card. While that read is under way the
    // sheet says so and confirms nothing either. A list that came back empty
    // is the customer's "no card", as ever.
    void failedCardReadIsNoEmptyList_data()
    {
        QTest::addColumn<QString>("fault"); // "drop", "stall" or "empty"
        QTest::newRow("connection dropped") << u"drop"_s;
        QTest::newRow("answer stalled") << u"stall"_s;
        QTest::newRow("empty list: no card") << u"empty"_s;
    }
    void failedCardReadIsNoEmptyList()
    {
        QFETCH(QString, fault);
        start();
        const LostAnswer::ShortTimeouts timeouts(LostAnswer::kBesideOthersTimeout);
        const SandboxOverride stalled =
            SandboxOverride::json(ok({{u"bankCardList"_s, QJsonArray()}})).delayed(LostAnswer::kBesideOthersStallMs);
        const SandboxOverride answer = fault == u"drop"_s    ? SandboxOverride::drop()
                                       : fault == u"stall"_s ? stalled
                                                             : SandboxOverride::json(ok({{u"bankCardList"_s, QJsonArray()}}));
        m_sandbox->setOverride(u"app"_s, u"wallet/getBankCardList"_s, answer);
        ReimbursementViewController *repay = open();
        QVERIFY(repay);
        QVERIFY(priced(repay));
        QCOMPARE(m_sandbox->requestsTo(u"app"_s, u"wallet/getBankCardList"_s).size(), 1);
        QPointer<BorrowPaygingDetailView> sheet = openCardSheet(repay);
        QVERIFY(sheet);
        const auto nothingSent = [this] {
            return waitForNetworkQuiet() && sent(u"service/getKuaiOneKeyRepayInfo"_s).isEmpty()
                && sent(u"service/kuaiOneKeyRepay"_s).isEmpty() && m_nav->viewControllers().size() == 2;
        };

        if (fault == u"empty"_s) {
            QCOMPARE(sheet->lbl_BankName()->text(), u"未添加银行卡"_s);
            tap(sheet->btn_PaymentStyle());
            QTRY_VERIFY(sheet->isShowingChoicePage() && sheet->contentLeft() == -sheet->contentView()->width());
            QCOMPARE(CardRows::names(sheet->tableView()), QStringList{u"添加新卡"_s});
            tap(sheet->btn_Back());
            QTRY_COMPARE(sheet->contentLeft(), 0);
            tap(sheet->btn_Submit());
            QVERIFY(settle(m_nav, 3));
            auto *check = topAs<PhoneVerifiViewController>(m_nav);
            QVERIFY(check);
            QVERIFY(!check->bankCardModel().has_value());
            return;
        }

        QVERIFY(!sheet->lbl_BankName()->text().contains(u"未添加银行卡"_s));
        CardRows::failedReadHoldsConfirm(sheet.data(), sheet->btn_PaymentStyle(), m_sandbox, u"app"_s,
                                         fault == u"stall"_s, nothingSent);
        if (QTest::currentTestFailed())
            return;

        // Once the cards can be read, a tap on the failed line reads them.
        const int reads = int(m_sandbox->requestsTo(u"app"_s, u"wallet/getBankCardList"_s).size());
        m_sandbox->clearOverrides();
        tap(sheet->btn_PaymentStyle());
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"wallet/getBankCardList"_s, reads + 1));
        QTRY_COMPARE(sheet->lbl_BankName()->text(), u"工商银行(尾号5678)"_s);
        QVERIFY(waitForNetworkQuiet());
        tap(sheet->btn_PaymentStyle());
        QTRY_VERIFY(sheet->isShowingChoicePage() && sheet->contentLeft() == -sheet->contentView()->width());
        QCOMPARE(CardRows::names(sheet->tableView()).size(), 3);
        QCOMPARE(CardRows::names(sheet->tableView()).last(), u"添加新卡"_s);
        tap(sheet->btn_Back());
        QTRY_COMPARE(sheet->contentLeft(), 0);
        tap(sheet->btn_Submit());
        QVERIFY(settle(m_nav, 3));
        auto *check = topAs<PhoneVerifiViewController>(m_nav);
        QVERIFY(check);
        QCOMPARE(check->bankCardModel()->bankCardId, qint64(602));
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"service/getKuaiOneKeyRepayInfo"_s, 1));
        QCOMPARE(sent(u"service/getKuaiOneKeyRepayInfo"_s).constFirst().value(u"bankCardId"_s), QJsonValue(602));
    }

    // A quick second click on "确认还款" lands where the sheet it opened is
    // coming up: it leaves the sheet open. A tap beside the sheet once it
    // is up still closes it.
    void quickSecondClickKeepsTheSheet_data()
    {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("two taps") << false;
        QTest::newRow("a double click") << true;
    }
    void quickSecondClickKeepsTheSheet()
    {
        QFETCH(bool, doubleClick);
        start();
        ReimbursementViewController *repay = open();
        QVERIFY(repay);
        QVERIFY(priced(repay));
        QWidget *window = repay->window();
        BaseButton *confirm = repay->btn_Confirm();
        const QPoint at = confirm->mapTo(window, confirm->rect().center());
        // The loading overlay of the price fades away first.
        QTRY_COMPARE(window->childAt(at), static_cast<QWidget *>(confirm));
        QVERIFY(UserMoves::tapAt(window, at));
        QPointer<BorrowPaygingDetailView> sheet = repay->payingDetailView();
        QVERIFY(sheet && sheet->isOpen());
        QWidget *under = window->childAt(at);
        QVERIFY(under);
        QVERIFY(under == sheet || sheet->isAncestorOf(under));
        if (doubleClick) {
            // The second press of a double click, as the window delivers it.
            QTest::mousePress(under, Qt::LeftButton, {}, under->mapFrom(window, at));
            QTest::mouseDClick(under, Qt::LeftButton, {}, under->mapFrom(window, at));
            QTest::mouseRelease(under, Qt::LeftButton, {}, under->mapFrom(window, at));
        } else {
            QVERIFY(UserMoves::tapAt(window, at));
        }
        QVERIFY(UiProbe::waitForStillness());
        QVERIFY(sheet && sheet->isOpen() && sheet->isVisible());
        QCOMPARE(sheet->contentView()->geometry().bottom(), sheet->rect().bottom());

        QVERIFY(UserMoves::tapAt(window, QPoint(window->width() / 2, 60)));
        QVERIFY(!sheet->isOpen());
        QTRY_VERIFY(sheet.isNull());
    }

    // Without a card the sheet's add row asks the application server and
    // opens the binding; back from it, the sheet shows the cards again.
    void addCardOpensTheBinding()
    {
        start(kCustomerWithoutBills);
        ReimbursementViewController *repay = open();
        QVERIFY(repay);
        QVERIFY(priced(repay));
        BorrowPaygingDetailView *sheet = openCardSheet(repay);
        QVERIFY(sheet);
        tap(sheet->btn_PaymentStyle());
        QTRY_VERIFY(sheet->isShowingChoicePage() && sheet->contentLeft() == -sheet->contentView()->width());
        tapCell(sheet->tableView(), 0, 0);
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"auth/getUserAuthInfo"_s, 1));
        QVERIFY(m_sandbox->requestsTo(u"merchant"_s, u"auth/getUserAuthInfo"_s).isEmpty());
        QVERIFY(settle(m_nav, 3));
        QCOMPARE(QString::fromLatin1(m_nav->topViewController()->metaObject()->className()), u"BoundCardViewController1"_s);
        QVERIFY(!sheet->isVisible() || SheetHost::opacity(sheet) == 0.0);

        m_nav->popViewControllerAnimated(false);
        QVERIFY(settle(m_nav, 2));
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"wallet/getBankCardList"_s, 2));
        QTRY_COMPARE(SheetHost::opacity(sheet), 1.0);
        QVERIFY(sheet->isOpen());
    }

    // Leaving the repayment takes its sheet along.
    void sheetGoesWithTheRepayment()
    {
        start();
        ReimbursementViewController *repay = open();
        QVERIFY(repay);
        QVERIFY(priced(repay));
        QPointer<BorrowPaygingDetailView> sheet = openCardSheet(repay);
        QVERIFY(sheet);
        tap(sheet->btn_Submit());
        QVERIFY(settle(m_nav, 3));
        m_nav->popToDepth(3, false);
        QVERIFY(settle(m_nav, 1));
        QTRY_VERIFY(sheet.isNull());
    }
};

APP_TEST_MAIN(TestRepayment)
#include "tst_repayment.moc"
