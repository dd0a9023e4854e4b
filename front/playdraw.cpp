// The Play Book's play diagrams.
#include "front/playdraw.h"

#include <cmath>
#include <cstring>

#include "leaguedb/playdb.h"

// Holds what the drawing steps share: margins, mark size, buffers, the per-slot cache and the
// current breakpoints. playdraw_init has to run first, because it sets the margins and buffers.
// playdraw_draw_play then loads the breakpoints for the play's side, and playdraw_map_point reads
// them from here, so a mapping asked for outside a drawing uses those of the play drawn last.
PlaydrawState playdraw_state{};

namespace {

// Breakpoints that get equal pixel widths, so the crowded middle is magnified: 200 units at the
// edge take as many pixels as 25 units beside the centre value 300. Defensive plays use this table
// too; only the depth table differs.
constexpr int32_t ACROSS_OFFENCE[9] = {0, 200, 250, 275, 300, 325, 350, 400, 600};
constexpr int32_t DEPTH_OFFENCE[7] = {0, 400, 450, 500, 525, 550, 1200};
constexpr int32_t DEPTH_DEFENCE[7] = {0, 200, 300, 400, 450, 550, 1200};
constexpr int32_t ZONE_ENTRIES = 11 * PLAYDRAW_MAX_POINTS;  // one entry per zone point

// Types below 10 and 20 to 29 count as offence; 10 to 19 and everything from 30 up count as
// defence. The answer selects the depth table and the marks.
bool offensive(int32_t type) { return type < 10 || (type >= 20 && type <= 29); }

void plot(uint8_t* buffer, int32_t stride, int32_t x, int32_t y, int32_t colour) {
    diagram_plot(buffer, stride, PLAYDRAW_W, PLAYDRAW_H, x, y, colour);
}

// Piecewise linear over the breakpoints, every interval the same share `unit`; the value is kept
// inside the outer breakpoints.
int32_t map_axis(int32_t v, const int32_t* b, int32_t n, int32_t margin, int32_t unit) {
    // Clamping first keeps a point far off the field on the diagram's edge instead of outside the
    // outer breakpoints.
    if (v < b[0]) v = b[0];
    if (v > b[n - 1]) v = b[n - 1];
    int32_t at = margin;
    diagram_axis_place(v, b, n - 1, margin, unit, &at);
    return at;
}

void put(int32_t slot, int32_t c, int32_t x, int32_t y, int32_t pattern, bool flip, bool mirror) {
    // slot indexes the buffer array below, so it is checked before that access.
    if (slot < 0 || slot >= PLAYDRAW_SLOTS || pattern < 0 || pattern >= MARK_COUNT) return;
    const PlaydrawState& s = playdraw_state;
    diagram_put_mark(s.buffers[slot], PLAYDRAW_W, PLAYDRAW_H, x, y, pattern, s.mark_w, s.mark_h, c + 1, flip, mirror);
}

// Orders zone entries by the across value of the player's start point, smallest first.
void order_zone(int32_t* list, int32_t n, const Play* play) {
    // The same across value that playdraw_draw_play maps for the start point, so the order of the
    // list is the left-to-right order on the diagram. Listed players have at least one route
    // point, which makes reading point 0 valid.
    auto value = [play](int32_t p) { return 300 - play->routes[p][0].y; };
    for (int32_t i = 0; i < n; ++i)
        for (int32_t j = i + 1; j < n; ++j)
            if (value(list[j]) < value(list[i])) {
                const int32_t t = list[i];
                list[i] = list[j];
                list[j] = t;
            }
}

// A player with several zone points is listed several times; taking his first entry gives all of
// his zone lines the same lane.
int32_t first_place(const int32_t* list, int32_t n, int32_t p) {
    for (int32_t i = 0; i < n; ++i)
        if (list[i] == p) return i;
    return 0;
}

}  // namespace

void playdraw_init(uint8_t* const* pointers, int32_t n) {
    playdraw_state.mark_w = playdraw_state.mark_h = 6;
    playdraw_state.top = 10;
    playdraw_state.left = 8;
    // Entry 0 is the template, so slot i takes entry i + 1. Without pointers the buffers become
    // null and playdraw_draw_play returns null for those slots.
    playdraw_state.template_base = pointers ? pointers[0] : nullptr;
    if (n > PLAYDRAW_SLOTS) n = PLAYDRAW_SLOTS;
    for (int32_t i = 0; i < n; ++i) {
        playdraw_state.buffers[i] = pointers ? pointers[i + 1] : nullptr;
        // A null play can't match in the cache test, because drawing returns earlier for a null
        // play; the first real play is therefore drawn.
        playdraw_state.cached_play[i] = nullptr;
        playdraw_state.cached_template[i] = 0xFF;
    }
}

// The cache compares addresses, not contents. After plays are freed or changed in place, a new
// play at an old address would pass for the one already drawn unless this is called.
void playdraw_reset_cache() {
    for (const Play*& p : playdraw_state.cached_play) p = nullptr;
}

void playdraw_map_point(int32_t across_value, int32_t depth_value, int32_t* x, int32_t* y) {
    const PlaydrawState& s = playdraw_state;
    // The margins are 8 and 10 pixels around the centre (60, 42). Across has 8 intervals of 104 /
    // 8 = 13 pixels, so the value 300, the fifth breakpoint, lands on 8 + 4 * 13 = 60. Depth has 6
    // intervals of 64 / 6 = 10 pixels.
    if (x) *x = map_axis(across_value, s.across, 9, s.left, ((60 - s.left) * 2) / 8);
    if (y) *y = map_axis(depth_value, s.depth, 7, s.top, ((42 - s.top) * 2) / 6);
}

void playdraw_put_mark(int32_t slot, int32_t c, int32_t x, int32_t y, int32_t pattern) {
    put(slot, c, x, y, pattern, false, false);
}
void playdraw_put_mark_flipped(int32_t slot, int32_t c, int32_t x, int32_t y, int32_t pattern) {
    put(slot, c, x, y, pattern, true, false);
}
void playdraw_put_mark_mirrored(int32_t slot, int32_t c, int32_t x, int32_t y, int32_t pattern) {
    put(slot, c, x, y, pattern, false, true);
}

void playdraw_step_towards(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t* ex, int32_t* ey, int32_t length) {
    const double dx = x1 - x0, dy = y1 - y0;
    double d = std::sqrt(dx * dx + dy * dy);
    // Equal points would divide by zero; with a distance of 1 the result is the start point
    // itself.
    if (d == 0) d = 1;
    // The fraction is cut off: from (10, 20) towards (110, 120) with length 7 the exact point is
    // about (14.95, 24.95) and the result is (14, 24).
    if (ex) *ex = int32_t(x0 + length * dx / d);
    if (ey) *ey = int32_t(y0 + length * dy / d);
}

void playdraw_line(uint8_t* buffer, int32_t stride, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t colour,
                   int32_t dashed) {
    if (!buffer) return;
    // Ordering by y leaves only x with a direction to track. It also means that dashes are counted
    // from the upper end, whichever end the caller named first.
    if (y1 < y0) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    // Counts skipped dots as well as plotted ones, so dots 0, 1 and 2 show, 3 is a gap and the
    // pattern repeats.
    int32_t n = 0;
    auto dot = [&](int32_t x, int32_t y) {
        if (!dashed || n % 4 != 3) plot(buffer, stride, x, y, colour);
        ++n;
    };
    const int32_t dx = std::abs(x1 - x0), dy = y1 - y0;
    const int32_t sx = x1 >= x0 ? 1 : -1;
    if (dx == 0) {
        for (int32_t y = y0; y <= y1; ++y) dot(x0, y);
        return;
    }
    if (dy == 0) {
        for (int32_t x = x0;; x += sx) {
            dot(x, y0);
            if (x == x1) break;
        }
        return;
    }
    int32_t x = x0, y = y0;
    if (dx >= dy) {
        // Integer error stepping along the longer axis. From (0, 0) to (4, 2) the dots are (0, 0),
        // (1, 0), (2, 1), (3, 1), and the end point (4, 2) is added after the loop.
        int32_t err = 2 * dy - dx;
        for (int32_t i = 0; i < dx; ++i) {
            dot(x, y);
            if (err > 0) {
                ++y;
                err -= 2 * dx;
            }
            err += 2 * dy;
            x += sx;
        }
    } else {
        int32_t err = 2 * dx - dy;
        for (int32_t i = 0; i < dy; ++i) {
            dot(x, y);
            if (err > 0) {
                x += sx;
                err -= 2 * dy;
            }
            err += 2 * dx;
            ++y;
        }
    }
    dot(x1, y1);
}

uint8_t* playdraw_draw_play(int32_t slot, const Play* play, int32_t template_index) {
    if (slot < 0 || slot >= PLAYDRAW_SLOTS) return nullptr;
    PlaydrawState& s = playdraw_state;
    uint8_t* buffer = s.buffers[slot];
    if (!buffer || !play) return buffer;
    // The buffer still holds this picture, so it is handed back without drawing.
    if (s.cached_play[slot] == play && s.cached_template[slot] == uint8_t(template_index)) return buffer;

    const bool offence = offensive(play->play_type);
    // The breakpoints must be in the state before the first playdraw_map_point call below, which
    // reads them from there.
    std::memcpy(s.across, ACROSS_OFFENCE, sizeof s.across);
    std::memcpy(s.depth, offence ? DEPTH_OFFENCE : DEPTH_DEFENCE, sizeof s.depth);

    int32_t px[11][PLAYDRAW_MAX_POINTS], py[11][PLAYDRAW_MAX_POINTS];
    int32_t shorts[ZONE_ENTRIES], longs[ZONE_ENTRIES];
    int32_t n_short = 0, n_long = 0;
    int32_t counts[11];
    for (int32_t p = 0; p < 11; ++p) {
        // A player without a route counts as having no points. The count may exceed
        // PLAYDRAW_MAX_POINTS, which is why the point loops test both limits.
        counts[p] = play->routes[p] ? play->file.counts[p] : 0;
        if (counts[p] < 0) counts[p] = 0;
        // -1 marks a point that was not mapped; the drawing loop tests y for it.
        for (int32_t k = 0; k < PLAYDRAW_MAX_POINTS; ++k) px[p][k] = py[p][k] = -1;
        for (int32_t k = 0; k < counts[p] && k < PLAYDRAW_MAX_POINTS; ++k) {
            const RoutePoint& r = play->routes[p][k];
            if (r.action == ACT_ZONE_SHORT) shorts[n_short++] = p;
            if (r.action == ACT_ZONE_LONG) longs[n_long++] = p;
            // Route coordinates are turned and shifted: y = 0 becomes across 300, the middle
            // column, and x = 0 becomes depth 600.
            playdraw_map_point(300 - r.y, r.x + 600, &px[p][k], &py[p][k]);
        }
    }
    order_zone(shorts, n_short, play);
    order_zone(longs, n_long, play);
    // The 104 pixels between the side margins are shared out. Three short zone points give lanes
    // of 34 pixels with borders at x = 8, 42, 76 and 110, and the line for the middle lane ends at
    // 34 + 17 + 8 = 59.
    const int32_t lane_short = n_short ? 104 / n_short : 104;
    const int32_t lane_long = n_long ? 104 / n_long : 104;
    int32_t y380 = 0, y500 = 0, y400 = 0, y280 = 0;
    playdraw_map_point(0, 380, nullptr, &y380);
    playdraw_map_point(0, 500, nullptr, &y500);
    playdraw_map_point(0, 400, nullptr, &y400);
    playdraw_map_point(0, 280, nullptr, &y280);

    if (s.template_base)
        std::memcpy(buffer, s.template_base + size_t(template_index) * PLAYDRAW_BYTES, PLAYDRAW_BYTES);
    else
        std::memset(buffer, 0, PLAYDRAW_BYTES);

    if (n_short || n_long) {
        playdraw_line(buffer, PLAYDRAW_W, s.left, y380, PLAYDRAW_W - s.left, y380, 0, 1);
        // n lanes need n + 1 borders; the n_short test stops a lone border from appearing when
        // there are no short zones.
        for (int32_t i = 0; n_short && i <= n_short; ++i)
            playdraw_line(buffer, PLAYDRAW_W, s.left + i * lane_short, y500, s.left + i * lane_short, y380, 0, 1);
        for (int32_t i = 0; n_long && i <= n_long; ++i)
            playdraw_line(buffer, PLAYDRAW_W, s.left + i * lane_long, s.top, s.left + i * lane_long, y380, 0, 1);
    }

    // A mapped start point is the top left corner of the mark, so half a mark is added to reach
    // its centre. This is where the second dashed line of a handoff or pitch starts.
    const int32_t cx0 = px[0][0] + s.mark_w / 2, cy0 = py[0][0] + s.mark_h / 2;
    for (int32_t p = 0; p < 11; ++p) {
        // Colour group of the player: 9 by default, or 0, 3 or 6 for receivers 0 to 2 of a pass
        // play. His lines are drawn in c + 4, thus 13, 4, 7 or 10.
        int32_t c = 9;
        const uint8_t receiver = play->file.players[p].receiver;
        if (play->play_type == PLAY_PASS && receiver <= 2) c = receiver * 3;
        for (int32_t k = 1; k < counts[p] && k < PLAYDRAW_MAX_POINTS; ++k) {
            if (py[p][k] < 0 || py[p][k - 1] < 0) continue;
            // Only the first segment leaves from a mark's centre; later points have no mark and
            // are used as mapped.
            const int32_t sx = k == 1 ? px[p][0] + s.mark_w / 2 : px[p][k - 1];
            const int32_t sy = k == 1 ? py[p][0] + s.mark_h / 2 : py[p][k - 1];
            const int32_t ex = px[p][k], ey = py[p][k];
            int32_t tx = 0, ty = 0;
            switch (play->routes[p][k].action) {
                case ACT_LOOK_FOR_BALL:
                case ACT_WAIT_FOR_BALL:
                case ACT_MOVE_TO_POINT:
                case ACT_DEF_MOVE_TO_POINT: playdraw_line(buffer, PLAYDRAW_W, sx, sy, ex, ey, c + 4, 0); break;
                case ACT_GET_HANDOFF:
                case ACT_GET_PITCH:
                    playdraw_line(buffer, PLAYDRAW_W, sx, sy, ex, ey, c + 4, 1);
                    if (py[0][0] >= 0) playdraw_line(buffer, PLAYDRAW_W, cx0, cy0, ex, ey, c + 4, 1);
                    break;
                case ACT_BLOCK_AHEAD:
                    // On the first segment sy is 3 below the mark's top, so subtracting 9 puts
                    // this 6-pixel mark directly above the player's own.
                    playdraw_put_mark(slot, c, sx - s.mark_w / 2, sy - s.mark_h * 3 / 2, MARK_BLOCK_AHEAD);
                    break;
                case ACT_BLOCK_LEFT:
                    playdraw_put_mark_mirrored(slot, c, sx - s.mark_w, sy - s.mark_h * 3 / 2, MARK_BLOCK_SIDE);
                    break;
                case ACT_BLOCK_RIGHT: playdraw_put_mark(slot, c, sx, sy - s.mark_h * 3 / 2, MARK_BLOCK_SIDE); break;
                case ACT_PASS_BLOCK:
                    playdraw_put_mark_flipped(slot, c, sx - s.mark_w / 2, sy + s.mark_h / 2, MARK_BLOCK_AHEAD);
                    break;
                case ACT_ZONE_SHORT: {
                    const int32_t j = first_place(shorts, n_short, p);
                    playdraw_line(buffer, PLAYDRAW_W, sx, sy, lane_short * j + lane_short / 2 + s.left, y400, c + 4, 0);
                    break;
                }
                case ACT_ZONE_LONG: {
                    const int32_t j = first_place(longs, n_long, p);
                    playdraw_line(buffer, PLAYDRAW_W, sx, sy, lane_long * j + lane_long / 2 + s.left, y280, c + 4, 0);
                    break;
                }
                case ACT_ATTACK_LEFT:
                case ACT_ATTACK_RIGHT:
                case ACT_ATTACK_AHEAD:
                case ACT_BLITZ: {
                    const int32_t a = play->routes[p][k].action;
                    // Only the direction counts, because the line is cut to 7 pixels. Attacks run
                    // down the picture, with left towards greater x; a blitz aims at the diagram's
                    // centre (60, 42).
                    const int32_t gx = a == ACT_ATTACK_LEFT    ? sx + 100
                                       : a == ACT_ATTACK_RIGHT ? sx - 100
                                       : a == ACT_ATTACK_AHEAD ? sx
                                                               : 60;
                    const int32_t gy = a == ACT_BLITZ ? 42 : sy + 100;
                    playdraw_step_towards(sx, sy, gx, gy, &tx, &ty, 7);
                    playdraw_line(buffer, PLAYDRAW_W, sx, sy, tx, ty, c + 4, 0);
                    break;
                }
                default: break;
            }
        }
        // Placed after the player's lines, so the mark covers the start of his own route.
        if (counts[p] > 0 && py[p][0] >= 0) {
            const int32_t type = play->file.players[p].type;
            int32_t pattern = MARK_PLAYER;
            if (offence)
                pattern = type == PTYPE_C ? MARK_LINEMAN : MARK_PLAYER;
            else if (type == PTYPE_DE || type == PTYPE_DT)
                pattern = MARK_LINEMAN;
            else if (type == PTYPE_LB)
                pattern = MARK_LINEBACKER;
            playdraw_put_mark(slot, c, px[p][0], py[p][0], pattern);
        }
    }
    s.cached_play[slot] = play;
    s.cached_template[slot] = uint8_t(template_index);
    return buffer;
}
