// The headless backend: no display, scripted input, a virtual clock, captured frames.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>

#include "platform/host/headless.h"
#include "platform/host/host_backend.h"

namespace host::headless {
namespace {

// Waits until the pump counter reaches `pump`. The first pump is number 1, because the counter
// moves before the comparison.
struct Scripted {
    uint32_t pump;
    Event event;
};

// Only the front step of the queue is counted: its three counters stay at 0 until the steps before
// it are gone. With `shots` above 0 the step is a capture and its event is ignored; with 0 the
// event is played.
struct ScreenStep {
    int32_t screen;
    uint32_t after;
    Event event;
    uint32_t shots;
    int32_t line;
    uint32_t settled = 0;  // frames at rest on its screen so far
    uint32_t waited = 0;   // front-end frames since it became the next step
    uint32_t pumps = 0;    // and pumps
};

struct State {
    std::deque<ScreenStep> screen_steps;
    uint32_t steps_wait_for = 0;  // the pump before which no screen step plays (a tap's release)
    bool failed = false;
    std::deque<Scripted> script;  // in the order given; due ones move to the queue
    std::deque<Event> queue;
    uint32_t pump = 0;
    uint32_t clock = 0;
    uint32_t frame_ms = 16;
    uint32_t idle_close = 0;
    // The idle countdown starts from this pump. Adding an event can only raise it, while a played
    // screen step sets it to the current pump.
    uint32_t last_script_pump = 0;
    bool close_sent = false;
    bool open = false;
    bool hidden = false;
    bool video = false;
    bool fail_open = false;
    bool fail_mode = false;
    Fault fault = Fault::none;
    bool print_crash = false;
    std::string crash_description;
    int32_t mode_w = 0;
    int32_t mode_h = 0;
    std::deque<std::pair<int32_t, std::string>> answers;
    std::vector<std::string> shown;
    Frame last;
    uint32_t frames = 0;
};

State& st() {
    static State s;
    return s;
}

bool b_window_open(const char*) {
    if (st().fail_open) return false;
    st().open = true;
    st().hidden = false;
    st().close_sent = false;
    return true;
}
// Raises the staged fault when its place has come.
void fault_point(Fault where) {
    if (st().fault != where) return;
    // Cleared before the signal is raised, so a handler that comes through the same point again
    // passes instead of faulting a second time.
    st().fault = Fault::none;
    std::raise(SIGSEGV);
}

void b_window_close() {
    // Comes before the state changes: a signal handler still finds the window open and the video
    // mode set.
    fault_point(Fault::window_close);
    st().open = false;
    st().video = false;
}
bool b_window_is_open() { return st().open; }
bool b_window_is_hidden() { return st().open && st().hidden; }
bool b_video_set_mode(int32_t w, int32_t h) {
    // A refused mode leaves the previous size and the video flag as they were.
    if (st().fail_mode || !st().open) return false;
    st().mode_w = w;
    st().mode_h = h;
    st().video = true;
    return true;
}
bool b_video_ready() { return st().video; }
void b_video_release() { st().video = false; }

void b_video_show(const uint8_t* pixels, int32_t w, int32_t h, int32_t pitch, const uint32_t lut[256]) {
    if (!st().video) return;
    Frame& f = st().last;
    f.width = w;
    f.height = h;
    // Rows are stored without padding. With w 640 and pitch 1024, row 2 is read from offset 2048
    // and stored at 1280.
    f.pixels.resize(size_t(w) * size_t(h));
    for (int32_t y = 0; y < h; ++y)
        std::memcpy(&f.pixels[size_t(y) * size_t(w)], pixels + size_t(y) * size_t(pitch), size_t(w));
    // `lut` is really a pointer here, so the size has to come from the array in the frame. The
    // copy keeps the frame's colours fixed when the caller changes its palette later.
    std::memcpy(f.lut, lut, sizeof f.lut);
    ++st().frames;
}

// Runs when an event is handed out, not when it is queued, so the hidden flag changes in step with
// what the caller has seen.
void apply(const Event& e) {
    if (e.type == Event::hidden) st().hidden = true;
    if (e.type == Event::shown) st().hidden = false;
}

// The next screen step waited too long: the script fails and the window closes.
void fail_waiting_step(const char* what, uint32_t limit) {
    State& s = st();
    const ScreenStep& w = s.screen_steps.front();
    std::fprintf(stderr, "GRIDMOOR98_SCRIPT: line %d waited %u %s for screen %d at rest\n", int(w.line),
                 unsigned(limit), what, int(w.screen));
    s.failed = true;
    // `w` refers into this deque, so the message has to be printed before the clear.
    s.screen_steps.clear();
    s.script.clear();
    Event e;
    e.type = Event::close;
    // Events already queued are still delivered ahead of the close. Setting close_sent keeps the
    // idle check from adding another one.
    s.queue.push_back(e);
    s.close_sent = true;
}

void b_pump_started() {
    State& s = st();
    ++s.pump;
    s.clock += s.frame_ms;
    // Looking at the front is enough because script_event keeps the deque sorted by pump.
    while (!s.script.empty() && s.script.front().pump <= s.pump) {
        s.queue.push_back(s.script.front().event);
        s.script.pop_front();
    }
    // Guards against a program that keeps pumping without asking screen_step_due, whose own limit
    // would then never be reached.
    if (!s.screen_steps.empty() && ++s.screen_steps.front().pumps > SCREEN_STEP_PUMP_LIMIT)
        fail_waiting_step("pumps", SCREEN_STEP_PUMP_LIMIT);
    // With the last scripted pump at 100 and idle_close at 50, the close is queued at pump 150. An
    // idle_close of 0 turns this off, and scripted events or screen steps still outstanding hold
    // it back.
    if (s.idle_close && s.script.empty() && s.screen_steps.empty() && !s.close_sent && s.open &&
        s.pump >= s.last_script_pump + s.idle_close) {
        Event e;
        e.type = Event::close;
        s.queue.push_back(e);
        s.close_sent = true;
    }
}

bool b_poll_event(Event* event) {
    // With the window closed, queued events stay where they are and `*event` is left untouched.
    if (!st().open || st().queue.empty()) return false;
    *event = st().queue.front();
    st().queue.pop_front();
    apply(*event);
    return true;
}

void b_wait_event(Event* event) {
    State& s = st();
    // A wait cannot let pumps pass, so the next scripted event is taken ahead of its pump. Neither
    // the pump counter nor the clock moves.
    if (s.open && s.queue.empty() && !s.script.empty()) {
        s.queue.push_back(s.script.front().event);
        s.script.pop_front();
    }
    if (s.open && !s.queue.empty()) {
        *event = s.queue.front();
        s.queue.pop_front();
        apply(*event);
        return;
    }
    // Nothing will ever come: the window is as good as closed.
    *event = Event{};
    event->type = Event::close;
    // A caller that loops while the window is hidden gets out of its loop this way.
    s.hidden = false;
}

void b_text_input(bool) {}
uint32_t b_ticks() { return st().clock; }
// No real time passes; only the virtual clock moves, so timed waits end at once.
void b_sleep(uint32_t ms) { st().clock += ms; }

int32_t b_path_dialog(std::string* text, size_t) {
    // The offered text is recorded on every call, including those that end in a cancel.
    st().shown.push_back(*text);
    if (st().answers.empty()) return DIALOG_CANCEL;
    // This makes a copy of the pair, so it stays valid after the pop below.
    auto [result, answer] = st().answers.front();
    st().answers.pop_front();
    if (result == DIALOG_OK) *text = answer;
    return result;
}

void b_crash_dialog(const std::string& registers, const std::string& stack, void (*on_print)(const std::string&)) {
    fault_point(Fault::crash_dialog);
    // The print callback runs before the report is written, and only after print_from_crash_dialog
    // has asked for it.
    if (st().print_crash && on_print) on_print(st().crash_description);
    // No one to show it to: the report goes to the error output.
    std::fputs(registers.c_str(), stderr);
    std::fputs(stack.c_str(), stderr);
    std::fflush(stderr);
}

void b_message_box(const std::string& caption, const std::string& text) {
    // Answered at once with OK; the box goes to the error output.
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);
}

// The entries are matched by position, so their order must follow the members of BackendOps.
const BackendOps kOps = {
    b_window_open,   b_window_close, b_window_is_open, b_window_is_hidden, b_video_set_mode, b_video_ready,
    b_video_release, b_video_show,   b_pump_started,   b_poll_event,       b_wait_event,     b_text_input,
    b_ticks,         b_sleep,        b_path_dialog,    b_crash_dialog,     b_message_box};

// The CRC-32 that PNG uses, bit by bit. The inversions at both ends let a previous result be
// passed as `crc` to continue over more data.
uint32_t crc32(const uint8_t* p, size_t n, uint32_t crc = 0) {
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        // The subtraction gives a mask of all ones when the low bit is set and zero otherwise, so
        // the polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// PNG numbers are big-endian: 0x01020304 is stored as 01 02 03 04.
void put32be(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(uint8_t(x >> 24));
    v.push_back(uint8_t(x >> 16));
    v.push_back(uint8_t(x >> 8));
    v.push_back(uint8_t(x));
}

// The length counts the data alone, while the checksum covers the four type letters and the data.
void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    put32be(out, uint32_t(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    put32be(out, crc32(body.data(), body.size()));
}

}  // namespace

// Also drops staged faults, queued dialog answers, the clock and the captured frame.
void reset() { st() = State{}; }

void script_event(uint32_t pump, const Event& event) {
    auto& s = st().script;
    // Goes past entries of the same pump, so events given for one pump keep their order: adding 5
    // to 5, 5, 9 puts it just before the 9.
    auto it = s.begin();
    while (it != s.end() && it->pump <= pump) ++it;
    s.insert(it, Scripted{pump, event});
    if (pump > st().last_script_pump) st().last_script_pump = pump;
}

void script_key(uint32_t pump, int32_t vk, bool down, bool repeat) {
    Event e;
    e.type = down ? Event::key_down : Event::key_up;
    e.vk = vk;
    e.repeat = repeat ? 1 : 0;
    script_event(pump, e);
}

void script_close(uint32_t pump) {
    Event e;
    e.type = Event::close;
    script_event(pump, e);
}

void close_when_idle(uint32_t pumps) { st().idle_close = pumps; }

void script_screen_step(int32_t screen, uint32_t after, const Event& event, uint32_t shots, int32_t line) {
    st().screen_steps.push_back(ScreenStep{screen, after ? after : 1, event, shots, line});
}

bool screen_step_due(int32_t screen, bool settled, std::string* shot, uint32_t* shots) {
    State& s = st();
    // Each call counts, also while another screen is up or the screen is still moving.
    if (!s.screen_steps.empty() && ++s.screen_steps.front().waited > SCREEN_STEP_LIMIT) {
        fail_waiting_step("frames", SCREEN_STEP_LIMIT);
        return false;
    }
    if (s.screen_steps.empty() || !settled || s.screen_steps.front().screen != screen) return false;
    if (s.pump < s.steps_wait_for) return false;
    ScreenStep& step = s.screen_steps.front();
    // With `after` 3, two calls at rest return false and the third plays the step. The frames need
    // not be consecutive: leaving the screen does not reset the count.
    if (++step.settled < step.after) return false;
    if (step.shots) {
        char name[32];
        std::snprintf(name, sizeof name, "step-%04d", int(step.line));
        if (shot) *shot = name;
        if (shots) *shots = step.shots;
    } else {
        s.queue.push_back(step.event);
        // A tap lets the key go one pump later, wherever the screen is by then.
        if (step.event.type == Event::key_down && step.event.repeat < 0) {
            s.queue.back().repeat = 0;
            Event up;
            up.type = Event::key_up;
            up.vk = step.event.vk;
            // With the pump at 40, the release joins the queue as pump 42 starts, and the next
            // screen step is held back until then.
            script_event(s.pump + 2, up);
            s.steps_wait_for = s.pump + 2;
        }
    }
    // `step` refers to the element removed here and must not be used afterwards.
    s.screen_steps.pop_front();
    s.last_script_pump = s.pump;
    return true;
}

bool script_failed() { return st().failed; }
size_t screen_steps_left() { return st().screen_steps.size(); }
uint32_t pump_count() { return st().pump; }
void set_frame_ms(uint32_t ms) { st().frame_ms = ms; }
void advance_clock(uint32_t ms) { st().clock += ms; }
void fail_window_open(bool fail) { st().fail_open = fail; }
void fail_video_mode(bool fail) { st().fail_mode = fail; }
void stage_fault(Fault where) { st().fault = where; }
void print_from_crash_dialog(const std::string& description) {
    st().print_crash = true;
    st().crash_description = description;
}
void answer_path_dialog(int32_t result, const std::string& text) { st().answers.emplace_back(result, text); }
const std::vector<std::string>& path_dialog_shown() { return st().shown; }
uint32_t frame_count() { return st().frames; }
const Frame& last_frame() { return st().last; }
int32_t mode_width() { return st().mode_w; }
int32_t mode_height() { return st().mode_h; }

// Mixes the colours on show, not the palette indexes, so the same picture drawn through a
// rearranged palette gives the same hash. The size goes in first, which separates a 2x8 frame from
// a 4x4 one of equal pixels.
uint64_t frame_hash(const Frame& f) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            // Bytes are taken by shifting, lowest first, so the result does not depend on the
            // machine's byte order.
            h ^= (v >> (8 * i)) & 0xFFu;
            h *= 1099511628211ull;
        }
    };
    mix(uint32_t(f.width));
    mix(uint32_t(f.height));
    for (uint8_t p : f.pixels) mix(f.lut[p] & 0xFFFFFFu);
    return h;
}

bool write_png(const Frame& f, const std::string& path) {
    if (f.width <= 0 || f.height <= 0) return false;
    std::vector<uint8_t> raw;
    raw.reserve(size_t(f.height) * (size_t(f.width) * 3 + 1));
    for (int32_t y = 0; y < f.height; ++y) {
        // Each PNG row starts with its filter type; 0 means unfiltered.
        raw.push_back(0);
        for (int32_t x = 0; x < f.width; ++x) {
            uint32_t c = f.lut[f.pixels[size_t(y) * size_t(f.width) + size_t(x)]];
            raw.push_back(uint8_t(c >> 16));
            raw.push_back(uint8_t(c >> 8));
            raw.push_back(uint8_t(c));
        }
    }
    // zlib stream of stored blocks.
    std::vector<uint8_t> z = {0x78, 0x01};
    size_t pos = 0;
    do {
        // A stored block has a 16-bit length. A 640x480 frame makes 922,080 raw bytes: 14 full
        // blocks and one of 4,590.
        size_t n = std::min<size_t>(65535, raw.size() - pos);
        bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(uint8_t(n));
        z.push_back(uint8_t(n >> 8));
        // The format wants the length repeated with its bits inverted.
        z.push_back(uint8_t(~n));
        z.push_back(uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + long(pos), raw.begin() + long(pos + n));
        pos += n;
    } while (pos < raw.size());
    // Adler-32 of the uncompressed bytes, which closes a zlib stream in big-endian order.
    uint32_t a = 1, b = 0;
    for (uint8_t c : raw) {
        a = (a + c) % 65521u;
        b = (b + a) % 65521u;
    }
    put32be(z, (b << 16) | a);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    put32be(ihdr, uint32_t(f.width));
    put32be(ihdr, uint32_t(f.height));
    // 8 bits per channel, colour type 2 (RGB), then the standard compression and filter methods
    // and no interlacing.
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    chunk(out, "IHDR", ihdr);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // If the file could not be opened, the stream is already in a failed state, this writes
    // nothing and the result is false.
    file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    return bool(file);
}

}  // namespace host::headless

namespace host {
const BackendOps& headless_ops() { return headless::kOps; }
}  // namespace host
