#include "engine/render3d/scene/mesh_renderer.h"

#include "engine/render3d/material.h"
#include "engine/render3d/renderer3d.h"
#include "engine/render3d/shaders.h"
#include "engine/scene/node.h"

namespace Velkar::Engine {

MeshRenderer::MeshRenderer(MeshPtr mesh, std::shared_ptr<Material> material)
    : mesh(std::move(mesh)), material(std::move(material)) {}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> value) {
    material = std::move(value);
    ownsMaterial = false;
}

const std::shared_ptr<Material>& MeshRenderer::OwnMaterial() {
    if (!ownsMaterial && material) {
        material = material->Clone();
        ownsMaterial = true;
    }
    return material;
}

Bounds3D MeshRenderer::WorldBounds() const {
    if (!mesh || !GetNode()) return {};
    return mesh->Bounds().Transformed(GetNode()->WorldMatrix());
}

void MeshRenderer::Collect(std::vector<DrawItem3D>& items) {
    if (!mesh || !material || !GetNode()) return;
    items.push_back({mesh.get(), material.get(), GetNode()->WorldMatrix()});
}

SkinnedMeshRenderer::SkinnedMeshRenderer(MeshPtr mesh, std::shared_ptr<Material> material,
                                         std::vector<std::shared_ptr<Node>> bones)
    : MeshRenderer(std::move(mesh), std::move(material)), bones(std::move(bones)) {}

Bounds3D SkinnedMeshRenderer::WorldBounds() const {
    Bounds3D bounds;
    // Bone positions, padded: good enough to aim a camera or a pick at.
    for (const auto& bone : bones) {
        if (bone) bounds.Add(bone->WorldPosition());
    }
    if (bounds.empty) return MeshRenderer::WorldBounds();
    bounds.min -= glm::vec3(0.3f);
    bounds.max += glm::vec3(0.3f);
    return bounds;
}

void SkinnedMeshRenderer::Collect(std::vector<DrawItem3D>& items) {
    if (!mesh || !material || !GetNode()) return;
    if (bones.empty()) {
        MeshRenderer::Collect(items);
        return;
    }
    const size_t count = std::min<size_t>(bones.size(), Shaders3D::kMaxBones);
    palette.resize(count);
    for (size_t i = 0; i < count; ++i) {
        // A bone that is gone leaves its vertices with the renderer's own node.
        palette[i] = bones[i] ? bones[i]->WorldMatrix() : GetNode()->WorldMatrix();
        if (i < bindPoses.size()) palette[i] *= bindPoses[i];
    }
    items.push_back({mesh.get(), material.get(), GetNode()->WorldMatrix(), palette});
}

void SkinnedMeshRenderer::OnCloned(const CloneMap& map) {
    for (auto& bone : bones) map.Remap(bone);
    palette.clear();
}

void SkinnedMeshRenderer::OnDestroy() {
    bones.clear();
}

}  // namespace Velkar::Engine
