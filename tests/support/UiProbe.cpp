/*
 * Lets screen tests install screens in a window and read what a user sees: the visible alert, the
 * loading overlays, the front screen, and whether anything still moves. Every wait polls through
 * QTest::qWaitFor, which processes events between checks, so animations, replies and posted work
 * keep running while a test waits.
 */
#include "UiProbe.h"

#include "net/JYWNetworkingHelp.h"
#include "ui/AlertController.h"
#include "ui/LoadingOverlay.h"
#include "ui/NavigationStack.h"
#include "ui/TabBarBase.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <QAbstractAnimation>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPointer>
#include <QTest>

#include <algorithm>

namespace UiProbe {

Window *window()
{
    // Holds a window made here. One is made only when no key window exists; an existing hidden key
    // window is shown, not replaced.
    static QPointer<Window> created;
    Window *key = Window::keyWindow();
    if (!key) {
        created = new Window;
        key = created;
    }
    if (!key->isVisible())
        key->show();
    return key;
}

void showRoot(ViewController *root)
{
    Window *w = window();
    w->setRootViewController(root);
    w->show();
}

Window *openWindow(ViewController *root)
{
    auto *w = new Window;
    w->setRootViewController(root);
    w->show();
    // On time-out the window is deleted before nullptr is returned, so the caller owns a window
    // only when it became active.
    if (!QTest::qWaitForWindowActive(w)) {
        delete w;
        return nullptr;
    }
    return w;
}

AlertController *visibleAlert()
{
    return AlertController::visibleAlert();
}

QString alertTitle()
{
    auto *alert = visibleAlert();
    return alert ? alert->title() : QString();
}

QString alertMessage()
{
    auto *alert = visibleAlert();
    return alert ? alert->message() : QString();
}

QStringList alertActionTitles()
{
    auto *alert = visibleAlert();
    return alert ? alert->actionTitles() : QStringList();
}

bool clickAlertAction(const QString &title)
{
    auto *alert = visibleAlert();
    return alert && alert->triggerAction(title);
}

AlertController *waitForAlert(int timeoutMs)
{
    if (!QTest::qWaitFor([] { return visibleAlert() != nullptr; }, timeoutMs))
        return nullptr;
    return visibleAlert();
}

QStringList overlayTexts()
{
    QStringList texts;
    for (LoadingOverlay *overlay : LoadingOverlay::allHUDsForView(nullptr))
        texts.append(overlay->text());
    return texts;
}

int overlayCount()
{
    return int(LoadingOverlay::allHUDsForView(nullptr).size());
}

bool waitForNoOverlay(int timeoutMs)
{
    return QTest::qWaitFor([] { return overlayCount() == 0; }, timeoutMs);
}

bool waitForStillness(int timeoutMs, QWidget *within)
{
    // A QPointer, so a window destroyed during the wait counts as still instead of being read
    // after deletion.
    const QPointer<QWidget> top = within ? within->window() : window();
    const auto still = [&top] {
        if (JYWNetworkingHelp::callsUnderWay() > 0)
            return false;
        if (!top)
            return true;
        const QList<QAbstractAnimation *> animations = top->findChildren<QAbstractAnimation *>();
        return std::none_of(animations.cbegin(), animations.cend(), [](const QAbstractAnimation *animation) {
            return animation->state() == QAbstractAnimation::Running;
        });
    };
    // Layouts, repaints, answers' hand-offs and replaced widgets' deletions
    // are posted: they run before the first look, and once more after the
    // last animation or answer.
    const auto flush = [] {
        QCoreApplication::sendPostedEvents();
        // Deferred deletions are delivered only when asked for by that event type, so replaced
        // widgets and their animations are gone before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    };
    flush();
    if (!QTest::qWaitFor(still, timeoutMs))
        return false;
    flush();
    // Checked once more after the second flush, because the work it ran can start an animation or
    // a request.
    return still();
}

ViewController *topViewController()
{
    Window *key = Window::keyWindow();
    if (!key)
        return nullptr;
    ViewController *current = key->rootViewController();
    // Descends to a presented screen first, then to a tab bar's selected screen, then to a stack's
    // top. For example, a tab bar whose selected stack has A on top, with B presented from A, ends
    // at B.
    while (current) {
        if (ViewController *presented = current->presentedViewController()) {
            current = presented;
            continue;
        }
        if (auto *tabs = qobject_cast<TabBarBase *>(current)) {
            current = tabs->selectedViewController();
            continue;
        }
        if (auto *stack = qobject_cast<NavigationStack *>(current)) {
            ViewController *top = stack->topViewController();
            // A stack with no top, or one reporting itself as its top, is the answer; this also
            // stops an endless loop.
            if (!top || top == current)
                return current;
            current = top;
            continue;
        }
        return current;
    }
    // Reached when the root is null or a tab bar has no selected screen.
    return nullptr;
}

QString saveScreenshot(QWidget *widget, const QString &name)
{
    if (!widget)
        return {};
    QString dir = qEnvironmentVariable("APP_SCREENSHOT_DIR");
    if (dir.isEmpty())
        dir = QDir::currentPath();
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
    // grab renders the widget into a pixmap; a failed save gives an empty string rather than a
    // path.
    return widget->grab().save(path) ? path : QString();
}

bool isPictureNonBlank(const QString &path)
{
    QImage image(path);
    if (image.isNull())
        return false;
    // Compares every third pixel in each direction with the top-left one. A 375x667 picture gives
    // 125 by 223 samples, and a difference found only in unsampled pixels is missed. An unreadable
    // file counts as blank.
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3) {
            if (image.pixel(x, y) != first)
                return true;
        }
    }
    return false;
}

} // namespace UiProbe

bool UiProbe::waitForStack(NavigationStack *stack, int depth, int timeoutMs)
{
    // Guarded by QPointer, so a stack deleted while waiting, or a null stack, keeps the condition
    // false until time-out.
    const QPointer<NavigationStack> watched(stack);
    return QTest::qWaitFor(
        [&] { return watched && int(watched->viewControllers().size()) == depth && !watched->isTransitioning(); },
        timeoutMs);
}
