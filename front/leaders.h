// The League Leaders screen: the league's players, or its teams, ranked by one statistic of a
// category on their last game, season or career, six columns of the category shown at a time.
#pragma once
#include <cstdint>

#include "front/league_tables.h"

struct ScreenRecord;
struct TextList;

constexpr int32_t LEADER_COLUMN_COUNT = 538;
constexpr int32_t LEADER_CATEGORY_COUNT = 56;
constexpr int32_t LEADER_CATEGORY_COLUMNS = 23;
constexpr int32_t LEADER_PLAYER_CATEGORIES = 10;
constexpr int32_t LEADER_TEAM_CATEGORIES = 13;
// Special column ids of the player rows.
constexpr int32_t LEADER_ID_POSITION = 190;
constexpr int32_t LEADER_ID_JERSEY = 191;
constexpr int32_t LEADER_ID_TEAM = 314;
constexpr int16_t LEADER_NO_KEY = -1;

struct LeaderColumn {
    char heading[8];  // as stored: "%%" stands for one "%"
    int16_t key;      // the league sort's column; LEADER_NO_KEY none
};
struct LeaderCategory {
    int16_t ids[LEADER_CATEGORY_COLUMNS];
    int16_t colour_first, colour_last;
    int16_t count;
};
// Column ids: 0-90 player season, 101-189 player career, 315-405 player last game, 192-313 team
// season, 416-537 team last game. Category rows: 0-9 player season, 10-19 player career, 20-32
// team season, 33-42 player last game, 43-55 team last game.
extern const LeaderColumn* const LEADER_COLUMNS;
extern const LeaderCategory* const LEADER_CATEGORIES;
extern const char* const LEADER_PLAYER_CATEGORY_NAMES[LEADER_PLAYER_CATEGORIES];
extern const char* const LEADER_TEAM_CATEGORY_NAMES[LEADER_TEAM_CATEGORIES];

// The screen's state; `leaders_team_mode` (rows are teams) and `leaders_block` (0 last game,
// 1 season, 2 career) are the league tables' own.
extern int16_t leaders_category;
extern int16_t leaders_direction;  // -1 largest first, 1 smallest first
extern int16_t leaders_first_column;
extern int16_t leaders_column;  // -1 none
extern int16_t leaders_column_mode;
extern int16_t leaders_row_count;
extern PlayerRecord** leaders_players;
extern int32_t leaders_player_count;
extern TeamRecord* leaders_team_rows[LEAGUE_SLOT_COUNT];
extern int32_t leaders_team_count;
// The leader list and the category box of the screen's layer; -1 none.
extern int32_t leaders_list;
extern int32_t leaders_box;

int16_t leaders_league_leaders_screen(ScreenRecord* screen);
// The text of a column for a player or a team row (on the current block); an id outside 0-537 or
// without a value gives "". Returns the text.
const char* leaders_stat_value(const PlayerRecord* player, const TeamRecord* team, int32_t category_row,
                               int32_t column_id, char* out);
// The category row shown for the current kind, scope and category; and the row whose keys sort.
int32_t leaders_shown_row();
int32_t leaders_sort_row();
// Sorts by the column at position p of the category and fills the list (when it exists).
void leaders_build_list(int32_t unused, int32_t position);
void leaders_draw_rows(void* const* rows, int32_t count, int32_t category, const TextList* list);
void leaders_create_list();
void leaders_create_category_box();
void leaders_fill_categories();
int32_t leaders_choose_scope();
void leaders_frame_callback(int32_t layer, int32_t phase);
// Frees the loaded league players.
void leaders_free_lists();
// A heading as shown: every "%%" becomes "%".
void leaders_shown_heading(const char* stored, char* out, int32_t size);
