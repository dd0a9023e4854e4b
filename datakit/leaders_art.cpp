// The art of the League Leaders screen: its block files for each art era (the list panel, the
// title, the three state strips, the category box, its bar buttons and the scope pop-up).
#include <cctype>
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

// The gold plate shows only as a 3-pixel rim, because the steel plate laid over it is inset by
// that much on each side.
void panel(Canvas& c, int x, int y, int w, int h) {
    rounded(c, x, y, w, h, 10, gold(14));
    rounded(c, x + 3, y + 3, w - 6, h - 6, 8, steel(4));
}

// The list panel at (26, 90): the state strips' row on top, the headings' band, and a light
// well behind the rows (the text is drawn dark) with every other row banded.
Canvas list_panel(Typesetter& ts) {
    const int w = 588, h = 326;
    Canvas c(w, h);
    panel(c, 0, 0, w, h);
    ts.text(c, BOLD, 10, "CATEGORY", 112, 38, gold(16), SHADOW, 1);
    // Differences such as 140 - 90 turn screen coordinates into panel ones by taking off the
    // panel's corner (26, 90), so these numbers must move together with the panel.
    const int well_x = 20 - 26 - 2 + 8, well_y = 140 - 90;
    rounded(c, well_x, well_y, w - well_x - 8, h - well_y - 10, 6, front_ramp(RAMP_GREY, 14));
    // Odd rows get the darker shade: row 1 starts at 74 + 14 + 1 = 89, and the last band, row 13,
    // covers 257 to 270.
    for (int r = 0; r < 15; ++r)
        if (r % 2 == 1) c.fill(well_x + 4, 164 - 90 + 14 * r + 1, w - well_x - 16, 14, front_ramp(RAMP_GREY, 13));
    for (int x = well_x + 4; x < w - 12; ++x) c.set(x, 160 - 90, gold(10));
    ts.text(c, BOLD, 9, "POS", 218 - 26 + 10, 156 - 90, steel(2), -1, 1);
    ts.text(c, BOLD, 9, "NO", 248 - 26 + 8, 156 - 90, steel(2), -1, 1);
    ts.text(c, BOLD, 9, "TEAM", 278 - 26 + 14, 156 - 90, steel(2), -1, 1);
    return c;
}

Canvas title(Typesetter& ts) {
    Canvas c(400, 44);
    ts.text(c, SERIF, 30, "LEAGUE LEADERS", 200, 34, gold(17), SHADOW, 2);
    return c;
}

// A state strip: one labelled plate per frame.
Canvas strip(Typesetter& ts, const std::vector<std::string>& labels, int w) {
    // Frames are 26 high but the plate fills only 24, leaving two empty lines between states. The
    // order of the labels is the order of the frames, so three labels give a strip 78 high.
    const int h = 26;
    Canvas c(w, h * int(labels.size()));
    for (size_t f = 0; f < labels.size(); ++f) {
        const int top = int(f) * h;
        rounded(c, 0, top, w, h - 2, 6, gold(13));
        rounded(c, 2, top + 2, w - 4, h - 6, 5, steel(2));
        ts.text(c, BOLD, 11, labels[f], w / 2, top + 17, gold(18), SHADOW, 1);
    }
    return c;
}

Canvas list_box(int w, int h) {
    Canvas c(w, h);
    rounded(c, 0, 0, w, h, 5, gold(16));
    rounded(c, 2, 2, w - 4, h - 4, 4, front_ramp(RAMP_GREY, 17));
    return c;
}

Canvas bar_button(Typesetter& ts, int face_x, const std::string& label) {
    return bar_button_strip(face_x, false, [&](Canvas& c, int top, int text, int shade) {
        ts.text(c, BOLD, 11, label, face_x + 37, top + 31, text, shade, 1);
    });
}

// The scope pop-up: five labelled rows; its buttons are rims over them.
Canvas scope_panel(Typesetter& ts) {
    const int w = 260, h = 220;
    Canvas c(w, h);
    panel(c, 0, 0, w, h);
    ts.text(c, BOLD, 13, "STAT CATEGORY", w / 2, 28, gold(17), SHADOW, 1);
    static const char* const ROWS[5] = {"TEAM LAST GAME", "TEAM SEASON", "PLAYER LAST GAME", "PLAYER SEASON",
                                        "PLAYER CAREER"};
    // Plates are 24 high at a pitch of 32, the first at 42 and the last at 170. Their width, 260 -
    // 44 = 216, matches the rims that picture() makes for the buttons.
    for (int i = 0; i < 5; ++i) {
        rounded(c, 22, 42 + 32 * i, w - 44, 24, 5, steel(2));
        ts.text(c, BOLD, 11, ROWS[i], w / 2, 59 + 32 * i, FRONT_WHITE, SHADOW, 1);
    }
    return c;
}

// Three frames stacked downwards, with only the outline drawn so that the row's label under the
// button stays visible.
Canvas rim_button(int w, int h) {
    Canvas c(w, h * 3);
    for (int f = 0; f < 3; ++f) {
        const int colour = f == 0 ? steel(10) : f == 1 ? gold(18) : gold(9);
        // The middle frame gets a second outline one pixel further in, which makes its rim twice
        // as thick.
        for (int k = 0; k < (f == 1 ? 2 : 1); ++k) c.frame(k, f * h + k, w - 2 * k, h - 2 * k, colour);
    }
    return c;
}

// Maps a lower-case entry name to its drawing; the caller takes the empty canvas at the end to
// mean that the entry is not redrawn.
Canvas picture(Typesetter& ts, const std::string& n) {
    // How far the button's clickable face lies from the left edge of its picture; bar_button
    // places the label relative to it.
    const int face_x = button_layout[3][0].hit_x - button_layout[3][0].x;
    if (n == "s14n00.pcx") return list_panel(ts);
    if (n == "s14t00.pcx") return title(ts);
    if (n == "s14m00.pcx") return strip(ts, {"LARGEST FIRST", "SMALLEST FIRST"}, 120);
    if (n == "s14m01.pcx") return strip(ts, {"TEAMS", "PLAYERS"}, 110);
    if (n == "s14m02.pcx") return strip(ts, {"LAST GAME", "SEASON", "CAREER"}, 110);
    if (n == "xt0000.pcx") return list_box(149, 20);
    if (n == "s14b01.pcx") return bar_button(ts, face_x, "ORDER");
    if (n == "s14b02.pcx") return bar_button(ts, face_x, "SCOPE");
    if (n == "s14b03.pcx") return bar_button(ts, face_x, "BACK");
    if (n == "s14p00.pcx") return scope_panel(ts);
    if (n == "s14p00c.pcx") return rim_button(216, 28);
    return Canvas(0, 0);
}

bool write_leaders_art(const Context& ctx) {
    // Has to run before picture(), which reads button_layout.
    ui_init_button_layout();
    Typesetter ts;
    if (!ts.ok()) return false;
    for (ScreenBlockFile& f : screen_block_files()) {
        const std::string name = lower(f.name);
        const size_t at = name.find("scn14");
        // The npos test comes first because at + 9 would wrap round otherwise. A name also needs
        // at least four characters after "scn14" to be taken.
        if (at == std::string::npos || name.size() < at + 9) continue;
        for (BlkfEntry& e : f.entries) {
            const Canvas c = picture(ts, lower(e.name));
            // An entry without a drawing here keeps the data it came with, and the whole block
            // file is then built again from old and new entries together.
            if (c.w > 0) e.data = pcx_image(c.px.data(), c.w, c.h, front_palette());
        }
        const std::vector<uint8_t> image = blkf_image(f.entries);
        // An empty image counts as a failure, and files written earlier in the loop stay on disk.
        if (image.empty() || !ctx.write(f.name, image)) return false;
    }
    return true;
}

}  // namespace

KIT_STEP("screens_leaders", write_leaders_art);

}  // namespace kit
