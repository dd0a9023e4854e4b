// The audio device: one SDL output (signed 16-bit stereo, 44,100 Hz) whose callback runs the
// mixer on the audio thread. Calls from the game hold the device lock (AudioLock) while they
// touch the mixer. Offline mode opens no device at all: the mixer then only moves when the
// caller runs mix() itself, which is how tests hear what would be played.
#pragma once
#include <cstdint>

#include "platform/host/mixer.h"

namespace host {

constexpr int32_t AUDIO_RATE = 44100;

// Opens the device and its mixer; the mixer, or null when the device cannot be opened.
// A second open returns the mixer already open.
Mixer* audio_open();
// Closes the device and destroys its mixer with every voice.
void audio_close();
// The open mixer, or null.
Mixer* audio_mixer();
// Offline: audio_open makes only the mixer (tests, machines without sound).
void audio_set_offline(bool offline);

// True when a real device plays the mixer: open, not offline and not SDL's dummy driver (whose
// time is no listener's).
bool audio_device_live();

void audio_lock();
void audio_unlock();

class AudioLock {
public:
    AudioLock() { audio_lock(); }
    ~AudioLock() { audio_unlock(); }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;
};

}  // namespace host
