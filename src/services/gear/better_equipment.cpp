/*
 * Looks for unworn gear that beats what a hero wears and writes the chosen gen ids into the hero's
 * equipment list. A search sorts the free pieces best first, splits them into one bucket per type
 * for the hero, and compares one candidate per type with the worn piece. CheckCharacterReddot runs
 * this for the totem's heroes and stores the results until something marks them stale.
 * EquipNewPower uses the stored results or searches again for a single hero. Since suggestions
 * reserve nothing, two heroes can be offered the same piece, and stored ones are checked again
 * before use.
 */
#include "services/gear/better_equipment.h"

#include <algorithm>
#include <optional>
#include <set>
#include <unordered_map>

#include "core/events/events.h"
#include "core/state/game_data.h"
#include "core/util/collections.h"
#include "net/request/server_manager.h"
#include "records/boot/account_save.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_config.h"
#include "records/equipment/equipment_save.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "services/gear/equipment_utils.h"
#include "services/power/combat_power.h"

namespace Velkar {

namespace {

using CurrentByType = Engine::OrderedMap<EquipType, Engine::Ref<InventoryEquipmentCard>>;
using PieceList = CheckCharacterHaveNewEquipmentSingleton::PieceList;
using Buckets = std::vector<std::pair<EquipType, PieceList>>;

// Buckets are made from this list, so a type left out of it would never be suggested. The order is
// also the order in which types are examined.
constexpr EquipType kTypeOrder[] = {EquipType::Weapon, EquipType::Headgear, EquipType::Signature,
                                    EquipType::Armor,  EquipType::Jewelry,  EquipType::Artifact};

// Null when there is no save or the save has no inventory; callers test for it before use.
InventoryData* Inventory() {
    User* save = GameData::TrySave();
    return save && save->inventory ? save->inventory.Get() : nullptr;
}

const FollowerCharacter& HeroRow(const InventoryCharacterCard& hero) {
    const auto* row = GameData::Config().FollowerCharacterRef.Find(hero.characterId);
    if (!row || !*row) throw std::out_of_range("no hero definition " + hero.characterId);
    return **row;
}

// The hero's attack distance decides the range its gear must have. The result serves both as the
// bucket filter and as part of the cache key, and the two must agree.
RangeType SuggestionRange(const InventoryCharacterCard& hero) {
    return RangeOfDistance(HeroRow(hero).distanceAttack);
}

// What the heroes list and what the main character wears.
std::set<std::string> WornGenIds() {
    std::set<std::string> worn;
    if (InventoryData* inventory = Inventory()) {
        // Covers every hero card, not just those checked for the red dot, so a piece on a benched
        // hero is not free. Unfilled places may add an empty string to the set.
        for (const auto& entry : inventory->characterCards)
            if (entry.second)
                for (const std::string& id : entry.second->equipments) worn.insert(id);
        if (const auto& main = inventory->mainCharacter)
            worn.insert({main->weaponInventoryId, main->armorInventoryId, main->headGearInventoryId,
                         main->trinketInventoryId});
    }
    return worn;
}

// Free pieces, best first: bound to any hero, rarity, with a faction, level, later gen id.
PieceList OrderedFreePieces() {
    PieceList free;
    InventoryData* inventory = Inventory();
    if (!inventory) return free;
    const std::set<std::string> worn = WornGenIds();
    for (const auto& entry : inventory->equipmentCards)
        if (entry.second && !worn.contains(entry.second->genId)) free.push_back(entry.second);
    // The order carries the choice, because FindEquipmentStronger starts from the first piece of a
    // bucket. A hero-bound piece of low rarity comes before an unbound one of the highest rarity;
    // level counts only when binding, rarity and having a faction are equal.
    Utilities::StableSort(free, [](const auto& a, const auto& b) {
        const bool boundA = !a->bonusHero.empty(), boundB = !b->bonusHero.empty();
        if (boundA != boundB) return boundA;
        const auto ra = EquipmentUtils::Config(a->equipmentId).rarity;
        const auto rb = EquipmentUtils::Config(b->equipmentId).rarity;
        if (ra != rb) return ra > rb;
        const bool factionA = a->bonusFaction != RaceCharacterType::Unknown;
        const bool factionB = b->bonusFaction != RaceCharacterType::Unknown;
        if (factionA != factionB) return factionA;
        if (a->level != b->level) return a->level > b->level;
        return a->genId > b->genId;
    });
    return free;
}

// Drops pieces bound to another hero and pieces of another range. The rest are appended in the
// order they come, so each bucket stays sorted best first.
Buckets BucketsFor(const InventoryCharacterCard& hero, const PieceList& freePieces) {
    const RangeType range = SuggestionRange(hero);
    Buckets buckets;
    for (EquipType type : kTypeOrder) buckets.emplace_back(type, PieceList{});
    for (const auto& piece : freePieces) {
        if (!piece->bonusHero.empty() && piece->bonusHero != hero.characterId) continue;
        const EquipmentConfigP3& row = EquipmentUtils::Config(piece->equipmentId);
        if (row.range != range) continue;
        for (auto& [type, bucket] : buckets)
            if (type == row.typeEquip) bucket.push_back(piece);
    }
    return buckets;
}

CurrentByType CurrentPieces(const InventoryCharacterCard& hero) {
    CurrentByType current;
    InventoryData* inventory = Inventory();
    if (!inventory) return current;
    // Worn pieces are keyed by their configured type, not by their place in the list, so the list
    // needs no fixed order. Empty places and ids the inventory no longer holds are skipped.
    for (const std::string& id : hero.equipments) {
        if (id.empty()) continue;
        const auto* owned = inventory->equipmentCards.Find(id);
        if (!owned || !*owned) continue;
        current.Set(EquipmentUtils::Config((*owned)->equipmentId).typeEquip, *owned);
    }
    return current;
}

// Yields at most one gen id per type; a type with no free piece, or none that beats the worn one,
// gets no entry.
CheckCharacterHaveNewEquipmentSingleton::Suggestions Suggest(const InventoryCharacterCard& hero,
                                                             const Buckets& buckets) {
    CheckCharacterHaveNewEquipmentSingleton::Suggestions found;
    const CurrentByType current = CurrentPieces(hero);
    for (const auto& [type, bucket] : buckets) {
        if (bucket.empty()) continue;
        if (auto better = CheckCharacterHaveNewEquipmentSingleton::FindEquipmentStronger(
                hero.characterId, current, type, bucket))
            found.Set(EquipmentUtils::Config(better->equipmentId).typeEquip, better->genId);
    }
    return found;
}

}  // namespace

void CheckCharacterHaveNewEquipmentSingleton::OnAllSingleTonInitCompleted() {
    ISingletonIngameHandler::OnAllSingleTonInitCompleted();
    EventObsever::Instance().RegisterEvent<EventNewHero>(this);
    EventObsever::Instance().RegisterEvent<EventLostHero>(this);
    // Without a server manager at this point no reward callback is connected, and the suggestions
    // are then marked stale through the other paths only.
    if (ServerManager::HasInstance())
        rewarded =
            ServerManager::Instance().OnEquipmentsRewarded.Connect([this] { NeedReCheckReddot(); });
}

void CheckCharacterHaveNewEquipmentSingleton::OnDispose() {
    ISingletonIngameHandler::OnDispose();
    EventObsever::Instance().UnRegisterEvent<EventNewHero>(this);
    EventObsever::Instance().UnRegisterEvent<EventLostHero>(this);
    // The callback captures this, so its connection is given up together with the two event
    // registrations.
    rewarded = {};
}

void CheckCharacterHaveNewEquipmentSingleton::OnEvent(const EventBase& eventBase) {
    if (eventBase.Id == EventEnum::NewHero || eventBase.Id == EventEnum::LostHero)
        NeedReCheckReddot();
}

void CheckCharacterHaveNewEquipmentSingleton::CheckCharacterReddot() {
    // Callers may ask often: the whole search runs only after something has marked the suggestions
    // stale.
    if (!needCheckReddot) return;
    Engine::OrderedMap<std::string, Suggestions> result;
    InventoryData* inventory = Inventory();
    const User* save = GameData::TrySave();
    if (inventory && save && save->totem) {
        const PieceList freePieces = OrderedFreePieces();
        // A hero can be in both the main list and a totem slot. It is then searched twice, but the
        // result is keyed by gen id, so it still has one entry.
        std::vector<std::string> checked = save->totem->mainHeroList;
        for (const auto& slot : save->totem->totemSlotList)
            if (slot && !slot->characterCardId.empty() &&
                inventory->characterCards.Contains(slot->characterCardId))
                checked.push_back(slot->characterCardId);
        std::unordered_map<std::string, Buckets> cache;
        for (const std::string& genId : checked) {
            const auto* found = inventory->characterCards.Find(genId);
            // Ids from the main list were not checked against the inventory, unlike the slot ids
            // above, so a hero that is gone is skipped here.
            if (!found || !*found) continue;
            const InventoryCharacterCard& hero = **found;
            // Bucket contents depend only on the character id and the range, so two cards of the
            // same character share one set of buckets. What each card wears is compared later, in
            // Suggest.
            const std::string key =
                hero.characterId + "_" + Engine::EnumName(SuggestionRange(hero));
            auto bucket = cache.find(key);
            if (bucket == cache.end())
                bucket = cache.emplace(key, BucketsFor(hero, freePieces)).first;
            Suggestions suggestions = Suggest(hero, bucket->second);
            if (!suggestions.Empty()) result.Set(genId, std::move(suggestions));
        }
    }
    // Cleared even when there was no inventory or totem; the empty result then stands until the
    // next NeedReCheckReddot.
    needCheckReddot = false;
    currentcurrentEquipmentvailable = std::move(result);
}

bool CheckCharacterHaveNewEquipmentSingleton::HaveReddot() {
    CheckCharacterReddot();
    return HaveAnyReddot();
}

bool CheckCharacterHaveNewEquipmentSingleton::HaveEquipNewPower(
    std::string_view characterGenId) const {
    if (characterGenId.empty()) return false;
    const Suggestions* found = currentcurrentEquipmentvailable.Find(std::string(characterGenId));
    return found && !found->Empty();
}

bool CheckCharacterHaveNewEquipmentSingleton::EquipNewPower(
    InventoryCharacterCard& inventoryCharacter) {
    const Suggestions* stored = currentcurrentEquipmentvailable.Find(inventoryCharacter.genId);
    if (stored && !stored->Empty()) {
        // A stored suggestion may have been taken by another hero since it was computed.
        Suggestions stillFree;
        // A piece this hero already wears counts as available. Repeating the tap therefore passes
        // the check, finds each id in its place and returns false.
        const std::set<std::string> mine(inventoryCharacter.equipments.begin(),
                                         inventoryCharacter.equipments.end());
        const std::set<std::string> worn = WornGenIds();
        for (const auto& entry : *stored)
            if (!worn.contains(entry.second) || mine.contains(entry.second))
                stillFree.Set(entry.first, entry.second);
        // All or nothing: if one of three stored pieces now sits on another hero, the sizes are 2
        // and 3, the stored set is marked stale and a fresh search replaces all three.
        if (stillFree.Size() == stored->Size())
            return EquipNewEquipments(inventoryCharacter, stillFree);
        NeedReCheckReddot();
    }
    return CheckNewcurrentEquipmenttCharacter(inventoryCharacter);
}

bool CheckCharacterHaveNewEquipmentSingleton::CheckNewcurrentEquipmenttCharacter(
    InventoryCharacterCard& inventoryCharacter) {
    InventoryData* inventory = Inventory();
    if (!inventory || !inventory->characterCards.Contains(inventoryCharacter.genId)) return false;
    // Searches for this hero alone and does not touch the stored suggestions, so other heroes'
    // entries stay as they were.
    const Suggestions found =
        Suggest(inventoryCharacter, BucketsFor(inventoryCharacter, OrderedFreePieces()));
    return EquipNewEquipments(inventoryCharacter, found);
}

bool CheckCharacterHaveNewEquipmentSingleton::EquipNewEquipments(
    InventoryCharacterCard& inventoryCharacter, const Suggestions& result) {
    bool changed = false;
    auto& list = inventoryCharacter.equipments;
    for (const auto& [type, genId] : result) {
        std::optional<std::size_t> at;
        // Read anew on each pass, because the previous pass may have changed the list. With {"a",
        // ""} where "a" is a weapon, suggesting weapon "b" and armor "c" puts "b" over "a" and "c"
        // into the empty place; a further type would be appended.
        const CurrentByType current = CurrentPieces(inventoryCharacter);
        if (const auto* piece = current.Find(type)) {
            const auto found = std::find(list.begin(), list.end(), (*piece)->genId);
            if (found != list.end()) at = static_cast<std::size_t>(found - list.begin());
        }
        if (!at) {
            const auto empty = std::find(list.begin(), list.end(), std::string());
            if (empty != list.end()) at = static_cast<std::size_t>(empty - list.begin());
        }
        if (!at) {
            list.push_back(genId);
            changed = true;
            continue;
        }
        if (list[*at] != genId) changed = true;
        list[*at] = genId;
    }
    return changed;
}

Engine::Ref<InventoryEquipmentCard> CheckCharacterHaveNewEquipmentSingleton::FindEquipmentStronger(
    std::string_view characterId, const CurrentByType& dictCurrentEquip, EquipType type,
    const PieceList& equipmemtsToCheck) {
    if (equipmemtsToCheck.empty()) return {};
    auto candidate = equipmemtsToCheck.front();
    // A piece bound to this hero is preferred wherever it stands in the list, so the choice holds
    // even for a list that was not sorted beforehand.
    for (const auto& piece : equipmemtsToCheck) {
        if (piece->bonusHero == characterId) {
            candidate = piece;
            break;
        }
    }
    const auto* current = dictCurrentEquip.Find(type);
    // With nothing worn in this type, the candidate wins without a comparison.
    if (!current || !*current) return candidate;
    const auto* heroRow = GameData::Config().FollowerCharacterRef.Find(std::string(characterId));
    const RaceCharacterType faction =
        heroRow && *heroRow ? (*heroRow)->race : RaceCharacterType::Unknown;
    // Only the one candidate is compared; if it does not beat the worn piece, the rest of the
    // bucket is not tried.
    if (IsNextEquipmentStronger(
            *candidate, **current, EquipmentUtils::Config(candidate->equipmentId),
            EquipmentUtils::Config((*current)->equipmentId), faction, characterId))
        return candidate;
    return {};
}

bool CheckCharacterHaveNewEquipmentSingleton::IsNextEquipmentStronger(
    const InventoryEquipmentCard& nextEquipment, const InventoryEquipmentCard& currentEquipment,
    const EquipmentConfigP3& nextEquipmentConfig, const EquipmentConfigP3& currentEquipmentConfig,
    RaceCharacterType factionId, std::string_view characterId) {
    const bool nextBound = nextEquipment.bonusHero == characterId;
    const bool currentBound = currentEquipment.bonusHero == characterId;
    const auto nextRarity = nextEquipmentConfig.rarity;
    const auto currentRarity = currentEquipmentConfig.rarity;
    // Binding outranks the rest: a bound piece replaces an unbound one even of higher rarity.
    // Between two bound pieces only a higher rarity wins, and level is ignored.
    if (nextBound) return !currentBound || nextRarity > currentRarity;
    if (currentBound) return false;
    if (nextRarity < currentRarity) return false;
    // A worn piece of the hero's faction gives way only to higher rarity, so at equal rarity a
    // level 50 piece does not replace it at level 1.
    if (currentEquipment.bonusFaction == factionId) return nextRarity > currentRarity;
    // Rarity is at least equal here. At equal rarity, a matching faction wins at any level;
    // otherwise level 5 beats level 3, and level 3 against level 3 keeps the worn piece.
    return nextEquipment.bonusFaction == factionId || nextRarity > currentRarity ||
           nextEquipment.level > currentEquipment.level;
}

}  // namespace Velkar
