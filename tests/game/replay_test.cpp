// The instant replay on plays made up by the test: what is recorded and for how long, how the
// replay steps through the samples, and that leaving it puts the live match back exactly.
#include <gtest/gtest.h>

#include <cstring>

#include "Game/engine.h"
#include "platform/joystick.h"
#include "platform/keys.h"

namespace {

constexpr int32_t SAMPLE_DT = 4369;  // one sample a tick
constexpr int32_t STEP_DT = 4096;    // one replay step a tick

// Where the test's play puts object o at tick t, in whole units.
int32_t play_x(int32_t o, int32_t t) { return -300 + o * 20 + t * 3; }
int32_t play_y(int32_t o, int32_t t) { return 200 - o * 15 + (t % 7) - t / 5; }

class InstantReplay : public ::testing::Test {
protected:
    void SetUp() override {
        std::memset(FieldObjects, 0, sizeof FieldObjects);
        std::memset(AnimFrameCounter, 0, sizeof AnimFrameCounter);
        std::memset(AnimNumber, 0, sizeof AnimNumber);
        for (auto& r : AnimRecord) r = nullptr;
        ReplayMode = ReplayAvailable = ReplayRestart = ReplaySaved = ReplayPosition = 0;
        ReplayReady = 1;
        Snap = 1;
        Reset = PlayIsOver = BallInAir = 0;
        PlayerWithBall = 5;
        DrawBall = 0;
        ButtonScheme = 1;
        ControllerAllInput = ControllerAllPrevInput = 0;
        KeyFlags[VK_ESCAPE] = KeyFlags[VK_SPACE] = 0;
        Offence.Direction = 4;
    }
    void TearDown() override {
        ReplayMode = ReplayAvailable = ReplayRestart = ReplaySaved = ReplayReady = 0;
        Snap = 0;
        PlayerWithBall = BALL_OBJECT;
        ControllerAllInput = ControllerAllPrevInput = 0;
        for (auto& r : AnimRecord) r = nullptr;
    }

    // The live state of tick t; the ball is carried by object 5 until tick 40, then flies.
    static void place(int32_t t) {
        for (int32_t o = 0; o < PLAYER_OBJECTS; ++o) {
            FieldObjects[o].PosX = play_x(o, t) * FIXED_ONE + 0x1234;
            FieldObjects[o].PosY = play_y(o, t) * FIXED_ONE + 0x8000;
            FieldObjects[o].Facing = uint16_t((o + t) & 7);
            AnimFrameCounter[o] = t + o;
            AnimNumber[o] = (o + t) % ANIM_RECORDS;
        }
        BallInAir = t >= 40;
        PlayerWithBall = t >= 40 ? BALL_OBJECT : 5;
        FieldObject& ball = FieldObjects[BALL_OBJECT];
        ball.PosX = (t * 4 - 100) * FIXED_ONE;
        ball.PosY = -t * FIXED_ONE;
        ball.PosZ = (t % 9) * FIXED_ONE;
        DrawBall = t >= 40;
        AnimFrameCounter[BALL_OBJECT] = t;
        AnimNumber[BALL_OBJECT] = t % 3;
    }
    // Where the recording saw the ball at tick t.
    static void ball_at(int32_t t, int32_t* x, int32_t* y, int32_t* z) {
        if (t >= 40) {
            *x = t * 4 - 100;
            *y = -t;
            *z = t % 9;
        } else {
            *x = play_x(5, t);
            *y = play_y(5, t);
            *z = 0;
        }
    }
    // Records a play of the given ticks, a sample each tick.
    static void record(int32_t ticks) {
        DT = SAMPLE_DT;
        for (int32_t t = 0; t < ticks; ++t) {
            place(t);
            replay_record();
        }
    }
    // One tick of the replay with these controller words.
    static void tick(ControllerBits now, ControllerBits before, int32_t dt = STEP_DT) {
        ControllerAllInput = now;
        ControllerAllPrevInput = before;
        DT = dt;
        replay_play();
    }
    static void enter() {
        ReplayMode = 1;
        ReplayRestart = 1;
        tick(0, 0);
    }
    static void expect_shows(int32_t t) {
        for (int32_t o = 0; o < PLAYER_OBJECTS; ++o) {
            EXPECT_EQ(FieldObjects[o].PosX, play_x(o, t) * FIXED_ONE) << "object " << o << " sample " << t;
            EXPECT_EQ(FieldObjects[o].PosY, play_y(o, t) * FIXED_ONE) << "object " << o << " sample " << t;
            EXPECT_EQ(FieldObjects[o].Facing, (o + t) & 7);
            EXPECT_EQ(AnimFrameCounter[o], t + o);
            EXPECT_EQ(AnimRecord[o], &AnimSequences[(o + t) % ANIM_RECORDS]);
        }
        int32_t x, y, z;
        ball_at(t, &x, &y, &z);
        EXPECT_EQ(FieldObjects[BALL_OBJECT].PosX, x * FIXED_ONE) << "sample " << t;
        EXPECT_EQ(FieldObjects[BALL_OBJECT].PosY, y * FIXED_ONE) << "sample " << t;
        EXPECT_EQ(FieldObjects[BALL_OBJECT].PosZ, z * FIXED_ONE) << "sample " << t;
        EXPECT_EQ(DrawBall, t >= 40 ? 1 : 0);
    }
};

TEST_F(InstantReplay, ALongPlayReplaysItsFirstTwentyFiveSeconds) {
    record(450);  // 30 seconds
    EXPECT_EQ(ReplayAvailable, 1);
    EXPECT_EQ(Replay.count, REPLAY_SAMPLES);
    enter();
    expect_shows(0);
    for (int32_t i = 0; i < REPLAY_SAMPLES + 20; ++i) tick(JOY_BUTTON_C, JOY_BUTTON_C);
    EXPECT_EQ(ReplayPosition, REPLAY_SAMPLES - 1);
    expect_shows(REPLAY_SAMPLES - 1);
}

TEST_F(InstantReplay, RecordingEndsOneSecondAfterThePlay) {
    record(20);
    PlayIsOver = 3;
    DT = 2185;  // just over half a sample's time: the second after the play runs on every tick
    for (int32_t t = 0; t < 200; ++t) replay_record();
    // 20 samples of the play, then one every other tick while the second lasts: 29 ticks.
    EXPECT_EQ(Replay.count, 20 + 14);
    // The next play's between-plays step marks the recording to be emptied by its first tick.
    PlayIsOver = 0;
    ReplayReady = 1;
    record(3);
    EXPECT_EQ(Replay.count, 3);
}

TEST_F(InstantReplay, StepsStopAtBothEndsAndNeverAddTheFirstSample) {
    record(60);
    enter();
    // The ball's first sample holds its first position again; the replay starts on it, once.
    expect_shows(0);
    for (int32_t i = 0; i < 5; ++i) tick(JOY_BUTTON_A, JOY_BUTTON_A);
    EXPECT_EQ(ReplayPosition, 0);
    expect_shows(0);
    tick(JOY_BUTTON_C, JOY_BUTTON_C);
    EXPECT_EQ(ReplayPosition, 1);
    expect_shows(1);
    for (int32_t i = 0; i < 100; ++i) tick(JOY_BUTTON_C, JOY_BUTTON_C);
    EXPECT_EQ(ReplayPosition, 59);
    expect_shows(59);
    // Back step by step to the first sample, through the ball's flight and its carrier.
    for (int32_t t = 58; t >= 0; --t) {
        tick(JOY_BUTTON_A, JOY_BUTTON_A);
        ASSERT_EQ(ReplayPosition, t);
    }
    expect_shows(0);
    // A step is taken every sixteenth of a second of the frame time.
    tick(JOY_BUTTON_C, JOY_BUTTON_C, STEP_DT / 2);
    EXPECT_EQ(ReplayPosition, 0);
    tick(JOY_BUTTON_C, JOY_BUTTON_C, STEP_DT / 2);
    EXPECT_EQ(ReplayPosition, 1);
}

TEST_F(InstantReplay, LeavingPutsTheLiveStateBackBitForBit) {
    struct Case {
        const char* how;
        int32_t scheme;
        ControllerBits now, before;
        bool esc;
    };
    const Case cases[] = {
        {"B pressed, four buttons", 1, JOY_BUTTON_B, 0, false},
        {"B pressed, one button", 0, JOY_BUTTON_B, 0, false},
        {"Esc", 1, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        SetUp();
        ButtonScheme = c.scheme;
        record(60);
        // The live state: fractions of units, an object with no record, one with a record
        // other than its number's.
        place(77);
        FieldObjects[3].PosZ = 0x2345;
        AnimRecord[0] = nullptr;
        AnimRecord[1] = &AnimSequences[9];
        for (int32_t o = 2; o < OBJECT_COUNT; ++o) AnimRecord[o] = &AnimSequences[AnimNumber[o]];
        DrawBall = 1;
        FieldObject objects[OBJECT_COUNT];
        int32_t counters[OBJECT_COUNT], numbers[OBJECT_COUNT];
        const AnimRecordEntry* records[OBJECT_COUNT];
        std::memcpy(objects, FieldObjects, sizeof objects);
        std::memcpy(counters, AnimFrameCounter, sizeof counters);
        std::memcpy(numbers, AnimNumber, sizeof numbers);
        std::memcpy(records, AnimRecord, sizeof records);

        enter();
        for (int32_t i = 0; i < 25; ++i) tick(JOY_BUTTON_C, JOY_BUTTON_C);
        EXPECT_NE(FieldObjects[0].PosX, objects[0].PosX);
        KeyFlags[VK_ESCAPE] = c.esc ? 1 : 0;
        tick(c.now, c.before);
        EXPECT_EQ(ReplayMode, 0);
        EXPECT_EQ(ReplaySaved, 0);
        EXPECT_EQ(KeyFlags[VK_ESCAPE], 0);
        EXPECT_EQ(std::memcmp(objects, FieldObjects, sizeof objects), 0);
        EXPECT_EQ(std::memcmp(counters, AnimFrameCounter, sizeof counters), 0);
        EXPECT_EQ(std::memcmp(numbers, AnimNumber, sizeof numbers), 0);
        EXPECT_EQ(std::memcmp(records, AnimRecord, sizeof records), 0);
        EXPECT_EQ(DrawBall, 1);
    }
}

TEST_F(InstantReplay, WithOneButtonOnlyAHeldBStepsForward) {
    ButtonScheme = 0;
    record(60);
    enter();
    for (int32_t i = 0; i < 4; ++i) tick(JOY_BUTTON_B, JOY_BUTTON_B);
    EXPECT_EQ(ReplayMode, 1);
    EXPECT_EQ(ReplayPosition, 4);
    expect_shows(4);
    // C means nothing under this scheme.
    tick(JOY_BUTTON_C, JOY_BUTTON_C);
    EXPECT_EQ(ReplayPosition, 4);
    tick(JOY_BUTTON_B, 0);
    EXPECT_EQ(ReplayMode, 0);
}

TEST_F(InstantReplay, ASampleOfNoRecordKeepsTheLiveRecord) {
    record(3);
    Replay.players[7][0].anim_number = ANIM_RECORDS;
    Replay.players[8][0].anim_number = -1;
    Replay.ball[0].anim_number = 999;
    AnimRecord[7] = &AnimSequences[11];
    AnimRecord[8] = nullptr;
    AnimRecord[BALL_OBJECT] = &AnimSequences[2];
    enter();
    EXPECT_EQ(AnimRecord[7], &AnimSequences[11]);
    EXPECT_EQ(AnimRecord[8], nullptr);
    EXPECT_EQ(AnimRecord[BALL_OBJECT], &AnimSequences[2]);
    EXPECT_EQ(AnimRecord[6], &AnimSequences[6]);
}

TEST_F(InstantReplay, DOrSpaceFollowsTheNextObject) {
    record(10);
    enter();
    const int32_t first = CameraReplaySubject;
    tick(JOY_BUTTON_D, 0);
    EXPECT_EQ(CameraReplaySubject, (first + 1) % OBJECT_COUNT);
    tick(JOY_BUTTON_D, JOY_BUTTON_D);  // held: no new press
    EXPECT_EQ(CameraReplaySubject, (first + 1) % OBJECT_COUNT);
    KeyFlags[VK_SPACE] = 1;
    tick(0, 0);
    EXPECT_EQ(CameraReplaySubject, (first + 2) % OBJECT_COUNT);
    EXPECT_EQ(KeyFlags[VK_SPACE], 0);
}

}  // namespace
