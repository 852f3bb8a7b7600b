#include "platform/CameraFrameSource.h"

#include "platform/MediaEngine.h"

namespace {
CameraFrameSource::Factory &installedFactory()
{
    static CameraFrameSource::Factory factory;
    return factory;
}
} // namespace

CameraFrameSource::CameraFrameSource(QObject *parent)
    : QObject(parent)
{
}

CameraFrameSource *CameraFrameSource::create(QObject *parent)
{
    if (const Factory &factory = installedFactory())
        return factory(parent);
    return new CameraFrameSource(parent);
}

void CameraFrameSource::installFactory(Factory factory)
{
    installedFactory() = std::move(factory);
}

void CameraFrameSource::deliverFrame(const QImage &frame)
{
    if (frame.isNull())
        return;
    m_latest = frame;
    emit frameAvailable(m_latest);
}

CameraFrameSource::~CameraFrameSource()
{
    stop();
}

void CameraFrameSource::start()
{
    if (m_stream && m_stream->isActive())
        return;
    // Without the media plugin there is no camera either.
    MediaEngine *engine = MediaEngine::instance();
    if (!engine || !engine->hasVideoInput()) {
        emit errorOccurred(QStringLiteral("没有可用的相机"));
        return;
    }
    m_stream = engine->openDefaultCamera([this](const QImage &frame) { deliverFrame(frame); },
                                         [this](const QString &message) { emit errorOccurred(message); });
    m_stream->start();
}

void CameraFrameSource::stop()
{
    if (m_stream)
        m_stream->stop();
    m_stream.reset();
}

bool CameraFrameSource::isActive() const
{
    return m_stream && m_stream->isActive();
}
