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
    // A pad that will click is on screen: the media libraries are mapped in
    // the background, so the first key does not wait for them.
    static void prepare();
    // Clicks asked for since start (tests check that keys ask for one).
    static int requestCount();
    // The sound's resource address.
    static const char *resourcePath();
};
