// The floor screen "s_floor": a window of a tower's floors above its base, the current floor
// centred, each floor with its rewards, its stage information and, for the current one, the
// challenge.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/panel.h"
#include "records/battle/battle_enums.h"
#include "screens/manager/controller.h"

namespace Velkar {

class AllItemView;

// One floor's card.
class FloorItem : public Engine::Component {
public:
    VELKAR_CLONE(FloorItem)

    void SetView(TowerType type, int floorNumber, bool isComplete, bool isChallenge, int bg);
    void ListenerButtonInfo();
    void ListenerBtnChallenge();
    Engine::Task<> ShowPopupInfoStage();

    int floor = 0;
    TowerType towerType = TowerType::All;
    bool HasRow() const { return hasRow; }
    Engine::Button& Challenge() const { return *btnChallenge; }
    Engine::Button& Info() const { return *btnInfo; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Node, floorContent);
    VELKAR_BIND(Engine::Label, txtComingSoon);
    VELKAR_BIND(Engine::Label, txtFloor);
    VELKAR_BIND(Engine::Node, completedMark);
    VELKAR_BIND(Engine::Button, btnChallenge);
    VELKAR_BIND(Engine::Node, rewardTemplate);
    VELKAR_BIND(Engine::Node, rewardContainer);
    VELKAR_BIND(Engine::Button, btnInfo);
    VELKAR_BIND(Engine::Panel, floorBackground);

    void Prepare();

    std::vector<std::shared_ptr<Engine::Node>> rewardCells;
    bool hasRow = false;
    bool prepared = false;
};

class SceneFloor : public Controller {
public:
    static constexpr std::string_view kScene = "s_floor";
    static constexpr int kPoolSize = 10;

    class SceneFloorData : public Data {
    public:
        Velkar::TowerType TowerType = Velkar::TowerType::All;
    };

    // The floor screen while it lives.
    static SceneFloor* Instance();

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void OnHidden() override;
    void OnKeyBack() override;

    void ShowListFloorItem(int from, int to, int availableFloor);
    FloorItem& InitFloorItem();
    void RemoveAllObject();
    void ListenerBtnInfo();
    void ListenerBtnClose();

    // An info popup or tooltip of this screen is open: coming back does not rebuild.
    bool isClickBtnInfo = false;
    TowerType towerType = TowerType::All;
    const std::vector<std::shared_ptr<FloorItem>>& Pool() const { return listFloorItem; }
    // The floor cards shown, top to bottom.
    std::vector<FloorItem*> ShownFloors() const;

protected:
    void OnAwake() override;
    void OnObjectDestroyed() override;

private:
    void Prepare();
    void Build(TowerType type);
    Engine::Task<> CentreLater(int availableFloor);
    void ScrollToCenter(Engine::Node& target);

    VELKAR_BIND(Engine::Button, btnClose);
    VELKAR_BIND(Engine::Button, btnTowerInfo);
    VELKAR_BIND(Engine::Label, txtTitle);
    VELKAR_BIND(FloorItem, floorTemplate);
    VELKAR_BIND(Engine::ScrollView, scrollView);
    VELKAR_BIND(Engine::Node, zeroFloor);
    VELKAR_BIND(Engine::Panel, zeroFloorImage);

    std::vector<std::shared_ptr<FloorItem>> listFloorItem;
};

// The six floor grounds of the tower kinds (All, Human, Beast, Machine, Light, Dark).
Engine::PanelStyle FloorBackground(int index, Engine::PanelStyle base);

}  // namespace Velkar
