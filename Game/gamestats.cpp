// The match statistics: after every play the play is classified and booked into the this-game
// statistics of both teams and of the players involved; at the end of a counted season or
// playoff game the match's statistics are carried into the season and career totals.
#include <cstdint>

#include "Game/engine.h"
#include "leaguedb/ingame.h"

namespace {

// Player statistics words.
enum PlayerWord : int32_t {
    // These values index the w array of a player's this-game statistics. The season and career
    // arrays are added up word by word with the same numbering, so a changed value would book into
    // another total.
    PS_PASS_ATT = 0,
    PS_PASS_COMP = 1,
    PS_PASS_YDS = 2,
    PS_PASS_TD = 3,
    PS_PASS_INT = 4,
    // The words that hold a longest value must also be listed in PLAYER_LONGEST, or the season
    // totals would add them up instead of keeping the larger one.
    PS_PASS_LONG = 5,
    PS_SACKED = 7,
    PS_SACKED_YDS = 8,
    PS_RUSH_ATT = 9,
    PS_RUSH_YDS = 10,
    PS_RUSH_TD = 11,
    PS_RUSH_LONG = 12,
    PS_REC = 13,
    PS_REC_YDS = 14,
    PS_REC_TD = 15,
    PS_REC_LONG = 16,
    PS_TACKLES = 17,
    PS_INT = 18,
    PS_INT_YDS = 19,
    PS_INT_TD = 20,
    PS_INT_LONG = 21,
    PS_SACKS = 22,
    PS_SACK_YDS = 23,
    PS_PUNTS = 24,
    PS_PUNT_YDS = 25,
    PS_PUNT_LONG = 26,
    PS_PUNTS_RETURNED = 30,
    PS_PUNT_RET_YDS_ALLOWED = 31,
    PS_PAT_MADE = 32,
    PS_PAT_ATT = 33,
    // The band is added to the first word of the group: an attempt in band 3 is booked in word 37
    // and, if good, also in word 42.
    PS_FG_ATT = 34,   // 34-38 by distance band
    PS_FG_MADE = 39,  // 39-43 by distance band
    PS_FG_LONG = 44,
    PS_PR = 45,
    PS_PR_YDS = 46,
    PS_PR_END_ZONE = 47,
    PS_PR_LONG = 48,
    PS_PR_TD = 49,
    PS_KR = 50,
    PS_KR_YDS = 51,
    PS_KR_LONG = 52,
    PS_KR_TD = 53,
    PS_SAFETIES = 54,
};

// The team statistics word of each stat id 1-96, -1 for the ids that have none.
constexpr int32_t ID_WORD[97] = {
    -1,                                      // 0
    0,  1,  65, 42, 51, 52, -1, -1, 4,  5,   // 1-10
    6,  70, 53, 13, 14, -1, -1, -1, 63, 54,  // 11-20
    8,  9,  61, 55, 10, 17, -1, -1, 23, 18,  // 21-30
    -1, 19, 20, 48, 49, 50, -1, -1, 66, 39,  // 31-40
    -1, 27, 28, 29, 30, -1, -1, -1, 31, 33,  // 41-50
    34, 35, 36, 67, 68, 32, 56, 58, 60, -1,  // 51-60
    -1, 59, 26, 44, 47, -1, 71, 12, 41, 25,  // 61-70
    22, 2,  3,  38, 11, 69, 45, 46, 37, 16,  // 71-80
    -1, -1, -1, 62, -1, 64, 57, 15, -1, -1,  // 81-90
    7,  -1, 77, -1, 43, 21,                  // 91-96
};

// Ids whose word keeps the largest amount instead of the sum.
bool is_max_id(int32_t id) {
    // These ids lead to the words 4, 14, 54, 49, 66, 39, 29 and 11, the same set as TEAM_LONGEST.
    // Both lists must change together, so that a word is treated alike within a match and over a
    // season.
    switch (id) {
        case 9:
        case 15:
        case 20:
        case 35:
        case 39:
        case 40:
        case 44:
        case 75: return true;
        default: return false;
    }
}

// Field-goal bands: under 20, 20-29, 30-39, 40-49, 50 and more yards.
constexpr int32_t FG_ATTEMPT_ID[5] = {57, 58, 59, 84, 86};
// Read with the same band as the attempts. Through ID_WORD each attempt word is followed by its
// made word: band 0 uses words 56 and 57, band 4 uses 64 and 65.
constexpr int32_t FG_MADE_ID[5] = {87, 62, 23, 19, 3};

int32_t abs32(int32_t v) { return v < 0 ? -v : v; }
// A negative value cannot lower a word that already holds zero or more, so a loss leaves the
// longest gain alone.
void keep_max(int32_t& word, int32_t value) {
    if (value > word) word = value;
}

// The teams of the play: O has the ball (team 0 when its offence flag is set).
int32_t offence_team() { return Teams[0].Off ? 0 : 1; }
int32_t defence_team() { return 1 - offence_team(); }

// The player of an object in a team, through the team's on-field slot table; null when the
// object is not one of that side's eleven or the slot holds nobody.
InGamePlayer* player_of(int32_t team, int32_t object) {
    // The slot is counted from the start of the team's side, so an object of the other side falls
    // outside the range and gives null. The recorders rely on this when they look up a carrier or
    // tackler who may belong to either team.
    const SideState& side = team == offence_team() ? Offence : Defence;
    const int32_t slot = object - side.StartIndex;
    if (slot < 0 || slot >= SIDE_PLAYERS) return nullptr;
    InGameTeam& t = Teams[team];
    const int32_t index = t.on_field[slot];
    // The slot table holds indexes into the team's players; both the player count and the size of
    // the array bound them before use.
    if (index < 0 || index >= t.player_count || index >= TEAM_SLOTS) return nullptr;
    return &t.players[index];
}

// Adds to a player's this-game word; a missing player books nothing.
void add(InGamePlayer* p, int32_t word, int32_t amount) {
    // Only the player is checked, not the word, so callers must pass a valid index.
    if (p) p->this_game.w[word] += amount;
}
void longest(InGamePlayer* p, int32_t word, int32_t value) {
    if (p) keep_max(p->this_game.w[word], value);
}

// F: +1 when the offence attacks +x, -1 otherwise.
int32_t attack_sign() { return Offence.Direction == 4 ? 1 : -1; }
// The whole part of the position is in the same units as BallX and the goal line, ten to a yard.
// The object number is not checked here, so it must be valid.
int32_t whole_x(int32_t object) { return fixed_whole(FieldObjects[object].PosX); }
int32_t carrier_x() { return whole_x(PlayerWithBall); }
int32_t quarterback_x() { return whole_x(Offence.StartIndex); }
// Yards from the line of scrimmage to the goal line that the offence attacks.
int32_t yards_to_goal() { return attack_sign() > 0 ? (FIELD_GOAL_LINE - BallX) / 10 : (BallX + FIELD_GOAL_LINE) / 10; }

}  // namespace

// Turns the globals left by the finished play into a set of flags, one for the kind of play and
// others for how it ended. It must run before those globals are reset for the next play. The
// recorders take their decisions mostly from these flags but read positions and players from the
// globals again.
PlayClass gamestats_classify_play() {
    PlayClass m = 0;
    const int32_t result = PlayIsOver;
    const int32_t carrier = PlayerWithBall;
    const bool qb_carries = carrier == Offence.StartIndex;
    if (TryPlay) m |= PLAYCLASS_CONVERSION;
    if (result == -1) m |= PLAYCLASS_PENALTY;
    // Only a play that ended with result 3 gets a quarterback flag here; a touchdown is told apart
    // further down.
    if (result == 3 && qb_carries) {
        const int32_t x = carrier_x();
        // The comparison is strict, so a quarterback stopped exactly on the line counts as down
        // and not as a gain.
        const bool beyond = attack_sign() > 0 ? x > BallX : x < BallX;
        m |= beyond ? PLAYCLASS_QB_GAIN : PLAYCLASS_QB_DOWN;
    }
    const PlayClass td_or_not = result == 4 ? PLAYCLASS_TOUCHDOWN : PLAYCLASS_NOT_TD;
    switch (TypeofPlay) {
        case 2: {
            m |= PLAYCLASS_PASS;
            const bool intercepted = BallIntercepted != -1;
            // The order of the tests decides. A touchdown without an interception comes first and
            // does not ask whether the ball was thrown, so a quarterback who runs it in is also
            // flagged complete; the pass recorder sorts him out by the carrier. An interception is
            // tested before the missing target and the catch. A ball that was not thrown, with no
            // touchdown, gets no outcome flag here, which leaves a sack to the quarterback flag
            // above.
            if (result == 4 && !intercepted)
                m |= PLAYCLASS_COMPLETE | PLAYCLASS_TOUCHDOWN;
            else if (BallThrown && intercepted)
                m |= PLAYCLASS_INTERCEPTED | td_or_not;
            else if (BallThrown && Ptarget == -1)
                m |= PLAYCLASS_NO_TARGET;
            else if (BallThrown && BallCaught)
                m |= PLAYCLASS_COMPLETE | td_or_not;
            else if (BallThrown)
                m |= PLAYCLASS_INCOMPLETE;
            break;
        }
        case 1:
            m |= PLAYCLASS_RUN;
            if (!qb_carries) {
                m |= PLAYCLASS_HANDOFF | td_or_not;
            } else {
                // Anything but a gain counts as down, a touchdown included. That play carries both
                // flags, which is why the run recorder excludes touchdowns when it books a sack.
                if (!(m & PLAYCLASS_QB_GAIN)) m |= PLAYCLASS_QB_DOWN;
                if (result == 4) m |= PLAYCLASS_TOUCHDOWN;
            }
            break;
        case 20:
            m |= PLAYCLASS_PUNT;
            if (result == 17) m |= PLAYCLASS_END_ZONE_DOWN;
            if (result == 4) m |= PLAYCLASS_TOUCHDOWN;
            if (result == 3) m |= PLAYCLASS_NOT_TD;
            break;
        // These four kinds share the kick outcome flags; all but 22 are kickoffs, and 22 covers
        // both field goals and kicked tries.
        case 21:
        case 22:
        case 210:
        case 2100:
            m |= PLAYCLASS_KICK;
            if (TypeofPlay != 22) m |= PLAYCLASS_KICKOFF;
            if (TryPlay) m |= PLAYCLASS_CONVERSION;
            if (result == 4) m |= PLAYCLASS_TOUCHDOWN;
            if (result == 5) m |= PLAYCLASS_KICK_GOOD;
            if (result == 3) m |= PLAYCLASS_NOT_TD;
            break;
        default: break;
    }
    return m;
}

// Must be called once for a play, because the recorders add to running totals. Exactly one
// recorder runs, and a kind of play the classifier does not know books nothing.
void gamestats_record_play() {
    const PlayClass m = gamestats_classify_play();
    if (m & PLAYCLASS_RUN)
        gamestats_record_run(m);
    else if (m & PLAYCLASS_PASS)
        gamestats_record_pass(m);
    else if (m & PLAYCLASS_PUNT)
        gamestats_record_punt(m);
    else if (m & PLAYCLASS_KICK)
        gamestats_record_kick(m);
}

// Works as a chain of cases that return early, so the first one that fits decides what is booked.
// The cases that take the play away from normal passing, such as a quarterback's own touchdown or
// a try, therefore stand before the completion.
void gamestats_record_pass(PlayClass m) {
    const int32_t o = offence_team();
    const int32_t d = defence_team();
    const int32_t f = attack_sign();
    const int32_t carrier = PlayerWithBall;
    // PasserSlot only tells whether there was a passer; he is then taken from the offence's first
    // slot. Without one the carrier stands in for him.
    InGamePlayer* passer = PasserSlot != -1 ? player_of(o, Offence.StartIndex) : player_of(o, carrier);
    // Looked up on the offence, so this is null once the defence has the ball, and nothing is
    // booked for a receiver.
    InGamePlayer* receiver = player_of(o, carrier);
    InGamePlayer* tackler = player_of(d, Tackler);

    // Booked before any return, so pass plays of every outcome count; runs add to the same id.
    gamestats_add_team_stat(o, 29, 1);
    if ((m & PLAYCLASS_TOUCHDOWN) && carrier == Offence.StartIndex) {
        // The quarterback ran it in himself: his rushing numbers only.
        const int32_t y = yards_to_goal();
        add(passer, PS_RUSH_ATT, 1);
        add(passer, PS_RUSH_TD, 1);
        add(passer, PS_RUSH_YDS, y);
        longest(passer, PS_RUSH_LONG, y);
        return;
    }
    // A try books just the attempt and, if it succeeded, the score, with no yards and no player
    // numbers.
    if (m & PLAYCLASS_CONVERSION) {
        gamestats_add_team_stat(o, 54, 1);
        if (m & PLAYCLASS_TOUCHDOWN) gamestats_add_team_stat(o, 55, 1);
        return;
    }
    // There is no return here, so a completed pass whose carrier was then caught for a safety
    // still gets its yards below.
    if (PlayIsOver == 31) {
        gamestats_add_team_stat(d, 67, 1);
        add(tackler, PS_SAFETIES, 1);
    }
    // A quarterback who crossed the line on a pass play is booked as a rusher, with no pass
    // attempt.
    if (m & PLAYCLASS_QB_GAIN) {
        const int32_t y = abs32(carrier_x() - BallX) / 10;
        add(passer, PS_RUSH_ATT, 1);
        add(passer, PS_RUSH_YDS, y);
        gamestats_add_team_stat(o, 21, 1);
        gamestats_add_team_stat(o, 22, y);
        gamestats_add_team_stat(o, 75, y);
        return;
    }
    if (m & PLAYCLASS_NO_TARGET) {
        gamestats_add_team_stat(d, 49, 1);
        gamestats_add_team_stat(o, 1, 1);
        add(passer, PS_PASS_ATT, 1);
        return;
    }
    if (m & PLAYCLASS_QB_DOWN) {
        // The sign makes a loss positive in either direction. Attacking +x from 200 with the
        // quarterback at 130 gives 7; attacking -x from 200 with him at 270 gives 7 as well. The
        // same number goes to both teams, the passer and the tackler.
        const int32_t y = f * (BallX - quarterback_x()) / 10;
        gamestats_add_team_stat(d, 51, 1);
        gamestats_add_team_stat(d, 52, y);
        gamestats_add_team_stat(o, 11, 1);
        gamestats_add_team_stat(o, 91, y);
        add(passer, PS_SACKED, 1);
        add(passer, PS_SACKED_YDS, y);
        add(tackler, PS_TACKLES, 1);
        add(tackler, PS_SACKS, 1);
        add(tackler, PS_SACK_YDS, y);
        return;
    }
    if (m & PLAYCLASS_INCOMPLETE) {
        gamestats_add_team_stat(d, 49, 1);
        gamestats_add_team_stat(o, 1, 1);
        add(passer, PS_PASS_ATT, 1);
        return;
    }
    if (m & PLAYCLASS_COMPLETE) {
        gamestats_add_team_stat(d, 49, 1);
        gamestats_add_team_stat(o, 1, 1);
        gamestats_add_team_stat(o, 2, 1);
        gamestats_add_team_stat(o, 68, 1);
        // The gain is split where the carrier got the ball, and each part is cut to whole yards by
        // itself: 45 units before and 45 after the catch give 4 + 4 = 8 yards, not 9.
        int32_t air = f * (CarrierStartX - BallX) / 10;
        int32_t after = f * (carrier_x() - CarrierStartX) / 10;
        if (m & PLAYCLASS_NOT_TD) {
            const int32_t total = air + after;
            // Ids 72 and 14 add the yards up, while 15 and 9 keep the longest. A total below zero
            // lowers the sums only.
            gamestats_add_team_stat(o, 72, total);
            gamestats_add_team_stat(o, 15, total);
            gamestats_add_team_stat(o, 14, total);
            gamestats_add_team_stat(o, 9, total);
            gamestats_add_team_stat(d, 56, total);
            gamestats_add_team_stat(d, 63, 1);
            add(passer, PS_PASS_ATT, 1);
            add(passer, PS_PASS_COMP, 1);
            add(passer, PS_PASS_YDS, total);
            longest(passer, PS_PASS_LONG, total);
            add(receiver, PS_REC, 1);
            add(receiver, PS_REC_YDS, total);
            longest(receiver, PS_REC_LONG, total);
            // A tackle is booked only in this branch, since a touchdown ends without one.
            add(tackler, PS_TACKLES, 1);
        } else if (m & PLAYCLASS_TOUCHDOWN) {
            air = abs32(air);
            after = abs32(after);
            const int32_t total = air + after;
            gamestats_add_team_stat(o, 72, total);
            gamestats_add_team_stat(o, 73, 1);
            gamestats_add_team_stat(o, 88, 1);
            gamestats_add_team_stat(o, 9, total);
            gamestats_add_team_stat(o, 14, total);
            gamestats_add_team_stat(o, 15, total);
            gamestats_add_team_stat(d, 56, total);
            gamestats_add_team_stat(d, 50, 1);
            add(passer, PS_PASS_ATT, 1);
            add(passer, PS_PASS_COMP, 1);
            add(passer, PS_PASS_TD, 1);
            add(passer, PS_PASS_YDS, total);
            longest(passer, PS_PASS_LONG, total);
            add(receiver, PS_REC, 1);
            add(receiver, PS_REC_YDS, total);
            add(receiver, PS_REC_TD, 1);
            longest(receiver, PS_REC_LONG, total);
        }
        return;
    }
    if (m & PLAYCLASS_INTERCEPTED) {
        const int32_t y = abs32(CarrierStartX - carrier_x()) / 10;
        // The carrier now belongs to the defence, so he is looked up there.
        InGamePlayer* interceptor = player_of(d, carrier);
        gamestats_add_team_stat(d, 43, y);
        gamestats_add_team_stat(d, 44, y);
        gamestats_add_team_stat(d, 42, 1);
        // On an intercepted pass the touchdown flag means a score by the defence, so it is
        // credited to that team and to the interceptor.
        if (m & PLAYCLASS_TOUCHDOWN) gamestats_add_team_stat(d, 45, 1);
        gamestats_add_team_stat(o, 10, 1);
        add(passer, PS_PASS_INT, 1);
        add(interceptor, PS_INT, 1);
        add(interceptor, PS_INT_YDS, y);
        if (m & PLAYCLASS_TOUCHDOWN) add(interceptor, PS_INT_TD, 1);
        longest(interceptor, PS_INT_LONG, y);
    }
}

// Follows the same pattern of early returns: a try, then a quarterback stopped at or behind the
// line, then a handoff. What is left at the end is a quarterback who gained ground or scored.
void gamestats_record_run(PlayClass m) {
    const int32_t o = offence_team();
    const int32_t d = defence_team();
    const int32_t f = attack_sign();
    InGamePlayer* qb = player_of(o, Offence.StartIndex);
    InGamePlayer* runner = player_of(o, PlayerWithBall);

    gamestats_add_team_stat(o, 29, 1);
    if (PlayIsOver == 31) gamestats_add_team_stat(d, 67, 1);
    if (m & PLAYCLASS_CONVERSION) {
        gamestats_add_team_stat(o, 54, 1);
        if (m & PLAYCLASS_TOUCHDOWN) gamestats_add_team_stat(o, 55, 1);
        return;
    }
    // The touchdown test is needed because the classifier also sets the down flag when the
    // quarterback scores.
    if ((m & PLAYCLASS_QB_DOWN) && !(m & PLAYCLASS_TOUCHDOWN)) {
        // The quarterback kept the ball and did not get beyond the line: a sack and a rush at once.
        const int32_t y = f * (BallX - quarterback_x()) / 10;
        add(qb, PS_SACKED, 1);
        add(qb, PS_SACKED_YDS, y);
        add(qb, PS_RUSH_ATT, 1);
        add(qb, PS_RUSH_YDS, y);
        gamestats_add_team_stat(o, 21, 1);
        gamestats_add_team_stat(o, 22, y);
        gamestats_add_team_stat(o, 75, y);
        return;
    }
    if (m & PLAYCLASS_HANDOFF) {
        gamestats_add_team_stat(o, 21, 1);
        gamestats_add_team_stat(d, 53, 1);
        if (m & PLAYCLASS_NOT_TD) {
            // The gain keeps its sign: attacking +x from 200, a runner stopped at 170 gives -3.
            // That lowers the sums on both sides but not the longest run.
            const int32_t g = f * (carrier_x() - BallX) / 10;
            InGamePlayer* tackler = player_of(d, Tackler);
            gamestats_add_team_stat(d, 63, 1);
            gamestats_add_team_stat(d, 79, g);
            gamestats_add_team_stat(o, 22, g);
            gamestats_add_team_stat(o, 75, g);
            add(runner, PS_RUSH_ATT, 1);
            add(runner, PS_RUSH_YDS, g);
            longest(runner, PS_RUSH_LONG, g);
            add(tackler, PS_TACKLES, 1);
        } else if (m & PLAYCLASS_TOUCHDOWN) {
            // Counts from the line of scrimmage to the goal line and not to the runner, who may
            // already be deep in the end zone.
            const int32_t g = abs32(yards_to_goal());
            gamestats_add_team_stat(d, 74, 1);
            gamestats_add_team_stat(d, 79, g);
            gamestats_add_team_stat(o, 25, 1);
            gamestats_add_team_stat(o, 22, g);
            gamestats_add_team_stat(o, 75, g);
            add(runner, PS_RUSH_ATT, 1);
            add(runner, PS_RUSH_TD, 1);
            add(runner, PS_RUSH_YDS, g);
            longest(runner, PS_RUSH_LONG, g);
        }
        return;
    }
    // The quarterback carried: beyond the line, or into the end zone.
    const int32_t y = abs32(quarterback_x() - BallX) / 10;
    add(qb, PS_RUSH_ATT, 1);
    add(qb, PS_RUSH_YDS, y);
    gamestats_add_team_stat(o, 22, y);
    gamestats_add_team_stat(o, 75, y);
    gamestats_add_team_stat(o, 21, 1);
    if (m & PLAYCLASS_TOUCHDOWN) {
        add(qb, PS_RUSH_TD, 1);
        gamestats_add_team_stat(o, 25, 1);
    }
}

// The kicking team is the offence here and the other team receives. The punt itself is booked
// first, then the return, so that a punt downed in the end zone can leave before any return yards
// are added.
void gamestats_record_punt(PlayClass m) {
    const int32_t k = offence_team();
    const int32_t r = defence_team();
    const int32_t carrier = PlayerWithBall;
    InGamePlayer* punter = player_of(k, Offence.StartIndex);
    InGamePlayer* returner = player_of(r, carrier);

    if (PlayIsOver == 31) gamestats_add_team_stat(r, 67, 1);
    gamestats_add_team_stat(k, 77, 1);
    add(punter, PS_PUNTS, 1);
    // On a punt a set BallIntercepted is what charges the return to the punter and his team.
    if (BallIntercepted != -1) {
        const int32_t ret = abs32(CarrierStartX - carrier_x()) / 10;
        add(punter, PS_PUNTS_RETURNED, 1);
        add(punter, PS_PUNT_RET_YDS_ALLOWED, ret);
        gamestats_add_team_stat(k, 64, ret);
        gamestats_add_team_stat(k, 95, 1);
    }
    // Measured from the line of scrimmage to the spot where the carrier got the ball; the return
    // is measured onward from that same spot.
    const int32_t distance = abs32(CarrierStartX - BallX) / 10;
    gamestats_add_team_stat(k, 69, distance);
    add(punter, PS_PUNT_YDS, distance);
    longest(punter, PS_PUNT_LONG, distance);
    gamestats_add_team_stat(k, 40, distance);
    if (m & PLAYCLASS_NOT_TD) {
        // The tackler is looked for on the kicking team, the reverse of a run or a pass, because
        // the receivers have the ball.
        add(player_of(k, Tackler), PS_TACKLES, 1);
        gamestats_add_team_stat(k, 63, 1);
    }
    gamestats_add_team_stat(r, 5, 1);
    add(returner, PS_PR, 1);
    if (m & PLAYCLASS_END_ZONE_DOWN) {
        gamestats_add_team_stat(r, 6, 1);
        add(returner, PS_PR_END_ZONE, 1);
        return;
    }
    const int32_t ret = abs32(CarrierStartX - carrier_x()) / 10;
    // Id 13 sums the return yards and id 20 below keeps the longest return, from the same number.
    gamestats_add_team_stat(r, 13, ret);
    add(returner, PS_PR_YDS, ret);
    longest(returner, PS_PR_LONG, ret);
    gamestats_add_team_stat(r, 20, ret);
    if (m & PLAYCLASS_TOUCHDOWN) {
        gamestats_add_team_stat(r, 24, 1);
        add(returner, PS_PR_TD, 1);
    }
}

// Handles three kinds of kick in turn: kickoffs and tries return from their own branch, and what
// remains is a field goal. A play that ended in a penalty books nothing at all.
void gamestats_record_kick(PlayClass m) {
    if (m & PLAYCLASS_PENALTY) return;
    const int32_t k = offence_team();
    const int32_t r = defence_team();
    InGamePlayer* kicker = player_of(k, Offence.StartIndex);
    if (m & PLAYCLASS_KICKOFF) {
        InGamePlayer* returner = player_of(r, PlayerWithBall);
        if (m & PLAYCLASS_NOT_TD) {
            add(player_of(k, Tackler), PS_TACKLES, 1);
            gamestats_add_team_stat(k, 63, 1);
        }
        const int32_t ret = abs32(CarrierStartX - carrier_x()) / 10;
        add(returner, PS_KR, 1);
        add(returner, PS_KR_YDS, ret);
        longest(returner, PS_KR_LONG, ret);
        if (m & PLAYCLASS_TOUCHDOWN) {
            add(returner, PS_KR_TD, 1);
            gamestats_add_team_stat(r, 36, 1);
        }
        // Id 34 adds the yards up and 35 keeps the longest. Both are booked for the receiving
        // team, as is the count of returns.
        gamestats_add_team_stat(r, 34, ret);
        gamestats_add_team_stat(r, 35, ret);
        gamestats_add_team_stat(r, 65, 1);
        return;
    }
    // Uses the same two team ids as tries by run or pass, so the team's totals cover every sort of
    // try; only a kicked one also goes to a player.
    if (m & PLAYCLASS_CONVERSION) {
        gamestats_add_team_stat(k, 54, 1);
        add(kicker, PS_PAT_ATT, 1);
        if (m & PLAYCLASS_KICK_GOOD) {
            add(kicker, PS_PAT_MADE, 1);
            gamestats_add_team_stat(k, 55, 1);
        }
        return;
    }
    // A field goal, banded by the distance of the line of scrimmage from the goal line.
    const int32_t distance = yards_to_goal();
    // The band picks the ids and the player's words together. From 34 yards it is band 2: the
    // attempt goes to id 59 and word 36, a good kick to id 23 and word 41.
    const int32_t band = distance < 20 ? 0 : distance < 30 ? 1 : distance < 40 ? 2 : distance < 50 ? 3 : 4;
    gamestats_add_team_stat(k, FG_ATTEMPT_ID[band], 1);
    add(kicker, PS_FG_ATT + band, 1);
    // The longest field goal is updated only here, so a miss from farther out cannot raise it.
    if (m & PLAYCLASS_KICK_GOOD) {
        add(kicker, PS_FG_MADE + band, 1);
        gamestats_add_team_stat(k, FG_MADE_ID[band], 1);
        gamestats_add_team_stat(k, 39, distance);
        longest(kicker, PS_FG_LONG, distance);
    }
}

void gamestats_add_team_stat(int32_t team, int32_t id, int32_t amount) {
    // Ids and teams out of range are ignored, as are ids without a word just below, so callers
    // need no checks of their own.
    if (team < 0 || team > 1 || id < 1 || id > 96) return;
    const int32_t word = ID_WORD[id];
    if (word < 0) return;
    int32_t& w = Teams[team].this_game.w[word];
    // The id, not the word, decides between keeping the largest and adding, so one amount can be
    // booked under two ids: 22 sums a run's yards and 75 keeps the longest.
    if (is_max_id(id))
        keep_max(w, amount);
    else
        w += amount;
}

namespace {

// Words that hold a longest value: the larger of the two values is kept, every other word is
// summed.
constexpr int32_t PLAYER_LONGEST[] = {5, 12, 16, 21, 26, 44, 48, 52};
// Holds word numbers, not stat ids, since the totals are added up word by word.
constexpr int32_t TEAM_LONGEST[] = {4, 11, 14, 29, 39, 49, 54, 66};

// The array sizes are deduced, so the total and the game must have the same number of words, and
// one function serves teams and players alike.
template <int32_t N, size_t L>
void accumulate(int32_t (&total)[N], const int32_t (&game)[N], const int32_t (&longest_words)[L]) {
    for (int32_t w = 0; w < N; ++w) {
        bool is_longest = false;
        for (int32_t l : longest_words) is_longest = is_longest || l == w;
        if (is_longest) {
            if (game[w] > total[w]) total[w] = game[w];
        } else {
            // A total that would pass the largest value stays there (a season's time of
            // possession in 16.16 seconds can).
            const int64_t sum = int64_t(total[w]) + game[w];
            // Limits the 64-bit sum at both ends before narrowing it: 2147483000 + 1000 would be
            // too large and is stored as 2147483647.
            total[w] = sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : int32_t(sum);
        }
    }
}

}  // namespace

// Must run once for a match: the this-game numbers are not cleared, so a second call would add
// them again. It does not check whether the game counts; that is left to the caller.
void gamestats_accumulate_season() {
    for (InGameTeam& team : Teams) {
        accumulate(team.season.w, team.this_game.w, TEAM_LONGEST);
        // Every player of the team is included, not just those on the field, and the loop stops at
        // the array's size even if the count is larger.
        for (int32_t i = 0; i < team.player_count && i < TEAM_SLOTS; ++i) {
            InGamePlayer& p = team.players[i];
            // A player's game goes into both season and career from the same source; a team has
            // only its season total here.
            accumulate(p.season.w, p.this_game.w, PLAYER_LONGEST);
            accumulate(p.career.w, p.this_game.w, PLAYER_LONGEST);
        }
    }
}
