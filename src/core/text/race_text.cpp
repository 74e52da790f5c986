/*
 * Builds a people's translated name from its enum name and wraps it in a colour tag when the
 * configuration has a colour for it.
 */
#include "core/text/race_text.h"

#include <algorithm>
#include <cctype>

#include "core/state/game_data.h"
#include "engine/json/record.h"
#include "engine/ui/core/translate.h"
#include "records/core/config_all.h"
#include "records/heroes/hero_config.h"

namespace Velkar {

std::string LocalizationUtilitites::GetNameText(RaceCharacterType race) {
    std::string key = "STRING_RACE_" + Engine::EnumName(race);
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return Engine::Translate(key);
}

std::string RaceCharacterUtil::GetTextWithColor(RaceCharacterType race) const {
    const std::string name = LocalizationUtilitites::GetNameText(race);
    const auto* config = GameData::TryConfig();
    const auto* row = config ? config->RaceCharacterConfigRef.Find(race) : nullptr;
    // No configuration, no row and an empty row all end in the bare name.
    if (!row || !*row) return name;
    return "<color=#" + (*row)->color + ">" + name + "</color>";
}

}  // namespace Velkar
