// Fatigue, substitution and injuries of the two in-game teams during a match: the fatigue each
// player gains on a play by his player type, the recovery of the bench, the test whether a tired
// player should come off, the injury draw with its table of kinds, the countdown of in-game
// injuries play by play, and the injury notice. What these read of the match (simulation mode,
// the slot types of the play, the on-field copies, the offence's first object, the notice
// state) comes through the match link of leaguedb/ingame.h.
#pragma once
#include <cstdint>

#include "leaguedb/ingame.h"

constexpr int32_t INJURY_KINDS = 30;
constexpr int32_t INJURY_DRAW_KINDS = 26;        // the contact code draws kinds 0-25
constexpr int32_t INJURY_NOTICE_TIME = 0x28000;  // 2.5 s
constexpr int32_t INJURY_NOTICE_TEXT = 64;

struct InjuryKind {
    const char* name;
    int32_t weeks_min, weeks_max;
    int32_t plays_min, plays_max;
};
extern const InjuryKind InjuryTable[INJURY_KINDS];

struct FatigueGain {
    int32_t gain;         // fatigue gained on one play
    int32_t player_type;  // the play files' player type
};
constexpr int32_t FATIGUE_GAIN_COUNT = 17;
extern const FatigueGain FatigueGains[FATIGUE_GAIN_COUNT];

// The fatigue gained on one play by a player of the type; 0 for a type without an entry.
int32_t playerdb_fatigue_gain(int32_t player_type);

// Per play: unless simulating, the on-field players of each team whose Fatigue preference is on
// tire by their slot's player type; then both benches recover.
void playerdb_update_fatigue();
void playerdb_add_fatigue(int32_t team);      // 0 or 1; fatigue stops at 100
void playerdb_recover_fatigue(int32_t team);  // the bench loses 10 fatigue, not below 0
void playerdb_clear_fatigue();                // every player of both teams rested
// 1 when a rested team-mate should replace the on-field player at the position.
int32_t playerdb_should_substitute(const InGamePlayer* player, const InGameTeam* team, int32_t position);
// Records an injury of the kind (0-29) for the on-field copy standing as object 0-21 and raises
// the notice.
void playerdb_injure_player(const InGamePlayer* player, int32_t kind, int32_t object);
void playerdb_add_injury(InGamePlayer* player, int32_t kind, int32_t plays, int32_t weeks);
// Mode 0 after each play: the plays-out counters run down. Mode 1 at a period's end: the
// period's played and left marks are cleared and both on-field lists emptied.
void playerdb_tick_injuries(int32_t mode);
void playerdb_time_injury_message();  // once per frame: the notice stays up 2.5 s
int32_t playerdb_is_injured(const InGamePlayer* player);
