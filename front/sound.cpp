/*
 * Plays the movies' sound by passing heap buffers through a ring of headers to a replaceable wave
 * device. A chunk is allocated, filled and queued, which moves its data from the caller to a
 * header; the driver's done routine advances the done index, and the game thread later frees what
 * lies between reclaim and done. Going round the ring, reclaim never passes done and done never
 * passes write. A stream must be open before anything is queued, and the waits poll the device so
 * that a clock-driven one can hand buffers back.
 */
#include "front/sound.h"

#include <cstring>
#include <mutex>

#include "platform/heap.h"
#include "platform/timer.h"

// The derived fields agree with the rest: 2 channels of 8 bits make 2 bytes a frame, and 22050
// frames make 44100 bytes a second.
WaveFormat sound_format = {1, 2, 22050, 44100, 2, 8};

namespace {

int32_t host_open(int32_t channels, int32_t rate, int32_t bits, host::WaveDone done, void* instance) {
    host::wave_set_clock(timer_now_ms);
    return host::wave_open(channels, rate, bits, done, instance);
}
int32_t host_prepare(host::WaveBuffer* b) { return host::wave_prepare(b); }
int32_t host_unprepare(host::WaveBuffer* b) { return host::wave_unprepare(b); }
int32_t host_write(host::WaveBuffer* b) { return host::wave_write(b); }
int32_t host_reset() { return host::wave_reset(); }
int32_t host_close() { return host::wave_close(); }

const WaveDevice HOST_DEVICE = {host_open,  host_prepare, host_unprepare, host_write,
                                host_reset, host_close,   host::wave_poll};

const WaveDevice* g_device = &HOST_DEVICE;
bool g_open = false;
std::mutex g_ring_lock;
host::WaveBuffer g_headers[SOUND_RING];
int32_t g_write = 0;
int32_t g_done = 0;
int32_t g_reclaim = 0;
int32_t g_playing = 0;

void poll_device() {
    if (g_device->poll) g_device->poll();
}

// Unprepares and frees every header the driver has finished (game thread only).
void reclaim() {
    // A copy of the done index bounds the loop, so the lock is free during the device and heap
    // calls; headers finished meanwhile wait for the next call. With reclaim at 8 and done at 1,
    // slots 8, 9 and 0 are freed.
    int32_t done;
    {
        std::lock_guard<std::mutex> lock(g_ring_lock);
        done = g_done;
    }
    while (g_reclaim != done) {
        host::WaveBuffer& h = g_headers[g_reclaim];
        g_device->unprepare(&h);
        if (h.data) GM_FREE(const_cast<uint8_t*>(h.data));
        h = host::WaveBuffer{};
        std::lock_guard<std::mutex> lock(g_ring_lock);
        g_reclaim = (g_reclaim + 1) % SOUND_RING;
    }
}

// Waits (about a second at most) until the driver has handed every queued header back.
bool wait_all_done() {
    const uint32_t start = timer_now_ms();
    for (;;) {
        // Polled outside the lock: a device may run the done routine from inside poll, and that
        // routine takes the same non-recursive mutex.
        poll_device();
        {
            std::lock_guard<std::mutex> lock(g_ring_lock);
            if (g_done == g_write) return true;
        }
        if (timer_now_ms() - start >= SOUND_QUEUE_WAIT_MS) return false;
        timer_wait_ms(2);
    }
}

}  // namespace

void sound_set_device(const WaveDevice* device) { g_device = device ? device : &HOST_DEVICE; }

void sound_set_default_format() {
    sound_format = {1, 2, 22050, 44100, 2, 8};
    g_open = false;
}

int32_t sound_open_stream(int32_t channels, int32_t sample_rate, int32_t bits) {
    if (g_open) return 0;
    sound_format.format = 1;
    sound_format.channels = uint16_t(channels);
    sound_format.sample_rate = uint32_t(sample_rate);
    sound_format.bits = uint16_t(bits);
    // 16-bit stereo at 22050 gives 2 * 16 / 8 = 4 bytes a frame and 88200 bytes a second.
    sound_format.block_align = uint16_t(channels * bits / 8);
    sound_format.bytes_per_second = uint32_t(sound_format.block_align) * uint32_t(sample_rate);
    {
        std::lock_guard<std::mutex> lock(g_ring_lock);
        g_write = g_done = g_reclaim = 0;
        g_playing = 0;
    }
    for (host::WaveBuffer& h : g_headers) h = host::WaveBuffer{};
    if (g_device->open(channels, sample_rate, bits, sound_wave_done_callback, nullptr) != host::WAVE_OK) return 0;
    g_open = true;
    return 1;
}

bool sound_stream_open() { return g_open; }

int32_t sound_alloc_buffer(SoundData* pair, uint32_t size) {
    pair->size = size;
    pair->data = size ? static_cast<uint8_t*>(GM_ALLOC(size)) : nullptr;
    return pair->data != nullptr;
}

void sound_copy_into_buffer(SoundData* pair, const void* source, uint32_t n) {
    // A source longer than the buffer is cut to its size; a shorter one leaves the tail as the
    // allocation left it, and the whole size is still queued.
    if (pair->data && source) std::memcpy(pair->data, source, n < pair->size ? n : pair->size);
}

int32_t sound_queue_buffer(SoundData* pair, int32_t /*unused*/) {
    if (!g_open || !pair || !pair->data) return 0;
    reclaim();
    int32_t slot;
    {
        std::lock_guard<std::mutex> lock(g_ring_lock);
        // One slot stays empty so that a full ring differs from an empty one, where write equals
        // reclaim; at most nine of the ten hold buffers.
        if ((g_write + 1) % SOUND_RING == g_reclaim) return 0;
        slot = g_write;
        // The write index moves before the device sees the header, so that its done routine
        // always finds the header counted; a refused header steps it back.
        g_write = (g_write + 1) % SOUND_RING;
        g_playing = 1;
    }
    host::WaveBuffer& h = g_headers[slot];
    h = host::WaveBuffer{};
    h.data = pair->data;
    h.size = pair->size;
    if (g_device->prepare(&h) == host::WAVE_OK) {
        if (g_device->write(&h) == host::WAVE_OK) {
            // From here the header owns the data and reclaim frees it; on the failing paths the
            // pair keeps it, so the caller can try again.
            pair->data = nullptr;
            return 1;
        }
        g_device->unprepare(&h);
    }
    h = host::WaveBuffer{};
    std::lock_guard<std::mutex> lock(g_ring_lock);
    g_write = slot;
    if (g_done == g_write) g_playing = 0;
    return 0;
}

int32_t sound_queue_or_drop(SoundData* pair) {
    const uint32_t start = timer_now_ms();
    for (;;) {
        if (sound_queue_buffer(pair, 0)) return 1;
        if (!g_open || timer_now_ms() - start >= SOUND_QUEUE_WAIT_MS) break;
        timer_wait_ms(2);
        poll_device();
    }
    if (pair->data) GM_FREE(pair->data);
    pair->data = nullptr;
    return 0;
}

void sound_wave_done_callback(void* /*device*/, uint32_t message, void* /*instance*/, host::WaveBuffer* /*header*/,
                              uint32_t /*unused*/) {
    if (message != host::WAVE_MESSAGE_DONE) return;
    std::lock_guard<std::mutex> lock(g_ring_lock);
    // The header argument is ignored: done steps on by one slot, which relies on the device
    // returning buffers in the order they were queued.
    g_done = (g_done + 1) % SOUND_RING;
    if (g_done == g_write) g_playing = 0;
}

void sound_reset_stream() {
    if (!g_open) return;
    g_device->reset();
    // A device that never hands its headers back keeps them: they are not freed under it.
    wait_all_done();
    reclaim();
}

void sound_close_stream() {
    if (!g_open) return;
    const uint32_t start = timer_now_ms();
    for (;;) {
        poll_device();
        reclaim();
        if (g_device->close() != host::WAVE_STILL_PLAYING) {
            // A driver on a thread of its own may still be handing back the last buffers it
            // finished just before the close found its queue empty.
            wait_all_done();
            reclaim();
            break;
        }
        if (timer_now_ms() - start >= SOUND_QUEUE_WAIT_MS) {
            // Still playing after a second: hand everything back and close for good.
            g_device->reset();
            wait_all_done();
            reclaim();
            // When even the reset does not help, the stream stays marked open, so a new open
            // cannot clear headers the device may still hold.
            if (g_device->close() == host::WAVE_STILL_PLAYING) return;
            break;
        }
        timer_wait_ms(2);
    }
    g_open = false;
}

int32_t sound_is_playing() {
    std::lock_guard<std::mutex> lock(g_ring_lock);
    return g_playing;
}

SoundRingState sound_ring_state() {
    std::lock_guard<std::mutex> lock(g_ring_lock);
    return {g_write, g_done, g_reclaim, g_playing};
}
