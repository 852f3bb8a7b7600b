// Pictures of the borrowing screens and the personal-data choosers on the
// sandbox and the bundled lists, for review by eye.
#include "credit/borrow/BorrowTestKit.h"

#include "AppScreens.h"
#include "credit/borrow/AddContactPersonCell.h"
#include "credit/borrow/BorrowApplyViewController.h"
#include "credit/borrow/CityViewController.h"
#include "credit/borrow/ContactPersonCell.h"
#include "credit/borrow/DegreeCell.h"
#include "credit/borrow/EmailApproveCell.h"
#include "credit/borrow/InstituteViewController.h"
#include "credit/borrow/PersonalDataViewController.h"
#include "credit/borrow/ProvinceViewController.h"
#include "credit/borrow/SchoolViewController.h"
#include "support/TestKit.h"
#include "support/ManualClock.h"
#include "support/TestMain.h"

#include <QVBoxLayout>

using namespace BorrowTestKit;
using namespace CashTestHelp;

class BorrowScreens : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    NavigationController *m_nav = nullptr;

    void render(const QString &name)
    {
        QVERIFY(QTest::qWaitFor([this] { return !m_nav->isTransitioning(); }, 5000));
        QVERIFY(QTest::qWaitFor([] { return !StatusPresenter::instance()->hasLoadingOverlay(); }, 5000));
        QTest::qWait(LoadingOverlay::kFadeMs + ChoosePickerView::kAnimationMs + 100);
        const QString path = UiProbe::saveScreenshot(UiProbe::window(), name);
        QVERIFY2(!path.isEmpty(), qPrintable(name));
        QVERIFY2(UiProbe::isPictureNonBlank(path), qPrintable(name));
    }

    template <typename Screen>
    Screen *push(const QString &className, const std::function<void(Screen *)> &configure = {})
    {
        auto *screen = qobject_cast<Screen *>(CommonHelp::viewControllerWithClassName(className));
        if (configure)
            configure(screen);
        const int depth = int(m_nav->viewControllers().size());
        m_nav->pushViewController(screen, false);
        return settle(m_nav, depth + 1) ? screen : nullptr;
    }

    void start()
    {
        TestKit::clearScreen();
        ViewController *opener = nullptr;
        m_nav = stackWithOpener(1, &opener);
    }

private slots:
    void initTestCase()
    {
        registerAppScreens();
        AppSetUp::installStatusPresenter();
        TestKit::signIn();
    }

    void cleanup() { TestKit::clearScreen(); }

    void borrowing()
    {
        start();
        auto *form = push<BorrowApplyTableViewController>(CreditScreens::kBorrowApplyTableViewController);
        QVERIFY(form);
        QTRY_COMPARE(form->lbl_AvailableCredit()->text(), u"5000"_s);
        render(u"borrow-form"_s);
        enterAmount(form, u"2500"_s);
        QVERIFY(pick(form, true, 1) && pick(form, false, 0));
        tap(form->btn_Agree());
        QTRY_COMPARE(form->lbl_Price()->text(), u"60.5"_s);
        render(u"borrow-form-filled"_s);
        QVERIFY(ChooserTestKit::tapRow(form, 1, 0));
        render(u"borrow-term-picker"_s);
        tap(form->borrowPickerView()->btn_Cancel());
        QTRY_VERIFY(!form->borrowPickerView());
        ManualClockScope clock;
        tap(form->btn_Submit());
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"merchant/getMerchantInfo"_s, 1));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        runOutScreenDelays(clock);
        QVERIFY(settle(m_nav, 3));
        render(u"borrow-result"_s);
    }

    // 13700137000 has 80 left, below the smallest amount.
    void borrowingBelowTheSmallestAmount()
    {
        start();
        TestKit::signIn({.id = 10088});
        auto *form = push<BorrowApplyTableViewController>(CreditScreens::kBorrowApplyTableViewController);
        QVERIFY(form);
        QTRY_COMPARE(form->lbl_AvailableCredit()->text(), u"80"_s);
        render(u"borrow-form-below-smallest"_s);
        TestKit::signIn();
    }

    void choosers()
    {
        start();
        auto *page = push<PersonalDataViewController>(CreditScreens::kPersonalDataViewController);
        QVERIFY(page);
        render(u"personal-data"_s);
        auto *provinces = push<ProvinceViewController>(CreditScreens::kProvinceViewController);
        QVERIFY(provinces);
        render(u"choose-province"_s);
        QVERIFY(ChooserTestKit::tapRow(provinces, 0, 9));
        QVERIFY(settle(m_nav, 4));
        render(u"choose-city"_s);
        QVERIFY(ChooserTestKit::tapRow(qobject_cast<CityViewController *>(m_nav->topViewController()), 0, 0));
        QVERIFY(settle(m_nav, 2));
        render(u"personal-data-area"_s);
        QVERIFY(ChooserTestKit::tapRow(page, 0, 1));
        QVERIFY(settle(m_nav, 3));
        auto *schools = qobject_cast<SchoolViewController *>(m_nav->topViewController());
        QVERIFY(schools);
        render(u"choose-school"_s);
        QSignalSpy ready(schools, &SchoolViewController::searchReady);
        QVERIFY(schools->isSearchReady() || ready.wait(30000));
        type(schools->searchBar(), u"nanj"_s);
        render(u"choose-school-search"_s);
        schools->searchBar()->clear();
        type(schools->searchBar(), u"zzz"_s);
        render(u"choose-school-no-match"_s);
        schools->searchBar()->clear();
        type(schools->searchBar(), u"nanj"_s);
        QVERIFY(ChooserTestKit::tapListRow(schools->tableView(), u"南京大学"_s));
        QVERIFY(settle(m_nav, 2));
        QVERIFY(ChooserTestKit::tapRow(page, 0, 2));
        QVERIFY(settle(m_nav, 3));
        render(u"choose-department"_s);
    }

    void rows()
    {
        start();
        auto *screen = new ViewController;
        screen->setTitle(u"个人资料"_s);
        auto *layout = new QVBoxLayout(screen);
        layout->setSpacing(1);
        auto *email = new EmailApproveCell;
        email->setModel(EmailModel::emailWithDictionary({{u"email"_s, u"bill@chenghe.cn"_s}}));
        auto *add = new EmailApproveCell;
        EmailModel last;
        last.lastItem = true;
        add->setModel(last);
        const QList<RelationModel> relations{
            RelationModel::relationWithDictionary({{u"name"_s, u"父母"_s}, {u"index"_s, 1}})};
        auto *contact = new ContactPersonCell;
        contact->setRelationList(relations);
        contact->setUrgencyModel(UrgencyModel::urgenceyWithDictionary(
            {{u"name"_s, u"张三"_s}, {u"num"_s, u"13800138000"_s}, {u"relation"_s, 1}, {u"edit"_s, true},
             {u"firstPerson"_s, true}}));
        auto *adding = new AddContactPersonCell;
        adding->setRelationList(relations);
        adding->setUrgencyModel(UrgencyModel::urgenceyWithDictionary({{u"edit"_s, true}}));
        auto *degree = new DegreeCell;
        degree->setTitle(u"学历"_s);
        degree->setAccount(u"本科"_s);
        for (QWidget *row : std::initializer_list<QWidget *>{email, add, contact, adding, degree}) {
            row->setAutoFillBackground(true);
            row->setMinimumHeight(50);
            layout->addWidget(row);
        }
        layout->addStretch();
        m_nav->pushViewController(screen, false);
        QVERIFY(settle(m_nav, 2));
        render(u"personal-data-rows"_s);
    }
};

APP_TEST_MAIN(BorrowScreens)
#include "scr_borrow.moc"
