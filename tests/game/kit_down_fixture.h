// A down of the data set's plays between two computer sides, run outside a whole match: the
// playbooks of two kit teams loaded into the match's play tables, and the match state the down
// changes put back afterwards.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Game/engine.h"
#include "leaguedb/playdb.h"
#include "platform/debug.h"
#include "platform/fileio.h"

namespace gmtest {

class KitDownFixture : public ::testing::Test {
protected:
    void SetUp() override {
        winmain_set_debug_sink([](const char*) {});
        datapath_reset();
        datapath_push_root((std::string(GM_DATA_DIR) + "/game/").c_str());
        controllers_ = HumanControllers;
        sim_ = SimMode;
    }
    void TearDown() override {
        for (int32_t t = 0; t < 2; ++t) {
            playerdb_free_playbook(&Teams[t], t);
            std::memset(Teams[t].play_table, 0, sizeof Teams[t].play_table);
        }
        // The next test finds the match state as a match start leaves it.
        ai_reset_play_state();
        HumanControllers = controllers_;
        SimMode = sim_;
        datapath_reset();
        winmain_set_debug_sink(nullptr);
    }

    // Team t takes the kit team's playbook into its working play tables and the default player
    // in every slot.
    static void load_team(int32_t t, int32_t team_id) {
        InGameTeam& team = Teams[t];
        playerdb_free_playbook(&team, t);
        std::memset(team.play_table, 0, sizeof team.play_table);
        ASSERT_EQ(playerdb_load_playbook(&team.loaded, PLAYBOOK_OWNER_TEAM, team_id, nullptr), 1);
        for (int32_t r = 0; r < 6; ++r) {
            for (int32_t k = 0; k < PLAYS_PER_ROW; ++k) {
                team.play_table[r][k] = team.loaded.offence[r][k];
                team.play_table[7 + r][k] = team.loaded.defence[r][k];
            }
        }
        team.player_count = 0;  // the default player fills every slot
        team.CoachMode = team.Human = team.AutoSub = 0;
        for (int32_t& s : team.on_field) s = -1;
    }

private:
    int32_t controllers_ = 0;
    int32_t sim_ = 0;
};

}  // namespace gmtest
