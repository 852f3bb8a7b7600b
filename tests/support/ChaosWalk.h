#pragma once

// The moves of a chaos walk, one step at a time: each step names the request
// that decides it, makes the user's move, lets it settle and checks the
// invariants. A flow goes on while its steps succeed; a step that stayed (its
// answer was faulted, or the flow simply cannot go further) ends the flow,
// and the walk goes on with the next one from a clean device. What broke is
// collected with the seed, so a failure can be replayed.

#include "support/ChaosInvariants.h"
#include "support/UiProbe.h"
#include "ui/AlertController.h"
#include "ui/LoadingOverlay.h"

#include <QSettings>
#include <QDateTime>
#include <QStringList>
#include <QTest>

#include <functional>

class ChaosWalk
{
public:
    ChaosWalk(SandboxServer &server, int timeoutMs)
        : m_check(server, timeoutMs)
    {
    }

    struct Step
    {
        QString name;
        // The service path whose answer decides the move; empty: every request.
        QString deciding;
        // Texts shown only on success without a success overlay.
        QStringList successTexts = {};
    };

    // One user move. after: what follows the settled answer before the
    // check (moving a test clock on to a delayed follow-up). wentOn: whether
    // the screen moved on as after a success. True when it went on and
    // nothing broke, so the flow can take its next step.
    bool step(const Step &step, const std::function<void()> &move, const std::function<bool()> &wentOn,
              const std::function<void()> &after = {}, bool quiet = false)
    {
        if (!m_broken.isEmpty())
            return false;
        clearMessages();
        if (quiet)
            m_check.beginQuiet(step.name);
        else
            m_check.begin(step.name, step.deciding, step.successTexts);
        move();
        if (after) {
            m_check.settle();
            after();
        }
        const QStringList broken = m_check.check(wentOn);
        const bool faulted = m_check.faulted();
        if (qEnvironmentVariableIsSet("CHAOS_TRACE")) qInfo("TRACE %s %lld", qPrintable(step.name), QDateTime::currentMSecsSinceEpoch() % 100000);
        m_faultedMoves += faulted ? 1 : 0;
        ++m_steps;
        if (!broken.isEmpty()) {
            m_broken << broken;
            return false;
        }
        return wentOn ? wentOn() : true;
    }

    // A move that asks nothing of the server (opening a page, drawing a
    // gesture): the invariants still hold after it. A fault dealt meanwhile to
    // a request of another screen decides nothing here.
    bool quietStep(const QString &name, const std::function<void()> &move, const std::function<bool()> &reached)
    {
        return step({name, QString()}, move, reached, {}, true);
    }

    // Something the walk needed was not there (a screen did not open on a
    // good answer): that breaks the walk too.
    void fail(const QString &what)
    {
        m_broken << QStringLiteral("%1; faults dealt:\n%2").arg(what, m_check.faultsText());
    }

    const QStringList &broken() const { return m_broken; }
    bool ok() const { return m_broken.isEmpty(); }
    // Moves whose deciding answer was faulted, and all moves checked.
    int faultedMoves() const { return m_faultedMoves; }
    int steps() const { return m_steps; }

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

    // Between flows: no alert, no overlay, no session or settings.
    static void resetDevice()
    {
        dismissAlerts();
        while (AlertController *alert = AlertController::visibleAlert())
            alert->dismiss();
        LoadingOverlay::hideAllHUDsForView(nullptr, false);
        QSettings().clear();
    }

private:
    // The passing texts of the last move fade before the next one, as they
    // do for a user who reads them: one shown for an earlier success must
    // not count as the success of this move. A blocking overlay stays.
    static void clearMessages()
    {
        bool hidden = false;
        for (LoadingOverlay *overlay : LoadingOverlay::allHUDsForView(nullptr)) {
            if (overlay->mode() != LoadingOverlay::Mode::Indeterminate) {
                overlay->hideAnimated(false);
                hidden = true;
            }
        }
        if (hidden)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ChaosInvariants m_check;
    QStringList m_broken;
    int m_faultedMoves = 0;
    int m_steps = 0;
};
