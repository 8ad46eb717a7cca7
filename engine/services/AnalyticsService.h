#pragma once
// Records named events with their parameters, in the order they were added. The desktop keeps
// them on the device, as JSON lines the player can read, in a file of the save directory:
//     {"time":"2027-01-04T19:15:00Z","event":"onDeliverCargoItem","params":{"earnings":40,"money":960}}
// When the file reaches its size limit it becomes the one old file (".1", replacing the older
// one) and a new file starts. A file that cannot be written costs one log line; the game goes on
// and the events of that run are kept in memory only. A phone build installs its own service.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace tw {

/// Parameters in the order they were added: names to integers or texts.
using AnalyticsParams = nlohmann::ordered_json;

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void recordEvent(std::string_view name, const AnalyticsParams& params) = 0;
};

/// The desktop service: one JSON line per event appended to `file`.
class JsonLinesAnalytics : public AnalyticsService {
public:
    static constexpr const char* fileName = "analytics.jsonl";
    static constexpr uint64_t defaultLimitBytes = 1 << 20;

    explicit JsonLinesAnalytics(std::filesystem::path file, uint64_t limitBytes = defaultLimitBytes);
    void recordEvent(std::string_view name, const AnalyticsParams& params) override;

    const std::filesystem::path& file() const { return file_; }
    /// The old file kept after a rotation ("analytics.jsonl.1").
    std::filesystem::path oldFile() const;
    /// The lines of this run that could not be written.
    const std::vector<std::string>& unwritten() const { return unwritten_; }

private:
    static constexpr size_t kMaxUnwritten = 1000;
    bool append(const std::string& line);

    std::filesystem::path file_;
    uint64_t limit_;
    bool reportedFailure_ = false;
    std::vector<std::string> unwritten_;
};

/// Keeps the events in memory: the stand-in when no service is installed, and for tests.
class MemoryAnalytics : public AnalyticsService {
public:
    struct Event {
        std::string name;
        AnalyticsParams params;
    };
    void recordEvent(std::string_view name, const AnalyticsParams& params) override {
        events.push_back({std::string(name), params});
    }
    std::vector<Event> events;
};

/// One event as the desktop service writes it.
std::string analyticsLine(int64_t utc, std::string_view name, const AnalyticsParams& params);

namespace Analytics {
/// Makes `service` the one the game records to (not owned; none restores the in-memory one).
void install(AnalyticsService* service);
AnalyticsService& service();
}  // namespace Analytics

}  // namespace tw
