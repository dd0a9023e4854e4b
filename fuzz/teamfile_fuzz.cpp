// Team files ("<id>.tdf"). A file of the wrong size is rebuilt from the (missing) source file.
// What reads a loaded team runs too: the ratings of every player and the depth listing of every
// position, whatever values the file stores.
#include <memory>

#include "fuzz/fuzz_common.h"
#include "leaguedb/ratings.h"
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
        for (PlayerRecord& p : team.slot) {
            statdb_best_position(&p);
            statdb_primary_position(&p);
        }
        static PlayerRecord* listed[90];
        for (int32_t position = -1; position < 17; ++position) statdb_players_at_position(&team, position, listed);
    }
    return 0;
}
