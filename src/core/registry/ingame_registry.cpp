/*
 * Keeps two lists: the registered manager types, sorted by a fixed name table, and the live
 * managers made from them. Init turns the first into the second, and each fan-out walks the live
 * list in that same order. The walks use a copy of the list, whose shared pointers keep the
 * managers in memory even if a hook resets the registry midway. Registering a type makes nothing
 * by itself; the manager appears at the next Init.
 */
#include "core/registry/ingame_registry.h"

#include <algorithm>

#include "engine/log/log.h"

namespace Velkar {

namespace {

// The table order of the game's managers, which every fan-out follows, whichever feature
// registers first. A manager not named here follows them, in the order it was registered.
constexpr std::string_view kTableOrder[] = {
    "WSAcanmaze",
    "BannedUserManager",
    "UnionMessageHandler",
    "IAPUtil",
    "ArcaneMazeRuntimeData",
    "FastRewardLocalData",
    "FeatureCheckUnlockLocalData",
    "FirstPurchaseGiftLocalData",
    "FormationLocalData",
    "ModifiedValueChecker",
    "ShopPlusButtonLocalData",
    "TutorialLocalData",
    "FlashSaleMessageHandler",
    "HeroTrialManager",
    "LuckyBeeManager",
    "LuckyBeeUtil",
    "MysticalTreasureManager",
    "MysticalTreasureUtils",
    "WSQuest",
    "WoHManager",
    "CheckCharacterHaveNewEquipmentSingleton",
    "CheckWorldMapRewardSingleton",
    "GuildRuntimeData",
    "IdleChestRewardResponsitory",
    "RewardAnimationSingletonIngameHandle",
    "GuildManager",
    "GuildNotificationHandler",
    "FriendManager",
    "FriendNotificationHandler",
    "FlagManager",
    "RaceCharacterUtil",
    "WorldMapUtil",
    "TowerUtil",
    "TokenHunterUtil",
    "TheChallengeOfWisdomManager",
    "TheChallengeOfWisdomUtil",
    "TeamUtil",
    "RegalUtil",
    "PopularHeroesManager",
    "PopularHeroesUtil",
    "MonthlyVipManager",
    "MazeBattlePassManager",
    "ItemUtil",
    "ImmortalIslandManager",
    "ImmortalIslandUtil",
    "IAPProgressMessageHandler",
    "IAPProgressPlayerManager",
    "HeroTrailUtil",
    "GrandManager",
    "GrandUtil",
    "HeroTavernUtil",
    "FriendUtil",
    "FortuneWheelManager",
    "FortuneWheelUtil",
    "EventUtil",
    "ReddotSupport",
    "ReddotUtil",
    "ConsumptionManager",
    "ConsumptionUtil",
    "UnionManager",
    "UnionUtil",
    "ElderTreeManager",
    "ElderTreeMessageHandler",
    "ElderTreeUtil",
    "BannedUserMessageHandler",
    "ArenaManager",
    "ArenaUtil",
    "AllQuestManager",
    "AllQuestUtil",
    "RegalBattlePassShopManager",
    "TwistedBountyBattlePassShopManager",
    "FlashSaleManager",
};

// A name outside the table gets the table's size as its rank, one past the last listed name, which
// places it behind all listed managers.
std::size_t RankOf(std::string_view name) {
    const auto found = std::find(std::begin(kTableOrder), std::end(kTableOrder), name);
    return static_cast<std::size_t>(found - std::begin(kTableOrder));
}

}  // namespace

SingleTonInGameHandleManager& SingleTonInGameHandleManager::Instance() {
    static SingleTonInGameHandleManager registry;
    return registry;
}

// The type key decides what counts as a duplicate, not the name, and the first registration stays
// in force.
void SingleTonInGameHandleManager::AddType(Key key, std::string name, Factory make) {
    const bool known =
        std::any_of(types.begin(), types.end(), [&](const Type& type) { return type.key == key; });
    if (known) {
        Engine::LogWarning(Engine::LogChannel::General, "manager {} is registered twice", name);
        return;
    }
    const std::size_t rank = RankOf(name);
    // Stops at the first type of a higher rank, so equal ranks keep their order of registration.
    // FriendManager registered first and GuildManager second still end up as GuildManager,
    // FriendManager.
    const auto place = std::find_if(types.begin(), types.end(),
                                    [&](const Type& type) { return RankOf(type.name) > rank; });
    types.insert(place, {key, std::move(name), std::move(make)});
}

// Looks at the registered types, while Find looks at the live managers. Between registration and
// Init this answers true and Find answers null.
bool SingleTonInGameHandleManager::HasType(Key key) const {
    return std::any_of(types.begin(), types.end(),
                       [&](const Type& type) { return type.key == key; });
}

ISingletonIngameHandler* SingleTonInGameHandleManager::Find(Key key) const {
    for (const Live& entry : live) {
        if (entry.key == key) return entry.manager.get();
    }
    return nullptr;
}

void SingleTonInGameHandleManager::Init() {
    ResetAll();
    // Each manager goes live as soon as it is made, so a constructor can find only the managers
    // before it. OnStart waits until all exist. A factory must not register types, since that
    // would change the list being walked.
    for (const Type& type : types) live.push_back({type.key, type.name, type.make()});
    // Walk a copy: a hook may ask for managers, and none is added meanwhile.
    const auto managers = live;
    for (const Live& entry : managers) entry.manager->OnStart();
}

// Disposes in table order while the table still holds every manager (a manager's disposal may
// ask another one), then empties it.
void SingleTonInGameHandleManager::ResetAll() {
    // This copy is declared before the guard below, so it outlives the guard and the managers are
    // still there for Destroy.
    const auto managers = live;
    // Emptied and destroyed also when a disposal fails: the next player starts afresh.
    struct Empty {
        SingleTonInGameHandleManager& registry;
        const std::vector<Live>& managers;
        ~Empty() {
            // The live list is emptied before the first Destroy, so a lookup made during
            // destruction finds no manager.
            registry.live.clear();
            for (const Live& entry : managers) {
                if (auto* object = dynamic_cast<Engine::Object*>(entry.manager.get()))
                    object->Destroy();
            }
        }
    } empty{*this, managers};
    for (const Live& entry : managers) entry.manager->Dispose();
}

void SingleTonInGameHandleManager::OnRefreshProfileData() {
    const auto managers = live;
    for (const Live& entry : managers) entry.manager->OnRefreshProfileData();
}

void SingleTonInGameHandleManager::OnInitDataComplete() {
    const auto managers = live;
    for (const Live& entry : managers) entry.manager->OnAllSingleTonInitCompleted();
}

void SingleTonInGameHandleManager::OnRefreshConfigData() {
    const auto managers = live;
    for (const Live& entry : managers) entry.manager->OnRefreshConfigData();
}

void SingleTonInGameHandleManager::ClearRegistrations() {
    // Live managers are disposed before their types are forgotten; if a disposal throws, the types
    // stay registered.
    ResetAll();
    types.clear();
}

}  // namespace Velkar
