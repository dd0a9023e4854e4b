// The computer's play calling: the situation it reads, the goal each situation gives, the pick
// among a team's plays (with the early era's sideline formations), the special-teams rows of the
// working tables, the computer's time-outs, and the coin toss with what it does to the sides.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Game/engine.h"
#include "platform/random.h"
#include "playfile/playfile.h"

namespace {

// Checks the computer's play calling by writing the game's globals directly and reading back what
// the playcall, toss and rules functions leave there. Most tests follow one path: a situation,
// given as clock, score and field or as a ready PlayCallSnapshot, gives a goal, and the goal gives
// a row and slot of a team's play_table. These globals outlive each test, so SetUp puts the shared
// ones into a first-quarter state with team 0 on offence, and TearDown clears the tables before
// the plays they point to are destroyed. Whatever else a test needs, such as the ball position or
// the toss values, it must set itself.
class PlayCall : public ::testing::Test {
protected:
    // The two resets run before the assignments, so the values chosen here stand whatever the
    // resets write. QuarterMinutes matters to the snapshot test, whose expected half and game
    // times count 900 seconds for each quarter still to come.
    void SetUp() override {
        ai_reset_play_state();
        clear_teams();
        Era = 3;
        Quarter = 1;
        Down = 1;
        QuarterMinutes = 15;
        KickoffPending = TryPlay = 0;
        ClockHasRun = 0;
        Teams[0].Off = 1;
        Teams[0].Def = 0;
        Teams[1].Off = 0;
        Teams[1].Def = 1;
    }
    // The tables are emptied first because they hold raw pointers, some to the fixture's plays and
    // some to the special plays freed on the next line. Once plays_ goes with the fixture, no team
    // still points at a dead play.
    void TearDown() override {
        clear_teams();
        aai_free_special_plays();
        ai_reset_play_state();
        ClockHasRun = 0;
    }
    // Leaves both teams on neither side, with no plays, no captain (-1) and three time-outs. A
    // test that needs a side must set Off and Def again afterwards, as SetUp does.
    static void clear_teams() {
        for (InGameTeam& t : Teams) {
            std::memset(t.play_table, 0, sizeof t.play_table);
            std::memset(t.play_table_names, 0, sizeof t.play_table_names);
            std::memset(&t.loaded, 0, sizeof t.loaded);
            t.Off = t.Def = t.Human = t.CoachMode = 0;
            t.TimeOuts = 3;
            t.Captain = -1;
        }
    }
    // A play of the given categories, kept alive by the fixture.
    Play* play(uint32_t category) {
        // Each Play has its own heap allocation, so the returned pointer stays valid when plays_
        // grows and moves its elements. The tables borrow the pointer; the fixture stays the owner
        // until it is destroyed.
        plays_.push_back(std::make_unique<Play>());
        Play* p = plays_.back().get();
        // The category is copied as bytes to its offset within the file prefix, which needs no
        // typed access to that part of the play's file data. This is the field the pick compares
        // with the goal.
        std::memcpy(reinterpret_cast<char*>(&p->file) + offsetof(PlayFilePrefix, category), &category, sizeof category);
        return p;
    }
    // The situation as the goal rules read it.
    static void situation(int32_t quarter, int32_t down, int32_t to_go, int32_t to_goal, int32_t diff,
                          int32_t quarter_left, int32_t game_left, int32_t roll) {
        // Quarter and Down are globals beside the snapshot, so both must be set for a rule to see
        // a consistent situation. The quarter's seconds also serve as the half's, which matches
        // the real relation in quarters 2 and 4; the play clock is fixed at 30.
        Quarter = quarter;
        Down = down;
        PlayCallSnapshot = {quarter_left, quarter_left, game_left, 30, diff, to_goal, to_go, roll};
    }
    std::vector<std::unique_ptr<Play>> plays_;
};

// --- the situation ---------------------------------------------------------------------------------

TEST_F(PlayCall, TheSnapshotReadsTheClockTheScoreAndTheField) {
    // The rows cover both directions, both offence teams and the rounding. In the first, 2:30 left
    // in quarter 1 is 150 seconds, plus 900 for one more quarter gives 1050 for the half, and plus
    // 2700 gives 2850 for the game. In overtime the three times are equal.
    const struct {
        int32_t quarter, minutes, seconds;
        int32_t direction, ball_x, marker_x;
        int32_t home, visitor, offence_team;
        int32_t quarter_left, half_left, game_left, to_goal, to_go, diff;
    } cases[] = {
        {1, 2, 30, 4, -200, -100, 7, 3, 0, 150, 1050, 2850, 70, 10, 4},
        {2, 0, 45, 0, -200, -300, 7, 3, 1, 45, 45, 1845, 30, 10, -4},
        {3, 14, 59, 4, -195, -100, 0, 0, 0, 899, 1799, 1799, 69, 9, 0},
        {4, 1, 0, 0, 305, 300, 10, 17, 0, 60, 60, 60, 80, 0, -7},
        {5, 10, 0, 4, 490, 500, 21, 21, 1, 600, 600, 600, 1, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quarter);
        Quarter = c.quarter;
        // Minutes and seconds are 16.16 fixed point. The extra 100 is a tiny fraction of a second
        // that the snapshot must drop, or 2:30 would not come out as exactly 150.
        GameClock = {c.minutes << 16, (c.seconds << 16) + 100};
        Offence.Direction = c.direction;
        // Ten units make a yard and the goal lines lie at x = -500 and 500; direction 4 heads for
        // the positive one. From -195 that way the goal is 695 units off, 69 yards after
        // truncation, and a marker at -100 is 95 units off, 9 yards.
        BallX = c.ball_x;
        FirstDownMarkerX = c.marker_x;
        Home_Score = c.home;
        Visitor_Score = c.visitor;
        // The score difference is seen from the offence, so the side flags must agree with the
        // case: at 7 to 3, team 0 on offence gives 4 and team 1 gives -4.
        Teams[0].Off = c.offence_team == 0;
        Teams[1].Off = c.offence_team == 1;
        Teams[0].Def = !Teams[0].Off;
        Teams[1].Def = !Teams[1].Off;
        PlayClockSec = (25 << 16) + 5;
        PlayClockStopped = 1;
        playcall_snapshot();
        const PlayCallSnapshotRecord& s = PlayCallSnapshot;
        EXPECT_EQ(s.QuarterLeft, c.quarter_left);
        EXPECT_EQ(s.HalfLeft, c.half_left);
        EXPECT_EQ(s.GameLeft, c.game_left);
        EXPECT_EQ(s.ToGoal, c.to_goal);
        EXPECT_EQ(s.ToGo, c.to_go);
        EXPECT_EQ(s.ScoreDiff, c.diff);
        EXPECT_EQ(s.PlayClockLeft, 25);
        // The roll is drawn at random, so its range is checked instead of a value. The goal tests
        // below avoid the draw by writing the roll into the snapshot themselves.
        EXPECT_GE(s.Roll, 0);
        EXPECT_LT(s.Roll, 100);
        EXPECT_EQ(ClockHasRun, 0) << "a stopped play clock has not run";
    }
    // ClockHasRun is set by a snapshot taken while the play clock runs, and a later stopped clock
    // does not clear it. The last-seconds field goal and the computer's time-outs both depend on
    // it.
    PlayClockStopped = 0;
    playcall_snapshot();
    EXPECT_EQ(ClockHasRun, 1);
    PlayClockStopped = 1;
    playcall_snapshot();
    EXPECT_EQ(ClockHasRun, 1) << "the latch stays set";
}

// --- the goals -------------------------------------------------------------------------------------

TEST_F(PlayCall, SituationToOffenceGoal) {
    // Many rows come in pairs on either side of a limit. On fourth and 5 in the first quarter, 39
    // yards to the goal gives a field goal and 40 a punt. For an onside kick, a roll of 50 goes
    // left and 51 right. When a limit in the rules moves, the pair that straddles it should move
    // too.
    const struct {
        const char* what;
        int32_t quarter, down, to_go, to_goal, diff, quarter_left, game_left, roll;
        int32_t kickoff, try_play, era, clock_ran;
        uint32_t goal;
    } cases[] = {
        // First quarter.
        {"Q1 4th and short inside the 29", 1, 4, 2, 20, 0, 600, 2400, 0, 0, 0, 3, 0, OPG_FAKEFG},
        {"Q1 4th and short inside the 29, high roll", 1, 4, 2, 28, -20, 600, 2400, 99, 0, 0, 1, 0, OPG_FAKEFG},
        {"Q1 4th and short at the 29, low roll", 1, 4, 3, 29, 0, 600, 2400, 5, 0, 0, 3, 0, OPG_FAKEPUNT},
        {"Q1 4th and short at the 29", 1, 4, 3, 29, 0, 600, 2400, 50, 0, 0, 3, 0, OPG_PUNT},
        {"Q1 4th and short deep", 1, 4, 1, 60, 0, 600, 2400, 5, 0, 0, 3, 0, OPG_PUNT},
        {"Q1 4th and long in range", 1, 4, 5, 39, 0, 600, 2400, 0, 0, 0, 3, 0, OPG_FIELDGOAL},
        {"Q1 4th and long out of range", 1, 4, 5, 40, 0, 600, 2400, 0, 0, 0, 3, 0, OPG_PUNT},
        {"Q1 5th counts as 4th", 1, 5, 5, 40, 0, 600, 2400, 0, 0, 0, 3, 0, OPG_PUNT},
        {"Q1 1st down at own 3", 1, 1, 10, 97, 0, 600, 2400, 0, 0, 0, 3, 0, OPG_SHORTYARDAGE},
        {"Q1 2nd down", 1, 2, 10, 96, 0, 600, 2400, 0, 0, 0, 3, 0, OPG_NORMAL},
        {"Q1 3rd and 3", 1, 3, 3, 50, 0, 600, 2400, 0, 0, 0, 3, 0, OPG_SHORTYARDAGE},
        {"Q1 3rd and 4", 1, 3, 4, 50, 0, 600, 2400, 0, 0, 0, 3, 0, OPG_LONGYARDAGE},
        // Third quarter and overtime differ on fourth down.
        {"Q3 4th and short, low roll, near goal", 3, 4, 2, 10, 0, 600, 600, 5, 0, 0, 3, 0, OPG_FAKEPUNT},
        {"Q3 4th and short near goal", 3, 4, 2, 10, 0, 600, 600, 50, 0, 0, 3, 0, OPG_FIELDGOAL},
        {"OT 4th and short at the 34, low roll", 5, 4, 2, 34, 0, 600, 600, 5, 0, 0, 3, 0, OPG_FIELDGOAL},
        {"OT 4th and short at the 35, low roll", 6, 4, 2, 35, 0, 600, 600, 5, 0, 0, 3, 0, OPG_FAKEPUNT},
        {"OT 4th and long at the 34", 5, 4, 8, 34, 0, 600, 600, 50, 0, 0, 3, 0, OPG_FIELDGOAL},
        {"OT 4th and long at the 35", 5, 4, 8, 35, 0, 600, 600, 50, 0, 0, 3, 0, OPG_PUNT},
        // Second and fourth quarters, 210 seconds or more.
        {"Q2 early, trailing by 8", 2, 1, 10, 50, -8, 300, 2100, 50, 0, 0, 3, 0, OPG_CONSERVETIME},
        {"Q2 early, 1st at own 3", 2, 1, 10, 97, 0, 300, 2100, 50, 0, 0, 3, 0, OPG_SHORTYARDAGE},
        {"Q2 early, 2nd at own 3", 2, 2, 10, 97, 0, 300, 2100, 50, 0, 0, 3, 0, OPG_NORMAL},
        {"Q2 early, 4th and short at the 30", 2, 4, 2, 30, 0, 300, 2100, 50, 0, 0, 3, 0, OPG_FIELDGOAL},
        {"Q4 early, 4th and short at the 30", 4, 4, 2, 30, 0, 300, 300, 50, 0, 0, 3, 0, OPG_PUNT},
        {"Q4 early, 4th and long, down 9, low roll", 4, 4, 6, 30, -9, 300, 300, 5, 0, 0, 3, 0, OPG_FAKEFG},
        // 120 to 209 seconds.
        {"Q2 late, 1st, ahead", 2, 1, 10, 50, 0, 150, 1950, 50, 0, 0, 3, 0, OPG_WASTETIME},
        {"Q2 late, 1st, down 1", 2, 1, 10, 50, -1, 150, 1950, 50, 0, 0, 3, 0, OPG_NORMAL},
        {"Q2 late, 1st, down 3", 2, 1, 10, 50, -3, 150, 1950, 50, 0, 0, 3, 0, OPG_CONSERVETIME},
        {"Q2 late, 4th and 1, down 9", 2, 4, 1, 50, -9, 150, 1950, 50, 0, 0, 3, 0, OPG_CONSERVETIME},
        {"Q2 late, 4th and 3, down 9", 2, 4, 3, 50, -9, 150, 1950, 50, 0, 0, 3, 0, OPG_PUNT},
        {"Q4 late, 4th and 3, down 9", 4, 4, 3, 35, -9, 150, 150, 50, 0, 0, 3, 0, OPG_CONSERVETIME},
        {"Q4 late, 4th and long, down 12 in range", 4, 4, 9, 30, -12, 150, 150, 50, 0, 0, 3, 0, OPG_LONGYARDAGE},
        // 20 to 119 seconds.
        {"Q4 1st, ahead", 4, 1, 10, 50, 5, 60, 60, 50, 0, 0, 3, 0, OPG_CONSERVETIME},
        {"Q4 4th and short, tied", 4, 4, 2, 40, 0, 60, 60, 50, 0, 0, 3, 0, OPG_NORMAL},
        {"Q4 4th and short, ahead", 4, 4, 2, 40, 1, 60, 60, 50, 0, 0, 3, 0, OPG_PUNT},
        {"Q2 1st, ahead", 2, 1, 10, 50, 1, 60, 1860, 50, 0, 0, 3, 0, OPG_WASTETIME},
        {"Q2 4th", 2, 4, 10, 34, 1, 60, 1860, 50, 0, 0, 3, 0, OPG_FIELDGOAL},
        // Under 20 seconds.
        {"Q2 last seconds, far, tied", 2, 2, 10, 50, 0, 10, 1810, 50, 0, 0, 3, 1, OPG_LONGYARDAGE},
        {"Q2 last seconds, far, ahead", 2, 2, 10, 50, 3, 10, 1810, 50, 0, 0, 3, 1, OPG_WASTETIME},
        {"Q2 last seconds, 4th, far", 2, 4, 10, 50, 0, 10, 1810, 50, 0, 0, 3, 1, OPG_PUNT},
        {"Q2 last seconds, in range, clock ran", 2, 4, 10, 30, 0, 10, 1810, 50, 0, 0, 3, 1, OPG_LONGYARDAGE},
        {"Q2 last seconds, in range, clock never ran", 2, 4, 10, 30, 0, 10, 1810, 50, 0, 0, 3, 0, OPG_FIELDGOAL},
        {"Q4 last seconds, in range, down 4", 4, 1, 10, 30, -4, 10, 10, 50, 0, 0, 3, 1, OPG_LONGYARDAGE},
        {"Q4 last seconds, in range, down 3", 4, 1, 10, 30, -3, 10, 10, 50, 0, 0, 3, 1, OPG_FIELDGOAL},
        {"Q4 last seconds, ahead", 4, 2, 10, 30, 1, 10, 10, 50, 0, 0, 3, 1, OPG_WASTETIME},
        // Kickoffs.
        {"onside, early Q4 window, low roll", 4, 1, 0, 35, 16, 250, 250, 30, 1, 0, 3, 0, OPG_ONSIDELEFT},
        {"onside, early Q4 window, high roll", 4, 1, 0, 35, 16, 250, 250, 51, 1, 0, 3, 0, OPG_ONSIDERIGHT},
        {"kickoff, ahead by 17", 4, 1, 0, 35, 17, 250, 250, 30, 1, 0, 3, 0, OPG_KICKOFF},
        {"onside, trailing late", 4, 1, 0, 35, -1, 100, 100, 50, 1, 0, 3, 0, OPG_ONSIDELEFT},
        {"kickoff, trailing early", 1, 1, 0, 35, -20, 800, 2600, 30, 1, 0, 3, 0, OPG_KICKOFF},
        {"kickoff from the 25", 4, 1, 0, 25, -1, 100, 100, 30, 1, 0, 3, 0, OPG_KICKOFF},
        // Tries.
        {"try, Q2, era 3, up 1", 2, 1, 0, 3, 1, 300, 2100, 50, 0, 1, 3, 0, OPG_FIELDGOAL},
        {"try, Q4, era 3, up 1", 4, 1, 0, 3, 1, 300, 300, 50, 0, 1, 3, 0, OPG_SHORTYARDAGE},
        {"try, Q4, era 3, up 5", 4, 1, 0, 3, 5, 300, 300, 50, 0, 1, 3, 0, OPG_SHORTYARDAGE},
        {"try, Q4, era 3, tied", 4, 1, 0, 3, 0, 300, 300, 50, 0, 1, 3, 0, OPG_FIELDGOAL},
        {"try, Q4, era 3, down 2", 4, 1, 0, 3, -2, 300, 300, 50, 0, 1, 3, 0, OPG_SHORTYARDAGE},
        {"try, Q4, era 3, up 6", 4, 1, 0, 3, 6, 300, 300, 50, 0, 1, 3, 0, OPG_FIELDGOAL},
        {"try, Q4, era 2, up 1", 4, 1, 0, 3, 1, 300, 300, 50, 0, 1, 2, 0, OPG_FIELDGOAL},
        {"try, Q4, era 3, down 1 late, low roll", 4, 1, 0, 3, -1, 100, 100, 10, 0, 1, 3, 0, OPG_FIELDGOAL},
        {"try, Q4, era 3, down 1 late, high roll", 4, 1, 0, 3, -1, 100, 100, 60, 0, 1, 3, 0, OPG_SHORTYARDAGE},
        {"try, OT, era 3, up 5", 5, 1, 0, 3, 5, 300, 300, 50, 0, 1, 3, 0, OPG_SHORTYARDAGE},
    };
    for (const auto& c : cases) {
        // The roll comes from the table, so rules with an element of chance have one fixed answer:
        // fourth and 3 at the 29 in quarter 1 is a fake punt on a roll of 5 and a plain punt on
        // 50.
        situation(c.quarter, c.down, c.to_go, c.to_goal, c.diff, c.quarter_left, c.game_left, c.roll);
        KickoffPending = c.kickoff;
        TryPlay = c.try_play;
        Era = c.era;
        ClockHasRun = c.clock_ran;
        // The copy catches a rule that redraws the roll or adjusts a distance while deciding. Such
        // a change would make a second reading of the same situation give another goal.
        const PlayCallSnapshotRecord before = PlayCallSnapshot;
        EXPECT_EQ(playcall_offense_goal(), c.goal) << c.what;
        EXPECT_EQ(std::memcmp(&before, &PlayCallSnapshot, sizeof before), 0) << c.what << ": the snapshot is only read";
    }
}

TEST_F(PlayCall, SituationToDefenceGoal) {
    // Order of the rules shows in the rows: a kickoff or a try is decided before down and
    // distance. Fourth down at 29 yards or more expects a punt return, while at 28 the ordinary
    // distance rules apply. With 10 to go, a roll of 50 gives the run and 51 the short pass.
    const struct {
        const char* what;
        int32_t down, to_go, to_goal, roll, kickoff, try_play, off_form;
        uint32_t goal;
    } cases[] = {
        {"kickoff", 1, 10, 35, 50, 1, 0, 0, DPG_KICKRETURN},
        {"try against a kick", 1, 0, 3, 50, 0, 1, 6, DPG_FIELDGOAL},
        {"try against a run", 1, 0, 3, 50, 0, 1, 2, DPG_GOALLINE},
        {"4th down at the 29", 4, 5, 29, 50, 0, 0, 0, DPG_PUNTRETURN},
        {"4th and long at the 28", 4, 5, 28, 50, 0, 0, 0, DPG_LONGPASS},
        {"short yardage", 2, 2, 50, 50, 0, 0, 0, DPG_GOALLINE},
        {"near the goal", 1, 5, 5, 50, 0, 0, 0, DPG_GOALLINE},
        {"3 to go", 1, 3, 50, 50, 0, 0, 0, DPG_RUN},
        {"1st and long", 1, 11, 50, 50, 0, 0, 0, DPG_MEDIUMPASS},
        {"1st and 10, low roll", 1, 10, 50, 50, 0, 0, 0, DPG_RUN},
        {"2nd and 10, high roll", 2, 10, 50, 51, 0, 0, 0, DPG_SHORTPASS},
        {"3rd and 7", 3, 7, 50, 50, 0, 0, 0, DPG_MEDIUMPASS},
    };
    for (const auto& c : cases) {
        situation(1, c.down, c.to_go, c.to_goal, 0, 600, 2400, c.roll);
        KickoffPending = c.kickoff;
        TryPlay = c.try_play;
        // On a try the defence answers the row the offence has already picked: row 6, the kicking
        // row, brings the field-goal block, and a playbook row such as 2 brings the goal-line
        // defence. Off_Form must therefore be settled before the defence's goal is asked for.
        Off_Form = c.off_form;
        EXPECT_EQ(playcall_defense_goal(), c.goal) << c.what;
    }
}

// --- the pick --------------------------------------------------------------------------------------

TEST_F(PlayCall, ChoosesOnlyAmongTheSidesPlaysThatCarryTheGoal) {
    // Filling every slot with a play of other goals gives a careless pick plenty of wrong answers,
    // so a result outside the planted slots shows that the goal was ignored.
    for (int32_t row = 0; row < PLAY_ROWS; ++row)
        for (int32_t k = 0; k < PLAYS_PER_ROW; ++k) Teams[0].play_table[row][k] = play(OPG_NORMAL | DPG_RUN);
    Teams[0].play_table[2][5] = play(OPG_PUNT);
    // This play carries two categories and must still be found for a punt, which shows that the
    // goal is matched as one bit among several and not by equality.
    Teams[0].play_table[4][0] = play(OPG_PUNT | OPG_NORMAL);
    Teams[0].play_table[9][7] = play(DPG_PUNTRETURN);  // a defence row: not the offence's
    Teams[1].play_table[9][7] = Teams[0].play_table[9][7];
    int32_t row = 0, k = 0;
    std::set<std::pair<int32_t, int32_t>> seen;
    // The pick is random, so the results of many draws are gathered in a set. Comparing the whole
    // set proves two things at once: nothing but the two punts is chosen, and neither of them is
    // out of reach.
    for (int32_t n = 0; n < 200; ++n) {
        playcall_choose(OPG_PUNT, 0, &row, &k);
        seen.insert({row, k});
    }
    EXPECT_EQ(seen, (std::set<std::pair<int32_t, int32_t>>{{2, 5}, {4, 0}}));
    // When no play carries the goal, both outputs become -1. A caller must test for that before
    // using them as table indexes; the fallback to another play is a separate step, tested further
    // down.
    playcall_choose(OPG_FAKEFG, 0, &row, &k);
    EXPECT_EQ(row, -1);
    EXPECT_EQ(k, -1);
    // The defence looks in rows 7-13 only.
    playcall_choose(DPG_PUNTRETURN, 1, &row, &k);
    EXPECT_EQ(row, 9);
    EXPECT_EQ(k, 7);
    // Team 0 does hold a punt return in row 9, yet the answer is -1, because the team's side
    // decides which half of the table is searched.
    playcall_choose(DPG_PUNTRETURN, 0, &row, &k);
    EXPECT_EQ(row, -1) << "the offence's team has no defence rows to choose from";
}

TEST_F(PlayCall, TheEarlyEraTakesTheSidelineFormationThatFitsTheBall) {
    // Offence rows 0-2: an ordinary set and the two sideline sets; defence rows 7-9 the same.
    const char* offence_names[3] = {"I Form", "right sideline", "LEFT SIDELINE"};
    // The left and right sets stand in the opposite order to the offence's, so a right sideline is
    // row 1 for the offence but row 9 for the defence. That makes the test fail if the side is
    // taken from the row number instead of the name. The names also mix upper and lower case and
    // use short forms.
    const char* defence_names[3] = {"4-3", "Lt Sideline Def", "Rt Sideline Def"};
    for (int32_t t = 0; t < 2; ++t) {
        for (int32_t f = 0; f < 3; ++f) {
            std::strcpy(Teams[t].loaded.offence_names[f], offence_names[f]);
            std::strcpy(Teams[t].loaded.defence_names[f], defence_names[f]);
            for (int32_t k = 0; k < PLAYS_PER_ROW; ++k) {
                Teams[t].play_table[f][k] = play(OPG_NORMAL);
                Teams[t].play_table[7 + f][k] = play(DPG_RUN);
            }
        }
    }
    // The limit is 250 units to either side: at -250 the ordinary set is still used, at -251 a
    // sideline set. Which sideline counts as right depends on the direction of play: y = 300 is
    // the left one for direction 0 and the right one for direction 4. Both teams take the name
    // from the offence's view.
    const struct {
        int32_t era, direction, ball_y;
        int32_t offence_row, defence_row;  // the only rows chosen; -1 several
    } cases[] = {
        {0, 0, 0, 0, 7},   {0, 0, 250, 0, 7},  {0, 4, -250, 0, 7},  {0, 0, -251, 1, 9},   {0, 0, 300, 2, 8},
        {0, 4, 300, 1, 9}, {0, 4, -300, 2, 8}, {1, 0, 300, -1, -1}, {3, 4, -300, -1, -1}, {2, 0, 0, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "era " << c.era << " direction " << c.direction << " y " << c.ball_y);
        Era = c.era;
        Offence.Direction = c.direction;
        BallY = c.ball_y;
        std::set<int32_t> offence_rows, defence_rows;
        // For the later eras the test needs all three rows to turn up, so the count must be large
        // enough that a random pick practically cannot miss one. Fewer draws would make the test
        // fail now and then.
        for (int32_t n = 0; n < 150; ++n) {
            int32_t row = 0, k = 0;
            playcall_choose(OPG_NORMAL, 0, &row, &k);
            offence_rows.insert(row);
            playcall_choose(DPG_RUN, 1, &row, &k);
            defence_rows.insert(row);
        }
        if (c.offence_row >= 0) {
            EXPECT_EQ(offence_rows, std::set<int32_t>{c.offence_row});
            EXPECT_EQ(defence_rows, std::set<int32_t>{c.defence_row});
        } else {
            EXPECT_EQ(offence_rows, (std::set<int32_t>{0, 1, 2})) << "the later eras choose from every formation";
            EXPECT_EQ(defence_rows, (std::set<int32_t>{7, 8, 9}));
        }
    }
    // A team on neither side gets no hint: at the sideline its sideline sets are refused too.
    Era = 0;
    // The ball lies where a side would be sent to a sideline set. With Off at 0 the team is
    // searched in the defence rows, and the expected row 7 is the ordinary set there. It also
    // shows that a DPG_RUN play satisfies OPG_NORMAL, so the two constants overlap.
    BallY = 300;
    Teams[0].Off = Teams[0].Def = 0;
    int32_t row = 0, k = 0;
    for (int32_t n = 0; n < 50; ++n) {
        playcall_choose(OPG_NORMAL, 0, &row, &k);
        EXPECT_EQ(row, 7);
    }
}

TEST_F(PlayCall, AGoalNoPlayCarriesFallsBackToAPlayOfThePlaybook) {
    // Only rows 1 and 4 of the offence and row 10 of the defence hold plays, none of them of
    // the goal the situation asks for.
    for (int32_t k = 0; k < PLAYS_PER_ROW; k += 2) {
        // The step of 2 leaves each odd slot null. A fallback that picked any slot of a used row
        // without looking at the pointer would sooner or later return an empty one.
        Teams[0].play_table[1][k] = play(OPG_NORMAL);
        Teams[0].play_table[4][k] = play(OPG_NORMAL);
        Teams[1].play_table[10][k] = play(DPG_LONGPASS);
    }
    for (int32_t era : {0, 1, 3}) {
        Era = era;
        for (int32_t n = 0; n < 100; ++n) {
            // Fourth and long at midfield: a punt, which no play is.
            Down = 4;
            // Direction 0 heads for x = -500, so a ball at 0 has 50 yards to the goal, and the
            // marker at -150 leaves 15 to go. In the first quarter that is a punt whatever the
            // roll, which keeps the expected goal fixed over the repeated calls.
            Offence.Direction = 0;
            BallX = 0;
            FirstDownMarkerX = -150;
            KickoffPending = TryPlay = 0;
            SpecialRowsMode = 0;
            playcall_offense();
            // OffPlayCalled keeps the goal that was asked for, even though the play finally picked
            // is an OPG_NORMAL one. The defence's check below relies on the same rule.
            EXPECT_EQ(OffPlayCalled, OPG_PUNT);
            // This is an assertion that ends the test, because the two values index play_table
            // next and a failed pick of -1 would read outside it.
            ASSERT_TRUE(Off_Form >= 0 && Off_Form < 6 && Off_play >= 0 && Off_play < PLAYS_PER_ROW);
            // Row 6 holds the punts once the special rows are normal: they are candidates.
            if (Off_Form != 6) {
                EXPECT_NE(Teams[0].play_table[Off_Form][Off_play], nullptr) << era;
            }
            Down = 1;
            // The marker is now 20 units away, so 2 yards to go: short yardage, which asks for the
            // goal-line defence. Team 1 holds nothing but long-pass plays, so the defence must
            // fall back as well.
            FirstDownMarkerX = -20;
            playcall_defense();
            EXPECT_EQ(DefPlayCalled, DPG_GOALLINE);
            // Def_Form is a row of the whole table, 7 to 13, and not a count from the first
            // defence row, so it can be used as an index without adding anything.
            EXPECT_TRUE(Def_Form >= 7 && Def_Form <= 13);
            EXPECT_NE(Teams[1].play_table[Def_Form][Def_play], nullptr) << era;
        }
    }
}

// --- the special-teams rows --------------------------------------------------------------------------

TEST_F(PlayCall, SpecialRowsFollowTheNextKindOfDown) {
    // The special plays must exist before the rows are switched, since the switch places pointers
    // to them in the tables and count compares against those same pointers. TearDown frees them.
    aai_build_special_plays();
    Play* loaded_play = play(OPG_NORMAL);
    Play* loaded_defence = play(DPG_RUN);
    // The playbook goes into loaded, not into play_table. The switch back to normal rows copies
    // from there, and the loaded defence row r lands in table row 7 + r.
    for (InGameTeam& t : Teams) {
        for (int32_t r = 0; r < 6; ++r) {
            std::strcpy(t.loaded.offence_names[r], "Pro Set");
            std::strcpy(t.loaded.defence_names[r], "Nickel");
            for (int32_t k = 0; k < PLAYS_PER_ROW; ++k) {
                t.loaded.offence[r][k] = loaded_play;
                t.loaded.defence[r][k] = loaded_defence;
            }
        }
    }
    // Counts the slots of one row that point to the given special play. It compares addresses, so
    // another play with the same category would not be counted.
    auto count = [](const InGameTeam& t, int32_t row, int32_t special) {
        int32_t n = 0;
        for (const Play* p : t.play_table[row]) n += p == SpecialPlays[special];
        return n;
    };
    // The first switch of a match is to the normal rows, whatever the flags ask for.
    SpecialRowsMode = -1;
    // The kickoff is already pending, yet the first call must end in mode 0. The flag is left set
    // so that the second call, with nothing else changed, moves on to mode 2.
    KickoffPending = 1;
    playcall_set_special_teams();
    EXPECT_EQ(SpecialRowsMode, 0);
    for (const InGameTeam& t : Teams) {
        EXPECT_STREQ(t.play_table_names[6], "SPECIAL TEAMS");
        EXPECT_STREQ(t.play_table_names[13], "SPECIAL TEAMS");
        EXPECT_EQ(count(t, 6, 2), 4);  // field goal
        EXPECT_EQ(count(t, 6, 6), 4);  // punt
        // One slot for each of the four fakes, beside four field goals and four punts, accounts
        // for twelve slots. A pick by slot therefore meets a real kick more often than a fake.
        for (int32_t fake : {3, 4, 7, 8}) EXPECT_EQ(count(t, 6, fake), 1);
        EXPECT_EQ(count(t, 13, 9), 6);  // punt return
        EXPECT_EQ(count(t, 13, 5), 6);  // field-goal block
    }
    // The kickoff takes every row.
    playcall_set_special_teams();
    EXPECT_EQ(SpecialRowsMode, 2);
    for (const InGameTeam& t : Teams) {
        for (int32_t row = 0; row < PLAY_ROWS; ++row) {
            EXPECT_STREQ(t.play_table_names[row], "SPECIAL TEAMS");
            // Rows 0 to 6 get the kicking plays and rows 7 to 13 the receiving ones, so either
            // side finds a play for the kickoff in whichever of its rows is chosen.
            EXPECT_EQ(count(t, row, row < 7 ? 10 : 13), 6) << row;
            EXPECT_EQ(count(t, row, row < 7 ? 11 : 14), 3) << row;
        }
    }
    // A return to normal brings the playbook back.
    KickoffPending = 0;
    playcall_set_special_teams();
    EXPECT_EQ(SpecialRowsMode, 0);
    for (const InGameTeam& t : Teams) {
        EXPECT_STREQ(t.play_table_names[3], "Pro Set");
        EXPECT_STREQ(t.play_table_names[9], "Nickel");
        // The last slot of the last offence row and the first slot of the last loaded defence row
        // (5, at table row 12) are probed, because the kickoff had overwritten both. A restore
        // that stopped short would show here.
        EXPECT_EQ(t.play_table[5][11], loaded_play);
        EXPECT_EQ(t.play_table[12][0], loaded_defence);
        EXPECT_EQ(count(t, 6, 6), 4);
    }
    // A try kicks from row 6 and blocks from row 13; the playbook rows stay.
    TryPlay = 1;
    playcall_set_special_teams();
    EXPECT_EQ(SpecialRowsMode, 1);
    for (const InGameTeam& t : Teams) {
        // Unlike the mixed normal row, the try's two rows hold a single special play throughout,
        // so no punt or fake can be picked from them.
        EXPECT_EQ(count(t, 6, 0), PLAYS_PER_ROW);
        EXPECT_EQ(count(t, 13, 1), PLAYS_PER_ROW);
        EXPECT_EQ(t.play_table[0][0], loaded_play);
    }
    // A try goes for two from the playbook in the last era: a short-yardage play of rows 0-5.
    Teams[0].play_table[3][4] = play(OPG_SHORTYARDAGE);
    // Team 0 is the home team and has the ball, so 7 to 6 is a lead of one, and 5:00 on the clock
    // gives 300 seconds. That is the case of the goal table in which the last era tries for two.
    // The play planted in row 3, slot 4 is the one short-yardage play there, so the pick is
    // certain.
    Era = 3;
    Quarter = 4;
    Home_Score = 7;
    Visitor_Score = 6;
    GameClock = {5 << 16, 0};
    playcall_offense();
    EXPECT_EQ(OffPlayCalled, OPG_SHORTYARDAGE);
    EXPECT_EQ(Off_Form, 3);
    EXPECT_EQ(Off_play, 4);
    // Called after the offence on purpose: the defence reads Off_Form, here 3, and sets up for a
    // run or pass. After the tied score moves the offence to row 6, the same call gives the block
    // from row 13.
    playcall_defense();
    EXPECT_EQ(DefPlayCalled, DPG_GOALLINE);
    Home_Score = 6;
    playcall_offense();
    EXPECT_EQ(Off_Form, 6) << "tied after the touchdown: the try is kicked";
    playcall_defense();
    EXPECT_EQ(DefPlayCalled, DPG_FIELDGOAL);
    EXPECT_EQ(Def_Form, 13);
}

// --- time-outs -----------------------------------------------------------------------------------

TEST_F(PlayCall, WhenAComputerSideWantsATimeOut) {
    // Both answers are checked in each case, so a rule that makes both sides stop the clock fails.
    // The limits are tight: a play clock of 19 is too low, the defence acts at 89 seconds but not
    // at 90, and the last time-out is kept until 20 seconds are left. On fourth down 35 yards out
    // is too far, except in those last 20 seconds.
    const struct {
        const char* what;
        int32_t clock_ran, diff, play_clock, timeouts, half_left, game_left, down, to_goal;
        int32_t offence, defence;
    } cases[] = {
        {"trailing offence, two minutes left", 1, -3, 30, 2, 120, 120, 1, 50, 1, 0},
        {"tied offence, two minutes left", 1, 0, 30, 2, 120, 120, 3, 50, 1, 0},
        {"before any clock has run", 0, -3, 30, 2, 120, 120, 1, 50, 0, 0},
        {"play clock low", 1, -3, 19, 2, 120, 120, 1, 50, 0, 0},
        {"one time-out, not the last 20 s", 1, -3, 30, 1, 120, 120, 1, 50, 0, 0},
        {"one time-out, last 20 s", 1, -3, 30, 1, 20, 20, 1, 50, 1, 0},
        {"4th down, far: a punt comes", 1, -3, 30, 2, 120, 120, 4, 35, 0, 0},
        {"4th down in range", 1, -3, 30, 2, 120, 120, 4, 34, 1, 0},
        {"4th down at the 35, last 20 s", 1, -3, 30, 1, 20, 20, 4, 35, 1, 0},
        {"leading offence: the defence stops the clock", 1, 3, 30, 2, 100, 89, 1, 50, 0, 1},
        {"leading offence, 90 s left", 1, 3, 30, 2, 100, 90, 1, 50, 0, 0},
        {"leading offence, last 20 s, one time-out", 1, 3, 30, 1, 19, 19, 1, 50, 0, 1},
    };
    for (const auto& c : cases) {
        ClockHasRun = c.clock_ran;
        Down = c.down;
        // The score difference is the offence's, so one value serves both questions: 3 means the
        // offence leads and the defence is the side that wants to save time. Distance to go and
        // roll are fixed at 10 and 50 in all cases.
        PlayCallSnapshot = {c.half_left, c.half_left, c.game_left, c.play_clock, c.diff, c.to_goal, 10, 50};
        Teams[0].TimeOuts = Teams[1].TimeOuts = c.timeouts;
        EXPECT_EQ(playcall_offense_wants_timeout(), c.offence) << c.what;
        EXPECT_EQ(playcall_defense_wants_timeout(), c.defence) << c.what;
    }
}

TEST_F(PlayCall, AtMostOneComputerTimeOutPerPause) {
    FirstTick = 1;
    ClockHasRun = 1;
    Down = 1;
    Quarter = 4;
    // A situation in which the offence wants a time-out: one minute left, three points down, 30
    // seconds on the play clock. It is kept as a constant so that each later call can start from
    // exactly the same values.
    const PlayCallSnapshotRecord trailing = {60, 60, 60, 30, -3, 50, 10, 50};
    PlayCallSnapshot = trailing;
    // A human or coached offence does not let the computer call its time-outs.
    Offence.Human = 1;
    // The first call is held back by the human flag of the side and the second by the coach flag
    // of the team. Both leave the count at 3 and the latch clear, so the call after them can still
    // take its time-out.
    playcall_computer_timeouts();
    Offence.Human = 0;
    Teams[0].CoachMode = 1;
    playcall_computer_timeouts();
    EXPECT_EQ(Teams[0].TimeOuts, 3);
    EXPECT_EQ(ComputerTimeoutTaken, 0);
    Teams[0].CoachMode = 0;

    playcall_computer_timeouts();
    EXPECT_EQ(Teams[0].TimeOuts, 2);
    EXPECT_EQ(ComputerTimeoutTaken, 1);
    EXPECT_EQ(TimeoutCalled, 1) << "the offence's team, counted from 1";
    for (int32_t frame = 0; frame < 10; ++frame) {
        // The stop request is cleared and the snapshot restored before each call, so the wish for
        // a time-out is renewed on every frame. That leaves ComputerTimeoutTaken as the thing that
        // holds the count at 2.
        ClockStopRequest = 0;
        PlayCallSnapshot = trailing;
        playcall_computer_timeouts();
    }
    EXPECT_EQ(Teams[0].TimeOuts, 2) << "one time-out in one pause";
    // The snap opens the next pause.
    ComputerTimeoutTaken = 0;
    // With the latch cleared and the clock running again, the same situation costs a second
    // time-out, from 2 to 1. Whatever starts a new play must clear the latch, or the computer
    // would get one time-out and no more.
    ClockStopRequest = 0;
    PlayCallSnapshot = trailing;
    playcall_computer_timeouts();
    EXPECT_EQ(Teams[0].TimeOuts, 1);
    // A stopped clock needs no time-out.
    ComputerTimeoutTaken = 0;
    ClockStopRequest = 1;
    playcall_computer_timeouts();
    EXPECT_EQ(Teams[0].TimeOuts, 1);
}

// --- the coin toss -----------------------------------------------------------------------------------

TEST_F(PlayCall, TheTossAppliedToTheSides) {
    // TossPlusEnd is the team that has the +x end. When it is also the kicker, that team heads for
    // -x, which is direction 0; otherwise the kicker heads for +x, direction 4. The four rows are
    // all the combinations of the two teams.
    const struct {
        int32_t kicker, plus_end;
        int32_t offence_direction;
    } cases[] = {{0, 0, 0}, {0, 1, 4}, {1, 1, 0}, {1, 0, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kicker " << c.kicker << " +x end " << c.plus_end);
        ai_reset_play_state();
        Teams[0].Captain = 0;
        Teams[1].Captain = -1;
        Teams[0].Human = 1;
        Teams[1].Human = 0;
        Teams[0].CoachMode = Teams[1].CoachMode = 0;
        TossKicker = c.kicker;
        TossPlusEnd = c.plus_end;
        cointoss_apply();
        EXPECT_EQ(FirstKickingTeam, c.kicker);
        // The kicking team becomes the offence, since the kickoff is run as a play of the offence.
        // Its opponent takes the other side, with direction 4 minus the kicker's.
        EXPECT_EQ(Offence.Team, c.kicker);
        EXPECT_EQ(Defence.Team, 1 - c.kicker);
        EXPECT_EQ(Teams[c.kicker].Off, 1);
        EXPECT_EQ(Teams[c.kicker].Def, 0);
        EXPECT_EQ(Teams[1 - c.kicker].Off, 0);
        EXPECT_EQ(Teams[1 - c.kicker].Def, 1);
        EXPECT_EQ(Offence.Direction, c.offence_direction);
        EXPECT_EQ(Defence.Direction, 4 - c.offence_direction);
        // Objects belong to teams and not to sides: team 0 has the first SIDE_PLAYERS entries and
        // team 1 the next, whoever kicks. The start index and the pointers of a side must change
        // together, or it would move the other team's players.
        EXPECT_EQ(Offence.StartIndex, c.kicker == 0 ? 0 : SIDE_PLAYERS);
        EXPECT_EQ(Defence.StartIndex, c.kicker == 0 ? SIDE_PLAYERS : 0);
        EXPECT_EQ(Offence.FirstObject, &FieldObjects[Offence.StartIndex]);
        EXPECT_EQ(Defence.FirstPlayer, &FieldPlayers[Defence.StartIndex]);
        EXPECT_EQ(Offence.Captain, c.kicker == 0 ? 0 : -1);
        EXPECT_EQ(Offence.Human, c.kicker == 0 ? 1 : 0);
        EXPECT_EQ(Defence.Human, c.kicker == 0 ? 0 : 1);
    }
    // A coached team's side is played by the computer during the downs.
    ai_reset_play_state();
    Teams[0].Human = Teams[1].Human = 1;
    Teams[1].CoachMode = 1;
    // The flags are zeroed first so that the final loop can tell which entries the toss wrote: the
    // coached team 1 gets -1 for its players, and team 0's stay at 0.
    for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) PlayerControlFlags[i] = 0;
    TossKicker = 1;
    TossPlusEnd = 0;
    cointoss_apply();
    EXPECT_EQ(Offence.Human, 0);
    EXPECT_EQ(Defence.Human, 1);
    for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) EXPECT_EQ(PlayerControlFlags[i], i >= SIDE_PLAYERS ? -1 : 0) << i;
    Teams[1].CoachMode = 0;
}

TEST_F(PlayCall, TheSimulatedTossDrawsEveryChoiceAtOnce) {
    std::map<std::pair<int32_t, int32_t>, int32_t> outcomes;
    SimMode = 1;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        for (int32_t quarter : {1, 5}) {
            for (int32_t wind : {4, 20}) {
                Quarter = quarter;
                WindSpeed = wind;
                // The draws in their order: the call, the receive wish (not in overtime), the
                // goal, the coin, and the winner's kind of choice (only in a windy first quarter).
                random_seed(seed);
                // This repeats the toss's own draws, so the number and order of the calls matter
                // as much as their values. The conditional expressions skip a draw exactly where
                // the toss skips it; one call too many would shift the numbers that follow. The
                // receive wish is true for 21 to 99, that is 79 of 100 values.
                const int32_t call = random_int(2);
                const int32_t receive = quarter > 2 ? 1 : random_int(100) > 20;
                const int32_t goal = random_int(2);
                const bool home_wins = random_int(2) == call;
                const bool kick_choice = wind <= 10 || quarter >= 2 || random_int(2) == 1;
                const int32_t winner = home_wins ? 0 : 1;
                // Seeding again with the same value makes the toss see the numbers just drawn, so
                // its result can be predicted exactly for each seed.
                random_seed(seed);
                ASSERT_EQ(cointoss_run(-1, -1), 0) << "the simulated toss ends on its first call";
                if (kick_choice) {
                    // The winner kicks or receives.
                    EXPECT_EQ(TossKicker, receive ? 1 - winner : winner);
                    // Having chosen to kick or receive, the winner leaves the ends to the loser,
                    // and a goal draw of 0 gives the chooser of the ends the +x end. If the home
                    // team, 0, wins and goal is 0, the visitors get it and TossPlusEnd is 1.
                    EXPECT_EQ(TossPlusEnd, home_wins ? 1 - goal : goal);
                } else {
                    // Here the winner takes the ends and the loser decides about the kick, so both
                    // formulas are mirrored. With the home team winning and goal 0, TossPlusEnd is
                    // now 0, and if the loser wishes to receive, the winner kicks.
                    EXPECT_EQ(TossPlusEnd, home_wins ? goal : 1 - goal);
                    EXPECT_EQ(TossKicker, receive ? winner : 1 - winner);
                }
                if (quarter == 5) {
                    // In overtime the receive wish is fixed at 1 and the choice is always kick or
                    // receive, so the kicker must be the loser for every seed and wind.
                    EXPECT_NE(TossKicker, winner) << "the overtime winner receives";
                }
                EXPECT_EQ(FirstKickingTeam, TossKicker);
                EXPECT_EQ(Offence.Team, TossKicker);
                ++outcomes[{TossKicker, TossPlusEnd}];
            }
        }
    }
    EXPECT_EQ(outcomes.size(), 4u) << "either team kicks from either end";
}

TEST_F(PlayCall, TheOvertimeTossByEraAndGameType) {
    SimMode = 1;
    // Game type 2 goes to overtime in each era listed with it, while types 0 and 1 do so in era 3
    // but not in the earlier eras paired with them. A tie that gets no overtime must end the
    // match.
    const struct {
        int32_t era, game_type;
        bool overtime;
    } cases[] = {{0, 0, false}, {1, 1, false}, {2, 1, false}, {3, 0, true},
                 {3, 1, true},  {0, 2, true},  {1, 2, true},  {2, 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "era " << c.era << " game type " << c.game_type);
        ai_reset_play_state();
        // Set again after the reset, so that the toss is the simulated one in each case and
        // finishes without waiting for a choice.
        SimMode = 1;
        Era = c.era;
        GameType = c.game_type;
        Quarter = 4;
        Home_Score = Visitor_Score = 10;
        MatchQuit = 0;
        random_seed(7);
        // Overtime starts in two steps: the end of the tied fourth quarter raises CoinTossPending,
        // and the overlay dispatch runs the toss and clears it. Checking the flag between the two
        // calls shows that the decision is made here and not in the dispatch.
        rules_end_quarter();
        EXPECT_EQ(CoinTossPending, c.overtime ? 1 : 0);
        hud_dispatch_overlays();
        EXPECT_EQ(CoinTossPending, 0);
        if (c.overtime) {
            EXPECT_EQ(Quarter, 5);
            EXPECT_EQ(EndOfPeriod, 0);
            // The opening direction must come from the new toss and match the offence it set up.
            // The checks compare with FirstKickingTeam instead of a fixed team, so they hold
            // whichever side the seed lets win.
            EXPECT_EQ(OpeningDirection, Offence.Direction);
            EXPECT_EQ(Teams[FirstKickingTeam].Off, 1);
            EXPECT_EQ(KickoffPending, 1);
        } else {
            EXPECT_EQ(MatchQuit, 1);
            EXPECT_EQ(EndOfPeriod, 3);
        }
    }
    // SetUp does not assign these two, so they are put back here to keep the last case, a game of
    // type 2, from reaching a later test.
    MatchQuit = 0;
    GameType = 0;
}

}  // namespace
