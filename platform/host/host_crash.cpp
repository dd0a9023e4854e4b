// Fault handlers. The handler itself only copies the registers and the stack page into static
// storage (nothing there allocates, locks or prints); then it makes the interrupted thread resume
// in the report routine on a stack of its own, so the report runs after the handler has
// returned, as ordinary code.
#include <signal.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstring>

#include "platform/host/host.h"

namespace host {
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT};

void (*g_report)(const CrashInfo&) = nullptr;
void (*g_nested)() = nullptr;
CrashInfo g_info;
volatile sig_atomic_t g_in_crash = 0;
volatile sig_atomic_t g_in_nested = 0;
alignas(16) uint8_t g_alt_stack[64 * 1024];
alignas(16) uint8_t g_report_stack[512 * 1024];
alignas(16) uint8_t g_nested_stack[256 * 1024];  // the report's frames stay where they were

[[noreturn]] void resume_in_report() {
    g_report(g_info);
    _exit(0);
}

[[noreturn]] void resume_in_nested() {
    g_nested();
    _exit(0);
}

#if defined(__x86_64__)
// Makes the interrupted thread resume in `routine`, as if it had been called, at the top of a
// stack of its own (what ran before is abandoned: neither routine returns).
void resume_in(ucontext_t* uc, void (*routine)(), uint8_t* stack_end) {
    uintptr_t top = (reinterpret_cast<uintptr_t>(stack_end) & ~uintptr_t(15)) - 8;
    uc->uc_mcontext.gregs[REG_RSP] = greg_t(top);
    uc->uc_mcontext.gregs[REG_RIP] = greg_t(reinterpret_cast<uintptr_t>(routine));
}
#endif

// Copies memory that may not be mapped without faulting again.
size_t safe_copy(void* dst, uint64_t src, size_t n) {
    if (n == 0) return 0;
    iovec local{dst, n};
    iovec remote{reinterpret_cast<void*>(src), n};
    long got = syscall(SYS_process_vm_readv, getpid(), &local, 1, &remote, 1, 0);
    return got > 0 ? size_t(got) : 0;
}

void on_fault(int sig, siginfo_t*, void* context) {
    if (g_in_crash && g_nested && !g_in_nested) {
        // A fault inside the report: it goes on in the nested routine.
        g_in_nested = 1;
#if defined(__x86_64__)
        resume_in(static_cast<ucontext_t*>(context), resume_in_nested, g_nested_stack + sizeof g_nested_stack);
        return;
#else
        resume_in_nested();
#endif
    }
    if (g_in_crash || !g_report) {
        // A fault inside the report's last resort, or no report to run: end at once.
        signal(sig, SIG_DFL);
        raise(sig);
        _exit(128 + sig);
    }
    g_in_crash = 1;
    CrashInfo& c = g_info;
    c.code = uint32_t(sig);
#if defined(__x86_64__)
    ucontext_t* uc = static_cast<ucontext_t*>(context);
    greg_t* r = uc->uc_mcontext.gregs;
    c.rax = uint64_t(r[REG_RAX]);
    c.rbx = uint64_t(r[REG_RBX]);
    c.rcx = uint64_t(r[REG_RCX]);
    c.rdx = uint64_t(r[REG_RDX]);
    c.rsi = uint64_t(r[REG_RSI]);
    c.rdi = uint64_t(r[REG_RDI]);
    c.rbp = uint64_t(r[REG_RBP]);
    c.rsp = uint64_t(r[REG_RSP]);
    c.rip = uint64_t(r[REG_RIP]);
    c.r8 = uint64_t(r[REG_R8]);
    c.r9 = uint64_t(r[REG_R9]);
    c.r10 = uint64_t(r[REG_R10]);
    c.r11 = uint64_t(r[REG_R11]);
    c.r12 = uint64_t(r[REG_R12]);
    c.r13 = uint64_t(r[REG_R13]);
    c.r14 = uint64_t(r[REG_R14]);
    c.r15 = uint64_t(r[REG_R15]);
    c.eflags = uint32_t(r[REG_EFL]);
    uint64_t segs = uint64_t(r[REG_CSGSFS]);
    c.cs = uint16_t(segs);
    c.gs = uint16_t(segs >> 16);
    c.fs = uint16_t(segs >> 32);
    c.ss = uint16_t(segs >> 48);
    uint16_t ds = 0, es = 0;
    asm volatile("mov %%ds, %0" : "=r"(ds));
    asm volatile("mov %%es, %0" : "=r"(es));
    c.ds = ds;
    c.es = es;
    size_t want = (4096 - (c.rsp & 4095u)) & 4095u;
    c.stack_bytes = uint32_t(safe_copy(c.stack, c.rsp, want));

    // Resume in the report, on its own stack, as if it had been called.
    resume_in(uc, resume_in_report, g_report_stack + sizeof g_report_stack);
#else
    (void)context;
    c.stack_bytes = 0;
    resume_in_report();
#endif
}

}  // namespace

void crash_install(void (*report)(const CrashInfo& info), void (*nested)()) {
    g_report = report;
    g_nested = nested;
    g_in_crash = 0;
    g_in_nested = 0;
    stack_t ss{};
    ss.ss_sp = g_alt_stack;
    ss.ss_size = sizeof g_alt_stack;
    sigaltstack(&ss, nullptr);
    struct sigaction sa {};
    sa.sa_sigaction = on_fault;
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    for (int s : kSignals) sigaction(s, &sa, nullptr);
}

void crash_uninstall() {
    struct sigaction sa {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    for (int s : kSignals) sigaction(s, &sa, nullptr);
    g_report = nullptr;
    g_nested = nullptr;
}

}  // namespace host
