// The Depth Chart screen: the selected team's players of each position in depth order, one unit
// (offence, defence, special teams) at a time as a field of position hot spots, with the actions
// that swap, insert and remove players of a position.
#pragma once
#include <cstdint>

#include "leaguedb/records.h"

struct ScreenRecord;

constexpr int32_t DEPTH_UNIT_COUNT = 3;
constexpr int32_t DEPTH_UNIT_POSITIONS = 11;
constexpr int32_t DEPTH_SHOWN = 15;  // players of a position that the list shows and edits
constexpr int32_t DEPTH_SPOT_W = 72;
constexpr int32_t DEPTH_SPOT_H = 40;

struct DepthSpot {
    int16_t position;
    int16_t x, y;
};
struct DepthUnit {
    int16_t count;
    DepthSpot spot[DEPTH_UNIT_POSITIONS];
};
extern const DepthUnit DEPTH_UNITS[DEPTH_UNIT_COUNT];
extern const char* const DEPTH_POSITION_NAMES[POSITION_COUNT];

// For each position of the current unit, its first 15 players in depth order.
struct DepthGrid {
    PlayerRecord* player[DEPTH_UNIT_POSITIONS][DEPTH_SHOWN];
    int16_t count[DEPTH_UNIT_POSITIONS];
};

// The screen's state, kept where the tests can see it.
struct DepthState {
    int16_t unit;
    int16_t position;  // index into the unit's positions
    DepthGrid grid;
    PlayerRecord* actions[TEAM_SLOTS];  // every player of the position, for the action list
    int16_t action_players;
    PlayerRecord* selected;
    int16_t row;  // of the last activated player, 0-14
};
extern DepthState depth_state;

// What an action asks the user to hear.
enum DepthOutcome : int32_t { DEPTH_DONE = 0, DEPTH_ONLY_PLAYER = 1, DEPTH_FULL = 2, DEPTH_CHOOSE = 3 };

int16_t depth_depth_chart_screen(ScreenRecord* screen);
// Refills the grid for the current unit.
void depth_fill_grid(TeamRecord* team);
// Makes a position of the unit current: its first player selected, row 0.
void depth_select_position(int32_t index);
// The action list of a position: every player holding it, then "  Insert..." and "  Remove".
// Returns the entry count (players + 2).
int32_t depth_fill_action_list(TeamRecord* team, int32_t index);
// Switches to a unit; false (and nothing changes) when it is the current one.
bool depth_switch_unit(TeamRecord* team, int32_t unit);
// Carries out entry i of the action list for the selected player; "  Insert..." answers
// DEPTH_CHOOSE when a player is to be chosen (then `depth_insert_player`).
int32_t depth_apply_action(TeamRecord* team, int32_t i);
// Puts a chosen player at the position before the remembered row.
void depth_insert_player(TeamRecord* team, PlayerRecord* player);
// After an action: the grid refilled, the first player selected.
void depth_refresh(TeamRecord* team);
