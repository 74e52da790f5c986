/*
 * Turns a mesh, a material and a node's pose into draw items. Collect picks the full or the far
 * mesh through MeshAt and appends one item with raw pointers, so mesh and material must live until
 * the draw is over. The skinned kind adds a palette of one matrix per bone and joins its world box
 * from boxes kept per bone.
 */
#include "engine/render3d/scene/mesh_renderer.h"

#include "engine/render3d/material.h"
#include "engine/render3d/renderer3d.h"
#include "engine/render3d/shaders.h"
#include "engine/scene/node.h"

namespace Velkar::Engine {

MeshRenderer::MeshRenderer(MeshPtr mesh, std::shared_ptr<Material> material)
    : mesh(std::move(mesh)), material(std::move(material)) {}

// Clearing the flag makes the next OwnMaterial copy this material too, instead of handing out the
// shared one.
void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> value) {
    material = std::move(value);
    ownsMaterial = false;
}

const std::shared_ptr<Material>& MeshRenderer::OwnMaterial() {
    // A null material stays null and leaves the flag clear, so one set later is still copied.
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

void MeshRenderer::SetFarMesh(MeshPtr value, float unitPixels) {
    farMesh = std::move(value);
    farUnitPixels = unitPixels;
}

const Mesh* MeshRenderer::MeshAt(float unitPixels) const {
    // With a limit of 20, the far mesh is drawn at 15 pixels a unit but not at 20.
    return farMesh && unitPixels < farUnitPixels ? farMesh.get() : mesh.get();
}

void MeshRenderer::Collect(std::vector<DrawItem3D>& items, float unitPixels) {
    if (!mesh || !material || !GetNode()) return;
    DrawItem3D item{MeshAt(unitPixels), material.get(), GetNode()->WorldMatrix()};
    item.tint = tint;
    items.push_back(item);
}

SkinnedMeshRenderer::SkinnedMeshRenderer(MeshPtr mesh, std::shared_ptr<Material> material,
                                         std::vector<std::shared_ptr<Node>> bones)
    : MeshRenderer(std::move(mesh), std::move(material)), bones(std::move(bones)) {}

const std::vector<Bounds3D>& SkinnedMeshRenderer::BoneBounds() const {
    // Filling the boxes walks every vertex, so they are kept until the mesh or its version
    // changes.
    if (boundsMesh == mesh.get() && mesh && boundsVersion == mesh->Version()) return boneBounds;
    boneBounds.assign(bones.size(), Bounds3D{});
    if (mesh) {
        for (const Vertex3D& vertex : mesh->vertices) {
            // The bone index is a float, and adding a half rounds it: 2.9999 gives 3. An index
            // past the bone list adds to no box.
            const auto bone = size_t(vertex.bone + 0.5f);
            if (bone < boneBounds.size()) boneBounds[bone].Add(vertex.position);
        }
    }
    boundsMesh = mesh.get();
    boundsVersion = mesh ? mesh->Version() : 0;
    return boneBounds;
}

Bounds3D SkinnedMeshRenderer::WorldBounds() const {
    if (bones.empty()) return MeshRenderer::WorldBounds();
    Bounds3D bounds;
    const std::vector<Bounds3D>& local = BoneBounds();
    for (size_t i = 0; i < bones.size() && i < local.size(); ++i) {
        if (!bones[i] || local[i].empty) continue;
        glm::mat4 place = bones[i]->WorldMatrix();
        // The same product as in Collect, so the box matches where the vertices are drawn.
        if (i < bindPoses.size()) place *= bindPoses[i];
        bounds.Add(local[i].Transformed(place));
    }
    return bounds;
}

void SkinnedMeshRenderer::Collect(std::vector<DrawItem3D>& items, float unitPixels) {
    if (!mesh || !material || !GetNode()) return;
    if (bones.empty()) {
        MeshRenderer::Collect(items, unitPixels);
        return;
    }
    const size_t count = std::min<size_t>(bones.size(), Shaders3D::kMaxBones);
    // Each Collect overwrites this one palette, so a camera's items must be drawn before the next
    // camera's are collected.
    palette.resize(count);
    for (size_t i = 0; i < count; ++i) {
        // A bone that is gone leaves its vertices with the renderer's own node.
        palette[i] = bones[i] ? bones[i]->WorldMatrix() : GetNode()->WorldMatrix();
        if (i < bindPoses.size()) palette[i] *= bindPoses[i];
    }
    DrawItem3D item{MeshAt(unitPixels), material.get(), GetNode()->WorldMatrix(), palette};
    item.tint = tint;
    items.push_back(item);
}

void SkinnedMeshRenderer::OnCloned(const CloneMap& map) {
    // The copied list must go through the clone map for the copy to follow its own bones.
    for (auto& bone : bones) map.Remap(bone);
    palette.clear();
}

void SkinnedMeshRenderer::OnDestroy() {
    bones.clear();
}

}  // namespace Velkar::Engine
