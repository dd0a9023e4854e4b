// The settings string of a match, the start of a match and its end.
//
// The front end describes a match in 46 letters, one small number per letter ('A' = 0); two-letter
// numbers are tens then units. A string of any other length plays the default match. A string of
// 46 letters whose values cannot describe a match (a letter outside A to Z, a team or stadium id
// above 76, an era above 3, a playbook owner above 6, more than 8 controllers, a device above 22,
// a team other than 0 or 1) gives no match: nothing is applied and the caller gets -1.
#include <cstring>
#include <initializer_list>

#include "Game/engine.h"
#include "leaguedb/ingame.h"
#include "leaguedb/season.h"
#include "platform/debug.h"
#include "platform/random.h"

namespace {

// Letters of the settings string.
enum SettingsLetter : int32_t {
    L_SIM = 0,
    L_HOME_OWNER = 1,
    L_AWAY_OWNER = 2,
    L_GAME_TYPE = 3,
    L_CONTROLLERS = 11,
    L_SCHEME = 12,
    L_HOME_TEAM = 13,  // and 14
    L_AWAY_TEAM = 15,  // and 16
    L_STADIUM = 17,    // and 18
    L_ERA = 19,
    L_FIRST_KICKER = 20,
    L_SWITCH = 21,
    L_CATCH = 27,
    L_DEVICES = 29,  // 29-36
    L_TEAMS = 37,    // 37-44
};

// The decoded values, one per engine value of the settings.
struct ParseBytes {
    int8_t sim, home_owner, away_owner, game_type, controllers, scheme;
    int8_t home_team, away_team, stadium, era, first_kicker, letter21;
    int8_t letter22, letter23, letter24, letter26, letter28, letter45;
    int8_t catch_control;
    int8_t device[MAX_CONTROLLERS];
    int8_t team[MAX_CONTROLLERS];
};
ParseBytes g_parse = {};
bool g_catch_set = false;  // the string carried the catch-control letter

int8_t letter(const char* s, int32_t i) { return int8_t(s[i] - 'A'); }
int8_t two_letters(const char* s, int32_t i) { return int8_t((s[i] - 'A') * 10 + (s[i + 1] - 'A')); }

bool in_range(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// Every value that indexes a table or picks a team is checked; the first bad one is named.
const char* check(const ParseBytes& p) {
    if (!in_range(p.home_owner, 0, 6) || !in_range(p.away_owner, 0, 6)) return "playbook owner";
    if (!in_range(p.controllers, 0, MAX_CONTROLLERS)) return "controller count";
    if (!in_range(p.home_team, 0, REAL_TEAM_COUNT - 1) || !in_range(p.away_team, 0, REAL_TEAM_COUNT - 1))
        return "team id";
    if (!in_range(p.stadium, 0, REAL_TEAM_COUNT - 1)) return "stadium";
    if (!in_range(p.era, 0, ERA_LAST)) return "era";
    if (!in_range(p.first_kicker, 0, 1)) return "first kicking team";
    for (int32_t k = 0; k < MAX_CONTROLLERS; ++k) {
        if (!in_range(p.device[k], 0, KEYBOARD_CONTROLLER_DEVICE)) return "controller device";
        if (!in_range(p.team[k], 0, 1)) return "controller team";
    }
    return nullptr;
}

uint32_t pref(int32_t word) { return statdb_prefs.w[word]; }

}  // namespace

void settings_set_defaults() {
    ParseBytes& p = g_parse;
    std::memset(&p, 0, sizeof p);
    p.sim = 0;
    p.home_owner = p.away_owner = 6;
    p.game_type = 0;
    p.controllers = 2;
    p.scheme = 1;
    p.home_team = 65;
    p.away_team = 53;
    p.stadium = 65;
    p.era = 0;
    p.first_kicker = 1;
    p.letter21 = 1;
    p.device[0] = 0;
    p.team[0] = 1;
    p.device[1] = KEYBOARD_CONTROLLER_DEVICE;
    p.team[1] = 0;
    for (int32_t k = 2; k < MAX_CONTROLLERS; ++k) p.device[k] = 0, p.team[k] = 0;
    g_catch_set = false;
}

int32_t settings_parse(const char* settings) {
    if (!settings || std::strlen(settings) != size_t(SETTINGS_LETTERS)) {
        settings_set_defaults();
        settings_apply();
        return 0;
    }
    for (int32_t i = 0; i < SETTINGS_LETTERS; ++i) {
        if (settings[i] < 'A' || settings[i] > 'Z') {
            winmain_debug_printf("Game settings: letter %d is not a letter from A to Z; no match\n", i);
            return -1;
        }
    }
    const char* s = settings;
    ParseBytes p = {};
    p.sim = letter(s, L_SIM);
    p.home_owner = letter(s, L_HOME_OWNER);
    p.away_owner = letter(s, L_AWAY_OWNER);
    p.game_type = letter(s, L_GAME_TYPE);
    p.controllers = letter(s, L_CONTROLLERS);
    p.scheme = letter(s, L_SCHEME);
    p.home_team = two_letters(s, L_HOME_TEAM);
    p.away_team = two_letters(s, L_AWAY_TEAM);
    p.stadium = two_letters(s, L_STADIUM);
    p.era = letter(s, L_ERA);
    p.first_kicker = letter(s, L_FIRST_KICKER);
    p.letter21 = letter(s, L_SWITCH);
    p.letter22 = letter(s, 22);
    p.letter23 = letter(s, 23);
    p.letter24 = letter(s, 24);
    p.letter26 = letter(s, 26);
    p.letter28 = letter(s, 28);
    p.catch_control = letter(s, L_CATCH);
    for (int32_t k = 0; k < MAX_CONTROLLERS; ++k) {
        p.device[k] = letter(s, L_DEVICES + k);
        p.team[k] = letter(s, L_TEAMS + k);
    }
    p.letter45 = letter(s, 45);
    // A two-letter id is checked before it is cut to a byte, where "ZZ" would pass as 19.
    for (int32_t at : {int32_t(L_HOME_TEAM), int32_t(L_AWAY_TEAM), int32_t(L_STADIUM)}) {
        const int32_t raw = (s[at] - 'A') * 10 + (s[at + 1] - 'A');
        if (raw >= REAL_TEAM_COUNT) {
            winmain_debug_printf("Game settings '%s': id %d at letter %d out of range; no match\n", settings, raw, at);
            return -1;
        }
    }
    if (const char* bad = check(p)) {
        winmain_debug_printf("Game settings '%s': %s out of range; no match\n", settings, bad);
        return -1;
    }
    g_parse = p;
    g_catch_set = true;
    settings_apply();
    return 0;
}

void settings_apply() {
    const ParseBytes& p = g_parse;
    FirstTick = 1;
    SimMode = p.sim;
    HomePlaybookOwner = p.home_owner;
    AwayPlaybookOwner = p.away_owner;
    GameType = p.game_type;
    Playoff = GameType == 2 ? 1 : 0;
    HumanControllers = p.controllers;
    ButtonScheme = p.scheme;
    HomeTeamSetting = p.home_team;
    AwayTeamSetting = p.away_team;
    Stadium = p.stadium;
    Era = p.era;
    FirstKickingTeam = p.first_kicker;
    SwitchToReceiver = p.letter21;
    if (g_catch_set) CatchControl = p.catch_control;
    for (int32_t k = 0; k < MAX_CONTROLLERS; ++k) {
        ControllerDevice[k] = p.device[k];
        ControllerTeam[k] = p.team[k];
    }
    if (SimMode) HumanControllers = 0;
}

void settings_assign_controllers() {
    for (InGameTeam& team : Teams) {
        for (int32_t s = 0; s < SIDE_PLAYERS; ++s) team.on_field[s] = s < team.player_count ? s : -1;
    }
    for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
        PlayerControlFlags[i] = -1;
        Controlled[i] = 0;
    }
    for (int32_t& t : ControllerTeam) t = 0;
    for (InGameTeam& team : Teams) {
        team.Human = team.Off = team.Def = 0;
        team.Captain = -1;
    }
    int32_t per_team[2] = {0, 0};
    for (int32_t k = 0; k < HumanControllers && k < MAX_CONTROLLERS; ++k) {
        const int32_t t = g_parse.team[k];
        ControllerTeam[k] = t;
        InGameTeam& team = Teams[t];
        if (team.Captain < 0) team.Captain = k;
        const int32_t n = per_team[t]++;
        if (n < SIDE_PLAYERS) {
            PlayerControlFlags[t * SIDE_PLAYERS + n] = k;
            Controlled[k] = n;
        }
        team.Human = 1;
    }
    Teams[0].CoachMode = int32_t(pref(PREF_HOME_COACH));
    Teams[1].CoachMode = int32_t(pref(PREF_AWAY_COACH));
    Teams[0].AutoSub = int32_t(pref(PREF_HOME_COACH + 3));
    Teams[1].AutoSub = int32_t(pref(PREF_AWAY_COACH + 3));
    for (int32_t t = 0; t < 2; ++t) {
        if (!Teams[t].CoachMode) continue;
        for (int32_t s = 0; s < SIDE_PLAYERS; ++s) PlayerControlFlags[t * SIDE_PLAYERS + s] = -1;
    }
}

void setup_start_match() {
    HashMarkDistance = Era == 0 ? 99 : Era == 3 ? 35 : 56;
    if (SimMode) {
        gamefont_load("art\\font12.fnt", 0);
        gamefont_load("art\\font16.fnt", 1);
        gamefont_load("art\\font16b.fnt", 2);
        gamefont_load("art\\font18.fnt", 3);
    } else {
        diagram_init();
        hud_load_fonts();
    }
    playerdb_load_teams(HomeTeamSetting, AwayTeamSetting);

    WeatherCode = int32_t(pref(PREF_TEMPERATURE));
    WeatherOn = int32_t(pref(PREF_MOISTURE));
    PlayByPlayOn = int32_t(pref(PREF_PLAY_BY_PLAY)) > 0 ? 1 : 0;
    // A quarter of 0 minutes or less would end every period at once; one minute is the least.
    QuarterMinutes = int32_t(pref(PREF_QUARTER_MINUTES));
    if (QuarterMinutes < 1) QuarterMinutes = 1;
    GameClock.Minutes = QuarterMinutes << 16;

    WindDir = random_int(8);
    const int32_t r = random_int(10);
    switch (int32_t(pref(PREF_WIND))) {
        case 0: WindSpeed = r / 2; break;
        case 1: WindSpeed = r + 5; break;
        case 2: WindSpeed = r + 15; break;
        default: WindSpeed = r; break;
    }
    gamesnd_start();
    Teams[0].TimeOuts = Teams[1].TimeOuts = 3;
    CameraMode = int32_t(pref(PREF_CAMERA_MODE));
    camera_apply_preferences();
    gamesnd_apply_levels();
    CoinTossPending = 1;
    settings_assign_controllers();
    lineup_load_field_players();
    aai_build_special_plays();
    playerdb_clear_fatigue();
    BallX = BallY = 0;
    CameraTurn = 0;
}

uint32_t setup_game_counts() {
    if (MatchAborted) return 0;
    if (SimMode || HumanControllers == 0 || EndOfPeriod == 3) return 1;
    const bool clock_out = GameClock.Minutes < 0 || (GameClock.Minutes == 0 && GameClock.Seconds <= 0);
    return Quarter >= 4 && clock_out ? 1 : 0;
}

namespace {

void release_match(bool counted_game, bool write_back) {
    if (SimMode) {
        gamefont_free_all();
    } else {
        hud_unload_fonts();
        diagram_free();
    }
    gamesnd_stop();
    if (write_back) {
        // A counted game's games-played word is raised before the team files are written.
        if (counted_game) {
            Teams[0].this_game.w[77] += 1;
            Teams[1].this_game.w[77] += 1;
        }
        if (GameType == 1 || GameType == 2) {
            // Only a counted game carries its statistics into the season: a game left early is
            // played again, and would otherwise be counted twice.
            if (counted_game) gamestats_accumulate_season();
            playerdb_save_teams(HomeTeamSetting, AwayTeamSetting);
        } else {
            playerdb_save_teams(-1, -1);
        }
    }
    playcall_restore_playbook();
    playerdb_free_called_plays(&Teams[1]);
    playerdb_free_called_plays(&Teams[0]);
    playerdb_free_playbook(&Teams[1], 1);
    playerdb_free_playbook(&Teams[0], 0);
    aai_free_special_plays();
}

}  // namespace

void setup_end_match() { release_match(setup_game_counts() != 0, true); }

void setup_abort_match() { release_match(false, false); }
