/*
 * Matches a usable item to its popup and holds the steps such popups share around the request that
 * spends the item. OpenConsumable lets SceneFor pick the scene, then builds the open-data that
 * scene expects. A room check runs before the request; when it returns false a popup has already
 * been started, so the use must stop there. Once the server accepts, ApplyAnswer brings the save
 * up to date, ReportUse sends analytics and ShowRewards presents the gain. Config and save are
 * read through GameData on each call, so nothing is cached here.
 */
#include "equipment/item_use/item_use.h"

#include "core/progress/progress_utils.h"
#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "engine/log/log.h"
#include "equipment/inventory/using_choose_equipment_scene.h"
#include "equipment/item_use/using_choice_reward_scene.h"
#include "equipment/item_use/using_random_reward_scene.h"
#include "heroes/analytics/hero_analytics.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/core_config.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_requests.h"
#include "records/equipment/item_config.h"
#include "screens/manager/scene_manager.h"
#include "screens/popups/popup_message.h"
#include "screens/sound/sound_ids.h"
#include "screens/sound/sound_manager.h"
#include "services/power/combat_power.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/items/all_item_view.h"
#include "widgets/rewards/popup_reward.h"

namespace Velkar {

namespace ItemUse {

namespace {

// An absent key and an entry whose reference is empty both come back as nullptr, so callers need a
// single check.
template <class Row>
const Row* Lookup(const Engine::OrderedMap<std::string, Engine::Ref<Row>>& index,
                  std::string_view key) {
    const auto* row = index.Find(std::string(key));
    return row && *row ? row->TryGet() : nullptr;
}

}  // namespace

// Gives nullptr when no config is available as well as for an unknown id. The row stays in the
// config table; the caller only borrows it.
const ConsumableItemConfig* FindConsumable(std::string_view itemId) {
    const ConfigAll* config = GameData::TryConfig();
    return config ? Lookup(config->ConsumableItemConfigRef, itemId) : nullptr;
}

const ItemConfig* FindItem(std::string_view itemId) {
    const ConfigAll* config = GameData::TryConfig();
    return config ? Lookup(config->ItemConfigRef, itemId) : nullptr;
}

// The item type is tested before the consumable type, so a ChoiceReward item whose consumable row
// says RandomHeroChest still opens a choice scene. Within that first branch the consumable type
// only separates the equipment chest from the rest.
std::string SceneFor(const ItemConfig& item, const ConsumableItemConfig& consumable) {
    if (item.typeItem == ItemType::ChoiceReward ||
        item.typeItem == ItemType::ChooseHeroFactionChest)
        return std::string(consumable.typeConsumableItem ==
                                   ConsumableItemType::ChooseHeroEquipmentChest
                               ? kChooseEquipmentScene
                               : kChoiceScene);
    if (consumable.typeConsumableItem == ConsumableItemType::RandomHeroChest)
        return std::string(kRandomScene);
    if (item.itemId == kMazeCurrency) return std::string(kMazeScene);
    return std::string(kUseScene);
}

// Both rows are taken by value, so the coroutine holds its own copies while it waits. The data
// class must fit the scene: UsingChoiceRewardScene, for one, throws when it is given another.
Engine::Task<> OpenConsumable(ItemConfig item, ConsumableItemConfig consumable) {
    const std::string scene = SceneFor(item, consumable);
    std::shared_ptr<Data> data;
    if (scene == kChoiceScene) {
        auto open = std::make_shared<UsingChoiceRewardScene::UsingChoiceRewardSceneData>();
        open->ItemId = item.itemId;
        // The owned amount caps the picks: with 3 chests the player can spread 3 picks, with 1 the
        // scene turns into a single choice.
        open->MaxValue = UserSaveUtilities::GetItemAmount(GameData::Save(), item.itemId);
        data = open;
    } else if (scene == kChooseEquipmentScene) {
        auto open = std::make_shared<UsingChooseEquipmentScene::UsingChooseEquipmentSceneData>();
        open->ItemId = item.itemId;
        data = open;
    } else if (scene == kRandomScene) {
        auto open = std::make_shared<UsingRandomRewardScene::UsingRandomRewardSceneData>();
        open->ItemId = item.itemId;
        data = open;
    } else {
        if (scene == kMazeScene) SoundManager::PlayUi(UiClipId::UI_pop);
        auto open = std::make_shared<ConsumableSceneData>();
        open->ItemId = item.itemId;
        data = open;
    }
    co_await SceneManager::Instance().Popup(scene, data);
}

void ShowNotice(std::string messageKey, bool withCancel) {
    auto data =
        PopupMessage::Notice(std::move(messageKey), false, withCancel ? "STRING_CANCEL" : "");
    (void)SceneManager::Instance().PopupAndClose(std::string(PopupMessage::kScene), data);
}

bool CheckEquipmentRoom(int count) {
    if (Utilities::CanAddMoreEquipment(count)) return true;
    ShowNotice("POPUP_OUT_OF_SLOT_EQUIPMENT");
    return false;
}

// With a limit of 5, a player who has bought 4 expansions gets the expansion popup and one who has
// bought 5 gets the message. A save without an inventory counts as 0 bought, and a missing
// gameplay config leads to the message.
bool CheckHeroRoom(int count) {
    if (Utilities::CanAddMoreCharacter(count)) return true;
    const User& save = GameData::Save();
    const auto& gameplay = GameData::Config().GameplayConfig;
    const int bought = save.inventory ? save.inventory->timeBuySlotChar : 0;
    if (gameplay && bought < gameplay->buyLimitCharInventory) {
        (void)SceneManager::Instance().PopupAndClose(std::string(kExpandHeroSlots),
                                                     std::make_shared<Data>());
    } else {
        ShowNotice("POPUP_OUT_OF_SLOT_CHARACTER", true);
    }
    return false;
}

void ApplyAnswer(const UseConsumableItemResponse& response) {
    ServerManager& server = ServerManager::Instance();
    // The spent items' new totals, not differences.
    server.SyncRemoveItem(response.lostItems);
    server.HandleRewardResponse(response);
    // This follows HandleRewardResponse so that the power calculation can take the new heroes into
    // account.
    if (!response.rewardHeroes.empty()) {
        server.CheckEnablePremiumRetire();
        server.UpdateCombatPower(CalculatorCombatPower::CalculatorCombatPowerAllTeamInventory());
    }
    server.RefreshTotem();
}

void ReportUse(const std::vector<Item>& spent, const DicItem& rewards) {
    HeroAnalytics::SpendCurrency(spent, std::string(kFeature));
    std::vector<Item> earned;
    for (auto it = rewards.begin(); it != rewards.end(); ++it) {
        // The amount is cut to a whole number before the test, so 2.9 is reported as 2 and 0.4 is
        // left out.
        const auto whole = static_cast<float>(static_cast<std::int64_t>(it->second));
        if (whole != 0) earned.push_back(Item{it->first, whole});
    }
    HeroAnalytics::EarnCurrency(earned, std::string(kFeature));
}

// The answer is passed on by address, which is why the coroutine owns a copy of it.
Engine::Task<> ShowRewards(UseConsumableItemResponse response) {
    auto data = std::make_shared<PopupReward::PopupRewardData>();
    data->DictRewardItems =
        PopupReward::PopupRewardData::GetShowRewardDataFromServerRespone(&response);
    co_await SceneManager::Instance().PopupAndClose(std::string(PopupReward::kScene), data);
}

Engine::Task<> ShowFailure(std::string message) {
    auto data = PopupMessage::Notice(std::move(message), true);
    co_await SceneManager::Instance().PopupAndClose(std::string(PopupMessage::kScene), data);
}

}  // namespace ItemUse

}  // namespace Velkar
