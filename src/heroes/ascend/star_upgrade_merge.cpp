/*
 * Checks hero merges against the save, then applies a whole batch to the save before a single
 * server request reports it. UpgradeStar drives the work: it turns the groups into a request and a
 * material list, works out the refund while the materials still exist, removes them, raises the
 * bases and then waits for the answer. Position carries the meaning of a group throughout, with
 * the base at index 0 and its materials after it. The three checks read the save without changing
 * it, and UpgradeStar calls none of them, so a caller that needs their answer has to ask
 * beforehand.
 */
#include "heroes/ascend/star_upgrade_merge.h"
#include "net/endpoints/heroes/hero_requests.h"

#include <algorithm>

#include "core/config/config_queries.h"
#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/log/log.h"
#include "net/request/server_manager.h"
#include "records/campaign/campaign_save.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_save.h"
#include "records/guild/guild_boss_config.h"
#include "records/guild/guild_save.h"
#include "records/heroes/hero_save.h"
#include "records/heroes/hero_wire.h"
#include "records/modes/modes_save.h"
#include "records/shop/shop_save.h"
#include "screens/overlay/overlay_message_box.h"
#include "services/power/combat_power.h"

namespace Velkar {

namespace {

constexpr std::string_view kLoadingHolder = "StarUpgrade";
constexpr std::string_view kLoadingText = "STRING_LOADING";

// Empty ids are skipped, so an empty id in `genIds` cannot match an empty position in a lineup. An
// empty `genIds` gives false.
bool AnyIn(const std::vector<std::string>& list, const std::vector<std::string>& genIds) {
    return std::any_of(genIds.begin(), genIds.end(), [&](const std::string& id) {
        return !id.empty() && std::find(list.begin(), list.end(), id) != list.end();
    });
}

}  // namespace

// Filters the hero list of each artifact in place and keeps the order of the heroes that remain.
void StarUpgradeMerge::LeaveArtifacts(User& save, const std::vector<std::string>& consumed) {
    for (auto& entry : save.artifacts) {
        if (!entry.second) continue;
        auto& heroes = entry.second->heroes;
        heroes.erase(std::remove_if(heroes.begin(), heroes.end(),
                                    [&](const std::string& id) {
                                        return std::find(consumed.begin(), consumed.end(), id) !=
                                               consumed.end();
                                    }),
                     heroes.end());
    }
}

ListHerroUpgrade StarUpgradeMerge::BuildRequest(const std::vector<MergeGroup>& groups) {
    ListHerroUpgrade request;
    for (const MergeGroup& group : groups) {
        TurningRequest merge;
        for (size_t i = 0; i < group.size(); ++i) {
            // The position picks the field, and every index from 2 up writes the same one. A group
            // {a, b, c} gives main a, first b and second c; a fourth id would overwrite c, so a
            // group must hold three at most.
            if (i == 0) {
                merge.mainHeroId = group[i];
            } else if (i == 1) {
                merge.firstHeroMaterialId = group[i];
            } else {
                merge.secondHeroMaterialId = group[i];
            }
        }
        request.mergeHeroes.push_back(std::move(merge));
    }
    return request;
}

Engine::OrderedMap<std::string, float> StarUpgradeMerge::Refund(
    const std::vector<MergeGroup>& groups) {
    ServerManager& server = ServerManager::Instance();
    std::vector<int> levels;
    for (const MergeGroup& group : groups) {
        // Starts at 1 because the base survives the merge and gives nothing back. Groups {a, b, c}
        // and {d, e} yield one flat list with the levels of b, c and e.
        for (size_t i = 1; i < group.size(); ++i)
            levels.push_back(server.GetOriginLevelCharacterByGenId(group[i]));
    }
    return Utilities::ToDictionary(
        ConfigAllUtilitites::GetTotalItemWhenStarUpgrade(GameData::Config(), levels));
}

bool StarUpgradeMerge::CheckInTotem(const std::vector<std::string>& genIds) {
    const User& save = GameData::Save();
    if (!save.totem) return false;
    return std::any_of(
        save.totem->totemSlotList.begin(), save.totem->totemSlotList.end(), [&](const auto& slot) {
            return slot && !slot->characterCardId.empty() &&
                   std::find(genIds.begin(), genIds.end(), slot->characterCardId) != genIds.end();
        });
}

bool StarUpgradeMerge::CheckInFormation(const std::vector<std::string>& genIds) {
    const User& save = GameData::Save();
    if (save.formationHeroes && AnyIn(save.formationHeroes->mainFormation, genIds)) return true;
    if (save.tower) {
        for (const char* type : {"all", "human", "beast", "machine"}) {
            // Two tests are needed: Find returns null for an absent type, and a present entry may
            // itself be null.
            const auto* tower = save.tower->towerInfos.Find(type);
            if (tower && *tower && AnyIn((*tower)->lstHeroId, genIds)) return true;
        }
    }
    if (save.dungeon) {
        // The configured bosses supply the keys, so a lineup saved under a bossId outside the
        // config is not looked at.
        for (const auto& boss : GameData::Config().DungeonBossConfig) {
            if (!boss) continue;
            const auto* formation = save.dungeon->formations.Find(boss->bossId);
            if (formation && AnyIn(*formation, genIds)) return true;
        }
    }
    return save.pvp && AnyIn(save.pvp->defenceFormation, genIds);
}

bool StarUpgradeMerge::CheckHerroHigher(const std::string& characterId, int star) {
    const User& save = GameData::Save();
    if (!save.inventory) return false;
    for (const auto& entry : save.inventory->characterCards) {
        // Strictly more: owning the hero at 5 stars gives true for `star` 4 and false for `star`
        // 5.
        if (entry.second && entry.second->characterId == characterId && entry.second->star > star)
            return true;
    }
    return false;
}

// `groups` is taken by value so that the coroutine frame owns it: it is read again after the
// request has returned.
Engine::Task<MergeOutcome> StarUpgradeMerge::UpgradeStar(std::vector<MergeGroup> groups,
                                                         bool isAutoUpgrade) {
    ServerManager& server = ServerManager::Instance();
    User& save = GameData::Save();
    MergeOutcome outcome;
    ListHerroUpgrade request = BuildRequest(groups);
    std::vector<std::string> materials;
    std::vector<std::pair<std::vector<std::string>, std::string>> replaced;
    for (const MergeGroup& group : groups) {
        // An empty group has no front, and begin() + 1 would step past its end.
        if (group.empty()) continue;
        outcome.upgradeList.push_back(group.front());
        std::vector<std::string> own(group.begin() + 1, group.end());
        // The ids are copied into the flat list first and moved into the pair afterwards. Each
        // pair ties a group's materials to the base that outlives them.
        materials.insert(materials.end(), own.begin(), own.end());
        replaced.emplace_back(std::move(own), group.front());
    }
    // Has to come before HandleRemoveHeroes, because it looks up each material's level by genId.
    const Engine::OrderedMap<std::string, float> refund = Refund(groups);

    // The client shows the merge at once; the server's answer only confirms it.
    server.HandleRemoveHeroes(materials);
    StarUpgradeMerge::LeaveArtifacts(save, materials);
    for (const std::string& genId : outcome.upgradeList) {
        // The base must still be in the inventory here, so no group may list another group's base
        // as a material.
        InventoryCharacterCard& base = *save.inventory->characterCards.At(genId);
        ++base.star;
        server.CheckUpdateLibrary(base);
        CalculatorCombatPower::HaveHeroChangePower(genId);
    }
    server.ChangeIdOfSlotInFormation(replaced);
    server.UpdateAllFormationAfterRemoveCharacter(materials);
    server.RefreshTotem();
    server.SyncAddItem(refund);
    server.UpdateCombatPower(CalculatorCombatPower::CalculatorCombatPowerAllTeamInventory());
    server.CheckEnablePremiumRetire();
    outcome.tempRewardItems = refund;
    if (isAutoUpgrade) {
        // These entries go into the outcome alone, after `refund` has been handed to SyncAddItem,
        // so the bases are shown as rewards without being credited as items.
        for (const std::string& genId : outcome.upgradeList) outcome.tempRewardItems.Set(genId, 1);
    }

    OverlayMessageBox* box = OverlayMessageBox::TryInstance();
    if (box) box->ShowLoadingPopup(std::string(kLoadingHolder), std::string(kLoadingText));
    const StarUpgradeResponse answer = co_await HeroRequests::AscendHeroV2(std::move(request));
    // The overlay may be destroyed or replaced during the wait, so the old pointer is compared
    // with the current instance before it is used.
    if (box && OverlayMessageBox::TryInstance() == box)
        box->HideLoadingPopup(std::string(kLoadingHolder));
    if (answer.Failed()) {
        LogWarning(Engine::LogChannel::General, "ascend errorMessage:{}", answer.errorMessage);
        // The save already shows the merge; the box's resynchronisation brings back the
        // server's heroes, stars and items.
        co_await server.ShowErrorBox(answer);
        // `success` is still false here although the upgrade list and reward items are filled, so
        // a caller must test `success` before presenting them.
        co_return outcome;
    }
    if (answer.flashSale) save.flashSale = answer.flashSale;
    if (answer.heroes)
        outcome.cacheCharacterFromAscension =
            answer.heroes->empty() ? std::string() : answer.heroes->front().genId;
    server.OnQuestActivity.Emit(std::string(kQuestAscend), static_cast<int>(groups.size()));
    outcome.success = true;
    co_return outcome;
}

}  // namespace Velkar
