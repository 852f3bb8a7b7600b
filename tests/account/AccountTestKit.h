#pragma once

// What the sign-in, registration and password tests share: the screens
// registered as at start-up, the app's status presenter, and the few moves a
// user makes (type, tap) plus what they see (overlays, the screen in front).

#include "account/AccountScreens.h"
#include "app/AppStatusPresenter.h"
#include "app/NavigationController.h"
#include "app/PlaceholderScreens.h"
#include "app/TabBarController.h"
#include "net/UserDataHelp.h"
#include "support/UiProbe.h"
#include "ui/LoadingOverlay.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QSettings>
#include <QTest>

namespace AccountTestKit {

inline void setUpApp()
{
    registerPlaceholderScreens();
    registerAccountScreens();
    static AppStatusPresenter presenter;
    StatusPresenter::install(&presenter);
}

// A clean device: nobody signed in, nothing kept from an earlier merchant.
inline void resetDevice()
{
    LoadingOverlay::hideAllHUDsForView(nullptr, false);
    QSettings().clear();
    UiProbe::showRoot(new NavigationController(new ViewController));
}

template <typename Screen>
Screen *child(ViewController *screen, const char *name)
{
    auto *found = screen->findChild<Screen>(QString::fromLatin1(name));
    if (!found)
        qWarning("no child named %s", name);
    return found;
}

// Types into a field as the user would: focus, then keys.
inline void type(QLineEdit *field, const QString &text)
{
    field->setFocus();
    QTest::keyClicks(field, text);
}

inline void tap(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

inline bool overlayShown(const QString &text)
{
    return UiProbe::overlayTexts().contains(text);
}

inline TabBarController *tabBarRoot()
{
    Window *window = Window::keyWindow();
    return window ? qobject_cast<TabBarController *>(window->rootViewController()) : nullptr;
}

inline NavigationController *stackRoot()
{
    Window *window = Window::keyWindow();
    return window ? qobject_cast<NavigationController *>(window->rootViewController()) : nullptr;
}

// A screen from the registry as the root of a new stack in the shown window.
template <typename Screen>
Screen *showAsRoot(const QString &storyboard, const QString &identifier)
{
    ViewController *screen = CommonHelp::viewControllerWithStoryboardName(storyboard, identifier);
    auto *typed = qobject_cast<Screen *>(screen);
    if (!typed) {
        qWarning("screen %s/%s is not of the expected class", qPrintable(storyboard), qPrintable(identifier));
        delete screen;
        return nullptr;
    }
    UiProbe::showRoot(new NavigationController(typed));
    return typed;
}

} // namespace AccountTestKit
