// The Game Options screen and its four panels. Each panel edits the preferences in its widgets
// and writes them back only when its OK button is chosen; leaving the screen saves "prefs.dat".
#include "front/options.h"

#include "front/flufflog.h"
#include "front/pcfluff.h"
#include "front/ui.h"
#include "front/widgets.h"
#include "leaguedb/season.h"
#include "platform/menu_flags.h"

namespace {

// Runs nested event loops: the screen's loop opens a panel, and the panel runs its own loop over
// ui_screen_frame until a button, a cancel or menu_quit_flag ends it. While a panel is open its
// widgets hold the working values, and the shared words of statdb_prefs change only in the OK
// branch. Widgets are addressed by their creation order within the panel, so reordering the create
// calls changes which value is read or which picture moves. Each panel also keeps a focus row that
// must follow both arrow keys and focus events.
constexpr int32_t OK_BUTTON = 0;
constexpr int32_t CANCEL_BUTTON = 1;
constexpr int32_t PART_OK = 1;
constexpr int32_t PART_KNOB = 3;
constexpr int32_t PART_KNOB_HOT = 4;

// A starting point and the shift for one unit of distance. Position 1 at distance 2 gives x 270 +
// 16 = 286 and y 130 + 24 = 154.
struct FlagPlace {
    int16_t x, y, dx, dy;
};
// Entries four apart lie on opposite sides, with their steps negated.
constexpr FlagPlace FLAG_PLACES[8] = {
    {230, 136, 0, 10}, {270, 130, 8, 12},  {274, 90, 14, 0},  {270, 50, 8, -12},
    {230, 44, 0, -10}, {200, 50, -8, -12}, {190, 90, -14, 0}, {200, 130, -8, 12},
};

// Gives a reference, so callers can assign through it. The index is not checked.
uint32_t& pref(int32_t word) { return statdb_prefs.w[word]; }

int32_t clampi(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

// Opens a panel with its OK and Cancel buttons; false when the stack is full.
bool open_options_panel(int32_t slot, int32_t x, int32_t y, int32_t owner, UiRect ok, UiRect cancel) {
    const int32_t before = panel_depth;
    ui_open_panel(slot, x, y, 0, 0, owner);
    // A refused open shows only as an unchanged depth. Callers must then return at once, or their
    // widgets would land on the layer below.
    if (panel_depth <= before) return false;
    // This order fixes the indices that EV_CHOSEN reports: OK is 0 and Cancel is 1.
    const UiRect rects[2] = {ok, cancel};
    ui_add_panel_button(2, rects, slot + PART_OK, 1, OK_BUTTON);
    return true;
}

bool pressed(uint32_t bits, uint32_t mask) { return (bits & mask) != 0; }

// The rows of a panel whose sliders 0 .. rows - 1 sit above its buttons (row `rows`): Up and
// Down move the focus, past either end back to the buttons.
void focus_slider_row(int32_t* row, int32_t new_row, int32_t rows) {
    if (new_row < 0 || new_row > rows) new_row = rows;
    // The old hot widget is cleared before the new one is set, so one row at most has the focus.
    ui_clear_hot_widgets();
    *row = new_row;
    if (new_row == rows) {
        ui_set_buttons_active(1, 0);
    } else {
        ui_set_buttons_active(0, 0);
        slider_set_hot(new_row, 1);
    }
}

// Codes 2 and 25 of the camera and weather panels; true when the code was a row move.
bool move_slider_rows(uint16_t code, uint32_t bits, int32_t* row, int32_t rows) {
    // From the buttons only Up is handled, going to the last slider; Down gives false and is left
    // to the caller.
    if (code == EV_BAR_DIRECTION && pressed(bits, 0x01)) {
        focus_slider_row(row, rows - 1, rows);
        return true;
    }
    if (code == EV_SLIDER_DIRECTION && pressed(bits, 0x03)) {
        // Up wins if both direction bits are set.
        focus_slider_row(row, *row + (pressed(bits, 0x01) ? -1 : 1), rows);
        return true;
    }
    return false;
}

// Image button 0 is the flag, so the camera panel must create it before other image buttons.
void place_flag(int32_t position, int32_t distance) {
    int32_t x = 0;
    int32_t y = 0;
    options_camera_flag_position(position, distance, &x, &y);
    imgbutton_move(0, x, y);
}

// Turns the stored word into a slider step: 18 gives 0, 50 gives 2 and 100 or more gives 4. Step 1
// is stored as 34, the others as 25 times the step.
int32_t temperature_value(uint32_t word) { return word == 34 ? 1 : clampi(int32_t(word / 25), 0, 4); }

// Maps levels 0 to 15 onto y 204 to 72, higher levels further up. Level 12 gives 204 - 105 = 99,
// since the division drops the fraction.
int32_t level_bar_y(int32_t level) { return 204 - 132 * clampi(level, 0, 15) / 15; }

}  // namespace

// The position is pinned to the table, but the distance is used as given. Either output pointer
// may be null.
void options_camera_flag_position(int32_t position, int32_t distance, int32_t* x, int32_t* y) {
    const FlagPlace& p = FLAG_PLACES[clampi(position, 0, 7)];
    if (x) *x = p.x + p.dx * distance;
    if (y) *y = p.y + p.dy * distance;
}

void options_set_default_prefs() {
    // One side's five words in storage order. The first is the coach mode, which ROW_WORD reaches
    // through offset 0; the same values go to both sides, words 2-6 and 7-11.
    static constexpr uint32_t SIDE[5] = {0, 1, 1, 1, 1};
    for (int32_t k = 0; k < 5; ++k) pref(2 + k) = pref(7 + k) = SIDE[k];
    pref(12) = 1;
    // Words 13, 14 and 17 are the three sound sliders, set to 12 of 15.
    pref(13) = pref(14) = pref(17) = 12;
    pref(15) = pref(16) = 0;
    pref(18) = 1;
    pref(19) = 1;
    pref(20) = 0;
    // The weather panel shows this value as step 0.
    pref(21) = 18;
    pref(22) = 0;
    pref(23) = 0;
    pref(24) = 3;
    pref(25) = 57;
    pref(26) = 62;
}

// --- the screen -----------------------------------------------------------------------------------

int16_t options_game_options_screen(ScreenRecord* screen) {
    ui_enter_screen();
    imgbutton_create(OPTIONS_TITLE_SLOT, -1, 138, 21, 300, 40, 138, 21, 300, 40);
    ScreenEvent e{};
    // The last button used, highlighted again after a panel has finished closing; -1 until one is
    // chosen.
    int32_t last = -1;
    while (!menu_quit_flag) {
        const uint16_t code = ui_screen_frame(&e);
        if (code == EV_CLOSED) {
            // A panel that returned after ui_begin_close_panel is still on the stack, and this
            // event is where it is removed.
            ui_close_panel();
            if (last >= 0) ui_highlight_button(last);
            continue;
        }
        // Without a screen record no choice can be resolved, and only the quit flag ends the loop.
        if (code != EV_CHOSEN || !screen) continue;
        const int32_t b = e.index;
        if (b < 0 || b >= screen->button_count || b >= UI_BAR_BUTTONS) continue;
        last = b;
        // Buttons are told apart by their target screen number, not by position, so they can be
        // reordered in the screen record.
        switch (screen->next[b]) {
            case 41: options_camera_panel(OPTIONS_CAMERA_SLOT, 0, b); break;
            case 43: options_weather_panel(OPTIONS_WEATHER_SLOT, 0, b); break;
            case 46: options_gameplay_panel(OPTIONS_GAMEPLAY_SLOT, 0, b); break;
            case 42: options_sound_panel(OPTIONS_SOUND_SLOT, 0, b); break;
            default:
                // Only the last button leaves the screen; others with an unknown target are
                // ignored. Preferences are written to disk here alone, so ending through
                // menu_quit_flag does not save them.
                if (b == screen->button_count - 1) {
                    statdb_write_prefs(&statdb_prefs, statdb_saved_users);
                    return int16_t(b);
                }
                continue;
        }
        ui_highlight_button(b);
    }
    return 0;
}

// --- camera ---------------------------------------------------------------------------------------

void options_camera_panel(int32_t slot, int32_t focus_first, int32_t) {
    // The camera panel slides in from the left edge whatever button opened it.
    if (!open_options_panel(slot, 0, 101, -1, {95, 218, 66, 32}, {193, 218, 120, 32})) return;
    static constexpr int16_t ROW_Y[3] = {81, 136, 186};
    static constexpr int16_t STEPS[3] = {7, 2, 2};
    // The three arrays run in parallel from top to bottom: slider 0 is the position in word 19,
    // slider 1 the flag picture in word 18 and slider 2 the distance in word 20. Seven as the top
    // step matches the eight flag places.
    static constexpr int32_t WORD[3] = {19, 18, 20};
    for (int32_t r = 0; r < 3; ++r) {
        const int32_t s = slider_create(34, ROW_Y[r], 130, 24, 34, ROW_Y[r], 130, 24, STEPS[r], slot + PART_KNOB,
                                        slot + PART_KNOB_HOT);
        // Pinned because the stored word may lie outside the slider's range.
        slider_set_value(s, clampi(int32_t(pref(WORD[r])), 0, STEPS[r]));
    }
    const int32_t kind = slider_get_value(1);
    int32_t fx = 0;
    int32_t fy = 0;
    options_camera_flag_position(slider_get_value(0), slider_get_value(2), &fx, &fy);
    imgbutton_create(slot + 5 + kind, -1, fx, fy, 8, 16, fx, fy, 8, 16);
    // Row 3 is the button row. A focus_first of 0 moves the focus to the top slider at once.
    int32_t row = 3;
    if (focus_first == 0) focus_slider_row(&row, 0, 3);
    ScreenEvent e{};
    while (!menu_quit_flag) {
        const uint16_t code = ui_screen_frame(&e);
        // Row moves are finished here and must not reach the switch as well.
        if (move_slider_rows(code, e.bits, &row, 3)) continue;
        switch (code) {
            case EV_SLIDER_FOCUS:
                // Keeps the row in step when the focus did not come from the arrow keys; the next
                // Up or Down starts from it.
                row = e.index;
                ui_set_buttons_active(0, 0);
                break;
            case EV_SLIDER_CHANGED:
                // Slider 1 changes only the picture; the other two together set the place, so a
                // change of either recomputes it.
                if (slider_find_hot() == 1)
                    imgbutton_set_picture(0, slot + 5 + slider_get_value(1));
                else
                    place_flag(slider_get_value(0), slider_get_value(2));
                break;
            // Cancel and select on a slider are passed to the buttons, so one EV_CHOSEN branch
            // decides whether the values are stored.
            case EV_SLIDER_CANCEL: ui_choose_button(CANCEL_BUTTON); break;
            case EV_SLIDER_SELECT: ui_choose_button(OK_BUTTON); break;
            case EV_CANCEL_LAST: ui_begin_close_panel(); return;
            case EV_CHOSEN:
                if (e.index == OK_BUTTON)
                    for (int32_t r = 0; r < 3; ++r) pref(WORD[r]) = uint32_t(slider_get_value(r));
                ui_close_panel();
                return;
            case EV_NONE:
                if (pressed(raw_input_bits, UI_CANCEL) && pressed(e.bits, UI_CANCEL) && slider_find_hot() == 0)
                    ui_begin_close_panel();
                break;
            default: break;
        }
    }
}

// --- weather --------------------------------------------------------------------------------------

void options_set_moisture_picture(int32_t slot, int32_t temperature, int32_t precipitation) {
    // No precipitation gives part 13 at all temperatures; otherwise steps 0 and 1 give 14 and
    // steps 2 to 4 give 15. The result goes to image button 2, which must already exist.
    const int32_t part = precipitation == 0 ? 13 : temperature <= 1 ? 14 : 15;
    imgbutton_set_picture(2, slot + part);
}

void options_weather_contents(int32_t slot, int32_t focus_first, int32_t* row) {
    static constexpr int16_t ROW_Y[3] = {90, 146, 202};
    static constexpr int16_t STEPS[3] = {4, 2, 1};
    for (int32_t r = 0; r < 3; ++r)
        slider_create(36, ROW_Y[r], 132, 24, 36, ROW_Y[r], 132, 24, STEPS[r], slot + PART_KNOB, slot + PART_KNOB_HOT);
    const int32_t t = temperature_value(pref(21));
    slider_set_value(0, t);
    slider_set_value(1, clampi(int32_t(pref(22)), 0, 2));
    slider_set_value(2, clampi(int32_t(pref(23)), 0, 1));
    // Creation order matters: image button 0 follows the temperature, 1 the middle slider and 2
    // the moisture.
    imgbutton_create(slot + 5 + t, -1, 217, 68, 10, 10, 217, 68, 10, 10);
    imgbutton_create(slot + 10 + slider_get_value(1), -1, 256, 132, 10, 10, 256, 132, 10, 10);
    imgbutton_create(slot + 13, -1, 254, 54, 10, 10, 254, 54, 10, 10);
    // Part 13 above is only a start; the right picture needs both the temperature and the
    // precipitation.
    options_set_moisture_picture(slot, t, slider_get_value(2));
    // A null row builds the widgets without setting the focus.
    if (row) {
        *row = 3;
        if (focus_first == 0) focus_slider_row(row, 0, 3);
    }
}

void options_weather_panel(int32_t slot, int32_t focus_first, int32_t owner) {
    if (!open_options_panel(slot, 0, 0, owner, {119, 250, 66, 32}, {217, 250, 120, 32})) return;
    int32_t row = 3;
    options_weather_contents(slot, focus_first, &row);
    ScreenEvent e{};
    while (!menu_quit_flag) {
        const uint16_t code = ui_screen_frame(&e);
        if (move_slider_rows(code, e.bits, &row, 3)) continue;
        switch (code) {
            case EV_SLIDER_FOCUS:
                row = e.index;
                ui_set_buttons_active(0, 0);
                break;
            case EV_SLIDER_CHANGED: {
                const int32_t s = slider_find_hot();
                if (s == 0) imgbutton_set_picture(0, slot + 5 + slider_get_value(0));
                if (s == 1) imgbutton_set_picture(1, slot + 10 + slider_get_value(1));
                // Temperature also selects the moisture picture, so slider 0 updates two pictures
                // while slider 1 updates only its own.
                if (s == 0 || s == 2) options_set_moisture_picture(slot, slider_get_value(0), slider_get_value(2));
                break;
            }
            case EV_SLIDER_CANCEL: ui_choose_button(CANCEL_BUTTON); break;
            case EV_SLIDER_SELECT: ui_choose_button(OK_BUTTON); break;
            case EV_CANCEL_LAST: ui_choose_button(CANCEL_BUTTON); break;
            case EV_CHOSEN:
                if (e.index == OK_BUTTON) {
                    const int32_t t = slider_get_value(0);
                    // The inverse of temperature_value: step 1 stores 34 and step 3 stores 75. The
                    // exact old word is not kept, so opening on 18 and choosing OK stores 0.
                    pref(21) = t == 1 ? 34u : uint32_t(t * 25);
                    pref(22) = uint32_t(slider_get_value(1));
                    pref(23) = uint32_t(slider_get_value(2));
                }
                ui_close_panel();
                return;
            case EV_NONE:
                if (pressed(raw_input_bits, UI_CANCEL) && pressed(e.bits, UI_CANCEL) && slider_find_hot() == 0)
                    ui_begin_close_panel();
                break;
            default: break;
        }
    }
}

// --- game play ------------------------------------------------------------------------------------

namespace {

// Rows 0 to 3 are the toggles, 4 the coach mode, 5 the quarter length slider and 6 the buttons.
constexpr int32_t GAMEPLAY_BUTTON_ROW = 6;
constexpr int32_t GAMEPLAY_SLIDER_ROW = 5;
// Rows 0-3 and their words (offsets from the side's first word), then row 4 the coach mode.
constexpr int32_t ROW_WORD[5] = {1, 2, 4, 3, 0};

}  // namespace

void options_move_gameplay_focus(int32_t* row, int32_t new_row, int32_t column) {
    if (!row) return;
    // The seven rows form a ring: Up from row 0 reaches the buttons and Down from the buttons
    // reaches row 0.
    if (new_row < 0) new_row = GAMEPLAY_BUTTON_ROW;
    if (new_row > GAMEPLAY_BUTTON_ROW) new_row = 0;
    column = clampi(column, 0, 1);
    // Read before the row is overwritten; it tells below whether the buttons were already active.
    const int32_t before = *row;
    ui_clear_hot_widgets();
    *row = new_row;
    if (new_row <= 4) {
        // Six toggles are created per column, so row 2 of column 1 is toggle 8.
        toggle_set_hot(column * 6 + new_row, 1);
    } else if (new_row == GAMEPLAY_SLIDER_ROW) {
        slider_set_hot(0, 1);
    } else {
        ButtonList& l = current_layer->buttons;
        // On the button row the column picks OK or Cancel. The button left behind is set to its
        // normal frame first, so it does not keep its highlight.
        if (l.current != column && column < l.count) {
            if (l.current >= 0) ui_button_set_target(&l.button[l.current], l.normal_frame);
            l.current = int16_t(column);
        }
        if (before != new_row) ui_set_buttons_active(1, 0);
    }
    if (new_row != GAMEPLAY_BUTTON_ROW) ui_set_buttons_active(0, 0);
}

void options_gameplay_panel(int32_t slot, int32_t, int32_t owner) {
    if (!open_options_panel(slot, 0, 0, owner, {119, 252, 66, 32}, {217, 252, 120, 32})) return;
    for (int32_t column = 0; column < 2; ++column) {
        // The first of the five words for this side; ROW_WORD adds the offset, so row 2 of column
        // 1 is word 7 + 4 = 11.
        const int32_t first = column == 0 ? 2 : 7;
        for (int32_t r = 0; r < 4; ++r) {
            const int32_t x = column == 0 ? 38 : 262;
            const int32_t y = 84 + 22 * r;
            const int32_t t = toggle_create(x, y, 92, 22, x, y, 92, 22, slot + 6, slot + 8, slot + 5, slot + 7);
            // Toggle states are the reverse of the words: a word of 0 gives state 1. The OK branch
            // reverses them back.
            toggle_set_state(t, pref(first + ROW_WORD[r]) == 0 ? 1 : 0);
        }
        const int32_t cx = column == 0 ? 24 : 200;
        const int32_t coach =
            toggle_create(cx, 176, 160, 32, cx, 176, 160, 32, slot + 9, slot + 11, slot + 10, slot + 12);
        toggle_set_state(coach, pref(first + ROW_WORD[4]) == 0 ? 1 : 0);
        // The sixth toggle of the column, index 5 or 11. Its state is neither set here nor stored
        // on OK, but it must stay for the stride of six.
        toggle_create(cx, 204, 160, 32, cx, 204, 160, 32, slot + 13, slot + 15, slot + 14, slot + 16);
    }
    const uint32_t minutes = pref(PREF_QUARTER_MINUTES);
    // Lengths other than 5 and 10 show as the last step, so they become 15 if OK is chosen.
    const int32_t length = minutes == 5 ? 0 : minutes == 10 ? 1 : 2;
    slider_create(250, 204, 116, 24, 250, 204, 116, 24, 2, slot + PART_KNOB, slot + PART_KNOB_HOT);
    slider_set_value(0, length);
    imgbutton_create(slot + 17 + length, -1, 262, 224, 90, 14, 262, 224, 90, 14);
    int32_t row = GAMEPLAY_BUTTON_ROW;
    int32_t column = 0;
    ScreenEvent e{};
    while (!menu_quit_flag) {
        const uint16_t code = ui_screen_frame(&e);
        // The focus keeps the column of the button it leaves, so Up from Cancel enters the
        // right-hand side.
        if (code == EV_BAR_DIRECTION) column = clampi(current_layer->buttons.current, 0, 1);
        if (code == EV_TOGGLE_DIRECTION && pressed(e.bits, 0x0C)) column = 1 - column;
        if ((code == EV_BAR_DIRECTION || code == EV_SLIDER_DIRECTION || code == EV_TOGGLE_DIRECTION) &&
            pressed(e.bits, 0x03)) {
            // The bar event shows that the focus is on the buttons, whatever row was noted last.
            // Up then gives 5, and Down gives 7, which wraps to 0.
            if (code == EV_BAR_DIRECTION) row = GAMEPLAY_BUTTON_ROW;
            options_move_gameplay_focus(&row, row + (pressed(e.bits, 0x01) ? -1 : 1), column);
            continue;
        }
        if (code == EV_TOGGLE_DIRECTION && pressed(e.bits, 0x0C)) {
            // The row stays as it is; the swapped column alone moves the focus across.
            options_move_gameplay_focus(&row, row, column);
            continue;
        }
        switch (code) {
            case EV_SLIDER_FOCUS:
                row = GAMEPLAY_SLIDER_ROW;
                ui_set_buttons_active(0, 0);
                break;
            case EV_SLIDER_CHANGED: imgbutton_set_picture(0, slot + 17 + slider_get_value(0)); break;
            // Here cancel and select only move the focus to the buttons, while in the camera and
            // weather panels they choose Cancel or OK.
            case EV_SLIDER_CANCEL:
            case EV_SLIDER_SELECT: options_move_gameplay_focus(&row, GAMEPLAY_BUTTON_ROW, column); break;
            case EV_CANCEL_LAST: ui_begin_close_panel(); return;
            case EV_CHOSEN:
                if (e.index == OK_BUTTON) {
                    for (int32_t column_k = 0; column_k < 2; ++column_k) {
                        const int32_t first = column_k == 0 ? 2 : 7;
                        // Five toggles are read from each group of six.
                        for (int32_t r = 0; r < 5; ++r)
                            pref(first + ROW_WORD[r]) = toggle_get_state(column_k * 6 + r) == 0 ? 1u : 0u;
                    }
                    static constexpr uint32_t MINUTES[3] = {5, 10, 15};
                    pref(PREF_QUARTER_MINUTES) = MINUTES[clampi(slider_get_value(0), 0, 2)];
                }
                ui_close_panel();
                return;
            default: break;
        }
    }
}

// --- sound ----------------------------------------------------------------------------------------

void options_sound_panel(int32_t slot, int32_t, int32_t owner) {
    if (!open_options_panel(slot, 0, 0, owner, {119, 250, 66, 32}, {217, 250, 120, 32})) return;
    static constexpr int16_t SCALE_Y[3] = {64, 112, 160};
    // Parallel to SCALE_Y: sliders 0, 1 and 2 hold words 13, 14 and 17.
    static constexpr int32_t WORD[3] = {13, 14, 17};
    for (int32_t r = 0; r < 3; ++r) {
        const int32_t s = slider_create(40, SCALE_Y[r], 150, 4, 30, SCALE_Y[r] - 4, 160, 28, 15, slot + PART_KNOB,
                                        slot + PART_KNOB_HOT);
        slider_set_value(s, clampi(int32_t(pref(WORD[r])), 0, 15));
    }
    const int32_t t = toggle_create(66, 214, 92, 22, 66, 214, 92, 22, slot + 7, slot + 9, slot + 6, slot + 8);
    // Reversed as in the game play panel: a word of 0 gives state 1.
    toggle_set_state(t, pref(PREF_PLAY_BY_PLAY) == 0 ? 1 : 0);
    // One bar per slider, created in the same order, so bar and slider share an index. They stand
    // at x 242, 281 and 320, and the same formula is used when a bar moves.
    for (int32_t k = 0; k < 3; ++k) {
        const int32_t x = 242 + 39 * k;
        const int32_t y = level_bar_y(slider_get_value(k));
        imgbutton_create(slot + 5, -1, x, y, 30, 132, x, y, 30, 132);
    }
    // Rows 0 to 2 are the sliders, 3 the toggle and 4 the buttons.
    int32_t row = 4;
    ScreenEvent e{};
    while (!menu_quit_flag) {
        const uint16_t code = ui_screen_frame(&e);
        if ((code == EV_BAR_DIRECTION || code == EV_SLIDER_DIRECTION || code == EV_TOGGLE_DIRECTION) &&
            pressed(e.bits, 0x03)) {
            // A bar event means the focus is on the buttons, so the move is counted from row 4.
            if (code == EV_BAR_DIRECTION) row = 4;
            const int32_t before = row;
            int32_t next = row + (pressed(e.bits, 0x01) ? -1 : 1);
            // The rows wrap both ways: Up from row 0 gives 4 and Down from row 4 gives 0.
            if (next < 0) next = 4;
            if (next > 4) next = 0;
            ui_clear_hot_widgets();
            row = next;
            if (row <= 2) slider_set_hot(row, 1);
            if (row == 3) toggle_set_hot(0, 1);
            // The buttons are activated only on arrival from another row.
            if (row == 4 && before != 4) ui_set_buttons_active(1, 0);
            if (row != 4) ui_set_buttons_active(0, 0);
            continue;
        }
        switch (code) {
            case EV_SLIDER_FOCUS:
                // The hot slider's index is also its row number.
                row = slider_find_hot();
                ui_set_buttons_active(0, 0);
                break;
            case EV_SLIDER_CHANGED: {
                const int32_t s = slider_find_hot();
                // The check covers -1 and other indices without a bar.
                if (s >= 0 && s < 3) {
                    const int32_t x = 242 + 39 * s;
                    imgbutton_move(s, x, level_bar_y(slider_get_value(s)));
                }
                // Both volumes are applied on each slider change, before OK; the preference words
                // are still untouched.
                pcfluff_set_music_volume(slider_get_value(1));
                pcfluff_set_effects_volume(slider_get_value(2));
                break;
            }
            case EV_CANCEL_LAST: ui_begin_close_panel(); return;
            case EV_CHOSEN:
                if (e.index == OK_BUTTON) {
                    // Stores all three levels and the reversed toggle together; a cancel leaves
                    // the words as they were.
                    for (int32_t r = 0; r < 3; ++r) pref(WORD[r]) = uint32_t(slider_get_value(r));
                    pref(PREF_PLAY_BY_PLAY) = toggle_get_state(0) == 0 ? 1u : 0u;
                }
                ui_close_panel();
                return;
            default: break;
        }
    }
}
