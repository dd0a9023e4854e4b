// Putting players and teams in order: the league's players in one pointer list, one column
// comparator over stored and derived statistics, a quicksort over pointer arrays, the sort by
// rating per year of age and the per-position strength score of a team.
#pragma once
#include <cstdint>

#include "leaguedb/records.h"
#include "leaguedb/season.h"

constexpr int32_t LEAGUE_TEAMS_MAX = 30;
extern TeamRecord* statdb_league_teams[LEAGUE_TEAMS_MAX];

// Per-era needed players at each position for the strength score.
extern const uint8_t statsort_needed_counts[ERA_COUNT][POSITION_COUNT];

// Reads the team files of the season's teams and lists their players, team by team in slot
// order; each listed player's "Rate" word (6) of his three statistics blocks becomes his rating
// at QB. Returns the number listed; 0 (and no list) when the season has no teams or memory ran
// out.
int32_t statdb_load_league_players(PlayerRecord*** out_list, const SeasonRecord* season);
void statdb_free_league_players(PlayerRecord*** list);

// Rows are player records, or team records while the League Leaders show teams. Direction 1
// puts the smallest first, -1 the largest. Both return 1.
int32_t statsort_sort_players(void** rows, int32_t count, int32_t column, int32_t direction);
int32_t statsort_sort_players_plain(void** rows, int32_t count, int32_t column, int32_t direction);
inline int32_t statsort_sort_players(PlayerRecord** rows, int32_t count, int32_t column, int32_t direction) {
    return statsort_sort_players(reinterpret_cast<void**>(rows), count, column, direction);
}
inline int32_t statsort_sort_players_plain(TeamRecord** rows, int32_t count, int32_t column, int32_t direction) {
    return statsort_sort_players_plain(reinterpret_cast<void**>(rows), count, column, direction);
}
void statsort_quicksort(void** rows, int32_t first, int32_t last, int32_t column, int32_t direction);
// 1 when a's value in the column is greater, else -1; column 0 gives the name comparison's sign.
// Columns 0 and 1 always take the rows as players; the others follow the League Leaders mode.
int32_t statsort_compare_column(const void* a, const void* b, int32_t column);
int32_t statsort_compare_names(const PlayerRecord* a, const PlayerRecord* b);
void statsort_sort_by_youth(PlayerRecord** players, int32_t count);
void statsort_position_strengths(TeamRecord* team, int32_t* out);
