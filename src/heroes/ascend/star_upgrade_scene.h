// Raising a hero by one star: the player picks the base and the heroes it consumes from the
// grid, or lets the automatic and smart modes propose whole batches; a preview, the warnings and
// the result panel frame the merge.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/signal.h"
#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/tabs.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/label.h"
#include "engine/values/ordered_map.h"
#include "heroes/ascend/ascend_handlers.h"
#include "heroes/ascend/panel_auto.h"
#include "heroes/ascend/star_upgrade_merge.h"
#include "heroes/ascend/star_upgrade_rules.h"
#include "heroes/ascend/star_upgrade_view_item.h"
#include "heroes/stand/hero_stand.h"
#include "screens/manager/controller.h"
#include "widgets/controls/rarity_star_ui.h"
#include "widgets/heroes/character_card_view_item.h"

namespace Velkar {

namespace Engine {
class Animator;
}  // namespace Engine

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
    // Star to heroes of that star, each list in input order.
    static Engine::OrderedMap<int, CardList> GetDicStarCard(const CardList& listCard) {
        return StarUpgradeRules::GetDicStarCard(listCard);
    }
    // Empty entries first, then the star-upgrade hero order of the cards.
    static void CharacterStarUpgradeModelSort(
        std::vector<std::shared_ptr<CharacterStarUpgradeModel>>& models);

    // The reward list of a batch merge: the upgraded heroes by star, highest first, one each,
    // then the returned materials.
    static Engine::OrderedMap<std::string, float> SortBasedOnStar(
        const Engine::OrderedMap<std::string, float>& tempRewardItems);

    void OnCharacterButtonClicked(Engine::Ref<InventoryCharacterCard> cardData);
    void OnSelectedCardClicked(Engine::Ref<InventoryCharacterCard> card, int index);
    void OnAscensionButtonClicked();
    void OnTapBlockAutoStarUp();
    // The batch merge of the automatic and smart modes: one merge per group.
    Engine::Task<> StartAutoAscend(std::vector<MergeGroup> listUpgradeIds);

    const std::vector<Engine::Ref<InventoryCharacterCard>>& SelectedCards() const {
        return selectedCards;
    }
    const std::vector<std::shared_ptr<CharacterStarUpgradeModel>>& Models() const {
        return inventoryCharacterStarUpgradeModels;
    }
    const std::vector<std::shared_ptr<CharacterStarUpgradeModel>>& Shown() const {
        return filteredCharacterStarUpgradeModels;
    }
    const ProposalMap& AutoProposals() const { return autoAscendHandler->availableAutoCards; }
    const ProposalMap& SmartProposals() const { return smartAscendHandler->availableAutoCards; }
    const CardList& SelectableList() const { return selectableList; }
    const CardList& UnselectableList() const { return unselectableList; }
    bool HasFoodForBaseCard() const { return hasFoodForBaseCard; }
    const std::string& CacheCharacterFromAscension() const { return cacheCharacterFromAscension; }
    int MaxSelectedSlot() const { return maxSelectedSlot; }
    // The header's star text, whose colour names the base's star in the warning panel.
    Engine::Label& RarityStarText() const { return *baseStars; }
    CharacterStarUpgradeViewItem& Slot(int index) const;
    // The visible grid cell of a hero.
    CharacterStarUpgradeViewItem* TryGetItemViewByGenId(const std::string& genId) const;
    bool ResultEffectsRunning() const { return isShowingResultFx; }
    // The result panel of a merge: the hero in 3D in its light, then its new stats.
    void ShowResult(std::string genId, int oldStar);
    // Two seconds after a merge is confirmed, the booster offer the server attached to its
    // answer, if any; the confirming controls start it.
    Engine::Task<> ShowBosterLevelupBundle();
    // The notice that a part of the screen is not there yet.
    Engine::Task<> ShowCommingSoon();

protected:
    void OnAwake() override;
    void OnDisable() override;
    void LateUpdate() override;
    // A screen taken down while a card still flies in (a restart) gives the back key back: the
    // block registry outlives the screen.
    void OnObjectDestroyed() override;

private:
    void Init();
    std::shared_ptr<CharacterStarUpgradeModel> ModelOf(const InventoryCharacterCard& card) const;
    void GetAllCharacterStarUpgradeModels();
    void CheckNotifyAvailableCard();
    void ReloadScroller();
    void RefreshVisibleCells();
    std::string RaceFilterText() const;
    std::optional<StarRequirement> GetCardCheckInfo(const InventoryCharacterCard& targetCard);
    void UpdateSelectableCards(const InventoryCharacterCard& mainCard);
    Engine::Task<> SelectBaseCard(Engine::Ref<InventoryCharacterCard> cardData);
    void SelectFoodCard(Engine::Ref<InventoryCharacterCard> cardData);
    void DeselectFoodCard(Engine::Ref<InventoryCharacterCard> cardData);
    void DeselectBaseCard(Engine::Ref<InventoryCharacterCard> baseCard);
    void ResetSelectableCards(const InventoryCharacterCard& baseCard);
    void UpdateSelectedSlot(int amount);
    void HideAllSlots();
    void HandleFlyCard(Engine::Ref<InventoryCharacterCard> cardData, int selectedCardViewIndex,
                       std::function<void()> callback);
    void ToggleHighlightEffectOnSelectableCards(bool isOn);
    void ScrollToFirstSelectableCard(const InventoryCharacterCard& firstSelectableCard);
    // The chosen base's name, title and the star it goes to.
    void ShowCharacterInfoView(const InventoryCharacterCard& cardData);
    void HideCharacterInfoView();
    void ShowCharacterView3D(const std::string& characterId);
    void HideCharacterView3D();
    void CheckButtonsVisible();
    void CheckInfoText();
    void OnLangageChanged();
    void ShowRequirementToast();
    void UnblockInput();

    void ShowDetails();
    // On every opening: the twinkle runs again and the background starts over.
    void RestartBackground();
    void PlayNextBackground();
    void HideDetails();
    void HideNotice();
    Engine::Task<> OnOkButtonClicked();
    Engine::Task<> OnNoticeConfirmButtonClicked();
    Engine::Task<> StartAscension(std::vector<std::string> listId);
    Engine::Task<> UpgradeStarAsync(std::vector<std::string> listId);
    void LogMerges(const std::vector<std::string>& upgradeList);
    Engine::Task<> PlayResultEffects();
    void ShowResultStats();
    void OnClosePanelResultButtonClicked();
    void ResultPopupSkip();
    void OnClosedResultPanel();
    void TrySelectAscendedCard();
    void KeepAscendedCard(const MergeOutcome& outcome);
    Engine::Task<> ShowTempRewards(Engine::OrderedMap<std::string, float> items);
    static void OnGotoSuccess(const std::string& featureName);

    VELKAR_BIND(Engine::Button, btnBack);
    VELKAR_BIND(Engine::Node, backgroundSkeleton);
    VELKAR_BIND(Engine::Tabs, raceFilter);
    VELKAR_BIND(Engine::Label, infoText);
    VELKAR_BIND(Engine::Node, emptyHint);
    VELKAR_BIND(Engine::Node, infoView);
    VELKAR_BIND(HeroStand, baseStand);
    VELKAR_BIND(Engine::Label, baseName);
    VELKAR_BIND(Engine::Label, baseTitle);
    VELKAR_BIND(Engine::Label, baseStars);
    VELKAR_BIND(RarityStarUI, baseStarView);
    VELKAR_BIND(Engine::Node, slotRow);
    VELKAR_BIND(CharacterStarUpgradeViewItem, slot0);
    VELKAR_BIND(CharacterStarUpgradeViewItem, slot1);
    VELKAR_BIND(CharacterStarUpgradeViewItem, slot2);
    VELKAR_BIND(Engine::ScrollView, ascendScroll);
    VELKAR_BIND(StarUpgradeRowView, gridRowTemplate);
    VELKAR_BIND(Engine::Label, txtEmpty);
    VELKAR_BIND(Engine::Button, ascendButton);
    VELKAR_BIND(Engine::Button, autoButton);
    VELKAR_BIND(Engine::Button, smartButton);
    VELKAR_BIND(Engine::Button, blockAutoButton);
    // Details panel.
    VELKAR_BIND(Engine::Node, panelDetails);
    VELKAR_BIND(Engine::Node, detailsCards);
    VELKAR_BIND(Engine::Node, detailsStats);
    VELKAR_BIND(CharacterCardViewItem, detailsMaterial0);
    VELKAR_BIND(CharacterCardViewItem, detailsMaterial1);
    VELKAR_BIND(Engine::Node, detailsMaterial1Box);
    VELKAR_BIND(Engine::Button, detailsOk);
    VELKAR_BIND(Engine::Button, detailsCancel);
    // Result panel.
    VELKAR_BIND(Engine::Node, panelResult);
    VELKAR_BIND(Engine::Node, resultCards);
    VELKAR_BIND(Engine::Button, resultClose);
    VELKAR_BIND(Engine::Node, panelNotice);
    VELKAR_BIND(Engine::Label, noticeText);
    VELKAR_BIND(CharacterCardViewItem, noticeCard0);
    VELKAR_BIND(CharacterCardViewItem, noticeCard1);
    VELKAR_BIND(Engine::Button, noticeConfirm);
    VELKAR_BIND(Engine::Button, noticeCancel);
    VELKAR_BIND(Engine::Node, resultFx);
    // The ascended hero in 3D over the result's light.
    VELKAR_BIND(HeroStand, resultStand);
    VELKAR_BIND(Engine::Node, resultStats);
    VELKAR_BIND(PanelAuto, panelAuto);
    VELKAR_BIND(CardFlyHandler, cardFlyHandler);

    bool isInitialized = false;
    // The looping background: its animations one after another.
    std::shared_ptr<Engine::Animator> backgroundAnimator;
    BackgroundAnimationCycle backgroundCycle;
    std::vector<std::shared_ptr<CharacterStarUpgradeModel>> inventoryCharacterStarUpgradeModels;
    std::vector<std::shared_ptr<CharacterStarUpgradeModel>> filteredCharacterStarUpgradeModels;
    Engine::OrderedMap<std::string, std::shared_ptr<CharacterStarUpgradeModel>> characterModelDic;
    CardList trialFree;
    // The rows handed out, and the cells of the rows on show that show a hero, in list order.
    std::vector<std::shared_ptr<StarUpgradeRowView>> rowPool;
    std::vector<CharacterStarUpgradeViewItem*> gridPool;
    std::vector<Engine::Ref<InventoryCharacterCard>> selectedCards;
    int maxSelectedSlot = 0;
    char raceCheck = '\0';
    std::string charIdCheck;
    bool checkExactlyId = false;
    int starCheck = 0;
    CardList selectableList;
    CardList unselectableList;
    bool hasFoodForBaseCard = false;
    std::string cacheCharacterFromAscension;
    std::unique_ptr<AutoAscendHandler> autoAscendHandler;
    std::unique_ptr<SmartAscendHandler> smartAscendHandler;
    // The base and its result as the details panel showed them, for the result panel.
    Engine::Ref<InventoryCharacterCard> mainCard;
    Engine::Ref<InventoryCharacterCard> newCard;
    std::vector<std::string> eliteCards;
    bool isShowingResultFx = false;
    bool statFxShowed = false;
    int highlightAppearFrames = 0;
    std::vector<std::string> inputLocks;
    Engine::Connection languageChanged;
    bool busy = false;
};

}  // namespace Velkar
