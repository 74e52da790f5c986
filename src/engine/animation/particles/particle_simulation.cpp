/*
 * Spawns, moves, ages and removes particles, leaving drawing to its callers. Advance does the
 * stepwise work: it first updates the particles in flight, then walks the elapsed time through
 * emission cycles, calling Emit, which calls Spawn for each new particle. Play and Stop only
 * switch emission and reset the cycle; existing particles keep ageing in Advance either way.
 * Spawn's random values come from one seeded generator, so changing the number or order of draws
 * changes what a given seed produces.
 */
#include "engine/animation/particles/particle_simulation.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace Velkar::Engine {
namespace {

constexpr float kTau = 6.28318530718f;
// More than this many steps of catch-up in one frame are dropped rather than simulated.
constexpr int kMaxCyclesPerStep = 8;

}  // namespace

void ParticleSimulation::Play() {
    // Seeded once, not on every Play, so a replay continues the random sequence instead of
    // repeating the last effect.
    if (!seeded) {
        random.seed(settings.seed == 0 ? 1 : settings.seed);
        seeded = true;
    }
    emitting = true;
    time = 0;
    owed = 0;
    nextBurst = 0;
}

void ParticleSimulation::Stop(bool clear) {
    emitting = false;
    if (clear) particles.clear();
}

// Maps the generator's full span onto the range, both ends included; a draw halfway through turns
// (1, 2) into 1.5.
float ParticleSimulation::Range(glm::vec2 range) {
    const float unit = static_cast<float>(random() - random.min()) /
                       static_cast<float>(random.max() - random.min());
    return range.x + (range.y - range.x) * unit;
}

void ParticleSimulation::Spawn(const glm::mat4& emitter) {
    // A full emitter drops the new particle and keeps the old ones.
    if (static_cast<int>(particles.size()) >= settings.maxParticles) return;
    Particle p;
    glm::vec3 offset(0.0f);
    glm::vec3 direction(0, 1, 0);
    const float turn = Range({0, kTau});
    switch (settings.shape) {
        case EmitterShape::Point:
            break;
        case EmitterShape::Cone: {
            const float spread = glm::radians(settings.angle) * std::sqrt(Range({0, 1}));
            // The square root spreads starts evenly over the disc's area: a draw of 0.25 gives
            // half the radius, and that inner half holds a quarter of the area.
            const float reach = settings.radius * std::sqrt(Range({0, 1}));
            if (flat) {
                const float side = Range({-1, 1});
                offset = {reach * side, 0, 0};
                direction = {std::sin(spread * side), std::cos(spread * side), 0};
            } else {
                offset = {reach * std::cos(turn), 0, reach * std::sin(turn)};
                direction = {std::sin(spread) * std::cos(turn), std::cos(spread),
                             std::sin(spread) * std::sin(turn)};
            }
            break;
        }
        case EmitterShape::Sphere: {
            if (flat) {
                direction = {std::cos(turn), std::sin(turn), 0};
            } else {
                const float height = Range({-1, 1});
                const float across = std::sqrt(1 - height * height);
                direction = {across * std::cos(turn), height, across * std::sin(turn)};
            }
            // The cube root does the same for a ball's volume: a draw of 0.125 gives half the
            // radius.
            offset = direction * settings.radius * std::cbrt(Range({0, 1}));
            break;
        }
        case EmitterShape::Circle: {
            direction = flat ? glm::vec3(std::cos(turn), std::sin(turn), 0)
                             : glm::vec3(std::cos(turn), 0, std::sin(turn));
            offset = direction * settings.radius;
            break;
        }
    }
    p.position = glm::vec3(emitter * glm::vec4(offset, 1));
    // A w of 0 keeps the emitter's translation out of the direction. Normalising then removes its
    // scale, so speed stays as set, and a matrix that collapses the direction falls back to +y.
    glm::vec3 velocity = glm::vec3(emitter * glm::vec4(direction, 0));
    const float length = glm::length(velocity);
    velocity = length > 0 ? velocity / length : glm::vec3(0, 1, 0);
    p.velocity = velocity * Range(settings.speed);
    p.lifetime = std::max(0.01f, Range(settings.lifetime));
    p.startSize = Range(settings.size);
    particles.push_back(p);
}

// Works without Play, which is why it seeds as well, and leaves the cycle's clock and owed
// fraction alone.
void ParticleSimulation::Emit(int count, const glm::mat4& emitter) {
    if (!seeded) {
        random.seed(settings.seed == 0 ? 1 : settings.seed);
        seeded = true;
    }
    for (int i = 0; i < count; ++i) Spawn(emitter);
}

void ParticleSimulation::Advance(float seconds, const glm::mat4& emitter) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(seconds > 0)) return;
    // Age and move the particles in flight; those past their life go.
    const float keep = std::clamp(1.0f - settings.drag * seconds, 0.0f, 1.0f);
    for (auto& p : particles) {
        p.age += seconds;
        p.velocity = p.velocity * keep + settings.gravity * seconds;
        p.position += p.velocity * seconds;
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting) return;

    // Then emit what this step owes: bursts it passed and the steady rate.
    float left = seconds;
    // Each pass covers time up to the end of the current cycle at most. With a looping 0.1 s
    // cycle, a 1 s step emits for 0.8 s and drops the rest.
    for (int cycle = 0; left > 0 && emitting && cycle < kMaxCyclesPerStep; ++cycle) {
        const float duration = std::max(settings.duration, 0.001f);
        const float step = std::min(left, duration - time);
        const float end = time + step;
        // Bursts are taken in list order, so they need ascending times: with 0.5 before 0.2, the
        // second waits until the first is due.
        while (nextBurst < settings.bursts.size() && settings.bursts[nextBurst].time <= end) {
            Emit(settings.bursts[nextBurst].count, emitter);
            ++nextBurst;
        }
        // Fractions carry over: at rate 10 and 0.016 s steps, the seventh step brings 1.12, emits
        // one particle and keeps 0.12.
        owed += settings.rate * step;
        // A hair of slack: ten steps of 0.1 s owe one whole particle, not 0.9999.
        const int whole = static_cast<int>(owed + 1e-4f);
        owed -= static_cast<float>(whole);
        Emit(whole, emitter);
        time = end;
        left -= step;
        if (time >= duration) {
            if (!settings.loop) {
                emitting = false;
                break;
            }
            time = 0;
            nextBurst = 0;
        }
    }
}

glm::vec4 ParticleSimulation::ColourOf(const Particle& particle) const {
    const float life = std::clamp(particle.Life(), 0.0f, 1.0f);
    if (life < 0.5f) {
        return settings.colourStart + (settings.colourMiddle - settings.colourStart) * (life * 2);
    }
    return settings.colourMiddle + (settings.colourEnd - settings.colourMiddle) * (life * 2 - 1);
}

float ParticleSimulation::SizeOf(const Particle& particle) const {
    const float life = std::clamp(particle.Life(), 0.0f, 1.0f);
    // A start size of 0.3 with sizeEnd 0.5 gives 0.225 at half life.
    return particle.startSize * (1 + (settings.sizeEnd - 1) * life);
}

}  // namespace Velkar::Engine
