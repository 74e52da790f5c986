// The VIP detail popup: one VIP level at a time, the rewards its VIP quest gives and its nine
// perks, the ones that rose against the level below first; arrows browse the levels.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "screens/manager/controller.h"

namespace Velkar {

class InventoryItem;

class PopupVipInfo : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupVipInfo";
    static constexpr int kStartCells = 5;
    static constexpr std::string_view NORMAL_COLOR = "#FFFFFF";
    static constexpr std::string_view BLUE_COLOR = "#00FFFC";

    class PopupVipInfoData : public Data {
    public:
        int vipLevel = 0;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnHidden() override;

    void ShowInfo();
    void ListenerClickBtnNext();
    void ListenerClickBtnPrev();
    void OnTapBtnClose();

    int CurrentVipLevel() const { return currentVipLevel; }
    int MaxLevelVip() const { return maxLevelVip; }
    // The reward cells shown, in order.
    std::vector<std::shared_ptr<InventoryItem>> ShownCells() const;

protected:
    void OnAwake() override;

private:
    std::shared_ptr<InventoryItem> NewCell();

    VELKAR_BIND(Button, btnNext);
    VELKAR_BIND(Button, btnPrev);
    VELKAR_BIND(Button, btnClose);
    VELKAR_BIND(Button, btnOk);
    VELKAR_BIND(Label, txtVipReward);
    VELKAR_BIND(Engine::Node, inventoryItemPrefab);
    VELKAR_BIND(Engine::Node, rewardRow);
    VELKAR_BIND(Label, txtNoReward);
    VELKAR_BIND(Label, txtContentBenefit);

    std::vector<std::shared_ptr<Engine::Node>> listInventoryItems;
    int currentVipLevel = 0;
    int maxLevelVip = 0;
};

// One perk line of the VIP level-up popup.
class VipBenefitView : public Engine::Component {
public:
    VELKAR_CLONE(VipBenefitView)
    void InitBenefit(const std::string& text);

private:
    VELKAR_BIND(Engine::Label, benefitText);
};

}  // namespace Velkar
