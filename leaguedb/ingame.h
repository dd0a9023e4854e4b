// The two teams of a match as the engine plays them: built from the team files (or, for an
// exhibition, from the team source data), with depth rows per position and the loaded plays,
// and written back into the team files at the end of a counted game.
#pragma once
#include <cstddef>
#include <cstdint>

#include "leaguedb/playdb.h"
#include "leaguedb/records.h"

constexpr int32_t ON_FIELD = 11;
constexpr int32_t DEPTH_ROW = 10;       // holders kept per position in the depth rows
constexpr int32_t POSITION_WORDS = 18;  // 17 positions and a spare word
constexpr int32_t PLAY_ROWS = 14;       // working table: 0-5 offence, 6 offence special teams,
                                        // 7-12 defence, 13 defence special teams
constexpr int32_t PLAYS_PER_ROW = 12;
constexpr int32_t FORMATION_NAME = 16;
constexpr int32_t IN_GAME_NAME = 40;

struct InGamePlayer {
    char name[IN_GAME_NAME];  // first name, one blank, last name
    int32_t team;
    uint32_t id;
    int32_t pos[3];        // current offence, defence and special-teams positions, -1 none
    int32_t depth[3];      // current depths in those units
    int32_t built_pos[3];  // as built, unchanged during the match
    int32_t built_depth[3];
    int32_t height;
    int32_t weight;
    int32_t age;
    int32_t handedness;
    int32_t attr[13];  // SPD ACL AGI STR INT REA END PSS PSA HND FMB BTK TCK
    int32_t fatigue;   // 0-100
    int32_t kick[4];   // KIA KST PUA PST
    int32_t agr;
    int32_t injury[3];  // injury kinds, 0 = free slot
    int32_t jersey;
    int32_t weeks_out;
    int32_t injury_plays[3];  // plays left out of this game for the injury in the matching slot
    int32_t PlayedThisPeriod;
    int32_t LeftThisPeriod;
    int32_t index;  // 0..count-1
    int32_t face;
    PlayerStats this_game;
    PlayerStats career;
    PlayerStats season;
};
static_assert(sizeof(InGamePlayer) == 932);
static_assert(offsetof(InGamePlayer, team) == 40 && offsetof(InGamePlayer, built_pos) == 72);
static_assert(offsetof(InGamePlayer, attr) == 112 && offsetof(InGamePlayer, fatigue) == 164);
static_assert(offsetof(InGamePlayer, kick) == 168 && offsetof(InGamePlayer, injury) == 188);
static_assert(offsetof(InGamePlayer, PlayedThisPeriod) == 220 && offsetof(InGamePlayer, this_game) == 236);

struct InGameTeam {
    uint32_t id;
    int32_t player_count;  // players are packed in entries 0..count-1
    int32_t Off;
    int32_t Def;
    int32_t Human;
    int32_t AutoSub;
    int32_t CoachMode;
    int32_t Captain;
    int32_t on_field[ON_FIELD];  // team index of the player in each on-field slot, -1 empty
    int32_t unused[ON_FIELD];
    int32_t TimeOuts;
    int32_t position_count[POSITION_WORDS];
    uint8_t depth_rows[POSITION_WORDS][DEPTH_ROW];
    InGamePlayer players[TEAM_SLOTS];
    Play* play_table[PLAY_ROWS][PLAYS_PER_ROW];
    char play_table_names[PLAY_ROWS][FORMATION_NAME];
    PlaybookTables loaded;  // the playbook's formations and plays, rows 0-5 of each side
    TeamStats this_game;
    TeamStats season;
};

extern InGameTeam Teams[2];  // 0 home, 1 away
extern int8_t HomeTeamId;
extern int8_t AwayTeamId;
extern const int32_t EraTeamBounds[ERA_COUNT + 1];  // {0, 8, 21, 47, 77}

// The match values that the team loading reads and the playbook reload sets. They belong to the
// match engine, which hands them over with playerdb_set_match_link before a match is loaded.
struct PlayerdbMatchLink {
    const int32_t* game_type;            // 0 exhibition, 1 season, 2 playoff
    const int32_t* era;                  // 0-3
    const int32_t* home_playbook_owner;  // 0-5 a user's playbook slot, 6 the team's own
    const int32_t* away_playbook_owner;
    int32_t* reset;
    int32_t* skip_between_wait;
    int32_t* special_rows_mode;
    void (*restore_play_tables)();  // refills the working play tables from the loaded ones
    // What the fatigue and injury rules read and write of the match (see leaguedb/fatigue.h).
    const int32_t* sim_mode = nullptr;             // fatigue neither rises nor falls while simulating
    const int32_t* off_slot_type = nullptr;        // 11 player types of the slots of the play being run
    const int32_t* offence_start_index = nullptr;  // first object of the side with the ball: 0 or 11
    char* injury_notice_text = nullptr;            // INJURY_NOTICE_TEXT bytes
    int32_t* injury_notice_shown = nullptr;
    int32_t* injury_notice_away = nullptr;   // the injured player is an away player
    int32_t* injury_notice_timer = nullptr;  // 16.16 s
    int32_t* injury_notice_armed = nullptr;  // set by the engine when a play is set up
    int32_t* period_start_lineup = nullptr;  // set at a period's end: the next lineup is the period's first
};
void playerdb_set_match_link(const PlayerdbMatchLink* link);
const PlayerdbMatchLink* playerdb_match_link();  // null until the engine has linked

// Whose playbook a side plays with: its owner's and its own id when the team belongs to the
// match's era, else the team's own playbook file (owner 6) of the era's first team.
void playerdb_playbook_source(int32_t team_id, int32_t owner, int32_t era, int32_t* out_owner, int32_t* out_team);

int32_t playerdb_load_teams(int32_t home_id, int32_t away_id);
void playerdb_build_team(InGameTeam* team, int32_t team_id, int32_t from_team_file);
// Writes Teams[0] unless home is -1 and Teams[1] unless away is -1, then the preferences.
// 0, or -1 when a team file could not be written.
int32_t playerdb_save_teams(int32_t home_id, int32_t away_id);
// Writes the team back into "..\<id>.tdf". 1, or 0 for a null team or a failed write.
int32_t playerdb_write_team_file(const InGameTeam* team);
int32_t playerdb_read_prefs();
int32_t playerdb_save_prefs();
// The holders of a position in depth order (out holds at least 90 pointers); their number.
int32_t playerdb_players_at_position(InGameTeam* team, int32_t position, InGamePlayer** out);
int32_t playerdb_depth_in_unit(int32_t position, const InGamePlayer* player);
int32_t playerdb_rate_player(const InGamePlayer* player, int32_t position);
int32_t playerdb_rate_tired_player(const InGamePlayer* player, int32_t position);
void playerdb_free_playbook(InGameTeam* team, int32_t side);
void playerdb_free_called_plays(InGameTeam* team);
void playerdb_reload_playbooks();
