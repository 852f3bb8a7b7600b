#pragma once

// The moves of a chaos walk, one step at a time: each step names the request
// that decides it, makes the user's move, lets it settle and checks the
// invariants. A flow goes on while its steps succeed; a step that stayed (its
// answer was faulted, or the flow simply cannot go further) ends the flow,
// and the walk goes on with the next one from a clean device. What broke is
// collected with the seed, so a failure can be replayed. Both walks (the
// account's flows and the merchant's screens) use it, with the clean-up a
// user makes after a faulted answer (closing alerts and number-pad cards) and
// the checks that go beyond ChaosInvariants (a success text shown with a
// plain overlay, a paged list that must keep its rows).

#include "support/ChaosInvariants.h"
#include "support/StallMeter.h"
#include "support/TestKit.h"
#include "support/UiProbe.h"

#include "app/NavigationController.h"
#include "controls/HZNAlertController.h"
#include "net/JYWNetworkingHelp.h"
#include "net/UserDataHelp.h"
#include "ui/AlertController.h"
#include "ui/LoadingOverlay.h"
#include "ui/NavigationStack.h"
#include "ui/PagedList.h"
#include "ui/Window.h"

#include <QAbstractButton>
#include <QAnimationDriver>
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonObject>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QStringList>
#include <QTest>
#include <QTimerEvent>

#include <algorithm>
#include <functional>

// Runs the app's animations (pushes, pops, root turns, fades) several
// times faster while installed: a walk checks what the screens do, not how
// they slide, and with ten seeds of some forty moves each the slides would
// take most of its time. Timers (overlay texts, countdowns) keep their pace.
class QuickAnimations : public QAnimationDriver
{
public:
    explicit QuickAnimations(int factor)
        : m_factor(factor)
    {
    }

    qint64 elapsed() const override { return m_clock.isValid() ? m_clock.elapsed() * m_factor : 0; }

protected:
    void start() override
    {
        m_clock.start();
        m_tick.start(16, Qt::PreciseTimer, this);
        QAnimationDriver::start();
    }

    void stop() override
    {
        m_tick.stop();
        QAnimationDriver::stop();
    }

    void timerEvent(QTimerEvent *event) override
    {
        if (event->timerId() == m_tick.timerId())
            advance();
        else
            QAnimationDriver::timerEvent(event);
    }

private:
    int m_factor;
    QElapsedTimer m_clock;
    QBasicTimer m_tick;
};

class ChaosWalk
{
public:
    ChaosWalk(SandboxServer &server, int timeoutMs)
        : m_server(server)
        , m_check(server, timeoutMs)
    {
        // Every walk reports its GUI thread's gaps per flow when it ends.
        StallMeter::start();
    }

    struct Step
    {
        QString name;
        // The service path whose answer decides the move; empty: every request.
        QString deciding;
        // Texts shown only on success without a success overlay.
        QStringList successTexts = {};
        // After a faulted answer that left the screen in place, the merchant
        // tries again at once, while the error is still on screen.
        bool retry = true;
        // For a move that sends money or decides over it: where the merchant
        // is and what was typed and chosen, kept, when the deciding answer
        // is lost. A request that moves money (MoneyPaths::Stake::Moves) is
        // held besides to what every such loss owes (lostMoneyOwed); the
        // whole is checked in place of wentOn for such an answer only
        // (ChaosInvariants::check).
        std::function<bool()> afterLostAnswer = {};
        // The screen that reads the outcome again is a stand-in of the walk
        // (a plain screen below the SMS check): there is nothing to read, and
        // the notice must say it was not read.
        bool nothingToReadAgain = false;
    };

    // One user move. after: what follows the settled answer before the
    // check (moving a test clock on to a delayed follow-up). wentOn: whether
    // the screen moved on as after a success. True when it went on and
    // nothing broke, so the flow can take its next step.
    bool step(const Step &step, const std::function<void()> &move, const std::function<bool()> &wentOn,
              const std::function<void()> &after = {}, bool quiet = false)
    {
        if (!run(step, move, wentOn, after, quiet))
            return false;
        const bool wentOnNow = wentOn ? wentOn() : true;
        // After a lost money answer the merchant heeds the notice and sends
        // nothing again at once.
        if (m_check.faulted() && !wentOnNow && step.retry && !quiet && !UiProbe::visibleAlert()
            && !(movesMoney(step) && m_check.answerLost())) {
            Step again = step;
            again.name += QStringLiteral(", tried again at once");
            again.retry = false;
            return this->step(again, move, wentOn, after);
        }
        return wentOnNow;
    }

    // One user move of a screen walk, taken once the network is still (what
    // an earlier move left fading out, or sent on its way out as a screen
    // came back, says nothing about this one). wentOn is asked only when
    // the deciding answer was faulted; afterLostAnswer (a move that sends
    // money) in its place when that answer was lost (Step). True while
    // nothing broke, so the walk goes on; whether the screen went on is for
    // the caller to see.
    bool step(const QString &name, const QString &deciding, const std::function<void()> &move,
              const std::function<bool()> &wentOn = {}, const std::function<bool()> &afterLostAnswer = {})
    {
        if (!m_broken.isEmpty())
            return false;
        quiet();
        LoadingOverlay::hideAllHUDsForView(nullptr, false);
        return run({name, deciding, {}, false, afterLostAnswer}, move, wentOn, {}, false);
    }


    // A move that asks nothing of the server (opening a page, drawing a
    // gesture): the invariants still hold after it. A fault dealt meanwhile to
    // a request of another screen decides nothing here.
    bool quietStep(const QString &name, const std::function<void()> &move, const std::function<bool()> &reached)
    {
        return step({name, QString()}, move, reached, {}, true);
    }

    // Sends an SMS code with two taps on `send`, as an impatient merchant
    // does. The countdown (`counting`) runs after a good answer; after a
    // faulted one the button must be free again. False when the flow ends
    // here: something broke, or the answer left an alert in front ("sign in
    // again"), which holds the keys, so the code the merchant would type
    // next never reaches its field; the merchant answers the alert instead.
    [[nodiscard]] bool sendCode(const QString &name, const QString &deciding, QAbstractButton *send,
                                const std::function<bool()> &counting)
    {
        step({name, deciding, {QStringLiteral("验证码已发送！")}}, [send] { tapTwice(send); }, counting);
        expect(counting() || send->isEnabled(), QStringLiteral("no countdown, yet the send button stays off"));
        return m_broken.isEmpty() && !UiProbe::visibleAlert();
    }

    // What a failed answer must leave as it was in a paged list: its rows,
    // its page counter and its cursor.
    struct ListMark
    {
        int rows = 0;
        int page = 0;
        QVariant cursor;

        static ListMark of(const PagedList *list) { return {list->rowCount(), list->page(), list->cursor()}; }

        // False (and the walk failed with `what`) when the list moved on.
        bool keptBy(const PagedList *list, const QString &what, ChaosWalk &walk) const
        {
            const ListMark now = of(list);
            if (now.rows == rows && now.page == page && now.cursor == cursor)
                return true;
            walk.fail(QStringLiteral("%1 changed the list (rows %2 → %3, page %4 → %5, cursor %6 → %7)")
                          .arg(what)
                          .arg(rows)
                          .arg(now.rows)
                          .arg(page)
                          .arg(now.page)
                          .arg(cursor.toString(), now.cursor.toString()));
            return false;
        }
    };

    // Loads (first) or pulls down a paged list whose answers come from
    // `deciding`; one move per try until a try is answered well (four at
    // most). A failed reload must keep what the list held: its rows, its
    // page counter and its cursor. True once the list holds a good answer.
    bool loadList(const QString &name, const QString &deciding, PagedList *list, bool first)
    {
        for (int attempt = 0; attempt < 4; ++attempt) {
            const bool firstLoad = attempt == 0 && first;
            const ListMark before = ListMark::of(list);
            const bool ok = step(QStringLiteral("%1: %2").arg(name, firstLoad ? QStringLiteral("load") : QStringLiteral("pull down")),
                                 deciding, [&] {
                                     if (!firstLoad)
                                         list->beginRefreshing();
                                     (void)listSettled(list, kChaosTimeoutMs + 500);
                                 });
            if (!ok)
                return false;
            if (!faulted() && list->hasLoaded() && list->rowCount() > 0)
                return true;
            if (faulted() && !firstLoad && !before.keptBy(list, QStringLiteral("%1: a failed reload").arg(name), *this))
                return false;
            closeAlertsAndCards();
        }
        return false;
    }

    // Up to `moves` next pages of the list; a failed one must change nothing.
    void loadMore(const QString &name, const QString &deciding, PagedList *list, int moves)
    {
        for (int i = 0; i < moves && m_broken.isEmpty(); ++i) {
            const ListMark before = ListMark::of(list);
            bool asked = false;
            step(QStringLiteral("%1: next page").arg(name), deciding, [&] {
                asked = list->loadMore();
                (void)listSettled(list, kChaosTimeoutMs + 500);
            });
            if (!asked)
                return;
            if (faulted())
                (void)before.keptBy(list, QStringLiteral("%1: a failed next page").arg(name), *this);
            closeAlertsAndCards();
        }
    }

    // Something the walk needed was not there (a screen did not open on a
    // good answer, a list lost its rows): that breaks the walk too.
    void fail(const QString &what)
    {
        // After a broken step the flow stops short; that is no news.
        if (!m_broken.isEmpty())
            return;
        // The faults are the last move's; what an earlier answer left in
        // front (an alert) is named with the screen.
        m_broken << QStringLiteral("%1; faults dealt:\n%2\n%3").arg(what, m_check.faultsText(), screenInFront());
    }

    // What a screen must offer after the step, whatever its answer (a send
    // button free again when no countdown runs, a list not left loading):
    // a screen left half-way is as frozen as one that answers no input.
    void expect(bool condition, const QString &what)
    {
        if (!condition)
            fail(what);
    }

    const QStringList &broken() const { return m_broken; }
    bool ok() const { return m_broken.isEmpty(); }
    // Moves whose deciding answer was faulted, and all moves checked.
    int faultedMoves() const { return m_faultedMoves; }
    // Money moves whose answer was lost, checked for the honest reaction.
    int lostAnswerMoves() const { return m_lostAnswerMoves; }
    int steps() const { return m_steps; }
    // The names of the moves made.
    const QStringList &walked() const { return m_walked; }

    // The end of a seed's walk: its faulted moves and the names of its moves
    // go into the suite's totals, nothing is left open, and what broke is
    // handed back.
    QStringList finish(int &faultedMoves, QSet<QString> &walked) const
    {
        faultedMoves += m_faultedMoves;
        for (const QString &name : m_walked)
            walked.insert(name);
        closeAlertsAndCards();
        return m_broken;
    }

    // Whether the last move's deciding answer was faulted.
    bool faulted() const { return m_check.faulted(); }
    // Whether it was lost on the way, so the server may have acted on it.
    bool answerLost() const { return m_check.answerLost(); }

    // Whether one of the request class's network texts was in sight during
    // the last move: shown by it, still up, or up as it began (a second
    // failure of one kind joins the message of the first).
    bool networkTextShown() const
    {
        const QStringList texts{JYWNetworkingHelp::serverErrorText(), JYWNetworkingHelp::offlineText()};
        return m_check.shownOrAlreadyUp(texts) || overlayShows(texts);
    }

    // Whether a request to `reload` reached the sandbox after the last one
    // to `sent` (service paths): the screen read again what that request
    // may have changed.
    bool askedAfter(const QString &sent, const QString &reload) const
    {
        const QList<SandboxRequest> requests = m_server.requests();
        qsizetype last = -1;
        for (qsizetype i = 0; i < requests.size(); ++i) {
            if (requests.at(i).endpoint == sent)
                last = i;
        }
        for (qsizetype i = last + 1; last >= 0 && i < requests.size(); ++i) {
            if (requests.at(i).endpoint == reload)
                return true;
        }
        return false;
    }

    // What shows how a request that moves money ended, read again after its
    // answer was lost (the read again each screen gives the money path);
    // empty for a request the walks do not know.
    static QString readAgainOf(const QString &moneyPath)
    {
        static const QHash<QString, QString> reads{
            {QStringLiteral("wallet/extractCash"), QStringLiteral("merchant/getMerchantInfo")},
            {QStringLiteral("wallet/kuaiOneKeyTopUp"), QStringLiteral("merchant/getMerchantInfo")},
            {QStringLiteral("merchant/handleRefund"), QStringLiteral("merchant/getBillList")},
            {QStringLiteral("wallet/addBankCard"), QStringLiteral("wallet/getBankCardList")},
            {QStringLiteral("wallet/authAddBankCaptcha"), QStringLiteral("wallet/getBankCardList")},
            {QStringLiteral("wallet/deleteBankCard"), QStringLiteral("wallet/getBankCardList")},
            {QStringLiteral("opi/applyInstallment"), QStringLiteral("opi/getOpiInfo")},
            {QStringLiteral("opi/applyRefund"), QStringLiteral("opi/getBillInfo")},
            {QStringLiteral("service/kuaiOneKeyRepay"), QStringLiteral("opi/getBillInfo")},
            {QStringLiteral("service/applyExtractCash"), QStringLiteral("service/getExtractCashInfo")},
            {QStringLiteral("points/exchange"), QStringLiteral("merchant/getMerchantInfo")},
            {QStringLiteral("points/sign"), QStringLiteral("merchant/getMerchantInfo")},
            {QStringLiteral("user/addAddress"), QStringLiteral("user/addressList")},
            {QStringLiteral("user/editAddress"), QStringLiteral("user/addressList")},
            {QStringLiteral("user/deleteAddress"), QStringLiteral("user/addressList")},
            {QStringLiteral("user/defaultAddress"), QStringLiteral("user/addressList")},
        };
        return reads.value(moneyPath);
    }

    // What every lost answer of a request that moves money owes the
    // merchant, whatever the screen: no network text saying the step failed
    // (unless another request of the move failed and said so of itself);
    // the lasting notice, which says the outcome is unknown ("结果未能确认")
    // and not to send it again ("不要重复"), and then what the read again
    // found; that read again sent after the money request (and said to have
    // failed only when a request beside it failed). The notice must still be
    // up now, after the move's settling: it stays until the merchant acts
    // (run() then closes it with "知道了"). What was wrong goes to
    // m_lostMoneyWhy, for the failure's message.
    bool lostMoneyOwed(const Step &step, const std::function<bool()> &stayed)
    {
        const QString sent = step.deciding;
        const QString read = readAgainOf(sent);
        const QString notRead = QStringLiteral("未能重新读取");
        QString text;
        (void)QTest::qWaitFor(
            [&] {
                const QList<AlertController *> up = outcomeNoticesUp();
                text = up.isEmpty() ? QString() : up.constLast()->message();
                return text.contains(QStringLiteral("已重新读取")) || text.contains(notRead);
            },
            kChaosTimeoutMs + kNoticeMarginMs);
        const QStringList network{JYWNetworkingHelp::serverErrorText(), JYWNetworkingHelp::offlineText()};
        if (text.isEmpty())
            m_lostMoneyWhy = QStringLiteral("no lasting notice of the lost %1 is up").arg(sent);
        else if (!text.contains(QStringLiteral("不要重复")))
            m_lostMoneyWhy = QStringLiteral("the notice does not ask not to send it again: %1").arg(text);
        else if (!text.contains(QStringLiteral("已重新读取")) && !text.contains(notRead))
            m_lostMoneyWhy = QStringLiteral("the notice never said what the read again found: %1").arg(text);
        else if (m_check.shown(network) && !m_check.faultedBeside(sent))
            m_lostMoneyWhy = QStringLiteral("a network text said the step failed, beside the notice");
        else if (step.nothingToReadAgain && !text.contains(notRead))
            m_lostMoneyWhy = QStringLiteral("the notice says it read again what no screen could read: %1").arg(text);
        else if (!step.nothingToReadAgain && read.isEmpty())
            m_lostMoneyWhy = QStringLiteral("the walks know no read again of %1").arg(sent);
        else if (!step.nothingToReadAgain && !askedAfter(sent, read))
            m_lostMoneyWhy = QStringLiteral("%1 was not read again after the lost %2").arg(read, sent);
        else if (!step.nothingToReadAgain && text.contains(notRead) && !m_check.faultedBeside(sent))
            m_lostMoneyWhy = QStringLiteral("the notice says the read again failed, though it was answered: %1").arg(text);
        else
            m_lostMoneyWhy.clear();
        if (m_lostMoneyWhy.isEmpty() && !stayed())
            m_lostMoneyWhy = QStringLiteral("the screen went on, or lost what was typed and chosen");
        return m_lostMoneyWhy.isEmpty();
    }

    // What a lost answer of a request that only prepares one (an SMS code, a
    // gateway's form) owes the merchant: the ordinary failure's text, and
    // never the lasting notice (ChaosInvariants::check holds that for every
    // move).
    bool lostPreparationOwed() const
    {
        return networkTextShown();
    }

    // Whether an overlay with one of the texts showed during the last move.
    bool shown(const QStringList &texts) const { return m_check.shown(texts); }

    // True when any fault (wrong types included) was dealt to the path in
    // the last move.
    bool anyFaultTo(const QString &path) const { return m_check.faultsText().contains(u'/' + path + u':'); }

    // Waits until no new request reaches the sandbox for a moment (two
    // looks in a row see the same count).
    void quiet()
    {
        qsizetype seen = m_server.requests().size();
        for (int stable = 0, i = 0; stable < 2 && i < 40; ++i) {
            QTest::qWait(kQuietMs);
            const qsizetype now = m_server.requests().size();
            stable = now == seen ? stable + 1 : 0;
            seen = now;
        }
    }

    // Closes what alerts a faulted answer left, as a user would: the first
    // action of each.
    static void dismissAlerts()
    {
        for (int i = 0; i < 3 && UiProbe::visibleAlert(); ++i) {
            const QStringList actions = UiProbe::alertActionTitles();
            if (actions.isEmpty() || !UiProbe::clickAlertAction(actions.constFirst()))
                break;
            (void)QTest::qWaitFor([] { return !UiProbe::visibleAlert(); }, 2000);
        }
    }

    // Closes what a faulted answer left open, as a user would: alerts by
    // their mildest action, cards by "取消". Whether the alert signed the
    // merchant out is for the caller to see.
    static void closeAlertsAndCards()
    {
        static const QStringList mild{QStringLiteral("取消"), QStringLiteral("知道了"), QStringLiteral("确定"),
                                      QStringLiteral("好的"), QStringLiteral("稍后再说"), QStringLiteral("离开")};
        for (int i = 0; i < 4; ++i) {
            bool closed = false;
            if (UiProbe::visibleAlert()) {
                const QStringList actions = UiProbe::alertActionTitles();
                QString pick = actions.isEmpty() ? QString() : actions.constFirst();
                for (const QString &title : mild) {
                    if (actions.contains(title)) {
                        pick = title;
                        break;
                    }
                }
                if (pick.isEmpty() || !UiProbe::clickAlertAction(pick))
                    UiProbe::visibleAlert()->dismiss();
                (void)QTest::qWaitFor([] { return !UiProbe::visibleAlert(); }, 2000);
                closed = true;
            }
            if (Window *window = Window::keyWindow()) {
                for (HZNAlertController *card : window->findChildren<HZNAlertController *>()) {
                    if (card->isVisible() && card->cancelButton()) {
                        QTest::mouseClick(card->cancelButton(), Qt::LeftButton);
                        closed = true;
                    }
                }
            }
            if (!closed)
                break;
            (void)QTest::qWaitFor([] { return !visibleCard("confirmRefundAlert") && !visibleCard("inputCashPasswordAlert"); },
                                  2000);
        }
    }

    // True while an overlay on the window shows one of the texts (fading
    // ones included).
    static bool overlayShows(const QStringList &texts)
    {
        const QStringList shown = UiProbe::overlayTexts();
        return std::any_of(texts.cbegin(), texts.cend(), [&shown](const QString &text) { return shown.contains(text); });
    }

    // A success told with a plain overlay, or a pop (to fewer than `depth`
    // screens) within `popMs`.
    static bool toldOrPopped(const QStringList &texts, NavigationStack *stack, int depth, int popMs)
    {
        if (overlayShows(texts))
            return true;
        return QTest::qWaitFor([&] { return overlayShows(texts) || (stack && stack->viewControllers().size() < depth); },
                               popMs);
    }

    // The card (a number-pad pop-up) on the window with that object name.
    static HZNAlertController *visibleCard(const char *name)
    {
        Window *window = Window::keyWindow();
        if (!window)
            return nullptr;
        for (HZNAlertController *card : window->findChildren<HZNAlertController *>(QLatin1String(name))) {
            if (card->isVisible())
                return card;
        }
        return nullptr;
    }

    static HZNAlertController *waitForCard(const char *name, int timeoutMs = 2000)
    {
        HZNAlertController *card = nullptr;
        (void)QTest::qWaitFor([&] { return (card = visibleCard(name)) != nullptr; }, timeoutMs);
        return card;
    }

    // Waits until the list has no request out.
    static bool listSettled(PagedList *list, int timeoutMs)
    {
        return QTest::qWaitFor([list] { return !list->isRefreshing() && !list->isLoadingMore(); }, timeoutMs);
    }

    // An impatient tap: the same place twice before any answer, as a
    // merchant does on a slow network. It is one action: one request. The
    // second tap lands on whatever covers the button by then (the blocking
    // overlay, a new screen), as a finger would.
    static void tapTwice(QWidget *button)
    {
        QWidget *window = button->window();
        const QPoint at = button->mapTo(window, button->rect().center());
        QTest::mouseClick(button, Qt::LeftButton);
        QWidget *under = window->childAt(at);
        if (!under)
            return;
        QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFrom(window, at));
    }

    // Between flows: what the last one left open is closed as a user would
    // (alerts by their mildest action, cards by "取消"), then the device is
    // made clean (TestKit::resetDevice: no session, settings or overlay).
    static void endFlow()
    {
        closeAlertsAndCards();
        TestKit::resetDevice();
    }

    // A walk's network: the requests give up after the walks' time-out.
    static void useWalkTimeouts()
    {
        JYWNetworkingHelp::setTimeoutsForTesting(std::chrono::milliseconds(kChaosTimeoutMs),
                                                 std::chrono::milliseconds(kChaosTimeoutMs));
    }

    // While it lives, a walk on a good network (the one that shows every
    // flow reaches its end): nothing is stalled on purpose, so the requests
    // keep a time-out on the app's own scale, and a loaded machine's stalls
    // cannot pass for lost answers there. Its walk checks the blocking
    // overlay against kTimeoutMs. The walks' time-out comes back after it.
    class GoodNetwork
    {
    public:
        static constexpr int kTimeoutMs = 5000;

        GoodNetwork()
        {
            JYWNetworkingHelp::setTimeoutsForTesting(std::chrono::milliseconds(kTimeoutMs),
                                                     std::chrono::milliseconds(kTimeoutMs));
        }
        ~GoodNetwork() { useWalkTimeouts(); }
        GoodNetwork(const GoodNetwork &) = delete;
        GoodNetwork &operator=(const GoodNetwork &) = delete;
    };

    // A stack in the window whose first screen is `root`.
    static NavigationController *showStack(ViewController *root)
    {
        auto *stack = new NavigationController(root);
        UiProbe::showRoot(stack);
        // Shown and painted as a user finds it before the first move: the
        // process's first window and fonts are the start-up's, not a flow's.
        (void)QTest::qWaitForWindowExposed(stack->window());
        QCoreApplication::processEvents();
        return stack;
    }

    // After a walk: no more chaos, nothing left open, a blank root.
    static void endWalk(SandboxServer &server)
    {
        server.setChaos(SandboxChaos());
        closeAlertsAndCards();
        LoadingOverlay::hideAllHUDsForView(nullptr, false);
        UiProbe::showRoot(new NavigationController(new ViewController));
    }

    // What is in front, for a failure's message.
    static QString screenInFront()
    {
        ViewController *top = UiProbe::topViewController();
        Window *window = Window::keyWindow();
        return QStringLiteral("in front: %1 (visible %2, enabled %3; window enabled %4; alert %5; overlays %6)")
            .arg(top ? QString::fromLatin1(top->metaObject()->className()) : QStringLiteral("nothing"))
            .arg(top && top->isVisible())
            .arg(top && top->isEnabled())
            .arg(window && window->isEnabled())
            .arg(UiProbe::visibleAlert() ? UiProbe::alertMessage() : QStringLiteral("none"))
            .arg(UiProbe::overlayTexts().join(u'|'));
    }

private:
    static constexpr int kQuietMs = 25;
    // Past the time-out, for the read again to end and the notice to say
    // what it found on a loaded machine.
    static constexpr int kNoticeMarginMs = 4000;

    // The move, checked; false once something broke (the screen in front is
    // named with what broke).
    bool run(const Step &step, const std::function<void()> &move, const std::function<bool()> &wentOn,
             const std::function<void()> &after, bool quiet)
    {
        if (!m_broken.isEmpty())
            return false;
        m_walked << step.name;
        StallMeter::step(step.name);
        if (quiet)
            m_check.beginQuiet(step.name);
        else
            m_check.begin(step.name, step.deciding, step.successTexts);
        move();
        if (after) {
            m_check.settle();
            after();
        }
        m_lostMoneyWhy.clear();
        std::function<bool()> afterLostAnswer = step.afterLostAnswer;
        // Where a screen says nothing of what it keeps, going on as after a
        // success is wrong after a lost answer all the same.
        const auto stayed = [&] { return step.afterLostAnswer ? step.afterLostAnswer() : !(wentOn && wentOn()); };
        if (!quiet && movesMoney(step))
            afterLostAnswer = [&] { return lostMoneyOwed(step, stayed); };
        else if (!quiet && preparesMoney(step))
            afterLostAnswer = [&] { return lostPreparationOwed() && stayed(); };
        QStringList broken = m_check.check(wentOn, afterLostAnswer);
        const bool lost = (movesMoney(step) || step.afterLostAnswer) && m_check.answerLost();
        m_faultedMoves += m_check.faulted() ? 1 : 0;
        m_lostAnswerMoves += lost ? 1 : 0;
        ++m_steps;
        if (!m_lostMoneyWhy.isEmpty())
            broken << m_lostMoneyWhy;
        // The merchant has read the notice and closes it: it goes, and the
        // screen below is free again.
        if (broken.isEmpty() && lost && m_check.faulted() && movesMoney(step) && !closeOutcomeNotices())
            broken << QStringLiteral("step \"%1\": the lasting notice did not close on \"知道了\"").arg(step.name);
        if (broken.isEmpty())
            return true;
        m_broken << broken << screenInFront();
        return false;
    }

    static bool movesMoney(const Step &step)
    {
        return moneyStakeOf(step.deciding) == MoneyPaths::Stake::Moves;
    }
    static bool preparesMoney(const Step &step)
    {
        return moneyStakeOf(step.deciding) == MoneyPaths::Stake::Prepares;
    }

    // Closes the lasting notices up with "知道了"; false when one stayed.
    static bool closeOutcomeNotices()
    {
        for (AlertController *notice : outcomeNoticesUp()) {
            if (!notice->triggerAction(QStringLiteral("知道了")))
                return false;
        }
        return QTest::qWaitFor([] { return outcomeNoticesUp().isEmpty(); }, 2000);
    }

    SandboxServer &m_server;
    ChaosInvariants m_check;
    QStringList m_broken;
    QStringList m_walked;
    int m_faultedMoves = 0;
    int m_lostAnswerMoves = 0;
    int m_steps = 0;
    // What a lost money answer of the last move did not get (lostMoneyOwed).
    QString m_lostMoneyWhy;
};
