// Celebrates a rise of the player's VIP level: the old and the new level, the perks of the new
// level with the newly gained ones set apart, and the rewards of the new level's VIP quests. It
// only shows; the quests are claimed on the shop's VIP tab.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <functional>

#include "engine/animation/tween/tween.h"
#include "engine/scene/binding.h"
#include "engine/ui/graphics/label.h"
#include "screens/manager/controller.h"
#include "shop/vip/popup_vip_info.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

struct ConfigAll;

class PopupVipLevelUp : public Controller {
public:
    static constexpr std::string_view kScene = "s_popupVipLevelUp";

    class VipPlayerData : public Data {
    public:
        int oldVip = 0;
        int newVip = 0;
    };

    // The badge's clips, named as the values.
    enum class VipLevelUpAnimationState { Idle1 = 0, Idle2 = 1 };

    // The lines of level `newVip` against `oldVip`: the new ones (wrapped in the popup's colour)
    // and the others, each in table order.
    struct BenefitLines {
        std::vector<std::string> newLines;
        std::vector<std::string> lines;
    };
    static BenefitLines Lines(const ConfigAll& config, int oldVip, int newVip,
                              const std::function<std::string(std::string_view)>& translate);
    // The rewards of every VIP quest of the level, in table order.
    static std::vector<Item> Rewards(const ConfigAll& config, int level);

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;

    VipLevelUpAnimationState AnimationState() const { return animationState; }
    const std::vector<std::shared_ptr<AllItemView>>& RewardCells() const { return rewards; }
    const std::vector<std::shared_ptr<VipBenefitView>>& BenefitViews() const {
        return vipBenefitViews;
    }
    const std::vector<std::shared_ptr<VipBenefitView>>& NewBenefitViews() const {
        return newVipBenefitViews;
    }

protected:
    void OnAwake() override;

private:
    void PlayAnimation(VipLevelUpAnimationState state);

    VELKAR_BIND(Engine::Label, iconVipText);
    VELKAR_BIND(Engine::Label, iconVipTextCurrent);
    VELKAR_BIND(Engine::Label, vipText);
    VELKAR_BIND(Engine::Label, vipTextCurrent);
    VELKAR_BIND(Engine::Label, vipTextHeader);
    VELKAR_BIND(AllItemView, reward);
    VELKAR_BIND(VipBenefitView, vipBenefitView);
    VELKAR_BIND(VipBenefitView, newVipBenefitView);
    VELKAR_BIND(Engine::Node, vipLevelUpSpine);
    VELKAR_BIND(Engine::Label, txtNoReward);

    std::vector<std::shared_ptr<AllItemView>> rewards;
    std::vector<std::shared_ptr<VipBenefitView>> vipBenefitViews;
    std::vector<std::shared_ptr<VipBenefitView>> newVipBenefitViews;
    std::shared_ptr<VipPlayerData> vipPlayerData;
    VipLevelUpAnimationState animationState = VipLevelUpAnimationState::Idle1;
    Engine::Tween badgeTween;
};

}  // namespace Velkar
