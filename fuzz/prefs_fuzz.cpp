// "prefs.dat": the preferences and the six saved users.
#include "fuzz/fuzz_common.h"
#include "leaguedb/season.h"
#include "platform/menu_flags.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setup();
    fuzz::HeapWatch watch;
    menu_in_match = 0;
    fuzz::write_file("prefs.dat", data, size);
    statdb_read_prefs(&statdb_prefs, statdb_saved_users);
    return 0;
}
