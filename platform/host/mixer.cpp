/*
 * Resamples sound buffers to the device rate by linear interpolation and sums them as 32-bit
 * integers, clipping to 16 bits once, at the end of mix(). The setters for volume, pan and
 * frequency go through set_value, which stores the integer and has update_gains derive the
 * fixed-point gains and step that mix_voice reads. mix() clears the accumulator, lets mix_voice
 * add the playing voices and move their cursors, calls the stream source if there is one, and then
 * writes the output. Voices are found by a linear search on their id, and an unknown id is
 * reported as an invalid parameter or ignored.
 */
#include "platform/host/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace host {

// The position is frame plus frac / 2^32, and frame stays below frames between calls. Step and the
// two gains are derived values, so a change to volume, pan or frequency must be followed by
// update_gains.
struct Mixer::Voice {
    int32_t id = 0;
    int32_t channels = 1;
    int32_t bits = 8;
    int32_t block = 1;          // bytes per frame
    uint32_t length = 0;        // bytes
    uint32_t frames = 0;        // length / block
    std::vector<uint8_t> data;  // the voice's sample memory
    bool playing = false;
    bool looping = false;
    uint32_t frame = 0;  // play cursor, whole frames
    uint32_t frac = 0;   // and its fraction (1/2^32 frame)
    int32_t volume = 0;  // as set
    int32_t pan = 0;     // as set
    int32_t frequency = 0;
    uint64_t step = 0;      // frames per output frame, 32.32
    int32_t gain_left = 0;  // Q15, derived from volume and pan
    int32_t gain_right = 0;
};

// Every 2000 units down divides the amplitude by ten: -2000 gives 0.1, and -600 gives about 0.501.
double mix_gain(int32_t hundredths_db) {
    if (hundredths_db <= MIX_VOLUME_MIN) return 0.0;
    return std::pow(10.0, double(hundredths_db) / 2000.0);
}

// A rate of zero or less falls back to 44100, which also keeps the division in update_gains from
// dividing by zero.
Mixer::Mixer(int32_t device_rate) : device_rate_(device_rate > 0 ? device_rate : 44100) {}

// The list owns its voices through plain pointers, so they are deleted by hand here and in
// destroy_voice.
Mixer::~Mixer() {
    for (Voice* v : voices_) delete v;
}

Mixer::Voice* Mixer::find(int32_t id) const {
    for (Voice* v : voices_) {
        if (v->id == id) return v;
    }
    return nullptr;
}

int32_t Mixer::voice_count() const { return int32_t(voices_.size()); }

void Mixer::update_gains(Voice& v) {
    // Pan lowers one side by the same law as the volume; the other side keeps the volume.
    double g = mix_gain(v.volume);
    // With volume -600 and pan 600 the left side gets 0.501 * 0.501 = 0.251, stored as 8231, while
    // the right keeps 0.501, stored as 16423.
    double left = g * (v.pan > 0 ? mix_gain(-v.pan) : 1.0);
    double right = g * (v.pan < 0 ? mix_gain(v.pan) : 1.0);
    v.gain_left = int32_t(std::lround(left * 32768.0));
    v.gain_right = int32_t(std::lround(right * 32768.0));
    // A 22050 Hz voice on a 44100 Hz device gets the step 0x80000000, half a source frame for each
    // output frame.
    v.step = (uint64_t(uint32_t(v.frequency)) << 32) / uint64_t(device_rate_);
}

MixResult Mixer::create_voice(int32_t channels, int32_t rate, int32_t bits, uint32_t length, int32_t* id) {
    // The id is cleared before the other checks, so a failed call leaves 0, which no voice created
    // here starts from.
    if (id) *id = 0;
    if (!id) return MIX_INVALID_PARAM;
    if ((channels != 1 && channels != 2) || (bits != 8 && bits != 16) || rate < MIX_FREQUENCY_MIN ||
        rate > MIX_FREQUENCY_MAX) {
        return MIX_BAD_FORMAT;
    }
    int32_t block = channels * bits / 8;
    if (length == 0 || length % uint32_t(block) != 0 || voices_.size() >= size_t(MIX_MAX_VOICES)) {
        return MIX_INVALID_PARAM;
    }
    Voice* v = new (std::nothrow) Voice;
    if (!v) return MIX_OUT_OF_MEMORY;
    try {
        // Silence is the middle of the range: 128 for unsigned 8-bit samples, 0 for signed 16-bit
        // ones.
        v->data.assign(length, bits == 8 ? 128 : 0);
    } catch (const std::bad_alloc&) {
        delete v;
        return MIX_OUT_OF_MEMORY;
    }
    v->id = next_id_++;
    v->channels = channels;
    v->bits = bits;
    v->block = block;
    v->length = length;
    v->frames = length / uint32_t(block);
    v->frequency = rate;
    update_gains(*v);
    voices_.push_back(v);
    *id = v->id;
    return MIX_OK;
}

// An unknown id is ignored, so destroying the same voice twice does no harm to the list.
void Mixer::destroy_voice(int32_t id) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](Voice* v) { return v->id == id; });
    if (it == voices_.end()) return;
    delete *it;
    voices_.erase(it);
}

MixResult Mixer::lock(int32_t id, uint32_t offset, uint32_t count, void** part1, uint32_t* size1, void** part2,
                      uint32_t* size2) {
    Voice* v = find(id);
    if (!v || !part1 || !size1 || offset >= v->length || count == 0 || count > v->length) {
        return MIX_INVALID_PARAM;
    }
    // With a length of 1000, an offset of 900 and a count of 300, the first part is 100 bytes at
    // 900 and the second is 200 bytes at the start of the memory.
    uint32_t first = std::min(count, v->length - offset);
    *part1 = v->data.data() + offset;
    *size1 = first;
    if (part2) *part2 = first < count ? v->data.data() : nullptr;
    if (size2) *size2 = count - first;
    // A range that wraps needs both outputs for the second part. The first part has been filled in
    // by now, so the caller must go by the result and not by the pointers.
    if (first < count && (!part2 || !size2)) return MIX_INVALID_PARAM;
    return MIX_OK;
}

// The cursor is left where it is, so calling this on a voice that already plays changes no more
// than its looping.
MixResult Mixer::play(int32_t id, bool looping) {
    Voice* v = find(id);
    if (!v) return MIX_INVALID_PARAM;
    v->playing = true;
    v->looping = looping;
    return MIX_OK;
}

MixResult Mixer::stop(int32_t id) {
    Voice* v = find(id);
    if (!v) return MIX_INVALID_PARAM;
    v->playing = false;
    return MIX_OK;
}

MixResult Mixer::set_position(int32_t id, uint32_t byte_offset) {
    Voice* v = find(id);
    if (!v || byte_offset >= v->length) return MIX_INVALID_PARAM;
    // An offset inside a frame is rounded down: with 4-byte frames, 7 becomes frame 1 and reads
    // back as 4. Clearing the fraction makes playback start exactly on that frame.
    v->frame = byte_offset / uint32_t(v->block);
    v->frac = 0;
    return MIX_OK;
}

MixResult Mixer::get_position(int32_t id, uint32_t* byte_offset) const {
    Voice* v = find(id);
    if (!v || !byte_offset) return MIX_INVALID_PARAM;
    *byte_offset = v->frame * uint32_t(v->block);
    return MIX_OK;
}

MixResult Mixer::get_status(int32_t id, bool* playing, bool* looping) const {
    Voice* v = find(id);
    if (!v) return MIX_INVALID_PARAM;
    if (playing) *playing = v->playing;
    // A stopped voice reports no looping, even though its looping flag is still stored.
    if (looping) *looping = v->playing && v->looping;
    return MIX_OK;
}

// The member pointer selects which integer is set, so the three setters share one range check. A
// value outside the range is refused, not clamped, and the old one stays.
MixResult Mixer::set_value(int32_t id, int32_t value, int32_t low, int32_t high, int32_t Voice::*field) {
    Voice* v = find(id);
    if (!v || value < low || value > high) return MIX_INVALID_PARAM;
    v->*field = value;
    update_gains(*v);
    return MIX_OK;
}

MixResult Mixer::get_value(int32_t id, int32_t* value, int32_t Voice::*field) const {
    Voice* v = find(id);
    if (!v || !value) return MIX_INVALID_PARAM;
    *value = v->*field;
    return MIX_OK;
}

MixResult Mixer::set_volume(int32_t id, int32_t volume) {
    return set_value(id, volume, MIX_VOLUME_MIN, MIX_VOLUME_MAX, &Voice::volume);
}
MixResult Mixer::get_volume(int32_t id, int32_t* volume) const { return get_value(id, volume, &Voice::volume); }
MixResult Mixer::set_pan(int32_t id, int32_t pan) {
    return set_value(id, pan, MIX_PAN_LEFT, MIX_PAN_RIGHT, &Voice::pan);
}
MixResult Mixer::get_pan(int32_t id, int32_t* pan) const { return get_value(id, pan, &Voice::pan); }
MixResult Mixer::set_frequency(int32_t id, int32_t frequency) {
    return set_value(id, frequency, MIX_FREQUENCY_MIN, MIX_FREQUENCY_MAX, &Voice::frequency);
}
MixResult Mixer::get_frequency(int32_t id, int32_t* frequency) const {
    return get_value(id, frequency, &Voice::frequency);
}

namespace {

// One channel of one frame as a signed 16-bit value.
inline int32_t sample_at(const uint8_t* data, int32_t bits, int32_t block, uint32_t frame, int32_t ch) {
    // Moves the unsigned byte to a signed 16-bit scale: 0 becomes -32768, 128 becomes 0 and 255
    // becomes 32512.
    if (bits == 8) return (int32_t(data[frame * uint32_t(block) + uint32_t(ch)]) - 128) << 8;
    const uint8_t* p = data + frame * uint32_t(block) + uint32_t(ch) * 2u;
    // The low byte comes first. Joining bytes avoids any alignment demand on the data, and the
    // cast to int16_t restores the sign.
    return int16_t(uint16_t(p[0] | (p[1] << 8)));
}

}  // namespace

// Adds to the accumulator instead of overwriting it, so mix() must have cleared it first. The
// gains and step are read once here and hold for the whole block.
void Mixer::mix_voice(Voice& v, int32_t* acc, uint32_t frames) {
    const uint8_t* data = v.data.data();
    const uint32_t step_whole = uint32_t(v.step >> 32);
    const uint32_t step_frac = uint32_t(v.step);
    const int32_t gl = v.gain_left;
    const int32_t gr = v.gain_right;
    for (uint32_t k = 0; k < frames; ++k) {
        // The frame after the cursor: round to the start for a loop, held at the end otherwise,
        // so a loop joins without a step and a one-shot ends on its last value.
        uint32_t next = v.frame + 1;
        if (next >= v.frames) next = v.looping ? 0 : v.frame;
        // Fifteen bits are as many as fit: the largest difference, 65535, times 32767 is still
        // below 2^31, so the product below cannot overflow 32 bits.
        const int32_t t = int32_t(v.frac >> 17);  // 15-bit interpolation weight
        int32_t left, right;
        {
            int32_t a = sample_at(data, v.bits, v.block, v.frame, 0);
            int32_t b = sample_at(data, v.bits, v.block, next, 0);
            // With a = 1000, b = 2000 and t = 16384, halfway between the frames, this gives 1500.
            left = a + (((b - a) * t) >> 15);
        }
        if (v.channels == 2) {
            int32_t a = sample_at(data, v.bits, v.block, v.frame, 1);
            int32_t b = sample_at(data, v.bits, v.block, next, 1);
            right = a + (((b - a) * t) >> 15);
        } else {
            right = left;
        }
        // A gain of 32768 is full level, so the shift by 15 brings the product back to the 16-bit
        // scale.
        acc[2 * k] += (left * gl) >> 15;
        acc[2 * k + 1] += (right * gr) >> 15;

        uint32_t old = v.frac;
        v.frac += step_frac;
        // The fraction wraps at 2^32, and a sum smaller than the old value means it did, which
        // carries one whole frame. Two steps of 0x80000000 from zero thus move the cursor by one
        // frame.
        v.frame += step_whole + (v.frac < old ? 1u : 0u);
        if (v.frame >= v.frames) {
            if (v.looping) {
                // The remainder is used because one step can pass the end of a very short loop
                // more than once. The fraction is kept, so the loop does not drift in time.
                v.frame %= v.frames;
            } else {
                // A finished one-shot goes back to its start, so the next play() begins there. The
                // rest of the block gets nothing from this voice.
                v.playing = false;
                v.frame = 0;
                v.frac = 0;
                return;
            }
        }
    }
}

void Mixer::mix(int16_t* out, uint32_t frames) {
    // The buffer grows when needed and does not shrink, so the fill below covers just the part
    // this call uses.
    if (acc_.size() < size_t(frames) * 2) acc_.resize(size_t(frames) * 2);
    std::fill(acc_.begin(), acc_.begin() + std::ptrdiff_t(frames) * 2, 0);
    for (Voice* v : voices_) {
        if (v->playing && v->frames > 0) mix_voice(*v, acc_.data(), frames);
    }
    // The source adds before the clipping, so its samples and the voices share the same headroom.
    if (source_) source_(source_context_, acc_.data(), frames);
    for (uint32_t i = 0; i < frames * 2; ++i) {
        // Sums may leave the 16-bit range until here: 30000 + 10000 is held at 32767 instead of
        // wrapping to a negative value.
        out[i] = int16_t(std::clamp(acc_[i], -32768, 32767));
    }
}

// The context is kept as a bare pointer and passed back on each mix, so it must stay valid until
// the source is replaced.
void Mixer::set_stream_source(StreamSource source, void* context) {
    source_ = source;
    source_context_ = context;
}

}  // namespace host
