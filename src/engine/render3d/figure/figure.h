#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/ext/quaternion_float.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render3d/mesh.h"

namespace Velkar::Engine {

// The five peoples a figure can belong to; each has its own build, skin and features.
enum class FigureRace { Machine, Beast, Human, Transcended, Immortal };
// What a figure does in a fight; picks the outfit, the weapon and the stance.
enum class FigureRole { Warrior, Guardian, Archer, Mage, Assassin, Healer };
enum class FigureWeapon { Auto, None, Sword, Axe, Hammer, Spear, Bow, Staff, Daggers, Orb };
// The creature a figure is within its people, so that a hero looks like its portrait: a beast's
// head, a machine's frame, an undead's body, wings, a hat. Auto keeps the people's common look;
// a kind of another people changes nothing.
enum class FigureKind {
    Auto,
    // Humans: a guard's tall fur hat and red coat, a fencer's white suit and rapier, a crown.
    Guard,
    Fencer,
    Crowned,
    // Beasts.
    Boar,
    Hedgehog,
    Bear,
    Fox,
    Lion,
    Wolf,
    // Machines: an arm cannon, heavy piston legs, a dish and long rifle, a walking furnace with
    // chimneys, a head of shining crystal.
    Gunner,
    Strider,
    Sniper,
    Furnace,
    Prism,
    // The undying.
    Skeleton,
    Ghost,
    Vampire,
    Bat,
    Ghoul,
    Serpent,
    // The ascended, and the elves among them.
    Fairy,
    Angel,
    Sun,
    Elf,
};
// The kind of that name ("Boar"), or none.
std::optional<FigureKind> FigureKindNamed(std::string_view name);

// Bone names of every figure. A clip drives them by name.
namespace FigureBoneName {
inline constexpr const char* kRoot = "root";
inline constexpr const char* kHips = "hips";
inline constexpr const char* kSpine = "spine";
inline constexpr const char* kChest = "chest";
inline constexpr const char* kNeck = "neck";
inline constexpr const char* kHead = "head";
inline constexpr const char* kShoulderL = "shoulder_L";
inline constexpr const char* kArmL = "arm_L";
inline constexpr const char* kForearmL = "forearm_L";
inline constexpr const char* kHandL = "hand_L";
inline constexpr const char* kShoulderR = "shoulder_R";
inline constexpr const char* kArmR = "arm_R";
inline constexpr const char* kForearmR = "forearm_R";
inline constexpr const char* kHandR = "hand_R";
inline constexpr const char* kThighL = "thigh_L";
inline constexpr const char* kShinL = "shin_L";
inline constexpr const char* kFootL = "foot_L";
inline constexpr const char* kThighR = "thigh_R";
inline constexpr const char* kShinR = "shin_R";
inline constexpr const char* kFootR = "foot_R";
inline constexpr const char* kTail = "tail";
}  // namespace FigureBoneName

// Attachment points that effects, projectiles and bars start from.
namespace FigureLocatorName {
inline constexpr const char* kTop = "locator_top";       // just above the head
inline constexpr const char* kHit = "locator_hit";       // the chest, where hits land
inline constexpr const char* kHandL = "locator_hand_L";  // palms: weapons attach here
inline constexpr const char* kHandR = "locator_hand_R";
inline constexpr const char* kWeaponL = "locator_weapon_L";  // weapon tips
inline constexpr const char* kWeaponR = "locator_weapon_R";
inline constexpr const char* kMuzzle = "locator_muzzle";  // where shots leave
inline constexpr const char* kExtra = "locator_extra";    // behind the back, for auras
inline constexpr const char* kFeet = "locator_feet";
}  // namespace FigureLocatorName

// Part slots. A skin replaces a slot's meshes; the dye channels of the vertex mask are
// red = eyes, green = skin, blue = hair, so colours change without a rebuild.
namespace FigureSlot {
inline constexpr const char* kBody = "Body";
inline constexpr const char* kFace = "Face";
inline constexpr const char* kHair = "Hair";
inline constexpr const char* kWeapon = "Weapon0";
inline constexpr const char* kOffHand = "OffHand";
// Parts drawn unlit so they seem to shine: visors, halos, gems, orbs.
inline constexpr const char* kGlow = "Glow";
}  // namespace FigureSlot

// What to build. Unset colours come from the race, the role and `seed`.
struct FigureRecipe {
    FigureRace race = FigureRace::Human;
    FigureRole role = FigureRole::Warrior;
    FigureWeapon weapon = FigureWeapon::Auto;
    FigureKind kind = FigureKind::Auto;
    // 0 common, 1 rare, 2 elite, 3 legendary, 4 mythic, 5 ascended: the colour of the trim, and
    // from legendary on a shining gem.
    int rarity = 0;
    bool female = false;
    uint32_t seed = 0;
    std::optional<glm::vec4> skinColor;
    std::optional<glm::vec4> hairColor;
    std::optional<glm::vec4> eyeColor;
    std::optional<glm::vec4> clothColor;
    std::optional<glm::vec4> trimColor;
};

struct FigureBone {
    std::string name;
    // Index of the parent bone, before this one in the list; -1 for the root.
    int parent = -1;
    // Rest placement relative to the parent.
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// A mesh carried by one bone, in that bone's space.
struct FigurePart {
    std::string slot;
    int bone = 0;
    Mesh mesh;
};

struct FigureLocator {
    std::string name;
    int bone = 0;
    glm::vec3 offset{0.0f};
};

// A humanoid built from primitives: a bone tree, the parts each bone carries and the named
// attachment points. Plain data: the scene turns it into nodes, and tests read it directly.
struct FigureModel {
    std::vector<FigureBone> bones;
    std::vector<FigurePart> parts;
    std::vector<FigureLocator> locators;
    float height = 0.0f;

    // -1 when there is no bone or locator of that name.
    int BoneIndex(const std::string& name) const;
    int LocatorIndex(const std::string& name) const;
    // Replaces every part of `slot` by `parts` (a skin swapping a weapon or a head). Parts on a
    // bone this figure lacks are left out.
    void ReplaceSlot(const std::string& slot, std::vector<FigurePart> replacement);
    // The parts whose slot passes `keep`, merged into one mesh whose vertices name their bone.
    Mesh MergeParts(const std::function<bool(const std::string& slot)>& keep) const;
};

// `detail` below 1 builds the coarser copy of a figure drawn small (Primitives::DetailScope).
FigureModel BuildFigure(const FigureRecipe& recipe, float detail = 1.0f);

// The parts of one slot of the figure `recipe` builds: a skin takes a head, a body or a weapon
// from another recipe this way. Every figure has the same bones in the same order, so the parts
// fit any figure (a tail only a beast).
std::vector<FigurePart> FigurePartsOf(const FigureRecipe& recipe, const std::string& slot);

// The rarity's trim colour.
glm::vec4 FigureTrimColor(int rarity);

// Local rotations (and a root offset) per bone; the bind pose is all identity.
struct FigurePose {
    std::vector<glm::quat> rotations;
    glm::vec3 rootOffset{0.0f};
};

enum class FigureMotion { Idle, Run, Attack, Cast, Hit, Die };

// A quick procedural motion, `time` in seconds; attacks and casts last one second, Die ends
// lying down. Clips replace these once the game has them.
FigurePose PoseFigure(const FigureModel& model, FigureRole role, FigureMotion motion, float time);

// World matrix of every bone for `pose` (empty for the bind pose) under `root`. This is the
// palette a skinned draw takes.
std::vector<glm::mat4> FigurePalette(const FigureModel& model, const FigurePose* pose,
                                     const glm::mat4& root);
// A locator's world position under the same pose.
glm::vec3 FigureLocatorPosition(const FigureModel& model, const std::vector<glm::mat4>& palette,
                                const std::string& locator);

}  // namespace Velkar::Engine
