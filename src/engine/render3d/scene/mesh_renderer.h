#pragma once

#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render3d/mesh.h"
#include "engine/scene/component.h"

namespace Velkar::Engine {

class Material;
class Node;
struct DrawItem3D;

// Draws one mesh with one material at its node. Copies share the mesh and the material, so
// tinting the shared material tints every copy; Material() gives this renderer its own.
class MeshRenderer : public Component {
public:
    VELKAR_CLONE(MeshRenderer)

    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, std::shared_ptr<Material> material);

    const MeshPtr& GetMesh() const { return mesh; }
    void SetMesh(MeshPtr value) { mesh = std::move(value); }
    // A coarser copy of the mesh, drawn instead where a unit of the world at the renderer spans
    // fewer than `unitPixels` pixels of the target: finer facets than that cannot show.
    void SetFarMesh(MeshPtr value, float unitPixels);
    const MeshPtr& GetFarMesh() const { return farMesh; }
    // The mesh drawn where a unit of the world spans `unitPixels` pixels.
    const Mesh* MeshAt(float unitPixels) const;
    const std::shared_ptr<Material>& SharedMaterial() const { return material; }
    void SetSharedMaterial(std::shared_ptr<Material> value);
    // This renderer's own material, copied from the shared one the first time it is asked for.
    const std::shared_ptr<Material>& OwnMaterial();

    // Multiplies the material's colour for this renderer alone: fades without a material copy.
    glm::vec4 tint{1.0f};

    // The mesh's box in the world, for culling and picking.
    virtual Bounds3D WorldBounds() const;
    // Adds what this renderer draws where a unit of the world at it spans `unitPixels` pixels;
    // palettes must stay put until the draw is over.
    virtual void Collect(std::vector<DrawItem3D>& items, float unitPixels = kUnmeasured);

    // A size no far mesh is drawn at.
    static constexpr float kUnmeasured = 1e30f;

protected:
    MeshPtr mesh;
    MeshPtr farMesh;
    float farUnitPixels = 0;
    std::shared_ptr<Material> material;
    bool ownsMaterial = false;
};

// A mesh whose vertices follow bones: each vertex names a bone, and that bone's world matrix
// (times its bind pose, when given) places it. The figure kit builds its parts in bone space,
// so its bind poses are all identity and are left out.
class SkinnedMeshRenderer : public MeshRenderer {
public:
    VELKAR_CLONE(SkinnedMeshRenderer)

    SkinnedMeshRenderer() = default;
    SkinnedMeshRenderer(MeshPtr mesh, std::shared_ptr<Material> material,
                        std::vector<std::shared_ptr<Node>> bones);

    const std::vector<std::shared_ptr<Node>>& Bones() const { return bones; }
    void SetBones(std::vector<std::shared_ptr<Node>> value) { bones = std::move(value); }
    // World-from-bind inverse per bone; empty means the mesh is already in bone space.
    std::vector<glm::mat4> bindPoses;

    Bounds3D WorldBounds() const override;
    void Collect(std::vector<DrawItem3D>& items, float unitPixels = kUnmeasured) override;
    void OnCloned(const CloneMap& map) override;

protected:
    void OnDestroy() override;

private:
    // The box of each bone's vertices in that bone's space, kept for the mesh it was made from.
    const std::vector<Bounds3D>& BoneBounds() const;

    std::vector<std::shared_ptr<Node>> bones;
    std::vector<glm::mat4> palette;
    mutable std::vector<Bounds3D> boneBounds;
    mutable const Mesh* boundsMesh = nullptr;
    mutable uint64_t boundsVersion = 0;
};

}  // namespace Velkar::Engine
