// The host's calls that do not depend on the backend, and the dispatch to the current one.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/host/headless.h"
#include "platform/host/host_backend.h"
#include "platform/host/host_fs.h"

// POSIX leaves this declaration to the program; program_start passes it on, so children inherit
// the environment.
extern char** environ;

namespace host {
namespace {

// Looked up again by each ops() call, so a change of backend takes effect with the next call.
Backend g_backend = Backend::sdl;
std::string g_settings_path;

// The picture last shown, kept for palette-only changes, with the table it was last shown with.
std::vector<uint8_t> g_kept;
int32_t g_kept_w = 0;
int32_t g_kept_h = 0;
uint32_t g_kept_lut[256] = {};

// Frames written as pictures.
std::string g_shots_folder;
// 0 turns the periodic pictures off.
uint32_t g_shots_every = 0;
// Presents since the window was last opened; the count also gives the frame files their numbers.
uint32_t g_presents = 0;

// The screen visit whose settled picture is to be written, and how long it has been at rest.
int32_t g_report_visit = -1;
int32_t g_settled_run = 0;
// A run of presented frames that a key-script step asked for.
std::string g_burst_name;
uint32_t g_burst_left = 0;
uint32_t g_burst_number = 0;
constexpr int32_t SETTLED_SHOT_AFTER = 8;

// Writes the picture now on screen under a name of its own.
void write_named_shot(const char* name) {
    // Without a folder, or with no picture kept, there is nothing to write and that is no error.
    if (g_shots_folder.empty() || g_kept.empty()) return;
    headless::Frame frame;
    frame.width = g_kept_w;
    frame.height = g_kept_h;
    frame.pixels = g_kept;
    std::memcpy(frame.lut, g_kept_lut, sizeof frame.lut);
    if (!headless::write_png(frame, g_shots_folder + "/" + name)) {
        std::fprintf(stderr, "Cannot write the frame %s/%s\n", g_shots_folder.c_str(), name);
    }
}

// Writes the picture now on screen as the shot of the current present.
void write_shot() {
    if (g_shots_folder.empty() || g_kept.empty()) return;
    headless::Frame frame;
    frame.width = g_kept_w;
    frame.height = g_kept_h;
    frame.pixels = g_kept;
    std::memcpy(frame.lut, g_kept_lut, sizeof frame.lut);
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%06u.png", unsigned(g_presents));
    if (!headless::write_png(frame, g_shots_folder + name)) {
        std::fprintf(stderr, "Cannot write the frame %s%s\n", g_shots_folder.c_str(), name);
    }
}

std::string env_or(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    // A variable that is set but empty counts as not set.
    return v && *v ? std::string(v) : fallback;
}

std::string home() { return env_or("HOME", "/tmp"); }

}  // namespace

const BackendOps& ops() { return g_backend == Backend::sdl ? sdl_ops() : headless_ops(); }

void use_backend(Backend backend) { g_backend = backend; }
Backend current_backend() { return g_backend; }

bool choose_backend_from_environment() {
    std::string driver = env_or("SDL_VIDEODRIVER", "");
    std::string script = env_or("GRIDMOOR98_SCRIPT", "");
    // GRIDMOOR98_HEADLESS counts by being there at all, even when empty. A script chooses the
    // headless backend by itself, whatever the video driver says.
    bool headless = driver == "dummy" || driver == "offscreen" || std::getenv("GRIDMOOR98_HEADLESS") || !script.empty();
    use_backend(headless ? Backend::headless : Backend::sdl);
    // Without a display nobody can close the window: it closes by itself soon after the last step.
    if (headless) headless::close_when_idle(120);
    std::string shots = env_or("GRIDMOOR98_SHOTS", "");
    if (!shots.empty() && !shots_to_folder(shots)) {
        std::fprintf(stderr, "GRIDMOOR98_SHOTS: cannot make the folder %s\n", shots.c_str());
        return false;
    }
    std::string error;
    if (!script.empty() && !headless::script_from_file(script, &error)) {
        std::fprintf(stderr, "GRIDMOOR98_SCRIPT: %s\n", error.c_str());
        return false;
    }
    return true;
}

bool window_open(const char* title) {
    if (!ops().window_open(title)) return false;
    // Only a window that did open restarts the count, so its first present is number 1 again for
    // file names and for the "every Nth" rule.
    g_presents = 0;
    return true;
}
void window_close() {
    ops().window_close();
    // With the kept picture gone, video_repaint and the picture writers do nothing until the next
    // present.
    g_kept.clear();
    g_kept_w = g_kept_h = 0;
}
bool window_is_open() { return ops().window_is_open(); }
bool window_is_hidden() { return ops().window_is_hidden(); }
bool video_set_mode(int32_t width, int32_t height) {
    // A failed mode change returns here and leaves the kept picture as it was.
    if (!ops().video_set_mode(width, height)) return false;
    // A picture of another size belongs to the mode that is gone: it is never shown again.
    if (width != g_kept_w || height != g_kept_h) {
        g_kept.clear();
        g_kept_w = g_kept_h = 0;
    }
    return true;
}
bool video_ready() { return ops().video_ready(); }
void video_release() {
    ops().video_release();
    g_kept.clear();
    g_kept_w = g_kept_h = 0;
}

void video_present(const uint8_t* pixels, int32_t width, int32_t height, int32_t pitch, const uint32_t lut[256]) {
    // A pitch smaller than the width, negative ones included, would make rows overlap or read
    // outside the picture, so such calls are dropped without being counted.
    if (!pixels || width <= 0 || height <= 0 || pitch < width) return;
    // The copy is packed without row padding. With width 640 and pitch 656, row 2 is read at
    // offset 1312 and stored at 1280; video_repaint therefore passes the width as its pitch.
    g_kept.resize(size_t(width) * size_t(height));
    for (int32_t y = 0; y < height; ++y) {
        std::memcpy(&g_kept[size_t(y) * size_t(width)], pixels + size_t(y) * size_t(pitch), size_t(width));
    }
    g_kept_w = width;
    g_kept_h = height;
    std::memcpy(g_kept_lut, lut, sizeof g_kept_lut);
    ops().video_show(pixels, width, height, pitch, lut);
    ++g_presents;
    // The count is raised first, so an interval of 3 writes presents 3, 6 and 9. The picture comes
    // from the copy kept above.
    if (g_shots_every != 0 && g_presents % g_shots_every == 0) write_shot();
    if (g_burst_left > 0) {
        // One present uses up one picture of the run. The number is raised before use: a run of 3
        // named "step-0012" gives step-0012-001.png to step-0012-003.png.
        --g_burst_left;
        char name[64];
        std::snprintf(name, sizeof name, "%s-%03u.png", g_burst_name.c_str(), unsigned(++g_burst_number));
        write_named_shot(name);
    }
}

void video_repaint(const uint32_t lut[256]) {
    // A repaint shows the kept indices with new colours. It is not a present: neither the count
    // nor a run of pictures moves on.
    if (g_kept.empty()) return;
    std::memcpy(g_kept_lut, lut, sizeof g_kept_lut);
    ops().video_show(g_kept.data(), g_kept_w, g_kept_h, g_kept_w, lut);
}

bool shots_to_folder(const std::string& folder) {
    // Cleared first, so an empty name switches the pictures off and a folder that cannot be made
    // leaves them off.
    g_shots_folder.clear();
    if (folder.empty()) return true;
    if (!make_folders(folder)) return false;
    // The game changes its current folder at start-up: keep the folder as it was meant then.
    std::error_code ec;
    std::string whole = std::filesystem::absolute(folder, ec).string();
    g_shots_folder = ec ? folder : whole;
    return true;
}

void shots_every(uint32_t every) { g_shots_every = every; }

// Does two jobs for each report: it writes one picture of a screen visit that has come to rest,
// then lets the headless key script play a step that waits for this screen.
void screen_report(int32_t screen, int32_t visit, bool settled) {
    if (visit != g_report_visit) {
        g_report_visit = visit;
        g_settled_run = 0;
    }
    // Counts the settled reports of one visit; others leave the count alone. Testing for equality
    // writes the picture once, at the eighth, however long the visit lasts.
    if (settled && ++g_settled_run == SETTLED_SHOT_AFTER) {
        char name[40];
        std::snprintf(name, sizeof name, "screen-%02d-v%04d.png", int(screen), int(visit));
        write_named_shot(name);
    }
    if (g_backend != Backend::headless) return;
    std::string shot;
    uint32_t shots = 0;
    // A step that was played but asks for no pictures, such as a key press, also ends here.
    if (!headless::screen_step_due(screen, settled, &shot, &shots) || shots == 0) return;
    if (shots == 1) {
        // A single picture is the frame already on screen, so it is written at once.
        write_named_shot((shot + ".png").c_str());
    } else {
        // A run starts with the next present, in video_present, and replaces any run not yet
        // finished.
        g_burst_name = shot;
        g_burst_left = shots;
        g_burst_number = 0;
    }
}

bool script_failed() { return headless::script_failed(); }
uint32_t present_count() { return g_presents; }

// Turns palette indices into 32-bit colours. The source pitch is in bytes, one per pixel, while
// the output pitch counts pixels, not bytes.
void video_convert(const uint8_t* pixels, int32_t width, int32_t height, int32_t pitch, const uint32_t lut[256],
                   uint32_t* out, int32_t out_pitch_pixels) {
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* src = pixels + size_t(y) * size_t(pitch);
        uint32_t* dst = out + size_t(y) * size_t(out_pitch_pixels);
        int32_t x = 0;
        // Four pixels a round: with a width of 10 this loop handles 0 to 7 and the next one 8 and
        // 9.
        for (; x + 4 <= width; x += 4) {
            dst[x] = lut[src[x]];
            dst[x + 1] = lut[src[x + 1]];
            dst[x + 2] = lut[src[x + 2]];
            dst[x + 3] = lut[src[x + 3]];
        }
        for (; x < width; ++x) dst[x] = lut[src[x]];
    }
}

void pump_started() { ops().pump_started(); }
namespace {
// F6 also writes the picture on screen when frames are being written.
void watch_event(const Event& event) {
    // Key repeats are left out, so holding the key writes one picture. The event still reaches the
    // caller.
    if (event.type == Event::key_down && event.vk == 117 && !event.repeat) write_shot();
}
}  // namespace

bool poll_event(Event* event) {
    // Without an event there is nothing filled in for watch_event to look at.
    if (!ops().poll_event(event)) return false;
    watch_event(*event);
    return true;
}
void wait_event(Event* event) {
    ops().wait_event(event);
    watch_event(*event);
}
void text_input(bool on) { ops().text_input(on); }
uint32_t ticks_ms() { return ops().ticks_ms(); }
void sleep_ms(uint32_t ms) { ops().sleep_ms(ms); }

int32_t path_dialog(std::string* text, size_t max_chars) {
    // A backend may leave this entry null; the dialog that the host draws itself is used then. The
    // crash dialog and the message box choose the same way.
    if (ops().path_dialog) return ops().path_dialog(text, max_chars);
    return drawn_path_dialog(text, max_chars);
}

void crash_dialog(const std::string& registers, const std::string& stack, void (*on_print)(const std::string&)) {
    if (ops().crash_dialog) {
        ops().crash_dialog(registers, stack, on_print);
        return;
    }
    drawn_crash_dialog(registers, stack, on_print);
}

void message_box(const std::string& caption, const std::string& text) {
    if (ops().message_box) {
        ops().message_box(caption, text);
        return;
    }
    drawn_message_box(caption, text);
}

// --- settings -----------------------------------------------------------------------------------

std::string settings_path() {
    // A path set by settings_set_path wins over the environment. With neither XDG_CONFIG_HOME nor
    // HOME set, the result is /tmp/.config/gridmoor98/settings.ini.
    if (!g_settings_path.empty()) return g_settings_path;
    return env_or("XDG_CONFIG_HOME", home() + "/.config") + "/gridmoor98/settings.ini";
}

void settings_set_path(const std::string& path) { g_settings_path = path; }

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Appends the pairs in file order, keeping duplicate keys. False means that the file could not be
// opened; an empty file gives true and no pairs.
bool settings_load(Entries* entries) {
    std::ifstream in(settings_path());
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        // Every carriage return at the end goes, so that no value ends in one that a rewrite would lose.
        while (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#' || line[0] == ';' || line[0] == '[') continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        // The first '=' splits the line, so "a=b=c" gives key "a" and value "b=c". Spaces are kept
        // on both sides.
        entries->emplace_back(line.substr(0, eq), line.substr(eq + 1));
    }
    return true;
}

}  // namespace

bool settings_read(const std::string& key, std::string* value) {
    Entries entries;
    if (!settings_load(&entries)) return false;
    for (const auto& [k, v] : entries) {
        // The first match wins when a key stands in the file twice.
        if (k == key) {
            *value = v;
            return true;
        }
    }
    return false;
}

bool settings_write(const std::string& key, const std::string& value) {
    // A line break would split the entry in two, and '=' in a key would move the split on reading.
    // A value may contain '='.
    if (key.find_first_of("=\n\r") != std::string::npos || value.find_first_of("\n\r") != std::string::npos) {
        return false;
    }
    Entries entries;
    // The result is ignored because a missing file is normal before the first write: the list then
    // starts empty.
    settings_load(&entries);
    bool replaced = false;
    for (auto& [k, v] : entries) {
        // There is no early exit: duplicates all take the new value, so they cannot disagree
        // afterwards.
        if (k == key) {
            v = value;
            replaced = true;
        }
    }
    if (!replaced) entries.emplace_back(key, value);

    std::string path = settings_path();
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty() && !make_folders(parent.string())) return false;
    std::string text;
    // The whole file is rebuilt from the entries, so only key=value lines are carried over, in
    // their old order.
    for (const auto& [k, v] : entries) text += k + '=' + v + '\n';
    return file_save_atomic(path, text.data(), text.size());
}

// --- folders and programs -------------------------------------------------------------------------

std::string data_home() { return env_or("XDG_DATA_HOME", home() + "/.local/share") + "/gridmoor98"; }

bool make_folders(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // The answer is whether a folder is there now. One that existed already counts as success; a
    // plain file of that name does not.
    return std::filesystem::is_directory(path, ec);
}

bool change_folder(const std::string& path) { return ::chdir(path.c_str()) == 0; }

bool file_exists(const std::string& path) {
    struct stat st;
    // stat follows symbolic links, so a link to a regular file counts, while folders and devices
    // do not.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Starts the program without waiting and returns its process id, or 0 on failure. Each id should
// be passed to program_wait or program_stop, since an ended child stays in the process table until
// it is waited for.
int64_t program_start(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) return 0;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers lead into argv's own strings, which outlive the spawn call; the list must end
    // in a null pointer.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // A name without a slash is searched for in PATH; one with a slash is used as a path.
    int rc = argv[0].find('/') == std::string::npos
                 ? ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ)
                 : ::posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ);
    return rc == 0 && pid > 0 ? int64_t(pid) : 0;
}

// Blocks until the child ends and returns its id, or 0 when there is none to wait for. A negative
// id waits for whichever child ends first.
int64_t program_wait(int64_t id, int32_t* exit_code) {
    int status = 0;
    pid_t done = 0;
    do {
        // A signal handler can interrupt the wait with EINTR; that is no result, so the wait
        // starts again.
        done = ::waitpid(id < 0 ? pid_t(-1) : pid_t(id), &status, 0);
    } while (done < 0 && errno == EINTR);
    if (done <= 0) return 0;
    if (exit_code) {
        // An end by signal is reported as 128 plus its number, as shells do: SIGTERM, 15, gives
        // 143.
        if (WIFEXITED(status))
            *exit_code = WEXITSTATUS(status);
        else if (WIFSIGNALED(status))
            *exit_code = 128 + WTERMSIG(status);
        else
            *exit_code = -1;
    }
    return int64_t(done);
}

bool program_stop(int64_t id) {
    // For kill, 0 and negative ids mean whole process groups, so they are refused before the call.
    if (id <= 0 || ::kill(pid_t(id), SIGTERM) != 0) return false;
    // SIGTERM only asks the program to end; this waits until it has and collects it.
    return program_wait(id, nullptr) == id;
}

bool run_and_wait(const std::vector<std::string>& argv) {
    int64_t id = program_start(argv);
    if (id == 0) return false;
    // The exit code is dropped: true says that the program was started, not that it succeeded.
    program_wait(id, nullptr);
    return true;
}

std::string find_program(const std::string& name) {
    std::string path = env_or("PATH", "/usr/bin:/bin");
    std::stringstream ss(path);
    std::string dir;
    while (std::getline(ss, dir, ':')) {
        // Empty PATH entries, which shells read as the current folder, are skipped.
        if (dir.empty()) continue;
        std::string cand = dir + "/" + name;
        if (::access(cand.c_str(), X_OK) == 0) return cand;
    }
    // An empty string means that no folder of PATH has it.
    return {};
}

}  // namespace host
