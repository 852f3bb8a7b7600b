#pragma once

#include "platform/GeoCoordinate.h"
#include "platform/PositionEngine.h"

#include <QObject>

#include <functional>
#include <memory>

// The device's position for the map picker: the position engine's default
// source where the machine has one (GeoClue, a GPS receiver). Without a
// source nothing is ever reported and the map stays where it started.
class PositionSource : public QObject
{
    Q_OBJECT
public:
    // Makes a source that hands its fixes and failures to the two callbacks.
    using Factory = std::function<std::unique_ptr<PositionFeed>(std::function<void(const GeoCoordinate &)> fixes,
                                                                std::function<void()> failures)>;

    explicit PositionSource(QObject *parent = nullptr);
    ~PositionSource() override;

    bool hasSource() const { return m_source != nullptr; }
    void startUserLocationService();
    void stopUserLocationService();
    bool isRunning() const { return m_running; }

    // Tests hand in a source of their own; an empty factory goes back to the
    // engine's default source.
    static void setSourceFactoryForTesting(Factory factory);

signals:
    void didUpdateUserLocation(const GeoCoordinate &coordinate);
    void didFailToLocateUser();

private:
    std::unique_ptr<PositionFeed> m_source;
    bool m_running = false;
};
