/*
 * Adds the maze pass to a game in one call: its badge rule, its manager, a keeper that hands the
 * shop tab's pass data to that manager, and its layouts and scenes. With a gallery it also adds
 * states that open the two popups and then wait for them to settle. The shop tab's state is added
 * by a call of its own. Code that runs later looks the manager up each time and does without it
 * when it is null.
 */
#include "maze/pass/maze_pass_register.h"

#include "core/registry/ingame_registry.h"
#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "maze/pass/buy_maze_battle_pass_scene.h"
#include "maze/pass/maze_battle_pass_manager.h"
#include "maze/pass/maze_battle_pass_progress.h"
#include "maze/pass/popup_maze_change_reward.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/scene_manager.h"
#include "services/reddot/reddot_checker.h"
#include "shop/screen/scene_iap.h"

namespace Velkar {

namespace {

constexpr double kSettleMs = 600;

Engine::Task<> ShowChoice(int chosen) {
    // Both choice states use this one scene, so the popup of the state before goes first and the
    // new one starts from its own choice.
    Gallery::Screens().Close(PopupMazeChangeRewardScene::kScene);
    auto open = std::make_shared<PopupMazeChangeRewardScene::MazePopUpReward>();
    if (auto* pass = MazeBattlePassManager::TryInstance()) {
        // Without a manager or a config the list stays empty, and the popup opens with its slot
        // but no cells.
        if (auto config = co_await pass->GetConfig())
            open->listItem = config->MazeBattlePassSetRewardConfig;
    }
    open->selectItem = chosen;
    co_await Gallery::Screens().Popup(std::string(PopupMazeChangeRewardScene::kScene), open);
    co_await Engine::Delay(kSettleMs);
}

Engine::Task<> ShowBuy() {
    co_await Gallery::Screens().Popup(std::string(BuyMazeBattlePassScene::kScene),
                                      std::make_shared<Data>());
    co_await Engine::Delay(kSettleMs);
}

Engine::Task<> ShowPassTab() {
    SceneIAP::Instance()->ShowShipPanel(MerchantShipType::Battle, ShopType::MazeBattlePassPremium);
    co_await Engine::Delay(kSettleMs);
}

}  // namespace

void AddMazePassReddots(ReddotNodes& nodes) {
    using N = ReddotName;
    nodes.push_back(ReddotChecker::Leaf(N::ShopMazeBattlePass, [](const User&, const ConfigAll&) {
        // No manager means no badge; the user and the config play no part.
        auto* pass = MazeBattlePassManager::TryInstance();
        return pass != nullptr && pass->CheckRedot();
    }));
}

void RegisterMazePass(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes,
                      Gallery* gallery) {
    ReddotManager::Instance().AddCatalogue(AddMazePassReddots);
    auto& registry = SingleTonInGameHandleManager::Instance();
    registry.RegisterManagerOnce<MazeBattlePassManager>("MazeBattlePassManager");
    SceneIAP::SetTabDataKeeper(
        ShopType::MazeBattlePassPremium, [](const MerchantShipTabResponse& tab) {
            if (auto* pass = MazeBattlePassManager::TryInstance())
                pass->MannualSetData(std::string(MazeBattlePassManager::Key_PlayerData),
                                     tab.battlePass);
        });
    // The panel's type is set here in code. It is the value the data keeper above and ShowPassTab
    // use too, so the three change together.
    layouts.RegisterConfiguredController<MazeBattlePassProgress>(
        "MazeBattlePassProgress", [](MazeBattlePassProgress& panel, Engine::LayoutElement&) {
            panel.SetType(ShopType::MazeBattlePassPremium);
        });
    layouts.RegisterController<BattlePassItemView>("BattlePassItemView");
    layouts.RegisterController<BuyMazeBattlePassScene>("BuyMazeBattlePassScene");
    layouts.RegisterController<PopupMazeChangeRewardScene>("PopupMazeChangeRewardScene");
    layouts.RegisterController<MazeRewardSlot>("MazeRewardSlot");
    layouts.RegisterController<MazeAnimationChooseItem>("MazeAnimationChooseItem");
    layouts.RegisterScene(scenes, std::string(BuyMazeBattlePassScene::kScene), "maze/pass_buy");
    layouts.RegisterScene(scenes, std::string(PopupMazeChangeRewardScene::kScene),
                          "maze/pass_change_reward");
    // What the game itself needs stands above this line; below it are only gallery states.
    if (!gallery) return;
    const std::string choice(PopupMazeChangeRewardScene::kScene);
    gallery->Add(choice, [] { return ShowChoice(1); });
    // With -1 no set is chosen: the slot is empty, and confirm shows a toast instead of closing.
    gallery->AddState(choice, "none", [] { return ShowChoice(-1); });
    gallery->Add(std::string(BuyMazeBattlePassScene::kScene), [] { return ShowBuy(); });
}

void AddMazePassShopGallery(Gallery& gallery) {
    gallery.AddState(SceneIAP::kScene, "mazePass", [] { return ShowPassTab(); });
}

}  // namespace Velkar
