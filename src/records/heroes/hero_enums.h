// Enumerations of heroes: faction, rarity grade, attack kinds, sex and reach.
#pragma once

#include "records/core/record_types.h"

namespace Velkar {

enum class RaceCharacterType {
    Unknown = -1,
    Machine = 0,
    Beast = 1,
    Human = 2,
    Transcended = 3,
    Immortal = 4
};
// The macro knows only the names passed to it, so a new race has to be added both above and here.
VELKAR_ENUM(RaceCharacterType, Unknown, Machine, Beast, Human, Transcended, Immortal)
VELKAR_EXACT_ENUM_JSON(RaceCharacterType)

enum class RarityCharacter {
    Unknown = -1,
    // From Rare on, an odd value is the plain grade and the next even one its P grade: Elite 3,
    // EliteP 4. Common has none. Inserting a grade would shift this pairing.
    Common = 0,
    Rare = 1,
    RareP = 2,
    Elite = 3,
    EliteP = 4,
    Legendary = 5,
    LegendaryP = 6,
    Mythic = 7,
    MythicP = 8,
    Ascended = 9,
    AscendedP = 10,
};
VELKAR_ENUM(RarityCharacter, Unknown, Common, Rare, RareP, Elite, EliteP, Legendary, LegendaryP,
            Mythic, MythicP, Ascended, AscendedP)
VELKAR_EXACT_ENUM_JSON(RarityCharacter)

enum class TypeAttack {
    Slash = 0,
    Blunt = 1,
    Pierce = 2,
    Magic = 3,
    Physic = 4,
    Effect = 5,
    Special = 6
};
VELKAR_ENUM(TypeAttack, Slash, Blunt, Pierce, Magic, Physic, Effect, Special)

enum class Sex { Male = 0, Female = 1 };
VELKAR_ENUM(Sex, Male, Female)

enum class RangeType { Unknown = -1, Close = 0, Far = 1 };
VELKAR_ENUM(RangeType, Unknown, Close, Far)
VELKAR_EXACT_ENUM_JSON(RangeType)

enum class TeamBuffCondition { SameRace = 0, Transcended = 1, FullHouse = 2 };
// Transcended is 1 here but 3 in RaceCharacterType, and SameRace is 0 here but 1 in
// StarUpgradeRequireType, so convert by name, not by number.
VELKAR_ENUM(TeamBuffCondition, SameRace, Transcended, FullHouse)

enum class StarUpgradeRequireType { SameId = 0, SameRace = 1 };
VELKAR_ENUM(StarUpgradeRequireType, SameId, SameRace)

// Races of a configuration cell joined by ";".
struct ListRaceCharacter : std::vector<RaceCharacterType> {
    using std::vector<RaceCharacterType>::vector;
};

// The list is a type of its own, so its JSON form leaves a plain vector of races alone.
VELKAR_CUSTOM_JSON(ListRaceCharacter)

}  // namespace Velkar
