#pragma once

#include <QString>
#include <functional>

class DashedBorderLayer;
class QAbstractButton;
class QRectF;
class QWidget;
class ViewController;

// The app-wide helpers of the frame: the screen registry (storyboard name and
// screen identifier to a factory), the choice and replacement of the root
// screen, sign-out and the system settings page.
class CommonHelp
{
public:
    using Factory = std::function<ViewController *()>;

    // Screens register under the storyboard name and identifier the rest of
    // the app asks for; each feature module registers its own at start-up.
    static void registerScreen(const QString &storyboard, const QString &identifier, Factory factory);
    static bool isScreenRegistered(const QString &storyboard, const QString &identifier);
    // A new instance of the registered screen; nullptr (with a warning) when
    // nothing is registered under that pair.
    static ViewController *viewControllerWithStoryboardName(const QString &storyboard, const QString &identifier);

    // Screens the app creates with a plain initialiser, by class name.
    static void registerClass(const QString &className, Factory factory);
    static ViewController *viewControllerWithClassName(const QString &className);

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

    // The footers under a form's button, the card shadow and the dashed
    // frame of a photo slot; they live with the other decorations.
    static QWidget *showSmallFooterViewWithButton(QAbstractButton *button);
    static QWidget *showBigFooterViewWithButton(QAbstractButton *button);
    static void setShadow(QWidget *view);
    static DashedBorderLayer *getLineDashPatterBounds(const QRectF &rect);

    static constexpr int kRootTransitionMs = 1000;
};
