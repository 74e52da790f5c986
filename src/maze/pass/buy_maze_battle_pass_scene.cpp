/*
 * Fills the two reward lists of the purchase popup, runs the store purchase and hands the outcome
 * to the caller through one shared answer object. Each list has a small and a big layout chosen by
 * item count, with a separate cell pool for each. OnActive makes a new answer and starts InitView;
 * a purchase writes the answer before going back; OnHidden then sets the closed flag, which
 * OnDataReturned waits for together with the answer.
 */
#include "maze/pass/buy_maze_battle_pass_scene.h"

#include "engine/scene/node.h"
#include "engine/task/wait.h"
#include "engine/ui/controls/scroll_view.h"
#include "maze/pass/maze_battle_pass_manager.h"
#include "screens/common/screen_texts.h"
#include "screens/sound/sound_ids.h"
#include "shop/offers/flash_sale_helper.h"
#include "shop/purchase/iap_manager.h"
#include "widgets/lists/container_utilities.h"

namespace Velkar {

namespace {

// Cells of a scroll view go into its content.
Engine::Node& Holder(Engine::Node& node) {
    if (const auto scroll = node.Get<Engine::ScrollView>())
        if (Engine::Node* content = scroll->ContentNode()) return *content;
    return node;
}

// A child counts only when it is switched on and carries an AllItemView, so hidden cells kept for
// reuse and plain decoration add nothing.
std::size_t ShownIn(const Engine::Node& container) {
    std::size_t shown = 0;
    for (const auto& child : container.Children())
        shown += child->ActiveSelf() && child->Get<AllItemView>() ? 1 : 0;
    return shown;
}

void Fill(std::vector<std::shared_ptr<AllItemView>>& pool,
          const std::shared_ptr<AllItemView>& prefab, Engine::Node& container,
          const std::vector<Item>& items) {
    ContainerUtilities::UpdateContainer<AllItemView, Item>(
        pool, prefab, container, items,
        [](AllItemView& cell, const Item& item) { cell.Init(item.itemId, item.number); });
}

}  // namespace

void BuyMazeBattlePassScene::OnAwake() {
    Controller::OnAwake();
    btnBackGround->onClick = Call(&BuyMazeBattlePassScene::OnKeyBack);
    btnClose->onClick = Call(&BuyMazeBattlePassScene::OnKeyBack);
    purchaseBtn->onClick = Call(&BuyMazeBattlePassScene::OnButtonBuyClick);
    // Both cells serve as the prefabs given to Fill, so they are switched off to keep them from
    // showing as an extra reward.
    itemImmediate->GetNode()->SetActive(false);
    itemAll->GetNode()->SetActive(false);
    FlashSaleHelper::SetPriceText(*txtPricePremiumOnly, std::string(iapId));
}

void BuyMazeBattlePassScene::OnActive(std::shared_ptr<Data> data) {
    // A new object per opening keeps a caller that still holds an earlier answer from seeing it
    // change. Starting at NO means that closing without a purchase needs no further write.
    returnedData = std::make_shared<BuyMazeReturnData>();
    returnedData->Result = ReturnedData::NO;
    closed = false;
    Controller::OnActive(std::move(data));
    ready = true;
    IsAsyncComplete = true;
    StartRoutine(InitView());
    txtPurchaseFollowing->SetText(ScreenTexts::Tr("STRING_PURCHASE_FOLLOWING"));
    txtherometris->SetText(ScreenTexts::Tr("STRING_MAZE_BATTLE_PASS_HERO_MERITS"));
}

void BuyMazeBattlePassScene::OnShown() {
    Controller::OnShown();
    ready = true;
}

Engine::Task<> BuyMazeBattlePassScene::InitView() {
    auto& pass = MazeBattlePassManager::Instance();
    const std::vector<Item> now = co_await pass.GetCurentRewardConfig();
    // The comparison is strict: 3 immediate items still use the small layout and 4 switch to the
    // big one. For the full list below, the switch comes between 2 and 3.
    const bool bigNow = now.size() > kSmallImmediate;
    containerBig->SetActive(bigNow);
    containerSmall->SetActive(!bigNow);
    if (bigNow) {
        Fill(poolsImediateBig, itemImmediate.Ptr(), Holder(*containerBig), now);
    } else {
        Fill(poolsImediate, itemImmediate.Ptr(), *containerSmall, now);
    }
    const std::vector<Item> all = co_await pass.GetAllItemRewardConfig();
    const bool bigAll = all.size() > kSmallAll;
    containerAllBig->SetActive(bigAll);
    containerAllSmall->SetActive(!bigAll);
    if (bigAll) {
        Fill(poolBigAll, itemAll.Ptr(), Holder(*containerAllBig), all);
    } else {
        Fill(poolsmallAll, itemAll.Ptr(), *containerAllSmall, all);
    }
    // The manager also returns an empty list when the configuration or the record could not be
    // loaded, so this label covers that case as well as a pass without rewards.
    txtEmpty->GetNode()->SetActive(now.empty() && all.empty());
}

Engine::Task<> BuyMazeBattlePassScene::OnButtonBuyClick() {
    // Stays off through both waits below, so a second tap cannot start another purchase meanwhile.
    purchaseBtn->SetInteractable(false);
    bool success = false;
    if (auto* store = IAPManager::TryInstance())
        success = co_await store->BuyProductID(std::string(iapId), {});
    // The record is fetched whatever happened, so that the panel shows what the server has.
    (void)co_await MazeBattlePassManager::Instance().GetPlayerData(true);
    // Must be written before going back, because the waiting caller reads it as soon as the screen
    // is hidden.
    returnedData->Result = success ? ReturnedData::YES : ReturnedData::NO;
    purchaseBtn->SetInteractable(true);
    // The base version is called directly, so a finished purchase does not play the cancel sound
    // of this class's own OnKeyBack.
    Controller::OnKeyBack();
}

void BuyMazeBattlePassScene::OnKeyBack() {
    PlayUiSound(UiClipId::UI_back_cancel_btn);
    Controller::OnKeyBack();
}

void BuyMazeBattlePassScene::OnTabBack() {
    PlayUiSound(UiClipId::UI_back_cancel_btn);
}

void BuyMazeBattlePassScene::OnHidden() {
    Controller::OnHidden();
    closed = true;
    if (returnedData->Result == ReturnedData::WAITING) returnedData->Result = ReturnedData::NO;
}

Engine::Task<std::shared_ptr<ReturnedData>> BuyMazeBattlePassScene::OnDataReturned() {
    auto answer = returnedData;
    // The wait holds the screen weakly and the answer strongly: if the screen goes away first, the
    // wait ends and the caller still gets a valid answer object.
    std::weak_ptr<Engine::Object> screen = weak_from_this();
    co_await Engine::WaitUntil([answer, screen] {
        const auto alive = screen.lock();
        if (!alive || alive->IsDestroyed()) return true;
        return answer->Result != ReturnedData::WAITING &&
               static_cast<const BuyMazeBattlePassScene*>(alive.get())->closed;
    });
    co_return answer;
}

std::size_t BuyMazeBattlePassScene::ImmediateShown() const {
    return ShownIn(ImmediateBig() ? Holder(*containerBig) : *containerSmall);
}

std::size_t BuyMazeBattlePassScene::AllShown() const {
    return ShownIn(AllBig() ? Holder(*containerAllBig) : *containerAllSmall);
}

}  // namespace Velkar
