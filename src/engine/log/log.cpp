/*
 * Delivers log records from one process-wide hub to a stderr sink and to a list of added sinks.
 * Log drops what is below the minimum level, then holds the hub's mutex while it calls the stderr
 * sink first and the added sinks in the order they were added. CaptureLog joins that list as one
 * more sink for its lifetime and guards its collected records with a second mutex. Pending ends in
 * Log too, after checking the call site against a set of those already seen.
 */
#include "engine/log/log.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <set>
#include <tuple>

namespace Velkar::Engine {
namespace {

struct LogHub {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
    std::shared_ptr<StderrSink> stderrSink = std::make_shared<StderrSink>();
    bool stderrOn = true;
    // Atomic so that Log and GetLogLevel can read it without taking the mutex, which guards the
    // other fields.
    std::atomic<LogLevel> level{LogLevel::Info};
};

// Built on first use, so logging already works while static objects elsewhere are being
// constructed.
LogHub& Hub() {
    static LogHub hub;
    return hub;
}

// Indexed by the numeric value of LogChannel, as is kChannelColours: a new channel needs an entry
// at the same position in both.
constexpr std::string_view kChannelNames[] = {
    "general",  "engine",   "tasks",  "scenes", "layout", "ui",        "render", "audio",
    "platform", "requests", "socket", "events", "saves",  "analytics", "battle", "pending",
};

// ANSI colours per channel; repeated colours are channels that rarely appear together.
constexpr int kChannelColours[] = {37, 36, 35, 34, 34, 32, 33, 33, 36, 92, 96, 95, 93, 94, 91, 90};

}  // namespace

std::string_view ChannelName(LogChannel channel) {
    return kChannelNames[static_cast<std::size_t>(channel)];
}

std::string_view LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void StderrSink::Write(const LogRecord& record) {
    static const bool colour = isatty(STDERR_FILENO) != 0;
    const auto channel = ChannelName(record.channel);
    std::string line;
    if (colour) {
        // 0 is the ANSI reset, so debug and info messages keep the terminal's default colour. A
        // warning on Render gives a 33 tag and a 33 message.
        const int levelColour = record.level == LogLevel::Error     ? 31
                                : record.level == LogLevel::Warning ? 33
                                                                    : 0;
        line = fmt::format("\x1b[{}m[{}]\x1b[0m \x1b[{}m{}\x1b[0m\n",
                           kChannelColours[static_cast<std::size_t>(record.channel)], channel,
                           levelColour, record.message);
    } else {
        line = fmt::format("[{}] {}: {}\n", channel, LevelName(record.level), record.message);
    }
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void AddLogSink(std::shared_ptr<LogSink> sink) {
    auto& hub = Hub();
    const std::scoped_lock lock(hub.mutex);
    hub.sinks.push_back(std::move(sink));
}

void RemoveLogSink(const std::shared_ptr<LogSink>& sink) {
    auto& hub = Hub();
    const std::scoped_lock lock(hub.mutex);
    std::erase(hub.sinks, sink);
}

void SetStderrLogging(bool enabled) {
    auto& hub = Hub();
    const std::scoped_lock lock(hub.mutex);
    hub.stderrOn = enabled;
}

void SetLogLevel(LogLevel minimum) {
    Hub().level = minimum;
}

LogLevel GetLogLevel() {
    return Hub().level;
}

void Log(LogLevel level, LogChannel channel, std::string_view message) {
    auto& hub = Hub();
    if (level < hub.level) return;
    const LogRecord record{level, channel, std::string(message)};
    // The mutex is not recursive and stays held through each Write, so a sink must not log or add
    // or remove sinks from there.
    const std::scoped_lock lock(hub.mutex);
    if (hub.stderrOn) hub.stderrSink->Write(record);
    for (const auto& sink : hub.sinks) sink->Write(record);
}

class CaptureLog::Sink final : public LogSink {
public:
    void Write(const LogRecord& record) override {
        const std::scoped_lock lock(mutex);
        records.push_back(record);
    }
    mutable std::mutex mutex;
    std::vector<LogRecord> records;
};

CaptureLog::CaptureLog(bool quiet) : sink(std::make_shared<Sink>()), quiet(quiet) {
    auto& hub = Hub();
    const std::scoped_lock lock(hub.mutex);
    stderrWasOn = hub.stderrOn;
    // Quiet silences stderr alone; other added sinks still receive the records.
    if (quiet) hub.stderrOn = false;
    hub.sinks.push_back(sink);
}

CaptureLog::~CaptureLog() {
    auto& hub = Hub();
    const std::scoped_lock lock(hub.mutex);
    std::erase(hub.sinks, std::static_pointer_cast<LogSink>(sink));
    // Puts back the state found at construction, so overlapping quiet captures must end in reverse
    // order.
    if (quiet) hub.stderrOn = stderrWasOn;
}

std::vector<LogRecord> CaptureLog::Records() const {
    const std::scoped_lock lock(sink->mutex);
    return sink->records;
}

bool CaptureLog::Contains(std::string_view text, LogLevel level) const {
    const std::scoped_lock lock(sink->mutex);
    return std::ranges::any_of(sink->records, [&](const LogRecord& r) {
        return r.level >= level && r.message.find(text) != std::string::npos;
    });
}

std::size_t CaptureLog::Count(std::string_view text) const {
    const std::scoped_lock lock(sink->mutex);
    return static_cast<std::size_t>(std::ranges::count_if(sink->records, [&](const LogRecord& r) {
        return r.message.find(text) != std::string::npos;
    }));
}

void CaptureLog::Clear() {
    const std::scoped_lock lock(sink->mutex);
    sink->records.clear();
}

}  // namespace Velkar::Engine

namespace Velkar {

void Pending(std::string_view owner, std::string_view what, std::source_location where) {
    static std::mutex mutex;
    static std::set<std::tuple<std::string, std::uint_least32_t, std::uint_least32_t>> seen;
    {
        const std::scoped_lock lock(mutex);
        // The column tells apart two calls on one line. The site counts as seen even if Log then
        // drops the record for its level.
        if (!seen.emplace(where.file_name(), where.line(), where.column()).second) return;
    }
    Engine::Log(Engine::LogLevel::Info, Engine::LogChannel::Pending,
                fmt::format("pending: {}: {}", owner, what));
}

}  // namespace Velkar
