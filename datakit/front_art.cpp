// The front end's pictures, drawn here pixel by pixel; titles are set in the DejaVu typefaces
// through FreeType.
#include "datakit/front_art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "datakit/art_tools.h"
#include "datakit/blkf_writer.h"
#include "datakit/pcx_writer.h"
#include "front/blkfile.h"
#include "front/team_catalog.h"

namespace kit {

namespace {

// Fills indices 16 to 47 of the palette passed in and returns the copy. draw_face uses these
// numbers directly, so the two must change together: 16 to 31 are four skin tones of four shades,
// 32 to 39 four hair tones of two, and the rest single colours for eyes, mouth, jersey and
// background.
Palette face_colours(Palette p) {
    const Rgb skins[4][2] = {{{70, 40, 25}, {150, 100, 70}},
                             {{110, 70, 45}, {200, 150, 110}},
                             {{150, 100, 70}, {235, 190, 150}},
                             {{170, 120, 90}, {250, 215, 185}}};
    // Each tone runs from dark to light. Tone 2 occupies 24 to 27, so adding 0 to 3 to a tone's
    // first index picks its shade.
    for (int t = 0; t < 4; ++t) palette_ramp(p, 16 + 4 * t, 4, skins[t][0], skins[t][1]);
    const Rgb hair[4][2] = {{{15, 12, 10}, {50, 40, 35}},
                            {{60, 35, 20}, {110, 70, 40}},
                            {{150, 110, 50}, {210, 170, 90}},
                            {{110, 110, 110}, {180, 180, 180}}};
    for (int t = 0; t < 4; ++t) palette_ramp(p, 32 + 2 * t, 2, hair[t][0], hair[t][1]);
    p[40] = {240, 240, 235};
    p[41] = {35, 30, 40};
    p[42] = {140, 50, 50};
    p[43] = {25, 45, 110};
    p[44] = {70, 100, 180};
    p[45] = {40, 50, 70};
    p[46] = {90, 105, 130};
    // A near-black with an index other than 0. The credits' logos use it in their lettering, where
    // index 0 would count as transparent.
    p[47] = {12, 10, 10};
    return p;
}

// The same group and number give the same face on every run, as all variation comes from a
// generator seeded with them. Later shapes paint over earlier ones, so the order is background,
// shoulders, neck, head, hair, features.
Canvas draw_face(int group, int number) {
    Canvas c(FACE_WIDTH, FACE_HEIGHT);
    uint32_t seed = uint32_t(group * 131 + number * 17 + 7);
    auto draw = [&seed](int n) {
        // Unsigned arithmetic wraps at 32 bits by definition. The result is taken from the upper
        // half because the low bits of such a generator repeat after very short cycles.
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 16) % uint32_t(n));
    };
    // The order of the draws is part of the result: adding, removing or swapping one changes the
    // values that follow and so the faces. The ranges give a head half-width of 13 to 15 and a
    // half-height of 17 or 18.
    const int skin = 16 + 4 * draw(4);
    const int hair = 32 + 2 * draw(4);
    const int style = draw(4);
    const double head_rx = 13 + draw(3), head_ry = 17 + draw(2);
    const double cx = 24, cy = 25;
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) c.set(x, y, y < c.h / 2 ? 45 : 46);
    // Shoulders in the jersey, the neck.
    fill_ellipse(c, cx, 60, 26, 16, 43);
    fill_ellipse(c, cx, 58, 20, 10, 44);
    for (int y = 36; y < 48; ++y)
        for (int x = int(cx) - 6; x <= int(cx) + 6; ++x) c.set(x, y, skin + 1);
    // The head, lit from the left.
    for (int y = int(cy - head_ry); y <= int(cy + head_ry); ++y) {
        for (int x = int(cx - head_rx); x <= int(cx + head_rx); ++x) {
            // Half a pixel is added to test the pixel's centre, and dividing by the radii turns
            // the ellipse into a unit circle, where d above 1 lies outside.
            double dx = (x + 0.5 - cx) / head_rx, dy = (y + 0.5 - cy) / head_ry;
            double d = dx * dx + dy * dy;
            if (d > 1.0) continue;
            // The rim is darkest on both sides and is tested first. Inside it the shade depends
            // only on the horizontal position: dx = 0.5, dy = 0 gives d = 0.25 and shade 1, while
            // dx = -0.5 gives shade 3.
            int shade = d > 0.8 ? 0 : dx > 0.35 ? 1 : dx < -0.3 ? 3 : 2;
            c.set(x, y, skin + shade);
        }
    }
    // Hair by style: short, flat top, shaved, full.
    if (style != 2) {
        // Full hair rises 3 rows above the head and a flat top 2. For a half-height of 17 the head
        // begins at row 8; full hair covers rows 5 to 19, short hair 8 to 15.
        int top = int(cy - head_ry) - (style == 3 ? 3 : style == 1 ? 2 : 0);
        int bottom = int(cy - head_ry * (style == 3 ? 0.35 : 0.55));
        for (int y = top; y <= bottom; ++y) {
            for (int x = int(cx - head_rx) - 1; x <= int(cx + head_rx) + 1; ++x) {
                // The hair's ellipse is slightly larger than the head's, so it covers the skin's
                // dark rim. The flat top tests only dx, which gives it straight sides and a level
                // upper edge.
                double dx = (x + 0.5 - cx) / (head_rx + 1.5), dy = (y + 0.5 - cy) / (head_ry + 2.5);
                bool inside = style == 1 ? std::fabs(dx) < 0.85 : dx * dx + dy * dy <= 1.0;
                // Every fifth diagonal takes the lighter hair shade, as at (24, 6), where the sum
                // is 30.
                if (inside) c.set(x, y, hair + ((x + y) % 5 == 0 ? 1 : 0));
            }
        }
    }
    // Brows, eyes, nose, mouth.
    const int eye_y = int(cy - 2);
    for (int side : {-1, 1}) {
        int ex = int(cx) + side * 6;
        for (int x = ex - 3; x <= ex + 2; ++x) c.set(x, eye_y - 3, hair);
        for (int x = ex - 2; x <= ex + 1; ++x) c.set(x, eye_y, 40);
        // The whites cover columns 16 to 19 and 28 to 31. The correction by one on the right puts
        // the pupils at 18 and 29, mirrored about the middle of the face.
        c.set(ex - (side < 0 ? 0 : 1), eye_y, 41);
        c.set(ex - (side < 0 ? 0 : 1), eye_y + 1, 41);
    }
    for (int y = eye_y + 1; y < eye_y + 8; ++y) c.set(int(cx), y, skin + 1);
    c.set(int(cx) - 1, eye_y + 7, skin);
    const int mouth_y = eye_y + 12;
    // The outer two columns at each end sit one row higher, which turns the corners of the mouth
    // up.
    for (int x = int(cx) - 4; x <= int(cx) + 4; ++x) c.set(x, mouth_y + (std::abs(x - int(cx)) > 2 ? -1 : 0), 42);
    return c;
}

std::vector<uint8_t> image_of(const Canvas& c, const Palette& p) { return pcx_image(c.px.data(), c.w, c.h, p); }

}  // namespace

// Builds the one palette shared by the pictures and the faces. Some ranges are written twice, so
// the order of the steps matters.
Palette front_palette() {
    Palette p;
    p[0] = {0, 0, 0};
    const Rgb interface[15] = {{255, 255, 255}, {200, 200, 205}, {140, 140, 150}, {80, 80, 90},    {235, 190, 60},
                               {170, 120, 30},  {200, 40, 40},   {50, 160, 60},   {120, 170, 240}, {20, 30, 80},
                               {240, 140, 40},  {50, 50, 56},    {100, 100, 110}, {160, 160, 170}, {220, 220, 228}};
    for (int i = 0; i < 15; ++i) p[1 + i] = interface[i];
    p = face_colours(p);
    // This ramp covers 48 to 111. The four credits colours lie inside it and must be set
    // afterwards, or the ramp would overwrite them.
    palette_ramp(p, 48, 64, {10, 10, 14}, {235, 235, 240});
    // The credits' colours: headings, names and the two block titles.
    p[55] = {250, 200, 70};
    p[56] = {250, 150, 60};
    p[57] = {235, 235, 240};
    p[62] = {130, 190, 255};
    const Rgb ramps[RAMP_COUNT][3] = {
        {{2, 4, 18}, {20, 40, 110}, {90, 130, 200}},     // night sky
        {{8, 40, 10}, {40, 130, 45}, {150, 220, 120}},   // grass
        {{40, 18, 6}, {140, 70, 30}, {230, 170, 110}},   // leather
        {{70, 45, 5}, {220, 170, 40}, {255, 245, 190}},  // gold
        {{50, 5, 5}, {190, 30, 30}, {255, 170, 160}},    // red
        {{8, 8, 10}, {120, 120, 126}, {250, 250, 252}},  // grey
        {{6, 10, 24}, {40, 60, 110}, {170, 200, 240}},   // steel
    };
    // The rows of the table are matched to FrontRamp by position. Each ramp has 20 steps made of
    // two halves that meet at step 9: ten from dark to middle, then eleven from middle to light,
    // with the shared step written by both.
    for (int r = 0; r < RAMP_COUNT; ++r) {
        palette_ramp(p, front_ramp(FrontRamp(r), 0), 10, ramps[r][0], ramps[r][1]);
        palette_ramp(p, front_ramp(FrontRamp(r), 9), 11, ramps[r][1], ramps[r][2]);
    }
    p[252] = {200, 200, 205};
    p[253] = {235, 190, 60};
    p[254] = {200, 40, 40};
    p[255] = {255, 255, 255};
    return p;
}

// Maps a player to a fixed portrait without storing anything. A team outside the catalogue gets 0,
// which is also the id of the first face of group 0.
int32_t face_id_for(int32_t team_id, uint32_t player_id) {
    if (team_id < 0 || team_id >= CATALOG_REAL_TEAMS) return 0;
    const int32_t group = team_catalog[team_id].order % BKFACE_GROUPS;
    // The hundreds hold the group and the remainder the face within it, so group 3, face 12 is
    // 312. Consecutive player ids are 7 apart before the remainder, which spreads neighbours over
    // the group.
    return group * 100 + int32_t((player_id * 7u + uint32_t(team_id)) % uint32_t(FACES_PER_GROUP));
}

// Draws every face of every group, ordered by group and then number. The two-digit number in the
// entry name is the same one that face_id_for adds to the group's hundreds.
std::vector<uint8_t> face_file_image() {
    const Palette p = front_palette();
    std::vector<BlkfEntry> entries;
    for (int g = 0; g < BKFACE_GROUPS; ++g) {
        for (int k = 0; k < FACES_PER_GROUP; ++k) {
            char name[24];
            std::snprintf(name, sizeof name, "%s_%02d.prx", bkface_prefix(g), k);
            Canvas c = draw_face(g, k);
            entries.push_back({name, packed_pcx_image(c.px.data(), c.w, c.h, p)});
        }
    }
    return blkf_image(entries);
}

// Each block draws one picture, or a related pair, from the background forwards. Without a working
// typesetter the list comes back empty, which write_front_art recognises by its count.
std::vector<NamedPicture> front_pictures() {
    const Palette pal = front_palette();
    std::vector<NamedPicture> out;
    Typesetter ts;
    if (!ts.ok()) return out;
    const char* bold = "DejaVuSans-Bold.ttf";
    const char* plain = "DejaVuSans.ttf";
    const char* serif = "DejaVuSerif-Bold.ttf";

    {  // The first splash: the game's title over a floodlit field.
        Canvas c(640, 480);
        stadium(c, 250);
        football(c, 320, 372, 84, 50);
        ts.text(c, serif, 68, "GRIDMOOR 98", 320, 130, front_ramp(RAMP_GOLD, 15), front_ramp(RAMP_NIGHT, 0), 4);
        ts.text(c, bold, 22, "PRO FOOTBALL ACROSS FOUR ERAS", 320, 178, FRONT_WHITE, front_ramp(RAMP_NIGHT, 0));
        ts.text(c, plain, 16, "1932  \xB7  1950  \xB7  1968  \xB7  1997", 320, 206, 252, front_ramp(RAMP_NIGHT, 0));
        out.push_back({"front\\miscart\\splash02.pcx", image_of(c, pal)});
    }
    {  // The second splash: the publisher's mark.
        Canvas c(640, 480);
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                // The glow is centred at (320, 200) and fades with distance, faster vertically.
                // The centre has step 9, a point 210 pixels to its right has d = 0.5 and step 4,
                // and the far corners go below 0 and are clamped.
                double d = std::hypot(x - 320.0, (y - 200.0) * 1.2) / 420.0;
                c.set(x, y, front_ramp(RAMP_STEEL, clampi(int(9 - d * 10), 0, 9)));
            }
        }
        ring(c, 320, 170, 92, 80, front_ramp(RAMP_GOLD, 13));
        ring(c, 320, 170, 74, 71, front_ramp(RAMP_GOLD, 8));
        ts.text(c, serif, 110, "V", 320, 210, front_ramp(RAMP_GOLD, 16), front_ramp(RAMP_STEEL, 0), 4);
        ts.text(c, serif, 56, "VELTRANO", 320, 342, front_ramp(RAMP_GOLD, 15), front_ramp(RAMP_STEEL, 0), 3);
        ts.text(c, bold, 20, "PRESENTS", 320, 380, 252, front_ramp(RAMP_STEEL, 0));
        ts.text(c, plain, 18, "a Quillfen game", 320, 440, front_ramp(RAMP_STEEL, 17), front_ramp(RAMP_STEEL, 0));
        out.push_back({"front\\miscart\\splashlo.pcx", image_of(c, pal)});
    }
    {  // The credits' background: dark bands above and below, lit pinstripes between.
        Canvas c(640, 480);
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                int colour = front_ramp(RAMP_STEEL, 0);
                // The lit band leaves 76 rows above and 76 below, the height of the two bars drawn
                // next. Its shade falls from 5 at row 240 to 1 at the upper edge; row 158 has d =
                // 0.5 and shade 3.
                if (y >= 76 && y < 404) {
                    double d = std::fabs(y - 240.0) / 164.0;
                    int shade = clampi(int(5 - d * 4), 1, 5);
                    if ((x + y) % 24 == 0) shade += 1;
                    colour = front_ramp(RAMP_STEEL, shade);
                }
                c.set(x, y, colour);
            }
        }
        for (int x = 0; x < 640; ++x) c.set(x, 76, front_ramp(RAMP_GOLD, 8)), c.set(x, 403, front_ramp(RAMP_GOLD, 8));
        out.push_back({"front\\miscart\\credit.pcx", image_of(c, pal)});
    }
    {  // The credits' bars: they hide the rolling lines where they enter and leave.
        // The bars are filled with the same colour as the background's dark bands, so they do not
        // stand out against them. Each bar's gold lines are on the side facing the lit band: the
        // last two rows here, the first two in the bottom bar.
        Canvas top(464, 76, uint8_t(front_ramp(RAMP_STEEL, 0)));
        for (int x = 0; x < 464; ++x)
            top.set(x, 75, front_ramp(RAMP_GOLD, 8)), top.set(x, 74, front_ramp(RAMP_GOLD, 12));
        ts.text(top, serif, 34, "CREDITS", 232, 52, front_ramp(RAMP_GOLD, 15), 47);
        out.push_back({"front\\miscart\\creditt.pcx", image_of(top, pal)});
        Canvas bottom(464, 76, uint8_t(front_ramp(RAMP_STEEL, 0)));
        for (int x = 0; x < 464; ++x)
            bottom.set(x, 0, front_ramp(RAMP_GOLD, 8)), bottom.set(x, 1, front_ramp(RAMP_GOLD, 12));
        ts.text(bottom, plain, 14, "Enter or Esc ends the credits", 232, 44, front_ramp(RAMP_STEEL, 12));
        out.push_back({"front\\miscart\\creditb.pcx", image_of(bottom, pal)});
    }
    {  // The two logos for the credits (colour 0 transparent), their marks on the right.
        Canvas v(320, 240);
        ring(v, 232, 88, 62, 53, front_ramp(RAMP_GOLD, 13));
        fill_ellipse(v, 232, 88, 52, 52, front_ramp(RAMP_STEEL, 3));
        ts.text(v, serif, 72, "V", 232, 114, front_ramp(RAMP_GOLD, 16), 47, 3);
        ts.text(v, serif, 26, "VELTRANO", 232, 184, front_ramp(RAMP_GOLD, 15), 47);
        out.push_back({"front\\miscart\\veltrano.pcx", image_of(v, pal)});
        Canvas q(320, 240);
        // A quill over an inkwell.
        for (int i = 0; i < 90; ++i) {
            // t runs from 0 at the nib to 1 at the tip, moving the centre from (190, 150) to (270,
            // 40). The sine makes the feather's half-width nothing at both ends and nearly 12
            // halfway, and the shade darkens by one step for every three units away from the
            // shaft.
            double t = i / 89.0;
            int x = int(190 + t * 80), y = int(150 - t * 110);
            int half = int(12 * std::sin(t * 3.14159));
            for (int k = -half; k <= half; ++k)
                q.set(x + k / 2, y + k / 3, front_ramp(RAMP_GREY, 17 - std::abs(k) / 3));
            q.set(x, y, front_ramp(RAMP_GREY, 8));
        }
        // Painted after the quill so that the inkwell hides the nib; the lighter, flatter ellipse
        // above it forms the opening.
        fill_ellipse(q, 200, 158, 30, 14, front_ramp(RAMP_RED, 6));
        fill_ellipse(q, 200, 152, 30, 8, front_ramp(RAMP_RED, 10));
        ts.text(q, serif, 26, "QUILLFEN", 232, 204, front_ramp(RAMP_RED, 15), 47);
        out.push_back({"front\\miscart\\quillfen.pcx", image_of(q, pal)});
    }
    {  // The arrow.
        Canvas a(24, 24);
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 24; ++x) {
                bool shaft = x < 12 && y >= 9 && y <= 14;
                // The head narrows to the right: column 12 spans rows 2 to 21, column 22 only rows
                // 11 and 12, and column 23 stays empty. Pixels in neither part keep the canvas's
                // initial colour.
                bool head = x >= 12 && std::abs(y - 11.5) <= (23 - x) * 0.95;
                if (shaft || head) a.set(x, y, y < 12 ? front_ramp(RAMP_GOLD, 15) : front_ramp(RAMP_GOLD, 10));
            }
        }
        out.push_back({"front\\miscart\\arrow.pcx", image_of(a, pal)});
    }
    return out;
}

namespace {
bool write_front_art(const Context& ctx) {
    std::vector<NamedPicture> pictures = front_pictures();
    // The count must follow front_pictures when a picture is added or removed. It also turns the
    // empty list of a failed typesetter into a failed step before anything is written.
    if (pictures.size() != 8) return false;
    for (const NamedPicture& p : pictures) {
        if (p.image.empty() || !ctx.write(p.name, p.image)) return false;
    }
    std::vector<uint8_t> faces = face_file_image();
    return !faces.empty() && ctx.write(BKFACE_FILE, faces);
}
}  // namespace

KIT_STEP("front_art", write_front_art);

}  // namespace kit
