/*
 * Hands one fixed resource path to SystemSound, both to play the click, with 0.5, and to count
 * requests.
 */
#include "platform/KeyClickSound.h"

#include "platform/SystemSound.h"

bool KeyClickSound::play()
{
    return SystemSound::play(QLatin1String(resourcePath()), 0.5f);
}

int KeyClickSound::requestCount()
{
    return SystemSound::requestCount(QLatin1String(resourcePath()));
}

const char *KeyClickSound::resourcePath()
{
    return ":/sounds/key_click.wav";
}
