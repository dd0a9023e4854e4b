// The art of the Pre Season and User Set Up screens: their block files ("scn01NN.blk" per art
// era and "scn15.blk", with the bar buttons the screens' plates carry), the medium helmets of every
// team below "front\helm\helmet\med\" and the five-frame turning helmets below "front\helm\anim\".
// Helmets use palette entries 16-63 only; the screens move them where they need them.
#include <algorithm>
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

namespace kit {
namespace {

constexpr double PI = 3.14159265358979323846;
// The helmet colours: the shell in 16-39 (dark to light), the stripe in 40-47, the face mask in
// 48-55 and the outline in 56-63.
constexpr int SHELL = 16;
constexpr int SHELL_SHADES = 24;
constexpr int STRIPE = 40;
constexpr int MASK = 48;
constexpr int OUTLINE = 56;
constexpr int HELMET_FRAMES = 5;

std::string upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

Rgb hsv_colour(double h, double s, double v) {
    const UnitRgb u = hsv_unit(h, s, v);
    auto to = [](double channel) { return uint8_t(clampi(int(channel * 255.0 + 0.5), 0, 255)); };
    return {to(u.r), to(u.g), to(u.b)};
}

// The palette of a team's helmet pictures: the front palette with the team's colours in 16-63.
// The generic 1932 set (team -1) is a plain leather brown.
Palette helmet_colours(int team) {
    Palette p = front_palette();
    const double hue = team < 0 ? 25.0 : std::fmod(team * 47.0 + (team % 3) * 13.0, 360.0);
    const double sat = team < 0 ? 0.6 : 0.55 + 0.1 * (team % 4);
    for (int s = 0; s < SHELL_SHADES; ++s) p[SHELL + s] = hsv_colour(hue, sat, 0.18 + 0.8 * s / (SHELL_SHADES - 1));
    const bool gold_stripe = team >= 0 && team % 2 == 0;
    for (int s = 0; s < 8; ++s) {
        const double v = 0.45 + 0.075 * s;
        p[STRIPE + s] = gold_stripe ? hsv_colour(45, 0.65, v) : hsv_colour(0, 0, v);
        p[MASK + s] = hsv_colour(220, 0.05, 0.35 + 0.08 * s);
        p[OUTLINE + s] = hsv_colour(hue, sat * 0.6, 0.06 + 0.02 * s);
    }
    return p;
}

// A helmet seen from the side facing right, turned by `turn` (0 side view, towards 1 seen from
// behind), its shell `w` wide and `h` high, centred at (cx, cy) of the canvas.
void draw_helmet(Canvas& c, double cx, double cy, double w, double h, double turn, bool stripe, bool facing_left) {
    const double squash = std::max(0.18, std::cos(turn * PI / 2 * 0.9));
    const double rx = w / 2 * squash, ry = h / 2;
    for (int y = int(cy - ry) - 2; y <= int(cy + ry) + 2; ++y) {
        for (int x = int(cx - rx) - 2; x <= int(cx + rx) + 2; ++x) {
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (facing_left) dx = -dx;
            const double d = dx * dx + dy * dy;
            if (d > 1.0 || dy > 0.7) continue;
            // The face opening at the front below the brim, gone as the helmet turns away.
            const bool open = turn < 0.5 && dx > 0.35 && dy > -0.05;
            if (open) continue;
            if (d > 0.88 || dy > 0.64) {
                c.set(x, y, OUTLINE + 1);
                continue;
            }
            const double nz = std::sqrt(std::max(0.0, 1.0 - d));
            const double light = std::clamp(0.55 - 0.3 * dx - 0.45 * dy + 0.35 * nz - 0.25 * turn, 0.0, 0.999);
            int colour = SHELL + int(light * SHELL_SHADES);
            if (stripe && std::fabs(dx - 0.05 * dy) < 0.11 && dy < 0.55) colour = STRIPE + clampi(int(light * 8), 0, 7);
            // A highlight spot.
            if (std::hypot(dx + 0.3, dy + 0.45) < 0.12) colour = SHELL + SHELL_SHADES - 1;
            c.set(x, y, colour);
        }
    }
    if (turn >= 0.5) return;
    // The ear hole and the face mask in front of the opening.
    const double side = facing_left ? -1 : 1;
    const double er = std::max(1.5, w * 0.045 * squash);
    fill_ellipse(c, cx - side * rx * 0.02, cy + ry * 0.1, er, er * 1.2, OUTLINE + 2);
    const int thick = std::max(2, int(h / 28));
    const double x0 = cx + side * rx * 0.35, x1 = cx + side * rx * 1.12;
    for (const double level : {0.1, 0.38, 0.62}) {
        const int y = int(cy + ry * level);
        for (int x = int(std::min(x0, x1)); x <= int(std::max(x0, x1)); ++x)
            for (int t = 0; t < thick; ++t) c.set(x, y + t, MASK + (t == 0 ? 6 : 3));
    }
    for (int y = int(cy + ry * 0.0); y <= int(cy + ry * 0.66); ++y)
        for (int t = 0; t < thick; ++t) c.set(int(x1) - int(side) * t, y, MASK + 5);
}

std::vector<uint8_t> packed(const Canvas& c, const Palette& p) { return packed_pcx_image(c.px.data(), c.w, c.h, p); }
std::vector<uint8_t> plain(const Canvas& c, const Palette& p) { return pcx_image(c.px.data(), c.w, c.h, p); }

// --- helmets -----------------------------------------------------------------------------------------

constexpr int MED_W = 100;
constexpr int MED_H = 84;

Canvas medium_helmet(int team, bool home) {
    Canvas c(MED_W, MED_H);
    // The home helmet looks left at the away team, the away helmet right.
    draw_helmet(c, MED_W / 2.0 - (home ? -4 : 4), MED_H / 2.0 + 2, 86, 74, 0.0, team >= 0, home);
    return c;
}

// The turning helmet's frames: frame 4 stands at rest (its picture is placed so that it stands on
// y 416, the helmet high in its picture over the wheel's plaque), frames 3 to 0 turn away.
// Frame k is shown at its own place; each picture puts the helmet where the resting one is.
struct FramePlace {
    int x, y;
};
constexpr FramePlace LEFT_FRAMES[HELMET_FRAMES] = {{0, 100}, {40, 90}, {20, 80}, {0, 60}, {0, 86}};
constexpr FramePlace RIGHT_FRAMES[HELMET_FRAMES] = {{484, 100}, {414, 90}, {364, 80}, {350, 60}, {450, 86}};
constexpr int REST_H = 330;  // 416 - 86

std::vector<Canvas> turning_helmet(int team, bool left) {
    // The helmet's centre on the screen at rest.
    const double centre_x = left ? 148 : 492, centre_y = 178;
    std::vector<Canvas> frames;
    for (int k = 0; k < HELMET_FRAMES; ++k) {
        const FramePlace at = left ? LEFT_FRAMES[k] : RIGHT_FRAMES[k];
        const int w = k == 4 ? (left ? 280 : 190) : 260;
        const int h = k == 4 ? REST_H : 200;
        Canvas c(w, h);
        const double turn = (4 - k) / 4.0;
        const double size = 1.0 - 0.1 * (4 - k);
        const double hx = centre_x - at.x, hy = centre_y - at.y;
        draw_helmet(c, std::min(hx, double(w) - 80 * size - 4), std::min(hy, double(h) - 64 * size - 4), 160 * size,
                    128 * size, turn, team >= 0, !left);
        frames.push_back(std::move(c));
    }
    return frames;
}

std::vector<uint8_t> helmet_block(int team, bool left) {
    const Palette p = helmet_colours(team);
    std::vector<BlkfEntry> entries;
    int k = 0;
    for (const Canvas& c : turning_helmet(team, left)) {
        const std::string name = std::string("hlm") + (left ? 'l' : 'r') + char('0' + k++) + ".prx";
        entries.push_back({name, packed(c, p)});
    }
    return blkf_image(entries);
}

bool write_helmets(const Context& ctx) {
    static constexpr const char* MED_DIGITS[4] = {"32", "50", "68", "97"};
    // The 1932 teams share one generic set.
    for (int home = 0; home < 2; ++home) {
        const std::string name = std::string("front\\helm\\helmet\\med\\1932\\gn32hmt") + (home ? "r" : "l") + ".pcx";
        if (!ctx.write(name, plain(medium_helmet(-1, home != 0), helmet_colours(-1)))) return false;
    }
    for (int left = 0; left < 2; ++left) {
        const char side = left ? 'l' : 'r';
        const std::string name = std::string("front\\helm\\anim\\96") + side + "\\gn32" + side + ".blk";
        if (!ctx.write(name, helmet_block(-1, left != 0))) return false;
    }
    for (int team = 8; team < CATALOG_REAL_TEAMS; ++team) {
        char code[5] = "";
        team_catalog_art_code(team, code);
        const int era = team_catalog[team].era;
        for (int home = 0; home < 2; ++home) {
            char name[64];
            std::snprintf(name, sizeof name, "front\\helm\\helmet\\med\\19%s\\%.4shmt%c.pcx",
                          MED_DIGITS[clampi(era, 0, 3)], code, home ? 'r' : 'l');
            if (!ctx.write(name, plain(medium_helmet(team, home != 0), helmet_colours(team)))) return false;
        }
        const char* folder = team <= 20 ? "50" : team <= 46 ? "68" : "96";
        for (int left = 0; left < 2; ++left) {
            const char side = left ? 'l' : 'r';
            char name[64];
            std::snprintf(name, sizeof name, "front\\helm\\anim\\%s%c\\%.4s%c.blk", folder, side, code, side);
            if (!ctx.write(name, helmet_block(team, left != 0))) return false;
        }
    }
    return true;
}

// --- Pre Season ---------------------------------------------------------------------------------------

// A rounded frame: the ring between the outer box and the inner one stays, the inside is clear.
void rounded_ring(Canvas& c, int x, int y, int w, int h, int r, int thick, int colour) {
    Canvas outer(w, h), inner(w, h);
    rounded(outer, 0, 0, w, h, r, 1);
    rounded(inner, thick, thick, w - 2 * thick, h - 2 * thick, std::max(1, r - thick), 1);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (outer.at(i, j) && !inner.at(i, j)) c.set(x + i, y + j, colour);
}

Canvas panel(int w, int h) {
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) c.set(x, y, steel(2 + (y * 4) / std::max(1, h)));
    for (int k = 0; k < 3; ++k) {
        for (int x = k; x < w - k; ++x) c.set(x, k, gold(14 - 3 * k)), c.set(x, h - 1 - k, gold(8 - 2 * k));
        for (int y = k; y < h - k; ++y) c.set(k, y, gold(14 - 3 * k)), c.set(w - 1 - k, y, gold(8 - 2 * k));
    }
    return c;
}

// The background: the floodlit stadium under a darker sky, a stage under each wheel.
Canvas preseason_background(int art_era) {
    Canvas c(640, 480);
    stadium(c, 250);
    // Two stages for the wheels and the strip for the labels.
    for (int w = 0; w < 2; ++w) {
        const int x0 = w == 0 ? 8 : 352;
        for (int y = 340; y < 384; ++y)
            for (int x = x0; x < x0 + 280; ++x) c.set(x, y, steel(1 + (y - 340) / 12));
        for (int x = x0; x < x0 + 280; ++x) c.set(x, 340, gold(12)), c.set(x, 383, gold(6));
    }
    // The era tint along the top: sepia, dusk, night.
    const int tint = art_era == 0 ? RAMP_LEATHER : art_era == 1 ? RAMP_RED : RAMP_NIGHT;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 640; ++x) c.set(x, y, front_ramp(FrontRamp(tint), 6 + y));
    return c;
}

// A plaque of an era: a frame of the era's metal, open in the middle, the years on top.
Canvas plaque(Typesetter& ts, int era, bool right) {
    static constexpr const char* YEARS[3] = {"1932", "1950", "1968 - 1997"};
    const FrontRamp metal = era == 0 ? RAMP_LEATHER : era == 1 ? RAMP_GREY : RAMP_GOLD;
    Canvas c(264, 226);
    rounded_ring(c, 0, 0, 264, 226, 18, 9, front_ramp(metal, 8));
    rounded_ring(c, 2, 2, 260, 222, 16, 3, front_ramp(metal, 15));
    rounded_ring(c, 7, 7, 250, 212, 12, 2, front_ramp(metal, 4));
    // The caption plate.
    rounded(c, 62, 0, 140, 26, 8, front_ramp(metal, 6));
    rounded(c, 64, 2, 136, 22, 7, front_ramp(metal, 12));
    ts.text(c, BOLD, 14, YEARS[era], 132, 19, FRONT_WHITE, front_ramp(metal, 2), 1);
    ts.text(c, PLAIN, 9, right ? "HOME" : "AWAY", 132, 220, FRONT_WHITE, -1);
    return c;
}

Canvas arrow(bool forward, bool lit) {
    Canvas c(26, 22);
    rounded(c, 0, 0, 26, 22, 6, lit ? gold(17) : steel(12));
    rounded(c, 2, 2, 22, 18, 5, lit ? gold(11) : steel(5));
    for (int i = 0; i < 10; ++i) {
        for (int j = -i / 2; j <= i / 2; ++j) {
            const int x = forward ? 17 - i : 8 + i;
            c.set(x, 11 + j, lit ? FRONT_WHITE : 252);
        }
    }
    return c;
}

Canvas title(Typesetter& ts) {
    Canvas c(312, 44);
    rounded(c, 0, 0, 312, 44, 10, steel(2));
    rounded_ring(c, 0, 0, 312, 44, 10, 2, gold(12));
    ts.text(c, SERIF, 28, "PRE SEASON", 156, 33, gold(17), 47, 2);
    return c;
}

Canvas centre(Typesetter& ts) {
    Canvas c(118, 118);
    fill_ellipse(c, 59, 59, 56, 56, gold(9));
    fill_ellipse(c, 59, 59, 51, 51, steel(3));
    ts.text(c, SERIF, 40, "VS", 59, 73, gold(17), 47, 2);
    ts.text(c, PLAIN, 9, "R: AT RANDOM", 59, 96, 252);
    return c;
}

// Label strip n: the full names of teams 10n to 10n + 9, one frame each, on colours 1-15.
constexpr int LABEL_W = 260;
constexpr int LABEL_H = 30;
Canvas labels(Typesetter& ts, int n) {
    const int frames = n == 7 ? 7 : 10;
    Canvas c(LABEL_W, LABEL_H * frames);
    for (int f = 0; f < frames; ++f) {
        const int team = 10 * n + f;
        if (team >= CATALOG_REAL_TEAMS) break;
        std::string name = upper(team_catalog[team].full_name);
        int size = 17;
        while (size > 10 && ts.width(BOLD, size, name) > LABEL_W - 8) --size;
        ts.text(c, BOLD, size, name, LABEL_W / 2, f * LABEL_H + 21, 1, 12, 1);
    }
    return c;
}

// --- User Set Up --------------------------------------------------------------------------------------

Canvas userset_background() {
    Canvas c(640, 480);
    stadium(c, 230);
    for (int y = 0; y < 417; ++y)
        for (int x = 0; x < 640; ++x)
            if ((x + y) % 2 == 0 && y > 20) c.set(x, y, steel(1));
    return c;
}

Canvas button3(Typesetter& ts, int w, int h, const std::string& label) {
    Canvas c(w, h * 3);
    for (int f = 0; f < 3; ++f) {
        const int top = f * h + (f == 2 ? 1 : 0);
        rounded(c, 1, top + 1, w - 2, h - 3, 6, f == 0 ? steel(12) : gold(17));
        rounded(c, 3, top + 3, w - 6, h - 7, 4, f == 0 ? steel(6) : f == 1 ? gold(13) : gold(9));
        ts.text(c, BOLD, 12, label, w / 2, top + h / 2 + 4, f == 1 ? steel(1) : FRONT_WHITE, f == 1 ? -1 : 47, 1);
    }
    return c;
}

Canvas control_panel(Typesetter& ts) {
    Canvas c = panel(400, 380);
    ts.text(c, BOLD, 16, "PLAYER CONTROL", 200, 30, FRONT_WHITE, 47, 1);
    static constexpr int COLUMN[3] = {60, 180, 300};
    static constexpr const char* HEADS[3] = {"AWAY", "NOT PLAYING", "HOME"};
    for (int k = 0; k < 3; ++k) {
        ts.text(c, BOLD, 11, HEADS[k], COLUMN[k] + 16, 128, gold(16), 47, 1);
        for (int y = 134; y < 360; y += 4) c.set(COLUMN[k] + 16, y, steel(7));
    }
    ts.text(c, PLAIN, 10, "LEFT AND RIGHT MOVE A CONTROLLER, ENTER CLOSES", 200, 372, 252);
    return c;
}

Canvas profile_panel(Typesetter& ts) {
    Canvas c = panel(420, 370);
    ts.text(c, BOLD, 14, "USERS", 210, 24, FRONT_WHITE, 47, 1);
    static constexpr int BOX_X[3] = {17, 147, 277};
    static constexpr const char* BOX_HEAD[3] = {"AWAY", "REMOVE", "HOME"};
    for (int k = 0; k < 3; ++k) {
        rounded(c, BOX_X[k], 107, 128, 25, 5, gold(8));
        rounded(c, BOX_X[k] + 1, 108, 126, 23, 4, steel(0));
        ts.text(c, BOLD, 9, BOX_HEAD[k], BOX_X[k] + 64, 103, gold(16), 47, 1);
    }
    static constexpr const char* COLUMNS[5] = {"NAME", "W", "L", "T", "PCT"};
    static constexpr int COLUMN_X[5] = {23, 147, 211, 275, 339};
    for (int k = 0; k < 5; ++k) ts.text(c, BOLD, 9, COLUMNS[k], COLUMN_X[k] + (k ? 8 : 20), 158, gold(16), 47, 1);
    for (int r = 0; r < 6; ++r)
        for (int x = 17; x < 404; ++x) c.set(x, 165 + 25 * r + 24, steel(6));
    return c;
}

Canvas compare_panel(Typesetter& ts) {
    Canvas c = panel(420, 320);
    ts.text(c, BOLD, 14, "COMPARE", 210, 40, FRONT_WHITE, 47, 1);
    for (int y = 120; y <= 290; y += 30) {
        for (int x = 30; x < 110; ++x) c.set(x, y, steel(7));
        for (int x = 296; x < 390; ++x) c.set(x, y, steel(7));
    }
    for (int x = 30; x < 390; ++x) c.set(x, 291, gold(10));
    return c;
}

Canvas name_panel(Typesetter& ts) {
    Canvas c = panel(320, 170);
    ts.text(c, BOLD, 14, "NEW USER", 160, 34, FRONT_WHITE, 47, 1);
    ts.text(c, PLAIN, 10, "UP TO SIX LETTERS", 160, 54, 252);
    rounded(c, 58, 64, 204, 24, 4, steel(8));
    rounded(c, 60, 66, 200, 20, 3, steel(1));
    return c;
}

Canvas score_bar(bool home) {
    Canvas c(64, 160);
    const FrontRamp r = home ? RAMP_RED : RAMP_NIGHT;
    for (int y = 0; y < 160; ++y)
        for (int x = 2; x < 62; ++x) c.set(x, y, front_ramp(r, clampi(17 - y / 14 - (x < 8 || x > 56 ? 4 : 0), 2, 19)));
    return c;
}

Canvas number_icon(Typesetter& ts, int n) {
    Canvas c(32, 32);
    fill_ellipse(c, 16, 16, 15, 15, gold(12));
    fill_ellipse(c, 16, 16, 12, 12, steel(3));
    ts.text(c, BOLD, 16, std::to_string(n), 16, 22, FRONT_WHITE, -1);
    return c;
}

Canvas device(bool keyboard) {
    Canvas c(36, 32);
    if (keyboard) {
        rounded(c, 0, 6, 36, 22, 3, steel(12));
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 6; ++k) c.fill(3 + 5 * k + (r % 2) * 2, 9 + 6 * r, 4, 4, FRONT_WHITE);
    } else {
        fill_ellipse(c, 18, 18, 16, 11, steel(12));
        fill_ellipse(c, 10, 18, 4, 4, steel(4));
        fill_ellipse(c, 25, 15, 2.5, 2.5, front_ramp(RAMP_RED, 12));
        fill_ellipse(c, 28, 20, 2.5, 2.5, front_ramp(RAMP_GRASS, 14));
    }
    return c;
}

Canvas row_highlight() {
    Canvas c(128, 25);
    rounded_ring(c, 0, 0, 128, 25, 5, 2, gold(17));
    return c;
}

// The picture a name of these screens stands for; an empty canvas for a name this file leaves to
// the screens' plates (bar buttons, the bar's slide).
Canvas picture(Typesetter& ts, const std::string& n, int art_era) {
    if (n == "scn01.pcx") return preseason_background(art_era);
    if (n == "s01t00.pcx") return title(ts);
    if (n == "s01g.pcx") return centre(ts);
    if (n == "s01h.pcx" || n == "s01i.pcx") return plaque(ts, 0, n == "s01i.pcx");
    if (n == "s01j.pcx" || n == "s01k.pcx") return plaque(ts, 1, n == "s01k.pcx");
    if (n == "s01d.pcx" || n == "s01c.pcx") return plaque(ts, 2, n == "s01c.pcx");
    if (n == "s01f.pcx" || n == "s01e.pcx") return arrow(false, n == "s01e.pcx");
    if (n == "s01b.pcx" || n == "s01a.pcx") return arrow(true, n == "s01a.pcx");
    if (n.size() == 10 && n.compare(0, 4, "tset") == 0) return labels(ts, n[4] - '0');
    if (n == "scn15.pcx") return userset_background();
    if (n == "s15z00.pcx" || n == "s15z01.pcx") return score_bar(n == "s15z01.pcx");
    if (n.size() == 10 && n.compare(0, 5, "s15i0") == 0) return number_icon(ts, n[5] - '0');
    if (n == "s15n00.pcx") return control_panel(ts);
    if (n == "s15n01.pcx") return profile_panel(ts);
    if (n == "s15n02.pcx") return compare_panel(ts);
    if (n == "s15n03.pcx") return name_panel(ts);
    if (n == "grav.pcx") return device(false);
    if (n == "keyb.pcx") return device(true);
    if (n == "s15z06.pcx") return row_highlight();
    if (n == "high2.pcx") {
        Canvas c(8, 20);
        for (int i = 0; i < 6; ++i)
            for (int j = -i; j <= i; ++j) c.set(1 + i, 10 + j, gold(17));
        return c;
    }
    if (n == "s15z07.pcx") return button3(ts, 120, 32, "DONE");
    if (n == "s15z08.pcx") return button3(ts, 120, 32, "CLOSE");
    if (n == "s15z09.pcx") return button3(ts, 100, 32, "OK");
    if (n == "s15z10.pcx") return button3(ts, 100, 32, "CANCEL");
    return Canvas(0, 0);
}

bool write_screens(const Context& ctx) {
    Typesetter ts;
    if (!ts.ok()) return false;
    const Palette p = front_palette();
    for (ScreenBlockFile& f : screen_block_files()) {
        const std::string name = lower(f.name);
        int art_era = -1;
        if (name == "front\\bkfile\\scn15.blk") art_era = 2;
        for (int e = 0; e < 3; ++e)
            if (name == std::string("front\\bkfile\\scn01") + SCREEN_ART_DIGITS[e] + ".blk") art_era = e;
        if (art_era < 0) continue;
        for (BlkfEntry& entry : f.entries) {
            const Canvas c = picture(ts, lower(entry.name), art_era);
            if (c.w > 0) entry.data = plain(c, p);
        }
        const std::vector<uint8_t> image = blkf_image(f.entries);
        if (image.empty() || !ctx.write(f.name, image)) return false;
    }
    return true;
}

bool write_preseason_art(const Context& ctx) { return write_helmets(ctx) && write_screens(ctx); }

}  // namespace
}  // namespace kit

// After "screens": the block files of these two screens are written again with their own art.
KIT_STEP("screens_preseason", kit::write_preseason_art);
