#pragma once

#include "net/UserDataHelp.h"
#include "platform/Keychain.h"
#include "security/HZNCircle.h"
#include "security/HZNCircleView.h"
#include "security/HZNGestureViewController.h"
#include "security/GestureStore.h"
#include "ui/NavigationStack.h"

#include <QCoreApplication>
#include <QJsonValue>
#include <QPointer>
#include <QRandomGenerator>
#include <QStringList>
#include <QTest>

// Shared by the gesture-lock tests: a phone number of this run only (test
// executables may share one keyring), and strokes drawn with the mouse on
// the real grid geometry.
namespace GestureTestHelp {

inline QString uniquePhone()
{
    return QStringLiteral("1%1").arg(QRandomGenerator::global()->bounded(1000000000, 2000000000), 10, 10,
                                     QLatin1Char('0'));
}

// The phone the merchant signed in with, which the gesture lock is filed
// under (and the one the device keeps for the sign-in form).
inline void signInPhone(const QString &phone)
{
    UserDataHelp::setValue(QStringLiteral("userPhone"), QJsonValue(phone));
    UserDataHelp::setValue(QStringLiteral("signedInPhone"), QJsonValue(phone));
}

// Removes both gesture items of the phone now in the session.
inline void clearGestures()
{
    GestureStore::save(QString(), HZNCircleViewConst::gestureOneSaveKey());
    GestureStore::save(QString(), HZNCircleViewConst::gestureFinalSaveKey());
}

// A stroke token: "5" is the centre of circle 5; "1-2" the point halfway
// between the centres of circles 1 and 2; "@x,y" a point in the grid's
// coordinates.
inline QPoint pointOf(const HZNCircleView *view, const QString &token)
{
    if (token.startsWith(QLatin1Char('@'))) {
        const QStringList xy = token.mid(1).split(QLatin1Char(','));
        return QPoint(xy.value(0).toInt(), xy.value(1).toInt());
    }
    const QStringList ends = token.split(QLatin1Char('-'));
    if (ends.size() == 2) {
        const QPointF a = view->circleFrame(view->circleWithTag(ends.at(0).toInt())).center();
        const QPointF b = view->circleFrame(view->circleWithTag(ends.at(1).toInt())).center();
        return ((a + b) / 2).toPoint();
    }
    return view->circleFrame(view->circleWithTag(token.toInt())).center().toPoint();
}

inline void press(HZNCircleView *view, const QStringList &tokens)
{
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, pointOf(view, tokens.first()));
    for (qsizetype i = 1; i < tokens.size(); ++i)
        QTest::mouseMove(view, pointOf(view, tokens.at(i)));
}

inline void release(HZNCircleView *view, const QStringList &tokens)
{
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, pointOf(view, tokens.last()));
}

// Waits until a finished drawing has its answer from the keychain (the
// outcome may also have closed the screen with the grid).
inline bool waitForKeychain(HZNCircleView *view, int timeoutMs = 20000)
{
    const QPointer<HZNCircleView> guard(view);
    return QTest::qWaitFor([&] { return !guard || !guard->isWaitingForKeychain(); }, timeoutMs);
}

// One drawing, decided: returns once the keychain has answered. An unlock
// screen still reading the lock shows its grid once it has: that is waited
// for first.
inline void draw(HZNCircleView *view, const QStringList &tokens)
{
    const QPointer<HZNCircleView> guard(view);
    const auto reading = [&] {
        const auto *unlock = guard ? qobject_cast<const HZNGestureViewController *>(guard->parentWidget()) : nullptr;
        return unlock && unlock->type() == HZNGestureViewController::TypeUnlock
               && unlock->lockRead() == HZNGestureViewController::LockRead::Reading;
    };
    if (!QTest::qWaitFor([&] { return !reading(); }, 5000) || !guard)
        return;
    press(view, tokens);
    release(view, tokens);
    waitForKeychain(view);
}

// A pattern text drawn circle by circle through the centres.
inline QStringList strokeOf(const QString &pattern)
{
    QStringList tokens;
    for (const QChar c : pattern)
        tokens << QString(c);
    return tokens;
}

// Waits until no unlock screen on the stack still reads the lock: one that
// found none has left, one that found a pattern shows its grid, one that
// could not read it says so. The 我 tab's unlock screen covers the tab from
// the moment it opens until then.
inline bool lockSettled(NavigationStack *stack, int timeoutMs = KeychainWait::kTimeoutMs)
{
    const QPointer<NavigationStack> guard(stack);
    return QTest::qWaitFor(
        [&] {
            if (!guard)
                return false;
            const auto screens = guard->viewControllers();
            for (ViewController *screen : screens) {
                auto *unlock = qobject_cast<HZNGestureViewController *>(screen);
                if (unlock && unlock->type() == HZNGestureViewController::TypeUnlock
                    && unlock->lockRead() == HZNGestureViewController::LockRead::Reading)
                    return false;
            }
            return !guard->isTransitioning();
        },
        timeoutMs);
}

inline QString states(const HZNCircleView *view)
{
    QString text;
    for (const HZNCircle *circle : view->circles())
        text += QString::number(circle->state());
    return text;
}

} // namespace GestureTestHelp
