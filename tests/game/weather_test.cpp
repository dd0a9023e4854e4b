// The field palette's levels, fades and shadows; the weather control's cover, levels and storm;
// the snow and rain painters on a plain back buffer.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Game/engine.h"
#include "Game/scene.h"
#include "platform/display.h"
#include "platform/fileio.h"
#include "platform/random.h"
#include "tests/common/temp_dir.h"

namespace {

// Calls the engine's palette, weather and drawing functions directly and checks the globals and
// raw pixels they leave behind. The fixture supplies hand-made colour levels, an 8-bit work
// buffer, a fixed random seed and a 60 Hz frame time, so expected values can be worked out by
// hand. Colour c of a level belongs to palette entry 192 + c, which ties the bytes a test writes
// to the entries it reads. Tests of the running weather set WeatherOn and call weather_start
// before updating. The state is global, so teardown drops the pointers into fixture memory.
constexpr uint8_t kClear = 7;

// A field palette buffer of 60 levels: level n's colour c is (n, c, 100 + n) for the field colours,
// colours 41-47 of level 0 are (10 + c, 20, 30).
std::vector<uint8_t> hand_levels() {
    std::vector<uint8_t> b(FIELD_PALETTE_BLOCK_BYTES, 0);
    for (int32_t n = 0; n < 60; ++n)
        for (int32_t c = 0; c < 48; ++c) {
            // A level is 48 colours of 3 bytes, 144 in all: colour 8 of level 5 starts at 144 * 5
            // + 3 * 8 = 744.
            uint8_t* p = b.data() + 144 * n + 3 * c;
            p[0] = uint8_t(n);
            p[1] = uint8_t(c);
            p[2] = uint8_t(100 + n);
        }
    for (int32_t c = 41; c < 48; ++c) {
        uint8_t* p = b.data() + 3 * c;
        p[0] = uint8_t(10 + c);
        p[1] = 20;
        p[2] = 30;
    }
    return b;
}

class Weather : public ::testing::Test {
protected:
    void SetUp() override {
        match_state_reset();
        levels_ = hand_levels();
        FieldPaletteBlock = levels_.data();
        work_.assign(640 * 480, kClear);
        use_size(640, 480);
        // The reds run from 40 to 55 and must be in place before fieldpal_init: field_base covers
        // these entries too, and entry 255 is later expected to read 55 still.
        for (int32_t e = 240; e < 256; ++e) display_state.palette[e] = {uint8_t(e - 200), 100, 200, 0};
        fieldpal_init();
        fieldpal_set_level(0);
        random_seed(99);
        // Both are 16.16 fixed point: DT is a sixtieth of a second (1092) and DT60 is one whole 60
        // Hz frame.
        DT = 65536 / 60;
        DT60 = 65536;
        wind_speed = 1;
        wind_view_dir = 2;
        WeatherCode = 20;
    }
    // weather_stop runs while the buffers still exist. The vectors are destroyed after TearDown,
    // so pointers left set would dangle into the next test.
    void TearDown() override {
        weather_stop();
        FieldPaletteBlock = nullptr;
        display_state.work_buffer = nullptr;
    }
    // The pitch equals the width, so rows are packed. At 320 x 240 the screen uses only the first
    // 76800 bytes of work_, and painted() still sees a write beyond them.
    void use_size(int32_t w, int32_t h) {
        display_state.work_buffer = work_.data();
        display_state.width = display_state.pitch = ScreenWidth = w;
        display_state.height = ScreenHeight = h;
    }
    // Pixels that differ from the clear colour.
    int32_t painted() const {
        int32_t n = 0;
        for (uint8_t c : work_) n += c != kClear ? 1 : 0;
        return n;
    }
    void clear() { std::fill(work_.begin(), work_.end(), kClear); }
    // Runs weather_update for the given seconds of 60 Hz frames.
    void run_seconds(double seconds) {
        for (int32_t f = 0; f < int32_t(seconds * 60); ++f) weather_update();
    }
    static PaletteEntry entry(int32_t e) { return display_state.palette[e]; }

    std::vector<uint8_t> levels_;
    std::vector<uint8_t> work_;
};

// --- field palette -----------------------------------------------------------------------------

TEST_F(Weather, AFadeMovesTheLargestComponentOneAStepAndEndsOnTheTarget) {
    // Entry 200 from (10, 20, 30) to (20, 20, 0): 30 steps.
    display_state.palette[200] = {10, 20, 30, 0};
    levels_[144 * 5 + 3 * 8 + 0] = 20;
    levels_[144 * 5 + 3 * 8 + 1] = 20;
    levels_[144 * 5 + 3 * 8 + 2] = 0;
    fieldpal_fade_to(5);
    EXPECT_EQ(fieldpal_fade_done, 0);
    const FadeRecord& r = fade_records[200 - 192];
    EXPECT_EQ(r.steps_left, 30);
    // Red has 10 to go in 30 steps: 10 * 65536 / 30 = 21845.33, cut to 21845. Blue loses a whole
    // unit a step.
    EXPECT_EQ(r.step_r, 21845);
    EXPECT_EQ(r.step_g, 0);
    EXPECT_EQ(r.step_b, -65536);
    for (int32_t s = 0; s < 29; ++s) fieldpal_fade_step();
    EXPECT_NE(entry(200).red, 20);
    fieldpal_fade_step();
    EXPECT_EQ(entry(200).red, 20);
    EXPECT_EQ(entry(200).green, 20);
    EXPECT_EQ(entry(200).blue, 0);
    // The cut fraction adds up: 655360 + 30 * 21845 is 10 below 20 << 16 and would still read 19.
    // The last step therefore has to write the target itself, not the running value.
    EXPECT_EQ(r.cur_r, 1310710);
    // Every other entry reached its target earlier (at most 41 + 5 steps); the flag comes back
    // at the first step after the last change.
    for (int32_t s = 0; s < 100 && !fieldpal_fade_done; ++s) fieldpal_fade_step();
    EXPECT_EQ(fieldpal_fade_done, 1);
    for (int32_t e = 193; e <= 232; ++e) {
        if (e == 200) continue;
        EXPECT_EQ(entry(e).red, 5) << e;
    }
}

TEST_F(Weather, SetLevelWhitensOnlySnowLevelsAndStormLevelsKeepTheBase) {
    const PaletteEntry base = field_base[240 - 192];
    fieldpal_set_level(20);
    // Whitening at level 20 moves the base 20 / 40 of the way to 255. Entry 233 has base red 51,
    // which gives 51 + 204 * 20 / 40 = 153.
    EXPECT_EQ(entry(240).red, uint8_t(base.red + (255 - base.red) * 20 / 40));
    EXPECT_EQ(entry(233).red, uint8_t(51 + (255 - 51) * 20 / 40));
    EXPECT_EQ(entry(210).blue, 120);
    // Level 36 is where the storm starts and level 0 has no snow. Each pass whitens at level 20
    // first, so a set-level that left these entries alone would be caught.
    for (int32_t level : {36, 0}) {
        fieldpal_set_level(20);
        fieldpal_set_level(level);
        for (int32_t e = 233; e <= 254; ++e) {
            EXPECT_EQ(entry(e).red, field_base[e - 192].red) << level << " " << e;
            EXPECT_EQ(entry(e).blue, field_base[e - 192].blue) << level << " " << e;
        }
        EXPECT_EQ(entry(192).blue, 100 + level);  // entry 192 changes at a set-level
        EXPECT_EQ(fieldpal_fade_done, 1);
    }
    EXPECT_EQ(entry(255).red, 55);  // never written
}

TEST_F(Weather, StormFadesOnlyTheSkyAndEntry192NeverFades) {
    WeatherCode = 40;
    fieldpal_set_level(36);
    fieldpal_fade_to(37);
    for (int32_t e = 192; e <= 254; ++e) EXPECT_EQ(fade_records[e - 192].steps_left > 0, e >= 224 && e <= 232) << e;
    for (int32_t s = 0; s < 5; ++s) fieldpal_fade_step();
    EXPECT_EQ(entry(223).red, 36);
    EXPECT_EQ(entry(224).red, 37);

    // A snow fade reaches entry 192's record but the step leaves the entry as it is.
    WeatherCode = 20;
    fieldpal_set_level(0);
    fieldpal_fade_to(3);
    EXPECT_GT(fade_records[0].steps_left, 0);
    for (int32_t s = 0; s < 200; ++s) fieldpal_fade_step();
    EXPECT_EQ(entry(192).red, 0);
    EXPECT_EQ(entry(193).red, 3);
    // The fade divides by 50, where the set-level check above divides by 40. With a base red of
    // 40, level 3 gives 40 + 215 * 3 / 50 = 52.
    EXPECT_EQ(entry(240).red, uint8_t(field_base[48].red + (255 - field_base[48].red) * 3 / 50));
}

TEST_F(Weather, AFadeToTheSameColoursIsDoneAtTheNextStep) {
    fieldpal_fade_to(0);
    // Starting a fade clears the flag even if no entry has to change, so code that waits for the
    // flag needs one more fieldpal_fade_step.
    EXPECT_EQ(fieldpal_fade_done, 0);
    for (const FadeRecord& r : fade_records) EXPECT_EQ(r.steps_left, 0);
    fieldpal_fade_step();
    EXPECT_EQ(fieldpal_fade_done, 1);
}

TEST_F(Weather, ShadowsAreSevenTenthsOfTheFieldColours) {
    display_state.palette[193] = {100, 50, 11, 0};
    display_state.palette[254] = {200, 10, 3, 0};
    display_state.palette[194] = {100, 20, 0, 0};
    display_state.palette[195] = {60, 21, 255, 0};
    fieldpal_make_shadows();
    // Entries 193 and 254 each have a shadow of their own, at the two ends of the 32. That leaves
    // 30 shadows for the 60 entries between them, and 0x91 is the mean of 194 and 195 times 0.7.
    const PaletteEntry first = entry(0x90), twin = entry(0x91), last = entry(0x90 + 31);
    EXPECT_EQ(first.red, 70);
    EXPECT_EQ(first.green, 35);
    EXPECT_EQ(first.blue, 7);
    EXPECT_EQ(twin.red, 56);    // (100 + 60) x 0.35
    EXPECT_EQ(twin.green, 14);  // 41 x 0.35 = 14.35
    EXPECT_EQ(twin.blue, 89);   // 255 x 0.35 = 89.25
    EXPECT_EQ(last.red, 140);
    EXPECT_EQ(last.blue, 2);
}

TEST_F(Weather, LoadZeroesTheBufferWhenTheFileIsMissing) {
    // No data folder here: the file cannot be found.
    EXPECT_EQ(fieldpal_load(), 0);
    for (uint8_t b : levels_) ASSERT_EQ(b, 0);
    fieldpal_set_level(70);  // the last level the buffer holds
    fieldpal_set_level(71);  // beyond it: nothing
    fieldpal_fade_to(-1);
    EXPECT_EQ(fieldpal_fade_done, 1);
}

TEST_F(Weather, LoadReadsTheKitsLevelsAndZeroesWhatAShortFileLacks) {
    datapath_reset();
    datapath_push_root((std::string(GM_DATA_DIR) + "/game/").c_str());
    EXPECT_EQ(fieldpal_load(), 1);
    fieldpal_init();
    fieldpal_set_level(0);
    const PaletteEntry clear = entry(196);
    fieldpal_set_level(35);
    EXPECT_GT(entry(196).red, clear.red + 100);  // the grass is under snow
    fieldpal_set_level(36);
    const PaletteEntry sky = entry(230);
    fieldpal_set_level(59);
    EXPECT_LT(entry(230).blue, sky.blue);  // the storm's last step is darker
    EXPECT_EQ(levels_[144 * 60], 0);       // past the file's 60 levels

    // A file of one and a half levels: the rest of the buffer reads zeros, not the earlier file.
    gmtest::TempDir dir;
    std::filesystem::create_directories(dir.path() / "palettes");
    FILE* f = std::fopen((dir.path() / "palettes" / "field.pal").string().c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // 216 bytes are 144 for level 0 and 72 for half of level 1, so byte 215 is the last from the
    // file and 216 the first that must be zeroed.
    const std::vector<uint8_t> bytes(216, 90);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    datapath_reset();
    datapath_push_root((dir.path().string() + "/").c_str());
    EXPECT_EQ(fieldpal_load(), 1);
    EXPECT_EQ(levels_[215], 90);
    EXPECT_EQ(levels_[216], 0);
    EXPECT_EQ(levels_[144 * 36], 0);
    // The data path is global and TearDown leaves it alone. Without this reset a later test would
    // still search the temporary folder.
    datapath_reset();
}

// --- control ---------------------------------------------------------------------------------

TEST_F(Weather, SnowCoverGrowsHoldsOrMeltsWithTheIntensity) {
    struct Case {
        int32_t intensity, cover_before, seconds, cover_after;
    };
    // The rows fit a change of (intensity - 8) / 8 a second, kept within 0 and 40: 16 adds 1, 12
    // adds a half (2 in 4 seconds), 8 holds, and 4 loses a half and stops at zero.
    for (const Case& c :
         {Case{8, 5, 10, 5}, Case{16, 0, 10, 10}, Case{16, 38, 10, 40}, Case{4, 3, 10, 0}, Case{12, 0, 4, 2}}) {
        WeatherOn = 1;
        weather_start();
        SnowCurrent = SnowTarget = c.intensity;
        SnowCover = c.cover_before << 16;
        WeatherAccumTimer = 0;
        for (int32_t s = 0; s < c.seconds; ++s) {
            weather_update_snow();
            // Zeroing the timer makes each call count as a full second of cover, with no frames to
            // run.
            WeatherAccumTimer = 0;
        }
        EXPECT_EQ(SnowCover, c.cover_after << 16) << c.intensity << " from " << c.cover_before;
    }
}

TEST_F(Weather, SnowLevelFollowsTheCoverOneStepPerFinishedFade) {
    WeatherOn = 1;
    weather_start();
    SnowCover = 40 << 16;
    weather_update_snow();
    EXPECT_EQ(SnowLevel, 1);
    weather_update_snow();
    EXPECT_EQ(SnowLevel, 1);  // the fade to level 1 still runs
    // The cover is refilled on each pass so that melting cannot lower the goal. The guard ends the
    // loop if the level sticks.
    int32_t guard = 0;
    while (SnowLevel < 35 && guard++ < 100000) {
        SnowCover = 40 << 16;
        weather_update();
    }
    EXPECT_EQ(SnowLevel, 35);
    run_seconds(20);
    EXPECT_EQ(SnowLevel, 35);
    EXPECT_EQ(entry(193).red, 35);
}

TEST_F(Weather, TheStormRisesAtMostALevelAQuarterSecond) {
    WeatherCode = 40;
    WeatherOn = 1;
    weather_start();
    EXPECT_EQ(StormLevel, 36);
    EXPECT_GE(RainCurrent, 1);
    EXPECT_LE(RainCurrent, 16);
    // The hand-made levels differ by one in red and blue: each fade is one step.
    run_seconds(1);
    EXPECT_GE(StormLevel, 37);
    EXPECT_LE(StormLevel, 40);
    // The 23 levels from 36 to 59 need at least 5.75 seconds; 30 leave room for a slower rise.
    run_seconds(30);
    EXPECT_EQ(StormLevel, 59);
    EXPECT_EQ(entry(230).blue, 159);
    EXPECT_EQ(entry(223).blue, 136);  // 192-223 stay at the start level
}

TEST_F(Weather, NoWeatherWhenItIsOff) {
    WeatherOn = 0;
    weather_start();
    EXPECT_EQ(snow_flakes, nullptr);
    EXPECT_EQ(rain_xs, nullptr);
    run_seconds(1);
    EXPECT_EQ(painted(), 0);
}

TEST_F(Weather, WindQuadrantFollowsTheViewAndTheWind) {
    struct Case {
        int32_t octant, wind, code;
    };
    // The rows agree with (octant + wind) modulo 8: 4 + 0 and 6 + 6 both give 4 and code 3, 4 + 5
    // and 1 + 0 both give 1 and code 1. The sums 5 and 7 share code 0.
    for (const Case& c :
         {Case{4, 0, 3}, Case{0, 0, 2}, Case{4, 1, 0}, Case{4, 3, 0}, Case{4, 5, 1}, Case{1, 0, 1}, Case{6, 6, 3}}) {
        CameraOctant = c.octant;
        WeatherWindDir = c.wind;
        weather_wind_quadrant();
        EXPECT_EQ(wind_view_dir, c.code) << c.octant << " " << c.wind;
    }
}

// --- painters ----------------------------------------------------------------------------------

TEST_F(Weather, SnowLevelZeroMovesFlakesAndDrawsNone) {
    snow_init();
    const Snowflake before = snow_flakes[300];
    snow_draw(0);
    EXPECT_EQ(painted(), 0);
    EXPECT_NE(snow_flakes[300].y, before.y);
}

TEST_F(Weather, LevelSixteenDrawsEveryFlakeAndNoMoreAbove) {
    snow_init();
    // Every flake well inside the screen, one per cell, so that none overlaps another.
    for (int32_t k = 0; k < SNOW_FLAKES; ++k) {
        // The first two fields are y in 16.16 and x in whole pixels. The 512 flakes make 16 rows
        // of 32, from y 20 to 230 and x 40 to 598.
        snow_flakes[k] = {(20 + 14 * (k / 32)) << 16, 40 + 18 * (k % 32), 0, 0, 0};
    }
    DT60 = 0;
    snow_draw(16);
    std::vector<uint8_t> all = work_;
    clear();
    snow_draw(40);
    EXPECT_EQ(work_, all);
    // Each flake's core shows: 192 medium cores and 64 large ones (5 pixels each) of 223.
    int32_t cores = 0;
    for (uint8_t c : all) cores += c == 223 ? 1 : 0;
    EXPECT_GE(cores, 192 + 5 * 64);
    clear();
    snow_draw(1);
    int32_t few = 0;
    for (uint8_t c : work_) few += c == 223 ? 1 : 0;
    EXPECT_EQ(few, 12 + 5 * 8);
}

TEST_F(Weather, WindDriftsFlakesTwoFourAndEightPixelsAFrame) {
    snow_init();
    wind_view_dir = 0;
    // The three indexes are the first flake of each size: 0 small, 256 medium, 448 large. The
    // bigger the flake, the faster it drifts.
    const int32_t x0[3] = {snow_flakes[0].x, snow_flakes[256].x, snow_flakes[448].x};
    snow_draw(16);
    EXPECT_EQ(snow_flakes[0].x, x0[0] - 2);
    EXPECT_EQ(snow_flakes[256].x, x0[1] - 4);
    EXPECT_EQ(snow_flakes[448].x, x0[2] - 8);
    wind_view_dir = 1;
    snow_draw(16);
    EXPECT_EQ(snow_flakes[448].x, x0[2]);
    wind_view_dir = 3;
    snow_draw(16);
    EXPECT_EQ(snow_flakes[448].x, x0[2]);
}

TEST_F(Weather, AFlakePastTheBottomComesBackAtTheNextStartColumn) {
    snow_init();
    snow_flakes[5].y = (480 + 3) << 16;
    snow_flakes[5].phase = 100 << 16;
    snow_flakes[6].y = (480 + 2) << 16;
    snow_draw(16);
    EXPECT_EQ(snow_flakes[5].y, 3 << 16);
    EXPECT_EQ(snow_flakes[5].x, snow_columns[0]);
    EXPECT_GT(snow_flakes[5].phase, 100 << 16);
    EXPECT_EQ(snow_flakes[6].x, snow_columns[1]);
    // Flakes take columns in index order, 5 before 6. A cursor of 2 also shows that no other flake
    // came back in this frame.
    EXPECT_EQ(snow_respawn_cursor, 2);
}

TEST_F(Weather, ASlowFrameWrapsThePhaseBeforeItIsRead) {
    snow_init();
    snow_flakes[448].phase = 358 << 16;
    snow_flakes[448].speed = 9;
    // One long frame can carry the phase past 359. It has to wrap before it picks a snow_sine
    // entry, since the degrees run from 0 to 359.
    DT60 = 65536 * 60;  // a whole second in one frame
    snow_draw(16);
    EXPECT_LE(snow_flakes[448].phase >> 16, 359);
    EXPECT_GE(snow_flakes[448].phase, 0);
}

TEST_F(Weather, SineTable) {
    EXPECT_EQ(snow_sine[0], 0);
    EXPECT_EQ(snow_sine[30], 128);
    // Values are the sine times 256, rounded down: 359 degrees gives -4.47, stored as -5. The
    // positive peak is 255, while the negative one reaches -256.
    EXPECT_EQ(snow_sine[90], 255);
    EXPECT_EQ(snow_sine[180], 0);
    EXPECT_EQ(snow_sine[270], -256);
    EXPECT_EQ(snow_sine[359], -5);
}

TEST_F(Weather, SmallFlakesAtTheLowSizeAreOnePixelOf213) {
    use_size(320, 240);
    snow_init();
    DT60 = 0;
    snow_draw(1);  // 16 small, 12 medium and 8 large flakes
    int32_t dots = 0;
    for (uint8_t c : work_) dots += c == 213 ? 1 : 0;
    EXPECT_GE(dots, 14);  // a dot may fall under a larger flake or off the screen
    EXPECT_LE(dots, 16);
    clear();
    snow_paint_dot(0);  // offset 0 is outside
    snow_paint_dot(320 * 240);
    EXPECT_EQ(painted(), 0);
    snow_paint_dot(321);
    EXPECT_EQ(work_[321], 213);
}

TEST_F(Weather, FlakePatternsUseTheNoiseAndStayInsideTheBuffer) {
    snow_init();
    for (int32_t i = 0; i < SNOW_NOISE; ++i) {
        EXPECT_GE(snow_noise[i], 214);
        EXPECT_LE(snow_noise[i], 228);
    }
    std::memset(snow_noise, 220, SNOW_NOISE);
    snow_noise[1] = 225;  // not written
    snow_noise_cursor = 0;
    snow_paint_3x3(640 * 10 + 10);
    EXPECT_EQ(work_[640 * 10 + 10], 220);
    EXPECT_EQ(work_[640 * 10 + 11], kClear);
    EXPECT_EQ(work_[640 * 11 + 11], 223);
    // Eight of the nine pixels take noise and the core is fixed at 223. The pixel that 225 left
    // unwritten still used up its noise value.
    EXPECT_EQ(snow_noise_cursor, 8u);
    clear();
    // The last pixel would be at 640 * 476 - 4 + 4 * 640 + 4 = 307200, one past the end, and the
    // 2x2 pattern below misses by one as well. Such a flake is dropped whole, not cut.
    snow_paint_5x5(640 * 476 - 4);  // would leave the buffer
    snow_paint_2x2(640 * 479 - 1);
    snow_paint_3x3(0);
    EXPECT_EQ(painted(), 0);
}

TEST_F(Weather, RainChangesEveryFourthFrameAt60Hz) {
    rain_init();
    for (int32_t i = 0; i < RAIN_XS; ++i) {
        EXPECT_GE(rain_xs[i], 10);
        EXPECT_LT(rain_xs[i], 630);
    }
    std::vector<std::vector<uint8_t>> frames;
    for (int32_t f = 0; f < 9; ++f) {
        clear();
        rain_draw(16);
        frames.push_back(work_);
    }
    for (int32_t f = 1; f < 9; ++f) EXPECT_EQ(frames[size_t(f)] == frames[size_t(f - 1)], f % 4 != 0) << f;
    // Level 16 uses 512 x values per picture. The changes at frames 4 and 8 moved the cursor on
    // twice, wrapping at RAIN_XS.
    EXPECT_EQ(rain_x_cursor, (2 * 512) % RAIN_XS);
    clear();
    rain_draw(0);
    EXPECT_EQ(painted(), 0);
}

TEST_F(Weather, EachStreakByteForByte) {
    struct Pixel {
        int32_t dx, dy;
        uint8_t colour;
    };
    struct Case {
        // Each row's dx values are written for its own slant: 1 leans right going down and -1 is
        // the mirror image, so the two must be changed together.
        void (*paint)(int32_t, int32_t);
        int32_t slant;
        std::vector<Pixel> pixels;
    };
    const std::vector<Case> cases = {
        {rain_paint_streak4, 1, {{-1, -1, 0xD0}, {0, 0, 0xD3}, {1, 1, 0xD5}, {0, 1, 0xCC}}},
        {rain_paint_streak4, -1, {{1, -1, 0xD0}, {0, 0, 0xD3}, {-1, 1, 0xD5}, {0, 1, 0xCC}}},
        {rain_paint_streak7,
         1,
         {{-3, -3, 0xCD}, {-2, -2, 0xD0}, {-1, -1, 0xD3}, {-1, 0, 0xCF}, {0, 0, 0xD7}, {0, 1, 0xD2}, {1, 1, 0xDA}}},
        {rain_paint_streak11,
         -1,
         {{4, -4, 0xC8},
          {4, -3, 0xCA},
          {3, -2, 0xCC},
          {3, -1, 0xCD},
          {3, 0, 0xCE},
          {2, 0, 0xD2},
          {2, 1, 0xD2},
          {2, 2, 0xD6},
          {1, 2, 0xD3},
          {0, 3, 0xCC},
          {1, 3, 0xD8}}},
        {rain_paint_streak12,
         1,
         {{-5, -10, 0xC8},
          {-4, -9, 0xCA},
          {-4, -8, 0xCC},
          {-4, -7, 0xCD},
          {-3, -7, 0xCE},
          {-3, -6, 0xD2},
          {-2, -5, 0xD2},
          {-2, -4, 0xD6},
          {-1, -4, 0xD3},
          {-1, -3, 0xD9},
          {-1, -2, 0xD9},
          {0, -2, 0xD3}}},
    };
    for (const Case& c : cases) {
        clear();
        rain_slant = c.slant;
        c.paint(100, 100);
        std::vector<uint8_t> want(work_.size(), kClear);
        for (const Pixel& p : c.pixels) want[size_t((100 + p.dy) * 640 + 100 + p.dx)] = p.colour;
        EXPECT_EQ(work_, want) << c.pixels.size() << " " << c.slant;
    }
    // The longest streak: 22 pixels from (x - 8, y - 8), ending 15 rows and 8 columns on with DA.
    clear();
    rain_slant = 1;
    rain_paint_streak22(100, 100);
    EXPECT_EQ(painted(), 22);
    EXPECT_EQ(work_[size_t(92 * 640 + 92)], 0xC8);
    EXPECT_EQ(work_[size_t(107 * 640 + 100)], 0xDA);
}

TEST_F(Weather, RestartRebuildsTheTablesForTheNewSize) {
    WeatherCode = 35;
    WeatherOn = 1;
    weather_start();
    ASSERT_NE(snow_flakes, nullptr);
    ASSERT_NE(rain_xs, nullptr);
    const int32_t cover = SnowCover, snow = SnowCurrent;
    use_size(320, 240);
    weather_restart();
    // The tables must fit the new screen: 230 is its height less 10, and positions made for 640 x
    // 480 could lie beyond it.
    for (int32_t i = 0; i < RAIN_YS; ++i) EXPECT_LT(rain_ys[i], 230);
    for (int32_t k = 0; k < SNOW_FLAKES; ++k) EXPECT_LT(snow_columns[k], 320);
    EXPECT_EQ(SnowCover, cover);
    EXPECT_EQ(SnowCurrent, snow);
    run_seconds(1);
    EXPECT_GT(painted(), 0);
    weather_stop();
    EXPECT_EQ(snow_flakes, nullptr);
    EXPECT_EQ(rain_ys, nullptr);
}

}  // namespace
