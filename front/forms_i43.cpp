// Least forms of what the GAME screen, the users and the Season Play screen bring, so that the
// season screens run: the match values, the selected team, a GAME screen whose stand-in match
// books a fixed result for the pairing, and the year display.
#include <cstdio>

#include "front/contseas.h"
#include "front/flufflog.h"
#include "front/league_model.h"
#include "front/pcfluff.h"
#include "leaguedb/teamfile.h"
#include "platform/menu_flags.h"

uint16_t match_home_team = 0;
uint16_t match_away_team = 0;
uint16_t match_home_owner = 6;
uint16_t match_away_owner = 6;
uint16_t match_coin_side = 0;
uint16_t human_controller_count = 1;
int16_t league_selected_slot = 0;
int16_t league_selected_team = 0;
TeamRecord* selected_team_record = nullptr;

namespace {

// The screen that started the game: the caller of a simulated game, else three links up.
int32_t game_origin(const ScreenRecord* screen) {
    if (!screen) return -1;
    if (menu_simulate_flag) return screen->back;
    int32_t s = screen->back;
    for (int32_t k = 0; k < 2 && s >= 0 && s < SCREEN_COUNT; ++k) s = screen_table[s].back;
    return s;
}

}  // namespace

int16_t menu_game_screen(ScreenRecord* screen) {
    const int32_t origin = game_origin(screen);
    if (origin == 3 || origin == 28) {
        const int32_t week = league_format.w[FMT_WEEK];
        const int32_t place = season_game_index;
        if (week >= 0 && week < SCHEDULE_ROWS && place >= 0 && place < SCHEDULE_ROW) {
            ScheduleGame& g = season_schedule[week * SCHEDULE_ROW + place];
            // A result that depends only on the pairing, the week and the year.
            uint32_t h = uint32_t(g.home) * 2654435761u ^ uint32_t(g.away) * 40503u ^ uint32_t(week) * 977u ^
                         uint32_t(season_year_offset) * 131u;
            h ^= h >> 13;
            h *= 0x5bd1e995u;
            h ^= h >> 15;
            g.home_score = int16_t(3 * (h % 5) + 7 * ((h >> 4) % 4));
            g.away_score = int16_t(3 * ((h >> 8) % 5) + 7 * ((h >> 12) % 4));
            g.state = GAME_STATE_PLAYED;
            ++season_game_index;
            league_save_season();
        }
    }
    return int16_t(origin == 28 ? -28 : origin == 3 ? -3 : -1);
}

void contseas_draw_year(int32_t digit_picture, int32_t x_offset) {
    static constexpr int16_t PLACE[4][2] = {{456, 104}, {98, 94}, {473, 77}, {458, 82}};
    const int32_t era = league_era < 0 || league_era > 3 ? 3 : league_era;
    int32_t year = 1932 + season_year_offset;
    for (int32_t i = 3; i >= 0; --i, year /= 10)
        pcfluff_draw_picture(PLACE[era][0] + x_offset + 26 * i, PLACE[era][1], digit_picture, year % 10, 10);
}
