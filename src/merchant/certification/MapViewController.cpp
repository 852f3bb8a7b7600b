/*
 * Lets the merchant pick the shop's position on a map. The upper half shows tiles centred first on
 * a configured or built-in point, then once on the device's first valid fix, with a pin fixed over
 * the map's centre. Every region change reverse-geocodes the centre, and only the newest answer
 * refills the address list in the lower half. Choosing a row hands that place to m_address once
 * and pops the screen. Each init method returns early when its object already exists.
 */
#include "merchant/certification/MapViewController.h"

#include "merchant/certification/AddressDetailCell.h"
#include "net/Configuration.h"
#include "net/JYWNetworkingHelp.h"
#include "net/URLHelp.h"
#include "platform/MapTileView.h"
#include "platform/PositionSource.h"
#include "platform/ReverseGeocoder.h"
#include "platform/WebMercator.h"
#include "ui/ColorHelp.h"
#include "ui/ImageExtension.h"
#include "ui/NavigationStack.h"
#include "ui/Palette.h"
#include "ui/TableView.h"
#include "ui/ViewExtension.h"

#include <QLabel>
#include <QStandardPaths>

namespace {
// Used when the configuration names no valid centre.
const GeoCoordinate kBuiltInCenter(39.908722, 116.397499);

double configuredDegrees(const QString &key, bool *ok)
{
    // An empty or non-numeric value sets ok to false.
    return Configuration::value(key).trimmed().toDouble(ok);
}
} // namespace

MapViewController::MapViewController(QWidget *parent)
    : ViewController(parent)
{
    setObjectName(QStringLiteral("MapViewController"));
}

MapViewController::~MapViewController() = default;

GeoCoordinate MapViewController::defaultCenter()
{
    bool latOk = false;
    bool lonOk = false;
    const double latitude = configuredDegrees(QStringLiteral("mapDefaultLatitude"), &latOk);
    const double longitude = configuredDegrees(QStringLiteral("mapDefaultLongitude"), &lonOk);
    const GeoCoordinate configured(latitude, longitude);
    // Both values must parse, pass WebMercator's check and lie within its latitude limit; a
    // latitude of 95, for example, falls back.
    if (latOk && lonOk && WebMercator::isValidCoordinate(configured)
        && qAbs(latitude) <= WebMercator::kMaxLatitude)
        return configured;
    return kBuiltInCenter;
}

void MapViewController::viewDidLoad()
{
    setTitle(QStringLiteral("地图标注"));
    ViewExtension::fillBackground(this, Palette::color(Palette::background));
    // The list starts empty on every load.
    m_addArray.clear();
    initLocationService();
    initMap();
    initTableView();
    // Runs after initMap because the pin is a child of the map and is centred using the map's
    // size.
    initBomeImage();
}

void MapViewController::initLocationService()
{
    if (m_locationService)
        return;
    m_locationService = new PositionSource(this);
    connect(m_locationService, &PositionSource::didUpdateUserLocation, this,
            &MapViewController::didUpdateUserLocation);
    m_locationService->startUserLocationService();
}

void MapViewController::initMap()
{
    if (m_mapView)
        return;
    m_mapView = new MapTileView(this);
    // Tiles are fetched through the app's shared network transport.
    m_mapView->setTransport(JYWNetworkingHelp::transport());
    m_mapView->setCacheDirectory(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
                                 + QStringLiteral("/tiles"));
    m_mapView->setZoomLevel(kZoomLevel);
    m_mapView->setShowsUserLocation(true);
    connect(m_mapView, &MapTileView::regionDidChange, this, &MapViewController::regionDidChange);
    m_mapView->setCenterCoordinate(defaultCenter());
    // The tiles and the places show where the shop is: https only (http
    // only on this machine), as for the servers. The address comes last, so
    // the first tiles asked for are those of the place and zoom shown (none
    // of the world's middle at the default zoom, dropped a moment later).
    m_mapView->setTileUrlTemplate(URLHelp::configuredServerAddress(QStringLiteral("mapTileUrl")));
    // The map takes the top half; initTableView gives the rest to the list.
    m_mapView->setGeometry(0, 0, width(), height() / 2);
    m_mapView->show();
}

void MapViewController::initTableView()
{
    if (m_tableView)
        return;
    m_tableView = new TableView(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setBackgroundColor(Palette::color(Palette::background));
    m_tableView->setSeparatorColor(Palette::color(Palette::separator));
    // One section, one row per found place, a fixed row height and no section headers or footers.
    m_tableView->setDataSource({
        [] { return 1; },
        [this](int) { return int(m_addArray.size()); },
        [this](int, int row) -> QWidget * {
            // Returns no cell for a row outside the current list.
            if (row < 0 || row >= m_addArray.size())
                return nullptr;
            auto *cell = new AddressDetailCell;
            cell->setPlace(m_addArray.at(row));
            return cell;
        },
        [](int, int) { return kRowHeight; },
        [](int) -> QWidget * { return nullptr; },
        [](int) { return 0.0; },
        [](int) -> QWidget * { return nullptr; },
        [](int) { return 0.0; },
    });
    connect(m_tableView, &TableView::didSelectRow, this, [this](int, int row) { didSelectRow(row); });
    // The list gets whatever the map does not take; for a height of 667, the map gets 333 and the
    // list 334.
    m_tableView->setGeometry(0, height() / 2, width(), height() - height() / 2);
    m_tableView->reloadData();
    m_tableView->show();
}

void MapViewController::initBomeImage()
{
    if (m_pin)
        return;
    // A child of the map, so it stays put while the map moves under it; its
    // picture's middle marks the map's centre.
    m_pin = new QLabel(m_mapView);
    m_pin->setObjectName(QStringLiteral("pin"));
    m_pin->setPixmap(ImageExtension::imageNamed(QStringLiteral("pic_pin_serach_MapModel")));
    m_pin->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Centred on the map, so the pin's middle sits on the point that regionDidChange geocodes.
    m_pin->setGeometry(m_mapView->width() / 2 - kPinSide / 2, m_mapView->height() / 2 - kPinSide / 2, kPinSide,
                       kPinSide);
    m_pin->show();
}

void MapViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    // The same split as at load time, recomputed for the new size, with the pin kept centred.
    const int half = height() / 2;
    if (m_mapView)
        m_mapView->setGeometry(0, 0, width(), half);
    if (m_tableView)
        m_tableView->setGeometry(0, half, width(), height() - half);
    if (m_pin && m_mapView)
        m_pin->move(m_mapView->width() / 2 - kPinSide / 2, m_mapView->height() / 2 - kPinSide / 2);
}

void MapViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // Forwards appearance to the map view.
    if (m_mapView)
        m_mapView->viewWillAppear();
}

void MapViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    if (m_mapView)
        m_mapView->viewWillDisappear();
}

void MapViewController::didUpdateUserLocation(const GeoCoordinate &coordinate)
{
    // Centre on the device once per visit; later fixes would pull the map
    // away from where the merchant dragged it.
    if (m_located || !WebMercator::isValidCoordinate(coordinate))
        return;
    m_located = true;
    // Moves the user-location mark to the fix before centring on it.
    m_mapView->updateLocationData(coordinate);
    m_mapView->setCenterCoordinate(coordinate);
    // Stops the service after the first accepted fix.
    m_locationService->stopUserLocationService();
}

void MapViewController::regionDidChange()
{
    // The geocoder is created on the first region change and reused after that.
    if (!m_geoCodeSearch) {
        m_geoCodeSearch = new ReverseGeocoder(this);
        m_geoCodeSearch->setTransport(JYWNetworkingHelp::transport());
        m_geoCodeSearch->setServiceUrl(QUrl(URLHelp::configuredServerAddress(QStringLiteral("geocoderUrl"))));
        connect(m_geoCodeSearch, &ReverseGeocoder::reverseGeoCodeResult, this,
                &MapViewController::onGetReverseGeoCodeResult);
    }
    // Converts the map's widget centre, which is where the pin sits, into a coordinate.
    const QPointF centre(m_mapView->width() / 2.0, m_mapView->height() / 2.0);
    // Stores the serial so that only the answer to this request is accepted.
    m_latestSerial = m_geoCodeSearch->reverseGeoCode(m_mapView->convertPoint(centre));
}

void MapViewController::onGetReverseGeoCodeResult(int serial, int errorCode, const QList<GeoPlace> &places)
{
    // Only the newest search fills the list: an answer for an earlier centre
    // must never be picked as the shop's position.
    if (serial != m_latestSerial || errorCode != ReverseGeocoder::NoError)
        return;
    // Replaces the whole list; an answer with no places empties the table.
    m_addArray.clear();
    for (const GeoPlace &found : places) {
        PlaceModel place;
        place.name = found.name;
        place.address = found.address;
        place.longitude = found.coordinate.longitude();
        place.latitude = found.coordinate.latitude();
        m_addArray.append(place);
    }
    m_tableView->reloadData();
}

void MapViewController::didSelectRow(int row)
{
    // Ignores rows out of range and any tap after the first choice.
    if (row < 0 || row >= m_addArray.size() || m_chosen)
        return;
    // One choice per visit: a second tap during the pop changes nothing.
    m_chosen = true;
    const PlaceModel place = m_addArray.at(row);
    // With no handler set, the screen still pops without passing the place anywhere.
    if (m_address)
        m_address(place);
    if (NavigationStack *stack = navigationController())
        stack->popViewControllerAnimated(true);
}
