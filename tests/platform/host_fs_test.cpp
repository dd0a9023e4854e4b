/*
 * Checks file lookup for names written with backslashes and in any letter case: each part of a
 * path is matched against what the folder holds and comes back in its stored spelling. The folder
 * tests build a temporary tree, make it current and then ask with relative names.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/host/host_fs.h"
#include "tests/common/temp_dir.h"

namespace {

TEST(HostFs, MapsBackslashesAndAnyCase) {
    gmtest::TempDir dir;
    dir.write("front/font/font16.fnt", "x");
    // Declared after dir, so it is destroyed before it.
    gmtest::CurrentDir cd(dir.path());
    EXPECT_EQ(host::map_path("FRONT\\Font\\FONT16.FNT"), "front/font/font16.fnt");
    // A name that does not exist keeps its unmatched part as written.
    EXPECT_EQ(host::map_path("Front\\new\\Save.DAT"), "front/new/Save.DAT");
    EXPECT_EQ(host::map_path(dir.path().string() + "/FRONT/FONT"), dir.path().string() + "/front/font");
}

TEST(HostFs, WildcardsMatchWithoutCase) {
    // A '?' takes exactly one character and a '*' any number, even none. The pattern "*.*" needs a
    // real dot in the name.
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*.ply", "A01.PLY", true},     {"a0?.PLY", "a01.ply", true},
        {"a0?.ply", "a011.ply", false}, {"*", "", true},
        {"a*b*c", "axxbyyc", true},     {"a*b*c", "axxbyy", false},
        {"*.*", "noext", false},        {"0A*.ply", "0a5.ply", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host::wildcard_match(c.pattern, c.name), c.match) << c.pattern << " / " << c.name;
    }
}

TEST(HostFs, FindFilesListsMatchingFilesOnly) {
    gmtest::TempDir dir;
    dir.write("plays/0a1.ply", "x");
    dir.write("plays/0A2.PLY", "x");
    dir.write("plays/0b1.ply", "x");
    std::filesystem::create_directories(dir.path() / "plays" / "0a9.ply");  // a folder, not listed
    gmtest::CurrentDir cd(dir.path());
    auto names = host::find_files("PLAYS\\0a*.ply");
    ASSERT_EQ(names.size(), 2u);
    // The order is by character code, where 'A' comes before 'a'; the digits after them are not
    // reached.
    EXPECT_EQ(names[0], "0A2.PLY");
    EXPECT_EQ(names[1], "0a1.ply");
    EXPECT_TRUE(host::find_files("missing\\*.ply").empty());
}

// Folder listings are remembered between lookups once a folder has been left alone for a few
// seconds; a folder that changes after that is read again.
TEST(HostFs, LookupsSeeFilesAddedAndRemovedAfterAnEarlierLookup) {
    gmtest::TempDir dir;
    dir.write("plays/0a1.ply", "x");
    // Without this wait the folder would count as recently changed and be read each time, and the
    // remembered listing would never be put to the test.
    std::this_thread::sleep_for(std::chrono::milliseconds(4100));  // the folder settles
    gmtest::CurrentDir cd(dir.path());
    for (int k = 0; k < 2; ++k) {  // read, then remembered
        EXPECT_EQ(host::map_path("PLAYS\\0A1.PLY"), "plays/0a1.ply");
        EXPECT_EQ(host::find_files("plays\\*.ply"), (std::vector<std::string>{"0a1.ply"}));
    }
    dir.write("plays/0A2.PLY", "x");
    EXPECT_EQ(host::map_path("plays\\0a2.ply"), "plays/0A2.PLY");
    EXPECT_EQ(host::find_files("plays\\*.ply"), (std::vector<std::string>{"0A2.PLY", "0a1.ply"}));
    std::filesystem::remove(dir.path() / "plays" / "0a1.ply");
    // The file is gone, so its name comes back as written, while the folder's name is still
    // matched.
    EXPECT_EQ(host::map_path("plays\\0A1.ply"), "plays/0A1.ply");
    EXPECT_EQ(host::find_files("plays\\*.ply"), (std::vector<std::string>{"0A2.PLY"}));
}

}  // namespace
