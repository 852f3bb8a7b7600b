#include "platform/SystemSound.h"

#include "platform/MediaEngine.h"

#include <QCoreApplication>
#include <QHash>
#include <QUrl>

namespace {
QHash<QString, int> &requests()
{
    static QHash<QString, int> counts;
    return counts;
}
} // namespace

bool SystemSound::play(const QString &resourcePath, float volume)
{
    ++requests()[resourcePath];
    // While the media engine starts in the background (a camera screen is
    // near), the sound waits for it, not the screen: it plays a moment late.
    if (MediaEngine::isStarting()) {
        MediaEngine::whenStarted(QCoreApplication::instance(),
                                 [resourcePath, volume] { (void)playNow(resourcePath, volume); });
        return true;
    }
    return playNow(resourcePath, volume);
}

bool SystemSound::playNow(const QString &resourcePath, float volume)
{
    // The media plugin is loaded on the first sound, never at start-up;
    // without it the sound is silent, as without an audio output.
    MediaEngine *engine = MediaEngine::instance();
    // Asked every time: a headset plugged in later is heard.
    if (!engine || !engine->hasAudioOutput())
        return false;
    engine->playSound(QUrl(QLatin1String("qrc") + resourcePath), volume);
    return true;
}

int SystemSound::requestCount(const QString &resourcePath)
{
    return requests().value(resourcePath);
}
