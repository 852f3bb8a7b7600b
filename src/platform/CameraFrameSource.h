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

    // Starts the default video input; errorOccurred when there is none or it
    // cannot be opened.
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
