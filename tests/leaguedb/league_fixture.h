// A league test runs in its own working folder with a fresh season record, outside a match, and
// collects what the league database prints to the debug output.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "leaguedb/records.h"
#include "leaguedb/season.h"
#include "platform/debug.h"
#include "platform/fileio.h"
#include "platform/menu_flags.h"
#include "tests/common/temp_dir.h"

namespace gmtest {

inline std::string& debug_log() {
    static std::string log;
    return log;
}

class LeagueTest : public ::testing::Test {
protected:
    void SetUp() override {
        cwd_ = std::make_unique<CurrentDir>(dir_.path());
        statdb_default_season(&statdb_season);
        debug_log().clear();
        winmain_set_debug_sink([](const char* text) { debug_log() += text; });
    }
    void TearDown() override { cwd_.reset(); }

    std::filesystem::path path(const std::string& rel) const { return dir_.path() / rel; }
    std::uintmax_t file_size(const std::string& rel) const {
        std::error_code ec;
        auto n = std::filesystem::file_size(path(rel), ec);
        return ec ? 0 : n;
    }
    bool exists(const std::string& rel) const { return std::filesystem::exists(path(rel)); }
    void write_bytes(const std::string& rel, const std::vector<unsigned char>& bytes) const { dir_.write(rel, bytes); }
    std::vector<unsigned char> read_bytes(const std::string& rel) const {
        std::ifstream in(path(rel), std::ios::binary);
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
    }
    // Uses the kit's data set as the data root, so that "teamdat\<id>.dat" resolves to it.
    void use_data_set() const { datapath_push_root((std::string(GM_DATA_DIR) + "/").c_str()); }

    TempDir dir_;
    std::unique_ptr<CurrentDir> cwd_;
};

// A player record with the given id, names and attributes all set to one value.
inline PlayerRecord make_player(uint32_t id, const char* first, const char* last, int32_t attr_value = 60,
                                int32_t weight = 220) {
    PlayerRecord p;
    std::memset(&p, 0, sizeof p);
    p.id = id;
    std::strncpy(p.first_name, first, 15);
    std::strncpy(p.last_name, last, 15);
    for (PositionDepth& pd : p.pos) pd = {-1, 0};
    for (int32_t& a : p.attr) a = attr_value;
    p.weight = weight;
    p.age = 25;
    return p;
}

// A team source file of the given players; count_word overrides the stored count.
inline std::vector<unsigned char> source_file(const std::vector<PlayerRecord>& players, int64_t count_word = -1) {
    uint32_t n = count_word < 0 ? uint32_t(players.size()) : uint32_t(count_word);
    std::vector<unsigned char> bytes(4 + players.size() * sizeof(TeamSourceRecord), 0);
    std::memcpy(bytes.data(), &n, 4);
    for (size_t i = 0; i < players.size(); ++i) {
        unsigned char* rec = bytes.data() + 4 + i * sizeof(TeamSourceRecord);
        std::memcpy(rec, &players[i], SOURCE_IDENTITY_BYTES);
        std::memcpy(rec + SOURCE_IDENTITY_BYTES, &players[i].career, sizeof(PlayerStats));
    }
    return bytes;
}

}  // namespace gmtest
