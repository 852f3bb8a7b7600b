#include "ScreensKit.h"
#include "support/FastAnimations.h"
#include "support/TestMain.h"

#include "account/AccountScreens.h"
#include "app/TabBarController.h"
#include "controls/MenuRowCell.h"
#include "controls/TabView.h"
#include "merchant/MerchantScreens.h"
#include "merchant/me/PersonalInfoViewController.h"
#include "money/BorrowViewController.h"
#include "money/MoneyScreens.h"
#include "money/MyWalletViewController.h"
#include "net/UserDataHelp.h"
#include "ui/BaseButton.h"
#include "ui/TableView.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

// The sign-in answer's sub-merchant flag, read as the platform reads a
// Boolean, decides the merchant's view everywhere it differs: the tabs (no
// 认证), the wallet (no top-up, withdrawal or reminder), the bills (no refund
// lists) and the profile (no cash-password row). Only a clear "no" (false, a
// zero, or a text every reader takes as false: "false", "F", "no", "N",
// "off", "0", "00", "-0", "0.0" in any case), or no flag at all, gives the
// main merchant's view; any other value, read or not, gives the smaller one. Through the sign-in screen and the screens
// themselves, against the sandbox.
class TestSubMerchantFlag : public QObject
{
    Q_OBJECT

    FastAnimations m_fastAnimations;
    SandboxFixture m_sandbox;

    // Signs in on the sign-in screen; the answer's merchant record carries
    // `flag` as "isSubMerchant" (left out when undefined).
    bool signInWith(const QJsonValue &flag)
    {
        QJsonObject info{{u"id"_s, 10086},
                         {u"name"_s, u"澄禾体验店"_s},
                         {u"icon"_s, u""_s},
                         {u"phone"_s, u"13800138000"_s},
                         {u"msgCount"_s, 0}};
        if (!flag.isUndefined())
            info.insert(u"isSubMerchant"_s, flag);
        m_sandbox->setOverride(u"merchant"_s, u"account/login"_s,
                               SandboxOverride::json({{u"status"_s, 0},
                                                      {u"merchantId"_s, 10086},
                                                      {u"token"_s, TestKit::tokenOf(10086)},
                                                      {u"version"_s, 1},
                                                      {u"merchantInfo"_s, info}}));
        UiProbe::showRoot(CommonHelp::showCurrentController());
        ViewController *signIn = UiProbe::topViewController();
        if (!signIn || QByteArray(signIn->metaObject()->className()) != "LoginViewController")
            return false;
        UserMoves::type(signIn->findChild<QLineEdit *>(u"txt_Telephone"_s), u"13800138000"_s);
        UserMoves::type(signIn->findChild<QLineEdit *>(u"txt_Password"_s), u"abc12345"_s);
        UserMoves::tap(signIn->findChild<QAbstractButton *>(u"btn_Login"_s));
        return QTest::qWaitFor([] { return qobject_cast<TabBarController *>(Window::keyWindow()->rootViewController()); },
                               5000)
            && UserMoves::waitForNetworkQuiet();
    }

    static QStringList tabTitles()
    {
        auto *tabs = qobject_cast<TabBarController *>(Window::keyWindow()->rootViewController());
        QStringList titles;
        for (int i = 0; tabs && i < tabs->viewControllers().size(); ++i)
            titles << tabs->tabTitle(i);
        return titles;
    }

    // The wallet's top-up, withdrawal and reminder notice, each shown or not.
    static QList<bool> walletOffers()
    {
        auto *wallet = ScreensKit::open<MyWalletViewController>(MoneyScreens::kBorrowStoryboard, MoneyScreens::kMyWallteVC);
        if (!wallet)
            return {};
        return {wallet->btn_TopUp()->isVisible(), wallet->btn_WithDrawal()->isVisible(), wallet->lbl_remind()->isVisible()};
    }

    static QStringList billTabs()
    {
        auto *bills = ScreensKit::open<BorrowViewController>(CommonHelp::kClassNames, MoneyScreens::kBorrowViewController);
        return bills ? bills->headerView()->items() : QStringList{u"no bills"_s};
    }

    static QStringList profileRows()
    {
        auto *profile = ScreensKit::open<PersonalInfoViewController>(AccountScreens::kMeStoryboard,
                                                                     MerchantScreens::kPersonalInfoVC);
        if (!profile)
            return {u"no profile"_s};
        TableView *table = profile->findChild<TableView *>();
        QStringList titles;
        for (int row = 0; row < table->numberOfRows(1); ++row) {
            auto *cell = qobject_cast<MenuRowCell *>(table->cellForRow(1, row));
            titles << (cell ? cell->textLabel()->text() : QString());
        }
        return titles;
    }

private slots:
    void initTestCase() { ScreensKit::setUpAppNewerThanTheStore(); }

    void init() { ScreensKit::startSignedOut(m_sandbox); }

    void cleanup() { QVERIFY(ScreensKit::finish()); }

    void viewByFlag_data()
    {
        QTest::addColumn<QJsonValue>("flag");
        QTest::addColumn<bool>("smaller");
        const QJsonValue missing(QJsonValue::Undefined);
        struct Row
        {
            const char *name;
            QJsonValue flag;
            bool smaller;
        };
        const Row rows[] = {
            {"true", true, true},
            {"1", 1, true},
            {"2", 2, true},
            {"\"TRUE\"", u"TRUE"_s, true},
            {"\"Y\"", u"Y"_s, true},
            {"\"yes\"", u"yes"_s, true},
            {"\"007\"", u"007"_s, true},
            // A flag that cannot be read never offers what a sub-merchant
            // may not do.
            {"a record", QJsonObject{{u"a"_s, false}}, true},
            {"a list", QJsonArray{false}, true},
            // Texts the Boolean reading takes as false but that not every
            // reader does fail closed as well.
            {"empty text", u""_s, true},
            {"\"abc\"", u"abc"_s, true},
            {"\"nope\"", u"nope"_s, true},
            {"\"0x0\"", u"0x0"_s, true},
            {"false", false, false},
            {"0", 0, false},
            {"\"0\"", u"0"_s, false},
            {"\"false\"", u"false"_s, false},
            {"\"N\"", u"N"_s, false},
            {"\"FALSE\"", u"FALSE"_s, false},
            {"\" 0 \"", u" 0 "_s, false},
            // The texts every reader takes as false.
            {"\"no\"", u"no"_s, false},
            {"\"NO\"", u"NO"_s, false},
            {"\"No\"", u"No"_s, false},
            {"\"F\"", u"F"_s, false},
            {"\"off\"", u"off"_s, false},
            {"\"00\"", u"00"_s, false},
            {"\"-0\"", u"-0"_s, false},
            {"\"0.0\"", u"0.0"_s, false},
            // A main merchant's record leaves the flag out.
            {"missing", missing, false},
            {"null", QJsonValue::Null, false},
        };
        for (const Row &row : rows)
            QTest::newRow(row.name) << row.flag << row.smaller;
    }
    void viewByFlag()
    {
        QFETCH(QJsonValue, flag);
        QFETCH(bool, smaller);
        QVERIFY(signInWith(flag));
        QCOMPARE(UserDataHelp::isSubMerchant(), smaller);

        const QStringList allTabs{u"首页"_s, u"认证"_s, u"消息"_s, u"我"_s};
        const QStringList smallerTabs{u"首页"_s, u"消息"_s, u"我"_s};
        QCOMPARE(tabTitles(), smaller ? smallerTabs : allTabs);

        QCOMPARE(walletOffers(), (QList<bool>{!smaller, !smaller, !smaller}));

        const QStringList sharedLists{u"全部"_s, u"等待"_s, u"已到账"_s};
        const QStringList allLists = sharedLists + QStringList{u"申请退款"_s, u"已退款"_s};
        QCOMPARE(billTabs(), smaller ? sharedLists : allLists);

        const QStringList rows = profileRows();
        QCOMPARE(rows.contains(u"现金密码"_s), !smaller);
        QCOMPARE(rows.size(), smaller ? 4 : 5);
    }
};

APP_TEST_MAIN(TestSubMerchantFlag)
#include "tst_submerchantflag.moc"
