// The simulation behind every particle emitter, in 3D or in the UI: emission, motion and ageing.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Velkar::Engine {

// Where new particles start and which way they fly. The emitter's axis is its local +y.
enum class EmitterShape : std::uint8_t {
    Point,   // from the centre, straight along the axis
    Cone,    // from a disc of `radius` across the axis, within `angle` degrees of it
    Sphere,  // from within a ball of `radius`, outwards in every direction
    Circle,  // from a ring of `radius` across the axis (the ground, or the screen), outwards
};

struct ParticleBurst {
    float time = 0;  // seconds into each cycle
    int count = 10;
};

// What an emitter makes. Ranges are (min, max) and drawn uniformly per particle; sizes, speeds
// and gravity are in the units of the space it lives in (world units, or canvas units in the UI).
struct ParticleSettings {
    float duration = 1;  // seconds of one cycle
    bool loop = true;
    float rate = 10;  // particles a second while emitting
    std::vector<ParticleBurst> bursts;
    int maxParticles = 200;
    glm::vec2 lifetime{1, 1};
    glm::vec2 speed{1, 2};
    glm::vec2 size{0.2f, 0.3f};
    // Size at the end of life, as a factor of the start size (linear in between).
    float sizeEnd = 1;
    // Colour at birth, halfway and at death; alpha fades with it.
    glm::vec4 colourStart{1, 1, 1, 1};
    glm::vec4 colourMiddle{1, 1, 1, 1};
    glm::vec4 colourEnd{1, 1, 1, 0};
    glm::vec3 gravity{0, 0, 0};
    // Fraction of speed lost per second.
    float drag = 0;
    EmitterShape shape = EmitterShape::Point;
    float radius = 0;
    float angle = 25;
    // Particles stay where they were born when the emitter moves on (sparks behind a runner);
    // otherwise they move with it.
    bool worldSpace = true;
    std::uint32_t seed = 1;
};

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0;
    float lifetime = 1;
    float startSize = 1;

    float Life() const { return lifetime > 0 ? age / lifetime : 1.0f; }
};

// Particles of one emitter on the game clock. `emitter` is the emitter's matrix (world, or the
// identity for local simulation); `flat` keeps everything in the xy plane (the UI).
class ParticleSimulation {
public:
    ParticleSettings settings;
    bool flat = false;

    // Starts a new cycle from time 0 (bursts at 0 come with the next step), keeping live ones.
    void Play();
    // Stops emitting; particles in flight live out their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles.clear(); }
    bool IsEmitting() const { return emitting; }
    // Emitting, or particles still in flight.
    bool IsAlive() const { return emitting || !particles.empty(); }

    void Emit(int count, const glm::mat4& emitter);
    void Advance(float seconds, const glm::mat4& emitter);

    const std::vector<Particle>& Particles() const { return particles; }
    std::size_t Count() const { return particles.size(); }
    glm::vec4 ColourOf(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;
    // Seconds into the current cycle.
    float Time() const { return time; }

private:
    float Range(glm::vec2 range);
    void Spawn(const glm::mat4& emitter);

    std::vector<Particle> particles;
    std::minstd_rand random{1};
    bool seeded = false;
    bool emitting = false;
    float time = 0;
    float owed = 0;  // fractions of a particle the rate has built up
    std::size_t nextBurst = 0;
};

}  // namespace Velkar::Engine
