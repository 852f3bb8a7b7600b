#include "platform/CameraFrameSource.h"

#include "platform/MediaEngine.h"

#include <QTimer>

namespace {
// A function-local static, so the factory exists on first use whatever the order of static
// initialisation; an empty std::function means none is installed.
CameraFrameSource::Factory &installedFactory()
{
    static CameraFrameSource::Factory factory;
    return factory;
}

// The stand-in camera: one picture, shown as the first frame as soon as the
// event loop runs and again every kStandInFrameMs while it is started.
class PictureStream final : public CameraStream
{
public:
    PictureStream(const QImage &picture, std::function<void(const QImage &)> frames)
        : m_picture(picture)
        , m_frames(std::move(frames))
    {
        m_timer.setInterval(CameraFrameSource::kStandInFrameMs);
        // The timer is a member, so this connection and its captured this end with the stream.
        QObject::connect(&m_timer, &QTimer::timeout, [this] { m_frames(m_picture); });
    }

    void start() override
    {
        m_timer.start();
        // The timer as context: nothing arrives once the stream is gone.
        QTimer::singleShot(0, &m_timer, [this] {
            // Skips the first frame when stop() ran before the event loop reached it.
            if (m_timer.isActive())
                m_frames(m_picture);
        });
    }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QImage m_picture;
    std::function<void(const QImage &)> m_frames;
    QTimer m_timer;
};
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

QString CameraFrameSource::standInPicture()
{
    return qEnvironmentVariable("APP_CAMERA_PICTURE");
}

void CameraFrameSource::deliverFrame(const QImage &frame)
{
    // Null frames are dropped, so latestFrame() keeps the last real frame.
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
    // A second start() on a running stream keeps it; a stopped one is replaced.
    if (m_stream && m_stream->isActive())
        return;
    const QString picture = standInPicture();
    if (!picture.isEmpty()) {
        // An unreadable or unsupported file loads as a null image: an error is emitted and no
        // stream is made.
        const QImage image(picture);
        if (image.isNull()) {
            emit errorOccurred(QStringLiteral("无法读取相机图片：%1").arg(picture));
            return;
        }
        m_stream = std::make_unique<PictureStream>(image, [this](const QImage &frame) { deliverFrame(frame); });
        m_stream->start();
        return;
    }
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
    // Reset after stopping, so isActive() reads false and the next start() opens a new stream.
    m_stream.reset();
}

bool CameraFrameSource::isActive() const
{
    return m_stream && m_stream->isActive();
}
