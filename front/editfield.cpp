// Edit fields: a short upper-case text or a number, typed through the key ring or stepped
// character by character with the spin arrows right of the box.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "front/pcfluff.h"
#include "front/ui.h"
#include "front/widgets.h"
#include "platform/draw.h"

// Lets the player edit short texts and numbers in the fields of the current layer, and draws them.
// A field holds its value as text in either kind: kind 0 is a number that is parsed, clamped and
// written back, any other kind is free text. Input enters through editfield_hit_test, which asks
// the fields in index order and stops at the first that returns an event code; editfield_key turns
// direction keys into points meant for that same test. Indexes refer to current_layer, so they
// must be used while the layer that created them is current.
const char EDIT_CHARSET[41] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ',! 0123456789";

namespace {

constexpr int32_t CHARSET_SIZE = 40;
constexpr int32_t TEXT_LIMIT = EDIT_TEXT - 1;

EditField* field_at(int32_t i) {
    if (!current_layer || i < 0 || i >= current_layer->edit_field_count || i >= EDIT_FIELDS) return nullptr;
    return &current_layer->edit_fields[i];
}

int32_t field_count() {
    if (!current_layer) return 0;
    return current_layer->edit_field_count < EDIT_FIELDS ? current_layer->edit_field_count : EDIT_FIELDS;
}

int32_t text_length(const EditField& f) { return int32_t(strnlen(f.text, EDIT_TEXT - 1)); }

// The slack between field and text width, by which editfield_draw_all right-aligns numbers: width
// 40 and a 16-pixel text give 24. It must be refreshed after a change of either.
void update_offset(EditField& f) {
    const int32_t offset = f.w - pcfluff_text_width(f.text);
    f.number_offset = uint8_t(offset);
}

void store_number(EditField& f, int32_t v) {
    std::snprintf(f.text, sizeof f.text, "%d", int(v));
    update_offset(f);
}

int32_t read_number(const EditField& f) { return int32_t(std::strtol(f.text, nullptr, 10)); }

// The largest text length of a text field (max is its maximum length, at most 29).
int32_t text_max(const EditField& f) { return f.max < TEXT_LIMIT ? f.max : TEXT_LIMIT; }

uint16_t type_key(EditField& f, uint32_t key) {
    int32_t len = text_length(f);
    const int32_t limit = text_max(f);
    int32_t caret = f.caret;
    if (key == 13 || key == 10) return EV_EDIT_DONE;
    if (key == 8) {
        if (caret > 0 && caret <= len) {
            // The count includes the terminator: for "ABC" with the caret at 2, "C" and the zero
            // move left and leave "AC".
            std::memmove(f.text + caret - 1, f.text + caret, std::size_t(len) - std::size_t(caret) + 1);
            --caret;
        }
    } else if (key == 0x2E) {
        if (caret < len) std::memmove(f.text + caret, f.text + caret + 1, std::size_t(len) - std::size_t(caret));
    } else if (key == 0x25) {
        if (caret > 0) --caret;
    } else if (key == 0x27) {
        if (caret < len) ++caret;
    } else if (key == 0x23) {
        caret = len;
    } else if (key == 0x24) {
        caret = 0;
    } else {
        char c = 0;
        // 0xDE and 0xBC are the Windows key codes of the quote and comma keys; they lie outside
        // ASCII, while letter and digit keys have codes equal to their characters.
        if (key == 0xDE)
            c = '\'';
        else if (key == 0xBC)
            c = ',';
        else if (key == 0x21)
            c = '!';
        else if (key < 0x80)
            c = char(key);
        if (c == 0 || editfield_charset_index(c) < 0 || caret >= limit || len >= limit) return 0;
        if (caret > len) caret = len;
        std::memmove(f.text + caret + 1, f.text + caret, std::size_t(len) - std::size_t(caret) + 1);
        f.text[caret] = c;
        ++caret;
        ++len;
    }
    f.caret = int8_t(caret);
    update_offset(f);
    return EV_EDIT_CHANGED;
}

uint16_t field_input(EditField& f, int16_t i, int16_t* index, int32_t px, int32_t py, uint32_t bits) {
    const bool in_box = ui_point_in_rect(px, py, f.box_x, f.box_y, f.box_w, f.box_h) != 0;
    const bool in_spin = f.hot && ui_point_in_rect(px, py, f.box_x + f.box_w, f.box_y - 6, 20, f.box_h + 12) != 0;
    if (!in_box) f.hover = 0;
    if (bits & UI_CANCEL) {
        if (index) *index = 0;
        return EV_EDIT_CANCEL;
    }
    if (!in_box && !in_spin) return 0;
    // A typed key counts only for a hot text field, and only with the pointer in its box or arrow
    // strip; index is 0 here, not the field's number.
    if (f.hot && pcfluff_last_key != 0 && f.kind != 0) {
        if (index) *index = 0;
        return type_key(f, pcfluff_last_key);
    }
    // Being in the arrow strip counts as a press by itself, so a point that editfield_key aims
    // there needs no UI_SELECT.
    bool select = (bits & UI_SELECT) != 0 || in_spin;
    if (!f.hot && in_box && !select) {
        f.hover = 1;
        return 0;
    }
    if (select && in_box && !in_spin) {
        if (!f.hot) {
            ui_clear_hot_widgets();
            editfield_set_hot(i, 1);
            if (index) *index = i;
            return EV_EDIT_FOCUS;
        }
        if (index) *index = i;
        return EV_EDIT_DONE;
    }
    if (select && in_spin) {
        // The middle of the text rectangle divides up from down: with y 100 and h 20, a pointer at
        // 108 steps by +1 and one at 112 by -1.
        const int32_t step = py < f.y + f.h / 2 ? 1 : -1;
        f.spun_arrow = step > 0 ? 0 : 1;
        f.spin_flash = 5;
        if (f.kind != 0) {
            const int32_t len = text_length(f);
            int32_t caret = f.caret;
            if (caret > len) caret = len;
            // A full field (or a caret at its end) takes no further character.
            if (caret < 0 || caret >= TEXT_LIMIT || (caret >= len && len >= text_max(f))) {
                if (index) *index = 0;
                return EV_EDIT_CHANGED;
            }
            if (caret >= len) f.text[caret + 1] = '\0';
            f.caret = int8_t(caret);
            // The end of the text counts as index -1, so up appends 'A' (0), and down gives -2,
            // which wraps to 39, '9'. Existing characters wrap too: down from 'A' gives '9'.
            int32_t n = (caret < len ? editfield_charset_index(f.text[caret]) : -1) + step;
            if (n < 0) n = CHARSET_SIZE - 1;
            if (n > CHARSET_SIZE - 1) n = 0;
            f.text[caret] = EDIT_CHARSET[n];
            update_offset(f);
            if (index) *index = 0;
            return EV_EDIT_CHANGED;
        }
        int32_t v = read_number(f) + step;
        if (v < f.min) v = f.min;
        // The maximum is exclusive for the arrows: with max 10, a step up from 9 gives 10 and is
        // set back to 9.
        if (v >= f.max) v = f.max - 1;
        store_number(f, v);
        // For a number, index carries the new value, unlike the focus event, where it is the
        // field's number.
        if (index) *index = int16_t(v);
        return EV_EDIT_CHANGED;
    }
    if (f.hot && f.kind != 0 && in_box) {
        // Without a press, the caret of a hot text field follows the pointer.
        const int32_t c = editfield_char_at(f.text, px - f.x, text_max(f));
        if (c <= text_length(f) && c < text_max(f) - 1) f.caret = int8_t(c);
    }
    return 0;
}

}  // namespace

int32_t editfield_charset_index(char c) {
    for (int32_t i = 0; i < CHARSET_SIZE; ++i)
        if (EDIT_CHARSET[i] == c) return i;
    return -1;
}

int32_t editfield_prefix_width(const char* text, int32_t n) {
    if (!text || n < 1) return 0;
    char buffer[EDIT_TEXT];
    std::size_t len = strnlen(text, EDIT_TEXT - 1);
    if (std::size_t(n) < len) len = std::size_t(n);
    std::memcpy(buffer, text, len);
    buffer[len] = '\0';
    return pcfluff_text_width(buffer);
}

// Finds the first character whose right edge lies beyond dx. With 8-pixel characters and dx 17,
// the edges 8 and 16 are passed and 24 is not, so the result is 2. Past the last character it
// gives the length, where text is appended, or max - 1 when the text already fills max.
int32_t editfield_char_at(const char* text, int32_t dx, int32_t max) {
    const int32_t len = text ? int32_t(strnlen(text, EDIT_TEXT - 1)) : 0;
    for (int32_t k = 0; k < max && k < len; ++k)
        if (editfield_prefix_width(text, k + 1) > dx) return k;
    return max <= len ? max - 1 : len;
}

// Returns the new field's index, or -1 without a layer or a free slot. The two unnamed parameters
// are ignored. Presses are tested against the box (bx, by, bw, bh), while the text and the up/down
// split use the rectangle (x, y, w, h).
int32_t editfield_create(int32_t x, int32_t y, int32_t w, int32_t h, int32_t bx, int32_t by, int32_t bw, int32_t bh,
                         int32_t, int32_t, int32_t kind) {
    if (!current_layer || current_layer->edit_field_count >= EDIT_FIELDS) return -1;
    const int32_t i = current_layer->edit_field_count++;
    EditField& f = current_layer->edit_fields[i];
    f = EditField{};
    f.visible = 1;
    f.hover_picture = -1;
    f.x = int16_t(x);
    f.y = int16_t(y);
    f.w = int16_t(w);
    f.h = int16_t(h);
    f.box_x = int16_t(bx);
    f.box_y = int16_t(by);
    f.box_w = int16_t(bw);
    f.box_h = int16_t(bh);
    f.kind = uint8_t(kind);
    f.min = 0;
    f.max = TEXT_LIMIT;
    f.spun_arrow = -1;
    if (kind == 0) std::strcpy(f.text, "0");
    update_offset(f);
    return i;
}

EditField* editfield_get(int32_t i) { return field_at(i); }

// A number is clamped into the new range at once. For text only max counts, as the length up to
// which keys and arrows may add characters.
void editfield_set_range(int32_t i, int32_t min, int32_t max) {
    EditField* f = field_at(i);
    if (!f) return;
    if (f->kind == 0) {
        f->min = int16_t(min);
        f->max = int16_t(max);
        editfield_set_number(i, read_number(*f));
    } else {
        f->max = int16_t(max < TEXT_LIMIT ? max : TEXT_LIMIT);
    }
}

void editfield_set_number(int32_t i, int32_t v) {
    EditField* f = field_at(i);
    if (!f) return;
    if (v < f->min) v = f->min;
    if (v > f->max) v = f->max;
    store_number(*f, v);
}

int32_t editfield_get_number(int32_t i) {
    const EditField* f = field_at(i);
    return f ? read_number(*f) : 0;
}

// Upper-cases the caller's own string in place, so it must be writable; the field gets a copy of
// at most TEXT_LIMIT characters.
void editfield_set_text(int32_t i, char* text) {
    EditField* f = field_at(i);
    if (!f || !text) return;
    for (char* c = text; *c; ++c) *c = char(std::toupper(static_cast<unsigned char>(*c)));
    const std::size_t n = strnlen(text, TEXT_LIMIT);
    std::memcpy(f->text, text, n);
    f->text[n] = '\0';
    update_offset(*f);
}

// The buffer needs room for EDIT_TEXT characters. Trailing spaces are cut, but the first character
// stays, so a text of spaces gives one space. A bad index gives an empty string.
void editfield_get_text(int32_t i, char* buffer) {
    const EditField* f = field_at(i);
    if (!buffer) return;
    if (!f) {
        buffer[0] = '\0';
        return;
    }
    int32_t n = text_length(*f);
    std::memcpy(buffer, f->text, std::size_t(n));
    while (n > 1 && buffer[n - 1] == ' ') --n;
    buffer[n] = '\0';
}

void editfield_set_kind(int32_t i, int32_t kind) {
    if (EditField* f = field_at(i)) f->kind = uint8_t(kind);
}

// Leaves other fields' flags alone, so field_input calls ui_clear_hot_widgets first. A number's
// caret goes to its end; a text field keeps its caret.
void editfield_set_hot(int32_t i, int32_t flag) {
    EditField* f = field_at(i);
    if (!f) return;
    f->hot = int16_t(flag);
    if (flag && f->kind == 0) f->caret = int8_t(text_length(*f));
}

void editfield_set_visible(int32_t i, int32_t flag) {
    if (EditField* f = field_at(i)) f->visible = int16_t(flag);
}
void editfield_set_hover(int32_t i, int32_t flag) {
    if (EditField* f = field_at(i)) f->hover = int16_t(flag);
}
void editfield_set_caret(int32_t i, int32_t position) {
    EditField* f = field_at(i);
    if (f && position >= 0 && position < TEXT_LIMIT) f->caret = int8_t(position);
}

void editfield_move(int32_t i, int32_t x, int32_t y) {
    EditField* f = field_at(i);
    if (!f) return;
    // The box moves by the difference to the old position, so this must come before x and y are
    // overwritten.
    f->box_x = int16_t(f->box_x + x - f->x);
    f->box_y = int16_t(f->box_y + y - f->y);
    f->x = int16_t(x);
    f->y = int16_t(y);
}

void editfield_set_rect(int32_t i, int32_t x, int32_t y, int32_t w, int32_t h) {
    EditField* f = field_at(i);
    if (!f) return;
    f->box_x = int16_t(f->box_x + x - f->x);
    f->box_y = int16_t(f->box_y + y - f->y);
    f->box_w = int16_t(f->box_w + w - f->w);
    f->box_h = int16_t(f->box_h + h - f->h);
    f->x = int16_t(x);
    f->y = int16_t(y);
    f->w = int16_t(w);
    f->h = int16_t(h);
    update_offset(*f);
}

int32_t editfield_find_hot() {
    for (int32_t i = 0; i < field_count(); ++i)
        if (current_layer->edit_fields[i].hot) return i;
    return -1;
}

int32_t editfield_find_hovered() {
    for (int32_t i = 0; i < field_count(); ++i)
        if (current_layer->edit_fields[i].hover) return i;
    return -1;
}

// Fields after the one that answers are not asked and keep their hover flag. The focus is read
// again after an answer, because a press may just have moved it.
uint16_t editfield_hit_test(int16_t* index, int32_t px, int32_t py, uint32_t bits, bool* holds_focus) {
    if (holds_focus) *holds_focus = editfield_find_hot() >= 0;
    for (int32_t i = 0; i < field_count(); ++i) {
        if (const uint16_t code = field_input(current_layer->edit_fields[i], int16_t(i), index, px, py, bits)) {
            if (holds_focus) *holds_focus = editfield_find_hot() >= 0;
            return code;
        }
    }
    return 0;
}

// Changes no field: it gives a pointer position, and the effect comes when that reaches
// editfield_hit_test. Bits 1 and 2 aim right of the text, just above or below its middle, where
// the arrows step up or down. Returns 0 when no field qualifies.
int32_t editfield_key(uint32_t edge, int32_t* x, int32_t* y, bool hovered_only) {
    int32_t i = hovered_only ? -1 : editfield_find_hot();
    if (hovered_only) {
        i = editfield_find_hovered();
        if (i < 0 || current_layer->edit_fields[i].hot) return 0;
        const EditField& f = current_layer->edit_fields[i];
        if (x) *x = f.x + 1;
        if (y) *y = f.y + 1;
        return 1;
    }
    if (i < 0) return 0;
    const EditField& f = current_layer->edit_fields[i];
    int32_t px = f.x;
    int32_t py = f.y;
    if (edge & 0x01) {
        px = f.x + f.w + 1;
        py = f.y + f.h / 2 - 2;
    } else if (edge & 0x02) {
        px = f.x + f.w + 1;
        py = f.y + f.h / 2 + 2;
    } else if (f.kind != 0) {
        int32_t n = f.caret;
        if (edge & 0x04)
            n = f.caret - 1;
        else if (edge & 0x08)
            n = f.caret + 1;
        // With 8-pixel characters and the caret at 2, left gives n = 1 and x + 8;
        // editfield_char_at finds 1 there, since edge 8 is not beyond 8 but 16 is. At caret 0, n =
        // -1 has width 0, so the point stays at the start.
        px = f.x + editfield_prefix_width(f.text, n);
        py = f.y + 1;
    }
    if (x) *x = px;
    if (y) *y = py;
    return 1;
}

void editfield_draw_all() {
    for (int32_t i = 0; i < field_count(); ++i) {
        EditField& f = current_layer->edit_fields[i];
        if (!f.visible) continue;
        if (!f.hot && f.hover) {
            if (f.hover_picture >= 0)
                pcfluff_draw_picture(f.x, f.box_y, f.hover_picture, 0, 1);
            else
                utils_fill_rect(f.x, f.y, f.w, f.h, 5);
        }
        if (f.hot) {
            const int32_t ax = f.box_x + f.box_w + 10;
            ui_draw_arrow(ax, f.box_y - 6, 1, 15);
            ui_draw_arrow(ax, f.box_y + f.box_h + 6, -1, 15);
            // The flash counts draws, not time: the stepped arrow is drawn over in each of the
            // next five.
            if (f.spin_flash > 0) {
                if (f.spun_arrow == 0) ui_draw_arrow(ax, f.box_y - 6, 1, 1);
                if (f.spun_arrow == 1) ui_draw_arrow(ax, f.box_y + f.box_h + 6, -1, 1);
                --f.spin_flash;
            }
            if (f.kind != 0) {
                const int32_t before = editfield_prefix_width(f.text, f.caret);
                const int32_t len = text_length(f);
                int32_t cw = 8;
                if (f.caret < len) {
                    const char one[2] = {f.text[f.caret], '\0'};
                    cw = pcfluff_text_width(one);
                }
                // Filled before the text is drawn, so that the character stays visible on the
                // block.
                utils_fill_rect(f.x + before, f.y - 2, cw, f.h + 2, 8);
            }
        }
        pcfluff_draw_text(f.kind != 0 ? f.x : f.x + f.number_offset, f.y, f.text);
    }
}
