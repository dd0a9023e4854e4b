// The front end's live league for a test: set up for an era from scratch, with helpers to book
// results into the schedule.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "front/league_model.h"
#include "front/schedule_builder.h"
#include "front/standings.h"
#include "platform/menu_flags.h"
#include "platform/random.h"

namespace gmtest {

// A fresh league of the era: the league's and the front end's era set, every schedule entry
// emptied before the set-up copies the preset.
inline void fresh_league(int32_t era) {
    league_era = int16_t(era);
    menu_era = era;
    for (ScheduleGame& g : season_schedule) g = ScheduleGame{NO_TEAM, NO_TEAM, 0, 0, GAME_STATE_NONE};
    for (LeagueSlot& s : league_slots) {
        std::memset(&s, 0, sizeof s);
        s.team = -1;
        s.owner = -1;
    }
    league_pick = nullptr;
    league_pick_right = 0;
    league_pick_column_x = 110;
    season_init_era(era);
}

inline ScheduleGame& game_at(int32_t week, int32_t place) { return season_schedule[week * SCHEDULE_ROW + place]; }

inline void book(int32_t week, int32_t place, int16_t home_score, int16_t away_score) {
    ScheduleGame& g = game_at(week, place);
    g.home_score = home_score;
    g.away_score = away_score;
    g.state = GAME_STATE_PLAYED;
}

inline std::vector<int32_t> slot_teams() {
    std::vector<int32_t> out;
    for (int32_t s = 0; s < league_live_slots(); ++s) out.push_back(league_slots[s].team);
    return out;
}

inline int32_t slot_of(int32_t team) {
    for (int32_t s = 0; s < league_live_slots(); ++s) {
        if (league_slots[s].team == team) return s;
    }
    return -1;
}

}  // namespace gmtest
