/*
 * Archives are built in memory by archive_build_image, written to a temporary file and opened with
 * fileio_archive_open, so writer and reader are checked against each other. The layout and
 * corruption tests also read or patch raw header and directory bytes before the image reaches
 * disk. The fixture carries the temporary folder and two helpers, one to open an image and one to
 * turn a read into a comparable string. A non-null archive has to be closed by the test that
 * opened it. The last tests cover the writer's refusals and main_binary_search.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/archive.h"
#include "platform/archive_writer.h"
#include "platform/heap.h"
#include "tests/common/temp_dir.h"

namespace {

std::vector<uint8_t> bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Reads four bytes, lowest first, so 0C 00 00 00 gives 12. Each byte is widened before its shift
// because a promoted int could overflow at 24 bits. The caller must keep at + 3 inside the vector.
uint32_t u32(const std::vector<uint8_t>& v, size_t at) {
    return uint32_t(v[at]) | uint32_t(v[at + 1]) << 8 | uint32_t(v[at + 2]) << 16 | uint32_t(v[at + 3]) << 24;
}
// Overwrites four existing bytes in the order u32 reads them and never grows the vector. 5000
// (0x1388) is stored as 88 13 00 00.
void set32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i) v[at + size_t(i)] = uint8_t(x >> (8 * i));
}

class ArchiveTest : public ::testing::Test {
protected:
    gmtest::TempDir dir;
    // The file name is fixed, so a test works with one image at a time. The result is null for a
    // rejected image.
    Archive* open(const std::vector<uint8_t>& image) {
        std::string path = dir.write("arc.fil", std::vector<unsigned char>(image.begin(), image.end())).string();
        return fileio_archive_open(path.c_str());
    }
    static std::string read(Archive* a, std::string path) {
        char buf[256];
        std::memset(buf, '?', sizeof buf);
        uint32_t n = fileio_archive_read_into(a, path.data(), buf, sizeof buf);
        return n ? std::string(buf, n) : "<none>";
    }
};

TEST_F(ArchiveTest, RoundTripsFilesAtTheRootAndInNestedDirectories) {
    const std::vector<ArchiveWriterEntry> entries = {
        {"tdown.raw", bytes("touchdown")},      {"a.raw", bytes("A")},
        {"zed.raw", bytes("last of the root")}, {"t\\t0.raw", bytes("team zero")},
        {"t\\t1.raw", bytes("team one")},       {"t\\deep\\x\\y.raw", bytes("deep")},
        {"Upper.raw", bytes("case kept")},      {"empty.raw", {}},
    };
    Archive* a = open(archive_build_image(entries));
    ASSERT_NE(a, nullptr);
    for (const ArchiveWriterEntry& e : entries) {
        // An empty entry reads as 0 bytes, which the helper cannot tell from a missing one.
        if (e.data.empty()) continue;
        EXPECT_EQ(read(a, e.path), std::string(e.data.begin(), e.data.end())) << e.path;
        std::string p = e.path;
        EXPECT_EQ(fileio_archive_exists(a, p.data()), 1);
        EXPECT_EQ(p, e.path);  // the path is restored after the lookup
    }
    // These names must miss for different reasons: "upper.raw" differs from the stored "Upper.raw"
    // in case, "t0.raw" exists only under "t", and "t" and "t\\deep\\x" are directories, not
    // files.
    struct Missing {
        const char* path;
    } const missing[] = {{"nothere.raw"},     {"upper.raw"},  {"t0.raw"}, {"q\\t0.raw"},
                         {"t\\deep\\t0.raw"}, {"t\\deep\\x"}, {"t"},      {""}};
    for (const Missing& m : missing) {
        std::string p = m.path;
        EXPECT_EQ(fileio_archive_exists(a, p.data()), 0) << m.path;
        EXPECT_EQ(read(a, p), "<none>") << m.path;
        EXPECT_EQ(fileio_archive_read_alloc(a, p.data()), nullptr) << m.path;
    }
    std::string p = "t\\deep\\x\\y.raw";
    auto* block = static_cast<char*>(fileio_archive_read_alloc(a, p.data()));
    ASSERT_NE(block, nullptr);
    // The length is given because nothing here promises a NUL after the data. The block belongs to
    // the caller, who frees it with GM_FREE.
    EXPECT_EQ(std::string(block, 4), "deep");
    GM_FREE(block);
    fileio_archive_close(a);
}

TEST_F(ArchiveTest, ReadIntoSkipsAnEntryThatDoesNotFitAndLeavesTheBuffer) {
    Archive* a = open(archive_build_image({{"big.raw", std::vector<uint8_t>(100, 7)}, {"small.raw", bytes("ok")}}));
    ASSERT_NE(a, nullptr);
    char buf[10] = "untouched";
    std::string p = "big.raw";
    EXPECT_EQ(fileio_archive_read_into(a, p.data(), buf, sizeof buf), 0u);
    EXPECT_STREQ(buf, "untouched");
    p = "small.raw";
    // The limit equals the entry's size, so an exact fit must be accepted.
    EXPECT_EQ(fileio_archive_read_into(a, p.data(), buf, 2), 2u);
    fileio_archive_close(a);
}

TEST_F(ArchiveTest, BackToBackEntriesAreReadWhereTheLastReadEnded) {
    Archive* a = open(archive_build_image({{"a.raw", bytes("first")}, {"b.raw", bytes("second")}}));
    ASSERT_NE(a, nullptr);
    // No offset is negative, so -1 cannot be mistaken for a place where an earlier read ended.
    EXPECT_EQ(a->position, -1);
    EXPECT_EQ(read(a, "a.raw"), "first");
    const ArchiveFileEntry& b = a->root->files[1];
    // The five bytes of "first" end exactly where "second" begins, so the next read needs no seek.
    EXPECT_EQ(a->position, int64_t(b.offset));
    EXPECT_EQ(read(a, "b.raw"), "second");
    EXPECT_EQ(read(a, "a.raw"), "first");  // seeks back
    fileio_archive_close(a);
}

TEST_F(ArchiveTest, RootOnlyDirectoryIsTwelveBytesPlusTwelveAFile) {
    for (size_t f : {size_t(0), size_t(1), size_t(5)}) {
        std::vector<ArchiveWriterEntry> entries;
        for (size_t i = 0; i < f; ++i) entries.push_back({"w" + std::to_string(i) + ".raw", bytes("x")});
        auto image = archive_build_image(entries);
        // The first header field is the directory size: 12 bytes for the root and 12 for each
        // file, so five files give 72.
        EXPECT_EQ(u32(image, 0), 12 + 12 * f);
        Archive* a = open(image);
        ASSERT_NE(a, nullptr) << f;
        EXPECT_EQ(a->root->file_count, f);
        EXPECT_EQ(a->root->dir_count, 0u);
        EXPECT_EQ(a->root->dirs, nullptr);
        if (f == 0) {
            EXPECT_EQ(a->root->files, nullptr);
        }
        fileio_archive_close(a);
    }
}

TEST_F(ArchiveTest, CorruptArchivesAreRejected) {
    const auto good = archive_build_image({{"a.raw", bytes("aaaa")}, {"d\\b.raw", bytes("bbbb")}});
    const uint32_t good_d = u32(good, 0), good_p = u32(good, 4);
    // The two sizes fill the first 8 bytes and the name pool follows, so the directory starts at 8
    // plus the pool size.
    const size_t good_dir = 8 + good_p;
    // In the good image: root (name, S = 1, F = 1), entry a.raw, then node d with entry b.raw.
    struct Case {
        const char* what;
        // Each function breaks one thing. From the root's start, +4 and +8 hold the counts, and
        // the first file entry has its name at +12, data offset at +16 and size at +20. A name
        // offset of p is the first one outside a pool of p bytes, and root - 1 is the pool's last
        // byte.
        void (*damage)(std::vector<uint8_t>& v, size_t dir, uint32_t d, uint32_t p);
    } const cases[] = {
        {"too short for its sizes", [](auto& v, size_t, uint32_t, uint32_t) { v.resize(6); }},
        {"directory past the end", [](auto& v, size_t, uint32_t d, uint32_t) { set32(v, 0, d + 1000); }},
        {"pool past the end", [](auto& v, size_t, uint32_t, uint32_t p) { set32(v, 4, p + 100000); }},
        {"empty pool", [](auto& v, size_t, uint32_t, uint32_t) { set32(v, 4, 0); }},
        {"directory smaller than the root", [](auto& v, size_t, uint32_t, uint32_t) { set32(v, 0, 8); }},
        {"file count beyond the directory",
         [](auto& v, size_t root, uint32_t, uint32_t) { set32(v, root + 8, 0x10000000); }},
        {"subdirectory count beyond it",
         [](auto& v, size_t root, uint32_t, uint32_t) { set32(v, root + 4, 0xffffffff); }},
        {"name outside the pool", [](auto& v, size_t root, uint32_t, uint32_t p) { set32(v, root + 12, p); }},
        {"data past the end", [](auto& v, size_t root, uint32_t, uint32_t) { set32(v, root + 16, 0xfffffff0); }},
        {"size past the end", [](auto& v, size_t root, uint32_t, uint32_t) { set32(v, root + 20, 5000); }},
        {"pool without a final NUL", [](auto& v, size_t root, uint32_t, uint32_t) { v[root - 1] = 'x'; }},
        {"truncated data", [](auto& v, size_t, uint32_t, uint32_t) { v.resize(v.size() - 1); }},
    };
    for (const Case& c : cases) {
        // A fresh copy keeps the damage of one case out of the next.
        auto image = good;
        c.damage(image, good_dir, good_d, good_p);
        Archive* a = open(image);
        EXPECT_EQ(a, nullptr) << c.what;
        if (a) fileio_archive_close(a);
    }
    EXPECT_EQ(fileio_archive_open("no\\such\\archive.fil"), nullptr);
}

TEST_F(ArchiveTest, DirectoriesNestedTooDeeplyAreRejected) {
    std::string deep;
    for (uint32_t i = 0; i < ARCHIVE_MAX_DEPTH; ++i) deep += "d\\";
    Archive* a = open(archive_build_image({{deep + "x.raw", bytes("x")}}));
    EXPECT_EQ(a, nullptr);
    // Dropping one "d\\" leaves ARCHIVE_MAX_DEPTH - 1 folders, the deepest nesting that must still
    // open.
    deep.erase(0, 2);
    a = open(archive_build_image({{deep + "x.raw", bytes("x")}}));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(read(a, deep + "x.raw"), "x");
    fileio_archive_close(a);
}

// The writer reports a refusal as an empty image. A doubled separator makes an empty part, and a
// name cannot be both file and folder, whichever comes first.
TEST(ArchiveWriter, RefusesEmptyOrClashingParts) {
    EXPECT_TRUE(archive_build_image({{"a\\\\b.raw", {}}}).empty());
    EXPECT_TRUE(archive_build_image({{"a.raw", {}}, {"a.raw", {}}}).empty());
    EXPECT_TRUE(archive_build_image({{"a", {}}, {"a\\b", {}}}).empty());
    EXPECT_TRUE(archive_build_image({{"a\\b", {}}, {"a", {}}}).empty());
}

// The key comes first, so a negative result means it sorts before the element. The small test
// values keep the subtraction within int.
int compare_int(const void* key, const void* element) {
    return *static_cast<const int*>(key) - *static_cast<const int*>(element);
}

TEST(BinarySearch, FindsEveryElementAndNothingElse) {
    const int values[] = {10, 20, 30};
    for (int count = 0; count <= 3; ++count) {
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(main_binary_search(&values[i], values, sizeof(int), count, compare_int), i) << count;
        }
        // These keys fall below, between and above the elements, so each possible gap is tried at
        // every count from 0 to 3.
        for (int key : {5, 15, 25, 35}) {
            EXPECT_EQ(main_binary_search(&key, values, sizeof(int), count, compare_int), -1) << count << " " << key;
        }
    }
    // A negative count acts like an empty array, although 10 is the first element.
    EXPECT_EQ(main_binary_search(&values[0], values, sizeof(int), -1, compare_int), -1);
}

}  // namespace
