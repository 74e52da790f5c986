/*
 * Steps a particle simulation on the game clock and turns its live particles into camera-facing
 * discs. Update passes the frame's time to Advance, while Collect3D rebuilds a mesh for the asking
 * camera from whatever is alive. World-space particles go through the node's matrix at birth and
 * local ones when drawn, so EmitterMatrix and Collect3D must agree on which case holds. Draw items
 * carry raw pointers, so the emitter keeps ownership of its meshes and a share in its material.
 */
#include "engine/animation/particles/particle_emitter.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/render3d/camera_math.h"
#include "engine/render3d/material.h"
#include "engine/render3d/mesh.h"
#include "engine/render3d/renderer3d.h"
#include "engine/scene/node.h"
#include "engine/task/loop.h"
#include "engine/time/clock.h"

namespace Velkar::Engine {
namespace {

// Segments round each disc: enough for a soft round glow at particle sizes.
constexpr int kDiscSegments = 8;
// The bright core's share of a disc; the rest fades to clear at the rim.
constexpr float kCoreShare = 0.35f;

std::uint64_t CurrentFrame() {
    const Loop* loop = Loop::TryCurrent();
    return loop ? loop->Time().FrameCount() : 0;
}

}  // namespace

// Hands out one shared material per blend kind. The cache holds weak pointers, so a material lives
// as long as some user keeps it and is built again on the next request after that.
std::shared_ptr<Material> ParticleMaterial(bool additive) {
    static std::weak_ptr<Material> shared[2];
    if (auto material = shared[additive ? 1 : 0].lock()) return material;
    auto material = std::make_shared<Material>(additive ? "particles glow" : "particles");
    material->EnableKeyword(MaterialKeyword::kUnlit);
    material->EnableKeyword(additive ? MaterialKeyword::kAdditive : MaterialKeyword::kFade);
    material->EnableKeyword(MaterialKeyword::kNoFog);
    material->SetCull(CullMode::None);
    shared[additive ? 1 : 0] = material;
    return material;
}

ParticleEmitter::ParticleEmitter() = default;

// Copies the settings and the state of the simulation but drops the particles in flight. Material
// and meshes are left out, so the copy makes its own meshes on its first draw.
ParticleEmitter::ParticleEmitter(const ParticleEmitter& other)
    : Component(other),
      simulation(other.simulation),
      additive(other.additive),
      playOnEnable(other.playOnEnable),
      hideWhenDone(other.hideWhenDone) {
    simulation.Clear();
}

ParticleEmitter::~ParticleEmitter() = default;

// Where new particles are born. Local simulations get the identity because Collect3D applies the
// node's matrix to them at draw time; applying it here too would move them twice.
glm::mat4 ParticleEmitter::EmitterMatrix() const {
    const Node* node = GetNode();
    if (!node || !simulation.settings.worldSpace) return glm::mat4(1.0f);
    return node->WorldMatrix();
}

void ParticleEmitter::Emit(int count) {
    simulation.Emit(count, EmitterMatrix());
}

void ParticleEmitter::OnEnable() {
    if (playOnEnable) {
        simulation.Clear();
        simulation.Play();
    }
}

void ParticleEmitter::Update() {
    const Loop* loop = Loop::TryCurrent();
    if (loop) Advance(static_cast<float>(loop->Time().DeltaMs() / 1000.0));
}

void ParticleEmitter::Advance(float seconds) {
    const bool wasAlive = simulation.IsAlive();
    simulation.Advance(seconds, EmitterMatrix());
    // Acts only on the step in which the last particle goes, so an emitter that was already idle
    // does not hide its node.
    if (hideWhenDone && wasAlive && !simulation.IsAlive() && GetNode()) {
        GetNode()->SetActive(false);
    }
}

Mesh& ParticleEmitter::NextMesh() {
    const std::uint64_t frame = CurrentFrame();
    // The first request in a new frame makes all meshes reusable; later ones in that frame take
    // the next mesh, so one camera's geometry does not overwrite another's.
    if (frame != meshFrame) {
        meshFrame = frame;
        meshesUsed = 0;
    }
    // Meshes sit behind unique_ptr so their addresses survive growth of the vector, as draw items
    // already queued point at them.
    if (meshesUsed == meshes.size()) meshes.push_back(std::make_unique<Mesh>());
    return *meshes[meshesUsed++];
}

void ParticleEmitter::Collect3D(std::vector<DrawItem3D>& items, const CameraLens& lens) {
    if (simulation.Count() == 0) return;
    // The blend kind is read on the first draw only, so `additive` has to be set before then.
    if (!material) material = ParticleMaterial(additive);
    Mesh& mesh = NextMesh();
    mesh.vertices.clear();
    mesh.indices.clear();
    // The camera's axes are normalised so that scale in its pose cannot stretch the discs.
    const glm::vec3 right = glm::normalize(glm::vec3(lens.pose[0]));
    const glm::vec3 up = glm::normalize(glm::vec3(lens.pose[1]));
    const glm::vec3 facing = glm::normalize(glm::vec3(lens.pose[2]));
    const glm::mat4 model =
        simulation.settings.worldSpace || !GetNode() ? glm::mat4(1.0f) : GetNode()->WorldMatrix();
    for (const Particle& p : simulation.Particles()) {
        const glm::vec4 colour = simulation.ColourOf(p);
        if (colour.a <= 0.002f) continue;
        const float radius = simulation.SizeOf(p) * 0.5f;
        // Only the centre goes through the node's matrix: a scaled node spreads local particles
        // apart without enlarging them.
        const glm::vec3 centre = glm::vec3(model * glm::vec4(p.position, 1));
        // Index of this particle's middle vertex. Each disc adds 17 vertices: the middle, 8 on the
        // inner ring, then 8 on the rim; the indices below count on that order.
        const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
        Vertex3D middle;
        middle.position = centre;
        middle.normal = facing;
        middle.color = colour;
        mesh.vertices.push_back(middle);
        // A bright core ring, then a clear rim: the disc glows from its middle.
        for (int ring = 0; ring < 2; ++ring) {
            const float reach = ring == 0 ? radius * kCoreShare : radius;
            for (int i = 0; i < kDiscSegments; ++i) {
                const float a = 6.2831853f * static_cast<float>(i) / kDiscSegments;
                Vertex3D v;
                v.position = centre + (right * std::cos(a) + up * std::sin(a)) * reach;
                v.normal = facing;
                v.color = ring == 0 ? glm::vec4(glm::vec3(colour), colour.a * 0.7f)
                                    : glm::vec4(glm::vec3(colour), 0.0f);
                mesh.vertices.push_back(v);
            }
        }
        for (std::uint32_t i = 0; i < kDiscSegments; ++i) {
            // Wraps the last segment to the first vertex of the ring: for i = 7, j is 0, which
            // closes the disc.
            const std::uint32_t j = (i + 1) % kDiscSegments;
            const std::uint32_t inner = first + 1;
            const std::uint32_t outer = first + 1 + kDiscSegments;
            mesh.indices.insert(mesh.indices.end(), {first, inner + i, inner + j});
            mesh.indices.insert(mesh.indices.end(),
                                {inner + i, outer + i, outer + j, inner + i, outer + j, inner + j});
        }
    }
    if (mesh.indices.empty()) return;
    mesh.MarkChanged();
    // The vertices are already in world space, hence the identity matrix.
    items.push_back(DrawItem3D{&mesh, material.get(), glm::mat4(1.0f)});
}

}  // namespace Velkar::Engine
