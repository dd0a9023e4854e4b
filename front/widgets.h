// The widget families of a layer: scrolling text lists, sliders, toggles, image buttons,
// drop-down list boxes and edit fields. Every call that takes an index acts on the current
// layer's table of that family.
#pragma once
#include <cstdint>

constexpr int32_t TEXT_LISTS = 5;
constexpr int32_t IMAGE_BUTTONS = 32;
constexpr int32_t SLIDERS = 20;
constexpr int32_t TOGGLES = 24;
constexpr int32_t EDIT_FIELDS = 20;
constexpr int32_t LIST_BOXES = 8;
constexpr int32_t LIST_ITEM_TEXT = 40;  // at most 39 characters and the NUL
constexpr int32_t LIST_GROWTH = 64;
constexpr int32_t EDIT_TEXT = 30;  // at most 29 characters and the NUL
constexpr int32_t REPEAT_FIRST = 32760;
constexpr int32_t REPEAT_NEXT = 26208;
constexpr int32_t REPEAT_FIRST_FAST = 2184;
constexpr int32_t REPEAT_NEXT_FAST = 1092;
constexpr int32_t SCROLL_PACE = 8736;
constexpr int32_t SCROLL_PACE_FAST = 1092;
constexpr int32_t FLASH_FRAMES_MAX = 30;  // the overlay timer is 16 bits wide
constexpr uint16_t ITEM_OWN_COLOUR_NONE = 0xFFFF;

// Event codes of the widget families.
enum WidgetEvent : uint16_t {
    EV_LIST_DIRECTION = 8,
    EV_LIST_FOCUS = 9,
    EV_LIST_MOVED = 10,
    EV_LIST_CANCEL = 11,
    EV_LIST_CHOSEN = 12,
    EV_BOX_DIRECTION = 13,
    EV_BOX_OPENED = 14,
    EV_BOX_MOVED = 15,
    EV_BOX_CANCEL = 16,
    EV_BOX_CHOSEN = 17,
    EV_IMAGE_DIRECTION = 18,
    EV_IMAGE_CANCEL = 19,
    EV_IMAGE_CHOSEN = 20,
    EV_SLIDER_DIRECTION = 25,
    EV_SLIDER_FOCUS = 26,
    EV_SLIDER_CHANGED = 27,
    EV_SLIDER_CANCEL = 28,
    EV_SLIDER_SELECT = 29,
    EV_TOGGLE_DIRECTION = 30,
    EV_TOGGLE_CHANGED = 32,
    EV_TOGGLE_CANCEL = 33,
    EV_EDIT_FOCUS = 36,
    EV_EDIT_CHANGED = 37,
    EV_EDIT_CANCEL = 38,
    EV_EDIT_DONE = 39,
};

struct TextListItem {
    char text[LIST_ITEM_TEXT];
    uint16_t colour;  // ITEM_OWN_COLOUR_NONE: the list's text colour
};

struct TextList {
    int16_t hot;
    int16_t just_focused;
    int16_t visible;
    int16_t show_arrows;
    int16_t show_selection;
    int16_t indent;
    int16_t x, y, w, h;
    int16_t box_x, box_y, box_w, box_h;
    int16_t count;
    int16_t rows;
    int16_t selection;
    int16_t top;
    uint8_t selection_colour;
    uint8_t text_colour;
    uint16_t font;
    int16_t capacity;
    uint16_t select_rows;
    TextListItem* items;
};

struct Slider {
    int16_t hot;
    int16_t knob_picture;
    int16_t knob_hot_picture;
    int16_t scale_x, scale_y, scale_w, scale_h;
    int16_t hit_x, hit_y, hit_w, hit_h;
    int16_t steps;
    int16_t value;
};

struct Toggle {
    int16_t hot;
    int16_t off_picture, on_picture;
    int16_t off_hot_picture, on_hot_picture;
    int16_t x, y, w, h;
    int16_t hit_x, hit_y, hit_w, hit_h;
    int16_t state;
};

struct ImageButton {
    int16_t hit_x, hit_y, hit_w, hit_h;
    int16_t x, y, w, h;
    int16_t picture;
    int16_t hot;
    int16_t overlay_shown;
    int16_t overlay_picture;
    int16_t overlay_x, overlay_y;
    int16_t overlay_on_top;
    int16_t overlay_timer;
};

struct ListBox {
    TextList list;  // hot = open; the rectangle is the drop-down, the box rectangle the closed box
    int16_t hover;
    int16_t box_picture;
    uint16_t closed_font;
    uint8_t closed_colour;
};

struct EditField {
    int16_t hot;
    int16_t hover;
    int16_t visible;
    int16_t hover_picture;
    int16_t x, y, w, h;
    int16_t box_x, box_y, box_w, box_h;
    uint8_t kind;  // 0 number, otherwise text
    uint8_t number_offset;
    int16_t min, max;
    int8_t caret;
    uint8_t spin_flash;
    int16_t spun_arrow;
    char text[EDIT_TEXT];
};

// The characters a text field holds and its spin steps through.
extern const char EDIT_CHARSET[41];

// Shared pacing of the list scrolling.
extern int32_t scroll_repeat_timer;
extern int16_t scroll_repeating;

// --- key repeat -----------------------------------------------------------------------------------
// One frame of the shared key repeat: the hold grows while the raw bits stay the same. The key
// handlers and the hit tests of one frame all ask for it; only the first ask of each input frame
// counts, so a held key repeats at the same pace whoever looks at it.
void ui_update_repeat();
// Counts the frames whose input is read: the poll starts each one.
extern uint32_t ui_input_frame;
// 1 when the held keys have passed the repeat threshold (the hold is then set back).
int32_t ui_repeat_due();
void ui_set_repeat_state(uint32_t bits, int32_t hold);

// --- text lists ---------------------------------------------------------------------------------
int32_t flufflis_create(int32_t x, int32_t y, int32_t w, int32_t h, int32_t bx, int32_t by, int32_t bw, int32_t bh);
void flufflis_init(TextList* list, int32_t height);
void flufflis_add_item(int32_t i, const char* text);
void flufflis_append(TextList* list, const char* text);
void flufflis_clear(int32_t i);
void flufflis_select_row(int32_t i, int32_t n);
int32_t flufflis_get_selection(int32_t i);
void flufflis_set_hot(int32_t i, int32_t hot);
void flufflis_set_visible(int32_t i, int32_t value);
void flufflis_set_show_arrows(int32_t i, int32_t value);
void flufflis_set_show_selection(int32_t i, int32_t value);
void flufflis_set_indent(int32_t i, int32_t value);
void flufflis_set_select_rows(TextList* list, int32_t value);
void flufflis_set_font(int32_t i, int32_t font, int32_t colour);
void flufflis_set_record_font(TextList* list, int32_t font, int32_t colour);
void flufflis_set_item_colour(int32_t i, int32_t item, int32_t colour);
void flufflis_move(int32_t i, int32_t x, int32_t y);
int32_t flufflis_find_hot();
uint16_t flufflis_hit(TextList* list, int16_t* index, int32_t px, int32_t py, uint32_t bits);
uint16_t flufflis_hit_test(int16_t* index, int32_t px, int32_t py, uint32_t bits, bool* holds_focus);
void flufflis_key(TextList* list, uint32_t edge, int32_t* x, int32_t* y);
void flufflis_draw_list(const TextList* list, int32_t plain);
void flufflis_draw_all(const TextList* lists, int32_t count);
void flufflis_free_items(TextList* list);
void flufflis_free_all(TextList* lists, int16_t* count);
TextList* flufflis_list(int32_t i);

// --- sliders ------------------------------------------------------------------------------------
// -1 for a slider whose scale cannot hold its steps (no steps, or narrower than the steps).
int32_t slider_create(int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t hx, int32_t hy, int32_t hw, int32_t hh,
                      int32_t steps, int32_t knob, int32_t knob_hot);
void slider_set_hot(int32_t i, int32_t flag);
int32_t slider_find_hot();
void slider_set_value(int32_t i, int32_t v);
int32_t slider_get_value(int32_t i);
void slider_set_rects(int32_t i, int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t hx, int32_t hy, int32_t hw,
                      int32_t hh);
void slider_set_steps(int32_t i, int32_t n);
int32_t slider_get_steps(int32_t i);
uint16_t slider_hit_test(int16_t* index, int32_t px, int32_t py, uint32_t bits, bool* holds_focus);
void slider_key(uint32_t edge, int32_t* x, int32_t* y);
void slider_draw_all();

// --- toggles ------------------------------------------------------------------------------------
int32_t toggle_create(int32_t x, int32_t y, int32_t w, int32_t h, int32_t hx, int32_t hy, int32_t hw, int32_t hh,
                      int32_t off, int32_t off_hot, int32_t on, int32_t on_hot);
void toggle_set_hot(int32_t i, int32_t flag);
int32_t toggle_find_hot();
void toggle_set_state(int32_t i, int32_t s);
int32_t toggle_get_state(int32_t i);
void toggle_set_rects(int32_t i, int32_t x, int32_t y, int32_t w, int32_t h, int32_t hx, int32_t hy, int32_t hw,
                      int32_t hh);
void toggle_set_pictures(int32_t i, int32_t off, int32_t off_hot, int32_t on, int32_t on_hot);
uint16_t toggle_hit_test(int16_t* index, int32_t px, int32_t py, uint32_t bits, bool* holds_focus);
void toggle_key(uint32_t edge, int32_t* x, int32_t* y);
void toggle_draw_all();

// --- image buttons ------------------------------------------------------------------------------
int32_t imgbutton_create(int32_t picture, int32_t overlay, int32_t x, int32_t y, int32_t w, int32_t h, int32_t hx,
                         int32_t hy, int32_t hw, int32_t hh);
void imgbutton_set_picture(int32_t i, int32_t picture);
void imgbutton_set_overlay_picture(int32_t i, int32_t picture);
void imgbutton_set_overlay_on_top(int32_t i, int32_t value);
void imgbutton_set_hot(int32_t i, int32_t value);
void imgbutton_show_overlay(int32_t i, int32_t value);
void imgbutton_set_overlay_position(int32_t i, int32_t x, int32_t y);
// The overlay goes out after that many frames (at most 30).
void imgbutton_flash(int32_t i, int32_t frames);
void imgbutton_move(int32_t i, int32_t x, int32_t y);
void imgbutton_set_visible(int32_t flag);
int32_t imgbutton_find_hot();
uint16_t imgbutton_hit_test(int16_t* index, int32_t px, int32_t py, uint32_t bits, bool* holds_focus);
void imgbutton_key(uint32_t edge, int32_t* x, int32_t* y);
void imgbutton_draw_all();
ImageButton* imgbutton_get(int32_t i);

// --- list boxes ---------------------------------------------------------------------------------
int32_t listbox_create(int32_t box_picture, int32_t x, int32_t y, int32_t w, int32_t h, int32_t bx, int32_t by,
                       int32_t bw, int32_t bh, int32_t selection);
void listbox_add_item(int32_t i, const char* text);
void listbox_clear(int32_t i);
int32_t listbox_get_selection(int32_t i);
void listbox_set_selection(int32_t i, int32_t n);
void listbox_set_font(int32_t i, int32_t font, int32_t colour);
void listbox_set_list_font(int32_t i, int32_t font, int32_t colour);
void listbox_open(int32_t i, int32_t open);
void listbox_set_hover(int32_t i, int32_t flag);
void listbox_set_visible(int32_t i, int32_t flag);
void listbox_move(int32_t i, int32_t x, int32_t y);
int32_t listbox_find_open();
int32_t listbox_find_hovered();
uint16_t listbox_hit_test(int16_t* index, int32_t px, int32_t py, uint32_t bits, bool* holds_focus);
// 1 when a list box placed the pointer.
int32_t listbox_key(uint32_t edge, int32_t* x, int32_t* y);
void listbox_draw_all();
ListBox* listbox_get(int32_t i);

// --- edit fields --------------------------------------------------------------------------------
int32_t editfield_create(int32_t x, int32_t y, int32_t w, int32_t h, int32_t bx, int32_t by, int32_t bw, int32_t bh,
                         int32_t unused1, int32_t unused2, int32_t kind);
void editfield_set_range(int32_t i, int32_t min, int32_t max);
void editfield_set_number(int32_t i, int32_t v);
int32_t editfield_get_number(int32_t i);
void editfield_set_text(int32_t i, char* text);
void editfield_get_text(int32_t i, char* buffer);
void editfield_set_kind(int32_t i, int32_t kind);
void editfield_set_hot(int32_t i, int32_t flag);
void editfield_set_visible(int32_t i, int32_t flag);
void editfield_set_hover(int32_t i, int32_t flag);
void editfield_set_caret(int32_t i, int32_t position);
void editfield_move(int32_t i, int32_t x, int32_t y);
void editfield_set_rect(int32_t i, int32_t x, int32_t y, int32_t w, int32_t h);
int32_t editfield_find_hot();
int32_t editfield_find_hovered();
uint16_t editfield_hit_test(int16_t* index, int32_t px, int32_t py, uint32_t bits, bool* holds_focus);
// 1 when an edit field placed the pointer.
int32_t editfield_key(uint32_t edge, int32_t* x, int32_t* y, bool hovered_only);
void editfield_draw_all();
int32_t editfield_charset_index(char c);
int32_t editfield_char_at(const char* text, int32_t dx, int32_t max);
int32_t editfield_prefix_width(const char* text, int32_t n);
EditField* editfield_get(int32_t i);
