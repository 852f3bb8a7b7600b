#include "app/AppDelegate.h"
#include "app/PlaceholderScreens.h"

// Feature modules land one by one; each registers its screens when present.
#if __has_include("account/AccountScreens.h")
#include "account/AccountScreens.h"
#define HAVE_ACCOUNT_SCREENS 1
#endif
#if __has_include("controls/ControlsScreens.h")
#include "controls/ControlsScreens.h"
#define HAVE_CONTROLS_SCREENS 1
#endif
#if __has_include("security/SecurityScreens.h")
#include "security/SecurityScreens.h"
#define HAVE_SECURITY_SCREENS 1
#endif

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("chenghe"));
    QApplication::setApplicationName(QStringLiteral("chenghe"));
    QApplication::setApplicationVersion(QStringLiteral(APP_VERSION));

    registerPlaceholderScreens();
#ifdef HAVE_CONTROLS_SCREENS
    registerControlsScreens();
#endif
#ifdef HAVE_ACCOUNT_SCREENS
    registerAccountScreens();
#endif
#ifdef HAVE_SECURITY_SCREENS
    registerSecurityScreens();
#endif

    AppDelegate delegate;
    delegate.didFinishLaunching();
    return QApplication::exec();
}
