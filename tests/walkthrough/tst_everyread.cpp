/*
 * A table-driven Qt test. For each server read the app makes, it opens the screen that makes it
 * against a sandbox, puts a dropped connection or a garbled answer on that read's server path,
 * makes the move that triggers the read, and checks what the screen then shows. reads() builds a
 * name-keyed table of Read entries, and failedRead_data turns each entry and each of its faults
 * into one data row. failedRead rebuilds the table, runs the row's Reach with a fault callback
 * that clears the request log and calls bringOn, confirms the read reached the sandbox, waits for
 * the network to go quiet, and then runs the returned Check. The factory helpers (opening,
 * nextPage, anotherTab, addCard, repayment, planSheet, paymentRead, openedOnFault) build these
 * Reach and Check lambdas. Checks hold screens through QPointer, so a screen destroyed in the
 * meantime is reported instead of touched.
 */
#include "ScreensKit.h"
#include "support/TestMain.h"

#include "credit/borrow/BorrowTestKit.h"

#include "sandbox/SandboxChaos.h"
#include "account/AccountScreens.h"
#include "app/AppScreenNames.h"
#include "app/CommonHelp.h"
#include "controls/HZNAlertController.h"
#include "controls/NoInfoView.h"
#include "controls/TabView.h"
#include "ui/VerticalButton.h"
#include "credit/CreditScreens.h"
#include "credit/repayment/FlitBillDetailViewController.h"
#include "credit/repayment/FlitBillCell.h"
#include "credit/repayment/FlitBillsViewController.h"
#include "credit/repayment/ReimbursementViewController.h"
#include "credit/scan/HZNQRCodeScanningViewController.h"
#include "credit/scan/InstallmentDetailView.h"
#include "credit/scan/InstallmentViewController.h"
#include "controls/ImagesScroll.h"
#include "money/MyWalletViewController.h"
#include "net/MerchantModel.h"
#include "net/UserDataHelp.h"
#include "credit/vouchers/DetailsViewController.h"
#include "credit/vouchers/PastDueViewController.h"
#include "credit/vouchers/RedPacketViewController.h"
#include "merchant/MerchantScreens.h"
#include "merchant/home/HomeViewController.h"
#include "merchant/messages/InfoDetailViewController.h"
#include "merchant/certification/ProductViewController.h"
#include "merchant/messages/InfoCenterEditViewController.h"
#include "merchant/settings/ContactUsViewController.h"
#include "money/AddCardsViewController.h"
#include "money/BillDetailViewController.h"
#include "money/BillViewController.h"
#include "money/BorrowViewController.h"
#include "money/BoundCardViewController.h"
#include "money/ChooseBankCardViewController.h"
#include "money/MoneyScreens.h"
#include "net/BillModel.h"
#include "net/JYWNetworkingHelp.h"
#include "rewards/RewardsScreens.h"
#include "rewards/addresses/DeliveryAddressViewController.h"
#include "rewards/mall/GoodsStripViewController.h"
#include "rewards/mall/IntegralViewController.h"
#include "rewards/mall/MePrizeListViewController.h"
#include "rewards/mall/MoreIntegralViewController.h"
#include "rewards/mall/ScoreParentController.h"
#include "rewards/mall/ScoreViewController.h"
#include "rewards/prize/PointsForDetailView.h"
#include "rewards/prize/PrizeDetailsViewController.h"
#include "security/SecurityScreens.h"
#include "ui/BaseButton.h"
#include "ui/BaseLabel.h"
#include "ui/LoadingOverlay.h"
#include "ui/PagedList.h"
#include "ui/TopButton.h"
#include "ui/Window.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QLabel>
#include <QListWidget>
#include <QSet>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

// Every read the app makes, through the screen that makes it: at opening,
// and after (a second page, another tab or filter, a price asked for, a
// step that looks something up). A read whose connection drops, or whose
// answer comes with the right fields in the wrong types, shows that it
// failed: the failed state with "重新加载", the request's notice over rows
// that stay as they were (the list asks again), or "--" in the place of a
// number; never an empty list, a zero, a blank or the next step as if the
// answer had been read. One row a read and fault.
class TestEveryRead : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;

    // What the failure leaves on the screen; an empty text when it shows as
    // failed, else what is wrong.
    using Check = std::function<QString()>;

    // How a row reaches its read: opens the screen (the fixtures answer what
    // it reads first), brings the fault on with `fault` just before the
    // read, makes the move that reads, and gives back how to check.
    using Reach = std::function<Check(const std::function<void()> &fault)>;

    // One read: its server path, how a merchant makes it, what shows its
    // failure, and the faults it is tried with.
    struct Read
    {
        // Sandbox server name. Together with path it keys the override that bringOn installs and
        // the request log that failedRead inspects.
        QString server;
        // Server path of the read. Several rows share one path and differ only in the move that
        // reaches it, for example the three bill-list rows.
        QString path;
        // Called once per data row. A default-constructed Read has an empty reach, so a row name
        // missing from the table fails at QVERIFY(what.reach).
        Reach reach;
        // Used only in the failure message as "wanted <shows>". The real test is the Check that
        // reach returns.
        QString shows = u"the failed state"_s;
        // Each entry here becomes its own data row. The draw row narrows this to dropped alone.
        QStringList faults = {u"dropped"_s, u"garbled"_s};
    };

    // ---- what the merchant sees

    static QList<NoInfoView *> shownStates()
    {
        // Collects only the visible NoInfoView instances under the key window. With no key window
        // the list is empty, and failedStateShown then reports that no failed state shows.
        QList<NoInfoView *> shown;
        // Window::keyWindow() may be null, so it is tested before findChildren is called on it.
        if (Window *window = Window::keyWindow()) {
            for (NoInfoView *view : window->findChildren<NoInfoView *>()) {
                if (view->isVisible())
                    shown << view;
            }
        }
        // The order follows findChildren, but no caller depends on it.
        return shown;
    }

    // Shared by failedStateShown and the home banner row, which calls it on the banner's own
    // failedView.
    static bool isFailedState(const NoInfoView *view)
    {
        // All four conditions must hold: the exact title, a reload button that exists, is visible
        // and reads "重新加载". A view whose reload button is hidden counts as an empty state.
        return view->lbl_Title()->text() == u"加载失败了~~"_s && view->actionButton()
            && view->actionButton()->isVisible() && view->actionButton()->text() == u"重新加载"_s;
    }

    // The failed state with "重新加载" is up, and no empty state beside it.
    static QString failedStateShown()
    {
        // Any one visible view that is not in the failed form ends the check at once with its
        // title. So one failed view next to one empty view still fails, and no visible views at
        // all gives "no failed state shows".
        bool failed = false;
        for (NoInfoView *view : shownStates()) {
            if (isFailedState(view))
                failed = true;
            else
                return u"an empty state shows: "_s + view->lbl_Title()->text();
        }
        // An empty QString is the pass value that failedRead expects from every Check.
        return failed ? QString() : u"no failed state shows"_s;
    }

    // A notice of the failure over the screen (the request's message).
    static bool noticeShown()
    {
        // Only the request layer's exact offline or server-error texts count. A notice with any
        // other wording, such as a screen's own message, does not satisfy this.
        const QStringList texts = UiProbe::overlayTexts();
        // QStringList::contains compares whole strings, so a text that merely includes one of
        // these messages does not match.
        return texts.contains(JYWNetworkingHelp::offlineText()) || texts.contains(JYWNetworkingHelp::serverErrorText());
    }

    // A list whose later read failed keeps its rows, says so, and can ask
    // again (a pull at its top or its end).
    static Check rowsKept(PagedList *list, int before)
    {
        // The list is held by QPointer and before by value. The checks run in order: gone, row
        // count changed, list failed or at its end, notice up. Example: 20 rows before, 20 rows at
        // check time, footer not NoMoreData, offline notice up gives an empty string, a pass.
        return [list = QPointer<PagedList>(list), before]() -> QString {
            if (!list)
                return u"the list is gone"_s;
            // Catches both a cleared list and rows appended from the garbled answer as if it had
            // been read.
            if (list->rowCount() != before)
                return u"the rows changed from %1 to %2"_s.arg(before).arg(list->rowCount());
            // hasFailed means the whole list went to the failed state, and NoMoreData means the
            // failed page was taken as the last one. In either case no later pull would ask again.
            if (list->hasFailed() || list->footerState() == PagedList::FooterState::NoMoreData)
                return u"the list cannot ask again"_s;
            // The rows checks come first, so a missing notice is reported only once the rows
            // themselves are right.
            return noticeShown() ? QString() : u"no notice of the failure"_s;
        };
    }

    // The answer taken in; a notice it brought is still up (waiting for the
    // screen to be still would wait it out).
    static bool quiet() { return UserMoves::waitForNetworkQuiet(); }

    // A thin wrapper over ScreensKit::open. set, when given, is handed to ScreensKit along with
    // the storyboard and identifier.
    template <typename Screen>
    static Screen *open(const QString &storyboard, const QString &identifier,
                        const std::function<void(Screen *)> &set = {})
    {
        return ScreensKit::open<Screen>(storyboard, identifier, set);
    }
    // The one-name form passes CommonHelp::kClassNames as the storyboard argument.
    template <typename Screen>
    static Screen *open(const QString &className)
    {
        // So open<Screen>(name) and open<Screen>(CommonHelp::kClassNames, name) are the same call.
        return open<Screen>(CommonHelp::kClassNames, className);
    }

    // A screen opened on the faulted read (`set` readies it), and the check
    // of what it then shows (`shows`), `name` naming it in the messages.
    template <typename Screen>
    static Check openedOnFault(const std::function<void()> &fault, const QString &name, const QString &storyboard,
                               const QString &identifier, const std::function<QString(Screen *)> &shows,
                               const std::function<void(Screen *)> &set = {})
    {
        // The fault goes on before the screen opens, so the first reads it makes already meet it.
        // This is the opposite order from nextPage and planSheet.
        fault();
        // set receives the screen through ScreensKit::open, for example a bill id or QR code.
        Screen *screen = open<Screen>(storyboard, identifier, set);
        // A screen that fails to open still yields a Check, so failedRead reports the name instead
        // of dereferencing null.
        if (!screen)
            return [name] { return name + u" did not open"_s; };
        // shows runs only on a live screen. If the screen was destroyed before the check, the row
        // fails with "<name> is gone".
        return [screen = QPointer<Screen>(screen), name, shows]() -> QString {
            // name is copied into the lambda, so the message survives this function's return.
            return screen ? shows(screen) : name + u" is gone"_s;
        };
    }

    // A screen whose opening read is the faulted one: the failed state.
    template <typename Screen>
    static Reach opening(const QString &storyboard, const QString &identifier,
                         const std::function<void(Screen *)> &set = {})
    {
        // The fault goes on, then the screen opens; the returned pointer is unused. The check is
        // the free function failedStateShown, which searches the key window and needs no screen
        // pointer.
        return [=](const std::function<void()> &fault) -> Check {
            // bringOn also clears the request log here, so only reads made from this point count
            // toward "the read was not made".
            fault();
            open<Screen>(storyboard, identifier, set);
            // A function pointer converts to Check. It is evaluated only when failedRead calls it,
            // after the network is quiet.
            return failedStateShown;
        };
    }
    template <typename Screen>
    static Reach opening(const QString &className)
    {
        // Same as the one-name open: the class-names storyboard is passed as the storyboard
        // argument.
        return opening<Screen>(CommonHelp::kClassNames, className);
    }

    // The next page of a list shown with its first page.
    template <typename Screen>
    static Reach nextPage(const QString &className, const std::function<PagedList *(Screen *)> &listOf)
    {
        // The screen opens with no fault, and the first page must show rows within 5000 ms. The
        // fault goes on only then, so the opening read passes and just the loadMore request meets
        // it.
        return [=](const std::function<void()> &fault) -> Check {
            auto *screen = open<Screen>(className);
            // listOf picks the list out of the screen; a null screen short-circuits to a null
            // list.
            PagedList *list = screen ? listOf(screen) : nullptr;
            // A missing list or an empty first page ends the row early with its own message, since
            // there would be nothing to keep.
            if (!list || !QTest::qWaitFor([list] { return list->rowCount() > 0; }, 5000))
                return [] { return u"the first page did not come"_s; };
            // Taken before the fault and loadMore, so rowsKept compares against the first page
            // alone.
            const int before = list->rowCount();
            fault();
            list->loadMore();
            // Lets the failed answer be handled before the check is built. Its return value is not
            // needed here.
            quiet();
            // before is captured by value, so a later rowCount change on the same list is still
            // detected.
            return rowsKept(list, before);
        };
    }

    // The second tab of a screen whose tabs each hold a list, made as the
    // tab first shows.
    template <typename Screen, typename TabsOf>
    static Reach anotherTab(const QString &className, TabsOf tabsOf)
    {
        // TabsOf is a template parameter, so each caller can return whichever tab control its
        // screen has (headerView or tabView), as long as it offers setIndex.
        return [=](const std::function<void()> &fault) -> Check {
            auto *screen = open<Screen>(className);
            // Fewer than two lists means index 1 below would not exist, so the row fails with "no
            // second tab" instead.
            if (!screen || screen->lists().size() < 2)
                return [] { return u"no second tab"_s; };
            // The fault goes on after the screen opens. The first tab's opening read is answered
            // by the fixtures, and only the read made as tab 1 first shows meets the fault.
            fault();
            // Index 1 is the second tab; this switch is what triggers that tab's first read.
            tabsOf(screen)->setIndex(1);
            (void)QTest::qWaitFor(
                [screen] { return screen->lists().at(1)->list() && screen->lists().at(1)->list()->hasFailed(); },
                5000);
            quiet();
            // The pointer is taken only after the wait. If the tab still has no list at that
            // point, the QPointer is null and the check fails.
            return [list = QPointer<PagedList>(screen->lists().at(1)->list())]() -> QString {
                if (!list || !list->hasFailed())
                    return u"the tab's list has not failed"_s;
                // Beyond the list's own flag, the visible state must also be the failed one, with
                // no empty state beside it.
                return failedStateShown();
            };
        };
    }

    // A read the instalment payment makes as it opens on a scanned shop's
    // code: after its failure nothing of what it reads shows (`shows`), and a
    // notice (the request's own, or the screen's `notice`) says so.
    static Reach paymentRead(bool (*shows)(InstallmentViewController *), const QString &what, const QString &notice)
    {
        // Wraps openedOnFault, so the fault goes on before the payment opens on kShopCode and the
        // read under test is one it makes while opening.
        return [=](const std::function<void()> &fault) -> Check {
            return openedOnFault<InstallmentViewController>(
                fault, u"the payment"_s, CommonHelp::kClassNames, CreditScreens::kInstallmentViewController,
                [=](InstallmentViewController *payment) -> QString {
                    // shows is a plain function pointer that tells whether the faulted value, such
                    // as the credit or the shop, reached the screen. If it did, the answer was
                    // taken as read.
                    if (shows(payment))
                        return what + u" shows"_s;
                    // Either the request layer's notice or the screen's own notice text counts.
                    // The || binds before ?:, so either one alone passes.
                    return noticeShown() || UiProbe::overlayTexts().contains(notice) ? QString()
                                                                                     : u"no notice of the failure"_s;
                },
                [](InstallmentViewController *s) { s->setQrCode(kShopCode); });
        };
    }

    // A tap whose read decides where the merchant goes next: after a
    // failed read the screen stays, and says so.
    static Check staysWithNotice(NavigationStack *stack)
    {
        // depth is the stack size when this is called. Callers call it after the tap and quiet().
        // A null stack gives depth 0 and a check that always reports "the next screen opened".
        const qsizetype depth = stack ? stack->viewControllers().size() : 0;
        return [stack = QPointer<NavigationStack>(stack), depth]() -> QString {
            // Any change in stack size counts as moving on, whether a push or a pop, and so does a
            // destroyed stack.
            if (!stack || stack->viewControllers().size() != depth)
                return u"the next screen opened"_s;
            // The notice is checked only once the screen has stayed put.
            return noticeShown() ? QString() : u"no notice of the failure"_s;
        };
    }

    template <typename Screen>
    static Reach addCard(const QString &className)
    {
        // Opening is not faulted, so the card list is read from fixtures. Only the auth-info read
        // behind the add-card row meets the fault.
        return [=](const std::function<void()> &fault) -> Check {
            auto *screen = open<Screen>(className);
            // addRow() must be present, or there is nothing to tap and the row fails early.
            if (!screen || !screen->addRow())
                return [] { return u"no row to add a card"_s; };
            fault();
            // ChooserTestKit::tapRow's result is checked, so a tap that never landed is not
            // mistaken for a screen that stayed.
            if (!ChooserTestKit::tapRow(screen, 1, 0))
                return [] { return u"the row took no tap"_s; };
            quiet();
            // The stack is taken from the screen after quiet(), then compared again when the check
            // runs.
            return staysWithNotice(screen->navigationController());
        };
    }

    // 我要还款 of the sandbox's bill 2001, opened on the faulted read
    // (`move` makes a read it makes later), and what its failure shows.
    static QJsonObject bill2001()
    {
        // A bill record for BillModel::billWithDictionary. billId 2001 matches the bill id the
        // loan-detail row uses. refundMoney is 123450, refundMonth 4 of totalMonth 12, and
        // overdueDays 0.
        return {{u"billId"_s, 2001}, {u"refundMoney"_s, 123450}, {u"totalMonth"_s, 12}, {u"refundMonth"_s, 4},
                {u"startTime"_s, u"2026-08-15"_s}, {u"endTime"_s, u"2027-08-15"_s}, {u"overdueDays"_s, 0}};
    }
    // The fault goes on before 我要还款 opens, so any read on the faulted path meets it. That includes
    // the reads made at opening and the one move makes. Without shows, the check falls back to
    // failedStateShown.
    static Reach repayment(const std::function<void(ReimbursementViewController *)> &move,
                           const std::function<QString(ReimbursementViewController *)> &shows = {})
    {
        return [=](const std::function<void()> &fault) -> Check {
            // Faulting first is what lets the price row pass an empty move: the price read made at
            // opening is the one that fails.
            fault();
            auto *repay = open<ReimbursementViewController>(
                MoneyScreens::kBorrowStoryboard, CreditScreens::kReimbursementVC,
                [](ReimbursementViewController *s) { s->setBillModel(BillModel::billWithDictionary(bill2001())); });
            if (!repay)
                return [] { return u"我要还款 did not open"_s; };
            // move is empty for the price and voucher rows. For the bill row it calls reloadBill,
            // which makes the later read.
            move(repay);
            quiet();
            // An empty std::function tests false, so the default argument means "expect the failed
            // state".
            if (!shows)
                return failedStateShown;
            // Held by QPointer so a closed 我要还款 reports itself instead of crashing shows.
            return [repay = QPointer<ReimbursementViewController>(repay), shows]() -> QString {
                return repay ? shows(repay) : u"我要还款 is gone"_s;
            };
        };
    }

    // The plan sheet of a payment of 100 yuan to the sandbox's shop, its
    // plans (and their price) read as it rises.
    static Reach planSheet(const std::function<QString(InstallmentDetailView *)> &shows)
    {
        // The payment opens unfaulted on kShopCode and must have both its credit and shop loaded.
        // Then 100 is typed. Only after that is the fault brought on, so only the reads made as
        // the sheet rises meet it.
        return [=](const std::function<void()> &fault) -> Check {
            auto *payment = open<InstallmentViewController>(CommonHelp::kClassNames,
                                                            CreditScreens::kInstallmentViewController,
                                                            [](InstallmentViewController *s) { s->setQrCode(kShopCode); });
            // opiInfoMoney() and merchantModel() are optionals here. Both must hold values, which
            // proves the opening reads succeeded before the fault.
            if (!payment || !payment->opiInfoMoney() || !payment->merchantModel())
                return [] { return u"the payment did not load"_s; };
            UserMoves::type(payment->txt_Money(), u"100"_s);
            fault();
            // Tapping pay raises the plan sheet, which reads the plans and then their price.
            UserMoves::tap(payment->btn_Payment());
            // If the sheet is not open within 5000 ms, the row fails before any checks on its
            // contents.
            if (!QTest::qWaitFor([payment] { return payment->detailView() && payment->detailView()->isOpen(); }, 5000))
                return [] { return u"the plan sheet did not rise"_s; };
            quiet();
            // The sheet is held by QPointer, since the payment may drop it before the check runs.
            return [sheet = QPointer<InstallmentDetailView>(payment->detailView()), shows]() -> QString {
                return sheet ? shows(sheet) : u"the plan sheet is gone"_s;
            };
        };
    }

    // The prize details of a goods item the merchant has the points for,
    // the fault brought on before `beforeTap` (the read it makes), and the
    // popup's 立即兑换 or 立即抽奖 tapped: the screen and what the tap left.
    static PrizeDetailsViewController *prizeTapped(const GoodsModel &goods, const std::function<void()> &fault,
                                                   bool faultAtOpening)
    {
        // The stored merchant info is rewritten with 1280 points. prize() costs 100 points, so the
        // confirm button can enable.
        QJsonObject info = UserDataHelp::getMerchantInfo();
        info.insert(u"points"_s, 1280);
        UserDataHelp::setValue(u"merchantInfo"_s, info);
        // When true, the fault meets the reads made as the details open, such as the address list.
        // When false, it waits until the popup is asking, so only the read made by its button
        // meets it.
        if (faultAtOpening)
            fault();
        auto *details = open<PrizeDetailsViewController>(
            RewardsScreens::kIntegralStoryboard, RewardsScreens::kPrizeVC,
            [&goods](PrizeDetailsViewController *s) { s->setGoodsModel(goods); });
        // A closed screen or a disabled confirm button gives nullptr, which each caller turns into
        // its own "could not be confirmed" message.
        if (!details || !details->btn_Confirm()->isEnabled())
            return nullptr;
        UserMoves::tap(details->btn_Confirm());
        PointsForDetailView *popup = nullptr;
        // popup is assigned inside the wait lambda by reference. After a successful wait it points
        // at the asking popup.
        if (!QTest::qWaitFor([&] { return (popup = details->popup()) && popup->isAsking(); }, 5000))
            return nullptr;
        if (!faultAtOpening)
            fault();
        // This tap on the popup's button is the move whose read is faulted in the draw row.
        UserMoves::tap(popup->btn_Immediately());
        quiet();
        return details;
    }
    static GoodsModel prize(qint64 id, qint64 type, qint64 access)
    {
        // A default GoodsModel given only the fields the details screen uses. points 100 matches
        // the 1280 stored points, and count 5 leaves stock to take.
        GoodsModel goods;
        goods.goodsId = id;
        goods.name = u"奖品"_s;
        goods.type = type;
        goods.accessGoodsType = access;
        // kRunning is the mark type this row needs; with 1280 stored points, prizeTapped expects
        // btn_Confirm to be enabled.
        goods.markType = GoodsModel::kRunning;
        goods.points = 100;
        goods.count = 5;
        return goods;
    }

    // Builds a fresh table on every call. failedRead_data and each failedRead call it, so no Reach
    // or Check state carries from one row to the next. Keys are row names and must be unique.
    QHash<QString, Read> reads()
    {
        // value(0) gives null on an empty lists(), which keeps constFirst() from being called on
        // an empty list.
        const auto bills = [](BorrowViewController *s) {
            return s->lists().value(0) ? s->lists().constFirst()->list() : nullptr;
        };
        // Voucher rows use the screen's tableView as their PagedList.
        const auto vouchers = [](RedPacketViewController *s) { return s->tableView(); };
        // The message centre exposes its PagedList directly.
        const auto messages = [](InfoCenterEditViewController *s) { return s->list(); };
        // Entries are grouped by screen. The order here does not matter, since failedRead_data
        // sorts the names.
        return {
            // The merchant's bills: the first tab, another tab, a next page.
            {u"bills"_s,
             {u"merchant"_s, u"merchant/getBillList"_s,
              opening<BorrowViewController>(MoneyScreens::kBorrowViewController)}},
            {u"bills, another tab"_s,
             {u"merchant"_s, u"merchant/getBillList"_s,
              anotherTab<BorrowViewController>(MoneyScreens::kBorrowViewController, [](BorrowViewController *s) { return s->headerView(); })}},
            {u"bills, next page"_s,
             {u"merchant"_s, u"merchant/getBillList"_s,
              nextPage<BorrowViewController>(MoneyScreens::kBorrowViewController, bills), u"its rows as they were, and a notice"_s}},
            // 我的红包: its first page, the next, and a type chosen.
            {u"vouchers"_s,
             {u"app"_s, u"red/getUnusedRedList"_s,
              opening<RedPacketViewController>(CreditScreens::kRedPacketViewController)}},
            {u"vouchers, next page"_s,
             {u"app"_s, u"red/getUnusedRedList"_s,
              nextPage<RedPacketViewController>(CreditScreens::kRedPacketViewController, vouchers), u"its rows as they were, and a notice"_s}},
            {u"vouchers, a type chosen"_s,
             {u"app"_s, u"red/getUnusedRedList"_s,
              [](const std::function<void()> &fault) -> Check {
                  // The first page must arrive unfaulted within 5000 ms, giving rows to keep.
                  auto *screen = open<RedPacketViewController>(CreditScreens::kRedPacketViewController);
                  if (!screen || !QTest::qWaitFor([screen] { return screen->tableView()->rowCount() > 0; }, 5000))
                      return [] { return u"the first page did not come"_s; };
                  // Row count taken before the type filter is changed, for rowsKept.
                  const int before = screen->tableView()->rowCount();
                  // btn_All opens the type drop view, and its second item is clicked below.
                  UserMoves::tap(screen->btn_All());
                  auto *types = static_cast<QListWidget *>(screen->leftDropView());
                  // Fewer than two items means no other type can be picked, so the row fails
                  // early.
                  if (!types || types->count() < 2)
                      return [] { return u"no type to choose"_s; };
                  // The fault goes on only after the drop view is open, so only the filtered
                  // re-read meets it.
                  fault();
                  QListWidgetItem *item = types->item(1);
                  // The click goes to the viewport at the item's centre, as a real tap would,
                  // instead of setting the selection directly.
                  QTest::mouseClick(types->viewport(), Qt::LeftButton, {}, types->visualItemRect(item).center());
                  quiet();
                  // The rows kept are judged against the unfiltered first page.
                  return rowsKept(screen->tableView(), before);
              },
              u"its rows as they were, and a notice"_s}},
            {u"expired vouchers"_s,
             {u"app"_s, u"red/getInvalidRedList"_s,
              opening<PastDueViewController>(CreditScreens::kPastDueViewController)}},
            // The message centre: its first page and the next.
            {u"messages"_s,
             {u"merchant"_s, u"message/getMessage"_s,
              opening<InfoCenterEditViewController>(AppScreenNames::kInfoCenterEditViewController)}},
            {u"messages, next page"_s,
             {u"merchant"_s, u"message/getMessage"_s,
              nextPage<InfoCenterEditViewController>(AppScreenNames::kInfoCenterEditViewController, messages), u"its rows as they were, and a notice"_s}},
            // The points mall.
            {u"points records"_s,
             {u"app"_s, u"points/getPointsRecord"_s,
              opening<ScoreViewController>(RewardsScreens::kScoreViewController)}},
            {u"points records, another tab"_s,
             {u"app"_s, u"points/getPointsRecord"_s,
              anotherTab<ScoreViewController>(RewardsScreens::kScoreViewController, [](ScoreViewController *s) { return s->tabView(); })}},
            {u"my prizes"_s,
             {u"app"_s, u"points/entityGoodsList"_s,
              opening<MePrizeListViewController>(RewardsScreens::kMePrizeListViewController)}},
            {u"delivery addresses"_s,
             {u"app"_s, u"user/addressList"_s,
              opening<DeliveryAddressViewController>(RewardsScreens::kDeliveryAddressViewController)}},
            {u"points mall, banner"_s,
             {u"public"_s, u"pointsAd"_s,
              opening<IntegralViewController>(RewardsScreens::kIntegralStoryboard,
                                              RewardsScreens::kIntegralViewController)}},
            {u"points mall, goods"_s,
             {u"public"_s, u"goods"_s,
              opening<IntegralViewController>(RewardsScreens::kIntegralStoryboard,
                                              RewardsScreens::kIntegralViewController)}},
            {u"more goods, banner"_s,
             {u"public"_s, u"pointsAd"_s,
              opening<MoreIntegralViewController>(RewardsScreens::kMoreIntegralViewController)}},
            {u"more goods, list"_s,
             {u"public"_s, u"goods"_s,
              opening<MoreIntegralViewController>(RewardsScreens::kMoreIntegralViewController)}},
            // The merchant's cards and money.
            {u"bank cards"_s,
             {u"merchant"_s, u"wallet/getBankCardList"_s,
              opening<AddCardsViewController>(MoneyScreens::kAddCardsViewController)}},
            {u"bank cards, 添加银行卡"_s,
             {u"merchant"_s, u"auth/getMerchantAuthInfo"_s,
              addCard<AddCardsViewController>(MoneyScreens::kAddCardsViewController), u"the screen as it was, and a notice"_s}},
            {u"card chooser"_s,
             {u"merchant"_s, u"service/getExtractCashInfo"_s,
              opening<ChooseBankCardViewController>(MoneyScreens::kChooseBankCardViewController)}},
            {u"card chooser, 添加银行卡"_s,
             {u"merchant"_s, u"auth/getUserAuthInfo"_s,
              addCard<ChooseBankCardViewController>(MoneyScreens::kChooseBankCardViewController), u"the screen as it was, and a notice"_s}},
            {u"card binding, the bank of the number"_s,
             {u"merchant"_s, u"wallet/getBankType"_s,
              [](const std::function<void()> &fault) -> Check {
                  // The first card-binding step opens unfaulted. Its bank lookup is made only when
                  // OK is tapped with a name and card number filled in.
                  auto *step = open<BoundCardViewController1>(MoneyScreens::kProductStoryboard,
                                                              MoneyScreens::kBoundCardVC1);
                  if (!step)
                      return [] { return u"the binding did not open"_s; };
                  UserMoves::type(step->txt_UserName(), u"张澄禾"_s);
                  UserMoves::type(step->txt_CardName(), u"6225880112341234"_s);
                  // The agreement is tapped only when it is not already selected, so the step is
                  // complete before the faulted tap.
                  if (!step->btn_Agree()->isSelected())
                      UserMoves::tap(step->btn_Agree());
                  fault();
                  // This tap triggers the bank-type read. On failure the step must stay and show a
                  // notice.
                  UserMoves::tap(step->okButton());
                  quiet();
                  return staysWithNotice(step->navigationController());
              },
              u"the screen as it was, and a notice"_s}},
            {u"refund, the wallet's balance"_s,
             {u"merchant"_s, u"merchant/getMerchantInfo"_s,
              [](const std::function<void()> &fault) -> Check {
                  // Opens a bill detail on ScreensKit::refundBill(). Only the merchant-info read
                  // behind 同意退款 is faulted.
                  auto *detail = open<BillDetailViewController>(
                      MoneyScreens::kBorrowStoryboard, MoneyScreens::kBillDetailVC, [](BillDetailViewController *s) {
                          s->setBillModel(BillModel::billWithDictionary(ScreensKit::refundBill()));
                      });
                  if (!detail)
                      return [] { return u"the bill did not open"_s; };
                  fault();
                  UserMoves::tap(detail->btn_AgreeRefund());
                  quiet();
                  // Either no confirm card appears and a notice does, or the card shows "--" for
                  // the balance.
                  return []() -> QString {
                      HZNAlertController *card = ScreensKit::card(u"confirmRefundAlert"_s);
                      // The card is looked up by its identifier. Without it, only a notice passes.
                      if (!card)
                          return noticeShown() ? QString() : u"no card and no notice"_s;
                      // The first label starting with the balance prefix decides the result. Its
                      // text must match "当前钱包余额: -- 元" exactly.
                      for (QLabel *label : card->findChildren<QLabel *>()) {
                          if (label->text().startsWith(u"当前钱包余额"_s))
                              return label->text() == u"当前钱包余额: -- 元"_s ? QString()
                                                                             : u"the card shows "_s + label->text();
                      }
                      // A card with no balance label fails, since it gives no sign of the failed
                      // read.
                      return u"the card shows no balance"_s;
                  };
              },
              u"\"--\" for the balance, or a notice"_s}},
            {u"contact us"_s,
             {u"public"_s, u"cs"_s,
              opening<ContactUsViewController>(AccountScreens::kMeStoryboard, MerchantScreens::kContactUsVC)}},
            {u"certification states"_s,
             {u"merchant"_s, u"auth/getMerchantAuthInfo"_s,
              opening<ProductViewController>(AppScreenNames::kProductViewController)}},
            {u"certification, legal person"_s,
             {u"merchant"_s, u"auth/getMerchantAuthFullInfo"_s,
              opening<ViewController>(MoneyScreens::kProductStoryboard, MerchantScreens::kIDCardUpdateVC)}},
            {u"certification, shop"_s,
             {u"merchant"_s, u"auth/getMerchantAuthFullInfo"_s,
              opening<ViewController>(MoneyScreens::kProductStoryboard, MerchantScreens::kStoreUpdateVC)}},
            // The home tab's tiles, and the data options behind 添加.
            {u"home, tiles"_s,
             {u"merchant"_s, u"statistics/getStatisticsInfo"_s,
              opening<HomeViewController>(AppScreenNames::kHomeStoryboard, AppScreenNames::kHomeVC)}},
            {u"home, 添加 (the data options)"_s,
             {u"merchant"_s, u"statistics/getStatisticsSetting"_s,
              [](const std::function<void()> &fault) -> Check {
                  // The home tab opens unfaulted. Only the statistics-settings read behind 添加
                  // meets the fault.
                  auto *home = open<HomeViewController>(AppScreenNames::kHomeStoryboard, AppScreenNames::kHomeVC);
                  if (!home)
                      return [] { return u"the home tab did not open"_s; };
                  fault();
                  // 添加 reads the data options before going further, so a failed read must leave
                  // the stack as it was.
                  UserMoves::tap(home->btn_Add());
                  quiet();
                  return staysWithNotice(home->navigationController());
              },
              u"the screen as it was, and a notice"_s}},
            {u"home, 收款 (the payment code)"_s,
             {u"merchant"_s, u"merchant/getQRCodeUrl"_s,
              [](const std::function<void()> &fault) -> Check {
                  // The home tab opens unfaulted. Only the QR-code read behind 收款 is faulted.
                  auto *home = open<HomeViewController>(AppScreenNames::kHomeStoryboard, AppScreenNames::kHomeVC);
                  if (!home)
                      return [] { return u"the home tab did not open"_s; };
                  fault();
                  UserMoves::tap(home->btn_Scan());
                  quiet();
                  // Built right after the tap, so it captures the stack depth at this point.
                  const Check stays = staysWithNotice(home->navigationController());
                  return [stays]() -> QString {
                      // A code that cannot be read says there is none to show.
                      if (UiProbe::visibleAlert() && UiProbe::alertMessage() == u"获取不到商家二维码"_s)
                          return stays().startsWith(u"the next"_s) ? stays() : QString();
                      // Without that alert, both parts of stays() apply: the screen stayed and a
                      // request notice is up.
                      return stays();
                  };
              },
              u"the screen as it was, and a notice"_s}},
            {u"wallet"_s,
             {u"merchant"_s, u"merchant/getMerchantInfo"_s,
              [](const std::function<void()> &fault) -> Check {
                  // The fault goes on before the wallet opens, so its opening merchant-info read
                  // fails.
                  return openedOnFault<MyWalletViewController>(
                      fault, u"the wallet"_s, MoneyScreens::kBorrowStoryboard, MoneyScreens::kMyWallteVC,
                      [](MyWalletViewController *wallet) -> QString {
                          // A record whose balance cannot be read shows "--".
                          if (wallet->lbl_Money()->text() == u"--"_s)
                              return QString();
                          // "--" for the balance is accepted first. Anything else must be the full
                          // failed state.
                          return failedStateShown();
                      });
              },
              u"the failed state, or \"--\" for the balance"_s}},
            {u"wallet, the top-up's pay methods"_s,
             {u"merchant"_s, u"wallet/getTopUpList"_s,
              [](const std::function<void()> &fault) -> Check {
                  // Faulted at opening like the wallet row, but on the top-up list. The wallet
                  // itself still loads.
                  return openedOnFault<MyWalletViewController>(
                      fault, u"the wallet"_s, MoneyScreens::kBorrowStoryboard, MoneyScreens::kMyWallteVC,
                      [](MyWalletViewController *wallet) -> QString {
                          // Only the Failed cards state passes, not an empty or loaded one.
                          return wallet->paymentsState() == TwoPageSheet::CardsState::Failed
                                     ? QString()
                                     : u"the pay methods are not marked unread"_s;
                      });
              },
              u"the pay methods marked unread (the sheet says so and reads again)"_s}},
            {u"message"_s,
             {u"merchant"_s, u"message/getDetailMessage"_s,
              opening<InfoDetailViewController>(CommonHelp::kClassNames, MerchantScreens::kInfoDetailViewController,
                                                [](InfoDetailViewController *s) {
                                                    // Just an id and a title are set. The detail screen
                                                    // reads the rest by messageId, and that read is the
                                                    // one faulted.
                                                    InfoModel model;
                                                    model.messageId = 126;
                                                    model.title = u"提现成功"_s;
                                                    s->setInfoModel(model);
                                                }),
              u"the failed state"_s}},
            {u"voucher"_s,
             {u"app"_s, u"red/getRedInfo"_s,
              opening<DetailsViewController>(CommonHelp::kClassNames, CreditScreens::kDetailsViewController,
                                             [](DetailsViewController *s) {
                                                 // Likewise a voucher with only an id and a name, so
                                                 // its detail comes from the faulted red/getRedInfo.
                                                 RedPacketModel model;
                                                 model.redPacketId = 1;
                                                 model.redPacketName = u"还款抵扣券"_s;
                                                 s->setRedPacketModel(model);
                                             }),
              u"the failed state"_s}},
            // The customer's loan.
            {u"loan detail"_s,
             {u"opi"_s, u"opi/getBillInfo"_s,
              [](const std::function<void()> &fault) -> Check {
                  // Opens the loan detail on bill id 2001, with its opening opi/getBillInfo read
                  // faulted.
                  return openedOnFault<FlitBillDetailViewController>(
                      fault, u"the loan"_s, SecurityScreens::kInstallmentStoryboard, CreditScreens::kFlitBillDetailVC,
                      [](FlitBillDetailViewController *detail) -> QString {
                          // A loan whose amount to repay cannot be read shows
                          // "--" and offers no payment of it.
                          if (detail->lbl_Money()->isVisible() && detail->lbl_Money()->text() == u"--"_s)
                              return detail->btn_Paying()->isVisible() ? u"立即还款 is offered"_s : QString();
                          // Without a visible "--", the whole screen must be in the failed state
                          // instead.
                          return failedStateShown();
                      },
                      [](FlitBillDetailViewController *s) { s->setBillId(2001); });
              },
              u"the failed state, or \"--\" and no 立即还款"_s}},
            {u"repayment bills"_s,
             {u"opi"_s, u"merchant/getBillList"_s,
              [](const std::function<void()> &fault) -> Check {
                  // The fault goes on before the bills screen opens. Its first page is the faulted
                  // read.
                  fault();
                  auto *screen = open<FlitBillsViewController>(CreditScreens::kFlitBillsViewController);
                  if (!screen)
                      return [] { return u"the bills did not open"_s; };
                  return [list = QPointer<PagedList>(screen->list())]() -> QString {
                      if (!list)
                          return u"the list is gone"_s;
                      // A failed list must show the failed state; the row checks below apply only
                      // to a list that loaded.
                      if (list->hasFailed())
                          return failedStateShown();
                      // Rows whose amount cannot be read show "--" and
                      // offer no payment of it.
                      if (list->rowCount() == 0)
                          return u"an empty list"_s;
                      for (int row = 0; row < list->rowCount(); ++row) {
                          // faceFor derives a row's visible amount and pay button from its
                          // BillModel, so no live cell is needed. Every row must show "--" and no
                          // 立即还款.
                          const FlitBillCell::Face face = FlitBillCell::faceFor(list->rowAt<BillModel>(row));
                          if (face.lbl_Money != u"--"_s || face.btn_Paying)
                              return u"row %1 shows %2 to repay"_s.arg(row).arg(face.lbl_Money);
                      }
                      return QString();
                  };
              },
              u"the failed state, or \"--\" and no 立即还款"_s}},
            // 我要还款: the price of the months, the vouchers, the bill read
            // again after a repayment whose answer was lost.
            {u"repayment, the price"_s,
             {u"app"_s, u"service/getBillRefundPrice"_s, repayment([](ReimbursementViewController *) {})}},
            {u"repayment, the vouchers"_s,
             {u"app"_s, u"red/getRefundUsableRedList"_s,
              repayment([](ReimbursementViewController *) {},
                        [](ReimbursementViewController *repay) -> QString {
                            // The voucher line must offer a retry with exactly this text. A blank
                            // or zero-voucher line fails.
                            const QString line = repay->lbl_retabeRemind()->text();
                            return line == u"抵扣券读取失败，点击重试"_s ? QString() : u"the voucher line says "_s + line;
                        }),
              u"the voucher line saying they could not be read"_s}},
            {u"repayment, the bill read again"_s,
             {u"opi"_s, u"opi/getBillInfo"_s,
              repayment([](ReimbursementViewController *repay) { repay->reloadBill(); },
                        [](ReimbursementViewController *repay) -> QString {
                            // The outcome label is found by object name. Its absence is a failure
                            // of its own.
                            auto *outcome = repay->findChild<QLabel *>(u"lbl_outcome"_s);
                            if (!outcome)
                                return u"no word of the outcome"_s;
                            // Contains rather than equals, so the outcome can say more around the
                            // "账单未能重新读取" words.
                            return outcome->text().contains(u"账单未能重新读取"_s)
                                       ? QString()
                                       : u"the outcome says "_s + outcome->text();
                        }),
              u"word that the bill could not be read again"_s}},
            // The scan of a shop's code, and the payment it opens.
            {u"scan, the shop lookup"_s,
             {u"merchant"_s, u"merchant/getMerchantInfo"_s,
              [](const std::function<void()> &fault) -> Check {
                  // The scanner opens unfaulted. scanningData is then fed kShopCode directly, as
                  // if a code had been scanned.
                  auto *scanner = open<HZNQRCodeScanningViewController>(SecurityScreens::kInstallmentStoryboard,
                                                                        CreditScreens::kQRCodeScanningVC);
                  if (!scanner)
                      return [] { return u"the scanner did not open"_s; };
                  fault();
                  scanner->scanningData(kShopCode);
                  quiet();
                  // The depth is taken after quiet(), then compared again when the check runs.
                  const qsizetype depth = scanner->navigationController()->viewControllers().size();
                  return [scanner = QPointer<HZNQRCodeScanningViewController>(scanner), depth]() -> QString {
                      if (!scanner || scanner->navigationController()->viewControllers().size() != depth)
                          return u"another screen opened"_s;
                      // Waits up to 2000 ms for an alert, then requires its exact lookup-failed
                      // text and a 重试 action.
                      if (!UiProbe::waitForAlert(2000))
                          return u"no word of the failure"_s;
                      if (UiProbe::alertMessage() != HZNQRCodeScanningViewController::lookupFailedText())
                          return u"the alert says "_s + UiProbe::alertMessage();
                      // Without 重试 the failure gives no way to ask again, so the row fails.
                      return UiProbe::alertActionTitles().contains(u"重试"_s) ? QString() : u"no 重试"_s;
                  };
              },
              u"an alert that the lookup failed, with 重试"_s}},
            {u"instalment payment, the credit"_s,
             {u"opi"_s, u"opi/getOpiInfo"_s,
              paymentRead([](InstallmentViewController *p) { return p->opiInfoMoney().has_value(); }, u"a credit"_s,
                          u"额度读取失败，请稍后再试"_s),
              u"no credit, and a notice"_s}},
            {u"instalment payment, the shop"_s,
             {u"opi"_s, u"merchant/getMerchantInfo"_s,
              paymentRead([](InstallmentViewController *p) { return p->merchantModel().has_value(); }, u"a shop"_s,
                          InstallmentViewController::noShopText()),
              u"no shop, and a notice"_s}},
            {u"instalment payment, the plans"_s,
             {u"opi"_s, u"opi/getInstallmentInfo"_s, planSheet([](InstallmentDetailView *sheet) -> QString {
                  // The plan line must show exactly plansFailedText(). Any other text means the
                  // plans were taken as read.
                  if (sheet->lbl_BankName()->text() != InstallmentDetailView::plansFailedText())
                      return u"the plan line says "_s + sheet->lbl_BankName()->text();
                  // Even with the right line, an enabled 确认 button fails the row, since there is
                  // no plan to confirm.
                  return sheet->btn_Submit()->isEnabled() ? u"the payment can be confirmed"_s : QString();
              }),
              u"the plan line saying they could not be read, and nothing to confirm"_s}},
            {u"instalment payment, the plan's price"_s,
             {u"opi"_s, u"opi/calculatePrice"_s, planSheet([](InstallmentDetailView *sheet) -> QString {
                  // A "--" price passes only while submit is disabled. A price shown as a number
                  // passes only if a notice is up.
                  if (sheet->lbl_UnitPayment()->text() == u"--"_s)
                      return sheet->btn_Submit()->isEnabled() ? u"the payment can be confirmed"_s : QString();
                  return noticeShown() ? QString() : u"the price shows "_s + sheet->lbl_UnitPayment()->text();
              }),
              u"\"--\" for the price, or a notice"_s}},
            // The home tab's header and banner.
            {u"home, the header"_s,
             {u"merchant"_s, u"merchant/getMerchantInfo"_s,
              [](const std::function<void()> &fault) -> Check {
                  // The name is read from the stored merchant info before the fault and opening,
                  // so it is the record kept from earlier.
                  const QString name =
                      MerchantModel::modelWithDictionary<MerchantModel>(UserDataHelp::getMerchantInfo()).shownName();
                  return openedOnFault<HomeViewController>(
                      fault, u"the home tab"_s, AppScreenNames::kHomeStoryboard, AppScreenNames::kHomeVC,
                      [name](HomeViewController *home) -> QString {
                          // An empty stored name leaves nothing to compare, so the row fails
                          // instead of passing on an empty header.
                          if (name.isEmpty())
                              return u"no record was kept before"_s;
                          // The record kept, or one the answer garbled as unknown.
                          const QString shown = home->lbl_UserName()->text();
                          // Only the kept name or "--" passes. A blank, or a name taken from the
                          // garbled answer, fails.
                          return shown == name || shown == u"--"_s ? QString() : u"the header shows "_s + shown;
                      });
              },
              u"the record kept, or \"--\""_s}},
            {u"home, the banner"_s,
             {u"public"_s, u"ad"_s,
              [](const std::function<void()> &fault) -> Check {
                  return openedOnFault<HomeViewController>(
                      fault, u"the home tab"_s, AppScreenNames::kHomeStoryboard, AppScreenNames::kHomeVC,
                      [](HomeViewController *home) -> QString {
                          // The banner must stay visible: a hidden or absent banner counts as a
                          // blank band.
                          ImagesScroll *banner = home->imageScroll();
                          if (!banner || !banner->isVisible())
                              return u"a blank band"_s;
                          NoInfoView *failed = banner->failedView();
                          // The banner's own failedView must be in the failed form, with title and
                          // 重新加载. The failed state of the whole screen does not count.
                          return failed && isFailedState(failed) ? QString() : u"no failed state in the banner"_s;
                      });
              },
              u"the failed state in the banner"_s}},
            // The prize details: the addresses a physical prize is sent to
            // (read as the details open, used behind 立即兑换), and a draw.
            {u"prize details, the address"_s,
             {u"app"_s, u"user/addressList"_s,
              [](const std::function<void()> &fault) -> Check {
                  // A physical exchange prize, id 101, with the fault at opening, so the
                  // address-list read made as the details open fails. The later 立即兑换 must not move
                  // on.
                  PrizeDetailsViewController *details =
                      prizeTapped(prize(101, GoodsModel::kPhysical, GoodsModel::kExchange), fault, true);
                  if (!details)
                      return [] { return u"the prize could not be confirmed"_s; };
                  // Captured after the popup's button is tapped and the network is quiet. An
                  // address screen pushed later changes the size.
                  const qsizetype depth = details->navigationController()->viewControllers().size();
                  return [details = QPointer<PrizeDetailsViewController>(details), depth]() -> QString {
                      if (!details || details->navigationController()->viewControllers().size() != depth)
                          return u"an address screen opened"_s;
                      if (!UiProbe::waitForAlert(2000))
                          return u"no word of the failure"_s;
                      // The alert must carry exactly addressFailedText() and offer 重试.
                      if (UiProbe::alertMessage() != PrizeDetailsViewController::addressFailedText())
                          return u"the alert says "_s + UiProbe::alertMessage();
                      return UiProbe::alertActionTitles().contains(u"重试"_s) ? QString() : u"no 重试"_s;
                  };
              },
              u"the prize details as they were, and an alert that the addresses failed, with 重试"_s}},
            {u"prize details, a draw"_s,
             {u"app"_s, u"points/exchange"_s,
              [](const std::function<void()> &fault) -> Check {
                  // A virtual lottery prize, id 202, with the fault brought on only once the popup
                  // asks. So only points/exchange from 立即抽奖 meets it.
                  PrizeDetailsViewController *details =
                      prizeTapped(prize(202, GoodsModel::kVirtual, GoodsModel::kLottery), fault, false);
                  if (!details)
                      return [] { return u"the draw could not be confirmed"_s; };
                  return [popup = QPointer<PointsForDetailView>(details->popup())]() -> QString {
                      // Waits up to 5000 ms for the popup to settle on any outcome other than
                      // None.
                      if (!popup || !QTest::qWaitFor([&] { return popup->outcome() != PointsForDetailView::Outcome::None; },
                                                    5000))
                          return u"no result of the draw"_s;
                      // Succeeded would mean the lost answer was taken as a win.
                      if (popup->outcome() == PointsForDetailView::Outcome::Succeeded)
                          return u"the draw shows as won"_s;
                      // The unlucky view would also claim a known result, so it fails too.
                      if (popup->virtualFailView()->isVisible())
                          return u"the draw shows as unlucky"_s;
                      // Only the general fail view with "网络异常~" passes. Any other remind text is
                      // reported.
                      return popup->failView()->isVisible() && popup->lbl_failRemind()->text() == u"网络异常~"_s
                                 ? QString()
                                 : u"the result says "_s + popup->lbl_failRemind()->text();
                  };
              },
              u"the draw's outcome not known, neither won nor unlucky"_s,
              // The sandbox garbles the answer's "result" into "yes", which
              // the flag reading takes as a prize, as the platform does.
              {u"dropped"_s}}},
            // The customer's borrowing.
            {u"borrowing"_s,
             {u"app"_s, u"service/getExtractCashInfo"_s,
              opening<BorrowApplyTableViewController>(CreditScreens::kBorrowApplyTableViewController)}},
            {u"borrowing, the price"_s,
             {u"app"_s, u"service/getProductPrice"_s,
              [](const std::function<void()> &fault) -> Check {
                  // The form opens unfaulted, and its opening service/getExtractCashInfo read
                  // comes from fixtures.
                  auto *form =
                      open<BorrowApplyTableViewController>(CreditScreens::kBorrowApplyTableViewController);
                  if (!form)
                      return [] { return u"the form did not open"_s; };
                  // Priced once, then the amount changes and its price fails.
                  BorrowTestKit::enterAmount(form, u"300"_s);
                  // Picking must succeed, quiet() must return true and the first price must not be
                  // "--". Together these prove a real price came before the fault.
                  if (!BorrowTestKit::pick(form, true, 1) || !quiet() || form->lbl_Price()->text() == u"--"_s)
                      return [] { return u"the first price did not come"_s; };
                  fault();
                  // Changing 300 to 500 triggers a new price read, the one now faulted.
                  BorrowTestKit::enterAmount(form, u"500"_s);
                  quiet();
                  return [form = QPointer<BorrowApplyTableViewController>(form)]() -> QString {
                      if (!form)
                          return u"the form is gone"_s;
                      // The old price left up counts as wrong, since it belongs to 300, not 500.
                      if (form->lbl_Price()->text() != u"--"_s)
                          return u"the price shows "_s + form->lbl_Price()->text();
                      // A "--" price must also block sending the form.
                      return form->btn_Submit()->isEnabled() ? u"the form can be sent"_s : QString();
                  };
              },
              u"\"--\" for the price, and no sending"_s}},
        };
    }

    // The fault of the row on the read's server path.
    void bringOn(const QString &server, const QString &path, const QString &fault)
    {
        // dropped installs a drop override. Any other fault name falls through to the garbling
        // handler.
        if (fault == u"dropped"_s) {
            m_sandbox->setOverride(server, path, SandboxOverride::drop());
            return;
        }
        // The status and "des" stay as they were, so the answer passes as a
        // success and the screen has to read the fields.
        m_sandbox->setHandler(server, path, [this](const SandboxRequest &request) {
            // The answer is computed per request from the sandbox fixture, so the garbled body
            // follows whatever that request would normally get.
            SandboxOverride right = m_sandbox->fixtureAnswer(request);
            const QJsonObject before = QJsonDocument::fromJson(right.body).object();
            // SandboxChaos::garble works on the raw body with the fixed kSalt. The result is
            // reparsed as an object.
            QJsonObject garbled = QJsonDocument::fromJson(SandboxChaos::garble(right.body, kSalt)).object();
            garbled.remove(u"des"_s);
            // Any garbled "des" is removed first, then the original is restored when it was there.
            // A fixture without "des" gets none.
            if (before.contains(u"des"_s))
                garbled.insert(u"des"_s, before.value(u"des"_s));
            // Only the body is replaced. The status and everything else in the fixture answer go
            // back unchanged.
            right.body = QJsonDocument(garbled).toJson(QJsonDocument::Compact);
            return right;
        });
    }

    // One QR code shared by the scan row, paymentRead and planSheet, so they all open on the same
    // shop's code.
    static inline const QString kShopCode = u"https://pay.chenghe.example/m/20001"_s;

    // The garbling of the sandbox's chaos mode, the same each run.
    static constexpr std::uint64_t kSalt = 62;

    // Started once in initTestCase and read once in cleanupTestCase, so it spans every data row.
    QElapsedTimer m_took;

private slots:
    void initTestCase()
    {
        // App-wide setup runs once, before any row.
        ScreensKit::setUpApp();
        m_took.start();
    }

    // Runs before every data row, so each row starts the sandbox fixture through
    // ScreensKit::start.
    void init() { ScreensKit::start(m_sandbox); }

    void cleanup()
    {
        // Loading overlays the row left up are hidden before ScreensKit::finish is verified.
        LoadingOverlay::hideAllHUDsForView(nullptr, false);
        // A false finish() fails the row that just ran.
        QVERIFY(ScreensKit::finish());
    }

    // Logs the elapsed time for the whole table.
    void cleanupTestCase() { qInfo("%lld ms for the table", qint64(m_took.elapsed())); }

    void failedRead_data()
    {
        // Each row carries the table key and the fault name. failedRead looks the entry up again
        // from the key.
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("fault");
        const QHash<QString, Read> all = reads();
        // QHash key order is unspecified, so the names are sorted to keep row order and tags
        // stable between runs.
        QStringList names = all.keys();
        names.sort();
        QSet<QString> paths;
        for (const QString &name : std::as_const(names)) {
            // Counts distinct server-and-path pairs for the summary. For example, the two
            // getPointsRecord rows add one path.
            paths << all.value(name).server + u' ' + all.value(name).path;
            // One row per fault, tagged like "bills (merchant merchant/getBillList), dropped".
            for (const QString &fault : all.value(name).faults)
                QTest::addRow("%s (%s %s), %s", qPrintable(name), qPrintable(all.value(name).server),
                              qPrintable(all.value(name).path), qPrintable(fault))
                    << name << fault;
        }
        // Counts table entries, not data rows. Rows are entries times their faults.
        qInfo("%lld reads of %lld server paths", qint64(names.size()), qint64(paths.size()));
    }

    void failedRead()
    {
        // The row's table key and fault name, as set in failedRead_data.
        QFETCH(QString, read);
        QFETCH(QString, fault);
        // reads() rebuilds the table for this row alone.
        const Read what = reads().value(read);
        QVERIFY(what.reach);
        // The fault lambda runs inside reach at the point that helper chooses. It clears the
        // request log first, so only requests made after the fault count below.
        const Check check = what.reach([&] {
            m_sandbox->clearRequests();
            bringOn(what.server, what.path, fault);
        });
        // An empty request log means the move never reached the faulted path, and the check would
        // prove nothing.
        QVERIFY2(!m_sandbox->requestsTo(what.server, what.path).isEmpty(), "the read was not made");
        // Must return true before the check runs, so the failed answer has been taken in.
        QVERIFY(UserMoves::waitForNetworkQuiet());
        const QString wrong = check();
        // Any non-empty text fails, reported as "wanted <shows>, but <text>".
        QVERIFY2(wrong.isEmpty(), qPrintable(u"wanted %1, but %2"_s.arg(what.shows, wrong)));
    }
};

// Builds main for this test class. The moc include after it is needed because the Q_OBJECT class
// is declared in this .cpp.
APP_TEST_MAIN(TestEveryRead)
#include "tst_everyread.moc"
