#include "battle_view/popups/popup_intro_new_area.h"

#include <fmt/format.h>

namespace Velkar {

void PopupIntroNewArea::OnActive(std::shared_ptr<Data> data) {
    IsAsyncComplete = false;
    Controller::OnActive(data);
    const auto intro = std::dynamic_pointer_cast<PopupIntroNewAreaData>(data);
    const int area = intro ? intro->Area : 1;
    messageText->SetTextKey(fmt::format("STRING_AREA_{0}_DESC", area));
    titleText->SetTextKey(fmt::format("STRING_AREA_{0}", area));
    DontHaveShield = true;
    IsAsyncComplete = true;
}

}  // namespace Velkar
