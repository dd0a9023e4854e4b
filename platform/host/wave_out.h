// Wave output: one stream of queued PCM buffers played in order over the game's one audio
// device. Each buffer is handed back through the done routine once it has played: on the audio
// thread when a real device plays the mixer, otherwise by the host clock (the headless backend's
// virtual clock, SDL's dummy driver, an offline mixer), in which case buffers finish inside
// wave_poll and the other calls, on the caller's thread.
//
// The calls follow the usual driver order: open, prepare a buffer, write it, unprepare it once
// it is done, reset (every pending buffer is handed back at once), close (refused while buffers
// are still queued).
#pragma once
#include <cstdint>

namespace host {

struct WaveBuffer {
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    uint32_t flags = 0;  // WAVE_PREPARED, WAVE_QUEUED, WAVE_DONE
    // The device's own: where the stream stands in this buffer and when it ends on the clock.
    uint32_t played = 0;
    uint32_t end_ms = 0;
    WaveBuffer* next = nullptr;
};

constexpr uint32_t WAVE_PREPARED = 1;
constexpr uint32_t WAVE_QUEUED = 2;
constexpr uint32_t WAVE_DONE = 4;
constexpr uint32_t WAVE_MESSAGE_DONE = 957;  // the done routine's message

enum WaveResult : int32_t {
    WAVE_OK = 0,
    WAVE_ERROR = 1,           // not open, bad format, buffer not prepared or already queued
    WAVE_NO_DEVICE = 2,       // no audio device to play on
    WAVE_STILL_PLAYING = 33,  // buffers are still queued
};

// (device, message, instance, buffer, unused): called once per played buffer.
using WaveDone = void (*)(void* device, uint32_t message, void* instance, WaveBuffer* buffer, uint32_t unused);

// Opens the stream: channels 1-2, rate 1,000-96,000 Hz, 8 or 16 bits. Needs the audio device's
// mixer (the sound machine opens it); one stream at a time.
WaveResult wave_open(int32_t channels, int32_t rate, int32_t bits, WaveDone done, void* instance);
bool wave_is_open();
WaveResult wave_prepare(WaveBuffer* buffer);
WaveResult wave_unprepare(WaveBuffer* buffer);  // WAVE_STILL_PLAYING while queued
WaveResult wave_write(WaveBuffer* buffer);
WaveResult wave_reset();
WaveResult wave_close();
// Plays the stream through the mixer even without a live device (tests that run mix() by hand).
void wave_use_mixer(bool on);
// The millisecond clock of the clock-driven path (null: the host's ticks_ms).
void wave_set_clock(uint32_t (*clock)());
// Hands back the buffers that have played by the host clock (nothing on a live device).
void wave_poll();

}  // namespace host
