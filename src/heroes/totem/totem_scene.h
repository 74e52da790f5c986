// The totem: the five strongest heroes on their stand and, below, the blessing slots. A hero in
// a slot is lent the level of the weakest of the five, within its star's cap.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/signal.h"
#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/label.h"
#include "screens/manager/controller.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/prices/price_item.h"

namespace Velkar {

struct TotemSlot;

class TotemScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_totem";
    static constexpr int kMainHeroes = 5;

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void OnKeyBack() override;

    // Whether any slot holds that hero.
    static bool IsInTotemSlot(const std::string& characterCardId);
    // "HH:mm:ss" of a span as a time of day (a span over a day is shown modulo 24 hours).
    static std::string CooldownText(std::int64_t remainingMs);

    Engine::Task<> OnBlessedItemClicked(int index);
    void ShowTutorial();
    Engine::Task<> OnRemoveHeroClicked();
    Engine::Task<> OnNewSlotButtonClicked();
    bool RemovePanelShown() const { return removeHeroPanel->ActiveSelf(); }
    const std::string& CombatPowerText() const { return totemPowerText->Text(); }
    const std::string& SlotCountText() const { return slotCountText->Text(); }

protected:
    void OnAwake() override;
    void OnDisable() override;

private:
    void Init();
    void Refresh();
    void ShowCharactersInTotem();
    void CalculateSlotCountAndCombatPower();
    void AddSlotButton(int index);
    void PlaceNewSlotButton();
    // The slot panel's height for the screen's shape, again whenever the shape changes while
    // the screen is shown.
    void HandleResolutionChanged();
    void ListenToResolution();
    Engine::Task<> IERunCooldown();
    void UpdateCooldowns();
    Engine::Task<> ShowChoosableCharacterPanel(int index);
    void ShowRemovePanel(int index, const std::string& id);
    Engine::Task<> ShowPurchasePopup(std::string messageString, std::string currencyId, int cost);
    Engine::Task<> PurchaseSlot(std::string itemId, int itemCost);
    Engine::Task<> RemoveCooldownTotemSlot(int index);
    Engine::Task<> OfferMarket();
    Engine::Ref<TotemSlot> SlotAt(int index) const;

    VELKAR_BIND(Engine::Button, btnBack);
    VELKAR_BIND(Engine::Node, topItems);
    VELKAR_BIND(PriceItem, topTemplate);
    VELKAR_BIND(Engine::Node, stand);
    VELKAR_BIND(Engine::Node, bottomPanel);
    VELKAR_BIND(Engine::Label, totemPowerText);
    VELKAR_BIND(Engine::Label, slotCountText);
    VELKAR_BIND(Engine::ScrollView, companionScrollRect);
    VELKAR_BIND(Engine::Node, totemBlessedItemTemplate);
    VELKAR_BIND(Engine::Button, newSlotButton);
    VELKAR_BIND(Engine::Node, removeHeroPanel);
    VELKAR_BIND(CharacterCardViewItem, currentHeroView);
    VELKAR_BIND(CharacterCardViewItem, nextHeroView);
    VELKAR_BIND(Engine::Label, addOtherText);
    VELKAR_BIND(Engine::Button, btnConfirmRemove);
    VELKAR_BIND(Engine::Button, btnCancelRemove);

    bool isInitialized = false;
    Engine::Connection resolutionChanged;
    std::vector<std::shared_ptr<Engine::Node>> totemBlessedItemList;
    std::vector<std::shared_ptr<PriceItem>> topCells;
    int slotUsedCount = 0;
    int currentRemoveIndex = -1;
    std::string currentRemoveId;
    int cooldownSession = 0;
};

}  // namespace Velkar
