#pragma once

// The two ways a test loses an answer after the request reached the
// sandbox: the connection dropped before any byte of it, or the answer
// stalled past the app's time-out. Both leave the outcome unknown to the app.

#include "sandbox/SandboxServer.h"
#include "support/UiProbe.h"

#include "net/JYWNetworkingHelp.h"
#include "ui/AlertController.h"
#include "ui/OutcomeNotice.h"

#include <QJsonObject>
#include <QTest>

#include <chrono>

namespace LostAnswer {

// The time-out while a test runs, and how long a stalled answer waits.
inline constexpr std::chrono::milliseconds kTimeout{300};
inline constexpr int kStallMs = 1200;
// The same for a screen that reads several things at once while one of them
// stalls: each other answer must come within the time-out on a loaded
// machine (the sandbox answers on the test's own thread).
inline constexpr std::chrono::milliseconds kBesideOthersTimeout{2000};
inline constexpr int kBesideOthersStallMs = 6000;

// Short time-outs for as long as it lives; the earlier ones come back after.
// A screen that sends other requests beside the one that stalls gives a
// longer one, which each of those must meet on a loaded machine.
class ShortTimeouts
{
public:
    explicit ShortTimeouts(std::chrono::milliseconds timeout = kTimeout)
        : m_post(JYWNetworkingHelp::postTimeout())
        , m_get(JYWNetworkingHelp::getTimeout())
    {
        JYWNetworkingHelp::setTimeoutsForTesting(timeout, timeout);
    }
    ~ShortTimeouts() { JYWNetworkingHelp::setTimeoutsForTesting(m_post, m_get); }
    ShortTimeouts(const ShortTimeouts &) = delete;
    ShortTimeouts &operator=(const ShortTimeouts &) = delete;

private:
    std::chrono::milliseconds m_post;
    std::chrono::milliseconds m_get;
};

// The "stall" column of a table of lost answers: one row each way.
inline void addRows()
{
    QTest::addColumn<bool>("stall");
    QTest::newRow("connection dropped") << false;
    QTest::newRow("stalled past the time-out") << true;
}

// The answer lost one way or the other; a stalled one is the answer the
// server would have given.
inline SandboxOverride lost(bool stall, const QJsonObject &answer = {{QStringLiteral("status"), 0}})
{
    return stall ? SandboxOverride::json(answer).delayed(kStallMs) : SandboxOverride::drop();
}

// True while an overlay shows one of the request class's network texts.
inline bool networkTextShown()
{
    const QStringList shown = UiProbe::overlayTexts();
    return shown.contains(JYWNetworkingHelp::serverErrorText()) || shown.contains(JYWNetworkingHelp::offlineText());
}

// The text of the lasting notice of a money request whose answer was lost,
// while it is the alert up; empty otherwise.
inline QString outcomeNotice()
{
    AlertController *alert = UiProbe::visibleAlert();
    return alert && alert->title() == OutcomeNotice::title() ? alert->message() : QString();
}

// Waits until the lasting notice is up and says that the outcome is unknown
// and that what it found was read again, then closes it as the merchant
// does: the screen below is free again.
inline bool readAgainAndClosed()
{
    if (!QTest::qWaitFor([] { return outcomeNotice().contains(QStringLiteral("已重新读取")); }, 10000))
        return false;
    return outcomeNotice().contains(QStringLiteral("结果未能确认")) && UiProbe::clickAlertAction(QStringLiteral("知道了"))
           && QTest::qWaitFor([] { return outcomeNotice().isEmpty(); }, 5000);
}

} // namespace LostAnswer
