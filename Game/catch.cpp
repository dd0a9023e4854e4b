// Who holds the ball when it changes hands: the hand-off and the pitch in the backfield, a pass
// or kick coming down among the players (catch, drop, interception, contested ball), the fumble
// of a hit carrier, and the pick-up of a loose ball. Every change ends in the same bookkeeping of
// carrier, flags and control.
//
// Distances are strict whole-unit boxes: within h when |dx| < h and |dy| < h.
#include <cstdint>

#include "Game/engine.h"
#include "platform/random.h"

namespace {

// Works on the engine's globals, where PlayerWithBall names the carrier, or BALL_OBJECT while
// nobody holds the ball. The hand-off and the pitch are step functions: they are called
// repeatedly, return 0 while under way and return 1 once the receiver has the ball. A falling ball
// goes through ball_resolve_pass, which finds the nearest player of each side, makes a draw and
// ends in offence_catches, defence_catches or ball_deflect. A fumble goes through pop_from, and
// ball_pick_up_loose later makes a player the carrier again.
constexpr int32_t STATE_STAND = 1;
constexpr int32_t STATE_READY = 2;
constexpr int32_t STATE_RUN = 4;
constexpr int32_t STATE_DROPPED = 9;
constexpr int32_t STATE_CATCH_FACING = 23;
constexpr int32_t STATE_CATCH = 24;
constexpr int32_t STATE_BEATEN = 26;
constexpr int32_t STATE_HANDOFF_LEFT = 45;
constexpr int32_t STATE_HANDOFF_RIGHT = 46;
constexpr int32_t STATE_CATCH_LOW = 240;
constexpr int32_t ACTION_PROTECT_CARRIER = 341;
constexpr int32_t ACTION_RUN_WITH_BALL = 323;
constexpr int32_t ACTION_LEAD_BLOCK = 347;
constexpr int32_t HANDOFF_TIME = 81536;  // 1.244 s
constexpr int32_t SPEED_CODE_FAST = 3;
constexpr int32_t PITCH_HEIGHT = 15;
constexpr int32_t FUMBLE_HEIGHT = 15;
constexpr int32_t SEARCH_LIMIT = 4001;  // beyond any player on the field
constexpr int32_t CATCH_REACH = 9;      // box distances of the catch are odd: 9 in reach, 11 not

int64_t abs64(int64_t v) { return v < 0 ? -v : v; }
bool is_player(int32_t object) { return object >= 0 && object < PLAYER_OBJECTS; }
bool kickoff(int32_t type) { return type == 21 || type == 210 || type == 2100; }

bool on_offence(int32_t object) { return object >= Offence.StartIndex && object < Offence.StartIndex + SIDE_PLAYERS; }

// Returns a reference into the side's chase table, so writing through it changes the player's
// current point. Every object outside the offence's range is looked up as defence, so pass only
// player indexes.
ChasePoint& current_point(int32_t object) {
    SideState& side = on_offence(object) ? Offence : Defence;
    return side.Chase[CHASE_PER_PLAYER * (object - side.StartIndex) + ChasePointNum[object]];
}

// Widening to 64 bits before subtracting keeps extreme positions from overflowing. The comparison
// is strict: h = 10 accepts a difference of 9 and refuses 10.
bool near_xy(const FieldObject& o, int32_t x, int32_t y, int32_t h) {
    return abs64(int64_t(fixed_whole(o.PosX)) - x) < h && abs64(int64_t(fixed_whole(o.PosY)) - y) < h;
}

bool near_objects(int32_t a, int32_t b, int32_t h) {
    const FieldObject& o = FieldObjects[b];
    return near_xy(FieldObjects[a], fixed_whole(o.PosX), fixed_whole(o.PosY), h);
}

void stand_still(FieldObject& o) {
    o.ForceX = o.ForceY = 0;
    o.AccelX = o.AccelY = 0;
    o.VelX = o.VelY = 0;
}

// The first player of a side inside boxes 1, 3, 5 ... around the ball.
void nearest_of_side(const SideState& side, int32_t* object, int32_t* box) {
    const FieldObject& ball = FieldObjects[BALL_OBJECT];
    const int32_t bx = fixed_whole(ball.PosX);
    const int32_t by = fixed_whole(ball.PosY);
    // Box 1 holds a difference of 0, box 3 up to 2, box 9 up to 8. A player 9 units away is
    // therefore first found in box 11, outside CATCH_REACH. Within one box the lowest slot wins,
    // even if a later slot is one unit nearer.
    for (int32_t h = 1; h <= SEARCH_LIMIT; h += 2) {
        for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
            if (!near_xy(FieldObjects[side.StartIndex + s], bx, by, h)) continue;
            *object = side.StartIndex + s;
            *box = h;
            return;
        }
    }
    *object = -1;
    *box = SEARCH_LIMIT + 2;
}

// Grows the box by 1, not 2, so the result is the larger axis difference plus 1: a player 4 units
// off in x and 7 in y gives 8. An index that is no player gives the same 4002 as a player out of
// range.
int32_t target_box(int32_t object) {
    const int32_t tx = fixed_whole(BallTargetX);
    const int32_t ty = fixed_whole(BallTargetY);
    if (!is_player(object)) return SEARCH_LIMIT + 1;
    for (int32_t h = 1; h <= SEARCH_LIMIT; ++h)
        if (near_xy(FieldObjects[object], tx, ty, h)) return h;
    return SEARCH_LIMIT + 1;
}

// The bookkeeping of every catch: the catcher holds the ball.
void give_ball(int32_t catcher) {
    FieldObject& b = FieldObjects[BALL_OBJECT];
    DrawBall = 0;
    BallCaught = 1;
    lineup_refresh_labels();
    PlayerWithBall = catcher;
    Moveable[catcher] = 1;
    BallInAir = 0;
    CarrierStartX = fixed_whole(FieldObjects[catcher].PosX);
    // On a kickoff the side actions keep running after the catch.
    if (!kickoff(TypeofPlay)) ai_stop_side_actions();
    b.AccelX = b.AccelY = b.AccelZ = 0;
    b.VelX = b.VelY = b.VelZ = 0;
    control_follow_carrier();
}

// A low catch ignores the facing; only the higher band tells the two standing catches apart.
int32_t catch_state(int32_t band_low, bool facing) {
    if (band_low) return STATE_CATCH_LOW;
    return facing ? STATE_CATCH_FACING : STATE_CATCH;
}

void offence_catches(int32_t o, bool low, bool facing) {
    PassInFlight = 0;
    PlayerState[o] = catch_state(low, facing);
    if (TypeofPlay == 20) {
        // The kicking team touched the punt first: the receivers take it at this spot.
        PlayIsOver = 16;
        // Leaves before give_ball, so the kicking team never becomes the carrier here. The nonzero
        // PlayIsOver also stops ball_resolve_pass from handling the same ball again.
        return;
    }
    const int32_t x = fixed_whole(FieldObjects[o].PosX);
    if (x > -450 && x < 450) gamesnd_say_completion(o);
    current_point(o).Action = ACTION_RUN_WITH_BALL;
    for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
        ChasePoint& p = current_point(Offence.StartIndex + s);
        // The catcher already has ACTION_RUN_WITH_BALL, so this loop passes him by and turns only
        // teammates with one of these three actions into lead blockers.
        if (p.Action == 1 || p.Action == 2 || p.Action == 302) p.Action = ACTION_LEAD_BLOCK;
    }
    give_ball(o);
}

void defence_catches(int32_t d, bool low, bool facing) {
    PassInFlight = 0;
    PlayerState[d] = catch_state(low, facing);
    if (!kickoff(TypeofPlay) && TypeofPlay != 20) {
        const int32_t x = fixed_whole(FieldObjects[d].PosX);
        // The call gets the distance to the nearer goal line in tens of units, rounded down. At or
        // beyond the line the play is ended instead, but the possession bookkeeping below still
        // runs.
        if (x > -FIELD_GOAL_LINE && x < FIELD_GOAL_LINE)
            gamesnd_say_interception(d, (FIELD_GOAL_LINE - (x < 0 ? -x : x)) / 10);
        else
            PlayIsOver = 17;
    }
    if (!CameraTurned) CameraTurn = 1;
    // Set for kicks as well as passes. Any value but -1 makes ball_check_fumble refuse a fumble.
    BallIntercepted = d;
    current_point(d).Action = ACTION_RUN_WITH_BALL;
    give_ball(d);
}

bool computer_home_passer() { return PlayerControlFlags[0] == -1; }

// The carrier loses the ball at his feet, in a drawn direction (never direction 7).
void pop_from(int32_t carrier, int32_t factor) {
    const int32_t d = random_int(7);
    FieldObject& b = FieldObjects[BALL_OBJECT];
    // Without a player as carrier the ball pops from where it already lies; only its height and
    // velocity are replaced.
    if (is_player(carrier)) {
        b.PosX = FieldObjects[carrier].PosX;
        b.PosY = FieldObjects[carrier].PosY;
    }
    b.PosZ = FUMBLE_HEIGHT * FIXED_ONE;
    b.VelX = DirectionUnits[d][0] * DT * factor * (1 + random_int(1));
    b.VelY = DirectionUnits[d][1] * DT * factor * (1 + random_int(1));
    b.VelZ = DT * (1 + random_int(1));
    LastToucher = carrier;
    // FumbleThisPlay blocks another fumble through ball_check_fumble, while FumbleLoose makes
    // ball_pick_up_loose announce the recovery.
    DrawBall = KickLoose = BallThrown = KickoffTouched = FumbleLoose = FumbleThisPlay = 1;
    PlayerWithBall = BALL_OBJECT;
    ai_stop_side_actions();
}

}  // namespace

// Brings the receiver p to his chase point while the carrier q is held still, then waits for
// HandoffDone, which is only read here. Until then each call returns 0 and changes no possession.
int32_t ball_take_handoff(int32_t p) {
    if (!is_player(p)) return 0;
    const int32_t q = PlayerWithBall;
    if (q == p) return 1;
    ChasePoint& point = current_point(p);
    if (ai_near_point(&point, p)) {
        PlayerState[p] = STATE_STAND;
        stand_still(FieldObjects[p]);
    } else {
        ai_steer_to_point(&point, p);
    }
    // Nobody holds the ball to hand it over.
    if (!is_player(q)) return 0;
    Moveable[q] = 0;
    // Checking the animation avoids asking for the hand-off again while it is already playing.
    if (near_objects(q, p, 25) && AnimCurrent[q] != STATE_HANDOFF_LEFT && AnimCurrent[q] != STATE_HANDOFF_RIGHT) {
        const bool below = fixed_whole(FieldObjects[q].PosY) < fixed_whole(FieldObjects[p].PosY);
        // The side depends on the direction of attack: with the carrier at y = -3 and the receiver
        // at y = 2, Direction 0 gives the left hand-off and Direction 4 the right one.
        const bool left = (below && Offence.Direction == 0) || (!below && Offence.Direction == 4);
        PlayerState[q] = left ? STATE_HANDOFF_LEFT : STATE_HANDOFF_RIGHT;
    }
    if (!HandoffDone) return 0;
    // Undoes the hold placed on the old carrier above; without this he could stay unable to move
    // after giving up the ball.
    Moveable[q] = 1;
    PlayerWithBall = p;
    BallCaught = 1;
    BallInAir = 0;
    CarrierStartX = fixed_whole(FieldObjects[p].PosX);
    PlayerState[p] = STATE_RUN;
    current_point(q).Action = ACTION_PROTECT_CARRIER;
    HandoffTimer = HANDOFF_TIME;
    ProcessAI[Offence.StartIndex] = 1;
    control_follow_carrier();
    return 1;
}

// Runs in three stages: hold and turn the carrier until HandoffDone, release the ball, then steer
// it to p. The caller owns *pitched, which must be 0 at the start, since it is set on release and
// never cleared here. HandoffDone has to stay set during the flight, or the first stage is entered
// again.
int32_t ball_take_pitch(int32_t p, int16_t* pitched) {
    if (!is_player(p) || !pitched) return 0;
    if (PlayerWithBall == p) return 1;
    // A copy, unlike the reference in ball_take_handoff, so the fast speed applies to this call
    // and is not written to the chase table.
    ChasePoint point = current_point(p);
    point.Speed = SPEED_CODE_FAST;
    if (ai_near_point(&point, p))
        PlayerState[p] = STATE_READY;
    else
        ai_steer_to_point(&point, p);

    const int32_t q = PlayerWithBall;
    if (!HandoffDone) {
        if (!is_player(q)) return 0;
        Moveable[q] = 0;
        ProcessAI[q] = 0;
        PlayerState[q] = STATE_HANDOFF_LEFT;
        const int32_t d = sense_direction_to(q, p);
        // A negative direction must not reach the cast: -1 would become a facing of 65535.
        if (d >= 0) FieldObjects[q].Facing = uint16_t(d);
        motion_step_direction(q, d, 20);
        return 0;
    }
    if (!*pitched) {
        if (!is_player(q)) return 0;
        DrawBall = 1;
        Moveable[q] = 1;
        ProcessAI[q] = 1;
        PlayerState[q] = STATE_RUN;
        // From here q is the ball object on later calls, so the old carrier's movement and AI have
        // to be restored in this same step.
        PlayerWithBall = BALL_OBJECT;
        BallInAir = 1;
        FieldObject& b = FieldObjects[BALL_OBJECT];
        b.PosX = FieldObjects[q].PosX;
        b.PosY = FieldObjects[q].PosY;
        b.PosZ = PITCH_HEIGHT * FIXED_ONE;
        motion_step_direction(BALL_OBJECT, sense_direction_to(BALL_OBJECT, p), 100);
        *pitched = 1;
        return 0;
    }
    if (near_objects(BALL_OBJECT, p, 10)) {
        DrawBall = 0;
        PlayerWithBall = p;
        CarrierStartX = fixed_whole(FieldObjects[p].PosX);
        BallInAir = 0;
        BallCaught = 1;
        control_follow_carrier();
        ai_stop_side_actions();
        return 1;
    }
    // The direction is worked out afresh on each call, so the ball follows a receiver who is still
    // moving.
    motion_step_direction(BALL_OBJECT, sense_direction_to(BALL_OBJECT, p), 140);
    return 0;
}

void ball_nearest_players(int32_t* offence, int32_t* defence, int32_t* offence_box, int32_t* defence_box) {
    int32_t o = -1, d = -1, bo = 0, bd = 0;
    nearest_of_side(Offence, &o, &bo);
    nearest_of_side(Defence, &d, &bd);
    if (offence) *offence = o;
    if (defence) *defence = d;
    if (offence_box) *offence_box = bo;
    if (defence_box) *defence_box = bd;
}

void ball_target_distances(int32_t offence, int32_t defence, int32_t* out_offence, int32_t* out_defence) {
    if (out_offence) *out_offence = target_box(offence);
    if (out_defence) *out_defence = target_box(defence);
}

void ball_resolve_pass() {
    const FieldObject& ball = FieldObjects[BALL_OBJECT];
    // Only a falling ball is resolved. After ball_deflect sends it upwards, nobody can catch it
    // until it drops again.
    if (TypeofPlay == 22 || ball.VelZ >= 0 || !BallInAir || PlayIsOver || Reset) return;
    const int32_t z = fixed_whole(ball.PosZ);
    if (z >= 50) return;
    // Heights below 20 are low catches and 20 to 29 normal ones; from 30 up nothing is caught yet.
    const bool low = z < 20;
    const bool high = z >= 30;

    int32_t o = -1, d = -1, bo = 0, bd = 0, to = 0, td = 0;
    ball_nearest_players(&o, &d, &bo, &bd);
    if (o < 0 || d < 0) return;
    ball_target_distances(o, d, &to, &td);
    if (TypeofPlay == 1 || TypeofPlay == 2) {
        // Only the backs, receivers and tight ends catch a pass.
        const int32_t type = OffSlotType[o - Offence.StartIndex];
        if (type < 1 || type > 4) return;
    }
    if (high) return;

    const bool punt = TypeofPlay == 20;
    const bool o_reach = bo <= CATCH_REACH;
    const bool d_reach = bd <= CATCH_REACH;
    const int32_t passer = Offence.StartIndex;
    if (o_reach && !d_reach) {
        const bool facing = sense_facing_away(o, passer) != 0;
        // With hands of 70 the chance is (70 + 90) / 2 = 80 or (70 + 80) / 2 = 75. On a punt r is
        // 0, so any positive chance succeeds.
        const int32_t chance = (FieldPlayers[o].attr[ATT_HND] + (facing ? 90 : 80)) / 2;
        const int32_t r = punt ? 0 : random_int(100);
        if (r < chance) {
            // Needed here because offence_catches returns early on a punt and never reaches
            // give_ball, which otherwise stops the side actions.
            if (punt) ai_stop_side_actions();
            offence_catches(o, low, facing);
            return;
        }
        if (computer_home_passer()) PlayerState[o] = STATE_DROPPED;
        ball_deflect();
        return;
    }
    if (!o_reach && d_reach) {
        const bool facing = sense_facing_away(d, passer) != 0;
        // A defender gets smaller bonuses: hands of 70 give 65 or 50, against 80 or 75 for the
        // offence.
        const int32_t chance = (FieldPlayers[d].attr[ATT_HND] + (facing ? 60 : 40)) / 2;
        const int32_t r = punt ? 0 : random_int(100);
        if (r < chance) {
            defence_catches(d, low, facing);
            return;
        }
        if (computer_home_passer()) PlayerState[o] = STATE_DROPPED;
        ball_deflect();
        return;
    }
    if (!o_reach || !d_reach) return;

    // Contested: never intercepted; the nearer the offence player, the likelier his catch.
    if (rules_check_pass_interference(o, d, 1)) return;
    int32_t punt_r = 79, limit = 60;
    // Compares the boxes around both the target and the ball. One side ahead in both gives a limit
    // of 70, so draws of 70 to 99 are catches; a split gives 60, so 60 to 99 are. Ties count for
    // the offence first.
    if (to <= td && bo <= bd) {
        punt_r = 89;
        limit = 70;
    } else if (td <= to && bd <= bo) {
        punt_r = 80;
        limit = 70;
    } else if (to <= td && bd <= bo) {
        punt_r = 89;
        limit = 60;
    }
    // The fixed punt values 79, 80 and 89 all exceed the highest limit of 70, so a contested punt
    // always goes on to offence_catches.
    const int32_t r = punt ? punt_r : random_int(100);
    const bool marks = computer_home_passer();
    if (r < limit) {
        if (marks && o < 10) PlayerState[o] = STATE_DROPPED;
        if (marks && d < 10) PlayerState[d] = STATE_DROPPED;
        ball_deflect();
        return;
    }
    if (marks && d < 10) PlayerState[d] = STATE_BEATEN;
    offence_catches(o, low, false);
}

void ball_deflect() {
    FieldObject& b = FieldObjects[BALL_OBJECT];
    const int32_t d = random_int(7);
    const int32_t m = random_int(3);
    const int32_t h = random_int(2);
    b.VelX = DirectionUnits[d][0] * m * 65536;
    b.VelY = DirectionUnits[d][1] * m * 8192;
    // Half the time the ball bounces up at a quarter of its falling speed: -262144 becomes 65536.
    // Otherwise it keeps falling and can be resolved again on a later call.
    if (h == 0) b.VelZ = -(b.VelZ >> 2);
    if (TypeofPlay == 2 && random_int(2) != 0) {
        PlayIsOver = 1;
        return;
    }
    KickoffTouched = 1;
}

// Returns 1 only if the ball has come loose, in which case PlayerWithBall is no longer the
// carrier.
int32_t ball_check_fumble(int32_t carrier) {
    if (!is_player(carrier)) return 0;
    if (TypeofPlay == 20 || kickoff(TypeofPlay) || BallIntercepted != -1 || FumbleThisPlay) return 0;
    const int32_t x = fixed_whole(FieldObjects[carrier].PosX);
    if (x < -FIELD_GOAL_LINE || x > FIELD_GOAL_LINE) return 0;
    const InGamePlayer& q = FieldPlayers[carrier];
    const int32_t k = PlayerState[carrier] == 555 || PlayerState[carrier] == 120 ? 5 : 10;
    // Fumbles when v reaches a draw of 30 to 99, so a v below 30 never does. With no fatigue, an
    // attribute of 20 and k = 10, v is 90 / 2 = 45 and 16 of 70 draws fumble; with k = 5, v is 42
    // and 13 do.
    const int32_t v = (q.fatigue / -5 - q.attr[ATT_FMB] + 100 + k) / 2;
    const int32_t r = random_int(70) + 30;
    if (v < r) return 0;
    pop_from(carrier, random_int(10) + 2);
    return 1;
}

// Skips every test of ball_check_fumble; the ball comes loose whatever the play or position.
void ball_fumble_pop(int32_t factor) { pop_from(PlayerWithBall, factor); }

void ball_pick_up_loose() {
    const FieldObject& ball = FieldObjects[BALL_OBJECT];
    const int32_t bx = fixed_whole(ball.PosX);
    const int32_t by = fixed_whole(ball.PosY);
    int32_t p = -1;
    // Takes the lowest object index within 9 units on both axes, not the nearest player. Whether
    // the ball is loose at all is not tested, so the caller must know that.
    for (int32_t i = 0; i < PLAYER_OBJECTS && p < 0; ++i)
        if (near_xy(FieldObjects[i], bx, by, 10)) p = i;
    if (p < 0) return;

    PlayerWithBall = p;
    BallCaught = 1;
    KickLoose = 0;
    DrawBall = 0;
    CarrierStartX = fixed_whole(FieldObjects[p].PosX);
    const bool offence = on_offence(p);
    // The first defensive recovery marks the turnover, and the later block sets LooseBallTurnover.
    // Once that is set, another defensive pick-up changes neither flag.
    if (!offence && !LooseBallTurnover) {
        BallTurnover = 1;
    } else if (offence) {
        // PuntFielded is set only at the end of this function, so the first pick-up of a punt
        // cannot count as winning it back. The recovered flags limit this camera turn to once.
        if (TypeofPlay == 20 && PuntFielded && LooseBallTurnover && !PuntRecoveredBack) {
            CameraTurn = 1;
            PuntRecoveredBack = 1;
        } else if (kickoff(TypeofPlay) && LooseBallTurnover && !KickoffRecoveredBack) {
            CameraTurn = 1;
            KickoffRecoveredBack = 1;
        }
    }
    if (FumbleLoose) gamesnd_say_fumble((FIELD_GOAL_LINE - (CarrierStartX < 0 ? -CarrierStartX : CarrierStartX)) / 10);
    if (BallTurnover && !LooseBallTurnover && TypeofPlay != 22) {
        LooseBallTurnover = 1;
        CameraTurn = 1;
    }
    if (TypeofPlay == 20 && !PuntFielded) {
        if (!offence) {
            CameraTurn = 1;
            ai_stop_side_actions();
        } else {
            // The kicking team reached the punt first, which ends the play with the same code as
            // its catch in offence_catches.
            PlayIsOver = 16;
        }
        PuntFielded = 1;
    }
    control_follow_carrier();
}
