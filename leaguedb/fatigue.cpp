/*
 * Tires the players on the field, rests the bench, and keeps the injuries and the injury notice of
 * both in-game teams. playerdb_update_fatigue drives the fatigue side, and
 * playerdb_should_substitute weighs the result against the ratings of team-mates on the bench. An
 * injury is entered in the Teams record, counted down by playerdb_tick_injuries, and keeps a
 * player from being picked as a substitute. The match link and the pointers in it may be null, so
 * they are tested before use.
 */
#include "leaguedb/fatigue.h"

#include <cstdio>

#include "leaguedb/season.h"
#include "platform/random.h"
#include "platform/timer.h"
#include "playfile/playfile.h"

// clang-format off
const InjuryKind InjuryTable[INJURY_KINDS] = {
    {"Hand", 0, 0, 0, 0},           {"Brused Abdomen", 0, 0, 3, 5}, {"Torn Achilles", 0, 0, 4, 14},
    {"Arm", 0, 0, 7, 16},           {"Back", 2, 10, 0, 16},         {"Calf", 2, 10, 0, 5},
    {"Concussion", 0, 0, 1, 1},     {"Disk", 0, 0, 8, 9},           {"Elbow", 0, 0, 8, 9},
    {"Finger", 0, 0, 2, 4},         {"Foot", 0, 0, 3, 4},           {"Groin", 0, 0, 3, 5},
    {"Hamstring", 2, 10, 0, 5},     {"Hand", 0, 0, 3, 4},           {"Head", 0, 0, 1, 1},
    {"Hernia", 0, 0, 5, 7},         {"Hip", 3, 25, 0, 4},           {"Knee", 0, 0, 1, 16},
    {"Leg", 0, 0, 4, 5},            {"Neck", 0, 0, 6, 20},          {"Quadricep", 2, 10, 0, 5},
    {"Ribs", 0, 0, 3, 7},           {"Shoulder", 0, 0, 2, 16},      {"Thigh", 2, 10, 0, 5},
    {"Thumb", 0, 0, 2, 3},          {"Toe", 0, 0, 3, 4},            {"Wind", 1, 4, 0, 0},
    {"Viral Infection", 0, 0, 1, 2}, {"Suspended", 0, 0, 1, 16},    {"Holdout", 0, 0, 1, 16},
};

// Searched from the top by player type. At 14 a play, a PTYPE_HB reaches 28 after two plays, past
// the limit of 25 in playerdb_should_substitute; the types with 0 do not tire.
const FatigueGain FatigueGains[FATIGUE_GAIN_COUNT] = {
    {5, PTYPE_QB},  {14, PTYPE_HB}, {12, PTYPE_FB}, {3, PTYPE_WR},  {16, PTYPE_TE}, {0, PTYPE_C},
    {0, PTYPE_OG},  {0, PTYPE_OT},  {14, PTYPE_S},  {11, PTYPE_LB}, {10, PTYPE_DE}, {8, PTYPE_DT},
    {16, PTYPE_CB}, {5, PTYPE_K},   {5, PTYPE_P},   {16, PTYPE_KR}, {16, PTYPE_PR},
};
// clang-format on

namespace {

// playerdb_rate_tired_player scales by 100 less the fatigue, so a value above 100 would turn that
// scale negative.
constexpr int32_t MAX_FATIGUE = 100;
constexpr int32_t BENCH_RECOVERY = 10;
constexpr int32_t FATIGUE_PREF_OFFSET = 4;  // the Fatigue word after a side's CoachMode word

const PlayerdbMatchLink* link() { return playerdb_match_link(); }

int32_t team_count(const InGameTeam& team) {
    return team.player_count < 0 ? 0 : team.player_count > TEAM_SLOTS ? TEAM_SLOTS : team.player_count;
}

bool on_field(const InGameTeam& team, int32_t index) {
    for (int32_t slot : team.on_field) {
        if (slot == index) return true;
    }
    return false;
}

bool valid_team(int32_t team) { return team == 0 || team == 1; }

int32_t era() {
    const PlayerdbMatchLink* l = link();
    return l && l->era ? *l->era : 0;
}

// A value drawn from min up to but not including max; min itself when the two are equal.
int32_t draw(int32_t min, int32_t max) { return max > min ? min + random_int(max - min) : min; }

}  // namespace

int32_t playerdb_fatigue_gain(int32_t player_type) {
    for (const FatigueGain& g : FatigueGains) {
        if (g.player_type == player_type) return g.gain;
    }
    return 0;
}

// Gain goes to players on the field and recovery to the others, so no player gets both in one
// call. The preference stops only the gain: with it off, the bench still recovers.
void playerdb_update_fatigue() {
    const PlayerdbMatchLink* l = link();
    if (l && l->sim_mode && *l->sim_mode) return;
    if (statdb_prefs.w[PREF_HOME_COACH + FATIGUE_PREF_OFFSET]) playerdb_add_fatigue(0);
    if (statdb_prefs.w[PREF_AWAY_COACH + FATIGUE_PREF_OFFSET]) playerdb_add_fatigue(1);
    playerdb_recover_fatigue(0);
    playerdb_recover_fatigue(1);
}

void playerdb_add_fatigue(int32_t team) {
    const PlayerdbMatchLink* l = link();
    if (!valid_team(team) || !l || !l->off_slot_type) return;
    InGameTeam& t = Teams[team];
    for (int32_t i = 0; i < ON_FIELD; ++i) {
        // On-field slot i is matched with slot type i of the play, so both lists must keep the
        // same order.
        const int32_t index = t.on_field[i];
        if (index < 0 || index >= team_count(t)) continue;  // an empty slot has nobody to tire
        InGamePlayer& p = t.players[index];
        p.fatigue += playerdb_fatigue_gain(l->off_slot_type[i]);
        if (p.fatigue > MAX_FATIGUE) p.fatigue = MAX_FATIGUE;
    }
}

void playerdb_recover_fatigue(int32_t team) {
    if (!valid_team(team)) return;
    InGameTeam& t = Teams[team];
    for (int32_t i = 0; i < team_count(t); ++i) {
        if (on_field(t, i)) continue;
        InGamePlayer& p = t.players[i];
        p.fatigue = p.fatigue > BENCH_RECOVERY ? p.fatigue - BENCH_RECOVERY : 0;
    }
}

void playerdb_clear_fatigue() {
    for (InGameTeam& team : Teams) {
        for (int32_t i = 0; i < team_count(team); ++i) team.players[i].fatigue = 0;
    }
}

int32_t playerdb_is_injured(const InGamePlayer* player) {
    if (!player) return 0;
    if (player->weeks_out > 0) return 1;
    for (int32_t plays : player->injury_plays) {
        if (plays > 0) return 1;
    }
    return 0;
}

// A team-mate must be better by a margin: his tired rating is cut to 75 percent in era 0 and to 90
// percent otherwise before the comparison. Against an own rating of 60 in era 0, 80 gives 60 and
// is not enough, while 82 gives 61 and calls for the change.
int32_t playerdb_should_substitute(const InGamePlayer* player, const InGameTeam* team, int32_t position) {
    if (!player || !team) return 0;
    const int32_t threshold = era() == 0 ? 25 : 10;
    if (player->fatigue < threshold) return 0;

    // The team's players in team order (era 0), else the holders of the position by depth.
    const InGamePlayer* candidates[TEAM_SLOTS];
    int32_t count = 0;
    if (era() == 0) {
        for (int32_t i = 0; i < team_count(*team); ++i) candidates[count++] = &team->players[i];
    } else {
        InGamePlayer* holders[TEAM_SLOTS];
        // The cast is needed because the listing may correct the team's stored count of holders.
        count = playerdb_players_at_position(const_cast<InGameTeam*>(team), position, holders);
        for (int32_t i = 0; i < count; ++i) candidates[i] = holders[i];
    }
    const int32_t own = playerdb_rate_tired_player(player, position);
    for (int32_t i = 0; i < count; ++i) {
        const InGamePlayer* c = candidates[i];
        // The test uses c->index and not i, since outside era 0 i is only a place in the depth
        // list. It also rules out the player himself while he is on the field.
        if (playerdb_is_injured(c) || on_field(*team, c->index)) continue;
        if ((100 - threshold) * playerdb_rate_tired_player(c, position) / 100 > own) return 1;
    }
    return 0;
}

// The longest absence stands. With all three slots taken the new kind is dropped, though its weeks
// have already counted. Kind 0 doubles as the mark of a free slot.
void playerdb_add_injury(InGamePlayer* player, int32_t kind, int32_t plays, int32_t weeks) {
    if (!player) return;
    if (weeks > player->weeks_out) player->weeks_out = weeks;
    for (int32_t s = 0; s < 3; ++s) {
        if (player->injury[s] == 0) {
            player->injury[s] = kind;
            player->injury_plays[s] = plays;
            return;
        }
    }
}

void playerdb_injure_player(const InGamePlayer* player, int32_t kind, int32_t object) {
    const PlayerdbMatchLink* l = link();
    if (!player || kind < 0 || kind >= INJURY_KINDS) return;
    if (l && l->injury_notice_away) *l->injury_notice_away = object >= ON_FIELD ? 1 : 0;

    const int32_t offence_start = l && l->offence_start_index ? *l->offence_start_index : 0;
    // Slots 0 to ON_FIELD - 1, counted from the offence's first object, are the offence. An object
    // before it gives a negative slot and so falls to the defence.
    const int32_t slot = object - offence_start;
    int32_t team;
    if (slot >= 0 && slot < ON_FIELD)
        team = Teams[0].Off ? 0 : 1;
    else
        team = Teams[0].Def ? 0 : 1;
    if (l && l->injury_notice_shown) *l->injury_notice_shown = 1;

    const InjuryKind& row = InjuryTable[kind];
    const int32_t plays = draw(row.plays_min, row.plays_max);
    const int32_t weeks = draw(row.weeks_min, row.weeks_max);
    InGameTeam& t = Teams[team];
    // The caller passes an on-field copy, so the injury is written to the team's own record, found
    // by index, where the countdown and the team file read it.
    for (int32_t i = 0; i < team_count(t); ++i) {
        if (t.players[i].index == player->index) {
            playerdb_add_injury(&t.players[i], kind, plays, weeks);
            break;
        }
    }
    if (l && l->injury_notice_text)
        std::snprintf(l->injury_notice_text, INJURY_NOTICE_TEXT, "Injury to #%d (%s)", player->jersey, row.name);
}

void playerdb_tick_injuries(int32_t mode) {
    for (InGameTeam& team : Teams) {
        for (int32_t i = 0; i < team_count(team); ++i) {
            InGamePlayer& p = team.players[i];
            if (mode == 1) {
                p.PlayedThisPeriod = 0;
                p.LeftThisPeriod = 0;
                continue;
            }
            for (int32_t s = 0; s < 3; ++s) {
                if (p.injury[s] == 0) continue;
                if (p.injury_plays[s] > 1) {
                    // A counter of 3 becomes 2, then 1, and the third call frees the slot.
                    --p.injury_plays[s];
                } else if (p.injury_plays[s] == 1 || (p.injury_plays[s] <= 0 && p.weeks_out <= 0)) {
                    // A slot whose counter ran out is free again. One drawn with no plays out and
                    // no weeks out holds nothing either; with weeks out it stays, to carry the
                    // injury's kind into the team file.
                    p.injury[s] = 0;
                    p.injury_plays[s] = 0;
                }
            }
        }
        if (mode == 1) {
            // -1 matches no player, so everyone counts as bench until the list is filled again.
            for (int32_t& slot : team.on_field) slot = -1;
        }
    }
    const PlayerdbMatchLink* l = link();
    if (mode == 1 && l && l->period_start_lineup) *l->period_start_lineup = 1;
}

void playerdb_time_injury_message() {
    const PlayerdbMatchLink* l = link();
    if (!l || !l->injury_notice_armed || !l->injury_notice_shown || !l->injury_notice_timer) return;
    if (!*l->injury_notice_armed) return;
    if (!*l->injury_notice_shown) {
        *l->injury_notice_armed = 0;
        return;
    }
    *l->injury_notice_timer += DT;
    // Closing takes two calls: this one lowers the shown flag, and the next finds it down and
    // clears the armed flag. While not armed, the timer stands still.
    if (*l->injury_notice_timer >= INJURY_NOTICE_TIME) {
        *l->injury_notice_timer = 0;
        *l->injury_notice_shown = 0;
    }
}
