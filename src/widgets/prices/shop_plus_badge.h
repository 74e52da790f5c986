// The one-time badge on the plus buttons that lead to the shop (the overlay's currencies, the
// currency rows of the screens): shown from the unlock of its feature until the player first
// opens the shop.
#pragma once

#include <string>
#include <string_view>

#include "core/local/local_data.h"
#include "engine/scene/component.h"

namespace Velkar {

// Remembers, per player, that the shop was opened once the plus-button badge was unlocked.
class ShopPlusButtonLocalData : public LocalData<ShopPlusButtonLocalData> {
public:
    static constexpr std::string_view kFeature = "shopPlusButtonReddot";
    std::string DataName() const override { return "ShopPlusButtonLocalData"; }
    bool HaveReddot() const;
    // The shop screen was opened.
    void OnOpenShop() const;
    static bool HaveReddotNow();
};

// Sits on a plus button and shows its dot, the child "plusReddot", while the badge is lit: read
// again each time the button is shown.
class ShopPlusButtonReddot : public Engine::Component {
public:
    VELKAR_CLONE(ShopPlusButtonReddot)
    static constexpr std::string_view kDot = "plusReddot";

protected:
    void OnEnable() override;
};

}  // namespace Velkar
