// "season.dat" as the front end takes it back at start-up: read, checked, and rebuilt into the
// live league, schedule and standings (or set aside for a new league).
#include "front/season_save.h"
#include "fuzz/fuzz_common.h"
#include "leaguedb/season.h"
#include "platform/menu_flags.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setup();
    fuzz::HeapWatch watch;
    menu_in_match = 0;
    fuzz::write_file("season.dat", data, size);
    statdb_default_prefs(&statdb_prefs);
    statdb_read_season(&statdb_season, statdb_playbooks);
    league_resume_season();
    return 0;
}
