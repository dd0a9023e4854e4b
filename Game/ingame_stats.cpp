// The pause menu's two statistics screens: the best players of the menu user's team in one
// statistic of this match, and both teams' figures side by side. The labels are held as they
// are shown and always drawn through "%s", so a percent sign in one is printed as it stands.
#include <cstdint>
#include <cstdio>
#include <utility>

#include "Game/engine.h"
#include "platform/heap.h"

// Both screens are table driven: a category and a column or row pick word numbers in a player's or
// team's match record, and these are summed, divided and formatted for drawing. The variables here
// hold each screen's selection and scroll between calls. Each draw function first brings its
// selection into range, draws from it, and only then applies the newly pressed buttons, so a press
// shows on the next call. It returns the menu state to go to. The player screen has rows only
// after stats_open_player_list has succeeded, and that list must be closed again; the team screen
// needs no list.
InGamePlayer** StatsPlayers = nullptr;
int32_t StatsPlayerCount = 0;
int32_t StatsCategory = 0;
// The topmost category in the five-name menu window; the selection may move within the window
// without changing it.
int32_t StatsFirstCategory = 0;
// 0 while the category menu is open, 1 while left and right move the marked column.
int32_t StatsColumnMode = 0;
int32_t StatsColumn = 0;
int32_t StatsFirstColumn = 0;
// Indexes into StatsPlayers, best player first, with -1 for an empty row. The -1s are written out
// because an entry left to default would be 0, which is a real player's index.
int32_t StatsRowOrder[STATS_ROWS] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
// Holds whole numbers or 16.16 fractions depending on the ranked column; within one ranking the
// two are comparable only because a column without a divisor is whole for each player.
int32_t StatsRowValue[STATS_ROWS] = {};
int32_t TeamStatsCategory = 0;
int32_t TeamStatsFirstCategory = 0;
int32_t TeamStatsRowMode = 0;
// The first table row shown, not a selected one: the team screen marks no row.
int32_t TeamStatsScroll = 0;

namespace {

constexpr int32_t TEXT = 143;
constexpr int32_t MARK = 114;
constexpr int32_t VISIBLE_COLUMNS = 5;
constexpr int32_t MENU_NAMES = 5;
// The starting value of a ranking row. It lies far below zero so that a player with negative yards
// can still enter the list.
constexpr int32_t NO_VALUE = int32_t(0xDCD80000u);  // -9000.0

// A column of the player screen: the sum of words first..last, less word `minus`, over the sum
// of words den_first..den_last when there is a divisor (a 16.16 fraction).
struct PlayerColumn {
    const char* label;
    // Word ranges include both ends. A negative `minus` or `den_first` means that part is not
    // used, so 0 stays available as a real word number.
    int8_t first, last, minus, den_first, den_last;
};
struct PlayerCategory {
    const char* name;
    // Only this many of the column slots are filled; the rest have a null label, so loops must
    // stop here and not at the array's size.
    int32_t count;
    PlayerColumn columns[22];
};

// StatsCategory and StatsColumn index this table directly, so its order is the order on screen. As
// an example of a full entry, "NYd/P" is word 25 less word 31, over word 24: 200 yards with 30
// returned on 5 punts gives 170 / 5 = 34.0.
constexpr PlayerCategory PLAYER_CATEGORIES[STATS_PLAYER_CATEGORIES] = {
    {"Passing",
     11,
     {{"Att", 0, 0, -1, -1, -1},
      {"Com", 1, 1, -1, -1, -1},
      {"Com%", 1, 1, -1, 0, 0},
      {"GYds", 2, 2, -1, -1, -1},
      {"Yd/A", 2, 2, -1, 0, 0},
      {"Yd/C", 2, 2, -1, 1, 1},
      {"TDs", 3, 3, -1, -1, -1},
      {"Long", 5, 5, -1, -1, -1},
      {"Int", 4, 4, -1, -1, -1},
      {"Sk", 7, 7, -1, -1, -1},
      {"SYds", 8, 8, -1, -1, -1}}},
    {"Rushing",
     5,
     {{"Att", 9, 9, -1, -1, -1},
      {"Yds", 10, 10, -1, -1, -1},
      {"Yd/A", 10, 10, -1, 9, 9},
      {"Long", 12, 12, -1, -1, -1},
      {"TDs", 11, 11, -1, -1, -1}}},
    {"Recieving",
     5,
     {{"Rec", 13, 13, -1, -1, -1},
      {"Yds", 14, 14, -1, -1, -1},
      {"Yd/R", 14, 14, -1, 13, 13},
      {"Long", 16, 16, -1, -1, -1},
      {"TDs", 15, 15, -1, -1, -1}}},
    {"Tackling",
     4,
     {{"Tkl", 17, 17, -1, -1, -1},
      {"Sk", 22, 22, -1, -1, -1},
      {"SYds", 23, 23, -1, -1, -1},
      {"Sfty", 54, 54, -1, -1, -1}}},
    {"Interceptions",
     5,
     {{"Int", 18, 18, -1, -1, -1},
      {"Yds", 19, 19, -1, -1, -1},
      {"Yd/I", 19, 19, -1, 18, 18},
      {"Long", 21, 21, -1, -1, -1},
      {"TDs", 20, 20, -1, -1, -1}}},
    {"Kicking", 22, {{"Att", 34, 38, -1, -1, -1},    {"Made", 39, 43, -1, -1, -1},   {"Pct", 39, 43, -1, 34, 38},
                     {"Long", 44, 44, -1, -1, -1},   {"1-19A", 34, 34, -1, -1, -1},  {"20-29A", 35, 35, -1, -1, -1},
                     {"30-39A", 36, 36, -1, -1, -1}, {"40-49A", 37, 37, -1, -1, -1}, {"50+A", 38, 38, -1, -1, -1},
                     {"1-19M", 39, 39, -1, -1, -1},  {"20-29M", 40, 40, -1, -1, -1}, {"30-39M", 41, 41, -1, -1, -1},
                     {"40-49M", 42, 42, -1, -1, -1}, {"50+M", 43, 43, -1, -1, -1},   {"1-19%", 39, 39, -1, 34, 34},
                     {"20-29%", 40, 40, -1, 35, 35}, {"30-39%", 41, 41, -1, 36, 36}, {"40-49%", 42, 42, -1, 37, 37},
                     {"50+%", 43, 43, -1, 38, 38},   {"PATA", 33, 33, -1, -1, -1},   {"PATM", 32, 32, -1, -1, -1},
                     {"PAT%", 32, 32, -1, 33, 33}}},
    {"Punting",
     7,
     {{"Att", 24, 24, -1, -1, -1},
      {"Yds", 25, 25, -1, -1, -1},
      {"Long", 26, 26, -1, -1, -1},
      {"GYd/P", 25, 25, -1, 24, 24},
      {"Ret", 30, 30, -1, -1, -1},
      {"RYds", 31, 31, -1, -1, -1},
      {"NYd/P", 25, 25, 31, 24, 24}}},
    {"Kickoff Returns",
     5,
     {{"Att", 50, 50, -1, -1, -1},
      {"Yds", 51, 51, -1, -1, -1},
      {"Yd/A", 51, 51, -1, 50, 50},
      {"Long", 52, 52, -1, -1, -1},
      {"TDs", 53, 53, -1, -1, -1}}},
    {"Punt Returns",
     5,
     {{"Att", 45, 45, -1, -1, -1},
      {"Yds", 46, 46, -1, -1, -1},
      {"Yd/A", 46, 46, -1, 45, 45},
      {"Long", 48, 48, -1, -1, -1},
      {"TDs", 49, 49, -1, -1, -1}}},
};

// A row of the team screen.
enum RowKind : int8_t { WORD, SUM2, RATIO, PERCENT, SUM_RATIO, DIFF_RATIO, TIME, KICK_ATT, KICK_MADE, KICK_PCT };
struct TeamRow {
    const char* label;
    RowKind kind;
    // Their meaning depends on the kind. RATIO and PERCENT divide word a by word b, SUM_RATIO and
    // DIFF_RATIO join a and b and divide by c, SUM2 adds c only when it is above 0, WORD and TIME
    // read a alone, and the KICK kinds read none of them.
    int8_t a, b, c;
};
struct TeamCategory {
    const char* name;
    int32_t count;
    TeamRow rows[17];
};

// Team records number their words differently from player records: rushing yards are word 9 here
// and word 10 in the player table. Word numbers must not be copied from one table to the other.
// The categories differ too, so an index into one table does not fit the other.
constexpr TeamCategory TEAM_CATEGORIES[STATS_TEAM_CATEGORIES] = {
    {"Passing",
     8,
     {{"Att", WORD, 0, 0, 0},
      {"Com", WORD, 12, 0, 0},
      {"Com%", PERCENT, 12, 0, 0},
      {"GYds", WORD, 2, 0, 0},
      {"Yd/C", RATIO, 13, 12, 0},
      {"TDs", WORD, 3, 0, 0},
      {"Long", WORD, 14, 0, 0},
      {"Int", WORD, 5, 0, 0}}},
    {"Rushing",
     5,
     {{"Att", WORD, 8, 0, 0},
      {"Yds", WORD, 9, 0, 0},
      {"Yd/A", RATIO, 9, 8, 0},
      {"Long", WORD, 11, 0, 0},
      {"TDs", WORD, 10, 0, 0}}},
    {"Receiving",
     5,
     {{"Att", WORD, 12, 0, 0},
      {"Yds", WORD, 13, 0, 0},
      {"Yd/A", RATIO, 13, 0, 0},
      {"Long", WORD, 14, 0, 0},
      {"TDs", WORD, 15, 0, 0}}},
    {"Total Off",
     11,
     {{"1st", SUM2, 16, 17, 18},
      {"3rdA", WORD, 19, 0, 0},
      {"3rdM", WORD, 20, 0, 0},
      {"3rd%", PERCENT, 20, 19, 0},
      {"4thA", WORD, 21, 0, 0},
      {"4thM", WORD, 22, 0, 0},
      {"4th%", PERCENT, 22, 21, 0},
      {"Yds", SUM2, 2, 9, -1},
      {"Plys", WORD, 23, 0, 0},
      {"Yd/P", SUM_RATIO, 2, 9, 23},
      {"TOP", TIME, 25, 0, 0}}},
    {"Tackling",
     4,
     {{"Tkl", WORD, 26, 0, 0}, {"Sk", WORD, 34, 0, 0}, {"SYds", WORD, 35, 0, 0}, {"Sfty", WORD, 71, 0, 0}}},
    {"Interceptions",
     5,
     {{"Int", WORD, 27, 0, 0},
      {"Yds", WORD, 28, 0, 0},
      {"Yd/I", RATIO, 28, 27, 0},
      {"Long", WORD, 29, 0, 0},
      {"TDs", WORD, 30, 0, 0}}},
    {"Kicking",
     17,
     {{"1-19A", WORD, 56, 0, 0},
      {"1-19M", WORD, 57, 0, 0},
      {"20-29A", WORD, 58, 0, 0},
      {"20-29M", WORD, 59, 0, 0},
      {"30-39A", WORD, 60, 0, 0},
      {"30-39M", WORD, 61, 0, 0},
      {"40-49A", WORD, 62, 0, 0},
      {"40-49M", WORD, 63, 0, 0},
      {"50+A", WORD, 64, 0, 0},
      {"50+M", WORD, 65, 0, 0},
      {"Att", KICK_ATT, 0, 0, 0},
      {"Made", KICK_MADE, 0, 0, 0},
      {"Pct", KICK_PCT, 0, 0, 0},
      {"Long", WORD, 66, 0, 0},
      {"PATA", WORD, 67, 0, 0},
      {"PATM", WORD, 68, 0, 0},
      {"PAT%", PERCENT, 68, 67, 0}}},
    {"Punting",
     7,
     {{"Att", WORD, 45, 0, 0},
      {"Yds", WORD, 41, 0, 0},
      {"Long", WORD, 39, 0, 0},
      {"GYd/P", RATIO, 41, 45, 0},
      {"Ret", WORD, 43, 0, 0},
      {"RYds", WORD, 44, 0, 0},
      {"NYd/P", DIFF_RATIO, 41, 44, 45}}},
    {"KReturn",
     5,
     {{"Att", WORD, 47, 0, 0},
      {"Yds", WORD, 48, 0, 0},
      {"Yd/A", RATIO, 48, 47, 0},
      {"Long", WORD, 49, 0, 0},
      {"TDs", WORD, 50, 0, 0}}},
    {"PReturn",
     5,
     {{"Att", WORD, 51, 0, 0},
      {"Yds", WORD, 53, 0, 0},
      {"Yd/A", RATIO, 53, 51, 0},
      {"Long", WORD, 54, 0, 0},
      {"TDs", WORD, 55, 0, 0}}},
};

bool low() { return ScreenWidth < 640; }

// Gives the buttons that are down now and were up in the previous input, so holding a button acts
// once. A menu controller out of range gives no presses, and the screen is then only drawn.
ControllerBits pressed() {
    if (MenuController < 0 || MenuController >= MAX_CONTROLLERS) return 0;
    return ControllerInput[MenuController] & ~ControllerPrevInput[MenuController];
}

// Adds words first to last, both included. The total is kept in 64 bits while adding but must fit
// in 32 when returned.
int32_t sum(const int32_t* w, int32_t first, int32_t last) {
    int64_t s = 0;
    for (int32_t i = first; i <= last; ++i) s += w[i];
    return int32_t(s);
}

// A zero divisor counts as 1, so a team without attempts gets its numerator back, normally 0, in
// place of a division fault. The result drops its fraction: 47 yards on 10 carries gives 4.
int32_t divided(int64_t numerator, int32_t divisor) { return int32_t(numerator / (divisor == 0 ? 1 : divisor)); }

// Needs a count of at least 1; with 0 it would give -1, which is no valid index.
int32_t clamp_category(int32_t c, int32_t count) { return c < 0 ? 0 : c >= count ? count - 1 : c; }

// Moves a menu selection (and the first name shown) one step up or down among `count` entries.
void step_menu(ControllerBits edge, int32_t count, int32_t& selected, int32_t& first) {
    // The selection stops at both ends without wrapping, and up wins if both directions are
    // pressed.
    if (edge & JOY_UP) {
        if (selected > 0) --selected;
        if (selected < first) first = selected;
    } else if (edge & JOY_DOWN) {
        if (selected < count - 1) ++selected;
        // Scrolls just far enough to keep the selection on the last visible line: moving from 4 to
        // 5 with first at 0 makes first 5 - 5 + 1 = 1.
        if (selected >= first + MENU_NAMES) first = selected - MENU_NAMES + 1;
    }
}

}  // namespace

// Writes a whole number as it is, or a 16.16 fraction with one decimal. The caller must pass on
// the flag that stats_player_value set, since the value alone does not tell which of the two it
// is.
void stats_format_value(char* out, size_t size, int32_t value, int32_t fraction) {
    if (!fraction) {
        std::snprintf(out, size, "%d", value);
        return;
    }
    // d is the value in tenths. The product needs 64 bits, as ten times a 16.16 number overflows
    // 32 bits above about 3276. The added 20480 is roughly 0.31 of a tenth, so rounding up starts
    // near 0.69: 7.25 gives 72 and prints 7.2, while 7.27 gives 73 and prints 7.3.
    const int32_t d = int32_t((int64_t(value) * 10 + 20480) / 65535);
    // The sign is written apart from the digits, because -4 / 10 is 0 and would lose it: a d of -4
    // prints as -0.4.
    if (d < 0)
        std::snprintf(out, size, "-%d.%d", -d / 10, -d % 10);
    else
        std::snprintf(out, size, "%d.%d", d / 10, d % 10);
}

// Only a row of kind TIME is written as minutes and seconds. Any other row, and a category or row
// out of range, is written as a plain number.
void stats_format_team_value(char* out, size_t size, int32_t category, int32_t row, int32_t value) {
    const bool time = category >= 0 && category < STATS_TEAM_CATEGORIES && row >= 0 &&
                      row < TEAM_CATEGORIES[category].count && TEAM_CATEGORIES[category].rows[row].kind == TIME;
    if (!time) {
        std::snprintf(out, size, "%d", value);
        return;
    }
    const int32_t s = value < 0 ? 0 : value;
    // Seconds below ten need a leading zero: 125 becomes 2:05, and 754 becomes 12:34.
    if (s % 60 <= 9)
        std::snprintf(out, size, "%d:0%d", s / 60, s % 60);
    else
        std::snprintf(out, size, "%d:%d", s / 60, s % 60);
}

// Returns a whole number, or a 16.16 quotient with *fraction set to 1 when the column has a
// divisor. `fraction` may be null. It is cleared before the checks, so each early return leaves it
// at 0.
int32_t stats_player_value(int32_t category, const InGamePlayer* player, int32_t column, int32_t* fraction) {
    if (fraction) *fraction = 0;
    if (!player || category < 0 || category >= STATS_PLAYER_CATEGORIES) return 0;
    const PlayerCategory& c = PLAYER_CATEGORIES[category];
    if (column < 0 || column >= c.count) return 0;
    const PlayerColumn& col = c.columns[column];
    const int32_t* w = player->this_game.w;
    int64_t value = sum(w, col.first, col.last);
    // The subtraction comes before the division, so it lowers the total and not the average.
    if (col.minus >= 0) value -= w[col.minus];
    if (col.den_first < 0) return int32_t(value);
    const int32_t divisor = sum(w, col.den_first, col.den_last);
    // The flag is still 0 here, so a player without attempts is shown as "0" and not "0.0".
    if (divisor == 0) return 0;
    if (fraction) *fraction = 1;
    // The shift is done in 64 bits so that large totals keep their high bits. 45 yards on 10
    // carries is 2949120 / 10 = 294912, which is 4.5 in 16.16.
    return int32_t((value << 16) / divisor);
}

// `code` packs the category above the low eight bits and the row within them: 0x309 is category 3,
// row 9, the total yards per play. A null team or a code outside the table gives 9999. Averages
// and percentages come back as whole numbers, unlike those of the player screen.
int32_t stats_team_value(const InGameTeam* team, int32_t code) {
    // The mask keeps the row from being negative, so the check below tests only its upper end.
    const int32_t category = code >> 8, row = code & 0xFF;
    if (!team || category < 0 || category >= STATS_TEAM_CATEGORIES || row >= TEAM_CATEGORIES[category].count)
        return 9999;
    const TeamRow& r = TEAM_CATEGORIES[category].rows[row];
    const int32_t* w = team->this_game.w;
    // Team records alternate attempts and made kicks by distance, so each total takes every second
    // word and cannot use sum() over a range as the player table does.
    const int32_t attempts = w[56] + w[58] + w[60] + w[62] + w[64];
    const int32_t made = w[57] + w[59] + w[61] + w[63] + w[65];
    switch (r.kind) {
        case WORD: return w[r.a];
        case SUM2: return w[r.a] + w[r.b] + (r.c > 0 ? w[r.c] : 0);
        case RATIO: return divided(w[r.a], w[r.b]);
        // Multiplied by 100 before dividing, or nearly all results would be cut to 0. 2 of 3 gives
        // 200 / 3 = 66.
        case PERCENT: return divided(int64_t(w[r.a]) * 100, w[r.b]);
        case SUM_RATIO: return divided(int64_t(w[r.a]) + w[r.b], w[r.c]);
        case DIFF_RATIO: return divided(int64_t(w[r.a]) - w[r.b], w[r.c]);
        // The word is a 16.16 count of seconds; the shift leaves the whole seconds that
        // stats_format_team_value expects.
        case TIME: return w[r.a] >> 16;
        case KICK_ATT: return attempts;
        case KICK_MADE: return made;
        case KICK_PCT: return divided(int64_t(made) * 100, attempts);
    }
    return 9999;
}

// An unknown category has 0 rows, so a loop over the result does nothing.
int32_t stats_team_row_count(int32_t category) {
    return category >= 0 && category < STATS_TEAM_CATEGORIES ? TEAM_CATEGORIES[category].count : 0;
}
int32_t stats_player_column_count(int32_t category) {
    return category >= 0 && category < STATS_PLAYER_CATEGORIES ? PLAYER_CATEGORIES[category].count : 0;
}

// Returns 1 when a list is ready and 0 when there is no team or no memory. An earlier list is
// freed first, so opening twice does not leak, and the selection and rows are reset even when
// opening then fails.
int32_t stats_open_player_list(const InGameTeam* team) {
    stats_close_player_list();
    StatsCategory = StatsFirstCategory = StatsColumnMode = StatsColumn = StatsFirstColumn = 0;
    for (int32_t r = 0; r < STATS_ROWS; ++r) {
        StatsRowOrder[r] = -1;
        StatsRowValue[r] = 0;
    }
    if (!team) return 0;
    // The count is held between 0 and TEAM_SLOTS so that the loop below stays within the team's
    // player array.
    const int32_t count = team->player_count < 0            ? 0
                          : team->player_count > TEAM_SLOTS ? TEAM_SLOTS
                                                            : team->player_count;
    // Room for at least one pointer is requested, so a team without players still gets a list and
    // returns 1, with nothing to show.
    StatsPlayers = static_cast<InGamePlayer**>(GM_ALLOC(sizeof(void*) * size_t(count > 0 ? count : 1)));
    if (!StatsPlayers) return 0;
    // The list points at the team's own players and copies nothing, so the team must stay in place
    // until the list is closed. The figures shown are therefore the current ones. The cast only
    // suits the array's type; the players are not changed here.
    for (int32_t i = 0; i < count; ++i) StatsPlayers[i] = const_cast<InGamePlayer*>(&team->players[i]);
    StatsPlayerCount = count;
    return 1;
}

// Frees the pointer array but not the players it points to. Clearing the pointer and the count
// makes a second call do nothing, and makes the ranking and drawing skip their rows.
void stats_close_player_list() {
    if (StatsPlayers) GM_FREE(StatsPlayers);
    StatsPlayers = nullptr;
    StatsPlayerCount = 0;
}

// Fills StatsRowOrder and StatsRowValue for one column of the current category in two passes:
// players with a nonzero value are inserted in descending order, then leftover rows take players
// not yet listed.
void stats_rank_players(int32_t column) {
    for (int32_t r = 0; r < STATS_ROWS; ++r) {
        StatsRowValue[r] = NO_VALUE;
        StatsRowOrder[r] = -1;
    }
    if (!StatsPlayers) return;
    constexpr int32_t LAST = STATS_ROWS - 1;
    for (int32_t i = 0; i < StatsPlayerCount; ++i) {
        int32_t fraction = 0;
        const int32_t value = stats_player_value(StatsCategory, StatsPlayers[i], column, &fraction);
        // Zero is left to the second pass, so negative values rank above it. A value equal to the
        // last row's is let through and replaces that row, so with a full list the later of two
        // tied players takes the last place.
        if (value == 0 || value < StatsRowValue[LAST]) continue;
        StatsRowValue[LAST] = value;
        StatsRowOrder[LAST] = i;
        // The new entry rises only past strictly smaller values, so a tie keeps the earlier player
        // above. Value and index are swapped together to keep each row matched. With rows 9, 5, 3
        // and a new 7 in the last place, the 7 passes 3 and 5 and stops below 9.
        for (int32_t r = LAST; r > 0 && StatsRowValue[r] > StatsRowValue[r - 1]; --r) {
            std::swap(StatsRowValue[r], StatsRowValue[r - 1]);
            std::swap(StatsRowOrder[r], StatsRowOrder[r - 1]);
        }
    }
    // The free rows take the lowest other players, in row order; a team of fewer players leaves
    // the last rows empty.
    int32_t next = 0;
    for (int32_t r = 0; r < STATS_ROWS; ++r) {
        if (StatsRowOrder[r] >= 0) continue;
        bool listed = true;
        // Advances `next` to the first player who is in no row. With players 0 and 2 ranked, the
        // free rows get 1, then 3, then 4.
        while (next < StatsPlayerCount && listed) {
            listed = false;
            for (int32_t k = 0; k < STATS_ROWS; ++k) listed = listed || StatsRowOrder[k] == next;
            if (listed) ++next;
        }
        if (next >= StatsPlayerCount) break;
        StatsRowOrder[r] = next++;
        int32_t fraction = 0;
        StatsRowValue[r] = stats_player_value(StatsCategory, StatsPlayers[StatsRowOrder[r]], column, &fraction);
    }
}

// Returns 1 when button B is pressed and 6 otherwise. The ranking is redone on each call, so the
// rows follow the marked column and the running match without any separate refresh.
int32_t stats_draw_play_stats() {
    // At 320 x 240 the column table and the names' place are their own; everything else halves.
    static constexpr int32_t COLUMN_X_HIGH[VISIBLE_COLUMNS] = {146, 209, 272, 335, 398};
    // These places are still in the large screen's units and are halved when drawn: (166 + 52) / 2
    // = 109.
    static constexpr int32_t COLUMN_X_LOW[VISIBLE_COLUMNS] = {166, 229, 292, 355, 418};
    const int32_t k = low() ? 2 : 1;
    const int32_t* column_x = low() ? COLUMN_X_LOW : COLUMN_X_HIGH;
    const int32_t name_x = low() ? 71 : 87;
    StatsCategory = clamp_category(StatsCategory, STATS_PLAYER_CATEGORIES);
    const PlayerCategory& category = PLAYER_CATEGORIES[StatsCategory];
    // Categories differ in length, so a column kept from a longer one could lie past the end of
    // this one; it starts again at the first.
    if (StatsColumn < 0 || StatsColumn >= category.count) StatsColumn = StatsFirstColumn = 0;

    winddraw_blit_art(0, 52 / k, 60 / k, 0);
    if (StatsColumnMode) gamefont_draw_centred(87 / k, 147 / k, 96 / k, 12 / k, TEXT, 1, 0, "%s", category.name);
    // The mark covers the heading and the whole column, and is drawn before the text so that the
    // text stays visible on it.
    if (StatsColumn >= StatsFirstColumn && StatsColumn < StatsFirstColumn + VISIBLE_COLUMNS) {
        const int32_t mark_x = column_x[StatsColumn - StatsFirstColumn] + 52;
        winddraw_fill_rect(mark_x / k, 147 / k, 55 / k, 12 / k, MARK);
        winddraw_fill_rect(mark_x / k, 174 / k, 55 / k, 196 / k, MARK);
    }
    for (int32_t v = 0; v < VISIBLE_COLUMNS && StatsFirstColumn + v < category.count; ++v)
        gamefont_draw_centred((column_x[v] + 52) / k, 147 / k, 55 / k, 12 / k, TEXT, 1, 0, "%s",
                              category.columns[StatsFirstColumn + v].label);

    stats_rank_players(StatsColumn);
    for (int32_t row = 0; row < STATS_ROWS; ++row) {
        const int32_t index = StatsRowOrder[row];
        // Skips rows left at -1, which leaves blank lines when the team has fewer players than the
        // screen has rows.
        if (!StatsPlayers || index < 0 || index >= StatsPlayerCount) continue;
        const InGamePlayer* p = StatsPlayers[index];
        const int32_t y = 174 + 15 * row;
        gamefont_draw_text(name_x / k, y / k, TEXT, 1, 0, "%.40s", p->name);
        for (int32_t v = 0; v < VISIBLE_COLUMNS && StatsFirstColumn + v < category.count; ++v) {
            int32_t fraction = 0;
            const int32_t value = stats_player_value(StatsCategory, p, StatsFirstColumn + v, &fraction);
            char text[32];
            stats_format_value(text, sizeof text, value, fraction);
            gamefont_draw_centred((column_x[v] + 52) / k, y / k, 55 / k, 15 / k, TEXT, 1, 0, "%s", text);
        }
    }

    const ControllerBits edge = pressed();
    if (StatsColumnMode) {
        if (edge & JOY_BUTTON_A) {
            // Going back to the menu also returns to the first column, so the next category opens
            // from its start.
            StatsColumnMode = 0;
            StatsColumn = StatsFirstColumn = 0;
        } else if (edge & JOY_LEFT) {
            if (StatsColumn > 0) --StatsColumn;
            if (StatsColumn < StatsFirstColumn) StatsFirstColumn = StatsColumn;
        } else if (edge & JOY_RIGHT) {
            if (StatsColumn < category.count - 1) ++StatsColumn;
            // Keeps the marked column as the rightmost of the five: moving to column 5 from a
            // window starting at 0 makes it start at 1.
            if (StatsColumn >= StatsFirstColumn + VISIBLE_COLUMNS) StatsFirstColumn = StatsColumn - VISIBLE_COLUMNS + 1;
        }
    } else {
        // Drawn after the table, so the menu panel lies over part of it. Its height of 75 holds
        // five names of 15 each.
        winddraw_fill_rect(96 / k, 148 / k, 83 / k, 75 / k, 121);
        if (StatsCategory >= StatsFirstCategory && StatsCategory < StatsFirstCategory + MENU_NAMES)
            winddraw_fill_rect(96 / k, (148 + 15 * (StatsCategory - StatsFirstCategory)) / k, 83 / k, 15 / k, MARK);
        for (int32_t i = 0; i < MENU_NAMES && StatsFirstCategory + i < STATS_PLAYER_CATEGORIES; ++i)
            gamefont_draw_text(96 / k, (148 + 15 * i) / k, TEXT, 1, 0, "%s",
                               PLAYER_CATEGORIES[StatsFirstCategory + i].name);
        if (edge & JOY_BUTTON_A)
            StatsColumnMode = 1;
        else
            step_menu(edge, STATS_PLAYER_CATEGORIES, StatsCategory, StatsFirstCategory);
    }
    return (edge & JOY_BUTTON_B) ? 1 : 6;
}

// Puts the team screen back to its menu with the first category on top. Without this call the
// screen resumes where it was left.
void stats_reset_team_stats() { TeamStatsCategory = TeamStatsFirstCategory = TeamStatsRowMode = TeamStatsScroll = 0; }

int32_t stats_draw_team_stats() {
    const bool small = low();
    // At 320 x 240 the places halve but the boxes keep their size.
    auto px = [small](int32_t v) { return small ? v / 2 : v; };
    TeamStatsCategory = clamp_category(TeamStatsCategory, STATS_TEAM_CATEGORIES);
    const TeamCategory& category = TEAM_CATEGORIES[TeamStatsCategory];
    // Guards against a scroll position left from a longer category, which would leave the table
    // without rows.
    if (TeamStatsScroll < 0 || TeamStatsScroll >= category.count) TeamStatsScroll = 0;

    if (small)
        winddraw_blit_art(0, 42, 32, 0);
    else
        winddraw_blit_art(0, 52, 60, 0);
    if (TeamStatsRowMode) gamefont_draw_centred(px(84), px(160), 83, 12, TEXT, 1, 0, "%s", category.name);
    // A team id outside the name table, or an entry without a name, falls back to the plain words
    // used in the headings below.
    const char* home = HomeTeamId >= 0 && HomeTeamId < TEAM_NICKNAMES ? TeamNicknames[HomeTeamId] : nullptr;
    const char* away = AwayTeamId >= 0 && AwayTeamId < TEAM_NICKNAMES ? TeamNicknames[AwayTeamId] : nullptr;
    gamefont_draw_centred(px(172), px(160), 66, 12, TEXT, 1, 0, "%s", home ? home : "Home");
    gamefont_draw_centred(px(243), px(160), 66, 12, TEXT, 1, 0, "%s", away ? away : "Visitors");
    for (int32_t r = 0; r < STATS_ROWS && TeamStatsScroll + r < category.count; ++r) {
        const int32_t row = TeamStatsScroll + r;
        const int32_t y = px(182 + 15 * r);
        gamefont_draw_centred(px(84), y, 83, 15, TEXT, 1, 0, "%s", category.rows[row].label);
        // Teams[0] is drawn under the home heading and Teams[1] under the visitors', so the order
        // of that array matters here.
        for (int32_t t = 0; t < 2; ++t) {
            char text[32];
            stats_format_team_value(text, sizeof text, TeamStatsCategory, row,
                                    stats_team_value(&Teams[t], (TeamStatsCategory << 8) | row));
            gamefont_draw_centred(px(t == 0 ? 172 : 243), y, 66, 15, TEXT, 1, 1, "%s", text);
        }
    }

    const ControllerBits edge = pressed();
    if (TeamStatsRowMode) {
        if (edge & JOY_BUTTON_A) {
            TeamStatsRowMode = 0;
            TeamStatsScroll = 0;
        } else if (edge & JOY_UP) {
            if (TeamStatsScroll > 0) --TeamStatsScroll;
        } else if (edge & JOY_DOWN) {
            // Stops once the last row is at the bottom: with ten rows on screen, the 17 kicking
            // rows scroll to 7 at most, and shorter categories do not scroll.
            if (TeamStatsScroll + STATS_ROWS < category.count) ++TeamStatsScroll;
        }
    } else {
        // The category menu: at 320 x 240 it has its own place and size.
        const int32_t mx = small ? 58 : 84, my = small ? 82 : 160;
        // Five bars must fit the box in both sizes: 5 x 15 = 75, and 5 x 7 = 35 within 37.
        const int32_t mw = small ? 41 : 83, mh = small ? 37 : 75, bar = small ? 7 : 15;
        winddraw_fill_rect(mx, my, mw, mh, 120);
        if (TeamStatsCategory >= TeamStatsFirstCategory && TeamStatsCategory < TeamStatsFirstCategory + MENU_NAMES)
            winddraw_fill_rect(mx, my + bar * (TeamStatsCategory - TeamStatsFirstCategory), mw, bar, 112);
        for (int32_t i = 0; i < MENU_NAMES && TeamStatsFirstCategory + i < STATS_TEAM_CATEGORIES; ++i)
            gamefont_draw_text(mx, my + bar * i, TEXT, 1, 0, "%s", TEAM_CATEGORIES[TeamStatsFirstCategory + i].name);
        if (edge & JOY_BUTTON_A)
            TeamStatsRowMode = 1;
        else
            step_menu(edge, STATS_TEAM_CATEGORIES, TeamStatsCategory, TeamStatsFirstCategory);
    }
    // The screen's own state is 5, the menu's team statistics.
    return (edge & JOY_BUTTON_B) ? 1 : 5;
}
