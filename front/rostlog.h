// The roster rules and player-list views that the Trade and Depth Chart screens share with the
// Roster screen.
#pragma once
#include <cstdint>

#include "leaguedb/records.h"

// Fills `out` (room for 150) with the team's players of a position group (0-8), each position of
// the group in depth order; returns the count.
int32_t rostlog_group_players(TeamRecord* team, int32_t group, PlayerRecord** out);
// The group 0-8 holding a position; 0 when none.
int32_t rostlog_group_of_position(int32_t position);
// Adds the player to the team at each position he holds, after its last depth.
int32_t rostlog_sign_player(PlayerRecord* player, TeamRecord* team);
// The number of his offence, defence and special positions that are set, at least 1.
int32_t rostlog_player_weight(const PlayerRecord* player);
// Clears a text list and adds each player's list-form name.
void rostlog_fill_player_list(int32_t list, PlayerRecord* const* players, int32_t count);
// The header and the rows of a text list's visible players.
void rostlog_draw_player_rows(PlayerRecord* const* players, int32_t count, int32_t group, int32_t list);
// The detail block of a player.
void rostlog_draw_player_detail(const PlayerRecord* player, int32_t x, int32_t y, int32_t group, int32_t first,
                                int32_t count);
// The picture of the player's face after freeing the previous one; -1 for none.
int32_t rostlog_load_face(const PlayerRecord* player, int32_t previous);
// The player chooser pop-up over the team's players of the position's group: 1 and the player,
// or 0.
int32_t rostlog_choose_free_agent(int32_t picture, PlayerRecord** out, TeamRecord* team, int32_t position);
