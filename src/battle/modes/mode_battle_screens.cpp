/*
 * Carries the mode battles' requests to the screens present at that moment. Battle code reaches
 * one shared object through Current; popups, closing and stack queries go through the scene
 * manager, tab and quest moves through the overlay menu, and the lobby, versus intro and camera
 * through callbacks bound from elsewhere. Where the manager, the menu or a callback is missing,
 * the request ends in a default answer, a fallback or no action. A result popup's answer code can
 * then go to NavigateByAnswer, which picks the screen that follows.
 */
#include "battle/modes/mode_battle_screens.h"

#include <algorithm>

#include "engine/log/log.h"
#include "net/request/server_manager.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "services/menu/overlay_menu_service.h"
#include "services/navigator/feature_navigator.h"

namespace Velkar {

namespace {

// Held without ownership: whoever sets it must keep the object alive until Override is called with
// null or another object.
ModeBattleScreens* overrideScreens = nullptr;

constexpr std::string_view kRevivePopup = "s_popupSecondChance";
// The menu's formation tab, where heroes are levelled and geared.
constexpr int kFormationTab = static_cast<int>(MainTab::Formation);

}  // namespace

ModeBattleScreens& ModeBattleScreens::Current() {
    // Built on the first call, even while an override is in place. The callbacks are members, so
    // those bound to this object do not reach an override, which needs its own.
    static ModeBattleScreens game;
    return overrideScreens != nullptr ? *overrideScreens : game;
}

void ModeBattleScreens::Override(ModeBattleScreens* screens) {
    overrideScreens = screens;
}

std::string ModeBattleScreens::TopScreen() const {
    SceneManager* manager = SceneManager::TryInstance();
    if (manager == nullptr) return {};
    const Controller* top = manager->Top();
    return top != nullptr ? top->SceneName() : std::string();
}

Engine::Task<int> ModeBattleScreens::PopupAnswer(std::string scene, std::shared_ptr<Data> data) {
    SceneManager* manager = SceneManager::TryInstance();
    if (manager == nullptr || !manager->IsRegistered(scene)) {
        // A game without that screen (a test of the logic alone) reads it as a "no".
        Engine::LogWarning(Engine::LogChannel::Battle, "no screen {} to ask", scene);
        co_return ReturnedData::NO;
    }
    const auto answer = co_await manager->PopupWithReturnedData(scene, std::move(data));
    // A popup that closes without an answer object counts as NO, the same as one that could not be
    // opened.
    co_return answer ? answer->Result : ReturnedData::NO;
}

Engine::Task<std::string> ModeBattleScreens::ReviveAnswer() {
    SceneManager* manager = SceneManager::TryInstance();
    const std::string scene(kRevivePopup);
    if (manager == nullptr || !manager->IsRegistered(scene)) {
        Engine::LogWarning(Engine::LogChannel::Battle, "no revive popup: the offer is declined");
        co_return "NONE";
    }
    const auto answer = co_await manager->PopupWithReturnedData(scene, nullptr);
    // The cast gives null both for no answer and for an answer of another type; either way the
    // revive is declined with "NONE".
    const auto status = std::dynamic_pointer_cast<SecondChanceReturnData>(answer);
    co_return status ? status->status : std::string("NONE");
}

Engine::Task<> ModeBattleScreens::PopupUntilClosed(std::string scene, std::shared_ptr<Data> data) {
    SceneManager* manager = SceneManager::TryInstance();
    if (manager == nullptr || !manager->IsRegistered(scene)) {
        Engine::LogWarning(Engine::LogChannel::Battle, "no screen {} to show", scene);
        co_return;
    }
    co_await manager->PopupAndClose(scene, std::move(data));
}

Engine::Task<> ModeBattleScreens::ShowErrorBox(int httpCode, int errorCode, std::string message) {
    if (!ServerManager::HasInstance()) {
        Engine::LogWarning(Engine::LogChannel::Battle, "battle error {} {}: {}", httpCode,
                           errorCode, message);
        co_return;
    }
    co_await ServerManager::Instance().ShowErrorBox(httpCode, errorCode, std::move(message));
}

void ModeBattleScreens::Close(std::string scene) {
    SceneManager* manager = SceneManager::TryInstance();
    if (manager == nullptr) return;
    // Only a named screen is looked up first, so a name that is not open closes nothing. An empty
    // name skips the check and goes straight to the manager.
    if (!scene.empty() && !IsOpen(scene)) return;
    manager->Close(scene);
}

bool ModeBattleScreens::IsOpen(const std::string& scene) const {
    SceneManager* manager = SceneManager::TryInstance();
    if (manager == nullptr) return false;
    const auto& stack = manager->Stack();
    // Null entries in the stack are passed over rather than read.
    return std::any_of(stack.begin(), stack.end(), [&scene](const auto& controller) {
        return controller && controller->SceneName() == scene;
    });
}

void ModeBattleScreens::SetSubLoadingState(bool shown) {
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance()) menu->SetSubLoadingState(shown);
}

Engine::Task<> ModeBattleScreens::OpenLobby(LobbyRequest request) {
    if (!openLobby) {
        Engine::LogWarning(Engine::LogChannel::Battle, "no lobby is bound to reopen");
        co_return;
    }
    co_await openLobby(std::move(request));
}

Engine::Task<> ModeBattleScreens::OpenVersus(VersusIntro intro) {
    if (!openVersus) {
        Engine::LogDebug(Engine::LogChannel::Battle, "no versus intro is bound");
        co_return;
    }
    co_await openVersus(std::move(intro));
}

void ModeBattleScreens::CloseVersus() {
    if (closeVersus) {
        closeVersus();
    } else {
        // Close ignores a screen that is not open, so this fallback may run with no intro showing.
        Close("s_pvp_cinematic");
    }
}

void ModeBattleScreens::SetBattleCamera(bool on) {
    // A game without the battlefield has no camera to switch.
    if (setBattleCamera) setBattleCamera(on);
}

bool ModeBattleScreens::BattleCameraOn() const {
    // An unbound camera reads as off, so a HiddenBattlefield taken then finds false and does not
    // switch a camera on when released.
    return battleCameraOn && battleCameraOn();
}

void ModeBattleScreens::NormalBattleCamera() {
    if (normalBattleCamera) normalBattleCamera();
}

void ModeBattleScreens::DisableCheckForcePopupAtNext() {
    if (disableCheckForcePopupAtNext) {
        disableCheckForcePopupAtNext();
    } else {
        IOverlayMenu::DisableCheckForcePopupAtNext();
    }
}

Engine::Task<> ModeBattleScreens::NavigateByAnswer(int answer, bool withQuestPage) {
    switch (answer) {
        case ResultAnswer::RETURN_STAR_UPGRADE:
            // Comes before the move, so the setting is in place by the time the next screen opens.
            DisableCheckForcePopupAtNext();
            GoToFeature("starUpgrade");
            break;
        case ResultAnswer::RETURN_GA_CHA:
            // The popup offers the summons only once they are open to the player.
            GoToFeature("gacha");
            break;
        case ResultAnswer::RETURN_ENHANCE_GEAR:
            DisableCheckForcePopupAtNext();
            co_await ChangeToggle(kFormationTab);
            break;
        case ResultAnswer::RETURN_LEVEL_UP:
            co_await ChangeToggle(kFormationTab);
            break;
        case ResultFollowUp::RETURN_QUESTPAGE:
        case ResultFollowUp::RETURN_BATTLE_PASS:
        case ResultFollowUp::RETURN_TRAINING_CAMP:
            // Answers 6, 7 and 8 share this one way; without withQuestPage they lead nowhere, like
            // an unknown answer.
            if (withQuestPage) OnTapQuest();
            break;
        default:
            break;
    }
}

void ModeBattleScreens::GoToFeature(std::string featureName) {
    FeatureNavigator::Instance().GoToFeature(std::move(featureName), {}, true);
}

Engine::Task<> ModeBattleScreens::ChangeToggle(int tab) {
    IOverlayMenu* menu = IOverlayMenu::TryInstance();
    if (menu == nullptr) {
        Engine::LogWarning(Engine::LogChannel::Battle, "no menu to switch to tab {}", tab);
        co_return;
    }
    co_await menu->ChangeToggle(MainTab(tab));
}

void ModeBattleScreens::OnTapQuest() {
    if (IOverlayMenu* menu = IOverlayMenu::TryInstance()) menu->OnTapQuest();
}

}  // namespace Velkar
