// Kick coverage, returns and escorts on fixtures where the players are placed by hand: the
// returner's touchback, the coverage window, the escort wedge and the switch to blocking for the
// carrier.
#include <gtest/gtest.h>

#include <cstring>

#include "Game/engine.h"

namespace {

// The home team (0-10) kicks towards -x; the away team (11-21) receives and advances towards +x.
class KickCover : public ::testing::Test {
protected:
    void SetUp() override {
        match_state_reset();
        Offence.StartIndex = 0;
        Defence.StartIndex = SIDE_PLAYERS;
        Offence.Direction = 0;
        Defence.Direction = 4;
        Offence.Human = Defence.Human = 0;
        std::memset(FieldObjects, 0, sizeof FieldObjects);
        for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
            ChasePointNum[i] = 0;
            PlayerControlFlags[i] = -1;
            Moveable[i] = 1;
            ProcessAI[i] = 1;
        }
        // Coverage men at midfield, receivers deep.
        for (int32_t s = 0; s < SIDE_PLAYERS; ++s) place(s, 0, -200 + 40 * s);
        for (int32_t s = 0; s < SIDE_PLAYERS; ++s) place(SIDE_PLAYERS + s, -300, -200 + 40 * s);
        PlayerWithBall = BALL_OBJECT;
        BallInAir = 1;
        KickLoose = 0;
        PlayIsOver = 0;
        Returner = 20;
    }
    void TearDown() override { Returner = -1; }
    static void place(int32_t object, int32_t x, int32_t y) {
        FieldObjects[object].PosX = x * FIXED_ONE;
        FieldObjects[object].PosY = y * FIXED_ONE;
    }
    static ChasePoint& point(int32_t object) {
        SideState& side = object < SIDE_PLAYERS ? Offence : Defence;
        return side.Chase[CHASE_PER_PLAYER * (object - side.StartIndex) + ChasePointNum[object]];
    }
};

TEST_F(KickCover, ReturnerDownsTheBallOnlyWithCoverageNear) {
    const struct {
        int32_t direction;  // of the kicking side
        int32_t returner_x, cover_x;
        int32_t human;
        int32_t downed;
    } cases[] = {
        {0, -525, -360, 0, 1},  // 2.5 yards deep, a coverage man 14 yards from the goal line
        {0, -525, -300, 0, 0},  // ... 20 yards away: he runs it out
        {0, -520, -400, 0, 0},  // only 2 yards deep
        {0, -600, -400, 0, 0},  // on the end line
        {0, -525, -360, 1, 0},  // a human receiving side decides for itself
        {4, 525, 360, 0, 1},   {4, 525, 350, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "returner " << c.returner_x << " cover " << c.cover_x);
        Offence.Direction = c.direction;
        Defence.Direction = 4 - c.direction;
        Defence.Human = c.human;
        PlayIsOver = 0;
        place(20, c.returner_x, 0);
        PlayerWithBall = 20;
        for (int32_t s = 0; s < SIDE_PLAYERS; ++s) place(s, c.direction == 0 ? -200 : 200, 0);
        place(7, c.cover_x, 50);
        EXPECT_EQ(ai_returner_touchback(), c.downed);
        EXPECT_EQ(PlayIsOver, c.downed ? 17 : 0);
    }
}

TEST_F(KickCover, CoverageGoesForTheKickInsideItsWindow) {
    const struct {
        int32_t loose;
        int32_t ball_x, target_x;
        int32_t expect_x, expect_y;
    } cases[] = {
        {0, 0, -149, -149, 80},  // 149 units from the target: he aims at it
        {0, 0, -150, -30, -30},  // 150: he keeps his route point
        {0, 0, 149, 149, 80},   {1, -149, 0, -149, 25}, {1, -150, 0, -30, -30}, {1, 140, -400, 140, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "loose " << c.loose << " ball " << c.ball_x << " target " << c.target_x);
        KickLoose = c.loose;
        place(BALL_OBJECT, c.ball_x, 25);
        BallTargetX = c.target_x * FIXED_ONE + 0x8000;  // the whole part counts
        BallTargetY = 80 * FIXED_ONE;
        ChasePoint p{};
        p.Xpos = -30;
        p.Ypos = -30;
        p.Speed = SPEED_RUN;
        p.Action = 305;
        ai_cover_kick(&p, 3);
        EXPECT_EQ(p.Xpos, c.expect_x);
        EXPECT_EQ(p.Ypos, c.expect_y);
        EXPECT_EQ(p.Action, 305);
    }
    // A human-controlled or fallen coverage man is left alone.
    ChasePoint p{};
    BallTargetX = 0;
    KickLoose = 0;
    PlayerControlFlags[3] = 0;
    ai_cover_kick(&p, 3);
    PlayerControlFlags[3] = -1;
    Moveable[3] = 0;
    ai_cover_kick(&p, 3);
    EXPECT_EQ(p.Xpos, 0);
    EXPECT_EQ(p.Ypos, 0);
    Moveable[3] = 1;
    // A covering man who picked up the ball runs with it.
    BallInAir = 0;
    PlayerWithBall = 3;
    ai_cover_kick(&p, 3);
    EXPECT_EQ(p.Action, 323);
}

TEST_F(KickCover, EscortLanesFormTheWedge) {
    const struct {
        int32_t lane;
        int32_t dx, dy;  // from the returner, for a receiving side advancing towards +x
    } cases[] = {
        {0, 175, 0}, {4, 175, 120}, {-4, 175, -120}, {2, 175, 60}, {5, 75, -100},
        {10, 75, 0}, {11, 75, 20},  {12, 75, 40},    {-10, 75, 0}, {-12, 75, -40},
    };
    for (int32_t direction : {0, 4}) {
        Offence.Direction = direction;
        Defence.Direction = 4 - direction;
        const int32_t t = direction == 0 ? 1 : -1;
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << "lane " << c.lane << " kicking direction " << direction);
            place(Returner, -400 * t, 30);
            const int32_t x = -400 * t + t * c.dx;
            const int32_t y = 30 + t * c.dy;
            // An escort who stands on his wedge place starts looking for a man to block ...
            place(12, x, y);
            int16_t word = 0;
            ai_escort_returner(12, c.lane, &word);
            EXPECT_EQ(word, 1);
            // ... one who stands 6 units off it runs on.
            place(12, x + 6, y);
            word = 0;
            ai_escort_returner(12, c.lane, &word);
            EXPECT_EQ(word, 0);
        }
    }
}

TEST_F(KickCover, EscortsBlockOnceTheBallIsCaught) {
    int16_t word = 0;
    PlayerWithBall = Returner;
    BallInAir = 0;
    place(Returner, -450, 0);
    ai_escort_returner(12, 1, &word);
    EXPECT_EQ(word, 1);
    // A blocked man who goes down is let go.
    word = 100 + 4;
    ProcessAI[4] = 0;
    ai_escort_returner(12, 1, &word);
    EXPECT_EQ(word, 1);
    // A wedge place beyond the sideline stops the returner's drift across the field.
    word = 2;
    place(Returner, -450, 280);
    FieldObjects[Returner].VelY = 5000;
    FieldObjects[Returner].ForceY = 7000;
    ai_escort_returner(12, 12, &word);
    EXPECT_EQ(FieldObjects[Returner].VelY, 0);
    EXPECT_EQ(FieldObjects[Returner].ForceY, 0);
    // Past his own 30-yard line the carrier has every team-mate blocking for him.
    place(Returner, -150, 0);
    point(Returner).Action = 310;
    ai_escort_returner(12, 1, &word);
    for (int32_t s = 0; s < SIDE_PLAYERS; ++s) {
        const int32_t object = SIDE_PLAYERS + s;
        EXPECT_EQ(point(object).Action, object == Returner ? 310 : 347) << object;
    }
}

}  // namespace
