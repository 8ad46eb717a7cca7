/*
 * Writes a text report when the process dies on a fatal signal or an uncaught exception, and tells
 * the player about it on a later start. install does the preparation while the process is healthy:
 * it fills the reserved buffers, sets up a separate signal stack and hooks the signals, the
 * terminate handler and the log. An uncaught exception is turned into an abort, so both kinds of
 * crash pass through onFatalSignal and writeReport. The handler works from the global `g` and
 * avoids allocating; symbolising, which may allocate, is left to a forked child. After the report
 * the signal is raised again with its default action, so the process still ends as crashed.
 */
#include "engine/services/CrashReports.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <vector>

// Has to stand before the include: it makes backward read debug information through libdw.
#define BACKWARD_HAS_DW 1
#include <backward.hpp>

#include "engine/core/Log.h"
#include "engine/services/LocalClock.h"

namespace tw {

std::optional<CrashReportAddress> parseCrashReportAddress(std::string_view dsn) {
    constexpr std::string_view scheme = "https://";
    if (dsn.substr(0, scheme.size()) != scheme) return std::nullopt;
    std::string_view rest = dsn.substr(scheme.size());
    const size_t at = rest.find('@');
    // The search starts at the '@', so a slash before it is not taken for the start of the project
    // id.
    const size_t slash = rest.find('/', at == std::string_view::npos ? 0 : at);
    // `at` is also the length of the key, so this one test refuses a missing '@' (npos) and a key
    // that is not 32 characters long.
    if (at != 32 || slash == std::string_view::npos) return std::nullopt;
    CrashReportAddress a{std::string(rest.substr(0, at)), std::string(rest.substr(at + 1, slash - at - 1)),
                         std::string(rest.substr(slash + 1))};
    // The casts matter: the ctype functions are undefined for a negative char, which a non-ASCII
    // byte can be.
    auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    auto hostChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.'; };
    if (!std::all_of(a.key.begin(), a.key.end(), hex)) return std::nullopt;
    // The host needs a dot inside it, so a bare machine name is refused, and so is a port, as ':'
    // is not a host character.
    if (a.host.empty() || a.host.find('.') == std::string::npos || a.host.front() == '.' || a.host.back() == '.' ||
        !std::all_of(a.host.begin(), a.host.end(), hostChar))
        return std::nullopt;
    // The id is everything after the first slash, so a further slash or a query also fails the
    // digit test.
    if (a.projectId.empty() || !std::all_of(a.projectId.begin(), a.projectId.end(), digit)) return std::nullopt;
    return a;
}

// Shows 4 of the 32 key characters. Text that does not parse is not echoed, since it might still
// hold a key.
std::string maskedCrashReportAddress(std::string_view dsn) {
    auto a = parseCrashReportAddress(dsn);
    if (!a) return "(not a crash-report address)";
    return "https://" + a->key.substr(0, 4) + "…@" + a->host + "/" + a->projectId;
}

namespace CrashReports {
namespace {

// Everything the handler touches is reserved here, before any crash.
constexpr int kLogLines = 50;
constexpr int kLineChars = 240;
constexpr int kFrames = 64;
constexpr size_t kAltStackBytes = 128 * 1024;
constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS};
constexpr int kSymboliseSeconds = 5;

// Fixed-size storage, so the handler has nothing to allocate. Normal code fills the texts ahead of
// a crash, cut to fit and NUL-terminated. `lineCount` is the total of lines logged, not a
// position: line n lives in slot n % kLogLines. `previous` runs parallel to kSignals.
struct Reserved {
    char folder[1024] = {};
    char version[64] = {};
    char project[160] = {};
    char exception[512] = {};
    char lines[kLogLines][kLineChars] = {};
    std::atomic<uint32_t> lineCount{0};
    void* frames[kFrames] = {};
    std::atomic<bool> handling{false};
    bool folderUsable = false;
    struct sigaction previous[std::size(kSignals)] = {};
    std::terminate_handler previousTerminate = nullptr;
    void* altStack = nullptr;
};

Reserved g;
bool g_installed = false;
std::filesystem::path g_folder;

// The handler's writers: write(2) only, no allocation, no locale.
void put(int fd, const char* text) {
    size_t left = std::strlen(text);
    while (left > 0) {
        // write may take only part of the text, so the loop goes on from where it stopped; an
        // error ends it, as there is nowhere left to report one.
        ssize_t n = ::write(fd, text, left);
        if (n <= 0) return;
        text += n;
        left -= static_cast<size_t>(n);
    }
}

// Digits come out lowest first and are then copied in reverse: 255 in base 16 gives "ff" and
// prints as 0xff. The do loop makes zero print one digit. The largest 64-bit value needs 20
// decimal digits, so the buffers hold it.
void putNumber(int fd, uint64_t value, int base = 10) {
    char digits[24];
    int i = 0;
    do {
        digits[i++] = "0123456789abcdef"[value % base];
        value /= base;
    } while (value && i < 24);
    char out[26];
    int o = 0;
    if (base == 16) out[o++] = '0', out[o++] = 'x';
    while (i > 0) out[o++] = digits[--i];
    out[o] = '\0';
    put(fd, out);
}

const char* signalName(int sig) {
    switch (sig) {
        case SIGSEGV: return "SIGSEGV (segmentation fault)";
        case SIGABRT: return "SIGABRT (abort)";
        case SIGFPE: return "SIGFPE (floating-point trap)";
        case SIGBUS: return "SIGBUS (bus error)";
    }
    return "fatal signal";
}

// The log sink that keeps the last lines in the reserved ring.
class RingSink : public LogSink {
public:
    void write(const LogLine& line) override {
        uint32_t index = g.lineCount.load(std::memory_order_relaxed);
        char* slot = g.lines[index % kLogLines];
        const char* level = line.level == LogLevel::Error ? "[error] " : line.level == LogLevel::Warning ? "[warning] " : "[log] ";
        // Cuts the line, level included, to 239 characters. Line breaks then become spaces, so one
        // slot stays one line in the report.
        std::snprintf(slot, kLineChars, "%s%s", level, line.message.c_str());
        for (char* c = slot; *c; ++c)
            if (*c == '\n') *c = ' ';
        // Published with release only after the slot is complete; the acquire load in writeReport
        // then sees the finished text of each line it counts.
        g.lineCount.store(index + 1, std::memory_order_release);
    }
};
RingSink g_sink;

// Runs in a forked copy of the crashed process: symbolising may allocate and read files, and
// whatever goes wrong here cannot spoil the report the parent is writing.
[[noreturn]] void symboliseInChild(int fd, siginfo_t* info, void* context) {
    // The program counter at the fault, taken from the saved registers, lets the trace start at
    // the failing instruction and not inside this handler. On other processors it stays null and
    // the trace starts here.
    void* errorAddress = nullptr;
#if defined(__x86_64__)
    errorAddress = reinterpret_cast<void*>(static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    errorAddress = reinterpret_cast<void*>(static_cast<ucontext_t*>(context)->uc_mcontext.pc);
#endif
    backward::StackTrace trace;
    if (errorAddress)
        trace.load_from(errorAddress, 48, context, info ? info->si_addr : nullptr);
    else
        trace.load_here(48, context, info ? info->si_addr : nullptr);
    FILE* out = fdopen(fd, "a");
    if (!out) _exit(2);
    backward::Printer printer;
    printer.snippet = false;
    printer.address = true;
    printer.object = true;
    printer.color_mode = backward::ColorMode::never;
    printer.print(trace, out);
    // _exit skips the flushing of stdio buffers, so the trace must be flushed by hand. It is used
    // because exit would run the crashed program's atexit handlers and static destructors in the
    // child.
    std::fflush(out);
    _exit(0);
}

bool symbolise(int fd, siginfo_t* info, void* context) {
    pid_t child = _Fork();  // no fork handlers: they could wait on a lock the crash left held
    if (child == 0) symboliseInChild(fd, info, context);
    if (child < 0) return false;
    timespec pause{0, 20'000'000};
    // 5 seconds × 50 polls, each followed by a 20 ms pause: 250 polls make up the time limit.
    for (int waited = 0; waited < kSymboliseSeconds * 50; ++waited) {
        int status = 0;
        pid_t done = waitpid(child, &status, WNOHANG);
        // A child that itself died on a signal fails WIFEXITED, so the caller adds the raw frames.
        if (done == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (done < 0) return false;
        nanosleep(&pause, nullptr);
    }
    kill(child, SIGKILL);
    // Waits until the killed child is gone, so it can write nothing more between the parent's own
    // lines.
    waitpid(child, nullptr, 0);
    return false;
}

// The plain facts go out before the stack trace, the riskiest step, so they are already in the
// file if that step fails.
void writeReport(int fd, int sig, siginfo_t* info, void* context) {
    put(fd, "Tidewright crash report\nsignal: ");
    putNumber(fd, static_cast<uint64_t>(sig));
    put(fd, " ");
    put(fd, signalName(sig));
    put(fd, "\n");
    // A positive si_code means the kernel raised the signal for a fault; for one sent by a
    // process, si_addr holds no address.
    if (info && (sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE) && info->si_code > 0) {
        put(fd, "fault address: ");
        putNumber(fd, reinterpret_cast<uintptr_t>(info->si_addr), 16);
        put(fd, "\n");
    }
    if (info && info->si_code == SI_USER) {
        put(fd, "sent by process ");
        putNumber(fd, static_cast<uint64_t>(info->si_pid));
        put(fd, "\n");
    }
    if (g.exception[0]) {
        put(fd, "uncaught exception: ");
        put(fd, g.exception);
        put(fd, "\n");
    }
    put(fd, "version: ");
    put(fd, g.version);
    put(fd, "\ntime: ");
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    char stamp[21];
    civil::formatUtc(now.tv_sec, stamp);
    put(fd, stamp);
    put(fd, "\n");
    if (g.project[0]) {
        put(fd, "project: ");
        put(fd, g.project);
        put(fd, "\n");
    }
    put(fd, "\nstack trace:\n");
    if (!symbolise(fd, info, context)) {
        put(fd, "(could not be symbolised; the raw frames follow)\n");
        // Raw frames are the fallback that needs no heap: backtrace_symbols_fd writes straight to
        // the descriptor, where backtrace_symbols would call malloc.
        int n = backtrace(g.frames, kFrames);
        backtrace_symbols_fd(g.frames, n, fd);
    }
    put(fd, "\nlast log lines:\n");
    const uint32_t count = g.lineCount.load(std::memory_order_acquire);
    // Oldest first: after 120 lines this starts at 70 and reads slots 20 to 49, then 0 to 19. With
    // 30 lines it starts at 0.
    const uint32_t first = count > kLogLines ? count - kLogLines : 0;
    for (uint32_t i = first; i < count; ++i) {
        put(fd, g.lines[i % kLogLines]);
        put(fd, "\n");
    }
}

// "<folder>/crash-20270104T071500Z-1234.txt" into `out`.
void reportPath(char (&out)[1200]) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    char stamp[21];
    civil::formatUtc(now.tv_sec, stamp);
    // The 20-character stamp loses two dashes and two colons, which leaves 16 characters and the
    // NUL.
    char compact[17];
    int c = 0;
    for (const char* s = stamp; *s; ++s)
        if (*s != '-' && *s != ':') compact[c++] = *s;
    compact[c] = '\0';
    char pid[24];
    int p = 0;
    // Collects the digits lowest first, hence the reverse below; `p == 0` forces at least one
    // digit.
    for (uint64_t v = static_cast<uint64_t>(getpid()); v || p == 0; v /= 10) pid[p++] = static_cast<char>('0' + v % 10);
    std::reverse(pid, pid + p);
    pid[p] = '\0';
    out[0] = '\0';
    // The parts add up to at most 1023 + 7 + 16 + 1 + 23 + 4 = 1074 characters, within the 1200 of
    // `out`.
    std::strncat(out, g.folder, 1024);
    std::strncat(out, "/crash-", 8);
    std::strncat(out, compact, 17);
    std::strncat(out, "-", 2);
    std::strncat(out, pid, 23);
    std::strncat(out, ".txt", 5);
}

void onFatalSignal(int sig, siginfo_t* info, void* context) {
    if (g.handling.exchange(true)) {
        // A second fault while reporting: give up at once.
        signal(sig, SIG_DFL);
        raise(sig);
        return;
    }
    char path[1200];
    int fd = -1;
    if (g.folderUsable) {
        reportPath(path);
        // O_EXCL refuses to overwrite an existing report, and the text then goes to standard
        // error. O_APPEND puts each write at the end of the file, whether it comes from this
        // process or the symbolising child.
        fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0644);
    }
    if (fd >= 0) {
        writeReport(fd, sig, info, context);
        close(fd);
        put(2, "tidewright: the game stopped on a fatal signal; the crash report is ");
        put(2, path);
        put(2, "\n");
    } else {
        put(2, "tidewright: the game stopped on a fatal signal; the crash folder cannot be written, so the report "
               "follows\n");
        writeReport(2, sig, info, context);
    }
    // The default action ends the process (and leaves a core where the system keeps them).
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(sig, &fallback, nullptr);
    // The signal is blocked while its own handler runs, so it stays pending here and ends the
    // process once the handler returns.
    raise(sig);
}

// Rethrowing is the way to reach the exception's text. It is copied into `g.exception`, where
// writeReport finds it after abort has raised SIGABRT.
[[noreturn]] void onTerminate() {
    if (std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& e) {
            std::snprintf(g.exception, sizeof g.exception, "%s", e.what());
        } catch (...) {
            std::snprintf(g.exception, sizeof g.exception, "%s", "(not a standard exception)");
        }
    } else {
        std::snprintf(g.exception, sizeof g.exception, "%s", "(terminate called without an active exception)");
    }
    std::abort();  // reported by the abort handler, with the exception named
}

bool prepareFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Only a folder we can make a file in counts; the probe is removed again.
    const std::filesystem::path probe = folder / ".write-probe";
    // The temporary stream is closed at the end of this statement, before the check and the
    // removal. Neither it nor the error_code calls throw when the folder is unusable.
    std::ofstream(probe) << "";
    const bool ok = std::filesystem::exists(probe, ec);
    std::filesystem::remove(probe, ec);
    if (!ok)
        Log::warning("Crash reports: cannot write to " + folder.string() +
                     "; a crash will be reported on standard error only");
    return ok;
}

}  // namespace

void install(const std::filesystem::path& folder, std::string_view version) {
    g_folder = folder;
    g.folderUsable = prepareFolder(folder);
    std::snprintf(g.folder, sizeof g.folder, "%s", folder.string().c_str());
    // A string_view need not end in a NUL, so its length is passed along.
    std::snprintf(g.version, sizeof g.version, "%.*s", static_cast<int>(version.size()), version.data());
    // A repeated call only updates the folder and version. Hooking again would store our own
    // handlers in `g.previous`, and uninstall would then put those back.
    if (g_installed) return;
    // The first backtrace loads the unwinder; done here, the handler need not.
    backtrace(g.frames, kFrames);
    g.altStack = std::malloc(kAltStackBytes);  // a stack overflow still has room to report
    stack_t stack{};
    stack.ss_sp = g.altStack;
    stack.ss_size = kAltStackBytes;
    // Applies to the calling thread only, so uninstall belongs on the same thread as install.
    sigaltstack(&stack, nullptr);
    for (size_t i = 0; i < std::size(kSignals); ++i) {
        struct sigaction action {};
        action.sa_sigaction = onFatalSignal;
        // SA_ONSTACK moves the handler to the stack set above; SA_SIGINFO hands it the fault
        // details and the saved registers.
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        sigaction(kSignals[i], &action, &g.previous[i]);
    }
    g.previousTerminate = std::set_terminate(onTerminate);
    Log::addSink(&g_sink);
    g_installed = true;
}

void uninstall() {
    if (!g_installed) return;
    for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &g.previous[i], nullptr);
    std::set_terminate(g.previousTerminate);
    Log::removeSink(&g_sink);
    stack_t disable{};
    disable.ss_flags = SS_DISABLE;
    // Handlers are restored and the stack is disabled before the memory is freed; otherwise a
    // signal could still run on freed memory.
    sigaltstack(&disable, nullptr);
    std::free(g.altStack);
    g.altStack = nullptr;
    g_installed = false;
}

bool installed() { return g_installed; }

void setProjectAddress(std::string_view dsn) {
    // Only the masked form is stored, so a report does not carry the whole key. An address that
    // does not parse leaves its placeholder text in the report.
    std::snprintf(g.project, sizeof g.project, "%s", maskedCrashReportAddress(dsn).c_str());
}

const std::filesystem::path& folder() { return g_folder; }

std::string takeEarlierReportNote() {
    std::error_code ec;
    std::string newest;
    for (const auto& entry : std::filesystem::directory_iterator(g_folder, ec)) {
        std::string name = entry.path().filename().string();
        // Names compare as text, and the fixed-width time stamp makes that the order of time:
        // crash-20270104T… comes before crash-20270105T…. A missing folder gives an empty loop,
        // not an exception.
        if (name.rfind("crash-", 0) == 0 && name.size() > 4 && name.ends_with(".txt") && name > newest) newest = name;
    }
    if (newest.empty()) return {};
    const std::filesystem::path marker = g_folder / ".mentioned";
    std::string mentioned;
    std::getline(std::ifstream(marker), mentioned);
    // The marker holds the last report mentioned, so each is announced once. A missing marker
    // reads as empty and matches no report; if it cannot be written, the note comes again on the
    // next call.
    if (mentioned == newest) return {};
    std::ofstream(marker) << newest << "\n";
    return "The game stopped unexpectedly last time; the crash report is " + (g_folder / newest).string();
}

}  // namespace CrashReports

}  // namespace tw
