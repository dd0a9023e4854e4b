/*
 * Loads and saves two files, each holding two records back to back: preferences with the saved
 * users, and the season with the users' playbooks. A read takes the whole file into a heap block,
 * accepts it only at the exact expected size, copies both halves out and then pulls out-of-range
 * values back to usable ones. When the file cannot be used, the defaults are built in the caller's
 * records and written out at once. A write joins the two halves in one block and saves that. The
 * default season includes a generated round-robin schedule.
 */
#include "leaguedb/season.h"

#include <cstring>
#include <initializer_list>

#include "leaguedb/league_io.h"
#include "leaguedb/records.h"
#include "platform/bytes.h"
#include "platform/debug.h"
#include "platform/fileio.h"
#include "platform/heap.h"

// The functions below work only on the records passed to them and do not touch these four globals
// themselves.
Preferences statdb_prefs;
SavedUser statdb_saved_users[SAVED_USERS];
SeasonRecord statdb_season;
Playbook statdb_playbooks[SAVED_USERS];

namespace {

// The 1997 league's first week; the later weeks turn these pairs round the circle.
constexpr int32_t FIRST_WEEK[GAMES_PER_WEEK_MAX][2] = {
    {69, 51}, {56, 59}, {67, 47}, {62, 64}, {63, 52}, {60, 58}, {68, 75}, {50, 48},
    {65, 72}, {70, 71}, {74, 73}, {76, 66}, {54, 57}, {61, 49}, {53, 55},
};

// The 1997 league's slots: team ids in slot order, six divisions of five.
constexpr int32_t DEFAULT_SLOT_TEAMS[LEAGUE_SLOTS] = {
    51, 47, 50, 48, 49, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61,
    63, 64, 62, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76,
};

// Thirty teams need 29 weeks to meet all others once, so in 17 weeks of the circle no pairing
// comes up twice.
constexpr int32_t DEFAULT_REGULAR_WEEKS = 17;

// Round-robin by the circle method: position 0 stays, the others turn one place a week. Week 0
// gives the first week's pairs; home and away change sides every other week.
void build_default_schedule(SeasonRecord* s) {
    constexpr int32_t N = 2 * GAMES_PER_WEEK_MAX;
    int32_t circle[N];
    for (int32_t k = 0; k < GAMES_PER_WEEK_MAX; ++k) {
        // Opponents sit at k and N - 1 - k, so the first pair, 69 and 51, goes to places 0 and 29.
        // Each of the 30 ids must occur exactly once in FIRST_WEEK, or a team would play twice in
        // a week.
        circle[k] = FIRST_WEEK[k][0];
        circle[N - 1 - k] = FIRST_WEEK[k][1];
    }
    for (int32_t week = 0; week < DEFAULT_REGULAR_WEEKS; ++week) {
        int32_t turned[N];
        turned[0] = circle[0];
        // Each week is worked out from the untouched circle, not from the week before. In week 1,
        // place 1 takes circle[2] (67) and place 29 wraps round to circle[1] (56), so game 0 pairs
        // 69 with 56.
        for (int32_t i = 1; i < N; ++i) turned[i] = circle[1 + (i - 1 + week) % (N - 1)];
        for (int32_t k = 0; k < GAMES_PER_WEEK_MAX; ++k) {
            SeasonGame& g = s->schedule[week * GAMES_PER_WEEK_MAX + k];
            int32_t a = turned[k], b = turned[N - 1 - k];
            // Team 69 never leaves place 0 and would be at home every week without this; with it,
            // 56 is the home side in week 1.
            bool swap = (week % 2) == 1;
            g.home = swap ? b : a;
            g.away = swap ? a : b;
            g.home_score = 0;
            g.away_score = 0;
            g.state = GAME_TO_PLAY;
        }
    }
    for (int32_t week = DEFAULT_REGULAR_WEEKS; week < DEFAULT_REGULAR_WEEKS + PLAYOFF_WEEKS; ++week) {
        for (int32_t k = 0; k < GAMES_PER_WEEK_MAX; ++k) {
            SeasonGame& g = s->schedule[week * GAMES_PER_WEEK_MAX + k];
            // Play-off rows start with no teams and must not carry GAME_TO_PLAY, which would make
            // them look like pending games.
            g = SeasonGame{-1, -1, 0, 0, GAME_PLAYED};
        }
    }
    // The last row stays zero.
}

// A bad value becomes the fallback, not the nearest bound: 30 regular weeks turn into 17, although
// 18 is the highest allowed.
int32_t clamp_word(const char* file, const char* what, int32_t value, int32_t lo, int32_t hi, int32_t fallback) {
    if (value >= lo && value <= hi) return value;
    winmain_debug_printf("%s: %s %d out of range, using %d\n", file, what, value, fallback);
    return fallback;
}

// The words are unsigned, so one upper bound is enough: a stored -1 reads as a huge number and is
// replaced too.
uint32_t clamp_pref(uint32_t value, uint32_t hi, uint32_t fallback, const char* what) {
    if (value <= hi) return value;
    winmain_debug_printf("prefs.dat: %s %u out of range, using %u\n", what, value, fallback);
    return fallback;
}

// Values that index tables are brought into their ranges after a read.
void check_prefs(Preferences* p) {
    Preferences d;
    statdb_default_prefs(&d);
    p->w[PREF_ERA] = clamp_pref(p->w[PREF_ERA], 3, d.w[PREF_ERA], "era");
    for (int32_t word : {PREF_SEASON_ERA, PREF_SHOWN_ERA}) {
        // 5 is valid here beside 0-3 and is also the fallback, so a 4 becomes 5. It has to agree
        // with the value statdb_default_prefs stores in these two words.
        if (p->w[word] != 5) p->w[word] = clamp_pref(p->w[word], 3, 5, "season era");
    }
    p->w[PREF_EXHIBITION_HOME] = clamp_pref(p->w[PREF_EXHIBITION_HOME], 76, d.w[PREF_EXHIBITION_HOME], "team");
    p->w[PREF_EXHIBITION_AWAY] = clamp_pref(p->w[PREF_EXHIBITION_AWAY], 76, d.w[PREF_EXHIBITION_AWAY], "team");
    p->w[PREF_CAMERA] = clamp_pref(p->w[PREF_CAMERA], 2, d.w[PREF_CAMERA], "camera");
    p->w[PREF_CAMERA_MODE] = clamp_pref(p->w[PREF_CAMERA_MODE], 7, d.w[PREF_CAMERA_MODE], "camera mode");
    p->w[PREF_CAMERA2] = clamp_pref(p->w[PREF_CAMERA2], 2, d.w[PREF_CAMERA2], "camera");
    p->w[PREF_WIND] = clamp_pref(p->w[PREF_WIND], 2, d.w[PREF_WIND], "wind");
    p->w[PREF_MOISTURE] = clamp_pref(p->w[PREF_MOISTURE], 2, d.w[PREF_MOISTURE], "moisture");
    for (int32_t word : {PREF_CROWD_LEVEL, PREF_MUSIC_LEVEL, PREF_EFFECTS_LEVEL}) {
        p->w[word] = clamp_pref(p->w[word], 15, d.w[word], "volume level");
    }
}

void check_users(SavedUser* users) {
    for (int32_t i = 0; i < SAVED_USERS; ++i) users[i].name[sizeof users[i].name - 1] = 0;
}

void check_season(SeasonRecord* s) {
    const char* f = "season.dat";
    // Must be settled before the game index below, which uses it as its upper bound.
    s->games_per_week = clamp_word(f, "games per week", s->games_per_week, 1, GAMES_PER_WEEK_MAX, GAMES_PER_WEEK_MAX);
    s->divisions_per_conference = clamp_word(f, "divisions", s->divisions_per_conference, 1, 3, 3);
    s->teams_per_division = clamp_word(f, "teams per division", s->teams_per_division, 1, LEAGUE_SLOTS, 5);
    // The upper limit is 22 - 4 = 18, so that the play-off weeks still fit in the schedule behind
    // the regular ones.
    s->regular_weeks =
        clamp_word(f, "regular weeks", s->regular_weeks, 1, SCHEDULE_WEEKS - PLAYOFF_WEEKS, DEFAULT_REGULAR_WEEKS);
    // A finished week is saved with its game index at the games per week, and a finished
    // post-season with the week after its last row: both are kept for the season screens.
    s->game_index = clamp_word(f, "game index", s->game_index, 0, s->games_per_week, 0);
    // The upper bound of 22 is one past the last schedule row, so a week that passes here is not
    // always a valid row index.
    s->week = clamp_word(f, "week", s->week, 0, SCHEDULE_WEEKS, 0);
    s->era = clamp_word(f, "era", s->era, 0, ERA_LAST, ERA_LAST);
    s->team_count = clamp_word(f, "team count", s->team_count, 0, LEAGUE_SLOTS, LEAGUE_SLOTS);
    for (LeagueSlot& slot : s->slots) {
        slot.team = clamp_word(f, "slot team", slot.team, -1, 80, -1);
        slot.owner = clamp_word(f, "slot owner", slot.owner, -1, SAVED_USERS - 1, -1);
        slot.owner_name[sizeof slot.owner_name - 1] = 0;
        slot.initials[sizeof slot.initials - 1] = 0;
    }
    for (SeasonGame& g : s->schedule) {
        // Schedule ids are corrected without a message, unlike the slots above; scores and states
        // stay as read.
        if (g.home < -1 || g.home > 80) g.home = -1;
        if (g.away < -1 || g.away > 80) g.away = -1;
    }
}

// Both files are two records back to back. A file that is missing or not exactly their size is
// not used.
bool read_parts(const char* bare, void* first, uint32_t first_size, void* second, uint32_t second_size) {
    char name[32];
    statdb_league_file_name(name, sizeof name, bare);
    uint32_t size = 0;
    auto* block = static_cast<uint8_t*>(fileio_load_file(name, &size));
    if (!block) return false;
    ByteCursor c(block, size);
    // The size is compared before anything is copied, so on failure both destinations are left
    // untouched. The sum is made in 64 bits so that it cannot wrap; for the preferences it is 196
    // + 264 = 460.
    const bool fits = size == uint64_t(first_size) + second_size;
    if (fits) {
        c.copy(first, first_size);
        c.copy(second, second_size);
    } else {
        winmain_debug_printf("%s has %u bytes, not %u: using the defaults\n", bare, size, first_size + second_size);
    }
    GM_FREE(block);
    return fits;
}

int32_t write_parts(const char* bare, const void* first, uint32_t first_size, const void* second,
                    uint32_t second_size) {
    auto* block = static_cast<uint8_t*>(GM_ALLOC(first_size + second_size));
    // Running out of memory gives 0 like a failed save, but without the message.
    if (!block) return 0;
    std::memcpy(block, first, first_size);
    std::memcpy(block + first_size, second, second_size);
    char name[32];
    statdb_league_file_name(name, sizeof name, bare);
    const int32_t ok = statdb_save_file(name, block, first_size + second_size);
    GM_FREE(block);
    if (!ok) winmain_debug_printf("Unable to write file '%s'", bare);
    return ok;
}

}  // namespace

void statdb_default_prefs(Preferences* p) {
    // Words not set below stay 0, among them wind, moisture and both coach modes.
    std::memset(p, 0, sizeof *p);
    p->w[3] = 1;  // home side: coach mode 0, penalties, injuries, auto-sub, fatigue on
    p->w[4] = 1;
    p->w[5] = 1;
    p->w[6] = 1;
    p->w[8] = 1;  // away side the same
    p->w[9] = 1;
    p->w[10] = 1;
    p->w[11] = 1;
    p->w[PREF_PLAY_BY_PLAY] = 1;
    p->w[PREF_CROWD_LEVEL] = 12;
    p->w[PREF_MUSIC_LEVEL] = 12;
    p->w[PREF_EFFECTS_LEVEL] = 12;
    p->w[PREF_CAMERA] = 1;
    p->w[PREF_CAMERA_MODE] = 0;
    p->w[PREF_CAMERA2] = 1;
    p->w[PREF_TEMPERATURE] = 18;
    p->w[PREF_ERA] = 3;
    p->w[PREF_EXHIBITION_HOME] = 68;
    p->w[PREF_EXHIBITION_AWAY] = 66;
    p->w[PREF_YEAR_OFFSET] = 65;
    p->w[PREF_QUARTER_MINUTES] = 5;
    p->w[PREF_SEASON_ERA] = 5;
    p->w[PREF_SHOWN_ERA] = 5;
}

void statdb_default_season(SeasonRecord* s) {
    // Clearing comes first because build_default_schedule leaves the last schedule row alone and
    // relies on it being zero already.
    std::memset(s, 0, sizeof *s);
    s->games_per_week = GAMES_PER_WEEK_MAX;
    s->divisions_per_conference = 3;
    s->teams_per_division = 5;
    s->regular_weeks = DEFAULT_REGULAR_WEEKS;
    s->era = ERA_LAST;
    s->built_teams = 0;
    s->team_count = LEAGUE_SLOTS;
    build_default_schedule(s);
    for (int32_t i = 0; i < LEAGUE_SLOTS; ++i) {
        LeagueSlot& slot = s->slots[i];
        slot.team = DEFAULT_SLOT_TEAMS[i];
        // Slot 22 (team 69) gives conference 22 / 15 = 1 and division 7 / 5 = 1. The 15 and 5
        // match the three divisions of five teams set above.
        slot.conference = i / 15;
        slot.division = (i % 15) / 5;
        // Needed after the clearing, since an owner of 0 would hand every slot to the first user.
        slot.owner = -1;
    }
}

int32_t statdb_write_prefs(const Preferences* prefs, const SavedUser* users) {
    return write_parts("prefs.dat", prefs, sizeof *prefs, users, SAVED_USERS * sizeof(SavedUser));
}

int32_t statdb_read_prefs(Preferences* prefs, SavedUser* users) {
    if (read_parts("prefs.dat", prefs, sizeof *prefs, users, SAVED_USERS * sizeof(SavedUser))) {
        check_prefs(prefs);
        check_users(users);
        return 1;
    }
    statdb_default_prefs(prefs);
    std::memset(users, 0, SAVED_USERS * sizeof(SavedUser));
    // The result is ignored: the defaults are already in memory, so the caller gets 1 even if the
    // file could not be written.
    statdb_write_prefs(prefs, users);
    return 1;
}

int32_t statdb_write_season(const SeasonRecord* season, const Playbook* playbooks) {
    return write_parts("season.dat", season, sizeof *season, playbooks, SAVED_USERS * PLAYBOOK_BYTES);
}

int32_t statdb_read_season(SeasonRecord* season, Playbook* playbooks) {
    if (read_parts("season.dat", season, sizeof *season, playbooks, SAVED_USERS * PLAYBOOK_BYTES)) {
        check_season(season);
        return 1;
    }
    statdb_default_season(season);
    std::memset(static_cast<void*>(playbooks), 0, SAVED_USERS * PLAYBOOK_BYTES);
    // Here a failed write does return 0, yet the record and playbooks already hold complete
    // defaults.
    return statdb_write_season(season, playbooks);
}
