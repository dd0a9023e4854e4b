// The match statistics carried into the season at the end of a counted season or playoff game.
#include <cstdint>

#include "Game/engine.h"
#include "leaguedb/ingame.h"

namespace {

// Words that hold a longest value: the larger of the two values is kept, every other word is
// summed.
constexpr int32_t PLAYER_LONGEST[] = {5, 12, 16, 21, 26, 44, 48, 52};
constexpr int32_t TEAM_LONGEST[] = {4, 11, 14, 29, 39, 49, 54, 66};

template <int32_t N, size_t L>
void accumulate(int32_t (&total)[N], const int32_t (&game)[N], const int32_t (&longest)[L]) {
    for (int32_t w = 0; w < N; ++w) {
        bool is_longest = false;
        for (int32_t l : longest) is_longest = is_longest || l == w;
        if (is_longest) {
            if (game[w] > total[w]) total[w] = game[w];
        } else {
            // A total that would pass the largest value stays there (a season's time of
            // possession in 16.16 seconds can).
            const int64_t sum = int64_t(total[w]) + game[w];
            total[w] = sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : int32_t(sum);
        }
    }
}

}  // namespace

void gamestats_accumulate_season() {
    for (InGameTeam& team : Teams) {
        accumulate(team.season.w, team.this_game.w, TEAM_LONGEST);
        for (int32_t i = 0; i < team.player_count && i < TEAM_SLOTS; ++i) {
            InGamePlayer& p = team.players[i];
            accumulate(p.season.w, p.this_game.w, PLAYER_LONGEST);
            accumulate(p.career.w, p.this_game.w, PLAYER_LONGEST);
        }
    }
}
