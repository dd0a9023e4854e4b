// The art of the Season Play, Edit League and Edit Schedule screens: the league-table panels of
// each era sized to the table they carry, the banners, the year digits, the list-box pictures and
// the pop-ups, written over the labelled plates of those screens' block files; and the shadowed
// helmets of the Edit Schedule screen, one per team and art era.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "datakit/art_tools.h"
#include "datakit/blkf_writer.h"
#include "datakit/front_art.h"
#include "datakit/kit.h"
#include "datakit/match_art.h"
#include "datakit/pcx_writer.h"
#include "datakit/screen_art.h"
#include "front/league_model.h"
#include "front/team_catalog.h"

namespace kit {
namespace {

constexpr int HELMET_FIRST = 16;  // the helmet's colours, merged into the screen's palette

// A steel plate with a gold rim, darker towards the bottom.
void plate(Canvas& c, int x, int y, int w, int h, int r) {
    rounded(c, x, y, w, h, r, gold(12));
    rounded(c, x + 2, y + 2, w - 4, h - 4, r - 1, gold(6));
    for (int j = 4; j < h - 4; ++j)
        for (int i = 4; i < w - 4; ++i)
            if (c.at(x + i, y + j) == gold(6)) c.set(x + i, y + j, steel(9 - (j * 4) / std::max(1, h)));
}

// --- the season screens' background ------------------------------------------------------------

Canvas season_background(Typesetter& ts) {
    Canvas c(640, 480);
    // A field seen from above under the lights: five-yard stripes, yard lines and hash marks,
    // darker towards the edges so that the panels over it stand out.
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const double dx = (x - 320) / 360.0, dy = (y - 230) / 300.0;
            const int fade = int((dx * dx + dy * dy) * 7);
            const int stripe = (x / 32) % 2;
            int colour = grass(clampi(7 - stripe - fade, 0, 19));
            if (x % 64 == 0) colour = grass(clampi(12 - fade, 2, 19));
            if ((y == 170 || y == 310) && x % 64 > 28 && x % 64 < 36) colour = grass(clampi(12 - fade, 2, 19));
            c.set(x, y, colour);
        }
    }
    ts.text(c, SERIF, 15, "GRIDMOOR 98", 560, 472, grass(3), -1);
    return c;
}

// --- the league tables -------------------------------------------------------------------------

struct TableArt {
    int w, h;
    const char* left;  // the columns' headings
    const char* right;
};
// Sized to cover each era's table: its two columns of names, its rows and the year.
constexpr TableArt TABLE_ART[ERA_COUNT] = {
    {540, 200, "EASTERN", "WESTERN"},
    {560, 270, "AMERICAN", "NATIONAL"},
    {600, 330, "EASTERN", "WESTERN"},
    {560, 356, "AMERICAN", "NATIONAL"},
};

Canvas league_table(Typesetter& ts, int era) {
    const TableArt& a = TABLE_ART[era];
    const LeagueFormat& f = era_templates[era];
    const int px = f.w[FMT_TABLE_PICTURE_X], py = f.w[FMT_TABLE_PICTURE_Y];
    Canvas c(a.w, a.h);
    plate(c, 0, 0, a.w, a.h, 14);
    // The rows of both columns: light bands one text row high, where the names go.
    const int top = f.w[FMT_TABLE_Y] + 129 - py;
    const int rows = (era >= 2 ? 18 : 1 + f.w[FMT_TEAMS_PER_DIVISION]);
    const int left = f.w[FMT_TABLE_X] + 78 - px;
    const int right = f.w[FMT_TABLE_X] + f.w[FMT_SECOND_COLUMN_FULL] + 310 + 78 - px;
    const int width = right - left - 14;
    for (int column = 0; column < 2; ++column) {
        const int x0 = column == 0 ? left : right;
        const int w = std::min(width, a.w - x0 - 8);
        // The 1968 table starts high, under the year: its division headings stand for the
        // columns' own.
        const int head = era == 2 ? 4 : 22;
        rounded(c, x0 - 4, top - head, w + 8, rows * 14 + (era == 2 ? 20 : 0) + head + 6, 6, steel(3));
        // 1932 and 1950 have no division names: their first row stays empty.
        for (int r = era < 2 ? 1 : 0; r < rows; ++r) {
            const int y = top + r * 14 + (era == 2 && r >= 12 ? 20 : 0);
            for (int j = 0; j < 13; ++j)
                for (int i = 0; i < w; ++i) c.set(x0 + i, y - 1 + j, steel(r % 2 ? 13 : 14));
        }
        if (era != 2) ts.text(c, BOLD, 11, column == 0 ? a.left : a.right, x0 + w / 2, top - 8, gold(16), 47, 1);
    }
    return c;
}

Canvas banner(Typesetter& ts, const std::string& title, int w) {
    Canvas c(w, 40);
    plate(c, 0, 0, w, 40, 10);
    ts.text(c, SERIF, 22, title, w / 2, 29, gold(17), 47, 2);
    return c;
}

Canvas digits(Typesetter& ts) {
    Canvas c(24, 300);
    for (int d = 0; d < 10; ++d) {
        rounded(c, 0, d * 30, 24, 30, 4, steel(2));
        ts.text(c, SERIF, 24, std::string(1, char('0' + d)), 12, d * 30 + 25, gold(17), 47, 1);
    }
    return c;
}

Canvas list_box(int w, int h) {
    Canvas c(w, h);
    rounded(c, 0, 0, w, h, 5, gold(16));
    rounded(c, 2, 2, w - 4, h - 4, 4, 0);
    return c;
}

// An oval button of three frames: normal, highlighted, pressed.
Canvas oval_button(int w, int h) {
    Canvas c(w, h * 3);
    for (int f = 0; f < 3; ++f) {
        const int top = f * h + (f == 2 ? 1 : 0);
        fill_ellipse(c, w / 2.0 + 1, top + h / 2.0 + 1, w / 2.0 - 3, h / 2.0 - 4, 47);
        fill_ellipse(c, w / 2.0, top + h / 2.0, w / 2.0 - 3, h / 2.0 - 4, f == 0 ? steel(13) : gold(17));
        fill_ellipse(c, w / 2.0, top + h / 2.0, w / 2.0 - 6, h / 2.0 - 7,
                     f == 0   ? steel(6)
                     : f == 1 ? gold(12)
                              : gold(8));
        fill_ellipse(c, w / 2.0 - w / 7.0, top + h / 2.0 - h / 8.0, w / 8.0, h / 10.0, f == 0 ? steel(10) : gold(18));
    }
    return c;
}

// A pop-up with a title and a label beside each button.
Canvas popup(Typesetter& ts, int w, int h, const std::string& title, const std::vector<std::string>& labels,
             int label_x, int first_y, int step, int button_h) {
    Canvas c(w, h);
    plate(c, 0, 0, w, h, 12);
    ts.text(c, BOLD, 15, title, w / 2, 30, gold(17), 47, 1);
    for (size_t i = 0; i < labels.size(); ++i) {
        const int baseline = first_y + int(i) * step + button_h / 2 + 5;
        ts.text(c, BOLD, 12, labels[i], label_x + ts.width(BOLD, 12, labels[i]) / 2, baseline, FRONT_WHITE, 47, 1);
    }
    return c;
}

// The Edit Schedule screen's two panels: the team with its season, and the week.
Canvas team_panel(Typesetter& ts) {
    Canvas c(262, 372);
    plate(c, 0, 0, 262, 372, 12);
    rounded(c, 18, 8, 98, 76, 8, steel(2));  // the helmet's frame
    ts.text(c, BOLD, 11, "TEAM", 37, 124, gold(16), 47, 1);
    ts.text(c, BOLD, 11, "SEASON", 42, 148, gold(16), 47, 1);
    rounded(c, 76, 130, 118, 216, 5, steel(2));
    ts.text(c, PLAIN, 10, "Choose a week to", 200, 40, 252);
    ts.text(c, PLAIN, 10, "give a new opponent", 200, 54, 252);
    return c;
}

Canvas week_panel(Typesetter& ts) {
    Canvas c(248, 372);
    plate(c, 0, 0, 248, 372, 12);
    ts.text(c, BOLD, 11, "WEEK", 32, 124, gold(16), 47, 1);
    ts.text(c, BOLD, 10, "AWAY", 90, 94, gold(16), 47, 1);
    ts.text(c, BOLD, 10, "HOME", 190, 94, gold(16), 47, 1);
    // The columns: light enough for the black "vs." and bye lines between the white names.
    rounded(c, 50, 130, 180, 216, 5, steel(12));
    return c;
}

// --- helmets -------------------------------------------------------------------------------------

constexpr int HELMET_W = 76, HELMET_H = 60;

// A helmet facing right over its shadow: 16-31 the shell dark to light, 32-35 the stripe, 36-39
// the face mask, 40-43 the shadow.
Canvas shadow_helmet(bool stripe) {
    Canvas c(HELMET_W, HELMET_H, 0);
    const double cx = 34, cy = 32, rx = 30, ry = 26;
    fill_ellipse(c, cx + 4, cy + 24, 30, 5, HELMET_FIRST + 26);
    for (int y = 0; y < HELMET_H; ++y) {
        for (int x = 0; x < HELMET_W; ++x) {
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy > 1.0 || dy > 0.7) continue;
            if (dx > 0.4 && dy > -0.05) continue;
            const double light = std::clamp(0.65 - 0.35 * dx - 0.55 * dy - 0.2 * (dx * dx + dy * dy), 0.0, 0.999);
            int colour = HELMET_FIRST + int(light * 16);
            if (stripe && std::fabs(dy + 0.5 + 0.3 * dx * dx) < 0.09) colour = HELMET_FIRST + 16 + (dx > 0.3 ? 1 : 0);
            c.set(x, y, colour);
        }
    }
    // Ear hole and face mask.
    fill_ellipse(c, cx + 2, cy + 4, 3, 3, HELMET_FIRST + 1);
    for (const double level : {0.1, 0.4}) {
        const int y = int(cy + ry * level);
        for (int x = int(cx + rx * 0.4); x <= int(cx + rx * 1.2); ++x)
            c.set(x, y, HELMET_FIRST + 21), c.set(x, y + 1, HELMET_FIRST + 20);
    }
    for (int y = int(cy + ry * 0.05); y <= int(cy + ry * 0.55); ++y)
        c.set(int(cx + rx * 1.2), y, HELMET_FIRST + 21), c.set(int(cx + rx * 1.2) - 1, y, HELMET_FIRST + 20);
    return c;
}

Palette helmet_colours(int team) {
    Palette p = front_palette();
    Rgb shell_dark{60, 34, 14}, shell{120, 72, 34}, shell_light{200, 150, 100}, stripe{120, 72, 34};
    if (team >= 0) {
        const Palette h = helmet_palette(team);
        shell_dark = h[ART_HOME_HELMET];
        shell = h[ART_HOME_HELMET + 2];
        shell_light = h[ART_HOME_HELMET + 4];
        stripe = h[ART_HOME_HELMET + 5];
    }
    palette_ramp(p, HELMET_FIRST, 8, shell_dark, shell);
    palette_ramp(p, HELMET_FIRST + 8, 8, shell, shell_light);
    p[HELMET_FIRST + 16] = stripe;
    p[HELMET_FIRST + 17] = Rgb{uint8_t(stripe.r * 3 / 4), uint8_t(stripe.g * 3 / 4), uint8_t(stripe.b * 3 / 4)};
    p[HELMET_FIRST + 20] = {120, 120, 128};
    p[HELMET_FIRST + 21] = {200, 200, 208};
    palette_ramp(p, HELMET_FIRST + 24, 8, {8, 20, 8}, {30, 60, 30});
    return p;
}

// --- block files ---------------------------------------------------------------------------------

struct Entry {
    std::string name;
    std::vector<uint8_t> data;
};

bool read_block(const Context& ctx, const std::string& name, std::vector<Entry>* out) {
    std::ifstream in(ctx.file(name), std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 8 || std::memcmp(bytes.data(), "BLKF", 4) != 0) return false;
    uint32_t n = 0;
    std::memcpy(&n, bytes.data() + 4, 4);
    if (8 + uint64_t(n) * 20 > bytes.size()) return false;
    for (uint32_t i = 0; i < n; ++i) {
        const uint8_t* e = bytes.data() + 8 + 20 * i;
        uint32_t at = 0, end = uint32_t(bytes.size());
        std::memcpy(&at, e + 16, 4);
        if (i + 1 < n) std::memcpy(&end, e + 36, 4);
        if (at > end || end > bytes.size()) return false;
        out->push_back({std::string(reinterpret_cast<const char*>(e), strnlen(reinterpret_cast<const char*>(e), 16)),
                        std::vector<uint8_t>(bytes.begin() + at, bytes.begin() + end)});
    }
    return true;
}

std::string lower(std::string s) {
    for (char& ch : s) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

// The picture of a name in one of the three screens' block files; empty for the names this file
// leaves as they are.
Canvas season_picture(Typesetter& ts, int screen, const std::string& n) {
    if (n == "scn02.pcx") return season_background(ts);
    if (n == "0to9.pcx") return digits(ts);
    static const char* const ERAS[ERA_COUNT] = {"32", "50", "68", "97"};
    for (int era = 0; era < ERA_COUNT; ++era) {
        if (n == std::string(screen == 2 ? "s02n" : "s04n") + ERAS[era] + ".pcx") return league_table(ts, era);
    }
    if (n == "s02t00.pcx") return banner(ts, "SEASON PLAY", 180);
    if (n == "s04t00.pcx") return banner(ts, "EDIT LEAGUE", 322);
    if (n == "s05t00.pcx") return banner(ts, "EDIT SCHEDULE", 238);
    if (n == "xt0000.pcx") return screen == 4 ? list_box(130, 24) : list_box(148, 22);
    if (n == "ovalbut.pcx") return screen == 5 ? oval_button(64, 32) : oval_button(48, 32);
    if (n == "s02p00.pcx") return popup(ts, 300, 210, "NEW LEAGUE", {"1932", "1950", "1968", "1997"}, 146, 62, 32, 32);
    if (n == "s04p00.pcx")
        return popup(ts, 380, 216, "CHANGE THIS TEAM",
                     {"TAKE A TEAM OF AN ERA", "REMOVE THE TEAM", "EXCHANGE WITH A TEAM", "CANCEL"}, 172, 56, 32, 32);
    if (n == "s05p00.pcx")
        return popup(ts, 330, 262, "NEW SCHEDULE",
                     {"4 WEEKS", "6 WEEKS", "8 WEEKS", "10 WEEKS", "FULL SEASON", "SHUFFLED"}, 172, 42, 34, 32);
    if (n == "s05n00.pcx") return team_panel(ts);
    if (n == "s05n01.pcx") return week_panel(ts);
    return Canvas(0, 0);
}

bool write_season_art(const Context& ctx) {
    Typesetter ts;
    if (!ts.ok()) return false;
    const Palette palette = front_palette();
    for (int screen : {2, 6, 7}) {
        for (const char* era : SCREEN_ART_DIGITS) {
            const int code = screen == 2 ? 2 : screen == 6 ? 4 : 5;
            char name[40];
            std::snprintf(name, sizeof name, "front\\bkfile\\scn0%d%s.blk", code, era);
            std::vector<Entry> entries;
            if (!read_block(ctx, name, &entries)) {
                std::fprintf(stderr, "datakit: cannot read %s\n", name);
                return false;
            }
            std::vector<BlkfEntry> out;
            for (const Entry& e : entries) {
                const Canvas c = season_picture(ts, code, lower(e.name));
                if (c.w == 0)
                    out.push_back({e.name, e.data});
                else
                    out.push_back({e.name, pcx_image(c.px.data(), c.w, c.h, palette)});
            }
            const std::vector<uint8_t> image = blkf_image(out);
            if (image.empty() || !ctx.write(name, image)) return false;
        }
    }
    // The helmets: every team of 1950, 1968 and 1997 by its art code, the 1932 teams share one.
    const Canvas striped = shadow_helmet(true);
    const Canvas plain = shadow_helmet(false);
    for (const char* art : SCREEN_ART_DIGITS) {
        char name[64];
        std::snprintf(name, sizeof name, "front\\helm\\shadow\\19%s\\gene32hm.pcx", art);
        if (!ctx.write(name, pcx_image(plain.px.data(), plain.w, plain.h, helmet_colours(-1)))) return false;
        static const char* const TEAM_ERA[ERA_COUNT] = {"32", "50", "68", "97"};
        for (int team = 0; team < CATALOG_REAL_TEAMS; ++team) {
            const int era = team_catalog[team].era;
            if (era <= 0 || era >= ERA_COUNT) continue;
            char code[5];
            team_catalog_art_code(team, code);
            std::snprintf(name, sizeof name, "front\\helm\\shadow\\19%s\\%s%shm.pcx", art, code, TEAM_ERA[era]);
            const Canvas& c = team % 3 == 0 ? plain : striped;
            if (!ctx.write(name, pcx_image(c.px.data(), c.w, c.h, helmet_colours(team)))) return false;
        }
    }
    return true;
}

}  // namespace

KIT_STEP("screens_season", write_season_art);

}  // namespace kit
