// The pictures of the pause menu's screens: substitution (title, panel and four small marks),
// player and team statistics, and the options panel with its buttons, check mark and item
// highlights. All keep to the match art palette, where the screens' own texts are drawn over
// them in its HUD colours; every picture has a 640 x 480 ("h") and a 320 x 240 ("l") form.
#include <string>
#include <vector>

#include "datakit/art_tools.h"
#include "datakit/match_art.h"
#include "datakit/pcx_writer.h"

namespace kit {
namespace {

constexpr const char* SANS = "DejaVuSans.ttf";
constexpr const char* SANS_BOLD = "DejaVuSans-Bold.ttf";
constexpr const char* CONDENSED = "DejaVuSansCondensed-Bold.ttf";

struct Out {
    std::vector<NamedPicture>* list;
    const Palette* palette;
    void add(const std::string& stem, char size, const Canvas& c) const {
        list->push_back({"art\\" + stem + size + ".pcx", pcx_image(c.px.data(), c.w, c.h, *palette)});
    }
};

// A framed panel: a dark body with a light inner line and a border.
void panel(Canvas& c, int x, int y, int w, int h, int body) {
    c.fill(x, y, w, h, body);
    c.frame(x, y, w, h, ART_BORDER);
    c.frame(x + 1, y + 1, w - 2, h - 2, ART_PANEL_LIGHT);
}

// A title band across the top of a panel with its lettering.
void title(Typesetter& t, Canvas& c, int k, int band, const char* text, int band_colour) {
    c.fill(2, 2, c.w - 4, band, band_colour);
    c.fill(2, 2 + band, c.w - 4, 1, ART_GOLD);
    t.text(c, SANS_BOLD, 22 / k, text, c.w / 2, 2 + band / 2 + 8 / k, ART_YELLOW, ART_SHADOW, k == 1 ? 2 : 1);
}

// Alternate row stripes under the rows the screens print.
void stripes(Canvas& c, int x, int y, int w, int row, int rows, int a, int b) {
    for (int r = 0; r < rows; ++r) c.fill(x, y + r * row, w, row, r % 2 ? b : a);
}

void substitution(Typesetter& t, const Out& out, int k, char size) {
    // The title covers the depth list: from the top of the screen down to the panel.
    const bool low = k == 2;
    Canvas top(low ? 240 : 450, low ? 126 : 243);
    panel(top, 0, 0, top.w, top.h, ART_PANEL_DARK);
    const int band = low ? 20 : 36;
    title(t, top, k, band, "SUBSTITUTION", ART_PANEL);
    // Rows of the depth list start 67 pixels below the picture (64 on the screen).
    const int first_row = low ? 38 : 67;
    const int row = low ? 7 : 15;
    const int row_x = low ? 13 : 25;
    stripes(top, row_x, first_row, top.w - row_x - 6 / k, row, low ? 11 : 11, ART_PANEL_DARK, ART_PANEL);
    top.fill(row_x, first_row - 2, top.w - row_x - 6 / k, 1, ART_BORDER);
    out.add("subttl", size, top);

    // The panel of the position choice and the replacement list.
    Canvas pan(low ? 240 : 450, low ? 120 : 240);
    panel(pan, 0, 0, pan.w, pan.h, ART_PANEL_DARK);
    const int list_top = low ? 12 : 25;
    stripes(pan, row_x, list_top, pan.w - row_x - 6 / k, row, 12, ART_PANEL_DARK, ART_PANEL);
    pan.fill(row_x, list_top - 2, pan.w - row_x - 6 / k, 1, ART_BORDER);
    const char* help = low ? "A CHOOSE  B BACK" : "UP/DOWN GROUP   LEFT/RIGHT POSITION   A CHOOSE   B BACK";
    t.text(pan, SANS, low ? 7 : 11, help, pan.w / 2, pan.h - (low ? 3 : 8), ART_LIGHT_TEXT);
    out.add("subpan", size, pan);

    // The four marks: circle, square, triangle and dot.
    const int m = low ? 8 : 16;
    Canvas cir(m, m), sqr(m, m), tri(m, m), dot(m, m);
    ring(cir, m / 2.0 - 0.5, m / 2.0 - 0.5, m / 2.0 - 0.5, m / 2.0 - 2.5 / k, ART_YELLOW);
    sqr.frame(0, 0, m, m, ART_RED);
    sqr.frame(1, 1, m - 2, m - 2, ART_RED);
    for (int y = 0; y < m; ++y) {
        const int half = y / 2;
        tri.fill(m / 2 - half, y, 2 * half + 1, 1, ART_GREEN);
    }
    fill_ellipse(dot, m / 2.0 - 0.5, m / 2.0 - 0.5, m / 4.0, m / 4.0, ART_WHITE);
    out.add("subcir", size, cir);
    out.add("subsqr", size, sqr);
    out.add("subtri", size, tri);
    out.add("subdot", size, dot);
}

void player_statistics(Typesetter& t, const Out& out, int k, char size) {
    const bool low = k == 2;
    // The picture stands at (52, 60), at 320 x 240 at (26, 30); places below are the screen's.
    const int ox = low ? 26 : 52, oy = low ? 30 : 60;
    Canvas c(low ? 240 : 470, low ? 165 : 330);
    panel(c, 0, 0, c.w, c.h, ART_PANEL_DARK);
    title(t, c, k, low ? 22 : 44, "PLAYER STATISTICS", ART_PANEL);
    const int header_y = (low ? 73 : 147) - oy, header_h = low ? 6 : 12;
    const int rows_y = (low ? 87 : 174) - oy, row = low ? 7 : 15;
    // The names and the five columns.
    c.fill((low ? 35 : 87) - ox - 2, header_y - 1, (low ? 48 : 96) + 4, header_h + 2, ART_PANEL);
    const int column_x[5] = {low ? 166 : 146, low ? 229 : 209, low ? 292 : 272, low ? 355 : 335, low ? 418 : 398};
    for (int x : column_x) {
        const int bx = (x + 52) / k - ox;
        c.fill(bx, header_y - 1, 55 / k, header_h + 2, ART_PANEL);
        c.frame(bx, header_y - 1, 55 / k, header_h + 2, ART_BORDER);
    }
    const int name_x = (low ? 71 : 87) / k - ox;
    stripes(c, name_x - 3, rows_y, c.w - name_x - 6 / k, row, 10, ART_PANEL_DARK, ART_PANEL);
    t.text(c, SANS, low ? 7 : 11, low ? "A: COLUMNS  B: BACK" : "A: CATEGORY / COLUMNS   LEFT/RIGHT: COLUMN   B: BACK",
           c.w / 2, c.h - (low ? 3 : 7), ART_LIGHT_TEXT);
    out.add("playsta", size, c);
}

void team_statistics(Typesetter& t, const Out& out, int k, char size) {
    const bool low = k == 2;
    // At 320 x 240 the places halve but the boxes do not, so the columns stand where the
    // centred texts land.
    const int ox = low ? 42 : 52, oy = low ? 32 : 60;
    Canvas c(low ? 156 : 290, low ? 150 : 300);
    panel(c, 0, 0, c.w, c.h, ART_PANEL_DARK);
    title(t, c, k, low ? 22 : 44, low ? "TEAM STATS" : "TEAM STATISTICS", ART_PANEL);
    const int header_y = (low ? 80 : 160) - oy;
    const int rows_y = (low ? 91 : 182) - oy, row = low ? 7 : 15;
    // Centres of the three columns on the screen.
    const int centre[3] = {low ? 42 + 41 : 84 + 41, low ? 86 + 33 : 172 + 33, low ? 121 + 33 : 243 + 33};
    const int half_w[3] = {low ? 20 : 41, low ? 16 : 32, low ? 16 : 32};
    for (int col = 0; col < 3; ++col) {
        const int x = centre[col] - ox - half_w[col];
        c.fill(x, header_y - 1, 2 * half_w[col], (low ? 6 : 12) + 2, ART_PANEL);
        c.frame(x, header_y - 1, 2 * half_w[col], (low ? 6 : 12) + 2, ART_BORDER);
        stripes(c, x, rows_y, 2 * half_w[col], row, 10, col == 0 ? ART_PANEL_DARK : ART_PANEL,
                col == 0 ? ART_PANEL : ART_PANEL_DARK);
    }
    t.text(c, SANS, low ? 7 : 11, low ? "A: ROWS  B: BACK" : "A: ROWS   UP/DOWN   B: BACK", c.w / 2,
           c.h - (low ? 3 : 7), ART_LIGHT_TEXT);
    out.add("teamsta", size, c);
}

// The options screen's item labels, by item: the place of the highlight (relative to the
// panel at 640 x 480) and its text.
struct Item {
    int x, y;
    const char* label;
};
constexpr Item ITEMS[12] = {{22, 144, "Fatigue"},       {20, 164, "Injuries"},        {22, 186, "Catch Control"},
                            {22, 248, "Penalties"},     {22, 268, "Auto Substitute"}, {22, 288, "Coach Mode"},
                            {268, 144, "Camera"},       {268, 166, "Height"},         {268, 186, "Distance"},
                            {268, 248, "Play-by-Play"}, {268, 270, "Crowd Volume"},   {268, 290, "Effects Volume"}};
constexpr const char* HIGHLIGHTS[12] = {"optfat",  "optinj",  "optcat",  "optpen", "optsub", "optcoac",
                                        "optcamp", "optcamh", "optcamd", "optpbp", "optcro", "optsfx"};
// Where each item's value stands and how wide its well is.
struct Well {
    int x, y, w;
};
constexpr Well WELLS[12] = {{164, 146, 16},  {164, 167, 16}, {164, 188, 84},  {164, 250, 16},
                            {164, 270, 16},  {164, 290, 16}, {362, 147, 110}, {362, 168, 110},
                            {362, 188, 110}, {427, 250, 16}, {427, 270, 16},  {427, 292, 16}};

int item_width(int item) { return item < 6 ? 136 : item < 9 ? 90 : 154; }

void options(Typesetter& t, const Out& out, int k, char size) {
    const bool low = k == 2;
    Canvas c(500 / k, 384 / k);
    panel(c, 0, 0, c.w, c.h, ART_PANEL_DARK);
    title(t, c, k, 44 / k, "OPTIONS", ART_PANEL);
    const int label_size = low ? 8 : 14;
    // Four groups: the side's match and rules options, the camera and the sound.
    const struct {
        int x, y, w, h;
        const char* name;
    } groups[4] = {{10, 108, 244, 104, "MATCH"},
                   {10, 218, 244, 98, "RULES"},
                   {258, 108, 232, 104, "CAMERA"},
                   {258, 218, 232, 98, "SOUND"}};
    for (const auto& g : groups) {
        c.fill(g.x / k, g.y / k, g.w / k, g.h / k, ART_PANEL);
        c.frame(g.x / k, g.y / k, g.w / k, g.h / k, ART_BORDER);
        t.text(c, SANS_BOLD, low ? 7 : 12, g.name, (g.x + g.w / 2) / k, (g.y + 20) / k, ART_GOLD, ART_SHADOW, 1);
    }
    for (int i = 0; i < 12; ++i) {
        const Item& it = ITEMS[i];
        const int baseline = (it.y + 15) / k;
        const int left = (it.x + 8) / k;
        t.text(c, CONDENSED, label_size, it.label, left + t.width(CONDENSED, label_size, it.label) / 2, baseline,
               ART_LIGHT_GREY, ART_SHADOW, 1);
        const Well& w = WELLS[i];
        c.fill(w.x / k - 1, w.y / k - 1, w.w / k + 2, 13 / k + 2, ART_BORDER);
        c.fill(w.x / k, w.y / k, w.w / k, 13 / k, ART_LIGHT_GREY);
    }
    t.text(c, SANS, low ? 7 : 11, low ? "A: CHANGE  OK: KEEP" : "ARROWS MOVE   A CHANGES   A AGAIN ENDS AN EDIT",
           c.w / 2, 374 / k, ART_LIGHT_TEXT);
    t.text(c, SANS, low ? 7 : 12,
           low ? "Your side, camera and sound" : "Your side's game options, the camera and the sound", c.w / 2, 84 / k,
           ART_LIGHT_GREY);
    out.add("options", size, c);

    // The highlights: the label lit on a bright bar.
    for (int i = 0; i < 12; ++i) {
        const Item& it = ITEMS[i];
        Canvas h(item_width(i) / k, 18 / k);
        h.fill(0, 0, h.w, h.h, ART_HIGHLIGHT);
        h.frame(0, 0, h.w, h.h, ART_YELLOW);
        t.text(h, CONDENSED, label_size, it.label, 8 / k + t.width(CONDENSED, label_size, it.label) / 2, 15 / k,
               ART_YELLOW, ART_SHADOW, 1);
        out.add(HIGHLIGHTS[i], size, h);
    }

    // The check mark, drawn into a value's well.
    Canvas x(14 / k, 11 / k);
    for (int s = 0; s < x.w; ++s) {
        const int y = s < x.w / 3 ? x.h / 2 + s : x.h - 1 - (s - x.w / 3) * (x.h - 1) / (x.w - x.w / 3);
        for (int d = 0; d < (low ? 1 : 2); ++d) x.set(s, y - d, ART_DARK_GREEN);
    }
    out.add("optx", size, x);

    // OK and cancel: three frames each (plain, under the cursor, pressed).
    const int bw = 110 / k, bh = 30 / k;
    const char* words[2] = {"OK", "CANCEL"};
    for (int b = 0; b < 2; ++b) {
        Canvas strip(bw, 3 * bh);
        const int body[3] = {ART_PANEL, ART_HIGHLIGHT, ART_YELLOW};
        const int ink[3] = {ART_LIGHT_GREY, ART_YELLOW, ART_SHADOW};
        for (int f = 0; f < 3; ++f) {
            strip.fill(0, f * bh, bw, bh, body[f]);
            strip.frame(0, f * bh, bw, bh, f == 0 ? ART_BORDER : ART_LIGHT_TEXT);
            t.text(strip, SANS_BOLD, 16 / k, words[b], bw / 2, f * bh + (bh + 12 / k) / 2, ink[f]);
        }
        out.add(b == 0 ? "optb0" : "optb1", size, strip);
    }
}

bool write_pause_screens_art(const Context& ctx) {
    std::vector<NamedPicture> list;
    const Palette palette = match_art_palette();
    const Out out{&list, &palette};
    // The team screen's category menu is a fill of 120 with a bar of 112 under light text: its
    // picture brings a dark red and a deep blue there, which its loading puts in place.
    Palette team_palette = palette;
    team_palette[120] = {120, 30, 24};
    team_palette[112] = {40, 80, 170};
    const Out team_out{&list, &team_palette};
    Typesetter t;
    if (!t.ok()) return false;
    for (const int k : {1, 2}) {
        const char size = k == 1 ? 'h' : 'l';
        substitution(t, out, k, size);
        player_statistics(t, out, k, size);
        team_statistics(t, team_out, k, size);
        options(t, out, k, size);
    }
    bool ok = true;
    for (const NamedPicture& p : list) ok = ok && !p.image.empty() && ctx.write(match_file(p.name), p.image);
    return ok;
}

}  // namespace
}  // namespace kit

KIT_STEP("pause_screens_art", kit::write_pause_screens_art);
