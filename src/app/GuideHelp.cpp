#include "app/GuideHelp.h"

#include "app/CommonHelp.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

void GuideHelp::chooseRootViewController(Window *window)
{
    if (!window)
        return;
    window->setRootViewController(CommonHelp::showCurrentController());
    window->show();
    window->activateWindow();
}
