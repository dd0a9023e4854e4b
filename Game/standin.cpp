// The stand-in for the plays: until the play calling, the play set-up, the AI and the ball steps
// exist, it calls each down, lines the players up where their points are, snaps or kicks, and
// ends the down after a number of ticks with the result its source gives.
#include <initializer_list>

#include "Game/engine.h"

namespace {

constexpr int32_t STANDIN_DOWN_TICKS = 96;  // 6 s of simulated time

StandInSource g_source = nullptr;
StandInResult g_down = {};
bool g_have_down = false;  // the coming or running down has its result
bool g_snapped = false;    // that down has been snapped
int32_t g_live_ticks = 0;

bool kick(int32_t type) { return type == 20 || type == 21 || type == 210 || type == 2100 || type == 22; }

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
        ChasePoint& p = side.Chase[CHASE_PER_PLAYER * s];
        p = {};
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

void call_play() {
    fetch_down();
    if (KickoffPending) {
        aai_build_kickoff(0);
        aai_build_kick_return(0);
    } else {
        TypeofPlay = Offence.PlayType = g_down.play_type;
        Defence.PlayType = g_down.play_type == 20 ? 31 : g_down.play_type == 22 ? 30 : 10;
        ai_setup_play_actions();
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
        CarrierWasInField = x > -FIELD_GOAL_LINE && x < FIELD_GOAL_LINE ? 1 : 0;
        if (kick(TypeofPlay)) KickoffTouched = 1;
    } else {
        PlayerWithBall = BALL_OBJECT;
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

void standin_reset_down() {
    g_have_down = false;
    g_snapped = false;
    g_live_ticks = 0;
}

void standin_default_result(StandInResult* result) {
    *result = {};
    result->ticks = STANDIN_DOWN_TICKS;
    result->carrier = -1;
    if (KickoffPending || SafetyKick) {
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

void ai_setup_play_actions() {
    const int32_t s = Offence.Direction == 4 ? 1 : -1;
    line_up(Offence, -s);
    line_up(Defence, s);
}

void aai_build_kickoff(int32_t /*side*/) {
    fetch_down();
    const int32_t s = Offence.Direction == 4 ? 1 : -1;
    TypeofPlay = Offence.PlayType = 21;
    BallX = -200 * s;
    BallY = 0;
    FieldObjects[BALL_OBJECT].PosX = BallX * FIXED_ONE;
    FieldObjects[BALL_OBJECT].PosY = 0;
    line_up(Offence, -s);
}

void aai_build_kick_return(int32_t /*side*/) {
    Defence.PlayType = 33;
    line_up(Defence, Offence.Direction == 4 ? 1 : -1);
}

void ai_run_all_actions() {
    if (g_snapped && !Snap) {
        // The down was reset without its result (end of a period, a foul, a stuck play): the next
        // down gets a result of its own.
        g_snapped = false;
        g_have_down = false;
    }
    if (Reset || PlayIsOver || !PlayCalled) return;
    if (!Snap) {
        if (!Set) return;
        rules_check_offsides();
        Snap = 1;
        GameUnderway = 1;
        g_live_ticks = 0;
        g_snapped = true;
        return;
    }
    if (g_down.code == 0 || ++g_live_ticks < g_down.ticks) return;
    end_down();
}

void hud_dispatch_overlays() {
    if (CoinTossPending && !MenuOpen) {
        cointoss_apply();
        rules_set_wind();
        CoinTossPending = 0;
    }
    if (MenuOpen && (EndOfPeriod == 1 || EndOfPeriod == 2)) {
        // The end-of-period menu is closed at once; the end of the game ends the match.
        MenuOpen = 0;
        EndOfPeriod = 0;
    }
    if (MenuOpen && EndOfPeriod == 3) MatchQuit = 1;
    if (!PlayCalled && !MenuOpen && !PauseRequest && !TimeoutScreen && !Reset && !CoinTossPending) call_play();
}
