// A hero shown in 3D: its figure, animator, attachment points, the view records of its attacks
// and skills, and, for the main character and custom-skin heroes, the parts it is dressed in.
#pragma once

#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "engine/scene/component.h"
#include "engine/values/ordered_map.h"
#include "records/heroes/hero_enums.h"
#include "widgets/model3d/view_configs.h"

namespace Velkar {

namespace Engine {
class Animator;
class FigureRig;
class Material;
class Node;
class Texture;
}  // namespace Engine

struct CustomSkinConfig;
struct FollowerCharacter;
struct WeaponPart;

// What a model is dressed from: the hero id and, for a custom skin, its row and the sex.
struct ModelDress {
    std::string idInConfig;
    // Empty for an ordinary hero; the main character carries an (empty) row.
    std::shared_ptr<const CustomSkinConfig> customSkin;
    Velkar::Sex sex = Velkar::Sex::Male;
    // The dress of a hero's configuration row (with its custom-skin row, when it has one).
    static ModelDress Of(const FollowerCharacter& row);
    static ModelDress Of(const std::string& heroId);
};

// On the root of every hero model (battle views, previews, the totem, summons).
class Character3DModel : public Engine::Component {
public:
    VELKAR_CLONE(Character3DModel)

    // Locators; a view resolves its LocatorType to one of these.
    std::shared_ptr<Engine::Node> LocatorRightHand, LocatorLeftHand;
    std::shared_ptr<Engine::Node> LocatorTopPoint, LocatorHitPoint, LocatorExtraPoint;
    std::shared_ptr<Engine::Node> LocatorLeftWeaponPoint, LocatorRightWeaponPoint;
    // Weapon2 .. Weapon10.
    std::shared_ptr<Engine::Node> LocatorWeapon[9];
    std::shared_ptr<Engine::Animator> BaseAnimator;
    std::shared_ptr<Engine::FigureRig> Rig;

    std::shared_ptr<const NormalAttackConfig> CurrentNormalAttackConfig;
    std::shared_ptr<const SkillViewConfig> CurrentSkillViewConfig;
    std::shared_ptr<const SkillViewConfig> CurrentPassiveSkillViewConfig;
    std::string SkillAudioClip;
    // Materials by part name: "0", "1", ... for an ordinary hero; "Body", "Face", "Hair",
    // "Weapon0", ... for a custom skin.
    Engine::OrderedMap<std::string, std::shared_ptr<Engine::Material>> AllMaterials;

    // The record the view plays for an ability: active 0, passive 1, none for anything else.
    const SkillViewConfig* GetSkillViewConfig(int abilityType) const;

    // Dresses the model for `characterModel` and, when asked, registers every effect and
    // projectile template of its view records with the pool.
    void InitData(const ModelDress& dress, bool needCachedData);
    // A model of the hero under `parent`: the custom base dressed from the hero's row, or the
    // hero's own template.
    static std::shared_ptr<Character3DModel> SpawnCharacter3DModel(
        const std::string& characterId, const std::shared_ptr<Engine::Node>& parent);
    // Gives back what the model holds of the resource library before its owner drops it.
    void UnRefResource(bool includeMain);
    void CachedData();
    void ClearData();
    static void ClearData(const std::vector<const SkillViewConfig*>& skillViewConfigs,
                          const NormalAttackConfig* normalAttackConfig);

    // Custom skins only; other models log and stay as they are.
    void ChangeHairColor(const glm::vec4& color);
    void ChangeEyeColor(const glm::vec4& color);
    void ChangeSkinColor(const glm::vec4& color);
    void ChangeTattooColor(const glm::vec4& color);
    void ChangeTattooTexture(const std::string& tattooId);
    void ChangeTattooTexture(const std::shared_ptr<Engine::Texture>& texture);
    // Keeps the animator's bool, int and float values across a change of bones.
    void RebindAnimator(const std::shared_ptr<Engine::Animator>& animator);
    // "#" + the row's colour + "FF"; a missing row throws, text that does not read is clear black.
    static glm::vec4 GetColorByColorId(const std::string& colorId);
    static glm::vec4 GetTattooColor(const std::string& tattooColorId,
                                    const std::string& skinColorId);

    bool IsMainChar() const { return followerId.empty(); }
    bool IsCustomSkin() const;
    const std::string& FollowerId() const { return followerId; }

    // What is attached, for the screens that dress the main character and for the tests.
    const std::string& CurrentBodyId() const { return currentBodyId; }
    const std::string& CurrentFaceId() const { return currentFaceId; }
    const std::string& CurrentHairId() const { return currentHairId; }
    const std::string& CurrentWeaponId() const { return currentWeaponId; }
    const std::string& CurrentWeaponTypeId() const { return currentWeaponTypeId; }
    const std::string& CurrentTattooId() const { return currentTattooId; }
    Velkar::Sex CurrentSex() const { return currentSex; }
    const glm::vec4& CurrentSkinColor() const { return currentSkinColor; }
    const glm::vec4& CurrentHairColor() const { return currentHairColor; }
    const glm::vec4& CurrentEyeColor() const { return currentEyeColor; }
    // The hand the attached weapon is held in: 0 left, 1 right; -1 without a weapon.
    int WeaponHand() const { return weaponHand; }
    bool HasOffHand() const { return hasOffHand; }

    void OnCloned(const Engine::CloneMap& map) override;

private:
    // Which mask channels a part's material fills.
    struct MaskFills {
        bool red, green, blue, tattoo;
    };
    static void SetFills(Engine::Material& material, const MaskFills& fills);
    // The material a dress part is drawn with, its own; null without a figure.
    std::shared_ptr<Engine::Material> PartMaterial(const std::string& slot) const;
    void InitCustomSkin(const CustomSkinConfig& skin, Velkar::Sex sex, bool needCachedData);
    void AttachWeapon(const WeaponPart& weapon, bool needCachedData);
    bool RequireCustom(const char* what) const;
    void ReleaseParts();
    // One use fewer of a part this model loaded; nothing for none.
    static void ReleasePart(const std::string& loaded);

    std::string currentBodyId, currentFaceId, currentHairId, currentWeaponId, currentWeaponTypeId,
        currentTattooId;
    glm::vec4 currentHairColor{0}, currentEyeColor{0}, currentSkinColor{0}, currentTattooColor{0};
    Velkar::Sex currentSex = Velkar::Sex::Male;
    // The resource names the attached parts were loaded with, which they are released under
    // (a part kept across a change of sex keeps the name of its sex).
    std::string loadedBody, loadedFace, loadedHair, loadedWeapon, loadedWeaponAnim, loadedTattoo;
    std::string followerId;
    bool customSkin = false;
    int weaponHand = -1;
    bool hasOffHand = false;
};

// The animator of a character view with the fixed parameter set of every hero.
class CharacterAnimation {
public:
    static constexpr const char* kIsRun = "IsRun";
    static constexpr const char* kIdleState = "idle";
    static constexpr const char* kDeadClip = "dead";
    static constexpr const char* kTriggerDie = "TriggerDie";
    static constexpr const char* kTriggerAttack = "TriggerAttack";
    static constexpr const char* kTriggerSkill = "TriggerSkill";
    static constexpr const char* kTriggerStopAttack = "TriggerStopAttack";
    static constexpr const char* kTriggerStopSkill = "TriggerStopSkill";

    // Binds the animator and reads the death clip's length (kept when there is no "dead" clip).
    void SetAnimator(std::shared_ptr<Engine::Animator> animator);
    void ClearData();
    void ResetData();
    void SetRun(bool isRun);
    void TriggerAttack();
    void ResetTriggetAttack();
    void TriggerStopAttack();
    void TriggerStopSkill();
    void TriggerDead();
    void TriggerSkill();
    float DeadAnimTime = 1;
    Engine::Animator* Animator() const { return baseAnimator.get(); }

private:
    std::shared_ptr<Engine::Animator> baseAnimator;
};

}  // namespace Velkar
