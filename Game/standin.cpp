// The stand-in for the plays: until the computer play calling and the steps of a live play
// exist, it calls each down, chooses the eleven of each side for its slots and lines them up
// where their points are, snaps or kicks, runs the players upfield, and ends the down after a
// number of ticks with the result its source gives, now and then hurting the player who holds
// the ball. Downs it did not call (a play set up from the playbooks) are left to the scripts.
// With no source a simulated match calls and runs its plays itself; a drawn match keeps the
// stand-in's default downs until its play-calling screen is drawn.
#include <initializer_list>

#include "Game/engine.h"
#include "platform/random.h"

namespace {

constexpr int32_t STANDIN_DOWN_TICKS = 96;   // 6 s of simulated time
constexpr int32_t STANDIN_HURT_PERCENT = 5;  // how often the player holding the ball at the end is hurt

// The slots of the stand-in's plays: a run from a two-back set against a 4-3; on a kick the
// punter or kicker takes the quarterback's slot and a punt returner the last safety's. Kickoffs
// take the kicking game's own builders.
constexpr int32_t RUN_TYPES[SIDE_PLAYERS] = {0, 1, 5, 6, 6, 7, 7, 4, 3, 3, 2};
constexpr int32_t RUN_TAGS[SIDE_PLAYERS] = {0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 0};
constexpr int32_t BASE_TYPES[SIDE_PLAYERS] = {12, 12, 13, 13, 11, 11, 11, 14, 14, 10, 10};
constexpr int32_t BASE_TAGS[SIDE_PLAYERS] = {0, 1, 0, 1, 0, 1, 2, 0, 1, 0, 1};

StandInSource g_source = nullptr;
StandInResult g_down = {};
bool g_have_down = false;  // the coming or running down has its result
bool g_snapped = false;    // that down has been snapped
int32_t g_live_ticks = 0;
// While the stand-in calls the downs, a team none of whose controllers has pressed a button in
// this match is snapped and kicked for, so that a match whose humans do nothing still goes on.
int32_t g_touched[2] = {0, 0};

bool kickoff(int32_t type) { return type == 21 || type == 210 || type == 2100; }
bool kick(int32_t type) { return kickoff(type) || type == 20 || type == 22; }

void set_slots(int32_t* types, int32_t* tags, const int32_t* from_types, const int32_t* from_tags) {
    for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
        types[s] = from_types[s];
        tags[s] = from_tags[s];
    }
}

// Chooses the eleven of each side for the called slots and places the controllers on them.
void choose_players() {
    lineup_select_players(Offence.Team, Defence.Team);
    lineup_assign_controllers();
}

// During the first two thirds of the down every player runs along his side's attack direction.
void push_players() {
    if (g_live_ticks >= g_down.ticks * 2 / 3) return;
    for (const SideState* side : {&Offence, &Defence}) {
        const int32_t sign = side->Direction == 4 ? 1 : -1;
        for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
            FieldObject& o = FieldObjects[side->StartIndex + s];
            o.ForceX += sign * o.DriveForce;
        }
    }
}

void fetch_down() {
    if (g_have_down) return;
    if (g_source)
        g_source(&g_down);
    else
        standin_default_result(&g_down);
    g_have_down = true;
}

// Puts the eleven of a side on line-up points beside the ball spot, on their own side of it.
void line_up(SideState& side, int32_t towards) {
    for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
        const int32_t object = side.StartIndex + s;
        int32_t x = BallX + towards * (10 + 5 * s);
        const int32_t y = -100 + 20 * s;
        // One start point; the rest of the script does nothing, the stand-in moves the players.
        for (int32_t k = 0; k < CHASE_PER_PLAYER; ++k) side.Chase[CHASE_PER_PLAYER * s + k] = {};
        ChasePoint& p = side.Chase[CHASE_PER_PLAYER * s];
        p.Xpos = int16_t(x);
        p.Ypos = int16_t(y);
        p.Action = 200;
        ChasePointNum[object] = 0;
        if (s == 5 && ((g_down.foul == 2 && &side == &Defence) || (g_down.foul == 3 && &side == &Offence))) {
            x = BallX - towards * 2;  // over the line of scrimmage
            p.Xpos = int16_t(x);
        }
        FieldObject& o = FieldObjects[object];
        o.PosX = x * FIXED_ONE;
        o.PosY = y * FIXED_ONE;
        o.VelX = o.VelY = o.VelZ = 0;
    }
}

// The stand-in's own slots and line-up for the down it called.
void setup_down() {
    set_slots(OffSlotType, OffSlotTag, RUN_TYPES, RUN_TAGS);
    set_slots(DefSlotType, DefSlotTag, BASE_TYPES, BASE_TAGS);
    if (kick(TypeofPlay)) OffSlotType[0] = TypeofPlay == 20 ? 20 : 21;
    if (TypeofPlay == 20) DefSlotType[SIDE_PLAYERS - 1] = 23;
    choose_players();
    const int32_t s = Offence.Direction == 4 ? 1 : -1;
    line_up(Offence, -s);
    line_up(Defence, s);
}

void call_play() {
    // A down that was called but reset before its snap (the end of a period, a foul before the
    // snap) leaves its result unused: the down called now gets its own.
    g_have_down = false;
    if (KickoffPending) {
        // The source is asked once the kick is set up.
        aai_build_kickoff(0);
        aai_build_kick_return(0);
        choose_players();
        fetch_down();
    } else {
        fetch_down();
        TypeofPlay = Offence.PlayType = g_down.play_type;
        Defence.PlayType = g_down.play_type == 20 ? 31 : g_down.play_type == 22 ? 30 : 10;
        setup_down();
    }
    PlaychosenOff = PlaychosenDef = 1;
    PlayCalled = 1;
}

void end_down() {
    const int32_t s = Offence.Direction == 4 ? 1 : -1;
    const int32_t x = g_down.from_spot ? BallX + s * g_down.x : s * g_down.x;
    FieldObject& ball = FieldObjects[BALL_OBJECT];
    ball.PosX = x * FIXED_ONE;
    ball.PosY = g_down.y * FIXED_ONE;
    KickOutX = x;
    if (g_down.carrier >= 0 && g_down.carrier < SIDE_PLAYERS) {
        const SideState& side = g_down.carrier_defence ? Defence : Offence;
        const int32_t object = side.StartIndex + g_down.carrier;
        FieldObjects[object].PosX = ball.PosX;
        FieldObjects[object].PosY = ball.PosY;
        PlayerWithBall = object;
        if (random_int(100) < STANDIN_HURT_PERCENT)
            playerdb_injure_player(&FieldPlayers[object], random_int(INJURY_DRAW_KINDS), object);
        CarrierWasInField = x > -FIELD_GOAL_LINE && x < FIELD_GOAL_LINE ? 1 : 0;
        if (kick(TypeofPlay)) KickoffTouched = 1;
    } else {
        PlayerWithBall = BALL_OBJECT;
    }
    if (g_down.pass != 0) {
        BallThrown = 1;
        BallCaught = g_down.pass == 1 ? 1 : 0;
        BallInAir = g_down.pass == 2 ? 1 : 0;
    }
    PlayIsOver = g_down.code;
    g_have_down = false;
    g_snapped = false;
}

}  // namespace

void standin_set_source(StandInSource source) {
    g_source = source;
    standin_reset_down();
}

int32_t standin_controllers_touched(int32_t team) { return g_touched[team == 1 ? 1 : 0]; }

void standin_reset_down() {
    g_have_down = false;
    g_snapped = false;
    g_live_ticks = 0;
    g_touched[0] = g_touched[1] = 0;
}

void standin_default_result(StandInResult* result) {
    *result = {};
    result->ticks = STANDIN_DOWN_TICKS;
    result->carrier = -1;
    if (KickoffPending || SafetyKick || FreeKickPlay) {
        result->play_type = 21;
        result->code = 3;
        result->carrier = 0;  // the returner, down at his own 25-yard line
        result->carrier_defence = 1;
        result->x = 250;
    } else if (TryPlay) {
        result->play_type = 22;
        result->code = 5;
        result->from_spot = 1;
    } else {
        result->play_type = 1;
        result->code = 3;
        result->carrier = 1;  // the runner, down where he started
        result->from_spot = 1;
    }
}

// The free kick after a safety is set up by the kicking game's builders between the plays; the
// stand-in fetches its down in the first step of that down, once the kick stands.
void standin_forget_down() { g_have_down = false; }

bool standin_has_source() { return g_source != nullptr; }

void standin_run_down() {
    for (int32_t k = 0; k < HumanControllers && k < MAX_CONTROLLERS; ++k) {
        const ControllerBits buttons = JOY_BUTTON_A | JOY_BUTTON_B | JOY_BUTTON_C | JOY_BUTTON_D;
        if (ControllerInput[k] & buttons) g_touched[ControllerTeam[k] == 1 ? 1 : 0] = 1;
    }
    // Without a source a simulated match runs the called plays themselves.
    if (!g_source && SimMode) return;
    if (g_snapped && !Snap) {
        // The down was reset without its result (end of a period, a foul, a stuck play): the next
        // down gets a result of its own.
        g_snapped = false;
        g_have_down = false;
    }
    if (Reset || PlayIsOver || !PlayCalled) return;
    if (FreeKickPlay) fetch_down();
    if (!g_have_down) return;  // a down set up from the playbooks is left to the scripts
    if (!Snap) {
        if (!Set) return;
        const bool human_idle = Offence.Human && !g_touched[Offence.Team];
        if (kickoff(TypeofPlay)) {
            // A kickoff or a free kick is set up by the kicking game's builders: a computer
            // kicker kicks through the kicking meter and his run-up, and the kick is the snap.
            // A human kicker kicks through the meter as well, unless he stays idle. The covering
            // team moves only from the kick on, so nobody is past the ball at the kick.
            if (human_idle && KickMeterStage < 2 && !BallKicked) kick_perform();
            return;
        }
        // A human offence snaps with its captain's button.
        if (Offence.Human && !kick(TypeofPlay) && !human_idle) return;
        rules_check_offsides();
        // The stand-in kicks its punts and field goals at the snap; the kicking meter stays out
        // of their way.
        if (kick(TypeofPlay)) BallKicked = 1;
        Snap = 1;
        GameUnderway = 1;
        g_live_ticks = 0;
        g_snapped = true;
        return;
    }
    if (!g_snapped) {
        // The kick has been made: the down runs from here.
        g_live_ticks = 0;
        g_snapped = true;
        return;
    }
    push_players();
    if (g_down.code == 0 || ++g_live_ticks < g_down.ticks) return;
    end_down();
}

void standin_dispatch_overlays() {
    if (CoinTossPending && !MenuOpen) {
        if (cointoss_run(Teams[0].Captain, Teams[1].Captain)) return;
        rules_set_wind();
        CoinTossPending = 0;
    }
    if (MenuOpen && (EndOfPeriod == 1 || EndOfPeriod == 2)) {
        // The end-of-period menu is closed at once; the end of the game ends the match.
        MenuOpen = 0;
        EndOfPeriod = 0;
    }
    if (MenuOpen && EndOfPeriod == 3) MatchQuit = 1;
    // Between the call and the snap the play clock and the game clock are shown.
    if (!SimMode && GameUnderway && PlayCalled && !Snap && !PlayIsOver && !Reset) hud_draw_play_clock();
    // No down is called once the game is over.
    if (MatchQuit || EndOfPeriod == 3) return;
    if (!PlayCalled && !MenuOpen && !PauseRequest && !TimeoutScreen && !Reset && !CoinTossPending) call_play();
}
