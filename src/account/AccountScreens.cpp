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
    CommonHelp::registerScreen(storyboard, login, [] { return new LoginViewController; });
    CommonHelp::registerScreen(storyboard, registration, [] { return new RegisterViewController; });
    CommonHelp::registerScreen(storyboard, findPassword01, [] { return new FindPassword01ViewController; });
    CommonHelp::registerScreen(storyboard, findPassword02, [] { return new FindPassword02ViewController; });
    CommonHelp::registerScreen(meStoryboard, updatePassword, [] { return new UpdatePasswordViewController; });
}
