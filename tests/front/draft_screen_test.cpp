// The Draft screen run headless on a small league: a whole draft with a user's team that hands
// its picks to the computer, and a draft left before its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "front/contseas.h"
#include "front/draftlog.h"
#include "tests/front/screen_driver.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> bytes_of(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class DraftScreen : public gmtest::ScreenRun {
protected:
    void SetUp() override {
        ScreenRun::SetUp();
        league_with_files(0);
        statdb_prefs.w[PREF_SEASON_PROGRESS] = 1;
    }
    // The slot of the user's team.
    int32_t own_slot(const char* owner) {
        for (int32_t s = 0; s < league_live_slots(); ++s) {
            if (!league_is_real_team(league_slots[s].team)) continue;
            std::snprintf(league_slots[s].owner_name, sizeof league_slots[s].owner_name, "%s", owner);
            league_slots[s].owner = 0;
            return s;
        }
        return -1;
    }
};

TEST_F(DraftScreen, AUsersTeamPicksByComputerForARoundThenForTheRestAndTheDraftEnds) {
    const int32_t mine = own_slot("Ada Lovelace");
    ASSERT_GE(mine, 0);
    // Enter everywhere: it starts each round and, on the user's turn, chooses the lit button.
    // The first turn of the user moves to "Auto Pick" (the computer picks until the round ends),
    // the second takes "Auto Draft" (the computer picks for the rest of the draft).
    std::vector<uint32_t> keys(400, gmtest::KEY_ENTER);
    keys.push_back(gmtest::KEY_QUIT);
    std::vector<int32_t> user_turn_rounds;
    bool moved = false;
    const int16_t r = run_screen(11, keys, nullptr, [&] {
        gmtest::ScreenDriver& d = gmtest::screen_driver();
        const bool user_turn =
            draft_pick_index >= 0 && draft_order[draft_pick_index] == mine && draft_auto_mode[mine] == 0;
        if (!user_turn) return;
        if (user_turn_rounds.empty() || user_turn_rounds.back() != draft_round) user_turn_rounds.push_back(draft_round);
        if (user_turn_rounds.size() == 1 && !moved) {
            d.keys[d.next] = gmtest::KEY_RIGHT;
            moved = true;
        }
    });
    EXPECT_EQ(r, 3);
    EXPECT_EQ(user_turn_rounds, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(draft_auto_mode[mine], 2);
    EXPECT_EQ(draft_round, DRAFT_ROUNDS);
    EXPECT_EQ(season_over_flag(), 0u);  // cleared when the draft ends
    EXPECT_EQ(draft_team_count, 0);

    // Every team took six of the new players; the fifty left over are free agents.
    const int32_t teams = league_format.w[FMT_REAL_TEAMS];
    std::vector<PlayerRecord> pool(size_t(6 * teams + 50));
    std::vector<PlayerRecord*> pointers;
    for (PlayerRecord& p : pool) pointers.push_back(&p);
    ASSERT_EQ(statdb_read_player_list(DRAFT_POOL_LIST, pointers.data(), int32_t(pool.size())), int32_t(pool.size()));
    std::set<uint32_t> rookies;
    for (const PlayerRecord& p : pool) rookies.insert(p.id);
    auto team = std::make_unique<TeamRecord>();
    for (int32_t s = 0; s < league_live_slots(); ++s) {
        if (!league_is_real_team(league_slots[s].team)) continue;
        ASSERT_EQ(statdb_read_team(league_slots[s].team, team.get()), 1);
        int32_t picks = 0;
        for (const PlayerRecord& p : team->slot) picks += p.id && rookies.count(p.id) ? 1 : 0;
        EXPECT_EQ(picks, DRAFT_ROUNDS) << "slot " << s;
    }
    std::vector<PlayerRecord> agents(FREE_AGENT_CAPACITY);
    std::vector<PlayerRecord*> agent_pointers;
    for (PlayerRecord& p : agents) agent_pointers.push_back(&p);
    const int32_t held = statdb_read_player_list(FREE_AGENT_LIST, agent_pointers.data(), FREE_AGENT_CAPACITY);
    int32_t left_over = 0;
    for (int32_t i = 0; i < held; ++i) left_over += rookies.count(agents[size_t(i)].id) ? 1 : 0;
    EXPECT_EQ(left_over, 50);
}

TEST_F(DraftScreen, AQuitBeforeTheEndWritesNoTeamAndTheNextRunReturnsToTheDraft) {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> before;
    for (const auto& entry : fs::directory_iterator(fs::current_path()))
        if (entry.path().extension() == ".tdf" && entry.path().stem() != "78")
            before.push_back({entry.path().filename(), bytes_of(entry.path())});
    ASSERT_FALSE(before.empty());
    // The first round begins, some picks are made, then the program is asked to quit.
    const int16_t r = run_screen(11, {gmtest::KEY_ENTER, gmtest::KEY_WAIT, gmtest::KEY_WAIT, gmtest::KEY_WAIT,
                                      gmtest::KEY_WAIT, gmtest::KEY_WAIT, gmtest::KEY_QUIT});
    EXPECT_EQ(r, 0);
    EXPECT_GE(draft_pick_index, 1);
    EXPECT_EQ(draft_round, 0);
    EXPECT_EQ(season_over_flag(), 1u);
    EXPECT_EQ(draft_team_count, 0);
    for (const auto& [name, bytes] : before) EXPECT_EQ(bytes_of(name), bytes) << name;
    EXPECT_FALSE(fs::exists("102.fpf"));
}

}  // namespace
