// Least forms of functions that other parts of the front end build; each gives way to its own.
#include <cstdio>

#include "front/contseas.h"
#include "front/draftlog.h"
#include "front/pcfluff.h"

// The team's small helmet; until the small helmets are drawn, its result-board helmet.
int32_t tradelog_load_small_helmet(int32_t team) {
    if (team < 0 || team >= 77) return -1;
    char name[96];
    contseas_helmet_name(team, name, sizeof name);
    return pcfluff_load_picture(name, PICTURE_PLAIN);
}
