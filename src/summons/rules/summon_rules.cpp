/*
 * Answers the summon screen's questions from the records it is handed, and keeps no state of its
 * own between calls. For a price, PriceOf picks an item from the cost row, Priced checks it
 * against the player's stock, and PriceText turns the result into coloured text. Group switching
 * works on the numeric values of the groups, so it depends on those running from 0 without gaps.
 * Outcome compares a summon's answer with the save, which must still be as it was before the
 * summon. PadWishList, AddWish and RemoveWish are the functions that write, and they change what
 * the caller passes in.
 */
#include "summons/rules/summon_rules.h"

#include <set>

#include "core/save/user_save_utilities.h"
#include "engine/values/number.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/summons/summon_config.h"

namespace Velkar::SummonRules {

namespace {

// Both limits are exclusive, because IsUnlockPoweredSummon compares with >: VIP 4 or star 9 is not
// enough, VIP 5 or star 10 is.
constexpr int kEmpoweredVipLevel = 4;
constexpr int kEmpoweredStar = 9;

// Looks for id anywhere inside the item id, so "CUR12" would also match "CUR120"; the first hit in
// list order wins. The pointer leads into list and is valid only as long as that list.
const Item* FirstContaining(const ListItemFromConfig& list, std::string_view id) {
    for (const Item& item : list) {
        if (item.itemId.find(id) != std::string::npos) return &item;
    }
    return nullptr;
}

Price Priced(const User& save, const std::string& itemId, float amount) {
    return {itemId, amount, UserSaveUtilities::EnoughItem(save, itemId, amount)};
}

}  // namespace

std::optional<Price> PriceOf(const GachaCost& cost, ESummonGroupType group, int multiple,
                             const User& save) {
    if (group == ESummonGroupType::RegularSummon) {
        // These rows hold the total for the whole pull, so nothing is multiplied here, unlike the
        // other groups below.
        const ListItemFromConfig& list = multiple == 1 ? cost.item1 : cost.item10;
        if (const Item* scroll = FirstContaining(list, kScroll)) {
            Price price = Priced(save, scroll->itemId, scroll->number);
            // Payment is not split: with 7 scrolls against a price of 10, the whole price moves on
            // to the premium currency.
            if (price.enough) return price;
        }
        if (const Item* premium = FirstContaining(list, kPremium)) {
            // Returned even when the player can't pay it; enough is then false and PriceText turns
            // red.
            return Priced(save, premium->itemId, premium->number);
        }
        return std::nullopt;
    }
    const ListItemFromConfig* list = nullptr;
    switch (group) {
        case ESummonGroupType::FactionSummon:
            list = &cost.factionSummon;
            break;
        case ESummonGroupType::FriendSummon:
            list = &cost.friendSummon;
            break;
        case ESummonGroupType::EmpoweredSummon:
            list = &cost.empowered;
            break;
        default:
            return std::nullopt;
    }
    if (list->empty()) return std::nullopt;
    const Item& one = list->front();
    // The list holds the price of a single summon, so a row of 10 gives 10 for one pull and 100
    // for ten.
    return Priced(save, one.itemId, one.number * static_cast<float>(multiple == 1 ? 1 : 10));
}

std::string PriceText(const Price& price) {
    return "<color=" + std::string(price.enough ? "white" : "red") + ">" +
           Engine::FloatText(price.amount) + "</color>";
}

const GachaCost* CostRow(const ConfigAll& config) {
    if (config.GachaCostRef.Empty()) return nullptr;
    return config.GachaCostRef.ValueAt(0).TryGet();
}

float MidPanelWidth(float followWidth) {
    constexpr float kWide = 1080;
    constexpr float kWidest = 1032;
    constexpr float kMargin = 48;
    // The two branches meet without a jump: 1079 gives 1031, and 1080 gives 1032.
    return followWidth >= kWide ? kWidest : followWidth - kMargin;
}

int GroupCount(bool empoweredUnlocked) {
    return empoweredUnlocked ? kGroupsWithEmpowered : kGroupsWithoutEmpowered;
}

ESummonGroupType Next(ESummonGroupType current, int groupCount) {
    return static_cast<ESummonGroupType>((static_cast<int>(current) + 1) % groupCount);
}

ESummonGroupType Previous(ESummonGroupType current, int groupCount) {
    // groupCount is added before 1 is taken off because % keeps a negative sign in C++: from group
    // 0 of 4 this is 3 % 4 = 3, where -1 % 4 would give -1.
    return static_cast<ESummonGroupType>((static_cast<int>(current) + groupCount - 1) % groupCount);
}

int ExtraHeaderSlot(ESummonGroupType group) {
    switch (group) {
        case ESummonGroupType::RegularSummon:
            return 4;
        case ESummonGroupType::FactionSummon:
            return 6;
        case ESummonGroupType::FriendSummon:
            return 7;
        default:
            return -1;
    }
}

ESummonGroupType Swipe(ESummonGroupType current, int direction, int groupCount) {
    int next = static_cast<int>(current) + direction;
    // Running off one end lands on the other: with 3 groups, a step left from 0 goes to 2. A
    // current group outside the range comes back in as well, since 3 swiped right gives 4 and then
    // 0.
    if (next < 0) next = groupCount - 1;
    if (next >= groupCount) next = 0;
    return static_cast<ESummonGroupType>(next);
}

bool IsUnlockPoweredSummon(const User& save) {
    if (save.progress && save.progress->currentLevelVip > kEmpoweredVipLevel) return true;
    if (!save.library) return false;
    for (const auto& entry : save.library->unlockedCharacters) {
        if (entry.second && entry.second->maxStarReach > kEmpoweredStar) return true;
    }
    return false;
}

ChestView ChestOf(int count, int goal) {
    // A count of 12 for a goal of 10 shows 10 of 10 and is open; the surplus is dropped from the
    // shown value alone.
    return {std::min(count, goal), goal, count >= goal};
}

std::string RateText(float percent) {
    return Engine::FloatText(percent) + "%";
}

SummonOutcome Outcome(const GachaResponse& answer, const User& save,
                      const GachaConstant* constant) {
    SummonOutcome outcome;
    std::set<std::string> known;
    if (save.library) {
        for (const auto& entry : save.library->unlockedCharacters) known.insert(entry.first);
    }
    const bool autoRetire = save.gacha && save.gacha->autoRetire;
    // Without the constant both bounds are 1, so just one-star heroes retire, and the reward stays
    // empty.
    const int minStar = constant ? constant->minStarOfBasicRetire : 1;
    const int maxStar = constant ? constant->maxStarOfBasicRetire : 1;
    for (std::size_t i = 0; i < answer.heroes.size(); ++i) {
        const auto& hero = answer.heroes[i];
        if (!hero) continue;
        // insert both tests and records the id, which is why the second of two equal heroes in one
        // answer is no longer new.
        const bool isNew = known.insert(hero->characterId).second;
        outcome.heroes.push_back({hero->characterId, hero->star, isNew});
        if (isNew && hero->star >= kWishBadgeStar) outcome.lightsWishBadge = true;
        if (autoRetire && hero->star >= minStar && hero->star <= maxStar) {
            // i counts positions in the answer. A skipped null hero makes it differ from the
            // position in outcome.heroes, so don't use it as an index there.
            outcome.retired.push_back(i);
        }
    }
    if (!outcome.retired.empty() && constant) {
        for (const Item& item : constant->rewardRetire) {
            // The configured reward is per hero: 20 of an item for 3 retired heroes adds 60.
            // Adding up also merges two rows of the same item.
            outcome.retireReward[item.itemId] +=
                item.number * static_cast<float>(outcome.retired.size());
        }
    }
    return outcome;
}

void PadWishList(GachaData& gacha) {
    if (gacha.wishlist.empty() || !gacha.wishlist.front()) return;
    for (const auto& race : gacha.wishlist.front()->heroes) {
        if (!race) continue;
        // Grows a short list and never cuts one: 2 ids become 5 slots, while 6 ids stay 6.
        while (race->followerIds.size() < static_cast<std::size_t>(kWishSlots)) {
            race->followerIds.emplace_back();
        }
    }
}

bool NeedsWishListSave(const OrderedMap<RaceCharacterType, std::vector<std::string>>& edited,
                       const GachaData& gacha) {
    if (gacha.wishlist.empty() || !gacha.wishlist.front()) return false;
    for (const auto& saved : gacha.wishlist.front()->heroes) {
        if (!saved) continue;
        const auto race = Engine::ParseEnum<RaceCharacterType>(saved->raceCharacterType);
        if (!race) continue;
        const std::vector<std::string>* slots = edited.Find(*race);
        if (slots == nullptr) continue;
        for (std::size_t i = 0; i < saved->followerIds.size(); ++i) {
            // An edited list that is shorter reads as empty in the slots it lacks, so a hero saved
            // there counts as a change and an empty saved slot does not.
            const std::string chosen = i < slots->size() ? (*slots)[i] : std::string();
            if (chosen != saved->followerIds[i]) return true;
        }
    }
    return false;
}

bool AddWish(std::vector<std::string>& slots, const std::string& heroId) {
    for (std::string& slot : slots) {
        // An empty string marks a free slot. Whether the hero already sits in another slot is not
        // looked at, so that check is up to the caller.
        if (slot.empty()) {
            slot = heroId;
            return true;
        }
    }
    return false;
}

bool RemoveWish(std::vector<std::string>& slots, const std::string& heroId) {
    for (std::string& slot : slots) {
        if (slot == heroId) {
            // Cleared, not erased, so the other heroes keep their slot numbers.
            slot.clear();
            return true;
        }
    }
    return false;
}

int FactionCardOf(RaceCharacterType race) {
    // The bound has to match the length of kFactionCards.
    for (int i = 0; i < 3; ++i) {
        if (kFactionCards[i] == race) return i;
    }
    return 0;
}

}  // namespace Velkar::SummonRules
