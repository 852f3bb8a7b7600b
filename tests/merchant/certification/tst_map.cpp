/*
 * Tests the merchant map picker and the pieces under it: Web Mercator tile maths, the map tile
 * view, the reverse geocoder and the position source. Every test runs against a local sandbox
 * server whose base URL the configuration points at, so each request can be counted, inspected,
 * delayed or answered with an override. The position source is swapped for a hand-driven feed,
 * which lets a test deliver fixes whenever it needs them. The last tests open the picker inside a
 * navigation stack and check the searches, the place list, the form it fills and the disk tile
 * cache.
 */
#include "merchant/certification/CertificationTestKit.h"
#include "merchant/certification/AddressDetailCell.h"
#include "merchant/MerchantScreens.h"
#include "merchant/certification/MapViewController.h"
#include "merchant/certification/StoreInformationViewController.h"
#include "net/Configuration.h"
#include "net/JYWNetworkingHelp.h"
#include "platform/ImageDecoder.h"
#include "platform/MapTileView.h"
#include "platform/PositionSource.h"
#include "platform/ReverseGeocoder.h"
#include "platform/WebMercator.h"
#include "support/TestMain.h"
#include "support/UserMoves.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>

using namespace CertificationTestKit;

namespace {

// A position source the test moves by hand.
class HandPositionSource : public PositionFeed
{
public:
    // The factory hands in the callback that carries fixes back to the position source; deliver()
    // is the only thing that calls it.
    explicit HandPositionSource(std::function<void(const GeoCoordinate &)> fixes)
        : m_fixes(std::move(fixes))
    {
        // Each new feed becomes the one tests reach through s_last, so after a map opens it is the
        // feed that map's position source created.
        s_last = this;
    }
    ~HandPositionSource() override
    {
        // Only the feed still recorded clears the pointer, so destroying an older feed never nulls
        // out a newer one.
        if (s_last == this)
            s_last = nullptr;
    }
    // Most recently built feed, or null once it is destroyed; tests read it right after opening a
    // map.
    static inline HandPositionSource *s_last = nullptr;
    // Flipped only by start() and stop(), so a test can see whether the position source is still
    // asking for fixes.
    bool running = false;

    void deliver(const GeoCoordinate &coordinate) { m_fixes(coordinate); }
    void start() override { running = true; }
    void stop() override { running = false; }

private:
    std::function<void(const GeoCoordinate &)> m_fixes;
};

// Builds a JSON list of count places in the geocoder's array form, named prefix plus index; for
// example, prefix "新" and i = 1 gives name "新1".
QByteArray placesJson(const QString &prefix, int count)
{
    QJsonArray list;
    // Each place moves 0.001 degrees from the last, so the coordinates differ: i = 2 gives lat
    // "30.272000" and lon "120.152000".
    for (int i = 0; i < count; ++i)
        list.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("%1%2").arg(prefix).arg(i)},
                                {QStringLiteral("display_name"), QStringLiteral("%1路%2号, 杭州市").arg(prefix).arg(i)},
                                {QStringLiteral("lat"), QString::number(30.27 + i * 0.001, 'f', 6)},
                                {QStringLiteral("lon"), QString::number(120.15 + i * 0.001, 'f', 6)}});
    // Compact output keeps the body in the same form as a one-line server answer.
    return QJsonDocument(list).toJson(QJsonDocument::Compact);
}

// Texts separated by "|"; "" is no text at all.
QStringList texts(const char *joined)
{
    const QString all = QString::fromUtf8(joined);
    // The empty case is needed because splitting an empty QString yields one empty string, not an
    // empty list.
    return all.isEmpty() ? QStringList() : all.split(u'|');
}

// Returns the name shown in each row of section 0, in row order; a row whose cell is not an
// AddressDetailCell adds an empty string, so the list length always matches the row count.
QStringList shownNames(MapViewController *map)
{
    QStringList names;
    for (int row = 0; row < map->tableView()->numberOfRows(0); ++row) {
        auto *cell = qobject_cast<AddressDetailCell *>(map->tableView()->cellForRow(0, row));
        names << (cell ? cell->name->text() : QString());
    }
    return names;
}

// A drag across the map with the mouse, as a merchant moves it.
void drag(QWidget *map, const QPoint &from, const QPoint &to)
{
    // Press, one move with the left button held, then release; the move is sent directly because
    // QTest has no drag with a button down.
    QTest::mousePress(map, Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), map->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    // sendEvent is synchronous, so the map has handled the move before the release arrives.
    QApplication::sendEvent(map, &move);
    QTest::mouseRelease(map, Qt::LeftButton, Qt::NoModifier, to);
}

} // namespace

// Each private slot is one test; QtTest runs init before and cleanup after every one, and
// initTestCase once first.
class MapTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tileMaths_data();
    void tileMaths();
    void tileAddressAndWrapping();
    void geocoderReadsAnswers_data();
    void geocoderReadsAnswers();
    void geocoderAsksTheService();
    void geocoderFailures();
    void geocoderAnswerOverTheLimitIsBroken();
    void mapAddressesOverPlainHttpAreNotUsed();

    void pickerListsPlacesAroundThePin();
    void lateAnswerIsDropped();
    void failedSearchKeepsTheListAndEmptyOneClearsIt();
    void firstFixCentresTheMapOnce();
    void defaultSourceComesFromThePlugin();
    void tappedPlaceGoesToTheForm();
    void tilesComeBackFromTheDiskCache();

private:
    // Builds a fresh navigation stack with the map pushed on top; returns null if the stack never
    // reaches two controllers.
    MapViewController *openMap();

    // Local server that plays both the tile service and the geocoder for every test.
    SandboxFixture sandbox;
};

namespace {
void useHandSource()
{
    // The second callback the factory receives is dropped; the hand feed only reports fixes.
    PositionSource::setSourceFactoryForTesting(
        [](std::function<void(const GeoCoordinate &)> fixes, std::function<void()>) -> std::unique_ptr<PositionFeed> {
            return std::make_unique<HandPositionSource>(std::move(fixes));
        });
}
} // namespace

void MapTest::initTestCase()
{
    // The hand source is installed once here; defaultSourceComesFromThePlugin removes it for a
    // while and must put it back.
    setUpApp();
    useHandSource();
}

void MapTest::init()
{
    // Each test starts from a reset, signed-in device and a sandbox with no overrides and no
    // recorded requests, so request counts begin at zero.
    TestKit::resetDevice();
    TestKit::signIn();
    sandbox->clearOverrides();
    sandbox->clearRequests();
    // Tile and geocoder URLs point at the sandbox, so no test reaches a real map service.
    Configuration::setValueForTesting(QStringLiteral("mapTileUrl"), sandbox->baseUrl() + QStringLiteral("tiles/{z}/{x}/{y}.png"));
    Configuration::setValueForTesting(QStringLiteral("geocoderUrl"), sandbox->baseUrl() + QStringLiteral("geocode/reverse"));
    // The default centre is the coordinate later tests expect in the first search and under the
    // pin.
    Configuration::setValueForTesting(QStringLiteral("mapDefaultLatitude"), QStringLiteral("30.2741"));
    Configuration::setValueForTesting(QStringLiteral("mapDefaultLongitude"), QStringLiteral("120.1551"));
}

void MapTest::cleanup()
{
    TestKit::resetDevice();
}

MapViewController *MapTest::openMap()
{
    // The root controller gives the stack a depth of one, so the pushed map makes a depth of two.
    auto *stack = new NavigationController(new ViewController);
    UiProbe::showRoot(stack);
    auto *map = new MapViewController;
    stack->pushViewController(map, false);
    return UiProbe::waitForStack(stack, 2) ? map : nullptr;
}

// Expected values follow Web Mercator with 256-pixel tiles, where the world is 256·2^zoom pixels
// wide; the origin at zoom 0 sits at (128, 128), and at zoom 1 at (256, 256).
void MapTest::tileMaths_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<double>("pixelX");
    QTest::addColumn<double>("pixelY");
    QTest::addColumn<int>("tileX");
    QTest::addColumn<int>("tileY");
    QTest::newRow("origin, z0") << 0.0 << 0.0 << 0 << 128.0 << 128.0 << 0 << 0;
    QTest::newRow("origin, z1") << 0.0 << 0.0 << 1 << 256.0 << 256.0 << 1 << 1;
    // Tile indices are pixel divided by 256 and rounded down: 130978.94 / 256 ≈ 511.6 gives tile
    // 511, and 87169.57 / 256 ≈ 340.5 gives tile 340.
    QTest::newRow("London, z10") << 51.5074 << -0.1278 << 10 << 130978.93888 << 87169.57060 << 511 << 340;
    // 6994120.76 / 256 ≈ 27320.8 gives tile 27320 at zoom 15; the same tile address appears in
    // tileAddressAndWrapping.
    QTest::newRow("Hangzhou, z15") << 30.2741 << 120.1551 << 15 << 6994120.75861 << 3453546.42659 << 27320 << 13490;
    QTest::newRow("Sydney, z12") << -33.8688 << 151.2093 << 12 << 964717.00821 << 629242.33267 << 3768 << 2457;
}

void MapTest::tileMaths()
{
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(int, zoom);
    QFETCH(double, pixelX);
    QFETCH(double, pixelY);
    QFETCH(int, tileX);
    QFETCH(int, tileY);
    const QPointF pixel = WebMercator::coordinateToPixel(GeoCoordinate(latitude, longitude), zoom);
    // Pixels must match within a thousandth; on failure the message prints the computed value to
    // five places.
    QVERIFY2(qAbs(pixel.x() - pixelX) < 1e-3, qPrintable(QString::number(pixel.x(), 'f', 5)));
    QVERIFY2(qAbs(pixel.y() - pixelY) < 1e-3, qPrintable(QString::number(pixel.y(), 'f', 5)));
    QCOMPARE(WebMercator::tileForPixel(pixel), QPoint(tileX, tileY));
    // The round trip back to degrees must agree within 1e-9, so the forward and inverse
    // projections must match.
    const GeoCoordinate back = WebMercator::pixelToCoordinate(pixel, zoom);
    QVERIFY(qAbs(back.latitude() - latitude) < 1e-9);
    QVERIFY(qAbs(back.longitude() - longitude) < 1e-9);
}

void MapTest::tileAddressAndWrapping()
{
    // Only the {z}, {x} and {y} placeholders are replaced; the query string passes through
    // untouched.
    QCOMPARE(MapTileView::tileUrl(QStringLiteral("https://t.example/{z}/{x}/{y}.png?k=1"), 15, 27320, 13490),
             QUrl(QStringLiteral("https://t.example/15/27320/13490.png?k=1")));
    // At zoom 3 there are 2^3 = 8 tile columns, so column -1 wraps to 7, 8 wraps to 0, and 5
    // stays.
    QCOMPARE(WebMercator::wrapTileX(-1, 3), 7);
    QCOMPARE(WebMercator::wrapTileX(8, 3), 0);
    QCOMPARE(WebMercator::wrapTileX(5, 3), 5);
    // Beyond the date line the longitude comes back into range.
    const GeoCoordinate east = WebMercator::pixelToCoordinate(QPointF(256 * 1.25, 128), 0);
    QVERIFY(qAbs(east.longitude() - (-90.0)) < 1e-9);
    // The first centre some phones start at (latitude 121) is no coordinate.
    QVERIFY(!WebMercator::isValidCoordinate(GeoCoordinate(121, 112)));
    // The view maps its own centre to its centre coordinate and back.
    MapTileView view;
    // In a 375 by 300 view the middle is (187.5, 150), the point checked against the centre
    // coordinate.
    view.resize(375, 300);
    view.setZoomLevel(15);
    view.setCenterCoordinate(GeoCoordinate(30.2741, 120.1551));
    const GeoCoordinate centre = view.convertPoint(QPointF(187.5, 150));
    QVERIFY(qAbs(centre.latitude() - 30.2741) < 1e-9);
    QVERIFY(qAbs(centre.longitude() - 120.1551) < 1e-9);
    const QPointF at = view.convertCoordinate(GeoCoordinate(30.2741, 120.1551));
    QVERIFY(qAbs(at.x() - 187.5) < 1e-6 && qAbs(at.y() - 150) < 1e-6);
    // Zoom stays within what tile services offer.
    view.setZoomLevel(25);
    QCOMPARE(view.zoomLevel(), MapTileView::kMaxZoom);
    view.setZoomLevel(0);
    QCOMPARE(view.zoomLevel(), MapTileView::kMinZoom);
}

void MapTest::geocoderReadsAnswers_data()
{
    // Each row feeds one raw body to readAnswer and lists the error code, names and addresses it
    // must produce, in order.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("addresses");
    // Latitude and longitude are read whether they arrive as strings or as JSON numbers, and list
    // order is kept.
    QTest::newRow("list in order")
        << QByteArray(R"([{"name":"乙","display_name":"乙路2号, 杭州","lat":"30.1","lon":"120.2"},)"
                      R"({"name":"甲","display_name":"甲路1号, 杭州","lat":30.2,"lon":120.3}])")
        << int(ReverseGeocoder::NoError) << texts("乙|甲") << texts("乙路2号, 杭州|甲路1号, 杭州");
    // A lone object counts as one place; with no name, the name is the address up to its first
    // comma.
    QTest::newRow("one place, name from the address")
        << QByteArray(R"({"display_name":"平海路1号, 上城区, 杭州市","lat":"30.25","lon":"120.16"})")
        << int(ReverseGeocoder::NoError) << texts("平海路1号") << texts("平海路1号, 上城区, 杭州市");
    QTest::newRow("wrapped list") << QByteArray(R"({"places":[{"name":"丙","display_name":"丙","lat":"1","lon":"2"}]})")
                                  << int(ReverseGeocoder::NoError) << texts("丙") << texts("丙");
    QTest::newRow("none") << QByteArray("[]") << int(ReverseGeocoder::NoError) << QStringList() << QStringList();
    // A place whose latitude does not parse is skipped, and so is a place with no display_name.
    QTest::newRow("no position left out")
        << QByteArray(R"([{"name":"无","lat":"x","lon":"120"},{"name":"有","display_name":"有","lat":"1","lon":"2"}])")
        << int(ReverseGeocoder::NoError) << texts("有") << texts("有");
    QTest::newRow("error") << QByteArray(R"({"error":"Unable to geocode"})") << int(ReverseGeocoder::ServiceError)
                           << QStringList() << QStringList();
    QTest::newRow("not JSON") << QByteArray("<html>busy</html>") << int(ReverseGeocoder::BadAnswer) << QStringList()
                              << QStringList();
}

void MapTest::geocoderReadsAnswers()
{
    QFETCH(QByteArray, body);
    QFETCH(int, code);
    QFETCH(QStringList, names);
    QFETCH(QStringList, addresses);
    // Starts at -1 so the test fails if readAnswer never writes a code.
    int read = -1;
    const QList<GeoPlace> places = ReverseGeocoder::readAnswer(body, &read);
    QCOMPARE(read, code);
    QStringList gotNames;
    QStringList gotAddresses;
    for (const GeoPlace &place : places) {
        gotNames << place.name;
        gotAddresses << place.address;
        // Every place returned must carry a valid coordinate, so dropping a place without a
        // position is part of what is checked.
        QVERIFY(place.coordinate.isValid());
    }
    QCOMPARE(gotNames, names);
    QCOMPARE(gotAddresses, addresses);
}

void MapTest::geocoderAsksTheService()
{
    ReverseGeocoder geocoder;
    geocoder.setTransport(JYWNetworkingHelp::transport());
    geocoder.setServiceUrl(QUrl(sandbox->baseUrl() + QStringLiteral("geocode/reverse")));
    QSignalSpy results(&geocoder, &ReverseGeocoder::reverseGeoCodeResult);
    // Each request returns a serial that the result signal repeats; the first request on a new
    // geocoder gets 1.
    const int serial = geocoder.reverseGeoCode(GeoCoordinate(30.2741, 120.1551));
    QCOMPARE(serial, 1);
    QVERIFY(results.wait(5000));
    QCOMPARE(results.first().at(0).toInt(), serial);
    QCOMPARE(results.first().at(1).toInt(), int(ReverseGeocoder::NoError));
    // The sandbox's default reverse answer must give five places, the first at the latitude asked
    // about.
    const auto places = results.first().at(2).value<QList<GeoPlace>>();
    QCOMPARE(places.size(), 5);
    QVERIFY(qAbs(places.first().coordinate.latitude() - 30.2741) < 1e-6);
    const QList<SandboxRequest> asked = sandbox->requestsTo(QStringLiteral("geocode"), QStringLiteral("reverse"));
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().method, QStringLiteral("GET"));
    QCOMPARE(asked.first().query.queryItemValue(QStringLiteral("format")), QStringLiteral("jsonv2"));
    // Coordinates go out with seven decimals, so 30.2741 is sent as "30.2741000".
    QCOMPARE(asked.first().query.queryItemValue(QStringLiteral("lat")), QStringLiteral("30.2741000"));
    QCOMPARE(asked.first().query.queryItemValue(QStringLiteral("lon")), QStringLiteral("120.1551000"));
    // Requests must carry a User-Agent header.
    QVERIFY(!asked.first().header("User-Agent").isEmpty());
}

void MapTest::geocoderFailures()
{
    ReverseGeocoder geocoder;
    QSignalSpy results(&geocoder, &ReverseGeocoder::reverseGeoCodeResult);
    // With no transport and no service URL the geocoder still answers through the signal, with
    // NotConfigured, so callers see one path for every result.
    geocoder.reverseGeoCode(GeoCoordinate(1, 2));
    QVERIFY(results.wait(2000));
    // takeFirst empties the spy after each step, so the next wait waits for the next result.
    QCOMPARE(results.takeFirst().at(1).toInt(), int(ReverseGeocoder::NotConfigured));

    geocoder.setTransport(JYWNetworkingHelp::transport());
    geocoder.setServiceUrl(QUrl(sandbox->baseUrl() + QStringLiteral("geocode/reverse")));
    // An HTTP 503 reports ServiceError, while a dropped connection reports NetworkError.
    sandbox->setOverride(QStringLiteral("geocode"), QStringLiteral("reverse"), SandboxOverride::httpError(503));
    geocoder.reverseGeoCode(GeoCoordinate(1, 2));
    QVERIFY(results.wait(5000));
    QCOMPARE(results.takeFirst().at(1).toInt(), int(ReverseGeocoder::ServiceError));
    sandbox->setOverride(QStringLiteral("geocode"), QStringLiteral("reverse"), SandboxOverride::drop());
    geocoder.reverseGeoCode(GeoCoordinate(1, 2));
    QVERIFY(results.wait(5000));
    QCOMPARE(results.takeFirst().at(1).toInt(), int(ReverseGeocoder::NetworkError));
}

// A place search answers like a server: a body over the limit of a server's
// answer is not read whole but taken as broken.
void MapTest::geocoderAnswerOverTheLimitIsBroken()
{
    ReverseGeocoder geocoder;
    geocoder.setTransport(JYWNetworkingHelp::transport());
    geocoder.setServiceUrl(QUrl(sandbox->baseUrl() + QStringLiteral("geocode/reverse")));
    QSignalSpy results(&geocoder, &ReverseGeocoder::reverseGeoCodeResult);
    const QByteArray place = R"({"name":"湖滨","display_name":"湖滨路1号, 杭州市","lat":"30.27","lon":"120.15"})";
    QByteArray body = "[" + place;
    // Places are added until the body is strictly over the limit, so the last append is the one
    // that crosses it.
    while (body.size() <= BoundedBody::kServiceAnswerLimit)
        body += "," + place;
    body += "]";
    sandbox->setOverride(QStringLiteral("geocode"), QStringLiteral("reverse"),
                         SandboxOverride::text(body, "application/json"));
    geocoder.reverseGeoCode(GeoCoordinate(30.27, 120.15));
    QVERIFY(results.wait(10000));
    // Over the limit, the result is BadAnswer with an empty place list, not a partial read.
    QCOMPARE(results.first().at(1).toInt(), int(ReverseGeocoder::BadAnswer));
    QVERIFY(results.first().at(2).value<QList<GeoPlace>>().isEmpty());
    // Just under the limit the same places are read.
    body.chop(place.size() + 2);
    body += "]";
    QVERIFY(body.size() <= BoundedBody::kServiceAnswerLimit);
    sandbox->setOverride(QStringLiteral("geocode"), QStringLiteral("reverse"),
                         SandboxOverride::text(body, "application/json"));
    geocoder.reverseGeoCode(GeoCoordinate(30.27, 120.15));
    QVERIFY(results.wait(10000));
    // last() is used because the spy still holds the first result.
    QCOMPARE(results.last().at(1).toInt(), int(ReverseGeocoder::NoError));
    QVERIFY(!results.last().at(2).value<QList<GeoPlace>>().isEmpty());
}

// The tiles and the places tell where the shop is: over plain http to
// another machine the picker asks for neither.
void MapTest::mapAddressesOverPlainHttpAreNotUsed()
{
    // Both services are set to plain http on other hosts, replacing the sandbox URLs set by init.
    Configuration::setValueForTesting(QStringLiteral("mapTileUrl"), QStringLiteral("http://tiles.example.com/{z}/{x}/{y}.png"));
    Configuration::setValueForTesting(QStringLiteral("geocoderUrl"), QStringLiteral("http://places.example.com/reverse"));
    MapViewController *map = openMap();
    QVERIFY(map);
    // The picker leaves the tile template empty, so the view never requests tiles.
    QVERIFY(map->mapView()->tileUrlTemplate().isEmpty());
    // The geocoder is created after the map opens, hence the retry before its URL is checked.
    QTRY_VERIFY(map->geoCodeSearch());
    QVERIFY(map->geoCodeSearch()->serviceUrl().isEmpty());
    QCOMPARE(map->mapView()->loadedTileCount(), 0);
}

void MapTest::pickerListsPlacesAroundThePin()
{
    MapViewController *map = openMap();
    QVERIFY(map);
    QCOMPARE(map->navigationController()->titleLabel()->text(), QStringLiteral("地图标注"));
    // The first search runs when the map opens; five rows come from the sandbox's default answer.
    QTRY_COMPARE(map->tableView()->numberOfRows(0), 5);
    // The search asked about the configured centre, under the pin.
    const QList<SandboxRequest> asked = sandbox->requestsTo(QStringLiteral("geocode"), QStringLiteral("reverse"));
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().query.queryItemValue(QStringLiteral("lat")).toDouble(), 30.2741);
    QCOMPARE(asked.first().query.queryItemValue(QStringLiteral("lon")).toDouble(), 120.1551);
    QCOMPARE(map->mapView()->zoomLevel(), MapViewController::kZoomLevel);
    // The pin is a child of the map view, so the geometry checks below are in the map's
    // coordinates.
    QCOMPARE(map->pinView()->parentWidget(), map->mapView());
    // The pin's middle sits on the map's middle (to the pixel).
    const QPointF pinCentre = QRectF(map->pinView()->geometry()).center();
    QVERIFY(qAbs(pinCentre.x() - map->mapView()->width() / 2.0) <= 1);
    QVERIFY(qAbs(pinCentre.y() - map->mapView()->height() / 2.0) <= 1);
    // The map takes the top half of the controller; integer division applies to odd heights.
    QCOMPARE(map->mapView()->height(), map->height() / 2);
    QCOMPARE(map->tableView()->cellForRow(0, 0)->height(), MapViewController::kRowHeight);
    auto *first = qobject_cast<AddressDetailCell *>(map->tableView()->cellForRow(0, 0));
    QVERIFY(first);
    QCOMPARE(first->name->text(), map->addArray().first().name);
    // Only the first five characters are compared, which allows for a shown address that is
    // shortened.
    QVERIFY(first->address->text().startsWith(map->addArray().first().address.left(5)));
    // Tiles came from the configured tile service.
    QTRY_VERIFY(map->mapView()->loadedTileCount() > 0);
    bool askedForTiles = false;
    for (const SandboxRequest &r : sandbox->requests())
        askedForTiles |= r.server == QLatin1String("tiles") && r.endpoint.startsWith(QLatin1String("19/"));
    QVERIFY(askedForTiles);
}

void MapTest::lateAnswerIsDropped()
{
    // The first search (the first centre) answers late; the search after a
    // drag answers at once. The late answer must not replace the list.
    int count = 0;
    // The handler runs for every geocoder request; count tells which request it is answering.
    sandbox->setHandler(QStringLiteral("geocode"), QStringLiteral("reverse"), [&count](const SandboxRequest &) {
        ++count;
        if (count == 1)
            return SandboxOverride::text(placesJson(QStringLiteral("旧"), 3), "application/json").delayed(600);
        return SandboxOverride::text(placesJson(QStringLiteral("新"), 2), "application/json");
    });
    MapViewController *map = openMap();
    QVERIFY(map);
    QTRY_COMPARE(count, 1);
    // The drag moves the map centre, which starts the second search while the first is still
    // pending.
    drag(map->mapView(), QPoint(180, 150), QPoint(120, 100));
    QTRY_COMPARE(count, 2);
    QTRY_COMPARE(shownNames(map), (QStringList{QStringLiteral("新0"), QStringLiteral("新1")}));
    // Wait until the late answer has arrived.
    QVERIFY(UserMoves::waitForNetworkQuiet());
    QCOMPARE(shownNames(map), (QStringList{QStringLiteral("新0"), QStringLiteral("新1")}));
    // The drag moved the centre: the second search asked about a new place.
    const QList<SandboxRequest> asked = sandbox->requestsTo(QStringLiteral("geocode"), QStringLiteral("reverse"));
    // Different latitudes show the second search used the centre after the drag, not the first
    // centre again.
    QVERIFY(asked.at(0).query.queryItemValue(QStringLiteral("lat")) != asked.at(1).query.queryItemValue(QStringLiteral("lat")));
}

void MapTest::failedSearchKeepsTheListAndEmptyOneClearsIt()
{
    MapViewController *map = openMap();
    QVERIFY(map);
    QTRY_COMPARE(map->tableView()->numberOfRows(0), 5);
    const QStringList before = shownNames(map);
    sandbox->setOverride(QStringLiteral("geocode"), QStringLiteral("reverse"),
                         SandboxOverride::json(QJsonObject{{QStringLiteral("error"), QStringLiteral("Unable to geocode")}}));
    // Cleared so that the count below covers only the search started by the drag.
    sandbox->clearRequests();
    drag(map->mapView(), QPoint(180, 150), QPoint(200, 190));
    QTRY_COMPARE(sandbox->requestsTo(QStringLiteral("geocode"), QStringLiteral("reverse")).size(), 1);
    QVERIFY(UserMoves::waitForNetworkQuiet());
    // A failed search leaves the rows and names from the previous answer.
    QCOMPARE(shownNames(map), before);
    sandbox->setOverride(QStringLiteral("geocode"), QStringLiteral("reverse"), SandboxOverride::text("[]", "application/json"));
    // The zoom-out control is found by object name; changing the zoom starts a new search as well.
    QTest::mouseClick(map->mapView()->findChild<QWidget *>(QStringLiteral("zoomOut")), Qt::LeftButton);
    QCOMPARE(map->mapView()->zoomLevel(), MapViewController::kZoomLevel - 1);
    // An empty but valid answer clears both the table and the model behind it.
    QTRY_COMPARE(map->tableView()->numberOfRows(0), 0);
    QVERIFY(map->addArray().isEmpty());
}

void MapTest::firstFixCentresTheMapOnce()
{
    MapViewController *map = openMap();
    QVERIFY(map);
    // The feed the map's position source created through the hand factory.
    HandPositionSource *source = HandPositionSource::s_last;
    QVERIFY(source);
    QVERIFY(source->running);
    // Until a fix the map sits at the configured centre.
    QCOMPARE(map->mapView()->centerCoordinate(), GeoCoordinate(30.2741, 120.1551));
    QTRY_COMPARE(sandbox->requestsTo(QStringLiteral("geocode"), QStringLiteral("reverse")).size(), 1);
    // The first fix recentres the map, becomes the user location, stops the feed and starts a
    // second search at the fix.
    source->deliver(GeoCoordinate(31.2304, 121.4737));
    QCOMPARE(map->mapView()->centerCoordinate(), GeoCoordinate(31.2304, 121.4737));
    QCOMPARE(map->mapView()->userLocation(), GeoCoordinate(31.2304, 121.4737));
    QVERIFY(!source->running);
    QVERIFY(!map->locationService()->isRunning());
    QTRY_COMPARE(sandbox->requestsTo(QStringLiteral("geocode"), QStringLiteral("reverse")).size(), 2);
    const SandboxRequest second = sandbox->requestsTo(QStringLiteral("geocode"), QStringLiteral("reverse")).at(1);
    QVERIFY(qAbs(second.query.queryItemValue(QStringLiteral("lat")).toDouble() - 31.2304) < 1e-6);
    // A later fix leaves the map where it is.
    source->deliver(GeoCoordinate(22.5431, 114.0579));
    QCOMPARE(map->mapView()->centerCoordinate(), GeoCoordinate(31.2304, 121.4737));
}

void MapTest::defaultSourceComesFromThePlugin()
{
    // The position engine is a plugin of its own, found and loaded on first use.
    QVERIFY(PositionEngine::instance());
    QCOMPARE(PositionEngine::instance(), PositionEngine::instance());
    // Clearing the factory makes PositionSource use the real plugin engine; useHandSource below
    // restores the hand feed for later tests.
    PositionSource::setSourceFactoryForTesting({});
    {
        // A machine without a position service has no source: the service
        // then never runs. With one, it runs until stopped.
        PositionSource source;
        source.startUserLocationService();
        // Whether the source runs depends on the machine, so the check only requires that running
        // matches having a source.
        QCOMPARE(source.isRunning(), source.hasSource());
        source.stopUserLocationService();
        QVERIFY(!source.isRunning());
    }
    useHandSource();
}

void MapTest::tappedPlaceGoesToTheForm()
{
    // The form is built from the storyboard the app uses, so its tap handling is the real one.
    auto *form = qobject_cast<StoreInformationViewController *>(CommonHelp::viewControllerWithStoryboardName(
        MoneyScreens::kProductStoryboard, MerchantScreens::kStoreInformationVC));
    QVERIFY(form);
    auto *stack = new NavigationController(new ViewController);
    UiProbe::showRoot(stack);
    stack->pushViewController(form, false);
    QVERIFY(UiProbe::waitForStack(stack, 2));
    // Row 0 of section 2 on the form opens the map picker, taking the stack to three controllers.
    tapRow(form->tableView(), 2, 0);
    auto *map = qobject_cast<MapViewController *>(settledTop(stack, 3));
    QVERIFY(map);
    QTRY_COMPARE(map->tableView()->numberOfRows(0), 5);
    const PlaceModel chosen = map->addArray().at(2);
    // Tapping a place picks it and pops back to the form, which copies the name, address and both
    // coordinates.
    tapRow(map->tableView(), 0, 2);
    QVERIFY(UiProbe::waitForStack(stack, 2));
    QVERIFY(form->placeModel().has_value());
    QCOMPARE(form->placeModel()->name, chosen.name);
    QCOMPARE(form->placeModel()->address, chosen.address);
    QCOMPARE(form->placeModel()->longitude, chosen.longitude);
    QCOMPARE(form->placeModel()->latitude, chosen.latitude);
    QCOMPARE(form->txt_mapAddress()->toPlainText(), chosen.address);

    // Back without a choice: the earlier place stays.
    tapRow(form->tableView(), 2, 0);
    map = qobject_cast<MapViewController *>(settledTop(stack, 3));
    QVERIFY(map);
    // Popping without a tap must leave the form's earlier choice and its address text unchanged.
    stack->popViewControllerAnimated(true);
    QVERIFY(UiProbe::waitForStack(stack, 2));
    QCOMPARE(form->placeModel()->address, chosen.address);
    QCOMPARE(form->txt_mapAddress()->toPlainText(), chosen.address);
}

void MapTest::tilesComeBackFromTheDiskCache()
{
    MapViewController *map = openMap();
    QVERIFY(map);
    QTRY_VERIFY(map->mapView()->loadedTileCount() > 0);
    // Waiting until nothing is pending makes sure every visible tile has been fetched and stored
    // in the cache.
    QTRY_COMPARE(map->mapView()->pendingTileCount(), 0);
    const int loaded = map->mapView()->loadedTileCount();
    QVERIFY(map->mapView()->cache());
    QVERIFY(map->mapView()->cache()->size() > 0);
    // A second visit draws the same tiles without asking the tile service,
    // each decoded off the GUI thread.
    sandbox->clearRequests();
    const quint64 decodedBefore = ImageDecoder::decodedOnWorkers();
    // The second map has the same size, centre and zoom, so it needs the same number of tiles as
    // the first.
    map = openMap();
    QVERIFY(map);
    QTRY_COMPARE(map->mapView()->loadedTileCount(), loaded);
    // Every cached tile must have been decoded on a worker thread; the check uses at least, not
    // equal, because other decodes may run too.
    QVERIFY(ImageDecoder::decodedOnWorkers() >= decodedBefore + quint64(loaded));
    // Any request to the tile server on the second visit fails the test and prints its path.
    for (const SandboxRequest &r : sandbox->requests())
        QVERIFY2(r.server != QLatin1String("tiles"), qPrintable(r.path));
}

APP_TEST_MAIN(MapTest)
#include "tst_map.moc"
