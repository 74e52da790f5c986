// The immortal island's board "s_immortalIsland": the floor and its end countdown, the selected
// rewards of the floor's slots, one tile per board cell, the opening keys held, and the ways to
// the reward list, the stone exchange and more keys. Every change goes through the island's
// service; the board adds the tiles' faces, animations, sounds and the local refusals.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/particles/ui_particles.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "modes/common/reward_strips.h"
#include "records/core/items.h"
#include "screens/manager/controller.h"
#include "services/navigator/popup_navigator_data.h"
#include "widgets/items/all_item_view.h"
#include "widgets/prices/currency_widgets.h"
#include "widgets/prices/price_item.h"
#include "widgets/texts/end_countdown.h"

namespace Velkar {

// One board cell: covered, opened (its slab), a gate, or, before the floor begins, the reward
// chosen for the slot of its index.
class ImmortalIslandTile : public Engine::Component {
public:
    VELKAR_CLONE(ImmortalIslandTile)

    struct ViewData {
        int cellIndex = 0;
    };
    enum class Face { None, Covered, Opened, Gate, SpecialGate, Item };

    void SetDataView(ViewData model, std::function<void(int cellIndex)> callback);
    void Refresh();
    void RefreshView(const ViewData& model);
    void OnClickTile();

    // The animations of a step; each ends when it has played.
    Engine::Task<> OnGacha(Item reward);
    Engine::Task<> OnBegin(std::optional<Item> reward, bool isSpecial);
    Engine::Task<> OnBeginNext(std::optional<Item> item);
    Engine::Task<> OnChangeSelect(Item item);

    int CellIndex() const { return _model.cellIndex; }
    Face Shown() const;
    // The item the tile shows, empty when it shows none.
    std::string ShownItem() const;
    bool LightOn() const { return lightOn; }
    glm::vec3 Position() const;

protected:
    void OnAwake() override;

private:
    void HideAll();
    void ShowItem(const Item& item, bool light);

    VELKAR_BIND(Engine::Node, tileAvailable);
    VELKAR_BIND(Engine::Node, tileDisabled);
    VELKAR_BIND(AllItemView, allItemView);
    VELKAR_BIND(Engine::Node, gateObject);
    VELKAR_BIND(Engine::Node, specialGateObject);
    VELKAR_BIND(Engine::Button, button);
    VELKAR_BIND(Engine::UiParticles, beginFX);
    VELKAR_BIND(Engine::UiParticles, beginNextFloorFX);

    ViewData _model;
    std::function<void(int)> _onClickTile;
    bool lightOn = false;
};

class ImmortalIslandMainScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_immortalIsland";
    static constexpr std::string_view kCountdownColour = "#b2d175";
    static constexpr double kOpenShowMs = 500;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void OnHidden() override;

    void InitCellView();
    void RefreshUI();
    void RefreshTitle();
    void RefreshSelectionRewards();
    void RefreshQuantity();
    void RefreshCellView();
    void RefreshBeginButton();

    Engine::Task<> OnChangeRewardButtonClicked();
    void OnRewardListButtonClicked();
    Engine::Task<> OnExchangeStoreButtonClicked();
    void OnKeyButtonClicked();
    Engine::Task<> OnBeginButtonClicked();
    void OnClickTile(int cellIndex);
    Engine::Task<> Gacha(int index);
    Engine::Task<> NextFloor();
    Engine::Task<> NextFloorTask();
    Engine::Task<> ChangeSelectRewrdFX();
    void OnEndEvent();

    ImmortalIslandTile* GetCell(int cellIndex) const;
    const std::vector<std::shared_ptr<ImmortalIslandTile>>& Tiles() const { return currentCells; }
    const std::vector<std::shared_ptr<PlusItemView>>& Slots() const { return rewardPool; }
    bool BeginShown() const;
    std::string TitleText() const { return titleText->Text(); }
    const std::vector<NavigatorItemViewModel>& NavigatorRows() const {
        return _navigatorItemViewModels;
    }
    // Whether a flow of the board holds the input now.
    bool Busy() const { return locks > 0; }
    int CountdownsRunning() const { return countdown.Running(); }

protected:
    void OnAwake() override;

private:
    void BuildNavigatorRows();
    void PlayMusic();

    VELKAR_BIND(ItemContainer, itemContainer);
    VELKAR_BIND(Engine::Label, titleText);
    VELKAR_BIND(Engine::Label, endInText);
    VELKAR_BIND(PriceItem, quantityItem);
    VELKAR_BIND(PlusItemView, reward);
    VELKAR_BIND(ImmortalIslandTile, tile);
    VELKAR_BIND(Engine::Button, rewardListButton);
    VELKAR_BIND(Engine::Button, exchangeStoreButton);
    VELKAR_BIND(Engine::Button, changeRewardButton);
    VELKAR_BIND(Engine::Button, beginButton);
    VELKAR_BIND(Engine::Button, backButton);
    VELKAR_BIND(Engine::Button, keyButton);
    VELKAR_BIND(Engine::UiParticles, openFX);
    VELKAR_BIND(Engine::UiParticles, openSpecialFX);

    std::vector<std::shared_ptr<PlusItemView>> rewardPool;
    std::vector<std::shared_ptr<ImmortalIslandTile>> tilePool;
    std::vector<std::shared_ptr<ImmortalIslandTile>> currentCells;
    std::vector<NavigatorItemViewModel> _navigatorItemViewModels;
    EndCountdown countdown;
    int locks = 0;
    bool coveredByView = false;
};

}  // namespace Velkar
