// Pictures of the personal-data page, its choosers over the bundled lists
// and its rows, for review by eye.
#include "credit/CreditPictures.h"
#include "credit/personal/ChooserTestKit.h"

#include "credit/CreditScreens.h"
#include "credit/personal/AddContactPersonCell.h"
#include "credit/personal/CityViewController.h"
#include "credit/personal/ContactPersonCell.h"
#include "credit/personal/DegreeCell.h"
#include "credit/personal/EmailApproveCell.h"
#include "credit/personal/InstituteViewController.h"
#include "credit/personal/PersonalDataViewController.h"
#include "credit/personal/ProvinceViewController.h"
#include "credit/personal/SchoolViewController.h"
#include "support/TestMain.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using UserMoves::settle;
using UserMoves::type;

// Each slot pushes screens onto m_nav and renders them under a picture name. The number given to
// settle is how many screens the stack should hold, counting the screen start() leaves under them.
class PersonalDataScreens : public CreditPictures
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpPictures(); }

    void cleanup() { TestKit::clearScreen(); }

    // Walks the page through each chooser in the order a user fills it in. The page sits second on
    // the stack, so the province list is third and its cities fourth, and a chosen city drops both
    // lists and settles back at two. Row 9 has to be a place with cities, since settle then
    // expects the city list on top.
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
        // Row 1 is the school row. It only opens once an area was chosen, which is why it follows
        // the city tap.
        QVERIFY(ChooserTestKit::tapRow(page, 0, 1));
        QVERIFY(settle(m_nav, 3));
        auto *schools = qobject_cast<SchoolViewController *>(m_nav->topViewController());
        QVERIFY(schools);
        render(u"choose-school"_s);
        // The search pictures need the pinyin ready. The spy is made before isSearchReady is
        // checked, so a signal sent between the two is not lost.
        QSignalSpy ready(schools, &SchoolViewController::searchReady);
        QVERIFY(schools->isSearchReady() || ready.wait(30000));
        type(schools->searchBar(), u"nanj"_s);
        render(u"choose-school-search"_s);
        // The field is emptied before each new text so the picture shows only that text's results.
        schools->searchBar()->clear();
        type(schools->searchBar(), u"zzz"_s);
        render(u"choose-school-no-match"_s);
        schools->searchBar()->clear();
        type(schools->searchBar(), u"nanj"_s);
        // Picking a school returns to the page (two screens), which the department row needs
        // before it opens.
        QVERIFY(ChooserTestKit::tapListRow(schools->tableView(), u"南京大学"_s));
        QVERIFY(settle(m_nav, 2));
        QVERIFY(ChooserTestKit::tapRow(page, 0, 2));
        QVERIFY(settle(m_nav, 3));
        render(u"choose-department"_s);
    }

    // Builds one screen of row cells in set states rather than reaching them through the page: a
    // filled email row, the add-email row, an edited first contact, a contact being added and a
    // degree row.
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
        // lastItem alone turns the email row into its add form, with its own title and icon.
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
        // Each row paints its own background and the layout leaves one pixel between rows, so the
        // picture shows a gap between them. The minimum height gives every row at least 50 pixels,
        // whatever its size hint.
        for (QWidget *row : std::initializer_list<QWidget *>{email, add, contact, adding, degree}) {
            row->setAutoFillBackground(true);
            row->setMinimumHeight(50);
            layout->addWidget(row);
        }
        layout->addStretch();
        // Pushed without animation, so settle can expect two screens on the stack at once.
        m_nav->pushViewController(screen, false);
        QVERIFY(settle(m_nav, 2));
        render(u"personal-data-rows"_s);
    }
};

APP_TEST_MAIN(PersonalDataScreens)
#include "scr_personaldata.moc"
