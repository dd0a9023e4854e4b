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
    int32_t holders = 0, depth = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (depth_of(players[i], &depth)) ++holders;
    }
    if (holders == 0) {
        if (stored < 0) {
            winmain_debug_printf("Position Count wrong.");
            stored = 0;
        }
        return 0;
    }
    // Each round lists the holders of the next depth that is in use, so the rounds are at most
    // as many as the holders, however large the stored depths are.
    int32_t n = 0;
    int32_t listed = 0;  // the depth listed last
    while (n < holders) {
        bool found = false;
        int32_t next = 0;
        for (int32_t i = 0; i < count; ++i) {
            if (depth_of(players[i], &depth) && depth > listed && (!found || depth < next)) {
                next = depth;
                found = true;
            }
        }
        if (!found) break;
        for (int32_t i = 0; i < count; ++i) {
            if (depth_of(players[i], &depth) && depth == next) out[n++] = &players[i];
        }
        listed = next;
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
