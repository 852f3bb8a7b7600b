// The province, city, school and department choosers over small lists of
// their own (and the bundled lists' shape): what each shows, what it posts,
// where it goes back to, and the school list's index and search.
#include "credit/personal/ChooserTestKit.h"

#include "AppScreens.h"
#include "app/CommonHelp.h"
#include "app/NavigationController.h"
#include "controls/MenuRowCell.h"
#include "controls/NoInfoView.h"
#include "credit/personal/CityViewController.h"
#include "credit/CreditScreens.h"
#include "credit/personal/DegreeCell.h"
#include "credit/personal/InstituteViewController.h"
#include "credit/personal/PersonalDataViewController.h"
#include "credit/personal/ProvinceViewController.h"
#include "credit/personal/SchoolViewController.h"
#include "credit/personal/SectionIndexView.h"
#include "support/TestMain.h"
#include "support/UserMoves.h"
#include "ui/Metrics.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>

using namespace ChooserTestKit;
using namespace CreditScreens;
using namespace Qt::StringLiterals;

namespace {

// The first column, from the left, of a row as drawn that differs from the
// row's own ground (a pixel of its left edge), leaving out its top and bottom
// lines (separators): where its text starts.
int firstInk(const QImage &row)
{
    // The scan skips three lines at the top and three at the bottom for separators, so a row under
    // 8 pixels high leaves at most one line to look at. It reports -1, as a row without ink does.
    if (row.height() < 8)
        return -1;
    // The ground is the row's left edge halfway down, so the row must not begin with ink at its
    // very left column.
    const QColor ground = row.pixelColor(0, row.height() / 2);
    // Columns are the outer loop, so the first hit is the leftmost inked column, whatever line it
    // is on.
    for (int x = 0; x < row.width(); ++x) {
        for (int y = 3; y < row.height() - 3; ++y) {
            const QColor c = row.pixelColor(x, y);
            // A sum of channel differences above 60 counts as ink. A white ground against grey
            // (128,128,128) gives 3×127 = 381 and counts. A faint tint such as (240,240,240) gives
            // 45 and does not.
            if (qAbs(c.red() - ground.red()) + qAbs(c.green() - ground.green()) + qAbs(c.blue() - ground.blue()) > 60)
                return x;
        }
    }
    return -1;
}

} // namespace

// Each test gets a new navigation stack with a plain root screen, so the counts passed to settle
// start at one: a first chooser is at 2 and a list it opens is at 3.
class TestChoosers : public QObject
{
    Q_OBJECT

    QTemporaryDir m_lists;
    // Made anew in init for every test and shown as the window's root.
    NavigationController *m_nav = nullptr;

    // Makes a screen through the class-name registry filled by registerAppScreens. configure runs
    // on the screen before it is pushed, so it already has its province or school name when shown.
    // The push has no animation, and the screen is returned only once the stack has grown by one.
    // A name that gives no screen of type Screen, or a stack that never settles, gives nullptr.
    template <typename Screen>
    Screen *open(const QString &className, const std::function<void(Screen *)> &configure = {})
    {
        auto *screen = qobject_cast<Screen *>(CommonHelp::viewControllerWithClassName(className));
        if (!screen)
            return nullptr;
        if (configure)
            configure(screen);
        // The depth is taken before the push, so the check holds however many screens are already
        // open, as when openSchools is called twice in one test.
        const int depth = int(m_nav->viewControllers().size());
        m_nav->pushViewController(screen, false);
        return UserMoves::settle(m_nav, depth + 1) ? screen : nullptr;
    }

    // Reads only section 0, taking each row's MenuRowCell label in row order. The lists under test
    // have one section.
    static QStringList rowTexts(BaseTableViewController *screen)
    {
        QStringList texts;
        for (int r = 0; r < screen->tableView()->numberOfRows(0); ++r)
            texts << qobject_cast<MenuRowCell *>(screen->tableView()->cellForRow(0, r))->textLabel()->text();
        return texts;
    }

    // Reads the province entries that a new ProvinceViewController parses from the current list
    // folder, so the model matches what the list itself would post. The last entry with the name
    // wins, and an unknown name gives a default ProvinceModel.
    ProvinceModel province(const QString &name)
    {
        auto *list = new ProvinceViewController;
        ProvinceModel found;
        for (const ProvinceModel &p : list->provinces()) {
            if (p.name == name)
                found = p;
        }
        // The list is only used to parse and is never pushed, so it is deleted here.
        delete list;
        return found;
    }

    // The lambda runs inside open before the push, so capturing the names by reference is enough.
    // An empty cityName leaves the city unset, which shows the whole province.
    SchoolViewController *openSchools(const QString &provinceName, const QString &cityName = {})
    {
        return open<SchoolViewController>(kSchoolViewController, [&](SchoolViewController *s) {
            s->setProvinceModel(province(provinceName));
            if (!cityName.isEmpty())
                s->setCityModel({cityName});
        });
    }

private slots:
    void initTestCase()
    {
        // Registration lets open make screens from class names. The small lists are written once
        // into m_lists for the whole run.
        registerAppScreens();
        writeSmallLists(m_lists);
    }

    void init()
    {
        // Set again before every test because brokenLists points the folder elsewhere and
        // bundledLists clears it.
        SchoolData::setFolderForTesting(m_lists.path());
        m_nav = new NavigationController(new ViewController);
        UiProbe::showRoot(m_nav);
    }

    // An empty folder goes back to the bundled lists, as bundledLists relies on.
    void cleanupTestCase() { SchoolData::setFolderForTesting({}); }

    void provinces()
    {
        auto *list = open<ProvinceViewController>(kProvinceViewController);
        QVERIFY(list);
        QCOMPARE(list->title(), u"省份"_s);
        // File order; the entry without a name is left out.
        QCOMPARE(rowTexts(list), (QStringList{u"北京市"_s, u"江苏省"_s, u"西藏自治区"_s}));
        // 北京市 has no sub list, so its row has no arrow. 江苏省 has cities and gets one.
        auto *beijing = qobject_cast<MenuRowCell *>(list->tableView()->cellForRow(0, 0));
        QVERIFY(!beijing->hasDisclosureIndicator());
        QVERIFY(list->isMunicipalities(beijing));
        QVERIFY(qobject_cast<MenuRowCell *>(list->tableView()->cellForRow(0, 1))->hasDisclosureIndicator());
        // The seven places are told apart by name alone, including names missing from the small
        // lists such as 天津市.
        for (const QString &place : {u"北京市"_s, u"天津市"_s, u"上海市"_s, u"重庆市"_s, u"香港"_s, u"澳门"_s, u"台湾"_s})
            QVERIFY(ProvinceViewController::isMunicipalities(place));
        QVERIFY(!ProvinceViewController::isMunicipalities(u"江苏省"_s));
    }

    // A place without cities is chosen at once: posted, one screen back.
    void placeWithoutCities()
    {
        auto *list = open<ProvinceViewController>(kProvinceViewController);
        Notices notices;
        // Row 0 is 北京市. Having no sub list, the tap posts at once and pops back to the root,
        // leaving one screen.
        QVERIFY(tapRow(list, 0, 0));
        QCOMPARE(notices.count(), 1);
        QCOMPARE(notices.name(0), kProvinceNotification);
        QCOMPARE(notices.info(0).value(kProvinceModelKey).value<ProvinceModel>().name, u"北京市"_s);
        // hasSub false tells a listener that no city will follow.
        QVERIFY(!notices.info(0).value(kProvinceModelKey).value<ProvinceModel>().hasSub);
        QVERIFY(UserMoves::settle(m_nav, 1));
    }

    // A province opens its cities; a city is posted and both lists leave
    // at once, without a slide.
    void provinceThenCity()
    {
        auto *list = open<ProvinceViewController>(kProvinceViewController);
        Notices notices;
        // Row 1 is 江苏省. The province is posted as soon as its cities open, before any city is
        // chosen, so notice 0 is already there.
        QVERIFY(tapRow(list, 0, 1));
        QVERIFY(UserMoves::settle(m_nav, 3));
        auto *cities = qobject_cast<CityViewController *>(m_nav->topViewController());
        QVERIFY(cities);
        QCOMPARE(cities->title(), u"城市"_s);
        // The sub entry with only a code is dropped, leaving two cities. City rows get no arrow
        // since nothing follows them.
        QCOMPARE(rowTexts(cities), (QStringList{u"南京市"_s, u"苏州市"_s}));
        QVERIFY(!qobject_cast<MenuRowCell *>(cities->tableView()->cellForRow(0, 0))->hasDisclosureIndicator());
        QCOMPARE(notices.info(0).value(kProvinceModelKey).value<ProvinceModel>().name, u"江苏省"_s);

        // Tapping 苏州市 posts the city as notice 1 and removes both lists together. The stack is
        // back at the root at once with no transition running, so no settle call is needed.
        QVERIFY(tapRow(cities, 0, 1));
        QCOMPARE(notices.count(), 2);
        QCOMPARE(notices.name(1), kCityNotification);
        QCOMPARE(notices.info(1).value(kCityModelKey).value<CityModel>().name, u"苏州市"_s);
        QCOMPARE(m_nav->viewControllers().size(), 1);
        QVERIFY(!m_nav->isTransitioning());
    }

    // Without a city, a province's schools are those of all its cities in
    // one indexed list; the index letters lead to their sections.
    void schoolsOfAProvince()
    {
        // With no city set, the schools of 南京市 and 苏州市 are merged. Sections go by the first letter
        // of each name's pinyin: 东南大学 under D, 南京大学 under N and 苏州大学 under S, in letter order.
        SchoolViewController *schools = openSchools(u"江苏省"_s);
        QVERIFY(schools);
        QCOMPARE(schools->title(), u"学校"_s);
        QCOMPARE(schools->searchBar()->placeholderText(), u"请输入院系名或拼音查询"_s);
        QCOMPARE(schools->citieNames(), (QStringList{u"南京市"_s, u"苏州市"_s}));
        QCOMPARE(schools->shownSectionTitles(), (QStringList{u"D"_s, u"N"_s, u"S"_s}));
        QCOMPARE(schools->shownRows(), (QStringList{u"东南大学"_s, u"南京大学"_s, u"苏州大学"_s}));
        // The side index carries the same letters as the shown sections and is visible while not
        // searching.
        QCOMPARE(schools->indexView()->titles(), schools->shownSectionTitles());
        QVERIFY(schools->indexView()->isVisible());

        // With 苏州市 set, only that city's key in city-school is used. This screen is stacked over
        // the first one, at depth 3.
        SchoolViewController *city = openSchools(u"江苏省"_s, u"苏州市"_s);
        QCOMPARE(city->shownRows(), QStringList{u"苏州大学"_s});
    }

    // School names and section letters start at the list's left inset, as
    // the names of the province list do: the first inked column of each row
    // as drawn in the window.
    void schoolRowsKeepTheListInset()
    {
        // The province list sets the measure: its second row, 江苏省, must start within 2 pixels of
        // Metrics::margin.
        auto *provinces = open<ProvinceViewController>(kProvinceViewController);
        QVERIFY(provinces);
        QWidget *provinceRow = provinces->tableView()->cellForRow(0, 1);
        QVERIFY(provinceRow);
        const int provinceInk = firstInk(provinceRow->grab().toImage());
        QVERIFY2(qAbs(provinceInk - Metrics::margin) <= 2, qPrintable(QString::number(provinceInk)));

        SchoolViewController *schools = openSchools(u"江苏省"_s);
        QVERIFY(schools);
        QListView *view = schools->tableView();
        // The viewport is grabbed once and each row's rectangle is cut from it, so the rows are
        // measured as they were painted together.
        const QImage drawn = view->viewport()->grab().toImage();
        int headers = 0;
        int names = 0;
        // The model rows hold the letter headers as well as the school names. Both kinds must
        // start within 1 pixel of the province text.
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            const QRect rect = view->visualRect(view->model()->index(row, 0));
            QVERIFY(rect.isValid());
            // The row up to the letter index, which stands over its right edge.
            const int ink = firstInk(drawn.copy(rect.adjusted(0, 0, -schools->indexView()->width(), 0)));
            QVERIFY2(qAbs(ink - provinceInk) <= 1,
                     qPrintable(u"row %1 (%2) inked from %3, the province list from %4"_s.arg(row)
                                    .arg(view->model()->index(row, 0).data().toString())
                                    .arg(ink)
                                    .arg(provinceInk)));
            (schools->shownSectionTitles().contains(view->model()->index(row, 0).data().toString()) ? headers : names)++;
        }
        QCOMPARE(headers, 3);
        QCOMPARE(names, 3);
    }

    // A place without cities files its schools under its own name; a
    // name's signs are gone from its row and from what is posted.
    void schoolsOfBeijing()
    {
        // 北京市 has no sub list, so its schools come from the city-school key 北京市 itself. The entry
        // with only a code is dropped, and the brackets of 中国石油大学（北京） are gone from the row text.
        SchoolViewController *schools = openSchools(u"北京市"_s);
        QVERIFY(schools);
        QCOMPARE(schools->shownRows(), (QStringList{u"北京大学"_s, u"清华大学"_s, u"中国石油大学北京"_s}));
        QCOMPARE(schools->shownSectionTitles(), (QStringList{u"B"_s, u"Q"_s, u"Z"_s}));
        Notices notices;
        // The notice carries the bracket-free name the row shows, and the chooser pops back to the
        // root.
        QVERIFY(tapListRow(schools->tableView(), u"中国石油大学北京"_s));
        QCOMPARE(notices.count(), 1);
        QCOMPARE(notices.name(0), kSchoolNotification);
        QCOMPARE(notices.info(0).value(kSchoolNameKey).toString(), u"中国石油大学北京"_s);
        QVERIFY(UserMoves::settle(m_nav, 1));
    }

    // The search: each match once, the names as read, no sections and no
    // index; clearing the field brings them back.
    void search()
    {
        SchoolViewController *schools = openSchools(u"北京市"_s);
        QVERIFY(schools);
        QSignalSpy ready(schools, &SchoolViewController::searchReady);
        // The spy is made before isSearchReady is asked, so a searchReady sent between the two is
        // still caught. The 30 seconds leave room for a slow pinyin build.
        QVERIFY(schools->isSearchReady() || ready.wait(30000));
        UserMoves::type(schools->searchBar(), u"b"_s);
        QCOMPARE(schools->searchBar()->text(), u"b"_s);
        // "b" matches 北京大学 and 中国石油大学（北京）, each once, and not 清华大学. Search rows keep the brackets.
        // Their order is not fixed, hence the sort.
        QCOMPARE(schools->resultArray().size(), 2);
        QVERIFY(schools->isSearch());
        QStringList rows = schools->shownRows();
        rows.sort();
        QCOMPARE(rows, (QStringList{u"中国石油大学（北京）"_s, u"北京大学"_s}));
        QVERIFY(schools->shownSectionTitles().isEmpty());
        QVERIFY(!schools->indexView()->isVisible());

        // Clearing the field leaves search mode and restores the sections and the index without
        // another keystroke.
        schools->searchBar()->clear();
        QVERIFY(!schools->isSearch());
        QCOMPARE(schools->shownSectionTitles(), (QStringList{u"B"_s, u"Q"_s, u"Z"_s}));
        QVERIFY(schools->indexView()->isVisible());

        UserMoves::type(schools->searchBar(), u"qinghua"_s);
        QCOMPARE(schools->shownRows(), QStringList{u"清华大学"_s});
        // Done on the keyboard keeps the results of the text still there.
        QTest::keyClick(schools->searchBar(), Qt::Key_Return);
        QCOMPARE(schools->shownRows(), QStringList{u"清华大学"_s});

        schools->searchBar()->clear();
        // Searching on the full-width bracket matches the name as written. A pick from search
        // results posts that written name, brackets included, unlike a pick from the sectioned
        // list.
        UserMoves::type(schools->searchBar(), u"（北京"_s);
        Notices notices;
        QVERIFY(tapListRow(schools->tableView(), u"中国石油大学（北京）"_s));
        QCOMPARE(notices.info(0).value(kSchoolNameKey).toString(), u"中国石油大学（北京）"_s);
        QVERIFY(UserMoves::settle(m_nav, 1));
    }

    // A search without a match says so over the list, never a blank, and
    // "重新搜索" empties the field for another try.
    void aSearchWithoutAMatchSaysSo()
    {
        SchoolViewController *schools = openSchools(u"江苏省"_s);
        QVERIFY(schools);
        QSignalSpy ready(schools, &SchoolViewController::searchReady);
        QVERIFY(schools->isSearchReady() || ready.wait(30000));
        // The no-match view exists only while a search finds nothing. Before that it is null.
        QVERIFY(!schools->noMatchView());
        UserMoves::type(schools->searchBar(), u"zzz"_s);
        QVERIFY(schools->shownRows().isEmpty());
        NoInfoView *none = schools->noMatchView();
        QVERIFY(none);
        QVERIFY(none->isVisible());
        QCOMPARE(none->lbl_Title()->text(), u"没有找到相关的学校~~"_s);
        // It covers exactly the list's area, so no blank list shows around it.
        QCOMPARE(none->geometry(), schools->tableView()->geometry());
        QVERIFY(none->actionButton()->isVisible());
        // The action button empties the field, puts the focus back in it and removes the view.
        // With an empty field, the three schools of 江苏省 come back.
        QTest::mouseClick(none->actionButton(), Qt::LeftButton);
        QCOMPARE(schools->searchBar()->text(), QString());
        QVERIFY(schools->searchBar()->hasFocus());
        QVERIFY(!schools->noMatchView());
        QCOMPARE(schools->shownRows().size(), 3);
        // A later search with a match does not bring the view back.
        UserMoves::type(schools->searchBar(), u"su"_s);
        QCOMPARE(schools->shownRows(), QStringList{u"苏州大学"_s});
        QVERIFY(!schools->noMatchView());
    }

    // A search typed before the pinyin is ready shows its results once it is.
    void searchBeforeThePinyinIsReady()
    {
        SchoolViewController *schools = openSchools(u"江苏省"_s);
        QSignalSpy ready(schools, &SchoolViewController::searchReady);
        // Typed straight after opening, possibly before searchReady. Once ready, "dong" must
        // already be applied, giving 东南大学 without typing again.
        UserMoves::type(schools->searchBar(), u"dong"_s);
        QVERIFY(schools->isSearchReady() || ready.wait(30000));
        QCOMPARE(schools->shownRows(), QStringList{u"东南大学"_s});
    }

    void departments()
    {
        // The school name is set before the push. 北京大学 has two departments in school-institute.
        auto *list = open<InstituteViewController>(kInstituteViewController, [](InstituteViewController *i) {
            i->setSchoolName(u"北京大学"_s);
        });
        QVERIFY(list);
        QCOMPARE(list->title(), u"院系"_s);
        QCOMPARE(rowTexts(list), (QStringList{u"数学科学学院"_s, u"物理学院"_s}));
        Notices notices;
        // Row 1 is 物理学院, posted under kInstituteNameKey. The chooser then pops back to the root.
        QVERIFY(tapRow(list, 0, 1));
        QCOMPARE(notices.name(0), kInstituteNotification);
        QCOMPARE(notices.info(0).value(kInstituteNameKey).toString(), u"物理学院"_s);
        QVERIFY(UserMoves::settle(m_nav, 1));

        // 苏州大学 has no key in school-institute, which gives an empty list.
        auto *none = open<InstituteViewController>(kInstituteViewController, [](InstituteViewController *i) {
            i->setSchoolName(u"苏州大学"_s);
        });
        QCOMPARE(none->tableView()->numberOfRows(0), 0);
    }

    // Missing or broken lists give empty lists, without a message.
    void brokenLists()
    {
        QTemporaryDir broken;
        // Only school-area is written, and it is cut off mid-object. city-school and
        // school-institute are simply missing from this folder.
        writeList(broken, u"school-area"_s, "[{\"name\": ");
        SchoolData::setFolderForTesting(broken.path());
        auto *list = open<ProvinceViewController>(kProvinceViewController);
        QCOMPARE(list->tableView()->numberOfRows(0), 0);
        // 北京市 cannot be found in the empty province list, so province() gives a default model. The
        // school list still opens, empty and without an index.
        SchoolViewController *schools = openSchools(u"北京市"_s);
        QVERIFY(schools->shownRows().isEmpty());
        QVERIFY(!schools->indexView()->isVisible());
        // No overlay means no message was shown for the bad files.
        QCOMPARE(UiProbe::overlayCount(), 0);
    }

    // The page that leads to the choosers shows what they posted; a later
    // row asks for the one before it.
    void personalData()
    {
        // The rows of section 0 are 0 for area, 1 for school and 2 for department. A row tapped
        // before the one above it is filled shows an overlay and stays on the page, at two
        // screens.
        auto *page = open<PersonalDataViewController>(kPersonalDataViewController);
        QVERIFY(page);
        QCOMPARE(page->title(), u"个人资料"_s);
        QVERIFY(tapRow(page, 0, 1));
        QVERIFY(UserMoves::overlayShown(u"请先选择所在地区"_s));
        QCOMPARE(m_nav->viewControllers().size(), 2);

        QVERIFY(tapRow(page, 0, 0));
        QVERIFY(UserMoves::settle(m_nav, 3));
        // The test picks 江苏省 and then 南京市. The city pick removes both lists and returns to the
        // page.
        QVERIFY(tapRow(qobject_cast<ProvinceViewController *>(m_nav->topViewController()), 0, 1));
        QVERIFY(UserMoves::settle(m_nav, 4));
        QVERIFY(tapRow(qobject_cast<CityViewController *>(m_nav->topViewController()), 0, 0));
        QVERIFY(UserMoves::settle(m_nav, 2));
        // The area row joins the province and the city with one space.
        QCOMPARE(page->areaRow()->account(), u"江苏省 南京市"_s);

        QVERIFY(tapRow(page, 0, 2));
        QVERIFY(UserMoves::overlayShown(u"请先选择学校"_s));
        QVERIFY(tapRow(page, 0, 1));
        QVERIFY(UserMoves::settle(m_nav, 3));
        auto *schools = qobject_cast<SchoolViewController *>(m_nav->topViewController());
        // The school list is limited to the chosen city, so 苏州大学 is absent.
        QCOMPARE(schools->shownRows(), (QStringList{u"东南大学"_s, u"南京大学"_s}));
        QVERIFY(tapListRow(schools->tableView(), u"南京大学"_s));
        QVERIFY(UserMoves::settle(m_nav, 2));
        QCOMPARE(page->schoolRow()->account(), u"南京大学"_s);

        QVERIFY(tapRow(page, 0, 2));
        QVERIFY(UserMoves::settle(m_nav, 3));
        // Row 0 is 文学院, the only department listed for 南京大学.
        QVERIFY(tapRow(qobject_cast<InstituteViewController *>(m_nav->topViewController()), 0, 0));
        QVERIFY(UserMoves::settle(m_nav, 2));
        QCOMPARE(page->instituteRow()->account(), u"文学院"_s);
    }

    // The bundled lists: every province, municipality and region, the
    // seven places without cities, schools for every province, departments
    // for some schools.
    void bundledLists()
    {
        // An empty folder reads the bundled lists instead of the small ones.
        SchoolData::setFolderForTesting({});
        const QJsonArray areas = SchoolData::resource(u"school-area"_s).array();
        const QJsonObject schools = SchoolData::resource(u"city-school"_s).object();
        const QJsonObject institutes = SchoolData::resource(u"school-institute"_s).object();
        // There are 34 top-level entries, the seven places without cities among them.
        QCOMPARE(areas.size(), 34);
        QStringList withoutCities;
        QSet<QString> places;
        QSet<QString> allSchools;
        for (const QJsonValue &area : areas) {
            const QJsonObject place = area.toObject();
            const QString name = place.value(u"name"_s).toString();
            QStringList keys{name};
            // A place without sub files its schools under its own name. A place with sub must list
            // cities, and its schools are looked up under each city name instead.
            if (!place.contains(u"sub"_s)) {
                withoutCities << name;
            } else {
                QVERIFY2(!place.value(u"sub"_s).toArray().isEmpty(), qPrintable(name));
                keys.clear();
                for (const QJsonValue &city : place.value(u"sub"_s).toArray())
                    keys << city.toObject().value(u"name"_s).toString();
            }
            int count = 0;
            for (const QString &key : keys) {
                places.insert(key);
                for (const QJsonValue &school : schools.value(key).toArray()) {
                    allSchools.insert(school.toObject().value(u"name"_s).toString());
                    ++count;
                }
            }
            // Every top-level entry needs at least one school across its keys.
            QVERIFY2(count > 0, qPrintable(name + u" has no school"_s));
        }
        // The places without cities must be exactly these seven, in this file order.
        QCOMPARE(withoutCities, (QStringList{u"北京市"_s, u"天津市"_s, u"上海市"_s, u"重庆市"_s, u"台湾"_s, u"香港"_s,
                                             u"澳门"_s}));
        // Every city-school key must be a place or city name seen above.
        for (const QString &key : schools.keys())
            QVERIFY2(places.contains(key), qPrintable(key));
        QVERIFY(institutes.size() >= 10);
        // Every school with departments must also appear in some school list.
        for (const QString &school : institutes.keys())
            QVERIFY2(allSchools.contains(school), qPrintable(school));
        QVERIFY(allSchools.size() > 400);
    }
};

APP_TEST_MAIN(TestChoosers)
#include "tst_choosers.moc"
