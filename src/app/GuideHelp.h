#pragma once

#include <QString>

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
};
