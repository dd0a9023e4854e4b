/*
 * Breaks ties between teams, orders the draft, and seeds, schedules and displays the post-season
 * for four league eras. pofflog_rank_conferences turns the regular season's results into
 * playoff_seeds and a copy of the division order; the setup function of the era then writes one
 * round's games into the season_schedule rows after the regular weeks, and pofflog_fill_bracket
 * reads those rows back for the boxes on screen. Later rounds take the winners of the row before,
 * so pofflog_seed_playoffs has to run once per round, after the previous round was played. The
 * ranking and the draft order rearrange league_slots in place, so a slot index is not valid across
 * them.
 */
#include <cstdio>
#include <cstring>

#include "front/pofflog.h"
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

// Season totals kept together because the tie-break uses points at an early step and touchdowns at
// a later one, both from the same file read.
struct TeamPoints {
    int16_t points;
    int16_t touchdowns;
};

// An entry of points is valid only where known is set. depth is the number of live TeamPointsMemo
// objects; at 0 the memo is bypassed.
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
    // Each call reads the team's file. The sorts below compare the same teams again and again,
    // which is what the memo is for.
    if (statdb_alloc_read_team(&record, team) == 1) {
        const TeamStats& s = record->season;
        int16_t td = 0, fg = 0;
        for (int32_t w : TOUCHDOWN_WORDS) td = int16_t(td + s.w[w]);
        for (int32_t w : FIELD_GOAL_WORDS) fg = int16_t(fg + s.w[w]);
        p.touchdowns = td;
        // Three touchdowns, two field goals, one safety and three extra points give 18 + 6 + 2 + 3
        // = 29.
        p.points = int16_t(6 * td + 3 * fg + 2 * s.w[SAFETY_WORD] + s.w[EXTRA_POINT_WORD]);
    }
    statdb_free_team(&record);
    return p;
}

TeamPoints team_points(int32_t team) {
    // The team test also guards the array index below. Outside a TeamPointsMemo each call reads
    // the file, so a change to it is seen at once.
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
    // The two score functions turn home and away into the listed team's own view, so callers need
    // not look at home.
    int16_t own_score() const { return home ? game->home_score : game->away_score; }
    int16_t other_score() const { return home ? game->away_score : game->home_score; }
};

// Covers the regular weeks only, with at most one entry per week. out needs room for SCHEDULE_ROWS
// entries. Weeks without a game are left out, so an index in out is not a week number, and
// unplayed games are included.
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
        // Unplayed games hold no result and would otherwise count as 0-0 ties.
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
    // No conference; same_conference in the tie-break then accepts no opponent at all.
    return -1;
}

// A sum over the schedule, not an average: an opponent met twice counts twice, and games still to
// be played count too. Opponents of 50 and 75 percent give 125.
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

// Swaps the whole slots, so a reference to league_slots[i] taken earlier shows the other team
// afterwards.
void exchange(int32_t i, int32_t j) {
    const LeagueSlot t = league_slots[i];
    league_slots[i] = league_slots[j];
    league_slots[j] = t;
}

// The number of post-season rounds an era can have at most.
constexpr int32_t ERA_ROUNDS[ERA_COUNT] = {1, 2, 3, 4};

}  // namespace

// Only the outermost object clears the known flags; nested ones share what has been read. outer_
// is set before depth goes up, otherwise no object would count as the outermost.
TeamPointsMemo::TeamPointsMemo() : outer_(g_memo.depth == 0) {
    if (outer_) std::memset(g_memo.known, 0, sizeof g_memo.known);
    ++g_memo.depth;
}

// When depth is back at 0 the stored points are no longer used, and the next outermost object
// clears the flags before using the table again.
TeamPointsMemo::~TeamPointsMemo() { --g_memo.depth; }

// Returns 1 when first ranks ahead and 0 when second does. The steps run in a fixed order and the
// first difference decides: head to head, in the last era the division and conference records,
// then points, strength of schedule, touchdowns and finally chance.
int16_t pofflog_break_tie(uint16_t first, uint16_t second) {
    WeekGame a[SCHEDULE_ROWS], b[SCHEDULE_ROWS];
    const int32_t na = list_games(first, a), nb = list_games(second, b);

    // Head to head, over the games played between the two.
    int32_t won = 0, lost = 0;
    // A game with an open place has NO_TEAM as its opponent, so an unreal second could match it.
    if (league_is_real_team(second)) {
        for (int32_t i = 0; i < na; ++i) {
            if (a[i].opponent != second || a[i].game->state != GAME_STATE_PLAYED) continue;
            // A drawn game raises neither count, so one win and one draw still decide for first.
            if (a[i].own_score() > a[i].other_score()) ++won;
            if (a[i].own_score() < a[i].other_score()) ++lost;
        }
    }
    if (won != lost) return int16_t(won > lost ? 1 : 0);

    if (menu_era == ERA_LAST) {
        // Division record, by the catalogue's conference and division.
        auto same_division = [](int32_t team) {
            // The outer call fixes the team and the inner function is the filter. A team missing
            // from the catalogue has no division, so no game is accepted for it.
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
            // Looked up once per team here; the opponent's conference is searched for each played
            // game.
            const int32_t own = slot_conference(team);
            return [own](int32_t opponent) { return own >= 0 && slot_conference(opponent) == own; };
        };
        d = decide(record_percentage(a, na, same_conference(first)), record_percentage(b, nb, same_conference(second)));
        if (d >= 0) return int16_t(d);
    }

    // The team files are needed only from this step on, so ties settled above cost no reading.
    const TeamPoints pa = team_points(first), pb = team_points(second);
    int32_t d = decide(pa.points, pb.points);
    if (d >= 0) return int16_t(d);
    d = decide(strength_of_schedule(a, na), strength_of_schedule(b, nb));
    if (d >= 0) return int16_t(d);
    d = decide(pa.touchdowns, pb.touchdowns);
    if (d >= 0) return int16_t(d);
    // Chance decides, so asking again about the same two teams may give the other answer.
    return int16_t(random_int(2));
}

// The last post-season row whose first game has been played, or -1 before any. Rows count from 0,
// so row `regular` is the first one after the regular weeks: with 16 of those and an era of three
// rounds, rows 18, 17 and 16 are tried. It can be an earlier round than the final;
// pofflog_champion checks that.
int32_t pofflog_final_row() {
    if (league_era < 0 || league_era >= ERA_COUNT) return -1;
    const int32_t regular = league_format.w[FMT_REGULAR_WEEKS];
    for (int32_t r = regular + ERA_ROUNDS[league_era] - 1; r >= regular && r >= 0; --r) {
        if (r < SCHEDULE_ROWS && season_schedule[r * SCHEDULE_ROW].state == GAME_STATE_PLAYED) return r;
    }
    return -1;
}

// Sorts the slots from the lowest percentage to the highest, so the weakest team comes first, and
// moves slots without a real team to the end.
void pofflog_order_draft() {
    // Lives for the whole sort, so each team's file is read at most once for the tie-breaks.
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
            // Slot i gives way when its team is better than the real team in j, when it holds no
            // real team, or, from week 11 on, when it wins the tie-break on an equal percentage.
            // Before week 11 equal teams are not exchanged with each other.
            if ((pa > pb && real_j) || !league_is_real_team(a.team) ||
                (pa == pb && real_j && week >= 11 && pofflog_break_tie(uint16_t(a.team), uint16_t(b.team)) == 1)) {
                exchange(i, j);
            }
        }
    }

    // The finalists take the last two places of the real teams; on equal scores the away side
    // counts as the winner.
    const int32_t row = pofflog_final_row();
    // Without a played post-season game there are no finalists to move. The other tests keep the
    // places n - 2 and n - 1 inside the live slots.
    if (row < 0 || n < 2 || n > live) return;
    const ScheduleGame& final_game = season_schedule[row * SCHEDULE_ROW];
    const bool home_won = final_game.home_score > final_game.away_score;
    const int32_t winner = home_won ? final_game.home : final_game.away;
    const int32_t loser = home_won ? final_game.away : final_game.home;
    auto place = [n](int32_t team, int32_t to) {
        for (int32_t s = 0; s < n; ++s) {
            if (league_slots[s].team == team) {
                // An exchange and not a shift: the team that stood at the target gets the
                // finalist's old place, and the others stay where they are.
                exchange(s, to);
                return;
            }
        }
    };
    place(winner, n - 1);
    place(loser, n - 2);
}

// --- the post-season ------------------------------------------------------------------------------

uint16_t playoff_seeds[PLAYOFF_SEEDS];
// Once this is 1, pofflog_rank_conferences returns at once and the seeds stay fixed. Nothing here
// sets it back to 0, and a new season needs it at 0 to be ranked.
uint16_t playoff_seeding_done = 0;
// Two boxes per game, counted from the final outwards: boxes 0 and 1 are the final, 2 to 5 the
// games feeding it, and so on. An empty box holds NO_TEAM.
uint16_t playoff_bracket[PLAYOFF_BOXES] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
                                           0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
                                           0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
// For 1932, 1 when a play-off is needed. For 1950 and 1968, a sum of 1 for a tie in the first
// conference and 2 for one in the second, which decides the extra games, the number of rounds and
// the layout.
int16_t playoff_state = 0;
int16_t playoff_round = 0;
int16_t playoff_rounds = 0;
int16_t playoff_season_done = 0;
// The week for which the playoffs were last seeded, -1 before the first time.
int16_t playoff_seeded_week = -1;

namespace {

struct Record {
    int32_t wins, losses, ties;
};
// The regular season's records by team id, and the slots' teams in division standings order,
// both as the ranking found them.
Record g_record[TEAM_CATALOG_SIZE];
uint16_t g_division_order[LEAGUE_SLOT_COUNT];

bool valid_row(int32_t row) { return row >= 0 && row < SCHEDULE_ROWS; }

// Null for a row or place outside the schedule; callers test for it, which lets them pass computed
// rows unchecked.
ScheduleGame* game_at(int32_t row, int32_t place) {
    if (!valid_row(row) || place < 0 || place >= SCHEDULE_ROW) return nullptr;
    return &season_schedule[row * SCHEDULE_ROW + place];
}

Record record_of(int32_t team) { return team >= 0 && team < TEAM_CATALOG_SIZE ? g_record[team] : Record{0, 0, 0}; }

// W x 100 / (W + L), a divisor of 0 taken as 1.
int32_t pct_plain(int32_t team) {
    // Ties are left out and the result is cut to whole percents: 9-3 gives 900 / 12 = 75, and 6-2
    // gives 75 as well. The setups compare these whole numbers, so two such teams count as tied.
    const Record r = record_of(team);
    const int32_t d = r.wins + r.losses;
    return r.wins * 100 / (d == 0 ? 1 : d);
}

// The 1968 comparison: 0 for a team without decided games.
int32_t pct_1968(int32_t team) {
    const Record r = record_of(team);
    const int32_t d = r.wins + r.losses;
    return d == 0 ? 0 : r.wins * 100 / d;
}

bool has_games(int32_t team) {
    const Record r = record_of(team);
    return r.wins + r.losses + r.ties > 0;
}

// The ranking percentage: ties count half in 1997 only.
int32_t rank_pct(const LeagueSlot& s) {
    if (!league_is_real_team(s.team)) return 0;
    const int32_t w = league_era == ERA_LAST ? 1 : 0;
    // Wins are doubled so that half a tie stays a whole number. In 1997 a 10-5-1 team gets (20 +
    // 1) * 50 / 16 = 65; in the other eras it gets 20 * 50 / 15 = 66.
    const int32_t d = s.wins + s.losses + w * s.ties;
    return (2 * s.wins + w * s.ties) * 50 / (d == 0 ? 1 : d);
}

// Tallies the regular weeks alone: the post-season's results never move a seed.
void tally_regular_season() {
    // season_game_index and the week are changed only for the tally and put back after it; leaving
    // them changed would move the season itself.
    const int16_t kept = season_game_index;
    const int16_t kept_week = league_format.w[FMT_WEEK];
    season_game_index = 0;
    if (league_format.w[FMT_WEEK] == 0) league_format.w[FMT_WEEK] = 1;
    int16_t regular = league_format.w[FMT_REGULAR_WEEKS];
    if (regular > SCHEDULE_ROWS) regular = SCHEDULE_ROWS;
    season_tally_standings(regular, 0);
    season_game_index = kept;
    league_format.w[FMT_WEEK] = kept_week;
}

// A game that a round writes: a played game is history and stays as it is; a place that already
// holds the same pairing keeps its state.
void set_game(int32_t row, int32_t place, uint16_t home, uint16_t away) {
    ScheduleGame* g = game_at(row, place);
    if (!g || g->state == GAME_STATE_PLAYED) return;
    // Seeding can run several times in the same week, and this leaves a pairing that is already
    // set up untouched.
    if (g->home == home && g->away == away && g->state == GAME_STATE_TO_PLAY) return;
    *g = ScheduleGame{home, away, 0, 0, GAME_STATE_TO_PLAY};
}

void clear_game(int32_t row, int32_t place) {
    ScheduleGame* g = game_at(row, place);
    // As with set_game, a played game keeps its teams and scores, so clearing a row can't erase a
    // result.
    if (!g || g->state == GAME_STATE_PLAYED) return;
    *g = ScheduleGame{NO_TEAM, NO_TEAM, 0, 0, GAME_STATE_NONE};
}

void clear_row_from(int32_t row, int32_t first_place) {
    for (int32_t p = first_place; p < SCHEDULE_ROW; ++p) clear_game(row, p);
}

uint16_t seed(int32_t k) { return k >= 0 && k < PLAYOFF_SEEDS ? playoff_seeds[k] : NO_TEAM; }

uint16_t division_slot(int32_t s) { return s >= 0 && s < LEAGUE_SLOT_COUNT ? g_division_order[s] : NO_TEAM; }

// The leaders of the two halves play only if their percentages are equal. Otherwise the row is
// emptied, and pofflog_champion goes by the standings.
void setup_1932(int32_t r0) {
    const uint16_t a = seed(0), b = seed(PLAYOFF_SECOND_CONFERENCE);
    if (league_is_real_team(a) && league_is_real_team(b) && pct_plain(a) == pct_plain(b)) {
        set_game(r0, 0, a, b);
        clear_row_from(r0, 1);
        playoff_bracket[0] = a;
        playoff_bracket[1] = b;
        playoff_state = 1;
    } else {
        clear_row_from(r0, 0);
        playoff_state = 0;
    }
}

void setup_1950(int32_t round, int32_t r0) {
    const uint16_t p0 = seed(0), p1 = seed(1);
    const uint16_t q0 = seed(PLAYOFF_SECOND_CONFERENCE), q1 = seed(PLAYOFF_SECOND_CONFERENCE + 1);
    const bool tie0 = league_is_real_team(p1) && pct_plain(p0) == pct_plain(p1);
    const bool tie1 = league_is_real_team(q1) && pct_plain(q0) == pct_plain(q1);
    // The records stay as the final ranking stored them, so a later round arrives at the same
    // state as round 0 did.
    playoff_state = int16_t((tie0 ? 1 : 0) + (tie1 ? 2 : 0));
    clear_row_from(r0 + 2, 0);
    if (round == 0) {
        // A tied conference first needs a game between its top two. With no tie the final itself
        // is played in round 0; with two ties both games share the row.
        switch (playoff_state) {
            case 0: set_game(r0, 0, p0, q0); break;
            case 1: set_game(r0, 0, p0, p1); break;
            case 2: set_game(r0, 0, q0, q1); break;
            default:
                set_game(r0, 0, p0, p1);
                set_game(r0, 1, q0, q1);
                break;
        }
        clear_row_from(r0, playoff_state == 3 ? 2 : 1);
        if (playoff_state == 0) clear_row_from(r0 + 1, 0);
        return;
    }
    // The final was already played in round 0, so there is no second round.
    if (playoff_state == 0) return;
    const uint16_t w0 = pofflog_winner(r0, 0);
    switch (playoff_state) {
        // The winner of the one tie game meets the leader of the conference that had no tie; with
        // two ties the two winners meet.
        case 1: set_game(r0 + 1, 0, w0, q0); break;
        case 2: set_game(r0 + 1, 0, w0, p0); break;
        default: set_game(r0 + 1, 0, w0, pofflog_winner(r0, 1)); break;
    }
    clear_row_from(r0 + 1, 1);
}

// The leader of two division blocks that hosts: the one with the higher percentage, the second
// on equal percentages; a leader without games never hosts one with games.
void leaders_game(int32_t row, int32_t place, uint16_t first, uint16_t second) {
    bool second_hosts;
    if (!has_games(second))
        second_hosts = false;
    else if (!has_games(first))
        second_hosts = true;
    else
        second_hosts = pct_1968(second) >= pct_1968(first);
    if (second_hosts)
        set_game(row, place, second, first);
    else
        set_game(row, place, first, second);
}

// The division order comes in blocks of five slots, so 0, 5, 10, 15, 20 and 25 are the block
// leaders. Two pairs of leaders meet in round 0; the leaders at 10 and 25 wait for round 1 unless
// the next team in their block has the same percentage and forces an extra game.
void setup_1968(int32_t round, int32_t r0) {
    const uint16_t a10 = division_slot(10), a11 = division_slot(11);
    const uint16_t b25 = division_slot(25), b26 = division_slot(26);
    const bool tie_a = league_is_real_team(a11) && pct_1968(a10) == pct_1968(a11);
    const bool tie_b = league_is_real_team(b26) && pct_1968(b25) == pct_1968(b26);
    playoff_state = int16_t((tie_a ? 1 : 0) + (tie_b ? 2 : 0));
    if (round == 0) {
        leaders_game(r0, 0, division_slot(0), division_slot(5));
        leaders_game(r0, 1, division_slot(15), division_slot(20));
        // Extra games take the next free place, so a single tie sits at place 2 whichever
        // conference it is in. That is why cases 1 and 2 of round 1 both read the winner of place
        // 2.
        int32_t place = 2;
        if (tie_a) set_game(r0, place++, a10, a11);
        if (tie_b) set_game(r0, place++, b25, b26);
        clear_row_from(r0, place);
        return;
    }
    if (round == 1) {
        set_game(r0 + 1, 0, pofflog_winner(r0, 1), pofflog_winner(r0, 0));
        switch (playoff_state) {
            case 0:
                // Neither team had a game in round 0, so the percentage picks the host, and the
                // second conference's leader hosts on equal values.
                if (pct_1968(a10) <= pct_1968(b25))
                    set_game(r0 + 1, 1, b25, a10);
                else
                    set_game(r0 + 1, 1, a10, b25);
                break;
            case 1: set_game(r0 + 1, 1, b25, pofflog_winner(r0, 2)); break;
            case 2: set_game(r0 + 1, 1, a10, pofflog_winner(r0, 2)); break;
            default: set_game(r0 + 1, 1, pofflog_winner(r0, 2), pofflog_winner(r0, 3)); break;
        }
        clear_row_from(r0 + 1, 2);
        return;
    }
    set_game(r0 + 2, 0, pofflog_winner(r0 + 1, 1), pofflog_winner(r0 + 1, 0));
    clear_row_from(r0 + 2, 1);
}

// Each conference plays seed 2 against 5 and seed 3 against 4, counting from 0, while seeds 0 and
// 1 wait. Places 0 and 1 belong to the first conference and 2 and 3 to the second, until the last
// round joins them.
void setup_1997(int32_t round, int32_t r0) {
    const int32_t t = PLAYOFF_SECOND_CONFERENCE;
    if (round == 0) {
        set_game(r0, 0, seed(2), seed(5));
        set_game(r0, 1, seed(3), seed(4));
        set_game(r0, 2, seed(t + 2), seed(t + 5));
        set_game(r0, 3, seed(t + 3), seed(t + 4));
        clear_row_from(r0, 4);
        // The first two seeds wait at home for round 1; their visitors come later.
        const uint16_t hosts[4] = {seed(1), seed(0), seed(t + 1), seed(t)};
        for (int32_t p = 0; p < 4; ++p) {
            ScheduleGame* g = game_at(r0 + 1, p);
            // A host already in place is left alone, because writing the game again would replace
            // a known visitor with NO_TEAM.
            if (g && g->home != hosts[p]) set_game(r0 + 1, p, hosts[p], NO_TEAM);
        }
        clear_row_from(r0 + 1, 4);
        return;
    }
    if (round == 1) {
        for (int32_t p = 0; p < 4; ++p) {
            const ScheduleGame* g = game_at(r0 + 1, p);
            // The host is read back from the schedule, so the pairing follows round 0 and not the
            // seeds.
            if (g) set_game(r0 + 1, p, g->home, pofflog_winner(r0, p));
        }
        return;
    }
    if (round == 2) {
        set_game(r0 + 2, 0, pofflog_winner(r0 + 1, 1), pofflog_winner(r0 + 1, 0));
        set_game(r0 + 2, 1, pofflog_winner(r0 + 1, 3), pofflog_winner(r0 + 1, 2));
        clear_row_from(r0 + 2, 2);
        return;
    }
    set_game(r0 + 3, 0, pofflog_winner(r0 + 2, 0), pofflog_winner(r0 + 2, 1));
    clear_row_from(r0 + 3, 1);
}

}  // namespace

// Looks only at the scores and not at the state, so the answer means something only for a played
// game. On equal scores the visitor is returned.
uint16_t pofflog_winner(int32_t row, int32_t place) {
    const ScheduleGame* g = game_at(row, place);
    if (!g) return NO_TEAM;
    return g->home_score > g->away_score ? g->home : g->away;
}

void pofflog_rank_conferences() {
    if (playoff_seeding_done) return;
    // One memo serves the sorts and the pair checks below, which may compare the same teams many
    // times.
    TeamPointsMemo memo;
    tally_regular_season();
    season_group_standings();
    season_sort_standings();
    for (Record& r : g_record) r = Record{0, 0, 0};
    const int32_t live = league_live_slots();
    // The division order and the leaders have to be copied before the sorting below, which mixes
    // the divisions within each half.
    for (int32_t s = 0; s < LEAGUE_SLOT_COUNT; ++s) g_division_order[s] = NO_TEAM;
    for (int32_t s = 0; s < live; ++s) {
        const LeagueSlot& slot = league_slots[s];
        g_division_order[s] = uint16_t(slot.team);
        if (slot.team >= 0 && slot.team < TEAM_CATALOG_SIZE)
            g_record[slot.team] = Record{slot.wins, slot.losses, slot.ties};
    }
    uint16_t leaders[6] = {NO_TEAM, NO_TEAM, NO_TEAM, NO_TEAM, NO_TEAM, NO_TEAM};
    if (league_era >= 2)
        for (int32_t k = 0; k < 6; ++k) leaders[k] = k * 5 < live ? uint16_t(league_slots[k * 5].team) : NO_TEAM;

    const int32_t regular = league_format.w[FMT_REGULAR_WEEKS];
    // Before the end of the regular season equal teams are left as they stand, without file reads
    // or a random choice, and the ranking is made afresh at the next call.
    const bool season_ended = league_format.w[FMT_WEEK] >= regular;
    // The first half of the live slots is one conference and the second half the other; sorting
    // and seeding treat them apart.
    const int32_t half = live / 2;
    auto sort_range = [season_ended](int32_t first, int32_t last) {
        for (int32_t i = first; i < last; ++i) {
            for (int32_t j = i + 1; j <= last; ++j) {
                const int32_t pi = rank_pct(league_slots[i]), pj = rank_pct(league_slots[j]);
                bool swap = pi < pj;
                // Equal teams go to the tie-break only with a percentage above 0. The team in j is
                // passed first, so an answer of 1 means that it moves ahead.
                if (pi == pj && pi != 0 && season_ended && league_is_real_team(league_slots[i].team) &&
                    league_is_real_team(league_slots[j].team))
                    swap = pofflog_break_tie(uint16_t(league_slots[j].team), uint16_t(league_slots[i].team)) == 1;
                if (swap) exchange(i, j);
            }
        }
    };
    sort_range(0, half - 1);
    sort_range(half, live - 1);

    for (uint16_t& s : playoff_seeds) s = NO_TEAM;
    // Takes the real teams in ranking order and stops after PLAYOFF_SECOND_CONFERENCE of them, so
    // the first conference can't run into the entries of the second. Entries left over stay
    // NO_TEAM.
    auto fill = [](int32_t first_slot, int32_t last_slot, int32_t first_entry) {
        int32_t k = first_entry;
        for (int32_t s = first_slot; s <= last_slot && k < first_entry + PLAYOFF_SECOND_CONFERENCE; ++s)
            if (league_is_real_team(league_slots[s].team)) playoff_seeds[k++] = uint16_t(league_slots[s].team);
    };
    fill(0, half - 1, 0);
    fill(half, live - 1, PLAYOFF_SECOND_CONFERENCE);

    if (league_era == ERA_LAST) {
        // The division leaders take the first three seeds of their conference, in ranking order.
        for (int32_t c = 0; c < 2; ++c) {
            uint16_t* list = playoff_seeds + c * PLAYOFF_SECOND_CONFERENCE;
            uint16_t ordered[PLAYOFF_SECOND_CONFERENCE];
            int32_t n = 0;
            // The first pass picks the division leaders and the second the rest, each in ranking
            // order. With A, C and E as leaders, A B C D E becomes A C E B D.
            for (int32_t pass = 0; pass < 2; ++pass) {
                for (int32_t k = 0; k < PLAYOFF_SECOND_CONFERENCE; ++k) {
                    const uint16_t team = list[k];
                    // Empty entries are skipped, since NO_TEAM would match a leader entry that is
                    // itself empty.
                    if (team == NO_TEAM) continue;
                    const bool leader =
                        team == leaders[c * 3] || team == leaders[c * 3 + 1] || team == leaders[c * 3 + 2];
                    if (leader == (pass == 0)) ordered[n++] = team;
                }
            }
            for (int32_t k = 0; k < n; ++k) list[k] = ordered[k];
        }
        // The top of each table: equal neighbours go by the tie-break.
        if (season_ended) {
            static constexpr int32_t PAIRS[4][2] = {{0, 1}, {1, 2}, {15, 16}, {16, 17}};
            for (const auto& p : PAIRS) {
                if (p[1] >= live) continue;
                const LeagueSlot& a = league_slots[p[0]];
                const LeagueSlot& b = league_slots[p[1]];
                if (!has_games(a.team) || !has_games(b.team) || rank_pct(a) != rank_pct(b)) continue;
                if (pofflog_break_tie(uint16_t(b.team), uint16_t(a.team)) != 1) continue;
                exchange(p[0], p[1]);
                // Turns a slot position into a seed index. With 30 live slots half is 15, so slot
                // 16 becomes PLAYOFF_SECOND_CONFERENCE + 1. Slots and seeds are exchanged
                // together.
                const int32_t e0 = p[0] >= half ? p[0] - half + PLAYOFF_SECOND_CONFERENCE : p[0];
                const int32_t e1 = e0 + 1;
                const uint16_t t = playoff_seeds[e0];
                playoff_seeds[e0] = playoff_seeds[e1];
                playoff_seeds[e1] = t;
            }
        }
    }
    // The ranking made at the end of the regular season stands for the rest of the season.
    if (season_ended) playoff_seeding_done = 1;
}

// The rounds really played, where ERA_ROUNDS gives the most possible. In 1950 this depends on
// playoff_state, so the answer is right only after the seeding has set it.
int32_t pofflog_era_rounds() {
    switch (league_era) {
        case 0: return 1;
        case 1: return playoff_state != 0 ? 2 : 1;
        case 2: return 3;
        case 3: return 4;
        default: return 0;
    }
}

void pofflog_seed_playoffs(int16_t) {
    if (league_era < 0 || league_era >= ERA_COUNT) return;
    const int32_t regular = league_format.w[FMT_REGULAR_WEEKS];
    // The week equals the number of regular weeks when round 0 is due. An earlier week or one past
    // the era's last round changes nothing.
    const int32_t round = league_format.w[FMT_WEEK] - regular;
    if (round < 0 || round >= ERA_ROUNDS[league_era] || !valid_row(regular + round)) return;
    // The ranking has to come before the setup, which reads the seeds, the records and the
    // division order. The bracket is filled last because it copies the games that the setup wrote.
    pofflog_rank_conferences();
    playoff_seeded_week = league_format.w[FMT_WEEK];
    switch (league_era) {
        case 0: setup_1932(regular); break;
        case 1: setup_1950(round, regular); break;
        case 2: setup_1968(round, regular); break;
        default: setup_1997(round, regular); break;
    }
    pofflog_fill_bracket();
}

// NO_TEAM as long as the title is open.
uint16_t pofflog_champion() {
    const int32_t regular = league_format.w[FMT_REGULAR_WEEKS];
    if (league_era == 0) {
        const ScheduleGame* g = game_at(regular, 0);
        if (g && g->state == GAME_STATE_PLAYED && league_is_real_team(g->home)) return pofflog_winner(regular, 0);
        // Without a played play-off the standings decide, and they count only once the ranking is
        // final.
        if (!playoff_seeding_done) return NO_TEAM;
        const uint16_t a = seed(0), b = seed(PLAYOFF_SECOND_CONFERENCE);
        if (!league_is_real_team(b)) return a;
        if (pct_plain(a) == pct_plain(b)) return NO_TEAM;  // the play-off decides
        return pct_plain(a) > pct_plain(b) ? a : b;
    }
    const int32_t row = pofflog_final_row();
    // The latest played row may belong to an earlier round; only when it reaches the era's last
    // round is its first game the final.
    if (row < 0 || row < regular + pofflog_era_rounds() - 1) return NO_TEAM;
    return pofflog_winner(row, 0);
}

// --- the bracket ----------------------------------------------------------------------------------

int32_t pofflog_layout_of(int32_t era, int32_t state) {
    // An out-of-range state is clamped so that it can't reach a layout of another era.
    const int32_t s = state < 0 ? 0 : state > 3 ? 3 : state;
    switch (era) {
        case 0: return 0;
        case 1: return s;
        case 2: return 4 + s;
        default: return 8;
    }
}

// Two boxes per game: 1968 has 2 + 2 + 1 games and so 10 boxes, each tie adds 2, and 1997 has 4 +
// 4 + 2 + 1 games and 22 boxes. 1932 without a play-off shows none.
int32_t pofflog_box_count_of(int32_t era, int32_t state) {
    static constexpr int32_t COUNT[9] = {2, 4, 4, 6, 10, 12, 12, 14, 22};
    if (era == 0 && state == 0) return 0;
    return COUNT[pofflog_layout_of(era, state)];
}

// The first box of a round. Boxes are numbered from the final outwards, so in 1997 round 0 starts
// at 14 and the final round at 0.
int32_t pofflog_box_base_of(int32_t era, int32_t state, int32_t round) {
    static constexpr int32_t BASE_1968[3] = {6, 2, 0};
    static constexpr int32_t BASE_1997[4] = {14, 6, 2, 0};
    if (round < 0) round = 0;
    switch (era) {
        case 1: return state != 0 && round == 0 ? 2 : 0;
        case 2: return BASE_1968[round > 2 ? 2 : round];
        case 3: return BASE_1997[round > 3 ? 3 : round];
        default: return 0;
    }
}

int32_t pofflog_box_in_round(int32_t layout, int32_t round, int32_t box) {
    if (layout == 0) return 1;
    int32_t first = 0, last = 1;
    if (layout <= 3) {
        // The upper end is left open to the last box, because the number of boxes in round 0
        // varies with the ties.
        if (round == 0) first = 2, last = PLAYOFF_BOXES - 1;
    } else if (layout <= 7) {
        static constexpr int32_t FIRST[3] = {6, 2, 0}, LAST[3] = {PLAYOFF_BOXES - 1, 5, 1};
        const int32_t r = round < 0 ? 0 : round > 2 ? 2 : round;
        first = FIRST[r], last = LAST[r];
    } else {
        static constexpr int32_t FIRST[4] = {14, 6, 2, 0}, LAST[4] = {21, 13, 5, 1};
        const int32_t r = round < 0 ? 0 : round > 3 ? 3 : round;
        first = FIRST[r], last = LAST[r];
    }
    return box >= first && box <= last ? 1 : 0;
}

// A pair is two neighbouring boxes, so pair = box / 2. On false, row and place are left unwritten.
bool pofflog_pair_game(int32_t pair, int32_t* row, int32_t* place) {
    const int32_t regular = league_format.w[FMT_REGULAR_WEEKS];
    const int32_t final_row = regular + pofflog_era_rounds() - 1;
    // The final, then its feeding rounds one row earlier each: pairs 1-2, 3-6 and 7-10.
    int32_t r = -1, p = 0;
    if (pair == 0) {
        r = final_row;
    } else if (pair <= 2) {
        r = final_row - 1, p = pair - 1;
    } else if (pair <= 6) {
        r = final_row - 2, p = pair - 3;
    } else if (pair <= 10) {
        r = final_row - 3, p = pair - 7;
    }
    // Rejects pairs that the era has no round for: in 1968 the pairs 7 to 10 would fall on the
    // last regular week and show a regular game as a playoff one.
    if (!valid_row(r) || r < regular) return false;
    *row = r;
    *place = p;
    return true;
}

// Needs playoff_state to be set for the current season, since the row of the final depends on the
// number of rounds.
void pofflog_fill_bracket() {
    for (uint16_t& b : playoff_bracket) b = NO_TEAM;
    for (int32_t pair = 0; pair < PLAYOFF_BOXES / 2; ++pair) {
        int32_t row = 0, place = 0;
        if (!pofflog_pair_game(pair, &row, &place)) continue;
        const ScheduleGame* g = game_at(row, place);
        if (!g || g->state == GAME_STATE_NONE) continue;
        // The final's first box is its host; in the other pairs the even box is the visitor.
        playoff_bracket[2 * pair] = pair == 0 ? g->home : g->away;
        playoff_bracket[2 * pair + 1] = pair == 0 ? g->away : g->home;
    }
}

namespace {

struct BoxPlace {
    int16_t x, y;
};
// The position in the table is the box number: the final, then the left pair, then the right pair.
// Layouts 0 and 1 use the first two and four entries.
constexpr BoxPlace LAYOUT_3[6] = {{248, 210}, {318, 250}, {168, 155}, {168, 315}, {398, 155}, {398, 315}};
constexpr BoxPlace LEFT_ROUND[4] = {{88, 115}, {88, 195}, {88, 275}, {88, 355}};
constexpr BoxPlace RIGHT_ROUND[4] = {{478, 115}, {478, 195}, {478, 275}, {478, 355}};
constexpr BoxPlace LAYOUT_8_CENTRE[6] = {{255, 210}, {311, 250}, {171, 155}, {171, 315}, {395, 155}, {395, 315}};
constexpr BoxPlace LAYOUT_8_OUTER[8] = {{5, 80},   {5, 150},   {5, 238},   {5, 308},
                                        {561, 80}, {561, 150}, {561, 238}, {561, 308}};

// Places the boxes and links each to its nearest neighbour in every direction.
void place_boxes(HotSpotList* list, int32_t focus_picture, const BoxPlace* places, int32_t n) {
    if (!list) return;
    hotspot_reset(list);
    list->highlight_picture = int16_t(focus_picture);
    list->highlight_dx = -6;
    list->highlight_dy = -4;
    list->count = int16_t(n);
    for (int32_t i = 0; i < n; ++i) list->spots[i] = HotSpot{places[i].x, places[i].y, 40, 20, {-1, -1, -1, -1}};
    for (int32_t i = 0; i < n; ++i) {
        int32_t best[4] = {-1, -1, -1, -1};
        int32_t best_d[4] = {1 << 30, 1 << 30, 1 << 30, 1 << 30};
        for (int32_t j = 0; j < n; ++j) {
            if (j == i) continue;
            const int32_t dx = places[j].x - places[i].x, dy = places[j].y - places[i].y;
            const int32_t d = dx * dx + dy * dy;
            const int32_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
            int32_t dir = -1;
            // The longer axis gives the direction, in the order up, down, left, right; equal
            // distances count as sideways. In layout 3, box 1 lies 70 right and 40 below box 0 and
            // becomes its right neighbour at 6500, nearer than the boxes at x = 398. No box lies
            // mainly above box 0, so its up link stays -1.
            if (ady > adx)
                dir = dy < 0 ? 0 : 1;
            else if (adx > 0)
                dir = dx < 0 ? 2 : 3;
            if (dir >= 0 && d < best_d[dir]) best_d[dir] = d, best[dir] = j;
        }
        for (int32_t k = 0; k < 4; ++k) list->spots[i].link[k] = int16_t(best[k]);
    }
}

// The first ten boxes are the same in the four 1968 layouts; the extra ones hold the tie games.
// extra_first + extra_count must stay within the four places of RIGHT_ROUND, which also keeps p
// within its 14 entries.
void place_1968(HotSpotList* list, int32_t focus_picture, int32_t extra_first, int32_t extra_count) {
    BoxPlace p[14];
    int32_t n = 0;
    for (const BoxPlace& b : LAYOUT_3) p[n++] = b;
    for (const BoxPlace& b : LEFT_ROUND) p[n++] = b;
    for (int32_t k = 0; k < extra_count; ++k) p[n++] = RIGHT_ROUND[extra_first + k];
    place_boxes(list, focus_picture, p, n);
}

}  // namespace

void pofflog_layout_0(HotSpotList* list, int32_t focus_picture) { place_boxes(list, focus_picture, LAYOUT_3, 2); }

void pofflog_layout_1(HotSpotList* list, int32_t focus_picture) { place_boxes(list, focus_picture, LAYOUT_3, 4); }

void pofflog_layout_2(HotSpotList* list, int32_t focus_picture) {
    // The only tie is in the second conference, so boxes 2 and 3 stand on the right, where layout
    // 1 has them on the left.
    const BoxPlace p[4] = {LAYOUT_3[0], LAYOUT_3[1], LAYOUT_3[4], LAYOUT_3[5]};
    place_boxes(list, focus_picture, p, 4);
}

void pofflog_layout_3(HotSpotList* list, int32_t focus_picture) { place_boxes(list, focus_picture, LAYOUT_3, 6); }

void pofflog_layout_4(HotSpotList* list, int32_t focus_picture) { place_1968(list, focus_picture, 0, 0); }

void pofflog_layout_5(HotSpotList* list, int32_t focus_picture) { place_1968(list, focus_picture, 0, 2); }

void pofflog_layout_6(HotSpotList* list, int32_t focus_picture) { place_1968(list, focus_picture, 2, 2); }

void pofflog_layout_7(HotSpotList* list, int32_t focus_picture) { place_1968(list, focus_picture, 0, 4); }

// The order of the four groups has to match the box numbers: 0 to 5 centre, 6 to 9 left, 10 to 13
// right and 14 to 21 the outer round 0. pofflog_box_base_of and pofflog_box_in_round rely on these
// limits.
void pofflog_layout_8(HotSpotList* list, int32_t focus_picture) {
    BoxPlace p[PLAYOFF_BOXES];
    int32_t n = 0;
    for (const BoxPlace& b : LAYOUT_8_CENTRE) p[n++] = b;
    for (const BoxPlace& b : LEFT_ROUND) p[n++] = b;
    for (const BoxPlace& b : RIGHT_ROUND) p[n++] = b;
    for (const BoxPlace& b : LAYOUT_8_OUTER) p[n++] = b;
    place_boxes(list, focus_picture, p, n);
}

// --- the champion pop-up's texts ------------------------------------------------------------------

bool sched_champion_text(ChampionText* out) {
    if (!out) return false;
    *out = ChampionText{};
    const uint16_t champion = pofflog_champion();
    const TeamCatalogEntry* e = league_catalog_entry(champion);
    if (!e || !league_is_real_team(champion)) return false;
    std::snprintf(out->name, sizeof out->name, "%s", champion == 7 ? e->nickname : e->full_name);
    const int32_t live = league_live_slots();
    for (int32_t s = 0; s < live; ++s) {
        if (league_slots[s].team == champion) {
            std::snprintf(out->record, sizeof out->record, "%d-%d-%d", league_slots[s].wins, league_slots[s].losses,
                          league_slots[s].ties);
        }
    }
    struct Entry {
        const char* opponent;
        int32_t home_score, away_score;
    };
    Entry entries[5];
    int32_t n = 0;
    const int32_t regular = league_format.w[FMT_REGULAR_WEEKS];
    int32_t last = pofflog_final_row();
    // A 1932 champion by standings has no played post-season row; starting below `regular` makes
    // the loop run zero times and leaves the lines empty.
    if (last < 0) last = regular - 1;
    // Runs from the latest round back to the first, so the final is named first.
    for (int32_t week = last; week >= regular && n < 5; --week) {
        const ScheduleGame* first = game_at(week, 0);
        if (!first || first->state == GAME_STATE_NONE) continue;
        for (int32_t p = 0; p < SCHEDULE_ROW; ++p) {
            const ScheduleGame* g = game_at(week, p);
            // Games fill a row from place 0, so an empty place ends it.
            if (g->state == GAME_STATE_NONE || g->home == NO_TEAM) break;
            if (g->home != champion && g->away != champion) continue;
            const TeamCatalogEntry* o = league_catalog_entry(g->home == champion ? g->away : g->home);
            entries[n++] = Entry{o ? o->nickname : "", g->home_score, g->away_score};
            // One game per week is enough, and together with the limit of 5 in the outer loop this
            // keeps n within entries.
            break;
        }
    }
    out->entries = n;
    const char* names[5];
    int32_t home[5], away[5];
    for (int32_t i = 0; i < n; ++i)
        names[i] = entries[i].opponent, home[i] = entries[i].home_score, away[i] = entries[i].away_score;
    sched_format_way(names, home, away, n, out->line1, sizeof out->line1, out->line2, sizeof out->line2);
    return true;
}

// Up to three games go on line1. With four or five, line1 takes three and a closing comma and
// line2 the rest, so line2 must then be a real buffer. The scores stay in home-away order: "A
// (24-17), B (10-7)".
void sched_format_way(const char* const* names, const int32_t* home, const int32_t* away, int32_t n, char* line1,
                      size_t size1, char* line2, size_t size2) {
    auto put = [&](char* to, size_t size, int32_t first, int32_t count, bool comma) {
        size_t used = 0;
        to[0] = 0;
        for (int32_t i = first; i < first + count; ++i) {
            const int32_t w = std::snprintf(to + used, size - used, "%s%s (%d-%d)", i > first ? ", " : "", names[i],
                                            home[i], away[i]);
            // snprintf returns the length the whole text would have had, so a value that reaches
            // the room left means it was cut. The line then ends with the cut text and gets no
            // comma.
            if (w < 0 || size_t(w) >= size - used) return;
            used += size_t(w);
        }
        // The comma needs one byte and the closing zero another; without room for both it is left
        // out.
        if (comma && used + 1 < size) to[used] = ',', to[used + 1] = 0;
    };
    if (n < 0) n = 0;
    if (n > 5) n = 5;
    if (line2 && size2) line2[0] = 0;
    if (n <= 3) {
        put(line1, size1, 0, n, false);
    } else {
        put(line1, size1, 0, 3, true);
        put(line2, size2, 3, n - 3, false);
    }
}
