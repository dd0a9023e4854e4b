// The play-calling screen: before every down both sides call a formation of their playbook and
// one of its plays.
#include "Game/engine.h"

namespace {

constexpr int32_t COMPUTER_CALL_WAIT = 6 << 16;    // both sides computer-played, drawn match
constexpr int32_t SIMULATED_CALL_WAIT = 29 << 16;  // the same in simulation

bool side_human(const SideState& side) { return !SimMode && side.Human != 0; }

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
