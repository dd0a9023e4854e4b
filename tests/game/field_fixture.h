// A small field for the sensing, contact and ball tests: the home team on offence attacking +x,
// every player parked on a spot of his own far from the others, simulation frame times, and a
// way to steer the game's random numbers to the draws a test needs.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "Game/engine.h"
#include "platform/random.h"

namespace fieldtest {

inline void place(int32_t object, int32_t x, int32_t y) {
    FieldObject& o = FieldObjects[object];
    o.PosX = x * FIXED_ONE;
    o.PosY = y * FIXED_ONE;
    o.PosZ = 0;
    o.VelX = o.VelY = o.VelZ = 0;
    o.ForceX = o.ForceY = o.ForceZ = 0;
}

// Seeds the game's generator with the first seed whose coming draws pass the test, so that the
// code under test sees exactly those draws. Fails the test when no seed is found.
inline void seed_where(const std::function<bool()>& draws) {
    for (uint32_t s = 1; s < 200000; ++s) {
        random_seed(s);
        if (!draws()) continue;
        random_seed(s);
        return;
    }
    ADD_FAILURE() << "no seed gives the wanted draws";
}

class Field : public ::testing::Test {
protected:
    void SetUp() override {
        saved_dt_ = DT;
        saved_dt60_ = DT60;
        reset_field();
    }
    // The field as every test starts with it; a test may call it again for its next case.
    static void reset_field() {
        match_state_reset();
        DT = DT_SIMULATION;
        DT60 = DT * 60;
        Offence.Direction = 4;
        Defence.Direction = 0;
        SimMode = 1;
        TypeofPlay = 2;
        Snap = 1;
        ContactActive = 1;
        PlayIsOver = Reset = 0;
        PlayerWithBall = BALL_OBJECT;
        BallIntercepted = -1;
        Ptarget = -1;
        WindX = WindY = 0;
        ThrowHoldFrames = 2;
        CatchControl = 0;
        std::memset(BlockedDirections, 0, sizeof BlockedDirections);
        std::memset(GruntTimer, 0, sizeof GruntTimer);
        for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
            // Two rows far apart, 60 units between neighbours.
            place(i, -300 + 60 * (i % SIDE_PLAYERS), i < SIDE_PLAYERS ? 250 : -250);
            ProcessAI[i] = 1;
            Moveable[i] = 1;
            PlayerControlFlags[i] = -1;
            BlockTarget[i] = -2;
            FieldObjects[i].Facing = 0;
            FieldObjects[i].TopSpeed = 3 << 16;
            FieldObjects[i].DriveForce = 1000;
            FieldObjects[i].DiagonalForce = 707;
            FieldPlayers[i].weight = 220;
            for (int32_t& a : FieldPlayers[i].attr) a = 50;
        }
        place(BALL_OBJECT, 0, 0);
        FumbleThisPlay = FumbleLoose = KickLoose = BallInAir = BallThrown = BallCaught = DrawBall = 0;
        LooseBallTurnover = BallTurnover = PuntFielded = CameraTurn = CameraTurned = HandoffDone = 0;
        PenaltyCode = 0;
        for (int32_t s = 0; s < SIDE_PLAYERS; ++s) OffSlotType[s] = 4;  // receivers
        Era = 3;
    }
    void TearDown() override {
        DT = saved_dt_;
        DT60 = saved_dt60_;
        SimMode = 0;
    }
    int32_t saved_dt_ = 0, saved_dt60_ = 0;
};

}  // namespace fieldtest
