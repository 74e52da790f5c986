#include "events/treasure/treasure_register.h"

#include <algorithm>
#include <stdexcept>

#include "core/registry/ingame_registry.h"
#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "events/exchange/exchange_register.h"
#include "events/exchange/item_exchange_panel.h"
#include "events/treasure/popup_progress_quest.h"
#include "events/treasure/popup_treasure_exchange.h"
#include "events/treasure/treasure_manager.h"
#include "events/treasure/treasure_page.h"
#include "events/treasure/treasure_scene.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/scene_manager.h"

namespace Velkar {

namespace {

// The veteran's treasure after the forced load the events list makes.
Engine::Task<> ShowTreasure() {
    if (auto* utils = MysticalTreasureUtils::TryInstance())
        co_await utils->getMysticalTreasureData();
    co_await Gallery::Screens().AsyncView(std::string(MysticalTreasureScene::kScene), true);
}

// The quest popup of the first piece still running.
Engine::Task<> ShowQuest() {
    co_await ShowTreasure();
    auto* scene = dynamic_cast<MysticalTreasureScene*>(
        Gallery::Screens().Find(MysticalTreasureScene::kScene));
    if (!scene) throw std::runtime_error("the mystical treasure is not open");
    for (const auto& piece : scene->Page().Pieces()) {
        if (!piece->GetNode()->ActiveSelf() || !piece->PictureShown()) continue;
        piece->onClickShapeItem();
        co_return;
    }
    throw std::runtime_error("no piece of the mystical treasure is running");
}

// The exchange shop of the veteran's treasure, and the amount popup of its second offer.
Engine::Task<> ShowExchange() {
    if (auto* utils = MysticalTreasureUtils::TryInstance())
        co_await utils->getMysticalTreasureData();
    co_await Gallery::Screens().AsyncView(std::string(PopupMysticalTreasureExchange::kScene), true);
}

Engine::Task<> ShowAmount() {
    co_await ShowExchange();
    auto data = std::make_shared<PopupItemExchangeNotice::PopupItemExchangeNoticeData>();
    data->cost = {Item("TMP", 50)};
    data->itemReward = {Item("CUR8", 1)};
    data->timeExchangeRemain = 5;
    data->idItem = 2;
    co_await Gallery::Screens().Popup(std::string(PopupItemExchangeNotice::kScene), data);
}

Engine::Task<> ChooseTab(int tab) {
    auto* scene = dynamic_cast<MysticalTreasureScene*>(
        Gallery::Screens().Find(MysticalTreasureScene::kScene));
    if (!scene || tab >= static_cast<int>(scene->Tabs().size()))
        throw std::runtime_error("the mystical treasure has no tab " + std::to_string(tab));
    scene->Tabs()[static_cast<size_t>(tab)]->OnClickButton();
    co_return;
}

// The first tab as the player sees it once the quests of its first `claimedRows` rows are
// claimed, and the next piece's quest done and waiting for its claim: the picture shows where the
// pieces went, and the row chests whose quests are all claimed glow. With every row claimed the
// pieces and the row and column chests are gone, the whole picture shows and the special chest
// glows until it is opened. Only this client's copy of the treasure changes.
Engine::Task<> ClaimRows(int claimedRows) {
    const auto* manager = MysticalTreasureManager::TryInstance();
    const auto& cache = manager ? manager->GetCacheMysticalTreasureRespone() : nullptr;
    if (!cache || cache->treasures.empty() || !cache->treasures.front())
        throw std::runtime_error("the mystical treasure has no first tab");
    MysticalTreasureTabResponse& tab = *cache->treasures.front();
    const int width = std::max<int>(1, static_cast<int>(tab.columnsBonus.size()));
    const int claimed = std::min<int>(claimedRows * width, static_cast<int>(tab.quests.size()));
    int completed = 0;
    for (const auto& quest : tab.quests) {
        if (!quest) continue;
        const bool claim = quest->index <= claimed;
        const bool done = claim || quest->index == claimed + 1 || quest->isUnlock;
        if (done) {
            quest->progressNumber = std::max(quest->progressNumber, quest->requiredNumber);
            quest->isUnlock = true;
            ++completed;
        }
        quest->isClaimed = claim;
    }
    tab.questCompleted = completed;
    if (tab.specialBonus) tab.specialBonus->isClaimed = false;
    co_await ChooseTab(0);
}

}  // namespace

void RegisterMysticalTreasure(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes,
                              Gallery* gallery) {
    SingleTonInGameHandleManager& managers = SingleTonInGameHandleManager::Instance();
    managers.RegisterManagerOnce<MysticalTreasureManager>("MysticalTreasureManager");
    managers.RegisterManagerOnce<MysticalTreasureUtils>("MysticalTreasureUtils");
    layouts.RegisterController<MysticalTreasureShapeItem>("MysticalTreasureShapeItem");
    layouts.RegisterController<MysticalTreasureChestItem>("MysticalTreasureChestItem");
    layouts.RegisterController<MysticalLockPageReward>("MysticalLockPageReward");
    layouts.RegisterController<MysticalTreasureUI>("MysticalTreasureUI");
    layouts.RegisterController<MysticalTreasureButtonToggleTreasure>(
        "MysticalTreasureButtonToggleTreasure");
    layouts.RegisterController<MysticalTreasureScene>("MysticalTreasureScene");
    layouts.RegisterScene(scenes, std::string(MysticalTreasureScene::kScene),
                          "events/s_MysticalTreasureEvent");
    RegisterExchangeKit(layouts, scenes);
    layouts.RegisterController<PopupMysticalTreasureExchange>("PopupMysticalTreasureExchange");
    layouts.RegisterScene(scenes, std::string(PopupMysticalTreasureExchange::kScene),
                          "events/s_PopupMysticalTreasureExchange");
    layouts.RegisterController<PopupProgressQuest>("PopupProgressQuest");
    layouts.RegisterScene(scenes, std::string(PopupProgressQuest::kScene),
                          "events/s_popupProgressQuest");
    if (!gallery) return;
    gallery->Add(std::string(MysticalTreasureScene::kScene), [] { return ShowTreasure(); });
    gallery->AddState(std::string(MysticalTreasureScene::kScene), "locked",
                      [] { return ChooseTab(2); });
    gallery->AddState(std::string(MysticalTreasureScene::kScene), "rowClaimed",
                      [] { return ClaimRows(1); });
    gallery->AddState(std::string(MysticalTreasureScene::kScene), "allClaimed",
                      [] { return ClaimRows(1000); });
    gallery->Add(std::string(PopupProgressQuest::kScene), [] { return ShowQuest(); });
    gallery->Add(std::string(PopupMysticalTreasureExchange::kScene), [] { return ShowExchange(); });
    gallery->Add(std::string(PopupItemExchangeNotice::kScene), [] { return ShowAmount(); });
}

}  // namespace Velkar
