// Players touching each other: tackles of the ball carrier (and broken tackles), blocks with
// their pushes and knock-downs, the push-apart of players about to overlap, the blocking
// assignments of the line, the goalposts, and the two direct movement steps that shove players
// without forces.
#include <array>
#include <bit>
#include <cstdint>
#include <initializer_list>

#include "Game/engine.h"
#include "leaguedb/fatigue.h"
#include "platform/random.h"

// Contact is settled along two paths. contact_resolve_collisions first parts overlapping players,
// then tries the carrier's opponents for a tackle. The blocking functions work for one blocker at
// a time and reach contact_players, which runs him to his man or hands the pair to contact_engage.
// Claims on defenders are kept in BlockTarget, and results are left in shared state such as
// PlayerState, Moveable, PlayIsOver and Tackler. GruntTimer counts down, per player, the time
// until contact_engage may play its opening hit sound for him again.
int32_t GruntTimer[PLAYER_OBJECTS] = {};

namespace {

constexpr int32_t GRUNT_TIME = 0x30000;  // 3 s
constexpr int32_t STATE_STAND = 1;
constexpr int32_t STATE_READY = 2;
constexpr int32_t STATE_PASS_SET = 6;
constexpr int32_t STATE_TACKLED_SIDE = 28;
constexpr int32_t STATE_TACKLED = 29;
constexpr int32_t STATE_TACKLED_HEAD_ON = 30;
constexpr int32_t STATE_TACKLER_DOWN = 31;
constexpr int32_t STATE_KNOCKED_DOWN = 32;
constexpr int32_t STATE_KNOCKED_HEAD_ON = 33;
constexpr int32_t STATE_ENGAGED = 47;
constexpr int32_t ANIM_RUN = 4;
constexpr int32_t ANIM_ENGAGED = 47;
// BlockTarget holds either an object index (0 or more) for a blocker with a man, or one of these
// two negative marks, so a test for >= 0 means "has a man to block".
constexpr int32_t BLOCK_FREE = -2;
constexpr int32_t BLOCK_TAKEN = -1;
constexpr int32_t SPEED_CODE_FAST = 3;
constexpr int32_t INJURY_PERCENT = 5;
constexpr int32_t POST_HALF_WIDTH = 5;
constexpr int32_t UPRIGHT_Y = 36;
constexpr int32_t PUSH_APART_STEP = 10;

int64_t abs64(int64_t v) { return v < 0 ? -v : v; }
bool is_player(int32_t object) { return object >= 0 && object < PLAYER_OBJECTS; }
bool kickoff(int32_t type) { return type == 21 || type == 210 || type == 2100; }

bool on_offence(int32_t object) { return object >= Offence.StartIndex && object < Offence.StartIndex + SIDE_PLAYERS; }

// Any index outside the offence's range counts as defence, so callers must pass a player.
SideState& side_of(int32_t object) { return on_offence(object) ? Offence : Defence; }

// Chase is one flat array per side with CHASE_PER_PLAYER entries for each man: with StartIndex 11,
// object 13 and n 1 the entry is 2 * CHASE_PER_PLAYER + 1. Nothing is range-checked here.
ChasePoint& point_of(int32_t object, int32_t n) {
    SideState& side = side_of(object);
    return side.Chase[CHASE_PER_PLAYER * (object - side.StartIndex) + n];
}

// Strict whole-unit box: |dx| < hx and |dy| < hy between two objects.
bool within(int32_t a, int32_t b, int32_t hx, int32_t hy) {
    const FieldObject& p = FieldObjects[a];
    const FieldObject& q = FieldObjects[b];
    return abs64(int64_t(fixed_whole(q.PosX)) - fixed_whole(p.PosX)) < hx &&
           abs64(int64_t(fixed_whole(q.PosY)) - fixed_whole(p.PosY)) < hy;
}

void stop_xy(FieldObject& o) {
    o.ForceX = o.ForceY = 0;
    o.AccelX = o.AccelY = 0;
    o.VelX = o.VelY = 0;
}

int32_t strength(int32_t object) { return FieldPlayers[object].attr[ATT_STR]; }

// Both players of a tackle stop pushing and share their momentum.
void tackle_bodies(int32_t carrier, int32_t tackler) {
    // Both velocities are read before either is written, and the sum is formed in 64 bits because
    // two 32-bit speeds can overflow. Afterwards the two bodies slide on together at the average.
    FieldObject& k = FieldObjects[carrier];
    FieldObject& t = FieldObjects[tackler];
    k.ForceX = k.ForceY = t.ForceX = t.ForceY = 0;
    const int32_t vx = int32_t((int64_t(k.VelX) + t.VelX) / 2);
    const int32_t vy = int32_t((int64_t(k.VelY) + t.VelY) / 2);
    k.VelX = t.VelX = vx;
    k.VelY = t.VelY = vy;
}

void missed_tackle(int32_t tackler) {
    PlayerState[tackler] = STATE_TACKLER_DOWN;
    FieldObjects[tackler].ForceX = 0;
}

// The speed measure of the broken-tackle test: the square of the whole y speed plus the size
// of the whole x speed.
int64_t speed_measure(const FieldObject& o) {
    // The two axes weigh very differently: 3 whole units of x speed and 4 of y give 16 + 3 = 19,
    // while 4 of x and 3 of y give 9 + 4 = 13.
    const int64_t vy = o.VelY >> 16;
    const int64_t vx = o.VelX >> 16;
    return vy * vy + math_isqrt(int32_t(vx * vx));
}

void face_and_mark(int32_t object, int32_t other) {
    // A negative direction means there is none to use; it must not reach Facing or index
    // BlockedDirections. The mark set below stops motion_push_forward from adding speed that way.
    const int32_t d = sense_direction_to(object, other);
    if (d < 0) return;
    FieldObjects[object].Facing = uint16_t(d);
    BlockedDirections[object][d] = 1;
}

// Half a turn among the eight directions, kept within 0 to 7: 1 gives 5 and 6 gives 2.
int32_t opposite(int32_t direction) { return direction - 4 < 0 ? direction + 4 : direction - 4; }

void run_for_meeting_point(int32_t object, int32_t other) {
    int32_t x = 0, y = 0;
    contact_intercept_point(object, other, FieldObjects[object].TopSpeed, &x, &y);
    ChasePoint meet = {};
    meet.Xpos = int16_t(x);
    meet.Ypos = int16_t(y);
    meet.Speed = SPEED_CODE_FAST;
    if (!ai_near_point(&meet, object)) ai_steer_to_point(&meet, object);
}

// Writes both ends of a claim: the blocker stores his man's index, and the man is marked taken so
// that searches for BLOCK_FREE defenders pass over him.
void take_target(int32_t blocker, int32_t target) {
    BlockTarget[blocker] = target;
    BlockTarget[target] = BLOCK_TAKEN;
}

bool block_action(int32_t action) { return action == 6 || action == 7 || action == 8 || action == 10; }

bool rush_action(int32_t action) {
    return action == 104 || action == 105 || action == 106 || action == 107 || action == 300;
}

}  // namespace

// One step of a block, meant to be called repeatedly. Out of reach, the player runs for the
// meeting point; in reach, he engages a man who can still move. If the man cannot move, flag is
// set to tell the caller this block is finished. push_sign only matters once they engage.
void contact_players(int32_t object, int32_t other, int16_t* flag, int32_t push_sign) {
    if (!is_player(object) || !is_player(other)) return;
    if (within(object, other, 15, 10)) {
        if (Moveable[other]) {
            contact_engage(object, other, push_sign);
            return;
        }
        // He is down or held: the blocker stands ready and his step is done.
        if (AnimCurrent[object] == ANIM_ENGAGED) PlayerState[object] = STATE_READY;
        if (flag) *flag = 1;
        return;
    }
    run_for_meeting_point(object, other);
}

void contact_engage(int32_t a, int32_t b, int32_t c) {
    if (!is_player(a) || !is_player(b)) return;
    if (GruntTimer[a] == 0) {
        GruntTimer[a] = GRUNT_TIME;
        gamesnd_play_hit();
    }
    // If either man has the ball this is a tackle, not a block, whichever of the two was passed
    // first. Both outcomes return before the blocking code below.
    if (PlayerWithBall == a || PlayerWithBall == b) {
        const int32_t k = PlayerWithBall;
        const int32_t t = k == a ? b : a;
        if (contact_break_tackle(k, t)) {
            missed_tackle(t);
            return;
        }
        Moveable[k] = 0;
        PlayerState[k] = STATE_TACKLED;
        PlayerState[t] = STATE_TACKLER_DOWN;
        tackle_bodies(k, t);
        PlayIsOver = 3;
        Tackler = t;
        return;
    }

    for (const int32_t o : {a, b}) {
        stop_xy(FieldObjects[o]);
        PlayerState[o] = STATE_ENGAGED;
    }
    face_and_mark(a, b);
    face_and_mark(b, a);
    // A tie goes to a, the player who started the contact.
    const bool a_stronger = strength(b) + FieldPlayers[b].weight <= strength(a) + FieldPlayers[a].weight;
    // Directions 0 and 4 are the two ways of attack; the sign of c turns the push one eighth to
    // either side. Negative c gives 1 or 3, positive c gives 7 or 5.
    int32_t p = c < 0 ? 1 : c > 0 ? 7 : 0;
    if (Offence.Direction == 4) p = c < 0 ? 3 : c > 0 ? 5 : 4;

    if (random_int(8) == 0) {
        gamesnd_play_hit();
        // Both entries are freed, so the standing player can take a new man and the fallen one can
        // be claimed again.
        BlockTarget[a] = BlockTarget[b] = BLOCK_FREE;
        const int32_t weaker = a_stronger ? b : a;
        const int32_t stronger = a_stronger ? a : b;
        PlayerState[weaker] = sense_facing_toward(a, b) ? STATE_KNOCKED_HEAD_ON : STATE_KNOCKED_DOWN;
        PlayerState[stronger] = STATE_STAND;
        return;
    }
    const int32_t m = random_int(5) + 10;
    // The winner's push moves both men by the same step, so they stay locked together. When b is
    // stronger they go the other way at half strength, and for play type 1 they do not move at
    // all.
    if (a_stronger) {
        motion_step_direction(a, p, m);
        motion_step_direction(b, p, m);
    } else if (TypeofPlay != 1) {
        motion_step_direction(a, opposite(p), m / 2);
        motion_step_direction(b, opposite(p), m / 2);
    }
}

// Returns 1 when the carrier gets away. The chance is in percent and runs from 5 (20 - 5 - 10) to
// 50 (30 + 5 + 5 + 10). A faster, heavier carrier with an attribute lead of 10 and neither special
// animation has 30 + 5 + 5 = 40.
int32_t contact_break_tackle(int32_t carrier, int32_t tackler) {
    if (!is_player(carrier) || !is_player(tackler)) return 0;
    const InGamePlayer& k = FieldPlayers[carrier];
    const InGamePlayer& t = FieldPlayers[tackler];
    int32_t chance = speed_measure(FieldObjects[carrier]) > speed_measure(FieldObjects[tackler]) ? 30 : 20;
    if (AnimCurrent[carrier] == 555 || AnimCurrent[carrier] == 120) chance += 5;
    chance += k.weight > t.weight ? 5 : -5;
    const int32_t d = k.attr[ATT_BTK] - t.attr[ATT_TCK];
    // An even match counts against the carrier: a difference of 0 falls in the band down to -15
    // and costs 5, and -16 or less costs 10. Equal weight likewise costs him 5 above.
    chance += d >= 16 ? 10 : d >= 1 ? 5 : d >= -15 ? -5 : -10;
    return random_int(100) < chance ? 1 : 0;
}

// Estimates where the target will be when the object can reach him, by guessing a time, moving the
// target on by it and measuring again. Outputs stay untouched for a bad index, so callers should
// initialise them.
void contact_intercept_point(int32_t object, int32_t target, int32_t speed, int32_t* out_x, int32_t* out_y) {
    if (!is_player(object) || target < 0 || target >= OBJECT_COUNT) return;
    const FieldObject& a = FieldObjects[object];
    const FieldObject& b = FieldObjects[target];
    if (speed <= 0) {
        // A pursuer who cannot move meets his man where he stands.
        if (out_x) *out_x = fixed_whole(b.PosX);
        if (out_y) *out_y = fixed_whole(b.PosY);
        return;
    }
    // In 64 bits: the 16.16 differences times 256 leave 32 bits beyond 128 units.
    const int64_t dx = (int64_t(a.PosX) - b.PosX) * 256;
    const int64_t dy = (int64_t(a.PosY) - b.PosY) * 256;
    const int64_t s = speed;
    // t is a time in 16.16 ticks, taken from the slower axis. For 100 units at 2 units a tick it
    // is 50 ticks.
    int64_t t = abs64(dy / s * 256);
    if (abs64(dx / s * 256) > t) t = abs64(dx / s * 256);
    // With that target fleeing at 1 unit a tick, the guess grows from 50 to 75, 87.5 and 93.5
    // ticks, so the meeting point is 93 units beyond his present place. Three rounds approach the
    // exact answer of 100 without needing it to exist.
    for (int32_t i = 0; i < 3; ++i) {
        // Drops the fraction of a tick and keeps 8 fractional bits, so that velocity times
        // whole_ticks has the same scale as dx and dy.
        const int64_t whole_ticks = (t & ~int64_t(0xFF00)) >> 8;
        const int64_t ty = abs64((dy - int64_t(b.VelY) * whole_ticks) / s * 256);
        const int64_t tx = abs64((dx - int64_t(b.VelX) * whole_ticks) / s * 256);
        t = ty > tx ? ty : tx;
    }
    const int64_t ticks = t >> 16;
    if (out_x) *out_x = int32_t((int64_t(b.VelX) * ticks + b.PosX) >> 16);
    if (out_y) *out_y = int32_t((int64_t(b.VelY) * ticks + b.PosY) >> 16);
}

// Pushing apart comes first because it moves players, and the tackle boxes below must see the new
// positions. Neither step runs while nobody has the ball.
void contact_resolve_collisions() {
    if (PlayerWithBall < 0 || !ContactActive) return;
    contact_push_apart();
    const int32_t k = PlayerWithBall;
    if (!is_player(k) || PlayIsOver || Reset) return;
    // Team 0 fills the first SIDE_PLAYERS indices, so this is the start of the carrier's
    // opponents.
    const int32_t first = object_team(k) == 0 ? SIDE_PLAYERS : 0;
    for (int32_t t = first; t < first + SIDE_PLAYERS; ++t) {
        // A fumble has taken the ball from him: nobody tackles the loose ball.
        if (PlayerWithBall != k) return;
        if (!ProcessAI[t] || !within(k, t, 20, 20)) continue;
        // Inside this tight box facing does not matter, and the tackle can injure or cause a
        // fumble. Between it and the 12-unit box a tackler must face the carrier, and neither draw
        // is made.
        if (within(k, t, 7, 7)) {
            if (contact_break_tackle(k, t)) {
                missed_tackle(t);
                // A broken tackle ends the pass, so no later opponent gets a try at the carrier in
                // the same call.
                return;
            }
            if (random_int(100) < INJURY_PERCENT)
                playerdb_injure_player(&FieldPlayers[k], random_int(INJURY_DRAW_KINDS), k);
            FieldObjects[k].ForceX = 0;
            Moveable[k] = 0;
            PlayerState[k] = STATE_TACKLED;
            PlayerState[t] = STATE_TACKLER_DOWN;
            tackle_bodies(k, t);
            const int32_t fumbled = ball_check_fumble(k);
            Tackler = t;
            // After a fumble the play stays alive. Otherwise the loop goes on, and a further
            // successful tackler replaces this one in Tackler.
            if (!fumbled) PlayIsOver = 3;
            continue;
        }
        if (!within(k, t, 12, 12) || !sense_facing_toward(t, k)) continue;
        if (contact_break_tackle(k, t)) {
            missed_tackle(t);
            return;
        }
        Moveable[k] = 0;
        if (sense_facing_away(k, t))
            PlayerState[k] = AnimCurrent[k] == ANIM_RUN ? STATE_TACKLED_HEAD_ON : STATE_TACKLED;
        else
            PlayerState[k] = STATE_TACKLED_SIDE;
        PlayerState[t] = STATE_TACKLER_DOWN;
        tackle_bodies(k, t);
        // A passer hit after the ball has been thrown still goes down, but the play continues and
        // no tackler is recorded.
        if (!(k == Offence.StartIndex && BallThrown)) {
            PlayIsOver = 3;
            Tackler = t;
        }
    }
}

void contact_push_apart() {
    if (!ContactActive) return;
    const int32_t passer = Offence.StartIndex;
    const int32_t third = Offence.StartIndex + 2;
    // Where each player will be after one more tick, in whole units; kept up to date as the
    // pushes below move players or stop them. The rows are padded to a whole number of vector
    // lanes with places far from the field, which touch nobody.
    constexpr int32_t LANES = 24;
    // Whole positions fit in 16 bits, so a difference from this value stays far above the touch
    // distance and cannot overflow 32 bits.
    constexpr int32_t FAR_AWAY = 1 << 24;
    // Bits come from a table so that the sweep below needs no shift by a varying amount. The mask
    // has 32 bits, which limits LANES to 32.
    static constexpr auto LANE_BIT = [] {
        std::array<uint32_t, LANES> bits{};
        for (int32_t j = 0; j < LANES; ++j) bits[size_t(j)] = 1u << j;
        return bits;
    }();
    int32_t ahead_x[LANES];
    int32_t ahead_y[LANES];
    int32_t team_of[LANES];
    for (int32_t k = PLAYER_OBJECTS; k < LANES; ++k) {
        ahead_x[k] = ahead_y[k] = FAR_AWAY;
        team_of[k] = 2;
    }
    const auto look_ahead = [&](int32_t k) {
        const FieldObject& o = FieldObjects[k];
        ahead_x[k] = fixed_whole(int32_t(int64_t(o.PosX) + o.VelX));
        ahead_y[k] = fixed_whole(int32_t(int64_t(o.PosY) + o.VelY));
    };
    for (int32_t k = 0; k < PLAYER_OBJECTS; ++k) {
        look_ahead(k);
        team_of[k] = object_team(k);
    }
    // The players from `from` on that player i touches: team-mates within 4 units on both axes,
    // opponents within 10. Most players touch nobody, so each row is tested in one sweep and
    // the pairs are then taken in order; a push moves players, so the rest of the row is
    // tested again after it.
    const auto touching = [&](int32_t i, int32_t from) {
        const int32_t xi = ahead_x[i];
        const int32_t yi = ahead_y[i];
        const int32_t own = team_of[i];
        uint32_t mask = 0;
        for (int32_t j = 0; j < LANES; ++j) {
            const int32_t r = team_of[j] == own ? 4 : 10;
            const int32_t dx = ahead_x[j] - xi;
            const int32_t dy = ahead_y[j] - yi;
            // Plain & instead of && keeps the sweep free of branches. Each pair of tests means |d|
            // < r: team-mates 3 apart on both axes touch, 4 apart on either do not. The next line
            // spreads the 1 or 0 over all bits to select the lane's bit.
            const uint32_t near = uint32_t(dx < r) & uint32_t(-dx < r) & uint32_t(dy < r) & uint32_t(-dy < r);
            mask |= (0u - near) & LANE_BIT[j];
        }
        // Clears the lanes before `from`: 5 drops bits 0 to 4. The padding lanes never match, so
        // `from` is at most PLAYER_OBJECTS and the shift stays below 32.
        mask &= ~0u << from;
        mask &= ~(1u << i);
        // The passer and the offence's third man may overlap without being pushed apart; both
        // orders of the pair must be excluded.
        if (i == passer) mask &= ~(1u << third);
        if (i == third) mask &= ~(1u << passer);
        return mask;
    };
    for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
        // Each row starts at 0, so a pair can come up once from either side. The one-sided case
        // below depends on this, since it only acts when i is the one facing j.
        for (uint32_t mask = touching(i, 0); mask != 0;) {
            const int32_t j = std::countr_zero(mask);
            FieldObject& p = FieldObjects[i];
            FieldObject& q = FieldObjects[j];
            if (!Snap && object_team(i) != object_team(j)) PenaltyCode = 2;
            if (sense_facing_away(i, j)) {
                stop_xy(p);
                stop_xy(q);
                BlockedDirections[i][p.Facing & 7] = 1;
                BlockedDirections[j][q.Facing & 7] = 1;
                // With equal strength j counts as the stronger.
                const int32_t stronger = strength(j) < strength(i) ? i : j;
                const int32_t other = stronger == i ? j : i;
                const int32_t facing = FieldObjects[stronger].Facing & 7;
                motion_step_direction(stronger, facing, PUSH_APART_STEP);
                int32_t d = sense_direction_to(stronger, other);
                // Had both men been sent the same way they would stay together, so the other is
                // turned to the neighbouring direction, with 0 wrapping to 7.
                if (d == facing) d = d == 0 ? 7 : d - 1;
                motion_step_direction(other, d, PUSH_APART_STEP);
            } else if (sense_facing_toward(i, j) && !sense_facing_toward(j, i)) {
                stop_xy(p);
                BlockedDirections[i][p.Facing & 7] = 1;
                motion_step_direction(i, p.Facing & 7, PUSH_APART_STEP);
                motion_step_direction(j, sense_direction_to(i, j), PUSH_APART_STEP);
            }
            look_ahead(i);
            look_ahead(j);
            // The old mask is stale once the pair has moved or stopped. Resuming after j also
            // ensures that no pair is handled twice in a row, so the loop ends.
            mask = touching(i, j + 1);
        }
    }
}

// Claims the nearest unclaimed defender whose first three chase points are all rush actions; on
// equal distance the lower index stays. If there is none, the nearest object found by
// sense_nearest_object is taken instead.
void contact_assign_block_target(int32_t a) {
    if (!is_player(a)) return;
    const FieldObject& o = FieldObjects[a];
    int32_t best = -1;
    int64_t best_distance = 0;
    for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
        const int32_t d = Defence.StartIndex + s;
        if (BlockTarget[d] != BLOCK_FREE) continue;
        if (!rush_action(point_of(d, 0).Action) || !rush_action(point_of(d, 1).Action) ||
            !rush_action(point_of(d, 2).Action))
            continue;
        const int64_t dx = int64_t(fixed_whole(FieldObjects[d].PosX)) - fixed_whole(o.PosX);
        const int64_t dy = int64_t(fixed_whole(FieldObjects[d].PosY)) - fixed_whole(o.PosY);
        const int64_t d2 = dx * dx + dy * dy;
        // Squared distances across the full coordinate range exceed 32 bits, so they are capped
        // before the narrowing.
        const int64_t distance = math_isqrt(int32_t(d2 > INT32_MAX ? INT32_MAX : d2));
        if (best < 0 || distance < best_distance) {
            best = d;
            best_distance = distance;
        }
    }
    if (best < 0) best = sense_nearest_object(a, nullptr);
    if (best < 0) return;
    take_target(a, best);
}

// A blocker without a man only claims one here; contact begins with the next call. Actions 7 and 8
// choose opposite signs, swapped for direction 4 so that the lean keeps the same side as seen from
// the offence.
void contact_run_block(int32_t a, int32_t action) {
    if (!is_player(a)) return;
    int32_t c = 0;
    if (TypeofPlay == 2) {
        c = fixed_whole(FieldObjects[a].PosY) > fixed_whole(FieldObjects[Offence.StartIndex].PosY) ? 1 : -1;
    } else if (action == 7) {
        c = Offence.Direction == 4 ? -1 : 1;
    } else if (action == 8) {
        c = Offence.Direction == 4 ? 1 : -1;
    }
    if (BlockTarget[a] >= 0) {
        int16_t flag = 0;
        contact_players(a, BlockTarget[a], &flag, c);
    } else {
        contact_assign_block_target(a);
    }
}

void contact_block_nearest(int32_t a) {
    const int32_t nearest = sense_nearest_object(a, nullptr);
    if (nearest < 0) return;
    int16_t flag = 0;
    contact_players(a, nearest, &flag, 0);
}

// Works in two phases, remembered by the caller in *set: first walk to the spot, then, from the
// following call on, find and block a man. *pick is only raised when the man comes from the
// fallback search.
void contact_pass_block(int32_t a, int32_t spot_x, int32_t spot_y, int16_t* pick, int16_t* set) {
    if (!is_player(a) || !set) return;
    const int32_t s = Offence.Direction == 4 ? -1 : 1;
    const int32_t lateral = spot_y - BallY < 0 ? BallY - spot_y : spot_y - BallY;
    // The spot moves in the direction of attack by half its sideways distance from the ball. With
    // spot_x 100 and 20 units to the side, x becomes 90 for direction 4 and 110 otherwise.
    const int32_t x = spot_x + lateral / 2 * s;
    FieldObject& o = FieldObjects[a];
    if (*set == 0) {
        PlayerState[a] = STATE_PASS_SET;
        ChasePoint spot = {};
        spot.Xpos = int16_t(x);
        spot.Ypos = int16_t(spot_y);
        if (!ai_near_point(&spot, a)) {
            const int32_t v[2] = {x - fixed_whole(o.PosX), spot_y - fixed_whole(o.PosY)};
            motion_step_direction(a, motion_direction8(v), 80);
        } else {
            PlayerState[a] = STATE_READY;
            o.Facing = uint16_t(Offence.Direction & 7);
            *set = 1;
        }
        return;
    }
    if (BlockTarget[a] == BLOCK_FREE) {
        PlayerState[a] = STATE_READY;
        // Looks 30 units to the offence's own side of the spot.
        const int32_t look_x = Offence.Direction == 4 ? x + 30 : x - 30;
        const int32_t found = sense_opponent_near(a, look_x, spot_y, 10, 35);
        if (found >= 0) {
            take_target(a, found);
        } else {
            // Nobody near: take the first unclaimed defender in index order, not the closest, who
            // is past the ball on this blocker's half. A defender level with the ball in y belongs
            // to the lower half.
            for (int32_t k = 0; k < SIDE_PLAYERS; ++k) {
                const int32_t d = Defence.StartIndex + k;
                if (BlockTarget[d] != BLOCK_FREE) continue;
                // Despite the names, dx and dy are the defender's position, not differences.
                const int32_t dx = fixed_whole(FieldObjects[d].PosX);
                const int32_t dy = fixed_whole(FieldObjects[d].PosY);
                const bool crossed = Offence.Direction == 4 ? dx < BallX : dx > BallX;
                const bool my_side = spot_y > BallY ? dy > BallY : dy <= BallY;
                if (!crossed || !my_side) continue;
                take_target(a, d);
                if (pick) *pick = 1;
                break;
            }
        }
    }
    if (BlockTarget[a] >= 0) {
        int16_t flag = 0;
        contact_players(a, BlockTarget[a], &flag, 0);
    }
}

// The caller keeps *target between calls as object index plus one, so that 0 can mean nobody:
// object 0 is stored as 1. When contact_players reports the man finished, both values are cleared
// and the next call searches again.
void contact_pick_up_rusher(int32_t a, int16_t* target, int16_t* flag) {
    if (!is_player(a) || !target || !flag) return;
    if (*target == 0) {
        // With no holder the search is centred on the ball itself.
        const int32_t carrier = PlayerWithBall >= 0 && PlayerWithBall < OBJECT_COUNT ? PlayerWithBall : BALL_OBJECT;
        const FieldObject& c = FieldObjects[carrier];
        const int32_t found = sense_opponent_near(a, fixed_whole(c.PosX), fixed_whole(c.PosY), 40, 40);
        if (found >= 0) *target = int16_t(found + 1);
    }
    if (*target == 0) return;
    contact_players(a, *target - 1, flag, 0);
    if (*flag) {
        *target = 0;
        *flag = 0;
    }
}

// First collects the blockers near the ball, then lets them claim defenders in index order, so an
// earlier blocker has first choice.
void contact_setup_run_blocks() {
    if (kickoff(TypeofPlay)) return;
    int32_t blockers[SIDE_PLAYERS];
    int32_t count = 0;
    for (int32_t k = 0; k < SIDE_PLAYERS; ++k) {
        const int32_t o = Offence.StartIndex + k;
        const int32_t x = fixed_whole(FieldObjects[o].PosX);
        const int32_t y = fixed_whole(FieldObjects[o].PosY);
        // Allows 15 units past the ball: with BallX at 200, x must be above 185 for direction 4
        // and below 215 otherwise.
        const bool on_line = Offence.Direction == 4 ? x > BallX - 15 : x < BallX + 15;
        if (!on_line || abs64(int64_t(y) - BallY) >= 80) continue;
        if (!block_action(point_of(o, 1).Action)) continue;
        for (int32_t n = 1; n <= 8; ++n) {
            ChasePoint& p = point_of(o, n);
            // 350 is not a block action itself, so a repeated call does not collect the same
            // blocker again. Point 0 is left alone because the second loop uses it as his home
            // position.
            if (block_action(p.Action)) p.Action = 350;
        }
        blockers[count++] = o;
    }
    for (int32_t b = 0; b < count; ++b) {
        const ChasePoint& home = point_of(blockers[b], 0);
        for (int32_t k = 0; k < SIDE_PLAYERS; ++k) {
            const int32_t d = Defence.StartIndex + k;
            if (BlockTarget[d] != BLOCK_FREE) continue;
            if (abs64(int64_t(fixed_whole(FieldObjects[d].PosX)) - home.Xpos) >= 90 ||
                abs64(int64_t(fixed_whole(FieldObjects[d].PosY)) - home.Ypos) >= 10)
                continue;
            take_target(blockers[b], d);
            break;
        }
    }
}

void contact_goalposts() {
    if (!Snap || PlayIsOver || Reset || kickoff(TypeofPlay) || TypeofPlay == 20) return;
    // The posts stand at plus and minus this x. The tests are strict, so 600 catches whole x from
    // 596 to 604, and an upright at 36 catches y from 32 to 40.
    const int32_t post_x = Era == 1 || Era == 2 ? 500 : 600;
    const bool uprights = Era == 0 || Era == 1;
    for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
        FieldObject& o = FieldObjects[i];
        const int32_t x = fixed_whole(o.PosX);
        const int32_t y = fixed_whole(o.PosY);
        bool hit = false;
        for (const int32_t end : {-post_x, post_x}) {
            if (abs64(int64_t(x) - end) >= POST_HALF_WIDTH) continue;
            if (uprights)
                hit =
                    abs64(int64_t(y) - UPRIGHT_Y) < POST_HALF_WIDTH || abs64(int64_t(y) + UPRIGHT_Y) < POST_HALF_WIDTH;
            else
                hit = abs64(y) < POST_HALF_WIDTH;
            if (hit) break;
        }
        if (!hit) continue;
        PlayerState[i] = STATE_KNOCKED_DOWN;
        // Sends him back with a quarter of his speed on both axes.
        o.VelX = -(o.VelX >> 2);
        o.VelY = -(o.VelY >> 2);
        // About six units back, whatever the frame time.
        if (DT > 0) motion_step_direction(i, opposite(o.Facing & 7), int32_t((int64_t(6) << 24) / DT >> 8));
    }
}

void contact_tick_timers() {
    for (int32_t& t : GruntTimer) {
        t -= DT;
        // contact_engage tests for exactly 0, so a timer must not stay negative.
        if (t < 0) t = 0;
    }
}

// Moves the position directly, leaving velocity alone and ignoring BlockedDirections. An invalid
// direction does nothing, which lets callers pass on a negative result from a direction search.
// The amount is a speed per second: 10 with DT at 1092 gives 10240, about 0.16 units for a unit
// direction.
void motion_step_direction(int32_t object, int32_t direction, int32_t amount) {
    if (object < 0 || object >= OBJECT_COUNT || direction < 0 || direction > 7) return;
    FieldObject& o = FieldObjects[object];
    const int64_t step = int64_t(DT & ~0xFF) * amount;
    o.PosX = int32_t(o.PosX + step * DirectionUnits[direction][0]);
    o.PosY = int32_t(o.PosY + step * DirectionUnits[direction][1]);
}

void motion_push_forward(int32_t object) {
    if (object < 0 || object >= OBJECT_COUNT) return;
    FieldObject& o = FieldObjects[object];
    const int32_t amount = (DT & ~0xFF) * 10;
    // Top speed rises even when the way ahead is blocked; only the velocity change below is
    // withheld.
    o.TopSpeed += amount;
    const int32_t facing = o.Facing & 7;
    // Only players have a row in BlockedDirections, so the index test must come first.
    if (object < PLAYER_OBJECTS && BlockedDirections[object][facing]) return;
    o.VelX += amount * DirectionUnits[facing][0];
    o.VelY += amount * DirectionUnits[facing][1];
}
