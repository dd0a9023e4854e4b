// The lineup before every play: the eleven players of each side chosen from the roster for the
// slots of the called plays (depth chart first, then the best rested player), copied onto the
// field with the motion values their ratings give; the change of possession and of ends; the
// human controllers placed on players; and the players' name labels and fatigue meters.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "Game/engine.h"
#include "leaguedb/season.h"
#include "platform/debug.h"

// While this is nonzero, lineup_refresh_labels leaves LabelMode and the offence's shown labels
// alone, even after the snap or at the end of a play.
int32_t KeepReceiverLabels = 0;

namespace {

// An exclusive limit: the depth-chart search in select_side passes over a man at depth 16 or
// deeper, who can then come in only through the later fallbacks.
constexpr int32_t MAX_DEPTH = 16;
constexpr int32_t MIN_WEIGHT = 32;  // lighter players would get no mass and never move
constexpr int32_t MAX_WEIGHT = 1000;
constexpr int32_t SPEED_SCALE = 448;  // 1.75 in 16.16, shifted right by 8
constexpr int32_t ACCEL_SCALE = 39;   // 10000 in 16.16, shifted right by 8
// Added to PREF_HOME_COACH to find the preference word that turns the fatigue cut on.
constexpr int32_t FATIGUE_PREF_OFFSET = 4;

// Stays true until the first lineup has been loaded. Only that load puts the players at the
// origin; later ones leave them standing where they are.
bool g_first_load = true;

// Builds the man who fills a slot when the roster gives nobody usable. The memset comes first, so
// the name stays terminated after strncpy and the unset fields, id among them, are zero.
InGamePlayer make_default_player() {
    InGamePlayer p;
    std::memset(&p, 0, sizeof p);
    std::strncpy(p.name, "Bench Warmer", sizeof p.name - 1);
    p.weight = 150;
    p.age = 25;
    p.handedness = 0;
    for (int32_t& a : p.attr) a = 25;
    for (int32_t& k : p.kick) k = 25;
    p.fatigue = 0;
    p.jersey = 99;
    // He belongs to no roster: no team entry, no positions.
    p.index = -1;
    for (int32_t u = 0; u < 3; ++u) p.pos[u] = p.built_pos[u] = -1;
    return p;
}

const InGamePlayer g_default_player = make_default_player();

// Limits the stored count to 0..TEAM_SLOTS, so loops and index checks based on it stay inside the
// players array.
int32_t team_count(const InGameTeam& team) {
    return team.player_count < 0 ? 0 : team.player_count > TEAM_SLOTS ? TEAM_SLOTS : team.player_count;
}

// The list must have SIDE_PLAYERS entries. Empty slots hold -1, so a search for index -1 succeeds
// as soon as one slot is empty.
bool in_list(const int32_t* list, int32_t index) {
    for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
        if (list[s] == index) return true;
    }
    return false;
}

// Both weight limits matter: 32 is accepted and 1000 is not. It is applied to the roster entry,
// before fatigue lowers the strength of the field copy.
bool usable(const InGamePlayer& p) { return p.weight >= MIN_WEIGHT && p.weight < MAX_WEIGHT && p.attr[ATT_STR] != 0; }

// 50 plus about half the rating: 100 gives 100, 50 gives 75.
int32_t motion_rating(int32_t rating) { return (((rating * 256 / 100) * 12800) >> 16) + 50; }

// The rating cut by fatigue, as the tired rating of the team database has it.
void cut_by_fatigue(InGamePlayer& p) {
    // The remaining energy as a 16.16 fraction. Fatigue 0 gives 65536, exactly one; fatigue 20
    // gives 204 * 256 = 52224, which turns a rating of 80 into 63.
    const int32_t factor = int32_t((int64_t(100 - p.fatigue) * (1 << 24)) / 6553600) * 256;
    // Only these five ratings tire. The result is narrowed to a signed byte, which leaves 0 to 127
    // unchanged, while a larger value would wrap.
    for (int32_t a : {ATT_SPD, ATT_ACL, ATT_AGI, ATT_STR, ATT_REA})
        p.attr[a] = int32_t(int8_t(uint8_t((int64_t(p.attr[a]) * factor) >> 16)));
}

// One side's choice of players for its eleven slots.
void select_side(int32_t team_index, const int32_t* slot_types, const int32_t* slot_tags) {
    InGameTeam& team = Teams[team_index];
    // The slots are emptied first because lineup_is_eligible and lineup_best_available search
    // on_field while it is being filled; that search keeps one man from taking two slots.
    for (int32_t& s : team.on_field) s = -1;
    // At the start of a period there is no earlier lineup to compare with, so nobody is counted as
    // having left. Both teams' lists are cleared on each of the two calls, which is harmless
    // because they are refilled only after the second.
    if (PeriodStartLineup) {
        for (auto& lineup : PreviousLineup) {
            for (int32_t& index : lineup) index = -1;
        }
    }
    InGamePlayer* list[TEAM_SLOTS];
    for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
        const int32_t position = lineup_slot_position(slot_types[s]);
        // Tag 0 asks for the man at depth 1, tag 1 for depth 2, and so on.
        const int32_t wanted = slot_tags[s] + 1;
        const int32_t count = position >= 0 ? playerdb_players_at_position(&team, position, list) : 0;
        InGamePlayer* chosen = nullptr;
        int32_t best_depth = MAX_DEPTH;
        for (int32_t i = 0; i < count; ++i) {
            const int32_t depth = playerdb_depth_in_unit(position, list[i]);
            // Keeps the shallowest man at or below the wanted place on the chart. With depth 2
            // wanted and men at 1, 3 and 4 available, the one at 3 is taken; an exact match ends
            // the search.
            if (depth < wanted || depth >= best_depth) continue;
            if (!lineup_is_eligible(list[i], &team, position, 0) || !lineup_may_enter(list[i])) continue;
            chosen = list[i];
            best_depth = depth;
            if (depth == wanted) break;
        }
        if (!chosen) {
            // The second search takes the first eligible man whatever his depth and does not ask
            // lineup_may_enter. With Era nonzero it also drops the substitution test, so a man due
            // for a rest can still play his own position.
            const int32_t strict = Era != 0 ? 1 : 0;
            for (int32_t i = 0; i < count && !chosen; ++i) {
                if (lineup_is_eligible(list[i], &team, position, strict)) chosen = list[i];
            }
        }
        // Written at once, so that the next slot's eligibility test sees this man as taken.
        if (chosen) team.on_field[s] = chosen->index;
    }
    for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
        // Slots nobody fitted are filled from the whole roster, and only after each slot has had
        // its own search, so this fallback cannot take a man whom a later slot would have chosen
        // by position. The result may still be -1.
        if (team.on_field[s] < 0)
            team.on_field[s] = lineup_best_available(lineup_slot_position(slot_types[s]), team_index);
        const int32_t index = team.on_field[s];
        if (index >= 0 && index < team_count(team)) team.players[index].PlayedThisPeriod = 1;
    }
    // Men of the last lineup who are missing from the new one are marked as having left. With Era
    // 0 that mark makes lineup_is_eligible refuse them. PreviousLineup must therefore still hold
    // the old lineup here.
    for (int32_t index : PreviousLineup[team_index]) {
        if (index < 0 || index >= team_count(team) || in_list(team.on_field, index)) continue;
        InGamePlayer& p = team.players[index];
        if (p.PlayedThisPeriod) {
            p.PlayedThisPeriod = 0;
            p.LeftThisPeriod = 1;
        }
    }
}

// The name of the player in on-field slot s of the team.
const char* slot_name(int32_t team, int32_t slot) {
    const InGameTeam& t = Teams[team];
    const int32_t index = t.on_field[slot];
    if (index < 0 || index >= team_count(t)) return g_default_player.name;
    return t.players[index].name;
}

// The marked pass receivers carry the button that throws to them.
void label_receivers() {
    const int32_t captain = Offence.Captain;
    // A captain of -1 means no human leads the offence, so there is no device whose buttons could
    // be shown.
    if (captain < 0 || captain >= MAX_CONTROLLERS) return;
    const int32_t device = ControllerDevice[captain];
    if (device < 0 || device >= JOY_DEVICE_COUNT) return;
    static constexpr int32_t buttons[3] = {JOY_A, JOY_B, JOY_D};
    for (int32_t j = 0; j < 3; ++j) {
        const int32_t slot = PassReceivers[j];
        if (slot < 0 || slot >= SIDE_PLAYERS) continue;
        // Device 0, unless the pad is a PAD_SIDEWINDER, gives the three receivers A, B and D in
        // that order; other setups give them D, B and A.
        const int32_t k = device == 0 && JoyPadType != PAD_SIDEWINDER ? j : 2 - j;
        hud_label_text(Offence.StartIndex + slot, joy_button_label(device, buttons[k]));
    }
}

bool receiver_labels_wanted() { return TypeofPlay == 2 && ButtonScheme == 1 && Offence.Human; }

// A team in coach mode counts as computer-run on the field even if the side is still marked human.
bool side_computer_only(const SideState& side) { return !side.Human || Teams[side.Team].CoachMode; }

}  // namespace

// Types 8, 9 and 15 to 19 have no case and give POS_NONE, like anything out of range. select_side
// looks up candidates only for a position of zero or more.
int32_t lineup_slot_position(int32_t slot_type) {
    switch (slot_type) {
        case 0: return POS_QB;
        case 1: return POS_HB;
        case 2: return POS_FB;
        case 3: return POS_WR;
        case 4: return POS_TE;
        case 5: return POS_C;
        case 6: return POS_OG;
        case 7: return POS_OT;
        case 10: return POS_S;
        case 11: return POS_LB;
        case 12: return POS_DE;
        case 13: return POS_DT;
        case 14: return POS_CB;
        case 20: return POS_P;  // the special-teams plays put the punter in type 20
        case 21: return POS_K;  // and the kicker in type 21
        case 22: return POS_KR;
        case 23: return POS_PR;
        default: return POS_NONE;
    }
}

const InGamePlayer& lineup_default_player() { return g_default_player; }

// With Era 0 only men who have already played in this period may enter, except in the period's
// first lineup, when the field is open to everybody. A null player is refused.
int32_t lineup_may_enter(const InGamePlayer* player) {
    if (!player) return 0;
    if (Era != 0 || PeriodStartLineup) return 1;
    return player->PlayedThisPeriod ? 1 : 0;
}

// Despite its name, a nonzero strict lets more men through: it skips the automatic substitution
// test. Quarterbacks are exempt from that test anyway. The last check needs on_field to be
// current.
int32_t lineup_is_eligible(const InGamePlayer* player, const InGameTeam* team, int32_t position, int32_t strict) {
    if (!player || !team) return 0;
    if (player->id == 0 || playerdb_is_injured(player)) return 0;
    if (Era == 0 && player->LeftThisPeriod) return 0;
    if (team->AutoSub && position != POS_QB && !strict && playerdb_should_substitute(player, team, position)) return 0;
    return in_list(team->on_field, player->index) ? 0 : 1;
}

// Returns a position in the players array, or -1 if nobody may enter. select_side stores it beside
// the index fields of the men it picks itself, so a player's index must equal his array position.
int32_t lineup_best_available(int32_t position, int32_t team_index) {
    if (team_index != 0 && team_index != 1) return -1;
    const InGameTeam& team = Teams[team_index];
    int32_t best = -1;
    int32_t best_rating = 0;
    for (int32_t i = 0; i < team_count(team); ++i) {
        const InGamePlayer& p = team.players[i];
        if (playerdb_is_injured(&p) || playerdb_should_substitute(&p, &team, position)) continue;
        if (!lineup_may_enter(&p) || in_list(team.on_field, i)) continue;
        const int32_t rating = playerdb_rate_player(&p, position);
        // Testing best < 0 lets the first candidate win even with a rating of zero or less. On
        // equal ratings the earlier roster entry stays.
        if (best < 0 || rating > best_rating) {
            best = i;
            best_rating = rating;
        }
    }
    if (best >= 0) return best;
    // With no fit man left, the injured and those due for a rest are considered too. Only the
    // entry rule and the ban on duplicates still apply.
    for (int32_t i = 0; i < team_count(team); ++i) {
        const InGamePlayer& p = team.players[i];
        if (!lineup_may_enter(&p) || in_list(team.on_field, i)) continue;
        const int32_t rating = playerdb_rate_player(&p, position);
        if (best < 0 || rating > best_rating) {
            best = i;
            best_rating = rating;
        }
    }
    if (best < 0) winmain_debug_printf("No Players available.");
    return best;
}

void lineup_select_players(int32_t offence_team, int32_t defence_team) {
    if ((offence_team != 0 && offence_team != 1) || (defence_team != 0 && defence_team != 1)) return;
    select_side(offence_team, OffSlotType, OffSlotTag);
    select_side(defence_team, DefSlotType, DefSlotTag);
    if (!SimMode) {
        // The refresh writes the players' names, so the receivers' button labels must follow it or
        // they would be overwritten.
        lineup_refresh_labels();
        if (receiver_labels_wanted()) label_receivers();
    }
    // Dropped only after both sides are chosen, since both selections depend on it. The new lineup
    // is then remembered for the next comparison, after select_side has used the old one.
    PeriodStartLineup = 0;
    for (int32_t t = 0; t < 2; ++t) std::memcpy(PreviousLineup[t], Teams[t].on_field, sizeof PreviousLineup[t]);
    lineup_load_field_players();
}

// Turns the chosen on_field slots into field objects, so it must run after the selection. The ball
// and any other non-player objects get their animation state reset here as well.
void lineup_load_field_players() {
    for (int32_t i = 0; i < OBJECT_COUNT; ++i) {
        const bool player = i < PLAYER_OBJECTS;
        Moveable[i] = 1;
        AnimSequence[i] = player ? 10 : 0;
        AnimRestart[i] = player ? 1 : 0;
        PlayerState[i] = player ? 1 : 0;
        AnimCurrent[i] = player ? 0 : 15;
        AnimPrevious[i] = AnimFrameIndex[i] = AnimDone[i] = AnimNumber[i] = 0;
        // ChasePointNum has entries for players only, so the test also keeps the write inside the
        // array.
        if (player) ChasePointNum[i] = 0;
    }
    // The home coach's preference decides the matter for both teams.
    const bool tired = statdb_prefs.w[PREF_HOME_COACH + FATIGUE_PREF_OFFSET] != 0;
    for (int32_t t = 0; t < 2; ++t) {
        const InGameTeam& team = Teams[t];
        for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
            // Objects are numbered by team, not by role: team 0 has the first eleven and team 1
            // the next, whoever has the ball.
            const int32_t object = t * SIDE_PLAYERS + s;
            InGamePlayer& p = FieldPlayers[object];
            const int32_t index = team.on_field[s];
            if (index >= 0 && index < team_count(team) && usable(team.players[index])) {
                // This is a copy, so the changes to ratings below never reach the roster and do
                // not build up from play to play.
                p = team.players[index];
            } else {
                winmain_debug_printf("Default Player Used.");
                p = g_default_player;
            }
            FieldObject& o = FieldObjects[object];
            o.ForceX = o.ForceY = o.ForceZ = 0;
            o.VelX = o.VelY = o.VelZ = 0;
            o.Burst = o.BurstTimer = 0;
            if (g_first_load) {
                o.PosX = o.PosY = o.PosZ = 0;
                o.Facing = 0;
            }
            // Fatigue must come before motion_rating, which adds its floor of 50. A speed of 80 at
            // fatigue 20 becomes 63 and then 81; a rested man gets 89.
            if (tired) cut_by_fatigue(p);
            p.attr[ATT_SPD] = motion_rating(p.attr[ATT_SPD]);
            p.attr[ATT_ACL] = motion_rating(p.attr[ATT_ACL]);
            // The division drops the remainder, so mass moves in whole steps: weights from 224 to
            // 255 all give 7.
            o.Mass = (p.weight / 32) << 16;
            // A rating of 100 gives 256 * 448 = 114688, which is 1.75 in 16.16; a rating of 81
            // gives 92736, about 1.42.
            o.TopSpeed = (p.attr[ATT_SPD] * 256 / 100) * SPEED_SCALE;
            o.AccelFactor = (p.attr[ATT_ACL] * 256 / 100) * ACCEL_SCALE;
            // Mass times acceleration, with each factor shifted by 8 first so that the product is
            // again 16.16 and fits in 32 bits. Weight 200 with rating 100 gives 1536 * 39 = 59904.
            o.DriveForce = (o.Mass >> 8) * (o.AccelFactor >> 8);
            // 181/256 is about 0.707, the share of a 45-degree push along each axis, so running
            // diagonally adds no force. 59904 becomes 42354.
            o.DiagonalForce = (o.DriveForce >> 8) * 181;
        }
    }
    g_first_load = false;
}

// Offence and Defence are roles, so a turnover rewrites what they describe while each team keeps
// its objects and its way of advance.
void lineup_swap_possession() {
    ClockStopRequest = 1;
    if (!TryPlay) ClockStopUntilSnap = 1;
    for (InGameTeam& team : Teams) {
        const int32_t off = team.Off;
        team.Off = team.Def;
        team.Def = off;
    }
    for (SideState* side : {&Offence, &Defence}) {
        // Directions are 0 and 4, so subtracting from 4 gives each role what the other one had.
        // StartIndex works the same way with 0 and SIDE_PLAYERS, and the two pointers must be
        // derived after it.
        side->Direction = 4 - side->Direction;
        side->StartIndex = SIDE_PLAYERS - side->StartIndex;
        side->FirstPlayer = &FieldPlayers[side->StartIndex];
        side->FirstObject = &FieldObjects[side->StartIndex];
    }
    const int32_t captain = Offence.Captain;
    Offence.Captain = Defence.Captain;
    Defence.Captain = captain;
    // Read after Off and Def were exchanged above. Exactly one team must have Off set, because the
    // defence is taken to be the other one.
    Offence.Team = Teams[0].Off ? 0 : 1;
    Defence.Team = 1 - Offence.Team;
    Offence.Human = Teams[Offence.Team].Human;
    Defence.Human = Teams[Defence.Team].Human;
    gamesnd_say_clock();
    // Human was just copied from the teams, so coach mode has to override it again here and take
    // the controllers off that side's players.
    for (SideState* side : {&Offence, &Defence}) {
        if (!Teams[side->Team].CoachMode) continue;
        side->Human = 0;
        for (int32_t s = 0; s < SIDE_PLAYERS; ++s) PlayerControlFlags[side->StartIndex + s] = -1;
    }
}

// Mirrors the field about its centre, for a change of ends: a ball at x = 200 goes to -200. Teams,
// roles and object numbers stay, so possession does not change.
void lineup_flip_direction() {
    BallX = -BallX;
    BallY = -BallY;
    FirstDownMarkerX = -FirstDownMarkerX;
    Offence.Direction = 4 - Offence.Direction;
    Defence.Direction = 4 - Defence.Direction;
}

void lineup_assign_controllers() {
    for (SideState* side : {&Offence, &Defence}) {
        if (Teams[side->Team].CoachMode) side->Human = 0;
    }
    for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
        PlayerControlFlags[i] = -1;
        Controlled[i] = 0;
    }
    int32_t offence_count = 0;
    int32_t defence_count = 0;
    for (int32_t k = 0; k < HumanControllers && k < MAX_CONTROLLERS; ++k) {
        int32_t slot;
        const SideState* side;
        if (ControllerTeam[k] == Defence.Team) {
            side = &Defence;
            if (side_computer_only(*side)) continue;
            slot = defence_count++;
        } else if (ControllerTeam[k] == Offence.Team) {
            side = &Offence;
            if (side_computer_only(*side)) continue;
            // The first human on offence gets slot 0, the second slot 2 and the third slot 3. The
            // defence hands out 0, 1, 2 without a gap.
            slot = offence_count == 0 ? 0 : offence_count + 1;  // slot 1 stays with the computer
            ++offence_count;
        } else {
            continue;
        }
        if (slot >= SIDE_PLAYERS) continue;
        // The two tables run opposite ways: PlayerControlFlags goes from object to controller,
        // Controlled from controller number to slot within the side.
        PlayerControlFlags[side->StartIndex + slot] = k;
        Controlled[k] = slot;
    }
}

void lineup_refresh_labels() {
    if (SimMode) return;
    // Once the play starts or ends, the labels fall back to plain names and the offence's are
    // hidden, unless KeepReceiverLabels prevents it.
    if (!KeepReceiverLabels && (Snap || PlayIsOver || Reset)) {
        LabelMode = 0;
        for (int32_t s = 0; s < SIDE_PLAYERS; ++s) LabelShown[Offence.StartIndex + s] = 0;
    }
    for (int32_t object = 0; object < PLAYER_OBJECTS; ++object)
        hud_label_text(object, slot_name(object_team(object), object % SIDE_PLAYERS));
    // Names were written for everybody just above, so the receivers' buttons go on top of them,
    // and only until the ball is caught.
    if (Snap || LabelMode == 0) {
        if (!BallCaught && receiver_labels_wanted()) label_receivers();
        return;
    }
    // Mode 1 shows the offence's fatigue; any other nonzero mode shows the defence's.
    const SideState& side = LabelMode == 1 ? Offence : Defence;
    const InGameTeam& team = Teams[side.Team];
    for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
        const int32_t index = team.on_field[s];
        const int32_t fatigue = index >= 0 && index < team_count(team) ? team.players[index].fatigue : 0;
        // The meter runs from 50 for a rested man to 0 at fatigue 100; fatigue 30 gives 35. An
        // empty slot shows a full meter.
        hud_label_fatigue(side.StartIndex + s, (100 - fatigue) / 2);
    }
}
