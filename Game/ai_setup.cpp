// From one down to the next: the match-start reset of the play state, the two huddles between
// plays, the play set-up that turns the two called plays into the 22 players' scripts (or lets a
// special-teams builder write them), the pass receivers, the computer offence's snap, the call
// of a computer play and the kick returner's script at a kickoff.
//
// Play files are drawn for an offence that attacks -x: for one that attacks +x every point is
// turned by a half turn about the ball spot.
#include <initializer_list>

#include "Game/engine.h"
#include "playfile/playfile.h"

// Set to 3 at match start and by ai_find_receivers; the two fake passes fill PassReceivers
// themselves and leave this count alone.
int32_t PassReceiverCount = 3;
// Time gathered since the offence was set, in the 16.16 units of DT; it goes back to 0 when the
// snap is asked for and at match start.
int32_t SnapTimer = 0;
// Object index of the kick returner, or -1 for none, since 0 is a valid player.
int32_t Returner = -1;
int32_t OnsideSide = 0;

namespace {

constexpr int32_t SNAP_DELAY = 2 << 16;  // the computer snaps two seconds after Set
constexpr int32_t HIKE_EFFECT = 2;
constexpr int32_t STATE_SNAPPING = 44;
constexpr int32_t STATE_LYING_FROM = 28;  // states 28-31 of a fall end lying down (16)
constexpr int32_t STATE_LYING = 16;
constexpr int32_t ACT_ESCORT_RETURNER = 311;
constexpr int32_t ACT_FIELD_KICK = 310;
constexpr int32_t ACT_GATHER = 316;
constexpr int32_t ACT_SNAP = 340;
constexpr int32_t ACT_TAKE_SNAP = 343;
constexpr int32_t ACT_HUMAN = 342;
constexpr int32_t OFFENCE_HUDDLE = 100;
constexpr int32_t DEFENCE_HUDDLE = 40;

// One place in a huddle: dx and dy are added to the centre, and facing travels to the player in
// ActParam of his gather point.
struct GatherPlace {
    int16_t dx, dy, facing;
};
// Offset from the huddle's centre and the facing that looks into it, per slot.
constexpr GatherPlace OFFENCE_GATHER[SIDE_PLAYERS] = {
    {25, 0, 0},   {20, 12, 1},  {20, -12, 7},  {5, 30, 2},  {5, -30, 6},  {-5, 30, 2},
    {-5, -30, 6}, {-12, 20, 3}, {-12, -20, 5}, {-25, 7, 4}, {-25, -7, 4},
};
constexpr GatherPlace DEFENCE_GATHER[SIDE_PLAYERS] = {
    {-25, 0, 4}, {-20, 12, 3}, {-20, -12, 5}, {-5, 30, 2}, {-5, -30, 6}, {5, 30, 2},
    {5, -30, 6}, {12, 20, 1},  {12, -20, 7},  {25, 7, 0},  {25, -7, 0},
};

// The three kickoff types differ in the argument of their builder: 21 passes 0, 210 passes 1 and
// 2100 passes -1.
bool kickoff(int32_t type) { return type == 21 || type == 210 || type == 2100; }
bool kick(int32_t type) { return kickoff(type) || type == 20 || type == 22; }

int32_t clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

// The defence answers special teams by itself: a computer side outside coach mode.
bool defence_auto(int32_t defending_team) { return !Defence.Human && !Teams[defending_team].CoachMode; }

// A row or index outside the table gives null, so callers must test the result; team is not
// checked and has to be 0 or 1.
Play* table_play(int32_t team, int32_t row, int32_t index) {
    if (row < 0 || row >= PLAY_ROWS || index < 0 || index >= PLAYS_PER_ROW) return nullptr;
    return Teams[team].play_table[row][index];
}

// Copies one side's routes into its chase points, at most ten records per slot, up to and
// including the first end record; a route that has no end within ten records ends on its tenth.
// Returns whether a copied record of an offence route takes a hand-off.
bool copy_routes(SideState& side, const Play& play, bool defence, int32_t* types, int32_t* tags) {
    bool handoff = false;
    // A half turn negates both coordinates. With the ball at (100, 5), an offence point drawn at
    // (30, 12) lands on (130, 17) when attacking -x and on (70, -7) when attacking +x.
    const int32_t turn = Offence.Direction == 4 ? -1 : 1;
    for (int32_t k = 0; k < SIDE_PLAYERS; ++k) {
        types[k] = int32_t(int8_t(play.file.players[k].type));
        tags[k] = int32_t(int8_t(play.file.players[k].tag));
        ChasePoint* out = &side.Chase[CHASE_PER_PLAYER * k];
        const RoutePoint* route = play.routes[k];
        int32_t count = 0;
        if (route) {
            // The stored count is one less than the records to copy, so 3 allows four. A value
            // that makes no sense falls back to the full ten, and the end record or the forced end
            // below stops the script.
            int32_t limit = play.file.counts[k] + 1;
            if (limit < 1 || limit > CHASE_PER_PLAYER) limit = CHASE_PER_PLAYER;
            for (; count < limit; ++count) {
                const RoutePoint& r = route[count];
                ChasePoint& c = out[count];
                c.Xpos = r.x;
                c.Ypos = r.y;
                c.Speed = r.speed;
                c.Action = r.action;
                c.ActParam = 0;
                c.ActState = 0;
                if (c.Action == ACT_END) {
                    // The break skips the loop's own increment, so the end record is counted here;
                    // otherwise it would miss the turn below and the test for a forced end.
                    ++count;
                    break;
                }
            }
            // Records past count keep what the last play left in them, so a script without an end
            // would run on into old points. The last record keeps its position and loses its
            // action.
            if (count > 0 && out[count - 1].Action != ACT_END) out[count - 1].Action = ACT_END;
        }
        if (count == 0) {
            // No route: the player ends his script where the ball is.
            out[0] = ChasePoint{};
            out[0].Action = ACT_END;
            // Counting the zeroed record sends it through the turn below, which moves it from the
            // origin to the ball spot, or for a defender to 10 units on his own side of it.
            count = 1;
        }
        for (int32_t i = 0; i < count; ++i) {
            ChasePoint& c = out[i];
            if (!defence && c.Action == ACT_GET_HANDOFF) handoff = true;
            if ((c.Action == ACT_START || c.Action == ACT_START_GAP) && (c.Speed == 3 || c.Speed == 4)) c.Speed = 2;
            // ai_assign_man_coverage gathers only ACT_DEFEND_WR men, so a defender drawn on a back
            // has to carry that action to be paired with somebody.
            if (defence && c.Action == ACT_DEFEND_RB) c.Action = ACT_DEFEND_WR;
            int32_t x = c.Xpos;
            // Defenders are moved 10 units further from the line before the turn, while the points
            // are still in the drawn direction: a drawn -20 becomes -30, which is BallX + 30 when
            // the offence attacks +x.
            if (defence) x = int16_t(x - 10);
            c.Xpos = int16_t(int16_t(x * turn) + BallX);
            c.Ypos = int16_t(int16_t(c.Ypos * turn) + BallY);
        }
    }
    return handoff;
}

}  // namespace

// --- the match start ---------------------------------------------------------------------------------

void ai_reset_play_state() {
    // The other modules reset first, so the values assigned below stand whatever those calls wrote
    // to the same state.
    match_state_reset();
    standin_reset_down();
    kick_reset_meter();
    // Offence objects start at 0 and defence objects right after them; ai_setup_return_actions
    // relies on this split to turn an object into a slot.
    Defence.StartIndex = SIDE_PLAYERS;
    Offence.StartIndex = 0;
    SpecialRowsMode = -1;
    MatchQuit = TryPlay = Snap = SnapPending = Set = PlayCalled = PlaychosenOff = PlaychosenDef = 0;
    PlayIsOver = GameUnderway = DebugPageShown = SafetyKickPending = SuddenDeath = EndOfPeriod = 0;
    MenuOpen = FreeKickPlay = HandoffTimer = ContactActive = 0;
    // Reset starts raised, which keeps ai_snap_timer and the ground check of the animation manager
    // idle until it is cleared.
    KickoffPending = Reset = SkipBetweenWait = 1;
    BallX = BallY = FirstDownMarkerX = FirstDownMarkerYrdLine = 0;
    BallYrdLine = 50;
    Down = Quarter = 1;
    Home_Score = Visitor_Score = 0;
    GameClock = {QuarterMinutes << 16, 0};
    PlayClockSec = PLAY_CLOCK_START;
    for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
        ProcessAI[i] = 1;
        ChasePointNum[i] = 0;
    }
    SnapTimer = 0;
    PlayCallTimer = 0;
    PlayCallTouchdown = 0;
    PlayHasHandoff = FakeFieldGoal = OnsideSide = BallKicked = 0;
    PassReceiverCount = 3;
    Returner = -1;
    CelebrationMarked = 0;
    CelebrationObject = -1;
    anim_mgr_reset();
}

// --- between plays -----------------------------------------------------------------------------------

void ai_set_gather_points() {
    // The last call is forgotten here so that the next down starts with no play called and no form
    // or page kept.
    PlayCalled = 0;
    PlayCallOffForm = PlayCallOffPage = PlayCallDefForm = PlayCallDefPage = 0;
    ContactActive = 0;
    for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
        // The huddle point is written to record 0 of each slot below, so the script position must
        // go back to 0 for it to become the current one.
        ChasePointNum[i] = 0;
        Moveable[i] = 1;
    }
    for (int32_t i = 0; i < OBJECT_COUNT; ++i) {
        // A player caught in a fall is asked for the lying state, from which the animation manager
        // brings him to the ground wait and then back on his feet.
        if (AnimCurrent[i] >= STATE_LYING_FROM && AnimCurrent[i] <= STATE_LYING_FROM + 3) PlayerState[i] = STATE_LYING;
    }
    const bool attacks_minus = Offence.Direction != 4;
    // The offence gathers behind the ball and the defence beyond it. Attacking -x from BallX 200,
    // the centres are 300 and 160, and slot 0 stands at 325 and 135.
    const int32_t offence_x = attacks_minus ? BallX + OFFENCE_HUDDLE : BallX - OFFENCE_HUDDLE;
    const int32_t defence_x = attacks_minus ? BallX - DEFENCE_HUDDLE : BallX + DEFENCE_HUDDLE;
    for (SideState* side : {&Offence, &Defence}) {
        const bool offence = side == &Offence;
        const GatherPlace* places = offence ? OFFENCE_GATHER : DEFENCE_GATHER;
        const int32_t centre = offence ? offence_x : defence_x;
        for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
            ChasePoint& p = side->Chase[CHASE_PER_PLAYER * s];
            p.Xpos = int16_t(centre + places[s].dx);
            p.Ypos = int16_t(BallY + places[s].dy);
            p.Speed = 3;
            p.Action = ACT_GATHER;
            p.ActParam = places[s].facing;
        }
    }
}

// --- the play set-up ---------------------------------------------------------------------------------

void ai_setup_play_actions() {
    PlayHasHandoff = 0;
    FakeFieldGoal = 0;
    for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) ProcessAI[i] = 1;
    // One team attacks and the other defends, so Teams[0].Off alone settles both indices.
    const int32_t attacking = Teams[0].Off ? 0 : 1;
    const int32_t defending = 1 - attacking;
    for (SideState* side : {&Offence, &Defence}) {
        // ai_cover_back reads a nonzero ActState as a back already picked, and ai_cover_receiver a
        // nonzero ActParam as pairing already done, so values of the last play must not survive.
        for (ChasePoint& p : side->Chase) p.ActParam = p.ActState = 0;
    }
    OnsideSide = 0;

    const Play* off_play = table_play(attacking, Off_Form, Off_play);
    const Play* def_play = table_play(defending, Def_Form, Def_play);
    // Both start with the called type. The fakes later change TypeofPlay alone, so
    // Offence.PlayType still tells what was called; a missing play counts as type 0.
    TypeofPlay = Offence.PlayType = off_play ? off_play->play_type : 0;
    Defence.PlayType = def_play ? def_play->play_type : 0;

    // A computer defence does not keep a punt return on its own guess: it falls back to the play
    // in row 7. If the offence does punt or fakes one, the switch below puts 32 back.
    if ((Defence.PlayType == 31 || Defence.PlayType == 32) && defence_auto(defending)) {
        def_play = table_play(defending, 7, 0);
        Defence.PlayType = def_play ? def_play->play_type : 0;
    }

    bool offence_built = true;
    const bool autod = defence_auto(defending);
    // These types have their scripts written by a builder instead of copied from the play. An
    // automatic defence is given the matching answer in the same step, while a human or coached
    // one keeps its own call.
    switch (TypeofPlay) {
        case 22:
            if (autod) Defence.PlayType = 30;
            aai_build_field_goal();
            break;
        case 21: aai_build_kickoff(0); break;
        case 210:
            aai_build_kickoff(1);
            if (autod) Defence.PlayType = 330;
            break;
        case 2100:
            aai_build_kickoff(-1);
            if (autod) Defence.PlayType = 3300;
            break;
        case 20:
            aai_build_punt();
            if (autod) Defence.PlayType = 32;
            break;
        case 23:
            aai_build_fake_punt_pass();
            // ai_find_receivers is skipped for built plays, so the receivers have to be named
            // here.
            PassReceivers[0] = 4;
            PassReceivers[1] = 3;
            PassReceivers[2] = 2;
            // From here on the fake counts as an ordinary play of type 2, and the fake runs as
            // type 1, the two types for which ai_release_coverage works.
            TypeofPlay = 2;
            if (autod) Defence.PlayType = 32;
            break;
        case 24:
            aai_build_fake_punt_run();
            TypeofPlay = 1;
            if (autod) Defence.PlayType = 32;
            break;
        case 25:
            if (autod) Defence.PlayType = 30;
            aai_build_fake_fg_pass();
            FakeFieldGoal = 1;
            TypeofPlay = 2;
            PassReceivers[0] = 4;
            PassReceivers[1] = 3;
            PassReceivers[2] = 2;
            break;
        case 26:
            if (autod) Defence.PlayType = 30;
            aai_build_fake_fg_run();
            FakeFieldGoal = 1;
            TypeofPlay = 1;
            break;
        default: offence_built = false; break;
    }
    bool defence_built = true;
    // This must follow the offence's switch, which may just have replaced the defence's type. The
    // kick return argument mirrors the kickoff's: 330 answers 210 with 1, and 3300 answers 2100
    // with -1.
    switch (Defence.PlayType) {
        case 33: aai_build_kick_return(0); break;
        case 330: aai_build_kick_return(1); break;
        case 3300: aai_build_kick_return(-1); break;
        case 30: aai_build_fg_block(); break;
        case 31:
        case 32: aai_build_punt_return(); break;
        default: defence_built = false; break;
    }

    if (!offence_built && off_play) {
        ai_find_receivers(off_play);
        if (copy_routes(Offence, *off_play, false, OffSlotType, OffSlotTag)) PlayHasHandoff = 1;
    }
    if (!defence_built && def_play) copy_routes(Defence, *def_play, true, DefSlotType, DefSlotTag);

    const int32_t called = Offence.PlayType;
    // A human takes over slot 0 at his first route point, except where the script must run by
    // itself. The called type is tested, so a fake punt (23 or 24) goes to the human, while a fake
    // field goal is held back by its flag.
    if (!PlayHasHandoff && !kick(called) && !FakeFieldGoal && Offence.Human) {
        ChasePoint& p = Offence.Chase[1];
        p.Action = int16_t(p.Action == ACT_DROP ? ACT_TAKE_SNAP : ACT_HUMAN);
    }

    lineup_select_players(attacking, defending);
    lineup_assign_controllers();
    // Clamping comes after the builders and the route copies, so points from either source end up
    // inside the limits.
    ai_clamp_chase_point();
}

// Finds the slots the play numbers as receivers 0 to 2, then orders them by where their routes
// start. A number nobody carries keeps its default slot, and the first slot wins when two carry
// the same one.
void ai_find_receivers(const Play* play) {
    if (!play) return;
    int32_t r[3] = {2, 3, 4};
    for (int32_t k = 0; k < 3; ++k) {
        for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
            if (play->file.players[s].receiver == k) {
                r[k] = s;
                break;
            }
        }
    }
    // The y is the drawn one, before the half turn, so the order looks the same from the offence's
    // side whichever way it attacks. A slot without a route counts as 0.
    auto start_y = [play](int32_t slot) { return play->routes[slot] ? int32_t(play->routes[slot][0].y) : 0; };
    for (int32_t i = 0; i < 3; ++i) {
        for (int32_t j = i + 1; j < 3; ++j) {
            // Largest y first: starts of 5, 40 and -20 for slots 2, 3 and 4 give the order 3, 2,
            // 4.
            if (start_y(r[j]) > start_y(r[i])) {
                const int32_t t = r[i];
                r[i] = r[j];
                r[j] = t;
            }
        }
    }
    for (int32_t k = 0; k < 3; ++k) PassReceivers[k] = r[k];
    PassReceiverCount = 3;
}

void ai_clamp_chase_point() {
    for (SideState* side : {&Offence, &Defence}) {
        for (ChasePoint& p : side->Chase) {
            p.Xpos = int16_t(clamp(p.Xpos, -CHASE_CLAMP_X, CHASE_CLAMP_X));
            p.Ypos = int16_t(clamp(p.Ypos, -CHASE_CLAMP_Y, CHASE_CLAMP_Y));
        }
    }
}

// --- the snap ----------------------------------------------------------------------------------------

void ai_snap_timer() {
    // The snap takes two stages: the first asks the snapper for his motion, the second starts the
    // play once that motion has raised SnapDone.
    if (PlayIsOver || Reset) return;
    if (!Set) SnapPending = 0;
    const int32_t snapper = Offence.StartIndex + 1;
    if (Set && !Snap && !SnapPending) {
        SnapTimer += DT;
        // With a DT of 1092, 120 ticks make 131040, just short of 131072, so the snap is asked for
        // on the 121st.
        if (SnapTimer > SNAP_DELAY) {
            SnapTimer = 0;
            LabelMode = 0;
            // SnapPending closes this branch while the motion plays, so the request is made once.
            SnapPending = 1;
            if (snapper >= 0 && snapper < PLAYER_OBJECTS) {
                PlayerState[snapper] = STATE_SNAPPING;
                const int32_t n = clamp(ChasePointNum[snapper], 0, CHASE_PER_PLAYER - 1);
                // The snapper's current record is overwritten in place, so his script continues
                // from the snap instead of from what was drawn there.
                Offence.Chase[CHASE_PER_PLAYER + n].Action = ACT_SNAP;
            }
            lineup_refresh_labels();
        }
    }
    if (SnapDone && SnapPending && !Snap) {
        for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
            // Players whose control flag is not -1 are put back to standing as the play starts.
            if (PlayerControlFlags[i] != -1) PlayerState[i] = 1;
        }
        rules_check_offsides();
        SnapPending = 0;
        GameUnderway = 1;
        Snap = 1;
        DrawBall = 0;
        gamesnd_play_effect(HIKE_EFFECT);
        PlayerWithBall = Offence.StartIndex;
    }
}

// --- at the kick -------------------------------------------------------------------------------------

void ai_setup_return_actions() {
    if (!kickoff(TypeofPlay)) return;
    // Everybody is made an escort first and the returner's record is replaced afterwards; the
    // other way round, the loop would wipe his action out.
    for (int32_t s = 0; s < SIDE_PLAYERS; ++s) Defence.Chase[CHASE_PER_PLAYER * s + 1].Action = ACT_ESCORT_RETURNER;
    int32_t half_width = 0;
    Returner = sense_object_near_point(BallTargetX, BallTargetY, &half_width);
    if (Returner < 0 || Returner >= PLAYER_OBJECTS) {
        Returner = -1;
        return;
    }
    // Defence objects follow the eleven of the offence, so object 15 is slot 4.
    const int32_t slot = Returner >= SIDE_PLAYERS ? Returner - SIDE_PLAYERS : Returner;
    Defence.Chase[CHASE_PER_PLAYER * slot + 1].Action = ACT_FIELD_KICK;
}

// Side 0 calls for the offence and 1 for the defence, with the chosen flag raised before the call;
// other values do nothing.
void ai_call_play(int32_t side) {
    if (side == 0) {
        PlaychosenOff = 1;
        playcall_offense();
    } else if (side == 1) {
        PlaychosenDef = 1;
        playcall_defense();
    }
}
