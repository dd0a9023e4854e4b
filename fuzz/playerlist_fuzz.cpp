// Player lists: the free agents ("102.fpf") and a numbered list ("5.tdf"), read into room for
// a few records and for many.
#include <vector>

#include "fuzz/fuzz_common.h"
#include "leaguedb/records.h"
#include "leaguedb/teamfile.h"
#include "platform/menu_flags.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setup();
    fuzz::HeapWatch watch;
    menu_in_match = 0;
    static std::vector<PlayerRecord> records(TEAM_SLOTS);
    static std::vector<PlayerRecord*> pointers = [] {
        std::vector<PlayerRecord*> p;
        for (PlayerRecord& r : records) p.push_back(&r);
        return p;
    }();
    fuzz::write_file("102.fpf", data, size);
    fuzz::write_file("5.tdf", data, size);
    for (int32_t capacity : {2, TEAM_SLOTS}) {
        int32_t n = statdb_read_player_list(FREE_AGENT_LIST, pointers.data(), capacity);
        if (n > capacity) fuzz::fail("more players than room");
        statdb_read_player_list(5, pointers.data(), capacity);
    }
    return 0;
}
