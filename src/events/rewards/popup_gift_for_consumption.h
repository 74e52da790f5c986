// The older spend-gift popup of the home's gift button: the configured gifts by milestone.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "events/login/login_rules.h"
#include "screens/manager/controller.h"
#include "widgets/items/all_item_view.h"

namespace Velkar {

struct GiftForConsumptionConfig;

class ListComsumableItemGift : public Engine::Component {
public:
    VELKAR_CLONE(ListComsumableItemGift)

    // Any state other than the three of TypeCompleteButton is an argument error.
    void Init(const GiftForConsumptionConfig& row, TypeCompleteButton state,
              std::function<void(std::string)> onClaim);
    bool ClaimEnabled() const;
    // A taken gift shows "Claimed" where the others show their claim button.
    bool ClaimedShown() const;

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Label, txtMilestone);
    VELKAR_BIND(AllItemView, rewardTemplate);
    VELKAR_BIND(Engine::Node, fillBars);
    VELKAR_BIND(Engine::Button, btnClaim);
    VELKAR_BIND(Engine::Node, claimedMark);

    std::vector<std::shared_ptr<AllItemView>> cells;
    std::function<void(std::string)> claimAction;
    std::string configId;
};

class PopupGiftForConsumption : public Controller {
public:
    static constexpr std::string_view kScene = "s_GiftForConsumption";

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;

    void Refresh();
    Engine::Task<> OnClaimEventReward(std::string configId);
    // The gifts by milestone, smallest first, equal milestones in table order.
    static std::vector<Engine::Ref<GiftForConsumptionConfig>> OrderedRows();
    const std::vector<std::shared_ptr<ListComsumableItemGift>>& Rows() const { return rows; }
    int ClaimedCount() const { return claimedCount; }

private:
    VELKAR_BIND(ListComsumableItemGift, rowTemplate);

    std::vector<std::shared_ptr<ListComsumableItemGift>> rows;
    int claimedCount = 0;
    int progressCount = 0;
};

}  // namespace Velkar
