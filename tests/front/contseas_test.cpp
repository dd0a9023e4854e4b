#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "front/cheat.h"
#include "front/contseas.h"
#include "front/flufflog.h"
#include "front/front_end.h"
#include "front/pcfluff.h"
#include "front/pofflog.h"
#include "front/ui.h"
#include "leaguedb/season.h"
#include "platform/display.h"
#include "platform/fileio.h"
#include "platform/host/headless.h"
#include "platform/joystick.h"
#include "platform/menu_flags.h"
#include "platform/timer.h"
#include "tests/common/temp_dir.h"
#include "tests/front/league_state.h"
#include "tests/front/screen_driver.h"

namespace {

namespace hl = host::headless;

uint32_t g_now = 0;
uint32_t fake_clock() { return g_now; }
void fake_idle(uint32_t ms) { g_now += ms; }

// Holds the screen table as it was before the fixture replaced its handlers, so that TearDown can
// put it back for other tests.
ScreenRecord g_saved[SCREEN_COUNT];

// What the stand-in GAME screen saw of each game it was sent.
struct Sent {
    // Week and place together find the game in the schedule. The back link kept in from shows
    // whether the regular season or the play-offs sent it.
    int32_t week, place;
    uint16_t home, away;
    int16_t simulated;
    int32_t from;
};
std::vector<Sent> g_sent;
std::vector<int32_t> g_stub_visits;

// The stand-in for the GAME screen: every game ends 21-14 for the home side and is booked as the
// GAME screen books a counted season or playoff game.
int16_t stand_in_game(ScreenRecord* s) {
    const int32_t week = league_format.w[FMT_WEEK];
    ScheduleGame& g = season_schedule[week * SCHEDULE_ROW + season_game_index];
    // Noted before the index moves on, so the place is that of the game being played now.
    g_sent.push_back({week, season_game_index, g.home, g.away, menu_simulate_flag, s->back});
    g.home_score = 21;
    g.away_score = 14;
    g.state = GAME_STATE_PLAYED;
    // The sender takes up the schedule again from this index. Without the step it would meet the
    // same game once more.
    ++season_game_index;
    // Stops a run that never finishes its season. A full one stays well below the limit: 17 weeks
    // of 15 places and 11 play-off games make 266 at most.
    if (g_sent.size() > 400) menu_quit_flag = 1;
    // The negated back link leads to whichever screen sent the game, 3 in the regular season and
    // 28 in the play-offs.
    return int16_t(-s->back);
}

// Any other screen the season leads to ends the run.
int16_t stop_screen(ScreenRecord*) {
    g_stub_visits.push_back(current_screen);
    menu_quit_flag = 1;
    return 0;
}

// The keys of a run: on a screen at rest whose buttons take keys, after some frames, one press of a controller word for
// one frame. Fed through the controller words after every present.
struct Step {
    int32_t screen, after;
    uint32_t word;
};
std::vector<Step> g_steps;
size_t g_step = 0;
int32_t g_waited = 0;
int32_t g_frames = 0;
bool g_release = false;
int32_t g_panels_opened = 0;
int16_t g_depth = 0;

// Called once a frame through the frame observer. A key goes out only when the screen is ready for
// it, which keeps a script valid even if loading or a slide takes more frames than before.
void feed_keys() {
    // A script that gets stuck ends here instead of hanging, and the unused keys then fail the
    // check in run.
    if (++g_frames > 60000) menu_quit_flag = 1;
    // Counts a pop-up when the depth rises from one frame to the next, so one that stays open for
    // many frames counts once.
    if (panel_depth > g_depth) ++g_panels_opened;
    g_depth = panel_depth;
    // The frame after a press always clears the word, which keeps two equal keys in a row apart as
    // two presses.
    if (g_release) {
        ControllerWord[0] = 0;
        g_release = false;
        return;
    }
    if (g_step >= g_steps.size()) return;
    const Step& s = g_steps[g_step];
    // An open panel takes keys although the layer's own buttons are inactive, hence the test of
    // both. Any frame that is not ready starts the wait again, so the frames counted are
    // consecutive.
    if (current_screen != s.screen || !ui_screen_settled() || (!current_layer->buttons.active && panel_depth == 0)) {
        g_waited = 0;
        return;
    }
    // With a wait of 4, four ready frames pass and the press goes out on the fifth.
    if (g_waited++ < s.after) return;
    ControllerWord[0] = s.word;
    g_release = true;
    g_waited = 0;
    ++g_step;
}

constexpr uint32_t ENTER = JOY_BUTTON_A;
constexpr uint32_t DOWN = JOY_DOWN;
constexpr uint32_t RIGHT = JOY_RIGHT;

class SeasonScreens : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before the handlers are replaced further down, or the stubs themselves would
        // be saved.
        std::memcpy(g_saved, screen_table, sizeof g_saved);
        hl::reset();
        host::use_backend(host::Backend::headless);
        timer_set_clock(fake_clock, fake_idle);
        screen.assign(WORK_BUFFER_BYTES, 0);
        display_state = DisplayState{};
        display_state.work_buffer = screen.data();
        datapath_reset();
        datapath_push_root(GM_DATA_DIR "/");
        ui_reset_runtime();
        ui_init_button_layout();
        cheat_reset_remembered_buttons();
        pcfluff_set_screen_table(flufflog_screen_art);
        menu_reset_key_hook();
        menu_quit_flag = 0;
        statdb_default_prefs(&statdb_prefs);
        statdb_default_season(&statdb_season);
        DT = UI_STEP;
        DT60 = 65536;
        std::memset(ControllerWord, 0, sizeof ControllerWord);
        // The stub goes into the whole table first and the three screens of the season are set
        // after it. In the other order the loop would overwrite them.
        for (ScreenRecord& s : screen_table) s.handler = stop_screen;
        screen_table[3].handler = contseas_continue_season_screen;
        screen_table[28].handler = pofflog_play_off_screen;
        screen_table[17].handler = stand_in_game;
        g_sent.clear();
        g_stub_visits.clear();
        // These globals outlive a test, so a season finished by one test would otherwise leak into
        // the next.
        contseas_simulating = 0;
        contseas_new_season_pending = 0;
        playoff_seeding_done = 0;
        playoff_season_done = 0;
        playoff_state = 0;
    }
    void TearDown() override {
        pcfluff_free_all_pictures();
        pcfluff_free_screen_sounds();
        // The pictures behind these slots have just been freed. With -1 in place nothing later
        // takes an old slot number for a loaded helmet.
        contseas_helmet_slots[0] = contseas_helmet_slots[1] = -1;
        std::memcpy(screen_table, g_saved, sizeof g_saved);
        std::memset(ControllerWord, 0, sizeof ControllerWord);
        timer_set_clock(nullptr);
        datapath_reset();
        display_state = DisplayState{};
        menu_quit_flag = 0;
        current_screen = 0;
        menu_era = 3;
        art_era = 2;
        playoff_seeding_done = 0;
    }
    void league(int32_t era) {
        gmtest::fresh_league(era);
        // Art eras are numbered apart from league eras: TearDown, for one, pairs menu era 3 with
        // art era 2.
        art_era = int16_t(flufflog_art_era_of(era));
        flufflog_set_era_art(art_era);
        statdb_prefs.w[PREF_SEASON_ERA] = ERA_NONE;
    }
    // Plays one script from screen 3 until something raises the quit flag. The counters are set
    // back first, because a test may start from whatever the previous run left.
    void run(const std::vector<Step>& steps) {
        g_steps = steps;
        g_step = 0;
        g_waited = 0;
        g_frames = 0;
        g_release = false;
        g_panels_opened = 0;
        g_depth = 0;
        pcfluff_set_frame_observer(feed_keys);
        current_screen = 3;
        previous_screen = -1;
        screen_table[3].back = 2;
        flufflog_run_screen_loop();
        pcfluff_set_frame_observer(nullptr);
        // Keys left over mean that the run ended early or waited for a screen that never came, so
        // later checks would say little.
        EXPECT_EQ(g_step, g_steps.size()) << "every key was used";
    }
    std::vector<uint8_t> screen;
    gmtest::TempDir dir;
    // Declared after dir on purpose: members are destroyed in reverse order, so the working
    // directory is left before the temporary one goes.
    gmtest::CurrentDir keep{dir.path()};
};

std::vector<Step> repeat(Step step, int32_t n) { return std::vector<Step>(size_t(n), step); }

TEST_F(SeasonScreens, AWeekPlaysEveryGameAroundAByeAndAsksOnlyForTheOwnedTeam) {
    league(1);
    // A bye in the middle of the first week; the home team of place 3 belongs to user 0.
    const int32_t per_week = league_format.w[FMT_GAMES_PER_WEEK];
    gmtest::game_at(0, 1) = ScheduleGame{NO_TEAM, NO_TEAM, 0, 0, GAME_STATE_NONE};
    const uint16_t owned = gmtest::game_at(0, 3).home;
    // The expected places come from the schedule itself, skipping empty games and those with a
    // missing team, so the test holds for any template with enough games.
    std::vector<int32_t> want;
    for (int32_t p = 0; p < per_week; ++p) {
        const ScheduleGame& g = gmtest::game_at(0, p);
        if (g.state != GAME_STATE_NONE && g.home != NO_TEAM && g.away != NO_TEAM) want.push_back(p);
    }
    // At least five games leave some on both sides of the bye at place 1, and place 3 among them.
    ASSERT_GE(want.size(), 5u);
    LeagueSlot& slot = league_slots[gmtest::slot_of(owned)];
    std::strcpy(slot.owner_name, "Ada Lovelace");
    slot.owner = 0;
    // Continue; at the owned game "not now" (the third button), which brings the pop-up back, then
    // "simulate"; after the week the back button.
    run({{3, 40, ENTER},
         {3, 30, DOWN},
         {3, 4, DOWN},
         {3, 4, ENTER},
         {3, 40, DOWN},
         {3, 4, ENTER},
         {3, 80, RIGHT},
         {3, 4, RIGHT},
         {3, 4, RIGHT},
         {3, 4, RIGHT},
         {3, 4, ENTER}});
    ASSERT_EQ(g_sent.size(), want.size());
    EXPECT_EQ(g_panels_opened, 2) << "the owned game's pop-up, and again after not now";
    std::vector<int32_t> places;
    for (const Sent& s : g_sent) {
        places.push_back(s.place);
        EXPECT_EQ(s.week, 0);
        EXPECT_EQ(s.simulated, 1);
        EXPECT_EQ(s.from, 3);
    }
    EXPECT_EQ(places, want) << "the bye is passed over and the games behind it are played";
    // The finished week moves the counter on by one and starts the next week at its first place.
    EXPECT_EQ(league_format.w[FMT_WEEK], 1);
    EXPECT_EQ(season_game_index, 0);
    // The records are tallied: each game gave one win and one loss.
    int32_t wins = 0, losses = 0;
    // The comma joins both sums into one loop body, so each slot adds its wins and its losses.
    for (int32_t s = 0; s < league_live_slots(); ++s) wins += league_slots[s].wins, losses += league_slots[s].losses;
    EXPECT_EQ(wins, int32_t(want.size()));
    EXPECT_EQ(losses, int32_t(want.size()));
    EXPECT_EQ(g_stub_visits, std::vector<int32_t>{0}) << "once a game is played, back leads to the main screen";
}

// The developer menu's fast-simulate switch is put off when the screen is entered: a switch
// left on from elsewhere does not start the week by itself.
TEST_F(SeasonScreens, EnteringPutsTheFastSimulateSwitchOff) {
    league(1);
    fast_simulate_flag = 1;
    // Four steps right from Continue reach the back button, so the script leaves without ever
    // asking for a game.
    run({{3, 80, RIGHT}, {3, 4, RIGHT}, {3, 4, RIGHT}, {3, 4, RIGHT}, {3, 4, ENTER}});
    EXPECT_EQ(fast_simulate_flag, 0);
    EXPECT_TRUE(g_sent.empty()) << "no game was sent without a Continue";
    EXPECT_EQ(league_format.w[FMT_WEEK], 0);
}

TEST_F(SeasonScreens, A1997SeasonRunsFromWeekZeroToTheOffSeasonAndTheDraft) {
    league(3);
    const int32_t regular = league_format.w[FMT_REGULAR_WEEKS];
    // One press for each regular week and one more at screen 3, then five at the play-off screen,
    // and a last one back at screen 3 in the off-season.
    std::vector<Step> keys = repeat({3, 60, ENTER}, regular + 1);
    for (const Step& s : repeat({28, 60, ENTER}, 5)) keys.push_back(s);
    keys.push_back({3, 40, ENTER});
    run(keys);
    // Seventeen weeks of fifteen places with the template's byes, then 4 + 4 + 2 + 1 play-off games.
    int32_t regular_games = 0;
    for (const Sent& s : g_sent) regular_games += s.week < regular ? 1 : 0;
    EXPECT_EQ(int32_t(g_sent.size()) - regular_games, 11);
    for (int32_t r = 0; r < 4; ++r) {
        static constexpr int32_t GAMES[4] = {4, 4, 2, 1};
        for (int32_t p = 0; p < GAMES[r]; ++p)
            EXPECT_EQ(gmtest::game_at(regular + r, p).state, GAME_STATE_PLAYED) << "round " << r << " place " << p;
        // The place just behind a round's last game must be empty, so a round with too many games
        // is caught as well.
        EXPECT_EQ(gmtest::game_at(regular + r, GAMES[r]).state, GAME_STATE_NONE) << "round " << r;
    }
    // The final is played in week 20, which is 17 + 3, so 22 lies beyond it.
    EXPECT_EQ(league_format.w[FMT_WEEK], 22) << "past the final";
    EXPECT_EQ(pofflog_champion(), gmtest::game_at(regular + 3, 0).home) << "the home side won every game";
    EXPECT_EQ(statdb_prefs.w[PREF_SEASON_PROGRESS], 1u);
    EXPECT_EQ(g_stub_visits, std::vector<int32_t>{11}) << "Continue in the off-season leads to the Draft";
    // No game of the regular season was left unplayed.
    for (int32_t w = 0; w < regular; ++w)
        for (int32_t p = 0; p < league_format.w[FMT_GAMES_PER_WEEK]; ++p) {
            const ScheduleGame& g = gmtest::game_at(w, p);
            if (g.state != GAME_STATE_NONE && g.home != NO_TEAM && g.away != NO_TEAM) {
                EXPECT_EQ(g.state, GAME_STATE_PLAYED) << "week " << w << " place " << p;
            }
        }
}

TEST_F(SeasonScreens, TheHelmetOfEveryTeamLoads) {
    for (int32_t shown : {0, 1, 3}) {
        menu_era = shown;
        for (int32_t team = 0; team < CATALOG_REAL_TEAMS; ++team) {
            match_home_team = uint16_t(team);
            // The away team is the next number, wrapping from the last team to 0, so each team is
            // loaded once on either side.
            match_away_team = uint16_t((team + 1) % CATALOG_REAL_TEAMS);
            contseas_load_match_helmets();
            for (int32_t k = 0; k < 2; ++k) {
                int32_t w = 0, h = 0;
                EXPECT_NE(pcfluff_picture_info(contseas_helmet_slots[k], &w, &h), nullptr)
                    << "era " << shown << " team " << (k == 0 ? match_away_team : match_home_team);
                EXPECT_GT(w * h, 0);
            }
            // Freed on each pass, so the loaded pictures do not pile up over the whole catalogue.
            contseas_free_match_helmets();
        }
    }
    EXPECT_EQ(picture_count, 0) << "every helmet is freed";
}

// --- the league table's pick ------------------------------------------------------------------------

class ContinueSeasonPick : public gmtest::ScreenRun {
protected:
    void TearDown() override {
        statdb_free_team(&selected_team_record);
        contseas_helmet_slots[0] = contseas_helmet_slots[1] = -1;
        contseas_simulating = 0;
        gmtest::ScreenRun::TearDown();
    }
};

TEST_F(ContinueSeasonPick, ATeamPickedInTheLeagueTableOpensItsTeamScreen) {
    using namespace gmtest;
    struct Case {
        const char* what;
        int32_t era;
        int16_t week;
        std::vector<uint32_t> keys;
        int16_t result;
        int16_t slot;  // the selected slot when the Team Screen opens
    };
    // A result of -8 means that the Team Screen opens with the slot given last. The cancelled case
    // ends in -17 with slot -1, which shows that the key after the cancel went to the buttons
    // again.
    const Case cases[] = {
        {"Up from the bar's left half: the left column's last team, then the one above",
         3,
         0,
         {KEY_UP, KEY_UP, KEY_ENTER},
         -8,
         13},
        {"from the bar's right half the right column",
         3,
         5,
         {KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_UP, KEY_ENTER},
         -8,
         29},
        {"1950: the last real team above the free place", 1, 2, {KEY_UP, KEY_ENTER}, -8, 5},
        // A cancel gives the keys back: Continue sends the week's first game to be simulated.
        {"a cancel in the table", 3, 0, {KEY_UP, KEY_ESC, KEY_ENTER}, -17, -1},
    };
    for (const Case& c : cases) {
        league_with_files(c.era);
        statdb_prefs.w[PREF_SEASON_ERA] = ERA_NONE;
        league_format.w[FMT_WEEK] = c.week;
        season_game_index = 0;
        // Starts at -1 so that a slot found afterwards can only come from this case's pick.
        league_selected_slot = -1;
        previous_screen = -1;
        ui_reset_runtime();
        const int16_t r = run_screen(3, c.keys);
        EXPECT_EQ(r, c.result) << c.what;
        // The table's pick mode must be over by the time the screen is left, whether a team was
        // chosen or not.
        EXPECT_EQ(league_pick, nullptr) << c.what;
        EXPECT_EQ(league_selected_slot, c.slot) << c.what;
        if (c.result == -8) {
            EXPECT_EQ(league_selected_team, league_slots[c.slot].team) << c.what;
            EXPECT_NE(selected_team_record, nullptr) << c.what;
        }
        EXPECT_EQ(league_format.w[FMT_WEEK], c.week) << c.what;
        // TearDown runs once after the whole loop, so each case clears up here before the next
        // league is built.
        statdb_free_team(&selected_team_record);
        contseas_free_match_helmets();
        contseas_simulating = 0;
        ui_free_layer_lists(&screen_layer);
        pcfluff_free_all_pictures();
    }
}

}  // namespace
