#include "heroes/levelup/level_up_sync.h"
#include "net/endpoints/heroes/hero_requests.h"
#include "net/endpoints/shop/store_requests.h"

#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "engine/task/wait.h"
#include "heroes/analytics/hero_analytics.h"
#include "net/request/server_manager.h"
#include "records/boot/account_save.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/heroes/hero_save.h"
#include "records/heroes/hero_wire.h"
#include "records/maze/maze_wire.h"
#include "records/shop/shop_save.h"
#include "screens/overlay/loading_session.h"
#include "screens/sound/sound_manager.h"
#include "services/gear/better_equipment.h"
#include "services/maze/maze_run.h"
#include "services/offers/flash_sales.h"
#include "services/power/combat_power.h"
#include "services/roster/owned_heroes.h"

#include <utility>

namespace Velkar {

namespace {

constexpr std::string_view kQuestLevelUp = "LevelUpHero";
constexpr std::string_view kFeature = "f_level_up";
// The offer's push message may trail the answer; the overlay gives it a moment.
constexpr double kOfferWaitMs = 300;

// The one refusal that the common error policy only tells of: its box changes nothing in the
// save, where everything else ends in the record fetched again.
constexpr int kToldOnlyStatus = 401;
// Any other status sends the policy down its branch that fetches the record again.
constexpr int kRefetchStatus = 422;

// A level or a lock this client shows is taken back when the server did not store it. Most
// refusals already brought the server's record; a refused session leaves the save ahead of the
// server, so the record is fetched here as after any other refusal.
Engine::Task<> TakeBackUnstored(int httpCode, std::string errorMessage) {
    if (httpCode != kToldOnlyStatus || !ServerManager::HasInstance()) co_return;
    co_await ServerManager::Instance().ShowErrorBox(kRefetchStatus, 0, std::move(errorMessage));
}

Engine::Task<> ShowBoosterLevelupBundle() {
    SoundManager::PlayUi(UiClipId::UI_back_cancel_btn);
    LoadingSession loading;
    co_await Engine::Delay(kOfferWaitMs);
    loading.End();
    FlashSales::PresentPending();
}

}  // namespace

void LevelUpSync::Show(Engine::Ref<InventoryCharacterCard> shown) {
    card = std::move(shown);
    shownLevel = card ? card->level : 0;
    levelUpTemp = 0;
    pendingCost.clear();
    pendingInventory.Reset();
}

void LevelUpSync::ApplyLevel(const std::vector<Item>& cost) {
    if (levelUpTemp == 0) {
        pendingCost.clear();
        const User* save = GameData::TrySave();
        pendingInventory = save ? save->inventory : Engine::Ref<InventoryData>();
    }
    ServerManager::Instance().SyncRemoveItem(cost);
    pendingCost.insert(pendingCost.end(), cost.begin(), cost.end());
    ++shownLevel;
    ++levelUpTemp;
    HeroAnalytics::LevelUp(shownLevel, card->characterId);
    HeroAnalytics::SpendCurrency(cost, std::string(kFeature));
}

Engine::Task<> LevelUpSync::SyncData(bool lockWanted, bool showFlashSale) {
    if (!card) return Engine::CompletedTask();
    ServerManager& server = ServerManager::Instance();
    const int levels = levelUpTemp >= 1 ? levelUpTemp : 0;
    if (levels >= 1) {
        levelUpTemp = 0;
        if (!CarryPendingOntoFetchedRecord(levels, false)) return Engine::CompletedTask();
        card->level = shownLevel;
        CalculatorCombatPower::HaveHeroChangePower(card->genId);
        // A stronger hero may now beat what the suggestions picked.
        if (auto* better = CheckCharacterHaveNewEquipmentSingleton::TryInstance())
            better->NeedReCheckReddot();
        // The maze run carries its own copy of the hero.
        if (AcanmazeData* run = MazeRun::Get())
            for (const auto& hero : run->heroes)
                if (hero && hero->id == card->genId) hero->level = shownLevel;
        server.RefreshTotem();
        server.UpdateCombatPower(CalculatorCombatPower::CalculatorCombatPowerAllTeamInventory());
        server.OnQuestActivity.Emit(std::string(kQuestLevelUp), levels);
    }
    bool updateLock = false;
    if (card->locked != lockWanted) {
        card->locked = lockWanted;
        updateLock = true;
    }
    return UpdateData(card->genId, levels, updateLock, card->locked, showFlashSale);
}

bool LevelUpSync::CarryPendingOntoFetchedRecord(int levels, bool mainCharacter) {
    const std::vector<Item> cost = std::exchange(pendingCost, {});
    const Engine::Ref<InventoryData> spentFrom = std::exchange(pendingInventory, {});
    const User* save = GameData::TrySave();
    // A record fetched again comes with an inventory of its own.
    if (!save || !spentFrom || save->inventory == spentFrom) return true;
    LogInfo(Engine::LogChannel::General,
            "the record was fetched again while {} levels of {} waited", levels, card->genId);
    // The main character's level lives in the save's own record, which the caller raises.
    if (!mainCharacter) {
        const auto fetched = OwnedHeroes::Find(card->genId);
        if (!fetched) {
            shownLevel = card->level;
            return false;
        }
        shownLevel = fetched->level + levels;
        // A screen that still holds the card it showed reads the same level.
        card->level = shownLevel;
        card = fetched;
    }
    ServerManager::Instance().SyncRemoveItem(cost);
    return true;
}

Engine::Task<> LevelUpSync::SyncMainCharacter(MainCharacterData& mainCharacter) {
    if (!card || levelUpTemp < 1) return Engine::CompletedTask();
    const int levels = levelUpTemp;
    levelUpTemp = 0;
    CarryPendingOntoFetchedRecord(levels, true);
    mainCharacter.level += levels;
    ServerManager& server = ServerManager::Instance();
    server.UpdateCombatPower(CalculatorCombatPower::CalculatorCombatPowerAllTeamInventory());
    server.OnQuestActivity.Emit(std::string(kQuestLevelUp), levels);
    return UpdateData(card->genId, levels, false, card->locked, false);
}

Engine::Task<> LevelUpSync::UpdateData(std::string characterGenId, int levelTemp, bool updateLock,
                                       bool valueBlock, bool showFlashSale) {
    if (characterGenId.empty()) co_return;
    if (levelTemp >= 1) {
        const LevelUpResponse answer = co_await HeroRequests::LevelUp(
            {.characterCardId = characterGenId, .levelAmount = levelTemp});
        // The request core's error policy has already shown the box; the lock of this sync is
        // dropped with the levels.
        if (answer.Failed()) {
            co_await TakeBackUnstored(answer.httpCode, answer.errorMessage);
            co_return;
        }
        (void)StoreRequests::RefreshBattlePass();
        // An answer without the flash sales is no order to forget the player's.
        if (User* save = GameData::TrySave(); save && answer.flashSale)
            save->flashSale = answer.flashSale;
        if (showFlashSale) co_await ShowBoosterLevelupBundle();
    }
    if (updateLock) {
        const ChangeLockHeroResponse answer =
            co_await HeroRequests::ChangeLockHero({.heroId = characterGenId, .locked = valueBlock});
        if (answer.Failed()) co_await TakeBackUnstored(answer.httpCode, answer.errorMessage);
    }
}

}  // namespace Velkar
