// Raising a hero by one star: the player picks the base and the heroes it consumes from the
// grid, or lets the automatic and smart modes propose whole batches; a preview, the warnings and
// the result panel frame the merge.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/tabs.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/label.h"
#include "engine/values/ordered_map.h"
#include "heroes/ascend/star_upgrade_merge.h"
#include "heroes/ascend/star_upgrade_rules.h"
#include "heroes/stand/hero_stand.h"
#include "screens/manager/controller.h"
#include "widgets/heroes/character_card_view_item.h"

namespace Velkar {

// One listed hero and its marks in the grid.
struct CharacterStarUpgradeModel {
    Engine::Ref<InventoryCharacterCard> card;
    bool isSelected = false;
    bool isBase = false;
    bool choosable = true;
    bool isHighlight = false;
};

class StarUpgradeScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_starUpgrade";
    static constexpr int kSlots = 3;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void OnHidden() override;
    void OnKeyBack() override;

    // Rebuilds the list, the marks and the proposals from the save; clears the selection.
    void RefreshData();
    void OnCharacterButtonClicked(Engine::Ref<InventoryCharacterCard> card);
    void OnSelectedCardClicked(int index);
    void OnAscensionButtonClicked();

    const std::vector<Engine::Ref<InventoryCharacterCard>>& SelectedCards() const {
        return selectedCards;
    }
    const std::vector<CharacterStarUpgradeModel>& Models() const { return models; }
    const ProposalMap& AutoProposals() const { return autoProposals; }
    const ProposalMap& SmartProposals() const { return smartProposals; }
    const CardList& SelectableList() const { return selectable; }
    int MaxSelectedSlot() const { return maxSelectedSlot; }

protected:
    void OnAwake() override;
    void LateUpdate() override;

private:
    CharacterStarUpgradeModel* ModelOf(const InventoryCharacterCard& card);
    void ReloadScroller();
    void SelectBaseCard(const Engine::Ref<InventoryCharacterCard>& card);
    void DeselectBaseCard();
    void UpdateSelectableCards(const InventoryCharacterCard& base);
    void ShowSlots();
    // The chosen base's figure, name, title and the star it goes to.
    void ShowCharacterInfoView(const InventoryCharacterCard& card);
    void CheckButtonsVisible();
    void ShowRequirementToast();
    void MidToast(const std::string& text);

    void ShowDetails();
    void HideDetails();
    Engine::Task<> OnDetailsOk();
    Engine::Task<> StartAscension(std::vector<std::string> genIds);
    Engine::Task<bool> Confirm(std::string body);
    Engine::Task<> UpgradeStarAsync(std::vector<std::string> genIds);
    void ShowResult(std::string genId, int oldStar);
    void OnCloseResult();
    void TrySelectAscendedCard();

    void ShowProposals(bool smart);
    Engine::Task<> OnProposalsOk();
    Engine::Task<> StartAutoAscend(std::vector<MergeGroup> groups);
    Engine::Task<> ShowTempRewards(Engine::OrderedMap<std::string, float> items);

    VELKAR_BIND(Engine::Button, btnBack);
    VELKAR_BIND(Engine::Tabs, raceFilter);
    VELKAR_BIND(Engine::Label, infoText);
    VELKAR_BIND(Engine::Node, emptyHint);
    VELKAR_BIND(Engine::Node, infoView);
    VELKAR_BIND(HeroStand, baseStand);
    VELKAR_BIND(Engine::Label, baseName);
    VELKAR_BIND(Engine::Label, baseTitle);
    VELKAR_BIND(Engine::Label, baseStars);
    VELKAR_BIND(Engine::Node, slotRow);
    VELKAR_BIND(CharacterCardViewItem, slot0);
    VELKAR_BIND(CharacterCardViewItem, slot1);
    VELKAR_BIND(CharacterCardViewItem, slot2);
    VELKAR_BIND(Engine::ScrollView, ascendScroll);
    VELKAR_BIND(CharacterCardViewItem, gridCardTemplate);
    VELKAR_BIND(Engine::Label, txtEmpty);
    VELKAR_BIND(Engine::Button, ascendButton);
    VELKAR_BIND(Engine::Button, autoButton);
    VELKAR_BIND(Engine::Button, smartButton);
    VELKAR_BIND(Engine::Button, blockAutoButton);
    // Details panel.
    VELKAR_BIND(Engine::Node, panelDetails);
    VELKAR_BIND(Engine::Label, detailsBefore);
    VELKAR_BIND(Engine::Label, detailsAfter);
    VELKAR_BIND(Engine::Label, detailsMaterials);
    VELKAR_BIND(Engine::Button, detailsOk);
    VELKAR_BIND(Engine::Button, detailsCancel);
    // Result panel.
    VELKAR_BIND(Engine::Node, panelResult);
    VELKAR_BIND(Engine::Label, resultText);
    VELKAR_BIND(CharacterCardViewItem, resultCard);
    VELKAR_BIND(Engine::Button, resultClose);
    // Proposal panel.
    VELKAR_BIND(Engine::Node, panelAuto);
    VELKAR_BIND(Engine::Label, autoTitle);
    VELKAR_BIND(Engine::Node, proposalList);
    VELKAR_BIND(Engine::Node, proposalTemplate);
    VELKAR_BIND(Engine::Button, autoOk);
    VELKAR_BIND(Engine::Button, autoClose);

    std::vector<CharacterStarUpgradeModel> models;
    CardList listed;
    std::vector<std::shared_ptr<CharacterCardViewItem>> gridPool;
    std::vector<Engine::Ref<InventoryCharacterCard>> selectedCards;
    int maxSelectedSlot = 0;
    std::optional<StarRequirement> requirement;
    CardList selectable;
    CardList unselectable;
    bool hasFoodForBaseCard = false;
    std::string cacheCharacterFromAscension;
    ProposalMap autoProposals;
    ProposalMap smartProposals;
    bool proposalsSmart = false;
    std::vector<std::vector<std::string>> proposalRows;
    std::vector<bool> proposalTicks;
    std::vector<std::shared_ptr<Engine::Node>> proposalPool;
    bool busy = false;
};

}  // namespace Velkar
