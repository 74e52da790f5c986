// The small square hero card of rosters, formations, pickers and rewards.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/binding.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/panel.h"
#include "engine/ui/graphics/ui_image.h"
#include "records/heroes/hero_enums.h"
#include "widgets/controls/button_long_press.h"
#include "widgets/items/base_item_view.h"

namespace Velkar {

struct InventoryCharacterCard;

// Shows a hero's portrait, race tag, star grade (frame, ground and up to five star pictures),
// level and the marks screens switch on: lock, highlight, red dot, disabled cover, boss, trial
// time, artifact, combat power, HP and cool-down bars.
class CharacterCardViewItem : public BaseItemView {
public:
    VELKAR_CLONE(CharacterCardViewItem)

    // Computes a hero's combat power; the heroes feature binds it.
    static std::function<std::int64_t(const InventoryCharacterCard&)> CombatPowerOf;
    // The temporary owned-hero record of a hero value (a hero as it enters a battle), or an
    // empty one for any other item; the heroes feature binds it.
    static std::function<Engine::Ref<InventoryCharacterCard>(const Engine::Ref<Item>&)>
        HeroValueCard;
    static Engine::Ref<InventoryCharacterCard> HeroValueOf(const Engine::Ref<Item>& item);

    void SetData(Engine::Ref<InventoryCharacterCard> data);
    void SetOriginData(Engine::Ref<InventoryCharacterCard> data);
    void SetOriginDataReset(Engine::Ref<InventoryCharacterCard> data);
    void SetItemData(const std::string& characterId, int star);
    void SetItemView(const std::string& characterId, int star);
    void SetView(const std::string& charId);
    void SetView(const std::string& charId, int star, int level, bool showLevel);
    void SetView(const std::string& charId, RaceCharacterType race, int star, int level,
                 bool isInTotem, bool showLevel);
    void SetBossView(const std::string& bossId);
    void Init(Engine::Ref<Item> item) override;
    void RefreshViewData();
    void ResetAllData();

    void SetLock(bool on);
    void SetBigLock(bool on);
    void SetBoss(bool on);
    void SetMerchant(bool on);
    void SetSelected(bool on);
    bool IsHighLight() const;
    void SetReddot(bool on);
    void SetEnableHp(bool on);
    void SetEnableCD(bool on);
    void SetEnableHPAndCD(bool on);
    void SetHpFill(float fill);
    void SetCDFill(float fill);
    void SetAvatar(const Engine::Sprite* sprite);
    void SetRarity(RarityCharacter rarity);
    void SetArtifact(bool on);
    void ShowCombatPower(bool on);
    void SetEnable(bool isChoosable, bool forceSelectable);
    void SetButtonInteractable(bool on);
    void SetButtonActive(bool on);
    ButtonLongPress& Button() const { return *button; }
    Engine::Selectable* OwnSelectable() const override { return button.Ptr().get(); }

    std::string GetCharacterId() const { return CurrentCharacterId; }
    int GetCharacterLevel() const;
    std::string GetCharacterGenerateID() const;
    int GetStar() const;
    // Star pictures showing (for checks and tests).
    int ShownStars() const;
    bool TrialMarkShown() const;

    Engine::Ref<InventoryCharacterCard> InventoryData;
    std::string CurrentCharacterId;
    std::int64_t combatPowerTemp = -1;
    // Fades the card out while its world height is outside the band (long scrolled lists).
    bool hideOnInvisible = false;
    float minHideY = 0;
    float maxHideY = 0;
    bool customShowLevel = false;
    bool showLevel = false;

    std::function<void(Engine::Ref<InventoryCharacterCard>)> OnClicked;
    std::function<void(Engine::Ref<InventoryCharacterCard>)> OnHold;
    std::function<void(CharacterCardViewItem&)> OnClickedSelf;
    std::function<void(CharacterCardViewItem&)> OnHoldSelf;

protected:
    void OnAwake() override;
    void Update() override;

private:
    void SetStar(int star);
    void SetLevel(int level);
    void PlaceBars();
    void Clicked();
    void Held();

    VELKAR_BIND(Engine::Node, lvlObject);
    VELKAR_BIND(Engine::Label, levelText);
    VELKAR_BIND(Engine::Panel, backgroundImage);
    VELKAR_BIND(Engine::UiImage, frameImage);
    VELKAR_BIND(Engine::UiImage, raceImage);
    VELKAR_BIND(Engine::UiImage, avatarImage);
    VELKAR_BIND(Engine::Node, highlightImage);
    VELKAR_BIND(Engine::Node, reddotImage);
    VELKAR_BIND(Engine::Node, disableImage);
    VELKAR_BIND(Engine::Node, merchantImage);
    VELKAR_BIND(Engine::Node, artifactGroup);
    VELKAR_BIND(Engine::UiImage, artifactImage);
    VELKAR_BIND(Engine::Node, parrentStar);
    VELKAR_BIND(Engine::Node, lockImage);
    VELKAR_BIND(Engine::Node, bigLock);
    VELKAR_BIND(Engine::Node, boss);
    VELKAR_BIND(Engine::Node, combatPowerGroup);
    VELKAR_BIND(Engine::Label, combatPowerText);
    VELKAR_BIND(Engine::Node, hpObject);
    VELKAR_BIND(Engine::UiImage, hpFillImage);
    VELKAR_BIND(Engine::Node, cdObject);
    VELKAR_BIND(Engine::UiImage, cdFillImage);
    VELKAR_BIND(Engine::Node, goTime);
    VELKAR_BIND(ButtonLongPress, button);
    VELKAR_BIND(Engine::CanvasGroup, canvasGroup);

    // Where the layout puts the portrait's foot, the level plate, the stars and the lower bar,
    // read before the bars first move them.
    struct Foot {
        float portrait = 0;
        float plate = 0;
        float stars = 0;
        float bars = 0;
    };
    std::optional<Foot> layoutFoot;
};

}  // namespace Velkar
