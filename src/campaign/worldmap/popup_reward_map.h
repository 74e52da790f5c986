// The area preview "s_RewardMap": what clearing the current area brings, its boss rewards and
// the features that unlock next.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/ui/graphics/label.h"
#include "screens/manager/controller.h"

namespace Velkar {

// A controller whose content is rebuilt on each activation, while the cells it has made are kept
// for the next time.
class PopupRewardMap : public Controller {
public:
    static constexpr std::string_view kScene = "s_RewardMap";
    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnHidden() override;

    // Takes the stage from the caller, whereas InitItemUnlock reads the current position itself.
    void GetListRewards(int stage);
    void InitItemUnlock();
    int ShownRewards() const;
    int ShownUnlocks() const;

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Node, itemPool);
    VELKAR_BIND(Engine::Node, itemTemplate);
    VELKAR_BIND(Engine::Node, itemUnlockPool);
    VELKAR_BIND(Engine::Node, itemUnlock);
    VELKAR_BIND(Engine::Node, rectUi);
    VELKAR_BIND(Engine::Node, uiExtends);
    VELKAR_BIND(Engine::Label, txtContent1);
    VELKAR_BIND(Engine::Label, txtContent2);

    // Both pools only grow. A cell's place in the list is its order of use, and cells beyond the
    // current rows are inactive, so the size is not the number shown.
    std::vector<std::shared_ptr<Engine::Node>> rewardCells;
    std::vector<std::shared_ptr<Engine::Node>> unlockCells;
};

}  // namespace Velkar
