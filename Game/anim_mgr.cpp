// The animation manager: once a tick it turns each object's requested state (PlayerState) into
// an animation sequence, advances the sequence on its own frame timer, and fires the game events
// that belong to certain frames: the snap, the hand-off, the release of a pass, the foot meeting
// the ball on a kick, getting up after a fall. It also switches the objects' Moveable and
// ProcessAI flags and their friction while they lie on the ground.
//
// Frame numbers: every record's frames follow one rule, kept in the record table below: view v
// of a record of n frames starting at frame f shows frames f + v n ... f + v n + n - 1, records
// laid one after the other in table order (record 14 shows record 13's frames and record 56 record
// 57's, mirrored; records 70 and 71 are record 9). The sprite banks are laid out the same way.
#include <initializer_list>

#include "Game/engine.h"
#include "platform/random.h"

// The record now playing, null until the first restart; advance_frame leaves an object alone while
// it is null and nothing is requested.
const AnimRecordEntry* AnimRecord[OBJECT_COUNT] = {};
// Position in the current view's frame list, not a sprite frame number; events such as the release
// of a pass are tied to this position.
int32_t AnimFrameCounter[OBJECT_COUNT] = {};
// Time left for the current frame in 16.16; the next frame comes when it falls below zero, not
// when it reaches zero.
int32_t AnimTimer[OBJECT_COUNT] = {};
int32_t AnimFrameTime[OBJECT_COUNT] = {};
int32_t AnimView[OBJECT_COUNT] = {};
uint16_t AnimMirror[OBJECT_COUNT] = {};
// Time left on the ground in 16.16 seconds; a negative value means the player may get up at once.
int32_t GroundTimer[OBJECT_COUNT] = {};
int32_t RunUpSteps = 0;

namespace {

constexpr int32_t HEAVY_MASS = 0x7D000;  // 7.8125: a weight of 256 pounds and more
constexpr int32_t GROUND_TIME = 2 << 16;
constexpr int32_t REQUEST_PASSES = 4;  // a request that hands on to another is handled again
constexpr int32_t RUN_UP_STEPS = 5;
constexpr int32_t RUN_UP_STEP = 5;  // units a tick

enum Timing : uint8_t { FIXED, PACE, FIXED_FRONT };  // FIXED_FRONT: views 0-5 fixed, 6 and 7 pace

// How one record plays. The table is indexed by sequence number, the value that start and restart
// take, so the order of its rows matters to the states in handle.
struct RecordSpec {
    uint8_t frames;  // frames in each view's list (record 67: view 4 has one less)
    int16_t end;     // ANIM_LOOP or ANIM_HOLD
    uint8_t d;       // frame time of fixed-time views
    Timing timing;
    uint8_t mirror;  // bit v: view v is drawn mirrored
};

constexpr uint8_t NONE = 0;
constexpr uint8_t ALL = 0xFF;
constexpr uint8_t V123 = 0x0E;
constexpr int16_t L = ANIM_LOOP;
constexpr int16_t E = ANIM_HOLD;

constexpr RecordSpec SPECS[ANIM_RECORDS] = {
    {6, E, 1, FIXED, NONE},  {6, E, 1, FIXED, NONE},  {5, E, 0, FIXED, NONE},       {6, E, 1, FIXED, NONE},   // 0-3
    {6, E, 2, FIXED, NONE},  {5, E, 1, FIXED, NONE},  {7, E, 1, FIXED, V123},       {7, E, 1, FIXED, NONE},   // 4-7
    {4, E, 1, FIXED, NONE},  {2, E, 3, PACE, NONE},   {3, E, 2, FIXED, NONE},       {6, L, 0, PACE, NONE},    // 8-11
    {4, E, 1, FIXED, NONE},  {6, E, 0, FIXED, NONE},  {6, E, 0, FIXED, ALL},        {5, E, 1, FIXED, NONE},   // 12-15
    {3, E, 0, FIXED, NONE},  {3, E, 0, FIXED, NONE},  {12, E, 1, FIXED, NONE},      {7, E, 0, PACE, NONE},    // 16-19
    {5, E, 0, FIXED, NONE},  {5, E, 0, FIXED, NONE},  {3, E, 0, FIXED_FRONT, NONE}, {5, E, 0, PACE, V123},    // 20-23
    {8, L, 0, PACE, NONE},   {8, L, 0, PACE, NONE},   {9, E, 0, FIXED, NONE},       {7, E, 0, FIXED, NONE},   // 24-27
    {7, E, 0, FIXED, NONE},  {6, L, 1, FIXED, NONE},  {2, E, 1, FIXED, NONE},       {5, E, 0, FIXED, NONE},   // 28-31
    {6, L, 1, PACE, NONE},   {8, L, 0, PACE, NONE},   {6, L, 1, FIXED, NONE},       {5, E, 1, FIXED, NONE},   // 32-35
    {5, L, 1, FIXED, NONE},  {6, E, 1, FIXED, NONE},  {6, E, 1, FIXED, NONE},       {6, E, 1, FIXED, NONE},   // 36-39
    {7, E, 1, FIXED, NONE},  {8, E, 1, FIXED, NONE},  {6, E, 1, FIXED, NONE},       {3, E, 3, FIXED, NONE},   // 40-43
    {1, E, 2, FIXED, NONE},  {1, E, 2, FIXED, NONE},  {1, E, 2, FIXED, NONE},       {1, E, 2, FIXED, NONE},   // 44-47
    {6, E, 3, FIXED, NONE},  {10, E, 0, FIXED, NONE}, {7, E, 1, FIXED, NONE},       {9, E, 1, FIXED, NONE},   // 48-51
    {3, E, 1, FIXED, NONE},  {1, E, 2, FIXED, NONE},  {6, E, 1, FIXED, NONE},       {5, E, 0, FIXED, NONE},   // 52-55
    {4, E, 1, FIXED, ALL},   {4, E, 1, FIXED, NONE},  {7, E, 0, FIXED, NONE},       {1, E, 1, FIXED, NONE},   // 56-59
    {7, E, 1, FIXED, NONE},  {1, E, 0, FIXED, NONE},  {1, E, 0, FIXED, NONE},       {5, E, 0, FIXED, NONE},   // 60-63
    {10, E, 0, FIXED, NONE}, {6, L, 0, FIXED, NONE},  {4, E, 1, FIXED, NONE},       {16, E, 2, FIXED, NONE},  // 64-67
    {8, E, 3, FIXED, NONE},  {12, E, 2, FIXED, NONE}, {2, E, 3, PACE, NONE},        {2, E, 3, PACE, NONE},    // 68-71
};

// Which record's frames a record shows (itself, unless it borrows another's).
constexpr int32_t frames_of(int32_t record) {
    return record == 14 ? 13 : record == 56 ? 57 : record == 70 || record == 71 ? 9 : record;
}
// The view of the lending record that view v shows.
constexpr int32_t lent_view(int32_t record, int32_t v) { return record == 14 ? (8 - v) % 8 : v; }
// The missing frame shortens the list but not the numbering: view 5 of record 67 still begins 80
// frames into the record.
constexpr int32_t frames_in(int32_t record, int32_t v) {
    return record == 67 && v == 4 ? SPECS[record].frames - 1 : SPECS[record].frames;
}

// Room for every frame list with its end marker.
constexpr int32_t list_space() {
    // An upper bound: it also counts the records that borrow their frames and the one frame record
    // 67 lacks, so the writes in build_tables stay inside the array.
    int32_t total = 0;
    for (int32_t r = 0; r < ANIM_RECORDS; ++r) total += ANIM_VIEWS * (SPECS[r].frames + 1);
    return total;
}

struct Tables {
    int16_t lists[list_space()];
    int32_t list_start[ANIM_RECORDS][ANIM_VIEWS];
    AnimRecordEntry records[ANIM_RECORDS];
};

// Works in two passes because a record can borrow from a later one: record 56 needs the list
// positions of 57, which are known only after the first pass.
void build_tables(Tables& t) {
    int32_t at = 0;
    int32_t frame = 0;
    for (int32_t r = 0; r < ANIM_RECORDS; ++r) {
        // Borrowers get no list and, more important, no frame numbers; counting them would shift
        // the frames of the records after them away from the sprite banks.
        if (frames_of(r) != r) continue;
        for (int32_t v = 0; v < ANIM_VIEWS; ++v) {
            t.list_start[r][v] = at;
            const int32_t n = frames_in(r, v);
            // Record 0 has six frames, so its view 0 shows 0 to 5 and view 1 shows 6 to 11; with
            // eight views, record 1 begins at frame 48.
            for (int32_t i = 0; i < n; ++i) t.lists[at++] = int16_t(frame + v * SPECS[r].frames + i);
            t.lists[at++] = SPECS[r].end;
        }
        frame += ANIM_VIEWS * SPECS[r].frames;
    }
    for (int32_t r = 0; r < ANIM_RECORDS; ++r) {
        const RecordSpec& s = SPECS[r];
        for (int32_t v = 0; v < ANIM_VIEWS; ++v) {
            AnimViewEntry& e = t.records[r].views[v];
            // Record 14 shows the opposite view of record 13 and draws it mirrored, so its view 2
            // comes from view 6; the other borrowers keep the view number.
            e.frames = &t.lists[0] + t.list_start[frames_of(r)][lent_view(r, v)];
            e.frame_time = s.d;
            e.fixed_time = s.timing == FIXED || (s.timing == FIXED_FRONT && v < 6) ? 1 : 0;
            e.mirror = (s.mirror >> v) & 1;
            e.spare = 0;
        }
    }
}

// The entries point into the lists of the same object, so it is built in place, once.
const Tables& tables() {
    static Tables t{};
    // The comma expression ties the build to the initialisation of a static, so it runs on the
    // first call and not again.
    static const bool built = (build_tables(t), true);
    (void)built;
    return t;
}

// Per-object latch: the event of the current sequence's frame has been fired.
int32_t g_event_fired[OBJECT_COUNT] = {};

bool light(int32_t o) { return FieldObjects[o].Mass < HEAVY_MASS; }
// Picks between two sequences by weight; a mass exactly at the limit counts as heavy.
int32_t pair(int32_t o, int32_t light_seq, int32_t heavy_seq) { return light(o) ? light_seq : heavy_seq; }
bool carries(int32_t o) { return PlayerWithBall == o; }
bool still(int32_t o) { return FieldObjects[o].VelX == 0 && FieldObjects[o].VelY == 0; }

// Begins a state. PlayerState is left alone: a case that wants to be called again keeps its
// request, and one that is finished sets it to 0 or to a follow-up state. The sequence itself is
// loaded by advance_frame later in the same tick.
void start(int32_t o, int32_t state, int32_t seq) {
    AnimPrevious[o] = AnimCurrent[o];
    AnimCurrent[o] = state;
    AnimFrameIndex[o] = 0;
    AnimRestart[o] = 1;
    AnimSequence[o] = seq;
    AnimDone[o] = 0;
}

// Restarts a sequence without changing the current state.
void restart(int32_t o, int32_t seq) {
    // AnimPrevious is untouched here too, so states that return to the previous one are not
    // disturbed.
    AnimFrameIndex[o] = 0;
    AnimRestart[o] = 1;
    AnimSequence[o] = seq;
    AnimDone[o] = 0;
}

void halt_xy(int32_t o) {
    FieldObject& f = FieldObjects[o];
    f.ForceX = f.ForceY = 0;
    f.AccelX = f.AccelY = 0;
    f.VelX = f.VelY = 0;
}

// Fires once per sequence when the frame counter reaches the frame.
bool at_frame(int32_t o, int32_t frame) {
    // While a restart waits, the counter still belongs to the old sequence and must not be
    // matched. A frame lasts several ticks, so the latch keeps its event from firing on each of
    // them.
    if (AnimRestart[o] || AnimFrameCounter[o] != frame || g_event_fired[o]) return false;
    g_event_fired[o] = 1;
    return true;
}
// AnimDone is raised when a held sequence reaches its marker; sequences that loop do not raise it.
bool at_end(int32_t o) { return AnimDone[o] && !AnimRestart[o]; }

// A ball carrier on the ground with an opponent beside him is down.
void ground_check(int32_t o) {
    if (!carries(o) || PlayIsOver || Reset) return;
    if (sense_anyone_near(o, 10) == 1) PlayIsOver = 3;
}

void kick_contact() {
    // The scripts are thrown away after the kick, except when the defence is in punt return 32 or
    // on a free kick, where they run on.
    GameUnderway = 1;
    kick_perform();
    if (Defence.PlayType != 32 && !FreeKickPlay) ai_stop_side_actions();
}

// Lying after a fall: once what plays has ended, the two seconds on the ground begin.
void lying(int32_t o, int32_t state, int32_t seq) {
    ProcessAI[o] = 0;
    // The fall's own sequence has to finish first; until then this is called again each tick and
    // only the AI is kept off.
    if (!at_end(o)) return;
    FieldObjects[o].Friction = 10;
    // Read before AnimCurrent is overwritten below, because the fall that led here decides how the
    // player gets up: 29, 30 and 32 use state 12, the others 11.
    const int32_t c = AnimCurrent[o];
    PlayerState[o] = c == 29 || c == 30 || c == 32 ? 12 : 11;
    restart(o, seq);
    GroundTimer[o] = GROUND_TIME;
    AnimCurrent[o] = state;
}

// A fall: follow-up states already playing keep the fall going; else it starts.
bool falling(int32_t o, int32_t state, std::initializer_list<int32_t> playing, int32_t seq, int32_t next, bool push) {
    // A repeated fall request must not restart a player who is already going down or lying; he is
    // just passed on to the follow-up state.
    for (int32_t c : playing) {
        if (AnimCurrent[o] == c) {
            PlayerState[o] = next;
            return false;
        }
    }
    Moveable[o] = 0;
    ProcessAI[o] = 0;
    if (push) motion_push_forward(o);
    start(o, state, seq);
    PlayerState[o] = next;
    return false;
}

// Handles one request; true when the object is to be handled again at once.
bool handle(int32_t o) {
    const int32_t state = PlayerState[o];
    // The pattern of most cases: the first call finds another state current and starts the
    // sequence, and later calls find it running and wait for its end.
    const bool running = AnimCurrent[o] == state;
    switch (state) {
        case 1:
        case 2:
            if (running) return false;
            start(o, state, 9);
            if (o < PLAYER_OBJECTS) ProcessAI[o] = 1;
            // State 2 is recorded as 1, so code that looks at AnimCurrent sees one standing state.
            AnimCurrent[o] = 1;
            // Request 0 matches no case, so the object is left in peace until somebody asks for a
            // new state.
            PlayerState[o] = 0;
            return false;
        case 3:
            if (running) return false;
            // The first offence slot gets the light sequence whatever he weighs.
            start(o, 3, light(o) || o == Offence.StartIndex ? 29 : 34);
            if (o < PLAYER_OBJECTS) ProcessAI[o] = 1;
            PlayerState[o] = 0;
            return false;
        case 4:
            if (running) return false;
            // A runner with the ball has his own state, and returning true starts it in this same
            // tick instead of the next.
            if (carries(o)) {
                PlayerState[o] = 5;
                return true;
            }
            start(o, 4, pair(o, 24, 33));
            Moveable[o] = 1;
            if (o < PLAYER_OBJECTS) ProcessAI[o] = 1;
            PlayerState[o] = 0;
            return false;
        case 5:
            if (running) return false;
            start(o, 5, 25);
            Moveable[o] = 1;
            if (o < PLAYER_OBJECTS) ProcessAI[o] = 1;
            PlayerState[o] = 0;
            return false;
        case 6:
            if (running) return false;
            start(o, 6, 54);
            Moveable[o] = 1;
            PlayerState[o] = 0;
            return false;
        case 7:
            if (!running) {
                start(o, 7, 55);
                Moveable[o] = 1;
                return false;
            }
            if (!at_end(o)) return false;
            Moveable[o] = 1;
            if (o < PLAYER_OBJECTS) ProcessAI[o] = 1;
            // Afterwards he stands or runs according to whether he is still moving.
            PlayerState[o] = still(o) ? 1 : 4;
            return true;
        case 9:
            if (!running) {
                start(o, 9, 66);
                Moveable[o] = 0;
                return false;
            }
            if (at_end(o)) {
                Moveable[o] = 1;
                PlayerState[o] = 4;
            }
            return false;
        case 11:
        case 12:
            ground_check(o);
            // The wait is counted in DT until it drops below zero. A timer of -1, as state 20
            // leaves it, skips the wait.
            if (GroundTimer[o] >= 0) {
                GroundTimer[o] -= DT;
                return false;
            }
            GroundTimer[o] = 0;
            halt_xy(o);
            // The getting-up sequence starts here, while state 18 waits for it to end and gives
            // movement and AI back.
            start(o, state, state == 11 ? pair(o, 7, 41) : pair(o, 6, 40));
            PlayerState[o] = 18;
            AnimCurrent[o] = state;
            return false;
        case 16: lying(o, 16, 62); return false;
        case 160: lying(o, 160, 61); return false;
        case 18:
            ground_check(o);
            if (!at_end(o)) return false;
            PlayerState[o] = 1;
            if (o < PLAYER_OBJECTS) ProcessAI[o] = 1;
            Moveable[o] = 1;
            // Lying raised friction to 10; it has to come down again before he runs.
            FieldObjects[o].Friction = 5;
            AnimCurrent[o] = 18;
            return false;
        case 19:
            if (o < PLAYER_OBJECTS) ProcessAI[o] = 1;
            // This state lasts while the player is moving and turns into standing once both speeds
            // are zero.
            if (still(o)) {
                PlayerState[o] = 1;
                return true;
            }
            if (!running) start(o, 19, pair(o, 11, 32));
            return false;
        case 20:
            ground_check(o);
            if (o < PLAYER_OBJECTS) ProcessAI[o] = 0;
            if (!at_end(o)) return false;
            PlayerState[o] = 12;
            // A negative timer sends him straight into getting up through state 12, without the
            // two seconds that a fall through 16 or 160 costs.
            GroundTimer[o] = -1;
            FieldObjects[o].Friction = 10;
            AnimCurrent[o] = 20;
            return false;
        case 21: {
            const int32_t first = Offence.StartIndex;
            // The passer is stopped first so that he throws from a fixed spot; state 22 keeps
            // stopping him while the play is live.
            halt_xy(first);
            // A human's target is kept as he chose it; the computer picks its own at the last
            // moment.
            if (!Offence.Human) Ptarget = ai_choose_pass_target();
            if (Ptarget >= 0 && Ptarget < SIDE_PLAYERS) {
                const FieldObject& a = FieldObjects[first];
                // Ptarget is a slot of the offence, so the start index is added to reach the
                // object.
                const FieldObject& b = FieldObjects[first + Ptarget];
                const int32_t d[2] = {fixed_whole(b.PosX) - fixed_whole(a.PosX),
                                      fixed_whole(b.PosY) - fixed_whole(a.PosY)};
                const int32_t facing = motion_direction8(d);
                if (facing >= 0) FieldObjects[first].Facing = uint16_t(facing);
            }
            Moveable[o] = 0;
            // The other hand uses record 14, which is record 13 mirrored, so both throws have the
            // same length and release frame.
            start(o, 21, o < PLAYER_OBJECTS && FieldPlayers[o].handedness != 0 ? 14 : 13);
            PlayerState[o] = 22;
            return false;
        }
        case 22:
            if (!PlayIsOver && !Reset) halt_xy(Offence.StartIndex);
            // The ball leaves at position 4 of a six-frame sequence. PassInFlight is raised before
            // the throw, and the rules are checked after it.
            if (at_frame(o, 4)) {
                PassInFlight = 1;
                ball_throw();
                rules_check_illegal_pass();
            }
            if (at_end(o)) {
                PlayerState[o] = 1;
                Moveable[o] = 1;
                // Current is still 21 until here, since 21 starts the sequence and 22 just watches
                // it.
                AnimCurrent[o] = 22;
            }
            return false;
        case 23:
            if (running) {
                if (at_end(o)) PlayerState[o] = 5;
                return false;
            }
            // A player who already has the ball takes state 120 instead, again within this tick.
            if (carries(o)) {
                PlayerState[o] = 120;
                return true;
            }
            start(o, 23, 12);
            Moveable[o] = 1;
            return false;
        case 24:
        case 240:
            if (!running) {
                start(o, state, state == 24 ? 3 : 2);
                // Both end in running with the ball, but only 24 lets the player move meanwhile.
                Moveable[o] = state == 24 ? 1 : 0;
                return false;
            }
            if (at_end(o)) PlayerState[o] = 5;
            return false;
        case 26:
            if (!running) {
                start(o, 26, 48);
                Moveable[o] = 1;
                return false;
            }
            // start saved the state that was interrupted, and the player is handed back to it.
            if (at_end(o)) PlayerState[o] = AnimPrevious[o];
            return false;
        // Falls 28 to 31 lead to 16 or 160 and the two-second wait; 32 and 33 lead to 20, from
        // which the player gets up at once. Only 31 pushes him forward as he goes down.
        case 28: return falling(o, 28, {28, 16, 20, 12, 11}, 28, 16, false);
        case 29: return falling(o, 29, {29, 160, 20, 12, 11}, 27, 160, false);
        case 30: return falling(o, 30, {30, 160, 20, 12, 11}, 26, 160, false);
        case 31: return falling(o, 31, {31, 16, 20, 12, 11}, pair(o, 4, 37), 16, true);
        case 32: return falling(o, 32, {32, 160, 20, 12, 11}, pair(o, 28, 39), 20, false);
        case 33: return falling(o, 33, {33, 16, 20, 12, 11}, pair(o, 5, 38), 20, false);
        case 35:
        case 36:
            Moveable[o] = 0;
            start(o, state, state == 35 ? pair(o, 44, 46) : pair(o, 45, 47));
            // 37 is a waiting state shared by both; it leaves AnimPrevious alone, so the state
            // before 35 or 36 is the one restored.
            PlayerState[o] = 37;
            return false;
        case 37:
            if (at_end(o)) {
                Moveable[o] = 1;
                AnimCurrent[o] = 37;
                PlayerState[o] = AnimPrevious[o];
            }
            return false;
        case 38:
        case 39:
        case 40:
        case 41:
        case 42:
        case 49:
        case 50: {
            if (!running) {
                int32_t seq = 0;
                int32_t moveable = 1;
                switch (state) {
                    case 38: seq = 15, moveable = 0; break;
                    case 39: seq = 35, moveable = 0; break;
                    case 40: seq = 22; break;
                    case 41: seq = 35; break;
                    case 42: seq = 10, moveable = 0; break;
                    case 49: seq = 50; break;
                    default: seq = 53; break;
                }
                start(o, state, seq);
                Moveable[o] = moveable;
                return false;
            }
            // These poses keep their request and hold the last frame until another state is asked
            // for. Of those that lock movement, 39 gives it back at the end, while 38 and 42 stay
            // locked.
            if (at_end(o) && (state == 39 || (state == 41 && o != Offence.StartIndex))) Moveable[o] = 1;
            return false;
        }
        case 43:
            if (!running) {
                start(o, 43, 18);
                Moveable[o] = 0;
                return false;
            }
            if (AnimFrameCounter[o] >= 5 && !AnimRestart[o]) Moveable[o] = 1;
            // On a play of type 1 the motion is cut short at position 5; otherwise it runs through
            // its twelve frames. PasserReady is raised either way.
            if (at_end(o) || (TypeofPlay == 1 && AnimFrameCounter[o] >= 5 && !AnimRestart[o])) {
                PlayerState[o] = 0;
                Moveable[o] = 1;
                PasserReady = 1;
            }
            return false;
        case 44:
            if (!running) {
                start(o, 44, 31);
                Moveable[o] = 0;
                return false;
            }
            if (at_end(o)) {
                PlayerState[o] = 1;
                Moveable[o] = 1;
                // ai_snap_timer waits for this flag before it starts the play.
                SnapDone = 1;
            }
            return false;
        case 45:
        case 46:
            if (!running) {
                start(o, state, state == 45 ? 16 : 17);
                Moveable[o] = 0;
                return false;
            }
            // The ball may change hands at position 1, early in the three-frame motion; the flag
            // is set once more at the end, so it is up even if that position was never matched.
            if (at_frame(o, 1)) HandoffDone = 1;
            if (at_end(o)) {
                PlayerState[o] = 0;
                Moveable[o] = 1;
                HandoffDone = 1;
            }
            return false;
        case 47:
            if (!running) {
                start(o, 47, 36);
                Moveable[o] = 1;
                if (o < PLAYER_OBJECTS) ProcessAI[o] = 1;
                PlayerState[o] = 0;
                return false;
            }
            if (sense_anyone_near(o, 15) == 0) PlayerState[o] = 1;
            return false;
        case 48:
            if (!running) {
                start(o, 48, 49);
                Moveable[o] = 0;
                return false;
            }
            // Contact comes near the end of the ten frames, at position 8.
            if (at_frame(o, 8)) kick_contact();
            if (at_end(o)) {
                PlayerState[o] = 1;
                Moveable[o] = 1;
            }
            return false;
        case 51:
            if (!running) {
                start(o, 51, 51);
                Moveable[o] = 0;
                return false;
            }
            if (at_frame(o, 5)) {
                GameUnderway = 1;
                // The kick is made directly and not through kick_contact, so the scripts of both
                // sides are not replaced here.
                kick_perform();
            }
            if (at_end(o)) {
                // The kicker's script moves on to its next record once the motion is over, but not
                // past the last one.
                if (o < PLAYER_OBJECTS && ChasePointNum[o] < CHASE_PER_PLAYER - 1) ++ChasePointNum[o];
                Moveable[o] = 1;
                PlayerState[o] = 1;
            }
            return false;
        case 52:
            if (!running) {
                start(o, 52, 52);
                Moveable[o] = 1;
                return false;
            }
            if (at_end(o)) PlayerState[o] = 4;
            return false;
        case 53:
            if (!running) {
                RunUpSteps = 0;
                PlayerWithBall = o;
                Moveable[o] = 0;
                start(o, 53, 64);
                return false;
            }
            if (RunUpSteps < RUN_UP_STEPS) {
                // Moveable is off during the run-up, so the position is shifted by hand: five
                // ticks of five units carry the kicker 25 units in the direction of attack.
                FieldObjects[o].PosX += (Offence.Direction == 4 ? RUN_UP_STEP : -RUN_UP_STEP) * FIXED_ONE;
                ++RunUpSteps;
            }
            // By position 7 the steps are long done, since one is taken per tick and the sequence
            // cannot advance faster than that.
            if (at_frame(o, 7)) kick_contact();
            if (at_end(o)) {
                PlayerState[o] = 1;
                Moveable[o] = 1;
            }
            return false;
        case 54:
            if (o == BALL_OBJECT && AnimCurrent[o] != 54) start(o, 54, 65);
            return false;
        case 55:
            if (o == BALL_OBJECT && AnimCurrent[o] != 55) {
                start(o, 15, 0);
                PlayerState[o] = 55;
            }
            return false;
        case 60:
            if (!running) {
                Moveable[o] = 1;
                const int32_t r = random_int(100);
                // Values 0 to 9 pick sequence 68, 10 to 44 pick 67, and 45 and up pick 69.
                start(o, 60, r < 10 ? 68 : r < 45 ? 67 : 69);
                return false;
            }
            if (at_end(o)) PlayerState[o] = 1;
            return false;
        case 120:
            if (!running) {
                start(o, 120, 63);
                Moveable[o] = 0;
                return false;
            }
            if (at_end(o)) {
                PlayerState[o] = 5;
                Moveable[o] = 1;
            }
            return false;
        case 310:
            // A player already going down this way joins the wait for the end instead of being
            // pushed and started again.
            if (AnimCurrent[o] == 20 || AnimCurrent[o] == 310) {
                PlayerState[o] = 20;
                return false;
            }
            // In era 0 a carrier is down as soon as he falls; in other eras state 20 ends the play
            // only if ground_check finds an opponent beside him.
            if (Era == 0 && carries(o)) PlayIsOver = 3;
            if (o < PLAYER_OBJECTS) ProcessAI[o] = 0;
            Moveable[o] = 0;
            motion_push_forward(o);
            start(o, 310, pair(o, 4, 37));
            PlayerState[o] = 20;
            return false;
        case 462:
        case 463:
        case 464:
            if (!running) {
                start(o, state, state == 462 ? 56 : state == 463 ? 57 : 60);
                Moveable[o] = 1;
                return false;
            }
            if (at_end(o)) {
                Moveable[o] = 1;
                // All three lead into 465, which holds a single frame until another request comes.
                PlayerState[o] = 465;
                return true;
            }
            return false;
        case 465:
            if (running) return false;
            start(o, 465, 59);
            Moveable[o] = 1;
            return false;
        case 555:
            if (!running) {
                start(o, 555, 58);
                Moveable[o] = 1;
                return false;
            }
            if (at_end(o)) PlayerState[o] = 4;
            return false;
        default: return false;
    }
}

// The frame timer and the frame list of one object.
void advance_frame(int32_t o) {
    // The mask and shift leave an eighth of DT60 in coarse steps. A DT60 of 65536 gives 8192, so a
    // frame time of 1 lasts nine ticks: eight bring the timer to zero and the ninth takes it
    // below.
    const int32_t step = (DT60 & ~int32_t(0xF8)) >> 3;
    if (!AnimRecord[o] && !AnimRestart[o]) {
        AnimTimer[o] = 0;  // nothing plays yet
        return;
    }
    AnimTimer[o] -= step;
    // A restart does not wait for the old frame to run out.
    if (AnimTimer[o] >= 0 && !AnimRestart[o]) return;
    const int32_t view = AnimView[o] & 7;
    if (AnimRestart[o]) {
        // An unknown sequence number falls back to record 0 instead of reading past the table.
        const int32_t seq = AnimSequence[o] >= 0 && AnimSequence[o] < ANIM_RECORDS ? AnimSequence[o] : 0;
        AnimFrameCounter[o] = 0;
        AnimNumber[o] = seq;
        AnimRestart[o] = 0;
        AnimRecord[o] = &AnimSequences[seq];
        AnimDone[o] = 0;
        // start and restart leave AnimFrameIndex at 0, so the first wait is zero and the next tick
        // already moves on. The code below also runs now, so the counter leaves this call at 1,
        // and a one-frame sequence is done in the tick it starts.
        AnimFrameTime[o] = AnimTimer[o] = AnimFrameIndex[o];
        g_event_fired[o] = 0;
    } else if (o != BALL_OBJECT && AnimRecord[o]) {
        // The ball is left out, so its timer is not refilled and keeps falling; after its first
        // tick it shows a new frame every tick.
        const AnimViewEntry& e = AnimRecord[o]->views[view];
        if (e.fixed_time)
            AnimTimer[o] = int32_t(e.frame_time) * FIXED_ONE;
        else
            AnimTimer[o] = AnimFrameTime[o] = control_run_animation_rate(o);
    }
    if (!AnimRecord[o]) return;
    const AnimViewEntry& e = AnimRecord[o]->views[view];
    const int32_t before = AnimFrameCounter[o];
    ++AnimFrameCounter[o];
    // A view with a shorter list than the one the counter came from ends at its own marker.
    int32_t marker = 0;
    while (e.frames[marker] >= 0) ++marker;
    // Turning can switch to a shorter list, as with view 4 of record 67; the counter is pulled
    // back to that list's marker so it does not read into the next list.
    if (AnimFrameCounter[o] > marker) AnimFrameCounter[o] = marker;
    const int16_t frame = e.frames[AnimFrameCounter[o]];
    if (frame == ANIM_LOOP) {
        AnimFrameCounter[o] = 0;
    } else if (frame == ANIM_HOLD) {
        AnimDone[o] = 1;
        // Stepping back from the marker keeps the last frame on show; each later expiry lands here
        // again with the same result.
        --AnimFrameCounter[o];
    }
    // A held frame leaves the counter where it was, so the latch stays closed and an event on the
    // last frame does not fire twice.
    if (AnimFrameCounter[o] != before) g_event_fired[o] = 0;
    AnimMirror[o] = e.mirror ? 16 : 0;
}

}  // namespace

const AnimRecordEntry* const AnimSequences = tables().records;

void anim_mgr_reset() {
    for (int32_t o = 0; o < OBJECT_COUNT; ++o) {
        // Without a record, an object stays idle until its next request starts a sequence.
        AnimRecord[o] = nullptr;
        AnimFrameCounter[o] = AnimTimer[o] = AnimFrameTime[o] = 0;
        AnimView[o] = 0;
        AnimMirror[o] = 0;
        GroundTimer[o] = 0;
        g_event_fired[o] = 0;
    }
    RunUpSteps = 0;
}

void anim_mgr_update() {
    for (int32_t o = 0; o < OBJECT_COUNT; ++o) {
        // Some states hand over to another within the tick, such as 19 to 1 when a player stops;
        // the limit keeps two states that send to each other from looping forever. Frames advance
        // afterwards, so a new sequence is loaded in the tick it was requested.
        for (int32_t pass = 0; pass < REQUEST_PASSES && handle(o); ++pass) {}
        advance_frame(o);
    }
}

// Loads the sprite bank again; the frame lists and what each object is playing are not touched
// here.
void anim_mgr_reload() { render_load_sprite_bank(); }
