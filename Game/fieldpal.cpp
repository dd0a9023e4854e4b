// The field palette: the levels of "palettes\field.pal", the switch to a level, the fades between
// levels and the shadow colours derived from the field colours.
#include <cstring>

#include "Game/engine.h"
#include "Game/match_state.h"
#include "Game/scene.h"
#include "platform/debug.h"
#include "platform/display.h"
#include "platform/fileio.h"
#include "platform/heap.h"

// Keeps the field's part of the screen palette, entries 192 to 254, in step with a chosen level
// read from a file. Loading fills a raw block of levels; init then copies level 0 into the palette
// and snapshots entries 192 to 255 here, as the base from which the whitening colours are
// computed. After that a level is either set at once or approached by a fade, whose records are
// prepared by one call and advanced by another once per step. Load must come before init, and init
// before a level is chosen.
PaletteEntry field_base[64];
// Indexed by palette entry minus 192, like field_base. The current channel values and steps are
// 16.16 fixed point, and a record with no steps left is idle.
FadeRecord fade_records[64];
int32_t fieldpal_fade_done = 1;

namespace {

constexpr int32_t FIELD_FIRST = 192;
constexpr int32_t FIELD_COUNT = 41;  // 192-232
constexpr int32_t WHITEN_FIRST = 233;
constexpr int32_t WHITEN_LAST = 254;
constexpr int32_t SHADOW_FIRST = 0x90;
constexpr int32_t LEVEL_BYTES = 144;
// Each level takes 144 bytes, which is 48 colours of three bytes, though a level switch uses only
// the first 41 of them.
constexpr int32_t LEVEL_CAPACITY = int32_t(FIELD_PALETTE_BLOCK_BYTES) / LEVEL_BYTES;  // 71

uint8_t g_fallback[FIELD_PALETTE_BLOCK_BYTES];

// The choice is made anew on each call, so levels loaded into the fallback are not carried over if
// FieldPaletteBlock is set later.
uint8_t* level_buffer() { return FieldPaletteBlock ? FieldPaletteBlock : g_fallback; }

const uint8_t* level_colours(int32_t level) { return level_buffer() + LEVEL_BYTES * level; }

// Checks against the room in the block, not against what the file held: a level past the end of a
// short file passes and reads as black.
bool level_valid(int32_t level) { return level >= 0 && level < LEVEL_CAPACITY; }

void apply() {
    engine_apply_palette();
    winddraw_restore_art_palette();
}

int32_t magnitude(int32_t v) { return v < 0 ? -v : v; }

}  // namespace

int32_t fieldpal_load() {
    // A missing or short file leaves zeros, never the colours of an earlier match.
    std::memset(level_buffer(), 0, FIELD_PALETTE_BLOCK_BYTES);
    uint32_t size = 0;
    void* file = fileio_read_file("palettes\\field.pal", &size);
    if (!file) {
        winmain_debug_printf("Field palette palettes\\field.pal not found\n");
        return 0;
    }
    // A longer file is cut to the block size, so the copy cannot run past the buffer.
    const uint32_t n = size < FIELD_PALETTE_BLOCK_BYTES ? size : FIELD_PALETTE_BLOCK_BYTES;
    std::memcpy(level_buffer(), file, n);
    GM_FREE(file);
    return 1;
}

void fieldpal_init() {
    const uint8_t* c = level_colours(0);
    for (int32_t i = 0; i < 48; ++i) display_state.palette[FIELD_FIRST + i] = {c[3 * i], c[3 * i + 1], c[3 * i + 2], 0};
    // Copies 64 entries although only 48 were just written: 240 to 255 come from the palette as it
    // stands, so those must already be in place.
    std::memcpy(field_base, &display_state.palette[FIELD_FIRST], sizeof field_base);
    for (FadeRecord& r : fade_records) r.steps_left = 0;
}

void fieldpal_set_level(int32_t level) {
    if (!level_valid(level)) return;
    const uint8_t* c = level_colours(level);
    for (int32_t i = 0; i < FIELD_COUNT; ++i)
        display_state.palette[FIELD_FIRST + i] = {c[3 * i], c[3 * i + 1], c[3 * i + 2], 0};
    for (int32_t e = WHITEN_FIRST; e <= WHITEN_LAST; ++e) {
        const PaletteEntry& b = field_base[e - FIELD_FIRST];
        PaletteEntry& p = display_state.palette[e];
        // From level 36 on the whitening entries go back to their base colours; below that they
        // move towards 255. A base of 155 at level 20 gives 155 + 100 * 20 / 40 = 205.
        if (level >= 36) {
            p = b;
        } else {
            p.red = uint8_t(b.red + (255 - b.red) * level / 40);
            p.green = uint8_t(b.green + (255 - b.green) * level / 40);
            p.blue = uint8_t(b.blue + (255 - b.blue) * level / 40);
        }
    }
    // Stops a running fade, whose next step would otherwise overwrite the colours just set.
    for (FadeRecord& r : fade_records) r.steps_left = 0;
    fieldpal_make_shadows();
    apply();
    fieldpal_fade_done = 1;
}

void fieldpal_fade_to(int32_t level) {
    if (!level_valid(level)) return;
    const uint8_t* c = level_colours(level);
    for (int32_t e = FIELD_FIRST; e <= WHITEN_LAST; ++e) {
        int32_t target[3];
        if (e < WHITEN_FIRST) {
            const uint8_t* t = c + 3 * (e - FIELD_FIRST);
            target[0] = t[0];
            target[1] = t[1];
            target[2] = t[2];
        } else {
            if (WeatherCode > 32) continue;  // rain and storm leave the whitening colours
            const PaletteEntry& b = field_base[e - FIELD_FIRST];
            target[0] = b.red + (255 - b.red) * level / 50;
            target[1] = b.green + (255 - b.green) * level / 50;
            target[2] = b.blue + (255 - b.blue) * level / 50;
        }
        const PaletteEntry& q = display_state.palette[e];
        FadeRecord& r = fade_records[e - FIELD_FIRST];
        const int32_t now[3] = {q.red, q.green, q.blue};
        r.cur_r = now[0] << 16;
        r.cur_g = now[1] << 16;
        r.cur_b = now[2] << 16;
        const int32_t dr = target[0] - now[0], dg = target[1] - now[1], db = target[2] - now[2];
        // Entries already at their target need no steps, which also keeps the division below from
        // dividing by zero. Above level 36 entries 192 to 223 hold their present colour and only
        // the rest fade.
        if ((dr == 0 && dg == 0 && db == 0) || (level > 36 && e < 224)) {
            r.steps_left = 0;
            continue;
        }
        int32_t m;
        // Picks the channel with the largest change, sign included. It moves one whole unit per
        // step and so sets the length; the others are spread over the same steps. Changes of 10,
        // -5 and 0 give 10 steps of 65536, -32768 and 0.
        if (magnitude(dr) > magnitude(dg))
            m = magnitude(db) >= magnitude(dr) ? db : dr;
        else
            m = magnitude(db) >= magnitude(dg) ? db : dg;
        const int32_t steps = magnitude(m);
        auto step_of = [&](int32_t d) { return d == m ? (m < 0 ? -65536 : 65536) : d * 65536 / steps; };
        r.step_r = step_of(dr);
        r.step_g = step_of(dg);
        r.step_b = step_of(db);
        r.steps_left = steps;
    }
    fieldpal_fade_done = 0;
    fieldpal_make_shadows();
}

void fieldpal_fade_step() {
    // Assumes the fade is over until a record with steps left is found. The call that takes the
    // last step therefore still leaves 0, and only the next one reports 1.
    fieldpal_fade_done = 1;
    for (int32_t e = FIELD_FIRST + 1; e <= WHITEN_LAST; ++e) {
        FadeRecord& r = fade_records[e - FIELD_FIRST];
        if (r.steps_left <= 0) continue;
        fieldpal_fade_done = 0;
        r.cur_r += r.step_r;
        r.cur_g += r.step_g;
        r.cur_b += r.step_b;
        r.steps_left -= 1;
        // The added eighth of a unit makes up for steps cut short by division: a change of 1 over
        // 3 steps sums to 65535, which would otherwise still show the old value.
        display_state.palette[e] = {uint8_t((r.cur_r + 8192) >> 16), uint8_t((r.cur_g + 8192) >> 16),
                                    uint8_t((r.cur_b + 8192) >> 16), 0};
    }
    apply();
}

// Reads the palette as it stands, so a caller must write its field colours first. The 32 shadows
// lie at 144 to 175, apart from the entries read, so writing one does not disturb the next.
void fieldpal_make_shadows() {
    const PaletteEntry* p = display_state.palette;
    for (int32_t k = 0; k < 32; ++k) {
        PaletteEntry& s = display_state.palette[SHADOW_FIRST + k];
        // Seven tenths of one colour at the ends, of the mean of the two field colours between.
        auto shade = [&](uint8_t PaletteEntry::*part) -> uint8_t {
            if (k == 0) return uint8_t(p[193].*part * 7 / 10);
            if (k == 31) return uint8_t(p[254].*part * 7 / 10);
            // Multiplying the sum by 35 / 100 takes the mean and the seven tenths in one division:
            // 100 and 120 give 77. The pairs run from 194 and 195 up to 252 and 253.
            return uint8_t((p[192 + 2 * k].*part + p[193 + 2 * k].*part) * 35 / 100);
        };
        s = {shade(&PaletteEntry::red), shade(&PaletteEntry::green), shade(&PaletteEntry::blue), 0};
    }
    apply();
}
