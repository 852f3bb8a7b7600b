// The points mall's chaos walkthrough: the mall with its previews, the daily
// check-in, the exchange list and its next page, a red packet exchanged from
// its prize details, the lottery list, the points records and my prizes,
// against the sandbox in chaos mode (one answer in five wrong), for the
// fixed seeds and for CHAOS_SEED. After every move the invariants of
// ChaosInvariants hold; a failure names the seed and the faults dealt. A
// check-in, exchange or draw whose answer was lost claims neither success
// nor failure and reads the points again; the next attempt rests on what
// was read (the details read the goods again, a prize's 完成 leads back
// instead of exchanging twice).

#include "support/ChaosWalk.h"
#include "support/SandboxFixture.h"
#include "support/TestKit.h"
#include "support/TestMain.h"
#include "support/UiProbe.h"
#include "support/UserMoves.h"

#include "AppScreens.h"
#include "app/AppStatusPresenter.h"
#include "app/CommonHelp.h"
#include "app/NavigationController.h"
#include "net/JYWNetworkingHelp.h"
#include "net/UserDataHelp.h"
#include "rewards/prize/AddressChooseCompleteViewController.h"
#include "rewards/mall/GoodsListViewController.h"
#include "rewards/mall/IntegralTapView.h"
#include "rewards/mall/IntegralViewController.h"
#include "rewards/mall/IntegrateView.h"
#include "rewards/mall/LotteryViewController.h"
#include "rewards/mall/MePrizeListViewController.h"
#include "rewards/mall/MoreIntegralViewController.h"
#include "rewards/prize/PointsForDetailView.h"
#include "rewards/prize/PrizeDetailsViewController.h"
#include "rewards/RewardsScreens.h"
#include "rewards/mall/ScoreParentController.h"
#include "rewards/mall/ScoreViewController.h"
#include "rewards/prize/SelectedAddressViewController.h"
#include "ui/BaseButton.h"
#include "ui/LoadingOverlay.h"
#include "ui/PagedList.h"
#include "ui/SheetHost.h"
#include "ui/TableView.h"
#include "ui/Window.h"

#include <QJsonArray>
#include <QListView>
#include <QSet>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

// Longest wait for a screen that follows a good answer.
constexpr int kPushMs = 1500;
constexpr int kMerchant = 10086;

bool atDepth(NavigationStack *stack, int depth, int timeoutMs = kPushMs)
{
    return UiProbe::waitForStack(stack, depth, timeoutMs);
}

// The prize details as the lists push them, without their description
// page: the walk keeps the web engine out of the chaos run.
class PrizeDetailsProbe : public PrizeDetailsViewController
{
protected:
    void viewDidLoad() override
    {
        GoodsModel goods = goodsModel();
        goods.infoUrl.clear();
        setGoodsModel(goods);
        PrizeDetailsViewController::viewDidLoad();
    }
};

PointsForDetailView *popupOnWindow()
{
    Window *window = Window::keyWindow();
    return window ? window->findChild<PointsForDetailView *>() : nullptr;
}


// A tap on the dimmed background above the popup's panel, once nothing (a
// message) lies over it there, as the merchant closes a result.
bool tapBesideResult(const QPointer<PointsForDetailView> &popup)
{
    Window *window = Window::keyWindow();
    const QPoint at(window->width() / 2, window->height() / 4);
    if (!QTest::qWaitFor([&] {
            QWidget *target = popup ? window->childAt(at) : nullptr;
            return target && (target == popup || popup->isAncestorOf(target));
        }, 3000))
        return false;
    return UserMoves::tapAt(window, at);
}

} // namespace

class TestChaosMall : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    AppStatusPresenter m_presenter;
    int m_faultedMoves = 0;
    int m_lostAnswerMoves = 0;
    QSet<QString> m_walked;

    static void popTo(NavigationStack *stack, int depth)
    {
        (void)atDepth(stack, int(stack->viewControllers().size()));
        while (stack->viewControllers().size() > depth) {
            const int before = int(stack->viewControllers().size());
            stack->popViewControllerAnimated(false);
            if (!atDepth(stack, before - 1))
                break;
        }
    }

    static void signInWithPoints()
    {
        ChaosWalk::endFlow();
        TestKit::signIn({.id = kMerchant});
        QJsonObject info = UserDataHelp::getMerchantInfo();
        info.insert(u"points"_s, 1280);
        UserDataHelp::setValue(u"merchantInfo"_s, info);
    }

    // Loads or reloads a paged list until it holds rows; a failed reload
    // must keep the rows it had.
    bool loadList(ChaosWalk &walk, const QString &name, const QString &deciding, PagedList *list)
    {
        for (int attempt = 0; attempt < 3 && walk.broken().isEmpty(); ++attempt) {
            const int rowsBefore = list->rowCount();
            walk.step(u"%1: %2"_s.arg(name, attempt == 0 ? u"load"_s : u"pull down"_s), deciding, [&] {
                if (attempt > 0)
                    list->beginRefreshing();
                (void)ChaosWalk::listSettled(list, kChaosTimeoutMs + 500);
            });
            ChaosWalk::closeAlertsAndCards();
            if (!walk.faulted() && list->hasLoaded() && list->rowCount() > 0)
                return true;
            if (walk.faulted() && attempt > 0 && list->rowCount() != rowsBefore) {
                walk.fail(u"%1: a failed reload changed the rows from %2 to %3"_s.arg(name).arg(rowsBefore).arg(list->rowCount()));
                return false;
            }
        }
        return false;
    }

    void nextPage(ChaosWalk &walk, const QString &name, const QString &deciding, PagedList *list)
    {
        const int rowsBefore = list->rowCount();
        const int pageBefore = list->page();
        walk.step(u"%1: next page"_s.arg(name), deciding, [&] {
            list->loadMore();
            (void)ChaosWalk::listSettled(list, kChaosTimeoutMs + 500);
        });
        if (walk.faulted() && (list->rowCount() != rowsBefore || list->page() != pageBefore))
            walk.fail(u"%1: a failed next page changed the list (rows %2 → %3, page %4 → %5)"_s.arg(name)
                          .arg(rowsBefore).arg(list->rowCount()).arg(pageBefore).arg(list->page()));
        ChaosWalk::closeAlertsAndCards();
    }

    IntegralViewController *openMall(ChaosWalk &walk, NavigationController **stackOut)
    {
        signInWithPoints();
        auto *stack = new NavigationController(new ViewController);
        UiProbe::showRoot(stack);
        *stackOut = stack;
        IntegralViewController *mall = nullptr;
        walk.step(u"mall: open (banner, previews)"_s, u"goods"_s, [&] {
            mall = qobject_cast<IntegralViewController *>(CommonHelp::pushRegistered(
                stack->topViewController(), RewardsScreens::kIntegralStoryboard, RewardsScreens::kIntegralViewController, {},
                false));
            (void)atDepth(stack, 2);
        });
        ChaosWalk::closeAlertsAndCards();
        return atDepth(stack, 2) ? mall : nullptr;
    }

    // The last row of a goods list whose goods pass the test; -1 for none.
    static int rowOf(GoodsListViewController *list, const std::function<bool(const GoodsModel &)> &test)
    {
        int found = -1;
        for (int row = 0; row < list->list()->rowCount(); ++row)
            if (test(list->goodsAt(row)))
                found = row;
        return found;
    }

    // The goods of a list's row opened (their details look up the default
    // address), then the popup of their button; nullptr when the walk stops
    // on the way (a failure of the walk is noted).
    static PointsForDetailView *openPopup(ChaosWalk &walk, NavigationController *stack, GoodsListViewController *list,
                                          int row, const QString &opening, const QString &confirming,
                                          PrizeDetailsViewController **opened = nullptr)
    {
        walk.step(opening, u"user/addressList"_s, [&] {
            QListView *view = list->list()->listView();
            view->scrollTo(list->list()->model()->index(row));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualRect(list->list()->model()->index(row)).center());
            (void)atDepth(stack, 4);
        });
        ChaosWalk::closeAlertsAndCards();
        auto *details = atDepth(stack, 4) ? qobject_cast<PrizeDetailsViewController *>(stack->topViewController()) : nullptr;
        if (!details) {
            walk.fail(opening + u": no details opened"_s);
            return nullptr;
        }
        if (opened)
            *opened = details;
        if (!walk.quietStep(confirming, [&] { UserMoves::tap(details->btn_Confirm()); },
                            [&] { return popupOnWindow() != nullptr; }))
            return nullptr;
        PointsForDetailView *popup = popupOnWindow();
        if (!popup)
            walk.fail(confirming + u": no popup"_s);
        return popup;
    }

    void walkMall(ChaosWalk &walk)
    {
        NavigationController *stack = nullptr;
        IntegralViewController *mall = openMall(walk, &stack);
        if (!mall)
            return walk.fail(u"mall: did not open"_s);
        ChaosWalk::Step checkIn{u"mall: daily check-in"_s, u"points/sign"_s};
        // Lost on the way: besides what every lost money answer owes
        // (ChaosWalk: the notice, the points read again), the merchant stays
        // in the mall with no popup either way.
        checkIn.afterLostAnswer = [&] { return stack->topViewController() == mall && !mall->integrateView(); };
        walk.step(checkIn,
                  [&] {
                      ChaosWalk::tapTwice(mall->integralRulesView());
                      (void)QTest::qWaitFor([&] { return mall->integrateView() != nullptr; }, kChaosTimeoutMs + 300);
                  },
                  [&] { return mall->integrateView() != nullptr; });
        if (IntegrateView *popup = mall->integrateView()) {
            UserMoves::tap(popup->btnClose());
            (void)QTest::qWaitFor([&] { return !mall->integrateView(); }, 2000);
        }
        ChaosWalk::closeAlertsAndCards();
        if (!walk.broken().isEmpty())
            return;

        // The exchange list: a page, the next, then a red packet from it.
        if (!walk.quietStep(u"mall: 积分兑换"_s,
                            [&] { QTest::mouseClick(mall->tableView()->cellForRow(1, 0), Qt::LeftButton); },
                            [&] { return atDepth(stack, 3); }))
            return;
        auto *exchange = qobject_cast<MoreIntegralViewController *>(stack->topViewController());
        if (!exchange)
            return walk.fail(u"mall: 积分兑换 opened no list"_s);
        if (!loadList(walk, u"exchange list"_s, u"goods"_s, exchange->list()))
            return popTo(stack, 2);
        nextPage(walk, u"exchange list"_s, u"goods"_s, exchange->list());
        if (!walk.broken().isEmpty())
            return;
        const int redPacket = rowOf(exchange, [](const GoodsModel &goods) { return goods.name == u"5元红包"_s; });
        if (redPacket < 0)
            return popTo(stack, 2);
        PrizeDetailsViewController *details = nullptr;
        PointsForDetailView *popup = openPopup(walk, stack, exchange, redPacket, u"prize details: open (address lookup)"_s,
                                               u"prize details: 立即兑换"_s, &details);
        if (!popup)
            return;
        walk.step(exchangeStep(u"popup: exchange a red packet"_s, popup),
                  [&] {
                      ChaosWalk::tapTwice(popup->btn_Immediately());
                      (void)QTest::qWaitFor([&] { return popup->outcome() != PointsForDetailView::Outcome::None; },
                                            kChaosTimeoutMs + 500);
                  },
                  [&] { return popup->outcome() == PointsForDetailView::Outcome::Succeeded || popup->successView()->isVisible(); });
        if (walk.broken().isEmpty() && popup->outcome() == PointsForDetailView::Outcome::None)
            walk.fail(u"popup: the exchange showed no result"_s);
        if (!walk.broken().isEmpty())
            return;
        if (walk.answerLost()) {
            // The merchant closes the unknown result beside it and stays:
            // the details read the goods and the points again before
            // "立即兑换" can start another exchange.
            walk.step(u"prize details: a lost result closed beside it"_s, u"goods"_s, [&] {
                if (!tapBesideResult(popup))
                    return;
                walk.expect(details->isReloading() && !details->btn_Confirm()->isEnabled(),
                            u"prize details: a lost result closed, yet \"立即兑换\" does not wait for the goods and points"_s);
                (void)QTest::qWaitFor([&] { return !details->isReloading(); }, 2 * kChaosTimeoutMs + 800);
            });
            walk.expect(walk.askedAfter(u"points/exchange"_s, u"goods"_s),
                        u"prize details: the goods were not read again after a lost exchange"_s);
            ChaosWalk::closeAlertsAndCards();
            popTo(stack, 2);
            walk.quiet();
        } else {
            returnFromExchange(walk, stack, popup);
        }
        if (!walk.broken().isEmpty())
            return;

        // The lottery list.
        if (!walk.quietStep(u"mall: 小积分抽大奖"_s,
                            [&] { QTest::mouseClick(mall->tableView()->cellForRow(2, 0), Qt::LeftButton); },
                            [&] { return atDepth(stack, 3); }))
            return;
        if (auto *lottery = qobject_cast<LotteryViewController *>(stack->topViewController())) {
            if (loadList(walk, u"lottery list"_s, u"goods"_s, lottery->list()))
                walkDraw(walk, stack, lottery);
        }
        popTo(stack, 2);
        walk.quiet();
    }

    // A draw of 10元红包, which the sandbox never lets win: its loss, then
    // "再试一次" once the points are read again, whose own result must show
    // (and stay up when the reload after it fails), then "不玩了".
    void walkDraw(ChaosWalk &walk, NavigationController *stack, LotteryViewController *lottery)
    {
        const int redPacket = rowOf(lottery, [](const GoodsModel &goods) { return goods.goodsId == 201; });
        if (redPacket < 0)
            return;
        QPointer<PointsForDetailView> popup = openPopup(walk, stack, lottery, redPacket,
                                                        u"lottery: 10元红包's details"_s, u"prize details: 立即抽奖"_s);
        if (!popup)
            return;
        QSignalSpy shown(popup.data(), &PointsForDetailView::resultShown);
        walk.step(exchangeStep(u"popup: draw"_s, popup),
                  [&] {
                      ChaosWalk::tapTwice(popup->btn_Immediately());
                      (void)QTest::qWaitFor([&] { return shown.size() > 0; }, kChaosTimeoutMs + 800);
                  },
                  [&] { return popup && popup->outcome() == PointsForDetailView::Outcome::Succeeded; });
        if (walk.broken().isEmpty() && (!popup || shown.isEmpty()))
            walk.fail(u"popup: the draw showed no result"_s);
        // A lost draw offers another once the points are read again.
        if (walk.broken().isEmpty() && popup && popup->virtualFailView()->isVisible()
            && QTest::qWaitFor([&] { return popup && popup->btn_VirtualFailAgain()->isEnabled(); }, kChaosTimeoutMs + 800)) {
            walk.quiet();
            const qsizetype before = shown.size();
            const qsizetype draws = m_sandbox->requestsTo(u"app"_s, u"points/exchange"_s).size();
            walk.step(exchangeStep(u"popup: 再试一次"_s, popup),
                      [&] {
                          UserMoves::tap(popup->btn_VirtualFailAgain());
                          (void)QTest::qWaitFor([&] { return shown.size() > before; }, kChaosTimeoutMs + 800);
                      },
                      [&] { return popup && popup->outcome() == PointsForDetailView::Outcome::Succeeded; });
            // A draw went out (the points read again were not short): its own
            // result slid in, and the reload of the points after it
            // (faulted or not) left it up.
            walk.quiet();
            const bool drew = m_sandbox->requestsTo(u"app"_s, u"points/exchange"_s).size() > draws;
            walk.expect(!drew || (popup && shown.size() > before && popup->outcome() != PointsForDetailView::Outcome::None
                                  && popup->contentLeft() == -popup->width() && !SheetHost::isHiding(popup)),
                        u"popup: 再试一次 drew, yet its own result is not what shows"_s);
            walk.expect(drew || (popup && popup->failView()->isVisible()),
                        u"popup: 再试一次 neither drew nor said the points are short"_s);
        }
        if (!walk.broken().isEmpty())
            return;
        walk.quietStep(u"popup: 不玩了"_s,
                       [&] {
                           if (popup && popup->btn_VirtualFailEnd_()->isVisible())
                               UserMoves::tap(popup->btn_VirtualFailEnd_());
                           else if (popup)
                               (void)tapBesideResult(popup);
                           (void)QTest::qWaitFor([] { return !popupOnWindow(); }, 2000);
                       },
                       [] { return !popupOnWindow(); });
        ChaosWalk::closeAlertsAndCards();
    }

    // A move of the popup that exchanges or draws: its result panel is what
    // follows (no second try from it), and a lost answer owes the merchant
    // what every lost money answer owes (ChaosWalk) and what
    // honestAfterLostExchange checks.
    static ChaosWalk::Step exchangeStep(const QString &name, const QPointer<PointsForDetailView> &popup)
    {
        ChaosWalk::Step step{name, u"points/exchange"_s};
        step.retry = false;
        step.afterLostAnswer = [popup] { return honestAfterLostExchange(popup); };
        return step;
    }

    // What the popup of a lost exchange shows: neither a prize nor a loss,
    // but its panel of an unknown outcome.
    static bool honestAfterLostExchange(PointsForDetailView *popup)
    {
        return popup && popup->outcome() == PointsForDetailView::Outcome::Unknown && !popup->successView()->isVisible()
               && !popup->virtualFailView()->isVisible();
    }

    void returnFromExchange(ChaosWalk &walk, NavigationController *stack, PointsForDetailView *popup)
    {
        // Back to the list, as the countdown would after three seconds.
        walk.quietStep(u"popup: 返回积分商城"_s,
                       [&] {
                           UserMoves::tap(popup->btn_BackShop()->isVisible() ? popup->btn_BackShop()
                                                                             : popup->btn_BackShop2());
                       },
                       [&] { return atDepth(stack, 3); });
        if (QPointer<PointsForDetailView> left = popupOnWindow())
            SheetHost::hide(left, 0);
        ChaosWalk::closeAlertsAndCards();
        popTo(stack, 2);
        walk.quiet();
    }

    // A physical prize: its details, the default address confirmed after
    // another was made the default in the chooser, and the exchange.
    void walkPrizeAddress(ChaosWalk &walk)
    {
        NavigationController *stack = nullptr;
        IntegralViewController *mall = openMall(walk, &stack);
        if (!mall || !walk.broken().isEmpty())
            return;
        if (!walk.quietStep(u"prize road: 积分兑换"_s,
                            [&] { QTest::mouseClick(mall->tableView()->cellForRow(1, 0), Qt::LeftButton); },
                            [&] { return atDepth(stack, 3); }))
            return;
        auto *exchange = qobject_cast<MoreIntegralViewController *>(stack->topViewController());
        if (!exchange || !loadList(walk, u"prize road: exchange list"_s, u"goods"_s, exchange->list()))
            return;
        if (exchange->goodsAt(0).type != GoodsModel::kPhysical)
            return walk.fail(u"prize road: the first goods are no physical prize"_s);
        walk.step(u"prize road: details (default address)"_s, u"user/addressList"_s, [&] {
            QListView *view = exchange->list()->listView();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualRect(exchange->list()->model()->index(0)).center());
            (void)atDepth(stack, 4);
        });
        ChaosWalk::closeAlertsAndCards();
        auto *details = atDepth(stack, 4) ? qobject_cast<PrizeDetailsViewController *>(stack->topViewController()) : nullptr;
        // A failed lookup sends the prize to the form of a first address:
        // this walk ends there.
        if (!details || !details->hasDefaultAddress())
            return;
        if (!walk.quietStep(u"prize road: 立即兑换"_s, [&] { UserMoves::tap(details->btn_Confirm()); },
                            [&] { return popupOnWindow() != nullptr; }))
            return;
        PointsForDetailView *popup = popupOnWindow();
        if (!popup)
            return walk.fail(u"prize road: no popup"_s);
        if (!walk.quietStep(u"prize road: the address first"_s, [&] { UserMoves::tap(popup->btn_Immediately()); },
                            [&] { return atDepth(stack, 5); }))
            return;
        auto *confirm = qobject_cast<AddressChooseCompleteViewController *>(stack->topViewController());
        if (!confirm)
            return walk.fail(u"prize road: no address confirmation"_s);
        (void)QTest::qWaitFor([] { return !popupOnWindow(); }, 2000);
        walk.quiet();
        if (!walk.quietStep(u"prize road: 选择其他地址"_s,
                            [&] { QTest::mouseClick(confirm->tableView()->cellForRow(0, 1), Qt::LeftButton); },
                            [&] { return atDepth(stack, 6); }))
            return;
        auto *chooser = qobject_cast<SelectedAddressViewController *>(stack->topViewController());
        if (!chooser)
            return walk.fail(u"prize road: no chooser"_s);
        if (!QTest::qWaitFor([&] { return !chooser->addressModels().isEmpty(); }, kChaosTimeoutMs + 800)) {
            popTo(stack, 5);
            walk.quiet();
        } else {
            walk.quiet();
            walk.step({u"prize road: another default"_s, u"user/defaultAddress"_s},
                      [&] {
                          QTest::mouseClick(chooser->tableView()->cellForRow(0, 0), Qt::LeftButton);
                          (void)atDepth(stack, 5, kChaosTimeoutMs + 500);
                      },
                      [&] { return atDepth(stack, 5, 300); });
            ChaosWalk::closeAlertsAndCards();
            popTo(stack, 5);
            walk.quiet();
        }
        if (!walk.broken().isEmpty() || !confirm->isAddressCurrent())
            return;
        ChaosWalk::Step done{u"prize road: 完成 (the exchange)"_s, u"points/exchange"_s};
        done.retry = false;
        done.afterLostAnswer = [] { return honestAfterLostExchange(popupOnWindow()); };
        walk.step(done,
                  [&] {
                      ChaosWalk::tapTwice(confirm->btn_Confirm());
                      (void)QTest::qWaitFor([] { return popupOnWindow() && popupOnWindow()->outcome() != PointsForDetailView::Outcome::None; },
                                            PointsForDetailView::kAutoConfirmMs + kChaosTimeoutMs + 800);
                  },
                  [] { return popupOnWindow() && popupOnWindow()->outcome() == PointsForDetailView::Outcome::Succeeded; });
        // Held weakly: on a slow machine the result may close by itself
        // before the next move.
        const QPointer<PointsForDetailView> result = popupOnWindow();
        if (walk.broken().isEmpty() && (!result || result->outcome() == PointsForDetailView::Outcome::None))
            return walk.fail(u"prize road: the exchange showed no result"_s);
        if (!walk.broken().isEmpty())
            return;
        if (walk.answerLost()) {
            // The unknown result closed beside it: "完成" leads back and
            // never exchanges the prize a second time.
            const qsizetype exchanges = m_sandbox->requestsTo(u"app"_s, u"points/exchange"_s).size();
            walk.quietStep(u"prize road: a lost result closed, then 完成"_s,
                           [&] {
                               if ((!result || tapBesideResult(result))
                                   && QTest::qWaitFor([] { return !popupOnWindow(); }, 2000))
                                   UserMoves::tap(confirm->btn_Confirm());
                           },
                           [&] { return atDepth(stack, 3); });
            walk.expect(m_sandbox->requestsTo(u"app"_s, u"points/exchange"_s).size() == exchanges,
                        u"prize road: 完成 after a lost exchange exchanged again"_s);
            if (walk.broken().isEmpty() && !atDepth(stack, 3))
                walk.fail(u"prize road: 完成 after a lost exchange did not lead back to the list"_s);
            return;
        }
        walk.quietStep(u"prize road: back below the details"_s,
                       [&] {
                           if (result)
                               UserMoves::tap(result->btn_BackShop2());
                       },
                       [&] { return atDepth(stack, 3); });
        if (walk.broken().isEmpty() && !atDepth(stack, 3))
            walk.fail(u"prize road: the result did not lead back to the list"_s);
    }

    void walkRecords(ChaosWalk &walk)
    {
        NavigationController *stack = nullptr;
        IntegralViewController *mall = openMall(walk, &stack);
        if (!mall || !walk.broken().isEmpty())
            return;
        if (!walk.quietStep(u"mall: 我的积分"_s, [&] { QTest::mouseClick(mall->integralView(), Qt::LeftButton); },
                            [&] { return atDepth(stack, 3); }))
            return;
        auto *scores = qobject_cast<ScoreViewController *>(stack->topViewController());
        if (!scores)
            return walk.fail(u"mall: 我的积分 opened nothing"_s);
        if (!ChaosWalk::listSettled(scores->lists()[0]->list(), kChaosTimeoutMs + 500))
            return walk.fail(u"points records: the first list stayed loading"_s);
        if (loadList(walk, u"points records"_s, u"points/getPointsRecord"_s, scores->lists()[0]->list()))
            nextPage(walk, u"points records"_s, u"points/getPointsRecord"_s, scores->lists()[0]->list());
        walk.step(u"points records: tab 收入"_s, u"points/getPointsRecord"_s, [&] {
            UserMoves::tap(scores->tabView()->buttonArray()[1]);
            (void)QTest::qWaitFor([&] { return scores->lists()[1]->list() && scores->lists()[1]->list()->hasLoaded(); },
                                  kChaosTimeoutMs + 800);
        });
        ChaosWalk::closeAlertsAndCards();
        popTo(stack, 2);
        walk.quiet();

        if (!walk.quietStep(u"mall: 我的奖品"_s, [&] { QTest::mouseClick(mall->prizeView(), Qt::LeftButton); },
                            [&] { return atDepth(stack, 3); }))
            return;
        auto *prizes = qobject_cast<MePrizeListViewController *>(stack->topViewController());
        if (!prizes)
            return walk.fail(u"mall: 我的奖品 opened nothing"_s);
        if (!ChaosWalk::listSettled(prizes->list(), kChaosTimeoutMs + 500))
            return walk.fail(u"my prizes: the list stayed loading"_s);
        if (loadList(walk, u"my prizes"_s, u"points/entityGoodsList"_s, prizes->list()))
            nextPage(walk, u"my prizes"_s, u"points/entityGoodsList"_s, prizes->list());
        popTo(stack, 2);
        walk.quiet();
    }

    QStringList walk()
    {
        ChaosWalk walk(m_sandbox.server(), kChaosTimeoutMs);
        walkMall(walk);
        walkPrizeAddress(walk);
        walkRecords(walk);
        m_faultedMoves += walk.faultedMoves();
        m_lostAnswerMoves += walk.lostAnswerMoves();
        for (const QString &name : walk.walked())
            m_walked.insert(name);
        ChaosWalk::closeAlertsAndCards();
        return walk.broken();
    }

private slots:
    void initTestCase()
    {
        registerAppScreens();
        CommonHelp::replaceScreen(RewardsScreens::kIntegralStoryboard, RewardsScreens::kPrizeVC,
                                   [] { return new PrizeDetailsProbe; });
        StatusPresenter::install(&m_presenter);
        ChaosWalk::useWalkTimeouts();
    }

    void cleanup()
    {
        m_sandbox->setChaos(SandboxChaos());
        ChaosWalk::closeAlertsAndCards();
        for (QWidget *sheet : SheetHost::sheets())
            SheetHost::hide(sheet, 0);
        LoadingOverlay::hideAllHUDsForView(nullptr, false);
        UiProbe::showRoot(new NavigationController(new ViewController));
    }

    void walkthrough_data() { addChaosSeedRows(); }

    void walkthrough()
    {
        QFETCH(quint64, seed);
        bool rateGiven = false;
        const double rate = qEnvironmentVariable("CHAOS_RATE").toDouble(&rateGiven);
        m_sandbox->setChaos(SandboxChaos(seed, rateGiven && rate > 0.0 ? rate : 0.2, kChaosStallMs));
        const QStringList broken = walk();
        QVERIFY2(broken.isEmpty(),
                 qPrintable(u"seed %1 (replay: CHAOS_SEED=%1 scripts/test -R chaos):\n"_s.arg(seed) + broken.join(u'\n')));
    }

    // The fixed seeds fault the deciding requests, and every flow still
    // reaches its last move under some seed.
    void seedsFaultAndFinishEveryFlow()
    {
        if (walksOwnChaos())
            QSKIP("a seed or a rate of one's own need not do either");
        CHAOS_COVERS(m_faultedMoves >= 5, QByteArray::number(m_faultedMoves));
        // Some points move's answer was lost, and what the screen owed the
        // merchant then was checked.
        CHAOS_COVERS(m_lostAnswerMoves >= 1, QByteArray::number(m_lostAnswerMoves));
        for (const QString &last : {u"mall: daily check-in"_s, u"exchange list: next page"_s,
                                    u"popup: exchange a red packet"_s, u"popup: 返回积分商城"_s, u"lottery list: load"_s,
                                    u"popup: 再试一次"_s,
                                    u"points records: tab 收入"_s, u"my prizes: next page"_s,
                                    u"prize road: another default"_s, u"prize road: back below the details"_s})
            CHAOS_COVERS(m_walked.contains(last), qPrintable(last));
    }
};

APP_TEST_MAIN(TestChaosMall)
#include "tst_chaos_mall.moc"
