/*
 * Checks how a match settings string, written in letters, turns into the global values a match
 * starts from, and what later steps make of those globals. The tests build a string with
 * MatchSettings or by overwriting letters of a valid one, pass it to settings_parse and read the
 * globals back. Two tests go further: one sets the clock globals by hand to ask whether a game
 * counts, the other hands out controllers after a parse. The globals outlive a test, so a changed
 * value stays until something sets it again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Game/engine.h"
#include "leaguedb/season.h"
#include "tests/common/match_harness.h"

namespace {

using gmtest::MatchSettings;

// Overwrites as many characters as letters holds, so the length stays the same while the range
// fits: at 13, "HB" replaces positions 13 and 14. That matters because a string of another length
// is not refused but plays the default match. The text is taken by value, which leaves kBase
// untouched for the next case.
std::string with(std::string s, size_t at, const char* letters) {
    s.replace(at, std::strlen(letters), letters);
    return s;
}

const std::string kBase = MatchSettings{}.encode();

// Letters count from A as 0, so "ACFB" at the start reads as simulation 0, playbook owners 2 and
// 5, game type 1. Positions a row leaves alone keep the value from kBase, which is why the third
// row expects simulation 1 without writing it.
TEST(Settings, LettersDecodeIntoTheMatchValues) {
    const struct {
        std::string text;
        int32_t sim, home_owner, away_owner, game_type, home_team, away_team;
    } cases[] = {
        // A displayed exhibition with both playbooks from the computer.
        {with(kBase, 0, "AGGA"), 0, 6, 6, 0, 60, 61},
        // Team letters H and B give 71; a season game with the users' playbooks 2 and 5.
        {with(with(kBase, 0, "ACFB"), 13, "HB"), 0, 2, 5, 1, 71, 61},
        {with(with(kBase, 3, "C"), 15, "AA"), 1, 6, 6, 2, 60, 0},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(settings_parse(c.text.c_str()), 0) << c.text;
        EXPECT_EQ(SimMode, c.sim) << c.text;
        EXPECT_EQ(HomePlaybookOwner, c.home_owner) << c.text;
        EXPECT_EQ(AwayPlaybookOwner, c.away_owner) << c.text;
        EXPECT_EQ(GameType, c.game_type) << c.text;
        // Playoff has no letter of its own in these rows; it follows from game type 2.
        EXPECT_EQ(Playoff, c.game_type == 2 ? 1 : 0) << c.text;
        EXPECT_EQ(HomeTeamSetting, c.home_team) << c.text;
        EXPECT_EQ(AwayTeamSetting, c.away_team) << c.text;
        EXPECT_EQ(FirstTick, 1);
    }
}

TEST(Settings, ControllersAreReadOutsideSimulationOnly) {
    MatchSettings m;
    m.sim = 0;
    m.controllers = 3;
    m.scheme = 0;
    m.device[2] = 5;
    m.team[2] = 1;
    m.era = 2;
    m.stadium = 47;
    m.first_kicker = 0;
    ASSERT_EQ(settings_parse(m.encode().c_str()), 0);
    EXPECT_EQ(HumanControllers, 3);
    EXPECT_EQ(ButtonScheme, 0);
    EXPECT_EQ(ControllerDevice[0], 22);
    EXPECT_EQ(ControllerDevice[2], 5);
    EXPECT_EQ(ControllerTeam[1], 1);
    EXPECT_EQ(Era, 2);
    EXPECT_EQ(Stadium, 47);
    EXPECT_EQ(FirstKickingTeam, 0);
    // The string still asks for three controllers, but a simulated match must come out with none.
    m.sim = 1;
    ASSERT_EQ(settings_parse(m.encode().c_str()), 0);
    EXPECT_EQ(HumanControllers, 0);
}

TEST(Settings, AnyOtherLengthPlaysTheDefaultMatch) {
    MatchSettings m;
    // A value the defaults do not set, made 1 by a full parse first so that the loop can tell
    // keeping it from resetting it.
    m.catch_control = 1;
    ASSERT_EQ(settings_parse(m.encode().c_str()), 0);
    ASSERT_EQ(CatchControl, 1);
    for (const std::string& text : {kBase.substr(0, 45), kBase + "A", std::string()}) {
        ASSERT_EQ(settings_parse(text.c_str()), 0);
        EXPECT_EQ(SimMode, 0);
        EXPECT_EQ(HomePlaybookOwner, 6);
        EXPECT_EQ(AwayPlaybookOwner, 6);
        EXPECT_EQ(GameType, 0);
        EXPECT_EQ(HumanControllers, 2);
        EXPECT_EQ(ButtonScheme, 1);
        EXPECT_EQ(HomeTeamSetting, 65);
        EXPECT_EQ(AwayTeamSetting, 53);
        EXPECT_EQ(Stadium, 65);
        EXPECT_EQ(Era, 0);
        EXPECT_EQ(FirstKickingTeam, 1);
        EXPECT_EQ(SwitchToReceiver, 1);
        EXPECT_EQ(ControllerDevice[0], 0);
        EXPECT_EQ(ControllerTeam[0], 1);
        EXPECT_EQ(ControllerDevice[1], 22);
        EXPECT_EQ(ControllerTeam[1], 0);
        // With no negative values, device * 10 + team is 0 just when both are 0.
        for (int32_t k = 2; k < 8; ++k) EXPECT_EQ(ControllerDevice[k] * 10 + ControllerTeam[k], 0);
        EXPECT_EQ(CatchControl, 1);  // kept from the last match
    }
    EXPECT_EQ(settings_parse(nullptr), 0);
    EXPECT_EQ(HomeTeamSetting, 65);
}

TEST(Settings, ValuesThatCannotBeAMatchGiveNoMatch) {
    const std::string bad[] = {
        with(kBase, 5, "a"),                                                  // a letter outside A to Z
        with(kBase, 25, "@"),                                                 // even one that is not read
        with(kBase, 13, "HH"), with(kBase, 15, "ZZ"), with(kBase, 17, "HI"),  // ids 77, 255, 78
        with(kBase, 19, "E"),                                                 // era 4
        with(kBase, 1, "H"),                                                  // playbook owner 7
        with(kBase, 11, "J"),                                                 // 9 controllers
        with(kBase, 20, "C"),                                                 // first kicking team 2
        with(kBase, 33, "X"),                                                 // device 23
        with(kBase, 40, "B"),                                                 // controller team 1 is fine ...
    };
    // Stops before the last entry, which is valid and checked after the loop. Parsing kBase first
    // puts home team 60 in place, so neither the default 65 nor a rejected id can pass for an
    // untouched value.
    for (size_t i = 0; i + 1 < std::size(bad); ++i) {
        ASSERT_EQ(settings_parse(kBase.c_str()), 0);
        EXPECT_EQ(settings_parse(bad[i].c_str()), -1) << bad[i];
        EXPECT_EQ(HomeTeamSetting, 60) << "nothing applied: " << bad[i];
    }
    EXPECT_EQ(settings_parse(bad[std::size(bad) - 1].c_str()), 0);
    EXPECT_EQ(settings_parse(with(kBase, 40, "C").c_str()), -1);

    // The outputs start at 7 so that a refused match can be seen to leave them alone: 7 + 7 + 7 =
    // 21.
    uint16_t home = 7, away = 7;
    uint32_t counted = 7;
    EXPECT_EQ(engine_run_game(bad[2].c_str(), &home, &away, &counted), 0u);
    EXPECT_EQ(home + away + counted, 21u);
}

TEST(Settings, TheGameCountsWhenItReachedItsEnd) {
    const struct {
        int32_t sim, controllers, end_of_period, quarter, minutes, seconds;
        uint32_t counted;
    } cases[] = {
        {1, 0, 0, 2, 7, 30, 1},   // simulated: whatever the clock says
        {0, 0, 0, 1, 15, 0, 1},   // nobody played
        {0, 2, 0, 3, 7, 30, 0},   // quit in the third quarter
        {0, 2, 3, 5, 3, 0, 1},    // the game reached its end (a sudden-death score)
        {0, 2, 0, 4, 0, 0, 1},    // fourth quarter, clock run out
        {0, 2, 0, 4, 0, 1, 0},    // one second left
        {0, 1, 0, 5, -1, 30, 1},  // overtime, minutes below 0
        {0, 1, 0, 3, 0, 0, 0},    // a clock run out before the fourth quarter
    };
    for (const auto& c : cases) {
        SimMode = c.sim;
        HumanControllers = c.controllers;
        EndOfPeriod = c.end_of_period;
        Quarter = c.quarter;
        // Minutes and seconds are held in units of 1/65536, so 7:30 is stored as 458752 and
        // 1966080.
        GameClock = {c.minutes * 65536, c.seconds * 65536};
        EXPECT_EQ(setup_game_counts(), c.counted) << c.quarter << " " << c.minutes << ":" << c.seconds;
    }
    // Put back because these globals are shared with whatever runs next.
    SimMode = 0;
    EndOfPeriod = 0;
}

TEST(Settings, ControllersDriveTheFirstSlotsOfTheirTeam) {
    MatchSettings m;
    m.sim = 0;
    m.controllers = 3;
    m.team[0] = 1;
    m.team[1] = 0;
    m.team[2] = 1;
    m.team[3] = 0;  // beyond the count: ignored
    ASSERT_EQ(settings_parse(m.encode().c_str()), 0);
    for (InGameTeam& t : Teams) t.player_count = 40;
    statdb_prefs.w[PREF_HOME_COACH] = 0;
    statdb_prefs.w[PREF_AWAY_COACH] = 0;
    statdb_prefs.w[PREF_HOME_COACH + 3] = 1;
    settings_assign_controllers();
    // Controllers 0 and 2 are on team 1 and controller 1 is on team 0; the captain is the
    // lowest-numbered controller of the team.
    EXPECT_EQ(Teams[1].Captain, 0);
    EXPECT_EQ(Teams[0].Captain, 1);
    EXPECT_EQ(Teams[0].Human + Teams[1].Human, 2);
    // Indexed by player slot, with team 1 starting at 11; the value is the controller driving that
    // slot, or -1 for none. Controller 2 is the second on team 1, so it gets slot 12.
    EXPECT_EQ(PlayerControlFlags[11], 0);
    EXPECT_EQ(PlayerControlFlags[12], 2);
    EXPECT_EQ(PlayerControlFlags[0], 1);
    EXPECT_EQ(PlayerControlFlags[1], -1);
    // The reverse view, indexed by controller, with the slot counted within its team: controller 2
    // has 1 here, not 12.
    EXPECT_EQ(Controlled[0], 0);
    EXPECT_EQ(Controlled[1], 0);
    EXPECT_EQ(Controlled[2], 1);
    EXPECT_EQ(ControllerTeam[3], 0);
    EXPECT_EQ(Teams[0].AutoSub, 1);
    EXPECT_EQ(Teams[0].on_field[10], 10);

    // A team in coach mode keeps its captain but no controller drives its players.
    statdb_prefs.w[PREF_AWAY_COACH] = 1;
    // A second call must also clear what the first one assigned: slots 11 and 12 go from 0 and 2
    // to -1, while slot 0 of the other team keeps controller 1.
    settings_assign_controllers();
    EXPECT_EQ(Teams[1].CoachMode, 1);
    EXPECT_EQ(Teams[1].Captain, 0);
    EXPECT_EQ(PlayerControlFlags[11], -1);
    EXPECT_EQ(PlayerControlFlags[12], -1);
    EXPECT_EQ(PlayerControlFlags[0], 1);
    statdb_prefs.w[PREF_AWAY_COACH] = 0;
    for (InGameTeam& t : Teams) t.player_count = 0;
}

}  // namespace
