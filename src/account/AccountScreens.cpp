#include "account/AccountScreens.h"

#include "account/FindPassword01ViewController.h"
#include "account/FindPassword02ViewController.h"
#include "account/LoginViewController.h"
#include "account/RegisterViewController.h"
#include "account/UpdatePasswordViewController.h"
#include "app/CommonHelp.h"

void registerAccountScreens()
{
    const QString account = QStringLiteral("LoginOrRegister");
    CommonHelp::registerScreen(account, QStringLiteral("loginVC"), [] { return new LoginViewController; });
    CommonHelp::registerScreen(account, QStringLiteral("registerVC"), [] { return new RegisterViewController; });
    CommonHelp::registerScreen(account, QStringLiteral("findPassword01VC"),
                               [] { return new FindPassword01ViewController; });
    CommonHelp::registerScreen(account, QStringLiteral("findPassword02VC"),
                               [] { return new FindPassword02ViewController; });
    // The profile opens the password change from its own storyboard.
    CommonHelp::registerScreen(QStringLiteral("Me"), QStringLiteral("updatePasswordVC"),
                               [] { return new UpdatePasswordViewController; });
}
