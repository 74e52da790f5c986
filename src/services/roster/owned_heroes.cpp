/*
 * Reads hero cards out of the signed-in player's save. The list and the lookup ask
 * GameData::TrySave on each call and give an empty result when there is no save or no inventory.
 * What they return refers to the save's own records, so a caller who wants to alter a card without
 * touching the save takes a Copy first.
 */
#include "services/roster/owned_heroes.h"

#include "core/state/game_data.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/heroes/hero_save.h"

namespace Velkar {

std::vector<Engine::Ref<InventoryCharacterCard>> OwnedHeroes::GetAllCharacterCards() {
    std::vector<Engine::Ref<InventoryCharacterCard>> cards;
    const User* save = GameData::TrySave();
    if (!save || !save->inventory) return cards;
    cards.reserve(save->inventory->characterCards.Size());
    for (const auto& entry : save->inventory->characterCards) {
        // Entries that hold no card are dropped, so the list can be shorter than the size
        // reserved.
        if (entry.second) cards.push_back(entry.second);
    }
    return cards;
}

Engine::Ref<InventoryCharacterCard> OwnedHeroes::Find(const std::string& genId) {
    const User* save = GameData::TrySave();
    if (!save || !save->inventory || genId.empty()) return {};
    const auto* card = save->inventory->characterCards.Find(genId);
    return card ? *card : Engine::Ref<InventoryCharacterCard>();
}

Engine::Ref<InventoryCharacterCard> OwnedHeroes::Copy(const InventoryCharacterCard& card) {
    auto copy = Engine::MakeRef<InventoryCharacterCard>(card);
    copy->sortAccension = 0;
    return copy;
}

std::string OwnedHeroes::Name(const InventoryCharacterCard& card) {
    return card.genId + "-" + card.characterId;
}

std::string OwnedHeroes::ToString(const InventoryCharacterCard& card) {
    return Name(card) + " star: " + std::to_string(card.star) +
           " lv: " + std::to_string(card.level);
}

}  // namespace Velkar
