// Particles and trails on the virtual clock: counts after a time, bursts, lifetimes, one-shots,
// shapes, copies; and a picture of a hero mid-attack with a trail and a burst, under a UI burst.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/animation/clip/animator.h"
#include "engine/animation/clip/figure_clips.h"
#include "engine/animation/particles/particle_emitter.h"
#include "engine/animation/particles/trail.h"
#include "engine/animation/particles/ui_particles.h"
#include "engine/render/gl/gl.h"
#include "engine/render/gl/render_target.h"
#include "engine/render/image.h"
#include "engine/render/renderer_2d.h"
#include "engine/render3d/camera_math.h"
#include "engine/render3d/figure/figure.h"
#include "engine/render3d/figure/figure_rig.h"
#include "engine/render3d/renderer3d.h"
#include "engine/render3d/scene/camera3d.h"
#include "engine/render3d/scene/scene_pass3d.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/loop.h"
#include "engine/text/font_library.h"
#include "engine/text/glyph_atlas.h"
#include "engine/time/clock.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "tests/engine/render/offscreen_window.h"

namespace Velkar::Engine {
namespace {

const glm::mat4 kHere(1.0f);

void RunFor(ParticleSimulation& sim, float seconds, float step = 0.02f) {
    // Rounded, not cut: a quotient such as 0.1 / 0.02 may come out slightly below 5 in floats, and
    // a cast alone would lose a step.
    const int steps = static_cast<int>(std::lround(seconds / step));
    for (int i = 0; i < steps; ++i) sim.Advance(step, kHere);
}

TEST(Particles, CountsFollowRateBurstsAndLifetimes) {
    struct Case {
        float rate;
        std::vector<ParticleBurst> bursts;
        float lifetime;
        bool loop;
        float after;
        std::size_t expected;
    };
    // The rows rest on a default cycle of one second. Within 2.1 s a looping burst of 20 fires at
    // 0, 1 and 2 and makes 60, while a one-shot at 10 per second stops at 10. With a lifetime of
    // 0.35 s, the particles still alive after a second are those aged about 0, 0.1, 0.2 and 0.3,
    // hence 4.
    const Case cases[] = {
        {10, {}, 5, true, 0.5f, 5},          // steady rate
        {10, {}, 0.35f, true, 1.0f, 4},      // only the last 0.35 s are still alive
        {0, {{0, 20}}, 5, true, 0.1f, 20},   // burst at the start
        {0, {{0, 20}}, 5, true, 2.1f, 60},   // and again every cycle
        {0, {{0, 20}}, 5, false, 2.1f, 20},  // a one-shot bursts once
        {0, {{0.5f, 7}}, 5, true, 0.4f, 0},  // not yet
        {300, {}, 5, true, 1.0f, 100},       // capped at maxParticles
        {10, {}, 5, false, 3.0f, 10},        // a one-shot stops emitting after its cycle
    };
    for (const auto& c : cases) {
        ParticleSimulation sim;
        sim.settings.rate = c.rate;
        sim.settings.bursts = c.bursts;
        // Equal lower and upper bounds take the randomness out of the lifetime, which makes exact
        // counts possible.
        sim.settings.lifetime = {c.lifetime, c.lifetime};
        sim.settings.loop = c.loop;
        sim.settings.maxParticles = 100;
        sim.Play();
        RunFor(sim, c.after);
        EXPECT_EQ(sim.Count(), c.expected) << c.rate << " after " << c.after;
    }
}

TEST(Particles, MoveAgeAndFade) {
    ParticleSimulation sim;
    sim.settings.rate = 0;
    sim.settings.speed = {2, 2};
    sim.settings.lifetime = {1, 1};
    sim.settings.gravity = {0, -10, 0};
    sim.settings.size = {1, 1};
    sim.settings.sizeEnd = 3;
    sim.settings.colourStart = {1, 0, 0, 1};
    sim.settings.colourMiddle = {1, 1, 0, 1};
    sim.settings.colourEnd = {1, 1, 1, 0};
    // The emitter's transform is applied when a particle is born, so it starts at (5, 1, 0) and
    // not at the origin.
    const glm::mat4 raised = glm::translate(glm::mat4(1.0f), glm::vec3(5, 1, 0));
    sim.Emit(1, raised);
    sim.Advance(0.5f, raised);
    // This refers into the simulation's own list, so it is read only before the next Advance,
    // which removes the particle.
    const Particle& p = sim.Particles().front();
    EXPECT_NEAR(p.position.x, 5, 1e-5);
    // Velocity is updated before position: 2 - 10 × 0.5 = -3, and -3 × 0.5 = -1.5. Moving first
    // would leave the particle at 2.
    EXPECT_NEAR(p.position.y, 1 - 1.5f, 1e-4);  // up 2/s, pulled down 10/s² in one step
    // At half its life the size is midway from 1 to 3, and the colour is exactly the middle one.
    EXPECT_FLOAT_EQ(sim.SizeOf(p), 2);
    EXPECT_EQ(sim.ColourOf(p), glm::vec4(1, 1, 0, 1));
    // The age now equals the lifetime, and that is already enough to remove the particle. With
    // nothing left and a rate of 0, the effect counts as finished.
    sim.Advance(0.5f, raised);
    EXPECT_EQ(sim.Count(), 0u);
    EXPECT_FALSE(sim.IsAlive());
}

TEST(Particles, ShapesSendParticlesWhereTheySay) {
    for (const auto shape : {EmitterShape::Cone, EmitterShape::Sphere, EmitterShape::Circle}) {
        // Flat simulations stay in the xy plane for UI use, the others fill three dimensions; the
        // shapes must hold in both.
        for (const bool flat : {false, true}) {
            ParticleSimulation sim;
            sim.flat = flat;
            sim.settings.shape = shape;
            sim.settings.radius = 2;
            sim.settings.angle = 30;
            // A fixed speed above zero is needed because the velocity is normalized below.
            sim.settings.speed = {1, 1};
            sim.Emit(40, kHere);
            for (const Particle& p : sim.Particles()) {
                const glm::vec3 dir = glm::normalize(p.velocity);
                if (flat) EXPECT_EQ(p.position.z, 0);
                if (shape == EmitterShape::Cone) {
                    // The cone opens around +y, so a direction within 30 degrees has a y of at
                    // least cos 30°, about 0.866. The small slack covers float error.
                    EXPECT_GE(dir.y, std::cos(glm::radians(30.0f)) - 1e-4f);
                    EXPECT_LE(glm::length(p.position), 2 + 1e-4f);
                } else if (shape == EmitterShape::Circle) {
                    // A circle starts its particles on the rim, not inside it. In 3D they fly out
                    // level, so y is 0; in the flat case the circle itself lies in the xy plane
                    // and y can take other values, so that check is left out.
                    EXPECT_NEAR(glm::length(p.position), 2, 1e-4);
                    if (!flat) EXPECT_NEAR(dir.y, 0, 1e-5);
                } else {
                    EXPECT_LE(glm::length(p.position), 2 + 1e-4f);
                }
            }
        }
    }
}

TEST(ParticleComponents, PlayWhenShownAndCopyWithoutTheirParticles) {
    Loop loop;
    SceneLoader scenes{loop};
    auto scene = scenes.CreateScene("fx");
    auto effect = Make<Node>("sparks");
    auto emitter = effect->Add<ParticleEmitter>();
    emitter->Settings().rate = 0;
    // One burst of 12 with no steady rate makes the count exact, and a count of 12 later on means
    // the effect has started afresh.
    emitter->Settings().bursts = {{0, 12}};
    emitter->Settings().loop = false;
    emitter->Settings().lifetime = {0.5f, 0.5f};
    emitter->hideWhenDone = true;
    auto trail = effect->Add<Trail>();
    trail->seconds = 0.2f;
    scene->Root()->AddChild(effect);
    loop.Step(20);
    loop.Step(20);
    EXPECT_EQ(emitter->Count(), 12u);

    auto copy = Instantiate(effect, scene->Root());
    EXPECT_EQ(copy->Get<ParticleEmitter>()->Settings().bursts.size(), 1u);
    // Checked before the loop steps again: the copy has the settings but none of the particles
    // alive in the original.
    EXPECT_EQ(copy->Get<ParticleEmitter>()->Count(), 0u);

    // The trail keeps the last 0.2 s of the path.
    for (int i = 1; i <= 30; ++i) {
        effect->SetLocalPosition({0.1f * i, 0, 0});
        loop.Step(20);
    }
    // At 20 ms a step, 0.2 s of path is about 10 points; the tolerance of 1 allows for the point
    // at the very edge.
    EXPECT_NEAR(static_cast<double>(trail->PointCount()), 10, 1);
    // Well past the 0.5 s lifetime and the trail's 0.2 s, so both sparks and old trail points have
    // run out.
    loop.RunFor(1000, 20);
    EXPECT_EQ(trail->PointCount(), 1u);  // standing still: only where it stands
    EXPECT_FALSE(effect->ActiveSelf());  // the one-shot hid itself when its sparks were gone
    effect->SetActive(true);             // a pooled effect shown again plays again
    loop.Step(20);
    EXPECT_EQ(emitter->Count(), 12u);
    // The trail starts anew as well and does not bring back points from before it was hidden.
    EXPECT_LE(trail->PointCount(), 1u);
}

TEST(UiParticleComponent, BurstsOnTheGameClock) {
    Loop loop;
    SceneLoader scenes{loop};
    auto scene = scenes.CreateScene("ui");
    auto node = MakeUiNode("burst", {200, 200});
    auto particles = node->Add<UiParticles>();
    particles->Settings().rate = 20;
    // Lifetimes of 10 s outlast the test, so the count shows only what was emitted: 20 in one
    // second.
    particles->Settings().lifetime = {10, 10};
    scene->Root()->AddChild(node);
    loop.RunFor(1000, 50);
    EXPECT_NEAR(static_cast<double>(particles->Count()), 20, 1);
    // With game time stopped, another second of the loop adds no particles and ages none away.
    loop.Time().SetTimeScale(0);
    loop.RunFor(1000, 50);
    EXPECT_NEAR(static_cast<double>(particles->Count()), 20, 1);
    EXPECT_FALSE(particles->raycastTarget);
}

// Drawing needs a GL context, which the offscreen window fixture provides.
class ParticlePicture : public Testing::OffscreenWindowTest {};

TEST_F(ParticlePicture, HeroMidAttackWithTrailAndBurstUnderAUiBurst) {
    Loop loop;
    SceneLoader scenes(loop);
    UiSystem ui(loop);
    // The same size as the render target below, so UI units and pixels agree.
    ui.SetScreenSize({540, 960});
    auto scene = scenes.CreateScene("fight");

    auto hero = FigureRig::Spawn({.race = FigureRace::Human,
                                  .role = FigureRole::Warrior,
                                  .weapon = FigureWeapon::Sword,
                                  .rarity = 4});
    hero->SetLocalEulerDegrees({0, 60, 0});
    scene->Root()->AddChild(hero);
    auto animator = AnimateFigure(*hero);
    const auto rig = hero->Get<FigureRig>();
    auto blade = rig->Locator(FigureLocatorName::kWeaponR);
    // The trail is attached to this node, so a figure without the locator must stop the test here.
    ASSERT_TRUE(blade);
    auto trail = blade->Add<Trail>();
    trail->seconds = 0.3f;
    trail->widthStart = 0.22f;
    trail->colourStart = {0.35f, 0.6f, 1, 0.8f};
    trail->colourEnd = {0.2f, 0.3f, 1, 0};

    auto burst = Make<Node>("burst");
    auto sparks = burst->Add<ParticleEmitter>();
    // The sparks have to wait for the strike event; otherwise they would burst as soon as the node
    // is in the scene.
    sparks->playOnEnable = false;
    sparks->Settings() = {.duration = 1,
                          .loop = false,
                          .rate = 0,
                          .bursts = {{0, 45}},
                          .lifetime = {0.5f, 0.9f},
                          .speed = {5.0f, 9.0f},
                          .size = {0.05f, 0.12f},
                          .sizeEnd = 0.4f,
                          .colourStart = {1, 0.7f, 0.25f, 0.7f},
                          .colourMiddle = {1, 0.45f, 0.1f, 0.55f},
                          .colourEnd = {0.8f, 0.2f, 0.05f, 0},
                          .gravity = {0, -4, 0},
                          .drag = 3.0f,
                          .shape = EmitterShape::Sphere,
                          .radius = 0.1f};
    scene->Root()->AddChild(burst);

    auto camera = scene->Root()->CreateChild("camera");
    camera->SetLocalPosition({0.9f, 1.5f, 5.2f});
    camera->LookAt({0.5f, 0.95f, 0});
    camera->Add<Camera3D>()->fieldOfView = 45;

    auto canvas = MakeUiNode("canvas");
    canvas->Add<Canvas>();
    scene->Root()->AddChild(canvas);
    auto star = canvas->AddChild(MakeUiNode("stars", {300, 300}));
    star->Get<RectTransform>()->SetAnchoredPosition({0, 620});
    auto stars = star->Add<UiParticles>();
    stars->additive = false;  // over a light sky a glow that adds light would wash out to white
    stars->Settings().rate = 0;
    stars->Settings().bursts = {{0, 40}};
    stars->Settings().loop = false;
    stars->Settings().shape = EmitterShape::Circle;
    stars->Settings().radius = 20;
    stars->Settings().lifetime = {0.8f, 1.2f};
    stars->Settings().speed = {150, 380};
    stars->Settings().size = {70, 120};
    stars->Settings().sizeEnd = 0.5f;
    stars->Settings().colourStart = {1, 0.75f, 0.15f, 0.9f};
    stars->Settings().colourMiddle = {1, 0.6f, 0.1f, 0.8f};
    stars->Settings().colourEnd = {1, 0.3f, 0.05f, 0};

    // The blow lands where the blade is at the strike event.
    animator->onEvent = [&](const ClipEvent& event) {
        if (event.name != FigureAnimation::kStrikeEvent) return;
        // Moved before Play, so that the sparks are born at the blade and not where the node was
        // first placed.
        burst->SetWorldPosition(blade->WorldPosition());
        sparks->Play();
    };
    animator->SetTrigger(FigureAnimation::kTriggerAttack);
    // Swing to just past the blow, the sparks flying for a moment.
    for (int i = 0; i < 30; ++i) loop.Step(1000.0 / 60);
    EXPECT_EQ(animator->CurrentState(), FigureAnimation::kAttack);
    EXPECT_GT(trail->PointCount(), 4u);
    // The steps above cover half a second. Sparks live at least 0.5 s and were released partway
    // through, and stars live at least 0.8 s, so nearly all of the 45 and 40 should still be
    // there.
    EXPECT_GT(sparks->Count(), 40u);
    EXPECT_GT(stars->Count(), 30u);

    FontLibrary fonts;
    GlyphAtlas glyphs(fonts);
    Renderer3D renderer;
    ScenePass3D pass(renderer);
    Renderer2D renderer2d;
    RenderTarget screen(540, 960);
    screen.Bind();
    pass.Render(scenes, screen.Size());
    // Bound again so that the UI lands on this target whatever the 3D pass left bound. The UI
    // comes second because it has to lie over the scene.
    screen.Bind();
    // Layout has to run before Draw, which uses the rectangles it works out.
    ui.UpdateLayout();
    ui.Draw(renderer2d, glyphs);
    const Image picture = screen.ReadPixels();
    const char* build = std::getenv("DRUMVALE_BUILD");
    // Falls back to the working directory when DRUMVALE_BUILD is not set.
    const std::filesystem::path folder = std::filesystem::path(build ? build : ".") / "pictures";
    // Does nothing if the folder is already there, so repeated runs simply replace the picture.
    std::filesystem::create_directories(folder);
    picture.SavePng((folder / "animation_particles.png").string());

    // The UI burst glows gold at the top, over the scene's blue sky.
    int gold = 0;
    for (int y = 50; y < 290; ++y) {
        for (int x = 150; x < 390; ++x) {
            const glm::u8vec4 pixel = picture.At(x, y);
            // Strong red with limited blue picks out the gold, since the sky behind it is rich in
            // blue. The window holds 240 × 240 = 57'600 pixels, so the 400 asked for is under one
            // percent and leaves room for random particle positions.
            if (pixel.r > 200 && pixel.b < 170) ++gold;
        }
    }
    EXPECT_GT(gold, 400);
}

}  // namespace
}  // namespace Velkar::Engine
