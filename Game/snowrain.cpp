// Snowflakes and rain streaks, drawn over the scene straight into the back buffer. All random
// numbers are drawn at set-up; a frame only moves and paints.
#include <cstring>

#include "Game/engine.h"
#include "Game/match_state.h"
#include "platform/display.h"
#include "platform/heap.h"
#include "platform/random.h"

// floor(256 sin d) for d = 0 to 359 degrees, with 255 at 90.
const int16_t snow_sine[360] = {
    0,    4,    8,    13,   17,   22,   26,   31,   35,   40,   44,   48,   53,   57,   61,   66,   70,   74,   79,
    83,   87,   91,   95,   100,  104,  108,  112,  116,  120,  124,  128,  131,  135,  139,  143,  146,  150,  154,
    157,  161,  164,  167,  171,  174,  177,  181,  184,  187,  190,  193,  196,  198,  201,  204,  207,  209,  212,
    214,  217,  219,  221,  223,  226,  228,  230,  232,  233,  235,  237,  238,  240,  242,  243,  244,  246,  247,
    248,  249,  250,  251,  252,  252,  253,  254,  254,  255,  255,  255,  255,  255,  255,  255,  255,  255,  255,
    255,  254,  254,  253,  252,  252,  251,  250,  249,  248,  247,  246,  244,  243,  242,  240,  238,  237,  235,
    233,  232,  230,  228,  226,  223,  221,  219,  217,  214,  212,  209,  207,  204,  201,  198,  196,  193,  190,
    187,  184,  181,  177,  174,  171,  167,  164,  161,  157,  154,  150,  146,  143,  139,  135,  131,  128,  124,
    120,  116,  112,  108,  104,  100,  95,   91,   87,   83,   79,   74,   70,   66,   61,   57,   53,   48,   44,
    40,   35,   31,   26,   22,   17,   13,   8,    4,    0,    -5,   -9,   -14,  -18,  -23,  -27,  -32,  -36,  -41,
    -45,  -49,  -54,  -58,  -62,  -67,  -71,  -75,  -80,  -84,  -88,  -92,  -96,  -101, -105, -109, -113, -117, -121,
    -125, -128, -132, -136, -140, -144, -147, -151, -155, -158, -162, -165, -168, -172, -175, -178, -182, -185, -188,
    -191, -194, -197, -199, -202, -205, -208, -210, -213, -215, -218, -220, -222, -224, -227, -229, -231, -233, -234,
    -236, -238, -239, -241, -243, -244, -245, -247, -248, -249, -250, -251, -252, -253, -253, -254, -255, -255, -256,
    -256, -256, -256, -256, -256, -256, -256, -256, -256, -256, -255, -255, -254, -253, -253, -252, -251, -250, -249,
    -248, -247, -245, -244, -243, -241, -239, -238, -236, -234, -233, -231, -229, -227, -224, -222, -220, -218, -215,
    -213, -210, -208, -205, -202, -199, -197, -194, -191, -188, -185, -182, -178, -175, -172, -168, -165, -162, -158,
    -155, -151, -147, -144, -140, -136, -132, -128, -125, -121, -117, -113, -109, -105, -101, -96,  -92,  -88,  -84,
    -80,  -75,  -71,  -67,  -62,  -58,  -54,  -49,  -45,  -41,  -36,  -32,  -27,  -23,  -18,  -14,  -9,   -5,
};

// Starting columns for the flakes, in whole pixels. snow_init also seeds each flake's x from here,
// and snow_draw reads on through the table whenever a flake wraps to the top.
int32_t* snow_columns = nullptr;
Snowflake* snow_flakes = nullptr;
uint8_t* snow_noise = nullptr;
// Runs on from pattern to pattern and frame to frame and is reduced modulo SNOW_NOISE only when
// read, so a flake's fringe flickers instead of keeping one fixed look.
uint32_t snow_noise_cursor = 0;
int32_t snow_respawn_cursor = 0;
int16_t* rain_xs = nullptr;
int16_t* rain_ys = nullptr;
// Rain keeps no state per drop: the cursors say where in rain_xs and rain_ys the frame's drops
// begin, and rain_timer decides when they may move on.
int32_t rain_x_cursor = 0, rain_y_cursor = 0, rain_timer = 0, rain_slant = 0;

namespace {

// The three groups lie one after another in snow_flakes, so snow_draw walks 512 entries and
// SNOW_FLAKES must not be smaller. rain_draw repeats the same sizes as literals.
constexpr int32_t SMALL_FLAKES = 256;
constexpr int32_t MEDIUM_FLAKES = 192;
constexpr int32_t LARGE_FLAKES = 64;
constexpr uint8_t SNOW_CORE = 223;
constexpr uint8_t SNOW_DOT = 213;

uint8_t* back_buffer() { return display_state.work_buffer; }
int32_t pitch() { return ScreenWidth; }

// The next fringe colour; the cursor moves on whether or not the pixel is written.
void fringe(uint8_t* pixel) {
    const uint8_t c = snow_noise ? snow_noise[snow_noise_cursor % SNOW_NOISE] : SNOW_CORE;
    ++snow_noise_cursor;
    // SNOW_CORE doubles as the limit for transparency: a noise byte of 222 is painted, while 223
    // or more leaves the scene showing through. Without a noise table c equals the limit, so
    // nothing is painted.
    if (c < SNOW_CORE) *pixel = c;
}

// Paints a pattern of rows ('F' fringe, 'K' core) from the offset on.
void paint_pattern(int32_t offset, const char* const* rows, int32_t count) {
    // Does no clipping of its own; the snow_paint functions must first check that the whole
    // pattern fits in the buffer.
    uint8_t* b = back_buffer();
    if (!b) return;
    for (int32_t r = 0; r < count; ++r) {
        uint8_t* row = b + offset + r * pitch();
        for (int32_t c = 0; rows[r][c]; ++c) {
            if (rows[r][c] == 'K')
                row[c] = SNOW_CORE;
            else
                fringe(row + c);
        }
    }
}

// Keeps a block that already exists, so a repeated init refills it rather than leaking it. This
// relies on the size being the same on every call.
void* alloc_if_missing(void* block, uint32_t size) { return block ? block : GM_ALLOC(size); }

// Takes the pointer by reference so that the global itself becomes null; the draw functions test
// for that, and a second free does nothing.
template <typename T>
void free_block(T*& block) {
    if (block) GM_FREE(block);
    block = nullptr;
}

using FlakePainter = void (*)(int32_t);
using StreakPainter = void (*)(int32_t, int32_t);

// One streak: the start (k, r) and the moves with their colours. Moves: 'D' down, 'S' one column
// with the slant, 'B' down and with the slant, 'A' against the slant, 'L' down and one column
// left, 'R' one column right.
struct Streak {
    // k columns (against the slant) and r rows from the drop's point back to the first pixel.
    int32_t k, r;
    uint8_t first;
    // Each move paints one pixel, so colours needs one entry per letter and the streak has one
    // pixel more than there are moves.
    const char* moves;
    uint8_t colours[24];
};

// With slant 1 and the point (100, 50) this paints (99, 49), (100, 50), (101, 51) and (100, 51).
const Streak STREAK4 = {1, 1, 0xD0, "BBA", {0xD3, 0xD5, 0xCC}};
const Streak STREAK7 = {3, 3, 0xCD, "BBDSDS", {0xD0, 0xD3, 0xCF, 0xD7, 0xD2, 0xDA}};
const Streak STREAK11 = {4, 4, 0xC8, "DBDDSDDSLR", {0xCA, 0xCC, 0xCD, 0xCE, 0xD2, 0xD2, 0xD6, 0xD3, 0xCC, 0xD8}};
const Streak STREAK12 = {
    5, 10, 0xC8, "BDDSDBDSDDS", {0xCA, 0xCC, 0xCD, 0xCE, 0xD2, 0xD2, 0xD6, 0xD3, 0xD9, 0xD9, 0xD3}};
const Streak STREAK22 = {
    8, 8, 0xC8, "BDDSDBDSDDSDDSDDSDDSD", {0xCA, 0xCC, 0xCD, 0xCE, 0xD2, 0xD2, 0xD6, 0xD3, 0xD9, 0xD8, 0xD6,
                                          0xD9, 0xD6, 0xD9, 0xD9, 0xDB, 0xD9, 0xD9, 0xDB, 0xD9, 0xDA}};

void paint_streak(const Streak& s, int32_t x, int32_t y) {
    uint8_t* b = back_buffer();
    if (!b) return;
    // A slant of -1 mirrors the start offset and the 'S', 'B' and 'A' moves, but 'L' and 'R' keep
    // their direction.
    const int32_t slant = rain_slant < 0 ? -1 : 1;
    const int64_t limit = int64_t(pitch()) * ScreenHeight;
    int32_t px = x - s.k * slant, py = y - s.r;
    // The drop tables keep streaks on the screen; a table of another screen size must not
    // write outside the buffer.
    auto put = [&](uint8_t c) {
        const int64_t at = int64_t(py) * pitch() + px;
        // The column test is needed besides the buffer limits: a px just past the right edge would
        // otherwise land at the left of the next row.
        if (px >= 0 && px < pitch() && at >= 0 && at < limit) b[at] = c;
    };
    put(s.first);
    for (int32_t i = 0; s.moves[i]; ++i) {
        switch (s.moves[i]) {
            case 'D': ++py; break;
            case 'S': px += slant; break;
            case 'B': ++py, px += slant; break;
            case 'A': px -= slant; break;
            case 'L': ++py, --px; break;
            default: ++px; break;
        }
        put(s.colours[i]);
    }
}

}  // namespace

void snow_paint_dot(int32_t offset) {
    uint8_t* b = back_buffer();
    if (b && offset > 0 && offset < ScreenWidth * ScreenHeight) b[offset] = SNOW_DOT;
}

void snow_paint_2x2(int32_t offset) {
    static const char* const rows[] = {"FF", "FF"};
    // The bound leaves room for the pattern's last pixel, one row down and one column right. At
    // 320 by 200 the largest offset accepted is 63678, whose last pixel is byte 63999, the end of
    // the buffer. The larger patterns use the same reckoning with 2 and 4.
    if (offset > 0 && offset < (ScreenHeight - 1) * ScreenWidth - 1) paint_pattern(offset, rows, 2);
}

void snow_paint_3x3(int32_t offset) {
    static const char* const rows[] = {"FFF", "FKF", "FFF"};
    if (offset > 0 && offset < (ScreenHeight - 2) * ScreenWidth - 2) paint_pattern(offset, rows, 3);
}

void snow_paint_5x5(int32_t offset) {
    static const char* const rows[] = {"FFFFF", "FFKFF", "FKKKF", "FFKFF", "FFFFF"};
    if (offset >= 1 && offset < (ScreenHeight - 4) * ScreenWidth - 4) paint_pattern(offset, rows, 5);
}

void rain_paint_streak4(int32_t x, int32_t y) { paint_streak(STREAK4, x, y); }
void rain_paint_streak7(int32_t x, int32_t y) { paint_streak(STREAK7, x, y); }
void rain_paint_streak11(int32_t x, int32_t y) { paint_streak(STREAK11, x, y); }
void rain_paint_streak12(int32_t x, int32_t y) { paint_streak(STREAK12, x, y); }
void rain_paint_streak22(int32_t x, int32_t y) { paint_streak(STREAK22, x, y); }

// Either all three tables exist afterwards or none does. The positions are drawn for the current
// ScreenWidth and ScreenHeight, so a change of screen size needs another call.
void snow_init() {
    snow_columns = static_cast<int32_t*>(alloc_if_missing(snow_columns, SNOW_FLAKES * sizeof(int32_t)));
    snow_flakes = static_cast<Snowflake*>(alloc_if_missing(snow_flakes, SNOW_FLAKES * sizeof(Snowflake)));
    snow_noise = static_cast<uint8_t*>(alloc_if_missing(snow_noise, SNOW_NOISE));
    if (!snow_columns || !snow_flakes || !snow_noise) {
        snow_free();
        return;
    }
    for (int32_t k = 0; k < SNOW_FLAKES; ++k) snow_columns[k] = random_int(ScreenWidth);
    for (int32_t k = 0; k < SNOW_FLAKES; ++k) {
        Snowflake& f = snow_flakes[k];
        // y and phase are 16.16 fixed point, in rows and degrees; x is in whole pixels.
        f.y = random_int(ScreenHeight - 10) << 16;
        f.x = snow_columns[k];
        f.phase = random_int(359) << 16;
        // The bounds grow with the index, so the larger flakes, which come later in the table, can
        // fall faster: k = 100 draws with bounds 1 and 0, k = 500 with 7 and 3. A result of 1 is
        // raised to 2.
        int32_t speed = random_int(k >> 6);
        speed += random_int(k >> 7) + 1;
        f.speed = uint16_t(speed == 1 ? 2 : speed);
        f.unused = 0;
    }
    snow_respawn_cursor = 0;
    // Brings the bytes close to SNOW_CORE, on both sides of the limit in fringe: a draw of 8 gives
    // 222, which is painted, and a draw of 9 gives 223, which is not.
    for (int32_t i = 0; i < SNOW_NOISE; ++i) snow_noise[i] = uint8_t((random_int(15) - 42) & 255);
    snow_noise_cursor = 0;
}

void snow_free() {
    free_block(snow_columns);
    free_block(snow_flakes);
    free_block(snow_noise);
}

// Moves every flake on each call but paints only the first per_level * level of each group. At
// level 16 the small and medium groups are complete; the large one already is at level 8.
void snow_draw(uint16_t level) {
    if (!snow_flakes || !snow_columns) return;
    const bool low = ScreenWidth == 320;
    const FlakePainter painters[3] = {low ? snow_paint_dot : snow_paint_2x2, low ? snow_paint_2x2 : snow_paint_3x3,
                                      low ? snow_paint_3x3 : snow_paint_5x5};
    // The factor 8 keeps the later shifts exact in both directions: a wind_speed of 3 moves small,
    // medium and large flakes by 6, 12 and 24 pixels per call. Other view directions give no
    // sideways drift.
    const int32_t drift = wind_view_dir == 0 ? -(wind_speed * 8) : wind_view_dir == 1 ? wind_speed * 8 : 0;
    const int32_t height = ScreenHeight;
    // Half of DT60, so at width 320 a DT60 of 0x10000 makes a flake of speed 2 fall 2 * 0x8000,
    // exactly one row. Wider screens double it, and a negative DT60 counts as zero.
    int32_t fall_unit = DT60 > 0 ? DT60 >> 1 : 0;
    if (!low) fall_unit *= 2;
    struct Group {
        int32_t first, count, per_level, shift;
    };
    const Group groups[3] = {{0, SMALL_FLAKES, 16, 2},
                             {SMALL_FLAKES, MEDIUM_FLAKES, 12, 1},
                             {SMALL_FLAKES + MEDIUM_FLAKES, LARGE_FLAKES, 8, 0}};
    const int32_t sway_shift[3] = {4, 3, 2};
    for (int32_t g = 0; g < 3; ++g) {
        const Group& grp = groups[g];
        for (int32_t i = 0; i < grp.count; ++i) {
            Snowflake& f = snow_flakes[grp.first + i];
            const int32_t fall = f.speed * fall_unit;
            f.x += drift >> grp.shift;
            f.phase += fall;
            // Wrapped before it is used: a slow frame may carry the phase past more than one turn.
            while (f.phase > 359 * 65536) f.phase -= 359 * 65536;
            // The phase is at most 359 * 65536 here, which keeps the index inside the table. The
            // shifts limit the sway to about 16, 32 and 64 pixels for the three sizes. It is added
            // only to the painted position, so it never builds up in f.x.
            const int32_t sway = snow_sine[f.phase >> 16] >> sway_shift[g];
            const int32_t px = f.x + sway;
            int32_t row;
            if ((f.y >> 16) > height) {
                // Subtracting the height keeps the overshoot: on a 200-row screen a flake at row
                // 203 comes back at row 3, in the next column of the table.
                f.y -= height << 16;
                f.x = snow_columns[snow_respawn_cursor];
                snow_respawn_cursor = (snow_respawn_cursor + 1) % SNOW_FLAKES;
                row = f.y >> 16;
            } else {
                row = f.y >> 16;
                f.y += fall;
            }
            // Tested after the move, so hidden flakes go on falling and a higher level reveals
            // them spread over the screen rather than all at the top.
            if (i >= grp.per_level * int32_t(level)) continue;
            if (g == 0) {
                if (row >= 0 && row < height) painters[0](row * ScreenWidth + px);
            } else if (row >= 1 && row < height - 1) {
                // The pattern starts one row and one column before the flake's position, which is
                // why row 0 is left out above.
                painters[g]((row - 1) * ScreenWidth + px - 1);
            }
        }
    }
}

void rain_init() {
    rain_xs = static_cast<int16_t*>(alloc_if_missing(rain_xs, RAIN_XS * sizeof(int16_t)));
    rain_ys = static_cast<int16_t*>(alloc_if_missing(rain_ys, RAIN_YS * sizeof(int16_t)));
    if (!rain_xs || !rain_ys) {
        rain_free();
        return;
    }
    // The margin of 10 leaves room for the streaks: STREAK12 starts 10 rows above its point, and
    // STREAK22 reaches 8 columns to one side.
    for (int32_t i = 0; i < RAIN_XS; ++i) rain_xs[i] = int16_t(random_int(ScreenWidth - 20) + 10);
    for (int32_t i = 0; i < RAIN_YS; ++i) rain_ys[i] = int16_t(random_int(ScreenHeight - 20) + 10);
    rain_x_cursor = rain_y_cursor = 0;
    rain_timer = 0;
}

void rain_free() {
    free_block(rain_xs);
    free_block(rain_ys);
}

// Paints the same drops in the same places until rain_timer passes its limit, then lets the next
// call start further along the tables.
void rain_draw(uint16_t level) {
    if (!rain_xs || !rain_ys) return;
    const bool low = ScreenWidth == 320;
    const StreakPainter painters[3] = {low ? rain_paint_streak4 : rain_paint_streak7,
                                       low ? rain_paint_streak7 : rain_paint_streak12,
                                       low ? rain_paint_streak11 : rain_paint_streak22};
    rain_slant = wind_view_dir == 0 || wind_view_dir == 2 ? -1 : 1;
    const int32_t kept_x = rain_x_cursor, kept_y = rain_y_cursor;
    const int32_t counts[3] = {256, 192, 64};
    const int32_t per_level[3] = {16, 12, 8};
    for (int32_t g = 0; g < 3; ++g) {
        for (int32_t i = 0; i < counts[g]; ++i) {
            const int32_t x = rain_xs[rain_x_cursor], y = rain_ys[rain_y_cursor];
            // The cursors advance for drops that are not painted too, so the level changes how
            // many drops show but not where the others stand.
            rain_x_cursor = (rain_x_cursor + 1) % RAIN_XS;
            rain_y_cursor = (rain_y_cursor + 1) % RAIN_YS;
            if (i < per_level[g] * int32_t(level)) painters[g](x, y);
        }
    }
    rain_timer += DT60;
    // With a DT60 of 0x10000 the drops change place every fourth call. Subtracting the limit
    // instead of clearing the timer carries the excess over.
    if (rain_timer >= 0x40000) {
        rain_timer -= 0x40000;
    } else {
        // Rewinds to where this frame began, so the next call reads the same positions again.
        rain_x_cursor = kept_x;
        rain_y_cursor = kept_y;
    }
}
