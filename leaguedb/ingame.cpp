/*
 * Builds the two in-game teams from league records for a match and writes them back as team files.
 * playerdb_load_teams reads the preferences, builds both teams, then loads their playbooks;
 * playerdb_save_teams turns the in-game players back into records. Other functions list position
 * holders and rate players, fresh or tired, from the same team data. The linked match state
 * decides the era, the source of the teams and the playbook owners, and without it defaults apply.
 * playerdb_reload_playbooks frees the loaded plays before it loads new ones.
 */
#include "leaguedb/ingame.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "leaguedb/depth_order.h"
#include "leaguedb/league_io.h"
#include "leaguedb/ratings.h"
#include "leaguedb/season.h"
#include "leaguedb/teamfile.h"
#include "platform/debug.h"
#include "platform/heap.h"

InGameTeam Teams[2];
int8_t HomeTeamId = 0;
int8_t AwayTeamId = 0;
// Era e covers the teams from bound e up to but not including bound e + 1: era 0 is 0-7, era 1 is
// 8-20, era 2 is 21-46 and era 3 is 47-76.
const int32_t EraTeamBounds[ERA_COUNT + 1] = {0, 8, 21, 47, 77};

namespace {

// Borrowed, not copied: the linked struct must stay alive while it is set, and later changes in it
// are seen at once.
const PlayerdbMatchLink* g_link = nullptr;

int32_t link_value(const int32_t* value, int32_t fallback) { return value ? *value : fallback; }

int32_t match_era() {
    int32_t era = g_link ? link_value(g_link->era, 0) : 0;
    return era < 0 ? 0 : era > ERA_LAST ? ERA_LAST : era;
}

bool valid_position(int32_t pos) { return pos >= 0 && pos < POSITION_COUNT; }

int32_t clamp_count(int32_t count) { return count < 0 ? 0 : count > TEAM_SLOTS ? TEAM_SLOTS : count; }

void load_side_playbook(InGameTeam* team, int32_t team_id, const int32_t* owner_value) {
    int32_t owner = 6, source = 0;
    playerdb_playbook_source(team_id, link_value(owner_value, 6), match_era(), &owner, &source);
    playerdb_load_playbook(&team->loaded, owner, source, statdb_playbooks);
}

// Each freed entry is set to null, so that a second call does not free it again.
void free_play_grid(Play* (&grid)[7][PLAYS_PER_ROW]) {
    for (auto& row : grid) {
        for (Play*& play : row) {
            if (play) fileio_free_play(play);
            play = nullptr;
        }
    }
}

}  // namespace

void playerdb_set_match_link(const PlayerdbMatchLink* link) { g_link = link; }
const PlayerdbMatchLink* playerdb_match_link() { return g_link; }

// A team from outside the match's era gets owner 6 and the first team of that era. In era 1, team
// 12 keeps its owner and number, while team 30 gives owner 6 and team 8.
void playerdb_playbook_source(int32_t team_id, int32_t owner, int32_t era, int32_t* out_owner, int32_t* out_team) {
    if (era < 0 || era > ERA_LAST) era = 0;
    if (team_id >= EraTeamBounds[era] && team_id < EraTeamBounds[era + 1]) {
        *out_owner = owner;
        *out_team = team_id;
    } else {
        *out_owner = 6;
        *out_team = EraTeamBounds[era];
    }
}

int32_t playerdb_read_prefs() {
    statdb_read_prefs(&statdb_prefs, statdb_saved_users);
    return 0;
}

int32_t playerdb_save_prefs() {
    statdb_write_prefs(&statdb_prefs, statdb_saved_users);
    return 0;
}

int32_t playerdb_load_teams(int32_t home_id, int32_t away_id) {
    if (!g_link) winmain_debug_printf("playerdb_load_teams: no match state linked; playing an exhibition\n");
    HomeTeamId = int8_t(home_id);
    AwayTeamId = int8_t(away_id);
    playerdb_read_prefs();
    // Without a link this is 0, so the teams come from statdb_build_team and not from
    // statdb_read_team.
    const int32_t from_file = g_link ? link_value(g_link->game_type, 0) : 0;
    playerdb_build_team(&Teams[0], home_id, from_file);
    playerdb_build_team(&Teams[1], away_id, from_file);
    load_side_playbook(&Teams[0], home_id, g_link ? g_link->home_playbook_owner : nullptr);
    load_side_playbook(&Teams[1], away_id, g_link ? g_link->away_playbook_owner : nullptr);
    return 0;
}

void playerdb_build_team(InGameTeam* team, int32_t team_id, int32_t from_team_file) {
    if (!team) return;
    auto* record = static_cast<TeamRecord*>(GM_ALLOC(sizeof(TeamRecord)));
    if (!record) return;
    std::memset(record, 0, sizeof *record);
    if (from_team_file) {
        statdb_read_team(team_id, record);
    } else {
        statdb_build_team(team_id, record);
    }

    team->id = uint32_t(team_id);
    team->season = record->season;
    std::memset(&team->this_game, 0, sizeof team->this_game);
    std::memset(team->position_count, 0, sizeof team->position_count);
    std::memset(team->depth_rows, 0, sizeof team->depth_rows);
    for (int32_t& slot : team->on_field) slot = -1;

    int32_t n = 0;
    for (const PlayerRecord& src : record->slot) {
        if (src.id == 0) continue;
        // The used slots are packed: if only slots 0 and 2 hold players, they get indexes 0 and 1.
        // on_field and depth_rows refer to these indexes, so the array must not be reordered on
        // its own.
        InGamePlayer& p = team->players[n];
        std::memset(&p, 0, sizeof p);
        p.season = src.season;
        p.career = src.career;
        std::snprintf(p.name, sizeof p.name, "%.15s %.15s", src.first_name, src.last_name);
        p.team = src.team;
        p.id = src.id;
        for (int32_t u = 0; u < 3; ++u) {
            p.pos[u] = p.built_pos[u] = src.pos[u].position;
            p.depth[u] = p.built_depth[u] = src.pos[u].depth;
            if (valid_position(src.pos[u].position)) team->position_count[src.pos[u].position] += 1;
        }
        p.height = src.height;
        p.weight = src.weight;
        p.age = src.age;
        p.handedness = src.handedness;
        std::memcpy(p.attr, src.attr, sizeof p.attr);  // SPD..TCK
        // The record's one attribute array is split in two here; playerdb_rate_player and
        // playerdb_write_team_file join the parts again at ATT_KIA.
        std::memcpy(p.kick, src.attr + ATT_KIA, sizeof p.kick);
        p.agr = src.agr;
        p.fatigue = 0;
        // A carried injury has no plays counter; his weeks out keep playerdb_tick_injuries from
        // freeing the slot.
        p.injury[0] = src.injury;
        p.jersey = src.jersey;
        p.weeks_out = src.weeks_out;
        p.index = n;
        p.face = src.face;
        ++n;
    }
    // Must be set before the depth rows are built, since the listing looks at only this many
    // players.
    team->player_count = n;
    GM_FREE(record);

    InGamePlayer* holders[TEAM_SLOTS];
    for (int32_t pos = 0; pos < POSITION_COUNT; ++pos) {
        int32_t count = playerdb_players_at_position(team, pos, holders);
        if (count > DEPTH_ROW) count = DEPTH_ROW;  // the row keeps the first ten in depth order
        // The unused end of a row stays 0, which is also the index of the first player, so the row
        // alone does not tell where it ends.
        for (int32_t i = 0; i < count; ++i) team->depth_rows[pos][i] = uint8_t(holders[i]->index);
    }
}

// Looks through all three pairs instead of the one position_unit names, and the first match gives
// the depth. The call may also correct the team's position_count.
int32_t playerdb_players_at_position(InGameTeam* team, int32_t position, InGamePlayer** out) {
    if (!team || !out || !valid_position(position)) return 0;
    auto depth_of = [position](const InGamePlayer& p, int32_t* depth) {
        for (int32_t u = 0; u < 3; ++u) {
            if (p.pos[u] == position) {
                *depth = p.depth[u];
                return true;
            }
        }
        return false;
    };
    return depth_order_list(team->players, clamp_count(team->player_count), depth_of, team->position_count[position],
                            out);
}

// Gives the depth stored for the position's unit without checking that the player holds this very
// position.
int32_t playerdb_depth_in_unit(int32_t position, const InGamePlayer* player) {
    if (!player || !valid_position(position)) return 0;
    return player->depth[position_unit(position)];
}

int32_t playerdb_rate_player(const InGamePlayer* player, int32_t position) {
    if (!player || !valid_position(position)) return 0;
    int32_t attrs[ATTRIBUTE_COUNT];
    std::memcpy(attrs, player->attr, sizeof player->attr);
    std::memcpy(attrs + ATT_KIA, player->kick, sizeof player->kick);
    return rating_compute(position, player->weight, attrs);
}

int32_t playerdb_rate_tired_player(const InGamePlayer* player, int32_t position) {
    if (!player) return 0;
    InGamePlayer tired = *player;
    // A 16.16 fraction of what is left of him, in steps of 1/256.
    const int32_t factor = int32_t((int64_t(100 - player->fatigue) * (1 << 24)) / 6553600) * 256;
    // Only these five fall with fatigue; the other attributes and the weight count in full. At
    // fatigue 25 the factor is 192 * 256 = 49152, three quarters of 65536, so 80 becomes 60. At
    // fatigue 10 it is 230 * 256 = 58880, and 80 becomes 71.
    for (int32_t a : {ATT_SPD, ATT_ACL, ATT_AGI, ATT_STR, ATT_REA}) {
        // The stored attribute is a signed byte: the low byte of the product, sign and all.
        tired.attr[a] = int32_t(int8_t(uint8_t((int64_t(tired.attr[a]) * factor) >> 16)));
    }
    return playerdb_rate_player(&tired, position);
}

int32_t playerdb_write_team_file(const InGameTeam* team) {
    if (!team) return 0;
    // A negative id is huge as an unsigned number, so this test stops it too.
    if (team->id >= uint32_t(REAL_TEAM_COUNT)) {
        winmain_debug_printf("playerdb_write_team_file: no team file for id %u\n", team->id);
        return 0;
    }
    auto* record = static_cast<TeamRecord*>(GM_ALLOC(sizeof(TeamRecord)));
    if (!record) return 0;
    std::memset(record, 0, sizeof *record);
    record->id = team->id;
    const int32_t count = clamp_count(team->player_count);
    record->player_count = count;
    std::memcpy(record->position_count, team->position_count, sizeof record->position_count);
    record->extra_count = team->position_count[POSITION_COUNT];
    record->season = team->season;
    record->last_game = team->this_game;

    for (int32_t n = 0; n < count; ++n) {
        const InGamePlayer& p = team->players[n];
        PlayerRecord& r = record->slot[n];
        r.season = p.season;
        r.career = p.career;
        r.last_game = p.this_game;
        char name[IN_GAME_NAME];
        std::memcpy(name, p.name, sizeof name);
        name[IN_GAME_NAME - 1] = 0;
        statdb_set_name(&r, name);
        r.id = p.id;
        for (int32_t u = 0; u < 3; ++u) r.pos[u] = {p.pos[u], p.depth[u]};
        r.height = p.height;
        r.weight = p.weight;
        r.age = p.age;
        r.handedness = p.handedness;
        std::memcpy(r.attr, p.attr, sizeof p.attr);
        std::memcpy(r.attr + ATT_KIA, p.kick, sizeof p.kick);
        r.agr = p.agr;
        r.jersey = p.jersey;
        r.face = p.face;
        r.team = int32_t(team->id);
        // An injury carries into the next week with one week fewer to sit out.
        int32_t kind = 0;
        // The record has room for one kind, so the first one in slot order is kept.
        for (int32_t k : p.injury) {
            if (k >= 1) {
                kind = k;
                break;
            }
        }
        // 3 weeks out are stored as 2, while 1 becomes 0, which clears the kind as well. Weeks
        // without a kind are dropped.
        int32_t weeks = kind != 0 && p.weeks_out != 0 ? p.weeks_out - 1 : 0;
        if (weeks < 1) weeks = kind = 0;
        r.weeks_out = weeks;
        r.injury = kind;
    }
    for (int32_t s = count; s < TEAM_SLOTS; ++s) {
        // A zeroed pair would read as position 0, which is a valid one.
        for (PositionDepth& pd : record->slot[s].pos) pd.position = -1;
    }

    char name[32];
    std::snprintf(name, sizeof name, "..\\%u.tdf", team->id);
    const int32_t ok = statdb_save_file(name, record, sizeof *record);
    GM_FREE(record);
    if (!ok) winmain_debug_printf("Unable to write file '%s'", name);
    return ok;
}

// The ids only say whether to write a side, -1 skipping it; the file number comes from Teams. A
// failure on one side does not stop the other, and the preferences are saved either way.
int32_t playerdb_save_teams(int32_t home_id, int32_t away_id) {
    int32_t result = 0;
    if (home_id != -1 && !playerdb_write_team_file(&Teams[0])) result = -1;
    if (away_id != -1 && !playerdb_write_team_file(&Teams[1])) result = -1;
    playerdb_save_prefs();
    return result;
}

void playerdb_free_playbook(InGameTeam* team, int32_t /*side*/) {
    if (!team) return;
    free_play_grid(team->loaded.offence);
    free_play_grid(team->loaded.defence);
}

void playerdb_free_called_plays(InGameTeam* team) {
    if (!team) return;
    for (int32_t row = 0; row < PLAY_ROWS; ++row) {
        if (row == 6 || row == 13) continue;  // special teams are not the playbook's
        for (Play*& play : team->play_table[row]) {
            if (!play) continue;
            // The loaded tables point at the same plays: forget them there too.
            for (auto* grid : {&team->loaded.offence, &team->loaded.defence}) {
                for (auto& loaded_row : *grid) {
                    for (Play*& loaded : loaded_row) {
                        // Without this, playerdb_free_playbook would free the play a second time.
                        if (loaded == play) loaded = nullptr;
                    }
                }
            }
            fileio_free_play(play);
            play = nullptr;
        }
    }
}

void playerdb_reload_playbooks() {
    if (g_link) {
        if (g_link->reset) *g_link->reset = 1;
        if (g_link->skip_between_wait) *g_link->skip_between_wait = 1;
        if (g_link->special_rows_mode) *g_link->special_rows_mode = -1;
    }
    // From here until restore_play_tables has run, play_table may still point at freed plays, so
    // nothing may use it in between. That is why the hook comes last, after both playbooks are
    // loaded.
    playerdb_free_playbook(&Teams[0], 0);
    playerdb_free_playbook(&Teams[1], 1);
    load_side_playbook(&Teams[0], HomeTeamId, g_link ? g_link->home_playbook_owner : nullptr);
    load_side_playbook(&Teams[1], AwayTeamId, g_link ? g_link->away_playbook_owner : nullptr);
    if (g_link && g_link->restore_play_tables) g_link->restore_play_tables();
}
