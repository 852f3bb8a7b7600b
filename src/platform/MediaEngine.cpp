#include "platform/MediaEngine.h"

#include "platform/PluginLoader.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QPointer>

#include <thread>
#include <utility>

namespace {

const QString kPluginFile = QStringLiteral("libchenghe_media.so");
// What the plugin exports to start the platform's media backend.
const char kStartSymbol[] = "chenghe_media_start_backend";

// The background start: its thread, whether it has ended, and who waits for
// it. Lives on the GUI thread from the first start to the application's end.
class BackgroundStart : public QObject
{
public:
    // The start, begun now unless it was before.
    static BackgroundStart *instance()
    {
        if (!home() && QCoreApplication::instance()) {
            home() = new BackgroundStart(QCoreApplication::instance());
            home()->begin();
        }
        return home();
    }

    // The start if it has begun, or nullptr.
    static BackgroundStart *begun() { return home(); }

    bool ended() const { return m_ended; }

    void whenEnded(QObject *context, std::function<void()> ready)
    {
        if (m_ended) {
            ready();
            return;
        }
        m_waiting.append({context, std::move(ready)});
    }

    ~BackgroundStart() override
    {
        // The thread may still be starting the backend: the application
        // ends after it, never beneath it. Until it has ended this object is
        // there for the thread to post its end to (an end posted now goes
        // with the object).
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    explicit BackgroundStart(QObject *parent)
        : QObject(parent)
    {
    }

    void begin()
    {
        const QString path = PluginLoader::find(kPluginFile);
        if (path.isEmpty()) {
            m_ended = true;
            return;
        }
        m_thread = std::thread([this, path] {
            // Mapping the plugin and the libraries it needs, then the backend's
            // own start (its plugins, its registry, its device lists): what
            // held the screen the first time a camera screen asked for them.
            QLibrary library(path);
            library.setLoadHints(QLibrary::PreventUnloadHint);
            if (library.load()) {
                if (auto start = reinterpret_cast<void (*)()>(library.resolve(kStartSymbol)))
                    start();
            }
            QMetaObject::invokeMethod(this, &BackgroundStart::end, Qt::QueuedConnection);
        });
    }

    void end()
    {
        m_ended = true;
        const auto waiting = std::exchange(m_waiting, {});
        for (const auto &[context, ready] : waiting) {
            if (context)
                ready();
        }
    }

    static QPointer<BackgroundStart> &home()
    {
        static QPointer<BackgroundStart> start;
        return start;
    }

    struct Waiting
    {
        QPointer<QObject> context;
        std::function<void()> ready;
    };

    std::thread m_thread;
    bool m_ended = false;
    QList<Waiting> m_waiting;
};

} // namespace

MediaEngine *MediaEngine::instance()
{
    static MediaEngine *engine = qobject_cast<MediaEngine *>(PluginLoader::load(kPluginFile, "media"));
    return engine;
}

void MediaEngine::preload()
{
    PluginLoader::preload(kPluginFile);
}

void MediaEngine::startInBackground()
{
    BackgroundStart::instance();
}

void MediaEngine::whenStarted(QObject *context, std::function<void()> ready)
{
    BackgroundStart *start = BackgroundStart::instance();
    if (!start) {
        ready();
        return;
    }
    start->whenEnded(context, std::move(ready));
}

bool MediaEngine::isStarting()
{
    const BackgroundStart *start = BackgroundStart::begun();
    return start && !start->ended();
}
