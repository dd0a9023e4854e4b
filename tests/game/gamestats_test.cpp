// The statistics of a finished play on a match state set up by hand: the class of the play, what
// each recorder books for the teams and the players involved, the team-statistic ids, and the
// carrying of a game's statistics into the season and career totals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "Game/engine.h"

namespace {

// Which team has the ball in a case: the home team attacking +x, or the away team attacking -x.
enum class Attack { home_plus, away_minus };

// A side's slot s stands in the team's slot table as player 10 - s, so that a lookup that skips
// the table shows up.
constexpr int32_t player_in_slot(int32_t slot) { return 10 - slot; }

class GameStats : public ::testing::TestWithParam<Attack> {
protected:
    void SetUp() override { setup(GetParam()); }

    void setup(Attack attack) {
        match_state_reset();
        for (InGameTeam& t : Teams) {
            std::memset(&t.this_game, 0, sizeof t.this_game);
            std::memset(&t.season, 0, sizeof t.season);
            t.player_count = SIDE_PLAYERS;
            for (int32_t s = 0; s < SIDE_PLAYERS; ++s) t.on_field[s] = player_in_slot(s);
            for (InGamePlayer& p : t.players) {
                std::memset(&p.this_game, 0, sizeof p.this_game);
                std::memset(&p.season, 0, sizeof p.season);
                std::memset(&p.career, 0, sizeof p.career);
            }
        }
        const bool home = attack == Attack::home_plus;
        o_ = home ? 0 : 1;
        d_ = 1 - o_;
        Teams[o_].Off = 1;
        Teams[o_].Def = 0;
        Teams[d_].Off = 0;
        Teams[d_].Def = 1;
        Offence.Team = o_;
        Offence.StartIndex = o_ * SIDE_PLAYERS;
        Offence.Direction = home ? 4 : 0;
        Defence.Team = d_;
        Defence.StartIndex = d_ * SIDE_PLAYERS;
        Defence.Direction = home ? 0 : 4;
        f_ = home ? 1 : -1;
        BallX = 100 * f_;  // the offence's 40-yard line... of the other half: 60 yards to go
        TryPlay = 0;
        BallThrown = BallCaught = 0;
        BallIntercepted = -1;
        Ptarget = -1;
        PasserSlot = -1;
        Tackler = -1;
        PlayerWithBall = BALL_OBJECT;
        for (int32_t i = 0; i < OBJECT_COUNT; ++i) FieldObjects[i].PosX = BallX * FIXED_ONE;
    }

    int32_t object(bool defence, int32_t slot) const { return (defence ? d_ : o_) * SIDE_PLAYERS + slot; }
    // x in units at dx units from the line of scrimmage, in the offence's attacking direction.
    int32_t ahead(int32_t dx) const { return BallX + f_ * dx; }
    void place(int32_t obj, int32_t dx) { FieldObjects[obj].PosX = ahead(dx) * FIXED_ONE; }
    void carrier(bool defence, int32_t slot, int32_t dx) {
        PlayerWithBall = object(defence, slot);
        place(PlayerWithBall, dx);
    }
    void tackler(bool defence, int32_t slot) { Tackler = object(defence, slot); }

    PlayerStats& off(int32_t slot) { return Teams[o_].players[player_in_slot(slot)].this_game; }
    PlayerStats& def(int32_t slot) { return Teams[d_].players[player_in_slot(slot)].this_game; }
    TeamStats& off_team() { return Teams[o_].this_game; }
    TeamStats& def_team() { return Teams[d_].this_game; }

    int32_t o_ = 0, d_ = 1, f_ = 1;
};

INSTANTIATE_TEST_SUITE_P(BothDirections, GameStats, ::testing::Values(Attack::home_plus, Attack::away_minus));

// --- classification -----------------------------------------------------------------------------

struct ClassCase {
    const char* name;
    int32_t type;
    int32_t result;
    int32_t carrier_side;  // 0 offence, 1 defence, -1 nobody holds the ball
    int32_t carrier_slot;
    int32_t carrier_dx;  // units beyond the line of scrimmage
    int32_t thrown, caught, intercepted, target, try_play;
    uint32_t expected;
};

constexpr uint32_t RUN = PLAYCLASS_RUN, PASS = PLAYCLASS_PASS, PUNT = PLAYCLASS_PUNT, KICK = PLAYCLASS_KICK;
constexpr uint32_t NOT_TD = PLAYCLASS_NOT_TD, TD = PLAYCLASS_TOUCHDOWN;

const ClassCase CLASS_CASES[] = {
    {"handoff tackled", 1, 3, 0, 3, 40, 0, 0, 0, -1, 0, RUN | PLAYCLASS_HANDOFF | NOT_TD},
    {"handoff touchdown", 1, 4, 0, 3, 400, 0, 0, 0, -1, 0, RUN | PLAYCLASS_HANDOFF | TD},
    {"handoff out of bounds", 1, 14, 0, 3, 40, 0, 0, 0, -1, 0, RUN | PLAYCLASS_HANDOFF | NOT_TD},
    {"keeper tackled behind the line", 1, 3, 0, 0, -20, 0, 0, 0, -1, 0, RUN | PLAYCLASS_QB_DOWN},
    {"keeper tackled on the line", 1, 3, 0, 0, 0, 0, 0, 0, -1, 0, RUN | PLAYCLASS_QB_DOWN},
    {"keeper tackled beyond the line", 1, 3, 0, 0, 30, 0, 0, 0, -1, 0, RUN | PLAYCLASS_QB_GAIN},
    {"keeper out of bounds beyond the line", 1, 14, 0, 0, 30, 0, 0, 0, -1, 0, RUN | PLAYCLASS_QB_DOWN},
    {"keeper touchdown", 1, 4, 0, 0, 400, 0, 0, 0, -1, 0, RUN | PLAYCLASS_QB_DOWN | TD},
    {"completion tackled", 2, 3, 0, 5, 120, 1, 1, 0, 5, 0, PASS | PLAYCLASS_COMPLETE | NOT_TD},
    {"completion out of bounds", 2, 14, 0, 5, 120, 1, 1, 0, 5, 0, PASS | PLAYCLASS_COMPLETE | NOT_TD},
    {"touchdown pass", 2, 4, 0, 5, 400, 1, 1, 0, 5, 0, PASS | PLAYCLASS_COMPLETE | TD},
    {"scramble touchdown", 2, 4, 0, 0, 400, 0, 0, 0, -1, 0, PASS | PLAYCLASS_COMPLETE | TD},
    {"interception tackled", 2, 3, 1, 4, 150, 1, 1, 1, 5, 0, PASS | PLAYCLASS_INTERCEPTED | NOT_TD},
    {"interception returned for a touchdown", 2, 4, 1, 4, -600, 1, 1, 1, 5, 0, PASS | PLAYCLASS_INTERCEPTED | TD},
    {"thrown away", 2, 1, -1, 0, 0, 1, 0, 0, -1, 0, PASS | PLAYCLASS_NO_TARGET},
    {"incompletion", 2, 1, -1, 0, 0, 1, 0, 0, 5, 0, PASS | PLAYCLASS_INCOMPLETE},
    {"sack", 2, 3, 0, 0, -70, 0, 0, 0, 5, 0, PASS | PLAYCLASS_QB_DOWN},
    {"scramble beyond the line", 2, 3, 0, 0, 50, 0, 0, 0, 5, 0, PASS | PLAYCLASS_QB_GAIN},
    {"penalty before the throw", 2, -1, -1, 0, 0, 0, 0, 0, 5, 0, PASS | PLAYCLASS_PENALTY},
    {"penalty on an incompletion", 2, -1, -1, 0, 0, 1, 0, 0, 5, 0, PASS | PLAYCLASS_PENALTY | PLAYCLASS_INCOMPLETE},
    {"penalty on a completion", 2, -1, 0, 5, 90, 1, 1, 0, 5, 0, PASS | PLAYCLASS_PENALTY | PLAYCLASS_COMPLETE | NOT_TD},
    {"two-point pass", 2, 4, 0, 5, 30, 1, 1, 0, 5, 1, PASS | PLAYCLASS_CONVERSION | PLAYCLASS_COMPLETE | TD},
    {"punt tackled", 20, 3, 1, 10, 400, 0, 0, 0, -1, 0, PUNT | NOT_TD},
    {"punt downed in the end zone", 20, 17, 1, 10, 650, 0, 0, 0, -1, 0, PUNT | PLAYCLASS_END_ZONE_DOWN},
    {"punt returned for a touchdown", 20, 4, 1, 10, -600, 0, 0, 0, -1, 0, PUNT | TD},
    {"punt out of bounds", 20, 14, 1, 10, 400, 0, 0, 0, -1, 0, PUNT},
    {"kickoff tackled", 21, 3, 1, 0, 500, 0, 0, 0, -1, 0, KICK | PLAYCLASS_KICKOFF | NOT_TD},
    {"onside kick", 210, 3, 0, 4, 100, 0, 0, 0, -1, 0, KICK | PLAYCLASS_KICKOFF | NOT_TD},
    {"onside kick of the other kind", 2100, 3, 0, 4, 100, 0, 0, 0, -1, 0, KICK | PLAYCLASS_KICKOFF | NOT_TD},
    {"kickoff returned for a touchdown", 21, 4, 1, 0, -600, 0, 0, 0, -1, 0, KICK | PLAYCLASS_KICKOFF | TD},
    {"field goal good", 22, 5, -1, 0, 0, 0, 0, 0, -1, 0, KICK | PLAYCLASS_KICK_GOOD},
    {"field goal missed", 22, 50, -1, 0, 0, 0, 0, 0, -1, 0, KICK},
    {"try kick good", 22, 5, -1, 0, 0, 0, 0, 0, -1, 1, KICK | PLAYCLASS_CONVERSION | PLAYCLASS_KICK_GOOD},
    {"kick with a penalty", 22, -1, -1, 0, 0, 0, 0, 0, -1, 0, KICK | PLAYCLASS_PENALTY},
    {"no play: penalty", 0, -1, -1, 0, 0, 0, 0, 0, -1, 0, PLAYCLASS_PENALTY},
    {"no play: quarterback down", 0, 3, 0, 0, -10, 0, 0, 0, -1, 0, PLAYCLASS_QB_DOWN},
};

TEST_P(GameStats, ClassifiesEveryKindOfPlay) {
    for (const ClassCase& c : CLASS_CASES) {
        setup(GetParam());
        TypeofPlay = c.type;
        PlayIsOver = c.result;
        if (c.carrier_side >= 0) carrier(c.carrier_side == 1, c.carrier_slot, c.carrier_dx);
        BallThrown = c.thrown;
        BallCaught = c.caught;
        BallIntercepted = c.intercepted ? PlayerWithBall : -1;
        Ptarget = c.target;
        TryPlay = c.try_play;
        EXPECT_EQ(gamestats_classify_play(), c.expected) << c.name;
    }
}

// --- yards --------------------------------------------------------------------------------------

TEST_P(GameStats, CompletionCarriedBackBooksTheNetGain) {
    TypeofPlay = 2;
    PlayIsOver = 3;
    BallThrown = BallCaught = 1;
    Ptarget = 5;
    PasserSlot = 0;
    CarrierStartX = ahead(80);  // caught 8 yards beyond the line ...
    carrier(false, 5, 40);      // ... and carried 4 yards back
    tackler(true, 7);
    off(0).w[5] = 3;  // an earlier longest completion of 3 yards
    gamestats_record_play();

    EXPECT_EQ(off(0).w[0], 1);  // attempts
    EXPECT_EQ(off(0).w[1], 1);  // completions
    EXPECT_EQ(off(0).w[2], 4);  // passing yards
    EXPECT_EQ(off(0).w[5], 4);  // longest completion: the total
    EXPECT_EQ(off(5).w[13], 1);
    EXPECT_EQ(off(5).w[14], 4);
    EXPECT_EQ(off(5).w[16], 4);
    EXPECT_EQ(def(7).w[17], 1);  // the tackle
    EXPECT_EQ(off_team().w[0], 1);
    EXPECT_EQ(off_team().w[1], 1);
    EXPECT_EQ(off_team().w[2], 4);
    EXPECT_EQ(off_team().w[4], 4);
    EXPECT_EQ(off_team().w[12], 1);
    EXPECT_EQ(off_team().w[13], 4);
    EXPECT_EQ(off_team().w[14], 4);
    EXPECT_EQ(off_team().w[23], 1);
    EXPECT_EQ(def_team().w[26], 1);
    EXPECT_EQ(def_team().w[31], 1);
    EXPECT_EQ(def_team().w[32], 4);
}

TEST_P(GameStats, TouchdownPassCountsBothLegsForward) {
    TypeofPlay = 2;
    PlayIsOver = 4;
    BallThrown = BallCaught = 1;
    Ptarget = 3;
    PasserSlot = 0;
    CarrierStartX = ahead(250);  // caught 25 yards out, then a step back before scoring
    carrier(false, 3, 230);
    gamestats_record_play();
    EXPECT_EQ(off(0).w[2], 27);  // 25 + |-2|
    EXPECT_EQ(off(0).w[3], 1);
    EXPECT_EQ(off(3).w[15], 1);
    EXPECT_EQ(off_team().w[3], 1);
    EXPECT_EQ(off_team().w[15], 1);
    EXPECT_EQ(def_team().w[33], 1);
    EXPECT_EQ(def_team().w[26], 0);  // nobody tackled
}

TEST_P(GameStats, FieldGoalFromTheFifteenIsInTheShortestBand) {
    TypeofPlay = 22;
    PlayIsOver = 5;
    BallX = f_ * (FIELD_GOAL_LINE - 150);
    gamestats_record_play();
    const PlayerStats& kicker = off(0);
    EXPECT_EQ(kicker.w[34], 1);
    EXPECT_EQ(kicker.w[39], 1);
    EXPECT_EQ(kicker.w[44], 15);
    EXPECT_EQ(off_team().w[56], 1);
    EXPECT_EQ(off_team().w[57], 1);
    EXPECT_EQ(off_team().w[66], 15);
    for (int32_t w = 35; w <= 38; ++w) EXPECT_EQ(kicker.w[w], 0);
}

TEST_P(GameStats, FieldGoalBandsByDistance) {
    struct Band {
        int32_t yards;
        int32_t attempt_word, made_word;  // team words
    };
    for (const Band& b : {Band{19, 56, 57}, Band{20, 58, 59}, Band{39, 60, 61}, Band{40, 62, 63}, Band{50, 64, 65}}) {
        setup(GetParam());
        TypeofPlay = 22;
        PlayIsOver = 50;  // missed: the attempt only
        BallX = f_ * (FIELD_GOAL_LINE - 10 * b.yards);
        gamestats_record_play();
        EXPECT_EQ(off_team().w[b.attempt_word], 1) << b.yards;
        EXPECT_EQ(off_team().w[b.made_word], 0) << b.yards;
        EXPECT_EQ(off_team().w[66], 0) << b.yards;
    }
}

TEST_P(GameStats, PuntDownedInTheEndZoneIsAReturnWithoutYards) {
    TypeofPlay = 20;
    PlayIsOver = 17;
    CarrierStartX = ahead(450);
    carrier(true, 10, 460);
    def(10).w[48] = 12;  // an earlier return of 12 yards
    gamestats_record_play();
    const PlayerStats& returner = def(10);
    EXPECT_EQ(returner.w[45], 1);
    EXPECT_EQ(returner.w[47], 1);
    EXPECT_EQ(returner.w[46], 0);
    EXPECT_EQ(returner.w[48], 12);
    EXPECT_EQ(def_team().w[51], 1);
    EXPECT_EQ(def_team().w[52], 1);
    EXPECT_EQ(def_team().w[53], 0);
    EXPECT_EQ(def_team().w[54], 0);
    // The punt itself: 45 yards from the line of scrimmage to where it came down.
    EXPECT_EQ(off(0).w[24], 1);
    EXPECT_EQ(off(0).w[25], 45);
    EXPECT_EQ(off(0).w[26], 45);
    EXPECT_EQ(off_team().w[45], 1);
    EXPECT_EQ(off_team().w[41], 45);
    EXPECT_EQ(off_team().w[39], 45);
}

TEST_P(GameStats, ReturnedPuntChargesThePunter) {
    TypeofPlay = 20;
    PlayIsOver = 3;
    CarrierStartX = ahead(400);
    carrier(true, 10, 250);  // returned 15 yards
    BallIntercepted = PlayerWithBall;
    tackler(false, 6);
    gamestats_record_play();
    EXPECT_EQ(off(0).w[30], 1);
    EXPECT_EQ(off(0).w[31], 15);
    EXPECT_EQ(off(0).w[25], 40);
    EXPECT_EQ(off(6).w[17], 1);
    EXPECT_EQ(off_team().w[43], 1);
    EXPECT_EQ(off_team().w[44], 15);
    EXPECT_EQ(off_team().w[26], 1);
    EXPECT_EQ(def(10).w[46], 15);
    EXPECT_EQ(def(10).w[48], 15);
    EXPECT_EQ(def_team().w[53], 15);
    EXPECT_EQ(def_team().w[54], 15);
}

TEST_P(GameStats, SackAndHandoffYards) {
    // A sack 7.2 yards behind the line: 7 yards lost.
    TypeofPlay = 2;
    PlayIsOver = 3;
    carrier(false, 0, -72);
    tackler(true, 2);
    gamestats_record_play();
    EXPECT_EQ(off(0).w[7], 1);
    EXPECT_EQ(off(0).w[8], 7);
    EXPECT_EQ(def(2).w[17], 1);
    EXPECT_EQ(def(2).w[22], 1);
    EXPECT_EQ(def(2).w[23], 7);
    EXPECT_EQ(def_team().w[34], 1);
    EXPECT_EQ(def_team().w[35], 7);
    EXPECT_EQ(off_team().w[6], 1);
    EXPECT_EQ(off_team().w[7], 7);

    // A hand-off stopped 3.7 yards beyond the line, then one stopped 2.5 yards behind it.
    setup(GetParam());
    TypeofPlay = 1;
    PlayIsOver = 3;
    carrier(false, 2, 37);
    tackler(true, 4);
    gamestats_record_play();
    carrier(false, 2, -25);
    gamestats_record_play();
    EXPECT_EQ(off(2).w[9], 2);
    EXPECT_EQ(off(2).w[10], 1);  // 3 - 2
    EXPECT_EQ(off(2).w[12], 3);
    EXPECT_EQ(def(4).w[17], 2);
    EXPECT_EQ(off_team().w[8], 2);
    EXPECT_EQ(off_team().w[9], 1);
    EXPECT_EQ(off_team().w[11], 3);
    EXPECT_EQ(off_team().w[23], 2);
    EXPECT_EQ(def_team().w[36], 2);
    EXPECT_EQ(def_team().w[37], 1);
    EXPECT_EQ(def_team().w[26], 2);
}

TEST_P(GameStats, KeeperStoppedShortIsASackAndARush) {
    TypeofPlay = 1;
    PlayIsOver = 14;  // out of bounds behind the line
    carrier(false, 0, -30);
    tackler(true, 1);
    gamestats_record_play();
    EXPECT_EQ(off(0).w[7], 1);
    EXPECT_EQ(off(0).w[8], 3);
    EXPECT_EQ(off(0).w[9], 1);
    EXPECT_EQ(off(0).w[10], 3);
    EXPECT_EQ(off_team().w[8], 1);
    EXPECT_EQ(off_team().w[9], 3);
    EXPECT_EQ(def(1).w[17], 0);
    for (int32_t w = 0; w < TEAM_STAT_WORDS; ++w) EXPECT_EQ(def_team().w[w], 0) << w;
}

TEST_P(GameStats, ScrambleTouchdownIsARushForThePasserOnly) {
    for (int32_t try_play : {0, 1}) {
        setup(GetParam());
        TypeofPlay = 2;
        PlayIsOver = 4;
        TryPlay = try_play;
        carrier(false, 0, 400);
        gamestats_record_play();
        EXPECT_EQ(off(0).w[9], 1);
        EXPECT_EQ(off(0).w[11], 1);
        EXPECT_EQ(off(0).w[10], 40);  // from the line of scrimmage to the goal line
        EXPECT_EQ(off(0).w[12], 40);
        TeamStats only_plays = {};
        only_plays.w[23] = 1;
        EXPECT_EQ(std::memcmp(&off_team(), &only_plays, sizeof only_plays), 0) << try_play;
        EXPECT_EQ(off_team().w[67], 0);
    }
}

TEST_P(GameStats, InterceptionReturn) {
    TypeofPlay = 2;
    PlayIsOver = 4;
    BallThrown = BallCaught = 1;
    Ptarget = 5;
    PasserSlot = 0;
    CarrierStartX = ahead(200);
    carrier(true, 9, -600);  // returned 80 yards into the end zone
    BallIntercepted = PlayerWithBall;
    gamestats_record_play();
    EXPECT_EQ(off(0).w[4], 1);
    EXPECT_EQ(def(9).w[18], 1);
    EXPECT_EQ(def(9).w[19], 80);
    EXPECT_EQ(def(9).w[20], 1);
    EXPECT_EQ(def(9).w[21], 80);
    EXPECT_EQ(def_team().w[27], 1);
    EXPECT_EQ(def_team().w[28], 80);
    EXPECT_EQ(def_team().w[29], 80);
    EXPECT_EQ(def_team().w[30], 1);
    EXPECT_EQ(off_team().w[5], 1);
    EXPECT_EQ(off_team().w[0], 0);  // an intercepted pass is no attempt of the team
}

TEST_P(GameStats, KickoffReturnAndTryKicks) {
    TypeofPlay = 21;
    PlayIsOver = 3;
    CarrierStartX = ahead(650);
    carrier(true, 0, 420);  // returned 23 yards
    tackler(false, 3);
    gamestats_record_play();
    EXPECT_EQ(def(0).w[50], 1);
    EXPECT_EQ(def(0).w[51], 23);
    EXPECT_EQ(def(0).w[52], 23);
    EXPECT_EQ(def_team().w[47], 1);
    EXPECT_EQ(def_team().w[48], 23);
    EXPECT_EQ(def_team().w[49], 23);
    EXPECT_EQ(off(3).w[17], 1);
    EXPECT_EQ(off_team().w[26], 1);

    setup(GetParam());
    TypeofPlay = 22;
    TryPlay = 1;
    PlayerWithBall = BALL_OBJECT;
    for (int32_t result : {5, 50, 5}) {
        PlayIsOver = result;
        gamestats_record_play();
    }
    EXPECT_EQ(off(0).w[33], 3);
    EXPECT_EQ(off(0).w[32], 2);
    EXPECT_EQ(off_team().w[67], 3);
    EXPECT_EQ(off_team().w[68], 2);
    EXPECT_EQ(off_team().w[56], 0);
}

TEST_P(GameStats, PenaltiesAndSafeties) {
    // A kick with a penalty books nothing at all.
    TypeofPlay = 22;
    PlayIsOver = -1;
    gamestats_record_play();
    TypeofPlay = 21;
    gamestats_record_play();
    const TeamStats zero = {};
    EXPECT_EQ(std::memcmp(&off_team(), &zero, sizeof zero), 0);
    EXPECT_EQ(std::memcmp(&def_team(), &zero, sizeof zero), 0);
    EXPECT_EQ(off(0).w[33] + off(0).w[34], 0);

    // A penalty before the throw: the offensive play only.
    TypeofPlay = 2;
    Ptarget = 5;
    gamestats_record_play();
    TeamStats one_play = {};
    one_play.w[23] = 1;
    EXPECT_EQ(std::memcmp(&off_team(), &one_play, sizeof one_play), 0);

    // A safety on a pass play: for the defence and the tackler.
    PlayIsOver = 31;
    carrier(false, 0, -(BallX * f_ + FIELD_GOAL_LINE + 20));  // in his own end zone
    tackler(true, 8);
    gamestats_record_play();
    EXPECT_EQ(def_team().w[71], 1);
    EXPECT_EQ(def(8).w[54], 1);
}

// A tackler left over from an earlier play, or a carrier of the other side, has no player in the
// looked-up team: the team statistics are booked and no player's.
TEST_P(GameStats, RolesOutsideTheirSideBookTeamStatisticsOnly) {
    TypeofPlay = 1;
    PlayIsOver = 3;
    carrier(false, 2, 50);
    Tackler = object(false, 9);  // a team-mate of the runner: not among the defence
    gamestats_record_play();
    EXPECT_EQ(off(9).w[17], 0);
    EXPECT_EQ(def_team().w[26], 1);
    Tackler = 55;  // no object at all
    gamestats_record_play();
    EXPECT_EQ(def_team().w[26], 2);
    // A slot that holds nobody.
    Teams[o_].on_field[2] = -1;
    Tackler = object(true, 0);
    gamestats_record_play();
    EXPECT_EQ(off_team().w[8], 3);
    EXPECT_EQ(off(2).w[9], 2);
}

// --- the team-statistic ids ---------------------------------------------------------------------

TEST(GameStatsIds, EveryIdReachesItsOwnWord) {
    const std::set<int32_t> ignored = {7,  8,  16, 17, 18, 27, 28, 31, 37, 38, 41, 46, 47,
                                       48, 60, 61, 66, 81, 82, 83, 85, 89, 90, 92, 94};
    const std::set<int32_t> max_ids = {9, 15, 20, 35, 39, 40, 44, 75};
    std::set<int32_t> words;
    for (int32_t id = -1; id <= 98; ++id) {
        for (int32_t team : {0, 1}) {
            std::memset(&Teams[0].this_game, 0, sizeof(TeamStats));
            std::memset(&Teams[1].this_game, 0, sizeof(TeamStats));
            gamestats_add_team_stat(team, id, 5);
            gamestats_add_team_stat(team, id, 3);
            std::vector<int32_t> changed;
            for (int32_t w = 0; w < TEAM_STAT_WORDS; ++w) {
                if (Teams[team].this_game.w[w] != 0) changed.push_back(w);
                EXPECT_EQ(Teams[1 - team].this_game.w[w], 0) << id;
            }
            if (id < 1 || id > 96 || ignored.count(id)) {
                EXPECT_TRUE(changed.empty()) << id;
                continue;
            }
            ASSERT_EQ(changed.size(), 1u) << id;
            EXPECT_EQ(Teams[team].this_game.w[changed[0]], max_ids.count(id) ? 5 : 8) << id;
            if (team == 0) {
                EXPECT_TRUE(words.insert(changed[0]).second) << "id " << id << " shares a word";
            }
        }
    }
    // Words 24, 40 and 72-76 have no id.
    EXPECT_EQ(words.size(), size_t(TEAM_STAT_WORDS - 7));
    for (int32_t w : {24, 40, 72, 73, 74, 75, 76}) EXPECT_EQ(words.count(w), 0u) << w;
    gamestats_add_team_stat(2, 1, 1);  // no such team
    gamestats_add_team_stat(-1, 1, 1);
    EXPECT_EQ(Teams[0].this_game.w[0] + Teams[1].this_game.w[0], 0);
}

// --- the season ---------------------------------------------------------------------------------

TEST(GameStatsSeason, GameIsAddedAndLongestValuesNeverFall) {
    for (InGameTeam& t : Teams) {
        std::memset(&t.this_game, 0, sizeof t.this_game);
        std::memset(&t.season, 0, sizeof t.season);
        t.player_count = 2;
        for (InGamePlayer& p : t.players) {
            std::memset(&p.this_game, 0, sizeof p.this_game);
            std::memset(&p.season, 0, sizeof p.season);
            std::memset(&p.career, 0, sizeof p.career);
        }
    }
    InGameTeam& t = Teams[1];
    t.season.w[8] = 300;  // rushing attempts
    t.this_game.w[8] = 25;
    t.season.w[11] = 60;  // longest rush: the season's stays
    t.this_game.w[11] = 45;
    t.season.w[66] = 40;  // longest field goal: the game's is longer
    t.this_game.w[66] = 52;
    t.season.w[25] = INT32_MAX - 1000;  // a season's time of possession near the top
    t.this_game.w[25] = 1800 << 16;
    InGamePlayer& p = t.players[1];
    p.season.w[10] = 500;
    p.career.w[10] = 4000;
    p.this_game.w[10] = -12;  // a game of lost yards
    p.season.w[12] = 70;
    p.career.w[12] = 80;
    p.this_game.w[12] = 75;
    t.players[2].this_game.w[10] = 99;  // beyond the player count: not carried

    gamestats_accumulate_season();
    EXPECT_EQ(t.season.w[8], 325);
    EXPECT_EQ(t.season.w[11], 60);
    EXPECT_EQ(t.season.w[66], 52);
    EXPECT_EQ(t.season.w[25], INT32_MAX);
    EXPECT_EQ(p.season.w[10], 488);
    EXPECT_EQ(p.career.w[10], 3988);
    EXPECT_EQ(p.season.w[12], 75);
    EXPECT_EQ(p.career.w[12], 80);
    EXPECT_EQ(t.players[2].season.w[10], 0);
    EXPECT_EQ(t.this_game.w[8], 25);  // the game's block stays as it was
}

}  // namespace
