#pragma once

// The moves a user makes in every screen test, in one place: typing (Latin
// and Chinese alike), tapping, and waiting for what follows (a stack at rest,
// requests at the sandbox, an overlay text).

#include "support/SandboxFixture.h"
#include "support/UiProbe.h"
#include "net/JYWNetworkingHelp.h"
#include "ui/NavigationStack.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

namespace UserMoves {

// Types into a field as the user would: focus, then one key per character.
// A character outside ASCII (Chinese) comes as a key that carries it, as a
// phone keyboard or an input method sends it; both go through the field's
// should-change check like any typing.
inline void type(QLineEdit *field, const QString &text)
{
    field->setFocus();
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(field, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Text pasted into the field at its caret with the paste key, as from
// another program.
inline void paste(QLineEdit *field, const QString &text)
{
    field->setFocus();
    QGuiApplication::clipboard()->setText(text);
    QTest::keySequence(field, QKeySequence::Paste);
}

// A tap in the middle of a button, a row or any widget that takes touches.
inline void tap(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
}

// A tap at a point of the window, where the finger lands: on the deepest
// widget there. False when nothing is there to take it.
inline bool tapAt(QWidget *window, const QPoint &at)
{
    QWidget *target = window->childAt(at);
    if (!target)
        return false;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, at));
    return true;
}

// True while an overlay on the key window shows the text.
inline bool overlayShown(const QString &text)
{
    return UiProbe::overlayTexts().contains(text);
}

// Waits until the stack shows exactly depth screens and no push or pop is
// running.
inline bool settle(NavigationStack *stack, int depth)
{
    return UiProbe::waitForStack(stack, depth);
}

// Waits until the sandbox has received `count` requests to the endpoint.
inline bool waitForRequests(SandboxFixture &sandbox, const QString &server, const QString &endpoint, int count)
{
    return QTest::qWaitFor([&] { return int(sandbox->requestsTo(server, endpoint).size()) >= count; }, 5000);
}

// Waits until every request the app has sent is answered (its reply has
// finished and been let go), so the sandbox's request log is complete: a
// check that nothing was sent reads it then, instead of after a fixed sleep.
// False on time-out.
inline bool waitForNetworkQuiet(int timeoutMs = 5000)
{
    // A request a screen decided to send is under way at once; what was
    // posted for the next turn (a deferred hand-off) is let run first.
    QCoreApplication::processEvents();
    return QTest::qWaitFor([] { return JYWNetworkingHelp::callsUnderWay() == 0; }, timeoutMs);
}

} // namespace UserMoves
