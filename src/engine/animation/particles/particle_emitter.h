// Particles in the 3D world: an emitter on a node, drawn as soft glowing discs facing the camera.
#pragma once

#include <memory>
#include <vector>

#include "engine/animation/particles/particle_simulation.h"
#include "engine/render3d/scene/drawable3d.h"
#include "engine/scene/component.h"

namespace Velkar::Engine {

class Material;
class Mesh;

// Emits from its node (its +y is the emitter's axis) on the game clock and draws in the 3D pass
// of every camera that sees its layer. It starts whenever its node is shown (pooled effects
// replay), and copies with Instantiate as any part of an effect template.
class ParticleEmitter : public Component, public Drawable3D {
public:
    VELKAR_CLONE(ParticleEmitter)
    ParticleEmitter();
    ParticleEmitter(const ParticleEmitter& other);
    ~ParticleEmitter() override;

    ParticleSimulation simulation;
    // Adds light (glows, sparks) instead of covering what lies behind.
    bool additive = true;
    bool playOnEnable = true;
    // Hides the node once a one-shot has emitted and its last particle is gone.
    bool hideWhenDone = false;

    ParticleSettings& Settings() { return simulation.settings; }
    void Play() { simulation.Play(); }
    void Stop(bool clear = false) { simulation.Stop(clear); }
    // A burst of `count` now, wherever the node stands.
    void Emit(int count);
    std::size_t Count() const { return simulation.Count(); }
    // Advances by `seconds` (what Update does with the frame's game time).
    void Advance(float seconds);

    void Collect3D(std::vector<DrawItem3D>& items, const CameraLens& lens) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    glm::mat4 EmitterMatrix() const;
    Mesh& NextMesh();

    std::shared_ptr<Material> material;
    // One mesh per camera that asked in the current frame: each faces its own camera.
    std::vector<std::unique_ptr<Mesh>> meshes;
    std::uint64_t meshFrame = 0;
    std::size_t meshesUsed = 0;
};

// The unlit glow material of particles and trails: additive, or blended when `additive` is false.
std::shared_ptr<Material> ParticleMaterial(bool additive);

}  // namespace Velkar::Engine
