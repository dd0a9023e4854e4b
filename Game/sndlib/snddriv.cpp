/*
 * Keeps a table of sound buffers, each tied to one mixer voice, and moves them along from
 * SND_update. SND_init must succeed before SB_create_buffer will make a buffer, and the buffer
 * must then go into a slot through SND_add_buffer, because SND_update walks the slots alone. The
 * play and fade calls just record bits and numbers in the buffer for the next update, while
 * stopping, pausing, resuming and the setters reach the device at once. Buffers marked for
 * automatic destruction leave the table and are freed by SB_stop_buffer; the rest last until they
 * are destroyed or SND_shutdown clears the slots. Device calls on voices are made under a
 * host::AudioLock.
 */
#include "Game/sndlib/snddriv.h"

#include <algorithm>
#include <cstring>

#include "Game/sndlib/sndstream.h"
#include "platform/debug.h"
#include "platform/heap.h"
#include "platform/host/audio.h"

SoundMachine SND_machine = {};

namespace {

const char* const NOT_DEFINED = "Error: Sound buffer not defined.";

// The text of a device failure while creating or loading a buffer.
const char* create_text(host::MixResult r) {
    switch (r) {
        case host::MIX_OUT_OF_MEMORY: return "Out of Memory\n";
        case host::MIX_INVALID_PARAM: return "Invalid Parameter";
        case host::MIX_BAD_FORMAT: return "Bad Format\n";
        default: return "";
    }
}

// The text of a refused playback.
const char* playback_text(host::MixResult r) {
    return r == host::MIX_INVALID_PARAM ? "An invalid parameter was passed to the returning function.\n" : "";
}

// Null before SND_init succeeds and again after SND_shutdown, so callers test it before using a
// voice.
host::Mixer* device() { return SND_machine.device; }

// A missing device or a failed status query counts as not playing, which lets SND_update retire an
// auto-destroy buffer in those cases too.
bool device_playing(SoundBuffer* b) {
    bool playing = false;
    if (!device()) return false;
    host::AudioLock lock;
    return device()->get_status(b->voice, &playing, nullptr) == host::MIX_OK && playing;
}

void device_stop(SoundBuffer* b) {
    if (!device()) return;
    host::AudioLock lock;
    device()->stop(b->voice);
}

}  // namespace

void SND_set_message_level(int32_t level) { SND_machine.message_level = level; }

void SND_message(int32_t level, const char* caption, const char* text) {
    // A higher level means a less important message: with message_level 1, level 1 texts are shown
    // and those of level 2 and 3 are dropped; with 0, none of the three appears.
    if (SND_machine.message_level >= level) winmain_debug_printf("%s: %s\n", caption, text);
}

// --- the machine ---------------------------------------------------------------------------

int32_t SND_init() {
    // A repeated call succeeds without touching the device or the slots. A failed one leaves
    // initialised at 0, so it can be tried again.
    if (SND_machine.initialised) return 1;
    host::Mixer* mixer = host::audio_open();
    if (!mixer) {
        SND_message(1, "SND_init()", "Error: Could not initialize sound.");
        return 0;
    }
    SND_machine.device = mixer;
    std::fill(std::begin(SND_machine.slots), std::end(SND_machine.slots), nullptr);
    SND_machine.initialised = 1;
    return 1;
}

void SND_shutdown() {
    if (!SND_machine.initialised) {
        SND_message(3, "SND_init()", "Error: Sound has not been initialized.");
        return;
    }
    // Buffers go before audio_close because destroying one needs the device to release its voice.
    // Buffers that were never added to a slot are not reached here.
    for (SoundBuffer*& slot : SND_machine.slots) {
        if (slot && device_playing(slot)) SB_stop_buffer(&slot);
        // The slot is tested again because SB_stop_buffer has already freed an auto-destroy buffer
        // and nulled the slot.
        if (slot) SB_destroy_buffer(&slot);
    }
    host::audio_close();
    SND_machine.device = nullptr;
    SND_machine.initialised = 0;
}

// Takes the first free slot without looking for duplicates: a buffer added twice fills two slots
// and is counted twice by SND_count_buffers. On 0 the buffer is untouched and still belongs to the
// caller.
int32_t SND_add_buffer(SoundBuffer* buffer) {
    if (!buffer) {
        SND_message(3, "SND_add_buffer()", NOT_DEFINED);
        return 0;
    }
    for (SoundBuffer*& slot : SND_machine.slots) {
        if (!slot) {
            slot = buffer;
            return 1;
        }
    }
    SND_message(2, "SND_add_buffer()", "Error: Sound Machine full, could not add sound buffer.");
    return 0;
}

// Clears the first matching slot and no more, and neither stops nor frees the buffer. Once it is
// in no slot, its pending requests and fades stand still.
int32_t SND_remove_buffer(SoundBuffer* buffer) {
    if (!buffer) {
        SND_message(3, "SND_remove_buffer()", NOT_DEFINED);
        return 0;
    }
    for (SoundBuffer*& slot : SND_machine.slots) {
        if (slot == buffer) {
            slot = nullptr;
            return 1;
        }
    }
    SND_message(2, "SND_remove_buffer()", "Error: Sound buffer is not in sound machine.");
    return 0;
}

int32_t SND_has_buffer(SoundBuffer* buffer) {
    if (!buffer) return 0;
    for (SoundBuffer* slot : SND_machine.slots) {
        if (slot == buffer) return 1;
    }
    return 0;
}

int32_t SND_count_buffers() {
    if (!SND_machine.initialised) return 0;
    return int32_t(std::count_if(std::begin(SND_machine.slots), std::end(SND_machine.slots),
                                 [](SoundBuffer* b) { return b != nullptr; }));
}

int32_t SND_is_playing() {
    if (!SND_machine.initialised) {
        SND_message(3, "SND_is_playing()", "Error: Sound Machine not defined.");
        return 0;
    }
    for (SoundBuffer* slot : SND_machine.slots) {
        if (slot && device_playing(slot)) return 1;
    }
    return 0;
}

int32_t SND_play_sound(SoundBuffer* buffer, int32_t looping) {
    if (!buffer) {
        SND_message(1, "SND_play_sound()", "Error: Sample buffer not defined");
        return 0;
    }
    if (!device()) return 0;
    host::AudioLock lock;
    // Every start through here begins at the first byte, whatever position the voice was left at.
    device()->set_position(buffer->voice, 0);
    host::MixResult r = device()->play(buffer->voice, looping != 0);
    if (r != host::MIX_OK) {
        SND_message(1, "SND_play_sound()", playback_text(r));
        return 0;
    }
    return 1;
}

// Carries out at most one play or stream action per slot and call, chosen by the order of the
// tests, then the fades, then a stop. Example: SB_play_buffer with destroy_when_done sets state
// 0x201; the update starts the voice and leaves 0x200; once the voice has fallen silent, a later
// update makes it 0x208 and the stop below frees the buffer.
void SND_update() {
    if (!SND_machine.initialised) return;
    for (SoundBuffer*& slot : SND_machine.slots) {
        SoundBuffer* b = slot;
        if (!b || b->state == 0) continue;
        // A paused buffer keeps its requests and fade countdowns frozen, but a stop request still
        // gets through below.
        if (!(b->state & SB_STATE_PAUSED)) {
            if (b->state & SB_STATE_PLAY) {
                SND_play_sound(b, 0);
                b->state &= ~uint32_t(SB_STATE_PLAY);
            } else if (b->state & SB_STATE_PLAY_LOOPED) {
                SND_play_sound(b, 1);
                b->state &= ~uint32_t(SB_STATE_PLAY_LOOPED);
            } else if (b->state & SB_STATE_PLAY_STREAMED) {
                // A stream plays looped because its voice is a ring of two halves, one refilled
                // while the other is heard.
                SND_play_sound(b, 1);
                b->state &= ~uint32_t(SB_STATE_PLAY_STREAMED);
                b->state |= SB_STATE_STREAMING;
            } else if (b->state & SB_STATE_END_OF_DATA) {
                SB_check_stream_end(b);
            } else if (b->state & SB_STATE_STREAMING) {
                SB_service_stream(b);
            }
            // Fades step before the stop test, so a volume fade that ends with a stop request is
            // stopped in the same update.
            if (b->state & SB_STATE_FADING) SB_step_fades(b);
            // Also catches a voice that failed to start, so such a buffer is freed rather than
            // kept in its slot.
            if ((b->state & SB_STATE_AUTO_DESTROY) && !device_playing(b)) b->state |= SB_STATE_STOP;
        }
        // Passing the slot itself lets SB_stop_buffer null it when the buffer is destroyed.
        if (slot == b && (b->state & SB_STATE_STOP)) SB_stop_buffer(&slot);
    }
}

// --- buffers -------------------------------------------------------------------------------

SoundBuffer* SB_create_buffer(SoundBuffer** owner, int32_t channels, int32_t samples_per_sec, int32_t bits,
                              uint32_t length) {
    if (!SND_machine.initialised) {
        SND_message(3, "SB_create_buffer()", "Error: Abstract sound machine not initialized");
        return nullptr;
    }
    auto* b = static_cast<SoundBuffer*>(GM_ALLOC(sizeof(SoundBuffer)));
    if (!b) {
        SND_message(2, "SB_create_buffer()", "Error: Could not allocate Sound Buffer.");
        return nullptr;
    }
    std::memset(b, 0, sizeof *b);
    // These two fields need a value after the zeroing because 0 would not mean "none": offset 0 is
    // a usable loop point.
    b->stream = INVALID_FILE_HANDLE;
    b->loop_point = -1;
    b->owner = owner;
    b->length = length;
    b->bits = bits;
    host::MixResult r;
    {
        host::AudioLock lock;
        r = device()->create_voice(channels, samples_per_sec, bits, length, &b->voice);
    }
    if (r != host::MIX_OK) {
        SND_message(2, "SB_create_buffer()", create_text(r));
        GM_FREE(b);
        return nullptr;
    }
    return b;
}

// Frees the voice, the stream storage, the open file and the record, and nulls the slots, the
// owner's variable and the caller's pointer. Other copies of the pointer are left dangling.
void SB_destroy_buffer(SoundBuffer** buffer) {
    if (!buffer || !*buffer) {
        SND_message(3, "SB_destroy_buffer()", "Error: Could not destroy null buffer");
        return;
    }
    SoundBuffer* b = *buffer;
    // A buffer held by a slot (the same buffer may fill several) must not be left behind there.
    for (SoundBuffer*& slot : SND_machine.slots) {
        // The slot passed in as `buffer` is skipped here, since it is still needed and is nulled
        // at the end.
        if (slot == b && &slot != buffer) slot = nullptr;
    }
    if (device()) {
        host::AudioLock lock;
        device()->destroy_voice(b->voice);
    }
    if (b->stream_storage) GM_FREE(b->stream_storage);
    b->stream_storage = nullptr;
    if (b->stream != INVALID_FILE_HANDLE) file_close(b->stream);
    // Must come before the free, as the owner's address is read from the record itself.
    if (b->owner) *b->owner = nullptr;
    GM_FREE(b);
    *buffer = nullptr;
}

// Copies `count` bytes into the voice at `offset`; `source` must hold them all. The audio lock is
// held until the copy is done.
int32_t SB_load_buffer(SoundBuffer* buffer, uint32_t offset, const void* source, uint32_t count) {
    if (!buffer) {
        SND_message(2, "SB_load_buffer()", "Error: Sound Buffer not initialized");
        return 0;
    }
    if (count == 0) {
        SND_message(1, "SB_load_buffer()", "Error: Cannot load 0 length sample");
        return 0;
    }
    if (!device()) return 0;
    host::AudioLock lock;
    void* p1 = nullptr;
    void* p2 = nullptr;
    uint32_t n1 = 0, n2 = 0;
    host::MixResult r = device()->lock(buffer->voice, offset, count, &p1, &n1, &p2, &n2);
    if (r != host::MIX_OK) {
        SND_message(2, "SB_load_buffer()", create_text(r));
        return 0;
    }
    std::memcpy(p1, source, n1);
    // The device may hand the range back in two pieces. With n1 = 200 and n2 = 100, source bytes 0
    // to 199 go to p1 and 200 to 299 to p2.
    if (p2 && n2) std::memcpy(p2, static_cast<const uint8_t*>(source) + n1, n2);
    return 1;
}

int32_t SB_play_buffer(SoundBuffer* buffer, int32_t destroy_when_done) {
    if (!buffer) {
        SND_message(3, "SB_play_buffer()", NOT_DEFINED);
        return 0;
    }
    // Assigns the state instead of adding to it, which drops a pause, a stop request and a running
    // fade. A fade meant for this playback must therefore be set up after this call.
    buffer->state = SB_STATE_PLAY | (destroy_when_done ? uint32_t(SB_STATE_AUTO_DESTROY) : 0u);
    return 1;
}

int32_t SB_play_looped_buffer(SoundBuffer* buffer) {
    if (!buffer) {
        SND_message(3, "SB_play_looped_buffer()", NOT_DEFINED);
        return 0;
    }
    buffer->state = SB_STATE_PLAY_LOOPED;
    return 1;
}

// Silences the voice at once. An auto-destroy buffer is then freed and *buffer nulled; another one
// stays in its slot and can be played again.
int32_t SB_stop_buffer(SoundBuffer** buffer) {
    if (!buffer || !*buffer) {
        SND_message(3, "SB_stop_buffer()", NOT_DEFINED);
        return 0;
    }
    // `buffer` may be the address of a slot, which SND_remove_buffer nulls, so the local copy
    // keeps the pointer for the destruction. As the copy is no slot, SB_destroy_buffer clears any
    // duplicates too.
    SoundBuffer* b = *buffer;
    device_stop(b);
    if (b->state & SB_STATE_AUTO_DESTROY) {
        SND_remove_buffer(b);
        SB_destroy_buffer(&b);
        *buffer = nullptr;
    } else {
        b->state &= ~uint32_t(SB_STATE_STOP);
    }
    return 1;
}

int32_t SB_pause_buffer(SoundBuffer* buffer) {
    if (!buffer) {
        SND_message(3, "SB_pause_buffer()", NOT_DEFINED);
        return 0;
    }
    // Read before the stop, while the voice still has the looping state that SB_resume_buffer
    // hands back to the device.
    buffer->paused_looping = SB_is_looping(buffer);
    device_stop(buffer);
    buffer->state |= SB_STATE_PAUSED;
    return 1;
}

int32_t SB_resume_buffer(SoundBuffer* buffer) {
    if (!buffer || !(buffer->state & SB_STATE_PAUSED)) {
        SND_message(3, "SB_resume_buffer()", NOT_DEFINED);
        return 0;
    }
    buffer->state &= ~uint32_t(SB_STATE_PAUSED);
    return SND_play_sound(buffer, buffer->paused_looping);
}

int32_t SB_is_playing(SoundBuffer* buffer) {
    if (!buffer) {
        SND_message(3, "SB_is_playing()", NOT_DEFINED);
        return 0;
    }
    return device_playing(buffer) ? 1 : 0;
}

// Asks the device, not the request bits, so a stream counts as looping once SND_update has started
// it.
int32_t SB_is_looping(SoundBuffer* buffer) {
    if (!buffer) {
        SND_message(3, "SB_is_looping()", NOT_DEFINED);
        return 0;
    }
    bool looping = false;
    if (!device()) return 0;
    host::AudioLock lock;
    return device()->get_status(buffer->voice, nullptr, &looping) == host::MIX_OK && looping ? 1 : 0;
}

// The bit is set when SND_update starts the stream, so the answer is still 0 between the play
// request and that update.
int32_t SB_is_streaming(SoundBuffer* buffer) {
    if (!buffer) {
        SND_message(3, "SB_is_streaming()", NOT_DEFINED);
        return 0;
    }
    return (buffer->state & SB_STATE_STREAMING) ? 1 : 0;
}

// A failure looks the same as the very start, and the stream code then takes the cursor to be in
// the first half.
uint32_t SB_get_position(SoundBuffer* buffer) {
    uint32_t pos = 0;
    if (!buffer || !device()) return 0;
    host::AudioLock lock;
    if (device()->get_position(buffer->voice, &pos) != host::MIX_OK) return 0;
    return pos;
}

namespace {

using VoiceGetter = host::MixResult (host::Mixer::*)(int32_t, int32_t*) const;
using VoiceSetter = host::MixResult (host::Mixer::*)(int32_t, int32_t);

// Reads one of a buffer's values (volume, pan, frequency); `failed` when there is none.
int32_t read_voice(SoundBuffer* buffer, const char* caption, int32_t failed, VoiceGetter get) {
    if (!buffer) {
        SND_message(3, caption, NOT_DEFINED);
        return failed;
    }
    if (!device()) return failed;
    int32_t v = 0;
    host::AudioLock lock;
    return (device()->*get)(buffer->voice, &v) == host::MIX_OK ? v : failed;
}

// Sets one of a buffer's values within [low, high]; 1 on success.
int32_t write_voice(SoundBuffer* buffer, int32_t value, int32_t low, int32_t high, const char* caption,
                    const char* error, VoiceSetter set) {
    // Values out of range are refused, not clamped; the message covers a null buffer and a missing
    // device as well, while a refusal by the device gives 0 without one.
    if (!buffer || value < low || value > high || !device()) {
        SND_message(3, caption, error);
        return 0;
    }
    host::AudioLock lock;
    return (device()->*set)(buffer->voice, value) == host::MIX_OK ? 1 : 0;
}

}  // namespace

int32_t SB_get_volume(SoundBuffer* buffer) {
    // The failure value 1 lies just above the highest volume that can be set, 0, so it cannot be
    // mistaken for one; 10001 does the same for the pan.
    return read_voice(buffer, "SB_get_volume()", 1, &host::Mixer::get_volume);
}

int32_t SB_set_volume(SoundBuffer* buffer, int32_t volume) {
    return write_voice(buffer, volume, -10000, 0, "SB_set_volume()", "Error: Could not set volume.",
                       &host::Mixer::set_volume);
}

int32_t SB_get_pan(SoundBuffer* buffer) { return read_voice(buffer, "SB_get_pan()", 10001, &host::Mixer::get_pan); }

int32_t SB_set_pan(SoundBuffer* buffer, int32_t pan) {
    return write_voice(buffer, pan, -10000, 10000, "SB_set_pan()", "Error: Could not set pan.", &host::Mixer::set_pan);
}

int32_t SB_get_frequency(SoundBuffer* buffer) {
    return read_voice(buffer, "SB_get_frequency()", 0, &host::Mixer::get_frequency);
}

int32_t SB_set_frequecy(SoundBuffer* buffer, int32_t frequency) {
    return write_voice(buffer, frequency, 100, 100000, "SB_set_frequecy()", "Error: Could not set frequecy.",
                       &host::Mixer::set_frequency);
}

// Moves the volume by `step` every `period` updates, the first time after a full period. The sign
// of `step` must lead to `target`, and `period` must be at least 1, because the countdown is
// lowered before it is compared with 0. A new call replaces the volume fade in progress.
int32_t SB_fade(SoundBuffer* buffer, int32_t step, int32_t target, int32_t period, int32_t stop_at_end) {
    if (!buffer) {
        SND_message(3, "SB_fade()", NOT_DEFINED);
        return 0;
    }
    buffer->volume_step = step;
    buffer->volume_target = target;
    buffer->volume_period = period;
    buffer->volume_countdown = period;
    buffer->volume_stop = stop_at_end;
    buffer->fades |= SB_FADE_VOLUME;
    buffer->state |= SB_STATE_FADING;
    return 1;
}

int32_t SB_pan(SoundBuffer* buffer, int32_t step, int32_t target, int32_t period) {
    if (!buffer) {
        SND_message(3, "SB_pan()", NOT_DEFINED);
        return 0;
    }
    buffer->pan_step = step;
    buffer->pan_target = target;
    buffer->pan_period = period;
    buffer->pan_countdown = period;
    buffer->fades |= SB_FADE_PAN;
    buffer->state |= SB_STATE_FADING;
    return 1;
}

int32_t SB_frequency(SoundBuffer* buffer, int32_t step, int32_t target, int32_t period) {
    if (!buffer) {
        SND_message(3, "SB_frequency()", NOT_DEFINED);
        return 0;
    }
    buffer->frequency_step = step;
    buffer->frequency_target = target;
    buffer->frequency_period = period;
    buffer->frequency_countdown = period;
    buffer->fades |= SB_FADE_FREQUENCY;
    buffer->state |= SB_STATE_FADING;
    return 1;
}

namespace {

// One step of one kind of fade: counts down, and on reaching 0 moves the device's current value
// by the step towards the target, clamped to the kind's range.
struct FadeKind {
    uint32_t bit;
    int32_t* step;
    int32_t* target;
    int32_t* period;
    int32_t* countdown;
    int32_t lo, hi;
    int32_t (*get)(SoundBuffer*);
    int32_t (*set)(SoundBuffer*, int32_t);
};

// Example: volume 0, step -500, target -1200, period 3. Updates 3, 6 and 9 set -500, -1000 and
// -1500; the last is at or past the target, so the fade ends there. The final value is the step's
// result, not the target.
void step_fade(SoundBuffer* b, const FadeKind& k) {
    if (!(b->fades & k.bit)) return;
    if (--*k.countdown != 0) return;
    // Starts from the device's present value, so a volume, pan or frequency set by hand during a
    // fade is carried on from.
    int32_t value = k.get(b) + *k.step;
    // The sign of the step picks the direction of the test; a step of 0 counts as upward.
    bool ended = *k.step >= 0 ? value >= *k.target : value <= *k.target;
    if (ended) {
        b->fades &= ~k.bit;
        b->state &= ~uint32_t(SB_STATE_FADING);
        if (k.bit == SB_FADE_VOLUME && b->volume_stop) b->state |= SB_STATE_STOP;
    }
    // The setters refuse values out of range, so without the clamp a step from -9800 to -10300
    // would be lost instead of reaching -10000.
    k.set(b, std::clamp(value, k.lo, k.hi));
    *k.countdown = *k.period;
}

}  // namespace

void SB_step_fades(SoundBuffer* buffer) {
    if (!buffer) return;
    // The entries point into the buffer, so one routine can run all three kinds and keep their
    // countdowns there. The frequency limits are narrower than the 100 to 100000 that
    // SB_set_frequecy accepts.
    const FadeKind kinds[] = {
        {SB_FADE_VOLUME, &buffer->volume_step, &buffer->volume_target, &buffer->volume_period,
         &buffer->volume_countdown, -10000, 0, SB_get_volume, SB_set_volume},
        {SB_FADE_PAN, &buffer->pan_step, &buffer->pan_target, &buffer->pan_period, &buffer->pan_countdown, -10000,
         10000, SB_get_pan, SB_set_pan},
        {SB_FADE_FREQUENCY, &buffer->frequency_step, &buffer->frequency_target, &buffer->frequency_period,
         &buffer->frequency_countdown, 4000, 44100, SB_get_frequency, SB_set_frequecy},
    };
    for (const FadeKind& k : kinds) step_fade(buffer, k);
}
