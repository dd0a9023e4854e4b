#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/display.h"
#include "platform/fileio.h"
#include "platform/heap.h"
#include "platform/host/headless.h"
#include "platform/host/host.h"
#include "platform/menu_flags.h"
#include "platform/timer.h"
#include "platform/winmain.h"
#include "tests/common/temp_dir.h"
#include "tests/platform/debug_capture.h"

namespace {

namespace hl = host::headless;

// State as it was while the front end ran. It has to be copied then: the work buffer, for one, is
// gone again when WinMain returns. The defaults stand for a front end that was never called.
struct FrontEndSeen {
    int runs = 0;
    std::string root;
    int32_t running = 0;
    bool buffer = false;
    bool host_clock = false;
};
// Global because the front end is a plain function without arguments and has no other way to hand
// its findings to the test.
FrontEndSeen g_seen;

// Returns at once, so WinMain goes straight on to its shutdown.
void fake_front_end() {
    ++g_seen.runs;
    char buf[512];
    datapath_current_root(buf, sizeof buf);
    g_seen.root = buf;
    g_seen.running = winmain_running;
    g_seen.buffer = display_state.work_buffer != nullptr;
    // Moving the clock first gives the comparison below something to prove: two clocks that both
    // stood at 0 would be equal too.
    host::headless::advance_clock(12345);
    g_seen.host_clock = timer_now_ms() == host::ticks_ms() && timer_now_ms() >= 12345;
}

// Gives an empty string when the file cannot be opened, so a missing file shows up as a failed
// comparison.
std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// One run of the game's entry on the headless host, with its own settings file, working folder
// and data root.
class StartUp : public ::testing::Test {
protected:
    // The heap is destroyed first because a test may end with one still alive. Only the path of
    // the settings file is set here, so every key is missing until a test or the run writes it.
    void SetUp() override {
        heap_destroy();
        host::use_backend(host::Backend::headless);
        host::settings_set_path((dir.path() / "config/settings.ini").string());
        setenv("XDG_DATA_HOME", (dir.path() / "share").c_str(), 1);
        dir.write("cd/gridmoor98.exe", "probe");
        cd_root = (dir.path() / "cd").string();
        g_seen = FrontEndSeen{};
        winmain_set_front_end(fake_front_end);
    }
    // The marker tells a key that is absent from one stored with an empty value.
    std::string setting(const char* key) {
        std::string v;
        return host::settings_read(key, &v) ? v : "<missing>";
    }

    gmtest::TempDir dir;
    // Declared after dir and so destroyed before it: a run makes a folder inside dir the current
    // one.
    gmtest::CurrentDir keep_folder{std::filesystem::current_path()};
    gmtest::DebugCapture capture;
    std::string cd_root;
};

TEST_F(StartUp, StoredRootRunsTheFrontEndAndShutsDownClean) {
    ASSERT_TRUE(host::settings_write(SETTING_ROOT, cd_root + "/"));
    EXPECT_EQ(WinMain(""), 0);
    EXPECT_EQ(g_seen.runs, 1);
    EXPECT_EQ(g_seen.root, cd_root + "/");
    EXPECT_EQ(g_seen.running, 1);
    EXPECT_TRUE(g_seen.buffer);
    EXPECT_TRUE(g_seen.host_clock);  // the frame timer runs on the host's (virtual) clock
    EXPECT_TRUE(hl::path_dialog_shown().empty());
    // The value is "1" while the display is being opened, as the display failure test shows, and a
    // clean end turns it to "0".
    EXPECT_EQ(setting(SETTING_IN_GAME), "0");
    // The working folder was made and entered.
    EXPECT_EQ(std::filesystem::current_path(), dir.path() / "share/gridmoor98");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "share/gridmoor98/game"));
    // Nothing left on the heap: the listing has no allocated block.
    EXPECT_NE(capture.text().find("Dumping allocated blocks:\n\nDumping free blocks:\n"), std::string::npos)
        << capture.text();
    // 16 MiB: 16 * 1024 * 1024 = 16777216.
    EXPECT_NE(capture.text().find("Total memory: 16777216\n"), std::string::npos);
    EXPECT_TRUE(capture.text().ends_with("Simple exit\n"));
    EXPECT_EQ(display_state.work_buffer, nullptr);
    EXPECT_FALSE(host::window_is_open());
}

// With no root stored, the one given on the command line is taken and stored without asking.
// DialogLoop passes an empty command line instead, and there the dialog appears.
TEST_F(StartUp, MissingKeyOffersTheInstalledDataSet) {
    std::string installed = cd_root + "/";
    EXPECT_EQ(WinMain(installed.c_str()), 0);
    EXPECT_EQ(g_seen.runs, 1);
    EXPECT_TRUE(hl::path_dialog_shown().empty());
    EXPECT_EQ(setting(SETTING_ROOT), installed);
}

TEST_F(StartUp, DialogLoop) {
    struct Answer {
        int32_t result;
        std::string text;
    };
    struct Case {
        const char* what;
        bool key_stored;
        std::string stored;              // the stored root, when key_stored
        std::vector<Answer> answers;     // the user's answers, in turn
        std::vector<std::string> shown;  // the texts the dialog showed, in turn
        bool runs;                       // the front end ran
        std::string root;                // the root it ran on / the stored root afterwards
    };
    const std::string longtext(300, 'x');
    // No separator at the end, so the cases can tell a root that was typed with one from a root
    // that had one added.
    const std::string cd = dir.path().string() + "/cd";
    Case cases[] = {
        {"key missing: empty text, the typed root gets its separator",
         false,
         "",
         {{host::DIALOG_OK, cd}},
         {""},
         true,
         cd + "\\"},
        {"root without trailing separator is used as it is, and fails",
         true,
         cd,
         {{host::DIALOG_OK, cd + "/"}},
         {cd},
         true,
         cd + "/"},
        {"OK with empty text becomes a single backslash",
         false,
         "",
         {{host::DIALOG_OK, ""}, {host::DIALOG_OK, cd}},
         {"", "\\"},
         true,
         cd + "\\"},
        {"an overlong root is refused and the dialog comes again",
         true,
         "/nowhere/",
         {{host::DIALOG_OK, longtext}, {host::DIALOG_CANCEL, ""}},
         {"/nowhere/", "/nowhere/"},
         false,
         "/nowhere/"},
        {"cancel", false, "", {{host::DIALOG_CANCEL, ""}}, {""}, false, "<missing>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the root stored by the case before, which would otherwise count as this case's
        // stored key.
        std::filesystem::remove_all(dir.path() / "config");
        hl::reset();
        g_seen = FrontEndSeen{};
        capture.text().clear();
        datapath_reset();
        if (c.key_stored) {
            ASSERT_TRUE(host::settings_write(SETTING_ROOT, c.stored));
        }
        // Queued in advance, as the dialog comes up inside WinMain. In the overlong case the first
        // answer is refused, the second showing still has "/nowhere/", and the cancel then leaves
        // that root stored.
        for (const Answer& a : c.answers) hl::answer_path_dialog(a.result, a.text);

        EXPECT_EQ(WinMain(""), 0);

        EXPECT_EQ(hl::path_dialog_shown(), c.shown);
        EXPECT_EQ(g_seen.runs, c.runs ? 1 : 0);
        EXPECT_EQ(setting(SETTING_ROOT), c.root);
        if (c.runs) {
            EXPECT_EQ(g_seen.root, c.root);
            EXPECT_EQ(setting(SETTING_IN_GAME), "0");
        } else {
            // Cancelled: nothing written, no window, the heap gone.
            EXPECT_EQ(setting(SETTING_IN_GAME), "<missing>");
            EXPECT_EQ(hl::frame_count(), 0u);
            EXPECT_FALSE(host::window_is_open());
            EXPECT_EQ(heap_stats().arena_size, 0u);
        }
        EXPECT_TRUE(capture.text().ends_with("Simple exit\n"));
        heap_destroy();
    }
}

// WinMain returns 0 here as well, so the exit code does not tell this end from a clean one. The
// setting left at "1", the absent "Simple exit" and the heap still allocated do.
TEST_F(StartUp, DisplayFailureEndsAtOnceWithInGameLeftSet) {
    ASSERT_TRUE(host::settings_write(SETTING_ROOT, cd_root + "/"));
    for (int stage = 0; stage < 2; ++stage) {
        SCOPED_TRACE(stage == 0 ? "window" : "video mode");
        hl::reset();
        // Each stage turns one failure on and the other off: stage 0 stops at the window, stage 1
        // gets past it and stops at the video mode.
        hl::fail_window_open(stage == 0);
        hl::fail_video_mode(stage == 1);
        capture.text().clear();
        datapath_reset();
        EXPECT_EQ(WinMain(""), 0);
        EXPECT_EQ(g_seen.runs, 0);
        EXPECT_EQ(setting(SETTING_IN_GAME), "1");
        EXPECT_EQ(capture.text().find("Simple exit"), std::string::npos);
        EXPECT_GT(heap_stats().arena_size, 0u);  // not destroyed
        EXPECT_FALSE(host::window_is_open());
        if (stage == 1) {
            // ffffffff is -1 printed as 32 bits in hexadecimal.
            EXPECT_NE(capture.text().find("Error ffffffff - change video mode\n\n"), std::string::npos);
        }
        // WinMain left this heap alive, so it is removed here before the next stage starts.
        heap_destroy();
    }
}

TEST_F(StartUp, IntroRunsOnlyAConfiguredPlayerWithAnArgumentVector) {
    ASSERT_TRUE(host::settings_write(SETTING_ROOT, cd_root + "/"));
    // Not configured: nothing runs (the data root's own programs are never started).
    dir.write("cd/front/intro/intro.smk", "movie");
    EXPECT_EQ(WinMain(""), 0);
    EXPECT_EQ(g_seen.runs, 1);

    // Configured: the player gets the movie as one argument, spaces and all.
    heap_destroy();
    // The script writes each argument in brackets on a line of its own, into a file named after
    // itself plus ".out". A path split at its space would give two lines, one ending in "cd]" and
    // one starting with "[root".
    std::filesystem::path player =
        dir.write("bin/player", "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > \"$0.out\"\n");
    ::chmod(player.c_str(), 0755);
    std::filesystem::create_directories(dir.path() / "cd root");
    dir.write("cd root/gridmoor98.exe", "probe");
    dir.write("cd root/front/intro/intro.smk", "movie");
    ASSERT_TRUE(host::settings_write(SETTING_ROOT, (dir.path() / "cd root").string() + "/"));
    ASSERT_TRUE(host::settings_write(SETTING_INTRO_PLAYER, player.string()));
    datapath_reset();
    EXPECT_EQ(WinMain(""), 0);
    // Read straight after WinMain returns, so the player must have finished by then.
    EXPECT_EQ(read_file(player.string() + ".out"),
              "[" + (dir.path() / "cd root/front/intro/intro.smk").string() + "]\n");
}

}  // namespace
