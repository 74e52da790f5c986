/*
 * Runs a flat particle simulation as a UI graphic and draws each particle as a round panel with a
 * blurred shadow. Update picks the clock and advances the simulation; Draw reads the result and
 * places particles relative to the centre of the graphic's rectangle.
 */
#include "engine/animation/particles/ui_particles.h"

#include "engine/render/renderer_2d.h"
#include "engine/task/loop.h"
#include "engine/time/clock.h"

namespace Velkar::Engine {
namespace {

// A glow is a faint wide halo under a bright core.
constexpr float kHaloScale = 1.0f;
constexpr float kCoreScale = 0.45f;
constexpr float kHaloAlpha = 0.35f;

}  // namespace

UiParticles::UiParticles() {
    raycastTarget = false;
    simulation.flat = true;
    // Canvas units: the simulation's own defaults, such as a size of 0.2 to 0.3, are meant for
    // world units.
    simulation.settings.size = {24, 40};
    simulation.settings.speed = {200, 400};
}

UiParticles::UiParticles(const UiParticles& other)
    : Graphic(other),
      simulation(other.simulation),
      additive(other.additive),
      playOnEnable(other.playOnEnable),
      unscaledTime(other.unscaledTime) {
    // A copy keeps the settings and generator state but starts with no particles in flight.
    simulation.Clear();
}

void UiParticles::OnEnable() {
    if (playOnEnable) {
        simulation.Clear();
        simulation.Play();
    }
}

void UiParticles::Update() {
    const Loop* loop = Loop::TryCurrent();
    if (!loop) return;
    const double ms = unscaledTime ? loop->Time().RealDeltaMs() : loop->Time().DeltaMs();
    Advance(static_cast<float>(ms / 1000.0));
}

void UiParticles::Draw(const UiDrawContext& context, const Rect& rect) {
    // Returning before the blend mode is touched means there is nothing to restore.
    if (simulation.Count() == 0) return;
    Renderer2D& renderer = context.renderer;
    if (additive) renderer.SetBlend(BlendMode::Additive);
    const glm::vec2 centre = rect.Centre();
    for (const Particle& p : simulation.Particles()) {
        // The graphic's own colour multiplies the particle's, and the context's alpha fades both.
        glm::vec4 tint = simulation.ColourOf(p) * colour;
        tint.a *= context.alpha;
        if (tint.a <= 0.002f) continue;
        const float size = simulation.SizeOf(p);
        const glm::vec2 at = centre + glm::vec2(p.position);
        // A bright core with a soft halo round it (the panel's blurred shadow).
        const float d = size * kCoreScale;
        PanelStyle disc;
        disc.top = tint;
        disc.bottom = tint;
        disc.radius = d * 0.5f;
        disc.shadow = glm::vec4(glm::vec3(tint), tint.a * kHaloAlpha);
        disc.shadowOffset = {0, 0};
        disc.shadowBlur = size * kHaloScale * 0.5f;
        disc.greyed = context.greyed;
        renderer.DrawPanel(Rect{at.x - d * 0.5f, at.y - d * 0.5f, d, d}, disc);
    }
    // Put back to alpha blending so that what is drawn next does not inherit the additive mode.
    if (additive) renderer.SetBlend(BlendMode::Alpha);
}

}  // namespace Velkar::Engine
