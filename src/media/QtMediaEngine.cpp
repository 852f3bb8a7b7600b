// The camera and sound engine on Qt Multimedia, built as a plugin so that the
// app starts without loading the multimedia libraries and the sound server's
// client.

#include "platform/MediaEngine.h"

#include <QAudioDevice>
#include <QCamera>
#include <QCameraDevice>
#include <QHash>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QObject>
#include <QSoundEffect>
#include <QVideoFrame>
#include <QVideoSink>

namespace {

class QtCameraStream final : public QObject, public CameraStream
{
public:
    QtCameraStream(std::function<void(const QImage &)> frames, std::function<void(const QString &)> errors)
        : m_camera(QMediaDevices::defaultVideoInput())
    {
        m_session.setCamera(&m_camera);
        m_session.setVideoSink(&m_sink);
        // This object as context: frames from the sink's thread are queued to
        // ours, and nothing arrives once the stream is gone.
        connect(&m_sink, &QVideoSink::videoFrameChanged, this,
                [frames = std::move(frames)](const QVideoFrame &frame) { frames(frame.toImage()); });
        connect(&m_camera, &QCamera::errorOccurred, this,
                [errors = std::move(errors)](QCamera::Error, const QString &message) { errors(message); });
    }

    ~QtCameraStream() override { m_camera.stop(); }

    void start() override { m_camera.start(); }
    void stop() override { m_camera.stop(); }
    bool isActive() const override { return m_camera.isActive(); }

private:
    QMediaCaptureSession m_session;
    QCamera m_camera;
    QVideoSink m_sink;
};

} // namespace

class QtMediaEngine : public QObject, public MediaEngine
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID MediaEngine_iid)
    Q_INTERFACES(MediaEngine)

public:
    bool hasAudioOutput() override { return !QMediaDevices::audioOutputs().isEmpty(); }
    bool hasVideoInput() override { return !QMediaDevices::videoInputs().isEmpty(); }

    void playSound(const QUrl &source, float volume) override
    {
        QSoundEffect *&effect = m_effects[source];
        if (!effect) {
            effect = new QSoundEffect(this);
            effect->setSource(source);
        }
        effect->setVolume(volume);
        effect->play();
    }

    std::unique_ptr<CameraStream> openDefaultCamera(std::function<void(const QImage &)> frames,
                                                    std::function<void(const QString &)> errors) override
    {
        return std::make_unique<QtCameraStream>(std::move(frames), std::move(errors));
    }

private:
    QHash<QUrl, QSoundEffect *> m_effects;
};

// Starts the media backend where it costs no screen anything: called once on
// a thread of its own after the plugin is mapped (MediaEngine::startInBackground).
// Asking for the cameras makes the backend load its own plugins, read its
// registry and list the devices; later questions find all of it ready.
extern "C" Q_DECL_EXPORT void chenghe_media_start_backend()
{
    (void)QMediaDevices::videoInputs();
}

#include "QtMediaEngine.moc"
