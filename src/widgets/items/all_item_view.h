// The one cell every screen uses to show a reward or a cost without knowing what kind it is.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "widgets/heroes/character_card_view_item.h"
#include "widgets/items/item_views.h"

namespace Velkar {

// Given an item id with an amount (or an item value) it works out the kind from the id, shows
// the one child view of that kind, scales itself to its slot and offers overlay marks that
// screens switch on and off. Pooled and recycled cells are refilled in place. A child view is
// made the first time the cell shows its kind, so that a cell (and every template of one) holds
// the views it has shown and not all eight.
class AllItemView : public Engine::Component {
public:
    VELKAR_CLONE(AllItemView)

    // The kinds of child view; the numbers are fixed.
    enum class Type {
        InventoryItem = 0,
        InventoryEquipment = 1,
        InventoryCharacter = 2,
        InventoryArtifact = 3,
        LegacyEquipment = 4,
        LegacyCharacter = 5,
        EquipmentGroup = 6,
        Race = 7,
        Frame = 8,
    };
    struct InternalData {
        Type type = Type::InventoryItem;
        Engine::Ref<Item> item;
    };

    // The slot size at which the cell has scale 1.
    static constexpr glm::vec2 baseSize{150, 150};

    // An "equipment_faction" id shows that piece with amount 1, whatever `stack` says.
    void Init(const std::string& itemId, float stack, std::function<void()> onClick = {});
    void Init(Engine::Ref<Item> item, std::function<void()> onClick = {});

    std::string ItemId() const;
    float Number() const;
    const std::optional<InternalData>& Data() const { return internalData; }
    BaseItemView* CurrentView() const;
    // The child view of a kind, made now when the cell has not shown that kind yet.
    BaseItemView& ViewOf(Type type);
    // The child view of a kind when the cell has made it, else null.
    BaseItemView* MadeView(Type type) const;

    // Each cover shows or hides on its own. Claimed: the item shows dimmed under a tick.
    void Check(bool on);
    // Chosen in a picker: a gold frame with a small tick, the item in full.
    void Choose(bool on);
    bool Checked() const { return checkedPanel && checkedPanel->ActiveSelf(); }
    bool Chosen() const { return chosen; }
    void Hot(bool on);
    // A disabled cell ignores taps.
    void Disable(bool on);
    void Black(bool on);
    // The black cover at its own strength, `alpha` from 0 to 1.
    void Black(bool on, float alpha);
    void LightRotate(bool on);
    // The lock shows over a dim of its own.
    void Lock(bool on);
    void Reddot(bool on);
    void Bonus(bool active, int multiple);
    void CheckBox(bool visible, bool isOn);

    void Sellable(bool isSellable);
    void AddTag(const std::string& tag);
    bool HaveTag(const std::string& tag) const;
    void RemoveTag(const std::string& tag);
    void ShowText(bool visible);
    void resetSizeDeltaOfSlackText();
    void SetShowHeroCinematic(bool on) { isShowNewHero = on; }
    // Whether the cell itself takes taps; a screen turns them off where the cell has nothing
    // to answer.
    void SetTappable(bool on) { cellButton->SetInteractable(on); }
    void SetCanClaimReward(bool on) { isCanClaimReward = on; }
    bool ShowsNewHero() const { return isShowNewHero; }
    glm::vec2 GetCurrentSize() const;
    bool OptionDisableButton() const { return optionDisableButton; }
    void SetOptionDisableButton(bool on);
    void UpdateSelectable();
    void UpdateRectSize();
    void OnTap();

    // Open the hero screen (library mode) or the summon reveal for a hero tapped in the cell,
    // each ending once its screen has closed; the heroes and summons features bind these.
    static std::function<Engine::Task<>(std::string heroId, bool canClaimReward)> OpenHeroScreen;
    static std::function<Engine::Task<>(std::string heroId, int star)> ShowHeroCinematic;
    // Hides or shows the base, home and mode tab screens around a hero opened from a cell; the
    // campaign binds it.
    static std::function<void(bool shown)> ShowTabScreens;

    bool forceSize = false;
    glm::vec2 forceValueSize{150, 150};
    bool hideTabSceneOnTapCharacter = false;
    bool disbaleAllButton = false;
    std::function<void()> OnClicked;

    // Decides the kind of an item from the first rule that holds; none when unknown.
    static std::optional<InternalData> RepareObjectData(Engine::Ref<Item> item);

protected:
    void OnAwake() override;
    void LateUpdate() override;
    // A copy of a cell that was set up points at the original's child views until set up anew.
    void OnCloned(const Engine::CloneMap& map) override;

private:
    // The kinds that share one child view share its slot.
    static constexpr std::size_t kViewSlots = 8;
    static std::size_t SlotOf(Type type);

    void SetUp();
    // What the cell was told before the view existed, given to a view made now or copied.
    void Prepare(BaseItemView& view);
    void ApplySelectable(BaseItemView& view) const;
    void ResetAll();
    void ExcuteObjectDataList();
    void OnClickCharacter(Engine::Ref<InventoryCharacterCard> hero);
    Engine::Task<> ClickCharacter(Engine::Ref<InventoryCharacterCard> hero);

    std::array<std::shared_ptr<BaseItemView>, kViewSlots> views;
    std::vector<std::string> tags;
    std::optional<InternalData> internalData;
    bool isShowNewHero = true;
    bool isCanClaimReward = true;
    bool optionDisableButton = false;
    bool chosen = false;
    bool init = false;
    std::optional<bool> sellable;
    std::optional<bool> textShown;
    glm::vec2 lastSize{-1, -1};

    VELKAR_BIND(Engine::Button, cellButton);
    VELKAR_BIND(Engine::Node, targetScale);
    VELKAR_BIND(Engine::Node, invalidItemObject);
    VELKAR_BIND(Engine::Node, checkedPanel);
    VELKAR_BIND(Engine::Node, chosenPanel);
    VELKAR_BIND(Engine::Node, hotPanel);
    VELKAR_BIND(Engine::Node, disablePanel);
    VELKAR_BIND(Engine::Node, blackPanel);
    VELKAR_BIND(Engine::Node, lightRotatePanel);
    VELKAR_BIND(Engine::Node, reddotPanel);
    VELKAR_BIND(Engine::Node, bonusPanel);
    VELKAR_BIND(Engine::Label, bonusText);
    VELKAR_BIND(Engine::Node, lockPanel);
    VELKAR_BIND(Engine::Node, checkBox);
    VELKAR_BIND(Engine::Node, checkBoxMark);
};

}  // namespace Velkar
