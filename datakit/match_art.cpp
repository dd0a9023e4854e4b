// The match engine's pictures, drawn here pixel by pixel in the art palette; their lettering is set
// in the DejaVu typefaces through FreeType.
#include "datakit/match_art.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "datakit/art_tools.h"
#include "datakit/pcx_writer.h"
#include "front/team_catalog.h"

namespace kit {

namespace {

constexpr const char* SANS = "DejaVuSans.ttf";
constexpr const char* SANS_BOLD = "DejaVuSans-Bold.ttf";
constexpr const char* SERIF_BOLD = "DejaVuSerif-Bold.ttf";
constexpr int TEAMS = CATALOG_REAL_TEAMS;

Rgb hsv(double h, double s, double v) {
    h = std::fmod(h, 360.0) / 60.0;
    const int i = int(h);
    const double f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    double r = v, g = t, b = p;
    switch (i) {
        case 1: r = q, g = v, b = p; break;
        case 2: r = p, g = v, b = t; break;
        case 3: r = p, g = q, b = v; break;
        case 4: r = t, g = p, b = v; break;
        case 5: r = v, g = p, b = q; break;
        default: break;
    }
    return {uint8_t(std::lround(r * 255)), uint8_t(std::lround(g * 255)), uint8_t(std::lround(b * 255))};
}

// A panel: a dark body, a lighter band at the top and a two-colour border.
void panel(Canvas& c, int band, int band_colour) {
    c.fill(0, 0, c.w, c.h, ART_PANEL_DARK);
    c.fill(0, 0, c.w, band, band_colour);
    c.frame(0, 0, c.w, c.h, ART_BORDER);
    c.frame(1, 1, c.w - 2, c.h - 2, ART_PANEL_LIGHT);
}

// Ten digit cells side by side, each `cell` pixels wide, a digit centred in each.
Canvas digit_strip(Typesetter& t, int width, int cell, int height, const char* face, int size, int colour,
                   int background) {
    Canvas c(width, height, background);
    const int digit_height = int(std::lround(size * 0.73));
    for (int d = 0; d < 10; ++d)
        t.text(c, face, size, std::string(1, char('0' + d)), d * cell + cell / 2, (height + digit_height) / 2, colour);
    return c;
}

// A helmet seen from the side, facing right (or left), in eight shades from `first`: 0-4 the
// shell dark to light, 5-6 the stripe, 7 the face mask.
Canvas helmet(int w, int h, int first, bool facing_left, bool stripe) {
    Canvas c(w, h, 0);
    const double cx = w * 0.44, cy = h * 0.56, rx = w * 0.40, ry = h * 0.50;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy > 1.0 || dy > 0.62) continue;
            // The face opening at the front, below the brim.
            if (dx > 0.38 && dy > -0.08) continue;
            const double light = std::clamp(0.62 - 0.35 * dx - 0.55 * dy - 0.25 * (dx * dx + dy * dy), 0.0, 0.999);
            int shade = int(light * 5);
            if (stripe && std::fabs(dy + 0.55 + 0.35 * dx * dx) < 0.08) shade = 5 + (dx > 0.3 ? 1 : 0);
            c.set(x, y, first + shade);
        }
    }
    // The ear hole and the face mask: a cage of two bars and an upright in front of the opening.
    const double er = std::max(1.0, w * 0.035);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (std::hypot(x + 0.5 - (cx + rx * 0.05), y + 0.5 - (cy + ry * 0.12)) <= er) c.set(x, y, first);
    const int mx0 = int(cx + rx * 0.38), mx1 = std::min(w - 1, int(cx + rx * 1.18));
    const int thick = h > 30 ? 2 : 1;
    for (const double level : {0.12, 0.42}) {
        const int y = int(cy + ry * level);
        for (int x = mx0; x <= mx1; ++x)
            for (int t = 0; t < thick; ++t) c.set(x, y + t, first + 7);
    }
    for (int y = int(cy + ry * 0.05); y <= int(cy + ry * 0.52); ++y)
        for (int t = 0; t < thick; ++t) c.set(mx1 - t, y, first + 7);
    if (facing_left) {
        Canvas m(w, h, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) m.set(w - 1 - x, y, c.px[size_t(y) * w + x]);
        return m;
    }
    return c;
}

// The team's tile colour among the HUD colours.
int tile_colour(int team) {
    static const int colours[] = {ART_PANEL,
                                  ART_RED,
                                  ART_DARK_GREEN,
                                  ART_GOLD_DARK,
                                  ART_DARK_RED,
                                  ART_PANEL_LIGHT,
                                  ART_GREEN,
                                  122,
                                  126,
                                  ART_DARK_GREY,
                                  118,
                                  ART_HIGHLIGHT,
                                  127};
    return colours[team % int(std::size(colours))];
}

struct Out {
    std::vector<NamedPicture>* list;
    void add(const std::string& name, const Canvas& c, const Palette& p) {
        list->push_back({name, pcx_image(c.px.data(), c.w, c.h, p)});
    }
};

void scoreboard_pictures(Typesetter& t, Out& out, const Palette& pal) {
    // The board: 168 x 64; tiles of 40 x 16 in the top corners; digit boxes behind every place
    // that the board's digits are drawn at.
    Canvas b(168, 64, ART_PANEL_DARK);
    b.frame(0, 0, 168, 64, ART_BORDER);
    b.fill(40, 0, 88, 16, ART_PANEL);
    t.text(b, SANS_BOLD, 10, "GRIDMOOR", 84, 12, ART_GOLD);
    for (int x : {11, 21, 135, 145, 57, 67, 83, 93}) b.fill(x, x >= 57 && x < 135 ? 24 : 18, 10, 14, ART_SHADOW);
    b.fill(79, 27, 2, 2, ART_YELLOW);
    b.fill(79, 33, 2, 2, ART_YELLOW);
    for (int y : {40, 53}) {
        b.fill(43, y, 6, 10, ART_SHADOW);
        b.fill(149, y + (y == 40 ? 1 : 0), 12, 10, ART_SHADOW);
    }
    t.text(b, SANS_BOLD, 8, "QTR", 22, 48, ART_LIGHT_GREY);
    t.text(b, SANS_BOLD, 8, "DOWN", 22, 61, ART_LIGHT_GREY);
    t.text(b, SANS_BOLD, 8, "TO GO", 124, 49, ART_LIGHT_GREY);
    t.text(b, SANS_BOLD, 8, "BALL ON", 122, 61, ART_LIGHT_GREY);
    out.add("art\\scrbrd.pcx", b, pal);

    // The possession ball: 18 x 10 on the board's colour.
    Canvas ball(18, 10, ART_PANEL_DARK);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 18; ++x) {
            const double dx = (x + 0.5 - 9) / 8.5, dy = (y + 0.5 - 5) / 4.5;
            if (dx * dx + dy * dy <= 1.0) ball.set(x, y, dy < -0.3 ? ART_GOLD : ART_GOLD_DARK);
        }
    }
    for (int x = 6; x < 12; ++x) ball.set(x, 3, ART_LIGHT_GREY);
    out.add("art\\ball.pcx", ball, pal);

    out.add("art\\lgfont.pcx", digit_strip(t, 100, 10, 14, SANS_BOLD, 14, ART_YELLOW, ART_SHADOW), pal);
    out.add("art\\smfont.pcx", digit_strip(t, 60, 6, 10, SANS_BOLD, 9, ART_LIGHT_GREY, ART_SHADOW), pal);
    out.add("art\\lgfont32.pcx", digit_strip(t, 100, 10, 14, SERIF_BOLD, 14, ART_GOLD, ART_SHADOW), pal);
    out.add("art\\smfont32.pcx", digit_strip(t, 60, 6, 10, SERIF_BOLD, 9, ART_GOLD, ART_SHADOW), pal);

    // The team tiles: the team's art code on its colour.
    for (int team = 0; team < TEAMS; ++team) {
        Canvas tile(40, 16, tile_colour(team));
        tile.frame(0, 0, 40, 16, ART_BORDER);
        char code[5];
        team_catalog_art_code(team, code);
        std::string upper(code);
        for (char& ch : upper) ch = char(std::toupper(static_cast<unsigned char>(ch)));
        t.text(tile, SANS_BOLD, 10, upper, 20, 12, ART_FAMILY_FIRST);
        out.add("art\\sb" + std::to_string(team) + ".pcx", tile, pal);
    }
}

void clock_pictures(Typesetter& t, Out& out, const Palette& pal) {
    // Digit cells of 14 (7) pixels: (width + 1) / 10 is the cell.
    out.add("art\\pclkfont.pcx", digit_strip(t, 139, 14, 20, SANS_BOLD, 20, ART_RED, 0), pal);
    out.add("art\\pclksmfo.pcx", digit_strip(t, 69, 7, 10, SANS_BOLD, 10, ART_RED, 0), pal);
    const struct {
        const char* name;
        int w, h, colon_x;
    } boxes[] = {{"art\\pclboxlh.pcx", 72, 30, 33},
                 {"art\\pclboxrh.pcx", 44, 30, -1},
                 {"art\\pclboxll.pcx", 36, 16, 17},
                 {"art\\pclboxrl.pcx", 24, 16, -1}};
    for (const auto& box : boxes) {
        Canvas c(box.w, box.h, ART_SHADOW);
        c.frame(0, 0, box.w, box.h, ART_GREY);
        c.frame(1, 1, box.w - 2, box.h - 2, ART_DARK_GREY);
        if (box.colon_x >= 0) {
            const int s = box.h > 20 ? 2 : 1;
            c.fill(box.colon_x, box.h / 2 - 3 * s, s, s, ART_RED);
            c.fill(box.colon_x, box.h / 2 + 2 * s, s, s, ART_RED);
        }
        out.add(box.name, c, pal);
    }
}

void marker_pictures(Typesetter& t, Out& out, const Palette& pal) {
    // Eight 32 x 32 ground markers side by side: a ring in a family's colours with its number.
    Canvas c(256, 32, 0);
    const int rings[8] = {ART_YELLOW, ART_RED, 124, ART_GREEN, 112, 117, 121, 125};
    for (int m = 0; m < 8; ++m) {
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const double d = std::hypot(x + 0.5 - 16, y + 0.5 - 16);
                if (d <= 15 && d >= 11)
                    c.set(32 * m + x, y, rings[m]);
                else if (d < 11 && d >= 10)
                    c.set(32 * m + x, y, ART_SHADOW);
            }
        }
        t.text(c, SANS_BOLD, 14, std::to_string(m + 1), 32 * m + 16, 21, rings[m]);
    }
    out.add("art\\hilight.pcx", c, pal);

    // The fatigue meter of a name label: 256 x 20, the bar's frame from column 100 to 151 around
    // the rows that the bar fills (8-11, or 8-9 at 320 x 240).
    for (const bool low : {false, true}) {
        Canvas f(256, 20, 0);
        const int rows = low ? 2 : 4;
        f.fill(100, 7, 52, rows + 2, ART_LIGHT_GREY);
        f.fill(101, 8, 50, rows, ART_DARK_GREY);
        t.text(f, SANS_BOLD, low ? 9 : 11, "FATIGUE", 68, low ? 12 : 14, ART_LIGHT_GREY);
        out.add(low ? "art\\fatmetel.pcx" : "art\\fatmeteh.pcx", f, pal);
    }
}

void notice_pictures(Typesetter& t, Out& out, const Palette& pal) {
    for (const bool low : {false, true}) {
        const int k = low ? 2 : 1;
        const char size = low ? 'l' : 'h';
        const std::string ext = std::string(1, size) + ".pcx";
        // The penalty notice: a title band and room for the wrapped text below it.
        Canvas pen(330 / k, 176 / k);
        panel(pen, 36 / k, ART_DARK_RED);
        t.text(pen, SANS_BOLD, 24 / k, "PENALTY", pen.w / 2, 27 / k, ART_YELLOW, ART_SHADOW, 1);
        pen.fill(8 / k, 40 / k, pen.w - 16 / k, 1, ART_BORDER);
        out.add("art\\penalty" + ext, pen, pal);

        // The injury notice: the helmet's place on the left, the nickname under it, the text on
        // the right.
        Canvas inj(370 / k, 180 / k);
        panel(inj, 40 / k, ART_DARK_GREEN);
        // Its palette reaches 127 only: 128-143 are the helmet's.
        t.text(inj, SANS_BOLD, 24 / k, "INJURY", inj.w / 2, 29 / k, ART_LIGHT_GREY, ART_SHADOW, 1);
        inj.frame(10 / k, 56 / k, 76 / k, 66 / k, ART_PANEL_LIGHT);
        out.add("art\\injury" + ext, inj, pal);

        // The time-out box and its two buttons (three frames each: plain, lit, pressed).
        Canvas box(210 / k, 96 / k);
        panel(box, 30 / k, ART_PANEL);
        t.text(box, SANS_BOLD, 18 / k, "TIME OUT?", box.w / 2, 22 / k, ART_YELLOW, ART_SHADOW, 1);
        out.add("art\\time" + ext, box, pal);
        const int bw = 66 / k, bh = 28 / k;
        for (int b = 0; b < 2; ++b) {
            Canvas strip(bw, 3 * bh);
            const int body[3] = {ART_PANEL, ART_HIGHLIGHT, ART_YELLOW};
            const int ink[3] = {ART_LIGHT_GREY, ART_YELLOW, ART_SHADOW};
            for (int f = 0; f < 3; ++f) {
                strip.fill(0, f * bh, bw, bh, body[f]);
                strip.frame(0, f * bh, bw, bh, f == 0 ? ART_BORDER : ART_LIGHT_TEXT);
                t.text(strip, SANS_BOLD, 16 / k, b == 0 ? "YES" : "NO", bw / 2, f * bh + (bh + 12 / k) / 2, ink[f]);
            }
            out.add("art\\timeb" + std::to_string(b) + ext, strip, pal);
        }

        // The kicking meter: the power bar's well, the aim needle's track and their pictures.
        Canvas meter(low ? 44 : 80, low ? 72 : 130);
        panel(meter, 0, ART_PANEL_DARK);
        const int well_x = low ? 20 : 36, well_top = low ? 3 : 6, well_h = low ? 51 : 91, well_w = low ? 8 : 14;
        meter.fill(well_x - 1, well_top - 1, well_w + 2, well_h + 2, ART_GREY);
        meter.fill(well_x, well_top, well_w, well_h, ART_SHADOW);
        for (int tick = 0; tick <= 4; ++tick) {
            const int y = well_top + well_h - 1 - tick * (well_h - 1) / 4;
            meter.fill(well_x - (low ? 4 : 7), y, low ? 3 : 5, 1, ART_LIGHT_GREY);
        }
        const int track_y = low ? 62 : 110, track_h = low ? 5 : 9, centre = low ? 21 : 38;
        meter.fill(3, track_y - 1, meter.w - 6, track_h + 2, ART_GREY);
        meter.fill(4, track_y, meter.w - 8, track_h, ART_SHADOW);
        meter.fill(centre, track_y - (low ? 2 : 3), 1, track_h + (low ? 4 : 6), ART_YELLOW);
        if (!low) t.text(meter, SANS_BOLD, 9, "AIM", centre, 129, ART_LIGHT_GREY);
        out.add("art\\kick" + ext, meter, pal);
        Canvas bar(well_w, well_h);
        for (int y = 0; y < well_h; ++y) {
            const int zone = y * 4 / well_h;
            const int colour[4] = {120, 121, 116, ART_GREEN};
            bar.fill(0, y, well_w, 1, colour[zone]);
            bar.set(0, y, ART_LIGHT_GREY);
        }
        out.add("art\\kickv" + ext, bar, pal);
        Canvas needle(low ? 18 : 32, track_h);
        for (int x = 0; x < needle.w; ++x)
            for (int y = 0; y < needle.h; ++y)
                needle.set(x, y, y == 0 || y == needle.h - 1 ? 126 : (x * 3 / needle.w == 2 ? 124 : 125));
        out.add("art\\kickh" + ext, needle, pal);

        // The helmets of every team: right-facing home helmets (shelm, rhelm) in 128-135,
        // left-facing away helmets (lhelm, thelm) in 136-143; thelm without the stripe.
        const int hw = 64 / k, hh = 52 / k;
        for (int team = 0; team < TEAMS; ++team) {
            const Palette hp = helmet_palette(team);
            char name[32];
            const struct {
                const char* stem;
                int first;
                bool left, stripe;
            } kinds[] = {{"shelm", ART_HOME_HELMET, false, true},
                         {"rhelm", ART_HOME_HELMET, false, true},
                         {"lhelm", ART_AWAY_HELMET, true, true},
                         {"thelm", ART_AWAY_HELMET, true, false}};
            for (const auto& kind : kinds) {
                std::snprintf(name, sizeof name, "art\\%s%02d%c.pcx", kind.stem, team, size);
                out.add(name, helmet(hw, hh, kind.first, kind.left, kind.stripe), hp);
            }
        }
    }
}

}  // namespace

Palette match_art_palette() {
    Palette p;
    p[0] = {0, 0, 0};
    const Rgb hud[16] = {{10, 10, 18},   {60, 62, 74},  {130, 132, 144}, {220, 222, 230}, {14, 22, 58},  {28, 44, 104},
                         {255, 214, 60}, {46, 70, 150}, {92, 122, 206},  {170, 186, 236}, {222, 44, 30}, {110, 14, 10},
                         {20, 90, 36},   {70, 180, 80}, {180, 120, 30},  {250, 200, 100}};
    for (int i = 0; i < 16; ++i) p[96 + i] = hud[i];
    // The diagram families, light to dark: white, yellow, red, blue.
    const Rgb families[4][4] = {{{255, 255, 255}, {200, 200, 200}, {140, 140, 140}, {80, 80, 80}},
                                {{255, 240, 80}, {220, 190, 40}, {170, 140, 20}, {110, 90, 10}},
                                {{255, 110, 90}, {230, 60, 40}, {170, 30, 20}, {100, 15, 10}},
                                {{120, 200, 255}, {60, 150, 240}, {30, 100, 190}, {15, 55, 120}}};
    for (int f = 0; f < 4; ++f)
        for (int s = 0; s < 4; ++s) p[ART_FAMILY_FIRST + 4 * f + s] = families[f][s];
    palette_ramp(p, 128, 15, {40, 40, 44}, {200, 200, 206});
    p[ART_LIGHT_TEXT] = {255, 246, 220};
    p[ART_WHITE] = {255, 255, 255};
    return p;
}

Palette helmet_palette(int32_t team_id) {
    Palette p = match_art_palette();
    // A colour of its own for every team, and a second one for the stripe.
    const double hue = std::fmod(team_id * 47.0 + (team_id % 3) * 13.0, 360.0);
    const double sat = 0.55 + 0.1 * (team_id % 4);
    Rgb shades[8];
    for (int s = 0; s < 5; ++s) shades[s] = hsv(hue, sat, 0.3 + 0.16 * s);
    const bool gold_stripe = team_id % 2 == 0;
    shades[5] = gold_stripe ? Rgb{240, 200, 90} : Rgb{245, 245, 245};
    shades[6] = gold_stripe ? Rgb{170, 130, 40} : Rgb{180, 180, 185};
    shades[7] = {190, 190, 196};
    for (int s = 0; s < 8; ++s) p[ART_HOME_HELMET + s] = p[ART_AWAY_HELMET + s] = shades[s];
    return p;
}

std::vector<NamedPicture> match_pictures() {
    std::vector<NamedPicture> list;
    Out out{&list};
    Typesetter t;
    const Palette pal = match_art_palette();
    scoreboard_pictures(t, out, pal);
    clock_pictures(t, out, pal);
    marker_pictures(t, out, pal);
    notice_pictures(t, out, pal);
    return list;
}

namespace {
bool write_match_art(const Context& ctx) {
    bool ok = true;
    for (const NamedPicture& p : match_pictures())
        ok = ok && !p.image.empty() && ctx.write(match_file(p.name), p.image);
    return ok;
}
}  // namespace

}  // namespace kit

KIT_STEP("match_art", kit::write_match_art);
