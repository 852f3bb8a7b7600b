#pragma once

// The key click of our number pad: a short sound of our own
// (resources/sounds/key_click.wav) played through SystemSound.
// Nothing is loaded until the first click; where no audio output (or no
// plugin) exists the click is silent.
class KeyClickSound
{
public:
    KeyClickSound() = delete;

    // Plays the click once; false when it stays silent (no audio output).
    static bool play();
    // Clicks asked for since start (tests check that keys ask for one).
    static int requestCount();
    // The sound's resource address.
    static const char *resourcePath();
};
