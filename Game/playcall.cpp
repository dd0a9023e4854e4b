// The computer's play calling: a snapshot of the game situation, one goal bit for each side,
// a random play among the side's plays that carry that bit, and the special-teams rows of the
// working play tables kept in the mode the next down asks for (normal, try, kickoff). A computer
// side may also call a time-out while the plays are being called.
#include <cstddef>
#include <cstring>

#include "Game/engine.h"
#include "platform/random.h"
#include "playfile/playfile.h"

// Both callers, playcall_offense and playcall_defense, start by refreshing this shared snapshot,
// turn it into a goal, and pass the goal to playcall_choose, which returns a row and a slot or -1
// for both. Taking the snapshot first brings the special-teams rows up to date, so the tables fit
// the coming down before they are searched. The goal functions combine the snapshot with live
// globals such as Down and Quarter, so the two must describe the same moment. On a try the defence
// reads Off_Form, so the offence has to be called first. The time-out tests take no snapshot of
// their own and judge the last one.
PlayCallSnapshotRecord PlayCallSnapshot = {};

namespace {

constexpr int32_t OFFENCE_ROWS = 7;  // rows 0-6 offence, 7-13 defence
constexpr int32_t SPECIAL_OFFENCE_ROW = 6;
constexpr int32_t SPECIAL_DEFENCE_ROW = 13;
// One side's seven rows in full, so the candidate arrays in playcall_choose cannot overflow even
// if every slot matches.
constexpr int32_t MAX_CANDIDATES = OFFENCE_ROWS * PLAYS_PER_ROW;
constexpr int32_t SIDELINE_Y = 250;
constexpr const char* SPECIAL_TEAMS_NAME = "SPECIAL TEAMS";

// The special-teams records by what they are.
enum Special : int32_t {
    // These values index SpecialPlays directly, so their order must stay the order of that table.
    TRY_KICK = 0,
    TRY_BLOCK = 1,
    FIELD_GOAL = 2,
    FAKE_FG_PASS = 3,
    FAKE_FG_RUN = 4,
    FG_BLOCK = 5,
    PUNT = 6,
    FAKE_PUNT_PASS = 7,
    FAKE_PUNT_RUN = 8,
    PUNT_RETURN = 9,
    KICKOFF = 10,
    ONSIDE_LEFT = 11,
    ONSIDE_RIGHT = 12,
    KICK_RETURN = 13,
    ONSIDE_RETURN_LEFT = 14,
    ONSIDE_RETURN_RIGHT = 15,
};

// Repeats act as weights, because playcall_choose counts a record once for each slot it fills.
// Here the field goal and the punt stand in four slots each and each fake in one.
constexpr Special NORMAL_OFFENCE_ROW[PLAYS_PER_ROW] = {FIELD_GOAL, FAKE_FG_PASS,   FAKE_FG_RUN,   FIELD_GOAL,
                                                       PUNT,       FAKE_PUNT_PASS, FAKE_PUNT_RUN, PUNT,
                                                       PUNT,       FIELD_GOAL,     FIELD_GOAL,    PUNT};
constexpr Special NORMAL_DEFENCE_ROW[PLAYS_PER_ROW] = {PUNT_RETURN, FG_BLOCK, FG_BLOCK, PUNT_RETURN,
                                                       PUNT_RETURN, FG_BLOCK, FG_BLOCK, PUNT_RETURN,
                                                       PUNT_RETURN, FG_BLOCK, FG_BLOCK, PUNT_RETURN};
// The fills repeat these four with k % 4, which puts the plain kick in half of the columns. Both
// arrays keep the same order, so a column holds an onside kick and its matching return.
constexpr Special KICKOFF_OFFENCE[4] = {KICKOFF, ONSIDE_LEFT, ONSIDE_RIGHT, KICKOFF};
constexpr Special KICKOFF_DEFENCE[4] = {KICK_RETURN, ONSIDE_RETURN_LEFT, ONSIDE_RETURN_RIGHT, KICK_RETURN};

// Clearing the whole field and copying one character less than its size keeps the name terminated;
// a longer name is cut.
void set_name(InGameTeam& team, int32_t row, const char* name) {
    std::memset(team.play_table_names[row], 0, FORMATION_NAME);
    std::strncpy(team.play_table_names[row], name, FORMATION_NAME - 1);
}

// Only team 0's flag is read. If it is not set, the answer is team 1 without a look at that team's
// own flag.
int32_t team_of_offence() { return Teams[0].Off ? 0 : 1; }
int32_t team_of_defence() { return Teams[0].Def ? 0 : 1; }

// Any value outside 1 to 3 counts as fourth down, which agrees with the goal functions, where
// whatever is left after the tests for downs 1, 2 and 3 is handled as fourth.
bool fourth(int32_t d) { return d != 1 && d != 2 && d != 3; }

// A case-blind comparison of a formation name with one of the sideline names.
bool same_name(const char* a, const char* b) {
    for (;; ++a, ++b) {
        const char ca = char(*a >= 'A' && *a <= 'Z' ? *a - 'A' + 'a' : *a);
        const char cb = char(*b >= 'A' && *b <= 'Z' ? *b - 'A' + 'a' : *b);
        if (ca != cb) return false;
        if (ca == 0) return true;
    }
}

// The sideline hint of a side: 0 none, 1 the offence's right sideline and the defence's left
// one, 2 the other way round.
int32_t sideline_hint(int32_t team) {
    // Example: at BallY = -300 with direction 4 the ball is on the offence's left, so the offence
    // gets 2 and the defence 3 - 2 = 1. With the other direction the two swap. A BallY of exactly
    // 250 or -250 still counts as the middle.
    const InGameTeam& t = Teams[team];
    if (BallY >= -SIDELINE_Y && BallY <= SIDELINE_Y) return 0;
    if (!t.Off && !t.Def) return 0;
    const bool low = BallY < -SIDELINE_Y;
    // With the offence attacking -x the low side is its right; attacking +x its left.
    const bool right_for_offence = Offence.Direction == 4 ? !low : low;
    const int32_t offence_hint = right_for_offence ? 1 : 2;
    if (t.Off) return offence_hint;
    return 3 - offence_hint;
}

// Whether a formation name may be chosen under the hint.
bool sideline_admits(const char* name, int32_t hint) {
    // The filter works both ways: near a sideline only the matching sideline formation passes, and
    // in the middle every formation passes except the four sideline ones.
    const bool a_name = same_name(name, "Right Sideline") || same_name(name, "Lt Sideline Def");
    const bool b_name = same_name(name, "Left Sideline") || same_name(name, "Rt Sideline Def");
    if (a_name) return hint == 1;
    if (b_name) return hint == 2;
    return hint == 0;
}

// The name of a working row in a team's loaded name table.
const char* loaded_name(const InGameTeam& team, int32_t row) {
    // The loaded names are used because the special-teams fills overwrite play_table_names.
    // Defence rows count from 0 in their own table, so working row 9 reads defence_names[2].
    if (row < OFFENCE_ROWS) return team.loaded.offence_names[row];
    return team.loaded.defence_names[row - OFFENCE_ROWS];
}

// Writes rows 6 and 13 only. The other rows must already hold the playbook, which is why
// playcall_rows_normal restores it first after a try or kickoff.
void fill_normal(InGameTeam& team) {
    set_name(team, SPECIAL_OFFENCE_ROW, SPECIAL_TEAMS_NAME);
    set_name(team, SPECIAL_DEFENCE_ROW, SPECIAL_TEAMS_NAME);
    for (int32_t k = 0; k < PLAYS_PER_ROW; ++k) {
        team.play_table[SPECIAL_OFFENCE_ROW][k] = SpecialPlays[NORMAL_OFFENCE_ROW[k]];
        team.play_table[SPECIAL_DEFENCE_ROW][k] = SpecialPlays[NORMAL_DEFENCE_ROW[k]];
    }
}

// Offence goals for the first and third quarters and overtime, which differ only on fourth down.
uint32_t plain_quarter_goal(int32_t quarter) {
    const PlayCallSnapshotRecord& s = PlayCallSnapshot;
    const int32_t d = Down, t = s.ToGo, g = s.ToGoal, r = s.Roll;
    // ToGoal of 97 or more means the offence is backed up to its own goal line: with direction 4
    // and BallX = -470 it is (500 + 470) / 10 = 97.
    if (d == 1 || d == 2) return g >= 97 ? OPG_SHORTYARDAGE : OPG_NORMAL;
    if (d == 3) return t < 4 ? OPG_SHORTYARDAGE : OPG_LONGYARDAGE;
    if (quarter == 1) {
        if (t < 4) {
            if (g >= 60) return OPG_PUNT;
            if (g >= 29 && r < 10) return OPG_FAKEPUNT;
            if (g >= 29) return OPG_PUNT;
            return OPG_FAKEFG;
        }
        return g >= 40 ? OPG_PUNT : OPG_FIELDGOAL;
    }
    if (quarter == 3) {
        if (t < 4) {
            if (g >= 60) return OPG_PUNT;
            if (r < 10) return OPG_FAKEPUNT;
            if (g >= 29) return OPG_PUNT;
            return OPG_FIELDGOAL;
        }
        return g >= 40 ? OPG_PUNT : OPG_FIELDGOAL;
    }
    // Overtime.
    if (t < 4) {
        // Overtime asks for a closer field goal than the first and third quarters. On fourth and 8
        // with ToGoal 37 those quarters kick, since 37 is under 40, while overtime punts, since 37
        // is not under 35.
        if (g >= 60) return OPG_PUNT;
        if (g >= 35 && r < 10) return OPG_FAKEPUNT;
        if (g >= 35) return OPG_PUNT;
        return OPG_FIELDGOAL;
    }
    return g >= 35 ? OPG_PUNT : OPG_FIELDGOAL;
}

// Offence goals for the second and fourth quarters, by the time left in the quarter.
uint32_t late_quarter_goal(int32_t quarter) {
    const PlayCallSnapshotRecord& s = PlayCallSnapshot;
    const int32_t d = Down, t = s.ToGo, g = s.ToGoal, sd = s.ScoreDiff, r = s.Roll;
    // The bands are tested from the most time to the least, so each later block may assume less
    // time than the block above: 210 seconds and up, 120 to 209, 20 to 119, then under 20.
    // ScoreDiff is negative when the offence trails.
    const int32_t left = s.QuarterLeft;
    const bool q4 = quarter == 4;
    if (left >= 210) {
        // Nearest distance at which a short fourth down is still punted or faked. Fourth and 2 at
        // ToGoal 30 in a level game gives a field goal in the second quarter (30 < 35) but a punt
        // or fake punt in the fourth (30 >= 29).
        const int32_t f = q4 ? 29 : 35;
        if (d == 1 || d == 2) {
            if (sd <= -8) return OPG_CONSERVETIME;
            if (d == 1 && g >= 97) return OPG_SHORTYARDAGE;
            return OPG_NORMAL;
        }
        if (d == 3) {
            if (t < 4) return sd < -8 ? OPG_CONSERVETIME : OPG_SHORTYARDAGE;
            return OPG_LONGYARDAGE;
        }
        if (t < 4) {
            if (g >= 60) return OPG_PUNT;
            if (g >= f) return r < 10 ? OPG_FAKEPUNT : OPG_PUNT;
            return sd < -8 ? OPG_CONSERVETIME : OPG_FIELDGOAL;
        }
        if (g >= 35) return OPG_PUNT;
        if (sd < -8 && r < 10) return OPG_FAKEFG;
        return OPG_FIELDGOAL;
    }
    if (left >= 120) {
        if (d == 1 || d == 2) {
            if (sd <= -3) return OPG_CONSERVETIME;
            if (sd <= -1) return g >= 97 ? OPG_SHORTYARDAGE : OPG_NORMAL;
            return OPG_WASTETIME;
        }
        if (d == 3) {
            if (t < 4) return sd <= -1 ? OPG_CONSERVETIME : OPG_SHORTYARDAGE;
            return OPG_LONGYARDAGE;
        }
        if (t < 4) {
            // Nine or more behind, the fourth quarter plays on with any distance under 4. The
            // second quarter needs ToGo under 2 and ToGoal from 35 to 70, so fourth and 3 at 50
            // falls through to the punt tests there.
            if (q4 && sd <= -9 && g >= 35) return OPG_CONSERVETIME;
            if (!q4 && sd <= -9 && t < 2 && g >= 35 && g <= 70) return OPG_CONSERVETIME;
            if (g >= 97) return OPG_PUNT;
            if (g >= 35) {
                if (sd <= -4) return r < 10 ? OPG_FAKEPUNT : OPG_PUNT;
                if (g >= 60) return OPG_PUNT;
                if (sd <= 0 && r < 10) return OPG_FAKEPUNT;
                return OPG_PUNT;
            }
            return sd <= -4 && r < 10 ? OPG_FAKEFG : OPG_FIELDGOAL;
        }
        if (g >= 60) return OPG_PUNT;
        if (g >= 35) return sd <= 0 && r < 10 ? OPG_FAKEPUNT : OPG_PUNT;
        if (sd <= -12) return OPG_LONGYARDAGE;
        if (sd <= -7 && r < 10) return OPG_FAKEFG;
        return OPG_FIELDGOAL;
    }
    if (left >= 20) {
        if (!q4) {
            if (d == 1 || d == 2) return sd <= -1 ? OPG_CONSERVETIME : OPG_WASTETIME;
            if (d == 3) {
                if (sd <= -1) return OPG_CONSERVETIME;
                return t < 4 ? OPG_SHORTYARDAGE : OPG_LONGYARDAGE;
            }
            return g >= 35 ? OPG_PUNT : OPG_FIELDGOAL;
        }
        if (d == 1 || d == 2) return OPG_CONSERVETIME;
        if (d == 3) {
            if (sd <= -1) return OPG_CONSERVETIME;
            return t < 4 ? OPG_SHORTYARDAGE : OPG_LONGYARDAGE;
        }
        if (t < 4) {
            if (sd <= -1) return OPG_CONSERVETIME;
            if (g >= 60) return OPG_PUNT;
            // Trailing sides have already returned, so this separates level from leading: level,
            // the offence goes for the first down between 29 and 59; ahead, it punts.
            if (g >= 29) return sd == 0 ? OPG_NORMAL : OPG_PUNT;
            return OPG_FIELDGOAL;
        }
        if (g >= 35) {
            if (sd <= -1) return OPG_LONGYARDAGE;
            if (g >= 60) return OPG_PUNT;
            if (sd == 0 && r < 10) return OPG_FAKEPUNT;
            return OPG_PUNT;
        }
        // Four or more behind, the three points of a field goal would not level the score, so the
        // offence keeps throwing for distance even on fourth down.
        if (sd <= -4) return OPG_LONGYARDAGE;
        if (sd <= -1 && r < 10) return OPG_FAKEFG;
        return OPG_FIELDGOAL;
    }
    // Under 20 seconds.
    if (!q4) {
        if (g >= 35 && !fourth(d)) return sd <= 0 ? OPG_LONGYARDAGE : OPG_WASTETIME;
        // Once ClockHasRun is set, a level or trailing side inside 40 tries another long play,
        // even on fourth down. While it is not set, ToGoal 30 falls through to the field goal.
        if (g < 40 && ClockHasRun && sd <= 0) return OPG_LONGYARDAGE;
        if (g >= 35) return OPG_PUNT;
        return OPG_FIELDGOAL;
    }
    // The order of these tests lets a side that is level or up to three behind kick at once from
    // inside 35, whatever the down: ScoreDiff -2 at ToGoal 25 passes every test and reaches the
    // last return. A leading side reaches a kick only on fourth down.
    if (g >= 35 && sd <= 0) return OPG_LONGYARDAGE;
    if (g < 40 && sd <= -4) return OPG_LONGYARDAGE;
    if (sd > 0 && !fourth(d)) return OPG_WASTETIME;
    if (g >= 35) return OPG_PUNT;
    return OPG_FIELDGOAL;
}

// Whether a try in the last quarter or overtime is kicked at this score difference.
bool kick_the_try(int32_t sd) {
    // The difference is taken before the try is scored. At -2 the answer is no, and two points
    // would level the score; at -3 it is yes. A no changes the goal only in era 3, because the
    // other eras kick in either case.
    switch (sd) {
        case -15:
        case -14:
        case -13:
        case -8:
        case -7:
        case -6:
        case -4:
        case -3:
        case 0:
        case 2:
        case 3:
        case 4: return true;
        default: break;
    }
    if (sd >= 6) return true;
    // One behind, a kick levels the score, but it is chosen only in the last two minutes and then
    // on half of the rolls.
    return sd == -1 && PlayCallSnapshot.GameLeft < 120 && PlayCallSnapshot.Roll < 50;
}

// A side with two or more time-outs may spend one from 120 seconds before the half ends, while the
// last one is kept until 20. With HalfLeft 90 on second down, two left gives yes and one left
// gives no. On fourth down ToGoal must also be close.
bool offence_wants_timeout(const InGameTeam& team) {
    const PlayCallSnapshotRecord& s = PlayCallSnapshot;
    if (!ClockHasRun || s.ScoreDiff > 0 || s.PlayClockLeft < 20) return false;
    const bool many = team.TimeOuts >= 2 && s.HalfLeft <= 120 && (Down != 4 || s.ToGoal < 35);
    const bool last = team.TimeOuts >= 1 && s.HalfLeft <= 20 && (Down != 4 || s.ToGoal < 36);
    return many || last;
}

// ScoreDiff is seen from the offence, so a value above zero means the defending side trails.
// GameLeft is used instead of HalfLeft, which keeps the defence from stopping the clock before
// half-time.
bool defence_wants_timeout(const InGameTeam& team) {
    const PlayCallSnapshotRecord& s = PlayCallSnapshot;
    if (!ClockHasRun || s.ScoreDiff <= 0 || s.PlayClockLeft < 20) return false;
    return (s.GameLeft < 20 && team.TimeOuts >= 1) || (s.GameLeft < 90 && team.TimeOuts >= 2);
}

// A fallback slot that holds no play gives way to a filled slot of the same rows, or else of
// the side's six formation rows: a down is never set up from an empty slot.
bool pick_filled(const InGameTeam& t, int32_t first, int32_t rows, int32_t* row, int32_t* play) {
    int32_t filled = 0;
    for (int32_t r = first; r < first + rows; ++r)
        for (int32_t k = 0; k < PLAYS_PER_ROW; ++k) filled += t.play_table[r][k] != nullptr;
    // Leaves row and play untouched, so the caller can search again, and keeps random_int from
    // being asked for a number out of none.
    if (filled == 0) return false;
    int32_t pick = random_int(filled);
    for (int32_t r = first; r < first + rows; ++r) {
        for (int32_t k = 0; k < PLAYS_PER_ROW; ++k) {
            // An empty slot is skipped before pick is lowered, so only filled slots are counted.
            // With three filled and pick 1, the first lowers pick to 0 and the second is taken.
            if (!t.play_table[r][k] || pick-- != 0) continue;
            *row = r;
            *play = k;
            return true;
        }
    }
    return false;
}

// The row and play passed in must already be valid indexes, since they are looked up at once. A
// filled slot is kept; if all six formation rows are empty too, the pair stays as drawn.
void avoid_empty_slot(int32_t team, int32_t first, int32_t rows, int32_t* row, int32_t* play) {
    const InGameTeam& t = Teams[team];
    if (t.play_table[*row][*play]) return;
    if (!pick_filled(t, first, rows, row, play)) pick_filled(t, first, 6, row, play);
}

// The flag set here stops playcall_computer_timeouts from calling another. The count cannot fall
// below zero from there, because both wants-a-time-out tests require at least one left.
void take_timeout(int32_t team) {
    ComputerTimeoutTaken = 1;
    rules_call_timeout(team);  // booked as team + 1
    Teams[team].TimeOuts -= 1;
    gamesnd_play_effect(8);
    gamesnd_say_timeout(team);
}

}  // namespace

// --- the situation and the goals -----------------------------------------------------------------

void playcall_snapshot() {
    // Has to come before any search of the tables: a kickoff or try that has become due since the
    // last call changes which plays the rows hold.
    playcall_set_special_teams();
    PlayCallSnapshotRecord& s = PlayCallSnapshot;
    // The clock fields are 16.16 fixed point, and the shift drops the fraction of a second.
    s.QuarterLeft = (GameClock.Minutes >> 16) * 60 + (GameClock.Seconds >> 16);
    // Each figure builds on the one before. With 5-minute quarters and 3:30 showing in the first,
    // QuarterLeft is 210, HalfLeft 210 + 300 = 510 and GameLeft 510 + 600 = 1110. In overtime all
    // three are equal.
    s.HalfLeft = s.QuarterLeft;
    if (Quarter == 1 || Quarter == 3) s.HalfLeft += QuarterMinutes * 60;
    s.GameLeft = s.HalfLeft;
    if (Quarter == 1 || Quarter == 2) s.GameLeft += QuarterMinutes * 120;
    s.PlayClockLeft = PlayClockSec >> 16;
    const int32_t offence_team = team_of_offence();
    const int32_t own = offence_team == 0 ? Home_Score : Visitor_Score;
    const int32_t other = offence_team == 0 ? Visitor_Score : Home_Score;
    s.ScoreDiff = own - other;
    if (Offence.Direction == 4) {
        // Ten field units make a yard and the division drops the rest: BallX 120 with the marker
        // at 175 gives ToGoal 38 and ToGo 5. Less than a yard to go therefore reads as 0.
        s.ToGoal = (500 - BallX) / 10;
        s.ToGo = (FirstDownMarkerX - BallX) / 10;
    } else {
        s.ToGoal = (BallX + 500) / 10;
        s.ToGo = (BallX - FirstDownMarkerX) / 10;
    }
    // One roll serves every chance test of a decision. Each side takes its own snapshot, so the
    // defence does not decide on the offence's roll.
    s.Roll = random_int(100);
    // Set but never cleared here, so it records that the play clock was seen running at some
    // snapshot, not that it runs now.
    if (!PlayClockStopped) ClockHasRun = 1;
}

// Kickoff and try are settled before any down is considered, because ToGo has no meaning for them.
uint32_t playcall_offense_goal() {
    const PlayCallSnapshotRecord& s = PlayCallSnapshot;
    const int32_t g = s.ToGoal, sd = s.ScoreDiff, r = s.Roll, left = s.GameLeft;
    if (KickoffPending) {
        const bool onside = (g >= 26 && left >= 210 && left <= 300 && sd <= 16) ||
                            (g >= 26 && left >= 120 && left <= 300 && sd <= 9) || (g >= 26 && left <= 300 && sd < 0);
        if (!onside) return OPG_KICKOFF;
        return r <= 50 ? OPG_ONSIDELEFT : OPG_ONSIDERIGHT;
    }
    if (TryPlay) {
        if (Quarter <= 3) return OPG_FIELDGOAL;
        if (kick_the_try(sd)) return OPG_FIELDGOAL;
        return Era == 3 ? OPG_SHORTYARDAGE : OPG_FIELDGOAL;
    }
    // Every overtime period is passed on as 5, so a sixth is judged like the fifth.
    if (Quarter == 1 || Quarter == 3 || Quarter >= 5) return plain_quarter_goal(Quarter >= 5 ? 5 : Quarter);
    return late_quarter_goal(Quarter);
}

// The order decides overlapping cases: fourth and 1 at ToGoal 40 expects a punt, because that test
// precedes the short-yardage one. First and 10 is not over 10, so the roll picks between run and
// short pass.
uint32_t playcall_defense_goal() {
    const PlayCallSnapshotRecord& s = PlayCallSnapshot;
    const int32_t t = s.ToGo, g = s.ToGoal;
    if (KickoffPending) return DPG_KICKRETURN;
    if (TryPlay) return Off_Form == SPECIAL_OFFENCE_ROW ? DPG_FIELDGOAL : DPG_GOALLINE;
    if (Down == 4 && g >= 29) return DPG_PUNTRETURN;
    if (t < 3 || g < 6) return DPG_GOALLINE;
    if (t == 3) return DPG_RUN;
    if (Down == 1 || Down == 2) {
        if (t > 10) return DPG_MEDIUMPASS;
        return s.Roll <= 50 ? DPG_RUN : DPG_SHORTPASS;
    }
    if (Down == 3) return DPG_MEDIUMPASS;
    return DPG_LONGPASS;
}

// --- choosing a play ---------------------------------------------------------------------------------

void playcall_choose(uint32_t goal, int32_t team, int32_t* out_row, int32_t* out_play) {
    *out_row = -1;
    *out_play = -1;
    // The outputs already hold -1 here, so a bad team number and a search without a match look the
    // same to the caller.
    if (team < 0 || team > 1) return;
    const InGameTeam& t = Teams[team];
    const int32_t first = t.Off ? 0 : OFFENCE_ROWS;
    int32_t rows[MAX_CANDIDATES];
    int32_t plays[MAX_CANDIDATES];
    int32_t count = 0;
    for (int32_t row = first; row < first + OFFENCE_ROWS; ++row) {
        for (int32_t k = 0; k < PLAYS_PER_ROW; ++k) {
            const Play* play = t.play_table[row][k];
            if (!play) continue;
            uint32_t category = 0;
            // The category is copied out of the raw play file by its offset in the prefix; memcpy
            // does this without relying on the alignment of the file data.
            std::memcpy(&category, reinterpret_cast<const char*>(&play->file) + offsetof(PlayFilePrefix, category),
                        sizeof category);
            // A play may carry several category bits; sharing one with the goal is enough.
            if ((category & goal) == 0) continue;
            rows[count] = row;
            plays[count] = k;
            ++count;
        }
    }
    if (count == 0) return;
    if (Era != 0) {
        const int32_t pick = random_int(count);
        *out_row = rows[pick];
        *out_play = plays[pick];
        return;
    }
    const int32_t hint = sideline_hint(team);
    // Draws without putting back: a candidate refused by the sideline filter is removed and
    // another is drawn. The loop ends when none is left, and the outputs stay -1.
    while (count > 0) {
        const int32_t pick = random_int(count);
        if (sideline_admits(loaded_name(t, rows[pick]), hint)) {
            *out_row = rows[pick];
            *out_play = plays[pick];
            return;
        }
        // Rows and plays are shifted together, so each index still names one slot.
        for (int32_t i = pick; i + 1 < count; ++i) {
            rows[i] = rows[i + 1];
            plays[i] = plays[i + 1];
        }
        --count;
    }
}

void playcall_offense() {
    playcall_snapshot();
    OffPlayCalled = playcall_offense_goal();
    int32_t row = -1, play = -1;
    playcall_choose(OffPlayCalled, team_of_offence(), &row, &play);
    if (row < 0 || play < 0) {
        // The fallback ignores the goal and draws from the formation rows only, never the
        // special-teams row: rows 0 to 2 in era 0, 0 to 5 otherwise.
        row = random_int(Era == 0 ? 3 : 6);
        play = random_int(PLAYS_PER_ROW);
        avoid_empty_slot(team_of_offence(), 0, Era == 0 ? 3 : 6, &row, &play);
    }
    Off_Form = row;
    Off_play = play;
}

// Takes a second snapshot even right after the offence's, which brings a new roll.
void playcall_defense() {
    playcall_snapshot();
    DefPlayCalled = playcall_defense_goal();
    int32_t row = -1, play = -1;
    playcall_choose(DefPlayCalled, team_of_defence(), &row, &play);
    if (row < 0 || play < 0) {
        if (Era != 0) {
            row = OFFENCE_ROWS + random_int(6);
        } else if (BallY >= -SIDELINE_Y && BallY <= SIDELINE_Y) {
            row = 7;
        } else if ((BallY > SIDELINE_Y && Offence.Direction == 0) || (BallY < -SIDELINE_Y && Offence.Direction == 4)) {
            // These rows follow sideline_hint: at BallY 300 with direction 0 the defence's hint is
            // 1 and the row 11; with direction 4 the hint is 2 and the row 12.
            row = 11;
        } else {
            row = 12;
        }
        play = random_int(PLAYS_PER_ROW);
        avoid_empty_slot(team_of_defence(), OFFENCE_ROWS, 6, &row, &play);
    }
    Def_Form = row;
    Def_play = play;
}

// --- the special-teams rows --------------------------------------------------------------------------

void playcall_set_special_teams() {
    standin_forget_down();
    const int32_t m = SpecialRowsMode;
    // Mode -1 asks for the normal rows whatever down is pending. As it is neither 1 nor 2,
    // playcall_rows_normal skips the playbook restore and writes only the two special rows.
    if (m == -1) {
        playcall_rows_normal();
        SpecialRowsMode = 0;
        return;
    }
    if (KickoffPending) {
        // The tables are rewritten only when the mode changes, so repeated snapshots before the
        // same kickoff leave them alone.
        if (m != 2) playcall_rows_kickoff();
        SpecialRowsMode = 2;
    } else if (TryPlay) {
        if (m != 1) playcall_rows_try();
        SpecialRowsMode = 1;
    } else if (m != 0) {
        playcall_rows_normal();
    }
}

// The restore has to precede the fill: a kickoff overwrites the formation rows as well, and
// fill_normal does not bring them back. The restore in turn leaves rows 6 and 13 to the fill.
void playcall_rows_normal() {
    if (SpecialRowsMode == 1 || SpecialRowsMode == 2) {
        playcall_restore_playbook();
        SpecialRowsMode = 0;
    }
    for (InGameTeam& team : Teams) fill_normal(team);
}

// Every slot of a special row holds the same record, so the slot drawn there makes no difference.
// The formation rows are not touched, which leaves their plays available for a try that is not
// kicked.
void playcall_rows_try() {
    if (SpecialRowsMode == 0) SpecialRowsMode = 1;
    for (InGameTeam& team : Teams) {
        set_name(team, SPECIAL_OFFENCE_ROW, SPECIAL_TEAMS_NAME);
        set_name(team, SPECIAL_DEFENCE_ROW, SPECIAL_TEAMS_NAME);
        for (int32_t k = 0; k < PLAYS_PER_ROW; ++k) {
            team.play_table[SPECIAL_OFFENCE_ROW][k] = SpecialPlays[TRY_KICK];
            team.play_table[SPECIAL_DEFENCE_ROW][k] = SpecialPlays[TRY_BLOCK];
        }
    }
}

// Overwrites the formation rows too, so even the fallback draw in playcall_offense or
// playcall_defense lands on a kickoff play.
void playcall_rows_kickoff() {
    if (SpecialRowsMode == 0) SpecialRowsMode = 2;
    for (InGameTeam& team : Teams) {
        for (int32_t row = 0; row < PLAY_ROWS; ++row) {
            set_name(team, row, SPECIAL_TEAMS_NAME);
            for (int32_t k = 0; k < PLAYS_PER_ROW; ++k) {
                team.play_table[row][k] =
                    SpecialPlays[row < OFFENCE_ROWS ? KICKOFF_OFFENCE[k % 4] : KICKOFF_DEFENCE[k % 4]];
            }
        }
    }
}

// Copies names and play pointers from the loaded playbook, not the plays themselves, so the
// working tables depend on the loaded plays staying in memory.
void playcall_restore_playbook() {
    for (InGameTeam& team : Teams) {
        for (int32_t r = 0; r < 6; ++r) {
            std::memcpy(team.play_table_names[r], team.loaded.offence_names[r], FORMATION_NAME);
            std::memcpy(team.play_table_names[OFFENCE_ROWS + r], team.loaded.defence_names[r], FORMATION_NAME);
            for (int32_t k = 0; k < PLAYS_PER_ROW; ++k) {
                team.play_table[r][k] = team.loaded.offence[r][k];
                team.play_table[OFFENCE_ROWS + r][k] = team.loaded.defence[r][k];
            }
        }
    }
}

// --- the computer's time-outs ------------------------------------------------------------------------

int32_t playcall_offense_wants_timeout() { return offence_wants_timeout(Teams[team_of_offence()]) ? 1 : 0; }
int32_t playcall_defense_wants_timeout() { return defence_wants_timeout(Teams[team_of_defence()]) ? 1 : 0; }

// The two sides cannot both want a time-out on one snapshot: the offence needs a ScoreDiff of zero
// or less, the defence one above zero. Sides under human control or in coach mode are passed over.
void playcall_computer_timeouts() {
    if (ClockStopRequest || ComputerTimeoutTaken) return;
    const int32_t offence_team = team_of_offence();
    if (!Offence.Human && !Teams[offence_team].CoachMode && playcall_offense_wants_timeout()) {
        take_timeout(offence_team);
        return;
    }
    if (ComputerTimeoutTaken) return;
    const int32_t defence_team = team_of_defence();
    if (!Defence.Human && !Teams[defence_team].CoachMode && playcall_defense_wants_timeout())
        take_timeout(defence_team);
}
