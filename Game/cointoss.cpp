// The coin toss before the opening kickoff and before overtime: the visitors call, the coin
// falls, the winner chooses to kick, to receive or which goal to defend and the other team takes
// the remaining choice. The toss then decides which side kicks off and where each team attacks.
#include <utility>

#include "Game/engine.h"
#include "platform/random.h"

int32_t TossKicker = 0;
int32_t TossPlusEnd = 0;

namespace {

constexpr int32_t RECEIVE_PERCENT_ABOVE = 20;  // a computer captain receives when r > 20 of 100
constexpr int32_t CALM_WIND = 10;              // up to this strength the wind is no reason to choose a goal

}  // namespace

int32_t cointoss_random_side() { return random_int(2); }

int32_t cointoss_prefers_receive() {
    if (Quarter > 2) return 1;
    return random_int(100) > RECEIVE_PERCENT_ABOVE ? 1 : 0;
}

int32_t cointoss_takes_kick_choice() {
    if (WindSpeed <= CALM_WIND || Quarter >= 2) return 1;
    return random_int(2);
}

// In simulation every choice is drawn at once; a displayed match runs the toss frame by frame.
int32_t cointoss_run(int32_t home_captain, int32_t away_captain) {
    if (!SimMode) return cointoss_run_displayed(home_captain, away_captain);
    const int32_t call = cointoss_random_side();
    const int32_t r = cointoss_prefers_receive();
    const int32_t g = cointoss_random_side();
    const bool home_wins = random_int(2) == call;
    if (cointoss_takes_kick_choice()) {
        // The winner kicks or receives, the loser chooses the goal.
        TossKicker = home_wins ? r : 1 - r;
        TossPlusEnd = home_wins ? 1 - g : g;
    } else {
        // The winner chooses the goal, the loser kicks or receives.
        TossKicker = home_wins ? 1 - r : r;
        TossPlusEnd = home_wins ? g : 1 - g;
    }
    cointoss_apply();
    return 0;
}

void cointoss_apply() {
    const int32_t kicker = TossKicker & 1;
    const int32_t receiver = 1 - kicker;
    // The kicking team is the offence of the kickoff.
    if (Offence.Team != kicker) std::swap(Offence, Defence);
    Offence.Team = kicker;
    Defence.Team = receiver;
    Teams[kicker].Off = 1;
    Teams[kicker].Def = 0;
    Teams[receiver].Off = 0;
    Teams[receiver].Def = 1;
    FirstKickingTeam = kicker;
    if ((TossPlusEnd & 1) == kicker) {
        Offence.Direction = 0;
        Defence.Direction = 4;
    } else {
        Offence.Direction = 4;
        Defence.Direction = 0;
    }
    for (SideState* side : {&Offence, &Defence}) {
        side->StartIndex = side->Team == 0 ? 0 : SIDE_PLAYERS;
        side->FirstPlayer = &FieldPlayers[side->StartIndex];
        side->FirstObject = &FieldObjects[side->StartIndex];
        side->Captain = Teams[side->Team].Captain;
        side->Human = Teams[side->Team].Human;
        if (!Teams[side->Team].CoachMode) continue;
        side->Human = 0;
        for (int32_t s = 0; s < SIDE_PLAYERS; ++s) PlayerControlFlags[side->StartIndex + s] = -1;
    }
}
