// The Season Play screen and the year display of the league screens.
#include "front/season_play.h"

#include "front/flufflog.h"
#include "front/front_end.h"
#include "front/league_model.h"
#include "front/pcfluff.h"
#include "front/pofflog.h"
#include "front/standings.h"
#include "front/ui.h"
#include "front/year_display.h"
#include "leaguedb/season.h"
#include "leaguedb/teamfile.h"
#include "platform/menu_flags.h"

int16_t league_selected_slot = 0;
int16_t league_selected_team = 0;
TeamRecord* selected_team_record = nullptr;
int16_t season_year_display_era = ERA_LAST;
int16_t season_slide_x = -550;
int16_t season_slide_y = -100;

namespace {

constexpr int32_t BANNER_PICTURE = 7;
constexpr int32_t DIGIT_PICTURE = 12;
constexpr int32_t ERA_PANEL_PICTURE = 13;
constexpr int32_t NEW_LEAGUE_BUTTON = 1;
// Both leave counts, and the reset count below, are how many frames the loop keeps running so that
// the slide can be seen before the next step.
constexpr int32_t TEAM_LEAVE_FRAMES = 18;
constexpr int32_t BUTTON_LEAVE_FRAMES = 24;
constexpr int32_t RESET_FRAMES = 18;
// Marks that Down has run off a column's end. It must stay outside the range of real slot numbers,
// or that slot could not be hovered.
constexpr int16_t NO_HOVER = 77;
constexpr int32_t SLIDE_START_X = -550;
constexpr int32_t SLIDE_START_Y = -100;

struct YearPlace {
    int16_t x, y;
};
// Per screen, the first digit's place in each era.
constexpr YearPlace CONTINUE_YEAR[ERA_COUNT] = {{456, 104}, {98, 94}, {473, 77}, {458, 82}};
constexpr YearPlace EDIT_LEAGUE_YEAR[ERA_COUNT] = {{260, 104}, {110, 92}, {285, 72}, {160, 62}};
constexpr YearPlace SEASON_PLAY_YEAR[ERA_COUNT] = {{261, 116}, {98, 94}, {285, 78}, {212, 64}};

LeagueTablePick g_table{};

int16_t fmt(int32_t word) { return league_format.w[word]; }

// The last slot of a conference column that holds a real team; the column's first slot if none.
int16_t last_real_slot(int32_t conference) {
    // The live slots split into two equal columns, one per conference: with 30 slots, conference 1
    // has 15-29 and is searched from 29 down.
    const int32_t half = league_live_slots() / 2;
    for (int32_t s = conference * half + half - 1; s >= conference * half; --s)
        if (league_is_real_team(league_slots[s].team)) return int16_t(s);
    return int16_t(conference * half);
}

// Music is marked unwanted while the art changes and wanted again only after the old track is
// stopped; the volume is then set from the preference.
void music_to_era(int32_t era) {
    pcfluff_fade_music();
    music_wanted = 0;
    art_era = int16_t(flufflog_art_era_of(era));
    flufflog_set_era_art(art_era);
    pcfluff_stop_music();
    music_wanted = 1;
    pcfluff_set_music_volume(int32_t(statdb_prefs.w[PREF_MUSIC_LEVEL]));
}

}  // namespace

// --- the league-table pick -------------------------------------------------------------------------

void season_table_pick_start(LeagueTablePick* pick) {
    pick->state = LeaguePickState{};
    // Starts on the left column's last row: with 30 live slots that is slot 14. league_pick then
    // points into this object, so the object must outlive the screen's use of it; the screen
    // clears the pointer when it leaves.
    pick->state.slot = int16_t(league_live_slots() / 2 - 1);
    pick->last_slot = 0;
    pick->hovered = pick->state.slot;
    league_pick = &pick->state;
}

bool season_table_pick_follow(LeagueTablePick* pick, uint32_t bits, int32_t x, int32_t y, bool may_follow,
                              uint16_t full_names) {
    LeaguePickState& p = pick->state;
    if (may_follow) season_update_league_pick(&p, bits, x, y, full_names);
    // The click is consumed here, so a choice is reported once. The return comes before hovered
    // and last_slot are updated, and p.slot still holds the chosen slot for the caller.
    if (p.clicked) {
        p.clicked = 0;
        p.active = 0;
        return true;
    }
    if (p.redraw) {
        ui_set_buttons_active(0, 0);
        p.redraw = 0;
    }
    // Down at a column's last row leaves the pick where it was: the bar takes the keys back.
    pick->hovered = p.slot == pick->last_slot && (bits & 0x02) ? NO_HOVER : p.slot;
    // Must follow the comparison above, which needs the previous frame's row. If slot 14 stays 14
    // while Down is held, hovered becomes NO_HOVER.
    pick->last_slot = p.slot;
    return false;
}

void season_table_pick_keys(LeagueTablePick* pick, uint16_t code, uint32_t bits, bool may_enter) {
    // Frames that carry another event, such as a chosen button, do not move the keys between bar
    // and table.
    if (code != EV_NONE && code != EV_BAR_DIRECTION) return;
    LeaguePickState& p = pick->state;
    if (!p.active && (bits & 0x01) && may_enter) {
        ui_set_buttons_active(0, 0);
        const ButtonList& bar = screen_layer.buttons;
        // Integer division puts a middle button on the right: with five buttons, 0 and 1 lead to
        // the left column and 2 to 4 to the right.
        const bool left = bar.count / 2 > bar.current;
        league_pick_right = left ? 0 : 1;
        league_pick_column_x = int16_t(left ? 110 : 420);
        p.slot = last_real_slot(left ? 0 : 1);
        // Matching last_slot to the entry row means that a Down on the next frame, with the pick
        // unmoved, counts as running off the column.
        pick->last_slot = p.slot;
        p.mode = 1;
        p.active = 1;
    } else if (p.active && ((bits & UI_CANCEL) || ((bits & 0x02) && pick->hovered == NO_HOVER))) {
        // Relies on season_table_pick_follow having set hovered earlier in the same frame, so the
        // screen calls follow before keys.
        ui_set_buttons_active(1, 0);
        p.mode = 0;
        p.active = 0;
    }
}

void season_select_slot(int16_t slot) {
    league_selected_slot = slot;
    league_selected_team = int16_t(league_slots[slot].team);
    // The previous record is released before the new one is read, so copies of the old pointer
    // must not be kept across this call.
    statdb_free_team(&selected_team_record);
    statdb_alloc_read_team(&selected_team_record, league_selected_team);
}

// --- the year ----------------------------------------------------------------------------------

bool contseas_year_position(int32_t screen, int32_t era, int32_t* x, int32_t* y) {
    // Returns false for an unknown era or a screen without a year, leaving x and y alone. Either
    // pointer may be null.
    if (era < 0 || era >= ERA_COUNT) return false;
    const YearPlace* table = screen == 2   ? SEASON_PLAY_YEAR
                             : screen == 3 ? CONTINUE_YEAR
                             : screen == 6 ? EDIT_LEAGUE_YEAR
                                           : nullptr;
    if (!table) return false;
    if (x) *x = table[era].x;
    if (y) *y = table[era].y;
    return true;
}

void contseas_draw_year(int32_t digit_picture, int32_t x_offset) {
    // Season Play uses its own display era because league_era changes as soon as a new league is
    // chosen, while the old table is still sliding out.
    const int32_t era = current_screen == 2 ? season_year_display_era : league_era;
    int32_t x = 0, y = 0;
    if (!contseas_year_position(current_screen, era, &x, &y)) return;
    int32_t year = 1932 + season_year_offset;
    // A negative year would give negative picture numbers from the remainder below.
    if (year < 0) year = 0;
    // Draws from the last digit to the first, 26 pixels apart: an offset of 65 gives 1997, with 7
    // drawn at x + 78 and 1 at x. Four digits are always drawn, with leading zeros.
    for (int32_t i = 3; i >= 0; --i, year /= 10)
        pcfluff_draw_picture(x + x_offset + 26 * i, y, digit_picture, year % 10, 10);
}

// --- slides --------------------------------------------------------------------------------------

void season_step_slides() {
    // Zero is the resting place and is never left from here; a screen starts the slide out by
    // setting the offsets to 1. Inward steps are clamped: y takes ten frames from -100, and x
    // takes seven from -550, the last going from -70 to 0.
    if (season_slide_y < 0)
        season_slide_y = int16_t(season_slide_y + 10 > 0 ? 0 : season_slide_y + 10);
    else if (season_slide_y > 0)
        season_slide_y = int16_t(season_slide_y + 15);
    if (season_slide_x < 0)
        season_slide_x = int16_t(season_slide_x + 80 > 0 ? 0 : season_slide_x + 80);
    else if (season_slide_x > 0)
        season_slide_x = int16_t(season_slide_x + 80);
}

// --- the screen ----------------------------------------------------------------------------------

void season_play_frame(int32_t, int32_t phase) {
    if (phase != 1) return;
    season_step_slides();
    pcfluff_draw_picture(fmt(FMT_TABLE_PICTURE_X) + season_slide_x, fmt(FMT_TABLE_PICTURE_Y),
                         fmt(FMT_TABLE_PICTURE) - 1, 0, 1);
    contseas_draw_year(DIGIT_PICTURE, season_slide_x);
    // The banner leaves upwards, so its positive offset is negated. The table text below is drawn
    // only once its picture is in place.
    pcfluff_draw_picture(230, season_slide_y > 0 ? -season_slide_y : season_slide_y, BANNER_PICTURE, 0, 1);
    if (season_slide_x == 0)
        season_draw_league_table(fmt(FMT_TABLE_X), fmt(FMT_TABLE_Y), fmt(FMT_SECOND_COLUMN_FULL), 1);
}

void season_choose_new_league_era(int32_t picture, int32_t, int32_t, int32_t) {
    const int32_t depth = panel_depth;
    ui_open_panel(picture, 0, 0, 0, 0, NEW_LEAGUE_BUTTON);
    // If the panel did not open, there is nothing to run or close.
    if (panel_depth <= depth) return;
    UiRect rects[4];
    // Four stacked buttons, one per era, with tops at 62, 94, 126 and 158; the current era's
    // button is passed as the starting one.
    for (int32_t i = 0; i < 4; ++i) rects[i] = {82, int16_t(62 + 32 * i), 48, 32};
    const int32_t era = league_era >= 0 && league_era < ERA_COUNT ? league_era : ERA_LAST;
    ui_add_panel_button(4, rects, picture + 1, 0, era);
    ui_set_buttons_active(1, 0);
    ScreenEvent e{};
    while (!menu_quit_flag) {
        const uint16_t code = ui_screen_frame(&e);
        if (code == EV_CHOSEN) {
            statdb_prefs.w[PREF_SEASON_ERA] = ERA_NONE;
            // An index outside the eras falls back to the current one. The era and year offset are
            // set before season_reset runs, and the season record gets the same era.
            league_era = int16_t(e.index >= 0 && e.index < ERA_COUNT ? e.index : era);
            statdb_season.era = league_era;
            // A new league starts in the first season of its era.
            season_year_offset = int16_t(flufflog_era_year_offset(league_era));
            statdb_prefs.w[PREF_YEAR_OFFSET] = uint32_t(season_year_offset);
            season_reset();
            ui_close_panel();
            return;
        }
        // Cancel only begins the closing; the loop keeps drawing frames until EV_CLOSED arrives.
        if (code == EV_CANCEL_LAST) ui_begin_close_panel();
        if (code == EV_CLOSED) {
            ui_close_panel();
            return;
        }
    }
    while (panel_depth > depth) ui_close_panel();
}

int16_t season_season_play_screen(ScreenRecord* screen) {
    ScreenEvent e{};
    int32_t reset_countdown = 0;
    int32_t leave_countdown = 0;
    int16_t chosen = 0;
    bool to_team = false;
    art_reload_mark = previous_screen == 8 ? 1 : 0;

    // Back from a look at another era: the era on view, its art and its music return to the
    // league's own; the league, its files and its edits stay as they are.
    const uint32_t restore = statdb_prefs.w[PREF_SEASON_ERA];
    // Applies before the first week is completed, and only if the stored era is valid and differs
    // from the one on view. Both preferences are cleared, so it happens once.
    if (restore != ERA_NONE && restore < uint32_t(ERA_COUNT) && int32_t(restore) != menu_era && fmt(FMT_WEEK) == 0) {
        art_reload_mark = 1;
        menu_era = int32_t(restore);
        statdb_prefs.w[PREF_SHOWN_ERA] = ERA_NONE;
        statdb_prefs.w[PREF_SEASON_ERA] = ERA_NONE;
        music_to_era(menu_era);
    }

    // Once the season is under way this screen only passes on.
    const int16_t week = fmt(FMT_WEEK);
    // A nonzero game index in week 0 also counts as under way, since part of that week has been
    // played.
    if ((week > 0 && week < fmt(FMT_REGULAR_WEEKS)) || (week == 0 && season_game_index != 0) ||
        statdb_prefs.w[PREF_SEASON_PROGRESS] != 0)
        return 0;
    if (week >= fmt(FMT_REGULAR_WEEKS)) {
        pofflog_seed_playoffs(week);
        // The result is -3 only for era 0 with no playoff state; otherwise it is -28.
        return playoff_state != 0 || league_era != 0 ? -28 : -3;
    }

    if (screen) screen->remembered_button = 0;
    season_group_standings();
    season_sort_divisions_by_name();
    season_year_display_era = league_era;
    season_table_pick_start(&g_table);
    season_slide_x = SLIDE_START_X;
    season_slide_y = SLIDE_START_Y;
    ui_enter_screen();
    ui_set_frame_callback(season_play_frame);
    art_reload_mark = 0;

    while (!menu_quit_flag) {
        const uint16_t code = ui_screen_frame(&e);
        // Picking is held off while the table moves or a reset is pending. Setting the slides to 1
        // below also blocks a second pick during the leave.
        if (season_table_pick_follow(&g_table, e.bits, e.x, e.y, season_slide_x == 0 && reset_countdown == 0, 1)) {
            leave_countdown = TEAM_LEAVE_FRAMES;
            to_team = true;
            season_slide_x = season_slide_y = 1;
            ui_leave_screen();
            continue;
        }

        // The new era's table is built only when the old one has slid away; it then enters from
        // the left again, with the year laid out for the new era.
        if (reset_countdown > 0 && --reset_countdown == 0) {
            league_third_division_gap = league_era == 2 ? 2 : 0;
            season_init_era(league_era);
            season_slide_x = SLIDE_START_X;
            season_year_display_era = league_era;
        }
        if (leave_countdown > 0) {
            if (--leave_countdown == 0) {
                league_pick = nullptr;
                if (to_team) {
                    // The slot is read at the end of the slide. Picking was off meanwhile, so it
                    // is still the one clicked.
                    season_select_slot(g_table.state.slot);
                    return -8;
                }
                return chosen;
            }
            continue;
        }

        season_table_pick_keys(&g_table, code, e.bits, season_slide_x == 0);
        if (code == EV_CHOSEN) {
            if (e.index == NEW_LEAGUE_BUTTON) {
                const int16_t era_before = league_era;
                season_choose_new_league_era(ERA_PANEL_PICTURE, 0, 0, 0);
                statdb_prefs.w[PREF_SEASON_PROGRESS] = 0;
                statdb_prefs.w[PREF_SEASON_FLAG] = 0;
                ui_highlight_button(NEW_LEAGUE_BUTTON);
                // Choosing the era already in use gives no slide, but the era is still initialised
                // below.
                if (league_era != era_before) {
                    reset_countdown = RESET_FRAMES;
                    season_slide_x = 1;
                    league_save_season();
                }
                season_init_era(league_era);
            } else {
                leave_countdown = BUTTON_LEAVE_FRAMES;
                chosen = e.index;
                season_slide_x = season_slide_y = 1;
            }
        }
    }
    // Reached when the menu is quitting; the pick pointer is dropped here too, so the key handler
    // is not left with it.
    league_pick = nullptr;
    return e.index;
}
