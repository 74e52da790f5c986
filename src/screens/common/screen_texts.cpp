/*
 * Looks up screen texts and fills in their values; a pattern the formatter rejects comes back
 * unformatted, so a malformed translation shows its raw placeholders and Engine::FormatError does
 * not reach the calling screen.
 */
#include "screens/common/screen_texts.h"

#include "engine/text/format.h"
#include "engine/ui/core/translate.h"

namespace Velkar::ScreenTexts {

std::string Tr(std::string_view key) {
    return Engine::Translate(key);
}

std::string TryFormat(std::string_view origin, const std::vector<std::string>& values) {
    if (values.empty()) return std::string(origin);
    const std::vector<Engine::FormatArg> args(values.begin(), values.end());
    try {
        return Engine::FormatTextArgs(origin, args);
    } catch (const Engine::FormatError&) {
        return std::string(origin);
    }
}

std::string TrFormat(std::string_view key, const std::vector<std::string>& values) {
    return TryFormat(Tr(key), values);
}

}  // namespace Velkar::ScreenTexts
