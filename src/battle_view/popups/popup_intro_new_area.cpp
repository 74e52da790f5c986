/*
 * Fills the new-area announcement with the texts of one area, whose number travels from the static
 * opener to the activated popup inside the data object.
 */
#include "battle_view/popups/popup_intro_new_area.h"

#include <fmt/format.h>

#include "engine/log/log.h"
#include "screens/manager/scene_manager.h"

namespace Velkar {

Engine::Task<> PopupIntroNewArea::Show(int area) {
    SceneManager* screens = SceneManager::TryInstance();
    if (!screens || !screens->IsRegistered(std::string(kScene))) {
        Engine::LogDebug(Engine::LogChannel::Battle, "area {} reached without its popup", area);
        co_return;
    }
    auto data = std::make_shared<PopupIntroNewAreaData>();
    data->Area = area;
    co_await screens->PopupAndClose(std::string(kScene), data);
}

void PopupIntroNewArea::OnActive(std::shared_ptr<Data> data) {
    IsAsyncComplete = false;
    Controller::OnActive(data);
    const auto intro = std::dynamic_pointer_cast<PopupIntroNewAreaData>(data);
    // Data of another type, or none at all, falls back to area 1. Area 3 would look up
    // STRING_AREA_3 for the title and STRING_AREA_3_DESC for the message.
    const int area = intro ? intro->Area : 1;
    messageText->SetTextKey(fmt::format("STRING_AREA_{0}_DESC", area));
    titleText->SetTextKey(fmt::format("STRING_AREA_{0}", area));
    DontHaveShield = true;
    IsAsyncComplete = true;
}

}  // namespace Velkar
