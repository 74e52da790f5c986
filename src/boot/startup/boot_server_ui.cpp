#include "boot/startup/boot_server_ui.h"
#include "campaign/menu/overlay_menu.h"

#include "core/restart/restart_teardown.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/text/format.h"
#include "engine/ui/core/ui_system.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "services/connection/check_internet.h"
#include "services/loading/loading_manager.h"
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

namespace {

// The blocker's layer: while it is up, touches are ignored; it shows only once the service makes
// it opaque, so a quick request draws nothing. The connection alert lies above it: while the alert
// shows it covers the whole screen itself and takes the taps, so that a request that hangs never
// leaves the player with no way on. The lock and the cover are kept with the
// interface and the overlay they were taken on, so a later game starts afresh.
struct BlockerLayer {
    Engine::InputLock touchLock;
    const Engine::UiSystem* lockedOn = nullptr;
    const OverlayMessageBox* shownOn = nullptr;
};

BlockerLayer& Layer() {
    static BlockerLayer layer;
    return layer;
}

}  // namespace

void BootServerUi::ShowTouchBlocker(const TouchBlockerView& view) {
    static const std::string kBlocker = "server-touch-blocker";
    BlockerLayer& layer = Layer();
    auto* ui = Engine::UiSystem::TryCurrent();
    const CheckInternet* watchdog = CheckInternet::TryInstance();
    const bool locks = view.active && !(watchdog && watchdog->IsAlertShown());
    if (!locks || ui != layer.lockedOn) {
        layer.touchLock.Release();
        layer.lockedOn = nullptr;
    }
    if (locks && ui && !layer.lockedOn) {
        layer.touchLock = ui->LockInput();
        layer.lockedOn = ui;
    }
    auto* box = OverlayMessageBox::TryInstance();
    const bool show = view.active && view.opacity > 0 && box;
    if (show && layer.shownOn != box) {
        layer.shownOn = box;
        box->ShowLoadingPopup(BlockKey(kBlocker));
    } else if (!show && layer.shownOn) {
        if (layer.shownOn == box) box->HideLoadingPopup(BlockKey(kBlocker));
        layer.shownOn = nullptr;
    }
}

void BootServerUi::ForceInboxLoad() {
    InboxManager::ForceLoad();
}

void BootServerUi::OnProfileResynced(bool closeScenes) {
    // The fetched save replaced the amounts, the level and the power without an event each: the
    // top bar reads them all again, else it would keep a reward it counted up that the server
    // never kept, or a power the server reckons otherwise.
    if (auto* menu = OverlayMenu::TryInstance()) menu->RefreshFromSave();
    auto* manager = SceneManager::TryInstance();
    if (!manager) return;
    if (closeScenes) manager->CloseAllCurrentScene();
    // With no screen over it the main tab is in front, and it drew its dots and counters from the
    // save that was replaced: it reads them again as when it comes back on top.
    if (!manager->Stack().empty()) return;
    Controller* tab = manager->Find(manager->LastActiveTabName());
    if (tab && !tab->IsDestroyed() && tab->GetNode() && tab->GetNode()->ActiveInHierarchy())
        tab->OnTopView();
}

Engine::Task<> BootServerUi::TearDownGame() {
    co_await Utilities::OnRestartGame();
}

Engine::Task<> BootServerUi::LoadStartScene() {
    LoadingManager::Instance().TypeLoading = LoadingManager::LoadingType::SwitchAccount;
    co_await Engine::SceneLoader::Current().LoadAsync("s_start");
}

}  // namespace Velkar
