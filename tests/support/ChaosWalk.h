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

#include <QAnimationDriver>
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QSettings>
#include <QStringList>
#include <QTest>
#include <QTimerEvent>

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
        // After a faulted answer that left the screen in place, the merchant
        // tries again at once, while the error is still on screen.
        bool retry = true;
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
        m_faultedMoves += faulted ? 1 : 0;
        ++m_steps;
        if (!broken.isEmpty()) {
            m_broken << broken;
            return false;
        }
        const bool wentOnNow = wentOn ? wentOn() : true;
        if (faulted && !wentOnNow && step.retry && !quiet && !UiProbe::visibleAlert()) {
            Step again = step;
            again.name += QStringLiteral(", tried again at once");
            again.retry = false;
            return this->step(again, move, wentOn, after);
        }
        return wentOnNow;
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
        // After a broken step the flow stops short; that is no news.
        if (!m_broken.isEmpty())
            return;
        m_broken << QStringLiteral("%1; faults dealt:\n%2").arg(what, m_check.faultsText());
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
    ChaosInvariants m_check;
    QStringList m_broken;
    int m_faultedMoves = 0;
    int m_steps = 0;
};
