// One tick of movement on the field: the motion step of the 22 players and the ball, and the
// whole movement step of the players (controllers, motion, clamps), on players running under
// force in every direction.
#include <benchmark/benchmark.h>

#include <cstring>

#include "Game/engine.h"

namespace {

// 23 moving objects with the motion values of ordinary players, pushed each their own way.
void set_up_field() {
    match_state_reset();
    DT = DT_SIMULATION;
    DT60 = DT * 60;
    for (int32_t i = 0; i < OBJECT_COUNT; ++i) {
        FieldObject& o = FieldObjects[i];
        o.Mass = (180 + 4 * i) / 32 << 16;
        o.TopSpeed = (200 + i) * 448;
        o.AccelFactor = 220 * 39;
        o.DriveForce = (o.Mass >> 8) * (o.AccelFactor >> 8);
        o.DiagonalForce = (o.DriveForce >> 8) * 181;
        o.Friction = 5;
        o.PosX = (i - 11) * 20 * FIXED_ONE;
        o.PosY = (i % 5 - 2) * 40 * FIXED_ONE;
        o.VelX = (i % 3 - 1) * 30000;
        o.VelY = (i % 4 - 2) * 20000;
    }
}

void push(int32_t tick) {
    for (int32_t i = 0; i < OBJECT_COUNT; ++i) {
        FieldObject& o = FieldObjects[i];
        const int32_t way = (i + tick / 32) % 8;
        o.ForceX = (way < 4 ? 1 : -1) * o.DiagonalForce;
        o.ForceY = (way % 2 ? 1 : -1) * o.DiagonalForce;
    }
}

void BM_MotionStep23Objects(benchmark::State& state) {
    set_up_field();
    int32_t tick = 0;
    for (auto _ : state) {
        push(tick++);
        for (FieldObject& o : FieldObjects) motion_integrate(&o);
        benchmark::DoNotOptimize(FieldObjects);
    }
    state.SetItemsProcessed(state.iterations() * OBJECT_COUNT);
}
BENCHMARK(BM_MotionStep23Objects);

void BM_MovementTick(benchmark::State& state) {
    set_up_field();
    HumanControllers = 0;
    int32_t tick = 0;
    for (auto _ : state) {
        push(tick++);
        control_update_players();
        benchmark::DoNotOptimize(FieldObjects);
    }
}
BENCHMARK(BM_MovementTick);

}  // namespace

BENCHMARK_MAIN();
