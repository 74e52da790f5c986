// The shared popup in which the player picks one hero out of a list the opener supplies: for a
// totem slot, for breeding, or to receive an artifact.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/tabs.h"
#include "engine/ui/graphics/label.h"
#include "screens/manager/controller.h"
#include "widgets/heroes/character_card_view_item.h"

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

class ChoosingHeroScene : public ReturnController {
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

protected:
    void OnAwake() override;
    void LateUpdate() override;

private:
    void ReloadView();
    // Sizes the list's well to the heroes offered, so a short list leaves no empty band.
    void FitListToHeroes();
    // Marks (or clears) the card of the hero `genId`: highlighted and greyed, still tappable.
    void SetCheckedCardViewByGenId(bool isChecked, const std::string& genId);
    // Asks whether to move the artifact the hero wears; true on yes.
    Engine::Task<bool> ShowPopupConfirmChangeArtifact(Engine::Ref<InventoryCharacterCard> hero);

    VELKAR_BIND(Engine::Tabs, filterCharacterBar);
    VELKAR_BIND(Engine::ScrollView, scroller);
    VELKAR_BIND(Engine::Node, heroListBox);
    VELKAR_BIND(CharacterCardViewItem, choosingHeroCellView);
    VELKAR_BIND(Engine::Label, txtEmpty);
    VELKAR_BIND(Engine::Button, button_back);
    VELKAR_BIND(Engine::Button, button_confrim);

    std::shared_ptr<ChoosingHeroReturnedData> returnedData =
        std::make_shared<ChoosingHeroReturnedData>();
    std::shared_ptr<ChoosingHeroData> sceneData;
    std::vector<Engine::Ref<InventoryCharacterCard>> avaliableHeroes;
    std::vector<Engine::Ref<InventoryCharacterCard>> sortedHeroes;
    std::vector<std::shared_ptr<CharacterCardViewItem>> cellViews;
    std::string previousCharacterCardGenId;
};

}  // namespace Velkar
