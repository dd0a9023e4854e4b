// The data set's commentary archive holds every word that the sentences can ask for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "Game/sndlib/announce.h"
#include "platform/archive.h"
#include "tests/sndlib/every_phrasing.h"
#include "tests/sndlib/sound_fixture.h"

namespace {

Archive* g_archive = nullptr;
std::set<std::string> g_missing;
std::set<std::string> g_found;

// As the engine reads its words: straight from the archive.
uint32_t archive_reader(char* name, void* destination, uint32_t room) {
    uint32_t n = fileio_archive_read_into(g_archive, name, destination, room);
    (n ? g_found : g_missing).insert(name);
    return n;
}

class CommentaryDataTest : public sndtest::SoundTest {};

TEST_F(CommentaryDataTest, EverySentenceFindsAllItsWords) {
    const std::string path = std::string(GM_DATA_DIR) + "/game/comment/comment.fil";
    g_archive = fileio_archive_open(path.c_str());
    ASSERT_NE(g_archive, nullptr);
    Announcer ann{};
    ASSERT_EQ(ANN_init(&ann, archive_reader, 0, 0), 1);
    // Every phrasing of every builder.
    sndtest::speak_every_phrasing(&ann, "qb", [&] {
        if (ann.sound) SB_stop_buffer(&ann.sound);
    });
    std::string missing;
    for (const std::string& m : g_missing) missing += m + " ";
    EXPECT_EQ(missing, "");
    EXPECT_GT(g_found.size(), 400u);
    // The position words that name players without a recording.
    for (const char* p :
         {"qb", "hb", "fb", "te", "wr", "ce", "og", "ot", "dt", "cb", "sp", "de", "lb", "pu", "ki", "pr", "kr"}) {
        std::string name = std::string(p) + ".raw";
        EXPECT_EQ(fileio_archive_exists(g_archive, name.data()), 1) << p;
    }
    // Every recording holds sound: long enough, clearly louder than silence (a word that could not
    // be spoken is written as silence) and not driven into the ends of the 8-bit range.
    std::vector<uint8_t> samples(ANN_PHRASE_BYTES);
    for (uint32_t i = 0; i < g_archive->root->file_count; ++i) {
        const ArchiveFileEntry& e = g_archive->root->files[i];
        EXPECT_GT(e.size, 1000u) << e.name;
        std::string entry = e.name;
        const uint32_t n = fileio_archive_read_into(g_archive, entry.data(), samples.data(), uint32_t(samples.size()));
        ASSERT_EQ(n, e.size) << e.name;
        int peak = 0;
        uint32_t clipped = 0;
        for (uint32_t k = 0; k < n; ++k) {
            peak = std::max(peak, std::abs(int(samples[k]) - 128));
            clipped += samples[k] == 0 || samples[k] == 255;
        }
        EXPECT_GE(peak, 32) << e.name;
        EXPECT_LE(clipped, n / 1000) << e.name;
    }
    ANN_close(&ann);
    fileio_archive_close(g_archive);
}

}  // namespace
