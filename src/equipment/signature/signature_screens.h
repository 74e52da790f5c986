// A hero's signature weapon on the hero screen and in its two screens: the slot and the weapon
// cell, the info screen "s_signatureInfo" (bonuses, the gains they give this hero, the passive
// stages) and the upgrade screen "s_signatureWeaponUpgrade" that activates and tempers it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "equipment/screens/gear_lines.h"
#include "equipment/signature/signature_effects.h"
#include "records/battle/stat_types.h"
#include "records/core/items.h"
#include "screens/manager/controller.h"
#include "widgets/heroes/hero_gear_slot.h"

namespace Velkar {

// PriceItem and the hero card are declared but not defined here, so a source file that reads the
// card's fields has to include the record's own header.
class PriceItem;
struct InventoryCharacterCard;

// The weapon's icon in its level frame with "+level".
class SignatureEquipmentView : public Engine::Component {
public:
    VELKAR_CLONE(SignatureEquipmentView)
    void InitView(const std::string& itemId, int level);

private:
    VELKAR_BIND(Engine::UiImage, frameImage);
    VELKAR_BIND(Engine::UiImage, iconImage);
    VELKAR_BIND(Engine::Label, levelText);
};

// What the slot is built from. A caller that sets just the card gets an interactable slot outside
// a hero trial, as the two flags default to true and false.
struct SignatureSlotModel {
    Engine::Ref<InventoryCharacterCard> inventoryCharacterCard;
    bool isInteractable = true;
    bool isHeroTrial = false;
};

// The hero screen's signature slot: locked, a plus for a weapon not yet active, or the weapon.
class SignatureSlot : public HeroGearSlot {
public:
    VELKAR_CLONE(SignatureSlot)
    void Init(SignatureSlotModel model, std::function<void()> onSyncData,
              std::function<void()> onRefreshLevelUpScene);
    // The way in for code that holds the slot as a HeroGearSlot: the data arrives as a
    // HeroGearSlotFill and the callbacks as Action, where Init() takes this slot's own model and
    // std::function objects.
    void Show(const HeroGearSlotFill& fill, Action onSyncData, Action onRefresh) override;
    void UpdateView();
    // The slot is open: star, weapon and campaign requirement met.
    bool IsOpen() const;

protected:
    void OnAwake() override;

private:
    // A task and not void, so the click can wait on other work before it ends.
    Engine::Task<> OnClickSlot();

    SignatureSlotModel model;
    // Both callbacks are kept beyond the call that set them, so whatever they capture must live as
    // long as the slot or be held weakly.
    std::function<void()> onSyncData;
    std::function<void()> onRefreshLevelUpScene;

    VELKAR_BIND(Engine::Node, lockObject);
    VELKAR_BIND(Engine::Node, plusObject);
    VELKAR_BIND(Engine::Node, slotReddot);
    VELKAR_BIND(SignatureEquipmentView, signatureEquipmentView);
    VELKAR_BIND(Engine::Button, slotButton);
};

// Opened with a SignatureInfoSceneData. OnActive() receives it as a pointer to the base class
// Data, so it has to be cast down before the card can be read.
class SignatureInfoScene : public Controller {
public:
    // The scene name is spelled once here and SceneName() builds its string from it, so the two
    // can't drift apart.
    static constexpr std::string_view kScene = "s_signatureInfo";

    class SignatureInfoSceneData : public Data {
    public:
        Engine::Ref<InventoryCharacterCard> inventoryCharacterCard;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void OnTopView() override;
    void RefreshScene();
    // Returned by value: the caller gets its own list, which a later RefreshScene() can't change.
    std::vector<std::string> AttributeLines() const;

protected:
    void OnAwake() override;

private:
    Engine::Task<> OnClickEnhance();

    // A plain string, so it stays usable as a key when the ref below is reassigned.
    std::string heroGenId;
    Engine::Ref<InventoryCharacterCard> hero;
    std::vector<std::shared_ptr<SkillUnlockView>> skillLines;

    VELKAR_BIND(Engine::Label, nameText);
    VELKAR_BIND(Engine::Label, ownerText);
    VELKAR_BIND(Engine::Label, powerText);
    VELKAR_BIND(Engine::Label, descriptionText);
    VELKAR_BIND(SignatureEquipmentView, signatureEquipmentView);
    VELKAR_BIND(Engine::Node, attributeList);
    VELKAR_BIND(Engine::UiImage, skillIcon);
    VELKAR_BIND(Engine::Label, skillName);
    VELKAR_BIND(Engine::Node, skillList);
    VELKAR_BIND(SkillUnlockView, skillTemplate);
    VELKAR_BIND(Engine::Node, enhanceReddot);
    VELKAR_BIND(Engine::Button, enhanceButton);
    VELKAR_BIND(Engine::Button, closeButton);
};

// One scene serves activation, enhancement and the end state, and viewType records which of them
// is current. The effect and the two success popups are bound parts of this scene, not scenes of
// their own.
class SignatureEquipmentUpgradeScene : public Controller {
public:
    static constexpr std::string_view kScene = "s_signatureWeaponUpgrade";
    enum class ViewType { Activate = 0, Enhance = 1, Max = 2 };

    class SignatureEquipmentUpgradeSceneData : public Data {
    public:
        // The same shape as the info scene's data but an unrelated type, so a dynamic cast from
        // one to the other gives null.
        Engine::Ref<InventoryCharacterCard> inventoryCharacterCard;
    };

    std::string SceneName() const override { return std::string(kScene); }
    void OnActive(std::shared_ptr<Data> data) override;
    void Refresh();
    // Returns the stored value without working it out again, so it is as fresh as the last change
    // to viewType; before any change it reads Activate.
    ViewType CurrentView() const { return viewType; }
    // The effect or a success panel is showing.
    bool Celebrating() const;
    // The method is const but the view it returns is not, so callers can drive the effect through
    // it. The reference must not be kept beyond the scene's life.
    SignatureTierUpVFXView& TierUpEffect() const { return *tierUpEffect; }
    // The level-up animation playing, by its clip name; empty while none plays.
    std::string LevelUpAnimationShown() const;
    // The level-up animation of the tier of `level`, played once.
    Engine::Task<> PlayLevelUp(int level);
    PopupSignatureActivateSuccess& ActivateSuccess() const { return *activateSuccessPopup; }
    PopupSignatureEnhanceSuccess& EnhanceSuccess() const { return *enhanceSuccessPopup; }

protected:
    void OnAwake() override;

private:
    void ShowActivatePanel();
    void ShowEnhancePanel();
    // Activate() and Enhance() are tasks while OnClickMain() returns void, so a click handler
    // can't wait for their outcome; what must follow a reply belongs inside the tasks.
    Engine::Task<> Activate();
    Engine::Task<> Enhance();
    void OnClickMain();
    void OnClickDisabled();

    std::string heroGenId;
    Engine::Tween levelUpAnimation;
    Engine::Tween levelUpFade;
    int levelUpRuns = 0;
    Engine::Ref<InventoryCharacterCard> hero;
    // Empty means no price at all, which differs from an Item whose number is 0. Test it before
    // reading, as dereferencing an empty optional is undefined behaviour.
    std::optional<Item> price;
    ViewType viewType = ViewType::Activate;
    std::vector<std::shared_ptr<EquipmentStatView>> enhanceRows;

    VELKAR_BIND(Engine::Button, backButton);
    VELKAR_BIND(Engine::Label, titleText);
    VELKAR_BIND(Engine::UiImage, posterImage);
    VELKAR_BIND(Engine::UiImage, weaponImage);
    VELKAR_BIND(Engine::UiImage, glowImage);
    VELKAR_BIND(Engine::Node, costGroup);
    VELKAR_BIND(Engine::UiImage, costIcon);
    VELKAR_BIND(Engine::Label, costText);
    VELKAR_BIND(Engine::Button, mainButton);
    VELKAR_BIND(Engine::Label, mainButtonText);
    VELKAR_BIND(Engine::Button, disabledButton);
    VELKAR_BIND(Engine::Label, disabledButtonText);
    // activatePanel, enhancePanel and maxPanel correspond to the three ViewType values, in that
    // order.
    VELKAR_BIND(Engine::Node, activatePanel);
    VELKAR_BIND(Engine::UiImage, activateSkillIcon);
    VELKAR_BIND(Engine::Label, activateSkillName);
    VELKAR_BIND(Engine::Label, activateSkillText);
    VELKAR_BIND(Engine::Node, activateLines);
    VELKAR_BIND(Engine::Node, enhancePanel);
    VELKAR_BIND(Engine::Label, unlockedAtText);
    VELKAR_BIND(Engine::Label, enhanceSkillText);
    VELKAR_BIND(Engine::Label, currentLevelText);
    VELKAR_BIND(Engine::Label, nextLevelText);
    VELKAR_BIND(Engine::Node, enhanceStats);
    VELKAR_BIND(EquipmentStatView, statTemplate);
    VELKAR_BIND(Engine::Node, maxPanel);
    VELKAR_BIND(SignatureTierUpVFXView, tierUpEffect);
    VELKAR_BIND(Engine::Node, levelUpEffect);
    VELKAR_BIND(PopupSignatureActivateSuccess, activateSuccessPopup);
    VELKAR_BIND(PopupSignatureEnhanceSuccess, enhanceSuccessPopup);
};

}  // namespace Velkar
