#pragma once
// The engine log: lines at the levels log, warning and error, with an optional context object.
// Lines go to every installed sink; with none installed they go to standard error.
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class Object;

enum class LogLevel { Log, Warning, Error };

struct LogLine {
    LogLevel level = LogLevel::Log;
    std::string message;
    std::string context;  // name of the context object, empty without one
};

/// Receives every log line. Installed sinks are called in installation order.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const LogLine& line) = 0;
};

namespace Log {
void log(std::string_view message, const Object* context = nullptr);
void warning(std::string_view message, const Object* context = nullptr);
void error(std::string_view message, const Object* context = nullptr);
void write(LogLevel level, std::string_view message, const Object* context = nullptr);

void addSink(LogSink* sink);
void removeSink(LogSink* sink);
/// When false, lines are not echoed to standard error while sinks are installed (default true
/// without sinks, false with them).
void setEchoToStderr(bool echo);
}  // namespace Log

/// Records every line while it lives; tests assert on exact lines.
class CapturingLogSink : public LogSink {
public:
    CapturingLogSink();
    ~CapturingLogSink() override;
    CapturingLogSink(const CapturingLogSink&) = delete;
    CapturingLogSink& operator=(const CapturingLogSink&) = delete;

    void write(const LogLine& line) override { lines.push_back(line); }
    bool contains(LogLevel level, std::string_view message) const;
    size_t count(LogLevel level) const;
    void clear() { lines.clear(); }

    std::vector<LogLine> lines;
};

}  // namespace tw
