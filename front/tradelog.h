// The team chooser pop-up, the small helmets of the Trade and Draft screens, and the Trade screen:
// the selected team and one other league team each offer up to six players, a balance meter
// shows how the trade changes both teams, and a confirmed trade moves the players and writes both
// team files.
#pragma once
#include <cstddef>
#include <cstdint>

#include "leaguedb/records.h"

struct ScreenRecord;

constexpr int32_t TRADE_OFFER_ENTRIES = 20;  // room in the record
constexpr int32_t TRADE_OFFER_MAX = 6;       // what the screen lets one side offer
constexpr int32_t TRADE_METER_STEPS = 7;
constexpr int32_t TRADE_SIDE_LIST_MAX = 150;

struct TradeOfferEntry {
    uint16_t spare;  // 0
    uint16_t group;  // 0-8, the group the player was picked in
    PlayerRecord* player;
};

struct TradeOffer {
    int16_t count;
    TradeOfferEntry entry[TRADE_OFFER_ENTRIES];
};

// Vertical offsets from y 210 of each side's helmet by meter index.
extern const int16_t TRADE_METER_OFFSETS[2][TRADE_METER_STEPS];

// The two sides of the trade: side 0 the selected team, side 1 the other team, whose record the
// screen reads for its life.
extern int16_t trade_side_team[2];
extern TeamRecord* trade_side_record[2];
extern int16_t trade_meter_index;

// --- the chooser and the helmets ---------------------------------------------------------------
// The pop-up of the league's other teams on a panel picture: the chosen team id, or -1.
int32_t tradelog_choose_team(int32_t panel_picture);
// The chooser's rows: the team ids of the league slots other than the selected one, in slot
// order (placeholders left out). Returns the count.
int32_t tradelog_chooser_teams(int16_t* out, int32_t capacity);
// The small helmet's file name of a team id 0-76; false (and an empty name) for any other id.
bool tradelog_small_helmet_name(int32_t team, char* out, size_t size);
// Loads a team's small helmet into the next picture slot; -1 for an id of 77 or more.
int32_t tradelog_load_small_helmet(int32_t team);

// --- the trade rules ----------------------------------------------------------------------------
int16_t tradelog_trade_screen(ScreenRecord* screen);
// The team's summed position needs x 10 / 17: the higher, the weaker the team.
int32_t tradelog_team_value(TeamRecord* team);
// 0 when side 0's roster would be too big, 1 when side 1's would, -1 when neither.
int32_t tradelog_check_rosters(const TradeOffer* offers);
// What stands against the offers going on, with its message: 0 none, 1 a roster too big,
// 2 an empty offer; the message is empty for 0.
int32_t tradelog_offer_problem(const TradeOffer* offers, char* message, size_t size);
// The side that refuses the trade (a computer team given fewer players than it gives; the later
// side when both do), or -1; the message names the refusing team.
int32_t tradelog_refusing_side(const TradeOffer* offers, char* message, size_t size);
// The checks with their message boxes; 1 when the offers may proceed.
int32_t tradelog_check_offer(const TradeOffer* offers);
// The checks, the refusal, the question and the commit; 1 when the trade was made.
int32_t tradelog_confirm_trade(const TradeOffer* offers);
// Moves the offered players to the other sides and writes both team files.
void tradelog_commit_trade(const TradeOffer* offers);
// The meter index 0-6 for the offers (3 while the roster check fails).
int32_t tradelog_update_meter(const TradeOffer* offers);
// A new other team: its team file becomes side 1, whose offer is emptied; side 0's offer stays.
// 0 when the file cannot be read (nothing changes).
int32_t tradelog_set_side_one(TradeOffer* offers, int32_t team);
// Activating a player of a side's list: takes him out of the offer when he is in it (under any
// group), else adds him. Returns 1 when the offer changed, 0 when it is full.
int32_t tradelog_toggle_offer(TradeOffer* offer, int32_t group, PlayerRecord* player);
