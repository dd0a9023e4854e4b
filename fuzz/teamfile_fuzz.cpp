// Team files ("<id>.tdf"). A file of the wrong size is rebuilt from the (missing) source file.
// Only the loader runs here: what reads a loaded team (ratings, the depth listing) is not part
// of this target.
#include <memory>

#include "fuzz/fuzz_common.h"
#include "leaguedb/records.h"
#include "leaguedb/season.h"
#include "leaguedb/teamfile.h"
#include "platform/menu_flags.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setup();
    fuzz::HeapWatch watch;
    menu_in_match = 0;
    statdb_default_season(&statdb_season);
    fuzz::write_file("7.tdf", data, size);
    static TeamRecord team;
    if (statdb_read_team(7, &team)) {
        statdb_count_players(&team);
        statdb_count_injured(&team);
    }
    return 0;
}
