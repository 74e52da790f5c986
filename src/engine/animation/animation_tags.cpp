/*
 * Teaches the layout loader the particle tag. When a layout uses it, the handler reads the common
 * node attributes, adds the emitter component, reads its graphic attributes and then overwrites
 * the emitter's settings in place. Numeric and flag attributes pass the present setting as their
 * default, so a tag needs to name only what differs.
 */
#include "engine/animation/animation_tags.h"

#include "engine/animation/particles/ui_particles.h"
#include "engine/layout/layout.h"
#include "engine/scene/node.h"
#include "engine/ui/tags/ui_tags.h"

namespace Velkar::Engine {

void RegisterAnimationTags(LayoutLoader& layouts) {
    layouts.RegisterTag("Particles", [](Node& node, LayoutElement& e) {
        ReadUiNode(node, e);
        auto particles = node.Add<UiParticles>();
        ReadGraphic(*particles, e);
        ParticleSettings& s = particles->Settings();
        s.rate = e.Float("rate", s.rate);
        // A given burst replaces the whole default list with one burst at time 0; without the
        // attribute the defaults stay.
        if (e.Has("burst")) s.bursts = {{0, e.Int("burst")}};
        s.duration = e.Float("duration", s.duration);
        s.loop = e.Bool("loop", s.loop);
        s.maxParticles = e.Int("max", s.maxParticles);
        s.lifetime = e.Vec2("lifetime", s.lifetime);
        s.speed = e.Vec2("speed", s.speed);
        s.size = e.Vec2("particleSize", s.size);
        s.sizeEnd = e.Float("sizeEnd", s.sizeEnd);
        s.colourStart = e.Colour("from", s.colourStart);
        // The colour defaults chain, so from, middle and to must be read in this order: with only
        // from given, the middle equals it and the end is the same colour at alpha 0.
        s.colourMiddle = e.Colour("middle", s.colourStart);
        s.colourEnd = e.Colour("to", glm::vec4(glm::vec3(s.colourMiddle), 0));
        const glm::vec2 gravity = e.Vec2("gravity", glm::vec2(0));
        s.gravity = {gravity.x, gravity.y, 0};
        s.drag = e.Float("drag", s.drag);
        s.shape = e.Enum("shape",
                         {{"point", EmitterShape::Point},
                          {"cone", EmitterShape::Cone},
                          {"sphere", EmitterShape::Sphere},
                          {"circle", EmitterShape::Circle}},
                         s.shape);
        s.radius = e.Float("radius", s.radius);
        s.angle = e.Float("angle", s.angle);
        s.seed = static_cast<std::uint32_t>(e.Int("seed", static_cast<int>(s.seed)));
        particles->additive = e.Bool("additive", particles->additive);
        particles->playOnEnable = e.Bool("playOnEnable", particles->playOnEnable);
        particles->unscaledTime = e.Bool("unscaled", particles->unscaledTime);
    });
}

}  // namespace Velkar::Engine
