#include "screens/common/label_text.h"

#include "screens/common/screen_texts.h"

namespace Velkar::ScreenTexts {

namespace {
// The language's way of writing "{0}:"; where no table answers (no interface running, a table
// without the key), the English form.
constexpr std::string_view kColonKey = "STRING_LABEL_COLON";
}  // namespace

std::string WithColon(std::string_view label) {
    const std::string pattern = Tr(kColonKey);
    if (pattern.find("{0}") == std::string::npos) return std::string(label) + ":";
    return TryFormat(pattern, {std::string(label)});
}

std::string Labelled(std::string_view key, std::string_view value) {
    return WithColon(Tr(key)) + " " + std::string(value);
}

}  // namespace Velkar::ScreenTexts
