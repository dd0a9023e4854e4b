// The art of the Play Book screen: its block files for each art era (title, the two panels, the
// zone highlights, the chalkboard templates of the play diagrams, the ten diagram boxes, the two
// palettes it swaps in and out, its bar buttons and the load and audible-colour pop-ups).
//
// The diagrams draw with colours 1-15 of "newpal" (four colour families at 2-4, 5-7, 8-10 and
// 11-13) over templates on colours 16-47 of "PLAYBASE"; "oldpal" gives the interface colours back.
#include <cctype>
#include <string>
#include <vector>

#include "datakit/art_tools.h"
#include "datakit/front_art.h"
#include "datakit/kit.h"
#include "datakit/pcx_writer.h"
#include "datakit/screen_art.h"
#include "front/playdraw.h"
#include "front/ui.h"

namespace kit {
namespace {

// The diagram palette's colours 1-15: black, then four families of three shades (dark, mid,
// light): gold for the first receiver, green for the second, sky blue for the third, chalk white
// for everybody else; 14-15 a dim and a bright chalk.
const Rgb PLAYBOOK_DIAGRAM_COLOURS[15] = {
    {8, 8, 8},       {150, 110, 10},  {215, 170, 30},  {255, 225, 70}, {20, 110, 40},
    {40, 170, 70},   {110, 235, 120}, {20, 80, 160},   {50, 140, 225}, {120, 205, 255},
    {150, 150, 140}, {200, 200, 190}, {250, 250, 245}, {90, 100, 90},  {235, 235, 200},
};

// The templates' colours 16-47: the board's greens 16-27, its chalk 28-31, the rims of the three
// templates (at rest: wood 32-35; chosen: gold 36-39; selected: white-hot 40-43), the name strip
// 44-47.
Palette playbook_palette() {
    Palette p = front_palette();
    for (int i = 0; i < 15; ++i) p[1 + i] = PLAYBOOK_DIAGRAM_COLOURS[i];
    for (int i = 0; i < 12; ++i) p[16 + i] = Rgb{uint8_t(10 + i * 2), uint8_t(48 + i * 5), uint8_t(28 + i * 3)};
    for (int i = 0; i < 4; ++i) p[28 + i] = Rgb{uint8_t(120 + 30 * i), uint8_t(140 + 28 * i), uint8_t(120 + 30 * i)};
    for (int i = 0; i < 4; ++i) p[32 + i] = Rgb{uint8_t(70 + 25 * i), uint8_t(45 + 18 * i), uint8_t(20 + 10 * i)};
    for (int i = 0; i < 4; ++i) p[36 + i] = Rgb{uint8_t(150 + 30 * i), uint8_t(110 + 30 * i), uint8_t(10 + 15 * i)};
    for (int i = 0; i < 4; ++i) p[40 + i] = Rgb{uint8_t(160 + 30 * i), uint8_t(200 + 18 * i), uint8_t(220 + 10 * i)};
    for (int i = 0; i < 4; ++i) p[44 + i] = Rgb{uint8_t(6 + 6 * i), uint8_t(24 + 8 * i), uint8_t(16 + 6 * i)};
    return p;
}

void panel(Canvas& c, int x, int y, int w, int h) {
    rounded(c, x, y, w, h, 10, gold(14));
    rounded(c, x + 3, y + 3, w - 6, h - 6, 8, steel(3));
    for (int j = 6; j < h - 6; ++j)
        for (int i = 6; i < w - 6; ++i)
            if (c.at(x + i, y + j) == steel(3)) c.set(x + i, y + j, steel(3 + (j * 3) / h));
}

// A box's well on a panel: a dark recess a little larger than the diagram.
void well(Canvas& c, int x, int y) {
    rounded(c, x - 3, y - 3, PLAYDRAW_W + 6, PLAYDRAW_H + 6, 4, SHADOW);
    rounded(c, x - 2, y - 2, PLAYDRAW_W + 4, PLAYDRAW_H + 4, 3, steel(1));
}

Canvas title(Typesetter& ts) {
    Canvas c(300, 44);
    ts.text(c, SERIF, 30, "PLAY BOOK", 150, 34, gold(17), SHADOW, 2);
    return c;
}

// The left panel: the four play boxes in a diamond and the formation strip under them.
Canvas left_panel(Typesetter& ts) {
    Canvas c(300, 364);
    panel(c, 0, 0, 300, 364);
    const int boxes[4][2] = {{106, 75}, {39, 165}, {169, 165}, {105, 255}};
    for (const auto& b : boxes) well(c, b[0] - 9, b[1] - 51);
    ts.text(c, BOLD, 11, "PLAYS", 40, 26, gold(16), SHADOW, 1);
    ts.text(c, BOLD, 11, "FORMATION", 150, 312, gold(16), SHADOW, 1);
    rounded(c, 60, 318, 180, 34, 6, steel(1));
    return c;
}

// The right panel: the choice grid of two columns and three rows; as tall as the left panel, so
// the two close the screen down to the bar.
Canvas right_panel(Typesetter& ts) {
    Canvas c(300, 364);
    panel(c, 0, 0, 300, 364);
    const int xs[2] = {345, 475}, ys[3] = {75, 165, 255};
    for (int x : xs)
        for (int y : ys) well(c, x - 319, y - 51);
    ts.text(c, BOLD, 11, "CHOICES", 150, 17, gold(16), SHADOW, 1);
    return c;
}

// A zone highlight: a glowing rim, open inside.
Canvas zone_rim(int w, int h) {
    Canvas c(w, h);
    for (int k = 0; k < 3; ++k) {
        const int colour = k == 1 ? gold(18) : gold(12);
        c.frame(k, k, w - 2 * k, h - 2 * k, colour);
    }
    return c;
}

// Three chalkboard templates one under the other: at rest, chosen and selected; the rim tells
// them apart. The board leaves the bottom ten rows for the play's name.
Canvas templates() {
    Canvas c(PLAYDRAW_W, 3 * PLAYDRAW_H);
    for (int t = 0; t < 3; ++t) {
        const int top = t * PLAYDRAW_H;
        for (int y = 0; y < PLAYDRAW_H; ++y)
            for (int x = 0; x < PLAYDRAW_W; ++x) {
                const int shade = 16 + clampi(11 - (y * 6) / PLAYDRAW_H - ((x * 7 + y * 13) % 17 == 0 ? 1 : 0), 0, 11);
                c.set(x, top + y, shade);
            }
        // Faint chalk yard lines across and the hash marks.
        for (int y = 14; y < 72; y += 12)
            for (int x = 3; x < PLAYDRAW_W - 3; ++x)
                if (x % 3 != 0) c.set(x, top + y, 22);
        for (int y = 14; y < 72; y += 12)
            for (int x : {40, 80}) c.set(x, top + y - 1, 24), c.set(x, top + y + 1, 24);
        // The line of scrimmage.
        for (int x = 3; x < PLAYDRAW_W - 3; ++x) c.set(x, top + 60, x % 4 < 2 ? 29 : 27);
        // The name strip.
        for (int y = 73; y < PLAYDRAW_H - 1; ++y)
            for (int x = 1; x < PLAYDRAW_W - 1; ++x) c.set(x, top + y, 44 + (y - 73) / 3);
        const int rim = t == 0 ? 32 : t == 1 ? 36 : 40;
        c.frame(0, top, PLAYDRAW_W, PLAYDRAW_H, rim + 3);
        c.frame(1, top + 1, PLAYDRAW_W - 2, PLAYDRAW_H - 2, rim + 1);
        if (t == 2) c.frame(2, top + 2, PLAYDRAW_W - 4, PLAYDRAW_H - 4, rim + 2);
    }
    return c;
}

// A diagram box: the plain board until a play is drawn into it.
Canvas box() {
    const Canvas t = templates();
    Canvas c(PLAYDRAW_W, PLAYDRAW_H);
    for (int y = 0; y < PLAYDRAW_H; ++y)
        for (int x = 0; x < PLAYDRAW_W; ++x) c.set(x, y, t.at(x, y));
    return c;
}

// A swatch strip: the palette's pictures show their own colours 1-15 in a row.
Canvas swatches() {
    Canvas c(150, 10);
    for (int i = 1; i <= 15; ++i) c.fill((i - 1) * 10, 0, 10, 10, i);
    return c;
}

Canvas bar_button(Typesetter& ts, int face_x, const std::string& label) {
    return bar_button_strip(face_x, false, [&](Canvas& c, int top, int text, int shade) {
        ts.text(c, BOLD, 11, label, face_x + 37, top + 31, text, shade, 1);
    });
}

// A rim button of three frames over a label of the panel (transparent inside).
Canvas rim_button(int w, int h) {
    Canvas c(w, h * 3);
    for (int f = 0; f < 3; ++f) {
        const int top = f * h;
        const int colour = f == 0 ? steel(10) : f == 1 ? gold(18) : gold(9);
        for (int k = 0; k < (f == 1 ? 2 : 1); ++k) c.frame(k, top + k, w - 2 * k, h - 2 * k, colour);
    }
    return c;
}

// The audible-colour pop-up: four rows of a swatch in the diagram colour and its name.
Canvas audible_panel(Typesetter& ts) {
    Canvas c(240, 170);
    panel(c, 0, 0, 240, 170);
    ts.text(c, BOLD, 13, "AUDIBLE COLOR", 120, 28, gold(17), SHADOW, 1);
    static const char* const NAMES[4] = {"GOLD", "GREEN", "BLUE", "DARK GREEN"};
    static const int COLOURS[4] = {4, 7, 10, 5};
    for (int i = 0; i < 4; ++i) {
        const int y = 44 + 26 * i;
        rounded(c, 50, y + 5, 28, 14, 3, COLOURS[i]);
        ts.text(c, BOLD, 11, NAMES[i], 140, y + 17, FRONT_WHITE, SHADOW, 1);
    }
    return c;
}

// The load pop-up: a question and two buttons.
Canvas load_panel(Typesetter& ts) {
    Canvas c(280, 150);
    panel(c, 0, 0, 280, 150);
    ts.text(c, BOLD, 13, "LOAD PLAYBOOK", 140, 30, gold(17), SHADOW, 1);
    return c;
}

Canvas wide_button(Typesetter& ts, const std::string& label) {
    Canvas c(80, 28 * 3);
    for (int f = 0; f < 3; ++f) {
        rounded(c, 0, f * 28, 80, 26, 6, f == 1 ? gold(17) : steel(12));
        rounded(c, 2, f * 28 + 2, 76, 22, 5, f == 0 ? steel(6) : f == 1 ? gold(12) : gold(7));
        ts.text(c, BOLD, 11, label, 40, f * 28 + 17, f == 1 ? steel(1) : FRONT_WHITE, f == 1 ? -1 : SHADOW, 1);
    }
    return c;
}

struct Art {
    Canvas canvas;
    bool own_palette;
};

Art picture(Typesetter& ts, const std::string& n) {
    const int face_x = button_layout[3][0].hit_x - button_layout[3][0].x;
    if (n == "s08t00.pcx") return {title(ts), false};
    if (n == "s08n00.pcx") return {left_panel(ts), false};
    if (n == "s08n01.pcx") return {right_panel(ts), false};
    if (n == "s08n02.pcx") return {zone_rim(300, 50), false};
    if (n == "s08n03.pcx") return {zone_rim(300, 296), false};
    if (n == "playbase.pcx") return {templates(), true};
    if (n == "playtmpl.pcx") return {box(), true};
    if (n == "newpal.pcx") return {swatches(), true};
    if (n == "oldpal.pcx") return {swatches(), false};
    if (n == "s08b01.pcx") return {bar_button(ts, face_x, "RESET"), false};
    if (n == "s08b02.pcx") return {bar_button(ts, face_x, "AUDIBLE"), false};
    if (n == "s08b03.pcx") return {bar_button(ts, face_x, "BACK"), false};
    if (n == "s08p01.pcx") return {audible_panel(ts), true};
    if (n == "ovalbut.pcx") return {rim_button(200, 24), false};
    if (n == "s08p00.pcx") return {load_panel(ts), false};
    if (n == "bload.pcx") return {wide_button(ts, "LOAD"), false};
    if (n == "bcancel.pcx") return {wide_button(ts, "CANCEL"), false};
    return {Canvas(0, 0), false};
}

bool write_playbook_art(const Context& ctx) {
    ui_init_button_layout();
    Typesetter ts;
    if (!ts.ok()) return false;
    const Palette own = playbook_palette();
    for (ScreenBlockFile& f : screen_block_files()) {
        const std::string name = lower(f.name);
        const size_t at = name.find("scn08");
        if (at == std::string::npos || name.size() < at + 9) continue;
        // The load pop-up is opened from code: its pictures ride along at the end.
        for (const char* extra : {"s08p00.pcx", "bload.pcx", "bcancel.pcx"}) f.entries.push_back({extra, {}});
        for (BlkfEntry& e : f.entries) {
            const Art a = picture(ts, lower(e.name));
            if (a.canvas.w > 0)
                e.data = pcx_image(a.canvas.px.data(), a.canvas.w, a.canvas.h, a.own_palette ? own : front_palette());
        }
        const std::vector<uint8_t> image = blkf_image(f.entries);
        if (image.empty() || !ctx.write(f.name, image)) return false;
    }
    return true;
}

}  // namespace

KIT_STEP("screens_playbook", write_playbook_art);

}  // namespace kit
