#pragma once

#include "ui/ViewController.h"

#include <QString>
#include <functional>
#include <type_traits>


// The app-wide helpers of the frame: the screen registry (storyboard name and
// screen identifier to a factory), the choice and replacement of the root
// screen, sign-out and the system settings page.
class CommonHelp
{
public:
    using Factory = std::function<ViewController *()>;

    // The storyboard name of the screens that have no storyboard scene: they
    // register under their class name as identifier (registerClass).
    static inline const QString kClassNames = QStringLiteral("Classes");

    // Screens register under the storyboard name and identifier the rest of
    // the app asks for; each feature module registers its own at start-up.
    // A pair is registered once: a second registration from another place
    // (another module, or another line of the same one) is reported with
    // qCritical and refused, so the first stays. The same line registering
    // again (a test registering every screen once more) replaces it.
    static void registerScreen(const QString &storyboard, const QString &identifier, Factory factory);
    // A stand-in until the module that owns the pair registers it (which
    // then replaces it without a report); nothing when the pair is taken.
    static void registerPlaceholder(const QString &storyboard, const QString &identifier, Factory factory);
    // Replaces whatever is registered under the pair, without a report: for
    // tests that put a probe in place of a real screen (until the owner
    // registers again).
    static void replaceScreen(const QString &storyboard, const QString &identifier, Factory factory);
    static bool isScreenRegistered(const QString &storyboard, const QString &identifier);
    // A new instance of the registered screen; nullptr (with a warning) when
    // nothing is registered under that pair.
    static ViewController *viewControllerWithStoryboardName(const QString &storyboard, const QString &identifier);

    // Screens without a storyboard scene: the pair (kClassNames, className).
    static void registerClass(const QString &className, Factory factory);
    static bool isClassRegistered(const QString &className);
    static ViewController *viewControllerWithClassName(const QString &className);

    // The one way to open a screen. Creates the registered screen, lets
    // `configure` hand it its arguments through its typed setters, then
    // pushes it (animated unless asked otherwise) on the opener's navigation
    // stack. The screen comes back; nullptr when nothing is registered, when
    // the opener is gone or has no stack (the new screen is then deleted,
    // never leaked).
    static ViewController *pushRegistered(ViewController *opener, const QString &storyboard, const QString &identifier,
                                          const std::function<void(ViewController *)> &configure = {},
                                          bool animated = true);
    // The same with the screen's own type, for callers that may include its
    // header (the module that owns it). A screen of another type is not pushed.
    template <typename Screen, typename Configure>
    static Screen *pushRegistered(ViewController *opener, const QString &storyboard, const QString &identifier,
                                  Configure configure, bool animated = true)
        requires std::is_invocable_v<Configure, Screen *>
    {
        Screen *typed = nullptr;
        pushRegisteredChecked(
            opener, storyboard, identifier,
            [&typed](ViewController *screen) {
                typed = qobject_cast<Screen *>(screen);
                return typed != nullptr;
            },
            [&typed, &configure](ViewController *) { configure(typed); }, animated);
        return typed;
    }
    // Pushes a screen its caller made, deleted when it cannot be shown. Not
    // a way to open a screen: the shared web page (WebPage) and tests that
    // drive a screen they built use it; screens use pushRegistered.
    static bool pushScreen(ViewController *opener, ViewController *screen, bool animated = true);

    // A new root: the tab bar when signed in, else a navigation stack around
    // the sign-in screen. Nothing is installed.
    static ViewController *showCurrentController();
    // Install the new root in the key window at once, then animate: a
    // page-curl-like turn, or a cross-dissolve, each 1 s.
    static void restoreRootViewController(ViewController *root);
    static void crossDissolveRootViewController(ViewController *root);
    // Clears the session and puts a new sign-in stack in place.
    static void loginOut();
    // Opens the app's page of the system settings when the platform has one.
    static void openAPPSetting();

    static constexpr int kRootTransitionMs = 1000;

private:
    static ViewController *pushRegisteredChecked(ViewController *opener, const QString &storyboard,
                                                 const QString &identifier,
                                                 const std::function<bool(ViewController *)> &accept,
                                                 const std::function<void(ViewController *)> &configure,
                                                 bool animated);
};
