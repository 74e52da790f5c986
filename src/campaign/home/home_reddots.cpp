/*
 * Builds the home's badge tree as a flat list of nodes in which parents name their children by
 * ReddotName. Leaves hold the real tests: most read the save and the config they are handed, while
 * others ask a manager that may not exist yet and then stay unlit. Feature nodes also carry the
 * name of the feature they belong to. The tests run when a badge is checked, not while the list is
 * built, so AddHomeReddots itself needs neither a save nor a config.
 */
#include "campaign/home/home_reddots.h"

#include <map>

#include "campaign/worldmap/world_map_rules.h"
#include "core/local/local_data.h"
#include "core/progress/progress_utils.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/log/log.h"
#include "heroes/eldertree/elder_tree_util.h"
#include "heroes/union/union_manager.h"
#include "modes/honour/woh_manager.h"
#include "platform/storage/preferences.h"
#include "records/campaign/campaign_config.h"
#include "records/campaign/campaign_save.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "records/heroes/star_config.h"
#include "records/heroes/union_config.h"
#include "records/summons/summon_config.h"
#include "records/summons/summon_save.h"
#include "services/gear/better_equipment.h"
#include "services/reddot/reddot_checker.h"

namespace Velkar {
namespace {

using N = ReddotName;
// The highest star a hero may have and still be tried: at 14 it passes and asks for row 15, at 15
// it is skipped.
constexpr int kMaxUpgradeStar = 14;
constexpr std::string_view kTotemPoint = "CUR9";

bool FreeFastReward(const User& user, const ConfigAll& config) {
    const int taken = user.progress && user.progress->currentFastReward
                          ? user.progress->currentFastReward->getRewardCount
                          : 0;
    // The number of rewards taken is also the index of the next one's row. With three rows, counts
    // 0 to 2 are read and a count of 3 means that none is left, so there is no badge.
    if (taken < 0 || taken >= int(config.FastRewardConfig.size())) return false;
    return config.FastRewardConfig[taken]->cost.number == 0;
}

bool WishListNotOpened(const User&, const ConfigAll&) {
    auto* preferences = GameData::TryPreferences();
    if (!preferences) return true;
    // The key starts with the user's id, so accounts on one device are kept apart. A key not yet
    // written reads as 1, which counts as not opened and lights the badge.
    return preferences->GetInt(LocalUserId() + "_GachaWishList", 1) == 1;
}

bool CanSummonWithOwnItems(const User& user, const ConfigAll& config) {
    const auto& cost = config.GachaCostRef.At("1")->item10;
    std::vector<const Item*> kept;
    // Gathers pointers into the config's own price list, not copies. An id that the list does not
    // hold adds nothing.
    const auto keep = [&](const std::string& ids) {
        for (const std::string& id : Utilities::ParseStringToListIds(ids)) {
            for (const Item& item : cost) {
                if (item.itemId == id) kept.push_back(&item);
            }
        }
    };
    keep(config.GachaConstant->defaultCostIds);
    keep(config.GachaConstant->optionCostIds);
    for (const Item* item : kept) {
        // A price item without an inventory entry is an error here, not an amount of zero. The
        // items are tried in order, default ids before option ids, so one the player can afford
        // returns before a later gap is reached.
        if (!user.inventory->items.Contains(item->itemId)) {
            throw Engine::KeyNotFound("no inventory entry for " + item->itemId);
        }
        if (UserSaveUtilities::GetItemAmount(user, item->itemId) >= item->number) return true;
    }
    return false;
}

bool CanExpandTotem(const User& user, const ConfigAll& config) {
    const int slots = user.totem ? int(user.totem->totemSlotList.size()) : 0;
    // The slot count doubles as the key of the next slot's cost: a player with 5 slots is checked
    // against row 5, one without totem data against row 0. This test must come before the lookup,
    // as a full set has no next row.
    if (slots >= int(config.TotemSlotCostRef.Size())) return false;
    return UserSaveUtilities::GetItemAmount(user, kTotemPoint) >=
           config.TotemSlotCostRef.At(slots)->totemPointRequire;
}

bool TotemSlotFree(const User& user, const ConfigAll&) {
    if (!user.totem) return false;
    for (const auto& slot : user.totem->totemSlotList) {
        // A slot is free only when it holds no card and its cooldown has run below 1; an emptied
        // slot that is still cooling down does not count.
        if (slot && slot->characterCardId.empty() && slot->cooldown < 1) return true;
    }
    return false;
}

// Only ids starting with C or E are held to bounds. The maximum itself is excluded, since nothing
// lies above it: with bounds of 5 and 10, stars 5 to 9 pass.
bool StarBoundsExclude(const std::string& id, int star) {
    if (id.empty() || (id[0] != 'C' && id[0] != 'E')) return false;
    return star >= Utilities::GetMaxCharacterStar(id) || star < Utilities::GetMinCharacterStar(id);
}

// Some hero can be raised a star with the heroes the player owns.
bool CanUpgradeAnyHero(const User& user, const ConfigAll& config) {
    // One list serves both as the heroes to raise and as the material for them, so a locked or
    // Common hero is neither raised nor spent. A hero without a config row stays in.
    std::vector<const InventoryCharacterCard*> candidates;
    for (const auto& [genId, card] : user.inventory->characterCards) {
        if (!card || card->star > kMaxUpgradeStar || card->locked) continue;
        const auto* row = config.FollowerCharacterRef.Find(card->characterId);
        if (row && (*row)->rarity == RarityCharacter::Common) continue;
        candidates.push_back(card.TryGet());
    }
    // Grouped by star, so that each hero below is compared only with material of the star its row
    // asks for.
    std::map<int, std::vector<const InventoryCharacterCard*>> byStar;
    for (const auto* card : candidates) byStar[card->star].push_back(card);
    for (const auto* card : candidates) {
        const std::string& id = card->characterId;
        const bool special = id.size() > 1 && (id[1] == 'I' || id[1] == 'T');
        StarUpgradeRequireType type;
        int starRequire = 0;
        int quantityRequire = 0;
        if (special) {
            const auto& row = config.SpecialStarUpgradeConfigRef.At(card->star + 1);
            type = row->typeRequire;
            starRequire = row->starRequire;
            quantityRequire = row->quantityRequire;
        } else {
            if (StarBoundsExclude(id, card->star)) continue;
            const auto& row = config.StarUpgradeConfigRef.At(card->star + 1);
            type = row->typeRequire;
            starRequire = row->starRequire;
            quantityRequire = row->quantityRequire;
        }
        const auto group = byStar.find(starRequire);
        if (group == byStar.end()) continue;
        int count = 0;
        for (const auto* material : group->second) {
            // Compares pointers, not ids: a hero can't be its own material, but another copy of it
            // can. If a row asks for two of the same id at the hero's own star, the player needs
            // three copies, as each sees only the other two.
            if (material == card) continue;
            // SameId needs the whole id to match; any other type is content with the same second
            // letter.
            const bool match = type == StarUpgradeRequireType::SameId
                                   ? material->characterId == id
                                   : material->characterId.size() > 1 && id.size() > 1 &&
                                         material->characterId[1] == id[1];
            if (match) ++count;
        }
        if (count >= quantityRequire) return true;
    }
    return false;
}

// An active combo with its collection to claim or a step to activate.
bool UnionComboToDo(const User&, const ConfigAll& config) {
    auto* manager = UnionManager::TryInstance();
    const auto state = manager ? manager->LocalData() : nullptr;
    if (!state) return false;
    for (const auto& combo : state->unionHeroesCombo) {
        if (!combo) continue;
        const auto* row = config.UnionComboRef.Find(combo->comboId);
        if (row && *row && (*row)->flag == "Active" && UnionUtil::HasSomethingToDo(*combo))
            return true;
    }
    return false;
}

bool UnclaimedLibraryReward(const User& user, const ConfigAll&) {
    if (!user.library) return false;
    for (const auto& [id, entry] : user.library->unlockedCharacters) {
        if (entry && !entry->claimedReward) return true;
    }
    return false;
}

std::shared_ptr<IReddotChecker> Feature(N name, std::string feature,
                                        std::vector<ReddotName> children) {
    // Both arguments are taken by value and moved on, so the checker owns its name and child list.
    return std::make_shared<NeedUnlockFeatureReddotChecker>(name, std::move(feature),
                                                            std::move(children));
}

}  // namespace

void AddHomeReddots(ReddotNodes& nodes) {
    nodes.push_back(
        ReddotChecker::Gate(N::All, {N::BotOverlay, N::GodSpeed, N::LeftDropDown, N::Quest,
                                     N::WorldMap, N::RightDropdown, N::Shop, N::Event}));
    nodes.push_back(ReddotChecker::Gate(N::BotOverlay, {N::Camp, N::ModeGame, N::Roster}));
    nodes.push_back(Feature(N::Camp, "camp",
                            {N::WallOrHonor, N::Gacha, N::Totem, N::StarUpgrade, N::BlackSmith,
                             N::Guild, N::ComminutiyHouse}));
    nodes.push_back(Feature(N::WallOrHonor, "wallOfHonor",
                            {N::WallOrHonorBeast, N::WallOrHonorHuman, N::WallOrHonorMachine,
                             N::WallOrHonorStage, N::WallOrHonorWorld}));
    // The five ladders differ only in badge name and progression type, so one loop builds them
    // all.
    for (auto [name, ladder] : std::initializer_list<std::pair<N, WoHProgressionType>>{
             {N::WallOrHonorHuman, WoHProgressionType::humanProgression},
             {N::WallOrHonorBeast, WoHProgressionType::beastProgression},
             {N::WallOrHonorMachine, WoHProgressionType::machineProgression},
             {N::WallOrHonorStage, WoHProgressionType::stageProgression},
             {N::WallOrHonorWorld, WoHProgressionType::worldTowerProgression}}) {
        nodes.push_back(
            std::make_shared<WoHProgressReddotChecker>(name, ladder, []() -> const WohResponse* {
                // The manager is looked up at each call instead of being captured, so these nodes
                // may be built before it exists. Until then the checker is handed null.
                const WoHManager* wall = WoHManager::TryInstance();
                return wall ? wall->WohResponse().get() : nullptr;
            }));
    }
    nodes.push_back(Feature(N::Gacha, "gacha", {N::GachaReward, N::GachaWishList}));
    nodes.push_back(ReddotChecker::Leaf(N::GachaReward, [](const User& user, const ConfigAll&) {
        return user.gacha && user.gacha->gachaTimeCount >= user.gacha->maxProgress;
    }));
    nodes.push_back(ReddotChecker::Leaf(N::GachaWishList, WishListNotOpened));
    // Not among the children of Gacha above, unlike the reward and wish list leaves.
    nodes.push_back(ReddotChecker::Leaf(N::GachaSummonAll, CanSummonWithOwnItems));
    nodes.push_back(Feature(N::Totem, "totem", {N::TotemExpandSlot}));
    nodes.push_back(ReddotChecker::Leaf(N::TotemExpandSlot, CanExpandTotem));
    // Stands apart in the same way: Totem lists only the expansion as its child.
    nodes.push_back(ReddotChecker::Leaf(N::TotemSlotEmpty, TotemSlotFree));
    nodes.push_back(Feature(N::StarUpgrade, "starUpgrade", {N::StarUpgradeAnyCharacter}));
    nodes.push_back(ReddotChecker::Leaf(N::StarUpgradeAnyCharacter, CanUpgradeAnyHero));
    nodes.push_back(Feature(N::BlackSmith, "blacksmith", {N::BlackSmithEquipment}));
    nodes.push_back(ReddotChecker::Leaf(N::BlackSmithEquipment,
                                        [](const User&, const ConfigAll&) { return false; }));
    nodes.push_back(Feature(N::ComminutiyHouse, "communityHouse", {N::Union, N::ElderTree}));
    nodes.push_back(ReddotChecker::Gate(N::Union, {N::UnionCombo}));
    nodes.push_back(ReddotChecker::Leaf(N::UnionCombo, UnionComboToDo));
    nodes.push_back(Feature(N::ElderTree, "elderTree", {N::ElderTreeUpgrade, N::ElderTreeSpirit}));
    nodes.push_back(ReddotChecker::Leaf(N::ElderTreeUpgrade, [](const User&, const ConfigAll&) {
        auto* rules = ElderTreeUtil::TryInstance();
        return rules && rules->CanLevelUpAnyBranch();
    }));
    nodes.push_back(ReddotChecker::Leaf(N::ElderTreeSpirit, [](const User&, const ConfigAll&) {
        auto* rules = ElderTreeUtil::TryInstance();
        return rules && rules->CanClaimMoreElderTreeSpirit();
    }));
    nodes.push_back(Feature(N::Roster, "roster", {N::Library, N::Heroes}));
    nodes.push_back(ReddotChecker::Leaf(N::Library, UnclaimedLibraryReward));
    nodes.push_back(ReddotChecker::Leaf(N::Heroes, [](const User&, const ConfigAll&) {
        auto* better = CheckCharacterHaveNewEquipmentSingleton::TryInstance();
        if (!better) return false;
        // The check must run before its result is read; the other way round, HaveAnyReddot would
        // answer from before this check.
        better->CheckCharacterReddot();
        return better->HaveAnyReddot();
    }));
    // Built directly because Feature takes no test: this node has no children and needs both the
    // feature's name and a test of its own. The home screen reads it for the mark on its fast
    // reward button.
    nodes.push_back(std::make_shared<NeedUnlockFeatureReddotChecker>(
        N::GodSpeed, "godspeed", std::vector<ReddotName>{}, FreeFastReward, ReddotType::Child));
    nodes.push_back(ReddotChecker::Gate(N::WorldMap, {N::WorldMapReward}));
    nodes.push_back(ReddotChecker::Leaf(N::WorldMapReward, WorldMapRules::CheckNewReward));
}

}  // namespace Velkar
