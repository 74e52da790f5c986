#include "boot/startup/start_failure.h"

#include "screens/common/screen_texts.h"

namespace Velkar {
namespace {

constexpr std::string_view kKeyPrefix = "STRING_";
constexpr std::string_view kStartFailed = "STRING_START_FAILED";

}  // namespace

std::string StartFailureText(std::string_view message) {
    if (message.starts_with(kKeyPrefix) && message.size() <= kFailureLogLength) {
        std::string translated = ScreenTexts::Tr(message);
        // A key the tables lack reads as itself or as "<KEY>": no text for a player either.
        if (!translated.empty() && translated != message && !translated.starts_with('<'))
            return translated;
    }
    return ScreenTexts::Tr(kStartFailed);
}

std::string FailureForLog(std::string_view message) {
    if (message.size() <= kFailureLogLength) return std::string(message);
    return std::string(message.substr(0, kFailureLogLength)) + "… (" +
           std::to_string(message.size()) + " characters)";
}

}  // namespace Velkar
