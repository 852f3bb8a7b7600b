#pragma once

// Shared by the home tab's tests: the app's screens and status presenter as
// at start-up, and waits on the sandbox; a signed-in merchant comes from
// TestKit.

#include "app/AppStatusPresenter.h"
#include "app/CommonHelp.h"
#include "app/NavigationController.h"
#include "app/PlaceholderScreens.h"
#include "merchant/MerchantScreens.h"
#include "net/UserDataHelp.h"
#include "support/AppSetUp.h"
#include "support/SandboxFixture.h"
#include "support/TestKit.h"
#include "support/UiProbe.h"
#include "support/UserMoves.h"
#include "ui/AlertController.h"
#include "ui/LoadingOverlay.h"

#include <QJsonObject>
#include <QSettings>
#include <QTest>

namespace HomeTestHelp {

inline void setUpApp()
{
    registerPlaceholderScreens();
    registerMerchantScreens();
    AppSetUp::installStatusPresenter();
}

using UserMoves::waitForRequests;

inline bool overlayShown(const QString &text)
{
    return QTest::qWaitFor([&] { return UiProbe::overlayTexts().contains(text); }, 3000);
}

} // namespace HomeTestHelp
