// The home tab against the sandbox: tile pages (building, drag, delete),
// the data options editor, the home screen's requests, scan answers, clear,
// the version offer, the banner, and the payment-code screen.
#include "merchant/home/HomeTestHelp.h"

#include "app/TabBarController.h"
#include "app/GuideHelp.h"
#include "controls/ImagesScroll.h"
#include "controls/NoInfoView.h"
#include "controls/TabView.h"
#include "merchant/MerchantScreens.h"
#include "merchant/home/HomeGridItemView.h"
#include "merchant/home/HomeGridView.h"
#include "merchant/home/HomeViewController.h"
#include "merchant/home/MerchantQRCodeViewController.h"
#include "merchant/certification/ProductViewController.h"
#include "merchant/home/ReportCell.h"
#include "merchant/home/ReportItemViewController.h"
#include "merchant/home/ReportSettingViewController.h"
#include "merchant/home/TypeModel.h"
#include "net/Configuration.h"
#include "net/VersionHelp.h"
#include "support/TestKit.h"
#include "support/TestMain.h"
#include "support/UserMoves.h"
#include "controls/PageControl.h"
#include "net/JYWNetworkingHelp.h"
#include "ui/AlertController.h"
#include "ui/BaseButton.h"
#include "ui/TableView.h"
#include "ui/ProblemDetailsViewController.h"
#include "ui/UrlImageLoader.h"
#include "ui/VerticalButton.h"

#include <memory>
#include <QDesktopServices>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QToolButton>

// Registering the metatype lets SandboxOverride serve as a QTest data column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(SandboxOverride)

using namespace HomeTestHelp;
using namespace Qt::StringLiterals;
using State = HomeGridItemView::PressState;

namespace {

// These are the server name and endpoint paths the tests match recorded requests against. kInfo is
// asked once per tile page, kSet carries saved slots, kSetting reads the stored settings, and kQR
// answers the scan button.
const QString kMerchant = u"merchant"_s;
const QString kSet = u"statistics/setStatistics"_s;
const QString kInfo = u"statistics/getStatisticsInfo"_s;
const QString kSetting = u"statistics/getStatisticsSetting"_s;
const QString kQR = u"merchant/getQRCodeUrl"_s;

// The type is optional so a record can also be built without one. The value defaults to 1, which
// the geometry test reads back as the tile's value text.
StatisticsModel record(qint64 page, qint64 index, std::optional<qint64> type, double value = 1)
{
    StatisticsModel model;
    model.page = page;
    model.index = index;
    model.setType(type);
    model.value = value;
    return model;
}

QJsonArray parse(const char *json)
{
    // A malformed or non-array JSON text gives an empty array, because fromJson returns a null
    // document and array() of that is empty.
    return QJsonDocument::fromJson(QByteArray(json)).array();
}

// Tiles with no model or no type show as "-". For example, tiles typed 1102 and 1105 in slots 2
// and 5 of six give "-,1102,-,-,1105,-".
QString typesOf(const QList<HomeGridItemView *> &tiles)
{
    QStringList out;
    for (HomeGridItemView *tile : tiles) {
        const auto &model = tile->itemModel();
        out << (model && model->hasType() ? QString::number(*model->type()) : u"-"_s);
    }
    return out.join(u',');
}

// Receives the addresses the app hands to the system's opener.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // The list holds the URLs received in order of opening; init empties it before every test.
    QList<QUrl> opened;
public Q_SLOTS:
    // QDesktopServices invokes the handler by the method name "open", so it has to be a slot.
    void open(const QUrl &url) { opened.append(url); }
};

} // namespace

class TestHome : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    // Both URL handlers point at this member. They are registered in initTestCase and unset in
    // cleanupTestCase, so the catcher outlives every openUrl call.
    UrlCatcher m_catcher;

    // Builds a bare tile page outside the home screen. WA_DeleteOnClose makes each test's final
    // close() also delete it. The tap counter is captured as a pointer, so the caller's local has
    // to stay alive while the view is open; a null pointer means taps are not counted.
    HomeGridView *page(int number, const QList<StatisticsModel> &records, int *noDataTaps = nullptr)
    {
        auto *view = new HomeGridView;
        view->setAttribute(Qt::WA_DeleteOnClose);
        view->setPage(number);
        // At width 375 the page is two columns of 187.5 and three rows of 93.75, which the
        // geometry test checks.
        view->resize(375, int(HomeViewController::tilePageHeight(375)));
        view->setNoDataClickBlock([noDataTaps] {
            if (noDataTaps)
                ++*noDataTaps;
        });
        view->setGridModelsArray(records);
        view->show();
        return view;
    }

    // Types run 1101 to 1106, one per slot 1 to 6, so a tile's type always tells which slot it
    // started in.
    QList<StatisticsModel> sixOnPage(int number)
    {
        QList<StatisticsModel> records;
        for (int i = 1; i <= 6; ++i)
            records << record(number, i, 1100 + i);
        return records;
    }

    // The home tab in a stack of the shown window, after its first tile reload.
    HomeViewController *showHome(NavigationController **navOut = nullptr)
    {
        // The screen is built through its registered names, just as the app builds it. navOut is
        // set before the wait, so a caller gets the stack even when the wait fails.
        auto *home = qobject_cast<HomeViewController *>(
            CommonHelp::viewControllerWithStoryboardName(AppScreenNames::kHomeStoryboard, AppScreenNames::kHomeVC));
        if (!home)
            return nullptr;
        auto *nav = new NavigationController(home);
        UiProbe::showRoot(nav);
        if (navOut)
            *navOut = nav;
        // A timeout returns null rather than failing here, so each caller's QVERIFY(home) reports
        // the failure in its own test.
        if (!QTest::qWaitFor([home] { return home->homeGridViewArray().size() == 3; }, 5000))
            return nullptr;
        return home;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The installed version for the version offer; read once per process.
        QCoreApplication::setApplicationVersion(u"1.9"_s);
        setUpApp();
        // Overlays show on the key window, also for the bare tile pages.
        UiProbe::showRoot(new ViewController);
        // Every http and https openUrl is routed to the catcher, so no browser starts and tests
        // can read which addresses were opened.
        QDesktopServices::setUrlHandler(u"https"_s, &m_catcher, "open");
        QDesktopServices::setUrlHandler(u"http"_s, &m_catcher, "open");
    }

    void cleanupTestCase()
    {
        // The handlers are unset before the test object, and with it the catcher, is destroyed.
        QDesktopServices::unsetUrlHandler(u"https"_s);
        QDesktopServices::unsetUrlHandler(u"http"_s);
    }

    void init()
    {
        // The store lookup address is blanked at the end of init, so no version lookup happens
        // unless a test configures one. The "unknown" row of versionOffer relies on this.
        TestKit::resetDevice();
        TestKit::signIn();
        m_sandbox->clearOverrides();
        m_sandbox->clearRequests();
        m_catcher.opened.clear();
        VersionHelp::resetForTesting();
        Configuration::setValueForTesting(u"storeLookupUrl"_s, QString());
    }

    void cleanup()
    {
        TestKit::clearScreen();
    }

    void screensAreRegistered()
    {
        // Literal names are used here, so a change to the registered names would show. The
        // controllers are never shown, so unique_ptr deletes them.
        const std::unique_ptr<ViewController> home(CommonHelp::viewControllerWithStoryboardName(u"Home"_s, u"homeVC"_s));
        QVERIFY(qobject_cast<HomeViewController *>(home.get()));
        const std::unique_ptr<ViewController> code(
            CommonHelp::viewControllerWithStoryboardName(u"Home"_s, u"merchantQrCodeVC"_s));
        QVERIFY(qobject_cast<MerchantQRCodeViewController *>(code.get()));
    }

    // ---- tile pages ----

    void buildingTiles_data()
    {
        QTest::addColumn<QList<int>>("slotList");
        QTest::addColumn<QString>("types");
        QTest::newRow("gaps") << QList<int>{2, 5} << u"-,1102,-,-,1105,-"_s;
        QTest::newRow("none") << QList<int>{} << u"-,-,-,-,-,-"_s;
        QTest::newRow("full") << QList<int>{1, 2, 3, 4, 5, 6} << u"1101,1102,1103,1104,1105,1106"_s;
        // Two records on slot 1 give two tiles typed 1101 followed by five empty ones, seven tiles
        // in all.
        QTest::newRow("duplicate slot") << QList<int>{1, 1} << u"1101,1101,-,-,-,-,-"_s;
        // A page has six slots: a record outside them has no tile (tiles are
        // built up to each record's slot, so slot 1000000000 hung the app).
        QTest::newRow("seventh slot") << QList<int>{1, 2, 3, 4, 5, 6, 7} << u"1101,1102,1103,1104,1105,1106"_s;
        QTest::newRow("slot one billion") << QList<int>{2, 1000000000} << u"-,1102,-,-,-,-"_s;
        // Slots 0 and -1 fall outside 1 to 6 and get no tile, so only slot 2's record is shown.
        QTest::newRow("slot zero") << QList<int>{0, 2} << u"-,1102,-,-,-,-"_s;
        QTest::newRow("slot minus one") << QList<int>{-1, 2} << u"-,1102,-,-,-,-"_s;
    }

    void buildingTiles()
    {
        QFETCH(QList<int>, slotList);
        QFETCH(QString, types);
        QList<StatisticsModel> records;
        // The type is 1100 plus the slot, so every tile names the slot its record asked for.
        for (int slot : slotList)
            records << record(1, slot, 1100 + slot);
        HomeGridView *view = page(1, records);
        QCOMPARE(typesOf(view->itemsArray()), types);
        // Whatever tiles were built, the page keeps only records whose index lies in 1 to
        // kSlotsPerPage.
        for (const StatisticsModel &kept : view->gridModelsArray())
            QVERIFY(kept.index >= 1 && kept.index <= HomeGridView::kSlotsPerPage);
        view->close();
    }

    // Type 1108 is outside the six types the other tests use. Its tile shows the no-data view, and
    // a tap on it counts as a no-data tap.
    void unknownCodeShowsEmptyAndKeepsItsType()
    {
        int taps = 0;
        HomeGridView *view = page(1, {record(1, 1, 1108), record(1, 2, 1102)}, &taps);
        HomeGridItemView *unknown = view->itemsArray().first();
        QVERIFY(!unknown->showsStatistic());
        QVERIFY(unknown->noDataView()->isVisible());
        QTest::mouseClick(unknown, Qt::LeftButton);
        QCOMPARE(taps, 1);
        // Its delete does nothing; a save of the page keeps the code.
        view->deleteView(unknown);
        view->saveItemsSettingCache();
        QVERIFY(waitForRequests(m_sandbox, kMerchant, kSet, 1));
        // The exact count of 1 proves deleteView sent nothing for this tile and the only request
        // is the save. The save lists all six slots and keeps 1108 in slot 1.
        QCOMPARE(m_sandbox->requestsTo(kMerchant, kSet).size(), 1);
        const QJsonArray settings = m_sandbox->requestsTo(kMerchant, kSet).first().json.value(u"settings"_s).toArray();
        QCOMPARE(settings.first().toObject(), (QJsonObject{{u"type"_s, 1108}, {u"index"_s, 1}, {u"page"_s, 1}}));
        QCOMPARE(settings.size(), 6);
        view->close();
    }

    void geometry()
    {
        HomeGridView *view = page(1, sixOnPage(1));
        // slotFrame(3) is the fourth slot: row 1, column 1, so x is 187.5 and y is 93.75. Three
        // rows of 93.75 make the content height 281.25.
        QCOMPARE(view->slotFrame(3), QRectF(187.5, 93.75, 187.5, 93.75));
        QCOMPARE(view->contentHeight(), 281.25);
        // Rows are the item count divided by two, rounded up: 0 gives 0, 1 gives 1, 6 gives 3 and
        // 7 gives 4.
        QCOMPARE(HomeGridView::rowCountWithItemsCount(0), 0);
        QCOMPARE(HomeGridView::rowCountWithItemsCount(1), 1);
        QCOMPARE(HomeGridView::rowCountWithItemsCount(6), 3);
        QCOMPARE(HomeGridView::rowCountWithItemsCount(7), 4);
        // The second tile holds type 1102, and its value shows the record's default value of 1.
        QCOMPARE(view->itemsArray().at(1)->lbl_Title()->text(), u"本日总收入"_s);
        QCOMPARE(view->itemsArray().at(1)->lbl_Value()->text(), u"1"_s);
        view->close();
    }

    void drag_data()
    {
        // from and to are 0-based slot indices, and through lists the slots the tile hovers over
        // on the way. order is the expected types afterwards. iconShown says whether the tile's
        // icon stays visible once everything settles.
        QTest::addColumn<int>("from");
        QTest::addColumn<QList<int>>("through");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QString>("order");
        QTest::addColumn<bool>("iconShown");
        // Dropping slot 1's tile onto index 3 shifts 1102 to 1104 one place left, giving
        // 1102,1103,1104,1101,1105,1106.
        QTest::newRow("slot 1 over 4") << 0 << QList<int>{1} << 3 << false << u"1102,1103,1104,1101,1105,1106"_s << false;
        QTest::newRow("released in place") << 0 << QList<int>{} << 0 << false << u"1101,1102,1103,1104,1105,1106"_s
                                           << true;
        QTest::newRow("slot 6 to 1") << 5 << QList<int>{3} << 0 << false << u"1106,1101,1102,1103,1104,1105"_s << false;
        // A cancel after hovering over slot 2 keeps the swap made while hovering, and a save is
        // still sent.
        QTest::newRow("cancelled over 2") << 0 << QList<int>{} << 1 << true << u"1102,1101,1103,1104,1105,1106"_s
                                          << false;
    }

    void drag()
    {
        QFETCH(int, from);
        QFETCH(QList<int>, through);
        QFETCH(int, to);
        QFETCH(bool, cancelled);
        QFETCH(QString, order);
        QFETCH(bool, iconShown);
        HomeGridView *view = page(1, sixOnPage(1));
        HomeGridItemView *tile = view->itemsArray().at(from);
        // Began swaps the lifted tile for placeholderView in itemsArray at the tile's slot, and
        // the tile's icon is not hidden.
        view->buttonLongPressed(tile, State::Began, view->slotFrame(from).center());
        QVERIFY(!tile->hidenIcon());
        QCOMPARE(view->itemsArray().at(from), view->placeholderView());
        for (int slot : through)
            view->buttonLongPressed(tile, State::Changed, view->slotFrame(slot).center());
        view->buttonLongPressed(tile, State::Changed, view->slotFrame(to).center());
        // The last move goes to the target slot before the release, because the release alone is
        // not relied on to reorder the tiles.
        view->buttonLongPressed(tile, cancelled ? State::Cancelled : State::Ended, view->slotFrame(to).center());

        QCOMPARE(typesOf(view->itemsArray()), order);
        QVERIFY(!view->itemsArray().contains(view->placeholderView()));
        QVERIFY(waitForRequests(m_sandbox, kMerchant, kSet, 1));
        const SandboxRequest sent = m_sandbox->requestsTo(kMerchant, kSet).first();
        const QJsonArray settings = sent.json.value(u"settings"_s).toArray();
        QCOMPARE(settings.size(), 6);
        QStringList sentOrder;
        for (int i = 0; i < settings.size(); ++i) {
            const QJsonObject entry = settings.at(i).toObject();
            // Each saved entry is numbered by its position, index i + 1 on page 1, so the sent
            // types must match the on-screen order.
            QCOMPARE(entry.value(u"index"_s).toInteger(), i + 1);
            QCOMPARE(entry.value(u"page"_s).toInteger(), 1);
            sentOrder << QString::number(entry.value(u"type"_s).toInteger());
        }
        QCOMPARE(sentOrder.join(u','), order);
        QVERIFY(sent.json.contains(u"token"_s));
        // After the tiles settle: the icon stays only when the tile is back in its own slot.
        QTRY_VERIFY(!view->isAnimating());
        QCOMPARE(tile->hidenIcon(), !iconShown);
        // Once the animation ends, the tile must sit exactly in the frame of the slot it now
        // occupies. indexOf returns qsizetype, so the cast is needed for slotFrame.
        QCOMPARE(tile->geometry(), view->slotFrame(int(view->itemsArray().indexOf(tile))).toAlignedRect());
        view->close();
    }

    void longPressByMouse()
    {
        HomeGridView *view = page(1, sixOnPage(1));
        HomeGridItemView *tile = view->itemsArray().first();
        // The press is held until the long-press starts the drag, which QTRY waits for.
        QTest::mousePress(tile, Qt::LeftButton, {}, tile->rect().center());
        QTRY_VERIFY(view->isDragging());
        const QPoint target = view->slotFrame(1).center().toPoint() - tile->pos();
        QTest::mouseMove(tile, target);
        // A move event with LeftButton in its buttons follows QTest::mouseMove, so the view sees a
        // move with the button held.
        QMouseEvent move(QEvent::MouseMove, QPointF(target), tile->mapToGlobal(QPointF(target)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tile, &move);
        // The release point is recomputed because the tile moved during the drag and tile->pos()
        // changed.
        const QPoint now = view->slotFrame(1).center().toPoint() - tile->pos();
        QTest::mouseRelease(tile, Qt::LeftButton, {}, now);
        QVERIFY(!view->isDragging());
        QCOMPARE(typesOf(view->itemsArray()), u"1102,1101,1103,1104,1105,1106"_s);
        QVERIFY(waitForRequests(m_sandbox, kMerchant, kSet, 1));
        view->close();
    }

    void deleteTile_data()
    {
        QTest::addColumn<bool>("agreed");
        QTest::newRow("server agrees") << true;
        QTest::newRow("server refuses") << false;
    }

    void deleteTile()
    {
        QFETCH(bool, agreed);
        if (!agreed)
            m_sandbox->setOverride(kMerchant, kSet, SandboxOverride::json({{u"status"_s, 1}, {u"des"_s, u"删除失败"_s}}));
        int taps = 0;
        HomeGridView *view = page(2, sixOnPage(2), &taps);
        HomeGridItemView *tile = view->itemsArray().at(2);
        // A press released in place enters edit mode and shows the delete icon. It also sends a
        // save, which is waited for and cleared so only the delete's request is inspected.
        view->buttonLongPressed(tile, State::Began, view->slotFrame(2).center());
        view->buttonLongPressed(tile, State::Ended, view->slotFrame(2).center());
        QVERIFY(waitForRequests(m_sandbox, kMerchant, kSet, 1));
        m_sandbox->clearRequests();
        QVERIFY(tile->deleteIconView()->isVisible());
        QTest::mouseClick(tile->deleteIconView(), Qt::LeftButton);
        QVERIFY(waitForRequests(m_sandbox, kMerchant, kSet, 1));
        // A delete sends just the slot's index and page, with no type, as the one setting.
        QCOMPARE(m_sandbox->requestsTo(kMerchant, kSet).first().json.value(u"settings"_s).toArray(),
                 parse(R"([{"index":3,"page":2}])"));
        if (agreed) {
            // When the server accepts, the success overlay shows and the tile turns into a no-data
            // tile whose taps are counted.
            QVERIFY(overlayShown(u"删除成功"_s));
            QTRY_VERIFY(!tile->showsStatistic());
            QVERIFY(tile->noDataView()->isVisible());
            QTest::mouseClick(tile, Qt::LeftButton);
            QCOMPARE(taps, 1);
        } else {
            // When the server refuses, its des text shows instead and the tile keeps its statistic
            // under type 1103's title.
            QVERIFY(overlayShown(u"删除失败"_s));
            QVERIFY(!UiProbe::overlayTexts().contains(u"删除成功"_s));
            QVERIFY(tile->showsStatistic());
            QCOMPARE(tile->lbl_Title()->text(), u"本日单笔消费最大额"_s);
        }
        // The next save of the page tells the truth about the slot.
        m_sandbox->clearOverrides();
        m_sandbox->clearRequests();
        view->saveItemsSettingCache();
        QVERIFY(waitForRequests(m_sandbox, kMerchant, kSet, 1));
        const QJsonObject third =
            m_sandbox->requestsTo(kMerchant, kSet).first().json.value(u"settings"_s).toArray().at(2).toObject();
        // The third entry of a later save carries a type only when the delete was refused.
        QCOMPARE(third.contains(u"type"_s), !agreed);
        view->close();
    }

    void emptyTileHasNoDelete()
    {
        HomeGridView *view = page(1, {});
        HomeGridItemView *tile = view->itemsArray().first();
        view->buttonLongPressed(tile, State::Began, view->slotFrame(0).center());
        // A lifted empty tile keeps its icon hidden.
        QVERIFY(tile->hidenIcon());
        view->buttonLongPressed(tile, State::Ended, view->slotFrame(0).center());
        QVERIFY(waitForRequests(m_sandbox, kMerchant, kSet, 1));
        m_sandbox->clearRequests();
        view->deleteView(tile);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        // Deleting an empty tile sends no set request, checked after the network goes quiet.
        QVERIFY(m_sandbox->requestsTo(kMerchant, kSet).isEmpty());
        view->close();
    }

    // ---- data options editor ----

    void editorPlacesAcrossTabsAndPages()
    {
        auto *editor = new ReportSettingViewController;
        // The position label reads "page-index", so the stored 1101 at page 1, index 3 shows as
        // "1-3".
        editor->setSettingsArray(parse(R"([{"type":1101,"index":3,"page":1}])"));
        auto *nav = new NavigationController(new ViewController);
        UiProbe::showRoot(nav);
        nav->pushViewController(editor, false);
        QVERIFY(UiProbe::waitForStack(nav, 2));
        QCOMPARE(editor->title(), u"数据选项"_s);
        QCOMPARE(editor->headerView()->items(), (QStringList{u"日"_s, u"周"_s, u"月"_s, u"季"_s, u"年"_s}));
        ReportItemViewController *day = editor->lists().at(0);
        QCOMPARE(day->cells().size(), 14);
        QVERIFY(day->cells().at(0)->btn_Selected()->isChecked());
        QCOMPARE(day->cells().at(0)->lbl_Position()->text(), u"1-3"_s);
        QCOMPARE(day->cells().at(0)->lbl_Title()->text(), u"本日交易次数"_s);

        QTest::mouseClick(day->cells().at(1)->btn_Selected(), Qt::LeftButton);
        // Ticking takes the first free slot: slot 1 of page 1, because slot 3 is taken.
        QCOMPARE(day->cells().at(1)->lbl_Position()->text(), u"1-1"_s);
        // The year tab shares the pages.
        QTest::mouseClick(editor->headerView()->buttonArray().at(4), Qt::LeftButton);
        ReportItemViewController *year = editor->lists().at(4);
        QCOMPARE(editor->contentScrollView()->currentWidget(), year);
        QCOMPARE(year->cells().size(), 18);
        QCOMPARE(year->dataList().first().type(), std::optional<qint64>(5101));
        QCOMPARE(year->dataList().at(9).type(), std::optional<qint64>(5201));
        QTest::mouseClick(year->cells().at(0)->btn_Selected(), Qt::LeftButton);
        // The year tab fills the same pages. Its first tick takes 1-2, and the next skips the
        // taken 1-3 and lands on 1-4.
        QCOMPARE(year->cells().at(0)->lbl_Position()->text(), u"1-2"_s);
        QTest::mouseClick(year->cells().at(1)->btn_Selected(), Qt::LeftButton);
        QCOMPARE(year->cells().at(1)->lbl_Position()->text(), u"1-4"_s);
        // Unticking clears the slot; ticking again takes the first free one.
        QTest::mouseClick(year->cells().at(0)->btn_Selected(), Qt::LeftButton);
        QVERIFY(!year->cells().at(0)->btn_Selected()->isChecked());
        QCOMPARE(year->cells().at(0)->lbl_Position()->text(), QString());
        QTest::mouseClick(year->cells().at(2)->btn_Selected(), Qt::LeftButton);
        QCOMPARE(year->cells().at(2)->lbl_Position()->text(), u"1-2"_s);

        // Fill the rest of the three pages, then one more is refused.
        for (qint64 type : TypeModel::typesOfPeriod(3)) {
            // place() is called on the page model directly, not through cells. It returns false
            // once all 18 slots (three pages of six) are taken.
            if (!editor->pages().place(type))
                break;
        }
        QTest::mouseClick(editor->headerView()->buttonArray().at(3), Qt::LeftButton);
        ReportItemViewController *quarter = editor->lists().at(3);
        QCOMPARE(quarter->cells().size(), 18);
        QTest::mouseClick(quarter->cells().at(0)->btn_Selected(), Qt::LeftButton);
        // A tick with no free slot shows the full text as an overlay and leaves the box unticked,
        // and type 4101 gets no slot.
        QVERIFY(overlayShown(ReportItemViewController::fullText()));
        QVERIFY(!quarter->cells().at(0)->btn_Selected()->isChecked());
        QVERIFY(!editor->pages().slotOf(4101));

        // Back saves every slot of the three pages, tells the home tab, and closes.
        int told = 0;
        editor->setBackCompletionBlock([&told] { ++told; });
        const QJsonArray expected = editor->pages().settings();
        // settings() lists occupied slots only. With all three pages full it has 18 entries, and
        // back sends exactly those once and calls the completion once.
        QCOMPARE(expected.size(), 18);
        editor->back();
        QVERIFY(UiProbe::waitForStack(nav, 1));
        QCOMPARE(told, 1);
        const auto sent = m_sandbox->requestsTo(kMerchant, kSet);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().json.value(u"settings"_s).toArray(), expected);
    }

    void editorBack_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<int>("requests");
        // Back sends nothing and skips the completion when nothing sits on pages 1 to 3. A setting
        // on page 4 alone counts as nothing.
        QTest::newRow("nothing placed") << QByteArray("[]") << false << 0;
        QTest::newRow("only page 4") << QByteArray(R"([{"type":1101,"index":1,"page":4}])") << false << 0;
        // Day cell 3 holds type 1104, and its tick takes 1-1, so the save carries that one entry.
        QTest::newRow("one tick") << QByteArray("[]") << true << 1;
    }

    void editorBack()
    {
        QFETCH(QByteArray, settings);
        QFETCH(bool, tick);
        QFETCH(int, requests);
        auto *editor = new ReportSettingViewController;
        editor->setSettingsArray(QJsonDocument::fromJson(settings).array());
        int told = 0;
        editor->setBackCompletionBlock([&told] { ++told; });
        auto *nav = new NavigationController(new ViewController);
        UiProbe::showRoot(nav);
        nav->pushViewController(editor, false);
        QVERIFY(UiProbe::waitForStack(nav, 2));
        if (tick)
            QTest::mouseClick(editor->lists().at(0)->cells().at(3)->btn_Selected(), Qt::LeftButton);
        // The left bar button is tapped as the merchant would tap it, instead of calling back().
        QTest::mouseClick(qobject_cast<QAbstractButton *>(editor->leftBarButtonItem()), Qt::LeftButton);
        QVERIFY(UiProbe::waitForStack(nav, 1));
        QCOMPARE(int(m_sandbox->requestsTo(kMerchant, kSet).size()), requests);
        QCOMPARE(told, requests);
        if (requests)
            QCOMPARE(m_sandbox->requestsTo(kMerchant, kSet).first().json.value(u"settings"_s).toArray(),
                     parse(R"([{"type":1104,"index":1,"page":1}])"));
    }

    void editorFailedSaveStaysOpen()
    {
        m_sandbox->setOverride(kMerchant, kSet, SandboxOverride::json({{u"status"_s, 1}, {u"des"_s, u"保存失败"_s}}));
        auto *editor = new ReportSettingViewController;
        editor->setSettingsArray(parse(R"([{"type":1101,"index":1,"page":1}])"));
        int told = 0;
        editor->setBackCompletionBlock([&told] { ++told; });
        auto *nav = new NavigationController(new ViewController);
        UiProbe::showRoot(nav);
        nav->pushViewController(editor, false);
        QVERIFY(UiProbe::waitForStack(nav, 2));
        editor->back();
        QVERIFY(overlayShown(u"保存失败"_s));
        // A refused save keeps the editor on top, shows the des text and does not call the
        // completion. The second back, with the override gone, succeeds, so exactly two saves are
        // sent.
        QCOMPARE(nav->topViewController(), editor);
        QCOMPARE(told, 0);
        m_sandbox->clearOverrides();
        editor->back();
        QVERIFY(UiProbe::waitForStack(nav, 1));
        QCOMPARE(told, 1);
        QCOMPARE(m_sandbox->requestsTo(kMerchant, kSet).size(), 2);
    }

    // ---- home screen ----

    void appearanceAsksForEverything()
    {
        NavigationController *nav = nullptr;
        HomeViewController *home = showHome(&nav);
        QVERIFY(home);
        QCOMPARE(home->title(), u"澄禾"_s);
        QVERIFY(waitForRequests(m_sandbox, kMerchant, u"merchant/getMerchantInfo"_s, 1));
        QTRY_COMPARE(home->lbl_UserName()->text(), u"澄禾体验店"_s);
        // The phone comes from the fixture's merchant record with the middle four digits masked.
        QCOMPARE(home->lbl_Phone()->text(), u"138****8000"_s);
        const auto ads = m_sandbox->requestsTo(u"public"_s, u"ad"_s);
        QCOMPARE(ads.size(), 1);
        QCOMPARE(ads.first().method, u"GET"_s);
        QVERIFY(ads.first().query.isEmpty());
        // One statistics request is sent per tile page, three in all. The banner is read once with
        // a plain GET.
        QCOMPARE(m_sandbox->requestsTo(kMerchant, kInfo).size(), 3);
        QTRY_VERIFY(home->imageScroll());
        QCOMPARE(home->imageArray().size(), 2);
        // Pages by number, records by slot.
        QCOMPARE(home->items(1).size(), 6);
        // Records are ordered by slot, so page 2's third record sits at slot 4.
        QCOMPARE(home->items(2).at(2).index, 4);
        for (HomeGridView *view : home->homeGridViewArray())
            QCOMPARE(view->x(), (view->page() - 1) * 375);

        // Another appearance: header and tiles again, the banner not.
        m_sandbox->clearRequests();
        auto *other = new ViewController;
        nav->pushViewController(other, false);
        QVERIFY(UiProbe::waitForStack(nav, 2));
        nav->popViewControllerAnimated(false);
        QVERIFY(UiProbe::waitForStack(nav, 1));
        // Appearing again re-reads the merchant record once and the tiles three times, but not the
        // banner.
        QVERIFY(waitForRequests(m_sandbox, kMerchant, kInfo, 3));
        QTRY_COMPARE(home->homeGridViewArray().size(), 3);
        QCOMPARE(m_sandbox->requestsTo(kMerchant, u"merchant/getMerchantInfo"_s).size(), 1);
        QVERIFY(m_sandbox->requestsTo(u"public"_s, u"ad"_s).isEmpty());
    }

    // The header's read of the merchant record failing (dropped, a server
    // error, no JSON, a garbled or a refused answer) leaves the record kept
    // at sign-in in the header, as 我 shows it: the picture, the shop name
    // and the phone, never a blank header.
    void aFailedRecordReadKeepsTheHeader_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("connection dropped") << u"drop"_s;
        QTest::newRow("server error") << u"500"_s;
        QTest::newRow("no JSON") << u"text"_s;
        QTest::newRow("garbled") << u"garbled"_s;
        QTest::newRow("refused") << u"refused"_s;
    }

    void aFailedRecordReadKeepsTheHeader()
    {
        QFETCH(QString, fault);
        TestKit::signIn({.phone = u"13912345678"_s, .name = u"湖滨小店"_s});
        const QString icon = m_sandbox->baseUrl() + u"root/shop/code-20001.png"_s;
        QJsonObject record = UserDataHelp::getMerchantInfo();
        record.insert(u"icon"_s, icon);
        UserDataHelp::setValue(u"merchantInfo"_s, record);
        const QString path = u"merchant/getMerchantInfo"_s;
        // The row's word picks the failing answer. "garbled" is a success status with a number for
        // des, and any other word ends at a refusal with status 1.
        m_sandbox->setOverride(kMerchant, path,
                               fault == u"drop"_s      ? SandboxOverride::drop()
                               : fault == u"500"_s     ? SandboxOverride::httpError(500)
                               : fault == u"text"_s    ? SandboxOverride::text("<html>网关维护中</html>", "text/html")
                               : fault == u"garbled"_s ? SandboxOverride::json({{u"status"_s, 0}, {u"des"_s, 123456789.25}})
                                                       : SandboxOverride::json({{u"status"_s, 1}, {u"des"_s, u"系统繁忙"_s}}));
        HomeViewController *home = showHome();
        QVERIFY(home);
        QVERIFY(waitForRequests(m_sandbox, kMerchant, path, 1));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(home->lbl_UserName()->text(), u"湖滨小店"_s);
        QCOMPARE(home->lbl_Phone()->text(), u"139****5678"_s);
        QVERIFY(!home->shopIcon()->pixmap().isNull());
        // The record's own picture, asked for as 我 asks for it.
        QCOMPARE(home->shopIcon()->property("circleImageUrl").toString(), icon);
    }

    // A tile page whose answer failed (dropped, refused or with a "des")
    // shows the failed state in its place, never a blank page; "重新加载"
    // asks for the pages again.
    void aFailedTilePageSaysSoAndAsksAgain_data()
    {
        QTest::addColumn<SandboxOverride>("failure");
        QTest::newRow("dropped") << SandboxOverride::drop();
        QTest::newRow("server error") << SandboxOverride::httpError(500);
        QTest::newRow("des") << SandboxOverride::json({{u"status"_s, 1}, {u"des"_s, u"查询失败"_s}});
    }
    void aFailedTilePageSaysSoAndAsksAgain()
    {
        QFETCH(SandboxOverride, failure);
        // The handler fails page 2 only and answers the other pages with an empty list, so the
        // failed state can be told apart from an empty page.
        m_sandbox->setHandler(kMerchant, kInfo, [failure](const SandboxRequest &request) {
            if (request.json.value(u"page"_s).toInt() == 2)
                return failure;
            return SandboxOverride::json({{u"status"_s, 0}, {u"statisticses"_s, QJsonArray()}});
        });
        auto *home = qobject_cast<HomeViewController *>(
            CommonHelp::viewControllerWithStoryboardName(AppScreenNames::kHomeStoryboard, AppScreenNames::kHomeVC));
        QVERIFY(home);
        UiProbe::showRoot(new NavigationController(home));
        QVERIFY(waitForRequests(m_sandbox, kMerchant, kInfo, 3));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        // The failed page has no grid view, so two of the three pages remain.
        QTRY_COMPARE(home->homeGridViewArray().size(), 2);
        QVERIFY(!home->failedPage(1));
        QVERIFY(!home->failedPage(3));
        NoInfoView *failed = home->failedPage(2);
        QVERIFY(failed);
        QVERIFY(failed->isVisibleTo(home->scrollViewContent()));
        // The failed view takes page 2's place: x 375, full width, and the tile page height
        // rounded to the nearest pixel.
        QCOMPARE(failed->geometry(), QRect(375, 0, 375, int(std::lround(HomeViewController::tilePageHeight(375)))));
        QCOMPARE(failed->lbl_Title()->text(), u"加载失败了~~"_s);

        m_sandbox->clearOverrides();
        m_sandbox->clearRequests();
        home->scrollToPage(2, false);
        // The pager is turned to page 2 first so the reload button is in view when it is clicked.
        QTest::mouseClick(failed->actionButton(), Qt::LeftButton);
        QVERIFY(waitForRequests(m_sandbox, kMerchant, kInfo, 3));
        QTRY_COMPARE(home->homeGridViewArray().size(), 3);
        QVERIFY(!home->failedPage(2));
    }

    void slotsOrderedByIndex()
    {
        m_sandbox->setHandler(kMerchant, kInfo, [](const SandboxRequest &request) {
            if (request.json.value(u"page"_s).toInt() != 2)
                return SandboxOverride::json({{u"status"_s, 0}, {u"statisticses"_s, QJsonArray()}});
            // Page 2 answers out of slot order, with the type as an integer, as a string and as a
            // double. All three read as the same integer types.
            return SandboxOverride::json({{u"status"_s, 0},
                                          {u"statisticses"_s, parse(R"([{"page":2,"index":5,"type":1105,"value":5},
                                                                        {"page":2,"index":2,"type":"1102","value":2},
                                                                        {"page":2,"index":3,"type":1103.0,"value":3}])")}});
        });
        HomeViewController *home = showHome();
        QVERIFY(home);
        QList<qint64> order;
        for (const StatisticsModel &model : home->items(2))
            order << model.index;
        QCOMPARE(order, (QList<qint64>{2, 3, 5}));
        HomeGridView *second = nullptr;
        for (HomeGridView *view : home->homeGridViewArray()) {
            if (view->page() == 2)
                second = view;
        }
        QVERIFY(second);
        QCOMPARE(typesOf(second->itemsArray()), u"-,1102,1103,-,1105,-"_s);
    }

    void olderReloadAnswersAreDropped()
    {
        HomeViewController *home = showHome();
        QVERIFY(home);
        // The first reload answers late; a second one overtakes it.
        m_sandbox->setHandler(kMerchant, kInfo, [](const SandboxRequest &request) {
            const int page = request.json.value(u"page"_s).toInt();
            const QJsonObject answer{{u"status"_s, 0},
                                     {u"statisticses"_s, QJsonArray{QJsonObject{{u"page"_s, page},
                                                                                {u"index"_s, 1},
                                                                                {u"type"_s, 1101},
                                                                                {u"value"_s, 111}}}}};
            // Every answer waits 600 ms and holds a single record with value 111, so a late answer
            // that won would show one tile per page.
            return SandboxOverride::json(answer).delayed(600);
        });
        home->setupHomeGridViewData();
        // Three requests come from showHome's first load and three from this reload.
        QVERIFY(waitForRequests(m_sandbox, kMerchant, kInfo, 3 + 3));
        m_sandbox->clearOverrides();
        home->setupHomeGridViewData();
        QTRY_COMPARE(home->homeGridViewArray().size(), 3);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(home->homeGridViewArray().size(), 3);
        // The fixture's pages are shown, not the late ones.
        QCOMPARE(home->items(1).size(), 6);
        QCOMPARE(home->pageControl()->numberOfPages(), 3);
    }

    void homeGeometry_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("banner");
        QTest::addColumn<double>("tileRow");
        // The banner is 113 high at width 375 and scales with width: 113 × 320 / 375 ≈ 96.427, and
        // 113 × 414 / 375 = 124.752. The tile row is 0.75 × width + 38, so 375 gives 319.25.
        QTest::newRow("320") << 320 << 96.42666666666668 << 278.0;
        QTest::newRow("375") << 375 << 113.0 << 319.25;
        QTest::newRow("414") << 414 << 124.752 << 348.5;
    }

    void homeGeometry()
    {
        QFETCH(int, width);
        QFETCH(double, banner);
        QFETCH(double, tileRow);
        QCOMPARE(HomeViewController::bannerHeight(width), banner);
        QCOMPARE(HomeViewController::tileRowHeight(width), tileRow);
        HomeViewController home;
        home.resize(width, 667);
        home.loadViewIfNeeded();
        QCOMPARE(home.scrollContent()->height(), int(std::lround(banner)));
        QCOMPARE(home.scrollViewContent()->width(), width);
        QCOMPARE(home.scrollViewContent()->widget()->width(), 3 * width);
        // The pager is one screen wide with content three screens wide, and 0.75 × width + 1
        // rounded high: 282 at width 375.
        QCOMPARE(home.scrollViewContent()->height(), int(std::lround(0.75 * width + 1)));
        // The rows are the screen's own: a relayout keeps them.
        home.resize(width + 10, 667);
        QResizeEvent resized(QSize(width + 10, 667), QSize(width, 667));
        QApplication::sendEvent(&home, &resized);
        // Deferred deletes are flushed so that any row widgets replaced during the relayout would
        // be gone before the row is compared.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(home.scrollViewContent()->width(), width + 10);
        QCOMPARE(home.tableView()->cellForRow(1, 0), home.scrollContent());
    }

    void pagerTurns()
    {
        HomeViewController *home = showHome();
        QVERIFY(home);
        QCOMPARE(home->pageControl()->currentPage(), 0);
        home->scrollToPage(3, false);
        // Page 3 is scroll offset 2 × 375. The page control counts from 0, so it shows 2.
        QCOMPARE(home->scrollViewContent()->horizontalScrollBar()->value(), 2 * 375);
        QCOMPARE(home->pageControl()->currentPage(), 2);
        // A click in the window on the dots' left half turns back one page,
        // on their right half forward again.
        PageControl *dots = home->pageControl();
        QWidget *window = home->window();
        // Taps reach the screen once its loading overlay is gone.
        QVERIFY(UserMoves::waitForNetworkQuiet());
        // The loading overlay would take the taps, so the taps wait until it is gone.
        QTRY_VERIFY(UiProbe::overlayTexts().isEmpty());
        // Each tap lands 5 points inside the dots' left or right edge. The left half turns back
        // one page, the right half forward one.
        QVERIFY(UserMoves::tapAt(window, dots->mapTo(window, QPoint(5, dots->height() / 2))));
        QTRY_COMPARE(dots->currentPage(), 1);
        QTRY_COMPARE(home->scrollViewContent()->horizontalScrollBar()->value(), 375);
        QVERIFY(UserMoves::tapAt(window, dots->mapTo(window, QPoint(dots->width() - 5, dots->height() / 2))));
        QTRY_COMPARE(dots->currentPage(), 2);
        QVERIFY(UserMoves::tapAt(window, dots->mapTo(window, QPoint(5, dots->height() / 2))));
        QTRY_COMPARE(dots->currentPage(), 1);
        QTRY_COMPARE(home->scrollViewContent()->horizontalScrollBar()->value(), 375);
        // Page 2 is drawn where the pager shows it.
        for (HomeGridView *view : home->homeGridViewArray()) {
            if (view->page() == 2)
                QCOMPARE(view->x(), home->scrollViewContent()->horizontalScrollBar()->value());
        }
    }

    void scanAnswers_data()
    {
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<bool>("pushed");
        // Status 100400 shows its des in an alert with a single action.
        QTest::newRow("100400") << QJsonObject{{u"status"_s, 100400}, {u"des"_s, u"D"_s}} << u"D"_s
                                << QStringList{u"知道了"_s} << false;
        // Only an https codeUrl pushes the code screen, which receives the URL as its data string.
        QTest::newRow("codeUrl") << QJsonObject{{u"status"_s, 0}, {u"codeUrl"_s, u"https://h/q.png"_s}} << QString()
                                 << QStringList() << true;
        // Customers pay to what the code says: one from plain http elsewhere is no code.
        QTest::newRow("http codeUrl") << QJsonObject{{u"status"_s, 0}, {u"codeUrl"_s, u"http://h/q.png"_s}}
                                      << u"获取不到商家二维码"_s << QStringList{u"知道了"_s} << false;
        QTest::newRow("empty") << QJsonObject{{u"status"_s, 0}} << u"获取不到商家二维码"_s << QStringList{u"知道了"_s}
                               << false;
        // Status -300 shows its des with a cancel action and a certify action.
        QTest::newRow("-300") << QJsonObject{{u"status"_s, -300}, {u"des"_s, u"D"_s}} << u"D"_s
                              << QStringList{u"取消"_s, u"立即认证"_s} << false;
    }

    void scanAnswers()
    {
        QFETCH(QJsonObject, answer);
        QFETCH(QString, message);
        QFETCH(QStringList, actions);
        QFETCH(bool, pushed);
        m_sandbox->setOverride(kMerchant, kQR, SandboxOverride::json(answer));
        NavigationController *nav = nullptr;
        HomeViewController *home = showHome(&nav);
        QVERIFY(home);
        QTest::mouseClick(home->btn_Scan(), Qt::LeftButton);
        if (pushed) {
            QVERIFY(UiProbe::waitForStack(nav, 2));
            auto *qr = qobject_cast<MerchantQRCodeViewController *>(nav->topViewController());
            QVERIFY(qr);
            QCOMPARE(qr->dataString(), u"https://h/q.png"_s);
            QVERIFY(!UiProbe::visibleAlert());
            return;
        }
        QVERIFY(UiProbe::waitForAlert());
        QCOMPARE(UiProbe::alertTitle(), u"温馨提示"_s);
        QCOMPARE(UiProbe::alertMessage(), message);
        QCOMPARE(UiProbe::alertActionTitles(), actions);
        // The des appears only in the alert, never also as an overlay, and nothing is pushed.
        QVERIFY(!UiProbe::overlayTexts().contains(u"D"_s));
        QCOMPARE(nav->viewControllers().size(), 1);
    }

    void certifyNowSelectsTheCertificationTab_data()
    {
        QTest::addColumn<bool>("subMerchant");
        QTest::newRow("merchant") << false;
        QTest::newRow("sub-merchant") << true;
    }

    void certifyNowSelectsTheCertificationTab()
    {
        QFETCH(bool, subMerchant);
        TestKit::signIn({.subMerchant = subMerchant});
        // The merchant record is overridden so its isSubMerchant flag matches the signed-in kind.
        m_sandbox->setOverride(u"merchant"_s, u"merchant/getMerchantInfo"_s,
                               SandboxOverride::json({{u"status"_s, 0},
                                                      {u"merchantInfo"_s, QJsonObject{{u"id"_s, 10086},
                                                                                      {u"name"_s, u"澄禾体验店"_s},
                                                                                      {u"phone"_s, u"13800138000"_s},
                                                                                      {u"isSubMerchant"_s, subMerchant}}}}));
        m_sandbox->setOverride(kMerchant, kQR, SandboxOverride::json({{u"status"_s, -300}, {u"des"_s, u"请先认证"_s}}));
        // The real certification tab, on another page than the one home asks for.
        registerMerchantScreens();
        auto *tabs = new TabBarController;
        UiProbe::showRoot(tabs);
        auto *homeStack = qobject_cast<NavigationStack *>(tabs->viewControllers().first());
        QVERIFY(homeStack);
        auto *home = qobject_cast<HomeViewController *>(homeStack->viewControllers().first());
        QVERIFY(home);
        ProductViewController *certification = nullptr;
        if (!subMerchant) {
            auto *certStack = qobject_cast<NavigationStack *>(tabs->viewControllers().at(1));
            QVERIFY(certStack);
            certification = qobject_cast<ProductViewController *>(certStack->viewControllers().first());
            QVERIFY(certification);
            // The certification tab is first set to its second page, so the later check shows that
            // certify moved it back to page 0.
            certification->setTabViewIndex(1);
        }
        QTRY_COMPARE(home->homeGridViewArray().size(), 3);
        QTest::mouseClick(home->btn_Scan(), Qt::LeftButton);
        QVERIFY(UiProbe::waitForAlert());
        QCOMPARE(UiProbe::alertMessage(), u"请先认证"_s);
        QVERIFY(UiProbe::clickAlertAction(u"立即认证"_s));
        QTRY_VERIFY(!UiProbe::visibleAlert());
        if (subMerchant) {
            // For a sub-merchant, certify closes the alert and stays on the home tab.
            QCOMPARE(tabs->selectedIndex(), 0);
            return;
        }
        QCOMPARE(tabs->selectedIndex(), 1);
        QCOMPARE(certification->tabViewIndex(), 0);
    }

    void clearWithoutData()
    {
        m_sandbox->setOverride(kMerchant, kInfo, SandboxOverride::json({{u"status"_s, 0}, {u"statisticses"_s, QJsonArray()}}));
        HomeViewController *home = showHome();
        QVERIFY(home);
        m_sandbox->clearRequests();
        QTest::mouseClick(home->btn_Clear(), Qt::LeftButton);
        QVERIFY(overlayShown(u"还未添加报表数据"_s));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        // Clearing with no tiles shows the overlay and sends no request at all.
        QVERIFY(m_sandbox->requests().isEmpty());
    }

    void clearWithData()
    {
        HomeViewController *home = showHome();
        QVERIFY(home);
        m_sandbox->clearRequests();
        m_sandbox->setOverride(kMerchant, kSetting,
                               SandboxOverride::json({{u"status"_s, 0},
                                                      {u"settings"_s, parse(R"([{"type":1101,"index":1,"page":1,"extra":"x"}])")}}));
        QTest::mouseClick(home->btn_Clear(), Qt::LeftButton);
        QVERIFY(waitForRequests(m_sandbox, kMerchant, kSet, 1));
        // Clear resends the stored settings without their types and keeps any other field, such as
        // "extra", then reloads all three pages.
        QCOMPARE(m_sandbox->requestsTo(kMerchant, kSet).first().json.value(u"settings"_s).toArray(),
                 parse(R"([{"index":1,"page":1,"extra":"x"}])"));
        QVERIFY(waitForRequests(m_sandbox, kMerchant, kInfo, 3));
        QTRY_COMPARE(home->homeGridViewArray().size(), 3);
    }

    void addOpensTheEditorAndItsSaveReloads()
    {
        NavigationController *nav = nullptr;
        HomeViewController *home = showHome(&nav);
        QVERIFY(home);
        // An empty tile of page 3 opens the editor through the add action.
        HomeGridView *third = nullptr;
        for (HomeGridView *view : home->homeGridViewArray()) {
            if (view->page() == 3)
                third = view;
        }
        QVERIFY(third);
        // Page 3's last tile is expected to be empty, and tapping it opens the editor.
        QTest::mouseClick(third->itemsArray().last(), Qt::LeftButton);
        QVERIFY(UiProbe::waitForStack(nav, 2));
        auto *editor = qobject_cast<ReportSettingViewController *>(nav->topViewController());
        QVERIFY(editor);
        QCOMPARE(editor->pages().items(1).size(), 6);
        // The editor loads the stored settings once, from the setting endpoint.
        QCOMPARE(m_sandbox->requestsTo(kMerchant, kSetting).size(), 1);
        m_sandbox->clearRequests();
        editor->back();
        QVERIFY(UiProbe::waitForStack(nav, 1));
        // The editor's completion and the appearance each reload.
        QVERIFY(waitForRequests(m_sandbox, kMerchant, kInfo, 6));
        QTRY_COMPARE(home->homeGridViewArray().size(), 3);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(home->homeGridViewArray().size(), 3);
    }

    void versionOffer_data()
    {
        QTest::addColumn<QString>("store");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<bool>("opened");
        // Versions compare part by part as numbers: 1.10 is newer than 1.9, although it is smaller
        // as a string.
        QTest::newRow("1.10 over 1.9") << u"1.10"_s << u"https://store.example/app/1"_s << true << true;
        QTest::newRow("equal") << u"1.9"_s << u"https://store.example/app/1"_s << false << false;
        QTest::newRow("older") << u"1.8.9"_s << u"https://store.example/app/1"_s << false << false;
        // A newer version is offered even when its store page uses plain http, but update does not
        // open that page.
        QTest::newRow("plain http store page") << u"2.0"_s << u"http://store.example/app/1"_s << true << false;
        // An empty store version means no lookup is configured, since init blanked the lookup
        // address.
        QTest::newRow("unknown") << QString() << QString() << false << false;
    }

    void versionOffer()
    {
        QFETCH(QString, store);
        QFETCH(QString, address);
        QFETCH(bool, offered);
        QFETCH(bool, opened);
        QCOMPARE(GuideHelp::getCurrentVersion(), u"1.9"_s);
        if (!store.isEmpty()) {
            Configuration::setValueForTesting(u"storeLookupUrl"_s, m_sandbox->storeLookupUrl());
            Configuration::setValueForTesting(u"storeAppId"_s, u"1000000001"_s);
            m_sandbox->setOverride(u"store"_s, u"lookup"_s,
                                   SandboxOverride::json({{u"resultCount"_s, 1},
                                                          {u"results"_s, QJsonArray{QJsonObject{{u"version"_s, store},
                                                                                                {u"trackViewUrl"_s, address}}}}}));
            QSignalSpy finished(VersionHelp::shareVersionHelp(), &VersionHelp::lookupFinished);
            GuideHelp::getNewVersion();
            // The lookup finishes before the home screen shows, so the offer can come up on its
            // first appearance.
            QVERIFY(finished.wait(5000));
        }
        HomeViewController *home = showHome();
        QVERIFY(home);
        if (!offered) {
            QVERIFY(UserMoves::waitForNetworkQuiet());
            QVERIFY(!UiProbe::visibleAlert());
            return;
        }
        QVERIFY(UiProbe::waitForAlert());
        QCOMPARE(UiProbe::alertTitle(), u"发现新版本V"_s + store);
        QCOMPARE(UiProbe::alertMessage(), u"发现新大陆，快来更新吧~"_s);
        QCOMPARE(UiProbe::alertActionTitles(), (QStringList{u"稍后再说"_s, u"立即更新"_s}));
        QVERIFY(UiProbe::clickAlertAction(u"立即更新"_s));
        // Only the https store page reaches the URL catcher.
        QCOMPARE(m_catcher.opened, opened ? QList<QUrl>{QUrl(address)} : QList<QUrl>{});
    }

    // A read of the home tab that fails while "发现新版本" is up says so
    // beneath the alert, never over it: the alert stays in sight and takes
    // the merchant's taps.
    void aToastLiesNotOverTheVersionOffer_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("path");
        QTest::addColumn<SandboxOverride>("fault");
        QTest::newRow("the record, HTTP 500") << kMerchant << u"merchant/getMerchantInfo"_s
                                              << SandboxOverride::httpError(500);
        QTest::newRow("the record, dropped") << kMerchant << u"merchant/getMerchantInfo"_s << SandboxOverride::drop();
        QTest::newRow("the tiles, HTTP 500") << kMerchant << kInfo << SandboxOverride::httpError(500);
    }
    void aToastLiesNotOverTheVersionOffer()
    {
        QFETCH(QString, server);
        QFETCH(QString, path);
        QFETCH(SandboxOverride, fault);
        Configuration::setValueForTesting(u"storeLookupUrl"_s, m_sandbox->storeLookupUrl());
        Configuration::setValueForTesting(u"storeAppId"_s, u"1000000001"_s);
        m_sandbox->setOverride(
            u"store"_s, u"lookup"_s,
            SandboxOverride::json({{u"resultCount"_s, 1},
                                   {u"results"_s, QJsonArray{QJsonObject{{u"version"_s, u"2.0"_s},
                                                                         {u"trackViewUrl"_s, u"https://store.example/app/1"_s}}}}}));
        QSignalSpy finished(VersionHelp::shareVersionHelp(), &VersionHelp::lookupFinished);
        GuideHelp::getNewVersion();
        QVERIFY(finished.wait(5000));
        // The failure is delayed 300 ms so it lands after the version alert is already up.
        m_sandbox->setOverride(server, path, fault.delayed(300));
        auto *home = qobject_cast<HomeViewController *>(
            CommonHelp::viewControllerWithStoryboardName(AppScreenNames::kHomeStoryboard, AppScreenNames::kHomeVC));
        QVERIFY(home);
        UiProbe::showRoot(new NavigationController(home));
        AlertController *alert = UiProbe::waitForAlert();
        QVERIFY(alert);
        QCOMPARE(UiProbe::alertTitle(), u"发现新版本V2.0"_s);
        // The failure's word comes while the offer is up.
        QTRY_VERIFY(UserMoves::overlayShown(JYWNetworkingHelp::serverErrorText())
                    || UserMoves::overlayShown(JYWNetworkingHelp::offlineText()));
        QWidget *window = alert->window();
        QPushButton *later = nullptr;
        for (QPushButton *button : alert->findChildren<QPushButton *>()) {
            if (button->text() == u"稍后再说"_s)
                later = button;
        }
        QVERIFY(later);
        const QPoint at = later->mapTo(window, later->rect().center());
        // childAt returns the topmost widget at the point, so a toast lying over the later button
        // would be returned instead of the alert or one of its children.
        QWidget *top = window->childAt(at);
        QVERIFY2(top && (top == alert || alert->isAncestorOf(top)),
                 top ? top->metaObject()->className() : "nothing");
        QVERIFY(UserMoves::tapAt(window, at));
        QTRY_VERIFY(!UiProbe::visibleAlert());
    }

    void bannerTap_data()
    {
        QTest::addColumn<QString>("srcURL");
        QTest::addColumn<bool>("opens");
        // Only the https row pushes the details page. The file and javascript addresses leave the
        // stack at one screen.
        QTest::newRow("web page") << u"https://www.chenghe.example/ad/1"_s << true;
        QTest::newRow("file") << u"file:///etc/passwd"_s << false;
        QTest::newRow("script") << u"javascript:alert(1)"_s << false;
    }

    void bannerTap()
    {
        QFETCH(QString, srcURL);
        QFETCH(bool, opens);
        m_sandbox->setOverride(u"public"_s, u"ad"_s,
                               SandboxOverride::json({{u"status"_s, 0},
                                                      {u"adList"_s, QJsonArray{QJsonObject{{u"index"_s, 1},
                                                                                           {u"imageURL"_s, m_sandbox->rootUrl() + u"banner/ad1.png"_s},
                                                                                           {u"srcURL"_s, srcURL}}}}}));
        NavigationController *nav = nullptr;
        HomeViewController *home = showHome(&nav);
        QVERIFY(home);
        QTRY_VERIFY(home->imageScroll());
        QCOMPARE(home->imageScroll()->imagesPathArray().first().srcURL, srcURL);
        home->imageScroll()->tapImageClick();
        if (!opens) {
            QVERIFY(UiProbe::waitForStillness());
            QCOMPARE(nav->viewControllers().size(), 1);
            return;
        }
        QVERIFY(UiProbe::waitForStack(nav, 2));
        auto *page = qobject_cast<ProblemDetailsViewController *>(nav->topViewController());
        QVERIFY(page);
        QCOMPARE(page->name(), u"详情信息"_s);
        QCOMPARE(page->fullUrl(), srcURL);
    }

    // ---- payment code ----

    void paymentCodeScreen()
    {
        const QString address = m_sandbox->rootUrl() + u"qrcode.png?text=abc"_s;
        // The spy records every URL the shared loader starts to fetch, so the test can confirm the
        // code screen asked for the given address.
        QSignalSpy asked(UrlImageLoader::shared(), &UrlImageLoader::requestStarted);
        auto *qr = qobject_cast<MerchantQRCodeViewController *>(
            CommonHelp::viewControllerWithStoryboardName(AppScreenNames::kHomeStoryboard, MerchantScreens::kMerchantQrCodeVC));
        QVERIFY(qr);
        qr->setDataString(address);
        auto *nav = new NavigationController(new ViewController);
        UiProbe::showRoot(nav);
        nav->pushViewController(qr, false);
        QVERIFY(UiProbe::waitForStack(nav, 2));
        QCOMPARE(qr->title(), u"二维码展示"_s);
        QCOMPARE(qr->lbl_ShopName()->text(), u"澄禾体验店"_s);
        QVERIFY(!qr->iconImageView()->pixmap().isNull());
        QTRY_VERIFY(!asked.isEmpty());
        QCOMPARE(asked.first().first().toUrl(), QUrl(address));
        QVERIFY(waitForRequests(m_sandbox, u"pages"_s, u"qrcode.png"_s, 1));
        // The downloaded code replaces the placeholder.
        const QImage placeholder = qr->QRImageView()->pixmap().toImage();
        QTRY_VERIFY(qr->QRImageView()->pixmap().toImage() != placeholder);
    }

    // The screen itself loads the code from the server's kind of address
    // only: https, or http on this machine (the sandbox).
    void paymentCodeOverPlainHttpIsNotLoaded()
    {
        QSignalSpy asked(UrlImageLoader::shared(), &UrlImageLoader::requestStarted);
        auto *qr = new MerchantQRCodeViewController;
        qr->setDataString(u"http://pay.example.com/qrcode.png?text=abc"_s);
        auto *nav = new NavigationController(new ViewController);
        UiProbe::showRoot(nav);
        nav->pushViewController(qr, false);
        QVERIFY(UiProbe::waitForStack(nav, 2));
        // An http address off this machine keeps the placeholder, and the loader is never asked.
        // If it is asked, the failure message names the requested URL.
        QVERIFY(!qr->QRImageView()->pixmap().isNull());
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QVERIFY2(asked.isEmpty(), qPrintable(asked.value(0).value(0).toUrl().toString()));
    }

    void paymentCodeThatDoesNotLoadKeepsThePlaceholder()
    {
        const QString address = m_sandbox->rootUrl() + u"missing.png"_s;
        auto *qr = new MerchantQRCodeViewController;
        qr->setDataString(address);
        auto *nav = new NavigationController(new ViewController);
        UiProbe::showRoot(nav);
        nav->pushViewController(qr, false);
        QVERIFY(UiProbe::waitForStack(nav, 2));
        const QImage placeholder = qr->QRImageView()->pixmap().toImage();
        QVERIFY(!placeholder.isNull());
        QVERIFY(waitForRequests(m_sandbox, u"pages"_s, u"missing.png"_s, 1));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        // A download that fails leaves the placeholder in place and shows no alert and no overlay.
        QCOMPARE(qr->QRImageView()->pixmap().toImage(), placeholder);
        QVERIFY(!UiProbe::visibleAlert());
        QVERIFY(UiProbe::overlayTexts().isEmpty());
    }
};

APP_TEST_MAIN(TestHome)
#include "tst_home.moc"
