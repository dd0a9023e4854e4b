#include <gtest/gtest.h>

#include "platform/display.h"
#include "platform/host/headless.h"
#include "platform/keys.h"
#include "platform/menu_flags.h"
#include "platform/timer.h"
#include "platform/winmain.h"

namespace {

namespace hl = host::headless;

constexpr uint32_t VK_RETURN = 13, VK_CONTROL = 17, VK_ESCAPE = 27, VK_LEFT = 37, VK_UP = 38, VK_DOWN = 40;
constexpr uint32_t VK_F4 = 115, VK_F7 = 118, VK_BACKQUOTE = 192;

int32_t g_replay = 0;
int32_t replay_mode() { return g_replay; }

// The window on the headless host, with fresh keys and flags.
class Window : public ::testing::Test {
protected:
    void SetUp() override {
        host::use_backend(host::Backend::headless);
        g_replay = 0;
        winmain_set_replay_query(replay_mode);
        ASSERT_EQ(winmain_create_window(), 1);
    }
    void TearDown() override {
        winmain_destroy_window();
        winmain_message_loop();
    }
    static void down(uint32_t vk, bool repeat = false) {
        winmain_window_proc(WINMSG_KEYDOWN, vk, repeat ? KEY_WAS_DOWN : 0);
    }
    static void up(uint32_t vk) { winmain_window_proc(WINMSG_KEYUP, vk, 0); }
};

TEST_F(Window, KeyRingHoldsFortyNineKeysFirstInFirstOut) {
    EXPECT_EQ(pcfluff_pop_key(), 0u);
    for (uint32_t i = 0; i < 50; ++i) pcfluff_push_key(1000 + i);
    for (uint32_t i = 0; i < 49; ++i) EXPECT_EQ(pcfluff_pop_key(), 1000 + i);
    EXPECT_EQ(pcfluff_pop_key(), 0u);  // the 50th was dropped
    // The ring wraps around.
    for (int round = 0; round < 3; ++round) {
        for (uint32_t i = 0; i < 30; ++i) pcfluff_push_key(i + 1);
        for (uint32_t i = 0; i < 30; ++i) EXPECT_EQ(pcfluff_pop_key(), i + 1);
    }
    EXPECT_EQ(pcfluff_pop_key(), 0u);
}

TEST_F(Window, HeldArrowRepeatsTheMenuWordUntilKeyUp) {
    // Key events arrive through the pump, as the host delivers them.
    const uint32_t p0 = hl::pump_count();  // creating the window pumped once
    hl::script_key(p0 + 1, VK_UP, true);
    hl::script_key(p0 + 2, VK_UP, true, true);
    hl::script_key(p0 + 3, VK_UP, true, true);
    hl::script_key(p0 + 4, VK_UP, false);
    struct Step {
        uint32_t word, prev;
    } steps[] = {{JOY_UP, 0}, {JOY_UP, JOY_UP}, {JOY_UP, JOY_UP}, {0, JOY_UP}};
    for (const Step& s : steps) {
        winmain_pump_messages();
        EXPECT_EQ(MenuControllerWord, s.word) << hl::pump_count();
        EXPECT_EQ(MenuControllerPrevWord, s.prev) << hl::pump_count();
    }
    // Every key-down also went into the key ring.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pcfluff_pop_key(), VK_UP);
    EXPECT_EQ(pcfluff_pop_key(), 0u);
}

TEST_F(Window, MenuKeysOutsideAMatch) {
    struct Case {
        uint32_t vk;
        uint32_t word;  // menu word after the key-down
    } cases[] = {
        {VK_RETURN, JOY_BUTTON_A},
        {VK_ESCAPE, JOY_BUTTON_B},
        {'R', JOY_BUTTON_C},
        {VK_LEFT, JOY_LEFT},
        {VK_DOWN, JOY_DOWN},
        {'A', 0},
        {'5', 0},
        {112 /* F1 */, 0},
        {8 /* Backspace */, 0},
    };
    for (const Case& c : cases) {
        winmain_reset_input();
        down(c.vk);
        EXPECT_EQ(MenuControllerWord, c.word) << c.vk;
        EXPECT_EQ(pcfluff_pop_key(), c.vk) << c.vk;
        up(c.vk);
        EXPECT_EQ(MenuControllerWord, 0u) << c.vk;
        EXPECT_EQ(MenuControllerPrevWord, c.word) << c.vk;
    }
    // Q quits only with Ctrl held; letters with Ctrl do nothing else.
    down('Q');
    EXPECT_EQ(menu_quit_flag, 0);
    down(VK_CONTROL);
    down('W');
    EXPECT_EQ(menu_quit_flag, 0);
    down('Q');
    EXPECT_EQ(menu_quit_flag, 1);
    up(VK_CONTROL);
    EXPECT_EQ(menu_ctrl_down, 0);
    // Keys stay out of the match's flags.
    for (int vk = 0; vk < 256; ++vk) EXPECT_EQ(KeyFlags[vk], 0) << vk;
    // The mouse only resets the front end's pointer.
    menu_mouse_x = 5;
    menu_mouse_y = 6;
    winmain_window_proc(WINMSG_MOUSEMOVE, 0, 0);
    EXPECT_EQ(menu_mouse_x, 0);
    EXPECT_EQ(menu_mouse_y, 0);
}

TEST_F(Window, KeyFlagsDuringAMatch) {
    struct Case {
        const char* what;
        uint32_t vk;
        uint32_t flag;  // the flag it drives
        int simulate, replay;
        uint8_t after_down, after_up;
    } cases[] = {
        {"backspace", 8, 8, 0, 0, 1, 0},
        {"letter", 'S', 'S', 0, 0, 1, 0},
        {"space", 32, 32, 0, 0, 1, 0},
        {"pad 4 is left", 100, VK_LEFT, 0, 0, 1, 0},
        {"pad 8 is up", 104, VK_UP, 0, 0, 1, 0},
        {"1 is cleared by its reader", '1', '1', 0, 0, 1, 1},
        {"3 is cleared by its reader", '3', '3', 0, 0, 1, 1},
        {"backquote is cleared by its reader", VK_BACKQUOTE, VK_BACKQUOTE, 0, 0, 1, 1},
        {"F4", VK_F4, VK_F4, 0, 0, 1, 0},
        {"F4 in a simulated match", VK_F4, VK_F4, 1, 0, 0, 0},
        {"F4 during a replay", VK_F4, VK_F4, 0, 1, 0, 0},
        {"F7 has no flag", VK_F7, VK_F7, 0, 0, 0, 0},
        {"F8 has no flag", 119, 119, 0, 0, 0, 0},
        {"F12", 123, 123, 0, 0, 1, 0},
        {"unwatched digit", '0', '0', 0, 0, 0, 0},
        {"unwatched F10", 121, 121, 0, 0, 0, 0},
    };
    menu_in_match = 1;
    for (const Case& c : cases) {
        winmain_reset_input();
        menu_simulate_flag = int16_t(c.simulate);
        g_replay = c.replay;
        down(c.vk);
        EXPECT_EQ(KeyFlags[c.flag], c.after_down) << c.what;
        up(c.vk);
        EXPECT_EQ(KeyFlags[c.flag], c.after_up) << c.what;
        EXPECT_EQ(pcfluff_pop_key(), 0u) << c.what;  // no key ring in a match
        EXPECT_EQ(MenuControllerWord, 0u) << c.what;
    }
    // F7 toggles the debug page; Ctrl+Q does not quit during a match.
    menu_debug_flag = 0;
    down(VK_F7);
    EXPECT_EQ(menu_debug_flag, 1);
    down(VK_F7, true);
    EXPECT_EQ(menu_debug_flag, 0);
    down(VK_CONTROL);
    down('Q');
    EXPECT_EQ(menu_quit_flag, 0);
}

TEST_F(Window, ClosingTheWindowIsTheQuitMessage) {
    hl::script_close(hl::pump_count() + 2);
    winmain_pump_messages();
    EXPECT_EQ(winmain_quit_seen, 0);
    winmain_pump_messages();
    EXPECT_EQ(winmain_quit_seen, 1);
    EXPECT_FALSE(host::window_is_open());
    EXPECT_EQ(display_state.window_open, 0);
}

TEST_F(Window, MatchPumpReportsTheQuitAndLeavesTimerAndInputAlone) {
    menu_in_match = 1;
    winmain_running = 1;  // the front end's pump would now run the frame timer
    const uint32_t p0 = hl::pump_count();
    hl::script_key(p0 + 1, 'S', true);
    hl::script_close(p0 + 2);
    DT = 4242;
    EXPECT_EQ(winmain_dispatch_messages(), 1);
    EXPECT_EQ(KeyFlags['S'], 1);
    EXPECT_EQ(DT, 4242);
    EXPECT_EQ(winmain_dispatch_messages(), 0);  // the quit was taken
    EXPECT_EQ(winmain_quit_seen, 1);
    EXPECT_EQ(DT, 4242);
    winmain_running = 0;
}

TEST_F(Window, HiddenWindowHoldsThePumpUntilItIsBack) {
    const uint32_t p0 = hl::pump_count();
    hl::script_event(p0 + 1, host::Event{host::Event::hidden});
    hl::script_key(p0 + 5, 'X', true);
    hl::script_event(p0 + 9, host::Event{host::Event::shown});
    winmain_pump_messages();
    // One pump waited through the whole time away: the key came in, the pumps did not advance.
    EXPECT_EQ(hl::pump_count(), p0 + 1);
    EXPECT_EQ(pcfluff_pop_key(), uint32_t('X'));
    EXPECT_FALSE(host::window_is_hidden());
}

}  // namespace
