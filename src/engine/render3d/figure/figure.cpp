/*
 * Turns a recipe into a jointed low-poly figure and poses it. BuildFigure settles the colours,
 * lays out the bones, then has the head, body and weapon steps add meshes through one Builder,
 * which merges those sharing a slot and a bone. Meshes stay in the space of their bone, so nothing
 * stands in its place until FigurePalette turns the bones, with or without a pose, into matrices.
 * PoseFigure makes such a pose from a motion and a time, touching bones by name. Bones must be
 * added parent first, since both the parts and the matrix pass rely on their indices.
 */
#include "engine/render3d/figure/figure.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render3d/primitives.h"

namespace Velkar::Engine {
namespace {

namespace P = Primitives;
namespace B = FigureBoneName;
namespace L = FigureLocatorName;
namespace S = FigureSlot;

using glm::vec3;
using glm::vec4;

// One channel marks one kind of surface: eyes in x, skin in y, hair in z. Builder::Part stamps the
// mask on a mesh before merging it, so a single merged part can hold marked and unmarked pieces
// side by side.
constexpr vec4 kEyeMask{1, 0, 0, 0};
constexpr vec4 kSkinMask{0, 1, 0, 0};
constexpr vec4 kHairMask{0, 0, 1, 0};
constexpr vec4 kNoMask{0, 0, 0, 0};

vec4 Rgb(float r, float g, float b) {
    return {r, g, b, 1.0f};
}
// A factor above 1 brightens until a channel reaches 1, one below 1 darkens; alpha is kept. For
// example 0.86 shaded by 0.7 gives 0.602.
vec4 Shade(const vec4& color, float factor) {
    return {glm::clamp(vec3(color) * factor, 0.0f, 1.0f), color.a};
}

// Scale, then rotation about x, y and z in that order, then the move. Signs matter throughout the
// file: a positive x turn takes +y towards +z, and a positive z turn takes +y towards -x, which is
// why things that lean outwards on both sides use -s times an angle.
glm::mat4 At(const vec3& position, const vec3& degrees = vec3(0.0f), const vec3& scale = vec3(1)) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m *= glm::mat4_cast(glm::quat(glm::radians(degrees)));
    return glm::scale(m, scale);
}

// A placement whose +y points along `direction`: a cone standing out of a surface.
glm::mat4 Toward(const vec3& position, const vec3& direction, const vec3& scale = vec3(1)) {
    const vec3 up{0, 1, 0};
    // The direction need not be of unit length, but it must not be zero, as normalize would divide
    // by nothing.
    const vec3 along = glm::normalize(direction);
    const vec3 axis = glm::cross(up, along);
    glm::quat turn{1, 0, 0, 0};
    // For a direction along +y the cross product has no length and cannot be normalised; no turn
    // is needed then, so the identity stays.
    if (glm::length(axis) > 1e-5f) {
        // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives
        // no number, hence the clamp.
        turn = glm::angleAxis(std::acos(glm::clamp(glm::dot(up, along), -1.0f, 1.0f)),
                              glm::normalize(axis));
    }
    return glm::scale(glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(turn), scale);
}

// Colours a figure is dressed in, settled before any mesh is made.
struct Palette {
    // Skin is the main surface of a figure whatever its people: fur for beasts, panels for
    // machines. In the same way hair also colours manes, quills and a machine's dark fittings.
    vec4 skin;
    vec4 hair;
    vec4 eyes;
    vec4 cloth;
    vec4 clothDark;
    vec4 leather;
    vec4 metal;
    vec4 trim;
    vec4 glow;
    vec4 light;  // muzzles, bellies, sclera
};

// Chooses one entry from a seed, the same one on each build. The salt separates the choices of one
// figure, so skin, hair and glow do not have to move together. The result refers into the array,
// and MakePalette passes temporaries, so it has to be copied within the same statement, as the
// assignments there do.
template <size_t N>
const vec4& Pick(const std::array<vec4, N>& choices, uint32_t seed, uint32_t salt) {
    // Unsigned arithmetic wraps by design. The shift folds high bits into the low ones that the
    // remainder depends on. With seed 0 and salt 1, mixed is 40503, becomes 40499 after the fold,
    // and modulo 4 gives 3, the last of four skins.
    uint32_t mixed = seed * 2654435761u + salt * 40503u;
    mixed ^= mixed >> 13;
    return choices[mixed % N];
}

// Whether `kind` belongs to the figure's people; a kind of another people is ignored.
bool Is(const FigureRecipe& recipe, FigureKind kind) {
    // At most one kind can pass for a given recipe, so the many checks in the build steps exclude
    // each other. Auto passes just when the recipe itself says Auto.
    if (recipe.kind != kind) return false;
    switch (kind) {
        case FigureKind::Guard:
        case FigureKind::Fencer:
        case FigureKind::Crowned:
            // A crown is accepted on a figure of any people; guards and fencers have to be human.
            return recipe.race == FigureRace::Human || kind == FigureKind::Crowned;
        case FigureKind::Boar:
        case FigureKind::Hedgehog:
        case FigureKind::Bear:
        case FigureKind::Fox:
        case FigureKind::Lion:
        case FigureKind::Wolf:
            return recipe.race == FigureRace::Beast;
        case FigureKind::Gunner:
        case FigureKind::Strider:
        case FigureKind::Sniper:
        case FigureKind::Furnace:
        case FigureKind::Prism:
            return recipe.race == FigureRace::Machine;
        case FigureKind::Skeleton:
        case FigureKind::Ghost:
        case FigureKind::Vampire:
        case FigureKind::Bat:
        case FigureKind::Ghoul:
        case FigureKind::Serpent:
            return recipe.race == FigureRace::Immortal;
        case FigureKind::Fairy:
        case FigureKind::Angel:
        case FigureKind::Sun:
        case FigureKind::Elf:
            return recipe.race == FigureRace::Transcended;
        case FigureKind::Auto:
            return true;
    }
    // Reached just for a value outside the enum. A new kind needs its own case above, or its
    // features will not be built.
    return false;
}

// The coat and fur of a kind; the recipe's own colours still win.
void KindColours(const FigureRecipe& recipe, Palette& palette) {
    // Tells whether the kind matched, so that a kind with further colours, like the ghost, can
    // hang them on the result. Kinds without an entry here keep the colours of their people and
    // role.
    const auto set = [&](FigureKind kind, vec4 skin, vec4 hair) {
        if (!Is(recipe, kind)) return false;
        palette.skin = skin;
        palette.hair = hair;
        return true;
    };
    set(FigureKind::Boar, Rgb(0.58f, 0.40f, 0.34f), Rgb(0.30f, 0.20f, 0.16f));
    set(FigureKind::Hedgehog, Rgb(0.82f, 0.68f, 0.52f), Rgb(0.34f, 0.23f, 0.16f));
    set(FigureKind::Bear, Rgb(0.50f, 0.33f, 0.20f), Rgb(0.36f, 0.22f, 0.12f));
    set(FigureKind::Fox, Rgb(0.94f, 0.50f, 0.16f), Rgb(0.30f, 0.18f, 0.12f));
    set(FigureKind::Lion, Rgb(0.92f, 0.72f, 0.38f), Rgb(0.64f, 0.34f, 0.12f));
    set(FigureKind::Wolf, Rgb(0.60f, 0.62f, 0.66f), Rgb(0.38f, 0.40f, 0.44f));
    set(FigureKind::Skeleton, Rgb(0.94f, 0.91f, 0.80f), Rgb(0.94f, 0.91f, 0.80f));
    // A ghost's cloth is set here because its sheet is made of cloth colour; the role's colour
    // would otherwise show. The dark eyes replace the glowing red of its people.
    if (set(FigureKind::Ghost, Rgb(0.95f, 0.97f, 1.0f), Rgb(0.95f, 0.97f, 1.0f))) {
        palette.cloth = Rgb(0.90f, 0.92f, 0.98f);
        palette.eyes = Rgb(0.10f, 0.10f, 0.16f);
    }
    set(FigureKind::Vampire, Rgb(0.92f, 0.88f, 0.92f), Rgb(0.10f, 0.08f, 0.12f));
    set(FigureKind::Bat, Rgb(0.52f, 0.42f, 0.56f), Rgb(0.20f, 0.14f, 0.22f));
    set(FigureKind::Ghoul, Rgb(0.58f, 0.70f, 0.50f), Rgb(0.22f, 0.20f, 0.18f));
    set(FigureKind::Serpent, Rgb(0.46f, 0.68f, 0.44f), Rgb(0.12f, 0.30f, 0.18f));
    // Guards and fencers wear a uniform whatever their role, so their cloth replaces the role's
    // colour while skin and hair stay as picked from the seed.
    if (Is(recipe, FigureKind::Guard)) palette.cloth = Rgb(0.80f, 0.12f, 0.14f);
    if (Is(recipe, FigureKind::Fencer)) palette.cloth = Rgb(0.94f, 0.94f, 0.96f);
    if (Is(recipe, FigureKind::Furnace)) palette.glow = Rgb(1.0f, 0.55f, 0.15f);
    if (Is(recipe, FigureKind::Prism)) palette.glow = Rgb(0.55f, 0.85f, 1.0f);
}

// Colours are laid down in layers, and a later layer wins: shared defaults, people, role, kind,
// then the recipe's own choices. Moving a step changes who wins. Skin, hair and glow have no
// shared default, so each people has to set all three, and each role has to set the cloth.
Palette MakePalette(const FigureRecipe& recipe) {
    Palette palette;
    // Trim comes from the rarity unless the recipe names a colour. No later layer touches it, so
    // rarity can be read from the trim on any people or role.
    palette.trim = recipe.trimColor.value_or(FigureTrimColor(recipe.rarity));
    palette.metal = Rgb(0.72f, 0.75f, 0.80f);
    palette.leather = Rgb(0.52f, 0.34f, 0.20f);
    palette.light = Rgb(0.96f, 0.90f, 0.80f);
    palette.eyes = Rgb(0.12f, 0.10f, 0.12f);
    const uint32_t seed = recipe.seed;
    switch (recipe.race) {
        case FigureRace::Human:
            palette.skin = Pick(std::array{Rgb(0.98f, 0.80f, 0.66f), Rgb(0.90f, 0.68f, 0.52f),
                                           Rgb(0.66f, 0.46f, 0.32f), Rgb(0.96f, 0.76f, 0.60f)},
                                seed, 1);
            palette.hair = Pick(std::array{Rgb(0.36f, 0.22f, 0.12f), Rgb(0.14f, 0.12f, 0.12f),
                                           Rgb(0.92f, 0.76f, 0.36f), Rgb(0.72f, 0.30f, 0.14f)},
                                seed, 2);
            palette.glow = Rgb(1.0f, 0.92f, 0.6f);
            break;
        case FigureRace::Beast:
            palette.skin = Pick(std::array{Rgb(0.86f, 0.52f, 0.24f), Rgb(0.58f, 0.54f, 0.52f),
                                           Rgb(0.56f, 0.38f, 0.22f), Rgb(0.92f, 0.86f, 0.74f)},
                                seed, 1);
            // The mane follows the coat that was picked, darker by a third or so, so the two match
            // for each seed.
            palette.hair = Shade(palette.skin, 0.7f);
            palette.light = Rgb(0.98f, 0.92f, 0.80f);
            palette.eyes = Rgb(0.16f, 0.12f, 0.06f);
            palette.glow = Rgb(1.0f, 0.85f, 0.3f);
            break;
        case FigureRace::Machine:
            palette.skin = Pick(std::array{Rgb(0.64f, 0.70f, 0.76f), Rgb(0.80f, 0.70f, 0.46f),
                                           Rgb(0.56f, 0.62f, 0.58f)},
                                seed, 1);
            palette.hair = Rgb(0.26f, 0.29f, 0.34f);
            palette.metal = Rgb(0.30f, 0.33f, 0.38f);
            palette.glow = Pick(
                std::array{Rgb(0.3f, 0.95f, 1.0f), Rgb(1.0f, 0.55f, 0.2f), Rgb(0.5f, 1.0f, 0.4f)},
                seed, 3);
            break;
        case FigureRace::Transcended:
            palette.skin = Rgb(0.88f, 0.92f, 1.0f);
            palette.hair = Pick(std::array{Rgb(0.95f, 0.96f, 1.0f), Rgb(1.0f, 0.88f, 0.55f),
                                           Rgb(0.70f, 0.85f, 1.0f)},
                                seed, 2);
            palette.eyes = Rgb(0.3f, 0.6f, 1.0f);
            palette.glow = Rgb(1.0f, 0.88f, 0.45f);
            break;
        case FigureRace::Immortal:
            palette.skin =
                Pick(std::array{Rgb(0.76f, 0.72f, 0.86f), Rgb(0.70f, 0.78f, 0.80f)}, seed, 1);
            palette.hair = Pick(std::array{Rgb(0.16f, 0.10f, 0.16f), Rgb(0.60f, 0.10f, 0.16f),
                                           Rgb(0.90f, 0.90f, 0.94f)},
                                seed, 2);
            palette.glow = Rgb(1.0f, 0.22f, 0.30f);
            // Eyes and glow are tied together for this people; BuildHead puts their eyes in the
            // glow slot.
            palette.eyes = palette.glow;
            break;
    }
    switch (recipe.role) {
        case FigureRole::Warrior:
            palette.cloth = Rgb(0.74f, 0.20f, 0.20f);
            break;
        case FigureRole::Guardian:
            palette.cloth = Rgb(0.22f, 0.38f, 0.74f);
            break;
        case FigureRole::Archer:
            palette.cloth = Rgb(0.28f, 0.58f, 0.30f);
            break;
        case FigureRole::Mage:
            palette.cloth = Rgb(0.46f, 0.26f, 0.78f);
            break;
        case FigureRole::Assassin:
            palette.cloth = Rgb(0.24f, 0.24f, 0.32f);
            break;
        case FigureRole::Healer:
            palette.cloth = Rgb(0.96f, 0.94f, 0.88f);
            break;
    }
    // Dims the role's cloth for immortals: a warrior's red goes from 0.74 to 0.518. It comes
    // before the kind's colours, so a ghost's pale sheet is not dimmed, and healers keep their
    // light robe.
    if (recipe.race == FigureRace::Immortal && recipe.role != FigureRole::Healer) {
        palette.cloth = Shade(palette.cloth, 0.7f);
    }
    KindColours(recipe, palette);
    palette.cloth = recipe.clothColor.value_or(palette.cloth);
    // Derived after the cloth is final, so trousers and hems follow a colour given by the recipe.
    // The default warrior's red of 0.74 gives 0.4588.
    palette.clothDark = Shade(palette.cloth, 0.62f);
    // A healer's dark tone is a fixed sandy gold, and it stays so even when the recipe gives
    // another cloth colour.
    if (recipe.role == FigureRole::Healer) palette.clothDark = Rgb(0.80f, 0.70f, 0.42f);
    palette.skin = recipe.skinColor.value_or(palette.skin);
    palette.hair = recipe.hairColor.value_or(palette.hair);
    palette.eyes = recipe.eyeColor.value_or(palette.eyes);
    return palette;
}

// Used when the recipe leaves the weapon on Auto. None is returned just for a value outside the
// enum.
FigureWeapon DefaultWeapon(FigureRole role) {
    switch (role) {
        case FigureRole::Warrior:
            return FigureWeapon::Sword;
        case FigureRole::Guardian:
            return FigureWeapon::Hammer;
        case FigureRole::Archer:
            return FigureWeapon::Bow;
        case FigureRole::Mage:
            return FigureWeapon::Staff;
        case FigureRole::Assassin:
            return FigureWeapon::Daggers;
        case FigureRole::Healer:
            return FigureWeapon::Orb;
    }
    return FigureWeapon::None;
}

// Collects parts by slot and bone while a figure is put together.
class Builder {
public:
    // Keeps a reference, so the model has to outlive the builder; BuildFigure holds both side by
    // side.
    explicit Builder(FigureModel& model) : model(model) {}

    // Appends a bone and returns its index, which parts, locators and child bones then use. The
    // position is an offset in the parent's space, and the parent must have been added before,
    // because FigurePalette reads a parent's matrix while walking the list once. A parent of -1
    // marks the root.
    int Bone(const std::string& name, int parent, const vec3& position, float rollDegrees = 0) {
        FigureBone bone{name, parent, position,
                        glm::quat(glm::radians(vec3(0.0f, 0.0f, rollDegrees)))};
        model.bones.push_back(bone);
        return int(model.bones.size()) - 1;
    }

    // Pieces with the same slot and bone are joined into one part, so a beast's ears, muzzle, nose
    // and eyes end up as a single mesh on the head. The placement is baked into the vertices, in
    // the space of the bone. The mask has to be set before the join, since afterwards the pieces
    // can no longer be told apart.
    void Part(const char* slot, int bone, Mesh mesh, const glm::mat4& placement, const vec4& mask) {
        mesh.SetMask(mask);
        // A plain search is enough, as a figure has few slots and bones. It also keeps the rule
        // that there is at most one part for each pair of slot and bone while building.
        for (FigurePart& part : model.parts) {
            if (part.slot == slot && part.bone == bone) {
                part.mesh.Append(mesh, placement);
                return;
            }
        }
        FigurePart part{slot, bone, {}};
        part.mesh.Append(mesh, placement);
        model.parts.push_back(std::move(part));
    }

    // The offset is in the bone's space, so the place follows the pose. Names are not checked for
    // duplicates; a lookup finds the first.
    void Locator(const char* name, int bone, const vec3& offset) {
        model.locators.push_back({name, bone, offset});
    }

private:
    FigureModel& model;
};

// Indices into the model's bones, kept so that the build steps need no lookups by name. The paired
// arrays hold the left side at 0 and the right at 1.
struct Rig {
    int root, hips, spine, chest, neck, head;
    int shoulder[2], arm[2], forearm[2], hand[2];
    int thigh[2], shin[2], foot[2];
    // Stays -1 on figures without a tail; it must be checked before it is used as an index.
    int tail = -1;
};

// Side 0 is the figure's left (+x, as it faces +z), side 1 its right.
constexpr float kSide[2] = {1.0f, -1.0f};

// Lays out the same 20 bones in the same order for each figure, with a beast's tail as number 21
// at the end. That fixed order is what lets parts taken from one figure be put on another by
// index. Adding the offsets up, the head bone sits at 0.80 + 0.10 + 0.20 + 0.22 + 0.06 = 1.38.
Rig BuildBones(Builder& builder, const FigureRecipe& recipe) {
    Rig rig{};
    const float shoulderWidth = recipe.female ? 0.20f : 0.22f;
    rig.root = builder.Bone(B::kRoot, -1, {0, 0, 0});
    rig.hips = builder.Bone(B::kHips, rig.root, {0, 0.80f, 0});
    rig.spine = builder.Bone(B::kSpine, rig.hips, {0, 0.10f, 0});
    rig.chest = builder.Bone(B::kChest, rig.spine, {0, 0.20f, 0});
    rig.neck = builder.Bone(B::kNeck, rig.chest, {0, 0.22f, 0});
    rig.head = builder.Bone(B::kHead, rig.neck, {0, 0.06f, 0});
    const char* shoulders[2] = {B::kShoulderL, B::kShoulderR};
    const char* arms[2] = {B::kArmL, B::kArmR};
    const char* forearms[2] = {B::kForearmL, B::kForearmR};
    const char* hands[2] = {B::kHandL, B::kHandR};
    const char* thighs[2] = {B::kThighL, B::kThighR};
    const char* shins[2] = {B::kShinL, B::kShinR};
    const char* feet[2] = {B::kFootL, B::kFootR};
    for (int side = 0; side < 2; ++side) {
        const float s = kSide[side];
        rig.shoulder[side] =
            builder.Bone(shoulders[side], rig.chest, {s * shoulderWidth, 0.16f, 0});
        // Arms hang a little away from the body.
        rig.arm[side] = builder.Bone(arms[side], rig.shoulder[side], {s * 0.04f, 0, 0}, s * 9.0f);
        // The forearm and hand inherit the 9 degree roll of the arm, so the whole limb of 0.52
        // hangs straight and the hand ends about 0.08 further out than the arm's joint.
        rig.forearm[side] = builder.Bone(forearms[side], rig.arm[side], {0, -0.27f, 0});
        rig.hand[side] = builder.Bone(hands[side], rig.forearm[side], {0, -0.25f, 0});
    }
    for (int side = 0; side < 2; ++side) {
        const float s = kSide[side];
        // The leg adds up to the hip height: 0.80 less 0.04 is 0.76, less 0.36 is 0.40 at the
        // knee, less 0.36 leaves the foot bone 0.04 above the ground. Changing one length means
        // changing the hips too, or the figure floats or sinks.
        rig.thigh[side] = builder.Bone(thighs[side], rig.hips, {s * 0.11f, -0.04f, 0});
        rig.shin[side] = builder.Bone(shins[side], rig.thigh[side], {0, -0.36f, 0});
        rig.foot[side] = builder.Bone(feet[side], rig.shin[side], {0, -0.36f, 0});
    }
    // Added last, so that its presence does not shift the index of another bone. On other peoples
    // PoseFigure finds no tail by name and skips its turns.
    if (recipe.race == FigureRace::Beast) {
        rig.tail = builder.Bone(B::kTail, rig.hips, {0, 0.02f, -0.13f});
    }
    return rig;
}

// A beast's ears, muzzle and nose, after its kind: a boar's snout and tusks, a hedgehog's
// quills, a bear's round ears, a fox's long face, a lion's mane, a wolf's pointed ears.
void BuildBeastFace(Builder& builder, int head, const FigureRecipe& recipe,
                    const Palette& palette) {
    const vec4 dark = Rgb(0.15f, 0.1f, 0.1f);
    const vec4 ivory = Rgb(0.98f, 0.95f, 0.86f);
    // Each ear is two cones: the fur, and a lighter one at 0.6 of its size set 0.04 further
    // forward, so the inside shows from the front. The tilt leans the tips outwards on both sides.
    const auto pointedEars = [&](float radius, float height, float spread, float tilt) {
        for (int side = 0; side < 2; ++side) {
            const float s = kSide[side];
            builder.Part(S::kFace, head, P::Cone(radius, height, 8, palette.skin),
                         At({s * spread, 0.47f, -0.02f}, {0, 0, -s * tilt}), kSkinMask);
            builder.Part(S::kFace, head, P::Cone(radius * 0.6f, height * 0.6f, 8, palette.light),
                         At({s * spread, 0.46f, 0.02f}, {0, 0, -s * tilt}), kNoMask);
        }
    };
    // Flattened balls in place of cones, with the light inner ball set forward by 0.035 so that it
    // comes through the front of the ear.
    const auto roundEars = [&](float radius, float spread) {
        for (int side = 0; side < 2; ++side) {
            const float s = kSide[side];
            builder.Part(S::kFace, head, P::Sphere(radius, 10, 8, palette.skin),
                         At({s * spread, 0.45f, -0.02f}, {0, 0, -s * 20.0f}, {1, 1, 0.55f}),
                         kSkinMask);
            builder.Part(S::kFace, head, P::Sphere(radius * 0.55f, 8, 6, palette.light),
                         At({s * spread, 0.45f, 0.015f}, {0, 0, -s * 20.0f}, {1, 1, 0.4f}),
                         kNoMask);
        }
    };
    // The rounding is 0.42 of the smaller of height and depth, which keeps it under half of
    // either: a bear's muzzle of 0.15 gets 0.063. Width is not looked at, so a muzzle should be at
    // least as wide as it is tall, as those below are.
    const auto muzzle = [&](const vec3& size, float forward) {
        builder.Part(S::kFace, head,
                     P::RoundedBox(size, std::min(size.y, size.z) * 0.42f, 2, palette.light),
                     At({0, 0.15f, forward}), kNoMask);
    };
    const auto nose = [&](float radius, float y, float z) {
        builder.Part(S::kFace, head, P::Sphere(radius, 8, 6, dark), At({0, y, z}), kNoMask);
    };
    // A kind that belongs to another people is ignored here too: a beast marked as a guard falls
    // to the default face, with plain ears, a short muzzle and a nose.
    switch (recipe.race == FigureRace::Beast ? recipe.kind : FigureKind::Auto) {
        case FigureKind::Boar: {
            // A tilt of 55 degrees lays the ears out to the sides, well clear of the bristles on
            // the crown.
            pointedEars(0.07f, 0.14f, 0.19f, 55);
            // The cylinder is laid along z, so its front face is at 0.29 + 0.065 = 0.355. The
            // nostrils are centred at 0.357, just in front of it, and stay visible as dark spots.
            builder.Part(S::kFace, head,
                         P::Cylinder(0.1f, 0.1f, 0.13f, 14, Rgb(0.92f, 0.66f, 0.64f)),
                         At({0, 0.15f, 0.29f}, {90, 0, 0}), kNoMask);
            for (int side = 0; side < 2; ++side) {
                const float s = kSide[side];
                builder.Part(S::kFace, head, P::Sphere(0.022f, 6, 4, dark),
                             At({s * 0.035f, 0.15f, 0.357f}), kNoMask);
                builder.Part(S::kFace, head, P::Cone(0.028f, 0.15f, 6, ivory),
                             At({s * 0.11f, 0.11f, 0.28f}, {-10, 0, -s * 18.0f}), kNoMask);
            }
            // Bristles run back from the crown in the middle plane, 0.35 radians or about 20
            // degrees apart. Their centres lie 0.26 from the skull's centre, inside its radius of
            // 0.27, so the bases are sunk and no gap shows.
            for (int i = 0; i < 4; ++i) {
                builder.Part(S::kHair, head, P::Cone(0.045f, 0.13f, 6, palette.hair),
                             Toward({0, 0.24f + 0.26f * std::cos(0.35f * float(i)),
                                     -0.26f * std::sin(0.35f * float(i))},
                                    {0, std::cos(0.35f * float(i)), -std::sin(0.35f * float(i))}),
                             kHairMask);
            }
            break;
        }
        case FigureKind::Hedgehog: {
            roundEars(0.055f, 0.16f);
            builder.Part(S::kFace, head, P::Cone(0.085f, 0.2f, 10, palette.light),
                         At({0, 0.15f, 0.31f}, {90, 0, 0}), kNoMask);
            nose(0.035f, 0.15f, 0.41f);
            // Quills over the crown and the back of the head.
            for (int row = 0; row < 3; ++row) {
                // Fifteen quills: rows at 20, 52 and 84 degrees from straight up, columns from -60
                // to 60 degrees around the back.
                for (int column = -2; column <= 2; ++column) {
                    const float a = glm::radians(20.0f + 32.0f * float(row));
                    const float b = glm::radians(30.0f * float(column));
                    const vec3 out{-std::sin(a) * std::sin(b), std::cos(a),
                                   -std::sin(a) * std::cos(b)};
                    // The direction is already of unit length. With the quill's centre 0.3 out and
                    // a height of 0.28, it reaches from 0.16 to 0.44, so its base is buried in the
                    // skull.
                    builder.Part(S::kHair, head, P::Cone(0.06f, 0.28f, 5, palette.hair),
                                 Toward(vec3(0, 0.24f, 0) + out * 0.3f, out), kHairMask);
                }
            }
            break;
        }
        case FigureKind::Bear:
            roundEars(0.085f, 0.2f);
            muzzle({0.25f, 0.15f, 0.15f}, 0.24f);
            nose(0.05f, 0.2f, 0.315f);
            break;
        case FigureKind::Fox:
            pointedEars(0.08f, 0.3f, 0.16f, 16);
            muzzle({0.15f, 0.11f, 0.26f}, 0.3f);
            nose(0.035f, 0.18f, 0.44f);
            break;
        case FigureKind::Lion:
            // The mane is a flattened ball behind the skull plus a ring stood upright around the
            // face; the ears and muzzle are then placed to stick out of it.
            builder.Part(S::kHair, head, P::Sphere(0.38f, 16, 10, palette.hair),
                         At({0, 0.22f, -0.1f}, {0, 0, 0}, {1, 1, 0.7f}), kHairMask);
            builder.Part(S::kHair, head, P::Torus(0.27f, 0.075f, 18, 8, palette.hair),
                         At({0, 0.22f, 0.04f}, {90, 0, 0}), kHairMask);
            roundEars(0.07f, 0.19f);
            muzzle({0.22f, 0.14f, 0.14f}, 0.25f);
            nose(0.045f, 0.2f, 0.32f);
            break;
        case FigureKind::Wolf:
            pointedEars(0.085f, 0.24f, 0.17f, 18);
            muzzle({0.18f, 0.12f, 0.24f}, 0.28f);
            nose(0.04f, 0.19f, 0.4f);
            break;
        // Taken for Auto and for kinds that are not beasts.
        default:
            pointedEars(0.085f, 0.2f, 0.17f, 22);
            muzzle({0.22f, 0.13f, 0.14f}, 0.23f);
            nose(0.04f, 0.2f, 0.3f);
            break;
    }
}

void BuildHead(Builder& builder, const Rig& rig, const FigureRecipe& recipe,
               const Palette& palette) {
    const int head = rig.head;
    const FigureRace race = recipe.race;
    // The neck belongs to the neck bone, not the head, so it stays put when the head turns, and it
    // is flat-shaded with the body later on.
    builder.Part(S::kFace, rig.neck, P::Cylinder(0.075f, 0.07f, 0.12f, 10, palette.skin),
                 At({0, 0.03f, 0}), kSkinMask);
    // Machines and, further down, beasts leave this method early. The hair, hoods, helmets and
    // other headgear below are therefore built for humans, transcended and immortals alone.
    if (race == FigureRace::Machine) {
        // Both pyramids meet at y 0.24: 0.39 less half of 0.3, and 0.11 plus half of 0.26 with the
        // lower one turned over. Returning here leaves out the box head, the visor and the
        // antenna.
        if (Is(recipe, FigureKind::Prism)) {
            // A head of crystal: two pyramids base to base, lit from within.
            builder.Part(S::kFace, head, P::Cone(0.24f, 0.3f, 4, Rgb(0.70f, 0.86f, 1.0f)),
                         At({0, 0.39f, 0}), kNoMask);
            builder.Part(S::kFace, head, P::Cone(0.24f, 0.26f, 4, Rgb(0.56f, 0.72f, 0.96f)),
                         At({0, 0.11f, 0}, {180, 0, 0}), kNoMask);
            builder.Part(S::kGlow, head, P::Sphere(0.09f, 10, 8, palette.glow),
                         At({0, 0.25f, 0.1f}), kNoMask);
            return;
        }
        builder.Part(S::kFace, head, P::RoundedBox({0.46f, 0.42f, 0.42f}, 0.11f, 3, palette.skin),
                     At({0, 0.24f, 0}), kSkinMask);
        // The visor's front lies at 0.2 + 0.03 = 0.23 while the box ends at 0.21, so the glowing
        // bar stands out from the face instead of being lost inside it.
        builder.Part(S::kGlow, head, P::RoundedBox({0.36f, 0.085f, 0.06f}, 0.03f, 2, palette.glow),
                     At({0, 0.25f, 0.2f}), kNoMask);
        for (int side = 0; side < 2; ++side) {
            builder.Part(S::kFace, head, P::Cylinder(0.08f, 0.08f, 0.06f, 12, palette.hair),
                         At({kSide[side] * 0.24f, 0.24f, 0}, {0, 0, 90}), kHairMask);
        }
        // The dish replaces the usual antenna, hence the early return.
        if (Is(recipe, FigureKind::Sniper)) {
            // A listening dish on a short mast.
            builder.Part(S::kHair, head, P::Cylinder(0.02f, 0.02f, 0.14f, 6, palette.hair),
                         At({0, 0.5f, -0.04f}), kHairMask);
            builder.Part(S::kHair, head, P::Cylinder(0.07f, 0.24f, 0.07f, 16, palette.metal),
                         At({0, 0.6f, -0.04f}, {-35, 0, 0}), kHairMask);
            builder.Part(S::kGlow, head, P::Sphere(0.035f, 8, 6, palette.glow),
                         At({0, 0.66f, 0.04f}), kNoMask);
            return;
        }
        // The mast ends at 0.53 + 0.1 = 0.63, inside the glowing ball centred at 0.64, so the two
        // look joined.
        builder.Part(S::kHair, head, P::Cylinder(0.014f, 0.014f, 0.2f, 6, palette.hair),
                     At({0.12f, 0.53f, -0.02f}), kHairMask);
        builder.Part(S::kGlow, head, P::Sphere(0.042f, 8, 6, palette.glow),
                     At({0.12f, 0.64f, -0.02f}), kNoMask);
        return;
    }
    // The skull, of radius 0.27 and centred 0.24 above the head bone, is the measure for what
    // follows: its top is at 0.51 and its front at z 0.27. Changing it means moving the eyes, hair
    // and headgear with it.
    builder.Part(S::kFace, head, P::Sphere(0.27f, 18, 12, palette.skin), At({0, 0.24f, 0}),
                 kSkinMask);
    // Eyes: they shine for the peoples whose eyes glow.
    const bool glowingEyes = race == FigureRace::Immortal || race == FigureRace::Transcended;
    for (int side = 0; side < 2; ++side) {
        // At this height and width the skull's surface is at z 0.253 or so, so an eye centred at
        // 0.238 is half sunk and bulges a little.
        const vec3 place{kSide[side] * 0.095f, 0.245f, 0.238f};
        // Shining eyes go in the glow slot without a mask. Plain eyes go in the face slot with the
        // eye mask and get a small white highlight, mirrored so that it sits towards the outer
        // side of each.
        if (glowingEyes) {
            builder.Part(S::kGlow, head, P::Sphere(0.042f, 8, 6, palette.eyes),
                         At(place, {0, 0, 0}, {1.0f, 1.25f, 0.6f}), kNoMask);
        } else {
            builder.Part(S::kFace, head, P::Sphere(0.046f, 8, 6, palette.eyes),
                         At(place, {0, 0, 0}, {1.0f, 1.3f, 0.6f}), kEyeMask);
            builder.Part(S::kFace, head, P::Sphere(0.014f, 6, 4, Rgb(1, 1, 1)),
                         At(place + vec3(kSide[side] * 0.012f, 0.02f, 0.026f)), kNoMask);
        }
    }
    // Cheeks give the face some warmth.
    if (race == FigureRace::Human || race == FigureRace::Transcended) {
        for (int side = 0; side < 2; ++side) {
            builder.Part(S::kFace, head, P::Sphere(0.035f, 8, 4, Rgb(1.0f, 0.62f, 0.58f)),
                         At({kSide[side] * 0.15f, 0.17f, 0.2f}, {0, 0, 0}, {1.0f, 0.6f, 0.4f}),
                         kNoMask);
        }
        // A small ball of skin colour serves as the nose for these two peoples. It reaches z
        // 0.292, just past the skull.
        builder.Part(S::kFace, head, P::Sphere(0.03f, 8, 6, palette.skin), At({0, 0.19f, 0.262f}),
                     kSkinMask);
    }

    // The eyes above are shared with beasts, while ears, muzzle and nose depend on the kind.
    if (race == FigureRace::Beast) {
        BuildBeastFace(builder, head, recipe, palette);
        return;
    }

    // Skulls and ghosts are bare; a guard's fur hat and a serpent's hood take a helmet's or a
    // hood's place.
    const bool bare = Is(recipe, FigureKind::Skeleton) || Is(recipe, FigureKind::Ghost);
    // The jaw is a box low on the skull, and a dark ball on its front stands for the hole of the
    // nose.
    if (Is(recipe, FigureKind::Skeleton)) {
        builder.Part(S::kFace, head, P::RoundedBox({0.2f, 0.08f, 0.14f}, 0.03f, 2, palette.skin),
                     At({0, 0.06f, 0.15f}), kSkinMask);
        builder.Part(S::kFace, head, P::Sphere(0.028f, 6, 4, Rgb(0.1f, 0.08f, 0.1f)),
                     At({0, 0.17f, 0.262f}), kNoMask);
    }
    // Hair: a cap set back from the face, a fringe, and long hair for women.
    const bool hooded =
        !bare && (recipe.role == FigureRole::Archer || recipe.role == FigureRole::Assassin) &&
        !Is(recipe, FigureKind::Fencer);
    // Hood, helmet and open hair exclude each other: the role decides between the first two, a
    // bare kind rules out all three, and a fencer goes without a hood even in a hooded role.
    const bool helmeted = recipe.role == FigureRole::Guardian && !bare;
    if (!hooded && !helmeted && !bare) {
        // The cap is slightly bigger than the skull but sits 0.07 further back, so its front ends
        // at z 0.22 and the face, which reaches 0.27, stays free.
        builder.Part(S::kHair, head, P::Sphere(0.29f, 16, 10, palette.hair),
                     At({0, 0.3f, -0.07f}, {0, 0, 0}, {1.04f, 0.9f, 1.0f}), kHairMask);
        builder.Part(S::kHair, head, P::RoundedBox({0.40f, 0.09f, 0.12f}, 0.04f, 2, palette.hair),
                     At({0, 0.43f, 0.17f}, {-28, 0, 0}), kHairMask);
    }
    // Long hair hangs at the back and is also kept under a hood, where it shows below the edge; a
    // helmet leaves it out.
    if (recipe.female && !helmeted && !bare) {
        builder.Part(S::kHair, head, P::RoundedBox({0.46f, 0.48f, 0.16f}, 0.07f, 2, palette.hair),
                     At({0, 0.14f, -0.16f}), kHairMask);
    }
    if (hooded) {
        const vec4 hood = recipe.role == FigureRole::Archer ? palette.clothDark : palette.cloth;
        // The hood works like the hair cap: larger than the skull and set 0.06 back, so it ends at
        // about z 0.256, just behind the front of the face. The strip of hair added next fills its
        // upper edge.
        builder.Part(S::kBody, head, P::Sphere(0.31f, 16, 10, hood),
                     At({0, 0.28f, -0.06f}, {0, 0, 0}, {1.0f, 0.98f, 1.02f}), kNoMask);
        builder.Part(S::kHair, head, P::RoundedBox({0.34f, 0.07f, 0.1f}, 0.03f, 2, palette.hair),
                     At({0, 0.41f, 0.2f}, {-30, 0, 0}), kHairMask);
    }
    // The fur hat is a guard's form of the guardian's helmet. A guard in another role keeps that
    // role's headgear.
    if (helmeted && Is(recipe, FigureKind::Guard)) {
        // The tall black fur hat of the city guard.
        builder.Part(S::kBody, head, P::Cylinder(0.27f, 0.25f, 0.46f, 16, Rgb(0.1f, 0.09f, 0.1f)),
                     At({0, 0.6f, -0.03f}), kNoMask);
        builder.Part(S::kBody, head, P::Sphere(0.25f, 14, 8, Rgb(0.1f, 0.09f, 0.1f)),
                     At({0, 0.82f, -0.03f}, {0, 0, 0}, {1, 0.45f, 1}), kNoMask);
        builder.Part(S::kBody, head, P::Cylinder(0.012f, 0.012f, 0.26f, 6, palette.trim),
                     At({0.18f, 0.28f, 0.12f}, {0, 0, 8}), kNoMask);
    } else if (helmeted) {
        // Wider than the skull but squashed to 0.82 in height, with its centre raised, so it
        // covers the crown and leaves the eyes and the lower face open. The trim ridge runs front
        // to back along its top.
        builder.Part(S::kBody, head, P::Sphere(0.3f, 16, 10, palette.metal),
                     At({0, 0.32f, -0.02f}, {0, 0, 0}, {1.02f, 0.82f, 1.04f}), kNoMask);
        builder.Part(S::kBody, head, P::RoundedBox({0.05f, 0.12f, 0.46f}, 0.02f, 2, palette.trim),
                     At({0, 0.52f, -0.02f}), kNoMask);
    }

    // Horns mark an immortal without a named kind. Named kinds are told apart by features of their
    // own, such as the ears or hood below.
    if (race == FigureRace::Immortal && recipe.kind == FigureKind::Auto) {
        for (int side = 0; side < 2; ++side) {
            const float s = kSide[side];
            builder.Part(S::kFace, head, P::Cone(0.06f, 0.26f, 8, Rgb(0.22f, 0.17f, 0.24f)),
                         At({s * 0.14f, 0.49f, 0.02f}, {-18, 0, -s * 28.0f}), kNoMask);
        }
    }
    // Built like a beast's ears, since bats are immortals here and do not go through
    // BuildBeastFace.
    if (Is(recipe, FigureKind::Bat)) {
        for (int side = 0; side < 2; ++side) {
            const float s = kSide[side];
            builder.Part(S::kFace, head, P::Cone(0.1f, 0.32f, 8, palette.skin),
                         At({s * 0.17f, 0.5f, -0.02f}, {0, 0, -s * 24.0f}, {1, 1, 0.5f}),
                         kSkinMask);
            builder.Part(S::kFace, head, P::Cone(0.06f, 0.2f, 8, Rgb(0.86f, 0.5f, 0.6f)),
                         At({s * 0.17f, 0.48f, 0.01f}, {0, 0, -s * 24.0f}, {1, 1, 0.4f}), kNoMask);
        }
    }
    // Two thin, flattened balls make the hood: a wide dark one at the back and a smaller light one
    // in front of it. Both sit behind the skull's centre, so the face is not covered.
    if (Is(recipe, FigureKind::Serpent)) {
        // A cobra's hood spread behind the head.
        builder.Part(S::kHair, head, P::Sphere(0.42f, 16, 10, palette.hair),
                     At({0, 0.3f, -0.16f}, {0, 0, 0}, {1.15f, 1.25f, 0.32f}), kHairMask);
        builder.Part(S::kFace, head, P::Sphere(0.3f, 14, 8, Rgb(0.86f, 0.8f, 0.42f)),
                     At({0, 0.3f, -0.1f}, {0, 0, 0}, {0.8f, 1.0f, 0.2f}), kNoMask);
    }
    // A tilt of 65 degrees points the ears out sideways and slightly up, starting near the side of
    // the skull.
    if (Is(recipe, FigureKind::Elf)) {
        for (int side = 0; side < 2; ++side) {
            const float s = kSide[side];
            builder.Part(S::kFace, head, P::Cone(0.055f, 0.26f, 6, palette.skin),
                         At({s * 0.31f, 0.3f, -0.02f}, {0, 0, -s * 65.0f}), kSkinMask);
        }
    }
    if (Is(recipe, FigureKind::Sun)) {
        // The sun behind her head, rays and all.
        builder.Part(S::kGlow, head, P::Disc(0.3f, 24, palette.glow, palette.glow),
                     At({0, 0.3f, -0.24f}, {90, 0, 0}), kNoMask);
        // Ten rays, 36 degrees apart in the plane of the disc. Centred 0.37 out and 0.16 long,
        // they begin at 0.29, just inside the disc's radius of 0.3, so no gap shows between disc
        // and ray.
        for (int ray = 0; ray < 10; ++ray) {
            const float a = glm::two_pi<float>() * float(ray) / 10.0f;
            const vec3 out{std::cos(a), std::sin(a), 0};
            builder.Part(S::kGlow, head, P::Cone(0.05f, 0.16f, 4, palette.glow),
                         Toward(vec3(0, 0.3f, -0.25f) + out * 0.37f, out), kNoMask);
        }
    }
    if (Is(recipe, FigureKind::Crowned)) {
        const vec4 gold = Rgb(1.0f, 0.8f, 0.25f);
        builder.Part(S::kBody, head, P::Cylinder(0.2f, 0.22f, 0.09f, 16, gold),
                     At({0, 0.53f, -0.02f}), kNoMask);
        // Five points, 72 degrees apart. Sine drives x and cosine z, so the first point is at the
        // front, above the red gem. Their bases at 0.56 are sunk into the band, whose top is at
        // 0.575.
        for (int point = 0; point < 5; ++point) {
            const float a = glm::two_pi<float>() * float(point) / 5.0f;
            builder.Part(S::kBody, head, P::Cone(0.045f, 0.12f, 4, gold),
                         At({0.2f * std::sin(a), 0.62f, -0.02f + 0.2f * std::cos(a)}), kNoMask);
        }
        builder.Part(S::kGlow, head, P::Sphere(0.03f, 8, 6, Rgb(1.0f, 0.25f, 0.3f)),
                     At({0, 0.54f, 0.2f}), kNoMask);
    }
    // The halo floats at 0.68, well over the skull's top at 0.51, and belongs to the head bone, so
    // it nods with the head.
    if (race == FigureRace::Transcended) {
        builder.Part(S::kGlow, head, P::Torus(0.2f, 0.022f, 24, 6, palette.glow),
                     At({0, 0.68f, -0.04f}, {-14, 0, 0}), kNoMask);
    }
    // Just human mages wear the hat. The cone's base is at 0.68 less 0.23, or 0.45, which rests on
    // the brim at 0.44, and the trim band covers the joint.
    if (race == FigureRace::Human && recipe.role == FigureRole::Mage) {
        builder.Part(S::kBody, head, P::Cylinder(0.42f, 0.4f, 0.03f, 20, palette.cloth),
                     At({0, 0.44f, -0.02f}, {-6, 0, 0}), kNoMask);
        builder.Part(S::kBody, head, P::Cone(0.26f, 0.46f, 16, palette.cloth),
                     At({0, 0.68f, -0.06f}, {-12, 0, 0}), kNoMask);
        builder.Part(S::kBody, head, P::Cylinder(0.265f, 0.262f, 0.05f, 16, palette.trim),
                     At({0, 0.47f, -0.025f}, {-6, 0, 0}), kNoMask);
    }
}

void BuildBody(Builder& builder, const Rig& rig, const FigureRecipe& recipe,
               const Palette& palette) {
    const FigureRole role = recipe.role;
    const FigureRace race = recipe.race;
    const bool machine = race == FigureRace::Machine;
    // The heavy kinds take their bulk before the role is looked at, so a bear assassin is still
    // broad. A male guardian of another kind gets a chest of 0.44 times 1.12, about 0.49.
    const bool heavy = Is(recipe, FigureKind::Bear) || Is(recipe, FigureKind::Furnace) ||
                       Is(recipe, FigureKind::Strider);
    const float bulk = heavy                          ? 1.25f
                       : role == FigureRole::Guardian ? 1.12f
                       : role == FigureRole::Assassin ? 0.92f
                                                      : 1.0f;
    const float chestWidth = (recipe.female ? 0.40f : 0.44f) * bulk;
    // A machine shows its own panels in place of shirt, trousers and boots, so its cloth colour
    // appears just in what the role adds, such as a robe or a shield.
    const vec4 torso = machine ? palette.skin : palette.cloth;
    const vec4 trousers = machine ? palette.metal : palette.clothDark;
    const vec4 boots = machine ? palette.metal : palette.leather;

    builder.Part(S::kBody, rig.chest,
                 P::RoundedBox({chestWidth, 0.32f, 0.26f * bulk}, 0.09f, 3, torso),
                 At({0, 0.08f, 0}), kNoMask);
    // The chest box reaches 0.08 below its bone, which is 0.12 in spine space, while this box goes
    // up to 0.18. The overlap of 0.06 keeps the waist closed when the spine or chest bends.
    builder.Part(S::kBody, rig.spine,
                 P::RoundedBox({chestWidth * 0.84f, 0.22f, 0.22f * bulk}, 0.07f, 2, torso),
                 At({0, 0.07f, 0}), kNoMask);
    builder.Part(S::kBody, rig.hips,
                 P::RoundedBox({recipe.female ? 0.40f : 0.38f, 0.17f, 0.24f}, 0.06f, 2, trousers),
                 At({0, 0.0f, 0}), kNoMask);
    // The belt is deeper than the hips, 0.26 against 0.24, so it stands out around them; the light
    // buckle sits on its front.
    builder.Part(S::kBody, rig.hips, P::RoundedBox({0.41f, 0.06f, 0.26f}, 0.025f, 2, palette.trim),
                 At({0, 0.075f, 0}), kNoMask);
    builder.Part(S::kBody, rig.hips, P::RoundedBox({0.08f, 0.07f, 0.04f}, 0.015f, 1, palette.light),
                 At({0, 0.075f, 0.13f}), kNoMask);

    // Arms and legs.
    const bool bareArms = role == FigureRole::Warrior || race == FigureRace::Beast;
    for (int side = 0; side < 2; ++side) {
        // Colour and mask have to agree: the skin mask goes on just where the skin colour is used,
        // so sleeves and a machine's panels on the upper arm stay unmarked.
        const vec4 upper = bareArms && !machine ? palette.skin : torso;
        builder.Part(S::kBody, rig.arm[side], P::Capsule(0.068f, 0.3f, 10, 3, upper),
                     At({0, -0.13f, 0}), bareArms && !machine ? kSkinMask : kNoMask);
        builder.Part(S::kFace, rig.forearm[side], P::Capsule(0.06f, 0.27f, 10, 3, palette.skin),
                     At({0, -0.12f, 0}), kSkinMask);
        // A cuff over the lower forearm, wider than the arm itself. On a machine it is metal,
        // elsewhere it carries the trim colour.
        builder.Part(S::kBody, rig.forearm[side],
                     P::Cylinder(0.072f, 0.078f, 0.12f, 10, machine ? palette.metal : palette.trim),
                     At({0, -0.16f, 0}), kNoMask);
        builder.Part(S::kFace, rig.hand[side], P::Sphere(0.072f, 10, 8, palette.skin),
                     At({0, -0.035f, 0.01f}), kSkinMask);

        // Each leg segment hangs along -y from its joint, with its mesh centred near the middle of
        // the bone, so turning the bone swings it from the hip or the knee.
        builder.Part(S::kBody, rig.thigh[side], P::Capsule(0.088f, 0.38f, 10, 3, trousers),
                     At({0, -0.18f, 0}), kNoMask);
        builder.Part(S::kBody, rig.shin[side], P::Capsule(0.074f, 0.34f, 10, 3, trousers),
                     At({0, -0.15f, 0}), kNoMask);
        builder.Part(S::kBody, rig.shin[side], P::RoundedBox({0.17f, 0.2f, 0.18f}, 0.06f, 2, boots),
                     At({0, -0.25f, 0.0f}), kNoMask);
        builder.Part(S::kBody, rig.foot[side],
                     P::RoundedBox({0.16f, 0.1f, 0.27f}, 0.045f, 2, boots), At({0, 0.01f, 0.05f}),
                     kNoMask);
        // Balls at the shoulders and knees make joints that also cover the gaps when a limb bends.
        if (machine) {
            builder.Part(S::kBody, rig.shoulder[side], P::Sphere(0.085f, 10, 8, palette.metal),
                         At({kSide[side] * 0.03f, 0, 0}), kNoMask);
            builder.Part(S::kBody, rig.shin[side], P::Sphere(0.078f, 10, 8, palette.hair),
                         At({0, 0.0f, 0.01f}), kNoMask);
        }
    }

    // What the role wears over that.
    switch (role) {
        case FigureRole::Warrior:
        case FigureRole::Guardian: {
            // Warriors and guardians share the armour; a guardian's pads are larger.
            const float pad = role == FigureRole::Guardian ? 0.14f : 0.11f;
            for (int side = 0; side < 2; ++side) {
                builder.Part(S::kBody, rig.shoulder[side], P::Sphere(pad, 12, 8, palette.metal),
                             At({kSide[side] * 0.05f, 0.02f, 0}, {0, 0, 0}, {1.15f, 0.72f, 1.0f}),
                             kNoMask);
                builder.Part(S::kBody, rig.shoulder[side],
                             P::Torus(pad * 0.98f, 0.018f, 16, 4, palette.trim),
                             At({kSide[side] * 0.05f, 0.0f, 0}, {0, 0, 0}, {1.15f, 1.0f, 1.0f}),
                             kNoMask);
            }
            // The plate is wider than the chest by 0.03 and deeper by 0.02 times the bulk, so its
            // faces lie outside the torso's and do not flicker against them.
            builder.Part(
                S::kBody, rig.chest,
                P::RoundedBox({chestWidth + 0.03f, 0.26f, 0.28f * bulk}, 0.08f, 3, palette.metal),
                At({0, 0.1f, 0.01f}), kNoMask);
            builder.Part(S::kBody, rig.chest,
                         P::RoundedBox({0.06f, 0.2f, 0.04f}, 0.02f, 1, palette.trim),
                         At({0, 0.1f, 0.15f * bulk}), kNoMask);
            break;
        }
        case FigureRole::Archer:
            builder.Part(S::kBody, rig.chest,
                         P::Cylinder(0.065f, 0.06f, 0.44f, 10, palette.leather),
                         At({0.06f, 0.06f, -0.2f}, {0, 0, -28}), kNoMask);
            // Three arrow ends stick out of the quiver, stepped by 0.02 to each side of the middle
            // one, which alone has the trim colour.
            for (int i = 0; i < 3; ++i) {
                builder.Part(S::kBody, rig.chest,
                             P::Box({0.012f, 0.09f, 0.05f}, i == 1 ? palette.trim : palette.light),
                             At({0.17f + 0.02f * float(i - 1), 0.32f, -0.2f + 0.02f * float(i - 1)},
                                {0, 0, -28}),
                             kNoMask);
            }
            builder.Part(S::kBody, rig.chest,
                         P::RoundedBox({0.05f, 0.4f, 0.28f}, 0.02f, 1, palette.leather),
                         At({0, 0.08f, 0.0f}, {0, 0, 38}, {1, 1, 1.02f}), kNoMask);
            break;
        case FigureRole::Mage:
        case FigureRole::Healer: {
            // The robe starts 0.06 above the hip bone and hangs down by its length, so a healer's
            // hem is at 0.80 + 0.06 - 0.62 = 0.24 above the ground and a mage's at 0.36. It
            // belongs to the hips alone, so the legs move inside it.
            const float length = role == FigureRole::Healer ? 0.62f : 0.5f;
            builder.Part(S::kBody, rig.hips, P::Cylinder(0.34f, 0.21f, length, 18, palette.cloth),
                         At({0, 0.06f - length * 0.5f, 0}), kNoMask);
            builder.Part(S::kBody, rig.hips,
                         P::Cylinder(0.345f, 0.335f, 0.05f, 18, palette.clothDark),
                         At({0, 0.06f - length + 0.03f, 0}), kNoMask);
            builder.Part(S::kBody, rig.chest,
                         P::RoundedBox({0.1f, 0.34f, 0.04f}, 0.02f, 1, palette.trim),
                         At({0, 0.08f, 0.125f}), kNoMask);
            break;
        }
        case FigureRole::Assassin:
            // The scarf's ring is on the neck and its loose end on the chest, so the end follows
            // the back rather than the head.
            builder.Part(S::kBody, rig.neck, P::Torus(0.1f, 0.05f, 14, 6, Rgb(0.72f, 0.16f, 0.2f)),
                         At({0, 0.02f, 0}), kNoMask);
            builder.Part(S::kBody, rig.chest,
                         P::RoundedBox({0.1f, 0.34f, 0.03f}, 0.01f, 1, Rgb(0.72f, 0.16f, 0.2f)),
                         At({-0.08f, 0.2f, -0.13f}, {10, 0, -20}), kNoMask);
            break;
    }

    // Peoples' bodies.
    if (race == FigureRace::Beast && rig.tail >= 0) {
        // The stretched ball is turned 50 degrees back from upright. Its far end comes to about y
        // 0.34 and z -0.54, where the light tip caps it.
        if (Is(recipe, FigureKind::Fox)) {
            builder.Part(S::kFace, rig.tail, P::Sphere(0.13f, 12, 8, palette.skin),
                         At({0, 0.14f, -0.3f}, {-50, 0, 0}, {1, 2.4f, 1}), kSkinMask);
            builder.Part(S::kFace, rig.tail, P::Sphere(0.09f, 10, 6, palette.light),
                         At({0, 0.35f, -0.5f}), kNoMask);
        } else if (Is(recipe, FigureKind::Bear) || Is(recipe, FigureKind::Hedgehog)) {
            builder.Part(S::kFace, rig.tail, P::Sphere(0.07f, 8, 6, palette.skin),
                         At({0, 0.02f, -0.05f}), kSkinMask);
        } else if (Is(recipe, FigureKind::Boar)) {
            builder.Part(S::kFace, rig.tail, P::Torus(0.05f, 0.016f, 12, 4, palette.skin),
                         At({0, 0.04f, -0.06f}, {0, 0, 90}), kSkinMask);
        } else {
            // The tail of lions, wolves and beasts without a listed kind: a slanted capsule with a
            // ball at the end, in the mane's colour for a lion and light for the others.
            builder.Part(S::kFace, rig.tail, P::Capsule(0.06f, 0.42f, 8, 3, palette.skin),
                         At({0, 0.1f, -0.17f}, {-62, 0, 0}), kSkinMask);
            builder.Part(
                S::kFace, rig.tail,
                P::Sphere(0.07f, 8, 6, Is(recipe, FigureKind::Lion) ? palette.hair : palette.light),
                At({0, 0.27f, -0.35f}), kNoMask);
        }
        builder.Part(S::kBody, rig.chest, P::Sphere(0.14f, 10, 8, palette.light),
                     At({0, 0.1f, 0.08f}, {0, 0, 0}, {1.0f, 1.1f, 0.6f}), kNoMask);
    }
    if (Is(recipe, FigureKind::Hedgehog)) {
        // Quills down the back.
        for (int row = 0; row < 3; ++row) {
            for (int column = -2; column <= 2; ++column) {
                // Five columns in three rows down the back. The direction depends on the column
                // alone, so quills fan out to the sides while pointing back and up. They hang on
                // the chest bone and so bend with the torso.
                const vec3 out = glm::normalize(vec3(0.35f * float(column), 0.5f, -1.0f));
                builder.Part(
                    S::kHair, rig.chest, P::Cone(0.05f, 0.22f, 5, palette.hair),
                    Toward({0.08f * float(column), 0.26f - 0.13f * float(row), -0.12f}, out),
                    kHairMask);
            }
        }
    }
    // A wing is a ball squashed to 0.08 of its depth, one for each side, mirrored through s. The
    // length is the ball's radius along the wing, the lift raises or lowers the pair, and the slot
    // decides whether it counts as body or glow.
    const auto wings = [&](const vec4& colour, float length, float spread, float lift,
                           const char* slot) {
        for (int side = 0; side < 2; ++side) {
            const float s = kSide[side];
            builder.Part(slot, rig.chest, P::Sphere(length, 12, 8, colour),
                         At({s * spread, 0.18f + lift, -0.2f}, {0, s * -15.0f, s * -40.0f},
                            {0.62f, 1.0f, 0.08f}),
                         kNoMask);
        }
    };
    if (Is(recipe, FigureKind::Angel))
        wings(Rgb(0.98f, 0.98f, 1.0f), 0.48f, 0.38f, 0.14f, S::kBody);
    // Two pairs: a larger one above the shoulders' line and a smaller one below it.
    if (Is(recipe, FigureKind::Fairy)) {
        wings(Rgb(0.74f, 0.92f, 1.0f), 0.32f, 0.3f, 0.18f, S::kGlow);
        wings(Rgb(0.86f, 0.78f, 1.0f), 0.22f, 0.24f, -0.14f, S::kGlow);
    }
    if (Is(recipe, FigureKind::Bat)) {
        for (int side = 0; side < 2; ++side) {
            const float s = kSide[side];
            // A three-sided cone flattened to a tenth of its depth gives a triangular wing, tipped
            // 62 degrees out to the side.
            builder.Part(S::kBody, rig.chest, P::Cone(0.42f, 0.62f, 3, palette.hair),
                         At({s * 0.4f, 0.2f, -0.2f}, {0, 0, s * -62.0f}, {1, 1, 0.1f}), kNoMask);
        }
    }
    // The sheet is 0.88 long from 0.06 above the hips, so it ends at 0.80 + 0.06 - 0.88 = -0.02,
    // just under the ground, and no feet show below the hem.
    if (Is(recipe, FigureKind::Ghost)) {
        // A sheet down to the ground hides the legs.
        builder.Part(S::kBody, rig.hips, P::Cylinder(0.4f, 0.22f, 0.88f, 18, palette.cloth),
                     At({0, 0.06f - 0.44f, 0}), kNoMask);
    }
    // The collar is a dark panel with a slightly smaller red one 0.015 in front of it, so the dark
    // one frames the red.
    if (Is(recipe, FigureKind::Vampire)) {
        builder.Part(S::kBody, rig.chest,
                     P::RoundedBox({0.5f, 0.28f, 0.03f}, 0.012f, 1, Rgb(0.12f, 0.06f, 0.1f)),
                     At({0, 0.36f, -0.12f}, {-22, 0, 0}), kNoMask);
        builder.Part(S::kBody, rig.chest,
                     P::RoundedBox({0.44f, 0.24f, 0.02f}, 0.01f, 1, Rgb(0.7f, 0.08f, 0.14f)),
                     At({0, 0.35f, -0.105f}, {-22, 0, 0}), kNoMask);
    }
    if (Is(recipe, FigureKind::Furnace)) {
        for (int side = 0; side < 2; ++side) {
            // Wide of the head and tall above it, so that they show from the front too, with
            // a glowing mouth and a puff of smoke.
            const float x = kSide[side] * 0.27f;
            // The pieces stack up on the chest bone: the pipe ends at 0.87, the trim collar sits
            // around that end, the glowing mouth lies at 0.92 and the ball of smoke at 1.02.
            builder.Part(S::kBody, rig.chest,
                         P::Cylinder(0.1f, 0.085f, 0.74f, 10, Rgb(0.22f, 0.22f, 0.26f)),
                         At({x, 0.5f, -0.15f}), kNoMask);
            builder.Part(S::kBody, rig.chest, P::Cylinder(0.095f, 0.115f, 0.07f, 10, palette.trim),
                         At({x, 0.88f, -0.15f}), kNoMask);
            builder.Part(S::kGlow, rig.chest, P::Cylinder(0.08f, 0.08f, 0.02f, 10, palette.glow),
                         At({x, 0.92f, -0.15f}), kNoMask);
            builder.Part(S::kBody, rig.chest, P::Sphere(0.09f, 8, 6, Rgb(0.55f, 0.55f, 0.58f)),
                         At({x, 1.02f, -0.15f}), kNoMask);
        }
        // A furnace's bulk of 1.25 puts the front of the chest at 0.1625. The grate is centred at
        // 0.17 and reaches 0.19, so it also shows through a warrior's or guardian's plate, which
        // ends at 0.185.
        builder.Part(S::kGlow, rig.chest,
                     P::RoundedBox({0.24f, 0.12f, 0.04f}, 0.02f, 1, palette.glow),
                     At({0, 0.04f, 0.17f}), kNoMask);
    }
    // The thick casings go over the ordinary legs built above and hide them, with a light at each
    // knee.
    if (Is(recipe, FigureKind::Strider)) {
        for (int side = 0; side < 2; ++side) {
            builder.Part(S::kBody, rig.thigh[side],
                         P::Cylinder(0.12f, 0.1f, 0.34f, 10, palette.metal), At({0, -0.18f, 0}),
                         kNoMask);
            builder.Part(S::kBody, rig.shin[side],
                         P::Cylinder(0.1f, 0.13f, 0.3f, 10, palette.metal), At({0, -0.16f, 0}),
                         kNoMask);
            builder.Part(S::kGlow, rig.shin[side], P::Sphere(0.06f, 8, 6, palette.glow),
                         At({0, 0.0f, 0.08f}), kNoMask);
        }
    }
    // The cape hangs from the chest bone behind the back, under a trim bar across the shoulders,
    // and goes on immortals of any kind.
    if (race == FigureRace::Immortal) {
        builder.Part(S::kBody, rig.chest,
                     P::RoundedBox({0.46f, 0.8f, 0.03f}, 0.012f, 1, Rgb(0.42f, 0.08f, 0.14f)),
                     At({0, -0.2f, -0.17f}, {12, 0, 0}), kNoMask);
        builder.Part(S::kBody, rig.chest,
                     P::RoundedBox({0.5f, 0.08f, 0.2f}, 0.03f, 1, palette.trim),
                     At({0, 0.22f, -0.1f}), kNoMask);
    }
    if (machine) {
        builder.Part(S::kGlow, rig.chest, P::Sphere(0.05f, 10, 8, palette.glow),
                     At({0, 0.1f, 0.13f}, {0, 0, 0}, {1, 1, 0.5f}), kNoMask);
    }
    if (race == FigureRace::Transcended) {
        for (int side = 0; side < 2; ++side) {
            builder.Part(S::kGlow, rig.forearm[side], P::Torus(0.08f, 0.012f, 14, 4, palette.glow),
                         At({0, -0.2f, 0}), kNoMask);
        }
    }

    // Rarity: a shining gem from legendary on, a ring under the feet from mythic on.
    if (recipe.rarity >= 3) {
        // The distance forward grows with the bulk, 0.168 for an ordinary guardian, so the gem
        // stays at the surface of a broader chest and is not swallowed by it.
        builder.Part(S::kGlow, rig.chest, P::Sphere(0.042f, 10, 8, palette.trim),
                     At({0, 0.2f, 0.15f * bulk}, {0, 0, 0}, {1, 1, 0.55f}), kNoMask);
    }
    if (recipe.rarity >= 4) {
        // On the root bone, so turns of the hips and spine do not tilt the ring.
        builder.Part(S::kGlow, rig.root, P::Torus(0.46f, 0.014f, 32, 4, palette.trim),
                     At({0, 0.02f, 0}), kNoMask);
    }
}

// Weapons are built in hand space: the arm hangs down local -y, forward is +z.
void BuildWeapons(Builder& builder, const Rig& rig, const FigureRecipe& recipe,
                  const Palette& palette) {
    // A weapon named by the recipe wins over the role's. Besides the meshes, this method works out
    // where the tips and the muzzle are, and the three locators at its end are added whatever the
    // weapon, so a lookup succeeds even for empty hands.
    const FigureWeapon weapon =
        recipe.weapon == FigureWeapon::Auto ? DefaultWeapon(recipe.role) : recipe.weapon;
    const int right = rig.hand[1];
    const int left = rig.hand[0];
    const vec4 steel = Rgb(0.86f, 0.89f, 0.94f);
    const vec4 wood = Rgb(0.50f, 0.32f, 0.18f);
    const vec4 grip = Rgb(0.30f, 0.20f, 0.14f);
    // From legendary on, staff and sceptre gems take the trim colour and so show the rarity; below
    // that they have the figure's own glow.
    const vec4 gem = recipe.rarity >= 3 ? palette.trim : palette.glow;
    // The hand locators sit in the palms; the weapon tips default to them.
    vec3 tipRight{0, -0.04f, 0.04f};
    vec3 tipLeft{0, -0.04f, 0.04f};
    vec3 muzzle = tipRight;
    // The muzzle is a point and the bone it belongs to, and the two must be changed together: a
    // point in the left hand's space would be wrong on the right hand.
    int muzzleBone = right;
    // A blade along +z, lowered so it rests forward and down from the fist with its flat to the
    // front: seen from ahead, as the hero screens show a figure, it is a whole blade, not an edge.
    const auto blade = [&](int hand, float length, float width) {
        const vec3 tilt{55, 0, 0};
        // All pieces of a blade are placed along this frame's +z, so the tilt alone decides how
        // the weapon is held. At 55 degrees +z points forward and mostly down.
        const glm::mat4 base = At({0, -0.04f, 0.0f}, tilt);
        builder.Part(S::kWeapon, hand, P::Cylinder(0.024f, 0.024f, 0.16f, 8, grip),
                     base * At({0, 0, 0}, {90, 0, 0}), kNoMask);
        builder.Part(S::kWeapon, hand,
                     P::RoundedBox({width * 3.2f, 0.035f, 0.045f}, 0.012f, 1, palette.trim),
                     base * At({0, 0, 0.09f}), kNoMask);
        builder.Part(S::kWeapon, hand, P::Box({width, 0.018f, length}, steel),
                     base * At({0, 0, 0.11f + length * 0.5f}), kNoMask);
        builder.Part(
            S::kWeapon, hand, P::Cone(width * 0.5f, width * 1.6f, 4, steel),
            base * At({0, 0, 0.11f + length + width * 0.8f}, {90, 0, 0}, {1.0f, 1.0f, 0.25f}),
            kNoMask);
        // The tip in hand space, after the tilt. For the sword, 0.11 + 0.62 + 0.12 = 0.85 along
        // the blade becomes about 0.74 below and 0.49 in front of the hand bone.
        return vec3(base * glm::vec4(0, 0, 0.11f + length + width * 1.6f, 1));
    };
    // The special weapons of a kind are used just while the recipe leaves the weapon open; naming
    // one, even the usual one, turns them off.
    const bool ownWeapon = recipe.weapon == FigureWeapon::Auto;
    if (ownWeapon && Is(recipe, FigureKind::Gunner)) {
        // A cannon in place of the right hand, along the forearm.
        builder.Part(S::kWeapon, right, P::Cylinder(0.085f, 0.07f, 0.36f, 12, palette.metal),
                     At({0, -0.12f, 0.02f}), kNoMask);
        builder.Part(S::kWeapon, right, P::Torus(0.075f, 0.02f, 14, 4, palette.trim),
                     At({0, -0.28f, 0.02f}), kNoMask);
        builder.Part(S::kGlow, right, P::Sphere(0.05f, 8, 6, palette.glow), At({0, -0.3f, 0.02f}),
                     kNoMask);
        tipRight = {0, -0.32f, 0.02f};
        muzzle = tipRight;
    } else if (ownWeapon && Is(recipe, FigureKind::Sniper)) {
        // A long coil rifle held forward.
        builder.Part(S::kWeapon, right, P::Cylinder(0.028f, 0.028f, 0.9f, 8, palette.metal),
                     At({0, -0.04f, 0.32f}, {90, 0, 0}), kNoMask);
        builder.Part(S::kWeapon, right, P::RoundedBox({0.07f, 0.1f, 0.3f}, 0.02f, 1, palette.hair),
                     At({0, -0.06f, 0.0f}), kNoMask);
        for (int coil = 0; coil < 3; ++coil) {
            builder.Part(S::kGlow, right, P::Torus(0.045f, 0.012f, 12, 4, palette.glow),
                         At({0, -0.04f, 0.3f + 0.12f * float(coil)}, {90, 0, 0}), kNoMask);
        }
        // The barrel is 0.9 long and centred at 0.32, so it ends at 0.77; shots start just in
        // front of that.
        tipRight = {0, -0.04f, 0.78f};
        muzzle = tipRight;
    } else if (ownWeapon && Is(recipe, FigureKind::Fencer)) {
        // A long, thin rapier behind a round guard.
        tipRight = blade(right, 0.78f, 0.045f);
        builder.Part(S::kWeapon, right, P::Sphere(0.07f, 10, 6, palette.trim),
                     At({0, -0.04f, 0.0f}, {20, 0, 0}) * At({0, 0, 0.1f}, {0, 0, 0}, {1, 1, 0.35f}),
                     kNoMask);
        muzzle = tipRight;
    }
    // These three kinds have had their weapon built above. Switching on None keeps the role's
    // default from being put into the same hand as well.
    switch (ownWeapon && (Is(recipe, FigureKind::Gunner) || Is(recipe, FigureKind::Sniper) ||
                          Is(recipe, FigureKind::Fencer))
                ? FigureWeapon::None
                : weapon) {
        // No mesh is made, and the locators keep whatever they hold: the palms, or the tips of a
        // kind's own weapon.
        case FigureWeapon::None:
        case FigureWeapon::Auto:
            break;
        case FigureWeapon::Sword:
            tipRight = blade(right, 0.62f, 0.075f);
            muzzle = tipRight;
            break;
        case FigureWeapon::Daggers:
            tipRight = blade(right, 0.26f, 0.06f);
            // Both hands get a blade and a tip of their own, while the muzzle stays with the right
            // one.
            tipLeft = blade(left, 0.26f, 0.06f);
            muzzle = tipRight;
            break;
        case FigureWeapon::Axe:
        case FigureWeapon::Hammer: {
            // A negative x tilt raises +z, so axe and hammer are held forward and up, where the
            // sword points down.
            const glm::mat4 base = At({0, -0.04f, 0.0f}, {-35, 0, 0});
            builder.Part(S::kWeapon, right, P::Cylinder(0.026f, 0.026f, 0.72f, 8, wood),
                         base * At({0, 0, 0.22f}, {90, 0, 0}), kNoMask);
            if (weapon == FigureWeapon::Hammer) {
                builder.Part(S::kWeapon, right,
                             P::RoundedBox({0.3f, 0.17f, 0.17f}, 0.04f, 2, palette.metal),
                             base * At({0, 0, 0.54f}), kNoMask);
                // Slightly larger than the hammer's head in height and depth, 0.185 against 0.17,
                // so the band shows around it.
                builder.Part(S::kWeapon, right, P::Box({0.05f, 0.185f, 0.185f}, palette.trim),
                             base * At({0, 0, 0.54f}), kNoMask);
            } else {
                builder.Part(S::kWeapon, right, P::Wedge({0.03f, 0.24f, 0.2f}, steel),
                             base * At({0, 0.1f, 0.5f}, {90, 0, 0}), kNoMask);
            }
            // The tip is taken at 0.6 along the shaft, near the middle of the head, which comes to
            // about 0.30 above and 0.49 in front of the hand bone.
            tipRight = vec3(base * glm::vec4(0, 0, 0.6f, 1));
            muzzle = tipRight;
            break;
        }
        case FigureWeapon::Spear: {
            const glm::mat4 base = At({0, -0.04f, 0.0f}, {-15, 0, 0});
            builder.Part(S::kWeapon, right, P::Cylinder(0.022f, 0.022f, 1.5f, 8, wood),
                         base * At({0, 0, 0.3f}, {90, 0, 0}), kNoMask);
            // The shaft is 1.5 long around 0.3, so it ends at 1.05. The head spans 1.05 to 1.29,
            // which is also the tip below, and the trim ring covers the joint.
            builder.Part(S::kWeapon, right, P::Cone(0.055f, 0.24f, 6, steel),
                         base * At({0, 0, 1.17f}, {90, 0, 0}), kNoMask);
            builder.Part(S::kWeapon, right, P::Cylinder(0.035f, 0.035f, 0.05f, 8, palette.trim),
                         base * At({0, 0, 1.04f}, {90, 0, 0}), kNoMask);
            tipRight = vec3(base * glm::vec4(0, 0, 1.29f, 1));
            muzzle = tipRight;
            break;
        }
        case FigureWeapon::Bow: {
            // Held upright in the left hand, its limbs curving out to the side and the string
            // outside them, so that seen from ahead it is a whole bow, not an edge.
            const vec3 grip0{0, -0.04f, 0.05f};
            // Five points from the upper end to the lower one, mirrored about the grip; the four
            // capsules below join each to the next.
            const vec3 points[5] = {grip0 + vec3(0.12f, 0.46f, 0), grip0 + vec3(0.02f, 0.24f, 0),
                                    grip0, grip0 + vec3(0.02f, -0.24f, 0),
                                    grip0 + vec3(0.12f, -0.46f, 0)};
            for (int i = 0; i < 4; ++i) {
                const vec3 from = points[i];
                const vec3 to = points[i + 1];
                // The extra 0.04 makes neighbouring capsules overlap, which closes the bends
                // between them. The bow goes in the off-hand slot, not the weapon slot.
                builder.Part(S::kOffHand, left,
                             P::Capsule(0.022f, glm::length(to - from) + 0.04f, 6, 2, wood),
                             Toward((from + to) * 0.5f, to - from), kNoMask);
            }
            builder.Part(S::kOffHand, left, P::Cylinder(0.03f, 0.03f, 0.1f, 8, palette.trim),
                         At(grip0), kNoMask);
            // The string is 0.92 long, twice 0.46, and 0.12 out, so it meets both ends of the
            // limbs.
            builder.Part(S::kOffHand, left, P::Cylinder(0.005f, 0.005f, 0.92f, 4, palette.light),
                         At(grip0 + vec3(0.12f, 0, 0)), kNoMask);
            // Arrows leave from the bow, so point and bone both move to the left hand. The right
            // hand keeps its palm as its weapon tip.
            tipLeft = grip0 + vec3(0, 0, 0.06f);
            muzzle = tipLeft;
            muzzleBone = left;
            break;
        }
        // The staff stands upright and is held below its middle. Its top is at 0.2 + 0.75 = 0.95,
        // and ring, gem, tip and muzzle share one point at 1.06; moving the shaft moves them all.
        case FigureWeapon::Staff: {
            const vec3 shaft{0, 0.2f, 0.09f};
            builder.Part(S::kWeapon, right, P::Cylinder(0.026f, 0.03f, 1.5f, 8, wood), At(shaft),
                         kNoMask);
            builder.Part(S::kWeapon, right, P::Torus(0.1f, 0.02f, 14, 4, palette.trim),
                         At(shaft + vec3(0, 0.86f, 0), {90, 0, 0}), kNoMask);
            builder.Part(S::kWeapon, right, P::Cone(0.04f, 0.1f, 6, palette.trim),
                         At(shaft + vec3(0, 0.76f, 0), {180, 0, 0}), kNoMask);
            builder.Part(S::kGlow, right, P::Sphere(0.075f, 12, 8, gem),
                         At(shaft + vec3(0, 0.86f, 0)), kNoMask);
            tipRight = shaft + vec3(0, 0.86f, 0);
            muzzle = tipRight;
            break;
        }
        case FigureWeapon::Orb: {
            // A short sceptre in the right hand, a floating orb over the left.
            const vec3 shaft{0, 0.05f, 0.09f};
            builder.Part(S::kWeapon, right, P::Cylinder(0.022f, 0.026f, 0.7f, 8, palette.light),
                         At(shaft), kNoMask);
            builder.Part(S::kWeapon, right, P::Torus(0.07f, 0.018f, 14, 4, palette.trim),
                         At(shaft + vec3(0, 0.42f, 0), {90, 0, 0}), kNoMask);
            builder.Part(S::kGlow, right, P::Sphere(0.04f, 10, 6, gem),
                         At(shaft + vec3(0, 0.42f, 0)), kNoMask);
            builder.Part(S::kGlow, left, P::Sphere(0.085f, 12, 8, palette.glow),
                         At({0, -0.1f, 0.16f}), kNoMask);
            builder.Part(S::kOffHand, left, P::Torus(0.11f, 0.012f, 16, 4, palette.trim),
                         At({0, -0.1f, 0.16f}, {70, 0, 20}), kNoMask);
            // Spells leave from the floating orb, so the muzzle follows the left tip while the
            // sceptre's head is the right one.
            tipRight = shaft + vec3(0, 0.42f, 0);
            tipLeft = {0, -0.1f, 0.16f};
            muzzle = tipLeft;
            muzzleBone = left;
            break;
        }
    }
    // The shield depends on the role and not on the weapon, so a guardian carries it even when the
    // recipe names another weapon. It is fixed to the forearm, which lets it turn with the arm and
    // not with the wrist.
    if (recipe.role == FigureRole::Guardian) {
        const int forearm = rig.forearm[0];
        builder.Part(S::kOffHand, forearm,
                     P::RoundedBox({0.46f, 0.56f, 0.06f}, 0.1f, 3, palette.cloth),
                     At({0.06f, -0.12f, 0.13f}, {0, 12, 0}), kNoMask);
        // The trim plate is 0.06 larger both ways and set 0.03 behind the cloth one, so it shows
        // as a border.
        builder.Part(S::kOffHand, forearm,
                     P::RoundedBox({0.52f, 0.62f, 0.04f}, 0.12f, 3, palette.trim),
                     At({0.06f, -0.12f, 0.1f}, {0, 12, 0}), kNoMask);
        builder.Part(S::kOffHand, forearm, P::Sphere(0.07f, 10, 8, palette.metal),
                     At({0.07f, -0.1f, 0.17f}, {0, 12, 0}, {1, 1, 0.6f}), kNoMask);
    }
    builder.Locator(L::kWeaponR, right, tipRight);
    builder.Locator(L::kWeaponL, left, tipLeft);
    builder.Locator(L::kMuzzle, muzzleBone, muzzle);
}

}  // namespace

// Names have to match exactly, including case; anything else gives no value rather than Auto. A
// new kind needs an entry and a higher array size: with a count larger than the list, the spare
// entries would match an empty name.
std::optional<FigureKind> FigureKindNamed(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, FigureKind>, 25> kNames{{
        {"Auto", FigureKind::Auto},       {"Guard", FigureKind::Guard},
        {"Fencer", FigureKind::Fencer},   {"Crowned", FigureKind::Crowned},
        {"Boar", FigureKind::Boar},       {"Hedgehog", FigureKind::Hedgehog},
        {"Bear", FigureKind::Bear},       {"Fox", FigureKind::Fox},
        {"Lion", FigureKind::Lion},       {"Wolf", FigureKind::Wolf},
        {"Gunner", FigureKind::Gunner},   {"Strider", FigureKind::Strider},
        {"Sniper", FigureKind::Sniper},   {"Furnace", FigureKind::Furnace},
        {"Prism", FigureKind::Prism},     {"Skeleton", FigureKind::Skeleton},
        {"Ghost", FigureKind::Ghost},     {"Vampire", FigureKind::Vampire},
        {"Bat", FigureKind::Bat},         {"Ghoul", FigureKind::Ghoul},
        {"Serpent", FigureKind::Serpent}, {"Fairy", FigureKind::Fairy},
        {"Angel", FigureKind::Angel},     {"Sun", FigureKind::Sun},
        {"Elf", FigureKind::Elf},
    }};
    for (const auto& [text, kind] : kNames) {
        if (text == name) return kind;
    }
    return std::nullopt;
}

// Rarities outside the table take the nearest end, so -1 gives the common colour and 9 the
// ascended one.
glm::vec4 FigureTrimColor(int rarity) {
    static constexpr std::array kTrims{
        vec4(0.70f, 0.70f, 0.74f, 1.0f),  // common
        vec4(0.30f, 0.62f, 1.00f, 1.0f),  // rare
        vec4(0.72f, 0.42f, 0.98f, 1.0f),  // elite
        vec4(1.00f, 0.76f, 0.22f, 1.0f),  // legendary
        vec4(1.00f, 0.30f, 0.32f, 1.0f),  // mythic
        vec4(0.40f, 1.00f, 0.90f, 1.0f),  // ascended
    };
    return kTrims[size_t(std::clamp(rarity, 0, int(kTrims.size()) - 1))];
}

// Gives the first bone with that name, or -1. Callers have to test for it before indexing.
int FigureModel::BoneIndex(const std::string& name) const {
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == name) return int(i);
    }
    return -1;
}

int FigureModel::LocatorIndex(const std::string& name) const {
    for (size_t i = 0; i < locators.size(); ++i) {
        if (locators[i].name == name) return int(i);
    }
    return -1;
}

// The old parts go first, so an empty replacement clears the slot. Whatever slot the new parts
// came from, they are filed under this one.
void FigureModel::ReplaceSlot(const std::string& slot, std::vector<FigurePart> replacement) {
    std::erase_if(parts, [&](const FigurePart& part) { return part.slot == slot; });
    for (FigurePart& part : replacement) {
        // Bone indices are taken as indices of this model. Taken from a beast, a tail part has
        // bone 20, which does not exist on a figure of 20 bones, so it is dropped here.
        if (part.bone < 0 || part.bone >= int(bones.size())) continue;
        part.slot = slot;
        parts.push_back(std::move(part));
    }
}

// Builds a whole figure and keeps one slot of it, so it costs as much as BuildFigure. Since
// skeletons share their bone order, the result can go straight to ReplaceSlot on another figure.
// An unknown slot gives an empty list.
std::vector<FigurePart> FigurePartsOf(const FigureRecipe& recipe, const std::string& slot) {
    FigureModel model = BuildFigure(recipe);
    std::vector<FigurePart> found;
    for (FigurePart& part : model.parts) {
        if (part.slot == slot) found.push_back(std::move(part));
    }
    return found;
}

// Joins the parts of the slots that keep accepts into one mesh. Each piece is first stamped with
// its bone, as that is the one link left to its matrix: the vertices are still in bone space, and
// without the bone matrices the limbs would lie on top of each other. An empty function throws
// when it is called.
Mesh FigureModel::MergeParts(const std::function<bool(const std::string& slot)>& keep) const {
    Mesh merged;
    for (const FigurePart& part : parts) {
        if (!keep(part.slot)) continue;
        // A copy, because the model is const and its own parts must stay unstamped.
        Mesh piece = part.mesh;
        piece.SetBone(part.bone);
        merged.Append(piece);
    }
    return merged;
}

// The order counts: the scope has to exist before the first primitive is made and lasts to the
// end, bones come before parts, which store their indices, and the height is measured once
// everything is in place.
FigureModel BuildFigure(const FigureRecipe& recipe, float detail) {
    const Primitives::DetailScope scope(detail);
    FigureModel model;
    Builder builder(model);
    const Palette palette = MakePalette(recipe);
    const Rig rig = BuildBones(builder, recipe);
    BuildHead(builder, rig, recipe, palette);
    BuildBody(builder, rig, recipe, palette);
    BuildWeapons(builder, rig, recipe, palette);
    // The head bone is at 1.38, so this point is 2.0 above the ground in the rest pose, whatever
    // the figure wears on its head.
    builder.Locator(L::kTop, rig.head, {0, 0.62f, 0});
    builder.Locator(L::kHit, rig.chest, {0, 0.08f, 0.1f});
    builder.Locator(L::kHandL, rig.hand[0], {0, -0.04f, 0.02f});
    builder.Locator(L::kHandR, rig.hand[1], {0, -0.04f, 0.02f});
    builder.Locator(L::kExtra, rig.chest, {0, 0.1f, -0.3f});
    builder.Locator(L::kFeet, rig.root, {0, 0, 0});
    // Low-poly shading: every part gets flat faces but the head, which reads better round.
    for (FigurePart& part : model.parts) {
        // The head's hair, face and glow stay smooth; hoods, helmets, hats and crowns are in the
        // body slot on the same bone and do get flat faces.
        if (part.bone != rig.head || part.slot == S::kBody) part.mesh.Flatten();
    }
    // No pose and no root transform: the height is that of the rest pose, standing on y 0.
    const auto palette0 = FigurePalette(model, nullptr, glm::mat4(1.0f));
    Bounds3D bounds;
    for (const FigurePart& part : model.parts) {
        // Part bounds are in bone space, so each box is moved by its bone's matrix before it is
        // added. Hats, wings and weapons count towards the height as well.
        bounds.Add(part.mesh.Bounds().Transformed(palette0[size_t(part.bone)]));
    }
    model.height = bounds.max.y;
    return model;
}

// Gives one matrix for each bone, taking bone space to the space of root. There is no inverse rest
// matrix in it, because part meshes are stored relative to their bones. Without a pose the result
// is the rest pose.
std::vector<glm::mat4> FigurePalette(const FigureModel& model, const FigurePose* pose,
                                     const glm::mat4& root) {
    std::vector<glm::mat4> world(model.bones.size());
    for (size_t i = 0; i < model.bones.size(); ++i) {
        const FigureBone& bone = model.bones[i];
        glm::quat rotation = bone.rotation;
        vec3 position = bone.position;
        if (pose) {
            // The pose turns the bone within its rest rotation, so an arm keeps its slight outward
            // roll. A pose with fewer rotations than bones leaves the remaining bones at rest.
            if (i < pose->rotations.size()) rotation = rotation * pose->rotations[i];
            // The offset is added to the root bone alone and reaches the others through their
            // parents.
            if (bone.parent < 0) position += pose->rootOffset;
        }
        // Relies on the parent having been worked out earlier in this same loop, which holds as
        // long as parents come before children in the list.
        const glm::mat4 parent = bone.parent < 0 ? root : world[size_t(bone.parent)];
        world[i] = parent * glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    }
    return world;
}

glm::vec3 FigureLocatorPosition(const FigureModel& model, const std::vector<glm::mat4>& palette,
                                const std::string& locator) {
    const int index = model.LocatorIndex(locator);
    // An unknown locator falls back to the position of the first bone, the root, and to the origin
    // when there are no matrices at all.
    if (index < 0) return vec3(palette.empty() ? glm::vec4(0) : palette.front()[3]);
    const FigureLocator& entry = model.locators[size_t(index)];
    // The matrices must come from FigurePalette for this same model; with too few of them, at()
    // throws.
    return vec3(palette.at(size_t(entry.bone)) * glm::vec4(entry.offset, 1.0f));
}

// Works out a pose from nothing but its arguments, so the same time gives the same pose. Idle and
// Run repeat for as long as time grows, while the other motions take time as progress from 0 to 1
// and hold their last pose beyond it.
FigurePose PoseFigure(const FigureModel& model, FigureRole role, FigureMotion motion, float time) {
    // How far the hips drop to bring a figure lying on its back down to the ground.
    constexpr float kLyingDrop = 0.66f;
    FigurePose pose;
    pose.rotations.assign(model.bones.size(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const auto turn = [&](const char* bone, const vec3& degrees) {
        const int index = model.BoneIndex(bone);
        // Turns add up within one call, so a stance and a movement can both act on the same bone.
        // A bone the model does not have, such as the tail of a human, is skipped.
        if (index >= 0) pose.rotations[size_t(index)] *= glm::quat(glm::radians(degrees));
    };
    const float tau = glm::two_pi<float>();
    const bool ranged = role == FigureRole::Archer;
    const bool caster = role == FigureRole::Mage || role == FigureRole::Healer;
    // Everyone holds their weapon a little forward.
    const auto stance = [&] {
        // A negative x turn brings a hanging arm or leg forward and up; a positive one on the
        // spine leans it forward.
        turn(B::kForearmR, {-42, 0, 0});
        // An archer's left arm is bent further, as it holds the bow; a guardian's left arm is also
        // raised for the shield.
        turn(B::kForearmL, {ranged ? -35.0f : -18.0f, 0, 0});
        if (role == FigureRole::Guardian) turn(B::kArmL, {-20, 0, 0});
    };
    switch (motion) {
        case FigureMotion::Idle: {
            // One breath takes 2 units of time. The head sways and the tail swings at other rates,
            // so the whole does not visibly repeat with each breath.
            const float breath = std::sin(time * tau * 0.5f);
            stance();
            turn(B::kChest, {breath * 2.0f, 0, 0});
            // The head tips against the chest, which keeps the gaze about level as the chest
            // moves.
            turn(B::kHead, {-breath * 2.5f, std::sin(time * tau * 0.17f) * 6.0f, 0});
            turn(B::kArmL, {breath * 3.0f, 0, breath * 2.0f});
            turn(B::kArmR, {-breath * 3.0f, 0, -breath * 2.0f});
            turn(B::kTail, {breath * 8.0f, std::sin(time * tau * 0.4f) * 20.0f, 0});
            pose.rootOffset.y = breath * 0.008f;
            break;
        }
        case FigureMotion::Run: {
            // At 1.6 strides for each unit of time, left and right legs swing opposite to each
            // other, and each arm opposite to the leg on its side.
            const float phase = time * tau * 1.6f;
            const float swing = std::sin(phase);
            turn(B::kSpine, {10, swing * 6.0f, 0});
            turn(B::kHead, {-8, 0, 0});
            turn(B::kThighL, {-swing * 38.0f, 0, 0});
            turn(B::kThighR, {swing * 38.0f, 0, 0});
            // Knees bend as the leg swings back and lifts.
            turn(B::kShinL, {std::max(0.0f, std::sin(phase + 1.2f)) * 60.0f + 8.0f, 0, 0});
            // Each knee bends during its own half of the stride, from 8 up to 68 degrees; the 8
            // keep the leg from ever going quite straight.
            turn(B::kShinR, {std::max(0.0f, -std::sin(phase + 1.2f)) * 60.0f + 8.0f, 0, 0});
            turn(B::kArmL, {swing * 34.0f, 0, 0});
            turn(B::kArmR, {-swing * 34.0f, 0, 0});
            turn(B::kForearmL, {-55, 0, 0});
            turn(B::kForearmR, {-55, 0, 0});
            turn(B::kTail, {20, swing * 25.0f, 0});
            // The absolute value gives two bounces for each stride. The body is highest, at 0.04,
            // as the legs pass each other and lowest, at -0.02, when they are furthest apart.
            pose.rootOffset.y = std::abs(std::cos(phase)) * 0.06f - 0.02f;
            break;
        }
        case FigureMotion::Attack: {
            const float t = std::clamp(time, 0.0f, 1.0f);
            if (ranged) {
                // A rising step times a falling one makes a raise, a hold and a release: 0.5 at t
                // 0.2, full from 0.4 to 0.75, back to 0 at 1. Casting uses the same shape.
                const float draw =
                    glm::smoothstep(0.0f, 0.4f, t) * (1.0f - glm::smoothstep(0.75f, 1.0f, t));
                turn(B::kSpine, {0, -draw * 25.0f, 0});
                turn(B::kArmL, {-draw * 85.0f, 0, draw * 10.0f});
                turn(B::kArmR, {-draw * 85.0f, 0, -draw * 10.0f});
                turn(B::kForearmR, {-draw * 70.0f, 0, 0});
                // The spine turns 25 degrees to the side with the draw; the head turns 20 back so
                // that it keeps facing the target.
                turn(B::kHead, {0, draw * 20.0f, 0});
                break;
            }
            if (caster) {
                const float lift =
                    glm::smoothstep(0.0f, 0.35f, t) * (1.0f - glm::smoothstep(0.7f, 1.0f, t));
                const float push =
                    glm::smoothstep(0.35f, 0.5f, t) * (1.0f - glm::smoothstep(0.7f, 1.0f, t));
                // The right arm first goes up to 130 degrees, then the push takes 50 off again,
                // leaving it stretched forward at 80 while the left arm comes up.
                turn(B::kArmR, {-lift * 130.0f + push * 50.0f, 0, 0});
                turn(B::kArmL, {-push * 70.0f, 0, 0});
                turn(B::kSpine, {push * 10.0f - lift * 6.0f, 0, 0});
                break;
            }
            // Melee: wind up over the shoulder, strike down and across, recover.
            const float windUp = glm::smoothstep(0.0f, 0.35f, t);
            const float strike = glm::smoothstep(0.35f, 0.5f, t);
            const float recover = glm::smoothstep(0.6f, 1.0f, t);
            // At t 0.35 this is 160, the arm up over the shoulder; at 0.5 it is 160 - 200 = -40,
            // and from 0.6 on the recovery brings it to 0.
            const float raise = (windUp * 160.0f - strike * 200.0f) * (1.0f - recover);
            // The follow-through adds 20, so at the end of the strike the arm stands at 40 - 20 =
            // 20 degrees, just behind the hip.
            turn(B::kArmR, {-raise - strike * (1.0f - recover) * 20.0f, 0, 0});
            turn(B::kForearmR, {-30.0f * (1.0f - strike), 0, 0});
            // The torso leans back 8 degrees and twists 20 one way in the wind-up, then goes to 8
            // forward and 20 the other way with the strike.
            turn(B::kSpine, {(strike * 16.0f - windUp * 8.0f) * (1.0f - recover),
                             (windUp * 20.0f - strike * 40.0f) * (1.0f - recover), 0});
            turn(B::kThighL, {-strike * 25.0f * (1.0f - recover), 0, 0});
            turn(B::kShinL, {strike * 20.0f * (1.0f - recover), 0, 0});
            if (role == FigureRole::Assassin) {
                // The left dagger follows the right arm at four fifths of its swing.
                turn(B::kArmL, {-raise * 0.8f, 0, 0});
            }
            break;
        }
        case FigureMotion::Cast: {
            const float t = std::clamp(time, 0.0f, 1.0f);
            // Arms and body rise until 0.4, stay up until 0.8 and are back at rest at 1.
            const float lift =
                glm::smoothstep(0.0f, 0.4f, t) * (1.0f - glm::smoothstep(0.8f, 1.0f, t));
            turn(B::kArmL, {-lift * 150.0f, 0, lift * 25.0f});
            turn(B::kArmR, {-lift * 150.0f, 0, -lift * 25.0f});
            turn(B::kSpine, {-lift * 12.0f, 0, 0});
            turn(B::kHead, {-lift * 15.0f, 0, 0});
            pose.rootOffset.y = lift * 0.12f;
            break;
        }
        case FigureMotion::Hit: {
            const float t = std::clamp(time, 0.0f, 1.0f);
            // Half a sine wave over the first 0.3, weakened by the time passed: at t 0.15 it is
            // 0.85, which throws the spine back by 18.7 degrees. After 0.3 it is zero and the
            // stance alone remains.
            const float recoil = std::sin(std::min(t / 0.3f, 1.0f) * glm::pi<float>()) * (1.0f - t);
            stance();
            turn(B::kSpine, {-recoil * 22.0f, 0, 0});
            turn(B::kHead, {-recoil * 15.0f, 0, 0});
            turn(B::kArmL, {recoil * 20.0f, 0, recoil * 15.0f});
            turn(B::kArmR, {recoil * 20.0f, 0, -recoil * 15.0f});
            break;
        }
        case FigureMotion::Die: {
            const float t = std::clamp(time, 0.0f, 1.0f);
            const float fall = glm::smoothstep(0.15f, 0.85f, t);
            // The knees give from 0 to 0.3 and the fall runs from 0.15 to 0.85, so the two
            // overlap.
            const float buckle = glm::smoothstep(0.0f, 0.3f, t);
            // The body falls on its back around the hips; the root stays on the ground.
            turn(B::kHips, {-fall * 86.0f, 0, 0});
            // Terms times 1 - fall fade out as the body goes down, and terms times fall take over,
            // so the bend of the knees passes smoothly into the lying pose. In the end the hips
            // are at 0.80 - 0.66 = 0.14 above the ground.
            turn(B::kSpine, {buckle * 18.0f * (1.0f - fall), 0, 0});
            turn(B::kThighL, {-buckle * 30.0f * (1.0f - fall) - fall * 10.0f, 0, 0});
            turn(B::kShinL, {buckle * 50.0f * (1.0f - fall) + fall * 15.0f, 0, 0});
            turn(B::kThighR, {-fall * 5.0f, 0, 0});
            turn(B::kArmL, {fall * 10.0f, 0, fall * 50.0f});
            turn(B::kArmR, {fall * 10.0f, 0, -fall * 50.0f});
            turn(B::kHead, {-fall * 10.0f, fall * 30.0f, 0});
            // Sink as the knees give, then down to lie on the back.
            pose.rootOffset.y = -buckle * 0.12f * (1.0f - fall) - fall * kLyingDrop;
            break;
        }
    }
    return pose;
}

}  // namespace Velkar::Engine
