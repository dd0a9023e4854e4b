/*
 * Exercises the sound machine, a fixed table of buffer slots, and the buffers it drives, with
 * audio offline so that time moves by explicit passes. Requests such as play and fade are made on
 * a buffer, then pass() mixes a sixtieth of a second (735 device frames) and updates the machine,
 * which carries them out. A buffer is tied to the address of its owner's handle, which is how
 * destruction can set that handle to null. The machine is global, so tests that shut it down start
 * it again before they end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Game/sndlib/snddriv.h"
#include "tests/sndlib/sound_fixture.h"

namespace {

using sndtest::SoundTest;

class SoundMachineTest : public SoundTest {};

// From -200 in steps of -200, 18 passes reach -200 - 18 x 200 = -3800 and the 19th reaches -4000.
// The last argument of SB_fade asks for a stop at the end. The fade is requested after the first
// pass because a play request clears a running fade.
TEST_F(SoundMachineTest, VolumeFadeOutReachesItsTargetAndStops) {
    SoundBuffer* crowd = nullptr;
    ASSERT_TRUE(make(&crowd, 22050));
    SB_play_looped_buffer(crowd);
    SB_set_volume(crowd, -200);
    pass();
    ASSERT_EQ(SB_is_playing(crowd), 1);
    SB_fade(crowd, -200, -4000, 1, 1);
    pass(18);
    EXPECT_EQ(SB_get_volume(crowd), -3800);
    EXPECT_EQ(SB_is_playing(crowd), 1);
    pass();
    EXPECT_EQ(SB_get_volume(crowd), -4000);
    EXPECT_EQ(SB_is_playing(crowd), 0);
    // Both request bits must be gone once the fade is done, or a later update could act on them
    // again.
    EXPECT_EQ(crowd->state & (SB_STATE_FADING | SB_STATE_STOP), 0u);
    EXPECT_EQ(crowd->fades, 0u);
    EXPECT_EQ(SND_has_buffer(crowd), 1);  // not marked to be destroyed: stays in the machine
}

// A fade steps once per period, clamps to the range of its kind and ends when the value meets or
// passes the target. So 0 by -300 towards -1000 ends at -1200, past the target, while -9700 - 700
// is held at -10000.
TEST_F(SoundMachineTest, FadesStepEveryPeriodAndEndAtOrPastTheTarget) {
    struct Case {
        const char* what;
        int kind;  // 0 volume, 1 pan, 2 frequency
        int32_t start, step, target, period;
        std::vector<int32_t> values;  // value after each pass
        // Zero means that the end is not checked: the period 3 case has not reached its target
        // yet, and the two frequency cases have targets outside the clamp of 4,000 to 44,100,
        // which they cannot reach.
        int ends_after;               // passes until the fade has ended
    } const cases[] = {
        {"fade in of five steps", 0, -1000, 200, 0, 1, {-800, -600, -400, -200, 0}, 5},
        {"period 3", 0, -1000, 200, 0, 3, {-1000, -1000, -800, -800, -800, -600}, 0},
        {"passes the target by less than a step", 0, 0, -300, -1000, 1, {-300, -600, -900, -1200}, 4},
        {"clamped at silence", 0, -9000, -700, -10000, 1, {-9700, -10000}, 2},
        {"pan to the right", 1, 0, 2500, 10000, 1, {2500, 5000, 7500, 10000}, 4},
        {"pan clamped", 1, -9000, -3000, -10000, 1, {-10000}, 1},
        {"frequency clamped to 44,100", 2, 40000, 3000, 50000, 1, {43000, 44100, 44100, 44100}, 0},
        {"frequency floor of 4,000", 2, 6000, -3000, 1000, 1, {4000, 4000}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoundBuffer* b = nullptr;
        ASSERT_TRUE(make(&b, 1000));
        switch (c.kind) {
            case 0:
                SB_set_volume(b, c.start);
                SB_fade(b, c.step, c.target, c.period, 0);
                break;
            case 1:
                SB_set_pan(b, c.start);
                SB_pan(b, c.step, c.target, c.period);
                break;
            default:
                SB_set_frequecy(b, c.start);
                SB_frequency(b, c.step, c.target, c.period);
                break;
        }
        for (size_t i = 0; i < c.values.size(); ++i) {
            pass();
            int32_t v = c.kind == 0 ? SB_get_volume(b) : c.kind == 1 ? SB_get_pan(b) : SB_get_frequency(b);
            EXPECT_EQ(v, c.values[i]) << "after pass " << i + 1;
            bool fading = (b->state & SB_STATE_FADING) != 0;
            if (c.ends_after > 0) {
                // With ends_after 4 the bit is expected after passes 1 to 3 and gone after pass 4.
                EXPECT_EQ(fading, int(i) + 1 < c.ends_after) << "after pass " << i + 1;
            }
        }
        // Removal empties the slot but leaves the buffer alive, so each case has to destroy it as
        // well.
        SND_remove_buffer(b);
        SB_destroy_buffer(&b);
    }
}

// Had the fade survived the play request, three passes would have raised the volume to -700.
TEST_F(SoundMachineTest, PlayRequestClearsARunningFade) {
    SoundBuffer* b = nullptr;
    ASSERT_TRUE(make(&b, 1000));
    SB_set_volume(b, -1000);
    SB_fade(b, 100, 0, 1, 0);
    SB_play_buffer(b, 0);
    pass(3);
    EXPECT_EQ(SB_get_volume(b), -1000);
}

TEST_F(SoundMachineTest, AutoDestroyBufferLeavesTheMachineAndClearsItsHandle) {
    SoundBuffer* owner = nullptr;
    // 2,205 bytes at 22,050 Hz last 4,410 device frames. The first pass starts the buffer, the
    // next five play 3,675 frames, and two more make 5,145, past the end.
    ASSERT_TRUE(make(&owner, 2205, 200));  // a tenth of a second
    SB_play_buffer(owner, 1);
    pass();
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(SB_is_playing(owner), 1);
    EXPECT_EQ(SND_count_buffers(), 1);
    pass(5);  // 3,675 device frames of its 4,410
    ASSERT_NE(owner, nullptr);
    pass(2);
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(SND_count_buffers(), 0);
}

TEST_F(SoundMachineTest, StoppingAnAutoDestroyBufferDestroysItAtOnce) {
    SoundBuffer* owner = nullptr;
    ASSERT_TRUE(make(&owner, 22050));
    SB_play_buffer(owner, 1);
    pass();
    // A second copy of the handle shows both ways of clearing: var through the argument, owner
    // through the address given at creation. No pass is needed in between.
    SoundBuffer* var = owner;
    EXPECT_EQ(SB_stop_buffer(&var), 1);
    EXPECT_EQ(var, nullptr);
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(SND_count_buffers(), 0);
}

TEST_F(SoundMachineTest, PlayAgainRestartsFromTheStart) {
    SoundBuffer* b = nullptr;
    ASSERT_TRUE(make(&b, 22050));
    SB_play_buffer(b, 0);
    pass(10);
    // Nine of the ten passes play, the first one starting the buffer: 6,615 device frames, or
    // about 3,307 bytes at half the device rate.
    EXPECT_GT(SB_get_position(b), 3000u);
    SB_play_buffer(b, 0);
    // An update without mixing, so the cursor is seen exactly where the restart put it.
    SND_update();
    EXPECT_EQ(SB_get_position(b), 0u);
    EXPECT_EQ(SB_is_playing(b), 1);
}

TEST_F(SoundMachineTest, SlotsFillLowestFirstAndHoldDuplicates) {
    // Sized in full beforehand, because the buffers keep the addresses of these elements and a
    // reallocation would leave them dangling.
    std::vector<SoundBuffer*> handles(SND_MAX_BUFFERS + 1, nullptr);
    for (int i = 0; i < SND_MAX_BUFFERS; ++i) ASSERT_TRUE(make(&handles[size_t(i)], 100)) << i;
    SoundBuffer*& extra = handles[SND_MAX_BUFFERS];
    extra = SB_create_buffer(&extra, 1, 22050, 8, 100);
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(SND_add_buffer(extra), 0);  // the 49th
    EXPECT_EQ(SND_count_buffers(), SND_MAX_BUFFERS);
    // Frees slot 7 in the full table, so the buffer refused above must land there.
    EXPECT_EQ(SND_remove_buffer(handles[7]), 1);
    EXPECT_EQ(SND_add_buffer(extra), 1);
    EXPECT_EQ(SND_machine.slots[7], extra);
    // The same buffer twice: two slots; a removal empties the lowest only.
    SND_remove_buffer(handles[3]);
    SND_remove_buffer(handles[5]);
    EXPECT_EQ(SND_add_buffer(extra), 1);
    EXPECT_EQ(SND_add_buffer(extra), 1);
    EXPECT_EQ(SND_machine.slots[3], extra);
    EXPECT_EQ(SND_machine.slots[5], extra);
    EXPECT_EQ(SND_remove_buffer(extra), 1);
    EXPECT_EQ(SND_machine.slots[3], nullptr);
    EXPECT_EQ(SND_machine.slots[5], extra);
    EXPECT_EQ(SND_has_buffer(extra), 1);
    EXPECT_EQ(SND_has_buffer(nullptr), 0);
    // The buffers that left the machine are their owner's to destroy.
    SND_remove_buffer(extra);
    // The buffer was still in slots 5 and 7, so it takes two removals before it can be destroyed.
    SND_remove_buffer(extra);
    SB_destroy_buffer(&handles[3]);
    SB_destroy_buffer(&handles[5]);
    SB_destroy_buffer(&handles[7]);
    SB_destroy_buffer(&extra);
    // Shut-down destroys the rest and clears every owner's handle.
    SND_shutdown();
    for (SoundBuffer* h : handles) EXPECT_EQ(h, nullptr);
    // Offline mode is set again before SND_init, since this test took the machine down itself.
    host::audio_set_offline(true);
    ASSERT_EQ(SND_init(), 1);
}

// The table does not own by slot: finding the buffer finished in one slot must also empty the
// other, or the second visit would use freed memory.
TEST_F(SoundMachineTest, BufferInTwoSlotsIsDestroyedOnceAndLeavesBoth) {
    SoundBuffer* owner = nullptr;
    ASSERT_TRUE(make(&owner, 2205, 200));
    ASSERT_EQ(SND_add_buffer(owner), 1);
    SB_play_buffer(owner, 1);
    pass(8);
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(SND_count_buffers(), 0);
    // And at shut-down.
    SoundBuffer* other = nullptr;
    ASSERT_TRUE(make(&other, 100));
    ASSERT_EQ(SND_add_buffer(other), 1);
    SND_shutdown();
    EXPECT_EQ(other, nullptr);
    host::audio_set_offline(true);
    ASSERT_EQ(SND_init(), 1);
}

TEST_F(SoundMachineTest, OutOfRangeValuesAreRefusedAndLeaveTheBuffer) {
    SoundBuffer* b = nullptr;
    ASSERT_TRUE(make(&b, 100));
    SB_set_volume(b, -500);
    SB_set_pan(b, 300);
    SB_set_frequecy(b, 11025);
    // Values one step outside the limits; kind is 0 for volume, 1 for pan and 2 for frequency. The
    // setter accepts frequencies over a wider range than a fade does.
    struct Case {
        int kind;
        int32_t value;
    } const refused[] = {{0, 1}, {0, -10001}, {1, 10001}, {1, -10001}, {2, 99}, {2, 100001}};
    for (const Case& c : refused) {
        int32_t r = c.kind == 0   ? SB_set_volume(b, c.value)
                    : c.kind == 1 ? SB_set_pan(b, c.value)
                                  : SB_set_frequecy(b, c.value);
        EXPECT_EQ(r, 0) << c.kind << " " << c.value;
    }
    EXPECT_EQ(SB_get_volume(b), -500);
    EXPECT_EQ(SB_get_pan(b), 300);
    EXPECT_EQ(SB_get_frequency(b), 11025);
    // The failure values of the getters.
    EXPECT_EQ(SB_get_volume(nullptr), 1);
    // Like the 1 for volume, 10001 lies outside the valid range, so it cannot be mistaken for a
    // real setting.
    EXPECT_EQ(SB_get_pan(nullptr), 10001);
    EXPECT_EQ(SB_get_frequency(nullptr), 0);
    EXPECT_EQ(SB_load_buffer(b, 0, "x", 0), 0);
    EXPECT_EQ(SB_load_buffer(nullptr, 0, "x", 1), 0);
}

// Resuming acts at once, without a pass, and starts again from position 0 instead of where the
// pause fell; what it keeps is the looping.
TEST_F(SoundMachineTest, PauseAndResumeRestartWithTheRememberedLooping) {
    SoundBuffer* b = nullptr;
    ASSERT_TRUE(make(&b, 22050));
    SB_play_looped_buffer(b);
    pass(5);
    EXPECT_EQ(SB_pause_buffer(b), 1);
    EXPECT_EQ(SB_is_playing(b), 0);
    pass(3);  // a paused buffer is left alone
    EXPECT_EQ(SB_is_playing(b), 0);
    EXPECT_EQ(SB_resume_buffer(b), 1);
    EXPECT_EQ(SB_is_looping(b), 1);
    EXPECT_EQ(SB_get_position(b), 0u);
    EXPECT_EQ(SB_resume_buffer(b), 0);  // no longer paused
}

TEST_F(SoundMachineTest, MessagesAppearOnlyAtOrBelowTheMessageLevel) {
    SoundBuffer* b = nullptr;
    SND_add_buffer(nullptr);
    SB_set_volume(nullptr, 0);
    EXPECT_TRUE(sndtest::messages().empty());
    SND_set_message_level(2);
    SND_add_buffer(nullptr);  // a level-3 message: still quiet
    EXPECT_TRUE(sndtest::messages().empty());
    ASSERT_TRUE(make(&b, 100));
    SND_remove_buffer(b);
    // The first removal succeeds silently; this second one finds no slot and gives the single
    // message expected.
    SND_remove_buffer(b);
    ASSERT_EQ(sndtest::messages().size(), 1u);
    EXPECT_EQ(sndtest::messages()[0], "SND_remove_buffer(): Error: Sound buffer is not in sound machine.\n");
    SB_destroy_buffer(&b);
    EXPECT_EQ(b, nullptr);
}

TEST_F(SoundMachineTest, RefusedCreationsSayWhy) {
    // Each row breaks one rule. The 99 bytes are whole frames for three channels, leaving the
    // channel count at fault, while 6 bytes are not a multiple of the 4-byte frame of 16-bit
    // stereo.
    struct Case {
        int32_t channels, rate, bits;
        uint32_t length;
        const char* message;
    } const cases[] = {
        {1, 22050, 12, 100, "SB_create_buffer(): Bad Format\n\n"},
        {3, 22050, 8, 99, "SB_create_buffer(): Bad Format\n\n"},
        {1, 50, 8, 100, "SB_create_buffer(): Bad Format\n\n"},
        {1, 22050, 8, 0, "SB_create_buffer(): Invalid Parameter\n"},
        {2, 22050, 16, 6, "SB_create_buffer(): Invalid Parameter\n"},
    };
    SND_set_message_level(2);
    for (const Case& c : cases) {
        sndtest::messages().clear();
        // A non-null start value, so that the null checked below must come from the call.
        SoundBuffer* b = reinterpret_cast<SoundBuffer*>(1);
        b = SB_create_buffer(&b, c.channels, c.rate, c.bits, c.length);
        EXPECT_EQ(b, nullptr);
        ASSERT_EQ(sndtest::messages().size(), 1u);
        EXPECT_EQ(sndtest::messages()[0], c.message);
    }
}

// A plain TEST without the fixture, so nothing here starts the machine; creation must fail and the
// queries must still answer 0.
TEST(SoundMachineOff, CreationIsRefusedBeforeInit) {
    SoundBuffer* b = reinterpret_cast<SoundBuffer*>(1);
    b = SB_create_buffer(&b, 1, 22050, 8, 100);
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(SND_count_buffers(), 0);
    EXPECT_EQ(SND_is_playing(), 0);
}

}  // namespace
