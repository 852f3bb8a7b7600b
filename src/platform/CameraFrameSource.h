#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <memory>

class QCamera;
class QMediaCaptureSession;
class QVideoSink;

// Frames of the default camera as images. Created only where a camera is
// needed, so the multimedia back end is not loaded at start-up.
class CameraFrameSource : public QObject
{
    Q_OBJECT
public:
    explicit CameraFrameSource(QObject *parent = nullptr);
    ~CameraFrameSource() override;

    // Starts the default video input; errorOccurred when there is none or it
    // cannot be opened.
    void start();
    void stop();
    bool isActive() const;
    // The last frame received, null before the first one.
    QImage latestFrame() const { return m_latest; }

signals:
    void frameAvailable(const QImage &frame);
    void errorOccurred(const QString &message);

private:
    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QVideoSink> m_sink;
    QImage m_latest;
};
