#pragma once

// The promises every screen keeps under a bad network, checked after each
// user move of a chaos walkthrough: the app is alive; no success overlay,
// success page or pop follows a faulted answer; no request goes out twice
// for one move; the blocking overlay is gone within the request's time-out;
// the screen still answers input. check() returns what was broken (empty
// when all held), with the faults the step was dealt, so a failure can be
// replayed from its seed.

#include "net/JYWNetworkingHelp.h"
#include "net/MoneyPaths.h"
#include "sandbox/SandboxServer.h"
#include "support/UiProbe.h"
#include "ui/AlertController.h"
#include "ui/LoadingOverlay.h"
#include "ui/OutcomeNotice.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <QApplication>
#include <QChildEvent>
#include <QHash>
#include <QNetworkReply>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

// The request time-out the chaos walks set, and a stalled answer that comes
// well after the request gave up.
constexpr int kChaosTimeoutMs = 400;
constexpr int kChaosStallMs = kChaosTimeoutMs + 400;

// Which of the tests that share one walk this is: CHAOS_PART=K/N (CTest runs
// a long walk as N tests side by side) gives {K, N}; {1, 1} without it.
struct ChaosPart
{
    quint64 index = 1;
    quint64 count = 1;
};

inline ChaosPart chaosPart()
{
    const QList<QByteArray> part = qgetenv("CHAOS_PART").split('/');
    if (part.size() != 2)
        return {};
    const quint64 index = part.at(0).toULongLong();
    const quint64 count = part.at(1).toULongLong();
    if (index < 1 || count < index)
        return {};
    return {index, count};
}

// The seeds a walk runs: CHAOS_SEED alone when it is set, else the range
// CHAOS_SEEDS=FIRST-LAST, else seeds 1 to 10; the K-th of N tests of one walk
// (chaosPart) takes the K-th of N equal slices of that range, so the caller's
// range always wins and is walked once.
inline QList<quint64> chaosSeeds()
{
    const QByteArray fromEnvironment = qgetenv("CHAOS_SEED");
    if (!fromEnvironment.isEmpty())
        return {fromEnvironment.toULongLong()};
    quint64 first = 1;
    quint64 last = 10;
    const QList<QByteArray> range = qgetenv("CHAOS_SEEDS").split('-');
    if (range.size() == 2 && range.at(0).toULongLong() > 0 && range.at(1).toULongLong() >= range.at(0).toULongLong()) {
        first = range.at(0).toULongLong();
        last = range.at(1).toULongLong();
    }
    const ChaosPart part = chaosPart();
    const quint64 total = last - first + 1;
    const quint64 from = first + total * (part.index - 1) / part.count;
    const quint64 to = first + total * part.index / part.count; // one past the last
    QList<quint64> seeds;
    for (quint64 seed = from; seed < to; ++seed)
        seeds.append(seed);
    return seeds;
}

// The seeds of chaosSeeds() as rows of a "seed" column.
inline void addChaosSeedRows()
{
    QTest::addColumn<quint64>("seed");
    const QByteArray fromEnvironment = qgetenv("CHAOS_SEED");
    if (!fromEnvironment.isEmpty()) {
        QTest::newRow(("CHAOS_SEED=" + fromEnvironment).constData()) << fromEnvironment.toULongLong();
        return;
    }
    const QList<quint64> seeds = chaosSeeds();
    if (seeds.isEmpty())
        QSKIP("this part's slice of CHAOS_SEEDS is empty");
    for (quint64 seed : seeds)
        QTest::addRow("seed %llu", static_cast<unsigned long long>(seed)) << seed;
}

// Whether the walk runs on a chaos of the caller's own (one seed, or a rate
// of its own): the checks that the fixed seeds at the designed rate fault
// and finish every flow say nothing of it.
inline bool walksOwnChaos()
{
    return !qEnvironmentVariableIsEmpty("CHAOS_SEED") || !qEnvironmentVariableIsEmpty("CHAOS_RATE");
}

// One check that the fixed seeds at the designed rate fault and finish every
// flow (the last test of each walk). It speaks of the designed chaos only:
// where the machine's own stalls made the app give up on further answers
// (ChaosInvariants::machineTimeOuts), flows may end earlier than designed, and
// a check that fails then is skipped with their count instead. Every move
// was still held to the invariants.
#define CHAOS_COVERS(condition, what)                                                                              \
    do {                                                                                                           \
        if (!(condition) && ChaosInvariants::machineTimeOutsSoFar() > 0)                                           \
            QSKIP(qPrintable(QStringLiteral("the machine's own stalls timed out %1 answers besides the chaos "    \
                                            "dealt, so the walks need not reach this: %2")                         \
                                 .arg(ChaosInvariants::machineTimeOutsSoFar())                                     \
                                 .arg(QString::fromUtf8(what))));                                                  \
        QVERIFY2(condition, what);                                                                                 \
    } while (false)

// The chaos of one seed's walk: one answer in five wrong, or the share that
// CHAOS_RATE asks for (a harder walk by hand).
inline SandboxChaos chaosForSeed(quint64 seed)
{
    bool rateGiven = false;
    const double rate = qEnvironmentVariable("CHAOS_RATE").toDouble(&rateGiven);
    return SandboxChaos(seed, rateGiven && rate > 0.0 ? rate : 0.2, kChaosStallMs);
}

// What a broken walk reports: the seed to replay it with, and what broke.
inline QByteArray walkBroken(quint64 seed, const QStringList &broken)
{
    return (QStringLiteral("seed %1 (replay: CHAOS_SEED=%1 scripts/test -R chaos):\n").arg(seed) + broken.join(u'\n'))
        .toLocal8Bit();
}

// The app's requests as the walk's invariants need to see them beside the
// sandbox's log. The walks shorten the time-out to kChaosTimeoutMs, and the
// sandbox answers on the app's own thread: on a loaded machine (a sanitizer
// build beside other builds) that thread stalls, and then
// - the app gives up on answers the sandbox dealt no fault to: for the app
//   such an answer is lost as surely as one the sandbox stalled, and the
//   invariants count it so (timeOuts);
// - a request the app has sent reaches the sandbox's log only later, in a
//   later move if nothing waits for it (onTheWay).
class AppRequests : public QObject
{
public:
    struct Record
    {
        QString method;
        QString server;
        QString endpoint;
        // The move that sent it (beginMove).
        int move = 0;
        // The move during which the app gave up on it (a request of an
        // earlier move may run out in a later one).
        int endedIn = 0;
    };

    explicit AppRequests(SandboxServer &server)
    {
        JYWNetworkingHelp::shareInstance()->installEventFilter(this);
        connect(&server, &SandboxServer::requestReceived, this, [this](const SandboxRequest &request) {
            auto it = m_onTheWay.find(request.server + u'/' + request.endpoint);
            // A resend by the network (a GET whose connection dropped), or a
            // request sent before the watch began, was no call on the way.
            if (it != m_onTheWay.end() && --it.value() == 0)
                m_onTheWay.erase(it);
        });
    }

    // The requests the app gave up on, in order.
    const QList<Record> &timeOuts() const { return m_timeOuts; }

    // A new move: what is sent from now on is its own.
    void beginMove()
    {
        ++m_move;
        m_ofThisMove.clear();
    }
    int move() const { return m_move; }
    // Whether every request this move sent has been answered or given up on.
    bool moveEnded() const
    {
        return std::none_of(m_ofThisMove.cbegin(), m_ofThisMove.cend(),
                            [](const QPointer<QNetworkReply> &reply) { return reply && !reply->isFinished(); });
    }

    // Whether every request the app has sent has reached the sandbox.
    bool allArrived() const { return m_onTheWay.isEmpty(); }
    // After a wait for them that ran out: those are no longer waited for (a
    // request ended before it left never arrives).
    void forgetOnTheWay() { m_onTheWay.clear(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Each request's call is made the child of the request layer once it
        // is sent; the network's reply is the call's own child by then.
        if (event->type() == QEvent::ChildAdded) {
            QObject *call = static_cast<QChildEvent *>(event)->child();
            if (auto *reply = call->findChild<QNetworkReply *>(QString(), Qt::FindDirectChildrenOnly)) {
                Record sent = recordOf(reply);
                sent.move = m_move;
                ++m_onTheWay[sent.server + u'/' + sent.endpoint];
                m_ofThisMove.append(reply);
                connect(reply, &QNetworkReply::finished, this, [this, reply, sent] {
                    // The request layer ends a call before its answer only at
                    // its time-out (or past its size cap, which no walk's
                    // answer comes near).
                    if (reply->error() == QNetworkReply::OperationCanceledError) {
                        m_timeOuts.append(sent);
                        m_timeOuts.last().endedIn = m_move;
                    }
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static Record recordOf(const QNetworkReply *reply)
    {
        Record record;
        record.method = reply->operation() == QNetworkAccessManager::GetOperation ? QStringLiteral("GET")
                                                                                    : QStringLiteral("POST");
        SandboxServer::route(QUrl::fromPercentEncoding(reply->url().path(QUrl::FullyEncoded).toUtf8()), &record.server,
                             &record.endpoint);
        return record;
    }

    QList<Record> m_timeOuts;
    QHash<QString, int> m_onTheWay;
    int m_move = 0;
    QList<QPointer<QNetworkReply>> m_ofThisMove;
};

// The lasting notices of lost money answers up now (the money path's
// OutcomeNotice: its title, and the words every such text holds).
inline QList<AlertController *> outcomeNoticesUp()
{
    QList<AlertController *> up;
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *alert = qobject_cast<AlertController *>(widget);
        if (alert && alert->isVisible() && alert->title() == OutcomeNotice::title()
            && alert->message().contains(QStringLiteral("结果未能确认")))
            up.append(alert);
    }
    return up;
}

// The stake of a request that moves money or points (MoneyPaths), none for
// any other.
inline std::optional<MoneyPaths::Stake> moneyStakeOf(const QString &endpoint)
{
    const std::optional<MoneyPaths::Path> path = MoneyPaths::find(endpoint);
    return path ? std::optional(path->stake) : std::nullopt;
}

class ChaosInvariants
{
public:
    // timeoutMs: the longest a request may keep its blocking overlay.
    ChaosInvariants(SandboxServer &server, int timeoutMs)
        : m_server(server)
        , m_timeoutMs(timeoutMs)
        , m_requests(std::make_unique<AppRequests>(server))
        , m_walkFirstRecord(int(server.chaos().records().size()))
    {
    }

    ~ChaosInvariants() { machineTimeOutsCounted() += machineTimeOuts(); }

    ChaosInvariants(const ChaosInvariants &) = delete;
    ChaosInvariants &operator=(const ChaosInvariants &) = delete;

    // The app's time-outs during this walk that no fault of the sandbox
    // explains (more time-outs of a request than stalls dealt to it): the
    // machine's own stalls. Each counts as a lost answer all the same.
    int machineTimeOuts() const
    {
        QHash<QString, int> unexplained;
        for (const AppRequests::Record &timeOut : m_requests->timeOuts())
            ++unexplained[timeOut.server + u'/' + timeOut.endpoint];
        const auto &records = m_server.chaos().records();
        for (qsizetype i = m_walkFirstRecord; i < records.size(); ++i) {
            if (records.at(i).fault == SandboxChaos::Fault::Delay)
                --unexplained[records.at(i).server + u'/' + records.at(i).endpoint];
        }
        int count = 0;
        for (const int left : std::as_const(unexplained))
            count += std::max(0, left);
        return count;
    }

    // The machine's time-outs of every walk of the process that has ended.
    static int machineTimeOutsSoFar() { return machineTimeOutsCounted(); }

    // Before the user's move. deciding: the service path ("account/login")
    // whose answer decides whether the move succeeded; a fault dealt to
    // another request (a list the next screen loads) says nothing about it.
    // Where one move sends the same path to two servers, the server goes in
    // front ("merchant/merchant/getMerchantInfo").
    // Empty: every request of the move decides. successTexts: what the
    // screen says only on success without a success overlay (an info
    // overlay's or an alert's text, "验证码已发送！").
    void begin(const QString &step, const QString &deciding = {}, const QStringList &successTexts = {})
    {
        // What earlier moves sent is theirs, wherever it is on its way.
        untilArrived();
        m_requests->beginMove();
        m_step = step;
        m_deciding = deciding;
        m_successTexts = successTexts;
        m_quiet = false;
        m_firstIndex = m_server.chaos().received();
        m_firstRequest = int(m_server.requests().size());
        m_firstRecord = int(m_server.chaos().records().size());
        m_successSeen = false;
        m_noticeRaised = false;
        // A request still out from before the move (an earlier move's, or
        // one sent before this walk's watch began) may fail during it.
        m_callsBefore = JYWNetworkingHelp::callsUnderWay() > 0;
        m_noticesBefore.clear();
        for (AlertController *notice : outcomeNoticesUp())
            m_noticesBefore.append(notice);
        m_shown.clear();
        // A text still on screen from an earlier move is not this move's.
        m_earlier.clear();
        m_earlierTexts.clear();
        for (LoadingOverlay *overlay : LoadingOverlay::allHUDsForView(nullptr)) {
            m_earlier.append(overlay);
            m_earlierTexts.insert(overlay->text());
        }
    }

    // Before a move whose outcome no answer decides (opening a page, drawing
    // a gesture): a fault dealt meanwhile to another screen's request says
    // nothing about it, and no success can follow a faulted answer of its
    // own, so the check does not wait for one.
    void beginQuiet(const QString &step)
    {
        begin(step);
        m_quiet = true;
    }

    // The faults dealt since begin(), one per line, and the requests the
    // app gave up on of those this move sent (AppRequests: a stall dealt, or
    // the machine's).
    QString faultsText() const
    {
        QStringList lines;
        const auto &records = m_server.chaos().records();
        for (int i = m_firstRecord; i < records.size(); ++i)
            lines << SandboxChaos::describe(records.at(i));
        for (const AppRequests::Record &timeOut : timeOuts())
            lines << QStringLiteral("%1 %2/%3: the app's time-out").arg(timeOut.method, timeOut.server, timeOut.endpoint);
        return lines.isEmpty() ? QStringLiteral("(no fault)") : lines.join(u'\n');
    }

    // True when an answer of this step was wrong in a way that must not end
    // in success. Wrong types keep the service's own status, and a "des" they
    // turn to null leaves an answer without an error, whatever its status (the
    // envelope's rule): a screen that reads none of the garbled fields rightly
    // goes on, and one that does must find them wanting itself (the scanner
    // finds no shop in a garbled refusal).
    // The app's own time-out on a deciding request is such a fault too,
    // whether a stall dealt it or the machine (AppRequests).
    bool faulted() const
    {
        if (m_quiet)
            return false;
        const auto &records = m_server.chaos().records();
        for (int i = m_firstRecord; i < records.size(); ++i) {
            if (records.at(i).fault != SandboxChaos::Fault::WrongTypes && decides(records.at(i).server, records.at(i).endpoint))
                return true;
        }
        const QList<AppRequests::Record> ended = timeOuts();
        return std::any_of(ended.cbegin(), ended.cend(),
                           [this](const AppRequests::Record &timeOut) { return decides(timeOut.server, timeOut.endpoint); });
    }

    // True when the deciding answer of this step was lost on the way: every
    // fault dealt to it (wrong types aside) left no answer the app could
    // read (the connection closed, the answer came after the time-out, an
    // error page, text that is not JSON), so the server may well have acted
    // on the request. An answer with a "des" is no lost answer: it says the
    // move did not happen.
    bool answerLost() const
    {
        if (!faulted())
            return false;
        const auto &records = m_server.chaos().records();
        for (int i = m_firstRecord; i < records.size(); ++i) {
            if (records.at(i).fault == SandboxChaos::Fault::StatusDes && decides(records.at(i).server, records.at(i).endpoint))
                return false;
        }
        return true;
    }

    // True when a request other than `endpoint` was dealt a fault of any
    // kind during this move, or given up on during it (one an earlier move
    // sent among them), or when requests were still out as the move began
    // (any of them may fail during it): what that request's screen says of it (a network
    // text, a read that failed) is no word on `endpoint`.
    bool faultedBeside(const QString &endpoint) const
    {
        if (m_callsBefore)
            return true;
        const auto &records = m_server.chaos().records();
        for (int i = m_firstRecord; i < records.size(); ++i) {
            if (records.at(i).endpoint != endpoint)
                return true;
        }
        const QList<AppRequests::Record> &ended = m_requests->timeOuts();
        return std::any_of(ended.cbegin(), ended.cend(), [&](const AppRequests::Record &timeOut) {
            return timeOut.endedIn == m_requests->move() && timeOut.endpoint != endpoint;
        });
    }

    // True when a request of this move that moves money or points was dealt
    // a fault of any kind or given up on: only then may the lasting notice
    // of a lost money answer rise.
    bool moneyMayHaveMoved() const
    {
        const auto moves = [](const QString &endpoint) { return moneyStakeOf(endpoint) == MoneyPaths::Stake::Moves; };
        const auto &records = m_server.chaos().records();
        for (int i = m_firstRecord; i < records.size(); ++i) {
            if (moves(records.at(i).endpoint))
                return true;
        }
        const QList<AppRequests::Record> ended = m_requests->timeOuts();
        return std::any_of(ended.cbegin(), ended.cend(), [&](const AppRequests::Record &timeOut) {
            return timeOut.move == m_requests->move() && moves(timeOut.endpoint);
        });
    }

    // True when a lasting notice of a lost money answer rose during this
    // move (one up as the move began does not count).
    bool noticeRaised() const { return m_noticeRaised; }

    // True when an overlay with one of the texts showed during this move
    // (one still up from an earlier move does not count).
    bool shown(const QStringList &texts) const
    {
        return std::any_of(texts.cbegin(), texts.cend(), [this](const QString &text) { return m_shown.contains(text); });
    }

    // shown(), or one of the texts was already up as the move began: a
    // second failure of one kind joins the message of the first.
    bool shownOrAlreadyUp(const QStringList &texts) const
    {
        return shown(texts)
               || std::any_of(texts.cbegin(), texts.cend(), [this](const QString &text) { return m_earlierTexts.contains(text); });
    }

    // After the move: waits (at most the time-out and a margin) until the
    // blocking overlay is gone, watching for success overlays, then checks.
    // wentOn tells whether the screen moved on as after a success (a push, a
    // pop, a new root); it is asked once the step has settled.
    // afterLostAnswer, for a move that sends money (or decides over it):
    // whether the screen did what it owes the merchant when that request's
    // answer was lost, so the outcome is unknown: it says the answer was
    // lost and reloads what the request would have changed. That reload is
    // the honest reaction, not a success, so for such an answer it is
    // checked in place of wentOn; every other fault is held to wentOn.
    QStringList check(const std::function<bool()> &wentOn = {}, const std::function<bool()> &afterLostAnswer = {})
    {
        QStringList broken;
        const bool overlayGone = settle();
        // A success overlay shows as the answer is handled; give what follows
        // the answer a moment to show, watching all the while.
        if (!m_quiet)
            (void)QTest::qWaitFor([this] { watch(); return false; }, kSettleMs);
        // What the answer opened may load its own part (the next screen's
        // data) behind a blocking overlay of its own, with its own time-out.
        const bool followUpGone = settle();
        // The move is judged once what it sent has been answered or given
        // up on (a request without a blocking overlay ends after the overlay
        // of another), and the log of the sandbox, which the checks below
        // (and wentOn) read, holds all of it.
        (void)QTest::qWaitFor([this] { return watch() && m_requests->moveEnded(); }, m_timeoutMs + kMarginMs);
        untilArrived();

        Window *window = Window::keyWindow();
        if (!window || !window->isVisible())
            broken << QStringLiteral("the app's window is gone");
        if (!overlayGone || !followUpGone)
            broken << QStringLiteral("the blocking overlay is still up %1 ms after the move").arg(m_timeoutMs + kMarginMs);
        if (faulted()) {
            if (m_successSeen)
                broken << QStringLiteral("a success overlay showed after a faulted answer");
            if (afterLostAnswer && answerLost()) {
                if (!afterLostAnswer())
                    broken << QStringLiteral("after a lost answer the screen did not do what it owes the merchant "
                                             "(say so, read again what the request would have changed, keep what "
                                             "was typed)");
            } else if (wentOn && wentOn()) {
                broken << QStringLiteral("the screen went on as after a success after a faulted answer");
            }
        }

        // The lasting notice says that money may have moved: it rises for a
        // lost answer of a request that moves money, never for a request that
        // only prepares one (an SMS code, a gateway's form) or any other.
        (void)watch();
        if (m_noticeRaised && !moneyMayHaveMoved())
            broken << QStringLiteral("the lasting notice of a lost money answer rose, yet no answer of a request that "
                                     "moves money was lost in this move: %1")
                          .arg(m_noticeText);

        // The network manager resends a GET whose connection closed before
        // any byte of an answer: that resend is the network's, not a second
        // request of the screen's.
        QSet<int> dropped;
        for (const SandboxChaos::Record &record : m_server.chaos().records()) {
            if (record.index >= m_firstIndex && record.fault == SandboxChaos::Fault::Drop)
                dropped.insert(record.index);
        }
        QHash<QString, int> sent;
        const QList<SandboxRequest> requests = m_server.requests();
        int index = m_firstIndex;
        for (int i = m_firstRequest; i < requests.size(); ++i) {
            const SandboxRequest &r = requests.at(i);
            if (!SandboxChaos::isFaultable(r))
                continue;
            const QString key = r.method + u' ' + r.server + u'/' + r.endpoint + u' '
                                + QString::fromUtf8(r.body) + u'?' + r.query.toString();
            const bool resend = r.method == QLatin1String("GET") && dropped.contains(sent.value(key, -1));
            if (sent.contains(key) && !resend)
                broken << QStringLiteral("sent twice for one move: %1").arg(key);
            sent.insert(key, index++);
        }

        ViewController *top = UiProbe::topViewController();
        QStringList why;
        if (!top)
            why << QStringLiteral("no screen");
        else if (!top->isVisible())
            why << QStringLiteral("hidden");
        else if (!top->isEnabled())
            why << QStringLiteral("disabled");
        if (window && !window->isEnabled())
            why << QStringLiteral("window disabled");
        if (blockingOverlay())
            why << QStringLiteral("under a blocking overlay");
        if (!why.isEmpty())
            broken << QStringLiteral("the screen in front (%1) does not answer input: %2")
                          .arg(top ? QString::fromLatin1(top->metaObject()->className()) : QStringLiteral("none"),
                               why.join(QStringLiteral(", ")));

        if (!broken.isEmpty())
            broken.prepend(QStringLiteral("step \"%1\"; faults dealt:\n%2").arg(m_step, faultsText()));
        return broken;
    }

    bool successSeen() const { return m_successSeen; }

    // Waits (at most the time-out and a margin) until the blocking overlay is
    // gone, watching for success all the while; false when it stayed. A move
    // whose success starts a delayed follow-up (a sign-in a second after
    // "注册成功！") settles first, then moves the clock on, then checks.
    bool settle()
    {
        return QTest::qWaitFor([this] { return watch() && !blockingOverlay(); }, m_timeoutMs + kMarginMs);
    }

private:
    // Past the time-out: room for a loaded machine's stalls of the app's
    // thread, which hold the time-out's end back; an overlay that never
    // goes is caught all the same.
    static constexpr int kMarginMs = 4000;
    static constexpr int kArrivalMs = 3000;
    static constexpr int kSettleMs = 150;

    // Notes a success overlay on the window; always true.
    bool watch()
    {
        for (LoadingOverlay *overlay : LoadingOverlay::allHUDsForView(nullptr)) {
            // Held weakly: a new overlay may take the address of a deleted one.
            if (std::any_of(m_earlier.cbegin(), m_earlier.cend(),
                            [overlay](const QPointer<LoadingOverlay> &earlier) { return earlier.data() == overlay; }))
                continue;
            m_shown.insert(overlay->text());
            if (overlay->iconName() == QLatin1String("success.png") || m_successTexts.contains(overlay->text()))
                m_successSeen = true;
        }
        if (!m_successTexts.isEmpty() && m_successTexts.contains(UiProbe::alertMessage()))
            m_successSeen = true;
        for (AlertController *notice : outcomeNoticesUp()) {
            if (std::none_of(m_noticesBefore.cbegin(), m_noticesBefore.cend(),
                             [notice](const QPointer<AlertController> &before) { return before.data() == notice; })) {
                m_noticeRaised = true;
                m_noticeText = notice->message();
            }
        }
        return true;
    }

    // Waits until what the app has sent has reached the sandbox: on a
    // loaded machine that takes turns of the app's thread, which the sandbox
    // shares.
    void untilArrived()
    {
        if (!QTest::qWaitFor([this] { return m_requests->allArrived(); }, kArrivalMs))
            m_requests->forgetOnTheWay();
    }

    // Whether a request to that service path decides this move (begin()).
    bool decides(const QString &server, const QString &endpoint) const
    {
        return m_deciding.isEmpty() || endpoint == m_deciding || server + u'/' + endpoint == m_deciding;
    }

    // The requests this move sent that the app gave up on.
    QList<AppRequests::Record> timeOuts() const
    {
        QList<AppRequests::Record> ofThisMove;
        if (m_quiet)
            return ofThisMove;
        for (const AppRequests::Record &timeOut : m_requests->timeOuts()) {
            if (timeOut.move == m_requests->move())
                ofThisMove.append(timeOut);
        }
        return ofThisMove;
    }

    static int &machineTimeOutsCounted()
    {
        static int count = 0;
        return count;
    }

    static bool blockingOverlay()
    {
        for (LoadingOverlay *overlay : LoadingOverlay::allHUDsForView(nullptr)) {
            if (overlay->mode() == LoadingOverlay::Mode::Indeterminate && !overlay->isHiding())
                return true;
        }
        return false;
    }

    SandboxServer &m_server;
    int m_timeoutMs;
    QString m_step;
    QString m_deciding;
    QStringList m_successTexts;
    QList<QPointer<LoadingOverlay>> m_earlier;
    QSet<QString> m_earlierTexts;
    // The texts of the overlays this move showed.
    QSet<QString> m_shown;
    int m_firstIndex = 0;
    int m_firstRequest = 0;
    int m_firstRecord = 0;
    std::unique_ptr<AppRequests> m_requests;
    // Where this walk's faults begin (machineTimeOuts).
    int m_walkFirstRecord = 0;
    bool m_successSeen = false;
    bool m_quiet = false;
    // The lasting notices up as the move began, and whether one rose since.
    QList<QPointer<AlertController>> m_noticesBefore;
    bool m_noticeRaised = false;
    QString m_noticeText;
    bool m_callsBefore = false;
};
