// A whole 1997 season played by the game program from its key script, twice: both runs must play
// the same season, the same play-offs and the same draft into the same next season.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "leaguedb/records.h"
#include "leaguedb/season.h"
#include "leaguedb/teamfile.h"
#include "platform/host/host.h"
#include "tests/common/temp_dir.h"
#include "tests/platform/program_env.h"

namespace {

namespace fs = std::filesystem;
using gmtest::EnvSet;

std::vector<uint8_t> bytes_of(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    if (!fs::exists(folder)) return names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

class WholeSeason : public ::testing::Test {
protected:
    // Starts the program on the script with a working folder of its own; its id.
    int64_t start(const std::string& name) {
        // One-minute quarters keep the season's 270 simulated games short; the league starts new.
        fs::create_directories(league(name));
        {
            gmtest::CurrentDir cwd(league(name));
            Preferences prefs{};
            SavedUser users[SAVED_USERS]{};
            statdb_default_prefs(&prefs);
            prefs.w[PREF_QUARTER_MINUTES] = 1;
            EXPECT_EQ(statdb_write_prefs(&prefs, users), 1);
        }
        EnvSet a("GRIDMOOR98_SCRIPT", GM_SOURCE_DIR "/scripts/keys/whole-season.keys");
        EnvSet b("GRIDMOOR98_SHOTS", (dir.path() / name / "shots").string());
        EnvSet c("XDG_DATA_HOME", (dir.path() / name / "share").string());
        EnvSet d("XDG_CONFIG_HOME", (dir.path() / name / "config").string());
        EnvSet e("SDL_AUDIODRIVER", "dummy");
        const int64_t id = host::program_start({GM_BIN_DIR "/gridmoor98"});
        EXPECT_NE(id, 0);
        return id;
    }
    static int32_t finish(int64_t id) {
        int32_t code = -1;
        EXPECT_EQ(host::program_wait(id, &code), id);
        return code;
    }
    fs::path league(const std::string& name) { return dir.path() / name / "share" / "gridmoor98"; }
    gmtest::TempDir dir;
};

TEST_F(WholeSeason, TwoRunsPlayTheSameSeasonPlayOffsAndDraftIntoTheNextSeason) {
    // The two runs go side by side: a season takes minutes under the sanitizers.
    const int64_t first = start("first");
    const int64_t second = start("second");
    ASSERT_EQ(finish(first), 0);
    ASSERT_EQ(finish(second), 0);

    // The same frames: Season Play, the result boards, the table week by week, the bracket
    // round by round, the champion pop-up and the draft board.
    const std::vector<std::string> shots = names_in(dir.path() / "first" / "shots");
    EXPECT_EQ(shots, names_in(dir.path() / "second" / "shots"));
    EXPECT_GT(shots.size(), 40u);
    for (const std::string& s : shots)
        EXPECT_EQ(bytes_of(dir.path() / "first" / "shots" / s), bytes_of(dir.path() / "second" / "shots" / s)) << s;

    // The same league files: the new season, every team with its draft picks, the free agents
    // and the draft pool.
    const std::vector<std::string> files = names_in(league("first"));
    EXPECT_EQ(files, names_in(league("second")));
    for (const std::string& f : files) {
        if (fs::is_directory(league("first") / f)) continue;
        EXPECT_EQ(bytes_of(league("first") / f), bytes_of(league("second") / f)) << f;
    }

    // The next season has begun: week 0, nothing played.
    gmtest::CurrentDir cwd(league("first"));
    Preferences prefs{};
    SavedUser users[SAVED_USERS]{};
    ASSERT_EQ(statdb_read_prefs(&prefs, users), 1);
    EXPECT_EQ(prefs.w[PREF_SEASON_PROGRESS], 0u);
    auto season = std::make_unique<SeasonRecord>();
    auto playbooks = std::make_unique<Playbook[]>(SAVED_USERS);
    ASSERT_EQ(statdb_read_season(season.get(), playbooks.get()), 1);
    EXPECT_EQ(season->week, 0);
    EXPECT_EQ(season->game_index, 0);

    // The draft: 6 x 30 + 50 new players; each was taken by one team or became a free agent,
    // and exactly 50 were left over.
    const int32_t teams = 30, pool_size = 6 * teams + 50;
    std::vector<PlayerRecord> pool(pool_size + 1);
    std::vector<PlayerRecord*> pointers;
    for (PlayerRecord& p : pool) pointers.push_back(&p);
    ASSERT_EQ(statdb_read_player_list(DRAFT_POOL_LIST, pointers.data(), pool_size + 1), pool_size);
    std::set<uint32_t> rookies;
    for (int32_t i = 0; i < pool_size; ++i) rookies.insert(pool[size_t(i)].id);
    ASSERT_EQ(rookies.size(), size_t(pool_size));

    int32_t drafted = 0;
    auto team = std::make_unique<TeamRecord>();
    for (int32_t id = 47; id < 77; ++id) {
        ASSERT_EQ(statdb_read_team(id, team.get()), 1);
        int32_t picks = 0;
        for (const PlayerRecord& p : team->slot) {
            if (p.id == 0) continue;
            picks += rookies.count(p.id) ? 1 : 0;
            for (int32_t w : p.season.w) EXPECT_EQ(w, 0) << "season statistics left in team " << id;
        }
        EXPECT_EQ(picks, 6) << "team " << id;
        drafted += picks;
    }
    EXPECT_EQ(drafted, 6 * teams);

    std::vector<PlayerRecord> agents(FREE_AGENT_CAPACITY);
    std::vector<PlayerRecord*> agent_pointers;
    for (PlayerRecord& p : agents) agent_pointers.push_back(&p);
    const int32_t held = statdb_read_player_list(FREE_AGENT_LIST, agent_pointers.data(), FREE_AGENT_CAPACITY);
    int32_t left_over = 0;
    for (int32_t i = 0; i < held; ++i)
        if (rookies.count(agents[size_t(i)].id)) {
            ++left_over;
            EXPECT_EQ(agents[size_t(i)].team, FREE_AGENT_LIST);
        }
    EXPECT_EQ(left_over, 50);
}

}  // namespace
