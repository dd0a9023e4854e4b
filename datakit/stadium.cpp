// The kit's stadiums and uniform palettes. Each team has a stadium of its era: a convex bowl of
// stands around the ground ring whose faces turn towards the field, some with a dome, a
// scoreboard over one end, and the field's textures: yard numbers, grass (or turf), the white
// border, the centre emblem with the team's logo, and end zones lettered with its nickname.
#include "datakit/stadium.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "front/team_catalog.h"

namespace kit {

namespace {

// text_mask returns an empty mask when this font cannot be opened, and stamp draws nothing from
// one, so the textures are still built, without lettering.
constexpr const char* BOLD_FACE = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr double PI = 3.14159265358979323846;

// Field palette entries (fixed for every stadium).
constexpr uint8_t GRASS_DARK = 193;
constexpr uint8_t LINE_WHITE = 226;
constexpr uint8_t PAINT_GREY = 206;
constexpr uint8_t RING_GREY = 209;

// Stadium palette entries.
constexpr uint8_t PRIMARY = 32;    // 32-47
constexpr uint8_t SECONDARY = 48;  // 48-55
constexpr uint8_t PYLON_ORANGE = 56;
constexpr uint8_t POST_YELLOW = 57;
constexpr uint8_t CONCRETE = 58;  // 58-63
constexpr uint8_t SHIRTS = 176;   // 176-179
constexpr uint8_t STEEL = 181;    // 181-183
constexpr uint8_t SKIN = 184;     // 184-185
constexpr uint8_t WOOD = 186;
constexpr uint8_t DOME = 188;    // 188-191
constexpr uint8_t STANDS = 240;  // 240-254

// Stadium texture rows.
enum : uint16_t {
    // These values are row indexes into list3 and are also what kit_stadium's texture lists hold;
    // T_COUNT sizes list3, so it has to stay last.
    T_APRON,
    T_SEATS_A,
    T_SEATS_B,
    T_BAND,
    T_UPPER,
    T_RIM,
    T_DOME,
    T_SCOREBOARD,
    T_WOOD,
    T_GROUND,
    T_COUNT
};
constexpr int SCOREBOARD_WIDTH = 168;
constexpr int SCOREBOARD_HEIGHT = 72;

// A linear congruential generator whose state wraps at 32 bits. Its low bits repeat with short
// periods, so next uses the upper 16; n must be positive, and results run from 0 to n - 1. Each
// draw moves the state on, so adding or removing one changes the noise that follows it.
struct Random {
    uint32_t state;
    int next(int n) {
        state = state * 1664525u + 1013904223u;
        return int((state >> 16) % uint32_t(n));
    }
};

void put16(std::vector<uint8_t>& out, uint32_t v) { out.insert(out.end(), {uint8_t(v), uint8_t(v >> 8)}); }
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// Writes a count, the words and, if needed, one zero word that brings the table to a multiple of 4
// bytes. Nine words and their count fill 20 bytes and need no padding; four words and their count
// take 10 bytes and are padded to 12.
void put_table(std::vector<uint8_t>& out, const std::vector<uint16_t>& words) {
    put16(out, uint32_t(words.size()));
    for (uint16_t w : words) put16(out, w);
    if (words.size() % 2 == 0) put16(out, 0);
}

// Writes the row count and then a record for each row: a 12-byte header followed by the pixels.
// The scoreboard row is the exception, an 8-byte record without pixels; a scoreboard_row of -1
// matches no row. With trailing set, 8 zero bytes per row follow the last record.
void put_list(std::vector<uint8_t>& out, const std::vector<StadiumTexture>& list, int scoreboard_row, bool trailing) {
    put16(out, uint32_t(list.size()));
    put16(out, 0);
    for (size_t i = 0; i < list.size(); ++i) {
        if (int(i) == scoreboard_row) {
            put32(out, 4);
            put32(out, 0);
            continue;
        }
        const StadiumTexture& t = list[i];
        put32(out, 0);
        put16(out, uint32_t(t.width));
        put16(out, uint32_t(t.height));
        put16(out, t.transparent);
        put16(out, t.shift);
        out.insert(out.end(), t.pixels.begin(), t.pixels.end());
    }
    if (trailing) out.insert(out.end(), list.size() * 8, 0);
}

// --- pictures -----------------------------------------------------------------------------------

struct Image {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    Image() = default;
    Image(int width, int height, uint8_t fill) : w(width), h(height), px(size_t(width) * size_t(height), fill) {}
    // Unchecked, so callers stay inside the image; get clamps to the nearest edge pixel instead
    // and therefore needs an image that is not empty.
    uint8_t& at(int x, int y) { return px[size_t(y) * size_t(w) + size_t(x)]; }
    uint8_t get(int x, int y) const {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        return px[size_t(y) * size_t(w) + size_t(x)];
    }
};

// A text in DejaVu Sans Bold as a coverage mask (1 set), at most max_w x max_h pixels.
Image text_mask(const std::string& text, int max_w, int max_h) {
    Image out;
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&lib) != 0) return out;
    if (FT_New_Face(lib, BOLD_FACE, 0, &face) != 0) {
        FT_Done_FreeType(lib);
        return out;
    }
    // Tries sizes from max_h downwards and keeps the first at which the text fits both ways, so a
    // long name gets smaller letters. If even 5 pixels is too large, the mask stays empty.
    for (int size = max_h; size > 4; --size) {
        FT_Set_Pixel_Sizes(face, 0, FT_UInt(size));
        int width = 0, top = 0, bottom = 0;
        for (char ch : text) {
            if (FT_Load_Char(face, FT_ULong(uint8_t(ch)), FT_LOAD_RENDER) != 0) continue;
            width += int(face->glyph->advance.x >> 6);
            top = std::max(top, face->glyph->bitmap_top);
            bottom = std::min(bottom, face->glyph->bitmap_top - int(face->glyph->bitmap.rows));
        }
        if (width > max_w || top - bottom > max_h) continue;
        out = Image(width, top - bottom, 0);
        int pen = 0;
        for (char ch : text) {
            if (FT_Load_Char(face, FT_ULong(uint8_t(ch)), FT_LOAD_RENDER) != 0) continue;
            const FT_Bitmap& bm = face->glyph->bitmap;
            for (unsigned r = 0; r < bm.rows; ++r) {
                for (unsigned c = 0; c < bm.width; ++c) {
                    const int x = pen + face->glyph->bitmap_left + int(c);
                    const int y = top - face->glyph->bitmap_top + int(r);
                    // Coverage runs from 0 to 255 and is cut at 110 to give a hard-edged mask. The
                    // bounds test drops pixels of glyphs that overhang the measured width.
                    if (x >= 0 && x < out.w && y >= 0 && y < out.h && bm.buffer[r * unsigned(bm.pitch) + c] >= 110)
                        out.at(x, y) = 1;
                }
            }
            pen += int(face->glyph->advance.x >> 6);
        }
        break;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return out;
}

// Draws a mask centred into the image: set pixels in `ink`, their 1-pixel surround in `edge`
// (0: no edge).
void stamp(Image& img, const Image& mask, int cx, int cy, uint8_t ink, uint8_t edge) {
    const int x0 = cx - mask.w / 2, y0 = cy - mask.h / 2;
    auto set = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < mask.w && y < mask.h && mask.px[size_t(y * mask.w + x)];
    };
    // Runs one pixel beyond the mask on each side, because the outline of ink that touches the
    // mask's border lies there. Diagonal neighbours do not count, which leaves the outline's
    // corners open.
    for (int y = -1; y <= mask.h; ++y) {
        for (int x = -1; x <= mask.w; ++x) {
            const int ix = x0 + x, iy = y0 + y;
            if (ix < 0 || iy < 0 || ix >= img.w || iy >= img.h) continue;
            if (set(x, y)) {
                img.at(ix, iy) = ink;
            } else if (edge && (set(x - 1, y) || set(x + 1, y) || set(x, y - 1) || set(x, y + 1))) {
                img.at(ix, iy) = edge;
            }
        }
    }
}

void grass_noise(Image& img, Random& rng, bool turf, bool stripes) {
    for (int y = 0; y < img.h; ++y) {
        for (int x = 0; x < img.w; ++x) {
            // Turf is nearly even: shade 3, with a 4 about once in eight pixels. Grass spreads
            // over 2 to 4, and with stripes the lower half of the image moves up by two, to 4 to
            // 6.
            int shade = turf ? 3 + (rng.next(8) == 0 ? 1 : 0) : 2 + rng.next(3);
            if (stripes && y >= img.h / 2) shade += 2;
            img.at(x, y) = uint8_t(GRASS_DARK + std::clamp(shade, 0, 6));
        }
    }
}

// A texture record from an image: rows that the loader lowers into the field palette are
// stored 64 above.
StadiumTexture texture(const Image& img, bool lowered, bool transparent) {
    StadiumTexture t;
    t.width = img.w;
    t.height = img.h;
    t.transparent = transparent ? 1 : 0;
    t.pixels = img.px;
    if (lowered) {
        // The sum wraps within a byte: 193 is stored as 1 and 226 as 34, and taking 64 off again
        // modulo 256 restores them. Zero is left alone so that it still marks an empty texel. An
        // index of 192 would turn into 0, so lowered images must not use it.
        for (uint8_t& p : t.pixels) p = p ? uint8_t(p + 64) : 0;
    }
    return t;
}

// A cell of a picture laid over several field quads: a 32 x 32 texture whose inner 30 x 30
// texels show the picture's block (cx, cy) of 30 x 30 pixels; the border repeats the edge.
Image cell(const Image& pic, int cx, int cy, bool upright_rotated) {
    Image out(32, 32, 0);
    for (int v = 0; v < 32; ++v) {
        for (int u = 0; u < 32; ++u) {
            // Texels 1 to 30 map to pixels 0 to 29 of the block; texel 0 repeats pixel 0 and texel
            // 31 repeats pixel 29. For block 1, u = 5 gives U = 34.
            const int U = 30 * cx + std::clamp(u - 1, 0, 29);
            const int V = 30 * cy + std::clamp(v - 1, 0, 29);
            // u runs along the field's y, v along its x.
            out.at(u, v) = upright_rotated ? pic.get(V, pic.h - 1 - U) : pic.get(U, V);
        }
    }
    return out;
}

// --- colours ------------------------------------------------------------------------------------

const Rgb kTeamColours[] = {
    {170, 25, 35},  {20, 50, 130},  {0, 110, 60},   {230, 120, 20},  {90, 40, 130}, {200, 160, 30},
    {120, 20, 40},  {30, 120, 170}, {60, 60, 70},   {180, 60, 30},   {0, 90, 100},  {140, 110, 60},
    {220, 60, 120}, {40, 40, 160},  {100, 140, 40}, {210, 200, 190},
};
constexpr int TEAM_COLOURS = int(sizeof kTeamColours / sizeof kTeamColours[0]);

// The step of 7 shares no factor with the 16 colours, so first colours run through the whole table
// before one repeats. Team 3 gets 21 % 16 = 5 as its first colour and (21 + 5 + 1) % 16 = 11 as
// its second. team must not be negative, or the index could be too.
Rgb team_colour(int32_t team, int which) {
    const int i = (team * 7 + which * 5 + (which ? team / 3 : 0)) % TEAM_COLOURS;
    return kTeamColours[i];
}

Rgb shade(Rgb c, int num, int den) {
    return {uint8_t(std::min(255, c.r * num / den)), uint8_t(std::min(255, c.g * num / den)),
            uint8_t(std::min(255, c.b * num / den))};
}

Palette stadium_palette(int32_t number) {
    Palette p = base_palette();
    const Rgb first = team_colour(number, 0), second = team_colour(number, 1);
    palette_ramp(p, PRIMARY, 8, shade(first, 1, 4), first);
    // The upper half of the primary ramp goes from the full colour to a tint two thirds of the way
    // to white: a component of 170 ends at (170 + 510) / 3 = 226.
    palette_ramp(p, PRIMARY + 8, 8, first,
                 {uint8_t((first.r + 510) / 3), uint8_t((first.g + 510) / 3), uint8_t((first.b + 510) / 3)});
    palette_ramp(p, SECONDARY, 8, shade(second, 1, 3), second);
    p[PYLON_ORANGE] = {250, 110, 10};
    p[POST_YELLOW] = {245, 215, 40};
    palette_ramp(p, CONCRETE, 6, {80, 78, 75}, {200, 196, 188});
    p[SHIRTS] = {200, 40, 40};
    p[SHIRTS + 1] = {40, 80, 190};
    p[SHIRTS + 2] = {225, 225, 220};
    p[SHIRTS + 3] = first;
    p[180] = {60, 200, 60};
    palette_ramp(p, STEEL, 3, {55, 60, 70}, {150, 155, 165});
    p[SKIN] = {225, 185, 145};
    p[SKIN + 1] = {140, 95, 65};
    p[WOOD] = {150, 110, 60};
    p[187] = {240, 200, 40};
    palette_ramp(p, DOME, 4, {170, 168, 160}, {240, 238, 230});
    palette_ramp(p, STANDS, 15, {35, 35, 40}, {215, 212, 205});
    return p;
}

// --- the field's textures ------------------------------------------------------------------------

void field_textures(int32_t number, Random& rng, StadiumFile& f) {
    const int era = stadium_era(number);
    const bool turf = stadium_has_turf(number);
    const bool team_end_zones = era == 3;
    // Each texture has a fixed row: 0-5 digits, 6 arrow, 7 grass, 8-9 white strips, 10 ring, 11-14
    // emblem, 15 pylon, 16 post, 17 spare, 18-25 logos and 26-49 end zones.
    std::vector<StadiumTexture> rows(50);
    // Yard-number glyphs: white on nothing, one texel of border.
    for (int d = 0; d <= 5; ++d) {
        const int w = d == 1 ? 16 : 24;
        Image img(w, 29, 0);
        const Image m = text_mask(std::to_string(d), w - 2, 27);
        stamp(img, m, w / 2, 14, LINE_WHITE, 0);
        rows[size_t(d)] = texture(img, true, true);
    }
    Image arrow(8, 13, 0);
    for (int y = 1; y < 12; ++y) {
        const int reach = 6 - std::abs(y - 6);  // a triangle pointing along u
        for (int x = 1; x <= reach && x < 7; ++x) arrow.at(x, y) = LINE_WHITE;
    }
    rows[6] = texture(arrow, true, true);
    Image grass(64, 64, 0);
    grass_noise(grass, rng, turf, !turf);
    rows[7] = texture(grass, true, false);
    Image strip(32, 32, 0);
    for (uint8_t& p : strip.px) p = uint8_t(LINE_WHITE - rng.next(2));
    rows[8] = texture(strip, true, false);
    rows[9] = texture(strip, true, false);
    Image ring(32, 32, 0);
    for (uint8_t& p : ring.px) p = uint8_t(era == 0 ? RING_GREY - 4 + rng.next(3) : RING_GREY + rng.next(3));
    rows[10] = texture(ring, true, false);
    // The centre emblem: a lighter oval with a white outline. 11 the outer diagonal, 12 the inner
    // corner, 13 an edge, 14 the fill; u runs along the first edge, v along the second.
    auto emblem = [&](int kind) {
        Image img(32, 32, 0);
        for (int v = 0; v < 32; ++v) {
            for (int u = 0; u < 32; ++u) {
                uint8_t c = uint8_t(GRASS_DARK + 5 + rng.next(2));
                const uint8_t outside = uint8_t(GRASS_DARK + 2 + rng.next(3));
                if (kind == 11) {
                    // d counts texels from the diagonal: above 1 is the oval's fill, -1 to 1 a
                    // white line, and the rest is the grass outside.
                    const int d = v - u;
                    c = d > 1 ? c : d >= -1 ? LINE_WHITE : outside;
                } else if (kind == 12) {
                    if (v - u > 29) c = LINE_WHITE;
                } else if (kind == 13) {
                    c = u < 18 ? c : u < 21 ? LINE_WHITE : outside;
                }
                img.at(u, v) = c;
            }
        }
        return texture(img, true, false);
    };
    for (int k = 11; k <= 14; ++k) rows[size_t(k)] = emblem(k);
    Image pylon(8, 16, PYLON_ORANGE);
    rows[15] = texture(pylon, false, false);
    Image post(8, 32, POST_YELLOW);
    rows[16] = texture(post, false, false);
    Image spare(8, 8, GRASS_DARK + 3);
    rows[17] = texture(spare, false, false);
    // The logos: the team's initial in a disc (centre) and in a diamond (beside it), as stored.
    const char* nick = team_catalog[number].nickname;
    const std::string initial(1, nick[0] ? nick[0] : 'G');
    for (int logo = 0; logo < 2; ++logo) {
        Image pic(60, 60, 0);
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 60; ++x) {
                const double dx = x - 29.5, dy = y - 29.5;
                // logo 0 is the diamond, measured by the sum of the two distances, and logo 1 the
                // disc. The centre is 29.5 because it falls between pixels 29 and 30 of 60; the 3
                // pixels inside the edge become the white rim.
                const double r = logo == 0 ? std::abs(dx) + std::abs(dy) : std::sqrt(dx * dx + dy * dy);
                const double edge = logo == 0 ? 29.5 : 28.5;
                uint8_t c = uint8_t(GRASS_DARK + 5 + rng.next(2));
                if (r < edge - 3)
                    c = uint8_t(PRIMARY + 7);
                else if (r < edge)
                    c = LINE_WHITE;
                pic.at(x, y) = c;
            }
        }
        stamp(pic, text_mask(initial, 30, logo == 0 ? 26 : 34), 30, 30, LINE_WHITE, uint8_t(SECONDARY + 2));
        const int first = logo == 0 ? 18 : 22;
        // Two by two cells cover the 60 x 60 picture. With the quarter turn, k % 2 climbs the
        // picture from the bottom and k / 2 moves across it, so k = 0 is the lower left block and
        // k = 1 the upper left.
        for (int k = 0; k < 4; ++k) rows[size_t(first + k)] = texture(cell(pic, k % 2, k / 2, true), false, false);
    }
    // The end zones: the nickname across the field, twelve cells by two.
    Image zone(360, 60, 0);
    grass_noise(zone, rng, turf, false);
    std::string name(nick);
    std::transform(name.begin(), name.end(), name.begin(), [](char ch) { return char(std::toupper(uint8_t(ch))); });
    const Image letters = text_mask(name, 330, 44);
    // Team-coloured zones reuse the grass noise: its lowest bit picks entry 35 or 36, so the grass
    // has to be painted first. These colours lie in the stadium palette, which is why the rows are
    // not lowered further down.
    if (team_end_zones) {
        for (uint8_t& p : zone.px) p = uint8_t(PRIMARY + 3 + (p & 1));
        stamp(zone, letters, 180, 30, LINE_WHITE, uint8_t(SECONDARY + 5));
    } else {
        stamp(zone, letters, 180, 30, LINE_WHITE, PAINT_GREY);
    }
    for (int i = 0; i < 12; ++i) {
        for (int j = 0; j < 2; ++j)
            rows[size_t(26 + 12 * j + i)] = texture(cell(zone, i, j, false), !team_end_zones, false);
    }
    // Rows 0-25 in the first list; the end zones in the second, which lowers every row, unless
    // they carry the team's colours and stay in the first.
    const size_t k1 = team_end_zones ? 50 : 26;
    f.list1.assign(rows.begin(), rows.begin() + long(k1));
    f.list2.assign(rows.begin() + long(k1), rows.end());
}

// --- the stadium's textures -----------------------------------------------------------------------

void crowd(Image& img, Random& rng, uint8_t seat, int row_height, int density) {
    // Paints seat rows row_height pixels high: the first line holds heads, the last is an aisle
    // and those between hold shirts. density is the percentage of places taken. Aisle pixels skip
    // the random draws.
    for (int y = 0; y < img.h; ++y) {
        for (int x = 0; x < img.w; ++x) {
            const bool aisle = y % row_height == row_height - 1;
            uint8_t c = aisle ? uint8_t(STANDS + 4) : seat;
            if (!aisle && rng.next(100) < density) {
                c = y % row_height == 0 ? uint8_t(SKIN + rng.next(2)) : uint8_t(SHIRTS + rng.next(4));
            }
            img.at(x, y) = c;
        }
    }
}

void stadium_textures(int32_t number, Random& rng, StadiumFile& f) {
    const int era = stadium_era(number);
    f.list3.assign(T_COUNT, StadiumTexture{});
    Image apron(32, 16, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            apron.at(x, y) = y < 4 ? uint8_t(PRIMARY + 8) : uint8_t(CONCRETE + 1 + rng.next(2));
    f.list3[T_APRON] = texture(apron, false, false);
    Image seats(32, 32, 0);
    crowd(seats, rng, uint8_t(PRIMARY + 4), 4, era * 12 + 30);
    f.list3[T_SEATS_A] = texture(seats, false, false);
    crowd(seats, rng, uint8_t(SECONDARY + 4), 4, era * 12 + 30);
    f.list3[T_SEATS_B] = texture(seats, false, false);
    Image band(32, 16, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) band.at(x, y) = y >= 6 && y < 9 ? LINE_WHITE : uint8_t(PRIMARY + 6);
    f.list3[T_BAND] = texture(band, false, false);
    Image upper(32, 32, 0);
    crowd(upper, rng, uint8_t(STANDS + 6), 3, era * 10 + 25);
    f.list3[T_UPPER] = texture(upper, false, false);
    Image rim(32, 16, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) rim.at(x, y) = uint8_t(STEEL + (x % 8 == 0 ? 0 : y < 8 ? 1 : 2));
    f.list3[T_RIM] = texture(rim, false, false);
    Image dome(32, 32, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) dome.at(x, y) = x < 2 || y < 2 ? uint8_t(DOME) : uint8_t(DOME + 2 + rng.next(2));
    f.list3[T_DOME] = texture(dome, false, false);
    // This row holds a size but no pixels. put_list recognises it by f.scoreboard and writes its
    // short record, so the size does not reach the file.
    f.list3[T_SCOREBOARD] = StadiumTexture{SCOREBOARD_WIDTH, SCOREBOARD_HEIGHT, 0, 0, {}};
    Image wood(32, 32, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            wood.at(x, y) = y % 4 == 3           ? uint8_t(STANDS + 2)
                            : rng.next(100) < 35 ? uint8_t(SHIRTS + rng.next(4))
                                                 : WOOD;
    f.list3[T_WOOD] = texture(wood, false, false);
    Image ground(32, 32, 0);
    for (uint8_t& p : ground.px) p = uint8_t(era == 0 ? RING_GREY - 4 + rng.next(3) : RING_GREY + rng.next(3));
    f.list3[T_GROUND] = texture(ground, false, false);
    f.scoreboard = T_SCOREBOARD;
    f.highest_texture = T_COUNT - 1;
}

// --- the bowl --------------------------------------------------------------------------------------

// One step of the stands' profile: how far it reaches outwards and upwards, and what it shows.
struct Band {
    double out, up;
    uint16_t kind;  // texture list (and group) of its faces
};

// Placement groups: the stands from the field outwards, then the roof or dome, then the details.
enum : uint16_t { G_LOWER, G_UPPER, G_ROOF, G_DETAIL, G_COUNT };

std::vector<Band> profile(int32_t number) {
    const int era = stadium_era(number);
    std::vector<Band> bands;
    auto seats = [&](int count, double out, double slope, double grow, uint16_t list) {
        for (int i = 0; i < count; ++i) bands.push_back({out, out * (slope + grow * i), list});
    };
    // The slopes grow outwards, so that the bowl stays convex seen from the field.
    bands.push_back({25, 5, 0});  // the apron in front of the stands
    switch (era) {
        case 0: seats(4 + number % 2, 40, 0.35, 0.04, 1); break;
        case 1:
            // The lower rows end at a slope of 0.40 + 4 * 0.03 = 0.52, the wall has 0.58 and the
            // upper rows start at 0.62. If one of them changes, this rising order has to be kept,
            // or the bowl stops being convex.
            seats(5, 40, 0.40, 0.03, 1);
            bands.push_back({12, 12 * 0.58, 2});
            seats(3 + number % 3, 40, 0.62, 0.03, 3);
            break;
        case 2:
            seats(6, 40, 0.40, 0.025, 1);
            bands.push_back({12, 12 * 0.56, 2});
            seats(4 + number % 4, 40, 0.60, 0.025, 3);
            break;
        default:
            seats(7, 38, 0.38, 0.02, 1);
            bands.push_back({12, 12 * 0.52, 2});
            // A domed stadium of this era has two upper rows, an open one 6 to 11. The test is
            // made in this branch alone: number 39 is domed but of era 2 and gets 4 + 39 % 4 = 7.
            seats(stadium_is_domed(number) ? 2 : 6 + number % 6, 38, 0.54, 0.02, 3);
            break;
    }
    bands.push_back({6, 40, 4});  // the rim on top
    return bands;
}

// The footprint of a ring: the ground ring's outer edge (820 x 520) widened by d on every side,
// with corners rounded to radius d; n points counter-clockwise seen from above.
struct Footprint {
    // Segments along each x side, each y side and each corner. A ring has 2 * (side_x + side_y) +
    // 4 * arc points: 32 in era 0 and 80 in era 3.
    int side_x, side_y, arc;
};
Footprint footprint_points(int32_t number) {
    return std::array<Footprint, 4>{Footprint{8, 4, 2}, Footprint{12, 6, 3}, Footprint{16, 8, 4},
                                    Footprint{20, 10, 5}}[size_t(stadium_era(number))];
}

// Appends the points of one ring. Their number and order depend on fp alone, not on d, which lets
// bowl join neighbouring rings index by index.
void footprint(const Footprint& fp, double d, std::vector<double>* xs, std::vector<double>* ys) {
    const double A = 820, B = 520;
    const double cx[4] = {A, -A, -A, A}, cy[4] = {B, B, -B, -B};
    for (int k = 0; k < 4; ++k) {
        // The side that ends at corner k, then the corner's arc.
        const int samples = k % 2 == 0 ? fp.side_y : fp.side_x;
        const int prev = (k + 3) % 4;
        const double a0 = PI / 2 * k;
        const double sx = cx[prev] + d * std::cos(a0), sy = cy[prev] + d * std::sin(a0);
        const double ex = cx[k] + d * std::cos(a0), ey = cy[k] + d * std::sin(a0);
        // Stops short of the end point, since the arc's first point is the same place; the arc in
        // turn leaves its last point to the next side. At d = 0 the points of an arc all fall on
        // the corner itself.
        for (int i = 0; i < samples; ++i) {
            xs->push_back(sx + (ex - sx) * i / samples);
            ys->push_back(sy + (ey - sy) * i / samples);
        }
        for (int i = 0; i < fp.arc; ++i) {
            const double t = a0 + PI / 2 * i / fp.arc;
            xs->push_back(cx[k] + d * std::cos(t));
            ys->push_back(cy[k] + d * std::sin(t));
        }
    }
}

// Builds the model: corner ground, stacked rings joined by faces, an optional dome, then the
// scoreboard. The list number a polygon carries is a kind, an index into both texture_lists and
// group_map of kit_stadium, so those tables and the literals here must change together.
void bowl(int32_t number, StadiumFile& f) {
    const std::vector<Band> bands = profile(number);
    const Footprint fp = footprint_points(number);
    const bool domed = stadium_is_domed(number);
    struct Ring {
        double d, z, scale;
    };
    std::vector<Ring> rings{{0, 0, 1}};
    // Bands are steps and rings are running totals: each ring adds its band to the ring before it.
    // kinds[j] describes the faces between rings j and j + 1, so it is one shorter than rings.
    for (const Band& band : bands) rings.push_back({rings.back().d + band.out, rings.back().z + band.up, 1});
    std::vector<uint16_t> kinds;
    for (const Band& band : bands) kinds.push_back(band.kind);
    // A copy, because pushing the dome's rings may move the vector's storage.
    const Ring top = rings.back();
    if (domed) {
        // The dome: rings drawn in towards the middle, flatter as they rise.
        const int steps = 5;
        const double rise = 260;
        // The last step stops at 0.92 of a quarter circle, where the cosine is about 0.125 and the
        // height about 258 of the 260; the apex closes the opening that remains.
        for (int i = 1; i <= steps; ++i) {
            const double t = double(i) / steps * PI / 2 * 0.92;
            rings.push_back({top.d, top.z + rise * std::sin(t), std::cos(t)});
            kinds.push_back(5);
        }
    }
    auto vertex = [&](double x, double y, double z) {
        f.vertices.insert(f.vertices.end(), {float(x), float(y), float(z)});
        return uint16_t(f.vertices.size() / 3 - 1);
    };
    // The ground in the four corners between the ground ring's strips and the stands.
    for (int sx : {-1, 1}) {
        for (int sy : {-1, 1}) {
            const double x0 = std::min(700.0 * sx, 820.0 * sx), x1 = std::max(700.0 * sx, 820.0 * sx);
            const double y0 = std::min(400.0 * sy, 520.0 * sy), y1 = std::max(400.0 * sy, 520.0 * sy);
            const uint16_t a = vertex(x0, y0, 0), b = vertex(x0, y1, 0), c = vertex(x1, y1, 0), d = vertex(x1, y0, 0);
            f.polygons.push_back({{a, b, c, d}, 8, 0});
        }
    }
    // Ring vertices start after the 16 corner ones, and each ring adds n of them, which is the
    // layout that at relies on.
    const uint16_t first = uint16_t(f.vertices.size() / 3);
    int n = 0;
    for (const Ring& r : rings) {
        std::vector<double> xs, ys;
        footprint(fp, r.d, &xs, &ys);
        n = int(xs.size());
        for (size_t i = 0; i < xs.size(); ++i) vertex(xs[i] * r.scale, ys[i] * r.scale, r.z);
    }
    auto at = [&](size_t ring, int i) { return uint16_t(first + ring * size_t(n) + size_t((i + n) % n)); };
    for (size_t j = 0; j + 1 < rings.size(); ++j) {
        const uint16_t list = kinds[j];
        // Only the lower seats have two textures. i / 2 + j alternates them in blocks two segments
        // wide, shifted by a block from row to row, like a chequerboard.
        for (int i = 0; i < n; ++i) {
            // Seen from the field: lower edge below, the next segment to the left.
            const uint16_t sel = list == 1 ? uint16_t((i / 2 + j) % 2) : 0;
            f.polygons.push_back({{at(j, i + 1), at(j + 1, i + 1), at(j + 1, i), at(j, i)}, list, sel});
        }
    }
    if (domed) {
        const uint16_t apex = vertex(0, 0, rings.back().z + 15);
        const size_t last = rings.size() - 1;
        // A polygon has four vertices, so the closing triangles name the apex twice.
        for (int i = 0; i < n; ++i) f.polygons.push_back({{at(last, i + 1), apex, apex, at(last, i)}, 5, 0});
    }
    // The scoreboard over the far end (+x), facing the field, and the posts under it.
    const double x = 820 + (domed ? top.d - 40 : top.d - 10);
    // Under a dome the board's lower edge is 30 below the top of the stands; in the open it is 8
    // above. The 200 x 86 face has nearly the proportions of the 168 x 72 texture.
    const double z0 = domed ? top.z - 30 : top.z + 8, z1 = z0 + 86;
    const double half = 100;
    const uint16_t tl = vertex(x, half, z1), tr = vertex(x, -half, z1), br = vertex(x, -half, z0),
                   bl = vertex(x, half, z0);
    f.polygons.push_back({{tl, tr, br, bl}, 6, 0});
    if (!domed) {
        for (double py : {-60.0, 60.0}) {
            const uint16_t a = vertex(x + 1, py + 6, z0), b = vertex(x + 1, py - 6, z0);
            const uint16_t c = vertex(x + 1, py - 6, top.z - 20), d = vertex(x + 1, py + 6, top.z - 20);
            f.polygons.push_back({{a, b, c, d}, 7, 0});
        }
    }
}

}  // namespace

// footprint_points indexes a table of four with the result, so a further era needs an entry there;
// the switch in profile treats whatever is above 2 alike.
int32_t stadium_era(int32_t number) { return number < 8 ? 0 : number < 21 ? 1 : number < 47 ? 2 : 3; }

bool stadium_has_turf(int32_t number) {
    return number == 39 || number == 52 || number == 56 || (number >= 58 && number <= 60) || number == 64 ||
           number == 76;
}

bool stadium_is_domed(int32_t number) { return number == 39 || number == 52 || number == 59 || number == 64; }

std::vector<uint8_t> stadium_file_bytes(const StadiumFile& file) {
    std::vector<uint8_t> out;
    put16(out, file.domed);
    put16(out, file.scoreboard);
    put16(out, file.background);
    put16(out, file.highest_texture);
    put16(out, 0);
    put16(out, file.groups);
    out.insert(out.end(), 6, 0);
    const std::vector<uint8_t> rgb = file.palette.bytes();
    out.insert(out.end(), rgb.begin(), rgb.end());
    put_table(out, file.group_map);
    std::vector<uint16_t> words;
    for (const std::vector<uint16_t>& list : file.texture_lists) {
        // The lists are flattened, each behind its own length: {0} and {1, 2} become 1, 0, 2, 1,
        // 2.
        words.push_back(uint16_t(list.size()));
        words.insert(words.end(), list.begin(), list.end());
    }
    put_table(out, words);
    // Built apart because its size in bytes is written in front of it.
    std::vector<uint8_t> model;
    const size_t v = file.vertices.size() / 3;
    put16(model, uint32_t(v));
    put16(model, 0);
    for (float value : file.vertices) {
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        put32(model, bits);
    }
    put16(model, uint32_t(file.polygons.size()));
    for (const StadiumPolygonRecord& p : file.polygons) {
        for (uint16_t i : p.vertex) put16(model, i);
        put16(model, p.group);
        put16(model, p.selector);
    }
    put32(out, uint32_t(model.size()));
    out.insert(out.end(), model.begin(), model.end());
    put_list(out, file.list1, -1, true);
    put_list(out, file.list2, -1, true);
    put_list(out, file.list3, file.scoreboard, false);
    return out;
}

StadiumFile kit_stadium(int32_t number, uint32_t seed) {
    StadiumFile f;
    // The seed and the number together fix the whole random sequence. field_textures and
    // stadium_textures draw from the same generator, so swapping the two calls would change the
    // noise in both.
    Random rng{seed * 2654435761u + uint32_t(number) * 97u + 1u};
    f.palette = stadium_palette(number);
    f.domed = stadium_is_domed(number) ? 1 : 0;
    f.background = f.domed ? uint16_t(DOME) : uint16_t(230);
    field_textures(number, rng, f);
    stadium_textures(number, rng, f);
    // Texture lists by kind: apron, seats (two), band, upper seats, roof, the scoreboard, its posts.
    f.texture_lists = {{T_APRON}, {T_SEATS_A, T_SEATS_B}, {T_BAND}, {T_UPPER}, {T_RIM},
                       {T_DOME},  {T_SCOREBOARD},         {T_RIM},  {T_GROUND}};
    // Both entries are replaced because bowl still alternates selectors 0 and 1.
    if (stadium_era(number) == 0) f.texture_lists[1] = {T_WOOD, T_WOOD};
    // Runs parallel to texture_lists, one group for each of the nine kinds; kind 3, the upper
    // seats, goes to G_UPPER.
    f.group_map = {G_LOWER, G_LOWER, G_LOWER, G_UPPER, G_UPPER, G_ROOF, G_DETAIL, G_DETAIL, G_LOWER};
    f.groups = G_COUNT;
    bowl(number, f);
    return f;
}

// 'h' wears the first colour with white trim and pants, 'v' white with trim and pants in the first
// colour, and any other kind the second colour with first-colour trim and white pants. The ramps
// cover entries 1 to 31 without a gap; the last one is the same for every team.
Palette uniform_palette(int32_t team, char kind) {
    Palette p = base_palette();
    const Rgb first = team_colour(team, 0), second = team_colour(team, 1);
    const Rgb white{235, 235, 230};
    const Rgb jersey = kind == 'h' ? first : kind == 'v' ? white : second;
    const Rgb trim = kind == 'h' ? white : first;
    const Rgb pants = kind == 'h' ? white : kind == 'v' ? first : white;
    p[0] = {0, 0, 0};
    palette_ramp(p, 1, 8, shade(jersey, 2, 5), jersey);
    palette_ramp(p, 9, 6, shade(trim, 2, 5), trim);
    palette_ramp(p, 15, 6, shade(pants, 2, 5), pants);
    palette_ramp(p, 21, 5, shade(second, 1, 3), second);
    palette_ramp(p, 26, 6, {90, 55, 35}, {235, 195, 160});
    return p;
}

namespace {

bool write_stadiums(const Context& ctx) {
    for (int32_t n = 0; n < CATALOG_REAL_TEAMS; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "teams\\%02d.std", int(n));
        // The first failed write ends the step at once, and the remaining teams are not attempted.
        if (!ctx.write(match_file(name), stadium_file_bytes(kit_stadium(n, ctx.seed)))) return false;
        for (char kind : {'h', 'v', 's'}) {
            std::snprintf(name, sizeof name, "palettes\\%c_%02d.pal", kind, int(n));
            if (!write_palette(ctx, match_file(name), uniform_palette(n, kind))) return false;
        }
    }
    return true;
}

}  // namespace

}  // namespace kit

KIT_STEP("stadiums", kit::write_stadiums);
