// The match run: start-up, the frame loop with its function keys, the frame timer, the screen
// modes, the end of the run, the screen capture, the palette copy and the integer square root.
#include <cstring>
#include <initializer_list>
#include <utility>

#include "Game/engine.h"
#include "Game/scene.h"
#include "Game/sprite_bank.h"
#include "Game/sndlib/snddriv.h"
#include "platform/debug.h"
#include "platform/display.h"
#include "platform/fileio.h"
#include "platform/heap.h"
#include "platform/joystick.h"
#include "platform/keys.h"
#include "platform/pcx.h"
#include "platform/random.h"
#include "platform/winmain.h"

namespace {

// Carries one match from its settings to its result. engine_run_game sets the match up through
// main_init_game, then repeats engine_step_frame until that returns 0; each step handles window
// messages and keys before main_run_frame advances the timer, the input, the game and the picture.
// SimMode is tested throughout: a simulated match runs the same game tick but allocates no match
// buffers and draws nothing. g_buffers owns the large blocks, which other code reaches through
// shared pointers, and main_shutdown_game releases them after a failed start as well as at the
// end.
constexpr const char* MAIN_SOURCE = "Game\\Main";
constexpr uint32_t TEXTURE_WORK_BYTES = 3145728;
constexpr uint32_t FIELD_PALETTE_BYTES = 10240;
constexpr uint32_t RASTER_BLOCK_BYTES = 32;

// The match buffers of a displayed match.
struct MatchBuffers {
    void* raster[2];
    void* texture_work;
    void* sprite_bank;
    void* field_palette;
    AnimFrame* anim_table;
    uint32_t anim_count;
    Picture cloud;
};
MatchBuffers g_buffers = {};

// Takes the pointer by reference and leaves it null, so a slot that was never filled or is already
// freed is passed over. main_shutdown_game needs this after a start that failed halfway.
void free_block(void*& block, int32_t line) {
    if (block) heap_free(block, MAIN_SOURCE, line);
    block = nullptr;
}

// Takes a key's flag: 1 when it was set, and it is then clear.
bool take_key(uint32_t vk) {
    if (!KeyFlags[vk]) return false;
    KeyFlags[vk] = 0;
    return true;
}

bool live_play() { return Snap && !PlayIsOver && !Reset; }

void ctrl_keys() {
    if (take_key('Q')) MatchQuit = 1;
    if (take_key('R')) DebugLine = !DebugLine;
    // These keys do nothing with Ctrl held, but their flags are still taken. A 'T' left set would
    // ask for a timeout once Ctrl is released and function_keys runs.
    for (uint32_t vk : {uint32_t('S'), uint32_t('W'), uint32_t('D'), uint32_t('T'), uint32_t('H'), uint32_t('V')})
        take_key(vk);
}

void esc_or_pause() {
    if (!KeyFlags[VK_ESCAPE] && !KeyFlags['P']) return;
    // While the kick meter is up in live play the press is dropped, not kept for later.
    if (KickMeterOn && live_play()) {
        KeyFlags[VK_ESCAPE] = KeyFlags['P'] = 0;
        return;
    }
    if (ReplayMode || HumanControllers < 1) return;  // the flags stay set
    // Between the call of a play and its snap the key asks for a timeout; at other times it asks
    // for a pause.
    if (GameUnderway && PlayCalled && !Snap && !PlayIsOver)
        TimeoutRequest = 1;
    else
        PauseRequest = 1;
    KeyFlags[VK_ESCAPE] = KeyFlags['P'] = 0;
}

void function_keys() {
    if (!SimMode) {
        // Taking the flag here leaves the second F4 test below nothing to find, so one press
        // switches the mode once.
        if (take_key(VK_F4)) engine_toggle_resolution();
        for (uint32_t vk : {uint32_t('1'), uint32_t('2'), uint32_t('3'), uint32_t(VK_BACKQUOTE)}) KeyFlags[vk] = 0;
    }
    esc_or_pause();
    if (take_key(VK_F1)) camera_cycle_mode();
    if (take_key(VK_F1 + 1)) camera_step_setting(0);
    if (take_key(VK_F1 + 2)) camera_step_setting(1);
    // The single | is needed: it evaluates both calls, so both flags are cleared. With || a press
    // of 'F' would leave the space flag set for the next frame.
    if (take_key('F') | take_key(VK_SPACE)) {
        const bool kick = TypeofPlay == 21 || TypeofPlay == 210 || TypeofPlay == 2100 || TypeofPlay == 20;
        // The listed play types force mode 0; otherwise each press steps 0, 1, 2 and back to 0.
        // The labels are rebuilt only on arrival at 0.
        LabelMode = kick ? 0 : (LabelMode + 1) % 3;
        if (LabelMode == 0) lineup_refresh_labels();
    }
    if (take_key(VK_F4)) engine_toggle_resolution();
    if (take_key(VK_F1 + 4)) StadiumShown = !StadiumShown;
    for (uint32_t vk : {uint32_t(VK_F6), uint32_t(VK_F7), uint32_t(VK_F1 + 7)}) KeyFlags[vk] = 0;
    if (take_key(VK_F12)) engine_capture_screen();
    KeyFlags['V'] = 0;
    // The flag is taken even when no timeout can be asked for, so an early press does not take
    // effect later.
    if (take_key('T')) {
        if (GameUnderway && HumanControllers >= 1 && !Snap && !PlayIsOver && !MenuShown) {
            if (PlayCalled)
                TimeoutRequest = 1;
            else
                TimeoutScreen = 1;
        }
    }
}

}  // namespace

// --- the match run ---------------------------------------------------------------------------

uint32_t engine_run_game(const char* settings, uint16_t* home_score, uint16_t* away_score, uint32_t* counted) {
    // Cleared before the settings are parsed, so that no state of an earlier match carries over.
    // On either return of 0 below, the three outputs are left unwritten.
    MatchEnded = 0;
    MatchAborted = 0;
    SimMode = 0;
    if (settings_parse(settings) != 0) return 0;
    random_seed_from_time();
    if (!main_init_game()) return 0;
    engine_load_first_art();
    if (!SimMode) {
        winddraw_present();
        weather_start();
        PaletteEnabled = 1;
        engine_apply_palette();
        hud_apply_palette();
        hud_draw_scoreboard();
    }
    hud_report_score_event(SCORE_START_OF_GAME);
    while (engine_step_frame()) {}
    if (!MatchEnded) {
        // The window system's quit ended the loop before the match's own end: the match is
        // ended here as a quit, and does not count whatever its clock says.
        MatchAborted = 1;
        engine_end_match();
        MatchEnded = 1;
    }
    if (!SimMode) {
        weather_stop();
        // A match left in the 320-wide mode is switched back to 640 by 480 before returning.
        if (ScreenWidth == 320) engine_toggle_resolution();
    }
    const uint32_t counts = setup_game_counts();
    *home_score = uint16_t(Home_Score);
    *away_score = uint16_t(Visitor_Score);
    *counted = counts;
    return 1;
}

namespace {

// The loading picture over the whole screen, in its own colours, while the match is set up.
void show_loading_screen() {
    if (winddraw_load_art(1, 0, "art\\loading.pcx") == 1) {
        if (const Picture* picture = winddraw_art(0); picture && picture->pixels) {
            // The pixels are palette indices, so the picture's colours must be in place before it
            // is shown. This takes effect only because main_init_game has already set
            // PaletteEnabled.
            engine_set_palette_rgb(0, 256, picture->palette);
            winddraw_blit_art(0, 0, 0, 0);
            winddraw_present();
        }
    }
    winddraw_free_art();
}

}  // namespace

// Returns 1 when the match can run and 0 after undoing a failed start. A simulated match is ready
// as soon as setup_start_match is done; the rest serves the display.
int32_t main_init_game() {
    ai_reset_play_state();
    view_reset_draw_order();
    if (!SimMode) {
        PaletteEnabled = 1;
        engine_apply_palette();
        show_loading_screen();
    }
    setup_start_match();
    if (SimMode) return 1;

    g_buffers.anim_table = fileio_load_anim_table(Era, &g_buffers.anim_count);
    FrameCount = 0;
    EndOfPeriod = 0;
    DrawListSetting = 2;
    bool ok = true;
    for (void*& block : g_buffers.raster) {
        block = heap_alloc(RASTER_BLOCK_BYTES, MAIN_SOURCE, __LINE__);
        // Once false, ok stays false, even if the second block is obtained.
        ok = ok && block;
    }
    for (auto [slot, size] :
         {std::pair{&g_buffers.texture_work, TEXTURE_WORK_BYTES}, std::pair{&g_buffers.sprite_bank, SPRITE_BANK_BYTES},
          std::pair{&g_buffers.field_palette, FIELD_PALETTE_BYTES}}) {
        // The first failure stops the allocations; the remaining slots stay null and the shutdown
        // skips them.
        if (!ok) break;
        // The frame loop, which normally calls this once a frame, is not running yet, so the
        // loading steps call it between them.
        SND_update();
        *slot = heap_alloc(size, MAIN_SOURCE, __LINE__);
        ok = *slot != nullptr;
    }
    if (!ok) {
        // Out of memory: the match start is undone (fonts, sound, teams, plays, buffers) before
        // the front end gets its 0.
        main_shutdown_game();
        setup_abort_match();
        return 0;
    }
    // These are second pointers to blocks that g_buffers still owns; they must not be freed
    // through these names. The shutdown sets both to null.
    TextureBlock = static_cast<uint8_t*>(g_buffers.texture_work);
    FieldPaletteBlock = static_cast<uint8_t*>(g_buffers.field_palette);
    hud_load_art();
    render_alloc_mirror_buffer();
    hud_init_labels();
    hud_load_markers();
    if (!scene_init()) {
        // No stadium loads: the match cannot be drawn.
        main_shutdown_game();
        setup_abort_match();
        return 0;
    }
    view_init_tables();
    SND_update();
    // render_load_sprite_bank takes no arguments, so the bank and the frame table are set before
    // it is called.
    SpriteBankBlock = static_cast<uint8_t*>(g_buffers.sprite_bank);
    AnimFrameTable = g_buffers.anim_table;
    AnimFrameCount = g_buffers.anim_count;
    if (!render_load_sprite_bank()) {
        // Without the era's frames the players cannot be drawn.
        main_shutdown_game();
        setup_abort_match();
        return 0;
    }
    SND_update();
    return 1;
}

void main_shutdown_game() {
    // A simulated match returned from main_init_game before allocating anything, so there is
    // nothing to release.
    if (SimMode) return;
    for (void*& block : g_buffers.raster) free_block(block, __LINE__);
    scene_free_stadium();
    TextureBlock = nullptr;
    FieldPaletteBlock = nullptr;
    snow_free();
    rain_free();
    render_free_mirror_buffer();
    render_free_sprite_bank();
    // free_block needs a void* reference and the table has its own type, so a local copy is
    // passed. Only that copy is set to null, hence the explicit reset of the field below.
    void* anims = g_buffers.anim_table;
    free_block(anims, __LINE__);
    g_buffers.anim_table = nullptr;
    g_buffers.anim_count = 0;
    free_block(g_buffers.sprite_bank, __LINE__);
    free_block(g_buffers.texture_work, __LINE__);
    free_block(g_buffers.field_palette, __LINE__);
    hud_free_art();
    winddraw_free_art();
}

int32_t engine_load_first_art() {
    ScreenWidth = 640;
    ScreenHeight = 480;
    if (!SimMode) pcx_load("art\\cloud.pcx", &g_buffers.cloud);
    // Set in a simulated match too, although no picture is loaded then.
    WinddrawCloud = &g_buffers.cloud;
    return 1;
}

void engine_end_match() {
    main_shutdown_game();
    setup_end_match();
    winddraw_free_background();
    // The shared pointer is dropped before the picture it refers to is freed.
    WinddrawCloud = nullptr;
    if (!SimMode) pcx_free(&g_buffers.cloud);
}

int32_t engine_pump_messages() { return winmain_dispatch_messages(); }

int32_t engine_step_frame() {
    // A 0 from here does not cut the frame short: the frame still runs, and the 0 then ends the
    // loop in engine_run_game.
    const int32_t r = engine_pump_messages();
    if (KeyFlags[VK_CONTROL])
        ctrl_keys();
    else
        function_keys();
    // A quit is handled before the frame, because engine_end_match frees the buffers that a
    // displayed frame would draw with.
    if (MatchQuit) {
        engine_end_match();
        MatchEnded = 1;
        MatchQuit = 0;
        return 0;
    }
    if (MatchEnded) return r;
    SND_update();
    main_run_frame();
    return r;
}

void main_run_frame() {
    // The timer goes first, so that the game tick works with this frame's time step.
    timer_update_frame();
    if (!SimMode) {
        joy_poll();
        for (int32_t k = 0; k < HumanControllers && k < MAX_CONTROLLERS; ++k) {
            const int32_t device = ControllerDevice[k];
            // A controller without a valid device is skipped and keeps its former words. For the
            // others the previous and current words are copied together, so the pair belongs to
            // the same poll.
            if (device < 0 || device >= JOY_DEVICE_COUNT) continue;
            ControllerPrevInput[k] = ControllerPrevWord[device];
            ControllerInput[k] = ControllerWord[device];
        }
        ControllerAllPrevInput = ControllerPrevWord[JOY_ALL_DEVICES];
        ControllerAllInput = ControllerWord[JOY_ALL_DEVICES];
    }
    ++FrameCount;
    main_update_game();
    if (!SimMode) render_frame();
}

void main_update_game() {
    engine_game_tick();
    view_snapshot_positions();
    // The tick and the position snapshot run in both modes. The rest prepares the picture, with
    // the camera updated before the scene is transformed and the depth sort after it.
    if (SimMode) return;
    camera_debug_free();
    camera_update_octant();
    scene_transform();
    view_sort_depth();
    render_list_stadium();
    render_list_field();
    render_decode_sprites();
}

// --- the frame timer -------------------------------------------------------------------------

void timer_update_frame() {
    if (SimMode) {
        // The step is fixed, so a simulated match does not depend on how fast the machine runs.
        DT = RawDT = DT_SIMULATION;
        DT60 = DT * 60;
        return;
    }
    const uint32_t now = timer_now_ms();
    if (!TimerHasPrevious) {
        // The raw time is set with the rest, so that the clocks do not run on a time left over
        // from an earlier (simulated) match.
        DT = RawDT = DT_MIN;
        DT60 = FIXED_ONE;
        TimerHasPrevious = 1;
        TimerPreviousMs = now;
        return;
    }
    // The interval is taken modulo 2^32 milliseconds, like every interval of the clock.
    const uint32_t elapsed = now - TimerPreviousMs;
    // Milliseconds become seconds in 16.16 fixed point: 33 ms gives 33 * 65536 / 1000 = 2162. The
    // product needs 64 bits, and a gap of about nine hours or more is held at INT32_MAX.
    const int64_t raw64 = int64_t(elapsed) * 65536 / 1000;
    const int32_t raw = raw64 > INT32_MAX ? INT32_MAX : int32_t(raw64);
    TimerPreviousMs = now;
    // Two frames in the same millisecond give 0, which must not reach the division by raw below.
    if (raw == 0) {
        DT = RawDT = DT_MIN;
        DT60 = FIXED_ONE;
        return;
    }
    DTMod = 0;
    TrueFps = 65536 / raw;
    int32_t dt = raw;
    // From 12 frames a second upward the step is lengthened, by more as the rate rises. With raw =
    // 2162 the rate is 30, so (60 - 24) * 9 = 324 is added and dt is 2486 before the clamp; at
    // exactly 12 the addition is 0. RawDT leaves this out.
    if (TrueFps >= 12) dt += (2 * TrueFps - 24) * 9;
    auto clamp = [](int32_t v) { return v > DT_MAX ? DT_MAX : v <= DT_MIN ? DT_MIN : v; };
    DT = clamp(dt);
    RawDT = clamp(raw);
    DT60 = DT * 60;
}

// --- screen modes ----------------------------------------------------------------------------

void engine_toggle_resolution() {
    DisplayState& d = display_state;
    if (d.work_buffer) {
        // Cleared row by row with the old mode's size, since the pitch may be larger than the
        // width.
        for (int32_t y = 0; y < d.height; ++y) std::memset(d.work_buffer + y * d.pitch, 0, size_t(d.width));
    }
    gamefont_free_all();
    // The fonts have just been freed, so this flag marks them for reloading, even if the mode
    // change then fails.
    HudFontReload = 1;
    TimeoutScreen = 0;
    CameraFollow = -1;
    const bool to_low = ScreenWidth == 640;
    const int32_t width = to_low ? 320 : 640;
    const int32_t height = to_low ? 240 : 480;
    if (!winmain_set_display_mode(width, height)) {
        winmain_print_ddraw_error(d.last_result, "Set Display Mode");
        return;
    }
    // The new size is stored only after the mode change succeeds; on failure the old values stay
    // in force.
    ScreenWidth = width;
    ScreenHeight = height;
    hud_load_clock_art();  // the play clock's digits and boxes of the new size
    engine_apply_palette();
    hud_apply_palette();
}

// --- screen capture --------------------------------------------------------------------------

void engine_capture_screen() {
    if (!display_state.work_buffer) return;
    uint8_t rgb[768];
    // The capture needs 256 colours of three bytes, 768 in all, taken from the palette copy and
    // not from the display.
    engine_read_palette_rgb(rgb);
    pcxwrite_capture(&CaptureCounter, display_state.work_buffer, ScreenWidth, ScreenHeight, display_state.pitch, rgb);
}

// --- the palette copy ------------------------------------------------------------------------

void engine_read_palette_rgb(uint8_t* rgb768) {
    for (int32_t i = 0; i < 256; ++i) {
        rgb768[3 * i] = display_state.palette[i].red;
        rgb768[3 * i + 1] = display_state.palette[i].green;
        rgb768[3 * i + 2] = display_state.palette[i].blue;
    }
}

void engine_copy_palette_entries(int32_t first, int32_t count, uint8_t* out_entries) {
    for (int32_t i = 0; i < count && first + i < 256; ++i) {
        // Indices outside 0..255 are skipped, but the output position still follows i. With first
        // = -2 and count = 4, the first 8 bytes stay untouched and palette entries 0 and 1 land at
        // bytes 8 to 15.
        if (first + i < 0) continue;
        std::memcpy(out_entries + 4 * i, &display_state.palette[first + i], 4);
    }
}

void engine_set_palette_rgb(int32_t first, int32_t count, const uint8_t* rgb) {
    for (int32_t i = 0; i < count && first + i < 256; ++i) {
        if (first + i < 0) continue;
        display_state.palette[first + i] = {rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2], 4};
    }
    // Applied once after the loop, so the display gets the whole range in one change.
    engine_apply_palette();
}

void engine_store_palette_entries(int32_t first, int32_t count, const uint8_t* entries) {
    for (int32_t i = 0; i < count && first + i < 256; ++i) {
        if (first + i < 0) continue;
        // All four bytes of an entry come from the caller, whereas engine_set_palette_rgb fills in
        // the fourth itself.
        std::memcpy(&display_state.palette[first + i], entries + 4 * i, 4);
    }
    engine_apply_palette();
}

void engine_apply_palette() {
    // The palette copy may already have changed by this point; in a simulated match or with the
    // palette disabled it is just not passed on.
    if (SimMode || !PaletteEnabled) return;
    winmain_apply_palette();
}

// --- integer square root -----------------------------------------------------------------------

uint32_t math_isqrt_newton(int32_t n) {
    // Newton's iteration from x = n. The sum n / x + x is taken in 64 bits: with x = n near 2^31
    // it does not fit 32 bits.
    // For a positive n every x stays within 1..n, so the quotient is a 32-bit division.
    int64_t x = n;
    // Each pass averages x with n / x and stops when x falls by 0 or 1. For n = 100, x goes 100,
    // 50, 26, 14, 10, and the next pass gives 10 again, which is returned.
    for (;;) {
        const int64_t q = n > 0 ? int64_t(uint32_t(n) / uint32_t(x)) : int64_t(n) / x;
        const int64_t y = (q + x) / 2;
        const int64_t drop = x - y;
        if (drop == 0 || drop == 1) return uint32_t(y);
        x = y;
    }
}

uint32_t math_isqrt(int32_t n) {
    // Zero must be answered here, because the iteration starts from x = n and would divide by
    // zero. Negative values give 0 as well.
    if (n <= 0) return 0;
    return math_isqrt_newton(n);
}
