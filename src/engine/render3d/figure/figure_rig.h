#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/render3d/figure/figure.h"
#include "engine/scene/component.h"

namespace Velkar::Engine {

class Material;
class Node;
class SkinnedMeshRenderer;

// Dye channels of a figure's vertex mask, as the skin shader names them.
enum class FigureDye { Eyes, Skin, Hair };

// A figure in the scene: bone nodes named after the figure's bones (clips drive them by name),
// locator nodes under them, and two skinned renderers, "Body" lit and "Glow" unlit, plus a soft
// shadow. It sits on the figure's top node, which stands at the figure's feet facing +z.
class FigureRig : public Component {
public:
    VELKAR_CLONE(FigureRig)

    // A new figure tree, not yet in any scene.
    static std::shared_ptr<Node> Spawn(const FigureRecipe& recipe, std::string name = "Figure");

    const FigureRecipe& Recipe() const { return recipe; }
    // The skeleton: bones, locators and height. It keeps no part meshes: those live merged in
    // the two renderers, and a change of dress builds them again from the recipe.
    const FigureModel& Model() const { return *model; }
    // Null when there is no such bone or locator.
    std::shared_ptr<Node> Bone(const std::string& name) const;
    std::shared_ptr<Node> Locator(const std::string& name) const;
    const std::vector<std::shared_ptr<Node>>& Bones() const { return bones; }

    // Poses the bones: their rest rotation times the pose's, the root moved by its offset.
    void ApplyPose(const FigurePose& pose);
    void ResetPose();
    // One of the quick procedural motions at `time` seconds.
    void Pose(FigureMotion motion, float time);

    // Replaces the meshes of a part slot (a skin's weapon, head or body) and redraws.
    void ReplaceSlot(const std::string& slot, std::vector<FigurePart> parts);
    // Several slots at once, with one rebuild: dressing a whole skin.
    struct SlotParts {
        std::string slot;
        std::shared_ptr<const std::vector<FigurePart>> parts;
    };
    void ReplaceSlots(std::vector<SlotParts> replaced);
    // Pours `color` over the parts marked with that dye; the body gets a material of its own.
    void SetDye(FigureDye dye, const glm::vec4& color);
    // Draws the parts of each of `slots` with a renderer of its own, named after the slot and
    // holding a material of its own, so that a dressed part is shaded apart from the body.
    // The rest stays in "Body" and "Glow". A slot split before stays split.
    void SplitSlots(const std::vector<std::string>& slots);
    // The renderer's material by its name: "Body", "Glow" or a split slot; null for any other.
    std::shared_ptr<Material> GetMaterial(const std::string& name) const;
    // The same renderer's material, made its own first (for "Body" and "Glow" a copy of the
    // shared one); null for an unknown name.
    std::shared_ptr<Material> OwnMaterial(const std::string& name);

    void OnCloned(const CloneMap& map) override;

protected:
    void OnDestroy() override;

private:
    // The figure built from the recipe at `detail` with every replaced slot put on.
    FigureModel Dressed(float detail) const;
    // Merges the parts of `dressed` into the renderers, and those of its coarser copy `far` into
    // their far meshes.
    void Merge(const FigureModel& dressed, const FigureModel& far);
    bool IsSplit(const std::string& slot) const;
    SkinnedMeshRenderer* RendererOf(const std::string& name) const;

    FigureRecipe recipe;
    // Shared by copies; holds no part meshes.
    std::shared_ptr<const FigureModel> model;
    // The slots replaced since the figure was built, oldest first, one entry a slot; copies of
    // the figure share them.
    std::vector<SlotParts> dress;
    std::vector<std::shared_ptr<Node>> bones;
    std::vector<std::shared_ptr<Node>> locators;
    std::shared_ptr<SkinnedMeshRenderer> body;
    std::shared_ptr<SkinnedMeshRenderer> glow;
    struct SplitRenderer {
        std::string slot;
        std::shared_ptr<SkinnedMeshRenderer> renderer;
    };
    std::vector<SplitRenderer> split;
};

// Materials every figure starts with; tint a figure through its own copies (SetDye, GetMaterial
// then OwnMaterial on its renderer).
std::shared_ptr<Material> FigureBodyMaterial();
std::shared_ptr<Material> FigureGlowMaterial();
std::shared_ptr<Material> FigureShadowMaterial();

}  // namespace Velkar::Engine
