// Shared set-up of the fuzz targets: one checking heap per process, a private working folder
// that the loaders of files on disk read from, and the heap's own complaints (a guard word
// overwritten, a stray write, a release of a block it never handed out, its fatal stop) turned
// into crashes that libFuzzer reports, since AddressSanitizer cannot see inside the heap's arena.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Once per process; every target calls it first. Safe to call again.
void setup();

// The working folder (absolute, ending in '/').
const std::string& work_dir();

// Writes a file below the working folder; `name` may use backslashes and name folders, which
// are created.
void write_file(const char* name, const uint8_t* data, size_t size);
void write_file(const char* name, const std::string& text);

// Fails the run when the heap holds more blocks at the end of the scope than at its start: a
// loader that loses a block on some input leaks it for the rest of the game.
class HeapWatch {
public:
    HeapWatch();
    ~HeapWatch();
    HeapWatch(const HeapWatch&) = delete;
    HeapWatch& operator=(const HeapWatch&) = delete;

private:
    uint32_t blocks_;
};

// Prints the message and ends the process the way libFuzzer reports as a crash.
[[noreturn]] void fail(const char* what);

}  // namespace fuzz

// libFuzzer's entry point, defined once by each target.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
