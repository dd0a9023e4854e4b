// The movies' wave ring over a test device that plays the queued buffers on a thread of its own
// and hands them back through the done routine, as a sound driver does.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "front/sound.h"
#include "platform/heap.h"
#include "platform/timer.h"

namespace {

// m guards the queue and the switches that run_driver waits on. refuse and handed_back are atomic
// because the test thread uses them without taking the lock.
struct Driver {
    std::mutex m;
    std::condition_variable cv;
    std::deque<host::WaveBuffer*> queue;
    bool paused = false;
    bool flush = false;
    bool stop = false;
    std::atomic<bool> refuse{false};
    host::WaveDone done = nullptr;
    void* instance = nullptr;
    std::vector<uint8_t> order;  // the first byte of every buffer handed back
    std::atomic<int> handed_back{0};
    int popped = 0;              // buffers taken from the queue, under the lock
    bool play_on_close = false;  // the first close asked lets a paused driver play on
    std::thread worker;
};
Driver* g_driver = nullptr;

// Sleeps until it is stopped or has a buffer it may play; a paused driver may play only during a
// flush. Stop ends the thread only once the queue is empty, so buffers still queued at that moment
// are handed back first.
void run_driver(Driver* d) {
    std::unique_lock<std::mutex> lock(d->m);
    for (;;) {
        d->cv.wait(lock, [&] { return d->stop || ((!d->paused || d->flush) && !d->queue.empty()); });
        if (d->queue.empty()) {
            if (d->stop) return;
            continue;
        }
        host::WaveBuffer* b = d->queue.front();
        d->queue.pop_front();
        ++d->popped;
        // A flush lasts until the queue runs empty; after that a paused driver holds new buffers
        // again.
        if (d->queue.empty()) d->flush = false;
        b->flags = (b->flags & ~host::WAVE_QUEUED) | host::WAVE_DONE;
        d->order.push_back(b->data[0]);
        // The done routine runs without the lock, so the other thread can queue or reset
        // meanwhile. handed_back grows only after the routine has returned, so while a callback is
        // running popped is one ahead of it.
        lock.unlock();
        d->done(nullptr, host::WAVE_MESSAGE_DONE, d->instance, b, 0);
        ++d->handed_back;
        lock.lock();
    }
}

int32_t dev_open(int32_t, int32_t, int32_t, host::WaveDone done, void* instance) {
    g_driver->done = done;
    g_driver->instance = instance;
    return host::WAVE_OK;
}
int32_t dev_prepare(host::WaveBuffer* b) {
    b->flags = host::WAVE_PREPARED;
    return host::WAVE_OK;
}
int32_t dev_unprepare(host::WaveBuffer* b) {
    // A buffer still in the queue is refused with its flags unchanged; run_driver clears
    // WAVE_QUEUED when it takes the buffer out.
    if (b->flags & host::WAVE_QUEUED) return host::WAVE_STILL_PLAYING;
    b->flags = 0;
    return host::WAVE_OK;
}
int32_t dev_write(host::WaveBuffer* b) {
    // The refusal comes before any change, so neither the buffer's flags nor the queue show a
    // trace of it.
    if (g_driver->refuse) return host::WAVE_ERROR;
    std::lock_guard<std::mutex> lock(g_driver->m);
    b->flags |= host::WAVE_QUEUED;
    g_driver->queue.push_back(b);
    g_driver->cv.notify_all();
    return host::WAVE_OK;
}
int32_t dev_reset() {
    std::lock_guard<std::mutex> lock(g_driver->m);
    g_driver->flush = true;
    g_driver->cv.notify_all();
    return host::WAVE_OK;
}
int32_t dev_close() {
    std::lock_guard<std::mutex> lock(g_driver->m);
    // The worker cannot take a buffer while the lock is held, so the close that lifts the pause
    // still reports STILL_PLAYING if anything is queued, and the caller has to ask again. The
    // switch clears itself, so this happens once.
    if (g_driver->play_on_close) {
        g_driver->play_on_close = false;
        g_driver->paused = false;
        g_driver->cv.notify_all();
    }
    return g_driver->queue.empty() ? host::WAVE_OK : host::WAVE_STILL_PLAYING;
}
const WaveDevice TEST_DEVICE = {dev_open, dev_prepare, dev_unprepare, dev_write, dev_reset, dev_close, nullptr};

class SoundRing : public ::testing::Test {
protected:
    void SetUp() override {
        // The device functions reach the driver through g_driver, so it must be set before the
        // stream opens. The block count is taken before the open too, so memory the stream itself
        // kept would show in the later comparisons.
        g_driver = &driver;
        driver.worker = std::thread(run_driver, &driver);
        sound_set_device(&TEST_DEVICE);
        blocks = heap_stats().allocated_blocks;
        ASSERT_EQ(sound_open_stream(1, 22050, 8), 1);
    }
    void TearDown() override {
        pause(false);
        // The driver thread hands everything back before the close, however loaded the machine is.
        for (int k = 0; k < 10000; ++k) {
            {
                // An empty queue alone is not enough, because the last buffer may be popped with
                // its done routine still running. popped equal to handed_back rules that out.
                std::lock_guard<std::mutex> lock(driver.m);
                if (driver.queue.empty() && driver.popped == driver.handed_back) break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Tests that have closed the stream themselves come through here as well, so closing it a
        // second time must do no harm.
        sound_close_stream();
        EXPECT_FALSE(sound_stream_open());
        EXPECT_EQ(heap_stats().allocated_blocks, blocks);
        {
            std::lock_guard<std::mutex> lock(driver.m);
            // Set under the lock, so the worker cannot miss it between testing its condition and
            // going to sleep. The join below has to come before the fixture destroys the driver
            // the thread works on.
            driver.stop = true;
        }
        driver.cv.notify_all();
        driver.worker.join();
        sound_set_device(nullptr);
        g_driver = nullptr;
        timer_set_clock(nullptr);
    }
    void pause(bool on) {
        {
            std::lock_guard<std::mutex> lock(driver.m);
            driver.paused = on;
        }
        driver.cv.notify_all();
    }
    SoundData buffer(uint8_t marker, uint32_t size = 64) {
        SoundData p{};
        // gtest's ASSERT macros need a function returning void, so a failed allocation is only
        // recorded here.
        EXPECT_EQ(sound_alloc_buffer(&p, size), 1);
        std::memset(p.data, marker, size);
        return p;
    }
    void wait_handed_back(int n) {
        for (int i = 0; i < 2000 && driver.handed_back < n; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The count must match exactly, so a buffer handed back twice fails too. A failed ASSERT
        // leaves only this helper, and the calling test goes on.
        ASSERT_EQ(driver.handed_back, n);
    }
    Driver driver;
    uint32_t blocks = 0;
};

TEST_F(SoundRing, BuffersPlayInOrderAndAreFreedWhenTheNextIsQueued) {
    for (uint8_t k = 1; k <= 3; ++k) {
        SoundData p = buffer(k);
        ASSERT_EQ(sound_queue_buffer(&p, 0), 1);
        EXPECT_EQ(p.data, nullptr);  // the ring owns it now
    }
    wait_handed_back(3);
    EXPECT_EQ(driver.order, (std::vector<uint8_t>{1, 2, 3}));
    SoundRingState s = sound_ring_state();
    EXPECT_EQ(s.done, 3);
    EXPECT_EQ(s.reclaim, 0);  // played, but freed only by the game thread
    EXPECT_EQ(sound_is_playing(), 0);
    EXPECT_EQ(heap_stats().allocated_blocks, blocks + 3);
    SoundData p = buffer(4);
    // Queueing the fourth buffer frees the three played ones: reclaim goes from 0 to 3 and at most
    // one block remains.
    ASSERT_EQ(sound_queue_buffer(&p, 0), 1);
    s = sound_ring_state();
    EXPECT_EQ(s.reclaim, 3);
    EXPECT_EQ(s.write, 4);
    EXPECT_LE(heap_stats().allocated_blocks, blocks + 1);
}

TEST_F(SoundRing, AFullRingOrARefusedHeaderLeavesTheDataWithTheCaller) {
    pause(true);
    // The ring takes one buffer fewer than SOUND_RING, so this loop fills it while the paused
    // driver holds everything.
    for (uint8_t k = 0; k < SOUND_RING - 1; ++k) {
        SoundData p = buffer(k);
        ASSERT_EQ(sound_queue_buffer(&p, 0), 1) << int(k);
    }
    EXPECT_EQ(sound_is_playing(), 1);
    SoundData extra = buffer(99);
    EXPECT_EQ(sound_queue_buffer(&extra, 0), 0);
    ASSERT_NE(extra.data, nullptr);
    EXPECT_EQ(extra.data[0], 99);
    // Once the driver hands buffers back there is room again.
    pause(false);
    wait_handed_back(SOUND_RING - 1);
    driver.refuse = true;
    const SoundRingState before = sound_ring_state();
    EXPECT_EQ(sound_queue_buffer(&extra, 0), 0);
    ASSERT_NE(extra.data, nullptr);
    EXPECT_EQ(sound_ring_state().write, before.write);
    EXPECT_EQ(sound_is_playing(), 0);
    driver.refuse = false;
    // The same data is accepted on the third try. Left with the test, its block would fail the
    // count in TearDown.
    EXPECT_EQ(sound_queue_buffer(&extra, 0), 1);
    EXPECT_EQ(extra.data, nullptr);
}

uint32_t g_now = 0;
uint32_t test_clock() { return g_now; }
// Idling moves the clock itself, so the wait for room takes no real time and its length can be
// read from g_now.
void test_idle(uint32_t ms) { g_now += ms; }

TEST_F(SoundRing, ADriverThatNeverHandsBackMakesTheReaderDropTheChunkAfterASecond) {
    timer_set_clock(test_clock, test_idle);
    g_now = 5000;
    pause(true);
    for (uint8_t k = 0; k < SOUND_RING - 1; ++k) {
        SoundData p = buffer(k);
        ASSERT_EQ(sound_queue_or_drop(&p), 1);
    }
    SoundData p = buffer(50);
    // The pointer is null after queueing and after dropping alike; only the result, 1 or 0, tells
    // the two apart.
    EXPECT_EQ(sound_queue_or_drop(&p), 0);
    EXPECT_EQ(p.data, nullptr);  // dropped and freed
    EXPECT_GE(g_now - 5000, SOUND_QUEUE_WAIT_MS);
    EXPECT_LT(g_now - 5000, SOUND_QUEUE_WAIT_MS + 50);
    timer_set_clock(nullptr);
}

TEST_F(SoundRing, CloseWaitsUntilTheDriverHasHandedEverythingBack) {
    pause(true);
    for (uint8_t k = 0; k < 4; ++k) {
        SoundData p = buffer(k);
        ASSERT_EQ(sound_queue_buffer(&p, 0), 1);
    }
    {
        // The driver plays on only once the close has found it still playing, so the close must
        // wait for it.
        std::lock_guard<std::mutex> lock(driver.m);
        driver.play_on_close = true;
    }
    sound_close_stream();
    EXPECT_EQ(driver.handed_back, 4);
    EXPECT_FALSE(sound_stream_open());
    EXPECT_EQ(heap_stats().allocated_blocks, blocks);
}

TEST_F(SoundRing, ResetHandsEveryPendingBufferBackAndFreesIt) {
    pause(true);
    for (uint8_t k = 0; k < 5; ++k) {
        SoundData p = buffer(k);
        ASSERT_EQ(sound_queue_buffer(&p, 0), 1);
    }
    // dev_reset only starts the flush and returns at once, so the reset has to wait for five
    // callbacks before it can free the buffers. The driver stays paused throughout.
    sound_reset_stream();
    EXPECT_EQ(driver.handed_back, 5);
    const SoundRingState s = sound_ring_state();
    EXPECT_EQ(s.write, 5);
    EXPECT_EQ(s.done, 5);
    EXPECT_EQ(s.reclaim, 5);
    EXPECT_EQ(sound_is_playing(), 0);
    EXPECT_EQ(heap_stats().allocated_blocks, blocks);
    EXPECT_TRUE(sound_stream_open());
}

TEST_F(SoundRing, ThousandsOfBuffersLeaveNothingBehind) {
    for (int k = 0; k < 5000; ++k) {
        // Sizes run from 16 to 22 bytes. The ring wraps many times, and when it is full the call
        // has to wait for the driver instead of dropping.
        SoundData p = buffer(uint8_t(k), 16 + uint32_t(k % 7));
        ASSERT_EQ(sound_queue_or_drop(&p), 1) << k;
    }
    sound_close_stream();
    EXPECT_EQ(driver.handed_back, 5000);
    EXPECT_EQ(heap_stats().allocated_blocks, blocks);
}

}  // namespace
