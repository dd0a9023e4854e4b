// The art of the Trade and Depth Chart screens: the trade's block files for each art era (the
// background, the sliding list panel and title, the group box's highlight, the seven balance
// meters, the team chooser pop-up, the bar buttons), the depth chart's block file (the field, the
// three panels, the chooser pop-up, each unit's hot-spot marks, the default face, the bar
// buttons), and the small helmets of every team, which share one palette: entries 1-15 the
// interface colours, 16-95 the helmets' colours.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "datakit/art_tools.h"
#include "datakit/blkf_writer.h"
#include "datakit/front_art.h"
#include "datakit/kit.h"
#include "datakit/pcx_writer.h"
#include "datakit/screen_art.h"
#include "front/team_catalog.h"
#include "front/ui.h"

namespace kit {
namespace {

constexpr int HELMET_W = 48;
constexpr int HELMET_H = 40;

// A steel panel with a gold rim, darkening downwards.
void panel(Canvas& c, int x, int y, int w, int h, int r = 10) {
    rounded(c, x, y, w, h, r, gold(13));
    rounded(c, x + 2, y + 2, w - 4, h - 4, r - 1, gold(7));
    rounded(c, x + 3, y + 3, w - 6, h - 6, r - 2, steel(6));
    for (int j = 3; j < h - 3; ++j)
        for (int i = 3; i < w - 3; ++i)
            if (c.at(x + i, y + j) == steel(6)) c.set(x + i, y + j, steel(6 - (j * 4) / std::max(1, h)));
}

// A sunken well for a list or a box.
void well(Canvas& c, int x, int y, int w, int h) {
    rounded(c, x, y, w, h, 4, steel(1));
    for (int i = 2; i < w - 2; ++i) c.set(x + i, y + h - 1, steel(9));
}

Canvas title(Typesetter& ts, const std::string& text, int w, int h) {
    Canvas c(w, h);
    panel(c, 0, 0, w, h, 8);
    ts.text(c, SERIF, h * 6 / 10, text, w / 2, h * 7 / 10, gold(17), SHADOW, 2);
    return c;
}

// A bar button of six frames: at rest, highlighted, pressed, lit.
Canvas bar_button(Typesetter& ts, int face_x, const std::string& label) {
    return bar_button_strip(face_x, true, [&](Canvas& c, int top, int text, int shade) {
        ts.text(c, BOLD, label.size() > 9 ? 9 : 11, label, face_x + 37, top + 31, text, shade, 1);
    });
}

Canvas panel_button(Typesetter& ts, int w, int fh, const std::string& label) {
    Canvas c(w, fh * 3);
    for (int f = 0; f < 3; ++f) {
        const int top = f * fh + (f == 2 ? 2 : 0);
        rounded(c, 1, top + 1, w - 2, fh - 4, 8, f == 1 ? gold(17) : steel(12));
        rounded(c, 3, top + 3, w - 6, fh - 8, 6, f == 0 ? steel(7) : f == 1 ? gold(12) : gold(7));
        ts.text(c, BOLD, 11, label, w / 2, top + fh / 2 + 3, f == 1 ? steel(1) : FRONT_WHITE, f == 1 ? -1 : SHADOW, 1);
    }
    return c;
}

// --- the small helmets ---------------------------------------------------------------------------

// The helmets' colours: eight ramps of ten shades from entry 16 on.
enum HelmetRamp : int { HR_RED, HR_BLUE, HR_GREEN, HR_GOLD, HR_ORANGE, HR_PURPLE, HR_SILVER, HR_BROWN, HR_COUNT };
constexpr int HELMET_FIRST = 16;
constexpr int HELMET_SHADES = 10;
int helmet_colour(int ramp, int shade) { return HELMET_FIRST + HELMET_SHADES * ramp + clampi(shade, 0, 9); }

Palette helmet_palette() {
    Palette p = front_palette();
    const Rgb ramps[HR_COUNT][3] = {
        {{40, 4, 6}, {180, 24, 30}, {255, 170, 160}},     {{4, 10, 40}, {30, 60, 170}, {170, 200, 255}},
        {{4, 30, 10}, {30, 130, 50}, {170, 240, 170}},    {{60, 40, 4}, {215, 165, 30}, {255, 240, 170}},
        {{60, 20, 2}, {230, 110, 20}, {255, 210, 150}},   {{24, 6, 40}, {110, 40, 160}, {220, 180, 255}},
        {{30, 30, 34}, {150, 150, 160}, {250, 250, 255}}, {{30, 14, 4}, {120, 66, 26}, {225, 170, 110}},
    };
    for (int r = 0; r < HR_COUNT; ++r) {
        palette_ramp(p, helmet_colour(r, 0), 5, ramps[r][0], ramps[r][1]);
        palette_ramp(p, helmet_colour(r, 4), 6, ramps[r][1], ramps[r][2]);
    }
    return p;
}

// A helmet facing right: the shell lit from the upper left in its ramp, a stripe over the crown,
// the ear hole and the face mask.
Canvas small_helmet(int shell, int stripe, int mask) {
    Canvas c(HELMET_W, HELMET_H);
    const double cx = HELMET_W * 0.44, cy = HELMET_H * 0.56, rx = HELMET_W * 0.40, ry = HELMET_H * 0.50;
    for (int y = 0; y < HELMET_H; ++y)
        for (int x = 0; x < HELMET_W; ++x) {
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy > 1.0 || dy > 0.66 || (dx > 0.40 && dy > -0.06)) continue;
            const double light = std::clamp(0.62 - 0.35 * dx - 0.55 * dy - 0.25 * (dx * dx + dy * dy), 0.0, 0.999);
            int colour = helmet_colour(shell, 1 + int(light * 9));
            if (stripe >= 0 && std::fabs(dy + 0.55 + 0.35 * dx * dx) < 0.09) colour = helmet_colour(stripe, 8);
            c.set(x, y, colour);
        }
    fill_ellipse(c, cx + rx * 0.05, cy + ry * 0.14, 2.0, 2.0, helmet_colour(shell, 0));
    const int mx0 = int(cx + rx * 0.40), mx1 = std::min(HELMET_W - 1, int(cx + rx * 1.18));
    for (const double level : {0.10, 0.40}) c.fill(mx0, int(cy + ry * level), mx1 - mx0 + 1, 2, helmet_colour(mask, 6));
    c.fill(mx1 - 1, int(cy + ry * 0.02), 2, int(ry * 0.52), helmet_colour(mask, 5));
    return c;
}

Canvas team_helmet(int team) {
    // The shell's ramp and the stripe's from the team's place in the catalogue.
    const int shell = (team * 5 + team / 7) % (HR_COUNT - 1);
    const int stripe = (shell + 2 + team % 3) % HR_COUNT;
    return small_helmet(shell, team % 4 == 3 ? -1 : stripe, team % 2 ? HR_SILVER : HR_GOLD);
}

// --- the trade screen ----------------------------------------------------------------------------

Canvas trade_background() {
    Canvas c(640, 480);
    // A night sky over the stadium's lights, a floor of dark steel under the meter.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            int s = 1 + y * 7 / 480 + ((x * 7 + y * 3) % 41 == 0 ? 2 : 0);
            c.set(x, y, night(s));
        }
    for (int k = 0; k < 8; ++k) {
        const int x = 30 + k * 84;
        for (int i = -5; i <= 5; ++i)
            for (int j = 0; j < 4; ++j) c.set(x + i, 2 + j, (i + j) % 2 ? gold(18) : FRONT_WHITE);
    }
    return c;
}

// The list panel behind both sides: a well for each side's list and group box, the helmets'
// stage in the middle with a nameplate on each side.
Canvas trade_panel(Typesetter& ts) {
    const int w = 612, h = 364;
    Canvas c(w, h);
    panel(c, 0, 0, w, h);
    well(c, 34, 2, 174, 24);    // side 0's group box at (52, 52)
    well(c, 4, 30, 604, 74);    // side 0's list at (20, 82)
    well(c, 34, 224, 174, 24);  // side 1's group box at (52, 274)
    well(c, 4, 252, 604, 106);  // side 1's list at (20, 304)
    // The nameplates and the offered players' columns under them.
    for (const int x : {14, 430}) {
        rounded(c, x, 94, 168, 126, 8, steel(3));
        rounded(c, x + 4, 98, 160, 22, 6, steel(8));
    }
    ts.text(c, PLAIN, 9, "OFFERED", 98, 216, gold(14), -1);
    ts.text(c, PLAIN, 9, "OFFERED", 514, 216, gold(14), -1);
    rounded(c, 212, 108, 188, 114, 10, night(3));
    return c;
}

// The balance: a beam over a fulcrum, tilted for meter index k (3 level); the helmets stand on
// its ends.
Canvas meter(int k) {
    static constexpr int OFF[2][7] = {{-23, -25, -30, -35, -36, -37, -38}, {-38, -37, -36, -35, -30, -25, -23}};
    const int w = 176, h = 72;
    Canvas c(w, h);
    const double y0 = OFF[0][k] + HELMET_H + 1.5, y1 = OFF[1][k] + HELMET_H + 1.5;
    const double x0 = 24, x1 = 150;
    // The fulcrum: a gold wedge on a steel base.
    for (int y = 30; y < 62; ++y) {
        const int half = (y - 26) / 2;
        for (int x = 87 - half; x <= 87 + half; ++x) c.set(x, y, gold(8 + (x - 87 + half) * 8 / std::max(1, 2 * half)));
    }
    rounded(c, 52, 60, 72, 10, 4, steel(9));
    rounded(c, 54, 61, 68, 6, 3, steel(13));
    fill_ellipse(c, 87.5, 30, 5, 5, gold(17));
    // The beam through both ends, thick enough to read, with platforms under the helmets.
    for (int x = 2; x < w - 2; ++x) {
        const double t = (x - x0) / (x1 - x0);
        const int y = int(std::lround(y0 + (y1 - y0) * t));
        for (int j = 0; j < 4; ++j) c.set(x, y + j, j == 0 ? gold(18) : gold(14 - 2 * j));
    }
    for (int side = 0; side < 2; ++side) {
        const int cx = side == 0 ? 24 : 150;
        const int y = int(std::lround(side == 0 ? y0 : y1));
        rounded(c, cx - 22, y - 2, 44, 5, 2, steel(14));
    }
    // Where the beam stands level.
    c.fill(84, 66, 8, 2, k == 3 ? FRONT_GOLD : steel(6));
    return c;
}

Canvas group_highlight() {
    Canvas c(172, 22);
    rounded(c, 0, 0, 172, 22, 5, gold(16));
    rounded(c, 2, 2, 168, 18, 4, 0);
    return c;
}

Canvas chooser_panel(Typesetter& ts) {
    Canvas c(180, 250);
    panel(c, 0, 0, 180, 250);
    ts.text(c, BOLD, 12, "CHOOSE A TEAM", 90, 20, gold(17), SHADOW, 1);
    well(c, 14, 26, 152, 208);
    return c;
}

Canvas trade_picture(Typesetter& ts, const std::string& n) {
    const int face3 = button_layout[3][0].hit_x - button_layout[3][0].x;
    if (n == "scn26.pcx") return trade_background();
    if (n == "s26n00.pcx") return trade_panel(ts);
    if (n == "s26t00.pcx") return title(ts, "TRADE", 172, 44);
    if (n == "xt0000.pcx") return group_highlight();
    if (n.size() == 9 && n.compare(0, 3, "bar") == 0 && n[3] == '0' && n[4] >= '0' && n[4] <= '6')
        return meter(n[4] - '0');
    if (n == "s26p00.pcx") return chooser_panel(ts);
    if (n == "s26p01b1.pcx") return panel_button(ts, 64, 32, "OK");
    if (n == "s26p01b2.pcx") return panel_button(ts, 64, 32, "CANCEL");
    if (n == "s26b01.pcx") return bar_button(ts, face3, "CHOOSE TEAM");
    if (n == "s26b02.pcx") return bar_button(ts, face3, "TRADE");
    if (n == "s26b03.pcx") return bar_button(ts, face3, "BACK");
    return Canvas(0, 0);
}

// --- the depth chart -----------------------------------------------------------------------------

// The field seen from above: the line of scrimmage between the two rows of hot spots.
Canvas depth_background() {
    Canvas c(640, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const double dx = (x - 320) / 380.0, dy = (y - 260) / 300.0;
            const int fade = int((dx * dx + dy * dy) * 6);
            const int stripe = (y / 30) % 2;
            int colour = grass(clampi(8 - stripe - fade, 0, 19));
            if (y % 60 == 0 && y > 150) colour = grass(clampi(15 - fade, 3, 19));
            if ((x == 250 || x == 390) && y % 12 < 4 && y > 150) colour = grass(clampi(14 - fade, 3, 19));
            c.set(x, y, colour);
        }
    // The line of scrimmage.
    for (int x = 40; x < 600; ++x) c.set(x, 270, gold(14)), c.set(x, 271, gold(9));
    return c;
}

Canvas detail_panel() {
    Canvas c(326, 134);
    panel(c, 0, 0, 326, 134);
    rounded(c, 140, 8, 178, 20, 6, steel(2));
    well(c, 8, 40, 310, 58);
    return c;
}

Canvas list_panel(Typesetter& ts) {
    Canvas c(174, 152);
    panel(c, 0, 0, 174, 152);
    ts.text(c, BOLD, 11, "DEPTH", 87, 22, gold(17), SHADOW, 1);
    well(c, 3, 30, 168, 114);
    return c;
}

Canvas face_panel() {
    Canvas c(110, 130);
    panel(c, 0, 0, 110, 130);
    well(c, 7, 8, 54, 64);
    return c;
}

Canvas insert_panel(Typesetter& ts) {
    Canvas c(312, 200);
    panel(c, 0, 0, 312, 200);
    ts.text(c, BOLD, 12, "INSERT WHICH PLAYER?", 156, 24, gold(17), SHADOW, 1);
    well(c, 4, 34, 304, 158);
    return c;
}

// A hot spot's mark for a unit: offence players as circles, defence as crosses, special teams as
// squares; the highlight a lit frame around it.
Canvas spot_mark(int unit, bool lit) {
    Canvas c(72, 40);
    if (lit) {
        rounded(c, 0, 0, 72, 40, 8, gold(18));
        rounded(c, 3, 3, 66, 34, 6, 0);
        for (int x = 6; x < 66; ++x) c.set(x, 1, FRONT_WHITE);
    }
    const int shade = unit == 0 ? gold(15) : unit == 1 ? red(13) : steel(15);
    const int dark = unit == 0 ? gold(6) : unit == 1 ? red(5) : steel(4);
    if (unit == 0) {
        ring(c, 36, 20, 13, 9, dark);
        ring(c, 35, 19, 13, 9, shade);
    } else if (unit == 1) {
        for (int k = -11; k <= 11; ++k)
            for (int t = -2; t <= 2; ++t) {
                c.set(36 + k + t + 1, 20 + k + 1, dark), c.set(36 + k + t + 1, 20 - k + 1, dark);
                c.set(36 + k + t, 20 + k, shade), c.set(36 + k + t, 20 - k, shade);
            }
    } else {
        rounded(c, 25, 9, 24, 24, 3, dark);
        rounded(c, 24, 8, 24, 24, 3, shade);
        rounded(c, 28, 12, 16, 16, 2, 0);
    }
    return c;
}

Canvas default_face() {
    Canvas c(FACE_WIDTH, FACE_HEIGHT);
    c.fill(0, 0, FACE_WIDTH, FACE_HEIGHT, steel(3));
    fill_ellipse(c, 24, 22, 12, 14, grey(9));
    fill_ellipse(c, 24, 58, 22, 16, grey(7));
    fill_ellipse(c, 24, 21, 9, 11, grey(11));
    return c;
}

Canvas depth_picture(Typesetter& ts, const std::string& n) {
    const int face4 = button_layout[4][0].hit_x - button_layout[4][0].x;
    if (n == "scn10.pcx") return depth_background();
    if (n == "s10n00.pcx") return detail_panel();
    if (n == "s10n01.pcx") return list_panel(ts);
    if (n == "s10n02.pcx") return face_panel();
    if (n == "s10n03.pcx") return insert_panel(ts);
    if (n.size() == 11 && n.compare(0, 4, "s10a") == 0 && n[4] >= 'a' && n[4] <= 'c')
        return spot_mark(n[4] - 'a', n[6] == '1');
    if (n == "defface.pcx") return default_face();
    if (n == "s10b01.pcx") return bar_button(ts, face4, "OFFENSE");
    if (n == "s10b02.pcx") return bar_button(ts, face4, "DEFENSE");
    if (n == "s10b03.pcx") return bar_button(ts, face4, "SPECIAL TEAMS");
    if (n == "s10b04.pcx") return bar_button(ts, face4, "BACK");
    return Canvas(0, 0);
}

std::vector<uint8_t> image_of(const Canvas& c) { return pcx_image(c.px.data(), c.w, c.h, front_palette()); }

bool write_trade_depth_art(const Context& ctx) {
    ui_init_button_layout();
    Typesetter ts;
    if (!ts.ok()) return false;
    for (ScreenBlockFile& f : screen_block_files()) {
        const std::string name = lower(f.name);
        const bool trade = name.find("scn26") != std::string::npos;
        const bool depth = name.find("scn10.blk") != std::string::npos;
        if (!trade && !depth) continue;
        for (BlkfEntry& e : f.entries) {
            const std::string n = lower(e.name);
            const Canvas c = trade ? trade_picture(ts, n) : depth_picture(ts, n);
            if (c.w > 0) e.data = image_of(c);
        }
        const std::vector<uint8_t> image = blkf_image(f.entries);
        if (image.empty() || !ctx.write(f.name, image)) return false;
    }
    // The small helmets: one generic leather helmet for 1932, one per team in the later eras.
    const Palette hp = helmet_palette();
    auto write_helmet = [&](const std::string& path, const Canvas& c) {
        return ctx.write(path, pcx_image(c.px.data(), c.w, c.h, hp));
    };
    if (!write_helmet("front\\helm\\helmet\\sma\\1932\\GENEHMXS.pcx", small_helmet(HR_BROWN, -1, HR_SILVER)))
        return false;
    for (int team = 8; team < CATALOG_REAL_TEAMS; ++team) {
        char code[5];
        team_catalog_art_code(team, code);
        const char* era = team <= 20 ? "1950" : team <= 46 ? "1968" : "1997";
        const std::string path = std::string("front\\helm\\helmet\\sma\\") + era + "\\" + code + "hmxs.pcx";
        if (!write_helmet(path, team_helmet(team))) return false;
    }
    return true;
}

}  // namespace

KIT_STEP("screens_trade_depth", write_trade_depth_art);

}  // namespace kit
