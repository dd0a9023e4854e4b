// The front end's pictures, palettes, present, text, sounds and input, and the screen art loader.
#include "front/pcfluff.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "Game/engine.h"
#include "Game/sndlib/snddriv.h"
#include "Game/sndlib/wavrout.h"
#include "front/blkfile.h"
#include "front/front_end.h"
#include "leaguedb/season.h"
#include "platform/bytes.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/fileio.h"
#include "platform/font.h"
#include "platform/heap.h"
#include "platform/joystick.h"
#include "platform/keys.h"
#include "platform/menu_flags.h"
#include "platform/message.h"
#include "platform/winmain.h"

// Keeps the pictures of the current screen in one table and draws, presents, sounds and polls
// input around it. Slot 0 holds the background, whose palette the palette merges build on; loaders
// fill the table from picture_count upwards. A screen's set-up drops the old sounds and art, opens
// the screen's block file, decodes its pictures and sounds, and leaves the work buffer and the
// background buffer equal. After that each frame draws into the work buffer and presents it, and
// the present copies the background back for the next frame. Text, drawing and the pointer share
// one origin, so a position means the same to all three.
PictureSlot picture_slots[PICTURE_SLOTS];
// Both the number of slots in use and the next slot a loader takes. Freeing one picture closes the
// gap, so slot numbers above it drop by one and numbers a caller holds go stale.
int16_t picture_count = 0;
// The palette read back from the display after a background has faded in. While art_kept_mark is
// 1, merges go into this copy instead of the palette of slot 0.
uint8_t saved_palette[768];
// 1 when the last set-up kept the background already in slot 0, else 0. It decides which palette
// pcfluff_merge_palette changes.
uint16_t art_kept_mark = 0;
// Nonzero makes the next set-up fade out and load its background whatever the screens involved
// are; that set-up then clears it, so it works once.
uint16_t art_reload_mark = 0;
// The next effect slot for a screen's own sound. It falls back to EFFECT_COUNT when those sounds
// are freed, which keeps slots 0-10 out of their reach.
int16_t sound_count = EFFECT_COUNT;
int16_t current_screen = 0;
int16_t previous_screen = -1;
uint32_t pcfluff_last_key = 0;

namespace {

// Byte offset of the 16-bit horizontal resolution in a PCX header. The value 36 there serves as a
// mark that the picture is drawn at double size.
constexpr int32_t HDR_HRES = 12;
constexpr int32_t DOUBLE_SIZE_RESOLUTION = 36;

int32_t g_font = 0;
int32_t g_colour = 1;
// A negative value merges all controllers; otherwise the index of the one controller read.
int32_t g_input_device = -1;
ScreenArtLookup g_screens = nullptr;
FrameObserver g_observer = nullptr;

bool slot_ok(int32_t slot) { return slot >= 0 && slot < PICTURE_SLOTS; }

// Wipes the slot without freeing its pixels, so they must already be freed or have moved to
// another slot. The block becomes -1 because loading reports failure with negative numbers, which
// leaves 0 as a possible real block.
void clear_slot(PictureSlot& s) {
    std::memset(&s, 0, sizeof s);
    s.block = -1;
}

void release_slot(PictureSlot& s) {
    pcx_free(&s.picture);
    clear_slot(s);
}

// The next free slot for a loader, or -1 when the table is full.
int32_t next_slot() {
    // The slot is not reserved here: the loader must raise picture_count itself once it has filled
    // the slot, or the next load takes the same one.
    if (picture_count < 0 || picture_count >= PICTURE_SLOTS) return -1;
    return picture_count;
}

void missing(const char* name) {
    char text[96];
    std::snprintf(text, sizeof text, "File Does Not Exist: %s", name ? name : "");
    debug_message(text, "File I/O Error");
}

// The capitals rule of a screen: which screens keep the case of their texts.
bool keeps_case(std::initializer_list<int32_t> screens) {
    for (int32_t s : screens) {
        if (current_screen == s) return true;
    }
    return false;
}

const ScreenArtInfo* screen_info(int32_t screen) { return g_screens && screen >= 0 ? g_screens(screen) : nullptr; }

bool has_background(int32_t screen) {
    const ScreenArtInfo* info = screen_info(screen);
    return info && info->background_name && info->background_name[0];
}

// The pointer is tested again after SB_stop_buffer because that call gets its address and may
// change it. Each buffer leaves the sound update list before it is destroyed, so that the list
// holds no dead buffer.
void stop_screen_sounds() {
    for (int32_t i = EFFECT_COUNT; i < sound_count && i < EFFECT_SLOTS; ++i) {
        if (!effect_buffers[i]) continue;
        SB_stop_buffer(&effect_buffers[i]);
        if (effect_buffers[i]) {
            SND_remove_buffer(effect_buffers[i]);
            SB_destroy_buffer(&effect_buffers[i]);
        }
    }
    sound_count = EFFECT_COUNT;
}

// Lowers every channel of the palette by `step` (values at or below `floor` become 0).
void lower_palette(uint8_t* rgb, int32_t step, int32_t floor) {
    // The floor must be at least step - 1, or the subtraction would wrap in the byte. With step 9
    // and floor 10, a value of 11 becomes 2 and a value of 10 becomes 0.
    for (int i = 0; i < 768; ++i) rgb[i] = rgb[i] > floor ? uint8_t(rgb[i] - step) : 0;
}

// Decodes a picture from a block-file entry into a slot.
void decode_into(int32_t slot, const uint8_t* data, uint32_t size, uint16_t type, int16_t block) {
    // The slot must own no pixels on entry, as it is wiped and not released. The type, size and
    // block are written after decoding, and also when the decoder gave no pixels.
    PictureSlot& s = picture_slots[slot];
    clear_slot(s);
    if (type == PICTURE_PACKED) {
        pcfluff_decode_packed_pcx(data, slot, size);
    } else {
        pcx_decode_memory(data, &s.picture, size);
    }
    s.type = type;
    s.data_size = size;
    s.block = block;
}

}  // namespace

// --- pictures ----------------------------------------------------------------------------------

int32_t pcfluff_load_picture(const char* name, uint16_t type) {
    // Returns -1 when the table is full. A file that cannot be read still takes a slot, which then
    // has no pixels and draws nothing.
    const int32_t slot = next_slot();
    if (slot < 0) return -1;
    PictureSlot& s = picture_slots[slot];
    clear_slot(s);
    if (type == PICTURE_PACKED) {
        uint32_t size = 0;
        auto* data = static_cast<uint8_t*>(fileio_load_file(name, &size));
        if (data) {
            pcfluff_decode_packed_pcx(data, slot, size);
            // The decoded pixels belong to the slot, so the packed file data can go at once.
            GM_FREE(data);
        }
    } else {
        pcx_load(name, &s.picture);
    }
    s.type = type;
    ++picture_count;
    return slot;
}

int32_t pcfluff_decode_packed_pcx(const uint8_t* data, int32_t slot, uint32_t size) {
    if (!slot_ok(slot)) return 0;
    PictureSlot& s = picture_slots[slot];
    s.data_size = size;
    // The decoder refuses short images, packed lengths past the data, lines that do not match
    // the width and pictures the packed data cannot fill; it never writes past the pixels.
    return pcx_decode_packed(data, &s.picture, size);
}

void pcfluff_free_picture(int32_t slot) {
    if (!slot_ok(slot) || slot >= picture_count) return;
    pcx_free(&picture_slots[slot].picture);
    // The slots are copied whole, pixel pointers included. With five pictures, freeing slot 2
    // moves 3 to 2 and 4 to 3; slot 4 is then wiped without a free, because its pixels now belong
    // to slot 3.
    for (int32_t i = slot; i + 1 < picture_count; ++i) picture_slots[i] = picture_slots[i + 1];
    --picture_count;
    clear_slot(picture_slots[picture_count]);
}

void pcfluff_free_all_pictures() {
    // Slot `picture_count` is normally empty; the table ends at its last slot.
    for (int32_t i = 0; i <= picture_count && i < PICTURE_SLOTS; ++i) release_slot(picture_slots[i]);
    picture_count = 0;
}

// The returned pixels stay owned by the table and die with the slot. An invalid slot gives null
// and zero sizes; either size pointer may be null.
uint8_t* pcfluff_picture_info(int32_t slot, int32_t* width, int32_t* height) {
    if (!slot_ok(slot)) {
        if (width) *width = 0;
        if (height) *height = 0;
        return nullptr;
    }
    const Picture& p = picture_slots[slot].picture;
    if (width) *width = pcx_width(&p);
    if (height) *height = pcx_height(&p);
    return p.pixels;
}

int32_t pcfluff_load_block_pictures_typed(const char* path, int32_t* block_out, const uint16_t* types) {
    // Set before anything can fail, so the caller can hand the value to
    // pcfluff_free_block_pictures in any case; that ignores negative blocks.
    if (block_out) *block_out = -1;
    const int32_t block = winblock_load(path, 0);
    if (block < 0) {
        char text[300];
        std::snprintf(text, sizeof text, "Can't load image blockfile: %s", path ? path : "");
        debug_message(text, "File I/O Error");
        return -1;
    }
    if (block_out) *block_out = block;
    // Entries are taken in order and each uses one slot, even if it does not decode, so entry i
    // lies in slot first + i. When given, types must have a value for each entry read.
    const int32_t first = picture_count;
    const uint32_t n = blkfile_entry_count(block);
    for (uint32_t i = 0; i < n; ++i) {
        const int32_t slot = next_slot();
        if (slot < 0) break;  // the table is full: the rest stays unloaded
        uint32_t size = 0;
        const uint8_t* data = blkfile_get_entry(int32_t(i), &size, block);
        decode_into(slot, data, size,
                    types ? (types[i] == PICTURE_PACKED ? PICTURE_PACKED : PICTURE_PLAIN) : PICTURE_PACKED,
                    int16_t(block));
        ++picture_count;
    }
    return first;
}

int32_t pcfluff_load_block_pictures(const char* path, int32_t* block_out) {
    return pcfluff_load_block_pictures_typed(path, block_out, nullptr);
}

void pcfluff_free_block_pictures(int32_t block) {
    if (block < 0) return;
    // Runs from the top down because freeing a picture moves the later ones down by one. Those
    // have been checked already, so none is skipped; an upward walk would miss the neighbour of
    // each freed picture.
    for (int32_t i = picture_count - 1; i >= 0; --i) {
        if (picture_slots[i].block == block) pcfluff_free_picture(i);
    }
    winblock_free(block);
}

int32_t pcfluff_load_face(int32_t face_id) {
    uint32_t size = 0;
    uint8_t* face = bkface_load_face(face_id, &size);
    const int32_t slot = next_slot();
    // Both ways out release the loaded face, here without using it and below after it has been
    // decoded.
    if (!face || slot < 0) {
        bkface_free_face();
        return -1;
    }
    clear_slot(picture_slots[slot]);
    pcfluff_decode_packed_pcx(face, slot, size);
    picture_slots[slot].type = PICTURE_PACKED;
    ++picture_count;
    bkface_free_face();
    return slot;
}

void* pcfluff_load_file(const char* name, int32_t, uint32_t* size_out) { return fileio_load_file(name, size_out); }

// --- drawing -----------------------------------------------------------------------------------

void pcfluff_set_origin(int32_t x, int32_t y) {
    menu_draw_origin_x = int16_t(x);
    menu_draw_origin_y = int16_t(y);
}

// Frames are stacked top to bottom in one picture, and a count of 0 or -1 means the whole picture.
// A picture 40 wide and 120 high with 4 frames has frames 30 high, so frame 2 starts at byte 2 *
// 30 * 40 = 2400. A frame outside the count draws nothing.
void pcfluff_draw_picture(int32_t x, int32_t y, int32_t slot, int32_t frame, int32_t frames) {
    if (!slot_ok(slot)) return;
    const Picture& p = picture_slots[slot].picture;
    if (!p.pixels) return;
    const int32_t w = pcx_width(&p), h = pcx_height(&p);
    if (frames == 0 || frames == -1) frames = 1, frame = 0;
    if (frames < 0 || frame < 0 || frame >= frames) return;
    const int32_t fh = h / frames;
    const int32_t twice = le_get_u16(p.header + HDR_HRES) == DOUBLE_SIZE_RESOLUTION;
    utils_draw_picture(p.pixels + size_t(frame) * size_t(fh) * size_t(w), x + menu_draw_origin_x,
                       int16_t(y + menu_draw_origin_y), w, fh, twice, 1);
}

// Draws just the top rows of a frame, for pictures revealed in part, and does not look at the
// double-size mark. With frames at -1 the whole picture is drawn and rows is ignored.
void pcfluff_draw_picture_rows(int32_t x, int32_t y, int32_t rows, int32_t slot, int32_t frame, int32_t frames) {
    if (!slot_ok(slot)) return;
    const Picture& p = picture_slots[slot].picture;
    if (!p.pixels) return;
    const int32_t w = pcx_width(&p), h = pcx_height(&p);
    x += menu_draw_origin_x;
    y += menu_draw_origin_y;
    if (frames == -1) {
        utils_draw_picture(p.pixels, x, int16_t(y), w, h, 0, 1);
        return;
    }
    if (frames <= 0) frames = 1, frame = 0;
    if (frame < 0 || frame >= frames) return;
    const int32_t fh = h / frames;
    // Without this cap a larger count would run into the next frame, or past the pixels on the
    // last one.
    if (rows > fh) rows = fh;
    if (rows <= 0) return;
    utils_draw_picture(p.pixels + size_t(frame) * size_t(fh) * size_t(w), x, int16_t(y), w, rows, 0, 1);
}

// The origin is left out on purpose of position: the background starts at the corner of the work
// buffer wherever the current panel lies.
void pcfluff_draw_background(int32_t slot) {
    if (!slot_ok(slot)) return;
    const Picture& p = picture_slots[slot].picture;
    if (!p.pixels) return;
    utils_draw_picture(p.pixels, 0, 0, pcx_width(&p), pcx_height(&p), 0, 0);
}

// --- palette -----------------------------------------------------------------------------------

void pcfluff_copy_palette(uint8_t* destination, const uint8_t* source, int32_t entries) {
    // memmove allows source and destination to overlap, as when entries move within one palette.
    // An entry is three bytes.
    if (entries > 0) std::memmove(destination, source, size_t(entries) * 3);
}

// Puts a range of the picture's colours into the screen's palette and renumbers its pixels to
// match. With first 16, target 48 and 32 entries, bytes 48-143 go to 144-239 and the colours shift
// by 32. Ranges that would leave the 256 entries are refused whole.
void pcfluff_merge_palette(int32_t slot, int32_t first, int32_t target, int32_t entries) {
    if (!slot_ok(slot) || first < 0 || target < 0 || entries <= 0 || first + entries > 256 || target + entries > 256) {
        return;
    }
    Picture& p = picture_slots[slot].picture;
    uint8_t* current = art_kept_mark == 1 ? saved_palette : picture_slots[0].picture.palette;
    pcfluff_copy_palette(current + target * 3, p.palette + first * 3, entries);
    // A downward move is passed as a byte that wraps: from 48 to 16 the shift is -32, which
    // becomes 224.
    if (first != target) pcx_shift_colors(&p, uint8_t(target - first));
    winmain_set_palette(current);
    // Reads the palette back so that the saved copy matches what the display now holds and the
    // next merge builds on it.
    if (art_kept_mark == 1) winmain_get_palette(saved_palette);
}

void pcfluff_copy_palette_block(int32_t slot) {
    if (!slot_ok(slot)) return;
    // Changes the stored palette of slot 0 alone: entries 16-47 of the picture land in 48-79. The
    // display is not told and the pixels are not renumbered.
    pcfluff_copy_palette(picture_slots[0].picture.palette + 48 * 3, picture_slots[slot].picture.palette + 16 * 3, 32);
}

// --- present and sound -------------------------------------------------------------------------

void pcfluff_set_frame_observer(FrameObserver observer) { g_observer = observer; }

void pcfluff_show() {
    winmain_present();
    if (g_observer) g_observer();
}

void pcfluff_present() {
    if (menu_debug_flag) {
        // The developer's debug mode (F7 in a match): the engine stands still and its page of one
        // player is drawn over the screen; the screen is not restored and the music not serviced.
        AIPause = DebugPage = DebugPageShown = 1;
        MenuController = 22;
        hud_debug_player_page();
        pcfluff_show();
        return;
    }
    AIPause = DebugPage = DebugPageShown = 0;
    pcfluff_show();
    // Nothing to restore from while no background is held (the splashes, a displayed match).
    DisplayState& d = display_state;
    // The background is packed at SCREEN_WIDTH bytes a row, so it is copied back only to a display
    // of exactly that size, and row by row because the display's pitch may be wider.
    if (background_buffer && d.work_buffer && d.width == SCREEN_WIDTH && d.height == SCREEN_HEIGHT) {
        for (int32_t y = 0; y < SCREEN_HEIGHT; ++y)
            std::memcpy(d.work_buffer + size_t(y) * size_t(d.pitch), background_buffer + size_t(y) * SCREEN_WIDTH,
                        SCREEN_WIDTH);
    }
    pcfluff_keep_music();
}

// Must run regularly, as it both services the sound and notices the end of a track. A finished
// track is released first, which lets the last step start another in the same call.
void pcfluff_keep_music() {
    SND_update();
    if (menu_music_buffer && !SB_is_playing(menu_music_buffer)) {
        SND_remove_buffer(menu_music_buffer);
        SB_destroy_buffer(&menu_music_buffer);
    }
    // Without a sound machine no track can start; trying would leave a file open each frame.
    if (!menu_music_buffer && music_wanted && !menu_no_sound) menu_start_music();
}

// Leaves music_wanted as it is, so while that is set the next pcfluff_keep_music starts a track
// again.
void pcfluff_stop_music() {
    if (!menu_music_buffer) return;
    SND_remove_buffer(menu_music_buffer);
    SB_destroy_buffer(&menu_music_buffer);
}

void pcfluff_fade_music() {
    if (!menu_no_sound && menu_music_buffer) SB_fade(menu_music_buffer, -200, -5000, 1, 1);
}

// Each level adds three quarters of the step before, so the low levels differ most. Level 1 gives
// 1000 - 3995 = -2995, level 2 gives 1750 - 3995 = -2245 and level 15 gives -65; higher levels add
// nothing. Level 0 or less gives -9995, far below level 1.
int32_t pcfluff_volume_of_level(int32_t level) {
    if (level <= 0) return -6000 - 3995;
    int32_t sum = 0, term = 1000;
    for (int32_t i = 0; i < level && i < 15; ++i) {
        sum += term;
        term = term * 3 >> 2;
    }
    return sum - 3995;
}

void pcfluff_set_music_volume(int32_t level) {
    if (!menu_no_sound && menu_music_buffer) SB_set_volume(menu_music_buffer, pcfluff_volume_of_level(level));
}

void pcfluff_set_effects_volume(int32_t level) {
    if (menu_no_sound) return;
    // Stops at EFFECT_COUNT, so the current screen's own sounds keep their volume.
    for (int32_t i = 0; i < EFFECT_COUNT; ++i) {
        if (effect_buffers[i]) SB_set_volume(effect_buffers[i], pcfluff_volume_of_level(level));
    }
}

void pcfluff_play_sound(int32_t n) {
    if (menu_no_sound || n < 0 || n >= EFFECT_SLOTS) return;
    if (n == 10 && current_screen == 5) return;
    if (effect_buffers[n]) SB_play_buffer(effect_buffers[n], 0);
    SND_update();
}

void pcfluff_load_screen_sound(const uint8_t* image, uint32_t image_size, int32_t n) {
    if (menu_no_sound || !image || n < 0 || n >= EFFECT_SLOTS) return;
    // The sample's data stays inside the entry: the reader caps it to the image.
    WavSample* s = WAV_parse_image(image, image_size);
    if (!s) return;
    // A sample without data gets no buffer. The slot then keeps what it had, and
    // pcfluff_play_sound passes over an empty one.
    if (s->bytes_held > 0) {
        effect_buffers[n] =
            SB_create_buffer(&effect_buffers[n], s->channels, int32_t(s->samples_per_sec), s->bits, s->bytes_held);
        if (effect_buffers[n]) {
            // The data is copied in before the buffer joins the update list, and the sample is
            // freed after that.
            SB_load_buffer(effect_buffers[n], 0, s->data, s->bytes_held);
            SND_add_buffer(effect_buffers[n]);
        }
    }
    WAV_free_sample(&s);
}

// --- text --------------------------------------------------------------------------------------

void pcfluff_set_font(int32_t font, int32_t colour) {
    g_font = font;
    g_colour = colour;
}

void pcfluff_get_font(int32_t* font, int32_t* colour) {
    if (font) *font = g_font;
    if (colour) *colour = g_colour;
}

int32_t pcfluff_line_height() { return 14; }

void pcfluff_shown_text(const char* text, bool keep_case, char out[TEXT_MAX + 1]) {
    size_t n = 0;
    if (text) {
        while (n < size_t(TEXT_MAX) && text[n]) ++n;
        // At most TEXT_MAX characters are copied, which leaves the last of the 280 bytes for the
        // closing zero. A null text gives an empty string.
        std::memcpy(out, text, n);
    }
    out[n] = 0;
    if (keep_case || strcasecmp(out, " empty ") == 0) return;
    // The cast matters for characters above 127: as negative values they are outside what toupper
    // accepts.
    for (size_t i = 0; i < n; ++i) out[i] = char(std::toupper(static_cast<unsigned char>(out[i])));
}

void pcfluff_draw_text(int32_t x, int32_t y, const char* text) {
    char shown[TEXT_MAX + 1];
    pcfluff_shown_text(text, keeps_case({5, 7, 8, 29, CREDITS_SCREEN}), shown);
    // The text is an argument of "%s" and not the format itself, so a percent sign in it is drawn
    // as it stands.
    font_draw_text(x + menu_draw_origin_x, y + menu_draw_origin_y, g_colour, 1, g_font, "%s", shown);
}

int32_t pcfluff_text_width(const char* text) {
    char shown[TEXT_MAX + 1];
    pcfluff_shown_text(text, keeps_case({5, 7, 8}), shown);
    return font_text_width(g_font, "%s", shown);
}

void pcfluff_draw_text_in_box(int32_t x, int32_t y, int32_t w, int32_t h, const char* text) {
    char shown[TEXT_MAX + 1];
    pcfluff_shown_text(text, keeps_case({7, 8}), shown);
    font_draw_text_centered(x + menu_draw_origin_x, y + menu_draw_origin_y, w, h, g_colour, 1, g_font, "%s", shown);
}

// --- input -------------------------------------------------------------------------------------

int32_t pcfluff_read_input(int32_t* x, int32_t* y, uint32_t* bits) {
    // Messages are handled before the key, pointer and controllers are read, so the poll works on
    // the newest state.
    winmain_pump_messages();
    pcfluff_last_key = pcfluff_pop_key();
    // Taken relative to the origin, so callers can compare it with the positions they draw at:
    // with the origin at 20, a pointer at 50 reads as 30.
    int32_t px = menu_mouse_x - menu_draw_origin_x;
    int32_t py = menu_mouse_y - menu_draw_origin_y;
    ControllerBits word = 0;
    // Merging lets any controller drive the menus. An index past the last controller leaves the
    // word at 0, as if nothing were pressed.
    if (g_input_device < 0) {
        for (int32_t i = 0; i < JOY_WORD_COUNT; ++i) word |= ControllerWord[i];
    } else if (g_input_device < JOY_WORD_COUNT) {
        word = ControllerWord[g_input_device];
    }
    uint32_t b = word & (JOY_UP | JOY_DOWN | JOY_LEFT | JOY_RIGHT);
    // The directions keep their own bits, while buttons A, B and C get fixed bits 0x10, 0x20 and
    // 0x40 for the callers.
    if (word & JOY_BUTTON_A) b |= 0x10;
    if (word & JOY_BUTTON_B) b |= 0x20;
    if (word & JOY_BUTTON_C) b |= 0x40;
    // The key handlers see the fresh keys and place the pointer; the caller gets the bits as
    // they are, so that it can tell held keys from new ones and see them released.
    const uint32_t result = menu_key_hook(b, &px, &py);
    if (x) *x = px;
    if (y) *y = py;
    if (bits) *bits = b;
    return int32_t(result);
}

void pcfluff_set_input_device(int32_t device) { g_input_device = device; }
int32_t pcfluff_count_joysticks() { return input_count_joysticks(); }

// --- screen art --------------------------------------------------------------------------------

void pcfluff_free_screen_sounds() { stop_screen_sounds(); }

void pcfluff_set_screen_table(ScreenArtLookup lookup) { g_screens = lookup; }

// Works from its argument alone. Coming from a screen with a background to one whose list starts
// with its own, the usual result is no keep and a load. A list without a background keeps the old
// one and loads its first entry as an ordinary picture. After a screen without a background, the
// old one also stays and a background in the list is passed over.
ArtChoice pcfluff_art_choice(const ArtSituation& s) {
    const int32_t S = s.screen, P = s.previous;
    // A back move has P at -1 and no background to look up; the test on P keeps it from counting
    // as a screen without one.
    const bool previous_bare = P >= 0 && !s.previous_has_background;
    const bool season_start = P == -1 && S == 3 && s.week == 0 && s.game_index == 0;
    const bool roster_back = S == 9 && P == -1;
    const bool kept_skipping = (S == 2 && (P == 3 || s.screen3_back_link == 2)) || (S == 8 && P == 9);
    ArtChoice c{};
    if (s.reload) {
        c.keep = false;
    } else if (!s.first_is_background || previous_bare || season_start || roster_back) {
        c.keep = true;
        c.skip_first = previous_bare || (P == -1 && S == 3 && s.week == 0) || roster_back;
    } else if (kept_skipping) {
        c.keep = true;
        c.skip_first = true;
    }
    // Keep and load can both hold: at the season start with a screen 3 back link of 27, the new
    // background replaces slot 0 without a fade-out first.
    c.load_background = s.reload || (s.first_is_background && (P == -1 || s.previous_has_background) &&
                                     !(season_start && s.screen3_back_link != 27) && !kept_skipping && !roster_back);
    return c;
}

void pcfluff_load_screen_art(int32_t screen, int32_t n, const ArtListEntry* list) {
    if (n < 0) n = 0;
    if (!list) n = 0;
    // Has to come before the new sounds are loaded, since they reuse the same effect slots from
    // EFFECT_COUNT on.
    stop_screen_sounds();
    art_kept_mark = 0;
    const ScreenArtInfo* info = screen_info(screen);
    const ScreenArtInfo* third = screen_info(3);
    ArtSituation s{};
    s.screen = screen;
    s.previous = previous_screen;
    s.week = statdb_season.week;
    s.game_index = statdb_season.game_index;
    s.reload = art_reload_mark != 0;
    s.first_is_background = n > 0 && list[0].type == PICTURE_PLAIN;
    s.previous_has_background = has_background(previous_screen);
    s.screen3_back_link = third ? third->back_link : -1;
    const ArtChoice c = pcfluff_art_choice(s);

    if (c.keep) {
        art_kept_mark = 1;
        // Frees everything but slot 0, one slot past the count included, held to the last slot of
        // the table. The picture count then restarts at 1 for the kept background.
        for (int32_t i = picture_count < PICTURE_SLOTS - 1 ? picture_count : PICTURE_SLOTS - 1; i >= 1; --i)
            release_slot(picture_slots[i]);
        picture_count = 1;
    } else {
        uint8_t rgb[768];
        // The fade works on a copy, and the pictures are freed when it is over. The 29 steps are
        // just enough for full brightness: 255 is 12 after 27 steps, 3 after 28 and 0 after 29.
        std::memcpy(rgb, picture_slots[0].picture.palette, sizeof rgb);
        for (int32_t step = 0; step < 29; ++step) {
            lower_palette(rgb, 9, 10);
            winmain_set_palette(rgb);
        }
        pcfluff_free_all_pictures();
    }

    winblock_free_all();
    if (info && info->block_name) {
        char path[64];
        std::snprintf(path, sizeof path, "front\\bkfile\\%s", info->block_name);
        winblock_load(path, 0);
    }

    if (c.load_background && n > 0) {
        uint32_t size = 0;
        const uint8_t* data = blkfile_find_entry(list[0].name, &size);
        if (!data) missing(list[0].name);
        // Done even when the entry is missing. The slot is then empty with a palette of zeros, so
        // nothing is drawn and the screen stays black.
        release_slot(picture_slots[0]);
        if (data) pcx_decode_memory(data, &picture_slots[0].picture, size);
        picture_slots[0].type = PICTURE_PLAIN;
        pcfluff_draw_background(0);
        // The picture is shown once, and from then on just the palette changes. As k falls from 80
        // to 1, a channel of 200 stays 0 until k is 66 (200 - 198 = 2) and reaches 197 at k = 1;
        // the full palette follows the loop. The last 20 passes change nothing.
        for (int32_t pass = 0, k = 80; pass < 100; ++pass) {
            if (pass == 0) {
                pcfluff_draw_background(0);
                pcfluff_show();
            }
            if (k > 0) {
                uint8_t rgb[768];
                for (int i = 0; i < 768; ++i) {
                    int32_t v = picture_slots[0].picture.palette[i] - 3 * k;
                    rgb[i] = uint8_t(v > 0 ? v : 0);
                }
                winmain_set_palette(rgb);
                --k;
            }
        }
        winmain_set_palette(picture_slots[0].picture.palette);
        winmain_get_palette(saved_palette);
    }

    // Every listed picture gets its slot: behind the background, or from slot 1 on when the list
    // has no background of its own.
    const int32_t first_entry = (!c.keep || c.skip_first) ? 1 : 0;
    // Slot 0 belongs to the background in either case. When the first entry is to be loaded it
    // goes to slot 1; otherwise entry 1 does, so that entry and slot numbers agree.
    int32_t slot = 1;
    for (int32_t e = first_entry; e < n && slot < PICTURE_SLOTS; ++e, ++slot) {
        uint32_t size = 0;
        const uint8_t* data = blkfile_find_entry(list[e].name, &size);
        if (!data) {
            missing(list[e].name);
            // A missing picture still uses up its slot, so the pictures after it keep the numbers
            // the screen draws them by.
            clear_slot(picture_slots[slot]);
            picture_slots[slot].type = list[e].type;
            continue;
        }
        // Block -1 marks these pictures as belonging to no block file, so
        // pcfluff_free_block_pictures leaves them alone.
        decode_into(slot, data, size, list[e].type == PICTURE_PACKED ? PICTURE_PACKED : PICTURE_PLAIN, -1);
    }
    picture_count = int16_t(slot);

    if (info) {
        for (int32_t i = 0; i < info->sound_names && sound_count < EFFECT_SLOTS; ++i) {
            uint32_t size = 0;
            const uint8_t* data = blkfile_find_entry(info->sounds[i], &size);
            if (!data) {
                missing(info->sounds[i]);
                // Unlike a missing picture, a missing sound takes no slot, so the sounds after it
                // move up by one.
                continue;
            }
            pcfluff_load_screen_sound(data, size, sound_count);
            ++sound_count;
        }
    }

    // The set-up shows its work as it is. A background loaded now becomes the screen's background;
    // a kept one stays as it is held, without what the screen before drew over it in its last frame.
    pcfluff_show();
    // The pictures and sounds have been decoded into memory of their own by now, so the block file
    // is no longer needed.
    winblock_free_all();
    if (background_buffer && display_state.work_buffer) {
        // Decides the direction of the copy: a background merely kept is put back into the work
        // buffer, while otherwise the work buffer, as just shown, becomes the new background.
        const bool held = c.keep && !c.load_background;
        for (int32_t y = 0; y < SCREEN_HEIGHT; ++y) {
            uint8_t* work = display_state.work_buffer + size_t(y) * size_t(display_state.pitch);
            uint8_t* back = background_buffer + size_t(y) * SCREEN_WIDTH;
            if (held)
                std::memcpy(work, back, SCREEN_WIDTH);
            else
                std::memcpy(back, work, SCREEN_WIDTH);
        }
    }
    art_reload_mark = 0;
}
