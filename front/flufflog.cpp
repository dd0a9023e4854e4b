// The screen machine and the main screen's handlers: the default screen, the message box, the
// era chooser and its art-era patching, the delete-season question.
#include "front/flufflog.h"

#include <cstring>

#include "front/front_end.h"
#include "front/league_model.h"
#include "front/pcfluff.h"
#include "front/ui.h"
#include "leaguedb/season.h"
#include "leaguedb/teamfile.h"
#include "platform/menu_flags.h"

// Drives the front end as a chain of screens: flufflog_run_screen_loop calls the current handler,
// saves preferences and season, and turns the result into the next screen through screen_table.
// Panels run inside a handler with frame loops of their own, which end on a choice, a cancel or
// menu_quit_flag. The main screen uses them to start a new season or to change only the look;
// era_only_mark, set before flufflog_choose_era, tells that function which, and era_only_changed
// records the outcome. The chosen art era ends up in the block file names of screen_table.
uint16_t era_only_mark = 0;
uint16_t era_only_changed = 0;

namespace {

constexpr int32_t FREE_AGENT_LIST = 102;
constexpr int32_t WHEEL_FIRST_PART = 5;  // "era0000.prx" behind the panel and its four buttons
constexpr int32_t WHEEL_FRAMES_PER_STEP = 2;
constexpr int32_t MESSAGE_CHARS = 111;
constexpr int32_t MESSAGE_LINES = 20;

// Set by the main screen while the era chooser runs for a new season: the free agents of the
// old league are emptied once the new season is chosen (and only then).
bool g_new_season_empties_free_agents = false;

// Numbers outside 0-3, negative ones too, become era 3, not era 0.
int32_t clamp_era(int32_t era) { return era < 0 || era > 3 ? 3 : era; }

void music_fade_out() {
    pcfluff_fade_music();
    music_wanted = 0;
}

void music_restart() {
    pcfluff_stop_music();
    music_wanted = 1;
    pcfluff_set_music_volume(int32_t(statdb_prefs.w[PREF_MUSIC_LEVEL]));
}

void write_empty_free_agents() {
    PlayerRecord* none[1] = {nullptr};
    statdb_write_player_list(none, 0, FREE_AGENT_LIST);
}

// Closes the panels that a handler opened when the quit flag ends it.
void close_panels_to(int32_t depth) {
    while (panel_depth > depth) ui_close_panel();
}

// Opens a panel and reports whether it is on the stack.
bool open_panel(int32_t picture, int32_t x, int32_t y, int32_t w, int32_t h, int32_t owner) {
    const int32_t before = panel_depth;
    ui_open_panel(picture, x, y, w, h, owner);
    return panel_depth > before;
}

}  // namespace

// --- the screen machine ------------------------------------------------------------------------

const ScreenArtInfo* flufflog_screen_art(int32_t screen) {
    // One record per screen: the loader holds two of them at once.
    static ScreenArtInfo info[SCREEN_COUNT];
    if (screen < 0 || screen >= SCREEN_COUNT) return nullptr;
    const ScreenRecord& s = screen_table[screen];
    int32_t sounds = 0;
    while (sounds < SCREEN_SOUNDS && s.sounds[sounds] && s.sounds[sounds][0]) ++sounds;
    info[screen] = {s.block_file, s.background, s.back, s.sounds, sounds};
    return &info[screen];
}

void flufflog_run_screen_loop() {
    if (current_screen < 0 || current_screen >= SCREEN_COUNT) current_screen = 0;
    if (current_screen != 0) flufflog_set_era_art(art_era);
    for (;;) {
        ScreenRecord& s = screen_table[current_screen];
        const int16_t r = s.handler ? s.handler(&s) : NEXT_BACK;
        // Saved before the quit test, so the last screen's changes are kept when the player
        // leaves.
        statdb_write_prefs(&statdb_prefs, statdb_saved_users);
        league_save_season();
        if (menu_quit_flag) break;
        // A result that names no screen (a button past the bar, a button whose target is a
        // panel, a screen number outside the table) leads back to the main screen.
        int32_t next = 0;
        // From 0 up the result is a button, looked up in the screen's next table. Below 0, apart
        // from NEXT_BACK, it is a negated screen number, so -5 leads to screen 5; screen 0 cannot
        // be named that way, as 0 means button 0.
        if (r >= 0) {
            next = r < s.button_count && r < 10 ? s.next[r] : 0;
            if (next > 30 || (next < 0 && next != NEXT_BACK && next != NEXT_STAY)) next = 0;
        } else if (r == NEXT_BACK) {
            next = NEXT_BACK;
        } else {
            next = -r;
            if (next < 1 || next > 30) next = 0;
        }
        previous_screen = -1;
        if (next == NEXT_BACK) {
            previous_screen = current_screen;
            next = s.back >= 0 && s.back < SCREEN_COUNT ? s.back : 0;
        } else if (next == NEXT_STAY) {
            next = current_screen;
        } else {
            // Only forward moves write a back link. Going 0, 3, 7 stores 3 for screen 7 and 0 for
            // screen 3, so backing out visits 3 and then 0; if steps back wrote it too, 3 and 7
            // would point at each other.
            screen_table[next].back = current_screen;
        }
        current_screen = int16_t(next);
    }
    // The last screen's pictures and sounds go with it: the credits load their pictures into the
    // first slots.
    pcfluff_free_all_pictures();
    pcfluff_free_screen_sounds();
}

int16_t flufflog_default_screen(ScreenRecord*) {
    ui_enter_screen();
    ScreenEvent e{};
    while (!menu_quit_flag) {
        if (ui_screen_frame(&e) == EV_CHOSEN) return e.index;
    }
    return 0;
}

int16_t flufflog_back_screen(ScreenRecord*) { return NEXT_BACK; }

// --- eras ----------------------------------------------------------------------------------------

int32_t flufflog_art_era_of(int32_t era) { return era == 0 ? 0 : era == 3 ? 2 : 1; }

// Years after 1932, the base used by flufflog_delete_season_dialog: eras 0 to 3 give 1932, 1950,
// 1968 and 1997.
int32_t flufflog_era_year_offset(int32_t era) {
    static constexpr int32_t OFFSET[4] = {0, 18, 36, 65};
    return OFFSET[clamp_era(era)];
}

// Overwrites the two characters before a four-character extension: "side32.prx" with "50" becomes
// "side50.prx". The name changes in screen_table itself, where flufflog_screen_art picks it up.
// Names under six characters stay as they are.
void flufflog_patch_block_name(int32_t screen, const char* digits) {
    if (screen < 0 || screen >= SCREEN_COUNT || !digits || std::strlen(digits) < 2) return;
    char* name = screen_table[screen].block_file;
    const size_t n = strnlen(name, sizeof screen_table[screen].block_file);
    if (n < 6) return;
    name[n - 6] = digits[0];
    name[n - 5] = digits[1];
}

// Expects an art era of 0 to 2, as flufflog_art_era_of returns, not an era of 0 to 3: era 2 has
// art era 1 and the digits 50, but passed directly it would give 97.
void flufflog_set_era_art(int32_t era) {
    const char* digits = era == 0 ? "32" : era == 1 ? "50" : "97";
    static constexpr int32_t PATCHED[] = {1, 2, 3, 5, 6, 7, 8, 9, 27, 12, 11, 24, 28};
    for (int32_t s : PATCHED) flufflog_patch_block_name(s, digits);
}

int32_t flufflog_season_started() { return statdb_season.week != 0 || statdb_season.game_index != 0 ? 1 : 0; }

// Era n rests at picture 8 * n. Neighbours run through the pictures between them, 1 to 2 giving 8
// to 16. From 3 to 0 the wheel goes on from 24 to 30 and then 0, from 0 to 3 it goes from 31 down
// to 24, and any other pair jumps straight to the target. The longest list has 9 entries, so steps
// needs room for that many.
int32_t flufflog_wheel_steps(int32_t from, int32_t to, int32_t* steps) {
    int32_t n = 0;
    auto run = [&](int32_t a, int32_t b) {
        for (int32_t f = a;; f += b >= a ? 1 : -1) {
            steps[n++] = f;
            if (f == b) break;
        }
    };
    from = clamp_era(from);
    to = clamp_era(to);
    if (to == from + 1 || to == from - 1) {
        run(8 * from, 8 * to);
    } else if (from == 3 && to == 0) {
        run(24, 30);
        steps[n++] = 0;
    } else if (from == 0 && to == 3) {
        run(31, 24);
    } else {
        steps[n++] = 8 * to;
    }
    return n;
}

// Returns 7 when the panel did not open or was cancelled, 4 when only the look changed, 0 on quit,
// and otherwise the chosen button's index once the new season is set up. Eras and season are
// stored only on a choice, so a cancel leaves them untouched.
int32_t flufflog_choose_era(int32_t slot) {
    const int32_t depth = panel_depth;
    if (!open_panel(slot, 100, 100, 462, 260, 0)) return 7;
    const int32_t era = clamp_era(menu_era);
    UiRect rects[4];
    for (int32_t i = 0; i < 4; ++i) rects[i] = {87, int16_t(57 + 42 * i), 48, 42};
    ui_add_panel_button(4, rects, slot + 1, 0, era);
    const int32_t base = slot + WHEEL_FIRST_PART;
    const int32_t wheel = ui_add_animation(147, 60, WHEEL_FRAMES_PER_STEP, base + 8 * era, base + 8 * era);
    anim_start(wheel);
    int32_t shown = era;
    ScreenEvent e{};
    while (!menu_quit_flag) {
        const uint16_t code = ui_screen_frame(&e);
        if (code == EV_HIGHLIGHT && e.index >= 0 && e.index <= 3 && e.index != shown) {
            pcfluff_play_sound(EFFECT_COUNT);
            int32_t steps[10];
            const int32_t n = flufflog_wheel_steps(shown, e.index, steps);
            // The first picture replaces the old animation and the rest are queued behind it; the
            // list has at least one entry, so steps[0] is valid.
            anim_set_pictures(wheel, base + steps[0], base + steps[0]);
            for (int32_t k = 1; k < n; ++k) anim_append_steps(wheel, base + steps[k], 1);
            anim_start(wheel);
            shown = e.index;
        } else if (code == EV_CHOSEN) {
            const int32_t chosen = e.index;
            menu_era = shown;
            art_era = int16_t(flufflog_art_era_of(shown));
            flufflog_set_era_art(art_era);
            if (era_only_mark) {
                // Only the look changes: the league in play keeps its era, its teams and its
                // season file.
                era_only_changed = 1;
                ui_close_panel();
                return 4;
            }
            era_only_changed = 0;
            statdb_season.era = shown;
            league_era = int16_t(shown);
            statdb_prefs.w[PREF_ERA] = uint32_t(shown);
            statdb_prefs.w[PREF_YEAR_OFFSET] = uint32_t(flufflog_era_year_offset(shown));
            season_year_offset = int16_t(flufflog_era_year_offset(shown));
            if (g_new_season_empties_free_agents) write_empty_free_agents();
            season_reset();
            statdb_prefs.w[PREF_SEASON_PROGRESS] = 0;
            season_init_era(shown);
            ui_close_panel();
            return chosen;
        } else if (code == EV_CANCEL_LAST) {
            // Only starts the closing; frames go on until EV_CLOSED, when the panel leaves the
            // stack.
            ui_begin_close_panel();
        } else if (code == EV_CLOSED) {
            ui_close_panel();
            return 7;
        }
    }
    close_panels_to(depth);
    return 0;
}

// Gives the chosen button's index, or 3 for a cancel or a panel that did not open. The main screen
// takes 0 as a new season and 1 as a change of look, and changes nothing for 2 and 3.
int32_t flufflog_delete_season_dialog(int32_t slot) {
    const int32_t depth = panel_depth;
    if (!open_panel(slot, 58, 112, 200, 80, -1)) return 3;
    const UiRect rects[3] = {{58, 112, 48, 54}, {138, 112, 48, 54}, {218, 112, 48, 54}};
    ui_add_panel_button(3, rects, slot + 1, 1, 0);
    const int32_t digits_slot = slot + 4;
    const int32_t year = 1932 + int32_t(statdb_prefs.w[PREF_YEAR_OFFSET] % 10000);
    ScreenEvent e{};
    int32_t result = -1;
    while (!menu_quit_flag) {
        const uint16_t code = ui_screen_frame(&e);
        // Drawn over the panel, shown with the next present.
        int32_t y = year;
        // Digits come off the low end, so they are drawn from the right: 1950 puts 0 at x 168, 5
        // at 148, 9 at 128 and 1 at 108.
        for (int32_t i = 3; i >= 0; --i, y /= 10) pcfluff_draw_picture(108 + 20 * i, 48, digits_slot, y % 10, 10);
        if (code == EV_CHOSEN) {
            ui_close_panel();
            return e.index;
        }
        // A cancel slides the panel out before the answer, so that no panel is left behind.
        if (code == EV_CANCEL_LAST) {
            result = 3;
            ui_begin_close_panel();
        } else if (code == EV_CLOSED) {
            ui_close_panel();
            return result < 0 ? 3 : result;
        }
    }
    close_panels_to(depth);
    return menu_quit_flag;
}

// The limit of 111 counts the whole text, line breaks included, so no single line can overrun its
// row. A carriage return and a line feed each start a line, so the pair leaves an empty line
// between. The result is at least 1, even for a null text.
int32_t flufflog_split_message(const char* text, char lines[MESSAGE_LINES][MESSAGE_CHARS + 1]) {
    int32_t n = 0, len = 0;
    lines[0][0] = 0;
    for (int32_t i = 0; text && text[i] && i < MESSAGE_CHARS; ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (n + 1 >= MESSAGE_LINES) break;
            lines[++n][0] = 0;
            len = 0;
            continue;
        }
        lines[n][len++] = text[i];
        lines[n][len] = 0;
    }
    return n + 1;
}

// Returns the pressed button's index. A cancel, or a panel that did not open, gives 1 in a
// two-button box, the same as its second button, and 0 in a one-button box.
int32_t flufflog_message_box(int32_t slot, const char* text, int32_t yes_no) {
    int32_t w = 0, h = 0;
    pcfluff_picture_info(slot, &w, &h);
    const int32_t depth = panel_depth;
    if (!open_panel(slot, (640 - w) / 2, (480 - h) / 3, w, h, -1)) return yes_no ? 1 : 0;
    int32_t w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    pcfluff_picture_info(slot + 1, &w1, &h1);
    pcfluff_picture_info(slot + 2, &w2, &h2);
    if (yes_no) {
        // Centres the pair with a gap of 40: in a panel 300 wide, two 60-pixel buttons start at 70
        // and 170, which leaves 70 at the right.
        const int32_t x1 = (w - w1 - w2 - 40) / 2;
        const UiRect rects[2] = {{int16_t(x1), int16_t(h - h2 / 3 - 20), int16_t(w1), int16_t(h1 / 3)},
                                 {int16_t(x1 + w1 + 40), int16_t(h - h2 / 3 - 20), int16_t(w2), int16_t(h2 / 3)}};
        ui_add_panel_button(2, rects, slot + 1, 1, 0);
    } else {
        const UiRect rect = {int16_t((w - w1) / 2), int16_t(h - h1 / 3 - 20), int16_t(w1), int16_t(h1 / 3)};
        ui_add_panel_button(1, &rect, slot + 1, 1, 0);
    }
    char lines[MESSAGE_LINES][MESSAGE_CHARS + 1];
    const int32_t n = flufflog_split_message(text, lines);
    int32_t widest = 0;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t lw = pcfluff_text_width(lines[i]);
        widest = lw > widest ? lw : widest;
    }
    // Each line takes 14 pixels and 50 are set aside; a third of the rest goes above the text.
    // With h 200 and 3 lines that is 36, so the lines stand at 36, 50 and 64.
    const int32_t top = (h - 14 * n - 50) / 3;
    const int32_t chosen = ui_run_panel(depth, [&] {
        for (int32_t i = 0; i < n; ++i) pcfluff_draw_text((w - widest) / 2, top + 14 * i, lines[i]);
    });
    if (chosen >= 0) return chosen;
    return chosen == UI_PANEL_CANCELLED && yes_no ? 1 : 0;
}

int32_t flufflog_wait_panel(int32_t slot) {
    const int32_t depth = panel_depth;
    if (!open_panel(slot, 100, 50, 200, 80, -1)) return 0;
    ScreenEvent e{};
    int32_t result = 0;
    while (!menu_quit_flag) {
        const uint16_t code = ui_screen_frame(&e);
        if (code == EV_CHOSEN || code == EV_CANCEL_LAST) {
            result = code;
            break;
        }
        // A press that no widget answered also ends the wait, and the result stays 0.
        if (code == EV_NONE && (raw_input_bits & (UI_SELECT | UI_CANCEL))) break;
    }
    close_panels_to(depth);
    return result;
}

// --- the main screen -----------------------------------------------------------------------------

int16_t flufflog_main_screen(ScreenRecord* s) {
    screen_table[3].back = 0;
    const uint32_t shown = statdb_prefs.w[PREF_SHOWN_ERA];
    // A look chosen apart from the season is kept in PREF_SHOWN_ERA and applied here when the menu
    // does not show it yet; values above 3 are ignored.
    if (shown <= 3 && int32_t(shown) != menu_era) {
        menu_era = int32_t(shown);
        music_fade_out();
        art_era = int16_t(flufflog_art_era_of(menu_era));
        flufflog_set_era_art(art_era);
        music_restart();
    }
    pcfluff_set_music_volume(int32_t(statdb_prefs.w[PREF_MUSIC_LEVEL]));
    pcfluff_set_effects_volume(int32_t(statdb_prefs.w[PREF_EFFECTS_LEVEL]));
    ui_enter_screen();
    ScreenEvent e{};
    while (!menu_quit_flag) {
        if (ui_screen_frame(&e) != EV_CHOSEN) continue;
        const int32_t b = e.index;
        if (b < 0 || b >= s->button_count) continue;
        if (s->next[b] != PANEL_FIRST) {
            // Target 4 is the way out: with the flag set, the screen loop saves and stops before
            // it would move to screen 4.
            if (s->next[b] == 4) menu_quit_flag = 1;
            return int16_t(b);
        }
        // A new season: the old league's free agents go once the new era is chosen.
        auto new_season = [b] {
            music_fade_out();
            era_only_mark = 0;
            g_new_season_empties_free_agents = true;
            flufflog_choose_era(MAIN_ERA_SLOT);
            g_new_season_empties_free_agents = false;
            music_restart();
            statdb_prefs.w[PREF_SEASON_ERA] = ERA_NONE;
            statdb_prefs.w[PREF_SHOWN_ERA] = ERA_NONE;
            ui_highlight_button(b);
            league_save_season();
        };
        if (!flufflog_season_started()) {
            new_season();
            continue;
        }
        const int32_t answer = flufflog_delete_season_dialog(MAIN_DELETE_SLOT);
        if (answer == 0) {
            new_season();
        } else if (answer == 1) {
            era_only_mark = 1;
            // Read before the chooser runs, because a choice there overwrites menu_era.
            const int32_t before = menu_era;
            statdb_prefs.w[PREF_SEASON_ERA] = uint32_t(before);
            music_fade_out();
            // 4 is the look-only result; after a cancel, PREF_SHOWN_ERA keeps its old value.
            if (flufflog_choose_era(MAIN_ERA_SLOT) == 4) {
                statdb_prefs.w[PREF_SEASON_ERA] = uint32_t(before);
                statdb_prefs.w[PREF_SHOWN_ERA] = uint32_t(menu_era);
            }
            music_restart();
            ui_highlight_button(b);
            era_only_mark = 0;
        } else {
            ui_highlight_button(b);
        }
    }
    return 0;
}
