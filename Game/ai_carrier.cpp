// The computer ball carrier and passer. A carrier runs at the goal he attacks and dodges the
// opponents in front of him by probing three boxes ahead (a near set, then a far set when the
// near one is shut); a passer backs up until a defender breaks through unblocked, then throws to
// the most open of the play's receivers, and the chosen receiver is sent to where the ball will
// come down.
#include "Game/engine.h"
#include "playfile/playfile.h"

namespace {

constexpr int32_t STATE_RUN = 4;
constexpr int32_t NEAR_AHEAD = 9;  // the near boxes' distance ahead of the carrier
constexpr int32_t NEAR_ACROSS = 8;
constexpr int32_t NEAR_ALONG = 13;
constexpr int32_t NEAR_SIDE = 16;  // the near side boxes' offset across, and the near veer
constexpr int32_t FAR_AHEAD = 18;
constexpr int32_t FAR_ACROSS = 16;
constexpr int32_t FAR_ALONG = 20;
constexpr int32_t FAR_SIDE = 32;
constexpr int32_t SIDELINE_MARGIN = 260;  // lateral aims stay this far from the middle
constexpr int32_t PRESSURE_DEPTH = 30;    // a free defender this deep in the backfield ends the drop
constexpr int32_t OPEN_ROOM = 25;         // a receiver needs more room than this to be open
constexpr int32_t SPEED_EDGE = 10;        // ... or to be this much faster than his man

bool valid_player(int32_t object) { return object >= 0 && object < PLAYER_OBJECTS; }
bool on_offence(int32_t object) { return object >= Offence.StartIndex && object < Offence.StartIndex + SIDE_PLAYERS; }

int32_t clamp(int32_t v, int32_t low, int32_t high) { return v < low ? low : v > high ? high : v; }

// The direction along x of the goal the carrier attacks.
int32_t attack_sign(int32_t object) {
    const int32_t offence = Offence.Direction == 4 ? 1 : -1;
    return on_offence(object) ? offence : -offence;
}

bool open_box(int32_t object, int32_t x, int32_t y, int32_t across, int32_t along) {
    return sense_opponent_in_box(object, x, y, across, along) < 0;
}

// Where a blocked lane with both sides open sends the carrier: true for the L side.
bool left_by_facing(int32_t object, int32_t x, int32_t s) {
    const int32_t facing = FieldObjects[object].Facing & 7;
    const bool plus = Offence.Direction == 4;
    const int32_t toward_left_a = plus ? 5 : 1;
    const int32_t toward_left_b = plus ? 6 : 2;
    const int32_t ahead = plus ? 4 : 0;
    if (facing == toward_left_a || facing == toward_left_b) return true;
    if (facing == ahead) return s > 0 ? x > BallX : x < BallX;
    return false;
}

// The lateral aim toward a veer candidate: the candidate itself, kept inside the sideline margin.
int32_t lateral_aim(int32_t candidate) { return clamp(candidate, -SIDELINE_MARGIN, SIDELINE_MARGIN); }

struct Target {
    int32_t x;
    int32_t y;
};

// The far probe, used when all three near boxes are shut.
Target far_probe(int32_t object, int32_t x, int32_t y, int32_t s) {
    const int32_t ax = x + FAR_AHEAD * s;
    const int32_t yl = y + FAR_SIDE * s;
    const int32_t yr = y - FAR_SIDE * s;
    const bool a = open_box(object, ax, y, FAR_ACROSS, FAR_ALONG);
    const bool l = open_box(object, ax, yl, FAR_ACROSS, FAR_ALONG);
    const bool r = open_box(object, ax, yr, FAR_ACROSS, FAR_ALONG);
    if (a) {
        if (l == r) return {ax, y};
        return {ax, lateral_aim(l ? yl : yr)};
    }
    if (l && r) return {ax, lateral_aim(left_by_facing(object, x, s) ? yl : yr)};
    if (l) return {ax, lateral_aim(yl)};
    if (r) return {ax, lateral_aim(yr)};
    // Shut in on every side: keep running at the goal.
    return {x + NEAR_AHEAD * s, y};
}

// The point the carrier runs at this tick.
Target carrier_target(int32_t object, int32_t x, int32_t y, int32_t s) {
    const int32_t ax = x + NEAR_AHEAD * s;
    const int32_t yl = y + NEAR_SIDE * s;
    const int32_t yr = y - NEAR_SIDE * s;
    const bool a = open_box(object, ax, y, NEAR_ACROSS, NEAR_ALONG);
    const bool l = open_box(object, ax, yl, NEAR_ACROSS, NEAR_ALONG);
    const bool r = open_box(object, ax, yr, NEAR_ACROSS, NEAR_ALONG);
    const bool plus = Offence.Direction == 4;
    if (a) {
        if (l == r) return {ax, y};
        return {ax, lateral_aim(l ? yl : yr)};
    }
    if (l && r) return {ax, lateral_aim(left_by_facing(object, x, s) ? yl : yr)};
    // One side open with the lane shut: a step across without moving on. Which candidate it takes
    // goes by the offence's direction, not by the open box.
    if (l) return {x, lateral_aim(plus ? yr : yl)};
    if (r) return {x, lateral_aim(plus ? yl : yr)};
    return far_probe(object, x, y, s);
}

ChasePoint& current_point(SideState& side, int32_t slot) {
    const int32_t object = side.StartIndex + slot;
    return side.Chase[CHASE_PER_PLAYER * slot + clamp(ChasePointNum[object], 0, CHASE_PER_PLAYER - 1)];
}

}  // namespace

void ai_carrier_aim(int32_t object, int32_t* out_x, int32_t* out_y) {
    if (!valid_player(object) || !out_x || !out_y) return;
    const FieldObject& o = FieldObjects[object];
    const int32_t x = fixed_whole(o.PosX);
    const int32_t y = fixed_whole(o.PosY);
    const Target t = carrier_target(object, x, y, attack_sign(object));
    *out_x = t.x;
    *out_y = t.y;
}

void ai_run_with_ball(int32_t object) {
    if (!valid_player(object) || PlayIsOver || Reset) return;
    // A passer whose route has ended before the exchange stands still for the runner: his run
    // would cut the hand-off short every tick and the ball would never change hands.
    if (object == Offence.StartIndex && PlayHasHandoff && !HandoffDone) return;
    PlayerState[object] = STATE_RUN;
    int32_t x = 0;
    int32_t y = 0;
    ai_carrier_aim(object, &x, &y);
    ChasePoint aim{};
    aim.Xpos = int16_t(clamp(x, INT16_MIN, INT16_MAX));
    aim.Ypos = int16_t(clamp(y, INT16_MIN, INT16_MAX));
    aim.Speed = SPEED_RUN;
    if (!ai_near_point(&aim, object)) ai_steer_to_point(&aim, object);
}

int32_t ai_passer_pressured() {
    const bool plus = Offence.Direction == 4;
    for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
        const int32_t object = Defence.StartIndex + s;
        const int32_t x = fixed_whole(FieldObjects[object].PosX);
        const bool deep = plus ? x < BallX - PRESSURE_DEPTH : x > BallX + PRESSURE_DEPTH;
        if (deep && BlockTarget[object] == -2) return 1;
    }
    return 0;
}

int32_t ai_choose_pass_target() {
    int32_t best = -1;
    int32_t room = OPEN_ROOM;
    const int32_t count = clamp(PassReceiverCount, 0, 3);
    for (int32_t r = 0; r < count; ++r) {
        const int32_t slot = PassReceivers[r];
        if (slot < 0 || slot >= SIDE_PLAYERS) continue;
        const int32_t receiver = Offence.StartIndex + slot;
        int32_t d = 0;
        const int32_t man = sense_nearest_object(receiver, &d);
        if (!valid_player(man)) continue;
        const bool faster = FieldPlayers[receiver].attr[ATT_SPD] > FieldPlayers[man].attr[ATT_SPD] + SPEED_EDGE;
        if (d > room || faster) {
            best = slot;
            room = d;
        }
    }
    return best;
}

void ai_send_pass_target() {
    if (Ptarget < 0 || Ptarget >= SIDE_PLAYERS) return;
    PassTargetSet = 1;
    ChasePoint& p = current_point(Offence, Ptarget);
    p.Xpos = int16_t(clamp(fixed_whole(BallTargetX), INT16_MIN, INT16_MAX));
    p.Ypos = int16_t(clamp(fixed_whole(BallTargetY), INT16_MIN, INT16_MAX));
    p.Action = ACT_LOOK_FOR_BALL;
}
