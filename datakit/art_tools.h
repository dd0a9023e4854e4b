// Drawing tools of the data kit's pictures: a canvas of palette indices, text set in the DejaVu
// typefaces through FreeType, filled ellipses and rings.
#pragma once
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "datakit/front_art.h"

namespace kit {

inline constexpr const char* FONT_DIR = "/usr/share/fonts/truetype/dejavu/";

struct Canvas {
    int w, h;
    std::vector<uint8_t> px;
    Canvas(int width, int height, uint8_t fill = 0) : w(width), h(height), px(size_t(width) * height, fill) {}
    void set(int x, int y, int c) {
        if (x >= 0 && y >= 0 && x < w && y < h) px[size_t(y) * w + x] = uint8_t(c);
    }
    uint8_t at(int x, int y) const { return px[size_t(y) * w + x]; }
    void fill(int x, int y, int fw, int fh, int c) {
        for (int yy = y; yy < y + fh; ++yy)
            for (int xx = x; xx < x + fw; ++xx) set(xx, yy, c);
    }
    void frame(int x, int y, int fw, int fh, int c) {
        fill(x, y, fw, 1, c);
        fill(x, y + fh - 1, fw, 1, c);
        fill(x, y, 1, fh, c);
        fill(x + fw - 1, y, 1, fh, c);
    }
    // Pastes another canvas (all of its pixels) at (x, y).
    void paste(const Canvas& other, int x, int y) {
        for (int yy = 0; yy < other.h; ++yy)
            for (int xx = 0; xx < other.w; ++xx) set(x + xx, y + yy, other.px[size_t(yy) * other.w + xx]);
    }
};

inline int clampi(int v, int lo, int hi) { return std::max(lo, std::min(hi, v)); }

// The faces the screens are lettered in, and the colour of the shadow under the letters.
constexpr const char* BOLD = "DejaVuSans-Bold.ttf";
constexpr const char* PLAIN = "DejaVuSans.ttf";
constexpr const char* SERIF = "DejaVuSerif-Bold.ttf";
constexpr int SHADOW = 47;

// A colour of hue h (degrees), saturation s and value v, its channels from 0 to 1.
struct UnitRgb {
    double r, g, b;
};
inline UnitRgb hsv_unit(double h, double s, double v) {
    const double c = v * s, hp = std::fmod(h, 360.0) / 60.0, x = c * (1 - std::fabs(std::fmod(hp, 2.0) - 1));
    double r = 0, g = 0, b = 0;
    if (hp < 1)
        r = c, g = x;
    else if (hp < 2)
        r = x, g = c;
    else if (hp < 3)
        g = c, b = x;
    else if (hp < 4)
        g = x, b = c;
    else if (hp < 5)
        r = x, b = c;
    else
        r = c, b = x;
    const double m = v - c;
    return {r + m, g + m, b + m};
}

// Shade s of a ramp of the front end's palette, from 0 (dark) to 19 (light).
inline int steel(int s) { return front_ramp(RAMP_STEEL, clampi(s, 0, 19)); }
inline int gold(int s) { return front_ramp(RAMP_GOLD, clampi(s, 0, 19)); }
inline int night(int s) { return front_ramp(RAMP_NIGHT, clampi(s, 0, 19)); }
inline int grass(int s) { return front_ramp(RAMP_GRASS, clampi(s, 0, 19)); }
inline int red(int s) { return front_ramp(RAMP_RED, clampi(s, 0, 19)); }
inline int grey(int s) { return front_ramp(RAMP_GREY, clampi(s, 0, 19)); }

// A name in lower case, for the kit's file names.
inline std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A filled rectangle with corners rounded to radius r.
inline void rounded(Canvas& c, int x, int y, int w, int h, int r, int colour) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const int dx = i < r ? r - i : i >= w - r ? i - (w - r - 1) : 0;
            const int dy = j < r ? r - j : j >= h - r ? j - (h - r - 1) : 0;
            if (dx * dx + dy * dy <= r * r) c.set(x + i, y + j, colour);
        }
}

// The screens' bar buttons: a strip of six frames 56 pixels apart (at rest, highlighted, pressed,
// lit, lit and highlighted, lit and pressed) of a 74 x 46 face at face_x, with a light line along
// the rim where `rim_line` is set. `label(canvas, top, colour, shadow)` writes the button's text
// into the frame whose top is `top`.
constexpr int BAR_BUTTON_FRAME_H = 56;
constexpr int BAR_BUTTON_FRAMES = 6;
template <typename Label>
Canvas bar_button_strip(int face_x, bool rim_line, Label&& label) {
    Canvas c(face_x + 78, BAR_BUTTON_FRAME_H * BAR_BUTTON_FRAMES);
    for (int f = 0; f < BAR_BUTTON_FRAMES; ++f) {
        const int top = f * BAR_BUTTON_FRAME_H + (f == 5 ? 2 : 0);
        const bool lit = f >= 3;
        const int rim = lit ? gold(17) : f == 0 ? steel(12) : f == 1 ? steel(14) : gold(10);
        const int face = f == 0 ? steel(6) : f == 1 ? steel(8) : f == 2 ? gold(6) : f == 3 ? gold(13) : gold(11);
        rounded(c, face_x + 2, top + 6, 74, 46, 9, SHADOW);
        rounded(c, face_x, top + 4, 74, 46, 9, rim);
        rounded(c, face_x + 2, top + 6, 70, 42, 7, f == 5 ? gold(8) : face);
        if (rim_line)
            for (int x = face_x + 10; x < face_x + 64; ++x) c.set(x, top + 8, lit ? gold(18) : steel(11));
        label(c, top, f == 3 || f == 4 ? steel(1) : FRONT_WHITE, f == 3 || f == 4 ? -1 : SHADOW);
    }
    return c;
}

// Sets text in a DejaVu face: centred on cx (or from x when not centred), the baseline at y.
// Pixels covered by at least half are set; a shadow (when not negative) goes down and right.
class Typesetter {
public:
    Typesetter() { ok_ = FT_Init_FreeType(&lib_) == 0; }
    ~Typesetter() {
        for (auto& [name, face] : faces_) FT_Done_Face(face);
        if (ok_) FT_Done_FreeType(lib_);
    }
    Typesetter(const Typesetter&) = delete;
    Typesetter& operator=(const Typesetter&) = delete;
    bool ok() const { return ok_; }

    // The advance width of the text in pixels; 0 when the face cannot be read.
    int width(const char* face_file, int size, const std::string& s) {
        FT_Face face = open(face_file);
        if (!face) return 0;
        FT_Set_Pixel_Sizes(face, 0, FT_UInt(size));
        int w = 0;
        for (char ch : s) {
            if (FT_Load_Char(face, FT_ULong(static_cast<unsigned char>(ch)), FT_LOAD_DEFAULT) == 0)
                w += int(face->glyph->advance.x >> 6);
        }
        return w;
    }

    bool text(Canvas& c, const char* face_file, int size, const std::string& s, int cx, int baseline, int colour,
              int shadow = -1, int shadow_offset = 2) {
        FT_Face face = open(face_file);
        if (!face) return false;
        FT_Set_Pixel_Sizes(face, 0, FT_UInt(size));
        int width = 0;
        for (char ch : s) {
            if (FT_Load_Char(face, FT_ULong(static_cast<unsigned char>(ch)), FT_LOAD_DEFAULT) == 0)
                width += int(face->glyph->advance.x >> 6);
        }
        int x0 = cx - width / 2;
        for (int pass = shadow >= 0 ? 0 : 1; pass < 2; ++pass) {
            int pen = x0 + (pass == 0 ? shadow_offset : 0);
            int base = baseline + (pass == 0 ? shadow_offset : 0);
            for (char ch : s) {
                if (FT_Load_Char(face, FT_ULong(static_cast<unsigned char>(ch)), FT_LOAD_RENDER) != 0) continue;
                const FT_GlyphSlot g = face->glyph;
                for (unsigned r = 0; r < g->bitmap.rows; ++r) {
                    for (unsigned col = 0; col < g->bitmap.width; ++col) {
                        if (g->bitmap.buffer[r * unsigned(g->bitmap.pitch) + col] < 128) continue;
                        c.set(pen + g->bitmap_left + int(col), base - g->bitmap_top + int(r),
                              pass == 0 ? shadow : colour);
                    }
                }
                pen += int(g->advance.x >> 6);
            }
        }
        return true;
    }

private:
    // Each face is opened once and kept for the typesetter's life.
    FT_Face open(const char* face_file) {
        for (auto& [name, face] : faces_)
            if (name == face_file) return face;
        FT_Face face = nullptr;
        const std::string path = std::string(FONT_DIR) + face_file;
        if (!ok_ || FT_New_Face(lib_, path.c_str(), 0, &face) != 0) return nullptr;
        faces_.push_back({face_file, face});
        return face;
    }
    FT_Library lib_ = nullptr;
    bool ok_ = false;
    std::vector<std::pair<std::string, FT_Face>> faces_;
};

inline void fill_ellipse(Canvas& c, double cx, double cy, double rx, double ry, int colour) {
    for (int y = int(cy - ry) - 1; y <= int(cy + ry) + 1; ++y) {
        for (int x = int(cx - rx) - 1; x <= int(cx + rx) + 1; ++x) {
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) c.set(x, y, colour);
        }
    }
}

inline void ring(Canvas& c, double cx, double cy, double r_out, double r_in, int colour) {
    for (int y = int(cy - r_out) - 1; y <= int(cy + r_out) + 1; ++y) {
        for (int x = int(cx - r_out) - 1; x <= int(cx + r_out) + 1; ++x) {
            double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            if (d <= r_out && d >= r_in) c.set(x, y, colour);
        }
    }
}

// A football lying on its side, lit from the upper left, with laces.
inline void football(Canvas& c, double cx, double cy, double rx, double ry) {
    for (int y = int(cy - ry) - 1; y <= int(cy + ry) + 1; ++y) {
        for (int x = int(cx - rx) - 1; x <= int(cx + rx) + 1; ++x) {
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            double d = dx * dx + dy * dy;
            if (d > 1.0) continue;
            double nz = std::sqrt(1.0 - d);
            double light = std::max(0.0, -0.45 * dx - 0.55 * dy + 0.7 * nz);
            int shade = clampi(int(2 + light * 16), 0, 19);
            // The stripes near both tips.
            if (std::fabs(std::fabs(dx) - 0.72) < 0.04) shade = 19;
            c.set(x, y, front_ramp(RAMP_LEATHER, shade));
        }
    }
    // The seam and its laces.
    int seam_y = int(cy - ry * 0.45);
    for (int x = int(cx - rx * 0.38); x <= int(cx + rx * 0.38); ++x) c.set(x, seam_y, FRONT_WHITE);
    for (int k = -3; k <= 3; ++k) {
        int x = int(cx + k * rx * 0.1);
        for (int y = seam_y - 5; y <= seam_y + 5; ++y) c.set(x, y, FRONT_WHITE), c.set(x + 1, y, 252);
    }
}

// A night sky over a floodlit field seen from behind the end zone.
inline void stadium(Canvas& c, int horizon) {
    for (int y = 0; y < horizon; ++y) {
        int shade = clampi(y * 14 / horizon, 0, 13);
        for (int x = 0; x < c.w; ++x) c.set(x, y, front_ramp(RAMP_NIGHT, shade));
    }
    uint32_t seed = 12345;
    for (int i = 0; i < 90; ++i) {
        seed = seed * 1103515245u + 12345u;
        int x = int(seed >> 8) % c.w;
        seed = seed * 1103515245u + 12345u;
        int y = int(seed >> 8) % (horizon - 60);
        c.set(x, y, i % 3 ? 252 : FRONT_WHITE);
    }
    // Stands: a dark band along the horizon with rows of lights.
    for (int y = horizon - 26; y < horizon; ++y) {
        for (int x = 0; x < c.w; ++x) {
            bool light = (y - horizon) % 6 == -3 && (x / 3) % 4 == 0;
            c.set(x, y, light ? front_ramp(RAMP_GOLD, 16) : front_ramp(RAMP_GREY, 2 + (x / 40) % 2));
        }
    }
    // The field in perspective: stripes every five yards, lines every ten.
    const double vx = c.w / 2.0, vy = horizon - 70.0;
    for (int y = horizon; y < c.h; ++y) {
        double z = 1200.0 / (y - vy);  // depth in yards
        for (int x = 0; x < c.w; ++x) {
            double wx = (x - vx) * z / 40.0;
            int colour;
            if (std::fabs(wx) > 27.0) {
                colour = front_ramp(RAMP_GRASS, 3);
            } else {
                double yard = z * 4.0;
                int stripe = int(std::floor(yard / 5.0)) & 1;
                int shade = clampi(int(14 - z / 8.0), 5, 13) - stripe * 2;
                colour = front_ramp(RAMP_GRASS, shade);
                double frac = yard / 10.0 - std::floor(yard / 10.0);
                if (frac < 0.045 || std::fabs(std::fabs(wx) - 26.6) < 0.012 * z + 0.1) colour = 252;
            }
            c.set(x, y, colour);
        }
    }
}

}  // namespace kit
