// Play, formation and playbook loaders of the game.
#include "leaguedb/playdb.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "leaguedb/season.h"
#include "platform/bytes.h"
#include "platform/debug.h"
#include "platform/fileio.h"
#include "platform/heap.h"
#include "platform/text.h"

namespace {

constexpr uint32_t PATH_CAPACITY = 260;
constexpr uint32_t PLAYBOOK_ENGINE_BYTES = 156 * 2;  // the engine reads words 0-155

enum class Reorder { FrontEnd, Engine };

// Copies a path upper-cased into buf; 0 when it does not fit.
int32_t upper_path(const char* path, char* buf) {
    if (!path) return 0;
    size_t n = std::strlen(path);
    if (n + 1 > PATH_CAPACITY) return 0;
    for (size_t i = 0; i <= n; ++i) buf[i] = char(std::toupper(uint8_t(path[i])));
    return 1;
}

void free_play_block(Play* play) {
    if (!play) return;
    // The play's own block goes first, then its routes, in the order they were handed out: the
    // heap finds each next block from the one released before it.
    RoutePoint* routes[11] = {};
    if (!play->routes_inline) std::copy(std::begin(play->routes), std::end(play->routes), routes);
    GM_FREE(play);
    for (RoutePoint* r : routes)
        if (r) GM_FREE(r);
}

// The engine's slot order: slot 0 the hike target, slot 1 the centre, then the receivers by
// index on a pass play, the hand-off carrier on a run play, further look-for-ball players after
// the marked receivers, everybody else from slot 10 downward. A play that would put two players
// into one slot, or a player beyond slot 10, has the later player placed from the back instead,
// so every slot is filled exactly once.
void engine_reorder(Play* play) {
    int32_t player_in[11];
    for (int i = 0; i < 11; ++i) player_in[i] = -1;
    int32_t receivers = 0;
    for (const PlayFilePlayer& p : play->file.players) {
        if (p.receiver != RECV_NONE) ++receivers;
    }
    const int32_t hike = play->file.hike_target;
    const int32_t type = play->play_type;
    int32_t unmatched[11];
    int32_t unmatched_count = 0;
    for (int32_t i = 0; i < 11; ++i) {
        const PlayFilePlayer& p = play->file.players[i];
        int32_t slot = -1;
        bool grows_receivers = false;
        if (i == hike) {
            slot = 0;
        } else if (p.type == PTYPE_C) {
            slot = 1;
        } else if (p.receiver != RECV_NONE && type == PLAY_PASS) {
            slot = 2 + p.receiver;
        } else {
            for (int32_t j = 1; j <= play->file.counts[i]; ++j) {
                int16_t a = play->routes[i][j].action;
                if (a == ACT_GET_HANDOFF && type == PLAY_RUN) {
                    slot = 2;
                    break;
                }
                if ((a == ACT_LOOK_FOR_BALL || a == ACT_WAIT_FOR_BALL) && type == PLAY_PASS &&
                    p.receiver == RECV_NONE) {
                    slot = 2 + receivers;
                    grows_receivers = true;
                    break;
                }
            }
        }
        if (slot >= 0 && slot <= 10 && player_in[slot] < 0) {
            player_in[slot] = i;
            if (grows_receivers) ++receivers;
        } else {
            unmatched[unmatched_count++] = i;
        }
    }
    int32_t back = 10;
    for (int32_t u = 0; u < unmatched_count; ++u) {
        while (player_in[back] >= 0) --back;
        player_in[back] = unmatched[u];
    }
    PlayFilePlayer players[11];
    int16_t counts[11];
    RoutePoint* routes[11];
    for (int k = 0; k < 11; ++k) {
        players[k] = play->file.players[player_in[k]];
        counts[k] = play->file.counts[player_in[k]];
        routes[k] = play->routes[player_in[k]];
    }
    std::memcpy(play->file.players, players, sizeof players);
    std::memcpy(play->file.counts, counts, sizeof counts);
    std::memcpy(play->routes, routes, sizeof routes);
    play->file.hike_target = 0;
}

// The front end's order, made in place by swaps: for each position in turn, the entry standing
// there at that moment moves to slot 0 (hike target), 1 (centre), receiver index + 2, 2 (the
// hand-off carrier of a run) or 5, 6, ... (further look-for-ball players of a pass).
void front_end_reorder(Play* play) {
    const int32_t hike = play->file.hike_target;
    const int32_t type = play->play_type;
    int32_t extra = 3;
    for (int32_t i = 0; i < 11; ++i) {
        const PlayFilePlayer& p = play->file.players[i];
        if (i == hike) {
            if (i != 0) fileio_swap_play_players(play, i, 0);
        } else if (p.type == PTYPE_C) {
            if (i != 1) fileio_swap_play_players(play, i, 1);
        } else if (p.receiver != RECV_NONE) {
            int32_t to = p.receiver + 2;
            if (i != to) fileio_swap_play_players(play, i, to);
        } else {
            for (int32_t j = 1; j <= play->file.counts[i]; ++j) {
                int16_t a = play->routes[i][j].action;
                if (a == ACT_GET_HANDOFF && type == PLAY_RUN) {
                    if (i != 2) fileio_swap_play_players(play, i, 2);
                    break;
                }
                if ((a == ACT_LOOK_FOR_BALL || a == ACT_WAIT_FOR_BALL) && type == PLAY_PASS) {
                    int32_t to = extra + 2;
                    if (i != to && to <= 10) fileio_swap_play_players(play, i, to);
                    ++extra;
                    break;
                }
            }
        }
    }
}

// Reads a whole file; its upper-cased path stays in `name` for the name checks and the
// messages. The file itself is opened by the path as given: names are matched without regard
// to case either way, and a path already in the folder's own case is found without a search.
uint8_t* load_upper(const char* path, char* name, uint32_t* size, const char* what) {
    if (!upper_path(path, name)) return nullptr;
    uint8_t* data = static_cast<uint8_t*>(fileio_load_file(path, size));
    if (!data) winmain_debug_printf("%s file '%s' not found.\n", what, name);
    return data;
}

Play* load_play(const char* path, Reorder reorder) {
    char name[PATH_CAPACITY];
    uint32_t size = 0;
    uint8_t* data = load_upper(path, name, &size, "Play");
    if (!data) return nullptr;
    PlayFileName parsed;
    if (!playfile_parse_name(name, &parsed)) {
        winmain_debug_printf("Play file name '%s' is not a play file name.\n", name);
        GM_FREE(data);
        return nullptr;
    }
    PlayScan scan;
    PlayfileError error{};
    if (!playfile_scan_play(data, size, &scan, &error)) {
        winmain_debug_printf("Play file '%s' refused: %s\n", name, error.text);
        GM_FREE(data);
        return nullptr;
    }
    Play* play = static_cast<Play*>(GM_ALLOC(sizeof(Play)));
    if (!play) {
        GM_FREE(data);
        return nullptr;
    }
    std::memset(play, 0, sizeof *play);
    play->file.header = scan.header;
    std::memcpy(play->file.players, scan.players, sizeof scan.players);
    play->file.hike_target = scan.hike_target;
    play->file.category = scan.category;
    std::memcpy(play->file.counts, scan.counts, sizeof scan.counts);
    play->play_type = int16_t(parsed.type);
    for (int k = 0; k < 11; ++k) {
        uint32_t records = uint32_t(scan.counts[k]) + 1;
        RoutePoint* route = static_cast<RoutePoint*>(GM_ALLOC(records * sizeof(RoutePoint)));
        if (!route) {
            free_play_block(play);
            GM_FREE(data);
            return nullptr;
        }
        for (uint32_t j = 0; j < records; ++j) {
            route[j] = playfile_decode_route_point(data + scan.route_at[k] + j * sizeof(RoutePoint));
        }
        play->routes[k] = route;
    }
    if (scan.hike_target != RECV_NONE) {
        play->routes[scan.hike_target][0].action = ACT_START;
        play->routes[scan.hike_target][1].action = ACT_WAIT_FOR_BALL;
    }
    GM_FREE(data);
    if (play->play_type < PLAY_DEFENSE) {
        if (reorder == Reorder::Engine) {
            engine_reorder(play);
        } else {
            front_end_reorder(play);
        }
    }
    return play;
}

// A code must be exactly three file-name digits, so that it cannot widen the search pattern.
int32_t valid_code(const char* code) {
    if (!code || std::strlen(code) != 3) return 0;
    for (int i = 0; i < 3; ++i) {
        if (playfile_digit_value(code[i]) < 0) return 0;
    }
    return 1;
}

// While a playbook loads, the play folder is listed once and its lookups are answered from
// that list: a playbook names some three hundred files, and a folder search for each of them
// would read the whole folder every time. A play file name is "?FFF?PPP.PLY"; the list is keyed
// by the formation and play codes in lower case.
struct PlayFolderIndex {
    struct Entry {
        char key[6];
        char name[sizeof(FindContext::name)];
    };
    std::vector<Entry> entries;  // in key order
};

const PlayFolderIndex* g_play_index = nullptr;

constexpr size_t PLAY_NAME_LENGTH = 12;  // "?FFF?PPP.PLY"

void play_key(const char* formation_code, const char* play_code, char* key) {
    for (int i = 0; i < 3; ++i) {
        key[i] = char(std::tolower(uint8_t(formation_code[i])));
        key[3 + i] = char(std::tolower(uint8_t(play_code[i])));
    }
}

bool key_less(const PlayFolderIndex::Entry& a, const PlayFolderIndex::Entry& b) {
    return std::memcmp(a.key, b.key, sizeof a.key) < 0;
}

// Lists the play folder into index; false when it holds no play file.
bool list_play_folder(PlayFolderIndex* index) {
    FindContext ctx{};
    bool more = datapath_find_first("PLAYS\\*.PLY", &ctx) != 0;
    while (more) {
        const char* n = ctx.name;
        if (std::strlen(n) == PLAY_NAME_LENGTH && text_compare_no_case(n + 8, ".PLY", 4) == 0) {
            PlayFolderIndex::Entry e{};
            play_key(n + 1, n + 5, e.key);
            std::snprintf(e.name, sizeof e.name, "%s", n);
            index->entries.push_back(e);
        }
        more = datapath_find_next(&ctx) != 0;
    }
    datapath_find_close(&ctx);
    std::stable_sort(index->entries.begin(), index->entries.end(), key_less);
    return !index->entries.empty();
}

// The first play file of the listed folder for the two codes in name order (without regard to
// case), into name; 0 when the list has none.
int32_t find_listed_play(const char* formation_code, const char* play_code, char* name) {
    PlayFolderIndex::Entry probe{};
    play_key(formation_code, play_code, probe.key);
    auto range = std::equal_range(g_play_index->entries.begin(), g_play_index->entries.end(), probe, key_less);
    if (range.first == range.second) return 0;
    const char* best = range.first->name;
    for (auto it = range.first + 1; it != range.second; ++it)
        if (text_compare_no_case(it->name, best, sizeof it->name) < 0) best = it->name;
    std::snprintf(name, sizeof probe.name, "%s", best);
    return 1;
}

// The first match of a pattern in name order (without regard to case), into name (24 bytes).
int32_t find_first_sorted(const char* pattern, char* name) {
    FindContext ctx{};
    if (!datapath_find_first(pattern, &ctx)) {
        datapath_find_close(&ctx);
        return 0;
    }
    std::snprintf(name, sizeof ctx.name, "%s", ctx.name);
    while (datapath_find_next(&ctx)) {
        if (text_compare_no_case(ctx.name, name, sizeof ctx.name) < 0)
            std::snprintf(name, sizeof ctx.name, "%s", ctx.name);
    }
    datapath_find_close(&ctx);
    return 1;
}

// Reads a team's playbook file "<folder><team id>.plb" into out: at least min_bytes, of
// which up to 314 are copied. 0, with out untouched, when it is missing or shorter.
int32_t read_playbook(const char* folder, int32_t team_id, uint32_t min_bytes, Playbook* out) {
    if (!out) return 0;
    char name[32];
    std::snprintf(name, sizeof name, "%s%d.plb", folder, team_id);
    uint32_t size = 0;
    void* data = fileio_load_file(name, &size);
    if (!data) {
        winmain_debug_printf("Playbook '%s' not found.\n", name);
        return 0;
    }
    ByteCursor c(static_cast<const uint8_t*>(data), size);
    int32_t ok = c.has(min_bytes);
    if (ok) {
        c.copy(out, std::min<uint32_t>(size, sizeof(Playbook)));
    } else {
        winmain_debug_printf("Playbook '%s' has %u bytes, fewer than %u.\n", name, size, min_bytes);
    }
    GM_FREE(data);
    return ok;
}

}  // namespace

// --- front end ----------------------------------------------------------------------------------

Play* plays_load_play(const char* path) { return load_play(path, Reorder::FrontEnd); }

FormationRecord* plays_load_formation(const char* path) {
    char name[PATH_CAPACITY];
    uint32_t size = 0;
    uint8_t* data = load_upper(path, name, &size, "Formation");
    if (!data) return nullptr;
    FormationScan scan;
    PlayfileError error{};
    int32_t ok = playfile_scan_formation(data, size, &scan, &error);
    GM_FREE(data);
    if (!ok) {
        winmain_debug_printf("Formation file '%s' refused: %s\n", name, error.text);
        return nullptr;
    }
    FormationRecord* f = static_cast<FormationRecord*>(GM_ALLOC(sizeof(FormationRecord)));
    if (!f) return nullptr;
    std::memset(f, 0, sizeof *f);
    std::memcpy(f->play.file.header.title, scan.header.title, sizeof scan.header.title);
    f->play.file.hike_target = RECV_NONE;
    f->play.routes_inline = 1;
    for (int k = 0; k < 11; ++k) {
        const FormationFileEntry& e = scan.players[k];
        f->play.file.players[k] = {e.type, e.tag, uint8_t(RECV_NONE)};
        f->play.file.counts[k] = 1;
        f->points[k][0] = {e.x, e.y, int16_t(SPEED_RUN), int16_t(ACT_START), 0, 0};
        f->points[k][1] = {e.x, e.y, int16_t(SPEED_RUN), int16_t(ACT_END), 0, 0};
        f->play.routes[k] = f->points[k];
    }
    return f;
}

void plays_free_play(Play* play) { free_play_block(play); }

int32_t plays_load_team_playbook(int32_t team_id, int32_t slot) {
    if (slot < 0 || slot >= SAVED_USERS) return 0;
    return read_playbook("game\\plays\\", team_id, sizeof(Playbook), &statdb_playbooks[slot]);
}

// --- engine -------------------------------------------------------------------------------------

Play* fileio_load_play(const char* path) { return load_play(path, Reorder::Engine); }

void fileio_free_play(Play* play) { free_play_block(play); }

void fileio_swap_play_players(Play* play, int32_t a, int32_t b) {
    if (!play || a < 0 || a > 10 || b < 0 || b > 10) return;
    PlayFilePlayer p = play->file.players[a];
    play->file.players[a] = play->file.players[b];
    play->file.players[b] = p;
    int16_t c = play->file.counts[a];
    play->file.counts[a] = play->file.counts[b];
    play->file.counts[b] = c;
    RoutePoint* r = play->routes[a];
    play->routes[a] = play->routes[b];
    play->routes[b] = r;
}

char* playerdb_format_play_code(int32_t value, int32_t width, char* out) {
    NumberToBase36(value, width, out);
    return out;
}

int32_t playerdb_find_play_file(const char* formation_code, const char* play_code, char* out_path, uint32_t capacity) {
    if (out_path && capacity) out_path[0] = 0;
    if (!out_path || !valid_code(formation_code) || !valid_code(play_code)) return 0;
    char pattern[64];
    char found[sizeof(FindContext::name)];
    // A file missing from the list is looked for in the folder itself.
    const auto find = [&](const char* code) {
        if (g_play_index && find_listed_play(formation_code, code, found)) return 1;
        std::snprintf(pattern, sizeof pattern, "PLAYS\\?%s?%s.PLY", formation_code, code);
        return find_first_sorted(pattern, found);
    };
    if (!find(play_code) && !find("001")) return 0;
    int n = std::snprintf(out_path, capacity, "plays\\%s", found);
    if (n < 0 || uint32_t(n) >= capacity) {
        out_path[0] = 0;
        return 0;
    }
    return 1;
}

int32_t playerdb_read_formation_name(const char* formation_code, char* out_name) {
    if (!out_name) return 0;
    out_name[0] = 0;
    if (!valid_code(formation_code)) return 0;
    char pattern[64];
    char found[sizeof(FindContext::name)];
    std::snprintf(pattern, sizeof pattern, "PLAYS\\?%s?000.PLY", formation_code);
    if (!(g_play_index && find_listed_play(formation_code, "000", found)) && !find_first_sorted(pattern, found))
        return 0;
    char path[64];
    std::snprintf(path, sizeof path, "plays\\%s", found);
    uint32_t size = 0;
    void* data = fileio_read_file(path, &size);
    if (!data) return 0;
    ByteCursor c(static_cast<const uint8_t*>(data), size);
    int32_t ok = c.has(PLAYFILE_TITLE_SIZE);
    if (ok) {
        c.copy(out_name, 15);
        out_name[15] = 0;
    }
    GM_FREE(data);
    return ok;
}

int32_t playerdb_load_playbook(PlaybookTables* tables, int32_t owner, int32_t team_id, const Playbook* user_slots) {
    if (!tables) return 0;
    for (int r = 0; r < 6; ++r) {
        tables->offence_names[r][0] = 0;
        tables->defence_names[r][0] = 0;
        for (int k = 0; k < 12; ++k) {
            tables->offence[r][k] = nullptr;
            tables->defence[r][k] = nullptr;
        }
    }
    Playbook book;
    std::memset(&book, 0, sizeof book);
    if (owner >= PLAYBOOK_OWNER_TEAM) {
        if (!read_playbook("plays\\", team_id, PLAYBOOK_ENGINE_BYTES, &book)) return 0;
    } else if (owner >= 0 && user_slots) {
        book = user_slots[owner];
    } else {
        return 0;
    }

    PlayFolderIndex index;
    struct Scope {
        explicit Scope(const PlayFolderIndex* i) { g_play_index = i; }
        ~Scope() { g_play_index = nullptr; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    } scope(list_play_folder(&index) ? &index : nullptr);

    int32_t complete = 1;
    for (int side = 0; side < 2; ++side) {
        for (int r = 0; r < 6; ++r) {
            char fcode[8];
            playerdb_format_play_code(book.formations[side * 6 + r], 3, fcode);
            char* row_name = side == 0 ? tables->offence_names[r] : tables->defence_names[r];
            Play** row = side == 0 ? tables->offence[r] : tables->defence[r];
            if (!playerdb_read_formation_name(fcode, row_name)) {
                winmain_debug_printf("Formation %s has no formation file.\n", fcode);
            }
            char paths[12][64] = {};
            int32_t first_loaded = -1;
            for (int k = 0; k < 12; ++k) {
                char pcode[8];
                playerdb_format_play_code(book.plays[side * 6 + r][k], 3, pcode);
                if (playerdb_find_play_file(fcode, pcode, paths[k], sizeof paths[k])) {
                    row[k] = fileio_load_play(paths[k]);
                }
                if (row[k]) {
                    if (first_loaded < 0) first_loaded = k;
                } else {
                    winmain_debug_printf("Play %s of formation %s could not be loaded.\n", pcode, fcode);
                    complete = 0;
                }
            }
            // Fill the places that stay empty with fresh copies of the row's first play.
            for (int k = 0; k < 12 && first_loaded >= 0; ++k) {
                if (!row[k]) row[k] = fileio_load_play(paths[first_loaded]);
            }
        }
    }
    return complete;
}
