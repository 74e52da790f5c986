// The world map's in-scene panel that shows the rewards of a claimed chest.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "records/core/items.h"

namespace Velkar {

// The rewards of a claimed chest as a grid of item cells, over the map until tapped.
class PopupWorldMapReward : public Engine::Component {
public:
    VELKAR_CLONE(PopupWorldMapReward)
    static constexpr int kReadyCells = 5;
    static constexpr std::string_view kFree = "Free";

    struct PopupRewardData {
        DicItem DictRewardItems;
        std::string Title;
        bool moveToMaze = false;
    };

    void Active(const PopupRewardData& data);
    void ClosePopup();
    std::shared_ptr<Engine::Node> InitRewardItems();
    void RemoveAllReward();
    std::size_t CellCount() const { return listRewardItems.size(); }
    int maxRow = 2;

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Label, txtRewardTitle);
    VELKAR_BIND(Engine::Button, btnBackground);
    VELKAR_BIND(Engine::Node, rewardCellTemplate);
    VELKAR_BIND(Engine::Node, parentListReward);

    void Prepare();

    std::vector<std::shared_ptr<Engine::Node>> listRewardItems;
    DicItem dictRewardItemData;
    bool moveTomaze = false;
    bool prepared = false;
};

}  // namespace Velkar
