// The kit's generated rosters, shared by the team source step and its tests.
#pragma once
#include <cstdint>
#include <vector>

#include "leaguedb/records.h"

namespace kit {

// The roster of a real team (ids 0-76), the same for the same seed.
std::vector<PlayerRecord> team_roster(uint32_t seed, int32_t team_id);
// A team source file: u32 count, then one 404-byte source record per player.
std::vector<uint8_t> team_source_bytes(const std::vector<PlayerRecord>& roster);

}  // namespace kit
