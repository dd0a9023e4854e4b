// The screen table and the pop-up panel table.
#include "front/edit_league.h"
#include "front/edit_schedule.h"
#include "front/cointoss.h"
#include "front/contseas.h"
#include "front/depth.h"
#include "front/draftlog.h"
#include "front/flufflog.h"
#include "front/menu_game.h"
#include "front/options.h"
#include "front/season_play.h"
#include "front/teamsel.h"
#include "front/tradelog.h"
#include "front/userset.h"
#include "front/pofflog.h"
#include "front/rostlog.h"
#include "front/teamscr.h"
#include "front/leaders.h"
#include "front/playbook.h"

namespace {

// The handlers of the screens that are built later: the default screen until then.
constexpr ScreenHandler LATER = flufflog_default_screen;
[[maybe_unused]] constexpr ScreenHandler BACK = flufflog_back_screen;

}  // namespace

// clang-format off
ScreenRecord screen_table[SCREEN_COUNT] = {
    {"S00", "Main Screen", "scn00.blk", "scn00.pcx", 5, {31, 1, 2, 14, 4}, 3, {72, 31, 33}, 0, 0,
     flufflog_main_screen, {nullptr}, {"s00s01.wav"}},
    {"S01", "Pre Season", "scn0197.blk", "scn01.pcx", 3, {15, 14, -1000}, 0, {}, 0, 0, teamsel_pre_season_screen,
     {"s01t00.pcx", "s01h.pcx", "s01i.pcx", "s01j.pcx", "s01k.pcx", "s01d.PCX", "s01c.PCX", "s01e.PCX", "s01f.PCX",
      "s01a.pcx", "s01b.PCX", "s01g.pcx", "tset00.pcx", "tset10.pcx", "tset20.pcx", "tset30.pcx", "tset40.pcx",
      "tset50.pcx", "tset60.pcx", "tset70.pcx"},
     {"s01s01.wav"}},
    {"S02", "Season Play", "scn0297.blk", "scn02.pcx", 6, {3, 56, 14, 6, 7, -1000}, 1, {34}, 0, 0, season_season_play_screen,
     {"s02t00.pcx", "s02n32.pcx", "s02n50.pcx", "s02n68.pcx", "s02n97.pcx", "0to9.pcx"}, {nullptr}},
    {"S03", "Continue Season", "scn0397.blk", "scn03.pcx", 5, {45, 5, 14, 61, -1000}, 3, {45, 61, 68}, 0, 0, contseas_continue_season_screen,
     {"s03n32.pcx", "s03n50.pcx", "s03n68.pcx", "s03n97.pcx", "s03t00.pcx", "simpop.pcx", "s03b01d.pcx", "0to9.pcx",
      "S03B01B.PCX"},
     {nullptr}},
    {"SX1", "Highlight Reel", "default.blk", "scn02.pcx", 1, {-1000}, 0, {}, 0, 0, flufflog_default_screen, {nullptr},
     {nullptr}},
    {"S14", "League Leaders", "scn1497.blk", "", 3, {74, 70, -1000}, 1, {70}, 0, 0, leaders_league_leaders_screen,
     {"s14n00.pcx", "xt0000.pcx", "s14t00.pcx", "s14m00.pcx", "s14m01.pcx", "s14m02.pcx"}, {nullptr}},
    {"S04", "Edit League", "scn0497.blk", "", 2, {69, -1000}, 2, {56, 72}, 0, 0, league_edit_league_screen,
     {"s04n32.pcx", "s04n50.pcx", "s04n68.pcx", "s04n97.pcx", "xt0000.pcx", "s04t00.pcx", "0to9.pcx"}, {nullptr}},
    {"S05", "Edit Schedule", "scn0597.blk", "", 2, {38, -1000}, 1, {57}, 0, 0, sched_edit_schedule_screen,
     {"xt0000.pcx", "s05n00.pcx", "s05n01.pcx", "s05t00.pcx"}, {nullptr}},
    {"S06", "Team Screen", "scn0697.blk", "scn06.pcx", 4, {35, -1001, -1001, -1000}, 2, {35, 72}, 0, 0, teamscr_team_screen,
     {"leftclip.pcx", "rightcli.pcx", "s06n00.pcx"}, {"s06s01.wav"}},
    {"S07", "Roster", "scn0797.blk", "scn07.pcx", 4, {10, 12, 52, -1001}, 4, {54, 72, 52, 69}, 0, 0, rostlog_roster_screen,
     {"xt0000.pcx", "s07n00.pcx", "s07n01.pcx", "s07n02.pcx", "s07n03.pcx", "defface.pcx"}, {nullptr}},
    {"S10", "Depth Chart", "SCN10.BLK", "SCN10.PCX", 4, {-1001, -1001, -1001, -1000}, 1, {72}, 0, 0, depth_depth_chart_screen,
     {"S10N00.PCX", "S10N01.PCX", "S10N02.PCX", "S10N03.PCX", "S10AA00.PCX", "S10AA01.PCX", "S10AB00.PCX",
      "S10AB01.PCX", "S10AC00.PCX", "S10AC01.PCX", "defface.pcx"},
     {nullptr}},
    {"S11", "Draft", "SCN1197.BLK", "scn11.pcx", 4, {-1001, -1001, -1001, -1000}, 0, {}, 0, 0, draftlog_draft_screen,
     {"S11N00.PCX", "S11T00.PCX", "XT0000.PCX", "SM0TO9.PCX", "COMGL32.PCX", "HUMGL32.PCX", "COMGL50.PCX",
      "HUMGL50.PCX", "COMGLOW.PCX", "HUMGLOW.PCX"},
     {nullptr}},
    {"S26", "Trade", "SCN2697.BLK", "scn26.pcx", 3, {51, -1001, -1000}, 2, {51, 72}, 0, 0, tradelog_trade_screen,
     {"S26N00.PCX", "S26T00.PCX", "XT0000.PCX", "BAR00.PCX", "BAR01.PCX", "BAR02.PCX", "BAR03.PCX", "BAR04.PCX",
      "BAR05.PCX", "BAR06.PCX"},
     {nullptr}},
    {"SX2", "Edit Team", "default.blk", "scn02.pcx", 1, {-1000}, 0, {}, 0, 0, flufflog_default_screen, {nullptr},
     {nullptr}},
    {"S13", "Game Options", "scn13.blk", "scn13.pcx", 5, {41, 43, 46, 42, -1000}, 4, {41, 43, 46, 42}, 0, 0, options_game_options_screen,
     {"S13T00.PCX"}, {nullptr}},
    {"S15", "User Set Up", "scn15.blk", "scn15.pcx", 5, {26, 63, 64, 65, -1000}, 4, {63, 64, 65, 66}, 0, 0, userset_user_set_up_screen,
     {"S15z00.pcx", "S15z01.pcx", "S15i01.pcx", "S15i02.pcx", "S15i03.pcx", "S15i04.pcx", "S15i05.pcx", "S15i06.pcx",
      "S15i07.pcx", "S15i08.pcx"},
     {nullptr}},
    {"S16", "Player Control", "default.blk", "scn02.pcx", 2, {45, -1000}, 0, {}, 0, 0, flufflog_default_screen,
     {"scn16n00.pcx", "scn16a.pcx", "scn16b.pcx"}, {nullptr}},
    {"SX3", "*** GAME ***", "default.blk", "", 0, {}, 0, {}, 0, 0, menu_game_screen, {nullptr}, {nullptr}},
    {"SX4", "Pause Screen", "default.blk", "scn02.pcx", 8, {19, 20, 23, 22, 14, 47, 48, -1000}, 0, {}, 0, 0,
     flufflog_default_screen, {nullptr}, {nullptr}},
    {"SX5", "Replay", "default.blk", "scn02.pcx", 2, {49, -1000}, 0, {}, 0, 0, flufflog_default_screen, {nullptr},
     {nullptr}},
    {"SX6", "Substitution", "default.blk", "scn02.pcx", 2, {21, -1000}, 0, {}, 0, 0, flufflog_default_screen,
     {nullptr}, {nullptr}},
    {"SX7", "Subs", "default.blk", "scn02.pcx", 1, {-1000}, 0, {}, 0, 0, flufflog_default_screen, {nullptr},
     {nullptr}},
    {"SX8", "Team Stats", "default.blk", "scn02.pcx", 1, {-1000}, 0, {}, 0, 0, flufflog_default_screen, {nullptr},
     {nullptr}},
    {"SX9", "Player Stats", "default.blk", "scn02.pcx", 1, {-1000}, 0, {}, 0, 0, flufflog_default_screen, {nullptr},
     {nullptr}},
    {"S08", "Play Book", "scn0897.blk", "", 3, {-1001, -1001, -1000}, 2, {72, 40}, 0, 0, playbook_play_book_screen,
     {"S08T00.PCX", "S08N00.PCX", "S08N01.PCX", "S08N02.PCX", "S08N03.PCX", "PLAYBASE.PCX", "PLAYTMPL.PCX",
      "PLAYTMPL.PCX", "PLAYTMPL.PCX", "PLAYTMPL.PCX", "PLAYTMPL.PCX", "PLAYTMPL.PCX", "PLAYTMPL.PCX", "PLAYTMPL.PCX",
      "PLAYTMPL.PCX", "PLAYTMPL.PCX"},
     {nullptr}},
    {"SY1", "Set Audibles", "default.blk", "scn02.pcx", 1, {-1000}, 0, {}, 0, 0, flufflog_default_screen, {nullptr},
     {nullptr}},
    {"SY2", "Coin Toss", "scn16.blk", "", 0, {}, 3, {58, 59, 60}, 0, 0, cointoss_coin_toss_screen, {"s16n00.pcx", "grass.pcx"}, {nullptr}},
    {"SY3", "Win Lose Screen", "scn2297.blk", "scn22.pcx", 0, {}, 0, {}, 0, 0, winlose_win_lose_screen, {"0to9.pcx"}, {nullptr}},
    {"S23", "Play Off", "scn2397.blk", "scn23.pcx", 5, {45, 5, 14, 61, -1000}, 3, {45, 61, 71}, 0, 0, pofflog_play_off_screen,
     {"hilite.pcx", "s23c05.pcx", "s23c02.pcx", "s23c04.pcx", "s23c01.pcx", "s23c03.pcx", "s23t01.pcx", "simpop.pcx"},
     {nullptr}},
    {"S27", "Championship Screen", "scn2797.blk", "scn27.pcx", 2, {-1001, -1000}, 0, {}, 0, 0, champ_championship_screen,
     {"s27n00.pcx", "s27n01.pcx", "trophy01.pcx", "trophy02.pcx", "trophyhi.pcx", "defface.pcx", "vex.pcx", "kor.pcx",
      "databox3.pcx", "databox.pcx", "databox2.pcx", "trophi2.pcx"},
     {nullptr}},
    {"SXX", "Error", "default.blk", "scn02.pcx", 1, {-1000}, 0, {}, 0, 0, flufflog_default_screen, {nullptr},
     {nullptr}},
};

// Row n holds panel id n + 31, so the order of the rows is the numbering that the screens' button
// targets and preload lists use; a row inserted in the middle renumbers every panel after it. The
// main screen preloads 72, 31 and 33, which are rows 41, 0 and 2: the message box, the era chooser
// and the delete question. Its slot constants agree with one picture plus the parts for each of
// these in turn: 6 + 3 = 9 and 9 + 37 = 46. Changing the part count of the first two therefore
// means checking those constants too.
const PanelRecord panel_table[PANEL_COUNT] = {
    {"+Choose Era", "s00p00.pcx",
     {"s00p00c.pcx", "s00p00c.pcx", "s00p00c.pcx", "s00p00c.pcx", "era0000.prx", "era0001.prx", "era0002.prx",
      "era0003.prx", "era0004.prx", "era0005.prx", "era0006.prx", "era0007.prx", "era0008.prx", "era0009.prx",
      "era0010.prx", "era0011.prx", "era0012.prx", "era0013.prx", "era0014.prx", "era0015.prx", "era0016.prx",
      "era0017.prx", "era0018.prx", "era0019.prx", "era0020.prx", "era0021.prx", "era0022.prx", "era0023.prx",
      "era0024.prx", "era0025.prx", "era0026.prx", "era0027.prx", "era0028.prx", "era0029.prx", "era0030.prx",
      "era000a.prx"}},
    {"+Resume Game", "PLACEPOP.PCX", {nullptr}},
    {"+Delete Season", "s00p01.pcx", {"yes.pcx", "no.pcx", "cancel.pcx", "numbers.pcx"}},
    {"+New/Load Season", "s02p00.pcx", {"ovalbut.pcx", "ovalbut.pcx", "ovalbut.pcx", "ovalbut.pcx"}},
    {"+Buy", "s06p00.pcx", {"buy.pcx", "sell.pcx", "cancel.pcx", "texthi.pcx", "sold.pcx"}},
    {"+Sell", "placepop.pcx", {nullptr}},
    {"+Position/Scope", "PLACEPOP.PCX", {nullptr}},
    {"+New Schedule", "placepop.pcx", {nullptr}},
    {"+Load Playbook", "s08p00.pcx", {"bload.pcx", "bcancel.pcx"}},
    {"+Change Audible Color", "s08p01.pcx",
     {"ovalbut.pcx", "ovalbut.pcx", "ovalbut.pcx", "ovalbut.pcx", "newpal.pcx", "oldpal.pcx"}},
    {"+Camera Position", "S13P00.PCX",
     {"OK.PCX", "CANCEL.PCX", "THUMB.PCX", "THUMB2.PCX", "CAMFLAG0.PCX", "CAMFLAG1.PCX", "CAMFLAG2.PCX"}},
    {"+kSoundPop", "S13P03.PCX",
     {"OK.PCX", "CANCEL.PCX", "THUMB.PCX", "THUMB2.PCX", "S13P04B1.PCX", "S13P04A1.PCX", "S13P04A2.PCX",
      "S13P04A3.PCX", "S13P04A4.PCX"}},
    {"+kWeatherPop", "S13P01.PCX",
     {"OK.PCX", "CANCEL.PCX", "THUMB.PCX", "THUMB2.PCX", "TEMPBAR0.PCX", "TEMPBAR1.PCX", "TEMPBAR2.PCX",
      "TEMPBAR3.PCX", "TEMPBAR4.PCX", "WIND0.PCX", "WIND1.PCX", "WIND2.PCX", "MOIST0.PCX", "MOIST1.PCX",
      "MOIST2.PCX"}},
    {"+kControlPop", "", {nullptr}},
    {"+kGamePlayPop", "s03p00.pcx", {"ovalbut.pcx", "ovalbut.pcx", "ovalbut.pcx"}},
    {"+kGamePlayPop2", "S13P02.PCX",
     {"OK.PCX", "CANCEL.PCX", "THUMB.PCX", "THUMB2.PCX", "S13P03A1.PCX", "S13P03A2.PCX", "S13P03A3.PCX",
      "S13P03A4.PCX", "S13P02C1.PCX", "S13P02C2.PCX", "S13P02C3.PCX", "S13P02C4.PCX", "kludge.pcx", "kludge.pcx",
      "kludge.pcx", "kludge.pcx", "S13P02E1.PCX", "S13P02E2.PCX", "S13P02E3.PCX"}},
    {"+Save Game", "PLACEPOP.PCX", {nullptr}},
    {"+Time Out", "PLACEPOP.PCX", {nullptr}},
    {"+Replay Camera", "PLACEPOP.PCX", {nullptr}},
    {"+Drop Down", "PLACEPOP.PCX", {nullptr}},
    {"+Choose Team", "S26P00.PCX", {"S26P01B1.PCX", "S26P01B2.PCX"}},
    {"+Sign Player", "s07p01.pcx", {nullptr}},
    {"+Release Player", "PLACEPOP.PCX", {nullptr}},
    {"+Edit Player", "s07p00.pcx",
     {"boxselh.pcx", "namesel.pcx", "S07z02.PCX", "S07z03.PCX", "S07z00.PCX", "S07z01.PCX"}},
    {"+Keyboard", "TEXTENTH.PCX", {nullptr}},
    {"+New League", "s04p00.pcx", {"ovalbut.pcx", "ovalbut.pcx", "ovalbut.pcx", "ovalbut.pcx"}},
    {"+Load Schedule", "s05p00.pcx",
     {"ovalbut.pcx", "ovalbut.pcx", "ovalbut.pcx", "ovalbut.pcx", "ovalbut.pcx", "ovalbut.pcx"}},
    {"+kCoinToss", "s16p00.pcx", {"s16p00a.pcx", "s16p00a.pcx"}},
    {"+kCoinTossChoice", "s16p01.pcx", {"s16p00a.pcx", "s16p00a.pcx"}},
    {"+kNorthSouthChoice", "s16p02.pcx",
     {"s16p00b.pcx", "s16p00b.pcx", "arro0000.pcx", "arro0001.pcx", "arro0002.pcx", "arro0003.pcx", "arro0004.pcx",
      "arro0005.pcx", "arro0006.pcx", "arro0007.pcx"}},
    {"+kResetPop", "s03p01.pcx", {"ok.pcx", "cancel.pcx"}},
    {"+kDraftStatus", "s11p01.pcx", {"ok.pcx"}},
    {"+kTeamSelectionPop", "s15n00.pcx", {"grav.pcx", "keyb.pcx"}},
    {"+kUserProfilePop", "s15n01.pcx", {"s15z07.pcx", "s15z08.pcx", "s15z06.pcx", "high2.pcx"}},
    {"+kTeamMatchPop", "s15n02.pcx", {nullptr}},
    {"+kEditUserProfilePop", "s15n03.pcx", {"s15z09.pcx", "s15z10.pcx"}},
    {"+LL Scope", "zgeneric.pcx", {"ovalbut.pcx", "ovalbut.pcx", "ovalbut.pcx"}},
    {"+Reduce Roster", "s03p02.pcx", {"ok.pcx", "auto.pcx", "cancel.pcx"}},
    {"+Reduce Roster2", "s07p02.pcx", {"ok.pcx", "auto.pcx", "cancel.pcx"}},
    {"Stat Category", "s14p00.pcx", {"s14p00c.pcx", "s14p00c.pcx", "s14p00c.pcx", "s14p00c.pcx", "s14p00c.pcx"}},
    {"+kChamp", "champ60.pcx", {nullptr}},
    {"+Message", "xmess.pcx", {"xmessb1.pcx", "xmessb2.pcx"}},
};
// clang-format on

const PanelRecord* flufflog_panel(int32_t id) {
    // Screens and panels share one number space, so a button target can be passed here unsorted:
    // screens 0-30 and the negative targets come back as null. The range test has to stand before
    // the subtraction, since id 30 would give row -1 and id 73 row 42, both outside the table. Id
    // 45, for example, gives row 14, and id 72 gives the last row, 41. The result points into the
    // constant table, so the caller neither frees nor changes it.
    return id >= PANEL_FIRST && id <= PANEL_LAST ? &panel_table[id - PANEL_FIRST] : nullptr;
}
