/*
 * Runs the time manager's refresh check and turns its answer into a yes or no. An empty text means
 * passed; a refusal is moved into a popup.
 */
#include "widgets/common/day_refresh.h"

#include <utility>

#include "net/time/time_manager.h"
#include "screens/manager/scene_manager.h"
#include "screens/popups/popup_message.h"

namespace Velkar::DayRefresh {

Engine::Task<std::string> Check() {
    if (!TimeManager::HasInstance()) co_return std::string();
    co_return co_await TimeManager::Instance().CheckRefreshTime(false);
}

Engine::Task<> Tell(std::string refusal) {
    auto notice = PopupMessage::Notice(std::move(refusal), true);
    co_await SceneManager::Instance().PopupWithReturnedData(std::string(PopupMessage::kScene),
                                                            notice);
}

Engine::Task<bool> Pass() {
    std::string refusal = co_await Check();
    if (refusal.empty()) co_return true;
    // Awaited, so the caller gets its false only after the popup has finished.
    co_await Tell(std::move(refusal));
    co_return false;
}

}  // namespace Velkar::DayRefresh
