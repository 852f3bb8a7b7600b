#include "ScreensKit.h"
#include "support/TestMain.h"

#include "account/AccountScreens.h"
#include "app/AppDelegate.h"
#include "app/CommonHelp.h"
#include "app/TabBarController.h"
#include "platform/SettingsStore.h"
#include "controls/ChoosePickerView.h"
#include "controls/ImagePickerController.h"
#include "controls/ImagesScroll.h"
#include "merchant/MerchantScreens.h"
#include "merchant/messages/InfoCenterEditViewController.h"
#include "merchant/me/MeViewController.h"
#include "merchant/me/PersonalInfoViewController.h"
#include "rewards/addresses/AddAddressViewController.h"
#include "rewards/addresses/DeliveryAddressViewController.h"
#include "rewards/addresses/EditAddressCell.h"
#include "rewards/mall/IntegralTapView.h"
#include "rewards/mall/IntegralViewController.h"
#include "rewards/mall/IntegrateView.h"
#include "rewards/mall/LotteryViewController.h"
#include "rewards/mall/MePrizeListViewController.h"
#include "rewards/prize/PointsForDetailView.h"
#include "rewards/prize/PrizeDetailsViewController.h"
#include "rewards/RewardsScreens.h"
#include "security/GestureTestHelp.h"
#include "ui/AlertController.h"
#include "ui/BaseButton.h"
#include "ui/NoHighlitedButton.h"
#include "ui/PagedList.h"
#include "ui/ProblemDetailsViewController.h"
#include "ui/SheetHost.h"
#include "ui/TableView.h"
#include "ui/Window.h"

#include <QApplication>
#include <QListView>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>

using namespace Qt::StringLiterals;

// Closing the app's window ends the app, whatever was done in it: after each
// flow of a table (popups, sheets, alerts, web pages, pickers), the window is
// closed while the event loop runs, and the loop must end at once, with no
// window of the app left on the screen. Through the app as start-up makes it,
// against the sandbox.
class TestWindowClose : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;

    // The 我 tab in front, once the keychain has said it holds no lock (the
    // unlock screen covers the tab until then); its stack.
    static NavigationController *meStack(Window *window)
    {
        auto *tabs = qobject_cast<TabBarController *>(window->rootViewController());
        if (!tabs)
            return nullptr;
        tabs->setSelectedIndex(int(tabs->viewControllers().size()) - 1);
        auto *stack = qobject_cast<NavigationController *>(tabs->viewControllers().constLast());
        return stack && GestureTestHelp::lockSettled(stack) ? stack : nullptr;
    }

    // A screen of the 我 stack opened the one way screens open, come to rest.
    template <typename Screen>
    static Screen *openOnMe(NavigationController *stack, const QString &storyboard, const QString &identifier)
    {
        if (!stack)
            return nullptr;
        const int depth = int(stack->viewControllers().size());
        auto *screen = qobject_cast<Screen *>(CommonHelp::pushRegistered(stack->topViewController(), storyboard, identifier));
        return screen && UserMoves::settle(stack, depth + 1) ? screen : nullptr;
    }

    static IntegralViewController *openMall(NavigationController *stack)
    {
        return openOnMe<IntegralViewController>(stack, RewardsScreens::kIntegralStoryboard,
                                                RewardsScreens::kIntegralViewController);
    }

    // 小积分抽大奖 → a goods → 立即抽奖 → 立即抽奖 → the draw lost → 不玩了.
    static bool lostDrawGivenUp(Window *window)
    {
        NavigationController *stack = meStack(window);
        IntegralViewController *mall = openMall(stack);
        if (!mall)
            return false;
        QTest::mouseClick(mall->tableView()->cellForRow(2, 0), Qt::LeftButton);
        if (!UserMoves::settle(stack, 3))
            return false;
        auto *lottery = qobject_cast<LotteryViewController *>(stack->topViewController());
        if (!lottery || !QTest::qWaitFor([&] { return lottery->list()->rowCount() > 0; }, 5000))
            return false;
        // 10元红包, which the sandbox never lets win.
        int lost = -1;
        for (int row = 0; row < lottery->list()->rowCount(); ++row)
            if (lottery->goodsAt(row).goodsId == 201)
                lost = row;
        QListView *view = lottery->list()->listView();
        const QModelIndex at = lottery->list()->model()->index(lost);
        view->scrollTo(at);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(at).center());
        if (!UserMoves::settle(stack, 4))
            return false;
        auto *details = qobject_cast<PrizeDetailsViewController *>(stack->topViewController());
        if (!details || !QTest::qWaitFor([&] { return details->btn_Confirm()->isEnabled(); }, 5000))
            return false;
        UserMoves::tap(details->btn_Confirm());
        PointsForDetailView *popup = nullptr;
        if (!QTest::qWaitFor([&] { return (popup = window->findChild<PointsForDetailView *>()); }, 5000))
            return false;
        UserMoves::tap(popup->btn_Immediately());
        if (!QTest::qWaitFor([&] { return popup->virtualFailView()->isVisible() && popup->contentLeft() == -popup->width(); }, 5000))
            return false;
        UserMoves::tap(popup->btn_VirtualFailEnd_());
        return QTest::qWaitFor([&] { return !window->findChild<PointsForDetailView *>(); }, 5000)
               && UserMoves::waitForNetworkQuiet();
    }

    // The daily check-in's popup over its cover, closed.
    static bool checkInPopupClosed(Window *window)
    {
        IntegralViewController *mall = openMall(meStack(window));
        if (!mall)
            return false;
        QTest::mouseClick(mall->integralRulesView(), Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return mall->integrateView() != nullptr; }, 5000))
            return false;
        QTest::mouseClick(mall->integrateView()->btnClose(), Qt::LeftButton);
        return QTest::qWaitFor([&] { return !mall->integrateView(); }, 5000);
    }

    // A banner of the mall opens its web page.
    static bool webPageOpen(Window *window)
    {
        NavigationController *stack = meStack(window);
        IntegralViewController *mall = openMall(stack);
        if (!mall || !QTest::qWaitFor([&] { return mall->imageScroll() && !mall->imageScroll()->imagesPathArray().isEmpty(); }, 5000))
            return false;
        mall->imageScroll()->tapImageClick();
        return UserMoves::settle(stack, 3) && qobject_cast<ProblemDetailsViewController *>(stack->topViewController());
    }

    static DeliveryAddressViewController *openAddresses(NavigationController *stack)
    {
        auto *list = openOnMe<DeliveryAddressViewController>(stack, CommonHelp::kClassNames,
                                                             RewardsScreens::kDeliveryAddressViewController);
        return list && QTest::qWaitFor([list] { return list->addressModels().size() == 4; }, 5000)
                       && UserMoves::waitForNetworkQuiet()
                   ? list
                   : nullptr;
    }

    // "确定删除该地址吗？" left up.
    static bool deleteQuestionUp(Window *window)
    {
        DeliveryAddressViewController *list = openAddresses(meStack(window));
        if (!list)
            return false;
        UserMoves::tap(list->addressCell(0)->btn_Delete());
        return UiProbe::waitForAlert() != nullptr;
    }

    // The address form's province, city and district wheel, chosen.
    static bool areaWheelChosen(Window *window)
    {
        NavigationController *stack = meStack(window);
        DeliveryAddressViewController *list = openAddresses(stack);
        if (!list)
            return false;
        list->addAddress();
        if (!UserMoves::settle(stack, 3))
            return false;
        auto *form = qobject_cast<AddAddressViewController *>(stack->topViewController());
        if (!form || !QTest::qWaitFor([form] { return form->addressPickerView() != nullptr; }, 5000))
            return false;
        if (!UiProbe::waitForNoOverlay(5000))
            return false;
        form->tableView()->selectRow(0, AddAddressViewController::RowArea);
        if (!QTest::qWaitFor([form] { return form->companyAddressPickerView() && form->companyAddressPickerView()->bottomOffset() == 0; }, 5000))
            return false;
        QPointer<ChoosePickerView> sheet = form->companyAddressPickerView();
        UserMoves::tap(sheet->btn_Done());
        return QTest::qWaitFor([sheet] { return sheet.isNull(); }, 5000);
    }

    // The invitation's share panel left up.
    static bool sharePanelUp(Window *window)
    {
        NavigationController *stack = meStack(window);
        auto *me = stack ? qobject_cast<MeViewController *>(stack->topViewController()) : nullptr;
        if (!me)
            return false;
        me->openSharePanel();
        return QTest::qWaitFor([window] {
            QWidget *panel = window->findChild<QWidget *>(u"sharePanel"_s);
            return panel && panel->isVisible();
        }, 5000);
    }

    // 头像's photo sheet, then the picture library's chooser, given up.
    static bool photoLibraryGivenUp(Window *window)
    {
        NavigationController *stack = meStack(window);
        auto *profile = openOnMe<PersonalInfoViewController>(stack, AccountScreens::kMeStoryboard, MerchantScreens::kPersonalInfoVC);
        if (!profile)
            return false;
        profile->tableView()->selectRow(0, 0);
        if (!UiProbe::waitForAlert())
            return false;
        if (!UiProbe::clickAlertAction(u"从相册中选择"_s))
            return false;
        ImagePickerController *picker = nullptr;
        if (!QTest::qWaitFor([&] { return (picker = window->findChild<ImagePickerController *>()) && picker->isVisible(); }, 5000))
            return false;
        QPointer<ImagePickerController> shown = picker;
        picker->cancel();
        return QTest::qWaitFor([shown] { return shown.isNull() || !shown->isVisible(); }, 5000);
    }

    // 我的奖品 open over the mall (a list whose rows a stamp paints).
    static bool myPrizesOpen(Window *window)
    {
        NavigationController *stack = meStack(window);
        IntegralViewController *mall = openMall(stack);
        if (!mall)
            return false;
        QTest::mouseClick(mall->prizeView(), Qt::LeftButton);
        auto *prizes = UserMoves::settle(stack, 3) ? qobject_cast<MePrizeListViewController *>(stack->topViewController())
                                                   : nullptr;
        return prizes && QTest::qWaitFor([prizes] { return prizes->list()->rowCount() > 0; }, 5000);
    }

    // The 消息 tab with its list.
    static bool messagesTabOpen(Window *window)
    {
        auto *tabs = qobject_cast<TabBarController *>(window->rootViewController());
        if (!tabs)
            return false;
        tabs->setSelectedIndex(2);
        auto *stack = qobject_cast<NavigationController *>(tabs->viewControllers().value(2));
        auto *messages = stack ? qobject_cast<InfoCenterEditViewController *>(stack->topViewController()) : nullptr;
        return messages && QTest::qWaitFor([messages] { return messages->list()->rowCount() > 0; }, 5000);
    }

    using Flow = bool (*)(Window *);
    static QList<std::pair<const char *, Flow>> flows()
    {
        return {{"a lost draw given up", &lostDrawGivenUp},   {"the check-in popup closed", &checkInPopupClosed},
                {"a web page open", &webPageOpen},            {"an alert up", &deleteQuestionUp},
                {"the area wheel chosen", &areaWheelChosen},  {"the share panel up", &sharePanelUp},
                {"the photo library given up", &photoLibraryGivenUp}, {"my prizes open", &myPrizesOpen},
                {"the messages tab open", &messagesTabOpen}};
    }

    // The app's top-level widgets that count as open windows: shown (on
    // the screen or off it) and of those that keep an app running.
    static QStringList shownWindows()
    {
        QStringList shown;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget->testAttribute(Qt::WA_QuitOnClose))
                shown << QString::fromLatin1(widget->metaObject()->className()) + u' ' + widget->objectName();
        }
        return shown;
    }

private slots:
    void initTestCase() { registerAppScreens(); }

    void closingTheWindowEndsTheApp_data()
    {
        QTest::addColumn<int>("flow");
        const auto all = flows();
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(all.at(i).first) << i;
    }
    void closingTheWindowEndsTheApp()
    {
        QFETCH(int, flow);
        // A clean device with the merchant signed in, and no window but the
        // app's own.
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
        SettingsStore::clear();
        TestKit::signIn();
        m_sandbox->clearOverrides();
        m_sandbox->clearRequests();
        auto app = std::make_unique<AppDelegate>();
        QVERIFY(app->didFinishLaunching());
        Window *window = app->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(flows().at(flow).second(window));

        // The user closes the window while the app runs; a loop that does
        // not end by itself is ended a while later, and says so.
        QTimer::singleShot(0, window, [window] { window->close(); });
        bool endedByItself = true;
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, qApp, [&endedByItself] {
            endedByItself = false;
            QCoreApplication::exit(1);
        });
        watchdog.start(5000);
        const int code = QApplication::exec();
        QVERIFY2(endedByItself, qPrintable(u"still shown: "_s + shownWindows().join(u", "_s)));
        QCOMPARE(code, 0);
        QVERIFY2(shownWindows().isEmpty(), qPrintable(shownWindows().join(u", "_s)));
        app.reset();
        QVERIFY(UserMoves::waitForNetworkQuiet());
        // What the app deleted later goes now, before the next start.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

APP_TEST_MAIN(TestWindowClose)
#include "tst_windowclose.moc"
