// Every scrimmage play of the data set's playbooks, in all four eras, run as a whole down
// between two computer sides against the era's defences over several seeds: each down ends with
// a result that the play flow knows, before the stuck-play guard steps in, and the match state
// stays sound on every tick on the way.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "Game/engine.h"
#include "leaguedb/playdb.h"
#include "platform/debug.h"
#include "platform/fileio.h"
#include "platform/random.h"
#include "playfile/playfile.h"
#include "tests/game/kit_down_fixture.h"

namespace {

constexpr int32_t STUCK_TICKS = 960;  // the stuck-play guard's minute at 1/16 s a tick
constexpr int32_t TICK_LIMIT = STUCK_TICKS + 64;
const uint32_t SEEDS[] = {1998, 7, 40961};

struct DownEnd {
    int32_t code = 0;  // the play's result, 0 when none came
    int32_t ticks = 0;
    bool stuck = false;     // the guard reset the play first
    std::string broken;     // the first broken rule of the match state, empty when none
    int32_t carrier_x = 0;  // where the ball ended, for the repeat check
    int32_t carrier_y = 0;
};

class KitSweep : public gmtest::KitDownFixture {
protected:
    static void start_down(int32_t era, uint32_t seed, int32_t direction) {
        random_seed(seed);
        ai_reset_play_state();
        SimMode = 1;
        HumanControllers = 0;
        QuarterMinutes = 15;
        GameClock = {15 << 16, 0};
        DT = 4096;
        DT60 = DT * 60;
        Era = era;
        Reset = KickoffPending = SkipBetweenWait = FirstTick = 0;
        GameUnderway = 1;
        Teams[0].Off = 1;
        Teams[0].Def = 0;
        Teams[1].Off = 0;
        Teams[1].Def = 1;
        Offence.Direction = direction;
        Defence.Direction = 4 - direction;
        const int32_t s = direction == 4 ? 1 : -1;
        BallX = -100 * s;  // the offence's own 40-yard line
        BallY = int32_t(seed % 3) * 40 - 40;
        Down = 2;
        FirstDownMarkerX = BallX + 100 * s;
        FieldObjects[BALL_OBJECT].PosX = BallX * FIXED_ONE;
        FieldObjects[BALL_OBJECT].PosY = BallY * FIXED_ONE;
        for (int32_t k = 0; k < SIDE_PLAYERS; ++k) OffSlotType[k] = DefSlotType[k] = 0;
        lineup_select_players(0, 1);
        for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
            FieldObjects[i].PosX = (BallX + (i < SIDE_PLAYERS ? -60 : 40) * s + 3 * i) * FIXED_ONE;
            FieldObjects[i].PosY = (BallY - 80 + (i * 37) % 160) * FIXED_ONE;
        }
    }

    // The first rule of the match state that this tick broke, or an empty text.
    static std::string check_state() {
        for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
            const int32_t x = fixed_whole(FieldObjects[i].PosX);
            const int32_t y = fixed_whole(FieldObjects[i].PosY);
            if (x < -PLAYER_CLAMP_X || x > PLAYER_CLAMP_X || y < -PLAYER_CLAMP_Y || y > PLAYER_CLAMP_Y)
                return "player " + std::to_string(i) + " off the field model";
            if (ChasePointNum[i] < 0 || ChasePointNum[i] >= CHASE_PER_PLAYER)
                return "player " + std::to_string(i) + " on chase point " + std::to_string(ChasePointNum[i]);
        }
        if (PlayerWithBall < -1 || PlayerWithBall > BALL_OBJECT) return "ball holder " + std::to_string(PlayerWithBall);
        if (Teams[0].Off + Teams[1].Off != 1 || Teams[0].Off == Teams[0].Def || Teams[1].Off == Teams[1].Def)
            return "not exactly one side on offence";
        if (Offence.Team == Defence.Team || Offence.StartIndex == Defence.StartIndex) return "the sides overlap";
        return {};
    }

    static DownEnd run_down(int32_t era, uint32_t seed, int32_t direction, int32_t off_row, int32_t off_play,
                            int32_t def_row, int32_t def_play) {
        DownEnd end;
        start_down(era, seed, direction);
        ai_set_gather_points();
        Off_Form = off_row;
        Off_play = off_play;
        Def_Form = 7 + def_row;
        Def_play = def_play;
        ai_setup_play_actions();
        PlayCalled = PlaychosenOff = PlaychosenDef = 1;
        bool snapped = false;
        for (end.ticks = 1; end.ticks <= TICK_LIMIT; ++end.ticks) {
            engine_game_tick();
            if (end.broken.empty()) end.broken = check_state();
            // A carrier out of the field of play ends the down at the start of the next tick;
            // the same check here shows the result before the play flow consumes it.
            int32_t wrong_end_zone = 0;
            if (PlayIsOver == 0) play_check_out_of_bounds(&wrong_end_zone);
            if (Snap) snapped = true;
            if (PlayIsOver != 0) {
                end.code = PlayIsOver;
                break;
            }
            if (Reset || (snapped && !Snap)) {
                end.stuck = true;
                break;
            }
        }
        const int32_t holder = PlayerWithBall >= 0 && PlayerWithBall <= BALL_OBJECT ? PlayerWithBall : BALL_OBJECT;
        end.carrier_x = FieldObjects[holder].PosX;
        end.carrier_y = FieldObjects[holder].PosY;
        return end;
    }
};

TEST_F(KitSweep, EveryScrimmagePlayOfEveryEraEndsItsDownSoundly) {
    // The results a scrimmage down may end with: an incompletion (passes only), the carrier down,
    // a touchdown, touchbacks and turnovers of a loose or intercepted ball, out of bounds, a safety.
    const std::set<int32_t> run_ends = {3, 4, 11, 12, 14, 16, 17, 18, 20, 31};
    std::set<int32_t> pass_ends = run_ends;
    pass_ends.insert(1);
    std::set<int32_t> seen;
    int32_t downs = 0;
    for (int32_t era = 0; era < ERA_COUNT; ++era) {
        load_team(0, EraTeamBounds[era]);
        load_team(1, EraTeamBounds[era] + 1);
        for (int32_t row = 0; row < 6; ++row) {
            for (int32_t k = 0; k < PLAYS_PER_ROW; ++k) {
                const Play* p = Teams[0].play_table[row][k];
                if (!p || (p->play_type != PLAY_RUN && p->play_type != PLAY_PASS)) continue;
                const bool run = p->play_type == PLAY_RUN;
                for (uint32_t n = 0; n < std::size(SEEDS); ++n) {
                    const uint32_t seed = SEEDS[n];
                    const int32_t direction = (k + int32_t(n)) % 2 ? 4 : 0;
                    const int32_t def_row = (row + int32_t(n)) % 6;
                    const int32_t def_play = (k + 5 * int32_t(n)) % PLAYS_PER_ROW;
                    const DownEnd end = run_down(era, seed, direction, row, k, def_row, def_play);
                    const std::string what = "era " + std::to_string(era) + " row " + std::to_string(row) + " play " +
                                             std::to_string(k) + (run ? " (run)" : " (pass)") + " seed " +
                                             std::to_string(seed);
                    ++downs;
                    EXPECT_TRUE(end.broken.empty()) << what << ": " << end.broken;
                    EXPECT_FALSE(end.stuck) << what << ": the stuck-play guard reset the down";
                    EXPECT_LE(end.ticks, STUCK_TICKS) << what;
                    EXPECT_TRUE((run ? run_ends : pass_ends).count(end.code))
                        << what << " ended with " << end.code << " after " << end.ticks << " ticks";
                    seen.insert(end.code);
                }
            }
        }
        // The same down again plays out the same way, tick for tick.
        const DownEnd a = run_down(era, SEEDS[1], 4, 0, 0, 1, 5);
        const DownEnd b = run_down(era, SEEDS[1], 4, 0, 0, 1, 5);
        EXPECT_EQ(a.code, b.code) << "era " << era;
        EXPECT_EQ(a.ticks, b.ticks) << "era " << era;
        EXPECT_EQ(a.carrier_x, b.carrier_x) << "era " << era;
        EXPECT_EQ(a.carrier_y, b.carrier_y) << "era " << era;
    }
    EXPECT_GT(downs, 4 * 24);
    // Runners are tackled somewhere in the sweep, and passes fall incomplete somewhere.
    EXPECT_TRUE(seen.count(3));
    EXPECT_TRUE(seen.count(1));
}

}  // namespace
