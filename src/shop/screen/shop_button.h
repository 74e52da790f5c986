// The price button of a bundle cell: it reads the bundle's price, or its claim state, and buys or
// claims the bundle when tapped. Milestones, step-up bundles and VIP quests carry one too.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/local/local_data.h"
#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/core/items.h"

namespace Velkar {

// Shows a bundle's price and, on a tap, opens its details, buys it at the store, claims it free
// from the server, or runs the action its owner put in place. With Init it is a plain claim
// button with three looks.
class ShopButton : public Engine::Component {
public:
    VELKAR_CLONE(ShopButton)

    enum class ButtonStatus { CantClaim = 0, CanClaim = 1, Claimed = 2 };

    // The price shown for an id that the configuration lacks.
    static constexpr std::string_view kInvalid = "Invalid";

    bool showPopupBundle = true;
    std::vector<Item> customReward;
    std::function<void(const std::string&)> overridedBuyFuction;
    std::function<void(const std::string&)> OnBeforeBuy;
    std::function<void(const std::string&)> OnIAPPurchaseSuccess;

    void Init(ButtonStatus status);
    void SetPackageId(std::string packageId, bool updatePrice);
    void SetPrice(const std::string& packageId);
    void SoldoutText();
    void SetReddot(bool show);
    void SetReward(std::vector<Item> rewards) { customReward = std::move(rewards); }
    void SetButtonInteracable(bool isInteractable);
    // The picture the claimed state shows over the button; none keeps the button's own look.
    void ChangeClaimedBackground(const Engine::Sprite* sprite) { claimedSprite = sprite; }
    bool ShowsClaimedPicture() const { return claimedImage->GetNode()->ActiveSelf(); }
    void OverrideBuyAction(std::function<void(const std::string&)> onBuy) {
        overridedBuyFuction = std::move(onBuy);
    }
    void ResetData();
    // The buy handling without the tap sound.
    void InvokeBuy();

    const std::string& CurrentPackageId() const { return currentPackageId; }
    const std::string& PriceText() const { return priceText->Text(); }
    const std::string& BackgroundStyle() const { return mainButton->StyleName(); }
    bool Interactable() const { return mainButton->Interactable(); }

protected:
    void OnAwake() override;

private:
    Engine::Task<> Buy();
    Engine::Task<> ClaimFree(std::string packageId);

    VELKAR_BIND(Engine::Button, mainButton);
    VELKAR_BIND(Engine::Label, priceText);
    VELKAR_BIND(Engine::UiImage, claimedImage);

    // Button styles: claimable, not claimable, claimed.
    std::array<std::string, 3> background{"primary", "secondary", "positive"};
    const Engine::Sprite* claimedSprite = nullptr;
    std::string currentPackageId;
};

}  // namespace Velkar
