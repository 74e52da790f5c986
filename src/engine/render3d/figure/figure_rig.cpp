/*
 * Builds a figure's node tree from a recipe and keeps it posed, dressed and dyed. Spawn turns the
 * bones and locators into nodes, then Merge folds the parts into a few skinned meshes that share
 * those bones, each with a coarser far copy. Only the skeleton is kept afterwards, so a later
 * change of slots builds the figure again from the recipe, lays the stored dress over it and
 * merges once more. Posing moves only the bone nodes and leaves the meshes alone.
 */
#include "engine/render3d/figure/figure_rig.h"

#include <algorithm>

#include "engine/render3d/material.h"
#include "engine/render3d/primitives.h"
#include "engine/render3d/scene/collider3d.h"
#include "engine/render3d/scene/mesh_renderer.h"
#include "engine/scene/node.h"

namespace Velkar::Engine {
namespace {

// This and the glow name below are looked up by RendererOf before the split slots, so SplitSlots
// refuses both as names for a new renderer.
constexpr const char* kBodyRenderer = "Body";
constexpr const char* kGlowRenderer = "Glow";
constexpr const char* kShadowNode = "Shadow";
constexpr float kShadowRadius = 0.5f;
// A figure drawn shorter than this many pixels (a fighter on the battlefield, not a hero on
// show) is drawn from a copy with seven tenths of the facets on its curves: finer ones cannot
// show there, and the renderer pays for every one.
constexpr float kFarFigurePixels = 150.0f;
constexpr float kFarDetail = 0.7f;

bool IsGlow(const std::string& slot) {
    return slot == FigureSlot::kGlow;
}

// The figure without its part meshes: what the rig keeps once they are merged.
std::shared_ptr<const FigureModel> Skeleton(FigureModel built) {
    built.parts.clear();
    built.parts.shrink_to_fit();
    return std::make_shared<const FigureModel>(std::move(built));
}

}  // namespace

// The static is built on the first call and then handed to every caller, so a change made through
// this pointer shows on each figure still using it.
std::shared_ptr<Material> FigureBodyMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto made = MakeLitMaterial("figure");
        made->EnableKeyword(MaterialKeyword::kRim);
        made->SetColor(MaterialProperty::kRimColor, {0.9f, 0.95f, 1.0f, 0.3f});
        return made;
    }();
    return material;
}

std::shared_ptr<Material> FigureGlowMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto made = MakeLitMaterial("figure glow");
        made->EnableKeyword(MaterialKeyword::kUnlit);
        return made;
    }();
    return material;
}

std::shared_ptr<Material> FigureShadowMaterial() {
    static const std::shared_ptr<Material> material = MakeUnlitFadeMaterial("figure shadow");
    return material;
}

std::shared_ptr<Node> FigureRig::Spawn(const FigureRecipe& recipe, std::string name) {
    auto top = Make<Node>(std::move(name));
    auto rig = top->Add<FigureRig>();
    rig->recipe = recipe;
    FigureModel built = BuildFigure(recipe);
    const FigureModel* model = &built;
    // Parents stand before their children in the list, so the parent node already exists here. The
    // nodes keep the model's order, because merged vertices and poses refer to bones by index.
    for (const FigureBone& bone : model->bones) {
        auto node = Make<Node>(bone.name);
        node->SetLocalPosition(bone.position);
        node->SetLocalRotation(bone.rotation);
        Node* parent = bone.parent < 0 ? top.get() : rig->bones[size_t(bone.parent)].get();
        parent->AddChild(node);
        rig->bones.push_back(std::move(node));
    }
    for (const FigureLocator& locator : model->locators) {
        auto node = rig->bones[size_t(locator.bone)]->CreateChild(locator.name);
        node->SetLocalPosition(locator.offset);
        rig->locators.push_back(std::move(node));
    }

    auto shadow = top->CreateChild(kShadowNode);
    // Raised a little so the disc does not flicker against ground level with the figure's feet.
    shadow->SetLocalPosition({0, 0.01f, 0});
    shadow->Add<MeshRenderer>(
        std::make_shared<Mesh>(Primitives::Disc(kShadowRadius, 20, {0, 0, 0, 0.42f}, {0, 0, 0, 0})),
        FigureShadowMaterial());
    // Both renderers start without a mesh. Merge fills them, so they must exist before it runs.
    rig->body = top->CreateChild(kBodyRenderer)
                    ->Add<SkinnedMeshRenderer>(nullptr, FigureBodyMaterial(), rig->bones);
    rig->glow = top->CreateChild(kGlowRenderer)
                    ->Add<SkinnedMeshRenderer>(nullptr, FigureGlowMaterial(), rig->bones);
    rig->Merge(built, BuildFigure(recipe, kFarDetail));
    // Has to follow Merge, which still reads the part meshes that Skeleton throws away.
    rig->model = Skeleton(std::move(built));

    // Taps find the figure by a box around its body.
    auto collider = top->Add<Collider3D>();
    collider->size = {0.8f, rig->model->height, 0.6f};
    // The centre sits at half the height so the box starts at the feet: a figure 1.8 tall gets a
    // centre at 0.9.
    collider->center = {0, rig->model->height * 0.5f, 0};
    return top;
}

// Shares the parts out so that each is drawn by one renderer: glow parts by the glow, a split slot
// by its own, everything else by the body. The far limit is given in pixels per world unit: a
// figure 2 units tall gives 150 / 2 = 75. The floor of 0.1 keeps a zero height from dividing by
// zero.
void FigureRig::Merge(const FigureModel& dressed, const FigureModel& far) {
    const float unitPixels = kFarFigurePixels / std::max(dressed.height, 0.1f);
    const auto place = [&](SkinnedMeshRenderer& renderer, const auto& keep) {
        renderer.SetMesh(std::make_shared<Mesh>(dressed.MergeParts(keep)));
        renderer.SetFarMesh(std::make_shared<Mesh>(far.MergeParts(keep)), unitPixels);
    };
    place(*body, [this](const auto& s) { return !IsGlow(s) && !IsSplit(s); });
    place(*glow, IsGlow);
    for (const SplitRenderer& part : split) {
        place(*part.renderer, [&part](const auto& s) { return s == part.slot; });
    }
}

bool FigureRig::IsSplit(const std::string& slot) const {
    return std::ranges::any_of(split, [&](const SplitRenderer& part) { return part.slot == slot; });
}

// Null for a slot that has not been split off, such as "Hair" while the body still draws it.
SkinnedMeshRenderer* FigureRig::RendererOf(const std::string& name) const {
    if (name == kBodyRenderer) return body.get();
    if (name == kGlowRenderer) return glow.get();
    for (const SplitRenderer& part : split) {
        if (part.slot == name) return part.renderer.get();
    }
    return nullptr;
}

FigureModel FigureRig::Dressed(float detail) const {
    FigureModel dressed = BuildFigure(recipe, detail);
    // A skin's parts come as they were made, at full detail.
    for (const SlotParts& worn : dress) dressed.ReplaceSlot(worn.slot, *worn.parts);
    return dressed;
}

// Gives each named slot its own renderer and material. A name repeated in the list is skipped,
// since the first one already counts as split.
void FigureRig::SplitSlots(const std::vector<std::string>& slots) {
    bool added = false;
    for (const std::string& slot : slots) {
        if (IsSplit(slot) || slot == kBodyRenderer || IsGlow(slot)) continue;
        Node* top = GetNode();
        auto node = top ? top->CreateChild(slot) : Make<Node>(slot);
        split.push_back(
            {slot, node->Add<SkinnedMeshRenderer>(nullptr, FigureBodyMaterial()->Clone(), bones)});
        added = true;
    }
    // One merge after the loop fills the new renderers and takes their parts out of the body mesh;
    // without it those parts would stay in the body.
    if (added) Merge(Dressed(1.0f), Dressed(kFarDetail));
}

std::shared_ptr<Node> FigureRig::Bone(const std::string& name) const {
    for (const auto& bone : bones) {
        if (bone->Name() == name) return bone;
    }
    return nullptr;
}

std::shared_ptr<Node> FigureRig::Locator(const std::string& name) const {
    for (const auto& locator : locators) {
        if (locator->Name() == name) return locator;
    }
    return nullptr;
}

// Sets every bone from its rest placement, not from where it stands now, so repeated calls do not
// add up. Bones beyond the end of the pose's rotations get no turn, and only the root takes the
// offset.
void FigureRig::ApplyPose(const FigurePose& pose) {
    for (size_t i = 0; i < bones.size() && i < model->bones.size(); ++i) {
        const FigureBone& rest = model->bones[i];
        const glm::quat turn =
            i < pose.rotations.size() ? pose.rotations[i] : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        bones[i]->SetLocalRotation(rest.rotation * turn);
        bones[i]->SetLocalPosition(rest.parent < 0 ? rest.position + pose.rootOffset
                                                   : rest.position);
    }
}

void FigureRig::ResetPose() {
    // An empty pose has no rotations and a zero offset, which puts every bone back at rest.
    ApplyPose(FigurePose{});
}

void FigureRig::Pose(FigureMotion motion, float time) {
    ApplyPose(PoseFigure(*model, recipe.role, motion, time));
}

void FigureRig::ReplaceSlot(const std::string& slot, std::vector<FigurePart> parts) {
    ReplaceSlots({{slot, std::make_shared<const std::vector<FigurePart>>(std::move(parts))}});
}

// Changing several slots in one call costs a single rebuild and merge, where separate calls would
// pay for each.
void FigureRig::ReplaceSlots(std::vector<SlotParts> replaced) {
    if (replaced.empty()) return;
    for (SlotParts& slot : replaced) {
        // Keeps one entry per slot, so the latest replacement wins, even when one call names a
        // slot twice.
        std::erase_if(dress, [&](const SlotParts& worn) { return worn.slot == slot.slot; });
        // A null list becomes an empty one, which leaves the slot bare and lets Dressed
        // dereference it.
        if (!slot.parts) slot.parts = std::make_shared<const std::vector<FigurePart>>();
        dress.push_back(std::move(slot));
    }
    // The parts are built again from the recipe, which always gives the same figure, and
    // dropped once merged: a figure that is never dressed again carries only its meshes.
    Merge(Dressed(1.0f), Dressed(kFarDetail));
}

void FigureRig::SetDye(FigureDye dye, const glm::vec4& color) {
    // Dyes go on the body renderer's own material, not on the static one that figures share.
    const auto& material = body->OwnMaterial();
    switch (dye) {
        case FigureDye::Eyes:
            material->EnableKeyword(MaterialKeyword::kRedFill);
            material->SetColor(MaterialProperty::kMaskFillColorRed, color);
            break;
        case FigureDye::Skin:
            material->EnableKeyword(MaterialKeyword::kGreenFill);
            material->SetColor(MaterialProperty::kMaskFillColorGreen, color);
            break;
        case FigureDye::Hair:
            material->EnableKeyword(MaterialKeyword::kBlueFill);
            material->SetColor(MaterialProperty::kMaskFillColorBlue, color);
            break;
    }
}

std::shared_ptr<Material> FigureRig::GetMaterial(const std::string& name) const {
    const SkinnedMeshRenderer* renderer = RendererOf(name);
    return renderer ? renderer->SharedMaterial() : nullptr;
}

std::shared_ptr<Material> FigureRig::OwnMaterial(const std::string& name) {
    SkinnedMeshRenderer* renderer = RendererOf(name);
    return renderer ? renderer->OwnMaterial() : nullptr;
}

// Points the copied references at the clone's own nodes and renderers; otherwise posing the clone
// would move the original.
void FigureRig::OnCloned(const CloneMap& map) {
    for (auto& bone : bones) map.Remap(bone);
    for (auto& locator : locators) map.Remap(locator);
    map.Remap(body);
    map.Remap(glow);
    for (SplitRenderer& part : split) map.Remap(part.renderer);
}

// Drops the rig's shared references so that it does not keep nodes and renderers alive. Merge and
// SetDye need the body renderer and must not be called after this.
void FigureRig::OnDestroy() {
    bones.clear();
    locators.clear();
    body.reset();
    glow.reset();
    split.clear();
}

}  // namespace Velkar::Engine
