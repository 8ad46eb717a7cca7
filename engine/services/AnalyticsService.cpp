#include "engine/services/AnalyticsService.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/services/LocalClock.h"

namespace tw {

std::string analyticsLine(int64_t utc, std::string_view name, const AnalyticsParams& params) {
    char time[21];
    civil::formatUtc(utc, time);
    nlohmann::ordered_json line;
    line["time"] = time;
    line["event"] = std::string(name);
    line["params"] = params.is_object() ? params : nlohmann::ordered_json::object();
    // An invalid UTF-8 text in a parameter is written replaced, never thrown.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file, uint64_t limitBytes)
    : file_(std::move(file)), limit_(limitBytes) {}

std::filesystem::path JsonLinesAnalytics::oldFile() const {
    std::filesystem::path old = file_;
    old += ".1";
    return old;
}

void JsonLinesAnalytics::recordEvent(std::string_view name, const AnalyticsParams& params) {
    std::string line = analyticsLine(Clocks::local().nowUtc(), name, params);
    // Kept for the run, up to a bound: memory stays flat however long the file stays unwritable.
    if (!append(line) && unwritten_.size() < kMaxUnwritten) unwritten_.push_back(std::move(line));
}

bool JsonLinesAnalytics::append(const std::string& line) {
    std::error_code ec;
    const uint64_t size = std::filesystem::file_size(file_, ec);
    if (!ec && size > 0 && size + line.size() + 1 > limit_) {
        // The full file becomes the one old file; a failed move just keeps appending.
        std::filesystem::rename(file_, oldFile(), ec);
    }
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    if (out) out << line << '\n';
    if (out && out.flush()) {
        reportedFailure_ = false;
        return true;
    }
    if (!reportedFailure_) {
        reportedFailure_ = true;
        Log::warning("Analytics: cannot write " + file_.string() + " (" + std::strerror(errno) +
                     "); events are kept in memory for this run");
    }
    return false;
}

namespace Analytics {
namespace {
AnalyticsService* g_installed = nullptr;
}

void install(AnalyticsService* service) { g_installed = service; }

AnalyticsService& service() {
    static MemoryAnalytics memory;
    return g_installed ? *g_installed : memory;
}

}  // namespace Analytics

}  // namespace tw
