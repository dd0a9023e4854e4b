#include "front/menu_game.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Game/engine.h"
#include "front/flufflog.h"
#include "front/front_end.h"
#include "front/pcfluff.h"
#include "front/userset.h"
#include "platform/fileio.h"
#include "platform/heap.h"
#include "platform/keys.h"
#include "platform/lzss.h"
#include "platform/menu_flags.h"
#include "tests/common/temp_dir.h"
#include "tests/front/league_state.h"

namespace {

// The stand-in engine: hands back a fixed result and, in simulation, sends score events first.
struct StandIn {
    uint32_t ran = 0;  // 0: the match could not be set up
    uint16_t home = 0, away = 0;
    // Zero stands for an abandoned match: the engine ran and gave a score, but nothing may be
    // booked from it.
    uint32_t counted = 0;
    // Each event is paired with the code that tells what kind it is.
    std::vector<std::pair<ScoreEvent, int32_t>> events;
    int32_t calls = 0;
    std::string settings;
};
// A global, because the engine hook is a plain function and receives no test object.
StandIn g_engine;

// Takes the engine's place. It checks that the menu counts as being in a match on entry and again
// after the events, since the score panel may leave the match for a while and has to come back.
uint32_t stand_in(const char* settings, uint16_t* home, uint16_t* away, uint32_t* counted) {
    ++g_engine.calls;
    g_engine.settings = settings;
    EXPECT_EQ(menu_in_match, 1);
    for (const auto& [event, code] : g_engine.events) menu_on_score_event(&event, code);
    EXPECT_EQ(menu_in_match, 1) << "the score panel re-enters the match";
    // A refused match leaves the scores and the counted flag unwritten, so the caller must go by
    // the return value.
    if (!g_engine.ran) return 0;
    *home = g_engine.home;
    *away = g_engine.away;
    *counted = g_engine.counted;
    return 1;
}

// Screen links of the road to the GAME screen: origin -> User Set Up -> Coin Toss -> GAME, or
// a simulated game straight from its screen.
void road_from(int32_t origin, bool simulated) {
    // Written in both cases, since the flag would otherwise carry over from the case before.
    menu_simulate_flag = int16_t(simulated ? 1 : 0);
    if (simulated) {
        screen_table[GAME_SCREEN].back = int16_t(origin);
    } else {
        // The origin hangs at the far end of the chain, three steps back from GAME; a simulated
        // game has it one step back.
        screen_table[USER_SET_UP_SCREEN].back = int16_t(origin);
        screen_table[COIN_TOSS_SCREEN].back = USER_SET_UP_SCREEN;
        screen_table[GAME_SCREEN].back = COIN_TOSS_SCREEN;
    }
}

class MenuGame : public ::testing::Test {
protected:
    void SetUp() override {
        menu_game_reset();
        userset_reset();
        gmtest::fresh_league(3);
        g_engine = StandIn{};
        menu_engine_run = stand_in;
        menu_no_sound = 1;
        menu_debug_flag = 0;
        art_reload_mark = 0;
    }
    void TearDown() override {
        // The hook outlives the fixture, so the real engine goes back in.
        menu_engine_run = engine_run_game;
        compress_free_ring();
        for (ScreenRecord& s : screen_table) s.back = 0;
        // The buffer is freed only if a screen left one behind, and the pointer is cleared so that
        // it cannot be freed twice.
        if (background_buffer) GM_FREE(background_buffer);
        background_buffer = nullptr;
    }
    // Declared before here_, so the directory exists when it is entered and is left again before
    // dir_ is destroyed.
    gmtest::TempDir dir_;
    gmtest::CurrentDir here_{dir_.path()};
};

TEST_F(MenuGame, SettingsOverTheBackChains) {
    struct Case {
        const char* what;
        int32_t origin;
        bool simulated;
        char type;
        char simulate;
    };
    // The origin alone sets the type letter, the short or long road the simulate letter; the two
    // do not affect each other.
    const Case cases[] = {
        {"exhibition", PRE_SEASON_SCREEN, false, 'A', 'A'},
        {"season game", CONTINUE_SEASON_SCREEN, false, 'B', 'A'},
        {"playoff game", PLAY_OFF_SCREEN, false, 'C', 'A'},
        {"simulated season game", CONTINUE_SEASON_SCREEN, true, 'B', 'B'},
        {"simulated playoff game", PLAY_OFF_SCREEN, true, 'C', 'B'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        menu_game_reset();
        road_from(c.origin, c.simulated);
        // The values differ from one another, so two letters written in the wrong order show up.
        match_home_team = 53;
        match_away_team = 7;
        match_stadium = 12;
        match_home_owner = 2;
        match_away_owner = 6;
        menu_era = 3;
        human_controller_count = 2;
        controller_slots[0] = {22, 0};
        controller_slots[1] = {3, 1};
        league_format.w[FMT_REGULAR_WEEKS] = 17;
        // A fresh league starts at week 0, so 17 regular weeks are 0 to 16 and week 17 is the
        // first one after them.
        league_format.w[FMT_WEEK] = 17;
        menu_build_game_settings();
        const std::string s = GameSettings;
        // ASSERT, because the checks below read up to letter 45 and substr throws when it starts
        // past the end.
        ASSERT_EQ(s.size(), 46u);
        EXPECT_EQ(s[0], c.simulate);
        // A number is written as a letter counted from A: owners 2 and 6 give C and G.
        EXPECT_EQ(s.substr(1, 2), "CG");
        EXPECT_EQ(s[3], c.type);
        EXPECT_EQ(s.substr(4, 7), "BJJBAAA") << "letters 4-10 stay as they started";
        EXPECT_EQ(s[11], 'C');
        EXPECT_EQ(s[12], 'B');
        // Two-digit numbers take a letter for each digit: 53 is F for 5 and D for 3, and 7 is
        // written as 07, AH.
        EXPECT_EQ(s.substr(13, 2), "FD") << "team 53 is written tens first";
        EXPECT_EQ(s.substr(15, 2), "AH");
        EXPECT_EQ(s.substr(17, 2), "BC");
        EXPECT_EQ(s[19], 'D');
        EXPECT_EQ(s.substr(22, 7), "ABABBAB");
        EXPECT_EQ(s[29], char('A' + 22)) << "the keyboard is device 22";
        EXPECT_EQ(s[30], 'D');
        // The second value of each controller slot follows eight letters after the first.
        EXPECT_EQ(s[37], 'A');
        EXPECT_EQ(s[38], 'B');
        EXPECT_EQ(s[45], 'B') << "week 17 of 17 regular weeks is post-season";
    }
}

TEST_F(MenuGame, ACountedSeasonGameBooksScheduleIndexAndUsers) {
    road_from(CONTINUE_SEASON_SCREEN, false);
    league_format.w[FMT_WEEK] = 2;
    season_game_index = 4;
    // The entry that the week and the game index above point at; the result has to land here.
    ScheduleGame& g = gmtest::game_at(2, 4);
    g.state = GAME_STATE_TO_PLAY;
    std::snprintf(user_table[0].name, sizeof user_table[0].name, "ANN");
    user_table[0].side = SIDE_HOME;
    // In order: ran, home 24, away 17, counted, no events. ANN plays the home side, so 24 to 17 is
    // a win.
    g_engine = {1, 24, 17, 1, {}, 0, {}};
    const int16_t next = menu_game_screen(&screen_table[GAME_SCREEN]);
    EXPECT_EQ(next, -WIN_LOSE_SCREEN);
    EXPECT_EQ(g.home_score, 24);
    EXPECT_EQ(g.away_score, 17);
    EXPECT_EQ(g.state, GAME_STATE_PLAYED);
    EXPECT_EQ(season_game_index, 5);
    EXPECT_EQ(user_table[0].wins, 1);
    EXPECT_EQ(menu_in_match, 0);
}

TEST_F(MenuGame, ASimulatedGameMovesTheIndexOnceWhateverTheEvents) {
    road_from(PLAY_OFF_SCREEN, true);
    league_format.w[FMT_WEEK] = 18;
    season_game_index = 1;
    ScheduleGame& g = gmtest::game_at(18, 1);
    g.state = GAME_STATE_TO_PLAY;
    g_engine.ran = 1;
    g_engine.home = 10;
    g_engine.away = 13;
    g_engine.counted = 1;
    // Four events and a counted result all touch the same game. The index still has to go from 1
    // to 2, not one further for each of them.
    g_engine.events = {{{0, 0, 1, 15, 0}, 6}, {{7, 0, 1, 9, 12}, 4}, {{7, 3, 2, 4, 0}, 3}, {{10, 13, 4, 0, 0}, 5}};
    const int16_t next = menu_game_screen(&screen_table[GAME_SCREEN]);
    // A simulated game goes straight back to its origin; a played one that counts goes to the win
    // or lose screen.
    EXPECT_EQ(next, -PLAY_OFF_SCREEN);
    EXPECT_EQ(season_game_index, 2);
    EXPECT_EQ(g.home_score, 10);
    EXPECT_EQ(g.away_score, 13);
    EXPECT_EQ(playoff_score_layout, 1u);
    EXPECT_EQ(menu_in_match, 0);
}

TEST_F(MenuGame, AnExhibitionBooksOnlyTheUsers) {
    road_from(PRE_SEASON_SCREEN, false);
    const std::vector<ScheduleGame> before(season_schedule, season_schedule + SCHEDULE_ENTRIES);
    season_game_index = 3;
    std::snprintf(user_table[0].name, sizeof user_table[0].name, "ANN");
    user_table[0].side = SIDE_AWAY;
    // The home side wins 3 to 2 and ANN is the away side, so this is a loss.
    g_engine = {1, 3, 2, 1, {}, 0, {}};
    EXPECT_EQ(menu_game_screen(&screen_table[GAME_SCREEN]), -WIN_LOSE_SCREEN);
    EXPECT_EQ(season_game_index, 3);
    EXPECT_EQ(user_table[0].losses, 1);
    EXPECT_EQ(0, std::memcmp(before.data(), season_schedule, sizeof season_schedule));
}

TEST_F(MenuGame, UncountedAndRefusedMatchesBookNothing) {
    struct Case {
        const char* what;
        int32_t origin;
        uint32_t ran;
        int16_t next;
        uint16_t reload;
    };
    const Case cases[] = {
        {"abandoned season game", CONTINUE_SEASON_SCREEN, 1, -CONTINUE_SEASON_SCREEN, 1},
        {"abandoned playoff game", PLAY_OFF_SCREEN, 1, -PLAY_OFF_SCREEN, 0},
        {"abandoned exhibition", PRE_SEASON_SCREEN, 1, -PRE_SEASON_SCREEN, 0},
        {"refused season game", CONTINUE_SEASON_SCREEN, 0, -CONTINUE_SEASON_SCREEN, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case leaves the mark at 1, which the second expects to be 0.
        art_reload_mark = 0;
        road_from(c.origin, false);
        season_game_index = 2;
        user_table[0].side = SIDE_HOME;
        std::snprintf(user_table[0].name, sizeof user_table[0].name, "ANN");
        // The 30 to 0 would give ANN a win if it were booked, so zero wins shows that the
        // uncounted score was ignored.
        g_engine = {c.ran, 30, 0, 0, {}, 0, {}};
        const std::vector<ScheduleGame> before(season_schedule, season_schedule + SCHEDULE_ENTRIES);
        EXPECT_EQ(menu_game_screen(&screen_table[GAME_SCREEN]), c.next);
        EXPECT_EQ(art_reload_mark, c.reload);
        EXPECT_EQ(season_game_index, 2);
        EXPECT_EQ(user_table[0].wins, 0);
        EXPECT_EQ(0, std::memcmp(before.data(), season_schedule, sizeof season_schedule));
    }
}

TEST_F(MenuGame, TheMatchLeavesNoKeysNorDebugPageBehind) {
    road_from(PRE_SEASON_SCREEN, false);
    // Marked as held before the match. If they were still set afterwards, the next screen could
    // take them for fresh presses.
    KeyFlags[VK_RETURN] = KeyFlags['A'] = 1;
    ControllerWord[MENU_DEVICE] = JOY_BUTTON_A;
    menu_debug_flag = 1;
    g_engine.ran = 1;
    menu_game_screen(&screen_table[GAME_SCREEN]);
    EXPECT_EQ(KeyFlags[VK_RETURN], 0);
    EXPECT_EQ(KeyFlags['A'], 0);
    EXPECT_EQ(ControllerWord[MENU_DEVICE], 0u);
    EXPECT_EQ(menu_debug_flag, 0);
}

TEST_F(MenuGame, TheScorePanelKeepsTextsAndStates) {
    league_format.w[FMT_WEEK] = 1;
    season_game_index = 0;
    ScheduleGame& g = gmtest::game_at(1, 0);
    // An entry without a game: the panel may write the score into it but must not turn it into a
    // played one.
    g.state = GAME_STATE_NONE;
    // As inside a simulated match: the match's folders entered.
    datapath_push_root("match\\game\\");
    menu_in_match = 1;
    const ScoreEvent touchdown{7, 0, 2, 3, 0};
    menu_on_score_event(&touchdown, 4);
    EXPECT_STREQ(score_event_line, "Touchdown");
    EXPECT_EQ(g.home_score, 7);
    EXPECT_EQ(g.state, GAME_STATE_NONE) << "a no-game entry keeps its state";
    const ScoreEvent minute{7, 0, 5, 2, 0};
    menu_on_score_event(&minute, 7);
    EXPECT_STREQ(score_event_line, "Touchdown") << "a minute keeps the last text";
    g.state = GAME_STATE_TO_PLAY;
    // The same event with another code: the text follows the code. The state now turns to played,
    // because the entry holds a real game.
    menu_on_score_event(&minute, 5);
    EXPECT_STREQ(score_event_line, "End of Quarter");
    EXPECT_EQ(g.state, GAME_STATE_PLAYED);
    EXPECT_EQ(menu_in_match, 1) << "the panel re-enters the match's folders";
    // Leave them again, as the GAME screen would.
    datapath_pop_root();
    menu_in_match = 0;
}

}  // namespace
