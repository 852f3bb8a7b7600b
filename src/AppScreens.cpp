#include "AppScreens.h"

#include "account/AccountScreens.h"
#include "app/CommonHelp.h"
#include "app/PlaceholderScreens.h"
#include "money/MoneyScreens.h"
#include "security/CashPasswordEntry.h"
#include "security/SecurityScreens.h"
#include "ui/NavigationStack.h"

namespace {
void push(ViewController *opener, ViewController *screen)
{
    NavigationStack *stack = opener->navigationController();
    if (stack && screen)
        stack->pushViewController(screen, true);
    else
        delete screen;
}

// Until the merchant's own "me" tab arrives, its placeholder lists these.
void addPlaceholderRows()
{
    addPlaceholderMeRow(QStringLiteral("我的账单"), [](ViewController *opener) {
        push(opener, CommonHelp::viewControllerWithClassName(QStringLiteral("BorrowViewController")));
    });
    addPlaceholderMeRow(QStringLiteral("我的钱包"), [](ViewController *opener) {
        push(opener, CommonHelp::viewControllerWithStoryboardName(QStringLiteral("Borrow"), QStringLiteral("myWallteVC")));
    });
    addPlaceholderMeRow(QStringLiteral("银行卡"), [](ViewController *opener) {
        push(opener, CommonHelp::viewControllerWithClassName(QStringLiteral("AddCardsViewController")));
    });
    addPlaceholderMeRow(QStringLiteral("修改登录密码"), [](ViewController *opener) {
        push(opener, CommonHelp::viewControllerWithStoryboardName(QStringLiteral("Me"), QStringLiteral("updatePasswordVC")));
    });
    addPlaceholderMeRow(QStringLiteral("现金密码"), [](ViewController *opener) {
        CashPasswordEntry::checkPaywordAndOpen(opener, CashPasswordEntry::Caller::Profile);
    });
    addPlaceholderMeRow(QStringLiteral("安全手势"), [](ViewController *opener) {
        push(opener,
             CommonHelp::viewControllerWithStoryboardName(QStringLiteral("Installment"), QStringLiteral("securityGesturesVC")));
    });
    addPlaceholderMeRow(QStringLiteral("退出登录"), [](ViewController *) { CommonHelp::loginOut(); });
}

} // namespace

void registerAppScreens()
{
    registerPlaceholderScreens();
    registerAccountScreens();
    registerSecurityScreens();
    registerMoneyScreens();
    addPlaceholderRows();
}
