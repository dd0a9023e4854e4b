// The coin toss of a displayed match, until its pop-up is drawn: without a human captain the
// toss is applied at once as the match settings have it; with a human
// captain the toss's choices are made (by his buttons, or by the computer for a team without
// one) and applied, but nothing is drawn. While the downs are still called by the stand-in, a
// toss whose human captains have not touched their controllers when it starts is applied at
// once, and a human captain who leaves a choice open for 90 frames gets the computer's choice,
// so that a match whose humans do nothing goes on.
#include "Game/engine.h"
#include "platform/random.h"

namespace {

constexpr int32_t TOSS_WAIT = 2 << 16;  // a computer captain's pause before each choice
constexpr int32_t TOSS_SPIN_FRAMES = 36;
constexpr int32_t TOSS_IDLE_FRAMES = 90;

struct Toss {
    int32_t started = 0;
    int32_t state = 0;
    int32_t chooser = -1;
    int32_t home_chooses = 0;
    int32_t cursor = 0;
    int32_t goal_left = 0;
    int32_t timer = 0;
    int32_t frame = 0;
    int32_t kicker = 0;
    int32_t plus_end = 0;
    int32_t last_frame = 0;  // the frame of the last call: a toss left unfinished starts again
    int32_t idle = 0;        // frames the human chooser has let pass
};
Toss g_toss;

// The choosing team's choice: kick or receive settle the kicker, the goals the +x end.
void apply_choice(int32_t choice) {
    const int32_t team = g_toss.home_chooses ? 0 : 1;
    if (choice == TOSS_KICK) g_toss.kicker = team;
    if (choice == TOSS_RECEIVE) g_toss.kicker = 1 - team;
    if (choice == TOSS_DEFEND_VISITOR) g_toss.plus_end = team;
    if (choice == TOSS_DEFEND_HOME) g_toss.plus_end = 1 - team;
}

// The choice of this frame: the human's confirmed cursor, or the computer's after its pause.
int32_t frame_choice(int32_t state) {
    if (g_toss.chooser >= 0)
        return cointoss_human_input(g_toss.chooser, state, g_toss.goal_left, &g_toss.cursor) ? g_toss.cursor : -1;
    if (g_toss.timer > 0) return -1;
    if (state == TOSS_STATE_WINNER)
        return cointoss_takes_kick_choice() ? (cointoss_prefers_receive() ? TOSS_RECEIVE : TOSS_KICK)
                                            : (cointoss_random_side() ? TOSS_DEFEND_HOME : TOSS_DEFEND_VISITOR);
    if (g_toss.goal_left) return cointoss_random_side() ? TOSS_DEFEND_HOME : TOSS_DEFEND_VISITOR;
    return cointoss_prefers_receive() ? TOSS_RECEIVE : TOSS_KICK;
}

void next_chooser(int32_t home_captain, int32_t visiting_captain) {
    g_toss.home_chooses = !g_toss.home_chooses;
    g_toss.chooser = g_toss.home_chooses ? home_captain : visiting_captain;
    if (g_toss.chooser < 0) g_toss.timer = TOSS_WAIT;
}

}  // namespace

int32_t cointoss_run_displayed(int32_t home_captain, int32_t visiting_captain) {
    const bool touched = (home_captain >= 0 && standin_controllers_touched(0)) ||
                         (visiting_captain >= 0 && standin_controllers_touched(1));
    if ((home_captain < 0 && visiting_captain < 0) || (!touched && !g_toss.started)) {
        // The team the settings name kicks off; each team keeps the end it attacks.
        TossKicker = FirstKickingTeam & 1;
        TossPlusEnd = Offence.Direction == 0 ? Offence.Team : Defence.Team;
        cointoss_apply();
        return 0;
    }
    if (!g_toss.started || FrameCount != g_toss.last_frame + 1) {
        g_toss = {};
        g_toss.started = 1;
    }
    g_toss.last_frame = FrameCount;
    if (g_toss.timer > 0) g_toss.timer -= DT;
    const int32_t state_before = g_toss.state;
    if (g_toss.chooser >= 0) {
        if (++g_toss.idle >= TOSS_IDLE_FRAMES) g_toss.chooser = -1;  // the computer decides for him
    }
    switch (g_toss.state) {
        case 0:
            g_toss.chooser = visiting_captain;
            g_toss.home_chooses = 0;
            g_toss.state = TOSS_STATE_CALL;
            if (visiting_captain < 0) g_toss.timer = TOSS_WAIT;
            break;
        case TOSS_STATE_CALL: {
            int32_t call;
            if (g_toss.chooser >= 0) {
                if (!cointoss_human_input(g_toss.chooser, TOSS_STATE_CALL, 0, &g_toss.cursor)) break;
                call = g_toss.cursor;
            } else {
                if (g_toss.timer > 0) break;
                call = 1 - cointoss_random_side();
            }
            const int32_t coin = random_int(2);
            g_toss.cursor = TOSS_RECEIVE;
            g_toss.frame = 0;
            if (call != coin) {
                // A wrong call: the home team chooses.
                g_toss.home_chooses = 1;
                g_toss.chooser = home_captain;
            }
            g_toss.state = 2;
            break;
        }
        case 2:
            if (++g_toss.frame < TOSS_SPIN_FRAMES) break;
            g_toss.state = TOSS_STATE_WINNER;
            if (g_toss.chooser < 0) g_toss.timer = TOSS_WAIT;
            break;
        case TOSS_STATE_WINNER: {
            const int32_t choice = frame_choice(TOSS_STATE_WINNER);
            if (choice < 0) break;
            apply_choice(choice);
            g_toss.goal_left = choice >= TOSS_KICK ? 1 : 0;
            g_toss.cursor = g_toss.goal_left ? TOSS_DEFEND_VISITOR : TOSS_RECEIVE;
            next_chooser(home_captain, visiting_captain);
            g_toss.state = TOSS_STATE_OTHER;
            break;
        }
        case TOSS_STATE_OTHER: {
            const int32_t choice = frame_choice(TOSS_STATE_OTHER);
            if (choice < 0) break;
            apply_choice(choice);
            g_toss.state = 5;
            break;
        }
        default: {
            TossKicker = g_toss.kicker;
            TossPlusEnd = g_toss.plus_end;  // the team that defends the +x end attacks -x
            cointoss_apply();
            g_toss = {};
            return 0;
        }
    }
    if (g_toss.state != state_before) g_toss.idle = 0;
    return 1;
}
