/*
 * Holds the global state of a match, which the game code reads and writes directly, together with
 * the functions that bring it to its starting values. The initialisers cover the time before the
 * first match; match_state_reset then restores most of the state and has reset_side set up both
 * sides. Settings such as the quarter length, screen size and playbook owners are left as they
 * stand. A few timer and notice flags are cleared separately by match_state_reset_latches.
 * match_state_link_league gives the league database the addresses of some of these variables, so
 * both work on the same values.
 */
#include "Game/match_state.h"

#include <cstring>

#include "Game/engine.h"
#include "leaguedb/fatigue.h"

// clang-format off
FieldObject FieldObjects[OBJECT_COUNT] = {};
// A role, not a team: lineup_swap_possession changes which team it describes. Its player and
// object pointers are null until match_state_reset has run.
SideState Offence = {};
SideState Defence = {};
// Working copies of the roster players on the field, with speed and acceleration already converted
// by lineup_load_field_players. They are not the place for lasting changes to a player.
InGamePlayer FieldPlayers[PLAYER_OBJECTS] = {};
int32_t PlayerState[OBJECT_COUNT] = {};
// Which of his chase points a player is on, counted from the start of his own group in the side's
// Chase array.
int32_t ChasePointNum[PLAYER_OBJECTS] = {};
// An escort gives up a blocking target whose entry is zero and looks for another.
int32_t ProcessAI[PLAYER_OBJECTS] = {};
int32_t Moveable[OBJECT_COUNT] = {};
// The number of the controller steering each player, or -1 for the computer. Zero is a real
// controller, so the zeros here are not a neutral state; match_state_reset writes -1.
int32_t PlayerControlFlags[PLAYER_OBJECTS] = {};
int32_t AnimCurrent[OBJECT_COUNT] = {};
int32_t AnimPrevious[OBJECT_COUNT] = {};
int32_t AnimRestart[OBJECT_COUNT] = {};
int32_t AnimSequence[OBJECT_COUNT] = {};
int32_t AnimFrameIndex[OBJECT_COUNT] = {};
int32_t AnimDone[OBJECT_COUNT] = {};
int32_t AnimNumber[OBJECT_COUNT] = {};
int32_t ControllerDevice[MAX_CONTROLLERS] = {};
int32_t ControllerTeam[MAX_CONTROLLERS] = {};
// Sized by players, but lineup_assign_controllers indexes it by controller number and stores the
// slot that controller steers.
int32_t Controlled[PLAYER_OBJECTS] = {};
int32_t HumanControllers = 2;
ControllerBits ControllerInput[MAX_CONTROLLERS] = {};
ControllerBits ControllerPrevInput[MAX_CONTROLLERS] = {};
ControllerBits ControllerAllInput = 0;
ControllerBits ControllerAllPrevInput = 0;
int32_t Down = 1;
int32_t Quarter = 1;
GameClockValue GameClock = {};
int32_t PlayClockSec = PLAY_CLOCK_START;
int32_t BallX = 0;
int32_t BallY = 0;
int32_t BallYrdLine = 50;
int32_t FirstDownMarkerX = 0;
int32_t FirstDownMarkerYrdLine = 0;
int32_t Home_Score = 0;
int32_t Visitor_Score = 0;
int32_t GameType = 0;
int32_t Playoff = 0;
// Zero selects the restricted substitution rules used in the lineup code.
int32_t Era = 0;
int16_t Stadium = 65;
int32_t TypeofPlay = 0;
int32_t Off_Form = 0;
int32_t Off_play = 0;
int32_t Def_Form = 0;
int32_t Def_play = 0;
uint32_t OffPlayCalled = 0;
uint32_t DefPlayCalled = 0;
int32_t PlaychosenOff = 0;
int32_t PlaychosenDef = 0;
int32_t PlayCalled = 0;
int32_t Set = 0;
int32_t Snap = 0;
// Nonzero means the play has ended, and the value tells how: ai_returner_touchback stores 17 when
// the returner downs the ball.
int32_t PlayIsOver = 0;
int32_t Reset = 0;
int32_t OffSlotType[SIDE_PLAYERS] = {};
int32_t OffSlotTag[SIDE_PLAYERS] = {};
int32_t DefSlotType[SIDE_PLAYERS] = {};
int32_t DefSlotTag[SIDE_PLAYERS] = {};
// Starting at 1 matters: it makes the first selection clear PreviousLineup, whose zeros would
// otherwise name roster entry 0 in every slot.
int32_t PeriodStartLineup = 1;
int32_t PreviousLineup[2][SIDE_PLAYERS] = {};
// An object number; the ball's own number means that nobody is carrying it.
int32_t PlayerWithBall = 22;
int32_t Ptarget = -1;
int32_t BallThrown = 0;
int32_t BallInAir = 0;
int32_t BallCaught = 0;
int32_t BallTurnover = 0;
int32_t BallIntercepted = -1;
int32_t DrawBall = 1;
// While set, kick coverage runs to the ball itself instead of the spot in BallTargetX and
// BallTargetY.
int32_t KickLoose = 0;
int32_t KickoffTouched = 0;
int32_t PassInFlight = 0;
// In 16.16 like the object positions, so readers take the whole part before comparing it with
// field coordinates.
int32_t BallTargetX = 0;
int32_t BallTargetY = 0;
int32_t SimMode = 0;
int32_t RawDT = 0;
int32_t TrueFps = 60;
int32_t DTMod = 0;
int32_t GameUnderway = 0;
int32_t FrameCount = 0;
int32_t ScreenWidth = 640;
int32_t ScreenHeight = 480;
uint32_t TimerPreviousMs = 0;
int32_t TimerHasPrevious = 0;
int32_t MatchEnded = 0;
int32_t MatchQuit = 0;
int32_t MatchAborted = 0;
int32_t HudFontReload = 0;
int32_t PaletteEnabled = 0;
int32_t CaptureCounter = 0;
int32_t HomePlaybookOwner = 6;
int32_t AwayPlaybookOwner = 6;
int32_t HomeTeamSetting = 65;
int32_t AwayTeamSetting = 53;
int32_t ButtonScheme = 1;
int32_t FirstKickingTeam = 1;
int32_t SwitchToReceiver = 1;
int32_t CatchControl = 0;
int32_t FirstTick = 0;
int32_t QuarterMinutes = 15;
int32_t WindDir = 0;
int32_t WindSpeed = 0;
int32_t WeatherCode = 0;
int32_t WeatherOn = 0;
int32_t PlayByPlayOn = 0;
int32_t HashMarkDistance = 99;
int32_t SoundOff = 1;
int32_t SkipBetweenWait = 1;
int32_t SpecialRowsMode = -1;
int32_t KickoffPending = 1;
int32_t TryPlay = 0;
int32_t SafetyKickPending = 0;
int32_t SafetyKick = 0;
int32_t FreeKickPlay = 0;
int32_t BetweenPlaysTimer = 0;
int32_t StuckTimer = 0;
int32_t WhistleBlown = 0;
int32_t CarrierWasInField = 0;
int32_t LastToucher = -1;
int32_t Tackler = -1;
int32_t CarrierStartX = 0;
int32_t PasserSlot = -1;
int32_t CameraTurn = 0;
int32_t EndOfPeriod = 0;
int32_t ClockStopRequest = 0;
int32_t ClockStopUntilSnap = 0;
int32_t ClockStopped = 0;
int32_t PlayClockStopped = 0;
int32_t ClockHasRun = 0;
int32_t PenaltyNoticeStarted = 0;
char InjuryNoticeText[64] = {};
// The database link passes this buffer as a bare pointer without its size, so the check ties the
// array to the length constant at build time.
static_assert(sizeof InjuryNoticeText == INJURY_NOTICE_TEXT);
int32_t InjuryNoticeShown = 0;
int32_t InjuryNoticeAway = 0;
int32_t InjuryNoticeTimer = 0;
int32_t InjuryNoticeArmed = 0;
int32_t SuddenDeath = 0;
int32_t PenaltyCode = 0;
int32_t PenaltyShown = 0;
int32_t PenaltySpotX = 0;
int32_t PenaltyTimer = 0;
int32_t EndOfPeriodPending = 0;
int32_t TwoMinuteWarningGiven = 0;
int32_t TimeoutCalled = 0;
int32_t KeepPlayClock = 0;
int32_t ClockHold = 0;
int32_t WindX = 0;
int32_t WindY = 0;
int32_t HandoffTimer = 0;
int32_t ComputerTimeoutTaken = 0;
int32_t KickOutX = 0;
int32_t PasserReady = 0;
int32_t HandoffDone = 0;
int32_t SnapDone = 0;
int32_t PassTargetSet = 0;
int32_t CoverageReleased = 0;
int32_t BackCovered[SIDE_PLAYERS] = {};
int32_t FumbleThisPlay = 0;
int32_t FumbleLoose = 0;
int32_t LooseBallTurnover = 0;
int32_t PuntFielded = 0;
int32_t PuntRecoveredBack = 0;
int32_t KickoffRecoveredBack = 0;
int32_t KickMeterSwinging = 0;
int32_t BlockTarget[PLAYER_OBJECTS] = {};
int32_t ReplayReady = 0;
int32_t CameraTurned = 0;
int32_t CameraEndsSwapped = 0;
int32_t CameraHalfTime = 0;
int32_t ContactActive = 0;
int32_t SnapPending = 0;
int32_t PassReceivers[3] = {};
int32_t SelectedReceiver = 0;
int32_t ThrowHoldFrames = 0;
// 0 shows names, 1 the offence's fatigue meters, and any other value the defence's.
int32_t LabelMode = 0;
int32_t CoinTossPending = 0;
int32_t KickMeterOn = 0;
int32_t ReplayMode = 0;
int32_t CameraReplay = 0;
int32_t MenuOpen = 0;
int32_t MenuShown = 0;
int32_t PauseRequest = 0;
int32_t TimeoutRequest = 0;
int32_t TimeoutScreen = 0;
int32_t TimeoutHold = 0;
int32_t DebugLine = 0;
int32_t DebugPage = 0;
int32_t DebugPageShown = 0;
int32_t AIPause = 0;
int32_t MenuController = 0;
int32_t StadiumShown = 1;
int32_t CameraMode = 0;
int32_t CameraSetting1 = 0;
int32_t CameraSetting2 = 0;
int32_t CameraFollow = -1;
int32_t DrawListSetting = 0;
PositionSnapshot ViewPositions = {};
int32_t draw_order[DRAW_ORDER_COUNT] = {};
int32_t ObjectViewPoints[OBJECT_COUNT][3] = {};
int32_t GoalpostViewPoints[2][GOALPOST_VERTICES][3] = {};
// clang-format on

namespace {

// The entries are matched by position, so their order must follow the fields of PlayerdbMatchLink.
// They are addresses, not values: Offence.StartIndex, for one, stays right after a change of
// possession. The table is static because its address is handed out.
const PlayerdbMatchLink g_link = {
    &GameType,
    &Era,
    &HomePlaybookOwner,
    &AwayPlaybookOwner,
    &Reset,
    &SkipBetweenWait,
    &SpecialRowsMode,
    playcall_restore_playbook,  // the working play tables refilled from the loaded ones
    &SimMode,
    OffSlotType,
    &Offence.StartIndex,
    InjuryNoticeText,
    &InjuryNoticeShown,
    &InjuryNoticeAway,
    &InjuryNoticeTimer,
    &InjuryNoticeArmed,
    &PeriodStartLineup,
};

// Team 0 starts with direction 0 and the first eleven objects, team 1 with direction 4 and the
// next eleven. The memset also wipes the chase points, so it must come first, and the pointers
// need StartIndex to be set.
void reset_side(SideState& side, int32_t team) {
    std::memset(&side, 0, sizeof side);
    side.Team = team;
    side.Human = 0;
    side.Direction = team == 0 ? 0 : 4;
    side.StartIndex = team == 0 ? 0 : SIDE_PLAYERS;
    side.PlayType = team == 0 ? 21 : 33;
    // No human captain yet; zero would mean controller 0.
    side.Captain = -1;
    side.FirstPlayer = &FieldPlayers[side.StartIndex];
    side.FirstObject = &FieldObjects[side.StartIndex];
}

}  // namespace

void match_state_link_league() { playerdb_set_match_link(&g_link); }

// Prepares a new match. QuarterMinutes must already be set, since the clock is computed from it.
// The field players are left blank until a lineup is loaded.
void match_state_reset() {
    std::memset(FieldObjects, 0, sizeof FieldObjects);
    // Friction is the one object field that does not start at zero, so it is set after the
    // clearing.
    for (FieldObject& o : FieldObjects) o.Friction = 5;
    std::memset(FieldPlayers, 0, sizeof FieldPlayers);
    reset_side(Offence, 0);
    reset_side(Defence, 1);

    for (int32_t i = 0; i < OBJECT_COUNT; ++i) {
        PlayerState[i] = 1;
        Moveable[i] = 1;
        AnimCurrent[i] = AnimPrevious[i] = AnimRestart[i] = AnimSequence[i] = 0;
        AnimFrameIndex[i] = AnimDone[i] = AnimNumber[i] = 0;
    }
    for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
        ChasePointNum[i] = 0;
        ProcessAI[i] = 1;
        PlayerControlFlags[i] = -1;
        Controlled[i] = 0;
    }
    std::memset(ControllerInput, 0, sizeof ControllerInput);
    std::memset(ControllerPrevInput, 0, sizeof ControllerPrevInput);
    ControllerAllInput = ControllerAllPrevInput = 0;

    Down = 1;
    Quarter = 1;
    // Whole minutes in 16.16: a 15-minute quarter starts at 983040.
    GameClock = {QuarterMinutes << 16, 0};
    PlayClockSec = PLAY_CLOCK_START;
    BallX = BallY = 0;
    BallYrdLine = 50;
    FirstDownMarkerX = 0;
    FirstDownMarkerYrdLine = 50;
    Home_Score = Visitor_Score = 0;

    TypeofPlay = 21;
    Off_Form = Off_play = Def_Form = Def_play = 0;
    OffPlayCalled = DefPlayCalled = 0;
    PlaychosenOff = PlaychosenDef = PlayCalled = Set = Snap = PlayIsOver = 0;
    Reset = 1;

    std::memset(OffSlotType, 0, sizeof OffSlotType);
    std::memset(OffSlotTag, 0, sizeof OffSlotTag);
    std::memset(DefSlotType, 0, sizeof DefSlotType);
    std::memset(DefSlotTag, 0, sizeof DefSlotTag);
    std::memset(InjuryNoticeText, 0, sizeof InjuryNoticeText);
    InjuryNoticeShown = InjuryNoticeAway = InjuryNoticeTimer = InjuryNoticeArmed = 0;
    PeriodStartLineup = 1;
    for (auto& lineup : PreviousLineup) {
        // -1 marks an empty slot, since 0 is a valid roster index.
        for (int32_t& index : lineup) index = -1;
    }

    PlayerWithBall = BALL_OBJECT;
    Ptarget = -1;
    BallThrown = BallInAir = BallCaught = BallTurnover = 0;
    BallIntercepted = -1;
    DrawBall = 1;
    KickLoose = KickoffTouched = PassInFlight = 0;
    BallTargetX = BallTargetY = 0;

    GameUnderway = 0;
    FrameCount = 0;
    // Of the flags for the match's end only this one is cleared; MatchEnded and MatchAborted keep
    // their values.
    MatchQuit = 0;

    SkipBetweenWait = 1;
    SpecialRowsMode = -1;
    KickoffPending = 1;
    TryPlay = SafetyKickPending = SafetyKick = FreeKickPlay = 0;
    BetweenPlaysTimer = StuckTimer = 0;
    WhistleBlown = CarrierWasInField = 0;
    LastToucher = -1;
    CarrierStartX = 0;
    PasserSlot = -1;
    CameraTurn = 0;
    EndOfPeriod = 0;
    ClockStopRequest = ClockStopUntilSnap = ClockStopped = PlayClockStopped = SuddenDeath = 0;
    PenaltyCode = PenaltyShown = PenaltySpotX = PenaltyTimer = 0;
    EndOfPeriodPending = TwoMinuteWarningGiven = TimeoutCalled = KeepPlayClock = ClockHold = 0;
    // The wind's components are cleared, but WindDir, WindSpeed and the weather settings are kept.
    WindX = WindY = HandoffTimer = ComputerTimeoutTaken = KickOutX = 0;
    PasserReady = HandoffDone = SnapDone = PassTargetSet = CoverageReleased = 0;
    std::memset(BackCovered, 0, sizeof BackCovered);
    FumbleThisPlay = FumbleLoose = LooseBallTurnover = PuntFielded = PuntRecoveredBack = KickoffRecoveredBack = 0;
    KickMeterSwinging = ReplayReady = CameraTurned = CameraEndsSwapped = CameraHalfTime = 0;
    // Neither 0, which is a player's number, nor the usual -1 is used as the starting value here.
    for (int32_t& t : BlockTarget) t = -2;
    ContactActive = SnapPending = 0;
    // -1 means no receiver is marked; label_receivers skips such entries, while 0 would label the
    // player in slot 0.
    PassReceivers[0] = PassReceivers[1] = PassReceivers[2] = -1;
    SelectedReceiver = 0;
    ThrowHoldFrames = 2;
    LabelMode = 0;
    CoinTossPending = 0;
    KickMeterOn = ReplayMode = CameraReplay = 0;
    MenuOpen = MenuShown = PauseRequest = TimeoutRequest = TimeoutScreen = TimeoutHold = 0;
    DebugLine = DebugPage = DebugPageShown = AIPause = 0;
    MenuController = 0;
    hud_overlays_reset();
    CameraFollow = -1;

    std::memset(&ViewPositions, 0, sizeof ViewPositions);
    // Starts as the identity, so the list names each entry exactly once from the first frame.
    for (int32_t i = 0; i < DRAW_ORDER_COUNT; ++i) draw_order[i] = i;
    std::memset(ObjectViewPoints, 0, sizeof ObjectViewPoints);
    std::memset(GoalpostViewPoints, 0, sizeof GoalpostViewPoints);
}

// match_state_reset touches none of these five, so a caller wanting a complete restart has to call
// both functions.
void match_state_reset_latches() {
    TimerHasPrevious = 0;
    TimerPreviousMs = 0;
    CatchControl = 0;
    ClockHasRun = 0;
    PenaltyNoticeStarted = 0;
}
