#include "support/SandboxFixture.h"
#include "support/StallMeter.h"
#include "support/TestMain.h"
#include "support/UiProbe.h"
#include "support/UserMoves.h"
#include "security/GestureTestHelp.h"

#include "AppScreens.h"
#include "app/AppStatusPresenter.h"
#include "app/CommonHelp.h"
#include "app/NavigationController.h"
#include "app/TabBarController.h"
#include "net/UserDataHelp.h"
#include "platform/HttpTransport.h"
#include "platform/SettingsStore.h"
#include "ui/Window.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// A merchant's day with what is built so far, through the screens exactly as
// the app registers them, against the sandbox: sign in, open the profile from
// the "我" tab's header, each way in on the profile, sign out.
class Walkthrough : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    AppStatusPresenter m_presenter;

    static Window *window() { return Window::keyWindow(); }

    static NavigationController *meStack()
    {
        auto *tabs = qobject_cast<TabBarController *>(window()->rootViewController());
        return tabs ? qobject_cast<NavigationController *>(tabs->viewControllers().constLast()) : nullptr;
    }

    static void type(QLineEdit *field, const QString &text) { UserMoves::type(field, text); }

    // The table row whose title is `title` on the screen in front.
    static QWidget *row(const QString &title)
    {
        const auto cells = meStack()->topViewController()->findChildren<QWidget *>(QStringLiteral("Cell"));
        for (QWidget *cell : cells) {
            auto *label = cell->findChild<QLabel *>(QStringLiteral("textLabel"));
            if (label && label->text() == title && cell->isVisible())
                return cell;
        }
        return nullptr;
    }

    // Opens a row of the profile and returns the class of the screen it pushes.
    static QByteArray openRow(const QString &title)
    {
        NavigationController *stack = meStack();
        const int depth = int(stack->viewControllers().size());
        StallMeter::step(QStringLiteral("profile: ") + title);
        QWidget *cell = row(title);
        if (!cell)
            return QByteArray("no row ") + title.toUtf8();
        QTest::mouseClick(cell, Qt::LeftButton);
        if (!UiProbe::waitForStack(stack, depth + 1))
            return QByteArray("nothing pushed");
        const QByteArray name = stack->topViewController()->metaObject()->className();
        stack->popViewControllerAnimated(false);
        return UiProbe::waitForStack(stack, depth) ? name : QByteArray("not popped");
    }

private slots:
    void initTestCase()
    {
        registerAppScreens();
        StatusPresenter::install(&m_presenter);
        // The walk prints its GUI thread's gaps per flow when it ends.
        StallMeter::start();
        // As the app does once its first screen is up.
        HttpTransport::preload();
    }

    // Start-up leaves the web engine alone: its libraries come with the web
    // page plugin, loaded when a page first opens.
    void webEngineNotLoadedByTheApp()
    {
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        QVERIFY(mapped.contains("libQt6Widgets"));
        QVERIFY(!mapped.contains("libQt6WebEngine"));
    }

    void signInWalkTheMeTabAndSignOut()
    {
        SettingsStore::clear();
        StallMeter::step(QStringLiteral("sign in: open"));
        UiProbe::showRoot(CommonHelp::showCurrentController());
        ViewController *signIn = UiProbe::topViewController();
        QVERIFY(signIn);
        QCOMPARE(QByteArray(signIn->metaObject()->className()), QByteArray("LoginViewController"));

        StallMeter::step(QStringLiteral("sign in: type and sign in"));
        type(signIn->findChild<QLineEdit *>(QStringLiteral("txt_Telephone")), QStringLiteral("13800138000"));
        type(signIn->findChild<QLineEdit *>(QStringLiteral("txt_Password")), QStringLiteral("abc12345"));
        QTest::mouseClick(signIn->findChild<QAbstractButton *>(QStringLiteral("btn_Login")), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([] { return qobject_cast<TabBarController *>(window()->rootViewController()); }, 5000));

        auto *tabs = qobject_cast<TabBarController *>(window()->rootViewController());
        QCOMPARE(tabs->viewControllers().size(), 4);
        StallMeter::step(QStringLiteral("我 tab: open"));
        tabs->setSelectedIndex(3);
        QVERIFY(meStack());
        // The unlock screen covers the tab until the keychain says no lock is set.
        QVERIFY(GestureTestHelp::lockSettled(meStack()));
        QCOMPARE(meStack()->topViewController()->objectName(), QStringLiteral("MeViewController"));

        // The header leads to the profile, which holds the account's ways in.
        auto *header = meStack()->topViewController()->findChild<QWidget *>(QStringLiteral("bgView"));
        QVERIFY(header);
        QTRY_VERIFY(header->isVisible());
        StallMeter::step(QStringLiteral("profile: open"));
        QTest::mouseClick(header, Qt::LeftButton);
        QVERIFY(UiProbe::waitForStack(meStack(), 2));
        QCOMPARE(QByteArray(meStack()->topViewController()->metaObject()->className()),
                 QByteArray("PersonalInfoViewController"));

        QCOMPARE(openRow(QStringLiteral("修改登录密码")), QByteArray("UpdatePasswordViewController"));
        // The sandbox's merchant has a cash password: the menu opens.
        QCOMPARE(openRow(QStringLiteral("现金密码")), QByteArray("UpdatePaymentPasswordListViewController"));
        QCOMPARE(openRow(QStringLiteral("安全手势")), QByteArray("SecurityGesturesViewController"));
        QCOMPARE(m_sandbox->requestsTo(QStringLiteral("merchant"), QStringLiteral("account/checkPayword")).size(), 1);

        auto *signOut = meStack()->topViewController()->findChild<QAbstractButton *>(QStringLiteral("btn_LoginOut"));
        QVERIFY(signOut);
        StallMeter::step(QStringLiteral("sign out"));
        QTest::mouseClick(signOut, Qt::LeftButton);
        QTRY_VERIFY(!UserDataHelp::isLogin());
        QCOMPARE(m_sandbox->requestsTo(QStringLiteral("merchant"), QStringLiteral("account/logout")).size(), 1);
        QVERIFY(!UserDataHelp::isLogin());
        auto *stack = qobject_cast<NavigationController *>(window()->rootViewController());
        QVERIFY(stack);
        ViewController *again = stack->topViewController();
        QCOMPARE(QByteArray(again->metaObject()->className()), QByteArray("LoginViewController"));
        QCOMPARE(again->findChild<QLineEdit *>(QStringLiteral("txt_Telephone"))->text(), QStringLiteral("13800138000"));
    }
};

APP_TEST_MAIN(Walkthrough)
#include "tst_walkthrough.moc"
