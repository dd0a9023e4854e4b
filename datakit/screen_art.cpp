// The screens' block files: the main screen's own art, the bar's slide pictures, synthesised
// screen sounds and a labelled plate for every picture of the screens that are built later.
#include "datakit/screen_art.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include "datakit/art_tools.h"
#include "datakit/front_art.h"
#include "datakit/kit.h"
#include "datakit/pcx_writer.h"
#include "datakit/sound_synth.h"
#include "front/flufflog.h"
#include "front/ui.h"

namespace kit {
namespace {

constexpr double PI = 3.14159265358979323846;
// The button pictures stack this many frames from top to bottom. lamp_button and wide_button
// choose their colours by testing frame numbers 0, 1 and 2, so a change here needs a matching
// change in those tests.
constexpr int PANEL_FRAMES = 3;

std::string upper(std::string s) {
    // toupper is undefined for negative values other than EOF, and a plain char may be signed, so
    // each character goes through unsigned char first.
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// A box with rounded corners of radius r.
// A panel: steel face, a gold rim and a darker inner line.
void panel_face(Canvas& c) {
    // The face runs from steel 3 at the top to steel 6 at the bottom: on a panel 260 high the last
    // row gives 3 + 259 * 4 / 260 = 6.
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) c.set(x, y, steel(3 + (y * 4) / std::max(1, c.h)));
    // Three nested one-pixel frames make the rim. The top and left sides take gold 14, 11 and 8
    // going inwards, the bottom and right sides 8, 6 and 4, so the panel looks raised and lit from
    // the upper left.
    for (int k = 0; k < 3; ++k) {
        for (int x = k; x < c.w - k; ++x) c.set(x, k, gold(14 - 3 * k)), c.set(x, c.h - 1 - k, gold(8 - 2 * k));
        for (int y = k; y < c.h - k; ++y) c.set(k, y, gold(14 - 3 * k)), c.set(c.w - 1 - k, y, gold(8 - 2 * k));
    }
    // The inner line turns the light round, with steel 1 above and left and steel 9 below and
    // right, so the area inside the rim looks sunk.
    for (int x = 6; x < c.w - 6; ++x) c.set(x, 6, steel(1)), c.set(x, c.h - 7, steel(9));
    for (int y = 6; y < c.h - 6; ++y) c.set(6, y, steel(1)), c.set(c.w - 7, y, steel(9));
}

// Splits a label into at most two lines that fit the width.
std::vector<std::string> wrap(Typesetter& ts, const char* face, int size, const std::string& text, int width) {
    if (ts.width(face, size, text) <= width) return {text};
    size_t best = std::string::npos;
    // The break goes to the space nearest the middle, and a tie keeps the earlier one. "AB CD EF"
    // has 8 characters and spaces at 2 and 5; the middle is 4, so 5 wins and the lines are "AB CD"
    // and "EF".
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != ' ') continue;
        if (best == std::string::npos ||
            std::abs(int(i) - int(text.size() / 2)) < std::abs(int(best) - int(text.size() / 2)))
            best = i;
    }
    // A single long word has no place to break and comes back whole, even when it is wider than
    // the width.
    if (best == std::string::npos) return {text};
    return {text.substr(0, best), text.substr(best + 1)};
}

// Text lines centred on (cx, cy).
void centred_lines(Typesetter& ts, Canvas& c, const char* face, int size, const std::vector<std::string>& lines, int cx,
                   int cy, int colour, int shadow = -1) {
    const int line_h = size + 2;
    // Half the block's height is taken off cy, then size - 1 leads from the top of the first line
    // to its baseline. At size 11 one line has its baseline at cy + 4; two lines have theirs at cy
    // - 3 and cy + 10.
    int baseline = cy - (line_h * int(lines.size())) / 2 + size - 1;
    for (const std::string& l : lines) {
        ts.text(c, face, size, l, cx, baseline, colour, shadow, 1);
        baseline += line_h;
    }
}

// --- the bar ---------------------------------------------------------------------------------------

// A bar button of six frames (normal 0, highlight 3, pressed 5): the face stands where the hit
// rectangle is, the picture's left part stays transparent.
Canvas bar_button(Typesetter& ts, int face_x, const std::string& label) {
    // The label is wrapped once, before the strip is drawn, so its line break cannot differ
    // between frames. The callback only adds the frame's top and its colours.
    const auto lines = wrap(ts, BOLD, 11, label, 70);
    return bar_button_strip(face_x, true, [&](Canvas& c, int top, int text, int shade) {
        centred_lines(ts, c, BOLD, 11, lines, face_x + 37, top + 27, text, shade);
    });
}

// The bar's background; the slide pictures are the same bar, darker the lower they start.
Canvas bar_picture(int step) {
    Canvas c(640, 63);
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            int shade = 2 + (y * 6) / c.h + ((x / 4 + y) % 9 == 0 ? 1 : 0);
            // Step 7 leaves the shade as it is and lower steps scale it down in whole numbers:
            // shade 7 at step 3 becomes 3. The gold edge below follows the same step, so it dims
            // along with the bar.
            shade = shade * step / 7;
            c.set(x, y, steel(shade));
        }
    }
    for (int x = 0; x < c.w; ++x) {
        c.set(x, 0, gold(6 + step));
        c.set(x, 1, gold(4 + step));
        c.set(x, 2, steel(1));
    }
    return c;
}

// --- the main screen's own art -------------------------------------------------------------------

Canvas main_background(Typesetter& ts) {
    Canvas c(640, 480);
    // The stadium fills the ground first; the title, the hints and the ball are painted over it
    // and would be lost if they came earlier.
    stadium(c, 300);
    ts.text(c, SERIF, 58, "GRIDMOOR 98", 320, 92, gold(15), front_ramp(RAMP_NIGHT, 0), 4);
    ts.text(c, BOLD, 18, "MAIN MENU", 320, 126, FRONT_WHITE, front_ramp(RAMP_NIGHT, 0));
    ts.text(c, PLAIN, 13, "Left and Right choose, Enter goes, Ctrl+Q quits", 320, 150, 252, front_ramp(RAMP_NIGHT, 0));
    football(c, 320, 360, 60, 34);
    return c;
}

// A round lamp button of three frames (off, lit, pressed) with a label.
Canvas lamp_button(Typesetter& ts, int w, int frame_h, const std::string& label) {
    Canvas c(w, frame_h * PANEL_FRAMES);
    for (int f = 0; f < PANEL_FRAMES; ++f) {
        // The pressed frame sits two pixels lower, so the lamp seems to move when the screen
        // changes frames.
        const int top = f * frame_h + (f == 2 ? 2 : 0);
        // The margin of 3 holds the two-pixel shift of the pressed frame plus the one-pixel offset
        // of the shadow. With frames of 48 x 42 the radius is 18, and the pressed shadow ends
        // exactly at the frame's lower edge.
        const double r = std::min(w, frame_h) / 2.0 - 3;
        fill_ellipse(c, w / 2.0 + 1, top + frame_h / 2.0 + 1, r, r, 47);
        fill_ellipse(c, w / 2.0, top + frame_h / 2.0, r, r, f == 0 ? steel(12) : gold(17));
        // A smaller disc leaves a three-pixel ring of the outer one showing. Frame 0 has a red
        // core in a steel ring, while frames 1 and 2 are gold throughout.
        fill_ellipse(c, w / 2.0, top + frame_h / 2.0, r - 3, r - 3,
                     f == 0   ? front_ramp(RAMP_RED, 5)
                     : f == 1 ? gold(13)
                              : gold(18));
        fill_ellipse(c, w / 2.0 - r / 3, top + frame_h / 2.0 - r / 3, r / 4, r / 4,
                     f == 0 ? front_ramp(RAMP_RED, 9) : gold(19));
        if (!label.empty()) {
            // Labels of more than four characters get the smaller type to stay on the round face:
            // "CANCEL" is set at 9, "YES" and "NO" at 12. An empty label leaves the lamp blank, as
            // the era panel's lamps need.
            const int size = label.size() > 4 ? 9 : 12;
            ts.text(c, BOLD, size, label, w / 2, top + frame_h / 2 + size / 2 - 1, f == 0 ? FRONT_WHITE : steel(1),
                    f == 0 ? 47 : -1, 1);
        }
    }
    return c;
}

// A wide button of three frames (normal, highlight, pressed) with a label.
Canvas wide_button(Typesetter& ts, int w, int frame_h, const std::string& label) {
    Canvas c(w, frame_h * PANEL_FRAMES);
    for (int f = 0; f < PANEL_FRAMES; ++f) {
        // The pressed frame drops by one pixel. The box is three pixels shorter than its frame and
        // starts one pixel down, so even the dropped box stays inside its own frame.
        const int top = f * frame_h + (f == 2 ? 1 : 0);
        rounded(c, 1, top + 1, w - 2, frame_h - 3, 6, f == 0 ? steel(12) : gold(17));
        rounded(c, 3, top + 3, w - 6, frame_h - 7, 4, f == 0 ? steel(6) : f == 1 ? gold(13) : gold(9));
        // The highlight has a bright gold face, so its text turns dark and loses its shadow; the
        // other two frames keep white text with a shadow.
        ts.text(c, BOLD, 12, label, w / 2, top + frame_h / 2 + 4, f == 1 ? steel(1) : FRONT_WHITE, f == 1 ? -1 : 47, 1);
    }
    return c;
}

// The years on their labels of the era wheel.
Canvas year_label(Typesetter& ts, const char* year) {
    Canvas c(200, 64);
    // Colour 1 is only a mark here. wheel_frame tests these pixels for nonzero and picks the gold
    // itself from the light on each row.
    ts.text(c, SERIF, 46, year, 100, 52, 1);
    return c;
}

// Frame k of the era wheel: a drum seen from the front, turned by k x 11.25 degrees, with the
// four eras' years on it; era e faces the front at frame 8e.
Canvas wheel_frame(Typesetter& ts, int k) {
    static const char* const YEARS[4] = {"1932", "1950", "1968", "1997"};
    Canvas c(280, 180);
    std::vector<Canvas> labels;
    for (const char* y : YEARS) labels.push_back(year_label(ts, y));
    // The turn is in radians, a thirty-second of a full circle per frame, so frames 0 to 31 make
    // one whole turn. A larger k moves the years upwards.
    const double R = 78, cy = 90, turn = k * PI / 16.0;
    // The housing.
    rounded(c, 0, 0, 280, 180, 12, gold(9));
    rounded(c, 4, 4, 272, 172, 10, steel(1));
    // Each picture row is projected onto the drum: s is its height as a fraction of the radius,
    // and asin gives the angle at which the eye meets the surface. Rows near the edges cover more
    // of the angle, which squeezes the years there as on a real cylinder.
    for (int y = int(cy - R); y <= int(cy + R); ++y) {
        const double s = (y + 0.5 - cy) / R;
        // The last row, y 168, gives s = 78.5 / 78, just over 1, where asin has no value; such
        // rows keep the housing's colour.
        if (s <= -1 || s >= 1) continue;
        const double phi = std::asin(s);  // the angle of this row on the drum
        // The cosine is 1 at the front and falls towards 0 at the upper and lower edges, so it
        // serves as the brightness of both steel and gold.
        const double light = std::cos(phi);
        for (int x = 36; x < 244; ++x) {
            int colour = steel(clampi(int(2 + 9 * light), 0, 19));
            for (int e = 0; e < 4; ++e) {
                // The label's place relative to this row, wrapped into -pi..pi.
                double d = phi - (e * PI / 2 - turn);
                while (d > PI) d -= 2 * PI;
                while (d < -PI) d += 2 * PI;
                // A label covers 60 degrees of the drum, and v runs from 0 at its top edge to 1 at
                // its bottom. Where d is 0 the row shows the label's middle, v = 0.5. The labels
                // stand 90 degrees apart, so no two can claim the same row.
                const double v = d / (PI / 3) + 0.5;
                if (v < 0 || v >= 1) continue;
                const Canvas& l = labels[size_t(e)];
                // The label is 200 wide and starts at x 40, four pixels inside the drum, which
                // spans x 36 to 243. The bounds test skips the columns on either side.
                const int lx = x - 40, ly = int(v * l.h);
                if (lx >= 0 && lx < l.w && ly >= 0 && ly < l.h && l.at(lx, ly))
                    colour = gold(clampi(int(4 + 15 * light), 0, 19));
                // The ribs between the years.
                if (std::fabs(std::fabs(d) - PI / 4) < 0.035) colour = steel(clampi(int(12 * light), 0, 19));
            }
            c.set(x, y, colour);
        }
    }
    // Pointers at both sides of the front row.
    for (int i = 0; i < 12; ++i) {
        // Column i reaches i / 2 pixels above and below the middle, so each pointer is a triangle
        // with its broad side next to the drum. The right one mirrors the left: 14 and 265 are
        // equally far from the edges of a picture 280 wide.
        for (int j = -i / 2; j <= i / 2; ++j) {
            c.set(14 + i, int(cy) + j, gold(16));
            c.set(265 - i, int(cy) + j, gold(16));
        }
    }
    return c;
}

Canvas era_panel(Typesetter& ts) {
    Canvas c(462, 260);
    panel_face(c);
    ts.text(c, BOLD, 16, "CHOOSE AN ERA", 231, 38, gold(16), 47);
    // The order must match the list in wheel_frame, where a year's index decides which frame
    // brings it to the front.
    static const char* const YEARS[4] = {"1932", "1950", "1968", "1997"};
    // The rows are 42 pixels apart, the same as the frame height of the lamp picture s00p00c.pcx,
    // so one lamp fits beside each year.
    for (int i = 0; i < 4; ++i) ts.text(c, BOLD, 16, YEARS[i], 48, 57 + 42 * i + 27, FRONT_WHITE, 47);
    ts.text(c, PLAIN, 11, "Up and Down turn the wheel, Enter starts the era, Esc goes back", 231, 252, 252);
    return c;
}

Canvas delete_panel(Typesetter& ts) {
    Canvas c(300, 190);
    // The rows between the title and the hints stay free, because the digits from numbers.pcx are
    // 24 high and reach from y 48 down to y 72.
    panel_face(c);
    ts.text(c, BOLD, 14, "DELETE THE SEASON OF", 150, 36, gold(16), 47);
    // The year's four digits are drawn at (108..168, 48) by the screen.
    ts.text(c, PLAIN, 10, "YES STARTS A NEW SEASON", 150, 90, FRONT_WHITE);
    ts.text(c, PLAIN, 10, "NO ONLY LOOKS AT ANOTHER ERA", 150, 104, FRONT_WHITE);
    return c;
}

Canvas digit_strip(Typesetter& ts) {
    // Ten cells of 20 x 24 stand one below the other, so digit d begins at row 24 * d; the 7
    // begins at 168. The baseline is 21 rows into the cell.
    Canvas c(20, 240);
    for (int d = 0; d < 10; ++d) {
        const std::string s(1, char('0' + d));
        ts.text(c, BOLD, 22, s, 10, d * 24 + 21, gold(16), 47, 1);
    }
    return c;
}

Canvas message_panel() {
    Canvas c(360, 170);
    // Only the empty face is drawn; its buttons are the separate pictures xmessb1.pcx and
    // xmessb2.pcx.
    panel_face(c);
    return c;
}

// --- plates for the screens built later ------------------------------------------------------------

Canvas plate(Typesetter& ts, int w, int h, const std::string& title, const std::string& name, int frames) {
    Canvas c(w, h);
    // The frames share the height by whole division, so frames must be at least 1 and should
    // divide h evenly, or the rows left over at the bottom are not painted. A plate of 96 x 72
    // with three frames gets 24 rows each.
    const int fh = h / frames;
    for (int f = 0; f < frames; ++f) {
        const int top = f * fh;
        for (int y = 0; y < fh; ++y)
            for (int x = 0; x < w; ++x) c.set(x, top + y, steel(4 + (f == 1 ? 3 : 0) + (((x + y) / 8) % 2)));
        for (int x = 0; x < w; ++x) c.set(x, top, gold(12)), c.set(x, top + fh - 1, gold(6));
        for (int y = 0; y < fh; ++y) c.set(0, top + y, gold(12)), c.set(w - 1, top + y, gold(6));
        // A third of the frame height is capped at 26 for wide plates and 11 for narrow ones, and
        // never goes below 8. A full background gets 26; a frame 24 high gets 8.
        const int size = std::max(8, std::min(fh / 3, w > 300 ? 26 : 11));
        // With neither title nor name the plate stays a plain patterned ground, which draw_picture
        // uses for backgrounds that must carry no text.
        if (title.empty() && name.empty()) continue;
        if (title.empty()) {
            ts.text(c, BOLD, size, upper(name), w / 2, top + fh / 2 + size / 2, FRONT_WHITE, 47, 1);
        } else {
            ts.text(c, BOLD, size, upper(title), w / 2, top + fh / 2, FRONT_WHITE, 47, 2);
            ts.text(c, PLAIN, std::max(8, size / 2), lower(name), w / 2, top + fh / 2 + size, 252, 47, 1);
        }
    }
    return c;
}

// The label of a bar button from where it leads.
std::string bar_label(int screen, int button) {
    if (screen == 0) {
        static const char* const MAIN[5] = {"ERA", "PRE SEASON", "SEASON", "OPTIONS", "QUIT"};
        return button < 5 ? MAIN[button] : "";
    }
    // Edit League's first button deals a random league; its table target is never used.
    if (screen == 6 && button == 0) return "RANDOM LEAGUE";
    // The special targets are tested before the range of screens, and whatever is left is looked
    // up as a panel. A target that is none of these ends as "SCOPE".
    const int t = screen_table[screen].next[button];
    if (t == NEXT_BACK) return "BACK";
    if (t == NEXT_STAY) return "MORE";
    if (t >= 0 && t < SCREEN_COUNT) {
        std::string title = screen_table[t].title;
        // rfind with position 0 can only match at the start, so this is a prefix test: a title
        // that begins with the stars is replaced as a whole.
        if (title.rfind("*** ", 0) == 0) title = "GAME";
        return upper(title);
    }
    if (const PanelRecord* p = flufflog_panel(t)) {
        // The panel's internal name is trimmed step by step into a label. "+kTeamStatsPop2" loses
        // the plus, the k, the 2 and then "Pop", becomes "Team Stats" and is returned as "TEAM
        // STATS". The digits must go before the "Pop" test, which looks only at the end of the
        // name.
        std::string name = p->name;
        if (!name.empty() && name[0] == '+') name.erase(0, 1);
        // The k goes only when a capital follows, so an ordinary word such as "kick" keeps its
        // first letter.
        if (name.size() > 1 && name[0] == 'k' && std::isupper(static_cast<unsigned char>(name[1]))) name.erase(0, 1);
        // "...Pop" and "...Pop2" name the panel kind, not what the button says.
        while (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back()))) name.pop_back();
        // A name that is nothing but "Pop" is kept, since cutting it would leave the button
        // without a label.
        if (name.size() > 3 && name.compare(name.size() - 3, 3, "Pop") == 0) name.erase(name.size() - 3);
        std::string spaced;
        for (size_t i = 0; i < name.size(); ++i) {
            // A space goes in only where a small letter meets a capital, so a run of capitals
            // stays together: "QBStats" gets no space.
            if (i > 0 && std::isupper(static_cast<unsigned char>(name[i])) &&
                std::islower(static_cast<unsigned char>(name[i - 1])))
                spaced += ' ';
            spaced += name[i];
        }
        return upper(spaced);
    }
    return "SCOPE";
}

// --- sounds ----------------------------------------------------------------------------------------

std::vector<uint8_t> screen_sound(const std::string& name) {
    const double rate = KIT_SOUND_RATE;
    std::vector<double> s;
    // The seed comes from the name's length and third character, so it does not change from run to
    // run. The name must have at least two characters for name[2] to be valid; names ending in
    // ".wav" satisfy that.
    Noise n(uint32_t(name.size() * 977 + uint8_t(name[2])));
    // The comparisons are in lower case because screen_block_files passes its lower-case key, not
    // the spelling in the list. Any name not matched here gets the chime.
    if (name == "s00s01.wav") {  // the era wheel: a ratchet of clicks
        s.assign(size_t(0.3 * rate), 0.0);
        // Eight clicks start 35 ms apart and last 12 ms each. The last begins at 0.245 s and ends
        // at 0.257 s, inside the 0.3 s buffer; the bound on at + i keeps that true if the timing
        // is changed.
        for (int k = 0; k < 8; ++k) {
            const size_t at = size_t(k * 0.035 * rate);
            for (size_t i = 0; i < size_t(0.012 * rate) && at + i < s.size(); ++i)
                s[at + i] +=
                    n.next() * std::exp(-double(i) / (0.002 * rate)) + 0.5 * std::sin(2 * PI * 1800 * i / rate);
        }
    } else if (name == "s01s01.wav") {  // a whoosh
        s.assign(size_t(0.5 * rate), 0.0);
        double low = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            // This is a simple low-pass filter: low moves 8 percent of the way towards each new
            // noise value, which takes the hiss out and leaves a soft rush of air.
            low += 0.08 * (n.next() - low);
            s[i] = low * envelope(double(i) / rate, 0.2, 0.12);
        }
    } else {  // a two-tone chime
        s.assign(size_t(0.6 * rate), 0.0);
        for (size_t i = 0; i < s.size(); ++i) {
            const double t = double(i) / rate;
            // The second tone joins after 0.15 s at 1320 Hz, one and a half times the first.
            // Together they can exceed 1, so the level is brought down before the samples become
            // 8-bit.
            s[i] =
                (std::sin(2 * PI * 880 * t) + (t > 0.15 ? std::sin(2 * PI * 1320 * t) : 0.0)) * envelope(t, 0.005, 0.2);
        }
    }
    normalise(s, 0.7);
    return wav_image(1, KIT_SOUND_RATE, 8, pcm_u8(s));
}

// --- the Game Options screen -----------------------------------------------------------------------

// A panel of the options screen with its title and the labels of its rows.
Canvas options_panel(Typesetter& ts, int w, int h, const std::string& title,
                     const std::vector<std::pair<std::string, std::pair<int, int>>>& labels) {
    Canvas c(w, h);
    panel_face(c);
    ts.text(c, BOLD, 16, title, w / 2, 34, FRONT_WHITE, 47, 1);
    // Each label carries its own centre x and baseline y, so the position pairs given in
    // options_picture are panel coordinates.
    for (const auto& [text, at] : labels) ts.text(c, BOLD, 10, text, at.first, at.second, gold(16), 47, 1);
    return c;
}

// A slider's groove under the knobs.
void groove(Canvas& c, int x, int y, int w, int steps) {
    // The groove reaches three pixels past both ends of the travel, so the first and last ticks do
    // not sit on its tips.
    for (int i = 0; i < w + 6; ++i) c.set(x - 3 + i, y, steel(1)), c.set(x - 3 + i, y + 1, steel(12));
    // There is one tick more than there are steps, and the spacing is a whole division. The
    // callers use widths that divide evenly, such as 126 / 7 = 18; another width would leave the
    // last tick short of the end. steps must not be 0.
    for (int k = 0; k <= steps; ++k)
        for (int j = -4; j < 0; ++j) c.set(x + k * (w / steps), y + j, gold(10));
}

// A two-state switch: the left half lit for state 0 (on), the right for state 1 (off).
Canvas switch_picture(Typesetter& ts, int w, int h, const std::string& on, const std::string& off, bool lit_left,
                      bool hot) {
    Canvas c(w, h);
    // The outline alone shows whether the switch is hot; the fills and the text depend only on the
    // state, so the two signals can be combined freely.
    rounded(c, 0, 0, w, h, 5, hot ? gold(17) : steel(12));
    rounded(c, 2, 2, w / 2 - 2, h - 4, 4, lit_left ? front_ramp(RAMP_GRASS, 12) : steel(4));
    rounded(c, w / 2, 2, w / 2 - 2, h - 4, 4, lit_left ? steel(4) : front_ramp(RAMP_RED, 9));
    const int size = h > 24 ? 12 : 10;
    ts.text(c, BOLD, size, on, w / 4, h / 2 + size / 2 - 1, lit_left ? FRONT_WHITE : steel(9), -1, 1);
    ts.text(c, BOLD, size, off, 3 * w / 4, h / 2 + size / 2 - 1, lit_left ? steel(9) : FRONT_WHITE, -1, 1);
    return c;
}

// Names are matched in lower case, as draw_picture passes them. An empty canvas means that the
// name is not known here, and draw_picture then goes on to its general rules.
Canvas options_picture(Typesetter& ts, const std::string& n) {
    using Labels = std::vector<std::pair<std::string, std::pair<int, int>>>;
    if (n == "s13t00.pcx") {
        Canvas c(300, 40);
        rounded(c, 0, 0, 300, 40, 8, steel(3));
        ts.text(c, SERIF, 26, "GAME OPTIONS", 150, 30, gold(17), 47, 2);
        return c;
    }
    if (n == "s13p00.pcx") {
        Canvas c = options_panel(ts, 340, 262, "CAMERA",
                                 Labels{{"POSITION", {99, 72}}, {"KIND", {99, 127}}, {"DISTANCE", {99, 177}}});
        groove(c, 34, 98, 126, 7);
        groove(c, 34, 153, 130, 2);
        groove(c, 34, 203, 130, 2);
        // The field seen from above, the flag's eight places around it.
        for (int y = 60; y < 170; ++y)
            for (int x = 196; x < 300; ++x) c.set(x, y, front_ramp(RAMP_GRASS, 7 + ((y / 10) % 2)));
        // These lines fall on the rows where the grass changes its shade, every ten pixels, and
        // are drawn afterwards so that the grass does not cover them.
        for (int y = 60; y < 170; y += 10)
            for (int x = 196; x < 300; ++x) c.set(x, y, FRONT_WHITE);
        return c;
    }
    if (n == "s13p01.pcx") {
        Canvas c =
            options_panel(ts, 360, 296, "WEATHER",
                          Labels{{"TEMPERATURE", {102, 80}}, {"WIND", {102, 136}}, {"PRECIPITATION", {102, 192}}});
        groove(c, 36, 108, 132, 4);
        groove(c, 36, 164, 132, 2);
        groove(c, 36, 220, 132, 1);
        return c;
    }
    if (n == "s13p02.pcx") {
        Canvas c = options_panel(ts, 380, 300, "GAME PLAY",
                                 Labels{{"PENALTIES", {190, 99}},
                                        {"INJURIES", {190, 121}},
                                        {"FATIGUE", {190, 143}},
                                        {"AUTO SUB", {190, 165}},
                                        {"HOME", {84, 72}},
                                        {"AWAY", {308, 72}},
                                        {"QUARTER", {308, 200}}});
        groove(c, 250, 228, 116, 2);
        return c;
    }
    if (n == "s13p03.pcx") {
        Canvas c = options_panel(
            ts, 370, 296, "SOUND",
            Labels{{"CROWD", {115, 56}}, {"MUSIC", {115, 104}}, {"EFFECTS", {115, 152}}, {"PLAY BY PLAY", {112, 208}}});
        // Fifteen steps of ten pixels give each slider 16 positions, the same count as the
        // segments 0 to 15 in the meters.
        for (int y : {64, 112, 160}) groove(c, 40, y + 4, 150, 15);
        // The level meters: a well with a dim segment for each level; the level's marker (a
        // picture of its own) stands at the height of the level, from y 72 at the top to 204.
        for (int k = 0; k < 3; ++k) {
            for (int y = 68; y < 216; ++y)
                for (int x = 242 + 39 * k; x < 272 + 39 * k; ++x) c.set(x, y, steel(1));
            for (int level = 0; level <= 15; ++level) {
                // Multiplying before dividing keeps the rounding from adding up. Level 0 gives
                // 206, level 1 gives 198 and level 15 gives 74. The extra 2 centres a segment of 4
                // rows behind the marker's bar of 8 rows.
                const int top = 204 - 132 * level / 15 + 2;
                for (int y = top; y < top + 4; ++y)
                    for (int x = 246 + 39 * k; x < 268 + 39 * k; ++x) c.set(x, y, front_ramp(RAMP_GRASS, 3));
            }
            ts.text(c, BOLD, 9, k == 0 ? "CRD" : k == 1 ? "MUS" : "EFX", 257 + 39 * k, 232, gold(16), 47, 1);
        }
        return c;
    }
    if (n == "ok.pcx") return wide_button(ts, 66, 32, "OK");
    if (n == "cancel.pcx") return wide_button(ts, 120, 32, "CANCEL");
    if (n == "thumb.pcx" || n == "thumb2.pcx") {
        Canvas c(13, 20);
        rounded(c, 0, 0, 13, 20, 3, n == "thumb.pcx" ? steel(15) : gold(18));
        rounded(c, 3, 3, 7, 14, 2, n == "thumb.pcx" ? steel(8) : front_ramp(RAMP_RED, 10));
        return c;
    }
    // The exact length together with the prefix leaves room for just one character before ".pcx",
    // which makes n[7] the variant digit. The other numbered families below are tested the same
    // way.
    if (n.size() == 12 && n.compare(0, 7, "camflag") == 0) {
        Canvas c(8, 16);
        const int colour = n[7] == '0' ? front_ramp(RAMP_RED, 12) : n[7] == '1' ? gold(17) : FRONT_WHITE;
        for (int y = 0; y < 16; ++y) c.set(0, y, steel(1));
        // The pennant loses a column every two rows: it covers x 1 to 7 at the top and x 1 to 4 in
        // row 7. The pole in column 0 runs the full height.
        for (int y = 0; y < 8; ++y)
            for (int x = 1; x < 8 - y / 2; ++x) c.set(x, y, colour);
        return c;
    }
    if (n.size() == 12 && n.compare(0, 7, "tempbar") == 0) {
        const int t = n[7] - '0';
        Canvas c(10, 10);
        rounded(c, 0, 0, 10, 10, 3, t < 2 ? front_ramp(RAMP_NIGHT, 8 + 3 * t) : front_ramp(RAMP_RED, 6 + 3 * t));
        return c;
    }
    if (n.size() == 9 && n.compare(0, 4, "wind") == 0) {
        const int k = n[4] - '0';
        Canvas c(40, 24);
        // Stronger wind means more and longer lines: k = 0 draws one of 16 pixels, k = 1 three of
        // 28 and k = 2 five of 40. The last case just fills the width, so a higher k would not fit
        // this canvas.
        for (int line = 0; line <= k * 2; ++line)
            for (int x = 0; x < 16 + 12 * k; ++x) c.set(x, 4 + line * 4, FRONT_WHITE);
        return c;
    }
    if (n.size() == 10 && n.compare(0, 5, "moist") == 0) {
        const int k = n[5] - '0';
        Canvas c(48, 40);
        fill_ellipse(c, 24, 14, 20, 10, k == 0 ? gold(18) : steel(14));
        if (k == 1)  // snow
            for (int i = 0; i < 8; ++i) c.set(6 + 5 * i, 30 + (i % 2) * 5, FRONT_WHITE);
        if (k == 2)  // rain
            for (int i = 0; i < 8; ++i)
                for (int j = 0; j < 5; ++j) c.set(6 + 5 * i, 27 + (i % 2) * 4 + j, front_ramp(RAMP_NIGHT, 15));
        return c;
    }
    // The options switches: A1 off, A2 on, A3 off while hot, A4 on while hot (game play and
    // the announcer); C1 coach, C2 play, C3 and C4 the same while hot.
    if (n.size() == 12 && (n.compare(0, 7, "s13p03a") == 0 || n.compare(0, 7, "s13p04a") == 0)) {
        const int k = n[7] - '1';
        return switch_picture(ts, 92, 22, "ON", "OFF", k % 2 == 1, k >= 2);
    }
    if (n.size() == 12 && n.compare(0, 7, "s13p02c") == 0) {
        const int k = n[7] - '1';
        // The digits work the other way round from the A pictures above: here 1 and 3 light the
        // left half, there 2 and 4 do.
        return switch_picture(ts, 160, 32, "COACH", "PLAY", k == 0 || k == 2, k >= 2);
    }
    // Nothing is drawn, but the size is that of the coach and play switch. A width above 0 also
    // makes draw_picture accept it instead of drawing a labelled plate.
    if (n == "kludge.pcx") return Canvas(160, 32);
    if (n.size() == 12 && n.compare(0, 7, "s13p02e") == 0) {
        static const char* const LENGTH[3] = {"5 MINUTES", "10 MINUTES", "15 MINUTES"};
        Canvas c(90, 14);
        // The clamp keeps the index inside the three texts whatever the digit is: 1 gives "5
        // MINUTES", and anything above 3 gives "15 MINUTES".
        ts.text(c, BOLD, 10, LENGTH[clampi(n[7] - '1', 0, 2)], 45, 11, FRONT_WHITE, 47, 1);
        return c;
    }
    if (n == "s13p04b1.pcx") {
        // The level marker: a bright bar at the top; the rest is clear, so that the picture
        // never covers the labels and buttons under the meter, whatever the level.
        Canvas c(30, 132);
        for (int y = 0; y < 8; ++y)
            for (int x = 2; x < 28; ++x)
                c.set(x, y, y == 0 || y == 7 ? front_ramp(RAMP_GRASS, 12) : front_ramp(RAMP_GRASS, 19));
        return c;
    }
    return Canvas(0, 0);
}

// --- one picture by its name ---------------------------------------------------------------------

struct Wanted {
    std::string name;  // as the list gives it
    uint16_t kind;
    // The first screen to ask for the name in this block file. draw_picture takes a bar button's
    // layout and label from it, so later screens that share the name share that picture.
    int screen;
    int art_era;
    // The highest number of times that one screen lists the name; the block file gets that many
    // entries.
    int count;
};

// The tests run from the special to the general, and their order matters: exact names and bar
// buttons must be settled before the catch-all plates for backgrounds, panels and the rest.
Canvas draw_picture(Typesetter& ts, const Wanted& w) {
    const std::string n = lower(w.name);
    const int s = w.screen;
    // The options screen goes first because some names mean different pictures there: cancel.pcx
    // is a wide button on this screen and a lamp elsewhere. Its background, bar buttons and slide
    // pictures follow the general rules.
    if (s == 14 && w.kind != PK_BACKGROUND && w.kind != PK_BAR_BUTTON &&
        !(n.size() == 11 && n.compare(0, 5, "banim") == 0)) {
        Canvas c = options_picture(ts, n);
        if (c.w > 0) return c;
    }
    if (n == "scn00.pcx") return main_background(ts);
    if (n == "banim07.pcx") return bar_picture(7);
    if (n.size() == 11 && n.compare(0, 5, "banim") == 0) return bar_picture(n[6] - '0');
    if (w.kind == PK_BAR_BUTTON) {
        // The sixth character of the name is the button's number, counted from 1. It must be a
        // valid button of the screen, since it indexes the layout and the label table without a
        // check.
        const int i = n[5] - '1';
        const int count = screen_table[s].button_count;
        // The button positions depend on how many buttons the bar has; counts above 9 share the
        // last row. The table has to be filled by ui_init_button_layout first, which
        // screen_block_files does at its start.
        const ButtonPlace& p = button_layout[count <= 9 ? count : 9][i];
        return bar_button(ts, std::max(0, p.hit_x - p.x), bar_label(s, i));
    }
    if (n == "s00p00.pcx") return era_panel(ts);
    if (n == "s00p00c.pcx") return lamp_button(ts, 48, 42, "");
    if (n.size() == 11 && n.compare(0, 5, "era00") == 0) {
        // The two characters after "era00" are the frame number: era0017.pcx gives 17. An 'a' in
        // the last place is not a digit and stands for frame 31, the last one of the turn.
        const int k = n[6] == 'a' ? 31 : (n[5] - '0') * 10 + (n[6] - '0');
        return wheel_frame(ts, k);
    }
    if (n == "s00p01.pcx") return delete_panel(ts);
    if (n == "yes.pcx") return lamp_button(ts, 48, 54, "YES");
    if (n == "no.pcx") return lamp_button(ts, 48, 54, "NO");
    if (n == "cancel.pcx") return lamp_button(ts, 48, 54, "CANCEL");
    if (n == "numbers.pcx") return digit_strip(ts);
    if (n == "xmess.pcx") return message_panel();
    if (n == "xmessb1.pcx") return wide_button(ts, 80, 28, "OK");
    if (n == "xmessb2.pcx") return wide_button(ts, 80, 28, "NO");
    if (w.kind == PK_BACKGROUND) {
        // A patterned ground, named in its middle unless the screen has a title picture of its own.
        for (int t = 0; t < SCREEN_COUNT; ++t) {
            // Several screens may use the same background; the first one in the table decides
            // whether it is named and with which title.
            if (lower(screen_table[t].background) != n) continue;
            for (const char* picture : screen_table[t].pictures) {
                if (picture && lower(picture).find("t00.") != std::string::npos) return plate(ts, 640, 480, "", "", 1);
            }
            return plate(ts, 640, 480, "", screen_table[t].title, 1);
        }
        return plate(ts, 640, 480, "", "", 1);
    }
    if (w.kind == PK_PANEL) {
        for (const PanelRecord& p : panel_table) {
            // The panel's name, without a leading plus, becomes the heading and the picture's file
            // name goes below it. Without a match only the file name is shown.
            if (lower(p.picture) == n) return plate(ts, 320, 200, p.name[0] == '+' ? p.name + 1 : p.name, w.name, 1);
        }
        return plate(ts, 320, 200, "", w.name, 1);
    }
    return plate(ts, 96, 72, "", w.name, PANEL_FRAMES);
}

std::vector<uint8_t> image_of(const Canvas& c, bool packed) {
    // Both formats get the same front palette, because the canvases hold colour indexes and not
    // colours.
    const Palette p = front_palette();
    return packed ? packed_pcx_image(c.px.data(), c.w, c.h, p) : pcx_image(c.px.data(), c.w, c.h, p);
}

// The era screens' block names carry the art era's digits before ".blk".
bool era_patched(int screen) {
    static constexpr int PATCHED[] = {1, 2, 3, 5, 6, 7, 8, 9, 27, 12, 11, 24, 28};
    for (int p : PATCHED)
        if (p == screen) return true;
    return false;
}

bool write_screen_blocks(const Context& ctx) {
    const std::vector<ScreenBlockFile> files = screen_block_files();
    // An empty list is how screen_block_files reports a failure, so it must not pass as a step
    // with nothing to do.
    if (files.empty()) return false;
    for (const ScreenBlockFile& f : files) {
        const std::vector<uint8_t> image = blkf_image(f.entries);
        // The first failure ends the step; block files written before it stay where they are.
        if (image.empty() || !ctx.write(f.name, image)) {
            std::fprintf(stderr, "datakit: cannot write %s\n", f.name.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

std::vector<ScreenBlockFile> screen_block_files() {
    // draw_picture reads button_layout for the bar buttons, so the table must be filled before the
    // drawing below.
    ui_init_button_layout();
    // Per block file: the names wanted, each as often as one screen lists it.
    std::map<std::string, std::map<std::string, Wanted>> files;
    // The map sorts its keys, so this list keeps the order in which the block files were first
    // met, which is the order of the result.
    std::vector<std::string> order;
    // One static buffer is refilled for each screen, so its entries must be used before the next
    // screen is listed, and two calls must not run at the same time.
    static PictureListEntry list[PICTURE_LIST_MAX];
    for (int s = 0; s < SCREEN_COUNT; ++s) {
        const ScreenRecord& rec = screen_table[s];
        const int n = ui_list_screen_pictures(s, list);
        for (int era = 0; era < 3; ++era) {
            // A screen without era art is taken once, at era index 2; the others go round three
            // times, once for each set of digits.
            if (!era_patched(s) && era != 2) continue;
            std::string block = rec.block_file;
            if (era_patched(s) && block.size() >= 6) {
                // With a four-character extension the two digits stand 6 and 5 places from the
                // end: in "abcd00.blk" they are characters 4 and 5.
                block[block.size() - 6] = SCREEN_ART_DIGITS[era][0];
                block[block.size() - 5] = SCREEN_ART_DIGITS[era][1];
            }
            const std::string key = lower(block);
            // This test has to come before files[key], which creates the entry; afterwards every
            // key would look known and the list would stay empty.
            if (!files.count(key)) order.push_back(key);
            auto& wanted = files[key];
            // This counts within one screen and one era only. The total kept is the maximum, not
            // the sum: if one screen lists a name twice and another three times, the file holds
            // three entries.
            std::map<std::string, int> here;
            auto want = [&](const char* name, uint16_t kind) {
                const std::string k = lower(name);
                const int c = ++here[k];
                auto it = wanted.find(k);
                if (it == wanted.end())
                    wanted[k] = Wanted{name, kind, s, era, c};
                else if (c > it->second.count)
                    it->second.count = c;
            };
            for (int i = 0; i < n; ++i) want(list[i].name, list[i].kind);
            // The list of sounds ends at the first null or empty name, or when all the places are
            // used.
            for (int i = 0; i < SCREEN_SOUNDS && rec.sounds[i] && rec.sounds[i][0]; ++i) want(rec.sounds[i], PK_PLAIN);
        }
    }
    std::vector<ScreenBlockFile> out;
    Typesetter ts;
    // Without a working typesetter no label can be drawn, so the result is empty and the step
    // fails.
    if (!ts.ok()) return out;
    for (const std::string& key : order) {
        ScreenBlockFile f;
        f.name = std::string("front\\bkfile\\") + key;
        // name is the lower-case key, used for choosing and drawing; w.name keeps the spelling
        // from the list and goes into the block file.
        for (const auto& [name, w] : files[key]) {
            std::vector<uint8_t> data;
            if (ui_has_extension(name.c_str(), "WAV"))
                data = screen_sound(name);
            else
                data = image_of(draw_picture(ts, w), ui_has_extension(name.c_str(), "PRX") != 0);
            // One failed picture or sound discards the whole result, including finished files, so
            // a caller never gets an incomplete set.
            if (data.empty()) return {};
            for (int k = 0; k < w.count; ++k) f.entries.push_back({w.name, data});
        }
        out.push_back(std::move(f));
    }
    return out;
}

KIT_STEP("screens", write_screen_blocks);

}  // namespace kit
