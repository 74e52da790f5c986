// Leveled, channelled logging with pluggable sinks, and the marker for calls into unbuilt features.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace Velkar::Engine {

enum class LogLevel : std::uint8_t { Debug, Info, Warning, Error };

// Each channel has its own colour on a terminal, so a busy log can be read by eye.
enum class LogChannel : std::uint8_t {
    General,
    Engine,
    Tasks,
    Scenes,
    Layout,
    Ui,
    Render,
    Audio,
    Platform,
    Requests,
    Socket,
    Events,
    Saves,
    Analytics,
    Battle,
    Pending,
};

std::string_view ChannelName(LogChannel channel);
std::string_view LevelName(LogLevel level);

struct LogRecord {
    LogLevel level = LogLevel::Info;
    LogChannel channel = LogChannel::General;
    std::string message;
};

// Receives every record at or above the current level; Write may be called from any thread.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogRecord& record) = 0;
};

// Writes coloured lines to standard error; installed by default.
class StderrSink final : public LogSink {
public:
    void Write(const LogRecord& record) override;
};

void AddLogSink(std::shared_ptr<LogSink> sink);
void RemoveLogSink(const std::shared_ptr<LogSink>& sink);
// Drops the default stderr sink (tools that print their own output) or restores it.
void SetStderrLogging(bool enabled);
void SetLogLevel(LogLevel minimum);
LogLevel GetLogLevel();

void Log(LogLevel level, LogChannel channel, std::string_view message);

template <class... Args>
void LogDebug(LogChannel channel, fmt::format_string<Args...> format, Args&&... args) {
    if (GetLogLevel() > LogLevel::Debug) return;
    Log(LogLevel::Debug, channel, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void LogInfo(LogChannel channel, fmt::format_string<Args...> format, Args&&... args) {
    if (GetLogLevel() > LogLevel::Info) return;
    Log(LogLevel::Info, channel, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void LogWarning(LogChannel channel, fmt::format_string<Args...> format, Args&&... args) {
    Log(LogLevel::Warning, channel, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void LogError(LogChannel channel, fmt::format_string<Args...> format, Args&&... args) {
    Log(LogLevel::Error, channel, fmt::format(format, std::forward<Args>(args)...));
}

// Collects records while it lives, for tests that check what was logged. Still passes records on
// to the other sinks unless told to keep them quiet.
class CaptureLog {
public:
    explicit CaptureLog(bool quiet = true);
    ~CaptureLog();
    CaptureLog(const CaptureLog&) = delete;
    CaptureLog& operator=(const CaptureLog&) = delete;

    std::vector<LogRecord> Records() const;
    // True when some record at or above `level` contains `text`.
    bool Contains(std::string_view text, LogLevel level = LogLevel::Debug) const;
    std::size_t Count(std::string_view text) const;
    void Clear();

private:
    class Sink;
    std::shared_ptr<Sink> sink;
    bool quiet;
    bool stderrWasOn;
};

}  // namespace Velkar::Engine

namespace Velkar {

// Marks a call into a feature that is not built yet: logs "pending: <owner>: <what>" the first time
// this call site runs and does nothing else.
void Pending(std::string_view owner, std::string_view what,
             std::source_location where = std::source_location::current());

}  // namespace Velkar
