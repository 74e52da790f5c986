#include "boot/startup/boot_server_ui.h"

#include "boot/startup/loading_manager.h"
#include "core/restart/restart_teardown.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/text/format.h"
#include "engine/ui/core/ui_system.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "social/mail/inbox_manager.h"

namespace Velkar {

std::string BootServerUi::Localize(std::string_view key) {
    return Tr(key);
}

std::string BootServerUi::LocalizeFormat(std::string_view key,
                                         const std::vector<std::string>& arguments) {
    std::vector<Engine::FormatArg> args(arguments.begin(), arguments.end());
    return Engine::FormatTextArgs(Tr(key), args);
}

Engine::Task<> BootServerUi::ShowMessageBox(std::string title, std::string body,
                                            std::string confirm) {
    co_await OverlayMessageBox::Instance().Show(std::move(title), std::move(body),
                                                std::move(confirm));
}

Engine::Task<> BootServerUi::ShowMaintenanceBox() {
    // The maintenance notice with its countdown to the end the server names, and the links.
    co_await OverlayMessageBox::Instance().ShowPopupMainternance();
}

void BootServerUi::ShowLoadingPopup(std::string key, std::string text) {
    OverlayMessageBox::Instance().ShowLoadingPopup(BlockKey(std::move(key)), std::move(text));
}

void BootServerUi::HideLoadingPopup(std::string key) {
    OverlayMessageBox::Instance().HideLoadingPopup(BlockKey(std::move(key)));
}

void BootServerUi::ShowTouchBlocker(const TouchBlockerView& view) {
    static const std::string kBlocker = "server-touch-blocker";
    if (view.active) {
        OverlayMessageBox::Instance().ShowLoadingPopup(BlockKey(kBlocker));
    } else {
        OverlayMessageBox::Instance().HideLoadingPopup(BlockKey(kBlocker));
    }
}

void BootServerUi::ForceInboxLoad() {
    InboxManager::ForceLoad();
}

void BootServerUi::OnProfileResynced(bool closeScenes) {
    if (closeScenes) {
        if (auto* manager = SceneManager::TryInstance()) manager->CloseAllCurrentScene();
    }
}

Engine::Task<> BootServerUi::TearDownGame() {
    co_await Utilities::OnRestartGame();
}

Engine::Task<> BootServerUi::LoadStartScene() {
    LoadingManager::Instance().TypeLoading = LoadingManager::LoadingType::SwitchAccount;
    co_await Engine::SceneLoader::Current().LoadAsync("s_start");
}

}  // namespace Velkar
