// The League Leaders screen.
#include "front/leaders.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "front/flufflog.h"
#include "front/front_end.h"
#include "front/league_model.h"
#include "front/pcfluff.h"
#include "front/season_play.h"
#include "front/team_catalog.h"
#include "front/ui.h"
#include "leaguedb/ratings.h"
#include "leaguedb/season.h"
#include "leaguedb/statsort.h"
#include "platform/display.h"
#include "platform/heap.h"
#include "platform/menu_flags.h"

// Ranks the players or teams of the loaded league by a chosen statistic and shows up to six
// columns of values beside the names. Static tables turn a category and column into a heading, a
// small formula and a sort key; the formulas run over a record's words each time a row is drawn.
// The screen loop turns events into category, scope, direction and column, then sorts the record
// arrays in place and refills the name list. The frame callback draws from those same arrays by
// row index, so list and arrays must change together. Leaving and quitting both release the
// records.
int16_t leaders_category = 0;
// Holds -1 or 1 and is toggled by negation, so it must never become 0. It goes to the sort and
// also decides whether the place numbers count up or down.
int16_t leaders_direction = -1;
// Index of the leftmost column on screen. The selected position in the category is this plus
// leaders_column, so first column 3 with highlight 2 means position 5.
int16_t leaders_first_column = 0;
// Highlighted screen column, 0 to 5, or -1 for none; it is relative to leaders_first_column, not
// an index into the category.
int16_t leaders_column = -1;
// Set to 1 once a category is chosen: the direction bits then move the column and scroll the rows,
// and the pointer no longer moves the highlight.
int16_t leaders_column_mode = 0;
// Upper limit of listed rows: 50 for players even when fewer are loaded, so loops must also test
// the real record count.
int16_t leaders_row_count = 0;
// Array filled by statdb_load_league_players and given back through statdb_free_league_players;
// sorting reorders it in place.
PlayerRecord** leaders_players = nullptr;
int32_t leaders_player_count = 0;
// Pointers taken from statdb_league_teams, packed without gaps. They are only cleared here, never
// freed.
TeamRecord* leaders_team_rows[LEAGUE_SLOT_COUNT] = {};
int32_t leaders_team_count = 0;
int32_t leaders_list = -1;
int32_t leaders_box = -1;

// The index is the category number, so the order must match the rows of PLAYER_SEASON.
const char* const LEADER_PLAYER_CATEGORY_NAMES[LEADER_PLAYER_CATEGORIES] = {
    "Passing", "Rushing", "Receiving",         "Tackling",       "Interceptions",
    "Kicking", "Punting", "Kickoff Returning", "Punt Returning", "Scoring",
};
// The index is the category number, so the order must match the rows of TEAM_SEASON.
const char* const LEADER_TEAM_CATEGORY_NAMES[LEADER_TEAM_CATEGORIES] = {
    "Passing",         "Rushing", "Receiving", "Total Offense",   "Tackling",     "Interceptions", "Passing Defense",
    "Rushing Defense", "Kicking", "Punting",   "Kickoff Returns", "Punt Returns", "Scoring",
};

namespace {

// A column: its heading, its value over a statistics block and its sort key. The value is a sum
// of words with factors ("12*3+15"), optionally times 100 ("%" first) and divided by a sum of
// words ("/0+2"); a divisor of 0 counts as 1.
struct ColumnDef {
    // A percent sign is stored doubled; leaders_shown_heading reduces it to one before drawing.
    const char* heading;
    const char* value;
    // Sort key handed to statsort. A player column that shows one stored word has that word plus
    // 2, such as word 13 with key 15; ratios and sums have keys of their own from 60 up.
    int16_t key;
};
using CategoryDef = std::initializer_list<ColumnDef>;

// clang-format off
const CategoryDef PLAYER_SEASON[LEADER_PLAYER_CATEGORIES] = {
    {{"Att", "0", 2}, {"Com", "1", 3}, {"Com%%", "%1/0", 60}, {"GYds", "2", 4}, {"Yd/A", "2/0", 61},
     {"Yd/C", "2/1", 62}, {"TDs", "3", 5}, {"TD%%", "%3/0", 63}, {"Long", "5", 7}, {"Int", "4", 6},
     {"Int%%", "%4/0", 64}, {"Sk", "7", 9}, {"SYds", "8", 10}, {"Rate", "6", 8}},
    {{"Att", "9", 11}, {"Yds", "10", 12}, {"Yd/A", "10/9", 65}, {"Long", "12", 14}, {"TDs", "11", 13}},
    {{"Rec", "13", 15}, {"Yds", "14", 16}, {"Yd/R", "14/13", 66}, {"Long", "16", 18}, {"TDs", "15", 17}},
    {{"Tkl", "17", 19}, {"Sk", "22", 24}, {"SYds", "23", 25}, {"Sfty", "54", 56}},
    {{"Int", "18", 20}, {"Yds", "19", 21}, {"Yd/I", "19/18", 68}, {"Long", "21", 23}, {"TDs", "20", 22}},
    {{"1-19A", "34", 36}, {"1-19M", "39", 41}, {"1-19%%", "%39/34", 69},
     {"20-29A", "35", 37}, {"20-29M", "40", 42}, {"20-29%%", "%40/35", 70},
     {"30-39A", "36", 38}, {"30-39M", "41", 43}, {"30-39%%", "%41/36", 71},
     {"40-49A", "37", 39}, {"40-49M", "42", 44}, {"40-49%%", "%42/37", 72},
     {"50+A", "38", 40}, {"50+M", "43", 45}, {"50+%%", "%43/38", 73},
     {"Att", "34+35+36+37+38", 83}, {"Made", "39+40+41+42+43", 84}, {"Pct", "%39+40+41+42+43/34+35+36+37+38", 85},
     {"Long", "44", 46}, {"PATA", "33", 35}, {"PATM", "32", 34}, {"PAT%%", "%32/33", 74}},
    {{"Att", "24", 26}, {"Yds", "25", 27}, {"Long", "26", 28}, {"GYd/P", "25/24", 75}, {"Ret", "30", 32},
     {"RYds", "31", 33}, {"NYd/P", "25-31/24", 76}},
    {{"Att", "50", 52}, {"Yds", "51", 53}, {"Yd/A", "51/50", 77}, {"Long", "52", 54}, {"TDs", "53", 55}},
    {{"Att", "45", 47}, {"Yds", "46", 48}, {"Yd/A", "46/45", 78}, {"Long", "48", 50}, {"TDs", "49", 51}},
    {{"TDs", "11+15+20+49+53", 82}, {"RTDs", "11", 13}, {"PTDs", "15", 17}, {"MTDs", "20+49+53", 79},
     {"PATs", "32", 34}, {"PATA", "33", 35}, {"FGs", "39+40+41+42+43", 84}, {"FGA", "34+35+36+37+38", 83},
     {"Sfty", "54", 56}},
};

// Career rows that differ from the season ones: kicking drops the summed Att, Made and Pct and
// adds points. Two field goals, one touchdown, one safety and three extra points give 2*3 + 6 + 2
// + 3 = 17. The points column has no sort key.
const CategoryDef PLAYER_CAREER_KICKING_AND_SCORING[2] = {
    {{"1-19A", "34", 36}, {"1-19M", "39", 41}, {"1-19%%", "%39/34", 69},
     {"20-29A", "35", 37}, {"20-29M", "40", 42}, {"20-29%%", "%40/35", 70},
     {"30-39A", "36", 38}, {"30-39M", "41", 43}, {"30-39%%", "%41/36", 71},
     {"40-49A", "37", 39}, {"40-49M", "42", 44}, {"40-49%%", "%42/37", 72},
     {"50++A", "38", 40}, {"50++M", "43", 45}, {"50++%%", "%43/38", 73},
     {"Long", "44", 46}, {"PATA", "33", 35}, {"PATM", "32", 34}, {"PAT%%", "%32/33", 74},
     {"Pnts", "39*3+40*3+41*3+42*3+43*3+11*6+15*6+20*6+49*6+53*6+54*2+32", LEADER_NO_KEY}},
    {{"Tds", "11+15+20+49+53", 82}, {"RTDs", "11", 13}, {"PTDs", "15", 17}, {"MTDs", "20+49+53", 79},
     {"PATA", "33", 35}, {"PATM", "32", 34}, {"FGs", "39+40+41+42+43", 84}, {"FGA", "34+35+36+37+38", 83},
     {"Sfty", "54", 56}},
};

// Team keys are 167 + the word for stored values. "Ru1st" and "Pa1st" sort by their own words,
// the sacks a defence made are words 34 and 35, and the safeties word 71.
const CategoryDef TEAM_SEASON[LEADER_TEAM_CATEGORIES] = {
    {{"Att", "0", 167}, {"Com", "12", 179}, {"Com%%", "%12/0", 244}, {"GYds", "2", 169}, {"Sk", "6", 173},
     {"SYds", "7", 174}, {"NYds", "2-7", 245}, {"Yd/A", "2-7/0", 246}, {"Yd/C", "2-7/1", 247},
     {"Yd/G", "2/77", 248}, {"TDs", "3", 170}, {"TD%%", "%3/0", 249}, {"Long", "4", 171}, {"Int", "5", 172},
     {"Int%%", "%5/0", 250}},
    {{"Att", "8", 175}, {"Yds", "9", 176}, {"Yd/A", "9/8", 251}, {"Yd/G", "9/77", 252}, {"Long", "11", 178},
     {"TDs", "10", 177}},
    {{"Rec", "12", 179}, {"Yds", "13", 180}, {"Yd/R", "13/12", 253}, {"Yd/G", "13/77", 254}, {"Long", "14", 181},
     {"TDs", "15", 182}},
    {{"1st", "16+17+18", 255}, {"Ru1st", "17", 184}, {"Pa1st", "16", 183}, {"Pen1st", "18", 185},
     {"3rdA", "19", 186}, {"3rdM", "20", 187}, {"3rd%%", "%20/19", 256}, {"4thA", "21", 188}, {"4thM", "22", 189},
     {"4th%%", "%22/21", 257}, {"Yds", "24", 191}, {"Plys", "23", 190}, {"Yd/P", "24/23", 258},
     {"Yd/G", "24/77", 259}},
    {{"Tac", "26", 193}, {"Sk", "34", 201}, {"SYds", "35", 202}, {"Sfty", "71", 238}},
    {{"Int", "27", 194}, {"Yds", "28", 195}, {"Yd/I", "28/27", 262}, {"Long", "29", 196}, {"TDs", "30", 197}},
    {{"Plys", "31", 198}, {"Yds", "32", 199}, {"Yd/P", "32/31", 263}, {"TDs", "33", 200}, {"Sk", "34", 201},
     {"SYds", "35", 202}, {"NYds", "32-35", 264}},
    {{"Plys", "36", 203}, {"Yds", "37", 204}, {"Yd/P", "37/36", 265}, {"TDs", "38", 205}},
    {{"1-19A", "56", 223}, {"1-19M", "57", 224}, {"1-19%%", "%57/56", 266},
     {"20-29A", "58", 225}, {"20-29M", "59", 226}, {"20-29%%", "%59/58", 267},
     {"30-39A", "60", 227}, {"30-39M", "61", 228}, {"30-39%%", "%61/60", 268},
     {"40-49A", "62", 229}, {"40-49M", "63", 230}, {"40-49%%", "%63/62", 269},
     {"50+A", "64", 231}, {"50+M", "65", 232}, {"50+%%", "%65/64", 270},
     {"Att", "56+58+60+62+64", 280}, {"Made", "57+59+61+63+65", 281}, {"Pct", "%57+59+61+63+65/56+58+60+62+64", 282},
     {"Long", "66", 233}, {"PATA", "67", 234}, {"PATM", "68", 235}, {"PAT%%", "%68/67", 271},
     {"Pnts", "57*3+59*3+61*3+63*3+65*3+68", 272}},
    {{"Att", "45", 212}, {"Yds", "41", 208}, {"Long", "39", 206}, {"GYd/P", "41/45", 273}, {"Ret", "43", 210},
     {"RYds", "44", 211}, {"NYd/P", "41-44/45", 274}},
    {{"Att", "47", 214}, {"Yds", "48", 215}, {"Yd/A", "48/47", 275}, {"Long", "49", 216}, {"TDs", "50", 217}},
    {{"Att", "51", 218}, {"Yds", "53", 220}, {"Yd/A", "53/51", 276}, {"Long", "54", 221}, {"TDs", "55", 222}},
    {{"TDs", "10+15+30+50+55", 277}, {"RTDs", "10", 177}, {"PTDs", "15", 182}, {"MTDs", "30+50+55", 279},
     {"PATM", "68", 235}, {"PATA", "67", 234}, {"Made", "57+59+61+63+65", 281}, {"Att", "56+58+60+62+64", 280},
     {"Sfty", "71", 238}},
};
// clang-format on

// Career headings of the season ones.
const char* career_heading(const char* h, int32_t category) {
    struct Rename {
        const char* from;
        const char* to;
    };
    // Compared as whole strings against the season headings; a heading that isn't listed keeps its
    // season form.
    static const Rename RENAMES[] = {{"Yd/A", "Yds/A"}, {"Yd/C", "Yds/C"}, {"Yd/R", "Yds/R"}, {"Rate", "Rating"}};
    for (const Rename& r : RENAMES)
        if (std::strcmp(h, r.from) == 0) return r.to;
    // Category 7 is kickoff returning. The career scoring row already stores "Tds", so it doesn't
    // match here and passes through unchanged.
    if (std::strcmp(h, "TDs") == 0) return category == 7 ? "Td" : "Tds";
    return h;
}

// Headings, keys and formulas indexed by column id, and rows of ids indexed by category row. The
// ids run 0-80 for player season, 101-179 for player career, 192-301 for team season, 315-395 for
// player last game and 416-525 for team last game. Adding a column shifts the later ids of its
// range, so a range must not grow into the next one.
struct Tables {
    LeaderColumn columns[LEADER_COLUMN_COUNT]{};
    const char* values[LEADER_COLUMN_COUNT]{};
    LeaderCategory categories[LEADER_CATEGORY_COUNT]{};

    // Gives the columns of one category consecutive ids, advancing next_id so that the following
    // category continues where this one stops. A definition must not hold more entries than
    // LEADER_CATEGORY_COLUMNS, since ids is filled without a check; the longest here, team
    // kicking, has 23.
    void add_row(int32_t row, int32_t* next_id, int32_t kind_first_colour, const CategoryDef& def, bool career = false,
                 int32_t category = 0) {
        LeaderCategory& c = categories[row];
        c.count = 0;
        for (const ColumnDef& d : def) {
            const int32_t id = (*next_id)++;
            std::snprintf(columns[id].heading, sizeof columns[id].heading, "%s",
                          career ? career_heading(d.heading, category) : d.heading);
            columns[id].key = d.key;
            values[id] = d.value;
            c.ids[c.count++] = int16_t(id);
        }
        // Unused places get -1, which leaders_stat_value answers with an empty text.
        for (int32_t k = c.count; k < LEADER_CATEGORY_COLUMNS; ++k) c.ids[k] = -1;
        // The colour range counts screen columns, not category positions; 0 to 5 lets an owned
        // team's colour reach all six visible values.
        c.colour_first = int16_t(kind_first_colour);
        c.colour_last = 5;
    }

    Tables() {
        // Ids in the gaps between the ranges keep this key, so they can't start a sort.
        for (LeaderColumn& col : columns) col.key = LEADER_NO_KEY;
        int32_t id = 0;
        for (int32_t c = 0; c < LEADER_PLAYER_CATEGORIES; ++c) add_row(c, &id, 0, PLAYER_SEASON[c]);
        id = 101;
        for (int32_t c = 0; c < LEADER_PLAYER_CATEGORIES; ++c) {
            const CategoryDef& def = c == 5   ? PLAYER_CAREER_KICKING_AND_SCORING[0]
                                     : c == 9 ? PLAYER_CAREER_KICKING_AND_SCORING[1]
                                              : PLAYER_SEASON[c];
            // The career rows follow the ten player season rows, and the category is passed on
            // because one heading depends on it.
            add_row(10 + c, &id, 0, def, true, c);
        }
        id = 315;
        // Last-game rows reuse the season definitions; only the block of words that the formulas
        // read differs.
        for (int32_t c = 0; c < LEADER_PLAYER_CATEGORIES; ++c) add_row(33 + c, &id, 0, PLAYER_SEASON[c]);
        id = 192;
        for (int32_t c = 0; c < LEADER_TEAM_CATEGORIES; ++c) add_row(20 + c, &id, 0, TEAM_SEASON[c]);
        id = 416;
        // Built from the same definitions as row 20 on, so each id here is exactly 224 above its
        // season counterpart (416 - 192). leaders_build_list relies on that distance.
        for (int32_t c = 0; c < LEADER_TEAM_CATEGORIES; ++c) add_row(43 + c, &id, 0, TEAM_SEASON[c]);
        std::snprintf(columns[LEADER_ID_POSITION].heading, 8, "Pos");
        std::snprintf(columns[LEADER_ID_JERSEY].heading, 8, "No");
        std::snprintf(columns[LEADER_ID_TEAM].heading, 8, "Team");
    }
};

// Built on the first call, which the initialiser of LEADER_COLUMNS below makes. The definition
// arrays stand earlier in this file and so are ready by then.
const Tables& tables() {
    static const Tables t;
    return t;
}

// Reads "a*k+b-c" until '/' or the end; words outside the block count as 0.
int64_t sum_terms(const char*& s, const int32_t* w, int32_t words) {
    // Sums in 64 bits, so that factors and the later multiplication by 100 don't overflow the
    // 32-bit words.
    int64_t total = 0;
    int32_t sign = 1;
    while (*s && *s != '/') {
        if (*s == '+' || *s == '-') {
            sign = *s == '-' ? -1 : 1;
            ++s;
            continue;
        }
        char* end = nullptr;
        // Each pass has to consume a number, so a formula may hold only digits and the signs + - *
        // / with no spaces; the leading '%' is removed beforehand.
        const long word = std::strtol(s, &end, 10);
        s = end;
        int64_t factor = 1;
        if (*s == '*') {
            ++s;
            factor = std::strtol(s, &end, 10);
            s = end;
        }
        // The bounds test lets one formula syntax serve both block sizes without reading past the
        // shorter one.
        const int64_t v = word >= 0 && word < words ? w[word] : 0;
        total += sign * factor * v;
        // A minus applies to one term only: "2-7" is word 2 less word 7, and a following "+" term
        // would count positive again.
        sign = 1;
    }
    return total;
}

// Computes a formula over one block of words. sum_terms moves expr forward by reference and stops
// on '/', so the second call reads the divisor. "%1/0" with word 1 = 17 and word 0 = 30 gives 1700
// / 30 = 56; the integer division drops the fraction.
int64_t evaluate(const char* expr, const int32_t* w, int32_t words) {
    const bool percent = *expr == '%';
    if (percent) ++expr;
    int64_t n = sum_terms(expr, w, words);
    // Without a divisor the plain sum is the result, and a leading '%' has no effect.
    if (*expr != '/') return n;
    ++expr;
    int64_t d = sum_terms(expr, w, words);
    // Scaling must come before the division; 17 / 30 would already be 0.
    if (percent) n *= 100;
    if (d == 0) d = 1;
    return n / d;
}

// Block 0 is the last game and 2 the career; any other value reads the season.
const int32_t* player_words(const PlayerRecord* p) {
    return leaders_block == 0 ? p->last_game.w : leaders_block == 2 ? p->career.w : p->season.w;
}
// Teams have only the last-game and season blocks here, matching the two team choices of the scope
// panel.
const int32_t* team_words(const TeamRecord* t) { return leaders_block == 0 ? t->last_game.w : t->season.w; }

// Returns the league slot that holds the team, or -1. The search stops at the live slots and also
// at the array size.
int32_t slot_of_team(int32_t team) {
    for (int32_t s = 0; s < league_live_slots() && s < LEAGUE_SLOT_COUNT; ++s)
        if (league_slots[s].team == team) return s;
    return -1;
}

// The team a listed player plays for: the loaded team record that holds him, else his own word.
int32_t team_of(const PlayerRecord* p) {
    for (int32_t i = 0; i < leaders_team_count; ++i) {
        // Tests whether the pointer lies inside the team's own slot array, so it only finds
        // players that are still the records within the team and not copies.
        const TeamRecord* t = leaders_team_rows[i];
        if (t && p >= t->slot && p < t->slot + TEAM_SLOTS) return int32_t(t->id);
    }
    return p->team;
}

// A team without a league slot counts as not owned, as does a slot whose owner is -1.
bool owned_team(int32_t team) {
    const int32_t s = slot_of_team(team);
    return s >= 0 && league_slots[s].owner != -1;
}

int32_t column_total(int32_t row) { return row >= 0 && row < LEADER_CATEGORY_COUNT ? LEADER_CATEGORIES[row].count : 0; }

int32_t category_count() { return leaders_team_mode ? LEADER_TEAM_CATEGORIES : LEADER_PLAYER_CATEGORIES; }

// --- screen ---------------------------------------------------------------------------------------

constexpr int32_t LIST_PANEL_SLOT = 4;
constexpr int32_t LIST_BOX_SLOT = 5;
constexpr int32_t TITLE_SLOT = 6;
constexpr int32_t DIRECTION_SLOT = 7;
constexpr int32_t KIND_SLOT = 8;
constexpr int32_t SCOPE_SLOT = 9;
constexpr int32_t SCOPE_PANEL_SLOT = 10;
constexpr int32_t ROW_H = 14;
// 15 rows of 14 pixels plus 2 make the 212 pixels of the list box created in leaders_create_list;
// change the three together.
constexpr int32_t VISIBLE_ROWS = 15;

// State of one visit to the screen, shared by the loop and the frame callback and reset on entry.
struct ScreenState {
    // Offsets of the sliding panel and title. At 80 a frame the panel is home after 7 frames; the
    // title needs 10 at 10 a frame. Input and values wait only for slide_x to reach 0.
    int32_t slide_x = -550, slide_y = -100;
    bool leaving = false;
    int32_t leave_count = 0;
    bool first_shown = false;
    // True while the pointer's highlight has a position to walk from; cleared when the pointer
    // leaves the values, so the next entry jumps straight to its column.
    bool pointer_placed = false;
};
ScreenState g_state;

// In eras 0 and 1 the team list shows all its teams at once; otherwise 15 rows are drawn and the
// list scrolls.
int32_t visible_rows() {
    if (leaders_team_mode && (league_era == 0 || league_era == 1)) return leaders_team_count;
    return VISIBLE_ROWS;
}

void draw_text(int32_t x, int32_t y, int32_t colour, const char* t) {
    pcfluff_set_font(4, colour);
    pcfluff_draw_text(x, y, t);
}

void draw_everything() {
    const TextList* list = leaders_list >= 0 ? flufflis_list(leaders_list) : nullptr;
    if (leaders_team_mode)
        leaders_draw_rows(reinterpret_cast<void* const*>(leaders_team_rows), leaders_team_count, leaders_category,
                          list);
    else
        leaders_draw_rows(reinterpret_cast<void* const*>(leaders_players), leaders_player_count, leaders_category,
                          list);
    pcfluff_draw_picture(229, 100, DIRECTION_SLOT, leaders_direction == 1 ? 1 : 0, 2);
    pcfluff_draw_picture(356, 99, KIND_SLOT, leaders_team_mode ? 0 : 1, 2);
    pcfluff_draw_picture(479, 99, SCOPE_SLOT, leaders_block, 3);
}

// Moves the highlight one column and sorts by it at once. At either edge the highlight stays and
// the six-column window scrolls instead: with 14 columns, first column 7 and highlight 5, a step
// right gives first column 8 and position 13, the last one.
void move_column(int32_t step) {
    const int32_t total = column_total(leaders_shown_row());
    // With no highlight yet, the first step in either direction just selects column 0.
    int32_t c = leaders_column < 0 ? 0 : leaders_column + step;
    if (c > 5) {
        c = 5;
        if (leaders_first_column < total - 6) ++leaders_first_column;
    } else if (c < 0) {
        c = 0;
        if (leaders_first_column > 0) --leaders_first_column;
    }
    leaders_column = int16_t(c);
    int32_t p = leaders_first_column + leaders_column;
    // A category may have fewer than six columns; with 4, highlight 4 or 5 still sorts by position
    // 3.
    if (p > total - 1) p = total - 1;
    leaders_build_list(0, p < 0 ? 0 : p);
}

void reset_column_state() {
    leaders_first_column = 0;
    leaders_column = -1;
    leaders_column_mode = 0;
}

}  // namespace

// Both point into the one static Tables and stay valid for the whole run. They are set during
// static initialisation, so initialisers in other source files must not depend on them.
const LeaderColumn* const LEADER_COLUMNS = tables().columns;
const LeaderCategory* const LEADER_CATEGORIES = tables().categories;

// Copies a heading with each doubled percent sign reduced to one, so "Com%%" becomes "Com%". The
// result is cut to fit size, which must be at least 1 for the terminator.
void leaders_shown_heading(const char* stored, char* out, int32_t size) {
    int32_t n = 0;
    for (const char* s = stored; *s && n + 1 < size; ++s) {
        out[n++] = *s;
        if (s[0] == '%' && s[1] == '%') ++s;
    }
    out[n] = 0;
}

// Writes the text of one cell into out and returns it; out needs room for 16 characters. Pass
// either a player or a team: an id that doesn't fit the record given, or has no formula, yields an
// empty text.
const char* leaders_stat_value(const PlayerRecord* player, const TeamRecord* team, int32_t, int32_t id, char* out) {
    out[0] = 0;
    if (id < 0 || id >= LEADER_COLUMN_COUNT) return out;
    if (player && id == LEADER_ID_POSITION) {
        const int32_t c = leaders_category;
        // A player has a position for each of three units: categories 0-2 use the first, 3-5 the
        // second and 6-9 the third.
        const int32_t unit = c <= 2 ? 0 : c >= 6 ? 2 : 1;
        const int32_t pos = player->pos[unit].position;
        std::snprintf(out, 8, "%s", pos >= 0 && pos < POSITION_COUNT ? position_names[pos] : "-");
        return out;
    }
    if (player && id == LEADER_ID_JERSEY) {
        std::snprintf(out, 8, "%d", player->jersey);
        return out;
    }
    if (player && id == LEADER_ID_TEAM) {
        const TeamCatalogEntry* e = league_catalog_entry(team_of(player));
        if (!e || !e->nickname[0]) return out;
        static const char* const ERA_DIGITS[4] = {"32", "50", "68", "97"};
        const char* n = e->nickname;
        const char b = n[1] ? char(std::toupper(static_cast<unsigned char>(n[1]))) : ' ';
        const char c = n[1] && n[2] ? char(std::toupper(static_cast<unsigned char>(n[2]))) : ' ';
        // Up to three letters of the nickname and two era digits: "Abcdef" with era 1 gives
        // "ABC50". Shorter names are padded with blanks, so the digits keep their place.
        std::snprintf(out, 8, "%c%c%c%s", n[0], b, c, ERA_DIGITS[e->era & 3]);
        return out;
    }
    const char* expr = tables().values[id];
    if (!expr) return out;
    // Team columns are the two id ranges built from TEAM_SEASON; this keeps a team formula from
    // being read over a player's words.
    const bool team_column = (id >= 192 && id <= 313) || id >= 416;
    if (team_column && team)
        std::snprintf(out, 16, "%lld", static_cast<long long>(evaluate(expr, team_words(team), TEAM_STAT_WORDS)));
    else if (!team_column && player)
        std::snprintf(out, 16, "%lld", static_cast<long long>(evaluate(expr, player_words(player), PLAYER_STAT_WORDS)));
    return out;
}

// Maps category, mode and block to the row whose columns are shown: players have season rows from
// 0, career from 10 and last game from 33; teams have season from 20 and last game from 43. A
// category out of range counts as 0.
int32_t leaders_shown_row() {
    int32_t c = leaders_category;
    if (c < 0 || c >= category_count()) c = 0;
    if (leaders_team_mode) return leaders_block == 0 ? 43 + c : 20 + c;
    return leaders_block == 0 ? 33 + c : leaders_block == 2 ? 10 + c : c;
}

int32_t leaders_sort_row() {
    int32_t c = leaders_category;
    if (c < 0 || c >= category_count()) c = 0;
    if (leaders_team_mode) return leaders_block == 0 ? 43 + c : 20 + c;
    return c;
}

// Sorts the records by the column at the given position and rewrites the name list. The sort
// changes the arrays themselves, which is what keeps each name on the same line as the values
// drawn later.
void leaders_build_list(int32_t, int32_t position) {
    // The team mode has 13 categories and the player mode 10, so a category kept from the other
    // mode may not exist.
    if (leaders_category >= category_count()) leaders_category = 0;
    const LeaderCategory& row = LEADER_CATEGORIES[leaders_sort_row()];
    if (position < 0) position = 0;
    if (position >= row.count) position = row.count - 1;
    int32_t id = position >= 0 ? row.ids[position] : -1;
    // 416 - 224 = 192, the first team season id.
    if (leaders_team_mode && leaders_block == 0 && id >= 416) id -= 224;  // the season counterpart's key
    const int16_t key = id >= 0 ? LEADER_COLUMNS[id].key : LEADER_NO_KEY;
    int32_t total = 0;
    if (leaders_team_mode) {
        // A column without a key, or fewer than two records, leaves the present order alone.
        if (key != LEADER_NO_KEY && leaders_team_count > 1)
            statsort_sort_players_plain(leaders_team_rows, leaders_team_count, key, leaders_direction);
        leaders_row_count = int16_t(leaders_team_count);
        total = leaders_team_count;
    } else {
        if (key != LEADER_NO_KEY && leaders_player_count > 1)
            statsort_sort_players(leaders_players, leaders_player_count, key, leaders_direction);
        leaders_row_count = 50;
        total = leaders_player_count;
    }
    // The records are sorted even when there is no list to fill.
    if (leaders_list < 0) return;
    flufflis_clear(leaders_list);
    for (int32_t k = 0; k < leaders_row_count && k < total; ++k) {
        char place[16], name[FULL_NAME_MAX], line[LIST_ITEM_TEXT + 16 + FULL_NAME_MAX];
        if (leaders_direction == -1)
            std::snprintf(place, sizeof place, "%3d. ", k + 1);
        else
            std::snprintf(place, sizeof place, "%d. ", (leaders_team_mode ? leaders_row_count : total) - k);
        bool owned = false;
        if (leaders_team_mode) {
            const TeamRecord* t = leaders_team_rows[k];
            const TeamCatalogEntry* e = t ? league_catalog_entry(int32_t(t->id)) : nullptr;
            std::snprintf(name, sizeof name, "%s", e ? e->full_name : "");
            owned = t && owned_team(int32_t(t->id));
        } else {
            statdb_format_list_name(leaders_players[k], name);
            owned = owned_team(team_of(leaders_players[k]));
        }
        std::snprintf(line, sizeof line, "%s%s", place, name);
        flufflis_add_item(leaders_list, line);
        // Colour 1 marks teams with an owner, the same test and colour that leaders_draw_rows uses
        // for the values.
        if (owned) flufflis_set_item_colour(leaders_list, k, 1);
    }
}

// Draws six headings and the values beside the names. Row r on screen shows record top + r, with
// top taken from the list, so names and values scroll together; without a list it starts at the
// first record.
void leaders_draw_rows(void* const* rows, int32_t count, int32_t, const TextList* list) {
    const int32_t row_index = leaders_shown_row();
    const LeaderCategory& row = LEADER_CATEGORIES[row_index];
    char text[24];
    for (int32_t k = 0; k < 6; ++k) {
        const int32_t p = leaders_first_column + k;
        if (p >= row.count) break;
        leaders_shown_heading(LEADER_COLUMNS[row.ids[p]].heading, text, sizeof text);
        draw_text(345 + 40 * k, 144, 0, text);
    }
    // Headings are still drawn when no records are loaded.
    if (!rows) return;
    const int32_t top = list ? list->top : 0;
    // Takes the smaller of the row limit and the real count, so a league with fewer than 50
    // players isn't read past its end.
    const int32_t shown = leaders_row_count < count ? leaders_row_count : count;
    for (int32_t r = 0; r < visible_rows() && top + r < shown; ++r) {
        const int32_t y = 166 + ROW_H * r;
        const bool teams = leaders_team_mode != 0;
        const PlayerRecord* p = teams ? nullptr : static_cast<const PlayerRecord*>(rows[top + r]);
        const TeamRecord* t = teams ? static_cast<const TeamRecord*>(rows[top + r]) : nullptr;
        const bool owned = teams ? (t && owned_team(int32_t(t->id))) : (p && owned_team(team_of(p)));
        if (p) {
            // The same text buffer serves every cell, so each value has to be drawn before the
            // next is formatted.
            draw_text(218, y, owned ? 1 : 0, leaders_stat_value(p, nullptr, row_index, LEADER_ID_POSITION, text));
            draw_text(248, y, owned ? 1 : 0, leaders_stat_value(p, nullptr, row_index, LEADER_ID_JERSEY, text));
            draw_text(278, y, owned ? 1 : 0, leaders_stat_value(p, nullptr, row_index, LEADER_ID_TEAM, text));
        }
        for (int32_t k = 0; k < 6; ++k) {
            const int32_t pos = leaders_first_column + k;
            if (pos >= row.count) break;
            const int32_t colour = owned && k >= row.colour_first && k <= row.colour_last ? 1 : 0;
            draw_text(348 + 40 * k, y, colour, leaders_stat_value(p, t, row_index, row.ids[pos], text));
        }
    }
}

// Gives back the player array and forgets the team pointers. The null test and the resets make a
// repeated call harmless, which leaders_create_list and both exits use.
void leaders_free_lists() {
    if (leaders_players) statdb_free_league_players(&leaders_players);
    leaders_players = nullptr;
    leaders_player_count = 0;
    leaders_team_count = 0;
    for (TeamRecord*& t : leaders_team_rows) t = nullptr;
}

// Creates the list widget and loads the records. Older records are released first, because the
// load overwrites the pointer to them.
void leaders_create_list() {
    leaders_list = flufflis_create(20, 164, 590, 212, 20, 164, 590, 212);
    flufflis_set_font(leaders_list, 4, 0);
    leaders_free_lists();
    leaders_player_count = statdb_load_league_players(&leaders_players, &statdb_season);
    for (int32_t i = 0; i < LEAGUE_TEAMS_MAX && i < LEAGUE_SLOT_COUNT && i < statdb_season.team_count; ++i)
        if (statdb_league_teams[i]) leaders_team_rows[leaders_team_count++] = statdb_league_teams[i];
    // The first fill: the players by attempts, largest first, the first 50.
    if (leaders_player_count > 1) statsort_sort_players(leaders_players, leaders_player_count, 2, 1);
    flufflis_clear(leaders_list);
    for (int32_t k = 0; k < 50 && k < leaders_player_count; ++k) {
        char name[FULL_NAME_MAX], line[FULL_NAME_MAX + 16];
        statdb_format_list_name(leaders_players[k], name);
        std::snprintf(line, sizeof line, k + 1 < 10 ? "  %d. %s" : " %d. %s", k + 1, name);
        flufflis_add_item(leaders_list, line);
    }
}

void leaders_fill_categories() {
    if (leaders_box < 0) return;
    listbox_clear(leaders_box);
    const int32_t n = category_count();
    for (int32_t c = 0; c < n; ++c)
        listbox_add_item(leaders_box,
                         leaders_team_mode ? LEADER_TEAM_CATEGORY_NAMES[c] : LEADER_PLAYER_CATEGORY_NAMES[c]);
    // Happens before the selection is set: team category 12 has no entry among the ten player
    // categories, so the selection falls back to 0.
    if (leaders_category >= n) leaders_category = 0;
    listbox_set_selection(leaders_box, leaders_category);
}

void leaders_create_category_box() {
    leaders_box = listbox_create(LIST_BOX_SLOT, 64, 134, 149, 200, 64, 134, 149, 20, 0);
    listbox_set_font(leaders_box, 4, 0);
    listbox_set_list_font(leaders_box, 4, 0);
    leaders_fill_categories();
}

// Opens a panel with five choices, the current one marked, and returns 0 or 1 for teams by last
// game or season, 2 to 4 for players by last game, season or career, or -1 for no choice.
int32_t leaders_choose_scope() {
    int32_t w = 0, h = 0;
    pcfluff_picture_info(SCOPE_PANEL_SLOT, &w, &h);
    const int32_t depth = panel_depth;
    ui_open_panel(SCOPE_PANEL_SLOT, (640 - w) / 2, (440 - h) / 2, w, h, 1);
    // An unchanged depth means that the panel didn't open, so there is nothing to run.
    if (panel_depth <= depth) return -1;
    int32_t bw = 0, bh = 0;
    pcfluff_picture_info(SCOPE_PANEL_SLOT + 1, &bw, &bh);
    UiRect rects[5];
    for (int32_t i = 0; i < 5; ++i) rects[i] = {int16_t((w - bw) / 2), int16_t(40 + 32 * i), int16_t(bw), 28};
    // The inverse of the mapping in the screen loop: players by season is block 1 and so choice 3.
    const int32_t current = leaders_team_mode ? leaders_block : 2 + leaders_block;
    ui_add_panel_button(5, rects, SCOPE_PANEL_SLOT + 1, 0, current);
    const int32_t chosen = ui_run_panel(depth);
    return chosen >= 0 ? chosen : -1;
}

// Moves the slide and draws the panel, title, highlight and values. The offsets change only in
// layer 0, phase 1, so one frame advances them once although other layers call this too.
void leaders_frame_callback(int32_t layer, int32_t phase) {
    if (layer != 0) {
        if (phase == 1 && g_state.slide_x == 0) {
            pcfluff_set_origin(0, 0);
            draw_everything();
        }
        return;
    }
    if (phase != 1) return;
    if (g_state.leaving) {
        g_state.slide_x -= 80;
        g_state.slide_y -= 15;
    } else {
        // Clamped to exactly 0, since the loop and this callback test for 0 to know that the panel
        // has arrived; -70 + 80 would otherwise overshoot to 10.
        g_state.slide_x = g_state.slide_x + 80 > 0 ? 0 : g_state.slide_x + 80;
        g_state.slide_y = g_state.slide_y + 10 > 0 ? 0 : g_state.slide_y + 10;
    }
    pcfluff_draw_picture(26 + g_state.slide_x, 90, LIST_PANEL_SLOT, 0, 1);
    pcfluff_draw_picture(120, 30 + g_state.slide_y, TITLE_SLOT, 0, 1);
    if (g_state.slide_x != 0 || g_state.leaving) return;
    if (!g_state.first_shown) {
        g_state.first_shown = true;
        // The category box was hidden on entry and appears once, when the panel has reached its
        // place.
        if (leaders_box >= 0) listbox_set_visible(leaders_box, 1);
    }
    // Fills the 40-pixel band of the highlighted column straight into the work buffer. It must
    // come before draw_everything, or it would cover the values.
    if ((leaders_column_mode || g_state.pointer_placed) && leaders_column >= 0) {
        const int32_t h = ROW_H * visible_rows() + 2;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < 40; ++x) {
                const int32_t px = 338 + 40 * leaders_column + x, py = 164 + y;
                if (px < SCREEN_WIDTH && py < SCREEN_HEIGHT)
                    display_state.work_buffer[py * display_state.pitch + px] = 3;
            }
    }
    draw_everything();
}

// Runs the screen until the user leaves, which returns -3, or the program quits, which returns 0.
// Category, direction, mode and block aren't reset here, unlike the column state.
int16_t leaders_league_leaders_screen(ScreenRecord*) {
    g_state = ScreenState{};
    leaders_list = leaders_box = -1;
    ui_enter_screen();
    ui_set_frame_callback(leaders_frame_callback);
    pcfluff_set_font(4, 0);
    leaders_create_category_box();
    leaders_create_list();
    if (leaders_box >= 0) listbox_set_visible(leaders_box, 0);
    flufflis_set_show_selection(leaders_list, 0);
    reset_column_state();
    // Replaces the first fill from leaders_create_list with one for the current category and
    // direction.
    leaders_build_list(0, 0);

    ScreenEvent e{};
    while (!menu_quit_flag) {
        const uint16_t code = ui_screen_frame(&e);
        if (g_state.leaving) {
            // Counts 24 frames for the panel to slide out; events during that time are dropped.
            if (--g_state.leave_count <= 0) {
                leaders_free_lists();
                return -3;
            }
            continue;
        }
        // No input is taken until the panel has slid in.
        if (g_state.slide_x != 0) continue;
        if (code == EV_BOX_CHOSEN) {
            leaders_category = int16_t(listbox_get_selection(leaders_box));
            listbox_open(leaders_box, 0);
            listbox_set_hover(leaders_box, 0);
            reset_column_state();
            leaders_build_list(0, 0);
            // Has to follow reset_column_state, which clears the mode and the highlight that are
            // set here.
            leaders_column_mode = 1;
            leaders_column = 0;
            ui_set_buttons_active(0, 1);
            continue;
        }
        if (code == EV_BOX_OPENED) {
            ui_set_buttons_active(0, 1);
            reset_column_state();
            continue;
        }
        if (code == EV_BOX_CANCEL) {
            listbox_open(leaders_box, 0);
            listbox_set_hover(leaders_box, 0);
            ui_set_buttons_active(1, 0);
            reset_column_state();
            continue;
        }
        if (code == EV_CHOSEN) {
            if (e.index == 0) {
                leaders_direction = int16_t(-leaders_direction);
                leaders_build_list(0, 0);
                ui_highlight_button(0);
            } else if (e.index == 1) {
                const int32_t scope = leaders_choose_scope();
                if (scope >= 0) {
                    // Choices 0 and 1 are teams with the same block number; 2 to 4 are players
                    // with block 0 to 2, so choice 4 is the players' career.
                    leaders_team_mode = int16_t(scope <= 1 ? 1 : 0);
                    leaders_block = int16_t(scope <= 1 ? scope : scope - 2);
                    leaders_column = 0;
                    leaders_first_column = 0;
                    if (leaders_category >= category_count()) leaders_category = 0;
                    // The box must be refilled because the two modes have different category names
                    // and counts.
                    leaders_fill_categories();
                    leaders_build_list(0, 0);
                }
                ui_highlight_button(1);
            } else {
                g_state.leaving = true;
                g_state.leave_count = 24;
            }
            continue;
        }
        if (code == EV_LIST_CANCEL) {
            flufflis_set_show_selection(leaders_list, 1);
            ui_clear_hot_widgets();
            listbox_open(leaders_box, 1);
            reset_column_state();
            continue;
        }
        if (code == EV_LIST_MOVED) flufflis_set_show_selection(leaders_list, 0);
        // The pointer over the values walks the highlight toward the column under it.
        const bool over_values = e.x >= 325 && e.x <= 613 && e.y >= 165 && e.y <= 373;
        if (over_values && e.x >= 350 && !leaders_column_mode) {
            // Each 35 pixels from x = 350 is one column, limited to the sixth: x = 425 gives
            // column 2, x = 600 would give 7 and becomes 5.
            const int32_t target = (e.x - 350) / 35 > 5 ? 5 : (e.x - 350) / 35;
            if (leaders_column < 0 || !g_state.pointer_placed) {
                leaders_column = int16_t(target);
            } else if (leaders_column != target) {
                // Later moves go one column a frame. This only moves the highlight; the order of
                // the records doesn't change.
                leaders_column = int16_t(leaders_column + (target > leaders_column ? 1 : -1));
            }
            g_state.pointer_placed = true;
        } else if (!over_values) {
            g_state.pointer_placed = false;
        }
        // With no open box and no column chosen, bit 0x01 hands the focus to the category box and
        // bit 0x02 to the buttons.
        if (!leaders_column_mode && listbox_find_open() < 0) {
            if (e.bits & 0x01) {
                listbox_set_hover(leaders_box, 1);
                ui_set_buttons_active(0, 1);
            } else if (e.bits & 0x02) {
                listbox_set_hover(leaders_box, 0);
                ui_set_buttons_active(1, 0);
            }
        }
        if (leaders_column_mode) {
            const uint32_t edge = e.bits;
            if (edge & 0x08) move_column(1);
            if (edge & 0x04) move_column(-1);
            if (leaders_list >= 0 && (edge & 0x03)) {
                TextList* l = flufflis_list(leaders_list);
                // The last top row: 50 - 15 = 35 for players, and 28 teams give 13. With fewer
                // than 15 teams it is negative, so the list never scrolls down.
                const int32_t max_top = leaders_team_mode ? leaders_team_count - VISIBLE_ROWS : 35;
                if ((edge & 0x01) && l->top > 0) --l->top;
                if ((edge & 0x02) && l->top < max_top) ++l->top;
            }
            // Cancel leaves the column mode and opens the category box again instead of leaving
            // the screen.
            if (edge & UI_CANCEL) {
                reset_column_state();
                ui_set_buttons_active(0, 1);
                listbox_open(leaders_box, 1);
            }
        }
    }
    // Reached when menu_quit_flag ends the loop; the records are released here as on the normal
    // way out.
    leaders_free_lists();
    return 0;
}
