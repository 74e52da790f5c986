/*
 * Keeps a bounded list of formatted log lines behind a mutex and runs typed commands from a list
 * of named handlers. A view compares the version with the last one it drew and fetches the text
 * when they differ.
 */
#include "boot/dev/dev_console.h"

#include <sstream>

#include <fmt/format.h>

namespace Velkar {

// Adds a line and drops the oldest beyond kLines. The version keeps rising when the list is full,
// where its size would no longer show a change.
void DevConsoleLog::Write(const Engine::LogRecord& record) {
    const std::lock_guard lock(mutex);
    lines.push_back(fmt::format("[{}] {}", Engine::LevelName(record.level), record.message));
    while (lines.size() > kLines) lines.pop_front();
    ++version;
}

std::string DevConsoleLog::Text() const {
    const std::lock_guard lock(mutex);
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}

std::size_t DevConsoleLog::Version() const {
    const std::lock_guard lock(mutex);
    return version;
}

// Names are not checked for duplicates: Run takes the first match, so a later command of the same
// name is not reached.
void DevConsoleCommands::Register(std::string name, std::string description, Handler handler) {
    commands.push_back({std::move(name), std::move(description), std::move(handler)});
}

// Splits at whitespace, without quoting: "timeScale 2" calls timeScale with one argument, "2".
std::string DevConsoleCommands::Run(std::string_view line) const {
    std::istringstream words{std::string(line)};
    std::string name;
    if (!(words >> name)) return {};
    std::vector<std::string> arguments;
    for (std::string word; words >> word;) arguments.push_back(std::move(word));
    // Tested before the registered commands, so a command registered as "help" would not run.
    if (name == "help") {
        std::string text;
        for (const Command& command : commands) {
            if (!text.empty()) text += '\n';
            text += command.name + ": " + command.description;
        }
        return text;
    }
    for (const Command& command : commands) {
        if (command.name == name) return command.handler(arguments);
    }
    return "Unknown command: " + name;
}

}  // namespace Velkar
