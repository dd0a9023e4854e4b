#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "front/front_end.h"
#include "front/pcfluff.h"
#include "platform/display.h"
#include "platform/fileio.h"
#include "platform/heap.h"
#include "platform/joystick.h"
#include "platform/host/headless.h"
#include "platform/keys.h"
#include "platform/menu_flags.h"
#include "platform/winmain.h"
#include "tests/common/temp_dir.h"

namespace {

namespace hl = host::headless;

// What the run showed, frame by frame: the stage it belongs to and the frame itself for the
// stages a test looks into.
enum class Stage { splash, screens, credits };
struct Shot {
    Stage stage;
    hl::Frame frame;
};

std::vector<Shot> g_shots;
uint32_t g_seen = 0;
uint32_t g_blocks_before = 0;
uint32_t g_blocks_after = 0;

Stage stage_now() {
    if (current_screen == CREDITS_SCREEN) return Stage::credits;
    return background_buffer ? Stage::screens : Stage::splash;
}

// Every presented frame is taken down.
void watch_frame() {
    if (hl::frame_count() != g_seen) {
        g_seen = hl::frame_count();
        g_shots.push_back({stage_now(), hl::last_frame()});
    }
}

void watched_front_end() {
    pcfluff_set_frame_observer(watch_frame);
    g_blocks_before = heap_stats().allocated_blocks;
    menu_run_front_end();
    g_blocks_after = heap_stats().allocated_blocks;
    if (g_blocks_after != g_blocks_before) heap_dump();
    pcfluff_set_frame_observer(nullptr);
}

class FrontMain : public ::testing::Test {
protected:
    void SetUp() override {
        heap_destroy();
        hl::reset();
        host::use_backend(host::Backend::headless);
        host::settings_set_path((dir.path() / "settings.ini").string());
        setenv("XDG_DATA_HOME", (dir.path() / "share").c_str(), 1);
        datapath_reset();
        winmain_reset_input();
        menu_quit_flag = 0;
        current_screen = 0;
        g_shots.clear();
        g_seen = 0;
        winmain_set_front_end(watched_front_end);
    }
    void TearDown() override {
        heap_destroy();
        heap_create(64u * 1024u * 1024u);
        winmain_set_front_end(nullptr);
        host::settings_set_path("");
        datapath_reset();
        display_state = DisplayState{};
        menu_quit_flag = 0;
        current_screen = 0;
        g_shots.clear();
    }
    std::vector<const hl::Frame*> frames_of(Stage s) const {
        std::vector<const hl::Frame*> out;
        for (const Shot& shot : g_shots)
            if (shot.stage == s) out.push_back(&shot.frame);
        return out;
    }
    static void save(const hl::Frame& f, const char* name) {
        EXPECT_TRUE(hl::write_png(f, std::string(GM_BIN_DIR) + "/" + name));
    }
    gmtest::TempDir dir;
    gmtest::CurrentDir keep{std::filesystem::current_path()};
};

uint8_t channel(uint32_t lut, int c) { return uint8_t(lut >> (16 - 8 * c)); }

// Each presented fade level k shows every channel c as c - 4k, or 0 when that is 4 or less.
void expect_fade_levels(const std::vector<const hl::Frame*>& frames, size_t first, const hl::Frame& full) {
    for (int level = 0; level < 20; ++level) {
        const int k = 80 - 4 * level;
        const hl::Frame& f = *frames[first + size_t(level)];
        for (int i = 0; i < 256; i += 5) {
            for (int c = 0; c < 3; ++c) {
                int v = channel(full.lut[i], c) - 4 * k;
                ASSERT_EQ(channel(f.lut[i], c), v > 4 ? v : 0) << "level " << k << " entry " << i;
            }
        }
    }
}

int count_colour(const hl::Frame& f, int x0, int y0, int x1, int y1, uint8_t colour) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += f.pixels[size_t(y * 640 + x)] == colour;
    return n;
}

TEST_F(FrontMain, SplashesMainMenuAndCreditsFromStartToShutDown) {
    hl::script_key(200, VK_CONTROL, true);
    hl::script_key(201, 'Q', true);
    EXPECT_EQ(WinMain(GM_DATA_DIR "/"), 0);
    EXPECT_EQ(menu_quit_flag, 1);
    EXPECT_EQ(g_blocks_after, g_blocks_before);  // the front end leaves nothing on the heap

    // Splashes: 20 fade levels, the picture in full, black; the second splash then fades out
    // on screen in 50 steps.
    auto splash = frames_of(Stage::splash);
    ASSERT_EQ(splash.size(), 22u + 72u);
    expect_fade_levels(splash, 0, *splash[20]);
    expect_fade_levels(splash, 22, *splash[42]);
    EXPECT_EQ(splash[20]->pixels, splash[0]->pixels);  // fades change only the palette
    EXPECT_EQ(count_colour(*splash[21], 0, 0, 640, 480, 0), 640 * 480);
    save(*splash[8], "front_splash1_fading.png");
    save(*splash[20], "front_splash1.png");
    save(*splash[42], "front_splash2.png");
    save(*splash[70], "front_splash2_fading_out.png");

    // The main menu: its bar has slid in and stands at the bottom, over the background.
    auto screens = frames_of(Stage::screens);
    ASSERT_GT(screens.size(), 20u);
    save(*screens.back(), "front_main_menu.png");
    const hl::Frame& menu = *screens.back();
    EXPECT_LT(count_colour(menu, 0, 0, 640, 417, 0), 640 * 417 / 2);
    EXPECT_EQ(menu.pixels[size_t(417 * 640 + 5)], menu.pixels[size_t(417 * 640 + 600)]);  // the bar's rim

    // Credits: fade-in, then one frame a pixel; the logo changes as line 94 enters.
    auto credits = frames_of(Stage::credits);
    ASSERT_GT(credits.size(), 3000u);
    const size_t roll = 1 + 20 + 1;  // the black frame, the fade, the full background
    const uint8_t veltrano = uint8_t(112 + 20 * 3 + 13), quillfen = uint8_t(112 + 20 * 4 + 6);
    std::vector<size_t> without;
    for (size_t i = roll; i < roll + 2000; ++i) {
        const hl::Frame& f = *credits[i];
        bool v = count_colour(f, 560, 190, 580, 230, veltrano) > 20;
        bool q = count_colour(f, 495, 276, 512, 283, quillfen) > 20;
        if (!v && !q) without.push_back(i - roll);
        if (i - roll < 1782) {
            EXPECT_TRUE(v) << i - roll;
        }
        if (i - roll > 1783) {
            EXPECT_TRUE(q) << i - roll;
        }
    }
    EXPECT_EQ(without, (std::vector<size_t>{1782, 1783}));
    save(*credits[10], "front_credits_fading.png");
    save(*credits[roll + 400], "front_credits_early.png");
    save(*credits[roll + 1500], "front_credits.png");
    save(*credits[roll + 2200], "front_credits_maker.png");
    // The roll ends after the 167th line and fades out on screen.
    EXPECT_EQ(credits.size(), roll + (168 - 5) * 20 + 50 + 1);
}

TEST(FrontSkip, OnlyAButtonAloneSkips) {
    const std::pair<uint32_t, bool> cases[] = {
        {JOY_BUTTON_A, true},
        {JOY_BUTTON_B, true},
        {JOY_BUTTON_A | JOY_UP, false},
        {JOY_BUTTON_B | JOY_LEFT, false},
        {JOY_BUTTON_C, false},
        {0, false},
        {JOY_BUTTON_A | JOY_BUTTON_B, false},
    };
    for (auto [word, skips] : cases) EXPECT_EQ(menu_is_skip(word), skips) << std::hex << word;
}

TEST_F(FrontMain, EnterEndsTheSecondSplashAndTheCreditsButNotWithADirection) {
    struct Case {
        const char* what;
        std::vector<int32_t> keys;  // pressed during the second splash's fade
        bool skips;
    };
    const Case cases[] = {
        {"Enter", {VK_RETURN}, true},
        {"Esc", {VK_ESCAPE}, true},
        {"a direction", {VK_LEFT}, false},
    };
    for (const Case& c : cases) {
        SetUp();
        for (int32_t vk : c.keys) hl::script_key(10, vk, true);
        hl::script_key(150, VK_CONTROL, true);
        hl::script_key(151, 'Q', true);
        hl::script_key(300, VK_ESCAPE, true);  // ends the credits early
        EXPECT_EQ(WinMain(GM_DATA_DIR "/"), 0) << c.what;
        auto splash = frames_of(Stage::splash);
        ASSERT_GT(splash.size(), 30u) << c.what;
        // The first splash runs whole whatever is pressed.
        EXPECT_GT(256 * 480 - count_colour(*splash[20], 0, 0, 256, 480, 0), 1000) << c.what;
        if (c.skips) {
            // A few fade levels, then black at once and a fade-out over black.
            EXPECT_LT(splash.size(), 22u + 20u + 53u) << c.what;
            EXPECT_EQ(count_colour(*splash.back(), 0, 0, 640, 480, 0), 640 * 480) << c.what;
            EXPECT_EQ(count_colour(*splash[splash.size() - 40], 0, 0, 640, 480, 0), 640 * 480) << c.what;
        } else {
            EXPECT_EQ(splash.size(), 22u + 72u) << c.what;
        }
        EXPECT_LT(frames_of(Stage::credits).size(), 200u) << c.what;
        EXPECT_EQ(g_blocks_after, g_blocks_before) << c.what;
        TearDown();
    }
}

}  // namespace
