// Enforcement of a called foul after its notice, and the line to gain checked every tick.
#include "Game/engine.h"
#include "platform/debug.h"

namespace {

constexpr int32_t NOTICE_TIME = 0x28000;  // 2.5 s
constexpr int32_t FOUL_SPOT_LIMIT = 490;  // a foul spot beyond a goal line comes back to the 1

const char* foul_text(int32_t code) {
    switch (code) {
        case 1: return "Delay of game!\n";
        case 2: return "Offsides!\n";
        case 3: return "False start!\n";
        case 5: return "Illegal Forward pass!\n";
        case 7: return "Defence pass interference!\n";
        case 9: return "Safety!\n";
        default: return nullptr;
    }
}

void move_ball_object() { FieldObjects[BALL_OBJECT].PosX = BallX * FIXED_ONE; }

void restart_down() {
    ai_set_gather_points();
    rules_reset_play_clock();
}

// A foul at or during a live down ends that down without a result: it is played again from the
// new spot, as when the notice holds the play over in a drawn match.
void end_live_down() {
    if (!Snap || Reset) return;
    ClockStopRequest = ClockStopUntilSnap = 1;
    Reset = 1;
}

void first_down_counts(TeamStats& stats) {
    if (Down == 3) ++stats.w[20];
    if (Down == 4) ++stats.w[22];
    Down = 1;
    ++stats.w[18];
}

void enforce(int32_t code) {
    const int32_t s = Offence.Direction == 4 ? 1 : -1;
    switch (code) {
        case 1:
            if (PlayIsOver == -1) PlayIsOver = 0;
            penalty_move_ball(1, 5);
            move_ball_object();
            restart_down();
            Set = PlayCalled = PlaychosenOff = PlaychosenDef = StuckTimer = 0;
            break;
        case 2:
            PlayIsOver = 0;
            end_live_down();
            penalty_move_ball(0, 5);
            move_ball_object();
            restart_down();
            break;
        case 3:
            if (PlayIsOver == -1) PlayIsOver = 0;
            end_live_down();
            penalty_move_ball(1, 5);
            move_ball_object();
            restart_down();
            break;
        case 5:
            PlayIsOver = 0;
            end_live_down();
            penalty_move_ball(1, 5);
            move_ball_object();
            restart_down();
            break;
        case 7: {
            PlayIsOver = 0;
            end_live_down();
            int32_t spot = PenaltySpotX;
            if (spot > FIELD_GOAL_LINE) spot = FOUL_SPOT_LIMIT;
            if (spot < -FIELD_GOAL_LINE) spot = -FOUL_SPOT_LIMIT;
            BallX = spot;
            FirstDownMarkerX = spot + 100 * s;
            first_down_counts(Teams[Offence.Team].this_game);
            restart_down();
            break;
        }
        case 9: PlayIsOver = 0; break;
        default: break;
    }
}

}  // namespace

void penalty_move_ball(int32_t against_offence, int32_t yards) {
    const int32_t d = 10 * yards;
    const bool towards_plus = against_offence ? Offence.Direction == 0 : Offence.Direction == 4;
    if (towards_plus) {
        if (BallX + d >= FIELD_GOAL_LINE)
            BallX = FIELD_GOAL_LINE + (BallX - FIELD_GOAL_LINE) / 2;
        else
            BallX += d;
    } else {
        if (BallX - d <= -FIELD_GOAL_LINE)
            BallX = (BallX + FIELD_GOAL_LINE) / 2 - FIELD_GOAL_LINE;
        else
            BallX -= d;
    }
}

void penalty_update() {
    if (!rules_penalties_on()) {
        PenaltyCode = 0;
        return;
    }
    const int32_t code = PenaltyCode;
    if (const char* text = foul_text(code)) {
        winmain_debug_printf("%s", text);
        PenaltyShown = code;
        if (code == 2 || code == 5 || code == 7 || code == 9) PlayIsOver = -1;
        if (!SimMode) {
            PenaltyTimer += DT;
            if (PenaltyTimer < NOTICE_TIME) return;
        }
        PenaltyTimer = PenaltyShown = PenaltyCode = 0;
        enforce(code);
    }
    // There is no line to gain for a kickoff or a try.
    if (!KickoffPending && !TryPlay) {
        const bool plus = Offence.Direction == 4;
        if (plus ? FirstDownMarkerX <= BallX : FirstDownMarkerX >= BallX) {
            FirstDownMarkerX = BallX + (plus ? 100 : -100);
            first_down_counts(Teams[Offence.Team].this_game);
        }
    }
    play_update_yard_lines();
}
