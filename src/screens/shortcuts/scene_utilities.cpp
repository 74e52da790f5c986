/*
 * Small shared helpers around the screens: asking whether to go to the gem shop, fetching and
 * opening a player's profile, telling of the tower limit, and looking up a registered scene. The
 * shop and the profile screen are reached through the two static hooks, so this code needs no
 * knowledge of them; while a hook is empty, that step is left out.
 */
#include "screens/shortcuts/scene_utilities.h"
#include "net/endpoints/account/account_requests.h"

#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "net/request/server_manager.h"
#include "records/campaign/tower_bounty_config.h"
#include "records/core/config_all.h"
#include "records/net/account_records.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/canvas_events_off.h"
#include "screens/manager/controller.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/overlay_message_box.h"
#include "screens/overlay/toast_message.h"
#include "screens/popups/popup_message.h"

namespace Velkar {

std::function<Engine::Task<>()> SceneUtilitites::openGemShop;
std::function<Engine::Task<>(UserProfileResponse)> SceneUtilitites::openProfile;

Engine::Task<> SceneUtilitites::ShowAskGotoIAP(std::function<void()> beforeGoto) {
    auto question = PopupMessage::Notice("POPUP_NOT_ENOUGH_CURRENCY", false, "STRING_CANCEL");
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupMessage::kScene), question);
    // Anything but a yes ends here, including no answer at all. After a yes `beforeGoto` runs
    // before the shop opens, and also when no shop is bound.
    if (!answer || answer->Result != ReturnedData::YES) co_return;
    if (beforeGoto) beforeGoto();
    if (openGemShop) co_await openGemShop();
}

Engine::Task<> SceneUtilitites::RequestShowUserProfile(std::string userId, Controller* controller) {
    // The caller takes no taps until the profile is open or has failed to open.
    const CanvasEventsOff callerOff(controller);
    auto& box = OverlayMessageBox::Instance();
    const std::string key = box.ShowLoadingReturnSession();
    UserProfileResponse profile;
    try {
        profile = co_await AccountRequests::UserProfile({.userId = userId});
    } catch (...) {
        // The loading box is taken down with its own key on failure and success alike, so that is
        // done before the error box or the profile opens.
        box.HideLoadingPopup(BlockKey(key));
        throw;
    }
    box.HideLoadingPopup(BlockKey(key));
    if (profile.Failed()) {
        co_await ServerManager::Instance().ShowErrorBox(profile);
    } else if (!openProfile) {
        Engine::LogWarning(Engine::LogChannel::General, "no profile screen to open");
    } else {
        co_await openProfile(std::move(profile));
    }
}

void SceneUtilitites::LimitTowerBattle(SceneManager&) {
    // Stays 0 when the server manager or its tower settings are not there.
    int limit = 0;
    if (ServerManager::HasInstance()) {
        const auto& configs = ServerManager::Instance().DataConfigs;
        if (configs && configs->TowerConstant) limit = configs->TowerConstant->limit;
    }
    const std::string text = ScreenTexts::TrFormat("STRING_TOWER_LIMITED", {std::to_string(limit)});
    ToastMessageController::Show(text);
}

bool SceneUtilitites::IsSceneExists(std::string_view sceneName) {
    for (const std::string& name : Engine::SceneLoader::Current().RegisteredNames()) {
        // A scene may be registered by a path; its file name without extension counts.
        std::string_view file = name;
        // A registered home/s_shop.scene is cut to s_shop. Only the registered name is cut, so
        // `sceneName` has to be bare and match in case.
        if (const auto slash = file.find_last_of('/'); slash != file.npos)
            file = file.substr(slash + 1);
        if (const auto dot = file.find_last_of('.'); dot != file.npos) file = file.substr(0, dot);
        if (file == sceneName) return true;
    }
    return false;
}

}  // namespace Velkar
