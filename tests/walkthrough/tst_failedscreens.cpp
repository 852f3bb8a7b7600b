/*
 * Opens each screen that reads its content as it opens and makes that read fail in the sandbox. It
 * then checks the failed state's look, where it lies and which taps it takes, and that its retry
 * fills the screen. open builds each screen and hands it the id or model it needs, and filled
 * tells from the screen's own widgets whether the server's answer arrived. failedViewOf and keptOf
 * locate the failed view and the labels that must stay in sight, and tapTarget finds the widget a
 * tap at a widget's centre would reach. Each row's override is set before the screen opens and
 * cleared before the retry.
 */
#include "ScreensKit.h"
#include "support/TestMain.h"

#include "account/AccountScreens.h"
#include "app/CommonHelp.h"
#include "controls/NoInfoView.h"
#include "credit/CreditScreens.h"
#include "credit/repayment/FlitBillDetailViewController.h"
#include "credit/repayment/ReimbursementViewController.h"
#include "credit/vouchers/DetailsViewController.h"
#include "merchant/MerchantScreens.h"
#include "merchant/certification/ProductViewController.h"
#include "merchant/messages/InfoDetailViewController.h"
#include "merchant/settings/ContactUsViewController.h"
#include "money/AddCardsViewController.h"
#include "money/BankCardCells.h"
#include "money/ChooseBankCardViewController.h"
#include "money/MoneyScreens.h"
#include "money/MyWalletViewController.h"
#include "net/BillModel.h"
#include "security/SecurityScreens.h"
#include "ui/BaseButton.h"
#include "ui/BaseLabel.h"
#include "ui/BaseTextField.h"
#include "ui/HtmlTextView.h"
#include "ui/LoadingOverlay.h"
#include "ui/PagedList.h"

#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

// Registers SandboxOverride as a metatype so the data table can carry it and QFETCH can read it.
Q_DECLARE_METATYPE(SandboxOverride)

// A screen that reads what it shows as it opens is never left blank, empty
// or a skeleton when that read fails: the failed state lies over it, in the
// look of the lists' ("加载失败了~~", "重新加载"), takes the taps meant for
// what lies under it, and "重新加载" asks again and shows what the server
// answers. Through the real screens against the sandbox, one row a screen
// (a list's failed first page is tst_failedpages').
class TestFailedScreens : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;

    // The screen named in the table, pushed over an opener as the app opens
    // it, with the arguments its opener hands it.
    static ViewController *open(const QString &which)
    {
        NavigationController *stack = ScreensKit::openerStack();
        ViewController *screen = nullptr;
        if (which == u"我的借款") {
            // qobject_cast gives nullptr when the storyboard returns another type; the id is then
            // skipped and a null screen goes to push.
            auto *bill = qobject_cast<FlitBillDetailViewController *>(CommonHelp::viewControllerWithStoryboardName(
                SecurityScreens::kInstallmentStoryboard, CreditScreens::kFlitBillDetailVC));
            if (bill)
                bill->setBillId(2001);
            screen = bill;
        } else if (which == u"银行卡") {
            screen = CommonHelp::viewControllerWithClassName(MoneyScreens::kAddCardsViewController);
        } else if (which == u"认证资料") {
            screen = CommonHelp::viewControllerWithClassName(AppScreenNames::kProductViewController);
        } else if (which == u"法人信息") {
            screen = CommonHelp::viewControllerWithStoryboardName(MoneyScreens::kProductStoryboard,
                                                                  MerchantScreens::kIDCardUpdateVC);
        } else if (which == u"商铺信息") {
            screen = CommonHelp::viewControllerWithStoryboardName(MoneyScreens::kProductStoryboard,
                                                                  MerchantScreens::kStoreUpdateVC);
        } else if (which == u"消息详情") {
            auto *message = qobject_cast<InfoDetailViewController *>(
                CommonHelp::viewControllerWithClassName(MerchantScreens::kInfoDetailViewController));
            if (message) {
                // The model carries only the id, title and date; the title and date are the labels
                // keptOf expects to stay visible over the failed state.
                InfoModel model;
                model.messageId = 126;
                model.title = u"提现成功"_s;
                model.createDate = u"2026-12-01 10:00"_s;
                message->setInfoModel(model);
            }
            screen = message;
        } else if (which == u"联系我们") {
            screen = CommonHelp::viewControllerWithStoryboardName(AccountScreens::kMeStoryboard,
                                                                  MerchantScreens::kContactUsVC);
        } else if (which == u"我要还款") {
            auto *repay = qobject_cast<ReimbursementViewController *>(CommonHelp::viewControllerWithStoryboardName(
                MoneyScreens::kBorrowStoryboard, CreditScreens::kReimbursementVC));
            if (repay)
                repay->setBillModel(BillModel::billWithDictionary(
                    {{u"billId"_s, 2001}, {u"refundMoney"_s, 123450}, {u"totalMonth"_s, 12}, {u"refundMonth"_s, 4},
                     {u"startTime"_s, u"2026-08-15"_s}, {u"endTime"_s, u"2027-08-15"_s}}));
            screen = repay;
        } else if (which == u"我的钱包") {
            screen = CommonHelp::viewControllerWithStoryboardName(MoneyScreens::kBorrowStoryboard,
                                                                  MoneyScreens::kMyWallteVC);
        } else if (which == u"选择银行卡") {
            screen = CommonHelp::viewControllerWithClassName(MoneyScreens::kChooseBankCardViewController);
        } else if (which == u"抵扣券详情") {
            auto *voucher = qobject_cast<DetailsViewController *>(
                CommonHelp::viewControllerWithClassName(CreditScreens::kDetailsViewController));
            if (voucher)
                voucher->setRedPacketModel(RedPacketModel::redPacketWithDictionary(
                    {{u"redPacketId"_s, 1}, {u"redPacketName"_s, u"还款抵扣券"_s}, {u"money"_s, 10},
                     {u"endDate"_s, u"2027-01-01"_s}}));
            screen = voucher;
        }
        // Yields nullptr when the push fails, which the caller's QVERIFY(screen) catches.
        return ScreensKit::push<ViewController>(stack, screen);
    }

    // Whether the screen shows what the sandbox answers.
    static bool filled(const QString &which, ViewController *screen)
    {
        // An absent label reads as an empty string, so a lookup by a wrong name compares unequal
        // instead of dereferencing nullptr.
        const auto label = [screen](const QString &name) {
            auto *found = screen->findChild<QLabel *>(name);
            return found ? found->text() : QString();
        };
        // Each check needs values only the sandbox's answer supplies, such as a non-empty amount
        // together with a visible control, so a screen still showing opener data or a skeleton
        // counts as unfilled.
        if (auto *bill = qobject_cast<FlitBillDetailViewController *>(screen))
            return !bill->lbl_Money()->text().isEmpty() && bill->btn_Paying()->isVisible()
                && !bill->noReimbursementItems().isEmpty();
        if (auto *cards = qobject_cast<AddCardsViewController *>(screen))
            return !cards->bankCardList().isEmpty() && cards->cardCell(0) && cards->cardCell(0)->isVisible();
        // Filled here means the data holds exactly three entries.
        if (auto *states = qobject_cast<ProductViewController *>(screen))
            return states->data().size() == 3;
        // These two screens have no class of their own to cast to and read the same path, so they
        // are told apart by the table name and compared with the sandbox's fixed values.
        if (which == u"法人信息")
            return label(u"lbl_Name"_s) == u"张澄禾"_s && label(u"lbl_IDCard"_s) == u"11010519491231002X"_s;
        if (which == u"商铺信息")
            return label(u"lbl_Name"_s) == u"澄禾体验店"_s && label(u"lbl_Address"_s) == u"杭州市上城区平海路1号"_s;
        if (auto *message = qobject_cast<InfoDetailViewController *>(screen))
            return message->webView()->toPlainText().contains(u"已成功转入尾号 6688 的银行卡"_s);
        if (auto *contacts = qobject_cast<ContactUsViewController *>(screen))
            return contacts->lbl_Telphone()->text() == u"400-800-8000"_s && contacts->lbl_Telphone()->isVisible();
        if (auto *voucher = qobject_cast<DetailsViewController *>(screen))
            return voucher->webView()->toPlainText().contains(u"使用说明"_s);
        if (auto *repay = qobject_cast<ReimbursementViewController *>(screen))
            return repay->payingMoney() && !repay->lbl_Payging()->text().isEmpty()
                && repay->btn_Confirm()->isEnabled();
        if (auto *wallet = qobject_cast<MyWalletViewController *>(screen))
            return wallet->balanceFen() && !wallet->lbl_Money()->text().isEmpty() && wallet->lbl_Money()->isVisible();
        if (auto *chooser = qobject_cast<ChooseBankCardViewController *>(screen))
            return !chooser->bankCardList().isEmpty() && chooser->cardCell(0) && chooser->cardCell(0)->isVisible();
        // Any screen not matched above never counts as filled.
        return false;
    }

    // The failed state the screen shows, if any.
    static NoInfoView *failedViewOf(ViewController *screen)
    {
        // The wallet's payments list has a failed state of its own.
        if (auto *wallet = qobject_cast<MyWalletViewController *>(screen))
            return wallet->failedView();
        // findChild searches all descendants by default, so a failed view placed anywhere inside
        // the screen is found; it yields nullptr while none exists.
        return screen->findChild<NoInfoView *>(u"failedView"_s);
    }

    // What a screen had from its opener before its read, which its failed
    // state leaves in sight: the labels, and what each shows.
    static QList<QLabel *> keptOf(ViewController *screen)
    {
        // Only screens handed labelled data by open are listed; the rest return an empty list,
        // which sends failedOpeningRead to its whole-screen check.
        if (auto *message = qobject_cast<InfoDetailViewController *>(screen))
            return {message->lbl_Title(), message->lbl_CreateDate()};
        if (auto *voucher = qobject_cast<DetailsViewController *>(screen))
            return {voucher->lbl_name(), voucher->lbl_money(), voucher->lbl_date()};
        if (auto *repay = qobject_cast<ReimbursementViewController *>(screen))
            return {repay->lbl_refundMoney(), repay->lbl_LoanTimeLimit()};
        return {};
    }

    // What a finger lands on at the middle of `widget`.
    static QWidget *tapTarget(QWidget *widget)
    {
        QWidget *window = widget->window();
        // childAt takes window coordinates and returns the topmost visible child at that point,
        // which is what a tap there would reach. For example, a 100×40 widget at (10,200) in its
        // window has rect().center() (49,19), which maps to (59,219).
        return window->childAt(widget->mapTo(window, widget->rect().center()));
    }

private slots:
    void initTestCase() { ScreensKit::setUpApp(); }

    void init() { ScreensKit::start(m_sandbox); }

    void cleanup() { QVERIFY(ScreensKit::finish()); }

    void failedOpeningRead_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("path");
        QTest::addColumn<SandboxOverride>("failure");
        const SandboxOverride dropped = SandboxOverride::drop();
        const SandboxOverride refused = SandboxOverride::json({{u"status"_s, 1}, {u"des"_s, u"系统繁忙"_s}});
        const QString bill = u"opi/getBillInfo"_s;
        QTest::newRow("我的借款, dropped") << u"我的借款"_s << u"opi"_s << bill << dropped;
        QTest::newRow("我的借款, HTTP 500") << u"我的借款"_s << u"opi"_s << bill << SandboxOverride::httpError(500);
        QTest::newRow("我的借款, not JSON") << u"我的借款"_s << u"opi"_s << bill
                                            << SandboxOverride::text("<html>busy</html>", "text/html");
        // Status 0 claims success but billList is a string, so the failure has to come from
        // reading the body rather than from the status.
        QTest::newRow("我的借款, instalments unreadable")
            << u"我的借款"_s << u"opi"_s << bill
            << SandboxOverride::json({{u"status"_s, 0}, {u"billList"_s, u"不是列表"_s}});
        QTest::newRow("银行卡, dropped") << u"银行卡"_s << u"merchant"_s << u"wallet/getBankCardList"_s << dropped;
        QTest::newRow("银行卡, refused") << u"银行卡"_s << u"merchant"_s << u"wallet/getBankCardList"_s << refused;
        QTest::newRow("认证资料, dropped") << u"认证资料"_s << u"merchant"_s << u"auth/getMerchantAuthInfo"_s
                                           << dropped;
        QTest::newRow("法人信息, dropped") << u"法人信息"_s << u"merchant"_s << u"auth/getMerchantAuthFullInfo"_s
                                           << dropped;
        QTest::newRow("商铺信息, refused") << u"商铺信息"_s << u"merchant"_s << u"auth/getMerchantAuthFullInfo"_s
                                           << refused;
        QTest::newRow("消息详情, dropped") << u"消息详情"_s << u"merchant"_s << u"message/getDetailMessage"_s
                                           << dropped;
        QTest::newRow("联系我们, dropped") << u"联系我们"_s << u"public"_s << u"cs"_s << dropped;
        QTest::newRow("联系我们, not JSON") << u"联系我们"_s << u"public"_s << u"cs"_s
                                            << SandboxOverride::text("<html>busy</html>", "text/html");
        const QString price = u"service/getBillRefundPrice"_s;
        QTest::newRow("我要还款, dropped") << u"我要还款"_s << u"app"_s << price << dropped;
        QTest::newRow("我要还款, refused") << u"我要还款"_s << u"app"_s << price << refused;
        // Same shape: a successful status with a price that is not a number.
        QTest::newRow("我要还款, price unreadable")
            << u"我要还款"_s << u"app"_s << price
            << SandboxOverride::json({{u"status"_s, 0}, {u"price"_s, u"不是金额"_s}});
        const QString merchantInfo = u"merchant/getMerchantInfo"_s;
        QTest::newRow("我的钱包, dropped") << u"我的钱包"_s << u"merchant"_s << merchantInfo << dropped;
        QTest::newRow("我的钱包, HTTP 500") << u"我的钱包"_s << u"merchant"_s << merchantInfo
                                            << SandboxOverride::httpError(500);
        QTest::newRow("我的钱包, refused") << u"我的钱包"_s << u"merchant"_s << merchantInfo << refused;
        const QString cashInfo = u"service/getExtractCashInfo"_s;
        QTest::newRow("选择银行卡, dropped") << u"选择银行卡"_s << u"merchant"_s << cashInfo << dropped;
        QTest::newRow("选择银行卡, refused") << u"选择银行卡"_s << u"merchant"_s << cashInfo << refused;
        // A successful status with a card list that is not a list.
        QTest::newRow("选择银行卡, cards unreadable")
            << u"选择银行卡"_s << u"merchant"_s << cashInfo
            << SandboxOverride::json({{u"status"_s, 0}, {u"bankCardList"_s, u"不是列表"_s}});
        QTest::newRow("抵扣券详情, HTTP 500") << u"抵扣券详情"_s << u"app"_s << u"red/getRedInfo"_s
                                              << SandboxOverride::httpError(500);
    }

    void failedOpeningRead()
    {
        QFETCH(QString, which);
        QFETCH(QString, server);
        QFETCH(QString, path);
        QFETCH(SandboxOverride, failure);
        // Every row here carries a failure, so the override is set unconditionally, and before
        // open so the screen's first read meets it.
        m_sandbox->setOverride(server, path, failure);
        ViewController *screen = open(which);
        QVERIFY(screen);
        QVERIFY(UserMoves::waitForRequests(m_sandbox, server, path, 1));
        QVERIFY(UserMoves::waitForNetworkQuiet());

        // The failed view may only be created after the reply, so it is looked up again on each
        // poll before its visibility is checked.
        QTRY_VERIFY(failedViewOf(screen) && failedViewOf(screen)->isVisible());
        NoInfoView *failed = failedViewOf(screen);
        // The failure must leave none of the server's data on screen.
        QVERIFY(!filled(which, screen));
        QCOMPARE(failed->lbl_Title()->text(), u"加载失败了~~"_s);
        QCOMPARE(failed->iconName(), u"loadFailed"_s);
        QVERIFY(failed->icon()->isVisible());
        BaseButton *retry = failed->actionButton();
        QVERIFY(retry && retry->isVisible());
        QCOMPARE(retry->objectName(), u"btn_Retry"_s);
        // Loading HUDs are hidden so an overlay left from the request cannot be the widget
        // tapTarget hits.
        LoadingOverlay::hideAllHUDsForView(nullptr, false);
        const auto takesTap = [failed](QWidget *target) {
            QWidget *hit = tapTarget(target);
            // A tap counts as taken when it lands on the failed view or anything inside it; a
            // point with no child gives nullptr, which isAncestorOf rejects.
            return hit == failed || failed->isAncestorOf(hit);
        };
        // The failed view's own centre must reach it, so nothing else lies on top of it.
        QVERIFY(takesTap(failed));
        if (auto *contacts = qobject_cast<ContactUsViewController *>(screen)) {
            // The channels' place: the feedback form below stays in use.
            QVERIFY(!contacts->lbl_WeChatID()->isVisible() && !contacts->lbl_Telphone()->isVisible());
            QVERIFY(contacts->txt_Contact()->isVisible());
            // The feedback field must be its own tap target, so the failed view covers only the
            // channels' area.
            QCOMPARE(tapTarget(contacts->txt_Contact()), contacts->txt_Contact());
        } else if (auto *wallet = qobject_cast<MyWalletViewController *>(screen)) {
            // The header's place (the balance and the top-up and withdrawal
            // that need it): the payments below stay in use.
            QCOMPARE(failed->geometry(), wallet->headerView()->geometry());
            // Balance, withdrawal and top-up all lie under the failed view, so none of them can be
            // tapped.
            QVERIFY(takesTap(wallet->lbl_Money()) && takesTap(wallet->btn_WithDrawal())
                    && takesTap(wallet->btn_TopUp()));
            QVERIFY(wallet->list()->isVisible());
            QWidget *hit = tapTarget(wallet->list());
            // The payments list below the header stays visible and receives its own taps.
            QVERIFY(hit == wallet->list() || wallet->list()->isAncestorOf(hit));
        } else if (const QList<QLabel *> kept = keptOf(screen); !kept.isEmpty()) {
            // What came with the opener stays in sight above the failed
            // state, which covers the rest of the screen to its bottom.
            for (QLabel *label : kept) {
                QVERIFY2(label->isVisible() && !label->text().isEmpty(), qPrintable(label->objectName()));
                // The kept label must not be covered by the failed view.
                QVERIFY2(!takesTap(label), qPrintable(label->objectName()));
                // The label's bottom edge, mapped into screen coordinates, must be at or above the
                // failed view's top. For example, a 20-high label at screen y 100 maps to 120, so
                // failed->y() must be at least 120.
                QVERIFY(label->mapTo(screen, QPoint(0, label->height())).y() <= failed->y());
            }
            QCOMPARE(failed->geometry().bottom(), screen->rect().bottom());
            QCOMPARE(failed->width(), screen->width());
            // Bottom-aligned, full width and taller than half the screen; for a screen 800 high
            // the failed view must exceed 400.
            QVERIFY(failed->height() > screen->height() / 2);
            // The screen's centre falls on the failed view, so taps on the screen's own content
            // are caught.
            QVERIFY(takesTap(screen));
        } else {
            // Over the whole screen: its own views lie under it (once the
            // request's message has gone).
            QCOMPARE(failed->geometry(), screen->rect());
            QVERIFY(takesTap(screen));
        }

        // Asked again once the server answers: the screen filled, the
        // failed state gone.
        m_sandbox->clearOverrides();
        // Clearing the log makes the next wait count only the retry's request.
        m_sandbox->clearRequests();
        UserMoves::tap(retry);
        QVERIFY(UserMoves::waitForRequests(m_sandbox, server, path, 1));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        // Polled because the screen fills asynchronously; only then must the failed view be
        // hidden.
        QTRY_VERIFY(filled(which, screen));
        QVERIFY(!failed->isVisible());
    }
};

APP_TEST_MAIN(TestFailedScreens)
#include "tst_failedscreens.moc"
