// The challenge of wisdom's pass track: a row per honour-medal milestone with its free and
// premium rewards, claim-all, and the way to the premium pass; and the premium pass offer.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/graphics/label.h"
#include "events/pass/milestone_pass_panel.h"
#include "records/shop/bundle_config.h"
#include "records/shop/shop_enums.h"
#include "screens/manager/controller.h"
#include "widgets/fitting/screen_fitting.h"
#include "widgets/items/all_item_view.h"
#include "widgets/prices/currency_widgets.h"
#include "widgets/prices/price_item.h"

namespace Velkar {

// The quest page opens this scene by name through SceneManager. The three OnClick methods are
// tasks, so a click can wait for an answer without holding up the frame.
class SceneBountiesWisdom : public Controller {
public:
    // scene_challenge_of_wisdom.cpp repeats this text as kPassTrack to open the scene, so the two
    // must change together.
    static constexpr std::string_view kScene = "s_bountiesWisdom";

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnKeyBack() override { Controller::OnKeyBack(); }

    Engine::Task<> OnClickGetPremiumPass();
    Engine::Task<> OnClickClaimAll();
    Engine::Task<> OnClickRewardItem(int id, bool isPremium);
    void RefreshUI();
    void SetMilestonePanelView();
    static bool IsPremium();
    void InitTopBarCurrency();
    // Whether unlock-more shows: after a milestone claim of the login, with nothing left to
    // claim and the pass not owned.
    static bool ShowUnlockMore(bool somethingToClaim, bool claimedThisLogin, bool premium);

    // Hands out the member itself, not a copy: the reference shows later changes to the list and
    // is valid only while the scene lives.
    const std::vector<int>& ListIdCanClaim() const { return listIdCanClaim; }
    MilestonePassPanel& Panel() const { return *milestonePassPanel; }

protected:
    void OnAwake() override;
    // Virtual, so a derived scene can supply another title handler. The unique_ptr passes
    // ownership to the caller.
    virtual std::unique_ptr<GreyScaleUnlockImageUIHandler> GetTitleUIHandler();

private:
    VELKAR_BIND(ItemContainer, itemContainer);
    VELKAR_BIND(PriceItem, priceItem);
    VELKAR_BIND(MilestonePassPanel, milestonePassPanel);
    VELKAR_BIND(Engine::Button, getPremiumPassButton);
    VELKAR_BIND(Engine::Button, backButton);
    VELKAR_BIND(Engine::Node, iconMedal);
    VELKAR_BIND(Engine::Label, endTimeText);
    VELKAR_BIND(Engine::Button, claimAllButton);
    VELKAR_BIND(Engine::Button, unlockMoreButton);
    VELKAR_BIND(Engine::Node, txtEmpty);
    VELKAR_BIND(Engine::Node, milestoneList);

    std::unique_ptr<GreyScaleUnlockImageUIHandler> titleImageUIHandler;
    // Starts empty, so ListIdCanClaim answers an empty list until this is filled.
    std::vector<int> listIdCanClaim;
};

// Takes its content as a Data object through OnActive and offers a ReturnedData object to its
// opener through GetReturnedData.
class PopupBountiesWisdomPass : public ReturnController {
public:
    static constexpr std::string_view kScene = "s_popupBountiesWisdomPass";

    // Derives from Data so that it can travel through OnActive's shared_ptr<Data>; a cast back to
    // this type is needed to reach the fields.
    class PopupMilestoneWisdomData : public Data {
    public:
        std::vector<Item> purchaseRewards;
        std::vector<Item> unlockPremiumRewards;
        std::int64_t endTime = 0;
        ShopType shopType = ShopType::ChallengeWisdom;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnKeyBack() override { ReturnController::OnKeyBack(); }
    std::shared_ptr<ReturnedData> GetReturnedData() override { return _returnedData; }
    Engine::Task<> Buy();

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(AllItemView, freeRewardItemPf);
    VELKAR_BIND(AllItemView, premiumRewardItemPf);
    VELKAR_BIND(Engine::Label, endInText);
    VELKAR_BIND(Engine::Button, buyButton);
    VELKAR_BIND(Engine::Label, buyText);
    VELKAR_BIND(Engine::Button, bgButton);

    // The pools share ownership of their views, so a view lives until the pool and every other
    // holder have let it go.
    std::vector<std::shared_ptr<AllItemView>> freeRewardPool;
    std::vector<std::shared_ptr<AllItemView>> premiumRewardPool;
    std::shared_ptr<PopupMilestoneWisdomData> _data;
    Engine::Ref<IAPConfig> _iapConfig;
    // Created with the popup, so GetReturnedData has an object to give from the start. The caller
    // shares it and sees changes made to it later.
    std::shared_ptr<ReturnedData> _returnedData = std::make_shared<ReturnedData>();
};

}  // namespace Velkar
