#include "platform/SystemSound.h"

#include "platform/MediaEngine.h"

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
