// The vouchers' chaos walkthrough: 我的红包 (pages, the type filter, the
// order, a pull-down, a voucher's details), and 过期券 with its cursor
// paging, against the sandbox in chaos mode (one answer in five wrong), for
// the fixed seeds and for CHAOS_SEED. After every move the invariants of
// ChaosInvariants hold, and a list a failed answer reached keeps its rows,
// its page counter and its cursor.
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
#include "controls/DropViews.h"
#include "credit/CreditScreens.h"
#include "credit/vouchers/DetailsViewController.h"
#include "credit/vouchers/PastDueViewController.h"
#include "credit/vouchers/RedPacketViewController.h"
#include "net/JYWNetworkingHelp.h"
#include "ui/HtmlTextView.h"
#include "ui/NoHighlitedButton.h"
#include "ui/TopButton.h"

#include <QListView>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int kPushMs = 1500;
constexpr int kMerchant = 10086;
const QString kUnused = u"red/getUnusedRedList"_s;
const QString kInvalid = u"red/getInvalidRedList"_s;

template <typename Screen>
Screen *topAs(NavigationStack *stack)
{
    return stack ? qobject_cast<Screen *>(stack->topViewController()) : nullptr;
}

bool atDepth(NavigationStack *stack, int depth, int timeoutMs = kPushMs)
{
    return UiProbe::waitForStack(stack, depth, timeoutMs);
}

void popTo(NavigationStack *stack, int depth)
{
    (void)atDepth(stack, int(stack->viewControllers().size()));
    while (stack->viewControllers().size() > depth) {
        const int before = int(stack->viewControllers().size());
        stack->popViewControllerAnimated(false);
        if (!atDepth(stack, before - 1))
            break;
    }
}

void tapRow(PagedList *list, int row)
{
    QListView *view = list->listView();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(list->model()->index(row)).center());
}

void tapDropRow(QListWidget *list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

} // namespace

class TestChaosVouchers : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    AppStatusPresenter m_presenter;
    int m_faultedMoves = 0;
    QSet<QString> m_walked;

    // A voucher the list holds twice (a page appended twice, or a page of
    // another filter). Rows of a garbled answer carry no id and do not count.
    static bool hasDuplicates(PagedList *list)
    {
        QSet<qint64> ids;
        for (int row = 0; row < list->rowCount(); ++row) {
            const qint64 id = list->rowAt<RedPacketModel>(row).redPacketId;
            if (id == 0)
                continue;
            if (ids.contains(id))
                return true;
            ids.insert(id);
        }
        return false;
    }

    // Chooses row `row` of a drop-down list opened by `button`: the list
    // reloads from page 1 with the choice. Skipped while the list lacks the row.
    void choose(ChaosWalk &walk, const QString &name, RedPacketViewController *screen, TopButton *button, int row)
    {
        UserMoves::tap(button);
        QListWidget *list = button == screen->btn_All() ? static_cast<QListWidget *>(screen->leftDropView())
                                                        : static_cast<QListWidget *>(screen->rightDropView());
        if (!list || list->count() <= row) {
            // The type list is only as full as the last good refresh left it.
            UserMoves::tap(button);
            return;
        }
        const int rowsBefore = screen->tableView()->rowCount();
        walk.step(name, kUnused, [&] {
            tapDropRow(list, row);
            (void)ChaosWalk::listSettled(screen->tableView(), kChaosTimeoutMs + 500);
        });
        walk.expect(!button->isSelected() && !screen->cover()->isVisible(), name + u": the list stayed open"_s);
        if (walk.faulted() && screen->tableView()->rowCount() != rowsBefore)
            walk.fail(u"%1: a failed reload changed the rows from %2 to %3"_s.arg(name).arg(rowsBefore).arg(
                screen->tableView()->rowCount()));
        ChaosWalk::closeAlertsAndCards();
    }

    void walkRedPackets(ChaosWalk &walk)
    {
        ChaosWalk::endFlow();
        TestKit::signIn({.id = kMerchant});
        auto *stack = new NavigationController(new ViewController);
        UiProbe::showRoot(stack);
        auto *screen = qobject_cast<RedPacketViewController *>(
            CommonHelp::viewControllerWithClassName(CreditScreens::kRedPacketViewController));
        stack->pushViewController(screen, false);
        if (!atDepth(stack, 2))
            return walk.fail(u"red packets: the list did not open"_s);
        PagedList *list = screen->tableView();
        if (!walk.loadList(u"red packets"_s, kUnused, list, true))
            return;
        walk.loadMore(u"red packets"_s, kUnused, list, 2);
        choose(walk, u"red packets: type 通用"_s, screen, screen->btn_All(), 1);
        choose(walk, u"red packets: order 时间短"_s, screen, screen->btn_DefaultSort(), 1);
        if (!walk.broken().isEmpty())
            return;
        if (!(list->hasLoaded() && list->rowCount() > 0) && !walk.loadList(u"red packets"_s, kUnused, list, false))
            return;
        walk.loadMore(u"red packets"_s, kUnused, list, 1);
        // A pull-down, then more: a failed pull-down must not send the next
        // page back to page 1.
        walk.loadList(u"red packets"_s, kUnused, list, false);
        walk.loadMore(u"red packets"_s, kUnused, list, 1);
        if (hasDuplicates(list))
            walk.fail(u"red packets: a voucher shows twice"_s);
        if (!walk.broken().isEmpty() || list->rowCount() == 0)
            return;

        walk.step(u"red packets: a voucher's details"_s, u"red/getRedInfo"_s, [&] {
            tapRow(list, 0);
            (void)atDepth(stack, 3);
            (void)QTest::qWaitFor([&] { return !m_sandbox->requestsTo(u"app"_s, u"red/getRedInfo"_s).isEmpty(); },
                                  kPushMs);
        });
        ChaosWalk::closeAlertsAndCards();
        if (!walk.broken().isEmpty())
            return;
        auto *details = topAs<DetailsViewController>(stack);
        if (!details)
            return walk.fail(u"red packets: a tap opened no details"_s);
        popTo(stack, 2);

        auto *pastDue = static_cast<PastDueViewController *>(nullptr);
        walk.quietStep(u"red packets: 过期券"_s, [&] { UserMoves::tap(screen->btn_PastDue()); },
                       [&] { return atDepth(stack, 3) && (pastDue = topAs<PastDueViewController>(stack)); });
        if (!pastDue)
            return walk.fail(u"red packets: 过期券 did not open"_s);
        PagedList *expired = pastDue->tableView();
        if (!walk.loadList(u"expired"_s, kInvalid, expired, true))
            return;
        walk.loadMore(u"expired"_s, kInvalid, expired, 2);
        walk.loadList(u"expired"_s, kInvalid, expired, false);
        walk.loadMore(u"expired"_s, kInvalid, expired, 2);
        if (hasDuplicates(expired))
            walk.fail(u"expired: a voucher shows twice"_s);
    }

    QStringList walk()
    {
        ChaosWalk walk(m_sandbox.server(), kChaosTimeoutMs);
        walkRedPackets(walk);
        m_faultedMoves += walk.faultedMoves();
        for (const QString &name : walk.walked())
            m_walked.insert(name);
        ChaosWalk::closeAlertsAndCards();
        return walk.broken();
    }

private slots:
    void initTestCase()
    {
        registerAppScreens();
        StatusPresenter::install(&m_presenter);
        ChaosWalk::useWalkTimeouts();
    }

    void cleanup()
    {
        m_sandbox->setChaos(SandboxChaos());
        ChaosWalk::endFlow();
    }

    void walkthrough_data() { addChaosSeedRows(); }

    void walkthrough()
    {
        QFETCH(quint64, seed);
        m_sandbox->setChaos(chaosForSeed(seed));
        const QStringList broken = walk();
        QVERIFY2(broken.isEmpty(), walkBroken(seed, broken).constData());
    }

    // The fixed seeds fault the voucher lists, and every flow still reaches
    // its last move under some seed.
    void seedsFaultAndFinishEveryFlow()
    {
        if (walksOwnChaos())
            QSKIP("a seed or a rate of one's own need not do either");
        CHAOS_COVERS(m_faultedMoves >= 5, QByteArray::number(m_faultedMoves));
        for (const QString &last : {u"red packets: type 通用"_s, u"red packets: order 时间短"_s,
                                    u"red packets: a voucher's details"_s, u"expired: next page"_s,
                                    u"expired: pull down"_s})
            CHAOS_COVERS(m_walked.contains(last), qPrintable(last));
    }
};

APP_TEST_MAIN(TestChaosVouchers)
#include "tst_chaos_vouchers.moc"
