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
    const fs::path script = GM_SOURCE_DIR "/scripts/keys/test-picture.keys";
    ASSERT_EQ(run(script, dir.path() / "first"), 0);
    // Every 25th present, from the splashes through the test picture to the credits, and the
    // picture on screen when F6 went down at pump 300 (the 251st present: the splashes wait
    // between presents). Esc at pump 800 ended the credits before a 675th present.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path() / "first")) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected;
    for (int n = 25; n <= 650; n += 25) {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%06d.png", n);
        expected.push_back(name);
        if (n == 250) expected.push_back("frame-000251.png");
    }
    ASSERT_EQ(names, expected);

    gmtest::RgbPicture pic;
    ASSERT_TRUE(gmtest::read_png((dir.path() / "first" / "frame-000251.png").string(), &pic));
    ASSERT_EQ(pic.width, 640u);
    ASSERT_EQ(pic.height, 480u);
    // The test picture: palette blocks under a ramp (block 1 is a dark red, block 63 the brightest
    // red, block 255 white), with a panel of text in the middle on index 0.
    EXPECT_EQ(pic.at(40 + 20, 15), 0x070000u);
    EXPECT_EQ(pic.at(15 * 40 + 20, 3 * 30 + 15), 0xFF0000u);
    EXPECT_EQ(pic.at(15 * 40 + 20, 15 * 30 + 15), 0xFFFFFFu);
    EXPECT_EQ(pic.at(100, 160), 0x030000u);  // index 0, the ramp's darkest red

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
    ASSERT_EQ(run(GM_SOURCE_DIR "/scripts/keys/test-picture.keys", "relative-shots"), 0);
    EXPECT_TRUE(fs::exists(dir.path() / "relative-shots" / "frame-000251.png"));
}
