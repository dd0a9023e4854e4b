// The developer menu: closed it takes nothing, open it moves and wraps, and its entries act.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "front/cheat.h"
#include "front/schedule_builder.h"
#include "tests/common/temp_dir.h"
#include "tests/front/league_state.h"

namespace {

namespace fs = std::filesystem;

// The menu works on globals, so its cursor and the simulate flag are reset both before and after
// each test. The screen table is saved whole and put back, because some tests change its links or
// its picture lists.
class DeveloperMenu : public ::testing::Test {
protected:
    void SetUp() override {
        developer_menu_cursor = CHEAT_CLOSED;
        fast_simulate_flag = 0;
        std::memcpy(saved_, screen_table, sizeof saved_);
    }
    void TearDown() override {
        developer_menu_cursor = CHEAT_CLOSED;
        fast_simulate_flag = 0;
        std::memcpy(screen_table, saved_, sizeof saved_);
    }
    ScreenRecord saved_[SCREEN_COUNT];
};

TEST_F(DeveloperMenu, ClosedItTakesNoInputAndOpenItMovesWrapsAndCloses) {
    // An arbitrary value that a closed menu must leave alone whatever button is down.
    int16_t index = 7;
    for (uint32_t bits : {0u, 0x01u, 0x02u, 0x10u, 0x20u}) {
        EXPECT_EQ(cheat_handle_menu(&index, 0, 0, bits), 0) << bits;
        EXPECT_EQ(developer_menu_cursor, CHEAT_CLOSED);
    }
    EXPECT_EQ(index, 7);

    cheat_open_menu();
    EXPECT_EQ(developer_menu_cursor, 0);
    // The steps run in order, each from the entry where the one before stopped. The first goes
    // from 0 to 10 although the index passed in is 7, so the move starts from the menu's own
    // cursor, and the index is only where the result is written.
    struct Step {
        uint32_t bits;
        int16_t index;
    } steps[] = {
        {0x01, 10},             // up from the first wraps to the last
        {0x02, 0},              // down from the last wraps to the first
        {0x02, 1},  {0x03, 2},  // down wins over up
        {0x00, 2},  {0x01, 1},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(cheat_handle_menu(&index, 0, 0, s.bits), EV_DEVELOPER_MENU);
        EXPECT_EQ(index, s.index) << s.bits;
    }
    // Button A on "Fast Simulate" toggles it and closes; button B only closes.
    EXPECT_EQ(cheat_handle_menu(&index, 0, 0, 0x10), EV_DEVELOPER_MENU);
    // Both ways of closing report -1, so the caller's index no longer names an entry. The steps
    // above ended on entry 1, which is "Fast Simulate".
    EXPECT_EQ(index, -1);
    EXPECT_EQ(developer_menu_cursor, CHEAT_CLOSED);
    EXPECT_EQ(fast_simulate_flag, 1);
    cheat_open_menu();
    // Moves to "Fast Simulate" first, so that B is pressed on the same entry and the flag staying
    // 1 shows that B does not act on it.
    cheat_handle_menu(&index, 0, 0, 0x02);
    EXPECT_EQ(cheat_handle_menu(&index, 0, 0, 0x20), EV_DEVELOPER_MENU);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(fast_simulate_flag, 1);
}

TEST_F(DeveloperMenu, SwapSeasonsPlaysEveryRegularGameWithScoresUpTo39) {
    gmtest::fresh_league(3);
    // A fixed seed gives the same random numbers on every run, so the check on the highest score
    // cannot fail by chance.
    random_seed(5);
    sched_build_schedule(league_format.w[FMT_TEAMS_PER_DIVISION], league_format.w[FMT_DIVISIONS],
                         league_format.w[FMT_REGULAR_WEEKS], 0, 0);
    const int32_t weeks = league_format.w[FMT_REGULAR_WEEKS], games = league_format.w[FMT_GAMES_PER_WEEK];
    std::vector<uint16_t> post_season;
    // Schedule rows 0 to weeks - 1 are the regular season, and row number weeks is the first one
    // after it. Its states are noted for the whole row, to be compared at the end.
    for (int32_t p = 0; p < SCHEDULE_ROW; ++p) post_season.push_back(gmtest::game_at(weeks, p).state);
    // Some places in a week may hold no game. Their number must be the same afterwards, which
    // shows that no game was made up or lost.
    int32_t none_before = 0;
    for (int32_t w = 0; w < weeks; ++w)
        for (int32_t g = 0; g < games; ++g) none_before += gmtest::game_at(w, g).state == GAME_STATE_NONE;
    // Set to something other than 0 so that the reset by the call can be seen.
    season_game_index = 4;
    cheat_finish_season();
    EXPECT_EQ(league_format.w[FMT_WEEK], weeks);
    EXPECT_EQ(season_game_index, 0);
    EXPECT_EQ(statdb_prefs.w[PREF_QUARTER_MINUTES], 2u);
    int32_t none_after = 0, high = 0;
    for (int32_t w = 0; w < weeks; ++w)
        for (int32_t g = 0; g < games; ++g) {
            const ScheduleGame& game = gmtest::game_at(w, g);
            if (game.state == GAME_STATE_NONE) {
                ++none_after;
                continue;
            }
            EXPECT_EQ(game.state, GAME_STATE_PLAYED);
            for (int16_t score : {game.home_score, game.away_score}) {
                EXPECT_GE(score, 0);
                EXPECT_LE(score, 39);
                high = std::max<int32_t>(high, score);
            }
        }
    EXPECT_EQ(none_after, none_before);
    EXPECT_GT(high, 30);  // the whole range is drawn
    // The post-season rows stay as they were.
    for (int32_t p = 0; p < SCHEDULE_ROW; ++p) EXPECT_EQ(gmtest::game_at(weeks, p).state, post_season[size_t(p)]);
}

TEST_F(DeveloperMenu, ShortQuartersAndDraftShortAndItsRestore) {
    // The preferences are saved in the current directory, so the test moves into a temporary one.
    // It is declared before the directory change and is therefore destroyed after it.
    gmtest::TempDir dir;
    gmtest::CurrentDir cwd(dir.path());
    struct Case {
        uint32_t before, after;
    } cases[] = {{0, 5}, {2, 5}, {3, 2}, {5, 2}, {15, 2}};
    // The entry switches between two lengths: a value below 3 becomes 5, and 3 or more becomes 2.
    // So 2 gives 5, 5 gives 2, and odd settings such as 0 or 15 land on one of the two.
    for (const Case& c : cases) {
        statdb_prefs.w[PREF_QUARTER_MINUTES] = c.before;
        cheat_open_menu();
        int16_t index = 0;
        // Opening puts the cursor on entry 0, so two presses of down reach entry 2, and A runs it.
        cheat_handle_menu(&index, 0, 0, 0x02);
        cheat_handle_menu(&index, 0, 0, 0x02);
        cheat_handle_menu(&index, 0, 0, 0x10);
        EXPECT_EQ(statdb_prefs.w[PREF_QUARTER_MINUTES], c.after) << c.before;
    }
    EXPECT_TRUE(fs::exists("prefs.dat"));

    EXPECT_EQ(screen_table[3].next[4], NEXT_BACK);
    cheat_set_draft_short();
    // Screen 11 is the draft, as the screen lists below name it, so this exit leads there until
    // the restore turns it back into a plain return.
    EXPECT_EQ(screen_table[3].next[4], 11);
    cheat_restore_draft_short();
    EXPECT_EQ(screen_table[3].next[4], NEXT_BACK);
}

TEST_F(DeveloperMenu, ScreenListsStayWithinTheirBufferPerScreenAndWhole) {
    gmtest::TempDir dir;
    gmtest::CurrentDir cwd(dir.path());
    auto read_file = [](const char* name) {
        // Binary mode keeps each carriage return, which the comparisons and the size checks count.
        std::ifstream in(name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    // With 0 all screens go into one file, with 1 each screen gets a file named after its number.
    cheat_write_screen_lists(0);
    const std::string text = read_file("scrns.txt");
    EXPECT_LT(text.size(), size_t(SCREEN_LIST_BYTES));
    EXPECT_EQ(text.compare(0, 28, "\r\n  Screen S00 Main Screen\r\n"), 0);
    EXPECT_NE(text.find("scn00.pcx\r\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 19), "  ---------------\r\n");

    // Screens with many more pictures: the whole text would pass the buffer, so it stops short of
    // it at the end of a line.
    static const char* const LONG_NAME = "LONGNAME0000.PCX";
    // Fills every picture place but the last of each screen, which keeps what it had.
    for (ScreenRecord& s : screen_table)
        for (int32_t i = 0; i + 1 < SCREEN_PICTURES; ++i) s.pictures[i] = LONG_NAME;
    cheat_write_screen_lists(0);
    const std::string full = read_file("scrns.txt");
    // The lower bound shows that the text really ran up to the limit: a list that stopped much too
    // early would pass the other checks. Less than one line's length, at most 40 bytes, may be
    // left unused.
    EXPECT_GT(full.size(), size_t(SCREEN_LIST_BYTES) - 40);
    EXPECT_LT(full.size(), size_t(SCREEN_LIST_BYTES));
    EXPECT_EQ(full.substr(full.size() - 2), "\r\n");
    // A zero byte here would mean that part of the unfilled buffer was written out with the text.
    EXPECT_EQ(full.find('\0'), std::string::npos);
    // The real pictures have to be back before the separate lists are written, since the draft's
    // list is searched for one of them.
    std::memcpy(screen_table, saved_, sizeof saved_);

    cheat_write_screen_lists(1);
    for (const char* name : {"INPFILE.00", "INPFILE.11", "INPFILE.X3"}) EXPECT_TRUE(fs::exists(name)) << name;
    std::ifstream draft("INPFILE.11", std::ios::binary);
    const std::string one((std::istreambuf_iterator<char>(draft)), std::istreambuf_iterator<char>());
    EXPECT_EQ(one.compare(0, 22, "\r\n  Screen S11 Draft\r\n"), 0);
    EXPECT_NE(one.find("SM0TO9.PCX\r\n"), std::string::npos);
    EXPECT_EQ(one.substr(one.size() - 19), "  ---------------\r\n");
}

}  // namespace
