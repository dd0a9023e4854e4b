// The developer menu and the remembered buttons of the screen table.
#include "front/cheat.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "front/blkfile.h"
#include "front/league_model.h"
#include "front/pcfluff.h"
#include "front/pofflog.h"
#include "front/ui.h"
#include "leaguedb/aging.h"
#include "leaguedb/season.h"
#include "platform/draw.h"
#include "platform/menu_flags.h"
#include "platform/random.h"
#include "platform/winmain.h"

// Runs a small menu whose whole state is developer_menu_cursor: the highlighted entry, or
// CHEAT_CLOSED. Opening sets the cursor to 0, the poll handler moves it and on a choice passes it
// to act, and the drawing code reads it to place the highlight. The names here must stay in the
// order of the CheatEntry values, as one index serves both. Several actions change the global
// league, preference and screen tables directly, and only some of them write the result to disk.
const char* const cheat_entries[CHEAT_ENTRIES] = {
    "Exit Menu",  "Fast Simulate", "Short Quarters", "Records",       "Swap seasons", "Save Season",
    "Image List", "Inpfiles",      "Draft Short",    "DETER Players", "Quit Game",
};

uint16_t developer_menu_cursor = CHEAT_CLOSED;
uint16_t fast_simulate_flag = 0;

namespace {

constexpr int32_t CONTINUE_SEASON_SCREEN = 3;
constexpr int32_t DRAFT_SCREEN = 11;
constexpr int32_t DRAFT_SHORT_BUTTON = 4;

// A text buffer that never runs past its end: what does not fit is left out.
struct ListText {
    char text[SCREEN_LIST_BYTES];
    size_t used = 0;
    bool full = false;
    void clear() {
        used = 0;
        full = false;
        text[0] = 0;
    }
    void add(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        if (full) return;
        va_list args;
        va_start(args, format);
        const int n = std::vsnprintf(text + used, sizeof text - used, format, args);
        va_end(args);
        // A line that does not fit whole is left out, and so is everything after it.
        if (n < 0 || used + size_t(n) >= sizeof text) {
            // vsnprintf has already written the part that fitted, so the terminator goes back to
            // the old end to remove it. The test uses >= because the terminator needs a byte too:
            // with 10 bytes left, a 10-character line is refused.
            text[used] = 0;
            full = true;
            return;
        }
        used += size_t(n);
    }
};

void act(int32_t entry) {
    switch (entry) {
        case CHEAT_FAST_SIMULATE: fast_simulate_flag = fast_simulate_flag ? 0 : 1; break;
        case CHEAT_SHORT_QUARTERS: {
            uint32_t& minutes = statdb_prefs.w[PREF_QUARTER_MINUTES];
            // Toggles between 2 and 5: a stored 2 becomes 5, while 3 or more becomes 2.
            minutes = minutes < 3 ? 5 : 2;
            statdb_write_prefs(&statdb_prefs, statdb_saved_users);
            break;
        }
        case CHEAT_RECORDS: pofflog_write_record_report(); break;
        case CHEAT_SWAP_SEASONS: cheat_finish_season(); break;
        case CHEAT_SAVE_SEASON: statdb_write_season(&statdb_season, statdb_playbooks); break;
        case CHEAT_IMAGE_LIST: cheat_write_screen_lists(0); break;
        case CHEAT_INPFILES: cheat_write_screen_lists(1); break;
        case CHEAT_DRAFT_SHORT: cheat_set_draft_short(); break;
        case CHEAT_DETER_PLAYERS: statdb_age_players(); break;
        case CHEAT_QUIT_GAME:
            menu_quit_flag = 1;
            if (current_screen == DRAFT_SCREEN) winmain_aborted_exit();
            break;
        default: break;
    }
}

}  // namespace

void cheat_open_menu() { developer_menu_cursor = 0; }

uint16_t cheat_handle_menu(int16_t* index, int32_t, int32_t, uint32_t bits) {
    if (developer_menu_cursor == CHEAT_CLOSED) return 0;
    // A signed copy is needed so that moving up from entry 0 gives -1, which then wraps to entry
    // 10.
    int32_t cursor = developer_menu_cursor;
    if (bits & 0x02)
        ++cursor;
    else if (bits & 0x01)
        --cursor;
    if (cursor < 0) cursor = CHEAT_ENTRIES - 1;
    if (cursor >= CHEAT_ENTRIES) cursor = 0;
    developer_menu_cursor = uint16_t(cursor);
    // The move has already been applied, so a poll that carries both a move and a choice acts on
    // the new entry.
    if (!(bits & 0x30)) {
        if (index) *index = int16_t(cursor);
        return EV_DEVELOPER_MENU;
    }
    // Bit 0x20 alone closes the menu without acting. "Exit Menu" has no case in act, so choosing
    // it only closes the menu too.
    if (bits & 0x10) act(cursor);
    developer_menu_cursor = CHEAT_CLOSED;
    if (index) *index = -1;
    return EV_DEVELOPER_MENU;
}

void cheat_draw_menu() {
    if (developer_menu_cursor == CHEAT_CLOSED) return;
    utils_fill_rect(200, 100, 130, 220, 2);
    // Rows are 20 high and eleven of them fill the 220 of the box; entry 3 is highlighted at y 160
    // with its text at 163.
    utils_fill_rect(200, 100 + 20 * developer_menu_cursor, 130, 20, 3);
    for (int32_t i = 0; i < CHEAT_ENTRIES; ++i) pcfluff_draw_text(210, 103 + 20 * i, cheat_entries[i]);
}

// Changes memory only; the "Save Season" entry is what writes the season out.
void cheat_finish_season() {
    const int32_t weeks = league_format.w[FMT_REGULAR_WEEKS];
    league_format.w[FMT_WEEK] = int16_t(weeks);
    statdb_prefs.w[PREF_QUARTER_MINUTES] = 2;
    season_game_index = 0;
    const int32_t games = league_format.w[FMT_GAMES_PER_WEEK];
    // Runs from the first week and tests only for empty games, so results already present are
    // replaced as well. The SCHEDULE limits keep the index inside the table whatever the league
    // format says.
    for (int32_t w = 0; w < weeks && w < SCHEDULE_ROWS; ++w) {
        for (int32_t g = 0; g < games && g < SCHEDULE_ROW; ++g) {
            ScheduleGame& gm = season_schedule[w * SCHEDULE_ROW + g];
            if (gm.state == GAME_STATE_NONE) continue;
            gm.home_score = int16_t(random_int(40));
            gm.away_score = int16_t(random_int(40));
            gm.state = GAME_STATE_PLAYED;
        }
    }
}

void cheat_write_screen_lists(int32_t per_screen) {
    // Static storage keeps the large buffers off the stack, but the text survives between calls,
    // so it has to be cleared first.
    static ListText text;
    static PictureListEntry list[PICTURE_LIST_MAX];
    text.clear();
    for (int32_t s = 0; s < SCREEN_COUNT; ++s) {
        const ScreenRecord& rec = screen_table[s];
        text.add("\r\n  Screen %s %s\r\n", rec.code, rec.title);
        const int32_t n = ui_list_screen_pictures(s, list);
        for (int32_t i = 0; i < n; ++i) text.add("%s\r\n", list[i].name);
        text.add("  ---------------\r\n");
        if (per_screen) {
            char name[16];
            // The suffix is the second and third characters of the code, so "A07" would give
            // INPFILE.07. The tests stop reads past the end of a short code, and an empty one
            // gives INPFILE.00.
            std::snprintf(name, sizeof name, "INPFILE.%c%c", rec.code[0] ? rec.code[1] : '0',
                          rec.code[0] && rec.code[1] ? rec.code[2] : '0');
            winblock_save_file(name, text.text, uint32_t(text.used));
            // Without this each file would repeat the screens before it and the size limit would
            // be shared.
            text.clear();
        }
    }
    if (!per_screen) winblock_save_file("scrns.txt", text.text, uint32_t(text.used));
}

void cheat_set_draft_short() { screen_table[CONTINUE_SEASON_SCREEN].next[DRAFT_SHORT_BUTTON] = DRAFT_SCREEN; }

void cheat_restore_draft_short() {
    // Only a link that still leads to the Draft is changed, so calling this when the entry was
    // never used does no harm to another link.
    int16_t& link = screen_table[CONTINUE_SEASON_SCREEN].next[DRAFT_SHORT_BUTTON];
    if (link == DRAFT_SCREEN) link = NEXT_BACK;
}

void cheat_reset_remembered_buttons() {
    for (ScreenRecord& s : screen_table) s.remembered_button = -1;
}
