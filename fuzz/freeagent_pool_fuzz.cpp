// The free-agent pool as the Roster screen keeps it: "102.fpf" read into the pool, then every
// group list of the pool and the cells of its players, as the screen's views build them.
#include "front/rostlog.h"
#include "fuzz/fuzz_common.h"
#include "leaguedb/records.h"
#include "platform/menu_flags.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setup();
    fuzz::HeapWatch watch;
    menu_in_match = 0;
    fuzz::write_file("102.fpf", data, size);
    FreeAgentPool* pool = rostlog_load_pool();
    if (!pool) return 0;
    if (pool->count < 0 || pool->count > FREE_AGENT_CAPACITY) fuzz::fail("pool count outside 0-1600");
    free_agent_pool = pool;
    rostlog_list_source = LIST_FROM_POOL;
    static PlayerRecord* list[FREE_AGENT_CAPACITY];
    char text[32];
    for (int32_t group = 0; group < POSITION_GROUP_COUNT; ++group) {
        const int32_t n = rostlog_group_players(nullptr, group, list);
        if (n < 0 || n > FREE_AGENT_CAPACITY) fuzz::fail("group list outside the pool's size");
        for (int32_t i = 0; i < n; ++i)
            for (int32_t code = 0; code < ROSTER_COLUMN_COUNT; ++code)
                rostlog_cell_text(list[i], code, group, text, int32_t(sizeof text));
    }
    free_agent_pool = nullptr;
    rostlog_list_source = LIST_FROM_TEAM;
    rostlog_free_pool(&pool);
    return 0;
}
