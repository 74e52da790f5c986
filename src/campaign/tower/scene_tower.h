// The tower list "s_tower": one card per tower with its floors, its opening days and its lock;
// an open card opens the tower's floors, a locked or closed one says why it does not.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "records/battle/battle_enums.h"
#include "screens/manager/controller.h"

namespace Velkar {

// One tower's card on the list.
class TowerItem : public Engine::Component {
public:
    VELKAR_CLONE(TowerItem)

    void SetDataTower(bool isOpen);
    void SetLockView(bool isLock);
    void OnClickTower(bool isForceOpen);

    TowerType towerType = TowerType::All;
    Engine::Button& ButtonClick() const { return *btnTower; }
    // Seconds left until the towers reset, counted down while the card is open.
    double RemainSeconds() const { return remainSeconds; }
    bool Locked() const { return lockIcon->ActiveSelf(); }
    // Open today: a tap climbs it.
    bool Open() const { return open; }

protected:
    void Update() override;

private:
    VELKAR_BIND(Engine::Button, btnTower);
    VELKAR_BIND(Engine::Label, txtName);
    VELKAR_BIND(Engine::Label, txtEmblem);
    VELKAR_BIND(Engine::Label, txtOpenDay);
    VELKAR_BIND(Engine::Label, txtFloors);
    VELKAR_BIND(Engine::Node, lockIcon);
    VELKAR_BIND(Engine::Node, lockCover);

    double remainSeconds = 0;
    bool counting = false;
    bool open = false;
};

class SceneTower : public Controller {
public:
    static constexpr std::string_view kScene = "s_tower";
    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void OnHidden() override;
    void OnKeyBack() override;

    void InitDataTower();
    const std::vector<std::shared_ptr<TowerItem>>& Items() const { return listTowerItem; }

protected:
    void OnAwake() override;

private:
    void OnClose();

    VELKAR_BIND(Engine::Button, btnClose);
    VELKAR_BIND(Engine::Button, btnBack);
    VELKAR_BIND(Engine::Node, towerList);

    std::vector<std::shared_ptr<TowerItem>> listTowerItem;
};

}  // namespace Velkar
