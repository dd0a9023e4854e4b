// The play diagrams of the play-calling screen: eight small chalkboard bitmaps, each showing one
// play: a mark per player, the routes as solid or dashed lines in one of four colour families,
// blocks as bar symbols, zone coverage as dashed zones, rushes as short strokes and, in the
// four-button scheme, the letter of the button that throws to each receiver. Play coordinates
// are mapped through two piecewise-linear scales that give the middle of the field and the
// rows near the line of scrimmage most of the room.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "Game/diagram_core.h"
#include "Game/engine.h"
#include "platform/heap.h"
#include "platform/pcx.h"
#include "platform/text.h"

// Renders plays into small palette bitmaps and keeps each one until another play is asked for in
// its slot. diagram_init has to run first: it fixes the geometry for the screen width, loads the
// board and font pictures and allocates the slots. diagram_draw_play then hands a new play to
// draw, which maps the route points, orders zones and receivers, picks colours and puts lines and
// marks over the board. The geometry and the current row table are shared by the helpers, so both
// must be set before a point is mapped.
DiagramGeometry Diagram = {};
// Each slot owns its bitmap and remembers the play drawn in it; a null play makes the next request
// draw again.
DiagramSlot DiagramSlots[DIAGRAM_SLOTS] = {};

namespace {

constexpr const char* SOURCE = "diagram";
constexpr int32_t MAX_POINTS = 10;  // route points a diagram reads of each player
// Entries are made per zone record, not per player, so a player with two zone records takes two
// places.
constexpr int32_t ZONE_LIST = 11;
constexpr int32_t NO_POSITION = -1;
// A family is an offset from here, and route lines add 3 more: family 3 draws its lines in 0x76.
// Family 12 gives 0x7F, the same index as BLITZ_COLOUR.
constexpr int32_t COLOUR_BASE = 0x70;
constexpr int32_t BLITZ_COLOUR = 0x7F;
constexpr int32_t LABEL_COLOUR = 0x74;
constexpr int32_t ZONE_COLOUR = 0;
constexpr int32_t FONT_GLYPHS = 36;

Picture g_box = {};
Picture g_font = {};

// Each zone gets the same number of pixels whatever its span, so the 25 units from 275 to 300 are
// drawn as wide as the 200 units from 0 to 200.
constexpr int32_t COLUMN_BOUNDS[9] = {0, 200, 250, 275, 300, 325, 350, 400, 600};
constexpr int32_t OFFENCE_ROWS[7] = {0, 400, 450, 500, 525, 550, 1200};
constexpr int32_t DEFENCE_ROWS[7] = {0, 200, 300, 400, 450, 550, 1200};
// Chosen by draw before it maps anything. The choice outlasts the call, so a later
// diagram_map_point uses the table of the play drawn last.
const int32_t* g_rows = OFFENCE_ROWS;

// draw_pattern checks its index against one constant while the marks come from the other header;
// the two have to agree.
static_assert(DIAGRAM_PATTERNS == DIAGRAM_MARK_PATTERNS);

bool offensive_type(int32_t type) { return type < 10 || (type >= 20 && type <= 29); }
bool pass_type(int32_t type) { return type == 2 || type == 23 || type == 25; }
bool run_type(int32_t type) { return type == 1 || type == 24 || type == 26; }

// The one-dimensional map of the zone tables.
int32_t map_axis(int32_t value, const int32_t* bounds, int32_t zones, int32_t margin, int32_t width) {
    // Turns a failed placement into NO_POSITION, the value that the drawing code tests before it
    // uses a coordinate.
    int32_t at = NO_POSITION;
    return diagram_axis_place(value, bounds, zones, margin, width, &at) ? at : NO_POSITION;
}

int32_t row_of(int32_t b) {
    return map_axis(b, g_rows, 6, Diagram.margin_y, (Diagram.box_h - 2 * Diagram.margin_y) / 6);
}

void plot(uint8_t* bitmap, int32_t pitch, int32_t x, int32_t y, int32_t colour) {
    diagram_plot(bitmap, pitch, pitch, Diagram.box_h, x, y, colour);
}

enum class Mark { plain, flipped, mirrored };

void draw_pattern(int32_t slot, int32_t family, int32_t x, int32_t y, int32_t pattern, Mark how) {
    if (slot < 0 || slot >= DIAGRAM_SLOTS || pattern < 0 || pattern >= DIAGRAM_PATTERNS) return;
    // Marks exist in two sizes, 6 by 6 and 3 by 3; any width other than 6 takes the small one.
    const int32_t n = Diagram.mark_w == 6 ? 6 : 3;
    diagram_put_mark(DiagramSlots[slot].pixels, Diagram.box_w, Diagram.box_h, x, y, pattern, n, n, COLOUR_BASE + family,
                     how == Mark::flipped, how == Mark::mirrored);
}

void draw_glyph(uint8_t* bitmap, char ch, int32_t x, int32_t y) {
    int32_t glyph = -1;
    // The font is one strip with a glyph every 4 columns, 3 wide and up to 5 high, letters first
    // and then digits: 'C' is glyph 2 at column 8, '5' is glyph 31 at column 124. Other
    // characters, lower case included, draw nothing.
    if (ch >= 'A' && ch <= 'Z') glyph = ch - 'A';
    if (ch >= '0' && ch <= '9') glyph = 26 + ch - '0';
    if (glyph < 0 || !g_font.pixels) return;
    const int32_t w = pcx_width(&g_font), h = pcx_height(&g_font);
    // The three columns of the glyph must lie inside the picture, or the read would run into the
    // next row.
    if (glyph * 4 + 3 > w) return;
    for (int32_t r = 0; r < 5 && r < h; ++r)
        for (int32_t c = 0; c < 3; ++c)
            if (g_font.pixels[r * w + glyph * 4 + c]) plot(bitmap, Diagram.box_w, x + c, y + r, LABEL_COLOUR);
}

// What drawing one play reads of each player: the mapped route points and his first point.
struct Player {
    int32_t points = 0;  // route records read, at most MAX_POINTS
    int32_t x[MAX_POINTS] = {};
    int32_t y[MAX_POINTS] = {};
    int32_t action[MAX_POINTS] = {};
    // Kept unmapped because it orders receivers and zones: mapped columns can coincide or be
    // NO_POSITION.
    int32_t first_y = 0;  // across-field coordinate of the first record
    // Family 3 is what players keep when draw finds no special role for them.
    int32_t family = 3;
    char label[JOY_LABEL_SIZE] = {};
};

// Route records a diagram may read: the count word, 1 at least (the start point), at most ten.
// Play files keep an end record behind their count; the special-teams records keep exactly it.
int32_t route_points(const Play* play, int32_t p) {
    if (!play->routes[p]) return 0;
    // A count of 0 is read as 1 and a count of 15 as 10, so the arrays of Player cannot overflow.
    // A missing route has given 0 points before this.
    return std::clamp<int32_t>(play->file.counts[p], 1, MAX_POINTS);
}

// Looks at the first limit records at most and stops at the end record, so an action stored behind
// ACT_END does not count.
bool has_action(const Player& player, int32_t limit, std::initializer_list<int32_t> actions) {
    for (int32_t k = 0; k < player.points && k < limit; ++k) {
        if (player.action[k] == ACT_END) return false;
        for (int32_t a : actions)
            if (player.action[k] == a) return true;
    }
    return false;
}

bool label_is(const char* label, const char* text) { return text_compare_no_case(label, text, JOY_LABEL_SIZE) == 0; }

// The receivers' button labels of the controller's device, as copies.
void receiver_labels(const int32_t* receivers, int32_t receiver_count, int32_t controller, Player* players) {
    if (ButtonScheme != 1 || controller < 0 || controller >= MAX_CONTROLLERS) return;
    const int32_t device = ControllerDevice[controller];
    if (device < 0 || device >= JOY_DEVICE_COUNT) return;
    const bool keyboard = device == KEYBOARD_DEVICE;
    const int32_t direction = Offence.Direction;
    // The same order in which control_passer_buttons gives A, B and D to receivers 0, 1 and 2.
    static constexpr int32_t BUTTONS[3] = {JOY_A, JOY_B, JOY_D};
    for (int32_t j = 0; j < receiver_count; ++j) {
        int32_t jj = j;
        // Decides whether the buttons run in the order of the receivers or against it. On the
        // keyboard they are reversed when the offence does not attack towards direction 0: the
        // three receivers then get D, B and A. Other devices are reversed when the direction
        // equals OpeningDirection, apart from the pad type excepted here.
        if (!((keyboard || JoyPadType == PAD_SIDEWINDER) && direction == 0)) {
            if (keyboard)
                jj = 2 - j;
            else
                jj = direction == OpeningDirection ? 2 - j : j;
        }
        std::snprintf(players[receivers[j]].label, JOY_LABEL_SIZE, "%s", joy_button_label(device, BUTTONS[jj]));
    }
    if (direction != 0) {
        char* first = receiver_count > 0 ? players[receivers[0]].label : nullptr;
        char* third = receiver_count > 2 ? players[receivers[2]].label : nullptr;
        if (keyboard) {
            if (first && !label_is(first, "A")) std::snprintf(first, JOY_LABEL_SIZE, "A");
            if (third && !label_is(third, "S")) std::snprintf(third, JOY_LABEL_SIZE, "S");
        }
        if (JoyPadType == PAD_SIDEWINDER) {
            if (first && !label_is(first, "A")) std::snprintf(first, JOY_LABEL_SIZE, "A");
            if (third && !label_is(third, "C")) std::snprintf(third, JOY_LABEL_SIZE, "C");
        }
    }
}

void line_to(uint8_t* bitmap, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t colour, int32_t dashed) {
    diagram_line(bitmap, Diagram.box_w, x0, y0, x1, y1, colour, dashed);
}

void draw(int32_t slot, const Play* play, int32_t controller) {
    uint8_t* bitmap = DiagramSlots[slot].pixels;
    const int32_t type = play->play_type;
    // Has to come before the first mapping, since row_of reads the table through g_rows.
    g_rows = offensive_type(type) ? OFFENCE_ROWS : DEFENCE_ROWS;

    // Mapped points and the zone lists.
    Player players[SIDE_PLAYERS];
    int32_t short_list[ZONE_LIST], long_list[ZONE_LIST];
    int32_t short_count = 0, long_count = 0;
    for (int32_t p = 0; p < SIDE_PLAYERS; ++p) {
        Player& player = players[p];
        player.points = route_points(play, p);
        const RoutePoint* route = play->routes[p];
        // A player without a route keeps first_y 0; the later loops test his point count before
        // drawing him.
        if (player.points > 0) player.first_y = route[0].y;
        for (int32_t k = 0; k < player.points; ++k) {
            // Route coordinates are centred: y = 0 falls on 300, the middle column bound, and y =
            // 25 on 275, so a larger y lies farther left. x = 0 falls on row value 500.
            diagram_map_point(300 - route[k].y, route[k].x + 500, &player.x[k], &player.y[k]);
            player.action[k] = route[k].action;
            if (route[k].action == ACT_ZONE_SHORT && short_count < ZONE_LIST) short_list[short_count++] = p;
            if (route[k].action == ACT_ZONE_LONG && long_count < ZONE_LIST) long_list[long_count++] = p;
        }
    }
    // Sorts from left to right on the board: y = 40 gives 260 and comes before y = -40 with 340.
    // The sort is stable, so players at the same place stay in player order.
    auto by_place = [&](int32_t a, int32_t b) { return 300 - players[a].first_y < 300 - players[b].first_y; };
    std::stable_sort(short_list, short_list + short_count, by_place);
    std::stable_sort(long_list, long_list + long_count, by_place);
    const int32_t inner = Diagram.box_w - 2 * Diagram.margin_x;
    // The test keeps a play without such zones from dividing by zero.
    const int32_t short_w = short_count ? inner / short_count : inner;
    const int32_t long_w = long_count ? inner / long_count : inner;
    // 380 separates the long zones from the short ones and 500 is the lower edge of the short
    // ones. The routes of zone defenders end at 400 or 280, inside their zone.
    const int32_t r380 = row_of(380), r500 = row_of(500), r400 = row_of(400), r280 = row_of(280);

    // At most three receivers, by their first point across the field.
    int32_t receivers[3];
    int32_t receiver_count = 0;
    // The order follows the attack, as it decides which button letter each receiver gets: rising
    // first_y for direction 0, falling otherwise.
    const bool ascending = Offence.Direction == 0;
    for (int32_t p = 0; p < SIDE_PLAYERS; ++p) {
        if (play->file.players[p].receiver == RECV_NONE || players[p].points == 0) continue;
        int32_t at = receiver_count;
        while (at > 0) {
            const int32_t other = players[receivers[at - 1]].first_y, mine = players[p].first_y;
            if (ascending ? mine < other : mine > other)
                --at;
            else
                break;
        }
        if (at >= 3) continue;
        // Makes room from the back, and a fourth receiver pushes out the last. With places 10, 20,
        // 30 and a new 15, at is 1: 20 moves to the third entry, 15 takes the second and 30 is
        // lost.
        for (int32_t i = std::min(receiver_count, 2); i > at; --i) receivers[i] = receivers[i - 1];
        receivers[at] = p;
        receiver_count = std::min(receiver_count + 1, 3);
    }

    // The board.
    if (g_box.pixels && pcx_width(&g_box) == Diagram.box_w && pcx_height(&g_box) >= Diagram.box_h)
        std::memcpy(bitmap, g_box.pixels, size_t(Diagram.box_w) * size_t(Diagram.box_h));
    else
        std::memset(bitmap, 0, size_t(Diagram.box_w) * size_t(Diagram.box_h));

    if (short_count || long_count) {
        line_to(bitmap, Diagram.margin_x, r380, Diagram.box_w - Diagram.margin_x, r380, ZONE_COLOUR, 1);
        // One line more than there are zones, to close the right edge: three zones need four
        // lines.
        for (int32_t k = 0; k <= short_count; ++k) {
            const int32_t x = Diagram.margin_x + k * short_w;
            line_to(bitmap, x, r500, x, r380, ZONE_COLOUR, 1);
        }
        for (int32_t k = 0; k <= long_count; ++k) {
            const int32_t x = Diagram.margin_x + k * long_w;
            line_to(bitmap, x, Diagram.margin_y, x, r380, ZONE_COLOUR, 1);
        }
    }

    // Colour families.
    if (pass_type(type)) {
        for (int32_t p = 0; p < SIDE_PLAYERS; ++p) {
            const bool receiver = play->file.players[p].receiver != RECV_NONE;
            if (receiver && p >= 2 && p <= 4) {
                const int32_t mine = players[p].first_y;
                int32_t below = 0, above = 0;
                for (int32_t q = 2; q <= 4; ++q) {
                    if (q == p) continue;
                    below += mine < players[q].first_y;
                    above += mine > players[q].first_y;
                }
                // Players 2 to 4 are ranked against each other by first_y: 10, 20 and 30 give
                // families 0, 12 and 6. Ties are not the extreme: with 10, 10 and 30 the first two
                // both get 12.
                players[p].family = below == 2 ? 0 : above == 2 ? 6 : 12;
            }
            if (p == 5 && has_action(players[5], 5, {ACT_GET_HANDOFF, ACT_GET_PITCH})) players[p].family = 12;
        }
        receiver_labels(receivers, receiver_count, controller, players);
        // Has to follow the ranking above, because a receiver with a one-letter label changes to
        // family 6 whatever his rank. Longer labels are not drawn and leave the colour alone.
        for (int32_t j = 0; j < receiver_count; ++j)
            if (std::strlen(players[receivers[j]].label) == 1) players[receivers[j]].family = 6;
    } else if (run_type(type)) {
        // Tells whether anyone but player 0 is due to take the ball within his first six records.
        // If nobody is, player 0 keeps it and is coloured as the runner.
        bool others = false;
        for (int32_t p = 1; p < SIDE_PLAYERS; ++p)
            others = others || has_action(players[p], 6, {ACT_GET_HANDOFF, ACT_GET_PITCH, ACT_WAIT_FOR_BALL});
        for (int32_t p = 0; p < SIDE_PLAYERS; ++p) {
            // For player 0 waiting for the ball does not count as carrying, since he may be
            // waiting just to pass it on.
            const bool carries = has_action(players[p], MAX_POINTS, {ACT_GET_HANDOFF, ACT_GET_PITCH}) ||
                                 (p != 0 && has_action(players[p], MAX_POINTS, {ACT_WAIT_FOR_BALL}));
            if (carries || (p == 0 && !others)) players[p].family = 12;
        }
    }

    const int32_t half_w = Diagram.mark_w / 2, half_h = Diagram.mark_h / 2;
    const Player& passer = players[0];
    for (int32_t p = 0; p < SIDE_PLAYERS; ++p) {
        const Player& player = players[p];
        if (player.points == 0) continue;
        const int32_t f = player.family;
        const int32_t line = COLOUR_BASE + 3 + f;
        for (int32_t k = 1; k < player.points; ++k) {
            int32_t sx = player.x[k - 1], sy = player.y[k - 1];
            // The first point is the top left corner of the player's mark, so the first segment is
            // moved to the middle of the mark. Later points carry no mark and are used as they
            // are.
            if (k == 1 && sx != NO_POSITION && sy != NO_POSITION) sx += half_w, sy += half_h;
            const int32_t ex = player.x[k], ey = player.y[k];
            // Skips just this segment; the next one is drawn if both of its own ends are mapped.
            if (ex == NO_POSITION || ey == NO_POSITION || sx == NO_POSITION || sy == NO_POSITION) continue;
            // The record at the end of a segment decides how it looks, so the action of record 0
            // draws nothing.
            switch (player.action[k]) {
                case ACT_LOOK_FOR_BALL:
                case ACT_WAIT_FOR_BALL:
                case ACT_MOVE_TO_POINT:
                case ACT_DEF_MOVE_TO_POINT: line_to(bitmap, sx, sy, ex, ey, line, 0); break;
                case ACT_IN_MOTION: line_to(bitmap, sx, sy, ex, ey, line, 1); break;
                case ACT_GET_HANDOFF:
                case ACT_GET_PITCH:
                    line_to(bitmap, sx, sy, ex, ey, line, 1);
                    // A second dashed line from the passer's mark to the same end shows where the
                    // ball comes from.
                    if (passer.points > 0 && passer.x[0] != NO_POSITION && passer.y[0] != NO_POSITION)
                        line_to(bitmap, passer.x[0] + half_w, passer.y[0] + half_h, ex, ey, line, 1);
                    break;
                case ACT_BLOCK_AHEAD:
                    // Placed to touch the player's mark from above: with marks 6 high, the symbol
                    // starts 9 rows above the middle of the mark and ends just before its top row.
                    diagram_draw_mark(slot, f, sx - half_w, sy - 3 * Diagram.mark_h / 2, DIAGRAM_BLOCK_AHEAD);
                    break;
                case ACT_BLOCK_LEFT:
                    diagram_draw_mark_mirrored(slot, f, sx - Diagram.mark_w, sy - 3 * Diagram.mark_h / 2,
                                               DIAGRAM_BLOCK_SIDE);
                    break;
                case ACT_BLOCK_RIGHT:
                    diagram_draw_mark(slot, f, sx, sy - 3 * Diagram.mark_h / 2, DIAGRAM_BLOCK_SIDE);
                    break;
                case ACT_PASS_BLOCK:
                    // The counterpart below the player: it starts half a mark under the middle,
                    // right after the last row of his own mark.
                    diagram_draw_mark_flipped(slot, f, sx - half_w, sy + half_h, DIAGRAM_BLOCK_AHEAD);
                    break;
                case ACT_ZONE_SHORT:
                case ACT_ZONE_LONG: {
                    const bool is_short = player.action[k] == ACT_ZONE_SHORT;
                    const int32_t* list = is_short ? short_list : long_list;
                    const int32_t count = is_short ? short_count : long_count;
                    const int32_t width = is_short ? short_w : long_w;
                    int32_t place = 0;
                    while (place < count && list[place] != p) ++place;
                    if (place == count) break;  // beyond the eleven the list holds
                    // Aims at the middle of the player's zone: with margin 8, width 34 and place
                    // 1, x is 8 + 34 + 17 = 59.
                    const int32_t zx = Diagram.margin_x + place * width + width / 2;
                    line_to(bitmap, sx, sy, zx, is_short ? r400 : r280, line, 0);
                    break;
                }
                case ACT_ATTACK_LEFT:
                case ACT_ATTACK_RIGHT:
                case ACT_ATTACK_AHEAD:
                case ACT_BLITZ: {
                    const bool blitz = player.action[k] == ACT_BLITZ;
                    int32_t tx = 0, ty = 0;
                    // Gives 0 for a player exactly at the middle of the box, where the stroke has
                    // no direction; nothing is drawn then.
                    if (diagram_stroke_end(sx, sy, Diagram.box_w / 2, Diagram.box_h / 2, blitz ? 16 : 7, &tx, &ty))
                        line_to(bitmap, sx, sy, tx, ty, blitz ? BLITZ_COLOUR : line, blitz ? 1 : 0);
                    break;
                }
                default: break;
            }
        }
        // The mark, and the button letter under it.
        if (player.x[0] == NO_POSITION || player.y[0] == NO_POSITION) continue;
        const int32_t ptype = play->file.players[p].type;
        int32_t pattern = DIAGRAM_DISC;
        if (offensive_type(type)) {
            if (ptype == 5) pattern = DIAGRAM_SQUARE;
        } else if (ptype == 12 || ptype == 13) {
            pattern = DIAGRAM_SQUARE;
        } else if (ptype == 11) {
            pattern = DIAGRAM_TRIANGLE;
        }
        // Drawn after the player's routes, so that the mark covers the start of his line.
        diagram_draw_mark(slot, f, player.x[0], player.y[0], pattern);
        const int32_t length = int32_t(std::strlen(player.label));
        if (length != 1) continue;
        // Centres a letter 3 wide under the mark: with x = 40 and a mark 6 wide it starts at 42.
        const int32_t lx = player.x[0] + half_w - length * 3 / 2;
        // Leaves at least one free column between the letter and either side of the box.
        if (lx >= 1 && lx < Diagram.box_w - 3)
            draw_glyph(bitmap, player.label[0], lx, player.y[0] + Diagram.mark_h + 1);
    }
}

void free_bitmaps() {
    for (DiagramSlot& slot : DiagramSlots) {
        if (slot.pixels) heap_free(slot.pixels, SOURCE, __LINE__);
        // Clearing the pointers lets diagram_init and diagram_free run repeatedly without freeing
        // a bitmap twice.
        slot.pixels = nullptr;
        slot.play = nullptr;
    }
}

}  // namespace

// May be called again after a change of screen width: the board and the bitmaps are released and
// made anew in the new size. The geometry has to be set before the allocation, which takes its
// byte count from it.
void diagram_init() {
    const bool low = ScreenWidth == 320;
    pcx_free(&g_box);
    pcx_load(low ? "ART\\PLAYBOXL.PCX" : "ART\\PLAYBOXH.PCX", &g_box);
    Diagram = low ? DiagramGeometry{60, 42, 4, 5, 3, 3, 1, 1} : DiagramGeometry{120, 84, 8, 10, 6, 6, 3, 1};
    free_bitmaps();
    for (DiagramSlot& slot : DiagramSlots) {
        const uint32_t bytes = uint32_t(Diagram.box_w) * uint32_t(Diagram.box_h);
        slot.pixels = static_cast<uint8_t*>(heap_alloc(bytes, SOURCE, __LINE__));
        // A failed allocation leaves the slot without pixels, and diagram_draw_play then returns
        // null for it.
        if (slot.pixels) std::memset(slot.pixels, 0, bytes);
    }
    // The font serves both sizes, so it is loaded once and kept when the rest is rebuilt.
    if (!g_font.pixels) pcx_load("art\\diagfont.pcx", &g_font);
}

void diagram_free() {
    free_bitmaps();
    pcx_free(&g_box);
    pcx_free(&g_font);
}

void diagram_apply_palette() {
    // Copies 48 colours from index 96 on, three bytes each. The diagram colours 0x70 to 0x7F, that
    // is 112 to 127, lie inside this range.
    if (g_box.pixels) engine_set_palette_rgb(96, 48, g_box.palette + 3 * 96);
}

// Needed when something other than the play pointer changes the picture, such as the controller,
// the attack direction or new contents at the same address, because diagram_draw_play compares the
// pointer alone.
void diagram_forget_plays() {
    for (DiagramSlot& slot : DiagramSlots) slot.play = nullptr;
}

const uint8_t* diagram_draw_play(int32_t slot, const Play* play, int32_t controller) {
    if (slot < 0 || slot >= DIAGRAM_SLOTS) return nullptr;
    DiagramSlot& s = DiagramSlots[slot];
    // A null play returns the bitmap as it stands. The slot keeps ownership, so the result is good
    // until the next diagram_init or diagram_free.
    if (!s.pixels || !play || s.play == play) return s.pixels;
    draw(slot, play, controller);
    s.play = play;
    return s.pixels;
}

// Either output may be null and is then left out of the result. Both are written even if one
// fails, so a caller may find NO_POSITION in just one of them.
int32_t diagram_map_point(int32_t a, int32_t b, int32_t* column, int32_t* row) {
    int32_t mapped = 1;
    if (column) {
        *column = map_axis(a, COLUMN_BOUNDS, 8, Diagram.margin_x, (Diagram.box_w - 2 * Diagram.margin_x) / 8);
        mapped = mapped && *column != NO_POSITION;
    }
    if (row) {
        *row = row_of(b);
        mapped = mapped && *row != NO_POSITION;
    }
    return mapped;
}

void diagram_draw_mark(int32_t slot, int32_t family, int32_t x, int32_t y, int32_t pattern) {
    draw_pattern(slot, family, x, y, pattern, Mark::plain);
}
void diagram_draw_mark_flipped(int32_t slot, int32_t family, int32_t x, int32_t y, int32_t pattern) {
    draw_pattern(slot, family, x, y, pattern, Mark::flipped);
}
void diagram_draw_mark_mirrored(int32_t slot, int32_t family, int32_t x, int32_t y, int32_t pattern) {
    draw_pattern(slot, family, x, y, pattern, Mark::mirrored);
}

// Goes towards the second point in x but away from it in y: from (10, 10) with (40, 50) and length
// 10 the distance is 50, so the end is (16, 2).
int32_t diagram_stroke_end(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t length, int32_t* out_x,
                           int32_t* out_y) {
    const double dx = x1 - x0, dy = y1 - y0;
    const double d = std::sqrt(dx * dx + dy * dy);
    int32_t ex = x0, ey = y0;
    // From the centre itself there is no direction: the stroke has no length.
    if (d > 0) {
        ex = int32_t(std::trunc(x0 + dx * length / d));
        ey = int32_t(std::trunc(y0 - dy * length / d));
    }
    if (out_x) *out_x = ex;
    if (out_y) *out_y = ey;
    return d > 0 ? 1 : 0;
}

void diagram_line(uint8_t* bitmap, int32_t pitch, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t colour,
                  int32_t dashed) {
    if (!bitmap || pitch <= 0) return;
    // Swapping the ends makes y grow throughout, so only x needs a signed step. The dash pattern
    // therefore starts at the upper end, whichever end was given first.
    if (y0 > y1) std::swap(x0, x1), std::swap(y0, y1);
    const int32_t adx = std::abs(x1 - x0), dy = y1 - y0;
    const int32_t step_x = x1 >= x0 ? 1 : -1;
    int32_t counter = Diagram.dash_on;
    bool pen = true;
    // Called once per pixel, drawn or not. With dash_on 3 and dash_off 1 a dashed line shows three
    // pixels and skips one; a solid line merely restarts the counter and never lifts the pen.
    auto advance = [&] {
        if (--counter > 0) return;
        if (dashed) {
            pen = !pen;
            counter = pen ? Diagram.dash_on : Diagram.dash_off;
        } else {
            counter = Diagram.dash_on;
        }
    };
    auto put = [&](int32_t x, int32_t y) {
        if (pen) plot(bitmap, pitch, x, y, colour);
        advance();
    };
    // Also covers both ends being the same point, which draws a single pixel.
    if (adx == 0) {
        for (int32_t i = 0; i <= dy; ++i) put(x0, y0 + i);
        return;
    }
    if (dy == 0) {
        for (int32_t i = 0; i <= adx; ++i) put(x0 + i * step_x, y0);
        return;
    }
    const bool x_major = adx >= dy;
    const int32_t major = x_major ? adx : dy, minor = x_major ? dy : adx;
    // Integer line stepping along the longer axis. From (0, 0) to (4, 2) the error starts at 0 and
    // the pixels are (0, 0), (1, 1), (2, 1), (3, 2) and finally (4, 2).
    int32_t error = 2 * minor - major;
    int32_t x = x0, y = y0;
    for (int32_t i = 0; i < major; ++i) {
        put(x, y);
        if (error >= 0) {
            if (x_major)
                ++y;
            else
                x += step_x;
            error -= 2 * major;
        }
        if (x_major)
            x += step_x;
        else
            ++y;
        error += 2 * minor;
    }
    // The loop stops one pixel short, so the end point is set here, unless it falls into a gap of
    // the dashes.
    if (pen) plot(bitmap, pitch, x1, y1, colour);
}
