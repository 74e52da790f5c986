// The shared popup in which the player picks one hero out of a list the opener supplies: for a
// totem slot, for breeding, or to receive an artifact.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/tabs.h"
#include "engine/ui/graphics/label.h"
#include "heroes/picker/choosing_hero_cell_view.h"
#include "screens/manager/controller.h"
#include "widgets/lists/recycling_list_view.h"

namespace Velkar {

struct InventoryCharacterCard;
struct ArtifactModel;

enum class ChooseHeroViewType { NormalView = 0, ArtifactView = 1 };

class ChoosingHeroData : public Data {
public:
    std::vector<Engine::Ref<InventoryCharacterCard>> HeroList;
    Engine::Ref<InventoryCharacterCard> CurrentActiveHero;
    Engine::Ref<ArtifactModel> CurrentArtifact;
    ChooseHeroViewType ViewType = ChooseHeroViewType::NormalView;
};

// Result 1 with the hero chosen; -1 when the player left without confirming.
class ChoosingHeroReturnedData : public ReturnedData {
public:
    Engine::Ref<InventoryCharacterCard> ChosenHero;
    bool IsSwap = false;
};

class ChoosingHeroScene : public ReturnController, public RecyclingListView::Delegate {
public:
    static constexpr std::string_view kScene = "s_popupChoosingHero";
    static constexpr std::string_view kSwapArtifactScene = "s_popupConfirmSwapArtifact";

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnKeyBack() override;
    void OnHidden() override;
    std::shared_ptr<ReturnedData> GetReturnedData() override { return returnedData; }
    Engine::Task<std::shared_ptr<ReturnedData>> OnDataReturned() override;

    // The heroes shown, in order.
    const std::vector<Engine::Ref<InventoryCharacterCard>>& Sorted() const { return sortedHeroes; }
    Engine::Task<> OnChoosingButtonClicked(Engine::Ref<InventoryCharacterCard> hero);
    void OnConfirmedButtonClicked();
    // Takes new open-data without showing it again.
    void HandleInComingData(std::shared_ptr<Data> data);

    // The list of rows, five heroes each.
    static constexpr float kRowSize = 200;
    int NumberOfCells(RecyclingListView& list) override;
    float CellSize(RecyclingListView& list, int dataIndex) override;
    std::shared_ptr<Engine::Node> CellView(RecyclingListView& list, int dataIndex) override;
    // Every row view the list has made so far.
    const std::vector<std::shared_ptr<ChoosingHeroCellView>>& CellViews() const {
        return cellViews;
    }

protected:
    void OnAwake() override;
    void LateUpdate() override;

private:
    void ReloadView();
    void OnCellViewInstantiated(Engine::Node& view);
    // A row came into sight showing other heroes: the chosen hero is marked again.
    void OnCellViewVisibilityChanged(ChoosingHeroCellView& view);
    // Sizes the list's well to the heroes offered, so a short list leaves no empty band.
    void FitListToHeroes();
    // Marks (or clears) the card of the hero `genId`: highlighted and greyed, still tappable.
    void SetCheckedCardViewByGenId(bool isChecked, const std::string& genId);
    // Asks whether to move the artifact the hero wears; true on yes.
    Engine::Task<bool> ShowPopupConfirmChangeArtifact(Engine::Ref<InventoryCharacterCard> hero);

    VELKAR_BIND(Engine::Tabs, filterCharacterBar);
    VELKAR_BIND(RecyclingListView, scroller);
    VELKAR_BIND(Engine::Node, heroListBox);
    VELKAR_BIND(ChoosingHeroCellView, choosingHeroCellView);
    VELKAR_BIND(Engine::Label, txtEmpty);
    VELKAR_BIND(Engine::Button, button_back);
    VELKAR_BIND(Engine::Button, button_confrim);

    std::shared_ptr<ChoosingHeroReturnedData> returnedData =
        std::make_shared<ChoosingHeroReturnedData>();
    std::shared_ptr<ChoosingHeroData> sceneData;
    std::vector<Engine::Ref<InventoryCharacterCard>> avaliableHeroes;
    std::vector<Engine::Ref<InventoryCharacterCard>> sortedHeroes;
    std::vector<ChoosingHeroCellViewData> dataScroller;
    std::vector<std::shared_ptr<ChoosingHeroCellView>> cellViews;
    // The cards of every row view, for keeping taps off the cards scrolled out of view.
    std::vector<std::shared_ptr<CharacterCardViewItem>> cards;
    // The genId of the hero marked; empty when none.
    std::string previousCharacterCardGenId;
};

}  // namespace Velkar
