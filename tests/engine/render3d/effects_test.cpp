/*
 * Checks the node trees that BuildEffect makes: first their meshes and copies, then their motion,
 * and last a rendered picture of all eight beside figures. Nothing here waits on a real clock. A
 * test puts an effect under a scene's root and moves time on with loop.Step, in milliseconds, then
 * reads scale, tint, position and active state back from the nodes. The picture test steps the
 * loop the same way before it draws, so it shows the effects at a fixed moment.
 */
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <glm/ext/matrix_transform.hpp>

#include "engine/render/gl/render_target.h"
#include "engine/render/gl/texture.h"
#include "engine/render/image.h"
#include "engine/render3d/figure/effects.h"
#include "engine/render3d/figure/figure_rig.h"
#include "engine/render3d/scene/billboard.h"
#include "engine/render3d/scene/camera3d.h"
#include "engine/render3d/scene/mesh_renderer.h"
#include "engine/render3d/scene/scene_pass3d.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/loop.h"
#include "tests/engine/render/offscreen_window.h"

namespace Velkar::Engine {
namespace {

// The order matters to the picture test, which uses the position in this list to pick a colour and
// a place: 0 to 2 are set as flying shapes, and 4, the burst, is raised off the ground.
constexpr EffectShape kShapes[] = {EffectShape::Arrow,  EffectShape::Bolt,  EffectShape::Fireball,
                                   EffectShape::Slash,  EffectShape::Burst, EffectShape::Heal,
                                   EffectShape::Shield, EffectShape::Aura};

TEST(Effects, EveryShapeBuildsAndCopiesAsATemplate) {
    for (const EffectShape shape : kShapes) {
        SCOPED_TRACE(int(shape));
        auto effect = BuildEffect(shape, {0.3f, 0.7f, 1.0f, 1});
        const auto renderers = effect->GetAllInChildren<MeshRenderer>(true);
        // An empty list would let the loop below pass without checking a single mesh.
        ASSERT_FALSE(renderers.empty());
        for (const auto& renderer : renderers) EXPECT_GT(renderer->GetMesh()->TriangleCount(), 0u);
        effect->SetTemplate(true);
        auto copy = Instantiate(effect);
        EXPECT_EQ(copy->GetAllInChildren<MeshRenderer>(true).size(), renderers.size());
        EXPECT_TRUE(copy->ActiveSelf());
    }
}

TEST(Effects, MotionGrowsFadesHidesAndStartsOverWhenShownAgain) {
    Loop loop;
    SceneLoader scenes(loop);
    auto scene = scenes.CreateScene("fx");
    auto burst = BuildEffect(EffectShape::Burst, {1, 0.5f, 0.2f, 1});
    scene->Root()->AddChild(burst);
    auto motion = burst->Get<EffectMotion>();
    ASSERT_TRUE(motion);
    // The steps add up: 216 ms at the first checks, where the flash must be partly faded, and 516
    // ms when the burst must have hidden itself.
    loop.Step(16);
    loop.Step(200);
    const auto flash = burst->Find("Flash")->Get<MeshRenderer>();
    EXPECT_GT(burst->LocalScale().x, 0.3f);
    EXPECT_LT(burst->LocalScale().x, 1.5f);
    EXPECT_LT(flash->tint.a, 0.8f);
    EXPECT_GT(flash->tint.a, 0.2f);
    loop.Step(300);
    EXPECT_FALSE(burst->ActiveSelf()) << "a one-shot effect hides when it is over";
    // No step follows before the checks, so showing the node must itself reset the clock and the
    // tint; a reset left to the next update would fail here.
    burst->SetActive(true);
    EXPECT_NEAR(motion->Elapsed(), 0.0f, 1e-6f);
    EXPECT_NEAR(flash->tint.a, 1.0f, 1e-6f);

    // Heal rings rise, and go back down when they are over, ready for the next play.
    auto heal = BuildEffect(EffectShape::Heal, {0.3f, 1, 0.4f, 1});
    // A start away from the origin tells a return to the placed position from a plain reset to
    // zero. The comparison at the end is exact, so even a small rounding drift would fail.
    heal->SetLocalPosition({2, 0, 0});
    scene->Root()->AddChild(heal);
    loop.Step(16);
    loop.Step(500);
    EXPECT_GT(heal->LocalPosition().y, 0.3f);
    loop.Step(600);
    EXPECT_FALSE(heal->ActiveSelf());
    EXPECT_EQ(heal->LocalPosition(), glm::vec3(2, 0, 0));

    // A looping aura keeps going.
    auto aura = BuildEffect(EffectShape::Aura, {1, 0.8f, 0.2f, 1});
    scene->Root()->AddChild(aura);
    // Three seconds pass in all, yet the elapsed value must stay under 1, so a looping effect has
    // to begin its count again.
    for (int i = 0; i < 30; ++i) loop.Step(100);
    EXPECT_TRUE(aura->ActiveSelf());
    EXPECT_LT(aura->Get<EffectMotion>()->Elapsed(), 1.0f);
}

TEST(SoftGlow, FadesFromTheMiddleToAClearRim) {
    // An odd size gives an exact middle pixel: 16 has 16 pixels on either side.
    const Image glow = SoftGlowImage(33);
    EXPECT_EQ(glow.At(16, 16).a, 255);
    EXPECT_EQ(glow.At(0, 0).a, 0);
    EXPECT_EQ(glow.At(0, 16).a, 0);
    EXPECT_GT(glow.At(8, 16).a, glow.At(4, 16).a);
}

class EffectsPicture : public Testing::OffscreenWindowTest {};

TEST_F(EffectsPicture, EveryEffectBesideAFigure) {
    Loop loop;
    SceneLoader scenes(loop);
    auto scene = scenes.CreateScene("fx");
    Texture glow(SoftGlowImage(64));
    const glm::vec4 colours[] = {{1, 1, 1, 1},        {0.4f, 0.7f, 1, 1}, {1, 0.5f, 0.2f, 1},
                                 {0.8f, 0.9f, 1, 1},  {1, 0.8f, 0.3f, 1}, {0.3f, 1, 0.45f, 1},
                                 {0.45f, 0.7f, 1, 1}, {1, 0.75f, 0.2f, 1}};
    for (int i = 0; i < 8; ++i) {
        // Four columns at x = -3.3, -1.1, 1.1 and 3.3, in two rows; i = 5 lands at x = -1.1, z =
        // -2.6.
        const float x = (float(i % 4) - 1.5f) * 2.2f;
        const float z = i < 4 ? 0.0f : -2.6f;
        auto figure = FigureRig::Spawn({.race = FigureRace(i % 5), .role = FigureRole(i % 6)});
        figure->SetLocalPosition({x, 0, z});
        scene->Root()->AddChild(figure);
        auto effect = BuildEffect(kShapes[i], colours[i], &glow);
        const bool flying = i == 0 || i == 1 || i == 2;
        effect->SetLocalPosition(flying ? glm::vec3(x + 0.7f, 1.1f, z + 0.4f)
                                        : glm::vec3(x, i == 4 ? 1.0f : 0.0f, z));
        // A quarter turn about y takes +z to +x, across the camera's view.
        if (flying)
            effect->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        scene->Root()->AddChild(effect);
    }
    auto cameraNode = scene->Root()->CreateChild("Camera");
    cameraNode->SetLocalPosition({0, 4.0f, 9.0f});
    cameraNode->LookAt({0, 0.8f, -1.2f});
    cameraNode->Add<Camera3D>()->fieldOfView = 42.0f;
    loop.Step(16);
    // At 166 ms the burst is still showing; it is over by 516 ms in the motion test.
    loop.Step(150);

    Renderer3D renderer;
    ScenePass3D pass(renderer);
    RenderTarget screen(960, 540);
    // Render is told only a size, so the target must be bound before it.
    screen.Bind();
    pass.Render(scenes, screen.Size());
    const Image picture = screen.ReadPixels();
    // Without the variable the picture goes under the current folder. It is saved for looking at
    // and compared with nothing; the check is the draw count.
    const char* build = std::getenv("DRUMVALE_BUILD");
    std::filesystem::path folder = std::filesystem::path(build ? build : ".") / "pictures";
    std::filesystem::create_directories(folder);
    picture.SavePng((folder / "render3d_effects.png").string());
    EXPECT_GT(pass.DrawCalls(), 20);
}

}  // namespace
}  // namespace Velkar::Engine
