// Coverage, rush and pursuit: the defence's man coverage of the receivers and backs, the rush on
// the passer, the offence's search for an open spot, and the events that throw the scripts away:
// the coverage lets go when the carrier breaks to one side, everybody pursues when the ball
// changes hands or comes loose, and everybody stops when the play ends.
#include <cstdint>
#include <initializer_list>

#include "Game/engine.h"
#include "playfile/playfile.h"

int32_t CelebrationMarked = 0;
int32_t CelebrationObject = -1;

namespace {

constexpr int32_t ACT_PURSUE = 300;
constexpr int32_t ACT_STOP = 317;
constexpr int32_t ACT_LEAD_BLOCK = 345;
constexpr int32_t STATE_STAND = 1;
constexpr int32_t MAN_SHADE = 10;       // a man defender shades his receiver this far inside
constexpr int32_t MAN_RELEASE = 20;     // ... until the receiver is this far past the line
constexpr int32_t RUSH_STEP = 10;       // a rusher still in his own half aims this far ahead
constexpr int32_t RELEASE_ACROSS = 50;  // a carrier this far across from the ball spot frees the coverage
constexpr int32_t MAN_PAIR_ROUNDS = 2;  // pairing rounds after the outside pair

bool valid_player(int32_t object) { return object >= 0 && object < PLAYER_OBJECTS; }
bool on_side(const SideState& side, int32_t object) {
    return object >= side.StartIndex && object < side.StartIndex + SIDE_PLAYERS;
}

int32_t clamp(int32_t v, int32_t low, int32_t high) { return v < low ? low : v > high ? high : v; }
int16_t to16(int32_t v) { return int16_t(clamp(v, INT16_MIN, INT16_MAX)); }

ChasePoint& current_point(SideState& side, int32_t slot) {
    const int32_t object = side.StartIndex + slot;
    return side.Chase[CHASE_PER_PLAYER * slot + clamp(ChasePointNum[object], 0, CHASE_PER_PLAYER - 1)];
}
ChasePoint& first_route_point(SideState& side, int32_t slot) { return side.Chase[CHASE_PER_PLAYER * slot + 1]; }

int32_t whole_x(int32_t object) { return fixed_whole(FieldObjects[object].PosX); }
int32_t whole_y(int32_t object) { return fixed_whole(FieldObjects[object].PosY); }

// Where a player will be a tick from now, in whole units.
void next_spot(int32_t object, int32_t* x, int32_t* y) {
    const FieldObject& o = FieldObjects[object];
    *x = fixed_whole(o.PosX) + fixed_whole(o.VelX);
    *y = fixed_whole(o.PosY) + fixed_whole(o.VelY);
}

void run_to(int32_t object, int32_t x, int32_t y, bool unless_near) {
    ChasePoint t{};
    t.Xpos = to16(x);
    t.Ypos = to16(y);
    t.Speed = SPEED_RUN;
    if (!unless_near || !ai_near_point(&t, object)) ai_steer_to_point(&t, object);
}

// The slots of a list ordered by the y of their first route point, largest first.
void order_by_y(SideState& side, int32_t* slots, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        for (int32_t j = i + 1; j < n; ++j) {
            if (first_route_point(side, slots[j]).Ypos <= first_route_point(side, slots[i]).Ypos) continue;
            const int32_t t = slots[i];
            slots[i] = slots[j];
            slots[j] = t;
        }
    }
}

bool is_receiver_type(int32_t type) {
    return type == PTYPE_WR || type == PTYPE_TE || type == PTYPE_FB || type == PTYPE_HB;
}

}  // namespace

// --- man coverage ----------------------------------------------------------------------------------

void ai_assign_man_coverage() {
    int32_t men[SIDE_PLAYERS];
    int32_t receivers[SIDE_PLAYERS];
    int32_t nm = 0;
    int32_t nr = 0;
    for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
        ChasePoint& p = first_route_point(Defence, s);
        if (p.Action != ACT_DEFEND_WR) continue;
        p.ActParam = 1;
        p.ActState = -1;
        men[nm++] = s;
    }
    for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
        if (is_receiver_type(OffSlotType[s])) receivers[nr++] = s;
    }
    order_by_y(Defence, men, nm);
    order_by_y(Offence, receivers, nr);
    if (nm == 0 || nr == 0) return;
    auto pair = [&](int32_t man, int32_t receiver) {
        first_route_point(Defence, men[man]).ActState = int16_t(receivers[receiver]);
    };
    // From the outside in: the widest pair on each side first.
    pair(0, 0);
    pair(nm - 1, nr - 1);
    int32_t m_lo = 1, m_hi = nm - 2;
    int32_t r_lo = 1, r_hi = nr - 2;
    for (int32_t round = 0; round < MAN_PAIR_ROUNDS; ++round) {
        if (m_lo <= m_hi && r_lo <= r_hi) pair(m_lo++, r_lo++);
        if (m_lo <= m_hi && r_lo <= r_hi) pair(m_hi--, r_hi--);
    }
}

void ai_cover_receiver(ChasePoint* point, int32_t object) {
    if (!point || !valid_player(object)) return;
    if (point->ActParam == 0) ai_assign_man_coverage();
    const int32_t m = point->ActState;
    if (m < 0 || m >= SIDE_PLAYERS) {
        point->Action = ACT_ZONE_SHORT;
        PlayerState[object] = STATE_STAND;
        return;
    }
    const int32_t receiver = Offence.StartIndex + m;
    const int32_t rx = whole_x(receiver);
    const bool short_of_release = Offence.Direction == 4 ? rx < BallX + MAN_RELEASE : rx > BallX - MAN_RELEASE;
    if (short_of_release) {
        // Keep the depth, shade him on the inside.
        const int32_t ry = whole_y(receiver);
        point->Ypos = to16(ry >= 0 ? ry - MAN_SHADE : ry + MAN_SHADE);
    } else {
        int32_t x = 0;
        int32_t y = 0;
        next_spot(receiver, &x, &y);
        point->Xpos = to16(x);
        point->Ypos = to16(y);
    }
    if (!ai_near_point(point, object)) ai_steer_to_point(point, object);
}

void ai_cover_back(ChasePoint* point, int32_t object) {
    if (!point || !valid_player(object)) return;
    if (point->ActState == 0) {
        const int32_t y = whole_y(object);
        int32_t best = -1;
        int64_t best_gap = 0;
        for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
            if ((OffSlotType[s] != PTYPE_HB && OffSlotType[s] != PTYPE_FB) || BackCovered[s]) continue;
            int64_t gap = int64_t(whole_y(Offence.StartIndex + s)) - y;
            if (gap < 0) gap = -gap;
            if (best < 0 || gap < best_gap) {
                best = s;
                best_gap = gap;
            }
        }
        if (best < 0) {
            point->Action = ACT_ZONE_SHORT;
            return;
        }
        BackCovered[best] = 1;
        point->ActParam = int16_t(Offence.StartIndex + best);
        point->ActState = 1;
    }
    const int32_t back = point->ActParam;
    if (!valid_player(back)) return;
    int32_t px = 0;
    int32_t py = 0;
    next_spot(back, &px, &py);
    // A back still behind the line is mirrored about it: the defender waits as deep on his own side.
    const bool behind = Offence.Direction == 4 ? px < BallX : px > BallX;
    if (behind) px = 2 * BallX - px;
    run_to(object, px, py, true);
}

// --- the rush ---------------------------------------------------------------------------------------

int32_t ai_rush_passer(int32_t object, int32_t side) {
    if (!valid_player(object)) return 0;
    const int32_t carrier = PlayerWithBall;
    if (carrier < 0 || carrier >= OBJECT_COUNT || on_side(Defence, carrier)) return 0;
    const bool plus = Offence.Direction == 4;
    const int32_t x = whole_x(object);
    const int32_t y = whole_y(object);
    const int32_t cx = fixed_whole(FieldObjects[carrier].PosX);
    const int32_t cy = fixed_whole(FieldObjects[carrier].PosY);
    const bool own_side = plus ? x > BallX : x < BallX;
    const bool carrier_behind = plus ? cx < BallX : cx > BallX;
    if (own_side && carrier_behind) {
        // Straight at the line; side -1 shifts the aim toward +y when the offence attacks +x.
        const int32_t across = (plus ? -side : side) * RUSH_STEP;
        run_to(object, plus ? x - RUSH_STEP : x + RUSH_STEP, y + across, false);
    } else {
        run_to(object, cx, cy, false);
    }
    return 0;
}

// --- the coverage release and the pursuit -----------------------------------------------------------

void ai_release_coverage() {
    if ((TypeofPlay != 1 && TypeofPlay != 2) || CoverageReleased || !valid_player(PlayerWithBall)) return;
    const int32_t cy = whole_y(PlayerWithBall);
    if (cy > BallY - RELEASE_ACROSS && cy < BallY + RELEASE_ACROSS) return;
    CoverageReleased = 1;
    for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
        ChasePoint& p = current_point(Defence, s);
        if (p.Action >= ACT_ATTACK_LEFT && p.Action <= ACT_DEF_MOVE_TO_POINT) p.Action = ACT_PURSUE;
    }
    // The defender nearest to where the carrier crosses the line pursues as well.
    int32_t nearest = -1;
    uint32_t nearest_distance = 0;
    for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
        if (current_point(Defence, s).Action == ACT_PURSUE) continue;
        const int32_t object = Defence.StartIndex + s;
        const int64_t dx = int64_t(whole_x(object)) - BallX;
        const int64_t dy = int64_t(whole_y(object)) - cy;
        const int64_t d2 = dx * dx + dy * dy;
        const uint32_t d = math_isqrt(int32_t(d2 > INT32_MAX ? INT32_MAX : d2));
        if (nearest < 0 || d < nearest_distance) {
            nearest = s;
            nearest_distance = d;
        }
    }
    if (nearest >= 0) current_point(Defence, nearest).Action = ACT_PURSUE;
}

void ai_stop_side_actions() {
    const int32_t holder = PlayerWithBall;
    if (on_side(Offence, holder)) {
        for (int32_t s = 0; s < SIDE_PLAYERS; ++s) current_point(Defence, s).Action = ACT_PURSUE;
        return;
    }
    if (on_side(Defence, holder)) {
        for (int32_t s = 0; s < SIDE_PLAYERS; ++s) current_point(Offence, s).Action = ACT_PURSUE;
        return;
    }
    if (TypeofPlay == 20) {
        // A punt in the air: the returner keeps fielding it, his team-mates set up to block for
        // him, and the punt team's blockers release downfield.
        for (int32_t s = 1; s < SIDE_PLAYERS; ++s) current_point(Defence, s).Action = ACT_LEAD_BLOCK;
        for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
            const int32_t object = Offence.StartIndex + s;
            if (current_point(Offence, s).Action == ACT_BLOCK_AHEAD)
                ChasePointNum[object] = clamp(ChasePointNum[object] + 1, 0, CHASE_PER_PLAYER - 1);
        }
        return;
    }
    for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
        current_point(Defence, s).Action = ACT_PURSUE;
        ChasePoint& p = current_point(Offence, s);
        if (p.Action != ACT_GET_PITCH) p.Action = ACT_PURSUE;
    }
}

// --- the open spot and the end of the play -------------------------------------------------------------

void ai_find_open_spot(int32_t object) {
    if (!valid_player(object)) return;
    int32_t near[3] = {-1, -1, -1};
    sense_three_nearest_defenders(object, &near[0], &near[1], &near[2]);
    int32_t low_x = 0, high_x = 0, low_y = 0, high_y = 0;
    for (int32_t k = 0; k < 3; ++k) {
        if (!valid_player(near[k])) return;
        const int32_t x = whole_x(near[k]);
        const int32_t y = whole_y(near[k]);
        if (k == 0 || x < low_x) low_x = x;
        if (k == 0 || x > high_x) high_x = x;
        if (k == 0 || y < low_y) low_y = y;
        if (k == 0 || y > high_y) high_y = y;
    }
    // The middle of the box the three nearest defenders span.
    run_to(object, (low_x + high_x) / 2, (low_y + high_y) / 2, true);
}

void ai_stop_all_players() {
    for (SideState* side : {&Offence, &Defence}) {
        for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
            const int32_t object = side->StartIndex + s;
            if (CelebrationMarked && object == CelebrationObject) continue;
            ChasePoint& p = current_point(*side, s);
            p.Action = ACT_STOP;
            p.Xpos = to16(whole_x(object));
            p.Ypos = to16(whole_y(object));
        }
    }
}
