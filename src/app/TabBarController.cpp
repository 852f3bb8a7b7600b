/*
 * Builds the app's root tab container. Each tab's screen comes from the registry, is wrapped in a
 * NavigationController and gets its pictures and title. The sub-merchant flag decides whether the
 * product tab exists, and with it the message tab's index. Badge changes reported by UserDataHelp
 * go straight to setBadgeValue. A drawn TabBar can be laid over the standard bar, with this
 * controller as its delegate, while the standard buttons are hidden.
 */
#include "app/TabBarController.h"

#include "app/AppScreenNames.h"
#include "app/CommonHelp.h"
#include "app/NavigationController.h"
#include "net/UserDataHelp.h"
#include "ui/ColorHelp.h"
#include "ui/ImageExtension.h"
#include "ui/Palette.h"

TabBarController::TabBarController(QWidget *parent)
    : TabBarBase(parent)
{
    setObjectName(QStringLiteral("TabBarController"));
    setTintColor(Palette::color(Palette::orange));
    addTabs();
    connect(UserDataHelp::events(), &UserDataEvents::messageBadgeChanged, this,
            [this](int index, const QString &text) { setBadgeValue(index, text); });
}

void TabBarController::addTabs()
{
    // The sub-merchant flag is read once: a new tab bar is built at every sign-in.
    const bool subMerchant = UserDataHelp::isSubMerchant();
    addChildViewController(CommonHelp::viewControllerWithStoryboardName(AppScreenNames::kHomeStoryboard, AppScreenNames::kHomeVC),
                           QStringLiteral("shouye1"), QStringLiteral("shouye2"), QStringLiteral("首页"));
    if (!subMerchant) {
        addChildViewController(CommonHelp::viewControllerWithClassName(AppScreenNames::kProductViewController),
                               QStringLiteral("renzheng1"), QStringLiteral("renzheng2"), QStringLiteral("认证"));
    }
    addChildViewController(CommonHelp::viewControllerWithClassName(AppScreenNames::kInfoCenterEditViewController),
                           QStringLiteral("xiaoxi1"), QStringLiteral("xiaoxi2"), QStringLiteral("消息"));
    addChildViewController(CommonHelp::viewControllerWithClassName(AppScreenNames::kMeViewController),
                           QStringLiteral("wo1"), QStringLiteral("wo2"), QStringLiteral("我"));
    // The order is home, product, messages, me, so without the product tab the message tab moves
    // from index 2 to index 1.
    m_messageIndex = subMerchant ? 1 : 2;
}

void TabBarController::addChildViewController(ViewController *controller, const QString &image,
                                              const QString &selectedImage, const QString &title)
{
    // A missing registration becomes an empty screen, so the tab count and the indices above still
    // hold.
    if (!controller)
        controller = new ViewController;
    addTab(new NavigationController(controller), title,
           ImageExtension::imageRenderingModeAlwaysOriginalNamed(image),
           ImageExtension::imageRenderingModeAlwaysOriginalNamed(selectedImage));
}

void TabBarController::tabBarDidSelectedButton(int index)
{
    setSelectedIndex(index);
}

void TabBarController::tabBarDidSelectedButton(TabBar *, int index)
{
    setSelectedIndex(index);
}

void TabBarController::resizeEvent(QResizeEvent *event)
{
    TabBarBase::resizeEvent(event);
    // The drawn bar tracks the standard bar's size, which can change on any resize.
    if (m_customBar)
        m_customBar->setGeometry(tabBar()->rect());
}

TabBar *TabBarController::addTabBar()
{
    // As a child of the standard bar it takes the same area and is raised above it. setItems then
    // selects the first item and reports it back here through tabBarDidSelectedButton.
    auto *bar = new TabBar(tabBar());
    bar->setGeometry(tabBar()->rect());
    bar->setDelegate(this);
    bar->setItems(m_items);
    bar->show();
    bar->raise();
    m_customBar = bar;
    return bar;
}

void TabBarController::removeSystemTabBar()
{
    // The standard buttons stay owned by the tab container, so they are
    // hidden rather than destroyed.
    const auto children = tabBar()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        // The drawn bar is skipped so only the standard buttons are hidden.
        if (!qobject_cast<TabBar *>(child))
            child->hide();
    }
}
