/*
 * Asks the device's store for a rating through a pointer set beforehand and turns its callback
 * into an awaited result; separately, it opens the test sheet and reports its closing. The two
 * flows share no state, and the store object is used but never deleted here.
 */
#include "services/rating/store_rating.h"

#include <memory>
#include <stdexcept>

#include "engine/log/log.h"
#include "platform/services/device_services.h"
#include "screens/manager/scene_manager.h"

namespace Velkar {

namespace {

Platform::StoreReview* storeReview = nullptr;

Engine::Task<> ShowSheet(std::function<void()> closed) {
    try {
        co_await SceneManager::Instance().PopupAndClose(std::string(PopupStoreReview::kScene));
    } catch (const Engine::TaskCanceled&) {
        // The screens went with a restart or the game's end: nothing failed. Whoever waits on
        // the sheet is let go all the same.
        if (closed) closed();
        // Rethrowing skips the call at the end of the function, which is why `closed` has to run
        // inside this handler.
        throw;
    } catch (const std::exception& error) {
        Engine::LogWarning(Engine::LogChannel::Ui, "the test rating sheet did not show: {}",
                           error.what());
    }
    // A sheet that could not show holds nobody up.
    if (closed) closed();
}

}  // namespace

void Utilities::SetStoreReview(Platform::StoreReview* review) {
    storeReview = review;
}

Engine::Task<bool> Utilities::NativeRatingPopup() {
    Platform::StoreReview* review = storeReview;
    if (!review) {
        Engine::LogDebug(Engine::LogChannel::Ui, "request review rating error {}", "no store");
        co_return false;
    }
    // Shared between this coroutine and the callback, so the source still exists if the store
    // answers after the coroutine has gone.
    auto answer = std::make_shared<Engine::TaskSource<bool>>();
    review->RequestReview([answer](bool shown) { answer->SetResult(shown); });
    const bool shown = co_await answer->GetTask();
    if (!shown) Engine::LogDebug(Engine::LogChannel::Ui, "show rating error {}", "unavailable");
    co_return shown;
}

void PopupStoreReview::Show(std::function<void()> closed) {
    ShowSheet(std::move(closed));
}

// Both buttons do no more than close the scene, so `closed` cannot tell which one was pressed.
void PopupStoreReview::OnAwake() {
    btnNotNow->onClick = [] { SceneManager::Instance().Close(kScene); };
    btnRate->onClick = [] { SceneManager::Instance().Close(kScene); };
}

void PopupStoreReview::OnActive(std::shared_ptr<Data> data) {
    Controller::OnActive(data);
    IsAsyncComplete = true;
}

}  // namespace Velkar
