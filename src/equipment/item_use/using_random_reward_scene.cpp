/*
 * Runs two popups: one opens a single random hero chest per tap, the other sells artifact
 * fragments. The chest popup lists the configured rewards, sends one use and, on success, works
 * out whether the hero is new, applies the answer, closes itself and then plays the reveal and the
 * rewards. The fragment popup stays open: SetSceneView() fills it from the save at opening and
 * again after a sale, and OnCountChanged() keeps the texts in step with the slider.
 */
#include "equipment/item_use/using_random_reward_scene.h"
#include "net/endpoints/heroes/equipment_requests.h"

#include <cmath>

#include "core/save/user_save_utilities.h"
#include "core/state/game_data.h"
#include "core/text/compact_parsers.h"
#include "engine/log/log.h"
#include "engine/text/format.h"
#include "engine/ui/controls/scroll_view.h"
#include "equipment/artifacts/artifact_server_handler.h"
#include "equipment/item_use/item_use.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_requests.h"
#include "records/equipment/item_config.h"
#include "records/equipment/signature_artifact_config.h"
#include "records/heroes/hero_save.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/scene_manager.h"
#include "screens/sound/sound_ids.h"
#include "services/gear/equipment_utils.h"
#include "services/summons/summon_reveal.h"
#include "widgets/controls/button_long_press.h"
#include "widgets/items/all_item_view.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/lists/scroll_rect_util.h"

namespace Velkar {
namespace {
// The tallest the list of possible rewards grows before it scrolls.
constexpr float kMostRewardListHeight = 420;
constexpr std::size_t kStillRewards = 6;
}  // namespace

void UsingRandomRewardScene::OnAwake() {
    closeBtn->onClick = [this] { OnKeyBack(); };
    useBtn->onClick = [this] { (void)OnUseButtonClicked(); };
    rewardItem->GetNode()->SetActive(false);
}

void UsingRandomRewardScene::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    IsAsyncComplete = true;
    auto open = std::dynamic_pointer_cast<UsingRandomRewardSceneData>(data);
    if (!open) throw std::invalid_argument("the chest popup needs an item");
    currentItemId = open->ItemId;
    const ConsumableItemConfig* row = ItemUse::FindConsumable(currentItemId);
    // An unknown item gives an empty list: the popup still opens, and the use button then only
    // logs.
    listRewardConfig =
        row ? Utilities::ParseStringToListItem(row->rewardDetail) : std::vector<Item>{};
    PlayUiSound(UiClipId::UI_pop);
    itemNameText->SetText(ScreenTexts::Tr("TOOLTIP_NAME_" + currentItemId));
    itemDesText->SetText(ScreenTexts::Tr("TOOLTIP_DESC_" + currentItemId));
    itemDetail->Init(currentItemId, 0);
    ContainerUtilities::UpdateContainer<AllItemView, Item>(rewardItemPool, rewardItem.Ptr(),
                                                           *rewardList, listRewardConfig,
                                                           [](AllItemView& cell, const Item& item) {
                                                               cell.Init(item.itemId, item.number);
                                                               cell.SetShowHeroCinematic(true);
                                                           });
    if (auto scroll = rewardScroll->Get<Engine::ScrollView>()) {
        // The height is fitted after the cells are in place, and the position is set last, once
        // the height is final.
        ScrollRectUtil::FitHeightToContent(*scroll, kMostRewardListHeight);
        // Up to six possible rewards stand still; more scroll, from the top.
        scroll->vertical = listRewardConfig.size() > kStillRewards;
        scroll->SetNormalizedPosition({0, 1});
    }
}

// Handles RandomHeroChest alone; another kind or an unknown item is logged and nothing is sent.
// The room check comes before input is switched off, and input returns before the answer is
// judged, so a failed answer does not leave it off.
Engine::Task<> UsingRandomRewardScene::OnUseButtonClicked() {
    const ConsumableItemConfig* row = ItemUse::FindConsumable(currentItemId);
    if (!row || row->typeConsumableItem != ConsumableItemType::RandomHeroChest) {
        LogInfo(Engine::LogChannel::General, "need to handle type: {}", currentItemId);
        co_return;
    }
    if (!ItemUse::CheckHeroRoom(1)) co_return;
    CanvasEventsOff inputOff(this);
    UseConsumableItemRequest request;
    request.itemId = currentItemId;
    request.quantity = 1;
    const UseConsumableItemResponse answer = co_await EquipmentRequests::UseConsumableItem(request);
    inputOff.Release();
    if (answer.Failed()) co_return;
    // Whether the hero is new is read from the library before the answer records it.
    std::optional<GachaDetail> reveal;
    // Only the first hero is looked at. A save without a library counts the hero as new; a hero
    // already unlocked leaves reveal empty, and the flow goes straight to the rewards.
    if (!answer.rewardHeroes.empty() && answer.rewardHeroes.front()) {
        const auto& hero = *answer.rewardHeroes.front();
        const User& save = GameData::Save();
        if (!save.library || !save.library->unlockedCharacters.Contains(hero.followerId))
            reveal = GachaDetail{hero.followerId, hero.star, true};
    }
    ItemUse::ReportUse({Item{currentItemId, 1}}, answer.rewards);
    ItemUse::ApplyAnswer(answer);
    // After this call the rest uses only locals, statics and shared services, not the members.
    // Keep it so, since the awaits below run on after the popup is closed.
    SceneManager::Instance().Close(SceneName());
    if (reveal) {
        // The hook may be unset, so it is tested at each call; hiding and showing the tab belong
        // together as a pair around the cinematic.
        if (ItemUse::showHomeTab) ItemUse::showHomeTab(false);
        auto data = std::make_shared<GachaSummonData>();
        data->isShowDetailOnly = true;
        data->isShowNewTitle = true;
        data->ListCharacter = {*reveal};
        co_await SceneManager::Instance().AsyncViewAndClose(
            std::string(SummonScenes::kGachaCinematic), true, data);
        if (ItemUse::showHomeTab) ItemUse::showHomeTab(true);
    }
    co_await ItemUse::ShowRewards(answer);
}

// ---- Fragment sale ------------------------------------------------------------------------------

void PopupSellItemScene::OnAwake() {
    slider->wholeNumbers = true;
    slider->onValueChanged = [this](float) { OnCountChanged(); };
    // The clamp gives a step past either end no effect: at 5 of 5, plus stays at 5. It needs
    // minValue <= maxValue, which SetSceneView() ensures by keeping the maximum at 1 or more.
    const auto step = [this](float by) {
        slider->SetValue(std::clamp(slider->Value() + by, slider->minValue, slider->maxValue));
    };
    addButton->OnClick = [step] { step(1); };
    addButton->OnHold = addButton->OnClick;
    addButton->intervalHolding = true;
    minusButton->OnClick = [step] { step(-1); };
    minusButton->OnHold = minusButton->OnClick;
    minusButton->intervalHolding = true;
    sellButton->onClick = [this] { (void)Sell(); };
    closeButton->onClick = [this] { OnKeyBack(); };
}

void PopupSellItemScene::OnActive(std::shared_ptr<Data> data) {
    IsAsyncComplete = true;
    auto open = std::dynamic_pointer_cast<PopupSellItemSceneData>(data);
    if (!open) throw std::invalid_argument("no fragment to sell");
    fragmentId = open->itemId;
    const auto& constants = GameData::Config().ArtifactConstantConfig;
    // Read before SetSceneView(), which shows the price and the total from it; without the
    // constants, price keeps the value it had.
    if (constants) price = constants->artifactFragmentPrice;
    SetSceneView();
}

int PopupSellItemScene::Count() const {
    return static_cast<int>(std::lround(slider->Value()));
}

// The maximum does not fall below 1, so the range stays valid with nothing owned. Count() is then
// still 1, and the disabled sell button is what holds back a sale. With 1 owned the slider is
// locked but selling works; with 5 it runs from 1 to 5.
void PopupSellItemScene::SetSceneView() {
    const float owned = UserSaveUtilities::GetItemAmount(GameData::Save(), fragmentId);
    slider->minValue = 1;
    slider->maxValue = std::max(1.0f, owned);
    slider->SetValueWithoutNotify(1);
    slider->SetInteractable(owned > 1);
    sellButton->SetInteractable(owned >= 1);
    fragmentCell->Init(fragmentId, owned);
    priceCell->Init(price.itemId, price.number);
    OnCountChanged();
}

void PopupSellItemScene::OnCountChanged() {
    countText->SetText(Engine::FormatText("{0}", Count()));
    totalText->SetText(Engine::FormatNumber(price.number * static_cast<float>(Count()), "N0"));
}

Engine::Task<> PopupSellItemScene::Sell() {
    SellArtifactFragmentRequest request;
    request.fragmentId = fragmentId;
    request.amount = Count();
    // The guard lives until the coroutine ends, which covers the refresh below as well.
    const CanvasEventsOff inputOff(this);
    co_await ArtifactServerHandler::SellArtifactFragment(request);
    // The handler's result is not looked at, so the view is refilled whenever the await returns:
    // the count goes back to 1 and the limits follow the save.
    SetSceneView();
}

}  // namespace Velkar
