// What a screen hands the navigator popup "s_popupNavigator", the small popup that lists the
// places where more of a currency can be earned: one row per place, with its banner, title,
// end time and where its go button leads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "screens/manager/scene_types.h"

namespace Velkar {

inline constexpr std::string_view kPopupNavigatorScene = "s_popupNavigator";

enum class ENavigatorType : int {
    None = -1,
    DailyQuest = 0,
    PopupLuckySpin = 1,
    PopupMysticalShop = 2,
    PopupImmortalIslandShop = 3,
};

// One row of the navigator.
struct NavigatorItemViewModel {
    int backgroundId = 0;
    std::string title;
    std::int64_t endTime = 0;
    ENavigatorType navigationType = ENavigatorType::None;
};

class PopupNavigatorData : public Data {
public:
    std::vector<NavigatorItemViewModel> listNavigatorItemModel;
    // The screen that opened the popup.
    std::string showingView;
};

}  // namespace Velkar
