/*
 * Renders reference pictures of the app's frame screens: the sign-in placeholder, tab bars for two
 * account kinds, the guide pages, a drawn tab bar, a pushed screen, alerts and overlays. Each slot
 * puts a root on the window with UiProbe::showRoot, sometimes after TestKit::signIn picks the
 * account kind, and then calls render with a picture name. Alerts and overlays are shown on their
 * own, so each one is dismissed or hidden before the next is shown, keeping one per picture.
 */
#include "TestMain.h"
#include "UiProbe.h"

#include "app/GuideViewController.h"
#include "app/NavigationController.h"
#include "app/TabBar.h"
#include "app/PlaceholderScreens.h"
#include "app/CommonHelp.h"
#include "app/TabBarController.h"
#include "support/TestKit.h"
#include "ui/AlertController.h"
#include "ui/ImageExtension.h"
#include "ui/LoadingOverlay.h"
#include "ui/Window.h"

#include <QTest>

using TestKit::render;

class FrameScreens : public QObject
{
    Q_OBJECT

private slots:
    // Called once before any slot runs, so every screen shown below is registered first.
    void initTestCase() { registerPlaceholderScreens(); }

    void signInPlaceholder()
    {
        UiProbe::showRoot(CommonHelp::showCurrentController());
        render(QStringLiteral("frame-signin"));
    }

    void tabBars()
    {
        // Sign-in comes before the controller is built; the second picture signs in again as a
        // sub-merchant and builds a fresh controller.
        TestKit::signIn({.subMerchant = false});
        auto *tabs = new TabBarController;
        UiProbe::showRoot(tabs);
        // The badge goes on the message tab, so only the merchant picture shows a count.
        tabs->setBadgeValue(tabs->messageTabIndex(), QStringLiteral("12"));
        render(QStringLiteral("frame-tabbar-merchant"));
        TestKit::signIn({.subMerchant = true});
        UiProbe::showRoot(new TabBarController);
        render(QStringLiteral("frame-tabbar-submerchant"));
    }

    void welcomePagesAndDrawnTabBar()
    {
        auto *guide = new GuideViewController;
        UiProbe::showRoot(guide);
        render(QStringLiteral("frame-guide-first"));
        // Index kPageCount - 1 is the last page, for example 3 when there are four pages.
        guide->scrollToPage(GuideViewController::kPageCount - 1);
        render(QStringLiteral("frame-guide-last"));

        TestKit::signIn({.subMerchant = false});
        auto *tabs = new TabBarController;
        UiProbe::showRoot(tabs);
        // Each name yields an image pair, name plus '1' and name plus '2' (shouye1 and shouye2),
        // giving four pairs for four tabs.
        for (const QString &name : {QStringLiteral("shouye"), QStringLiteral("renzheng"), QStringLiteral("xiaoxi"),
                                    QStringLiteral("wo")}) {
            tabs->items().append({ImageExtension::imageNamed(name + u'1'), ImageExtension::imageNamed(name + u'2')});
        }
        // The drawn bar is added after the items are filled, then the system bar is removed.
        TabBar *bar = tabs->addTabBar();
        tabs->removeSystemTabBar();
        // Index 2 clicks the third button, so a tab other than the first shows as selected.
        bar->btnClick(bar->buttonArray().at(2));
        render(QStringLiteral("frame-drawn-tabbar"));
    }

    void pushedScreen()
    {
        TestKit::signIn({.subMerchant = false});
        auto *tabs = new TabBarController;
        UiProbe::showRoot(tabs);
        // The first tab's controller is cast to a navigation stack, and the push has no animation,
        // so the picture shows the screen at rest.
        auto *stack = qobject_cast<NavigationController *>(tabs->viewControllers().constFirst());
        auto *pushed = new ViewController;
        pushed->setTitle(QStringLiteral("账单详情"));
        stack->pushViewController(pushed, false);
        render(QStringLiteral("frame-pushed"));
    }

    void alertAndOverlays()
    {
        AlertController::alertShowWithTarget(nullptr, QStringLiteral("温馨提示"),
                                             QStringLiteral("该帐号已经在其他设备上登录，如不是本人操作请及时修改密码"),
                                             QStringLiteral("知道了"), {});
        render(QStringLiteral("frame-alert"));
        AlertController::visibleAlert()->dismiss();

        AlertController::alertShowWithTarget(nullptr, QString(), QStringLiteral("忘记安全手势，请重新登录"),
                                             QStringLiteral("取消"), {}, QStringLiteral("重新登录"), {});
        render(QStringLiteral("frame-alert-two-buttons"));
        AlertController::visibleAlert()->dismiss();

        LoadingOverlay::showLoading(QStringLiteral("正在拼命加载中。。。"));
        QVERIFY(UiProbe::waitForStillness()); // the fade-in is over for the picture
        render(QStringLiteral("frame-overlay-loading"));
        // Passing false hides without animation, so the next overlay is shown alone.
        LoadingOverlay::hideAllHUDsForView(nullptr, false);

        LoadingOverlay::showMessage(QStringLiteral("请稍候"));
        QVERIFY(UiProbe::waitForStillness());
        render(QStringLiteral("frame-overlay-message"));
        LoadingOverlay::hideAllHUDsForView(nullptr, false);

        // Each entry pairs a picture name with a call that shows one overlay kind; the last entry
        // uses a long info text.
        const QList<std::pair<QString, std::function<void()>>> kinds = {
            {QStringLiteral("frame-overlay-success"), [] { LoadingOverlay::showSuccess(QStringLiteral("修改成功！")); }},
            {QStringLiteral("frame-overlay-error"), [] { LoadingOverlay::showError(QStringLiteral("服务器错误，请您稍后刷新试试")); }},
            {QStringLiteral("frame-overlay-info"), [] { LoadingOverlay::showInfo(QStringLiteral("请输入手机号")); }},
            {QStringLiteral("frame-overlay-long"), [] {
                 LoadingOverlay::showInfo(
                     QStringLiteral("您的账户暂时无法提现，请确认银行卡信息无误后再试，如有疑问请联系客服处理"));
             }},
        };
        for (const auto &[name, show] : kinds) {
            show();
            QVERIFY(UiProbe::waitForStillness());
            render(name);
            LoadingOverlay::hideAllHUDsForView(nullptr, false);
        }
    }
};

APP_TEST_MAIN(FrameScreens)
#include "scr_frame.moc"
