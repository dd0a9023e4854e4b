// Season save and resume: the live league, its schedule and the six users packed into the season
// record and the preferences, and rebuilt from them at start-up.
#include "front/season_save.h"

#include <cstdio>
#include <cstring>

#include "front/league_model.h"
#include "front/standings.h"
#include "front/userset.h"
#include "leaguedb/season.h"
#include "platform/host/host_fs.h"
#include "platform/menu_flags.h"
#include "platform/message.h"

namespace {

constexpr int32_t MAX_TEAMS_PER_DIVISION = 8;
// The highest division index, not a count: three divisions are allowed per conference.
constexpr int32_t MAX_DIVISION = 2;
constexpr const char* SEASON_FILE = "season.dat";
constexpr const char* SEASON_ASIDE = "season.bad";

// Keeps the low 16 bits and reads them as signed: 65535 becomes -1 and 65536 becomes 0.
int16_t low16(int32_t v) { return int16_t(uint16_t(uint32_t(v) & 0xFFFF)); }

// The saved rows: regular weeks plus the post-season, never past the table.
int32_t saved_rows(int32_t regular_weeks) {
    const int32_t rows = regular_weeks + PLAYOFF_WEEKS;
    return rows < 0 ? 0 : rows > SCHEDULE_ROWS ? SCHEDULE_ROWS : rows;
}

// Bounds the inner loops of both save and resume, so a bad count cannot reach into the next week's
// row.
int32_t saved_games(int32_t games) { return games < 0 ? 0 : games > SCHEDULE_ROW ? SCHEDULE_ROW : games; }

}  // namespace

void league_save_season() {
    SeasonRecord& s = statdb_season;
    s.games_per_week = league_format.w[FMT_GAMES_PER_WEEK];
    s.divisions_per_conference = league_format.w[FMT_DIVISIONS];
    s.teams_per_division = league_format.w[FMT_TEAMS_PER_DIVISION];
    s.regular_weeks = league_format.w[FMT_REGULAR_WEEKS];
    s.game_index = season_game_index;
    s.week = league_format.w[FMT_WEEK];
    s.era = league_era;
    s.team_count = league_format.w[FMT_REAL_TEAMS];
    // The year offset is kept in the preferences, not in the season record. Sign extension lets a
    // negative offset survive the trip: -1 is stored as all ones and narrows back to -1.
    statdb_prefs.w[PREF_YEAR_OFFSET] = uint32_t(int32_t(season_year_offset));
    const int32_t rows = saved_rows(s.regular_weeks);
    const int32_t games = saved_games(s.games_per_week);
    for (int32_t w = 0; w < rows; ++w) {
        for (int32_t g = 0; g < games; ++g) {
            const ScheduleGame& from = season_schedule[w * SCHEDULE_ROW + g];
            // The saved table and the live one have their own row widths, so weeks are copied game
            // by game and not as one block.
            SeasonGame& to = s.schedule[w * GAMES_PER_WEEK_MAX + g];
            to.home = int16_t(from.home);
            to.away = int16_t(from.away);
            to.home_score = from.home_score;
            to.away_score = from.away_score;
            to.state = int16_t(from.state);
        }
    }
    // The slots are copied as raw bytes, so the saved and live arrays must keep the same layout;
    // this check catches a change in size, not a reordering of fields.
    static_assert(sizeof s.slots == sizeof league_slots);
    std::memcpy(s.slots, league_slots, sizeof s.slots);
    for (int32_t k = 0; k < USER_COUNT && k < SAVED_USERS; ++k) {
        const UserRecord& u = user_table[k];
        SavedUser& to = statdb_saved_users[k];
        // Clearing first leaves zeros after a short name, and snprintf cuts a long one and ends it
        // with a zero.
        std::memset(to.name, 0, sizeof to.name);
        std::snprintf(to.name, sizeof to.name, "%s", u.name);
        to.wins = uint16_t(u.wins);
        to.losses = uint16_t(u.losses);
        to.ties = uint16_t(u.ties);
        to.percentage = u.percentage;
        // The fifth word carries the record's own number.
        to.side = int32_t(u.number);
    }
    statdb_write_season(&statdb_season, statdb_playbooks);
}

// Returns 1 when the loaded record can be resumed. Resume uses these values as loop bounds and
// table positions, so the check has to come before anything is copied out of the record.
int32_t league_season_fits() {
    const SeasonRecord& s = statdb_season;
    if (s.era < 0 || s.era > 3) return 0;
    if (s.teams_per_division < 1 || s.teams_per_division > MAX_TEAMS_PER_DIVISION) return 0;
    if (s.divisions_per_conference < 1 || s.divisions_per_conference > MAX_DIVISION + 1) return 0;
    // Each limit can hold while the product does not: three divisions of eight in two conferences
    // need 48 slots.
    if (2 * s.divisions_per_conference * s.teams_per_division > LEAGUE_SLOTS) return 0;
    if (s.games_per_week < 1 || s.games_per_week > SCHEDULE_ROW) return 0;
    if (s.regular_weeks < 0 || s.regular_weeks + PLAYOFF_WEEKS > SCHEDULE_ROWS) return 0;
    if (s.week < 0 || s.week >= s.regular_weeks + PLAYOFF_WEEKS) return 0;
    // An index equal to games_per_week is accepted; it stands one past the week's last game.
    if (s.game_index < 0 || s.game_index > s.games_per_week) return 0;
    if (s.team_count < 0 || s.team_count > LEAGUE_SLOTS) return 0;
    for (const LeagueSlot& slot : s.slots) {
        // Empty slots are exempt, so their conference and division may hold anything.
        if (slot.team == -1) continue;
        if (slot.conference < 0 || slot.conference > 1) return 0;
        if (slot.division < 0 || slot.division > MAX_DIVISION) return 0;
    }
    return 1;
}

void league_resume_season() {
    if (!league_season_fits()) {
        // Kept for a look afterwards, out of the way of the new league's file.
        host::file_rename(host::map_path(SEASON_FILE), host::map_path(SEASON_ASIDE));
        debug_message("The season file does not describe a league; a new league starts.", "Gridmoor98");
        // The rejected file is renamed first, so a later save does not overwrite it.
        statdb_default_season(&statdb_season);
        league_new_league();
        return;
    }
    const SeasonRecord& s = statdb_season;
    league_owner_count = 0;
    const uint32_t restore = statdb_prefs.w[PREF_SEASON_ERA];
    // The value 5 means that no era is waiting to be restored; the era preference is used then. A
    // result outside 0-3 becomes 3.
    menu_era = int32_t(restore != 5 ? restore : statdb_prefs.w[PREF_ERA]);
    if (menu_era < 0 || menu_era > 3) menu_era = 3;
    season_year_offset = int16_t(statdb_prefs.w[PREF_YEAR_OFFSET]);
    league_era = int16_t(s.era);
    league_third_division_gap = 0;
    // Initialising comes first, so that the saved format, schedule and slots below replace the
    // era's defaults and not the other way round.
    season_init_era(league_era);
    league_format.w[FMT_GAMES_PER_WEEK] = int16_t(s.games_per_week);
    league_format.w[FMT_DIVISIONS] = int16_t(s.divisions_per_conference);
    league_format.w[FMT_TEAMS_PER_DIVISION] = int16_t(s.teams_per_division);
    league_format.w[FMT_REGULAR_WEEKS] = int16_t(s.regular_weeks);
    league_format.w[FMT_SCHEDULE_WEEKS] = int16_t(s.regular_weeks);
    league_format.w[FMT_WEEK] = int16_t(s.week);
    league_format.w[FMT_REAL_TEAMS] = int16_t(s.team_count);
    // Set a second time so that the saved offset holds whatever season_init_era left in it.
    season_year_offset = int16_t(statdb_prefs.w[PREF_YEAR_OFFSET]);
    const int32_t rows = saved_rows(s.regular_weeks);
    const int32_t games = saved_games(s.games_per_week);
    for (int32_t w = 0; w < rows; ++w) {
        for (int32_t g = 0; g < games; ++g) {
            const SeasonGame& from = s.schedule[w * GAMES_PER_WEEK_MAX + g];
            ScheduleGame& to = season_schedule[w * SCHEDULE_ROW + g];
            to.home = uint16_t(low16(from.home));
            to.away = uint16_t(low16(from.away));
            to.home_score = low16(from.home_score);
            to.away_score = low16(from.away_score);
            to.state = uint16_t(low16(from.state));
        }
    }
    for (int32_t k = 0; k < LEAGUE_SLOTS; ++k) {
        const LeagueSlot& from = s.slots[k];
        LeagueSlot& to = league_slots[k];
        to.team = from.team;
        std::memcpy(to.owner_name, from.owner_name, sizeof to.owner_name);
        // The last byte is forced to zero, as the saved text may fill its field without an end;
        // the initials get the same.
        to.owner_name[sizeof to.owner_name - 1] = 0;
        std::memcpy(to.initials, from.initials, sizeof to.initials);
        to.initials[sizeof to.initials - 1] = 0;
        to.owner = from.owner;
        to.conference = from.conference;
        to.division = from.division;
        // The owner count is not taken from the record but rebuilt here, having been zeroed above.
        if (to.owner != -1) ++league_owner_count;
    }
    // The tally runs with the index at a full week's games, and the real position is put back
    // afterwards. It must come after the schedule and slots are restored, as it works from the
    // live league.
    season_game_index = int16_t(s.games_per_week);
    season_tally_standings(int16_t(s.week), 0);
    season_game_index = int16_t(s.game_index);
    for (int32_t k = 0; k < USER_COUNT && k < SAVED_USERS; ++k) {
        const SavedUser& from = statdb_saved_users[k];
        UserRecord& to = user_table[k];
        std::memset(to.name, 0, sizeof to.name);
        // Copying one byte less than the field keeps the zero from the memset as the name's end.
        std::memcpy(to.name, from.name, USER_NAME - 1);
        to.wins = low16(int32_t(from.wins));
        to.losses = low16(int32_t(from.losses));
        to.ties = low16(int32_t(from.ties));
        to.percentage = low16(from.percentage);
        // Undoes the save's use of the side word for the user's number. The side itself is not
        // saved, so it starts as none.
        to.number = uint16_t(low16(from.side));
        to.side = SIDE_NONE;
    }
}

// Starts at week 0, game 0 of era 3 and writes no file itself. The format values are cleared after
// season_init_era so that they replace what it set.
void league_new_league() {
    season_init_era(3);
    league_era = 3;
    league_format.w[FMT_SCHEDULE_WEEKS] = 0;
    league_format.w[FMT_WEEK] = 0;
    season_game_index = 0;
}
