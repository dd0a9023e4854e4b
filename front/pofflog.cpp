#include <cstring>

#include "front/standings.h"
#include "leaguedb/teamfile.h"
#include "platform/menu_flags.h"
#include "platform/random.h"

namespace {

// Words of the season TeamStats that make a team's points.
constexpr int32_t TOUCHDOWN_WORDS[] = {10, 15, 30, 50, 55};
constexpr int32_t FIELD_GOAL_WORDS[] = {57, 59, 61, 63, 65};
constexpr int32_t SAFETY_WORD = 71;
constexpr int32_t EXTRA_POINT_WORD = 68;

struct TeamPoints {
    int16_t points;
    int16_t touchdowns;
};

struct PointsMemo {
    int32_t depth = 0;
    bool known[REAL_TEAM_COUNT] = {};
    TeamPoints points[REAL_TEAM_COUNT] = {};
};
PointsMemo g_memo;

// A team whose file cannot be read scores nothing.
TeamPoints read_points(int32_t team) {
    TeamPoints p{0, 0};
    if (!league_is_real_team(team)) return p;
    TeamRecord* record = nullptr;
    if (statdb_alloc_read_team(&record, team) == 1) {
        const TeamStats& s = record->season;
        int16_t td = 0, fg = 0;
        for (int32_t w : TOUCHDOWN_WORDS) td = int16_t(td + s.w[w]);
        for (int32_t w : FIELD_GOAL_WORDS) fg = int16_t(fg + s.w[w]);
        p.touchdowns = td;
        p.points = int16_t(6 * td + 3 * fg + 2 * s.w[SAFETY_WORD] + s.w[EXTRA_POINT_WORD]);
    }
    statdb_free_team(&record);
    return p;
}

TeamPoints team_points(int32_t team) {
    if (g_memo.depth == 0 || !league_is_real_team(team)) return read_points(team);
    if (!g_memo.known[team]) {
        g_memo.points[team] = read_points(team);
        g_memo.known[team] = true;
    }
    return g_memo.points[team];
}

// A team's game of one week: the last place of the row that names it.
struct WeekGame {
    int32_t opponent;
    const ScheduleGame* game;
    bool home;
    int16_t own_score() const { return home ? game->home_score : game->away_score; }
    int16_t other_score() const { return home ? game->away_score : game->home_score; }
};

int32_t list_games(int32_t team, WeekGame* out) {
    int32_t weeks = league_format.w[FMT_REGULAR_WEEKS];
    if (weeks > SCHEDULE_ROWS) weeks = SCHEDULE_ROWS;
    int32_t games = league_format.w[FMT_GAMES_PER_WEEK];
    if (games > SCHEDULE_ROW) games = SCHEDULE_ROW;
    int32_t n = 0;
    for (int32_t w = 0; w < weeks; ++w) {
        const ScheduleGame* found = nullptr;
        for (int32_t g = 0; g < games; ++g) {
            const ScheduleGame& game = season_schedule[w * SCHEDULE_ROW + g];
            if (game.home == team || game.away == team) found = &game;
        }
        if (found) {
            const bool home = found->home == team;
            out[n++] = WeekGame{home ? found->away : found->home, found, home};
        }
    }
    return n;
}

// The team's record over its played games against the opponents the filter accepts.
template <typename Filter>
int16_t record_percentage(const WeekGame* games, int32_t n, Filter accept) {
    int32_t w = 0, l = 0, t = 0;
    for (int32_t i = 0; i < n; ++i) {
        const WeekGame& g = games[i];
        if (g.game->state != GAME_STATE_PLAYED || !accept(g.opponent)) continue;
        if (g.own_score() > g.other_score()) {
            ++w;
        } else if (g.own_score() < g.other_score()) {
            ++l;
        } else {
            ++t;
        }
    }
    return standings_half_tie_percentage(w, l, t);
}

int32_t slot_conference(int32_t team) {
    const int32_t live = league_live_slots();
    for (int32_t s = 0; s < live; ++s) {
        if (league_slots[s].team == team) return league_slots[s].conference;
    }
    return -1;
}

int16_t strength_of_schedule(const WeekGame* games, int32_t n) {
    int16_t sum = 0;
    const int32_t live = league_live_slots();
    for (int32_t i = 0; i < n; ++i) {
        if (!league_is_real_team(games[i].opponent)) continue;
        for (int32_t s = 0; s < live; ++s) {
            const LeagueSlot& slot = league_slots[s];
            if (slot.team == games[i].opponent) {
                sum = int16_t(sum + standings_half_tie_percentage(slot.wins, slot.losses, slot.ties));
            }
        }
    }
    return sum;
}

// 1 or 0 when the two values differ, else -1 (the next step decides).
int32_t decide(int32_t first, int32_t second) { return first > second ? 1 : first < second ? 0 : -1; }

void exchange(int32_t i, int32_t j) {
    const LeagueSlot t = league_slots[i];
    league_slots[i] = league_slots[j];
    league_slots[j] = t;
}

// The number of post-season rounds an era can have at most.
constexpr int32_t ERA_ROUNDS[ERA_COUNT] = {1, 2, 3, 4};

}  // namespace

TeamPointsMemo::TeamPointsMemo() : outer_(g_memo.depth == 0) {
    if (outer_) std::memset(g_memo.known, 0, sizeof g_memo.known);
    ++g_memo.depth;
}

TeamPointsMemo::~TeamPointsMemo() { --g_memo.depth; }

int16_t pofflog_break_tie(uint16_t first, uint16_t second) {
    WeekGame a[SCHEDULE_ROWS], b[SCHEDULE_ROWS];
    const int32_t na = list_games(first, a), nb = list_games(second, b);

    // Head to head, over the games played between the two.
    int32_t won = 0, lost = 0;
    if (league_is_real_team(second)) {
        for (int32_t i = 0; i < na; ++i) {
            if (a[i].opponent != second || a[i].game->state != GAME_STATE_PLAYED) continue;
            if (a[i].own_score() > a[i].other_score()) ++won;
            if (a[i].own_score() < a[i].other_score()) ++lost;
        }
    }
    if (won != lost) return int16_t(won > lost ? 1 : 0);

    if (menu_era == ERA_LAST) {
        // Division record, by the catalogue's conference and division.
        auto same_division = [](int32_t team) {
            return [team](int32_t opponent) {
                const TeamCatalogEntry* t = league_catalog_entry(team);
                const TeamCatalogEntry* o = league_catalog_entry(opponent);
                return t && o && t->conference == o->conference && t->division == o->division;
            };
        };
        int32_t d =
            decide(record_percentage(a, na, same_division(first)), record_percentage(b, nb, same_division(second)));
        if (d >= 0) return int16_t(d);
        // Conference record, by the league slots' conferences.
        auto same_conference = [](int32_t team) {
            const int32_t own = slot_conference(team);
            return [own](int32_t opponent) { return own >= 0 && slot_conference(opponent) == own; };
        };
        d = decide(record_percentage(a, na, same_conference(first)), record_percentage(b, nb, same_conference(second)));
        if (d >= 0) return int16_t(d);
    }

    const TeamPoints pa = team_points(first), pb = team_points(second);
    int32_t d = decide(pa.points, pb.points);
    if (d >= 0) return int16_t(d);
    d = decide(strength_of_schedule(a, na), strength_of_schedule(b, nb));
    if (d >= 0) return int16_t(d);
    d = decide(pa.touchdowns, pb.touchdowns);
    if (d >= 0) return int16_t(d);
    return int16_t(random_int(2));
}

int32_t pofflog_final_row() {
    if (league_era < 0 || league_era >= ERA_COUNT) return -1;
    const int32_t regular = league_format.w[FMT_REGULAR_WEEKS];
    for (int32_t r = regular + ERA_ROUNDS[league_era] - 1; r >= regular && r >= 0; --r) {
        if (r < SCHEDULE_ROWS && season_schedule[r * SCHEDULE_ROW].state == GAME_STATE_PLAYED) return r;
    }
    return -1;
}

void pofflog_order_draft() {
    TeamPointsMemo memo;
    const int32_t n = league_format.w[FMT_REAL_TEAMS];
    season_sort_standings();
    const int32_t live = league_live_slots();
    const int32_t week = league_format.w[FMT_WEEK];
    for (int32_t i = 0; i + 1 < live; ++i) {
        for (int32_t j = i + 1; j < live; ++j) {
            const LeagueSlot& a = league_slots[i];
            const LeagueSlot& b = league_slots[j];
            const int16_t pa = standings_percentage(a.wins, a.losses, a.ties);
            const int16_t pb = standings_percentage(b.wins, b.losses, b.ties);
            const bool real_j = league_is_real_team(b.team);
            if ((pa > pb && real_j) || !league_is_real_team(a.team) ||
                (pa == pb && real_j && week >= 11 && pofflog_break_tie(uint16_t(a.team), uint16_t(b.team)) == 1)) {
                exchange(i, j);
            }
        }
    }

    // The finalists take the last two places of the real teams; on equal scores the away side
    // counts as the winner.
    const int32_t row = pofflog_final_row();
    if (row < 0 || n < 2 || n > live) return;
    const ScheduleGame& final_game = season_schedule[row * SCHEDULE_ROW];
    const bool home_won = final_game.home_score > final_game.away_score;
    const int32_t winner = home_won ? final_game.home : final_game.away;
    const int32_t loser = home_won ? final_game.away : final_game.home;
    auto place = [n](int32_t team, int32_t to) {
        for (int32_t s = 0; s < n; ++s) {
            if (league_slots[s].team == team) {
                exchange(s, to);
                return;
            }
        }
    };
    place(winner, n - 1);
    place(loser, n - 2);
}
