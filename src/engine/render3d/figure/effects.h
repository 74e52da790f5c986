#pragma once

#include <memory>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/image.h"
#include "engine/scene/component.h"

namespace Velkar::Engine {

class Node;
class Texture;

// Shapes of battle effects made from primitives: what a skill flashes, what flies, what lands.
enum class EffectShape {
    Arrow,     // a shaft with a head, flying along +z
    Bolt,      // a glowing orb with a tail, flying along +z
    Fireball,  // a flaming ball with a tail, flying along +z
    Slash,     // a curved sweep in front of the caster
    Burst,     // a flash with a ring that spreads: where hits land
    Heal,      // rings rising around a figure
    Shield,    // a see-through bubble around a figure
    Aura,      // a glowing circle on the ground under a figure
};

// Grows, fades and turns its node over a lifetime, and hides it at the end unless it loops:
// what makes a built effect move.
class EffectMotion : public Component {
public:
    VELKAR_CLONE(EffectMotion)

    float duration = 0.5f;
    bool loop = false;
    glm::vec3 scaleFrom{1.0f};
    glm::vec3 scaleTo{1.0f};
    float alphaFrom = 1.0f;
    float alphaTo = 1.0f;
    // Degrees a second about the node's y axis.
    float spin = 0.0f;
    // Units a second along the node's y axis (heal rings rise).
    float rise = 0.0f;

    // Starts over from the beginning (a pooled copy shown again).
    void Restart();
    float Elapsed() const { return elapsed; }
    // Moves the motion on by `seconds`; Update does this with the scaled frame time.
    void Advance(float seconds);

protected:
    void OnEnable() override { Restart(); }
    void Update() override;

private:
    void Apply();

    float elapsed = 0.0f;
    glm::vec3 basePosition{0.0f};
    bool baseKnown = false;
};

// An effect as a node tree, ready to be kept as a template and copied. `glow` (a soft round
// picture, see SoftGlowImage) adds shining sprites when given.
std::shared_ptr<Node> BuildEffect(EffectShape shape, const glm::vec4& color,
                                  const Texture* glow = nullptr);

// A white disc that fades to clear at its rim: the picture behind glows and sparks.
Image SoftGlowImage(int size = 64);

}  // namespace Velkar::Engine
