// The VIP tab of the shop: the player's VIP level and the progress to the next one, and for a
// browsed level its perks, its VIP quests with their claim and its VIP bundles.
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
#include "shop/screen/ship_panels.h"
#include "shop/screen/shop_button.h"
#include "widgets/controls/progress_bar.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

struct IAPConfig;
struct IapUserPackageProgressResponse;
struct VipQuestConfig;

// One row of the VIP tab: a VIP quest with its claim or a VIP bundle with its price.
class VipQuestView : public Engine::Component {
public:
    VELKAR_CLONE(VipQuestView)
    void Init(const VipQuestConfig& vipQuestConfig, std::function<void(int)> onClaim);
    void Init(const IAPConfig& iapConfig, const IapUserPackageProgressResponse* packageData,
              std::function<void(std::string)> onBuy);
    ShopButton& Button() const { return *shopButton; }

private:
    void FillRewards(const std::vector<Item>& items);

    VELKAR_BIND(AllItemView, rewardCell);
    VELKAR_BIND(ShopButton, shopButton);
    VELKAR_BIND(Engine::Label, limitText);
    VELKAR_BIND(Engine::Label, titleText);

    std::vector<std::shared_ptr<AllItemView>> rewardPool;
    std::function<void(int)> OnClaimClick;
    std::function<void(std::string)> OnBuyClick;
};

// One perk line of the VIP tab.
class DetailVipPrivilege : public Engine::Component {
public:
    VELKAR_CLONE(DetailVipPrivilege)
    void Init(const std::string& text, bool isNew);

private:
    VELKAR_BIND(Engine::Label, txtTitle);
    VELKAR_BIND(Engine::UiImage, background);
};

class PanelVipPrivilege : public BasePanelShop {
public:
    VELKAR_CLONE(PanelVipPrivilege)
    void Show(Engine::Ref<MerchantShipTabResponse> tab) override;
    Engine::Task<> RefreshView();
    void OnClickNextLevel();
    void OnClickPreLevel();
    void OnClickDiamondDeal();
    Engine::Task<> OnClaimQuest(int questId);
    Engine::Task<> OnPurchaseBundle(std::string bundleId);

    int BrowsedLevel() const { return levelVipCurrent; }
    const std::vector<std::shared_ptr<VipQuestView>>& QuestRows() const { return vipQuestViews; }
    const std::vector<std::shared_ptr<VipQuestView>>& BundleRows() const { return vipIAPViews; }

protected:
    void OnAwake() override;

private:
    void InitView();
    void CheckButtonVipCurrent();
    int LastLevel() const;

    VELKAR_BIND(Velkar::Button, btnRight);
    VELKAR_BIND(Velkar::Button, btnLeft);
    VELKAR_BIND(Velkar::Button, btnDiamondDeal);
    VELKAR_BIND(Engine::Label, txtlevelVipTitle);
    VELKAR_BIND(Engine::Label, txtAmountText);
    VELKAR_BIND(Engine::Label, txtCurrentLevelVip);
    VELKAR_BIND(ProgressBarUI, vipProgressBarUi);
    VELKAR_BIND(VipQuestView, vipQuestView);
    VELKAR_BIND(DetailVipPrivilege, detailVipPrivilege);

    Engine::Ref<IapUserPackageProgressResponse> vipPackageProgress;
    std::vector<std::shared_ptr<VipQuestView>> vipQuestViews;
    std::vector<std::shared_ptr<VipQuestView>> vipIAPViews;
    std::vector<std::shared_ptr<DetailVipPrivilege>> detailVipPrivileges;
    int playerVipLevel = 0;
    int levelVipCurrent = 1;
    bool created = false;
};

}  // namespace Velkar
