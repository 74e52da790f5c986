// The coloured name of a people, as hero cards, filters and team buffs show it.
#pragma once

#include <string>

#include "core/registry/ingame_registry.h"
#include "records/heroes/hero_enums.h"

namespace Velkar {

class RaceCharacterUtil : public SingletonIngameHandler<RaceCharacterUtil> {
public:
    // The translated name wrapped in "<color=#...>" with the people's colour of the
    // configuration; the bare name when the people has no row.
    std::string GetTextWithColor(RaceCharacterType race) const;
};

namespace LocalizationUtilitites {
// The translated name of a people: the text key "STRING_RACE_" and its name in capitals.
std::string GetNameText(RaceCharacterType race);
}  // namespace LocalizationUtilitites

}  // namespace Velkar
