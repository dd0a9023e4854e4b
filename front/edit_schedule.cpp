// The Edit Schedule screen and the schedule edits it makes.
#include "front/edit_schedule.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "front/flufflog.h"
#include "front/pcfluff.h"
#include "front/schedule_builder.h"
#include "front/season_play.h"
#include "front/standings.h"
#include "front/ui.h"
#include "front/widgets.h"
#include "leaguedb/season.h"
#include "platform/menu_flags.h"

// Lets the player rework the season schedule in place, through list boxes for week, team and
// opponent and text lists for one team's season and one week's home and away columns. The screen
// loop turns each event into a change of sched_edit or an edit of season_schedule, then refills
// the lists from the schedule. Each fill also records which week, game place or team stands behind
// a row, so a chosen row must be looked up in the arrays of the latest fill. Edits take effect at
// once; the Done path saves the season after its closing slide.
ScheduleEditState sched_edit{};

namespace {

// The box and list numbers follow the order in which the screen creates them, so moving a create
// call means renumbering here.
constexpr int32_t BOX_WEEKS = 0;
constexpr int32_t BOX_TEAMS = 1;
constexpr int32_t BOX_OPPONENTS = 2;
constexpr int32_t LIST_SEASON = 0;
constexpr int32_t LIST_HOME = 1;
constexpr int32_t LIST_AWAY = 2;
constexpr int32_t LIST_BOX_PICTURE = 3;
constexpr int32_t LEFT_PICTURE = 4;
constexpr int32_t RIGHT_PICTURE = 5;
constexpr int32_t BANNER_PICTURE = 6;
constexpr int32_t LENGTH_PICTURE = 7;
// Passes of the screen loop between choosing to leave and returning, which give the pictures time
// to slide out.
constexpr int32_t LEAVE_FRAMES = 18;
// Height of a text row; the "vs." marks and the bye lines are spaced by it to stay level with the
// lists.
constexpr int16_t ROW = 14;
// Full season length by era, indexed by league_era: 14, 13, 15 and 17 weeks.
constexpr int16_t STANDARD_WEEKS[ERA_COUNT] = {14, 13, 15, 17};

// Kept between visits.
int16_t g_week = 0;

// Picture slot of the chosen team's helmet, or -1 when there is none to draw or free.
int16_t g_helmet = -1;
// Set when the chosen team changes; the screen loop loads the helmet on its next pass, so several
// changes in one pass cost a single load.
bool g_helmet_wanted = false;
// Set by a successful load; the next drawn frame merges the helmet's palette, and drawing starts
// on the frame after.
bool g_merge_palette = false;
// The frame callback raises this once the pictures are at rest, and the screen loop ignores input
// until then.
bool g_lists_shown = false;
bool g_opponents_open = false;
// Reverses the sign of the horizontal slide, so the side pictures move outwards.
bool g_leaving = false;

int16_t fmt(int32_t word) { return league_format.w[word]; }

// Gives an empty text for a team without a catalog entry, so the callers can print the result
// without a test.
const char* nickname(int32_t team) {
    const TeamCatalogEntry* e = league_catalog_entry(team);
    return e ? e->nickname : "";
}

// Weeks lie one after another, SCHEDULE_ROW places each: place 3 of week 2 is entry 2 *
// SCHEDULE_ROW + 3. Nothing is checked here, so callers must keep both numbers in range.
ScheduleGame& game_at(int32_t week, int32_t place) { return season_schedule[week * SCHEDULE_ROW + place]; }

bool valid_week(int32_t week) { return week >= 0 && week < SCHEDULE_ROWS; }

// The last place of the week that names the team; -1 when none does.
int32_t place_of(int32_t week, int32_t team) {
    // A game turned into a bye keeps its two teams and changes only its state, so a team on a bye
    // is still found here.
    int32_t found = -1;
    if (!valid_week(week)) return -1;
    for (int32_t g = 0; g < sched_week_places(); ++g) {
        const ScheduleGame& game = game_at(week, g);
        if (game.home == team || game.away == team) found = g;
    }
    return found;
}

// In every game of the week, `from` at home or away becomes `to`; returns the place where it
// stood last (-1 none).
int32_t swap_in_week(int32_t week, int32_t from, int32_t to, int32_t skip_place) {
    int32_t where = -1;
    for (int32_t g = 0; g < sched_week_places(); ++g) {
        // The skipped place is the game being edited, which the caller rewrites itself after the
        // swap.
        if (g == skip_place) continue;
        ScheduleGame& game = game_at(week, g);
        if (game.home == from) {
            game.home = uint16_t(to);
            where = g;
        } else if (game.away == from) {
            game.away = uint16_t(to);
            where = g;
        }
    }
    return where;
}

void free_helmet() {
    if (g_helmet >= 0) pcfluff_free_picture(g_helmet);
    g_helmet = -1;
}

void load_helmet() {
    // The old picture goes first, so a team without a helmet leaves g_helmet at -1 and nothing is
    // drawn.
    free_helmet();
    const TeamCatalogEntry* e = league_catalog_entry(sched_edit.team);
    // A slot can hold an id that is no real team, and such an id has no helmet art.
    if (!e || !league_is_real_team(sched_edit.team)) return;
    static const char* const ART[ERA_COUNT] = {"32", "50", "50", "97"};
    static const char* const TEAM_ERA[ERA_COUNT] = {"32", "50", "68", "97"};
    char code[5];
    team_catalog_art_code(sched_edit.team, code);
    char name[48];
    // The folder follows the menu's era and the file name the team's own era. A 1968 team under
    // the 1997 menu gets folder 1997 and suffix 68, while menu eras 1 and 2 share folder 1950. A
    // menu era out of range falls back to ERA_LAST.
    const char* art = ART[menu_era >= 0 && menu_era < ERA_COUNT ? menu_era : ERA_LAST];
    // Teams of era 0 share one helmet picture, so their art code is not used.
    if (e->era == 0)
        std::snprintf(name, sizeof name, "front\\helm\\shadow\\19%s\\gene32hm.pcx", art);
    else
        std::snprintf(name, sizeof name, "front\\helm\\shadow\\19%s\\%s%shm.pcx", art, code, TEAM_ERA[e->era & 3]);
    const int32_t slot = pcfluff_load_picture(name, PICTURE_PLAIN);
    g_helmet = int16_t(slot >= 0 ? slot : -1);
    g_merge_palette = g_helmet >= 0;
}

// Covers the week and team boxes and the three lists. The opponents box is left out, because it
// appears only while an opponent is being chosen.
void set_lists_visible(int32_t visible) {
    for (int32_t i = BOX_WEEKS; i <= BOX_TEAMS; ++i) listbox_set_visible(i, visible);
    for (int32_t i = LIST_SEASON; i <= LIST_AWAY; ++i) flufflis_set_visible(i, visible);
}

void hide_opponents() {
    listbox_open(BOX_OPPONENTS, 0);
    listbox_set_visible(BOX_OPPONENTS, 0);
    listbox_set_hover(BOX_OPPONENTS, 0);
    g_opponents_open = false;
}

void focus_column(int32_t column) {
    // Clearing first leaves just the wanted column hot, and the row carries over, so the marker
    // moves across to the other side of the same game.
    ui_clear_hot_widgets();
    sched_edit.column = int16_t(column);
    const int32_t list = column == 0 ? LIST_HOME : LIST_AWAY;
    flufflis_select_row(list, sched_edit.row);
    flufflis_set_hot(list, 1);
}

// The list boxes' rows go with the screen.
void free_list_boxes() {
    // The rows are freed before the count drops to zero, since the count is what tells how many
    // boxes hold rows.
    for (int32_t i = 0; i < screen_layer.list_box_count && i < LIST_BOXES; ++i)
        flufflis_free_items(&screen_layer.list_boxes[i].list);
    screen_layer.list_box_count = 0;
}

}  // namespace

// --- the lists ---------------------------------------------------------------------------------

int32_t sched_week_places() {
    // Two teams share a place, so 28 live slots need 14. The cap keeps game_at from running on
    // into the next week's entries.
    const int32_t n = league_live_slots() / 2;
    return n > SCHEDULE_ROW ? SCHEDULE_ROW : n;
}

void sched_fill_week_list() {
    listbox_clear(BOX_WEEKS);
    char text[24];
    // The second bound holds the list to the weeks the schedule table has room for, whatever the
    // format says.
    for (int32_t w = 0; w < fmt(FMT_SCHEDULE_WEEKS) && w < SCHEDULE_ROWS; ++w) {
        std::snprintf(text, sizeof text, "Week #%d", w + 1);
        listbox_add_item(BOX_WEEKS, text);
    }
}

void sched_fill_team_list() {
    // Sorting reorders league_slots itself, so the rows come out by name. sched_edit.teams keeps
    // team ids instead of slot numbers, and a later sort by nickname does not upset it.
    season_sort_league_by_name();
    listbox_clear(BOX_TEAMS);
    sched_edit.team_count = 0;
    for (int32_t s = 0; s < league_live_slots(); ++s) {
        const int32_t team = league_slots[s].team;
        if (!league_is_real_team(team)) continue;
        listbox_add_item(BOX_TEAMS, team_catalog[team].full_name);
        sched_edit.teams[sched_edit.team_count++] = uint16_t(team);
    }
}

void sched_fill_team_season(int32_t team) {
    flufflis_clear(LIST_SEASON);
    sched_edit.season_rows = 0;
    for (int32_t w = 0; w < fmt(FMT_SCHEDULE_WEEKS) && w < SCHEDULE_ROWS; ++w) {
        const int32_t g = place_of(w, team);
        // A week that does not name the team gets no row, so row and week can differ. With places
        // in weeks 0, 1 and 3, row 2 stands for week 3, and season_weeks[2] holds that 3.
        if (g < 0) continue;
        const ScheduleGame& game = game_at(w, g);
        char text[LIST_ITEM_TEXT];
        if (game.state == GAME_STATE_NONE) {
            std::snprintf(text, sizeof text, "Bye");
        } else if (game.home == team) {
            std::snprintf(text, sizeof text, "%s", nickname(game.away));
            // Home games are told apart by capitals and away games by "at"; the cast keeps toupper
            // defined for characters above 127.
            for (char* c = text; *c; ++c) *c = char(std::toupper(static_cast<unsigned char>(*c)));
        } else {
            std::snprintf(text, sizeof text, "at %s", nickname(game.home));
        }
        flufflis_add_item(LIST_SEASON, text);
        sched_edit.season_weeks[sched_edit.season_rows++] = int16_t(w);
    }
}

void sched_fill_week_columns(int32_t week) {
    flufflis_clear(LIST_HOME);
    flufflis_clear(LIST_AWAY);
    ScheduleEditState& s = sched_edit;
    // The counts are cleared before the week is checked, so a bad week shows empty columns instead
    // of the previous week's games.
    s.games = s.byes = s.away_bye_count = s.home_bye_count = 0;
    if (!valid_week(week)) return;
    for (int32_t g = 0; g < sched_week_places(); ++g) {
        const ScheduleGame& game = game_at(week, g);
        if (game.state == GAME_STATE_NONE) {
            ++s.byes;
            if (league_is_real_team(game.away)) s.away_byes[s.away_bye_count++] = int16_t(game.away);
            if (league_is_real_team(game.home)) s.home_byes[s.home_bye_count++] = int16_t(game.home);
            continue;
        }
        flufflis_add_item(LIST_HOME, nickname(game.home));
        flufflis_add_item(LIST_AWAY, nickname(game.away));
        // Both columns gain a row together, so one row number names the same game in each. With a
        // bye at place 1 between games at 0 and 2, column_games becomes 0, 2 and row 1 leads to
        // place 2.
        s.column_games[s.games++] = int16_t(g);
    }
}

// Offers the league's real teams by nickname, without the team itself and the one it is already
// paired with. "Bye" comes last, under the marker id SCHED_BYE_ROW_TEAM that the edits test for.
void sched_fill_opponent_list(int32_t week, int32_t team) {
    int32_t opponent = NO_TEAM;
    const int32_t g = place_of(week, team);
    if (g >= 0) {
        const ScheduleGame& game = game_at(week, g);
        opponent = game.home == team ? game.away : game.home;
    }
    listbox_clear(BOX_OPPONENTS);
    season_sort_league_by_nickname();
    sched_edit.opponent_count = 0;
    for (int32_t s = 0; s < league_live_slots(); ++s) {
        const int32_t t = league_slots[s].team;
        if (!league_is_real_team(t) || t == team || t == opponent) continue;
        listbox_add_item(BOX_OPPONENTS, nickname(t));
        sched_edit.opponents[sched_edit.opponent_count++] = uint16_t(t);
    }
    listbox_add_item(BOX_OPPONENTS, "Bye");
    sched_edit.opponents[sched_edit.opponent_count++] = SCHED_BYE_ROW_TEAM;
}

// --- the edits -----------------------------------------------------------------------------------

void sched_make_bye(int32_t week, int32_t team) {
    // The whole pairing sits out, so the opponent gets the bye too. Both ids stay in the game,
    // which lets a later edit find it and put it back into play.
    if (!valid_week(week)) return;
    for (int32_t g = 0; g < sched_week_places(); ++g) {
        ScheduleGame& game = game_at(week, g);
        if (game.home != team && game.away != team) continue;
        game.state = GAME_STATE_NONE;
        game.home_score = game.away_score = 0;
    }
}

// Swaps opponents so that the week's other teams keep a place. With A-B and C-D, giving A the
// opponent C puts B where C stood: the result is A-C and B-D. The bye marker has to be handled
// first, because it is not a team to swap.
void sched_set_opponent(int32_t week, int32_t team, int32_t other) {
    if (other == SCHED_BYE_ROW_TEAM) {
        sched_make_bye(week, team);
        return;
    }
    const int32_t g = place_of(week, team);
    // Also catches the week of -1 that the screen passes when its row matches no game.
    if (g < 0) return;
    ScheduleGame& mine = game_at(week, g);
    const bool home = mine.home == team;
    const int32_t old = home ? mine.away : mine.home;
    const uint16_t old_state = mine.state;
    // The other team's old opponent takes the place the other team leaves.
    const int32_t where = swap_in_week(week, other, old, g);
    // The bye moves along with the displaced team. If A-B was a bye and C-D a game, pairing A with
    // C leaves A-C to play and B-D on the bye.
    if (old_state == GAME_STATE_NONE && where >= 0) game_at(week, where).state = old_state;
    if (home)
        mine.away = uint16_t(other);
    else
        mine.home = uint16_t(other);
    mine.state = GAME_STATE_TO_PLAY;
}

// Replaces the team on one side of a game, column 0 being home and 1 away, while the other side
// stays. With A-B and C-D, putting D in A's place gives D-B and C-A: the replaced team takes over
// the newcomer's spot.
void sched_set_column_team(int32_t week, int32_t place, int32_t column, int32_t other) {
    if (!valid_week(week) || place < 0 || place >= sched_week_places()) return;
    ScheduleGame& chosen = game_at(week, place);
    // Read before anything is written, since both the swap and the bye need the team that stood
    // here.
    const int32_t replaced = column == 0 ? chosen.home : chosen.away;
    if (other == SCHED_BYE_ROW_TEAM) {
        sched_make_bye(week, replaced);
        return;
    }
    const uint16_t old_state = chosen.state;
    const int32_t where = swap_in_week(week, other, replaced, place);
    // As in sched_set_opponent, a bye at the chosen place passes to the game the newcomer came
    // from.
    if (old_state == GAME_STATE_NONE && where >= 0) game_at(week, where).state = old_state;
    if (column == 0)
        chosen.home = uint16_t(other);
    else
        chosen.away = uint16_t(other);
    chosen.state = GAME_STATE_TO_PLAY;
}

// The choice is the button number from sched_choose_season_length: 0 to 3 give 4, 6, 8 or 10
// weeks, 4 the era's full season, and 5 a shuffled schedule at the present length. Other values
// change nothing.
void sched_apply_new_schedule(uint16_t choice) {
    static constexpr int16_t SHORT_WEEKS[4] = {4, 6, 8, 10};
    auto build = [](uint16_t shuffle) {
        sched_build_schedule(fmt(FMT_TEAMS_PER_DIVISION), fmt(FMT_DIVISIONS), fmt(FMT_REGULAR_WEEKS), 0, shuffle);
    };
    auto set_weeks = [](int16_t weeks) {
        league_format.w[FMT_REGULAR_WEEKS] = weeks;
        league_format.w[FMT_SCHEDULE_WEEKS] = weeks;
    };
    switch (choice) {
        case 0:
            sched_set_season_length(4);
            set_weeks(4);
            sched_set_season_length(4);
            break;
        case 1:
        case 2:
        case 3:
            build(0);
            sched_set_season_length(SHORT_WEEKS[choice]);
            set_weeks(SHORT_WEEKS[choice]);
            break;
        case 4:
            // The format has to change before build runs, because build takes its week count from
            // it. An era out of range uses the last era's length.
            set_weeks(STANDARD_WEEKS[league_era >= 0 && league_era < ERA_COUNT ? league_era : ERA_LAST]);
            build(0);
            sched_set_season_length(fmt(FMT_REGULAR_WEEKS));
            break;
        case 5: build(1); break;
        default: break;
    }
}

// --- the screen ----------------------------------------------------------------------------------

uint16_t sched_choose_season_length(int32_t picture) {
    const int32_t depth = panel_depth;
    ui_open_panel(picture, 0, 0, 0, 0, 1);
    // If the panel did not open, the depth has not grown; running it would have nothing to wait
    // on, so this counts as a cancel.
    if (panel_depth <= depth) return SCHED_CANCELLED;
    UiRect rects[6];
    // Six buttons in one column, 34 apart, with tops from 42 to 212; their order must match the
    // cases of sched_apply_new_schedule.
    for (int32_t i = 0; i < 6; ++i) rects[i] = {94, int16_t(42 + 34 * i), 64, 32};
    pcfluff_set_font(4, 15);
    ui_add_panel_button(6, rects, picture + 1, 0, 0);
    ui_set_buttons_active(1, 0);
    const int32_t chosen = ui_run_panel(depth);
    return chosen >= 0 ? uint16_t(chosen) : SCHED_CANCELLED;
}

void sched_edit_schedule_frame(int32_t, int32_t phase) {
    if (phase != 1) return;
    season_step_slides();
    // season_slide_x starts at -550, so the left picture enters from -510 and the right one from
    // 890. When leaving, the sign is turned and both go back out the way they came.
    const int32_t x = g_leaving ? -season_slide_x : season_slide_x;
    // The offset is kept at zero or below, so the banner moves above its resting place both on the
    // way in and on the way out.
    const int32_t y = season_slide_y > 0 ? -season_slide_y : season_slide_y;
    pcfluff_draw_picture(40 + x, 34, LEFT_PICTURE, 0, 1);
    pcfluff_draw_picture(340 - x, 34, RIGHT_PICTURE, 0, 1);
    pcfluff_draw_picture(201, y, BANNER_PICTURE, 0, 1);
    // Lists, texts and helmet wait until the side pictures stand still.
    if (season_slide_x != 0) return;
    if (!g_lists_shown) {
        g_lists_shown = true;
        set_lists_visible(1);
    }
    const ScheduleEditState& s = sched_edit;
    pcfluff_set_font(4, 0);
    for (int32_t k = 0; k < s.games; ++k) pcfluff_draw_text(469, 170 + ROW * k, "vs.");
    // A week with byes lists its teams below the games, two to a line.
    const int32_t full = league_era == 2 ? 13 : league_live_slots() / 2;
    // A bye takes a place without adding a column row, so fewer games than places means there are
    // teams to list. With 12 games the heading stands at 170 + 14 * 12 = 338.
    if (s.games < full) {
        const int32_t top = 170 + ROW * s.games;
        pcfluff_draw_text(395, top, "BYES :");
        // Each place adds at most one home and one away team, so twice the places of a week is
        // enough.
        int16_t teams[2 * SCHEDULE_ROW];
        int32_t n = 0;
        for (int32_t i = 0; i < s.away_bye_count; ++i) teams[n++] = s.away_byes[i];
        for (int32_t i = 0; i < s.home_bye_count; ++i) teams[n++] = s.home_byes[i];
        for (int32_t i = 0; i < n; i += 2) {
            char line[LIST_ITEM_TEXT * 2];
            if (i + 1 < n)
                std::snprintf(line, sizeof line, "%s,  %s", nickname(teams[i]), nickname(teams[i + 1]));
            else
                std::snprintf(line, sizeof line, "%s", nickname(teams[i]));
            pcfluff_draw_text(435, top + ROW * (i / 2), line);
        }
    }
    if (g_helmet >= 0) {
        // The first frame after a load only merges the palette, so the helmet is not drawn with
        // colours that are not yet set.
        if (g_merge_palette) {
            pcfluff_merge_palette(g_helmet, 16, 16, 32);
            g_merge_palette = false;
        } else {
            pcfluff_draw_picture(69, menu_era == 1 || menu_era == 2 ? 43 : 44, g_helmet, 0, 1);
        }
    }
}

int16_t sched_edit_schedule_screen(ScreenRecord*) {
    ScheduleEditState& s = sched_edit;
    s = ScheduleEditState{};
    s.week = g_week;
    g_helmet = -1;
    g_helmet_wanted = true;
    g_merge_palette = false;
    g_lists_shown = false;
    g_opponents_open = false;
    g_leaving = false;
    int32_t leave_countdown = 0;
    ui_enter_screen();
    ui_set_frame_callback(sched_edit_schedule_frame);
    // The sort comes before the search, so the screen opens on the first real team by name.
    season_sort_league_by_name();
    for (int32_t i = 0; i < league_live_slots(); ++i) {
        if (league_is_real_team(league_slots[i].team)) {
            s.team = int16_t(league_slots[i].team);
            break;
        }
    }
    pcfluff_set_font(3, 15);
    // Made in the order weeks, teams, opponents, and the lists below in the order season, home,
    // away. The home column stands right of the away column, so a line reads as away vs. home.
    listbox_create(LIST_BOX_PICTURE, 413, 142, 148, 133, 383, 142, 148, 22, 0);
    listbox_create(LIST_BOX_PICTURE, 114, 142, 148, 133, 84, 142, 148, 22, 0);
    listbox_create(LIST_BOX_PICTURE, 251, 94, 148, 133, 221, 94, 148, 22, 0);
    for (int32_t i = BOX_WEEKS; i <= BOX_OPPONENTS; ++i) listbox_set_font(i, 3, 15);
    pcfluff_set_font(4, 15);
    flufflis_create(120, 168, 110, 210, 50, 168, 110, 22);
    flufflis_create(495, 168, 70, 210, 495, 168, 70, 22);
    flufflis_create(395, 168, 70, 210, 395, 168, 70, 22);
    flufflis_set_show_arrows(LIST_SEASON, 0);
    for (int32_t i = LIST_SEASON; i <= LIST_AWAY; ++i)
        if (TextList* l = flufflis_list(i)) l->selection_colour = 7;
    // The week is remembered between visits while the season may have been shortened: week index
    // 12 no longer exists in a 10 week season and becomes 0.
    if (s.week >= fmt(FMT_SCHEDULE_WEEKS)) s.week = 0;
    sched_fill_week_list();
    sched_fill_team_list();
    sched_fill_team_season(s.team);
    sched_fill_week_columns(s.week);
    listbox_set_selection(BOX_WEEKS, s.week);
    for (int32_t r = 0; r < s.team_count; ++r)
        if (s.teams[r] == s.team) listbox_set_selection(BOX_TEAMS, r);
    // Everything stays hidden while the pictures slide in; the frame callback shows it when they
    // stop.
    set_lists_visible(0);
    hide_opponents();
    season_slide_x = -550;
    season_slide_y = -100;
    ScreenEvent e{};

    while (!menu_quit_flag) {
        const uint16_t code = ui_screen_frame(&e);
        if (g_helmet_wanted) {
            g_helmet_wanted = false;
            load_helmet();
        }
        // While the countdown runs, each pass ends here, so no input can start another edit. At
        // zero the week is remembered and the season saved before the rows are freed.
        if (leave_countdown > 0) {
            if (--leave_countdown == 0) {
                g_helmet = -1;
                g_week = s.week;
                league_save_season();
                free_list_boxes();
                return 1;
            }
            continue;
        }
        if (!g_lists_shown) continue;

        // Left and right move between the two week columns.
        const int32_t hot = flufflis_find_hot();
        if (hot == LIST_HOME || hot == LIST_AWAY) {
            // The row is taken from the list that is hot now, so that focus_column marks the same
            // game in the other one.
            s.row = int16_t(flufflis_get_selection(hot));
            // The bits are 0x04 for left and 0x08 for right. Home is the right column, so going
            // right from away selects column 0; a pointer over x 481 to 559 does the same.
            if (hot == LIST_AWAY && ((e.bits & 0x08) || (e.x >= 481 && e.x <= 559)))
                focus_column(0);
            else if (hot == LIST_HOME && ((e.bits & 0x04) || (e.x >= 401 && e.x <= 479)))
                focus_column(1);
        }

        // Up from the bar reaches the list boxes; left and right choose one, down goes back.
        const int32_t open = listbox_find_open();
        // The bar and the boxes take directions only when no box is open and no list is hot;
        // otherwise one key press would move two things.
        if (open < 0 && hot < 0 && !g_opponents_open && (code == EV_NONE || code == EV_BAR_DIRECTION)) {
            const int32_t hovered = listbox_find_hovered();
            if (hovered < 0 && (e.bits & 0x01)) {
                ui_set_buttons_active(0, 0);
                listbox_set_hover(BOX_TEAMS, 1);
            } else if (hovered >= 0 && (e.bits & 0x0C)) {
                listbox_set_hover(BOX_TEAMS, (e.bits & 0x04) ? 1 : 0);
                listbox_set_hover(BOX_WEEKS, (e.bits & 0x08) ? 1 : 0);
                hide_opponents();
            } else if (hovered >= 0 && (e.bits & 0x02)) {
                listbox_set_hover(BOX_TEAMS, 0);
                listbox_set_hover(BOX_WEEKS, 0);
                ui_set_buttons_active(1, 0);
            }
        }

        switch (code) {
            case EV_BOX_MOVED:
                // Moving through the team box already previews that team's season and helmet,
                // before a team is chosen.
                if (open == BOX_TEAMS) {
                    const int32_t r = listbox_get_selection(BOX_TEAMS);
                    if (r >= 0 && r < s.team_count) {
                        s.team = int16_t(s.teams[r]);
                        sched_fill_team_season(s.team);
                        g_helmet_wanted = true;
                    }
                }
                break;
            case EV_BOX_CHOSEN: {
                // The event carries the row; the box is the one open.
                const int32_t box = open;
                const int32_t r = listbox_get_selection(box);
                listbox_open(BOX_WEEKS, 0);
                listbox_open(BOX_TEAMS, 0);
                listbox_set_hover(BOX_WEEKS, 0);
                listbox_set_hover(BOX_TEAMS, 0);
                if (box == BOX_WEEKS) {
                    hide_opponents();
                    s.mode = SCHED_MODE_WEEK;
                    s.week = int16_t(r);
                    sched_fill_week_columns(s.week);
                    s.row = 0;
                    focus_column(0);
                } else if (box == BOX_TEAMS) {
                    hide_opponents();
                    if (r >= 0 && r < s.team_count) s.team = int16_t(s.teams[r]);
                    sched_fill_team_season(s.team);
                    int32_t row = 0;
                    // Looks for the row of the week on show, so changing team keeps the week. A
                    // team with no place that week starts at row 0.
                    for (int32_t i = 0; i < s.season_rows; ++i)
                        if (s.season_weeks[i] == s.week) row = i;
                    ui_clear_hot_widgets();
                    flufflis_select_row(LIST_SEASON, row);
                    flufflis_set_hot(LIST_SEASON, 1);
                    s.mode = SCHED_MODE_TEAM;
                    g_helmet_wanted = true;
                } else if (box == BOX_OPPONENTS && r >= 0 && r < s.opponent_count) {
                    hide_opponents();
                    const int32_t other = s.opponents[r];
                    // The mode tells which list opened the opponents box, and so what s.row means:
                    // a game of the week's columns or a row of the team's season. A row out of
                    // range becomes -1, which both edits ignore.
                    if (s.mode == SCHED_MODE_WEEK) {
                        const int32_t place = s.row >= 0 && s.row < s.games ? s.column_games[s.row] : -1;
                        sched_set_column_team(s.week, place, s.column, other);
                    } else {
                        const int32_t week = s.row >= 0 && s.row < s.season_rows ? s.season_weeks[s.row] : -1;
                        sched_set_opponent(week, s.team, other);
                        if (other == SCHED_BYE_ROW_TEAM) s.mode = SCHED_MODE_BYE;
                    }
                    // An edit in either view can change the other, so both are filled again from
                    // the schedule.
                    sched_fill_team_season(s.team);
                    sched_fill_week_columns(s.week);
                    ui_clear_hot_widgets();
                    if (s.mode == SCHED_MODE_WEEK) {
                        // A new bye shortens the columns. With 13 games and the last row chosen,
                        // 12 remain and row 12 moves to 11; with none left it is 0.
                        if (s.row >= s.games) s.row = int16_t(s.games > 0 ? s.games - 1 : 0);
                        focus_column(s.column);
                    } else {
                        flufflis_set_hot(LIST_SEASON, 1);
                    }
                }
                break;
            }
            case EV_LIST_MOVED:
                if (flufflis_find_hot() == LIST_SEASON) {
                    const int32_t r = flufflis_get_selection(LIST_SEASON);
                    if (r >= 0 && r < s.season_rows) {
                        // The week columns follow the season list, so moving to another game shows
                        // that whole week beside it.
                        s.week = s.season_weeks[r];
                        listbox_set_selection(BOX_WEEKS, s.week);
                        sched_fill_week_columns(s.week);
                    }
                }
                break;
            case EV_LIST_CHOSEN: {
                const int32_t list = flufflis_find_hot();
                s.row = int16_t(e.index);
                int32_t week = s.week;
                int32_t team = s.team;
                if (list == LIST_SEASON) {
                    s.mode = SCHED_MODE_TEAM;
                    if (s.row < 0 || s.row >= s.season_rows) break;
                    week = s.season_weeks[s.row];
                } else {
                    // A week column: the opponents are offered for the team standing there.
                    s.mode = SCHED_MODE_WEEK;
                    s.column = int16_t(list == LIST_HOME ? 0 : 1);
                    if (s.row < 0 || s.row >= s.games) break;
                    // The row must be checked first, because column_games holds valid places only
                    // below s.games.
                    const ScheduleGame& game = game_at(s.week, s.column_games[s.row]);
                    team = s.column == 0 ? game.home : game.away;
                    flufflis_set_hot(LIST_HOME, 0);
                    flufflis_set_hot(LIST_AWAY, 0);
                }
                sched_fill_opponent_list(week, team);
                listbox_set_selection(BOX_OPPONENTS, 0);
                listbox_set_visible(BOX_OPPONENTS, 1);
                // The lists are cooled before the box opens, so find_hot no longer reports one
                // while an opponent is chosen.
                ui_clear_hot_widgets();
                listbox_open(BOX_OPPONENTS, 1);
                g_opponents_open = true;
                break;
            }
            case EV_LIST_CANCEL:
                hide_opponents();
                ui_clear_hot_widgets();
                // Cancel goes back one step: the season list to the team box, the columns to the
                // week box. It relies on hot as read before the widgets were cleared.
                listbox_open(hot == LIST_SEASON ? BOX_TEAMS : BOX_WEEKS, 1);
                break;
            case EV_BOX_CANCEL:
                hide_opponents();
                listbox_open(BOX_WEEKS, 0);
                listbox_open(BOX_TEAMS, 0);
                ui_set_buttons_active(1, 0);
                ui_highlight_button(0);
                break;
            case EV_CHOSEN:
                if (e.index == 1) {
                    hide_opponents();
                    set_lists_visible(0);
                    leave_countdown = LEAVE_FRAMES;
                    // Any value but zero stops the frame callback from drawing texts and starts
                    // the outward slide together with g_leaving.
                    season_slide_x = season_slide_y = 1;
                    g_leaving = true;
                } else if (e.index == 0) {
                    const uint16_t choice = sched_choose_season_length(LENGTH_PICTURE);
                    if (choice != SCHED_CANCELLED) {
                        sched_apply_new_schedule(choice);
                        // Choices 0 to 4 set the number of weeks, so the week box needs new rows;
                        // choice 5 shuffles within the same length.
                        if (choice <= 4) {
                            sched_fill_week_list();
                            listbox_set_selection(BOX_WEEKS, 0);
                        }
                        s.week = 0;
                        sched_fill_week_columns(0);
                        sched_fill_team_season(s.team);
                    }
                    ui_highlight_button(0);
                }
                break;
            default: break;
        }
    }
    // Reached when the menu quits: the rows are freed, but the week is not remembered and the
    // season is not saved here.
    g_helmet = -1;
    free_list_boxes();
    return e.index;
}
