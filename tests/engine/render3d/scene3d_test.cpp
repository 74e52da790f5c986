#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

#include "engine/render/gl/gl.h"
#include "engine/render/gl/render_target.h"
#include "engine/render/gl/texture.h"
#include "engine/render/image.h"
#include "engine/render/renderer_2d.h"
#include "engine/render/sprite.h"
#include "engine/render3d/figure/figure_rig.h"
#include "engine/render3d/material.h"
#include "engine/render3d/primitives.h"
#include "engine/render3d/scene/billboard.h"
#include "engine/render3d/scene/camera3d.h"
#include "engine/render3d/scene/collider3d.h"
#include "engine/render3d/scene/drawable3d.h"
#include "engine/render3d/scene/mesh_renderer.h"
#include "engine/render3d/scene/model_stage.h"
#include "engine/render3d/scene/scene_pass3d.h"
#include "engine/render3d/scene/world_text.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/loop.h"
#include "engine/text/font_library.h"
#include "engine/text/glyph_atlas.h"
#include "tests/engine/render/offscreen_window.h"

namespace Velkar::Engine {
namespace {

namespace B = FigureBoneName;
namespace L = FigureLocatorName;

constexpr glm::vec2 kScreen{1080, 1920};

// A loop, a loaded scene and a camera 6 units back looking at the origin from chest height.
class World {
public:
    World() : scenes(loop) {
        scene = scenes.CreateScene("world");
        cameraNode = Make<Node>("MainCamera");
        cameraNode->SetLocalPosition({0, 1.2f, 6});
        cameraNode->LookAt({0, 1.0f, 0});
        camera = cameraNode->Add<Camera3D>();
        camera->fieldOfView = 40.0f;
        Root()->AddChild(cameraNode);
    }

    Node* Root() const { return scene->Root().get(); }
    std::shared_ptr<Node> AddFigure(const FigureRecipe& recipe, const glm::vec3& at) {
        auto figure = FigureRig::Spawn(recipe);
        figure->SetLocalPosition(at);
        Root()->AddChild(figure);
        return figure;
    }
    std::vector<Node*> Roots() const { return {Root()}; }

    Loop loop;
    SceneLoader scenes;
    std::shared_ptr<Scene> scene;
    std::shared_ptr<Node> cameraNode;
    std::shared_ptr<Camera3D> camera;
};

TEST(FigureRig, BonesLocatorsPosesAndCopies) {
    World world;
    auto figure = world.AddFigure({.race = FigureRace::Beast, .role = FigureRole::Warrior}, {});
    world.loop.Step();
    auto rig = figure->Get<FigureRig>();
    ASSERT_TRUE(rig);
    for (const char* bone : {B::kRoot, B::kHead, B::kHandL, B::kHandR, B::kChest, B::kTail}) {
        EXPECT_TRUE(rig->Bone(bone)) << bone;
        EXPECT_TRUE(figure->FindDeep(bone)) << bone;
    }
    for (const char* locator : {L::kTop, L::kHit, L::kHandL, L::kHandR, L::kMuzzle, L::kFeet}) {
        EXPECT_TRUE(rig->Locator(locator)) << locator;
    }
    // The top locator is above the head, the feet on the ground, the hit point between.
    const float top = rig->Locator(L::kTop)->WorldPosition().y;
    const float hit = rig->Locator(L::kHit)->WorldPosition().y;
    EXPECT_GT(top, 1.7f);
    EXPECT_GT(hit, 0.8f);
    EXPECT_LT(hit, top);
    EXPECT_NEAR(rig->Locator(L::kFeet)->WorldPosition().y, 0.0f, 1e-5f);

    // Winding up an attack lifts the sword hand over the head; resetting puts it back.
    const glm::vec3 rest = rig->Locator(L::kHandR)->WorldPosition();
    rig->Pose(FigureMotion::Attack, 0.35f);
    EXPECT_GT(rig->Locator(L::kHandR)->WorldPosition().y, top - 0.3f);
    rig->ResetPose();
    EXPECT_LT(glm::distance(rig->Locator(L::kHandR)->WorldPosition(), rest), 1e-5f);

    // A copy drives its own bones: moving the copy leaves the original's skin where it was.
    auto copy = Instantiate(figure, figure->ParentPtr());
    copy->SetLocalPosition({3, 0, 0});
    auto copyRig = copy->Get<FigureRig>();
    EXPECT_NE(copyRig->Bone(B::kHead), rig->Bone(B::kHead));
    EXPECT_TRUE(copy->IsAncestorOf(*copyRig->Bone(B::kHead)));
    auto copyBody = copy->Find("Body")->Get<SkinnedMeshRenderer>();
    ASSERT_TRUE(copyBody);
    for (const auto& bone : copyBody->Bones()) EXPECT_TRUE(copy->IsAncestorOf(*bone));
    EXPECT_NEAR(copyBody->WorldBounds().Center().x, 3.0f, 0.3f);
    EXPECT_NEAR(figure->Find("Body")->Get<SkinnedMeshRenderer>()->WorldBounds().Center().x, 0.0f,
                0.3f);
}

TEST(FigureRig, DyesGiveTheFigureItsOwnMaterialAndSlotsSwap) {
    auto figure = FigureRig::Spawn({.race = FigureRace::Human, .role = FigureRole::Mage});
    auto rig = figure->Get<FigureRig>();
    const auto shared = rig->GetMaterial("Body");
    rig->SetDye(FigureDye::Hair, {1, 0, 0, 1});
    const auto own = rig->GetMaterial("Body");
    EXPECT_NE(own, shared) << "dyeing one figure must not dye every figure";
    EXPECT_TRUE(own->IsKeywordEnabled(MaterialKeyword::kBlueFill));
    EXPECT_EQ(own->GetColor(MaterialProperty::kMaskFillColorBlue), glm::vec4(1, 0, 0, 1));
    EXPECT_FALSE(shared->IsKeywordEnabled(MaterialKeyword::kBlueFill));

    // The rig keeps its parts merged only; a copy made now keeps the look it was made with.
    EXPECT_TRUE(rig->Model().parts.empty());
    EXPECT_FALSE(rig->Model().bones.empty());
    const auto body = figure->Find("Body")->Get<SkinnedMeshRenderer>();
    const auto undressed = Instantiate(figure);
    const auto copyBody = undressed->Find("Body")->Get<SkinnedMeshRenderer>();
    EXPECT_EQ(copyBody->GetMesh(), body->GetMesh()) << "copies share one mesh";

    // Taking the weapon away shrinks the body mesh by exactly the weapon's triangles.
    const size_t before = body->GetMesh()->TriangleCount();
    size_t weapon = 0;
    for (const FigurePart& part : BuildFigure(rig->Recipe()).parts) {
        if (part.slot == FigureSlot::kWeapon) weapon += part.mesh.TriangleCount();
    }
    ASSERT_GT(weapon, 0u);
    rig->ReplaceSlot(FigureSlot::kWeapon, {});
    EXPECT_EQ(body->GetMesh()->TriangleCount(), before - weapon);

    // A skin hands it a warrior's sword, and a beast's tail, which has no bone on a human.
    const auto sword = FigurePartsOf({.role = FigureRole::Warrior}, FigureSlot::kWeapon);
    ASSERT_FALSE(sword.empty());
    size_t swordTriangles = 0;
    for (const FigurePart& part : sword) swordTriangles += part.mesh.TriangleCount();
    rig->ReplaceSlot(FigureSlot::kWeapon, sword);
    EXPECT_EQ(body->GetMesh()->TriangleCount(), before - weapon + swordTriangles);
    const int tailBone = BuildFigure({.race = FigureRace::Beast}).BoneIndex(FigureBoneName::kTail);
    rig->ReplaceSlot("Tail", {FigurePart{"Tail", tailBone, Primitives::Sphere(0.1f)}});
    EXPECT_EQ(body->GetMesh()->TriangleCount(), before - weapon + swordTriangles)
        << "a part on a missing bone would be drawn with a matrix that is not there";
    for (const Vertex3D& vertex : body->GetMesh()->vertices) {
        ASSERT_LT(int(vertex.bone + 0.5f), int(rig->Bones().size()));
    }
    EXPECT_EQ(copyBody->GetMesh()->TriangleCount(), before);

    // Dressing several slots at once keeps what was worn before, and an empty slot stays empty.
    const auto hair = FigurePartsOf({.role = FigureRole::Guardian, .seed = 7}, FigureSlot::kHair);
    size_t oldHair = 0, newHair = 0;
    for (const FigurePart& part : BuildFigure(rig->Recipe()).parts)
        if (part.slot == FigureSlot::kHair) oldHair += part.mesh.TriangleCount();
    for (const FigurePart& part : hair) newHair += part.mesh.TriangleCount();
    rig->ReplaceSlots({{FigureSlot::kHair, std::make_shared<const std::vector<FigurePart>>(hair)},
                       {FigureSlot::kOffHand, nullptr}});
    size_t offHand = 0;
    for (const FigurePart& part : BuildFigure(rig->Recipe()).parts)
        if (part.slot == FigureSlot::kOffHand) offHand += part.mesh.TriangleCount();
    EXPECT_EQ(body->GetMesh()->TriangleCount(),
              before - weapon + swordTriangles - oldHair + newHair - offHand);
}

// A figure carries a coarser copy for being drawn small, and what it is dressed in reaches both.
TEST(FigureRig, TheCopyDrawnSmallIsCoarserAndWearsTheSameDress) {
    auto figure = FigureRig::Spawn({.race = FigureRace::Human, .role = FigureRole::Mage});
    auto rig = figure->Get<FigureRig>();
    for (const char* name : {"Body", "Glow"}) {
        SCOPED_TRACE(name);
        const auto renderer = figure->Find(name)->Get<SkinnedMeshRenderer>();
        ASSERT_TRUE(renderer->GetFarMesh());
        EXPECT_GT(renderer->GetFarMesh()->TriangleCount(), 0u);
        EXPECT_LE(renderer->GetFarMesh()->TriangleCount(), renderer->GetMesh()->TriangleCount());
    }
    const auto body = figure->Find("Body")->Get<SkinnedMeshRenderer>();
    EXPECT_LT(body->GetFarMesh()->TriangleCount(), body->GetMesh()->TriangleCount() * 0.8);
    const size_t farDressed = body->GetFarMesh()->TriangleCount();
    rig->ReplaceSlot(FigureSlot::kWeapon, {});
    const size_t farBare = body->GetFarMesh()->TriangleCount();
    EXPECT_LT(farBare, farDressed) << "the staff stays in the hand of the figure drawn small";
    // A skin's sword comes as it was made, whatever the copy.
    const auto sword = FigurePartsOf({.role = FigureRole::Warrior}, FigureSlot::kWeapon);
    size_t swordTriangles = 0;
    for (const FigurePart& part : sword) swordTriangles += part.mesh.TriangleCount();
    rig->ReplaceSlot(FigureSlot::kWeapon, sword);
    EXPECT_EQ(body->GetFarMesh()->TriangleCount(), farBare + swordTriangles);
    // A slot drawn apart leaves both copies of the body.
    rig->SplitSlots({FigureSlot::kHair});
    const auto hair = figure->Find(FigureSlot::kHair)->Get<SkinnedMeshRenderer>();
    ASSERT_TRUE(hair->GetFarMesh());
    EXPECT_EQ(body->GetFarMesh()->TriangleCount() + hair->GetFarMesh()->TriangleCount(),
              farBare + swordTriangles);
}

TEST(ScenePassLists, BuildWithoutGlAndLeaveOutWhatNoCameraSees) {
    World world;
    world.AddFigure({.role = FigureRole::Warrior}, {0, 0, 0});
    world.AddFigure({.role = FigureRole::Mage}, {0, 0, 40});    // behind the camera
    world.AddFigure({.role = FigureRole::Healer}, {40, 0, 0});  // far to the side
    world.loop.Step();
    // No window is open in this test: building the lists must not touch GL.
    ScenePass3D pass;
    // One figure seen: its body, its glow and its shadow.
    EXPECT_EQ(pass.BuildDrawLists(world.Roots(), {1080, 1920}), 3u);
    EXPECT_THROW(pass.Render(world.Roots(), {1080, 1920}), RenderError);
}

TEST(Picking, TapsFindTheFigureUnderThemThroughTheCamera) {
    World world;
    auto left = world.AddFigure({.role = FigureRole::Archer}, {-1.2f, 0, 0});
    auto right = world.AddFigure({.role = FigureRole::Mage}, {1.2f, 0, 0});
    right->SetLayer(3);
    world.loop.Step();
    const auto tap = [&](const glm::vec3& world3) {
        return world.camera->ScreenToRay(world.camera->WorldToScreen(world3, kScreen).position,
                                         kScreen);
    };
    const auto roots = world.Roots();
    const auto hitRight = Raycast3D(roots, tap({1.2f, 1.0f, 0}));
    ASSERT_TRUE(hitRight);
    EXPECT_EQ(hitRight->node, right);
    EXPECT_NEAR(hitRight->point.z, 0.3f, 0.05f) << "the front face of the box";
    EXPECT_EQ(Raycast3D(roots, tap({-1.2f, 0.5f, 0}))->node, left);
    EXPECT_FALSE(Raycast3D(roots, tap({0, 1.0f, 0}))) << "between the two";
    EXPECT_FALSE(Raycast3D(roots, tap({1.2f, 2.6f, 0}))) << "over the head";
    EXPECT_FALSE(Raycast3D(roots, tap({1.2f, 1.0f, 0}), ~(1u << 3))) << "layer masked out";
    right->SetActive(false);
    EXPECT_FALSE(Raycast3D(roots, tap({1.2f, 1.0f, 0}))) << "hidden figures are not hit";
}

class ScenePass : public Testing::OffscreenWindowTest {
protected:
    static constexpr int kStageLayer = 9;

    // A model stage framing `pixels` in `world`, on a layer that the world's camera leaves out.
    static std::shared_ptr<ModelStage> AddModelStage(World& world, const glm::ivec2& pixels) {
        auto node = ModelStage::Create(kStageLayer, pixels);
        world.Root()->AddChild(node);
        world.camera->cullingMask &= ~(1u << kStageLayer);
        return node->Get<ModelStage>();
    }
    // Runs a frame of `world`, draws it and reads back the picture that the stage's camera took.
    static Image StagePicture(World& world, const ModelStage& stage) {
        world.loop.Step();
        Renderer3D renderer;
        ScenePass3D pass(renderer);
        RenderTarget screen(64, 64);
        screen.Bind();
        pass.Render(world.scenes, screen.Size());
        return stage.Camera().TargetTexture()->ReadPixels();
    }
};

std::filesystem::path PictureFolder() {
    const char* build = std::getenv("DRUMVALE_BUILD");
    std::filesystem::path folder = build ? build : ".";
    folder /= "pictures";
    std::filesystem::create_directories(folder);
    return folder;
}

float Brightness(glm::u8vec4 pixel) {
    return (pixel.r + pixel.g + pixel.b) / 3.0f;
}

// A pixel of a picture (top row first) at a screen point (bottom-left origin).
glm::u8vec4 PixelAt(const Image& picture, const glm::vec2& screen) {
    return picture.At(int(screen.x), picture.Size().y - 1 - int(screen.y));
}

TEST_F(ScenePass, CamerasOverlaysBillboardsAndAModelInATexture) {
    World world;
    auto hero = world.AddFigure(
        {.race = FigureRace::Immortal, .role = FigureRole::Assassin, .rarity = 4}, {0, 0, 0});
    hero->Get<FigureRig>()->Pose(FigureMotion::Idle, 0.4f);
    auto ground = world.Root()->CreateChild("Ground");
    ground->Add<MeshRenderer>(
        std::make_shared<Mesh>(Primitives::Plane(40, 40, 1, {0.5f, 0.66f, 0.36f, 1})),
        MakeLitMaterial("ground"));

    // A red marker on an overlay camera's layer, placed behind the hero: the overlay draws it
    // anyway.
    constexpr int kOverlayLayer = 5;
    auto marker = world.Root()->CreateChild("Marker");
    marker->SetLayer(kOverlayLayer);
    marker->SetLocalPosition({0, 1.0f, -2.0f});
    marker
        ->Add<MeshRenderer>(std::make_shared<Mesh>(Primitives::Box({0.3f, 0.3f, 0.3f})),
                            MakeLitMaterial("marker", {1, 0, 0, 1}))
        ->SharedMaterial()
        ->EnableKeyword(MaterialKeyword::kUnlit);
    world.camera->cullingMask = ~(1u << kOverlayLayer);
    auto overlayNode = Make<Node>("OverlayCamera");
    world.cameraNode->AddChild(overlayNode);
    auto overlay = overlayNode->Add<Camera3D>();
    overlay->fieldOfView = world.camera->fieldOfView;
    overlay->depth = 1;
    overlay->clear = CameraClear::DepthOnly;
    overlay->cullingMask = 1u << kOverlayLayer;

    // A green sprite in the world, drawn on top, over the hero's head.
    Image greenPixels(4, 4, {40, 230, 60, 255});
    Texture green(greenPixels);
    auto sign = world.Root()->CreateChild("Sign");
    sign->SetLocalPosition({0.9f, 2.2f, 0});
    auto billboard = sign->Add<Billboard>();
    billboard->sprite = Sprite::FromTexture(green);
    billboard->size = {0.3f, 0.3f};
    billboard->onTop = true;

    // A second hero shown in a UI rectangle: its own layer, its own camera into a texture.
    constexpr int kPreviewLayer = 7;
    auto preview =
        world.AddFigure({.race = FigureRace::Machine, .role = FigureRole::Guardian}, {50, 0, 0});
    preview->Visit(true, [](const Node& node) {
        const_cast<Node&>(node).SetLayer(kPreviewLayer);
        return true;
    });
    auto previewCameraNode = world.Root()->CreateChild("PreviewCamera");
    previewCameraNode->SetLocalPosition({50, 1.0f, 3.2f});
    previewCameraNode->LookAt({50, 0.95f, 0});
    auto previewCamera = previewCameraNode->Add<Camera3D>();
    previewCamera->cullingMask = 1u << kPreviewLayer;
    previewCamera->clear = CameraClear::Color;
    previewCamera->clearColor = {0, 0, 0, 0};
    previewCamera->SetTargetTexture(128, 192);
    world.camera->cullingMask &= ~(1u << kPreviewLayer);
    world.loop.Step();

    Renderer3D renderer;
    ScenePass3D pass(renderer);
    RenderTarget screen(360, 640);
    screen.Bind();
    pass.Render(world.scenes, screen.Size());
    const Image picture = screen.ReadPixels();
    picture.SavePng((PictureFolder() / "scene_pass.png").string());
    const glm::vec2 size(screen.Size());

    const glm::u8vec4 chest =
        PixelAt(picture, world.camera->WorldToScreen({0, 1.05f, 0.1f}, size).position);
    EXPECT_GT(Brightness(chest), 25.0f) << "the hero is drawn";
    const glm::u8vec4 red =
        PixelAt(picture, world.camera->WorldToScreen({0, 1.0f, -2.0f}, size).position);
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.g, 60) << "the overlay camera draws over the hero";
    const glm::u8vec4 sprite =
        PixelAt(picture, world.camera->WorldToScreen({0.9f, 2.2f, 0}, size).position);
    EXPECT_GT(sprite.g, 180);
    EXPECT_LT(sprite.r, 90);
    // The main camera does not see the preview hero far to the side, nor the preview layer.
    EXPECT_GT(pass.DrawCalls(), 6);

    const Image model = previewCamera->TargetTexture()->ReadPixels();
    model.SavePng((PictureFolder() / "scene_pass_model.png").string());
    EXPECT_GT(model.At(64, 96).a, 200) << "the model covers the middle of its rectangle";
    EXPECT_EQ(model.At(2, 2).a, 0) << "around it the rectangle stays clear for the UI";
    // The screen framebuffer is bound again for the UI to draw on.
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(unsigned(bound), screen.Id());
}

TEST_F(ScenePass, WorldTextStandsOverTheFigureAndFollowsItsText) {
    World world;
    auto hero = world.AddFigure({.race = FigureRace::Human, .role = FigureRole::Healer}, {});
    auto label = hero->CreateChild("Name");
    label->SetLocalPosition({0, 2.0f, 0});
    auto words = label->Add<WorldText>();
    TextStyle style;
    style.size = 48;
    style.colour = {1, 0.85f, 0.1f, 1};
    style.outlineWidth = 3;
    words->SetStyle(style);
    words->SetText("Aria");
    words->height = 0.32f;
    world.loop.Step();

    FontLibrary fonts;
    GlyphAtlas glyphs(fonts);
    Renderer2D renderer2d;
    Renderer3D renderer;
    ScenePass3D pass(renderer);
    pass.SetTextPainter({&fonts, &glyphs, &renderer2d});
    RenderTarget screen(360, 640);
    const auto yellowNearLabel = [&] {
        screen.Bind();
        pass.Render(world.scenes, screen.Size());
        const Image picture = screen.ReadPixels();
        const glm::vec2 at =
            world.camera->WorldToScreen({0, 2.0f + 0.16f, 0}, glm::vec2(screen.Size())).position;
        int yellow = 0;
        for (int dy = -12; dy <= 12; ++dy) {
            for (int dx = -40; dx <= 40; ++dx) {
                const glm::u8vec4 pixel = PixelAt(picture, at + glm::vec2(dx, dy));
                if (pixel.r > 200 && pixel.g > 160 && pixel.b < 90) ++yellow;
            }
        }
        return std::pair{yellow, picture};
    };
    const auto [shown, picture] = yellowNearLabel();
    picture.SavePng((PictureFolder() / "world_text.png").string());
    EXPECT_GT(shown, 30) << "the name is drawn above the head";
    const glm::vec2 wide = words->Size();
    EXPECT_NEAR(wide.y, 0.32f, 1e-5f);
    EXPECT_GT(wide.x, wide.y) << "a word is wider than tall";

    words->SetText("Aria the Kind");
    yellowNearLabel();
    EXPECT_GT(words->Size().x, wide.x * 2.0f) << "a longer name is set again";
    words->SetText("");
    EXPECT_EQ(yellowNearLabel().first, 0) << "an empty text shows nothing";
}

TEST_F(ScenePass, ModelStageFramesAHeroForTheUi) {
    World world;
    // The battlefield's fog would swallow a model far away; the stage keeps its own light.
    auto weather = world.Root()->CreateChild("Weather")->Add<SceneEnvironment>();
    weather->environment.fogStart = 0.0f;
    weather->environment.fogEnd = 1.0f;
    weather->environment.fogColor = {1, 0, 0};
    auto stage = AddModelStage(world, {192, 256});
    auto first = FigureRig::Spawn({.race = FigureRace::Beast, .role = FigureRole::Archer});
    stage->Show(first);
    auto hero = FigureRig::Spawn(
        {.race = FigureRace::Human, .role = FigureRole::Mage, .rarity = 3, .female = true});
    stage->Show(hero);
    EXPECT_TRUE(first->IsDestroyed()) << "the model it replaced is gone";
    EXPECT_EQ(hero->FindDeep("head")->Layer(), kStageLayer);

    const Image picture = StagePicture(world, *stage);
    picture.SavePng((PictureFolder() / "model_stage.png").string());

    // The whole hero fits, head to feet, with a little room, and nothing red from the fog.
    const auto rig = hero->Get<FigureRig>();
    const glm::vec2 size(192, 256);
    const float top =
        stage->Camera()
            .WorldToScreen(rig->Locator(FigureLocatorName::kTop)->WorldPosition(), size)
            .position.y;
    const float feet = stage->Camera().WorldToScreen(hero->WorldPosition(), size).position.y;
    EXPECT_GT(top, size.y * 0.75f);
    EXPECT_LT(top, size.y);
    EXPECT_LT(feet, size.y * 0.25f);
    EXPECT_GT(feet, 0.0f);
    const glm::u8vec4 middle = picture.At(96, 128);
    EXPECT_GT(middle.a, 200);
    EXPECT_LT(int(middle.r) - int(middle.g), 120) << "fogged";
    // Nothing is cut off at any edge: hats and staffs included.
    int touching = 0;
    for (int x = 0; x < 192; ++x) touching += picture.At(x, 0).a + picture.At(x, 255).a;
    for (int y = 0; y < 256; ++y) touching += picture.At(0, y).a + picture.At(191, y).a;
    EXPECT_EQ(touching, 0);
    EXPECT_EQ(stage->Picture().texture, &stage->Camera().TargetTexture()->Colour());

    // Turning shows the hero's side: the nose leaves the middle.
    const float before = rig->Bone(FigureBoneName::kHead)->WorldMatrix()[2].x;
    stage->Turn(90.0f);
    EXPECT_NEAR(rig->Bone(FigureBoneName::kHead)->WorldMatrix()[2].x, before + 1.0f, 1e-4f);
}

// A box with a far copy of another colour, drawn near the camera and far from it: the copy is
// drawn only where a unit of the world spans fewer pixels than it was given for.
TEST_F(ScenePass, FarMeshesAreDrawnWhereTheWorldIsDrawnSmall) {
    struct Case {
        const char* name;
        float z;
        glm::ivec2 pixels;
        bool far;
    };
    // The camera stands 6 units back, with a 40 degree view: a unit at the origin spans about a
    // quarter of the target's height (37 of 160 pixels), 1.5 units from the camera nine tenths.
    const Case cases[] = {
        {"near the camera", 4.5f, {90, 160}, false},
        {"at the origin", 0.0f, {90, 160}, true},
        {"at the origin of a target four times as tall", 0.0f, {360, 640}, false},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        World world;
        auto node = world.Root()->CreateChild("Box");
        node->SetLocalPosition({0, 1.0f, entry.z});
        auto material = MakeLitMaterial("plain");
        material->EnableKeyword(MaterialKeyword::kUnlit);
        auto box = node->Add<MeshRenderer>(
            std::make_shared<Mesh>(Primitives::Box({0.2f, 0.2f, 0.2f}, {0, 1, 0, 1})), material);
        box->SetFarMesh(std::make_shared<Mesh>(Primitives::Box({0.2f, 0.2f, 0.2f}, {1, 0, 0, 1})),
                        120.0f);
        world.loop.Step();
        Renderer3D renderer;
        ScenePass3D pass(renderer);
        pass.SetSamples(1);
        RenderTarget screen(entry.pixels.x, entry.pixels.y);
        screen.Bind();
        pass.Render(world.scenes, screen.Size());
        const glm::vec2 at =
            world.camera->WorldToScreen(node->WorldPosition(), glm::vec2(entry.pixels)).position;
        const glm::u8vec4 pixel = PixelAt(screen.ReadPixels(), at);
        EXPECT_EQ(pixel.r > 200, entry.far) << int(pixel.r) << " " << int(pixel.g);
        EXPECT_EQ(pixel.g > 200, !entry.far) << int(pixel.r) << " " << int(pixel.g);
    }
}

// Draws a yellow cube half-way from its node to the camera, so it needs the lens to draw.
class TowardCamera : public Component, public Drawable3D {
public:
    void Collect3D(std::vector<DrawItem3D>& items, const CameraLens& lens) override {
        ++calls;
        const glm::vec3 at = (GetNode()->WorldPosition() + lens.Position()) * 0.5f;
        items.push_back({&cube, material.get(), glm::translate(glm::mat4(1.0f), at)});
    }
    Mesh cube = Primitives::Box({0.3f, 0.3f, 0.3f}, {1, 1, 0, 1});
    std::shared_ptr<Material> material = [] {
        auto made = MakeLitMaterial("spark");
        made->EnableKeyword(MaterialKeyword::kUnlit);
        return made;
    }();
    int calls = 0;
};

TEST_F(ScenePass, CustomDrawablesAddItemsForEachCameraThatSeesThem) {
    World world;
    auto node = world.Root()->CreateChild("Spark");
    node->SetLocalPosition({0, 1.2f, -6});
    auto spark = node->Add<TowardCamera>();
    auto hidden = world.Root()->CreateChild("Hidden");
    hidden->SetLayer(4);
    auto unseen = hidden->Add<TowardCamera>();
    world.camera->cullingMask = ~(1u << 4);
    world.loop.Step();
    Renderer3D renderer;
    ScenePass3D pass(renderer);
    pass.SetSamples(1);
    RenderTarget screen(90, 160);
    screen.Bind();
    pass.Render(world.scenes, screen.Size());
    EXPECT_EQ(spark->calls, 1);
    EXPECT_EQ(unseen->calls, 0) << "its layer is masked out";
    const glm::vec2 at = world.camera->WorldToScreen({0, 1.2f, 0}, {90, 160}).position;
    const glm::u8vec4 pixel = PixelAt(screen.ReadPixels(), at);
    EXPECT_GT(pixel.r, 240);
    EXPECT_GT(pixel.g, 240);
    EXPECT_LT(pixel.b, 20);
}

// Heroes side by side on stands of one size stand at one height: what a hero holds out toward
// the camera takes no room across the picture, so it does not shrink the hero, while what it
// holds out sideways still fits inside the picture.
TEST_F(ScenePass, ModelStageKeepsAHeroItsHeightWhateverItHoldsTowardTheCamera) {
    struct Case {
        const char* name;
        glm::vec3 pole;    // the size of what the hero holds out, none when zero
        glm::vec3 offset;  // where its middle is, from the hero's feet
        bool sameHeight;
    };
    const Case cases[] = {
        {"empty_handed", {0, 0, 0}, {0, 0, 0}, true},
        {"pole_toward_the_camera", {0.08f, 0.08f, 2.4f}, {0.3f, 1.0f, 1.2f}, true},
        {"pole_sideways", {2.4f, 0.08f, 0.08f}, {1.2f, 1.0f, 0.0f}, false},
    };
    const glm::ivec2 pixels(147, 195);
    int plainHeight = 0;
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        World world;
        auto stage = AddModelStage(world, pixels);
        stage->margin = 0.04f;
        stage->standOnFloor = true;
        auto hero = FigureRig::Spawn({.race = FigureRace::Human, .role = FigureRole::Warrior});
        if (entry.pole.x > 0) {
            auto pole = hero->CreateChild("Pole");
            pole->SetLocalPosition(entry.offset);
            pole->Add<MeshRenderer>(std::make_shared<Mesh>(Primitives::Box(entry.pole)),
                                    MakeLitMaterial("pole", {1, 1, 0, 1}));
        }
        stage->Show(hero);
        const Image picture = StagePicture(world, *stage);
        picture.SavePng((PictureFolder() / fmt::format("model_stage_{}.png", entry.name)).string());
        // The figure's height, from the rows that show something in the middle column band,
        // where the body is; and whatever touches an edge is cut off.
        int top = -1, bottom = -1, touching = 0;
        for (int y = 0; y < picture.Height(); ++y) {
            for (int x = pixels.x / 2 - 8; x < pixels.x / 2 + 8; ++x) {
                if (picture.At(x, y).a < 100) continue;
                if (top < 0) top = y;
                bottom = y;
            }
        }
        for (int x = 0; x < pixels.x; ++x)
            touching += picture.At(x, 0).a + picture.At(x, pixels.y - 1).a;
        for (int y = 0; y < pixels.y; ++y)
            touching += picture.At(0, y).a + picture.At(pixels.x - 1, y).a;
        EXPECT_EQ(touching, 0) << "cut off at an edge";
        const int height = bottom - top;
        if (plainHeight == 0) {
            plainHeight = height;
            EXPECT_GT(height, pixels.y * 3 / 4) << "the empty-handed hero fills its stand";
        }
        if (entry.sameHeight) EXPECT_NEAR(height, plainHeight, plainHeight / 20);
    }
}
}  // namespace
}  // namespace Velkar::Engine
