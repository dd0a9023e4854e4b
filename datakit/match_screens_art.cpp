// The art around a played match: the stadium fly-over movies with their stills, the team logos,
// the versus picture, the championship frame, and the Win Lose and Championship screens' block
// files (their drawn backgrounds and the score digits put in place of the screens' plates).
#include <cmath>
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
#include "datakit/movie_writer.h"
#include "datakit/pcx_writer.h"
#include "datakit/sound_synth.h"
#include "datakit/stadium.h"
#include "front/cointoss.h"
#include "front/team_catalog.h"

namespace kit {
namespace {

// Draws pictures as palette indices in memory and writes them as movies, PCX files and block file
// entries. The flight's frames are rendered once and shared by all the movies, so a stadium gets
// its look from its palette alone, and the index layout below binds the ground drawing, the
// palette and the still together. Logos, the versus picture and the frame follow, each with a
// palette of its own. The last stage rewrites block files that must already be on disk. The first
// failure ends the run and leaves the files written so far.
constexpr double PI = 3.14159265358979323846;
constexpr int MOVIE_W = 320;
constexpr int MOVIE_H = 240;
constexpr int MOVIE_FRAMES = 16;
constexpr uint32_t MOVIE_FRAME_US = 150000;  // 2.4 seconds
constexpr int SOUND_CHUNK = 3308;            // 0.15 seconds at 22,050 Hz, kept even

// The movie palette leaves 16-95 to the logos and the versus picture merged over the still.
constexpr uint8_t MC_GREY = 1;  // 1-15 greys, dark to light
constexpr uint8_t MC_GRASS_A = 96;
constexpr uint8_t MC_GRASS_B = 97;
constexpr uint8_t MC_TRACK = 98;
constexpr uint8_t MC_GROUND = 99;
constexpr uint8_t MC_LOT = 100;
constexpr uint8_t MC_LOT_LINE = 101;
constexpr uint8_t MC_SKY = 112;      // 112-127, top to horizon
constexpr uint8_t MC_PRIMARY = 128;  // 128-143 the home colour, dark to light
constexpr uint8_t MC_SECOND = 144;   // 144-159 its second colour
constexpr uint8_t MC_CROWD = 160;    // 160-175 shirts
constexpr uint8_t MC_CONCRETE = 240;
constexpr uint8_t MC_WHITE = 255;

// The team whose stadium a fly-over picture shows: the stadium the match loads (numbers above
// 76 wrap), or -1 for the pictures that stand for any home team.
int drawn_team(int picture) {
    // The special cases come before the general wrap, which would give other teams for most of
    // them. A result of -1 is no index into the catalog, so callers test for it before they look
    // up a team.
    switch (picture) {
        case 0: return 0;
        case 9: return 8;
        case 72: return 87 % CATALOG_REAL_TEAMS;
        case 76: return 72;
        case 77:
        case 87: return -1;
        case 78: return 18;
        default: break;
    }
    return picture % CATALOG_REAL_TEAMS;
}

Rgb team_first(int team) {
    // A negative team gets a fixed blue here and a fixed gold in team_second, so pictures without
    // a home team still have two distinct colours and never ask for a uniform.
    if (team < 0) return {40, 60, 140};
    return uniform_palette(team, 'h')[8];
}
Rgb team_second(int team) {
    if (team < 0) return {230, 180, 50};
    return uniform_palette(team, 's')[8];
}
Rgb darker(Rgb c, int num, int den) {
    // The product is worked out as int, so it cannot wrap before the division. The fraction must
    // not exceed 1 or the result would no longer fit a byte: 200 at 1/4 gives 50.
    return {uint8_t(c.r * num / den), uint8_t(c.g * num / den), uint8_t(c.b * num / den)};
}
Rgb lighter(Rgb c) {
    // Moves each channel two thirds of the way to 255, so it cannot overflow: 40 becomes 40 + 215
    // * 2 / 3 = 183, and 255 stays 255.
    return {uint8_t(c.r + (255 - c.r) * 2 / 3), uint8_t(c.g + (255 - c.g) * 2 / 3), uint8_t(c.b + (255 - c.b) * 2 / 3)};
}

// Gives the shared frames their stadium. Each index range here must match the MC_ constants that
// ground_colour and flyover_frame write, since the pixels themselves are the same for every team.
Palette movie_palette(int team) {
    Palette p;
    palette_ramp(p, MC_GREY, 15, {18, 18, 22}, {220, 220, 225});
    p[MC_GRASS_A] = {46, 128, 50};
    p[MC_GRASS_B] = {38, 110, 42};
    p[MC_TRACK] = team < 0 ? Rgb{120, 60, 40} : darker(team_second(team), 1, 2);
    p[MC_GROUND] = {52, 74, 40};
    p[MC_LOT] = {70, 72, 78};
    p[MC_LOT_LINE] = {170, 170, 160};
    palette_ramp(p, MC_SKY, 16, {30, 50, 120}, {250, 190, 140});
    const Rgb first = team_first(team), second = team_second(team);
    // Two ramps meet at the team's own colour: 128-135 climb to it from a quarter of its
    // brightness, 136-143 go on from it towards white. The second colour does the same in 144-159.
    palette_ramp(p, MC_PRIMARY, 8, darker(first, 1, 4), first);
    palette_ramp(p, MC_PRIMARY + 8, 8, first, lighter(first));
    palette_ramp(p, MC_SECOND, 8, darker(second, 1, 4), second);
    palette_ramp(p, MC_SECOND + 8, 8, second, lighter(second));
    const Rgb shirts[16] = {{200, 60, 50}, {230, 230, 225}, {40, 60, 150},  {220, 180, 60},
                            {90, 90, 100}, {170, 40, 90},   {60, 140, 80},  {240, 140, 60},
                            {30, 30, 36},  {140, 180, 230}, {200, 200, 90}, {120, 70, 40},
                            {90, 40, 120}, {250, 210, 190}, {60, 120, 140}, {180, 30, 30}};
    for (int i = 0; i < 16; ++i) p[MC_CROWD + i] = shirts[i];
    // Only 15 entries, 240-254, because 255 is the white of the lines and the lettering.
    palette_ramp(p, MC_CONCRETE, 15, {90, 88, 84}, {215, 210, 200});
    p[MC_WHITE] = {250, 250, 250};
    return p;
}

// The colour of the ground at (x, y) yards from midfield.
uint8_t ground_colour(double x, double y) {
    // The tests run from the field outwards and the first match wins, so their order is the
    // drawing order: a later test may assume that the point lies outside everything before it.
    const double ax = std::fabs(x), ay = std::fabs(y);
    if (ax <= 60.0 && ay <= 26.65) {
        if (ay > 26.2 || ax > 59.6) return MC_WHITE;
        if (ax > 50.0) return ax < 50.35 ? MC_WHITE : uint8_t(MC_PRIMARY + 9);
        // A line every five yards, 0.3 yards wide on the side away from midfield: 25.2 leaves 0.2
        // and is white, 25.4 is not. Being tested before the centre disc, the midfield line runs
        // across it.
        if (std::fmod(ax, 5.0) < 0.3) return MC_WHITE;
        const double r2 = x * x + y * y;
        if (r2 < 36.0) return uint8_t(MC_SECOND + 8);
        if (r2 < 44.0) return uint8_t(MC_PRIMARY + 7);
        if (ay > 23.0 && ay < 23.4 && std::fmod(ax, 1.0) < 0.3) return MC_WHITE;  // hash marks
        // Ten-yard stripes. The 60 keeps the value positive, so the cast rounds the same way on
        // both halves: x = -47 gives 13 / 10 = 1, an odd stripe.
        return int((x + 60.0) / 10.0) % 2 ? MC_GRASS_A : MC_GRASS_B;
    }
    // Elliptical distance from midfield: 1 is the inner edge of the stands, 78 yards out along the
    // field and 44 across it. The rings of stands, roof and parking are all cut by this one value.
    const double e = std::sqrt((x / 78.0) * (x / 78.0) + (y / 44.0) * (y / 44.0));
    if (e < 1.0) return MC_TRACK;
    if (e < 1.62) {
        // Adding PI moves the range of atan2 from -PI..PI to 0..2 PI, so the sector number is not
        // negative.
        double a = std::atan2(y / 44.0, x / 78.0) + PI;
        const int sectors = 28;
        const double sector_angle = 2.0 * PI / sectors;
        const int sector = int(a / sector_angle);
        if (std::fmod(a, sector_angle) < 0.018) return uint8_t(MC_CONCRETE + 10);  // aisles
        // The stands are ten bands deep, 0 to 9, so band / 2 is at most 4 and the shades below end
        // at offset 10 of their 16. At e = 1.3 the band is 4; in sector 3 that makes k = (2 + 3) %
        // 5 = 0, a home colour at 128 + 6 + 2 = 136.
        const int band = int((e - 1.0) / 0.062);
        if (band == 0) return uint8_t(MC_CONCRETE + 4);  // the wall
        // The crowd sits in blocks: the home colours with groups of other shirts.
        const int k = (band / 2 + sector) % 5;
        if (k == 0 || k == 2) return uint8_t(MC_PRIMARY + 6 + band / 2);
        if (k == 1) return uint8_t(MC_SECOND + 6 + band / 2);
        return uint8_t(MC_CROWD + (sector * 7 + band * 3) % 16);
    }
    if (e < 1.72) return uint8_t(MC_GREY + 12);  // the roof's rim
    if (e < 1.78) return uint8_t(MC_GREY + 5);
    // Parking lots round the stadium, then grass.
    if (e < 2.6) {
        // The 1000 sets where the lines fall. It is a multiple of 8, so the close lines lie at 8,
        // 16, 24 yards; it leaves 10 when divided by 30, so the wide ones lie at 20, 50, 80.
        if (std::fmod(std::fabs(x) + 1000.0, 8.0) < 0.5 || std::fmod(std::fabs(y) + 1000.0, 30.0) < 0.8)
            return MC_LOT_LINE;
        return MC_LOT;
    }
    return MC_GROUND;
}

struct Vec {
    double x, y, z;
};
Vec sub(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vec norm(Vec a) {
    // The vector must not have length zero. In the flight it cannot: the camera stays away from
    // its target and never looks straight down.
    const double l = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
    return {a.x / l, a.y / l, a.z / l};
}

// One frame of the flight at time t (0 to 1): the camera circles in and down towards midfield.
std::vector<uint8_t> flyover_frame(double t) {
    std::vector<uint8_t> f(size_t(MOVIE_W) * MOVIE_H);
    // A quarter turn round midfield while radius and height shrink linearly. At t = 0.5 the camera
    // is 175 yards out and 85 up; at t = 1 it ends at 110 and 50.
    const double theta = -0.62 * PI + 0.5 * PI * t;
    const double radius = 240.0 - 130.0 * t;
    const double height = 120.0 - 70.0 * t;
    const Vec cam{radius * std::cos(theta), radius * std::sin(theta), height};
    const Vec target{0.0, 0.0, 0.0};
    const Vec fwd = norm(sub(target, cam));
    const Vec right = norm(cross(fwd, {0, 0, 1}));
    // Needs no norm, as right and fwd are already unit vectors at right angles.
    const Vec up = cross(right, fwd);
    const double focal = 230.0;
    for (int py = 0; py < MOVIE_H; ++py) {
        for (int px = 0; px < MOVIE_W; ++px) {
            // The half addresses the pixel's centre. Rows grow downwards, which is why sy is
            // subtracted along up. A focal length of 230 for 320 columns gives a view about 70
            // degrees wide.
            const double sx = (px - MOVIE_W / 2 + 0.5) / focal, sy = (py - MOVIE_H / 2 + 0.5) / focal;
            const Vec d{fwd.x + sx * right.x - sy * up.x, fwd.y + sx * right.y - sy * up.y,
                        fwd.z + sx * right.z - sy * up.z};
            uint8_t c;
            // Rays that are level or rise never meet the ground, and nearly level ones would
            // divide by almost zero below, so both count as sky. The sky's shade follows the row
            // alone: row 60 gives 60 * 16 / 120 = 8, index 120.
            if (d.z > -0.02) {
                c = uint8_t(MC_SKY + clampi(py * 16 / (MOVIE_H / 2), 0, 15));
            } else {
                // The ray meets the ground where cam.z + s * d.z is 0: from 120 yards up with d.z
                // = -0.5, s is 240.
                const double s = -cam.z / d.z;
                c = ground_colour(cam.x + s * d.x, cam.y + s * d.y);
                // Far off, one pixel spans many yards and the fine lines would break up into
                // specks, so plain ground replaces them.
                if (s > 900.0) c = MC_GROUND;
            }
            f[size_t(py) * MOVIE_W + size_t(px)] = c;
        }
    }
    return f;
}

// Crowd sound: a murmur of filtered noise that swells into a cheer, 8-bit mono.
std::vector<std::vector<uint8_t>> crowd_sound(uint32_t seed) {
    Noise noise(seed);
    const int n = SOUND_CHUNK * MOVIE_FRAMES;
    // The whole clip is made in one run and cut up only at the end, because the two filters carry
    // their state from sample to sample; starting them afresh per chunk would be heard at the
    // joins.
    std::vector<double> s(static_cast<size_t>(n), 0.0);
    double low = 0.0, band = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / KIT_SOUND_RATE;
        const double w = noise.next();
        // Two smoothing filters on the same noise, the second quicker to follow it. Their
        // difference, band - low, leaves the middle pitches, which are mixed with the low rumble.
        low += 0.08 * (w - low);
        band += 0.35 * (w - band);
        // The comparison at the end counts as 0 or 1, so the cheer adds nothing before 1.2
        // seconds, whatever envelope returns for a negative time.
        const double swell = 0.55 + 0.25 * std::sin(2.0 * PI * 0.7 * t) + 0.5 * envelope(t - 1.2, 0.4, 0.8) * (t > 1.2);
        s[size_t(i)] = (0.7 * low + 0.3 * (band - low)) * swell;
    }
    normalise(s, 0.6);
    const std::vector<uint8_t> pcm = pcm_u8(s);
    std::vector<std::vector<uint8_t>> chunks;
    // One chunk of 3308 samples per movie frame; the slices rely on pcm holding one byte for each
    // of the 52928 samples.
    for (int k = 0; k < MOVIE_FRAMES; ++k)
        chunks.emplace_back(pcm.begin() + k * SOUND_CHUNK, pcm.begin() + (k + 1) * SOUND_CHUNK);
    return chunks;
}

// The still: the flight's last frame at double size, the stadium's name above it.
std::vector<uint8_t> still_picture(Typesetter& ts, const std::vector<uint8_t>& last, int team, int picture) {
    Canvas c(640, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) c.set(x, y, last[size_t(y / 2) * MOVIE_W + size_t(x / 2)]);
    std::string name;
    if (team >= 0) {
        std::string city = team_catalog[team].full_name;
        const std::string nick = team_catalog[team].nickname;
        // Cuts the nickname and the space before it off the full name by length: 11 letters with a
        // nickname of 5 leave the first 5. The test keeps the unsigned subtraction from wrapping;
        // a name too short for it stays whole.
        if (city.size() > nick.size() + 1) city = city.substr(0, city.size() - nick.size() - 1);
        name = city + " Field";
    } else {
        name = picture == 77 ? "Championship Field" : "Championship Stadium";
    }
    // The cast matters, since toupper is undefined for a negative char.
    for (char& ch : name) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    ts.text(c, BOLD, 30, name, 320, 56, MC_WHITE, MC_GREY + 1, 2);
    return c.px;
}

// --- logos, versus and the frame -------------------------------------------------------------------

constexpr int LOGO_SIZE = 128;

// Stays within 16-47, part of the range that the movie palette leaves free, so a logo can share
// the screen with a still. The ramps fill 16-45 without gaps; 46 is the lettering and 47 its dark
// edge.
Palette logo_palette(int team) {
    Palette p;
    const Rgb first = team_first(team), second = team_second(team);
    palette_ramp(p, 16, 8, darker(first, 1, 3), first);
    palette_ramp(p, 24, 8, first, lighter(first));
    palette_ramp(p, 32, 7, darker(second, 1, 3), second);
    palette_ramp(p, 39, 7, second, lighter(second));
    p[46] = {250, 250, 245};
    p[47] = {14, 14, 18};
    return p;
}

std::vector<uint8_t> logo_picture(Typesetter& ts, int team) {
    Canvas c(LOGO_SIZE, LOGO_SIZE);
    const double cx = 63.5, cy = 63.5;
    // A shield: a disc on top of a point, rimmed in the second colour.
    for (int y = 0; y < LOGO_SIZE; ++y) {
        for (int x = 0; x < LOGO_SIZE; ++x) {
            // Distance from the centre picks the zone: outer line, rim, inner line, face. Pixels
            // beyond 1 are skipped and keep the canvas's initial value.
            const double dx = (x + 0.5 - cx) / 60.0, dy = (y + 0.5 - cy) / 60.0;
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d > 1.0) continue;
            if (d > 0.97) {
                c.set(x, y, 47);
            } else if (d > 0.86) {
                c.set(x, y, 32 + clampi(int(10 - dy * 5 - dx * 3), 0, 13));
            } else if (d > 0.83) {
                c.set(x, y, 47);
            } else {
                // Lit from the upper left: with dx and dy both -0.5 the shade is 14, with both 0.5
                // it is 3. The clamps here and in the rim keep each in its own colour's entries.
                c.set(x, y, 16 + clampi(int(9 - dy * 7 - dx * 4), 0, 15));
            }
        }
    }
    const std::string nick = team_catalog[team].nickname;
    const std::string initial(1, char(std::toupper(static_cast<unsigned char>(nick[0]))));
    ts.text(c, SERIF, 64, initial, 64, 84, 46, 47, 3);
    std::string label = nick;
    for (char& ch : label) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    // Shrinks the label until it fits 84 pixels. Size 8 is the floor and is used however wide the
    // text still is.
    int size = 14;
    while (size > 8 && ts.width(BOLD, size, label) > 84) --size;
    ts.text(c, BOLD, size, label, 64, 106, 46, 47, 1);
    return pcx_image(c.px.data(), c.w, c.h, logo_palette(team));
}

std::vector<uint8_t> versus_picture(Typesetter& ts) {
    // The word stands between the two logos: the picture's left edge is at x 216 on the screen.
    Canvas mask(240, 72);
    // The word is set into a mask, 1 for the letters and 2 for their edge, because text takes one
    // flat colour and the letters need a gradient.
    ts.text(mask, SERIF, 36, "VERSUS", 136, 50, 1, 2, 3);
    Canvas c(240, 72);
    for (int y = 0; y < 72; ++y) {
        for (int x = 0; x < 240; ++x) {
            const uint8_t m = mask.at(x, y);
            // Lightest at the top: row 14 gives 75, row 35 gives 70 and row 56 gives 64. The clamp
            // holds rows outside that span at the ends of the ramp.
            if (m == 1) c.set(x, y, 64 + clampi(11 - (y - 14) * 11 / 42, 0, 11));
            if (m == 2) c.set(x, y, 77);
        }
    }
    Palette p;
    palette_ramp(p, 64, 12, {215, 160, 60}, {255, 255, 230});
    p[76] = {255, 255, 255};
    p[77] = {20, 10, 4};
    return pcx_image(c.px.data(), c.w, c.h, p);
}

std::vector<uint8_t> frame_picture() {
    const int w = 232, h = 300;
    Canvas c(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Distance to the nearest side, 0 on the border itself, so all four sides and their
            // corners come from one formula. Beyond 16 nothing is drawn, which leaves the middle
            // open.
            const int edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
            if (edge < 14)
                c.set(x, y, 48 + clampi(15 - std::abs(edge - 7) * 2 + (x + y) % 3, 0, 15));
            else if (edge < 17)
                c.set(x, y, 64);
        }
    }
    Palette p;
    palette_ramp(p, 48, 16, {80, 50, 10}, {255, 235, 150});
    palette_ramp(p, 64, 16, {10, 14, 30}, {170, 200, 240});
    return pcx_image(c.px.data(), c.w, c.h, p);
}

// --- the Win Lose and Championship screens ----------------------------------------------------------

void plate(Canvas& c, int x, int y, int w, int h) {
    // The fill goes first, as it would cover the two borders.
    c.fill(x, y, w, h, steel(2));
    c.frame(x, y, w, h, gold(12));
    c.frame(x + 2, y + 2, w - 4, h - 4, gold(6));
}

std::vector<uint8_t> win_lose_background(Typesetter& ts, int art_era) {
    Canvas c(640, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            c.set(x, y, y < 400 ? night(1 + y * 9 / 400) : front_ramp(RAMP_GRASS, 3 + (y - 400) / 12));
    // Floodlight beams from the corners.
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 640; ++x) {
            // A beam is a narrow range of angles seen from a point 40 pixels outside the corner; b
            // is its mirror image from the right. The core within 0.03 radians is two shades
            // lighter than the rim.
            const double a = std::fabs(std::atan2(double(y + 40), double(x + 40)) - 0.62);
            const double b = std::fabs(std::atan2(double(y + 40), double(680 - x)) - 0.62);
            if (a < 0.05 || b < 0.05) c.set(x, y, night(12 + (a < 0.03 || b < 0.03 ? 2 : 0)));
        }
    }
    plate(c, 496, 64, 140, 96);
    plate(c, 496, 304, 140, 96);
    ts.text(c, SERIF, 54, "FINAL", 352, 262, gold(16), steel(0), 3);
    static const char* const ERAS[3] = {"1932", "1950 - 1968", "1997"};
    // The clamp keeps the index inside the three captions for any art_era.
    ts.text(c, BOLD, 16, ERAS[clampi(art_era, 0, 2)], 352, 292, steel(15), steel(0), 1);
    ts.text(c, BOLD, 18, "VISITORS", 424, 118, FRONT_WHITE, steel(0), 1);
    ts.text(c, BOLD, 18, "HOME", 424, 358, FRONT_WHITE, steel(0), 1);
    return pcx_image(c.px.data(), c.w, c.h, front_palette());
}

// Ten digits, 40 x 64 each, one above the other.
std::vector<uint8_t> score_digits(Typesetter& ts) {
    Canvas c(40, 640);
    for (int d = 0; d < 10; ++d) {
        // Each digit gets a mask of its own cell size, and digit d is copied to rows 64 d to 64 d
        // + 63. The gold runs from 19 at the top of a cell to 10 at its foot.
        Canvas mask(40, 64);
        ts.text(mask, BOLD, 62, std::string(1, char('0' + d)), 20, 58, 1, 2, 2);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 40; ++x) {
                const uint8_t m = mask.at(x, y);
                if (m == 1) c.set(x, d * 64 + y, gold(19 - y * 10 / 64));
                // Keeps the edge off index 0 by falling back to 1.
                if (m == 2) c.set(x, d * 64 + y, steel(0) == 0 ? 1 : steel(0));
            }
    }
    return pcx_image(c.px.data(), c.w, c.h, front_palette());
}

std::vector<uint8_t> championship_background(Typesetter& ts) {
    Canvas c(640, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) c.set(x, y, night(2 + y * 8 / 480 + ((x / 32 + y / 32) % 2)));
    ts.text(c, SERIF, 40, "CHAMPIONSHIP", 320, 62, gold(17), steel(0), 3);
    ts.text(c, BOLD, 16, "THE SEASON'S LAST GAME", 320, 90, steel(15), steel(0), 1);
    return pcx_image(c.px.data(), c.w, c.h, front_palette());
}

std::vector<uint8_t> trophy_picture(int variant) {
    Canvas c(96, 128);
    const int metal = variant == 0 ? RAMP_GOLD : RAMP_GREY;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 96; ++x) {
            const double dx = x - 47.5;
            bool in = false;
            if (y < 60)
                in = std::fabs(dx) < 38.0 - (y * y) / 140.0 && y > 6;  // the cup
            else if (y < 92)
                in = std::fabs(dx) < 7.0;  // the stem
            else
                in = std::fabs(dx) < 30.0 && y < 122;  // the base
            // Lit from the left, one shade per four columns, and the cup two shades brighter than
            // the stem and base. The clamp holds it to 2-19: at dx = -28 the cup would reach 23.
            if (in) c.set(x, y, front_ramp(FrontRamp(metal), clampi(int(14 - dx / 4 + (y < 60 ? 2 : 0)), 2, 19)));
        }
    }
    return pcx_image(c.px.data(), c.w, c.h, front_palette());
}

// Replaces named entries of a block file already written (the names compared without case).
bool patch_block_file(const Context& ctx, const std::string& game_name,
                      const std::vector<std::pair<std::string, std::vector<uint8_t>>>& replace) {
    std::ifstream in(ctx.file(game_name), std::ios::binary);
    if (!in) return false;
    // The extra brackets round the first argument stop the line from being read as a function
    // declaration. The whole file is in memory before anything is written back to the same name.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 8 || std::memcmp(bytes.data(), "BLKF", 4) != 0) return false;
    const uint32_t n =
        uint32_t(bytes[4]) | uint32_t(bytes[5]) << 8 | uint32_t(bytes[6]) << 16 | uint32_t(bytes[7]) << 24;
    // The directory of 20 bytes per entry must fit before any entry is read; this check covers the
    // pointer arithmetic in the loop.
    if (8 + size_t(n) * 20 > bytes.size()) return false;
    std::vector<BlkfEntry> entries;
    for (uint32_t i = 0; i < n; ++i) {
        const uint8_t* e = bytes.data() + 8 + size_t(i) * 20;
        auto offset_of = [&](const uint8_t* p) {
            return size_t(p[16]) | size_t(p[17]) << 8 | size_t(p[18]) << 16 | size_t(p[19]) << 24;
        };
        const size_t from = offset_of(e);
        // An entry's length is not stored: it runs to the next entry's offset, or to the end of
        // the file for the last. Offsets 48 and 148 in a file of 200 bytes give 100 and 52 bytes.
        // Entries must therefore lie in ascending order, and the file is refused otherwise.
        const size_t to = i + 1 < n ? offset_of(e + 20) : bytes.size();
        if (from > to || to > bytes.size()) return false;
        BlkfEntry b;
        // A name may fill all 16 bytes without a closing zero, so its length is bounded here.
        b.name.assign(reinterpret_cast<const char*>(e), strnlen(reinterpret_cast<const char*>(e), 16));
        b.data.assign(bytes.begin() + std::ptrdiff_t(from), bytes.begin() + std::ptrdiff_t(to));
        // A replacement whose name matches no entry is passed over without an error; it is not
        // added to the file.
        for (const auto& [name, data] : replace)
            if (strcasecmp(name.c_str(), b.name.c_str()) == 0) b.data = data;
        entries.push_back(std::move(b));
    }
    return ctx.write(game_name, blkf_image(entries));
}

// Every picture number that the fly-over tables can name.
std::vector<int> movie_pictures() {
    // These four and 47 to 87 make 45 pictures. A number added here also needs a look at
    // drawn_team, whose default only wraps it.
    std::vector<int> out{0, 9, 24, 39};
    for (int n = 47; n <= 87; ++n) out.push_back(n);
    return out;
}

bool write_match_screens_art(const Context& ctx) {
    Typesetter ts;
    if (!ts.ok()) return false;
    // The flight is the same for every stadium; only the colours differ.
    std::vector<std::vector<uint8_t>> frames;
    // Dividing by one less than the count puts the last frame exactly at t = 1, the end of the
    // flight, which the still then shows.
    for (int i = 0; i < MOVIE_FRAMES; ++i) frames.push_back(flyover_frame(double(i) / (MOVIE_FRAMES - 1)));
    for (int picture : movie_pictures()) {
        const int team = drawn_team(picture);
        MovieSpec spec;
        spec.palette = movie_palette(team);
        spec.frame_us = MOVIE_FRAME_US;
        spec.frames = frames;
        // The picture number shifts the seed, so each movie has its own crowd noise and the same
        // ctx.seed repeats it.
        spec.sound = crowd_sound(ctx.seed + uint32_t(picture));
        char name[32];
        std::snprintf(name, sizeof name, "front\\avi\\%02d.avi", picture);
        if (!ctx.write(name, avi_image(spec))) return false;
        std::snprintf(name, sizeof name, "front\\avi\\%02d.pcx", picture);
        const std::vector<uint8_t> still = still_picture(ts, frames.back(), team, picture);
        // Uses the movie's own palette, so the still has the same colours as the frame that the
        // movie ends on.
        if (!write_pcx(ctx, name, still.data(), 640, 480, spec.palette)) return false;
    }
    for (int team = 0; team < CATALOG_REAL_TEAMS; ++team) {
        char name[40];
        if (!cointoss_logo_name(team, name) || !ctx.write(name, logo_picture(ts, team))) return false;
    }
    if (!ctx.write("front\\miscart\\versus.pcx", versus_picture(ts))) return false;
    if (!ctx.write("front\\logo\\1997\\frame.pcx", frame_picture())) return false;
    // The digits are the same for all three eras and are drawn once; only the background changes
    // with the era.
    const std::vector<uint8_t> digits = score_digits(ts);
    static const char* const ERA_DIGITS[3] = {"32", "50", "97"};
    for (int era = 0; era < 3; ++era) {
        const std::string block = std::string("front\\bkfile\\scn22") + ERA_DIGITS[era] + ".blk";
        if (!patch_block_file(ctx, block, {{"scn22.pcx", win_lose_background(ts, era)}, {"0to9.pcx", digits}}))
            return false;
    }
    return patch_block_file(ctx, "front\\bkfile\\scn2797.blk",
                            {{"scn27.pcx", championship_background(ts)},
                             {"trophy01.pcx", trophy_picture(0)},
                             {"trophy02.pcx", trophy_picture(1)},
                             {"vex.pcx", trophy_picture(0)},
                             {"kor.pcx", trophy_picture(1)}});
}

}  // namespace
}  // namespace kit

// After the screens' block files, whose entries it replaces.
KIT_STEP("screens_match", kit::write_match_screens_art);
