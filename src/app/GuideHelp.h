#pragma once

#include <QString>

class ViewController;
class Window;

// Puts the chosen root screen into the window, and the installed/newest
// version operations the about page and the guide pages use.
class GuideHelp
{
public:
    // The root becomes CommonHelp::showCurrentController(); then the window shows.
    static void chooseRootViewController(Window *window);

    // The installed version, read once.
    static QString getCurrentVersion();
    // The store's newest version / store page address; a null text until a
    // lookup has finished (a read that finds none starts one).
    static QString getNewVersion();
    static QString getNewURL();
    // Records the installed version under the user-defaults key JYWVersion.
    static void saveJYWVersion();
    // The new-version offer of the home tab and the about page, on the
    // target: "发现新版本V<newest>", "稍后再说" / "立即更新". "立即更新" hands the
    // store page the lookup gave to the system's opener when it is https
    // (http only on this machine), so nobody on the way can send the
    // merchant to a page of their own.
    static void offerUpdate(ViewController *target, const QString &newest);
};
