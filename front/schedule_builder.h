// The schedule builder: each era's fixed template of weeks and games, filled from the league's
// division lists in standings order or shuffled.
#pragma once
#include <cstdint>

#include "front/league_model.h"

void sched_build_schedule(int16_t teams_per_division, int16_t divisions, int16_t weeks, int16_t reserved,
                          uint16_t shuffle);
void sched_set_season_length(int16_t first_week);

// One entry of a template: list and position (list 0-5, position 0-7) or a fixed team id, and
// whether it is written as a bye.
struct TemplateGame {
    int8_t home_list;  // -1: home_pos holds a fixed team id
    int8_t home_pos;
    int8_t away_list;
    int8_t away_pos;
    bool bye;
};
// The era's template: weeks x games entries; false for an era outside 0-3.
bool sched_template(int32_t era, const TemplateGame** games, int32_t* weeks, int32_t* games_per_week);
