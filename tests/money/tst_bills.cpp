/*
 * Tests the bill, bank card and payment records, the paged bill lists and the bill detail's refund
 * decision against the sandbox. start clears overrides, recorded requests and the device, then
 * signs in. openBills and openDetail push a screen over the opener and wait for two screens.
 * openPasswordCard walks a detail from "agree" through the confirmation card to the password card.
 * Most checks count and read the sandbox's recorded requests to see what was sent.
 * ManualClockScope lets the refund slots step the delayed pop exactly, and initTestCase fixes
 * BillModel's notion of today so derived day counts do not drift.
 */
#include "controls/HZNAlertController.h"
#include "controls/NoInfoView.h"
#include "controls/SixBoxPasswordView.h"
#include "controls/TabView.h"
#include "money/BankView.h"
#include "money/BillCell.h"
#include "money/BillDetailViewController.h"
#include "money/BillViewController.h"
#include "money/BorrowViewController.h"
#include "money/ConfirmRefundPop.h"
#include "money/InputCashPasswordPop.h"
#include "money/MoneyScreens.h"
#include "money/MyWalletViewController.h"
#include "net/BankCardModel.h"
#include "net/BillModel.h"
#include "net/PayModel.h"
#include "security/CashTestHelp.h"
#include "security/UpdatePaymentPasswordListViewController.h"
#include "support/ManualClock.h"
#include "support/UserMoves.h"
#include "support/TestMain.h"
#include "support/LostAnswer.h"
#include "ui/AlertController.h"
#include "ui/PagedList.h"
#include "ui/SheetHost.h"

#include <QFontMetrics>
#include <QJsonArray>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>

using namespace CashTestHelp;
using namespace Qt::StringLiterals;

// Bills: the records, the paged bill lists and the bill detail with the
// refund decision, against the sandbox's bill fixtures (27 bills: 6 awaiting
// settlement, 12 credited, 5 with a refund applied for, 4 refunded).
class TestBills : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    // Rebuilt by each start, so it only refers to the current slot's stack.
    NavigationController *m_nav = nullptr;

    // Must run before openBills or openDetail in every slot; subMerchant signs in as a
    // sub-merchant, which removes the two refund tabs.
    void start(bool subMerchant = false)
    {
        m_sandbox->clearOverrides();
        m_sandbox->clearRequests();
        TestKit::resetDevice();
        TestKit::signIn({.id = kMerchantWithPassword, .subMerchant = subMerchant, .devicePhone = QStringLiteral("13800138000")});
        ViewController *opener = nullptr;
        m_nav = stackWithOpener(1, &opener);
    }

    // Returns null when the class cannot be made or the stack does not settle at two screens.
    BorrowViewController *openBills()
    {
        auto *bills = qobject_cast<BorrowViewController *>(
            CommonHelp::viewControllerWithClassName(QStringLiteral("BorrowViewController")));
        if (!bills)
            return nullptr;
        m_nav->pushViewController(bills, false);
        return settle(m_nav, 2) ? bills : nullptr;
    }

    // Loaded means neither refreshing nor loading more and exactly rows rows; a count off by one
    // waits the full five seconds and returns false.
    static bool waitLoaded(PagedList *list, int rows)
    {
        return QTest::qWaitFor([&] { return !list->isRefreshing() && !list->isLoadingMore() && list->rowCount() == rows; },
                               5000);
    }

    // A bill with id 4242 and money 123456 fen, which the detail shows as 1,234.56; the refund
    // slots compare the sent billId against 4242.
    static QJsonObject billDict(qint64 status)
    {
        return {{u"id"_s, 4242}, {u"status"_s, status}, {u"money"_s, 123456}, {u"userName"_s, u"王小明"_s},
                {u"userPhone"_s, u"13812345678"_s}, {u"createTime"_s, u"2026-11-28 09:00:16"_s},
                {u"statusTime"_s, u"2026-11-29 10:00:40"_s}, {u"reason"_s, u"重复付款"_s}};
    }

    // The detail is pushed with no list behind it, which lostDecisionLeavesForFreshState relies on
    // when it expects the bills cannot be read again.
    BillDetailViewController *openDetail(qint64 status)
    {
        auto *detail = qobject_cast<BillDetailViewController *>(
            CommonHelp::viewControllerWithStoryboardName(QStringLiteral("Borrow"), QStringLiteral("billDetailVC")));
        if (!detail)
            return nullptr;
        detail->setBillModel(BillModel::billWithDictionary(billDict(status)));
        m_nav->pushViewController(detail, false);
        return settle(m_nav, 2) ? detail : nullptr;
    }

    // Searches the key window for visible cards with this object name and keeps the last one
    // found; returns null after five seconds without one.
    static HZNAlertController *waitForCard(const char *name)
    {
        HZNAlertController *found = nullptr;
        (void)QTest::qWaitFor([&] {
            for (HZNAlertController *card : Window::keyWindow()->findChildren<HZNAlertController *>(QLatin1String(name)))
                if (card->isVisible())
                    found = card;
            return found != nullptr;
        }, 5000);
        return found;
    }

    // Agree up to the password card: balance fetched, confirmation accepted.
    InputCashPasswordPop *openPasswordCard(BillDetailViewController *detail, HZNAlertController **cardOut)
    {
        // Returns null if either card fails to appear; cardOut is written only once the password
        // card is found.
        tap(detail->btn_AgreeRefund());
        HZNAlertController *confirm = waitForCard("confirmRefundAlert");
        if (!confirm)
            return nullptr;
        tap(confirm->sendButton());
        HZNAlertController *card = waitForCard("inputCashPasswordAlert");
        if (!card)
            return nullptr;
        *cardOut = card;
        // The password pop-up is a child of the card, not of the detail.
        return card->findChild<InputCashPasswordPop *>();
    }

private slots:
    void initTestCase()
    {
        setUpApp();
        registerMoneyScreens();
        // With today fixed, remainPaymentDaysNum and the due-soon flags come out the same on every
        // run.
        BillModel::setTodayProvider([] { return QDate(2026, 12, 12); });
    }

    void cleanup()
    {
        TestKit::clearScreen();
    }

    // ------------------------------------------------------------ records

    void billDerivedFields_data()
    {
        // Each row gives a dictionary and the values derived from it; the heights are the install
        // cell height and the cell height at widths 375 and 320.
        QTest::addColumn<QJsonObject>("dictionary");
        QTest::addColumn<QString>("statusDesc");
        QTest::addColumn<qint64>("daysLeft");
        QTest::addColumn<bool>("dueSoon");
        QTest::addColumn<bool>("beyond");
        QTest::addColumn<double>("installCellHeight");
        QTest::addColumn<double>("cellHeightWide");
        QTest::addColumn<double>("cellHeightNarrow");

        auto row = [](const char *name, QJsonObject d, const char *desc, qint64 days, bool soon, bool beyond,
                      double install, double wide, double narrow) {
            QTest::newRow(name) << d << QString::fromUtf8(desc) << days << soon << beyond << install << wide << narrow;
        };
        // Status 1 to 4 map to fixed words; 0 and 5 leave the description empty, and the status
        // may arrive as text.
        row("status 1", {{u"status"_s, 1}}, "等待系统结算", 0, false, false, 180, 280, 310);
        row("status 2", {{u"status"_s, 2}}, "已到账", 0, false, false, 180, 280, 310);
        row("status 3", {{u"status"_s, 3}}, "申请退款", 0, false, false, 180, 280, 310);
        row("status 4", {{u"status"_s, 4}}, "已退款", 0, false, false, 180, 280, 310);
        row("status 5 leaves no words", {{u"status"_s, 5}}, "", 0, false, false, 180, 280, 310);
        row("status 0 leaves no words", {{u"status"_s, 0}}, "", 0, false, false, 180, 280, 310);
        row("status as text", {{u"status"_s, u"2"_s}}, "已到账", 0, false, false, 180, 280, 310);
        // A positive overdueDays makes the bill beyond, which adds 30 to the install cell height
        // (180 to 210) and 40 to both cell heights; 0 days does not.
        row("overdue 1 day", {{u"overdueDays"_s, 1}, {u"nextTime"_s, u"2027-01-30"_s}}, "", 49, false, true, 210, 320, 350);
        row("overdue 0 days", {{u"overdueDays"_s, 0}, {u"nextTime"_s, u"2027-01-30"_s}}, "", 49, false, false, 180, 280, 310);
        // Due one day after today and overdue: both flags add 30 each, so the install cell is 240
        // while the cell heights only rise by 40.
        row("overdue and due soon", {{u"overdueDays"_s, 3}, {u"nextTime"_s, u"2026-12-13"_s}}, "", 1, true, true, 240, 320, 350);
        // Due soon covers today, up to seven days ahead and days already past (the yesterday row
        // gives -1); eight days ahead is not due soon.
        row("due today", {{u"nextTime"_s, u"2026-12-12"_s}}, "", 0, true, false, 210, 280, 310);
        row("due in 7 days", {{u"nextTime"_s, u"2026-12-19"_s}}, "", 7, true, false, 210, 280, 310);
        row("due in 8 days", {{u"nextTime"_s, u"2026-12-20"_s}}, "", 8, false, false, 180, 280, 310);
        row("due yesterday", {{u"nextTime"_s, u"2026-12-11"_s}}, "", -1, true, false, 210, 280, 310);
        // A date that does not parse leaves daysLeft at 0 yet not due soon, so due soon depends on
        // a parsed date and not on the count alone.
        row("unreadable date", {{u"nextTime"_s, u"12/20/2026"_s}}, "", 0, false, false, 180, 280, 310);
        row("null date", {{u"nextTime"_s, QJsonValue()}}, "", 0, false, false, 180, 280, 310);
        // showBorrowType adds 65 to both widths' cell heights and leaves the install cell height
        // unchanged.
        row("borrow type", {{u"showBorrowType"_s, true}}, "", 0, false, false, 180, 345, 375);
        row("unknown keys ignored", {{u"status"_s, 2}, {u"bankCode"_s, u"ICBC"_s}, {u"extra"_s, QJsonObject{}}}, "已到账", 0,
            false, false, 180, 280, 310);
    }
    void billDerivedFields()
    {
        QFETCH(QJsonObject, dictionary);
        const BillModel bill = BillModel::billWithDictionary(dictionary);
        QTEST(bill.statusDesc, "statusDesc");
        QTEST(bill.remainPaymentDaysNum, "daysLeft");
        QTEST(bill.isRemainPaymentDays(), "dueSoon");
        QTEST(bill.isBeyond(), "beyond");
        QTEST(bill.installCellHeight(), "installCellHeight");
        QTEST(bill.cellHeightForWidth(375), "cellHeightWide");
        QTEST(bill.cellHeightForWidth(320), "cellHeightNarrow");
        // cellHeight is the height at width 375.
        QCOMPARE(bill.cellHeight(), bill.cellHeightForWidth(375));
        // Holds for every row, including ones without dates.
        QVERIFY(bill.isTimeLimit());
    }

    void billAmountsAreExact_data()
    {
        QTest::addColumn<QJsonObject>("dictionary");
        QTest::addColumn<QString>("money");
        QTest::addColumn<QString>("moneyDisplay");
        QTest::addColumn<QString>("refundMoney");
        QTest::addColumn<bool>("hasApply");
        // Amounts are whole fen: 1999 reads as 19.99 in every text.
        QTest::newRow("19.99") << QJsonObject{{u"money"_s, 1999}, {u"refundMoney"_s, 1999}} << u"19.99"_s << u"19.99"_s << u"19.99"_s
                               << false;
        // Grouping appears only in the display text; moneyText stays plain. In these rows hasApply
        // follows the key being present, since isApply 0 still gives true.
        QTest::newRow("grouping") << QJsonObject{{u"money"_s, 123456789}, {u"isApply"_s, 0}} << u"1234567.89"_s << u"1,234,567.89"_s
                                  << u"0.00"_s << true;
        // 16777217 lies past the range where a float holds every integer, so a float on the way
        // would change the last digits; sent as text it must still come out to the cent.
        QTest::newRow("beyond float precision")
            << QJsonObject{{u"money"_s, u"1677721701"_s}} << u"16777217.01"_s << u"16,777,217.01"_s << u"0.00"_s << false;
        // With no money key, moneyText reads 0.00 while the display text reads just 0.
        QTest::newRow("absent") << QJsonObject{} << u"0.00"_s << u"0"_s << u"0.00"_s << false;
    }
    void billAmountsAreExact()
    {
        QFETCH(QJsonObject, dictionary);
        const BillModel bill = BillModel::billWithDictionary(dictionary);
        QTEST(bill.moneyText(), "money");
        QTEST(bill.moneyDisplayText(), "moneyDisplay");
        QTEST(bill.refundMoneyText(), "refundMoney");
        QTEST(bill.hasApply(), "hasApply");
        // The cell's money label uses the same text as the record.
        QCOMPARE(BillCell::lbl_MoneyText(bill), bill.moneyDisplayText());
    }

    void bankCardShowsItsLastFourDigitsOnly_data()
    {
        QTest::addColumn<QJsonObject>("dictionary");
        QTest::addColumn<QString>("tail");
        QTest::addColumn<QString>("display");
        const QJsonObject bank{{u"value"_s, 3}, {u"name"_s, u"招商银行"_s}, {u"icon"_s, u"http://x/cmb.png"_s}, {u"code"_s, u"CMB"_s}};
        // The tail is the last four digits; the display puts the bank name before the tail in
        // parentheses.
        QTest::newRow("full number") << QJsonObject{{u"bankCardNum"_s, u"6225880112345678"_s}, {u"bankType"_s, bank}}
                                     << u"5678"_s << u"招商银行(尾号5678)"_s;
        // Spaces and stars in a masked number do not count toward the four.
        QTest::newRow("masked number") << QJsonObject{{u"bankCardNum"_s, u"6225 **** **** 4321"_s}, {u"bankType"_s, bank}}
                                       << u"4321"_s << u"招商银行(尾号4321)"_s;
        // A number shorter than four is kept whole, and without a bank the name before the
        // parentheses is empty.
        QTest::newRow("no bank") << QJsonObject{{u"bankCardNum"_s, u"12"_s}, {u"addTime"_s, u"2026-01-01"_s}} << u"12"_s << u"(尾号12)"_s;
    }
    void bankCardShowsItsLastFourDigitsOnly()
    {
        QFETCH(QJsonObject, dictionary);
        const BankCardModel card = BankCardModel::bankCardWithDictionary(dictionary);
        QTEST(card.cardTail(), "tail");
        QTEST(card.displayName(), "display");
        QVERIFY(!card.isChoose());
        // Two reads of the bank type must agree on name and icon.
        const BankTypeModel a = card.bankTypeModel();
        const BankTypeModel b = card.bankTypeModel();
        QCOMPARE(a.name, b.name);
        QCOMPARE(a.icon, b.icon);
    }

    // A bank's logo and name: the name shrinks to fit, the logo loads.
    void bankView_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("shrinks");
        QTest::newRow("fits") << u"招商银行"_s << 200 << false;
        QTest::newRow("too long") << u"中国工商银行股份有限公司北京分行"_s << 150 << true;
    }
    void bankView()
    {
        QFETCH(QString, name);
        QFETCH(int, width);
        QFETCH(bool, shrinks);
        // The view is created with host as parent and goes when host leaves scope at the end of
        // the slot.
        QWidget host;
        host.resize(375, 200);
        auto &view = *new BankView(&host);
        view.setGeometry(0, 0, width, 80);
        BankTypeModel bank;
        bank.name = name;
        bank.icon = m_sandbox->rootUrl() + u"qrcode.png?text=bank"_s;
        view.setBank(bank);
        host.show();
        QCOMPARE(view.width(), width);
        QCOMPARE(view.bank().name, name);
        QCOMPARE(view.nameLabel()->text(), name);
        QCOMPARE(view.nameLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(view.nameLabel()->palette().color(QPalette::WindowText), QColor(u"#333333"_s));
        // A pixel size below 16 is how a shrunk name shows here; the short name keeps 16 or more.
        QCOMPARE(view.nameLabel()->font().pixelSize() < 16, shrinks);
        // Whatever the size chosen, the name's drawn width fits the view's width.
        QVERIFY(QFontMetrics(view.nameLabel()->font()).horizontalAdvance(name) <= width);
        // The icon comes from the sandbox's URL and arrives later, so this waits for it.
        QTRY_VERIFY(!view.iconImageView()->pixmap().isNull());
    }

    void payMethodRecord()
    {
        const PayModel pay = BaseModel::modelWithDictionary<PayModel>(
            {{u"index"_s, 2}, {u"value"_s, 3}, {u"name"_s, u"网银支付"_s}, {u"icon"_s, u"http://x/i.png"_s}, {u"other"_s, 1}});
        // Value 3 is the WebAddress method; the unknown key other is ignored.
        QCOMPARE(pay.value, qint64(PayModel::WebAddress));
        QCOMPARE(pay.name, QStringLiteral("网银支付"));
        QCOMPARE(pay.index, 2);
        QVERIFY(!pay.isChoose());
    }

    // ------------------------------------------------------------ lists

    void tabsByMerchantType_data()
    {
        QTest::addColumn<bool>("subMerchant");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("merchant") << false
                                  << QStringList{u"全部"_s, u"等待"_s, u"已到账"_s, u"申请退款"_s, u"已退款"_s};
        QTest::newRow("sub-merchant") << true << QStringList{u"全部"_s, u"等待"_s, u"已到账"_s};
    }
    void tabsByMerchantType()
    {
        QFETCH(bool, subMerchant);
        QFETCH(QStringList, titles);
        start(subMerchant);
        BorrowViewController *bills = openBills();
        QVERIFY(bills);
        QCOMPARE(bills->title(), QStringLiteral("我的账单"));
        // A sub-merchant gets three tabs, without the two refund tabs.
        QCOMPARE(bills->headerView()->items(), titles);
        QCOMPARE(bills->lists().size(), titles.size());
        // The scrolled widget holds one list page per tab side by side, each as wide as the
        // screen.
        QCOMPARE(bills->contentScrollView()->widget()->width(), bills->width() * int(titles.size()));
        // Only the first list is loaded; the others wait for their page.
        QVERIFY(waitLoaded(bills->lists().at(0)->list(), 10));
        // Opening makes exactly one bill-list request.
        QCOMPARE(m_sandbox->requestsTo(u"merchant"_s, u"merchant/getBillList"_s).size(), 1);
        // Every tab asks for its own state; u"全部"_s sends none.
        for (int i = 0; i < titles.size(); ++i) {
            // Tapping a tab moves to its page, which loads its list the first time it shows.
            tap(bills->headerView()->buttonArray().at(i));
            QTRY_COMPARE(bills->currentPage(), i);
            QTRY_VERIFY(bills->lists().at(i)->isVisible());
            QTRY_VERIFY(bills->lists().at(i)->list()->hasLoaded());
        }
        const QList<SandboxRequest> sent = m_sandbox->requestsTo(u"merchant"_s, u"merchant/getBillList"_s);
        QSet<int> states;
        for (const SandboxRequest &request : sent) {
            QCOMPARE(request.json.value(u"count"_s).toInt(), 10);
            QCOMPARE(request.json.value(u"page"_s).toInt(), 1);
            QCOMPARE(request.json.value(u"merchantId"_s).toInt(), kMerchantWithPassword);
            // A request without billStatus is recorded as 0; as many distinct states as tabs means
            // no two tabs asked for the same state.
            states.insert(request.json.contains(u"billStatus"_s) ? request.json.value(u"billStatus"_s).toInt() : 0);
        }
        QCOMPARE(states.size(), titles.size());
        QVERIFY(!sent.first().json.contains(u"billStatus"_s));
        // A sideways scroll that stops between pages settles on the nearer one and selects its tab.
        QScrollBar *pages = bills->contentScrollView()->horizontalScrollBar();
        // With a page width w, a value of w plus w/3 stops a third of the way into the second
        // page, so it snaps back to w.
        pages->setValue(bills->width() + bills->width() / 3);
        QTRY_COMPARE(pages->value(), bills->width());
        QCOMPARE(bills->currentPage(), 1);
        QCOMPARE(bills->headerView()->selectedButton()->text(), titles.at(1));
    }

    void pagingThroughAllBills()
    {
        start();
        BorrowViewController *bills = openBills();
        QVERIFY(bills);
        PagedList *list = bills->lists().at(0)->list();
        QVERIFY(waitLoaded(list, 10));
        QCOMPARE(list->footerState(), PagedList::FooterState::Idle);
        // loadMore returns true when it started a request.
        QVERIFY(list->loadMore());
        QVERIFY(waitLoaded(list, 20));
        QVERIFY(list->loadMore());
        // The third page holds 7: loading stays possible until an empty page.
        QVERIFY(waitLoaded(list, 27));
        QCOMPARE(list->footerState(), PagedList::FooterState::Idle);
        QVERIFY(list->loadMore());
        // The fourth request returns an empty page: only then does the footer say there is no
        // more, with the count still 27.
        QTRY_COMPARE(list->footerState(), PagedList::FooterState::NoMoreData);
        QCOMPARE(list->rowCount(), 27);
        QList<int> pages;
        for (const SandboxRequest &request : m_sandbox->requestsTo(u"merchant"_s, u"merchant/getBillList"_s))
            pages << request.json.value(u"page"_s).toInt();
        // Each load asked for the next page, one to four in order.
        QCOMPARE(pages, (QList<int>{1, 2, 3, 4}));
        // The rows hold the bills as sent, in order.
        const BillModel first = list->rowAt<BillModel>(0);
        QVERIFY(first.id > 0);
        QVERIFY(!first.statusDesc.isEmpty());
        // The display role joins the money display text, creation time and status words with
        // single spaces.
        QCOMPARE(list->model()->data(list->model()->index(0)).toString(),
                 QStringLiteral("%1 %2 %3").arg(first.moneyDisplayText(), first.createTime, first.statusDesc));
        // A pull-down replaces everything with page 1 again.
        list->beginRefreshing();
        QVERIFY(waitLoaded(list, 10));
        // page() is the next page to ask for, so after a refresh that loaded page 1 it reads 2.
        QCOMPARE(list->page(), 2);
    }

    void shortFirstPageEndsLoading()
    {
        start();
        BorrowViewController *bills = openBills();
        QVERIFY(bills);
        // Tab index 3 asks for state 3; the fixtures hold five such bills, fewer than the page
        // size of 10.
        tap(bills->headerView()->buttonArray().at(3));
        PagedList *list = nullptr;
        QTRY_VERIFY((list = bills->lists().at(3)->list()) != nullptr);
        QVERIFY(waitLoaded(list, 5));
        // A first page shorter than the page size ends loading at once, without an extra empty
        // request.
        QCOMPARE(list->footerState(), PagedList::FooterState::NoMoreData);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(list->rowAt<BillModel>(i).statusDesc, QStringLiteral("申请退款"));
        QCOMPARE(m_sandbox->requestsTo(u"merchant"_s, u"merchant/getBillList"_s).last().json.value(u"billStatus"_s).toInt(), 3);
    }

    void answerWithDesKeepsTheRows()
    {
        start();
        BorrowViewController *bills = openBills();
        QVERIFY(bills);
        PagedList *list = bills->lists().at(0)->list();
        QVERIFY(waitLoaded(list, 10));
        // An answer with a nonzero status and a des counts as a failed request even though it
        // carries an empty list.
        m_sandbox->setOverride(u"merchant"_s, u"merchant/getBillList"_s,
                               SandboxOverride::json({{u"status"_s, 100500}, {u"des"_s, u"系统繁忙"_s}, {u"billList"_s, QJsonArray{}}}));
        QSignalSpy failed(list, &PagedList::requestFailed);
        list->beginRefreshing();
        QTRY_COMPARE(failed.size(), 1);
        // The failed refresh keeps the ten rows and the next page, hides the empty view and shows
        // the des as an overlay.
        QCOMPARE(list->rowCount(), 10);
        QCOMPARE(list->page(), 2);
        QVERIFY(!list->emptyView()->isVisible());
        QTRY_VERIFY(overlayShown(QStringLiteral("系统繁忙")));
    }

    void lateAnswerOfAnOlderRequestIsDropped()
    {
        start();
        BorrowViewController *bills = openBills();
        QVERIFY(bills);
        PagedList *list = bills->lists().at(0)->list();
        QVERIFY(waitLoaded(list, 10));
        // The next page answers slowly; a pull-down meanwhile answers at once.
        int seen = 0;
        // seen counts requests from here on: the first, the next page, is delayed 600 ms, and
        // every later one is answered at once.
        m_sandbox->setHandler(u"merchant"_s, u"merchant/getBillList"_s, [this, &seen](const SandboxRequest &request) {
            const SandboxOverride answer = m_sandbox->fixtureAnswer(request);
            return seen++ == 0 ? answer.delayed(600) : answer;
        });
        QSignalSpy dropped(list, &PagedList::answerDropped);
        QVERIFY(list->loadMore());
        // Waiting for the first request means the slow page is already in flight before the
        // refresh starts.
        QTRY_COMPARE(seen, 1);
        list->beginRefreshing();
        // The slow page's answer arrives after the refresh and is dropped, not appended: still ten
        // rows, page 2 and both states idle.
        QTRY_COMPARE(dropped.size(), 1);
        QCOMPARE(list->rowCount(), 10);
        QCOMPARE(list->page(), 2);
        QCOMPARE(list->footerState(), PagedList::FooterState::Idle);
        QCOMPARE(list->headerState(), PagedList::HeaderState::Idle);
    }

    void emptyListShowsTheEmptyState()
    {
        start();
        // Set before opening, so the very first load comes back empty.
        m_sandbox->setOverride(u"merchant"_s, u"merchant/getBillList"_s,
                               SandboxOverride::json({{u"status"_s, 0}, {u"billList"_s, QJsonArray{}}}));
        BorrowViewController *bills = openBills();
        QVERIFY(bills);
        PagedList *list = bills->lists().at(0)->list();
        QTRY_VERIFY(list->hasLoaded());
        auto *empty = qobject_cast<NoInfoView *>(list->emptyView());
        QVERIFY(empty);
        QVERIFY(empty->isVisible());
        // The "no records" kind.
        std::unique_ptr<NoInfoView> noRecords(NoInfoView::viewFromXibWithNoDataType(1));
        QVERIFY(!empty->lbl_Title()->text().isEmpty());
        QCOMPARE(empty->lbl_Title()->text(), noRecords->lbl_Title()->text());
        QCOMPARE(empty->iconName(), noRecords->iconName());
        // An empty list hides the footer altogether.
        QCOMPARE(list->footerState(), PagedList::FooterState::Hidden);
    }

    void detailButtonOpensTheBillAndComingBackReloads()
    {
        start();
        BorrowViewController *bills = openBills();
        QVERIFY(bills);
        PagedList *list = bills->lists().at(0)->list();
        QVERIFY(waitLoaded(list, 10));
        const QListView *view = list->listView();
        const QRect row1 = view->visualRect(list->model()->index(1));
        // The click hits row 1's detail button rectangle; a click elsewhere in the row is not what
        // opens the detail here.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, BillCell::detailButtonRect(row1).center());
        QVERIFY(settle(m_nav, 3));
        auto *detail = topAs<BillDetailViewController>(m_nav);
        QVERIFY(detail);
        QCOMPARE(detail->billModel().id, list->rowAt<BillModel>(1).id);
        const int before = int(m_sandbox->requestsTo(u"merchant"_s, u"merchant/getBillList"_s).size());
        m_nav->popViewControllerAnimated(false);
        QVERIFY(settle(m_nav, 2));
        // Coming back to the list sends one more bill-list request, for page 1.
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"merchant/getBillList"_s, before + 1));
        QCOMPARE(m_sandbox->requestsTo(u"merchant"_s, u"merchant/getBillList"_s).last().json.value(u"page"_s).toInt(), 1);
    }

    // ------------------------------------------------------------ detail

    void detailLayoutByState_data()
    {
        QTest::addColumn<qint64>("status");
        // 220 is the header height without the state row, 260 with it.
        QTest::addColumn<int>("header");
        QTest::addColumn<bool>("stateRow");
        QTest::addColumn<QString>("stateTitle");
        // Only a bill whose refund was applied for, state 3, gets the decision buttons and the
        // reason.
        QTest::addColumn<bool>("decisions");
        // The state words: red for a refund applied for or made.
        QTest::addColumn<QString>("stateColour");
        QTest::newRow("awaiting") << qint64(1) << 220 << false << u""_s << false << u"333333"_s;
        QTest::newRow("credited") << qint64(2) << 260 << true << u"到账时间"_s << false << u"333333"_s;
        QTest::newRow("refund applied") << qint64(3) << 260 << true << u"申请时间"_s << true << u"ff0000"_s;
        QTest::newRow("refunded") << qint64(4) << 260 << true << u"退款时间"_s << false << u"ff0000"_s;
    }
    void detailLayoutByState()
    {
        QFETCH(qint64, status);
        QFETCH(int, header);
        QFETCH(bool, stateRow);
        QFETCH(QString, stateTitle);
        QFETCH(bool, decisions);
        QFETCH(QString, stateColour);
        start();
        BillDetailViewController *detail = openDetail(status);
        QVERIFY(detail);
        QCOMPARE(detail->title(), QStringLiteral("账单详情"));
        QCOMPARE(detail->lbl_Status()->palette().color(QPalette::WindowText), QColor(u"#"_s + stateColour));
        QCOMPARE(detail->headerView()->height(), header);
        QCOMPARE(detail->statusView()->isVisible(), stateRow);
        if (stateRow)
            QCOMPARE(detail->lbl_StatusTitle()->text(), stateTitle);
        QCOMPARE(detail->lbl_Money()->text(), QStringLiteral("1,234.56"));
        QCOMPARE(detail->findChild<QLabel *>(u"lbl_ShopName"_s)->text(), QStringLiteral("王小明"));
        QCOMPARE(detail->findChild<QLabel *>(u"lbl_ShopTelephone"_s)->text(), QStringLiteral("13812345678"));
        QCOMPARE(detail->findChild<QLabel *>(u"lbl_BillDate"_s)->text(), QStringLiteral("2026-11-28 09:00:16"));
        // For other states the decision widgets do not exist at all rather than being hidden.
        QCOMPARE(detail->btn_AgreeRefund() != nullptr, decisions);
        QCOMPARE(detail->findChild<QLabel *>(u"lbl_RefundReason"_s) != nullptr, decisions);
        if (decisions) {
            QVERIFY(detail->btn_AgreeRefund()->isVisible());
            QCOMPARE(detail->findChild<QLabel *>(u"lbl_RefundReason"_s)->text(), QStringLiteral("重复付款"));
            QCOMPARE(detail->findChild<QLabel *>(u"lbl_ReasonTitle"_s)->text(), QStringLiteral("退款理由"));
        }
    }

    void refundRoads_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("overlay");
        QTest::addColumn<QString>("alertTitle");
        QTest::addColumn<QString>("alertMessage");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<bool>("pops");
        // The sandbox answers handleRefund by password; the row names give the status each one
        // returns, and the wrong-password alert's title is a single space.
        QTest::newRow("success") << u"123456"_s << u"退款成功"_s << u""_s << u""_s << QStringList{} << true;
        QTest::newRow("wrong password 600002") << u"000000"_s << u""_s << u" "_s << u"现金密码错误，您还可以输入4次"_s
                                               << QStringList{u"重试"_s, u"忘记密码"_s} << false;
        QTest::newRow("balance 700002") << u"111111"_s << u""_s << u"温馨提示"_s << u"钱包余额不足"_s << QStringList{u"知道了"_s}
                                        << false;
        QTest::newRow("sign in again 700003") << u"999999"_s << u""_s << u"登录已过期"_s << u"请重新登录"_s
                                              << QStringList{u"重新登录"_s} << false;
        QTest::newRow("other error") << u"888888"_s << u"该账单已处理"_s << u""_s << u""_s << QStringList{} << false;
    }
    void refundRoads()
    {
        QFETCH(QString, password);
        QFETCH(QString, overlay);
        QFETCH(QString, alertTitle);
        QFETCH(QString, alertMessage);
        QFETCH(QStringList, buttons);
        QFETCH(bool, pops);
        // The manual clock lets the pop after success be stepped to the millisecond.
        ManualClockScope clock;
        start();
        BillDetailViewController *detail = openDetail(3);
        QVERIFY(detail);
        tap(detail->btn_AgreeRefund());
        HZNAlertController *confirm = waitForCard("confirmRefundAlert");
        QVERIFY(confirm);
        QCOMPARE(confirm->cancelButton()->text(), QStringLiteral("取消"));
        QCOMPARE(confirm->sendButton()->text(), QStringLiteral("确认退款"));
        // The sandbox merchant's balance: 1288800 fen.
        QCOMPARE(confirm->findChild<ConfirmRefundPop *>()->lbl_Money()->text(), QStringLiteral("当前钱包余额: 12,888 元"));
        tap(confirm->sendButton());
        HZNAlertController *card = waitForCard("inputCashPasswordAlert");
        QVERIFY(card);
        const QPointer<InputCashPasswordPop> pop = card->findChild<InputCashPasswordPop *>();
        QVERIFY(pop);
        QCOMPARE(pop->lbl_RefundMoney()->text(), QStringLiteral("1,234.56 (元)"));
        QCOMPARE(pop->lbl_WalletBalance()->text(), QStringLiteral("12,888 (元)"));
        QCOMPARE(card->sendButton()->text(), QStringLiteral("确定"));
        // u"确定"_s waits for six digits; a seventh is dropped; deleting one disables it again.
        QVERIFY(!card->sendButton()->isEnabled());
        HZNNumberPad *pad = pop->passwordView()->numberPad();
        typeOnPad(pad, password.left(5));
        QVERIFY(!card->sendButton()->isEnabled());
        typeOnPad(pad, password.right(1));
        QVERIFY(card->sendButton()->isEnabled());
        pop->tap();
        // C deletes the last digit; pop->password() reads empty while the boxes hold fewer than
        // six.
        typeOnPad(pad, QStringLiteral("C"));
        QCOMPARE(pop->passwordView()->password(), password.left(5));
        QVERIFY(!card->sendButton()->isEnabled());
        QVERIFY(pop->password().isEmpty());
        typeOnPad(pad, password.right(1));
        QVERIFY(card->sendButton()->isEnabled());
        pop->tap();
        // A seventh digit is ignored, so both passwords still equal the six typed.
        typeOnPad(pad, QStringLiteral("7"));
        QCOMPARE(pop->password(), password);
        QCOMPARE(pop->passwordView()->password(), password);
        // Cleared so the refund request is the first one recorded.
        m_sandbox->clearRequests();
        // The pop-up may outlive the closing card for a moment: it must not keep the digits.
        connect(card->sendButton(), &QPushButton::clicked, this, [pop] {
            if (pop)
                QVERIFY(pop->passwordView()->password().isEmpty());
        });
        tap(card->sendButton());
        // The password leaves the pop-up with the request.
        QVERIFY(!pop || pop->passwordView()->password().isEmpty());
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"merchant/handleRefund"_s, 1));
        const QJsonObject body = m_sandbox->requestsTo(u"merchant"_s, u"merchant/handleRefund"_s).first().json;
        QCOMPARE(body.value(u"billId"_s).toInteger(), 4242);
        QVERIFY(body.value(u"agree"_s).isBool());
        QCOMPARE(body.value(u"agree"_s).toBool(), true);
        QCOMPARE(body.value(u"payPassword"_s).toString(), password);
        if (!alertTitle.isEmpty()) {
            QVERIFY(UiProbe::waitForAlert());
            QCOMPARE(UiProbe::alertTitle(), alertTitle);
            QCOMPARE(UiProbe::alertMessage(), alertMessage);
            QCOMPARE(UiProbe::alertActionTitles(), buttons);
        }
        if (!overlay.isEmpty())
            QTRY_VERIFY(overlayShown(overlay));
        if (pops) {
            // Still there just before the second is over, gone after it.
            clock.advance(BillDetailViewController::kSuccessPopMs - 1);
            QCOMPARE(m_nav->viewControllers().size(), 2);
            clock.advance(1);
            QVERIFY(settle(m_nav, 1));
        } else {
            // Three times the delay passes on failure, and the detail remains on top.
            clock.advance(BillDetailViewController::kSuccessPopMs * 3);
            QCOMPARE(m_nav->topViewController(), detail);
            QCOMPARE(m_nav->viewControllers().size(), 2);
        }
        // Only the expired sign-in row: its alert button returns to the login screen.
        if (password == QLatin1String("999999")) {
            QVERIFY(UiProbe::clickAlertAction(QStringLiteral("重新登录")));
            QTRY_VERIFY(signedOutToLogin());
        }
    }

    void wrongPasswordRetryAndForgot()
    {
        start();
        BillDetailViewController *detail = openDetail(3);
        QVERIFY(detail);
        HZNAlertController *card = nullptr;
        InputCashPasswordPop *pop = openPasswordCard(detail, &card);
        QVERIFY(pop);
        typeOnPad(pop->passwordView()->numberPad(), QStringLiteral("000000"));
        tap(card->sendButton());
        QVERIFY(UiProbe::waitForAlert());
        // The balance reads so far, to show the retry does not fetch again.
        const int fetched = int(m_sandbox->requestsTo(u"merchant"_s, u"merchant/getMerchantInfo"_s).size());
        // u"重试"_s: a new, empty password card with the same balance, not fetched again.
        QVERIFY(UiProbe::clickAlertAction(QStringLiteral("重试")));
        HZNAlertController *again = waitForCard("inputCashPasswordAlert");
        QVERIFY(again);
        auto *retry = again->findChild<InputCashPasswordPop *>();
        QVERIFY(retry && retry != pop);
        QVERIFY(retry->passwordView()->password().isEmpty());
        QCOMPARE(retry->lbl_WalletBalance()->text(), QStringLiteral("12,888 (元)"));
        QCOMPARE(int(m_sandbox->requestsTo(u"merchant"_s, u"merchant/getMerchantInfo"_s).size()), fetched);
        typeOnPad(retry->passwordView()->numberPad(), QStringLiteral("000000"));
        tap(again->sendButton());
        QVERIFY(UiProbe::waitForAlert());
        // u"忘记密码"_s: a password exists for this merchant, so the cash-password menu.
        QVERIFY(UiProbe::clickAlertAction(QStringLiteral("忘记密码")));
        QVERIFY(settle(m_nav, 3));
        QVERIFY(topAs<UpdatePaymentPasswordListViewController>(m_nav));
        // The forgot-password path checks the cash password exactly once before opening the menu.
        QCOMPARE(m_sandbox->requestsTo(u"merchant"_s, u"account/checkPayword"_s).size(), 1);
    }

    void forgotWith700001OpensTheMenu()
    {
        start();
        BillDetailViewController *detail = openDetail(3);
        QVERIFY(detail);
        // Every refund here answers wrong password, so the forgot button is offered.
        m_sandbox->setOverride(u"merchant"_s, u"merchant/handleRefund"_s,
                               SandboxOverride::json({{u"status"_s, 600002}, {u"des"_s, u"现金密码错误"_s}}));
        // Status 700001 from the password check still leads to the cash-password menu.
        m_sandbox->setOverride(u"merchant"_s, u"account/checkPayword"_s,
                               SandboxOverride::json({{u"status"_s, 700001}, {u"des"_s, u"现金密码暂不可修改"_s}}));
        HZNAlertController *card = nullptr;
        InputCashPasswordPop *pop = openPasswordCard(detail, &card);
        QVERIFY(pop);
        typeOnPad(pop->passwordView()->numberPad(), QStringLiteral("135790"));
        tap(card->sendButton());
        QVERIFY(UiProbe::waitForAlert());
        QVERIFY(UiProbe::clickAlertAction(QStringLiteral("忘记密码")));
        QVERIFY(settle(m_nav, 3));
        QVERIFY(topAs<UpdatePaymentPasswordListViewController>(m_nav));
    }

    // The refusal shares its request with the agreement: the statuses of the
    // cash password reach it without a "des" too, and none of them is a
    // refusal made.
    void refuse_data()
    {
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<bool>("pops");
        QTest::addColumn<QString>("shown");
        QTest::newRow("accepted") << QJsonObject{{u"status"_s, 0}, {u"des"_s, u""_s}} << true << QString();
        QTest::newRow("answer with des") << QJsonObject{{u"status"_s, 100200}, {u"des"_s, u"该账单已处理"_s}} << false
                                         << u"该账单已处理"_s;
        // With no des the generic server-error text is shown instead.
        QTest::newRow("balance status, no des") << QJsonObject{{u"status"_s, 700002}, {u"des"_s, QJsonValue::Null}}
                                                << false << JYWNetworkingHelp::serverErrorText();
        QTest::newRow("wrong-password status, no des") << QJsonObject{{u"status"_s, 600002}} << false
                                                       << JYWNetworkingHelp::serverErrorText();
    }
    void refuse()
    {
        QFETCH(QJsonObject, answer);
        QFETCH(bool, pops);
        QFETCH(QString, shown);
        ManualClockScope clock;
        start();
        BillDetailViewController *detail = openDetail(3);
        QVERIFY(detail);
        m_sandbox->setOverride(u"merchant"_s, u"merchant/handleRefund"_s, SandboxOverride::json(answer));
        // Refusing first asks a question; nothing is sent before its confirm button.
        tap(detail->btn_RefusedRefund());
        QVERIFY(UiProbe::waitForAlert());
        QCOMPARE(UiProbe::alertTitle(), QStringLiteral("温馨提示"));
        QCOMPARE(UiProbe::alertMessage(), QStringLiteral("确认是否拒绝退款"));
        QCOMPARE(UiProbe::alertActionTitles(), (QStringList{u"取消"_s, u"确定"_s}));
        QVERIFY(UiProbe::clickAlertAction(QStringLiteral("确定")));
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"merchant/handleRefund"_s, 1));
        const QJsonObject body = m_sandbox->requestsTo(u"merchant"_s, u"merchant/handleRefund"_s).first().json;
        QCOMPARE(body.value(u"billId"_s).toInteger(), 4242);
        QVERIFY(body.value(u"agree"_s).isBool());
        QCOMPARE(body.value(u"agree"_s).toBool(), false);
        // A refusal sends no password field at all.
        QVERIFY(!body.contains(u"payPassword"_s));
        if (pops) {
            QTRY_VERIFY(overlayShown(QStringLiteral("用户将会收拒绝退款消息")));
            clock.advance(BillDetailViewController::kSuccessPopMs - 1);
            QCOMPARE(m_nav->viewControllers().size(), 2);
            clock.advance(1);
            QVERIFY(settle(m_nav, 1));
        } else {
            QTRY_VERIFY(overlayShown(shown));
            // On failure the refusal-made overlay must not show alongside the error.
            QVERIFY(!overlayShown(QStringLiteral("用户将会收拒绝退款消息")));
            // Three times the delay passes and the detail is still on top.
            clock.advance(BillDetailViewController::kSuccessPopMs * 3);
            QCOMPARE(m_nav->topViewController(), detail);
        }
    }

    // Space twice on "拒绝退款" used to open two questions, and confirming
    // each sent the refusal twice: the question holds the keyboard, so the
    // second key never reaches the button below. Return answers the
    // question itself ("确定"), once.
    void refuseByKeyboardAsksOnceAndSendsOnce()
    {
        ManualClockScope clock;
        start();
        BillDetailViewController *detail = openDetail(3);
        QVERIFY(detail);
        Window *window = Window::keyWindow();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // Focus on the refuse button so Space presses it.
        detail->btn_RefusedRefund()->setFocus();
        QWindow *keyboard = window->windowHandle();
        QTest::keyClick(keyboard, Qt::Key_Space);
        QVERIFY(UiProbe::waitForAlert());
        // Two Spaces and a letter while the question is open reach the question, not the button.
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Space, Qt::Key_A})
            QTest::keyClick(keyboard, key);
        // A Space sent straight to the button still does not open a second question.
        QTest::keyClick(detail->btn_RefusedRefund(), Qt::Key_Space);
        QCOMPARE(visibleAlerts(), 1);
        // Three confirm keys answer the question once, making exactly one request.
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Return})
            QTest::keyClick(keyboard, key);
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"merchant/handleRefund"_s, 1));
        // The decision is made: keys and taps on the screen send nothing more.
        QTest::keyClick(keyboard, Qt::Key_Space);
        tap(detail->btn_RefusedRefund());
        tap(detail->btn_AgreeRefund());
        QCOMPARE(visibleAlerts(), 0);
        // Lets the success delay run out, after which the detail pops.
        runOutScreenDelays(clock);
        QVERIFY(settle(m_nav, 1));
        QCOMPARE(m_sandbox->requestsTo(u"merchant"_s, u"merchant/handleRefund"_s).size(), 1);
    }

    // An alert or card whose screen is destroyed under it runs nothing when
    // tapped: no request, no call into the freed screen.
    void alertOfAGoneScreenRunsNothing_data()
    {
        QTest::addColumn<bool>("card");
        QTest::newRow("refusal question") << false;
        QTest::newRow("refund confirmation card") << true;
    }
    void alertOfAGoneScreenRunsNothing()
    {
        QFETCH(bool, card);
        start();
        // QPointer so the test can see the detail being freed.
        QPointer<BillDetailViewController> detail = openDetail(3);
        QVERIFY(detail);
        QPointer<HZNAlertController> confirm;
        if (card) {
            tap(detail->btn_AgreeRefund());
            confirm = waitForCard("confirmRefundAlert");
            QVERIFY(confirm);
        } else {
            tap(detail->btn_RefusedRefund());
            QVERIFY(UiProbe::waitForAlert());
        }
        // Every request so far, of any kind, to show nothing follows.
        const qsizetype before = m_sandbox->requests().size();
        m_nav->popViewControllerAnimated(false);
        QTRY_VERIFY(detail.isNull());
        if (card) {
            QVERIFY(confirm);
            tap(confirm->sendButton());
            QTRY_VERIFY(confirm.isNull());
            // Confirming on a gone screen opens no password card either.
            QVERIFY(!waitForCardNow("inputCashPasswordAlert"));
        } else {
            QVERIFY(UiProbe::clickAlertAction(QStringLiteral("确定")));
        }
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(m_sandbox->requests().size(), before);
        QCOMPARE(visibleAlerts(), 0);
    }

    // A refund decision whose answer is lost may have been made: the screen
    // stays under the lasting notice (no network text says it failed) but
    // sends nothing more; a second decision starts from the list, which
    // reloads the bills (and the wallet its balance) as it shows, so it
    // rests on the bill's state as the server has it.
    void lostDecisionLeavesForFreshState_data()
    {
        QTest::addColumn<bool>("agree");
        QTest::addColumn<bool>("stall");
        QTest::newRow("refusal, connection dropped") << false << false;
        QTest::newRow("refusal, timed out") << false << true;
        QTest::newRow("agreement, connection dropped") << true << false;
        QTest::newRow("agreement, timed out") << true << true;
    }
    void lostDecisionLeavesForFreshState()
    {
        QFETCH(bool, agree);
        QFETCH(bool, stall);
        ManualClockScope clock;
        start();
        BillDetailViewController *detail = openDetail(3);
        QVERIFY(detail);
        // Short timeouts let the timed-out case end quickly; lost drops the connection or, with
        // stall, never answers.
        const LostAnswer::ShortTimeouts timeouts;
        m_sandbox->setOverride(u"merchant"_s, u"merchant/handleRefund"_s, LostAnswer::lost(stall));
        if (agree) {
            HZNAlertController *passwordCard = nullptr;
            InputCashPasswordPop *pop = openPasswordCard(detail, &passwordCard);
            QVERIFY(pop);
            typeOnPad(pop->passwordView()->numberPad(), QStringLiteral("123456"));
            tap(passwordCard->sendButton());
        } else {
            tap(detail->btn_RefusedRefund());
            QVERIFY(UiProbe::waitForAlert());
            QVERIFY(UiProbe::clickAlertAction(QStringLiteral("确定")));
        }
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"merchant/handleRefund"_s, 1));
        // The lasting notice, not the network text; the decision buttons are off.
        QTRY_VERIFY(UiProbe::alertMessage().contains(u"结果未能确认"_s));
        QVERIFY(UiProbe::alertMessage().contains(u"不要重复"_s));
        QVERIFY(!LostAnswer::networkTextShown());
        // Opened by no list, the detail has no bills to read again, and says so.
        QTRY_VERIFY(UiProbe::alertMessage().contains(u"未能重新读取"_s));
        QTRY_VERIFY(!detail->btn_RefusedRefund()->isEnabled());
        QVERIFY(!detail->btn_AgreeRefund()->isEnabled());
        QVERIFY(UiProbe::clickAlertAction(u"知道了"_s));
        QTRY_COMPARE(visibleAlerts(), 0);
        // With the buttons off, these taps open neither the question nor the card.
        tap(detail->btn_RefusedRefund());
        tap(detail->btn_AgreeRefund());
        QCOMPARE(visibleAlerts(), 0);
        QVERIFY(!waitForCardNow("confirmRefundAlert"));
        // No success path: the screen stays where it is.
        runOutScreenDelays(clock);
        QCOMPARE(m_nav->topViewController(), detail);
        QVERIFY(!overlayShown(u"退款成功"_s) && !overlayShown(u"用户将会收拒绝退款消息"_s));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        // Only the one lost decision was ever sent.
        QCOMPARE(m_sandbox->requestsTo(u"merchant"_s, u"merchant/handleRefund"_s).size(), 1);
    }

    // A refund decided in the detail settles its bill, and the list it came
    // from reads its bills again as it shows. When that read fails, the row
    // must not still wait for the decision ("申请退款") and offer it again:
    // it shows what was decided until the bills are read.
    void decidedRefundRowWaitsForTheList_data()
    {
        QTest::addColumn<bool>("wallet");
        QTest::addColumn<bool>("agree");
        QTest::newRow("bills, agreed") << false << true;
        QTest::newRow("bills, refused") << false << false;
        QTest::newRow("wallet, agreed") << true << true;
        QTest::newRow("wallet, refused") << true << false;
    }
    void decidedRefundRowWaitsForTheList()
    {
        QFETCH(bool, wallet);
        QFETCH(bool, agree);
        ManualClockScope clock;
        start();
        PagedList *list = nullptr;
        if (wallet) {
            // The wallet screen carries a bill list of its own, used here in place of the bills
            // screen's first tab.
            auto *screen = qobject_cast<MyWalletViewController *>(
                CommonHelp::viewControllerWithStoryboardName(u"Borrow"_s, u"myWallteVC"_s));
            QVERIFY(screen);
            m_nav->pushViewController(screen, false);
            QVERIFY(settle(m_nav, 2));
            list = screen->list();
        } else {
            BorrowViewController *bills = openBills();
            QVERIFY(bills);
            list = bills->lists().at(0)->list();
        }
        QVERIFY(waitLoaded(list, 10));
        // Bill 1001 waits for the merchant's decision.
        QCOMPARE(list->rowAt<BillModel>(0).id, 1001);
        QCOMPARE(list->rowAt<BillModel>(0).statusDesc, u"申请退款"_s);
        // Opens row 0's detail through the cell kind used by that screen, returning null unless a
        // detail ends on top of three screens.
        const auto openRow = [&] {
            const QRect row = list->listView()->visualRect(list->model()->index(0));
            QTest::mouseClick(list->listView()->viewport(), Qt::LeftButton, {},
                              (wallet ? MyWalletCell::detailButtonRect(row) : BillCell::detailButtonRect(row)).center());
            return settle(m_nav, 3) ? topAs<BillDetailViewController>(m_nav) : nullptr;
        };
        BillDetailViewController *detail = openRow();
        QVERIFY(detail);
        QVERIFY(detail->btn_AgreeRefund() && detail->btn_AgreeRefund()->isVisible());

        // Set after the detail opens, so only the read made on returning to the list fails.
        m_sandbox->setOverride(u"merchant"_s, u"merchant/getBillList"_s, SandboxOverride::httpError(500));
        // The reads so far, so the wait below sees the one made on return.
        const int reads = int(m_sandbox->requestsTo(u"merchant"_s, u"merchant/getBillList"_s).size());
        if (agree) {
            HZNAlertController *card = nullptr;
            InputCashPasswordPop *pop = openPasswordCard(detail, &card);
            QVERIFY(pop);
            typeOnPad(pop->passwordView()->numberPad(), u"123456"_s);
            tap(card->sendButton());
            QTRY_VERIFY(overlayShown(u"退款成功"_s));
        } else {
            tap(detail->btn_RefusedRefund());
            QVERIFY(UiProbe::waitForAlert());
            QVERIFY(UiProbe::clickAlertAction(u"确定"_s));
            QTRY_VERIFY(overlayShown(u"用户将会收拒绝退款消息"_s));
        }
        // Exactly kSuccessPopMs pops the detail back to the list.
        clock.advance(BillDetailViewController::kSuccessPopMs);
        QVERIFY(settle(m_nav, 2));
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"merchant/getBillList"_s, reads + 1));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        // The failed read must be over before the row is checked.
        QTRY_VERIFY(!list->isRefreshing());

        // The read failed; the row shows what was decided, not the old state.
        const QString words = agree ? u"已退款"_s : u"已拒绝退款"_s;
        QCOMPARE(list->rowAt<BillModel>(0).id, 1001);
        const QString shown = list->model()->data(list->model()->index(0), Qt::DisplayRole).toString();
        // The row's text names the decision and not the old waiting state.
        QVERIFY2(shown.contains(words) && !shown.contains(u"申请退款"_s), qPrintable(shown));
        // Its detail offers no decision again.
        BillDetailViewController *again = openRow();
        QVERIFY(again);
        QCOMPARE(again->lbl_Status()->text(), words);
        // Either the buttons are absent or they are hidden.
        QVERIFY(!again->btn_AgreeRefund() || !again->btn_AgreeRefund()->isVisible());
        QVERIFY(!again->btn_RefusedRefund() || !again->btn_RefusedRefund()->isVisible());

        // The bills read again show the server's state of the bill.
        m_sandbox->clearOverrides();
        m_nav->popViewControllerAnimated(false);
        QVERIFY(settle(m_nav, 2));
        // With overrides cleared, the reload shows the sandbox's state of the bill, which still
        // waits for a decision.
        QTRY_VERIFY(list->hasLoaded() && !list->isRefreshing() && !list->rowAt<BillModel>(0).isSettled());
        QCOMPARE(list->rowAt<BillModel>(0).statusDesc, u"申请退款"_s);
    }

    void cancelledConfirmationSendsNothing()
    {
        start();
        BillDetailViewController *detail = openDetail(3);
        QVERIFY(detail);
        tap(detail->btn_AgreeRefund());
        HZNAlertController *confirm = waitForCard("confirmRefundAlert");
        QVERIFY(confirm);
        tap(confirm->cancelButton());
        // After cancel the confirmation card is gone and no refund was sent.
        QTRY_VERIFY(!waitForCardNow("confirmRefundAlert"));
        QVERIFY(m_sandbox->requestsTo(u"merchant"_s, u"merchant/handleRefund"_s).isEmpty());
    }

private:
    // Counts visible alerts, leaving out any that SheetHost is hiding, so one still fading out
    // does not count.
    static int visibleAlerts()
    {
        int shown = 0;
        for (const AlertController *alert : Window::keyWindow()->findChildren<AlertController *>())
            shown += alert->isVisible() && !SheetHost::isHiding(alert) ? 1 : 0;
        return shown;
    }

    // Despite the name it does not wait: one look at the visible cards right now.
    static bool waitForCardNow(const char *name)
    {
        for (HZNAlertController *card : Window::keyWindow()->findChildren<HZNAlertController *>(QLatin1String(name)))
            if (card->isVisible())
                return true;
        return false;
    }
};

APP_TEST_MAIN(TestBills)
#include "tst_bills.moc"
