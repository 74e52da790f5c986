// The orders of every hero list the player can sort, the star-upgrade list order and the order
// of maze relics.
#pragma once

#include <string>
#include <vector>

#include "engine/json/record.h"

namespace Velkar {

struct CharacterInfo;
struct InventoryCharacterCard;

enum class SortStyle { Power = 0, Rarity = 1, Totem = 2 };

using CharacterCardList = std::vector<Engine::Ref<InventoryCharacterCard>>;
using CharacterInfoRefList = std::vector<Engine::Ref<CharacterInfo>>;

// Stable orders: heroes whose keys are all equal keep their input order. Heroes whose kind has
// no active configuration row are left out. Any style number other than 0 to 2 selects the
// fallback order (star, level, race and power).
class Sorter {
public:
    static CharacterCardList SortInventoryCharacterCard(const CharacterCardList& cards,
                                                        SortStyle sortStyle);
    static CharacterCardList SortInventoryCharacterCard(const CharacterCardList& cards,
                                                        int sortStyle);
    static CharacterInfoRefList SortInventoryCharacterCard(const CharacterInfoRefList& cards,
                                                           SortStyle sortStyle);
    static CharacterInfoRefList SortInventoryCharacterCard(const CharacterInfoRefList& cards,
                                                           int sortStyle);
    // Relic ids by the rank of their rarity (Legendary, Elite, Rare, anything else), then id.
    static std::vector<std::string> SortRelic(const std::vector<std::string>& relics);
    // Rarity names by the same rank; equal ranks keep their order.
    static std::vector<std::string> SortRarityRelic(const std::vector<std::string>& raritys);
};

// The order of the star-upgrade list: heroes ready to ascend first, then star, level, race and
// power, all descending.
class AlstarCharactorCardSort {
public:
    // Negative puts x first. A hero whose kind has no configuration row compares equal to
    // everything (and is logged), so this alone is no ordering to sort with: use Sort.
    static int Compare(const InventoryCharacterCard* x, const InventoryCharacterCard* y);
    // Sorts in that order. Heroes without a configuration row go last in their input order, so
    // the comparison the sort sees is a true ordering.
    static void Sort(CharacterCardList& cards);
};

}  // namespace Velkar
