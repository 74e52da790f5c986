/*
 * Orders hero lists and relic lists by precomputed keys. Each hero overload turns its items into
 * Keys records, leaves out the ones it can't place, and hands both to OrderByKeys, which sorts the
 * records and copies the items out by index. The style number has to mean the same in the code
 * that fills the keys and in KeysBefore, which decides the fields that are compared. The
 * star-upgrade sort fills the same records but compares them itself.
 */
#include "services/roster/sorter.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <tuple>

#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "records/core/config_all.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "records/maze/maze_config.h"
#include "services/battle_model/character_info.h"
#include "services/power/combat_power.h"

namespace Velkar {

namespace {

constexpr std::string_view kActiveFlag = "Active";

// Gives null in three cases that callers don't tell apart: no configuration is loaded, the id is
// unknown, or the entry found holds no row.
const FollowerCharacter* RowOf(const std::string& characterId) {
    const ConfigAll* config = GameData::TryConfig();
    if (!config) return nullptr;
    const auto* found = config->FollowerCharacterRef.Find(characterId);
    return found ? found->TryGet() : nullptr;
}

const FollowerCharacter* ActiveRowOf(const std::string& characterId) {
    const FollowerCharacter* row = RowOf(characterId);
    return row && row->flag == kActiveFlag ? row : nullptr;
}

// The enum's numeric value is the sort key, so renumbering the races changes the order of the
// lists.
int RaceKey(const FollowerCharacter& row) {
    return static_cast<int>(row.race);
}

// Sort keys of one hero, each looked up once per call. Descending keys are stored negated, so
// that every key sorts ascending.
struct Keys {
    // Position in the list the key was built from. It leads back to the item and also breaks ties.
    size_t index = 0;
    std::int64_t k0 = 0;
    std::int64_t k1 = 0;
    std::int64_t k2 = 0;
    std::int64_t k3 = 0;
    std::int64_t k4 = 0;
    std::string text0;
    std::string text1;
};

// Compares just the fields its style names, so a field that is filled but not listed here has no
// effect. For example, text1 is ignored under the default case.
bool KeysBefore(const Keys& a, const Keys& b, int style) {
    switch (style) {
        case 2:  // level, simple power, id, created, genId
            return std::tie(a.k0, a.k1, a.text0, a.k2, a.text1) <
                   std::tie(b.k0, b.k1, b.text0, b.k2, b.text1);
        case 1:  // star, level, race, power, genId
            return std::tie(a.k0, a.k1, a.k2, a.k3, a.text1) <
                   std::tie(b.k0, b.k1, b.k2, b.k3, b.text1);
        default:
            return std::tie(a.k0, a.k1, a.k2, a.k3) < std::tie(b.k0, b.k1, b.k2, b.k3);
    }
}

// Ties fall back to the input position, which keeps the order stable.
template <class T>
std::vector<T> OrderByKeys(const std::vector<T>& items, std::vector<Keys>& keys, int style) {
    // std::sort gives no promise about equal elements, hence the index as the last word: with
    // equal keys, the item from position 3 stays ahead of the one from position 5.
    std::sort(keys.begin(), keys.end(), [style](const Keys& a, const Keys& b) {
        if (KeysBefore(a, b, style)) return true;
        if (KeysBefore(b, a, style)) return false;
        return a.index < b.index;
    });
    std::vector<T> sorted;
    sorted.reserve(keys.size());
    for (const Keys& key : keys) sorted.push_back(items[key.index]);
    return sorted;
}

// A hero the calculator can rate through the inventory uses the figure of the owned card. For
// others the power is worked out from the description itself.
std::int64_t PowerOfDescription(const CharacterInfo& hero) {
    if (CalculatorCombatPower::CancalcualtorCombatPowerFollowerInventory(hero.GenId))
        return CalculatorCombatPower::CalculatorCombatPowerFollowerInventory(hero.GenId);
    return CalculatorCombatPower::CalculatorCombatPowerFollower(hero, nullptr);
}

int RelicRank(const std::string& rarity) {
    if (rarity == "Legendary") return 3;
    if (rarity == "Elite") return 2;
    if (rarity == "Rare") return 1;
    return 0;
}

}  // namespace

CharacterCardList Sorter::SortInventoryCharacterCard(const CharacterCardList& cards,
                                                     SortStyle sortStyle) {
    return SortInventoryCharacterCard(cards, static_cast<int>(sortStyle));
}

CharacterCardList Sorter::SortInventoryCharacterCard(const CharacterCardList& cards,
                                                     int sortStyle) {
    // Cards that are null or have no active row get no key, and OrderByKeys walks the keys, so
    // these cards are missing from the result.
    std::vector<Keys> keys;
    keys.reserve(cards.size());
    for (size_t i = 0; i < cards.size(); ++i) {
        const InventoryCharacterCard* card = cards[i].TryGet();
        if (!card) continue;
        const FollowerCharacter* row = ActiveRowOf(card->characterId);
        if (!row) continue;
        // This is the position in `cards`, not in `keys`; the two drift apart as soon as a card is
        // skipped.
        Keys key{.index = i};
        // Wrapped in a lambda so that style 2, which doesn't compare this figure, doesn't pay for
        // computing it.
        const auto power = [&] {
            return CalculatorCombatPower::CalculatorCombatPowerFollowerInventory(card->genId);
        };
        switch (sortStyle) {
            case 0:
                key.k0 = -power();
                key.k1 = -card->star;
                key.k2 = -card->level;
                key.k3 = -RaceKey(*row);
                break;
            case 2:
                key.k0 = -card->level;
                key.k1 =
                    -CalculatorCombatPower::CalculatorSimpleCombatPowerFollower(card->characterId);
                key.text0 = card->characterId;
                // Not negated, unlike level and power, so among cards equal so far the smaller
                // creation value comes first.
                key.k2 = card->createdAt;
                key.text1 = card->genId;
                break;
            // Serves style 1 and unknown styles. Two five-star cards at levels 80 and 60 get k0 =
            // -5 and k1 = -80 and -60; since -80 is smaller, level 80 comes first.
            default:
                key.k0 = -card->star;
                key.k1 = -card->level;
                key.k2 = -RaceKey(*row);
                key.k3 = -power();
                if (sortStyle == 1) key.text1 = card->genId;
                break;
        }
        keys.push_back(std::move(key));
    }
    return OrderByKeys(cards, keys, sortStyle);
}

CharacterInfoRefList Sorter::SortInventoryCharacterCard(const CharacterInfoRefList& cards,
                                                        SortStyle sortStyle) {
    return SortInventoryCharacterCard(cards, static_cast<int>(sortStyle));
}

CharacterInfoRefList Sorter::SortInventoryCharacterCard(const CharacterInfoRefList& cards,
                                                        int sortStyle) {
    std::vector<Keys> keys;
    keys.reserve(cards.size());
    for (size_t i = 0; i < cards.size(); ++i) {
        const CharacterInfo* hero = cards[i].TryGet();
        if (!hero) continue;
        const FollowerCharacter* row = ActiveRowOf(hero->CharacterId);
        if (!row) continue;
        Keys key{.index = i};
        switch (sortStyle) {
            case 0:
                key.k0 = -PowerOfDescription(*hero);
                key.k1 = -hero->Star;
                key.k2 = -hero->Level;
                key.k3 = -RaceKey(*row);
                break;
            case 1:
                key.k0 = -hero->Star;
                key.k1 = -hero->Level;
                key.k2 = -RaceKey(*row);
                key.k3 = -PowerOfDescription(*hero);
                break;
            // k2 and text1 keep their defaults here, so two descriptions with equal level, power
            // and id compare equal and keep their input order.
            case 2:
                key.k0 = -hero->Level;
                key.k1 =
                    -CalculatorCombatPower::CalculatorSimpleCombatPowerFollower(hero->CharacterId);
                key.text0 = hero->CharacterId;
                break;
            // k3 stays 0 here, so heroes equal in star, level and race keep their input order
            // whatever their power.
            default:
                key.k0 = -hero->Star;
                key.k1 = -hero->Level;
                key.k2 = -RaceKey(*row);
                break;
        }
        keys.push_back(std::move(key));
    }
    // The description orders have no genId key; style 1 compares like the fallback here.
    return OrderByKeys(cards, keys, sortStyle == 2 ? 2 : 0);
}

std::vector<std::string> Sorter::SortRelic(const std::vector<std::string>& relics) {
    const ConfigAll* config = GameData::TryConfig();
    std::vector<std::tuple<int, std::string, size_t>> ranked;
    ranked.reserve(relics.size());
    for (const std::string& id : relics) {
        int rank = 0;
        if (config) {
            if (const auto* row = config->MazeRelicsRef.Find(id); row && *row)
                rank = RelicRank((*row)->rarity);
        }
        // The current size is the position of the id being added and makes entries of duplicate
        // ids distinct. Without a configuration every rank is 0 and the order is by id alone.
        ranked.emplace_back(-rank, id, ranked.size());
    }
    std::sort(ranked.begin(), ranked.end());
    std::vector<std::string> sorted;
    sorted.reserve(ranked.size());
    for (auto& entry : ranked) sorted.push_back(std::move(std::get<1>(entry)));
    return sorted;
}

std::vector<std::string> Sorter::SortRarityRelic(const std::vector<std::string>& raritys) {
    std::vector<std::pair<int, size_t>> ranked;
    // The names "Rare", "Legendary", "Rare" give (-1,0), (-3,1), (-1,2), which sort to positions
    // 1, 0, 2.
    for (size_t i = 0; i < raritys.size(); ++i) ranked.emplace_back(-RelicRank(raritys[i]), i);
    std::sort(ranked.begin(), ranked.end());
    std::vector<std::string> sorted;
    sorted.reserve(ranked.size());
    for (const auto& entry : ranked) sorted.push_back(raritys[entry.second]);
    return sorted;
}

int AlstarCharactorCardSort::Compare(const InventoryCharacterCard* x,
                                     const InventoryCharacterCard* y) {
    if (!x) return -1;
    if (!y) return 1;
    const FollowerCharacter* rowX = RowOf(x->characterId);
    const FollowerCharacter* rowY = RowOf(y->characterId);
    if (!rowX || !rowY) {
        LogWarning(Engine::LogChannel::General, "no hero configuration for {}",
                   !rowX ? x->characterId : y->characterId);
        return 0;
    }
    // Gives -1 when the first value is larger, which puts x first. A result of 0 is false in the
    // conditions below, so the comparison moves on to the next key.
    const auto descending = [](auto a, auto b) { return a > b ? -1 : (a < b ? 1 : 0); };
    if (const int c = descending(x->sortAccension, y->sortAccension)) return c;
    if (const int c = descending(x->star, y->star)) return c;
    if (const int c = descending(x->level, y->level)) return c;
    if (const int c = descending(RaceKey(*rowX), RaceKey(*rowY))) return c;
    return descending(CalculatorCombatPower::CalculatorCombatPowerFollowerInventory(x->genId),
                      CalculatorCombatPower::CalculatorCombatPowerFollowerInventory(y->genId));
}

// Splits the list into null entries, cards with a row and cards without one, sorts the middle
// group, and joins them again in that order. The row and the power are looked up while the keys
// are built, not in each comparison.
void AlstarCharactorCardSort::Sort(CharacterCardList& cards) {
    CharacterCardList empty;
    CharacterCardList known;
    CharacterCardList unknown;
    std::vector<Keys> keys;
    for (const auto& card : cards) {
        if (!card) {
            empty.push_back(card);
            continue;
        }
        const FollowerCharacter* row = RowOf(card->characterId);
        if (!row) {
            LogWarning(Engine::LogChannel::General, "no hero configuration for {}",
                       card->characterId);
            unknown.push_back(card);
            continue;
        }
        // Counts within `known`, so it has to be read before the card is pushed there.
        Keys key{.index = known.size()};
        key.k0 = -card->sortAccension;
        key.k1 = -card->star;
        key.k2 = -card->level;
        key.k3 = -RaceKey(*row);
        // A card the calculator can't rate counts as power 0 and follows cards of positive power
        // when the other keys tie.
        key.k4 = CalculatorCombatPower::CancalcualtorCombatPowerFollowerInventory(card->genId)
                     ? -CalculatorCombatPower::CalculatorCombatPowerFollowerInventory(card->genId)
                     : 0;
        keys.push_back(key);
        known.push_back(card);
    }
    // The index ends the tuple, so no two keys are equal and cards that tie keep their input
    // order.
    std::sort(keys.begin(), keys.end(), [](const Keys& a, const Keys& b) {
        return std::tie(a.k0, a.k1, a.k2, a.k3, a.k4, a.index) <
               std::tie(b.k0, b.k1, b.k2, b.k3, b.k4, b.index);
    });
    cards = std::move(empty);
    for (const Keys& key : keys) cards.push_back(known[key.index]);
    cards.insert(cards.end(), unknown.begin(), unknown.end());
}

}  // namespace Velkar
