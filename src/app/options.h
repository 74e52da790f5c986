// The command line of the game program.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Velkar {

// What `drumvale` was asked to do.
struct AppOptions {
    std::optional<std::filesystem::path> settingsFile;
    std::optional<std::filesystem::path> dataFolder;
    bool help = false;
};

// The outcome of reading the command line: the options, or the complaint to print.
struct ParsedOptions {
    AppOptions options;
    std::string error;  // empty when the line was understood
};

ParsedOptions ParseAppOptions(const std::vector<std::string>& arguments);

// The text of --help.
std::string AppUsage();

}  // namespace Velkar
