/*
 * Reads the command line from left to right into ParsedOptions and stops at the first complaint,
 * which is returned as text for the caller to print.
 */
#include "app/options.h"

namespace Velkar {

ParsedOptions ParseAppOptions(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Takes the word after the option as its value. A missing or empty word and a second use
        // of the same option are errors, and the slot then keeps what it had.
        const auto value = [&](std::optional<std::filesystem::path>& slot) {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                parsed.error = argument + " needs a value";
                return;
            }
            if (slot) {
                parsed.error = argument + " is given twice";
                return;
            }
            // Steps over the value: in "--settings a.json --data d" i goes from 0 to 1 here, and
            // the loop moves it on to "--data" at 2.
            slot = arguments[++i];
        };
        if (argument == "--help" || argument == "-h") {
            parsed.options.help = true;
        } else if (argument == "--settings") {
            value(parsed.options.settingsFile);
        } else if (argument == "--data") {
            value(parsed.options.dataFolder);
        } else {
            parsed.error = "unknown option " + argument;
        }
        if (!parsed.error.empty()) break;
    }
    return parsed;
}

std::string AppUsage() {
    return "usage: drumvale [--settings FILE] [--data DIR]\n"
           "\n"
           "Starts Drumvale in a window.\n"
           "  --settings FILE  where the game server lives (written by drumvale-sandbox;\n"
           "                   see docs/settings.md)\n"
           "  --data DIR       the player's data folder (default: $XDG_DATA_HOME/drumvale)\n"
           "  --help           this text\n"
           "\n"
           "The mouse is the finger, the wheel scrolls, Escape is the back key.\n";
}

}  // namespace Velkar
