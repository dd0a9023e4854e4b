// The keys that one frame of the match reads, on a match state set by hand.
#include <gtest/gtest.h>

#include "Game/engine.h"
#include "platform/host/headless.h"
#include "platform/host/host.h"
#include "platform/keys.h"
#include "platform/winmain.h"

namespace {

// Each test raises entries in KeyFlags, runs engine_step_frame and checks the globals it leaves
// behind: requests, the label mode, and whether a key's flag was cleared. The match state and the
// key flags are globals shared by the tests, so SetUp rebuilds them on the headless backend and
// TearDown clears the keys and SimMode again.
class FrameKeys : public ::testing::Test {
protected:
    void SetUp() override {
        host::headless::reset();
        host::use_backend(host::Backend::headless);
        winmain_reset_input();
        QuarterMinutes = 5;
        match_state_reset();
        SimMode = 1;
        HumanControllers = 1;
        Reset = 0;
        MatchEnded = 0;
        for (uint8_t& f : KeyFlags) f = 0;
    }
    void TearDown() override {
        for (uint8_t& f : KeyFlags) f = 0;
        SimMode = 0;
        host::headless::reset();
    }
};

TEST_F(FrameKeys, PauseAndTimeOutRequests) {
    // A flag_left of 1 means the frame left the key unread, so it differs from a key that was
    // consumed without effect: Esc in a live kick meter gives 0, 0, 0, but Esc in the replay gives
    // 0, 0, 1.
    const struct {
        const char* what;
        uint32_t key;
        int32_t humans, underway, called, snap, kick_meter, replay;
        int32_t pause, timeout, flag_left;
    } cases[] = {
        {"Esc between plays", VK_ESCAPE, 1, 1, 0, 0, 0, 0, 1, 0, 0},
        {"P between the call and the snap", 'P', 1, 1, 1, 0, 0, 0, 0, 1, 0},
        {"Esc during a live kick meter", VK_ESCAPE, 1, 1, 1, 1, 1, 0, 0, 0, 0},
        {"Esc in a live play", VK_ESCAPE, 1, 1, 1, 1, 0, 0, 1, 0, 0},
        {"Esc with nobody playing", VK_ESCAPE, 0, 1, 0, 0, 0, 0, 0, 0, 1},
        {"Esc during the replay", VK_ESCAPE, 1, 1, 0, 0, 0, 1, 0, 0, 1},
        {"T with the play called", 'T', 1, 1, 1, 0, 0, 0, 0, 1, 0},
        {"T before the first snap", 'T', 1, 0, 1, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // Rows share globals, so without a fresh setup a PauseRequest of 1 from the first row
        // could leak into the second, which expects 0.
        SetUp();
        HumanControllers = c.humans;
        GameUnderway = c.underway;
        PlayCalled = c.called;
        Snap = c.snap;
        KickMeterOn = c.kick_meter;
        ReplayMode = c.replay;
        KeyFlags[c.key] = 1;
        ASSERT_EQ(engine_step_frame(), 1) << c.what;
        EXPECT_EQ(PauseRequest, c.pause) << c.what;
        EXPECT_EQ(TimeoutRequest, c.timeout) << c.what;
        EXPECT_EQ(KeyFlags[c.key], c.flag_left) << c.what;
    }
}

TEST_F(FrameKeys, LabelsCycleExceptOnKicks) {
    // A called run whose players are still lining up: no snap, no reset.
    KickoffPending = 0;
    PlayCalled = 1;
    TypeofPlay = 1;
    // Three modes wrap round: the third press returns to 0 and the fourth gives 1.
    for (int32_t expected : {1, 2, 0, 1}) {
        KeyFlags['F'] = 1;
        engine_step_frame();
        EXPECT_EQ(LabelMode, expected);
    }
    // The loop left LabelMode at 1, so the 0 below must come from this frame.
    TypeofPlay = 20;  // a punt
    KeyFlags[VK_SPACE] = 1;
    engine_step_frame();
    EXPECT_EQ(LabelMode, 0);
}

TEST_F(FrameKeys, CtrlKeysAreConsumedAndOtherKeysWait) {
    KeyFlags[VK_CONTROL] = 1;
    KeyFlags['R'] = 1;
    KeyFlags['S'] = 1;
    KeyFlags[VK_ESCAPE] = 1;  // not read while Ctrl is held
    ASSERT_EQ(engine_step_frame(), 1);
    EXPECT_EQ(DebugLine, 1);
    EXPECT_EQ(KeyFlags['S'], 0);
    EXPECT_EQ(PauseRequest, 0);
    EXPECT_EQ(FrameCount, 1);
}

}  // namespace
