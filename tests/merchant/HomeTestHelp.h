/*
 * Helpers for the home tab's tests that bring the app to its start-up state, seed a signed-in
 * merchant in stored user data, clear leftover alerts and loading overlays between steps, and poll
 * the sandbox or the overlays until a condition holds or a timeout passes. setUpApp registers the
 * screens before it installs the status presenter. signIn wipes the stored settings first, so
 * every test starts from the same merchant.
 */
#pragma once

// Shared by the home tab's tests: the app's screens and status presenter as
// at start-up, a signed-in sandbox merchant, and waits on the sandbox.

#include "app/AppStatusPresenter.h"
#include "app/CommonHelp.h"
#include "app/NavigationController.h"
#include "app/PlaceholderScreens.h"
#include "merchant/HomeScreens.h"
#include "net/UserDataHelp.h"
#include "support/SandboxFixture.h"
#include "support/UiProbe.h"
#include "ui/AlertController.h"
#include "ui/LoadingOverlay.h"

#include <QJsonObject>
#include <QSettings>
#include <QTest>

namespace HomeTestHelp {

inline void setUpApp()
{
    registerPlaceholderScreens();
    registerHomeScreens();
    // Static, so the presenter handed to install by address lives for the whole process rather
    // than only for this call.
    static AppStatusPresenter presenter;
    StatusPresenter::install(&presenter);
}

inline void signIn(bool subMerchant = false)
{
    // Clearing first drops whatever a previous test stored, so only the keys written below are
    // present afterwards.
    QSettings().clear();
    UserDataHelp::setValue(QStringLiteral("merchantId"), QJsonValue(10086));
    UserDataHelp::setValue(QStringLiteral("token"), QJsonValue(QStringLiteral("sandbox-token-10086")));
    UserDataHelp::setValue(QStringLiteral("merchantInfo"),
                           QJsonObject{{QStringLiteral("id"), 10086},
                                       {QStringLiteral("name"), QStringLiteral("澄禾体验店")},
                                       {QStringLiteral("phone"), QStringLiteral("13800138000")},
                                       {QStringLiteral("isSubMerchant"), subMerchant}});
    // merchantType repeats the isSubMerchant flag stored inside merchantInfo; both come from the
    // same argument.
    UserDataHelp::setValue(QStringLiteral("merchantType"), QJsonValue(subMerchant));
}

inline void clearScreen()
{
    // Dismissing one alert can reveal another under it, so this loops until no alert is visible.
    while (AlertController *alert = AlertController::visibleAlert())
        alert->dismiss();
    LoadingOverlay::hideAllHUDsForView(nullptr, false);
}

inline bool waitForRequests(SandboxFixture &sandbox, const QString &server, const QString &endpoint, int count)
{
    // Counts every recorded request to that server and endpoint, so requests from earlier steps
    // count too; true once the count reaches count, false after five seconds.
    return QTest::qWaitFor([&] { return int(sandbox->requestsTo(server, endpoint).size()) >= count; }, 5000);
}

inline bool overlayShown(const QString &text)
{
    return QTest::qWaitFor([&] { return UiProbe::overlayTexts().contains(text); }, 3000);
}

} // namespace HomeTestHelp
