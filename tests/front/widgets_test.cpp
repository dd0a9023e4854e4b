/*
 * Drives the front end's widgets (text lists, sliders, toggles, image buttons, list boxes and edit
 * fields) one simulated frame at a time and checks the event code, the item index and the widget
 * state that follow. Widgets are made on the shared `screen_layer`, and a test feeds them through
 * `frame()`, where the key handler may place the pointer before the hit test, or through `at()`,
 * which puts the pointer down directly. Which widget is hot, the pointer and the repeat timers
 * carry over from frame to frame, so the order of the calls within a test matters. Every frame
 * lasts one fixed step, which lets the repeat and flash tests count exact frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "front/front_end.h"
#include "front/pcfluff.h"
#include "front/ui.h"
#include "front/widgets.h"
#include "platform/display.h"
#include "platform/fileio.h"
#include "platform/font.h"
#include "platform/menu_flags.h"
#include "platform/timer.h"
#include "tests/front/blank_screen.h"

namespace {

// One bit per input, so that `frame()` and `at()` can OR the fresh presses and the held keys into
// `raw_input_bits`.
constexpr uint32_t UP = 0x01, DOWN = 0x02, LEFT = 0x04, RIGHT = 0x08, SELECT = 0x10, CANCEL = 0x20;

// A screen layer with a work buffer; frames run the key handler, then the hit test at the pointer
// it placed, as the front end's poll does.
class Widgets : public ::testing::Test {
protected:
    // The table tests also call this by hand for each case, so it must put back whatever an
    // earlier case could leave behind: repeat timers, the last typed key and the layer's button
    // counts. Pinning DT to UI_STEP makes every repeat threshold a fixed number of frames.
    void SetUp() override {
        gmtest::blank_screen(screen);
        screen_layer.buttons.active = 0;
        screen_layer.buttons.count = 0;
        DT = UI_STEP;
        scroll_repeating = 0;
        scroll_repeat_timer = 0;
        pcfluff_last_key = 0;
        pcfluff_set_font(0, 1);
    }
    // Must stand being run twice in a row: a table test calls it after its last case, and the
    // framework calls it once more at the end of the test.
    void TearDown() override {
        ui_free_layer_lists(&screen_layer);
        ui_init_layer(&screen_layer);
        font_free_all();
        datapath_reset();
        // Drawing lands in the fixture's own `screen`, so the display state is reset before that
        // buffer is destroyed.
        display_state = DisplayState{};
        pcfluff_last_key = 0;
    }
    // For the tests that draw or edit text. TearDown frees all fonts and resets the data path, so
    // a test that calls TearDown itself has to load the font again.
    static void load_font() {
        datapath_reset();
        datapath_push_root(GM_DATA_DIR "/");
        font_load("front\\font\\FONT16.FNT", 0);
        pcfluff_set_font(0, 1);
    }
    // One frame: `edge` pressed this frame on top of `held`.
    uint16_t frame(uint32_t edge, uint32_t held = 0) {
        // Each call counts as a new input frame. The fresh press goes to the widgets as `edge`,
        // while a held key shows only in `raw_input_bits`; that is how a repeat is told from a new
        // press.
        ++ui_input_frame;
        raw_input_bits = edge | held;
        ui_key_widgets(edge, &px, &py);
        // Cleared every frame, so an index read afterwards cannot be left over from an earlier
        // answer.
        index = -1;
        return ui_hit_widgets(&screen_layer, &index, px, py, edge);
    }
    // A frame with the pointer at a given place. The key handler is skipped, since it could move
    // the pointer away from the spot under test.
    uint16_t at(int32_t x, int32_t y, uint32_t edge, uint32_t held = 0) {
        ++ui_input_frame;
        raw_input_bits = edge | held;
        px = x;
        py = y;
        index = -1;
        return ui_hit_widgets(&screen_layer, &index, px, py, edge);
    }
    // Counts pixels of one colour in a rectangle whose right and bottom edges are left out; the
    // screen is 640 bytes to a row.
    int32_t count_colour(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t c) const {
        int32_t n = 0;
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = x0; x < x1; ++x) n += screen[size_t(y) * 640 + size_t(x)] == c;
        return n;
    }
    TextList& list(int32_t i) { return screen_layer.text_lists[i]; }
    // Rows are 14 pixels high, so the list is made exactly `rows` rows tall with its first row at
    // y 50. Returns the list's index in the layer.
    int32_t make_list(int32_t items, int32_t rows) {
        const int32_t i = flufflis_create(100, 50, 200, rows * 14, 0, 0, 0, 0);
        for (int32_t k = 0; k < items; ++k) flufflis_add_item(i, ("ITEM " + std::to_string(k)).c_str());
        return i;
    }

    std::vector<uint8_t> screen;
    // The pointer persists between calls: a `frame()` after an `at()` starts from where `at()`
    // left it.
    int32_t px = 0, py = 0;
    int16_t index = -1;
};

// --- text lists -----------------------------------------------------------------------------------

TEST_F(Widgets, TextListKeysMoveTheSelectionWithinTheItems) {
    struct Case {
        const char* what;
        int32_t items, rows, start, top;
        uint32_t key;
        uint16_t code;
        int32_t selection, new_top;
    };
    // With ten rows the bottom row shows item top + 9. Down from item 9 with top 0 therefore
    // selects 10 and scrolls top to 1, and item 24 with top 15 is already the end. Down at the end
    // of a list shorter than its rows answers EV_LIST_DIRECTION, while the end of a full list
    // answers 0.
    const Case cases[] = {
        {"down past the last of a short list", 3, 10, 2, 0, DOWN, EV_LIST_DIRECTION, 2, 0},
        {"up from the first item", 3, 10, 0, 0, UP, 0, 0, 0},
        {"down inside the rows", 3, 10, 0, 0, DOWN, EV_LIST_MOVED, 1, 0},
        {"down from the bottom row scrolls", 25, 10, 9, 0, DOWN, EV_LIST_MOVED, 10, 1},
        {"up from the top row scrolls", 25, 10, 5, 5, UP, EV_LIST_MOVED, 4, 4},
        {"down at the last item", 25, 10, 24, 15, DOWN, 0, 24, 15},
    };
    for (const Case& c : cases) {
        SetUp();
        const int32_t i = make_list(c.items, c.rows);
        // Set directly, so that a case can start from any pairing of top and selection without a
        // call that would adjust the one to the other.
        list(i).top = int16_t(c.top);
        list(i).selection = int16_t(c.start);
        flufflis_set_hot(i, 1);
        EXPECT_EQ(frame(c.key), c.code) << c.what;
        EXPECT_EQ(list(i).selection, c.selection) << c.what;
        EXPECT_EQ(list(i).top, c.new_top) << c.what;
        if (c.code == EV_LIST_MOVED) {
            EXPECT_EQ(index, c.selection) << c.what;
        }
        TearDown();
    }
}

TEST_F(Widgets, HeldKeysRepeatAndScrollingIsPaced) {
    const int32_t i = make_list(25, 10);
    flufflis_set_hot(i, 1);
    // The key handler alone: the first repeat after 32,760 units held, then after the reset hold.
    std::vector<int32_t> moves;
    TextList& l = list(i);
    int32_t x = 0, y = 0;
    for (int32_t f = 0; f < 50; ++f) {
        ++ui_input_frame;
        raw_input_bits = DOWN;
        flufflis_key(&l, f == 0 ? DOWN : 0, &x, &y);
        // No hit test runs here to take the new row over, so the selection stays put and a move
        // shows as a pointer placed off the selected row.
        if (y != l.y + 14 * (l.selection - l.top)) moves.push_back(f);
    }
    // At 1,092 units a frame, the figure the flash test counts with, 32,760 units are 30 frames:
    // the press moves at frame 0, the first repeat comes at frame 31 and the later ones 7 frames
    // apart.
    EXPECT_EQ(moves, (std::vector<int32_t>{0, 31, 38, 45}));

    // Whole frames, where the hit tests of two lists look at the held key as well: the same pace.
    const int32_t other = flufflis_create(400, 300, 150, 3 * 14, 0, 0, 0, 0);
    ASSERT_NE(other, i);
    l.selection = l.top = 0;
    flufflis_set_hot(i, 1);
    // Clears the repeat state left by the first loop; otherwise the second count would not start
    // from a fresh press.
    ui_set_repeat_state(0, 0);
    std::vector<int32_t> frame_moves;
    int32_t last = l.selection;
    for (int32_t f = 0; f < 50; ++f) {
        frame(f == 0 ? DOWN : 0, DOWN);
        if (l.selection != last) frame_moves.push_back(f);
        last = l.selection;
    }
    EXPECT_EQ(frame_moves, (std::vector<int32_t>{0, 31, 38, 45}));

    // A pointer held below the rows scrolls at once, then every 8,736 units.
    std::vector<int32_t> scrolls;
    for (int32_t f = 0; f < 20; ++f)
        if (at(l.x + 5, l.y + l.h + 3, 0) == EV_LIST_MOVED) scrolls.push_back(f);
    // 8,736 units are 8 frames of 1,092. Three scrolls take top from 0 to 3 and leave the
    // selection on the bottom row, 3 + 9 = 12.
    EXPECT_EQ(scrolls, (std::vector<int32_t>{0, 8, 16}));
    EXPECT_EQ(l.top, 3);
    EXPECT_EQ(l.selection, 12);
}

TEST_F(Widgets, SelectOnAColdListTakesTheRowUnderThePointer) {
    const int32_t i = make_list(25, 10);
    list(i).top = 3;
    EXPECT_EQ(at(110, 50 + 4 * 14 + 3, 0), 0);  // no select: nothing
    // y is 109, which is 59 pixels below the list's top edge: 59 / 14 gives row 4, and with top 3
    // that is item 7.
    EXPECT_EQ(at(110, 50 + 4 * 14 + 3, SELECT), EV_LIST_FOCUS);
    EXPECT_EQ(index, 7);
    EXPECT_TRUE(list(i).hot);
    EXPECT_EQ(frame(DOWN), EV_LIST_MOVED);
    EXPECT_EQ(list(i).selection, 8);

    // Below the last item of a short list the selection is the last item, never past it.
    const int32_t j = flufflis_create(400, 50, 200, 140, 0, 0, 0, 0);
    for (const char* name : {"A", "B", "C"}) flufflis_add_item(j, name);
    EXPECT_EQ(at(410, 50 + 8 * 14 + 3, SELECT), EV_LIST_FOCUS);
    EXPECT_FALSE(list(i).hot);  // the other list gave up the focus
    EXPECT_EQ(list(j).selection, 2);
    EXPECT_EQ(index, 2);
}

TEST_F(Widgets, CancelOnAHotListAnswersFromAnywhere) {
    const int32_t i = make_list(25, 10);
    flufflis_select_row(i, 12);
    flufflis_set_hot(i, 1);
    // Selecting a row scrolls just far enough to show it at the bottom: 12 - 9 = 3.
    EXPECT_EQ(list(i).top, 3);
    EXPECT_EQ(frame(CANCEL), EV_LIST_CANCEL);  // the pointer on the selection's row
    EXPECT_EQ(index, 12);
    // The list covers x 100 to 300 and y 50 to 190, so these points lie to the right and below, in
    // the screen's corner, straight above and straight below it.
    for (auto [x, y] : {std::pair{500, 400}, std::pair{0, 0}, std::pair{150, 20}, std::pair{150, 300}}) {
        EXPECT_EQ(at(x, y, CANCEL), EV_LIST_CANCEL) << x << "," << y;
        EXPECT_EQ(index, 12);
    }
    flufflis_set_hot(i, 0);
    EXPECT_EQ(at(110, 60, CANCEL), 0);
}

// The 64 items of `make_list` fill the first block, and the 65th doubles it to 128. The items then
// live at a new address, so a pointer into them must not be kept across an add. Clearing drops the
// count but keeps the capacity.
TEST_F(Widgets, ItemsGrowBySixtyFourAndLongTextsAreCut) {
    const int32_t i = make_list(64, 10);
    EXPECT_EQ(list(i).capacity, 64);
    TextListItem* first = list(i).items;
    flufflis_add_item(i, std::string(60, 'Q').c_str());
    EXPECT_EQ(list(i).capacity, 128);
    EXPECT_EQ(list(i).count, 65);
    EXPECT_NE(list(i).items, first);
    for (int32_t k = 0; k < 64; ++k) ASSERT_EQ(std::string(list(i).items[k].text), "ITEM " + std::to_string(k));
    EXPECT_EQ(std::string(list(i).items[64].text), std::string(39, 'Q'));
    flufflis_clear(i);
    EXPECT_EQ(list(i).count, 0);
    EXPECT_EQ(list(i).capacity, 128);
    ui_free_layer_lists(&screen_layer);
    EXPECT_EQ(screen_layer.text_list_count, 0);
}

TEST_F(Widgets, RowsAreDrawnInTheirOwnColour) {
    load_font();
    const int32_t i = make_list(3, 10);
    flufflis_set_font(i, 0, 1);
    flufflis_set_item_colour(i, 1, 3);
    flufflis_draw_all(screen_layer.text_lists, screen_layer.text_list_count);
    // Row r spans y 50 + 14r up to 64 + 14r, so row 1 is 64 to 78. Checking both colours in each
    // row shows that an item's own colour neither spreads to its neighbours nor mixes with the
    // list's.
    const auto row = [&](int32_t r, uint8_t c) { return count_colour(100, 50 + r * 14, 300, 64 + r * 14, c); };
    EXPECT_GT(row(0, 1), 0);
    EXPECT_EQ(row(0, 3), 0);
    EXPECT_GT(row(1, 3), 0);
    EXPECT_EQ(row(1, 1), 0);
    EXPECT_GT(row(2, 1), 0);
    EXPECT_EQ(row(2, 3), 0);
}

// --- sliders, toggles, image buttons, list boxes -------------------------------------------------

TEST_F(Widgets, SliderStepsFollowTheKeysWithinItsRange) {
    // Refused with -1: a slider with no steps, and one 3 pixels wide for 4 steps, which leaves
    // less than a pixel for each.
    EXPECT_EQ(slider_create(90, 40, 144, 24, 90, 40, 144, 24, 0, 1, 2), -1);
    EXPECT_EQ(slider_create(90, 40, 3, 24, 90, 40, 3, 24, 4, 1, 2), -1);
    const int32_t s = slider_create(90, 40, 144, 24, 90, 40, 144, 24, 4, -1, -1);
    ASSERT_EQ(s, 0);
    slider_set_value(s, 1);
    slider_set_value(s, 5);  // out of range: ignored
    EXPECT_EQ(slider_get_value(s), 1);
    EXPECT_EQ(at(100, 50, SELECT), EV_SLIDER_FOCUS);
    EXPECT_EQ(frame(RIGHT), EV_SLIDER_CHANGED);
    EXPECT_EQ(index, 2);
    // 144 pixels over 4 steps is 36 a step, so value 2 puts the pointer at 90 + 72 = 162.
    EXPECT_EQ(px, 90 + 36 * 2);
    slider_set_value(s, 4);
    // At the end of the range the key changes nothing and is answered as a direction, just like
    // Up, which a slider has no use for.
    EXPECT_EQ(frame(RIGHT), EV_SLIDER_DIRECTION);
    EXPECT_EQ(slider_get_value(s), 4);
    EXPECT_EQ(frame(UP), EV_SLIDER_DIRECTION);
    EXPECT_EQ(frame(SELECT), EV_SLIDER_SELECT);
    EXPECT_EQ(frame(CANCEL), EV_SLIDER_CANCEL);

    // Held Left: one step at once, the next after the repeat threshold, then after the reset.
    std::vector<int32_t> steps;
    for (int32_t f = 0; f < 40; ++f)
        if (frame(f == 0 ? LEFT : 0, LEFT) == EV_SLIDER_CHANGED) steps.push_back(f);
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps[0], 0);
    EXPECT_GT(steps[1], 8);  // not every frame
    // The value was 4 when the hold began and each reported change must have taken off exactly
    // one.
    EXPECT_EQ(slider_get_value(s), 4 - int32_t(steps.size()));
}

TEST_F(Widgets, ToggleFlipsOnSelectWhileHot) {
    const int32_t t = toggle_create(40, 80, 92, 22, 40, 80, 92, 22, 1, 2, 3, 4);
    EXPECT_EQ(at(45, 85, SELECT), 0);  // never takes the focus by itself
    toggle_set_hot(t, 1);
    EXPECT_EQ(frame(SELECT), EV_TOGGLE_CHANGED);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(frame(SELECT), EV_TOGGLE_CHANGED);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(frame(DOWN), EV_TOGGLE_DIRECTION);
    EXPECT_EQ(frame(CANCEL), EV_TOGGLE_CANCEL);
    // Only 0 and 1 are states; 2 is ignored and the toggle stays at 0.
    toggle_set_state(t, 2);
    EXPECT_EQ(toggle_get_state(t), 0);
}

TEST_F(Widgets, FlashHidesTheOverlayAfterItsFrames) {
    const int32_t b = imgbutton_create(-1, -1, 10, 10, 20, 20, 10, 10, 20, 20);
    EXPECT_EQ(screen_layer.image_buttons_visible, 1);
    ImageButton& button = *imgbutton_get(b);
    imgbutton_flash(b, 10);
    EXPECT_EQ(button.overlay_shown, 0);  // flashing alone does not show it
    imgbutton_show_overlay(b, 1);
    imgbutton_flash(b, 10);
    // 10 frames of 1,092 units. Nine draws leave 1,092 on the timer, so the overlay is still up;
    // the tenth uses them up, hides it and parks the timer at -1.
    EXPECT_EQ(button.overlay_timer, 10920);
    for (int32_t f = 0; f < 9; ++f) imgbutton_draw_all();
    EXPECT_EQ(button.overlay_shown, 1);
    imgbutton_draw_all();
    EXPECT_EQ(button.overlay_shown, 0);
    EXPECT_EQ(button.overlay_timer, -1);
    imgbutton_flash(b, 40);  // the 16-bit timer holds 30 frames
    // 40 frames would be 43,680, past the 32,767 a signed 16-bit value can hold, so the time is
    // capped at 32,760.
    EXPECT_EQ(button.overlay_timer, 30 * 1092);

    EXPECT_EQ(at(15, 15, SELECT), EV_IMAGE_CHOSEN);
    EXPECT_EQ(index, b);
    imgbutton_set_hot(b, 1);
    EXPECT_EQ(at(0, 0, CANCEL), EV_IMAGE_CANCEL);
    EXPECT_EQ(frame(LEFT), EV_IMAGE_DIRECTION);
}

TEST_F(Widgets, ListBoxOpensWithTheRowsThatFit) {
    const int32_t b = listbox_create(-1, 100, 300, 150, 20, 100, 300, 150, 20, 0);
    for (int32_t k = 0; k < 20; ++k) listbox_add_item(b, ("TEAM " + std::to_string(k)).c_str());
    EXPECT_EQ(at(110, 305, 0), 0);
    EXPECT_EQ(listbox_find_hovered(), b);
    EXPECT_EQ(at(110, 305, SELECT), EV_BOX_OPENED);
    ListBox& box = *listbox_get(b);
    // The list opens below the box, at y 300 + 20 = 320. A 480-line screen leaves 160 pixels
    // there, room for 11 whole rows of 14, or 154 pixels, although there are 20 items.
    EXPECT_EQ(box.list.rows, 11);
    EXPECT_EQ(box.list.h, 154);
    listbox_set_selection(b, 3);
    EXPECT_EQ(frame(DOWN), EV_BOX_MOVED);
    EXPECT_EQ(index, 4);
    EXPECT_EQ(at(600, 10, CANCEL), EV_BOX_CANCEL);
    EXPECT_EQ(index, 4);
    EXPECT_EQ(listbox_find_open(), b);  // the screen closes it

    const int32_t low = listbox_create(-1, 100, 470, 150, 20, 100, 470, 150, 20, 0);
    listbox_add_item(low, "ONE");
    listbox_add_item(low, "TWO");
    listbox_open(low, 1);
    // This box ends at y 490, below the screen, so no row fits: it still opens, but with an empty
    // list area.
    EXPECT_EQ(listbox_get(low)->list.rows, 0);
    EXPECT_EQ(listbox_get(low)->list.h, 0);
    ui_clear_hot_widgets();
    EXPECT_EQ(listbox_find_open(), -1);
}

// --- edit fields ----------------------------------------------------------------------------------

TEST_F(Widgets, EditFieldsSpinTypeAndTrim) {
    load_font();
    struct Case {
        const char* what;
        int32_t kind, max;
        const char* text;
        int32_t caret;
        uint32_t edge;  // a spin (Up/Down) or a move (Left/Right)
        uint32_t key;   // typed, when not 0
        uint16_t code;
        const char* after;
        int32_t caret_after;
    };
    // Typing inserts at the caret and moves it on, while a spin changes the character under the
    // caret and leaves the caret there. Behind the last character a spin first adds one: "AB" with
    // caret 2 becomes "ABA", caret still 2. Keys are Windows virtual-key codes, so 0x2E is Delete
    // and not a full stop. EV_EDIT_CHANGED does not prove that the text differs: backspace at 0
    // and a spin in a full field answer it too.
    const Case cases[] = {
        {"spin up at the end adds A", 1, 29, "AB", 2, UP, 0, EV_EDIT_CHANGED, "ABA", 2},
        {"spin down at the end adds 9", 1, 29, "AB", 2, DOWN, 0, EV_EDIT_CHANGED, "AB9", 2},
        {"spin up steps the character", 1, 29, "AB", 1, UP, 0, EV_EDIT_CHANGED, "AC", 1},
        {"spin down wraps to 9", 1, 29, "AB", 0, DOWN, 0, EV_EDIT_CHANGED, "9B", 0},
        {"type Z at caret 1", 1, 29, "ABC", 1, 0, 'Z', EV_EDIT_CHANGED, "AZBC", 2},
        {"backspace at 0", 1, 29, "ABC", 0, 0, 8, EV_EDIT_CHANGED, "ABC", 0},
        {"backspace at 2", 1, 29, "ABC", 2, 0, 8, EV_EDIT_CHANGED, "AC", 1},
        {"delete on a character", 1, 29, "ABC", 1, 0, 0x2E, EV_EDIT_CHANGED, "AC", 1},
        {"a key outside the set", 1, 29, "ABC", 1, 0, '@', 0, "ABC", 1},
        {"the quote key", 1, 29, "AB", 2, 0, 0xDE, EV_EDIT_CHANGED, "AB'", 3},
        {"enter finishes", 1, 29, "AB", 2, 0, 13, EV_EDIT_DONE, "AB", 2},
        {"home", 1, 29, "ABC", 2, 0, 0x24, EV_EDIT_CHANGED, "ABC", 0},
        {"right stops on the last character", 1, 14, "ABCDEFGHIJKLM", 12, RIGHT, 0, 0, "ABCDEFGHIJKLM", 12},
        {"end goes behind it", 1, 14, "ABCDEFGHIJKLM", 12, 0, 0x23, EV_EDIT_CHANGED, "ABCDEFGHIJKLM", 13},
        {"left moves back", 1, 14, "ABCDEFGHIJKLM", 5, LEFT, 0, 0, "ABCDEFGHIJKLM", 4},
        {"typing into a full field", 1, 3, "ABC", 3, 0, 'D', 0, "ABC", 3},
        {"spin at the full length", 1, 3, "ABC", 3, UP, 0, EV_EDIT_CHANGED, "ABC", 3},
        {"spin at the buffer's end", 1, 29, "ABCDEFGHIJKLMNOPQRSTUVWXYZABC", 29, UP, 0, EV_EDIT_CHANGED,
         "ABCDEFGHIJKLMNOPQRSTUVWXYZABC", 29},
    };
    for (const Case& c : cases) {
        SetUp();
        const int32_t f = editfield_create(100, 100, 200, 16, 100, 100, 200, 16, 0, 0, c.kind);
        editfield_set_range(f, 0, c.max);
        // `editfield_set_text` upper-cases the caller's buffer in place, so it gets a writable
        // copy and not the case's literal.
        std::string text = c.text;
        editfield_set_text(f, text.data());
        editfield_set_hot(f, 1);
        // Set last, so that neither the text nor the focus set before it can disturb the case's
        // starting caret.
        screen_layer.edit_fields[f].caret = int8_t(c.caret);
        pcfluff_last_key = c.key;
        EXPECT_EQ(frame(c.edge), c.code) << c.what;
        EXPECT_STREQ(screen_layer.edit_fields[f].text, c.after) << c.what;
        EXPECT_EQ(screen_layer.edit_fields[f].caret, c.caret_after) << c.what;
        TearDown();
        // TearDown has just freed the font, and the next case needs it again.
        load_font();
    }
}

// Spinning up from 98 with a maximum of 99 stays at 98, and spinning down at 0 stays at 0, yet
// both answer EV_EDIT_CHANGED. Setting a number clamps to the maximum itself: 500 becomes 99.
TEST_F(Widgets, NumberFieldSpinStopsBelowItsMaximum) {
    const int32_t f = editfield_create(100, 100, 40, 16, 100, 100, 40, 16, 0, 0, 0);
    editfield_set_range(f, 0, 99);
    editfield_set_number(f, 98);
    editfield_set_hot(f, 1);
    EXPECT_EQ(frame(UP), EV_EDIT_CHANGED);
    EXPECT_EQ(index, 98);
    EXPECT_EQ(editfield_get_number(f), 98);
    editfield_set_number(f, 0);
    EXPECT_EQ(frame(DOWN), EV_EDIT_CHANGED);
    EXPECT_EQ(editfield_get_number(f), 0);
    EXPECT_EQ(frame(DOWN, 0), EV_EDIT_CHANGED);
    editfield_set_number(f, 500);
    EXPECT_EQ(editfield_get_number(f), 99);
    // Cancel reaches the first field from anywhere.
    EXPECT_EQ(at(0, 0, CANCEL), EV_EDIT_CANCEL);
}

TEST_F(Widgets, EditTextIsUpperCasedAndTrimmed) {
    const int32_t f = editfield_create(100, 100, 200, 16, 100, 100, 200, 16, 0, 0, 1);
    char name[] = "Smith   ";
    editfield_set_text(f, name);
    // Upper-casing happens in the caller's own array, with its trailing spaces kept; they are
    // dropped only when the text is read back.
    EXPECT_STREQ(name, "SMITH   ");
    char out[EDIT_TEXT];
    editfield_get_text(f, out);
    EXPECT_STREQ(out, "SMITH");
    char blank[] = " ";
    editfield_set_text(f, blank);
    editfield_get_text(f, out);
    // Trimming stops at the first character, so a lone space comes back as a space and not as an
    // empty string.
    EXPECT_STREQ(out, " ");
    std::string longer(40, 'x');
    editfield_set_text(f, longer.data());
    EXPECT_EQ(std::strlen(screen_layer.edit_fields[f].text), 29u);
    // Select in the box starts editing; select again finishes.
    ui_clear_hot_widgets();
    EXPECT_EQ(at(105, 105, 0), 0);
    EXPECT_EQ(editfield_find_hovered(), f);
    // No widget is hot, so the key handler leaves the pointer where the last `at()` put it and
    // Select falls on the hovered field.
    EXPECT_EQ(frame(SELECT), EV_EDIT_FOCUS);
    EXPECT_EQ(editfield_find_hot(), f);
    EXPECT_EQ(at(105, 105, SELECT), EV_EDIT_DONE);
}

}  // namespace
