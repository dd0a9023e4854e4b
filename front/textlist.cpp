// Scrolling text lists: a column of rows with a selection bar and scroll arrows, moved with Up
// and Down, scrolled past the visible rows and chosen with select. Also the key repeat that the
// lists, list boxes and sliders share.
#include <cstring>

#include "front/pcfluff.h"
#include "front/ui.h"
#include "front/widgets.h"
#include "platform/draw.h"
#include "platform/heap.h"
#include "platform/timer.h"

// Time left before the next scroll step. All lists share it, as they do scroll_repeating.
int32_t scroll_repeat_timer = 0;
// -1 during a run of scroll steps, 0 otherwise. The first step of a run is taken without waiting.
int16_t scroll_repeating = 0;

namespace {

constexpr const char* LIST_SOURCE = "flufflis";

int32_t row_height() {
    const int32_t h = pcfluff_line_height();
    // The fallback keeps the divisions by row height from dividing by zero when the font reports
    // no height.
    return h > 0 ? h : 14;
}

// The index-based calls look their list up here, so a bad index or a missing layer makes them do
// nothing or return a default.
TextList* list_at(int32_t i) {
    if (!current_layer || i < 0 || i >= current_layer->text_list_count || i >= TEXT_LISTS) return nullptr;
    return &current_layer->text_lists[i];
}

bool select_held() { return (raw_input_bits & UI_SELECT) != 0; }

// The comparisons are strict: for a list at x 100, y 50 and 200 wide, the zone covers 281-289
// across and 56-64 down.
bool in_up_zone(const TextList& l, int32_t px, int32_t py) {
    return px > l.x + l.w - 20 && px < l.x + l.w - 10 && py > l.y + 5 && py < l.y + 15;
}

bool in_down_zone(const TextList& l, int32_t px, int32_t py) {
    return px > l.x + l.w - 20 && px < l.x + l.w - 10 && py > l.y + l.h - 16 && py < l.y + l.h - 6;
}

// One row up (dir -1) or down (+1), paced by the shared scroll timer; 10 with the selection, or 0.
uint16_t scroll(TextList& l, int32_t dir, int16_t* index) {
    // At either end nothing moves and the timer is left alone. With 12 items and 5 rows, top stops
    // at 7; a list shorter than its rows cannot scroll at all.
    if (dir < 0 ? l.top <= 0 : l.top >= l.count - l.rows) return 0;
    if (scroll_repeating == -1) {
        scroll_repeat_timer -= DT;
        if (scroll_repeat_timer > 0) return 0;
    }
    if (dir < 0) {
        --l.top;
        // The selection sticks to the edge being scrolled: the first visible row going up, the
        // last going down. With top 3 and 5 rows, that last row is 7.
        l.selection = l.top;
    } else {
        ++l.top;
        l.selection = int16_t(l.top + l.rows - 1);
    }
    scroll_repeating = -1;
    // Adding instead of assigning carries a late frame over: a timer at -2 makes the next wait 2
    // shorter.
    scroll_repeat_timer += fast_repeat ? SCROLL_PACE_FAST : SCROLL_PACE;
    pcfluff_play_sound(10);
    if (index) *index = l.selection;
    return EV_LIST_MOVED;
}

// Cuts the text to LIST_ITEM_TEXT - 1 characters so the terminator fits. A null text gives an
// empty row.
void copy_item_text(char* out, const char* text) {
    std::size_t n = 0;
    if (text) {
        while (n < LIST_ITEM_TEXT - 1 && text[n]) ++n;
        std::memcpy(out, text, n);
    }
    out[n] = '\0';
}

}  // namespace

// --- key repeat -----------------------------------------------------------------------------------

uint32_t ui_input_frame = 0;

namespace {
uint32_t g_repeat_frame = 0;  // the input frame the repeat was last updated in
// Separates "not yet updated" from "updated in frame 0", since both counters start at 0.
bool g_repeat_updated = false;
}  // namespace

void ui_update_repeat() {
    // Several widgets may ask in the same input frame. Without this test each of them would add DT
    // and the repeat would run too fast.
    if (g_repeat_updated && g_repeat_frame == ui_input_frame) return;
    g_repeat_updated = true;
    g_repeat_frame = ui_input_frame;
    if (raw_input_bits == repeat_bits) {
        repeat_hold += DT;
    } else {
        // Any change in the held inputs, a release included, starts the hold time over.
        repeat_hold = 0;
        repeat_bits = raw_input_bits;
    }
}

int32_t ui_repeat_due() {
    if (repeat_hold <= (fast_repeat ? REPEAT_FIRST_FAST : REPEAT_FIRST)) return 0;
    // The hold time restarts from the repeat value, not from zero, so later repeats wait only for
    // the rest of the way to the first threshold. Answering 1 uses the repeat up, so a second
    // caller in the same frame normally gets 0.
    repeat_hold = fast_repeat ? REPEAT_NEXT_FAST : REPEAT_NEXT;
    return 1;
}

// When bits equal the inputs now held, the next update counts on from hold; otherwise it starts
// over at 0.
void ui_set_repeat_state(uint32_t bits, int32_t hold) {
    repeat_bits = bits;
    repeat_hold = hold;
}

// --- records --------------------------------------------------------------------------------------

void flufflis_init(TextList* list, int32_t height) {
    if (!list) return;
    // The old rows are released first, so items must be null or a live heap block on entry. A
    // record with an unset pointer must not be passed in.
    if (list->items) heap_free(list->items, LIST_SOURCE, __LINE__);
    int32_t font = 0;
    int32_t colour = 0;
    pcfluff_get_font(&font, &colour);
    list->hot = 0;
    list->just_focused = 0;
    list->visible = 1;
    list->show_arrows = 1;
    list->show_selection = 1;
    list->indent = 10;
    list->selection_colour = 9;
    list->font = uint16_t(font);
    list->text_colour = uint8_t(colour);
    list->count = 0;
    list->selection = 0;
    list->top = 0;
    list->select_rows = 1;
    // Whole rows only: a height of 100 with rows of 14 gives 7.
    list->rows = int16_t(height / row_height());
    list->capacity = LIST_GROWTH;
    // The result is not tested here because flufflis_append allocates again when items is null.
    list->items =
        static_cast<TextListItem*>(heap_alloc(uint32_t(LIST_GROWTH * sizeof(TextListItem)), LIST_SOURCE, __LINE__));
}

int32_t flufflis_create(int32_t x, int32_t y, int32_t w, int32_t h, int32_t bx, int32_t by, int32_t bw, int32_t bh) {
    // -1 means there is no layer or it has no free list. The other calls accept that index and do
    // nothing with it.
    if (!current_layer || current_layer->text_list_count >= TEXT_LISTS) return -1;
    const int32_t i = current_layer->text_list_count++;
    TextList& l = current_layer->text_lists[i];
    l.x = int16_t(x);
    l.y = int16_t(y);
    l.w = int16_t(w);
    l.h = int16_t(h);
    l.box_x = int16_t(bx);
    l.box_y = int16_t(by);
    l.box_w = int16_t(bw);
    l.box_h = int16_t(bh);
    flufflis_init(&l, h);
    return i;
}

void flufflis_append(TextList* list, const char* text) {
    if (!list) return;
    if (!list->items || list->count >= list->capacity) {
        // With no items the stored capacity means nothing, so growth starts again from zero.
        const int32_t capacity = (list->items ? list->capacity : 0) + LIST_GROWTH;
        auto* grown =
            static_cast<TextListItem*>(heap_alloc(uint32_t(capacity * sizeof(TextListItem)), LIST_SOURCE, __LINE__));
        // On failure the new text is dropped, while the old rows and their count stay as they
        // were.
        if (!grown) return;
        if (list->items) {
            // The rows are copied before the old block is freed, and only those in use are copied.
            std::memcpy(grown, list->items, std::size_t(list->count) * sizeof(TextListItem));
            heap_free(list->items, LIST_SOURCE, __LINE__);
        } else {
            list->count = 0;
        }
        list->items = grown;
        list->capacity = int16_t(capacity);
    }
    TextListItem& item = list->items[list->count];
    copy_item_text(item.text, text);
    item.colour = ITEM_OWN_COLOUR_NONE;
    ++list->count;
}

void flufflis_add_item(int32_t i, const char* text) { flufflis_append(list_at(i), text); }

void flufflis_clear(int32_t i) {
    // The allocated rows are kept, so refilling the list needs no new memory until it outgrows
    // them.
    if (TextList* l = list_at(i)) l->count = l->selection = l->top = 0;
}

void flufflis_select_row(int32_t i, int32_t n) {
    TextList* l = list_at(i);
    if (!l) return;
    l->selection = int16_t(n);
    // Scrolls only as far as needed to show the row. With 5 rows and top 0, choosing row 8 sets
    // top to 4 and shows rows 4-8.
    if (n < l->top) l->top = int16_t(n);
    if (n - l->top > l->rows - 1) l->top = int16_t(n - l->rows + 1);
}

int32_t flufflis_get_selection(int32_t i) {
    const TextList* l = list_at(i);
    return l ? l->selection : 0;
}

void flufflis_set_hot(int32_t i, int32_t hot) {
    if (TextList* l = list_at(i)) {
        l->hot = int16_t(hot);
        // Focus given by code, unlike focus by pointer, does not force a move on the next hit
        // test.
        l->just_focused = 0;
    }
}

void flufflis_set_visible(int32_t i, int32_t value) {
    if (TextList* l = list_at(i)) l->visible = int16_t(value);
}
void flufflis_set_show_arrows(int32_t i, int32_t value) {
    if (TextList* l = list_at(i)) l->show_arrows = int16_t(value);
}
void flufflis_set_show_selection(int32_t i, int32_t value) {
    if (TextList* l = list_at(i)) l->show_selection = int16_t(value);
}
void flufflis_set_indent(int32_t i, int32_t value) {
    if (TextList* l = list_at(i)) l->indent = int16_t(value);
}
void flufflis_set_select_rows(TextList* list, int32_t value) {
    if (list) list->select_rows = uint16_t(value);
}

void flufflis_set_record_font(TextList* list, int32_t font, int32_t colour) {
    if (!list) return;
    list->font = uint16_t(font);
    list->text_colour = uint8_t(colour);
}
void flufflis_set_font(int32_t i, int32_t font, int32_t colour) { flufflis_set_record_font(list_at(i), font, colour); }

void flufflis_set_item_colour(int32_t i, int32_t item, int32_t colour) {
    TextList* l = list_at(i);
    if (l && l->items && item >= 0 && item < l->count) l->items[item].colour = uint16_t(colour);
}

void flufflis_move(int32_t i, int32_t x, int32_t y) {
    TextList* l = list_at(i);
    if (!l) return;
    // The box keeps its distance from the list, so it is worked out before x and y are
    // overwritten. With x 100 and box_x 96, a move to 150 puts the box at 146.
    l->box_x = int16_t(l->box_x + x - l->x);
    l->box_y = int16_t(l->box_y + y - l->y);
    l->x = int16_t(x);
    l->y = int16_t(y);
}

int32_t flufflis_find_hot() {
    if (!current_layer) return -1;
    for (int32_t i = 0; i < current_layer->text_list_count && i < TEXT_LISTS; ++i)
        if (current_layer->text_lists[i].hot) return i;
    return -1;
}

TextList* flufflis_list(int32_t i) { return list_at(i); }

// --- input ----------------------------------------------------------------------------------------

uint16_t flufflis_hit(TextList* list, int16_t* index, int32_t px, int32_t py, uint32_t bits) {
    if (!list) return 0;
    TextList& l = *list;
    const int32_t rh = row_height();
    // Done before the early returns, so the hold time keeps counting wherever the pointer is.
    ui_update_repeat();
    const bool select = (bits & UI_SELECT) != 0;
    const bool cancel = (bits & UI_CANCEL) != 0;
    // A list without selectable rows answers only to its two arrow zones: a new press scrolls
    // directly, a held one when the repeat is due.
    if (!l.select_rows) {
        if (!select && !select_held()) return 0;
        if (select) {
            if (in_up_zone(l, px, py)) return scroll(l, -1, index);
            if (in_down_zone(l, px, py)) return scroll(l, 1, index);
            return 0;
        }
        if (ui_repeat_due()) {
            if (in_up_zone(l, px, py)) return scroll(l, -1, index);
            if (in_down_zone(l, px, py)) return scroll(l, 1, index);
        }
        return 0;
    }
    const bool inside = ui_point_in_rect(px, py, l.x, l.y, l.w, l.h) != 0;
    if (!inside) {
        // A focused list accepts cancel even with the pointer outside it.
        if (l.hot && cancel) {
            if (index) *index = l.selection;
            return EV_LIST_CANCEL;
        }
        // Positions straight above or below the list go on, because they scroll it further down in
        // this function.
        if (px < l.x || px > l.x + l.w) return 0;
    }
    if (inside && !l.hot) {
        // The first select only takes the focus. Choosing a row needs another one.
        if (!select) return 0;
        ui_clear_hot_widgets();
        l.hot = 1;
        int32_t s = l.top + (py - l.y) / rh;
        // The row under the pointer may lie below the last item; callers index with it.
        if (s > l.count - 1) s = l.count - 1;
        // The order of the two limits matters: an empty list gives -1 above and must end at 0.
        if (s < 0) s = 0;
        l.selection = int16_t(s);
        // Makes the next call report a move even if the pointer stays on the same row.
        l.just_focused = 1;
        if (index) *index = l.selection;
        return EV_LIST_FOCUS;
    }
    if (!l.hot) return 0;
    const int32_t row = (py - l.y) / rh;
    // Integer division rounds toward zero, so a point 5 above the list would still give row 0. It
    // needs its own test.
    const bool above = py < l.y;
    if (row + l.top != l.selection || above || l.just_focused) {
        l.just_focused = 0;
        if (above) return scroll(l, -1, index);
        if (row >= l.rows) return scroll(l, 1, index);
        // A pointer back on the visible rows ends the scroll run, so the next one starts without a
        // wait.
        scroll_repeating = 0;
        // In a short list the space below the last item selects nothing, and the old selection
        // stays.
        if (!(l.top == 0 && row >= l.count)) {
            l.selection = int16_t(l.top + row);
            pcfluff_play_sound(10);
            if (index) *index = l.selection;
            return EV_LIST_MOVED;
        }
    }
    scroll_repeating = 0;
    if (index) *index = l.selection;
    // Reached only when the selection did not change in this call, so a select that arrives
    // together with a move to another row moves and does not choose.
    if (select && inside) return EV_LIST_CHOSEN;
    if (cancel) return EV_LIST_CANCEL;
    if (bits & UI_DIRECTIONS) return EV_LIST_DIRECTION;
    return 0;
}

uint16_t flufflis_hit_test(int16_t* index, int32_t px, int32_t py, uint32_t bits, bool* holds_focus) {
    if (holds_focus) *holds_focus = false;
    if (!current_layer) return 0;
    uint16_t code = 0;
    // Stops at the first list that reports something, so earlier lists take precedence.
    for (int32_t i = 0; i < current_layer->text_list_count && i < TEXT_LISTS && !code; ++i)
        code = flufflis_hit(&current_layer->text_lists[i], index, px, py, bits);
    // Asked after the loop because a hit can give a list the focus.
    if (holds_focus) *holds_focus = flufflis_find_hot() >= 0;
    return code;
}

// Does not change the selection itself. It turns a key into a pointer position that flufflis_hit
// reads as a move or a scroll.
void flufflis_key(TextList* list, uint32_t edge, int32_t* x, int32_t* y) {
    if (!list) return;
    ui_update_repeat();
    int32_t n = list->selection;
    if (edge & 0x01) {
        n = list->selection - 1;
    } else if (edge & 0x02) {
        n = list->selection + 1;
    } else if ((raw_input_bits & 0x03) && ui_repeat_due()) {
        n = (raw_input_bits & 0x01) ? list->selection - 1 : list->selection + 1;
    }
    if (x) *x = list->x;
    // With 5 rows of 14, top 0 and row 4 selected, Down gives y + 70, which the hit test takes as
    // row 5 and scrolls. A row above top gives y - 1, which scrolls up.
    if (y) *y = n < list->top ? list->y - 1 : list->y + row_height() * (n - list->top);
}

// --- drawing and release ----------------------------------------------------------------------

void flufflis_draw_list(const TextList* list, int32_t plain) {
    if (!list || !list->visible) return;
    const TextList& l = *list;
    const int32_t rh = row_height();
    int32_t kept_font = 0;
    int32_t kept_colour = 0;
    // The font is shared by all drawing, so it is kept here and put back at the end.
    pcfluff_get_font(&kept_font, &kept_colour);
    pcfluff_set_font(l.font, l.text_colour);
    if (!plain) utils_fill_rect(l.x, l.y, l.w, l.h, 6);
    if (l.hot && l.show_selection && l.selection >= 0 && l.count != 0)
        utils_fill_rect(l.x, l.y + (l.selection - l.top) * rh, l.w, rh, l.selection_colour);
    if (l.show_arrows) {
        if (l.top > 0) ui_draw_arrow(l.x + l.w - 15, l.y + 2, 1, 10);
        // Drawn only while rows remain below: with 12 items, 5 rows and top 7, 5 < 5 fails and the
        // arrow goes.
        if (l.rows < l.count - l.top) ui_draw_arrow(l.x + l.w - 15, l.y + l.h - 3, -1, 10);
    }
    for (int32_t i = 0; i < l.rows && l.items && l.top + i < l.count; ++i) {
        const TextListItem& item = l.items[l.top + i];
        // Set for each row, so one row's own colour does not carry over to the next.
        pcfluff_set_font(l.font, item.colour == ITEM_OWN_COLOUR_NONE ? l.text_colour : item.colour);
        pcfluff_draw_text(l.x + l.indent, l.y + i * rh + 2, item.text);
    }
    if (!plain) ui_draw_frame_rect(l.x - 1, l.y - 1, l.w + 1, l.h + 1, 8);
    pcfluff_set_font(kept_font, kept_colour);
}

void flufflis_draw_all(const TextList* lists, int32_t count) {
    for (int32_t i = 0; lists && i < count && i < TEXT_LISTS; ++i) flufflis_draw_list(&lists[i], 1);
}

void flufflis_free_items(TextList* list) {
    if (!list) return;
    if (list->items) heap_free(list->items, LIST_SOURCE, __LINE__);
    // Cleared so that a second free does nothing and a later append starts with a new block.
    list->items = nullptr;
    list->count = 0;
}

void flufflis_free_all(TextList* lists, int16_t* count) {
    if (!lists || !count) return;
    for (int32_t i = 0; i < *count && i < TEXT_LISTS; ++i) flufflis_free_items(&lists[i]);
    *count = 0;
}
