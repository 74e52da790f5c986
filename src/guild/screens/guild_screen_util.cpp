/*
 * Builds the data for the shared message popup and waits for the scene manager to show it, so a
 * guild screen can await a notice or a yes/no question in a single call.
 */
#include "guild/screens/guild_screen_util.h"

#include "core/text/number_format.h"
#include "screens/manager/scene_manager.h"
#include "screens/popups/popup_message.h"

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
    // An empty answer is tested first and counts as a refusal, so callers go ahead only on an
    // explicit YES.
    co_return answer && answer->Result == ReturnedData::YES;
}

std::string Money(double amount) {
    return NumberFormatUtil::FormatMoney(amount);
}

}  // namespace Velkar::GuildScreens
