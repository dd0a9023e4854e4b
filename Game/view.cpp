// The renderer's per-tick copy of the positions and its far-to-near drawing order.
#include "Game/engine.h"

void view_reset_draw_order() {
    for (int32_t i = 0; i < DRAW_ORDER_COUNT; ++i) draw_order[i] = i;
}

void view_snapshot_positions() {
    for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
        const FieldObject& o = FieldObjects[i];
        ViewPositions.player_x[i] = fixed_whole(o.PosX);
        ViewPositions.player_y[i] = fixed_whole(o.PosY);
        // A facing outside 0-7 is an internal error; it is never copied, so that no drawing
        // step indexes a table with it (the last good facing stays).
        const int32_t facing = int16_t(o.Facing);
        if (facing >= 0 && facing <= 7) ViewPositions.player_facing[i] = facing;
    }
    const FieldObject& ball = FieldObjects[BALL_OBJECT];
    ViewPositions.ball_x = fixed_whole(ball.PosX);
    ViewPositions.ball_y = fixed_whole(ball.PosY);
    ViewPositions.ball_z = fixed_whole(ball.PosZ);
}
