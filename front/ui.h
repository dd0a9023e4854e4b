// The front end's UI runtime: the widget layer of a screen or panel with its button bar, hot
// spots and animations, the per-frame call of every screen loop and the event it reports, the
// delayed events of the bar, the pop-up panel stack and the sprite animations.
//
// Input bits: 0x01 up, 0x02 down, 0x04 left, 0x08 right, 0x10 select, 0x20 cancel, 0x40 the
// third button. Timers count the frame timer DT: 1092 units are a sixtieth of a second.
#pragma once
#include <cstdint>
#include <functional>

#include "front/widgets.h"

struct ScreenRecord;

constexpr int32_t UI_STEP = 1092;                // one sixtieth of a second
constexpr int32_t UI_NO_EVENT = 268435455;       // pending_event_timer with nothing pending
constexpr int32_t UI_LEAVE_DELAY = 65520;        // a leaving bar button, a choice from code
constexpr int32_t UI_PANEL_DELAY = 54600;        // a panel's choice or close
constexpr int32_t UI_PANEL_BUTTON_DELAY = 12;    // a bar button that opens a panel
constexpr int32_t UI_BAR_SLIDE_START = 56784;    // the bar slides out below this
constexpr int32_t UI_PANEL_SLIDE_START = 32760;  // a closing panel moves below this
constexpr uint32_t UI_EDGE_MASK = 0x33F;         // bits that count only when they turn on
constexpr uint32_t UI_DIRECTIONS = 0x0F;
constexpr uint32_t UI_SELECT = 0x10;
constexpr uint32_t UI_CANCEL = 0x20;
constexpr int32_t UI_BAR_BUTTONS = 10;
constexpr int32_t UI_LAYER_ANIMATIONS = 4;
constexpr int32_t ANIM_STEPS = 32;
constexpr int32_t PANEL_STACK = 4;
constexpr int32_t HOTSPOT_MAX = 64;
constexpr int32_t UI_BAR_Y = 417;  // the bar's background at rest

// Event codes of the screen runtime (the widget kits add theirs).
enum UiEvent : uint16_t {
    EV_NONE = 0,
    EV_RELEASED = 1,
    EV_BAR_DIRECTION = 2,
    EV_CHOSEN = 3,
    EV_HIGHLIGHT = 4,
    EV_CANCEL_LAST = 5,
    EV_LEAVING = 6,
    EV_CLOSED = 7,
    EV_HOTSPOT_DIRECTION = 21,
    EV_HOTSPOT_MOVED = 22,
    EV_HOTSPOT_CANCEL = 23,
    EV_HOTSPOT_SELECT = 24,
};

struct ScreenButton {
    int16_t x, y;
    int16_t hit_x, hit_y, hit_w, hit_h;
    uint16_t picture;
    uint16_t frame;
    uint16_t target_frame;
    int32_t step_timer;
    uint8_t enabled;
};

struct ButtonList {
    uint16_t active;
    int16_t count;
    int16_t current;  // -1 none
    uint8_t horizontal;
    uint8_t cancel_picks_last;
    uint16_t frames;
    uint16_t normal_frame, highlight_frame, pressed_frame;
    ScreenButton button[UI_BAR_BUTTONS];
};

struct AnimStep {
    int16_t picture;  // -1 draws nothing
    int16_t x, y;
};

struct Animation {
    int16_t step_count;
    uint8_t loop;
    uint8_t hold_last;
    uint8_t single_step;
    int32_t period;
    int32_t timer;
    AnimStep steps[ANIM_STEPS];
    int16_t current;  // -1 not running
    int16_t target;
    int16_t group;  // 0 before the image buttons, 1 after the text lists
};

struct HotSpot {
    int16_t x, y, w, h;
    int16_t link[4];  // up, down, left, right; -1 none
};

struct HotSpotList {
    int16_t focused;
    int16_t count;
    int16_t current;
    int16_t normal_picture, highlight_picture;
    int16_t normal_dx, normal_dy;
    int16_t highlight_dx, highlight_dy;
    HotSpot spots[HOTSPOT_MAX];
};

using UiKeyHook = int16_t (*)(uint32_t edge_bits, int32_t* x, int32_t* y);
using UiInputHook = int16_t (*)(int32_t* x, int32_t* y, uint32_t* bits);
using UiFrameCallback = void (*)(int32_t k, int32_t phase);

// The widgets of one screen or one open panel.
struct WidgetLayer {
    ButtonList buttons;
    int16_t text_list_count;
    TextList text_lists[TEXT_LISTS];
    int16_t image_button_count;
    ImageButton image_buttons[IMAGE_BUTTONS];
    uint16_t image_buttons_visible;
    HotSpotList* hot_spots;
    int16_t slider_count;
    Slider sliders[SLIDERS];
    int16_t toggle_count;
    Toggle toggles[TOGGLES];
    int16_t edit_field_count;
    EditField edit_fields[EDIT_FIELDS];
    int16_t list_box_count;
    ListBox list_boxes[LIST_BOXES];
    int16_t animation_count;
    Animation animations[UI_LAYER_ANIMATIONS];
    UiKeyHook key_hook;
    UiInputHook input_hook;
};

struct ScreenEvent {
    uint16_t code;
    int16_t index;
    uint32_t reserved;
    uint32_t bits;
    int16_t x, y;
};

struct ButtonPlace {
    int16_t x, y, hit_x, hit_y, hit_w, hit_h;
};
// button_layout[n][i]: button i of a bar of n buttons (n 1-9).
extern ButtonPlace button_layout[10][UI_BAR_BUTTONS];

// What the art loader is told: name and kind.
enum PictureKind : uint16_t { PK_BACKGROUND = 0, PK_BAR_BUTTON = 1, PK_PLAIN = 2, PK_PACKED = 3, PK_PANEL = 4 };
struct PictureListEntry {
    const char* name;
    uint16_t kind;
};
constexpr int32_t PICTURE_LIST_MAX = 160;

struct PanelFrame {
    int16_t picture;  // -1 none
    int16_t target_x, target_y;
    int32_t slide_timer;
    int16_t owner_button;  // -1 opened from code
    int16_t x, y, w, h;
    WidgetLayer layer;
};

// --- the runtime's state -------------------------------------------------------------------------
extern WidgetLayer* current_layer;
extern WidgetLayer screen_layer;
extern int32_t pending_event_timer;
extern uint16_t pending_event_code;
extern int16_t pending_event_index;
extern uint32_t previous_input_bits;
extern uint32_t raw_input_bits;
extern uint16_t bar_flash;
extern int16_t bar_offset;
extern int16_t button_tempo;
extern int16_t screen_picture_count;
extern UiFrameCallback frame_callback;
extern uint16_t first_screen;
extern int16_t slide_speed_x, slide_speed_y;
extern uint32_t fast_repeat;
extern uint32_t repeat_bits;
extern int32_t repeat_hold;
extern int16_t panel_depth;
extern PanelFrame panel_stack[PANEL_STACK + 1];  // frame k = 1 .. panel_depth

// --- frame and screen ----------------------------------------------------------------------------
void ui_enter_screen();
uint16_t ui_screen_frame(ScreenEvent* e);
uint16_t ui_poll_event(ScreenEvent* e);
void ui_update_frame();
void ui_begin_frame();
void ui_set_frame_callback(UiFrameCallback callback);
void ui_set_input_hook(UiInputHook hook);
void ui_set_key_hook(UiKeyHook hook);
void ui_set_previous_bits(uint32_t bits);
int32_t ui_list_screen_pictures(int32_t screen, PictureListEntry* list);
int32_t ui_has_extension(const char* name, const char* upper3);
// 1 while the screen is at rest: the bar slid in and not leaving, no event pending, no panel
// on its way in or out.
int32_t ui_screen_settled();
// Back to the state of a fresh start (tests, and a new run of the front end).
void ui_reset_runtime();

// --- button bar and button lists ----------------------------------------------------------------
void ui_init_button_layout();
// The bar button a screen starts on: its remembered button, unless that is none, past the bar or
// the back button (then 0 without the pressed look).
int32_t ui_start_button(const ScreenRecord& screen, bool* pressed_look);
void ui_build_button_list(int32_t screen, int32_t start, int32_t pressed_look);
void ui_reset_button_list(ButtonList* list, int32_t count);
void ui_enable_button(int32_t i, int32_t enabled);
int32_t ui_next_enabled_button(const ButtonList* list, int32_t from, int32_t step);
void ui_set_button_picture(int32_t i, int32_t slot);
void ui_set_button_rect(int32_t i, int32_t x, int32_t y, int32_t w, int32_t h);
void ui_move_buttons(int32_t dx, int32_t dy);
void ui_set_buttons_active(int32_t active, int32_t keep);
void ui_set_button_frames(int32_t frames, int32_t normal, int32_t highlight, int32_t pressed);
void ui_set_cancel_picks_last(int32_t flag);
void ui_highlight_button(int32_t n);
void ui_select_button(int32_t n);
void ui_choose_button(int32_t n);
void ui_leave_screen();
void ui_button_set_frame(ScreenButton* b, int32_t frame);
void ui_button_set_target(ScreenButton* b, int32_t target);
uint16_t ui_hit_buttons(ButtonList* list, int16_t* index, int32_t x, int32_t y, uint32_t bits);
int32_t ui_key_buttons(ButtonList* list, uint32_t edge, int32_t* x, int32_t* y);
void ui_draw_buttons(ButtonList* list);
// The two team logos that the Team Screen draws on the bar; nothing to move until it does.
void ui_move_bar_logos(int32_t dy);

// --- hot spots -------------------------------------------------------------------------------------
void hotspot_reset(HotSpotList* list);
void hotspot_set_focus(HotSpotList* list, int32_t focused);
void ui_set_hotspot_list(HotSpotList* list);
uint16_t hotspot_hit_test(HotSpotList* list, int16_t* index, int32_t x, int32_t y, uint32_t bits);
int32_t hotspot_key(HotSpotList* list, uint32_t edge, int32_t* x, int32_t* y);
void hotspot_draw(const HotSpotList* list);

// --- drawing operations ------------------------------------------------------------------------
int32_t ui_point_in_rect(int32_t px, int32_t py, int32_t x, int32_t y, int32_t w, int32_t h);
void ui_draw_frame_rect(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t colour);
void ui_draw_arrow(int32_t x, int32_t y, int32_t dy, uint8_t colour);
void ui_draw_centred_text(int32_t left, int32_t right, int32_t y, const char* text);
// Cuts the text (in place) by two characters at a time until it fits; at most 279 characters.
void ui_fit_text(int32_t max_width, char* text);

// --- layers --------------------------------------------------------------------------------------
void ui_init_layer(WidgetLayer* layer);
void ui_activate_layer(WidgetLayer* layer);
void ui_free_layer_lists(WidgetLayer* layer);
void ui_clear_hot_widgets();
void ui_draw_layer(WidgetLayer* layer, int32_t k);
uint16_t ui_hit_widgets(WidgetLayer* layer, int16_t* index, int32_t x, int32_t y, uint32_t bits);
// The key handlers: (edge bits, pointer by reference); declared with the front end's main.

// --- pop-up panels -----------------------------------------------------------------------------
void ui_open_panel(int32_t picture, int32_t x, int32_t y, int32_t w, int32_t h, int32_t owner);
struct UiRect {
    int16_t x, y, w, h;
};
void ui_add_panel_button(int32_t count, const UiRect* rects, int32_t first_slot, int32_t horizontal, int32_t start);
void ui_build_panel_buttons(ButtonList* list, int32_t count, const UiRect* rects, int32_t first_slot,
                            int32_t horizontal, int32_t start);
void ui_begin_close_panel();
void ui_close_panel();
// Runs the top panel's buttons until one is chosen (its index), the panel is cancelled
// (UI_PANEL_CANCELLED) or the program quits (UI_PANEL_QUIT, the panels above `depth` closed).
// `each_frame` draws what the panel shows besides its buttons, after every frame.
constexpr int32_t UI_PANEL_CANCELLED = -1;
constexpr int32_t UI_PANEL_QUIT = -2;
int32_t ui_run_panel(int32_t depth, const std::function<void()>& each_frame = {});
uint16_t ui_panel_input(int16_t* index, int32_t x, int32_t y, uint32_t bits);
void ui_draw_panels();
void ui_draw_panel(PanelFrame* frame, int32_t k);
int32_t ui_slide_panel(PanelFrame* frame, int32_t decelerate);
void ui_set_panel_position(int32_t x, int32_t y);

// --- sprite animations -------------------------------------------------------------------------
// Every call returns -1 or does nothing for an index that is not an animation of the layer.
int32_t ui_add_animation(int32_t x, int32_t y, int32_t frames_per_step, int32_t first, int32_t last);
void anim_set_pictures(int32_t i, int32_t first, int32_t last);
int32_t anim_copy(int32_t i);
void anim_set_step_picture(int32_t i, int32_t s, int32_t picture);
int32_t anim_get_step_picture(int32_t i, int32_t s);
void anim_append_steps(int32_t i, int32_t picture, int32_t n);
void anim_set_step_position(int32_t i, int32_t s, int32_t x, int32_t y);
void anim_move_to(int32_t i, int32_t x, int32_t y);
void anim_set_path(int32_t i, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void anim_set_group(int32_t i, int32_t group);
void anim_set_mode(int32_t i, int32_t loop, int32_t hold_last, int32_t single_step);
void anim_set_target(int32_t i, int32_t step);
void anim_start(int32_t i);
void anim_set_step(int32_t i, int32_t s);
int32_t anim_get_step(int32_t i);
void anim_get_position(int32_t i, int32_t* x, int32_t* y);
void ui_draw_animations(Animation* animations, int32_t count, int32_t group);
