/*
 * Wires the island into the game and supplies the scripted walks by which the gallery shows its
 * screens. RegisterImmortalIsland hands over the manager and its rules, two hooks for the events
 * hub, the controllers and the three scenes, and adds gallery entries only when it is given a
 * gallery. The walks go through the registered ImmortalIslandManager, so what they show comes from
 * the record and configuration it holds. The begun and locked states act on a screen that is
 * already open and do nothing without it.
 */
#include "modes/island/island_register.h"

#include "core/registry/ingame_registry.h"
#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "events/event_links.h"
#include "events/exchange/exchange_register.h"
#include "modes/island/island_exchange_scene.h"
#include "modes/island/island_main_scene.h"
#include "modes/island/island_manager.h"
#include "modes/island/island_select_items.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/scene_manager.h"

namespace Velkar {

namespace {

// The cast gives null for a scene of another type, so the caller tests the result before using it.
ImmortalIslandMainScene* Board() {
    return dynamic_cast<ImmortalIslandMainScene*>(
        Gallery::Screens().Find(ImmortalIslandMainScene::kScene));
}

// The events hub opens the board only with the record loaded at log-in, and asks again for a
// configuration that failed then.
bool LoadedForEvents() {
    const ImmortalIslandManager* island = ImmortalIslandManager::TryInstance();
    return island && island->Data();
}

Engine::Task<bool> ConfigForEvents() {
    ImmortalIslandManager* island = ImmortalIslandManager::TryInstance();
    if (!island) co_return false;
    // A held configuration answers at once. Otherwise isInit is passed as false, so a failed load
    // shows its error box here, unlike the silent one at log-in.
    if (island->Config()) co_return true;
    co_return co_await island->GetEventConfig(false);
}

Engine::Task<> ShowBoard() {
    co_await Gallery::Screens().AsyncView(std::string(ImmortalIslandMainScene::kScene), true);
    co_await Engine::Delay(400);
}

// The veteran's floor begun, with ordinary cells and a gate opened.
Engine::Task<> ShowBegun() {
    ImmortalIslandMainScene* board = Board();
    if (!board) co_return;
    co_await board->OnBeginButtonClicked();
    auto& manager = ImmortalIslandManager::Instance();
    // Read after the begin has been awaited; without a record the count is 0 and the loop is
    // skipped.
    const int cells = manager.Data() ? static_cast<int>(manager.Data()->cells.size()) : 0;
    bool gate = false;
    // Opens cells from index 0 until one reports a special prize. A failed opening gives no
    // result, which leaves gate false and moves on to the next cell.
    for (int i = 0; i < cells && !gate; ++i) {
        const auto result = co_await manager.Gacha(i);
        gate = result && result->isSpecial;
    }
    // The cells were opened through the manager, not through the board, so the board is redrawn
    // here.
    board->RefreshUI();
    co_await Engine::Delay(400);
}

Engine::Task<> ShowSelection() {
    co_await ShowBoard();
    const ImmortalIslandUtil util;
    auto data = std::make_shared<ImmortaiIslandSelectItem::ImmortaiIslandSelectItemData>();
    // Each slot gets its own new items over the same pool: 3 slots and 5 rewards make 15 items.
    for (int slot = 0; slot < util.GetAmountSelectionItems(); ++slot)
        for (const Item& item : util.GetCurrentSelectionItems())
            data->dicItems[slot].push_back(Engine::MakeRef<Item>(item));
    data->isSpecial = util.IsSpecialLevel();
    data->lockedItem = util.GetNotCurrentSelectionItems();
    co_await Gallery::Screens().Popup(std::string(ImmortaiIslandSelectItem::kScene), data);
    co_await Engine::Delay(400);
}

// The other pool's tab, its rewards locked.
Engine::Task<> ShowLockedPool() {
    // This shows locked rewards only on an ordinary floor. On a special floor the special tab is
    // already the selected one and the click changes nothing.
    if (auto* popup = dynamic_cast<ImmortaiIslandSelectItem*>(
            Gallery::Screens().Find(ImmortaiIslandSelectItem::kScene)))
        popup->OnClickSpecialSelect();
    co_await Engine::Delay(300);
}

Engine::Task<> ShowExchange() {
    co_await Gallery::Screens().AsyncView(std::string(ImmortalIslandItemExchangeScene::kScene),
                                          true);
    co_await Engine::Delay(400);
}

}  // namespace

void RegisterImmortalIsland(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes,
                            Gallery* gallery) {
    auto& registry = SingleTonInGameHandleManager::Instance();
    registry.RegisterManagerOnce<ImmortalIslandManager>("ImmortalIslandManager");
    registry.RegisterManagerOnce<ImmortalIslandUtil>("ImmortalIslandUtil");
    EventLinks::Instance().islandLoaded = &LoadedForEvents;
    EventLinks::Instance().islandConfig = &ConfigForEvents;

    RegisterExchangeKit(layouts, scenes);
    layouts.RegisterController<ImmortalIslandTile>("ImmortalIslandTile");
    layouts.RegisterController<ImmortalIslandMainScene>("ImmortalIslandMainScene");
    layouts.RegisterController<ImmortaiIslandSelectItem>("ImmortaiIslandSelectItem");
    layouts.RegisterController<ImmortalIslandItemExchangeScene>("ImmortalIslandItemExchangeScene");
    layouts.RegisterScene(scenes, std::string(ImmortalIslandMainScene::kScene),
                          "modes/island/island_board");
    layouts.RegisterScene(scenes, std::string(ImmortaiIslandSelectItem::kScene),
                          "modes/island/island_select_items");
    layouts.RegisterScene(scenes, std::string(ImmortalIslandItemExchangeScene::kScene),
                          "modes/island/island_exchange");

    // The game parts above are registered with or without a gallery; only the entries below need
    // one.
    if (!gallery) return;
    const std::string board(ImmortalIslandMainScene::kScene);
    gallery->Add(board, [] { return ShowBoard(); });
    gallery->AddState(board, "begun", [] { return ShowBegun(); });
    const std::string selection(ImmortaiIslandSelectItem::kScene);
    gallery->Add(selection, [] { return ShowSelection(); });
    gallery->AddState(selection, "locked", [] { return ShowLockedPool(); });
    gallery->Add(std::string(ImmortalIslandItemExchangeScene::kScene),
                 [] { return ShowExchange(); });
}

}  // namespace Velkar
