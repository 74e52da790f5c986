// The 3D resources of heroes, loaded by name and counted: each hero's model template, the custom
// base and the parts that dress it. There is no artist, so templates are built here from the
// hero's configuration row (race, role, rarity, sex); real models would be loaded by the same
// names.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/animation/clip/animator_controller.h"
#include "engine/render3d/figure/figure.h"
#include "engine/task/task.h"
#include "records/heroes/hero_enums.h"
#include "widgets/model3d/view_configs.h"

namespace Velkar {

namespace Engine {
class Node;
class Texture;
}  // namespace Engine

struct FollowerCharacter;

// A dress part: the meshes one slot of the figure takes.
struct SkinPart {
    std::string slot;
    std::vector<Engine::FigurePart> parts;
};

// A custom-skin weapon: the meshes in the hand that holds it, a piece for the other hand, its
// tips, and the view records a custom-skin hero takes from it.
struct WeaponPart {
    enum class LocatorUsing { LeftHand = 0, RightHand = 1 };
    std::vector<Engine::FigurePart> parts;
    std::vector<Engine::FigurePart> offHand;
    // The weapon's own tips, each on the bone of its hand; absent for a hand the weapon leaves
    // empty.
    std::optional<Engine::FigureLocator> LocatorLeftWeaponPoint, LocatorRightWeaponPoint;
    LocatorUsing UsingLocator = LocatorUsing::RightHand;
    Engine::FigureWeapon kind = Engine::FigureWeapon::Sword;
    std::shared_ptr<const SkillViewConfig> CurrentSkillViewConfig;
    std::shared_ptr<const NormalAttackConfig> CurrentNormalAttackConfig;
};

// A weapon type's animation set.
struct AnimatorData {
    std::shared_ptr<Engine::AnimatorController> AnimatorOverride;
};

struct TattooTexture {
    std::shared_ptr<Engine::Texture> Texture;
};

// How a piece of gear looks where its id alone cannot tell: the role its part is cut for (a
// hood, a helm, a wide hat) and, for a weapon, what it is.
struct GearLook {
    Engine::FigureRole role = Engine::FigureRole::Warrior;
    Engine::FigureWeapon weapon = Engine::FigureWeapon::Auto;
};

// What the look of a hero is built from.
struct HeroLook {
    Engine::FigureRecipe recipe;
    float scale = 1;
    TypeAttack attackType = TypeAttack::Slash;
    TypeAttack skillType = TypeAttack::Slash;
    bool ranged = false;
};

class ModelLibrary {
public:
    // Name prefixes of the resources.
    static constexpr const char* kFollowerPrefix = "PRB_";
    static constexpr const char* kCustomBase = "PRB_base";
    static constexpr const char* kTattooPrefix = "PRB_TT";

    // The library of this run, made on first use; Shutdown drops every template.
    static ModelLibrary& Instance();
    static void Shutdown();

    // Chooses the view records of a model; bound by the battle view (which owns the effect
    // templates). Unbound, models carry empty records.
    std::function<ModelViewConfigs(const HeroLook& look)> viewConfigSource;
    // Makes a GPU texture of a tattoo picture; unbound (no GPU), tattoos carry no texture.
    std::function<std::shared_ptr<Engine::Texture>(const std::string& tattooId)> textureFactory;

    // The creature each hero or boss id is (a boar, a ghost), so that its figure agrees with its
    // portrait; ids not named keep their people's common look. Kinds outlive Shutdown.
    static void SetFigureKinds(std::unordered_map<std::string, Engine::FigureKind> kinds);
    // Reads the kinds from a JSON object of id -> kind name, as the content baker writes it;
    // a missing or unreadable file names none, and an unknown kind is left out.
    static void LoadFigureKinds(const std::filesystem::path& file);
    static Engine::FigureKind FigureKindOf(const std::string& id);

    // The look of a hero id: from its configuration row when there is one, else from the id.
    static HeroLook LookOf(const std::string& heroId);
    static HeroLook LookOf(const FollowerCharacter& row);

    // Gives a gear id its look, so that a class's kit dresses the figure as that class; gear
    // nobody describes keeps a look drawn from its id. Descriptions outlive Shutdown.
    static void DescribeGear(const std::string& gearId, GearLook look);
    // The recipe a part or weapon of this resource name is built from.
    static Engine::FigureRecipe GearRecipe(const std::string& name);

    // A new copy of the hero's template. Each load counts one use and each release one fewer
    // (the counts are the internal resource manager's, whose clean-up lets the templates of
    // heroes no longer shown go once too many are tracked).
    std::shared_ptr<Engine::Node> LoadFollower(const std::string& heroId);
    // The same, the copy made in a later frame (counted at once).
    static Engine::Task<std::shared_ptr<Engine::Node>> LoadFollowerAsync(std::string heroId);
    void UnRefFollower(const std::string& heroId);
    // The main character's base; not counted.
    std::shared_ptr<Engine::Node> LoadCustomCharacterBase();
    // The main character's parts by resource name, counted like the heroes.
    // `slot` is the figure slot the part dresses (FigureSlot::kBody, kFace, kHair).
    std::shared_ptr<const SkinPart> LoadPart(const std::string& name, const std::string& slot);
    std::shared_ptr<const WeaponPart> LoadWeapon(const std::string& name);
    std::shared_ptr<const AnimatorData> LoadAnimatorData(const std::string& name);
    std::shared_ptr<const TattooTexture> LoadTattoo(const std::string& name);
    void UnRefCustomCharResource(const std::string& name);
    // Lets a resource go: with `clearEffects` the cached effects of its views are released
    // (a hero's model, a weapon's records), then a kept template is destroyed and the next load
    // builds it again.
    void Release(const std::string& name, bool clearEffects);
    bool HasTemplate(const std::string& name) const { return templates.contains(name); }
    // How many resources were loaded (tests: dressing twice loads nothing new).
    int LoadCount() const { return loads; }

private:
    std::shared_ptr<Engine::Node> BuildModel(const HeroLook& look, const std::string& name,
                                             const std::string& followerId);
    // The kept template of a name, built on first request.
    std::shared_ptr<Engine::Node> TemplateOf(const std::string& name,
                                             const std::function<HeroLook()>& look,
                                             const std::string& followerId);
    std::shared_ptr<Engine::Node> FollowerTemplate(const std::string& heroId);
    // A copy of a template, named as it.
    static std::shared_ptr<Engine::Node> CopyOf(const std::shared_ptr<Engine::Node>& original);
    std::shared_ptr<WeaponPart> BuildWeapon(const std::string& name) const;
    // A part load: one use more of its name.
    void CountPart(const std::string& name);

    std::unordered_map<std::string, std::shared_ptr<Engine::Node>> templates;
    int loads = 0;
};

// Resource names of custom-skin parts, S being "M" or "F".
std::string SexLetter(Velkar::Sex sex);
std::string BodyResource(Velkar::Sex sex, const std::string& armorId);
std::string FaceResource(Velkar::Sex sex, const std::string& faceId);
std::string HairResource(Velkar::Sex sex, const std::string& headGearId);
std::string WeaponResource(Velkar::Sex sex, const std::string& weaponId);
std::string WeaponAnimResource(Velkar::Sex sex, const std::string& weaponTypeId);
// The first three characters of a weapon id.
std::string WeaponTypeId(const std::string& weaponId);

}  // namespace Velkar
