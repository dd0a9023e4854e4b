// The human controllers' buttons: which handler a situation gives, what each button does there,
// that only presses act, the audible modes, the passer's throws, the carrier's and the
// defender's moves, and the coin-toss captain's buttons.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Game/engine.h"
#include "leaguedb/season.h"
#include "platform/debug.h"
#include "platform/random.h"

namespace {

// Controller numbers, used to index Controlled, ControllerTeam and the two input words. SetUp
// gives controller 0 team 0 and controller 1 team 1, so here the same number also picks the team.
constexpr int32_t OFF = 0;  // controller 0: the home team's captain, on offence
constexpr int32_t DEF = 1;  // controller 1: the visitors' captain, on defence

// Each test writes the global match state by hand, sends input through tick, and reads the same
// globals back; no frame of the match is run in between. As that state outlives a press, the loops
// that need a clean start for each case call SetUp again themselves, and those that don't carry
// their state from one case to the next.
class Buttons : public ::testing::Test {
protected:
    void SetUp() override {
        saved_prefs_ = statdb_prefs;
        std::memset(&statdb_prefs, 0, sizeof statdb_prefs);
        // The values below are written after the reset, so they hold whatever state it leaves.
        match_state_reset();
        SimMode = 1;
        winmain_set_debug_sink([](const char*) {});
        for (InGameTeam& t : Teams) {
            std::memset(&t, 0, sizeof t);
            for (int32_t& s : t.on_field) s = -1;
        }
        Teams[0].Off = Teams[1].Def = 1;
        Teams[0].Human = Teams[1].Human = 1;
        Offence.Human = Defence.Human = 1;
        Offence.Direction = 0;
        Defence.Direction = 4;
        lineup_load_field_players();
        HumanControllers = 2;
        ControllerTeam[OFF] = 0;
        ControllerTeam[DEF] = 1;
        Offence.Captain = OFF;
        Defence.Captain = DEF;
        // Needs HumanControllers, ControllerTeam and both captains set first, since it works out
        // from them who drives whom. Afterwards each captain drives slot 0 of his side. A test
        // that adds a controller has to call it again.
        lineup_assign_controllers();
        // State 1, moveable and AI on is the baseline for every object. The tests read a state
        // still at 1 as "the press did nothing", and a Moveable of 0 as the work of the press.
        for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
            Moveable[i] = ProcessAI[i] = 1;
            PlayerState[i] = 1;
        }
        // Receiver numbers run against their positions in the list (0 gives 4, 1 gives 3, 2 gives
        // 2), so a test can tell a player number from a list index in the first two places.
        PassReceivers[0] = 4;
        PassReceivers[1] = 3;
        PassReceivers[2] = 2;
        PassReceiverCount = 3;
        ButtonScheme = 1;
        SwitchToReceiver = 0;
        OffAudibleOpen = DefAudibleOpen = AudibleCode = ThrowRequested = 0;
        PlayCalled = 1;
        Reset = 0;
        std::memset(ControllerInput, 0, sizeof ControllerInput);
        std::memset(ControllerPrevInput, 0, sizeof ControllerPrevInput);
    }
    void TearDown() override {
        OffAudibleOpen = DefAudibleOpen = AudibleCode = ThrowRequested = 0;
        HumanControllers = 2;
        SimMode = 0;
        winmain_set_debug_sink(nullptr);
        statdb_prefs = saved_prefs_;
    }
    // One tick of controller k: the word of the last tick and of this one.
    static void tick(int32_t k, ControllerBits before, ControllerBits now) {
        // A press is a bit that is in this tick's word and not in the last one's. Both words are
        // therefore written before the handler runs: 0 then B is a press, B then B is a hold, B
        // then 0 is a release.
        ControllerPrevInput[k] = before;
        ControllerInput[k] = now;
        control_handle_buttons();
        // Cleared so that a later tick for another controller does not find this one's button
        // still down.
        ControllerPrevInput[k] = ControllerInput[k] = 0;
    }
    static void press(int32_t k, ControllerBits bits) { tick(k, 0, bits); }
    // The live play: snapped, the quarterback holding the ball.
    static void live(int32_t type) {
        // Sets the state after a snap directly instead of pressing the button, so the quarterback
        // keeps state 1 and not the 43 that a real snap gives him. The ball goes to the side's
        // first object, slot 0, which is the one the offence captain drives.
        TypeofPlay = Offence.PlayType = type;
        Set = Snap = 1;
        PlayerWithBall = Offence.StartIndex;
    }
    Preferences saved_prefs_{};
};

// B steps one slot up and A one slot down, wrapping between 0 and 10, and a slot held by another
// controller is passed over. Controller 2 goes 2, 3, 2, 1, and the next A skips the captain's 0
// and lands on 10.
TEST_F(Buttons, SwitchingBeforeSetStepsOverHeldSlots) {
    // Offence: the captain has no buttons before Set; a second offence controller switches.
    HumanControllers = 3;
    ControllerTeam[2] = 0;
    lineup_assign_controllers();
    ASSERT_EQ(Controlled[2], 2);  // slot 1 stays with the computer
    Set = Snap = 0;
    press(OFF, JOY_BUTTON_A);
    EXPECT_EQ(Controlled[OFF], 0);
    struct Case {
        int32_t k;
        ControllerBits button;
        int32_t slot;
    } cases[] = {
        {2, JOY_BUTTON_B, 3},    {2, JOY_BUTTON_A, 2},   {2, JOY_BUTTON_A, 1},   {2, JOY_BUTTON_A, 10},  // skips 0
        {DEF, JOY_BUTTON_A, 10}, {DEF, JOY_BUTTON_B, 0}, {DEF, JOY_BUTTON_B, 1},
    };
    // The cases form a chain: there is no SetUp between them, so each press starts from the slot
    // the one before it reached. Reordering the rows changes the expected slots.
    for (const Case& c : cases) {
        press(c.k, c.button);
        EXPECT_EQ(Controlled[c.k], c.slot) << "controller " << c.k;
        const int32_t first = c.k == DEF ? Defence.StartIndex : Offence.StartIndex;
        // PlayerControlFlags is the reverse of Controlled: it is indexed by field object and holds
        // the controller's number. A switch has to update both, so both are checked.
        EXPECT_EQ(PlayerControlFlags[first + c.slot], c.k);
    }
    EXPECT_EQ(PlayerControlFlags[Offence.StartIndex], OFF);
}

// Holding a button acts once; a held word or a release acts never, in every situation.
TEST_F(Buttons, OnlyThePressActs) {
    struct Case {
        const char* what;
        int32_t k;
        ControllerBits button;
        int32_t set, snap;
    } cases[] = {
        {"switch before Set", DEF, JOY_BUTTON_B, 0, 0},
        {"defence captain after Set", DEF, JOY_BUTTON_B, 1, 0},
        {"snap", OFF, JOY_BUTTON_B, 1, 0},
        {"audible", OFF, JOY_BUTTON_A, 1, 0},
        {"throw", OFF, JOY_BUTTON_A, 1, 1},
        {"defender", DEF, JOY_BUTTON_B, 1, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        TypeofPlay = Offence.PlayType = 2;
        Set = c.set;
        Snap = c.snap;
        if (Snap) PlayerWithBall = Offence.StartIndex;
        const int32_t slot = Controlled[c.k];
        // Objects are numbered team by team, so the driven player is the team's first object plus
        // his slot.
        const int32_t object = SIDE_PLAYERS * ControllerTeam[c.k] + slot;
        tick(c.k, c.button, c.button);  // held from the last tick
        tick(c.k, c.button, 0);         // released
        EXPECT_EQ(Controlled[c.k], slot) << c.what;
        EXPECT_EQ(Snap, c.snap) << c.what;
        EXPECT_EQ(OffAudibleOpen, 0) << c.what;
        EXPECT_EQ(PlayerState[object], 1) << c.what;
        EXPECT_EQ(ThrowRequested, 0) << c.what;
    }
}

TEST_F(Buttons, NothingActsOutsideACalledLivePlay) {
    struct Case {
        const char* what;
        int32_t* flag;
        int32_t value;
    } cases[] = {
        {"menu open", &MenuOpen, 1},        {"pause requested", &PauseRequest, 1}, {"play over", &PlayIsOver, 3},
        {"between plays", &Reset, 1},       {"replay bar", &CameraReplay, 1},      {"play not called", &PlayCalled, 0},
        {"no human", &HumanControllers, 0},
    };
    // Every row starts from the state in which B would snap the ball and spoils one condition.
    // Snap staying 0 is then due to that condition alone.
    for (const Case& c : cases) {
        SetUp();
        TypeofPlay = Offence.PlayType = 1;
        Set = 1;
        *c.flag = c.value;
        press(OFF, JOY_BUTTON_B);
        EXPECT_EQ(Snap, 0) << c.what;
        *c.flag = c.flag == &PlayCalled ? 1 : c.flag == &HumanControllers ? 2 : 0;
    }
    // A side played by the computer has no buttons, though its team has a controller.
    SetUp();
    TypeofPlay = Offence.PlayType = 1;
    Set = 1;
    Offence.Human = 0;
    press(OFF, JOY_BUTTON_B);
    EXPECT_EQ(Snap, 0);
}

TEST_F(Buttons, CaptainSnapsOnceAndNotOnKicks) {
    // Walks one captain through the snap: refused before Set, accepted after it. LabelMode is put
    // at 2 first so that its clearing by the snap can be seen.
    TypeofPlay = Offence.PlayType = 1;
    press(OFF, JOY_BUTTON_B);  // before Set: nothing
    EXPECT_EQ(Snap, 0);
    Set = 1;
    LabelMode = 2;
    press(OFF, JOY_BUTTON_B);
    const int32_t qb = Offence.StartIndex;
    EXPECT_EQ(Snap, 1);
    EXPECT_EQ(PlayLive, 1);
    EXPECT_EQ(DrawBall, 0);
    EXPECT_EQ(LabelMode, 0);
    EXPECT_EQ(PlayerWithBall, qb);
    EXPECT_EQ(PlayerState[qb], 43);
    EXPECT_EQ(PlayerState[qb + 1], 44);
    // The press that snapped did nothing else: the quarterback has no burst.
    EXPECT_EQ(FieldObjects[qb].Burst, 0);
    // A second snap finds the quarterback taking the snap.
    Snap = 0;
    // Snap and the ball are put back but the quarterback's state stays at 43 from the first snap,
    // so the refusal cannot come from Snap or from who holds the ball.
    PlayerWithBall = BALL_OBJECT;
    press(OFF, JOY_BUTTON_B);
    EXPECT_EQ(Snap, 0);
    EXPECT_EQ(PlayerWithBall, BALL_OBJECT);

    for (int32_t kick : {20, 21, 22, 210, 2100}) {
        SetUp();
        TypeofPlay = Offence.PlayType = kick;
        Set = 1;
        press(OFF, JOY_BUTTON_B);
        press(OFF, JOY_BUTTON_D);
        EXPECT_EQ(Snap, 0) << kick;
        EXPECT_EQ(PlayerWithBall, BALL_OBJECT) << kick;
    }
}

TEST_F(Buttons, AudibleModesOpenAndPickTheirCodes) {
    struct Case {
        int32_t k;
        ControllerBits opener;
        ControllerBits pick;
        int32_t code;
    } cases[] = {
        {OFF, JOY_BUTTON_A, JOY_BUTTON_A, 1},
        {OFF, JOY_BUTTON_A, JOY_BUTTON_B, 0},
        {OFF, JOY_BUTTON_A, JOY_BUTTON_C, 3},
        {OFF, JOY_BUTTON_A, JOY_BUTTON_D, 2},
        {OFF, JOY_BUTTON_A, JOY_BUTTON_A | JOY_BUTTON_D, 2},  // the last in A, B, C, D wins
        {DEF, JOY_BUTTON_D, JOY_BUTTON_A, 2},
        {DEF, JOY_BUTTON_D, JOY_BUTTON_B, 1},
        {DEF, JOY_BUTTON_D, JOY_BUTTON_C, 4},
        {DEF, JOY_BUTTON_D, JOY_BUTTON_D, 3},
        {DEF, JOY_BUTTON_D, JOY_BUTTON_B | JOY_BUTTON_C, 4},
    };
    // Offence codes for A, B, C, D are 1, 0, 3, 2, and the defence's are each one higher: 2, 1, 4,
    // 3. With two buttons down the later letter decides, so A with D gives the offence 2, and B
    // with C gives the defence 4.
    for (const Case& c : cases) {
        SetUp();
        // A field goal: the audible changes no play, so only the mode and the code are seen.
        TypeofPlay = Offence.PlayType = 22;
        Defence.PlayType = 30;
        Set = 1;
        int32_t& mode = c.k == OFF ? OffAudibleOpen : DefAudibleOpen;
        // The opening press must only open. In the first row A is both opener and pick, and the
        // mode is still open after one press; it takes a second A to choose code 1.
        press(c.k, c.opener);
        ASSERT_EQ(mode, 1);
        EXPECT_EQ(control_audible_selection_open(), 1);
        press(c.k, c.pick);
        EXPECT_EQ(mode, 0);
        EXPECT_EQ(AudibleCode, c.code);
        EXPECT_EQ(control_audible_selection_open(), 0);
    }
    // The mode stays shut while the kick meter swings or the free kick after a safety is prepared.
    for (int32_t* flag : {&KickMeterSwinging, &SafetyKickPending, &FreeKickPlay}) {
        SetUp();
        TypeofPlay = Offence.PlayType = 1;
        Set = 1;
        *flag = 1;
        press(OFF, JOY_BUTTON_A);
        press(DEF, JOY_BUTTON_D);
        EXPECT_EQ(OffAudibleOpen, 0);
        EXPECT_EQ(DefAudibleOpen, 0);
        *flag = 0;
    }
}

TEST_F(Buttons, AudibleOnAKickChangesNothingAndShoutsNothing) {
    struct Case {
        int32_t side;
        int32_t off_type, def_type;
    } cases[] = {
        {1, 20, 10},   {1, 21, 10}, {1, 22, 10}, {1, 23, 10}, {1, 26, 10},  {1, 210, 10},
        {1, 2100, 10}, {0, 1, 30},  {0, 2, 33},  {0, 1, 330}, {0, 1, 3300}, {0, 1, 21000},
    };
    // Side 1 is the offence and side 0 the defence: each row gives a kicking type to the side that
    // calls the audible and an ordinary one to the other. The position and both play numbers are
    // set to marker values that a changed play would overwrite.
    for (const Case& c : cases) {
        Offence.PlayType = c.off_type;
        Defence.PlayType = c.def_type;
        Off_play = 5;
        Def_play = 6;
        FieldObjects[3].PosX = 1234 << 16;
        // Detects a hidden random draw. The first number after seed 77 is noted, the seed is set
        // again and the audible applied; if it had drawn a number, the next draw would be the
        // second of the sequence and would hardly match.
        random_seed(77);
        const int32_t expected_draw = random_int(1000);
        random_seed(77);
        control_apply_audible(c.side, 2);
        EXPECT_EQ(Off_play, 5);
        EXPECT_EQ(Def_play, 6);
        EXPECT_EQ(FieldObjects[3].PosX, 1234 << 16);
        EXPECT_EQ(random_int(1000), expected_draw) << "a shout was drawn for " << c.off_type << "/" << c.def_type;
    }
}

TEST_F(Buttons, PasserButtonsThrowToTheirReceivers) {
    struct Case {
        ControllerBits buttons;
        int32_t target;
        int32_t requested;
    } cases[] = {
        {JOY_BUTTON_A, 4, 1},
        {JOY_BUTTON_B, 3, 1},
        {JOY_BUTTON_D, 2, 1},
        {JOY_BUTTON_C, -1, 0},
        {JOY_BUTTON_A | JOY_BUTTON_B, 4, 1},  // A and B together: receiver 1
        {JOY_BUTTON_B | JOY_BUTTON_D, 3, 1},
        {JOY_BUTTON_C | JOY_BUTTON_D, 2, 1},
    };
    // A, B and D stand for the first, second and third receiver, and the earlier one wins when two
    // are down, unlike the audible pick. C alone still puts the quarterback into state 21 and
    // stops him, but leaves target -1 and no request. Ptarget starts at 7, which is no receiver
    // here, so each write shows.
    for (const Case& c : cases) {
        SetUp();
        live(2);
        Ptarget = 7;
        press(OFF, c.buttons);
        const int32_t qb = Offence.StartIndex;
        EXPECT_EQ(Ptarget, c.target) << std::hex << c.buttons;
        EXPECT_EQ(PlayerState[qb], 21);
        EXPECT_EQ(Moveable[qb], 0);
        EXPECT_EQ(ThrowRequested, c.requested);
    }
    // No throw once the quarterback's AI is off, on a kick, or after he crossed the line.
    for (int32_t variant = 0; variant < 3; ++variant) {
        // Each variant breaks one condition for the throw, and the target left at 7 shows that the
        // press was dropped. Variant 1 changes TypeofPlay only; the offence's own play type stays
        // 2.
        SetUp();
        live(2);
        Ptarget = 7;
        if (variant == 0) ProcessAI[Offence.StartIndex] = 0;
        if (variant == 1) TypeofPlay = 20;
        if (variant == 2) PasserCrossedLine = 1;
        press(OFF, JOY_BUTTON_A);
        EXPECT_EQ(Ptarget, 7) << variant;
        EXPECT_NE(PlayerState[Offence.StartIndex], 21) << variant;
        PasserCrossedLine = 0;
    }
}

TEST_F(Buttons, ThrowHoldFramesCountTheHeldButtonAfterTheRequest) {
    live(2);
    // Starts at 2 so that the request can be seen to zero it. The two held ticks then count 1 and
    // 2, and the release adds nothing. The target remains 3, as holding B makes no second throw.
    ThrowHoldFrames = 2;
    tick(OFF, 0, JOY_BUTTON_B);  // the request
    EXPECT_EQ(ThrowHoldFrames, 0);
    tick(OFF, JOY_BUTTON_B, JOY_BUTTON_B);
    tick(OFF, JOY_BUTTON_B, JOY_BUTTON_B);
    tick(OFF, JOY_BUTTON_B, 0);
    EXPECT_EQ(ThrowHoldFrames, 2);
    EXPECT_EQ(Ptarget, 3);
}

// A moves SelectedReceiver, an index into PassReceivers, and B throws to it. With three receivers
// the presses give 1, 2, 0, then 1 again, so B targets the second entry, player 3. Stepping must
// leave the quarterback's state alone.
TEST_F(Buttons, OneButtonSchemeStepsTheSelectedReceiver) {
    ButtonScheme = 0;
    live(2);
    press(OFF, JOY_BUTTON_A);
    press(OFF, JOY_BUTTON_A);
    EXPECT_EQ(SelectedReceiver, 2);
    EXPECT_NE(PlayerState[Offence.StartIndex], 21);
    press(OFF, JOY_BUTTON_A);
    EXPECT_EQ(SelectedReceiver, 0);  // wraps
    press(OFF, JOY_BUTTON_A);
    press(OFF, JOY_BUTTON_B);
    EXPECT_EQ(Ptarget, PassReceivers[1]);
    EXPECT_EQ(PlayerState[Offence.StartIndex], 21);
}

TEST_F(Buttons, CarrierAndDefenderMoves) {
    struct Case {
        const char* what;
        int32_t k;
        int32_t carries;
        ControllerBits button;
        int32_t state;  // the driven player's state after the press
        int32_t moveable;
        int32_t burst;
    } cases[] = {
        {"carrier A", DEF, 1, JOY_BUTTON_A, 555, 1, 0},
        {"team-mate A", DEF, 0, JOY_BUTTON_A, 1, 1, 0},
        {"carrier B", DEF, 1, JOY_BUTTON_B, 1, 1, 1},
        {"carrier C", DEF, 1, JOY_BUTTON_C, 310, 0, 0},
        {"carrier D", DEF, 0, JOY_BUTTON_D, 120, 1, 0},
        {"defender B", OFF, 0, JOY_BUTTON_B, 7, 1, 0},
        {"defender C", OFF, 0, JOY_BUTTON_C, 310, 0, 0},
        {"defender D", OFF, 0, JOY_BUTTON_D, 9, 1, 0},
        {"defender B with ball", OFF, 1, JOY_BUTTON_B, 1, 1, 0},
        {"defender D with ball", OFF, 1, JOY_BUTTON_D, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        live(1);
        // An interception: the visitors (the defence) carry, the home offence defends.
        BallTurnover = 1;
        BallThrown = 1;
        BallIntercepted = Defence.StartIndex;
        const int32_t object = SIDE_PLAYERS * ControllerTeam[c.k] + Controlled[c.k];
        // The offence captain is moved off slot 0 because, with the ball thrown and
        // SwitchToReceiver at 0, a captain on his quarterback has no buttons. Controlled and both
        // PlayerControlFlags entries change together to keep the two maps in step.
        if (c.k == OFF) {
            Controlled[OFF] = 5;  // not the quarterback
            PlayerControlFlags[Offence.StartIndex] = -1;
            PlayerControlFlags[Offence.StartIndex + 5] = OFF;
        }
        const int32_t driven = c.k == OFF ? Offence.StartIndex + 5 : object;
        // When the driven player does not carry, the ball goes to the defence's slot 9, a player
        // neither controller drives. The "carrier D" row is such a case: D gives state 120
        // although a team-mate has the ball.
        PlayerWithBall = c.carries ? driven : Defence.StartIndex + 9;
        press(c.k, c.button);
        EXPECT_EQ(PlayerState[driven], c.state) << c.what;
        EXPECT_EQ(Moveable[driven], c.moveable) << c.what;
        EXPECT_EQ(FieldObjects[driven].Burst, c.burst) << c.what;
    }
}

TEST_F(Buttons, CaptainOnHisQuarterbackHasNoButtonsAfterTheThrow) {
    // The same press is sent twice with only SwitchToReceiver changed, so the burst on the second
    // one shows that this flag is what shuts the buttons.
    live(2);
    BallThrown = 1;
    press(OFF, JOY_BUTTON_B);
    EXPECT_EQ(FieldObjects[Offence.StartIndex].Burst, 0);
    SwitchToReceiver = 1;
    press(OFF, JOY_BUTTON_B);
    EXPECT_EQ(FieldObjects[Offence.StartIndex].Burst, 1);
    SwitchToReceiver = 0;
}

TEST_F(Buttons, DowningTheBallInAnEndZone) {
    struct Case {
        int32_t x;
        int32_t was_in_field;
        int32_t result;
    } cases[] = {
        {520, 1, 31}, {-520, 1, 31}, {520, 0, 17}, {-560, 0, 17}, {500, 1, 0}, {-500, 0, 0}, {300, 1, 0},
    };
    // Positions are fixed point with 16 fraction bits, hence the shift. The ball is down only
    // beyond 500 either way: 520 ends the play, 500 exactly does not. CarrierWasInField then
    // chooses the result, 31 when set and 17 when clear.
    for (const Case& c : cases) {
        SetUp();
        // A kick caught by the receiving side's controlled player, who has not given it up.
        live(21);
        const int32_t o = Defence.StartIndex + Controlled[DEF];
        PlayerWithBall = o;
        FieldObjects[o].PosX = c.x << 16;
        CarrierWasInField = c.was_in_field;
        press(DEF, JOY_BUTTON_A);
        EXPECT_EQ(PlayIsOver, c.result) << c.x << " " << c.was_in_field;
        // A also switches defenders, so this checks that a player holding the ball keeps his
        // controller, whether or not the press downed it.
        EXPECT_EQ(Controlled[DEF], 0);
    }
}

TEST_F(Buttons, DefenderWithoutTheBallSwitchesTowardsTheCarrier) {
    live(1);
    // The quarterback runs at x -100; the defence's slot 6 stands nearest him.
    for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
        FieldObjects[Offence.StartIndex + s].PosX = (-100 + 40 * s) << 16;
        FieldObjects[Offence.StartIndex + s].PosY = 200 << 16;
        FieldObjects[Defence.StartIndex + s].PosX = (300 - 60 * s) << 16;
        FieldObjects[Defence.StartIndex + s].PosY = 0;
    }
    // Slot 6 is put at (-90, 190), ten units from the quarterback at (-100, 190). The other
    // defenders stand at y 0, at least 190 away, so the nearest one is beyond doubt.
    FieldObjects[Defence.StartIndex + 6].PosX = -90 << 16;
    FieldObjects[Defence.StartIndex + 6].PosY = 190 << 16;
    FieldObjects[Offence.StartIndex].PosY = 190 << 16;
    press(DEF, JOY_BUTTON_A);
    EXPECT_EQ(Controlled[DEF], 6);
    EXPECT_EQ(PlayerControlFlags[Defence.StartIndex + 6], DEF);
    // The slot left behind must be released to -1, or two players would claim the same controller.
    EXPECT_EQ(PlayerControlFlags[Defence.StartIndex], -1);
    EXPECT_EQ(PlayIsOver, 0);
}

// Calls the toss input directly: it moves the cursor in place and returns 1 on a confirm. The
// cursor stops at the ends of the list and does not wrap. In TOSS_STATE_OTHER goal_left limits it
// to the two goals when 1, or to kick and receive when 0. A direction pressed together with A
// moves the cursor and holds back the confirm.
TEST_F(Buttons, CoinTossCaptainMovesTheCursorAndConfirmsWithA) {
    struct Case {
        const char* what;
        int32_t state, goal_left, cursor;
        ControllerBits before, now;
        int32_t cursor_after, confirmed;
    } cases[] = {
        {"call tails", TOSS_STATE_CALL, 0, TOSS_HEADS, 0, JOY_DOWN, TOSS_TAILS, 0},
        {"call heads", TOSS_STATE_CALL, 0, TOSS_TAILS, 0, JOY_UP, TOSS_HEADS, 0},
        {"held down", TOSS_STATE_CALL, 0, TOSS_HEADS, JOY_DOWN, JOY_DOWN, TOSS_HEADS, 0},
        {"confirm", TOSS_STATE_CALL, 0, TOSS_TAILS, 0, JOY_BUTTON_A, TOSS_TAILS, 1},
        {"held A", TOSS_STATE_CALL, 0, TOSS_TAILS, JOY_BUTTON_A, JOY_BUTTON_A, TOSS_TAILS, 0},
        {"A with down", TOSS_STATE_CALL, 0, TOSS_HEADS, 0, JOY_BUTTON_A | JOY_DOWN, TOSS_TAILS, 0},
        {"winner up", TOSS_STATE_WINNER, 0, TOSS_RECEIVE, 0, JOY_UP, TOSS_KICK, 0},
        {"winner top", TOSS_STATE_WINNER, 0, TOSS_DEFEND_VISITOR, 0, JOY_UP, TOSS_DEFEND_VISITOR, 0},
        {"winner bottom", TOSS_STATE_WINNER, 0, TOSS_RECEIVE, 0, JOY_DOWN, TOSS_RECEIVE, 0},
        {"winner down", TOSS_STATE_WINNER, 0, TOSS_DEFEND_HOME, 0, JOY_DOWN, TOSS_KICK, 0},
        {"winner picks", TOSS_STATE_WINNER, 0, TOSS_KICK, 0, JOY_BUTTON_A, TOSS_KICK, 1},
        {"goal pair up", TOSS_STATE_OTHER, 1, TOSS_DEFEND_HOME, 0, JOY_UP, TOSS_DEFEND_VISITOR, 0},
        {"goal pair down", TOSS_STATE_OTHER, 1, TOSS_DEFEND_HOME, 0, JOY_DOWN, TOSS_DEFEND_HOME, 0},
        {"goal pair from top", TOSS_STATE_OTHER, 1, TOSS_DEFEND_VISITOR, 0, JOY_DOWN, TOSS_DEFEND_HOME, 0},
        {"kick pair up", TOSS_STATE_OTHER, 0, TOSS_KICK, 0, JOY_UP, TOSS_KICK, 0},
        {"kick pair down", TOSS_STATE_OTHER, 0, TOSS_KICK, 0, JOY_DOWN, TOSS_RECEIVE, 0},
        {"other picks", TOSS_STATE_OTHER, 0, TOSS_RECEIVE, 0, JOY_BUTTON_A, TOSS_RECEIVE, 1},
        {"coin spinning", 2, 0, TOSS_HEADS, 0, JOY_BUTTON_A | JOY_DOWN, TOSS_HEADS, 0},
    };
    for (const Case& c : cases) {
        // Both words are written for every case, so no button carries over from the row before.
        // Controller 3 lies outside the two that SetUp assigns, so the input is read by the number
        // passed in.
        ControllerPrevInput[3] = c.before;
        ControllerInput[3] = c.now;
        int32_t cursor = c.cursor;
        EXPECT_EQ(cointoss_human_input(3, c.state, c.goal_left, &cursor), c.confirmed) << c.what;
        EXPECT_EQ(cursor, c.cursor_after) << c.what;
    }
    // A computer captain (-1) has no buttons.
    int32_t cursor = TOSS_HEADS;
    EXPECT_EQ(cointoss_human_input(-1, TOSS_STATE_CALL, 0, &cursor), 0);
}

}  // namespace
