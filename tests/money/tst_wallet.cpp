/*
 * Qt Test cases that drive the wallet screen, the card list and card chooser, and the three-step
 * card binding through a navigation stack backed by a sandboxed server. Each test calls start()
 * first. It drops the sandbox's answer overrides and recorded requests, resets the device, signs
 * in and builds a stack holding only the opener at depth 1. Screens are pushed on top, and
 * settle() waits until the stack reaches the expected depth. A test shapes a server answer with
 * override() before the screen sends that request, then checks the recorded requests, widgets,
 * alerts and overlays.
 */
#include "money/AddCardsViewController.h"
#include "money/BankCardCells.h"
#include "money/BoundCardViewController.h"
#include "money/ChooseBankCardViewController.h"
#include "money/MoneyScreens.h"
#include "money/MyWalletViewController.h"
#include "security/CashTestHelp.h"
#include "support/CardRows.h"
#include "support/LostAnswer.h"
#include "support/ManualClock.h"
#include "support/TestMain.h"
#include "support/UserMoves.h"
#include "ui/BaseButton.h"
#include "ui/NoHighlitedButton.h"
#include "ui/NotificationCenter.h"
#include "ui/PagedList.h"
#include "ui/ProblemDetailsViewController.h"
#include "ui/TableView.h"

#include <QGraphicsOpacityEffect>
#include <QJsonArray>
#include <QLabel>
#include <QSignalSpy>

using namespace CashTestHelp;
using namespace Qt::StringLiterals;

// The wallet, the card list and chooser, and the three binding steps, against
// the sandbox's wallet fixtures (merchant 10086: two cards, certified;
// 10087: no card; 10088: three cards, not certified).
class TestWallet : public QObject
{
    Q_OBJECT

public:
    // The card requests: binding (step 2), a new code asked on step 3, the
    // code checked, a card deleted.
    enum class CardStep { Add, Resend, Code, Delete };
    // Registers CardStep with the meta-object system, so it can be used as a QTest data column in
    // cardAnswersShown_data and fetched with QFETCH.
    Q_ENUM(CardStep)

private:
    // One fixture shared by every test. State left by one test is only dropped when the next test
    // calls start().
    SandboxFixture m_sandbox;
    // Rebuilt by each start(). Depths passed to settle() count this stack's opener, so the first
    // pushed screen sits at depth 2.
    NavigationController *m_nav = nullptr;
    // The screen at depth 1. Successful or abandoned bindings must end with it back on top.
    ViewController *m_opener = nullptr;

    // Clearing overrides and recorded requests before signing in means no answer shaped by the
    // previous test leaks in, and request counts begin at zero. Defaults to the merchant with a
    // password, not a sub-merchant.
    void start(int merchant = kMerchantWithPassword, bool subMerchant = false)
    {
        m_sandbox->clearOverrides();
        m_sandbox->clearRequests();
        TestKit::resetDevice();
        TestKit::signIn({.id = merchant, .subMerchant = subMerchant, .devicePhone = QStringLiteral("13800138000")});
        m_nav = stackWithOpener(1, &m_opener);
    }

    // Takes ownership of a freshly built controller. If it is not of the expected type, it is
    // deleted here, since nothing else holds it, and null is returned so the caller's QVERIFY
    // fails. Otherwise it is pushed without animation. Null is also returned when the stack does
    // not reach the given depth.
    template <typename Screen> Screen *push(ViewController *screen, int depth)
    {
        auto *typed = qobject_cast<Screen *>(screen);
        if (!typed) {
            delete screen;
            return nullptr;
        }
        m_nav->pushViewController(typed, false);
        return settle(m_nav, depth) ? typed : nullptr;
    }

    // The wait for the first load to finish and refreshing to stop is capped at 5 seconds. Its
    // result is cast away, so the wallet is returned either way and callers still poll with QTRY
    // for what they need.
    MyWalletViewController *openWallet()
    {
        auto *wallet = push<MyWalletViewController>(
            CommonHelp::viewControllerWithStoryboardName(u"Borrow"_s, u"myWallteVC"_s), 2);
        if (wallet)
            (void)QTest::qWaitFor([&] { return wallet->list()->hasLoaded() && !wallet->list()->isRefreshing(); }, 5000);
        return wallet;
    }

    // Every override goes to the "merchant" service. It stays in force until the next start()
    // clears it.
    void override(const QString &path, const QJsonObject &answer)
    {
        m_sandbox->setOverride(u"merchant"_s, path, SandboxOverride::json(answer));
    }

    // Builds count cards with ids 600, 601, and so on. Each card number ends in i padded to two
    // digits, so card 0 ends in "0000" and card 3 in "0003". A count of 0 gives an empty array.
    static QJsonArray cards(int count)
    {
        QJsonArray list;
        for (int i = 0; i < count; ++i)
            list.append(QJsonObject{{u"bankCardId"_s, 600 + i},
                                    {u"bankCardNum"_s, u"62258801123400%1"_s.arg(i, 2, 10, QLatin1Char('0'))},
                                    {u"bankType"_s, QJsonObject{{u"name"_s, u"招商银行"_s}, {u"icon"_s, u""_s}}}});
        return list;
    }

    // Both the model and section 0 of the table must hold count entries, so a poll does not pass
    // while only one of them has been updated.
    static bool cardListLoaded(const QList<BankCardModel> &list, TableView *table, int count)
    {
        return list.size() == count && table->numberOfRows(0) == count;
    }

    // Step 1 on top of the opener, ready for typing.
    BoundCardViewController1 *openStep1()
    {
        return push<BoundCardViewController1>(
            CommonHelp::viewControllerWithStoryboardName(u"Product"_s, u"BoundCardVC1"_s), 2);
    }

    // Types a 16-digit card, agrees and goes on: step 2 appears at depth 3 after the bank-type
    // request. It then types the phone and goes on: step 3 appears at depth 4. Null is returned at
    // the first step that does not appear. Only the sandbox's default answers are used, so a test
    // that shapes addBankCard for a resend must override it after this call.
    BoundCardViewController3 *walkToStep3()
    {
        BoundCardViewController1 *step1 = openStep1();
        if (!step1)
            return nullptr;
        type(step1->txt_CardName(), u"6225880112341234"_s);
        tap(step1->btn_Agree());
        tap(step1->okButton());
        if (!settle(m_nav, 3))
            return nullptr;
        auto *step2 = topAs<BoundCardViewController2>(m_nav);
        if (!step2)
            return nullptr;
        type(step2->txt_Phone(), u"13812345678"_s);
        tap(step2->okButton());
        if (!settle(m_nav, 4))
            return nullptr;
        return topAs<BoundCardViewController3>(m_nav);
    }

private slots:
    // Runs once before all tests. Registering the money screens lets the storyboard and class-name
    // lookups build them.
    void initTestCase()
    {
        setUpApp();
        registerMoneyScreens();
    }

    // Runs after every test function, and after every data row of a data-driven test.
    void cleanup()
    {
        TestKit::clearScreen();
    }

    // ------------------------------------------------------------ wallet

    void walletHeaderByMerchantType_data()
    {
        // Header height follows the merchant type: 260 for a merchant, 156 for a sub-merchant.
        QTest::addColumn<bool>("subMerchant");
        QTest::addColumn<int>("height");
        QTest::newRow("merchant") << false << 260;
        QTest::newRow("sub-merchant") << true << 156;
    }

    // A sub-merchant gets the shorter header and loses top-up, withdrawal and the reminder label.
    // The balance label shows for both types.
    void walletHeaderByMerchantType()
    {
        QFETCH(bool, subMerchant);
        QFETCH(int, height);
        start(kMerchantWithPassword, subMerchant);
        MyWalletViewController *wallet = openWallet();
        QVERIFY(wallet);
        QCOMPARE(wallet->title(), u"我的钱包"_s);
        QCOMPARE(wallet->headerView()->height(), height);
        QCOMPARE(wallet->btn_TopUp()->isVisible(), !subMerchant);
        QCOMPARE(wallet->btn_WithDrawal()->isVisible(), !subMerchant);
        QCOMPARE(wallet->lbl_remind()->isVisible(), !subMerchant);
        QVERIFY(wallet->lbl_Money()->isVisible());
        // Cards, pay methods and the password check on load, in this order.
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"account/checkPayword"_s, 1));
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"wallet/getTopUpList"_s, 1));
        // The top-up list answer yields two pay methods, and the first one is the default
        // selection.
        QTRY_COMPARE(wallet->paymentList().size(), 2);
        QCOMPARE(wallet->selectedPayModel()->name, u"快捷支付"_s);
        // Built and shown at once, it asks for the cards once, not twice.
        QCOMPARE(m_sandbox->requestsTo(u"merchant"_s, u"wallet/getBankCardList"_s).size(), 1);
    }

    // Rule from the rows below: the reminder shows when "result" is false or absent, unless the
    // answer carries a non-empty "des". Status 1 with no "des" still shows it, while 700001 and
    // the other statuses that come with text hide it.
    void walletReminder_data()
    {
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<bool>("shown");
        QTest::newRow("result true") << QJsonObject{{u"status"_s, 0}, {u"des"_s, u""_s}, {u"result"_s, true}} << false;
        QTest::newRow("700001 with des")
            << QJsonObject{{u"status"_s, 700001}, {u"des"_s, u"现金密码已设置"_s}, {u"result"_s, false}} << false;
        QTest::newRow("result false") << QJsonObject{{u"status"_s, 0}, {u"des"_s, u""_s}, {u"result"_s, false}} << true;
        // No "result" at all: nothing says a password exists.
        QTest::newRow("result missing") << QJsonObject{{u"status"_s, 0}, {u"des"_s, u""_s}} << true;
        QTest::newRow("result missing, status 1") << QJsonObject{{u"status"_s, 1}} << true;
        // A status with a text answers another question: the reminder must
        // not ask a merchant who has a password to set one.
        for (const int status : {600002, 700002, 100400})
            QTest::addRow("%d with des", status)
                << QJsonObject{{u"status"_s, status}, {u"des"_s, u"出错了"_s}, {u"result"_s, false}} << false;
    }

    // When the reminder is shown, its label is visible and the top constraint is 5. When it is
    // hidden, the constraint is -25.
    void walletReminder()
    {
        QFETCH(QJsonObject, answer);
        QFETCH(bool, shown);
        start();
        override(u"account/checkPayword"_s, answer);
        MyWalletViewController *wallet = openWallet();
        QVERIFY(wallet);
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"account/checkPayword"_s, 1));
        // Visibility can be polled for, but absence cannot. So the hidden branch first waits for
        // later work to finish before checking that the label stayed hidden.
        if (shown) {
            QTRY_VERIFY(wallet->lbl_PayInfo()->isVisible());
            QCOMPARE(wallet->remindTopConstraint(), 5);
        } else {
            // Wait for the answer to be handled: the list loaded after it.
            QTRY_COMPARE(wallet->selectedBankModel().has_value(), true);
            QVERIFY(UserMoves::waitForNetworkQuiet());
            QVERIFY(!wallet->lbl_PayInfo()->isVisible());
            QCOMPARE(wallet->remindTopConstraint(), -25);
        }
    }

    // Balances come in fen, hundredths of the unit shown. 123456 becomes 1234.56 with grouping. A
    // whole amount drops its fraction, so 1288800 shows "12,888", and 0 shows "0".
    void walletBalance_data()
    {
        QTest::addColumn<qint64>("fen");
        QTest::addColumn<QString>("text");
        QTest::newRow("grouped") << qint64(123456) << u"1,234.56"_s;
        QTest::newRow("zero") << qint64(0) << u"0"_s;
        QTest::newRow("large") << qint64(1288800) << u"12,888"_s;
    }

    // Only the money in the merchant info answer is shaped. The label is polled because it fills
    // in after the answer arrives.
    void walletBalance()
    {
        QFETCH(qint64, fen);
        QFETCH(QString, text);
        start();
        override(u"merchant/getMerchantInfo"_s,
                 {{u"status"_s, 0}, {u"des"_s, u""_s},
                  {u"merchantInfo"_s, QJsonObject{{u"id"_s, kMerchantWithPassword}, {u"money"_s, fen}}}});
        MyWalletViewController *wallet = openWallet();
        QVERIFY(wallet);
        QTRY_COMPARE(wallet->lbl_Money()->text(), text);
    }

    // The frame starts under the 260-high merchant header and spans the screen's width. The
    // heights are the controller's own results for each screen size.
    void walletEmptyStateFrame_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QRect>("frame");
        QTest::newRow("667") << QSize(375, 667) << QRect(0, 260, 375, 293);
        QTest::newRow("480") << QSize(320, 480) << QRect(0, 260, 320, 156);
    }

    // Calls a static function, so no start() or stack is needed.
    void walletEmptyStateFrame()
    {
        QFETCH(QSize, screen);
        QFETCH(QRect, frame);
        QCOMPARE(MyWalletViewController::noViewFrame(screen), frame);
    }

    // An empty bill list shows the empty-state view at the header's bottom edge (260) and hides
    // the paging footer.
    void walletEmptyListShowsNoView()
    {
        start();
        override(u"merchant/getBillList"_s, {{u"status"_s, 0}, {u"des"_s, u""_s}, {u"billList"_s, QJsonArray()}});
        MyWalletViewController *wallet = openWallet();
        QVERIFY(wallet);
        QTRY_VERIFY(wallet->noView() && wallet->noView()->isVisible());
        QCOMPARE(wallet->noView()->geometry().top(), 260);
        QCOMPARE(wallet->list()->footerState(), PagedList::FooterState::Hidden);
    }

    // A plain widget on the wallet's window is set as the paying detail view, with paying on.
    // Covering the wallet must fade the sheet to opacity 0. Uncovering must bring it back to 1,
    // emit sheetBankCardsChanged once with that sheet, and read the cards again.
    void walletSheetHiddenAndBroughtBack()
    {
        start();
        MyWalletViewController *wallet = openWallet();
        QVERIFY(wallet);
        auto *sheet = new QWidget(wallet->window());
        sheet->setGeometry(0, 300, 375, 300);
        sheet->show();
        wallet->setIsPaying(true);
        wallet->setPayingDetailView(sheet);
        QSignalSpy refreshed(wallet, &MyWalletViewController::sheetBankCardsChanged);
        auto *cover = new ViewController;
        m_nav->pushViewController(cover, false);
        QVERIFY(settle(m_nav, 3));
        auto *effect = qobject_cast<QGraphicsOpacityEffect *>(sheet->graphicsEffect());
        QVERIFY(effect);
        QCOMPARE(effect->opacity(), 0.0);
        // Counted after the cover is pushed, so only card reads caused by coming back are
        // compared.
        const int before = int(m_sandbox->requestsTo(u"merchant"_s, u"wallet/getBankCardList"_s).size());
        m_nav->popViewControllerAnimated(false);
        QVERIFY(settle(m_nav, 2));
        QTRY_COMPARE(effect->opacity(), 1.0);
        QTRY_COMPARE(refreshed.size(), 1);
        QCOMPARE(refreshed.first().first().value<QWidget *>(), sheet);
        QVERIFY(int(m_sandbox->requestsTo(u"merchant"_s, u"wallet/getBankCardList"_s).size()) > before);
        // The sheet was created here on the wallet's window, so it is deleted here before cleanup
        // clears the screen.
        delete sheet;
    }

    // A card whose id is missing or garbled is not offered: the first card
    // that can take money is the one chosen.
    void walletSkipsCardsWithoutId()
    {
        start();
        QJsonArray list = cards(2);
        // Card 0's id becomes text, card 1 keeps 601, and a copy of the broken card with no id at
        // all is appended. Only 601 can stay, so the list holds one card and it is the one
        // selected.
        QJsonObject broken = list.at(0).toObject();
        broken.insert(u"bankCardId"_s, u"abc"_s);
        list.replace(0, broken);
        QJsonObject missing = broken;
        missing.remove(u"bankCardId"_s);
        list.append(missing);
        override(u"wallet/getBankCardList"_s, {{u"status"_s, 0}, {u"des"_s, u""_s}, {u"bankCardList"_s, list}});
        MyWalletViewController *wallet = openWallet();
        QVERIFY(wallet);
        QTRY_VERIFY(wallet->selectedBankModel().has_value());
        QCOMPARE(wallet->bankList().size(), 1);
        QCOMPARE(wallet->selectedBankModel()->bankCardId, 601);
    }

    // With the default fixture, card 501 is selected. Covering and uncovering the wallet reads the
    // cards again. An empty answer must clear both the selection and the list instead of keeping
    // the old card.
    void walletSelectedCardClearedByEmptyList()
    {
        start();
        MyWalletViewController *wallet = openWallet();
        QVERIFY(wallet);
        QTRY_VERIFY(wallet->selectedBankModel().has_value());
        QCOMPARE(wallet->selectedBankModel()->bankCardId, 501);
        override(u"wallet/getBankCardList"_s, {{u"status"_s, 0}, {u"des"_s, u""_s}, {u"bankCardList"_s, QJsonArray()}});
        m_nav->pushViewController(new ViewController, false);
        QVERIFY(settle(m_nav, 3));
        m_nav->popViewControllerAnimated(false);
        QVERIFY(settle(m_nav, 2));
        QTRY_VERIFY(!wallet->selectedBankModel().has_value());
        QVERIFY(wallet->bankList().isEmpty());
    }

    // ------------------------------------------------------------ cards

    void cardSectionsByCount_data()
    {
        // Sections by card count: 0 and 2 give two sections, 3 gives one, 4 gives two again. The
        // add row exists only when there are two sections.
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("sections");
        QTest::newRow("0") << 0 << 2;
        QTest::newRow("2") << 2 << 2;
        QTest::newRow("3") << 3 << 1;
        QTest::newRow("4") << 4 << 2;
    }

    // One answer serves both card-list endpoints, so the list at depth 2 and the chooser pushed
    // over it at depth 3 must show the same rows and sections.
    void cardSectionsByCount()
    {
        QFETCH(int, count);
        QFETCH(int, sections);
        start();
        const QJsonObject answer{{u"status"_s, 0}, {u"des"_s, u""_s}, {u"bankCardList"_s, cards(count)}};
        override(u"wallet/getBankCardList"_s, answer);
        override(u"service/getExtractCashInfo"_s, answer);
        auto *list = push<AddCardsViewController>(CommonHelp::viewControllerWithClassName(u"AddCardsViewController"_s), 2);
        QVERIFY(list);
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"wallet/getBankCardList"_s, 1));
        QTRY_VERIFY(cardListLoaded(list->bankCardList(), list->tableView(), count));
        QCOMPARE(list->tableView()->numberOfSections(), sections);
        QCOMPARE(list->addRow() != nullptr, sections == 2);
        // The first label joins the bank name with the last four digits of card 0 from cards(),
        // which are "0000".
        if (count > 0)
            QCOMPARE(list->cardCell(0)->lbl_Name()->text(), u"招商银行(尾号0000)"_s);

        auto *chooser = push<ChooseBankCardViewController>(
            CommonHelp::viewControllerWithClassName(u"ChooseBankCardViewController"_s), 3);
        QVERIFY(chooser);
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"service/getExtractCashInfo"_s, 1));
        QTRY_VERIFY(cardListLoaded(chooser->bankCardList(), chooser->tableView(), count));
        QCOMPARE(chooser->tableView()->numberOfSections(), sections);
        // Rows are only compared for alignment when there are cards and an add row beside them.
        if (count > 0 && sections == 2) {
            QVERIFY(CardRows::lineUp(list->tableView(), u"添加银行卡"_s));
            QVERIFY(CardRows::lineUp(chooser->tableView(), u"添加银行卡"_s));
        }
    }

    // Legal-person status 3 with two cards opens step 1. Status 1 opens it only with no card: with
    // one card the alert blocks it.
    void addCardGate_data()
    {
        QTest::addColumn<int>("legal");
        QTest::addColumn<int>("cardCount");
        QTest::addColumn<bool>("opens");
        QTest::newRow("certified, two cards") << 3 << 2 << true;
        QTest::newRow("not certified, no card") << 1 << 0 << true;
        QTest::newRow("not certified, one card") << 1 << 1 << false;
    }

    // The list itself shows the fixture's two cards in every row. Only the card count in the auth
    // answer changes, so the gate follows that answer and not the rows on screen.
    void addCardGate()
    {
        QFETCH(int, legal);
        QFETCH(int, cardCount);
        QFETCH(bool, opens);
        start();
        override(u"auth/getMerchantAuthInfo"_s,
                 {{u"status"_s, 0}, {u"des"_s, u""_s}, {u"legalPersonStatus"_s, legal}, {u"bankCardNum"_s, cardCount}});
        auto *list = push<AddCardsViewController>(CommonHelp::viewControllerWithClassName(u"AddCardsViewController"_s), 2);
        QVERIFY(list);
        QTRY_VERIFY(cardListLoaded(list->bankCardList(), list->tableView(), 2));
        // The first argument of selectRow is the section: section 1, row 0 is the add row.
        list->tableView()->selectRow(1, 0);
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"auth/getMerchantAuthInfo"_s, 1));
        if (opens) {
            QVERIFY(settle(m_nav, 3));
            QVERIFY(topAs<BoundCardViewController1>(m_nav));
        } else {
            QVERIFY(UiProbe::waitForAlert());
            QCOMPARE(UiProbe::alertTitle(), u"温馨提示"_s);
            QCOMPARE(UiProbe::alertMessage(), u"法人信息认证未完成，不可添加多张银行卡，请稍后再试~~"_s);
            QCOMPARE(m_nav->viewControllers().size(), 2);
        }
    }

    // Selecting a card marks it and shows its delete button. Selecting another card moves both to
    // it. The fixture cards are 501 and 502, so deleting row 1 must send 502 with the merchant's
    // id.
    void deleteMarkedCard()
    {
        start();
        auto *list = push<AddCardsViewController>(CommonHelp::viewControllerWithClassName(u"AddCardsViewController"_s), 2);
        QVERIFY(list);
        QTRY_VERIFY(cardListLoaded(list->bankCardList(), list->tableView(), 2));
        list->tableView()->selectRow(0, 0);
        QVERIFY(list->cardCell(0)->btn_Delete()->isVisibleTo(list->cardCell(0)));
        // A second card takes the mark and the delete button.
        list->tableView()->selectRow(0, 1);
        QVERIFY(!list->cardCell(0)->btn_Delete()->isVisibleTo(list->cardCell(0)));
        QVERIFY(list->cardCell(1)->btn_Delete()->isVisibleTo(list->cardCell(1)));
        tap(list->cardCell(1)->btn_Delete());
        QVERIFY(UiProbe::waitForAlert());
        QCOMPARE(UiProbe::alertMessage(), u"确定删除该张银行卡？"_s);
        QCOMPARE(UiProbe::alertActionTitles(), (QStringList{u"取消"_s, u"确定"_s}));
        // Counted before confirming, so the reload after a successful delete shows up as exactly
        // one more request.
        const int loads = int(m_sandbox->requestsTo(u"merchant"_s, u"wallet/getBankCardList"_s).size());
        QVERIFY(UiProbe::clickAlertAction(u"确定"_s));
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"wallet/deleteBankCard"_s, 1));
        const SandboxRequest sent = m_sandbox->requestsTo(u"merchant"_s, u"wallet/deleteBankCard"_s).first();
        QCOMPARE(sent.json.value(u"bankCardId"_s).toInt(), 502);
        QCOMPARE(sent.json.value(u"merchantId"_s).toInt(), kMerchantWithPassword);
        QTRY_VERIFY(overlayShown(u"删除成功！"_s));
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"wallet/getBankCardList"_s, loads + 1));
        QTRY_VERIFY(cardListLoaded(list->bankCardList(), list->tableView(), 2));
        // After the reload, no row stays marked.
        QCOMPARE(list->lastIndexPath(), -1);
    }

    // The override answers without "bankCardList". setupData must empty the table before any
    // answer is handled. Clicking delete with a selection pointing at a row that no longer exists
    // raises no confirmation.
    void emptiedListHasNoStaleRows()
    {
        start();
        auto *list = push<AddCardsViewController>(CommonHelp::viewControllerWithClassName(u"AddCardsViewController"_s), 2);
        QVERIFY(list);
        QTRY_VERIFY(cardListLoaded(list->bankCardList(), list->tableView(), 2));
        // The answer is held back: the rows of the last load are gone at once.
        m_sandbox->setOverride(u"merchant"_s, u"wallet/getBankCardList"_s,
                               SandboxOverride::json({{u"status"_s, 0}, {u"des"_s, u""_s}}));
        list->setupData();
        QCOMPARE(list->tableView()->numberOfRows(0), 0);
        list->tableView()->selectRow(0, 1);
        list->deleteBtnClick();
        QVERIFY(!UiProbe::visibleAlert());
        // An answer without the list closes the screen a second later.
        QVERIFY(settle(m_nav, 1));
    }

    // Built directly rather than through push(), so the current card and the block can be set
    // before it appears. Card 502 is current, so cell 1 carries the mark. Two quick selections
    // must run the block once, with 501, and the chooser must leave the stack. The second
    // selection reaches nothing.
    void chooserMarksAndRunsBlockOnce()
    {
        start();
        auto *chooser = qobject_cast<ChooseBankCardViewController *>(
            CommonHelp::viewControllerWithClassName(u"ChooseBankCardViewController"_s));
        QVERIFY(chooser);
        BankCardModel current;
        current.bankCardId = 502;
        chooser->setLastBankCardModel(current);
        QList<qint64> received;
        chooser->setOperationBlock([&received](const BankCardModel &card) { received.append(card.bankCardId); });
        m_nav->pushViewController(chooser, false);
        QVERIFY(settle(m_nav, 2));
        QTRY_VERIFY(cardListLoaded(chooser->bankCardList(), chooser->tableView(), 2));
        QVERIFY(!chooser->cardCell(0)->btn_Delete()->isVisibleTo(chooser->cardCell(0)));
        QVERIFY(chooser->cardCell(1)->btn_Delete()->isVisibleTo(chooser->cardCell(1)));
        QPointer<ChooseBankCardViewController> alive = chooser;
        chooser->tableView()->selectRow(0, 0);
        chooser->tableView()->selectRow(0, 1);
        QCOMPARE(received, (QList<qint64>{501}));
        QVERIFY(settle(m_nav, 1));
        QCOMPARE(received.size(), 1);
    }

    // ------------------------------------------------------------ binding

    void step1CheckOrder_data()
    {
        // A 17-digit card fails the format check whether or not the agreement is ticked. A
        // 19-digit card without agreement fails on the agreement. So the format is checked first,
        // and neither failure sends the bank-type request.
        QTest::addColumn<QString>("card");
        QTest::addColumn<bool>("agree");
        QTest::addColumn<QString>("error");
        QTest::newRow("17 digits, agreed") << u"62258801123412345"_s << true << u"银行卡号格式不正确！"_s;
        QTest::newRow("17 digits, not agreed") << u"62258801123412345"_s << false << u"银行卡号格式不正确！"_s;
        QTest::newRow("19 digits, not agreed") << u"6225880112341234567"_s << false << u"请先阅读并同意银行卡绑定协议！"_s;
    }

    // The name field comes prefilled, and the OK button stays disabled until something is typed.
    void step1CheckOrder()
    {
        QFETCH(QString, card);
        QFETCH(bool, agree);
        QFETCH(QString, error);
        start();
        BoundCardViewController1 *step1 = openStep1();
        QVERIFY(step1);
        QCOMPARE(step1->txt_UserName()->text(), u"姓名待定"_s);
        QVERIFY(!step1->okButton()->isEnabled());
        type(step1->txt_CardName(), card);
        if (agree)
            tap(step1->btn_Agree());
        QCOMPARE(step1->btn_Agree()->isSelected(), agree);
        tap(step1->okButton());
        QTRY_VERIFY(overlayShown(error));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QVERIFY(m_sandbox->requestsTo(u"merchant"_s, u"wallet/getBankType"_s).isEmpty());
        QCOMPARE(m_nav->viewControllers().size(), 2);
    }

    // The agreement button opens the details page at depth 3 with the agreement's name and page
    // file.
    void agreementPage()
    {
        start();
        BoundCardViewController1 *step1 = openStep1();
        QVERIFY(step1);
        tap(step1->btn_Accredit());
        QVERIFY(settle(m_nav, 3));
        auto *page = topAs<ProblemDetailsViewController>(m_nav);
        QVERIFY(page);
        QCOMPARE(page->name(), u"银行卡绑定协议"_s);
        QCOMPARE(page->url(), u"bankcard.html"_s);
    }

    // Twenty digits are typed but only 19 are kept. One backspace then leaves 18.
    void typingCaps()
    {
        start();
        BoundCardViewController1 *step1 = openStep1();
        QVERIFY(step1);
        type(step1->txt_CardName(), u"62258801123412345678"_s);
        QCOMPARE(step1->txt_CardName()->text(), u"6225880112341234567"_s);
        QTest::keyClick(step1->txt_CardName(), Qt::Key_Backspace);
        QCOMPARE(step1->txt_CardName()->text().size(), 18);
    }

    // The spy is attached before the walk, so any notification posted during binding is counted.
    // The bank-type request carries the card number and a token. The add request carries the card
    // and phone, and the sandbox's default answer gives tempId 770001.
    void bindingWithSmsCode()
    {
        start();
        QSignalSpy posted(NotificationCenter::defaultCenter(), &NotificationCenter::posted);
        BoundCardViewController3 *step3 = walkToStep3();
        QVERIFY(step3);
        const SandboxRequest bankType = m_sandbox->requestsTo(u"merchant"_s, u"wallet/getBankType"_s).first();
        QCOMPARE(bankType.json.value(u"bankCardNum"_s).toString(), u"6225880112341234"_s);
        QVERIFY(bankType.json.contains(u"token"_s));
        const SandboxRequest add = m_sandbox->requestsTo(u"merchant"_s, u"wallet/addBankCard"_s).first();
        QCOMPARE(add.json.value(u"bankCardNum"_s).toString(), u"6225880112341234"_s);
        QCOMPARE(add.json.value(u"bankPhone"_s).toString(), u"13812345678"_s);
        QCOMPARE(step3->tempId(), std::optional<qint64>(770001));
        // The countdown runs at once.
        QVERIFY(!step3->btn_Send()->isEnabled());
        // Seven digits are typed but the code keeps six. The code request sends the tempId back as
        // a JSON number, not text.
        type(step3->txt_Captcha(), u"1234567"_s);
        QCOMPARE(step3->txt_Captcha()->text(), u"123456"_s);
        tap(step3->okButton());
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"wallet/authAddBankCaptcha"_s, 1));
        const SandboxRequest auth = m_sandbox->requestsTo(u"merchant"_s, u"wallet/authAddBankCaptcha"_s).first();
        QCOMPARE(auth.json.value(u"tempId"_s), QJsonValue(770001));
        QCOMPARE(auth.json.value(u"captcha"_s).toString(), u"123456"_s);
        QTRY_VERIFY(overlayShown(u"银行卡添加成功！"_s));
        QVERIFY(settle(m_nav, 1));
        QCOMPARE(m_nav->topViewController(), m_opener);
        // Success returns to the opener and posts exactly one notification, named
        // AddCardNotification.
        QCOMPARE(posted.size(), 1);
        QCOMPARE(posted.first().first().toString(), u"AddCardNotification"_s);
    }

    // With this phone, the sandbox's default answer lets step 2 finish the binding itself: no step
    // 3 appears, and the stack goes straight back to the opener. Twelve phone digits are typed and
    // eleven are kept.
    void bindingAtOnceWithId()
    {
        start();
        BoundCardViewController1 *step1 = openStep1();
        QVERIFY(step1);
        type(step1->txt_CardName(), u"6225880112341234"_s);
        tap(step1->btn_Agree());
        tap(step1->okButton());
        QVERIFY(settle(m_nav, 3));
        auto *step2 = topAs<BoundCardViewController2>(m_nav);
        QVERIFY(step2);
        QCOMPARE(step2->txt_BankTitle()->text(), u"招商银行"_s);
        type(step2->txt_Phone(), u"136001360001"_s);
        QCOMPARE(step2->txt_Phone()->text(), u"13600136000"_s);
        tap(step2->okButton());
        QTRY_VERIFY(overlayShown(u"银行卡添加成功！"_s));
        QVERIFY(settle(m_nav, 1));
        QCOMPARE(m_nav->topViewController(), m_opener);
    }

    // The manual clock owns all tickers, so time moves only through advance(). Right after
    // arriving, the step 3 countdown is its single active ticker.
    void leavingStep3ReturnsToOpener()
    {
        ManualClockScope clock;
        start();
        BoundCardViewController3 *step3 = walkToStep3();
        QVERIFY(step3);
        QPointer<Countdown> timer = step3->timer();
        QVERIFY(timer && timer->isRunning());
        QCOMPARE(clock.clock().activeTickerCount(), 1);
        // The advice banner comes first in the footer.
        QWidget *banner = step3->findChild<QWidget *>(u"adviceContent"_s);
        QVERIFY(banner && banner->isVisible());
        QCOMPARE(banner->height(), 50);
        QVERIFY(banner->mapTo(step3, QPoint()).y() < step3->okButton()->mapTo(step3, QPoint()).y());

        // Covered by another screen, step 3 stops its countdown and frees
        // the button: nothing ticks on while it is out of sight.
        m_nav->pushViewController(new ViewController, false);
        QVERIFY(settle(m_nav, 5));
        QVERIFY(!timer || !timer->isRunning());
        QCOMPARE(clock.clock().activeTickerCount(), 0);
        QVERIFY(step3->btn_Send()->isEnabled());
        // Five seconds pass with no ticker running, and the button must still show its idle label.
        clock.advance(5000);
        QCOMPARE(step3->btn_Send()->text(), u"发送验证码"_s);
        m_nav->popViewControllerAnimated(false);
        QVERIFY(settle(m_nav, 4));

        // Going back with nothing submitted asks for confirmation. Taking the leave action unwinds
        // the whole binding to the opener, not just to step 2.
        step3->back();
        QVERIFY(UiProbe::waitForAlert());
        QCOMPARE(UiProbe::alertMessage(), u"您的资料尚未提交，确定现在离开吗?"_s);
        QVERIFY(UiProbe::clickAlertAction(u"离开"_s));
        QVERIFY(settle(m_nav, 1));
        QCOMPARE(m_nav->topViewController(), m_opener);
    }

    // The first add request already got the default tempId 770001 during the walk, so the override
    // set afterwards only shapes the resend. The resend uses the same phone, replaces the handle
    // with 770002 and restarts the countdown.
    void resendTakesNewTempId()
    {
        start();
        BoundCardViewController3 *step3 = walkToStep3();
        QVERIFY(step3);
        override(u"wallet/addBankCard"_s, {{u"status"_s, 0}, {u"des"_s, u""_s}, {u"tempId"_s, 770002}});
        step3->btn_SendClick();
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"wallet/addBankCard"_s, 2));
        const SandboxRequest resend = m_sandbox->requestsTo(u"merchant"_s, u"wallet/addBankCard"_s).at(1);
        QCOMPARE(resend.json.value(u"bankPhone"_s).toString(), u"13812345678"_s);
        QTRY_COMPARE(step3->tempId(), std::optional<qint64>(770002));
        QVERIFY(!step3->btn_Send()->isEnabled());
        // The new handle goes back with the code, as a number.
        type(step3->txt_Captcha(), u"123456"_s);
        tap(step3->okButton());
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"wallet/authAddBankCaptcha"_s, 1));
        QCOMPARE(m_sandbox->requestsTo(u"merchant"_s, u"wallet/authAddBankCaptcha"_s).first().json.value(u"tempId"_s),
                 QJsonValue(770002));
        QTRY_VERIFY(overlayShown(u"银行卡添加成功！"_s));
        QVERIFY(settle(m_nav, 1));
    }

    // The card requests' answers that used to show nothing: one that says
    // neither that the card is bound nor which binding waits for its code
    // (the card may be bound: the lasting notice, the cards read again), the
    // session over (700003) and a refusal the server words with a status
    // that passes on (700001).

    void cardAnswersShown_data()
    {
        QTest::addColumn<CardStep>("step");
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("shown");
        const QJsonObject signIn{{u"status"_s, 700003}, {u"des"_s, u"登录已失效"_s}};
        const QJsonObject worded{{u"status"_s, 700001}, {u"des"_s, u"该银行卡已绑定"_s}};
        const std::pair<const char *, CardStep> steps[] = {{"add", CardStep::Add},
                                                           {"resend", CardStep::Resend},
                                                           {"code", CardStep::Code},
                                                           {"delete", CardStep::Delete}};
        for (const auto &[name, step] : steps) {
            QTest::addRow("%s, 700003", name) << step << signIn << u"sign in"_s;
            QTest::addRow("%s, 700001 with words", name) << step << worded << u"该银行卡已绑定"_s;
        }
        for (const auto &[name, step] : {std::pair{"add", CardStep::Add}, std::pair{"resend", CardStep::Resend}}) {
            QTest::addRow("%s, neither id nor tempId", name)
                << step << QJsonObject{{u"status"_s, 0}, {u"des"_s, u""_s}} << u"lost"_s;
            QTest::addRow("%s, null id", name)
                << step << QJsonObject{{u"status"_s, 0}, {u"id"_s, QJsonValue::Null}} << u"lost"_s;
            QTest::addRow("%s, tempId as text", name)
                << step << QJsonObject{{u"status"_s, 0}, {u"tempId"_s, u"770001"_s}} << u"lost"_s;
            QTest::addRow("%s, tempId a fraction", name)
                << step << QJsonObject{{u"status"_s, 0}, {u"tempId"_s, 770001.5}} << u"lost"_s;
        }
    }

    // path starts as the add request, and before counts requests to it sent earlier in the flow.
    // Depth and screen record where the stack must still stand after the answer.
    void cardAnswersShown()
    {
        QFETCH(CardStep, step);
        QFETCH(QJsonObject, answer);
        QFETCH(QString, shown);
        start();
        QString path = u"wallet/addBankCard"_s;
        int before = 0;
        QPointer<ViewController> screen;
        int depth = 0;
        switch (step) {
        case CardStep::Add: {
            BoundCardViewController1 *step1 = openStep1();
            QVERIFY(step1);
            type(step1->txt_CardName(), u"6225880112341234"_s);
            tap(step1->btn_Agree());
            tap(step1->okButton());
            QVERIFY(settle(m_nav, 3));
            auto *step2 = topAs<BoundCardViewController2>(m_nav);
            QVERIFY(step2);
            type(step2->txt_Phone(), u"13812345678"_s);
            // Set after the bank-type request and just before tapping OK, so only the add request
            // from step 2 gets the shaped answer.
            override(path, answer);
            tap(step2->okButton());
            screen = step2;
            depth = 3;
            break;
        }
        case CardStep::Resend:
        case CardStep::Code: {
            BoundCardViewController3 *step3 = walkToStep3();
            QVERIFY(step3);
            // The walk already sent one add request, so a resend waits for the second.
            before = step == CardStep::Resend ? 1 : 0;
            screen = step3;
            depth = 4;
            if (step == CardStep::Resend) {
                override(path, answer);
                step3->btn_SendClick();
            } else {
                path = u"wallet/authAddBankCaptcha"_s;
                override(path, answer);
                type(step3->txt_Captcha(), u"123456"_s);
                tap(step3->okButton());
            }
            break;
        }
        case CardStep::Delete: {
            auto *list =
                push<AddCardsViewController>(CommonHelp::viewControllerWithClassName(u"AddCardsViewController"_s), 2);
            QVERIFY(list);
            QTRY_VERIFY(cardListLoaded(list->bankCardList(), list->tableView(), 2));
            list->tableView()->selectRow(0, 0);
            tap(list->cardCell(0)->btn_Delete());
            QVERIFY(UiProbe::waitForAlert());
            // Set after the confirmation appears and before it is accepted, so only the delete
            // request is shaped.
            path = u"wallet/deleteBankCard"_s;
            override(path, answer);
            QVERIFY(UiProbe::clickAlertAction(u"确定"_s));
            screen = list;
            depth = 2;
            break;
        }
        }
        // This waits for the shaped request itself. The card-read count is taken right after it,
        // so a read caused by a lost answer shows as an increase.
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, path, before + 1));
        const int cardReads = int(m_sandbox->requestsTo(u"merchant"_s, u"wallet/getBankCardList"_s).size());
        if (shown == u"lost"_s) {
            // The card may be bound: the notice that stays, the cards read
            // again, and the step as it was, with what was typed.
            QVERIFY(LostAnswer::readAgainAndClosed());
            QVERIFY(m_sandbox->requestsTo(u"merchant"_s, u"wallet/getBankCardList"_s).size() > cardReads);
            QVERIFY(!LostAnswer::networkTextShown());
        } else if (shown == u"sign in"_s) {
            QTRY_COMPARE(UiProbe::alertTitle(), u"登录已失效"_s);
            QCOMPARE(UiProbe::alertMessage(), u"请重新登录"_s);
            QCOMPARE(UiProbe::alertActionTitles(), QStringList{u"重新登录"_s});
        } else {
            QTRY_VERIFY(overlayShown(shown));
            QTRY_VERIFY(!UiProbe::visibleAlert());
        }
        // After the network goes quiet, no success overlay may show and the screen that sent the
        // request must still be on top at its depth. screen is a QPointer, so a screen that was
        // deleted compares as null and fails.
        QVERIFY(UserMoves::waitForNetworkQuiet());
        // Nothing claims the card bound, and no step follows.
        QVERIFY(!overlayShown(u"银行卡添加成功！"_s));
        QVERIFY(!overlayShown(u"删除成功！"_s));
        QCOMPARE(m_nav->viewControllers().size(), depth);
        QCOMPARE(m_nav->topViewController(), screen.data());
        // Step 2 must keep the typed phone so the user can try again.
        if (auto *step2 = qobject_cast<BoundCardViewController2 *>(screen.data()))
            QCOMPARE(step2->txt_Phone()->text(), u"13812345678"_s);
    }

    // A static message builder. With no phone it ends in the generic advice and never prints
    // "null". With a phone, the number follows the closing word.
    void adviceWithoutPhone()
    {
        const QString text = BoundCardViewController3::adviceMessage(QString());
        QVERIFY(text.endsWith(u"如有疑问请致电客服"_s));
        QVERIFY(!text.contains(u"null"_s));
        QVERIFY(BoundCardViewController3::adviceMessage(u"400-000-0000"_s).endsWith(u"客服400-000-0000"_s));
    }
};

// The moc include is needed because this Q_OBJECT class is defined inside the .cpp file.
APP_TEST_MAIN(TestWallet)
#include "tst_wallet.moc"
