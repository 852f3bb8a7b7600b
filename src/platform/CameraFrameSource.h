#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class CameraStream;

// Frames of the default camera as images. Created only where a camera is
// needed; the multimedia back end comes with the media plugin, loaded on the
// first start(), never at start-up. Screens make
// their source with create(); tests install a factory whose sources deliver
// pictures of their choosing.
//
// A desktop without a camera may name a picture file in APP_CAMERA_PICTURE
// (scripts/run --camera-picture FILE): the camera is then a stand-in that
// shows that picture as its frames, a few times a second, and the media
// plugin is never loaded for it.
class CameraFrameSource : public QObject
{
    Q_OBJECT
public:
    explicit CameraFrameSource(QObject *parent = nullptr);
    ~CameraFrameSource() override;

    using Factory = std::function<CameraFrameSource *(QObject *parent)>;
    // A source from the installed factory, or one on the default video input.
    static CameraFrameSource *create(QObject *parent);
    // Installs a factory; an empty one goes back to the real camera.
    static void installFactory(Factory factory);
    // The stand-in camera's picture file (APP_CAMERA_PICTURE), empty when
    // the real camera is used.
    static QString standInPicture();
    // How often the stand-in camera shows its picture again.
    static constexpr int kStandInFrameMs = 400;

    // Starts the default video input (or the stand-in); errorOccurred when
    // there is none or it cannot be opened.
    virtual void start();
    virtual void stop();
    virtual bool isActive() const;
    // The last frame received, null before the first one.
    QImage latestFrame() const { return m_latest; }

signals:
    void frameAvailable(const QImage &frame);
    void errorOccurred(const QString &message);

protected:
    // Keeps the frame as the latest one and announces it.
    void deliverFrame(const QImage &frame);

private:
    std::unique_ptr<CameraStream> m_stream;
    QImage m_latest;
};
