/*
 * Builds block files byte by byte and checks how they are registered, searched, emptied and
 * refused, first in memory and then as the face file on disk. A file is an 8-byte header, a
 * directory of 20-byte records and the data; no entry stores its size, so it must come from the
 * next record's offset or the end of the file. The in-memory tests share one global registry,
 * which has to be empty again after each test, and their buffers must outlive the registration.
 * The face tests instead point the data path at a temporary folder and write the file there before
 * they ask for a face.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "front/blkfile.h"
#include "platform/bytes.h"
#include "platform/fileio.h"
#include "platform/heap.h"
#include "tests/common/temp_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A block file written by hand: names, then each entry's bytes.
Bytes block_file(const std::vector<std::pair<std::string, Bytes>>& entries) {
    Bytes out{'B', 'L', 'K', 'F'};
    le_append_32(out, uint32_t(entries.size()));
    // Data starts right behind the directory: with two entries the first offset is 8 + 2 x 20 =
    // 48. Offsets count from the start of the file.
    uint32_t offset = uint32_t(8 + 20 * entries.size());
    for (const auto& [name, data] : entries) {
        char field[16] = {};
        // A name of 16 characters or more fills the field and leaves no terminating zero.
        std::memcpy(field, name.data(), std::min<size_t>(name.size(), 16));
        out.insert(out.end(), field, field + 16);
        le_append_32(out, offset);
        offset += uint32_t(data.size());
    }
    for (const auto& e : entries) out.insert(out.end(), e.second.begin(), e.second.end());
    return out;
}

// The registry is emptied in TearDown, while the buffers still exist, since members are destroyed
// only after it has run.
class BlockFiles : public ::testing::Test {
protected:
    void TearDown() override {
        while (blkfile_slot_count() > 0) blkfile_unregister(blkfile_slot_count() - 1);
    }
    // Registered files keep pointing at these buffers.
    std::vector<Bytes> held;
    int32_t add(Bytes b, uint32_t tag = 0) {
        // Moving a vector keeps its heap buffer, so the pointer registered below stays good while
        // the buffer sits in the list.
        held.push_back(std::move(b));
        return blkfile_register(held.back().data(), uint32_t(held.back().size()), tag);
    }
};

TEST_F(BlockFiles, EntriesAreFoundOnceByNameWithoutCaseOrPath) {
    held.reserve(8);
    ASSERT_EQ(add(block_file({{"back.pcx", {1, 2, 3}}, {"Button1.PRX", {4, 5}}, {"last.wav", {6, 7, 8, 9}}})), 0);
    uint32_t size = 0;
    uint8_t* p = blkfile_find_entry("front\\bkfile\\BUTTON1.prx", &size);
    ASSERT_NE(p, nullptr);
    // The three offsets are 68, 71 and 73, so this entry's size is 73 - 71 = 2.
    EXPECT_EQ(size, 2u);
    EXPECT_EQ(p[0], 4);
    // Taken once: a tag-0 file gives each entry one time.
    EXPECT_EQ(blkfile_find_entry("button1.prx", &size), nullptr);
    EXPECT_EQ(size, 0u);
    // The last entry runs to the end of the file.
    p = blkfile_find_entry("LAST.WAV", &size);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(p[3], 9);
    // A taken entry's emptied name does not answer an empty key.
    EXPECT_EQ(blkfile_find_entry("", &size), nullptr);
    EXPECT_EQ(blkfile_find_entry("dir\\", &size), nullptr);
    // Keys of 16 characters or more name nothing; nothing is read past a name.
    EXPECT_EQ(blkfile_find_entry("back.pcxback.pcxx", &size), nullptr);
    EXPECT_NE(blkfile_find_entry("Back.Pcx", &size), nullptr);
}

TEST_F(BlockFiles, OtherTagsKeepEntriesAndSearchStartsAtTheLastRegistered) {
    held.reserve(8);
    ASSERT_EQ(add(block_file({{"a.pcx", {1}}}), 1), 0);
    ASSERT_EQ(add(block_file({{"a.pcx", {2}}, {"b.pcx", {3}}}), 1), 1);
    uint32_t size = 0;
    // Asking twice shows that a file with tag 1 still has the entry after it was given out, unlike
    // one with tag 0.
    for (int i = 0; i < 2; ++i) {
        uint8_t* p = blkfile_find_entry("A.PCX", &size);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p[0], 2);  // the file registered last answers first
    }
    // The argument is a slot: slot 1 has two entries, and an unused slot counts as 0.
    EXPECT_EQ(blkfile_entry_count(1), 2u);
    EXPECT_EQ(blkfile_entry_count(7), 0u);
    // With -1 as the slot the entry comes from the file registered last, here "b.pcx". An index
    // past its two entries or an empty slot gives null.
    uint8_t* e = blkfile_get_entry(1, &size, -1);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(*e, 3);
    EXPECT_EQ(blkfile_get_entry(2, &size, -1), nullptr);
    EXPECT_EQ(blkfile_get_entry(0, &size, 5), nullptr);
    // Freeing a lower slot leaves a hole that the next file takes.
    EXPECT_NE(blkfile_unregister(0), nullptr);
    EXPECT_EQ(blkfile_unregister(0), nullptr);
    EXPECT_EQ(add(block_file({{"c.pcx", {4}}})), 0);
}

TEST_F(BlockFiles, TheRegistryHoldsTwentyFiles) {
    held.reserve(BLKFILE_SLOTS + 1);
    for (int i = 0; i < BLKFILE_SLOTS; ++i) ASSERT_EQ(add(block_file({{"x", {1}}})), i);
    EXPECT_EQ(add(block_file({{"x", {1}}})), BLKFILE_FULL);
    // Freed from the top, with holes below, the count still falls to 0.
    blkfile_unregister(3);
    blkfile_unregister(4);
    while (blkfile_slot_count() > 0) blkfile_unregister(blkfile_slot_count() - 1);
    EXPECT_EQ(blkfile_slot_count(), 0);
}

TEST_F(BlockFiles, DamagedFilesAreRefused) {
    // The sound file that each case spoils in one place. Its offsets are 48 and 50 and its length
    // is 51, with the offset fields at bytes 24 and 44.
    const Bytes good = block_file({{"a.pcx", {1, 2}}, {"b.pcx", {3}}});
    auto with = [&good](size_t at, std::initializer_list<uint8_t> bytes) {
        Bytes b = good;
        std::copy(bytes.begin(), bytes.end(), b.begin() + ptrdiff_t(at));
        return b;
    };
    // Each change breaks one rule. A count of 3 needs a directory of 68 bytes in a file of 51, and
    // a first offset of 51 does not lie past the end but comes after the second one, 50.
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"wrong magic", with(0, {'B', 'L', 'K', 'X'})},
        {"too short for the header", Bytes{'B', 'L', 'K', 'F', 1}},
        {"count past the file", with(4, {3, 0, 0, 0})},
        {"huge count", with(4, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"offset inside the directory", with(8 + 16, {10, 0, 0, 0})},
        {"offset past the end", with(8 + 20 + 16, {0xFF, 0, 0, 0})},
        {"offsets out of order", with(8 + 16, {51, 0, 0, 0})},
        {"name without its end",
         with(8, {'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a'})},
    };
    held.reserve(cases.size() + 1);
    for (const auto& [what, bytes] : cases) {
        EXPECT_EQ(add(bytes), BLKFILE_REFUSED) << what;
    }
    // A refused file must not use up a slot, so the good one that follows gets slot 0. That it is
    // accepted also shows that the refusals came from the changes.
    EXPECT_EQ(blkfile_slot_count(), 0);
    EXPECT_EQ(add(good), 0);
    // An empty directory is a valid file without entries.
    EXPECT_EQ(add(block_file({})), 1);
}

class Faces : public ::testing::Test {
protected:
    void SetUp() override {
        datapath_reset();
        datapath_push_root((dir.path().string() + "/").c_str());
    }
    void TearDown() override {
        bkface_free_face();
        datapath_reset();
    }
    void write_faces(const Bytes& b) {
        std::filesystem::create_directories(dir.path() / "front" / "pfaces");
        // The stream is a temporary that closes at the end of the statement, so the bytes are on
        // disk before a face is loaded. Writing again replaces the old file.
        std::ofstream(dir.path() / "front" / "pfaces" / "pfaces.blk", std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    }
    gmtest::TempDir dir;
};

TEST_F(Faces, AFaceIsFoundByItsGroupsPrefixAndTwoDigits) {
    const std::string g1 = bkface_prefix(1), g29 = bkface_prefix(29);
    // A face number is the group times 100 plus the two digits, so 107 is "_07" in group 1 and
    // 2903 is "_03" in group 29. Entries 07 and 70 would show swapped digits, and each has its own
    // size so that a mix-up is seen.
    write_faces(block_file({{g1 + "_07.prx", {7, 7}},
                            {"zzz_00.prx", {0}},
                            {g1 + "_70.prx", {70, 70, 70}},
                            {std::string(g29) + "_03.PRX", {3, 3, 3, 3, 3}}}));
    uint32_t size = 0;
    uint8_t* f = bkface_load_face(107, &size);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(size, 2u);
    EXPECT_EQ(f[0], 7);
    f = bkface_load_face(170, &size);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(size, 3u);
    f = bkface_load_face(2903, &size);  // the last entry, upper-case name
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(size, 5u);
    // These fail for different reasons: groups with no entry here, a negative number, and 108,
    // whose group exists but has no "_08". The size must be reset to 0, not left from the face
    // before.
    for (int32_t none : {3000, 3007, 9999, -1, 108, 7}) {
        EXPECT_EQ(bkface_load_face(none, &size), nullptr) << none;
        EXPECT_EQ(size, 0u);
    }
}

TEST_F(Faces, ADamagedFaceDirectoryGivesNoFace) {
    const std::string key = std::string(bkface_prefix(0)) + "_01.prx";
    // The second entry gives the first a following offset, so the face's size depends on a
    // directory record that can be spoilt, and not on the end of the file.
    Bytes b = block_file({{key, {1, 2, 3}}, {"pad", {4}}});
    le_set_32(b.data() + 4, 1000000);  // a count past the file
    write_faces(b);
    uint32_t size = 0;
    EXPECT_EQ(bkface_load_face(1, &size), nullptr);
    b = block_file({{key, {1, 2, 3}}, {"pad", {4}}});
    // The face starts at 48, so a next offset of 2 would make its size negative.
    le_set_32(b.data() + 8 + 20 + 16, 2);  // the next offset before this one
    write_faces(b);
    EXPECT_EQ(bkface_load_face(1, &size), nullptr);
    write_faces(Bytes{'B', 'L'});
    EXPECT_EQ(bkface_load_face(1, &size), nullptr);
}

}  // namespace
