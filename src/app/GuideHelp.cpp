#include "app/GuideHelp.h"

#include "app/CommonHelp.h"
#include "net/VersionHelp.h"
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

QString GuideHelp::getCurrentVersion()
{
    return VersionHelp::getCurrentVersion();
}

QString GuideHelp::getNewVersion()
{
    return VersionHelp::getNewVersion();
}

QString GuideHelp::getNewURL()
{
    return VersionHelp::getNewURL();
}

void GuideHelp::saveJYWVersion()
{
    VersionHelp::saveJYWVersion();
}
