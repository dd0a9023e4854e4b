// A front-end screen run headless in a test: the data set's art and team sources, a working
// folder of its own, and a driver that presses one key word at a time whenever the screen has
// been at rest for a while, noting after every present what the test wants to see.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "front/flufflog.h"
#include "front/front_end.h"
#include "front/pcfluff.h"
#include "front/ui.h"
#include "leaguedb/season.h"
#include "leaguedb/teamfile.h"
#include "platform/display.h"
#include "platform/fileio.h"
#include "platform/host/headless.h"
#include "platform/joystick.h"
#include "platform/menu_flags.h"
#include "platform/timer.h"
#include "tests/common/temp_dir.h"
#include "tests/front/league_state.h"

namespace gmtest {

constexpr uint32_t KEY_QUIT = 0xFFFFFFFF;
constexpr uint32_t KEY_WAIT = 0;  // no key: the screen runs on a while
constexpr uint32_t KEY_UP = JOY_UP, KEY_DOWN = JOY_DOWN, KEY_LEFT = JOY_LEFT, KEY_RIGHT = JOY_RIGHT;
constexpr uint32_t KEY_ENTER = JOY_BUTTON_A, KEY_ESC = JOY_BUTTON_B;

struct ScreenDriver {
    std::vector<uint32_t> keys;
    size_t next = 0;
    int32_t hold = 0;
    int32_t rest = 0;
    int32_t presents = 0;
    std::function<void()> watch;       // after every present
    std::function<void()> before_key;  // just before each key word goes down
};

inline ScreenDriver& screen_driver() {
    static ScreenDriver d;
    return d;
}

inline uint32_t& fake_now() {
    static uint32_t now = 0;
    return now;
}

// After every present: one key word at a time, held for two frames, once the screen has been at
// rest for twelve frames (its panels have slid in by then); a run that goes on too long stops.
inline void drive_screen() {
    ScreenDriver& d = screen_driver();
    if (d.watch) d.watch();
    if (++d.presents > 8000) menu_quit_flag = 1;
    if (d.hold > 0) {
        if (--d.hold == 0) ControllerWord[0] = 0;
        return;
    }
    if (!ui_screen_settled()) {
        d.rest = 0;
        return;
    }
    if (++d.rest < 12 || d.next >= d.keys.size()) return;
    d.rest = 0;
    if (d.before_key) d.before_key();
    const uint32_t k = d.keys[d.next++];
    if (k == KEY_QUIT) {
        menu_quit_flag = 1;
        return;
    }
    ControllerWord[0] = k;
    d.hold = 2;
}

class ScreenRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::memcpy(saved_, screen_table, sizeof saved_);
        host::headless::reset();
        host::use_backend(host::Backend::headless);
        timer_set_clock([] { return fake_now(); }, [](uint32_t ms) { fake_now() += ms; });
        screen_.assign(WORK_BUFFER_BYTES, 0);
        display_state = DisplayState{};
        display_state.work_buffer = screen_.data();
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
        current_screen = 0;
        previous_screen = -1;
        // No music starts: the screens ask for it when they change the era on view.
        kept_no_sound_ = menu_no_sound;
        menu_no_sound = 1;
        music_wanted = 0;
        statdb_default_prefs(&statdb_prefs);
        statdb_default_season(&statdb_season);
        DT = UI_STEP;
        DT60 = 65536;
        std::memset(ControllerWord, 0, sizeof ControllerWord);
    }
    void TearDown() override {
        pcfluff_set_frame_observer(nullptr);
        screen_driver() = ScreenDriver{};
        for (int32_t i = 0; i < screen_layer.list_box_count && i < LIST_BOXES; ++i)
            flufflis_free_items(&screen_layer.list_boxes[i].list);
        screen_layer.list_box_count = 0;
        ui_free_layer_lists(&screen_layer);
        pcfluff_free_all_pictures();
        pcfluff_free_screen_sounds();
        std::memcpy(screen_table, saved_, sizeof saved_);
        std::memset(ControllerWord, 0, sizeof ControllerWord);
        timer_set_clock(nullptr);
        datapath_reset();
        display_state = DisplayState{};
        menu_quit_flag = 0;
        current_screen = 0;
        league_pick = nullptr;
        pcfluff_stop_music();
        music_wanted = 0;
        menu_no_sound = kept_no_sound_;
        menu_era = 3;
        art_era = 2;
    }

    // Runs screen `s` on the keys (the last one should be KEY_QUIT); its result.
    int16_t run_screen(int32_t s, std::vector<uint32_t> keys, std::function<void()> watch = nullptr,
                       std::function<void()> before_key = nullptr) {
        screen_driver() = ScreenDriver{};
        screen_driver().keys = std::move(keys);
        screen_driver().watch = std::move(watch);
        screen_driver().before_key = std::move(before_key);
        pcfluff_set_frame_observer(drive_screen);
        menu_quit_flag = 0;
        current_screen = int16_t(s);
        const int16_t r = screen_table[s].handler(&screen_table[s]);
        pcfluff_set_frame_observer(nullptr);
        return r;
    }

    // The league of an era with its team files in the working folder.
    static void league_with_files(int32_t era) {
        fresh_league(era);
        for (int32_t s = 0; s < league_live_slots(); ++s)
            if (league_is_real_team(league_slots[s].team)) statdb_rebuild_team_file(league_slots[s].team);
    }

    std::vector<uint8_t> screen_;
    int32_t kept_no_sound_ = 0;
    ScreenRecord saved_[SCREEN_COUNT];
    TempDir dir_;
    CurrentDir keep_{dir_.path()};
};

}  // namespace gmtest
