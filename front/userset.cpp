// The six users, the controllers of the next match and the User Set Up screen.
#include "front/userset.h"

#include <cstdio>
#include <cstring>

#include "front/flufflog.h"
#include "front/league_model.h"
#include "front/menu_game.h"
#include "front/pcfluff.h"
#include "front/ui.h"
#include "front/widgets.h"
#include "leaguedb/ratings.h"
#include "leaguedb/teamfile.h"
#include "platform/heap.h"
#include "platform/joystick.h"
#include "platform/menu_flags.h"

// Keeps the user records and decides which device plays for which team, then runs the User Set Up
// screen over both. The screen loads the helmets, fills in default controllers and opens one of
// three panels for each chosen button; another button leaves it. Each panel runs its own frame
// loop, while the drawing special to it happens in userset_frame_callback, steered by g_pop and
// profile_open. Users given a side in the profiles panel are credited by userset_record_result
// after the match, which clears the sides again.
UserRecord user_table[USER_COUNT];
// Each slot pairs a device with a team, 0 for home and 1 for away; 0xFFFF in both marks an empty
// slot.
ControllerSlot controller_slots[CONTROLLER_SLOTS];
uint16_t human_controller_count = 0;
// A position is also the x at which Player Control draws the device's icon, so the three values
// lie 120 apart and a move adds or subtracts that. The index follows the order of
// userset_control_entries.
uint16_t device_positions[DEVICE_POSITIONS];
char away_user_name[24] = "";
char home_user_name[20] = "";
int16_t profile_chosen_user = 0;
// While a user is being placed this holds the index of the side box under the cursor: 0 away, 1
// remove, 2 home.
int16_t profile_side_highlight = int16_t(SIDE_NONE);
uint16_t profile_open = 0;
// The picture slot of the away helmet; the home helmet is expected in the slot just below it. -1
// means no helmets are loaded.
int16_t helmet_slot = -1;

namespace {

constexpr int32_t FONT_TABLE = 0;
constexpr int32_t FONT_NICKNAME = 4;
constexpr int32_t COLOUR_BOX = 6;
constexpr int32_t COLOUR_TEXT = 1;
constexpr int32_t ROW_X = 17;
constexpr int32_t ROW_Y = 165;
constexpr int32_t ROW_STEP = 25;
constexpr int32_t SPOT_W = 128;
constexpr int32_t SPOT_H = 25;
constexpr int32_t BOX_Y = 107;
constexpr int32_t BOX_X[3] = {17, 147, 277};
constexpr int32_t REMOVE_BOX = 1;
constexpr int32_t HOME_BOX = 2;

// The user rows and the side boxes of the profiles panel. At most one of them should have the
// focus, which take_list and give_buttons arrange.
HotSpotList g_rows;
HotSpotList g_boxes;

bool has_name(const UserRecord& u) { return u.name[0] != 0; }

void clear_record(UserRecord& u) {
    u.name[0] = 0;
    u.wins = u.losses = u.ties = u.percentage = 0;
    u.side = SIDE_NONE;
}

// The nickname of a catalogue team; "" outside the catalogue.
const char* nickname_of(int32_t team) {
    const TeamCatalogEntry* e = league_catalog_entry(team);
    return e ? e->nickname : "";
}

int32_t era_of(int32_t team) {
    const TeamCatalogEntry* e = league_catalog_entry(team);
    // A team outside the catalogue counts as era 3, so it gets no nickname text from
    // draw_old_nicknames.
    return e ? e->era : 3;
}

void draw_helmets(int32_t away_x, int32_t away_y, int32_t home_x, int32_t home_y) {
    // Slot 0 is refused as well, since the home helmet would then be at -1.
    if (helmet_slot < 1) return;
    pcfluff_draw_picture(away_x, away_y, helmet_slot, 0, 1);
    pcfluff_draw_picture(home_x, home_y, helmet_slot - 1, 0, 1);
}

// The nicknames under the helmets of the teams of the first two eras.
void draw_old_nicknames() {
    pcfluff_set_font(FONT_NICKNAME, 1);
    if (era_of(match_home_team) <= 1) pcfluff_draw_text(290, 100, nickname_of(match_home_team));
    if (era_of(match_away_team) <= 1) pcfluff_draw_text(20, 100, nickname_of(match_away_team));
}

}  // namespace

// --- the user records ------------------------------------------------------------------------------

void userset_reset() {
    for (int32_t k = 0; k < USER_COUNT; ++k) {
        std::memset(&user_table[k], 0, sizeof user_table[k]);
        user_table[k].number = uint16_t(k);
        user_table[k].side = SIDE_NONE;
    }
    for (ControllerSlot& s : controller_slots) s = {0xFFFF, 0xFFFF};
    human_controller_count = 0;
    for (uint16_t& p : device_positions) p = POSITION_NONE;
    away_user_name[0] = home_user_name[0] = 0;
    profile_chosen_user = 0;
    profile_side_highlight = int16_t(SIDE_NONE);
    profile_open = 0;
    helmet_slot = -1;
}

int16_t userset_percentage(int32_t wins, int32_t losses, int32_t ties) {
    const int32_t games = wins + losses + ties;
    if (games <= 0) return 0;
    // A tie counts as half a win: 3 wins, 1 loss and 1 tie give 7 * 50 / 5 = 70. The division cuts
    // off, so 2 wins and 1 loss give 66.
    return int16_t((2 * wins + ties) * 50 / games);
}

void userset_record_result(int16_t home_score, int16_t away_score) {
    // Users without a side are passed over and keep their record.
    for (UserRecord& u : user_table) {
        int32_t mine = 0;
        int32_t theirs = 0;
        if (u.side == SIDE_HOME) {
            mine = home_score;
            theirs = away_score;
        } else if (u.side == SIDE_AWAY) {
            mine = away_score;
            theirs = home_score;
        } else {
            continue;
        }
        if (mine > theirs)
            ++u.wins;
        else if (mine < theirs)
            ++u.losses;
        else
            ++u.ties;
        // Clearing the side makes a result count once; the user has to be placed again before the
        // next match.
        u.side = SIDE_NONE;
        u.percentage = userset_percentage(u.wins, u.losses, u.ties);
    }
    userset_sort_users();
}

// Orders by percentage, highest first. On equal percentages named users come before empty records,
// and two named users go by strcmp, in which capitals precede small letters. Whole records are
// swapped, so a row index kept from before the call may point at another user.
void userset_sort_users() {
    for (int32_t i = 0; i < USER_COUNT - 1; ++i) {
        for (int32_t j = i + 1; j < USER_COUNT; ++j) {
            UserRecord& a = user_table[i];
            UserRecord& b = user_table[j];
            const bool same = a.percentage == b.percentage;
            const bool named_first = same && !has_name(a) && has_name(b);
            const bool name_first = same && has_name(a) && has_name(b) && std::strcmp(b.name, a.name) < 0;
            if (a.percentage < b.percentage || named_first || name_first) {
                const UserRecord t = a;
                a = b;
                b = t;
            }
        }
    }
}

// --- controllers -----------------------------------------------------------------------------------

int32_t userset_control_entries(int32_t joysticks, uint16_t* devices) {
    // Only eight entries fit and the engine holds eight controllers: the first seven joysticks
    // and the keyboard.
    if (joysticks < 0) joysticks = 0;
    // Ten joysticks are cut to seven, giving entries 0 to 6 and the keyboard, eight in all; with
    // two the list is 0, 1, keyboard. The devices array therefore needs PLAYER_CONTROL_STICKS + 1
    // places.
    if (joysticks > PLAYER_CONTROL_STICKS) joysticks = PLAYER_CONTROL_STICKS;
    for (int32_t k = 0; k < joysticks; ++k) devices[k] = uint16_t(k);
    devices[joysticks] = DEVICE_KEYBOARD;
    return joysticks + 1;
}

// Packs the devices that have a side into the first slots, in entry order. If entries 0 and 2 are
// placed and 1 is not, they fill slots 0 and 1 and the result is 2. Slots past the returned count
// keep their old contents.
int32_t userset_rebuild_slots(const uint16_t* devices, int32_t entries) {
    int32_t n = 0;
    for (int32_t k = 0; k < entries && k < DEVICE_POSITIONS && n < CONTROLLER_SLOTS; ++k) {
        if (device_positions[k] == POSITION_NONE) continue;
        controller_slots[n].device = devices[k];
        controller_slots[n].team = device_positions[k] == POSITION_HOME ? 0 : 1;
        ++n;
    }
    return n;
}

void userset_default_controllers(int32_t back_link, int32_t joysticks) {
    const uint16_t first = joysticks >= 1 ? 0 : DEVICE_KEYBOARD;
    // For an exhibition match the first device simply takes the home team.
    if (back_link == PRE_SEASON_SCREEN) {
        device_positions[0] = POSITION_HOME;
        controller_slots[0] = {first, 0};
        return;
    }
    const int32_t slots = league_live_slots();
    bool home_human = false;
    for (int32_t s = 0; s < slots && s < LEAGUE_SLOT_COUNT; ++s) {
        // In a league a team gets a controller when its slot has an owner other than -1. The home
        // team is searched first, because the place of the away controller depends on whether the
        // home side is taken.
        if (league_slots[s].team != match_home_team || league_slots[s].owner == -1) continue;
        device_positions[0] = POSITION_HOME;
        controller_slots[0] = {first, 0};
        home_human = true;
    }
    for (int32_t s = 0; s < slots && s < LEAGUE_SLOT_COUNT; ++s) {
        if (league_slots[s].team != match_away_team || league_slots[s].owner == -1) continue;
        if (home_human) {
            device_positions[1] = POSITION_AWAY;
            // With both teams owned and one joystick, that joystick plays home and the keyboard
            // away, matching the entry order 0, keyboard.
            controller_slots[1] = {uint16_t(joysticks >= 2 ? 1 : DEVICE_KEYBOARD), 1};
        } else {
            device_positions[0] = POSITION_AWAY;
            controller_slots[0] = {first, 1};
        }
    }
}

void userset_helmet_name(int32_t team, bool home, char out[48]) {
    static constexpr const char* DIGITS[4] = {"32", "50", "68", "97"};
    char code[5] = "gn32";
    const int32_t era = era_of(team);
    // Era 0 keeps the preset code, so a home team of that era gives
    // front\helm\helmet\med\1932\gn32hmtr.pcx. The name ends in r for the home side and l for the
    // away side.
    if (era != 0) team_catalog_art_code(team, code);
    std::snprintf(out, 48, "front\\helm\\helmet\\med\\19%s\\%.4shmt%c.pcx", DIGITS[era < 0 || era > 3 ? 3 : era], code,
                  home ? 'r' : 'l');
}

// --- the screen ------------------------------------------------------------------------------------

namespace {

void free_helmets() {
    if (helmet_slot >= 1) {
        pcfluff_free_picture(helmet_slot);
        pcfluff_free_picture(helmet_slot - 1);
    }
    // Marks the slots as gone, so draw_helmets draws nothing and a second call frees nothing.
    helmet_slot = -1;
}

void load_helmets() {
    char name[48];
    userset_helmet_name(match_home_team, true, name);
    // The home helmet has to be loaded before the away one: only helmet_slot is kept, and drawing
    // and freeing take the slot below it as home.
    const int32_t home = pcfluff_load_picture(name, PICTURE_PLAIN);
    userset_helmet_name(match_away_team, false, name);
    const int32_t away = pcfluff_load_picture(name, PICTURE_PLAIN);
    helmet_slot = int16_t(away);
    if (home >= 0) pcfluff_merge_palette(home, 16, 64, 48);
    if (away >= 0) pcfluff_merge_palette(away, 16, 16, 48);
}

}  // namespace

int16_t userset_user_set_up_screen(ScreenRecord* screen) {
    ui_enter_screen();
    ui_set_frame_callback(userset_frame_callback);
    human_controller_count = 1;
    // Without a screen record the match is treated as an exhibition.
    const int32_t back = screen ? screen->back : PRE_SEASON_SCREEN;
    if (back == PRE_SEASON_SCREEN) menu_simulate_flag = 0;
    load_helmets();
    userset_default_controllers(back, pcfluff_count_joysticks());
    // Player Control opens by itself, as if its button had been chosen a second after entry.
    ButtonList& bar = screen_layer.buttons;
    if (bar.count > 1) {
        // The button highlighted so far is set back to its normal frame first, or two buttons
        // would look chosen.
        if (bar.current >= 0 && bar.current < bar.count && bar.current != 1)
            ui_button_set_target(&bar.button[bar.current], bar.normal_frame);
        bar.current = 1;
        ui_highlight_button(1);
    }
    pending_event_timer = UI_LEAVE_DELAY;
    pending_event_code = EV_CHOSEN;
    // Index 1 takes the same path through the switch below as a real press of that button.
    pending_event_index = 1;
    ScreenEvent e{};
    while (!menu_quit_flag) {
        if (ui_screen_frame(&e) != EV_CHOSEN) continue;
        const int32_t b = e.index;
        switch (b) {
            case 1: userset_player_control(USERSET_CONTROL_SLOT, helmet_slot); break;
            case 2:
                // The frame callback draws the user table while this is set, so it must cover the
                // whole run of the panel.
                profile_open = 1;
                userset_user_profiles(USERSET_PROFILE_SLOT, user_table, helmet_slot);
                profile_open = 0;
                break;
            case 3: userset_compare_teams(USERSET_COMPARE_SLOT, helmet_slot); break;
            // Any other button ends the screen, and its index tells the caller which one was
            // chosen.
            default: free_helmets(); return int16_t(b);
        }
        // When a panel has closed, the button that opened it gets the highlight back.
        ui_highlight_button(b);
    }
    free_helmets();
    return 0;
}

// --- Player Control --------------------------------------------------------------------------------

namespace {

enum PopUp : int32_t { POP_NONE, POP_CONTROL, POP_PROFILES, POP_COMPARE };
// Tells the frame callback which panel to draw for. It is set after the panel is opened and taken
// back before it is closed.
PopUp g_pop = POP_NONE;
int32_t g_control_entries = 0;
uint16_t g_control_devices[PLAYER_CONTROL_STICKS + 1];
int32_t g_control_picture = USERSET_CONTROL_SLOT;

// Player Control's drawing, in the panel's own coordinates.
void draw_player_control() {
    draw_helmets(10, 10, 280, 10);
    draw_old_nicknames();
    for (int32_t k = 0; k < g_control_entries; ++k) {
        // The stored position serves directly as x.
        const int32_t x = device_positions[k];
        const int32_t y = 140 + 40 * k;
        pcfluff_draw_picture(x, y, USERSET_ICON_SLOT + k, 0, 1);
        if (x == POSITION_NONE) continue;
        // The picture after the panel's own marks a joystick and the next one the keyboard. It
        // stands on the outer side of the icon, 40 left of an away device or 40 right of a home
        // one.
        const int32_t picture = g_control_picture + (g_control_devices[k] == DEVICE_KEYBOARD ? 2 : 1);
        pcfluff_draw_picture(x == POSITION_AWAY ? x - 40 : x + 40, y, picture, 0, 1);
    }
}

// The comparison's state: the shown and wanted bar heights of both teams.
struct CompareState {
    TeamRecord* teams[2];  // away, home
    int32_t shown[2];
    int32_t target[2];
};
CompareState g_compare{};

void draw_compare() {
    draw_helmets(10, 10, 280, 10);
    draw_old_nicknames();
    static constexpr int32_t BAR_X[2] = {40, 306};
    for (int32_t t = 0; t < 2; ++t) {
        int32_t& v = g_compare.shown[t];
        const int32_t goal = g_compare.target[t];
        // The bar moves 5 per drawn frame and stops on the goal: from 0 to 90 takes 18 frames. A
        // bar already at its goal stays there.
        v = v < goal ? (v + 5 > goal ? goal : v + 5) : (v - 5 < goal ? goal : v - 5);
        // The lower edge stays at 290 while the height changes, so the bar grows upwards. A height
        // of 0 draws nothing.
        if (v > 0) pcfluff_draw_picture_rows(BAR_X[t], 290 - v, v, USERSET_BAR_SLOT + t, 0, 1);
    }
}

}  // namespace

void userset_frame_callback(int32_t layer, int32_t phase) {
    // Layer 1 is the first panel on the stack; a panel opened over it, such as the one for a
    // user's name, gets none of this drawing.
    if (layer != 1) return;
    if (g_pop == POP_CONTROL && phase == 0) draw_player_control();
    if (g_pop == POP_COMPARE && phase == 0) draw_compare();
    if (profile_open == 1 && phase == 2) {
        userset_draw_user_table();
        draw_helmets(10, 5, 296, 5);
    }
}

int32_t userset_player_control(int32_t panel_picture, int32_t helmet) {
    helmet_slot = int16_t(helmet);
    g_control_picture = panel_picture;
    g_control_entries = userset_control_entries(pcfluff_count_joysticks(), g_control_devices);
    // The last argument names bar button 1 as the owner, so the panel rises from below the screen
    // near it.
    ui_open_panel(panel_picture, 0, 0, 0, 0, 1);
    g_pop = POP_CONTROL;
    ControllerBits previous[JOY_WORD_COUNT];
    // The state at entry counts as already seen, so a direction still held from the bar moves
    // nothing until it is let go and pressed again.
    for (int32_t w = 0; w < JOY_WORD_COUNT; ++w) previous[w] = ControllerWord[w];
    ScreenEvent e{};
    uint16_t code = 0;
    while (!menu_quit_flag) {
        code = ui_screen_frame(&e);
        if (code == EV_CHOSEN || code == EV_CLOSED) break;
        // Only the bits newly set in this frame move a device.
        ControllerBits fresh[JOY_WORD_COUNT];
        for (int32_t w = 0; w < JOY_WORD_COUNT; ++w) {
            fresh[w] = ControllerWord[w] & ~previous[w];
            previous[w] = ControllerWord[w];
        }
        for (int32_t k = 0; k < g_control_entries; ++k) {
            const uint16_t d = g_control_devices[k];
            const ControllerBits word = d == DEVICE_KEYBOARD ? fresh[MENU_DEVICE] : fresh[d];
            uint16_t& p = device_positions[k];
            // One press moves a device one place: from home a first press left takes it to no
            // side, a second to away. The comparisons keep it from leaving the outer places.
            if ((word & JOY_LEFT) && p > POSITION_AWAY) p = uint16_t(p - 120);
            if ((word & JOY_RIGHT) && p < POSITION_HOME) p = uint16_t(p + 120);
        }
        // Rebuilt each frame from the positions, so controller_slots follows what the panel shows.
        userset_rebuild_slots(g_control_devices, g_control_entries);
        // A select or cancel that no widget used starts the slide out, and the loop goes on until
        // the closing event arrives.
        if (code == EV_NONE && (e.bits & (UI_SELECT | UI_CANCEL))) ui_begin_close_panel();
    }
    // Counted once the loop is over, from the positions as they were left.
    human_controller_count = 0;
    for (int32_t k = 0; k < g_control_entries; ++k)
        if (device_positions[k] != POSITION_NONE) ++human_controller_count;
    g_pop = POP_NONE;
    ui_close_panel();
    return code;
}

// --- user profiles ---------------------------------------------------------------------------------

void userset_layout_user_rows(HotSpotList* list, int32_t highlight) {
    hotspot_reset(list);
    list->count = USER_COUNT;
    list->highlight_picture = int16_t(highlight);
    for (int32_t k = 0; k < USER_COUNT; ++k) {
        HotSpot& h = list->spots[k];
        h = {int16_t(ROW_X), int16_t(ROW_Y + ROW_STEP * k), int16_t(SPOT_W), int16_t(SPOT_H), {-1, -1, -1, -1}};
        // Links 0 and 1 lead to the row above and the row below; -1 at either end means there is
        // none, so the cursor doesn't wrap. The rows start at y 165 and lie 25 apart, the last at
        // 290.
        h.link[0] = int16_t(k > 0 ? k - 1 : -1);
        h.link[1] = int16_t(k < USER_COUNT - 1 ? k + 1 : -1);
    }
}

void userset_layout_side_boxes(HotSpotList* list, int32_t highlight) {
    hotspot_reset(list);
    list->count = 3;
    list->highlight_picture = int16_t(highlight);
    for (int32_t k = 0; k < 3; ++k) {
        HotSpot& h = list->spots[k];
        h = {int16_t(BOX_X[k]), int16_t(BOX_Y), int16_t(SPOT_W), int16_t(SPOT_H), {-1, -1, -1, -1}};
        // The boxes stand side by side, so links 2 and 3 are used here, for left and right.
        h.link[2] = int16_t(k > 0 ? k - 1 : -1);
        h.link[3] = int16_t(k < 2 ? k + 1 : -1);
    }
}

void userset_draw_user_table() {
    const UserRecord* chosen =
        profile_chosen_user >= 0 && profile_chosen_user < USER_COUNT ? &user_table[profile_chosen_user] : nullptr;
    pcfluff_set_font(FONT_TABLE, COLOUR_BOX);
    // The box under the cursor previews the chosen user's name. Otherwise a box shows the user
    // placed there, or failing that the team's nickname.
    const char* away = profile_side_highlight == 0 && chosen ? chosen->name
                       : away_user_name[0]                   ? away_user_name
                                                             : nickname_of(match_away_team);
    const char* home = profile_side_highlight == HOME_BOX && chosen ? chosen->name
                       : home_user_name[0]                          ? home_user_name
                                                                    : nickname_of(match_home_team);
    const char* garbage = profile_side_highlight == REMOVE_BOX && chosen ? chosen->name : " Garbage ";
    pcfluff_draw_text(BOX_X[0] + 6, BOX_Y + 6, away);
    pcfluff_draw_text(BOX_X[REMOVE_BOX] + 6, BOX_Y + 6, garbage);
    pcfluff_draw_text(BOX_X[HOME_BOX] + 6, BOX_Y + 6, home);
    pcfluff_set_font(FONT_TABLE, COLOUR_TEXT);
    for (int32_t k = 0; k < USER_COUNT; ++k) {
        const UserRecord& u = user_table[k];
        const int32_t y = ROW_Y + ROW_STEP * k + 6;
        const bool named = has_name(u);
        pcfluff_draw_text(ROW_X + 6, y, named ? u.name : " empty ");
        const int32_t values[4] = {u.wins, u.losses, u.ties, u.percentage};
        for (int32_t c = 0; c < 4; ++c) {
            // Twelve characters hold the longest 32-bit number, a sign and ten digits, with its
            // end mark.
            char text[12];
            std::snprintf(text, sizeof text, "%d", named ? values[c] : 0);
            pcfluff_draw_text(ROW_X + 130 + 64 * c, y, text);
        }
    }
}

namespace {

// Hands the input to a hot-spot list and takes it from the buttons. The focus is set after the
// clearing call, and a caller changing from one list to the other drops the old list's focus
// first.
void take_list(HotSpotList* list, int32_t current) {
    ui_set_hotspot_list(list);
    ui_clear_hot_widgets();
    ui_set_buttons_active(0, 1);
    list->focused = 1;
    list->current = int16_t(current);
}

void give_buttons() {
    ui_clear_hot_widgets();
    // Both lists lose the focus, which is the state the profiles loop looks for before it lets a
    // direction lead back to a list.
    g_rows.focused = 0;
    g_boxes.focused = 0;
    ui_set_buttons_active(1, 0);
}

// Puts the chosen user on a side; the user who held that side before leaves it.
void place_user(uint16_t side) {
    UserRecord& u = user_table[profile_chosen_user];
    for (UserRecord& other : user_table)
        if (&other != &u && other.side == side) other.side = SIDE_NONE;
    // The two name buffers differ in size, so the limit is chosen together with the buffer and a
    // longer name is cut to fit.
    char* name = side == SIDE_AWAY ? away_user_name : home_user_name;
    const size_t size = side == SIDE_AWAY ? sizeof away_user_name : sizeof home_user_name;
    std::snprintf(name, size, "%s", u.name);
    u.side = side;
}

}  // namespace

// Works in two modes. While placing is false the cursor picks a user row; while it is true it
// picks a box for profile_chosen_user. The users argument must be user_table, because place_user
// and the drawing work on the global table.
int32_t userset_user_profiles(int32_t panel_picture, UserRecord* users, int32_t helmet) {
    helmet_slot = int16_t(helmet);
    // Sorted before the rows are shown, so the order on screen matches the indices that the events
    // report.
    userset_sort_users();
    ui_open_panel(panel_picture, 0, 0, 0, 0, 2);
    const int32_t row_highlight = panel_picture + 3;
    userset_layout_user_rows(&g_rows, row_highlight);
    userset_layout_side_boxes(&g_boxes, row_highlight);
    const UiRect rects[2] = {{40, 320, 120, 32}, {200, 320, 120, 32}};
    ui_add_panel_button(2, rects, panel_picture + 1, 1, 0);
    for (int32_t k = 0; k < USER_COUNT; ++k) {
        // Sides are chosen afresh each time the panel opens, and empty records show no results
        // left over.
        users[k].side = SIDE_NONE;
        if (!has_name(users[k])) users[k].wins = users[k].losses = users[k].ties = users[k].percentage = 0;
    }
    profile_side_highlight = int16_t(SIDE_NONE);
    bool placing = false;
    int32_t row = 0;
    take_list(&g_rows, 0);
    ScreenEvent e{};
    uint16_t code = 0;
    while (!menu_quit_flag) {
        code = ui_screen_frame(&e);
        if (code == EV_CHOSEN || code == EV_CANCEL_LAST || code == EV_CLOSED) break;
        switch (code) {
            case EV_HOTSPOT_MOVED:
                if (placing)
                    profile_side_highlight = e.index;
                else
                    row = e.index;
                break;
            case EV_HOTSPOT_SELECT:
                if (!placing) {
                    row = e.index;
                    if (has_name(users[row])) {
                        // The row index stays good while placing, because nothing sorts the table
                        // between this pick and the choice of a box.
                        profile_chosen_user = int16_t(row);
                        // The cursor starts on the away box, so the name is previewed there at
                        // once.
                        profile_side_highlight = 0;
                        g_rows.focused = 0;
                        take_list(&g_boxes, 0);
                        placing = true;
                    } else {
                        g_rows.focused = 0;
                        // The rows are withdrawn while the name panel is open on top, and handed
                        // back after it closes.
                        ui_set_hotspot_list(nullptr);
                        userset_enter_user_name(USERSET_NAME_SLOT, users, row);
                        userset_sort_users();
                        // Sorting may have moved the new user to another row; the cursor stays on
                        // the row number, not on the user.
                        take_list(&g_rows, row);
                    }
                    break;
                }
                if (e.index == 0) {
                    place_user(SIDE_AWAY);
                } else if (e.index == HOME_BOX) {
                    place_user(SIDE_HOME);
                } else {
                    UserRecord& u = users[profile_chosen_user];
                    // The names must be compared before clear_record empties the user's own. A
                    // match blanks that side's label, and its box goes back to the team's
                    // nickname.
                    if (std::strcmp(u.name, away_user_name) == 0) away_user_name[0] = 0;
                    if (std::strcmp(u.name, home_user_name) == 0) home_user_name[0] = 0;
                    clear_record(u);
                    userset_sort_users();
                }
                profile_side_highlight = int16_t(SIDE_NONE);
                placing = false;
                g_boxes.focused = 0;
                take_list(&g_rows, 0);
                break;
            case EV_HOTSPOT_DIRECTION:
                // The buttons take over when 0x02 is the one direction given, and not while a user
                // is being placed.
                if (!placing && (e.bits & UI_DIRECTIONS) == 0x02) give_buttons();
                break;
            case EV_HOTSPOT_CANCEL: give_buttons(); break;
            case EV_NONE:
            case EV_BAR_DIRECTION:
                // Goes back from the buttons to the list of the current mode, so a placement
                // broken off by a cancel can still be finished.
                if ((e.bits & 0x01) && !g_rows.focused && !g_boxes.focused) take_list(placing ? &g_boxes : &g_rows, 0);
                break;
            default: break;
        }
    }
    ui_set_hotspot_list(nullptr);
    profile_side_highlight = int16_t(SIDE_NONE);
    ui_close_panel();
    return code;
}

int32_t userset_enter_user_name(int32_t panel_picture, UserRecord* users, int32_t row) {
    // With owner -1 the panel slides in from the left, over the profiles panel that stays open
    // beneath it.
    ui_open_panel(panel_picture, 0, 0, 0, 0, -1);
    const UiRect rects[2] = {{40, 120, 100, 32}, {180, 120, 100, 32}};
    ui_add_panel_button(2, rects, panel_picture + 1, 1, 0);
    const int32_t field = editfield_create(60, 66, 200, 20, 60, 66, 200, 20, 0, 0, 1);
    char empty[2] = "";
    editfield_set_text(field, empty);
    editfield_set_range(field, 0, USER_TYPED_NAME);
    // Typing comes first: the field is hot and the buttons are off. Ending the edit swaps them,
    // and a direction with bit 0x01 swaps them back when no field is hot.
    ui_set_buttons_active(0, 1);
    editfield_set_hot(field, 1);
    ScreenEvent e{};
    uint16_t code = 0;
    int32_t chosen = -1;
    while (!menu_quit_flag) {
        code = ui_screen_frame(&e);
        if (code == EV_CHOSEN) {
            chosen = e.index;
            break;
        }
        if (code == EV_CANCEL_LAST || code == EV_CLOSED) break;
        if (code == EV_EDIT_DONE || code == EV_EDIT_CANCEL) {
            editfield_set_hot(field, 0);
            ui_set_buttons_active(1, 0);
        } else if ((code == EV_NONE || code == EV_BAR_DIRECTION) && (e.bits & 0x01) && editfield_find_hot() < 0) {
            ui_set_buttons_active(0, 1);
            editfield_set_hot(field, 1);
        }
    }
    UserRecord& u = users[row];
    // Button 0 accepts the text; any other way out leaves the name as it was.
    if (chosen == 0) {
        char text[EDIT_TEXT] = "";
        editfield_get_text(field, text);
        // The text is cut to the typed limit and trailing blanks go, so "AL  " is stored as "AL".
        // A text of blanks alone becomes empty, and the record still counts as unnamed.
        text[USER_TYPED_NAME] = 0;
        size_t n = std::strlen(text);
        while (n > 0 && text[n - 1] == ' ') text[--n] = 0;
        // Clearing the whole name first also supplies its end mark, since only the n characters
        // are copied.
        std::memset(u.name, 0, sizeof u.name);
        std::memcpy(u.name, text, n);
    }
    u.wins = u.losses = u.ties = u.percentage = 0;
    ui_close_panel();
    return code == EV_CLOSED ? EV_CANCEL_LAST : EV_CHOSEN;
}

// --- team comparison -------------------------------------------------------------------------------

namespace {

struct Heading {
    const char* text;
    int8_t positions[6];  // -1 ends
};
// The list in the panel has its rows in this order, followed by the three group headings, so a row
// number below 9 is an index here.
constexpr Heading HEADINGS[9] = {
    {"  QUARTERBACKS", {POS_QB, -1}},
    {"  RUNNINGBACKS", {POS_HB, POS_FB, -1}},
    {"    RECEIVERS", {POS_WR, POS_TE, -1}},
    {"OFFENSIVE LINEMEN", {POS_OG, POS_OT, POS_C, -1}},
    {"DEFENSIVE LINEMEN", {POS_DE, POS_DT, -1}},
    {" DEFENSIVE BACKS", {POS_S, POS_CB, -1}},
    {"  DEFENSIVE LINE", {POS_LB, -1}},
    {"     KICKERS", {POS_K, POS_P, -1}},
    {"    RETURNERS", {POS_KR, POS_PR, -1}},
};
constexpr const char* GROUP_HEADINGS[3] = {"     OFFENSE", "     DEFENSE", "  SPECIAL TEAMS"};
// First and last heading row of each group, both included: the defense takes rows 4 to 6.
constexpr int32_t GROUP_ROWS[3][2] = {{0, 3}, {4, 6}, {7, 8}};

// The mean rating of the players at the rows' positions; -1 when there is none.
int32_t mean_rating(TeamRecord* team, int32_t first_row, int32_t last_row) {
    int64_t sum = 0;
    int32_t count = 0;
    PlayerRecord* listed[90];
    for (int32_t r = first_row; r <= last_row; ++r) {
        for (const int8_t* p = HEADINGS[r].positions; *p >= 0; ++p) {
            const int32_t n = statdb_players_at_position(team, *p, listed);
            for (int32_t i = 0; i < n && i < 90; ++i) {
                // The mean is taken over players, not positions, so a position with many players
                // weighs more. A player listed at two positions is counted at both, with the
                // rating for each.
                sum += statdb_rate_player(listed[i], *p);
                ++count;
            }
        }
    }
    return count ? int32_t(sum / count) : -1;
}

int32_t heading_value(TeamRecord* team, int32_t row) {
    // Rows 9 to 11 are the groups: row 10 gives GROUP_ROWS[1], so headings 4 to 6 are averaged
    // together.
    const int32_t first = row < 9 ? row : GROUP_ROWS[row - 9][0];
    const int32_t last = row < 9 ? row : GROUP_ROWS[row - 9][1];
    const int32_t mean = team ? mean_rating(team, first, last) : -1;
    // A mean of 75 gives a bar of 90. With no players, or no team, the bar stands at 25 instead of
    // vanishing.
    return mean < 0 ? 25 : mean * 6 / 5;
}

void set_targets(int32_t row) {
    for (int32_t t = 0; t < 2; ++t) g_compare.target[t] = heading_value(g_compare.teams[t], row);
}

}  // namespace

void userset_fill_group_list() {
    // Items must be added headings first and groups after, because heading_value works from the
    // row number alone.
    const int32_t list = flufflis_create(130, 124, 140, 168, 130, 124, 140, 168);
    for (const Heading& h : HEADINGS) flufflis_add_item(list, h.text);
    for (const char* h : GROUP_HEADINGS) flufflis_add_item(list, h);
}

int32_t userset_compare_teams(int32_t panel_picture, int32_t helmet) {
    helmet_slot = int16_t(helmet);
    // The shown heights go back to 0, so the bars rise from the bottom each time the panel opens.
    g_compare = {};
    for (TeamRecord*& t : g_compare.teams) t = static_cast<TeamRecord*>(GM_ALLOC(sizeof(TeamRecord)));
    // Both records are needed. If one can't be had, the other is given back and 0 is returned
    // before a panel is opened.
    if (!g_compare.teams[0] || !g_compare.teams[1]) {
        for (TeamRecord*& t : g_compare.teams)
            if (t) GM_FREE(t), t = nullptr;
        return 0;
    }
    const bool exhibition = screen_table[USER_SET_UP_SCREEN].back == PRE_SEASON_SCREEN;
    const int32_t ids[2] = {match_away_team, match_home_team};
    for (int32_t t = 0; t < 2; ++t) {
        std::memset(g_compare.teams[t], 0, sizeof(TeamRecord));
        // An exhibition builds the team from its id, while a league match reads it; both write
        // into the cleared record.
        if (exhibition)
            statdb_build_team(ids[t], g_compare.teams[t]);
        else
            statdb_read_team(ids[t], g_compare.teams[t]);
    }
    ui_open_panel(panel_picture, 0, 0, 0, 0, 3);
    userset_fill_group_list();
    flufflis_set_hot(0, 1);
    ui_set_buttons_active(0, 1);
    // Before a heading is picked, the bars show the quarterbacks at half as much again.
    for (int32_t t = 0; t < 2; ++t) {
        const int32_t mean = mean_rating(g_compare.teams[t], 0, 0);
        // Quarterbacks with a mean of 80 start at 120; moving the list back to their row later
        // gives 80 * 6 / 5 = 96.
        g_compare.target[t] = mean < 0 ? 25 : mean * 3 / 2;
    }
    g_pop = POP_COMPARE;
    ScreenEvent e{};
    uint16_t code = 0;
    while (!menu_quit_flag) {
        code = ui_screen_frame(&e);
        if (code == EV_CLOSED) break;
        // Only the goals change here; draw_compare lets the bars travel there over the next
        // frames.
        if (code == EV_LIST_MOVED) set_targets(flufflis_get_selection(0));
        if (code == EV_LIST_CANCEL || code == EV_LIST_CHOSEN) {
            // Choosing and cancelling end the same way: the list lets go of the input, and the
            // loop runs on until the slide out ends with EV_CLOSED.
            ui_clear_hot_widgets();
            ui_begin_close_panel();
        } else if ((code == EV_NONE || code == EV_BAR_DIRECTION) && (e.bits & 0x01) && flufflis_find_hot() < 0) {
            flufflis_set_hot(0, 1);
        }
    }
    g_pop = POP_NONE;
    ui_close_panel();
    // The records belong to this call. The pointers are cleared with them, because g_compare
    // outlives the panel.
    for (TeamRecord*& t : g_compare.teams) GM_FREE(t), t = nullptr;
    return code;
}
