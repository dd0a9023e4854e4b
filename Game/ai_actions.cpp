// The players' scripts during a down: once a tick every one of the 22 players executes the action
// of his current chase point. The action steers him towards the point, moves his script on or
// back, rewrites his own or another player's action, or hands the work to the handler of the
// carrier, coverage, kick or contact steps. Also the steering step that nearly every handler uses,
// the test whether a player stands on his point, the line-up with the stances, and the turn of
// the human controllers' directions to the camera.
//
// Action codes 1-13, 100-108, 200, 201 and 315 come from the play files; 300-350 are written
// here and by the handlers at run time:
//   300 pursue            302 find an open spot   305 cover a kick          306 snap to the punter
//   307 release           308 kicker's run-up     309 kicker's step         310 field the kick
//   311 escort returner   312 snap to the holder  313 after the kick        314 fake trigger
//   315 end of script     316 gather              317 stop                  318 go back
//   320-324 run with ball 330 carrier decides     334 move                  340 snap
//   341 hold the block    342 human               343 take the snap         344 passer sidestep
//   345 lead block        346 go deep             347 block for the carrier 348 punter's step
//   349 snap to the kicker (drop kick)            350 block the nearest
// Every other code does nothing.
#include <initializer_list>

#include "Game/engine.h"
#include "Game/scene.h"
#include "playfile/playfile.h"

// While nonzero, end_of_script does not give the first offence player 342 or 330 when his script
// ends with the ball in his hands. In a live play he becomes a runner (323) instead, and
// ai_run_with_ball holds him still until HandoffDone. It also keeps human players on their
// scripted moves in actions that would otherwise switch them to ACT_HUMAN.
int32_t PlayHasHandoff = 0;
int32_t FakeFieldGoal = 0;

namespace {

constexpr int32_t ACT_PURSUE = 300;
constexpr int32_t ACT_COVER_KICK = 305;
constexpr int32_t ACT_FIELD_KICK = 310;
constexpr int32_t ACT_ESCORT_RETURNER = 311;
constexpr int32_t ACT_STOP = 317;
constexpr int32_t ACT_RUN_WITH_BALL = 323;
constexpr int32_t ACT_CARRIER_DECIDE = 330;
constexpr int32_t ACT_FIND_OPEN = 302;
constexpr int32_t ACT_HOLD_BLOCK = 341;
constexpr int32_t ACT_HUMAN = 342;
constexpr int32_t ACT_LEAD_BLOCK = 345;

constexpr int32_t STATE_STAND = 1;
constexpr int32_t STATE_BRACE = 2;
constexpr int32_t STATE_WALK = 3;
constexpr int32_t STATE_RUN = 4;
constexpr int32_t STATE_JOG = 19;
constexpr int32_t STATE_PASS = 21;
constexpr int32_t STATE_UNDER_CENTER = 38;
constexpr int32_t STATE_SNAPPER_STANCE = 39;
constexpr int32_t STATE_TWO_POINT = 40;
constexpr int32_t STATE_THREE_POINT = 41;
constexpr int32_t STATE_HUDDLE = 42;
constexpr int32_t STATE_PASSER_HOLDS = 43;
constexpr int32_t STATE_SNAPPING = 44;
constexpr int32_t STATE_ENGAGED = 47;
constexpr int32_t STATE_PUNTER = 48;
constexpr int32_t STATE_HOLDER_HOLDS = 49;
constexpr int32_t STATE_HOLDER_KNEELS = 50;
constexpr int32_t STATE_KICKER_RUN_UP = 51;
constexpr int32_t STATE_DROP_KICKER = 53;
// Compared with AnimCurrent, never with an action code: the same number in ChasePoint::Action
// means fielding the kick.
constexpr int32_t STATE_DIVE = 310;

constexpr int32_t WALK_CAP = 22500;  // 0.343 units per 1/60 s
constexpr int32_t JOG_CAP = 52428;   // 0.8 units per 1/60 s
constexpr int32_t LINEUP_RUN_DISTANCE = 300;
constexpr int32_t LINEUP_JOG_DISTANCE = 120;
constexpr int32_t PASS_BLOCK_REACH = 11;
constexpr int32_t LONG_SNAP_SPEED = 200;
constexpr int32_t LONG_SNAP_HEIGHT = 10;
constexpr int32_t DROP_SPEED = 30;
constexpr int32_t DEEP_SPOT = 400;  // ten yards short of the attacked goal line

bool kickoff(int32_t type) { return type == 21 || type == 210 || type == 2100; }

// Sides are told apart by StartIndex, not by fixed object numbers, so the test still holds when
// offence and defence trade halves of the object table.
bool offence_object(int32_t object) {
    return object >= Offence.StartIndex && object < Offence.StartIndex + SIDE_PLAYERS;
}
bool defence_object(int32_t object) {
    return object >= Defence.StartIndex && object < Defence.StartIndex + SIDE_PLAYERS;
}
bool computer(int32_t object) { return PlayerControlFlags[object] == -1; }
// False as soon as one of the two belongs to neither side's range, so two non-players do not count
// as team-mates.
bool same_side(int32_t a, int32_t b) {
    return (offence_object(a) && offence_object(b)) || (defence_object(a) && defence_object(b));
}

int32_t clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }
// Saturates before narrowing: a whole value of 40000 becomes 32767, where a plain cast would wrap
// to a negative coordinate and send the player the other way.
int16_t whole16(int32_t fixed) { return int16_t(clamp(fixed_whole(fixed), INT16_MIN, INT16_MAX)); }

// The point number of an object kept inside his slot's ten points.
int32_t point_number(int32_t object) { return clamp(ChasePointNum[object], 0, CHASE_PER_PLAYER - 1); }
// Saturates at the last point: a script already on point 9 stays there and repeats that action
// instead of reading into the next slot's points.
void advance(int32_t object) { ChasePointNum[object] = clamp(ChasePointNum[object] + 1, 0, CHASE_PER_PLAYER - 1); }
// A script at its first point has nothing to go back to: it stays there.
void go_back(int32_t object) { ChasePointNum[object] = clamp(ChasePointNum[object] - 1, 0, CHASE_PER_PLAYER - 1); }

// Clears the forces as well as the velocities, so nothing of the last steering is left. ACT_STOP
// differs: it drops the forces only and waits for the velocity to run out.
void stop(FieldObject& o) {
    o.ForceX = o.ForceY = o.ForceZ = 0;
    o.VelX = o.VelY = o.VelZ = 0;
}

// Directions are eighths of a turn, so half a turn is 4, wrapped by the mask: 4 gives 0, and 6
// gives 10 & 7 = 2.
int32_t backwards(int32_t direction) { return (direction + 4) & 7; }

// The point that a temporary target makes, for the near test and the steering.
ChasePoint target_point(int32_t x, int32_t y, int32_t speed) {
    // The point is a local copy, so ai_steer_to_point, which writes its clamped x back, changes
    // this copy and leaves the player's script as it was.
    ChasePoint t{};
    t.Xpos = int16_t(clamp(x, INT16_MIN, INT16_MAX));
    t.Ypos = int16_t(clamp(y, INT16_MIN, INT16_MAX));
    t.Speed = int16_t(speed);
    return t;
}

// Inside the near window nothing is touched: the player keeps the force and velocity he already
// has, and a handler that wants him to stand must stop him itself.
void steer_unless_near(ChasePoint* p, int32_t object) {
    if (!ai_near_point(p, object)) ai_steer_to_point(p, object);
}

// Long snaps (306, 312, 349): the ball flies back to the punter, holder or drop kicker, then the
// kicker's steps begin.
void long_snap(ChasePoint& p, int32_t object) {
    // The steps at the end move slot 0 of the offence, whichever player's script runs the snap.
    const int32_t first = Offence.StartIndex;
    if (p.Action != 312) Moveable[object] = 0;
    if (!SnapDone) return;
    // Repeated each tick the action stays current. Snap is what line_up waits for, so setting it
    // here releases the players still on their start points.
    Snap = 1;
    GameUnderway = 1;
    // ActState lives in the script's point and so survives between ticks: 0 while the ball is in
    // flight, 1 once it has arrived. Later ticks then skip the flight and go straight to the
    // steps.
    if (p.ActState == 0) {
        const int32_t receiver = p.Action == 312 ? first + 2 : first;
        FieldObject& ball = FieldObjects[BALL_OBJECT];
        DrawBall = 1;
        // The height is set again on every tick of the flight, which keeps the snap level.
        ball.PosZ = LONG_SNAP_HEIGHT * FIXED_ONE;
        motion_step_direction(BALL_OBJECT, Offence.Direction == 4 ? 0 : 4, LONG_SNAP_SPEED);
        const int32_t ball_x = fixed_whole(ball.PosX);
        const int32_t receiver_x = fixed_whole(FieldObjects[receiver].PosX);
        // A one-sided test, so a ball that jumps past the receiver within one tick still counts as
        // arrived. With direction 4 the ball travels towards -x: for a receiver at -50 it has
        // arrived from x = -40 on down, while at -38 it is still flying.
        const bool arrived = Offence.Direction == 4 ? receiver_x + 10 >= ball_x : receiver_x - 10 <= ball_x;
        if (!arrived) return;
        DrawBall = 0;
        p.ActState = 1;
    }
    if (p.Action == 306) {
        PlayerState[first] = STATE_PUNTER;
    } else if (p.Action == 312) {
        PlayerState[first] = STATE_KICKER_RUN_UP;
        PlayerState[first + 2] = STATE_HOLDER_HOLDS;
        // The step grows each tick, so the run-up speeds up: a script value of 0 gives steps of 6,
        // 12, 18. The other two snaps pass their value on unchanged.
        p.ActParam = int16_t(p.ActParam + 6);
    } else {
        PlayerState[first] = STATE_DROP_KICKER;
    }
    motion_step_direction(first, Offence.Direction, p.ActParam);
}

// Action 310: the returner goes to the kicked ball and runs with it once he holds it.
void field_kick(ChasePoint& p, int32_t object) {
    if (!BallKicked) return;
    // A human returner is only taken out of his waiting stance here. Where he goes is left to his
    // controller.
    if (!computer(object)) {
        if (PlayerState[object] == STATE_TWO_POINT) PlayerState[object] = STATE_RUN;
        return;
    }
    if (PlayerWithBall == object) {
        // The touchback test has to come first: when it reports one, the action is left alone and
        // no run is started.
        if (ai_returner_touchback()) return;
        if (!kickoff(TypeofPlay)) ai_stop_side_actions();
        // Written after ai_stop_side_actions, so the returner's own script ends up on the run
        // whatever that call does to the side's actions.
        p.Action = ACT_RUN_WITH_BALL;
        return;
    }
    // PlayerWithBall equals BALL_OBJECT while nobody holds the ball. Any other value at this point
    // means somebody else has it, so this player turns from fielding to escorting.
    if (PlayerWithBall != BALL_OBJECT) {
        p.Action = ACT_ESCORT_RETURNER;
        return;
    }
    const FieldObject& ball = FieldObjects[BALL_OBJECT];
    // In the air he heads for the landing spot, afterwards for the ball itself. The point is
    // rewritten each tick, so he follows a ball that is still rolling.
    if (BallInAir) {
        p.Xpos = whole16(BallTargetX);
        p.Ypos = whole16(BallTargetY);
    } else {
        p.Xpos = whole16(ball.PosX);
        p.Ypos = whole16(ball.PosY);
    }
    p.Speed = 3;
    steer_unless_near(&p, object);
}

// Action 315: what a player does when his script has run out.
int32_t end_of_script(ChasePoint* chase, int32_t base, int32_t object) {
    // The branches below share one device: they rewrite the point before the end marker and step
    // the script back onto it. If the new action later advances, the script meets the marker again
    // and is judged afresh. At point 0 there is no earlier point, and q is null.
    const int32_t n = point_number(object);
    ChasePoint* q = n > 0 ? &chase[base + n - 1] : nullptr;
    const bool live = !PlayIsOver && !Reset;
    const bool holds = PlayerWithBall == object;
    if (holds && offence_object(object) && !(PlayHasHandoff && object == Offence.StartIndex)) {
        if (!q) return 0;
        go_back(object);
        // Returning 1 makes the tick loop run the new action at once, so the carrier loses no
        // tick. The later branches return 0, and their new action starts on the next tick.
        q->Action = int16_t(Offence.Human ? ACT_HUMAN : ACT_CARRIER_DECIDE);
        return 1;
    }
    // Reached by a defender with the ball, and by the first offence player when a handoff is
    // planned.
    if (live && holds) {
        if (q) {
            q->Action = ACT_RUN_WITH_BALL;
            go_back(object);
        }
        return 0;
    }
    if (!computer(object)) return 0;
    // Waiting for the ball turns into finding an open spot even when the play is dead; looking for
    // it does so only while the play is live.
    if (q && ((q->Action == ACT_LOOK_FOR_BALL && live) || q->Action == ACT_WAIT_FOR_BALL)) {
        q->Action = ACT_FIND_OPEN;
        go_back(object);
        return 0;
    }
    if (q && offence_object(object) && live) {
        const int32_t x = fixed_whole(FieldObjects[object].PosX);
        // Direction 4 attacks towards +x, so a smaller x than the ball's is the backfield: with
        // BallX at 0, a player at -20 gets a block to make, while one at 20 falls through and
        // stands.
        const bool behind = Offence.Direction == 4 ? x < BallX : x > BallX;
        if (behind) {
            q->Action = ACT_BLOCK_AHEAD;
            go_back(object);
            return 0;
        }
    }
    stop(FieldObjects[object]);
    PlayerState[object] = STATE_STAND;
    return 0;
}

// The stance a player takes on his start point, by the player type of his slot.
int32_t stance_of(int32_t type, bool* still) {
    *still = false;
    // The still flag tells line_up to clear Moveable, which pins passers, kickers and punters on
    // their spot whichever side they line up for. Types not listed get the three-point stance.
    switch (type) {
        case PTYPE_QB: *still = true; return STATE_STAND;
        case PTYPE_C: return STATE_SNAPPER_STANCE;
        case PTYPE_HB:
        case PTYPE_FB: return STATE_THREE_POINT;
        case PTYPE_WR: return STATE_STAND;
        case PTYPE_K:
        case PTYPE_P: *still = true; return STATE_STAND;
        case PTYPE_S:
        case PTYPE_LB:
        case PTYPE_CB:
        case PTYPE_KR:
        case PTYPE_PR: return STATE_TWO_POINT;
        default: return STATE_THREE_POINT;
    }
}

// Actions 200 and 201: walk to the start point, take the stance, wait for the snap.
void line_up(ChasePoint* chase, int32_t base, ChasePoint& p, int32_t object) {
    FieldObject& o = FieldObjects[object];
    const bool offence = offence_object(object);
    const SideState& side = offence ? Offence : Defence;
    const int32_t slot = object - side.StartIndex;
    // Tested before anything else, so a player still walking to his spot is released by the snap
    // too. Defenders are stood up here; the offence keeps its stance until the next action changes
    // the state.
    if (Snap) {
        Moveable[object] = 1;
        advance(object);
        if (!offence) PlayerState[object] = STATE_STAND;
        return;
    }
    if (!ai_near_point(&p, object)) {
        int32_t dx = fixed_whole(o.PosX) - p.Xpos;
        if (dx < 0) dx = -dx;
        // Only the distance along x picks the pace, and ActParam makes the choice stick. From 350
        // away he gets speed 3 and keeps it at 200, because ActParam is then 1; from 150 away he
        // gets speed 2. At 120 or less, or with a nonzero ActParam in the script, the play's own
        // speed stands.
        if (dx > LINEUP_RUN_DISTANCE && p.ActParam == 0) {
            p.Speed = 3;
            p.ActParam = 1;
        }
        if (dx > LINEUP_JOG_DISTANCE && p.ActParam == 0) {
            p.Speed = 2;
            p.ActParam = 1;
        }
        // After Set a human defender is no longer steered to his point. Only his state follows his
        // movement, so he may shift freely before the snap.
        if (Set && !offence && !computer(object)) {
            PlayerState[object] = o.VelX == 0 && o.VelY == 0 ? STATE_STAND : STATE_JOG;
            return;
        }
        ai_steer_to_point(&p, object);
        return;
    }
    const int32_t n = point_number(object);
    // A man about to go in motion leaves for his next point as soon as Set is given. This must
    // come before the stance code, which clears Moveable for the offence and would pin him. The
    // bound keeps the look-ahead inside his own ten points.
    if (n + 1 < CHASE_PER_PLAYER && chase[base + n + 1].Action == ACT_IN_MOTION) {
        Moveable[object] = 1;
        if (Set) {
            advance(object);
            return;
        }
    }
    if (offence) Moveable[object] = 0;
    // Leaves the snapper's motion alone once it has begun; the stance chosen below would put him
    // back in his waiting pose every tick.
    if (offence && slot == 1 && PlayerState[object] == STATE_SNAPPING) return;
    const int32_t type = offence ? OffSlotType[slot] : DefSlotType[slot];
    bool still = false;
    PlayerState[object] = stance_of(type, &still);
    if (still) Moveable[object] = 0;
    // Done for human passers as well, unlike the general placement further down, so that the
    // passer is exactly on his point for the exchange.
    if (type == PTYPE_QB && Set) {
        PlayerState[object] = STATE_UNDER_CENTER;
        Moveable[object] = 0;
        o.PosX = p.Xpos * FIXED_ONE;
        o.PosY = p.Ypos * FIXED_ONE;
    }
    if (Era != 0 && offence) {
        int32_t holder = -1;
        if (TypeofPlay == 22)
            holder = 2;
        else if (FakeFieldGoal)
            holder = TypeofPlay != 1 ? 3 : 0;
        // A holder of -1 matches no slot, so nobody kneels on other plays. Type 22 uses slot 2;
        // with FakeFieldGoal set, slot 3 kneels, or slot 0 when the play type is 1.
        if (holder == slot) PlayerState[object] = STATE_HOLDER_KNEELS;
    }
    // Comes after the other stance choices because a kickoff overrides them all: the defence's
    // slots 0 to 4 take the two-point stance and everybody else stands.
    if (kickoff(TypeofPlay)) PlayerState[object] = !offence && slot <= 4 ? STATE_TWO_POINT : STATE_STAND;
    o.Facing = uint16_t(side.Direction & 7);
    // The near test accepts up to five units of error on each axis. Computer players are put
    // exactly on the point to remove it; human players stay where they stopped.
    if (computer(object)) {
        o.PosX = p.Xpos * FIXED_ONE;
        o.PosY = p.Ypos * FIXED_ONE;
    }
    stop(o);
}

}  // namespace

// --- the tick loop ---------------------------------------------------------------------------------

void ai_run_all_actions() {
    // The offence goes first, so the defenders' actions already see what the offence changed in
    // the same tick.
    for (SideState* side : {&Offence, &Defence}) {
        int32_t runs = 0;
        for (int32_t i = side->StartIndex; i < side->StartIndex + SIDE_PLAYERS;) {
            if (i < 0 || i >= PLAYER_OBJECTS) break;
            // Chase is indexed by slot, not by object: object 14 is slot 3 of its side. The
            // handler gets both, since positions and states go by object.
            const int32_t slot = i <= 10 ? i : i - SIDE_PLAYERS;
            // A handler that rewrote the script has the new action run at once, a bounded number
            // of times: two handlers that keep handing the player back and forth end the tick.
            if (ProcessAI[i] && ai_run_action(side->Chase, slot, i) == 1 && runs < AI_RERUN_LIMIT) {
                // The limit is tested after the call, so a player who keeps returning 1 is run
                // once more than AI_RERUN_LIMIT before the loop moves on.
                ++runs;
                continue;
            }
            runs = 0;
            ++i;
        }
    }
}

int32_t ai_near_point(const ChasePoint* point, int32_t object) {
    // The window is a square in whole units, open at 6: offsets of 5 and 5 count as near, an
    // offset of 6 on either axis does not. Height plays no part.
    const int32_t dx = fixed_whole(FieldObjects[object].PosX) - point->Xpos;
    const int32_t dy = fixed_whole(FieldObjects[object].PosY) - point->Ypos;
    return dx > -6 && dx < 6 && dy > -6 && dy < 6 ? 1 : 0;
}

// --- one player's step -------------------------------------------------------------------------------

int32_t ai_run_action(ChasePoint* chase, int32_t slot, int32_t object) {
    if (!chase || slot < 0 || slot >= SIDE_PLAYERS || object < 0 || object >= PLAYER_OBJECTS) return 0;
    const int32_t base = CHASE_PER_PLAYER * slot;
    // A reference into the side's script: what a handler writes to p lasts beyond this tick. It is
    // bound before the switch, so after advance or go_back it still means the old point.
    ChasePoint& p = chase[base + point_number(object)];
    p.Ypos = int16_t(clamp(p.Ypos, -CHASE_CLAMP_Y, CHASE_CLAMP_Y));
    FieldObject& o = FieldObjects[object];
    const int32_t first = Offence.StartIndex;
    const int32_t action = p.Action;
    // Taken before the handlers run. Those that move p to a new target must not use it, and go
    // through steer_unless_near, which tests again.
    const bool near = ai_near_point(&p, object) != 0;

    switch (action) {
        case ACT_LOOK_FOR_BALL:
            if (PassTargetSet) {
                p.Xpos = whole16(BallTargetX);
                p.Ypos = whole16(BallTargetY);
                steer_unless_near(&p, object);
            } else if (near) {
                advance(object);
            } else {
                ai_steer_to_point(&p, object);
            }
            return 0;
        case ACT_WAIT_FOR_BALL: {
            const FieldObject& ball = FieldObjects[BALL_OBJECT];
            // Speed 0 does no harm because this point serves the near test alone; the steering
            // below uses the script's own point.
            const ChasePoint at_ball = target_point(fixed_whole(ball.PosX), fixed_whole(ball.PosY), 0);
            if (ai_near_point(&at_ball, object) || PlayerWithBall == object)
                advance(object);
            else if (!near)
                ai_steer_to_point(&p, object);
            return 0;
        }
        case ACT_GET_HANDOFF:
            // Asked again each tick until the exchange succeeds. Then the first offence player's
            // script is switched on, since the tick loop skips players whose ProcessAI is 0.
            if (ball_take_handoff(object) == 1) {
                advance(object);
                ProcessAI[first] = 1;
                if (TypeofPlay == 2) {
                    BallCaught = 0;
                    KeepReceiverLabels = 1;
                    lineup_refresh_labels();
                }
            }
            return 0;
        case ACT_IN_MOTION:
            // The snap ends the motion wherever he is. Until then, consecutive motion points are
            // walked one after another, and on the last of them he stands and waits.
            if (Snap) {
                advance(object);
                return 0;
            }
            p.Speed = 2;
            if (!near) {
                ai_steer_to_point(&p, object);
            } else if (point_number(object) + 1 < CHASE_PER_PLAYER &&
                       chase[base + point_number(object) + 1].Action == ACT_IN_MOTION) {
                advance(object);
            } else {
                PlayerState[object] = STATE_STAND;
                o.ForceX = o.ForceY = o.VelX = o.VelY = 0;
            }
            return 0;
        case ACT_BLOCK_AHEAD:
        case ACT_BLOCK_LEFT:
        case ACT_BLOCK_RIGHT:
            if (computer(object)) {
                PlayerState[object] = STATE_RUN;
                contact_run_block(object, action);
            }
            return 0;
        case ACT_MOVE_TO_POINT:
        case ACT_FAKE_HANDOFF:
        case ACT_DEF_MOVE_TO_POINT:
            // A human normally takes over at once: 342 does nothing, so his script no longer
            // steers him. With a handoff planned he keeps to the script so that he reaches the
            // exchange, except on type 2, where it lets go of him once the handoff is done.
            if (!computer(object)) {
                if (!PlayHasHandoff) {
                    p.Action = ACT_HUMAN;
                    return 1;
                }
                if (TypeofPlay == 2 && HandoffDone) return 0;
            }
            PlayerState[object] = STATE_RUN;
            if (near)
                advance(object);
            else
                ai_steer_to_point(&p, object);
            return 0;
        case ACT_PASS_BLOCK: {
            if (!computer(object)) return 0;
            // Only points close to the ball's x are real pass-block spots. With BallX at 40, a
            // point at x = 29 gives -11 and is used; one at 28 gives -12 and turns the player into
            // a holding blocker, who braces where he stands.
            const int32_t d = p.Xpos - BallX;
            if (d >= -PASS_BLOCK_REACH && d <= PASS_BLOCK_REACH) {
                contact_pass_block(object, p.Xpos, p.Ypos, &p.ActParam, &p.ActState);
                return 0;
            }
            p.Action = ACT_HOLD_BLOCK;
            PlayerState[object] = STATE_BRACE;
            o.ForceX = o.ForceY = o.VelX = o.VelY = 0;
            o.Facing = uint16_t(Offence.Direction & 7);
            return 1;
        }
        case ACT_GET_PITCH:
            if (ball_take_pitch(object, &p.ActParam) == 1) {
                advance(object);
                ProcessAI[first] = 1;
            }
            return 0;
        case ACT_DROP:
            if (!computer(object)) return 0;
            PlayerState[first] = STATE_PASSER_HOLDS;
            // The drop lasts until the passer is ready or a defender has broken through, whichever
            // comes first. The pressure search is skipped when he is ready.
            if (!PasserReady && ai_passer_pressured() == 0)
                motion_step_direction(object, backwards(Offence.Direction), DROP_SPEED);
            else
                advance(object);
            return 0;
        case ACT_DEFEND_WR:
            if (computer(object)) ai_cover_receiver(&p, object);
            return 0;
        case ACT_DEFEND_RB: ai_cover_back(&p, object); return 0;
        case ACT_ZONE_SHORT:
        case ACT_ZONE_LONG:
            if (computer(object)) ai_cover_zone(object, action);
            return 0;
        case ACT_ATTACK_LEFT:
        case ACT_ATTACK_RIGHT:
        case ACT_ATTACK_AHEAD:
            if (!computer(object) || PlayerState[object] == STATE_ENGAGED || AnimCurrent[object] == STATE_DIVE)
                return 0;
            // PlayerState and AnimCurrent are checked separately: while the engaged animation
            // still plays the state is left alone, but he goes on rushing.
            if (AnimCurrent[object] != STATE_ENGAGED) PlayerState[object] = STATE_RUN;
            ai_rush_passer(object, 0);
            return 0;
        case ACT_BLITZ: p.Action = ACT_PURSUE; return 0;
        case ACT_START:
        case ACT_START_GAP: line_up(chase, base, p, object); return 0;
        case ACT_PURSUE: {
            if (!computer(object)) return 0;
            // Once a team-mate has the ball there is nobody to chase, so he blocks for him from
            // the next tick on. A loose ball is ruled out first and is still pursued.
            if (PlayerWithBall != BALL_OBJECT && same_side(PlayerWithBall, object)) {
                p.Action = ACT_LEAD_BLOCK;
                return 0;
            }
            PlayerState[object] = STATE_RUN;
            int32_t x = 0;
            int32_t y = 0;
            // Worked out anew every tick from his top speed and steered to through a temporary
            // point, so the script's own coordinates stay unused and unchanged.
            contact_intercept_point(object, PlayerWithBall, o.TopSpeed, &x, &y);
            ChasePoint meet = target_point(x, y, 3);
            steer_unless_near(&meet, object);
            return 0;
        }
        case ACT_FIND_OPEN:
            if (!BallInAir) ai_find_open_spot(object);
            return 0;
        case ACT_COVER_KICK:
            if (AnimCurrent[object] == STATE_ENGAGED || !Moveable[object]) return 0;
            PlayerState[object] = STATE_RUN;
            ai_cover_kick(&p, object);
            return 0;
        case 306:
        case 312:
        case 349: long_snap(p, object); return 0;
        case 307: Moveable[object] = 1; return 0;
        case 308:
            PlayerState[first] = STATE_KICKER_RUN_UP;
            p.ActParam = int16_t(p.ActParam + 6);
            motion_step_direction(first, Offence.Direction, p.ActParam);
            return 0;
        case 309: motion_step_direction(first, Offence.Direction, 20); return 0;
        case ACT_FIELD_KICK: field_kick(p, object); return 0;
        case ACT_ESCORT_RETURNER: ai_escort_returner(object, p.ActParam, &p.ActState); return 0;
        case 314:
            // The trigger moves another player's script while its own stays put. For types 25 and
            // 2, slot 3 is moved only from point 1 to point 2, so repeating the step does nothing
            // more.
            if (TypeofPlay == 25 || TypeofPlay == 2) {
                if (ChasePointNum[first + 3] == 1) {
                    ChasePointNum[first + 3] = 2;
                    return 0;
                }
            }
            // Type 1 also moves the first player only from point 1. Type 26 has no such check:
            // each time this step runs, he goes on by one point.
            if (TypeofPlay == 26 || (TypeofPlay == 1 && ChasePointNum[first] == 1)) advance(first);
            return 0;
        case ACT_END: return end_of_script(chase, base, object);
        case 316:
            if (!near) {
                ai_steer_to_point(&p, object);
            } else {
                stop(o);
                PlayerState[object] = STATE_HUDDLE;
                o.Facing = uint16_t(p.ActParam & 7);
            }
            return 0;
        case ACT_STOP:
            o.ForceX = o.ForceY = o.ForceZ = 0;
            if (o.VelX == 0 && o.VelY == 0) PlayerState[object] = STATE_STAND;
            return 0;
        case 318:
            // Placed after a plain move, this makes a player shuttle: he reaches this point, goes
            // back to the move, reaches that one, advances, and so on.
            if (!near)
                ai_steer_to_point(&p, object);
            else
                go_back(object);
            return 0;
        case 320:
        case 321:
        case 322:
        case 323:
        case 324:
            if (PlayerWithBall != object || !computer(object)) return 0;
            // On play type 20 a computer carrier of the offence does not run: he is stopped and
            // the play is ended on the spot.
            if (TypeofPlay == 20 && offence_object(object)) {
                p.Action = ACT_STOP;
                PlayIsOver = 16;
                return 0;
            }
            ai_run_with_ball(object);
            return 0;
        case ACT_CARRIER_DECIDE: {
            // A nonzero ActParam marks the decision as made, so it is not taken again. The branch
            // that backs up leaves it at 0 and therefore decides anew each tick.
            if (p.ActParam != 0 || !computer(object)) return 0;
            // PlayerWithBall may be the ball itself, which is no index for PlayerState; the player
            // running the action then stands in.
            const int32_t carrier = PlayerWithBall >= 0 && PlayerWithBall < PLAYER_OBJECTS ? PlayerWithBall : object;
            if (TypeofPlay == 1) {
                p.Action = ACT_RUN_WITH_BALL;
                p.ActParam = 1;
            } else if (Era == 0 && rules_passer_in_range() == 1) {
                PlayerState[carrier] = STATE_PASSER_HOLDS;
                motion_step_direction(object, backwards(Offence.Direction), DROP_SPEED);
            } else {
                PlayerState[carrier] = STATE_PASS;
                p.ActParam = 1;
            }
            return 0;
        }
        case 334:
            if (near)
                advance(object);
            else
                ai_steer_to_point(&p, object);
            return 0;
        case 340:
            if (SnapDone) advance(object);
            return 0;
        case ACT_HOLD_BLOCK:
            if (computer(object)) contact_pick_up_rusher(object, &p.ActParam, &p.ActState);
            return 0;
        case ACT_HUMAN: return 0;
        case 343:
            if (!PasserReady) PlayerState[first] = STATE_PASSER_HOLDS;
            return 0;
        case 344:
            PlayerState[first] = STATE_PASSER_HOLDS;
            if (!near) motion_step_direction(first, 2, 15);
            return 0;
        case ACT_LEAD_BLOCK: ai_lead_block(object, p.ActParam, &p.ActState); return 0;
        case 346: {
            // Here s points away from the attacked goal: with direction 4 it is -1 and the deep
            // spot is -400 * -1 = 400.
            const int32_t s = Offence.Direction == 4 ? -1 : 1;
            if (!BallThrown) {
                p.Xpos = int16_t(-DEEP_SPOT * s);
                p.Ypos = 0;
            } else if (BallInAir) {
                p.Xpos = whole16(BallTargetX);
                p.Ypos = whole16(BallTargetY);
            } else {
                const FieldObject& c =
                    FieldObjects[PlayerWithBall >= 0 && PlayerWithBall < OBJECT_COUNT ? PlayerWithBall : BALL_OBJECT];
                // Aims at the carrier's position plus his velocity, a small lead, so the defender
                // does not run at the place he is just leaving.
                p.Xpos = int16_t(clamp(fixed_whole(c.PosX) + fixed_whole(c.VelX), INT16_MIN, INT16_MAX));
                p.Ypos = int16_t(clamp(fixed_whole(c.PosY) + fixed_whole(c.VelY), INT16_MIN, INT16_MAX));
            }
            p.Speed = 3;
            steer_unless_near(&p, object);
            return 0;
        }
        case 347: {
            // Picks the player nearest to the carrier, not to the blocker, so the blocker takes on
            // the most urgent threat. The scratch value is dropped when the step ends.
            const int32_t n = sense_nearest_object(PlayerWithBall, nullptr);
            int16_t scratch = 0;
            contact_players(object, n, &scratch, 0);
            return 0;
        }
        case 348: {
            Moveable[object] = 0;
            PlayerState[first] = STATE_PUNTER;
            p.ActParam = 10;
            motion_step_direction(first, Offence.Direction, 10);
            FieldObject& ball = FieldObjects[BALL_OBJECT];
            // The ball is put at the position of the player running the step on every tick, at a
            // fixed height, so it stays with him as he moves.
            ball.PosX = o.PosX;
            ball.PosY = o.PosY;
            ball.PosZ = 10 * FIXED_ONE;
            return 0;
        }
        case 350: contact_block_nearest(object); return 0;
        default: return 0;
    }
}

// --- steering -------------------------------------------------------------------------------------

void ai_steer_to_point(ChasePoint* p, int32_t object) {
    if (!p || object < 0 || object >= PLAYER_OBJECTS) return;
    FieldObject& o = FieldObjects[object];
    // Written back to the caller's point: a script target beyond the limit is changed for good,
    // not just for this step.
    p->Xpos = int16_t(clamp(p->Xpos, -STEER_CLAMP_X, STEER_CLAMP_X));
    // The forces are built afresh each call. With an unknown Speed, or no valid sector, they stay
    // zero and the player coasts on the velocity he has.
    o.ForceX = o.ForceY = o.ForceZ = 0;
    const int32_t d[2] = {p->Xpos - fixed_whole(o.PosX), p->Ypos - fixed_whole(o.PosY)};
    const int32_t k = motion_direction16(d);

    int32_t straight = 0;
    int32_t diagonal = 0;
    int32_t cap = 0;
    // Each pace also sets PlayerState, replacing what a handler set just before: ACT_MOVE_TO_POINT
    // asks for a run, but a point with walking speed still shows a walk.
    switch (p->Speed) {
        case SPEED_WALK:
            PlayerState[object] = STATE_WALK;
            cap = WALK_CAP;
            // Walking uses 78/256 of the full force, about 30 percent, and jogging 125/256, about
            // 49. Shifting before multiplying keeps the product within 32 bits: a force of 65536
            // gives 78 * 256 = 19968.
            straight = 78 * (o.DriveForce >> 8);
            diagonal = 78 * (o.DiagonalForce >> 8);
            break;
        case SPEED_JOG:
            PlayerState[object] = STATE_JOG;
            cap = JOG_CAP;
            straight = 125 * (o.DriveForce >> 8);
            diagonal = 125 * (o.DiagonalForce >> 8);
            break;
        case SPEED_RUN:
        case 4:
            PlayerState[object] = STATE_RUN;
            straight = o.DriveForce;
            diagonal = o.DiagonalForce;
            break;
        default: break;
    }
    // Running has no cap here. The caps work on each axis by itself and at once: a runner told to
    // jog drops from 80000 to 52428 in this call, not gradually.
    if (cap) {
        o.VelX = clamp(o.VelX, -cap, cap);
        o.VelY = clamp(o.VelY, -cap, cap);
        o.VelZ = clamp(o.VelZ, -cap, cap);
    }

    const int32_t s = straight;
    const int32_t g = diagonal;
    // The straight force in 256ths, for the in-between sectors: with s = 65536, b is 256 and the
    // parts are 40448 and 24832.
    const int32_t b = s >> 8;
    // Sector k: 0 is -x, 4 is -y, 8 is +x, 12 is +y; the in-between sectors use 158/256 and
    // 97/256 of the straight force.
    const int32_t forces[16][2] = {
        {-s, 0}, {-158 * b, -97 * b}, {-g, -g}, {-97 * b, -158 * b}, {0, -s}, {97 * b, -158 * b},
        {g, -g}, {158 * b, -97 * b},  {s, 0},   {158 * b, 97 * b},   {g, g},  {97 * b, 158 * b},
        {0, s},  {-97 * b, 158 * b},  {-g, g},  {-158 * b, 97 * b},
    };
    if (k >= 0 && k < 16) {
        o.ForceX = forces[k][0];
        o.ForceY = forces[k][1];
    }

    // The turn rule below applies to computer players only; a human keeps his momentum.
    if (!computer(object)) return;
    const int32_t v[2] = {o.VelX, o.VelY};
    const int32_t f[2] = {o.ForceX, o.ForceY};
    int32_t dv = motion_direction8(v);
    int32_t df = motion_direction8(f);
    // A negative direction means the vector has none, as when he stands still; his facing is used
    // instead.
    if (dv < 0) dv = o.Facing & 7;
    if (df < 0) df = o.Facing & 7;
    // The turn between movement and push, in eighths, wrapped so that both ways round work: moving
    // 6 and pushed 1 gives -5 & 7 = 3. A quarter turn, 2 or 6, halves the x velocity; anything
    // sharper, 3 to 5, removes it. Turns of an eighth cost nothing.
    const int32_t t = (df - dv) & 7;
    if (t == 2 || t == 6)
        o.VelX /= 2;
    else if (t >= 3 && t <= 5)
        o.VelX = 0;
}

// --- the controllers' directions ------------------------------------------------------------------

void ai_joystick_direction() {
    // With a menu open the words stay as read, so menu input is not turned with the camera.
    if (MenuOpen) return;
    struct Way {
        ControllerBits bit;
        int32_t screen;
    };
    // The first match wins, so the diagonals are listed before the straight directions and take
    // precedence over them.
    static constexpr Way ways[8] = {
        {JOY_UP_LEFT, 7}, {JOY_UP_RIGHT, 1}, {JOY_DOWN_LEFT, 5}, {JOY_DOWN_RIGHT, 3},
        {JOY_UP, 0},      {JOY_DOWN, 4},     {JOY_LEFT, 6},      {JOY_RIGHT, 2},
    };
    static constexpr ControllerBits result_bits[8] = {JOY_UP,   JOY_UP_RIGHT,  JOY_RIGHT, JOY_DOWN_RIGHT,
                                                      JOY_DOWN, JOY_DOWN_LEFT, JOY_LEFT,  JOY_UP_LEFT};
    // Clamped so that a wrong controller count cannot index past ControllerInput.
    const int32_t controllers = clamp(HumanControllers, 0, MAX_CONTROLLERS);
    for (int32_t k = 0; k < controllers; ++k) {
        ControllerBits& word = ControllerInput[k];
        for (const Way& w : ways) {
            if (!(word & w.bit)) continue;
            // The camera octant is the way the view looks, in the same eighths as the field's
            // directions are counted on the screen.
            const int32_t field = (w.screen - CameraOctant) & 7;
            // The whole low half is replaced by the single turned direction and the high half
            // kept. With an octant of 2, up gives (0 - 2) & 7 = 6, which is left. The word is
            // turned in place, so each reading may pass through here just once: a second pass
            // would turn that left into down.
            word = (word & ~ControllerBits(0xFFFF)) | result_bits[field];
            break;
        }
    }
}
