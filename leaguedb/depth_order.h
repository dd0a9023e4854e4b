// The holders of one position in depth order, for the team file's players and for the in-game
// team's alike.
#pragma once
#include <cstdint>

#include "platform/debug.h"

// Lists in `out` the players that hold a position: depth 1 first, then 2 and so on; holders
// without a depth of 1 or more follow the others in team order. `depth_of(player, &depth)` says
// whether a player holds the position and at which depth. The team's stored number of holders
// is put right, with a debug print, when it is negative without holders or below the number
// found. Returns the number listed.
template <class Player, class DepthOf>
int32_t depth_order_list(Player* players, int32_t count, DepthOf depth_of, int32_t& stored, Player** out) {
    int32_t holders = 0, deepest = 0, depth = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (!depth_of(players[i], &depth)) continue;
        ++holders;
        if (depth > deepest) deepest = depth;
    }
    if (holders == 0) {
        if (stored < 0) {
            winmain_debug_printf("Position Count wrong.");
            stored = 0;
        }
        return 0;
    }
    int32_t n = 0;
    for (int32_t want = 1; want <= deepest && n < holders; ++want) {
        for (int32_t i = 0; i < count; ++i) {
            if (depth_of(players[i], &depth) && depth == want) out[n++] = &players[i];
        }
    }
    for (int32_t i = 0; i < count && n < holders; ++i) {
        if (depth_of(players[i], &depth) && depth < 1) out[n++] = &players[i];
    }
    if (stored < n) {
        winmain_debug_printf("Position Count wrong.");
        stored = n;
    }
    return n;
}
