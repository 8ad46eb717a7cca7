// Crash reports: a child process made to crash leaves a report naming the function it crashed
// in, with its signal, version, time and last log lines; the next start names it once; the
// project address is checked for its shape and never shown whole.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/services/CrashReports.h"
#include "support/TempPath.h"

namespace {

// Kept out of line so the trace has a frame of this name.
__attribute__((noinline)) void crashInTheCargoHold(volatile int* where) {
    *where = 42;
    std::abort();  // not reached; keeps the compiler from dropping the write
}

std::string newestReport(const std::filesystem::path& folder) {
    std::string newest;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".txt" && entry.path().string() > newest) newest = entry.path().string();
    std::ifstream in(newest);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Nothing above this catches: an exception thrown below ends in std::terminate, as in the game.
void runUncaught(void (*crash)()) noexcept { crash(); }

// Runs `crash` in a child with crash reports on, after a few log lines; the child's status.
int crashInChild(const std::filesystem::path& folder, void (*crash)()) {
    pid_t child = fork();
    if (child == 0) {
        tw::CrashReports::install(folder, "9.8.7-test");
        tw::CrashReports::setProjectAddress("https://0123456789abcdef0123456789abcdef@reports.tidewright.example/40213");
        for (int i = 0; i < 60; ++i) tw::Log::log("voyage line " + std::to_string(i));
        runUncaught(crash);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

TEST(CrashReports, ACrashingProcessLeavesAReportNamingTheCrashingFunctionAndTheNextStartNamesItOnce) {
    twtest::TempDir dir("crashes");
    const auto folder = dir.path() / "crashes";
    int status = crashInChild(folder, [] {
        // A page nobody may touch: a real segmentation fault, which no sanitizer stops first.
        void* locked = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        crashInTheCargoHold(static_cast<volatile int*>(locked));
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);  // the report does not swallow the crash
    const std::string report = newestReport(folder);
    EXPECT_NE(report.find("signal: 11 SIGSEGV"), std::string::npos) << report;
#if defined(__SANITIZE_ADDRESS__)
    // Under the address sanitizer the symbolising copy of the process may fail on the
    // sanitizer's own state, and the report then holds the raw frames it falls back to.
    if (report.find("could not be symbolised") == std::string::npos)
#endif
        EXPECT_NE(report.find("crashInTheCargoHold"), std::string::npos) << report;
    EXPECT_NE(report.find("stack trace:"), std::string::npos);
    EXPECT_NE(report.find("version: 9.8.7-test"), std::string::npos);
    EXPECT_NE(report.find("time: 20"), std::string::npos);
    EXPECT_NE(report.find("[log] voyage line 59"), std::string::npos);
    EXPECT_NE(report.find("[log] voyage line 10\n"), std::string::npos);  // the last 50 of 60
    EXPECT_EQ(report.find("[log] voyage line 9\n"), std::string::npos);
    EXPECT_EQ(report.find("0123456789abcdef0123456789abcdef"), std::string::npos);  // the key stays hidden

    tw::CrashReports::install(folder, "9.8.7-test");
    const std::string note = tw::CrashReports::takeEarlierReportNote();
    EXPECT_NE(note.find((folder / "crash-").string()), std::string::npos) << note;
    EXPECT_EQ(tw::CrashReports::takeEarlierReportNote(), "");  // named once
    tw::CrashReports::uninstall();
}

TEST(CrashReports, AnUncaughtExceptionIsReportedWithItsMessage) {
    twtest::TempDir dir("crashes");
    int status = crashInChild(dir.path(), [] { throw std::runtime_error("the crane cable snapped"); });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGABRT);
    const std::string report = newestReport(dir.path());
    EXPECT_NE(report.find("uncaught exception: the crane cable snapped"), std::string::npos) << report;
}

TEST(CrashReports, AnUnwritableFolderIsOneLine) {
    twtest::TempDir dir("crashes");
    std::ofstream(dir.path() / "taken") << "a file where the folder should be";
    tw::CapturingLogSink log;
    tw::CrashReports::install(dir.path() / "taken", "1");
    EXPECT_EQ(log.count(tw::LogLevel::Warning), 1u);
    EXPECT_EQ(tw::CrashReports::takeEarlierReportNote(), "");
    tw::CrashReports::uninstall();
}

TEST(CrashReports, OnlyAddressesOfTheRightShapeAreTaken) {
    const std::string key = "3f6c1d8e9a2b47c5b0e4d7a19c8f2e61";
    struct Case {
        std::string dsn;
        bool ok;
    } cases[] = {
        {"https://" + key + "@reports.tidewright.example/40213", true},
        {"http://" + key + "@reports.tidewright.example/40213", false},    // not secure
        {"https://" + key.substr(1) + "@reports.tidewright.example/1", false},  // 31 digits
        {"https://" + key.substr(1) + "g@reports.tidewright.example/1", false}, // not hex
        {"https://" + key + "@/40213", false},                              // no host
        {"https://" + key + "@reports.tidewright.example/40a13", false},    // project not a number
        {"https://" + key + "@reports.tidewright.example/", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dsn);
        EXPECT_EQ(tw::parseCrashReportAddress(c.dsn).has_value(), c.ok);
        EXPECT_EQ(tw::maskedCrashReportAddress(c.dsn).find(key), std::string::npos);
    }
    EXPECT_EQ(tw::maskedCrashReportAddress(cases[0].dsn), "https://3f6c…@reports.tidewright.example/40213");
}

}  // namespace
