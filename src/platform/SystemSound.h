#pragma once

#include <QString>

// Short sounds of our own (the number pad's key click, the scanner's read)
// played through the media plugin. Nothing is loaded until the first sound;
// where no audio output (or no plugin) exists the sound is silent.
class SystemSound
{
public:
    SystemSound() = delete;

    // Plays the sound at the resource path (":/sounds/...") once; false when
    // it stays silent (no audio output). While the media engine starts in
    // the background it plays once the start has ended (true).
    static bool play(const QString &resourcePath, float volume);
    // How often the sound at that path was asked for since start (tests
    // check that a move asks for its sound).
    static int requestCount(const QString &resourcePath);

private:
    static bool playNow(const QString &resourcePath, float volume);
};
