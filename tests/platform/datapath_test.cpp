#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "platform/fileio.h"
#include "platform/heap.h"
#include "tests/common/temp_dir.h"
#include "tests/platform/debug_capture.h"

namespace {

// A run of the game in miniature: a working folder "work" beside a data root "cd".
class Resolver : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.path() / "work");
        std::filesystem::create_directories(dir.path() / "cd");
        root = (dir.path() / "cd").string() + "/";
        datapath_push_root(root.c_str());
    }
    std::string resolved(const char* name) {
        char buf[1024];
        return datapath_resolve(name, buf, sizeof buf) ? std::string(buf) : std::string("<none>");
    }
    void local(const std::string& rel, const std::string& text) { dir.write("work/" + rel, text); }
    void on_cd(const std::string& rel, const std::string& text) { dir.write("cd/" + rel, text); }

    gmtest::TempDir dir;
    std::string root;
};

TEST_F(Resolver, FindDirFindsEveryKnownNameAndNothingBetween) {
    for (int i = 0; i < DATADIR_COUNT; ++i) {
        std::string name = datapath_dir_name(i);
        if (i > 0) {
            EXPECT_LT(std::strcmp(datapath_dir_name(i - 1), name.c_str()), 0) << name;
        }
        std::string upper = name;
        for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
        DataDir* d = datapath_find_dir(upper.data());
        ASSERT_NE(d, nullptr) << name;
        EXPECT_STREQ(d->name, name.c_str());
        EXPECT_EQ(upper, name);  // lower-cased in place
        // Names just above and just below each entry are not in the table.
        std::string after = name + "!";
        std::string before = name.substr(0, name.size() - 1);
        EXPECT_EQ(datapath_find_dir(after.data()), nullptr) << after;
        if (!before.empty() && before != (i > 0 ? datapath_dir_name(i - 1) : "")) {
            EXPECT_EQ(datapath_find_dir(before.data()), nullptr) << before;
        }
    }
    for (const char* odd : {"", "a", "zzz", "front\\helm\\shadow", "..\\", "~"}) {
        std::string s = odd;
        EXPECT_EQ(datapath_find_dir(s.data()), nullptr) << odd;
    }
}

TEST_F(Resolver, LocalCopyWinsRootIsTheFallbackAndTheChoiceIsKept) {
    gmtest::CurrentDir cd(dir.path() / "work");
    local("front/font/font16.fnt", "local");
    on_cd("front/font/font16.fnt", "cd");
    on_cd("palettes/field.pal", "cd");

    EXPECT_EQ(resolved("front\\font\\FONT16.FNT"), "front\\font\\FONT16.FNT");
    EXPECT_EQ(datapath_is_local("front\\font"), 1);
    EXPECT_EQ(resolved("palettes\\FIELD.PAL"), root + "palettes\\FIELD.PAL");
    EXPECT_EQ(datapath_is_local("palettes"), 0);

    // The decision holds for the rest of the run, whatever happens to the files or the root.
    std::filesystem::remove(dir.path() / "work/front/font/font16.fnt");
    local("palettes/field.pal", "local now");
    datapath_push_root("/elsewhere/");
    EXPECT_EQ(resolved("front\\font\\FONT16.FNT"), "front\\font\\FONT16.FNT");
    EXPECT_EQ(datapath_open_read("front\\font\\FONT16.FNT"), INVALID_FILE_HANDLE);
    EXPECT_EQ(resolved("palettes\\FIELD.PAL"), "/elsewhere/palettes\\FIELD.PAL");
    datapath_pop_root();

    // Found nowhere: no result, and the directory is still open to a later probe.
    EXPECT_EQ(resolved("samples\\crowd.wav"), "<none>");
    on_cd("samples/crowd.wav", "cd");
    EXPECT_EQ(resolved("samples\\crowd.wav"), root + "samples\\crowd.wav");
}

TEST_F(Resolver, NamesWithoutFolderAndParentFolderStayLocal) {
    gmtest::CurrentDir cd(dir.path() / "work");
    on_cd("prefs.dat", "cd");
    on_cd("teamdat/team01.dat", "cd");
    EXPECT_EQ(resolved("prefs.dat"), "prefs.dat");
    EXPECT_EQ(resolved("..\\teamdat\\TEAM01.DAT"), "<none>");  // probed: neither place has it
    EXPECT_EQ(datapath_is_local(".."), 1);
    // A folder outside the known ones is probed on every open, never remembered.
    on_cd("extra/a.dat", "cd");
    EXPECT_EQ(resolved("extra\\a.dat"), root + "extra\\a.dat");
    local("extra/a.dat", "local");
    EXPECT_EQ(resolved("extra\\a.dat"), "extra\\a.dat");
    dir.write("work/../x.dat", "parent");
    EXPECT_EQ(resolved("..\\x.dat"), "..\\x.dat");
    uint32_t size = 0;
    void* block = fileio_load_file("..\\X.DAT", &size);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(size, 6u);
    EXPECT_EQ(std::memcmp(block, "parent", 6), 0);
    GM_FREE(block);
}

TEST_F(Resolver, SplitKeepsTheSeparatorOnTheFolder) {
    gmtest::CurrentDir cd(dir.path() / "work");
    on_cd("front/sound/click.wav", "x");
    char folder[512], file[64];
    ASSERT_EQ(datapath_resolve_split("front\\sound\\click.wav", folder, sizeof folder, file, sizeof file), 1);
    EXPECT_EQ(std::string(folder), root + "front\\sound\\");
    EXPECT_STREQ(file, "click.wav");
    // Buffers too small for the result give no result rather than a cut one.
    char tiny[8];
    EXPECT_EQ(datapath_resolve_split("front\\sound\\click.wav", tiny, sizeof tiny, file, sizeof file), 0);
}

TEST_F(Resolver, WildcardSearchProbesLikeOpening) {
    gmtest::CurrentDir cd(dir.path() / "work");
    on_cd("plays/0a001.ply", "1");
    on_cd("plays/0a002.ply", "2");
    on_cd("plays/a_very_long_play_file_name_indeed.ply", "3");
    FindContext ctx{};
    ASSERT_EQ(datapath_find_first("plays\\0A*.PLY", &ctx), 1);
    EXPECT_STREQ(ctx.name, "0a001.ply");
    EXPECT_EQ(datapath_is_local("plays"), 0);
    EXPECT_NE(datapath_find_next(&ctx), 0);
    EXPECT_STREQ(ctx.name, "0a002.ply");
    EXPECT_EQ(datapath_find_next(&ctx), 0);
    datapath_find_close(&ctx);

    // A name longer than the context's field is cut to fit, never written past it.
    ASSERT_EQ(datapath_find_first("plays\\a_very*", &ctx), 1);
    EXPECT_EQ(std::strlen(ctx.name), sizeof ctx.name - 1);
    datapath_find_close(&ctx);

    EXPECT_EQ(datapath_find_first("teams\\*.std", &ctx), 0);
}

TEST_F(Resolver, WholeFileRoutines) {
    gmtest::CurrentDir cd(dir.path() / "work");
    on_cd("data/ten.bin", "0123456789");

    uint32_t size = 99;
    EXPECT_EQ(fileio_load_file("data\\missing.bin", &size), nullptr);
    EXPECT_EQ(size, 99u);
    void* block = fileio_load_file("data\\TEN.BIN", &size);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(size, 10u);
    GM_FREE(block);

    char buf[16] = "untouched";
    EXPECT_EQ(fileio_read_into("data\\missing.bin", buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "untouched");
    EXPECT_EQ(fileio_read_into("data\\ten.bin", buf, 4), 0);  // larger than the buffer
    EXPECT_STREQ(buf, "untouched");
    EXPECT_EQ(fileio_read_into("data\\ten.bin", buf, sizeof buf), 1);
    EXPECT_EQ(std::memcmp(buf, "0123456789", 10), 0);

    char slice[4] = {};
    EXPECT_EQ(fileio_read_slice("data\\missing.bin", 0, 3, slice), -1);
    EXPECT_EQ(fileio_read_slice("data\\ten.bin", 7, 3, slice), 1);
    EXPECT_EQ(std::string(slice, 3), "789");
    EXPECT_EQ(fileio_read_slice("data\\ten.bin", 8, 3, slice), 0);  // runs past the end

    // Written files go to the name as given, relative to the current folder.
    EXPECT_EQ(fileio_save_file("season.dat", "abc", 3), 0);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "work/season.dat"));
    EXPECT_EQ(fileio_save_file("nofolder\\x.dat", "abc", 3), 1);
    fileio_write_file("team.dat", "abcd", 4);
    EXPECT_EQ(std::filesystem::file_size(dir.path() / "work/team.dat"), 4u);
    size = 0;
    block = fileio_read_file("team.dat", &size);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(size, 4u);
    GM_FREE(block);
}

TEST_F(Resolver, ReadThatComesUpShortGivesNull) {
    // Once "data" is known to be local, a name there opens without a probe; a folder of that name
    // opens but delivers none of the bytes its size promises.
    gmtest::CurrentDir cd(dir.path() / "work");
    local("data/real.bin", "x");
    ASSERT_EQ(resolved("data\\real.bin"), "data\\real.bin");
    std::filesystem::create_directories(dir.path() / "work/data/folder.bin");
    uint32_t size = 0;
    EXPECT_EQ(fileio_load_file("data\\folder.bin", &size), nullptr);
    EXPECT_GT(size, 0u);  // written as soon as the file was open
    size = 0;
    EXPECT_EQ(fileio_read_file("data\\folder.bin", &size), nullptr);
    EXPECT_EQ(size, 0u);  // written on success only
    EXPECT_EQ(heap_stats().allocated_blocks, 0u);
}

TEST_F(Resolver, RootStackLimits) {
    gmtest::DebugCapture capture;
    datapath_reset();
    char buf[64];
    datapath_current_root(buf, sizeof buf);
    EXPECT_STREQ(buf, "");
    datapath_pop_root();  // empty: refused, nothing breaks
    for (int i = 0; i < ROOT_STACK_SIZE + 1; ++i) datapath_push_root(("/r" + std::to_string(i) + "/").c_str());
    datapath_current_root(buf, sizeof buf);
    EXPECT_STREQ(buf, "/r4/");
    EXPECT_NE(capture.text().find("Root stack full"), std::string::npos);
    EXPECT_NE(capture.text().find("Root stack empty"), std::string::npos);
    // A long root is kept whole; only the caller's buffer bounds the copy.
    datapath_reset();
    std::string longroot = "/" + std::string(300, 'x') + "/";
    datapath_push_root(longroot.c_str());
    char small[16];
    datapath_current_root(small, sizeof small);
    EXPECT_EQ(std::string(small), longroot.substr(0, 15));
}

std::vector<unsigned char> anim_file(uint32_t count, uint32_t records) {
    std::vector<unsigned char> v = {uint8_t(count), uint8_t(count >> 8), uint8_t(count >> 16), uint8_t(count >> 24)};
    for (uint32_t i = 0; i < records; ++i) {
        uint32_t off = i * 100;
        unsigned char rec[12] = {uint8_t(off), uint8_t(off >> 8), 0, 0, 9, 9, 9, 9, uint8_t(10 + i), 20, 5, 0xFE};
        v.insert(v.end(), rec, rec + 12);
    }
    return v;
}

TEST_F(Resolver, AnimationTableCountIsCheckedAgainstTheFile) {
    gmtest::DebugCapture capture;
    gmtest::CurrentDir cd(dir.path() / "work");
    dir.write("cd/anims/anim32.def", anim_file(3, 3));
    dir.write("cd/anims/anim50.def", anim_file(1000000, 3));  // count larger than the file
    dir.write("cd/anims/anim68.def", std::vector<unsigned char>{1, 0});
    uint32_t count = 77;
    AnimFrame* t = fileio_load_anim_table(0, &count);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(count, 3u);
    EXPECT_EQ(t[2].offset, 200u);
    EXPECT_EQ(t[2].width, 12);
    EXPECT_EQ(t[2].height, 20);
    EXPECT_EQ(t[2].placement, 5);
    EXPECT_EQ(t[2].y_offset, -2);
    GM_FREE(t);
    for (int era : {1, 2, 3, 7}) {
        count = 77;
        EXPECT_EQ(fileio_load_anim_table(era, &count), nullptr) << era;
        EXPECT_EQ(count, 0u) << era;
    }
}

TEST(DataSet, KitWritesTheKnownFoldersTheProbeAndTheAnimationTables) {
    datapath_reset();
    std::string root = std::string(GM_DATA_DIR) + "/";
    datapath_push_root(root.c_str());
    gmtest::TempDir work;
    gmtest::CurrentDir cd(work.path());
    // The folders that only the match engine reads lie in the match's "game" folder.
    const std::set<std::string> match_dirs = {"anims", "art", "comment", "palettes", "plays", "samples", "teams"};
    for (int i = 0; i < DATADIR_COUNT; ++i) {
        std::string name = datapath_dir_name(i);
        if (name.rfind("..", 0) == 0) continue;
        std::string folder = name;
        for (char& c : folder)
            if (c == '\\') c = '/';
        const bool in_match = match_dirs.count(name) != 0;
        EXPECT_TRUE(std::filesystem::is_directory(root + (in_match ? "game/" : "") + folder)) << name;
        if (in_match) {
            EXPECT_FALSE(std::filesystem::exists(root + folder)) << name;
        }
    }
    EXPECT_TRUE(std::filesystem::exists(root + "gridmoor98.exe"));
    datapath_push_root((root + "game/").c_str());  // as a match runs
    for (int era = 0; era < 4; ++era) {
        uint32_t count = 0;
        AnimFrame* t = fileio_load_anim_table(era, &count);
        ASSERT_NE(t, nullptr) << era;
        EXPECT_GT(count, 0u);
        EXPECT_EQ(datapath_is_local("anims"), 0);
        GM_FREE(t);
    }
    datapath_reset();
}

}  // namespace
