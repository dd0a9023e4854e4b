// The play-calling screen's pictures below "art\", each in an "h" form for 640 x 480 and an "l"
// form of half the size for 320 x 240: the situation panel with its little field, the arrows that
// browse formations and pages (two frames: live, and at the end of the list), the flags at the
// ball spot and at the line to gain, the time-out light, the button indicator and the four
// colour swatches, and the chalkboard behind every play diagram with the diagrams' 3 x 5 font.
//
// They share one palette, which the screen takes from the panel for entries 96-143: the match
// art's HUD colours at 96-111 and its helmet shades at 128-143, and at 112-127 the diagrams'
// colours: four families of three shades (edge, body, line) at 113-115, 116-118, 119-121 and
// 125-127, the chalkboard at 122-124. 116 and 118, the chalk family's edge and line, are also the
// screen's shadow and text colours.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "datakit/art_tools.h"
#include "datakit/kit.h"
#include "datakit/match_art.h"
#include "datakit/pcx_writer.h"

namespace kit {

namespace {

constexpr const char* SANS_BOLD = "DejaVuSans-Bold.ttf";

constexpr int PC_CHALK_EDGE = 116;  // also the screen's text shadow
constexpr int PC_CHALK = 118;       // also the screen's text
constexpr int PC_BOARD = 122;
constexpr int PC_BOARD_LINE = 123;
constexpr int PC_WOOD = 124;

Palette playcall_palette() {
    Palette p = match_art_palette();
    p[112] = {255, 255, 255};
    // Family 0 yellow, 3 chalk, 6 orange, 12 blue: edge, body, line.
    const Rgb families[4][3] = {{{150, 120, 20}, {225, 190, 40}, {255, 228, 80}},
                                {{150, 152, 160}, {205, 205, 210}, {250, 250, 244}},
                                {{150, 50, 20}, {230, 96, 40}, {255, 140, 80}},
                                {{30, 80, 150}, {70, 150, 230}, {140, 210, 255}}};
    const int first[4] = {113, 116, 119, 125};
    for (int f = 0; f < 4; ++f)
        for (int s = 0; s < 3; ++s) p[first[f] + s] = families[f][s];
    p[PC_BOARD] = {26, 66, 46};
    p[PC_BOARD_LINE] = {42, 90, 64};
    p[PC_WOOD] = {140, 98, 52};
    return p;
}

struct Out {
    const Context& ctx;
    const Palette& pal;
    bool ok = true;
    void add(const std::string& name, const Canvas& c) {
        ok = ok && write_pcx(ctx, match_file("art\\" + name), c.px.data(), c.w, c.h, pal);
    }
};

// A plate with a light top edge and a dark bottom edge.
void plate(Canvas& c, int x, int y, int w, int h, int body) {
    c.fill(x, y, w, h, body);
    c.fill(x, y, w, 1, ART_BORDER);
    c.fill(x, y, 1, h, ART_BORDER);
    c.fill(x, y + h - 1, w, 1, ART_SHADOW);
    c.fill(x + w - 1, y, 1, h, ART_SHADOW);
}

// A sunken box that text is set into.
void well(Canvas& c, int x, int y, int w, int h) {
    c.fill(x, y, w, h, ART_SHADOW);
    c.fill(x, y + h - 1, w, 1, ART_PANEL_LIGHT);
    c.fill(x + w - 1, y, 1, h, ART_PANEL_LIGHT);
}

// The situation panel, drawn in 640 x 480 screen coordinates and scaled by 1 / k: its top is
// screen row 336 (168 at 320 x 240).
Canvas panel(Typesetter& t, int k) {
    const int top = 336;
    Canvas c(640 / k, 144 / k, 0);
    auto box = [&](int x, int y, int w, int h, int colour) { c.fill(x / k, (y - top) / k, w / k, h / k, colour); };
    auto plate_at = [&](int x, int y, int w, int h, int body) { plate(c, x / k, (y - top) / k, w / k, h / k, body); };
    auto well_at = [&](int x, int y, int w, int h) { well(c, x / k, (y - top) / k, w / k, h / k); };
    // The helmets' plates and the two formation selectors.
    plate_at(12, 336, 84, 62, ART_PANEL);
    plate_at(509, 336, 84, 62, ART_PANEL);
    plate_at(96, 342, 162, 36, ART_PANEL);
    plate_at(378, 342, 166, 36, ART_PANEL);
    well_at(126, 348, 108, 26);
    well_at(411, 348, 108, 26);
    // The little field: end zones, yard lines every ten yards, the goal lines at 140 and 500.
    plate_at(100, 384, 440, 48, ART_PANEL_DARK);
    box(116, 398, 408, 22, ART_DARK_GREEN);
    box(140, 398, 360, 22, 109);
    for (int yard = 0; yard <= 100; yard += 10) {
        const int x = 140 + yard * 36 / 10;
        box(x, 398, yard % 50 == 0 ? 2 : 1, 22, ART_LIGHT_GREY);
    }
    box(116, 398, 408, 1, ART_LIGHT_GREY);
    box(116, 419, 408, 1, ART_LIGHT_GREY);
    // The bottom bar: nicknames, scores and time-out lights of both teams, down and distance,
    // the spot, the quarter, the game clock and the play clock.
    plate_at(0, 432, 640, 48, ART_PANEL_DARK);
    for (int row : {0, 21}) {
        well_at(2, 438 + row, 88, 18);
        well_at(92, 438 + row, 28, 18);
        well_at(122, 440 + row, 34, 14);
    }
    well_at(158, 438, 166, 20);
    well_at(333, 438, 169, 20);
    well_at(220, 460, 160, 19);
    well_at(382, 460, 40, 19);
    well_at(539, 437, 77, 42);
    if (t.ok() && k == 1) {
        // The quarter's and clock's captions at the ends of the bar.
        t.text(c, SANS_BOLD, 9, "PLAY CLOCK", 577, 435 - top, ART_LIGHT_GREY);
    }
    return c;
}

// An arrow pointing in direction (dx, dy) in a w x h frame; frame 1 is greyed.
Canvas arrow(int w, int h, int dx, int dy) {
    Canvas c(w, 2 * h, 0);
    for (int f = 0; f < 2; ++f) {
        const int body = f == 0 ? ART_YELLOW : ART_GREY;
        const int rim = f == 0 ? ART_GOLD_DARK : ART_DARK_GREY;
        const double cx = (w - 1) / 2.0, cy = (h - 1) / 2.0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Coordinates along (u) and across (v) the pointing direction.
                const double px = x - cx, py = y - cy;
                const double u = px * dx + py * dy, v = std::fabs(px * dy - py * dx);
                const double half = w / 2.0 - 1.0;
                const bool inside = u > -half && u <= half * 0.95 && v < (half * 0.95 - u) * 0.9;
                if (!inside) continue;
                const bool edge = u <= -half + 1.5 || v >= (half * 0.95 - u) * 0.9 - 1.3;
                c.set(x, f * h + y, edge ? rim : body);
            }
        }
    }
    return c;
}

// A flag on a pole: the pole at column `pole`, the cloth to the right of it, the foot at the
// bottom row.
Canvas flag(int w, int h, int pole, int cloth, int cloth_dark, int cloth_h) {
    Canvas c(w, h, 0);
    c.fill(pole, 0, std::max(1, w / 12), h, ART_LIGHT_GREY);
    for (int y = 0; y < cloth_h; ++y) {
        const int len = (w - pole - 1) * (cloth_h - std::abs(2 * y - cloth_h) / 2) / cloth_h;
        for (int x = 0; x < len; ++x) c.set(pole + 1 + x, y, (x + y) % 5 == 0 ? cloth_dark : cloth);
    }
    c.set(pole, 0, ART_WHITE);
    return c;
}

// A round light or button: the rim, then the body, lit at the upper left.
void disc(Canvas& c, double cx, double cy, double r, int rim, int body, int shine) {
    fill_ellipse(c, cx, cy, r, r, rim);
    fill_ellipse(c, cx, cy, r - std::max(1.0, r / 5), r - std::max(1.0, r / 5), body);
    if (shine >= 0) fill_ellipse(c, cx - r * 0.35, cy - r * 0.35, r * 0.25, r * 0.25, shine);
}

// The chalkboard behind a play diagram: a wooden frame, the board with a few faint yard lines.
Canvas board(int w, int h) {
    Canvas c(w, h, PC_BOARD);
    const int frame = std::max(1, w / 60);
    for (int i = 0; i < frame; ++i) c.frame(i, i, w - 2 * i, h - 2 * i, PC_WOOD);
    for (int y = h / 6; y < h - frame; y += h / 6)
        for (int x = frame + 1; x < w - frame - 1; x += 3) c.set(x, y, PC_BOARD_LINE);
    return c;
}

// The diagram font: 3 x 5 glyphs, A-Z then 0-9, one every four columns.
Canvas diagram_font() {
    static const char* const GLYPHS[36] = {"010101111101101", "110101110101110", "011100100100011", "110101101101110",
                                           "111100110100111", "111100110100100", "011100101101011", "101101111101101",
                                           "111010010010111", "001001001101010", "101101110101101", "100100100100111",
                                           "101111111101101", "110101101101101", "010101101101010", "110101110100100",
                                           "010101101111011", "110101110101101", "011100010001110", "111010010010010",
                                           "101101101101111", "101101101101010", "101101111111101", "101101010101101",
                                           "101101010010010", "111001010100111", "111101101101111", "010110010010111",
                                           "110001010100111", "110001010001110", "101101111001001", "111100110001110",
                                           "011100110101010", "111001010010010", "010101010101010", "010101011001110"};
    Canvas c(144, 5, 0);
    for (int g = 0; g < 36; ++g)
        for (int i = 0; i < 15; ++i)
            if (GLYPHS[g][i] == '1') c.set(g * 4 + i % 3, i / 3, ART_WHITE);
    return c;
}

bool write_playcall_art(const Context& ctx) {
    const Palette pal = playcall_palette();
    Out out{ctx, pal};
    Typesetter t;
    for (const int k : {1, 2}) {
        const std::string ext = k == 1 ? "h.pcx" : "l.pcx";
        out.add("plpanel" + ext, panel(t, k));
        out.add("playbox" + ext, board(120 / k, 84 / k));
        const int aw = 22 / k, ah = 24 / k;
        out.add("playup" + ext, arrow(aw, ah, 0, -1));
        out.add("playdn" + ext, arrow(aw, ah, 0, 1));
        out.add("playlt" + ext, arrow(aw, ah, -1, 0));
        out.add("playrt" + ext, arrow(aw, ah, 1, 0));
        // The ball spot's flag stands with its pole three columns in, the line to gain's at its
        // edge; both feet rest on the little field's far side line.
        out.add("plflgdn" + ext, flag(14 / k, 30 / k, 3 / k, ART_RED, ART_DARK_RED, 10 / k));
        out.add("plflggo" + ext, flag(12 / k, 21 / k, 0, ART_YELLOW, ART_GOLD_DARK, 9 / k));
        Canvas light(8 / k, 8 / k, 0);
        disc(light, 4.0 / k, 4.0 / k, 4.0 / k, ART_GOLD_DARK, ART_YELLOW, k == 1 ? ART_WHITE : -1);
        out.add("pllight" + ext, light);
        Canvas button(23 / k, 23 / k, 0);
        disc(button, 11.5 / k, 11.5 / k, 11.5 / k, ART_GOLD, ART_SHADOW, -1);
        out.add("pbind" + ext, button);
        const int s = k == 1 ? 13 : 7;
        Canvas swatches(4 * s, s, 0);
        const int body[4] = {ART_RED, ART_GREEN, ART_PANEL_LIGHT, ART_YELLOW};
        const int dark[4] = {ART_DARK_RED, ART_DARK_GREEN, ART_PANEL_DARK, ART_GOLD_DARK};
        for (int n = 0; n < 4; ++n) {
            swatches.fill(n * s, 0, s, s, body[n]);
            swatches.fill(n * s, s - 1, s, 1, dark[n]);
            swatches.fill(n * s + s - 1, 0, 1, s, dark[n]);
            swatches.fill(n * s, 0, s - 1, 1, ART_WHITE);
        }
        out.add("pbcolor" + ext, swatches);
    }
    out.add("diagfont.pcx", diagram_font());
    return out.ok;
}

}  // namespace

}  // namespace kit

KIT_STEP("playcall_art", kit::write_playcall_art);
