/*
 * Renders reference pictures of the me tab, the profile, the name editor, the empty service list
 * and the message tab in the real window, each saved by TestKit::render under a fixed name. Each
 * slot signs in fresh, builds the tab bar as start-up does and drives to one screen. The static
 * helpers take the tab bar from the key window and pick the me tab's stack (the last tab) or the
 * message tab's stack (at messageTabIndex()). openMeTab is the shared first step, and openMessages
 * builds on it. The sandbox fixture answers the network, and messagesEmpty overrides one endpoint
 * for its own picture.
 */
#include "support/SandboxFixture.h"
#include "support/TestKit.h"
#include "support/TestMain.h"
#include "support/UiProbe.h"
#include "security/GestureTestHelp.h"

#include "AppScreens.h"
#include "app/CommonHelp.h"
#include "ui/ViewController.h"
#include "app/NavigationController.h"
#include "app/TabBarController.h"
#include "merchant/messages/InfoCell.h"
#include "merchant/messages/InfoCenterEditViewController.h"
#include "merchant/me/MeHeaderView.h"
#include "merchant/me/MeViewController.h"
#include "merchant/me/PersonalInputViewController.h"
#include "ui/PagedList.h"
#include "ui/TableView.h"
#include "ui/Window.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

// Pictures of the me tab, the profile, the name editor, the empty "更多服务"
// list, the message centre (browsing, a swiped row, edit mode, empty) and a
// message page, for review by eye.
class MeScreenPictures : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;

    // The cast gives nullptr when the root is not a tab bar, so callers need openMeTab to have
    // shown the root first.
    static TabBarController *tabs() { return qobject_cast<TabBarController *>(Window::keyWindow()->rootViewController()); }
    static NavigationController *meStack()
    {
        // The me tab is the last of the tab bar's controllers.
        return qobject_cast<NavigationController *>(tabs()->viewControllers().constLast());
    }
    static NavigationController *messageStack()
    {
        // The message tab's position comes from the tab bar itself rather than a fixed index.
        return qobject_cast<NavigationController *>(tabs()->viewControllers().at(tabs()->messageTabIndex()));
    }

    void openMeTab(bool subMerchant)
    {
        // Each picture starts from a reset device and a fresh sign-in, so earlier slots leave no
        // state behind.
        TestKit::resetDevice();
        TestKit::signIn({.subMerchant = subMerchant});
        UiProbe::showRoot(CommonHelp::showCurrentController());
        // Selects the last tab, which is the me tab; the size is cast from qsizetype to int.
        tabs()->setSelectedIndex(int(tabs()->viewControllers().size()) - 1);
        // The unlock screen covers the tab until the keychain says no lock is set.
        QVERIFY(GestureTestHelp::lockSettled(meStack()));
    }

    InfoCenterEditViewController *openMessages()
    {
        // Goes through the me tab first so the sign-in and the lock wait happen, then switches
        // tabs.
        openMeTab(false);
        tabs()->setSelectedIndex(tabs()->messageTabIndex());
        auto *centre = qobject_cast<InfoCenterEditViewController *>(messageStack()->topViewController());
        // Waits until the list exists, has loaded once and is not refreshing, so no picture
        // catches a spinner. A missing centre or a timeout gives nullptr, which callers check.
        if (!centre || !QTest::qWaitFor([centre] { return centre->list() && centre->list()->hasLoaded() && !centre->list()->isRefreshing(); }))
            return nullptr;
        return centre;
    }

private slots:
    void initTestCase()
    {
        registerAppScreens();
        // The home tab stands in quietly: its version offer would cover these pictures.
        CommonHelp::replaceScreen(QStringLiteral("Home"), QStringLiteral("homeVC"), [] {
            auto *home = new ViewController;
            home->setObjectName(QStringLiteral("HomeViewController"));
            return home;
        });
    }

    void meTab()
    {
        openMeTab(false);
        TestKit::render(QStringLiteral("me_tab"));
    }

    void profile_data()
    {
        QTest::addColumn<bool>("subMerchant");
        QTest::newRow("merchant") << false;
        QTest::newRow("sub-merchant") << true;
    }

    void profile()
    {
        QFETCH(bool, subMerchant);
        openMeTab(subMerchant);
        auto *me = qobject_cast<MeViewController *>(meStack()->topViewController());
        QVERIFY(me);
        QTRY_VERIFY(me->meHeaderView()->isVisible());
        // A click on the header's background pushes the profile as the second screen of the me
        // stack.
        QTest::mouseClick(me->meHeaderView()->bgView(), Qt::LeftButton);
        QVERIFY(UiProbe::waitForStack(meStack(), 2));
        // Each row of the data renders under its own name, so the two pictures do not overwrite
        // each other.
        TestKit::render(subMerchant ? QStringLiteral("me_profile_sub") : QStringLiteral("me_profile"));
    }

    void nameEditor()
    {
        openMeTab(false);
        // The editor is built from the Me storyboard and filled by hand rather than through the
        // profile, so its field shows a known label and value.
        auto *editor = qobject_cast<PersonalInputViewController *>(
            CommonHelp::viewControllerWithStoryboardName(QStringLiteral("Me"), QStringLiteral("personalInputVC")));
        editor->setName(QStringLiteral("昵称"));
        editor->setValue(QStringLiteral("澄禾体验店"));
        meStack()->pushViewController(editor, false);
        QVERIFY(UiProbe::waitForStack(meStack(), 2));
        TestKit::render(QStringLiteral("me_name_editor"));
    }

    void moreServicesEmpty()
    {
        openMeTab(false);
        meStack()->pushViewController(
            CommonHelp::viewControllerWithStoryboardName(QStringLiteral("Me"), QStringLiteral("moreServicesVC")), false);
        QVERIFY(UiProbe::waitForStack(meStack(), 2));
        TestKit::render(QStringLiteral("me_more_services_empty"));
    }

    void messages()
    {
        InfoCenterEditViewController *centre = openMessages();
        QVERIFY(centre);
        TestKit::render(QStringLiteral("messages"));
        // Swipes the second row (index 1) to reveal its delete action for the next picture.
        centre->swipeRow(1);
        TestKit::render(QStringLiteral("messages_swiped"));
        centre->deleteSwipedRow();
        // Waiting for nine rows makes sure the deletion has reached the list before edit mode
        // starts.
        QTRY_COMPARE(centre->list()->rowCount(), 9);
        // Any overlay left by the delete must be gone, or it would show in the edit picture.
        QVERIFY(UiProbe::waitForNoOverlay());
        centre->edit();
        // Rows 0 and 2 are ticked, so the edit picture shows a partial selection.
        centre->tapRow(0);
        centre->tapRow(2);
        TestKit::render(QStringLiteral("messages_edit"));
    }

    void messagesEmpty()
    {
        // The message endpoint answers success with an empty list. clearOverrides at the end
        // returns the next slot to the default answers.
        m_sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("message/getMessage"),
                               SandboxOverride::json({{QStringLiteral("status"), 0},
                                                      {QStringLiteral("messageList"), QJsonArray()}}));
        QVERIFY(openMessages());
        TestKit::render(QStringLiteral("messages_empty"));
        m_sandbox->clearOverrides();
    }

    void messageDetail()
    {
        InfoCenterEditViewController *centre = openMessages();
        QVERIFY(centre);
        centre->tapRow(1);
        QVERIFY(UiProbe::waitForStack(messageStack(), 2));
        TestKit::render(QStringLiteral("message_detail"));
    }
};

// Generates main() for this class; the .moc include supplies the Q_OBJECT code because the class
// is declared in a .cpp file.
APP_TEST_MAIN(MeScreenPictures)
#include "scr_me.moc"
