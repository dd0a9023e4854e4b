// The host's own modal dialogs, drawn into the game's window with the built-in 8x8 font: the
// data-root dialog and the crash report. Dialog units are laid out at about two pixels each.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/host/host_backend.h"
#include "platform/host/host_font8x8.h"

namespace host {
namespace {

// The dialogs draw at this one size, which ensure_window also sets as the video mode, so
// coordinates below are picture pixels.
constexpr int32_t W = 640;
constexpr int32_t H = 480;
enum Colour : uint8_t { BLACK = 0, FACE = 1, WHITE = 2, SHADOW = 3, TITLE = 4, DESK = 5 };

// A whole picture of palette indices that starts out filled with DESK. The dialogs build a new one
// on each pass of their loops, so nothing from the pass before has to be erased.
struct Canvas {
    std::vector<uint8_t> px = std::vector<uint8_t>(size_t(W) * H, DESK);
    uint32_t lut[256] = {};
    Canvas() {
        lut[BLACK] = 0xFF000000u;
        lut[FACE] = 0xFFC0C0C0u;
        lut[WHITE] = 0xFFFFFFFFu;
        lut[SHADOW] = 0xFF808080u;
        lut[TITLE] = 0xFF000080u;
        lut[DESK] = 0xFF008080u;
    }
    // Clips to the picture, so a box may lie partly outside it; a zero or negative width or height
    // draws nothing.
    void fill(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t c) {
        for (int32_t j = std::max(0, y); j < std::min(H, y + h); ++j)
            for (int32_t i = std::max(0, x); i < std::min(W, x + w); ++i) px[size_t(j) * W + size_t(i)] = c;
    }
    // The bottom and right edges are drawn last and so take the shared corners. WHITE with BLACK
    // makes a box look raised, SHADOW with WHITE makes it look sunken.
    void frame(int32_t x, int32_t y, int32_t w, int32_t h, uint8_t tl, uint8_t br) {
        fill(x, y, w, 1, tl);
        fill(x, y, 1, h, tl);
        fill(x, y + h - 1, w, 1, br);
        fill(x + w - 1, y, 1, h, br);
    }
    // Draws text clipped to the box (x0, y0)-(x1, y1).
    void text(int32_t x, int32_t y, const std::string& s, uint8_t c, int32_t x1 = W, int32_t y1 = H) {
        for (char ch : s) {
            const uint8_t* g = font8x8_glyph(ch);
            // Bit 7 of a glyph row is its leftmost pixel. Only set bits are drawn, so the
            // background shows through, and x1 and y1 are themselves outside the box.
            for (int32_t r = 0; r < 8; ++r)
                for (int32_t b = 0; b < 8; ++b)
                    if ((g[r] & (0x80 >> b)) && x + b < x1 && y + r < y1 && x + b >= 0 && y + r >= 0 && x + b < W &&
                        y + r < H)
                        px[size_t(y + r) * W + size_t(x + b)] = c;
            // The step is one cell per byte, so the callers can work out widths as size() * 8.
            x += 8;
        }
    }
    void show() { video_present(px.data(), W, H, W, lut); }
};

void window_box(Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h, const char* title) {
    c.fill(x, y, w, h, FACE);
    c.frame(x, y, w, h, WHITE, BLACK);
    c.fill(x + 2, y + 2, w - 4, 14, TITLE);
    c.text(x + 6, y + 5, title, WHITE);
}

// The focus ring lies one pixel outside the button's box. The label is centred by its length: "OK"
// in a 100 by 28 button starts 42 pixels in and 10 down.
void button(Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h, const char* label, bool focus) {
    c.fill(x, y, w, h, FACE);
    c.frame(x, y, w, h, WHITE, BLACK);
    if (focus) c.frame(x - 1, y - 1, w + 2, h + 2, BLACK, BLACK);
    int32_t len = int32_t(std::strlen(label));
    c.text(x + (w - len * 8) / 2, y + (h - 8) / 2, label, BLACK);
}

void edit_box(Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h, bool writable) {
    c.fill(x, y, w, h, writable ? WHITE : FACE);
    c.frame(x, y, w, h, SHADOW, WHITE);
}

// Gives at least one line even for empty text, which lets the crash dialog call back() on the
// result. A final "\n" adds an empty last line, and that is where the caret goes after Enter.
std::vector<std::string> split_lines(const std::string& s) {
    std::vector<std::string> lines(1);
    for (char ch : s) {
        if (ch == '\r') continue;
        if (ch == '\n')
            lines.emplace_back();
        else
            lines.back().push_back(ch);
    }
    return lines;
}

// Adds typed characters to an edit's text, up to its limit; control characters are dropped.
void append_typed(std::string* text, const char* typed, size_t max_chars) {
    // The limit counts bytes. The unsigned cast keeps UTF-8 bytes from 128 up, which would be
    // negative in a signed char and be dropped with the control characters.
    for (const char* p = typed; *p; ++p) {
        if (static_cast<unsigned char>(*p) >= 32 && text->size() < max_chars) text->push_back(*p);
    }
}

// Opens a window for a dialog when none is there; true when this call opened it.
bool ensure_window(bool* opened) {
    *opened = false;
    if (!window_is_open()) {
        if (!window_open("Gridmoors Football '98")) return false;
        *opened = true;
    }
    if (!video_set_mode(W, H)) {
        // Only a window opened here is closed again; one that was already open belongs to the
        // caller.
        if (*opened) window_close();
        *opened = false;
        return false;
    }
    return true;
}

}  // namespace

// Each pass draws the whole dialog, waits for one event and applies it, until result is no longer
// 0. The text is edited in place, so changes stay in it after a cancel too. Without a window the
// answer is DIALOG_CANCEL.
int32_t drawn_path_dialog(std::string* text, size_t max_chars) {
    bool opened = false;
    if (!ensure_window(&opened)) return DIALOG_CANCEL;
    text_input(true);
    const int32_t dw = 344, dh = 196;
    const int32_t x0 = (W - dw) / 2, y0 = (H - dh) / 2, top = y0 + 16;
    int32_t focus = 0;  // 0 edit, 1 OK, 2 Cancel
    int32_t result = 0;
    while (result == 0) {
        Canvas c;
        window_box(c, x0, y0, dw, dh, "Change CD-ROM Path");
        c.text(x0 + 32, top + 24, "Cannot Find GRIDMOOR97.EXE on CD-ROM", BLACK);
        c.text(x0 + 32, top + 44, "Please enter path to CD-ROM:", BLACK);
        edit_box(c, x0 + 32, top + 66, 298, 28, true);
        // This is 286 / 8 = 35 cells, less one for the caret, so 34. Longer text shows its last 34
        // bytes, which keeps the end being edited in view.
        const size_t visible = (298 - 12) / 8 - 1;
        std::string shown = text->size() > visible ? text->substr(text->size() - visible) : *text;
        c.text(x0 + 38, top + 76, shown, BLACK);
        if (focus == 0) c.fill(x0 + 38 + int32_t(shown.size()) * 8, top + 74, 1, 12, BLACK);
        // OK is also marked while the edit has the focus, because Enter accepts from there.
        button(c, x0 + 32, top + 132, 100, 28, "OK", focus == 1 || focus == 0);
        button(c, x0 + 212, top + 132, 100, 28, "Cancel", focus == 2);
        c.show();

        Event e;
        wait_event(&e);
        switch (e.type) {
            case Event::close: result = DIALOG_CANCEL; break;
            case Event::typed:
                if (focus == 0) append_typed(text, e.text, max_chars);
                break;
            case Event::key_down:
                // The numbers are virtual-key codes: 8 Backspace, 9 Tab, 13 Enter, 27 Escape.
                // Backspace takes off one byte.
                if (e.vk == 8 && focus == 0 && !text->empty()) text->pop_back();
                if (e.vk == 9) focus = (focus + 1) % 3;
                if (e.vk == 13) result = focus == 2 ? DIALOG_CANCEL : DIALOG_OK;
                if (e.vk == 27) result = DIALOG_CANCEL;
                break;
            default: break;
        }
    }
    text_input(false);
    if (opened) window_close();
    return result;
}

// Returns at once when there is no window. The description leaves this function only through
// on_print, which may be null and may run several times, as printing keeps the dialog open.
void drawn_crash_dialog(const std::string& registers, const std::string& stack, void (*on_print)(const std::string&)) {
    bool opened = false;
    if (!ensure_window(&opened)) return;
    text_input(true);
    const std::vector<std::string> reg_lines = split_lines(registers);
    const std::vector<std::string> stack_lines = split_lines(stack);
    std::string description;
    int32_t scroll = 0;
    int32_t focus = 0;  // 0 description, 1 OK, 2 Print
    const int32_t stack_rows = 18;
    bool done = false;
    while (!done) {
        Canvas c;
        window_box(c, 4, 2, 632, 476, "An Exception Occurred");
        edit_box(c, 18, 22, 604, 122, false);
        // Fourteen rows of 8 pixels from 26 end at 138, inside the clip at 142; further register
        // lines are not shown.
        for (size_t i = 0; i < reg_lines.size() && i < 14; ++i)
            c.text(22, 26 + int32_t(i) * 8, reg_lines[i], BLACK, 620, 142);
        edit_box(c, 18, 148, 604, 156, false);
        for (int32_t i = 0; i < stack_rows && size_t(scroll) + size_t(i) < stack_lines.size(); ++i)
            c.text(22, 152 + i * 8, stack_lines[size_t(scroll) + size_t(i)], BLACK, 620, 302);
        c.text(18, 310, "Path to problem:", BLACK);
        edit_box(c, 18, 322, 604, 100, true);
        std::vector<std::string> desc_lines = split_lines(description);
        // Only the last 11 lines fit, so the view follows the typing: with 15 lines, first is 4.
        size_t first = desc_lines.size() > 11 ? desc_lines.size() - 11 : 0;
        for (size_t i = first; i < desc_lines.size(); ++i)
            c.text(22, 326 + int32_t(i - first) * 8, desc_lines[i], BLACK, 620, 420);
        if (focus == 0) {
            int32_t cx = 22 + int32_t(desc_lines.back().size()) * 8;
            // The caret is held at 619 so that a long line cannot push it over the box's right
            // edge.
            c.fill(std::min(cx, 619), 326 + int32_t(desc_lines.size() - 1 - first) * 8, 1, 8, BLACK);
        }
        button(c, 150, 436, 120, 28, "OK", focus != 2);
        button(c, 350, 436, 120, 28, "Print", focus == 2);
        c.show();

        Event e;
        wait_event(&e);
        switch (e.type) {
            case Event::close: done = true; break;
            case Event::typed:
                if (focus == 0) append_typed(&description, e.text, 8191);
                break;
            case Event::key_down:
                if (e.vk == 9) focus = (focus + 1) % 3;
                if (e.vk == 8 && focus == 0 && !description.empty()) description.pop_back();
                if (e.vk == 38) scroll = std::max(0, scroll - 1);
                // The furthest scroll leaves the last 18 lines in view, or is 0 for a shorter
                // stack. With 40 lines it is 22, so Page Down (34) from 10 stops at 22 and not 28.
                // The scroll keys work whatever has the focus.
                if (e.vk == 40) scroll = std::min(std::max(0, int32_t(stack_lines.size()) - stack_rows), scroll + 1);
                if (e.vk == 33) scroll = std::max(0, scroll - stack_rows);
                if (e.vk == 34)
                    scroll = std::min(std::max(0, int32_t(stack_lines.size()) - stack_rows), scroll + stack_rows);
                if (e.vk == 27) done = true;
                if (e.vk == 13) {
                    // Enter acts by focus: a new line in the description, within the same limit as
                    // typed text, closing on OK, and a print on Print.
                    if (focus == 0) {
                        if (description.size() < 8191) description.push_back('\n');
                    } else if (focus == 1) {
                        done = true;
                    } else if (on_print) {
                        on_print(description);
                    }
                }
                break;
            default: break;
        }
    }
    text_input(false);
    if (opened) window_close();
}

void drawn_message_box(const std::string& caption, const std::string& text) {
    bool opened = false;
    if (!ensure_window(&opened)) return;
    const std::vector<std::string> lines = split_lines(text);
    size_t widest = caption.size() + 2;
    for (const std::string& l : lines) widest = std::max(widest, l.size());
    // The box grows with its longest line and stops at 632 pixels: 30 characters give 288. Text
    // beyond the cap is clipped at the box's edge.
    const int32_t dw = std::min<int32_t>(W - 8, int32_t(widest) * 8 + 48);
    // Ten pixels a line plus 84 for the title and the button: 3 lines give 114, with text from 30
    // to 60 and the button at 76.
    const int32_t dh = std::min<int32_t>(H - 8, int32_t(lines.size()) * 10 + 84);
    const int32_t x0 = (W - dw) / 2, y0 = (H - dh) / 2;
    for (bool done = false; !done;) {
        Canvas c;
        window_box(c, x0, y0, dw, dh, caption.c_str());
        for (size_t i = 0; i < lines.size(); ++i)
            c.text(x0 + 24, y0 + 30 + int32_t(i) * 10, lines[i], BLACK, x0 + dw - 4, y0 + dh - 44);
        button(c, x0 + (dw - 100) / 2, y0 + dh - 38, 100, 28, "OK", true);
        c.show();
        Event e;
        wait_event(&e);
        // Enter, Escape, Space or a close ends it; other events only cause a redraw.
        done = e.type == Event::close || (e.type == Event::key_down && (e.vk == 13 || e.vk == 27 || e.vk == 32));
    }
    if (opened) window_close();
}

}  // namespace host
