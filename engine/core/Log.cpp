/*
 * Delivers log lines to standard error, to the installed sinks, or to both. log, warning and error
 * go through write, which builds one LogLine, decides about the echo and then calls the sinks. The
 * sink list and the echo setting form one shared state behind a mutex. Sinks are held as plain
 * pointers, so a sink must be removed before it is destroyed, as CapturingLogSink does in its
 * destructor.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "engine/core/Object.h"

namespace tw {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<LogSink*> sinks;
    int echo = -1;  // -1: echo only while no sink is installed
};

// Built on first use, so code that runs during static initialization can already log or add a
// sink.
LogState& state() {
    static LogState s;
    return s;
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Log: return "log";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "log";
}

}  // namespace

namespace Log {

void write(LogLevel level, std::string_view message, const Object* context) {
    LogLine line{level, std::string(message), context ? context->name() : std::string()};
    auto& s = state();
    // The lock is held through the sink calls, so a sink's write must not log or change the sink
    // list: std::mutex is not recursive.
    std::lock_guard lock(s.mutex);
    bool echo = s.echo < 0 ? s.sinks.empty() : s.echo == 1;
    if (echo) {
        if (line.context.empty())
            std::fprintf(stderr, "[%s] %s\n", levelName(level), line.message.c_str());
        else
            std::fprintf(stderr, "[%s] %s (%s)\n", levelName(level), line.message.c_str(), line.context.c_str());
    }
    for (LogSink* sink : s.sinks) sink->write(line);
}

void log(std::string_view message, const Object* context) { write(LogLevel::Log, message, context); }
void warning(std::string_view message, const Object* context) { write(LogLevel::Warning, message, context); }
void error(std::string_view message, const Object* context) { write(LogLevel::Error, message, context); }

void addSink(LogSink* sink) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.sinks.push_back(sink);
}

void removeSink(LogSink* sink) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Drops every entry of this sink, so one removal undoes repeated adds.
    s.sinks.erase(std::remove(s.sinks.begin(), s.sinks.end(), sink), s.sinks.end());
}

void setEchoToStderr(bool echo) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.echo = echo ? 1 : 0;
}

}  // namespace Log

CapturingLogSink::CapturingLogSink() { Log::addSink(this); }
CapturingLogSink::~CapturingLogSink() { Log::removeSink(this); }

bool CapturingLogSink::contains(LogLevel level, std::string_view message) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const LogLine& l) { return l.level == level && l.message == message; });
}

size_t CapturingLogSink::count(LogLevel level) const {
    return std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.level == level; });
}

}  // namespace tw
