// The art of the Draft screen: its block file for each art era (the background, the title, the
// panel with the logo rows and the player list, the list-box frame, the four bar buttons, the
// small round digits, the glow frames of a computer's and a user's turn, and the draft-status
// pop-up), drawn in the front end's own palette.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "datakit/art_tools.h"
#include "datakit/front_art.h"
#include "datakit/kit.h"
#include "datakit/pcx_writer.h"
#include "datakit/screen_art.h"
#include "front/ui.h"

namespace kit {
namespace {

constexpr int DRAFT_BUTTONS = 4;
// Where the panel stands on the screen: its pictures are drawn in screen terms less this corner.
constexpr int PANEL_X = 10, PANEL_Y = 40, PANEL_W = 620, PANEL_H = 366;

// A sunken well: a dark face with a light lower edge.
void well(Canvas& c, int x, int y, int w, int h, int face) {
    rounded(c, x, y, w, h, 6, steel(9));
    rounded(c, x, y, w - 1, h - 1, 6, steel(1));
    rounded(c, x + 1, y + 1, w - 2, h - 2, 5, face);
}

// The background: a night sky over a draft hall's long stage, a gold rim at the bar's height.
Canvas background(int art) {
    Canvas c(640, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) c.set(x, y, night(1 + y * 7 / 480 + ((x * 3 + y) % 29 == 0 ? 1 : 0)));
    // Banners hanging from the rafters, one per art era's colours.
    const int banner = art == 0 ? front_ramp(RAMP_LEATHER, 9) : art == 1 ? front_ramp(RAMP_RED, 9) : grass(9);
    for (int k = 0; k < 8; ++k) {
        const int x = 18 + k * 80;
        for (int y = 0; y < 30; ++y)
            for (int i = 0; i < 22; ++i)
                if (y < 24 || std::abs(i - 11) > (y - 24) * 2) c.set(x + i, y, (i == 0 || i == 21) ? gold(12) : banner);
    }
    for (int x = 0; x < 640; ++x) c.set(x, 408, gold(art == 0 ? 8 : 11));
    return c;
}

Canvas title(Typesetter& ts) {
    Canvas c(200, 40);
    rounded(c, 0, 0, 200, 40, 12, gold(12));
    rounded(c, 2, 2, 196, 36, 10, steel(3));
    ts.text(c, SERIF, 26, "DRAFT", 100, 30, gold(17), SHADOW, 2);
    return c;
}

// The panel: the round and the turn above, the two rows of logos, the group box and the list.
Canvas draft_panel(Typesetter& ts, int art) {
    Canvas c(PANEL_W, PANEL_H);
    // The rim in the era's metal: brass, silver, gold.
    const int rim = art == 0 ? front_ramp(RAMP_LEATHER, 14) : art == 1 ? front_ramp(RAMP_GREY, 15) : gold(14);
    rounded(c, 0, 0, PANEL_W, PANEL_H, 12, rim);
    for (int j = 3; j < PANEL_H - 3; ++j)
        for (int i = 3; i < PANEL_W - 3; ++i) {
            const int dx = i < 12 ? 12 - i : i >= PANEL_W - 12 ? i - (PANEL_W - 13) : 0;
            const int dy = j < 12 ? 12 - j : j >= PANEL_H - 12 ? j - (PANEL_H - 13) : 0;
            if (dx * dx + dy * dy <= 81) c.set(i, j, steel(4 + (j * 4) / PANEL_H));
        }
    // The round: a label left of the digit that the screen draws at (124, 49).
    ts.text(c, BOLD, 13, "ROUND", 80, 25, gold(17), SHADOW, 1);
    well(c, 110, 6, 24, 26, steel(1));
    // The turn: the pick number and the team's name stand at (460, 54) onwards.
    well(c, 430, 8, 182, 28, steel(1));
    // The logo rows.
    well(c, 8, 34, PANEL_W - 16, 108, steel(2));
    for (int x = 14; x < PANEL_W - 14; ++x) c.set(x, 88, steel(4));
    // The player list, with a column for the drafting team's mark at its left.
    well(c, 6, 166, PANEL_W - 12, 192, steel(1));
    for (int x = 46; x < PANEL_W - 10; ++x) c.set(x, 167, gold(9));
    for (int y = 168; y < 356; ++y) c.set(44, y, steel(5));
    ts.text(c, PLAIN, 9, "TAKEN", 24, 162, gold(15));
    ts.text(c, PLAIN, 9, "PLAYER", 90, 162, gold(15));
    return c;
}

// The closed list box's frame.
Canvas list_box(int w, int h) {
    Canvas c(w, h);
    rounded(c, 0, 0, w, h, 5, gold(16));
    rounded(c, 2, 2, w - 4, h - 4, 4, 0);
    return c;
}

// Ten small digits, one frame each.
Canvas small_digits(Typesetter& ts) {
    Canvas c(16, 10 * 20);
    for (int d = 0; d < 10; ++d)
        ts.text(c, SERIF, 17, std::string(1, char('0' + d)), 8, d * 20 + 17, gold(18), SHADOW, 1);
    return c;
}

// The glow around the logo of the team whose turn it is: cool for the computer, warm for a
// user, its weight by art era.
Canvas glow(bool human, int era) {
    const int w = 54, h = 52;
    Canvas c(w, h);
    const FrontRamp ramp = human ? RAMP_GOLD : RAMP_STEEL;
    const int width = era == 0 ? 2 : era == 1 ? 3 : 4;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int d = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
            if (d >= width) continue;
            const bool corner = (x < 3 || x > w - 4) && (y < 3 || y > h - 4) && d == 0;
            if (corner) continue;
            c.set(x, y, front_ramp(ramp, 19 - d * (era == 0 ? 5 : 3)));
        }
    return c;
}

// A bar button with six frames: at rest, highlighted, pressed, lit.
Canvas bar_button(Typesetter& ts, int face_x, const std::string& label) {
    return bar_button_strip(face_x, true, [&](Canvas& c, int top, int text, int shade) {
        const size_t blank = label.find(' ');
        if (blank == std::string::npos) {
            ts.text(c, BOLD, 11, label, face_x + 37, top + 31, text, shade, 1);
        } else {
            ts.text(c, BOLD, 10, label.substr(0, blank), face_x + 37, top + 25, text, shade, 1);
            ts.text(c, BOLD, 10, label.substr(blank + 1), face_x + 37, top + 38, text, shade, 1);
        }
    });
}

// The draft-status pop-up and its button.
Canvas status_panel(Typesetter& ts) {
    Canvas c(300, 150);
    rounded(c, 0, 0, 300, 150, 10, gold(14));
    rounded(c, 3, 3, 294, 144, 8, steel(5));
    ts.text(c, BOLD, 15, "DRAFT STATUS", 150, 30, gold(17), SHADOW, 1);
    for (int x = 20; x < 280; ++x) c.set(x, 40, gold(9));
    return c;
}

Canvas ok_button(Typesetter& ts) {
    const int w = 64, fh = 54;
    Canvas c(w, fh * 3);
    for (int f = 0; f < 3; ++f) {
        const int top = f * fh + (f == 2 ? 2 : 0);
        rounded(c, 1, top + 1, w - 2, fh - 4, 8, f == 1 ? gold(17) : steel(12));
        rounded(c, 3, top + 3, w - 6, fh - 8, 6, f == 0 ? steel(7) : f == 1 ? gold(12) : gold(7));
        ts.text(c, BOLD, 11, "OK", w / 2, top + fh / 2 + 3, f == 1 ? steel(1) : FRONT_WHITE, f == 1 ? -1 : SHADOW, 1);
    }
    return c;
}

Canvas draft_picture(Typesetter& ts, const std::string& n, int art) {
    static const char* const LABELS[DRAFT_BUTTONS] = {"START ROUND", "AUTO DRAFT", "AUTO PICK", "DONE"};
    for (int i = 0; i < DRAFT_BUTTONS; ++i) {
        if (n == "s11b0" + std::to_string(i + 1) + ".pcx") {
            const ButtonPlace& p = button_layout[DRAFT_BUTTONS][i];
            return bar_button(ts, p.hit_x - p.x, LABELS[i]);
        }
    }
    if (n == "scn11.pcx") return background(art);
    if (n == "s11n00.pcx") return draft_panel(ts, art);
    if (n == "s11t00.pcx") return title(ts);
    if (n == "xt0000.pcx") return list_box(170, 22);
    if (n == "sm0to9.pcx") return small_digits(ts);
    if (n == "comgl32.pcx") return glow(false, 0);
    if (n == "humgl32.pcx") return glow(true, 0);
    if (n == "comgl50.pcx") return glow(false, 1);
    if (n == "humgl50.pcx") return glow(true, 1);
    if (n == "comglow.pcx") return glow(false, 2);
    if (n == "humglow.pcx") return glow(true, 2);
    if (n == "s11p01.pcx") return status_panel(ts);
    if (n == "ok.pcx") return ok_button(ts);
    return Canvas(0, 0);
}

std::vector<uint8_t> image_of(const Canvas& c) { return pcx_image(c.px.data(), c.w, c.h, front_palette()); }

bool write_draft_art(const Context& ctx) {
    ui_init_button_layout();
    Typesetter ts;
    if (!ts.ok()) return false;
    for (ScreenBlockFile& f : screen_block_files()) {
        const std::string name = lower(f.name);
        const size_t at = name.find("scn11");
        if (at == std::string::npos || name.size() < at + 9) continue;
        const std::string digits = name.substr(at + 5, 2);
        const int art = digits == "32" ? 0 : digits == "50" ? 1 : 2;
        // The draft-status pop-up travels in the screen's block file with its button.
        bool has_status = false;
        for (const BlkfEntry& e : f.entries) has_status = has_status || lower(e.name) == "s11p01.pcx";
        if (!has_status) {
            f.entries.push_back({"s11p01.pcx", {}});
            f.entries.push_back({"ok.pcx", {}});
        }
        for (BlkfEntry& e : f.entries) {
            const Canvas c = draft_picture(ts, lower(e.name), art);
            if (c.w > 0) e.data = image_of(c);
        }
        const std::vector<uint8_t> image = blkf_image(f.entries);
        if (image.empty() || !ctx.write(f.name, image)) return false;
    }
    return true;
}

}  // namespace

KIT_STEP("screens_draft", write_draft_art);

}  // namespace kit
