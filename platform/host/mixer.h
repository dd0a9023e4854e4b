// The game's software mixer: a set of sound buffers ("voices") mixed into one signed 16-bit
// stereo stream at the device rate. A voice holds its own sample memory (any rate, 8 or 16 bits,
// mono or stereo) that may be written while it plays; it plays once or looped from its cursor,
// with an integer volume and pan in hundredths of a decibel and a frequency in Hz. What is set is
// what is read back: the gains are derived from the integers, never stored instead of them.
//
// The mixer takes no lock of its own: the audio device calls mix() under its device lock and the
// game locks the device around its calls (see audio.h). Tests call mix() directly.
#pragma once
#include <cstdint>
#include <vector>

namespace host {

enum MixResult : int32_t {
    MIX_OK = 0,
    MIX_INVALID_PARAM = 1,  // value out of range, unknown voice, bad length
    MIX_OUT_OF_MEMORY = 2,
    MIX_BAD_FORMAT = 3,  // channels, bits or rate the mixer does not play
};

constexpr int32_t MIX_VOLUME_MIN = -10000;  // silent
constexpr int32_t MIX_VOLUME_MAX = 0;
constexpr int32_t MIX_PAN_LEFT = -10000;
constexpr int32_t MIX_PAN_RIGHT = 10000;
constexpr int32_t MIX_FREQUENCY_MIN = 100;
constexpr int32_t MIX_FREQUENCY_MAX = 100000;
constexpr int32_t MIX_MAX_VOICES = 256;

// The linear gain of an attenuation in hundredths of a decibel: 10^(value / 2000); exactly 0 at
// -10,000 and below.
double mix_gain(int32_t hundredths_db);

class Mixer {
public:
    explicit Mixer(int32_t device_rate = 44100);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int32_t device_rate() const { return device_rate_; }

    // A new silent voice; its id (1 or more) goes to *id. Formats: 1 or 2 channels, 8 or 16 bits,
    // rate 100..100,000 Hz, length a positive multiple of the block alignment.
    MixResult create_voice(int32_t channels, int32_t rate, int32_t bits, uint32_t length, int32_t* id);
    void destroy_voice(int32_t id);
    int32_t voice_count() const;

    // The memory of count bytes from offset, wrapping round the end: the first part and the part
    // after the wrap (null and 0 when none). Valid until the voice is destroyed.
    MixResult lock(int32_t id, uint32_t offset, uint32_t count, void** part1, uint32_t* size1, void** part2,
                   uint32_t* size2);

    MixResult play(int32_t id, bool looping);  // from the cursor
    MixResult stop(int32_t id);                // keeps the cursor
    MixResult set_position(int32_t id, uint32_t byte_offset);
    MixResult get_position(int32_t id, uint32_t* byte_offset) const;
    MixResult get_status(int32_t id, bool* playing, bool* looping) const;
    MixResult set_volume(int32_t id, int32_t volume);
    MixResult get_volume(int32_t id, int32_t* volume) const;
    MixResult set_pan(int32_t id, int32_t pan);
    MixResult get_pan(int32_t id, int32_t* pan) const;
    MixResult set_frequency(int32_t id, int32_t frequency);
    MixResult get_frequency(int32_t id, int32_t* frequency) const;

    // Mixes every playing voice into frames stereo frames (interleaved left, right) and moves
    // their cursors on.
    void mix(int16_t* out, uint32_t frames);

    // A stream that mix() adds into its accumulator after the voices (stereo frames at the
    // device rate); null for none. Set and cleared under the same lock as the other calls.
    using StreamSource = void (*)(void* context, int32_t* acc, uint32_t frames);
    void set_stream_source(StreamSource source, void* context);

private:
    struct Voice;
    Voice* find(int32_t id) const;
    void mix_voice(Voice& v, int32_t* acc, uint32_t frames);
    void update_gains(Voice& v);
    // Sets one of a voice's values (volume, pan, frequency) within [low, high].
    MixResult set_value(int32_t id, int32_t value, int32_t low, int32_t high, int32_t Voice::*field);
    MixResult get_value(int32_t id, int32_t* value, int32_t Voice::*field) const;

    int32_t device_rate_;
    int32_t next_id_ = 1;
    std::vector<Voice*> voices_;
    std::vector<int32_t> acc_;
    StreamSource source_ = nullptr;
    void* source_context_ = nullptr;
};

}  // namespace host
