// The child views of the item cell other than the hero card: the plain item, the reward view
// (owned or configured heroes and equipment), the avatar frame, the race, and the equipment and
// artifact views.
#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/scene/binding.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/panel.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/heroes/hero_enums.h"
#include "widgets/items/base_item_view.h"

namespace Velkar {

struct EquipmentItem;

// The plain item: rarity ground and border, icon, race or kind tag, amount and timed-chest hours.
class InventoryItem : public BaseItemView {
public:
    VELKAR_CLONE(InventoryItem)

    // "id-amount".
    void Init(const std::string& rewardText);
    void Init(Engine::Ref<Item> item) override;
    void Init(const std::string& id, float stack, int multiple, int formatType);

    const std::string& CurrentId() const { return currentId; }
    float CurrentStack() const { return currentStack; }
    bool Checked() const;
    void SetChecked(bool checked);
    void UnHighlight(bool owned);
    void Hot(bool hot);
    bool IsSellable() const override;
    void resetSizeDeltaofSlackText();
    Engine::Selectable* OwnSelectable() const override { return button.Ptr().get(); }

    void OnButtonClicked();
    void OnButtonHold();

    bool HideDefaultTooltip = false;
    std::function<void(const std::string&)> OnClicked;
    std::function<void(const std::string&)> OnHold;

protected:
    void OnAwake() override;

private:
    void Fill(const std::string& id, float stack, int multiple);
    void SetStack(float stack, int multiple);
    void SetSpecialText(const std::string& id);

    std::string currentId;
    float currentStack = 0;

    VELKAR_BIND(Engine::Panel, backgroundImage);
    VELKAR_BIND(Engine::UiImage, borderImage);
    VELKAR_BIND(Engine::UiImage, iconImage);
    VELKAR_BIND(Engine::UiImage, raceImage);
    VELKAR_BIND(Engine::UiImage, tagImage);
    VELKAR_BIND(Engine::Node, checkImage);
    VELKAR_BIND(Engine::Node, haveImage);
    VELKAR_BIND(Engine::Node, hotImage);
    VELKAR_BIND(Engine::Label, txtId);
    VELKAR_BIND(Engine::Label, txtStack);
    VELKAR_BIND(Engine::Label, txtSpecial);
    VELKAR_BIND(Engine::Label, txtSpecial2);
    VELKAR_BIND(Engine::Node, tier);
    VELKAR_BIND(Engine::Label, txtTier);
    VELKAR_BIND(Engine::Button, button);
};

// The reward view: items, owned or configured heroes and owned or configured equipment.
class RewardItems : public BaseItemView {
public:
    VELKAR_CLONE(RewardItems)

    void Init(const std::string& itemId, float value);
    void Init(Engine::Ref<Item> item) override;

    const std::string& ItemId() const { return itemId; }
    float Value() const { return value; }
    static bool IsHero(const std::string& id);
    static bool IsHeroByIdName(const std::string& id);
    static bool IsEquipMent(const std::string& id);
    static bool IsEquipMentByIdName(const std::string& id);
    void SetStar(int star);
    void ShowText(bool visible);
    // Star pictures showing (for checks and tests).
    int ShownStars() const;
    // An owned piece's level stars: as many as its level cap, the first `level` lit.
    void ShowEquipmentStars(int maxLevel, int level);
    int EquipmentStarsShown() const;
    int LitEquipmentStars() const;
    Engine::Selectable* OwnSelectable() const override { return button.Ptr().get(); }
    void OnButtonClicked();

    bool IsFree = false;
    std::function<void(const std::string&)> OnClicked;

protected:
    void OnAwake() override;
    void LateUpdate() override;

private:
    void ShowLevel(int level);
    // Lays the shown level stars out along the foot and fits the picture above them.
    void LayOutEquipmentStars();

    std::string itemId;
    float value = 0;
    glm::vec2 starsLaidOutFor{-1, -1};

    VELKAR_BIND(Engine::Panel, imgBg);
    VELKAR_BIND(Engine::UiImage, imgBorder);
    VELKAR_BIND(Engine::UiImage, imgIcon);
    VELKAR_BIND(Engine::UiImage, imgTagBg);
    VELKAR_BIND(Engine::UiImage, imgTagIcon);
    VELKAR_BIND(Engine::Label, txtValue);
    VELKAR_BIND(Engine::Node, specialGroup);
    VELKAR_BIND(Engine::Label, txtSpecial);
    VELKAR_BIND(Engine::Node, starPanel);
    VELKAR_BIND(Engine::Node, equipmentStars);
    VELKAR_BIND(Engine::Button, button);
};

// An avatar frame with its amount.
class FrameItemView : public BaseItemView {
public:
    VELKAR_CLONE(FrameItemView)
    void Init(Engine::Ref<Item> item) override;
    void Init(const std::string& frameId, float stack, int multiple, int formatType);

private:
    VELKAR_BIND(Engine::UiImage, iconImage);
    VELKAR_BIND(Engine::Label, txtStack);
    VELKAR_BIND(Engine::Label, txtId);
};

// A race emblem.
class RaceItemView : public BaseItemView {
public:
    VELKAR_CLONE(RaceItemView)
    void Init(Engine::Ref<Item> item) override;

private:
    VELKAR_BIND(Engine::UiImage, image);
};

// An equipment piece by configuration id, with its faction tag and level.
class EquipmentGroupCardView : public BaseItemView {
public:
    VELKAR_CLONE(EquipmentGroupCardView)
    void Init(Engine::Ref<Item> item) override;
    Engine::Selectable* OwnSelectable() const override { return button.Ptr().get(); }
    const std::string& CurrentId() const { return currentId; }
    RaceCharacterType Faction() const { return faction; }

protected:
    void OnAwake() override;

private:
    std::string currentId;
    RaceCharacterType faction = RaceCharacterType::Unknown;
    // The piece the stack stands for: its level, faction and bound hero.
    Engine::Ref<EquipmentItem> currentItem;

    VELKAR_BIND(Engine::Panel, background);
    VELKAR_BIND(Engine::UiImage, border);
    VELKAR_BIND(Engine::UiImage, icon);
    VELKAR_BIND(Engine::UiImage, factionTag);
    VELKAR_BIND(Engine::Label, txtAmount);
    VELKAR_BIND(Engine::Button, button);
};

// The older equipment card; no id selects it, screens place it themselves.
class EquipmentCardViewV2 : public EquipmentGroupCardView {
public:
    VELKAR_CLONE(EquipmentCardViewV2)
};

// An artifact by configuration id.
class ArtifactEquipmentView : public BaseItemView {
public:
    VELKAR_CLONE(ArtifactEquipmentView)
    void Init(Engine::Ref<Item> item) override;
    Engine::Selectable* OwnSelectable() const override { return button.Ptr().get(); }
    // A tap shows the artifact's popup: the owned one, else a preview.
    void OnClickArtifact();
    static std::function<void(const std::string& artifactId, int level)> OpenArtifact;

protected:
    void OnAwake() override;

private:
    std::string artifactId;
    int level = 0;
    VELKAR_BIND(Engine::Panel, background);
    VELKAR_BIND(Engine::UiImage, icon);
    VELKAR_BIND(Engine::Label, txtLevel);
    VELKAR_BIND(Engine::Button, button);
};

// Opens the equipment detail popup for a piece named by its configuration id, level, bonus
// faction and bound hero; the equipment feature binds it.
struct EquipmentDetailOpener {
    static std::function<void(const std::string& equipmentId, int level,
                              RaceCharacterType bonusFaction, const std::string& bonusHero)>
        Open;
};

// Opens the tooltip of a chest (what it can give); the equipment feature binds it.
struct ChoiceTooltipOpener {
    static std::function<void(const std::string& itemId)> Open;
};

// Theme panel of a rarity grade, for grounds drawn before the art arrives.
std::string RarityPanelName(int grade);

}  // namespace Velkar
