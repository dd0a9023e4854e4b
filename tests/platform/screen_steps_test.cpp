#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/headless.h"

namespace {

namespace hl = host::headless;
using T = host::Event::Type;

struct Seen {
    uint32_t pump;
    T type;
    int32_t vk;
    bool operator==(const Seen&) const = default;
};

// Steps that wait for a screen of the front end: the reports of each frame decide when they play.
class ScreenSteps : public ::testing::Test {
protected:
    void SetUp() override {
        hl::reset();
        host::use_backend(host::Backend::headless);
        ASSERT_TRUE(host::window_open("t"));
    }
    void TearDown() override { host::window_close(); }

    // One frame: a pump and what it delivered, then the front end's report.
    void frame(int32_t screen, bool settled) {
        host::pump_started();
        host::Event e;
        while (host::poll_event(&e)) seen.push_back({hl::pump_count(), e.type, e.vk});
        host::screen_report(screen, visit, settled);
    }
    std::vector<Seen> seen;
    int32_t visit = 1;
};

TEST_F(ScreenSteps, StepsPlayInOrderOnlyOnTheirScreenAtRest) {
    std::string error;
    ASSERT_TRUE(
        hl::script_from_text("on 0 press Right\n"
                             "on 0 after 3 release Right\n"
                             "on 2 tap Enter\n",
                             &error))
        << error;
    frame(1, true);   // 1: another screen
    frame(0, false);  // 2: not at rest
    frame(0, true);   // 3: the press is played, delivered by pump 4
    frame(0, true);   // 4: one frame at rest for the release
    frame(2, true);   // 5: the release waits for screen 0
    frame(0, true);   // 6
    frame(0, true);   // 7: the third: the release, delivered by pump 8
    frame(2, false);  // 8
    frame(2, true);   // 9: the tap's press, delivered by 10, its release by 11
    frame(0, false);
    frame(0, false);
    frame(0, false);
    const std::vector<Seen> want = {
        {4, T::key_down, 39}, {8, T::key_up, 39}, {10, T::key_down, 13}, {11, T::key_up, 13}};
    EXPECT_EQ(seen, want);
    EXPECT_EQ(hl::screen_steps_left(), 0u);
    EXPECT_FALSE(host::script_failed());
}

TEST_F(ScreenSteps, AStepThatWaitsTooLongFailsAndClosesTheWindow) {
    std::string error;
    ASSERT_TRUE(hl::script_from_text("on 5 press A\non 0 press B\n", &error)) << error;
    // The frame that reports the step overdue queues the close, the next pump delivers it.
    for (uint32_t i = 0; i <= hl::SCREEN_STEP_LIMIT + 1; ++i) frame(0, true);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().type, T::close);
    EXPECT_TRUE(host::script_failed());
    EXPECT_EQ(hl::screen_steps_left(), 0u);  // nothing more is played
    for (const Seen& s : seen) EXPECT_NE(s.vk, 'B');
}

TEST_F(ScreenSteps, TheWindowWaitsForTheScreenStepsBeforeClosingWhenIdle) {
    hl::close_when_idle(2);
    std::string error;
    ASSERT_TRUE(hl::script_from_text("at 1 press A\non 3 press B\n", &error)) << error;
    for (int i = 0; i < 10; ++i) frame(1, true);
    for (const Seen& s : seen) EXPECT_NE(s.type, T::close);
    frame(3, true);
    for (int i = 0; i < 4; ++i) frame(3, true);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().type, T::close);
}

TEST_F(ScreenSteps, TheMainMenuKeyFileReads) {
    std::string error;
    EXPECT_TRUE(hl::script_from_file(GM_SOURCE_DIR "/scripts/keys/main-menu.keys", &error)) << error;
    EXPECT_GT(hl::screen_steps_left(), 30u);
}

}  // namespace
