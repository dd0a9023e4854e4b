// The free ball: its flight under gravity and the wind, the bounce that halves its speed in a
// random direction, the end of a play when it lands or leaves the field, the prediction of where
// it comes down, the launch that carries it from one point to another at a given speed, and the
// release of a forward pass with its lead on the receiver.
//
// k below is the frame's DT60 shifted right by 8: a velocity v moves the ball (v >> 8) x k in
// one step.
#include <cstdint>

#include "Game/engine.h"
#include "platform/random.h"

int32_t BallPrevZ = 0;

namespace {

constexpr int32_t REST_HEIGHT = 10;  // raw 16.16: closer to the ground than this, the ball lies still
constexpr int32_t PREDICT_FLOOR = 25;
constexpr int32_t PREDICT_LIMIT_X = 610;
constexpr int32_t PREDICT_LIMIT_Y = 310;
// The prediction follows the ball at most this many steps; a real flight ends long before.
constexpr int32_t PREDICT_MAX_STEPS = 100000;
constexpr int32_t FIELD_MODEL_EDGE = 655;
constexpr int32_t FIELD_MODEL_STOP = 645;
constexpr int32_t THROW_AWAY_AHEAD = 250;
constexpr int32_t THROW_AWAY_WIDE = 350;
constexpr int32_t PASS_LIMIT_X = 590;
constexpr int32_t PASS_LIMIT_Y = 290;
constexpr int32_t RELEASE_AHEAD = 20;
constexpr int32_t RELEASE_HEIGHT = 25;

int32_t k_step() { return DT60 >> 8; }
int32_t abs32(int32_t v) { return v < 0 ? -v : v; }
int64_t abs64(int64_t v) { return v < 0 ? -v : v; }
int32_t clamp32(int64_t v, int32_t lo, int32_t hi) { return int32_t(v < lo ? lo : v > hi ? hi : v); }

// The steps n that the ball needs along its dominant axis, at the per-step distance of speed s.
int64_t steps_along(int64_t distance, int32_t speed) {
    const int64_t per_step = int64_t(speed >> 8) * k_step();
    if (per_step == 0) return 0;
    return abs64(distance / per_step);
}

// The cross-axis velocity that covers distance in n steps, less the wind that adds to it.
int32_t cross_velocity(int64_t distance, int64_t n, int32_t wind) {
    if (n == 0 || DT60 == 0) return -wind;
    const int64_t c = distance / n;
    return int32_t(c * 256 / DT60 * 256 - wind);
}

bool dominant_x(int32_t dx, int32_t dy) {
    const int64_t wx = dx >> 16;
    const int64_t wy = dy >> 16;
    return wy * wy < wx * wx;
}

void end_incomplete() {
    gamesnd_say_incompletion();
    PlayIsOver = 1;
}

// The result of a ball that has left the field.
void ball_left_field(int32_t x) {
    if (TypeofPlay == 2) {
        end_incomplete();
    } else if (TypeofPlay == 22) {
        rules_check_kick_result();
    } else if (KickLoose && TypeofPlay != 21 && TypeofPlay != 210) {
        PlayIsOver = TypeofPlay == 20 ? 11 : 18;
    } else if (abs32(x) > FIELD_END_LINE) {
        PlayIsOver = 12;
    } else if (TypeofPlay == 20) {
        PlayIsOver = abs32(x) > FIELD_GOAL_LINE ? 11 : 19;
    } else {
        PlayIsOver = 20;
        KickOutX = x;
    }
}

}  // namespace

void ball_flight_step() {
    if (!DrawBall) return;
    FieldObject& b = FieldObjects[BALL_OBJECT];
    const int32_t k = k_step();
    ball_predict_landing();

    if (int64_t(b.PosZ) + b.VelZ < 1) {
        if ((TypeofPlay == 1 || TypeofPlay == 2) && !KickLoose && !Reset && !PlayIsOver && !FumbleLoose)
            end_incomplete();
        // The bounce: every component halved, the horizontal ones turned by a drawn direction
        // (0-6; 7 is never drawn), the vertical one reversed.
        const int32_t d = random_int(7);
        if (b.PosZ == 0) b.PosZ = BallPrevZ;
        b.VelX = ((b.VelX * 2) >> 2) * DirectionUnits[d][0];
        b.VelY = ((b.VelY * 2) >> 2) * DirectionUnits[d][1];
        b.VelZ = -((b.VelZ * 2) >> 2);
        if (b.PosZ > -REST_HEIGHT && b.PosZ < REST_HEIGHT) b.VelX = b.VelY = b.VelZ = b.PosZ = 0;
    } else {
        b.ForceZ -= BallGravity;
    }

    b.AccelX = b.ForceX;
    b.VelX += ((WindX + b.ForceX) >> 8) * k;
    b.AccelY = b.ForceY;
    b.PosX += (b.VelX >> 8) * k;
    b.VelY += ((b.ForceY + WindY) >> 8) * k;
    b.AccelZ = b.ForceZ;
    b.PosY += (b.VelY >> 8) * k;
    b.VelZ += (b.ForceZ >> 8) * k;
    BallPrevZ = b.PosZ;
    b.PosZ += (b.VelZ >> 8) * k;
    if (b.PosZ < 1) b.PosZ = 0;
    b.ForceX = b.ForceY = b.ForceZ = 0;

    const int32_t x = fixed_whole(b.PosX);
    const int32_t y = fixed_whole(b.PosY);
    if (TypeofPlay == 20 && (Offence.Direction == 4 ? x > FIELD_GOAL_LINE : x < -FIELD_GOAL_LINE)) PlayIsOver = 11;
    const bool outside = x < -FIELD_END_LINE || x > FIELD_END_LINE || y < -FIELD_SIDELINE || y > FIELD_SIDELINE;
    if (outside && !PlayIsOver && !Reset) ball_left_field(x);

    if (x > FIELD_MODEL_EDGE || x < -FIELD_MODEL_EDGE) {
        b.PosX = (x > 0 ? FIELD_MODEL_STOP : -FIELD_MODEL_STOP) * FIXED_ONE;
        b.AccelX = b.AccelY = b.AccelZ = 0;
        b.VelX = b.VelY = b.VelZ = 0;
    }
}

void ball_predict_landing() {
    if (!BallInAir) return;
    const FieldObject& b = FieldObjects[BALL_OBJECT];
    const int64_t k = k_step();
    int64_t x = b.PosX, y = b.PosY, z = b.PosZ;
    int64_t vx = b.VelX, vy = b.VelY, vz = b.VelZ;
    int64_t fx = b.ForceX, fy = b.ForceY, fz = b.ForceZ;
    const int64_t floor = int64_t(PREDICT_FLOOR) * FIXED_ONE;
    for (int32_t n = 0; z + b.VelZ > floor && n < PREDICT_MAX_STEPS && k > 0; ++n) {
        vz += ((fz - BallGravity) >> 8) * k;
        vx += ((WindX + fx) >> 8) * k;
        z += (vz >> 8) * k;
        x += (vx >> 8) * k;
        vy += ((WindY + fy) >> 8) * k;
        y += (vy >> 8) * k;
        fx = fy = fz = 0;
    }
    BallTargetX = clamp32(x, -PREDICT_LIMIT_X * FIXED_ONE, PREDICT_LIMIT_X * FIXED_ONE);
    BallTargetY = clamp32(y, -PREDICT_LIMIT_Y * FIXED_ONE, PREDICT_LIMIT_Y * FIXED_ONE);
}

int32_t ball_gravity_lift(int32_t steps) { return (BallGravity >> 8) * k_step() * (steps / 2); }

void ball_launch(int32_t from_x, int32_t from_y, int32_t to_x, int32_t to_y, int32_t speed) {
    FieldObject& b = FieldObjects[BALL_OBJECT];
    const int32_t dx = to_x - from_x;
    const int32_t dy = to_y - from_y;
    if (dominant_x(dx, dy)) {
        const int64_t n = steps_along(dx, speed - WindX);
        b.VelY = cross_velocity(dy, n, WindY);
        b.VelZ = ball_gravity_lift(int32_t(n));
        b.VelX = dx > 0 ? int32_t(speed - WindX * n) : int32_t(-(speed + WindX * n));
    } else {
        const int64_t n = steps_along(dy, speed - WindY);
        b.VelX = cross_velocity(dx, n, WindX);
        b.VelZ = ball_gravity_lift(int32_t(n));
        b.VelY = dy > 0 ? int32_t(speed - WindY * n) : int32_t(-(speed + WindY * n));
    }
}

void ball_pass_target(int32_t speed) {
    const FieldObject& passer = FieldObjects[Offence.StartIndex];
    if (Ptarget < 0 || Ptarget >= SIDE_PLAYERS) {
        // A throw-away: well ahead and out over the sideline on the passer's side.
        const int32_t x = fixed_whole(passer.PosX) + (Offence.Direction == 4 ? THROW_AWAY_AHEAD : -THROW_AWAY_AHEAD);
        BallTargetX = clamp32(x, -PASS_LIMIT_X, PASS_LIMIT_X) * FIXED_ONE;
        BallTargetY = (fixed_whole(passer.PosY) > 0 ? THROW_AWAY_WIDE : -THROW_AWAY_WIDE) * FIXED_ONE;
        return;
    }
    const FieldObject& r = FieldObjects[Offence.StartIndex + Ptarget];
    const int32_t dx = r.PosX - passer.PosX;
    const int32_t dy = r.PosY - passer.PosY;
    const int64_t n = steps_along(dominant_x(dx, dy) ? dx : dy, speed);
    const int64_t lead = n + ((n * DT60) >> 16) + 1;
    const int64_t x = int64_t(r.PosX) + lead * r.VelX;
    const int64_t y = int64_t(r.PosY) + lead * r.VelY;
    BallTargetX = clamp32(x, -PASS_LIMIT_X * FIXED_ONE, PASS_LIMIT_X * FIXED_ONE);
    BallTargetY = clamp32(y, -PASS_LIMIT_Y * FIXED_ONE, PASS_LIMIT_Y * FIXED_ONE);
}

void ball_throw() {
    if (BallInAir || BallThrown) return;
    int32_t speed = PASS_SPEED;
    if (ThrowHoldFrames < 2) {
        ThrowHoldFrames = 2;
        speed = PASS_SPEED_QUICK;
    }
    DrawBall = 1;
    KickoffTouched = 0;
    BallInAir = 1;
    BallThrown = 1;
    KeepReceiverLabels = 0;

    const bool held = PlayerWithBall >= 0 && PlayerWithBall < PLAYER_OBJECTS;
    const int32_t passer = held ? PlayerWithBall : Offence.StartIndex;
    PasserSlot = held ? PlayerWithBall - Offence.StartIndex : 0;
    const FieldObject& p = FieldObjects[passer];
    FieldObject& b = FieldObjects[BALL_OBJECT];
    b.PosX = p.PosX + (Offence.Direction == 4 ? RELEASE_AHEAD : -RELEASE_AHEAD) * FIXED_ONE;
    b.PosY = p.PosY;
    b.PosZ = RELEASE_HEIGHT * FIXED_ONE;
    PlayerWithBall = BALL_OBJECT;

    ball_pass_target(speed);
    ball_launch(b.PosX, b.PosY, BallTargetX, BallTargetY, speed);
    if (CatchControl == 1 && Ptarget >= 0 && Ptarget < SIDE_PLAYERS)
        control_follow_receiver(Offence.StartIndex + Ptarget);
    ai_send_pass_target();
}
