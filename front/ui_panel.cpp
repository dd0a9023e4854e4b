// Pop-up panels: a stack of up to four panels, each sliding in over the screen with a widget layer
// of its own, taking the input while open and sliding out again.
#include <cstring>

#include "front/pcfluff.h"
#include "front/ui.h"
#include "platform/menu_flags.h"
#include "platform/timer.h"

// Runs the pop-up panels as a stack. panel_depth is the index of the top panel, entry 0 stays
// unused, and depth 0 means the screen's own layer is current. Opening pushes a frame and
// activates its layer; closing goes in two parts, ui_begin_close_panel starting the slide out and
// queuing an event, and ui_close_panel popping the frame when that event arrives. The slide speeds
// and the pending event are shared by all panels, so they serve one movement and one result at a
// time.
PanelFrame panel_stack[PANEL_STACK + 1];
int16_t panel_depth = 0;

namespace {

constexpr int16_t BELOW_SCREEN = 482;
constexpr int16_t RIGHT_OF_SCREEN = 642;

// Moves v towards target by step, stopping on it.
int16_t move_towards(int16_t v, int16_t target, int32_t step) {
    // The result never passes the target: from 100 towards 110 by 40 gives 110.
    if (v < target) return int16_t(v + step > target ? target : v + step);
    return int16_t(v - step < target ? target : v - step);
}

}  // namespace

void ui_open_panel(int32_t picture, int32_t x, int32_t y, int32_t w, int32_t h, int32_t owner) {
    // The stack holds four panels; a fifth is refused and the layer below stays current.
    if (panel_depth >= PANEL_STACK) return;
    if (picture != -1) pcfluff_picture_info(picture, &w, &h);
    pcfluff_play_sound(4);
    // Taken before the new layer is activated, because the owner is a button of the layer that is
    // current now.
    ButtonList* owner_list = &current_layer->buttons;
    PanelFrame& f = panel_stack[panel_depth + 1];
    std::memset(&f, 0, sizeof f);
    f.picture = int16_t(picture);
    // Centred across, with a third of the spare height above: a 320 by 240 panel comes to rest at
    // 160, 80.
    f.target_x = int16_t((640 - w) / 2);
    f.target_y = int16_t((480 - h) / 3);
    f.owner_button = int16_t(owner);
    f.x = int16_t(x);
    f.y = int16_t(y);
    f.w = int16_t(w);
    f.h = int16_t(h);
    f.slide_timer = 0;
    int16_t speed = 60;
    // Without an owner the panel comes in from the left at the given y; with one it rises from
    // below the screen, starting near that button.
    if (owner == -1) {
        f.x = int16_t(-w);
    } else {
        const int32_t hit_x = owner >= 0 && owner < UI_BAR_BUTTONS ? owner_list->button[owner].hit_x : 0;
        f.x = int16_t(hit_x - w / 2);
        f.y = BELOW_SCREEN;
        speed = 80;
    }
    slide_speed_x = slide_speed_y = speed;
    ui_init_layer(&f.layer);
    ui_activate_layer(&f.layer);
    ++panel_depth;
}

void ui_build_panel_buttons(ButtonList* list, int32_t count, const UiRect* rects, int32_t first_slot,
                            int32_t horizontal, int32_t start) {
    ui_reset_button_list(list, count);
    // ui_panel_input looks at this flag to decide that a chosen button also closes the panel.
    list->cancel_picks_last = 1;
    list->frames = 3;
    list->normal_frame = 0;
    list->highlight_frame = 1;
    list->pressed_frame = 2;
    list->horizontal = uint8_t(horizontal ? 1 : 0);
    list->current = int16_t(start >= 0 && start < list->count ? start : -1);
    // The list's own count is used from here on, so rects needs at least that many entries; the
    // pictures are taken from consecutive slots.
    for (int32_t i = 0; i < list->count; ++i) {
        ScreenButton& b = list->button[i];
        b.x = b.hit_x = rects[i].x;
        b.y = b.hit_y = rects[i].y;
        b.hit_w = rects[i].w;
        b.hit_h = rects[i].h;
        b.picture = uint16_t(first_slot + i);
        b.frame = 0;
        b.target_frame = 0;
        b.step_timer = 0;
    }
    if (list->current >= 0) ui_button_set_target(&list->button[list->current], 1);
}

void ui_add_panel_button(int32_t count, const UiRect* rects, int32_t first_slot, int32_t horizontal, int32_t start) {
    if (panel_depth <= 0 || !rects) return;
    ui_build_panel_buttons(&panel_stack[panel_depth].layer.buttons, count, rects, first_slot, horizontal, start);
}

void ui_begin_close_panel() {
    if (panel_depth <= 0) return;
    // A close already under way is left alone, so repeated calls can't put off its event.
    if (pending_event_timer != UI_NO_EVENT && pending_event_code == EV_CLOSED) return;
    pending_event_timer = UI_PANEL_DELAY;
    pending_event_code = EV_CLOSED;
    pending_event_index = -1;
    PanelFrame& f = panel_stack[panel_depth];
    f.slide_timer = 0;
    if (f.owner_button != -1) {
        f.target_y = BELOW_SCREEN;
        // The slide out starts slowly, as ui_slide_panel can raise the speed at each step.
        slide_speed_x = slide_speed_y = 5;
    } else {
        f.target_x = RIGHT_OF_SCREEN;
        slide_speed_x = slide_speed_y = 10;
    }
}

void ui_close_panel() {
    if (panel_depth <= 0) return;
    // The lists are freed while panel_depth still points at this panel.
    ui_free_layer_lists(&panel_stack[panel_depth].layer);
    --panel_depth;
    if (panel_depth > 0) {
        ui_activate_layer(&panel_stack[panel_depth].layer);
    } else {
        ui_activate_layer(&screen_layer);
        // ui_draw_panel leaves the origin at the panel's corner, so it is put back for the screen.
        pcfluff_set_origin(0, 0);
    }
}

uint16_t ui_panel_input(int16_t* index, int32_t x, int32_t y, uint32_t bits) {
    if (panel_depth <= 0) return 0;
    WidgetLayer& layer = panel_stack[panel_depth].layer;
    int16_t i = 0;
    const uint16_t code = ui_hit_widgets(&layer, &i, x, y, bits);
    if (code == EV_CHOSEN) pcfluff_play_sound(7);
    if (code == EV_HIGHLIGHT) pcfluff_play_sound(6);
    if (layer.buttons.cancel_picks_last && code == EV_CHOSEN) {
        // This call queues EV_CLOSED, so the choice must be written after it to take its place.
        // The caller gets 0 now, and the choice waits out the delay while the panel slides.
        ui_begin_close_panel();
        pending_event_timer = UI_PANEL_DELAY;
        pending_event_code = EV_CHOSEN;
        pending_event_index = i;
        return 0;
    }
    if (index) *index = i;
    return code;
}

void ui_draw_panel(PanelFrame* frame, int32_t k) {
    pcfluff_set_origin(frame->x, frame->y);
    if (frame->picture != -1) pcfluff_draw_picture(0, 0, frame->picture, 0, 1);
    if (frame_callback) frame_callback(k, 0);
    ui_draw_layer(&frame->layer, k);
}

void ui_draw_panels() {
    // Drawn from the bottom up, so the top panel covers the others.
    for (int32_t k = 1; k <= panel_depth; ++k) ui_draw_panel(&panel_stack[k], k);
}

int32_t ui_slide_panel(PanelFrame* f, int32_t decelerate) {
    if (f->x == f->target_x && f->y == f->target_y) return 0;
    f->slide_timer += DT;
    // Movement goes in fixed steps whatever the frame rate, and the remainder waits in
    // slide_timer. Slowing down from 60, the speeds used are 48, 36, 24, 12 and then 8.
    while (f->slide_timer >= UI_STEP) {
        f->slide_timer -= UI_STEP;
        if (f->x != f->target_x) {
            if (decelerate)
                slide_speed_x = int16_t(slide_speed_x - 12 < 8 ? 8 : slide_speed_x - 12);
            else
                slide_speed_x = int16_t(slide_speed_x + 8 > 40 ? 40 : slide_speed_x + 8);
            f->x = move_towards(f->x, f->target_x, slide_speed_x);
        }
        if (f->y != f->target_y) {
            if (decelerate)
                slide_speed_y = int16_t(slide_speed_y - 12 < 8 ? 8 : slide_speed_y - 12);
            else
                slide_speed_y = int16_t(slide_speed_y + 6 > 40 ? 40 : slide_speed_y + 6);
            f->y = move_towards(f->y, f->target_y, slide_speed_y);
        }
    }
    return 1;
}

void ui_set_panel_position(int32_t x, int32_t y) {
    if (panel_depth <= 0) return;
    panel_stack[panel_depth].x = int16_t(x);
    panel_stack[panel_depth].y = int16_t(y);
}

// The panel must already be open. A cancel starts the slide out and the loop goes on until
// EV_CLOSED; on quit, panels are popped at once down to depth.
int32_t ui_run_panel(int32_t depth, const std::function<void()>& each_frame) {
    ScreenEvent e{};
    while (!menu_quit_flag) {
        const uint16_t code = ui_screen_frame(&e);
        if (each_frame) each_frame();
        if (code == EV_CHOSEN) {
            ui_close_panel();
            return e.index;
        }
        if (code == EV_CANCEL_LAST) ui_begin_close_panel();
        if (code == EV_CLOSED) {
            ui_close_panel();
            return UI_PANEL_CANCELLED;
        }
    }
    while (panel_depth > depth) ui_close_panel();
    return UI_PANEL_QUIT;
}
