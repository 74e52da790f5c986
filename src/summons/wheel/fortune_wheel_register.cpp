/*
 * Hooks the fortune wheel into the game's shared registries: badge checks, managers, the events
 * hub, layout classes and screens. RegisterFortuneWheel is the entry point and does the game's
 * part first; the gallery's previews follow only if a gallery is given. The badge check and the
 * events hub's function are stored now and called later, so they look the manager up at each call
 * and cope with its absence. The preview tasks open a screen the way the game would, filling its
 * data from the manager where it needs some, then wait for it to settle.
 */
#include "summons/wheel/fortune_wheel_register.h"

#include "core/registry/ingame_registry.h"
#include "engine/layout/layout.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "events/event_links.h"
#include "records/core/config_all.h"
#include "records/core/user.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/scene_manager.h"
#include "services/reddot/reddot_checker.h"
#include "summons/wheel/fortune_wheel_manager.h"
#include "summons/wheel/fortune_wheel_milestone_scene.h"
#include "summons/wheel/fortune_wheel_quest_scene.h"
#include "summons/wheel/fortune_wheel_scene.h"
#include "summons/wheel/popup_fortune_wheel_pass.h"

namespace Velkar {

namespace {

// Milliseconds a preview waits once its screen has been opened, before its task counts as
// finished.
constexpr double kSettleMs = 600;

Engine::Task<> ShowWheel() {
    co_await Gallery::Screens().AsyncView(std::string(FortuneWheelScene::kScene), true);
    co_await Engine::Delay(kSettleMs);
}

Engine::Task<> ShowQuests() {
    auto open = std::make_shared<FortuneWheelQuestScene::FortuneWheelQuestSceneData>();
    // Without event data the popup still opens, with no quests and an end time of 0.
    if (auto* data = FortuneWheelManager::Instance().Data()) {
        open->quests = data->quests;
        open->endTime = data->endTime;
    }
    co_await Gallery::Screens().Popup(std::string(FortuneWheelQuestScene::kScene), open);
    co_await Engine::Delay(kSettleMs);
}

Engine::Task<> ShowMilestones() {
    co_await Gallery::Screens().AsyncView(std::string(FortuneWheelMilestoneScene::kScene), true);
    co_await Engine::Delay(kSettleMs);
}

Engine::Task<> ShowPass() {
    auto open = std::make_shared<PopupFortuneWheelMilestonePass::PopupMilestoneData>();
    // The two reward lists come from FortuneWheelUtil and are filled with or without event data;
    // only the end time depends on the data.
    open->purchaseRewards = FortuneWheelUtil::Instance().GetPremiumPassFreeItem();
    open->unlockPremiumRewards = FortuneWheelUtil::Instance().GetPremiumPassRewards();
    if (auto* data = FortuneWheelManager::Instance().Data()) open->endTime = data->endTime;
    co_await Gallery::Screens().Popup(std::string(PopupFortuneWheelMilestonePass::kScene), open);
    co_await Engine::Delay(kSettleMs);
}

// What the events hub reads before it opens the wheel.
EventLinks::WheelState WheelForEvents() {
    // Answered in steps: with no manager or no configuration the hub gets the default state, with
    // configuration alone it gets the stage, and the end time is added only once there is data.
    EventLinks::WheelState state;
    auto* wheel = FortuneWheelManager::TryInstance();
    const auto* config = wheel ? wheel->Config() : nullptr;
    if (!config) return state;
    state.unlockStage = config->constantConfigs.stage;
    if (const auto* data = wheel->Data()) state.endTime = data->endTime;
    return state;
}

}  // namespace

void AddFortuneWheelReddots(ReddotNodes& nodes) {
    using N = ReddotName;
    // The user and configuration passed in are not used, since the quests live in the manager. No
    // manager or no data means no badge.
    nodes.push_back(ReddotChecker::Leaf(N::FortuneWheelQuest, [](const User&, const ConfigAll&) {
        auto* wheel = FortuneWheelManager::TryInstance();
        const auto* data = wheel ? wheel->Data() : nullptr;
        return data != nullptr && FortuneWheelRules::AnyQuestClaimable(data->quests);
    }));
    nodes.push_back(ReddotChecker::Leaf(N::FortuneWheelMilestone,
                                        [](const User&, const ConfigAll&) { return false; }));
}

void RegisterFortuneWheel(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes,
                          Gallery* gallery) {
    // The function is handed over, not run here, so the catalogue decides when the nodes are
    // added.
    ReddotManager::Instance().AddCatalogue(AddFortuneWheelReddots);
    auto& registry = SingleTonInGameHandleManager::Instance();
    registry.RegisterManagerOnce<FortuneWheelManager>("FortuneWheelManager");
    // A plain function with no captured state, so the pointer stays valid for the whole run of the
    // program.
    EventLinks::Instance().fortuneWheel = &WheelForEvents;
    registry.RegisterManagerOnce<FortuneWheelUtil>("FortuneWheelUtil");
    layouts.RegisterController<FortuneWheelScene>("FortuneWheelScene");
    // Parts that sit inside a screen, such as the disc, its pieces and the quest rows, are
    // registered by class name just as the screens are.
    layouts.RegisterController<FortuneSpinWheel>("FortuneSpinWheel");
    layouts.RegisterController<WheelPiece>("WheelPiece");
    layouts.RegisterController<FixedWheelReward>("FixedWheelReward");
    layouts.RegisterController<FortuneWheelQuestScene>("FortuneWheelQuestScene");
    layouts.RegisterController<FortuneWheelQuestItem>("FortuneWheelQuestItem");
    layouts.RegisterController<PopupFortuneWheelMilestonePass>("PopupFortuneWheelMilestonePass");
    layouts.RegisterController<FortuneWheelMilestoneScene>("FortuneWheelMilestoneScene");
    // Ties each screen's kScene name to its layout path. Screens are opened by the same name, so a
    // name changed on one side only would no longer find its layout.
    layouts.RegisterScene(scenes, std::string(FortuneWheelScene::kScene), "summons/wheel_main");
    layouts.RegisterScene(scenes, std::string(FortuneWheelQuestScene::kScene),
                          "summons/wheel_quests");
    layouts.RegisterScene(scenes, std::string(PopupFortuneWheelMilestonePass::kScene),
                          "summons/wheel_pass");
    layouts.RegisterScene(scenes, std::string(FortuneWheelMilestoneScene::kScene),
                          "summons/wheel_milestones");
    // The game needs nothing beyond this point; the rest only adds previews.
    if (!gallery) return;
    const std::string wheel(FortuneWheelScene::kScene);
    gallery->Add(wheel, [] { return ShowWheel(); });
    gallery->AddState(wheel, "won", []() -> Engine::Task<> {
        // Instance() is null until the wheel screen has awoken, so this state relies on the
        // wheel's own view being open. Index 2 is the third piece.
        FortuneWheelScene::Instance()->Wheel().Spin(2);
        // A turn takes 3 seconds by default (spinDuration), so 3500 ms leaves half a second with
        // the winning slice lit.
        co_await Engine::Delay(3500);
    });
    gallery->Add(std::string(FortuneWheelQuestScene::kScene), [] { return ShowQuests(); });
    gallery->Add(std::string(PopupFortuneWheelMilestonePass::kScene), [] { return ShowPass(); });
    const std::string milestones(FortuneWheelMilestoneScene::kScene);
    gallery->Add(milestones, [] { return ShowMilestones(); });
    gallery->AddState(milestones, "premium", []() -> Engine::Task<> {
        // Changes the manager's live data, so the premium mark stays set after this preview. It
        // must come before RefreshUI, which redraws from that data.
        if (auto* data = FortuneWheelManager::Instance().Data()) data->hasPremium = true;
        // The cast gives null when another screen is on top, and then nothing is redrawn.
        if (auto* screen = dynamic_cast<FortuneWheelMilestoneScene*>(Gallery::Screens().Top()))
            screen->RefreshUI();
        co_await Engine::Delay(kSettleMs);
    });
}

}  // namespace Velkar
