/*
 * Installs the root screen that CommonHelp::showCurrentController picks into a window, forwards
 * the version queries to VersionHelp, and builds the two-button update offer whose confirm button
 * opens the store page.
 */
#include "app/GuideHelp.h"

#include "app/CommonHelp.h"
#include "net/URLHelp.h"
#include "net/VersionHelp.h"
#include "platform/SystemSettings.h"
#include "ui/AlertController.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <QUrl>

void GuideHelp::chooseRootViewController(Window *window)
{
    // A null window leaves the root unchosen and nothing is shown.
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

void GuideHelp::offerUpdate(ViewController *target, const QString &newest)
{
    AlertController::alertShowWithTarget(
        target, QStringLiteral("发现新版本V%1").arg(newest), QStringLiteral("发现新大陆，快来更新吧~"),
        QStringLiteral("稍后再说"), {}, QStringLiteral("立即更新"), [] {
            // StrictMode parsing turns a malformed address into an invalid URL, and only an
            // address URLHelp::isServerAddress accepts is opened; otherwise the tap does nothing.
            const QUrl store(getNewURL(), QUrl::StrictMode);
            if (URLHelp::isServerAddress(store))
                SystemSettings::instance()->openURL(store);
        });
}
