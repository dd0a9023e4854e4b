/*
 * The crash report is checked at two levels: its text formatters are called directly on a made-up
 * CrashInfo, and whole runs of WinMain are made to fail in a child process. run_child sets up the
 * child's settings, headless host and failing front end, then returns what it wrote to standard
 * error. The tests judge a run by its exit status, that text, and the settings or printed files
 * left in the temporary folder, which must therefore outlive the child.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/fileio.h"
#include "platform/heap.h"
#include "platform/host/headless.h"
#include "platform/host/host.h"
#include "platform/winmain.h"
#include "tests/common/temp_dir.h"

namespace {

// Registers get distinct values so that a swapped pair shows up in the text. Fields not set here,
// such as the stack and its length, stay zero.
host::CrashInfo sample() {
    host::CrashInfo c{};
    c.code = 11;
    c.rax = 0x1;
    c.rbx = 0x22;
    c.rcx = 0x333;
    c.rdx = 0x4444;
    c.rsi = 0xABCDEF0123456789ull;
    c.rdi = 0x6;
    c.rbp = 0x7FFC00001000ull;
    c.rsp = 0x7FFC00000FF0ull;
    c.rip = 0x55550000BEEFull;
    c.r8 = 8;
    c.r9 = 9;
    c.r10 = 10;
    c.r11 = 11;
    c.r12 = 12;
    c.r13 = 13;
    c.r14 = 14;
    c.r15 = 15;
    c.eflags = 0x10246;
    c.cs = 0x33;
    c.ss = 0x2B;
    return c;
}

TEST(CrashReport, RegisterText) {
    host::CrashInfo c = sample();
    char buf[16384];
    size_t n = winmain_format_exception_registers(buf, sizeof buf, &c);
    EXPECT_EQ(std::string(buf),
              "An Exception 0000000B occurred at 0033:000055550000BEEF\r\n\r\n"
              "RAX=0000000000000001  RSI=ABCDEF0123456789        DS=0000\r\n"
              "RBX=0000000000000022  RDI=0000000000000006        ES=0000\r\n"
              "RCX=0000000000000333  RBP=00007FFC00001000        FS=0000\r\n"
              "RDX=0000000000004444  EFLAGS=00010246     GS=0000\r\n"
              "R8 =0000000000000008  R9 =0000000000000009\r\n"
              "R10=000000000000000A  R11=000000000000000B\r\n"
              "R12=000000000000000C  R13=000000000000000D\r\n"
              "R14=000000000000000E  R15=000000000000000F\r\n"
              "RIP=000055550000BEEF                      CS=0033\r\n"
              "RSP=00007FFC00000FF0                      SS=002B\r\n\r\n");
    // The returned length leaves out the final NUL.
    EXPECT_EQ(n, std::strlen(buf));
    // A small buffer is never overrun.
    char small[20];
    winmain_format_exception_registers(small, sizeof small, &c);
    // The text is cut to 19 characters, leaving the last byte for the NUL.
    EXPECT_EQ(std::strlen(small), sizeof small - 1);
}

TEST(CrashReport, StackTextRunsToTheEndOfThePage) {
    struct Case {
        uint64_t rsp;
        // This is the distance from rsp to the end of the page: 0x1000 - 0xFE8 = 24 bytes, or six
        // 4-byte words. At four words a line they take two lines, at twelve a single short one.
        // With rsp on the page boundary nothing but the heading is printed.
        uint32_t bytes;
        int32_t words;
        const char* expected;
    } cases[] = {
        {0x7FFC00000FE8ull, 24, 4,
         "stack at 002B:00007FFC00000FE8:\r\n\r\n"
         "00007FFC00000FE8: 03020100 07060504 0B0A0908 0F0E0D0C \r\n"
         "00007FFC00000FF8: 13121110 17161514 \r\n"},
        {0x7FFC00000FE8ull, 24, 12,
         "stack at 002B:00007FFC00000FE8:\r\n\r\n"
         "00007FFC00000FE8: 03020100 07060504 0B0A0908 0F0E0D0C 13121110 17161514 \r\n"},
        {0x7FFC00001000ull, 0, 4, "stack at 002B:00007FFC00001000:\r\n\r\n"},
    };
    for (const Case& k : cases) {
        host::CrashInfo c = sample();
        c.rsp = k.rsp;
        c.stack_bytes = k.bytes;
        // Counting bytes expose the byte order: 00 01 02 03 must print as 03020100.
        for (uint32_t i = 0; i < k.bytes; ++i) c.stack[i] = uint8_t(i);
        char buf[16384];
        winmain_format_exception_stack(buf, sizeof buf, &c, k.words);
        EXPECT_EQ(std::string(buf), k.expected) << k.words;
    }
    // A full page fits the report's 16,384-byte block at 4 and at 12 words a line.
    host::CrashInfo c = sample();
    c.rsp = 0x7FFC00000000ull;
    c.stack_bytes = 4096;
    // A page is 1,024 words. At 4 a line that is 256 lines of 56 characters, 14,336 in all, plus a
    // 35-character heading; 12 a line needs fewer addresses and so less room.
    for (int32_t words : {4, 12}) {
        char buf[16384];
        size_t n = winmain_format_exception_stack(buf, sizeof buf, &c, words);
        // Text cut to fit would be exactly sizeof buf - 1 long, so a smaller length shows that the
        // whole page was written.
        EXPECT_LT(n, sizeof buf - 1) << words;
        EXPECT_TRUE(std::string(buf).ends_with("00000000 \r\n")) << words;
    }
}

// A file that cannot be opened gives an empty string, so a search in it finds nothing.
std::string read_file(const std::string& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The pointer itself is volatile, so the compiler must load it at run time and cannot reason from
// its null value to drop the store.
int* volatile g_nowhere = nullptr;
// A plain memory fault, not caught first by the sanitizers' own checks.
__attribute__((no_sanitize("address", "undefined"))) void front_end_that_faults() { *g_nowhere = 1; }
// The request is 64 MB, more than the heap can give, so the allocator stops the program instead of
// returning.
void front_end_that_exhausts_the_heap() { GM_ALLOC(64u << 20); }
// Takes every free block big enough for the report's 16 KB, whole, then faults.
__attribute__((no_sanitize("address", "undefined"))) void front_end_that_fills_the_heap_and_faults() {
    // The largest block is asked for again on each round because every allocation changes it. The
    // loop ends once no free block reaches 16,392 bytes, so a 16,384-byte request with its 8 extra
    // bytes cannot be met.
    for (uint32_t largest; (largest = heap_stats().largest_free) >= 16384 + 8;) GM_ALLOC(largest - 8);
    *g_nowhere = 1;
}

// The game in a child process whose front end fails; its error output is returned.
std::string run_child(void (*front_end)(), int* status, const gmtest::TempDir& dir,
                      host::headless::Fault also = host::headless::Fault::none, const char* print = nullptr) {
    std::string out = (dir.path() / "child.err").string();
    dir.write("cd/gridmoor98.exe", "probe");
    // The crash ends the process it happens in, so it runs in a child. Changes to the environment,
    // settings and heap made there do not reach the test process.
    pid_t pid = fork();
    if (pid == 0) {
        // Replacing descriptor 2 catches error output at the lowest level, whichever routine
        // writes it.
        int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, 2);
        setenv("XDG_DATA_HOME", (dir.path() / "share").c_str(), 1);
        // The path is set before the first write so that the setting lands in the temporary
        // folder.
        host::settings_set_path((dir.path() / "settings.ini").string());
        host::settings_write(SETTING_ROOT, (dir.path() / "cd").string() + "/");
        host::use_backend(host::Backend::headless);
        host::headless::reset();
        host::headless::stage_fault(also);
        if (print) host::headless::print_from_crash_dialog(print);
        // The fork copies the parent's data roots and heap, so both are dropped before WinMain
        // starts.
        datapath_reset();
        heap_destroy();
        winmain_set_front_end(front_end);
        WinMain("");
        // Status 99 sets a plain return apart from the report's exit with 0. _exit also skips the
        // exit handlers and unflushed stdio buffers copied from the test process.
        _exit(99);  // the report never comes back
    }
    // Waiting first means the error file is complete when it is read.
    waitpid(pid, status, 0);
    return read_file(out);
}

TEST(CrashReport, AFaultInTheGameEndsInTheReport) {
    struct Case {
        const char* what;
        void (*front_end)();
        const char* heading;
    } cases[] = {
        {"memory fault", front_end_that_faults, "An Exception 0000000B occurred at 0033:"},
        {"fatal stop of the heap", front_end_that_exhausts_the_heap, "An Exception 00000005 occurred at 0033:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case keeps an earlier run's settings from satisfying this one's
        // checks.
        gmtest::TempDir dir;
        int status = -1;
        std::string err = run_child(c.front_end, &status, dir);
        // A child killed by the signal itself would fail here; a normal exit means the fault was
        // handled.
        ASSERT_TRUE(WIFEXITED(status)) << err;
        EXPECT_EQ(WEXITSTATUS(status), 0) << err;
        EXPECT_NE(err.find("An Exception occurred\n"), std::string::npos) << err;
        EXPECT_NE(err.find(c.heading), std::string::npos) << err;
        EXPECT_NE(err.find("stack at "), std::string::npos) << err;
        const size_t aborted = err.find("Aborted exit\n");
        ASSERT_NE(aborted, std::string::npos) << err;
        EXPECT_GT(aborted, err.find("stack at ")) << err;
        // The aborted exit sets "In-game" back to 0.
        EXPECT_NE(read_file((dir.path() / "settings.ini").string()).find("In-game=0"), std::string::npos);
    }
}

TEST(CrashReport, PrintWritesTheReportAndHandsItToThePrintingSystem) {
    gmtest::TempDir dir;
    // A stand-in for the printing system that notes its arguments and the file it was given.
    std::filesystem::path lp = dir.write("bin/lp",
                                         "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > \"$0.args\"\n"
                                         "eval last=\\${$#}\ncp \"$last\" \"$0.file\"\n");
    ::chmod(lp.c_str(), 0755);
    const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", ((dir.path() / "bin").string() + ":" + old_path).c_str(), 1);
    int status = -1;
    std::string err =
        run_child(front_end_that_faults, &status, dir, host::headless::Fault::none, "I pressed\r\nthe kick button");
    // PATH is put back before the first ASSERT, which would leave the test early and keep it
    // changed.
    setenv("PATH", old_path.c_str(), 1);
    ASSERT_TRUE(WIFEXITED(status)) << err;
    // The brackets show that "Exception data" arrives as one argument despite its space. The file
    // is passed as a bare name, so the command must run in the folder that holds it.
    EXPECT_EQ(read_file(lp.string() + ".args"), "[-t]\n[Exception data]\n[exception.txt]\n");
    const std::string printed = read_file(lp.string() + ".file");
    // Registers, then the stack at 12 words a line, then what the user typed.
    const size_t regs = printed.find("An Exception 0000000B occurred at 0033:");
    const size_t stack = printed.find("stack at ");
    const size_t typed = printed.find("I pressed\r\nthe kick button");
    ASSERT_NE(regs, std::string::npos) << printed;
    ASSERT_NE(stack, std::string::npos) << printed;
    ASSERT_NE(typed, std::string::npos) << printed;
    EXPECT_LT(regs, stack);
    EXPECT_LT(stack, typed);
    // Full lines of the stack hold 12 words each ("ADDRESS: " and twelve "WORD ").
    std::vector<std::string> rows;
    // The heading ends with a blank line, and adding 4 steps over its "\r\n\r\n" to the first row.
    // Each round then cuts one row, without its line end, until the typed text is reached.
    for (size_t at = printed.find("\r\n\r\n", stack) + 4; at < typed;) {
        size_t eol = printed.find("\r\n", at);
        if (eol == std::string::npos || eol >= typed) break;
        rows.push_back(printed.substr(at, eol - at));
        at = eol + 2;
    }
    ASSERT_GE(rows.size(), 2u) << printed;
    // A row is measured only when a non-empty row follows it, since the last one may be short.
    for (size_t i = 0; i + 1 < rows.size() && !rows[i + 1].empty(); ++i) {
        // 16 address digits, 2 for ": " and twelve words of 9 characters make 126.
        EXPECT_EQ(rows[i].size(), 16u + 2u + 12u * 9u) << rows[i];
    }
}

TEST(CrashReport, WithoutMemoryTheReportSaysSo) {
    gmtest::TempDir dir;
    int status = -1;
    // Passing text makes the dialog try to print, so the lack of memory is met twice: in the
    // report and again in printing.
    std::string err = run_child(front_end_that_fills_the_heap_and_faults, &status, dir, host::headless::Fault::none,
                                "printing anyway");
    ASSERT_TRUE(WIFEXITED(status)) << err;
    EXPECT_EQ(WEXITSTATUS(status), 0) << err;
    EXPECT_NE(err.find("Couldn't allocate memory for exception info"), std::string::npos) << err;
    EXPECT_EQ(err.find("stack at "), std::string::npos) << err;
    EXPECT_NE(err.find("[Exception] Can't allocate memory to print!!!\r\n\r\nPlease Select the text and copy it "
                       "to the clipboard.\r\nThen paste it into notepad to print.\n"),
              std::string::npos)
        << err;
    // The folder lies under the XDG_DATA_HOME that run_child sets. No file there means printing
    // gave up before writing.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "share/gridmoor98/exception.txt"));
    EXPECT_NE(err.find("Aborted exit\n"), std::string::npos) << err;
}

TEST(CrashReport, AFaultInsideTheReportSaysWhereAndStillTakesTheAbortedExit) {
    using host::headless::Fault;
    // The front end faults first, and the staged second fault then strikes while the report closes
    // the window or puts up its dialog. Each place has its own message.
    struct Case {
        Fault where;
        const char* text;
    } cases[] = {
        {Fault::window_close, "Error Aborting Direct Draw\n"},
        {Fault::crash_dialog, "Error Putting Up Dialog\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        gmtest::TempDir dir;
        int status = -1;
        std::string err = run_child(front_end_that_faults, &status, dir, c.where);
        ASSERT_TRUE(WIFEXITED(status)) << err;
        EXPECT_EQ(WEXITSTATUS(status), 0) << err;
        const size_t said = err.find(c.text);
        ASSERT_NE(said, std::string::npos) << err;
        // A missing heading would give npos, the largest position, so this comparison fails in
        // that case too.
        EXPECT_GT(said, err.find("An Exception occurred\n")) << err;
        EXPECT_GT(err.find("Aborted exit\n", said), said) << err;
        EXPECT_NE(read_file((dir.path() / "settings.ini").string()).find("In-game=0"), std::string::npos);
    }
}

}  // namespace
