// The device's position on Qt Positioning, built as a plugin so that the app
// starts without the positioning library. The only place that talks to it.

#include "platform/PositionEngine.h"

#include <QGeoPositionInfoSource>
#include <QObject>
#include <QPointer>

namespace {

class QtPositionFeed final : public PositionFeed
{
public:
    // Takes ownership of source; the destructor deletes it.
    QtPositionFeed(QGeoPositionInfoSource *source, std::function<void(const GeoCoordinate &)> fixes,
                   std::function<void()> failures)
        : m_source(source)
    {
        // The most precise fix the machine can give.
        source->setPreferredPositioningMethods(QGeoPositionInfoSource::AllPositioningMethods);
        // With source as the context object, both connections end when the source is destroyed.
        QObject::connect(source, &QGeoPositionInfoSource::positionUpdated, source,
                         [fixes = std::move(fixes)](const QGeoPositionInfo &info) {
                             const QGeoCoordinate at = info.coordinate();
                             // Invalid fixes are dropped, and without a fixes callback every
                             // update is ignored.
                             if (info.isValid() && at.isValid() && fixes)
                                 fixes(GeoCoordinate(at.latitude(), at.longitude()));
                         });
        QObject::connect(source, &QGeoPositionInfoSource::errorOccurred, source,
                         [failures = std::move(failures)](QGeoPositionInfoSource::Error error) {
                             // Errors equal to NoError do not count as failures.
                             if (error != QGeoPositionInfoSource::NoError && failures)
                                 failures();
                         });
    }

    // QPointer is null if the source was already destroyed, and deleting null does nothing.
    ~QtPositionFeed() override { delete m_source; }

    void start() override
    {
        if (m_source)
            m_source->startUpdates();
    }

    void stop() override
    {
        if (m_source)
            m_source->stopUpdates();
    }

private:
    QPointer<QGeoPositionInfoSource> m_source;
};

} // namespace

class QtPositionEngine : public QObject, public PositionEngine
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PositionEngine_iid)
    Q_INTERFACES(PositionEngine)

public:
    std::unique_ptr<PositionFeed> openDefaultSource(std::function<void(const GeoCoordinate &)> fixes,
                                                    std::function<void()> failures) override
    {
        // Created without a parent because the feed owns it. nullptr means no positioning backend
        // exists, and the caller gets no feed.
        QGeoPositionInfoSource *source = QGeoPositionInfoSource::createDefaultSource(nullptr);
        if (!source)
            return nullptr;
        return std::make_unique<QtPositionFeed>(source, std::move(fixes), std::move(failures));
    }
};

#include "QtPositionEngine.moc"
