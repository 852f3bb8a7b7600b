#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtPlugin>

#include <functional>
#include <memory>

// A running camera of the media engine; frames and errors arrive on the
// thread that opened it, through the callbacks given to openDefaultCamera.
class CameraStream
{
public:
    virtual ~CameraStream() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

// Camera frames and short sounds. The multimedia libraries (and the sound
// server's client behind them) are large, and only the camera screen and the
// number pad's click need them, so they live in a plugin of their own that is
// loaded the first time either is used, never at start-up.
class MediaEngine
{
public:
    virtual ~MediaEngine() = default;

    // Asked on every use: a headset or camera plugged in later is found.
    virtual bool hasAudioOutput() = 0;
    virtual bool hasVideoInput() = 0;
    // Plays a short sound (a qrc address); one sound object per address.
    virtual void playSound(const QUrl &source, float volume) = 0;
    // The default video input, not yet started.
    virtual std::unique_ptr<CameraStream> openDefaultCamera(std::function<void(const QImage &)> frames,
                                                            std::function<void(const QString &)> errors) = 0;

    // The engine, its plugin loaded on first use; nullptr (with a warning)
    // when the plugin cannot be found or loaded.
    static MediaEngine *instance();
    // Maps the plugin and its libraries in the background (PluginLoader::preload).
    static void preload();
    // Maps the plugin and starts the platform's media backend on a thread
    // of its own (its plugins, its registry and its list of cameras: the
    // better part of a second the first time on some machines), once for
    // the process. A screen that leads to the camera calls it when it opens.
    static void startInBackground();
    // Calls `ready` on the GUI thread once that start has ended: at once
    // when it has, after starting it when nothing has. Nothing is called
    // when `context` is gone by then.
    static void whenStarted(QObject *context, std::function<void()> ready);
    // That start has begun and not ended yet.
    static bool isStarting();
};

#define MediaEngine_iid "app.chenghe.MediaEngine/1.0"
Q_DECLARE_INTERFACE(MediaEngine, MediaEngine_iid)
