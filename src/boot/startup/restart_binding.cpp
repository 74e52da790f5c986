#include "boot/startup/restart_binding.h"

#include "battle/core/core_manager.h"
#include "campaign/menu/overlay_menu.h"
#include "engine/scene/node.h"
#include "events/quests/quest_manager.h"
#include "net/request/server_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "screens/overlay/tool_tip.h"
#include "services/navigator/feature_navigator.h"
#include "services/tutorial/tutorial_manager.h"
#include "shop/purchase/iap_manager.h"

namespace Velkar {

namespace {

// How long a restart waits for the quests' answer: a lost line holds it no longer than this.
constexpr double kSendGraceMs = 3000;

}  // namespace

// A log-out, a refused session or maintenance would otherwise drop the counts and claims the
// quests batch: they leave first, and the teardown waits for their answer.
Engine::Task<> BootRestartTeardown::SendUnsent() {
    if (auto* quests = QuestManager::TryInstance())
        co_await quests->SendUnsentBeforeRestart(kSendGraceMs);
}

void BootRestartTeardown::HoldScreens() {
    if (auto* manager = SceneManager::TryInstance()) manager->BeginTeardown();
    // The covers that whole-run services raised for the old game's screens go with them: a
    // payment waiting for the server's word, a resynchronisation of the save. Their answers
    // belong to the session that ends, and show nothing when they come.
    if (auto* box = OverlayMessageBox::TryInstance()) {
        box->HideLoadingPopup(std::string(IAPManager::kLoadingKey));
        box->HideLoadingPopup(std::string(ServerManager::kSyncDataKey));
    }
    // The tooltip lives through the restart above every screen: one the old game opened closes
    // with it, or its veil would eat the new game's first tap.
    if (auto* tooltip = ToolTipController::TryInstance(); tooltip && tooltip->IsShowing())
        tooltip->CloseToolTip();
}

// The battle core's forced stop: the running battle is cancelled, then its view stops its
// skills, routines, music and effects and empties its pools.
Engine::Task<> BootRestartTeardown::StopBattle() {
    if (auto* core = CoreManager::TryInstance()) co_await core->ForceStopGame();
}

Engine::Task<> BootRestartTeardown::CloseScreens() {
    // A screen left before the restart waits for the next navigation to pick its music; the
    // navigator lives on, and nothing of the old screens may answer the next session's keys.
    FeatureNavigator::Instance().onGotoFeature.Clear();
    auto* manager = SceneManager::TryInstance();
    if (!manager) co_return;
    co_await manager->ResetAll();
    // The manager keeps the old overlay menu as its tab; the next log-in makes a new one.
    if (auto* again = SceneManager::TryInstance()) again->GetNode()->Destroy();
}

void BootRestartTeardown::DestroyOverlayMenu() {
    if (auto* menu = OverlayMenu::TryInstance()) menu->GetNode()->Destroy();
}

void BootRestartTeardown::HideTutorial() {
    if (auto* tutorial = TutorialManager::Instance()) tutorial->SetVisible(false);
}

}  // namespace Velkar
