#pragma once

// What the settings, contact and share tests share: the screens registered
// as at start-up, a screen pushed on a stack in the shown window, and a
// system opener that records addresses instead of opening them.

#include "account/AccountTestKit.h"
#include "merchant/MerchantScreens.h"
#include "platform/SystemSettings.h"

#include <QList>
#include <QSet>
#include <QUrl>

namespace MerchantTestKit {

using namespace AccountTestKit;

inline const QString kToken = TestKit::tokenOf(10086);

inline void setUpMerchantApp()
{
    setUpApp();
    registerMerchantScreens();
}

// The registered screen pushed on a stack whose root stands for the me tab;
// nullptr when it is not of the class or the push did not settle.
template <typename Screen>
Screen *pushScreen(const QString &storyboard, const QString &identifier, NavigationStack **stackOut = nullptr)
{
    auto *stack = new NavigationController(new ViewController);
    UiProbe::showRoot(stack);
    auto *screen = qobject_cast<Screen *>(CommonHelp::viewControllerWithStoryboardName(storyboard, identifier));
    if (!screen)
        return nullptr;
    stack->pushViewController(screen, false);
    if (stackOut)
        *stackOut = stack;
    return settle(stack, 2) ? screen : nullptr;
}

// The system's opener for the tests: records every address; `handled`
// lists the schemes that have a handler.
class RecordingSystem : public SystemSettings
{
public:
    QSet<QString> handled{QStringLiteral("http"), QStringLiteral("https")};
    QList<QUrl> opened;
    bool canOpenURL(const QUrl &url) const override { return handled.contains(url.scheme()); }
    bool openURL(const QUrl &url) override
    {
        opened.append(url);
        return handled.contains(url.scheme());
    }
};

} // namespace MerchantTestKit
