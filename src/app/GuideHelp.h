#pragma once

class Window;

// Puts the chosen root screen into the window, and the installed/newest
// version operations the about page and the guide pages use.
class GuideHelp
{
public:
    // The root becomes CommonHelp::showCurrentController(); then the window shows.
    static void chooseRootViewController(Window *window);
};
