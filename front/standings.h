// The standings: wins, losses and ties recounted from the played schedule, and the orderings
// that move the live league slots themselves (by conference and division, by percentage with
// the tie-break, for the draft, by name). Nothing is kept between calls.
#pragma once
#include <cstdint>

#include "front/league_model.h"

// The slots' team ids in their order before the last regrouping.
extern int16_t league_team_order[LEAGUE_SLOT_COUNT];

// Winning percentage 0-100 in the league's era: ties count half in 1997 and not at all before.
int16_t standings_percentage(int32_t wins, int32_t losses, int32_t ties);
// The percentage of a record with ties counting half, whatever the era.
int16_t standings_half_tie_percentage(int32_t wins, int32_t losses, int32_t ties);

void season_tally_standings(int16_t weeks, int16_t include_next);
void season_group_standings();
void season_sort_standings();
void season_sort_divisions_by_name();
void season_sort_league_by_name();
void season_sort_league_by_nickname();
void season_sort_divisions_by_nickname();
// Works on the season record's copy of the slots.
void season_move_placeholders_last();

// The tie-break and the draft order.
// 1 when the first team ranks ahead of the second.
int16_t pofflog_break_tie(uint16_t first, uint16_t second);
void pofflog_order_draft();
// The row of the season's final: the last post-season row whose first game has been played;
// -1 when the post-season has no played game.
int32_t pofflog_final_row();

// While one of these lives, each team's points are read from its team file once.
class TeamPointsMemo {
public:
    TeamPointsMemo();
    ~TeamPointsMemo();
    TeamPointsMemo(const TeamPointsMemo&) = delete;
    TeamPointsMemo& operator=(const TeamPointsMemo&) = delete;

private:
    bool outer_;
};
