// What runs over the match between the ticks of a simulated match: the coin toss at the start
// and before overtime, and the calling of both plays before every down. A drawn match, and a
// match whose downs a stand-in source calls, keep the stand-in's dispatch.
#include "Game/engine.h"

int32_t PlayCallTimer = 0;

namespace {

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
