/*
 * Drives the repayment bills list, the loan detail and the refund application against a sandbox
 * server, checking what each screen shows, which requests it sends and how the navigation stack
 * moves. Each test calls start() first to reset the screen and the sandbox's overrides and
 * recorded requests, sign in and take the stack. openList, openDetail and openRefund then push
 * screens and wait for the depth they expect. Answers are steered by per-endpoint overrides or
 * handlers on the sandbox, and card state is read through FlitBillCell::faceFor or by painting the
 * delegate. Day-dependent tests fix today with TimeHelp::setTodayProvider; timed pops run on a
 * ManualClockScope.
 */
#include "credit/repayment/RepaymentTestKit.h"

#include "controls/NoInfoView.h"
#include "credit/repayment/BillItemModel.h"
#include "credit/repayment/FlitApplyRefundViewController.h"
#include "credit/repayment/FlitBillCell.h"
#include "credit/repayment/FlitBillDetailViewController.h"
#include "credit/repayment/FlitBillsViewController.h"
#include "credit/repayment/FlitRefundCell.h"
#include "credit/repayment/HasBeenPaymentCell.h"
#include "credit/repayment/NoReimbursementCell.h"
#include "credit/repayment/PaymentSuccessfulViewController.h"
#include "credit/repayment/PhoneVerifiViewController.h"
#include "credit/repayment/ReimbursementViewController.h"
#include "support/ManualClock.h"
#include "support/PaintedTexts.h"
#include "support/TestMain.h"
#include "util/TimeHelp.h"
#include "ui/BaseButton.h"
#include "ui/Palette.h"
#include "ui/RowHeightCache.h"
#include "ui/TableView.h"

#include <QJsonArray>
#include <QLabel>
#include <QPainter>
#include <QScopeGuard>
#include <QSignalSpy>

using namespace RepaymentTestKit;
using namespace Qt::StringLiterals;

// The repayment bills list, the loan detail and the refund application,
// against the sandbox: customer 10086 has thirteen bills (ten, then three).
class TestRepaymentBills : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    // The stack that screens are pushed on. It stays null until start() runs, so every helper and
    // test step that uses it needs start() first.
    NavigationController *m_nav = nullptr;

    // Resets before signing in: first the screen, then the sandbox's overrides and its log of
    // recorded requests. Any requestsTo count a test checks therefore covers only what happens
    // from this test's sign-in on. The default customer has the thirteen bills;
    // emptyFirstPageShowsNoBills passes the customer without bills instead.
    void start(int merchantId = kCustomer)
    {
        clearScreen();
        m_sandbox->clearOverrides();
        m_sandbox->clearRequests();
        signIn(merchantId);
        m_nav = openerStack();
    }

    // Builds the list controller from its registered class name and pushes it, unanimated, on
    // whatever screen is on top. The stack must then settle at two: the opener plus the list. Any
    // failed step gives null, which callers check with QVERIFY.
    FlitBillsViewController *openList()
    {
        auto *list = qobject_cast<FlitBillsViewController *>(
            CommonHelp::viewControllerWithClassName(CreditScreens::kFlitBillsViewController));
        if (!list || !CommonHelp::pushScreen(m_nav->topViewController(), list, false) || !settle(m_nav, 2))
            return nullptr;
        return list;
    }

    // Pushes the loan detail straight onto the opener, so it settles at depth two just as the list
    // does. The configure callback gives it the id and a bill model from bill() that carries that
    // id.
    FlitBillDetailViewController *openDetail(qint64 billId)
    {
        auto *detail = CommonHelp::pushRegistered<FlitBillDetailViewController>(
            m_nav->topViewController(), SecurityScreens::kInstallmentStoryboard, CreditScreens::kFlitBillDetailVC,
            [billId](FlitBillDetailViewController *d) {
                d->setBillId(billId);
                d->setBillModel(bill({{u"billId"_s, billId}}));
            },
            false);
        return detail && settle(m_nav, 2) ? detail : nullptr;
    }

    // The detail's 申请退款, once the bill's answer shows it; the refund
    // screen makes the stack `depth` deep.
    FlitApplyRefundViewController *openRefund(FlitBillDetailViewController *detail, int depth = 3)
    {
        // The detail shows this button only after its bill read answers that the bill may be
        // refunded, so this polls for up to five seconds and gives null if the button never
        // appears. The default depth of three fits a detail from openDetail (opener, detail,
        // refund); a detail reached from the list passes four.
        if (!QTest::qWaitFor([detail] { return detail->btn_ApplyRefund()->isVisible(); }, 5000))
            return nullptr;
        tap(detail->btn_ApplyRefund());
        return settle(m_nav, depth) ? topAs<FlitApplyRefundViewController>(m_nav) : nullptr;
    }

    // Builds a success reply: status 0 and an empty des, with each given field then added or put
    // over them, so answer({{isRefund, true}}) gives status, des and isRefund. Error and
    // pass-through replies are written out in full instead.
    static QJsonObject answer(const QJsonObject &fields)
    {
        QJsonObject full{{u"status"_s, 0}, {u"des"_s, u""_s}};
        for (auto it = fields.begin(); it != fields.end(); ++it)
            full.insert(it.key(), it.value());
        return full;
    }

    // One instalment record for the detail's table. Amounts are in hundredths (123450 shows as
    // 1,234.5). The overdue charge is derived as overdueDays times 100, so an item two days
    // overdue carries 200 unless the caller puts in its own overdueMoney.
    static QJsonObject item(qint64 id, int status, const QString &endTime, qint64 money, qint64 overdueDays = 0)
    {
        return {{u"itemId"_s, id}, {u"itemStatus"_s, status}, {u"endTime"_s, endTime}, {u"totalMoney"_s, money},
                {u"overdueDays"_s, overdueDays}, {u"overdueMoney"_s, overdueDays * 100}};
    }

    // The colour a label draws its text in, compared against Palette::color by the row tests.
    static QColor textColour(const QLabel *label) { return label->palette().color(QPalette::WindowText); }

private slots:
    // The Chinese locale is set for the whole run because the expected amounts carry its digit
    // grouping, such as 1,234.5 and 14,814元.
    void initTestCase()
    {
        setUpApp();
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    }

    // Each test starts without a fixed today. Tests that need one set it themselves, and cleanup
    // clears it again so that a fixed day cannot carry into a later test.
    void init() { TimeHelp::setTodayProvider({}); }

    void cleanup()
    {
        clearScreen();
        TimeHelp::setTodayProvider({});
    }

    // ------------------------------------------------------------ bills list

    void billCards_data()
    {
        // Each row is a bill JSON plus what its card must show: the amount text; whether the
        // overdue box shows, with its days and charge joined by a space; whether the due-soon box
        // shows, with its caption, caption colour and day count; whether the pay button shows (the
        // apply label shows otherwise); and the row height the list lays out.
        QTest::addColumn<QJsonObject>("bill");
        QTest::addColumn<QString>("money");
        QTest::addColumn<bool>("beyond");
        QTest::addColumn<QString>("overdueLine");
        QTest::addColumn<bool>("dueSoon");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("captionColour");
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("paying");
        QTest::addColumn<int>("height");

        // Today is 2026-12-12 in these rows.
        const auto row = [](const char *name, QJsonObject bill, const char *money, bool beyond, const char *overdueLine,
                            bool dueSoon, const char *caption, QLatin1String colour, const char *count, bool paying,
                            int height) {
            // The texts come in as UTF-8 literals so that the Chinese captions survive. The colour
            // arrives as a Palette name and is compared as a string.
            QTest::newRow(name) << bill << QString::fromUtf8(money) << beyond << QString::fromUtf8(overdueLine) << dueSoon
                                << QString::fromUtf8(caption) << QString(colour) << QString::fromUtf8(count) << paying
                                << height;
        };
        // Amounts are in hundredths: 1999 shows as 19.99 and 2000 as 20, with trailing zeros
        // dropped. A due date equal to today gives the red caption and no day count.
        row("due today", {{u"refundMoney"_s, 1999}, {u"nextTime"_s, u"2026-12-12"_s}, {u"isApply"_s, 0}}, "19.99", false,
            "", true, "今天是还款日", Palette::red, "", true, 210);
        // Three days ahead gives the middle-tone caption with the count 3.
        row("due in 3 days", {{u"refundMoney"_s, 2000}, {u"nextTime"_s, u"2026-12-15"_s}, {u"isApply"_s, 1}}, "20", false,
            "", true, "距离还款日(天)", Palette::textMiddle, "3", true, 210);
        // A due date two days past still counts as due soon, with the negative count -2.
        row("due 2 days ago", {{u"refundMoney"_s, 1990}, {u"nextTime"_s, u"2026-12-10"_s}, {u"isApply"_s, 0}}, "19.9",
            false, "", true, "距离还款日(天)", Palette::textMiddle, "-2", true, 210);
        // Eight days ahead is outside the due-soon window, so the card drops that box and falls to
        // the base height of 180. Seven days ahead, in the last row, still has the box.
        row("due in 8 days", {{u"refundMoney"_s, 123456}, {u"nextTime"_s, u"2026-12-20"_s}, {u"isApply"_s, 0}},
            "1234.56", false, "", false, "", Palette::textMiddle, "", true, 180);
        // The overdue box alone adds 30 to the base height: 180 + 30 = 210. Its line is the day
        // count and the charge, with 1550 hundredths shown as 15.5.
        row("overdue 1 day, far off",
            {{u"refundMoney"_s, 500}, {u"nextTime"_s, u"2027-01-20"_s}, {u"overdueDays"_s, 1}, {u"overdueMoney"_s, 1550},
             {u"isApply"_s, 0}},
            "5", true, "1 15.5", false, "", Palette::textMiddle, "", true, 210);
        // Both boxes show: 180 + 30 + 30 = 240. A due date three days past gives the count -3.
        row("overdue and due soon",
            {{u"refundMoney"_s, 500}, {u"nextTime"_s, u"2026-12-09"_s}, {u"overdueDays"_s, 3}, {u"overdueMoney"_s, 1500},
             {u"isApply"_s, 0}},
            "5", true, "3 15", true, "距离还款日(天)", Palette::textMiddle, "-3", true, 240);
        // A bill with no isApply key is taken as applied for, so it gets no pay button and shows
        // the apply label instead. A JSON null counts the same, as the next row shows.
        row("applied: no isApply", {{u"refundMoney"_s, 500}, {u"nextTime"_s, u"2027-02-01"_s}}, "5", false, "", false,
            "", Palette::textMiddle, "", false, 180);
        row("isApply null counts as none",
            {{u"refundMoney"_s, 500}, {u"nextTime"_s, u"2027-02-01"_s}, {u"isApply"_s, QJsonValue()}}, "5", false, "",
            false, "", Palette::textMiddle, "", false, 180);
        // A date written with slashes is not read as a date. The card shows -- for it and no
        // due-soon box, yet the bill stays payable.
        row("unreadable date is not due", {{u"refundMoney"_s, 500}, {u"nextTime"_s, u"12/12/2026"_s}, {u"isApply"_s, 0}},
            "5", false, "", false, "", Palette::textMiddle, "", true, 180);
        row("due in 7 days", {{u"refundMoney"_s, 500}, {u"nextTime"_s, u"2026-12-19"_s}, {u"isApply"_s, 0}}, "5", false,
            "", true, "距离还款日(天)", Palette::textMiddle, "7", true, 210);
    }
    void billCards()
    {
        QFETCH(QJsonObject, bill);
        // Fixes today before the list is opened, so the day counts in the rows hold.
        TimeHelp::setTodayProvider([] { return QDate(2026, 12, 12); });
        start();
        // The list's read answers with this one bill only.
        m_sandbox->setOverride(u"opi"_s, u"merchant/getBillList"_s,
                               SandboxOverride::json(answer({{u"billList"_s, QJsonArray{bill}}})));
        FlitBillsViewController *screen = openList();
        QVERIFY(screen);
        QCOMPARE(screen->title(), u"还款账单"_s);
        PagedList *list = screen->list();
        QVERIFY(waitListSettled(list));
        QCOMPARE(list->rowCount(), 1);

        // The face is worked out from the row's model rather than read off widgets.
        const FlitBillCell::Face face = FlitBillCell::faceFor(list->rowAt<BillModel>(0));
        QTEST(face.lbl_Money, "money");
        // A date in another form is none the card reads: it shows "--".
        const QString next = bill.value(u"nextTime"_s).toString();
        QCOMPARE(face.lbl_ApplyDate, next.contains(u'/') ? u"--"_s : next);
        QTEST(face.beyondView, "beyond");
        QFETCH(QString, overdueLine);
        // The days and charge are compared only when the overdue box shows; rows without it leave
        // overdueLine empty.
        if (face.beyondView)
            QCOMPARE(face.lbl_ExpectedDay + u' ' + face.lbl_ExpectedInterest, overdueLine);
        QTEST(face.TimeLimitView, "dueSoon");
        QTEST(face.lbl_RemainPaymentDays, "caption");
        QTEST(QString(face.remainPaymentDaysColour), "captionColour");
        QFETCH(QString, count);
        QCOMPARE(face.lbl_RemainDays, count);
        // The count label is shown exactly when there is a count to show. The due-today row, with
        // its red caption and no number, therefore has it hidden.
        QCOMPARE(face.lbl_RemainDaysShown, !count.isEmpty());
        QFETCH(bool, paying);
        // The pay button and the apply label are exclusive: each card shows one or the other.
        QCOMPARE(face.btn_Paying, paying);
        QCOMPARE(face.lbl_Apply, !paying);
        // The row the list lays out is as high as the card.
        QTEST(list->listView()->visualRect(list->model()->index(0)).height(), "height");
    }

    // A bill whose amount to repay cannot be read (a text, below zero, null,
    // a record, left out) shows "--", never 0, and offers no payment of it:
    // no 立即还款, no "退款申请中" it has not applied for, and a tap where
    // it would be opens nothing. A due date that is no date, or an overdue
    // charge that cannot be read, shows "--" too.
    void unreadableAmountOffersNoPayment_data()
    {
        // Each row gives the amount and the due date to put in the bill. The Undefined value below
        // marks a key left out of the JSON altogether, as opposed to a JSON null.
        QTest::addColumn<QJsonValue>("refundMoney");
        QTest::addColumn<QJsonValue>("nextTime");
        QTest::addColumn<QString>("money");
        QTest::addColumn<bool>("paying");
        const QJsonValue none(QJsonValue::Undefined);
        // 123450 hundredths show as 1234.5 on the card, without the grouping the detail screen
        // uses. This row has no due date, which still shows --.
        QTest::newRow("readable") << QJsonValue(123450) << none << u"1234.5"_s << true;
        QTest::newRow("a text") << QJsonValue(u"一千"_s) << none << u"--"_s << false;
        QTest::newRow("below zero") << QJsonValue(-500) << none << u"--"_s << false;
        QTest::newRow("null") << QJsonValue() << none << u"--"_s << false;
        QTest::newRow("a record") << QJsonValue(QJsonObject{{u"fen"_s, 500}}) << none << u"--"_s << false;
        QTest::newRow("left out") << none << none << u"--"_s << false;
        // A due date that is not a date spoils only the date: the amount stays readable and
        // payable.
        QTest::newRow("due date a number") << QJsonValue(123450) << QJsonValue(12345) << u"1234.5"_s << true;
        QTest::newRow("due date a text") << QJsonValue(123450) << QJsonValue(u"不是日期"_s) << u"1234.5"_s << true;
        // When both are bad, the amount decides, so nothing is payable.
        QTest::newRow("due date null, amount a text")
            << QJsonValue(u"一千"_s) << QJsonValue() << u"--"_s << false;
    }
    void unreadableAmountOffersNoPayment()
    {
        QFETCH(QJsonValue, refundMoney);
        QFETCH(QJsonValue, nextTime);
        QFETCH(bool, paying);
        TimeHelp::setTodayProvider([] { return QDate(2026, 12, 12); });
        start();
        // In every row the bill is two days overdue with its charge given as text. The overdue box
        // therefore shows in each row, and its charge reads --.
        QJsonObject bill{{u"billId"_s, 2001}, {u"overdueDays"_s, 2}, {u"overdueMoney"_s, u"两元"_s}, {u"isApply"_s, 0}};
        // Only keys whose value is not Undefined are put in, so the left-out rows truly lack the
        // key.
        if (!refundMoney.isUndefined())
            bill.insert(u"refundMoney"_s, refundMoney);
        if (!nextTime.isUndefined())
            bill.insert(u"nextTime"_s, nextTime);
        m_sandbox->setOverride(u"opi"_s, u"merchant/getBillList"_s,
                               SandboxOverride::json(answer({{u"billList"_s, QJsonArray{bill}}})));
        FlitBillsViewController *screen = openList();
        QVERIFY(screen);
        PagedList *list = screen->list();
        QVERIFY(waitListSettled(list));
        QCOMPARE(list->rowCount(), 1);
        const FlitBillCell::Face face = FlitBillCell::faceFor(list->rowAt<BillModel>(0));
        QTEST(face.lbl_Money, "money");
        // No row supplies a readable due date, so each row shows --.
        QCOMPARE(face.lbl_ApplyDate, u"--"_s);
        QVERIFY(face.beyondView);
        QCOMPARE(face.lbl_ExpectedInterest, u"--"_s);
        QCOMPARE(face.btn_Paying, paying);
        // What the card paints where the button would be: 立即还款, or
        // nothing at all; never the mark of a refund applied for.
        const QRect row = rowRect(list, 0);
        // Paints row 0 through the list's delegate onto a recorder that keeps each text drawn.
        // This checks what would actually appear on screen rather than the face's flags.
        PaintedTexts painted(row.size());
        {
            QPainter painter(&painted);
            QStyleOptionViewItem option;
            option.initFrom(list->listView()->viewport());
            option.rect = row;
            list->listView()->itemDelegate()->paint(&painter, option, list->model()->index(0));
        }
        // The failure message lists everything painted, joined with |.
        QVERIFY2(!painted.texts().contains(FlitBillCell::applyText()), qPrintable(painted.texts().join(u'|')));
        QCOMPARE(painted.texts().contains(u"立即还款"_s), paying);
        // Neither the due date given as the number 12345 nor the raw amount may be drawn. The
        // readable amount is drawn as 1234.5, and its dot keeps it from matching.
        QVERIFY2(!painted.texts().join(QString()).contains(u"12345"_s), qPrintable(painted.texts().join(u'|')));
        // Taps where the pay button sits. A payable bill pushes the repayment screen to depth
        // three; otherwise the stack stays at the opener and the list.
        tapRow(list, 0, FlitBillCell::payingRect(rowRect(list, 0)).center());
        if (paying) {
            QVERIFY(settle(m_nav, 3));
            QVERIFY(topAs<ReimbursementViewController>(m_nav));
        } else {
            // Lets any queued push run before the depth is checked, so a late push would still be
            // caught.
            QCoreApplication::processEvents();
            QCOMPARE(m_nav->viewControllers().size(), 2);
        }
    }

    void pagesOfTen()
    {
        // The sandbox customer's thirteen bills come as a first page of ten, a second page of
        // three and then an empty third page.
        start();
        FlitBillsViewController *screen = openList();
        QVERIFY(screen);
        PagedList *list = screen->list();
        QVERIFY(waitListSettled(list));
        QCOMPARE(list->rowCount(), 10);
        QCOMPARE(list->footerState(), PagedList::FooterState::Idle);
        // Exactly one read so far: it asks for page 1 of ten rows and carries the merchant id and
        // a token.
        const auto firstAsks = m_sandbox->requestsTo(u"opi"_s, u"merchant/getBillList"_s);
        QCOMPARE(firstAsks.size(), 1);
        const QJsonObject first = firstAsks.constFirst().json;
        QCOMPARE(first.value(u"page"_s), QJsonValue(1));
        QCOMPARE(first.value(u"count"_s), QJsonValue(10));
        QCOMPARE(first.value(u"merchantId"_s), QJsonValue(kCustomer));
        QVERIFY(first.contains(u"token"_s));
        // The merchant server's list of the same name is not asked.
        QVERIFY(m_sandbox->requestsTo(u"merchant"_s, u"merchant/getBillList"_s).isEmpty());

        // A short page after a load-more leaves the footer ready...
        QVERIFY(list->loadMore());
        QTRY_COMPARE(list->rowCount(), 13);
        QVERIFY(waitListSettled(list));
        QCOMPARE(list->footerState(), PagedList::FooterState::Idle);
        QCOMPARE(list->rowAt<BillModel>(10).billId, qint64(2011));
        // ...and only an empty one ends the list.
        QVERIFY(list->loadMore());
        QTRY_COMPARE(list->footerState(), PagedList::FooterState::NoMoreData);
        QCOMPARE(list->rowCount(), 13);
        const auto asks = m_sandbox->requestsTo(u"opi"_s, u"merchant/getBillList"_s);
        QCOMPARE(asks.size(), 3);
        QCOMPARE(asks.at(2).json.value(u"page"_s), QJsonValue(3));
    }

    // The bills' cards are of several heights: a page appended measures its
    // own rows only, and each row keeps its card's height.
    void appendedPageMeasuresItsRowsOnly()
    {
        start();
        FlitBillsViewController *screen = openList();
        QVERIFY(screen);
        PagedList *list = screen->list();
        QVERIFY(waitListSettled(list));
        QCOMPARE(list->rowCount(), 10);
        // The list's delegate is the bill card, and its row-height cache counts how many rows it
        // has measured.
        auto *cell = qobject_cast<FlitBillCell *>(list->listView()->itemDelegate());
        QVERIFY(cell);
        // Waits until the tenth row has a laid-out rect, so the whole first page has been
        // measured.
        QTRY_VERIFY(list->listView()->visualRect(list->model()->index(9)).isValid());
        const qsizetype firstPage = cell->rowHeights()->measurements();
        QCOMPARE(firstPage, 10);

        QVERIFY(list->loadMore());
        QTRY_COMPARE(list->rowCount(), 13);
        QVERIFY(waitListSettled(list));
        QTRY_VERIFY(list->listView()->visualRect(list->model()->index(12)).isValid());
        // Only the three new rows were measured: the count rose by 3, not by 13.
        QCOMPARE(cell->rowHeights()->measurements() - firstPage, 3);
        // Each laid-out row's height equals the height its own bill model asks for.
        for (int r = 0; r < list->rowCount(); ++r)
            QCOMPARE(list->listView()->visualRect(list->model()->index(r)).height(),
                     int(list->rowAt<BillModel>(r).installCellHeight()));
    }

    void emptyFirstPageShowsNoBills()
    {
        start(kCustomerWithoutBills);
        FlitBillsViewController *screen = openList();
        QVERIFY(screen);
        QVERIFY(waitListSettled(screen->list()));
        QCOMPARE(screen->list()->rowCount(), 0);
        auto *empty = qobject_cast<NoInfoView *>(screen->list()->emptyView());
        QVERIFY(empty);
        QTRY_VERIFY(empty->isVisible());
        QCOMPARE(empty->lbl_Title()->text(), u"暂无账单"_s);
        QCOMPARE(screen->list()->footerState(), PagedList::FooterState::Hidden);
        // With the footer hidden, an empty list offers no load-more, so loadMore returns false.
        QVERIFY(!screen->list()->loadMore());
    }

    // A failed refresh keeps the rows and the place: the next load-more asks
    // for page 2, not page 1 again (which would show ten bills twice).
    void failedRefreshKeepsItsPlace_data()
    {
        // Two kinds of failed read: a plain error with status 1, and a pass-through status 700001
        // that even carries an empty bill list. Both must leave the rows alone.
        QTest::addColumn<QJsonObject>("failure");
        QTest::newRow("error") << QJsonObject{{u"status"_s, 1}, {u"des"_s, u"账单查询失败"_s}};
        QTest::newRow("pass-through") << QJsonObject{{u"status"_s, 700001}, {u"des"_s, u"账单正在结算"_s},
                                                     {u"billList"_s, QJsonArray{}}};
    }
    void failedRefreshKeepsItsPlace()
    {
        QFETCH(QJsonObject, failure);
        start();
        FlitBillsViewController *screen = openList();
        QVERIFY(screen);
        PagedList *list = screen->list();
        QVERIFY(waitListSettled(list));
        QCOMPARE(list->rowCount(), 10);

        m_sandbox->setOverride(u"opi"_s, u"merchant/getBillList"_s, SandboxOverride::json(failure));
        // requestFailed marks the point when the refresh's answer has been handled.
        QSignalSpy failed(list, &PagedList::requestFailed);
        list->beginRefreshing();
        QVERIFY(failed.wait(5000));
        // The answer's des is shown in an overlay.
        QTRY_VERIFY(overlayShown(failure.value(u"des"_s).toString()));
        QCOMPARE(list->rowCount(), 10);
        // page() stays at 2, the page the next load-more asks for.
        QCOMPARE(list->page(), 2);

        // Clearing the log makes the load-more's read the first one recorded, so its page can be
        // read off constFirst.
        m_sandbox->clearOverrides();
        m_sandbox->clearRequests();
        QVERIFY(list->loadMore());
        QTRY_COMPARE(list->rowCount(), 13);
        QCOMPARE(m_sandbox->requestsTo(u"opi"_s, u"merchant/getBillList"_s).constFirst().json.value(u"page"_s),
                 QJsonValue(2));
    }

    void pullDownDropsPendingPullUp()
    {
        start();
        FlitBillsViewController *screen = openList();
        QVERIFY(screen);
        PagedList *list = screen->list();
        QVERIFY(waitListSettled(list));
        // Page 2 answers late; the refresh answers at once.
        m_sandbox->setHandler(u"opi"_s, u"merchant/getBillList"_s, [this](const SandboxRequest &request) {
            const SandboxOverride plain = m_sandbox->fixtureAnswer(request);
            return request.json.value(u"page"_s).toInt() == 2 ? plain.delayed(600) : plain;
        });
        // Waits for the list to report that it dropped the late page 2 answer, which arrives after
        // the refresh began.
        QSignalSpy dropped(list, &PagedList::answerDropped);
        QVERIFY(list->loadMore());
        list->beginRefreshing();
        QVERIFY(dropped.wait(5000));
        QVERIFY(waitListSettled(list));
        // The list holds only the refreshed first page, ending at bill 2010, not thirteen rows
        // with page 2 appended.
        QCOMPARE(list->rowCount(), 10);
        QCOMPARE(list->rowAt<BillModel>(9).billId, qint64(2010));
    }

    void cardControlsOpenDetailAndRepayment()
    {
        start();
        FlitBillsViewController *screen = openList();
        QVERIFY(screen);
        PagedList *list = screen->list();
        QVERIFY(waitListSettled(list));
        // The detail control hands on the bill and its id.
        tapRow(list, 0, FlitBillCell::detailRect(rowRect(list, 0)).center());
        QVERIFY(settle(m_nav, 3));
        auto *detail = topAs<FlitBillDetailViewController>(m_nav);
        QVERIFY(detail);
        QCOMPARE(detail->billId(), qint64(2001));
        QCOMPARE(detail->billModel().refundMoney, qint64(123450));
        // Popping back to depth two leaves the list ready for the next tap.
        m_nav->popViewControllerAnimated(false);
        QVERIFY(settle(m_nav, 2));

        // The pay button hands on the bill.
        tapRow(list, 1, FlitBillCell::payingRect(rowRect(list, 1)).center());
        QVERIFY(settle(m_nav, 3));
        auto *repay = topAs<ReimbursementViewController>(m_nav);
        QVERIFY(repay);
        QCOMPARE(repay->billModel().billId, qint64(2002));
        m_nav->popViewControllerAnimated(false);
        QVERIFY(settle(m_nav, 2));

        // An applied bill (2004, no "isApply") has no pay button there.
        tapRow(list, 3, FlitBillCell::payingRect(rowRect(list, 3)).center());
        // Processing events lets any push the tap queued happen before the depth is checked.
        QCoreApplication::processEvents();
        QCOMPARE(m_nav->viewControllers().size(), 2);
    }

    void whatTheCustomerDidShows_data()
    {
        QTest::addColumn<bool>("repay"); // or apply for a refund
        QTest::newRow("repaid") << true;
        QTest::newRow("refund applied for") << false;
    }

    // Back on the list from a repayment or a refund application, on a
    // sandbox that remembers them, the list has read the bills again: the
    // repaid bill is due next on its next instalment, the refunded one is
    // no longer payable. A detail only looked at reads nothing again.
    void whatTheCustomerDidShows()
    {
        QFETCH(bool, repay);
        // With the manual clock, the refund screen's delayed pop happens only when
        // runOutScreenDelays advances the clock.
        ManualClockScope clock;
        start();
        // A remembering sandbox keeps the repayment or refund, so the list's next read reflects
        // it. The scope guard turns remembering off again even if a QVERIFY returns early.
        m_sandbox->setRemembering(true);
        const auto forget = qScopeGuard([this] { m_sandbox->setRemembering(false); });
        FlitBillsViewController *screen = openList();
        QVERIFY(screen);
        PagedList *list = screen->list();
        QVERIFY(waitListSettled(list));
        QCOMPARE(list->rowAt<BillModel>(0).billId, qint64(2001));
        const FlitBillCell::Face before = FlitBillCell::faceFor(list->rowAt<BillModel>(0));
        // Before the step, bill 2001 is due today and payable.
        QCOMPARE(before.lbl_RemainPaymentDays, u"今天是还款日"_s);
        QVERIFY(before.btn_Paying);

        tapRow(list, 0, FlitBillCell::detailRect(rowRect(list, 0)).center());
        QVERIFY(settle(m_nav, 3));
        auto *detail = topAs<FlitBillDetailViewController>(m_nav);
        QVERIFY(detail);
        if (repay) {
            // Popping a detail that was only looked at must not make the list read again, so the
            // read count stays at one.
            m_nav->popViewControllerAnimated(false);
            QVERIFY(settle(m_nav, 2));
            QVERIFY(waitForNetworkQuiet());
            QCOMPARE(m_sandbox->requestsTo(u"opi"_s, u"merchant/getBillList"_s).size(), 1);

            tapRow(list, 0, FlitBillCell::payingRect(rowRect(list, 0)).center());
            QVERIFY(settle(m_nav, 3));
            auto *repayment = topAs<ReimbursementViewController>(m_nav);
            QVERIFY(repayment && priced(repayment));
            // Pays with the first card in the payment sheet. Submitting moves to the phone check
            // at depth four.
            BorrowPaygingDetailView *sheet = openSheetWithCard(repayment, 0);
            QVERIFY(sheet);
            tap(sheet->btn_Submit());
            QVERIFY(settle(m_nav, 4));
            auto *check = topAs<PhoneVerifiViewController>(m_nav);
            QVERIFY(check);
            // Waits until the verification code has been asked for, shown by tempId having a
            // value, before typing the code.
            QTRY_VERIFY(check->tempId().has_value());
            type(check->txt_PhoneVerifi(), u"246810"_s);
            tap(check->btn_Confirm());
            // Confirming the code shows the success screen at depth five, and its confirm leads
            // back to the list.
            QVERIFY(settle(m_nav, 5));
            auto *success = topAs<PaymentSuccessfulViewController>(m_nav);
            QVERIFY(success);
            QCOMPARE(success->lbl_Info()->text(), u"还款成功，积分+5"_s);
            tap(success->btn_Confirm());
        } else {
            // Here the detail sits on the list, so the refund screen makes the stack four deep.
            FlitApplyRefundViewController *refund = openRefund(detail, 4);
            QVERIFY(refund);
            // Ticks the last of the four reasons, which enables Confirm.
            tapCell(refund->tableView(), 1, 3);
            tap(refund->btn_Confirm());
            QTRY_VERIFY(overlayShown(u"退款成功！"_s));
            // Running out the delays lets the refund screen pop itself back to the detail at depth
            // three; the detail is then popped by hand.
            runOutScreenDelays(clock);
            QVERIFY(settle(m_nav, 3));
            m_nav->popViewControllerAnimated(false);
        }
        QVERIFY(settle(m_nav, 2));
        // Back on the list after the step, the list has read the bills a second time.
        QVERIFY(waitForRequests(m_sandbox, u"opi"_s, u"merchant/getBillList"_s, 2));
        QVERIFY(waitListSettled(list));
        const FlitBillCell::Face after = FlitBillCell::faceFor(list->rowAt<BillModel>(0));
        if (repay) {
            // This test does not fix today, so the repaid bill's next due date is thirty days from
            // the real current date. It is not due soon and is payable again.
            QCOMPARE(after.lbl_ApplyDate, QDate::currentDate().addDays(30).toString(Qt::ISODate));
            QVERIFY(!after.TimeLimitView);
            QVERIFY(after.btn_Paying);
        } else {
            // The refunded bill is still due today, but it shows the apply label in place of the
            // pay button.
            QCOMPARE(after.lbl_RemainPaymentDays, u"今天是还款日"_s);
            QVERIFY(!after.btn_Paying);
            QVERIFY(after.lbl_Apply);
        }
    }

    // The same steps when the bills read again after them fail: the row
    // (and the loan detail) the step settled never shows its old due day
    // and pay button, nor opens the repayment at the old amount, until the
    // bills are read; the detail asks again before it offers anything.
    void settledBillWaitsForTheBills_data()
    {
        QTest::addColumn<QString>("step");
        QTest::newRow("repaid from the list") << u"repay"_s;
        QTest::newRow("repaid from the loan detail") << u"repay in detail"_s;
        QTest::newRow("refund applied for") << u"refund"_s;
    }
    void settledBillWaitsForTheBills()
    {
        QFETCH(QString, step);
        ManualClockScope clock;
        start();
        m_sandbox->setRemembering(true);
        const auto forget = qScopeGuard([this] { m_sandbox->setRemembering(false); });
        FlitBillsViewController *screen = openList();
        QVERIFY(screen);
        PagedList *list = screen->list();
        QVERIFY(waitListSettled(list));
        QCOMPARE(list->rowAt<BillModel>(0).billId, qint64(2001));
        QCOMPARE(FlitBillCell::faceFor(list->rowAt<BillModel>(0)).lbl_RemainPaymentDays, u"今天是还款日"_s);
        // Makes both the bill list read and the detail read answer HTTP 500. The refund submission
        // and the payment use other endpoints, so only the reads that follow the step fail.
        const auto readsFail = [this] {
            m_sandbox->setOverride(u"opi"_s, u"merchant/getBillList"_s, SandboxOverride::httpError(500));
            m_sandbox->setOverride(u"opi"_s, u"opi/getBillInfo"_s, SandboxOverride::httpError(500));
        };
        FlitBillDetailViewController *detail = nullptr;
        // From the list, repay taps row 0's pay button. The other steps go through the detail and
        // first wait until it offers both pay and refund.
        if (step == u"repay"_s) {
            tapRow(list, 0, FlitBillCell::payingRect(rowRect(list, 0)).center());
        } else {
            tapRow(list, 0, FlitBillCell::detailRect(rowRect(list, 0)).center());
            QVERIFY(settle(m_nav, 3));
            detail = topAs<FlitBillDetailViewController>(m_nav);
            QVERIFY(detail);
            QTRY_VERIFY(detail->btn_Paying()->isVisible() && detail->btn_ApplyRefund()->isVisible());
            if (step == u"repay in detail"_s)
                tap(detail->btn_Paying());
        }
        // readsFail runs after a reason is ticked and before Confirm, so the refund goes through
        // and only the rereads it triggers fail.
        if (step == u"refund"_s) {
            FlitApplyRefundViewController *refund = openRefund(detail, 4);
            QVERIFY(refund);
            tapCell(refund->tableView(), 1, 3);
            readsFail();
            tap(refund->btn_Confirm());
            QTRY_VERIFY(overlayShown(u"退款成功！"_s));
            runOutScreenDelays(clock);
        } else {
            // Repaying from the list puts the repayment at depth three; from the detail it is at
            // four. The phone check and success screens follow one and two levels deeper.
            const int depth = detail ? 4 : 3;
            QVERIFY(settle(m_nav, depth));
            auto *repayment = topAs<ReimbursementViewController>(m_nav);
            QVERIFY(repayment && priced(repayment));
            BorrowPaygingDetailView *sheet = openSheetWithCard(repayment, 0);
            QVERIFY(sheet);
            tap(sheet->btn_Submit());
            QVERIFY(settle(m_nav, depth + 1));
            auto *check = topAs<PhoneVerifiViewController>(m_nav);
            QVERIFY(check);
            QTRY_VERIFY(check->tempId().has_value());
            type(check->txt_PhoneVerifi(), u"246810"_s);
            tap(check->btn_Confirm());
            QVERIFY(settle(m_nav, depth + 2));
            auto *success = topAs<PaymentSuccessfulViewController>(m_nav);
            QVERIFY(success);
            // Reads fail from here on. The payment is already done, and the success confirm leads
            // back to screens that read again.
            readsFail();
            tap(success->btn_Confirm());
        }
        if (detail) {
            // Back on the loan detail, whose read fails: what it showed is
            // from before the step, so it is covered, and offers nothing.
            QVERIFY(settle(m_nav, 3));
            // The detail has read its bill twice, once on opening and once on return, and the
            // second read failed.
            QVERIFY(waitForRequests(m_sandbox, u"opi"_s, u"opi/getBillInfo"_s, 2));
            QVERIFY(waitForNetworkQuiet());
            QVERIFY(detail->failedView() && detail->failedView()->isVisible());
            QVERIFY(!detail->btn_Paying()->isVisible());
            QVERIFY(!detail->btn_ApplyRefund()->isVisible());
            m_nav->popViewControllerAnimated(false);
        }
        // Back on the list, its second read fails too.
        QVERIFY(settle(m_nav, 2));
        QVERIFY(waitForRequests(m_sandbox, u"opi"_s, u"merchant/getBillList"_s, 2));
        QVERIFY(waitForNetworkQuiet());
        QVERIFY(waitListSettled(list));

        // The bills did not come: the row says what was done, without the
        // figures the step changed, and offers no payment.
        const BillModel settled = list->rowAt<BillModel>(0);
        QCOMPARE(settled.billId, qint64(2001));
        const FlitBillCell::Face face = FlitBillCell::faceFor(settled);
        QVERIFY(!face.btn_Paying);
        QVERIFY(!face.TimeLimitView);
        QVERIFY(face.lbl_RemainPaymentDays.isEmpty());
        QVERIFY(face.lbl_Apply);
        QCOMPARE(face.lbl_ApplyText, step == u"refund"_s ? u"退款申请中"_s : u"已还款"_s);
        QCOMPARE(face.lbl_Money, u"--"_s);
        const QRect row = rowRect(list, 0);
        PaintedTexts painted(row.size());
        {
            QPainter painter(&painted);
            QStyleOptionViewItem option;
            option.initFrom(list->listView()->viewport());
            option.rect = row;
            list->listView()->itemDelegate()->paint(&painter, option, list->model()->index(0));
        }
        const QString drawn = painted.texts().join(u'|');
        // The painted row carries neither the old due-today caption nor the pay text, only the
        // step's label.
        QVERIFY2(!drawn.contains(u"今天是还款日"_s) && !drawn.contains(u"立即还款"_s), qPrintable(drawn));
        QVERIFY2(drawn.contains(face.lbl_ApplyText), qPrintable(drawn));
        // A tap where the pay button was opens nothing, and the stack stays at two.
        tapRow(list, 0, FlitBillCell::payingRect(rowRect(list, 0)).center());
        QCoreApplication::processEvents();
        QCOMPARE(m_nav->viewControllers().size(), 2);

        // The bills read again: the row is the server's.
        m_sandbox->clearOverrides();
        list->beginRefreshing();
        QVERIFY(waitListSettled(list));
        QTRY_VERIFY(!list->rowAt<BillModel>(0).isSettled());
        QCOMPARE(FlitBillCell::faceFor(list->rowAt<BillModel>(0)).btn_Paying, step != u"refund"_s);
    }

    // ------------------------------------------------------------ loan detail

    void detailSections_data()
    {
        // Each row gives the instalment items, the section titles the detail builds, and the
        // height of each instalment row in table order, with the unpaid section before the paid
        // one. Status 1 is unpaid and 2 is paid. A row is 40 high, plus 30 for a due-soon box and
        // 30 for an overdue box.
        QTest::addColumn<QJsonArray>("items");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QList<int>>("heights");
        // Today is 2026-12-12.
        QTest::newRow("all paid") << QJsonArray{item(1, 2, u"2026-10-12"_s, 1000), item(2, 2, u"2026-11-12"_s, 1000),
                                                item(3, 2, u"2026-12-01"_s, 1000)}
                                  << QStringList{u"已还款(期) 3"_s} << QList<int>{40, 40, 40};
        // The first item is due on the fixed today, so its row adds the due-soon box: 40 + 30 =
        // 70. The next item, a month later, stays at 40.
        QTest::newRow("none paid") << QJsonArray{item(1, 1, u"2026-12-12"_s, 1000), item(2, 1, u"2027-01-12"_s, 1000)}
                                   << QStringList{u"未还款(期) 2"_s} << QList<int>{70, 40};
        // The overdue item due two days ago gets both boxes, 40 + 30 + 30 = 100. It is listed
        // first as unpaid, ahead of the paid item.
        QTest::newRow("both, overdue and due two days ago")
            << QJsonArray{item(1, 2, u"2026-11-10"_s, 1000), item(2, 1, u"2026-12-10"_s, 1000, 2),
                          item(3, 1, u"2027-01-10"_s, 1000)}
            << QStringList{u"未还款(期) 2"_s, u"已还款(期) 1"_s} << QList<int>{100, 40, 40};
        // The status 3 item falls in no section, so only two rows are shown.
        QTest::newRow("state 3 is in neither")
            << QJsonArray{item(1, 3, u"2026-11-10"_s, 1000), item(2, 1, u"2027-02-10"_s, 1000),
                          item(3, 2, u"2026-10-10"_s, 1000)}
            << QStringList{u"未还款(期) 1"_s, u"已还款(期) 1"_s} << QList<int>{40, 40};
    }
    void detailSections()
    {
        QFETCH(QJsonArray, items);
        QFETCH(QStringList, titles);
        QFETCH(QList<int>, heights);
        TimeHelp::setTodayProvider([] { return QDate(2026, 12, 12); });
        start();
        // The detail's read answers with these items and marks the bill refundable.
        m_sandbox->setOverride(u"opi"_s, u"opi/getBillInfo"_s,
                               SandboxOverride::json(answer({{u"billList"_s, items}, {u"isRefund"_s, true}})));
        // Any id will do, since the override answers for it.
        FlitBillDetailViewController *detail = openDetail(7);
        QVERIFY(detail);
        QTRY_COMPARE(detail->sectionTitles(), titles);
        // What the table shows: the card, then one section per title.
        TableView *table = detail->tableView();
        // Section 0 is the bill card, and each title adds one section.
        QCOMPARE(table->numberOfSections(), 1 + titles.size());
        QStringList shown;
        // Only visible sectionTitle labels count, so headers of unused sections do not.
        for (QLabel *label : table->findChildren<QLabel *>(u"sectionTitle"_s))
            if (label->isVisible())
                shown << label->text();
        QCOMPARE(shown, titles);
        QList<int> rowHeights;
        // Section 0 is skipped because it is the card, not an instalment.
        for (int s = 1; s < table->numberOfSections(); ++s)
            for (int r = 0; r < table->numberOfRows(s); ++r)
                rowHeights << table->cellForRow(s, r)->height();
        QCOMPARE(rowHeights, heights);
        // The unpaid and paid lists together hold exactly the rows shown, so a status 3 item is in
        // neither.
        QCOMPARE(detail->noReimbursementItems().size() + detail->hasBeenPaymentItems().size(), qsizetype(heights.size()));
    }

    void unpaidRowShowsItsBoxes()
    {
        TimeHelp::setTodayProvider([] { return QDate(2026, 12, 12); });
        // The cells are made and filled on their own, with no screen or sandbox.
        NoReimbursementCell cell;
        QJsonObject overdue = item(1, 1, u"2026-12-10"_s, 123450, 2);
        overdue.insert(u"overdueMoney"_s, 1550);
        // Two days overdue, with the charge set to 1550, which shows as 15.5.
        cell.setBillItemModel(BillItemModel::itemWithDictionary(overdue));
        cell.show();
        QCOMPARE(cell.lbl_PaymentDate()->text(), u"2026-12-10"_s);
        // On the detail's cells the amount is grouped as 1,234.5, unlike the list card's 1234.5.
        QCOMPARE(cell.lbl_Money()->text(), u"1,234.5"_s);
        QCOMPARE(cell.lbl_ExpectedDay()->text(), u"2"_s);
        QCOMPARE(cell.lbl_ExpectedInterest()->text(), u"15.5"_s);
        QVERIFY(cell.beyondView()->isVisible());
        QVERIFY(cell.TimeLimitView()->isVisible());
        QCOMPARE(cell.lbl_RemainPaymentDays()->text(), u"距离还款日(天)"_s);
        QCOMPARE(cell.lbl_RemainDays()->text(), u"-2"_s);
        // The negative count for a passed date is drawn red.
        QCOMPARE(textColour(cell.lbl_RemainDays()), Palette::color(Palette::red));

        // Reusing the same cell for a due-today item checks that the overdue box and the count
        // hide again instead of keeping the last item's state.
        cell.setBillItemModel(BillItemModel::itemWithDictionary(item(2, 1, u"2026-12-12"_s, 1000)));
        QVERIFY(!cell.beyondView()->isVisible());
        QCOMPARE(cell.lbl_RemainPaymentDays()->text(), u"今天是还款日"_s);
        QCOMPARE(textColour(cell.lbl_RemainPaymentDays()), Palette::color(Palette::red));
        QVERIFY(!cell.lbl_RemainDays()->isVisible());

        HasBeenPaymentCell paid;
        // 1200000 hundredths show as 12,000, with trailing zeros dropped.
        paid.setBillItemModel(BillItemModel::itemWithDictionary(item(3, 2, u"2026-11-12"_s, 1200000)));
        QCOMPARE(paid.lbl_PaymentDate()->text(), u"2026-11-12"_s);
        QCOMPARE(paid.lbl_Money()->text(), u"12,000"_s);
    }

    void detailFieldsFromTheInstalmentServer()
    {
        start();
        // With no override, the sandbox's own record for bill 2001 answers.
        FlitBillDetailViewController *detail = openDetail(2001);
        QVERIFY(detail);
        QCOMPARE(detail->title(), u"我的借款"_s);
        QTRY_COMPARE(detail->lbl_Money()->text(), u"1,234.5"_s);
        QCOMPARE(detail->lbl_BorrowMoney()->text(), u"14,814元"_s);
        QCOMPARE(detail->lbl_LoanPeriods()->text(), u"12"_s);
        // Only the time at the end of the borrow date is checked.
        QVERIFY(detail->lbl_BorrowDate()->text().endsWith(u" 10:20:30"_s));
        QCOMPARE(detail->lbl_ShopName()->text(), u"澄禾数码旗舰店"_s);
        QCOMPARE(detail->lbl_ShopAccount()->text(), u"13811112222"_s);
        QVERIFY(detail->lbl_ShopTelephone()->text().isEmpty());
        // Eight unpaid and four paid make the twelve periods.
        QCOMPARE(detail->sectionTitles(), (QStringList{u"未还款(期) 8"_s, u"已还款(期) 4"_s}));
        // Twelve instalments run past the screen; they still fill its width.
        TableView *table = detail->tableView();
        // Waits for the layout to stop changing before measuring.
        QVERIFY(UiProbe::waitForStillness());
        // The table's content is taller than its viewport, so it scrolls, and the viewport still
        // spans the detail's full width.
        QVERIFY(table->widget()->height() > table->viewport()->height());
        QCOMPARE(table->viewport()->width(), detail->width());
        const auto asks = m_sandbox->requestsTo(u"opi"_s, u"opi/getBillInfo"_s);
        // There is exactly one read, for billId 2001.
        QCOMPARE(asks.size(), 1);
        QCOMPARE(asks.constFirst().json.value(u"billId"_s), QJsonValue(2001));
    }

    // The refund is offered only while the server says the bill may be
    // refunded; until an answer says so, neither the button nor the refusal shows.
    void refundGate_data()
    {
        // Each row gives the reply and whether the refund button and the refusal label show.
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<bool>("button");
        QTest::addColumn<bool>("status");
        QTest::newRow("refundable") << answer({{u"isRefund"_s, true}}) << true << false;
        QTest::newRow("not refundable") << answer({{u"isRefund"_s, false}}) << false << true;
        QTest::newRow("no word") << answer({}) << false << true;
        // "isRefund" is read as the platform reads a Boolean; a record is no
        // word either.
        QTest::newRow("refundable \"Y\"") << answer({{u"isRefund"_s, u"Y"_s}}) << true << false;
        QTest::newRow("refundable \"TRUE\"") << answer({{u"isRefund"_s, u"TRUE"_s}}) << true << false;
        QTest::newRow("refundable 2") << answer({{u"isRefund"_s, 2}}) << true << false;
        QTest::newRow("not refundable \"N\"") << answer({{u"isRefund"_s, u"N"_s}}) << false << true;
        QTest::newRow("not refundable \"0\"") << answer({{u"isRefund"_s, u"0"_s}}) << false << true;
        QTest::newRow("a record") << answer({{u"isRefund"_s, QJsonObject{{u"a"_s, true}}}}) << false << true;
        // A failed or pass-through answer offers neither refund nor refusal, even when it says
        // isRefund is true.
        QTest::newRow("error answer") << QJsonObject{{u"status"_s, 1}, {u"des"_s, u"账单不存在"_s}} << false << false;
        QTest::newRow("pass-through answer")
            << QJsonObject{{u"status"_s, 700001}, {u"des"_s, u"账单正在结算"_s}, {u"isRefund"_s, true}} << false << false;
    }
    void refundGate()
    {
        QFETCH(QJsonObject, reply);
        start();
        m_sandbox->setOverride(u"opi"_s, u"opi/getBillInfo"_s, SandboxOverride::json(reply));
        FlitBillDetailViewController *detail = openDetail(9);
        QVERIFY(detail);
        // Waits for the read and for the network to fall quiet before looking, so visibility is
        // judged on the answer and not on the state before it.
        QVERIFY(waitForRequests(m_sandbox, u"opi"_s, u"opi/getBillInfo"_s, 1));
        QVERIFY(waitForNetworkQuiet());
        QTEST(detail->btn_ApplyRefund()->isVisible(), "button");
        QTEST(detail->lbl_RefundStatus()->isVisible(), "status");
        const QString des = reply.value(u"des"_s).toString();
        // Rows built by answer() carry an empty des, so only the error and pass-through rows check
        // an overlay.
        if (!des.isEmpty())
            QTRY_VERIFY(overlayShown(des));
    }

    // A bill the server will not show gets the empty state with its words
    // and no button to repay or refund it; a bill it shows, "立即还款".
    void refusedBillShowsTheEmptyState_data()
    {
        QTest::addColumn<qint64>("billId");
        QTest::addColumn<QString>("shown");
        // Bill 2013 is unknown to the sandbox and bill 2012 answers 700001, each with its own
        // words; 2001 is a normal bill.
        QTest::newRow("unknown bill") << qint64(2013) << u"账单不存在"_s;
        QTest::newRow("700001") << qint64(2012) << u"账单正在结算，请稍后再试"_s;
        QTest::newRow("a bill") << qint64(2001) << QString();
    }
    void refusedBillShowsTheEmptyState()
    {
        QFETCH(qint64, billId);
        QFETCH(QString, shown);
        start();
        FlitBillDetailViewController *detail = openDetail(billId);
        QVERIFY(detail);
        // Before any answer, the pay button is hidden.
        QVERIFY(!detail->btn_Paying()->isVisible());
        QVERIFY(waitForRequests(m_sandbox, u"opi"_s, u"opi/getBillInfo"_s, 1));
        QVERIFY(waitForNetworkQuiet());
        if (shown.isEmpty()) {
            QTRY_VERIFY(detail->btn_Paying()->isVisible());
            // A shown bill has no empty state: either none was made or it is hidden.
            QVERIFY(!detail->noView() || !detail->noView()->isVisible());
            return;
        }
        QTRY_VERIFY(overlayShown(shown));
        QVERIFY(detail->noView());
        QVERIFY(detail->noView()->isVisible());
        QCOMPARE(detail->noView()->lbl_Title()->text(), shown);
        // The empty state covers the whole detail.
        QCOMPARE(detail->noView()->geometry(), detail->rect());
        QVERIFY(!detail->btn_Paying()->isVisible());
        QVERIFY(!detail->btn_ApplyRefund()->isVisible());
    }

    // The refund screen gets the amount exactly as shown; coming back the
    // detail asks for the bill again.
    void refundScreenGetsTheShownAmount()
    {
        start();
        FlitBillDetailViewController *detail = openDetail(2001);
        QVERIFY(detail);
        // The default depth of three applies, since the detail sits on the opener here.
        FlitApplyRefundViewController *refund = openRefund(detail);
        QVERIFY(refund);
        QCOMPARE(refund->billId(), qint64(2001));
        // The amount goes over as the detail's formatted text, grouping included, not as a number.
        QCOMPARE(refund->totalMoney(), u"1,234.5"_s);
        QCOMPARE(refund->lbl_Money()->text(), u"1,234.5"_s);

        m_nav->popViewControllerAnimated(false);
        QVERIFY(settle(m_nav, 2));
        // Returning from the refund screen makes the detail read the bill again.
        QVERIFY(waitForRequests(m_sandbox, u"opi"_s, u"opi/getBillInfo"_s, 2));

        // The detail's pay button still opens the repayment for the same bill.
        tap(detail->btn_Paying());
        QVERIFY(settle(m_nav, 3));
        auto *repay = topAs<ReimbursementViewController>(m_nav);
        QVERIFY(repay);
        QCOMPARE(repay->billModel().billId, qint64(2001));
    }

    // ------------------------------------------------------------ refund application

    void refundReasonsTickOne()
    {
        start();
        // The spy is made inside the configure callback, before the screen settles, so it counts
        // the table's reloads from the first build on.
        std::unique_ptr<QSignalSpy> builds;
        auto *refund = CommonHelp::pushRegistered<FlitApplyRefundViewController>(
            m_nav->topViewController(), SecurityScreens::kInstallmentStoryboard, CreditScreens::kFlitApplyRefundVC,
            [&builds](FlitApplyRefundViewController *r) {
                r->setBillId(2001);
                r->setTotalMoney(u"1,234.5"_s);
                builds = std::make_unique<QSignalSpy>(r->tableView(), &TableView::reloaded);
            },
            false);
        // Pushed straight onto the opener, so the depth is two.
        QVERIFY(refund && settle(m_nav, 2));
        // Built once when opened.
        QVERIFY(builds);
        QCOMPARE(builds->count(), 1);
        QCOMPARE(refund->title(), u"申请退款"_s);
        TableView *table = refund->tableView();
        QStringList reasons;
        // Section 1 holds the four reason rows.
        for (int r = 0; r < table->numberOfRows(1); ++r)
            reasons << qobject_cast<FlitRefundCell *>(table->cellForRow(1, r))->lbl_Name()->text();
        QCOMPARE(reasons, (QStringList{u"填错金额"_s, u"商品质量问题"_s, u"不想要了"_s, u"其他原因"_s}));
        // Delivers pending deferred deletes so that findChildren sees only live labels and not
        // section titles queued with deleteLater.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList headers;
        for (QLabel *label : table->findChildren<QLabel *>(u"sectionTitle"_s))
            headers << label->text();
        QCOMPARE(headers, (QStringList{u"退款金额不包括利息和手续费"_s, u"退款理由"_s}));
        // Confirm stays disabled until a reason is ticked.
        QVERIFY(!refund->btn_Confirm()->isEnabled());

        // Collects the names of the reason rows whose tick image is visible.
        const auto ticked = [table] {
            QStringList names;
            for (int r = 0; r < table->numberOfRows(1); ++r) {
                auto *cell = qobject_cast<FlitRefundCell *>(table->cellForRow(1, r));
                if (cell->selectedImageView()->isVisible())
                    names << cell->lbl_Name()->text();
            }
            return names;
        };
        // A tap in section 0 ticks nothing and leaves Confirm disabled.
        tapCell(table, 0, 0);
        QVERIFY(!refund->btn_Confirm()->isEnabled());
        QVERIFY(ticked().isEmpty());
        tapCell(table, 1, 0);
        QCOMPARE(ticked(), QStringList{u"填错金额"_s});
        QVERIFY(refund->btn_Confirm()->isEnabled());
        // A guarded pointer to the first reason row. If that row were deleted and rebuilt, the
        // pointer would turn null and the comparison at the end would fail.
        QPointer<QWidget> firstReason = table->cellForRow(1, 0);
        // Ticking the fourth reason moves the tick, so only one reason is ticked at a time, and
        // selectedModel follows it.
        tapCell(table, 1, 3);
        QCOMPARE(ticked(), QStringList{u"其他原因"_s});
        QCOMPARE(refund->selectedModel()->name, u"其他原因"_s);
        // The tick moved on the rows shown: nothing was built again.
        QCOMPARE(builds->count(), 1);
        QCOMPARE(table->cellForRow(1, 0), firstReason.data());
    }

    void refundAnswers_data()
    {
        // Each row gives the reply, the text shown in the overlay, and whether the screen pops
        // back to the detail.
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("back");
        // A success reply pops back after the delay. A pass-through or error reply shows its des
        // and keeps the screen.
        QTest::newRow("clean") << answer({}) << u"退款成功！"_s << true;
        QTest::newRow("pass-through") << QJsonObject{{u"status"_s, 700001}, {u"des"_s, u"退款申请已提交，请勿重复申请"_s}}
                                      << u"退款申请已提交，请勿重复申请"_s << false;
        QTest::newRow("error") << QJsonObject{{u"status"_s, 1}, {u"des"_s, u"该账单已超过退款期限"_s}}
                               << u"该账单已超过退款期限"_s << false;
    }
    void refundAnswers()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, shown);
        QFETCH(bool, back);
        // The manual clock holds the success pop until the clock is advanced.
        ManualClockScope clock;
        start();
        FlitBillDetailViewController *detail = openDetail(2001);
        QVERIFY(detail);
        FlitApplyRefundViewController *refund = openRefund(detail);
        QVERIFY(refund);
        // The override is set after the screen is open, so only the submission gets this reply.
        m_sandbox->setOverride(u"opi"_s, u"opi/applyRefund"_s, SandboxOverride::json(reply));
        // Ticks the fourth reason, and the request then carries its text.
        tapCell(refund->tableView(), 1, 3);
        tap(refund->btn_Confirm());
        QVERIFY(waitForRequests(m_sandbox, u"opi"_s, u"opi/applyRefund"_s, 1));
        QTRY_VERIFY(overlayShown(shown));
        const QJsonObject sent = m_sandbox->requestsTo(u"opi"_s, u"opi/applyRefund"_s).constFirst().json;
        QCOMPARE(sent.value(u"billId"_s), QJsonValue(2001));
        QCOMPARE(sent.value(u"reason"_s), QJsonValue(u"其他原因"_s));

        // Nothing moves before the second is up.
        clock.advance(FlitApplyRefundViewController::kSuccessPopMs - 1);
        QCoreApplication::processEvents();
        QCOMPARE(m_nav->viewControllers().size(), 3);
        // Running out the delays lets the pop, if there is one, happen.
        runOutScreenDelays(clock);
        if (back) {
            QVERIFY(settle(m_nav, 2));
            // The detail shows the new state: it asks again.
            QVERIFY(waitForRequests(m_sandbox, u"opi"_s, u"opi/getBillInfo"_s, 2));
        } else {
            // On a failure the refund screen stays on top with Confirm enabled again.
            QCOMPARE(m_nav->topViewController(), refund);
            QVERIFY(refund->btn_Confirm()->isEnabled());
        }
    }
};

// Builds the test's main from the class. The .moc include after it compiles the Q_OBJECT code for
// a class defined in this .cpp.
APP_TEST_MAIN(TestRepaymentBills)
#include "tst_repayment_bills.moc"
