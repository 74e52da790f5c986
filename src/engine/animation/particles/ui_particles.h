// Particles inside the UI: bursts and sparkles over screens, drawn with the 2D renderer.
#pragma once

#include "engine/animation/particles/particle_simulation.h"
#include "engine/ui/core/graphic.h"

namespace Velkar::Engine {

// An emitter at the centre of its rectangle, in canvas units, on the game clock (or real time
// when unscaled: a reward burst over a paused battle). Particles are soft round glows in the
// graphic's colour times their own; they do not take the pointer. Starts whenever it is shown.
class UiParticles : public Graphic {
public:
    VELKAR_CLONE(UiParticles)
    UiParticles();
    UiParticles(const UiParticles& other);

    ParticleSimulation simulation;
    bool additive = true;
    bool playOnEnable = true;
    bool unscaledTime = false;

    ParticleSettings& Settings() { return simulation.settings; }
    void Play() { simulation.Play(); }
    void Stop(bool clear = false) { simulation.Stop(clear); }
    void Emit(int count) { simulation.Emit(count, glm::mat4(1.0f)); }
    std::size_t Count() const { return simulation.Count(); }
    void Advance(float seconds) { simulation.Advance(seconds, glm::mat4(1.0f)); }

    void Draw(const UiDrawContext& context, const Rect& rect) override;

protected:
    void OnEnable() override;
    void Update() override;
};

}  // namespace Velkar::Engine
