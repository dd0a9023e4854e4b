/*
 * Plays caller-owned buffers one after another through a single global stream, handing each back
 * through a callback when it is finished. wave_open picks one of two paths: on the live path the
 * mixer calls mix_stream, which reads samples from the queue, and on the other no sound is made
 * and wave_poll finishes buffers when their computed end time is reached. A buffer goes through
 * wave_prepare, then wave_write, and comes back marked done. The queue is guarded by the audio
 * device lock on the live path and by g_virtual_lock on the other. The queue must be empty before
 * wave_close succeeds; wave_reset empties it at once.
 */
#include "platform/host/wave_out.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/host/audio.h"
#include "platform/host/host.h"

namespace host {
namespace {

// The queue is linked through the buffers' own next fields, so queuing allocates nothing and a
// buffer must stay alive until it is handed back. Head and tail are null together.
struct Stream {
    bool open = false;
    bool live = false;  // played by the mixer on the audio thread
    int32_t channels = 1, rate = 22050, bits = 8;
    uint32_t block = 1;
    uint64_t step = 0;  // source frames per device frame, 32.32
    uint64_t frac = 0;
    WaveBuffer* head = nullptr;
    WaveBuffer* tail = nullptr;
    uint32_t clock_end = 0;  // when the last queued buffer ends on the clock
    WaveDone done = nullptr;
    void* instance = nullptr;
};

Stream g_stream;
uint32_t (*g_clock)() = nullptr;
// Read when a stream is opened, so a change does not move a stream that is already open to the
// other path.
bool g_force_mixer = false;

uint32_t now_ms() { return g_clock ? g_clock() : ticks_ms(); }
std::mutex g_virtual_lock;  // the queue on the clock-driven path

// Takes the first buffer off the queue; the caller hands it back.
WaveBuffer* pop_head(Stream& s) {
    WaveBuffer* b = s.head;
    if (!b) return nullptr;
    s.head = b->next;
    if (!s.head) s.tail = nullptr;
    b->next = nullptr;
    // The flags change before the callback runs, so a buffer handed back already counts as free to
    // be written again or unprepared.
    b->flags = (b->flags & ~WAVE_QUEUED) | WAVE_DONE;
    return b;
}

// On the audio path this runs inside the mix with the device lock held; wave_poll and wave_reset
// call it after releasing their lock.
void hand_back(WaveBuffer* b) {
    if (g_stream.done) g_stream.done(&g_stream, WAVE_MESSAGE_DONE, g_stream.instance, b, 0);
}

int32_t sample_at(const Stream& s, const WaveBuffer& b, uint32_t frame, int32_t channel) {
    // A mono stream ignores the channel, so both sides get the same sample. For 16-bit stereo,
    // frame 3 on the right lies at 3 * 4 + 2 = 14.
    const uint32_t at = frame * s.block + uint32_t(s.channels == 2 ? channel : 0) * uint32_t(s.bits / 8);
    if (s.bits == 8) return (int32_t(b.data[at]) - 128) << 8;
    return int16_t(uint16_t(b.data[at] | (b.data[at + 1] << 8)));
}

// The mixer's stream source: runs on the audio thread under the device lock.
void mix_stream(void* context, int32_t* acc, uint32_t frames) {
    auto& s = *static_cast<Stream*>(context);
    // The output index moves only when a frame has been added, so going from one buffer to the
    // next leaves no gap. If the queue runs dry, the rest of the accumulator stays as it was.
    for (uint32_t i = 0; i < frames && s.head;) {
        WaveBuffer& b = *s.head;
        const uint32_t buffer_frames = b.size / s.block;
        if (b.played >= buffer_frames) {
            hand_back(pop_head(s));
            continue;
        }
        acc[2 * i] += sample_at(s, b, b.played, 0);
        acc[2 * i + 1] += sample_at(s, b, b.played, 1);
        // The whole part moves the read position and the fraction is kept, also across buffers. At
        // 22050 Hz on a 44100 Hz device each source frame is used twice.
        s.frac += s.step;
        b.played += uint32_t(s.frac >> 32);
        s.frac &= 0xFFFFFFFFu;
        ++i;
    }
    while (s.head && s.head->played >= s.head->size / s.block) hand_back(pop_head(s));
}

// Rounds up to whole milliseconds: 100 bytes of 8-bit mono at 22050 Hz last about 4.5 ms and count
// as 5.
uint32_t duration_ms(const Stream& s, uint32_t size) {
    const uint64_t per_second = uint64_t(s.block) * uint64_t(s.rate);
    return uint32_t((uint64_t(size) * 1000u + per_second - 1) / per_second);
}

}  // namespace

WaveResult wave_open(int32_t channels, int32_t rate, int32_t bits, WaveDone done, void* instance) {
    if (g_stream.open) return WAVE_ERROR;
    if (channels < 1 || channels > 2 || (bits != 8 && bits != 16) || rate < 1000 || rate > 96000) return WAVE_ERROR;
    // The mixer is needed on both paths, since the step is computed from its device rate.
    Mixer* mixer = audio_mixer();
    if (!mixer) return WAVE_NO_DEVICE;
    Stream s;
    s.open = true;
    s.live = audio_device_live() || g_force_mixer;
    s.channels = channels;
    s.rate = rate;
    s.bits = bits;
    s.block = uint32_t(channels * bits / 8);
    s.step = (uint64_t(uint32_t(rate)) << 32) / uint64_t(mixer->device_rate());
    s.done = done;
    s.instance = instance;
    s.clock_end = now_ms();
    if (s.live) {
        // The stream is filled in under the device lock before the source is set, so the audio
        // thread cannot see it half written.
        AudioLock lock;
        g_stream = s;
        mixer->set_stream_source(mix_stream, &g_stream);
    } else {
        g_stream = s;
    }
    return WAVE_OK;
}

void wave_use_mixer(bool on) { g_force_mixer = on; }

void wave_set_clock(uint32_t (*clock)()) { g_clock = clock; }

bool wave_is_open() { return g_stream.open; }

// Sets the flags outright and clears the link, so it is meant for buffers that are not in the
// queue.
WaveResult wave_prepare(WaveBuffer* buffer) {
    if (!g_stream.open || !buffer || !buffer->data || buffer->size == 0) return WAVE_ERROR;
    buffer->flags = WAVE_PREPARED;
    buffer->played = 0;
    buffer->next = nullptr;
    return WAVE_OK;
}

WaveResult wave_unprepare(WaveBuffer* buffer) {
    if (!buffer) return WAVE_ERROR;
    // The queue still points to such a buffer, so the caller may not release it yet.
    if (buffer->flags & WAVE_QUEUED) return WAVE_STILL_PLAYING;
    buffer->flags &= ~WAVE_PREPARED;
    return WAVE_OK;
}

WaveResult wave_write(WaveBuffer* buffer) {
    if (!g_stream.open || !buffer || !(buffer->flags & WAVE_PREPARED) || (buffer->flags & WAVE_QUEUED))
        return WAVE_ERROR;
    // Less than one whole frame would give the buffer nothing to play.
    if (buffer->size < g_stream.block) return WAVE_ERROR;
    buffer->flags = WAVE_PREPARED | WAVE_QUEUED;
    buffer->played = 0;
    buffer->next = nullptr;
    auto append = [&] {
        if (g_stream.tail)
            g_stream.tail->next = buffer;
        else
            g_stream.head = buffer;
        g_stream.tail = buffer;
    };
    if (g_stream.live) {
        AudioLock lock;
        append();
        return WAVE_OK;
    }
    {
        std::lock_guard<std::mutex> lock(g_virtual_lock);
        const uint32_t now = now_ms();
        // The signed difference keeps the comparison right when the 32-bit clock wraps. With the
        // queue ending at 1000 and now at 900, a 50 ms buffer ends at 1050; with now at 1200 it
        // starts at once and ends at 1250.
        const uint32_t start = int32_t(g_stream.clock_end - now) > 0 ? g_stream.clock_end : now;
        g_stream.clock_end = start + duration_ms(g_stream, buffer->size);
        buffer->end_ms = g_stream.clock_end;
        append();
    }
    // Called after the lock is released, because wave_poll takes the same non-recursive mutex.
    wave_poll();
    return WAVE_OK;
}

void wave_poll() {
    if (!g_stream.open || g_stream.live) return;
    for (;;) {
        WaveBuffer* b = nullptr;
        {
            std::lock_guard<std::mutex> lock(g_virtual_lock);
            // Takes one buffer per turn, so the callback runs unlocked and may queue more, which
            // the next turn then sees.
            if (g_stream.head && int32_t(now_ms() - g_stream.head->end_ms) >= 0) b = pop_head(g_stream);
        }
        if (!b) return;
        hand_back(b);
    }
}

WaveResult wave_reset() {
    if (!g_stream.open) return WAVE_ERROR;
    // Buffers are gathered under the lock and handed back after it, in queue order, so a callback
    // can write to the stream again.
    std::vector<WaveBuffer*> pending;
    if (g_stream.live) {
        AudioLock lock;
        while (WaveBuffer* b = pop_head(g_stream)) pending.push_back(b);
        g_stream.frac = 0;
    } else {
        std::lock_guard<std::mutex> lock(g_virtual_lock);
        while (WaveBuffer* b = pop_head(g_stream)) pending.push_back(b);
        // Without this, the next buffer would wait for the time of the ones just dropped.
        g_stream.clock_end = now_ms();
    }
    for (WaveBuffer* b : pending) hand_back(b);
    return WAVE_OK;
}

WaveResult wave_close() {
    if (!g_stream.open) return WAVE_ERROR;
    // Buffers whose time has come are finished first, so they do not keep the stream from closing.
    wave_poll();
    if (g_stream.live) {
        AudioLock lock;
        if (g_stream.head) return WAVE_STILL_PLAYING;
        // The source is removed before the stream is cleared, both under the device lock, so the
        // mixer does not call into a closed stream.
        if (Mixer* mixer = audio_mixer()) mixer->set_stream_source(nullptr, nullptr);
        g_stream = Stream{};
        return WAVE_OK;
    }
    std::lock_guard<std::mutex> lock(g_virtual_lock);
    if (g_stream.head) return WAVE_STILL_PLAYING;
    g_stream = Stream{};
    return WAVE_OK;
}

}  // namespace host
