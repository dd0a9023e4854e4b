// The UI runtime: screen set-up with the bar sliding in, the per-frame call, the input poll with
// its delayed events, the button lists, hot spots, layers and drawing operations.
#include "front/ui.h"

#include <cstdio>
#include <cstring>

#include "front/cheat.h"
#include "front/flufflog.h"
#include "front/front_end.h"
#include "front/pcfluff.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "platform/host/host.h"
#include "platform/menu_flags.h"
#include "platform/timer.h"
#include "platform/winmain.h"

// Runs a screen's frames: it turns input into one event at a time and draws the widget layers in a
// fixed order. A screen calls ui_enter_screen once, then adds its widgets and hooks, then calls
// ui_screen_frame in a loop and handles the code it returns. Events that must wait for an
// animation are held in the pending_event variables, and no input is read meanwhile. Most widget
// calls act on current_layer, so code that works on another layer swaps that pointer and puts it
// back. previous_input_bits carries the keys from poll to poll, to tell new presses from held
// ones.
ButtonPlace button_layout[10][UI_BAR_BUTTONS];
WidgetLayer screen_layer;
WidgetLayer* current_layer = &screen_layer;
// Time left until the waiting event goes out, counted down by DT; UI_NO_EVENT means that nothing
// waits.
int32_t pending_event_timer = UI_NO_EVENT;
uint16_t pending_event_code = 0;
int16_t pending_event_index = -1;
uint32_t previous_input_bits = 0;
uint32_t raw_input_bits = 0;
// Set while the screen is being left: ui_poll_event then slides the bar out, and ui_screen_settled
// reports movement.
uint16_t bar_flash = 0;
// Pixels the bar has moved down so far, added to UI_BAR_Y when it is drawn.
int16_t bar_offset = 0;
int16_t button_tempo = 1;
// The bar's picture is expected in the last of these slots, so slot count - 1 is what
// ui_begin_frame draws.
int16_t screen_picture_count = 0;
UiFrameCallback frame_callback = nullptr;
// Stays 1 until the first ui_enter_screen, which then skips freeing the lists of a layer that no
// screen has filled.
uint16_t first_screen = 1;
int16_t slide_speed_x = 0;
int16_t slide_speed_y = 0;
uint32_t fast_repeat = 0;
uint32_t repeat_bits = 0;
int32_t repeat_hold = 0;

namespace {

// The bar's y for each slide picture in the order shown; smaller values lie higher on the screen.
constexpr int16_t BAR_Y[7] = {472, 456, 448, 436, 424, 420, 417};
constexpr int32_t BAR_SLIDE_PICTURES = 7;
constexpr int32_t FRAME_MS = 16;

bool g_sliding_in = false;  // the set-up is sliding the bar in
bool g_input_read = false;  // the poll read the input (and so pumped the messages) this frame
uint32_t g_next_frame_ms = 0;
// Counts screen entries, so the host can tell a second visit to the same screen from the first.
int32_t g_visit = 0;

// Null when current_screen lies outside the table, which callers have to test.
const ScreenRecord* screen_record() {
    return current_screen >= 0 && current_screen < SCREEN_COUNT ? &screen_table[current_screen] : nullptr;
}

bool screen_has_bar() {
    const ScreenRecord* s = screen_record();
    return s && s->button_count > 0;
}

bool has_pending() { return pending_event_timer != UI_NO_EVENT; }

// There is room for one waiting event: a second call replaces the first.
void set_pending(int32_t timer, uint16_t code, int16_t index) {
    pending_event_timer = timer;
    pending_event_code = code;
    pending_event_index = index;
}

void clear_pending() {
    pending_event_timer = UI_NO_EVENT;
    pending_event_code = 0;
    pending_event_index = -1;
}

// The buttons of whichever layer is current. While a panel's layer is active, the ui_ button calls
// below change that layer's buttons and not the screen's.
ButtonList& bar() { return current_layer->buttons; }

bool valid_button(const ButtonList& l, int32_t i) { return i >= 0 && i < l.count && i < UI_BAR_BUTTONS; }

int32_t tempo_units() { return int32_t(button_tempo) * UI_STEP; }

// One step of the bar sliding out.
void slide_bar_out() {
    // At least one pixel a frame, so the bar keeps moving even when DT60 is small.
    int32_t step = DT60 >> 15;
    if (step < 1) step = 1;
    bar_offset = int16_t(bar_offset + step);
    ButtonList& l = screen_layer.buttons;
    for (int32_t i = 0; i < l.count && i < UI_BAR_BUTTONS; ++i) {
        // Picture and hit area move together, on screen_layer itself, whichever layer is current.
        l.button[i].y = int16_t(l.button[i].y + step);
        l.button[i].hit_y = int16_t(l.button[i].hit_y + step);
    }
    ui_move_bar_logos(step);
}

// Keeps real runs near sixty frames a second; the headless clock moves with every pump.
void pace_frame() {
    // The due time advances by 16 ms, so small differences even out. Due at 1016 with the clock at
    // 1010 waits 6 ms; at 1030 the frame is late and the due time restarts there, without chasing
    // the lost time. Taking the difference as signed keeps this working when the clock wraps.
    g_next_frame_ms += FRAME_MS;
    const uint32_t now = timer_now_ms();
    if (int32_t(g_next_frame_ms - now) > 0 && int32_t(g_next_frame_ms - now) <= FRAME_MS)
        timer_wait_ms(int32_t(g_next_frame_ms - now));
    else
        g_next_frame_ms = now;
}

// Tells the host which screen shows and whether it is at rest (key scripts wait for it).
void report_screen() { host::screen_report(current_screen, g_visit, ui_screen_settled() != 0); }

}  // namespace

// --- layers --------------------------------------------------------------------------------------

void ui_init_layer(WidgetLayer* layer) {
    if (!layer) return;
    // Resets counts and hooks but frees nothing. Text lists with items have to go through
    // ui_free_layer_lists first, or their count is lost.
    layer->text_list_count = 0;
    layer->image_button_count = 0;
    layer->image_buttons_visible = 0;
    layer->hot_spots = nullptr;
    layer->slider_count = 0;
    layer->toggle_count = 0;
    layer->edit_field_count = 0;
    layer->list_box_count = 0;
    layer->animation_count = 0;
    layer->key_hook = nullptr;
    layer->input_hook = nullptr;
    layer->buttons.cancel_picks_last = 1;
}

void ui_activate_layer(WidgetLayer* layer) { current_layer = layer ? layer : &screen_layer; }

void ui_free_layer_lists(WidgetLayer* layer) {
    // Covers the text lists only; items held inside list boxes are left to the screen that made
    // them.
    if (layer) flufflis_free_all(layer->text_lists, &layer->text_list_count);
}

void ui_clear_hot_widgets() {
    // Takes the focus from the widget families of the current layer. Buttons and hot spots keep
    // theirs and need their own calls.
    WidgetLayer* layer = current_layer;
    if (!layer) return;
    for (int32_t i = 0; i < layer->list_box_count && i < LIST_BOXES; ++i) {
        layer->list_boxes[i].list.hot = 0;
        layer->list_boxes[i].hover = 0;
    }
    for (int32_t i = 0; i < layer->text_list_count && i < TEXT_LISTS; ++i) layer->text_lists[i].hot = 0;
    for (int32_t i = 0; i < layer->edit_field_count && i < EDIT_FIELDS; ++i) {
        layer->edit_fields[i].hot = 0;
        layer->edit_fields[i].hover = 0;
    }
    for (int32_t i = 0; i < layer->image_button_count && i < IMAGE_BUTTONS; ++i) layer->image_buttons[i].hot = 0;
    for (int32_t i = 0; i < layer->slider_count && i < SLIDERS; ++i) layer->sliders[i].hot = 0;
    for (int32_t i = 0; i < layer->toggle_count && i < TOGGLES; ++i) layer->toggles[i].hot = 0;
}

void ui_draw_layer(WidgetLayer* layer, int32_t k) {
    if (!layer) return;
    auto callback = [k](int32_t phase) {
        if (frame_callback) frame_callback(k, phase);
    };
    // The family draws act on the current layer's tables.
    WidgetLayer* const kept = current_layer;
    current_layer = layer;
    // The order of these calls decides what lies on top, and each callback lets the screen draw
    // between two families. The phase numbers do not rise steadily: 8 comes before 6 and 7.
    if (layer->hot_spots) hotspot_draw(layer->hot_spots);
    callback(2);
    slider_draw_all();
    callback(3);
    toggle_draw_all();
    callback(4);
    editfield_draw_all();
    callback(5);
    ui_draw_animations(layer->animations, layer->animation_count, 0);
    callback(8);
    imgbutton_draw_all();
    callback(6);
    flufflis_draw_all(layer->text_lists, layer->text_list_count);
    callback(7);
    ui_draw_animations(layer->animations, layer->animation_count, 1);
    callback(9);
    ui_draw_buttons(&layer->buttons);
    callback(10);
    // Drawn last among the families, so a list box covers the layer's lists and buttons.
    listbox_draw_all();
    callback(11);
    current_layer = kept;
}

uint16_t ui_hit_widgets(WidgetLayer* layer, int16_t* index, int32_t x, int32_t y, uint32_t bits) {
    if (!layer) return 0;
    WidgetLayer* const kept = current_layer;
    current_layer = layer;
    int16_t i = -1;
    uint16_t code = 0;
    // Set by a family that claims the pointer without having an event to report. It ends the
    // search just as a code does, so a widget beneath gets nothing.
    bool held = false;
    using FamilyHit = uint16_t (*)(int16_t*, int32_t, int32_t, uint32_t, bool*);
    const FamilyHit before_spots[] = {listbox_hit_test, flufflis_hit_test, editfield_hit_test};
    const FamilyHit after_spots[] = {slider_hit_test, toggle_hit_test, imgbutton_hit_test};
    // The list boxes are asked first, matching their place on top in ui_draw_layer.
    for (FamilyHit hit : before_spots) {
        code = hit(&i, x, y, bits, &held);
        if (code || held) break;
    }
    if (!code && !held) {
        if (HotSpotList* h = layer->hot_spots) {
            code = hotspot_hit_test(h, &i, x, y, bits);
            if (!code) {
                // Hot spots have no held result of their own, so it is worked out here: a focused
                // list claims the pointer while it lies on one of its spots, and elsewhere the
                // later families get their turn.
                bool on_spot = false;
                for (int32_t s = 0; s < h->count && s < HOTSPOT_MAX; ++s)
                    on_spot =
                        on_spot || ui_point_in_rect(x, y, h->spots[s].x, h->spots[s].y, h->spots[s].w, h->spots[s].h);
                held = h->focused && on_spot;
            }
        }
    }
    if (!code && !held) {
        for (FamilyHit hit : after_spots) {
            code = hit(&i, x, y, bits, &held);
            if (code || held) break;
        }
    }
    // The buttons come last, so a cancel reaches them only when no other widget has used it.
    if (!code && !held) code = ui_hit_buttons(&layer->buttons, &i, x, y, bits);
    current_layer = kept;
    // Without an event the caller's index is left as it was.
    if (index && code) *index = i;
    return code;
}

uint32_t ui_key_widgets(uint32_t bits, int32_t* x, int32_t* y) {
    WidgetLayer* layer = current_layer;
    if (!layer) return 0;
    if (layer->key_hook) {
        // A non-zero result ends the key handling, and that number is returned in place of the
        // bits.
        if (const int16_t taken = layer->key_hook(bits, x, y)) return uint32_t(uint16_t(taken));
    }
    // The widget with the focus places the pointer; the keys go on as they were offered.
    if (listbox_key(bits, x, y)) return bits;
    // A hot list takes the keys even while the bar is active. A screen that wants the bar to react
    // must clear the list's focus first.
    if (const int32_t l = flufflis_find_hot(); l >= 0) {
        flufflis_key(&layer->text_lists[l], bits, x, y);
        return bits;
    }
    if (imgbutton_find_hot() >= 0) {
        imgbutton_key(bits, x, y);
        return bits;
    }
    if (editfield_key(bits, x, y, false) || editfield_key(bits, x, y, true)) return bits;
    if (layer->hot_spots && layer->hot_spots->focused) {
        hotspot_key(layer->hot_spots, bits, x, y);
    } else if (slider_find_hot() >= 0) {
        slider_key(bits, x, y);
    } else if (toggle_find_hot() >= 0) {
        toggle_key(bits, x, y);
    } else if (layer->buttons.active) {
        ui_key_buttons(&layer->buttons, bits, x, y);
    }
    return bits;
}

// --- frame and screen ----------------------------------------------------------------------------

void ui_set_frame_callback(UiFrameCallback callback) { frame_callback = callback; }
// Hooks belong to the layer that is current at the call, and ui_init_layer clears them again.
void ui_set_input_hook(UiInputHook hook) { current_layer->input_hook = hook; }
void ui_set_key_hook(UiKeyHook hook) { current_layer->key_hook = hook; }

void ui_set_previous_bits(uint32_t bits) {
    // The given bits count as already held, so a key that is still down does not register as a new
    // press on the next poll.
    previous_input_bits = bits;
    menu_reset_key_hook(bits);
}

int32_t ui_has_extension(const char* name, const char* upper3) {
    if (!name || !upper3) return 0;
    const size_t n = std::strlen(name);
    // The shortest match is a dot and three letters. Only name is raised to capitals, so upper3
    // must be given as three capitals: banim06.prx matches PRX.
    if (n < 4 || name[n - 4] != '.') return 0;
    for (int32_t i = 0; i < 3; ++i) {
        char c = name[n - 3 + size_t(i)];
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        if (c != upper3[i]) return 0;
    }
    return 1;
}

int32_t ui_list_screen_pictures(int32_t screen, PictureListEntry* list) {
    // Static, because the returned list holds pointers to these names. The next call overwrites
    // them.
    static char bar_names[UI_BAR_BUTTONS][32];
    if (screen < 0 || screen >= SCREEN_COUNT || !list) return 0;
    const ScreenRecord& s = screen_table[screen];
    int32_t n = 0;
    auto add = [&](const char* name, uint16_t kind) {
        if (n < PICTURE_LIST_MAX) list[n++] = {name, kind};
    };
    auto kind_of = [](const char* name) { return ui_has_extension(name, "PRX") ? PK_PACKED : PK_PLAIN; };
    // The order of adding fixes the slot numbers the screens use. With a background in slot 0 and
    // three buttons in 1 to 3, the screen's own pictures start at 4.
    if (s.background[0]) add(s.background, PK_BACKGROUND);
    for (int32_t i = 0; i < s.button_count && i < UI_BAR_BUTTONS; ++i) {
        std::snprintf(bar_names[i], sizeof bar_names[i], "%sB0%d.PCX", s.code, i + 1);
        add(bar_names[i], PK_BAR_BUTTON);
    }
    // Stops at the first empty name, so a gap in the table would hide the pictures after it.
    for (int32_t i = 0; i < SCREEN_PICTURES && s.pictures[i] && s.pictures[i][0]; ++i)
        add(s.pictures[i], kind_of(s.pictures[i]));
    // Panel pictures follow the screen's own, so a longer preload list does not renumber those.
    for (int32_t p = 0; p < s.preload_count && p < 10; ++p) {
        const PanelRecord* panel = flufflog_panel(s.preload[p]);
        if (!panel) continue;
        add(panel->picture, PK_PANEL);
        for (int32_t i = 0; i < PANEL_PARTS && panel->parts[i] && panel->parts[i][0]; ++i)
            add(panel->parts[i], kind_of(panel->parts[i]));
    }
    if (s.button_count > 0) {
        // The slide pictures go last so that they can be dropped from the end. Number 07, the bar
        // at rest, is added before the others because it is the one that stays.
        add("banim07.pcx", PK_PLAIN);
        add("banim06.prx", PK_PACKED);
        add("banim05.prx", PK_PACKED);
        add("banim04.prx", PK_PACKED);
        add("banim03.prx", PK_PACKED);
        add("banim02.prx", PK_PACKED);
        add("banim01.prx", PK_PACKED);
    }
    return n;
}

// Prepares a screen: loads its art, slides the bar in, then resets the layer and the event state.
// Widgets, hooks and the frame callback have to be set after this call, since it clears them.
void ui_enter_screen() {
    button_tempo = 1;
    ++g_visit;
    host::screen_report(current_screen, g_visit, false);
    static PictureListEntry list[PICTURE_LIST_MAX];
    static ArtListEntry art[PICTURE_LIST_MAX];
    const int32_t n = ui_list_screen_pictures(current_screen, list);
    for (int32_t i = 0; i < n; ++i) art[i] = {list[i].name, list[i].kind};
    pcfluff_load_screen_art(current_screen, n, art);
    screen_picture_count = picture_count;

    const ScreenRecord* s = screen_record();
    if (s && s->button_count > 0 && screen_picture_count >= BAR_SLIDE_PICTURES) {
        int32_t carried = 0;
        g_sliding_in = true;
        for (int32_t i = 0; i < BAR_SLIDE_PICTURES; ++i) {
            // Counts down from the last slot, so banim01 shows first and banim07 last.
            const int32_t slot = screen_picture_count - 1 - i;
            // Each picture is drawn at least once and stays for UI_STEP of time. The excess is
            // carried over, so slow frames do not lengthen the whole slide.
            do {
                pcfluff_present();
                winmain_pump_messages();
                pcfluff_draw_picture(0, BAR_Y[i], slot, 0, 1);
                carried += DT;
            } while (carried < UI_STEP && !winmain_quit_seen);
            carried -= UI_STEP;
        }
        g_sliding_in = false;
        pcfluff_draw_picture(0, UI_BAR_Y, screen_picture_count - BAR_SLIDE_PICTURES, 0, 1);
        // Frees from the highest slot down, so the numbers still to be freed do not shift. With 30
        // pictures, 29 to 24 go, 23 stays, and the count becomes 24, which leaves the resting bar
        // in the last slot.
        for (int32_t i = 0; i < BAR_SLIDE_PICTURES - 1; ++i) pcfluff_free_picture(screen_picture_count - 1 - i);
        screen_picture_count = int16_t(screen_picture_count - (BAR_SLIDE_PICTURES - 1));
    }

    // Must come before ui_init_layer, which zeroes the count that tells how many lists to free.
    if (first_screen != 1) ui_free_layer_lists(&screen_layer);
    first_screen = 0;
    // A new screen: no panel is left open from the one before.
    panel_depth = 0;
    pcfluff_set_origin(0, 0);
    ui_init_layer(&screen_layer);
    // The button list is built on the current layer, so the screen's layer has to be active by
    // then.
    ui_activate_layer(&screen_layer);
    bool pressed = false;
    const int32_t start = s ? ui_start_button(*s, &pressed) : 0;
    ui_build_button_list(current_screen, start, pressed ? 1 : 0);
    bar_offset = 0;
    frame_callback = nullptr;
    bar_flash = 0;
    clear_pending();
}

int32_t ui_screen_settled() {
    if (g_sliding_in || has_pending() || bar_flash) return 0;
    if (panel_depth > 0) {
        // The stack is indexed by the depth itself: with one panel open its frame is entry 1.
        const PanelFrame& f = panel_stack[panel_depth];
        if (f.x != f.target_x || f.y != f.target_y) return 0;
    }
    return 1;
}

uint16_t ui_poll_event(ScreenEvent* e) {
    // Returns at most one event per call and fills e in each case. The order is a waiting event, a
    // sliding panel, a key release, the cheat menu, then the open panel or the screen's widgets.
    ++ui_input_frame;
    g_input_read = false;
    e->code = 0;
    e->index = 0;
    e->reserved = 0;
    e->bits = 0;
    if (has_pending()) {
        // The timer counts down, so each slide starts when it falls below its start value, which
        // leaves the pressed button in view for a moment first.
        if (panel_depth > 0 && pending_event_timer < UI_PANEL_SLIDE_START) ui_slide_panel(&panel_stack[panel_depth], 0);
        if (bar_flash && pending_event_timer < UI_BAR_SLIDE_START) slide_bar_out();
        pending_event_timer -= DT;
        // The keys from before the wait are reported and stay stored, so what changes during the
        // wait is noticed by the first poll after it.
        e->bits = previous_input_bits;
        if (pending_event_timer > 0) return 0;
        e->code = pending_event_code;
        e->index = pending_event_index;
        // Cleared before returning, so the handler of this event can queue another.
        clear_pending();
        return e->code;
    }
    if (panel_depth > 0) {
        pcfluff_set_origin(panel_stack[panel_depth].x, panel_stack[panel_depth].y);
        // While the panel is still moving, no input is read.
        if (ui_slide_panel(&panel_stack[panel_depth], 1)) return 0;
    } else {
        pcfluff_set_origin(0, 0);
    }
    int32_t x = 0, y = 0;
    uint32_t bits = 0;
    // A hook that returns false leaves the reading to the real devices.
    if (!current_layer->input_hook || !current_layer->input_hook(&x, &y, &bits)) {
        pcfluff_read_input(&x, &y, &bits);
        g_input_read = true;
    }
    raw_input_bits = bits;
    e->x = int16_t(x);
    e->y = int16_t(y);
    // Letting go of a key in the mask is an event of its own. The stored bits are updated first,
    // so it is reported once.
    if ((~bits & previous_input_bits & UI_EDGE_MASK) != 0) {
        previous_input_bits = bits;
        e->code = EV_RELEASED;
        e->bits = bits;
        return EV_RELEASED;
    }
    // Keys in UI_EDGE_MASK pass only in the poll where they go down; bits outside the mask pass
    // for as long as they are held.
    const uint32_t edge = bits & (~previous_input_bits | ~UI_EDGE_MASK);
    previous_input_bits = bits;
    e->bits = edge;
    int16_t index = 0;
    uint16_t code = cheat_handle_menu(&index, x, y, edge);
    if (code) {
        e->code = code;
        e->index = index;
        return code;
    }
    // An open panel takes all remaining input, and the screen's widgets beneath it see none.
    if (panel_depth > 0) {
        code = ui_panel_input(&index, x, y, edge);
        e->code = code;
        e->index = code ? index : 0;
        return code;
    }
    code = ui_hit_widgets(&screen_layer, &index, x, y, edge);
    // Cancel on a screen with a bar becomes a choice of the last button, so it takes the same way
    // out as pressing that button.
    if (code == EV_CANCEL_LAST && screen_has_bar()) code = EV_CHOSEN;
    if (code == EV_HIGHLIGHT) pcfluff_play_sound(0);
    if (code == EV_CHOSEN) {
        pcfluff_play_sound(1);
        ScreenRecord* s = &screen_table[current_screen];
        const int16_t t = index >= 0 && index < UI_BAR_BUTTONS ? s->next[index] : 0;
        // The button's next value decides the timing. Above 30, EV_CHOSEN is held back for
        // UI_PANEL_BUTTON_DELAY. With NEXT_STAY it goes out at once. Otherwise EV_LEAVING goes out
        // now and EV_CHOSEN follows after UI_LEAVE_DELAY, while the bar slides away.
        if (t > 30) {
            set_pending(UI_PANEL_BUTTON_DELAY, EV_CHOSEN, index);
            return 0;
        }
        if (t != NEXT_STAY) {
            set_pending(UI_LEAVE_DELAY, EV_CHOSEN, index);
            bar_flash = 1;
            // ui_start_button reads this on the next visit, to start on the same button.
            s->remembered_button = index;
            code = EV_LEAVING;
        }
    }
    e->code = code;
    e->index = code ? index : 0;
    return code;
}

void ui_begin_frame() {
    // Shows what the previous frame drew, then starts the new one. Phase 0 of the callback lies
    // under the bar and phase 1 over it.
    pcfluff_present();
    // The poll pumps the messages (and so runs the frame timer) when it reads the input; a frame
    // without a read pumps here, so that time passes and the window is heard.
    if (!g_input_read) winmain_pump_messages();
    g_input_read = false;
    if (frame_callback) frame_callback(0, 0);
    if (screen_has_bar()) pcfluff_draw_picture(0, UI_BAR_Y + bar_offset, screen_picture_count - 1, 0, 1);
    if (frame_callback) frame_callback(0, 1);
}

void ui_update_frame() {
    // The poll may have left the origin at a panel's corner, while the screen's layer is drawn in
    // screen coordinates.
    pcfluff_set_origin(0, 0);
    ui_begin_frame();
    ui_draw_layer(&screen_layer, 0);
    if (developer_menu_cursor != CHEAT_CLOSED) cheat_draw_menu();
}

uint16_t ui_screen_frame(ScreenEvent* e) {
    // The poll runs before the drawing, so a moved highlight shows in the same frame. The caller
    // handles the code after the drawing, so its own changes show in the next one.
    const uint16_t code = ui_poll_event(e);
    ui_update_frame();
    ui_draw_panels();
    if (frame_callback) frame_callback(0, 12);
    // Screen and pop-up loops test menu_quit_flag, so a closed window ends them all after this
    // frame.
    if (winmain_quit_seen) menu_quit_flag = 1;
    report_screen();
    pace_frame();
    return code;
}

void ui_reset_runtime() {
    // Zeroes the layer without freeing its lists. first_screen goes back to 1 below, so the next
    // ui_enter_screen does not try to free them.
    std::memset(&screen_layer, 0, sizeof screen_layer);
    current_layer = &screen_layer;
    clear_pending();
    previous_input_bits = raw_input_bits = 0;
    bar_flash = 0;
    bar_offset = 0;
    button_tempo = 1;
    screen_picture_count = 0;
    frame_callback = nullptr;
    first_screen = 1;
    slide_speed_x = slide_speed_y = 0;
    fast_repeat = repeat_bits = 0;
    repeat_hold = 0;
    panel_depth = 0;
    g_input_read = false;
    g_sliding_in = false;
    g_visit = 0;
}

// --- button bar and button lists ----------------------------------------------------------------

void ui_init_button_layout() {
    // Row n - 1 serves a bar of n buttons, each pair giving the picture's x and the hit area's x.
    // The second of three buttons is drawn at 283 and reacts from 321 for 78 pixels.
    static const int16_t X[8][7][2] = {
        {{90, 138}},
        {{186, 265}, {325, 366}},
        {{147, 225}, {283, 321}, {383, 414}},
        {{81, 159}, {219, 267}, {325, 370}, {432, 471}},
        {{48, 120}, {186, 226}, {285, 323}, {381, 415}, {479, 509}},
        {{18, 95}, {157, 188}, {247, 281}, {343, 372}, {435, 460}, {529, 549}},
        {{21, 106}, {167, 197}, {244, 274}, {323, 353}, {397, 427}, {471, 501}, {547, 577}},
        {},
    };
    std::memset(button_layout, 0, sizeof button_layout);
    for (int32_t n = 1; n <= 9; ++n) {
        for (int32_t i = 0; i < UI_BAR_BUTTONS; ++i) {
            ButtonPlace& p = button_layout[n][i];
            p.y = p.hit_y = 411;
            p.hit_w = 78;
            p.hit_h = 56;
            if (n <= 7 && i < n) {
                p.x = X[n - 1][i][0];
                p.hit_x = X[n - 1][i][1];
            }
        }
    }
}

int32_t ui_start_button(const ScreenRecord& s, bool* pressed_look) {
    const int32_t start = s.remembered_button;
    // A remembered button that leads back is not offered again: the screen then starts on its
    // first button, without the pressed look.
    const bool usable = start >= 0 && start < s.button_count && start < UI_BAR_BUTTONS && s.next[start] != NEXT_BACK;
    if (pressed_look) *pressed_look = usable;
    return usable ? start : 0;
}

void ui_reset_button_list(ButtonList* list, int32_t count) {
    if (!list) return;
    list->active = 1;
    // The count is held between 0 and the size of the button array, and all entries are enabled,
    // including those beyond the count.
    list->count = int16_t(count < 0 ? 0 : count > UI_BAR_BUTTONS ? UI_BAR_BUTTONS : count);
    for (ScreenButton& b : list->button) b.enabled = 1;
}

void ui_build_button_list(int32_t screen, int32_t start, int32_t pressed_look) {
    ButtonList& l = bar();
    const int32_t n = screen >= 0 && screen < SCREEN_COUNT ? screen_table[screen].button_count : 0;
    ui_reset_button_list(&l, n);
    l.horizontal = 1;
    // On screen 0 cancel does not pick the last button.
    l.cancel_picks_last = screen == 0 ? 0 : 1;
    l.frames = 6;
    l.normal_frame = 0;
    l.highlight_frame = 3;
    l.pressed_frame = 5;
    for (int32_t i = 0; i < l.count; ++i) {
        // The row is chosen by the number of buttons, with 9 as the highest the layout has.
        const ButtonPlace& p = button_layout[n <= 9 ? n : 9][i];
        ScreenButton& b = l.button[i];
        b.x = p.x;
        b.y = p.y;
        b.hit_x = p.hit_x;
        b.hit_y = p.hit_y;
        b.hit_w = p.hit_w;
        b.hit_h = p.hit_h;
        // Button i uses slot i + 1, which matches the order of ui_list_screen_pictures after a
        // background in slot 0.
        b.picture = uint16_t(i + 1);
        b.frame = 0;
        b.target_frame = 0;
        b.step_timer = 0;
    }
    if (l.count > 0 && valid_button(l, start)) {
        // A remembered button plays back from pressed (5) to highlighted (3), while a fresh start
        // rises from 0 to 3.
        ui_button_set_frame(&l.button[start], pressed_look ? 5 : 0);
        ui_button_set_target(&l.button[start], 3);
    }
    l.current = int16_t(l.count > 0 ? start : -1);
}

int32_t ui_next_enabled_button(const ButtonList* list, int32_t from, int32_t step) {
    if (!list || list->count <= 0) return from;
    const int32_t n = list->count;
    int32_t i = from;
    // One round at most: a list whose buttons are all disabled stays where it was.
    for (int32_t tries = 0; tries < n; ++tries) {
        i += step;
        // Wraps at both ends: in a list of three, a step of 1 from button 2 goes to 0.
        if (i < 0) i = n - 1;
        if (i > n - 1) i = 0;
        if (list->button[i].enabled) return i;
    }
    return from;
}

void ui_enable_button(int32_t i, int32_t enabled) {
    ButtonList& l = bar();
    if (!valid_button(l, i)) return;
    l.button[i].enabled = uint8_t(enabled ? 1 : 0);
    // The current button must not be a disabled one, so the choice passes to the next enabled
    // button, if there is one.
    if (!enabled && l.current == i) {
        ui_button_set_target(&l.button[i], 0);
        l.current = int16_t(ui_next_enabled_button(&l, i, 1));
    }
}

void ui_set_button_picture(int32_t i, int32_t slot) {
    if (valid_button(bar(), i)) bar().button[i].picture = uint16_t(slot);
}

void ui_set_button_rect(int32_t i, int32_t x, int32_t y, int32_t w, int32_t h) {
    if (!valid_button(bar(), i)) return;
    ScreenButton& b = bar().button[i];
    // Only the hit area changes; the picture stays where it was.
    b.hit_x = int16_t(x);
    b.hit_y = int16_t(y);
    b.hit_w = int16_t(w);
    b.hit_h = int16_t(h);
}

void ui_move_buttons(int32_t dx, int32_t dy) {
    ButtonList& l = bar();
    for (int32_t i = 0; i < l.count; ++i) {
        ScreenButton& b = l.button[i];
        b.x = int16_t(b.x + dx);
        b.y = int16_t(b.y + dy);
        b.hit_x = int16_t(b.hit_x + dx);
        b.hit_y = int16_t(b.hit_y + dy);
    }
}

void ui_move_bar_logos(int32_t) {}

// Turns the current layer's button list on or off for input. With keep, the current button holds
// its look while another widget has the focus; otherwise it fades to normal.
void ui_set_buttons_active(int32_t active, int32_t keep) {
    ButtonList& l = bar();
    l.active = uint16_t(active ? 1 : 0);
    if (!valid_button(l, l.current)) return;
    if (active)
        ui_button_set_target(&l.button[l.current], l.highlight_frame);
    else if (!keep)
        ui_button_set_target(&l.button[l.current], l.normal_frame);
}

void ui_set_button_frames(int32_t frames, int32_t normal, int32_t highlight, int32_t pressed) {
    ButtonList& l = bar();
    l.frames = uint16_t(frames);
    l.normal_frame = uint16_t(normal);
    l.highlight_frame = uint16_t(highlight);
    l.pressed_frame = uint16_t(pressed);
}

void ui_set_cancel_picks_last(int32_t flag) { bar().cancel_picks_last = uint8_t(flag ? 1 : 0); }

void ui_highlight_button(int32_t n) {
    // Changes the look only: the current button stays the same and no event follows.
    if (valid_button(bar(), n)) ui_button_set_target(&bar().button[n], 3);
}

void ui_select_button(int32_t n) {
    ButtonList& l = bar();
    if (!valid_button(l, n)) return;
    ui_clear_hot_widgets();
    if (valid_button(l, l.current) && l.current != n) ui_button_set_target(&l.button[l.current], l.normal_frame);
    l.current = int16_t(n);
    // Starting from the highlight frame shows the full press, wherever the button's animation
    // stood.
    ui_button_set_frame(&l.button[n], l.highlight_frame);
    ui_button_set_target(&l.button[n], l.pressed_frame);
}

// Presses a button from code. An open panel is closed first and the event follows after the delay.
// Unlike a real press this sends no EV_LEAVING, so a screen that animates on that event has to
// start the animation itself. With NEXT_STAY only the button's look changes and no event is
// queued.
void ui_choose_button(int32_t n) {
    if (panel_depth > 0) {
        ui_begin_close_panel();
        set_pending(UI_PANEL_DELAY, EV_CHOSEN, int16_t(n));
    } else {
        ScreenRecord* s =
            current_screen >= 0 && current_screen < SCREEN_COUNT ? &screen_table[current_screen] : nullptr;
        const int16_t t = s && n >= 0 && n < UI_BAR_BUTTONS ? s->next[n] : 0;
        if (t > 30) {
            set_pending(UI_LEAVE_DELAY, EV_CHOSEN, int16_t(n));
        } else if (t != NEXT_STAY) {
            set_pending(UI_LEAVE_DELAY, EV_CHOSEN, int16_t(n));
            bar_flash = 1;
            if (s) s->remembered_button = int16_t(n);
        }
    }
    ui_select_button(n);
}

void ui_leave_screen() {
    if (panel_depth == 0)
        pending_event_timer = UI_LEAVE_DELAY;
    else
        ui_begin_close_panel();
    // Set after ui_begin_close_panel, so that EV_CLOSED is the code that goes out when the panel
    // was open.
    pending_event_code = EV_CLOSED;
    pending_event_index = -1;
    bar_flash = 1;
    ui_clear_hot_widgets();
}

void ui_button_set_frame(ScreenButton* b, int32_t frame) {
    b->frame = uint16_t(frame);
    // A full interval passes before the animation moves on from this frame.
    b->step_timer = tempo_units();
}

void ui_button_set_target(ScreenButton* b, int32_t target) {
    b->target_frame = uint16_t(target);
    // A timer of 0 makes the first step happen at the next draw.
    b->step_timer = 0;
}

uint16_t ui_hit_buttons(ButtonList* l, int16_t* index, int32_t x, int32_t y, uint32_t bits) {
    // An inactive list still reports direction keys, which lets a screen move the focus with them,
    // but it takes no select or cancel.
    if (!l->active || l->count <= 0) return (bits & UI_DIRECTIONS) ? EV_BAR_DIRECTION : 0;
    int32_t h = -1;
    for (int32_t i = 0; i < l->count; ++i) {
        const ScreenButton& b = l->button[i];
        if (b.enabled && ui_point_in_rect(x, y, b.hit_x, b.hit_y, b.hit_w, b.hit_h)) {
            h = i;
            break;
        }
    }
    // A move onto or off a button is reported before anything else, so a select in the same poll
    // is not acted on. Off all buttons, current and index become -1.
    if (h != l->current) {
        if (valid_button(*l, l->current)) ui_button_set_target(&l->button[l->current], l->normal_frame);
        if (h >= 0) ui_button_set_target(&l->button[h], l->highlight_frame);
        l->current = int16_t(h);
        *index = int16_t(h);
        return EV_HIGHLIGHT;
    }
    // Works wherever the pointer is. If the last button is disabled, the cancel has no effect
    // here.
    if ((bits & UI_CANCEL) && l->cancel_picks_last) {
        const int32_t last = l->count - 1;
        if (!l->button[last].enabled) return 0;
        if (valid_button(*l, l->current)) ui_button_set_target(&l->button[l->current], l->normal_frame);
        ui_clear_hot_widgets();
        ui_button_set_frame(&l->button[last], l->highlight_frame);
        ui_button_set_target(&l->button[last], l->pressed_frame);
        l->current = int16_t(last);
        *index = int16_t(last);
        return EV_CANCEL_LAST;
    }
    if ((bits & UI_SELECT) && h != -1) {
        ui_clear_hot_widgets();
        ui_button_set_frame(&l->button[h], l->highlight_frame);
        ui_button_set_target(&l->button[h], l->pressed_frame);
        *index = int16_t(h);
        return EV_CHOSEN;
    }
    if (bits & UI_DIRECTIONS) {
        *index = l->current;
        return EV_BAR_DIRECTION;
    }
    return 0;
}

int32_t ui_key_buttons(ButtonList* l, uint32_t edge, int32_t* x, int32_t* y) {
    // Only places the pointer at the centre of the wanted button; ui_hit_buttons then finds it
    // there and moves the highlight. Keys and mouse thus share one path.
    if (l->count <= 0) return 0;
    const uint32_t previous = l->horizontal ? 0x04 : 0x01;
    const uint32_t next = l->horizontal ? 0x08 : 0x02;
    // With no current button, the next key starts from the last one and wraps to the first, while
    // the previous key starts from 0 and wraps to the end.
    int32_t b = l->current;
    if (edge & previous)
        b = ui_next_enabled_button(l, b < 0 ? 0 : b, -1);
    else if (edge & next)
        b = ui_next_enabled_button(l, b < 0 ? l->count - 1 : b, +1);
    else if (b < 0)
        b = 0;
    const ScreenButton& btn = l->button[b];
    *x = btn.hit_x + btn.hit_w / 2;
    *y = btn.hit_y + btn.hit_h / 2;
    return 0;
}

void ui_draw_buttons(ButtonList* l) {
    if (!l) return;
    const int32_t frames = l->frames ? l->frames : 1;
    const int32_t tempo = tempo_units();
    // Drawn from last to first, so where pictures overlap the earlier button lies on top.
    for (int32_t i = l->count - 1; i >= 0; --i) {
        ScreenButton& b = l->button[i];
        pcfluff_draw_picture(b.x, b.y, b.picture, b.frame, frames);
        if (b.frame == b.target_frame) continue;
        b.step_timer -= DT;
        int32_t steps = 0;
        // Turns the elapsed time into whole frames. With a tempo of 10, a timer of 10 and a DT of
        // 25, the timer falls to -15 and two rounds bring it to 5, so the button moves two frames.
        // button_tempo must stay above 0, or the loop would not end.
        while (b.step_timer < 1) {
            b.step_timer += tempo;
            if (b.step_timer > tempo) b.step_timer = tempo;
            ++steps;
        }
        int32_t f = b.frame;
        for (; steps > 0 && f != b.target_frame; --steps) f += f < b.target_frame ? 1 : -1;
        b.frame = uint16_t(f);
    }
}

// --- hot spots -------------------------------------------------------------------------------------

void hotspot_reset(HotSpotList* list) {
    if (!list) return;
    list->focused = 0;
    list->count = 0;
    list->current = 0;
    // -1 means that no picture is drawn for that state.
    list->normal_picture = list->highlight_picture = -1;
    list->normal_dx = list->normal_dy = list->highlight_dx = list->highlight_dy = 0;
}

void hotspot_set_focus(HotSpotList* list, int32_t focused) {
    if (list) list->focused = int16_t(focused);
}

// Only the pointer is kept, so the list must exist for as long as the layer uses it.
void ui_set_hotspot_list(HotSpotList* list) { current_layer->hot_spots = list; }

uint16_t hotspot_hit_test(HotSpotList* list, int16_t* index, int32_t x, int32_t y, uint32_t bits) {
    if (!list) return 0;
    // A focused list reacts to cancel even when the pointer is on none of its spots.
    if (list->focused && (bits & UI_CANCEL)) {
        *index = list->current;
        return EV_HOTSPOT_CANCEL;
    }
    int32_t s = -1;
    for (int32_t i = 0; i < list->count && i < HOTSPOT_MAX; ++i) {
        const HotSpot& h = list->spots[i];
        if (ui_point_in_rect(x, y, h.x, h.y, h.w, h.h)) {
            s = i;
            break;
        }
    }
    if (s < 0) return 0;
    if (!list->focused) {
        if (bits & UI_SELECT) {
            ui_clear_hot_widgets();
            list->focused = 1;
            // No spot is current yet, so the select that gives the list its focus reports
            // EV_HOTSPOT_MOVED, and a further one is needed for EV_HOTSPOT_SELECT.
            list->current = -1;
        }
        if (!list->focused) return 0;
    }
    if (s != list->current) {
        list->current = int16_t(s);
        *index = int16_t(s);
        return EV_HOTSPOT_MOVED;
    }
    *index = list->current;
    if (bits & UI_SELECT) return EV_HOTSPOT_SELECT;
    if (bits & UI_CANCEL) return EV_HOTSPOT_CANCEL;
    if (bits & UI_DIRECTIONS) return EV_HOTSPOT_DIRECTION;
    return 0;
}

int32_t hotspot_key(HotSpotList* list, uint32_t edge, int32_t* x, int32_t* y) {
    if (!list || list->current < 0 || list->current >= list->count || list->current >= HOTSPOT_MAX) return 0;
    struct Dir {
        uint32_t bit;
        int32_t link, reverse;
    };
    // Links are stored as up, down, left, right. The first matching row wins, so left and right go
    // before up and down when keys are pressed together.
    static constexpr Dir DIRS[4] = {{0x04, 2, 3}, {0x08, 3, 2}, {0x01, 0, 1}, {0x02, 1, 0}};
    HotSpot* cur = &list->spots[list->current];
    HotSpot* to = cur;
    for (const Dir& d : DIRS) {
        if (!(edge & d.bit)) continue;
        const int32_t n = cur->link[d.link];
        if (n >= 0 && n < list->count && n < HOTSPOT_MAX) {
            // Stores the way back, so the opposite key returns to the spot just left. Going right
            // from spot 2 to spot 5 sets the left link of 5 to 2, whatever it was before.
            list->spots[n].link[d.reverse] = list->current;
            to = &list->spots[n];
        }
        break;
    }
    *x = to->x;
    *y = to->y;
    return 0;
}

void hotspot_draw(const HotSpotList* list) {
    if (!list) return;
    for (int32_t i = 0; i < list->count && i < HOTSPOT_MAX; ++i) {
        if (list->normal_picture != -1)
            pcfluff_draw_picture(list->spots[i].x + list->normal_dx, list->spots[i].y + list->normal_dy,
                                 list->normal_picture, 0, 1);
    }
    if (list->focused && list->current >= 0 && list->current < list->count && list->highlight_picture != -1) {
        const HotSpot& h = list->spots[list->current];
        pcfluff_draw_picture(h.x + list->highlight_dx, h.y + list->highlight_dy, list->highlight_picture, 0, 1);
    }
}

// --- drawing operations ------------------------------------------------------------------------

int32_t ui_point_in_rect(int32_t px, int32_t py, int32_t x, int32_t y, int32_t w, int32_t h) {
    // The right and bottom edges are outside: an area at 321 with width 78 covers 321 to 398.
    return x <= px && px < x + w && y <= py && py < y + h ? 1 : 0;
}

void ui_draw_frame_rect(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t colour) {
    // The far lines lie at x + w and y + h, so the frame spans one pixel more than w and h each
    // way.
    utils_draw_line(x, y, x + w, y, colour);
    utils_draw_line(x, y + h, x + w, y + h, colour);
    utils_draw_line(x, y, x, y + h, colour);
    utils_draw_line(x + w, y, x + w, y + h, colour);
}

void ui_draw_arrow(int32_t x, int32_t y, int32_t dy, uint8_t colour) {
    // Ten lines that widen from the tip at y to 19 pixels. With dy 1 the arrow points up, with -1
    // down.
    for (int32_t i = 0; i < 10; ++i) utils_draw_line(x - i, y + i * dy, x + i, y + i * dy, colour);
}

void ui_draw_centred_text(int32_t left, int32_t right, int32_t y, const char* text) {
    const int32_t width = pcfluff_text_width(text);
    // Between 34 and 134 a text 60 wide starts at 34 + 40 / 2 = 54. Text wider than the space runs
    // over on both sides.
    pcfluff_draw_text(left + (right - width - left) / 2, y, text);
}

void ui_fit_text(int32_t max_width, char* text) {
    if (!text) return;
    size_t n = std::strlen(text);
    if (n > size_t(TEXT_MAX)) text[n = size_t(TEXT_MAX)] = 0;
    // Shortens the caller's buffer in place, two characters a round, and measures again each time.
    // It ends with an empty text if nothing fits.
    while (n > 0 && pcfluff_text_width(text) > max_width) {
        n = n >= 2 ? n - 2 : 0;
        text[n] = 0;
    }
}
