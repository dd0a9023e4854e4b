// The game tick and the life of a play: line-up, snap, live play, the end of the play with its
// result, and the between-plays step that makes the field ready for the next down.
#include <initializer_list>

#include "Game/engine.h"
#include "platform/keys.h"
#include "platform/message.h"
#include "platform/random.h"

namespace {

// Advances the match by one tick and carries a play from line-up to the next down. PlayIsOver
// holds the result code of an ended play; play_detect_end dispatches it into score, down and
// possession and normally raises Reset. While Reset is set, play_between_plays runs from
// play_update_state until its wait is over, then clears the flags of the old play. A result must
// be dispatched before those flags go, which is why the ends of periods wait for PlayIsOver to
// return to 0.
constexpr int32_t STUCK_LIMIT = 60 << 16;        // a play live for a minute is reset
constexpr int32_t BETWEEN_PLAYS_WAIT = 3 << 16;  // the pause between two downs of a drawn match
constexpr int32_t PLAYER_STATE_DIVING = 310;
constexpr int32_t PLAYER_STATE_CELEBRATING = 60;

int32_t g_snap_before = 0;    // Snap as the previous frame left it
int32_t g_play_recorded = 0;  // the statistics of the ended play are recorded

bool kickoff(int32_t type) { return type == 21 || type == 210 || type == 2100; }
// The punt (20) and the place kick (22) count here as well, which keeps ai_snap_timer away from
// them; kickoff() leaves both out.
bool kick(int32_t type) { return kickoff(type) || type == 20 || type == 22; }
int32_t abs32(int32_t v) { return v < 0 ? -v : v; }

bool offence_object(int32_t object) {
    return object >= Offence.StartIndex && object < Offence.StartIndex + SIDE_PLAYERS;
}
bool defence_object(int32_t object) {
    return object >= Defence.StartIndex && object < Defence.StartIndex + SIDE_PLAYERS;
}

// The chase point that an object is working on.
ChasePoint& current_point(int32_t object) {
    // An object outside the offence is taken as a defender, so the argument must be a player. The
    // ball object would give an index outside the side's chase points; both callers rule it out
    // first.
    SideState& side = offence_object(object) ? Offence : Defence;
    return side.Chase[CHASE_PER_PLAYER * (object - side.StartIndex) + ChasePointNum[object]];
}

void stop_clock() {
    // The pair belongs together: play_update_state drops a request at the snap if
    // ClockStopUntilSnap is set with it.
    ClockStopRequest = 1;
    ClockStopUntilSnap = 1;
}

// A third- or fourth-down play of the offence.
void count_attempt() {
    // Reads Down, so it has to run before the caller increments it; afterwards a third-down play
    // would be booked under fourth down.
    TeamStats& stats = Teams[Offence.Team].this_game;
    if (Down == 3) ++stats.w[19];
    if (Down == 4) ++stats.w[21];
}

void add_points(int32_t team, int32_t points) {
    if (team == 0)
        Home_Score += points;
    else
        Visitor_Score += points;
}

// The stuck-play guard: a play that never ends is reset after a minute and the down replayed.
void guard_stuck_play() {
    if (!GameUnderway || Reset || MenuOpen || TryPlay || ReplayMode || ClockStopRequest || kickoff(TypeofPlay) ||
        ClockHold)
        return;
    // StuckTimer keeps its value through the exempt states above and goes back to 0 in
    // play_between_plays.
    StuckTimer += DT;
    if (StuckTimer <= STUCK_LIMIT) return;
    PenaltyCode = 0;
    PenaltyShown = 0;
    // Reset goes up without a result code, so down and possession stay as they are and
    // play_between_plays puts the ball back on BallX, BallY.
    Reset = 1;
    if (!SimMode) debug_message("Infinite Loop Detected. Resetting Play", "UNKNOWN");
}

void touchdown(bool kickoff_was_pending, bool carrier_defence) {
    const int32_t r = random_int(100);
    const int32_t carrier = PlayerWithBall;
    if (TypeofPlay == 20 && offence_object(carrier)) {
        // The kicking team cannot score by carrying its own punt into the end zone.
        FieldObjects[BALL_OBJECT].PosX = 0;
        FieldObjects[BALL_OBJECT].PosY = 0;
        // If the carrier kept the ball, the next boundary check would find him in the end zone and
        // write 4 again. With the ball object in possession at 0, 0, the 11 stands and is
        // dispatched in the next frame.
        PlayerWithBall = BALL_OBJECT;
        PlayIsOver = 11;
        return;
    }
    TeamStats& stats = Teams[Offence.Team].this_game;
    if (Down == 3) {
        ++stats.w[19];
        ++stats.w[20];
    } else if (Down == 4) {
        ++stats.w[21];
        ++stats.w[22];
    }
    ClockStopRequest = 1;
    PlayClockStopped = 1;
    if (kickoff_was_pending) playcall_restore_playbook();
    int32_t points = 6;
    if (TryPlay) {
        ClockStopUntilSnap = 1;
        if (Era == 3) gamesnd_say_conversion(1);
        points = Era == 3 ? 2 : 1;
    } else {
        gamesnd_say_touchdown();
        // The draw must exceed 20 for team 0 and 50 for the other team: a draw of 30 celebrates
        // for team 0 alone. The carrier must also have no opponent in the box around him.
        if (Era == 3 && carrier != BALL_OBJECT && PlayerState[carrier] != PLAYER_STATE_DIVING &&
            r > (Offence.Team == 0 ? 20 : 50)) {
            FieldObject& o = FieldObjects[carrier];
            if (sense_opponent_in_box(carrier, fixed_whole(o.PosX), fixed_whole(o.PosY), 10, 10) < 0) {
                PlayerState[carrier] = PLAYER_STATE_CELEBRATING;
                CelebrationMarked = 1;
                CelebrationObject = carrier;
                Moveable[carrier] = 0;
                o.ForceX = o.ForceY = o.ForceZ = 0;
                o.VelX = o.VelY = o.VelZ = 0;
            }
        }
    }
    // The points are chosen before this toggle and the reports come after it. From here on,
    // TryPlay set means a touchdown was just scored and a try follows; TryPlay clear means a try
    // just succeeded and a kickoff follows.
    TryPlay = !TryPlay;
    // When a defender scores, the swap has to come before the points, since they are credited to
    // Offence.Team.
    if (carrier_defence) lineup_swap_possession();
    add_points(Offence.Team, points);
    if (!TryPlay)
        hud_report_score_event(Era == 3 ? SCORE_TWO_POINT : SCORE_PAT);
    else
        hud_report_score_event(SCORE_TOUCHDOWN);
    if (TryPlay) {
        rules_process_play_result(41);
    } else {
        KickoffPending = 1;
        rules_process_play_result(51);
    }
    Reset = 1;
    Down = 1;
    // play_detect_end reads PlayIsOver after the call: 0 means settled, while the 11 of the punt
    // branch means one more dispatch.
    PlayIsOver = 0;
    if (SuddenDeath) rules_end_game();
}

void safety(bool carrier_defence) {
    // The swap makes the carrier's side the offence, so that Defence.Team below is the opponent
    // who earns the two points.
    if (carrier_defence) lineup_swap_possession();
    gamesnd_say_safety(Tackler);
    add_points(Defence.Team, 2);
    hud_report_score_event(SCORE_SAFETY);
    ClockStopRequest = 1;
    Down = 1;
    PenaltyCode = 9;
    rules_process_play_result(31);
    Reset = 1;
    // Two flags because they end at different times. The next play_between_plays uses up
    // SafetyKickPending to set up the kick, and SafetyKick to let FreeKickPlay stay 1 for that one
    // play.
    SafetyKickPending = 1;
    SafetyKick = 1;
    if (SuddenDeath) rules_end_game();
}

// A try that did not score: the ball goes to the kickoff spot.
void fail_try() {
    if (Era == 3) gamesnd_say_conversion(0);
    // play_detect_end returns straight after this call, so its closing steps for the players and
    // the scoreboard are done here. PlayIsOver keeps its code until play_between_plays clears it.
    Reset = 1;
    KickoffPending = 1;
    TryPlay = 0;
    rules_process_play_result(51);
    ai_stop_all_players();
    hud_draw_scoreboard();
    Down = 1;
}

// Whether the try's result is judged by the result table: a touchdown on a run or pass; good or
// no good on a kick. Every other result ends the try as failed.
bool try_result_counts(int32_t code) {
    // On a kicked try both 5 (good) and 50 (no good) go on to the result table. On a run or pass a
    // tackle, code 3, gives false and ends in fail_try.
    if (TypeofPlay == 22) return code == 5 || code == 50;
    return code == 4;
}

}  // namespace

// --- the tick ----------------------------------------------------------------------------------

void engine_game_tick() {
    // A simulated period ends with 15 seconds left, once the result of a play that has just ended
    // has been dispatched: ending it first would take the ball from the carrier of that play.
    if (SimMode && GameClock.Seconds < (15 << 16) && GameClock.Minutes <= 0 && PlayIsOver == 0) {
        GameClock.Seconds = 0;
        rules_end_quarter();
    }
    if (DebugPageShown || AIPause) {
        if (SimMode && DebugPage) hud_report_score_event(SCORE_START_OF_GAME);
        return;
    }
    if (TimeoutHold) {
        camera_update();
        return;
    }
    guard_stuck_play();
    if (FirstTick) {
        gamesnd_start_crowd();
        // On the first tick the play state is updated here and again below. FirstTick is still set
        // during both, so play_between_plays skips the fatigue update.
        play_update_state();
    }
    // A replay takes over the rest of the tick, so clocks, play state, actions and contact do not
    // advance under it.
    if (ReplayMode) {
        control_update_markers();
        replay_play();
        return;
    }
    kick_update_meter();
    rules_update_clocks();
    // Runs ahead of this tick's actions and contact, so a PlayIsOver set by those later steps is
    // dispatched in the next tick.
    play_update_state();
    play_check_ball_carrier();
    // Recording covers the live play and the wait after it, but not the line-up before the snap.
    if (Snap || Reset) {
        LabelMode = 0;
        replay_record();
    }
    ai_release_coverage();
    standin_run_down();
    ai_run_all_actions();
    rules_update_ball_state();
    contact_resolve_collisions();
    control_update_players();
    hud_snapshot_objects();
    contact_goalposts();
    if (!SimMode) camera_update();
    anim_mgr_update();
    control_update_markers();
    playerdb_time_injury_message();
    penalty_update();
    if (SimMode) hud_dispatch_overlays();
    FirstTick = 0;
    engine_end_of_tick();
}

// --- the play state ------------------------------------------------------------------------------

void play_update_state() {
    // A pending end of period waits while a result code stands, so the last play is settled first.
    // The flag stays set and is tested again in the next update.
    if (EndOfPeriodPending) {
        if (SimMode && GameClock.Seconds < (15 << 16) && GameClock.Minutes <= 0 && PlayIsOver == 0) {
            // The simulated period ends here; the period that follows is not ended with it.
            GameClock.Seconds = 0;
            EndOfPeriodPending = 0;
            rules_end_quarter();
        } else if (PlayIsOver == 0) {
            EndOfPeriodPending = 0;
            rules_end_quarter();
        }
    }
    contact_tick_timers();
    // Acts on the change of Snap from 0 to 1, so these steps run once per snap. g_snap_before must
    // be updated after this test and before play_detect_end can clear Snap.
    if (Snap && !g_snap_before) {
        ComputerTimeoutTaken = 0;
        ContactActive = 1;
        if (PlayClockStopped && !ClockStopRequest) PlayClockStopped = 0;
        if (TypeofPlay == 1) contact_setup_run_blocks();
        if (!kickoff(TypeofPlay)) gamesnd_play_effect(9);
    }
    g_snap_before = Snap;
    // The directions that contact blocked last tick are free again.
    for (auto& blocked : BlockedDirections)
        for (int32_t& d : blocked) d = 0;
    // Reset means the play has been settled, and looking again could dispatch its result twice.
    // EndOfPeriod equal to 1 lets the check run regardless.
    if (!Reset || EndOfPeriod == 1) play_detect_end();
    if (SimMode && DebugPage) hud_report_score_event(SCORE_START_OF_GAME);
    if (Reset) {
        if (ClockStopRequest) {
            ClockStopped = 1;
            if (KickoffPending) PlayClockStopped = 1;
        }
        play_between_plays();
    }
    // Has to follow play_between_plays, which zeroes both clock flags outside a try: a request
    // that still stands stops the clock again in the same update.
    if (ClockStopRequest) {
        ClockStopped = 1;
        if (KickoffPending || TryPlay || SafetyKickPending || SafetyKick || TypeofPlay == 21) PlayClockStopped = 1;
        if (Snap && ClockStopUntilSnap) ClockStopUntilSnap = ClockStopRequest = ClockStopped = PlayClockStopped = 0;
    }
    if (PlayerWithBall != BALL_OBJECT) {
        const int32_t x = fixed_whole(FieldObjects[PlayerWithBall].PosX);
        // Stays set for the rest of the play once a carrier has been strictly between the goal
        // lines. The end-zone rulings use it to tell a ball brought back from one first held
        // there.
        if (x > -FIELD_GOAL_LINE && x < FIELD_GOAL_LINE) CarrierWasInField = 1;
    }
    if (!Offence.Human && !kick(TypeofPlay)) ai_snap_timer();
    // Rewritten in each update of a live play, so the return action holds even if the player's
    // current chase point changes. If both lines hit the same player, 322 wins because it is
    // written second.
    if (PlayIsOver == 0 && !Reset) {
        if (BallIntercepted >= 0 && BallIntercepted < PLAYER_OBJECTS) current_point(BallIntercepted).Action = 321;
        if (BallTurnover && PlayerWithBall != BALL_OBJECT) current_point(PlayerWithBall).Action = 322;
    }
    // Set latches: once both sides have arrived it is not tested again until a play's end or
    // play_between_plays clears it. One player whose action is not 200, or who is not near his
    // point, puts it back to 0 for this update.
    if (Set == 1) return;
    Set = 1;
    for (const SideState* side : {&Offence, &Defence}) {
        for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
            const int32_t object = side->StartIndex + s;
            const ChasePoint& p = side->Chase[CHASE_PER_PLAYER * s + ChasePointNum[object]];
            if (p.Action != 200 || !ai_near_point(&p, object)) Set = 0;
        }
    }
    if (Set) ContactActive = 1;
}

// --- the end of a play ---------------------------------------------------------------------------

void play_detect_end() {
    int32_t wrong_end_zone = 0;
    if (PlayerWithBall == BALL_OBJECT) {
        // A kickoff or punt that nobody holds becomes 11, a touchback, once it is past the end
        // line. A code already present is left alone.
        if (PlayIsOver == 0 && !Reset && (kickoff(TypeofPlay) || TypeofPlay == 20) &&
            abs32(fixed_whole(FieldObjects[BALL_OBJECT].PosX)) > FIELD_END_LINE)
            PlayIsOver = 11;
    } else {
        play_check_out_of_bounds(&wrong_end_zone);
        if (PlayIsOver == 3 && wrong_end_zone) {
            // A tackle (3) in the carrier's own end zone is a safety (31) for the offence. For a
            // defender it is one only if a carrier had been in the field during the play; a kick
            // fielded and downed in the end zone gives 11. After an interception the result is 11
            // in either case.
            if (offence_object(PlayerWithBall))
                PlayIsOver = 31;
            else
                PlayIsOver = CarrierWasInField ? 31 : 11;
            if (BallIntercepted != -1) PlayIsOver = 11;
        }
    }
    if (PlayIsOver == 0) return;

    lineup_refresh_labels();
    if (!WhistleBlown) gamesnd_play_effect(8);
    // A result turned into another one is dispatched again in the next frame: the play's
    // statistics are recorded once.
    if (!g_play_recorded) gamestats_record_play();
    g_play_recorded = 1;
    // Saved before the flag is cleared, because touchdown needs to know whether a kickoff was
    // pending while the cases below may set the flag anew.
    const bool kickoff_was_pending = KickoffPending != 0;
    KickoffPending = 0;
    ContactActive = 0;

    if (TryPlay) {
        // Cleared here as well as at the end of the method, since a failed try returns before
        // reaching that point.
        Snap = 0;
        Set = 0;
        ClockStopUntilSnap = 1;
        if (!try_result_counts(PlayIsOver)) {
            fail_try();
            return;
        }
    }

    const int32_t carrier = PlayerWithBall;
    // Taken before the switch because several cases swap possession, after which Offence and
    // Defence no longer describe the play that ended.
    const bool carrier_defence = defence_object(carrier);
    // Set when a case replaces the code with another one. PlayIsOver then survives the clearing
    // below and, with Reset still 0, the new code is dispatched in the next frame.
    bool turned = false;
    switch (PlayIsOver) {
        // No result is processed and Down is unchanged, so the same down is played again.
        case -1:
            stop_clock();
            Reset = 1;
            break;
        case 1:
            if (Era == 0 && abs32(fixed_whole(FieldObjects[BALL_OBJECT].PosX)) > FIELD_GOAL_LINE) {
                PlayIsOver = 11;  // an incompletion beyond the goal line: a touchback
                turned = true;
                break;
            }
            stop_clock();
            rules_process_play_result(1);
            Reset = 1;
            count_attempt();
            ++Down;
            break;
        case 3:
            // The kicking side holds its own kickoff: it keeps possession and starts at first
            // down, with no swap.
            if (kickoff(TypeofPlay) && offence_object(carrier)) {
                rules_process_play_result(30);
                Down = 1;
                Reset = 1;
                break;
            }
            if (TryPlay) {
                PlayIsOver = 50;
                turned = true;
                break;
            }
            if (TypeofPlay == 2) gamestats_add_team_stat(Offence.Team, 2, 1);
            if (carrier_defence) {
                lineup_swap_possession();
                Down = 1;
                rules_process_play_result(30);
            } else {
                count_attempt();
                ++Down;
                // A tackle of the player in the offence's first slot is passed on as result 3,
                // that of another carrier as 2.
                rules_process_play_result(carrier == Offence.StartIndex ? 3 : 2);
            }
            Reset = 1;
            break;
        case 4:
            PlayCallTouchdown = 1;
            touchdown(kickoff_was_pending, carrier_defence);
            turned = PlayIsOver != 0;
            break;
        case 5: {
            const int32_t points = TryPlay ? 1 : 3;
            gamesnd_say_field_goal(TryPlay ? 1 : 0, 1);
            Reset = 1;
            KickoffPending = 1;
            Down = 1;
            rules_process_play_result(51);
            stop_clock();
            add_points(Offence.Team, points);
            hud_report_score_event(TryPlay ? SCORE_PAT : SCORE_FIELD_GOAL);
            // Cleared last, since the points, the announcement and the score event above all
            // depend on it.
            TryPlay = 0;
            if (SuddenDeath) rules_end_game();
            break;
        }
        case 11:
            lineup_swap_possession();
            Reset = 1;
            Down = 1;
            rules_process_play_result(11);
            if (PlayerWithBall == BALL_OBJECT) CameraTurn = 1;
            break;
        case 12:
            lineup_swap_possession();
            Down = 1;
            rules_process_play_result(12);
            Reset = 1;
            CameraTurn = 1;
            break;
        case 14:
            if (carrier_defence) {
                Reset = 1;
                Down = 1;
                lineup_swap_possession();
                rules_process_play_result(15);
                stop_clock();
            } else {
                stop_clock();
                Reset = 1;
                count_attempt();
                ++Down;
                rules_process_play_result(14);
            }
            break;
        case 16:
            Reset = 1;
            lineup_swap_possession();
            Down = 1;
            rules_process_play_result(30);
            CameraTurn = 1;
            break;
        case 17:
            lineup_swap_possession();
            Down = 1;
            rules_process_play_result(17);
            Reset = 1;
            break;
        case 18:
            // If an offence player other than the one in the first slot touched the ball last, the
            // other side gets it at first down. Otherwise the down is replayed.
            if (offence_object(LastToucher) && LastToucher != Offence.StartIndex) {
                lineup_swap_possession();
                Down = 1;
                rules_process_play_result(12);
            }
            Reset = 1;
            break;
        case 19:
        case 20:
            lineup_swap_possession();
            Down = 1;
            rules_process_play_result(PlayIsOver);
            Reset = 1;
            CameraTurn = 1;
            break;
        case 31: safety(carrier_defence); break;
        case 50:
            ClockStopUntilSnap = 1;
            if (TryPlay) {
                gamesnd_say_field_goal(1, 0);
                rules_process_play_result(50);
                KickoffPending = 1;
                TryPlay = 0;
                Reset = 1;
                Down = 1;
            } else if (Era != 3) {
                PlayIsOver = 11;  // a missed field goal is a touchback for the defence
                turned = true;
            } else {
                gamesnd_say_field_goal(0, 0);
                rules_process_play_result(50);
                lineup_swap_possession();
                CameraTurn = 1;
                Reset = 1;
                Down = 1;
            }
            break;
        default: break;
    }
    if (!turned) PlayIsOver = 0;
    Snap = 0;
    Set = 0;
    ai_stop_all_players();
    hud_draw_scoreboard();
    // Keeps the whistle from sounding again when a replaced code is dispatched in the next frame;
    // play_between_plays clears it.
    WhistleBlown = 1;
}

void play_check_out_of_bounds(int32_t* wrong_end_zone) {
    *wrong_end_zone = 0;
    if (Reset || PlayerWithBall == BALL_OBJECT) return;
    const FieldObject& o = FieldObjects[PlayerWithBall];
    const int32_t x = fixed_whole(o.PosX);
    const int32_t y = fixed_whole(o.PosY);
    // Direction 4 attacks towards positive x; other values are treated as attacking towards
    // negative x.
    const int32_t direction = offence_object(PlayerWithBall) ? Offence.Direction : Defence.Direction;
    // The end zones from the goal line on: x = +-500 is no longer in the field of play.
    const bool attacked_end = direction == 4 ? x >= FIELD_GOAL_LINE : x <= -FIELD_GOAL_LINE;
    const bool own_end = direction == 4 ? x <= -FIELD_GOAL_LINE : x >= FIELD_GOAL_LINE;
    *wrong_end_zone = abs32(x) > FIELD_GOAL_LINE && own_end;
    const bool inside_x = x > -FIELD_GOAL_LINE && x < FIELD_GOAL_LINE;
    if (inside_x && y > -FIELD_SIDELINE && y < FIELD_SIDELINE) return;
    if (y >= -FIELD_SIDELINE && y <= FIELD_SIDELINE) {
        // Between the sidelines the goal line itself does not score: with direction 4, x = 500
        // returns here and x = 501 gives 4. In his own end zone the carrier plays on until he
        // passes the end line, which gives 31.
        if (abs32(x) <= FIELD_GOAL_LINE) return;
        if (attacked_end)
            PlayIsOver = 4;
        else if (abs32(x) > FIELD_END_LINE)
            PlayIsOver = 31;
        return;
    }
    // Beyond a sideline. Between the goal lines this is plain out of bounds (14). Level with the
    // attacked end zone it is a touchdown if a carrier had been in the field, and what remains is
    // 31.
    if (inside_x)
        PlayIsOver = 14;
    else if (attacked_end && CarrierWasInField)
        PlayIsOver = 4;
    else
        PlayIsOver = 31;
}

void play_check_ball_carrier() {
    if (!Snap || PlayIsOver || Reset) return;
    // Running out of time stops the side actions whatever the carrier's position; until then the
    // position test below can stop them earlier.
    if (HandoffTimer) {
        HandoffTimer -= DT;
        if (HandoffTimer < 0) {
            HandoffTimer = 0;
            ai_stop_side_actions();
            return;
        }
    }
    if (!offence_object(PlayerWithBall)) return;
    const int32_t x = fixed_whole(FieldObjects[PlayerWithBall].PosX);
    // True from 15 units behind the ball's spot onwards. With BallX = 100, that is from x = 86
    // upwards in direction 4 and from x = 114 downwards in the other.
    if (Offence.Direction == 4 ? x > BallX - 15 : x < BallX + 15) ai_stop_side_actions();
}

// --- between plays -------------------------------------------------------------------------------

void play_between_plays() {
    kick_meter_off();
    // During the wait the method returns with Reset still set, so it is entered again in the next
    // update. Simulated matches go straight on.
    if (!SimMode && !SkipBetweenWait) {
        BetweenPlaysTimer += DT;
        if (BetweenPlaysTimer < BETWEEN_PLAYS_WAIT) return;
        BetweenPlaysTimer = 0;
    }
    if (!KickoffPending && !TryPlay && !ClockStopRequest && GameUnderway) gamesnd_say_down_and_distance();
    const bool clock_run_out = GameClock.Minutes < 0 || (GameClock.Minutes == 0 && GameClock.Seconds <= 0);
    // A failed fourth down leaves Down at 5: the ball goes over on downs. With the clock run out
    // there is no turnover.
    if (Down >= 5 && !clock_run_out) {
        lineup_swap_possession();
        Down = 1;
        rules_process_play_result(10);
        CameraTurn = 1;
    }
    FieldObject& ball = FieldObjects[BALL_OBJECT];
    // BallX and BallY are whole field units while positions are fixed point, hence the factor.
    ball.PosX = BallX * FIXED_ONE;
    ball.PosY = BallY * FIXED_ONE;
    ball.PosZ = 0;
    Offence.PlayType = Defence.PlayType = 0;
    TypeofPlay = 0;

    PlayCalled = PlaychosenOff = PlaychosenDef = LabelMode = 0;
    // Clearing Reset ends the between-plays phase, and clearing PlayIsOver lets waiting ends of
    // period proceed.
    Reset = SkipBetweenWait = Snap = Set = PlayIsOver = WhistleBlown = 0;
    BallTurnover = BallInAir = BallThrown = BallCaught = KickLoose = KickoffTouched = PassInFlight = 0;
    CarrierWasInField = HandoffTimer = StuckTimer = SpeedBoost = ClockHold = 0;
    PasserScramble = PasserCrossedLine = SelectedReceiver = KeepReceiverLabels = KickMeterSwinging = 0;
    PasserReady = HandoffDone = SnapDone = PassTargetSet = CoverageReleased = 0;
    for (int32_t& covered : BackCovered) covered = 0;
    FumbleThisPlay = FumbleLoose = LooseBallTurnover = PuntFielded = PuntRecoveredBack = KickoffRecoveredBack = 0;
    CameraTurned = 0;
    CelebrationMarked = 0;
    CelebrationObject = -1;
    // Lets the statistics of the next play be recorded.
    g_play_recorded = 0;
    // A key held at the end of a play does not act in the next one.
    for (uint32_t vk : {uint32_t(VK_LEFT), uint32_t(VK_UP), uint32_t(VK_RIGHT), uint32_t(VK_DOWN), uint32_t('A'),
                        uint32_t('W'), uint32_t('Z'), uint32_t('S'), uint32_t(VK_CONTROL)})
        KeyFlags[vk] = 0;
    DrawBall = 1;
    PlayerWithBall = BALL_OBJECT;
    // -1 stands for no interception; 0 would be a valid player index.
    BallIntercepted = -1;
    PasserSlot = -1;
    ThrowHoldFrames = 2;
    InjuryNoticeArmed = 1;
    for (int32_t& target : BlockTarget) target = -2;
    PlayerState[BALL_OBJECT] = 55;
    for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
        ChasePointNum[i] = 0;
        FieldObjects[i].Friction = 5;
    }
    ReplayReady = 1;

    // KeepPlayClock works once: it spares the play clock this reset and is used up by it.
    if (KeepPlayClock)
        KeepPlayClock = 0;
    else
        rules_reset_play_clock();
    if (!TryPlay) ClockStopped = PlayClockStopped = 0;

    ai_set_gather_points();
    kick_reset_meter();
    if (!FirstTick) playerdb_update_fatigue();
    playerdb_tick_injuries(0);

    // Assumed set and withdrawn at the end unless SafetyKick is up, so the kick set-up in between
    // sees it as 1. After a safety the first pass leaves it at 1 and the following pass, with
    // SafetyKick cleared, returns it to 0.
    FreeKickPlay = 1;
    if (SafetyKickPending) {
        PlayCalled = 1;
        TryPlay = 0;
        KickoffPending = 0;
        playcall_set_special_teams();
        aai_build_kickoff(0);
        aai_build_kick_return(0);
        lineup_select_players(Offence.Team, Defence.Team);
        lineup_assign_controllers();
        SafetyKickPending = 0;
    }
    if (SafetyKick)
        SafetyKick = 0;
    else
        FreeKickPlay = 0;
}

void play_update_yard_lines() {
    // Both values are derived and go stale when BallX or FirstDownMarkerX changes, until this is
    // called again.
    BallYrdLine = yard_line_of(BallX);
    FirstDownMarkerYrdLine = yard_line_of(FirstDownMarkerX);
}
