// "season.dat": the running season and the users' playbooks.
#include "fuzz/fuzz_common.h"
#include "leaguedb/season.h"
#include "platform/menu_flags.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setup();
    fuzz::HeapWatch watch;
    menu_in_match = 0;
    fuzz::write_file("season.dat", data, size);
    statdb_read_season(&statdb_season, statdb_playbooks);
    return 0;
}
