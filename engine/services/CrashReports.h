#pragma once
// Crash reports kept on the device. Once installed, a fatal signal (segmentation fault, abort,
// floating-point trap, bus error) or an exception nobody caught writes a report to the crash
// folder: the signal, a symbolised stack trace, the game's version, the last 50 log lines and
// the time. The signal handler writes with async-signal-safe calls only, from memory reserved
// when it was installed; the stack trace is symbolised in a forked copy of the process, so a
// trace that cannot be symbolised still leaves the rest of the report (and the raw frames).
// The next start names the newest report in one log line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

/// The parts of a crash-report project address ("https://<32 hex key>@<host>/<project id>").
struct CrashReportAddress {
    std::string key, host, projectId;
};

/// The parts of a well-formed address, or none.
std::optional<CrashReportAddress> parseCrashReportAddress(std::string_view dsn);
/// The address with its key hidden, for log lines and reports ("https://0123…@host/42").
std::string maskedCrashReportAddress(std::string_view dsn);

namespace CrashReports {

/// Reserves the report's memory and installs the handlers; reports go to `folder` (made when
/// missing). A folder that cannot be made or written is one log line, and reports then go to
/// standard error. Installing again moves the folder.
void install(const std::filesystem::path& folder, std::string_view version);
/// Puts the previous handlers back (tests).
void uninstall();
bool installed();
/// The project the reports are for (only its masked form is kept).
void setProjectAddress(std::string_view dsn);
const std::filesystem::path& folder();

/// The newest report not mentioned before, as one line ("... the crash report is <path>"), or
/// empty. Mentioning it is remembered in the folder, so each report is named once.
std::string takeEarlierReportNote();

}  // namespace CrashReports

}  // namespace tw
