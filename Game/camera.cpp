// The camera: where the eye and the target of the scene are in each drawn frame. During play it
// follows the ball carrier (or the ball in the air) from one of eight positions at the user's
// height and distance, turns when the ends or the ball change, and gives the view octant that
// picks each sprite's drawing direction. During the replay it follows a chosen object.
#include <cmath>
#include <cstdint>
#include <utility>

#include "Game/engine.h"
#include "Game/scene.h"
#include "leaguedb/ingame.h"
#include "leaguedb/season.h"
#include "platform/joystick.h"
#include "platform/keys.h"
#include "platform/timer.h"

// Moves an eye point and a target point, both 16.16 scene coordinates in Camera, towards goals a
// little on each call, and turns their final direction into sprite view octants. In play,
// camera_update picks the object to follow and hands its position to camera_follow, which
// refreshes CameraModeParams, steps the target, then steps the eye towards an offset from it.
// CameraDirection, height and distance shape that offset, and the preference words hold the user's
// choice of them. While CameraReplay is set, camera_follow moves nothing and the replay functions
// write the eye and target directly. camera_update_octant reads whatever the two points hold, so
// it has to run after the frame's camera movement.
int32_t CameraDirection = 2;
int32_t CameraHeight = 60;
int32_t CameraDistance = 120;
CameraParams CameraModeParams = {};
// Multiplies each follow step: 2 normally, 4 from the moment the camera turns until the eye has
// come to rest.
int32_t CameraFollowGain = 2;
// Calls counted since the last turn while TimeoutHold is set, stopping at 18; the hold can't end
// before that.
int32_t CameraSettle = 0;
int32_t CameraEyeWholeX = 0, CameraEyeWholeY = 0;
int32_t CameraEyeLastX = 0, CameraEyeLastY = 0;
int32_t CameraReplaySubject = 0;
// Latches of the replay zoom: once set, pushing further the same way does nothing until the
// opposite direction, button A or C, or a change of subject clears them.
int32_t CameraReplayTooClose = 0, CameraReplayTooFar = 0;
int32_t CoinTossSide = 0;
int32_t OpeningDirection = 0;

namespace {

constexpr int32_t HEIGHTS[3] = {60, 95, 125};
constexpr int32_t DISTANCES[3] = {120, 200, 260};
constexpr int32_t UNIT = 65536;
constexpr int64_t STEP_LIMIT = 25 * int64_t(UNIT);
constexpr int32_t HALF_UNIT = UNIT / 2;

int64_t abs64(int64_t v) { return v < 0 ? -v : v; }

// The floating-point root is only an estimate, since a double can't hold every 64-bit integer; the
// two loops correct it to the exact rounded-down root.
uint64_t isqrt64(uint64_t n) {
    uint64_t r = uint64_t(std::sqrt(double(n)));
    while (r * r > n) --r;
    while ((r + 1) * (r + 1) <= n) ++r;
    return r;
}

// The 16.16 length of a vector of 16.16 components, as the follow measures it.
int64_t length16(int64_t x, int64_t y, int64_t z) {
    // The squares carry 32 fraction bits. Dropping 16 leaves a root with 8, and the final shift
    // restores 16, so the low 8 bits of a length are zero. For x = 3 units: 196608 squared >> 16
    // is 589824, its root 768, and 768 << 8 is 196608 again.
    const uint64_t sum = uint64_t(x * x) + uint64_t(y * y) + uint64_t(z * z);
    return int64_t(isqrt64(sum >> 16) << 8);
}

// Returns a reference into the preferences, so assigning through it changes the stored setting
// itself. The word is unsigned, so a remainder taken from it can't be negative.
uint32_t& pref_word(int32_t word) { return statdb_prefs.w[word]; }

// Takes off a single 8, so the argument must lie in 0 to 15.
int32_t wrap8(int32_t d) { return d > 7 ? d - 8 : d; }

// One axis of a step towards a goal: ((DT60 >> shift) x (d >> shift) x gain) >> rate, at most d.
int64_t axis_step(int32_t position, int32_t goal, int32_t shift, int32_t gain, int32_t rate) {
    const int64_t d = int64_t(goal) - position;
    // With DT60 at 65536 and gain 2, the target's shift 6 and rate 3 give four times d, which the
    // next line cuts to d, while the eye's shift 8 and rate 5 give d / 16. The eye therefore
    // trails the target smoothly.
    int64_t step = ((int64_t(DT60) >> shift) * (d >> shift) * gain) >> rate;
    if (abs64(step) > abs64(d)) step = d;
    return step;
}

// Scales a step vector down to 25 units when it is longer.
void limit_step(int64_t& x, int64_t& y, int64_t& z) {
    const int64_t length = length16(x, y, z);
    if (length <= STEP_LIMIT) return;
    // 25 units are 256 x 6400 in 16.16, so dividing by length / 256 and multiplying by 6400 keeps
    // the direction and sets the length. A 50-unit step along x: 3276800 / 12800 = 256, x 6400 =
    // 1638400, which is 25 units. The limit is per call, whatever the frame time.
    const int64_t l8 = length >> 8;
    x = x / l8 * 6400;
    y = y / l8 * 6400;
    z = z / l8 * 6400;
}

int32_t saturate(int64_t v) { return int32_t(v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : v); }

// A coordinate inside its limit stays inside it; one outside moves freely until it comes back.
int32_t apply_limited(int32_t position, int64_t step, int32_t limit_units) {
    const int64_t limit = int64_t(limit_units) * UNIT;
    const int64_t moved = position + step;
    if (abs64(position) > limit) return saturate(moved);
    return int32_t(moved < -limit ? -limit : moved > limit ? limit : moved);
}

// Moves `point` one step towards `goal` with the given shifts and rate; snaps when within half a unit.
void step_point(ViewPoint& point, const ViewPoint& goal, int32_t shift, int32_t gain, int32_t rate, int32_t limit_x,
                int32_t limit_y) {
    int64_t sx = axis_step(point.x, goal.x, shift, gain, rate);
    int64_t sy = axis_step(point.y, goal.y, shift, gain, rate);
    int64_t sz = axis_step(point.z, goal.z, shift, gain, rate);
    // All three axes are limited together, so a shortened step still points at the goal.
    limit_step(sx, sy, sz);
    point.x = apply_limited(point.x, sx, limit_x);
    point.y = apply_limited(point.y, sy, limit_y);
    point.z = saturate(int64_t(point.z) + sz);
    // The right shifts in axis_step turn a small remaining distance into a zero step, so without
    // this snap the point could stop just short of its goal. x and y snap only together; z snaps
    // alone.
    if (abs64(int64_t(point.x) - goal.x) < HALF_UNIT && abs64(int64_t(point.y) - goal.y) < HALF_UNIT) {
        point.x = goal.x;
        point.y = goal.y;
    }
    if (abs64(int64_t(point.z) - goal.z) < HALF_UNIT) point.z = goal.z;
}

int32_t mode_direction() {
    const int32_t d = CameraDirection & 7;
    // A nonzero OpeningDirection views from the opposite position without changing CameraDirection
    // itself.
    return OpeningDirection ? (d + 4) & 7 : d;
}

// Keeps the eye at least the minimum horizontal distance from the target.
void push_eye_out(int32_t start_x, int32_t start_y) {
    const CameraParams& p = CameraModeParams;
    ViewPoint& eye = Camera.eye;
    const ViewPoint& target = Camera.target;
    // An eye resting exactly on a field limit is left there, even if it is too close, since
    // pushing it out could carry it past the limit.
    if (abs64(eye.x) == int64_t(p.eye_limit_x) * UNIT || abs64(eye.y) == int64_t(p.eye_limit_y) * UNIT) return;
    int64_t dx = int64_t(eye.x) - target.x;
    int64_t dy = int64_t(eye.y) - target.y;
    const int64_t minimum = int64_t(p.min_distance) * UNIT;
    // If either axis alone reaches the minimum, the full distance does too, so the square root can
    // be skipped.
    if (abs64(dx) >= minimum || abs64(dy) >= minimum) return;
    int64_t length = length16(dx, dy, 0);
    if (length >= minimum) return;
    if ((length >> 8) == 0) {
        // The eye stands over the target: out along this position's offset.
        dx = int64_t(p.offset_x) * UNIT;
        dy = int64_t(p.offset_y) * UNIT;
        length = length16(dx, dy, 0);
        if ((length >> 8) == 0) return;
    }
    const int64_t l8 = length >> 8;
    // dx / l8 is the direction with 8 fraction bits and the shift adds the other 8. With a minimum
    // of 150 and the eye 75 units off along x: 150 x 4915200 / 19200 = 38400, << 8 = 150 units.
    eye.x = saturate(int64_t(target.x) + ((p.min_distance * dx / l8) << 8));
    eye.y = saturate(int64_t(target.y) + ((p.min_distance * dy / l8) << 8));
    if (eye.x == start_x || eye.y == start_y) {
        const int32_t d = mode_direction();
        // Positions 2 and 6 look along x, so there the sideways nudge is in y; the other positions
        // get it in x.
        if (d == 2 || d == 6)
            eye.y += DT << 6;
        else
            eye.x += DT << 6;
    }
}

ViewPoint subject_position(int32_t subject) {
    const FieldObject& o = FieldObjects[subject];
    // Scene x is the field's x negated. Positions from FieldObjects must pass through here before
    // being compared with Camera's.
    return {-o.PosX, o.PosY, o.PosZ};
}

}  // namespace

// Position 0 becomes direction 2 and position 7 wraps to 1. This sets the direction outright,
// discarding half turns that camera_update added.
void camera_set_mode(int32_t position) { CameraDirection = wrap8(position + 2); }

void camera_cycle_mode() {
    pref_word(PREF_CAMERA_MODE) = (pref_word(PREF_CAMERA_MODE) + 1) % 8;
    CameraMode = int32_t(pref_word(PREF_CAMERA_MODE));
    camera_set_mode(CameraMode);
}

// The remainder keeps a stored value beyond the table from indexing outside it.
void camera_apply_height() { CameraHeight = HEIGHTS[pref_word(PREF_CAMERA) % 3]; }
void camera_apply_distance() { CameraDistance = DISTANCES[pref_word(PREF_CAMERA2) % 3]; }

void camera_cycle_height() {
    pref_word(PREF_CAMERA) = (pref_word(PREF_CAMERA) + 1) % 3;
    camera_apply_height();
}

void camera_cycle_distance() {
    pref_word(PREF_CAMERA2) = (pref_word(PREF_CAMERA2) + 1) % 3;
    camera_apply_distance();
}

void camera_apply_preferences() {
    camera_set_mode(int32_t(pref_word(PREF_CAMERA_MODE) & 7));
    camera_apply_height();
    camera_apply_distance();
}

void camera_step_setting(int32_t which) {
    if (which == 0)
        camera_cycle_height();
    else
        camera_cycle_distance();
}

void camera_mode_params() {
    const int32_t d = mode_direction();
    const int32_t D = CameraDistance;
    const int32_t q = D / 2 + D / 4;
    // Entries four apart have opposite signs, which is why adding 4 to a direction moves the eye
    // to the other side of the target.
    static constexpr int32_t SIGN_X[8] = {0, -1, -1, -1, 0, 1, 1, 1};
    static constexpr int32_t SIGN_Y[8] = {1, 1, 0, -1, -1, -1, 0, 1};
    // Diagonal positions use three quarters of the distance on both axes, about 1.06 times it in a
    // straight line. At 200 that is 150 and 150, or roughly 212.
    const int32_t along = (d & 1) ? q : D;
    CameraParams& p = CameraModeParams;
    p.offset_x = SIGN_X[d] * along;
    p.offset_y = SIGN_Y[d] * along;
    p.target_limit_x = 600;
    p.target_limit_y = 290;
    p.eye_limit_x = (d & 1) ? 650 : 690;
    p.eye_limit_y = (d & 1) ? 355 : 375;
    p.min_distance = D >= 200 ? 150 : q;
}

// Both gains must be at most 7, because 7 minus the gain is used as a shift count; a larger gain
// means a faster approach. The eye arguments count only when explicit_eye is nonzero.
void camera_follow(int32_t target_gain, int32_t eye_gain, int32_t goal_x, int32_t goal_y, int32_t goal_z,
                   int32_t explicit_eye, int32_t eye_x, int32_t eye_y, int32_t eye_z) {
    // Comes before the replay test, so CameraModeParams stays current even when nothing moves.
    camera_mode_params();
    if (CameraReplay) return;
    const CameraParams& p = CameraModeParams;
    const int32_t start_x = Camera.eye.x, start_y = Camera.eye.y;
    step_point(Camera.target, {goal_x, goal_y, goal_z}, 6, CameraFollowGain, 7 - target_gain, p.target_limit_x,
               p.target_limit_y);
    ViewPoint eye_goal = {eye_x, eye_y, eye_z};
    if (!explicit_eye) {
        // The eye's goal hangs on the target as just stepped, not on the final goal, so the two
        // travel together.
        const ViewPoint& t = Camera.target;
        eye_goal = {saturate(int64_t(t.x) + int64_t(p.offset_x) * UNIT),
                    saturate(int64_t(t.y) + int64_t(p.offset_y) * UNIT),
                    saturate(int64_t(t.z) + int64_t(CameraHeight) * UNIT)};
    }
    step_point(Camera.eye, eye_goal, 8, CameraFollowGain, 7 - eye_gain, p.eye_limit_x, p.eye_limit_y);
    push_eye_out(start_x, start_y);
    CameraEyeWholeX = Camera.eye.x >> 16;
    CameraEyeWholeY = Camera.eye.y >> 16;
}

void camera_update() {
    const int32_t turn = CameraTurn ? 1 : 0;
    const int32_t swapped = CameraEndsSwapped ? 1 : 0;
    const int32_t half = CameraHalfTime ? 1 : 0;
    // Due when turn and swapped are both set, or when half XOR turn differs from swapped. That
    // leaves out no flags at all, and half time with exactly one of the other two; in that last
    // case the flags stay set for a later call.
    const bool due = !(!(turn && swapped) && (half ^ turn) == swapped);
    if (due) {
        CameraTurned = 1;
        if (turn && swapped && !(TypeofPlay == 20 && PlayIsOver)) {
            CameraDirection = wrap8(CameraDirection + 4);
        } else if (!half) {
            if (turn) CameraDirection = wrap8(CameraDirection + 4);
        } else {
            const SideState& off = Offence;
            const SideState& def = Defence;
            // Half time sets the direction afresh from a side's Direction instead of adding 4.
            // Direction 4 gives camera direction 6, an eye offset of plus x in the scene and so
            // minus x on the field: behind a side playing towards plus x.
            if (CoinTossSide == 0)
                camera_set_mode(Teams[0].Def == 0 ? def.Direction : off.Direction);
            else
                camera_set_mode(Teams[1].Def == 0 ? off.Direction : def.Direction);
        }
        CameraSettle = 0;
        TimeoutHold = 1;
        CameraHalfTime = CameraEndsSwapped = CameraTurn = 0;
        CameraFollowGain = 4;
    }
    // The whole-unit eye position is from the last follow and the Last pair from the one before,
    // so equality means the eye has stopped. The count must also reach 18, as the eye may not have
    // moved yet just after a turn.
    if (CameraEyeWholeX == CameraEyeLastX && CameraEyeWholeY == CameraEyeLastY && CameraSettle > 17) {
        CameraFollowGain = 2;
        TimeoutHold = 0;
    }
    if (TimeoutHold && CameraSettle < 18) ++CameraSettle;
    int32_t followed = PlayerWithBall;
    if (BallThrown && !BallCaught) followed = BALL_OBJECT;
    // Keeps the index valid for FieldObjects when nobody holds the ball.
    if (followed < 0 || followed >= OBJECT_COUNT) followed = BALL_OBJECT;
    const ViewPoint goal = subject_position(followed);
    // Must be saved before camera_follow overwrites the whole-unit position, or the rest test
    // above would always succeed.
    CameraEyeLastX = CameraEyeWholeX;
    CameraEyeLastY = CameraEyeWholeY;
    camera_follow(4, 2, goal.x, goal.y, goal.z, 0, 0, 0, 0);
}

int32_t camera_heading_octant(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    const int64_t dx = int64_t(x1) - x0;
    const int64_t dy = int64_t(y1) - y0;
    const uint64_t len = isqrt64(uint64_t(dx * dx + dy * dy));
    if (len == 0) return 0;  // equal points
    const double c = double(dx) / double(len);
    const double s = double(dy) / double(len);
    double angle = c < -1 ? 180.0 : c > 1 ? 0.0 : std::acos(c) * 57.29579143313326;
    // acos covers only 0 to 180 degrees, so a negative dy mirrors the angle. For dx = 0, dy = -100
    // it turns 90 into 270, octant 6.
    if (s < 0) angle = 360.0 - angle;
    if (angle > 359) angle = 0;
    // Adding a half centres each octant on its direction: 22.5 up to 67.5 degrees is octant 1, and
    // 350 degrees rounds to 8, which wraps to 0.
    const int32_t octant = int32_t(std::floor(angle / 45 + 0.5));  // the angle is never negative
    return octant == 8 ? 0 : octant;
}

int32_t camera_heading_octant_back(int32_t octant) { return (octant + 4) & 7; }

void camera_update_octant() {
    CameraOctant =
        camera_heading_octant(Camera.eye.x >> 16, Camera.eye.y >> 16, Camera.target.x >> 16, Camera.target.y >> 16);
    for (int32_t n = 0; n < OBJECT_COUNT; ++n) {
        // Objects past the players have no facing, so their view depends on the camera alone.
        const int32_t facing = n < PLAYER_OBJECTS ? ViewPositions.player_facing[n] : 0;
        AnimView[n] = (facing + CameraOctant) & 7;
    }
}

void camera_debug_free() {
    if (!CameraReplay) return;
    ViewPoint& eye = Camera.eye;
    ViewPoint& target = Camera.target;
    const double dx = double(target.x) - eye.x;
    const double dy = double(target.y) - eye.y;
    // Shifting eye and target equally keeps the viewing direction and distance, so dx and dy stay
    // valid for all four arrow keys.
    const auto move_both = [&](double mx, double my) {
        eye.x = saturate(int64_t(eye.x + mx));
        eye.y = saturate(int64_t(eye.y + my));
        target.x = saturate(int64_t(target.x + mx));
        target.y = saturate(int64_t(target.y + my));
    };
    if (KeyFlags[VK_UP]) move_both(0.05 * dx, 0.05 * dy);
    if (KeyFlags[VK_DOWN]) move_both(-0.05 * dx, -0.05 * dy);
    if (KeyFlags[VK_LEFT]) move_both(-0.05 * dy, 0.05 * dx);
    if (KeyFlags[VK_RIGHT]) move_both(0.05 * dy, -0.05 * dx);
    // Swings the target around the eye by about 2 degrees a call. The offset is recomputed for
    // each key because the previous one may have turned it.
    for (const auto& [key, angle] : {std::pair{uint8_t('R'), 0.034906}, std::pair{uint8_t('L'), -0.034906}}) {
        if (!KeyFlags[key]) continue;
        const double rx = double(target.x) - eye.x;
        const double ry = double(target.y) - eye.y;
        const double c = std::cos(angle), s = std::sin(angle);
        target.x = saturate(int64_t(eye.x + rx * c - ry * s));
        target.y = saturate(int64_t(eye.y + rx * s + ry * c));
    }
}

// --- the replay camera -------------------------------------------------------------------------

void camera_set_replay_subject(int32_t subject) {
    CameraReplaySubject = subject >= 0 && subject < OBJECT_COUNT ? subject : 0;
}

void camera_replay_place_eye(int32_t direction) {
    const ViewPoint s = subject_position(CameraReplaySubject);
    Camera.eye.x = saturate(int64_t(s.x) + (direction == 0 ? -150 : 150) * int64_t(UNIT));
    Camera.eye.y = s.y;
}

void camera_replay_next_subject() {
    lineup_refresh_labels();
    CameraReplayTooClose = CameraReplayTooFar = 0;
    CameraReplaySubject = CameraReplaySubject + 1 >= OBJECT_COUNT ? 0 : CameraReplaySubject + 1;
    const ViewPoint s = subject_position(CameraReplaySubject);
    Camera.target.x = s.x;
    Camera.target.y = s.y;
    const int64_t dx = int64_t(Camera.eye.x) - s.x;
    const int64_t dy = int64_t(Camera.eye.y) - s.y;
    // The eye normally stays where it is and only looks at the new subject. Closer than 80 units,
    // it is moved 100 out on each axis, about 141 away.
    if (length16(dx, dy, 0) < 80 * int64_t(UNIT)) {
        Camera.eye.x = saturate(int64_t(s.x) - 100 * int64_t(UNIT));
        Camera.eye.y = saturate(int64_t(s.y) + 100 * int64_t(UNIT));
    }
}

void camera_replay_update() {
    ViewPoint& eye = Camera.eye;
    ViewPoint& target = Camera.target;
    // Taken before the target jumps to the subject's new position, so that buttons A and C can
    // restore this offset below.
    const int64_t kept_x = int64_t(eye.x) - target.x;
    const int64_t kept_y = int64_t(eye.y) - target.y;
    const ViewPoint s = subject_position(CameraReplaySubject);
    target.x = s.x;
    target.y = s.y;
    const ControllerBits input = ControllerAllInput;
    const double dx = double(target.x) - eye.x;
    const double dy = double(target.y) - eye.y;
    const int64_t distance = length16(int64_t(dx), int64_t(dy), 0);
    if (input & JOY_UP) {
        CameraReplayTooFar = 0;
        if (distance < 112 * int64_t(UNIT)) {
            CameraReplayTooClose = 1;
        } else if (!CameraReplayTooClose) {
            eye.x = saturate(int64_t(eye.x + 0.05 * dx));
            eye.y = saturate(int64_t(eye.y + 0.05 * dy));
            // The target's shift lasts only until the next call, which puts it back on the
            // subject; the eye's 5 per cent approach remains.
            target.x = saturate(int64_t(target.x + 0.05 * dx));
            target.y = saturate(int64_t(target.y + 0.05 * dy));
        }
        KeyFlags[VK_UP] = 0;
    }
    if (input & JOY_DOWN) {
        CameraReplayTooClose = 0;
        if (distance < 1040 * int64_t(UNIT)) {
            if (!CameraReplayTooFar) {
                eye.x = saturate(int64_t(eye.x - 0.05 * dx));
                eye.y = saturate(int64_t(eye.y - 0.05 * dy));
            }
        } else {
            CameraReplayTooFar = 1;
        }
        KeyFlags[VK_DOWN] = 0;
    }
    if (input & JOY_LEFT) {
        // A step along the tangent, not a true circle: on its own, each call lengthens the
        // distance by about 0.1 per cent.
        eye.x = saturate(int64_t(eye.x - 0.05 * dy));
        eye.y = saturate(int64_t(eye.y + 0.05 * dx));
    }
    if (input & JOY_RIGHT) {
        eye.x = saturate(int64_t(eye.x + 0.05 * dy));
        eye.y = saturate(int64_t(eye.y - 0.05 * dx));
    }
    // Comes last so that it overrides the eye moves above: while held, the eye travels with the
    // subject at a fixed offset.
    if (input & (JOY_BUTTON_A | JOY_BUTTON_C)) {
        eye.x = saturate(int64_t(target.x) + kept_x);
        eye.y = saturate(int64_t(target.y) + kept_y);
        CameraReplayTooClose = CameraReplayTooFar = 0;
    }
}

void camera_toggle_weather() {
    if (WeatherOn) {
        // WeatherOn is still set during weather_stop and already set before weather_start, so both
        // run with the flag on.
        weather_stop();
        WeatherOn = 0;
    } else {
        WeatherOn = 1;
        weather_start();
    }
}
