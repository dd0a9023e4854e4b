// One tick of sensing and contact for the 22 players of a crowded formation: both lines
// shoulder to shoulder at the line of scrimmage with the backs and linebackers close behind, so
// that many of the 231 pairs of players touch. Each tick every player asks for his nearest
// opponent, an opponent box and anyone near him, the carrier is checked for tackles, and every
// pair of players is pushed apart.
#include <benchmark/benchmark.h>

#include <cstring>

#include "Game/engine.h"
#include "platform/random.h"

namespace {

FieldObject g_formation[OBJECT_COUNT];

void set_up_formation() {
    match_state_reset();
    DT = DT_SIMULATION;
    DT60 = DT * 60;
    Offence.Direction = 4;
    Defence.Direction = 0;
    TypeofPlay = 1;
    Snap = 1;
    ContactActive = 1;
    BallX = 0;
    BallY = 0;
    random_seed(1);
    for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
        const int32_t slot = i % SIDE_PLAYERS;
        const int32_t side = i < SIDE_PLAYERS ? -1 : 1;
        FieldObject& o = FieldObjects[i];
        // Seven on the line 6 units apart, four a few units behind them.
        const int32_t depth = slot < 7 ? 3 : 12;
        const int32_t across = slot < 7 ? (slot - 3) * 6 : (slot - 9) * 8;
        o.PosX = side * depth * FIXED_ONE;
        o.PosY = across * FIXED_ONE;
        o.VelX = -side * 20000;
        o.TopSpeed = 3 << 16;
        o.Facing = uint16_t(side < 0 ? 4 : 0);
        ProcessAI[i] = 1;
        Moveable[i] = 1;
        PlayerControlFlags[i] = -1;
        FieldPlayers[i].weight = 200 + 5 * slot;
        for (int32_t& a : FieldPlayers[i].attr) a = 40 + 3 * slot;
        FieldPlayers[i].attr[ATT_FMB] = 99;
    }
    std::memcpy(g_formation, FieldObjects, sizeof g_formation);
}

// Back to the formation, with a carrier in the backfield and the play live.
void restart() {
    std::memcpy(FieldObjects, g_formation, sizeof g_formation);
    PlayIsOver = 0;
    PlayerWithBall = 9;
    for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) Moveable[i] = 1;
}

void BM_SenseAndContactTick(benchmark::State& state) {
    set_up_formation();
    int64_t found = 0;
    for (auto _ : state) {
        restart();
        std::memset(BlockedDirections, 0, sizeof BlockedDirections);
        for (int32_t i = 0; i < PLAYER_OBJECTS; ++i) {
            int32_t distance = 0;
            found += sense_nearest_object(i, &distance);
            const FieldObject& o = FieldObjects[i];
            found += sense_opponent_in_box(i, fixed_whole(o.PosX), fixed_whole(o.PosY), 10, 15);
            found += sense_anyone_near(i, 15);
        }
        contact_resolve_collisions();
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(FieldObjects);
    }
    state.SetItemsProcessed(state.iterations() * PLAYER_OBJECTS * (PLAYER_OBJECTS - 1) / 2);
}
BENCHMARK(BM_SenseAndContactTick);

void BM_PushApart(benchmark::State& state) {
    set_up_formation();
    for (auto _ : state) {
        restart();
        contact_push_apart();
        benchmark::DoNotOptimize(FieldObjects);
    }
    state.SetItemsProcessed(state.iterations() * PLAYER_OBJECTS * (PLAYER_OBJECTS - 1) / 2);
}
BENCHMARK(BM_PushApart);

}  // namespace

BENCHMARK_MAIN();
