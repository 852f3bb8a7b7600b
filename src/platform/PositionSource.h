#pragma once

#include <QGeoCoordinate>
#include <QObject>
#include <QPointer>
#include <functional>

#include <QGeoPositionInfoSource>

// The device's position for the map picker: Qt Positioning's default
// source where the machine has one (GeoClue, a GPS receiver). Without a
// source nothing is ever reported and the map stays where it started.
class PositionSource : public QObject
{
    Q_OBJECT
public:
    using Factory = std::function<QGeoPositionInfoSource *(QObject *parent)>;

    explicit PositionSource(QObject *parent = nullptr);
    ~PositionSource() override;

    bool hasSource() const { return m_source != nullptr; }
    void startUserLocationService();
    void stopUserLocationService();
    bool isRunning() const { return m_running; }

    // Tests hand in a source of their own (an NMEA file, say); an empty
    // factory goes back to the default source.
    static void setSourceFactoryForTesting(Factory factory);

signals:
    void didUpdateUserLocation(const QGeoCoordinate &coordinate);
    void didFailToLocateUser();

private:
    QPointer<QGeoPositionInfoSource> m_source;
    bool m_running = false;
};
