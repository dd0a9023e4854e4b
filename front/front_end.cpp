// The front end's main routine: the splash pictures, the music and effects, the screen loop, the
// credits and the shut-down, and the key hook.
#include "front/front_end.h"

#include <cstdio>
#include <cstring>

#include "Game/sndlib/snddriv.h"
#include "Game/sndlib/sndstream.h"
#include "Game/sndlib/wavrout.h"
#include "front/blkfile.h"
#include "front/flufflog.h"
#include "front/league_model.h"
#include "front/menu_game.h"
#include "front/userset.h"
#include "front/pcfluff.h"
#include "front/ui.h"
#include "leaguedb/season.h"
#include "platform/debug.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/fileio.h"
#include "platform/font.h"
#include "platform/heap.h"
#include "platform/joystick.h"
#include "platform/keys.h"
#include "platform/lzss.h"
#include "platform/menu_flags.h"
#include "platform/message.h"
#include "platform/random.h"
#include "platform/timer.h"
#include "platform/winmain.h"

// Takes the game from its splash pictures through the screen loop and the credits to the
// shut-down. The start-up order matters: pictures and input come first, then the sound driver,
// then the saved preferences and season, because the music depends on the era and volume read
// there. The picture slots are shared state: the splashes use slot 0 and the credits slots 0 to 3,
// each releasing what it loaded. Fades work by sending ever changed copies of a palette to the
// display while the picture stays the same. A closed window counts as a skip, so the waits that
// can be skipped end early on it.
uint32_t music_wanted = 1;
// An entry stays null when its file or buffer could not be had, so a user of an effect has to test
// it first.
SoundBuffer* effect_buffers[EFFECT_SLOTS];
// Allocated by menu_run_front_end and released by menu_shutdown.
uint8_t* background_buffer = nullptr;
int16_t art_era = 0;

namespace {

// Lives outside the picture slots, so menu_shutdown does not release it; menu_run_front_end does
// so on both of its ways out.
Picture g_arrow{};
uint32_t g_previous_bits = 0;
// Bits 0-5 and 8-9. These are reported only when newly pressed; the other bits pass through for as
// long as they are held.
constexpr uint32_t EDGE_MASK = 0x33F;
// The credits' background, top strip and bottom strip take slots 0 to 2.
constexpr int32_t LOGO_SLOT = 3;

// Only the first count names are filled and the rest are null, so a draw must stay below count.
struct MusicRow {
    int32_t count;
    const char* files[5];
};
// Indexed by menu_era, 0 to 3.
const MusicRow MUSIC[4] = {
    {4, {"30s_1.wav", "30s_2.wav", "30s_3.wav", "30s_4.wav"}},
    {4, {"50s_1.wav", "50s_2.wav", "50s_3.wav", "50s_4.wav"}},
    {4, {"60s_1.wav", "60s_2.wav", "60s_3.wav", "60s_4.wav"}},
    {5, {"90s_1.wav", "90s_2.wav", "90s_3.wav", "90s_4.wav", "90global.wav"}},
};

// The position is the effect's number and matches its entry in effect_buffers. The names are not
// in numeric order, so sorting them would change which sound plays.
const char* const EFFECTS[EFFECT_COUNT] = {
    "front\\sound\\defs051.wav", "front\\sound\\defs052.wav", "front\\sound\\defs011.wav", "front\\sound\\defs012.wav",
    "front\\sound\\defs02.wav",  "front\\sound\\defs03a.wav", "front\\sound\\defs053.wav", "front\\sound\\defs054.wav",
    "front\\sound\\defs055.wav", "front\\sound\\defs056.wav", "front\\sound\\defs06a.wav",
};

// --- credits text ------------------------------------------------------------------------------
// '#' a role heading, '\t' a name line, "" an empty line.
const char* const PUBLISHER_BLOCK[] = {
    "VELTRANO TEAM",
    "",
    "#Producer",
    "\tThe Gridmoor98 project",
    "",
    "#Game design",
    "\tWritten from the game's own description",
    "",
    "#Front end",
    "\tSplashes, credits, pictures and block files",
    "",
    "#Screens",
    "\tThe screen machine and its 31 screens",
    "",
    "#League database",
    "\tTeams, players, seasons and playbooks",
    "",
    "#Season and playoffs",
    "\tSchedules, standings and the draft",
    "",
    "#Match engine",
    "\tPlays, motion, penalties and statistics",
    "",
    "#Match pictures",
    "\tProjection, triangles, sprites, weather",
    "",
    "#Sound library",
    "\tStreams, effects and the mixer",
    "",
    "#Play-by-play",
    "\tThe announcer's words and sentences",
    "",
    "#Platform layer",
    "\tWindow, display, keys and joysticks",
    "\tFiles, pictures, fonts, the heap",
    "",
    "#Play editor",
    "\tChalkwright2",
    "",
    "#Data kit",
    "\tPalettes, pictures and fonts",
    "\tMusic, effects and speech",
    "\tTeams, rosters, faces and plays",
    "",
    "#Art",
    "\tDrawn by the data kit, pixel by pixel",
    "",
    "#Music",
    "\tComposed and played by the data kit",
    "",
    "#Teams and players",
    "\tInvented for this game",
    "",
    "#Testing",
    "\tHeadless runs, frame by frame",
    "\tSanitizers and fuzzing",
    "",
    "#Special thanks",
    "\tEveryone who plays it",
};
const char* const MAKER_BLOCK[] = {
    "QUILLFEN: MADE WITH FREE SOFTWARE",
    "",
    "#Window, sound and input",
    "\tSDL2",
    "",
    "#Type",
    "\tFreeType",
    "\tDejaVu fonts",
    "",
    "#Editor",
    "\tQt 6",
    "",
    "#Compilers",
    "\tGCC",
    "\tClang",
    "",
    "#Build",
    "\tCMake",
    "\tGNU Make",
    "\tpkg-config",
    "",
    "#Tests",
    "\tGoogleTest",
    "\tAddressSanitizer",
    "\tUndefinedBehaviorSanitizer",
    "\tlibFuzzer",
    "",
    "#Measurements",
    "\tGoogle Benchmark",
    "",
    "#Pictures",
    "\tPCX, as ZSoft described it",
    "",
    "#Compression",
    "\tLZSS, as Okumura described it",
    "",
    "#Sound files",
    "\tRIFF WAVE",
    "",
    "#Operating system",
    "\tLinux",
    "\tThe GNU C library",
    "",
    "#Version control",
    "\tGit",
    "",
    "#Thanks to",
    "\tEveryone who writes free software",
    "\tand everyone who shares it",
};
constexpr int32_t PUBLISHER_LINES = 74;
// The logo change in menu_run_credits, at count 94, is tied to this line; the two should move
// together.
constexpr int32_t MAKER_FIRST = 84;
// Keeps the last 18 lines empty so that the text can rise before the roll ends. A line at
// MAKER_END - 1 has 16 lines below it at the end and stands near row 160.
constexpr int32_t MAKER_END = CREDIT_LINES - 18;

// Drops the heading mark but keeps the tab of a name line. Text too long for the field is cut, and
// an empty line gets colour 0.
void set_line(CreditLine& line, const char* text, uint32_t colour) {
    std::snprintf(line.text, sizeof line.text, "%s", text[0] == '#' ? text + 1 : text);
    line.colour = text[0] == 0 ? 0 : colour;
}

// --- palette fades -----------------------------------------------------------------------------

// The fade-in copy of a palette at level k: channels at or below 4k + 4 become 0.
void fade_copy(const uint8_t* from, uint8_t* to, int32_t k) {
    // With k = 60 a channel of 255 becomes 255 - 240 = 15, while at k = 64 it is still black. The
    // last step of a fade, k = 4, gives 239, so the caller sets the full palette afterwards.
    for (int i = 0; i < 768; ++i) {
        int32_t v = from[i] - 4 * k;
        to[i] = uint8_t(v > 4 ? v : 0);
    }
}

// The threshold must not be smaller than step - 1, or the subtraction would wrap. With 10 and 9, a
// channel of 11 becomes 2 and one of 10 becomes 0; 255 is black after 29 steps, well within the
// callers' 50.
void lower_palette(uint8_t* rgb, int32_t above, int32_t step) {
    for (int i = 0; i < 768; ++i) rgb[i] = rgb[i] > above ? uint8_t(rgb[i] - step) : 0;
}

void clear_work_buffer() {
    DisplayState& d = display_state;
    if (!d.work_buffer) return;
    // Clears row by row because the pitch can be larger than the width.
    for (int32_t y = 0; y < d.height; ++y) std::memset(d.work_buffer + size_t(y) * size_t(d.pitch), 0, size_t(d.width));
}

// Draws a loaded picture opaque at the top left, cut to the screen.
void draw_full(const Picture& p) {
    // A picture without pixels draws nothing, so callers need not check whether the load worked.
    if (!p.pixels) return;
    int32_t w = pcx_width(&p), h = pcx_height(&p);
    utils_draw_picture(p.pixels, 0, 0, w, h, 0, 0);
}

// Draws a picture with colour 0 transparent, at most h rows of it.
void draw_clipped(const Picture& p, int32_t x, int32_t y, int32_t h) {
    if (!p.pixels) return;
    const int32_t ph = pcx_height(&p);
    utils_draw_picture(p.pixels, x, int16_t(y), pcx_width(&p), ph < h ? ph : h, 0, 1);
}

// A skip: the menu controller word is exactly button A (Enter) or exactly button B (Esc).
bool skip_pressed() { return menu_is_skip(MenuControllerWord); }

bool window_gone() { return winmain_quit_seen != 0; }

// The 100-pass fade-in of a splash or the credits background. `check_skip` pumps the messages
// before every pass and ends the fade on a skip (true returned).
bool fade_in(Picture& p, bool check_skip, bool keep_music) {
    uint8_t rgb[768];
    // Only the first 20 passes draw, with k going from 80 down to 4. The others do no more than
    // watch for a skip.
    for (int32_t pass = 0, k = 80; pass < 100; ++pass) {
        if (check_skip) {
            winmain_pump_messages();
            // Leaves without restoring the palette or releasing the picture; both are up to the
            // caller.
            if (skip_pressed() || window_gone()) return true;
        }
        if (k <= 0) continue;
        fade_copy(p.palette, rgb, k);
        draw_full(p);
        winmain_set_palette(rgb);
        pcfluff_show();
        winmain_set_palette(rgb);
        k -= 4;
        // Set for the credits only, since the splashes run before the sound driver is started.
        if (keep_music) pcfluff_keep_music();
    }
    return false;
}

// Fades a picture in, holds it and fades it out, using picture slot 0. A splash that cannot be
// skipped holds for 8 seconds, the other kind for at most 41 waits of 100 ms, about 4.1 seconds.
void run_splash(const char* name, bool skippable) {
    Picture& p = picture_slots[0].picture;
    pcx_load(name, &p);
    winmain_set_palette(p.palette);
    bool skipped = false;
    // Forgets earlier input, so a button pressed before this splash does not skip it.
    if (skippable) MenuControllerWord = 0;
    if (fade_in(p, skippable, false)) {
        pcx_free(&p);
        clear_work_buffer();
        pcfluff_show();
        skipped = true;
    }
    draw_full(p);
    winmain_set_palette(p.palette);
    pcfluff_show();
    if (!skippable) {
        timer_wait_ms(8000);
    } else if (!skipped) {
        for (int32_t wait = 0; wait < 41 && !skipped; ++wait) {
            // Short waits with a message pump between them let a button press or a closed window
            // take effect within about a tenth of a second.
            timer_wait_ms(100);
            winmain_pump_messages();
            skipped = skip_pressed() || window_gone();
        }
    }
    // The press that skipped this splash must not be read as input by whatever runs next.
    if (skippable) MenuControllerWord = 0;
    uint8_t rgb[768];
    std::memcpy(rgb, p.palette, sizeof rgb);
    for (int32_t step = 0; step < 50; ++step) {
        lower_palette(rgb, 10, 9);
        winmain_set_palette(rgb);
        if (skippable) pcfluff_show();
    }
    pcx_free(&p);
    clear_work_buffer();
    pcfluff_show();
}

}  // namespace

// Compares the whole word, so button A together with any other bit is not a skip.
bool menu_is_skip(uint32_t word) { return word == JOY_BUTTON_A || word == JOY_BUTTON_B; }

// Built on the first call and kept for the rest of the run, so the returned pointer stays valid
// and the caller does not free it.
const CreditLine* menu_credit_lines() {
    static CreditLine lines[CREDIT_LINES];
    static bool built = false;
    if (!built) {
        built = true;
        // The lines between and after the two blocks are never written, so this is what makes them
        // empty.
        std::memset(lines, 0, sizeof lines);
        int32_t i = 0;
        for (const char* t : PUBLISHER_BLOCK) {
            if (i >= PUBLISHER_LINES) break;
            // The title, the role headings and the name lines each have their own colour; set_line
            // overrides it for empty lines.
            set_line(lines[i], t, i == 0 ? 55 : t[0] == '#' ? 62 : 57);
            ++i;
        }
        i = MAKER_FIRST;
        for (const char* t : MAKER_BLOCK) {
            if (i >= MAKER_END) break;
            set_line(lines[i], t, i == MAKER_FIRST ? 56 : t[0] == '#' ? 62 : 57);
            ++i;
        }
    }
    return lines;
}

// --- the key hook ------------------------------------------------------------------------------

uint32_t menu_key_hook(uint32_t bits, int32_t* x, int32_t* y) {
    // If bits 0x41 are held over two calls, the second reports 0x40 only: bit 0x01 lies in the
    // mask and was already down, bit 0x40 does not.
    const uint32_t edges = bits & ~(g_previous_bits & EDGE_MASK);
    g_previous_bits = bits;
    // The league pick comes first, and the widgets see the input only when it took nothing. A
    // result of 0 means that nobody used it.
    uint32_t taken = season_move_league_pick(edges, x, y);
    if (taken == 0) taken = ui_key_widgets(edges, x, y);
    return taken;
}

// The bits given here count as already down, so a key still held from before is not reported as a
// new press.
void menu_reset_key_hook(uint32_t bits) { g_previous_bits = bits; }

// --- music and effects -------------------------------------------------------------------------

namespace {

// The music's own draws: a track ends when the sound card has played it, so a draw of the game's
// generator there would move every later draw by the card's timing. Same generator, own seed.
uint32_t g_music_seed = 1;
// Gives 0 to n - 1, or 0 when n is not positive. The seed starts at 1, so each run draws the same
// series: the first value is 41, which picks index 1 from a row of four.
int32_t music_draw(int32_t n) {
    g_music_seed = g_music_seed * 214013u + 2531011u;
    return n > 0 ? int32_t((g_music_seed >> 16) & 0x7FFF) % n : 0;
}

}  // namespace

// Every failure leaves menu_music_buffer null and the game goes on without music.
void menu_start_music() {
    // An era outside 0-3 falls back to the last row.
    int32_t era = menu_era >= 0 && menu_era < 4 ? menu_era : 3;
    const MusicRow& row = MUSIC[era];
    char name[64];
    std::snprintf(name, sizeof name, "front\\music\\%s", row.files[music_draw(row.count)]);
    char folder[ROOT_PATH_MAX], file[64];
    if (!datapath_resolve_split(name, folder, sizeof folder, file, sizeof file)) {
        menu_music_buffer = nullptr;
        return;
    }
    int32_t channels = 0, rate = 0, bits = 0;
    uint32_t length = 0;
    FileHandle h = WAV_open_stream(folder, file, &channels, &rate, &bits, &length);
    if (h == INVALID_FILE_HANDLE) {
        menu_music_buffer = nullptr;
        return;
    }
    // The file is closed by the call when no buffer can be made.
    menu_music_buffer = SB_create_streamed_buffer(&menu_music_buffer, h, channels, rate, bits, MUSIC_BUFFER_BYTES);
    if (!menu_music_buffer) return;
    // The driver must know the buffer, and the player's volume must be set, before playing starts;
    // otherwise the first notes could sound at another level.
    SND_add_buffer(menu_music_buffer);
    pcfluff_set_music_volume(int32_t(statdb_prefs.w[PREF_MUSIC_LEVEL]));
    SB_play_streamed_buffer(menu_music_buffer, 0);
}

// A missing file or a failed buffer skips that effect alone, leaving its entry null.
void menu_load_sound_effects() {
    for (int32_t i = 0; i < EFFECT_COUNT; ++i) {
        char folder[ROOT_PATH_MAX], file[64];
        if (!datapath_resolve_split(EFFECTS[i], folder, sizeof folder, file, sizeof file)) continue;
        WavSample* s = WAV_load_sample(folder, file);
        if (!s) continue;
        effect_buffers[i] =
            SB_create_buffer(&effect_buffers[i], s->channels, int32_t(s->samples_per_sec), s->bits, s->bytes_held);
        if (effect_buffers[i]) {
            SB_load_buffer(effect_buffers[i], 0, s->data, s->bytes_held);
            SND_add_buffer(effect_buffers[i]);
        }
        // The sample is released whether or not a buffer was made, once its data has been handed
        // over.
        WAV_free_sample(&s);
    }
}

void menu_free_sound_effects() {
    for (int32_t i = 0; i < EFFECT_COUNT; ++i) {
        if (!effect_buffers[i]) continue;
        SB_stop_buffer(&effect_buffers[i]);
        // Stopping works through the address of the entry and can change it, so the entry is
        // tested again before use.
        if (!effect_buffers[i]) continue;
        // The buffer leaves the driver's list before it is destroyed, so the driver holds no
        // pointer to a dead buffer.
        SND_remove_buffer(effect_buffers[i]);
        SB_destroy_buffer(&effect_buffers[i]);
    }
}

// --- credits -----------------------------------------------------------------------------------

void menu_load_credits_logo(int32_t which) {
    // Releases the logo before it, since loading into a filled slot would lose those pixels.
    pcx_free(&picture_slots[LOGO_SLOT].picture);
    pcx_load(which == 0 ? "front\\miscart\\veltrano.pcx" : "front\\miscart\\quillfen.pcx",
             &picture_slots[LOGO_SLOT].picture);
}

// Rolls the text upwards over a fixed background, one pixel per frame, until it has all passed or
// the user skips. Each way out releases the four pictures.
void menu_run_credits() {
    const CreditLine* lines = menu_credit_lines();
    current_screen = CREDITS_SCREEN;
    Picture& back = picture_slots[0].picture;
    Picture& top = picture_slots[1].picture;
    Picture& bottom = picture_slots[2].picture;
    Picture& logo = picture_slots[LOGO_SLOT].picture;
    auto free_all = [&] {
        pcx_free(&back);
        pcx_free(&top);
        pcx_free(&bottom);
        pcx_free(&logo);
    };
    pcx_load("front\\miscart\\credit.pcx", &back);
    winmain_set_palette(back.palette);
    pcx_load("front\\miscart\\creditt.pcx", &top);
    pcx_load("front\\miscart\\creditb.pcx", &bottom);
    clear_work_buffer();
    pcfluff_show();
    MenuControllerWord = 0;
    if (fade_in(back, true, true)) {
        free_all();
        return;
    }
    draw_full(back);
    winmain_set_palette(back.palette);
    pcfluff_show();

    // p runs two ahead of the newest line shown, n bounds how many lines are drawn, s is the
    // scroll within a line (0-19) and f counts frames.
    int32_t p = 4, n = 4, s = 0, f = 0, logo_state = 0;
    bool switched = false;
    menu_load_credits_logo(0);
    for (;;) {
        if (skip_pressed() || window_gone()) {
            free_all();
            return;
        }
        draw_full(back);
        // The logo change is spread over two frames without a logo: state 1 releases the old one,
        // state 2 loads the new one, and drawing resumes in the next frame.
        if (logo_state == 1) {
            pcx_free(&logo);
            logo_state = 2;
        } else if (logo_state == 2) {
            menu_load_credits_logo(1);
            logo_state = 0;
        } else {
            draw_clipped(logo, 280, 120, 240);
        }
        if (p == 94 && !switched) {
            logo_state = 1;
            switched = true;
        }
        if (f % 20 == 0) {
            s = 0;
            ++p;
            ++n;
            if (p >= CREDIT_LINES) break;
        }
        // The line before the newest at the bottom, older ones above it; none before line 0.
        for (int32_t k = 0; k < n && k < 40; ++k) {
            const int32_t index = p - 2 - k;
            if (index < 0) break;
            // A line at 480 - 19 = 461 in one frame becomes the second newest in the next and
            // stands at 480 - 20 = 460, so the roll does not jump when p advances.
            const int32_t y = 480 - s - 20 * k;
            const CreditLine& line = lines[index];
            // An empty line is skipped but keeps its 20 pixels, because the place comes from k.
            if (line.text[0] == 0) continue;
            // The black copy, one pixel left and down, has to be drawn first to serve as a shadow.
            font_draw_text(39, y + 1, 0, 1, 2, "%s", line.text);
            font_draw_text(40, y, int32_t(line.colour), 1, 2, "%s", line.text);
        }
        // The strips are drawn after the text to cover rows 0-75 and 404-479, so lines slide out
        // from behind one and under the other.
        draw_clipped(top, 0, 0, 76);
        draw_clipped(bottom, 0, 404, 76);
        pcfluff_keep_music();
        pcfluff_show();
        ++s;
        ++f;
        winmain_pump_messages();
    }
    pcx_free(&logo);
    uint8_t rgb[768];
    std::memcpy(rgb, back.palette, sizeof rgb);
    for (int32_t step = 0; step < 50; ++step) {
        lower_palette(rgb, 10, 9);
        winmain_set_palette(rgb);
        pcfluff_show();
        winmain_pump_messages();
        pcfluff_keep_music();
    }
    free_all();
    clear_work_buffer();
    pcfluff_show();
}

// --- start-up and shut-down --------------------------------------------------------------------

void menu_shutdown() {
    // Also runs when start-up stopped halfway, so the background and the sound buffers are tested
    // before they are released.
    if (background_buffer) GM_FREE(background_buffer);
    background_buffer = nullptr;
    if (menu_music_buffer) {
        SB_stop_buffer(&menu_music_buffer);
        if (menu_music_buffer) {
            SND_remove_buffer(menu_music_buffer);
            SB_destroy_buffer(&menu_music_buffer);
        }
    }
    menu_free_sound_effects();
    uint8_t rgb[768];
    winmain_get_palette(rgb);
    for (int32_t step = 0; step < 140; ++step) {
        // Channels above 5 lose 3 per step and settle between 3 and 5, so the screen ends nearly
        // black: 255 reaches 3 after 84 of the 140 steps.
        for (uint8_t& c : rgb) c = c > 5 ? uint8_t(c - 3) : c;
        winmain_set_palette(rgb);
    }
    for (PictureSlot& slot : picture_slots) pcx_free(&slot.picture);
    picture_count = 0;
    winblock_free_all();
    bkface_free_face();
    compress_free_ring();
}

// Returns 0 both after a full run and when memory is short, so the result does not tell them
// apart.
int32_t menu_run_front_end() {
    for (PictureSlot& slot : picture_slots) {
        // Wipes the slots without releasing anything, so no picture may be loaded when this runs.
        std::memset(&slot, 0, sizeof slot);
        slot.block = -1;
    }
    picture_count = 0;
    // One seed, from the frame timer's clock: the only clock a scripted run can steer.
    joy_init();
    random_seed_from_time();
    menu_quit_flag = 0;
    menu_reset_key_hook();
    ui_reset_runtime();
    current_screen = 0;
    compress_alloc_ring();
    pcx_load("front\\miscart\\arrow.pcx", &g_arrow);

    run_splash("front\\miscart\\splash02.pcx", false);
    run_splash("front\\miscart\\splashlo.pcx", true);

    sound_reset_stream();
    // A failed sound start is not fatal: the flag makes the rest of start-up pass over music and
    // effects.
    menu_no_sound = SND_init() ? 0 : 1;
    // Must come before the music, which takes its era and volume from the preferences read here.
    flufflog_init_front_end();
    music_wanted = 1;
    if (!menu_no_sound) {
        menu_start_music();
        menu_load_sound_effects();
    }
    background_buffer = static_cast<uint8_t*>(GM_ALLOC(WORK_BUFFER_BYTES));
    if (!background_buffer) {
        // Every present needs the background: stop in order, with a word to the user.
        debug_message("No memory", "Gridmoor98");
        winmain_debug_printf("The front end cannot start: no memory for its background.\n");
        // The arrow is released separately here as well, then the ordinary shut-down clears away
        // the rest.
        pcx_free(&g_arrow);
        menu_shutdown();
        return 0;
    }
    std::memset(background_buffer, 0, WORK_BUFFER_BYTES);
    flufflog_run_screen_loop();
    // The credits follow however the screen loop ended; if the window is already gone, they stop
    // in the first pass of their fade.
    menu_run_credits();
    pcx_free(&g_arrow);
    menu_shutdown();
    return 0;
}

// --- flufflog ----------------------------------------------------------------------------------

void flufflog_apply_era() {
    menu_era = int32_t(statdb_prefs.w[PREF_ERA]);
    // Four eras share three sets of art: era 0 uses 0, eras 1 and 2 use 1, and everything else
    // uses 2.
    art_era = int16_t(menu_era == 0 ? 0 : (menu_era == 1 || menu_era == 2) ? 1 : 2);
    flufflog_set_era_art(art_era);
}

// Brings in the saved preferences and season, or builds fresh ones, and leaves the era and its art
// matching the preferences.
void flufflog_init_front_end() {
    cheat_reset_remembered_buttons();
    ui_init_button_layout();
    pcfluff_set_screen_table(flufflog_screen_art);
    userset_reset();
    menu_game_reset();
    statdb_read_prefs(&statdb_prefs, statdb_saved_users);
    // Zeroed before reading, so a count below 1 afterwards shows that the read brought no teams.
    statdb_season.built_teams = 0;
    const int32_t read = statdb_read_season(&statdb_season, statdb_playbooks);
    if (statdb_season.built_teams < 1) {
        menu_era = 3;
        // Provisional: the call to flufflog_apply_era at the end sets the art era again from the
        // preference.
        art_era = 3;
        flufflog_set_era_art(3);
        league_era = 3;
        statdb_prefs.w[PREF_ERA] = 3;
        season_reset();
        season_init_era(3);
    }
    // Without a saved season both the options and the league start from defaults; otherwise the
    // league goes on from what was read.
    if (read == 0) {
        options_set_default_prefs();
        league_new_league();
    } else {
        league_resume_season();
    }
    // Comes after both branches because either of them may have changed the era preference.
    flufflog_apply_era();
    pcfluff_set_font(0, 1);
}
