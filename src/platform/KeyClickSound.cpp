#include "platform/KeyClickSound.h"

#include "platform/MediaEngine.h"

#include <QUrl>

namespace {
int g_requests = 0;
}

bool KeyClickSound::play()
{
    ++g_requests;
    // The media plugin is loaded on the first click, never at start-up;
    // without it the click is silent, as without an audio output.
    MediaEngine *engine = MediaEngine::instance();
    // Asked on every click: a headset plugged in later is heard.
    if (!engine || !engine->hasAudioOutput())
        return false;
    engine->playSound(QUrl(QLatin1String("qrc") + QLatin1String(resourcePath())), 0.5f);
    return true;
}

void KeyClickSound::prepare()
{
    static bool prepared = false;
    if (!prepared) {
        prepared = true;
        MediaEngine::preload();
    }
}

int KeyClickSound::requestCount()
{
    return g_requests;
}

const char *KeyClickSound::resourcePath()
{
    return ":/sounds/key_click.wav";
}
