#include "platform/CameraFrameSource.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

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
    if (m_camera && m_camera->isActive())
        return;
    const auto inputs = QMediaDevices::videoInputs();
    if (inputs.isEmpty()) {
        emit errorOccurred(QStringLiteral("没有可用的相机"));
        return;
    }
    m_session = std::make_unique<QMediaCaptureSession>();
    m_camera = std::make_unique<QCamera>(QMediaDevices::defaultVideoInput());
    m_sink = std::make_unique<QVideoSink>();
    m_session->setCamera(m_camera.get());
    m_session->setVideoSink(m_sink.get());
    connect(m_sink.get(), &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
        deliverFrame(frame.toImage());
    });
    connect(m_camera.get(), &QCamera::errorOccurred, this,
            [this](QCamera::Error, const QString &message) { emit errorOccurred(message); });
    m_camera->start();
}

void CameraFrameSource::stop()
{
    if (m_camera)
        m_camera->stop();
    m_session.reset();
    m_camera.reset();
    m_sink.reset();
}

bool CameraFrameSource::isActive() const
{
    return m_camera && m_camera->isActive();
}
