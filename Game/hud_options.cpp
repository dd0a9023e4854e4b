// The pause menu's options screen: the menu user's side changes its own game options and the
// shared camera and sound settings on a copy, which OK stores and applies and cancel forgets.
#include <cstdint>
#include <cstdio>

#include "Game/engine.h"
#include "leaguedb/season.h"

// Lets the menu user change game options on a working copy held in this array, so nothing outside
// it changes until OK. hud_options_begin must run first: it picks the side, fills the copy from
// the stored words and puts the cursor on the first item. hud_options_menu then draws one frame
// per call from the copy and afterwards handles the input, so a change shows in the next frame. It
// returns 7 while the screen stays open and 1, the pause menu, once it is left.
int8_t OptionsValues[OPT_VALUE_COUNT] = {};

namespace {

// Cursor values beyond the twelve items.
constexpr int8_t CURSOR_OK = 12;
constexpr int8_t CURSOR_CANCEL = 13;
constexpr int8_t CURSOR_EDIT_FIRST = 14;  // 14-18 edit items 6, 7, 8, 10, 11
// Leads from an edit cursor back to its item: cursor 17 is entry 3, item 10. The arithmetic in
// hud_options_menu that starts an edit must agree with this order.
constexpr int8_t EDITED_ITEM[5] = {6, 7, 8, 10, 11};
// Which working value each item shows.
constexpr int32_t ITEM_VALUE[12] = {OPT_FATIGUE,     OPT_INJURIES,     OPT_CATCH,       OPT_PENALTIES,
                                    OPT_AUTOSUB,     OPT_COACHMODE,    OPT_CAMERA_POS,  OPT_CAMERA_HEIGHT,
                                    OPT_CAMERA_DIST, OPT_PLAY_BY_PLAY, OPT_CROWD_LEVEL, OPT_EFFECTS_LEVEL};
// The side's five words in word order from its first: coach mode, penalties, injuries,
// auto-substitution, fatigue.
constexpr int32_t SIDE_WORD_VALUE[5] = {OPT_COACHMODE, OPT_PENALTIES, OPT_INJURIES, OPT_AUTOSUB, OPT_FATIGUE};

// A position for the 640 x 480 screen, measured from the panel's corner; half() scales it for the
// small screen.
struct Place {
    int16_t x, y;
};
constexpr Place HIGHLIGHT_AT[12] = {{22, 144},  {20, 164},  {22, 186},  {22, 248},  {22, 268},  {22, 288},
                                    {268, 144}, {268, 166}, {268, 186}, {268, 248}, {268, 270}, {268, 290}};
constexpr Place VALUE_AT[12] = {{164, 146}, {164, 167}, {164, 188}, {164, 250}, {164, 270}, {164, 290},
                                {362, 147}, {362, 168}, {362, 188}, {427, 250}, {427, 270}, {427, 292}};
constexpr const char* CAMERA_POSITIONS[8] = {"Back",  "Back-Right",  "Left",  "Front-Left",
                                             "Front", "Front-Right", "Right", "Back-Right"};
constexpr const char* CAMERA_HEIGHTS[3] = {"Low", "Medium", "High"};
constexpr const char* CAMERA_DISTANCES[3] = {"Near", "Medium", "Far"};

constexpr int32_t SLOT_PANEL = 0;
constexpr int32_t SLOT_OK = 1;
constexpr int32_t SLOT_CANCEL = 2;
constexpr int32_t SLOT_CHECK = 3;
// Slots 4 to 15 hold the highlights of items 0 to 11, so the load order in load_pictures must
// follow the item numbers.
constexpr int32_t SLOT_FIRST_HIGHLIGHT = 4;

// Returns a reference, so callers change the working copy through it.
int8_t& value(int32_t which) { return OptionsValues[which]; }
bool low() { return ScreenWidth < 640; }
// Rounds down for these positions: 147 becomes 73.
int32_t half(int32_t v) { return low() ? v / 2 : v; }
int32_t panel_x() { return low() ? 36 : 73; }
int32_t panel_y() { return low() ? 30 : 60; }

ControllerBits pressed() {
    if (MenuController < 0 || MenuController >= MAX_CONTROLLERS) return 0;
    // Gives all the newly pressed buttons at once as a set of bits, and an empty set when nobody
    // owns the menu.
    return ControllerInput[MenuController] & ~ControllerPrevInput[MenuController];
}

int32_t clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }
uint32_t& word(int32_t n) { return statdb_prefs.w[n]; }

void load_pictures() {
    if (low())
        winddraw_load_art(16, 48, "art\\optionsl.pcx", "art\\optb0l.pcx", "art\\optb1l.pcx", "art\\optxl.pcx",
                          "art\\optfatl.pcx", "art\\optinjl.pcx", "art\\optcatl.pcx", "art\\optpenl.pcx",
                          "art\\optsubl.pcx", "art\\optcoacl.pcx", "art\\optcampl.pcx", "art\\optcamhl.pcx",
                          "art\\optcamdl.pcx", "art\\optpbpl.pcx", "art\\optcrol.pcx", "art\\optsfxl.pcx");
    else
        winddraw_load_art(16, 48, "art\\optionsh.pcx", "art\\optb0h.pcx", "art\\optb1h.pcx", "art\\optxh.pcx",
                          "art\\optfath.pcx", "art\\optinjh.pcx", "art\\optcath.pcx", "art\\optpenh.pcx",
                          "art\\optsubh.pcx", "art\\optcoach.pcx", "art\\optcamph.pcx", "art\\optcamhh.pcx",
                          "art\\optcamdh.pcx", "art\\optpbph.pcx", "art\\optcroh.pcx", "art\\optsfxh.pcx");
}

// A value's text, centred in its box, over its one-pixel shadow.
void value_text(int32_t item, const char* text) {
    const int32_t x = panel_x() + half(VALUE_AT[item].x), y = panel_y() + half(VALUE_AT[item].y);
    const bool level = item == 10 || item == 11;
    // The width of the box in which the text is centred: narrow for the two levels, wider for the
    // catch setting and widest for the camera names.
    const int32_t w = level ? (low() ? 8 : 16) : item == 2 ? (low() ? 42 : 84) : (low() ? 55 : 110);
    const int32_t h = low() ? 6 : 13;
    gamefont_draw_centred(x - 1, y + 1, w, h, 192, 1, 0, "%s", text);
    gamefont_draw_centred(x, y, w, h, 97, 1, 0, "%s", text);
}

void draw_item(int32_t item) {
    const int32_t v = value(ITEM_VALUE[item]);
    char text[8];
    switch (item) {
        case 2: value_text(item, v ? "Advanced" : "Normal"); return;
        // The stored word may hold anything, so the index is limited here before it reaches the
        // table of names.
        case 6: value_text(item, CAMERA_POSITIONS[clamp(v, 0, 7)]); return;
        case 7: value_text(item, CAMERA_HEIGHTS[clamp(v, 0, 2)]); return;
        case 8: value_text(item, CAMERA_DISTANCES[clamp(v, 0, 2)]); return;
        case 10:
        case 11:
            // Levels are kept as 0 to 15 and shown as 1 to 16.
            std::snprintf(text, sizeof text, "%d", v + 1);
            value_text(item, text);
            return;
        default: break;
    }
    // The remaining items are switches: a check mark for any value but zero, nothing for zero.
    if (v)
        winddraw_blit_art(SLOT_CHECK, panel_x() + half(VALUE_AT[item].x) + 1,
                          panel_y() + half(VALUE_AT[item].y) + (low() ? 2 : 1), 1);
}

void move_cursor(ControllerBits edge) {
    int8_t& cursor = value(OPT_CURSOR);
    // While a value is being edited, up and down change it instead of moving the cursor, and left
    // and right do nothing. Only button A ends the edit.
    if (cursor >= CURSOR_EDIT_FIRST) {
        const int32_t which = cursor - CURSOR_EDIT_FIRST;
        const int32_t target = ITEM_VALUE[EDITED_ITEM[which]];
        // The highest value of each edited item: 7 for the camera position, 2 for its height and
        // distance, 15 for the two sound levels.
        const int32_t top = which == 0 ? 7 : which <= 2 ? 2 : 15;
        int32_t step = 0;
        // Up goes towards the start of a list of names but raises a sound level, hence the
        // opposite signs.
        if (edge & JOY_UP) step = which <= 2 ? -1 : 1;
        if (edge & JOY_DOWN) step = which <= 2 ? 1 : -1;
        // Values stop at their ends and do not wrap: up at level 15 leaves it at 15.
        value(target) = int8_t(clamp(value(target) + step, 0, top));
        return;
    }
    if (edge & JOY_UP) {
        // Items 0 to 5 form the left column and 6 to 11 the right one. The tops, 0 and 6, are left
        // out, so the cursor stops there and does not slip from 6 into the other column.
        if ((cursor >= 1 && cursor <= 5) || (cursor >= 7 && cursor <= 11))
            --cursor;
        else if (cursor == CURSOR_OK)
            cursor = 5;
        else if (cursor == CURSOR_CANCEL)
            cursor = 11;
    } else if (edge & JOY_DOWN) {
        if ((cursor >= 0 && cursor <= 4) || (cursor >= 6 && cursor <= 10))
            ++cursor;
        else if (cursor == 5)
            cursor = CURSOR_OK;
        else if (cursor == 11)
            cursor = CURSOR_CANCEL;
    } else if (edge & JOY_LEFT) {
        // The columns are six apart, so left from item 8 lands on item 2 in the same row.
        if (cursor >= 6 && cursor <= 11)
            cursor = int8_t(cursor - 6);
        else if (cursor == CURSOR_CANCEL)
            cursor = CURSOR_OK;
    } else if (edge & JOY_RIGHT) {
        if (cursor >= 0 && cursor <= 5)
            cursor = int8_t(cursor + 6);
        else if (cursor == CURSOR_OK)
            cursor = CURSOR_CANCEL;
    }
}

void store() {
    // Anything but 1 counts as the home side, as in hud_options_begin.
    const int32_t side = value(OPT_SIDE) == 1 ? 1 : 0;
    const int32_t first = side == 0 ? PREF_HOME_COACH : PREF_AWAY_COACH;
    // Only the chosen side's five words are written; the other side's options stay as they are.
    for (int32_t k = 0; k < 5; ++k) word(first + k) = uint32_t(value(SIDE_WORD_VALUE[k]));
    Teams[side].CoachMode = value(OPT_COACHMODE);
    Teams[side].AutoSub = value(OPT_AUTOSUB);
    CatchControl = value(OPT_CATCH);
    // Must be read before the next line overwrites it, or the comparison at the end would never
    // find a change.
    const uint32_t old_position = word(PREF_CAMERA_MODE);
    word(PREF_CAMERA_MODE) = uint32_t(value(OPT_CAMERA_POS));
    word(PREF_CAMERA) = uint32_t(value(OPT_CAMERA_HEIGHT));
    word(PREF_CAMERA2) = uint32_t(value(OPT_CAMERA_DIST));
    word(PREF_PLAY_BY_PLAY) = uint32_t(value(OPT_PLAY_BY_PLAY));
    // The preference is stored in any case, but the running setting changes only while the
    // announcer is running.
    if (gamesnd_announcer_running()) PlayByPlayOn = value(OPT_PLAY_BY_PLAY);
    word(PREF_CROWD_LEVEL) = uint32_t(value(OPT_CROWD_LEVEL));
    word(PREF_EFFECTS_LEVEL) = uint32_t(value(OPT_EFFECTS_LEVEL));
    // These calls are given no values, so they come after the words they are to apply have been
    // stored.
    gamesnd_apply_levels();
    camera_apply_height();
    camera_apply_distance();
    // The camera mode is set again only when the position has changed, so OK without a change does
    // not disturb the current camera.
    if (word(PREF_CAMERA_MODE) != old_position) {
        CameraMode = int32_t(word(PREF_CAMERA_MODE));
        camera_set_mode(CameraMode);
    }
}

}  // namespace

void hud_options_begin(int32_t team) {
    const int32_t side = team == 1 ? 1 : 0;
    const int32_t first = side == 0 ? PREF_HOME_COACH : PREF_AWAY_COACH;
    // The cursor still holds OK or cancel from the last visit, so without this the screen would
    // open on that button.
    value(OPT_CURSOR) = 0;
    value(OPT_SIDE) = int8_t(side);
    // The copy holds signed bytes, so just the low eight bits of a word survive: 300 would become
    // 44. The settings offered here are far below that limit.
    for (int32_t k = 0; k < 5; ++k) value(SIDE_WORD_VALUE[k]) = int8_t(word(first + k));
    value(OPT_CATCH) = int8_t(CatchControl);
    value(OPT_CAMERA_POS) = int8_t(word(PREF_CAMERA_MODE));
    value(OPT_CAMERA_HEIGHT) = int8_t(word(PREF_CAMERA));
    value(OPT_CAMERA_DIST) = int8_t(word(PREF_CAMERA2));
    value(OPT_PLAY_BY_PLAY) = int8_t(word(PREF_PLAY_BY_PLAY));
    value(OPT_CROWD_LEVEL) = int8_t(word(PREF_CROWD_LEVEL));
    value(OPT_EFFECTS_LEVEL) = int8_t(word(PREF_EFFECTS_LEVEL));
}

int32_t hud_options_menu() {
    if (winddraw_art_count() == 0) load_pictures();
    const ControllerBits edge = pressed();
    // A copy taken before the input is handled, so the whole frame is drawn for one cursor
    // position.
    const int8_t cursor = value(OPT_CURSOR);
    const bool a = (edge & JOY_BUTTON_A) != 0;

    winddraw_blit_art(SLOT_PANEL, panel_x(), panel_y(), 1);
    if (cursor >= 0 && cursor < 12)
        winddraw_blit_art(SLOT_FIRST_HIGHLIGHT + cursor, panel_x() + half(HIGHLIGHT_AT[cursor].x),
                          panel_y() + half(HIGHLIGHT_AT[cursor].y), 1);
    if (cursor >= CURSOR_EDIT_FIRST && cursor < CURSOR_EDIT_FIRST + 5) {
        const int32_t item = EDITED_ITEM[cursor - CURSOR_EDIT_FIRST];
        const bool level = item == 10 || item == 11;
        // Marks the box of the value being edited. It is filled before the items are drawn, so
        // that the text lands on top of it.
        winddraw_fill_rect(panel_x() + half(VALUE_AT[item].x), panel_y() + half(VALUE_AT[item].y),
                           level ? half(16) : half(110), half(13), 102);
    }
    for (int32_t item = 0; item < 12; ++item) draw_item(item);
    const int32_t ok_frame = cursor == CURSOR_OK ? (a ? 2 : 1) : 0;
    const int32_t cancel_frame = cursor == CURSOR_CANCEL ? (a ? 2 : 1) : 0;
    // The two buttons are placed from the screen's corner, not from the panel's like the items.
    winddraw_blit_art_frame(SLOT_OK, ok_frame, 3, half(234), half(377), 1);
    winddraw_blit_art_frame(SLOT_CANCEL, cancel_frame, 3, half(377), half(377), 1);

    // A is handled first and returns, so a direction pressed in the same frame is ignored.
    if (a) {
        int8_t& c = value(OPT_CURSOR);
        if ((c >= 0 && c <= 5) || c == 9) {
            int8_t& v = value(ITEM_VALUE[c]);
            // Any value but zero counts as on and becomes 0.
            v = v ? 0 : 1;
        } else if (c == 6 || c == 7 || c == 8) {
            // Starts an edit: items 6, 7 and 8 become cursors 14, 15 and 16.
            c = int8_t(CURSOR_EDIT_FIRST + c - 6);
        } else if (c == 10 || c == 11) {
            // Item 9 is a switch and has no edit cursor, so one more is taken off: items 10 and 11
            // become 17 and 18.
            c = int8_t(CURSOR_EDIT_FIRST + c - 7);
        } else if (c >= CURSOR_EDIT_FIRST && c < CURSOR_EDIT_FIRST + 5) {
            // Ends the edit and returns the cursor to its item. The new value is kept in the copy,
            // not yet stored.
            c = EDITED_ITEM[c - CURSOR_EDIT_FIRST];
        } else if (c == CURSOR_CANCEL) {
            // Leaves without storing; the changed copy is overwritten when hud_options_begin next
            // runs.
            return 1;
        } else if (c == CURSOR_OK) {
            store();
            return 1;
        }
        return 7;
    }
    move_cursor(edge);
    return 7;
}
