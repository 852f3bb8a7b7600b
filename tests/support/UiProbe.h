#pragma once

#include <QString>
#include <QStringList>

class AlertController;
class NavigationStack;
class ViewController;
class Window;
class QWidget;

// What a tester sees on the key window: the alert on top, the overlays and
// their texts, the screen in front. Used by the screen tests of every module.
namespace UiProbe {

// The key window, created (375x667) and shown on first use.
Window *window();
// Installs a screen as the key window's root at once and shows the window.
void showRoot(ViewController *root);
// A new window of its own (the caller's to delete) with the screen as root,
// shown and active; nullptr (the window deleted) when it never became active.
Window *openWindow(ViewController *root);

AlertController *visibleAlert();
QString alertTitle();
QString alertMessage();
QStringList alertActionTitles();
// Taps the action with that title on the visible alert; false when none.
bool clickAlertAction(const QString &title);
// Waits (processing events) until an alert shows; the alert, or nullptr when
// none came within the time.
AlertController *waitForAlert(int timeoutMs = 5000);

// Texts of the overlays on the key window, oldest first (including ones
// still fading out).
QStringList overlayTexts();
int overlayCount();
// Waits until no overlay is left on the key window; false on time-out.
bool waitForNoOverlay(int timeoutMs = 3000);
// Waits until nothing on the key window (or on the window of `within`) is
// animating and no request is under way: overlays have faded in, sheets and
// alerts have slid into place. Pictures are taken then. False on time-out.
bool waitForStillness(int timeoutMs = 5000, QWidget *within = nullptr);

// Waits until the stack holds exactly `depth` screens and no push or pop is
// sliding; false on time-out (or for no stack).
bool waitForStack(NavigationStack *stack, int depth, int timeoutMs = 5000);

// The screen the user sees: the top of the selected stack of the root,
// or a presented screen above it.
ViewController *topViewController();

// Saves a picture of the widget into $APP_SCREENSHOT_DIR (or the current
// folder); returns the file path, or an empty text when nothing was written.
QString saveScreenshot(QWidget *widget, const QString &name);
// True when the picture at path has more than one colour.
bool isPictureNonBlank(const QString &path);

} // namespace UiProbe
