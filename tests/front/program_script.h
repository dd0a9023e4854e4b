// The whole program run headless on a key script, with its settings and saved state in a
// folder of the test's own.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "front/front_end.h"
#include "front/pcfluff.h"
#include "platform/display.h"
#include "platform/fileio.h"
#include "platform/heap.h"
#include "platform/host/headless.h"
#include "platform/host/host.h"
#include "platform/keys.h"
#include "platform/menu_flags.h"
#include "platform/winmain.h"
#include "tests/common/temp_dir.h"

class ProgramScript : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("XDG_DATA_HOME", (dir.path() / "share").c_str(), 1);
        host::settings_set_path((dir.path() / "settings.ini").string());
    }
    void TearDown() override {
        heap_destroy();
        heap_create(64u * 1024u * 1024u);
        host::settings_set_path("");
        datapath_reset();
        display_state = DisplayState{};
        menu_quit_flag = 0;
        current_screen = 0;
    }

    // One start of the program, run to its end on the key script that `queue` loads (false and a
    // reason when it cannot), with Esc at `escape_pump` in case the credits still run. The script
    // must run to its last step. Afterwards the heap is fresh and no data folder is set.
    void run_program(const std::function<bool(std::string*)>& queue, uint32_t escape_pump) {
        heap_destroy();
        host::headless::reset();
        host::use_backend(host::Backend::headless);
        datapath_reset();
        winmain_reset_input();
        menu_quit_flag = 0;
        current_screen = 0;
        std::string error;
        EXPECT_TRUE(queue(&error)) << error;
        host::headless::script_key(escape_pump, VK_ESCAPE, true);
        winmain_set_front_end([] { menu_run_front_end(); });
        EXPECT_EQ(WinMain(GM_DATA_DIR "/"), 0);
        winmain_set_front_end(nullptr);
        EXPECT_FALSE(host::headless::script_failed());
        EXPECT_EQ(host::headless::screen_steps_left(), 0u) << "the script did not run to its end";
        heap_destroy();
        heap_create(64u * 1024u * 1024u);
        datapath_reset();
    }

    gmtest::TempDir dir;
    gmtest::CurrentDir keep{std::filesystem::current_path()};
};
