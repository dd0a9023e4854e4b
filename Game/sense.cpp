// What the computer players and the physics ask about the field every tick: the nearest
// opponent, who stands inside a box, which way one player lies from another, whether two players
// face each other, and where a zone defender belongs.
//
// Every search runs over the objects in their order and the first hit wins, so ties go to the
// lower object. Box tests are strict and taken in whole units; distances are whole-unit
// Euclidean distances.
#include <cstdint>

#include "Game/engine.h"

const int32_t DirectionUnits[8][2] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}};

namespace {

constexpr int32_t NO_DISTANCE = 2000000;
constexpr int32_t NEAR_POINT_START = 4;  // the growing boxes: 4, 7, 10 ...
constexpr int32_t GROW_STEP = 3;
constexpr int32_t NEAR_POINT_LIMIT = 300;
constexpr int32_t TEAMMATE_LIMIT = 1000;
constexpr int32_t ZONE_SHORT = 102;
constexpr int32_t ZONE_LONG = 103;
constexpr int32_t STATE_RUN = 4;
constexpr int32_t SPEED_CODE_FAST = 3;

int32_t clamp32(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }
int64_t abs64(int64_t v) { return v < 0 ? -v : v; }

bool is_player(int32_t object) { return object >= 0 && object < PLAYER_OBJECTS; }

// The first object of the team that is not the object's own.
int32_t opponents_of(int32_t object) { return object_team(object) == 0 ? SIDE_PLAYERS : 0; }

bool on_offence(int32_t object) { return object >= Offence.StartIndex && object < Offence.StartIndex + SIDE_PLAYERS; }

ChasePoint& current_point(SideState& side, int32_t object) {
    return side.Chase[CHASE_PER_PLAYER * (object - side.StartIndex) + ChasePointNum[object]];
}

// Whole-unit Euclidean distance; far-apart points give a large value instead of overflowing.
int32_t whole_distance(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    const int64_t dx = int64_t(x1) - x0;
    const int64_t dy = int64_t(y1) - y0;
    const int64_t d2 = dx * dx + dy * dy;
    return int32_t(math_isqrt(int32_t(d2 > INT32_MAX ? INT32_MAX : d2)));
}

// The whole square root of a 64-bit value.
int64_t isqrt64(int64_t n) {
    if (n <= 0) return 0;
    int64_t x = n;
    int64_t y = (x + 1) / 2;
    while (y < x) {
        x = y;
        y = (x + n / x) / 2;
    }
    return x;
}

// The object inside the strict box of half-width h around (x, y) in 16.16, compared in whole units.
bool in_box(const FieldObject& o, int32_t x, int32_t y, int32_t h) {
    const int64_t dx = int64_t(fixed_whole(o.PosX)) - fixed_whole(x);
    const int64_t dy = int64_t(fixed_whole(o.PosY)) - fixed_whole(y);
    return abs64(dx) < h && abs64(dy) < h;
}

// The nearest of the eleven from first on to the point; with only_active those whose AI runs,
// and with a filter those that pass it as well.
int32_t nearest_of(int32_t first, int32_t x, int32_t y, bool only_active, int32_t except, int32_t* out_distance) {
    int32_t best = -1;
    int32_t best_distance = NO_DISTANCE;
    for (int32_t i = first; i < first + SIDE_PLAYERS; ++i) {
        if (only_active && !ProcessAI[i]) continue;
        if (except != -2 && PlayerControlFlags[i] != -1 && i != except) continue;
        const FieldObject& o = FieldObjects[i];
        const int32_t d = whole_distance(x, y, fixed_whole(o.PosX), fixed_whole(o.PosY));
        if (d < best_distance) {
            best_distance = d;
            best = i;
        }
    }
    if (best >= 0 && out_distance) *out_distance = best_distance;
    return best;
}

// The nearest opponent; except -2 takes every opponent, else only those that the computer
// drives and the exception object.
int32_t nearest_opponent(int32_t object, int32_t except, int32_t* out_distance) {
    if (object < 0 || object >= OBJECT_COUNT) return -1;
    if (object == BALL_OBJECT) {
        // The ball stands for the player it is meant for.
        object = Offence.StartIndex;
        if (TypeofPlay == 2 && Ptarget >= 0 && Ptarget < SIDE_PLAYERS) object += Ptarget;
    }
    const FieldObject& a = FieldObjects[object];
    const int32_t x = clamp32(fixed_whole(a.PosX), -FIELD_END_LINE, FIELD_END_LINE);
    const int32_t y = clamp32(fixed_whole(a.PosY), -FIELD_SIDELINE, FIELD_SIDELINE);
    const int32_t first = opponents_of(object);
    const int32_t found = nearest_of(first, x, y, true, except, out_distance);
    if (found >= 0) return found;
    return nearest_of(first, x, y, false, -2, out_distance);
}

// The first active player of the given range inside growing boxes around (x, y), 16.16.
int32_t grow_search(int32_t first, int32_t count, int32_t x, int32_t y, int32_t limit, int32_t* found_half_width) {
    for (int32_t h = NEAR_POINT_START; h <= limit; h += GROW_STEP) {
        for (int32_t i = first; i < first + count; ++i) {
            if (!ProcessAI[i] || !in_box(FieldObjects[i], x, y, h)) continue;
            *found_half_width = h;
            return i;
        }
    }
    return -1;
}

bool lies_before(const ChasePoint& p, const ChasePoint& q) {
    return p.Ypos < q.Ypos || (p.Ypos == q.Ypos && p.Xpos < q.Xpos);
}

}  // namespace

int32_t sense_nearest_object(int32_t object, int32_t* out_distance) {
    return nearest_opponent(object, -2, out_distance);
}

int32_t sense_nearest_computer_opponent(int32_t object, int32_t except, int32_t* out_distance) {
    return nearest_opponent(object, except, out_distance);
}

int32_t sense_three_nearest_defenders(int32_t object, int32_t* first, int32_t* second, int32_t* third) {
    if (!is_player(object)) return 0;
    const FieldObject& a = FieldObjects[object];
    int32_t order[SIDE_PLAYERS];
    int64_t distance[SIDE_PLAYERS];
    for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
        const FieldObject& d = FieldObjects[Defence.StartIndex + s];
        // In 1/256 units, in 64 bits: no square overflows.
        const int64_t dx = int64_t(d.PosX >> 8) - (a.PosX >> 8);
        const int64_t dy = int64_t(d.PosY >> 8) - (a.PosY >> 8);
        order[s] = Defence.StartIndex + s;
        distance[s] = isqrt64(dx * dx + dy * dy);
    }
    for (int32_t i = 0; i < SIDE_PLAYERS; ++i) {
        for (int32_t j = i + 1; j < SIDE_PLAYERS; ++j) {
            if (distance[j] >= distance[i]) continue;
            const int64_t d = distance[i];
            distance[i] = distance[j];
            distance[j] = d;
            const int32_t o = order[i];
            order[i] = order[j];
            order[j] = o;
        }
    }
    if (first) *first = order[0];
    if (second) *second = order[1];
    if (third) *third = order[2];
    return 1;
}

int32_t sense_object_near_point(int32_t x, int32_t y, int32_t* out_half_width) {
    int32_t h = 0;
    const int32_t found = grow_search(0, PLAYER_OBJECTS, x, y, NEAR_POINT_LIMIT, &h);
    if (found < 0) return 0;
    if (out_half_width) *out_half_width = h;
    return found;
}

void sense_teammate_distance(int32_t object, int32_t* out_half_width) {
    if (!is_player(object)) return;
    const FieldObject& a = FieldObjects[object];
    int32_t h = 0;
    const int32_t first = object_team(object) * SIDE_PLAYERS;
    if (grow_search(first, SIDE_PLAYERS, a.PosX, a.PosY, TEAMMATE_LIMIT, &h) >= 0 && out_half_width)
        *out_half_width = h;
}

int32_t sense_opponent_in_box(int32_t object, int32_t x, int32_t y, int32_t across, int32_t along) {
    if (!is_player(object)) return -1;
    const int32_t first = opponents_of(object);
    for (int32_t i = first; i < first + SIDE_PLAYERS; ++i) {
        const FieldObject& o = FieldObjects[i];
        if (abs64(int64_t(fixed_whole(o.PosX)) - x) >= along || abs64(int64_t(fixed_whole(o.PosY)) - y) >= across)
            continue;
        if ((ProcessAI[i] && Moveable[i]) || AnimCurrent[i] == 310 || AnimCurrent[i] == 31) return i;
    }
    return -1;
}

int32_t sense_opponent_near(int32_t object, int32_t x, int32_t y, int32_t across, int32_t along) {
    return sense_opponent_in_box(object, x, y, across, along);
}

int32_t sense_anyone_near(int32_t object, int32_t n) {
    if (!is_player(object)) return 0;
    const FieldObject& a = FieldObjects[object];
    for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
        if (i == object || !in_box(FieldObjects[i], a.PosX, a.PosY, n)) continue;
        return on_offence(i) ? -1 : 1;
    }
    return 0;
}

int32_t sense_direction_to(int32_t object, int32_t other) {
    if (object < 0 || object >= OBJECT_COUNT || other < 0 || other >= OBJECT_COUNT) return -1;
    const FieldObject& a = FieldObjects[object];
    const FieldObject& b = FieldObjects[other];
    const int32_t v[2] = {b.PosX - a.PosX, b.PosY - a.PosY};
    return motion_direction8(v);
}

int32_t sense_facing_toward(int32_t object, int32_t other) {
    const int32_t d = sense_direction_to(object, other);
    if (d < 0) return 0;
    const int32_t step = (d - (FieldObjects[object].Facing & 7) + 8) & 7;
    return step == 0 || step == 1 || step == 7 ? 1 : 0;
}

int32_t sense_facing_away(int32_t object, int32_t other) {
    if (object < 0 || object >= OBJECT_COUNT || other < 0 || other >= OBJECT_COUNT) return 0;
    int32_t f = int32_t(FieldObjects[object].Facing) - int32_t(FieldObjects[other].Facing);
    if (f < 0) f += 8;
    return f >= 3 && f <= 5 ? 1 : 0;
}

int32_t sense_zone_order(int32_t action, int32_t object, int32_t* out_place) {
    int32_t n = 0;
    int32_t place = 1;
    const bool own = object >= Defence.StartIndex && object < Defence.StartIndex + SIDE_PLAYERS;
    for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
        const int32_t i = Defence.StartIndex + s;
        const ChasePoint& p = current_point(Defence, i);
        if (p.Action != action) continue;
        ++n;
        if (own && lies_before(p, current_point(Defence, object))) ++place;
    }
    if (out_place) *out_place = place;
    return n;
}

void ai_cover_zone(int32_t object, int32_t action) {
    if (!is_player(object)) return;
    const int32_t s = Offence.Direction == 4 ? 1 : -1;
    int32_t place = 1;
    const int32_t n = sense_zone_order(action, object, &place);
    // A defender whose own point is no zone of this kind has no lane to split.
    if (n <= 0) return;
    const int32_t w = 600 / n;
    const int32_t centre_y = w * place - w / 2 - 300;
    const bool short_zone = action != ZONE_LONG;
    const int32_t depth = short_zone ? 120 : 260;
    const int32_t centre_x = BallX + (short_zone ? 60 : 250) * s;

    int32_t receiver = -1;
    int32_t deepest = 0;
    for (int32_t k = 0; k < SIDE_PLAYERS; ++k) {
        const int32_t i = Offence.StartIndex + k;
        const int32_t x = fixed_whole(FieldObjects[i].PosX);
        const int32_t y = fixed_whole(FieldObjects[i].PosY);
        if (y <= centre_y - w / 2 || y >= centre_y + w / 2) continue;
        if (short_zone) {
            if (abs64(int64_t(x) - centre_x) >= depth / 2) continue;
        } else if (s == 1 ? x <= centre_x - depth / 2 : x >= centre_x + depth / 2) {
            continue;
        }
        // The short zone takes the largest x whichever way the offence attacks.
        const int32_t key = short_zone || s == 1 ? x : -x;
        if (receiver < 0 || key > deepest) {
            receiver = i;
            deepest = key;
        }
    }

    ChasePoint spot = {};
    spot.Speed = SPEED_CODE_FAST;
    spot.Action = int16_t(action);
    FieldObject& a = FieldObjects[object];
    if (receiver >= 0) {
        const int32_t rx = fixed_whole(FieldObjects[receiver].PosX);
        const int32_t ax = fixed_whole(a.PosX);
        const bool deeper = s == 1 ? rx > ax : rx < ax;
        spot.Xpos = int16_t(deeper ? rx : ax);
        spot.Ypos = int16_t(fixed_whole(FieldObjects[receiver].PosY));
        if (ai_near_point(&spot, object)) return;
        PlayerState[object] = STATE_RUN;
        ai_steer_to_point(&spot, object);
        return;
    }
    spot.Xpos = int16_t(centre_x);
    spot.Ypos = int16_t(centre_y);
    if (ai_near_point(&spot, object)) {
        a.ForceX = a.ForceY = a.ForceZ = 0;
        return;
    }
    PlayerState[object] = STATE_RUN;
    ai_steer_to_point(&spot, object);
}
