// The breed screen: the player pairs two owned heroes, sees the group's cost and the chances of
// the three box grades and of a second box, confirms the cost and receives one or two eggs.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/task/cancellation.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "engine/values/ordered_map.h"
#include "records/core/record_types.h"
#include "screens/manager/controller.h"
#include "widgets/heroes/character_card_view_item.h"

namespace Velkar {

struct InventoryCharacterCard;
struct MintBoxRequest;
namespace Engine {
class CanvasGroup;
class Badge;
}  // namespace Engine

// One of the two hero slots: the chosen hero's card and its breed count out of five.
class BreedBoxSlot : public Engine::Component {
public:
    VELKAR_CLONE(BreedBoxSlot)
    void InitSlot(Engine::Ref<InventoryCharacterCard> hero);
    void ResetSlot();
    // The hero shown, or none while the slot is empty.
    InventoryCharacterCard* Hero() const;
    bool CardShown() const;
    Engine::Button& SlotButton() const { return *slotButton; }
    std::string Title() const { return title->Text(); }

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, slotButton);
    VELKAR_BIND(CharacterCardViewItem, card);
    VELKAR_BIND(Engine::Label, title);
    VELKAR_BIND(Engine::Node, emptyMark);
};

// One cost cell: the item's icon and "cost/held".
class PriceBreedBoxItem : public Engine::Component {
public:
    VELKAR_CLONE(PriceBreedBoxItem)
    void Init(const std::string& id, float cost);
    // Hides the cell until a pair is chosen and its cost is known.
    void ResetText();
    const std::string& CurrentId() const { return currentId; }
    std::string Text() const { return costText->Text(); }

private:
    VELKAR_BIND(Engine::UiImage, icon);
    VELKAR_BIND(Engine::Label, costText);
    std::string currentId;
};

class BreedBoxScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_BreedBox";
    static constexpr std::string_view kStorageScene = "S_BreedBoxStorage";
    static constexpr std::string_view kGuideScene = "S_BreedBoxGuide";
    // The reveal runs this long before the boxes show.
    static constexpr double kRevealMs = 3500;
    static constexpr int kChanceTexts = 4;

    static BreedBoxScene* Instance();
    ~BreedBoxScene() override;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void OnKeyBack() override;

    void OnChooseHeroClicked(int index);
    Engine::Task<> ShowChoosableCharacterPanel(int index);
    // Puts a chosen hero into a slot and shows its group's cost and chances.
    void PlaceHero(int index, Engine::Ref<InventoryCharacterCard> hero);
    void ShowResultPopup(int numberEgg);
    Engine::Task<> OnConfirmYesClickedAsync();
    void OnClosePanelResultButtonClicked();
    void ResultPopupSkip();
    void ListenerBtnBack();
    void EnableNotiNewEgg(bool show);

    // For checks: the slots, the chance texts, the cost cells and the result.
    BreedBoxSlot& Slot(int index) const;
    std::string ChanceText(int index) const;
    std::vector<std::string> CostTexts() const;
    bool ResultShown() const;
    bool ShowingResultFx() const { return isShowingResultFx; }
    int BoxesShown() const;
    bool NewEggMarked() const;
    bool BreedEnabled() const;

protected:
    void OnAwake() override;
    void OnObjectDestroyed() override;

private:
    void UpdateCurencyUI();
    void ResetData();
    void ResetTotalConsumptionText();
    void ShowTotalConsumptionText(int group);
    std::string ShowDropConfig() const;
    void UpdateCost(int group);
    void ShowCurrency(const Engine::OrderedMap<std::string, float>& costs);
    void RefreshBreedButton();
    Engine::Task<bool> MintBox(MintBoxRequest request);
    Engine::Task<> RevealResult(int numberEgg);
    void OnAllBoxClick();
    void OnGuideClick();

    VELKAR_BIND(Engine::Button, btnBack);
    VELKAR_BIND(Engine::Button, btnBreed);
    VELKAR_BIND(Engine::Button, btnStorage);
    VELKAR_BIND(Engine::Button, btnGuide);
    VELKAR_BIND(BreedBoxSlot, slot0);
    VELKAR_BIND(BreedBoxSlot, slot1);
    VELKAR_BIND(Engine::Node, prices);
    VELKAR_BIND(Engine::Node, costHint);
    VELKAR_BIND(Engine::Node, boxRates);
    VELKAR_BIND(Engine::UiImage, iconVelk);
    VELKAR_BIND(Engine::Label, txtVelk);
    VELKAR_BIND(Engine::UiImage, iconGem);
    VELKAR_BIND(Engine::Label, txtGem);
    VELKAR_BIND(Engine::Badge, noti);
    // The result of a breeding.
    VELKAR_BIND(Engine::Node, resultPopup);
    VELKAR_BIND(Engine::Node, resultContent);
    VELKAR_BIND(Engine::Node, resultEffect);
    VELKAR_BIND(Engine::Node, boxRewards);
    VELKAR_BIND(Engine::Button, btnCloseResult);

    int numberEgg = 0;
    bool isShowingResultFx = false;
    std::optional<Engine::CancellationSource> pendingReveal;
};

// The guide: how breeding, eggs and boxes work.
class BreedBoxGuideScene : public Controller {
public:
    static constexpr std::string_view kScene = "S_BreedBoxGuide";
    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, btnBack);
};

}  // namespace Velkar
