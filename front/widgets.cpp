// Sliders, toggles, image buttons and drop-down list boxes of a layer.
#include "front/widgets.h"

#include "front/pcfluff.h"
#include "front/ui.h"
#include "platform/draw.h"
#include "platform/timer.h"

namespace {

// Bounds check shared by the four lookups below. An index must lie below both the layer's live
// count and the table's capacity, so a count that has run past the table still can't lead outside
// it. The setters and getters that go through these lookups turn a bad index or a missing layer
// into a no-op or a default value.
template <typename T>
T* item_of(T* table, int16_t count, int32_t capacity, int32_t i) {
    if (!current_layer || i < 0 || i >= count || i >= capacity) return nullptr;
    return &table[i];
}

// The layer is tested here as well as in item_of, because the arguments already read through
// current_layer before item_of runs.
Slider* slider_at(int32_t i) {
    return current_layer ? item_of(current_layer->sliders, current_layer->slider_count, SLIDERS, i) : nullptr;
}
Toggle* toggle_at(int32_t i) {
    return current_layer ? item_of(current_layer->toggles, current_layer->toggle_count, TOGGLES, i) : nullptr;
}
ImageButton* button_at(int32_t i) {
    return current_layer ? item_of(current_layer->image_buttons, current_layer->image_button_count, IMAGE_BUTTONS, i)
                         : nullptr;
}
ListBox* box_at(int32_t i) {
    return current_layer ? item_of(current_layer->list_boxes, current_layer->list_box_count, LIST_BOXES, i) : nullptr;
}

// Loop bound for the slider scans: the live count capped at the capacity, and 0 without a layer. A
// loop body that runs under it can therefore use current_layer without testing it again.
int32_t slider_count() {
    return current_layer ? (current_layer->slider_count < SLIDERS ? current_layer->slider_count : SLIDERS) : 0;
}
int32_t toggle_count() {
    return current_layer ? (current_layer->toggle_count < TOGGLES ? current_layer->toggle_count : TOGGLES) : 0;
}
int32_t button_count() {
    return current_layer
               ? (current_layer->image_button_count < IMAGE_BUTTONS ? current_layer->image_button_count : IMAGE_BUTTONS)
               : 0;
}
int32_t box_count() {
    return current_layer ? (current_layer->list_box_count < LIST_BOXES ? current_layer->list_box_count : LIST_BOXES)
                         : 0;
}

// Pixels per step, rounded down. A scale 105 wide with 10 steps gives 10, so the highest value
// stands at offset 100 and the last 5 pixels go unused. The fallback of 1 keeps slider_hit_test
// from dividing by zero when steps is 0; creation and both setters keep the width at or above the
// steps for the same reason.
int32_t unit_of(const Slider& s) { return s.steps > 0 ? s.scale_w / s.steps : 1; }

// The fallback height keeps the row division in listbox_open away from zero when the font reports
// no line height.
int32_t row_height() {
    const int32_t h = pcfluff_line_height();
    return h > 0 ? h : 14;
}

}  // namespace

// --- sliders ------------------------------------------------------------------------------------

int32_t slider_create(int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t hx, int32_t hy, int32_t hw, int32_t hh,
                      int32_t steps, int32_t knob, int32_t knob_hot) {
    // The knob stands at whole units of scale_w / steps: a scale without a unit is refused.
    if (!current_layer || current_layer->slider_count >= SLIDERS || steps < 1 || sw < steps) return -1;
    // The count goes up before the entry is filled, because slider_set_rects finds the slider
    // through slider_at, which refuses an index at or beyond the count.
    const int32_t i = current_layer->slider_count++;
    Slider& s = current_layer->sliders[i];
    s = Slider{};
    s.knob_picture = int16_t(knob);
    s.knob_hot_picture = int16_t(knob_hot);
    slider_set_rects(i, sx, sy, sw, sh, hx, hy, hw, hh);
    // Stored after slider_set_rects, whose own width test applies only once steps is positive. The
    // test at the top has already compared this width with these steps.
    s.steps = int16_t(steps);
    s.value = 0;
    return i;
}

void slider_set_hot(int32_t i, int32_t flag) {
    if (Slider* s = slider_at(i)) s->hot = int16_t(flag);
}

int32_t slider_find_hot() {
    for (int32_t i = 0; i < slider_count(); ++i)
        if (current_layer->sliders[i].hot) return i;
    return -1;
}

// Values run from 0 to steps inclusive, so 10 steps give 11 positions. A value outside that range
// is ignored rather than clamped, and the old one stays.
void slider_set_value(int32_t i, int32_t v) {
    Slider* s = slider_at(i);
    if (s && v >= 0 && v <= s->steps) s->value = int16_t(v);
}

int32_t slider_get_value(int32_t i) {
    const Slider* s = slider_at(i);
    return s ? s->value : 0;
}

// Replaces the scale, along which the knob travels, and the hit area, where a select gives the
// slider focus. A refused width leaves both rectangles as they were.
void slider_set_rects(int32_t i, int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t hx, int32_t hy, int32_t hw,
                      int32_t hh) {
    Slider* s = slider_at(i);
    if (!s) return;
    if (s->steps > 0 && sw < s->steps) return;  // would leave the knob without a unit
    s->scale_x = int16_t(sx);
    s->scale_y = int16_t(sy);
    s->scale_w = int16_t(sw);
    s->scale_h = int16_t(sh);
    s->hit_x = int16_t(hx);
    s->hit_y = int16_t(hy);
    s->hit_w = int16_t(hw);
    s->hit_h = int16_t(hh);
}

void slider_set_steps(int32_t i, int32_t n) {
    Slider* s = slider_at(i);
    // More steps than pixels would make the unit 0, so such a count is refused and the old one
    // stays.
    if (!s || n < 1 || n > s->scale_w) return;
    s->steps = int16_t(n);
    // Keeps the value within 0 to steps when the range shrinks: value 8 with 5 new steps becomes
    // 5.
    if (s->value > n) s->value = int16_t(n);
}

int32_t slider_get_steps(int32_t i) {
    const Slider* s = slider_at(i);
    return s ? s->steps : 0;
}

// Gives focus to an idle slider on a select inside its hit area, and lets a hot one follow px. On
// EV_SLIDER_FOCUS, index receives the slider's number; on the other events it receives the
// slider's value. A hot slider without an event does not end the scan, so a later slider can still
// take the focus in the same call.
uint16_t slider_hit_test(int16_t* index, int32_t px, int32_t py, uint32_t bits, bool* holds_focus) {
    if (holds_focus) *holds_focus = false;
    for (int32_t i = 0; i < slider_count(); ++i) {
        Slider& s = current_layer->sliders[i];
        if (!s.hot) {
            // The hit area is widened by 6 pixels on both sides, matching slider_draw_all, which
            // draws the knob 6 pixels left of its position.
            if ((bits & UI_SELECT) && ui_point_in_rect(px, py, s.hit_x - 6, s.hit_y, s.hit_w + 12, s.hit_h)) {
                // The clear runs before the flag is set, so the new focus stands afterwards. The
                // value is left alone in this call; px moves it from the next call on.
                ui_clear_hot_widgets();
                s.hot = 1;
                if (holds_focus) *holds_focus = true;
                if (index) *index = int16_t(i);
                return EV_SLIDER_FOCUS;
            }
            continue;
        }
        if (holds_focus) *holds_focus = true;
        const int32_t unit = unit_of(s);
        // Half a unit is added so that the division rounds to the nearest step. With scale_x 100
        // and unit 10, px 134 gives 39 / 10 = 3 and px 135 gives 40 / 10 = 4. Neither py nor the
        // hit area matters here, and the clamps below hold the knob at an end when px runs past
        // the scale.
        int32_t v = (unit / 2 - s.scale_x + px) / unit;
        if (v < 0) v = 0;
        if (v > s.steps) v = s.steps;
        // A change of value is reported ahead of the input bits; select, cancel and directions are
        // looked at only when the value stands still.
        if (v != s.value) {
            s.value = int16_t(v);
            if (index) *index = int16_t(v);
            return EV_SLIDER_CHANGED;
        }
        uint16_t code = 0;
        if (bits & UI_SELECT)
            code = EV_SLIDER_SELECT;
        else if (bits & UI_CANCEL)
            code = EV_SLIDER_CANCEL;
        else if (bits & UI_DIRECTIONS)
            code = EV_SLIDER_DIRECTION;
        if (code) {
            if (index) *index = s.value;
            return code;
        }
    }
    return 0;
}

// Moves the pointer position, not the value: x becomes the knob position of the neighbouring step,
// and slider_hit_test turns such a position back into a value. With scale_x 100, unit 10 and value
// 3, bit 0x08 gives x = 140, which the hit test reads as 45 / 10 = 4. Without a key, x returns to
// the current step.
void slider_key(uint32_t edge, int32_t* x, int32_t* y) {
    const int32_t i = slider_find_hot();
    if (i < 0) return;
    const Slider& s = current_layer->sliders[i];
    ui_update_repeat();
    int32_t n = s.value;
    if (edge & 0x04) {
        // May give -1, just as the other branch may give steps + 1. The position then lies one
        // unit off the scale, and the clamps in slider_hit_test bring it back to the end.
        n = s.value - 1;
    } else if (edge & 0x08) {
        n = s.value + 1;
    } else if ((raw_input_bits & 0x0C) && ui_repeat_due()) {
        n = (raw_input_bits & 0x04) ? s.value - 1 : s.value + 1;
    }
    if (x) *x = s.scale_x + unit_of(s) * n;
    if (y) *y = s.scale_y;
}

void slider_draw_all() {
    for (int32_t i = 0; i < slider_count(); ++i) {
        const Slider& s = current_layer->sliders[i];
        const int32_t picture = s.hot ? s.knob_hot_picture : s.knob_picture;
        // A negative picture number means that nothing is drawn.
        if (picture >= 0) pcfluff_draw_picture(s.scale_x + unit_of(s) * s.value - 6, s.scale_y, picture, 0, 1);
    }
}

// --- toggles ------------------------------------------------------------------------------------

int32_t toggle_create(int32_t x, int32_t y, int32_t w, int32_t h, int32_t hx, int32_t hy, int32_t hw, int32_t hh,
                      int32_t off, int32_t off_hot, int32_t on, int32_t on_hot) {
    if (!current_layer || current_layer->toggle_count >= TOGGLES) return -1;
    // As with sliders, the count must include the new entry before the two setters below can find
    // it.
    const int32_t i = current_layer->toggle_count++;
    current_layer->toggles[i] = Toggle{};
    toggle_set_rects(i, x, y, w, h, hx, hy, hw, hh);
    toggle_set_pictures(i, off, off_hot, on, on_hot);
    return i;
}

void toggle_set_hot(int32_t i, int32_t flag) {
    if (Toggle* t = toggle_at(i)) t->hot = int16_t(flag);
}

int32_t toggle_find_hot() {
    for (int32_t i = 0; i < toggle_count(); ++i)
        if (current_layer->toggles[i].hot) return i;
    return -1;
}

void toggle_set_state(int32_t i, int32_t s) {
    Toggle* t = toggle_at(i);
    // Only 0 and 1 are accepted, since the state also serves as a factor in toggle_key.
    if (t && (s == 0 || s == 1)) t->state = int16_t(s);
}

int32_t toggle_get_state(int32_t i) {
    const Toggle* t = toggle_at(i);
    return t ? t->state : 0;
}

void toggle_set_rects(int32_t i, int32_t x, int32_t y, int32_t w, int32_t h, int32_t hx, int32_t hy, int32_t hw,
                      int32_t hh) {
    Toggle* t = toggle_at(i);
    if (!t) return;
    t->x = int16_t(x);
    t->y = int16_t(y);
    t->w = int16_t(w);
    t->h = int16_t(h);
    t->hit_x = int16_t(hx);
    t->hit_y = int16_t(hy);
    t->hit_w = int16_t(hw);
    t->hit_h = int16_t(hh);
}

void toggle_set_pictures(int32_t i, int32_t off, int32_t off_hot, int32_t on, int32_t on_hot) {
    Toggle* t = toggle_at(i);
    if (!t) return;
    t->off_picture = int16_t(off);
    t->off_hot_picture = int16_t(off_hot);
    t->on_picture = int16_t(on);
    t->on_hot_picture = int16_t(on_hot);
}

// Only a hot toggle with the pointer in its hit area reacts; toggles don't take focus here as
// sliders do. holds_focus is set for a hot toggle even when the pointer lies outside. On an event,
// index receives the state, not the toggle's number.
uint16_t toggle_hit_test(int16_t* index, int32_t px, int32_t py, uint32_t bits, bool* holds_focus) {
    if (holds_focus) *holds_focus = false;
    for (int32_t i = 0; i < toggle_count(); ++i) {
        Toggle& t = current_layer->toggles[i];
        if (t.hot && holds_focus) *holds_focus = true;
        if (!t.hot || !ui_point_in_rect(px, py, t.hit_x, t.hit_y, t.hit_w, t.hit_h)) continue;
        uint16_t code = 0;
        if (bits & UI_SELECT) {
            // The left half means 0 and the right half 1. With x 200 and w 80, px 239 selects 0
            // and px 240 selects 1. A select on the half that is already active changes nothing
            // and reports no change.
            const int16_t s = px >= t.x + t.w / 2 ? 1 : 0;
            if (s != t.state) {
                t.state = s;
                if (index) *index = s;
                return EV_TOGGLE_CHANGED;
            }
        }
        if (bits & UI_CANCEL)
            code = EV_TOGGLE_CANCEL;
        else if (bits & UI_DIRECTIONS)
            code = EV_TOGGLE_DIRECTION;
        if (code) {
            if (index) *index = t.state;
            return code;
        }
    }
    return 0;
}

void toggle_key(uint32_t, int32_t* x, int32_t* y) {
    const int32_t i = toggle_find_hot();
    if (i < 0) return;
    const Toggle& t = current_layer->toggles[i];
    // Puts the pointer on the half that is not active, so that a select there flips the toggle.
    // With x 200 and w 80, state 0 gives 200 + 43 = 243, in the right half, and state 1 gives 200,
    // in the left half.
    if (x) *x = t.x + (t.w / 2 + 3) * (1 - t.state);
    if (y) *y = t.y;
}

void toggle_draw_all() {
    for (int32_t i = 0; i < toggle_count(); ++i) {
        const Toggle& t = current_layer->toggles[i];
        const int32_t picture =
            t.state ? (t.hot ? t.on_hot_picture : t.on_picture) : (t.hot ? t.off_hot_picture : t.off_picture);
        if (picture >= 0) pcfluff_draw_picture(t.x, t.y, picture, 0, 1);
    }
}

// --- image buttons ------------------------------------------------------------------------------

int32_t imgbutton_create(int32_t picture, int32_t overlay, int32_t x, int32_t y, int32_t w, int32_t h, int32_t hx,
                         int32_t hy, int32_t hw, int32_t hh) {
    if (!current_layer || current_layer->image_button_count >= IMAGE_BUTTONS) return -1;
    const int32_t i = current_layer->image_button_count++;
    ImageButton& b = current_layer->image_buttons[i];
    b = ImageButton{};
    b.picture = int16_t(picture);
    b.overlay_picture = int16_t(overlay);
    b.x = b.overlay_x = int16_t(x);
    b.y = b.overlay_y = int16_t(y);
    b.w = int16_t(w);
    b.h = int16_t(h);
    b.hit_x = int16_t(hx);
    b.hit_y = int16_t(hy);
    b.hit_w = int16_t(hw);
    b.hit_h = int16_t(hh);
    b.overlay_on_top = 1;
    // -1 means that no flash is running; imgbutton_draw_all counts down only timers of 0 or more.
    b.overlay_timer = -1;
    // Only the layer's first button switches the buttons on. Adding further ones leaves a later
    // imgbutton_set_visible(0) in force.
    if (i == 0) current_layer->image_buttons_visible = 1;
    return i;
}

// Returns a pointer into the layer's own table, or null for a bad index or without a layer.
ImageButton* imgbutton_get(int32_t i) { return button_at(i); }

void imgbutton_set_picture(int32_t i, int32_t picture) {
    if (ImageButton* b = button_at(i)) b->picture = int16_t(picture);
}
void imgbutton_set_overlay_picture(int32_t i, int32_t picture) {
    if (ImageButton* b = button_at(i)) b->overlay_picture = int16_t(picture);
}
void imgbutton_set_overlay_on_top(int32_t i, int32_t value) {
    if (ImageButton* b = button_at(i)) b->overlay_on_top = int16_t(value);
}
void imgbutton_set_hot(int32_t i, int32_t value) {
    if (ImageButton* b = button_at(i)) b->hot = int16_t(value);
}
void imgbutton_show_overlay(int32_t i, int32_t value) {
    if (ImageButton* b = button_at(i)) b->overlay_shown = int16_t(value);
}
void imgbutton_set_overlay_position(int32_t i, int32_t x, int32_t y) {
    if (ImageButton* b = button_at(i)) {
        b->overlay_x = int16_t(x);
        b->overlay_y = int16_t(y);
    }
}

// Starts only the countdown after which imgbutton_draw_all hides the overlay. The overlay shows
// during that time only if overlay_shown is set, which is done through imgbutton_show_overlay.
void imgbutton_flash(int32_t i, int32_t frames) {
    ImageButton* b = button_at(i);
    if (!b) return;
    if (frames > FLASH_FRAMES_MAX) frames = FLASH_FRAMES_MAX;  // the timer holds 16 bits
    if (frames < 0) frames = 0;
    b->overlay_timer = int16_t(frames * UI_STEP);
}

void imgbutton_move(int32_t i, int32_t x, int32_t y) {
    ImageButton* b = button_at(i);
    if (!b) return;
    // The shift must be taken before x and y are overwritten. Adding it to the hit area and the
    // overlay keeps their offsets: a button at 100 with its hit area at 95, moved to 130, gets a
    // hit area at 125.
    const int32_t dx = x - b->x;
    const int32_t dy = y - b->y;
    b->x = int16_t(x);
    b->y = int16_t(y);
    b->hit_x = int16_t(b->hit_x + dx);
    b->hit_y = int16_t(b->hit_y + dy);
    b->overlay_x = int16_t(b->overlay_x + dx);
    b->overlay_y = int16_t(b->overlay_y + dy);
}

void imgbutton_set_visible(int32_t flag) {
    if (current_layer) current_layer->image_buttons_visible = uint16_t(flag);
}

int32_t imgbutton_find_hot() {
    for (int32_t i = 0; i < button_count(); ++i)
        if (current_layer->image_buttons[i].hot) return i;
    return -1;
}

// Checks in a fixed order: cancel for the hot button, then select, then directions for the hot
// button. A cancel therefore wins over a select in the same call. In these events index receives a
// button number.
uint16_t imgbutton_hit_test(int16_t* index, int32_t px, int32_t py, uint32_t bits, bool* holds_focus) {
    const int32_t h = imgbutton_find_hot();
    if (holds_focus) *holds_focus = h >= 0;
    if (h >= 0 && (bits & UI_CANCEL)) {
        if (index) *index = int16_t(h);
        return EV_IMAGE_CANCEL;
    }
    if (bits & UI_SELECT) {
        // A select needs no focus: hot or not, the first button in creation order that contains
        // the point is chosen, which also settles overlapping hit areas.
        for (int32_t k = 0; k < button_count(); ++k) {
            const ImageButton& b = current_layer->image_buttons[k];
            if (ui_point_in_rect(px, py, b.hit_x, b.hit_y, b.hit_w, b.hit_h)) {
                if (index) *index = int16_t(k);
                return EV_IMAGE_CHOSEN;
            }
        }
    }
    if (h >= 0 && (bits & UI_DIRECTIONS)) {
        if (index) *index = int16_t(h);
        return EV_IMAGE_DIRECTION;
    }
    return 0;
}

void imgbutton_key(uint32_t, int32_t* x, int32_t* y) {
    const int32_t h = imgbutton_find_hot();
    if (h < 0) return;
    if (x) *x = current_layer->image_buttons[h].hit_x;
    if (y) *y = current_layer->image_buttons[h].hit_y;
}

void imgbutton_draw_all() {
    // Hidden buttons leave here before the countdown, so a running flash pauses until they are
    // shown again.
    if (!current_layer || !current_layer->image_buttons_visible) return;
    for (int32_t i = 0; i < button_count(); ++i) {
        ImageButton& b = current_layer->image_buttons[i];
        if (b.overlay_timer >= 0) {
            const int32_t left = b.overlay_timer - DT;
            // The countdown comes before the drawing, so an overlay whose time is up is already
            // gone in this pass.
            if (left < 1) {
                b.overlay_timer = -1;
                b.overlay_shown = 0;
            } else {
                b.overlay_timer = int16_t(left);
            }
        }
        // An overlay that is not on top is drawn before the button's picture, so that the picture
        // covers it where they overlap.
        if (b.overlay_shown && !b.overlay_on_top && b.overlay_picture >= 0)
            pcfluff_draw_picture(b.overlay_x, b.overlay_y, b.overlay_picture, 0, 1);
        if (b.picture >= 0) pcfluff_draw_picture(b.x, b.y, b.picture, 0, 1);
        if (b.overlay_shown && b.overlay_on_top && b.overlay_picture >= 0)
            pcfluff_draw_picture(b.x, b.y, b.overlay_picture, 0, 1);
    }
}

// --- list boxes ---------------------------------------------------------------------------------

int32_t listbox_create(int32_t box_picture, int32_t x, int32_t y, int32_t w, int32_t h, int32_t bx, int32_t by,
                       int32_t bw, int32_t bh, int32_t selection) {
    if (!current_layer || current_layer->list_box_count >= LIST_BOXES) return -1;
    const int32_t i = current_layer->list_box_count++;
    ListBox& b = current_layer->list_boxes[i];
    TextList& l = b.list;
    l.x = int16_t(x);
    l.y = int16_t(y);
    l.w = int16_t(w);
    l.h = int16_t(h);
    l.box_x = int16_t(bx);
    l.box_y = int16_t(by);
    l.box_w = int16_t(bw);
    l.box_h = int16_t(bh);
    flufflis_init(&l, 480);
    l.selection_colour = 7;
    l.selection = l.top = int16_t(selection);
    int32_t font = 0;
    int32_t colour = 0;
    // A new box takes the font and colour current at creation for its closed state;
    // listbox_set_font can replace them later.
    pcfluff_get_font(&font, &colour);
    b.closed_font = uint16_t(font);
    b.closed_colour = uint8_t(colour);
    b.hover = 0;
    b.box_picture = int16_t(box_picture);
    return i;
}

ListBox* listbox_get(int32_t i) { return box_at(i); }

void listbox_add_item(int32_t i, const char* text) {
    if (ListBox* b = box_at(i)) flufflis_append(&b->list, text);
}
void listbox_clear(int32_t i) {
    if (ListBox* b = box_at(i)) b->list.count = b->list.selection = b->list.top = 0;
}
int32_t listbox_get_selection(int32_t i) {
    const ListBox* b = box_at(i);
    return b ? b->list.selection : 0;
}
// Stores the number without a range check; listbox_draw_all tests it against the item count before
// it reads an item.
void listbox_set_selection(int32_t i, int32_t n) {
    if (ListBox* b = box_at(i)) b->list.selection = int16_t(n);
}
// Sets the font of the closed box and of the list's records together, whereas
// listbox_set_list_font changes the records alone.
void listbox_set_font(int32_t i, int32_t font, int32_t colour) {
    ListBox* b = box_at(i);
    if (!b) return;
    b->closed_font = uint16_t(font);
    b->closed_colour = uint8_t(colour);
    flufflis_set_record_font(&b->list, font, colour);
}
void listbox_set_list_font(int32_t i, int32_t font, int32_t colour) {
    if (ListBox* b = box_at(i)) flufflis_set_record_font(&b->list, font, colour);
}

// Opening sets the hot flag, plays a sound and fits the list's height to its items; closing only
// stores the flag. Other open boxes are not closed here, so listbox_hit_test clears the hot
// widgets first.
void listbox_open(int32_t i, int32_t open) {
    ListBox* b = box_at(i);
    if (!b) return;
    TextList& l = b->list;
    l.hot = int16_t(open);
    if (!open) return;
    pcfluff_play_sound(5);
    const int32_t rh = row_height();
    int32_t h = l.count * rh;
    if (l.y + h > 479) {
        h = 480 - l.y - rh;
        // A box that opens too low for a single row opens with none.
        const int32_t rows = h > 0 ? h / rh : 0;
        l.rows = int16_t(rows);
        h = rows * rh;
    }
    l.h = int16_t(h);
}

void listbox_set_hover(int32_t i, int32_t flag) {
    if (ListBox* b = box_at(i)) b->hover = int16_t(flag);
}
void listbox_set_visible(int32_t i, int32_t flag) {
    if (ListBox* b = box_at(i)) b->list.visible = int16_t(flag);
}
void listbox_move(int32_t i, int32_t x, int32_t y) {
    ListBox* b = box_at(i);
    if (!b) return;
    // The box moves by the same shift as the list. Both lines must run before list.x and list.y
    // change, or the shift would come out as zero.
    b->list.box_x = int16_t(b->list.box_x + x - b->list.x);
    b->list.box_y = int16_t(b->list.box_y + y - b->list.y);
    b->list.x = int16_t(x);
    b->list.y = int16_t(y);
}

int32_t listbox_find_open() {
    for (int32_t i = 0; i < box_count(); ++i)
        if (current_layer->list_boxes[i].list.hot) return i;
    return -1;
}

int32_t listbox_find_hovered() {
    for (int32_t i = 0; i < box_count(); ++i)
        if (current_layer->list_boxes[i].hover) return i;
    return -1;
}

// Tracks hover on closed boxes, opens one on a select and passes input to an open one. Invisible
// boxes are skipped. An open box that yields no event lets the scan go on to the boxes after it.
uint16_t listbox_hit_test(int16_t* index, int32_t px, int32_t py, uint32_t bits, bool* holds_focus) {
    if (holds_focus) *holds_focus = listbox_find_open() >= 0;
    for (int32_t i = 0; i < box_count(); ++i) {
        ListBox& b = current_layer->list_boxes[i];
        TextList& l = b.list;
        if (!l.visible) continue;
        if (!l.hot && ui_point_in_rect(px, py, l.box_x, l.box_y, l.box_w, l.box_h)) {
            if (!(bits & UI_SELECT)) {
                b.hover = 1;
                continue;
            }
            // Runs before listbox_open, so that the hot flag set there is not exposed to the
            // clear.
            ui_clear_hot_widgets();
            listbox_open(i, 1);
            if (holds_focus) *holds_focus = true;
            if (index) *index = int16_t(i);
            return EV_BOX_OPENED;
        }
        b.hover = 0;
        if (!l.hot) continue;
        // A nonzero code from the list is raised by 5 to become the box's event code; 0 means no
        // event and must stay out of that shift.
        if (const uint16_t c = flufflis_hit(&l, index, px, py, bits)) return uint16_t(c + 5);
    }
    return 0;
}

// Returns 1 when a box took over the pointer position, otherwise 0. A hovered, closed box comes
// before an open one: the pointer is put one pixel inside its corner and the edge bits go unused.
// Otherwise the open list handles the keys.
int32_t listbox_key(uint32_t edge, int32_t* x, int32_t* y) {
    const int32_t hovered = listbox_find_hovered();
    if (hovered >= 0 && !current_layer->list_boxes[hovered].list.hot) {
        const TextList& l = current_layer->list_boxes[hovered].list;
        if (x) *x = l.box_x + 1;
        if (y) *y = l.box_y + 1;
        return 1;
    }
    const int32_t open = listbox_find_open();
    if (open >= 0) {
        flufflis_key(&current_layer->list_boxes[open].list, edge, x, y);
        return 1;
    }
    return 0;
}

void listbox_draw_all() {
    for (int32_t i = 0; i < box_count(); ++i) {
        const ListBox& b = current_layer->list_boxes[i];
        const TextList& l = b.list;
        if (!l.visible) continue;
        if (b.hover && b.box_picture >= 0) pcfluff_draw_picture(l.box_x, l.box_y, b.box_picture, 0, 1);
        if (l.hot) {
            flufflis_draw_list(&l, 0);
            continue;
        }
        // Uses box_h because listbox_open overwrites l.h with the height of the opened list.
        utils_fill_rect(l.x, l.y, l.w, l.box_h, b.hover ? 5 : 6);
        // Guards the read below: an empty list, or a selection outside the items, leaves the
        // closed box blank.
        if (l.items && l.selection >= 0 && l.selection < l.count) {
            int32_t kept_font = 0;
            int32_t kept_colour = 0;
            pcfluff_get_font(&kept_font, &kept_colour);
            pcfluff_set_font(b.closed_font, b.closed_colour);
            pcfluff_draw_text(l.x + 10, l.y + 2, l.items[l.selection].text);
            // Puts the caller's font back. Without this, later text and the next listbox_create,
            // which reads the current font, would pick up this box's font.
            pcfluff_set_font(kept_font, kept_colour);
        }
    }
}
