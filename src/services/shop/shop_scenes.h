// The shop screens other features open by name, and what they are opened with: the confirmation
// of an in-game purchase and the currency stores.
#pragma once

#include <string>
#include <string_view>

#include "screens/manager/scene_types.h"

namespace Velkar {

namespace ShopScenes {
inline constexpr std::string_view kConfirmPurchase = "s_popupConfirmPurchase";
inline constexpr std::string_view kStore = "s_store";
}  // namespace ShopScenes

// The purchase asked about: its message (a text key, or a text as it stands when
// `isUseLocalize` is off) and its cost.
class ConfirmPurchaseData : public Data {
public:
    std::string messageKey;
    std::string messageString;
    std::string itemId;
    float itemCount = 0;
    bool isUseLocalize = true;
};

// Where the stores were opened from, which decides the tab they open on.
class StoreViewData : public Data {
public:
    bool fromGuild = false;
    bool fromMaze = false;
    bool fromSpiritLodge = false;
};

}  // namespace Velkar
