// What runs over the match between the ticks of a simulated match: the coin toss at the start
// and before overtime, and the calling of both plays before every down. A drawn match, and a
// match whose downs a stand-in source calls, keep the stand-in's dispatch.
#include "Game/engine.h"

int32_t PlayCallTimer = 0;

namespace {

constexpr int32_t COMPUTER_CALL_WAIT = 6 << 16;    // both sides computer-played, drawn match
constexpr int32_t SIMULATED_CALL_WAIT = 29 << 16;  // the same in simulation

bool side_human(const SideState& side) { return !SimMode && side.Human != 0; }

// A coin toss falls due at the start and before overtime. Nobody closes an end-of-period menu in
// simulation, so the toss does not wait for one there.
void run_coin_toss() {
    if (EndOfPeriod == 1 || EndOfPeriod == 2) EndOfPeriod = 0;
    if (EndOfPeriod != 0) return;
    if (cointoss_run(Teams[0].Captain, Teams[1].Captain)) return;
    rules_set_wind();
    CoinTossPending = 0;
    OpeningDirection = Offence.Direction;
}

}  // namespace

void hud_play_calling_screen() {
    if (SpecialRowsMode == -1) playcall_set_special_teams();
    playcall_set_special_teams();
    if (SpecialRowsMode != 2) playcall_computer_timeouts();
    // A time-out starts the between-plays step again: the plays are called after it.
    if (PlayCalled || Reset) return;

    const bool offence_human = side_human(Offence);
    const bool defence_human = side_human(Defence);
    if (!offence_human && !defence_human) {
        PlayCallTimer += DT;
        if (PlayCallTimer < (SimMode ? SIMULATED_CALL_WAIT : COMPUTER_CALL_WAIT)) return;
        PlayCallTimer = 0;
        ai_call_play(0);
        ai_call_play(1);
    } else {
        if (!offence_human && !PlaychosenOff) {
            PlayCallTimer += DT;
            if (PlayCallTimer < COMPUTER_CALL_WAIT && SpecialRowsMode != 2) return;
            PlayCallTimer = 0;
            ai_call_play(0);
        }
        if (!defence_human && !PlaychosenDef) {
            if (!PlaychosenOff) return;
            ai_call_play(1);
        }
    }
    if (!PlaychosenOff) return;
    if (!PlaychosenDef) {
        ClockHold = 1;
        return;
    }
    for (const InGameTeam& team : Teams) {
        if (!team.CoachMode) continue;
        SideState& side = team.Off ? Offence : Defence;
        side.Human = 0;
    }
    for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) Moveable[i] = 1;
    ClockHold = PlaychosenOff = PlaychosenDef = 0;
    ai_setup_play_actions();
    PlayCalled = 1;
    if (!SimMode) winddraw_free_art();
}

void hud_dispatch_overlays() {
    if (!SimMode || standin_has_source()) {
        standin_dispatch_overlays();
        return;
    }
    DebugPageShown = 0;
    if (CoinTossPending) {
        run_coin_toss();
        return;
    }
    // No down is called once the game is over.
    if (MatchQuit || EndOfPeriod == 3) return;
    if (!PlayCalled && !MenuOpen && !PauseRequest && !TimeoutTaken && !TimeoutScreen && !Reset)
        hud_play_calling_screen();
}
