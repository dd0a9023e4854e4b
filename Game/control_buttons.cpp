// The buttons of the human controllers during a play. Once a tick each controller of a human
// side gets the handler of its situation: switching players before the line-up stands; the
// captains' snap, calls and audibles between Set and the snap; the passer's throw buttons; the
// moves of a player of the side with the ball and of the side without it. A button acts only in
// the tick of its press (set now, clear in the previous tick's word).
#include "Game/engine.h"
#include "platform/random.h"

int32_t OffAudibleOpen = 0;
int32_t DefAudibleOpen = 0;
int32_t AudibleCode = 0;
int32_t ThrowRequested = 0;
int32_t PlayLive = 0;

namespace {

constexpr int32_t STATE_THROW = 21;
constexpr int32_t STATE_THROWING = 22;
constexpr int32_t STATE_TAKE_SNAP = 43;
constexpr int32_t STATE_SNAPPING = 44;
constexpr int32_t STATE_GO_DOWN = 310;
constexpr int32_t STATE_CARRIER_MOVE = 555;
constexpr int32_t STATE_CARRIER_MOVE_2 = 120;
constexpr int32_t STATE_DEFENDER_MOVE = 7;
constexpr int32_t STATE_DEFENDER_MOVE_2 = 9;
constexpr int32_t EFFECT_HUT = 0;
constexpr int32_t EFFECT_HIKE = 2;
constexpr int32_t EFFECT_FIRST_CALL = 3;  // the four quarterback calls are 3-6
constexpr int32_t RESULT_SAFETY = 31;
constexpr int32_t RESULT_TOUCHBACK = 17;

bool valid_controller(int32_t k) { return k >= 0 && k < MAX_CONTROLLERS; }
bool valid_player(int32_t object) { return object >= 0 && object < PLAYER_OBJECTS; }

bool pressed(int32_t k, ControllerBits button) {
    return (ControllerInput[k] & button) && !(ControllerPrevInput[k] & button);
}

bool kick_play(int32_t type) { return type == 20 || type == 21 || type == 22 || type == 210 || type == 2100; }

// The type of a play as called, before a fake is turned into a run or a pass: the kicks and the
// plays against them.
bool kick_or_kick_defence(int32_t type) {
    return (type >= 20 && type <= 26) || (type >= 30 && type <= 33) || type == 210 || type == 330 || type == 2100 ||
           type == 3300 || type == 21000;
}

int32_t controller_team(int32_t k) { return ControllerTeam[k] == 1 ? 1 : 0; }
int32_t driven_object(int32_t k) { return SIDE_PLAYERS * controller_team(k) + Controlled[k]; }

// An audible mode may not open while the kick meter swings or the free kick after a safety is
// being prepared.
bool audible_refused() { return KickMeterSwinging || SafetyKickPending || FreeKickPlay; }

// The audible code picked by the captain's buttons in this tick (the last of A, B, C, D that was
// pressed wins), -1 for none.
int32_t picked_code(int32_t k, const int32_t (&codes)[4]) {
    static constexpr ControllerBits buttons[4] = {JOY_BUTTON_A, JOY_BUTTON_B, JOY_BUTTON_C, JOY_BUTTON_D};
    int32_t code = -1;
    for (int32_t b = 0; b < 4; ++b) {
        if (pressed(k, buttons[b])) code = codes[b];
    }
    return code;
}

void random_call() { gamesnd_play_effect(EFFECT_FIRST_CALL + random_int(4)); }

// The human captain snaps the ball.
void snap_ball() {
    LabelMode = 0;
    lineup_refresh_labels();
    const int32_t quarterback = Offence.StartIndex;
    if (PlayerState[quarterback] == STATE_TAKE_SNAP) return;
    PlayerState[quarterback] = STATE_TAKE_SNAP;
    PlayerState[quarterback + 1] = STATE_SNAPPING;
    gamesnd_play_effect(EFFECT_HIKE);
    Snap = 1;
    PlayLive = 1;
    DrawBall = 0;
    PlayerWithBall = quarterback;
    rules_check_offsides();
}

// The passer lets the ball go: to the receiver in the given slot, or away (-1).
void start_throw(int32_t target_slot) {
    const int32_t carrier = PlayerWithBall;
    if (!valid_player(carrier)) return;
    if (PlayerState[carrier] == STATE_THROW || PlayerState[carrier] == STATE_THROWING) return;
    PlayerState[carrier] = STATE_THROW;
    Moveable[carrier] = 0;
    Ptarget = target_slot;
    lineup_refresh_labels();
}

void receiver_button(int32_t receiver) {
    ThrowRequested = 1;
    start_throw(PassReceivers[receiver]);
}

// The moves of a player of the side with the ball.
void carrier_moves(int32_t k) {
    const int32_t o = driven_object(k);
    if (!valid_player(o)) return;
    if (pressed(k, JOY_BUTTON_A) && PlayerWithBall == o) PlayerState[o] = STATE_CARRIER_MOVE;
    if (pressed(k, JOY_BUTTON_B)) motion_start_burst(o);
    if (pressed(k, JOY_BUTTON_C)) {
        Moveable[o] = 0;
        PlayerState[o] = STATE_GO_DOWN;
    }
    if (pressed(k, JOY_BUTTON_D)) PlayerState[o] = STATE_CARRIER_MOVE_2;
}

// What an audible keeps of one player: his place, motion and animation, and the roles of his
// slot by which the new play's slot finds him again.
struct KeptPlayer {
    int32_t state, anim_current, anim_previous, anim_restart, anim_sequence, anim_frame_index, anim_done;
    int32_t anim_number, anim_frame_counter, anim_timer, anim_frame_time, anim_view, ground_timer;
    const AnimRecordEntry* anim_record;
    uint16_t anim_mirror;
    int32_t moveable;
    int32_t x, y, vx, vy;
    int32_t role_type, role_tag;
};

KeptPlayer keep_player(int32_t o, int32_t role_type, int32_t role_tag) {
    const FieldObject& f = FieldObjects[o];
    return {PlayerState[o], AnimCurrent[o], AnimPrevious[o],     AnimRestart[o], AnimSequence[o],  AnimFrameIndex[o],
            AnimDone[o],    AnimNumber[o],  AnimFrameCounter[o], AnimTimer[o],   AnimFrameTime[o], AnimView[o],
            GroundTimer[o], AnimRecord[o],  AnimMirror[o],       Moveable[o],    f.PosX,           f.PosY,
            f.VelX,         f.VelY,         role_type,           role_tag};
}

void give_back(int32_t o, const KeptPlayer& k) {
    PlayerState[o] = k.state;
    AnimCurrent[o] = k.anim_current;
    AnimPrevious[o] = k.anim_previous;
    AnimRestart[o] = k.anim_restart;
    AnimSequence[o] = k.anim_sequence;
    AnimFrameIndex[o] = k.anim_frame_index;
    AnimDone[o] = k.anim_done;
    AnimNumber[o] = k.anim_number;
    AnimFrameCounter[o] = k.anim_frame_counter;
    AnimTimer[o] = k.anim_timer;
    AnimFrameTime[o] = k.anim_frame_time;
    AnimView[o] = k.anim_view;
    GroundTimer[o] = k.ground_timer;
    AnimRecord[o] = k.anim_record;
    AnimMirror[o] = k.anim_mirror;
    Moveable[o] = k.moveable;
    FieldObject& f = FieldObjects[o];
    f.PosX = k.x;
    f.PosY = k.y;
    f.VelX = k.vx;
    f.VelY = k.vy;
}

// Every slot of a side whose roles match a kept entry gets that entry's values; a later match
// overwrites an earlier one.
void restore_side(const SideState& side, const int32_t* types, const int32_t* tags, const KeptPlayer* kept) {
    for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
        for (int32_t e = 0; e < SIDE_PLAYERS; ++e) {
            if (kept[e].role_type == types[s] && kept[e].role_tag == tags[s]) give_back(side.StartIndex + s, kept[e]);
        }
    }
}

}  // namespace

void control_handle_buttons() {
    if (Reset) {
        // The between-plays step runs: what the buttons asked for in the last play is dropped.
        AudibleCode = 0;
        ThrowRequested = 0;
        PlayLive = 0;
    }
    if (MenuOpen || PauseRequest || PlayIsOver != 0 || Reset || CameraReplay || !PlayCalled) return;
    if (HumanControllers < 1) return;
    for (int32_t k = 0; k < HumanControllers && k < MAX_CONTROLLERS; ++k) {
        const InGameTeam& team = Teams[controller_team(k)];
        if ((team.Def && Defence.Human) || (team.Off && Offence.Human)) control_handle_controller(k);
    }
}

void control_handle_controller(int32_t k) {
    if (!valid_controller(k)) return;
    const bool offence = Teams[controller_team(k)].Off != 0;
    if (!Snap && !Set) {
        if (!offence)
            control_defence_switch(k);
        else if (k != Offence.Captain)
            control_offence_switch(k);
    }
    // The situation is read again; a snap made below does not reach the live-play buttons in the
    // same tick, so the press that snapped does not also throw.
    if (Set && !Snap) {
        if (offence) {
            if (k == Offence.Captain)
                control_offence_captain_presnap(k);
            else
                control_offence_switch(k);
        } else if (k == Defence.Captain) {
            control_defence_captain_presnap(k);
        } else {
            control_defence_switch(k);
        }
    } else if (Snap) {
        const bool turnover = BallTurnover || BallIntercepted != -1;
        if (offence) {
            if (k == Offence.Captain && !PasserCrossedLine && !BallThrown)
                control_passer_buttons(k);
            else if (!turnover)
                control_carrier_buttons(k);
            else
                control_defender_buttons(k);
        } else if (!turnover) {
            control_defender_buttons(k);
        } else {
            control_carrier_buttons(k);
        }
    }
}

void control_offence_switch(int32_t k) {
    if (!valid_controller(k)) return;
    if (pressed(k, JOY_BUTTON_A)) control_prev_offence_slot(k);
    if (pressed(k, JOY_BUTTON_B)) control_next_offence_slot(k);
}

void control_defence_switch(int32_t k) {
    if (!valid_controller(k)) return;
    if (pressed(k, JOY_BUTTON_A)) control_prev_defence_slot(k);
    if (pressed(k, JOY_BUTTON_B)) control_next_defence_slot(k);
}

void control_offence_captain_presnap(int32_t k) {
    if (!valid_controller(k)) return;
    if (OffAudibleOpen) {
        static constexpr int32_t codes[4] = {1, 0, 3, 2};
        const int32_t code = picked_code(k, codes);
        if (code < 0) return;
        OffAudibleOpen = 0;
        AudibleCode = code;
        control_apply_audible(1, code);
        return;
    }
    const bool kick = kick_play(TypeofPlay);
    if (pressed(k, JOY_BUTTON_A) && !audible_refused()) OffAudibleOpen = 1;
    if (pressed(k, JOY_BUTTON_B) && !kick) snap_ball();
    if (pressed(k, JOY_BUTTON_C)) random_call();
    if (pressed(k, JOY_BUTTON_D) && !kick) gamesnd_play_effect(EFFECT_HUT);
}

void control_defence_captain_presnap(int32_t k) {
    if (!valid_controller(k)) return;
    if (DefAudibleOpen) {
        static constexpr int32_t codes[4] = {2, 1, 4, 3};
        const int32_t code = picked_code(k, codes);
        if (code < 0) return;
        DefAudibleOpen = 0;
        AudibleCode = code;
        control_apply_audible(0, code);
        return;
    }
    if (pressed(k, JOY_BUTTON_D) && !audible_refused()) DefAudibleOpen = 1;
    if (pressed(k, JOY_BUTTON_C)) random_call();
    if (pressed(k, JOY_BUTTON_A)) control_prev_defence_slot(k);
    if (pressed(k, JOY_BUTTON_B)) control_next_defence_slot(k);
}

void control_apply_audible(int32_t side, int32_t code) {
    KeptPlayer offence[SIDE_PLAYERS];
    KeptPlayer defence[SIDE_PLAYERS];
    for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
        offence[s] = keep_player(Offence.StartIndex + s, OffSlotType[s], OffSlotTag[s]);
        defence[s] = keep_player(Defence.StartIndex + s, DefSlotType[s], DefSlotTag[s]);
    }
    if (kick_or_kick_defence(side ? Offence.PlayType : Defence.PlayType)) return;

    random_call();
    if (side)
        Off_play = code;
    else
        Def_play = code;
    ai_setup_play_actions();
    // A computer offence counts its snap again from the start.
    SnapPending = 0;
    SnapTimer = 0;

    restore_side(Offence, OffSlotType, OffSlotTag, offence);
    restore_side(Defence, DefSlotType, DefSlotTag, defence);
}

void control_passer_buttons(int32_t k) {
    if (!valid_controller(k) || kick_play(TypeofPlay)) return;
    if (ThrowRequested) {
        if (ControllerInput[k] & (JOY_BUTTON_A | JOY_BUTTON_B | JOY_BUTTON_D)) ++ThrowHoldFrames;
    } else {
        ThrowHoldFrames = 0;
    }
    if (TypeofPlay == 2 && ProcessAI[Offence.StartIndex]) {
        if (ButtonScheme == 0) {
            // One button: A steps through the receivers; B or D throws to the one selected.
            if (pressed(k, JOY_BUTTON_A)) {
                const int32_t count = PassReceiverCount > 0 && PassReceiverCount <= 3 ? PassReceiverCount : 3;
                SelectedReceiver = SelectedReceiver + 1 < count ? SelectedReceiver + 1 : 0;
            }
            const int32_t selected = SelectedReceiver >= 0 && SelectedReceiver < 3 ? SelectedReceiver : 0;
            if (pressed(k, JOY_BUTTON_B)) receiver_button(selected);
            if (pressed(k, JOY_BUTTON_D)) receiver_button(selected);
        } else {
            if (pressed(k, JOY_BUTTON_A)) receiver_button(0);
            if (pressed(k, JOY_BUTTON_B)) receiver_button(1);
            if (pressed(k, JOY_BUTTON_D)) receiver_button(2);
        }
        if (pressed(k, JOY_BUTTON_C)) start_throw(-1);
    } else if (TypeofPlay == 1) {
        DrawBall = 0;
        carrier_moves(k);
    }
}

void control_carrier_buttons(int32_t k) {
    if (!valid_controller(k)) return;
    // After his own throw the captain, still on the quarterback, has no buttons.
    if (k == Offence.Captain && !PasserCrossedLine && !SwitchToReceiver && driven_object(k) == Offence.StartIndex)
        return;
    carrier_moves(k);
}

void control_defender_buttons(int32_t k) {
    if (!valid_controller(k)) return;
    const int32_t o = driven_object(k);
    if (!valid_player(o)) return;
    const bool carries = PlayerWithBall == o;
    if (pressed(k, JOY_BUTTON_A)) {
        if (carries) {
            const int32_t x = fixed_whole(FieldObjects[o].PosX);
            if (x > FIELD_GOAL_LINE || x < -FIELD_GOAL_LINE)
                PlayIsOver = CarrierWasInField ? RESULT_SAFETY : RESULT_TOUCHBACK;
        } else {
            control_switch_player(k);
        }
    }
    if (pressed(k, JOY_BUTTON_B) && !carries) PlayerState[o] = STATE_DEFENDER_MOVE;
    if (pressed(k, JOY_BUTTON_C)) {
        Moveable[o] = 0;
        PlayerState[o] = STATE_GO_DOWN;
    }
    if (pressed(k, JOY_BUTTON_D) && !carries) PlayerState[o] = STATE_DEFENDER_MOVE_2;
}

int32_t control_audible_selection_open() { return OffAudibleOpen || DefAudibleOpen ? 1 : 0; }
