/*
 * Keeps the position pairs and depths of a team's players in step with its roster and its count of
 * holders per position. A player carries three pairs, one per unit, and a given position is looked
 * up in the pair that position_unit names for it. Adding or moving a player shifts the depths of
 * the other holders, and removing him runs through statdb_clear_position for his positions before
 * the slot is blanked. Id 0 marks an empty slot and position -1 an unused pair.
 */
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "leaguedb/depth_order.h"
#include "leaguedb/ratings.h"
#include "platform/debug.h"

namespace {

bool valid_position(int32_t pos) { return pos >= 0 && pos < POSITION_COUNT; }

// One step up or down that stops at the ends of the range: depths and counts come from team
// files and may hold any value.
int32_t up_one(int32_t v) { return v < INT32_MAX ? v + 1 : v; }
int32_t down_one(int32_t v) { return v > INT32_MIN ? v - 1 : v; }

bool holds(const PlayerRecord& p, int32_t pos) { return p.pos[position_unit(pos)].position == pos; }

// The same player by address or by id. Id 0 is left out of the comparison, since all empty slots
// carry it.
bool is_same(const PlayerRecord& slot, const PlayerRecord* p) { return &slot == p || (p->id != 0 && slot.id == p->id); }

}  // namespace

// The lowest depth wins, and on a tie the earlier pair stays. Position 4 at depth 2 and position 9
// at depth 1 give 9; no position at all gives -1.
int32_t statdb_primary_position(const PlayerRecord* p) {
    if (!p) return -1;
    int32_t best = -1, best_depth = 0;
    for (const PositionDepth& pd : p->pos) {
        if (pd.position == -1) continue;
        if (best == -1 || pd.depth < best_depth) {
            best = pd.position;
            best_depth = pd.depth;
        }
    }
    return best;
}

int32_t statdb_depth_at_position(int32_t position, const PlayerRecord* p) {
    if (!p || !valid_position(position)) return 0;
    const PositionDepth& pd = p->pos[position_unit(position)];
    return pd.position == position ? pd.depth : 0;
}

// Replaces whatever position he had in that unit. No team is passed, so neither the holder counts
// nor the depths of team-mates are adjusted.
int32_t statdb_set_position(PlayerRecord* p, int32_t position) {
    if (!p || !valid_position(position)) return 0;
    p->pos[position_unit(position)] = {position, 10};
    return 1;
}

// Position -1 asks for the players without any position, in slot order. A lookup of a real
// position may also write to the team, because depth_order_list corrects position_count through
// its reference.
int32_t statdb_players_at_position(TeamRecord* team, int32_t position, PlayerRecord** out) {
    if (!team || !out) return 0;
    int32_t n = 0;
    if (position == -1) {
        for (PlayerRecord& p : team->slot) {
            if (p.id && p.pos[0].position == -1 && p.pos[1].position == -1 && p.pos[2].position == -1) out[n++] = &p;
        }
        return n;
    }
    if (!valid_position(position)) return 0;
    const int32_t unit = position_unit(position);
    auto depth_of = [position, unit](const PlayerRecord& p, int32_t* depth) {
        if (!p.id || !holds(p, position)) return false;
        *depth = p.pos[unit].depth;
        return true;
    };
    return depth_order_list(team->slot, TEAM_SLOTS, depth_of, team->position_count[position], out);
}

int32_t statdb_filter_by_position(PlayerRecord* const* players, int32_t count, int32_t position, PlayerRecord** out) {
    if (!players || !out || count < 1 || !valid_position(position)) return 0;
    int32_t n = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (players[i] && holds(*players[i], position)) out[n++] = players[i];
    }
    return n;
}

// The depths close up behind him: with holders at 1, 2 and 3, clearing the one at 2 moves the one
// at 3 to 2.
int32_t statdb_clear_position(PlayerRecord* p, int32_t position, TeamRecord* team) {
    if (!p || !team || p->id == 0 || !valid_position(position) || !holds(*p, position)) return 0;
    const int32_t unit = position_unit(position);
    const int32_t depth = p->pos[unit].depth;
    for (PlayerRecord& other : team->slot) {
        if (other.id == 0 || is_same(other, p)) continue;
        if (holds(other, position) && other.pos[unit].depth > depth) other.pos[unit].depth -= 1;
    }
    p->pos[unit] = {-1, 0};
    team->position_count[position] = down_one(team->position_count[position]);
    return 1;
}

// Tries the numbers below his own down to 0, then those above it. With 2, 1 and 0 worn by
// team-mates, a player with 2 gets 3; with only 2 worn he gets 1.
int32_t statdb_unique_jersey(const PlayerRecord* p, const TeamRecord* team) {
    if (!p) return 0;
    const int32_t n = p->jersey;
    int32_t c = n;
    if (!team) return c;
    // Each move can meet a team-mate who was passed earlier in the walk, so walk again until a
    // whole walk finds nobody wearing the number.
    for (bool moved = true; moved;) {
        moved = false;
        for (const PlayerRecord& other : team->slot) {
            if (other.id == 0 || is_same(other, p) || other.jersey != c) continue;
            if (c <= n && c > 0) {
                c -= 1;
            } else if (c <= n) {
                c = n + 1;
            } else {
                c += 1;
            }
            moved = true;
        }
    }
    return c;
}

// Serves three cases: a new depth for a position he holds, a further position for a player already
// in the team, and a newcomer copied into the first empty slot. Position -1 lets
// statdb_best_position choose and forces depth -2, which means behind the deepest holder. If that
// also yields -1, he is handled without a position.
int32_t statdb_add_player(TeamRecord* team, PlayerRecord* p, int32_t position, int32_t depth) {
    if (!team || !p) return 0;
    if (position == -1) {
        position = statdb_best_position(p);
        depth = -2;
    }
    if (position < -1 || position >= POSITION_COUNT) return 0;
    const int32_t unit = position == -1 ? 0 : position_unit(position);

    // A move within the position he already holds: close the gap he leaves, then open his new
    // place, so that the depths stay 1..n without repeats.
    for (PlayerRecord& slot : team->slot) {
        if (p->id == 0 || slot.id != p->id) continue;
        if (position == -1) return 1;
        if (!holds(slot, position)) break;
        // With holders at 1, 2, 3 and 4, the last moved to 2: nobody lies deeper than 4, then
        // those at 2 and 3 become 3 and 4, and he takes 2. The number of holders stays the same,
        // so position_count is left alone.
        const int32_t old_depth = slot.pos[unit].depth;
        int32_t deepest = 0;
        for (PlayerRecord& other : team->slot) {
            if (other.id == 0 || &other == &slot || !holds(other, position)) continue;
            if (other.pos[unit].depth > old_depth) other.pos[unit].depth -= 1;
            if (other.pos[unit].depth > deepest) deepest = other.pos[unit].depth;
        }
        if (depth == -2) {
            depth = up_one(deepest);
        } else {
            for (PlayerRecord& other : team->slot) {
                if (other.id == 0 || &other == &slot || !holds(other, position)) continue;
                if (other.pos[unit].depth >= depth) other.pos[unit].depth = up_one(other.pos[unit].depth);
            }
        }
        slot.pos[unit].depth = depth;
        return 1;
    }

    PlayerRecord* own = nullptr;
    PlayerRecord* target = nullptr;
    bool clash = false;
    int32_t deepest = 0;
    for (PlayerRecord& slot : team->slot) {
        if (p->id != 0 && slot.id == p->id) {
            own = &slot;
            continue;
        }
        if (slot.id == 0) {
            if (!target && !own) target = &slot;
            continue;
        }
        if (slot.jersey == p->jersey) clash = true;
        if (position == -1 || !holds(slot, position)) continue;
        if (depth != -2) {
            if (slot.pos[unit].depth >= depth) slot.pos[unit].depth = up_one(slot.pos[unit].depth);
        } else if (slot.pos[unit].depth > deepest) {
            deepest = slot.pos[unit].depth;
        }
    }
    if (depth == -2) depth = up_one(deepest);

    if (own) {  // in the team, not yet holding the position
        team->position_count[position] = up_one(team->position_count[position]);
        own->pos[unit] = {position, depth};
        return 1;
    }
    if (!target) return 0;
    const int32_t index = int32_t(target - team->slot);
    // The copy comes first because the lines after it correct what it brought along: jersey, team,
    // slot index and position pair. memmove also allows p to be the slot being filled.
    std::memmove(target, p, sizeof *target);
    if (clash) target->jersey = statdb_unique_jersey(target, team);
    target->team = int32_t(team->id);
    target->slot_index = index;
    team->player_count = up_one(team->player_count);
    if (position != -1) {
        team->position_count[position] = up_one(team->position_count[position]);
        target->pos[unit] = {position, depth};
    }
    return 1;
}

PlayerRecord* statdb_remove_player(PlayerRecord* slot, TeamRecord* team, PlayerRecord* out) {
    if (!slot || !team) return out;
    if (slot->team != int32_t(team->id)) {
        if (out) {
            std::memset(out, 0, sizeof *out);
            for (PositionDepth& pd : out->pos) pd.position = -1;
        }
        return out;
    }
    team->player_count = down_one(team->player_count);
    // Copied before the positions are cleared, so that the caller still sees which positions and
    // depths he had.
    if (out && out != slot) std::memcpy(out, slot, sizeof *out);
    for (int32_t unit = 0; unit < 3; ++unit) {
        int32_t pos = slot->pos[unit].position;
        if (valid_position(pos) && position_unit(pos) == unit) statdb_clear_position(slot, pos, team);
    }
    std::memset(slot, 0, sizeof *slot);
    // Position 0 is valid, so a zeroed pair would read as held; -1 marks it unused.
    for (PositionDepth& pd : slot->pos) pd.position = -1;
    return out;
}

PlayerRecord* statdb_remove_player_by_id(uint32_t id, TeamRecord* team, PlayerRecord* out) {
    if (!team) return nullptr;
    PlayerRecord* found = nullptr;
    for (PlayerRecord& slot : team->slot) {
        if (slot.id == id) found = &slot;
    }
    if (!found) return nullptr;
    return statdb_remove_player(found, team, out);
}

// Each position keeps a holder at the same depth, so the counts and the team-mates need no change.
// Given the same position twice, the two simply trade depths.
int32_t statdb_swap_positions(PlayerRecord* a, int32_t position_a, PlayerRecord* b, int32_t position_b) {
    if (!a || !b || a->team != b->team) return 0;
    if (!valid_position(position_a) || !valid_position(position_b)) return 0;
    const int32_t ua = position_unit(position_a), ub = position_unit(position_b);
    // Each must hold the position named for him, and the two must share a unit: a position
    // moved into another unit's pair would be lost to every later lookup.
    if (!holds(*a, position_a) || !holds(*b, position_b) || ua != ub) return 0;
    const int32_t da = a->pos[ua].depth, db = b->pos[ub].depth;
    a->pos[ua] = {position_b, db};
    b->pos[ub] = {position_a, da};
    return 1;
}

// Splits at the first blank: "Ann Van Berg" gives "Ann" and "Van Berg", while a name without a
// blank becomes the first name and empties the last. A first name too long for its field is cut.
int32_t statdb_set_name(PlayerRecord* p, const char* full_name) {
    if (!p || !full_name || !full_name[0]) return 0;
    const char* blank = std::strchr(full_name, ' ');
    char first[NAME_FIELD] = {};
    if (blank) {
        size_t len = size_t(blank - full_name);
        std::memcpy(first, full_name, len < NAME_FIELD - 1 ? len : NAME_FIELD - 1);
        statdb_copy_name(p->last_name, blank + 1);
    } else {
        std::strncpy(first, full_name, NAME_FIELD - 1);
        p->last_name[0] = 0;
    }
    std::memcpy(p->first_name, first, NAME_FIELD);
    p->first_name[NAME_FIELD - 1] = 0;
    p->last_name[NAME_FIELD - 1] = 0;
    return 1;
}

void statdb_format_full_name(const PlayerRecord* p, char* out) {
    std::snprintf(out, FULL_NAME_MAX, "%.15s %.15s", p->first_name, p->last_name);
}

void statdb_format_list_name(const PlayerRecord* p, char* out) {
    std::snprintf(out, FULL_NAME_MAX, "%.15s, %.15s", p->last_name, p->first_name);
}

const char* statdb_first_name(const PlayerRecord* p) { return p->first_name; }
const char* statdb_last_name(const PlayerRecord* p) { return p->last_name; }
