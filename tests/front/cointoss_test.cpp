// The Coin Toss, Win Lose and Championship screens: the fly-over's tables, the slides and the
// score, and the screens played on the data kit's art with their frames written as pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "front/cointoss.h"
#include "front/flufflog.h"
#include "front/front_end.h"
#include "front/league_model.h"
#include "front/menu_game.h"
#include "front/pcfluff.h"
#include "front/ui.h"
#include "platform/display.h"
#include "platform/fileio.h"
#include "platform/heap.h"
#include "platform/host/headless.h"
#include "platform/menu_flags.h"
#include "platform/timer.h"

namespace {

namespace hl = host::headless;

// Each row is passed to menu_fly_over_choice as plain arguments, and both halves of the answer are
// checked, because picture and stadium can part company. Home team 45 in era 3 gets 75 and 75 in
// an exhibition, but picture 72 over stadium 87 otherwise.
TEST(FlyOver, EveryRowOfBothTables) {
    struct Row {
        int era, home;
        bool exhibition, championship;
        int year, picture, stadium;
    };
    const Row rows[] = {
        // era 0: picture 00, the home team's stadium when it is a 1932 team
        {0, 5, true, false, 1932, 0, 5},
        {0, 12, false, false, 1935, 0, 0},
        // eras 1 and 2: picture 09; the 1968 teams play at home in era 2 only
        {1, 10, true, false, 1950, 9, 8},
        {1, 30, false, false, 1955, 9, 8},
        {2, 21, false, false, 1968, 9, 21},
        {2, 46, true, false, 1968, 9, 46},
        {2, 47, true, false, 1968, 9, 8},
        {2, 12, true, false, 1968, 9, 8},
        // era 3
        {3, 24, true, false, 1997, 24, 24},
        {3, 24, false, false, 1997, 49, 49},
        {3, 31, true, false, 1997, 53, 53},
        {3, 39, false, false, 1997, 39, 39},
        {3, 45, true, false, 1997, 75, 75},
        {3, 45, false, false, 1997, 72, 87},
        {3, 46, false, false, 1997, 76, 72},
        {3, 10, false, false, 1997, 72, 87},
        {3, 47, false, false, 1997, 47, 47},
        {3, 76, true, false, 1997, 76, 76},
        // an exhibition in the championship week is no championship game
        {3, 60, true, true, 1997, 60, 60},
        // the championship game by year
        {0, 3, false, true, 1949, 77, 3},
        {1, 9, false, true, 1950, 78, 18},
        {1, 9, false, true, 1967, 78, 18},
        {2, 30, false, true, 1968, 79, 79},
        {2, 30, false, true, 1969, 80, 80},
        {2, 30, false, true, 1970, 81, 81},
        {2, 30, false, true, 1971, 87, 30},
        {3, 50, false, true, 1995, 87, 50},
        {3, 50, false, true, 1996, 82, 82},
        {3, 50, false, true, 1997, 83, 83},
        {3, 50, false, true, 1998, 84, 84},
        {3, 50, false, true, 1999, 85, 85},
        {3, 50, false, true, 2000, 86, 86},
        {3, 50, false, true, 2001, 87, 50},
    };
    for (const Row& r : rows) {
        const FlyOverChoice c = menu_fly_over_choice(r.era, r.home, r.exhibition, r.championship, r.year);
        // The failure text leaves out the championship flag, so rows that differ only in that flag
        // must be told apart by their other values.
        EXPECT_EQ(c.picture, r.picture) << r.era << "/" << r.home << "/" << r.exhibition << "/" << r.year;
        EXPECT_EQ(c.stadium, r.stadium) << r.era << "/" << r.home << "/" << r.exhibition << "/" << r.year;
    }
}

// Here the choice is fed from global match and league state instead of arguments. Picture 50 is
// the home team's own and 83 is the championship picture of 1997, so the picture alone shows which
// kind of match was recognised.
TEST(FlyOver, TheMatchIsAnExhibitionFromPreSeasonAndAChampionshipAfterTheExtraWeeks) {
    struct Case {
        int16_t user_set_up_from, league_era, week;
        int picture;
    };
    menu_era = 3;
    match_home_team = 50;
    // An offset of 65 standing for 1997 means that years are counted from 1932.
    season_year_offset = 65;  // 1997
    league_format.w[FMT_REGULAR_WEEKS] = 17;
    // With 17 regular weeks the championship picture starts at week 20 for league era 3, at 19 for
    // era 2 and at 17 for era 0, so the extra weeks are 3, 2 and 0. The first case is past that
    // point in week 25 but keeps picture 50, because origin 1 makes the match an exhibition.
    for (const Case& c : {Case{1, 3, 25, 50}, Case{3, 3, 19, 50}, Case{3, 3, 20, 83}, Case{28, 3, 20, 83},
                          Case{28, 2, 19, 83}, Case{3, 0, 17, 83}, Case{3, 0, 16, 50}}) {
        screen_table[15].back = c.user_set_up_from;
        // Only the league's era changes from case to case. menu_era stays 3, so the pictures keep
        // coming from the era 3 rows while the number of extra weeks varies.
        league_era = c.league_era;
        league_format.w[FMT_WEEK] = c.week;
        EXPECT_EQ(menu_fly_over_for_match().picture, c.picture) << c.user_set_up_from << "/" << c.week;
    }
}

// From frame 1 to frame 7 the offset climbs from -260 to -20, which is 40 a frame. Another 40
// would overshoot to 20 at frame 8, so the value is held at 0 from there to the end of the slide
// in.
TEST(LogoSlide, InPlaceAfterEightFramesAndOutInFifteen) {
    EXPECT_EQ(cointoss_slide_offset(1, false), -260);
    EXPECT_EQ(cointoss_slide_offset(7, false), -20);
    EXPECT_EQ(cointoss_slide_offset(8, false), 0);
    EXPECT_EQ(cointoss_slide_offset(LOGO_SLIDE_IN_FRAMES, false), 0);
    EXPECT_EQ(cointoss_slide_offset(1, true), 41);
    // After the last frame out the logos (128 wide) and the versus picture are off the screen.
    const int32_t last = cointoss_slide_offset(LOGO_SLIDE_OUT_FRAMES, true);
    // The home logo rests at x 472 and moves right, the away logo rests at x 104 and moves left,
    // and the versus picture moves down. One offset serves all three, so it has to exceed 232 for
    // the away logo's right edge to pass x 0.
    EXPECT_GT(472 + last, 640);
    EXPECT_LT(104 - last + 128, 0);
    EXPECT_GT(VERSUS_Y + last, 480);
}

// The number of digits follows from the size of the score, not from the digits left after cutting:
// 1000 shows three zeros, while 0 shows a single one. The units always stand at x 590, with tens
// and hundreds 40 pixels further left each.
TEST(WinLose, ScoresShowOneTwoOrTheLastThreeDigits) {
    struct Case {
        int32_t score;
        std::vector<std::pair<int32_t, int32_t>> shown;  // (x, digit)
    };
    const Case cases[] = {
        {0, {{590, 0}}},
        {7, {{590, 7}}},
        {10, {{550, 1}, {590, 0}}},
        {99, {{550, 9}, {590, 9}}},
        {100, {{510, 1}, {550, 0}, {590, 0}}},
        {999, {{510, 9}, {550, 9}, {590, 9}}},
        {1000, {{510, 0}, {550, 0}, {590, 0}}},
        {1234, {{510, 2}, {550, 3}, {590, 4}}},
    };
    for (const Case& c : cases) {
        int32_t xs[3], digits[3];
        // The return value says how many entries of the two arrays were filled, so the loop below
        // must not read past it.
        const int32_t n = winlose_score_digits(c.score, xs, digits);
        std::vector<std::pair<int32_t, int32_t>> got;
        for (int32_t i = 0; i < n; ++i) got.emplace_back(xs[i], digits[i]);
        EXPECT_EQ(got, c.shown) << c.score;
    }
}

// The links are laid from 27 to 17 to 26 to 15, and the answer is the back link of 15 with its
// sign turned. An origin of 0 gives -1, the same as origin 1.
TEST(WinLose, ReturnsToTheScreenTheMatchWasSetUpFrom) {
    screen_table[27].back = 17;
    screen_table[17].back = 26;
    screen_table[26].back = 15;
    for (const auto& [origin, expected] : {std::pair{1, -1}, std::pair{3, -3}, std::pair{28, -28}, std::pair{0, -1}}) {
        screen_table[15].back = int16_t(origin);
        EXPECT_EQ(winlose_return_screen(), expected) << origin;
    }
}

// --- the screens on the kit's art ------------------------------------------------------------------

std::vector<hl::Frame> g_frames;
// A negative value lets a screen run to its own end. Otherwise take_frame raises menu_quit_flag
// once that many frames are stored.
int g_quit_after = -1;

// Pixels and palette are both copied at the moment of the call, since the screen goes on drawing
// into the same buffer and may change its colours later.
void take_frame() {
    hl::Frame f;
    f.width = SCREEN_WIDTH;
    f.height = SCREEN_HEIGHT;
    f.pixels.assign(display_state.work_buffer, display_state.work_buffer + WORK_BUFFER_BYTES);
    for (int i = 0; i < 256; ++i) {
        const PaletteEntry& p = display_state.palette[i];
        // Packs an opaque colour with red in the higher byte: red 1, green 2 and blue 3 become
        // 0xFF010203.
        f.lut[i] = 0xFF000000u | uint32_t(p.red) << 16 | uint32_t(p.green) << 8 | p.blue;
    }
    g_frames.push_back(std::move(f));
    if (g_quit_after >= 0 && int(g_frames.size()) >= g_quit_after) menu_quit_flag = 1;
}

uint32_t g_now = 0;
uint32_t test_clock() { return g_now; }
// Waiting moves the clock forward by the time asked for, so timed screens run through without real
// delay and give the same frames on each run.
void test_idle(uint32_t ms) { g_now += ms; }

// Lends the screens two buffers, a clock and a frame observer, and checks on the way out that they
// gave back the heap blocks they took.
class MatchScreens : public ::testing::Test {
protected:
    void SetUp() override {
        timer_set_clock(test_clock, test_idle);
        display_state.work_buffer = screen.data();
        background_buffer = background.data();
        datapath_push_root(GM_DATA_DIR "/");
        pcfluff_set_screen_table(flufflog_screen_art);
        pcfluff_set_frame_observer(take_frame);
        ui_reset_runtime();
        ui_init_button_layout();
        g_frames.clear();
        g_quit_after = -1;
        menu_era = 3;
        match_home_team = 48;
        match_away_team = 60;
        // Counted last, so that whatever the setup itself allocates is not held against the screen
        // under test.
        blocks = heap_stats().allocated_blocks;
    }
    void TearDown() override {
        // Pictures and sounds have to go before the heap is compared, or art that is still loaded
        // would be counted as a leak.
        pcfluff_free_all_pictures();
        pcfluff_free_screen_sounds();
        EXPECT_EQ(heap_stats().allocated_blocks, blocks);
        pcfluff_set_frame_observer(nullptr);
        pcfluff_set_screen_table(nullptr);
        background_buffer = nullptr;
        timer_set_clock(nullptr);
        g_frames.clear();
    }
    static void save(const hl::Frame& f, const char* name) {
        EXPECT_TRUE(hl::write_png(f, std::string(GM_BIN_DIR) + "/" + name));
    }
    // Counts the pixels whose palette index lies in lo to hi, both included, within a rectangle
    // whose right and bottom edges are excluded. The logos use separate index ranges, so a count
    // tells which picture was drawn where.
    static int count_in(const hl::Frame& f, int x0, int y0, int x1, int y1, int lo, int hi) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const int v = f.pixels[size_t(y) * SCREEN_WIDTH + size_t(x)];
                n += v >= lo && v <= hi;
            }
        return n;
    }
    // The members are built before SetUp runs, so the pointers handed out there are valid, and
    // each test gets fresh buffers filled with index 0.
    std::vector<uint8_t> screen = std::vector<uint8_t>(WORK_BUFFER_BYTES, 0);
    std::vector<uint8_t> background = std::vector<uint8_t>(WORK_BUFFER_BYTES, 0);
    uint32_t blocks = 0;
};

TEST_F(MatchScreens, CoinTossFliesOverTheHomeStadiumAndSlidesTheLogosInAndOut) {
    // Origin 1 makes the match an exhibition, which is why the stadium below is the home team's
    // own number, 48.
    screen_table[15].back = 1;
    // Both coin values start at 1 so that the zeros expected afterwards prove that the screen
    // resets them.
    match_coin_side = 1;
    match_coin_extra = 1;
    current_screen = SCREEN_COIN_TOSS;
    EXPECT_EQ(cointoss_coin_toss_screen(&screen_table[SCREEN_COIN_TOSS]), -17);
    EXPECT_EQ(match_coin_side, 0);
    EXPECT_EQ(match_coin_extra, 0);
    EXPECT_EQ(match_stadium, 48);
    EXPECT_EQ(picture_count, 0);
    // The cleared screen, the movie's sixteen frames, the still, then the slide's 75 frames.
    const size_t slide = 1 + 16 + 1;
    ASSERT_EQ(g_frames.size(), slide + LOGO_SLIDE_IN_FRAMES + LOGO_SLIDE_OUT_FRAMES);
    save(g_frames[1 + 9], "cointoss-flyover.png");
    // In place from the eighth frame: the away logo (colours 48-79) on the left, the home logo
    // (16-47) on the right and the versus picture (80-95) between them.
    for (size_t f : {slide + 7, slide + 30}) {
        const hl::Frame& at = g_frames[f];
        EXPECT_GT(count_in(at, 104, 150, 232, 278, 48, 79), 8000) << f;
        EXPECT_GT(count_in(at, 472, 150, 600, 278, 16, 47), 8000) << f;
        EXPECT_GT(count_in(at, 216, 202, 424, 274, 80, 95), 1000) << f;
    }
    save(g_frames[slide + 30], "cointoss-logos.png");
    // One frame before, the away logo still stands 20 pixels right of its place.
    EXPECT_GT(count_in(g_frames[slide + 6], 232, 150, 252, 278, 48, 79), 200);
    EXPECT_EQ(count_in(g_frames[slide + 7], 232, 150, 252, 278, 48, 79), 0);
    // Gone after the slide out.
    EXPECT_EQ(count_in(g_frames.back(), 0, 0, 640, 480, 16, 95), 0);
}

TEST_F(MatchScreens, WinLoseShowsTheFinalScoreAndReturnsAlongTheBackLinks) {
    screen_table[27].back = 17;
    screen_table[17].back = 26;
    screen_table[26].back = 15;
    screen_table[15].back = 3;
    // The two scores differ in length, so one run covers both an empty hundreds place and a filled
    // one.
    match_home_score = 24;
    match_away_score = 107;
    current_screen = SCREEN_WIN_LOSE;
    previous_screen = -1;
    EXPECT_EQ(winlose_win_lose_screen(&screen_table[SCREEN_WIN_LOSE]), -3);
    ASSERT_GT(g_frames.size(), 200u);
    // At rest: each score's digits stand in their plates.
    const hl::Frame& rest = g_frames[g_frames.size() / 3];
    save(rest, "winlose-score.png");
    EXPECT_GT(count_in(rest, 550, 320, 630, 384, 112, 255), 500);  // home 24: two digits
    EXPECT_LT(count_in(rest, 510, 320, 546, 384, 172, 191), 20);   // no hundreds
    EXPECT_GT(count_in(rest, 510, 80, 546, 144, 172, 191), 100);   // visitors 107: three digits
    // The colour ranges are the other way round from the coin toss screen: here the home logo uses
    // 48-79 and the away logo 16-47.
    EXPECT_GT(count_in(rest, 480, 170, 608, 298, 48, 79), 8000);   // the home logo, right
    EXPECT_GT(count_in(rest, 96, 170, 224, 298, 16, 47), 8000);    // the away logo, left
    pcfluff_free_all_pictures();
}

TEST_F(MatchScreens, ChampionshipScreenDrawsUntilLeft) {
    current_screen = SCREEN_CHAMPIONSHIP;
    previous_screen = -1;
    // No key is fed in this test, so the quit flag raised at frame 150 is what ends the screen.
    g_quit_after = 150;
    EXPECT_EQ(champ_championship_screen(&screen_table[SCREEN_CHAMPIONSHIP]), NEXT_BACK);
    // The flag is global and would end the next screen run early if it stayed up.
    menu_quit_flag = 0;
    ASSERT_GE(g_frames.size(), 150u);
    save(g_frames.back(), "championship.png");
    // Leaving the screen sets the counts to 0 but keeps the spots' contents, so the positions and
    // links can still be read below.
    for (const HotSpotList& l : champ_lists) EXPECT_EQ(l.count, 0);
    EXPECT_EQ(champ_lists[0].spots[4].x, 262);
    EXPECT_EQ(champ_lists[3].spots[7].link[1], 4);
}

}  // namespace
