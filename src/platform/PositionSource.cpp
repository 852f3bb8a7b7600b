#include "platform/PositionSource.h"

#include <QPointer>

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
    // The source calls back only while it lives, and it lives no longer
    // than this object; the guard covers a fix that arrives as it goes.
    QPointer<PositionSource> self(this);
    auto fixes = [self](const GeoCoordinate &coordinate) {
        if (self && self->m_running && coordinate.isValid())
            emit self->didUpdateUserLocation(coordinate);
    };
    auto failures = [self] {
        if (self)
            emit self->didFailToLocateUser();
    };
    if (testFactory()) {
        m_source = testFactory()(fixes, failures);
    } else if (PositionEngine *engine = PositionEngine::instance()) {
        m_source = engine->openDefaultSource(fixes, failures);
    }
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
    m_source->start();
}

void PositionSource::stopUserLocationService()
{
    if (!m_source || !m_running)
        return;
    m_running = false;
    m_source->stop();
}

void PositionSource::setSourceFactoryForTesting(Factory factory)
{
    testFactory() = std::move(factory);
}
