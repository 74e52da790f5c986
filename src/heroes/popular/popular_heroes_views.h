// The pieces of the popular heroes' screen: one board row, and the mystic tower selector with
// its four tower buttons.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/label.h"

namespace Velkar {

class MysticTowerPanel;

struct PopularHeroesItemData {
    int rank = 0;
    std::string followId;
    int point = 0;
};

// One row of a board: the rank as a medal or a number, the hero's card, name, title and points.
class PopularHeroesItem : public Engine::Component {
public:
    VELKAR_CLONE(PopularHeroesItem)
    static constexpr int kShownStar = 4;
    void SetData(const PopularHeroesItemData& data);
    // The medal shown (1 for the first), 0 for none.
    int MedalShown() const;
    std::string RankText() const;

private:
    VELKAR_BIND(Engine::Label, txtRank);
    VELKAR_BIND(Engine::Node, lstIconRank);
    VELKAR_BIND(Engine::Node, pfCharacterCard);
    VELKAR_BIND(Engine::Label, txtHeroName);
    VELKAR_BIND(Engine::Label, txtHeroTitle);
    VELKAR_BIND(Engine::Label, pointPopularity);
};

// One tower button of the selector.
class ButtonItemTower : public Engine::Component {
public:
    VELKAR_CLONE(ButtonItemTower)
    std::function<void(int)> OnClick;
    // The selected tower's button is gold with dark writing, the others blue with light writing.
    void SetData(const std::string& nameBtn, int index, bool isHightlight);
    int Index() const { return index; }
    bool Highlighted() const { return highlighted; }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Label, txtnameButton);
    VELKAR_BIND(Engine::Button, button);
    int index = 0;
    bool highlighted = false;
};

// The strip of the four mystic towers above the tower board: previous, next, or a tap on a
// tower picks the board; it always opens on all towers.
class ControllerButtonMysticTower : public Engine::Component {
public:
    VELKAR_CLONE(ControllerButtonMysticTower)
    static constexpr std::string_view kTowerNames[] = {"TITLE_TOWER_MACHINE", "TITLE_TOWER_ALL",
                                                       "TITLE_TOWER_HUMAN", "TITLE_TOWER_BEAST"};
    static constexpr std::string_view kTowerBoards[] = {"MachineTower", "AllTower", "HumanTower",
                                                        "BeastTower"};
    static constexpr int kAllTowers = 1;
    static constexpr int kTowerCount = 4;
    static constexpr double kScrollSeconds = 0.2;

    // The board the selector drives.
    std::weak_ptr<MysticTowerPanel> mysticTowerPanel;

    void Select(int index);
    void Previous();
    void Next();
    int IndexCurrentBtn() const { return indexCurrentBtn; }
    const std::vector<std::shared_ptr<ButtonItemTower>>& Buttons() const { return buttons; }

protected:
    void OnAwake() override;
    void OnEnable() override;

private:
    void ReloadButtons();

    VELKAR_BIND(ButtonItemTower, ButtonItemTemplate);
    VELKAR_BIND(Engine::ScrollView, scroller);
    VELKAR_BIND(Engine::Button, preButton);
    VELKAR_BIND(Engine::Button, nextButton);

    bool isFirstOpen = true;
    int indexCurrentBtn = kAllTowers;
    std::vector<std::string> nameButton;
    std::vector<std::shared_ptr<ButtonItemTower>> buttons;
};

}  // namespace Velkar
