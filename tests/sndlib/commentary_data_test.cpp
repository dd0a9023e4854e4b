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
#include "tests/sndlib/sound_fixture.h"

namespace {

Archive* g_archive = nullptr;
std::set<std::string> g_missing;
std::set<std::string> g_found;

uint32_t archive_reader(const char* name, void* destination, uint32_t room) {
    char path[300];
    std::snprintf(path, sizeof path, "%s", name);
    uint32_t n = fileio_archive_read_into(g_archive, path, destination, room);
    (n ? g_found : g_missing).insert(name);
    return n;
}

int32_t g_rand_value = 0;
int32_t fixed_rand() { return g_rand_value; }

class CommentaryDataTest : public sndtest::SoundTest {};

TEST_F(CommentaryDataTest, EverySentenceFindsAllItsWords) {
    const std::string path = std::string(GM_DATA_DIR) + "/comment/comment.fil";
    g_archive = fileio_archive_open(path.c_str());
    ASSERT_NE(g_archive, nullptr);
    Announcer ann{};
    ASSERT_EQ(ANN_init(&ann, archive_reader, 0, 0), 1);
    ANN_set_rand(fixed_rand);
    const char* w = "qb";
    auto done = [&] {
        if (ann.sound) SB_stop_buffer(&ann.sound);
        ANN_reset_group_skip();
    };
    // Twelve random values take every phrasing of every builder, with groups said and skipped.
    for (g_rand_value = 0; g_rand_value < 12; ++g_rand_value) {
        for (int team = 0; team <= 76; ++team) {
            ANN_set_teams(&ann, team, 76 - team);
            for (int side = 0; side < 2; ++side) {
                ANN_touchdown(&ann, w, side), done();
                ANN_fumble(&ann, w, w, side, 10), done();
                ANN_safety(&ann, w, side), done();
                ANN_timeout(&ann, side), done();
                ANN_penalty(&ann, w, side, team % 4), done();
                ANN_score(&ann, side, 10, 3), done();
                ANN_kick(&ann, w, side, w, 0, 20, 0, team % 3), done();
            }
        }
        for (int down = 1; down <= 4; ++down) {
            for (int to_go = 1; to_go <= 99; ++to_go) ANN_down_and_distance(&ann, down, to_go, 1 + to_go % 50, 0, nullptr), done();
            for (int yard = 1; yard <= 50; ++yard) ANN_down_and_distance(&ann, down, 5, yard, 1, w), done();
        }
        for (int yard = 1; yard <= 50; ++yard) {
            ANN_interception(&ann, w, yard), done();
            ANN_field_goal(&ann, 1, yard, yard % 2), done();
            ANN_field_goal(&ann, 0, yard, yard % 2), done();
            ANN_run_result(&ann, w, w, yard, yard - 25), done();
            for (int stage = 1; stage <= 2; ++stage) {
                for (int result = 0; result <= 3; ++result) {
                    for (int kind = 0; kind <= 2; ++kind) ANN_kick(&ann, w, 0, w, result, yard, stage, kind), done();
                }
            }
        }
        for (int quarter = 1; quarter <= 4; ++quarter) {
            for (int minutes = 0; minutes <= 15; ++minutes) {
                for (int seconds = 0; seconds <= 59; ++seconds) ANN_clock(&ann, 0, 20, quarter, minutes, seconds), done();
            }
        }
        for (int yards = 1; yards <= 100; ++yards) ANN_sack(&ann, w, w, yards), done();
        for (int high = 0; high <= 70; ++high) ANN_score(&ann, 0, high, high / 3), done();
        ANN_completion(&ann, w), done();
        ANN_incompletion(&ann, w, w, 0), done();
        ANN_incompletion(&ann, w, w, 1), done();
        ANN_conversion(&ann, 0), done();
        ANN_conversion(&ann, 1), done();
        ANN_injury(&ann, w), done();
    }
    std::string missing;
    for (const std::string& m : g_missing) missing += m + " ";
    EXPECT_EQ(missing, "");
    EXPECT_GT(g_found.size(), 400u);
    // The position words that name players without a recording.
    for (const char* p : {"qb", "hb", "fb", "te", "wr", "ce", "og", "ot", "dt", "cb", "sp", "de", "lb", "pu", "ki",
                          "pr", "kr"}) {
        std::string name = std::string(p) + ".raw";
        EXPECT_EQ(fileio_archive_exists(g_archive, name.data()), 1) << p;
    }
    // Every recording holds sound: long enough, clearly louder than silence (a word that could not
    // be spoken is written as silence) and not driven into the ends of the 8-bit range.
    std::vector<uint8_t> samples(ANN_PHRASE_BYTES);
    for (uint32_t i = 0; i < g_archive->root->file_count; ++i) {
        const ArchiveFileEntry& e = g_archive->root->files[i];
        EXPECT_GT(e.size, 1000u) << e.name;
        std::string path = e.name;
        const uint32_t n = fileio_archive_read_into(g_archive, path.data(), samples.data(), uint32_t(samples.size()));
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
    ANN_set_rand(nullptr);
    ANN_close(&ann);
    fileio_archive_close(g_archive);
}

}  // namespace
