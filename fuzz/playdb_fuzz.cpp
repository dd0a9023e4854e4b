// The game's play and formation loaders, front end's and engine's, on a file that stands as a
// run, a pass, a defence, a punt and a formation.
#include "fuzz/fuzz_common.h"
#include "leaguedb/playdb.h"

namespace {

void check_play(const Play* play) {
    if (!play) return;
    for (int k = 0; k < 11; ++k) {
        if (!play->routes[k]) fuzz::fail("a loaded play without a route");
        volatile int16_t last = play->routes[k][play->file.counts[k]].action;
        (void)last;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setup();
    fuzz::HeapWatch watch;
    static const char* const kPlays[] = {"plays\\F0011001.PLY", "plays\\F0012002.PLY", "plays\\F002A003.PLY",
                                         "plays\\F003K004.PLY"};
    for (const char* name : kPlays) {
        fuzz::write_file(name, data, size);
        Play* front = plays_load_play(name);
        check_play(front);
        plays_free_play(front);
        Play* engine = fileio_load_play(name);
        check_play(engine);
        fileio_free_play(engine);
    }
    fuzz::write_file("plays\\F0010000.PLY", data, size);
    FormationRecord* formation = plays_load_formation("plays\\F0010000.PLY");
    if (formation) check_play(&formation->play);
    plays_free_play(formation);
    return 0;
}
