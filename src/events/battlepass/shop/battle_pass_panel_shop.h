// The shop tab of a point pass: the points held, the reward rows of the chosen set with the
// progress side bar, the reset countdown, the premium offer, and the buttons that change the set
// and lead to where points are earned. Each pass names its manager, popup, analytics name and
// "go" target in a small subclass.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "engine/values/ordered_map.h"
#include "events/battlepass/shop/battle_pass_shop_manager.h"
#include "events/pass/battle_pass_progress_side_bar.h"
#include "events/pass/milestone_pass_panel.h"
#include "shop/screen/ship_panels.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

struct IAPConfig;

// One reward row of a pass tab: the milestone row, whose taps first ask before the first claim
// of a set and offer the set choice instead.
class BattlePassShopItemView : public MilestonePassItemView {
public:
    VELKAR_CLONE(BattlePassShopItemView)
    using BattlePassShopItemViewData = MilestonePassItemView::MilestoneItemViewData;
    void OnInit(const BattlePassShopItemViewData& viewData,
                std::function<void(int index, bool isPremium)> onClaimReward,
                std::function<void()> onChangeReward);
    Engine::Task<> OnClickToItem(bool isPremium);

private:
    std::function<void(int, bool)> OnClaimReward;
    std::function<void()> OnChangeReward;
};

// The grey look of the premium title image while the premium pass is not owned.
class GreyImageHandler {
public:
    virtual ~GreyImageHandler() = default;
    virtual void Apply(Engine::Node& image, bool premium) const;
};

class BattlePassPanelShop : public BasePanelShop {
public:
    static constexpr float off_reset_time_bg = 50;
    static constexpr int kAutoSetChoiceDelayMs = 100;

    // The panel's copy of the pass state.
    struct BattlePassData {
        std::int64_t resetTime = 0;
        int point = 0;
        std::vector<int> freeClaimed;
        std::vector<int> premiumClaimed;
        bool isUnlockPremium = false;
        int setNumber = -1;
    };
    // The shown set's rows, keyed by reward-row id in table order.
    struct BattlePassConfig {
        std::vector<int> listSetNumber;
        Engine::OrderedMap<int, int> dictRequirePoint;
        Engine::OrderedMap<int, std::vector<Item>> dictFreeRewards;
        Engine::OrderedMap<int, std::vector<Item>> dictPremiumRewards;
        Engine::OrderedMap<int, bool> dictShowEffect;
        Engine::OrderedMap<int, bool> dictShowEffectPremium;
    };

    void Show(Engine::Ref<MerchantShipTabResponse> tab) override;
    virtual IBattlePassShopManager& GetManager() const = 0;
    virtual void GotoHandle() = 0;
    virtual std::string BattleSceneName() const = 0;
    virtual std::string AnalyticFeatureName() const = 0;
    virtual Engine::Task<> UnlockPremiumHandle();
    virtual std::shared_ptr<GreyImageHandler> GetTitleUIHandler() const;

    void UpdateUI();
    void CheckChangeReward();
    BattlePassData PrepareData() const;
    BattlePassConfig PrepareConfig() const;
    void RefreshScroll();
    BattlePassShopItemView::BattlePassShopItemViewData ExportBattlePassShopItemViewData(
        int setRewardId) const;
    Engine::Task<> OnClaimReward(int index, bool isPremium);
    Engine::Task<ClaimBattlePassShopResponse> ClaimRewardHandle(int index);
    Engine::Task<> OnChangRewardClick();
    Engine::Task<bool> ChangeRewardHandle(int newSetNumber);
    Engine::Task<> OnUnlockPremiumPassClick();
    void OnGoTo();
    ShopType GetShopType() const { return GetManager().GetShopType(); }
    std::string PointItemId() const { return GetManager().ItemId(); }
    bool IsPremium() const;

    const BattlePassData& CurrentData() const { return currentData; }
    const std::vector<std::shared_ptr<BattlePassShopItemView>>& Rows() const {
        return milestonePool;
    }
    BattlePassProgressSideBar& SideBar() const { return *progressSideBar; }
    // Panel-side rules on given copies, for the panel and tests.
    static BattlePassShopItemView::BattlePassShopItemViewData ViewData(
        const BattlePassData& data, const BattlePassConfig& config, int id);
    // The reason a tapped cell only shows its rewards: not reached, claimed, or premium locked.
    static bool OnlyTooltip(const BattlePassData& data, const BattlePassConfig& config, int id,
                            bool isPremium);

protected:
    void OnAwake() override;

private:
    bool SetTimeView();
    Engine::Task<> Countdown();
    Engine::Task<> AutoSetChoice();
    void UpdateBundleItems();
    void UpdatePriceText();
    void UpdateBatlePassPoint();

    VELKAR_BIND(Engine::Node, iconBuyPass);
    VELKAR_BIND(Engine::UiImage, iconBattlePassPoint);
    VELKAR_BIND(Engine::Label, txtBattlePassPoint);
    VELKAR_BIND(Engine::Button, changeRewardButton);
    VELKAR_BIND(Engine::Button, btnUnlockPremiumPass);
    VELKAR_BIND(Engine::Button, btnGoToDailyQuest);
    VELKAR_BIND(Engine::Label, resetText);
    VELKAR_BIND(Engine::Node, resetBackgroundImage);
    VELKAR_BIND(BattlePassShopItemView, milestoneViewPrefab);
    VELKAR_BIND(BattlePassProgressSideBar, progressSideBar);
    VELKAR_BIND(Engine::Node, bundleGroup);
    VELKAR_BIND(AllItemView, bundleItemPf);
    VELKAR_BIND(Engine::Label, buyText);
    VELKAR_BIND(Engine::Node, emptyState);

    std::vector<std::shared_ptr<BattlePassShopItemView>> milestonePool;
    std::vector<std::shared_ptr<AllItemView>> bundleItemPool;
    BattlePassData currentData;
    BattlePassConfig currentConfig;
    std::string iapId;
    std::string iapPrice;
    std::shared_ptr<GreyImageHandler> titleImageUIHandler;
};

class RegalBattlePassPanelShop : public BattlePassPanelShop {
public:
    VELKAR_CLONE(RegalBattlePassPanelShop)
    RegalBattlePassPanelShop() { SetType(ShopType::RegalBattlePass); }
    IBattlePassShopManager& GetManager() const override;
    void GotoHandle() override;
    std::string BattleSceneName() const override { return "s_popupRegal"; }
    std::string AnalyticFeatureName() const override { return "TAB_REGAL_BATTLEPASS"; }
};

class TwistedBountiesBattlePassPanelShop : public BattlePassPanelShop {
public:
    VELKAR_CLONE(TwistedBountiesBattlePassPanelShop)
    TwistedBountiesBattlePassPanelShop() { SetType(ShopType::TwistedBountyPremium); }
    IBattlePassShopManager& GetManager() const override;
    void GotoHandle() override;
    std::string BattleSceneName() const override { return "s_popupTwistedBounties"; }
    std::string AnalyticFeatureName() const override { return "TAB_TWISTED_BOUNTIES"; }
};

}  // namespace Velkar
