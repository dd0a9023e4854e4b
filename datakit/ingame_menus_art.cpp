// The in-game menus' pictures: the pause menu's panels (pause, end of quarter, half and game) and
// its eight items, the quit box, the replay bar with its four buttons, the low frame-rate warning,
// and the coin toss's pop-up with its wind arrows, option button, ground and the two 36-frame
// strips of the spinning coin for each ground. Every picture comes at 640 x 480 ("h") and at half
// size for 320 x 240 ("l"), in the art palette; the coin toss's pictures keep to 96-127, since
// 128-143 take the helmets' colours while the toss is up.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "datakit/art_tools.h"
#include "datakit/kit.h"
#include "datakit/match_art.h"
#include "datakit/pcx_writer.h"

namespace kit {
namespace {

constexpr double PI = 3.14159265358979323846;
constexpr int COIN_FRAMES = 36;

// Gold shades of the coin, dark to light, all below 128.
constexpr int GOLD[7] = {119, 110, 118, 117, 111, 116, 102};

struct Writer {
    const Context& ctx;
    Palette pal = match_art_palette();
    bool ok = true;
    void add(const std::string& name, const Canvas& c) {
        ok = ok && write_pcx(ctx, match_file("art\\" + name + ".pcx"), c.px.data(), c.w, c.h, pal);
    }
};

// A panel with a bevelled double border and a title band.
void panel(Canvas& c, int band, int band_colour) {
    c.fill(0, 0, c.w, c.h, ART_PANEL_DARK);
    if (band > 0) c.fill(0, 0, c.w, band, band_colour);
    c.frame(0, 0, c.w, c.h, ART_BORDER);
    c.frame(1, 1, c.w - 2, c.h - 2, ART_PANEL_LIGHT);
    if (band > 0) c.fill(2, band, c.w - 4, 1, ART_BORDER);
}

// The pause menu's panel: the title in its band, wells behind the items.
void pause_panels(Writer& out, Typesetter& t, int k, const std::string& ext) {
    const struct {
        const char* stem;
        const char* title;
        int band;
    } titles[] = {{"pause", "GAME PAUSED", ART_PANEL},
                  {"eoq", "END OF QUARTER", ART_DARK_GREEN},
                  {"eoh", "HALF TIME", ART_DARK_GREEN},
                  {"eog", "END OF GAME", ART_DARK_RED}};
    for (const auto& title : titles) {
        Canvas c(250 / k, 410 / k);
        panel(c, 36 / k, title.band);
        t.text(c, BOLD, 20 / k, title.title, c.w / 2, 27 / k, ART_YELLOW, ART_SHADOW, k == 1 ? 2 : 1);
        for (int item = 0; item < 8; ++item) {
            const int y = k == 1 ? 44 + 45 * item : 22 + 22 * item;
            c.frame(15 / k - 1, y - 1, 220 / k + 2, 40 / k + 2, ART_SHADOW);
        }
        out.add(title.stem + ext, c);
    }
}

// An item of the pause menu: three frames (plain, lit, pressed) or four (and unavailable).
void pause_items(Writer& out, Typesetter& t, int k, const std::string& ext) {
    const struct {
        const char* stem;
        const char* text;
        int frames;
    } items[] = {{"pmtime", "TIME OUT", 4},  {"pmsubs", "SUBSTITUTION", 3}, {"pmrep", "INSTANT REPLAY", 3},
                 {"pmopt", "OPTIONS", 3},    {"pmtstat", "TEAM STATS", 3},  {"pmpstat", "PLAYER STATS", 3},
                 {"pmquit", "QUIT GAME", 3}, {"pmret", "RETURN TO GAME", 4}};
    const int w = 220 / k, h = 40 / k;
    const int body[4] = {ART_PANEL, ART_HIGHLIGHT, ART_YELLOW, ART_SHADOW};
    const int ink[4] = {ART_LIGHT_GREY, ART_YELLOW, ART_SHADOW, ART_DARK_GREY};
    const int edge[4] = {ART_BORDER, ART_LIGHT_TEXT, ART_GOLD_DARK, ART_DARK_GREY};
    for (const auto& item : items) {
        Canvas c(w, h * item.frames);
        for (int f = 0; f < item.frames; ++f) {
            const int y = f * h;
            c.fill(0, y, w, h, body[f]);
            c.frame(0, y, w, h, edge[f]);
            if (f != 2) c.fill(1, y + h - 2, w - 2, 1, f == 1 ? ART_PANEL : ART_SHADOW);  // a lower bevel
            // A pointer in front of the lit item.
            if (f == 1 || f == 2) {
                for (int d = 0; d < 7 / k + 1; ++d)
                    c.fill(8 / k + d, y + h / 2 - (7 / k - d), 1, 2 * (7 / k - d) + 1, ink[f]);
            }
            t.text(c, BOLD, 17 / k, item.text, w / 2 + 6 / k, y + (h + 12 / k) / 2, ink[f]);
        }
        out.add(item.stem + ext, c);
    }
}

// The quit box, the same size as the time-out box, with room for its two buttons.
void quit_box(Writer& out, Typesetter& t, int k, const std::string& ext) {
    Canvas c(210 / k, 96 / k);
    panel(c, 30 / k, ART_DARK_RED);
    t.text(c, BOLD, 18 / k, "QUIT GAME?", c.w / 2, 22 / k, ART_YELLOW, ART_SHADOW, 1);
    if (k == 1) t.text(c, BOLD, 10, "The match ends here", c.w / 2, 45, ART_LIGHT_GREY);
    out.add("quit" + ext, c);
}

// Icons of the replay buttons, drawn into a frame.
void triangle(Canvas& c, int x, int y, int size, bool left, int colour) {
    for (int d = 0; d < size; ++d) {
        const int span = left ? d : size - 1 - d;
        c.fill(x + d, y - span / 2, 1, span + 1, colour);
    }
}

void replay_art(Writer& out, Typesetter& t, int k, const std::string& ext) {
    Canvas bar(274 / k, 70 / k);
    panel(bar, 0, ART_PANEL);
    bar.fill(2, 54 / k, bar.w - 4, bar.h - 54 / k - 2, ART_PANEL);
    t.text(bar, BOLD, 11 / k, "INSTANT REPLAY", bar.w / 2, 66 / k, ART_YELLOW);
    out.add("replay" + ext, bar);
    const struct {
        const char* stem;
        int w, h;
        const char* label;
    } buttons[] = {
        {"repback", 54, 44, "REW"}, {"repfor", 54, 44, "FWD"}, {"reptarg", 50, 52, "AIM"}, {"repret", 72, 46, "EXIT"}};
    for (const auto& b : buttons) {
        const int w = b.w / k, h = b.h / k;
        Canvas c(w, 2 * h);
        for (int f = 0; f < 2; ++f) {
            const int y = f * h;
            const bool down = f == 0;  // frame 0: the button held
            c.fill(0, y, w, h, down ? ART_YELLOW : ART_PANEL_LIGHT);
            c.frame(0, y, w, h, ART_BORDER);
            c.fill(1, y + h - 2, w - 2, 1, down ? ART_GOLD_DARK : ART_PANEL);
            const int ink = down ? ART_SHADOW : ART_WHITE;
            const int cy = y + h * 2 / 5, s = 12 / k;
            const std::string stem = b.stem;
            if (stem == "repback") {
                triangle(c, w / 2 - s, cy, s, true, ink);
                triangle(c, w / 2 - s / 4, cy, s, true, ink);
            } else if (stem == "repfor") {
                triangle(c, w / 2 - s + s / 4, cy, s, false, ink);
                triangle(c, w / 2, cy, s, false, ink);
            } else if (stem == "reptarg") {
                ring(c, w / 2.0, cy + 0.5, 11.0 / k, 11.0 / k - (k == 1 ? 2.0 : 1.0), ink);
                c.fill(w / 2 - 15 / k, cy, 30 / k + 1, 1, ink);
                c.fill(w / 2, cy - 15 / k, 1, 30 / k + 1, ink);
            } else {
                // A bent arrow back.
                c.fill(w / 2 - 10 / k, cy, 22 / k, 2 / k + 1, ink);
                c.fill(w / 2 + 10 / k, cy - 10 / k, 2 / k + 1, 10 / k + 1, ink);
                triangle(c, w / 2 - 18 / k, cy + 1 / k, 9 / k + 1, true, ink);
            }
            t.text(c, BOLD, 10 / k, b.label, w / 2, y + h - 5 / k, ink);
        }
        out.add(b.stem + ext, c);
    }
}

void warning_art(Writer& out, Typesetter& t, int k, const std::string& ext) {
    Canvas c(460 / k, 140 / k);
    panel(c, 34 / k, ART_DARK_RED);
    // A warning sign in the title band.
    const int s = 24 / k, x0 = 16 / k, y0 = 5 / k;
    for (int d = 0; d < s; ++d) c.fill(x0 + s - 1 - d / 2 - d % 2, y0 + d, d + 1, 1, ART_YELLOW);
    c.fill(x0 + s - 1 - s / 4, y0 + s / 3, 2 / k + 1, s / 3, ART_SHADOW);
    c.fill(x0 + s - 1 - s / 4, y0 + s * 3 / 4, 2 / k + 1, 2 / k + 1, ART_SHADOW);
    t.text(c, BOLD, 18 / k, "LOW FRAME RATE", c.w / 2, 25 / k, ART_YELLOW, ART_SHADOW, 1);
    c.fill(12 / k, 40 / k, c.w - 24 / k, c.h - 48 / k, ART_LIGHT_GREY);
    c.frame(12 / k, 40 / k, c.w - 24 / k, c.h - 48 / k, ART_GREY);
    out.add("warn" + ext, c);
}

// --- the coin toss ---------------------------------------------------------------------------------

void popup_art(Writer& out, Typesetter& t, int k, const std::string& ext) {
    Canvas c(420 / k, 400 / k);
    panel(c, 0, ART_PANEL);
    // The title over the coin's ground.
    c.fill(170 / k, 10 / k, 230 / k, 44 / k, ART_PANEL);
    c.frame(170 / k, 10 / k, 230 / k, 44 / k, ART_BORDER);
    t.text(c, BOLD, 24 / k, "COIN TOSS", 285 / k, 42 / k, ART_YELLOW, ART_SHADOW, k == 1 ? 2 : 1);
    // The wind: the arrow's well and the strength box.
    c.fill(10 / k, 10 / k, 150 / k, 122 / k, ART_PANEL);
    c.frame(10 / k, 10 / k, 150 / k, 122 / k, ART_BORDER);
    c.fill(14 / k, 107 / k, 29 / k, 21 / k, ART_LIGHT_GREY);
    c.frame(14 / k, 107 / k, 29 / k, 21 / k, ART_SHADOW);
    t.text(c, BOLD, 12 / k, "WIND", 122 / k, 40 / k, ART_LIGHT_GREY);
    t.text(c, BOLD, 10 / k, "MPH", 66 / k, 123 / k, ART_LIGHT_GREY);
    // The coin's ground gets a frame.
    c.frame(168 / k, 58 / k, 234 / k, 214 / k, ART_BORDER);
    // The rows of the four choices.
    for (int row = 0; row < 4; ++row) {
        const int y = (140 + 37 * row) / k;
        c.fill(8 / k, y - 2 / k, 158 / k, 34 / k, ART_PANEL);
    }
    // Heads and tails beside their buttons.
    t.text(c, BOLD, 16 / k, "HEADS", 380 / k, 306 / k, ART_LIGHT_GREY);
    t.text(c, BOLD, 16 / k, "TAILS", 380 / k, 352 / k, ART_LIGHT_GREY);
    c.frame(290 / k, 278 / k, 124 / k, 90 / k, ART_BORDER);
    // The calling or choosing team: the helmet's well and the nickname's plate.
    c.fill(21 / k, 276 / k, 118 / k, 64 / k, ART_SHADOW);
    c.frame(21 / k, 276 / k, 118 / k, 64 / k, ART_BORDER);
    c.fill(18 / k, 364 / k, 124 / k, 24 / k, ART_PANEL);
    c.frame(18 / k, 364 / k, 124 / k, 24 / k, ART_BORDER);
    t.text(c, BOLD, 10 / k, "CAPTAIN", 80 / k, 357 / k, ART_GREY);
    out.add("ctpopup" + ext, c);
}

// Wind arrows of the eight directions, 0 pointing up and each next one turned 45 degrees clockwise.
void arrow_art(Writer& out, int k, const std::string& ext) {
    const int size = 80 / k;
    for (int d = 0; d < 8; ++d) {
        Canvas c(size, size);
        const double a = d * PI / 4;
        const double ux = std::sin(a), uy = -std::cos(a);  // along the arrow
        const double vx = -uy, vy = ux;                    // across it
        const double half = size / 2.0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const double px = x + 0.5 - half, py = y + 0.5 - half;
                const double along = (px * ux + py * uy) / half, across = std::fabs(px * vx + py * vy) / half;
                const bool shaft = along > -0.8 && along < 0.2 && across < 0.12;
                const bool head = along >= 0.1 && along < 0.85 && across < (0.85 - along) * 0.75;
                const bool shaft_edge = along > -0.86 && along < 0.2 && across < 0.19;
                const bool head_edge = along >= 0.04 && along < 0.95 && across < (0.95 - along) * 0.8;
                if (shaft || head)
                    c.set(x, y, along > 0.1 ? ART_YELLOW : ART_GOLD);
                else if (shaft_edge || head_edge)
                    c.set(x, y, ART_SHADOW);
            }
        }
        out.add("ctarr" + std::to_string(d) + ext, c);
    }
}

// The option button: a round lamp in four frames: normal, lit, pressed, unavailable.
void button_art(Writer& out, int k, const std::string& ext) {
    const int w = 44 / k, h = 30 / k;
    Canvas c(w, 4 * h);
    const int rim[4] = {ART_GREY, ART_YELLOW, ART_GOLD_DARK, ART_DARK_GREY};
    const int lamp[4] = {ART_PANEL, ART_GOLD, ART_YELLOW, ART_SHADOW};
    for (int f = 0; f < 4; ++f) {
        const int y = f * h;
        c.fill(0, y, w, h, ART_PANEL_DARK);
        c.frame(0, y, w, h, ART_BORDER);
        fill_ellipse(c, w / 2.0, y + h / 2.0, w * 0.36, h * 0.36, rim[f]);
        fill_ellipse(c, w / 2.0, y + h / 2.0, w * 0.28, h * 0.26, lamp[f]);
        if (f == 1) fill_ellipse(c, w / 2.0 - w * 0.08, y + h / 2.0 - h * 0.08, w * 0.08, h * 0.07, ART_WHITE);
        if (f == 3) c.fill(w / 2 - w / 5, y + h / 2, 2 * (w / 5) + 1, 1, ART_DARK_GREY);
    }
    out.add("ctbtn" + ext, c);
}

// The ground under the coin at (x, y): turf in stripes, grass, mud or snow.
int ground_colour(char kind, int x, int y, int k) {
    const uint32_t n = uint32_t(x * 73856093u) ^ uint32_t(y * 19349663u);
    const int speck = int((n >> 7) % 11);
    // Mowed bands across the ground, lighter and darker.
    const bool light_band = ((y * k) / 30) % 2 == 0;
    switch (kind) {
        case 't': {
            // Turf: even bands with a white yard line through the middle.
            if (std::abs(y * k - 105) < 2) return ART_WHITE;
            return light_band ? ART_GREEN : ART_DARK_GREEN;
        }
        case 'g':
            if (light_band) return speck == 0 ? ART_DARK_GREEN : ART_GREEN;
            return speck == 0 ? ART_GREEN : ART_DARK_GREEN;
        case 'm':
            // Mud with patches of grass.
            if (((x * k / 23) + (y * k / 17)) % 5 == 0) return speck < 6 ? ART_DARK_GREEN : ART_GREEN;
            return speck < 7 ? ART_GOLD_DARK : 119;
        default:
            // Snow with a few blades of grass through it.
            return speck == 0 ? ART_DARK_GREEN : speck < 3 ? ART_LIGHT_GREY : 112;
    }
}

Canvas ground(char kind, int k) {
    Canvas c(230 / k, 210 / k);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) c.set(x, y, ground_colour(kind, x, y, k));
    return c;
}

// A face of the coin, seen flat: a rim, a ring of dots and the face's letter.
Canvas coin_face(Typesetter& t, bool heads, int k) {
    const int d = 84 / k;
    Canvas c(d, d);
    const double r = d / 2.0;
    for (int y = 0; y < d; ++y) {
        for (int x = 0; x < d; ++x) {
            const double dx = x + 0.5 - r, dy = y + 0.5 - r;
            const double dist = std::hypot(dx, dy) / r;
            if (dist > 1.0) continue;
            // Lit from the upper left.
            const double light = std::clamp(0.55 - 0.35 * (dx + dy) / (r * 1.4), 0.0, 0.99);
            int shade = 2 + int(light * 5);
            if (dist > 0.86) shade = dist > 0.94 ? 1 : shade - 1;
            c.set(x, y, GOLD[std::clamp(shade, 0, 6)]);
        }
    }
    for (int dot = 0; dot < 20; ++dot) {
        const double a = dot * 2 * PI / 20;
        const int x = int(r + std::cos(a) * r * 0.78), y = int(r + std::sin(a) * r * 0.78);
        c.set(x, y, GOLD[0]);
        if (k == 1) c.set(x + 1, y, GOLD[0]);
    }
    t.text(c, SERIF, 50 / k, heads ? "H" : "T", int(r) + 1, int(r) + 19 / k, GOLD[0]);
    t.text(c, SERIF, 50 / k, heads ? "H" : "T", int(r), int(r) + 18 / k, GOLD[6]);
    return c;
}

// One strip: the coin thrown up from the ground, turning four times and falling back onto its
// face; the last frame shows that face flat.
void coin_strip(Writer& out, Typesetter& t, bool heads, char kind, int k, char size) {
    const Canvas ground_picture = ground(kind, k);
    const Canvas face = coin_face(t, heads, k);
    const Canvas back = coin_face(t, !heads, k);
    const int fw = ground_picture.w, fh = ground_picture.h;
    Canvas strip(fw, fh * COIN_FRAMES);
    const double r = face.w / 2.0;
    for (int f = 0; f < COIN_FRAMES; ++f) {
        const double s = double(f) / (COIN_FRAMES - 1);
        const double turn = 2 * PI * 4 * s;
        const double squash = std::cos(turn);
        const double lift = std::sin(PI * s) * (68.0 / k);
        const int top = f * fh;
        strip.paste(ground_picture, 0, top);
        const double cx = fw / 2.0, rest_y = fh * 0.55;
        const double cy = rest_y - lift;
        // The shadow on the ground, smaller the higher the coin.
        const double shadow_r = r * (1.0 - 0.45 * lift / (68.0 / k));
        for (int y = 0; y < fh; ++y)
            for (int x = 0; x < fw; ++x) {
                const double dx = (x + 0.5 - cx) / shadow_r, dy = (y + 0.5 - rest_y - r * 0.55) / (shadow_r * 0.3);
                if (dx * dx + dy * dy <= 1.0) strip.set(x, top + y, ART_SHADOW);
            }
        const Canvas& shown = squash >= 0 ? face : back;
        const double ry = std::max(1.5 / k, r * std::fabs(squash));
        // The coin's edge shows below the face while it turns.
        const double edge = (1.0 - std::fabs(squash)) * 6.0 / k;
        for (int y = 0; y < fh; ++y) {
            for (int x = 0; x < fw; ++x) {
                const double dx = (x + 0.5 - cx) / r;
                if (std::fabs(dx) > 1.0) continue;
                const double fy = y + 0.5 - cy;
                const double span = ry * std::sqrt(1.0 - dx * dx);
                if (fy >= -span && fy <= span) {
                    const int sx = std::clamp(int(r + dx * r), 0, shown.w - 1);
                    const int sy = std::clamp(int(r + fy / ry * r), 0, shown.h - 1);
                    const uint8_t colour = shown.at(sx, sy);
                    if (colour) strip.set(x, top + y, colour);
                } else if (fy > span && fy <= span + edge) {
                    strip.set(x, top + y, GOLD[1]);
                }
            }
        }
    }
    const std::string tail = std::string(1, size) + std::string(1, kind);
    out.add((heads ? "cthead" : "cttail") + tail, strip);
}

bool write_ingame_menus_art(const Context& ctx) {
    Typesetter t;
    if (!t.ok()) return false;
    Writer out{ctx};
    for (const int k : {1, 2}) {
        const char size = k == 1 ? 'h' : 'l';
        const std::string ext(1, size);
        pause_panels(out, t, k, ext);
        pause_items(out, t, k, ext);
        quit_box(out, t, k, ext);
        replay_art(out, t, k, ext);
        warning_art(out, t, k, ext);
        popup_art(out, t, k, ext);
        arrow_art(out, k, ext);
        button_art(out, k, ext);
        for (const char kind : {'t', 'g', 'm', 's'}) {
            out.add("ctgras" + ext + std::string(1, kind), ground(kind, k));
            coin_strip(out, t, true, kind, k, size);
            coin_strip(out, t, false, kind, k, size);
        }
    }
    return out.ok;
}

}  // namespace
}  // namespace kit

KIT_STEP("ingame-menus-art", kit::write_ingame_menus_art);
