#include "guild/screens/guild_screen_util.h"

#include "campaign/menu/overlay_menu.h"
#include "core/text/number_format.h"
#include "engine/log/log.h"
#include "screens/common/screen_texts.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/popups/popup_message.h"
#include "screens/shortcuts/scene_utilities.h"

namespace Velkar::GuildScreens {

Engine::Task<> Notice(std::string message) {
    auto data = PopupMessage::Notice(std::move(message), true);
    co_await SceneManager::Instance().PopupAndClose(std::string(PopupMessage::kScene), data);
}

Engine::Task<bool> Ask(std::string title, std::string message, std::string yes, std::string no) {
    auto data = std::make_shared<PopupMessage::MessageData>();
    data->Title = std::move(title);
    data->Message = std::move(message);
    data->Yes = std::move(yes);
    data->No = std::move(no);
    data->MessageIsNotLocalization = true;
    const auto answer = co_await SceneManager::Instance().PopupWithReturnedData(
        std::string(PopupMessage::kScene), data);
    co_return answer && answer->Result == ReturnedData::YES;
}

void Toast(std::string message) {
    ToastMessageController::Show(std::move(message));
}

Engine::Task<> OpenView(std::string scene, bool fullScreen, std::shared_ptr<Data> data,
                        std::string owner) {
    if (!SceneUtilitites::IsSceneExists(scene)) {
        Engine::LogInfo(Engine::LogChannel::General, "{} has no screen {} yet", owner, scene);
        co_return;
    }
    co_await SceneManager::Instance().AsyncView(std::move(scene), fullScreen, std::move(data));
}

Engine::Task<> OpenPopup(std::string scene, std::shared_ptr<Data> data, std::string owner) {
    if (!SceneUtilitites::IsSceneExists(scene)) {
        Engine::LogInfo(Engine::LogChannel::General, "{} has no screen {} yet", owner, scene);
        co_return;
    }
    co_await SceneManager::Instance().Popup(std::move(scene), std::move(data));
}

std::string Money(double amount) {
    return NumberFormatUtil::FormatMoney(amount);
}

}  // namespace Velkar::GuildScreens
