// Human control and the movement of the players: each controller's direction turned into a
// force on the player it drives (or, for a passer dropping back, into a direct step), the motion
// step of all 22 players, the clamps that keep them on the area, the controllers' moves from
// player to player, the running animation's frame time by speed, and the ground markers and
// label flags that the renderer shows.
#include <cstring>

#include "Game/engine.h"
#include "platform/debug.h"

// Drives the human side of a tick: control_update_players reads buttons and directions, integrates
// the players, then clamps their positions, in that order, so that the clamps see the positions of
// the same tick. Who drives whom is kept twice: PlayerControlFlags gives each object its
// controller or -1, and Controlled gives each controller its slot within a side. The follow and
// switch functions go through step_towards to step_slot, which changes both together. The
// animation rate and the markers are worked out separately from that shared state.
int32_t ControllerMarker[MARKER_BOXES] = {};
int32_t LabelShown[PLAYER_OBJECTS] = {};
// Latch for control_update_markers: set once the labels have been refreshed for the hidden passer,
// so that the refresh is not repeated on each call while he stays hidden.
int32_t LabelsHidden = 0;
// Set by passer_move when the passer runs. While it is 1, control_read_controllers no longer calls
// passer_move for him, so he moves by force like the other driven players.
int32_t PasserScramble = 0;
// Worked out while PasserScramble is set. The button code reads it to take the captain from the
// throw buttons to the buttons of a ball carrier.
int32_t PasserCrossedLine = 0;
// Indexed by object and direction 0-7. A nonzero entry cancels the force of a controller pushing
// that way, and makes the animation run on the spot.
int32_t BlockedDirections[PLAYER_OBJECTS][8] = {};

namespace {

constexpr int32_t PASSER_STEP = 40;  // units per second of the dropping-back passer
// Four bands make 114688, which is 1.75 in 16.16 fixed point; control_run_animation_rate compares
// raw velocities with multiples of this.
constexpr int32_t RUN_BAND = 28672;  // a quarter of the 1.75 speed scale
constexpr int32_t STATE_STAND = 1;
constexpr int32_t STATE_RUN = 4;
constexpr int32_t STATE_DROP_BACK = 464;
constexpr int32_t STATE_DROP_LEFT = 462;
constexpr int32_t STATE_DROP_RIGHT = 463;

bool valid_controller(int32_t k) { return k >= 0 && k < MAX_CONTROLLERS; }

bool coach_mode(const SideState& side) { return Teams[side.Team].CoachMode != 0; }

bool on_side(const SideState& side, int32_t object) {
    return object >= side.StartIndex && object < side.StartIndex + SIDE_PLAYERS;
}

// Moves controller k on the side one slot on (step +1) or back (step -1), over slots that
// other controllers hold; with every other slot held it stays where it is.
void step_slot(SideState& side, int32_t k, int32_t step) {
    if (!valid_controller(k) || coach_mode(side)) return;
    const int32_t from = Controlled[k];
    if (from < 0 || from >= SIDE_PLAYERS) return;
    int32_t s = from;
    for (int32_t n = 0; n < SIDE_PLAYERS; ++n) {
        // Adding SIDE_PLAYERS keeps the left operand from going negative when stepping back: with
        // 11 slots, slot 0 and step -1 give 10 % 11 = 10.
        s = (s + step + SIDE_PLAYERS) % SIDE_PLAYERS;
        if (s == from || PlayerControlFlags[side.StartIndex + s] == -1) break;
    }
    // The old flag is cleared before the new one is set. When the search came back to its start, s
    // equals from, and the reverse order would leave the player marked as driven by nobody.
    PlayerControlFlags[side.StartIndex + from] = -1;
    PlayerControlFlags[side.StartIndex + s] = k;
    Controlled[k] = s;
}

// Steps controller k of the side by the difference between the target object and its own.
void step_towards(SideState& side, int32_t k, int32_t target) {
    if (!valid_controller(k)) return;
    // The number of steps is fixed before the first move: from slot 2 to slot 5 of the same side
    // makes three calls, whatever held slots step_slot passes over on the way.
    int32_t difference = target - (Controlled[k] + side.StartIndex);
    for (; difference > 0; --difference) step_slot(side, k, 1);
    for (; difference < 0; ++difference) step_slot(side, k, -1);
}

// The force of a controller's direction bits: 0-7, -1 for none.
int32_t input_direction(ControllerBits bits, int32_t drive, int32_t diagonal, int32_t* fx, int32_t* fy) {
    struct Way {
        ControllerBits bit;
        int32_t x, y;  // signs; diagonal force on both axes when both are set
        int32_t direction;
    };
    // Searched in order and the first match wins, so a word with both a diagonal and a straight
    // bit gives the diagonal. Directions go round in eighths: 0 is towards negative x, 2 negative
    // y, 4 positive x, 6 positive y.
    static constexpr Way ways[8] = {
        {JOY_UP_RIGHT, -1, -1, 1}, {JOY_UP_LEFT, -1, 1, 7}, {JOY_DOWN_RIGHT, 1, -1, 3}, {JOY_DOWN_LEFT, 1, 1, 5},
        {JOY_RIGHT, 0, -1, 2},     {JOY_LEFT, 0, 1, 6},     {JOY_UP, -1, 0, 0},         {JOY_DOWN, 1, 0, 4},
    };
    for (const Way& w : ways) {
        if (!(bits & w.bit)) continue;
        const int32_t amount = w.x != 0 && w.y != 0 ? diagonal : drive;
        *fx = w.x * amount;
        *fy = w.y * amount;
        return w.direction;
    }
    // fx and fy are left untouched here; the caller starts them at 0.
    return -1;
}

// The human passer's own move on the way a direction points: a run, or one of the drop-backs.
void passer_move(int32_t o, int32_t direction) {
    // Cleared first, so a drop-back leaves it 0 and only run() sets it again.
    PasserScramble = 0;
    const int32_t attack = Offence.Direction;
    auto run = [o]() {
        PlayerState[o] = STATE_RUN;
        PasserScramble = 1;
    };
    // In a play of a type other than 2 each direction is a run; the drop-backs belong to type 2.
    if (TypeofPlay != 2 || direction == attack || direction == 1 || direction == 2 || direction == 6 ||
        direction == 7) {
        run();
    } else if (direction == (attack == 0 ? 4 : 0)) {
        PlayerState[o] = STATE_DROP_BACK;
    } else if (direction == 3) {
        PlayerState[o] = attack == 0 ? STATE_DROP_LEFT : STATE_DROP_RIGHT;
    } else if (direction == 5) {
        PlayerState[o] = attack == 0 ? STATE_DROP_RIGHT : STATE_DROP_LEFT;
    }
    // No acceleration: he steps 4 yards a second along each axis that the force names.
    FieldObject& obj = FieldObjects[o];
    // DT carries the fixed-point scale, so the product can be added to PosX and PosY directly. On
    // a diagonal the full step is made along both axes.
    const int32_t step = PASSER_STEP * DT;
    if (obj.ForceX != 0) obj.PosX += obj.ForceX > 0 ? step : -step;
    if (obj.ForceY != 0) obj.PosY += obj.ForceY > 0 ? step : -step;
    // The step has been made already; a force left here would reach motion_integrate and push him
    // a second time in the same tick.
    obj.ForceX = obj.ForceY = 0;
}

int32_t clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

}  // namespace

// The forces have to be set before the integration, and the clamps have to come last, because both
// the integration and the passer's direct step can carry a player over a limit.
void control_update_players() {
    control_read_controllers();
    control_move_players();
    control_clamp_positions();
}

void control_read_controllers() {
    if (MenuOpen || PauseRequest) return;
    // Stands above the test of Set because players may be switched while the line-up is still
    // forming. The handler makes its own test of PlayCalled.
    control_handle_buttons();
    if (!Set || CameraReplay || !PlayCalled) return;
    ai_joystick_direction();
    for (int32_t k = 0; k < HumanControllers && k < MAX_CONTROLLERS; ++k) {
        const int32_t team = ControllerTeam[k];
        if (team != 0 && team != 1) continue;
        if (Teams[team].CoachMode) continue;
        SideState& side = Offence.Team == team ? Offence : Defence;
        const int32_t o = Controlled[k] + side.StartIndex;
        if (o < 0 || o >= PLAYER_OBJECTS) continue;

        bool own_move = false;
        if (&side == &Offence) {
            // The captain gets the special passer movement only while he drives the ball holder
            // and has not begun to run.
            if (k == Offence.Captain && PlayerWithBall == o && !PasserScramble) {
                own_move = true;
                // Type 20 is the exception that lets him move while Snap is still 0.
                if (!Snap && TypeofPlay != 20) continue;  // before the snap the passer waits
            } else if (PasserScramble) {
                const int32_t x = fixed_whole(FieldObjects[o].PosX);
                // Compared in whole units, as BallX is not fixed point. The line itself does not
                // count: with Direction 4 and BallX 120, x = 121 is beyond and x = 120 is not.
                const bool beyond = Offence.Direction == 4 ? x > BallX : x < BallX;
                PasserCrossedLine = beyond ? 1 : 0;
                if (beyond) ai_stop_side_actions();
            }
        }
        if (!Moveable[o] || !ProcessAI[o]) continue;

        FieldObject& obj = FieldObjects[o];
        // Cleared before the direction is read, so that letting go of the stick ends the push
        // instead of keeping the last force.
        obj.ForceX = obj.ForceY = 0;
        int32_t fx = 0, fy = 0;
        const int32_t direction = input_direction(ControllerInput[k], obj.DriveForce, obj.DiagonalForce, &fx, &fy);
        if (direction < 0) continue;
        obj.ForceX = fx;
        obj.ForceY = fy;
        if (own_move) passer_move(o, direction);
        // The player still turns towards the obstacle. control_run_animation_rate looks up the
        // same table by Facing, which is how he comes to run on the spot.
        if (BlockedDirections[o][direction]) {
            obj.Facing = uint16_t(direction);
            obj.ForceX = obj.ForceY = 0;
        }
    }
}

void control_move_players() {
    for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
        FieldObject& o = FieldObjects[i];
        // An object without mass is reported and left out of the integration, so it keeps its
        // position; the clamps still apply to it.
        if (o.Mass == 0) {
            winmain_debug_printf("%s is to skinny.\n", FieldPlayers[i].name);
            continue;
        }
        // One global for all players, therefore written anew before each integration. It is 1 just
        // for the ball carrier of an offence that no human plays.
        SpeedBoost = !Offence.Human && PlayerWithBall == i && on_side(Offence, i) ? 1 : 0;
        motion_integrate(&o);
    }
}

void control_clamp_positions() {
    if (KickoffPending && Set && !Snap) {
        // The receiving side waits ten yards from the ball on its own side of it.
        for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
            FieldObject& o = FieldObjects[Defence.StartIndex + s];
            // Ten units make a yard. With BallX = 200 a receiver may stand at x = 100 at most;
            // with BallX = -150 at x = -50 at least. Players farther away keep their position,
            // fraction included.
            if (BallX > 0) {
                if (fixed_whole(o.PosX) > BallX - 100) o.PosX = (BallX - 100) * FIXED_ONE;
            } else if (fixed_whole(o.PosX) < BallX + 100) {
                o.PosX = (BallX + 100) * FIXED_ONE;
            }
        }
    }
    for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
        FieldObject& o = FieldObjects[i];
        // Only the position is limited; the velocity stays as it was.
        o.PosX = clamp(o.PosX, -PLAYER_CLAMP_X * FIXED_ONE, PLAYER_CLAMP_X * FIXED_ONE);
        o.PosY = clamp(o.PosY, -PLAYER_CLAMP_Y * FIXED_ONE, PLAYER_CLAMP_Y * FIXED_ONE);
    }
}

void control_next_offence_slot(int32_t controller) { step_slot(Offence, controller, 1); }
void control_prev_offence_slot(int32_t controller) { step_slot(Offence, controller, -1); }
void control_next_defence_slot(int32_t controller) { step_slot(Defence, controller, 1); }
void control_prev_defence_slot(int32_t controller) { step_slot(Defence, controller, -1); }

void control_follow_carrier() {
    const int32_t carrier = PlayerWithBall;
    // A flag other than -1 means that a controller already drives the carrier, so there is nobody
    // to move.
    if (carrier < 0 || carrier >= PLAYER_OBJECTS || PlayerControlFlags[carrier] != -1) return;
    if (on_side(Offence, carrier)) {
        if (Offence.Human) step_towards(Offence, Offence.Captain, carrier);
    } else if (Defence.Human) {
        step_towards(Defence, Defence.Captain, carrier);
    }
}

// Like control_follow_carrier, but for the offence alone: an object of the other side is ignored.
void control_follow_receiver(int32_t object) {
    if (object < 0 || object >= PLAYER_OBJECTS || !on_side(Offence, object)) return;
    if (PlayerControlFlags[object] != -1 || !Offence.Human) return;
    step_towards(Offence, Offence.Captain, object);
}

void control_switch_player(int32_t controller) {
    if (!valid_controller(controller)) return;
    const int32_t team = ControllerTeam[controller];
    const int32_t carrier = PlayerWithBall;
    if (Offence.Team == team) {
        if (carrier < 0 || carrier >= PLAYER_OBJECTS || coach_mode(Offence)) return;
        int32_t target = carrier;
        if (on_side(Offence, carrier)) {
            // The carrier is already driven by a controller, which may be this one; nobody is
            // taken off him.
            if (PlayerControlFlags[carrier] != -1) return;
            // The first team-mate inside the box in which the search found one.
            int32_t half = 0;
            sense_teammate_distance(carrier, &half);
            const FieldObject& c = FieldObjects[carrier];
            for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
                const FieldObject& m = FieldObjects[Offence.StartIndex + s];
                const int32_t dx = fixed_whole(m.PosX) - fixed_whole(c.PosX);
                const int32_t dy = fixed_whole(m.PosY) - fixed_whole(c.PosY);
                // The scan does not leave out the carrier, whose own distances are 0, so he is the
                // target unless a lower slot also lies inside the box.
                if (dx >= -half && dx <= half && dy >= -half && dy <= half) {
                    target = Offence.StartIndex + s;
                    break;
                }
            }
        } else {
            target = sense_nearest_object(carrier, nullptr);
        }
        if (target < 0 || target >= PLAYER_OBJECTS || PlayerControlFlags[target] != -1) return;
        // A carrier of the other side: the controller steps through its own side towards him.
        step_towards(Offence, controller, target);
        return;
    }
    // From here on the controller counts as a defender. If his own side has the ball there is no
    // opponent to chase, and nothing changes.
    if (coach_mode(Defence) || carrier < 0 || carrier >= PLAYER_OBJECTS || on_side(Defence, carrier)) return;
    const int32_t own = Controlled[controller] + Defence.StartIndex;
    const int32_t target = sense_nearest_computer_opponent(carrier, own, nullptr);
    if (target < 0 || target >= PLAYER_OBJECTS || target == own || PlayerControlFlags[target] != -1) return;
    step_towards(Defence, controller, target);
}

int32_t control_run_animation_rate(int32_t object) {
    if (object < 0 || object >= OBJECT_COUNT) return 0;
    FieldObject& o = FieldObjects[object];
    // The shift and the 64-bit type keep the squares well within range; squaring compares the axes
    // without regard to sign.
    const int64_t sx = o.VelX >> 8;
    const int64_t sy = o.VelY >> 8;
    const int32_t larger = sx * sx >= sy * sy ? o.VelX : o.VelY;
    // Widened before the sign is turned, because the most negative 32-bit value has no positive
    // counterpart in 32 bits.
    const int64_t v = larger < 0 ? -int64_t(larger) : int64_t(larger);
    const bool player = object < PLAYER_OBJECTS;
    int32_t result;
    if (v < RUN_BAND) {
        // Tested before the standing case, so a player held at zero speed by an obstacle keeps
        // running in place. The mask keeps the index within the eight directions.
        if (player && BlockedDirections[object][o.Facing & 7]) {
            PlayerState[object] = STATE_RUN;
            return FIXED_ONE;
        }
        if (v == 0) {
            // v can be 0 while VelY is not: VelX 0 and VelY 200 both shift to 0, the tie goes to
            // VelX, and the small rest of VelY is dropped here.
            o.VelX = o.VelY = 0;
            PlayerState[object] = STATE_STAND;
            return 0;
        }
        result = 2 * FIXED_ONE;
    } else if (v < 2 * RUN_BAND) {
        result = 2 * FIXED_ONE;
    } else if (v < 3 * RUN_BAND) {
        result = FIXED_ONE;
    } else if (v < 4 * RUN_BAND) {
        result = 0;
    } else {
        // At full speed the function leaves at once, without the change to the running state
        // below.
        return 0;
    }
    if (player && PlayerControlFlags[object] != -1 && Moveable[object]) {
        const int32_t state = PlayerState[object];
        // States 555, 7, 9 and 310 are set by the button code; replacing them with the run would
        // cut off a move just begun.
        if (state != 555 && state != 7 && state != 310 && state != 9 && state != 60) PlayerState[object] = STATE_RUN;
    }
    return result;
}

void control_update_markers() {
    std::memset(ControllerMarker, 0, sizeof ControllerMarker);
    std::memset(LabelShown, 0, sizeof LabelShown);
    if (ReplayMode) {
        if (CameraFollow >= 0 && CameraFollow < PLAYER_OBJECTS) {
            ControllerMarker[CameraFollow] = 1;
            LabelShown[CameraFollow] = 1;
        }
        ControllerMarker[MARKER_BALL] = 1;
        return;
    }
    if (!PlayCalled) return;
    // Adding 1 turns "no controller" (-1) into 0, which shows nothing, and controller 0 into
    // marker 1.
    for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) ControllerMarker[i] = LabelShown[i] = PlayerControlFlags[i] + 1;

    const int32_t off0 = Offence.StartIndex;
    const int32_t def0 = Defence.StartIndex;
    if (PlayerControlFlags[off0] != -1 && !Snap && LabelMode == 0 && !Reset) {
        ControllerMarker[off0] = LabelShown[off0] = 0;
        // The labels are refreshed on the first call of this state only; the branch below clears
        // the latch, so the next hiding refreshes them again.
        if (!LabelsHidden) {
            lineup_refresh_labels();
            LabelsHidden = 1;
        }
    } else if ((PlayerControlFlags[off0] != -1 || PlayerControlFlags[def0] != -1) && !Snap && !Reset) {
        if (LabelMode == 1 || LabelMode == 2) {
            // LabelMode 1 labels the whole offence, mode 2 the whole defence.
            const int32_t first = LabelMode == 1 ? off0 : def0;
            for (int32_t s = 0; s < SIDE_PLAYERS; ++s) LabelShown[first + s] = 1;
        }
        lineup_refresh_labels();
        LabelsHidden = 0;
    }

    if (DrawBall) ControllerMarker[MARKER_BALL] = 1;
    if (BallInAir && TypeofPlay != 22) ControllerMarker[MARKER_TARGET] = 1;

    // Runs after the hiding above, so receivers can be labelled while the passer is not. With
    // button scheme 0 just the selected receiver is shown; otherwise all of them, while the passer
    // holds the ball or KeepReceiverLabels is set.
    if (TypeofPlay == 2 && Offence.Human) {
        if (ButtonScheme == 0) {
            if (SelectedReceiver >= 0 && SelectedReceiver < 3) {
                const int32_t slot = PassReceivers[SelectedReceiver];
                if (slot >= 0 && slot < SIDE_PLAYERS) LabelShown[off0 + slot] = 1;
            }
        } else if (PlayerWithBall == off0 || KeepReceiverLabels) {
            for (int32_t slot : PassReceivers) {
                if (slot >= 0 && slot < SIDE_PLAYERS) LabelShown[off0 + slot] = 1;
            }
        }
    }
}
