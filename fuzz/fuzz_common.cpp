/*
 * Gives the fuzz targets one process-wide heap and a temporary folder, and turns failures into
 * aborts. The first setup call hooks the debug and fatal handlers, creates the heap and makes the
 * folder current; write_file then places inputs below it. A HeapWatch compares block counts across
 * its scope, so it belongs after setup.
 */
#include "fuzz/fuzz_common.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/debug.h"
#include "platform/fileio.h"
#include "platform/heap.h"

namespace fuzz {

namespace {

constexpr uint32_t ARENA_BYTES = 64u * 1024u * 1024u;

// Stays empty until setup has made the folder, so it also tells later setup calls to return at
// once.
std::string g_work_dir;

bool verbose() { return std::getenv("GM_FUZZ_VERBOSE") != nullptr; }

// The heap's reports of damage inside its arena.
void debug_sink(const char* text) {
    static const char* const kDamage[] = {"Overwriting beginning of block", "Overwriting ending of block",
                                          "Stray pointer found", "which the heap did not hand out"};
    if (verbose()) std::fputs(text, stderr);
    for (const char* d : kDamage) {
        if (std::strstr(text, d)) {
            std::fprintf(stderr, "heap damage: %s", text);
            fail("the checking heap reported damage");
        }
    }
}

void fatal_stop() { fail("the fatal stop was reached (an allocation the heap could not serve?)"); }

void remove_work_dir() {
    if (g_work_dir.empty()) return;
    std::error_code ec;
    // Leaves the folder first, since some systems refuse to delete a current directory; the error
    // code keeps these calls from throwing during exit.
    std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
    std::filesystem::remove_all(g_work_dir, ec);
}

}  // namespace

void fail(const char* what) {
    std::fprintf(stderr, "==fuzz== %s\n", what);
    std::fflush(stderr);
    // An abort skips the atexit handlers, so the working folder stays on disk after a failure.
    std::abort();
}

void setup() {
    if (!g_work_dir.empty()) return;
    winmain_set_debug_sink(debug_sink);
    winmain_set_fatal_handler(fatal_stop);
    heap_create(ARENA_BYTES);
    std::random_device rd;
    std::filesystem::path dir;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char leaf[32];
        std::snprintf(leaf, sizeof leaf, "gm-fuzz-%08x", unsigned(rd()));
        dir = std::filesystem::temp_directory_path() / leaf;
        if (std::filesystem::create_directory(dir)) break;
    }
    std::filesystem::current_path(dir);
    g_work_dir = dir.string() + "/";
    datapath_reset();
    std::atexit(remove_work_dir);
}

const std::string& work_dir() { return g_work_dir; }

void write_file(const char* name, const uint8_t* data, size_t size) {
    std::string rel = name;
    for (char& c : rel) {
        // "anims\ANIM32.DEF" becomes anims/ANIM32.DEF, which names a folder and a file even where
        // a backslash is an ordinary character.
        if (c == '\\') c = '/';
    }
    std::filesystem::path p = std::filesystem::path(g_work_dir) / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    if (!out) fail("cannot write the input file");
}

void write_file(const char* name, const std::string& text) {
    write_file(name, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

HeapWatch::HeapWatch() : blocks_(heap_stats().allocated_blocks) {}

HeapWatch::~HeapWatch() {
    // Ending with fewer blocks than at the start passes; one more is enough to fail.
    if (heap_stats().allocated_blocks > blocks_) fail("a heap block was lost (allocated and never released)");
}

}  // namespace fuzz
