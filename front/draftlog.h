// The Draft screen: at the end of a season older players retire, a pool of new players is made,
// and every league team picks one of them in each of six rounds, the computer for its own teams
// and the users for theirs; the last button writes the teams and turns the players nobody took
// into free agents.
#pragma once
#include <cstdint>

#include "front/league_tables.h"
#include "leaguedb/records.h"

struct ScreenRecord;

constexpr int32_t DRAFT_ROUNDS = 6;
constexpr int32_t RETIRE_THRESHOLD = 70;
constexpr int32_t DRAFT_EXTRA_PLAYERS = 50;  // the pool holds this many more than the rounds take
constexpr int32_t DRAFT_GROUPS = 9;
constexpr int32_t DRAFT_LIST_MAX = 400;  // pool players of one group shown at a time
constexpr int32_t DRAFT_PAUSE = 32760;   // the computer's pause between the steps of a pick
constexpr int32_t DRAFT_PAUSE_FAST = 3276;

// Picture slots of the Draft screen, in the order its set-up loads them.
constexpr int32_t DRAFT_PANEL_SLOT = 5;
constexpr int32_t DRAFT_TITLE_SLOT = 6;
constexpr int32_t DRAFT_LIST_BOX_SLOT = 7;
constexpr int32_t DRAFT_DIGITS_SLOT = 8;
constexpr int32_t DRAFT_GLOW_SLOT = 9;  // COMGL32, HUMGL32, COMGL50, HUMGL50, COMGLOW, HUMGLOW

// Computer-turn states.
enum DraftTurnState : int16_t { DRAFT_TURN_PICK = 0, DRAFT_TURN_SHOW_PLAYER = 5, DRAFT_TURN_SHOW_TEAM = 6 };

// The draft's state: the order of league slots, the auto mode per slot (0 the owner picks, 1 the
// computer picks for him until the round ends, 2 until the draft ends), the pick index (-2
// before the first round, -1 between rounds, else the position in the order) and the round.
extern uint16_t draft_order[LEAGUE_SLOT_COUNT];
extern int16_t draft_auto_mode[LEAGUE_SLOT_COUNT];
extern int16_t draft_pick_index;
extern int16_t draft_round;
extern int16_t draft_group;
extern PlayerRecord** draft_pool;
extern int32_t draft_pool_count;
extern int16_t draft_turn_state;
extern int32_t draft_turn_timer;
extern PlayerRecord* draft_turn_player;  // null while the turn shows a lost pick
extern int32_t draft_turn_team;

int16_t draftlog_draft_screen(ScreenRecord* screen);
// Takes every player whose retirement index is above the threshold out of his team.
void draftlog_retire_players(int32_t list_size, int32_t threshold, TeamRecord* const* teams, int32_t count);
// Age x 100 / his best rating at a position he holds (a divisor of 0 counts as 1).
int32_t draftlog_retire_index(const PlayerRecord* p);
// Reads the team file of every real team of the league into draft_teams and lists their slots,
// fewest wins first, equal wins in slot order. `count` receives the number of teams read.
void draftlog_build_order(uint16_t* order, int16_t* count);
// Picks a pool player for the team and adds him to it; 1, or 0 when the team has no room (or the
// pool no player), in which case nothing changes.
int32_t draftlog_computer_pick(TeamRecord* team, PlayerRecord** out_player, int32_t* out_position, int32_t* out_spare);
// One frame of the computer's pick for the slot at `pick`; returns `pick`, or `pick` + 1 when the
// turn is over.
int16_t draftlog_computer_turn(int16_t pick, uint16_t slot, PlayerRecord** shown, int32_t* count);
// Clears the season statistics of the draft teams, writes and frees them, makes the undrafted
// players free agents and frees the pool.
void draftlog_finish_draft(PlayerRecord** pool, int32_t count);
// The pool players of a position group, in pool order.
void draftlog_show_group(int32_t group, PlayerRecord** out, int32_t* count);
int32_t draftlog_slot_owned(int32_t slot);
// The first letter of the owner's name and the first after its first blank.
void draftlog_initials(const char* owner, char* out);

// The position group of a position (0-8), and a player's position for a group: his position in
// the group's unit, -1 for none.
int32_t draftlog_group_of_position(int32_t position);
int32_t draftlog_position_for_group(const PlayerRecord* p, int32_t group);
// The draft team of a league slot; null when none was read.
TeamRecord* draftlog_team_of_slot(int32_t slot);
// Frees the draft teams without writing them.
void draftlog_free_teams();
