#include "AppScreens.h"

#include "account/AccountScreens.h"
#include "app/CommonHelp.h"
#include "app/PlaceholderScreens.h"
#include "security/CashPasswordEntry.h"
#include "security/SecurityScreens.h"

namespace {
// Until the merchant's own "me" tab arrives, its placeholder lists these.
void addPlaceholderRows()
{
    addPlaceholderMeRow(QStringLiteral("修改登录密码"), [](ViewController *opener) {
        CommonHelp::pushRegistered(opener, AccountScreens::meStoryboard, AccountScreens::updatePassword);
    });
    addPlaceholderMeRow(QStringLiteral("现金密码"), [](ViewController *opener) {
        CashPasswordEntry::checkPaywordAndOpen(opener, CashPasswordEntry::Caller::Profile);
    });
    addPlaceholderMeRow(QStringLiteral("安全手势"), [](ViewController *opener) {
        CommonHelp::pushRegistered(opener, SecurityScreens::storyboard, SecurityScreens::securityGestures);
    });
    addPlaceholderMeRow(QStringLiteral("退出登录"), [](ViewController *) { CommonHelp::loginOut(); });
}

} // namespace

void registerAppScreens()
{
    registerPlaceholderScreens();
    registerAccountScreens();
    registerSecurityScreens();
    addPlaceholderRows();
}
