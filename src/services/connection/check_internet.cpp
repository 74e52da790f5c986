/*
 * Runs a repeating ping as a coroutine and shows or hides an alert by its answers. The cycle
 * number ties the methods together: starting, stopping and retrying raise it, and a coroutine that
 * wakes up with an older number ends without touching the alert. After a failed ping nothing is
 * sent until TryAgain or StartCheckInternet begins a new cycle.
 */
#include "services/connection/check_internet.h"

#include "core/restart/restart_teardown.h"
#include "engine/layout/layout.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/task/wait.h"
#include "net/realtime/rocket_server.h"
#include "net/request/http_request.h"
#include "net/request/link_api.h"
#include "net/request/server_manager.h"
#include "net/request/server_ui.h"
#include "screens/overlay/overlay_message_box.h"

namespace Velkar {
namespace {
// Does not own the object; OnObjectDestroyed clears it, and the next Instance call loads a new
// one.
CheckInternet* instance = nullptr;
// Only the address matters: it is a key unique to this watchdog, so showing and hiding the loading
// popup name the same holder.
const void* OverlayKey() {
    static const char key = 0;
    return &key;
}
}  // namespace

CheckInternet& CheckInternet::Instance() {
    if (instance) return *instance;
    auto node = Engine::LayoutLoader::Current().Load(kLayout);
    auto watchdog = node->Get<CheckInternet>();
    if (!watchdog) throw std::runtime_error("the watchdog layout has no CheckInternet");
    // Set before the node joins the scene, so that code running during AddChild finds this object
    // and does not load a second.
    instance = watchdog.get();
    Engine::SceneLoader::Current().PersistentScene().Root()->AddChild(node);
    return *instance;
}

CheckInternet* CheckInternet::TryInstance() {
    return instance;
}

void CheckInternet::OnAwake() {
    tryAgainButton->onClick = Call(&CheckInternet::TryAgain);
    restartButton->onClick = [this] { StartRoutine(RestartGame()); };
    arlertPopup->SetActive(false);
}

void CheckInternet::SetAlertShown(bool shown) {
    if (arlertPopup->ActiveSelf() == shown) return;
    arlertPopup->SetActive(shown);
    // A request that hangs holds the touch blocker until its time-out; the blocker looks at the
    // alert again, so that the alert's buttons take taps whatever is under way.
    if (ServerManager::HasInstance()) {
        const ServerManager& server = ServerManager::Instance();
        server.Ui().ShowTouchBlocker(server.BlockerView());
    }
}

void CheckInternet::OnObjectDestroyed() {
    // Another CheckInternet being destroyed must not clear the registered one.
    if (instance == this) instance = nullptr;
    Controller::OnObjectDestroyed();
}

bool CheckInternet::IsAlertShown() const {
    return arlertPopup->ActiveSelf();
}

void CheckInternet::ShowSample() {
    // As a failed ping leaves it: no cycle runs until the player acts.
    running = false;
    // Makes a ping still under way stale; its answer could otherwise hide the alert again.
    ++cycleNumber;
    SetAlertShown(true);
}

void CheckInternet::StartCheckInternet() {
    if (running) return;
    running = true;
    StartRoutine(CheckInternetConnection(++cycleNumber));
}

void CheckInternet::StopCheckInternet() {
    running = false;
    // A ping in flight now returns before its own HideLoadingPopup, so a popup shown by TryAgain
    // has to be hidden here.
    ++cycleNumber;
    OverlayMessageBox::Instance().HideLoadingPopup(OverlayKey());
}

Engine::Task<> CheckInternet::CheckInternetConnection(std::uint64_t cycle) {
    while (running && cycle == cycleNumber) {
        ++pingsSent;
        const auto answer = co_await HttpRequest::SendWebRequest(
            LinkAPI::GetHost() + std::string(kPingPath), HttpRequest::Method::Get, "",
            LinkAPI::GetToken(), kPingTimeOutSeconds);
        // Must come first after the wait: the popup and the alert may already belong to a newer
        // cycle.
        if (cycle != cycleNumber) co_return;
        OverlayMessageBox::Instance().HideLoadingPopup(OverlayKey());
        if (!answer.ErrorMessage.empty()) {
            Engine::LogInfo(Engine::LogChannel::Requests, "ping failed: {}", answer.ErrorMessage);
            SetAlertShown(true);
            // Cleared so that StartCheckInternet, which ignores calls while running is set, can
            // begin again.
            running = false;
            co_return;
        }
        SetAlertShown(false);
        // A stop during this pause needs no check here, since the loop condition tests the number
        // again.
        co_await Engine::DelayRealtime(kPingSpacingMs);
    }
}

void CheckInternet::TryAgain() {
    SetAlertShown(false);
    OverlayMessageBox::Instance().ShowLoadingPopup("", false, OverlayKey());
    // Already set during the pause before the first ping, so that StartCheckInternet does not
    // start a second cycle meanwhile.
    running = true;
    StartRoutine(TryAgainAfterPause(++cycleNumber));
}

Engine::Task<> CheckInternet::TryAgainAfterPause(std::uint64_t cycle) {
    co_await Engine::DelayRealtime(kTryAgainDelayMs);
    if (cycle != cycleNumber) co_return;
    co_await CheckInternetConnection(cycle);
}

Engine::Task<> CheckInternet::RestartGame() {
    SetAlertShown(false);
    // Stopped before the teardown, so that a ping failing during it cannot bring the alert back.
    StopCheckInternet();
    RocketServer::DisposeInstance();
    co_await Utilities::OnRestartGame();
    co_await Engine::SceneLoader::Current().LoadAsync("s_start");
}

}  // namespace Velkar
