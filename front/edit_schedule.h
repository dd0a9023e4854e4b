// The Edit Schedule screen: one week of the season's schedule as games and byes beside one
// team's whole season; teams are re-paired week by week, a team's game made a bye, or a new
// schedule of 4, 6, 8 or 10 weeks, of the era's length or at random is made.
#pragma once
#include <cstdint>

#include "front/league_model.h"

struct ScreenRecord;

constexpr uint16_t SCHED_MODE_TEAM = 0;      // T's opponent in a week changes
constexpr uint16_t SCHED_MODE_WEEK = 1;      // a team of a game of week W changes
constexpr uint16_t SCHED_MODE_BYE = 0xFFFF;  // a bye was just made
constexpr uint16_t SCHED_CANCELLED = 0xFFFF;
constexpr int32_t SCHED_BYE_ROW_TEAM = PLACEHOLDER_BYE;  // the team id of the "Bye" row

// The screen's state that the lists and edits share.
struct ScheduleEditState {
    int16_t team;    // T
    int16_t week;    // W
    uint16_t mode;   // SCHED_MODE_*
    int16_t column;  // 0 home, 1 away
    int16_t row;     // the chosen row of a week column
    // The rows of T's season: the week of each row.
    int16_t season_weeks[SCHEDULE_ROWS];
    int16_t season_rows;
    // The rows of week W's columns: the game place of each row.
    int16_t column_games[SCHEDULE_ROW];
    int16_t games;  // games of week W that are not byes
    int16_t byes;   // bye entries of week W
    int16_t away_byes[SCHEDULE_ROW];
    int16_t away_bye_count;
    int16_t home_byes[SCHEDULE_ROW];
    int16_t home_bye_count;
    // The teams behind the rows of the opponent list; the last row is the bye.
    uint16_t opponents[LEAGUE_SLOT_COUNT + 1];
    int16_t opponent_count;
    // The teams behind the rows of the team list.
    uint16_t teams[LEAGUE_SLOT_COUNT];
    int16_t team_count;
};
extern ScheduleEditState sched_edit;

int16_t sched_edit_schedule_screen(ScreenRecord* screen);
void sched_edit_schedule_frame(int32_t k, int32_t phase);
uint16_t sched_choose_season_length(int32_t picture);

void sched_fill_week_list();
void sched_fill_team_list();
void sched_fill_team_season(int32_t team);
void sched_fill_week_columns(int32_t week);
void sched_fill_opponent_list(int32_t week, int32_t team);

// The games of a week that the screen works on.
int32_t sched_week_places();
// The edits: in week `week`, team `team` gets opponent `other` (a bye for the "Bye" row); in week
// W, the team in column `column` of game place `place` is replaced by `other`.
void sched_set_opponent(int32_t week, int32_t team, int32_t other);
void sched_make_bye(int32_t week, int32_t team);
void sched_set_column_team(int32_t week, int32_t place, int32_t column, int32_t other);
// A choice 0-5 of the New Schedule pop-up.
void sched_apply_new_schedule(uint16_t choice);
