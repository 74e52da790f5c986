// The developer log console: the latest lines of the log and a few typed commands.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/log.h"

namespace Velkar {

// Keeps the newest log lines; the log may write from any thread.
class DevConsoleLog final : public Engine::LogSink {
public:
    static constexpr std::size_t kLines = 14;

    void Write(const Engine::LogRecord& record) override;
    // Oldest first, one text with a line each.
    std::string Text() const;
    // Grows with every line written, so that a view redraws only on a change.
    std::size_t Version() const;

private:
    mutable std::mutex mutex;
    std::deque<std::string> lines;
    std::size_t version = 0;
};

// Commands typed as "name argument ...": each answers with a text that the console shows.
class DevConsoleCommands {
public:
    using Handler = std::function<std::string(const std::vector<std::string>& arguments)>;

    void Register(std::string name, std::string description, Handler handler);
    // "help" lists the commands; an empty line answers nothing; an unknown name says so.
    std::string Run(std::string_view line) const;

private:
    struct Command {
        std::string name;
        std::string description;
        Handler handler;
    };
    std::vector<Command> commands;
};

}  // namespace Velkar
