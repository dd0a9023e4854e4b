/*
 * Checks how the screen loop picks the next screen, how era art, wheel frames and message lines
 * are worked out, and how the main screen starts a season or changes era. For the loop, a stub
 * replaces the table's handlers, logs each visit and plays back scripted results. For the main
 * screen, the real handler runs while a frame observer feeds it key words through ControllerWord.
 * Both work on global state, so the base fixture sets it before each test and puts the screen
 * table back afterwards.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "front/flufflog.h"
#include "front/front_end.h"
#include "front/pcfluff.h"
#include "front/ui.h"
#include "leaguedb/season.h"
#include "platform/display.h"
#include "platform/fileio.h"
#include "platform/host/headless.h"
#include "platform/joystick.h"
#include "platform/menu_flags.h"
#include "platform/timer.h"
#include "tests/common/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Time stands still until the code under test idles, and then jumps by the idle length, so timed
// animation runs without real waiting.
uint32_t g_now = 0;
uint32_t fake_clock() { return g_now; }
void fake_idle(uint32_t ms) { g_now += ms; }

// The screen table as built, restored after every test.
ScreenRecord g_saved[SCREEN_COUNT];

class Flufflog : public ::testing::Test {
protected:
    void SetUp() override {
        // Taken before anything else touches the table: the tests overwrite handlers, block file
        // names and remembered buttons in it, and TearDown copies this snapshot back.
        std::memcpy(g_saved, screen_table, sizeof g_saved);
        host::headless::reset();
        host::use_backend(host::Backend::headless);
        timer_set_clock(fake_clock, fake_idle);
        screen.assign(WORK_BUFFER_BYTES, 0);
        display_state = DisplayState{};
        // The work buffer belongs to the fixture's vector, so the pointer is good only while this
        // fixture lives; TearDown clears display_state for that reason.
        display_state.work_buffer = screen.data();
        datapath_reset();
        datapath_push_root(GM_DATA_DIR "/");
        ui_reset_runtime();
        ui_init_button_layout();
        cheat_reset_remembered_buttons();
        pcfluff_set_screen_table(flufflog_screen_art);
        menu_reset_key_hook();
        menu_quit_flag = 0;
        menu_era = 3;
        art_era = 2;
        era_only_mark = 0;
        era_only_changed = 0;
        current_screen = 0;
        previous_screen = -1;
        statdb_default_prefs(&statdb_prefs);
        statdb_default_season(&statdb_season);
        // Has to follow statdb_default_season, which works on the same record. Era 3 is the
        // starting point from which the main screen tests count their UP presses.
        statdb_season.era = 3;
        DT = UI_STEP;
        DT60 = 65536;
        std::memset(ControllerWord, 0, sizeof ControllerWord);
    }
    void TearDown() override {
        pcfluff_set_frame_observer(nullptr);
        pcfluff_free_all_pictures();
        pcfluff_free_screen_sounds();
        std::memcpy(screen_table, g_saved, sizeof g_saved);
        std::memset(ControllerWord, 0, sizeof ControllerWord);
        timer_set_clock(nullptr);
        datapath_reset();
        display_state = DisplayState{};
        menu_quit_flag = 0;
        current_screen = 0;
        menu_era = 3;
        art_era = 2;
    }
    std::vector<uint8_t> screen;
    gmtest::TempDir dir;
    // Declared after dir because it takes dir's path; members are destroyed in reverse order, so
    // this one goes before the directory object does.
    gmtest::CurrentDir keep{dir.path()};
};

// --- the screen machine with stand-in handlers ----------------------------------------------------

struct Visit {
    int16_t screen;
    // The value of previous_screen as the handler sees it, -1 when the screen was not reached by
    // going back.
    int16_t previous;
    bool operator==(const Visit&) const = default;
};
std::vector<Visit> g_visits;
std::vector<int16_t> g_results;
// While set, each stub visit deletes prefs.dat, so a copy found after the loop was written after
// the last handler ran.
bool g_remove_prefs = false;

int16_t stub_handler(ScreenRecord*) {
    g_visits.push_back({current_screen, previous_screen});
    if (g_remove_prefs) fs::remove("prefs.dat");
    // The visit is already logged here, so visit n answers with result n-1. One visit more than
    // there are results raises the quit flag: two results give three visits.
    if (g_visits.size() > g_results.size()) {
        menu_quit_flag = 1;
        return 0;
    }
    return g_results[g_visits.size() - 1];
}

// The caller must have menu_quit_flag at 0, since the stub leaves it at 1 when a run ends.
void run_machine(int16_t start, std::vector<int16_t> results) {
    for (ScreenRecord& s : screen_table) s.handler = stub_handler;
    g_visits.clear();
    g_results = std::move(results);
    current_screen = start;
    previous_screen = -1;
    flufflog_run_screen_loop();
}

// Each wanted pair is the screen and its previous_screen. In the first row, button 1 leads from 0
// to 1 and again to 14, both with -1; the first -1000 returns to 1 with previous 14, the second to
// 0 with previous 1. A result of -3 goes straight to screen 3, while a button or screen that leads
// nowhere valid, such as -40, falls back to screen 0.
TEST_F(Flufflog, TheMachineFollowsButtonsBackLinksStaysAndBadResults) {
    struct Row {
        const char* what;
        int16_t start;
        std::vector<int16_t> results;
        std::vector<Visit> want;
    } rows[] = {
        // Main -> Pre Season -> Game Options, back to Pre Season, back again to its own back
        // link (the main screen), not to Game Options.
        {"back of a back", 0, {1, 1, -1000, -1000}, {{0, -1}, {1, -1}, {14, -1}, {1, 14}, {0, 1}}},
        {"stay", 8, {1, 2}, {{8, -1}, {8, -1}, {8, -1}}},
        {"direct screen", 0, {-3}, {{0, -1}, {3, -1}}},
        {"button past the bar", 1, {7}, {{1, -1}, {0, -1}}},
        {"button naming a panel", 2, {1}, {{2, -1}, {0, -1}}},
        {"screen outside the table", 1, {-40}, {{1, -1}, {0, -1}}},
    };
    for (const Row& r : rows) {
        // The previous row ended by raising this flag.
        menu_quit_flag = 0;
        run_machine(r.start, r.results);
        EXPECT_EQ(g_visits, r.want) << r.what;
    }
}

TEST_F(Flufflog, AQuitSavesThePreferencesOnceMore) {
    g_remove_prefs = true;
    run_machine(0, {1});
    g_remove_prefs = false;
    EXPECT_TRUE(fs::exists("prefs.dat"));
    EXPECT_TRUE(fs::exists("season.dat"));
}

// The last two digits of the name carry the year: era 0 gives 32, era 1 gives 50. An era outside
// the range, here 7, gives 97. Screen 29 keeps its name whatever the era.
TEST_F(Flufflog, TheArtEraIsPatchedIntoTheEraScreensBlockNames) {
    flufflog_set_era_art(0);
    EXPECT_STREQ(screen_table[1].block_file, "scn0132.blk");
    EXPECT_STREQ(screen_table[11].block_file, "SCN1132.BLK");
    EXPECT_STREQ(screen_table[27].block_file, "scn2232.blk");
    EXPECT_STREQ(screen_table[29].block_file, "scn2797.blk");  // not patched
    EXPECT_STREQ(screen_table[0].block_file, "scn00.blk");
    flufflog_set_era_art(1);
    EXPECT_STREQ(screen_table[28].block_file, "scn2350.blk");
    flufflog_set_era_art(7);
    EXPECT_STREQ(screen_table[28].block_file, "scn2397.blk");
}

// The eras rest at frames 0, 8, 16 and 24. A turn to a neighbour lists both ends, so 1 to 2 is the
// nine frames 8 to 16. Across the wrap one frame is left out: 3 to 0 goes from 30 to 0, and 0 to 3
// begins at 31. Eras that are not neighbours jump straight to the target's frame.
TEST_F(Flufflog, TheWheelTurnsThroughItsFrames) {
    struct Row {
        int32_t from, to;
        std::vector<int32_t> steps;  // offsets from "era0000.prx"
    } rows[] = {
        {0, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {1, 0, {8, 7, 6, 5, 4, 3, 2, 1, 0}},
        {1, 2, {8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {2, 1, {16, 15, 14, 13, 12, 11, 10, 9, 8}},
        {2, 3, {16, 17, 18, 19, 20, 21, 22, 23, 24}},
        {3, 2, {24, 23, 22, 21, 20, 19, 18, 17, 16}},
        {3, 0, {24, 25, 26, 27, 28, 29, 30, 0}},
        {0, 3, {31, 30, 29, 28, 27, 26, 25, 24}},
        {0, 2, {16}},
        {3, 1, {8}},
    };
    for (const Row& r : rows) {
        // The longest turn has nine steps, so ten slots are enough.
        int32_t steps[10];
        const int32_t n = flufflog_wheel_steps(r.from, r.to, steps);
        EXPECT_EQ(std::vector<int32_t>(steps, steps + n), r.steps) << r.from << " to " << r.to;
    }
    EXPECT_EQ(flufflog_era_year_offset(0), 0);
    EXPECT_EQ(flufflog_era_year_offset(1), 18);
    EXPECT_EQ(flufflog_era_year_offset(2), 36);
    EXPECT_EQ(flufflog_era_year_offset(3), 65);  // 1932 + 65 = 1997
}

// CR and LF each end a line. A line keeps at most 111 characters plus the terminator in its 112
// bytes, and the count stops at the 20 rows of the array, so 60 line feeds still give 20.
TEST_F(Flufflog, MessagesAreCutAtTheirLimits) {
    char lines[20][112];
    EXPECT_EQ(flufflog_split_message("ONE\r\nTWO", lines), 3);  // CR LF leaves an empty line between
    EXPECT_STREQ(lines[0], "ONE");
    EXPECT_STREQ(lines[1], "");
    EXPECT_STREQ(lines[2], "TWO");
    const std::string long_text(300, 'x');
    EXPECT_EQ(flufflog_split_message(long_text.c_str(), lines), 1);
    EXPECT_EQ(std::strlen(lines[0]), 111u);
    const std::string many(60, '\n');
    EXPECT_EQ(flufflog_split_message(many.c_str(), lines), 20);
}

// --- the main screen, driven by keys whenever it is at rest ----------------------------------------

constexpr uint32_t QUIT = 0xFFFFFFFF;
// hold counts the presents left before the key is released, rest the settled presents in a row
// since the last key, and presents the whole run.
struct Driver {
    std::vector<uint32_t> keys;
    size_t next = 0;
    int32_t hold = 0;
    int32_t rest = 0;
    int32_t presents = 0;
};
Driver g_driver;

// After every present: one key word at a time, held for two frames, once the screen has been at
// rest for a few frames; the run is stopped if it goes on for too long.
void drive() {
    Driver& d = g_driver;
    // Without this limit, a script that leaves the screen waiting for input would hang the test.
    if (++d.presents > 6000) menu_quit_flag = 1;
    if (d.hold > 0) {
        if (--d.hold == 0) ControllerWord[0] = 0;
        return;
    }
    // Any movement restarts the count, so a key is not pressed in the middle of a slide or a panel
    // opening.
    if (!ui_screen_settled()) {
        d.rest = 0;
        return;
    }
    // The key goes down on the fourth settled present. With hold at 2 it is still down after the
    // next present and is cleared on the one after, and the rest count then starts again from
    // zero.
    if (++d.rest < 4 || d.next >= d.keys.size()) return;
    d.rest = 0;
    const uint32_t k = d.keys[d.next++];
    // QUIT is a marker for the driver and does not reach ControllerWord.
    if (k == QUIT) {
        menu_quit_flag = 1;
        return;
    }
    ControllerWord[0] = k;
    d.hold = 2;
}

class MainScreen : public Flufflog {
protected:
    // Runs the real handler of screen 0 until it returns, and gives back its result. A script
    // whose last key does not leave the screen must end in QUIT, or only the present limit stops
    // it.
    int16_t run(std::vector<uint32_t> keys) {
        g_driver = Driver{};
        g_driver.keys = std::move(keys);
        pcfluff_set_frame_observer(drive);
        const int16_t r = flufflog_main_screen(&screen_table[0]);
        pcfluff_set_frame_observer(nullptr);
        return r;
    }
    static std::vector<uint8_t> file(const char* name) {
        std::ifstream in(name, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void SetUp() override {
        Flufflog::SetUp();
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before they are read back as the reference copy.
        std::ofstream("102.fpf", std::ios::binary) << "free agents of the league in play";
        before = file("102.fpf");
    }
    std::vector<uint8_t> before;
};

constexpr uint32_t RIGHT = JOY_RIGHT, UP = JOY_UP, DOWN = 0x2, ENTER = JOY_BUTTON_A, ESC = JOY_BUTTON_B;

// Four steps right go from button 0 to button 4, and ENTER there raises the quit flag by itself,
// so the script needs no QUIT.
TEST_F(MainScreen, TheLastButtonQuits) {
    EXPECT_EQ(run({RIGHT, RIGHT, RIGHT, RIGHT, ENTER}), 4);
    EXPECT_EQ(menu_quit_flag, 1);
    EXPECT_EQ(screen_table[0].remembered_button, 4);
}

// With no season under way, ENTER opens the era chooser at once. The two UP presses move the
// choice before ESC drops it, so the unchanged eras show that moving alone commits nothing.
TEST_F(MainScreen, ACancelledEraChooserKeepsTheFreeAgents) {
    EXPECT_EQ(run({ENTER, UP, UP, ESC, QUIT}), 0);
    EXPECT_EQ(file("102.fpf"), before);
    EXPECT_EQ(menu_era, 3);
    EXPECT_EQ(statdb_season.era, 3);
    EXPECT_EQ(panel_depth, 0);
    EXPECT_TRUE(fs::exists("season.dat"));  // saved even so
}

// Two UP presses go from era 3 to era 1, which is 1950: year offset 18 from 1932, and block names
// ending in 50. The league itself takes the new era, so no separate shown era is stored.
TEST_F(MainScreen, ANewSeasonTakesTheChosenEraAndEmptiesTheFreeAgents) {
    EXPECT_EQ(run({ENTER, UP, UP, ENTER, QUIT}), 0);
    EXPECT_EQ(menu_era, 1);
    EXPECT_EQ(art_era, 1);
    EXPECT_EQ(statdb_season.era, 1);
    EXPECT_EQ(statdb_prefs.w[PREF_ERA], 1u);
    EXPECT_EQ(statdb_prefs.w[PREF_YEAR_OFFSET], 18u);
    EXPECT_EQ(era_only_changed, 0);
    EXPECT_NE(file("102.fpf"), before);
    EXPECT_STREQ(screen_table[1].block_file, "scn0150.blk");
    EXPECT_EQ(statdb_prefs.w[PREF_SHOWN_ERA], uint32_t(ERA_NONE));
}

// Answering No changes only what the menus show: menu_era, art_era and PREF_SHOWN_ERA become 1,
// while the season record and the two league era preferences stay at 3.
TEST_F(MainScreen, AnEraOnlyLookKeepsTheLeagueAndItsEra) {
    statdb_season.week = 3;  // a season under way: the delete-season question comes first
    // No (the second button), then 1950 from 1997.
    EXPECT_EQ(run({ENTER, RIGHT, ENTER, UP, UP, ENTER, QUIT}), 0);
    EXPECT_EQ(menu_era, 1);
    EXPECT_EQ(art_era, 1);
    EXPECT_EQ(era_only_changed, 1);
    EXPECT_EQ(era_only_mark, 0);
    EXPECT_EQ(statdb_season.era, 3);  // the league in play keeps its era
    EXPECT_EQ(statdb_prefs.w[PREF_ERA], 3u);
    EXPECT_EQ(statdb_prefs.w[PREF_SEASON_ERA], 3u);
    EXPECT_EQ(statdb_prefs.w[PREF_SHOWN_ERA], 1u);
    EXPECT_EQ(file("102.fpf"), before);
    EXPECT_EQ(statdb_season.week, 3);
}

// A single ESC at the question returns to the main screen with no panel left open, and the era
// chooser does not follow.
TEST_F(MainScreen, CancellingTheDeleteSeasonQuestionChangesNothing) {
    statdb_season.week = 3;
    EXPECT_EQ(run({ENTER, ESC, QUIT}), 0);
    EXPECT_EQ(menu_era, 3);
    EXPECT_EQ(panel_depth, 0);
    EXPECT_EQ(file("102.fpf"), before);
}

}  // namespace
