/*
 * Fills the screen registry with factories for the sign-in, registration and both
 * password-recovery screens under the login-or-register storyboard, and the password-change screen
 * under the Me storyboard. Each factory builds a new screen with no parent every time it is
 * called. The function is marked as startup code in its header.
 */
#include "account/AccountScreens.h"

#include "account/FindPassword01ViewController.h"
#include "account/FindPassword02ViewController.h"
#include "account/LoginViewController.h"
#include "account/RegisterViewController.h"
#include "account/UpdatePasswordViewController.h"
#include "app/CommonHelp.h"

void registerAccountScreens()
{
    using namespace AccountScreens;
    // The four sign-in and recovery screens share this one storyboard, and only the password
    // change is registered under kMeStoryboard.
    const QString &storyboard = AppScreenNames::kLoginOrRegisterStoryboard;
    CommonHelp::registerScreen(storyboard, AppScreenNames::kLoginVC, [] { return new LoginViewController; });
    CommonHelp::registerScreen(storyboard, AppScreenNames::kRegisterVC, [] { return new RegisterViewController; });
    CommonHelp::registerScreen(storyboard, kFindPassword01VC, [] { return new FindPassword01ViewController; });
    CommonHelp::registerScreen(storyboard, kFindPassword02VC, [] { return new FindPassword02ViewController; });
    CommonHelp::registerScreen(kMeStoryboard, kUpdatePasswordVC, [] { return new UpdatePasswordViewController; });
}
