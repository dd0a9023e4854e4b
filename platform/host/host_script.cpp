// Key scripts for runs without a display: the steps of a text file queued as headless events.
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/host/headless.h"

namespace host::headless {
namespace {

struct Named {
    const char* name;
    int32_t vk;
};

// Names are in lower case because key_of_name lowers the word before it compares.
constexpr Named kNames[] = {
    {"enter", 13},    {"return", 13}, {"esc", 27},     {"escape", 27}, {"space", 32},      {"tab", 9},
    {"backspace", 8}, {"ctrl", 17},   {"control", 17}, {"shift", 16},  {"alt", 18},        {"left", 37},
    {"right", 39},    {"up", 38},     {"down", 40},    {"home", 36},   {"end", 35},        {"pageup", 33},
    {"pagedown", 34}, {"insert", 45}, {"delete", 46},  {"pause", 19},  {"backquote", 192},
};

std::string lower(std::string s) {
    // The cast matters for bytes above 127: std::tolower is undefined for negative values other
    // than EOF.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A decimal number from 1 to 999,999,999; 0 when the word is not one.
uint32_t number(const std::string& word) {
    // Nine digits fit in 32 bits, so the sum below cannot overflow. Because 0 doubles as the
    // failure result, callers also refuse a written "0".
    if (word.empty() || word.size() > 9) return 0;
    uint32_t n = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + uint32_t(c - '0');
    }
    return n;
}

// A screen number from 0 to 30; -1 when the word is not one.
int32_t screen_number(const std::string& word) {
    if (word.empty() || word.size() > 2) return -1;
    int32_t n = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n <= 30 ? n : -1;
}

// The quoted text that starts at `at` in the line, unescaped; false when it is not closed or
// something follows it.
bool quoted(const std::string& line, size_t at, std::string* text) {
    if (at >= line.size() || line[at] != '"') return false;
    text->clear();
    size_t i = at + 1;
    for (; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] == '\\') {
            if (i + 1 >= line.size() || (line[i + 1] != '"' && line[i + 1] != '\\')) return false;
            ++i;
        }
        text->push_back(line[i]);
    }
    if (i >= line.size()) return false;
    // After the closing quote only blanks or a comment may follow. The line's "a\"b" # note gives
    // a"b.
    for (++i; i < line.size(); ++i) {
        if (line[i] == '#') break;
        if (!std::isspace(static_cast<unsigned char>(line[i]))) return false;
    }
    return true;
}

// Splits UTF-8 text into its characters (a broken sequence is taken a byte at a time).
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length: 0xC3 shifted by 5 is 6, so two bytes; 0xE2 shifted by 4
        // is 14, so three; 0xF0 shifted by 3 is 30, so four.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        if (i + n > text.size()) n = 1;
        for (size_t k = 1; k < n; ++k) {
            // Setting n to 1 also ends this loop, so just the lead byte is taken and the next
            // round starts at the byte after it.
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) n = 1;
        }
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace

// Returns the virtual-key code, or 0 for an unknown name. A lone "f" is the letter, "f5" gives 116
// and "num3" gives 99.
int32_t key_of_name(const std::string& name) {
    std::string n = lower(name);
    if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') return int32_t('A' + (n[0] - 'a'));
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9') return int32_t(n[0]);
    if (n.size() >= 2 && n[0] == 'f') {
        uint32_t f = number(n.substr(1));
        // Numbers outside 1 to 12 fall through to the table, so "f13" ends up as unknown.
        if (f >= 1 && f <= 12) return 111 + int32_t(f);
    }
    if (n.size() == 4 && n.compare(0, 3, "num") == 0 && n[3] >= '0' && n[3] <= '9') return 96 + (n[3] - '0');
    for (const Named& k : kNames) {
        if (n == k.name) return k.vk;
    }
    return 0;
}

// Parses the whole text first and queues its steps only at the end, so a mistake on any line
// leaves the headless state as it was.
bool script_from_text(const std::string& text, std::string* error) {
    struct Step {
        uint32_t pump;
        Event event;
    };
    struct ScreenStepText {
        int32_t screen;
        uint32_t after;
        Event event;
        uint32_t shots;
        int32_t line;
    };
    std::vector<Step> steps;
    std::vector<ScreenStepText> screen_steps;
    uint32_t every = 0;
    bool every_set = false;
    std::istringstream in(text);
    std::string line;
    int line_no = 0;
    // Returns false so that a caller can report and leave in one statement. The line number is
    // captured by reference and is the current one.
    auto fail = [&](const std::string& why) {
        if (error) *error = "line " + std::to_string(line_no) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++line_no;
        // getline leaves the carriage return of a CRLF line end in place.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string first;
        if (!(words >> first) || first[0] == '#') continue;
        // Words up to a comment; a quoted text is taken from the line itself.
        std::vector<std::string> rest;
        bool has_text = false;
        for (std::string w; words >> w;) {
            // A # opens a comment only at the start of a word.
            if (w[0] == '#') break;
            if (w[0] == '"') {
                // Splitting stops here because the text may contain blanks; quoted() reads it
                // again from the raw line.
                has_text = true;
                break;
            }
            rest.push_back(w);
        }

        if (lower(first) == "shots") {
            if (rest.size() != 2 || lower(rest[0]) != "every" || number(rest[1]) == 0 || has_text) {
                return fail("write \"shots every N\" with N from 1 on");
            }
            every = number(rest[1]);
            every_set = true;
            continue;
        }
        const bool on_screen = lower(first) == "on";
        if (!on_screen && lower(first) != "at") {
            return fail("a step starts with \"at PUMP\" or \"on SCREEN\", not \"" + first + "\"");
        }
        uint32_t pump = 0;
        int32_t screen = -1;
        uint32_t after = 1;
        if (on_screen) {
            screen = screen_number(rest.empty() ? std::string() : rest[0]);
            if (screen < 0) return fail("the screen must be a number from 0 to 30");
            if (rest.size() >= 3 && lower(rest[1]) == "after") {
                after = number(rest[2]);
                if (after == 0) return fail("write \"after N\" with N from 1 on");
                // Removes the "after N" pair so that the action is at index 1 in both forms: "5
                // after 3 tap enter" becomes "5 tap enter".
                rest.erase(rest.begin() + 1, rest.begin() + 3);
            }
        } else {
            if (rest.empty() || number(rest[0]) == 0) return fail("the pump number must be from 1 to 999999999");
            pump = number(rest[0]);
        }
        if (rest.size() < 2) return fail("the step says when but not what");
        const std::string action = lower(rest[1]);
        auto add = [&](const Event& e, uint32_t shots) {
            if (on_screen)
                screen_steps.push_back({screen, after, e, shots, line_no});
            else
                steps.push_back({pump, e});
        };
        if (action == "shot" || action == "shots") {
            const bool many = action == "shots";
            if (!on_screen || rest.size() != (many ? 3u : 2u) || has_text || (many && number(rest[2]) == 0)) {
                return fail("write \"on SCREEN [after N] shot\" or \"... shots M\" with M from 1 on");
            }
            // The event is a placeholder; a shot count above 0 is what makes screen_step_due treat
            // the step as a capture.
            add(Event{}, many ? number(rest[2]) : 1);
            continue;
        }
        // A tap is accepted only after "on", since its release is scheduled by screen_step_due.
        // "at 5 tap x" ends in the error at the bottom.
        if (action == "press" || action == "release" || (on_screen && action == "tap")) {
            if (rest.size() != 3 || has_text) return fail("write \"" + action + " KEY\" with one key name");
            int32_t vk = key_of_name(rest[2]);
            if (vk == 0) return fail("no key is called \"" + rest[2] + "\"");
            Event e;
            e.type = action == "release" ? Event::key_up : Event::key_down;
            e.vk = vk;
            if (action == "tap") e.repeat = -1;  // let go by the host a pump later
            add(e, 0);
        } else if (action == "type") {
            std::string typed;
            if (rest.size() != 2 || !has_text || !quoted(line, line.find('"'), &typed)) {
                return fail("write type \"TEXT\", the text in double quotes");
            }
            // Each character becomes its own event. After "at" they share one pump and keep their
            // order; after "on" each is a separate step, so with "after 5" every character waits
            // for five frames at rest of its own.
            for (const std::string& ch : characters(typed)) {
                Event e;
                e.type = Event::typed;
                ch.copy(e.text, sizeof e.text - 1);
                add(e, 0);
            }
        } else {
            return fail("a step presses, releases, taps, types or shoots, not \"" + rest[1] + "\"");
        }
    }
    // Pump steps may stand in any order in the text, as script_event sorts them. Screen steps play
    // strictly in the order written.
    for (const Step& s : steps) script_event(s.pump, s.event);
    for (const ScreenStepText& s : screen_steps) script_screen_step(s.screen, s.after, s.event, s.shots, s.line);
    // The last "shots every" line wins; without one the current setting is not touched.
    if (every_set) shots_every(every);
    return true;
}

bool script_from_file(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + path;
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!script_from_text(text, error)) {
        if (error) *error = path + ", " + *error;
        return false;
    }
    return true;
}

}  // namespace host::headless
