/*
 * Builds battle effects as small node trees made of primitive meshes and optional glow sprites,
 * and plays their short motion. BuildEffect hangs the pieces under one top node and, for shapes
 * other than the arrow, puts an EffectMotion on that node. Each frame Update takes the loop's
 * frame time, Advance adds it to the elapsed time, and Apply works out scale, turn, height and
 * alpha from that time alone. Enabling the component calls Restart, which must read the node's
 * position anew before Apply moves it. SoftGlowImage draws a picture that can serve as the glow
 * texture.
 */
#include "engine/render3d/figure/effects.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/sprite.h"
#include "engine/render3d/material.h"
#include "engine/render3d/primitives.h"
#include "engine/render3d/scene/billboard.h"
#include "engine/render3d/scene/mesh_renderer.h"
#include "engine/scene/node.h"
#include "engine/task/loop.h"
#include "engine/time/clock.h"

namespace Velkar::Engine {
namespace {

namespace P = Primitives;
using glm::vec3;
using glm::vec4;

// Scales first, then rotates, then moves. The degrees are turned about x, then y, then z; 90 about
// x takes +y to +z, which is how upright cylinders and cones are laid along the flight direction.
glm::mat4 At(const vec3& position, const vec3& degrees = vec3(0.0f), const vec3& scale = vec3(1)) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m *= glm::mat4_cast(glm::quat(glm::radians(degrees)));
    return glm::scale(m, scale);
}

vec4 Lighter(const vec4& color, float toWhite) {
    return {glm::mix(vec3(color), vec3(1.0f), toWhite), color.a};
}

vec4 WithAlpha(const vec4& color, float alpha) {
    return {vec3(color), alpha};
}

// Culling is off so that flat pieces show from both sides: the crescents of a slash, wound to face
// up, can still be seen from below.
MaterialPtr Glow(const char* name) {
    auto material = std::make_shared<Material>(name);
    material->EnableKeyword(MaterialKeyword::kUnlit);
    material->EnableKeyword(MaterialKeyword::kAdditive);
    material->SetCull(CullMode::None);
    return material;
}

MaterialPtr Solid(const char* name, bool lit) {
    auto material = MakeLitMaterial(name);
    if (!lit) material->EnableKeyword(MaterialKeyword::kUnlit);
    return material;
}

// The placement is baked into the vertices and the child node's own transform is left alone, so
// turning or scaling the effect's top node carries the pieces along.
void AddMesh(Node& parent, const char* name, Mesh mesh, MaterialPtr material,
             const glm::mat4& place = glm::mat4(1.0f)) {
    Mesh placed;
    placed.Append(mesh, place);
    parent.CreateChild(name)->Add<MeshRenderer>(std::make_shared<Mesh>(std::move(placed)),
                                                std::move(material));
}

void AddSprite(Node& parent, const Texture* glow, const vec3& at, float size, const vec4& color) {
    if (!glow) return;
    auto node = parent.CreateChild("Glow");
    node->SetLocalPosition(at);
    auto sprite = node->Add<Billboard>();
    sprite->sprite = Sprite::FromTexture(*glow);
    sprite->size = glm::vec2(size);
    sprite->color = color;
    sprite->additive = true;
}

// A flat crescent in the xz plane, facing +y, sweeping `arc` degrees around +z; its ends fade.
Mesh Crescent(float inner, float outer, float arc, int steps, const vec4& color) {
    // Makes steps + 1 pairs of vertices, inner edge at even indices and outer at odd; 20 steps
    // give 42 vertices and 40 triangles. The step count must be above zero, as t divides by it.
    Mesh mesh;
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        const float angle = glm::radians((t - 0.5f) * arc);
        // Widest in the middle of the sweep, thin at the ends.
        const float width = (outer - inner) * std::sin(t * glm::pi<float>());
        const vec3 direction{std::sin(angle), 0.0f, std::cos(angle)};
        const vec4 faded = WithAlpha(color, color.a * std::sin(t * glm::pi<float>()));
        mesh.vertices.push_back({direction * inner, {0, 1, 0}, {t, 0}, faded});
        mesh.vertices.push_back({direction * (inner + width), {0, 1, 0}, {t, 1}, faded});
    }
    for (int i = 0; i < steps; ++i) {
        const auto a = uint32_t(i * 2);
        mesh.indices.insert(mesh.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    return mesh;
}

EffectMotion& Motion(Node& node, float duration, bool loop) {
    auto motion = node.Add<EffectMotion>();
    motion->duration = duration;
    motion->loop = loop;
    return *motion;
}

}  // namespace

void EffectMotion::Restart() {
    // Read the place afresh: a pooled copy is put somewhere new before it is shown again.
    baseKnown = false;
    elapsed = 0.0f;
    // Applied at once, so a copy shown again starts with the opening scale and alpha, not those
    // left from its last run.
    Apply();
}

void EffectMotion::Update() {
    const Loop* loop = Loop::TryCurrent();
    if (!loop) return;
    Advance(float(loop->Time().DeltaMs() / 1000.0));
}

void EffectMotion::Advance(float seconds) {
    elapsed += std::max(seconds, 0.0f);
    if (loop && duration > 0.0f) elapsed = std::fmod(elapsed, duration);
    Apply();
    if (!loop && elapsed >= duration && GetNode()) {
        // A rise has moved the node by now. It goes back to its base before it is hidden, or the
        // next Restart would take the raised place, 0.8 up for a heal, as the new base.
        GetNode()->SetLocalPosition(basePosition);
        GetNode()->SetActive(false);
    }
}

// The node's scale and rotation are replaced, not added to, so a facing or size for a whole effect
// belongs on a parent node.
void EffectMotion::Apply() {
    Node* node = GetNode();
    if (!node) return;
    if (!baseKnown) {
        basePosition = node->LocalPosition();
        baseKnown = true;
    }
    const float t = duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
    // Fast at first, settling at the end: the way flashes and rings spread.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    // Eased time runs ahead of t: halfway through, eased is 0.75, so a slash growing from 0.8 to
    // 1.15 is already at 1.0625.
    node->SetLocalScale(glm::mix(scaleFrom, scaleTo, eased));
    node->SetLocalRotation(glm::angleAxis(glm::radians(spin * elapsed), vec3(0, 1, 0)));
    node->SetLocalPosition(basePosition + vec3(0.0f, rise * elapsed, 0.0f));
    const float alpha = glm::mix(alphaFrom, alphaTo, t);
    for (const auto& renderer : node->GetAllInChildren<MeshRenderer>(true)) {
        renderer->tint.a = alpha;
    }
    for (const auto& sprite : node->GetAllInChildren<Billboard>(true)) sprite->fade = alpha;
}

std::shared_ptr<Node> BuildEffect(EffectShape shape, const vec4& color, const Texture* glow) {
    auto top = Make<Node>("Effect");
    const vec4 core = Lighter(color, 0.6f);
    switch (shape) {
        case EffectShape::Arrow: {
            const vec4 wood{0.55f, 0.38f, 0.22f, 1};
            // The shaft's front end and the head's base both lie at z 0.35: half of 0.7, and 0.41
            // less half of 0.12.
            AddMesh(*top, "Shaft", P::Cylinder(0.015f, 0.015f, 0.7f, 6, wood), Solid("arrow", true),
                    At({0, 0, 0}, {90, 0, 0}));
            AddMesh(*top, "Head", P::Cone(0.04f, 0.12f, 4, vec4(0.85f, 0.88f, 0.92f, 1)),
                    Solid("arrow head", true), At({0, 0, 0.41f}, {90, 0, 0}));
            auto feathers = Solid("fletching", false);
            for (int i = 0; i < 2; ++i) {
                AddMesh(*top, "Feather", P::Box({0.005f, 0.08f, 0.14f}, color), feathers,
                        At({0, 0, -0.3f}, {0, 0, 90.0f * float(i)}));
            }
            break;
        }
        case EffectShape::Bolt:
        case EffectShape::Fireball: {
            // A fireball uses fixed flame colours, so the caller's colour reaches just its glow
            // sprite; a bolt takes the caller's colour throughout.
            const bool fire = shape == EffectShape::Fireball;
            const vec4 flame = fire ? vec4(1.0f, 0.45f, 0.1f, 0.7f) : WithAlpha(color, 0.6f);
            AddMesh(*top, "Core", P::Sphere(0.12f, 10, 8, fire ? vec4(1, 0.92f, 0.5f, 1) : core),
                    Solid("bolt core", false));
            auto shine = Glow("bolt glow");
            AddMesh(*top, "Halo", P::Sphere(0.2f, 10, 8, flame), shine);
            AddMesh(*top, "Tail", P::Cone(0.17f, 0.7f, 10, WithAlpha(flame, 0.45f)), shine,
                    At({0, 0, -0.42f}, {-90, 0, 0}));
            if (fire) {
                for (int i = 0; i < 5; ++i) {
                    // Read from the right: each flame is tipped to point back and inward, moved
                    // 0.12 out from the axis, then turned around z in steps of 72 degrees.
                    const float around = 72.0f * float(i);
                    AddMesh(*top, "Flame", P::Cone(0.07f, 0.3f, 5, WithAlpha(flame, 0.5f)), shine,
                            At({0, 0, -0.1f}, {0, 0, around}) * At({0, 0.12f, 0}, {-120, 0, 0}));
                }
            }
            AddSprite(*top, glow, {0, 0, 0}, 0.9f, WithAlpha(color, 0.8f));
            EffectMotion& motion = Motion(*top, 0.25f, true);
            motion.scaleFrom = vec3(0.92f);
            motion.scaleTo = vec3(1.08f);
            break;
        }
        case EffectShape::Slash: {
            AddMesh(*top, "Sweep", Crescent(0.7f, 1.15f, 150.0f, 20, WithAlpha(core, 0.95f)),
                    Glow("slash"), At({0, 1.0f, 0.1f}, {0, 0, -20}));
            AddMesh(*top, "Edge", Crescent(1.0f, 1.2f, 150.0f, 20, WithAlpha(color, 0.8f)),
                    Glow("slash edge"), At({0, 1.02f, 0.1f}, {0, 0, -20}));
            // The sweep turns 48 degrees in all, 160 a second for 0.3 seconds, while it fades out.
            EffectMotion& motion = Motion(*top, 0.3f, false);
            motion.scaleFrom = vec3(0.8f);
            motion.scaleTo = vec3(1.15f);
            motion.alphaTo = 0.0f;
            motion.spin = 160.0f;
            break;
        }
        case EffectShape::Burst: {
            auto shine = Glow("burst");
            // Flash, ring and spikes share one material: one mesh, one draw.
            Mesh flash = P::Sphere(0.35f, 10, 8, WithAlpha(core, 0.8f));
            flash.Append(P::Torus(0.5f, 0.05f, 24, 6, WithAlpha(color, 0.9f)),
                         At({0, 0, 0}, {90, 0, 0}));
            const Mesh spike = P::Cone(0.05f, 0.45f, 4, WithAlpha(core, 0.8f));
            // Each spike is pushed out along +y first, then turned around z; the other order would
            // leave the six centred on one spot.
            for (int i = 0; i < 6; ++i)
                flash.Append(spike, At({0, 0, 0}, {0, 0, 60.0f * float(i)}) * At({0, 0.45f, 0}));
            AddMesh(*top, "Flash", std::move(flash), shine);
            AddSprite(*top, glow, {0, 0, 0}, 1.4f, color);
            EffectMotion& motion = Motion(*top, 0.4f, false);
            motion.scaleFrom = vec3(0.3f);
            motion.scaleTo = vec3(1.5f);
            motion.alphaTo = 0.0f;
            break;
        }
        case EffectShape::Heal: {
            auto shine = Glow("heal");
            // The rings and sparks share one material: one mesh, one draw.
            Mesh rings;
            const Mesh ring = P::Torus(0.55f, 0.035f, 24, 5, WithAlpha(color, 0.8f));
            for (int i = 0; i < 2; ++i) rings.Append(ring, At({0, 0.2f + 0.6f * float(i), 0}));
            const Mesh spark = P::Sphere(0.05f, 6, 4, core);
            // Six sparks stand 60 degrees apart on a circle of 0.45, at heights 0.4, 0.65 and 0.9
            // in turn, each with its own glow sprite if there is a texture.
            for (int i = 0; i < 6; ++i) {
                const float angle = glm::two_pi<float>() * float(i) / 6.0f;
                const vec3 at{std::cos(angle) * 0.45f, 0.4f + 0.25f * float(i % 3),
                              std::sin(angle) * 0.45f};
                rings.Append(spark, At(at));
                AddSprite(*top, glow, at, 0.3f, color);
            }
            AddMesh(*top, "Ring", std::move(rings), shine);
            EffectMotion& motion = Motion(*top, 1.0f, false);
            motion.rise = 0.8f;
            motion.alphaTo = 0.0f;
            motion.spin = 90.0f;
            break;
        }
        case EffectShape::Shield: {
            auto bubble = std::make_shared<Material>("shield");
            bubble->EnableKeyword(MaterialKeyword::kFade);
            bubble->EnableKeyword(MaterialKeyword::kRim);
            bubble->SetColor(MaterialProperty::kRimColor, WithAlpha(Lighter(color, 0.3f), 1.0f));
            bubble->SetFloat(MaterialProperty::kRimPower, 2.0f);
            AddMesh(*top, "Bubble", P::Sphere(1.05f, 20, 14, WithAlpha(color, 0.18f)), bubble,
                    At({0, 1.0f, 0}, {0, 0, 0}, {0.85f, 1.0f, 0.85f}));
            EffectMotion& motion = Motion(*top, 1.2f, true);
            motion.spin = 25.0f;
            break;
        }
        case EffectShape::Aura: {
            auto shine = Glow("aura");
            // The pool, the circle and its runes share one material: one mesh, one draw.
            Mesh circle;
            circle.Append(P::Disc(0.85f, 28, WithAlpha(color, 0.05f), WithAlpha(color, 0.0f)),
                          At({0, 0.02f, 0}));
            circle.Append(P::Torus(0.75f, 0.025f, 32, 4, WithAlpha(core, 0.9f)),
                          At({0, 0.03f, 0}, {0, 0, 0}, {1, 0.3f, 1}));
            const Mesh rune = P::Box({0.12f, 0.01f, 0.12f}, WithAlpha(core, 0.9f));
            // The runes sit at 45, 135, 225 and 315 degrees on the ring's radius of 0.75; the
            // inner 45 degree turn sets each square corner-on.
            for (int i = 0; i < 4; ++i) {
                circle.Append(rune, At({0, 0, 0}, {0, 90.0f * float(i) + 45.0f, 0}) *
                                        At({0, 0.03f, 0.75f}, {0, 45, 0}));
            }
            AddMesh(*top, "Circle", std::move(circle), shine);
            EffectMotion& motion = Motion(*top, 1.0f, true);
            motion.spin = 40.0f;
            break;
        }
    }
    return top;
}

Image SoftGlowImage(int size) {
    // A size of 1 would put the centre at 0 and divide by it below.
    size = std::max(size, 2);
    Image image(size, size, {255, 255, 255, 0});
    const float centre = float(size - 1) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float distance = std::hypot(float(x) - centre, float(y) - centre) / centre;
            const float fall = std::clamp(1.0f - distance, 0.0f, 1.0f);
            // Alpha alone varies; the colour stays white even where clear. The squared fall-off
            // gives 64 at half the radius, and corners, further than 1 from the centre, are clear.
            image.Set(x, y, {255, 255, 255, uint8_t(std::lround(255.0f * fall * fall))});
        }
    }
    return image;
}

}  // namespace Velkar::Engine
