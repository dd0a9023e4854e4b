// The art of the Continue Season and Play Off screens: their block files for each art era (the
// backgrounds, titles, league-table panels, the result board, the first button's three faces, the
// year digits, the pop-ups, the bracket's boxes and focus, the champion panel), and the result
// board's helmets of every team, drawn in the front end's own palette.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "datakit/art_tools.h"
#include "datakit/front_art.h"
#include "datakit/kit.h"
#include "datakit/pcx_writer.h"
#include "datakit/screen_art.h"
#include "front/team_catalog.h"
#include "front/ui.h"

namespace kit {
namespace {

constexpr int PANEL_FRAMES = 3;
const char* const ERA_NAMES[3] = {"1932", "1950", "1997"};

// A panel: a steel face darkening downwards, a gold rim.
void panel(Canvas& c, int x, int y, int w, int h) {
    rounded(c, x, y, w, h, 10, gold(14));
    for (int j = 3; j < h - 3; ++j)
        for (int i = 3; i < w - 3; ++i) {
            const int dx = i < 10 ? 10 - i : i >= w - 10 ? i - (w - 11) : 0;
            const int dy = j < 10 ? 10 - j : j >= h - 10 ? j - (h - 11) : 0;
            if (dx * dx + dy * dy <= 49) c.set(x + i, y + j, steel(4 + (j * 4) / h));
        }
}

// The season screens' background: a night sky over a lit stadium rim, darker where the tables go.
Canvas background(int art) {
    Canvas c(640, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            int s = 1 + y * 6 / 480 + ((x + 2 * y) % 23 == 0 ? 1 : 0);
            c.set(x, y, night(s));
        }
    // Floodlight towers along the top and a thin gold horizon.
    for (int k = 0; k < 6; ++k) {
        const int x = 40 + k * 112;
        for (int y = 4; y < 50; ++y) c.set(x, y, steel(6));
        for (int i = -6; i <= 6; ++i)
            for (int j = 0; j < 5; ++j) c.set(x + i, 4 + j, (i + j) % 2 ? gold(18) : FRONT_WHITE);
    }
    for (int x = 0; x < 640; ++x) c.set(x, 56, gold(art == 0 ? 8 : 10));
    return c;
}

Canvas title(Typesetter& ts, const std::string& text, int w) {
    Canvas c(w, 44);
    ts.text(c, SERIF, 30, text, w / 2, 34, gold(17), SHADOW, 2);
    return c;
}

// The league-table panel of an era: behind the two columns and the week list.
Canvas table_panel(Typesetter& ts, int era) {
    const int w = 604, h = 334;
    Canvas c(w, h);
    panel(c, 0, 0, w, h);
    // The week list's well on the right.
    const int wx = era == 0 ? 440 : 404;
    rounded(c, wx, 62, w - wx - 8, h - 66, 8, steel(2));
    static const char* const NAMES[4] = {"1932 LEAGUE", "1950 LEAGUE", "1968 LEAGUE", "1997 LEAGUE"};
    // The year's digits stand at the top left in 1950, so that league's name goes over the week list.
    ts.text(c, BOLD, 16, NAMES[era], era == 1 ? wx + (w - wx - 8) / 2 : 150, era == 2 ? 24 : 36, gold(16), SHADOW, 1);
    return c;
}

// The result board of a simulated game: two helmet wells and the score line.
Canvas result_board(Typesetter& ts) {
    Canvas c(310, 172);
    panel(c, 0, 0, 310, 172);
    ts.text(c, BOLD, 14, "SIMULATION", 155, 24, gold(17), SHADOW, 1);
    ts.text(c, PLAIN, 10, "AWAY", 34, 46, FRONT_WHITE, SHADOW, 1);
    ts.text(c, PLAIN, 10, "HOME", 276, 46, FRONT_WHITE, SHADOW, 1);
    rounded(c, 2, 55, 70, 52, 6, steel(2));
    rounded(c, 167, 55, 70, 52, 6, steel(2));
    for (int x : {58, 227}) rounded(c, x, 96, 34, 26, 4, steel(1));
    rounded(c, 150, 96, 52, 66, 4, steel(1));
    return c;
}

// A bar button with six frames: at rest, highlighted, pressed, lit.
Canvas bar_button(Typesetter& ts, int face_x, const std::string& label) {
    return bar_button_strip(face_x, true, [&](Canvas& c, int top, int text, int shade) {
        ts.text(c, BOLD, 11, label, face_x + 37, top + 31, text, shade, 1);
    });
}

// A panel button of three frames (at rest, highlighted, pressed).
Canvas panel_button(Typesetter& ts, int w, int fh, const std::string& label, bool oval) {
    Canvas c(w, fh * PANEL_FRAMES);
    for (int f = 0; f < PANEL_FRAMES; ++f) {
        const int top = f * fh + (f == 2 ? 2 : 0);
        const int r = oval ? fh / 2 - 2 : 8;
        rounded(c, 1, top + 1, w - 2, fh - 4, r, f == 1 ? gold(17) : steel(12));
        rounded(c, 3, top + 3, w - 6, fh - 8, r - 2, f == 0 ? steel(7) : f == 1 ? gold(12) : gold(7));
        if (!label.empty())
            ts.text(c, BOLD, 11, label, w / 2, top + fh / 2 + 3, f == 1 ? steel(1) : FRONT_WHITE, f == 1 ? -1 : SHADOW,
                    1);
    }
    return c;
}

Canvas play_panel(Typesetter& ts) {
    Canvas c(260, 176);
    panel(c, 0, 0, 260, 176);
    ts.text(c, BOLD, 15, "THIS GAME", 130, 26, gold(17), SHADOW, 1);
    static const char* const CHOICES[3] = {"PLAY IT", "SIMULATE IT", "NOT NOW"};
    for (int i = 0; i < 3; ++i) ts.text(c, BOLD, 13, CHOICES[i], 166, 66 + 40 * i, FRONT_WHITE, SHADOW, 1);
    return c;
}

Canvas reset_panel(Typesetter& ts) {
    Canvas c(300, 170);
    panel(c, 0, 0, 300, 170);
    ts.text(c, BOLD, 15, "RESET THE SEASON?", 150, 34, gold(17), SHADOW, 1);
    ts.text(c, PLAIN, 11, "EVERY GAME WILL BE PLAYED AGAIN", 150, 62, FRONT_WHITE, SHADOW, 1);
    return c;
}

Canvas roster_panel() {
    Canvas c(420, 160);
    panel(c, 0, 0, 420, 160);
    return c;
}

// The champion panel: a trophy over the champion's name, record and road to the title.
Canvas champion_panel(Typesetter& ts, int art) {
    Canvas c(452, 236);
    panel(c, 0, 0, 452, 236);
    ts.text(c, SERIF, 22, std::string(ERA_NAMES[art]) == "1997" ? "LEAGUE CHAMPIONS" : "SEASON CHAMPIONS", 226, 40,
            gold(18), SHADOW, 2);
    // The trophy.
    fill_ellipse(c, 226, 72, 20, 16, gold(14));
    fill_ellipse(c, 226, 66, 16, 8, gold(17));
    c.fill(222, 86, 9, 14, gold(10));
    c.fill(212, 100, 29, 6, gold(12));
    ring(c, 204, 74, 9, 6, gold(12));
    ring(c, 248, 74, 9, 6, gold(12));
    ts.text(c, PLAIN, 10, "TEAM", 90, 124, gold(15), SHADOW, 1);
    ts.text(c, PLAIN, 10, "RECORD", 320, 124, gold(15), SHADOW, 1);
    for (int x = 20; x < 432; ++x) c.set(x, 150, gold(8));
    ts.text(c, PLAIN, 10, "THE ROAD TO THE TITLE", 226, 176, gold(15), SHADOW, 1);
    return c;
}

Canvas digits(Typesetter& ts) {
    Canvas c(24, 320);
    for (int d = 0; d < 10; ++d)
        ts.text(c, SERIF, 28, std::string(1, char('0' + d)), 12, d * 32 + 28, gold(17), SHADOW, 2);
    return c;
}

// The bracket: a name rail under each box, the focus frame, the title.
Canvas rail() {
    Canvas c(58, 14);
    for (int x = 0; x < 58; ++x) c.set(x, 9, gold(14)), c.set(x, 10, gold(9));
    for (int y = 5; y < 11; ++y) c.set(0, y, gold(12)), c.set(57, y, gold(12));
    return c;
}

Canvas focus_frame() {
    Canvas c(62, 28);
    for (int k = 0; k < 2; ++k) {
        for (int x = k; x < 62 - k; ++x) c.set(x, k, gold(18)), c.set(x, 27 - k, gold(18));
        for (int y = k; y < 28 - k; ++y) c.set(k, y, gold(18)), c.set(61 - k, y, gold(18));
    }
    return c;
}

Canvas connector(bool vertical) {
    Canvas c(vertical ? 2 : 12, vertical ? 12 : 2);
    c.fill(0, 0, c.w, c.h, gold(14));
    return c;
}

// The picture of the season screens by its name; an empty canvas for one that is not theirs.
Canvas season_picture(Typesetter& ts, const std::string& n, int art) {
    const int face_x = button_layout[5][0].hit_x - button_layout[5][0].x;
    if (n == "scn03.pcx" || n == "scn23.pcx") return background(art);
    if (n == "s03t00.pcx") return title(ts, "CONTINUE SEASON", 340);
    if (n == "s23t01.pcx") return title(ts, "PLAY OFFS", 252);
    if (n.size() == 10 && n.compare(0, 4, "s03n") == 0) {
        const int era = n[4] == '3' ? 0 : n[4] == '5' ? 1 : n[4] == '6' ? 2 : 3;
        return table_panel(ts, era);
    }
    if (n == "simpop.pcx") return result_board(ts);
    if (n == "s03b01.pcx" || n == "s23b01.pcx") return bar_button(ts, face_x, "CONTINUE");
    if (n == "s03b01b.pcx") return bar_button(ts, face_x, "PLAY OFFS");
    if (n == "s03b01d.pcx") return bar_button(ts, face_x, "DRAFT");
    if (n == "0to9.pcx") return digits(ts);
    if (n == "s03p00.pcx") return play_panel(ts);
    if (n == "ovalbut.pcx") return panel_button(ts, 64, 32, "", true);
    if (n == "s03p01.pcx") return reset_panel(ts);
    if (n == "s03p02.pcx") return roster_panel();
    if (n == "ok.pcx") return panel_button(ts, 64, 54, "OK", false);
    if (n == "auto.pcx") return panel_button(ts, 64, 54, "AUTO", false);
    if (n == "cancel.pcx") return panel_button(ts, 64, 54, "CANCEL", false);
    if (n == "champ60.pcx") return champion_panel(ts, art);
    if (n == "hilite.pcx") return focus_frame();
    if (n == "s23c05.pcx") return rail();
    if (n == "s23c01.pcx" || n == "s23c02.pcx") return connector(false);
    if (n == "s23c03.pcx" || n == "s23c04.pcx") return connector(true);
    return Canvas(0, 0);
}

// The result board's helmet of a team: its shell in one of the palette's ramps, a stripe.
Canvas board_helmet(int team) {
    static constexpr FrontRamp SHELLS[6] = {RAMP_RED, RAMP_GOLD, RAMP_STEEL, RAMP_GRASS, RAMP_NIGHT, RAMP_LEATHER};
    const FrontRamp shell = SHELLS[(team * 7 + team / 5) % 6];
    const int stripe = team % 3 == 0 ? FRONT_WHITE : team % 3 == 1 ? gold(17) : front_ramp(RAMP_GREY, 16);
    const int w = 62, h = 46;
    Canvas c(w, h);
    const double cx = w * 0.44, cy = h * 0.56, rx = w * 0.40, ry = h * 0.50;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy > 1.0 || dy > 0.62 || (dx > 0.38 && dy > -0.08)) continue;
            const double light = std::clamp(0.62 - 0.35 * dx - 0.55 * dy - 0.25 * (dx * dx + dy * dy), 0.0, 0.999);
            int colour = front_ramp(shell, 4 + int(light * 14));
            if (std::fabs(dy + 0.55 + 0.35 * dx * dx) < 0.08) colour = stripe;
            c.set(x, y, colour);
        }
    fill_ellipse(c, cx + rx * 0.05, cy + ry * 0.12, 2.2, 2.2, front_ramp(shell, 2));
    const int mx0 = int(cx + rx * 0.38), mx1 = std::min(w - 1, int(cx + rx * 1.18));
    for (const double level : {0.12, 0.42})
        c.fill(mx0, int(cy + ry * level), mx1 - mx0 + 1, 2, front_ramp(RAMP_GREY, 14));
    c.fill(mx1 - 1, int(cy + ry * 0.05), 2, int(ry * 0.47), front_ramp(RAMP_GREY, 14));
    return c;
}

std::vector<uint8_t> image_of(const Canvas& c) { return pcx_image(c.px.data(), c.w, c.h, front_palette()); }

bool write_contseas_art(const Context& ctx) {
    ui_init_button_layout();
    Typesetter ts;
    if (!ts.ok()) return false;
    for (ScreenBlockFile& f : screen_block_files()) {
        const std::string name = lower(f.name);
        const size_t at = name.find("scn03");
        const size_t at23 = name.find("scn23");
        const size_t pos = at != std::string::npos ? at : at23;
        if (pos == std::string::npos || name.size() < pos + 9) continue;
        const std::string digits_of = name.substr(pos + 5, 2);
        const int art = digits_of == "32" ? 0 : digits_of == "50" ? 1 : 2;
        for (BlkfEntry& e : f.entries) {
            const Canvas c = season_picture(ts, lower(e.name), art);
            if (c.w > 0) e.data = image_of(c);
        }
        const std::vector<uint8_t> image = blkf_image(f.entries);
        if (image.empty() || !ctx.write(f.name, image)) return false;
    }
    static const char* const ERA_DIGITS[4] = {"32", "50", "68", "97"};
    for (const char* shown : {"32", "50", "97"}) {
        for (int team = 0; team < CATALOG_REAL_TEAMS; ++team) {
            char code[5];
            team_catalog_art_code(team, code);
            char path[96];
            std::snprintf(path, sizeof path, "front\\helm\\helmet\\simplac\\19%s\\%s%s.pcx", shown, code,
                          ERA_DIGITS[team_catalog[team].era & 3]);
            if (!ctx.write(path, image_of(board_helmet(team)))) return false;
        }
    }
    return true;
}

}  // namespace

KIT_STEP("screens_contseas", write_contseas_art);

}  // namespace kit
