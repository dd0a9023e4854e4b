// The lineup before a play: depth chart and substitution, the on-field copies and their motion
// values, controllers on players, and the change of possession.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>

#include "Game/engine.h"
#include "leaguedb/season.h"
#include "platform/debug.h"

namespace {

// Text collected from the debug sink. The sink lambda captures nothing, so it reaches the string
// through this function; SetUp empties it so that one test's messages cannot satisfy another's
// search.
std::string& debug_text() {
    static std::string text;
    return text;
}

// Gives each test two empty rosters, with home on offence and away on defence in era 3. Tests fill
// the rosters with add() and then either write on_field themselves or let lineup_select_players
// choose.
class Lineup : public ::testing::Test {
protected:
    void SetUp() override {
        saved_prefs_ = statdb_prefs;
        // Zeroed preferences keep the developer's own settings out of the ratings; the fatigue
        // test switches on the one word it needs.
        std::memset(&statdb_prefs, 0, sizeof statdb_prefs);
        match_state_link_league();
        match_state_reset();
        SimMode = 1;
        Era = 3;
        for (InGameTeam& t : Teams) {
            std::memset(&t, 0, sizeof t);
            // -1 marks an empty slot. The zero left by memset would instead name roster player 0
            // in every slot.
            for (int32_t& s : t.on_field) s = -1;
            t.Captain = -1;
        }
        Teams[0].Off = Teams[1].Def = 1;
        debug_text().clear();
        winmain_set_debug_sink([](const char* text) { debug_text() += text; });
    }
    void TearDown() override {
        winmain_set_debug_sink(nullptr);
        statdb_prefs = saved_prefs_;
        SimMode = 0;
    }
    static InGamePlayer& add(InGameTeam& t, int32_t pos, int32_t depth, int32_t rating = 60, int32_t weight = 220) {
        const int32_t n = t.player_count++;
        InGamePlayer& p = t.players[n];
        std::memset(&p, 0, sizeof p);
        std::snprintf(p.name, sizeof p.name, "Player %d", n);
        p.id = uint32_t(500 + n);
        p.index = n;
        p.weight = weight;
        p.jersey = n;
        for (int32_t& a : p.attr) a = rating;
        for (int32_t& k : p.kick) k = rating;
        // He belongs to one unit only: the other entries stay -1, and depth is written for the
        // unit of his position alone.
        for (int32_t u = 0; u < 3; ++u) p.pos[u] = -1;
        p.pos[position_unit(pos)] = pos;
        p.depth[position_unit(pos)] = depth;
        t.position_count[pos] += 1;
        return p;
    }
    // Every slot of both plays wants the given types; the tags count the types up.
    static void call_slots(const int32_t* off, const int32_t* def) {
        // A tag is the number of earlier slots with the same type. Types {0, 3, 3, 1} get tags {0,
        // 0, 1, 0}, so the second receiver slot asks for the next man on the depth chart.
        for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
            OffSlotType[s] = off[s];
            DefSlotType[s] = def[s];
            OffSlotTag[s] = DefSlotTag[s] = 0;
            for (int32_t r = 0; r < s; ++r) {
                if (off[r] == off[s]) ++OffSlotTag[s];
                if (def[r] == def[s]) ++DefSlotTag[s];
            }
        }
    }
    Preferences saved_prefs_{};
};

TEST_F(Lineup, SlotTypesMapToRosterPositions) {
    struct Case {
        int32_t type, position;
    };
    // Types 8, 9 and 15 are gaps between the mapped ranges, and 24 and -1 lie just outside them;
    // all must give POS_NONE.
    for (const Case& c :
         {Case{0, POS_QB},    Case{1, POS_HB},   Case{2, POS_FB},   Case{3, POS_WR},   Case{4, POS_TE},
          Case{5, POS_C},     Case{6, POS_OG},   Case{7, POS_OT},   Case{10, POS_S},   Case{11, POS_LB},
          Case{12, POS_DE},   Case{13, POS_DT},  Case{14, POS_CB},  Case{20, POS_P},   Case{21, POS_K},
          Case{22, POS_KR},   Case{23, POS_PR},  Case{8, POS_NONE}, Case{9, POS_NONE}, Case{15, POS_NONE},
          Case{24, POS_NONE}, Case{-1, POS_NONE}}) {
        EXPECT_EQ(lineup_slot_position(c.type), c.position) << c.type;
    }
}

TEST_F(Lineup, MotionValuesComeFromTheRatingsAndUnusablePlayersAreReplaced) {
    InGameTeam& home = Teams[0];
    struct Case {
        int32_t speed, weight, strength;
        int32_t top_speed, mass;  // -1: the stand-in
    };
    const Case cases[] = {
        {100, 220, 60, 114688, 6 << 16}, {50, 220, 60, 86016, 6 << 16}, {0, 320, 60, 50 * 256 / 100 * 448, 10 << 16},
        {80, 32, 60, -1, 1 << 16},       {80, 31, 60, -1, -1},          {80, 0, 60, -1, -1},
        {80, 1000, 60, -1, -1},          {80, 999, 60, -1, 31 << 16},   {80, 220, 0, -1, -1},
    };
    for (int32_t s = 0; s < int32_t(std::size(cases)); ++s) {
        InGamePlayer& p = add(home, POS_WR, s + 1, 70, cases[s].weight);
        p.attr[ATT_SPD] = cases[s].speed;
        p.attr[ATT_STR] = cases[s].strength;
        home.on_field[s] = p.index;
    }
    lineup_load_field_players();
    const InGamePlayer& stand_in = lineup_default_player();
    for (int32_t s = 0; s < int32_t(std::size(cases)); ++s) {
        const FieldObject& o = FieldObjects[s];
        if (cases[s].mass == -1) {
            EXPECT_STREQ(FieldPlayers[s].name, "Bench Warmer") << s;
            EXPECT_EQ(o.Mass, (150 / 32) << 16) << s;
            continue;
        }
        EXPECT_EQ(FieldPlayers[s].id, home.players[s].id) << s;
        EXPECT_EQ(o.Mass, cases[s].mass) << s;
        if (cases[s].top_speed >= 0) {
            EXPECT_EQ(o.TopSpeed, cases[s].top_speed) << s;
        }
    }
    // Rating 100 gives 100 and rating 50 gives 75; acceleration rating 70 gives 84.
    EXPECT_EQ(FieldPlayers[0].attr[ATT_SPD], 100);
    EXPECT_EQ(FieldPlayers[1].attr[ATT_SPD], 75);
    // A plain 50 + 70 / 2 would be 85, so rewriting the conversion that way fails here.
    EXPECT_EQ(FieldPlayers[0].attr[ATT_ACL], 84);
    const FieldObject& o = FieldObjects[0];
    // 84 * 256 / 100 is 215, and 215 * 39 gives 8385.
    EXPECT_EQ(o.AccelFactor, (84 * 256 / 100) * 39);
    // Both factors lose their low 8 bits before the product: 1536 * 32 = 49152, where the full
    // product 6 * 8385 would be 50310. The expectation has to shift in the same order to match
    // exactly.
    EXPECT_EQ(o.DriveForce, (o.Mass >> 8) * (o.AccelFactor >> 8));
    // 181 / 256 is about 0.707, so 49152 becomes 192 * 181 = 34752.
    EXPECT_EQ(o.DiagonalForce, (o.DriveForce >> 8) * 181);
    // Empty slots and the whole away side get the stand-in.
    EXPECT_STREQ(FieldPlayers[10].name, stand_in.name);
    // Object 11 is away slot 0, and no away player was added.
    EXPECT_STREQ(FieldPlayers[11].name, "Bench Warmer");
    EXPECT_EQ(FieldPlayers[11].jersey, 99);
    EXPECT_EQ(FieldPlayers[11].weight, 150);
    EXPECT_NE(debug_text().find("Default Player Used."), std::string::npos);
    EXPECT_EQ(PlayerState[0], 1);
    EXPECT_EQ(AnimCurrent[BALL_OBJECT], 15);
    EXPECT_EQ(PlayerState[BALL_OBJECT], 0);
}

TEST_F(Lineup, TheFatiguePreferenceCutsTheCopiesRatings) {
    statdb_prefs.w[PREF_HOME_COACH + 4] = 1;
    InGamePlayer& p = add(Teams[0], POS_HB, 1, 100);
    // The order of the two steps shows in the result: cutting first gives 100, 50, 75, while
    // converting to a motion rating first would end at 50.
    p.fatigue = 50;
    Teams[0].on_field[0] = p.index;
    lineup_load_field_players();
    // Speed 100 halved to 50, then 75 as a motion rating.
    EXPECT_EQ(FieldPlayers[0].attr[ATT_SPD], 75);
    // Strength takes the fatigue cut but not the motion conversion, which would have made it 75;
    // ATT_INT takes neither.
    EXPECT_EQ(FieldPlayers[0].attr[ATT_STR], 50);
    EXPECT_EQ(FieldPlayers[0].attr[ATT_INT], 100);
    EXPECT_EQ(p.attr[ATT_SPD], 100);  // the roster keeps his ratings
}

TEST_F(Lineup, TheDepthChartCoversInjuredAndTiredPlayers) {
    InGameTeam& home = Teams[0];
    InGameTeam& away = Teams[1];
    InGamePlayer& qb = add(home, POS_QB, 1);
    add(home, POS_QB, 2);
    InGamePlayer& wr1 = add(home, POS_WR, 1);
    InGamePlayer& wr2 = add(home, POS_WR, 2);
    InGamePlayer& wr3 = add(home, POS_WR, 3);
    InGamePlayer& hb1 = add(home, POS_HB, 1, 60);
    InGamePlayer& hb2 = add(home, POS_HB, 2, 60);
    // Type 8 maps to no position, so these guards are spare bodies for the seven home slots of
    // that type.
    for (int32_t n = 0; n < 9; ++n) add(home, POS_OG, n + 1);
    for (int32_t n = 0; n < 4; ++n) add(away, POS_CB, n + 1);
    const int32_t off[SIDE_PLAYERS] = {0, 3, 3, 1, 8, 8, 8, 8, 8, 8, 8};
    const int32_t def[SIDE_PLAYERS] = {14, 14, 8, 8, 8, 8, 8, 8, 8, 8, 8};
    call_slots(off, def);

    lineup_select_players(0, 1);
    EXPECT_EQ(home.on_field[0], qb.index);
    EXPECT_EQ(home.on_field[1], wr1.index);
    EXPECT_EQ(home.on_field[2], wr2.index);
    EXPECT_EQ(home.on_field[3], hb1.index);
    EXPECT_EQ(away.on_field[0], 0);  // first CB
    EXPECT_EQ(away.on_field[1], 1);
    // Selecting also refreshes the on-field copies, with no separate call to
    // lineup_load_field_players.
    EXPECT_EQ(FieldPlayers[1].id, wr1.id);

    // The first receiver is hurt: the depth-2 player takes his slot and the depth-3 the next.
    wr1.injury[0] = 6;
    wr1.injury_plays[0] = 1;
    lineup_select_players(0, 1);
    EXPECT_EQ(home.on_field[1], wr2.index);
    EXPECT_EQ(home.on_field[2], wr3.index);

    // With automatic substitution a tired halfback rests; a tired quarterback never does.
    home.AutoSub = 1;
    // Both halfbacks rate 60, so fatigue alone decides between them.
    hb1.fatigue = 60;
    qb.fatigue = 100;
    lineup_select_players(0, 1);
    EXPECT_EQ(home.on_field[0], qb.index);
    EXPECT_EQ(home.on_field[3], hb2.index);
    home.AutoSub = 0;
    lineup_select_players(0, 1);
    // He is still at fatigue 60: tiredness keeps him out only while AutoSub is on.
    EXPECT_EQ(home.on_field[3], hb1.index);

    // Slot types that no position fills take the best of whoever is left, never a count entry.
    for (int32_t s = 4; s < SIDE_PLAYERS; ++s) EXPECT_GE(home.on_field[s], 0) << s;
    EXPECT_EQ(away.on_field[10], -1);  // four players for eleven slots: the rest stay empty
    EXPECT_STREQ(FieldPlayers[21].name, "Bench Warmer");
    EXPECT_NE(debug_text().find("No Players available."), std::string::npos);
}

// Follows one fullback through playing, being replaced, healing and the next period. Being
// replaced is what bars him, so recovery alone does not bring him back.
TEST_F(Lineup, InEra0APlayerWhoLeftWaitsForTheNextPeriod) {
    Era = 0;
    InGameTeam& home = Teams[0];
    InGamePlayer& first = add(home, POS_FB, 1);
    InGamePlayer& second = add(home, POS_FB, 2);
    // Twelve home players leave exactly eleven for the eleven slots once the first fullback is
    // out.
    for (int32_t n = 0; n < 10; ++n) add(home, POS_OG, n + 1);
    for (int32_t n = 0; n < 2; ++n) add(Teams[1], POS_LB, n + 1);
    const int32_t off[SIDE_PLAYERS] = {2, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6};
    const int32_t def[SIDE_PLAYERS] = {11, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8};
    call_slots(off, def);

    lineup_select_players(0, 1);
    EXPECT_EQ(home.on_field[0], first.index);
    EXPECT_EQ(first.PlayedThisPeriod, 1);

    first.injury[0] = 9;
    first.injury_plays[0] = 1;
    lineup_select_players(0, 1);
    EXPECT_EQ(home.on_field[0], second.index);
    EXPECT_EQ(first.LeftThisPeriod, 1);
    EXPECT_EQ(first.PlayedThisPeriod, 0);

    first.injury[0] = 0;
    first.injury_plays[0] = 0;  // healthy again, but he left the game in this period
    lineup_select_players(0, 1);
    EXPECT_EQ(home.on_field[0], second.index);
    EXPECT_EQ(lineup_may_enter(&first), 0);
    EXPECT_EQ(lineup_is_eligible(&first, &home, POS_FB, 0), 0);

    // The tick raises PeriodStartLineup, and the next selection readmits him and lowers it again,
    // so the flag lasts for one lineup.
    playerdb_tick_injuries(1);  // the period ends
    EXPECT_EQ(PeriodStartLineup, 1);
    lineup_select_players(0, 1);
    EXPECT_EQ(home.on_field[0], first.index);
    EXPECT_EQ(PeriodStartLineup, 0);
}

TEST_F(Lineup, ControllersTakeTheirSlots) {
    HumanControllers = 4;
    ControllerTeam[0] = 0;
    ControllerTeam[1] = 1;
    ControllerTeam[2] = 0;
    ControllerTeam[3] = 1;
    Teams[0].Human = Teams[1].Human = 1;
    Offence.Human = Defence.Human = 1;
    // PlayerControlFlags holds, per object, the number of its controller or -1. Controlled goes
    // the other way and holds the slot within the side, not the object: controller 3 has object
    // 12, which is away slot 1.
    lineup_assign_controllers();
    // Home on offence (objects 0-10): slots 0 and 2; away on defence (11-21): slots 0 and 1.
    EXPECT_EQ(PlayerControlFlags[0], 0);
    EXPECT_EQ(PlayerControlFlags[1], -1);
    EXPECT_EQ(PlayerControlFlags[2], 2);
    EXPECT_EQ(PlayerControlFlags[11], 1);
    EXPECT_EQ(PlayerControlFlags[12], 3);
    EXPECT_EQ(Controlled[0], 0);
    EXPECT_EQ(Controlled[1], 0);
    EXPECT_EQ(Controlled[2], 2);
    EXPECT_EQ(Controlled[3], 1);

    // Teams[1].Human stays 1; coach mode overrides it, clears the side's Human flag and takes both
    // controllers off its players, while home keeps its own.
    Teams[1].CoachMode = 1;  // the away side is played by the computer
    lineup_assign_controllers();
    EXPECT_EQ(Defence.Human, 0);
    EXPECT_EQ(PlayerControlFlags[11], -1);
    EXPECT_EQ(PlayerControlFlags[12], -1);
    EXPECT_EQ(PlayerControlFlags[2], 2);
    // TearDown does not restore this global, so the test sets it itself.
    HumanControllers = 2;
}

// Objects belong to teams and only the roles move: after a swap the offence is objects 11 to 21.
// Captains travel with the side records, since the teams' own Captain fields are -1 here.
TEST_F(Lineup, ThePossessionSwapKeepsHomeInObjects0To10) {
    Offence.Captain = 0;
    Defence.Captain = 1;
    Teams[0].Human = 1;
    BallX = 120;
    FirstDownMarkerX = 20;
    lineup_swap_possession();
    EXPECT_EQ(Offence.Team, 1);
    EXPECT_EQ(Offence.StartIndex, 11);
    EXPECT_EQ(Offence.FirstObject, &FieldObjects[11]);
    EXPECT_EQ(Offence.FirstPlayer, &FieldPlayers[11]);
    EXPECT_EQ(Defence.Team, 0);
    EXPECT_EQ(Defence.StartIndex, 0);
    EXPECT_EQ(Defence.FirstObject, &FieldObjects[0]);
    EXPECT_EQ(Offence.Direction, 4);  // each team keeps the goal it attacks
    EXPECT_EQ(Defence.Direction, 0);
    EXPECT_EQ(Offence.Captain, 1);
    EXPECT_EQ(Defence.Human, 1);
    EXPECT_EQ(Offence.Human, 0);
    EXPECT_EQ(Teams[1].Off, 1);
    EXPECT_EQ(Teams[0].Def, 1);
    EXPECT_EQ(ClockStopRequest, 1);
    EXPECT_EQ(ClockStopUntilSnap, 1);

    // A second swap brings the roles and directions back.
    lineup_swap_possession();
    EXPECT_EQ(Offence.Team, 0);
    EXPECT_EQ(Offence.StartIndex, 0);
    EXPECT_EQ(Offence.Direction, 0);

    // The flip mirrors the field without changing roles. The marker stays 100 units ahead of the
    // ball: from 120 to 20 towards -x becomes from -120 to -20 towards +x.
    lineup_flip_direction();
    EXPECT_EQ(BallX, -120);
    EXPECT_EQ(FirstDownMarkerX, -20);
    EXPECT_EQ(Offence.Direction, 4);
    EXPECT_EQ(Defence.Direction, 0);
}

}  // namespace
