#include "platform/KeyClickSound.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace {
int g_requests = 0;
}

bool KeyClickSound::play()
{
    ++g_requests;
    // Asked on every click: a headset plugged in later is heard.
    if (QMediaDevices::audioOutputs().isEmpty())
        return false;
    // One effect for the process, made on the first click, never at start-up.
    static QSoundEffect *effect = [] {
        auto *e = new QSoundEffect;
        e->setSource(QUrl(QLatin1String("qrc") + QLatin1String(resourcePath())));
        e->setVolume(0.5f);
        return e;
    }();
    effect->play();
    return true;
}

int KeyClickSound::requestCount()
{
    return g_requests;
}

const char *KeyClickSound::resourcePath()
{
    return ":/sounds/key_click.wav";
}
