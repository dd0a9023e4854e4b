// The pause menu's screens driven frame by frame with a menu controller: substitution, the two
// statistics screens, options and the debug pages. Small hand-made teams show the rules; two
// teams of the data set, the in-game fonts and the screens' pictures show the screens as they
// are drawn, written as PNG pictures beside the test program at both screen sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Game/engine.h"
#include "leaguedb/playdb.h"
#include "leaguedb/season.h"
#include "leaguedb/teamfile.h"
#include "platform/display.h"
#include "platform/fileio.h"
#include "platform/host/headless.h"
#include "platform/keys.h"
#include "platform/pcx.h"
#include "program/links.h"
#include "tests/leaguedb/league_fixture.h"

namespace {

namespace hl = host::headless;

// Palette index that fills the frame buffer before a screen is drawn. It lies outside the colours
// the pictures may use (0, 255 and 96 to 143), so a pixel still holding 200 was left untouched by
// the picture art.
constexpr uint8_t FIELD = 200;

// One frame of the menu controller's input: the word of the previous frame becomes the old one.
void input(ControllerBits bits) {
    // The old word must be saved before the new one is written. The screens take a button as
    // pressed when its bit is set in the current word and clear in the previous one, so two calls
    // with the same bits act as one press that is held.
    ControllerPrevInput[0] = ControllerInput[0];
    ControllerInput[0] = bits;
}

// Builds a player whose weight and attributes follow from his id, so that a mixed-up copy shows:
// id 3 weighs 203 and has 53 in each attribute. A position of -1 means no place in that unit. The
// -1 is needed because 0 is a valid position and the zeroed struct would otherwise count as
// holding it.
InGamePlayer player(uint32_t id, const char* name, int32_t off_pos, int32_t off_depth, int32_t def_pos = -1,
                    int32_t def_depth = 0) {
    InGamePlayer p;
    std::memset(&p, 0, sizeof p);
    p.id = id;
    // Copies at most one byte less than the field holds. The memset above has already put the
    // terminator in the last byte.
    std::strncpy(p.name, name, sizeof p.name - 1);
    p.pos[0] = off_pos;
    p.depth[0] = off_depth;
    p.pos[1] = def_pos;
    p.depth[1] = def_depth;
    p.pos[2] = -1;
    p.jersey = int32_t(id);
    p.weight = 200 + int32_t(id);
    for (int32_t& a : p.attr) a = 50 + int32_t(id);
    return p;
}

// Counts a player once even if he holds the position in more than one unit, and skips slots with
// id 0, which are empty. The tests use it as an independent recount to compare with the
// position_count that the swap maintains.
int32_t holders(const InGameTeam& team, int32_t position) {
    int32_t n = 0;
    for (int32_t i = 0; i < team.player_count; ++i) {
        const InGamePlayer& p = team.players[i];
        n += p.id != 0 && (p.pos[0] == position || p.pos[1] == position || p.pos[2] == position);
    }
    return n;
}

// Fills the counts for the seventeen positions 0 to 16. Call it after the roster and player_count
// are final, because holders() stops at player_count.
void count_positions(InGameTeam& team) {
    for (int32_t position = 0; position < 17; ++position) team.position_count[position] = holders(team, position);
}

// A hand-made team: two quarterbacks, a receiver, a cornerback without an offence place, an
// injured third quarterback, an empty slot.
void small_team(InGameTeam& team) {
    std::memset(&team, 0, sizeof team);
    team.players[0] = player(1, "Al Able", POS_QB, 1);
    team.players[1] = player(2, "Bo Baker", POS_QB, 2);
    team.players[2] = player(3, "Cy Cole", POS_WR, 1);
    team.players[3] = player(4, "Di Dunn", -1, 0, POS_CB, 1);
    team.players[4] = player(5, "Ed Eads", POS_QB, 3);
    // The injured man keeps his place at depth 3, so he still counts as a quarterback: POS_QB has
    // three holders.
    team.players[4].weeks_out = 2;
    // The empty slot lies inside player_count, so the rules have to recognise it by its id of 0
    // and not by its place in the array.
    team.players[5] = player(0, "", -1, 0);
    team.player_count = 6;
    for (int32_t i = 0; i < team.player_count; ++i) team.players[i].index = i;
    count_positions(team);
}

// Gives each test a fresh hand-made team and cleared screen state. Era is a global that one test
// sets to 0, so it is put back to 3 here before the next test of this fixture runs.
class SubstitutionRules : public ::testing::Test {
protected:
    void SetUp() override {
        small_team(team_);
        subst_reset();
        Era = 3;
    }
    InGameTeam team_;
};

TEST_F(SubstitutionRules, SwapsKeepEveryCountToItsHolders) {
    // starter and replacement are roster slots, and -1 stands for nobody. The in_ fields describe
    // the replacement after the swap and the out_ fields the starter. In the second row slot 2, a
    // receiver at depth 1, becomes quarterback 1 and slot 0 takes over receiver 1. Where done is 0
    // the last four numbers are not read.
    struct Case {
        const char* what;
        int32_t starter, replacement, position;
        int32_t done;
        int32_t in_pos, in_depth, out_pos, out_depth;  // offence place afterwards
    } cases[] = {
        {"a holder exchanges depths only", 0, 1, POS_QB, 1, POS_QB, 1, POS_QB, 2},
        {"a man from Other takes the place, the starter his", 0, 2, POS_QB, 1, POS_QB, 1, POS_WR, 1},
        {"a man without an offence place leaves the starter without one", 0, 3, POS_QB, 1, POS_QB, 1, -1, 0},
        {"an injured man can be chosen", 0, 4, POS_QB, 1, POS_QB, 1, POS_QB, 3},
        {"an empty list gives depth 1", -1, 2, POS_TE, 1, POS_TE, 1, 0, 0},
        {"no candidate is refused", 0, -1, POS_QB, 0, 0, 0, 0, 0},
        {"a man for himself is refused", 1, 1, POS_QB, 0, 0, 0, 0, 0},
        {"a position past the last is refused", 0, 1, 17, 0, 0, 0, 0, 0},
        {"an empty replacement slot is refused", 0, 5, POS_QB, 0, 0, 0, 0, 0},
        {"an empty starter slot is refused", 5, 1, POS_QB, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The swap changes the team in place, so each case starts from a rebuilt roster.
        small_team(team_);
        const InGameTeam before = team_;
        ASSERT_EQ(subst_swap(&team_, c.starter, c.replacement, c.position), c.done);
        if (!c.done) {
            // A refused swap must leave the team untouched down to the last byte, not just the two
            // players named in the call.
            EXPECT_EQ(std::memcmp(&before, &team_, sizeof team_), 0);
            continue;
        }
        EXPECT_EQ(team_.players[c.replacement].pos[0], c.in_pos);
        EXPECT_EQ(team_.players[c.replacement].depth[0], c.in_depth);
        // Without a starter there is nobody to look up, and slot -1 would index outside the
        // roster. The tight end row takes this path.
        if (c.starter >= 0) {
            EXPECT_EQ(team_.players[c.starter].pos[0], c.out_pos);
            EXPECT_EQ(team_.players[c.starter].depth[0], c.out_depth);
            EXPECT_EQ(team_.players[c.starter].pos[1], before.players[c.starter].pos[1]);  // other units stay
        }
        // A swap can change the counts of two positions. When the receiver fills the empty tight
        // end list, POS_TE goes from 0 to 1 and POS_WR from 1 to 0. When two quarterbacks exchange
        // depths, the counts stay as they were.
        for (int32_t position = 0; position < 17; ++position)
            EXPECT_EQ(team_.position_count[position], holders(team_, position)) << "position " << position;
    }
    EXPECT_EQ(subst_swap(nullptr, 0, 1, POS_QB), 0);
}

TEST_F(SubstitutionRules, TheFirstEraSendsTheManOnTheFieldOff) {
    Era = 0;
    // With Era 0 the man on the field carries PlayedThisPeriod. The swap hands that flag to the
    // replacement and marks the man going out with LeftThisPeriod.
    team_.players[0].PlayedThisPeriod = 1;
    ASSERT_EQ(subst_swap(&team_, 0, 1, POS_QB), 1);
    EXPECT_EQ(team_.players[0].LeftThisPeriod, 1);
    EXPECT_EQ(team_.players[0].PlayedThisPeriod, 0);
    EXPECT_EQ(team_.players[1].PlayedThisPeriod, 1);
    // Neither on the field: nothing changes hands.
    small_team(team_);
    ASSERT_EQ(subst_swap(&team_, 0, 1, POS_QB), 1);
    // The sum is 0 when neither man was marked as having left, so one check covers both.
    EXPECT_EQ(team_.players[0].LeftThisPeriod + team_.players[1].LeftThisPeriod, 0);
}

TEST_F(SubstitutionRules, CandidatesCountTheHoldersAndOther) {
    SubPosition = POS_QB;
    EXPECT_EQ(subst_count_candidates(&team_, POS_QB, 0), 4);  // three quarterbacks and "Other"
    EXPECT_EQ(subst_count_candidates(&team_, POS_QB, 1), 6);  // five players and one
    // Rows are mapped to roster slots by skipping men who don't hold the position. Row 2 is the
    // third quarterback and gives slot 4, because slots 2 and 3 are passed over. Row 3 is the
    // "Other" entry, which has no slot and gives -1.
    EXPECT_EQ(subst_candidate(&team_, 2, 0), 4);
    EXPECT_EQ(subst_candidate(&team_, 3, 0), -1);
    // With the whole roster listed, row and slot agree up to slot 4, since the empty slot comes
    // after the five players. Row 5 is past the last man and gives -1.
    EXPECT_EQ(subst_candidate(&team_, 3, 1), 3);
    EXPECT_EQ(subst_candidate(&team_, 5, 1), -1);
    EXPECT_EQ(subst_depth_length(&team_, POS_QB), 3);
}

TEST_F(SubstitutionRules, BLeavesFromEveryMode) {
    MenuController = 0;
    // The three modes are the steps of the screen, and B must leave from whichever one is current.
    // A result of 1 means the screen was left, while 4 is what it returns when it stays open.
    for (uint8_t mode : {0, 1, 2}) {
        SubMode = mode;
        // An empty word first makes sure that B is missing from the previous frame; otherwise it
        // would count as held and not as pressed.
        input(0);
        input(JOY_BUTTON_B);
        EXPECT_EQ(subst_draw_screen(&team_), 1) << int(mode);
        input(0);
        EXPECT_EQ(subst_draw_screen(&team_), 4) << int(mode);
    }
}

TEST_F(SubstitutionRules, ScreenSwapsAndTheListKeepsItsRowInSight) {
    // A roster of twenty: the whole list is longer than its twelve rows.
    for (int32_t i = 6; i < 20; ++i) {
        // Ids 16 to 29 stay clear of the hand-made players' 1 to 5, and as receivers the extra men
        // leave the three quarterbacks alone.
        team_.players[i] = player(uint32_t(10 + i), "Extra Man", POS_WR, i);
        team_.players[i].index = i;
    }
    // Must be raised before the recount, or the fourteen added men would be left out of
    // position_count.
    team_.player_count = 20;
    count_positions(team_);
    MenuController = 0;
    // Plays a press as two frames, one with the bits and one without. The empty frame lets the
    // next call with the same button count as a new press. The result returned is that of the
    // frame with the press.
    auto press = [this](ControllerBits bits) {
        input(bits);
        const int32_t result = subst_draw_screen(&team_);
        input(0);
        subst_draw_screen(&team_);
        return result;
    };
    EXPECT_EQ(press(JOY_BUTTON_A), 4);  // the quarterbacks
    EXPECT_EQ(SubMode, 1);
    EXPECT_EQ(SubCandidateCount, 4);
    // The first press opened the list of quarterbacks and this one picks its top row, slot 0, as
    // the man to be replaced.
    press(JOY_BUTTON_A);
    for (int i = 0; i < 3; ++i) press(JOY_DOWN);  // to "Other"
    EXPECT_EQ(SubCandidateRow, 3);
    press(JOY_BUTTON_A);
    EXPECT_EQ(SubShowAll, 1);
    // Nineteen is the number of men: five hand-made and fourteen added. The empty slot 5 is left
    // out although it lies inside player_count.
    EXPECT_EQ(SubCandidateCount, 19);
    // Twenty presses are more than the eighteen that lead to the last row, so this also shows that
    // the list stops there and does not wrap. After each step the chosen row must lie in the
    // window of twelve that starts at SubCandidateTop.
    for (int i = 0; i < 20; ++i) {
        press(JOY_DOWN);
        EXPECT_GE(SubCandidateRow, SubCandidateTop);
        EXPECT_LT(SubCandidateRow, SubCandidateTop + 12);
    }
    EXPECT_EQ(SubCandidateRow, 18);
    for (int i = 0; i < 20; ++i) {
        press(JOY_UP);
        EXPECT_GE(SubCandidateRow, SubCandidateTop);
        EXPECT_LT(SubCandidateRow, SubCandidateTop + 12);
    }
    EXPECT_EQ(SubCandidateTop, 0);
    press(JOY_DOWN);
    press(JOY_DOWN);  // Cy Cole, the receiver
    press(JOY_BUTTON_A);
    EXPECT_EQ(SubMode, 0);
    EXPECT_EQ(team_.players[2].pos[0], POS_QB);
    EXPECT_EQ(team_.players[2].depth[0], 1);
    EXPECT_EQ(team_.players[0].pos[0], POS_WR);
    // The receiver came in and the old starter went to receiver, so the position still has three
    // holders.
    EXPECT_EQ(team_.position_count[POS_QB], 3);
}

TEST_F(SubstitutionRules, GroupsAndPositionsWrap) {
    MenuController = 0;
    // The steps build on one another. Group 0 holds positions 0 to 7, group 1 holds 8 to 12 and
    // group 2 starts at 13. Left and right wrap within a group: left from 0 gives 7. Up and down
    // change the group, wrap at the ends and land on its first position: down from group 0 gives
    // group 2 at 13.
    struct Step {
        ControllerBits press;
        int32_t group, position;
    } steps[] = {{JOY_LEFT, 0, 7}, {JOY_RIGHT, 0, 0}, {JOY_UP, 1, 8},    {JOY_LEFT, 1, 12},
                 {JOY_UP, 2, 13},  {JOY_UP, 0, 0},    {JOY_DOWN, 2, 13}, {JOY_RIGHT, 2, 14}};
    for (const Step& s : steps) {
        input(s.press);
        subst_draw_screen(&team_);
        input(0);
        subst_draw_screen(&team_);
        EXPECT_EQ(SubGroup, s.group);
        EXPECT_EQ(SubPosition, s.position);
    }
}

// --- statistics -------------------------------------------------------------------------------

TEST(StatsValues, FractionsRatiosAndTimes) {
    // With fraction set, the value is fixed point with 16 bits after the point and shows one
    // decimal: 36044 is just under 0.55 and appears as 0.5, while 65536 * 3 appears as 3.0.
    // Without it the value is a plain integer.
    struct Case {
        int32_t value, fraction;
        const char* shown;
    } cases[] = {{36044, 1, "0.5"}, {-98304, 1, "-1.4"}, {0, 0, "0"}, {65536 * 3, 1, "3.0"}, {17, 0, "17"}};
    for (const Case& c : cases) {
        char text[32];
        stats_format_value(text, sizeof text, c.value, c.fraction);
        EXPECT_STREQ(text, c.shown) << c.value;
    }
    InGamePlayer p{};
    // A start value the function would not produce, so the checks prove that the flag is written
    // on the zero path as well.
    int32_t fraction = 7;
    EXPECT_EQ(stats_player_value(0, &p, 2, &fraction), 0);  // "Com%" without attempts
    EXPECT_EQ(fraction, 0);
    p.this_game.w[0] = 4;
    p.this_game.w[1] = 3;
    // Three of four is 0.75, or 49152 in fixed point. The multiplication comes first, since 3 / 4
    // in integers would already be 0.
    EXPECT_EQ(stats_player_value(0, &p, 2, &fraction), 3 * 65536 / 4);
    EXPECT_EQ(fraction, 1);
    p.this_game.w[34] = 2;
    p.this_game.w[38] = 2;
    p.this_game.w[39] = 1;
    // Attempts add up over the distances: 2 + 2 = 4. With one made, the ratio below is a quarter,
    // 16384 in fixed point.
    EXPECT_EQ(stats_player_value(5, &p, 0, &fraction), 4);          // kicking attempts, all distances
    EXPECT_EQ(stats_player_value(5, &p, 2, &fraction), 65536 / 4);  // made over attempts
    EXPECT_EQ(stats_player_value(5, &p, 18, &fraction), 0);         // 50+: none made of two
    EXPECT_EQ(stats_player_column_count(5), 22);

    InGameTeam team{};
    struct TeamCase {
        int32_t top_seconds;
        const char* shown;
    } times[] = {{125, "2:05"}, {600, "10:00"}, {59, "0:59"}, {0, "0:00"}};
    for (const TeamCase& c : times) {
        // Time of possession is kept as seconds in the upper 16 bits. 125 seconds give two minutes
        // and five seconds, and the seconds are padded to two digits, hence 2:05.
        team.this_game.w[25] = c.top_seconds << 16;
        // A team figure is addressed by one number, with the category in the high byte and the row
        // in the low byte. Row 10 of category 3 is the last of its eleven rows.
        const int32_t value = stats_team_value(&team, 3 << 8 | 10);
        char text[32];
        stats_format_team_value(text, sizeof text, 3, 10, value);
        EXPECT_STREQ(text, c.shown);
    }
    team.this_game.w[13] = 50;  // yards with no completions: the divisor counts as 1
    EXPECT_EQ(stats_team_value(&team, 0 << 8 | 4), 50);
    team.this_game.w[56] = 3;
    team.this_game.w[57] = 2;
    team.this_game.w[64] = 1;
    EXPECT_EQ(stats_team_value(&team, 6 << 8 | 10), 4);
    EXPECT_EQ(stats_team_value(&team, 6 << 8 | 12), 50);
    // 9999 answers a key outside the tables. Category 6 has seventeen rows, 0 to 16, so row 17 is
    // one too far; below, category 10 is past the last category, 9.
    EXPECT_EQ(stats_team_value(&team, 6 << 8 | 17), 9999);
    EXPECT_EQ(stats_team_value(&team, 10 << 8), 9999);
    EXPECT_EQ(stats_team_row_count(3), 11);
    EXPECT_EQ(stats_team_row_count(6), 17);
}

TEST(StatsRanking, ZeroNeverRanksAndFreeRowsTakeTheLowestOthers) {
    InGameTeam team{};
    team.player_count = 12;
    team.players[3].this_game.w[0] = 10;
    team.players[7].this_game.w[0] = 5;
    team.players[9].this_game.w[0] = 10;  // as high as player 3: stays below him
    team.players[4].this_game.w[0] = -2;
    // Opens the list that the ranking works on. Each open is paired with a close, which sets
    // StatsPlayers back to null.
    ASSERT_EQ(stats_open_player_list(&team), 1);
    stats_rank_players(0);
    // The four figures other than zero come first in falling order, and equal ones stay in roster
    // order: 10, 10, 5, -2. The six rows left take the lowest slots not yet used, 0, 1, 2, 5, 6
    // and 8. Slots 10 and 11 find no room in the ten rows.
    const int32_t expected[10] = {3, 9, 7, 4, 0, 1, 2, 5, 6, 8};
    for (int32_t r = 0; r < STATS_ROWS; ++r) EXPECT_EQ(StatsRowOrder[r], expected[r]) << r;
    stats_close_player_list();
    EXPECT_EQ(StatsPlayers, nullptr);

    // A team of five: the last rows stay empty.
    team.player_count = 5;
    ASSERT_EQ(stats_open_player_list(&team), 1);
    stats_rank_players(0);
    // Slots 7 and 9 still hold their figures but now lie outside player_count, so they drop out.
    // Two ranked men and three with zero fill five rows, and -1 marks a row without a player.
    const int32_t five[10] = {3, 4, 0, 1, 2, -1, -1, -1, -1, -1};
    for (int32_t r = 0; r < STATS_ROWS; ++r) EXPECT_EQ(StatsRowOrder[r], five[r]) << r;
    stats_close_player_list();
}

TEST(StatsScreens, MenusScrollAndBLeaves) {
    MenuController = 0;
    InGameTeam team{};
    team.player_count = 3;
    ASSERT_EQ(stats_open_player_list(&team), 1);
    // One press and its release on the player statistics screen. The screen returns 6 while it
    // stays open and 1 when B leaves it.
    auto play = [](ControllerBits bits) {
        input(bits);
        const int32_t result = stats_draw_play_stats();
        input(0);
        stats_draw_play_stats();
        return result;
    };
    // Twelve presses run past the end on purpose: the choice stops at category 8. The first
    // category in sight is then 4, so the menu shows five, 4 to 8.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(play(JOY_DOWN), 6);
    EXPECT_EQ(StatsCategory, 8);
    EXPECT_EQ(StatsFirstCategory, 4);
    for (int i = 0; i < 3; ++i) play(JOY_UP);
    play(JOY_BUTTON_A);  // kicking's columns
    EXPECT_EQ(StatsCategory, 5);
    EXPECT_EQ(StatsColumnMode, 1);
    // Kicking has 22 columns, so the choice stops at 21. With 17 as the first column shown, the
    // last five are in sight.
    for (int i = 0; i < 30; ++i) play(JOY_RIGHT);
    EXPECT_EQ(StatsColumn, 21);  // "PAT%" reached
    EXPECT_EQ(StatsFirstColumn, 17);
    // A second press of A goes back to the categories and sets the column to 0, so a category with
    // fewer columns can't inherit a column it doesn't have.
    play(JOY_BUTTON_A);
    EXPECT_EQ(StatsColumnMode, 0);
    EXPECT_EQ(StatsColumn, 0);
    EXPECT_EQ(play(JOY_BUTTON_B), 1);
    stats_close_player_list();

    stats_reset_team_stats();
    auto teams = [](ControllerBits bits) {
        input(bits);
        const int32_t result = stats_draw_team_stats();
        input(0);
        stats_draw_team_stats();
        return result;
    };
    for (int i = 0; i < 3; ++i) EXPECT_EQ(teams(JOY_DOWN), 5);  // "Total Off", the screen's own state
    teams(JOY_BUTTON_A);
    EXPECT_EQ(TeamStatsRowMode, 1);
    // Eleven rows need a scroll of just 1 to bring the last one into view, so the scroll stops
    // there although five presses are sent.
    for (int i = 0; i < 5; ++i) teams(JOY_DOWN);
    EXPECT_EQ(TeamStatsScroll, 1);  // eleven rows: "TOP" is in sight
    teams(JOY_BUTTON_A);
    // Leaving the rows sets the scroll back, so the next category opens at its top.
    EXPECT_EQ(TeamStatsScroll, 0);
    for (int i = 0; i < 12; ++i) teams(JOY_DOWN);
    EXPECT_EQ(TeamStatsCategory, 9);
    EXPECT_EQ(teams(JOY_BUTTON_B), 1);
}

// --- options ----------------------------------------------------------------------------------

class OptionsScreen : public ::testing::Test {
protected:
    // Puts known settings behind the menu, so the tests can tell stored changes from unstored
    // ones. The five coach settings alternate between 0 and 1, starting with 0 for the away side.
    void SetUp() override {
        MenuController = 0;
        for (uint32_t& w : statdb_prefs.w) w = 0;
        for (int32_t k = 0; k < 5; ++k) statdb_prefs.w[PREF_AWAY_COACH + k] = uint32_t(k % 2);
        statdb_prefs.w[PREF_CAMERA_MODE] = 2;
        statdb_prefs.w[PREF_CAMERA] = 1;
        statdb_prefs.w[PREF_CROWD_LEVEL] = 9;
        CatchControl = 0;
        PlayByPlayOn = 0;
        small_team(Teams[0]);
        small_team(Teams[1]);
        // Deliberately at odds with camera position 2, which would give direction 4. If the screen
        // set the camera without need, the 7 would be lost and the test would notice.
        CameraDirection = 7;
        // Comes last so that the menu opens on the settings above. With 1 it serves the away side:
        // the coach mode it stores goes to PREF_AWAY_COACH and Teams[1].
        hud_options_begin(1);
    }
    void TearDown() override { winddraw_free_art(); }
    static int32_t press(ControllerBits bits) {
        input(bits);
        const int32_t result = hud_options_menu();
        input(0);
        hud_options_menu();
        return result;
    }
    static void presses(ControllerBits bits, int n) {
        for (int i = 0; i < n; ++i) press(bits);
    }
};

TEST_F(OptionsScreen, CancelForgetsEveryChange) {
    // Whole copies are kept, so the checks at the end also catch a change to a setting or a player
    // that this test never mentions.
    const Preferences prefs = statdb_prefs;
    const InGameTeam home = Teams[0], away = Teams[1];
    press(JOY_BUTTON_A);  // fatigue
    presses(JOY_DOWN, 2);
    press(JOY_BUTTON_A);  // catch control
    press(JOY_RIGHT);
    press(JOY_BUTTON_A);
    press(JOY_DOWN);  // camera position
    press(JOY_BUTTON_A);
    // More presses than there are rows below, so the cursor stops on entry 13, which cancels.
    // Entry 12 beside it is the one that stores.
    presses(JOY_DOWN, 9);
    EXPECT_EQ(OptionsValues[OPT_CURSOR], 13);
    EXPECT_EQ(press(JOY_BUTTON_A), 1);
    EXPECT_EQ(std::memcmp(&prefs, &statdb_prefs, sizeof prefs), 0);
    EXPECT_EQ(std::memcmp(&home, &Teams[0], sizeof home), 0);
    EXPECT_EQ(std::memcmp(&away, &Teams[1], sizeof away), 0);
    EXPECT_EQ(CatchControl, 0);
    EXPECT_EQ(CameraDirection, 7);
}

TEST_F(OptionsScreen, OkStoresTheSideAndSetsANewCameraPosition) {
    presses(JOY_DOWN, 5);
    press(JOY_BUTTON_A);  // coach mode of the away side
    // Moves from the left column to the right one, keeping the row. The five presses up that
    // follow then reach the camera position at the top.
    press(JOY_RIGHT);
    presses(JOY_UP, 5);
    press(JOY_BUTTON_A);
    press(JOY_DOWN);  // camera position 3
    press(JOY_BUTTON_A);
    presses(JOY_DOWN, 6);
    press(JOY_LEFT);
    EXPECT_EQ(OptionsValues[OPT_CURSOR], 12);
    EXPECT_EQ(press(JOY_BUTTON_A), 1);
    EXPECT_EQ(statdb_prefs.w[PREF_CAMERA_MODE], 3u);
    // The direction follows from the new position: 3 + 2 = 5. It is set when the menu is confirmed
    // with a changed position.
    EXPECT_EQ(CameraDirection, 5);  // two octants on from the position
    EXPECT_EQ(statdb_prefs.w[PREF_AWAY_COACH], 1u);
    EXPECT_EQ(Teams[1].CoachMode, 1);
    EXPECT_EQ(Teams[0].CoachMode, 0);
    EXPECT_EQ(statdb_prefs.w[PREF_HOME_COACH], 0u);
}

TEST_F(OptionsScreen, OkWithTheOldPositionLeavesTheCameraAlone) {
    presses(JOY_DOWN, 5);
    press(JOY_DOWN);
    EXPECT_EQ(press(JOY_BUTTON_A), 1);
    // The stored position is still 2, and 2 + 2 would give 4. The 7 shows that an unchanged
    // position does not touch the direction the camera has now.
    EXPECT_EQ(CameraDirection, 7);
    EXPECT_EQ(statdb_prefs.w[PREF_CAMERA], 1u);
}

TEST_F(OptionsScreen, LevelsStayInTheirRangeAndPlayByPlayIsOnlyStored) {
    press(JOY_RIGHT);
    presses(JOY_DOWN, 4);  // crowd level
    press(JOY_BUTTON_A);
    // While a level is being edited the cursor has a number of its own, above the fourteen menu
    // entries 0 to 13. Up and down then change the value and no longer move through the menu.
    EXPECT_EQ(OptionsValues[OPT_CURSOR], 17);
    presses(JOY_UP, 20);
    // The level started at 9, so twenty steps would lead to 29; it is held at 15. The effects
    // level below covers the other end: it starts at 0 and stays there.
    EXPECT_EQ(OptionsValues[OPT_CROWD_LEVEL], 15);
    press(JOY_BUTTON_A);
    press(JOY_DOWN);  // effects level
    press(JOY_BUTTON_A);
    presses(JOY_DOWN, 3);
    EXPECT_EQ(OptionsValues[OPT_EFFECTS_LEVEL], 0);
    press(JOY_BUTTON_A);
    presses(JOY_UP, 2);  // play-by-play
    press(JOY_BUTTON_A);
    presses(JOY_DOWN, 3);
    press(JOY_LEFT);
    EXPECT_EQ(press(JOY_BUTTON_A), 1);
    EXPECT_EQ(statdb_prefs.w[PREF_CROWD_LEVEL], 15u);
    EXPECT_EQ(statdb_prefs.w[PREF_PLAY_BY_PLAY], 1u);
    EXPECT_EQ(PlayByPlayOn, 0);  // no announcer runs in this match
}

// --- debug pages ------------------------------------------------------------------------------

class DebugPages : public ::testing::Test {
protected:
    void SetUp() override {
        // One byte per pixel at 640 by 480. The display state gets only a pointer to this vector,
        // so TearDown has to clear it before the vector is destroyed.
        screen_.assign(640 * 480, FIELD);
        display_state.work_buffer = screen_.data();
        ScreenWidth = 640;
        ScreenHeight = 480;
        DebugObjectIndex = DebugGlobalsPage = DebugSettingsPage = 0;
        std::memset(KeyFlags, 0, 256);
        MenuController = 0;
        // Two empty frames clear both the current and the previous word, so no button of an
        // earlier test counts as held.
        input(0);
        input(0);
    }
    void TearDown() override {
        std::memset(KeyFlags, 0, 256);
        display_state.work_buffer = nullptr;
    }
    std::vector<uint8_t> screen_;
};

TEST_F(DebugPages, HeldArrowStepsEachFrameAControllerEachPress) {
    KeyFlags[VK_UP] = 1;
    // A key that is held moves the index on in every frame, and the page leaves its flag set.
    // Three frames give 3.
    for (int i = 0; i < 3; ++i) hud_debug_player_page();
    EXPECT_EQ(DebugObjectIndex, 3);
    EXPECT_EQ(KeyFlags[VK_UP], 1);
    KeyFlags[VK_UP] = 0;
    input(JOY_DOWN);
    hud_debug_player_page();
    input(JOY_DOWN);  // held: no new press
    hud_debug_player_page();
    EXPECT_EQ(DebugObjectIndex, 2);
    input(0);
    for (int i = 0; i < 3; ++i) {
        input(JOY_DOWN);
        hud_debug_player_page();
        input(0);
        // The empty frame makes the next press a new one. Starting from 2, the three presses lead
        // to 1, 0 and then round to 21.
        hud_debug_player_page();
    }
    EXPECT_EQ(DebugObjectIndex, 21);  // below 0 to the last
    EXPECT_EQ(screen_[0], 0);         // the page clears the screen
}

TEST_F(DebugPages, LeftAndRightSwitchBetweenThePages) {
    // The steps follow on from one another. An arrow opens its page, or returns to the player page
    // if that page is already open: left twice gives globals, then player. Opening one page closes
    // the other, so at most one of the two flags is set.
    struct Step {
        int key;
        int32_t globals, settings;
    } steps[] = {{VK_LEFT, 1, 0}, {VK_RIGHT, 0, 1}, {VK_LEFT, 1, 0},
                 {VK_LEFT, 0, 0}, {VK_RIGHT, 0, 1}, {VK_RIGHT, 0, 0}};
    for (const Step& s : steps) {
        KeyFlags[s.key] = 1;
        hud_debug_player_page();
        // Unlike up and down, these keys are used up by the page. A held key would otherwise flip
        // between two pages in each frame.
        EXPECT_EQ(KeyFlags[s.key], 0);
        EXPECT_EQ(DebugGlobalsPage, s.globals);
        EXPECT_EQ(DebugSettingsPage, s.settings);
    }
}

TEST_F(DebugPages, TheFrontEndsDebugModeAnswersTheKeysOnly) {
    // With this value the page ignores controller 0, whose word is written directly here as a
    // fresh press of up and left. The keyboard flags still work.
    MenuController = 22;
    ControllerInput[0] = JOY_UP | JOY_LEFT;
    ControllerPrevInput[0] = 0;
    hud_debug_player_page();
    EXPECT_EQ(DebugObjectIndex, 0);
    EXPECT_EQ(DebugGlobalsPage, 0);
    KeyFlags[VK_UP] = 1;
    hud_debug_player_page();
    EXPECT_EQ(DebugObjectIndex, 1);
    input(0);
}

TEST_F(DebugPages, TheSnapshotCopiesThePlayersOnly) {
    FieldObjects[5].PosX = 123 << 16;
    FieldObjects[BALL_OBJECT].PosX = 9;
    hud_snapshot_objects();
    EXPECT_EQ(PrevFieldObjects[5].PosX, 123 << 16);
    // Changing the live object afterwards proves that the snapshot holds its own values and does
    // not refer to the live array.
    FieldObjects[5].PosX = 0;
    EXPECT_EQ(PrevFieldObjects[5].PosX, 123 << 16);
}

// --- the screens drawn with the data set -------------------------------------------------------

constexpr const char* STEMS[] = {"subttl",  "subpan",  "subcir",  "subsqr",  "subtri",  "subdot", "playsta", "teamsta",
                                 "options", "optb0",   "optb1",   "optx",    "optfat",  "optinj", "optcat",  "optpen",
                                 "optsub",  "optcoac", "optcamp", "optcamh", "optcamd", "optpbp", "optcro",  "optsfx"};

TEST(PauseScreensArt, EveryPictureLoadsAtBothSizesInTheArtColours) {
    datapath_reset();
    datapath_push_root((std::string(GM_DATA_DIR) + "/game/").c_str());
    for (const char* stem : STEMS) {
        int32_t size[2][2] = {};
        for (int s = 0; s < 2; ++s) {
            // The pictures come in pairs, with h for the large screen and l for the small one, so
            // both files of a stem must exist.
            const std::string name = std::string("art\\") + stem + (s == 0 ? "h" : "l") + ".pcx";
            Picture p{};
            ASSERT_EQ(pcx_load(name.c_str(), &p), 1) << name;
            size[s][0] = pcx_width(&p);
            size[s][1] = pcx_height(&p);
            int32_t stray = 0;
            for (int32_t i = 0; i < size[s][0] * size[s][1]; ++i) {
                const uint8_t c = p.pixels[i];
                // Allowed are 0, 255 and the range 96 to 143. Counting the strays instead of
                // checking pixel by pixel gives one message per picture.
                stray += !(c == 0 || c == 255 || (c >= 96 && c <= 143));
            }
            EXPECT_EQ(stray, 0) << name;
            const std::string strip = stem;
            if (strip == "optb0" || strip == "optb1") {
                // The height must divide by three without a rest, so that the strip splits into
                // three equal parts.
                EXPECT_EQ(size[s][1] % 3, 0) << name;
            }
            pcx_free(&p);
        }
        // The small version has to be smaller in both directions, which would catch a pair stored
        // under swapped names.
        EXPECT_LT(size[1][0], size[0][0]) << stem;
        EXPECT_LT(size[1][1], size[0][1]) << stem;
    }
    datapath_reset();
}

// Two teams of the data set with their playbooks, the fonts and the screens' pictures, and the
// menu controller of the away side.
class PauseScreensDrawn : public gmtest::LeagueTest {
protected:
    // The league and its links are set up before the data set is chosen, and the teams are built
    // from that. The playbooks come after the teams because they are loaded into them.
    void SetUp() override {
        LeagueTest::SetUp();
        match_state_link_league();
        match_state_reset();
        program_register_links();
        use_data_set();
        Era = 3;
        GameType = 0;
        playerdb_build_team(&Teams[0], 47, 0);
        playerdb_build_team(&Teams[1], 60, 0);
        HomeTeamId = 47;
        AwayTeamId = 60;
        datapath_push_root((std::string(GM_DATA_DIR) + "/game/").c_str());
        for (int32_t t = 0; t < 2; ++t) {
            InGameTeam& team = Teams[t];
            ASSERT_EQ(playerdb_load_playbook(&team.loaded, PLAYBOOK_OWNER_TEAM, t == 0 ? 47 : 60, nullptr), 1);
            for (int32_t r = 0; r < 6; ++r)
                for (int32_t k = 0; k < PLAYS_PER_ROW; ++k) {
                    // Offence rows fill 0 to 5 of the table and defence rows 7 to 12, so defence
                    // row 0 is found at 7. Row 6 is not written here.
                    team.play_table[r][k] = team.loaded.offence[r][k];
                    team.play_table[7 + r][k] = team.loaded.defence[r][k];
                }
        }
        Teams[0].Off = 1;
        Teams[1].Def = 1;
        Off_Form = 1;
        Off_play = 3;
        Def_Form = 8;
        Def_play = 2;
        OffPlayCalled = OPG_SHORTYARDAGE;
        TypeofPlay = 2;
        SimMode = 0;
        HumanControllers = 1;
        ControllerTeam[0] = 1;
        MenuController = 0;
        // Some of this match's figures.
        Teams[0].this_game.w[0] = 21;
        Teams[0].this_game.w[12] = 13;
        Teams[0].this_game.w[2] = 187;
        Teams[0].this_game.w[13] = 187;
        Teams[1].this_game.w[0] = 30;
        Teams[1].this_game.w[12] = 19;
        Teams[1].this_game.w[2] = 244;
        Teams[1].this_game.w[13] = 244;
        for (InGameTeam& team : Teams) {
            // Gives every third man some figures so that the lists have something to rank. Slot 0
            // gets 2 and -4, slot 3 gets 5 and 5; the second figure runs from -4 to 36, which
            // brings a negative value into the pictures too.
            for (int32_t i = 0; i < team.player_count; i += 3) {
                team.players[i].this_game.w[9] = 2 + i % 7;
                team.players[i].this_game.w[10] = 3 * i % 41 - 4;
                team.players[i].fatigue = 7 * i % 90;
            }
        }
        for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
            FieldPlayers[i] = Teams[object_team(i)].players[i % SIDE_PLAYERS];
            FieldObjects[i].PosX = (i * 17 - 180) << 16;
            FieldObjects[i].Mass = 7 << 16;
        }
        screen_.assign(640 * 480, FIELD);
        display_state.work_buffer = screen_.data();
        // A grey ramp from 0 to 190 for the low indexes; the entries below give the grass and the
        // text colours something visible in the PNG files.
        for (int i = 0; i < 96; ++i) display_state.palette[i] = {uint8_t(i * 2), uint8_t(i * 2), uint8_t(i * 2), 0};
        display_state.palette[FIELD] = {40, 120, 50, 0};
        display_state.palette[187] = {90, 220, 90, 0};
        display_state.palette[192] = {250, 250, 250, 0};
        display_state.palette[255] = {255, 255, 255, 0};
        for (uint32_t& w : statdb_prefs.w) w = 0;
        statdb_prefs.w[PREF_CROWD_LEVEL] = 11;
        statdb_prefs.w[PREF_EFFECTS_LEVEL] = 7;
        statdb_prefs.w[PREF_PLAY_BY_PLAY] = 1;
    }
    void TearDown() override {
        // Repeated here because a failed ASSERT can end the test between opening and closing the
        // list.
        stats_close_player_list();
        winddraw_free_art();
        gamefont_free_all();
        for (int32_t t = 0; t < 2; ++t) {
            playerdb_free_playbook(&Teams[t], t);
            // The table was filled from the loaded playbooks, so it is emptied together with them
            // and keeps nothing of what was just freed.
            std::memset(Teams[t].play_table, 0, sizeof Teams[t].play_table);
        }
        display_state.work_buffer = nullptr;
        ScreenWidth = 640;
        ScreenHeight = 480;
        datapath_reset();
        LeagueTest::TearDown();
    }
    // The size has to be set before the fonts are loaded, as they are chosen for it. Pictures of
    // the old size are dropped, and the test loads the matching ones before each screen. A failed
    // ASSERT in here returns from this helper only, not from the test that called it.
    void use_size(int32_t width) {
        ScreenWidth = width;
        ScreenHeight = width * 3 / 4;
        hud_load_fonts();
        ASSERT_NE(gamefont_slots[0], nullptr);
        winddraw_free_art();
    }
    // The match behind the menu: grass with yard lines.
    void field() {
        std::fill(screen_.begin(), screen_.end(), FIELD);
        for (int32_t x = 0; x < ScreenWidth; x += ScreenWidth / 8)
            for (int32_t y = 0; y < ScreenHeight; ++y) screen_[size_t(y * ScreenWidth + x)] = 255;
    }
    // One frame of a screen with the controller's word; then one with nothing pressed.
    template <class Screen>
    int32_t press(Screen screen, ControllerBits bits) {
        field();
        input(bits);
        const int32_t result = screen();
        field();
        input(0);
        // The buffer is left with this second, released frame, so the pictures written afterwards
        // show the state after the press.
        screen();
        return result;
    }
    void write_png(const std::string& stem) const {
        hl::Frame frame;
        frame.width = ScreenWidth;
        frame.height = ScreenHeight;
        frame.pixels.assign(screen_.begin(), screen_.begin() + ScreenWidth * ScreenHeight);
        for (int i = 0; i < 256; ++i) {
            const PaletteEntry& p = display_state.palette[i];
            // Packs a palette entry as opaque alpha, red, green, blue: the grass colour 40, 120,
            // 50 becomes 0xFF287832. The frame then turns each pixel's index into a colour through
            // this table.
            frame.lut[i] = 0xFF000000u | uint32_t(p.red) << 16 | uint32_t(p.green) << 8 | p.blue;
        }
        const std::string path =
            std::string(GM_BIN_DIR) + "/pause_" + stem + "_" + std::to_string(ScreenWidth) + ".png";
        EXPECT_TRUE(hl::write_png(frame, path)) << path;
    }
    // Counts the pixels that differ from the grass and the yard lines. What a screen draws in 255
    // is not counted, so the number is a lower bound.
    int32_t differs() const {
        int32_t n = 0;
        for (int32_t i = 0; i < ScreenWidth * ScreenHeight; ++i)
            n += screen_[size_t(i)] != FIELD && screen_[size_t(i)] != 255;
        return n;
    }
    std::vector<uint8_t> screen_;
};

TEST_F(PauseScreensDrawn, EveryScreenAtBothSizesAndTheMatchKeepsItsChanges) {
    // The id of the man promoted on each side, filled at 640 for the away team and at 320 for the
    // home team, and compared once both sizes are through.
    uint32_t new_starter[2] = {};
    for (const int32_t width : {640, 320}) {
        SCOPED_TRACE(width);
        use_size(width);
        const bool low = width == 320;
        auto load = [low](std::initializer_list<const char*> stems) {
            // The strings have to live until the pictures are loaded, because the call below
            // receives pointers into them.
            std::vector<std::string> names;
            for (const char* s : stems) names.push_back(std::string("art\\") + s + (low ? "l" : "h") + ".pcx");
            winddraw_free_art();
            if (names.size() == 6)
                winddraw_load_art(6, 48, names[0].c_str(), names[1].c_str(), names[2].c_str(), names[3].c_str(),
                                  names[4].c_str(), names[5].c_str());
            else
                winddraw_load_art(1, 48, names[0].c_str());
            ASSERT_NE(winddraw_art(0), nullptr);
        };

        // Substitution: a side's quarterbacks (the away side's, then the home side's); the second
        // one takes over.
        load({"subttl", "subpan", "subcir", "subsqr", "subtri", "subdot"});
        subst_reset();
        // A different side at each size, so the substitution made in the second pass cannot hide
        // the loss of the first.
        InGameTeam& away = Teams[low ? 0 : 1];
        InGamePlayer* list[TEAM_SLOTS];
        ASSERT_GE(playerdb_players_at_position(&away, POS_QB, list), 2);
        const int32_t starter = list[0]->index, second = list[1]->index;
        auto subst = [&away] { return subst_draw_screen(&away); };
        press(subst, JOY_RIGHT);
        press(subst, JOY_LEFT);
        write_png("subst_positions");
        press(subst, JOY_BUTTON_A);
        press(subst, JOY_BUTTON_A);
        // The replacement list holds the quarterbacks in roster order.
        int32_t row = 0;
        while (subst_candidate(&away, row, 0) != second) ++row;
        // The row was looked up and not assumed to be 1, since the list runs in roster order and
        // not by depth.
        for (int32_t i = 0; i < row; ++i) press(subst, JOY_DOWN);
        EXPECT_GT(differs(), 1000);
        write_png("subst_replacement");
        press(subst, JOY_BUTTON_A);
        EXPECT_EQ(away.players[second].depth[0], 1);
        EXPECT_EQ(away.players[starter].depth[0], 2);
        new_starter[low ? 0 : 1] = away.players[second].id;
        EXPECT_EQ(press(subst, JOY_BUTTON_B), 1);

        // Team statistics, in the rows of the passing game.
        load({"teamsta"});
        stats_reset_team_stats();
        press(stats_draw_team_stats, 0);
        write_png("team_stats_menu");
        EXPECT_EQ(press(stats_draw_team_stats, JOY_BUTTON_A), 5);
        write_png("team_stats");
        if (!low) {
            // "Com%" shows one percent sign: its ink is no wider than the text itself.
            int32_t left = 640, right = -1;
            for (int32_t y = 212; y < 227; ++y)
                for (int32_t x = 84; x < 167; ++x)
                    if (screen_[size_t(y * 640 + x)] == 143) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            ASSERT_GE(right, left);
            // The width function takes a format, so the text goes in through "%s"; its own percent
            // sign would otherwise be read as one. Ink wider than "Com" but no wider than "Com%"
            // means that exactly one sign was drawn.
            EXPECT_LE(right - left + 1, gamefont_text_width(0, "%s", "Com%"));
            EXPECT_GT(right - left + 1, gamefont_text_width(0, "%s", "Com"));
        }
        EXPECT_EQ(press(stats_draw_team_stats, JOY_BUTTON_B), 1);

        // Player statistics: rushing, its yards column.
        load({"playsta"});
        ASSERT_EQ(stats_open_player_list(&away), 1);
        press(stats_draw_play_stats, JOY_DOWN);
        write_png("player_stats_menu");
        press(stats_draw_play_stats, JOY_BUTTON_A);
        press(stats_draw_play_stats, JOY_RIGHT);
        EXPECT_GT(StatsRowValue[0], 0);
        write_png("player_stats");
        EXPECT_EQ(press(stats_draw_play_stats, JOY_BUTTON_B), 1);
        stats_close_player_list();

        // Options: the camera one position on.
        winddraw_free_art();
        // Position 0 and direction 2 agree under the rule of adding two. One step down makes
        // position 1 and therefore direction 3. Both are set again here because the second size
        // repeats the same steps.
        statdb_prefs.w[PREF_CAMERA_MODE] = 0;
        CameraDirection = 2;
        hud_options_begin(1);
        press(hud_options_menu, JOY_BUTTON_A);  // fatigue on
        press(hud_options_menu, JOY_RIGHT);
        press(hud_options_menu, JOY_BUTTON_A);
        press(hud_options_menu, JOY_DOWN);
        write_png("options_edit");
        press(hud_options_menu, JOY_BUTTON_A);
        for (int i = 0; i < 6; ++i) press(hud_options_menu, JOY_DOWN);
        press(hud_options_menu, JOY_LEFT);
        write_png("options_ok");
        EXPECT_EQ(press(hud_options_menu, JOY_BUTTON_A), 1);
        EXPECT_EQ(statdb_prefs.w[PREF_CAMERA_MODE], 1u);
        EXPECT_EQ(CameraDirection, 3);
        winddraw_free_art();

        // The three debug pages.
        std::memset(KeyFlags, 0, 256);
        DebugObjectIndex = 11;
        DebugGlobalsPage = DebugSettingsPage = 0;
        hud_snapshot_objects();
        hud_debug_player_page();
        write_png("debug_player");
        KeyFlags[VK_LEFT] = 1;
        hud_debug_player_page();
        write_png("debug_globals");
        // Right leads straight from the globals page to the settings page, with no stop at the
        // player page.
        KeyFlags[VK_RIGHT] = 1;
        hud_debug_player_page();
        write_png("debug_settings");
        EXPECT_EQ(DebugSettingsPage, 1);
        DebugSettingsPage = 0;
    }
    // The match goes on with both new starters and the new camera.
    for (int32_t t = 0; t < 2; ++t) {
        InGamePlayer* list[TEAM_SLOTS];
        const int32_t count = playerdb_players_at_position(&Teams[t], POS_QB, list);
        ASSERT_GE(count, 2);
        // The players at a position are listed from depth 1 on, so the promoted man has to come
        // first. This is read after both sizes, which shows that redrawing and reloading fonts and
        // pictures left the rosters alone.
        EXPECT_EQ(list[0]->id, new_starter[t]);
        EXPECT_EQ(Teams[t].position_count[POS_QB], count);
    }
    EXPECT_EQ(CameraDirection, 3);
}

}  // namespace
