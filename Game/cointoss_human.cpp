// A human captain's buttons during the coin toss: up and down move the highlighted option, and a
// press of A confirms it, but only in a frame without a press of up or down. When he calls, up
// is heads and down tails; the winner moves over the four choices; the other team only between
// the two choices left to it.
#include "Game/engine.h"

namespace {

bool pressed(int32_t k, ControllerBits bits) { return (ControllerInput[k] & bits) && !(ControllerPrevInput[k] & bits); }

}  // namespace

int32_t cointoss_human_input(int32_t controller, int32_t state, int32_t goal_left, int32_t* cursor) {
    if (controller < 0 || controller >= MAX_CONTROLLERS || !cursor) return 0;
    const bool up = pressed(controller, JOY_UP);
    const bool down = pressed(controller, JOY_DOWN);
    int32_t c = *cursor;
    switch (state) {
        case TOSS_STATE_CALL:
            if (up) c = TOSS_HEADS;
            if (down) c = TOSS_TAILS;
            break;
        case TOSS_STATE_WINNER:
            if (up && c > TOSS_DEFEND_VISITOR) --c;
            if (down && c < TOSS_RECEIVE) ++c;
            break;
        case TOSS_STATE_OTHER: {
            // The pair left: the two goals, or kick and receive.
            const int32_t first = goal_left ? TOSS_DEFEND_VISITOR : TOSS_KICK;
            if (up && c == first + 1) c = first;
            if (down && c == first) c = first + 1;
            break;
        }
        default: return 0;
    }
    *cursor = c;
    return !up && !down && pressed(controller, JOY_BUTTON_A) ? 1 : 0;
}
