// The debug pages: one player object with its ratings, physics and script, the game-state
// globals under their names, and both teams' game settings. They replace every other overlay
// while they are up, and the match stands still meanwhile. Also the per-tick copy of the player
// objects that the player page shows.
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "Game/engine.h"
#include "leaguedb/season.h"
#include "platform/keys.h"
#include "playfile/playfile.h"

// hud_debug_player_page reads the pad and keyboard for all three pages, then either draws the
// player page itself or hands the frame to the globals or settings page. The selected object and
// the two page flags live in globals, so a choice lasts from one frame to the next. Physics values
// come from the copy that hud_snapshot_objects takes, while ratings and script data are read live.
// Text is formatted by print into a local buffer and drawn through line.
FieldObject PrevFieldObjects[PLAYER_OBJECTS] = {};
// Shared row number for FieldPlayers, PrevFieldObjects, Moveable, ProcessAI and ChasePointNum, so
// it must stay within 0 to PLAYER_OBJECTS - 1. The player page enforces this before using it.
int32_t DebugObjectIndex = 0;
// This flag and DebugSettingsPage choose the page: both zero means the player page. The key
// handling clears one when it turns on the other, so they are not left set together.
int32_t DebugGlobalsPage = 0;
int32_t DebugSettingsPage = 0;

namespace {

constexpr int32_t INK = 255;

// The text travels as an argument of "%s", so a percent sign inside a player name or title is
// drawn and not taken as a format.
void line(int32_t x, int32_t y, const char* text) { gamefont_draw_text(x, y, INK, 0, 0, "%s", text); }

// The attribute makes the compiler check the arguments against the format, which is parameter 3,
// with the values starting at parameter 4.
__attribute__((format(printf, 3, 4))) void print(int32_t x, int32_t y, const char* format, ...) {
    // vsnprintf cuts a longer row to 511 characters and a NUL, so an overlong row loses its end
    // but does not overrun the buffer.
    char text[512];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    line(x, y, text);
}

// Each page calls this first, because text covers only part of the screen and earlier pixels would
// show between the rows.
void clear_page() { winddraw_fill_rect(0, 0, ScreenWidth, ScreenHeight, 0); }

// Tests single bits in table order and returns the first match, so a value with several goals set
// shows just the earliest one in the table. The result is either a literal or the caller's buffer,
// which must therefore outlive the use of the name.
const char* offence_goal(uint32_t bits, char* buffer, size_t size) {
    static constexpr struct {
        uint32_t bit;
        const char* name;
    } GOALS[] = {{OPG_NORMAL, "OPG_NORMAL"},
                 {OPG_SHORTYARDAGE, "OPG_SHORTYARDAGE"},
                 {OPG_LONGYARDAGE, "OPG_LONGYARDAGE"},
                 {OPG_CONSERVETIME, "OPG_CONSERVETIME"},
                 {OPG_WASTETIME, "OPG_WASTETIME"},
                 {OPG_FIELDGOAL, "OPG_FIELDGOAL"},
                 {OPG_FAKEFG, "OPG_FAKEFG"},
                 {OPG_KICKOFF, "OPG_KICKOFF"},
                 {OPG_ONSIDELEFT, "OPG_ONSIDELEFT"},
                 {OPG_ONSIDERIGHT, "OPG_ONSIDERIGHT"},
                 {OPG_PUNT, "OPG_PUNT"},
                 {OPG_FAKEPUNT, "OPG_FAKEPUNT"}};
    for (const auto& g : GOALS)
        if (bits & g.bit) return g.name;
    // Reached when no listed bit is set, including for zero, which gives "Error: 0". The longest
    // result, "Error: FFFFFFFF", needs 16 bytes with its NUL.
    std::snprintf(buffer, size, "Error: %X", bits);
    return buffer;
}

// Works like offence_goal on the defence's own bits. When both names go into one print, each call
// needs a separate buffer, or two unknown values would show the same text.
const char* defence_goal(uint32_t bits, char* buffer, size_t size) {
    static constexpr struct {
        uint32_t bit;
        const char* name;
    } GOALS[] = {{DPG_RUN, "DPG_RUN"},
                 {DPG_SHORTPASS, "DPG_SHORTPASS"},
                 {DPG_MEDIUMPASS, "DPG_MEDIUMPASS"},
                 {DPG_LONGPASS, "DPG_LONGPASS"},
                 {DPG_GOALLINE, "DPG_GOALLINE"},
                 {DPG_KICKRETURN, "DPG_KICKRETURN"},
                 {DPG_ONSIDELEFT, "DPG_ONSIDELEFT"},
                 {DPG_ONSIDERIGHT, "DPG_ONSIDERIGHT"},
                 {DPG_PUNTRETURN, "DPG_PUNTRETURN"},
                 {DPG_FIELDGOAL, "DPG_FIELDGOAL"}};
    for (const auto& g : GOALS)
        if (bits & g.bit) return g.name;
    std::snprintf(buffer, size, "Error: %X", bits);
    return buffer;
}

// Unlike the goals, the type is compared as a whole number and not as bits; an unlisted value is
// printed in decimal into the caller's buffer.
const char* play_type_name(int32_t type, char* buffer, size_t size) {
    switch (type) {
        case 1: return "RUN";
        case 2: return "PASS";
        case 10: return "DEFENSE";
        case 20: return "PUNT";
        case 21: return "KICKOFF";
        case 22: return "FG";
        default: break;
    }
    std::snprintf(buffer, size, "Error: %d", type);
    return buffer;
}

// The title of a called play; its 16 bytes need not end in a NUL.
const char* play_title(int32_t team, int32_t row, int32_t index) {
    // All three indexes are checked before the table is touched, so a formation or play number
    // outside the table yields an empty title. An empty table slot does the same.
    if (team < 0 || team > 1 || row < 0 || row >= PLAY_ROWS || index < 0 || index >= PLAYS_PER_ROW) return "";
    const Play* play = Teams[team].play_table[row][index];
    return play ? play->file.header.title : "";
}

// 22 fields of "%-2d" separated by ", ", and a final blank.
void field_list(char* out, size_t size, const char* title, const int32_t* values) {
    // snprintf returns the length it wanted to write, even when it had to cut the text. The loop's
    // n < size test therefore stops before size - n could wrap round to a huge value. With values
    // of one or two characters, "PlayerControlFlags: " takes 20 + 21 * 4 + 3 = 107 characters.
    size_t n = size_t(std::snprintf(out, size, "%s", title));
    for (int32_t i = 0; i < PLAYER_OBJECTS && n < size; ++i)
        n += size_t(std::snprintf(out + n, size - n, i + 1 < PLAYER_OBJECTS ? "%-2d, " : "%-2d ", values[i]));
}

}  // namespace

void hud_snapshot_objects() {
    // Only a drawn match shows the player page that compares with the last tick.
    if (SimMode) return;
    // The size is that of the copy, so FieldObjects must hold at least PLAYER_OBJECTS elements of
    // the same type.
    std::memcpy(PrevFieldObjects, FieldObjects, sizeof PrevFieldObjects);
}

void hud_debug_globals_page() {
    clear_page();
    // Rows are numbered and multiplied by the step, so the layout shrinks on narrow screens: row
    // 29, the last, lies at 232 with a step of 8 and at 319 with 11.
    const int32_t step = ScreenWidth < 640 ? 8 : 11;
    auto y = [step](int32_t n) { return n * step; };
    // Two buffers because the offence and defence names are arguments of the same print. The play
    // type can reuse the first one, since the row before it has already been drawn.
    char a[32], b[32];
    print(1, y(1), "Global Variables Dump: ");
    print(1, y(3), "Stadium: %d", int32_t(Stadium));
    print(1, y(4), "OffDirection: %d  DefDirection: %d", Offence.Direction, Defence.Direction);
    print(1, y(5), "OffPlayCalled: %s  DefPlayCalled: %s", offence_goal(OffPlayCalled, a, sizeof a),
          defence_goal(DefPlayCalled, b, sizeof b));
    print(1, y(6), "TypeofPlay: %s  Off_Form: %d  Off_play: %d  Def_Form: %d  Def_play: %d",
          play_type_name(TypeofPlay, a, sizeof a), Off_Form, Off_play, Def_Form, Def_play);
    // The precision of 16 is what stops the read at the end of a title that has no NUL.
    print(1, y(7), "OffPlayName: %.16s  DefPlayName: %.16s\n", play_title(Offence.Team, Off_Form, Off_play),
          play_title(Defence.Team, Def_Form, Def_play));
    print(1, y(8), "PlaychosenOff: %d  PlaychosenDef: %d  PlayIsOver: %d  JoyMode: %d", PlaychosenOff, PlaychosenDef,
          PlayIsOver, ButtonScheme);
    print(1, y(10), "Game Status:       Era: %d", Era);
    print(1, y(11), "Home_Score: %d,  Visitor_Score: %d", Home_Score, Visitor_Score);
    // The clocks are fixed-point numbers, so their whole part is taken first. Seconds are not
    // padded: 14 minutes and 5 seconds show as 14:5.
    print(1, y(12), "Down: %d, Quarter: %d, PlayClockSec:%d, GameClock: %d:%d", Down, Quarter,
          fixed_whole(PlayClockSec), fixed_whole(GameClock.Minutes), fixed_whole(GameClock.Seconds));
    print(1, y(13), "BallX: %d  BallYrdLine: %d  BallY: %d", BallX, BallYrdLine, BallY);
    print(1, y(14), "FirstDownMarkerX: %d  FirstDownMarkerYrdLine: %d", FirstDownMarkerX, FirstDownMarkerYrdLine);
    print(1, y(15), "Snap: %d  Set: %d  Reset: %d", Snap, Set, Reset);
    print(1, y(17), "Team[0]Off: %d  Team[0]Def: %d  Team[1]Off: %d  Team[1]Def: %d", Teams[0].Off, Teams[0].Def,
          Teams[1].Off, Teams[1].Def);
    print(1, y(18), "Off_StartIndex: %d  Def_StartIndex: %d,  Off_Human: %d,  Def_Human: %d", Offence.StartIndex,
          Defence.StartIndex, Offence.Human, Defence.Human);
    print(1, y(19), "Offence.Captain: %d  Defence.Captain: %d", Offence.Captain, Defence.Captain);
    print(1, y(20), "Team0 CoachMode: %d  Team1 CoachMode: %d", Teams[0].CoachMode, Teams[1].CoachMode);
    print(1, y(21), "Offence Dir: %d  Defence Dir: %d", Offence.Direction, Defence.Direction);
    print(1, y(23), "PlayerWithBall: %d  Ptarget: %d", PlayerWithBall, Ptarget);
    print(1, y(24), "BallThrown: %d  BallInAir: %d  BallCaught: %d", BallThrown, BallInAir, BallCaught);
    print(1, y(25), "BallTurnover: %d  BallIntercepted: %d  DrawBall: %d", BallTurnover, BallIntercepted, DrawBall);
    // The target is held in fixed point, unlike BallX and BallY above, which are printed as they
    // are.
    print(1, y(26), "BallTargetX: %d  BallTargetY: %d", fixed_whole(BallTargetX), fixed_whole(BallTargetY));
    char list[256];
    // The finished list goes to line, as it needs no more formatting, and the same buffer then
    // serves the second list.
    field_list(list, sizeof list, "PlayerControlFlags: ", PlayerControlFlags);
    line(1, y(28), list);
    field_list(list, sizeof list, "Controlled: ", Controlled);
    line(1, y(29), list);
}

void hud_debug_settings_page() {
    clear_page();
    line(1, 11, "Game Settings Dump: ");
    for (int32_t team = 0; team < 2; ++team) {
        const int32_t x = team == 0 ? 1 : 80;
        // Each team has a run of five settings from its own first index: coach mode at 0,
        // penalties at 1, injuries at 2, automatic substitution at 3 and fatigue at 4. The rows
        // below show them in another order.
        const int32_t first = team == 0 ? PREF_HOME_COACH : PREF_AWAY_COACH;
        print(x, 33, "Team[%d]", team);
        print(x, 44, "Fatigue: %d", int32_t(statdb_prefs.w[first + 4]));
        print(x, 55, "Injuries: %d", int32_t(statdb_prefs.w[first + 2]));
        print(x, 66, "CoachMode: %d", int32_t(statdb_prefs.w[first]));
        print(x, 77, "Penalties: %d", int32_t(statdb_prefs.w[first + 1]));
        print(x, 88, "AutoSub: %d", int32_t(statdb_prefs.w[first + 3]));
    }
}

void hud_debug_player_page() {
    ControllerBits edge = 0;
    // Without a valid menu controller the edge stays 0 and the keyboard alone drives the pages.
    if (MenuController >= 0 && MenuController < MAX_CONTROLLERS)
        edge = ControllerInput[MenuController] & ~ControllerPrevInput[MenuController];
    if ((edge & JOY_LEFT) || KeyFlags[VK_LEFT]) {
        // Clearing the flag uses up the key press; otherwise the page would flip again on the next
        // frame.
        KeyFlags[VK_LEFT] = 0;
        DebugGlobalsPage = !DebugGlobalsPage;
        if (DebugGlobalsPage) DebugSettingsPage = 0;
    }
    if ((edge & JOY_RIGHT) || KeyFlags[VK_RIGHT]) {
        KeyFlags[VK_RIGHT] = 0;
        DebugSettingsPage = !DebugSettingsPage;
        // Right leads from the globals page straight to the settings page, and a second press
        // returns to the player page.
        DebugGlobalsPage = 0;
    }
    // The up and down keys stay set while held, so a held key steps once a frame.
    if ((edge & JOY_UP) || KeyFlags[VK_UP])
        DebugObjectIndex = DebugObjectIndex >= PLAYER_OBJECTS - 1 ? 0 : DebugObjectIndex + 1;
    else if ((edge & JOY_DOWN) || KeyFlags[VK_DOWN])
        DebugObjectIndex = DebugObjectIndex <= 0 ? PLAYER_OBJECTS - 1 : DebugObjectIndex - 1;
    // Stepping already wraps, 21 to 0 going up and 0 to 21 going down. This catches an index that
    // was out of range beforehand, such as -5, which a step up turns into -4.
    if (DebugObjectIndex < 0 || DebugObjectIndex >= PLAYER_OBJECTS) DebugObjectIndex = 0;

    if (DebugGlobalsPage) {
        hud_debug_globals_page();
        return;
    }
    if (DebugSettingsPage) {
        hud_debug_settings_page();
        return;
    }
    clear_page();
    const int32_t i = DebugObjectIndex;
    const InGamePlayer& p = FieldPlayers[i];
    const FieldObject& o = PrevFieldObjects[i];
    char name[IN_GAME_NAME + 1];
    // The name is copied at its full fixed length and closed by hand, so a name that fills its
    // field still ends properly for "%s".
    std::memcpy(name, p.name, IN_GAME_NAME);
    name[IN_GAME_NAME] = 0;
    print(1, 11, "Index: %d", i);
    print(1, 22, "Name: %s #%i  Pos: %i,%i,%i Moveable: %i,  ProcessAI: %d", name, p.jersey, p.pos[0], p.pos[1],
          p.pos[2], Moveable[i], ProcessAI[i]);
    print(1, 33, "Weight: %d  Speed: %d  Accel: %d  Agil: %d  Strength: %d", p.weight, p.attr[0], p.attr[1], p.attr[2],
          p.attr[3]);
    print(1, 44, "Intell: %d  React: %d  Endur: %d  Arm Str: %d  Pass Acc: %d", p.attr[4], p.attr[5], p.attr[6],
          p.attr[7], p.attr[8]);
    print(1, 55, "Hands: %d  Fumble: %d  Break Tackle: %d  Tackling: %d", p.attr[9], p.attr[10], p.attr[11],
          p.attr[12]);
    print(1, 66, "Kick Acc: %d  Kick Str: %d  Punt Acc: %d  Punt Str: %d", p.kick[0], p.kick[1], p.kick[2], p.kick[3]);
    print(1, 77, "Fatigue: %d  Hand: %c  Injury: %d,%d,%d  Games out: %d", p.fatigue, p.handedness ? 'L' : 'R',
          p.injury[0], p.injury[1], p.injury[2], p.weeks_out);
    print(1, 88, "Agil: %d  Strength: %d", p.attr[2], p.attr[3]);
    // Mass shows the raw value first and the whole part second; the acceleration row below has
    // them the other way round.
    print(1, 99, "ForceX: %d  ForceY: %d  ForceZ: %d  Mass: %d/%d", fixed_whole(o.ForceX), fixed_whole(o.ForceY),
          fixed_whole(o.ForceZ), o.Mass, fixed_whole(o.Mass));
    print(1, 110, "AccelX: %d/%d  AccelY: %d/%d  AccelZ: %d/%d  ", fixed_whole(o.AccelX), o.AccelX,
          fixed_whole(o.AccelY), o.AccelY, fixed_whole(o.AccelZ), o.AccelZ);
    print(1, 121, "VelX: %d/%d  VelX: %d/%d  VelX: %d/%d  ", fixed_whole(o.VelX), o.VelX, fixed_whole(o.VelY), o.VelY,
          fixed_whole(o.VelZ), o.VelZ);
    print(1, 132, "PosX: %d  PosY: %d  PosZ: %d  ", fixed_whole(o.PosX), fixed_whole(o.PosY), fixed_whole(o.PosZ));
    // A negative point number starts the list at the first point, while the row below still shows
    // the number as stored.
    const int32_t current = ChasePointNum[i] < 0 ? 0 : ChasePointNum[i];
    print(1, 143, "ChasePoint Num: %d", ChasePointNum[i]);
    // The remainder turns the object number into a place within its team: with 11 a side, object
    // 13 is slot 2.
    const int32_t team = object_team(i), slot = i % SIDE_PLAYERS;
    // Chase points are stored by offence and defence, not by team number, so possession decides
    // which list holds this player's points.
    const SideState& side = Teams[team].Off ? Offence : Defence;
    // Shows up to five points from the current one, at rows 154 to 198. The second test ends the
    // list at the player's own block, since the next entries belong to the next slot.
    for (int32_t k = 0; k < 5 && current + k < CHASE_PER_PLAYER; ++k) {
        const ChasePoint& c = side.Chase[slot * CHASE_PER_PLAYER + current + k];
        print(1, 154 + 11 * k, "Xpos: %d  Ypos: %d  Action: %d  Speed: %d", c.Xpos, c.Ypos, c.Action, c.Speed);
    }
}
