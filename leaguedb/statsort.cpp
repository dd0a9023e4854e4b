#include "leaguedb/statsort.h"

#include <cctype>
#include <cstring>

#include "leaguedb/league_link.h"
#include "leaguedb/ratings.h"
#include "leaguedb/teamfile.h"
#include "platform/debug.h"
#include "platform/heap.h"
#include "platform/text.h"
#include "platform/menu_flags.h"

TeamRecord* statdb_league_teams[LEAGUE_TEAMS_MAX];

const uint8_t statsort_needed_counts[ERA_COUNT][POSITION_COUNT] = {
    {0, 3, 5, 0, 3, 2, 4, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {2, 5, 3, 0, 4, 2, 3, 3, 3, 2, 0, 3, 3, 0, 0, 0, 0},
    {3, 3, 2, 5, 2, 1, 3, 3, 3, 3, 0, 6, 5, 1, 0, 0, 0},
    {3, 3, 2, 5, 3, 2, 4, 4, 4, 4, 5, 4, 5, 1, 1, 0, 0},
};

namespace {

int16_t front_value(const int16_t* StatdbFrontLink::*field) {
    const StatdbFrontLink* link = statdb_front_link();
    return link && link->*field ? *(link->*field) : 0;
}

int32_t greater(int64_t a, int64_t b) { return a > b ? 1 : -1; }

// How a derived column treats a zero divisor.
enum ZeroRule {
    ZERO_PLAYER,   // a's d below 1: -1; else b's d of 0: 1
    ZERO_PERCENT,  // a's d of 0: 1; else b's d of 0: -1
    ZERO_TEAM,     // a's d of 0: -1 when b's d is nonzero, 1 when it is 0; else b's d of 0: 1
};

struct Ratio {
    int64_t n;
    int64_t d;
};

int32_t compare_ratio(Ratio a, Ratio b, ZeroRule rule) {
    switch (rule) {
        case ZERO_PLAYER:
            if (a.d < 1) return -1;
            if (b.d == 0) return 1;
            break;
        case ZERO_PERCENT:
            if (a.d == 0) return 1;
            if (b.d == 0) return -1;
            break;
        case ZERO_TEAM:
            if (a.d == 0) return b.d != 0 ? -1 : 1;
            if (b.d == 0) return 1;
            break;
    }
    return greater(a.n / a.d, b.n / b.d);
}

// What the League Leaders show, read once per sort (or per single comparison): whether rows are
// teams, and which statistics block counts.
struct Shown {
    int16_t team_mode;
    int16_t block;
};

Shown shown_now() {
    return {front_value(&StatdbFrontLink::leaders_team_mode), front_value(&StatdbFrontLink::leaders_block)};
}

const int32_t* player_block(const PlayerRecord* p, int16_t block) {
    switch (block) {
        case 0: return p->last_game.w;
        case 2: return p->career.w;
        default: return p->season.w;
    }
}

// Teams keep no career block: anything but the last game shows the season.
const int32_t* team_block(const TeamRecord* t, int16_t block) { return block == 0 ? t->last_game.w : t->season.w; }

int64_t sum(const int32_t* s, int32_t first, int32_t last, int32_t step = 1) {
    int64_t total = 0;
    for (int32_t k = first; k <= last; k += step) total += s[k];
    return total;
}

// Player columns 60-85: either a ratio or a plain value.
bool player_ratio(const int32_t* s, int32_t column, Ratio* r, int64_t* plain) {
    switch (column) {
        case 60: *r = {int64_t(s[1]) * 100, s[0]}; return true;
        case 61: *r = {s[2], s[0]}; return true;
        case 62: *r = {s[2], s[1]}; return true;
        case 63: *r = {int64_t(s[3]) * 100, s[0]}; return true;
        case 64: *r = {int64_t(s[4]) * 100, s[0]}; return true;
        case 65: *r = {s[10], s[9]}; return true;
        case 66: *r = {s[14], s[13]}; return true;
        case 67: *plain = int64_t(s[55]) + s[56]; return false;
        case 68: *r = {int64_t(s[19]) * 100, s[18]}; return true;
        case 69:
        case 70:
        case 71:
        case 72:
        case 73: *r = {int64_t(s[39 + column - 69]) * 100, s[34 + column - 69]}; return true;
        case 74: *r = {int64_t(s[32]) * 100, s[33]}; return true;
        case 75: *r = {s[25], s[24]}; return true;
        case 76: *r = {int64_t(s[25]) - s[31], s[24]}; return true;
        case 77: *r = {s[51], s[50]}; return true;
        case 78: *r = {s[46], s[45]}; return true;
        case 79: *plain = int64_t(s[20]) + s[53] + s[49]; return false;
        case 80: *plain = 6 * int64_t(s[49]) + 2 * int64_t(s[54]) + s[15] + s[11] + s[20] + s[53] + s[32]; return false;
        case 82: *plain = int64_t(s[15]) + s[11] + s[20] + s[53] + s[49]; return false;
        case 83: *plain = sum(s, 34, 38); return false;
        case 84: *plain = sum(s, 39, 43); return false;
        case 85: *r = {sum(s, 39, 43) * 100, sum(s, 34, 38)}; return true;
        default: *plain = 0; return false;
    }
}

int32_t compare_players(const PlayerRecord* a, const PlayerRecord* b, int32_t column, int16_t block) {
    if (column == 0) return statsort_compare_names(a, b);
    if (column == 1) return greater(a->overall, b->overall);
    const int32_t* sa = player_block(a, block);
    const int32_t* sb = player_block(b, block);
    if (column >= 2 && column <= 59) return greater(sa[column - 2], sb[column - 2]);
    if (column >= 60 && column <= 85 && column != 81) {
        Ratio ra{}, rb{};
        int64_t pa = 0, pb = 0;
        if (player_ratio(sa, column, &ra, &pa)) {
            player_ratio(sb, column, &rb, &pb);
            return compare_ratio(ra, rb, column == 85 ? ZERO_PERCENT : ZERO_PLAYER);
        }
        player_ratio(sb, column, &rb, &pb);
        return greater(pa, pb);
    }
    return -1;  // a column without a comparison
}

enum TeamValue { TV_PLAIN, TV_RATIO, TV_PER_GAME };

TeamValue team_value(const int32_t* t, int32_t column, Ratio* r, int64_t* plain) {
    const int64_t fg_made = int64_t(t[57]) + t[59] + t[61] + t[63] + t[65];
    const int64_t fg_tried = int64_t(t[56]) + t[58] + t[60] + t[62] + t[64];
    const int64_t games = t[76] != 0 ? t[76] : 1;
    auto per_game = [&](int64_t v) {
        *plain = v / games;
        return TV_PER_GAME;
    };
    auto ratio = [&](int64_t n, int64_t d) {
        *r = {n, d};
        return TV_RATIO;
    };
    auto value = [&](int64_t v) {
        *plain = v;
        return TV_PLAIN;
    };
    switch (column) {
        case 244: return ratio(int64_t(t[12]) * 100, t[0]);
        case 245: return value(int64_t(t[2]) - t[7]);
        case 246: return ratio(int64_t(t[2]) - t[7], t[0]);
        case 247: return ratio(int64_t(t[2]) - t[7], t[1]);
        case 248: return per_game(t[2]);
        case 249: return ratio(int64_t(t[3]) * 100, t[0]);
        case 250: return ratio(int64_t(t[5]) * 100, t[0]);
        case 251: return ratio(t[9], t[8]);
        case 252: return per_game(t[9]);
        case 253: return ratio(t[13], t[12]);
        case 254: return per_game(t[13]);
        case 255: return value(int64_t(t[16]) + t[17] + t[18]);
        case 256: return ratio(t[20], t[19]);
        case 257: return ratio(t[22], t[21]);
        case 258: return ratio(t[24], t[23]);
        case 259: return per_game(t[24]);
        case 260: return per_game(t[25]);
        case 261: return value(int64_t(t[73]) + t[74]);
        case 262: return ratio(t[28], t[27]);
        case 263: return ratio(t[32], t[31]);
        case 264: return value(int64_t(t[32]) - t[35]);
        case 265: return ratio(t[37], t[36]);
        case 266:
        case 267:
        case 268:
        case 269:
        case 270: return ratio(int64_t(t[57 + 2 * (column - 266)]) * 100, t[56 + 2 * (column - 266)]);
        case 271: return ratio(int64_t(t[68]) * 100, t[67]);
        case 272: return value(3 * fg_made + t[68]);
        case 273: return ratio(t[41], t[45]);
        case 274: return ratio(int64_t(t[41]) - t[44], t[45]);
        case 275: return ratio(t[48], t[47]);
        case 276: return ratio(t[53], t[51]);
        case 277: return value(int64_t(t[3]) + t[10] + t[30] + t[50] + t[55]);
        case 278:
            return value(6 * (int64_t(t[10]) + t[15] + t[30] + t[50] + t[55]) + 3 * fg_made + 2 * int64_t(t[72]) +
                         t[68]);
        case 279: return value(int64_t(t[30]) + t[50] + t[55]);
        case 280: return value(fg_tried);
        case 281: return value(fg_made);
        case 282: return ratio(fg_made * 100, fg_tried);
        default: return value(0);
    }
}

int32_t compare_teams(const TeamRecord* a, const TeamRecord* b, int32_t column, int16_t block) {
    const int32_t* ta = team_block(a, block);
    const int32_t* tb = team_block(b, block);
    if (column >= 167 && column <= 242) return greater(ta[column - 167], tb[column - 167]);
    if (column < 244 || column > 282) return -1;  // a column without a comparison
    Ratio ra{}, rb{};
    int64_t pa = 0, pb = 0;
    TeamValue kind = team_value(ta, column, &ra, &pa);
    team_value(tb, column, &rb, &pb);
    if (kind != TV_RATIO) return greater(pa, pb);
    ZeroRule rule = column == 244 ? ZERO_PLAYER : column == 282 ? ZERO_PERCENT : ZERO_TEAM;
    return compare_ratio(ra, rb, rule);
}

void swap_rows(void** rows, int32_t i, int32_t j) {
    void* t = rows[i];
    rows[i] = rows[j];
    rows[j] = t;
}

}  // namespace

namespace {
// Compares two name fields without regard to case, as far as the first NUL or the field's end.
int compare_name_fields(const char* a, const char* b) { return text_compare_no_case(a, b, NAME_FIELD); }
}  // namespace

int32_t statsort_compare_names(const PlayerRecord* a, const PlayerRecord* b) {
    int c = compare_name_fields(a->last_name, b->last_name);
    if (c == 0) c = compare_name_fields(a->first_name, b->first_name);
    return c > 0 ? 1 : c < 0 ? -1 : 0;
}

namespace {
// Names and the overall rating belong to player rows whatever the League Leaders show: the roster
// trim and the draft sort players by them while the leaders may have left team mode on.
inline int32_t compare_rows(const void* a, const void* b, int32_t column, Shown shown) {
    if (column != 0 && column != 1 && shown.team_mode == 1) {
        return compare_teams(static_cast<const TeamRecord*>(a), static_cast<const TeamRecord*>(b), column, shown.block);
    }
    return compare_players(static_cast<const PlayerRecord*>(a), static_cast<const PlayerRecord*>(b), column,
                           shown.block);
}
}  // namespace

int32_t statsort_compare_column(const void* a, const void* b, int32_t column) {
    return compare_rows(a, b, column, shown_now());
}

// The quicksort of the leaders tables. The comparator calls ties "not greater" both ways, so the
// order it leaves depends on the exact sequence of comparisons, which this keeps. The left part
// of each partition waits on a stack of our own rather than in a recursive call, so that an
// input in reverse order (every partition one-sided) cannot exhaust the call stack.
void statsort_quicksort(void** rows, int32_t first, int32_t last, int32_t column, int32_t d) {
    if (!rows || last <= first) return;
    struct Range {
        int32_t first, last;
    };
    Range local[64];
    Range* pending = local;
    const int32_t capacity = last - first + 1;
    if (capacity > 64) {
        pending = static_cast<Range*>(GM_ALLOC(uint32_t(capacity) * sizeof(Range)));
        if (!pending) return;
    }
    // Nothing the comparisons do changes what the League Leaders show.
    const Shown shown = shown_now();
    auto compare = [&](const void* a, const void* b) { return compare_rows(a, b, column, shown); };
    int32_t waiting = 0;
    for (;;) {
        while (last > first) {
            if (last - first < 5) {
                for (int32_t i = first; i <= last; ++i) {
                    for (int32_t j = i + 1; j <= last; ++j) {
                        if (compare(rows[i], rows[j]) * d > 0) swap_rows(rows, i, j);
                    }
                }
                break;
            }
            void* pivot = rows[first];
            int32_t i = first + 1, j = last;
            while (j > i) {
                while (j > i && compare(rows[i], pivot) * d <= 0) ++i;
                while (j > i && compare(rows[j], pivot) * d >= 0) --j;
                if (j > i) swap_rows(rows, i, j);
            }
            if (compare(pivot, rows[i]) * d < 0) --i;
            swap_rows(rows, i, first);
            if (i - 1 > first) pending[waiting++] = {first, i - 1};
            first = i + 1;
        }
        if (waiting == 0) break;
        --waiting;
        first = pending[waiting].first;
        last = pending[waiting].last;
    }
    if (pending != local) GM_FREE(pending);
}

int32_t statsort_sort_players_plain(void** rows, int32_t count, int32_t column, int32_t direction) {
    statsort_quicksort(rows, 0, count - 1, column, direction);
    return 1;
}

int32_t statsort_sort_players(void** rows, int32_t count, int32_t column, int32_t direction) {
    // Columns 167-282 are the team columns: there is no position to rate player rows by, and
    // the rows may be team records, so they are left as they are and sorted by the column.
    return statsort_sort_players_plain(rows, count, column, direction);
}

void statsort_sort_by_youth(PlayerRecord** players, int32_t count) {
    if (!players) return;
    auto youth = [](const PlayerRecord* p) {
        int64_t years = int64_t(p->age) + 1;
        return int64_t(p->overall) * 100 / (years > 0 ? years : 1);
    };
    for (int32_t i = 0; i + 1 < count; ++i) {
        for (int32_t j = i + 1; j < count; ++j) {
            if (youth(players[j]) > youth(players[i])) {
                PlayerRecord* t = players[i];
                players[i] = players[j];
                players[j] = t;
            }
        }
    }
}

void statsort_position_strengths(TeamRecord* team, int32_t* out) {
    if (!team || !out) return;
    int32_t era = menu_era;
    if (era < 0 || era > ERA_LAST) era = ERA_LAST;
    for (int32_t pos = 0; pos < POSITION_COUNT; ++pos) {
        // The holders are counted afresh: a count word that disagrees with the slots must not
        // lead the score past the list.
        PlayerRecord* holders[TEAM_SLOTS];
        int32_t n = 0;
        const int32_t unit = position_unit(pos);
        for (PlayerRecord& p : team->slot) {
            if (p.id == 0 || p.pos[unit].position != pos) continue;
            int32_t r = statdb_rate_player(&p, pos);
            if (r > p.overall) p.overall = r;
            holders[n++] = &p;
        }
        statsort_sort_by_youth(holders, n);
        const int32_t needed = statsort_needed_counts[era][pos];
        const int32_t m = n > needed ? n : needed;
        int64_t A = 0, B = 0, W = 0;
        for (int32_t i = 0; i < m; ++i) {
            const int64_t o = i < n ? holders[i]->overall : 0;
            const int64_t a = i < n ? holders[i]->age : 0;
            const int64_t w = (int64_t(n - i) * (n - i) + i) * 10;
            A += (100 - o * o * o / 10000) * w;
            int64_t e = a - 18;
            if (e <= 1) e = 1;
            B += (125 - 1000 / e) * w;
            W += w;
        }
        out[pos] = W == 0 ? 125 : int32_t((A * 10 / W + B / W) / 11);
    }
}

int32_t statdb_load_league_players(PlayerRecord*** out_list, const SeasonRecord* season) {
    if (!out_list || !season) return 0;
    *out_list = nullptr;
    int32_t teams = season->team_count;
    if (teams > LEAGUE_TEAMS_MAX) teams = LEAGUE_TEAMS_MAX;
    if (teams <= 0) return 0;
    auto release = [](int32_t upto) {
        for (int32_t i = upto - 1; i >= 0; --i) statdb_free_team(&statdb_league_teams[i]);
    };
    int32_t total = 0;
    for (int32_t i = 0; i < teams; ++i) {
        statdb_free_team(&statdb_league_teams[i]);
        auto* team = static_cast<TeamRecord*>(GM_ALLOC(sizeof(TeamRecord)));
        if (!team) {
            winmain_debug_printf("Unable to Allocate Team memory.");
            release(i);
            return 0;
        }
        std::memset(team, 0, sizeof *team);
        statdb_league_teams[i] = team;
        statdb_read_team(season->slots[i].team, team);
        // The list is sized by the filled slots themselves, whatever the cached count says.
        team->player_count = 0;
        total += statdb_count_players(team);
    }
    if (total == 0) return 0;
    // NOLINTNEXTLINE(bugprone-sizeof-expression): an array of pointers, sized as such
    auto** list = static_cast<PlayerRecord**>(GM_ALLOC(uint32_t(total) * sizeof(PlayerRecord*)));
    if (!list) {
        winmain_debug_printf("Unable to Allocate Team memory.");
        release(teams);
        return 0;
    }
    int32_t n = 0;
    for (int32_t i = 0; i < teams; ++i) {
        for (PlayerRecord& p : statdb_league_teams[i]->slot) {
            if (p.id == 0) continue;
            const int32_t rate = statdb_rate_player(&p, POS_QB);
            p.season.w[6] = rate;
            p.last_game.w[6] = rate;
            p.career.w[6] = rate;
            list[n++] = &p;
        }
    }
    *out_list = list;
    return total;
}

void statdb_free_league_players(PlayerRecord*** list) {
    if (list && *list) {
        GM_FREE(*list);
        *list = nullptr;
    }
    for (int32_t i = LEAGUE_TEAMS_MAX - 1; i >= 0; --i) statdb_free_team(&statdb_league_teams[i]);
}
