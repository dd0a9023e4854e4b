// The game's saved state between runs: the preferences with the six saved users ("prefs.dat")
// and the running season with the six users' playbooks ("season.dat").
#pragma once
#include <cstddef>
#include <cstdint>

#include "leaguedb/playdb.h"  // Playbook

constexpr int32_t PREF_WORDS = 49;
constexpr int32_t SAVED_USERS = 6;
constexpr uint32_t PLAYBOOK_BYTES = sizeof(Playbook);
static_assert(PLAYBOOK_BYTES == 314);

// Word indexes of the preferences that the league database and the match read by name.
enum PrefWord : int32_t {
    PREF_SEASON_FLAG = 0,
    PREF_SEASON_PROGRESS = 1,
    PREF_HOME_COACH = 2,  // then penalties, injuries, auto-sub, fatigue of the home side
    PREF_AWAY_COACH = 7,  // the same five for the away side
    PREF_PLAY_BY_PLAY = 12,
    PREF_CROWD_LEVEL = 13,
    PREF_MUSIC_LEVEL = 14,
    PREF_EFFECTS_LEVEL = 17,
    PREF_CAMERA = 18,
    PREF_CAMERA_MODE = 19,
    PREF_CAMERA2 = 20,
    PREF_TEMPERATURE = 21,
    PREF_WIND = 22,
    PREF_MOISTURE = 23,
    PREF_ERA = 24,
    PREF_EXHIBITION_HOME = 25,
    PREF_EXHIBITION_AWAY = 26,
    PREF_YEAR_OFFSET = 45,
    PREF_QUARTER_MINUTES = 46,
    PREF_SEASON_ERA = 47,
    PREF_SHOWN_ERA = 48,
};

struct Preferences {
    uint32_t w[PREF_WORDS];
};
static_assert(sizeof(Preferences) == 196);

struct SavedUser {
    char name[24];
    uint32_t wins;
    uint32_t losses;
    uint32_t ties;
    int32_t percentage;
    int32_t side;
};
static_assert(sizeof(SavedUser) == 44);

constexpr uint32_t PREFS_FILE_BYTES = sizeof(Preferences) + SAVED_USERS * sizeof(SavedUser);
static_assert(PREFS_FILE_BYTES == 460);

// Schedule game states.
constexpr int32_t GAME_PLAYED = 0;
constexpr int32_t GAME_NONE = -1;
constexpr int32_t GAME_TO_PLAY = -2;

constexpr int32_t SCHEDULE_WEEKS = 22;
constexpr int32_t GAMES_PER_WEEK_MAX = 15;
constexpr int32_t PLAYOFF_WEEKS = 4;
constexpr int32_t LEAGUE_SLOTS = 30;

struct SeasonGame {
    int32_t home;
    int32_t away;
    int32_t home_score;
    int32_t away_score;
    int32_t state;
};
static_assert(sizeof(SeasonGame) == 20);

// One place in the league: the front end's live table and the season file hold it alike.
struct LeagueSlot {
    int32_t team;  // catalogue id; -1 empty; 77-80 placeholders
    char owner_name[24];
    int32_t conference;
    int32_t division;
    int32_t wins;
    int32_t losses;
    int32_t ties;
    int32_t owner;  // -1 computer, else the user 0-5
    char initials[8];
};
static_assert(sizeof(LeagueSlot) == 60 && offsetof(LeagueSlot, owner) == 48);

struct SeasonRecord {
    int32_t games_per_week;            // word 0
    int32_t divisions_per_conference;  // word 1
    int32_t teams_per_division;        // word 2
    int32_t regular_weeks;             // word 3
    int32_t game_index;                // word 4
    int32_t week;                      // word 5
    int32_t era;                       // word 6
    int32_t built_teams;               // word 7: team files built for this league
    int32_t team_count;                // word 8
    SeasonGame schedule[SCHEDULE_WEEKS * GAMES_PER_WEEK_MAX];
    LeagueSlot slots[LEAGUE_SLOTS];
};
static_assert(sizeof(SeasonRecord) == 8436);
static_assert(offsetof(SeasonRecord, schedule) == 9 * 4 && offsetof(SeasonRecord, slots) == 1659 * 4);

constexpr uint32_t SEASON_FILE_BYTES = sizeof(SeasonRecord) + SAVED_USERS * PLAYBOOK_BYTES;
static_assert(SEASON_FILE_BYTES == 10320);

// The live records of the run: the preferences, the saved users and the season.
extern Preferences statdb_prefs;
extern SavedUser statdb_saved_users[SAVED_USERS];
extern SeasonRecord statdb_season;
extern Playbook statdb_playbooks[SAVED_USERS];  // the users' playbooks, saved with the season

// The defaults a missing file gets.
void statdb_default_prefs(Preferences* prefs);
void statdb_default_season(SeasonRecord* season);

// Reads "prefs.dat"; a missing or damaged file gives the defaults, six empty users, and is
// written afresh. Returns 1.
int32_t statdb_read_prefs(Preferences* prefs, SavedUser* users);
// Writes "prefs.dat"; 1, or 0 when the write failed.
int32_t statdb_write_prefs(const Preferences* prefs, const SavedUser* users);
// Reads "season.dat" into the record and the six playbook slots (314 bytes each). A missing or
// damaged file gives the defaults and empty playbooks, is written afresh, and the write's result
// is returned; else 1.
int32_t statdb_read_season(SeasonRecord* season, Playbook* playbooks);
int32_t statdb_write_season(const SeasonRecord* season, const Playbook* playbooks);
