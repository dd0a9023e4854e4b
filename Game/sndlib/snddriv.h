// Sound buffers and the sound machine. A SoundBuffer is one mixer voice plus the library's record
// of what should happen to it (play once, looped or streamed, stop, fades, destroy when done);
// the SoundMachine holds up to 48 of them and turns the requests into device calls once a frame
// in SND_update. Callers only set request bits; nothing here is event-driven.
#pragma once
#include <cstdint>

#include "platform/fileio.h"

namespace host {
class Mixer;
}

enum SoundBufferState : uint32_t {
    SB_STATE_PLAY = 0x001,
    SB_STATE_PLAY_LOOPED = 0x002,
    SB_STATE_PLAY_STREAMED = 0x004,
    SB_STATE_STOP = 0x008,
    SB_STATE_STREAMING = 0x040,
    SB_STATE_END_OF_DATA = 0x080,
    SB_STATE_PAUSED = 0x100,
    SB_STATE_AUTO_DESTROY = 0x200,
    SB_STATE_FADING = 0x400,
};

enum SoundBufferFade : uint32_t {
    SB_FADE_VOLUME = 1,
    SB_FADE_PAN = 2,
    SB_FADE_FREQUENCY = 4,
};

constexpr int32_t SND_MAX_BUFFERS = 48;

struct SoundBuffer {
    int32_t voice;            // the mixer voice
    uint8_t* stream_storage;  // half the length, or null
    uint32_t length;          // bytes
    uint32_t state;           // SB_STATE_* bits
    uint32_t fades;           // SB_FADE_* bits
    FileHandle stream;        // open WAV file positioned in its data, or INVALID_FILE_HANDLE
    uint32_t bytes_read;      // by the last read of a half
    int32_t last_filled;      // 1: the first half was filled last, 0: the second
    int32_t half_complete;    // the storage holds a complete half
    int32_t last_refill;      // the latest refill loaded data
    int32_t underrun;         // stopped, waiting for data
    int32_t paused_looping;   // looping state remembered by a pause
    int32_t loop_point;       // data offset to continue from at the end of the file, -1 none
    int32_t volume_step, volume_target, volume_period, volume_countdown, volume_stop;
    int32_t pan_step, pan_target, pan_period, pan_countdown;
    int32_t frequency_step, frequency_target, frequency_period, frequency_countdown;
    SoundBuffer** owner;  // the caller's variable holding this buffer; nulled on destruction
    int32_t bits;         // bits per sample: the stream pads with this format's silence
};

struct SoundMachine {
    host::Mixer* device;
    SoundBuffer* slots[SND_MAX_BUFFERS];
    int32_t initialised;
    int32_t message_level;  // messages of this level or below are shown; 0 in the game
};

extern SoundMachine SND_machine;

// --- the machine ---------------------------------------------------------------------------
int32_t SND_init();
void SND_shutdown();
int32_t SND_add_buffer(SoundBuffer* buffer);
int32_t SND_remove_buffer(SoundBuffer* buffer);
int32_t SND_has_buffer(SoundBuffer* buffer);
int32_t SND_count_buffers();
int32_t SND_is_playing();
void SND_update();
int32_t SND_play_sound(SoundBuffer* buffer, int32_t looping);
void SND_set_message_level(int32_t level);
// Shows a message of the library (to the debug print) when the level allows it.
void SND_message(int32_t level, const char* caption, const char* text);

// --- buffers -------------------------------------------------------------------------------
SoundBuffer* SB_create_buffer(SoundBuffer** owner, int32_t channels, int32_t samples_per_sec, int32_t bits,
                              uint32_t length);
void SB_destroy_buffer(SoundBuffer** buffer);
int32_t SB_load_buffer(SoundBuffer* buffer, uint32_t offset, const void* source, uint32_t count);
int32_t SB_play_buffer(SoundBuffer* buffer, int32_t destroy_when_done);
int32_t SB_play_looped_buffer(SoundBuffer* buffer);
int32_t SB_stop_buffer(SoundBuffer** buffer);
int32_t SB_pause_buffer(SoundBuffer* buffer);
int32_t SB_resume_buffer(SoundBuffer* buffer);
int32_t SB_is_playing(SoundBuffer* buffer);
int32_t SB_is_looping(SoundBuffer* buffer);
int32_t SB_is_streaming(SoundBuffer* buffer);
int32_t SB_get_volume(SoundBuffer* buffer);
int32_t SB_set_volume(SoundBuffer* buffer, int32_t volume);
int32_t SB_get_pan(SoundBuffer* buffer);
int32_t SB_set_pan(SoundBuffer* buffer, int32_t pan);
int32_t SB_get_frequency(SoundBuffer* buffer);
int32_t SB_set_frequecy(SoundBuffer* buffer, int32_t frequency);
int32_t SB_fade(SoundBuffer* buffer, int32_t step, int32_t target, int32_t period, int32_t stop_at_end);
int32_t SB_pan(SoundBuffer* buffer, int32_t step, int32_t target, int32_t period);
int32_t SB_frequency(SoundBuffer* buffer, int32_t step, int32_t target, int32_t period);
void SB_step_fades(SoundBuffer* buffer);
// The play cursor in bytes; 0 when it cannot be read.
uint32_t SB_get_position(SoundBuffer* buffer);
