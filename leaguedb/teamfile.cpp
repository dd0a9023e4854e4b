/*
 * Moves team records and player lists between memory and disk as raw images, so the struct layouts
 * are the file formats. A team read loads the whole file and takes it only at exactly the size of
 * a TeamRecord; any other size leads through a rebuild from the team's source data, a write, and a
 * second read. Player lists carry their own count and are checked against the file's length
 * instead. The functions share statdb_season.built_teams, which rebuilding raises and uncounting
 * or deleting lowers.
 */
#include "leaguedb/teamfile.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "leaguedb/league_io.h"
#include "leaguedb/ratings.h"
#include "leaguedb/season.h"
#include "platform/bytes.h"
#include "platform/debug.h"
#include "platform/fileio.h"
#include "platform/heap.h"

namespace {

void clear_slot(PlayerRecord* p) {
    std::memset(p, 0, sizeof *p);
    // Zero is a valid position, so a cleared slot needs -1 to mean that the unit has none; zeroes
    // alone would tally every empty slot at position 0.
    for (PositionDepth& pd : p->pos) pd.position = -1;
}

// A team file name of the working folder: a team id 0-76 or the draft pool 78, then ".tdf".
bool is_league_team_file(const std::string& name) {
    size_t dot = name.find('.');
    if (dot == std::string::npos || dot == 0 || dot > 2) return false;
    // The extension starts at the first dot, so "5.tdf.bak" is compared as ".tdf.bak" and kept.
    std::string ext = name.substr(dot);
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (ext != ".tdf") return false;
    int32_t id = 0;
    for (size_t i = 0; i < dot; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
        id = id * 10 + (name[i] - '0');
    }
    if (dot == 2 && name[0] == '0') return false;  // no leading zeros: "07.tdf" is not ours
    return id < REAL_TEAM_COUNT || id == DRAFT_POOL_LIST;
}

}  // namespace

void statdb_copy_name(char* field, const char* text) {
    // strncpy fills the rest of the field with zeroes, so no remains of a longer old name reach
    // the file. A null text gives an empty name.
    std::strncpy(field, text ? text : "", NAME_FIELD - 1);
    field[NAME_FIELD - 1] = 0;
}

// Needed after each raw copy from a file, where a name may fill its field without a closing NUL.
void statdb_terminate_names(PlayerRecord* p) {
    p->last_name[NAME_FIELD - 1] = 0;
    p->first_name[NAME_FIELD - 1] = 0;
}

void statdb_team_file_name(char* out, uint32_t capacity, int32_t team_id) {
    char bare[24];
    std::snprintf(bare, sizeof bare, "%d.tdf", team_id);
    statdb_league_file_name(out, capacity, bare);
}

void statdb_source_file_name(char* out, uint32_t capacity, int32_t team_id) {
    char bare[32];
    std::snprintf(bare, sizeof bare, "teamdat\\%d.dat", team_id);
    statdb_league_file_name(out, capacity, bare);
}

void statdb_list_file_name(char* out, uint32_t capacity, int32_t list) {
    // A list numbered 78 becomes "78.tdf", the same pattern as a team file, but it holds a count
    // and player records. The list functions and the team functions cannot read each other's
    // files.
    std::snprintf(out, capacity, list == FREE_AGENT_LIST ? "%d.fpf" : "%d.tdf", list);
}

// Resets only the statistics, tallies, id, count and slots. Other fields keep what the caller left
// in them, so statdb_rebuild_team_file passes a zeroed record.
int32_t statdb_build_team(int32_t team_id, TeamRecord* team) {
    if (!team) return 0;
    std::memset(&team->season, 0, sizeof team->season);
    std::memset(&team->last_game, 0, sizeof team->last_game);
    std::memset(team->source_tally, 0, sizeof team->source_tally);
    std::memset(team->position_count, 0, sizeof team->position_count);
    team->id = uint32_t(team_id);

    char name[48];
    statdb_source_file_name(name, sizeof name, team_id);
    uint32_t size = 0;
    auto* block = static_cast<uint8_t*>(fileio_load_file(name, &size));
    int32_t count = 0;
    ByteCursor c(block, size);
    const uint32_t stored = c.u32();
    if (!block) {
        winmain_debug_printf("File '%s' not found.\n", name);
    } else if (c.failed()) {
        winmain_debug_printf("Team source '%s' is too short.\n", name);
    } else {
        uint32_t held = uint32_t(c.remaining() / sizeof(TeamSourceRecord));
        // The smaller of the stated count and the whole records present is used: 60 stated with 50
        // held gives 50. The cap at TEAM_SLOTS comes after that.
        uint32_t used = stored < held ? stored : held;
        if (used < stored) winmain_debug_printf("Team source '%s' holds %u of %u players.\n", name, held, stored);
        count = int32_t(used < uint32_t(TEAM_SLOTS) ? used : uint32_t(TEAM_SLOTS));
    }
    team->player_count = count;

    // Runs over all slots even when the source is missing, so those from count onward are left
    // cleared with positions of -1.
    for (int32_t s = 0; s < TEAM_SLOTS; ++s) {
        PlayerRecord* p = &team->slot[s];
        clear_slot(p);
        if (s >= count) continue;
        // The two copies follow the source layout in order and must together consume
        // sizeof(TeamSourceRecord), the size used to count the records above, or later players
        // would be read from the wrong offset.
        c.copy(p, SOURCE_IDENTITY_BYTES);
        c.copy(&p->career, sizeof p->career);
        statdb_terminate_names(p);
        p->slot_index = s;
        // A player without a position in any unit gets his best one, filed under that position's
        // unit. This must precede the tally below, or he would be counted nowhere.
        if (p->pos[0].position == -1 && p->pos[1].position == -1 && p->pos[2].position == -1) {
            int32_t best = statdb_best_position(p);
            if (best != -1) {
                PositionDepth& pd = p->pos[position_unit(best)];
                pd.position = best;
                pd.depth = 15;
            }
        }
        // A player is counted once for each unit in which he has a position. Two holders of
        // position 3 leave source_tally[3] at -2 and position_count[3] at 2. The range test keeps
        // values from the file inside both arrays.
        for (const PositionDepth& pd : p->pos) {
            if (pd.position >= 0 && pd.position < POSITION_COUNT) {
                team->source_tally[pd.position] -= 1;
                team->position_count[pd.position] += 1;
            }
        }
    }
    // Only a missing source returns 0; one too short for its count yields an empty team and 1. The
    // block is freed this late because the cursor reads from it during the loop.
    if (!block) return 0;
    GM_FREE(block);
    return 1;
}

// A result of 1 says only that the record could be allocated. statdb_read_team learns whether the
// file is usable by loading it again.
int32_t statdb_rebuild_team_file(int32_t team_id) {
    auto* team = static_cast<TeamRecord*>(GM_ALLOC(sizeof(TeamRecord)));
    if (!team) return 0;
    std::memset(team, 0, sizeof *team);
    statdb_season.built_teams += 1;
    statdb_build_team(team_id, team);
    statdb_write_team(team);
    GM_FREE(team);
    return 1;
}

// A missing file is not rebuilt, only one of the wrong size. On failure the caller's record is
// left untouched.
int32_t statdb_read_team(int32_t team_id, TeamRecord* team) {
    if (team_id < 0 || !team) return 0;
    char name[32];
    statdb_team_file_name(name, sizeof name, team_id);
    // A file of the wrong size is rebuilt once; should the rebuilt file fail again (a folder that
    // cannot be written), the read gives up rather than rebuilding for ever.
    for (int32_t attempt = 0; attempt < 2; ++attempt) {
        uint32_t size = 0;
        void* block = fileio_load_file(name, &size);
        if (!block) {
            winmain_debug_printf("File '%s' not found.\n", name);
            return 0;
        }
        ByteCursor c(static_cast<const uint8_t*>(block), size);
        if (size == sizeof(TeamRecord)) {
            c.copy(team, sizeof *team);
            GM_FREE(block);
            // The requested id replaces the stored one because statdb_write_team names the file by
            // team->id; a differing id would send a later save to another team's file.
            team->id = uint32_t(team_id);
            for (PlayerRecord& p : team->slot) statdb_terminate_names(&p);
            return 1;
        }
        GM_FREE(block);
        if (attempt == 1) break;
        // Offsets the increment in statdb_rebuild_team_file, so replacing a file already counted
        // leaves the total as it was: 5 goes to 4 and back to 5.
        statdb_season.built_teams -= 1;
        statdb_rebuild_team_file(team_id);
        winmain_debug_printf("Overwriting old or corrupted %d.tdf\n", team_id);
    }
    winmain_debug_printf("Unable to read '%s' after rebuilding it.\n", name);
    return 0;
}

int32_t statdb_write_team(const TeamRecord* team) {
    if (!team) return 0;
    char name[32];
    statdb_team_file_name(name, sizeof name, int32_t(team->id));
    if (!statdb_save_file(name, team, sizeof *team)) {
        winmain_debug_printf("Unable to write file '%s'", name);
        return 0;
    }
    return 1;
}

// When the read fails the record stays allocated in *out, so the caller must release it on 0 too.
// A negative id returns before *out is written, so the pointer should start as null.
int32_t statdb_alloc_read_team(TeamRecord** out, int32_t team_id) {
    if (team_id < 0 || !out) return 0;
    *out = static_cast<TeamRecord*>(GM_ALLOC(sizeof(TeamRecord)));
    if (!*out) return 0;
    return statdb_read_team(team_id, *out);
}

void statdb_free_team(TeamRecord** team) {
    // Accepting a null pointer lets the loops over statdb_league_teams free entries that were
    // never loaded or are already freed.
    if (!team || !*team) return;
    GM_FREE(*team);
    *team = nullptr;
}

int32_t statdb_uncount_team_file(int32_t team_id) {
    int32_t counter = statdb_season.built_teams;
    if (counter < 1) return counter < 0 ? 1 : 0;
    // The limit is fixed before the loop, so lowering the counter does not shorten the scan. With
    // a counter of 3 and slots 5, 9, 5, uncounting team 5 leaves 1.
    int32_t n = counter < LEAGUE_SLOTS ? counter : LEAGUE_SLOTS;
    for (int32_t i = 0; i < n; ++i) {
        if (statdb_season.slots[i].team == team_id) statdb_season.built_teams -= 1;
    }
    return 0;
}

int32_t statdb_delete_league_files() {
    statdb_season.built_teams = 0;
    int32_t deleted = statdb_delete_file("season.dat");
    statdb_delete_file("102.fpf");
    std::error_code ec;
    // Names are gathered first and deleted afterwards, so the folder does not change while it is
    // being walked.
    std::vector<std::string> doomed;
    for (const auto& entry : std::filesystem::directory_iterator(".", ec)) {
        std::error_code fec;
        if (!entry.is_regular_file(fec)) continue;
        std::string name = entry.path().filename().string();
        if (is_league_team_file(name)) doomed.push_back(name);
    }
    for (const std::string& name : doomed) statdb_delete_file(name.c_str());
    return deleted;
}

int32_t statdb_count_players(TeamRecord* team) {
    if (!team) return 0;
    // A positive cached count is returned without looking at the slots. Code that fills or empties
    // slots must update it or set it to 0 to force a recount, as statdb_load_league_players does.
    if (team->player_count > 0) return team->player_count;
    int32_t n = 0;
    for (const PlayerRecord& p : team->slot) {
        if (p.id != 0) ++n;
    }
    team->player_count = n;
    return n;
}

int32_t statdb_count_injured(const TeamRecord* team) {
    if (!team) return 0;
    int32_t n = 0;
    for (const PlayerRecord& p : team->slot) {
        if (p.weeks_out >= 1 && p.injury != 0) ++n;
    }
    return n;
}

int32_t statdb_write_player_list(PlayerRecord* const* players, int32_t count, int32_t list) {
    // The bound on count keeps the 32-bit byte total below from wrapping. A count of 0 is valid
    // and writes just the four-byte count.
    if (!players || count < 0 || uint32_t(count) > (0x7fffffffu - 4) / sizeof(PlayerRecord)) return 0;
    uint32_t bytes = 4 + uint32_t(count) * sizeof(PlayerRecord);
    auto* block = static_cast<uint8_t*>(GM_ALLOC(bytes));
    if (!block) return 0;
    le_set_32(block, uint32_t(count));
    for (int32_t i = 0; i < count; ++i) {
        std::memcpy(block + 4 + size_t(i) * sizeof(PlayerRecord), players[i], sizeof(PlayerRecord));
    }
    char name[32];
    statdb_list_file_name(name, sizeof name, list);
    int32_t ok = statdb_save_file(name, block, bytes);
    GM_FREE(block);
    if (!ok) winmain_debug_printf("Unable to write file '%s'", name);
    return ok;
}

int32_t statdb_read_player_list(int32_t list, PlayerRecord* const* players, int32_t capacity) {
    char name[32];
    statdb_list_file_name(name, sizeof name, list);
    uint32_t size = 0;
    auto* block = static_cast<uint8_t*>(fileio_load_file(name, &size));
    if (!block) {
        winmain_debug_printf("File '%s' not found.\n", name);
        if (list == FREE_AGENT_LIST) {
            // The writer refuses a null array, so it gets the address of a null pointer, which a
            // count of 0 never reads.
            PlayerRecord* none = nullptr;
            statdb_write_player_list(&none, 0, FREE_AGENT_LIST);
        }
        return 0;
    }
    // The stated number of players is read when that many whole records follow; bytes after the
    // last of them are left unread.
    int32_t result = -1;
    ByteCursor c(block, size);
    const uint32_t count = c.u32();
    // Dividing the bytes left, rather than multiplying the count, means a huge count in the file
    // cannot overflow and pass.
    const bool fits = c.ok() && count <= c.remaining() / sizeof(PlayerRecord);
    // All limits are tested before the first copy, so a refused list changes no record. A negative
    // capacity counts as 0, since a plain cast would make it enormous.
    if (fits && count <= uint32_t(capacity < 0 ? 0 : capacity) && (count == 0 || players)) {
        for (uint32_t i = 0; i < count; ++i) {
            c.copy(players[i], sizeof(PlayerRecord));
            statdb_terminate_names(players[i]);
        }
        if (c.remaining() > 0) {
            winmain_debug_printf("Player list '%s' has %u bytes after its last player: ignored.\n", name,
                                 unsigned(c.remaining()));
        }
        result = int32_t(count);
    }
    if (result < 0) winmain_debug_printf("Player list '%s' does not fit: refused.\n", name);
    GM_FREE(block);
    return result;
}
