// The Roster screen and the roster rules: limits, the free-agent pool, signing, releasing and
// editing players, the computer trim, and the player-list views shared with other screens.
#include "front/rostlog.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <new>

#include "front/flufflog.h"
#include "front/front_end.h"
#include "front/league_model.h"
#include "front/pcfluff.h"
#include "front/season_play.h"
#include "front/teamscr.h"
#include "front/ui.h"
#include "front/widgets.h"
#include "leaguedb/ratings.h"
#include "leaguedb/statsort.h"
#include "leaguedb/teamfile.h"
#include "platform/heap.h"
#include "platform/menu_flags.h"

// Keeps team rosters and the free-agent pool consistent, and runs the screen, chooser and editor
// that change them. Views work on arrays of pointers into a team, the pool or a draft list,
// gathered by rostlog_group_players, so an edit through a pointer changes the record itself. A
// release copies the player into the pool's first unused record; a signing copies him into the
// team and then drops him from the pool. Such changes reach disk only through rostlog_save_pool
// and statdb_write_team. The roster screen loads the pool on entry and frees it on exit, and the
// editor depends on it for releases.
const int16_t ROSTER_LIMITS[4] = {20, 33, 40, 50};

// The order matters: rostlog_position_for_group takes groups 0 to 3 as offence, 4 to 6 as defence
// and the rest as special teams. A -1 ends a group's positions, and the first one must be real
// because it picks the group's column order.
const PositionGroup POSITION_GROUPS[POSITION_GROUP_COUNT] = {
    {"Quarterbacks", {POS_QB, -1, -1}},       {"Runningbacks", {POS_HB, POS_FB, -1}},
    {"Receivers", {POS_WR, POS_TE, -1}},      {"Offensive Line", {POS_C, POS_OG, POS_OT}},
    {"Defensive Line", {POS_DE, POS_DT, -1}}, {"Defensive Backs", {POS_S, POS_CB, -1}},
    {"Linebackers", {POS_LB, -1, -1}},        {"Kickers", {POS_K, POS_P, -1}},
    {"Kick Returners", {POS_KR, POS_PR, -1}},
};

// Indexed by column code, with the long name, the short name and the lowest and highest value the
// editor accepts. A new entry in the middle would shift every code after it.
const RosterColumn ROSTER_COLUMNS[ROSTER_COLUMN_COUNT] = {
    {"Number", "NUM", 0, 99},    {"Pos", "POS", 0, 0},        {"Age", "AGE", 18, 80},      {"Strng", "STR", 25, 100},
    {"Int", "INT", 25, 100},     {"Weight", "WGT", 100, 500}, {"Exper", "EXP", 0, 0},      {"Speed", "SPD", 25, 100},
    {"Accel", "ACL", 25, 100},   {"Agil", "AGI", 25, 100},    {"React", "REA", 25, 100},   {"Pass Ac", "PSA", 25, 100},
    {"Arm St", "PSS", 25, 100},  {"Kick Ac", "KIA", 25, 100}, {"Kick St", "KST", 25, 100}, {"Punt Ac", "PUA", 25, 100},
    {"Punt St", "PST", 25, 100}, {"Fatigue", "FTG", 25, 100}, {"Fumble", "FMB", 25, 100},  {"Tackle", "TCK", 25, 100},
    {"Brk Tk", "BTK", 25, 100},  {"Hands", "HND", 25, 100},   {"Endur", "END", 25, 100},   {"Handed", "HND", 0, 1},
    {"Aggr", "AGR", 25, 100},
};

namespace {

// Column codes by short name.
enum Code : uint8_t {
    // These values are indexes into ROSTER_COLUMNS and must move together with it.
    NUM = 0,
    POS = 1,
    AGE = 2,
    STR = 3,
    INT = 4,
    WGT = 5,
    // Code 6 is skipped because no column order uses that entry; 17 is missing below for the same
    // reason.
    SPD = 7,
    ACL = 8,
    AGI = 9,
    REA = 10,
    PSA = 11,
    PSS = 12,
    KIA = 13,
    KST = 14,
    PUA = 15,
    PST = 16,
    FMB = 18,
    TCK = 19,
    BTK = 20,
    HND = 21,
    END = 22,
    HANDED = 23,
    AGR = 24,
};

}  // namespace

// clang-format off
const ColumnOrder POSITION_COLUMN_ORDER[POSITION_COUNT] = {
    /* QB */ {{NUM, POS, AGE, PSS, PSA, INT, REA, WGT, SPD, ACL, AGI, STR, END, HND, FMB, BTK, TCK, KIA, KST, PUA, PST, AGR}, 3, 6},
    /* HB */ {{NUM, POS, AGE, ACL, AGI, END, REA, BTK, SPD, HND, FMB, STR, WGT, INT, PSS, PSA, TCK, KIA, KST, PUA, PST, AGR}, 3, 7},
    /* FB */ {{NUM, POS, AGE, REA, STR, END, BTK, ACL, SPD, HND, FMB, AGI, WGT, INT, PSS, PSA, TCK, KIA, KST, PUA, PST, AGR}, 3, 6},
    /* TE */ {{NUM, POS, AGE, REA, ACL, STR, END, HND, BTK, SPD, FMB, AGI, WGT, INT, PSS, PSA, TCK, KIA, KST, PUA, PST, AGR}, 3, 7},
    /* WR */ {{NUM, POS, AGE, SPD, ACL, AGI, REA, END, HND, BTK, FMB, STR, WGT, INT, PSS, PSA, TCK, KIA, KST, PUA, PST, AGR}, 3, 8},
    /* C  */ {{NUM, POS, AGE, STR, INT, REA, AGI, WGT, ACL, END, HND, BTK, SPD, FMB, PSS, PSA, TCK, KIA, KST, PUA, PST, AGR}, 3, 6},
    /* OG */ {{NUM, POS, AGE, STR, INT, REA, AGI, WGT, ACL, END, HND, BTK, SPD, FMB, PSS, PSA, TCK, KIA, KST, PUA, PST, AGR}, 3, 6},
    /* OT */ {{NUM, POS, AGE, STR, INT, REA, AGI, WGT, ACL, END, HND, BTK, SPD, FMB, PSS, PSA, TCK, KIA, KST, PUA, PST, AGR}, 3, 6},
    /* DT */ {{NUM, POS, AGE, STR, REA, TCK, AGI, ACL, WGT, SPD, END, HND, BTK, FMB, PSS, PSA, INT, KIA, KST, PUA, PST, AGR}, 3, 6},
    /* CB */ {{NUM, POS, AGE, SPD, ACL, AGI, REA, END, TCK, WGT, STR, HND, BTK, FMB, PSS, PSA, INT, KIA, KST, PUA, PST, AGR}, 3, 6},
    /* S  */ {{NUM, POS, AGE, ACL, REA, END, TCK, SPD, AGI, HND, WGT, STR, BTK, FMB, PSS, PSA, INT, KIA, KST, PUA, PST, AGR}, 3, 6},
    /* DE */ {{NUM, POS, AGE, AGI, REA, TCK, ACL, STR, END, SPD, WGT, HND, BTK, FMB, PSS, PSA, INT, KIA, KST, PUA, PST, AGR}, 3, 6},
    /* LB */ {{NUM, POS, AGE, AGI, REA, TCK, SPD, ACL, STR, INT, END, WGT, HND, BTK, FMB, PSS, PSA, KIA, KST, PUA, PST, AGR}, 3, 6},
    /* P  */ {{NUM, POS, AGE, PUA, PST, KIA, KST, AGI, REA, TCK, SPD, ACL, STR, INT, END, WGT, HND, BTK, FMB, PSS, PSA, AGR}, 3, 4},
    /* K  */ {{NUM, POS, AGE, KIA, KST, PUA, PST, AGI, REA, TCK, SPD, ACL, STR, INT, END, WGT, HND, BTK, FMB, PSS, PSA, AGR}, 3, 4},
    /* PR */ {{NUM, POS, AGE, SPD, ACL, AGI, REA, HND, BTK, END, INT, WGT, STR, FMB, TCK, PSS, PSA, KIA, KST, PUA, PST, AGR}, 3, 6},
    /* KR */ {{NUM, POS, AGE, SPD, ACL, AGI, REA, HND, BTK, END, INT, WGT, STR, FMB, TCK, PSS, PSA, KIA, KST, PUA, PST, AGR}, 3, 6},
};

// One row per era and one column per position, in the order of the position codes. A player
// becomes a trim candidate when his depth at his primary position is greater than the entry: in
// era 1 a receiver at depth 3 does, at depth 2 he does not.
const int32_t TRIM_KEEP_DEPTHS[4][POSITION_COUNT] = {
    {0, 1, 1, 1, 2, 1, 2, 2, 0, 2, 2, 2, 2, 0, 0, 0, 0},
    {1, 1, 1, 1, 2, 1, 2, 2, 2, 3, 3, 2, 4, 1, 1, 1, 1},
    {1, 1, 1, 1, 2, 1, 2, 2, 2, 3, 3, 2, 4, 1, 1, 1, 1},
    {1, 1, 1, 1, 2, 1, 2, 2, 3, 3, 3, 3, 4, 1, 1, 1, 1},
};
// clang-format on

const char* const INJURY_NAMES[INJURY_CODES] = {
    "(none)",    "Abdomen",  "Achilles", "Arm",   "Back",  "Calf",      "Concussion",
    "Disk",      "Elbow",    "Finger",   "Foot",  "Groin", "Hamstring", "Hand",
    "Head",      "Hernia",   "Hip",      "Knee",  "Leg",   "Neck",      "Quadricep",
    "Ribs",      "Shoulder", "Thigh",    "Thumb", "Toe",   "Wind",      "Viral Infection",
    "Suspended", "Holdout",
};

const char* const ROSTER_FULL_TEXT = "The roster for this team is full.\nPlease release players\nbefore adding.\n";
const char* const POOL_FULL_TEXT = "The free agent pool is full.\nThis player cannot\nbe released.\n";

// Tells the group functions where to look when they get no team: in the free-agent pool or in the
// draft list. The roster screen switches it to the pool just for the chooser.
int32_t rostlog_list_source = LIST_FROM_TEAM;
// Borrowed, not freed here. Its entries may be null and are then passed over.
PlayerRecord** rostlog_draft_pool = nullptr;
int32_t rostlog_draft_count = 0;
// Null outside the roster screen as far as this code sets it, and also inside it when the pool
// could not be loaded; releases then fail and nothing can be signed.
FreeAgentPool* free_agent_pool = nullptr;

namespace {

constexpr const char* POSITION_LABELS[POSITION_COUNT] = {"QB", "HB", "FB", "TE", "WR", "C ", "OG", "OT", "DT",
                                                         "CB", "S ", "DE", "LB", "P ", "K ", "PR", "KR"};

// Picture slots of the Roster screen, in the order its set-up loads them.
constexpr int32_t LIST_BOX_SLOT = 5;
constexpr int32_t SLIDE_PANEL_SLOT = 6;  // four of them
constexpr int32_t DEFAULT_FACE_SLOT = 10;
constexpr int32_t EDITOR_PANEL_SLOT = 11;
constexpr int32_t VALUE_HIGHLIGHT_SLOT = 12;
constexpr int32_t NAME_HIGHLIGHT_SLOT = 13;
constexpr int32_t EDITOR_BUTTON_SLOT = 14;  // four buttons
constexpr int32_t MESSAGE_SLOT = 18;
constexpr int32_t CHOOSER_PANEL_SLOT = 21;

// The value fields take spots 0 to 18, so the name comes right after them.
constexpr int32_t NAME_FIELD_SPOT = 19;

int32_t clamp_index(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

// Two texts alike but for the case of their letters.
bool same_letters(const char* a, const char* b) {
    // The casts matter, since toupper is undefined for a negative char. The loop stops at the
    // shorter text, and the final test makes "Smith" and "Smithson" differ.
    for (; *a && *b; ++a, ++b)
        if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b))) return false;
    return *a == *b;
}

// Clamped because it indexes tables of four eras.
int32_t era_index() { return clamp_index(menu_era, 0, 3); }

// A player has one position entry per unit, so one who plays on offence and also returns kicks
// matches both positions.
bool held_position(const PlayerRecord& p, int32_t position) {
    for (const PositionDepth& pd : p.pos)
        if (pd.position == position) return true;
    return false;
}

// The Roster screen's own state.
struct RosterScreen {
    int32_t slot = 0;
    int32_t team_id = 0;
    int32_t group = 0;
    int32_t count = 0;
    // Index into players, or -1 when nobody is selected; rows, details and face are then left out.
    int32_t selected = -1;
    int32_t face = -1;
    // Frames left before the face is shown. It gives a new picture a moment before its palette is
    // merged.
    int32_t face_wait = 0;
    // The x of the first three panels and the y of the fourth.
    int32_t slides[4] = {};
    bool leaving = false;
    bool ready = false;
    int32_t box = -1;
    int32_t list = -1;
    // Pointers into the team record, not owned. rostlog_group_players may write up to TEAM_SLOTS
    // of them, so the array must not be smaller than that.
    PlayerRecord* players[FREE_AGENT_CAPACITY] = {};
};
RosterScreen* g_roster = nullptr;

// The player editor's state.
struct PlayerEditor {
    // Working copies: the player's record stays as it was until the editor is left with its save
    // button.
    int16_t values[EDITOR_VALUES] = {};
    char name[FULL_NAME_MAX] = {};
    int32_t editing = -1;  // -1 none, 0-18 a value, 19 the name
    int32_t field = -1;
    int32_t position = 0;
    HotSpotList spots{};
};
// Points at a local of rostlog_edit_player and must be null again before that function returns or
// shows another pop-up.
PlayerEditor* g_editor = nullptr;

// The screen's frame callback while a pop-up is open: the logo button and the player count in
// screen coordinates, and in the editor the highlight over its focused field.
void roster_popup_frame(int32_t k, int32_t phase) {
    if (k == 0 || phase != 0 || !selected_team_record) return;
    if (k == 1) {
        // Drawing is relative to the open panel, so the origin goes to the screen's corner for the
        // button and the count and then back to the panel's place.
        pcfluff_set_origin(0, 0);
        teamscr_draw_team_button(int32_t(league_selected_team), 0, 0, 0);
        char text[16];
        std::snprintf(text, sizeof text, "%d", int(statdb_count_players(selected_team_record)));
        pcfluff_draw_text(570, 60, text);
        pcfluff_set_origin(panel_stack[k].x, panel_stack[k].y);
    }
    if (g_editor) {
        HotSpotList& h = g_editor->spots;
        h.highlight_picture = int16_t(h.current == NAME_FIELD_SPOT ? NAME_HIGHLIGHT_SLOT : VALUE_HIGHLIGHT_SLOT);
    }
}

void draw_rows_of_chooser(int32_t list, int32_t group, PlayerRecord* const* players, int32_t count) {
    rostlog_draw_player_rows(players, count, group, list);
}

}  // namespace

// --- the free-agent pool -------------------------------------------------------------------------

FreeAgentPool* rostlog_load_pool() {
    // One block holds the pool header and all the records behind it, so a single free releases
    // everything.
    const uint32_t bytes = uint32_t(sizeof(FreeAgentPool) + sizeof(PlayerRecord) * FREE_AGENT_CAPACITY);
    auto* block = static_cast<uint8_t*>(GM_ALLOC(bytes));
    if (!block) return nullptr;
    std::memset(block, 0, bytes);
    auto* pool = new (block) FreeAgentPool{};
    auto* records = reinterpret_cast<PlayerRecord*>(block + sizeof(FreeAgentPool));
    // Each pointer starts at its own record. Later only the pointers are shuffled, which leaves
    // the unused records behind the first count entries.
    for (int32_t i = 0; i < FREE_AGENT_CAPACITY; ++i) pool->players[i] = &records[i];
    const int32_t n = statdb_read_player_list(FREE_AGENT_LIST, pool->players, FREE_AGENT_CAPACITY);
    // A refused list (-1) or one past the pool's size leaves the pool empty.
    pool->count = int16_t(n > 0 && n <= FREE_AGENT_CAPACITY ? n : 0);
    return pool;
}

void rostlog_free_pool(FreeAgentPool** pool) {
    if (!pool || !*pool) return;
    GM_FREE(*pool);
    *pool = nullptr;
}

int32_t rostlog_save_pool(const FreeAgentPool* pool) {
    if (!pool) return 0;
    // Writes the first count pointers in their present order; the spare records behind them are
    // left out.
    return statdb_write_player_list(pool->players, pool->count, FREE_AGENT_LIST);
}

// Returns 0 and leaves the pool's count alone when the pool is full, the slot is empty or the
// player is not one of this team's own slots.
int32_t rostlog_release_to_pool(TeamRecord* team, PlayerRecord* player, FreeAgentPool* pool) {
    if (!team || !player || !pool || player->id == 0) return 0;
    if (pool->count < 0 || pool->count >= FREE_AGENT_CAPACITY) return 0;
    // The removal works on the team's slots, so a pointer to a copy or to a pool record is refused
    // here.
    if (player < &team->slot[0] || player >= &team->slot[TEAM_SLOTS]) return 0;
    PlayerRecord* out = pool->players[pool->count];
    // The count grows only after the removal succeeded; until then the record just filled is still
    // a spare one.
    if (!statdb_remove_player(player, team, out)) return 0;
    ++pool->count;
    return 1;
}

void rostlog_take_from_pool(FreeAgentPool* pool, int32_t index) {
    if (!pool || index < 0 || index >= pool->count) return;
    // The record moves to the end of the pointer list, so every record keeps its storage.
    PlayerRecord* taken = pool->players[index];
    for (int32_t i = index; i + 1 < pool->count; ++i) pool->players[i] = pool->players[i + 1];
    // Taking index 1 from A B C D leaves A C D in use with B's record behind them, ready for the
    // next release. Dropping the pointer instead would lose that storage.
    pool->players[pool->count - 1] = taken;
    --pool->count;
}

// --- groups, columns and cells -------------------------------------------------------------------

int32_t rostlog_group_capacity(const TeamRecord* team) {
    // The most entries rostlog_group_players can write for the same source, which lets the chooser
    // size its array.
    if (team) return TEAM_SLOTS;
    if (rostlog_list_source == LIST_FROM_POOL) return FREE_AGENT_CAPACITY;
    return rostlog_draft_count > 0 ? rostlog_draft_count : 0;
}

int32_t rostlog_group_players(TeamRecord* team, int32_t group, PlayerRecord** out) {
    if (!out || group < 0 || group >= POSITION_GROUP_COUNT) return 0;
    int32_t n = 0;
    for (int8_t position : POSITION_GROUPS[group].positions) {
        // Positions are gathered in the group's own order, so receivers list all wide receivers
        // before the tight ends.
        if (position < 0) break;
        if (team) {
            PlayerRecord* at[TEAM_SLOTS];
            const int32_t k = statdb_players_at_position(team, position, at);
            // The bound on n is the size promised by rostlog_group_capacity; each of the three
            // sources keeps to its own.
            for (int32_t i = 0; i < k && n < TEAM_SLOTS; ++i) out[n++] = at[i];
        } else if (rostlog_list_source == LIST_FROM_POOL) {
            if (!free_agent_pool) continue;
            for (int32_t i = 0; i < free_agent_pool->count && n < FREE_AGENT_CAPACITY; ++i)
                if (held_position(*free_agent_pool->players[i], position)) out[n++] = free_agent_pool->players[i];
        } else if (rostlog_draft_pool) {
            for (int32_t i = 0; i < rostlog_draft_count && n < rostlog_draft_count; ++i)
                if (rostlog_draft_pool[i] && held_position(*rostlog_draft_pool[i], position))
                    out[n++] = rostlog_draft_pool[i];
        }
    }
    return n;
}

uint16_t rostlog_group_of_position(uint16_t position) {
    // 65535 is what -1 becomes in 16 bits and stands for no position; it is handed on so that the
    // caller can choose a default.
    if (position == 65535) return 65535;
    for (int32_t g = 0; g < POSITION_GROUP_COUNT; ++g)
        for (int8_t p : POSITION_GROUPS[g].positions)
            if (p >= 0 && p == int32_t(position)) return uint16_t(g);
    // A position that belongs to no group ends up in group 0.
    return 0;
}

uint16_t rostlog_position_for_group(const PlayerRecord* player, uint16_t group) {
    if (!player || player->id == 0 || group == NO_GROUP) return 65535;
    // Group 5, the defensive backs, reads the defence entry, so a player who also returns kicks is
    // labelled by his defensive position there.
    const int32_t unit = group <= 3 ? UNIT_OFFENCE : group <= 6 ? UNIT_DEFENCE : UNIT_SPECIAL;
    // An empty entry of -1 turns into 65535, which rostlog_cell_text shows as blank and the editor
    // replaces with position 0.
    return uint16_t(player->pos[unit].position);
}

int32_t rostlog_best_held_rating(const PlayerRecord* player) {
    if (!player) return 0;
    // Starts at 0, so a player without a valid position rates 0.
    int32_t best = 0;
    for (const PositionDepth& pd : player->pos) {
        if (pd.position < 0 || pd.position >= POSITION_COUNT) continue;
        const int32_t r = statdb_rate_player(player, pd.position);
        if (r > best) best = r;
    }
    return best;
}

// A mixed group shares the columns of its first position: a tight end in the receivers' list is
// shown with the wide receiver's columns.
const ColumnOrder& rostlog_group_order(int32_t group) {
    const int32_t g = clamp_index(group, 0, POSITION_GROUP_COUNT - 1);
    return POSITION_COLUMN_ORDER[POSITION_GROUPS[g].positions[0]];
}

// Codes with no case here, such as the position, give 0. rostlog_set_field_value covers the same
// codes, and the two must stay in step because the editor compares with one and writes with the
// other.
int32_t rostlog_field_value(const PlayerRecord* p, int32_t code) {
    if (!p) return 0;
    switch (code) {
        case NUM: return p->jersey;
        case AGE: return p->age;
        case STR: return p->attr[ATT_STR];
        case INT: return p->attr[ATT_INT];
        case WGT: return p->weight;
        case SPD: return p->attr[ATT_SPD];
        case ACL: return p->attr[ATT_ACL];
        case AGI: return p->attr[ATT_AGI];
        case REA: return p->attr[ATT_REA];
        case PSA: return p->attr[ATT_PSA];
        case PSS: return p->attr[ATT_PSS];
        case KIA: return p->attr[ATT_KIA];
        case KST: return p->attr[ATT_KST];
        case PUA: return p->attr[ATT_PUA];
        case PST: return p->attr[ATT_PST];
        case FMB: return p->attr[ATT_FMB];
        case TCK: return p->attr[ATT_TCK];
        case BTK: return p->attr[ATT_BTK];
        case HND: return p->attr[ATT_HND];
        case END: return p->attr[ATT_END];
        case HANDED: return p->handedness;
        case AGR: return p->agr;
        default: return 0;
    }
}

// Stores the value as given. The range check belongs to the caller, as in editor_commit.
void rostlog_set_field_value(PlayerRecord* p, int32_t code, int32_t v) {
    if (!p) return;
    switch (code) {
        case NUM: p->jersey = v; break;
        case AGE: p->age = v; break;
        case STR: p->attr[ATT_STR] = v; break;
        case INT: p->attr[ATT_INT] = v; break;
        case WGT: p->weight = v; break;
        case SPD: p->attr[ATT_SPD] = v; break;
        case ACL: p->attr[ATT_ACL] = v; break;
        case AGI: p->attr[ATT_AGI] = v; break;
        case REA: p->attr[ATT_REA] = v; break;
        case PSA: p->attr[ATT_PSA] = v; break;
        case PSS: p->attr[ATT_PSS] = v; break;
        case KIA: p->attr[ATT_KIA] = v; break;
        case KST: p->attr[ATT_KST] = v; break;
        case PUA: p->attr[ATT_PUA] = v; break;
        case PST: p->attr[ATT_PST] = v; break;
        case FMB: p->attr[ATT_FMB] = v; break;
        case TCK: p->attr[ATT_TCK] = v; break;
        case BTK: p->attr[ATT_BTK] = v; break;
        case HND: p->attr[ATT_HND] = v; break;
        case END: p->attr[ATT_END] = v; break;
        case HANDED: p->handedness = v; break;
        case AGR: p->agr = v; break;
        default: break;
    }
}

void rostlog_cell_text(const PlayerRecord* player, int32_t code, int32_t group, char* out, int32_t size) {
    if (!out || size <= 0) return;
    // The text is emptied first, so a missing player or a value that cannot be shown leaves a
    // blank cell instead of the previous one.
    out[0] = 0;
    if (!player) return;
    if (code == NUM) {
        // A jersey number outside 0 to 99 stays blank.
        if (player->jersey >= 0 && player->jersey <= 99) std::snprintf(out, size_t(size), "%d", int(player->jersey));
    } else if (code == POS) {
        const uint16_t pos = rostlog_position_for_group(player, uint16_t(group));
        if (pos < POSITION_COUNT) std::snprintf(out, size_t(size), "%s", POSITION_LABELS[pos]);
    } else if (code == HANDED) {
        std::snprintf(out, size_t(size), "%s", player->handedness ? "L" : "R");
    } else {
        std::snprintf(out, size_t(size), "%d", int(rostlog_field_value(player, code)));
    }
}

void rostlog_out_for_text(int32_t weeks_out, char* out, int32_t size) {
    if (!out || size <= 0) return;
    // 18 weeks is still written as a number; from 19 on the text is "Season".
    if (weeks_out > 18) {
        std::snprintf(out, size_t(size), "Season");
        return;
    }
    std::snprintf(out, size_t(size), "%d weeks", int(weeks_out));
    // Cuts the last letter, so "1 weeks" becomes "1 week".
    if (weeks_out == 1) {
        const size_t n = std::strlen(out);
        if (n > 0) out[n - 1] = 0;
    }
}

void rostlog_store_edited_name(PlayerRecord* player, const char* typed) {
    if (!player || !typed) return;
    // "Smith, John" is stored as first name John and last name Smith. Without a comma the whole
    // text goes to statdb_set_name.
    const char* comma = std::strchr(typed, ',');
    if (!comma) {
        statdb_set_name(player, typed);
        return;
    }
    char last[NAME_FIELD] = {};
    const size_t n = size_t(comma - typed);
    // At most NAME_FIELD - 1 characters are copied into a zeroed buffer, so a long last name is
    // cut but still ends in a zero.
    std::memcpy(last, typed, n < NAME_FIELD - 1 ? n : NAME_FIELD - 1);
    const char* first = comma + 1;
    while (*first == ' ') ++first;
    statdb_copy_name(player->first_name, first);
    statdb_copy_name(player->last_name, last);
}

// --- views -----------------------------------------------------------------------------------------

int32_t rostlog_create_group_listbox(int32_t x, int32_t y, int32_t picture) {
    const int32_t box = listbox_create(picture, x, y, 150, 170, x, y, 150, 20, 0);
    // Items are added in table order, which lets the selected index be used directly as the group
    // number.
    for (const PositionGroup& g : POSITION_GROUPS) listbox_add_item(box, g.name);
    return box;
}

int32_t rostlog_create_player_list(int32_t x, int32_t y) { return flufflis_create(x, y, 580, 138, x, y, 580, 138); }

void rostlog_fill_player_list(int32_t list, PlayerRecord* const* players, int32_t count) {
    flufflis_clear(list);
    char name[FULL_NAME_MAX];
    for (int32_t i = 0; i < count; ++i) {
        // A null entry gets no row, so rows match array indexes only while the array has no gaps.
        // rostlog_group_players leaves none.
        if (!players[i]) continue;
        statdb_format_list_name(players[i], name);
        flufflis_add_item(list, name);
    }
}

// Draws the nine leading columns beside the names, for the rows the list has scrolled into view.
// The array must be the one the list was filled from, since the row number picks the player.
void rostlog_draw_player_rows(PlayerRecord* const* players, int32_t count, int32_t group, int32_t list) {
    const TextList* l = flufflis_list(list);
    if (!l || !players) return;
    const ColumnOrder& order = rostlog_group_order(group);
    const bool trade = current_screen == TRADE_SCREEN;
    // With a list at x 32 the columns start at 222 and the ninth stands at 542. The trade screen
    // begins 30 pixels further right and spaces them wider.
    const int32_t x0 = l->x + 190 + (trade ? 30 : 0);
    const int32_t step = trade ? 44 : 40;
    int32_t font = 0, colour = 0;
    pcfluff_get_font(&font, &colour);
    pcfluff_set_font(font, 1);
    for (int32_t c = 0; c < 9; ++c)
        pcfluff_draw_text(x0 + step * c, l->y - 26, ROSTER_COLUMNS[order.codes[c]].short_name);
    // Falls back to 14 pixels when the font reports no height, which would otherwise pile all rows
    // onto one line.
    const int32_t rh = pcfluff_line_height() > 0 ? pcfluff_line_height() : 14;
    char text[16];
    for (int32_t r = 0; r < l->rows; ++r) {
        const int32_t i = l->top + r;
        if (i >= count) break;
        for (int32_t c = 0; c < 9; ++c) {
            // Marks the ratings that matter most for the position: for quarterbacks columns 3 to
            // 6, which are arm strength, pass accuracy, intelligence and reaction.
            const bool lit = c >= order.highlight_first && c <= order.highlight_last;
            pcfluff_set_font(font, lit ? 3 : 1);
            rostlog_cell_text(players[i], order.codes[c], group, text, int32_t(sizeof text));
            pcfluff_draw_text(x0 + step * c, l->y + 2 + r * rh, text);
        }
    }
    pcfluff_set_font(font, colour);
}

void rostlog_draw_player_detail(const PlayerRecord* player, int32_t x, int32_t y, int32_t group, int32_t first_index,
                                int32_t count) {
    if (!player || player->id == 0) return;
    const ColumnOrder& order = rostlog_group_order(group);
    int32_t font = 0, colour = 0;
    pcfluff_get_font(&font, &colour);
    char text[32];
    // Stops at the end of the column order, so a caller may ask for more columns than are left.
    for (int32_t k = 0; k < count && first_index + k < COLUMN_ORDER_LENGTH; ++k) {
        const int32_t code = order.codes[first_index + k];
        pcfluff_draw_text(x + 14 + 40 * k, y + 12, ROSTER_COLUMNS[code].short_name);
        rostlog_cell_text(player, code, group, text, int32_t(sizeof text));
        pcfluff_draw_text(x + 14 + 40 * k, y + 34, text);
    }
    if (player->weeks_out != 0) {
        pcfluff_set_font(font, 2);
        // An injury code outside the table is shown as entry 0.
        const int32_t injury = player->injury >= 0 && player->injury < INJURY_CODES ? player->injury : 0;
        pcfluff_draw_text(x + 14, y + 91, INJURY_NAMES[injury]);
        pcfluff_draw_text(x + 124, y + 76, "Out For");
        rostlog_out_for_text(player->weeks_out, text, int32_t(sizeof text));
        pcfluff_draw_text(x + 124, y + 91, text);
        pcfluff_set_font(font, 1);
    } else {
        pcfluff_draw_text(x + 74, y + 76, "ACTIVE");
    }
}

// Swaps one face for another: the old picture is freed here and the caller must keep the returned
// slot in its place. The default face is shared and is left loaded.
int32_t rostlog_load_face(const PlayerRecord* player, int32_t previous) {
    if (previous >= 0 && previous != DEFAULT_FACE_SLOT) {
        pcfluff_free_picture(previous);
        // teamscr is told as well, since the freed slot number can be given to another picture.
        teamscr_picture_freed(previous);
    }
    if (!player || player->id == 0 || player->face < 0) return DEFAULT_FACE_SLOT;
    const int32_t slot = pcfluff_load_face(player->face);
    // A face that will not load falls back to the default, so the result can be drawn in every
    // case.
    return slot >= 0 ? slot : DEFAULT_FACE_SLOT;
}

// --- rules -------------------------------------------------------------------------------------------

void rostlog_sign_player(PlayerRecord* player, TeamRecord* team) {
    if (!player || !team) return;
    // He comes in holding nothing; each position he held is then added after its last depth, so
    // the depths he had elsewhere never disturb this team's charts.
    PlayerRecord copy = *player;
    // Works on a copy, so the source record still has the positions that the loop below reads.
    for (PositionDepth& pd : copy.pos) pd = {-1, 0};
    bool any = false;
    for (const int32_t unit : {UNIT_OFFENCE, UNIT_DEFENCE, UNIT_SPECIAL}) {
        const int32_t position = player->pos[unit].position;
        // An entry counts only when its position belongs to that unit; any other is dropped on
        // signing.
        if (position < 0 || position >= POSITION_COUNT || position_unit(position) != unit) continue;
        statdb_add_player(team, &copy, position, -2);
        any = true;
    }
    // A player without a usable position still joins the team, just outside its depth charts.
    if (!any) statdb_add_player(team, &copy, -1, -2);
}

// Counts the units in which the player holds a position: 2 for a runner who also returns kicks.
// Null and a player without positions count as 1.
int32_t rostlog_player_weight(const PlayerRecord* player) {
    if (!player) return 1;
    int32_t n = 0;
    for (const PositionDepth& pd : player->pos) n += pd.position >= 0 ? 1 : 0;
    return n > 0 ? n : 1;
}

int32_t rostlog_slot_of_team(int32_t team) {
    // Placeholder ids are turned away before the search, since several slots might carry one.
    if (team < 0 || team >= FIRST_PLACEHOLDER) return -1;
    for (int32_t s = 0; s < league_live_slots(); ++s)
        if (league_slots[s].team == team) return s;
    return -1;
}

// Returns 0 when signed, 1 when the team is full and -1 for bad arguments, which covers the -1 of
// a player who was not found in the pool.
int32_t rostlog_sign_from_pool(TeamRecord* team, FreeAgentPool* pool, int32_t index) {
    if (!team || !pool || index < 0 || index >= pool->count) return -1;
    if (statdb_count_players(team) >= ROSTER_CAPACITY) return 1;
    // Signing comes first because it reads the record through this index; taking him out moves
    // other players into that place.
    rostlog_sign_player(pool->players[index], team);
    rostlog_take_from_pool(pool, index);
    return 0;
}

// Returns how many players are over the era's limit and writes the question only in that case. In
// era 1, with a limit of 33, a roster of 35 gives 2 and "by 2 players".
int32_t rostlog_leave_question(TeamRecord* team, int32_t era, char* out, int32_t size) {
    if (!team) return 0;
    const int32_t excess = statdb_count_players(team) - ROSTER_LIMITS[clamp_index(era, 0, 3)];
    if (excess <= 0) return 0;
    if (out && size > 0)
        std::snprintf(out, size_t(size),
                      "This roster should be reduced\nby %d player%s.  Do you want\nto continue anyway?\n", int(excess),
                      excess == 1 ? "" : "s");
    return excess;
}

// With mode -1 the computer releases players and the result is 0; with any other mode nothing
// changes and the excess is returned, such as 3 for 36 players in era 1.
int32_t rostlog_trim_roster(int32_t team_id, int32_t mode) {
    if (team_id < 0 || team_id >= FIRST_PLACEHOLDER) return 0;
    TeamRecord* team = nullptr;
    if (!statdb_alloc_read_team(&team, team_id) || !team) {
        statdb_free_team(&team);
        return 0;
    }
    const int32_t era = era_index();
    team->player_count = 0;
    const int32_t excess = statdb_count_players(team) - ROSTER_LIMITS[era];
    if (mode != -1 || excess <= 0) {
        statdb_free_team(&team);
        return mode != -1 && excess > 0 ? excess : 0;
    }
    PlayerRecord* candidates[TEAM_SLOTS];
    int32_t n = 0;
    // Candidates are players deeper than the era's keep depth at their primary position. Starters
    // and near backups are left out, as are players without a valid primary position.
    for (PlayerRecord& p : team->slot) {
        if (p.id == 0) continue;
        const int32_t primary = statdb_primary_position(&p);
        if (primary < 0 || primary >= POSITION_COUNT) continue;
        if (statdb_depth_at_position(primary, &p) > TRIM_KEEP_DEPTHS[era][primary]) {
            // Rated by the best position he holds, so a player who is weak in one role but strong
            // in another is not among the first to go.
            p.overall = rostlog_best_held_rating(&p);
            candidates[n++] = &p;
        }
    }
    statsort_sort_players(candidates, n, 1, 1);
    // The lowest rated go first; never more than there are candidates, and none when the pool
    // cannot take them (they stay on the team).
    FreeAgentPool* pool = rostlog_load_pool();
    if (pool) {
        // With 5 too many and just 3 candidates, 3 leave and the roster stays 2 over the limit.
        const int32_t take = excess < n ? excess : n;
        // The pointers stay valid: a removed slot is emptied, never moved.
        for (int32_t k = take - 1; k >= 0; --k) {
            // The first refusal ends the trim, as a full pool would refuse the others too.
            if (!rostlog_release_to_pool(team, candidates[k], pool)) break;
            // The pool is saved after each release and the team once at the end, so the pool on
            // disk is ahead of the team file until the write below.
            rostlog_save_pool(pool);
        }
        rostlog_free_pool(&pool);
    }
    team->player_count = 0;
    statdb_write_team(team);
    statdb_free_team(&team);
    return 0;
}

// --- the chooser ------------------------------------------------------------------------------------

int32_t rostlog_choose_free_agent(int32_t panel_picture, PlayerRecord** out, TeamRecord* team, int32_t position) {
    // Cleared at once, so the caller sees null on each path that ends without a choice.
    if (out) *out = nullptr;
    const int32_t depth = panel_depth;
    ui_open_panel(panel_picture, 0, 0, 0, 0, -1);
    if (panel_depth <= depth) return 0;
    const int32_t capacity = rostlog_group_capacity(team);
    // The extra entry keeps the request above zero when the list is empty.
    auto* players = static_cast<PlayerRecord**>(GM_ALLOC(uint32_t(sizeof(void*)) * uint32_t(capacity + 1)));
    if (!players) {
        ui_close_panel();
        return 0;
    }
    int32_t group = rostlog_group_of_position(uint16_t(position));
    // No position, passed as -1, arrives here as 65535 and opens the chooser on the first group.
    if (group >= POSITION_GROUP_COUNT) group = 0;
    int32_t count = rostlog_group_players(team, group, players);
    pcfluff_set_font(0, 1);
    const int32_t box = rostlog_create_group_listbox(38, 7, LIST_BOX_SLOT);
    const int32_t list = rostlog_create_player_list(6, 38);
    listbox_set_selection(box, group);
    rostlog_fill_player_list(list, players, count);
    flufflis_select_row(list, 0);
    ui_set_buttons_active(0, 0);
    flufflis_set_hot(list, 1);
    int32_t result = 0;
    ScreenEvent e{};
    // Once set, the loop keeps running frames until EV_CLOSED so that the panel can slide away,
    // and takes no more input.
    bool closing = false;
    while (!menu_quit_flag) {
        const uint16_t code = ui_screen_frame(&e);
        if (!closing) draw_rows_of_chooser(list, group, players, count);
        if (code == EV_CLOSED) break;
        if (closing) continue;
        if (code == EV_LIST_CHOSEN && e.index >= 0 && e.index < count) {
            result = 1;
            // Points into the source's own storage, not into the array freed below, so it lasts
            // until the pool or team changes.
            if (out) *out = players[e.index];
            closing = true;
            ui_begin_close_panel();
        } else if (code == EV_LIST_CANCEL || code == EV_CANCEL_LAST) {
            closing = true;
            ui_begin_close_panel();
        } else if (code == EV_LIST_DIRECTION && (e.bits & 0x04)) {
            // Left from the list moves the keys to the group box; choosing a group there brings
            // them back to a refilled list.
            flufflis_set_hot(list, 0);
            listbox_set_hover(box, 1);
        } else if (code == EV_BOX_CHOSEN) {
            listbox_open(box, 0);
            listbox_set_hover(box, 0);
            group = clamp_index(listbox_get_selection(box), 0, POSITION_GROUP_COUNT - 1);
            count = rostlog_group_players(team, group, players);
            rostlog_fill_player_list(list, players, count);
            flufflis_select_row(list, 0);
            flufflis_set_hot(list, 1);
        }
    }
    ui_close_panel();
    GM_FREE(players);
    return result;
}

// --- the player editor -----------------------------------------------------------------------------

namespace {

void editor_layout(PlayerEditor& ed) {
    hotspot_reset(&ed.spots);
    static constexpr int32_t ROW_Y[4] = {144, 178, 247, 281};
    // First spot of each row, with 19 as the end: the rows hold 3, 4, 6 and 6 values.
    static constexpr int32_t ROW_FIRST[5] = {0, 3, 7, 13, 19};
    int32_t n = 0;
    for (int32_t r = 0; r < 4; ++r)
        for (int32_t i = ROW_FIRST[r]; i < ROW_FIRST[r + 1]; ++i, ++n) {
            HotSpot& h = ed.spots.spots[n];
            h = HotSpot{int16_t(30 + 75 * (i - ROW_FIRST[r])), int16_t(ROW_Y[r]), 58, 23, {-1, -1, -1, -1}};
            // Links run up, down, left, right, and -1 means there is no neighbour on that side.
            if (i > ROW_FIRST[r]) h.link[2] = int16_t(i - 1);
            if (i + 1 < ROW_FIRST[r + 1]) h.link[3] = int16_t(i + 1);
            // Up and down keep the column where the other row is long enough. Spot 5, third in its
            // row, leads up to 2 and down to 9; spot 6, the fourth, also leads up to 2 because the
            // top row has three.
            if (r > 0)
                h.link[0] =
                    int16_t(clamp_index(ROW_FIRST[r - 1] + (i - ROW_FIRST[r]), ROW_FIRST[r - 1], ROW_FIRST[r] - 1));
            else
                h.link[0] = NAME_FIELD_SPOT;
            // The last row has no link down; the editor's loop takes that move as the way to the
            // buttons.
            if (r < 3)
                h.link[1] =
                    int16_t(clamp_index(ROW_FIRST[r + 1] + (i - ROW_FIRST[r]), ROW_FIRST[r + 1], ROW_FIRST[r + 2] - 1));
        }
    ed.spots.spots[NAME_FIELD_SPOT] = HotSpot{170, 78, 240, 23, {-1, 0, -1, -1}};
    ed.spots.count = 20;
    ed.spots.current = 0;
    ed.spots.highlight_picture = int16_t(VALUE_HIGHLIGHT_SLOT);
    ed.spots.highlight_dx = -3;
    ed.spots.highlight_dy = -3;
}

int32_t editor_code(const PlayerEditor& ed, int32_t i) {
    const int32_t pos = clamp_index(ed.position, 0, POSITION_COUNT - 1);
    // Skips the number and the position, so the first field is the age. For a quarterback spot 1
    // reads entry 3, arm strength. The same spot means another rating at another position.
    return POSITION_COLUMN_ORDER[pos].codes[2 + i];
}

// Ends the editing of the open field, with keep telling whether its content is taken over. Without
// an open field it does nothing, so it can be called before any change of state.
void editor_commit(PlayerEditor& ed, bool keep) {
    if (ed.editing < 0) return;
    if (keep) {
        if (ed.editing == NAME_FIELD_SPOT) {
            char text[EDIT_TEXT] = "";
            editfield_get_text(ed.field, text);
            std::snprintf(ed.name, sizeof ed.name, "%s", text);
        } else {
            const RosterColumn& c = ROSTER_COLUMNS[editor_code(ed, ed.editing)];
            // A typed value is pulled into the column's range: a speed of 120 becomes 100 and one
            // of 10 becomes 25.
            ed.values[ed.editing] = int16_t(clamp_index(editfield_get_number(ed.field), c.min, c.max));
        }
    }
    editfield_set_hot(ed.field, 0);
    editfield_set_visible(ed.field, 0);
    ed.editing = -1;
}

void editor_open_field(PlayerEditor& ed, int32_t spot) {
    // One edit widget serves all the spots, so what is in it must be stored before it moves to
    // another.
    editor_commit(ed, true);
    const HotSpot& h = ed.spots.spots[spot];
    if (spot == NAME_FIELD_SPOT) {
        editfield_set_kind(ed.field, 1);
        editfield_set_rect(ed.field, h.x + 2, h.y + 2, 236, 20);
        editfield_set_range(ed.field, 0, EDIT_TEXT - 1);
        char text[EDIT_TEXT];
        // The precision cuts the name to what the widget's buffer can hold, ending zero included.
        std::snprintf(text, sizeof text, "%.*s", int(EDIT_TEXT - 1), ed.name);
        editfield_set_text(ed.field, text);
    } else {
        const RosterColumn& c = ROSTER_COLUMNS[editor_code(ed, spot)];
        editfield_set_kind(ed.field, 0);
        editfield_set_rect(ed.field, h.x + 2, h.y + 2, 54, 20);
        editfield_set_range(ed.field, c.min, c.max);
        editfield_set_number(ed.field, ed.values[spot]);
    }
    editfield_set_visible(ed.field, 1);
    // Other widgets lose the keys first, so that typing reaches just this field.
    ui_clear_hot_widgets();
    editfield_set_hot(ed.field, 1);
    ed.editing = spot;
}

void editor_draw(const PlayerEditor& ed) {
    int32_t font = 0, colour = 0;
    pcfluff_get_font(&font, &colour);
    char text[16];
    for (int32_t i = 0; i < EDITOR_VALUES; ++i) {
        const HotSpot& h = ed.spots.spots[i];
        pcfluff_set_font(3, 1);
        pcfluff_draw_text(h.x, h.y - 11, ROSTER_COLUMNS[editor_code(ed, i)].long_name);
        // The value being typed is shown by the edit widget itself; drawing the old one as well
        // would put the two over each other.
        if (ed.editing == i) continue;
        pcfluff_set_font(font, colour);
        std::snprintf(text, sizeof text, "%d", int(ed.values[i]));
        // Aligned to the right: a text 16 pixels wide in a field at x 30 with width 58 starts at
        // 68.
        pcfluff_draw_text(h.x + h.w - pcfluff_text_width(text) - 4, h.y + 8 - 4, text);
    }
    pcfluff_set_font(font, colour);
    if (ed.editing != NAME_FIELD_SPOT) {
        char shown[TEXT_MAX + 1];
        pcfluff_shown_text(ed.name, false, shown);
        pcfluff_draw_text(172, 86 - 4, shown);
    }
}

}  // namespace

// Returns the button pressed: 1 after the player was released, 2 after the changes were stored in
// his record, 0 for the caller to act on, and 3 when nothing changed. A release writes the pool
// and the team to disk; a save changes memory only, and the roster screen writes the team when it
// is left.
int32_t rostlog_edit_player(PlayerRecord* player, int32_t position, TeamRecord* team) {
    if (!player || player->id == 0) return 3;
    PlayerEditor ed;
    ed.position = position >= 0 && position < POSITION_COUNT ? position : 0;
    statdb_format_list_name(player, ed.name);
    const int32_t depth = panel_depth;
    ui_open_panel(EDITOR_PANEL_SLOT, 0, 0, 0, 0, -1);
    if (panel_depth <= depth) return 3;
    // From here on roster_popup_frame reads the editor through this pointer on each frame.
    g_editor = &ed;
    editor_layout(ed);
    ui_set_hotspot_list(&ed.spots);
    const UiRect rects[4] = {{93, 314, 66, 40}, {173, 314, 66, 40}, {253, 314, 66, 40}, {333, 314, 66, 40}};
    ui_add_panel_button(4, rects, EDITOR_BUTTON_SLOT, 1, 2);
    ui_set_buttons_active(1, 0);
    pcfluff_set_font(0, 1);
    ed.field = editfield_create(0, 0, 54, 20, 0, 0, 54, 20, 0, 0, 0);
    editfield_set_visible(ed.field, 0);
    // Reads through editor_code, so the position must be settled before this and stay fixed until
    // the values are written back.
    for (int32_t i = 0; i < EDITOR_VALUES; ++i) ed.values[i] = int16_t(rostlog_field_value(player, editor_code(ed, i)));

    int32_t result = 3;
    ScreenEvent e{};
    while (!menu_quit_flag) {
        const uint16_t code = ui_screen_frame(&e);
        editor_draw(ed);
        if (code == EV_CHOSEN) {
            result = e.index;
            break;
        }
        if (code == EV_CLOSED) break;
        if (code == EV_CANCEL_LAST) {
            // Only begins the closing; the loop ends on the EV_CLOSED that follows, with the
            // result still 3.
            ui_begin_close_panel();
            continue;
        }
        if (code == EV_HOTSPOT_SELECT && e.index >= 0 && e.index < ed.spots.count) {
            editor_open_field(ed, e.index);
        } else if (code == EV_EDIT_DONE) {
            editor_commit(ed, true);
            editfield_set_hot(ed.field, 0);
            // Both ways out of a field give the keys back to the spots, so the user can go on to
            // the next value.
            hotspot_set_focus(&ed.spots, 1);
        } else if (code == EV_EDIT_CANCEL) {
            editor_commit(ed, false);
            hotspot_set_focus(&ed.spots, 1);
        } else if (code == EV_HOTSPOT_CANCEL || (code == EV_HOTSPOT_DIRECTION && (e.bits & 0x02) &&
                                                 ed.spots.current >= 13 && ed.spots.current < EDITOR_VALUES)) {
            // Down from the last row, or a cancel, hands the keys back to the buttons.
            hotspot_set_focus(&ed.spots, 0);
            ui_set_buttons_active(1, 0);
        } else if ((code == EV_NONE || code == EV_BAR_DIRECTION) && (e.bits & 0x01) && !ed.spots.focused &&
                   ed.editing < 0) {
            ui_set_buttons_active(0, 0);
            hotspot_set_focus(&ed.spots, 1);
            // Up from the buttons lands on spot 13, the first of the bottom row.
            ed.spots.current = 13;
        }
    }
    // A field still open when the save button is pressed counts as finished; on the other ways out
    // its text is thrown away.
    editor_commit(ed, result == 2);
    if (result == 2) {
        for (int32_t i = 0; i < EDITOR_VALUES; ++i) {
            const int32_t code = editor_code(ed, i);
            // Only changed fields are written, so the rest of the record is not touched by a save.
            if (rostlog_field_value(player, code) != ed.values[i]) rostlog_set_field_value(player, code, ed.values[i]);
        }
        char current[FULL_NAME_MAX];
        statdb_format_list_name(player, current);
        // The field types capitals: a name taken back unchanged keeps its own case.
        if (!same_letters(current, ed.name) && ed.name[0]) rostlog_store_edited_name(player, ed.name);
    } else if (result == 1) {
        if (!free_agent_pool || !rostlog_release_to_pool(team, player, free_agent_pool)) {
            // The pool cannot take him: he stays, and the user is told.
            ui_close_panel();
            // Cleared before the message box, whose frames would otherwise have roster_popup_frame
            // set highlights for a closed editor.
            g_editor = nullptr;
            flufflog_message_box(MESSAGE_SLOT, POOL_FULL_TEXT, 0);
            return 3;
        }
        // The release has already taken him off the team in memory, so both files are written
        // here; saving just one would leave him in both places or in neither.
        rostlog_save_pool(free_agent_pool);
        if (team) {
            team->player_count = 0;
            statdb_write_team(team);
        }
    }
    ui_close_panel();
    g_editor = nullptr;
    return result;
}

// --- the screen ----------------------------------------------------------------------------------

namespace {

// Has to follow each change of group or of the team's players, because the old pointers may then
// name emptied slots.
void rebuild(RosterScreen& s) {
    s.count = rostlog_group_players(selected_team_record, s.group, s.players);
    rostlog_fill_player_list(s.list, s.players, s.count);
}

// An index outside the list clears the selection and brings up the default face, which is how an
// empty group is handled with -1.
void select_player(RosterScreen& s, int32_t i) {
    s.selected = i >= 0 && i < s.count ? i : -1;
    s.face = rostlog_load_face(s.selected >= 0 ? s.players[s.selected] : nullptr, s.face);
    s.face_wait = 2;
    if (s.selected >= 0) flufflis_select_row(s.list, s.selected);
}

// Moves up to 40 pixels a frame and stops exactly on the goal, which lets the screen test for
// arrival with an equals sign.
void slide(int32_t& v, int32_t target, bool out, int32_t out_target) {
    const int32_t goal = out ? out_target : target;
    if (v < goal) v = v + 40 > goal ? goal : v + 40;
    if (v > goal) v = v - 40 < goal ? goal : v - 40;
}

void roster_frame(int32_t k, int32_t phase) {
    if (k != 0) {
        roster_popup_frame(k, phase);
        return;
    }
    // The panels are drawn in phase 1 alone, and the test for a null g_roster covers frames
    // without screen state.
    if (phase != 1 || !g_roster) return;
    RosterScreen& s = *g_roster;
    slide(s.slides[0], 24, s.leaving, -600);
    slide(s.slides[1], 151, s.leaving, 640);
    slide(s.slides[2], 32, s.leaving, -96);
    slide(s.slides[3], 16, s.leaving, -40);
    pcfluff_draw_picture(s.slides[0], 45, SLIDE_PANEL_SLOT, 0, 1);
    pcfluff_draw_picture(s.slides[1], 274, SLIDE_PANEL_SLOT + 1, 0, 1);
    pcfluff_draw_picture(s.slides[2], 274, SLIDE_PANEL_SLOT + 2, 0, 1);
    pcfluff_draw_picture(152, s.slides[3], SLIDE_PANEL_SLOT + 3, 0, 1);
}

void save_team() {
    if (!selected_team_record) return;
    selected_team_record->player_count = 0;
    statdb_write_team(selected_team_record);
}

// The object was built by placement new in a heap block, so its destructor is called by hand
// before the block is freed. The reference sets the caller's pointer to null, which tells
// roster_frame to stop drawing.
void free_screen(RosterScreen*& s) {
    if (!s) return;
    if (s->face >= 0 && s->face != DEFAULT_FACE_SLOT) {
        pcfluff_free_picture(s->face);
        teamscr_picture_freed(s->face);
    }
    s->~RosterScreen();
    GM_FREE(s);
    s = nullptr;
}

}  // namespace

// Lets the user browse the selected team by group and edit, release or sign players. It returns a
// button index, -12 from the editor, or NEXT_BACK. The lists hold pointers into
// selected_team_record, so that record must not be reloaded while the loop runs.
int16_t rostlog_roster_screen(ScreenRecord*) {
    ui_enter_screen();
    pcfluff_set_font(0, 1);
    if (!selected_team_record) return NEXT_BACK;
    void* block = GM_ALLOC(uint32_t(sizeof(RosterScreen)));
    if (!block) return NEXT_BACK;
    g_roster = new (block) RosterScreen{};
    RosterScreen& s = *g_roster;
    s.slot = league_selected_slot;
    s.team_id = league_selected_team;
    // Loaded anew on each visit, so signings and releases start from the pool as last saved.
    free_agent_pool = rostlog_load_pool();
    rostlog_list_source = LIST_FROM_TEAM;
    ui_set_frame_callback(roster_frame);
    s.slides[0] = -590;
    s.slides[1] = 640;
    s.slides[2] = -96;
    s.slides[3] = -38;
    s.group = 0;
    s.count = rostlog_group_players(selected_team_record, 0, s.players);
    s.box = rostlog_create_group_listbox(64, 77, LIST_BOX_SLOT);
    s.list = rostlog_create_player_list(32, 110);
    // The lists stay hidden until the panels behind them have arrived.
    listbox_set_visible(s.box, 0);
    flufflis_set_visible(s.list, 0);
    rostlog_fill_player_list(s.list, s.players, s.count);
    select_player(s, 0);

    int16_t result = NEXT_BACK;
    bool done = false;
    int16_t leave_with = NEXT_BACK;
    ScreenEvent e{};
    char text[160];
    while (!menu_quit_flag && !done) {
        const uint16_t code = ui_screen_frame(&e);
        // The first panel has the longest way, 614 pixels or 16 frames, so the other three are in
        // place by then.
        if (!s.ready && s.slides[0] == 24) {
            s.ready = true;
            listbox_set_visible(s.box, 1);
            flufflis_set_visible(s.list, 1);
        }
        if (s.ready && !s.leaving) {
            std::snprintf(text, sizeof text, "%d", int(statdb_count_players(selected_team_record)));
            pcfluff_draw_text(570, 60, text);
        }
        teamscr_draw_team_button(s.team_id, s.leaving ? 1 : 0, 0, 0);
        if (s.ready && !s.leaving && s.selected >= 0 && s.selected < s.count) {
            rostlog_draw_player_rows(s.players, s.count, s.group, s.list);
            rostlog_draw_player_detail(s.players[s.selected], 151, 274, s.group, 10, 11);
            if (s.face_wait > 0) {
                // With a wait of 2 the palette is merged on the second frame and the face is drawn
                // from the third. The default face needs no merge.
                if (--s.face_wait == 0 && s.face != DEFAULT_FACE_SLOT) pcfluff_merge_palette(s.face, 16, 16, 32);
            } else {
                pcfluff_draw_picture(40, 280, s.face, 0, 1);
            }
        }
        switch (code) {
            // Clearing the selection hides the rows and details while the group box is open over
            // them.
            case EV_BOX_OPENED: s.selected = -1; break;
            case EV_BOX_CHOSEN:
                listbox_open(s.box, 0);
                listbox_set_hover(s.box, 0);
                s.group = clamp_index(listbox_get_selection(s.box), 0, POSITION_GROUP_COUNT - 1);
                rebuild(s);
                select_player(s, s.count > 0 ? 0 : -1);
                flufflis_set_hot(s.list, s.count > 0 ? 1 : 0);
                // An empty group has no row to hold the keys, so they go to the button bar.
                if (s.count == 0) ui_set_buttons_active(1, 0);
                break;
            case EV_LIST_MOVED:
            case EV_LIST_FOCUS:
                if (e.index >= 0 && e.index < s.count && e.index != s.selected) select_player(s, e.index);
                break;
            case EV_LIST_DIRECTION:
                if (e.bits & 0x04) {
                    flufflis_set_hot(s.list, 0);
                    listbox_set_hover(s.box, 1);
                }
                break;
            case EV_LIST_CANCEL:
                flufflis_set_hot(s.list, 0);
                ui_set_buttons_active(1, 0);
                break;
            case EV_LIST_CHOSEN: {
                if (s.count == 0 || e.index < 0 || e.index >= s.count) break;
                PlayerRecord* p = s.players[e.index];
                const int32_t pos = rostlog_position_for_group(p, uint16_t(s.group));
                const int32_t r = rostlog_edit_player(p, pos, selected_team_record);
                // Set again after the editor, so the panels are drawn by this screen's callback in
                // any case.
                ui_set_frame_callback(roster_frame);
                if (r == 0) {
                    save_team();
                    result = -12;
                    done = true;
                } else if (r == 1) {
                    // The released player's slot is empty now, so the pointers and names are
                    // gathered again.
                    rebuild(s);
                    select_player(s, s.count > 0 ? 0 : -1);
                } else if (r == 2) {
                    // The same players are still listed, but a name may have changed, so only the
                    // texts are refilled.
                    rostlog_fill_player_list(s.list, s.players, s.count);
                    flufflis_select_row(s.list, s.selected);
                }
                break;
            }
            case EV_LEAVING: s.leaving = true; break;
            case EV_CHOSEN:
                if (e.index == 0 || e.index == 1) {
                    teamscr_invalidate_button();
                    save_team();
                    result = e.index;
                    done = true;
                } else if (e.index == 2) {
                    // Together with the null team below this makes the chooser list free agents;
                    // it is set back after the chooser closes.
                    rostlog_list_source = LIST_FROM_POOL;
                    PlayerRecord* chosen = nullptr;
                    // The chooser opens on the group the user is looking at.
                    const int32_t first = POSITION_GROUPS[s.group].positions[0];
                    if (rostlog_choose_free_agent(CHOOSER_PANEL_SLOT, &chosen, nullptr, first) && chosen) {
                        // The chooser gives a pointer while signing needs the pool index, so the
                        // pool is searched for it.
                        int32_t index = -1;
                        for (int32_t i = 0; free_agent_pool && i < free_agent_pool->count; ++i)
                            if (free_agent_pool->players[i] == chosen) index = i;
                        if (statdb_count_players(selected_team_record) >= ROSTER_CAPACITY) {
                            flufflog_message_box(MESSAGE_SLOT, ROSTER_FULL_TEXT, 0);
                        } else if (rostlog_sign_from_pool(selected_team_record, free_agent_pool, index) == 0) {
                            // Both files are written at once, so the signed player does not stay
                            // in the saved pool as well.
                            rostlog_save_pool(free_agent_pool);
                            save_team();
                            rebuild(s);
                            select_player(s, s.count > 0 ? 0 : -1);
                        }
                    }
                    rostlog_list_source = LIST_FROM_TEAM;
                    ui_set_buttons_active(1, 0);
                    ui_highlight_button(2);
                } else if (e.index == 3) {
                    const int32_t excess =
                        rostlog_leave_question(selected_team_record, menu_era, text, int32_t(sizeof text));
                    // A non-zero answer means staying: the bar gets its keys back and the screen
                    // goes on.
                    if (excess > 0 && flufflog_message_box(MESSAGE_SLOT, text, 1) != 0) {
                        ui_set_buttons_active(1, 0);
                        ui_highlight_button(3);
                        break;
                    }
                    // Leaving is only begun here; the panels slide out, and the EV_CLOSED case
                    // saves the team and ends the loop.
                    s.leaving = true;
                    ui_leave_screen();
                }
                break;
            case EV_CLOSED:
                if (s.leaving) {
                    save_team();
                    result = leave_with;
                    done = true;
                }
                break;
            default:
                // Up from the bar gives the keys to the player list.
                if ((code == EV_NONE || code == EV_BAR_DIRECTION) && (e.bits & 0x01) && s.ready && !s.leaving &&
                    flufflis_find_hot() < 0 && listbox_find_open() < 0 && listbox_find_hovered() < 0 && s.count > 0) {
                    ui_set_buttons_active(0, 0);
                    flufflis_set_hot(s.list, 1);
                    // Opening the group box clears the selection, so the list may have none; it
                    // then starts on its first row.
                    flufflis_select_row(s.list, s.selected >= 0 ? s.selected : 0);
                } else if ((code == EV_NONE || code == EV_BAR_DIRECTION) && (e.bits & 0x02) &&
                           listbox_find_hovered() >= 0 && listbox_find_open() < 0) {
                    // Down from the group box returns to the list, or to the bar when the list is
                    // empty.
                    listbox_set_hover(s.box, 0);
                    if (s.count > 0) {
                        flufflis_set_hot(s.list, 1);
                    } else {
                        ui_set_buttons_active(1, 0);
                    }
                }
                break;
        }
    }
    rostlog_free_pool(&free_agent_pool);
    // Each path that sets done has saved the team already; this covers a quit from the middle of
    // the loop.
    if (menu_quit_flag && !done) save_team();
    free_screen(g_roster);
    return result;
}
