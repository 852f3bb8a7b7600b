#pragma once

#include "merchant/certification/PlaceModel.h"
#include "platform/GeoCoordinate.h"
#include "ui/ViewController.h"

#include <QList>
#include <QPointer>
#include <functional>

#include "platform/MapTileView.h"
class PositionSource;
#include <QLabel>
class ReverseGeocoder;
#include "ui/TableView.h"
struct GeoPlace;

// The map picker ("地图标注"): the map in the upper half with a fixed pin in
// its middle, and below it the places around the pin, looked up again
// whenever the map stops moving. Tapping a place hands it to the opener and
// closes the picker.
class MapViewController : public ViewController
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 65;
    static constexpr int kZoomLevel = 19;
    static constexpr int kPinSide = 50;

    explicit MapViewController(QWidget *parent = nullptr);
    ~MapViewController() override;

    // Run with the chosen place before the picker closes.
    void setAddress(std::function<void(const PlaceModel &)> address) { m_address = std::move(address); }
    // The places around the pin, as the list shows them.
    const QList<PlaceModel> &addArray() const { return m_addArray; }

    MapTileView *mapView() const { return m_mapView; }
    TableView *tableView() const { return m_tableView; }
    QLabel *pinView() const { return m_pin; }
    PositionSource *locationService() const { return m_locationService; }
    ReverseGeocoder *geoCodeSearch() const { return m_geoCodeSearch; }

    // Where the map starts before the device's position is known: the
    // configured centre, or a built-in one when that is not a coordinate.
    static GeoCoordinate defaultCenter();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void initLocationService();
    void initMap();
    void initTableView();
    void initBomeImage();
    void didUpdateUserLocation(const GeoCoordinate &coordinate);
    void regionDidChange();
    void onGetReverseGeoCodeResult(int serial, int errorCode, const QList<GeoPlace> &places);
    void didSelectRow(int row);

    QPointer<MapTileView> m_mapView;
    QPointer<TableView> m_tableView;
    QPointer<QLabel> m_pin;
    PositionSource *m_locationService = nullptr;
    ReverseGeocoder *m_geoCodeSearch = nullptr;
    int m_latestSerial = 0;
    bool m_located = false;
    bool m_chosen = false;
    std::function<void(const PlaceModel &)> m_address;
    QList<PlaceModel> m_addArray;
};
