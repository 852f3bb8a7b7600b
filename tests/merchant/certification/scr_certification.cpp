/*
 * Renders pictures of the certification tab, the legal-person and store forms, the read-only
 * review pages and the map picker against the sandbox. Each slot signs in on a reset device,
 * clears sandbox overrides, builds a fresh navigation stack shown as the window's root, and pushes
 * the screen under test with a forged authorisation answer. It then fills the screen by simulated
 * typing and photo picking and calls render with a picture name. initTestCase must run first: it
 * installs a position source that yields no feed and points map tiles and reverse geocoding at the
 * sandbox.
 */
#include "merchant/certification/CertificationTestKit.h"
#include "merchant/MerchantScreens.h"
#include "merchant/certification/IDCardViewController.h"
#include "merchant/certification/MapViewController.h"
#include "merchant/certification/ProductViewController.h"
#include "merchant/certification/StoreInformationViewController.h"
#include "net/Configuration.h"
#include "platform/PositionSource.h"
#include "support/TestKit.h"
#include "support/TestMain.h"
#include "ui/BaseTextField.h"
#include "ui/TabBarBase.h"

#include <QPlainTextEdit>

using namespace CertificationTestKit;
using TestKit::render;

// Pictures of the certification screens on the sandbox, for review by eye.
class CertificationScreensPictures : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;

    // Builds the screen from the product storyboard. Screens derived from CertificationForm get
    // the answer as their auth model before the push, so they lay out for that state. Returns
    // nullptr when the identifier builds another class or the stack never reaches one level
    // deeper.
    template <typename Screen>
    Screen *push(NavigationStack *stack, const QString &identifier, const QJsonObject &answer = {})
    {
        auto *screen = qobject_cast<Screen *>(
            CommonHelp::viewControllerWithStoryboardName(MoneyScreens::kProductStoryboard, identifier));
        if (!screen)
            return nullptr;
        if constexpr (std::is_base_of_v<CertificationForm, Screen>)
            screen->setUserAuthInfoModel(BaseModel::modelWithDictionary<UserAuthInfoModel>(answer));
        // Depth is read before the push, so the wait also works on a stack that already holds
        // earlier screens, as in readOnlyPages.
        const int depth = int(stack->viewControllers().size());
        stack->pushViewController(screen, false);
        return UiProbe::waitForStack(stack, depth + 1) ? screen : nullptr;
    }

    NavigationStack *freshStack()
    {
        // A plain root screen sits under the pushed one, so each form has a screen to go back to,
        // as it does in the app.
        auto *stack = new NavigationController(new ViewController);
        UiProbe::showRoot(stack);
        return stack;
    }

private slots:
    void initTestCase()
    {
        setUpApp();
        // No position source here: the map stays at the configured centre.
        PositionSource::setSourceFactoryForTesting(
            [](std::function<void(const GeoCoordinate &)>, std::function<void()>) -> std::unique_ptr<PositionFeed> {
                return nullptr;
            });
        // Both addresses are built from the sandbox's base URL, so tile and geocoder requests go
        // to the sandbox.
        Configuration::setValueForTesting(QStringLiteral("mapTileUrl"),
                                          m_sandbox->baseUrl() + QStringLiteral("tiles/{z}/{x}/{y}.png"));
        Configuration::setValueForTesting(QStringLiteral("geocoderUrl"),
                                          m_sandbox->baseUrl() + QStringLiteral("geocode/reverse"));
    }

    void init()
    {
        TestKit::resetDevice();
        TestKit::signIn();
        // An override set by the previous slot, such as the tab's answer, would otherwise still
        // apply here.
        m_sandbox->clearOverrides();
    }

    void tab_data()
    {
        QTest::addColumn<QJsonObject>("answer");
        // Each row forges an answer with legal, store, cards and percent in that order; the data
        // tag is also the picture's name.
        QTest::newRow("certification-tab") << authInfo(3, 1, 1, 75);
        QTest::newRow("certification-tab-refused") << authInfo(2, 4, 0, 25);
        QTest::newRow("certification-tab-undefined") << authInfo(0, 7, 0, 0);
    }

    void tab()
    {
        QFETCH(QJsonObject, answer);
        m_sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("auth/getMerchantAuthInfo"),
                               SandboxOverride::json(answer));
        // Shows the app's own start-up controller, so the tab bar and the tab are built as in the
        // app; index 1 is the certification tab.
        UiProbe::showRoot(CommonHelp::showCurrentController());
        auto *tabs = qobject_cast<TabBarBase *>(UiProbe::window()->rootViewController());
        QVERIFY(tabs);
        tabs->setSelectedIndex(1);
        auto *stack = qobject_cast<NavigationStack *>(tabs->selectedViewController());
        QVERIFY(stack);
        auto *tab = qobject_cast<ProductViewController *>(stack->topViewController());
        QVERIFY(tab);
        // Three rows (legal person, store, bank card) mean the forged answer has been read.
        QTRY_COMPARE(tab->tableView()->numberOfRows(0), 3);
        render(QString::fromLatin1(QTest::currentDataTag()));
    }

    void legalPersonForm()
    {
        NavigationStack *stack = freshStack();
        auto *form = push<IDCardViewController>(stack, MerchantScreens::kIDCardVC, authInfo(0, 0, 0));
        QVERIFY(form);
        render(QStringLiteral("certification-legal-empty"), {.withoutOverlays = true});
        type(form->txt_Name(), QStringLiteral("张三"));
        type(form->txt_IDCard(), QStringLiteral("11010519491231002X"));
        type(form->lbl_UserPhone(), QStringLiteral("13800138000"));
        // Three distinct colours make the front, back and holding photo slots easy to tell apart
        // in the picture.
        QVERIFY(pickPhoto(form->btn_Front(), photo(QColor(0x99, 0xbb, 0xdd))));
        QVERIFY(pickPhoto(form->btn_Reverse(), photo(QColor(0xdd, 0xbb, 0x99))));
        QVERIFY(pickPhoto(form->btn_Hold(), photo(QColor(0xbb, 0xdd, 0x99))));
        render(QStringLiteral("certification-legal-filled"), {.withoutOverlays = true});

        // A second, fresh stack for the refused state: legal status 2 with a reason, so the
        // refusal header shows.
        stack = freshStack();
        QVERIFY(push<IDCardViewController>(stack, MerchantScreens::kIDCardVC,
                                           authInfo(2, 0, 0, 0, QStringLiteral("身份证照片模糊，请重新拍摄清晰的照片"))));
        render(QStringLiteral("certification-legal-refused"), {.withoutOverlays = true});
    }

    void storeForm()
    {
        NavigationStack *stack = freshStack();
        auto *form = push<StoreInformationViewController>(stack, MerchantScreens::kStoreInformationVC,
                                                          authInfo(3, 2, 0));
        QVERIFY(form);
        render(QStringLiteral("certification-store-refused"), {.withoutOverlays = true});
        type(form->txt_Name(), QStringLiteral("澄禾小店"));
        type(form->txt_Phone(), QStringLiteral("05718888666"));
        type(form->txt_Register(), QStringLiteral("330106000123456"));
        type(form->txt_Address(), QStringLiteral("杭州市上城区平海路1号"));
        QVERIFY(pickPhoto(form->btn_Photo(), photo(QColor(0xee, 0xdd, 0xaa))));
        // The place is set directly instead of through the map screen, which mapPicker pictures on
        // its own.
        PlaceModel place;
        place.name = QStringLiteral("澄禾广场");
        place.address = QStringLiteral("平海路88号, 杭州市, 浙江省, 中国");
        place.longitude = 120.1551;
        place.latitude = 30.2741;
        form->setPlace(place);
        // Scrolls to the map address box so the chosen place is inside the picture.
        form->tableView()->ensureWidgetVisible(form->txt_mapAddress());
        render(QStringLiteral("certification-store-filled"), {.withoutOverlays = true});
    }

    void readOnlyPages()
    {
        NavigationStack *stack = freshStack();
        // Both read-only pages go on the same stack; each is given time to settle before its
        // picture is taken.
        QVERIFY(push<ViewController>(stack, MerchantScreens::kIDCardUpdateVC));
        QVERIFY(UiProbe::waitForStillness());
        render(QStringLiteral("certification-legal-review"), {.withoutOverlays = true});
        QVERIFY(push<ViewController>(stack, MerchantScreens::kStoreUpdateVC));
        QVERIFY(UiProbe::waitForStillness());
        render(QStringLiteral("certification-store-review"), {.withoutOverlays = true});
    }

    void mapPicker()
    {
        NavigationStack *stack = freshStack();
        // Pushed straight onto the stack instead of from the store form, so no location access
        // check comes first.
        auto *map = new MapViewController;
        stack->pushViewController(map, false);
        QVERIFY(UiProbe::waitForStack(stack, 2));
        // Waits for five list rows and for tiles to have loaded with none pending, so the picture
        // shows a finished map.
        QTRY_COMPARE(map->tableView()->numberOfRows(0), 5);
        QTRY_VERIFY(map->mapView()->loadedTileCount() > 0 && map->mapView()->pendingTileCount() == 0);
        render(QStringLiteral("certification-map"), {.withoutOverlays = true});
    }

    void cleanup()
    {
        // Reset after each slot as well, so the last slot leaves no signed-in state behind.
        TestKit::resetDevice();
    }
};

APP_TEST_MAIN(CertificationScreensPictures)
#include "scr_certification.moc"
