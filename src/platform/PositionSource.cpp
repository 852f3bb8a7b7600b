#include "platform/PositionSource.h"

#include <QGeoPositionInfoSource>

namespace {
PositionSource::Factory &testFactory()
{
    static PositionSource::Factory factory;
    return factory;
}
} // namespace

PositionSource::PositionSource(QObject *parent)
    : QObject(parent)
{
    m_source = testFactory() ? testFactory()(this) : QGeoPositionInfoSource::createDefaultSource(this);
    if (!m_source)
        return;
    // The most precise fix the machine can give.
    m_source->setPreferredPositioningMethods(QGeoPositionInfoSource::AllPositioningMethods);
    connect(m_source, &QGeoPositionInfoSource::positionUpdated, this, [this](const QGeoPositionInfo &info) {
        if (m_running && info.isValid() && info.coordinate().isValid())
            emit didUpdateUserLocation(info.coordinate());
    });
    connect(m_source, &QGeoPositionInfoSource::errorOccurred, this, [this](QGeoPositionInfoSource::Error error) {
        if (error != QGeoPositionInfoSource::NoError)
            emit didFailToLocateUser();
    });
}

PositionSource::~PositionSource()
{
    stopUserLocationService();
}

void PositionSource::startUserLocationService()
{
    if (!m_source || m_running)
        return;
    m_running = true;
    m_source->startUpdates();
}

void PositionSource::stopUserLocationService()
{
    if (!m_source || !m_running)
        return;
    m_running = false;
    m_source->stopUpdates();
}

void PositionSource::setSourceFactoryForTesting(Factory factory)
{
    testFactory() = std::move(factory);
}
