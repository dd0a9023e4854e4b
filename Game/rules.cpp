// The football rules of a match: the ball spot and the line to gain after each result, the downs,
// the game and play clocks, the two-minute warning, the end of each period with half time,
// overtime and the end of the game, time-outs, the fouls that the engine sees itself, the result
// of a field-goal kick, the ball's state each tick, the defenders' break on a pass and the wind.
#include "Game/engine.h"
#include "leaguedb/records.h"
#include "leaguedb/season.h"
#include "platform/random.h"

namespace {

// One entry for each era 0 to 3, read through era_index(), so a table here that loses an entry
// would be read past its end.
constexpr int32_t HASH_HALF_WIDTH[4] = {131, 55, 55, 35};
constexpr int32_t GOALPOST_X[4] = {600, 500, 500, 600};
constexpr int32_t GOALPOST_HALF_WIDTH = 34;
constexpr int32_t CROSSBAR_HEIGHT = 35;
constexpr int32_t TWO_MINUTES = 2 << 16;
// The wind directions: dx, dy of each code, in the field's direction codes.
constexpr int32_t WIND_DX[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
// With WIND_DX this makes code 0 point to falling x and code 4 to rising x, which agrees with
// attack_sign(), where Direction 4 is the attack towards rising x.
constexpr int32_t WIND_DY[8] = {0, -1, -1, -1, 0, 1, 1, 1};

// Keeps an Era outside 0 to 3 from indexing past the tables: -1 reads entry 0 and 7 reads entry 3.
int32_t era_index() { return Era < 0 ? 0 : Era > 3 ? 3 : Era; }
int32_t attack_sign() { return Offence.Direction == 4 ? 1 : -1; }
bool kickoff(int32_t type) { return type == 21 || type == 210 || type == 2100; }
int32_t abs32(int32_t v) { return v < 0 ? -v : v; }

bool offence_object(int32_t object) {
    return object >= Offence.StartIndex && object < Offence.StartIndex + SIDE_PLAYERS;
}
bool defence_object(int32_t object) {
    return object >= Defence.StartIndex && object < Defence.StartIndex + SIDE_PLAYERS;
}

// The ball is itself one of the FieldObjects, so this also works when PlayerWithBall is
// BALL_OBJECT. The fraction of the position is dropped and the height is not used.
void spot_at_carrier() {
    const FieldObject& o = FieldObjects[PlayerWithBall];
    BallX = fixed_whole(o.PosX);
    BallY = fixed_whole(o.PosY);
}

// Reads BallX, so the new spot must be set first. Ten units make a yard: a spot of -150 with the
// attack towards rising x puts the line to gain at -50.
void gain_ahead() { FirstDownMarkerX = BallX + 100 * attack_sign(); }

void clamp_y() {
    const int32_t h = rules_hash_half_width();
    if (BallY < -h) BallY = -h;
    if (BallY > h) BallY = h;
}

// The first-down test for a carrier at x: the line to gain reached, equality included.
void first_down_test(int32_t x) {
    const bool made = Offence.Direction == 4 ? x >= FirstDownMarkerX : x <= FirstDownMarkerX;
    if (!made) return;
    // The next line is measured from the spot reached, not from the old line, so yards gained
    // beyond it are not lost.
    FirstDownMarkerX = x + 100 * attack_sign();
    TeamStats& stats = Teams[Offence.Team].this_game;
    // The down is counted before it is set back to 1; the other order would never see a 4 or a 5.
    if (Down == 4) ++stats.w[20];
    if (Down == 5) ++stats.w[22];
    Down = 1;
    if (PlayIsOver != 4) {
        if (TypeofPlay == 2) ++stats.w[16];
        if (TypeofPlay == 1) ++stats.w[17];
    }
}

// Minutes and Seconds are both 16.16 values. A single unit of Seconds still counts as time left,
// which rules_reset_game_clock() relies on.
bool clock_run_out() { return GameClock.Minutes < 0 || (GameClock.Minutes == 0 && GameClock.Seconds <= 0); }
// True before the snap and again once the play has a result; the clocks act on period ends and the
// warning at these times.
bool ball_dead() { return PlayIsOver != 0 || !Snap; }

bool offence_trails() {
    const int32_t own = Offence.Team == 0 ? Home_Score : Visitor_Score;
    const int32_t other = Offence.Team == 0 ? Visitor_Score : Home_Score;
    return own < other;
}

// The end of a period's common steps: the whistle, the stopped clock at 0:00 and the report.
void stop_period() {
    gamesnd_play_effect(8);
    // The clock is zeroed here, so start_next_period() has to come after this call. In the other
    // order the new period would begin with its clock already run out.
    ClockStopRequest = ClockStopUntilSnap = 1;
    GameClock = {0, 0};
    if (SimMode)
        hud_report_score_event(SCORE_END_OF_QUARTER);
    else if (HumanControllers > 0)
        MenuOpen = 1;
}

void start_next_period() {
    // Quarter changes here, so a caller must take its decisions that depend on the period just
    // ended before this call.
    ++Quarter;
    playerdb_tick_injuries(1);
    rules_reset_game_clock();
    rules_reset_play_clock();
    Reset = 1;
}

void game_over() {
    if (SimMode || HumanControllers == 0)
        MatchQuit = 1;
    else
        MenuOpen = 1;
    EndOfPeriod = 3;
    Reset = 1;
}

}  // namespace

int32_t rules_hash_half_width() { return HASH_HALF_WIDTH[era_index()]; }
int32_t rules_goalpost_x() { return GOALPOST_X[era_index()]; }

int32_t rules_penalties_on() {
    // One zero among the two settings switches the fouls that ask this function off for both
    // teams.
    return statdb_prefs.w[PREF_HOME_COACH + 1] != 0 && statdb_prefs.w[PREF_AWAY_COACH + 1] != 0 ? 1 : 0;
}

// --- play results --------------------------------------------------------------------------------

void rules_process_play_result(int32_t outcome) {
    // Turns distances along the attack into field x. The goal lines are at -500 and 500, so -300 *
    // s is the offence's own 20-yard line whichever way it plays.
    const int32_t s = attack_sign();
    switch (outcome) {
        case 2:
        case 3:
            // The spot comes first because the first-down test and the clamp both work on BallX
            // and BallY.
            spot_at_carrier();
            first_down_test(BallX);
            if (Era != 0) clamp_y();
            break;
        case 10:
            clamp_y();
            // BallX is not changed by this result: the ball stays on its old spot and the line to
            // gain is set 100 units ahead of it.
            gain_ahead();
            break;
        case 11:
        case 12:
        case 17:
        case 31:
            BallY = 0;
            BallX = -300 * s;
            FirstDownMarkerX = -200 * s;
            break;
        case 14:
            spot_at_carrier();
            clamp_y();
            // A carrier from the offence keeps the series going and must reach the line to gain.
            // For anyone else the line is set afresh from the spot, and Down is left alone.
            if (offence_object(PlayerWithBall))
                first_down_test(BallX);
            else
                gain_ahead();
            break;
        case 15:
            spot_at_carrier();
            clamp_y();
            // A new series whatever the gain, so the line to gain is not tested.
            Down = 1;
            gain_ahead();
            break;
        case 19:
            BallY = 0;
            BallX = fixed_whole(FieldObjects[BALL_OBJECT].PosX);
            gain_ahead();
            break;
        case 20:
            BallY = 0;
            BallX = KickOutX;
            // No worse for the receivers than their own 35-yard line.
            if (s > 0 && BallX < -150) BallX = -150;
            // The same limit mirrored for an attack towards falling x: a KickOutX of 210 becomes
            // 150, while 100 is kept.
            if (s < 0 && BallX > 150) BallX = 150;
            gain_ahead();
            break;
        case 30:
            spot_at_carrier();
            gain_ahead();
            if (Era != 0) clamp_y();
            break;
        case 41:
            BallY = 0;
            // Two yards from the goal line. The line to gain is put on the spot itself, so none
            // lies ahead of the ball.
            BallX = FirstDownMarkerX = 480 * s;
            break;
        case 50:
            Down = 1;
            BallY = 0;
            // A spot closer to the goal line than the 20-yard line is brought out to it: 420
            // becomes 300, with the line to gain at 200, towards midfield.
            if (BallX > 300) {
                BallX = 300;
                FirstDownMarkerX = 200;
            } else if (BallX < -300) {
                BallX = -300;
                FirstDownMarkerX = -200;
            } else {
                // In era 3 the spot moves seven yards before the line to gain is measured: from
                // 250 the ball goes to 180 and the line to 80.
                if (Era == 3) BallX += BallX > 0 ? -70 : 70;
                FirstDownMarkerX = BallX > 0 ? BallX - 100 : BallX + 100;
            }
            break;
        case 51:
            BallY = 0;
            BallX = FirstDownMarkerX = -200 * s;
            break;
        default: break;
    }
    play_update_yard_lines();
}

// --- clocks --------------------------------------------------------------------------------------

void rules_update_clocks() {
    if (!GameUnderway || MenuOpen) return;
    // TimeoutCalled holds the team plus one, so that 0 can mean none. The tick that announces it
    // runs neither clock.
    if (TimeoutCalled) {
        gamesnd_say_timeout(TimeoutCalled - 1);
        TimeoutCalled = 0;
        return;
    }
    rules_run_game_clock();
    rules_run_play_clock();
}

void rules_run_game_clock() {
    if (ClockHold) return;
    // On a kickoff this is set afresh on each tick: the clock stands until somebody holds the ball
    // or it has been touched.
    if (kickoff(TypeofPlay)) ClockStopped = PlayerWithBall == BALL_OBJECT && !KickoffTouched ? 1 : 0;
    // Remembered so that the scoreboard is redrawn only when the whole second shown has changed.
    const int32_t whole_before = fixed_whole(GameClock.Seconds);
    if (!ClockStopped) {
        GameClock.Seconds -= RawDT;
        Teams[Offence.Team].this_game.w[25] += RawDT;
    }
    // The borrow from the minutes: 3:00 less one tick becomes 2:59, with the seconds set to
    // exactly 59. When no minute is left to borrow, the clock is held at 0:00 and asked to stop.
    if (GameClock.Seconds < 0) {
        hud_report_score_event(SCORE_MINUTE);
        GameClock.Seconds = 59 << 16;
        GameClock.Minutes -= 1 << 16;
        if (GameClock.Minutes < 0) {
            GameClock = {0, 0};
            ClockStopRequest = 1;
            ClockStopped = 1;
        }
    }
    if (fixed_whole(GameClock.Seconds) != whole_before) hud_draw_scoreboard();
    // Marking the warning as given keeps era 0 from ever reaching the test below.
    if (Era == 0) TwoMinuteWarningGiven = 1;
    if ((Quarter == 2 || Quarter == 4) && !TwoMinuteWarningGiven && !TryPlay && ball_dead()) {
        // The seconds drop by one RawDT a tick, so a window two ticks wide catches the clock at
        // 2:00 before it wraps to 1:59. The second half covers a play that ran past the mark,
        // since the test waits for a dead ball.
        const bool at_two =
            (GameClock.Minutes == TWO_MINUTES && GameClock.Seconds < 2 * RawDT) || GameClock.Minutes < TWO_MINUTES;
        if (at_two) {
            gamesnd_play_effect(8);
            GameClock = {TWO_MINUTES, 0};
            rules_reset_play_clock();
            ClockStopRequest = ClockStopUntilSnap = 1;
            TwoMinuteWarningGiven = 1;
            TimeoutCalled = 1;
            // With a dead ball and no result the snap has not come yet, so the coming play is
            // abandoned and set up again.
            if (PlayIsOver == 0) {
                SkipBetweenWait = 1;
                Reset = 1;
            }
            PlayCalled = 0;
        }
    }
    // Time may run out during a play, but the period ends only when the ball is dead. A try, or a
    // result of 4, holds the end back.
    if (clock_run_out() && ball_dead() && !TryPlay && PlayIsOver != 4) EndOfPeriodPending = 1;
}

void rules_run_play_clock() {
    if (Snap || ClockHold || Reset) return;
    if (!PlayClockStopped) PlayClockSec -= RawDT;
    if (PlayClockSec >= 1) return;
    // Outside the modern era a trailing offence may run the play clock down.
    if (Era != 3 && offence_trails()) return;
    PlayIsOver = -1;
    PlayClockStopped = 1;
    PenaltyCode = 1;
    ComputerTimeoutTaken = 0;
}

// The two extra ticks keep the first two subtractions from taking the clock below
// PLAY_CLOCK_START.
void rules_reset_play_clock() { PlayClockSec = PLAY_CLOCK_START + 2 * RawDT; }

void rules_reset_game_clock() {
    // The first running tick takes Seconds below zero and borrows a minute, so a 15-minute period
    // goes straight on to 14:59.
    GameClock.Minutes = QuarterMinutes << 16;
    GameClock.Seconds = 1;  // one unit: a new period's clock has not run out
}

// --- periods -------------------------------------------------------------------------------------

void rules_end_quarter() {
    PlayerWithBall = BALL_OBJECT;
    for (InGameTeam& team : Teams) {
        for (int32_t i = 0; i < team.player_count && i < TEAM_SLOTS; ++i)
            team.players[i].PlayedThisPeriod = team.players[i].LeftThisPeriod = 0;
    }
    // The players on the field are held apart from the rosters, so their period flags need
    // clearing as well.
    for (InGamePlayer& p : FieldPlayers) p.PlayedThisPeriod = p.LeftThisPeriod = 0;
    PeriodStartLineup = 1;

    if (Quarter == 1 || Quarter == 3) {
        stop_period();
        EndOfPeriod = 1;
        start_next_period();
        SkipBetweenWait = 1;
        lineup_flip_direction();
        TwoMinuteWarningGiven = 0;
        CameraTurn = 1;
        CameraEndsSwapped = 1;
        return;
    }
    if (Quarter == 2) {
        stop_period();
        lineup_swap_possession();
        // Places the ball by Offence.Direction, so it has to follow the change of possession
        // above.
        rules_process_play_result(51);
        Down = 1;
        start_next_period();
        Teams[0].TimeOuts = Teams[1].TimeOuts = 3;
        EndOfPeriod = 2;
        for (int32_t step = 0; step < 11; ++step) {
            playerdb_recover_fatigue(0);
            playerdb_recover_fatigue(1);
        }
        KickoffPending = 1;
        // The team that did not kick off the first half kicks off the second.
        if (Teams[FirstKickingTeam & 1].Off)
            lineup_swap_possession();
        else
            lineup_flip_direction();
        TwoMinuteWarningGiven = 0;
        CameraHalfTime = 1;
        return;
    }
    // Reached from the fourth quarter on. A tie goes on only if overtime is allowed, and this is
    // asked while Quarter still has the number of the period that ended.
    if (Home_Score != Visitor_Score || !rules_overtime_allowed()) {
        game_over();
        return;
    }
    SuddenDeath = 1;
    KickoffPending = 1;
    stop_period();
    EndOfPeriod = 1;
    start_next_period();
    SkipBetweenWait = 1;
    lineup_flip_direction();
    CoinTossPending = 1;
    CameraTurn = 1;
    BallX = BallY = 0;
}

int32_t rules_overtime_allowed() {
    // GameType 2 plays on for as many periods as the tie lasts. Otherwise era 3 gets one: after it
    // Quarter is 5, the answer is 0 and a tied game ends.
    if (GameType == 2) return 1;
    if (Era == 3) return Quarter == 4 ? 1 : 0;
    return 0;
}

void rules_end_game() { game_over(); }

void rules_call_timeout(int32_t team) {
    ClockStopRequest = 1;
    // Stored plus one for rules_update_clocks(). The team's TimeOuts count is not changed here.
    TimeoutCalled = team + 1;
    if (!TryPlay) ClockStopUntilSnap = 1;
    rules_reset_play_clock();
    SkipBetweenWait = 1;
    play_between_plays();
}

// --- fouls ---------------------------------------------------------------------------------------

void rules_check_offsides() {
    if (Reset || PlayIsOver || MenuOpen || PauseRequest || !rules_penalties_on()) return;
    const bool plus = Offence.Direction == 4;
    for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
        const FieldObject& o = FieldObjects[Defence.StartIndex + s];
        // A defender is judged by where his velocity takes him on the next tick, the offence below
        // by where it stands. Being level with the ball is legal for both.
        const int32_t x = fixed_whole(o.PosX + o.VelX);
        if (plus ? x < BallX : x > BallX) PenaltyCode = 2;
    }
    for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
        if (s == 0 && kickoff(TypeofPlay)) continue;  // the kicker
        const int32_t x = fixed_whole(FieldObjects[Offence.StartIndex + s].PosX);
        // This loop runs second, so when both sides are over the line the offence's code 3
        // replaces the 2.
        if (plus ? x > BallX : x < BallX) PenaltyCode = 3;
    }
}

int32_t rules_passer_in_range() {
    if (defence_object(PlayerWithBall) || !rules_penalties_on()) return 0;
    const bool plus = Offence.Direction == 4;
    int32_t x = fixed_whole(FieldObjects[PlayerWithBall].PosX);
    // Once the ball has left the passer its own position stands in for his, moved back 20 units.
    // With the line at 0 and the attack towards rising x, a ball at -40 counts as -60 and gives 0,
    // while a carrier at -40 gives 1.
    if (PlayerWithBall == BALL_OBJECT) x += plus ? -20 : 20;
    return (plus ? x > BallX - 50 : x < BallX + 50) ? 1 : 0;
}

void rules_check_illegal_pass() {
    if (Era == 0 && rules_passer_in_range()) PenaltyCode = 5;
}

int32_t rules_check_pass_interference(int32_t offence_object_index, int32_t /*defence_object_index*/,
                                      int32_t /*unused*/) {
    if (TryPlay || GameClock.Seconds < (10 << 16) || !rules_penalties_on() || Era != 3 || SimMode || TypeofPlay != 2)
        return 0;
    const int32_t r = random_int(100);
    // Draws from 31 to 69 give the foul; the rest let the play go on.
    if (r <= 30 || r >= 70) return 0;
    PenaltySpotX = fixed_whole(FieldObjects[offence_object_index].PosX);
    PenaltyCode = 7;
    PlayIsOver = -1;
    return 1;
}

void rules_check_kick_result() {
    if (PlayIsOver || Reset) return;
    const FieldObject& ball = FieldObjects[BALL_OBJECT];
    int32_t code = 0;
    // A kick that has just left the ground is also below the bar, so a low ball is a miss only
    // when it no longer climbs by a full unit a tick.
    if (fixed_whole(ball.PosZ) <= CROSSBAR_HEIGHT && ball.VelZ < FIXED_ONE) {
        code = 50;
    } else if (abs32(fixed_whole(ball.PosX)) > rules_goalpost_x()) {
        const int32_t y = fixed_whole(ball.PosY);
        // Both uprights are excluded: y of 33 is good and y of 34 is a miss. Short of the goalpost
        // line the code stays 0 and the next tick asks again.
        code = y > -GOALPOST_HALF_WIDTH && y < GOALPOST_HALF_WIDTH ? 5 : 50;
    }
    if (code == 0) return;
    if (code == 50 && Era == 0) {
        // A missed field goal stays a live ball, like a punt.
        TypeofPlay = 20;
        PlayIsOver = 0;
        DrawBall = 1;
        KickLoose = 1;
        BallThrown = 1;
        ai_stop_side_actions();
        return;
    }
    PlayIsOver = code;
}

// --- the ball ------------------------------------------------------------------------------------

void rules_update_ball_state() {
    if (!BallThrown) return;
    // The ball moves first, so the tests below see this tick's position.
    ball_flight_step();
    if (PlayIsOver || Reset) return;
    if (PassInFlight) rules_defend_pass();
    if (TypeofPlay == 22) {
        rules_check_kick_result();
        return;
    }
    if (KickLoose) {
        ball_pick_up_loose();
        return;
    }
    if (!BallInAir && !BallCaught) {
        gamesnd_say_incompletion();
        PlayIsOver = 1;
        return;
    }
    const FieldObject& ball = FieldObjects[BALL_OBJECT];
    // The ball would be below the ground on the next tick. A kick that lands between the end lines
    // becomes loose, and one beyond them gets result 12, which rules_process_play_result() spots
    // on the own 20-yard line. A pass still gets its chance in ball_resolve_pass(); if uncaught,
    // it is called incomplete on the next tick.
    if (ball.PosZ + ball.VelZ < 0) {
        if (kickoff(TypeofPlay) || TypeofPlay == 20) {
            const int32_t x = fixed_whole(ball.PosX);
            if (x >= -FIELD_END_LINE && x <= FIELD_END_LINE) {
                KickLoose = 1;
                BallInAir = 0;
                return;
            }
            PlayIsOver = 12;
        }
        BallInAir = 0;
    }
    ball_resolve_pass();
}

void rules_defend_pass() {
    if (TypeofPlay != 2 || Ptarget < 0) return;
    const bool plus = Offence.Direction == 4;
    const int32_t x = fixed_whole(FieldObjects[BALL_OBJECT].PosX);
    for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
        const int32_t object = Defence.StartIndex + s;
        // Ratings of 0 to 100 become 50 to 100. A rating of 80 gives 90, which is above 85 but not
        // above 90, so band is 2.
        const int32_t r = 50 + FieldPlayers[object].attr[ATT_REA] / 2;
        int32_t band = 10;  // 0 for r above 95, 1 above 90 ... 9 above 50
        for (int32_t k = 0; k < 10; ++k) {
            if (r > 95 - 5 * k) {
                band = k;
                break;
            }
        }
        ChasePoint& p = Defence.Chase[CHASE_PER_PLAYER * s + ChasePointNum[object]];
        // The ball must be this far past the line before the defender breaks, so a lower rating
        // reacts later. Band 2 waits 2 units under actions 102 and 103, else 5.
        const int32_t margin = p.Action == 102 || p.Action == 103 ? band : 2 * band + 1;
        if (plus ? x > BallX + margin : x < BallX - margin) {
            // The current chase point is overwritten in place and its old action is lost. Later
            // ticks may write it again with the same target.
            p.Action = 1;
            p.Xpos = int16_t(fixed_whole(BallTargetX));
            p.Ypos = int16_t(fixed_whole(BallTargetY));
        }
    }
}

void rules_set_wind() {
    // The mask keeps the index within the eight codes. Code 3 at speed 5 gives WindX 50 and WindY
    // -50: a diagonal wind has the full speed on both axes.
    const int32_t d = WindDir & 7;
    WindX = WIND_DX[d] * WindSpeed * 10;
    WindY = WIND_DY[d] * WindSpeed * 10;
}
