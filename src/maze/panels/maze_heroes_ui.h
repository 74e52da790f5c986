// The two hero panels of the maze screen: the roster of the run's heroes with their carried
// health and cooldowns, and the blessing panel that also spends one blessing on the team.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "maze/panels/maze_views.h"
#include "records/maze/maze_wire.h"

namespace Velkar {

struct MazeHero;

// One row of up to four heroes.
class MazeHeroCellView : public Engine::Component {
public:
    VELKAR_CLONE(MazeHeroCellView)
    struct MazeHeroCellViewData {
        explicit MazeHeroCellViewData(std::vector<Engine::Ref<MazeHero>> heroes)
            : _mazeHeroesData(std::move(heroes)) {}
        std::vector<Engine::Ref<MazeHero>> _mazeHeroesData;
    };

    void Init(const MazeHeroCellViewData& viewData);
    MazeHeroItem& Item(std::size_t index) const;

private:
    VELKAR_BIND(MazeHeroItem, mazeHeroItem0);
    VELKAR_BIND(MazeHeroItem, mazeHeroItem1);
    VELKAR_BIND(MazeHeroItem, mazeHeroItem2);
    VELKAR_BIND(MazeHeroItem, mazeHeroItem3);
};

// What both panels share: the heroes cut into rows of four, best first.
class MazeHeroesList : public Engine::Component {
public:
    static constexpr float kRowHeight = 225;

    void Init(const std::vector<Engine::Ref<MazeHero>>& heroes);
    int GetNumberOfCells() const { return static_cast<int>(_dataScroller.size()); }
    float GetCellViewSize(int) const { return kRowHeight; }
    MazeHeroCellView* Row(std::size_t index) const;
    // The height of the list's well: its rows', up to what its panel allows.
    float WellHeight() const;
    bool IsShown() const { return GetNode()->ActiveSelf(); }
    void Show() { GetNode()->SetActive(true); }
    void Hide() { GetNode()->SetActive(false); }

protected:
    void OnDisable() override;

    VELKAR_BIND(Engine::ScrollView, _scroller);
    VELKAR_BIND(Engine::Node, _mazeHeroCellView);
    std::vector<MazeHeroCellView::MazeHeroCellViewData> _dataScroller;
    std::vector<std::shared_ptr<MazeHeroCellView>> rows;
    float wellMost = 0;
};

class MazeHeroesUI : public MazeHeroesList {
public:
    VELKAR_CLONE(MazeHeroesUI)
    void OnClose();

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, _btnClose);
};

class MazeBlessingUI : public MazeHeroesList {
public:
    VELKAR_CLONE(MazeBlessingUI)
    static constexpr std::string_view kBlessing = "CUR_MAZE_BLESSING";

    void Init(const std::vector<Engine::Ref<MazeHero>>& heroes);
    void OnTapButtonInfo();
    void OnConfirm();
    Engine::Task<> UsingBlessing();
    Engine::Task<bool> UpdateUsingMaze(MazeBlessingAction action, int number);
    void OnClose();
    void OnCancel() { Hide(); }
    std::string AmountText() const { return txtCoin->Text(); }

protected:
    void OnAwake() override;

private:
    void RefreshAmount();

    VELKAR_BIND(Engine::Label, txtCoin);
    VELKAR_BIND(Engine::UiImage, imgIcon);
    VELKAR_BIND(Engine::Button, btnInfo);
    VELKAR_BIND(Engine::Button, btn_close);
    VELKAR_BIND(Engine::Button, btn_confirm);
    VELKAR_BIND(Engine::Button, btn_back);
    VELKAR_BIND(Engine::Node, empty);
};

}  // namespace Velkar
