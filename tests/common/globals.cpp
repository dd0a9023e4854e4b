/*
 * Puts shared program state back to fixed values around each test, so that what one test sets here
 * does not carry into the next. install_globals_reset records the working folder and XDG_DATA_HOME
 * and adds a listener, which calls reset_globals before and after a test. It has to run before a
 * test changes either of them, since the recorded values are the ones restored.
 */
#include "tests/common/globals.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/debug.h"
#include "platform/display.h"
#include "platform/fileio.h"
#include "platform/heap.h"
#include "platform/host/headless.h"
#include "platform/host/host.h"
#include "platform/menu_flags.h"
#include "platform/timer.h"
#include "platform/winmain.h"

namespace gmtest {
namespace {

// What the process started with, taken before the first test.
struct Start {
    std::filesystem::path folder;
    bool has_data_home = false;
    std::string data_home;
};

Start& start() {
    static Start s;
    return s;
}

class GlobalsReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { reset_globals(); }
    void OnTestEnd(const ::testing::TestInfo&) override { reset_globals(); }
};

}  // namespace

void reset_globals() {
    // The heap is rebuilt only when its size differs or blocks are still allocated; otherwise the
    // existing one is kept.
    HeapStats heap = heap_stats();
    if (heap.arena_size != kTestHeapBytes || heap.allocated_blocks != 0) {
        heap_destroy();
        heap_create(kTestHeapBytes);
    }
    display_state = DisplayState{};
    datapath_reset();

    menu_in_match = 0;
    menu_quit_flag = 0;
    menu_debug_flag = 0;
    menu_simulate_flag = 0;
    menu_draw_origin_x = 0;
    menu_draw_origin_y = 0;
    menu_mouse_x = 0;
    menu_mouse_y = 0;
    menu_no_sound = 0;
    menu_music_buffer = nullptr;
    menu_era = 0;

    winmain_reset_input();
    winmain_running = 0;
    winmain_set_front_end(nullptr);
    winmain_set_replay_query(nullptr);
    winmain_set_debug_sink(nullptr);
    timer_set_clock(nullptr);

    host::headless::reset();
    host::use_backend(host::Backend::sdl);
    host::settings_set_path("");

    const Start& s = start();
    // Unset and empty are told apart: if the process started without the variable, it is removed,
    // not set to an empty text.
    if (s.has_data_home) {
        setenv("XDG_DATA_HOME", s.data_home.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    std::error_code ec;
    // An empty folder means that none was recorded, and the working folder is then left alone.
    if (!s.folder.empty() && std::filesystem::current_path(ec) != s.folder) std::filesystem::current_path(s.folder, ec);
}

void install_globals_reset() {
    Start& s = start();
    std::error_code ec;
    s.folder = std::filesystem::current_path(ec);
    const char* home = std::getenv("XDG_DATA_HOME");
    s.has_data_home = home != nullptr;
    s.data_home = home ? home : "";
    ::testing::UnitTest::GetInstance()->listeners().Append(new GlobalsReset);
}

}  // namespace gmtest
