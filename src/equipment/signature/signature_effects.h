// What the upgrade screen plays after a step of a signature weapon: the tier-up effect that
// reveals the weapon in its new glow, and the two panels that follow an activation and a tier
// step. All three are parts of the upgrade screen's layout and hide themselves.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/tween/tween.h"
#include "engine/json/record.h"
#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/task/task.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/ui_image.h"
#include "equipment/screens/gear_lines.h"
#include "widgets/prices/price_item.h"

namespace Velkar {

struct InventoryCharacterCard;
struct SignatureEquipment;

struct PopupSignatureActivateModel {
    Engine::Ref<SignatureEquipment> signature;
};

struct PopupSignatureEnhanceModel {
    Engine::Ref<SignatureEquipment> signature;
};

struct SignatureTierUpVFXModel {
    Engine::Ref<InventoryCharacterCard> inventoryCharacterCard;
    // The level the step reached.
    int level = 0;
};

// The light behind a weapon turns slowly and its sparkle breathes, both tinted by the tier.
struct SignatureTierLoops {
    Tween light;
    Tween sparkle;
    void Start(Engine::Node& lightNode, Engine::Node& sparkleNode, int level);
    void Stop();
};

// The reveal after an activation or a tier step: a white shape of the weapon flashes in, turns
// into the weapon, the tier's light rises behind it and the sparkle plays once; then it hides.
class SignatureTierUpVFXView : public Engine::Component {
public:
    VELKAR_CLONE(SignatureTierUpVFXView)
    // The reveal's moments, in the order the tier-up animation fires them.
    static constexpr std::string_view kWhiteSW = "WhiteSW";
    static constexpr std::string_view kShowSW = "ShowSW";
    static constexpr std::string_view kLightBG = "LightBG";
    static constexpr std::string_view kSparking = "Sparking";
    static constexpr double kWhiteSWSeconds = 0.2;
    static constexpr double kShowSWSeconds = 0.65;
    static constexpr double kLightBGSeconds = 0.85;
    static constexpr double kSparkingSeconds = 1.05;
    // One round of the sparkle; the view hides when it completes.
    static constexpr double kSparkleLoopSeconds = 0.9;

    // Plays the reveal for the level reached and ends once the view hid itself; a level outside
    // the tiers shows nothing and ends at once.
    Engine::Task<> Play(SignatureTierUpVFXModel model);
    void OnAnimationEvent(std::string_view name);
    bool IsShown() const { return GetNode()->ActiveSelf(); }
    bool WeaponShown() const { return vfxWeapon->GetNode()->ActiveSelf(); }
    bool GlowShown() const { return vfxGlow->GetNode()->ActiveSelf(); }
    bool LightShown() const { return vfxLightBackground->ActiveSelf(); }
    bool SparkleShown() const { return vfxSparkle->ActiveSelf(); }
    // The weapon shows its own icon (not yet: its white shape).
    bool ShowsWeaponIcon() const { return showsIcon; }
    bool CostShown() const;

protected:
    void OnAwake() override;

private:
    void Hide();

    VELKAR_BIND(PriceItem, vfxCost);
    VELKAR_BIND(Engine::UiImage, vfxWeapon);
    VELKAR_BIND(Engine::UiImage, vfxGlow);
    VELKAR_BIND(Engine::Node, vfxLightBackground);
    VELKAR_BIND(Engine::Node, vfxSparkle);
    VELKAR_BIND(Engine::Label, vfxTitle);

    std::string weaponId;
    int level = 0;
    bool showsIcon = false;
    Sequence tierUp;
    Tween pop;
    SignatureTierLoops loops;
};

// The panel after an activation: the weapon at its new level, its skill and its default bonus.
class PopupSignatureActivateSuccess : public Engine::Component {
public:
    VELKAR_CLONE(PopupSignatureActivateSuccess)
    void Show(PopupSignatureActivateModel model);
    void Hide();
    bool IsShown() const { return GetNode()->ActiveSelf(); }
    // The stat lines as shown: "name value".
    std::vector<std::string> StatLines() const;

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, activateSuccessShield);
    VELKAR_BIND(Engine::UiImage, activateSuccessWeapon);
    VELKAR_BIND(Engine::UiImage, activateSuccessGlow);
    VELKAR_BIND(Engine::UiImage, activateSuccessSkillIcon);
    VELKAR_BIND(Engine::Label, activateSuccessSkillName);
    VELKAR_BIND(Engine::Label, activateSuccessSkillText);
    VELKAR_BIND(Engine::Node, activateSuccessLight);
    VELKAR_BIND(Engine::Node, activateSuccessSparkle);
    VELKAR_BIND(Engine::Node, activateSuccessStats);
    VELKAR_BIND(EquipmentStatView, activateSuccessStatTemplate);

    std::vector<std::shared_ptr<EquipmentStatView>> rows;
    SignatureTierLoops loops;
};

// The panel after a tier step: the level left beside the level reached, and the stats of both.
class PopupSignatureEnhanceSuccess : public Engine::Component {
public:
    VELKAR_CLONE(PopupSignatureEnhanceSuccess)
    // `model.signature` still holds the level the step left.
    void Show(PopupSignatureEnhanceModel model);
    void Hide();
    bool IsShown() const { return GetNode()->ActiveSelf(); }
    std::string CurrentLevelText() const { return enhanceSuccessCurrent->Text(); }
    std::string NextLevelText() const { return enhanceSuccessNext->Text(); }
    std::vector<std::string> StatLines() const;

protected:
    void OnAwake() override;

private:
    VELKAR_BIND(Engine::Button, enhanceSuccessShield);
    VELKAR_BIND(Engine::UiImage, enhanceSuccessWeapon);
    VELKAR_BIND(Engine::UiImage, enhanceSuccessGlow);
    VELKAR_BIND(Engine::Label, enhanceSuccessCurrent);
    VELKAR_BIND(Engine::Label, enhanceSuccessNext);
    VELKAR_BIND(Engine::Label, enhanceSuccessSkillText);
    VELKAR_BIND(Engine::Node, enhanceSuccessLight);
    VELKAR_BIND(Engine::Node, enhanceSuccessSparkle);
    VELKAR_BIND(Engine::Node, enhanceSuccessStats);
    VELKAR_BIND(EquipmentStatView, enhanceSuccessStatTemplate);

    std::vector<std::shared_ptr<EquipmentStatView>> rows;
    SignatureTierLoops loops;
};

}  // namespace Velkar
