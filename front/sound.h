// The movies' wave output: a ring of ten wave buffers that the audio driver plays in order and
// hands back through a done routine on its own thread. The game thread queues, reclaims, resets
// and closes; the driver's routine only moves the done index. One ring lock guards the write,
// done and reclaim indices and the playing flag, and is never held across a device call.
#pragma once
#include <cstdint>

#include "platform/host/wave_out.h"

constexpr int32_t SOUND_RING = 10;
constexpr uint32_t SOUND_QUEUE_WAIT_MS = 1000;  // a full ring is waited on this long at most

// One sound buffer: data from the checking heap and its size. Queuing hands the data over.
struct SoundData {
    uint8_t* data;
    uint32_t size;
};

struct WaveFormat {
    uint16_t format;  // 1: PCM
    uint16_t channels;
    uint32_t sample_rate;
    uint32_t bytes_per_second;
    uint16_t block_align;
    uint16_t bits;
};

// The device the ring plays on: the host's wave output, or a test's own.
struct WaveDevice {
    int32_t (*open)(int32_t channels, int32_t rate, int32_t bits, host::WaveDone done, void* instance);
    int32_t (*prepare)(host::WaveBuffer* buffer);
    int32_t (*unprepare)(host::WaveBuffer* buffer);
    int32_t (*write)(host::WaveBuffer* buffer);
    int32_t (*reset)();
    int32_t (*close)();  // host::WAVE_STILL_PLAYING while buffers are queued
    void (*poll)();      // lets a clock-driven device hand buffers back; may be null
};
// Null: the host's wave output.
void sound_set_device(const WaveDevice* device);

extern WaveFormat sound_format;

int32_t sound_open_stream(int32_t channels, int32_t sample_rate, int32_t bits);
void sound_set_default_format();
int32_t sound_alloc_buffer(SoundData* pair, uint32_t size);
void sound_copy_into_buffer(SoundData* pair, const void* source, uint32_t n);
int32_t sound_queue_buffer(SoundData* pair, int32_t unused);
// Queues the pair, retrying while the ring is full or the device refuses it, for at most
// SOUND_QUEUE_WAIT_MS; then the chunk is dropped (its data freed). 1 when queued.
int32_t sound_queue_or_drop(SoundData* pair);
void sound_reset_stream();
void sound_close_stream();
int32_t sound_is_playing();
bool sound_stream_open();
void sound_wave_done_callback(void* device, uint32_t message, void* instance, host::WaveBuffer* header,
                              uint32_t unused);

// The ring's indices as they stand (tests).
struct SoundRingState {
    int32_t write, done, reclaim;
    int32_t playing;
};
SoundRingState sound_ring_state();
