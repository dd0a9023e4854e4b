// The players through whole matches run by the harness: before every down the right eleven of
// each side stand on the field, they move under force, tire and recover, get hurt and are
// replaced from the depth chart.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>

#include "Game/engine.h"
#include "leaguedb/season.h"
#include "leaguedb/teamfile.h"
#include "platform/debug.h"
#include "platform/fileio.h"
#include "platform/menu_flags.h"
#include "program/links.h"
#include "tests/common/match_harness.h"
#include "tests/common/temp_dir.h"

namespace {

using gmtest::MatchHarness;
using gmtest::MatchSettings;

class PlayersInAMatch : public ::testing::Test {
protected:
    void SetUp() override {
        cwd_ = std::make_unique<gmtest::CurrentDir>(dir_.path());
        menu_in_match = 0;
        datapath_reset();
        winmain_set_debug_sink([](const char*) {});
        program_register_links();
        statdb_default_season(&statdb_season);
        statdb_default_prefs(&statdb_prefs);  // injuries, automatic substitution and fatigue on
    }
    void TearDown() override {
        standin_set_source(nullptr);
        winmain_set_debug_sink(nullptr);
        datapath_reset();
        cwd_.reset();
    }
    void write_prefs(int32_t quarter_minutes) {
        ASSERT_TRUE(gmtest::prepare_league(root(), quarter_minutes, {60, 61}));
    }
    static std::string root() { return std::string(GM_DATA_DIR) + "/"; }

    // The eleven of a side as the depth chart wants them: every slot holds a healthy player who
    // is copied onto his object; one who holds the slot's position is the shallowest healthy
    // holder at or below the wanted depth that no earlier slot took; one who does not hold it
    // stands in only when no healthy holder was left on the bench.
    static void check_side(int32_t t, const int32_t* types, const int32_t* tags) {
        const InGameTeam& team = Teams[t];
        std::set<int32_t> seen;
        for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
            const int32_t index = team.on_field[s];
            ASSERT_GE(index, 0) << "team " << t << " slot " << s;
            ASSERT_LT(index, team.player_count);
            ASSERT_TRUE(seen.insert(index).second) << "a player in two slots";
            const InGamePlayer& p = team.players[index];
            EXPECT_FALSE(playerdb_is_injured(&p)) << p.name;
            EXPECT_EQ(FieldPlayers[t * SIDE_PLAYERS + s].id, p.id);
            const int32_t position = lineup_slot_position(types[s]);
            const int32_t unit = position_unit(position);
            const int32_t wanted = tags[s] + 1;
            const bool holds = p.pos[unit] == position;
            for (int32_t i = 0; i < team.player_count; ++i) {
                const InGamePlayer& other = team.players[i];
                if (other.pos[unit] != position || playerdb_is_injured(&other)) continue;
                int32_t slot_of_other = -1;
                for (int32_t r = 0; r < SIDE_PLAYERS; ++r) {
                    if (team.on_field[r] == i) slot_of_other = r;
                }
                if (slot_of_other >= 0 && slot_of_other < s) continue;  // taken before
                if (slot_of_other >= 0 && slot_of_other > s && holds) continue;
                const int32_t d = other.depth[unit];
                if (holds) {
                    // A tired holder may be resting; a fresh one at a better depth may not sit.
                    const bool resting = team.AutoSub && other.fatigue > 0;
                    EXPECT_FALSE(d >= wanted && d < p.depth[unit] && slot_of_other < 0 && !resting)
                        << other.name << " at depth " << d << " is passed over for " << p.name;
                } else {
                    EXPECT_GE(slot_of_other, 0) << other.name << " sits while " << p.name << " plays " << position;
                }
            }
        }
    }

    gmtest::TempDir dir_;
    std::unique_ptr<gmtest::CurrentDir> cwd_;
};

TEST_F(PlayersInAMatch, SimulatedMatchLinesUpMovesAndReplacesTheHurt) {
    write_prefs(15);
    MatchSettings m;  // a simulated exhibition of the stand-in's downs, which now and then hurt
    standin_set_source(standin_default_result);
    MatchHarness harness(dir_.path(), root());

    int32_t looks = 0, moving_looks = 0, replacements = 0;
    std::map<int32_t, int32_t> last_player;  // team x 11 + slot -> player index at the last look
    std::map<int32_t, int32_t> last_x;
    harness.set_observer([&]() {
        if (!PlayCalled || Reset) return;
        ++looks;
        EXPECT_EQ(Offence.StartIndex, Offence.Team * SIDE_PLAYERS) << "home stays in objects 0-10";
        check_side(Offence.Team, OffSlotType, OffSlotTag);
        check_side(Defence.Team, DefSlotType, DefSlotTag);
        int32_t moving = 0;
        for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
            const FieldObject& o = FieldObjects[i];
            EXPECT_LE(std::abs(fixed_whole(o.PosX)), PLAYER_CLAMP_X);
            EXPECT_LE(std::abs(fixed_whole(o.PosY)), PLAYER_CLAMP_Y);
            EXPECT_LE(std::sqrt(double(o.VelX) * o.VelX + double(o.VelY) * o.VelY), o.TopSpeed + 1.0);
            EXPECT_GT(o.Mass, 0);
            if (o.VelX != 0 && last_x.count(i) && last_x[i] != o.PosX) ++moving;
            last_x[i] = o.PosX;
        }
        if (moving >= PLAYER_OBJECTS / 2) ++moving_looks;
        for (int32_t t = 0; t < 2; ++t) {
            for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
                const int32_t key = t * SIDE_PLAYERS + s;
                const int32_t now = Teams[t].on_field[s];
                auto it = last_player.find(key);
                if (it != last_player.end() && it->second != now && playerdb_is_injured(&Teams[t].players[it->second]))
                    ++replacements;
                last_player[key] = now;
            }
        }
        EXPECT_EQ(Teams[0].players[0].fatigue, 0) << "no fatigue in simulation";
    });
    const auto out = harness.run(m.encode());
    ASSERT_EQ(out.result, 1u);
    EXPECT_GE(looks, 50);  // every game minute
    EXPECT_GE(moving_looks, looks / 3);
    EXPECT_GT(replacements, 0);
    int32_t hurt = 0;
    for (const InGameTeam& t : Teams) {
        for (int32_t i = 0; i < t.player_count; ++i) hurt += t.players[i].injury[0] != 0 || t.players[i].weeks_out > 0;
    }
    EXPECT_GT(hurt, 0);
}

TEST_F(PlayersInAMatch, DisplayedMatchTiresTheElevenAndRestsTheBench) {
    write_prefs(1);
    MatchSettings m;
    m.sim = 0;
    m.controllers = 0;
    MatchHarness harness(dir_.path(), root());

    int32_t downs = 0, tired = 0, recovered = 0, rested = 0;
    int32_t last_snap = 0;
    int32_t fatigue_before[2][TEAM_SLOTS] = {};
    int32_t field_before[2][SIDE_PLAYERS];
    std::memset(field_before, -1, sizeof field_before);
    harness.set_observer([&]() {
        const bool new_down = Snap && !last_snap;
        last_snap = Snap;
        if (!new_down) return;
        ++downs;
        check_side(Offence.Team, OffSlotType, OffSlotTag);
        check_side(Defence.Team, DefSlotType, DefSlotTag);
        for (int32_t t = 0; t < 2; ++t) {
            const InGameTeam& team = Teams[t];
            for (int32_t i = 0; i < team.player_count; ++i) {
                bool played = false;
                for (int32_t index : field_before[t]) played = played || index == i;
                const int32_t now = team.players[i].fatigue;
                if (played && now > fatigue_before[t][i]) ++tired;
                if (!played && fatigue_before[t][i] > 0) {
                    ++recovered;
                    EXPECT_LT(now, fatigue_before[t][i]) << team.players[i].name;
                }
                EXPECT_LE(now, 100);
                EXPECT_GE(now, 0);
            }
            for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
                const int32_t before = field_before[t][s];
                const int32_t now = team.on_field[s];
                if (before >= 0 && now != before && !playerdb_is_injured(&team.players[before]) &&
                    team.players[before].fatigue > 0)
                    ++rested;
                field_before[t][s] = now;
            }
            for (int32_t i = 0; i < team.player_count; ++i) fatigue_before[t][i] = team.players[i].fatigue;
        }
    });
    const auto out = harness.run(m.encode());
    ASSERT_EQ(out.result, 1u);
    EXPECT_GE(downs, 30);
    EXPECT_GT(tired, 0);
    EXPECT_GT(recovered, 0);
    EXPECT_GT(rested, 0);
}

}  // namespace
