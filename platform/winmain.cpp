// The game's entry: creates the heap, finds the data root, runs the intro player when one is
// configured, opens the display, runs the front end and shuts everything down. A fault anywhere
// in the run ends in the crash report.
#include "platform/winmain.h"

#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/debug.h"
#include "platform/display.h"
#include "platform/fileio.h"
#include "platform/font.h"
#include "platform/heap.h"
#include "platform/host/host_fs.h"
#include "platform/timer.h"

int32_t winmain_running = 0;

namespace {

void (*g_front_end)() = nullptr;
void (*g_sound_shutdown)() = nullptr;
const host::CrashInfo* g_exception = nullptr;  // while the report is shown
constexpr size_t REPORT_BLOCK = 16384;

// How far the crash report has come, for a fault that hits the report itself.
enum ReportStage : int { REPORT_OTHER, REPORT_RELEASING, REPORT_DIALOG };
volatile std::sig_atomic_t g_report_stage = REPORT_OTHER;

void sound_shutdown() {
    if (g_sound_shutdown) g_sound_shutdown();
}

bool probe_root(const std::string& root) { return host::file_exists(host::map_path(root + WINMAIN_PROBE_FILE)); }

// The intro movie is played only by a player named in the settings file, started with an
// argument vector; without one it is skipped.
void play_intro(const std::string& root) {
    std::string player;
    if (!host::settings_read(SETTING_INTRO_PLAYER, &player) || player.empty()) return;
    std::string movie = host::map_path(root + "front\\intro\\intro.smk");
    host::run_and_wait({player, movie});
}

// The working folder for saved state, with its "game" folder; it becomes the current folder.
void enter_working_folder() {
    std::string home = host::data_home();
    if (!host::make_folders(home + "/game") || !host::change_folder(home)) {
        winmain_debug_printf("Cannot use the working folder %s\n", home.c_str());
    }
}

void crash_entry(const host::CrashInfo& info) { winmain_report_exception(info.code, &info); }

// A fault inside the crash report: say where, then leave as the report would have.
[[noreturn]] void crash_inside_report() {
    if (g_report_stage == REPORT_RELEASING) winmain_debug_printf("Error Aborting Direct Draw\n");
    if (g_report_stage == REPORT_DIALOG) winmain_debug_printf("Error Putting Up Dialog\n");
    g_report_stage = REPORT_OTHER;
    winmain_aborted_exit();
}

// The report's "Print": the texts go to a file in the current folder, which is handed to the
// printing system when there is one.
void print_report(const std::string& description) {
    char* block = static_cast<char*>(GM_ALLOC(REPORT_BLOCK));
    if (!block) {
        host::message_box("Exception",
                          "Can't allocate memory to print!!!\r\n\r\nPlease Select the text and copy it to the "
                          "clipboard.\r\nThen paste it into notepad to print.");
        return;
    }
    const char* path = "exception.txt";
    std::ofstream out(path, std::ios::trunc);
    winmain_format_exception_registers(block, REPORT_BLOCK, g_exception);
    out << block;
    winmain_format_exception_stack(block, REPORT_BLOCK, g_exception, 12);
    out << block;
    out << description.substr(0, 8191) << "\r\n";
    out.close();
    GM_FREE(block);
    std::string lp = host::find_program("lp");
    if (!lp.empty()) host::run_and_wait({lp, "-t", "Exception data", path});
}

}  // namespace

void winmain_set_front_end(void (*front_end)()) { g_front_end = front_end; }
void winmain_set_sound_shutdown(void (*shutdown)()) { g_sound_shutdown = shutdown; }

bool winmain_cdrom_path_dialog_accept(const std::string& text, std::string* root) {
    if (text.size() > WINMAIN_ROOT_MAX) return false;
    *root = text;
    if (root->empty() || (root->back() != '\\' && root->back() != '/')) root->push_back('\\');
    return true;
}

int32_t WinMain(const char* installed_root) {
    host::crash_install(crash_entry, crash_inside_report);
    // Every time of the game comes from the host's clock (the virtual one on the headless host).
    timer_set_clock(host::ticks_ms, host::sleep_ms);
    heap_create(WINMAIN_ARENA_SIZE);
    enter_working_folder();

    // The data root: the stored one, or the installed data set as an installer would have
    // stored it.
    std::string root;
    bool known = false;
    bool store = false;
    if (host::settings_read(SETTING_ROOT, &root)) {
        known = true;
    } else if (installed_root && *installed_root) {
        root = installed_root;
        known = true;
        store = true;
    } else {
        store = true;
    }
    if (root.size() > WINMAIN_ROOT_MAX + 1) root.clear(), known = false;

    bool cancelled = false;
    for (;;) {
        if (known && probe_root(root)) break;
        std::string text = root;
        if (host::path_dialog(&text, WINMAIN_ROOT_MAX) != host::DIALOG_OK) {
            cancelled = true;
            break;
        }
        if (winmain_cdrom_path_dialog_accept(text, &root)) {
            known = true;
            store = true;
        } else {
            known = false;
        }
    }

    play_intro(root);

    if (cancelled) {
        heap_destroy();
        winmain_debug_printf("Simple exit\n");
        host::crash_uninstall();
        return 0;
    }
    if (store) host::settings_write(SETTING_ROOT, root);
    host::settings_write(SETTING_IN_GAME, "1");
    datapath_push_root(root.c_str());

    if (!winmain_start_display()) {
        host::crash_uninstall();
        return 0;
    }
    winmain_running = 1;
    if (g_front_end) g_front_end();

    datapath_pop_root();
    host::settings_write(SETTING_IN_GAME, "0");
    winmain_destroy_window();
    winmain_message_loop();
    winmain_running = 0;
    winmain_shutdown();
    heap_destroy();
    winmain_debug_printf("Simple exit\n");
    host::crash_uninstall();
    return 0;
}

void winmain_shutdown() {
    font_free_all();
    sound_shutdown();
    if (display_state.work_buffer) {
        GM_FREE(display_state.work_buffer);
        display_state.work_buffer = nullptr;
    }
    winmain_release_directdraw();
}

void winmain_aborted_exit() {
    winmain_debug_printf("Aborted exit\n");
    host::settings_write(SETTING_IN_GAME, "0");
    winmain_destroy_window();
    winmain_pump_messages();
    sound_shutdown();
    std::exit(0);
}

void winmain_release_display() {
    if (display_state.video_open) winmain_release_directdraw();
    if (!display_state.window_open) return;  // no window yet: the report opens its own
    winmain_destroy_window();
    winmain_message_loop();
    // A plain window of the game takes the old one's place; the report is shown in it.
    if (host::window_open(WINMAIN_TITLE)) display_state.window_open = 1;
}

void winmain_report_exception(uint32_t, const host::CrashInfo* info) {
    winmain_fatal_stop_quiet = true;
    winmain_debug_printf("An Exception occurred\n");
    sound_shutdown();
    g_report_stage = REPORT_RELEASING;
    winmain_release_display();
    g_report_stage = REPORT_OTHER;

    g_exception = info;
    char* block = static_cast<char*>(GM_ALLOC(REPORT_BLOCK));
    std::string registers;
    std::string stack;
    if (block) {
        winmain_format_exception_registers(block, REPORT_BLOCK, info);
        registers = block;
        winmain_format_exception_stack(block, REPORT_BLOCK, info, 4);
        stack = block;
        GM_FREE(block);
    } else {
        registers = "Couldn't allocate memory for exception info";
    }
    g_report_stage = REPORT_DIALOG;
    host::crash_dialog(registers, stack, print_report);
    g_report_stage = REPORT_OTHER;
    g_exception = nullptr;
    winmain_aborted_exit();
}

size_t winmain_format_exception_registers(char* buffer, size_t capacity, const host::CrashInfo* c) {
    if (!buffer || capacity == 0) return 0;
    int n = std::snprintf(buffer, capacity,
                          "An Exception %08X occurred at %04X:%016" PRIX64
                          "\r\n\r\n"
                          "RAX=%016" PRIX64 "  RSI=%016" PRIX64
                          "        DS=%04X\r\n"
                          "RBX=%016" PRIX64 "  RDI=%016" PRIX64
                          "        ES=%04X\r\n"
                          "RCX=%016" PRIX64 "  RBP=%016" PRIX64
                          "        FS=%04X\r\n"
                          "RDX=%016" PRIX64
                          "  EFLAGS=%08X     GS=%04X\r\n"
                          "R8 =%016" PRIX64 "  R9 =%016" PRIX64
                          "\r\n"
                          "R10=%016" PRIX64 "  R11=%016" PRIX64
                          "\r\n"
                          "R12=%016" PRIX64 "  R13=%016" PRIX64
                          "\r\n"
                          "R14=%016" PRIX64 "  R15=%016" PRIX64
                          "\r\n"
                          "RIP=%016" PRIX64
                          "                      CS=%04X\r\n"
                          "RSP=%016" PRIX64 "                      SS=%04X\r\n\r\n",
                          c->code, c->cs, c->rip, c->rax, c->rsi, c->ds, c->rbx, c->rdi, c->es, c->rcx, c->rbp, c->fs,
                          c->rdx, c->eflags, c->gs, c->r8, c->r9, c->r10, c->r11, c->r12, c->r13, c->r14, c->r15,
                          c->rip, c->cs, c->rsp, c->ss);
    return n < 0 ? 0 : std::min(size_t(n), capacity - 1);
}

size_t winmain_format_exception_stack(char* buffer, size_t capacity, const host::CrashInfo* c, int32_t words) {
    if (!buffer || capacity == 0) return 0;
    if (words < 1) words = 1;
    size_t len = 0;
    auto append = [&](const char* fmt, auto... args) {
        if (len >= capacity - 1) return;
        int n = std::snprintf(buffer + len, capacity - len, fmt, args...);
        if (n > 0) len = std::min(len + size_t(n), capacity - 1);
    };
    append("stack at %04X:%016" PRIX64 ":\r\n\r\n", c->ss, c->rsp);
    uint32_t bytes = std::min<uint32_t>(c->stack_bytes, sizeof c->stack) & ~3u;
    uint32_t at = 0;
    while (at < bytes) {
        append("%016" PRIX64 ": ", c->rsp + at);
        for (int32_t w = 0; w < words && at < bytes; ++w, at += 4) {
            uint32_t word;
            std::memcpy(&word, c->stack + at, 4);
            append("%08X ", word);
        }
        append("\r\n");
    }
    return len;
}
