// The state of one match: the 23 moving objects of the field, the two sides of the ball with
// their action scripts, the per-object and per-controller arrays, and the named globals that hold
// the game situation, the play in progress, the ball and the run of the match. The engine is
// single-threaded and all of this is plain global data, named as the debug pages print it.
//
// Units: positions, velocities, forces and most times are 16.16 fixed point; a unit of length
// is a tenth of a yard; x runs along the field (goal lines at -500 and +500), y across it
// (sidelines at -300 and +300). Object 0-10 are always the home team, 11-21 the away team, 22
// the ball. The whole part of a 16.16 value is taken with an arithmetic shift (fixed_whole),
// which rounds toward minus infinity, in every box and near test.
//
// Names: where a thing is known by two names, this one is used throughout (the other in
// brackets is not used anywhere):
//   ControllerInput / ControllerPrevInput   (not ControllerNow / ControllerPrev)
//   PlayerState                             (not ActionState)
//   TryPlay                                 (not ConversionTry)
//   Tackler                                 (not TacklerIndex)
//   FirstKickingTeam                        (not OpeningKicker)
//   PassReceivers                           (not ReceiverSlots)
//   SnapPending                             (not SnapOrdered)
//   CarrierStartX                           (not CatchSpotX)
//   ThrowHoldFrames                         (not PassButtonFrames)
//   engine_end_of_tick                      (not statepack_update)
//   ball_throw                              (not ball_launch_pass)
//   gamefont_free_all                       (not gamefont_unload_all)
//   view_snapshot_positions                 (not view_snapshot)
//   view_build_persp_table                  (not view_init_depth_table)
//   engine_set_palette_rgb, engine_apply_palette (not palette_set_rgb, palette_apply)
//   hud_build_reciprocals                   (not render_init_reciprocals)
//   recip_table                             (not ReciprocalTable)
//   raster_tri_opaque, raster_tri_opaque_clip, raster_tri_masked, raster_tri_masked_clip,
//   raster_tri_shadow, raster_tri_shadow_clip (not raster_triangle_opaque,
//                                            raster_triangle_opaque_clipped,
//                                            raster_triangle_transparent,
//                                            raster_triangle_transparent_clipped,
//                                            raster_shadow_triangle, raster_shadow_triangle_clipped)
//   HomeTeamId, AwayTeamId, Stadium         (not TeamIds)
//   WeatherCode                             (not weather_code; the weather's own wind_speed is
//                                            another value than the rules' WindSpeed)
//   gamefont_draw_centred, gamefont_draw_centred_into (not gamefont_draw_text_boxed,
//                                            gamefont_draw_text_into)
//   stats_open_player_list, stats_close_player_list, stats_reset_team_stats (not
//                                            stats_begin_player_list, stats_end_player_list,
//                                            stats_reset_team_page)
//   snow_init, snow_free, rain_init, rain_free (not snow_start, snow_stop, rain_start, rain_stop)
//   fieldpal_fade_step                      (not fieldpal_step)
//   Offence.Human / Defence.Human           (printed as Off_Human / Def_Human)
//   Offence.Direction / Defence.Direction   (printed as OffDirection / DefDirection)
#pragma once
#include <cstdint>

#include "leaguedb/ingame.h"  // Teams, InGamePlayer, HomeTeamId, AwayTeamId, EraTeamBounds
#include "platform/joystick.h"
#include "platform/timer.h"  // DT, DT60: the platform's frame time, which the match's timer writes

// --- limits ---------------------------------------------------------------------------------
constexpr int32_t OBJECT_COUNT = 23;  // 22 players and the ball
constexpr int32_t PLAYER_OBJECTS = 22;
constexpr int32_t BALL_OBJECT = 22;  // also "nobody" for PlayerWithBall
constexpr int32_t SIDE_PLAYERS = 11;
constexpr int32_t CHASE_PER_PLAYER = 10;
constexpr int32_t CHASE_POINTS = SIDE_PLAYERS * CHASE_PER_PLAYER;  // 110
constexpr int32_t MAX_CONTROLLERS = 8;
constexpr int32_t KEYBOARD_CONTROLLER_DEVICE = 22;

constexpr int32_t FIELD_GOAL_LINE = 500;  // -500 < x < 500 is the field of play
constexpr int32_t FIELD_END_LINE = 600;
constexpr int32_t FIELD_SIDELINE = 300;
constexpr int32_t PLAYER_CLAMP_X = 655;  // player positions, every tick
constexpr int32_t PLAYER_CLAMP_Y = 355;
constexpr int32_t CHASE_CLAMP_X = 580;  // chase-point targets, when a play is set up
constexpr int32_t CHASE_CLAMP_Y = 290;  // also chase-point Ypos when executed
constexpr int32_t STEER_CLAMP_X = 590;

constexpr int32_t FIXED_ONE = 0x10000;          // 1.0 in 16.16
constexpr int32_t PLAY_CLOCK_START = 40 << 16;  // 40 s
constexpr int32_t DT_SIMULATION = 4096;         // 1/16 s
constexpr int32_t DT_MIN = 1092;                // 1/60 s
constexpr int32_t DT_MAX = 16383;               // 1/4 s

// The whole units of a 16.16 value: an arithmetic shift, toward minus infinity (-0.5 gives -1).
constexpr int32_t fixed_whole(int32_t v) { return v >> 16; }
// Yard-line number 0-50 of an x in whole units: 50 - |x| / 10, the division truncated.
constexpr int32_t yard_line_of(int32_t x) { return 50 - (x < 0 ? -x : x) / 10; }

// --- records --------------------------------------------------------------------------------

// One moving object: a player or the ball.
struct FieldObject {
    int32_t ForceX, ForceY, ForceZ;  // force of this tick; the motion step clears it
    int32_t AccelX, AccelY, AccelZ;  // acceleration of the last step
    int32_t VelX, VelY, VelZ;        // units per 1/60 s
    int32_t PosX, PosY, PosZ;        // units
    int32_t Mass;                    // weight in pounds / 32; 0: not integrated
    int32_t DriveForce;              // force of the legs along one axis
    int32_t DiagonalForce;           // along each axis when moving diagonally (x 0.707)
    int32_t TopSpeed;                // speed limit of the motion step
    int32_t AccelFactor;             // acceleration rating, scaled
    int32_t Friction;                // divisor of the per-step velocity loss; 5 between plays
    int32_t Burst;                   // a burst of speed is running
    int32_t BurstTimer;              // time left of the burst (8192 when it starts)
    uint16_t Facing;                 // direction code 0-7 of the last non-zero velocity
};

// One step of a player's script: the play files' 12-byte route record.
struct ChasePoint {
    int16_t Xpos;      // units, absolute field x once the play is set up
    int16_t Ypos;      // units, clamped to +-290 when executed
    int16_t Speed;     // speed code
    int16_t Action;    // action code
    int16_t ActParam;  // per-action parameter; 0 in files
    int16_t ActState;  // per-action progress; 0 in files
};
static_assert(sizeof(ChasePoint) == 12);

// One side of the ball.
struct SideState {
    int32_t Team;                    // 0 home, 1 away
    int32_t Human;                   // played by at least one human controller
    int32_t Direction;               // attack direction 0 (towards -500) or 4 (towards +500)
    int32_t StartIndex;              // first object of the side: 0 home, 11 away
    int32_t PlayType;                // the side's play type; the offence's is TypeofPlay
    int32_t Captain;                 // the side's first human controller, -1 none
    ChasePoint Chase[CHASE_POINTS];  // slot s owns points 10 s to 10 s + 9
    InGamePlayer* FirstPlayer;       // FieldPlayers entry of object StartIndex
    FieldObject* FirstObject;        // FieldObjects entry of object StartIndex
};

// The game clock: minutes and seconds left in the period, both 16.16.
struct GameClockValue {
    int32_t Minutes;
    int32_t Seconds;
};

// --- objects and sides ----------------------------------------------------------------------
extern FieldObject FieldObjects[OBJECT_COUNT];
extern SideState Offence;  // the side with the ball
extern SideState Defence;
extern InGamePlayer FieldPlayers[PLAYER_OBJECTS];  // the on-field copies whose ratings the match uses

// --- per-object arrays (entry 22 of the 23-entry arrays is the ball) ------------------------
extern int32_t PlayerState[OBJECT_COUNT];      // requested action state: 1 stand, 4 run, 43, 44, 47 ...
extern int32_t ChasePointNum[PLAYER_OBJECTS];  // current chase point 0-9
extern int32_t ProcessAI[PLAYER_OBJECTS];
extern int32_t Moveable[OBJECT_COUNT];
extern int32_t PlayerControlFlags[PLAYER_OBJECTS];  // human controller driving it, -1 computer
extern int32_t AnimCurrent[OBJECT_COUNT];
extern int32_t AnimPrevious[OBJECT_COUNT];
extern int32_t AnimRestart[OBJECT_COUNT];
extern int32_t AnimSequence[OBJECT_COUNT];
extern int32_t AnimFrameIndex[OBJECT_COUNT];
extern int32_t AnimDone[OBJECT_COUNT];
extern int32_t AnimNumber[OBJECT_COUNT];

// --- per-controller arrays -------------------------------------------------------------------
extern int32_t ControllerDevice[MAX_CONTROLLERS];        // 0-21 a joystick, 22 the keyboard
extern int32_t ControllerTeam[MAX_CONTROLLERS];          // 0 home, 1 away (as assigned for the match)
extern int32_t Controlled[PLAYER_OBJECTS];               // per controller (8 used): the driven slot 0-10
extern int32_t HumanControllers;                         // 0-8 controllers in use
extern ControllerBits ControllerInput[MAX_CONTROLLERS];  // this frame's word of each controller
extern ControllerBits ControllerPrevInput[MAX_CONTROLLERS];
extern ControllerBits ControllerAllInput;  // all devices together
extern ControllerBits ControllerAllPrevInput;

// --- the game situation --------------------------------------------------------------------
extern int32_t Down;     // 1-4; 5 the offence has used its four downs
extern int32_t Quarter;  // 1-4, 5 and above overtime periods
extern GameClockValue GameClock;
extern int32_t PlayClockSec;  // 16.16 s, 40 when reset
extern int32_t BallX;         // spot of the ball in units; the line of scrimmage
extern int32_t BallY;
extern int32_t BallYrdLine;
extern int32_t FirstDownMarkerX;
extern int32_t FirstDownMarkerYrdLine;
extern int32_t Home_Score;
extern int32_t Visitor_Score;
extern int32_t GameType;  // 0 exhibition, 1 season, 2 playoff
extern int32_t Playoff;   // GameType is 2
extern int32_t Era;       // rules era of the match, 0-3 (1932, 1950, 1968, 1997)
extern int16_t Stadium;   // 0-76
// HomeTeamId, AwayTeamId: the team ids of the loaded teams (leaguedb/ingame.h).

// --- the play ---------------------------------------------------------------------------------
extern int32_t TypeofPlay;  // 1 RUN, 2 PASS, 20 PUNT, 21 KICKOFF, 210/2100 onside, 22 FG; defence 10, 30-33 ...
extern int32_t Off_Form;
extern int32_t Off_play;
extern int32_t Def_Form;
extern int32_t Def_play;
extern uint32_t OffPlayCalled;  // goal bits of the situation the plays were called for
extern uint32_t DefPlayCalled;
extern int32_t PlaychosenOff;
extern int32_t PlaychosenDef;
extern int32_t PlayCalled;  // both plays are called; the players may line up
extern int32_t Set;         // all 22 stand on their line-up points
extern int32_t Snap;
extern int32_t PlayIsOver;  // 0 while the play runs, else the play's result code
extern int32_t Reset;       // the play is over and the between-plays step runs

// The slots of the called plays and the lineup that fills them.
extern int32_t OffSlotType[SIDE_PLAYERS];  // player type of each offence slot of the play being run
extern int32_t OffSlotTag[SIDE_PLAYERS];   // 0 the play's first player of that type, 1 the second ...
extern int32_t DefSlotType[SIDE_PLAYERS];
extern int32_t DefSlotTag[SIDE_PLAYERS];
extern int32_t PeriodStartLineup;                // the next lineup is the first of a period
extern int32_t PreviousLineup[2][SIDE_PLAYERS];  // per team the players of the last lineup, -1 none

// --- the ball ----------------------------------------------------------------------------------
extern int32_t PlayerWithBall;  // object holding the ball, 22 nobody
extern int32_t Ptarget;         // offence slot of the pass target, -1 a throw-away
extern int32_t BallThrown;
extern int32_t BallInAir;
extern int32_t BallCaught;
extern int32_t BallTurnover;
extern int32_t BallIntercepted;  // object that intercepted, -1 none
extern int32_t DrawBall;
extern int32_t KickLoose;
extern int32_t KickoffTouched;
extern int32_t PassInFlight;
extern int32_t BallTargetX;  // 16.16
extern int32_t BallTargetY;

// --- the run of the match ------------------------------------------------------------------------
extern int32_t SimMode;  // nothing is drawn; time advances in fixed steps
extern int32_t RawDT;    // frame time before the high-rate correction (the clocks run on it)
extern int32_t TrueFps;
extern int32_t DTMod;
extern int32_t GameUnderway;  // the first snap or kick has been made; the clocks run from then on
extern int32_t FrameCount;
extern int32_t ScreenWidth;  // 640 x 480 or 320 x 240
extern int32_t ScreenHeight;
extern uint32_t TimerPreviousMs;  // time of the previous frame, valid while TimerHasPrevious
extern int32_t TimerHasPrevious;  // 0 until the first frame of the program's run
extern int32_t MatchEnded;        // the match run was ended by a quit; cleared when a match starts
extern int32_t MatchQuit;         // end the match loop at the next frame
extern int32_t MatchAborted;      // the window system ended the match; it does not count
extern int32_t HudFontReload;     // the in-game fonts are to be loaded again for the new screen size
extern int32_t PaletteEnabled;    // the engine may hand its palette copy to the display
extern int32_t CaptureCounter;    // running number of the screen captures

// --- settings of the match ----------------------------------------------------------------------
extern int32_t HomePlaybookOwner;  // 0-5 a user's playbook slot, 6 the team's own playbook
extern int32_t AwayPlaybookOwner;
extern int32_t HomeTeamSetting;  // team ids 0-76 from the settings
extern int32_t AwayTeamSetting;
extern int32_t ButtonScheme;      // 0 one button with directions, 1 four buttons
extern int32_t FirstKickingTeam;  // 0 or 1; set again by the coin toss
extern int32_t SwitchToReceiver;  // stored from the settings
extern int32_t CatchControl;      // kept from one match to the next when the settings lack it
extern int32_t FirstTick;         // the coming tick is the first of the match
extern int32_t QuarterMinutes;
extern int32_t WindDir;    // 0-7
extern int32_t WindSpeed;  // 0-24
extern int32_t WeatherCode;
extern int32_t WeatherOn;
extern int32_t PlayByPlayOn;
extern int32_t HashMarkDistance;  // 99 era 0, 56 eras 1 and 2, 35 era 3
extern int32_t SoundOff;          // in-game sound is off for this match

// --- play flow, clocks and overlays (owned by the tick, the rules and the overlays) -------------
extern int32_t SkipBetweenWait;  // the next between-plays step runs without its wait
extern int32_t SpecialRowsMode;  // which special-teams rows the play tables hold, -1 none
extern int32_t KickoffPending;
extern int32_t TryPlay;
extern int32_t SafetyKickPending;
extern int32_t SafetyKick;
extern int32_t FreeKickPlay;
extern int32_t BetweenPlaysTimer;  // 16.16 s
extern int32_t StuckTimer;         // 16.16 s
extern int32_t WhistleBlown;
extern int32_t CarrierWasInField;
extern int32_t LastToucher;
extern int32_t Tackler;  // object that made the last tackle; never reset
extern int32_t CarrierStartX;
extern int32_t PasserSlot;
extern int32_t CameraTurn;
extern int32_t EndOfPeriod;  // 3: the game has reached its end
extern int32_t ClockStopRequest;
extern int32_t ClockStopUntilSnap;
extern int32_t ClockStopped;
extern int32_t PlayClockStopped;
extern int32_t ClockHasRun;           // kept from one match to the next
extern int32_t PenaltyNoticeStarted;  // the penalty notice's start delay has run; kept likewise

// The injury notice (leaguedb/fatigue.h).
extern char InjuryNoticeText[64];  // INJURY_NOTICE_TEXT bytes
extern int32_t InjuryNoticeShown;
extern int32_t InjuryNoticeAway;   // the injured player is an away player
extern int32_t InjuryNoticeTimer;  // 16.16 s the notice has been up
extern int32_t InjuryNoticeArmed;  // set when a play is set up; the notice timer runs while set

extern int32_t SuddenDeath;
extern int32_t PenaltyCode;
extern int32_t PenaltyShown;
extern int32_t PenaltySpotX;
extern int32_t PenaltyTimer;           // 16.16 s the penalty notice has been up
extern int32_t EndOfPeriodPending;     // the clock ran out; the period ends once the play is over
extern int32_t TwoMinuteWarningGiven;  // in this half
extern int32_t TimeoutCalled;          // 0, or a time-out (team + 1) or the warning to announce
extern int32_t KeepPlayClock;          // the next between-plays step leaves the play clock alone
extern int32_t ClockHold;              // the offence has called its play, the defence not yet
extern int32_t WindX;                  // the wind vector of the ball flight
extern int32_t WindY;
extern int32_t HandoffTimer;          // 16.16 s left before the runner's blockers pursue
extern int32_t ComputerTimeoutTaken;  // the computer has called a time-out before this snap
extern int32_t KickOutX;              // whole-unit x where a kicked ball left the field
// Flags of the play's later steps (snap, coverage, ball, camera, replay) that the between-plays
// step clears.
extern int32_t PasserReady;
extern int32_t HandoffDone;
extern int32_t SnapDone;
extern int32_t PassTargetSet;
extern int32_t CoverageReleased;
extern int32_t BackCovered[SIDE_PLAYERS];
extern int32_t FumbleThisPlay;
extern int32_t FumbleLoose;
extern int32_t LooseBallTurnover;
extern int32_t PuntFielded;
extern int32_t PuntRecoveredBack;
extern int32_t KickoffRecoveredBack;
extern int32_t KickMeterSwinging;
extern int32_t BlockTarget[PLAYER_OBJECTS];  // -2 free
extern int32_t ReplayReady;
extern int32_t CameraTurned;
extern int32_t CameraEndsSwapped;  // a period ended: the camera turns to the new ends
extern int32_t CameraHalfTime;     // half time: the camera turns for the second half
extern int32_t ContactActive;
extern int32_t SnapPending;
extern int32_t PassReceivers[3];  // on-field slots that the called play marks
extern int32_t SelectedReceiver;
extern int32_t ThrowHoldFrames;
extern int32_t LabelMode;  // 0-2
extern int32_t CoinTossPending;
extern int32_t KickMeterOn;
extern int32_t ReplayMode;
extern int32_t CameraReplay;
extern int32_t MenuOpen;
extern int32_t MenuShown;
extern int32_t PauseRequest;
extern int32_t TimeoutRequest;
extern int32_t TimeoutScreen;
extern int32_t TimeoutHold;
extern int32_t DebugLine;
extern int32_t DebugPage;
extern int32_t DebugPageShown;
extern int32_t AIPause;
extern int32_t MenuController;
extern int32_t StadiumShown;
extern int32_t CameraMode;
extern int32_t CameraSetting1;
extern int32_t CameraSetting2;
extern int32_t CameraFollow;  // object the camera follows, -1 none
extern int32_t DrawListSetting;

// --- the renderer's copies ------------------------------------------------------------------------
constexpr int32_t DRAW_ORDER_COUNT = 31;  // 23 objects and 8 goalpost parts
struct PositionSnapshot {
    int32_t player_x[PLAYER_OBJECTS];  // whole units
    int32_t player_y[PLAYER_OBJECTS];
    int32_t player_facing[PLAYER_OBJECTS];  // 0-7
    int32_t ball_x, ball_y, ball_z;
};
extern PositionSnapshot ViewPositions;
extern int32_t draw_order[DRAW_ORDER_COUNT];  // far to near
// What the scene transform leaves for the depth sort every displayed frame, in camera space
// (16.16 x, y, z; z is the depth): each object's transformed reference point, and each goal's
// transformed goalpost vertices (post top, post foot, the crossbar's four corners, the left
// upright's top and foot, the right upright's top and foot), the goal at the negative goal line
// first.
constexpr int32_t GOALPOST_VERTICES = 10;
extern int32_t ObjectViewPoints[OBJECT_COUNT][3];
extern int32_t GoalpostViewPoints[2][GOALPOST_VERTICES][3];

// Sets every value above to its match-start value (the sides before the coin toss, the clocks
// at the quarter length, Reset 1 so that the first frame runs the between-plays step). The
// values that live from one match to the next (CatchControl, ClockHasRun, CaptureCounter, the
// settings) are left alone.
void match_state_reset();

// Forgets what is kept from one match to the next (the frame timer's previous time,
// CatchControl, ClockHasRun, the penalty notice's start delay), as at the program's start. The
// game never calls it: it is the one reset for tests that need a match as the first of a run.
void match_state_reset_latches();

// The side of a player object: 0 home (objects 0-10), 1 away (11-21).
constexpr int32_t object_team(int32_t object) { return object >= SIDE_PLAYERS ? 1 : 0; }

// Hands the match values that the league database reads to it. The program does this once at
// start-up; calling it again is harmless.
void match_state_link_league();
