// The Roster screen and the roster rules: the era limits, the free-agent pool as the front end
// keeps it, signing, releasing and editing players, the computer's trim of a roster above its
// limit, and the player-list views that the Trade, Draft and Depth Chart screens reuse (the list
// of a position group, its rows with per-position columns, a player's detail block and face, and
// the "+Sign Player" chooser).
#pragma once
#include <cstdint>

#include "leaguedb/records.h"

struct ScreenRecord;
struct TextList;

constexpr int32_t ROSTER_CAPACITY = TEAM_SLOTS;  // a roster is full at 90 players
constexpr int32_t POSITION_GROUP_COUNT = 9;
constexpr int32_t ROSTER_COLUMN_COUNT = 25;
constexpr int32_t COLUMN_ORDER_LENGTH = 22;
constexpr int32_t INJURY_CODES = 30;
constexpr int32_t EDITOR_VALUES = 19;  // indexes 2-20 of a position's column order
constexpr int32_t ROSTER_SCREEN = 9;
constexpr int32_t TRADE_SCREEN = 12;
constexpr uint16_t NO_GROUP = 65535;

// The most players an era's roster keeps.
extern const int16_t ROSTER_LIMITS[4];

struct FreeAgentPool {
    PlayerRecord* players[FREE_AGENT_CAPACITY];
    int16_t count;
};

struct PositionGroup {
    const char* name;
    int8_t positions[3];  // in list order; -1 ends
};
extern const PositionGroup POSITION_GROUPS[POSITION_GROUP_COUNT];

struct RosterColumn {
    const char* long_name;
    const char* short_name;
    int16_t min, max;
};
extern const RosterColumn ROSTER_COLUMNS[ROSTER_COLUMN_COUNT];

struct ColumnOrder {
    uint8_t codes[COLUMN_ORDER_LENGTH];
    uint8_t highlight_first, highlight_last;
};
// Per position 0-16.
extern const ColumnOrder POSITION_COLUMN_ORDER[POSITION_COUNT];
extern const char* const INJURY_NAMES[INJURY_CODES];
// Per era and position: a player deeper than this at his primary position may be trimmed.
extern const int32_t TRIM_KEEP_DEPTHS[4][POSITION_COUNT];

// Where the group lists come from.
enum ListSource : int32_t { LIST_FROM_POOL = 0, LIST_FROM_TEAM = 1, LIST_FROM_DRAFT = 2 };
extern int32_t rostlog_list_source;
// The draft pool as the Draft keeps it: a pointer list with its count.
extern PlayerRecord** rostlog_draft_pool;
extern int32_t rostlog_draft_count;
// The free-agent pool while the Roster screen or a trim holds it; null otherwise.
extern FreeAgentPool* free_agent_pool;

// --- the free-agent pool -------------------------------------------------------------------------
// Allocates a pool and reads "102.fpf" into it (a missing file is created empty). A list the
// reader refuses gives an empty pool. Null when memory runs out.
FreeAgentPool* rostlog_load_pool();
void rostlog_free_pool(FreeAgentPool** pool);
// Writes the pool as player list 102.
int32_t rostlog_save_pool(const FreeAgentPool* pool);
// Takes a player out of the team into the pool's next slot; 0 (and no change) when the pool is
// full or the player is not on the team.
int32_t rostlog_release_to_pool(TeamRecord* team, PlayerRecord* player, FreeAgentPool* pool);
// Takes pool entry `index` out of the pool (the others keep their order).
void rostlog_take_from_pool(FreeAgentPool* pool, int32_t index);

// --- groups, columns and cells -------------------------------------------------------------------
// The players of a group: from the list source (the pool or the draft pool) when no team is
// given, that team's depth charts otherwise. `out` holds at least the source's size (90 for a
// team, 1600 for the pool, the draft pool's count). Returns the count.
int32_t rostlog_group_players(TeamRecord* team, int32_t group, PlayerRecord** out);
// The size a group list of that source needs.
int32_t rostlog_group_capacity(const TeamRecord* team);
uint16_t rostlog_group_of_position(uint16_t position);
uint16_t rostlog_position_for_group(const PlayerRecord* player, uint16_t group);
int32_t rostlog_best_held_rating(const PlayerRecord* player);
// The column order of a group: that of its first position.
const ColumnOrder& rostlog_group_order(int32_t group);
// The text of one cell of a column code for a group.
void rostlog_cell_text(const PlayerRecord* player, int32_t code, int32_t group, char* out, int32_t size);
// A player's value of a column code (0 for the codes that show no field).
int32_t rostlog_field_value(const PlayerRecord* player, int32_t code);
void rostlog_set_field_value(PlayerRecord* player, int32_t code, int32_t value);
// The detail block's injury text below "Out For": "Season" above 18 weeks, else "%d weeks"
// without its last letter for one week.
void rostlog_out_for_text(int32_t weeks_out, char* out, int32_t size);
// The name typed in the editor back into the player's fields: "LAST, FIRST" and "FIRST LAST"
// both give the two parts; "LAST," only the last name.
void rostlog_store_edited_name(PlayerRecord* player, const char* typed);

// --- views -----------------------------------------------------------------------------------------
int32_t rostlog_create_group_listbox(int32_t x, int32_t y, int32_t picture);
int32_t rostlog_create_player_list(int32_t x, int32_t y);
void rostlog_fill_player_list(int32_t list, PlayerRecord* const* players, int32_t count);
void rostlog_draw_player_rows(PlayerRecord* const* players, int32_t count, int32_t group, int32_t list);
void rostlog_draw_player_detail(const PlayerRecord* player, int32_t x, int32_t y, int32_t group, int32_t first_index,
                                int32_t count);
int32_t rostlog_load_face(const PlayerRecord* player, int32_t previous);

// --- rules -------------------------------------------------------------------------------------------
int32_t rostlog_choose_free_agent(int32_t panel_picture, PlayerRecord** out, TeamRecord* team, int32_t position);
void rostlog_sign_player(PlayerRecord* player, TeamRecord* team);
int32_t rostlog_player_weight(const PlayerRecord* player);
int32_t rostlog_edit_player(PlayerRecord* player, int32_t position, TeamRecord* team);
int32_t rostlog_slot_of_team(int32_t team);
// Mode other than -1: the players above the era limit; -1: the computer's trim.
int32_t rostlog_trim_roster(int32_t team, int32_t mode);
// The question asked when the roster is left above its limit; 0 when within it.
int32_t rostlog_leave_question(TeamRecord* team, int32_t era, char* out, int32_t size);
// Signs pool entry `index` onto the team: 0 done, 1 the roster is full, -1 no such entry.
int32_t rostlog_sign_from_pool(TeamRecord* team, FreeAgentPool* pool, int32_t index);

int16_t rostlog_roster_screen(ScreenRecord* screen);

// The messages of the rules.
extern const char* const ROSTER_FULL_TEXT;
extern const char* const POOL_FULL_TEXT;
