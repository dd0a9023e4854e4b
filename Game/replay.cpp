// The instant replay: every play is recorded while it runs, 15 samples a second, as whole-unit
// steps of the 22 players and the ball with their facing and animation, and can be shown again
// from the replay bar, stepped forwards and backwards and watched from a camera that follows any
// object. Leaving the replay puts the live state back as it was.
#include <cstring>

#include "Game/engine.h"
#include "platform/joystick.h"
#include "platform/keys.h"

int32_t ReplayAvailable = 0;
int32_t ReplayRestart = 0;
int32_t ReplaySampleTimer = 0;
int32_t ReplayAfterPlayTimer = 0;
int32_t ReplayStepTimer = 0;
int32_t ReplayPosition = 0;
int32_t ReplaySaved = 0;
int32_t ReplayCursor[OBJECT_COUNT][3] = {};
ReplayRecording Replay = {};
ReplayLiveState ReplaySavedState = {};

namespace {

constexpr int32_t SAMPLE_INTERVAL = 4369;  // 1/15 s
constexpr int32_t STEP_INTERVAL = 4096;    // 1/16 s
constexpr int32_t RECORD_AFTER_PLAY = FIXED_ONE;

// The whole-unit position of every player at his previous sample, and of the ball.
int32_t g_last[OBJECT_COUNT][3] = {};

int32_t whole(int32_t v) { return v >> 16; }

// Where the ball is: the ball object while it flies or nobody holds it, else its carrier.
const FieldObject& ball_holder() {
    const bool carried = PlayerWithBall >= 0 && PlayerWithBall < PLAYER_OBJECTS && !BallInAir;
    return FieldObjects[carried ? PlayerWithBall : BALL_OBJECT];
}

void take_sample() {
    const int32_t n = Replay.count;
    const FieldObject& ball = ball_holder();
    if (n == 0) {
        for (int32_t p = 0; p < PLAYER_OBJECTS; ++p) {
            Replay.first_x[p] = int16_t(whole(FieldObjects[p].PosX));
            Replay.first_y[p] = int16_t(whole(FieldObjects[p].PosY));
            g_last[p][0] = Replay.first_x[p];
            g_last[p][1] = Replay.first_y[p];
        }
        Replay.ball_x = int16_t(whole(ball.PosX));
        Replay.ball_y = int16_t(whole(ball.PosY));
        Replay.ball_z = int16_t(whole(ball.PosZ));
        Replay.first_dt = int16_t(DT);
        g_last[BALL_OBJECT][0] = g_last[BALL_OBJECT][1] = g_last[BALL_OBJECT][2] = 0;
    }
    for (int32_t p = 0; p < PLAYER_OBJECTS; ++p) {
        const FieldObject& o = FieldObjects[p];
        const int32_t x = whole(o.PosX), y = whole(o.PosY);
        ReplayPlayerSample& s = Replay.players[p][n];
        s.dx = x - g_last[p][0];
        s.dy = y - g_last[p][1];
        s.facing = o.Facing;
        s.frame_counter = AnimFrameCounter[p];
        s.anim_number = AnimNumber[p];
        g_last[p][0] = x;
        g_last[p][1] = y;
    }
    const int32_t bx = whole(ball.PosX), by = whole(ball.PosY), bz = whole(ball.PosZ);
    ReplayBallSample& b = Replay.ball[n];
    b.dx = bx - g_last[BALL_OBJECT][0];
    b.dy = by - g_last[BALL_OBJECT][1];
    b.dz = bz - g_last[BALL_OBJECT][2];
    b.draw_ball = DrawBall;
    b.facing = FieldObjects[BALL_OBJECT].Facing;
    b.frame_counter = AnimFrameCounter[BALL_OBJECT];
    b.anim_number = AnimNumber[BALL_OBJECT];
    g_last[BALL_OBJECT][0] = bx;
    g_last[BALL_OBJECT][1] = by;
    g_last[BALL_OBJECT][2] = bz;
    Replay.count = int16_t(n + 1);
}

void save_live_state() {
    ReplayLiveState& s = ReplaySavedState;
    for (int32_t o = 0; o < OBJECT_COUNT; ++o) {
        s.x[o] = FieldObjects[o].PosX;
        s.y[o] = FieldObjects[o].PosY;
        s.z[o] = FieldObjects[o].PosZ;
        s.facing[o] = FieldObjects[o].Facing;
        s.frame_counter[o] = AnimFrameCounter[o];
        s.anim_number[o] = AnimNumber[o];
        s.record[o] = AnimRecord[o];
    }
    s.draw_ball = DrawBall;
}

void restore_live_state() {
    const ReplayLiveState& s = ReplaySavedState;
    for (int32_t o = 0; o < OBJECT_COUNT; ++o) {
        FieldObjects[o].PosX = s.x[o];
        FieldObjects[o].PosY = s.y[o];
        FieldObjects[o].PosZ = s.z[o];
        FieldObjects[o].Facing = s.facing[o];
        AnimFrameCounter[o] = s.frame_counter[o];
        AnimNumber[o] = s.anim_number[o];
        // The record the object had: one looked up from its number would give an object that
        // had none yet (or a number of no record) a record it never played.
        AnimRecord[o] = s.record[o];
    }
    DrawBall = s.draw_ball;
}

void cursors_to_start() {
    for (int32_t p = 0; p < PLAYER_OBJECTS; ++p) {
        ReplayCursor[p][0] = Replay.first_x[p];
        ReplayCursor[p][1] = Replay.first_y[p];
        ReplayCursor[p][2] = 0;
    }
    ReplayCursor[BALL_OBJECT][0] = Replay.ball_x;
    ReplayCursor[BALL_OBJECT][1] = Replay.ball_y;
    ReplayCursor[BALL_OBJECT][2] = Replay.ball_z;
}

// Adds (sign 1) or takes away (sign -1) the sample at a position from every cursor.
void move_cursors(int32_t position, int32_t sign) {
    for (int32_t p = 0; p < PLAYER_OBJECTS; ++p) {
        ReplayCursor[p][0] += sign * Replay.players[p][position].dx;
        ReplayCursor[p][1] += sign * Replay.players[p][position].dy;
    }
    ReplayCursor[BALL_OBJECT][0] += sign * Replay.ball[position].dx;
    ReplayCursor[BALL_OBJECT][1] += sign * Replay.ball[position].dy;
    ReplayCursor[BALL_OBJECT][2] += sign * Replay.ball[position].dz;
}

void set_record(int32_t object, int32_t number) {
    // A sample of no record keeps the record the object has.
    if (number >= 0 && number < ANIM_RECORDS) AnimRecord[object] = &AnimSequences[number];
}

void show_sample() {
    const int32_t n = ReplayPosition;
    for (int32_t p = 0; p < PLAYER_OBJECTS; ++p) {
        const ReplayPlayerSample& s = Replay.players[p][n];
        FieldObjects[p].PosX = ReplayCursor[p][0] * FIXED_ONE;
        FieldObjects[p].PosY = ReplayCursor[p][1] * FIXED_ONE;
        FieldObjects[p].Facing = uint16_t(s.facing);
        AnimFrameCounter[p] = s.frame_counter;
        set_record(p, s.anim_number);
    }
    const ReplayBallSample& b = Replay.ball[n];
    FieldObject& ball = FieldObjects[BALL_OBJECT];
    ball.PosX = ReplayCursor[BALL_OBJECT][0] * FIXED_ONE;
    ball.PosY = ReplayCursor[BALL_OBJECT][1] * FIXED_ONE;
    ball.PosZ = ReplayCursor[BALL_OBJECT][2] * FIXED_ONE;
    DrawBall = b.draw_ball;
    ball.Facing = uint16_t(b.facing);
    AnimFrameCounter[BALL_OBJECT] = b.frame_counter;
    set_record(BALL_OBJECT, b.anim_number);
    camera_replay_update();
}

bool pressed_now(ControllerBits bit) { return (ControllerAllInput & bit) && !(ControllerAllPrevInput & bit); }

}  // namespace

void replay_reset() {
    ReplayMode = 0;
    Replay.count = 0;
    camera_set_replay_subject(BALL_OBJECT);
    std::memset(Replay.first_x, 0, sizeof Replay.first_x);
    std::memset(Replay.first_y, 0, sizeof Replay.first_y);
    Replay.ball_x = Replay.ball_y = Replay.ball_z = 0;
    g_last[BALL_OBJECT][0] = g_last[BALL_OBJECT][1] = g_last[BALL_OBJECT][2] = 0;
}

void replay_record() {
    if (ReplayReady) {
        ReplaySampleTimer = 69999;
        ReplayReady = 0;
        replay_reset();
        ReplayAfterPlayTimer = 0;
    }
    ReplayAvailable = 1;
    // The time after the play's end runs on every tick, so that the play is recorded until one
    // second after its end whatever the frame rate.
    if (PlayIsOver != 0 || Reset) {
        ReplayAfterPlayTimer += DT;
        if (ReplayAfterPlayTimer > RECORD_AFTER_PLAY) return;
    }
    ReplaySampleTimer += DT;
    if (ReplaySampleTimer < SAMPLE_INTERVAL) return;
    if (Replay.count >= REPLAY_SAMPLES) return;
    take_sample();
    ReplaySampleTimer = 0;
}

void replay_play() {
    if (ReplayRestart && !ReplaySaved) {
        save_live_state();
        ReplayRestart = 0;
        ReplayPosition = 0;
        ReplaySaved = 1;
        ReplayStepTimer = 0;
        cursors_to_start();
        camera_replay_place_eye(Offence.Direction);
    }
    // Until the replay bar starts it from its first sample, there is nothing to show or leave.
    if (!ReplaySaved) return;
    const int32_t count = Replay.count;
    const ControllerBits forward = ButtonScheme == 0 ? JOY_BUTTON_B : JOY_BUTTON_C;
    if (ControllerAllInput & JOY_BUTTON_A) {
        ReplayStepTimer += DT;
        while (ReplayStepTimer >= STEP_INTERVAL) {
            ReplayStepTimer -= STEP_INTERVAL;
            if (ReplayPosition > 0) {
                move_cursors(ReplayPosition, -1);
                --ReplayPosition;
            }
        }
    } else if (ControllerAllInput & forward) {
        ReplayStepTimer += DT;
        while (ReplayStepTimer >= STEP_INTERVAL) {
            ReplayStepTimer -= STEP_INTERVAL;
            if (ReplayPosition < count - 1) {
                ++ReplayPosition;
                move_cursors(ReplayPosition, 1);
            }
        }
    }
    if (pressed_now(JOY_BUTTON_D) || KeyFlags[VK_SPACE]) {
        camera_replay_next_subject();
        KeyFlags[VK_SPACE] = 0;
    }
    if (!pressed_now(JOY_BUTTON_B) && !KeyFlags[VK_ESCAPE]) {
        if (count > 0) show_sample();
        return;
    }
    ReplaySaved = 0;
    KeyFlags[VK_ESCAPE] = 0;
    restore_live_state();
    ReplayMode = 0;
}
