// The symbols of the summon groups and of the factions a faction summon offers, shown on the
// banner and its cell while they have no art of their own.
#pragma once

#include <string_view>

#include "records/heroes/hero_enums.h"

namespace Velkar {

struct SummonEmblem {
    std::string_view sprite;  // The cell's sprite name.
    std::string_view glyph;
};

// None of them is the picture of an item: beside the prices and the bag, a banner must not read
// as the currency or material it shows.
inline constexpr SummonEmblem kSummonEmblems[] = {
    {"gacha_small_all", "🌌"},     {"gacha_small_friend", "👥"}, {"gacha_small_empowered", "☄️"},
    {"gacha_small_faction", "🎌"}, {"gacha_small_human", "🏛️"},  {"gacha_small_beast", "🐯"},
    {"gacha_small_machine", "🔧"},
};

// The emblem of a cell's sprite; a sprite without one of its own shows the faction emblem.
constexpr std::string_view SummonEmblemOf(std::string_view sprite) {
    for (const SummonEmblem& emblem : kSummonEmblems)
        if (emblem.sprite == sprite) return emblem.glyph;
    return "🎌";
}

// The emblem of a faction wherever the summons show one (the hall's banner, the faction change,
// the reveal), the same as the faction's own icon, so that one faction never reads as two.
constexpr std::string_view RaceEmblem(RaceCharacterType race) {
    switch (race) {
        case RaceCharacterType::Human:
            return SummonEmblemOf("gacha_small_human");
        case RaceCharacterType::Beast:
            return SummonEmblemOf("gacha_small_beast");
        case RaceCharacterType::Machine:
            return SummonEmblemOf("gacha_small_machine");
        case RaceCharacterType::Transcended:
            return "🕊️";
        case RaceCharacterType::Immortal:
            return "🔥";
        default:
            return "☀️";
    }
}

}  // namespace Velkar
