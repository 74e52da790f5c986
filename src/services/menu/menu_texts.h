// Texts the main menu writes often: translations, formats and the unlock requirement of a
// feature.
#pragma once

#include <string>
#include <string_view>

#include "engine/text/format.h"
#include "screens/common/screen_texts.h"

namespace Velkar::MenuTexts {

using ScreenTexts::Tr;

template <class... Args>
std::string TrFormat(std::string_view key, const Args&... args) {
    return Engine::FormatText(Tr(key), args...);
}

// "Clear stage 1-7 to unlock" for a feature whose requirement is stage 1008: the stage to clear
// is the one before the required stage.
std::string UnlockTextOfStage(int requireAreaStage);
// "Clear stage 3-9 to unlock." for stage 3010: the stage to complete before `requireAreaStage`,
// in the words of the localisation's unlock text, readable without its service.
std::string UnlockTextToComplete(int requireAreaStage);
// The requirement of a feature's unlock row; empty when the feature has no row.
std::string UnlockTextOfFeature(std::string_view feature);

}  // namespace Velkar::MenuTexts
