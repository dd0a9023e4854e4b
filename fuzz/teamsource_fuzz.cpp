// Team source files ("teamdat\<id>.dat"): the records a team is built from.
#include "fuzz/fuzz_common.h"
#include "leaguedb/records.h"
#include "leaguedb/teamfile.h"
#include "platform/menu_flags.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setup();
    fuzz::HeapWatch watch;
    menu_in_match = 0;
    fuzz::write_file("teamdat\\7.dat", data, size);
    static TeamRecord team;
    statdb_build_team(7, &team);
    if (team.player_count < 0 || team.player_count > TEAM_SLOTS) fuzz::fail("player count out of range");
    return 0;
}
