// The kicking game's plays. No play file holds them: each builder writes the scripts of one
// side's eleven players for the coming down from its own tables, the ball spot, the attack
// direction and the era, together with the side's slot types and tags and its play type. The
// same builders fill the sixteen special-teams play records at match start, so that the play
// tables and the play-calling screen can offer them like any other play.
//
// The tables are drawn for an offence that attacks -x, in tenths of a yard. A table point
// (x, y) becomes the field point (BallX + s x, BallY + s y), s = 1 for an offence attacking -x
// and -1 for one attacking +x: a half turn about the ball spot. The kickoff and kick-return
// tables are absolute: (s x, s y). Lateral lanes carried in ActParam turn with s too.
#include <cstring>

#include "Game/engine.h"
#include "platform/heap.h"

Play* SpecialPlays[SPECIAL_PLAY_COUNT] = {};

namespace {

// Slot types as the lineup reads them: the punter fills type 20, the kicker type 21.
constexpr int32_t T_QB = 0, T_HB = 1, T_FB = 2, T_WR = 3, T_TE = 4, T_C = 5, T_OG = 6, T_OT = 7;
constexpr int32_t T_S = 10, T_LB = 11, T_DE = 12, T_DT = 13, T_CB = 14;
constexpr int32_t T_PUNTER = 20, T_KICKER = 21, T_KR = 22, T_PR = 23;

constexpr int16_t NO_SPEED = -1;
constexpr int32_t PUNT_RELEASE_X = -175;  // the punt's release points, 17.5 yards downfield

// The heap's name for the blocks of the special-teams records.
constexpr const char* AAI_SOURCE = "Game\\aai";

int32_t attack_sign() { return Offence.Direction == 4 ? -1 : 1; }

// Writes one slot's script point by point: every point takes the field point of its table
// position, the position of the point before it, or no position at all; speeds and the two
// per-action words are written only where given.
class Script {
public:
    Script(SideState& side, int32_t slot, int32_t origin_x, int32_t origin_y, int32_t sign)
        : points_(&side.Chase[CHASE_PER_PLAYER * slot]), ox_(origin_x), oy_(origin_y), s_(sign) {}

    Script& start(int32_t x, int32_t y, int16_t speed = SPEED_JOG) {
        start_x_ = field_x(x);
        start_y_ = field_y(y);
        return put(ACT_START, start_x_, start_y_, speed);
    }
    // A point at a table position.
    Script& to(int32_t action, int32_t x, int32_t y, int16_t speed = NO_SPEED) {
        return put(action, field_x(x), field_y(y), speed);
    }
    // A point at the position of the point before it.
    Script& here(int32_t action, int16_t speed = NO_SPEED) { return put(action, last_x_, last_y_, speed); }
    Script& at_start(int32_t action, int16_t speed = NO_SPEED) { return put(action, start_x_, start_y_, speed); }
    Script& end(int16_t speed = NO_SPEED) { return here(ACT_END, speed); }
    // An end point whose position is left as it is (the end handler does not read it).
    Script& bare_end(int16_t speed = NO_SPEED) {
        ChasePoint& p = points_[n_++];
        p.Action = int16_t(ACT_END);
        if (speed != NO_SPEED) p.Speed = speed;
        return *this;
    }
    // The per-action words of the last point written.
    Script& words(int32_t param, int32_t state) {
        points_[n_ - 1].ActParam = int16_t(param);
        points_[n_ - 1].ActState = int16_t(state);
        return *this;
    }

private:
    int32_t field_x(int32_t x) const { return ox_ + s_ * x; }
    int32_t field_y(int32_t y) const { return oy_ + s_ * y; }
    Script& put(int32_t action, int32_t x, int32_t y, int16_t speed) {
        ChasePoint& p = points_[n_++];
        p.Xpos = int16_t(x);
        p.Ypos = int16_t(y);
        p.Action = int16_t(action);
        if (speed != NO_SPEED) p.Speed = speed;
        last_x_ = x;
        last_y_ = y;
        return *this;
    }

    ChasePoint* points_;
    int32_t ox_, oy_, s_;
    int32_t n_ = 0;
    int32_t start_x_ = 0, start_y_ = 0, last_x_ = 0, last_y_ = 0;
};

// A script relative to the ball spot, or absolute in the tables' frame.
Script relative(SideState& side, int32_t slot) { return Script(side, slot, BallX, BallY, attack_sign()); }
Script absolute(SideState& side, int32_t slot) { return Script(side, slot, 0, 0, attack_sign()); }

struct SlotKind {
    int32_t type, tag;
};

void set_slots(int32_t* types, int32_t* tags, const SlotKind (&kinds)[SIDE_PLAYERS]) {
    for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
        types[s] = kinds[s].type;
        tags[s] = kinds[s].tag;
    }
}
void set_offence_slots(const SlotKind (&kinds)[SIDE_PLAYERS]) { set_slots(OffSlotType, OffSlotTag, kinds); }
void set_defence_slots(const SlotKind (&kinds)[SIDE_PLAYERS]) { set_slots(DefSlotType, DefSlotTag, kinds); }

void set_offence_play(int32_t type) { TypeofPlay = Offence.PlayType = type; }

// The blockers of the field-goal line: slots first..10 from their start y, with the centre's
// snap wait (340) before the block where asked.
void line_blockers(int32_t first, const int32_t* ys, int32_t x, bool wait_for_snap, int16_t speed) {
    for (int32_t slot = first; slot < SIDE_PLAYERS; ++slot) {
        Script p = relative(Offence, slot);
        p.start(x, ys[slot - first]);
        if (wait_for_snap) p.here(340, speed);
        p.here(ACT_BLOCK_AHEAD, speed).end(speed);
    }
}

// --- the sixteen records -----------------------------------------------------------------------

enum class Builder {
    FieldGoal,
    FakeFgPass,
    FakeFgRun,
    FgBlock,
    Punt,
    FakePuntPass,
    FakePuntRun,
    PuntReturn,
    Kickoff,
    KickReturn
};

struct RecordSpec {
    const char* title;
    bool defence;
    Builder builder;
    int32_t side;  // of the kickoff and kick-return builders
    int32_t records;
    uint32_t category;
    int16_t play_type;
};

constexpr RecordSpec RECORDS[SPECIAL_PLAY_COUNT] = {
    {"PAT", false, Builder::FieldGoal, 0, 1, OPG_FIELDGOAL, 22},
    {"PAT", true, Builder::FgBlock, 0, 1, DPG_FIELDGOAL, 30},
    {"Field Goal", false, Builder::FieldGoal, 0, 1, OPG_FIELDGOAL, 22},
    {"Fake FG Pass", false, Builder::FakeFgPass, 0, 5, OPG_FAKEFG, 25},
    {"Fake FG Run", false, Builder::FakeFgRun, 0, 5, OPG_FAKEFG, 26},
    {"Field Goal Block", true, Builder::FgBlock, 0, 1, DPG_FIELDGOAL, 30},
    {"Punt", false, Builder::Punt, 0, 1, OPG_PUNT, 20},
    {"Fake Punt Pass", false, Builder::FakePuntPass, 0, 5, OPG_FAKEPUNT, 23},
    {"Fake Punt Run", false, Builder::FakePuntRun, 0, 5, OPG_FAKEPUNT, 24},
    {"Punt Return", true, Builder::PuntReturn, 0, 1, DPG_PUNTRETURN, 31},
    {"Kickoff", false, Builder::Kickoff, 0, 1, OPG_KICKOFF, 21},
    {"Onsides Left", false, Builder::Kickoff, 1, 1, OPG_ONSIDELEFT, 210},
    {"Onsides Right", false, Builder::Kickoff, -1, 1, OPG_ONSIDERIGHT, 2100},
    {"Kick Return", true, Builder::KickReturn, 0, 1, DPG_KICKRETURN, 33},
    {"Onsides Left", true, Builder::KickReturn, 1, 1, DPG_ONSIDELEFT, 330},
    {"Onsides Right", true, Builder::KickReturn, -1, 1, DPG_ONSIDERIGHT, 3300},
};

void run_builder(const RecordSpec& spec) {
    switch (spec.builder) {
        case Builder::FieldGoal: aai_build_field_goal(); break;
        case Builder::FakeFgPass: aai_build_fake_fg_pass(); break;
        case Builder::FakeFgRun: aai_build_fake_fg_run(); break;
        case Builder::FgBlock: aai_build_fg_block(); break;
        case Builder::Punt: aai_build_punt(); break;
        case Builder::FakePuntPass: aai_build_fake_punt_pass(); break;
        case Builder::FakePuntRun: aai_build_fake_punt_run(); break;
        case Builder::PuntReturn: aai_build_punt_return(); break;
        case Builder::Kickoff: aai_build_kickoff(spec.side); break;
        case Builder::KickReturn: aai_build_kick_return(spec.side); break;
    }
}

// Fills one record from the scripts and slot tables that its builder has just written.
void fill_record(Play* play, const RecordSpec& spec) {
    const SideState& side = spec.defence ? Defence : Offence;
    const int32_t* types = spec.defence ? DefSlotType : OffSlotType;
    const int32_t* tags = spec.defence ? DefSlotTag : OffSlotTag;
    PlayFilePrefix& f = play->file;
    // The title field holds 16 bytes; a title of 16 characters fills it without a terminator.
    const size_t length = std::strlen(spec.title);
    std::memcpy(f.header.title, spec.title, length < sizeof f.header.title ? length : sizeof f.header.title);
    for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
        f.players[s].type = uint8_t(types[s]);
        f.players[s].tag = uint8_t(tags[s]);
        f.players[s].receiver = uint8_t(RECV_NONE);
        f.counts[s] = int16_t(spec.records);
        const ChasePoint* script = &side.Chase[CHASE_PER_PLAYER * s];
        RoutePoint* route = play->routes[s];
        if (spec.records == 1) {
            route[0] = {script[0].Xpos,   script[0].Ypos,     script[0].Speed,
                        int16_t(ACT_END), script[0].ActParam, script[0].ActState};
            continue;
        }
        // The script up to its end point, and the end point again in the records that remain.
        int32_t from = 0;
        for (int32_t r = 0; r < spec.records; ++r) {
            const ChasePoint& c = script[from];
            route[r] = {c.Xpos, c.Ypos, c.Speed, c.Action, c.ActParam, c.ActState};
            if (c.Action != ACT_END && from + 1 < CHASE_PER_PLAYER) ++from;
        }
    }
    if (spec.builder == Builder::FakeFgPass || spec.builder == Builder::FakePuntPass) {
        f.players[2].receiver = uint8_t(RECV_PRIMARY);
        f.players[3].receiver = uint8_t(RECV_SECONDARY);
        f.players[4].receiver = uint8_t(RECV_TERTIARY);
    }
    std::memcpy(&f.category, &spec.category, sizeof spec.category);
    play->play_type = spec.play_type;
}

}  // namespace

// --- field goals ---------------------------------------------------------------------------------

void aai_build_field_goal() {
    const bool early = Era == 0;
    set_offence_play(22);
    if (early)
        set_offence_slots({{T_KICKER, 0},
                           {T_C, 0},
                           {T_QB, 1},
                           {T_TE, 0},
                           {T_TE, 1},
                           {T_FB, 0},
                           {T_OT, 0},
                           {T_OG, 0},
                           {T_OG, 1},
                           {T_OT, 1},
                           {T_FB, 1}});
    else
        set_offence_slots({{T_KICKER, 0},
                           {T_C, 1},
                           {T_QB, 2},
                           {T_WR, 1},
                           {T_WR, 2},
                           {T_TE, 2},
                           {T_OT, 1},
                           {T_OG, 2},
                           {T_OG, 1},
                           {T_OT, 2},
                           {T_TE, 1}});
    // The kicker 10 yards back: the snap goes to the holder, or in the early era to the kicker.
    relative(Offence, 0).start(100, 0).at_start(early ? 349 : 312).at_start(313).bare_end();
    relative(Offence, 1).start(7, 0).here(340).here(ACT_BLOCK_AHEAD).end();
    if (early)
        relative(Offence, 2).start(18, -10).here(ACT_BLOCK_AHEAD).end();
    else
        relative(Offence, 2).start(70, -10).here(314).end();
    relative(Offence, 3).start(18, early ? -30 : -40).here(ACT_BLOCK_AHEAD).end();
    relative(Offence, 4).start(18, early ? 30 : 40).here(ACT_BLOCK_AHEAD).end();
    const int32_t line_y[6] = {early ? -40 : -30, -20, -10, 10, 20, early ? 40 : 30};
    line_blockers(5, line_y, 7, false, NO_SPEED);
}

void aai_build_fake_fg_pass() {
    set_offence_play(25);
    set_offence_slots({{T_KICKER, 0},
                       {T_C, 1},
                       {T_WR, 1},
                       {T_QB, 2},
                       {T_WR, 2},
                       {T_TE, 2},
                       {T_OT, 1},
                       {T_OG, 2},
                       {T_OG, 1},
                       {T_OT, 2},
                       {T_TE, 1}});
    constexpr int16_t R = SPEED_RUN;
    relative(Offence, 0)
        .start(100, 0)
        .at_start(ACT_WAIT_FOR_BALL, R)
        .to(ACT_MOVE_TO_POINT, 100, -50, R)
        .to(330, 100, -50, R)
        .end(R);
    relative(Offence, 1).start(7, 0).here(340, R).here(ACT_BLOCK_AHEAD, R).end(R);
    relative(Offence, 2).start(18, -40).to(ACT_LOOK_FOR_BALL, -70, -60, R).to(ACT_LOOK_FOR_BALL, -110, -180, R).end(R);
    if (Era == 0)
        relative(Offence, 3).start(70, -10).to(ACT_LOOK_FOR_BALL, 30, 70, R).to(ACT_LOOK_FOR_BALL, 30, 70, R).end(R);
    else
        relative(Offence, 3).start(70, -10).at_start(314, R).to(ACT_LOOK_FOR_BALL, 30, 70, R).end(R);
    relative(Offence, 4).start(18, 40).to(ACT_LOOK_FOR_BALL, -80, 70, R).to(ACT_LOOK_FOR_BALL, -100, -60, R).end(R);
    constexpr int32_t line_y[6] = {-30, -20, -10, 10, 20, 30};
    line_blockers(5, line_y, 7, true, R);
}

void aai_build_fake_fg_run() {
    set_offence_play(26);
    set_offence_slots({{T_HB, 0},
                       {T_C, 1},
                       {T_KICKER, 0},
                       {T_WR, 1},
                       {T_WR, 2},
                       {T_TE, 2},
                       {T_OT, 1},
                       {T_OG, 2},
                       {T_OG, 1},
                       {T_OT, 2},
                       {T_TE, 1}});
    constexpr int16_t R = SPEED_RUN;
    if (Era == 0)
        relative(Offence, 0).start(40, -10).to(ACT_MOVE_TO_POINT, 30, 80, R).end(R);
    else
        relative(Offence, 0).start(40, -10).to(314, 90, -10, R).to(ACT_MOVE_TO_POINT, 30, 80, R).end(R);
    relative(Offence, 1).start(7, 0).here(340, R).here(ACT_BLOCK_AHEAD, R).end(R);
    relative(Offence, 2).start(70, 0).to(ACT_MOVE_TO_POINT, 10, 70, R).here(ACT_BLOCK_AHEAD, R).end(R);
    relative(Offence, 3).start(18, -40).to(ACT_MOVE_TO_POINT, 10, 60, R).here(ACT_BLOCK_AHEAD, R).end(R);
    relative(Offence, 4).start(18, 40).here(ACT_BLOCK_AHEAD, R).end(R);
    constexpr int32_t line_y[6] = {-30, -20, -10, 10, 20, 30};
    line_blockers(5, line_y, 7, false, R);
}

void aai_build_fg_block() {
    const bool early = Era == 0;
    Defence.PlayType = 30;
    struct Rusher {
        SlotKind kind;
        int32_t x, y;
        int32_t action;
    };
    // Later eras: a linebacker and the two corners drop into man coverage, the rest rush.
    const Rusher later[SIDE_PLAYERS] = {
        {{T_S, 0}, -100, 0, ACT_ATTACK_AHEAD},   {{T_S, 1}, -17, 0, ACT_ATTACK_AHEAD},
        {{T_LB, 0}, -50, -10, ACT_ATTACK_AHEAD}, {{T_LB, 1}, -50, 10, ACT_DEFEND_WR},
        {{T_CB, 0}, -17, -50, ACT_DEFEND_WR},    {{T_DE, 0}, -17, -40, ACT_ATTACK_AHEAD},
        {{T_DT, 0}, -17, -20, ACT_ATTACK_AHEAD}, {{T_DT, 1}, -17, 0, ACT_ATTACK_AHEAD},
        {{T_DT, 2}, -17, 20, ACT_ATTACK_AHEAD},  {{T_DE, 1}, -17, 40, ACT_ATTACK_AHEAD},
        {{T_CB, 1}, -17, 50, ACT_DEFEND_WR},
    };
    // The early era: all eleven rush.
    const Rusher first_era[SIDE_PLAYERS] = {
        {{T_S, 0}, -90, 0, ACT_ATTACK_AHEAD},    {{T_S, 1}, -17, 50, ACT_ATTACK_AHEAD},
        {{T_LB, 0}, -17, -40, ACT_ATTACK_AHEAD}, {{T_LB, 1}, -40, -15, ACT_ATTACK_AHEAD},
        {{T_CB, 0}, -17, -50, ACT_ATTACK_AHEAD}, {{T_DE, 0}, -17, -20, ACT_ATTACK_AHEAD},
        {{T_DT, 0}, -17, -10, ACT_ATTACK_AHEAD}, {{T_DT, 1}, -17, 0, ACT_ATTACK_AHEAD},
        {{T_LB, 2}, -17, 20, ACT_ATTACK_AHEAD},  {{T_DE, 1}, -17, 10, ACT_ATTACK_AHEAD},
        {{T_CB, 1}, -17, 40, ACT_ATTACK_AHEAD},
    };
    const Rusher* table = early ? first_era : later;
    for (int32_t slot = 0; slot < SIDE_PLAYERS; ++slot) {
        const Rusher& r = table[slot];
        DefSlotType[slot] = r.kind.type;
        DefSlotTag[slot] = r.kind.tag;
        relative(Defence, slot).start(r.x, r.y, SPEED_RUN).here(r.action).end();
    }
}

// --- punts -----------------------------------------------------------------------------------------

void aai_build_punt() {
    set_offence_play(20);
    set_offence_slots({{T_PUNTER, 0},
                       {T_C, 1},
                       {T_FB, 1},
                       {T_TE, 1},
                       {T_TE, 2},
                       {T_CB, 1},
                       {T_OT, 3},
                       {T_OG, 2},
                       {T_OG, 3},
                       {T_OT, 2},
                       {T_CB, 2}});
    constexpr int16_t R = SPEED_RUN;
    constexpr int16_t J = SPEED_JOG;
    // The punter 11 yards back takes a direct snap.
    relative(Offence, 0).start(110, 0).at_start(306, R).at_start(307, R).bare_end(R);
    relative(Offence, 1).start(7, 0).here(340, R).here(ACT_BLOCK_AHEAD, R).end(R);
    // The up-back, the wings and the gunners release at once and then cover.
    relative(Offence, 2).start(47, -10).to(ACT_MOVE_TO_POINT, PUNT_RELEASE_X, 0, R).at_start(346, R).end(R);
    relative(Offence, 3).start(18, -30).to(ACT_MOVE_TO_POINT, PUNT_RELEASE_X, -175, R).at_start(346, R).end(R);
    relative(Offence, 4).start(18, 30).to(ACT_MOVE_TO_POINT, PUNT_RELEASE_X, 175, R).at_start(346, R).end(R);
    relative(Offence, 5).start(7, -150).to(ACT_MOVE_TO_POINT, PUNT_RELEASE_X, -150, J).at_start(346, R).end(R);
    relative(Offence, 10).start(7, 150).to(ACT_MOVE_TO_POINT, PUNT_RELEASE_X, 150, J).at_start(346, R).end(R);
    // The interior line blocks until the ball is in the air, then runs to a coverage point.
    constexpr int32_t line_y[4] = {-20, -10, 10, 20};
    constexpr int32_t cover_y[4] = {-100, -50, 50, 100};
    for (int32_t i = 0; i < 4; ++i)
        relative(Offence, 6 + i)
            .start(7, line_y[i])
            .here(ACT_BLOCK_AHEAD, R)
            .to(ACT_MOVE_TO_POINT, -250, cover_y[i], R)
            .at_start(ACT_END, R);
}

void aai_build_fake_punt_pass() {
    set_offence_play(23);
    set_offence_slots({{T_PUNTER, 0},
                       {T_C, 1},
                       {T_WR, 1},
                       {T_FB, 1},
                       {T_WR, 2},
                       {T_TE, 1},
                       {T_TE, 2},
                       {T_OT, 3},
                       {T_OG, 2},
                       {T_OG, 3},
                       {T_OT, 2}});
    constexpr int16_t R = SPEED_RUN;
    relative(Offence, 0)
        .start(110, 0)
        .at_start(ACT_WAIT_FOR_BALL, R)
        .to(ACT_MOVE_TO_POINT, 110, -50, R)
        .here(330, R)
        .end(R);
    relative(Offence, 1).start(7, 0).here(340, R).here(ACT_BLOCK_AHEAD, R).end(R);
    relative(Offence, 2).start(7, -150).to(ACT_LOOK_FOR_BALL, -50, -150, R).to(ACT_LOOK_FOR_BALL, -90, 100, R).end(R);
    relative(Offence, 3).start(47, -10).to(ACT_LOOK_FOR_BALL, 10, -70, R).to(ACT_LOOK_FOR_BALL, -170, 40, R).end(R);
    relative(Offence, 4).start(7, 150).to(ACT_LOOK_FOR_BALL, -200, 150, R).end(R);
    constexpr int32_t xs[6] = {18, 18, 7, 7, 7, 7};
    constexpr int32_t ys[6] = {-30, 30, -20, -10, 10, 20};
    for (int32_t i = 0; i < 6; ++i)
        relative(Offence, 5 + i).start(xs[i], ys[i]).here(340, R).here(ACT_BLOCK_AHEAD, R).end(R);
}

void aai_build_fake_punt_run() {
    set_offence_play(24);
    set_offence_slots({{T_FB, 1},
                       {T_C, 1},
                       {T_PUNTER, 0},
                       {T_TE, 1},
                       {T_CB, 1},
                       {T_CB, 2},
                       {T_TE, 2},
                       {T_OT, 3},
                       {T_OG, 2},
                       {T_OG, 3},
                       {T_OT, 2}});
    constexpr int16_t R = SPEED_RUN;
    relative(Offence, 0).start(47, -10).at_start(ACT_WAIT_FOR_BALL, R).to(ACT_MOVE_TO_POINT, 30, 80, R).end(R);
    relative(Offence, 1).start(7, 0).here(340, R).here(ACT_BLOCK_AHEAD, R).end(R);
    relative(Offence, 2).start(110, 0).to(ACT_MOVE_TO_POINT, 10, 60, R).here(ACT_BLOCK_LEFT, R).end(R);
    relative(Offence, 3).start(18, -30).to(ACT_MOVE_TO_POINT, 18, 50, R).here(ACT_BLOCK_AHEAD, R).end(R);
    relative(Offence, 4).start(7, -150).here(ACT_BLOCK_AHEAD, R).end(R);
    relative(Offence, 5).start(7, 150).here(ACT_BLOCK_AHEAD, R).end(R);
    constexpr int32_t xs[5] = {18, 7, 7, 7, 7};
    constexpr int32_t ys[5] = {30, -20, -10, 10, 20};
    for (int32_t i = 0; i < 5; ++i) relative(Offence, 6 + i).start(xs[i], ys[i]).here(ACT_BLOCK_AHEAD, R).end(R);
}

void aai_build_punt_return() {
    Defence.PlayType = 31;
    set_defence_slots({{T_PR, 0},
                       {T_S, 1},
                       {T_LB, 1},
                       {T_LB, 2},
                       {T_CB, 1},
                       {T_DE, 1},
                       {T_DT, 2},
                       {T_DT, 1},
                       {T_DT, 3},
                       {T_DE, 2},
                       {T_CB, 2}});
    constexpr int16_t R = SPEED_RUN;
    // The returner 35 yards deep, but never further back than 5 yards into his end zone; his
    // spot is a field point of its own, not turned with the tables.
    int32_t returner_x = 0;
    if (Defence.Direction != 0) {
        returner_x = BallX - 350;
        if (returner_x < -550) returner_x = -550;
    } else {
        returner_x = BallX + 350;
        if (returner_x > 550) returner_x = 550;
    }
    Script(Defence, 0, 0, 0, 1).start(returner_x, BallY).here(310, R).end(R);
    const int32_t s = attack_sign();
    relative(Defence, 1).start(-17, 0).here(ACT_DEFEND_WR, R).end(R);
    // Two lead blockers set up ahead of the returner once the ball is in the air.
    relative(Defence, 2).start(-50, 10).here(345, R).words(-1 * s, 99).end(R);
    relative(Defence, 3).start(-50, -10).here(345, R).words(1 * s, 99).end(R);
    relative(Defence, 4).start(-17, 150).here(ACT_DEFEND_WR, R).end(R);
    constexpr int32_t rush_y[5] = {40, 20, 0, -20, -40};
    for (int32_t i = 0; i < 5; ++i) relative(Defence, 5 + i).start(-17, rush_y[i]).here(ACT_ATTACK_AHEAD, R).end(R);
    relative(Defence, 10).start(-17, -150).here(ACT_DEFEND_WR, R).end(R);
}

// --- kickoffs ----------------------------------------------------------------------------------------

void aai_build_kickoff(int32_t side) {
    const int32_t s = attack_sign();
    // A free kick after a safety in the latest era is taken 10 yards further back.
    const int32_t k = SafetyKick && Era == 3 ? 100 : 0;
    BallY = 0;
    BallX = Era == 3 ? s * (200 + k) : s * 100;
    FieldObject& ball = FieldObjects[BALL_OBJECT];
    ball.PosX = BallX * FIXED_ONE;
    ball.PosY = 0;
    BallYrdLine = yard_line_of(BallX);
    const int32_t b = BallX < 0 ? -BallX : BallX;
    OnsideSide = side;
    set_offence_play(side == 0 ? 21 : side == 1 ? 210 : 2100);
    if (Era == 0)
        set_offence_slots({{T_CB, 0},
                           {T_S, 0},
                           {T_DE, 0},
                           {T_LB, 0},
                           {T_DT, 0},
                           {T_LB, 1},
                           {T_DE, 1},
                           {T_DT, 1},
                           {T_LB, 2},
                           {T_DT, 2},
                           {T_S, 1}});
    else
        set_offence_slots({{T_KICKER, 0},
                           {T_CB, 0},
                           {T_S, 0},
                           {T_LB, 0},
                           {T_DE, 0},
                           {T_DT, 0},
                           {T_DT, 1},
                           {T_DE, 1},
                           {T_LB, 1},
                           {T_S, 1},
                           {T_CB, 1}});
    // The kicker 5 yards behind the ball: his run-up (or, on a safety kick, the punter's step),
    // then the coverage to 5 yards short of the receivers' goal line.
    Script kicker = absolute(Offence, 0);
    kicker.start(b + 50, 0);
    if (SafetyKick) {
        kicker.to(348, 250 + k, 0).words(15, 0);
        DrawBall = 0;
    } else {
        kicker.to(308, 250 + k, 0).words(15, 0).to(309, 210 + k, 0);
    }
    kicker.to(305, -450, 0, SPEED_RUN).bare_end();
    constexpr int32_t lanes[3][10] = {
        {-260, -200, -140, -80, -20, 40, 100, 160, 220, 280},   // a normal kick, 6 yards apart
        {-55, -20, 15, 50, 85, 120, 155, 190, 265, 300},        // onside to the left
        {-260, -225, -190, -155, -120, -85, -50, -15, 60, 95},  // onside to the right
    };
    const int32_t* lane = lanes[side == 0 ? 0 : side == 1 ? 1 : 2];
    for (int32_t slot = 1; slot < SIDE_PLAYERS; ++slot)
        absolute(Offence, slot).start(b + 10, lane[slot - 1]).to(305, -450, lane[slot - 1], SPEED_RUN).bare_end();
}

void aai_build_kick_return(int32_t side) {
    Defence.PlayType = side == 0 ? 33 : side == 1 ? 330 : 3300;
    struct Receiver {
        SlotKind later, first_era;
        int32_t lane;
        int32_t x[3], y[3];  // kickoff, onside left, onside right
    };
    constexpr Receiver table[SIDE_PLAYERS] = {
        {{T_OG, 0}, {T_OT, 0}, 2, {75, 75, 75}, {225, 270, 150}},
        {{T_OG, 1}, {T_OG, 0}, 1, {75, 75, 75}, {100, 190, -30}},
        {{T_OG, 2}, {T_C, 0}, 0, {75, 75, 75}, {0, 110, -110}},
        {{T_OT, 0}, {T_OG, 1}, -1, {75, 75, 75}, {-100, 30, -190}},
        {{T_OT, 1}, {T_OT, 1}, -2, {75, 75, 75}, {-225, -150, -270}},
        {{T_TE, 0}, {T_FB, 0}, 12, {-90, 0, 0}, {150, 240, 90}},
        {{T_TE, 1}, {T_HB, 0}, -12, {-90, 0, 0}, {-150, -90, -240}},
        {{T_HB, 0}, {T_WR, 0}, 11, {-250, -50, 0}, {100, 200, -100}},
        {{T_HB, 1}, {T_HB, 1}, -11, {-250, 0, -50}, {-100, 100, -200}},
        {{T_KR, 0}, {T_WR, 1}, 10, {-500, -200, -200}, {150, 240, 40}},
        {{T_KR, 1}, {T_FB, 1}, -10, {-500, -200, -200}, {-150, -40, -230}},
    };
    const int32_t column = side == 0 ? 0 : side == 1 ? 1 : 2;
    const int32_t s = attack_sign();
    for (int32_t slot = 0; slot < SIDE_PLAYERS; ++slot) {
        const Receiver& r = table[slot];
        const SlotKind& kind = Era == 0 ? r.first_era : r.later;
        DefSlotType[slot] = kind.type;
        DefSlotTag[slot] = kind.tag;
        // The tables stand for the latest era; earlier eras kick from 10 yards further forward,
        // so the receivers stand 10 yards deeper, but the deep men stay on their goal line.
        int32_t x = r.x[column];
        if (Era != 3) {
            x -= 100;
            if (x < -500) x = -500;
        } else if (SafetyKick) {
            x += 100;
        }
        absolute(Defence, slot).start(x, r.y[column]).here(310, SPEED_RUN).words(s * r.lane, 0).end();
    }
}

// --- the records -----------------------------------------------------------------------------------

void aai_build_special_plays() {
    const int32_t kept_direction = Offence.Direction;
    Offence.Direction = 0;
    for (int32_t i = 0; i < SPECIAL_PLAY_COUNT; ++i) {
        const RecordSpec& spec = RECORDS[i];
        Play* play = static_cast<Play*>(heap_alloc(sizeof(Play), AAI_SOURCE, __LINE__));
        std::memset(play, 0, sizeof *play);
        for (RoutePoint*& route : play->routes) {
            const uint32_t bytes = uint32_t(sizeof(RoutePoint)) * uint32_t(spec.records);
            route = static_cast<RoutePoint*>(heap_alloc(bytes, AAI_SOURCE, __LINE__));
            std::memset(route, 0, bytes);
        }
        SpecialPlays[i] = play;
        run_builder(spec);
        fill_record(play, spec);
    }
    Offence.Direction = kept_direction;
}

void aai_free_special_plays() {
    for (Play*& play : SpecialPlays) {
        if (!play) continue;
        for (RoutePoint*& route : play->routes) {
            if (route) heap_free(route, AAI_SOURCE, __LINE__);
            route = nullptr;
        }
    }
    for (Play*& play : SpecialPlays) {
        if (play) heap_free(play, AAI_SOURCE, __LINE__);
        play = nullptr;
    }
}
