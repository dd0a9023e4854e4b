// The art of the Roster and Team screens: their block files for each art era (backgrounds, bar
// buttons, the sliding panels, the list box picture, the default face, the player editor and the
// free-agent chooser with their highlights, the buy and sell pop-up, the news line's clips), the
// team logos that turn on the Team Screen ("front\logo\19EE\<code>.blk": the turning frames,
// packed, then a plain picture whose colours 16-47 are the team's), the logo buttons of
// "front\logo\button\" in the front end's palette, and the starting free-agent pool "102.fpf".
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "datakit/art_tools.h"
#include "datakit/front_art.h"
#include "datakit/kit.h"
#include "datakit/pcx_writer.h"
#include "datakit/screen_art.h"
#include "datakit/team_roster.h"
#include "front/team_catalog.h"
#include "front/ui.h"
#include "leaguedb/records.h"

namespace kit {
namespace {

constexpr int PANEL_FRAMES = 3;
constexpr int LOGO_W = 104;
constexpr int LOGO_H = 54;
constexpr uint32_t FREE_AGENT_IDS = 8000;  // above every team's own ids

// A panel: a steel face darkening downwards inside a gold rim.
void panel(Canvas& c, int x, int y, int w, int h) {
    rounded(c, x, y, w, h, 10, gold(14));
    rounded(c, x + 3, y + 3, w - 6, h - 6, 8, steel(5));
    for (int j = 6; j < h - 6; ++j)
        for (int i = 6; i < w - 6; ++i)
            if (c.at(x + i, y + j) == steel(5)) c.set(x + i, y + j, steel(3 + (j * 4) / h));
}

// A dark well for text.
void well(Canvas& c, int x, int y, int w, int h) { rounded(c, x, y, w, h, 5, steel(1)); }

// The screens' background: a night sky over a turf band, with a thin gold horizon.
Canvas background(Typesetter& ts, const std::string& title_text) {
    Canvas c(640, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const int s = y < 400 ? 1 + y * 5 / 400 + ((x * 3 + y * 7) % 29 == 0 ? 1 : 0) : 0;
            c.set(x, y, y < 400 ? night(s) : grass(3 + ((x / 16 + y / 8) % 2)));
        }
    for (int x = 0; x < 640; ++x) c.set(x, 399, gold(10));
    ts.text(c, SERIF, 13, title_text, 600, 470, steel(8), -1);
    return c;
}

Canvas bar_button(Typesetter& ts, int face_x, const std::string& label) {
    return bar_button_strip(face_x, true, [&](Canvas& c, int top, int text, int shade) {
        ts.text(c, BOLD, 10, label, face_x + 37, top + 31, text, shade, 1);
    });
}

// A pop-up button of three frames (at rest, highlighted, pressed).
Canvas panel_button(Typesetter& ts, int w, int fh, const std::string& label) {
    Canvas c(w, fh * PANEL_FRAMES);
    for (int f = 0; f < PANEL_FRAMES; ++f) {
        const int top = f * fh + (f == 2 ? 2 : 0);
        rounded(c, 1, top + 1, w - 2, fh - 4, 8, f == 1 ? gold(17) : steel(12));
        rounded(c, 3, top + 3, w - 6, fh - 8, 6, f == 0 ? steel(7) : f == 1 ? gold(12) : gold(7));
        ts.text(c, BOLD, 10, label, w / 2, top + fh / 2 + 3, f == 1 ? steel(1) : FRONT_WHITE, f == 1 ? -1 : SHADOW, 1);
    }
    return c;
}

Canvas title_plate(Typesetter& ts, const std::string& text, int w, int h) {
    Canvas c(w, h);
    panel(c, 0, 0, w, h);
    ts.text(c, SERIF, 20, text, w / 2, h - 11, gold(17), SHADOW, 2);
    return c;
}

// The list panel behind the group box and the player list.
Canvas list_panel(Typesetter& ts) {
    Canvas c(592, 222);
    panel(c, 0, 0, 592, 222);
    ts.text(c, PLAIN, 10, "POSITION GROUP", 112, 24, gold(15), SHADOW, 1);
    ts.text(c, PLAIN, 10, "PLAYERS", 500, 24, gold(15), SHADOW, 1);
    well(c, 6, 62, 580, 144);
    for (int y = 62 + 16; y < 206; y += 14) c.fill(12, y, 568, 1, steel(2));
    return c;
}

Canvas detail_panel(Typesetter& ts) {
    Canvas c(472, 128);
    panel(c, 0, 0, 472, 128);
    well(c, 8, 6, 456, 50);
    well(c, 8, 66, 456, 54);
    ts.text(c, PLAIN, 9, "STATUS", 40, 80, gold(14), -1);
    return c;
}

Canvas face_panel() {
    Canvas c(112, 128);
    panel(c, 0, 0, 112, 128);
    well(c, 4, 2, 56, 64);
    return c;
}

// A face in the faces' colours (16-47 are merged from each face; this one keeps to greys).
Canvas default_face(Typesetter& ts) {
    Canvas c(48, 56);
    c.fill(0, 0, 48, 56, steel(2));
    fill_ellipse(c, 24, 24, 13, 16, steel(9));
    fill_ellipse(c, 24, 62, 22, 16, steel(7));
    ts.text(c, BOLD, 16, "?", 24, 31, steel(3), -1);
    return c;
}

Canvas list_box_picture() {
    Canvas c(184, 24);
    rounded(c, 0, 0, 184, 24, 5, gold(15));
    rounded(c, 2, 2, 180, 20, 4, steel(6));
    return c;
}

Canvas highlight(int w, int h) {
    Canvas c(w, h);
    for (int k = 0; k < 2; ++k) c.frame(k, k, w - 2 * k, h - 2 * k, gold(18 - k * 3));
    return c;
}

// The player editor: the name well on top, four rows of value wells with their titles above.
Canvas editor_panel(Typesetter& ts) {
    const int w = 490, h = 370;
    Canvas c(w, h);
    panel(c, 0, 0, w, h);
    ts.text(c, SERIF, 18, "EDIT PLAYER", w / 2, 36, gold(17), SHADOW, 2);
    ts.text(c, PLAIN, 10, "NAME", 140, 94, gold(15), SHADOW, 1);
    well(c, 170, 78, 240, 23);
    static constexpr int ROWS[4][2] = {{144, 3}, {178, 4}, {247, 6}, {281, 6}};
    for (const auto& r : ROWS)
        for (int i = 0; i < r[1]; ++i) well(c, 30 + 75 * i, r[0], 58, 23);
    ts.text(c, PLAIN, 9, "RATINGS", w / 2, 226, gold(14), -1);
    for (int x = 30; x < w - 30; ++x) c.set(x, 214, gold(9));
    return c;
}

Canvas chooser_panel() {
    Canvas c(592, 190);
    panel(c, 0, 0, 592, 190);
    well(c, 4, 36, 584, 144);
    return c;
}

Canvas message_panel(Typesetter& ts, const std::string& title) {
    Canvas c(400, 180);
    panel(c, 0, 0, 400, 180);
    if (!title.empty()) ts.text(c, BOLD, 13, title, 200, 28, gold(17), SHADOW, 1);
    return c;
}

// The Team Screen's panel: the owner line and the schedule's two columns.
Canvas team_panel(Typesetter& ts) {
    Canvas c(534, 200);
    panel(c, 0, 0, 534, 200);
    ts.text(c, PLAIN, 10, "OWNER", 250, 54, gold(15), SHADOW, 1);
    well(c, 280, 38, 230, 20);
    ts.text(c, PLAIN, 10, "SCHEDULE", 90, 54, gold(15), SHADOW, 1);
    well(c, 50, 66, 230, 126);
    well(c, 290, 66, 230, 126);
    return c;
}

Canvas clip(bool left) {
    Canvas c(64, left ? 40 : 31);
    rounded(c, 0, 0, 64, c.h, 6, gold(13));
    rounded(c, 2, 2, 60, c.h - 4, 5, steel(4));
    for (int y = 6; y < c.h - 6; y += 4) c.fill(left ? 10 : 12, y, 42, 2, steel(8));
    return c;
}

Canvas buy_panel(Typesetter& ts) {
    Canvas c(332, 130);
    panel(c, 0, 0, 332, 130);
    ts.text(c, BOLD, 12, "OWNER NAME", 166, 26, gold(17), SHADOW, 1);
    // A light well: the field's dark letters read on it.
    rounded(c, 46, 34, 273, 26, 5, steel(16));
    return c;
}

Canvas sold_mark(Typesetter& ts) {
    Canvas c(80, 28);
    rounded(c, 0, 0, 80, 28, 6, front_ramp(RAMP_RED, 12));
    ts.text(c, BOLD, 14, "SOLD", 40, 20, FRONT_WHITE, -1);
    return c;
}

// The picture of the two screens by its name; an empty canvas for one that is not theirs.
Canvas roster_picture(Typesetter& ts, const std::string& n, bool team_screen) {
    const int face_x = button_layout[4][0].hit_x - button_layout[4][0].x;
    if (n == "scn07.pcx") return background(ts, "ROSTER");
    if (n == "scn06.pcx") {
        // The news line runs over a light band between the clips.
        Canvas c = background(ts, "TEAM");
        c.fill(0, 366, 640, 30, steel(15));
        c.fill(0, 366, 640, 2, gold(12));
        c.fill(0, 394, 640, 2, gold(12));
        return c;
    }
    if (n == "s07b01.pcx") return bar_button(ts, face_x, "DEPTH");
    if (n == "s07b02.pcx") return bar_button(ts, face_x, "TRADE");
    if (n == "s07b03.pcx") return bar_button(ts, face_x, "SIGN");
    if (n == "s07b04.pcx") return bar_button(ts, face_x, "DONE");
    if (n == "s06b01.pcx") return bar_button(ts, face_x, "BUY");
    if (n == "s06b02.pcx") return bar_button(ts, face_x, "ROSTER");
    if (n == "s06b03.pcx") return bar_button(ts, face_x, "PLAYBOOK");
    if (n == "s06b04.pcx") return bar_button(ts, face_x, "BACK");
    if (n == "xt0000.pcx") return list_box_picture();
    if (n == "s07n00.pcx") return list_panel(ts);
    if (n == "s07n01.pcx") return detail_panel(ts);
    if (n == "s07n02.pcx") return face_panel();
    if (n == "s07n03.pcx") return title_plate(ts, "ROSTER", 330, 38);
    if (n == "defface.pcx") return default_face(ts);
    if (n == "s07p00.pcx") return editor_panel(ts);
    if (n == "boxselh.pcx") return highlight(64, 29);
    if (n == "namesel.pcx") return highlight(246, 29);
    if (n == "s07z02.pcx") return panel_button(ts, 66, 40, "TRADE");
    if (n == "s07z03.pcx") return panel_button(ts, 66, 40, "RELEASE");
    if (n == "s07z00.pcx") return panel_button(ts, 66, 40, "KEEP");
    if (n == "s07z01.pcx") return panel_button(ts, 66, 40, "CANCEL");
    if (n == "s07p01.pcx") return chooser_panel();
    if (n == "s07p02.pcx") return message_panel(ts, "REDUCE ROSTER");
    if (n == "ok.pcx") return panel_button(ts, 64, 54, "OK");
    if (n == "auto.pcx") return panel_button(ts, 64, 54, "AUTO");
    if (n == "cancel.pcx") return team_screen ? panel_button(ts, 48, 44, "CANCEL") : panel_button(ts, 64, 54, "CANCEL");
    if (n == "leftclip.pcx") return clip(true);
    if (n == "rightcli.pcx") return clip(false);
    if (n == "s06n00.pcx") return team_panel(ts);
    if (n == "s06p00.pcx") return buy_panel(ts);
    if (n == "buy.pcx") return panel_button(ts, 48, 44, "BUY");
    if (n == "sell.pcx") return panel_button(ts, 48, 44, "SELL");
    if (n == "texthi.pcx") return highlight(269, 24);
    if (n == "sold.pcx") return sold_mark(ts);
    return Canvas(0, 0);
}

std::vector<uint8_t> image_of(const Canvas& c) { return pcx_image(c.px.data(), c.w, c.h, front_palette()); }

// --- team logos ------------------------------------------------------------------------------------

// The team's two colours, from its id.
Rgb team_colour(int team, int which) {
    const double hue = std::fmod(team * 47.0 + which * 150.0, 360.0);
    const double s = which == 0 ? 0.75 : 0.45, v = which == 0 ? 0.85 : 0.95;
    const UnitRgb u = hsv_unit(hue, s, v);
    return Rgb{uint8_t(u.r * 255), uint8_t(u.g * 255), uint8_t(u.b * 255)};
}

// The logo palette: the front end's, with 16-31 the team's first colour and 32-47 its second.
Palette logo_palette(int team) {
    Palette p = front_palette();
    const Rgb a = team_colour(team, 0), b = team_colour(team, 1);
    palette_ramp(p, 16, 16, Rgb{uint8_t(a.r / 5), uint8_t(a.g / 5), uint8_t(a.b / 5)}, a);
    palette_ramp(p, 32, 16, Rgb{uint8_t(b.r / 4), uint8_t(b.g / 4), uint8_t(b.b / 4)}, Rgb{255, 255, 255});
    return p;
}

// One frame of the turning emblem: an oval badge seen at an angle (squeeze 1 face on, near 0
// edge on), the team's code on its face.
Canvas logo_frame(Typesetter& ts, int team, double squeeze) {
    Canvas c(LOGO_W, LOGO_H);
    char code[5];
    team_catalog_art_code(team, code);
    const double cx = LOGO_W / 2.0, cy = LOGO_H / 2.0, rx = (LOGO_W / 2.0 - 2) * std::max(0.08, squeeze);
    const double ry = LOGO_H / 2.0 - 2;
    for (int y = 0; y < LOGO_H; ++y)
        for (int x = 0; x < LOGO_W; ++x) {
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            const double d = dx * dx + dy * dy;
            if (d > 1.0) continue;
            const double light = std::clamp(0.65 - 0.3 * dx - 0.4 * dy, 0.0, 0.999);
            c.set(x, y, d > 0.78 ? 32 + int(light * 15) : 16 + int(light * 15));
        }
    if (squeeze > 0.55) {
        std::string label = code;
        for (char& ch : label) ch = char(std::toupper(static_cast<unsigned char>(ch)));
        Canvas t(LOGO_W, LOGO_H);
        ts.text(t, BOLD, 17, label, LOGO_W / 2, LOGO_H / 2 + 6, 47, 17, 1);
        for (int y = 0; y < LOGO_H; ++y)
            for (int x = 0; x < LOGO_W; ++x) {
                const uint8_t v = t.at(x, y);
                if (!v) continue;
                const int sx = int(cx + (x - cx) * squeeze);
                if (c.at(sx, y) != 0) c.set(sx, y, v);
            }
    }
    return c;
}

std::vector<uint8_t> logo_block(Typesetter& ts, int team) {
    const int frames = team_catalog[team].era >= 3 ? 4 : 3;
    const Palette pal = logo_palette(team);
    std::vector<BlkfEntry> entries;
    for (int f = 0; f < frames; ++f) {
        const double squeeze = std::cos(f * 3.14159265 / (2.0 * frames));
        const Canvas c = logo_frame(ts, team, squeeze);
        char name[16];
        std::snprintf(name, sizeof name, "logo%02d.prx", f & 7);
        entries.push_back({name, packed_pcx_image(c.px.data(), c.w, c.h, pal)});
    }
    const Canvas still = logo_frame(ts, team, 1.0);
    entries.push_back({"logo.pcx", pcx_image(still.px.data(), still.w, still.h, pal)});
    return blkf_image(entries);
}

// --- logo buttons ----------------------------------------------------------------------------------

// The rim of a folder's buttons: gold on the league screens, steel on the depth chart, red on trades.
int rim_of(const std::string& folder, int shade) {
    if (folder == "dept") return steel(shade);
    if (folder.size() == 4 && folder.compare(2, 2, "tr") == 0) return front_ramp(RAMP_RED, shade);
    return gold(shade);
}

Canvas team_badge(Typesetter& ts, int team, const std::string& folder) {
    Canvas c(58, 52);
    rounded(c, 0, 0, 58, 52, 8, rim_of(folder, 14));
    rounded(c, 3, 3, 52, 46, 6, steel(3));
    char code[5];
    team_catalog_art_code(team, code);
    std::string label = code;
    for (char& ch : label) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    ts.text(c, BOLD, 13, label, 29, 31, FRONT_WHITE, SHADOW, 1);
    return c;
}

// The era badge stands at the picture's right end: its left part is clear of the bar's last button.
Canvas era_badge(Typesetter& ts, const std::string& digits, const std::string& folder) {
    Canvas c(88, 52);
    rounded(c, 34, 0, 54, 52, 8, rim_of(folder, 14));
    rounded(c, 37, 3, 48, 46, 6, steel(3));
    ts.text(c, SERIF, 13, "19" + digits, 61, 31, rim_of(folder, 17), SHADOW, 1);
    return c;
}

// --- the free-agent pool -----------------------------------------------------------------------------

std::vector<uint8_t> free_agent_list(uint32_t seed) {
    std::vector<PlayerRecord> pool;
    uint32_t next = FREE_AGENT_IDS;
    for (int team = 0; team < CATALOG_REAL_TEAMS; ++team) {
        const std::vector<PlayerRecord> roster = team_roster(seed * 3u + 17u, team);
        // Two of each generated roster go unsigned: one from the middle, one from the end.
        for (size_t k : {roster.size() / 2, roster.size() - 1}) {
            if (k >= roster.size()) continue;
            PlayerRecord p = roster[k];
            p.id = next++;
            p.team = FREE_AGENT_LIST;
            p.slot_index = 0;
            pool.push_back(p);
        }
    }
    std::vector<uint8_t> bytes(4 + pool.size() * sizeof(PlayerRecord), 0);
    const uint32_t n = uint32_t(pool.size());
    for (int i = 0; i < 4; ++i) bytes[size_t(i)] = uint8_t(n >> (8 * i));
    if (!pool.empty()) std::memcpy(bytes.data() + 4, pool.data(), pool.size() * sizeof(PlayerRecord));
    return bytes;
}

bool write_roster_art(const Context& ctx) {
    ui_init_button_layout();
    Typesetter ts;
    if (!ts.ok()) return false;
    for (ScreenBlockFile& f : screen_block_files()) {
        const std::string name = lower(f.name);
        if (name.find("scn07") == std::string::npos && name.find("scn06") == std::string::npos) continue;
        for (BlkfEntry& e : f.entries) {
            const Canvas c = roster_picture(ts, lower(e.name), name.find("scn06") != std::string::npos);
            if (c.w > 0) e.data = image_of(c);
        }
        const std::vector<uint8_t> image = blkf_image(f.entries);
        if (image.empty() || !ctx.write(f.name, image)) return false;
    }
    static const char* const ERA_DIGITS[4] = {"32", "50", "68", "97"};
    for (int team = 0; team < CATALOG_REAL_TEAMS; ++team) {
        char code[5];
        team_catalog_art_code(team, code);
        char path[64];
        std::snprintf(path, sizeof path, "front\\logo\\19%s\\%s.blk", ERA_DIGITS[team_catalog[team].era & 3], code);
        const std::vector<uint8_t> block = logo_block(ts, team);
        if (block.empty() || !ctx.write(path, block)) return false;
    }
    for (const char* folder : {"1932", "1950", "1997", "dept", "32tr", "50tr", "97tr"}) {
        for (int team = 0; team < CATALOG_REAL_TEAMS; ++team) {
            char path[64];
            std::snprintf(path, sizeof path, "front\\logo\\button\\%s\\%02d.pcx", folder, team);
            if (!ctx.write(path, image_of(team_badge(ts, team, folder)))) return false;
        }
        for (const char* digits : ERA_DIGITS) {
            char path[64];
            std::snprintf(path, sizeof path, "front\\logo\\button\\%s\\19%s.pcx", folder, digits);
            if (!ctx.write(path, image_of(era_badge(ts, digits, folder)))) return false;
        }
    }
    return ctx.write("102.fpf", free_agent_list(ctx.seed));
}

}  // namespace

KIT_STEP("screens_roster", write_roster_art);

}  // namespace kit
