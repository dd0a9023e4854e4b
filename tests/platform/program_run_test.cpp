#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/host/host.h"
#include "tests/common/temp_dir.h"
#include "tests/platform/program_env.h"
#include "tests/platform/png_read.h"

namespace {

namespace fs = std::filesystem;

using gmtest::EnvSet;

std::vector<uint8_t> bytes_of(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The game program itself, driven by a key file and writing its frames, as a person checking a
// build would run it without a display.
class ProgramRun : public ::testing::Test {
protected:
    // Runs the program with the script and a shots folder; its exit code.
    int32_t run(const fs::path& script, const fs::path& shots) {
        EnvSet a("GRIDMOOR98_SCRIPT", script.string());
        EnvSet b("GRIDMOOR98_SHOTS", shots.string());
        EnvSet c("XDG_DATA_HOME", (dir.path() / "share").string());
        EnvSet d("XDG_CONFIG_HOME", (dir.path() / "config").string());
        EnvSet e("SDL_AUDIODRIVER", "dummy");
        int64_t id = host::program_start({GM_BIN_DIR "/gridmoor98"});
        EXPECT_NE(id, 0);
        int32_t code = -1;
        EXPECT_EQ(host::program_wait(id, &code), id);
        return code;
    }
    gmtest::TempDir dir;
};

TEST_F(ProgramRun, KeyFileDrivesTheGameAndItsFramesAreWrittenTheSameEveryRun) {
    // The menu at rest, the highlight moved right, Pre Season entered and left again, and Quit.
    const fs::path script = dir.write("menu.keys",
                                      "on 0 after 10 shot\n"
                                      "on 0 tap Right\n"
                                      "on 0 after 6 shot\n"
                                      "on 0 tap Enter\n"
                                      "on 1 after 10 tap Esc\n"
                                      "on 0 after 10 tap Left\n"
                                      "on 0 tap Left\n"
                                      "on 0 after 6 tap Enter\n");
    ASSERT_EQ(run(script, dir.path() / "first"), 0);
    // The settled frame of every screen visit and the pictures the steps asked for.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path() / "first")) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"screen-00-v0001.png", "screen-00-v0003.png", "screen-01-v0002.png",
                                               "step-0001.png", "step-0003.png"}));

    // The menu at rest with its first button lit, then with the highlight moved right.
    gmtest::RgbPicture at_rest, moved;
    ASSERT_TRUE(gmtest::read_png((dir.path() / "first" / "step-0001.png").string(), &at_rest));
    ASSERT_TRUE(gmtest::read_png((dir.path() / "first" / "step-0003.png").string(), &moved));
    ASSERT_EQ(at_rest.width, 640u);
    ASSERT_EQ(at_rest.height, 480u);
    const uint32_t era_lit = at_rest.at(130, 425), pre_season = at_rest.at(236, 425);
    EXPECT_NE(era_lit, pre_season);
    EXPECT_EQ(moved.at(236, 425), era_lit);     // the second button lit now
    EXPECT_EQ(moved.at(130, 425), pre_season);  // and the first as the others

    // The same key file gives the same frames, byte for byte.
    ASSERT_EQ(run(script, dir.path() / "second"), 0);
    for (const std::string& name : names) {
        EXPECT_EQ(bytes_of(dir.path() / "first" / name), bytes_of(dir.path() / "second" / name)) << name;
    }
}

TEST_F(ProgramRun, AKeyFileThatCannotBeUsedStopsTheProgramAtOnce) {
    const fs::path bad = dir.write("bad.keys", "at 10 press Ctrl\nat 11 press Kwerty\n");
    EXPECT_EQ(run(bad, dir.path() / "shots"), 2);
    EXPECT_EQ(run(dir.path() / "missing.keys", dir.path() / "shots"), 2);
    EXPECT_FALSE(fs::exists(dir.path() / "share"));  // the game never started
}

}  // namespace

TEST_F(ProgramRun, AShotsFolderNamedFromTheStartingFolderIsTheOneWritten) {
    // The game makes its data folder current at start-up; a relative shots folder still means the
    // folder below the one the program was started from.
    gmtest::CurrentDir keep{fs::current_path()};
    fs::current_path(dir.path());
    const fs::path script = dir.write("menu.keys", "on 0 after 5 shot\non 0 tap Right\non 0 after 5 shot\n");
    ASSERT_EQ(run(script, "relative-shots"), 0);
    EXPECT_TRUE(fs::exists(dir.path() / "relative-shots" / "step-0001.png"));
    EXPECT_TRUE(fs::exists(dir.path() / "relative-shots" / "step-0003.png"));
}
