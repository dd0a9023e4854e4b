/*
 * Drives the menu runtime frame by frame against a headless display and a fake clock, then
 * compares the events, positions and pictures that come out with exact expected numbers. A test
 * enters a screen, which builds the layer and its button bar, then feeds one key word per frame
 * and reads back one event. Much of the state is global (DT, the key words, the pending event, the
 * panel stack, the picture slots), so the fixture puts it in a known state before a test and the
 * panel tests close what they open. Panels stack above the screen's layer and take over input;
 * animations belong to a layer and are stepped by DT.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "front/flufflog.h"
#include "front/front_end.h"
#include "front/pcfluff.h"
#include "front/ui.h"
#include "platform/bytes.h"
#include "platform/display.h"
#include "platform/host/headless.h"
#include "platform/joystick.h"
#include "platform/menu_flags.h"
#include "platform/timer.h"

namespace {

constexpr uint32_t RIGHT = JOY_RIGHT;
constexpr uint32_t LEFT = 0x4;
constexpr uint32_t ENTER = JOY_BUTTON_A;
constexpr uint32_t ESC = JOY_BUTTON_B;

// Time stands still unless the runtime idles, and then it moves by just the amount asked for, so
// results don't depend on how fast the host runs.
uint32_t g_now = 0;
uint32_t fake_clock() { return g_now; }
void fake_idle(uint32_t ms) { g_now += ms; }

// The runtime over frames of a fixed DT (one sixtieth of a second), the keys in controller 0.
class UiRuntime : public ::testing::Test {
protected:
    // Must be repeatable within one test, since the table test below calls it again for each row.
    // The buffer is sized before its address goes into display_state, because a resize could move
    // it.
    void SetUp() override {
        host::headless::reset();
        host::use_backend(host::Backend::headless);
        timer_set_clock(fake_clock, fake_idle);
        screen.assign(WORK_BUFFER_BYTES, 0);
        display_state = DisplayState{};
        display_state.work_buffer = screen.data();
        ui_reset_runtime();
        ui_init_button_layout();
        cheat_reset_remembered_buttons();
        menu_reset_key_hook();
        menu_quit_flag = 0;
        DT = UI_STEP;
        DT60 = 65536;
        std::memset(ControllerWord, 0, sizeof ControllerWord);
    }
    void TearDown() override {
        std::memset(ControllerWord, 0, sizeof ControllerWord);
        // Globals outlive the fixture, so the fake clock is dropped and display_state loses its
        // pointer into screen before that vector is destroyed.
        timer_set_clock(nullptr);
        display_state = DisplayState{};
        current_screen = 0;
    }

    // The screen's layer and bar as the set-up leaves them, without its art.
    void enter(int32_t s, int32_t start = -1, bool pressed = false) {
        // With a negative start, ui_start_button picks the button and also overwrites pressed.
        // With an explicit start, the caller's pressed value is used as passed.
        current_screen = int16_t(s);
        ui_init_layer(&screen_layer);
        ui_activate_layer(&screen_layer);
        if (start < 0) start = ui_start_button(screen_table[s], &pressed);
        ui_build_button_list(s, start, pressed ? 1 : 0);
    }

    // One frame with these keys held; returns the event.
    ScreenEvent frame(uint32_t keys) {
        // DT is a shared global that Animations::step also writes, so it is set again for each
        // frame; otherwise a longer step could leak into the frame count.
        DT = UI_STEP;
        ControllerWord[0] = keys;
        ScreenEvent e{};
        ui_screen_frame(&e);
        DT = UI_STEP;
        return e;
    }

    ButtonList& bar() { return screen_layer.buttons; }
    std::vector<uint8_t> screen;
};

// One nonzero event with the zero-based frame it arrived in. The defaulted comparison lets whole
// vectors be checked at once, so an extra or late event fails as surely as a wrong one.
struct Seen {
    int32_t frame;
    uint16_t code;
    int16_t index;
    bool operator==(const Seen&) const = default;
};

// Makes a failed row readable: a highlight of button 1 in frame 0 prints as (0,4,1).
std::string show(const std::vector<Seen>& v) {
    std::string s;
    for (const Seen& e : v)
        s += "(" + std::to_string(e.frame) + "," + std::to_string(e.code) + "," + std::to_string(e.index) + ")";
    return s;
}

// The bar's events, a table of screens, start buttons and keys frame by frame.
TEST_F(UiRuntime, TheBarAnswersTheKeysFrameByFrame) {
    // In the first row Enter goes up in frame 5, but its release (code 1) is reported in frame 65,
    // after the pending choice has arrived in frame 64.
    struct Row {
        const char* what;
        int32_t screen;
        int32_t start;
        std::vector<uint32_t> keys;  // one word per frame; frames past the list hold nothing
        int32_t frames;
        std::vector<Seen> want;
        int32_t current_after;
    } rows[] = {
        // Pre Season: Right twice to the back button, Enter: 6 at once, 3 after 65,520 units
        // (sixty frames of 1,092), and nothing else while it is pending.
        {"back button",
         1,
         0,
         {RIGHT, 0, RIGHT, 0, ENTER},
         70,
         {{0, 4, 1}, {1, 1, 0}, {2, 4, 2}, {3, 1, 0}, {4, 6, 2}, {64, 3, 2}, {65, 1, 0}},
         2},
        // Season Play's second button opens a panel: 3 in the next frame, no 6.
        {"panel button", 2, 1, {ENTER}, 4, {{1, 3, 1}, {2, 1, 0}}, 1},
        // Team Screen's second button stays: 3 at once.
        {"stay button", 8, 1, {ENTER, ENTER, 0}, 4, {{0, 3, 1}, {2, 1, 0}}, 1},
        // Cancel chooses the last button as a select would.
        {"cancel picks last", 1, 0, {ESC}, 2, {{0, 6, 2}}, 2},
        // ... but not on the main screen.
        {"no cancel on the main screen", 0, 0, {ESC, 0}, 3, {{1, 1, 0}}, 0},
        // Held Right moves once; the next press wraps from the last button to the first.
        {"right wraps",
         8,
         2,
         {RIGHT, RIGHT, RIGHT, 0, RIGHT, 0, RIGHT},
         8,
         {{0, 4, 3}, {3, 1, 0}, {4, 4, 0}, {5, 1, 0}, {6, 4, 1}, {7, 1, 0}},
         1},
        {"left wraps", 8, 0, {LEFT}, 2, {{0, 4, 3}, {1, 1, 0}}, 3},
    };
    for (const Row& r : rows) {
        // gtest runs SetUp once per test, not per row. Without this call a row could inherit the
        // previous row's pending event, held keys or remembered button.
        SetUp();
        enter(r.screen, r.start);
        std::vector<Seen> seen;
        for (int32_t f = 0; f < r.frames; ++f) {
            const ScreenEvent e = frame(f < int32_t(r.keys.size()) ? r.keys[size_t(f)] : 0);
            // Code 0 means that nothing happened, so quiet frames leave no entry.
            if (e.code) seen.push_back({f, e.code, e.index});
        }
        EXPECT_EQ(seen, r.want) << r.what << ": " << show(seen);
        EXPECT_EQ(bar().current, r.current_after) << r.what;
    }
}

TEST_F(UiRuntime, ABackButtonIsRememberedButNeverStartsTheScreen) {
    enter(1, 2);
    frame(ENTER);
    // The button is remembered in the frame of the press, long before the delayed choice event
    // arrives.
    EXPECT_EQ(screen_table[1].remembered_button, 2);
    // Seeded with true so that the check below proves ui_start_button cleared it.
    bool pressed = true;
    EXPECT_EQ(ui_start_button(screen_table[1], &pressed), 0);
    EXPECT_FALSE(pressed);
    // A panel button is not remembered.
    enter(2, 1);
    frame(ENTER);
    EXPECT_EQ(screen_table[2].remembered_button, -1);
    // A remembered screen button starts pressed and settles on the highlight.
    screen_table[3].remembered_button = 1;
    EXPECT_EQ(ui_start_button(screen_table[3], &pressed), 1);
    EXPECT_TRUE(pressed);
    // No start is given, so the remembered button 1 and its pressed state come from
    // ui_start_button.
    enter(3);
    std::vector<int32_t> frames;
    for (int i = 0; i < 4; ++i) {
        // Sampled before the frame is run, so the first value, 5, is the state as built and the
        // second, 3, is the result of one frame.
        frames.push_back(bar().button[1].frame);
        frame(0);
    }
    EXPECT_EQ(frames, (std::vector<int32_t>{5, 3, 3, 3}));  // the first draw steps at once, twice
}

TEST_F(UiRuntime, DisablingTheCurrentButtonMovesOnWithoutChangingTheNextOnesFrame) {
    enter(8, 1);
    // Lets the highlight of button 1 finish at frame 3, so that its later fall to 0 can be seen.
    for (int i = 0; i < 4; ++i) frame(0);
    ASSERT_EQ(bar().button[1].frame, 3);
    // The highlight moves to button 2 at once, but that button's picture is still at 0 and starts
    // to change only when frames are drawn.
    ui_enable_button(1, 0);
    EXPECT_EQ(bar().current, 2);
    EXPECT_EQ(bar().button[2].frame, 0);
    for (int i = 0; i < 4; ++i) frame(0);
    EXPECT_EQ(bar().button[1].frame, 0);
    const ScreenEvent e = frame(LEFT);  // skips the disabled button
    EXPECT_EQ(e.code, EV_HIGHLIGHT);
    EXPECT_EQ(e.index, 0);
}

TEST_F(UiRuntime, TheNextEnabledButtonStopsAfterOneRound) {
    enter(8, 0);
    // The search starts at a disabled button here and still returns it: a full round without a hit
    // gives back the starting index instead of looping on.
    for (int32_t i = 0; i < 4; ++i) bar().button[i].enabled = 0;
    EXPECT_EQ(ui_next_enabled_button(&bar(), 2, 1), 2);
    EXPECT_EQ(ui_next_enabled_button(&bar(), 2, -1), 2);
    bar().button[0].enabled = 1;
    // Going forward from 2, the search passes 3, wraps and finds 0. The backward search from 0
    // passes 3, 2 and 1 and returns to 0.
    EXPECT_EQ(ui_next_enabled_button(&bar(), 2, 1), 0);
    EXPECT_EQ(ui_next_enabled_button(&bar(), 0, -1), 0);
}

TEST_F(UiRuntime, TheBarSlidesOutWhileALeavingChoiceIsPending) {
    enter(1, 2);
    frame(ENTER);
    EXPECT_EQ(bar_flash, 1);
    EXPECT_EQ(ui_screen_settled(), 0);
    int32_t moved_at = -1;
    // Eight frames bring the timer to 65,520 - 8 * 1,092 = 56,784, which is not yet below the
    // limit. The ninth leaves 55,692, and the tenth is the first to show an offset.
    for (int32_t f = 1; f < 60 && moved_at < 0; ++f) {
        frame(0);
        if (bar_offset > 0) moved_at = f;
    }
    // Below 56,784 of the 65,520 units: the tenth frame after the choice.
    EXPECT_EQ(moved_at, 10);
    // 411 is the resting height of the bar; the buttons move with it, so their y carries the same
    // offset.
    EXPECT_EQ(bar().button[0].y, 411 + bar_offset);
}

// --- pop-up panels -------------------------------------------------------------------------------

void picture_of_size(int32_t slot, int32_t w, int32_t h) {
    Picture& p = picture_slots[slot].picture;
    std::memset(&p, 0, sizeof p);
    // A PCX header stores the last column and row, not the size, so a width of 200 is written as
    // 199. The zeroed minimum corner makes the two agree.
    le_set_16(p.header + 8, uint32_t(w - 1));
    le_set_16(p.header + 10, uint32_t(h - 1));
}

TEST_F(UiRuntime, AnOwnedPanelRisesFromBelowItsButtonAndStops) {
    enter(8, 2);
    picture_of_size(10, 200, 120);
    // Width and height are passed as 0, so the size comes from the picture. The target is centred
    // across 640 and a third of the way down the spare height: (640 - 200) / 2 = 220 and (480 -
    // 120) / 3 = 120.
    ui_open_panel(10, 0, 0, 0, 0, 2);
    ASSERT_EQ(panel_depth, 1);
    PanelFrame& f = panel_stack[1];
    EXPECT_EQ(f.x, 270);
    EXPECT_EQ(f.y, 482);
    EXPECT_EQ(f.target_x, 220);
    EXPECT_EQ(f.target_y, 120);
    std::vector<int32_t> ys;
    // The limit of 40 frames turns a panel that fails to arrive into failed checks below rather
    // than an endless loop.
    for (int i = 0; i < 40 && (f.x != f.target_x || f.y != f.target_y); ++i) {
        EXPECT_EQ(frame(ENTER).code, 0);  // no input while it arrives
        ys.push_back(f.y);
    }
    EXPECT_EQ(f.x, 220);
    EXPECT_EQ(f.y, 120);
    EXPECT_EQ(ys.front(), 414);  // 482 - 68
    EXPECT_EQ(ys[1], 358);       // then 56, 44, 32, 20 and 8 a step
    EXPECT_EQ(ys[4], 262);
    EXPECT_EQ(ys[5], 254);
    ui_close_panel();
    // The slots are global, so this one is emptied for later tests, but only after the panel that
    // draws from it is closed.
    picture_slots[10] = PictureSlot{};
}

TEST_F(UiRuntime, APanelFromCodeEntersFromTheLeft) {
    enter(1, 0);
    picture_of_size(11, 300, 100);
    ui_open_panel(11, 0, 100, 0, 0, -1);
    PanelFrame& f = panel_stack[1];
    // Minus its own width: the panel starts just outside the left edge and travels to (640 - 300)
    // / 2 = 170.
    EXPECT_EQ(f.x, -300);
    EXPECT_EQ(f.y, 100);
    for (int i = 0; i < 80; ++i) frame(0);
    EXPECT_EQ(f.x, 170);
    EXPECT_EQ(f.y, (480 - 100) / 3);
    ui_close_panel();
    picture_slots[11] = PictureSlot{};
}

TEST_F(UiRuntime, APanelChoiceArrivesAfterTheSlideOutAndTheLastCloseRestoresTheScreen) {
    enter(1, 0);
    pcfluff_set_origin(0, 0);
    ui_open_panel(-1, 10, 20, 200, 100, -1);
    const UiRect rects[2] = {{10, 10, 40, 20}, {60, 10, 40, 20}};
    ui_add_panel_button(2, rects, 30, 1, 0);
    EXPECT_EQ(current_layer, &panel_stack[1].layer);
    // Input is ignored while the panel is moving in, so it has to arrive before the keys below can
    // count.
    for (int i = 0; i < 80; ++i) frame(0);
    ASSERT_EQ(panel_stack[1].x, panel_stack[1].target_x);
    EXPECT_EQ(frame(RIGHT).code, EV_HIGHLIGHT);
    EXPECT_EQ(frame(0).code, EV_RELEASED);
    // The choice is only queued here. The frame returns no event, and the code waits in
    // pending_event_code until the slide-out is over.
    EXPECT_EQ(frame(ENTER).code, 0);
    EXPECT_EQ(pending_event_code, EV_CHOSEN);
    int32_t got = -1, at = 0;
    for (int32_t f = 1; f <= 60 && got < 0; ++f) {
        const ScreenEvent e = frame(0);
        if (e.code == EV_CHOSEN) got = e.index, at = f;
    }
    EXPECT_EQ(got, 1);
    EXPECT_EQ(at, 50);  // 54,600 units
    // Two pixels beyond the 640 wide screen, so the panel ends fully out of sight.
    EXPECT_EQ(panel_stack[1].target_x, 642);
    EXPECT_GT(panel_stack[1].x, 200);  // slid away to the right meanwhile
    ui_close_panel();
    EXPECT_EQ(panel_depth, 0);
    EXPECT_EQ(current_layer, &screen_layer);
    EXPECT_EQ(menu_draw_origin_x, 0);
    EXPECT_EQ(menu_draw_origin_y, 0);
}

TEST_F(UiRuntime, ASecondCloseKeepsTheFirstOnesTimingAndAFifthPanelIsRefused) {
    enter(1, 0);
    ui_open_panel(-1, 0, 0, 100, 50, -1);
    ui_begin_close_panel();
    // One frame runs the timer down a little, so a second close that restarted it would show up as
    // a different value.
    frame(0);
    const int32_t timer = pending_event_timer;
    ui_begin_close_panel();
    EXPECT_EQ(pending_event_timer, timer);
    EXPECT_EQ(pending_event_code, EV_CLOSED);
    ui_close_panel();
    // The close begun above was cut short, so its countdown is cancelled before new panels open.
    pending_event_timer = UI_NO_EVENT;
    for (int i = 0; i < 5; ++i) ui_open_panel(-1, 0, 0, 100, 50, -1);
    EXPECT_EQ(panel_depth, PANEL_STACK);
    while (panel_depth > 0) ui_close_panel();
    EXPECT_EQ(current_layer, &screen_layer);
}

// --- animations ------------------------------------------------------------------------------------

class Animations : public UiRuntime {
protected:
    // Steps the layer's animations by one frame of `units` and returns the steps shown.
    int32_t step(int32_t i, int32_t units = UI_STEP) {
        // Draws the whole layer, so every animation in it advances, not just i. The result is the
        // picture number at the current step, or -1 when the animation shows nothing.
        DT = units;
        ui_draw_animations(screen_layer.animations, screen_layer.animation_count, 0);
        return anim_get_step(i) < 0 ? -1 : anim_get_step_picture(i, anim_get_step(i));
    }
};

TEST_F(Animations, RunForwardBackwardHoldLoopAndVanish) {
    enter(1, 0);
    // Pictures 14 to 22 give nine steps, 0 to 8. The first draw after the start already moves on
    // to step 1, so 15 is the first one seen.
    const int32_t a = ui_add_animation(10, 20, 1, 14, 22);
    EXPECT_EQ(anim_get_step(a), -1);
    anim_start(a);
    std::vector<int32_t> shown;
    for (int i = 0; i < 10; ++i) shown.push_back(step(a));
    EXPECT_EQ(shown, (std::vector<int32_t>{15, 16, 17, 18, 19, 20, 21, 22, 22, 22}));  // held
    // A target below the current step reverses the direction; eight frames lead from picture 22
    // back to 14.
    anim_set_target(a, 0);                                                             // backwards to step 0
    for (int i = 0; i < 8; ++i) step(a);
    EXPECT_EQ(anim_get_step_picture(a, anim_get_step(a)), 14);

    anim_set_mode(a, 0, 0, 0);  // without hold it vanishes at the target
    anim_set_target(a, 8);
    anim_set_step(a, 0);
    for (int i = 0; i < 8; ++i) step(a);
    EXPECT_EQ(anim_get_step(a), -1);

    const int32_t one = ui_add_animation(0, 0, 1, 5, 5);
    anim_set_mode(one, 1, 0, 0);
    anim_start(one);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(step(one), 5);  // a one-step loop shows every frame
}

TEST_F(Animations, ALongFrameTakesSeveralStepsUnlessSingleStep) {
    enter(1, 0);
    const int32_t a = ui_add_animation(0, 0, 1, 0, 9);
    const int32_t b = anim_copy(a);
    anim_set_mode(b, 0, 1, 1);
    anim_start(a);
    anim_start(b);
    // This single call steps both animations by three units of time: a moves three steps, while b,
    // in single-step mode, moves one.
    step(a, 3 * UI_STEP);
    EXPECT_EQ(anim_get_step(a), 3);
    EXPECT_EQ(anim_get_step(b), 1);
}

TEST_F(Animations, PathsAndLimits) {
    enter(1, 0);
    const int32_t a = ui_add_animation(0, 0, 1, 1, 5);
    // Five steps make four intervals, and fractions are cut off: step 1 is at 100 / 4 = 25 and 10
    // / 4 = 2, step 3 at 75 and 30 / 4 = 7.
    anim_set_path(a, 0, 0, 100, 10);
    std::vector<std::pair<int32_t, int32_t>> at;
    for (int32_t s = 0; s < 5; ++s) {
        anim_set_step(a, s);
        int32_t x = -1, y = -1;
        anim_get_position(a, &x, &y);
        at.emplace_back(x, y);
    }
    EXPECT_EQ(at, (std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {25, 2}, {50, 5}, {75, 7}, {100, 10}}));
    // Steps past 32 and animations past four are refused.
    anim_append_steps(a, 7, 40);
    EXPECT_EQ(screen_layer.animations[a].step_count, ANIM_STEPS);
    // The valid indices end at ANIM_STEPS - 1, so this is the first one past the end and must not
    // make the list grow.
    anim_set_step_picture(a, ANIM_STEPS, 3);
    EXPECT_EQ(screen_layer.animations[a].step_count, ANIM_STEPS);
    // A range that is too long is cut to the limit, yet the animation is still created.
    const int32_t b = ui_add_animation(0, 0, 1, 0, 100);
    EXPECT_EQ(screen_layer.animations[b].step_count, ANIM_STEPS);
    // With a and b in place, two copies fill the layer's four places. After that both ways of
    // adding return -1 and the count stays put.
    EXPECT_NE(anim_copy(a), -1);
    EXPECT_NE(anim_copy(a), -1);
    EXPECT_EQ(anim_copy(a), -1);
    EXPECT_EQ(ui_add_animation(0, 0, 1, 0, 1), -1);
    EXPECT_EQ(screen_layer.animation_count, UI_LAYER_ANIMATIONS);
}

}  // namespace
