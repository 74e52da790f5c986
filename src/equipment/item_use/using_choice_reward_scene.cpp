/*
 * Lets the player pick rewards from a choice chest and sends the picks to the server. OnActive
 * loads the offers, and each cell reports its taps to the scene, which decides whether a count may
 * change. Two lists run side by side: listRewardConfig holds what one pick gives, and
 * listChoiceRewardItem holds how often each was picked, in the same order. currentValue is the
 * number of chests to spend. Owning one chest means a tap on a cell goes straight to the
 * confirmation; owning more shows plus and minus buttons and a shared use button. As a batch page,
 * the scene only collects picks and hands them over through GetRequest.
 */
#include "equipment/item_use/using_choice_reward_scene.h"
#include "net/endpoints/heroes/equipment_requests.h"

#include <algorithm>
#include <cmath>

#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "core/util/item_util.h"
#include "engine/log/log.h"
#include "engine/task/wait.h"
#include "engine/text/format.h"
#include "equipment/item_use/item_use.h"
#include "heroes/analytics/hero_analytics.h"
#include "net/request/server_manager.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_requests.h"
#include "records/equipment/item_config.h"
#include "records/heroes/hero_config.h"
#include "records/heroes/hero_save.h"
#include "records/summons/summon_config.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/sound/sound_ids.h"
#include "services/gear/equipment_utils.h"
#include "services/summons/summon_reveal.h"
#include "widgets/controls/button_long_press.h"
#include "widgets/fitting/fitted_height.h"
#include "widgets/items/all_item_view.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/overlay/overlay_popup.h"

namespace Velkar {

namespace {

// Membership in the follower table is what marks an id as a hero; item and faction ids are
// expected to miss it.
bool IsHeroKind(const std::string& id) {
    return GameData::Config().FollowerCharacterRef.Contains(id);
}

bool InLibrary(const std::string& heroId) {
    const User& save = GameData::Save();
    return save.library && save.library->unlockedCharacters.Contains(heroId);
}

}  // namespace

// ---- Cell ---------------------------------------------------------------------------------------

void ChoiceItem::OnAwake() {
    // The cell does not raise its own number. It hands over a callback that the scene runs only if
    // the pick is accepted, so at the limit the shown count stays put.
    plusBtn->OnClick = [this] {
        if (OnPlusButtonClick) OnPlusButtonClick(currentItemId, [this] { IncreaseTextAmount(); });
    };
    // Holding the button repeats the same handler, so each repeat passes the same limit check as a
    // tap.
    plusBtn->OnHold = plusBtn->OnClick;
    plusBtn->intervalHolding = true;
    minusBtn->OnClick = [this] {
        // At zero the tap ends here and the scene is not asked.
        if (currentAmount >= 1 && OnMinusButtonClick)
            OnMinusButtonClick(currentItemId, [this] { DecreaseTextAmount(); });
    };
    minusBtn->OnHold = minusBtn->OnClick;
    minusBtn->intervalHolding = true;
    chooseBtn->onClick = [this] {
        if (OnChooseButtonClick) OnChooseButtonClick(currentItemId);
    };
}

// Cells are pooled and set up again on each refresh, so everything that depends on the entry,
// including the count and the visible buttons, must be set here. `amount` is what one pick gives,
// while `initSelectAmount` is how many picks it already has.
void ChoiceItem::Init(const std::string& itemId, float amount, int initSelectAmount,
                      bool hasMultipleStack) {
    currentItemId = itemId;
    currentAmount = initSelectAmount;
    choiceAmountText->SetText(Engine::FormatText("{0}", currentAmount));
    reward->Init(itemId, amount);
    reward->SetShowHeroCinematic(true);
    // A faction's emblem is all there is to a faction: its cell takes no tap. Items, gear and
    // heroes answer a tap with their tooltip, detail or reveal.
    reward->SetTappable(!reward->Data() || reward->Data()->type != AllItemView::Type::Race);
    choiceMultipleStack->SetActive(hasMultipleStack);
    chooseBtn->GetNode()->SetActive(!hasMultipleStack);
}

void ChoiceItem::IncreaseTextAmount() {
    ++currentAmount;
    choiceAmountText->SetText(Engine::FormatText("{0}", currentAmount));
}

void ChoiceItem::DecreaseTextAmount() {
    --currentAmount;
    choiceAmountText->SetText(Engine::FormatText("{0}", currentAmount));
}

// ---- Screen -------------------------------------------------------------------------------------

std::string UsingChoiceRewardScene::DescriptionKey(const std::string& itemId) {
    const ConsumableItemConfig* row = ItemUse::FindConsumable(itemId);
    // A missing row is treated as Unknown and falls to the default, which builds the key from the
    // item's own id.
    switch (row ? row->typeConsumableItem : ConsumableItemType::Unknown) {
        case ConsumableItemType::ChoiceReward:
            return "TOOLTIP_DESC_CHOOSE_ITEM_CHEST";
        case ConsumableItemType::ChoiceHeroReward:
        case ConsumableItemType::ChooseHeroFactionChest:
            return "TOOLTIP_DESC_CHOOSE_HERO_CHEST";
        case ConsumableItemType::ChooseHeroEquipmentChest:
            return "TOOLTIP_DESC_CHOOSE_EQUIP_CHEST";
        default:
            return "TOOLTIP_DESC_" + itemId;
    }
}

// An unknown chest offers nothing. A faction chest lists each supported faction once, with the
// enum name as its id and an amount of 1; GetRequest later sends that name back as the race. Other
// chests have their rewards parsed from the config text.
std::vector<Item> UsingChoiceRewardScene::OfferedRewards(const std::string& itemId) {
    const ConsumableItemConfig* row = ItemUse::FindConsumable(itemId);
    if (!row) return {};
    if (row->typeConsumableItem != ConsumableItemType::ChooseHeroFactionChest)
        return Utilities::ParseStringToListItem(row->rewardDetail);
    std::vector<Item> factions;
    for (RaceCharacterType race : ItemUtil::GetAllCharacterRaceSupport(GameData::Config(), itemId))
        if (race != RaceCharacterType::Unknown) factions.emplace_back(Engine::EnumName(race), 1);
    return factions;
}

void UsingChoiceRewardScene::OnAwake() {
    closeBtn->onClick = [this] { OnCloseClicked(); };
    useBtn->onClick = [this] { (void)OnUseButtonClicked(); };
    // This cell is the template handed to UpdateContainer, so it is kept out of view itself.
    choiceItem->GetNode()->SetActive(false);
    RememberPanelPosition(*panel);
}

// Expects UsingChoiceRewardSceneData and throws on anything else. The limit, config row and offers
// have to be set before RefreshUI, which reads them all.
void UsingChoiceRewardScene::OnActive(std::shared_ptr<Data> data) {
    IsAsyncComplete = true;
    auto open = std::dynamic_pointer_cast<UsingChoiceRewardSceneData>(data);
    if (!open) throw std::invalid_argument("the choice chest needs an item");
    currentItemId = open->ItemId;
    maxValue = open->MaxValue;
    consumableItemConfig = ItemUse::FindConsumable(currentItemId);
    listRewardConfig = OfferedRewards(currentItemId);
    currentValue = 0;
    // This one flag selects the mode: cells with counters and a use button for two or more chests,
    // or a choose button on each cell for one.
    hasMultipleStack = maxValue > 1;
    PlayUiSound(UiClipId::UI_pop);
    RefreshUI();
    OnBatchSelectPopupShow();
}

void UsingChoiceRewardScene::RefreshUI() {
    itemNameText->SetText(ScreenTexts::Tr("TOOLTIP_NAME_" + currentItemId));
    itemDesText->SetText(ScreenTexts::Tr(DescriptionKey(currentItemId)));
    useBtn->SetInteractable(false);
    itemDetail->Init(currentItemId, 0);
    UpdateItemAmountText();
    // One zero entry is made per offer, in the same order. ShowChoiceReward pairs the two lists by
    // index, so an entry must not be dropped or moved.
    listChoiceRewardItem.clear();
    for (const Item& offered : listRewardConfig)
        listChoiceRewardItem.emplace_back(offered.itemId, 0);
    ShowChoiceReward();
    amountGroup->SetActive(hasMultipleStack);
    useBtn->GetNode()->SetActive(hasMultipleStack && !IsOnBatchSelecteMode());
}

void UsingChoiceRewardScene::UpdateItemAmountText() {
    itemAmount->SetText(Engine::FormatText("{0}/{1}", currentValue, static_cast<int>(maxValue)));
}

namespace {

// The grid of choices: three a row, up to two rows in view before the list scrolls.
constexpr int kChoiceColumns = 3;
constexpr int kChoiceRowsInView = 2;
constexpr float kChoiceCellHeight = 330;
constexpr float kChoiceGap = 16;

float ChoiceViewHeight(std::size_t choices) {
    // Rounds up to full rows: 3 choices give (3 + 2) / 3 = 1 row, 4 give 2, and 7 give 3, of which
    // two are in view.
    const int rows = static_cast<int>((choices + kChoiceColumns - 1) / kChoiceColumns);
    return RowsFit{.rowHeight = kChoiceCellHeight, .gap = kChoiceGap, .most = kChoiceRowsInView}
        .Height(rows);
}

}  // namespace

void UsingChoiceRewardScene::ShowChoiceReward() {
    FittedHeight::SetLayoutHeight(*choiceScroll, ChoiceViewHeight(listRewardConfig.size()));
    // The container is fed indices rather than items, so a cell can read both the offer and its
    // pick count.
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < listRewardConfig.size(); ++i) indices.push_back(i);
    ContainerUtilities::UpdateContainer<ChoiceItem, std::size_t>(
        choiceItemPool, choiceItem.Ptr(), *choiceList, indices,
        [this](ChoiceItem& cell, const std::size_t& i) {
            cell.OnPlusButtonClick = [this](const std::string& id, std::function<void()> ok) {
                IncreaseItemReward(id, std::move(ok));
            };
            cell.OnMinusButtonClick = [this](const std::string& id, std::function<void()> ok) {
                DecreaseItemReward(id, std::move(ok));
            };
            cell.OnChooseButtonClick = [this](const std::string& id) { ChooseItemReward(id); };
            // The pick list may be shorter than the offers, as after ApplyCachedRequest with a
            // request that carries no picks; such cells show 0.
            const int chosen = i < listChoiceRewardItem.size()
                                   ? static_cast<int>(listChoiceRewardItem[i].number)
                                   : 0;
            cell.Init(listRewardConfig[i].itemId, listRewardConfig[i].number, chosen,
                      hasMultipleStack);
        });
}

void UsingChoiceRewardScene::AfterChange() {
    UpdateItemAmountText();
    useBtn->SetInteractable(currentValue > 0);
    OnChangeRewards();
}

// The limit applies to the sum over all cells, not to each one. With 3 chests, picks of 2 and 1
// use up the limit and a further plus on any cell is ignored. `accepted` updates the cell's own
// text, which is why the grid need not be rebuilt.
void UsingChoiceRewardScene::IncreaseItemReward(const std::string& itemId,
                                                std::function<void()> accepted) {
    if (static_cast<float>(currentValue) >= maxValue) return;
    for (Item& entry : listChoiceRewardItem)
        if (entry.itemId == itemId) {
            entry.number += 1;
            break;
        }
    ++currentValue;
    if (accepted) accepted();
    AfterChange();
}

void UsingChoiceRewardScene::DecreaseItemReward(const std::string& itemId,
                                                std::function<void()> accepted) {
    for (Item& entry : listChoiceRewardItem)
        if (entry.itemId == itemId && entry.number >= 1) {
            entry.number -= 1;
            --currentValue;
            if (accepted) accepted();
            break;
        }
    AfterChange();
}

// Replaces any earlier pick, so exactly one chest is spent. On a batch page the grid is redrawn
// and listeners are told; otherwise the use flow starts at once.
void UsingChoiceRewardScene::ChooseItemReward(const std::string& itemId) {
    for (Item& entry : listChoiceRewardItem) entry.number = entry.itemId == itemId ? 1 : 0;
    currentValue = 1;
    if (IsOnBatchSelecteMode()) {
        ShowChoiceReward();
        OnChangeRewards();
        return;
    }
    (void)OnUseButtonClicked();
}

void UsingChoiceRewardScene::ResetRewardNumber() {
    for (Item& entry : listChoiceRewardItem) entry.number = 0;
    ShowChoiceReward();
}

// Turns pick counts into the goods shown and reported. Entries without picks are skipped. Two
// picks of a hero become two separate items of 1, while three picks of an offer of 500 become one
// item of 1500. If an id is offered twice, the amount of the first offer is used.
std::vector<Engine::Ref<Item>> UsingChoiceRewardScene::ConvertListChoiceRewardToListReward(
    const std::vector<Item>& choice) const {
    std::vector<Engine::Ref<Item>> rewards;
    for (const Item& entry : choice) {
        if (entry.number <= 0) continue;
        if (IsHeroKind(entry.itemId)) {
            for (int i = 0; i < static_cast<int>(entry.number); ++i)
                rewards.push_back(Engine::MakeRef<Item>(entry.itemId, 1));
            continue;
        }
        float each = 0;
        for (const Item& offered : listRewardConfig)
            if (offered.itemId == entry.itemId) {
                each = offered.number;
                break;
            }
        rewards.push_back(Engine::MakeRef<Item>(entry.itemId, entry.number * each));
    }
    return rewards;
}

// Needs currentValue to be set, as that is the room asked for. A false result has either started a
// popup or, for a missing row or another chest type, only written to the log.
bool UsingChoiceRewardScene::CheckSlotInventory() {
    switch (consumableItemConfig ? consumableItemConfig->typeConsumableItem
                                 : ConsumableItemType::Unknown) {
        case ConsumableItemType::ChoiceReward:
            return ItemUse::CheckEquipmentRoom(currentValue);
        case ConsumableItemType::ChoiceHeroReward:
        case ConsumableItemType::ChooseHeroFactionChest:
            return ItemUse::CheckHeroRoom(currentValue);
        default:
            LogInfo(Engine::LogChannel::General, "{} is not a ChoiceReward type", currentItemId);
            return false;
    }
}

Engine::Task<> UsingChoiceRewardScene::OnUseButtonClicked() {
    if (!CheckSlotInventory()) co_return;
    // Taken before the first wait, so the confirmation and the later earnings report rest on the
    // same goods.
    const auto preview = GetRewardItems();
    const int pressed = co_await OverlayPopup::Instance().Show(
        "STRING_NOTICE", "STRING_CHOICE_REWARD_WARNING", "STRING_CONFIRMATION", "STRING_CANCEL",
        true, preview);
    if (pressed != WarningPanel::kConfirmed) {
        // A single chest forgets its pick; a spread of several stays as it was.
        if (!hasMultipleStack) ResetRewardNumber();
        co_return;
    }
    // Heroes the player meets for the first time are recorded at once and revealed later.
    std::vector<std::string> reveal;
    // The config row can be used without a null check, because CheckSlotInventory returns false
    // when it is missing. Faction chests skip this block, since their picks name a faction and not
    // a hero.
    if (consumableItemConfig->typeConsumableItem == ConsumableItemType::ChoiceHeroReward) {
        for (const Item& entry : listChoiceRewardItem) {
            // The library test must come before CheckUpdateLibrary, or the hero would already
            // count as known and get no reveal.
            if (entry.number < 1 || !IsHeroKind(entry.itemId) || InLibrary(entry.itemId)) continue;
            reveal.push_back(entry.itemId);
            InventoryCharacterCard known;
            known.characterId = entry.itemId;
            ServerManager::Instance().CheckUpdateLibrary(known);
        }
    }
    CanvasEventsOff inputOff(this);
    const UseConsumableItemRequest request = GetRequest();
    const UseConsumableItemResponse answer = co_await EquipmentRequests::UseConsumableItem(request);
    // Input returns before the outcome is examined, so a failed request does not leave the screen
    // locked.
    inputOff.Release();
    if (answer.Failed()) co_return;
    std::vector<Item> earned;
    for (const auto& item : preview) earned.emplace_back(item->itemId, std::trunc(item->number));
    // The rewards are left empty here because the next line reports them from the preview; passing
    // them in both places would count them twice.
    ItemUse::ReportUse({Item{currentItemId, static_cast<float>(currentValue)}}, {});
    HeroAnalytics::EarnCurrency(earned, std::string(ItemUse::kFeature));
    ItemUse::ApplyAnswer(answer);
    SceneManager::Instance().Close(SceneName());
    // The reveals are awaited one after another, so the reward popup appears only when the last
    // has ended.
    if (!reveal.empty()) co_await ShowCharacterCinematics(reveal);
    co_await ItemUse::ShowRewards(answer);
}

Engine::Task<> UsingChoiceRewardScene::ShowCharacterCinematics(std::vector<std::string> heroes) {
    // Both tab screens step aside for the reveal and come back after it.
    if (ItemUse::showBaseTab) ItemUse::showBaseTab(false);
    if (ItemUse::showHomeTab) ItemUse::showHomeTab(false);
    auto data = std::make_shared<GachaSummonData>();
    data->isShowDetailOnly = true;
    data->isShowNewTitle = true;
    // One data object serves all heroes, and its list is replaced on each round so that a view
    // shows a single hero. The ids passed IsHeroKind, which reads the same table, so the row
    // lookup finds them.
    for (const std::string& heroId : heroes) {
        const auto& row = GameData::Config().FollowerCharacterRef.At(heroId);
        data->ListCharacter = {GachaDetail{heroId, static_cast<int>(row->rarity) + 1, true}};
        co_await SceneManager::Instance().AsyncViewAndClose(
            std::string(SummonScenes::kGachaCinematic), true, data);
    }
    if (ItemUse::showBaseTab) ItemUse::showBaseTab(true);
    if (ItemUse::showHomeTab) ItemUse::showHomeTab(true);
}

void UsingChoiceRewardScene::OnBatchSelectPopupShow() {
    const bool batch = ShowAsBatchPage(*panel, *batchStrip);
    // Repeats the rule from RefreshUI with the batch state just determined: the scene's own use
    // button is hidden on a batch page and for a single chest.
    useBtn->GetNode()->SetActive(hasMultipleStack && !batch);
}

// Restores picks from a stored request, with OnActive having already set up the chest. Cells match
// picks by index, so the entries must be in the order of the offers; requests built by GetRequest
// are, because it sends zero entries too.
void UsingChoiceRewardScene::ApplyCachedRequest(const UseConsumableItemRequest& request) {
    listChoiceRewardItem.clear();
    if (request.raceCharacters) {
        for (const auto& race : *request.raceCharacters)
            listChoiceRewardItem.emplace_back(race.race, race.quantity);
    } else if (request.rewards) {
        listChoiceRewardItem = *request.rewards;
    }
    currentValue = request.quantity;
    UpdateItemAmountText();
    ShowChoiceReward();
}

std::vector<Engine::Ref<Item>> UsingChoiceRewardScene::GetRewardItems() {
    return ConvertListChoiceRewardToListReward(listChoiceRewardItem);
}

// Sends pick counts, not the multiplied amounts: three picks of an offer of 500 travel as 3, while
// GetRewardItems shows 1500. A faction chest fills raceCharacters and other chests fill rewards,
// and ApplyCachedRequest relies on that split to read them back.
UseConsumableItemRequest UsingChoiceRewardScene::GetRequest() {
    UseConsumableItemRequest request;
    request.itemId = currentItemId;
    request.quantity = currentValue;
    if (consumableItemConfig &&
        consumableItemConfig->typeConsumableItem == ConsumableItemType::ChooseHeroFactionChest) {
        std::vector<ConsumableItemRaceRequest> races;
        for (const Item& entry : listChoiceRewardItem)
            races.push_back(ConsumableItemRaceRequest{entry.itemId, entry.number});
        request.raceCharacters = races;
    } else {
        request.rewards = listChoiceRewardItem;
    }
    return request;
}

}  // namespace Velkar
