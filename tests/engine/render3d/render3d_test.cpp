/*
 * Draws meshes, materials and posed figures with Renderer3D into offscreen targets and reads the
 * pixels back. The small tests draw simple shapes and compare pixels with colours worked out by
 * hand; the larger ones fill a Stage with figures made by Place and call Draw, which renders large
 * and shrinks. Draw items point at meshes and materials instead of owning them, so whatever they
 * point at must outlive the Render call. The larger scenes are mostly saved as PNG files too, for
 * looking at.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/gl/gl.h"
#include "engine/render/gl/render_target.h"
#include "engine/render/gl/texture.h"
#include "engine/render/image.h"
#include "engine/render3d/figure/figure.h"
#include "engine/render3d/figure/props.h"
#include "engine/render3d/material.h"
#include "engine/render3d/primitives.h"
#include "engine/render3d/renderer3d.h"
#include "tests/engine/render/offscreen_window.h"

namespace Velkar::Engine {
namespace {

namespace P = Primitives;

// DRUMVALE_BUILD names the folder to write under; when it is not set, the working directory is
// used. A folder that is already there is no error, but one that cannot be created throws and
// fails the test.
std::filesystem::path PictureFolder() {
    const char* build = std::getenv("DRUMVALE_BUILD");
    std::filesystem::path folder = build ? build : ".";
    folder /= "pictures";
    std::filesystem::create_directories(folder);
    return folder;
}

// Averages each square of `factor` x `factor` pixels: drawing large and shrinking smooths edges.
Image Shrink(const Image& large, int factor) {
    Image small(large.Size().x / factor, large.Size().y / factor, glm::u8vec4(0));
    for (int y = 0; y < small.Size().y; ++y) {
        for (int x = 0; x < small.Size().x; ++x) {
            // Summed in 32 bits, because bytes would wrap: four white pixels already add up to
            // 1020.
            glm::uvec4 sum(0);
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    sum += glm::uvec4(large.At(x * factor + dx, y * factor + dy));
                }
            }
            // The division cuts off the fraction, so 10, 10, 10 and 11 average to 10.
            small.Set(x, y, glm::u8vec4(sum / unsigned(factor * factor)));
        }
    }
    return small;
}

// The plain mean of red, green and blue, with alpha left out. The bytes are added as ints, so
// white gives 765 / 3 = 255 and does not wrap.
float Brightness(glm::u8vec4 pixel) {
    return (pixel.r + pixel.g + pixel.b) / 3.0f;
}

// A figure ready to draw: its model, bone palette and the meshes per material.
struct PlacedFigure {
    FigureModel model;
    std::vector<glm::mat4> palette;
    Mesh lit;
    Mesh glow;
    Mesh shadow;
    glm::mat4 place{1.0f};
};

// Builds and poses the figure for one moment of a motion. The placement goes into the bone palette
// for the body and the glow, while the shadow has no bones and gets a matrix of its own, so it
// stays flat on its spot whatever the pose does.
PlacedFigure Place(const FigureRecipe& recipe, const glm::mat4& place, FigureMotion motion,
                   float time) {
    PlacedFigure figure{BuildFigure(recipe)};
    const FigurePose pose = PoseFigure(figure.model, recipe.role, motion, time);
    figure.palette = FigurePalette(figure.model, &pose, place);
    // This filter and the next are opposites, so a part lands in one of the two meshes and not in
    // both. They are kept apart because the glow is drawn with another material.
    figure.lit = figure.model.MergeParts([](const std::string& slot) { return slot != "Glow"; });
    figure.glow = figure.model.MergeParts([](const std::string& slot) { return slot == "Glow"; });
    figure.shadow = P::Disc(0.5f, 20, {0, 0, 0, 0.42f}, {0, 0, 0, 0});
    // Lifted by 0.01, since a disc at exactly the ground's height would fight with it for the same
    // depth and flicker.
    figure.place = place * glm::translate(glm::mat4(1.0f), {0, 0.01f, 0});
    return figure;
}

// Everything one picture needs, kept alive while it is drawn.
class Stage {
public:
    // Sets up the materials and the default scenery. The trees reach back from z -6 to z -38, so
    // that one picture holds both near and far objects; a test that wants other scenery replaces
    // the two meshes afterwards.
    Stage() {
        body->EnableKeyword(MaterialKeyword::kRim);
        body->SetColor(MaterialProperty::kRimColor, {0.9f, 0.95f, 1.0f, 0.3f});
        glow->EnableKeyword(MaterialKeyword::kUnlit);
        ground = P::Plane(80.0f, 80.0f, 1, {0.46f, 0.62f, 0.34f, 1});
        // A few stones and trees so depth and fog can be seen.
        const glm::vec4 stone{0.62f, 0.60f, 0.58f, 1};
        const glm::vec4 trunk{0.45f, 0.30f, 0.18f, 1};
        const glm::vec4 leaves{0.28f, 0.52f, 0.26f, 1};
        const glm::vec3 trees[] = {{-4, 0, -6},  {5, 0, -9},  {-7, 0, -16}, {8, 0, -20},
                                   {-3, 0, -26}, {3, 0, -34}, {-9, 0, -38}};
        // A tree is a trunk and two overlapping cones. Seven trees and four stones make 25 shapes,
        // but they are appended to one mesh and so cost a single draw item.
        for (const glm::vec3& at : trees) {
            props.Append(P::Cylinder(0.18f, 0.22f, 1.4f, 7, trunk),
                         glm::translate(glm::mat4(1.0f), at + glm::vec3(0, 0.7f, 0)));
            props.Append(P::Cone(1.2f, 2.2f, 7, leaves),
                         glm::translate(glm::mat4(1.0f), at + glm::vec3(0, 2.2f, 0)));
            props.Append(P::Cone(0.9f, 1.6f, 7, glm::vec4(0.34f, 0.6f, 0.3f, 1)),
                         glm::translate(glm::mat4(1.0f), at + glm::vec3(0, 3.1f, 0)));
        }
        const glm::vec3 stones[] = {{2.5f, 0, -3}, {-2.8f, 0, -1.5f}, {1.2f, 0, -12}, {-5, 0, -9}};
        for (const glm::vec3& at : stones) {
            // The matrix on the right acts first: the sphere is squashed about its own centre and
            // then moved. The other way round, the scaling would also shift the stone's position.
            props.Append(P::Sphere(0.45f, 7, 5, stone),
                         glm::translate(glm::mat4(1.0f), at) *
                             glm::scale(glm::mat4(1.0f), {1.3f, 0.6f, 1.0f}));
        }
        // Comes after the last Append so that it covers the whole merged mesh; shapes appended
        // later are not included.
        props.Flatten();
    }

    // Adding can move the stored figures in memory, so a list returned by Items before this call
    // must not be used after it.
    void Add(PlacedFigure figure) { figures.push_back(std::move(figure)); }

    // Two items for the scenery and three per figure, so ten figures make 32. The items hold
    // addresses of this Stage's members and are good only while the Stage lives and its figures
    // stay unchanged.
    std::vector<DrawItem3D> Items() const {
        std::vector<DrawItem3D> items;
        items.push_back({&ground, scenery.get()});
        items.push_back({&props, scenery.get()});
        for (const PlacedFigure& figure : figures) {
            // The matrix is left empty here because the palette was already built with the
            // figure's placement; the shadow below is the reverse case, with a matrix and no
            // bones.
            items.push_back({&figure.lit, body.get(), {}, figure.palette});
            items.push_back({&figure.glow, glow.get(), {}, figure.palette});
            items.push_back({&figure.shadow, shadow.get(), figure.place});
        }
        return items;
    }

    // Renders at `supersample` times the wanted size and averages back down: 480 x 640 at the
    // default 2 is drawn as 960 x 1280. Passing 1 gives the raw pixels, with less work and harder
    // edges.
    Image Draw(Renderer3D& renderer, const CameraLens& lens, const Environment3D& environment,
               int width, int height, int supersample = 2) {
        RenderTarget target(width * supersample, height * supersample);
        target.Bind();
        // Held in a named variable so that the list lives until Render has finished with it.
        const std::vector<DrawItem3D> items = Items();
        renderer.Render(lens, {0, 0, width * supersample, height * supersample}, items,
                        environment);
        return Shrink(target.ReadPixels(), supersample);
    }

    Mesh ground;
    Mesh props;
    // The ground and the props share this one material, so a single SetColor changes both at once.
    MaterialPtr scenery = MakeLitMaterial("scenery");
    MaterialPtr body = MakeLitMaterial("figure");
    MaterialPtr glow = MakeLitMaterial("glow");
    // A fading material, because the disc's vertices carry alpha from 0.42 down to 0 and must let
    // the ground show through.
    MaterialPtr shadow = MakeUnlitFadeMaterial("shadow");
    std::vector<PlacedFigure> figures;
};

class Render3D : public Testing::OffscreenWindowTest {};

// One face of a box straight ahead of the camera, drawn with one material per case; the pixel
// in the middle must come out as the shader's rules say.
TEST_F(Render3D, MaterialFeaturesGiveTheirColours) {
    // One row of the table: `set` changes whatever the case is about, starting from fresh
    // defaults, and `expected` is the resulting pixel in bytes.
    struct Case {
        const char* name;
        std::function<void(Material&, Mesh&, Environment3D&, CameraTarget3D&)> set;
        glm::u8vec4 expected;
    };
    const auto unlit = [](Material& material) { material.EnableKeyword(MaterialKeyword::kUnlit); };
    // Lives outside the table because a case fills it through a captured reference; this pointer
    // keeps the texture alive to the end of the test, however the material holds it.
    std::shared_ptr<Texture> green;
    // Expected bytes are the shader's result times 255, rounded: a colour of 0.2, 0.4, 0.6 becomes
    // 51, 102, 153. Where a case sets no colour, the box counts as white.
    const std::vector<Case> cases = {
        {"unlit colour",
         [&](Material& m, Mesh&, Environment3D&, CameraTarget3D&) {
             unlit(m);
             m.SetColor(MaterialProperty::kColor, {0.2f, 0.4f, 0.6f, 1});
         },
         {51, 102, 153, 255}},
        {"emission adds",
         [&](Material& m, Mesh&, Environment3D&, CameraTarget3D&) {
             unlit(m);
             m.SetColor(MaterialProperty::kColor, {0.2f, 0.4f, 0.6f, 1});
             // Red becomes 0.2 + 0.2 = 0.4, which is 102; green and blue gain nothing.
             m.SetColor(MaterialProperty::kEmissionColor, {0.2f, 0, 0, 1});
             m.EnableKeyword(MaterialKeyword::kEmission);
         },
         {102, 102, 153, 255}},
        {"emission needs its keyword",
         [&](Material& m, Mesh&, Environment3D&, CameraTarget3D&) {
             unlit(m);
             // The colour alone must have no effect: without kEmission the box stays white.
             m.SetColor(MaterialProperty::kEmissionColor, {0.5f, 0, 0, 1});
         },
         {255, 255, 255, 255}},
        {"sun straight on",
         [&](Material& m, Mesh&, Environment3D& e, CameraTarget3D&) {
             m.SetColor(MaterialProperty::kColor, {0.8f, 0.6f, 0.4f, 1});
             e.lightColor = glm::vec3(1.0f);
             // The direction is the way the light travels. Going toward -z, it meets the face
             // turned to the camera head on, so the full colour comes back: 0.8 * 255 = 204.
             e.lightDirection = {0, 0, -1};
             e.ambientSky = e.ambientGround = glm::vec3(0.0f);
         },
         {204, 153, 102, 255}},
        {"sun behind leaves the ambient",
         [&](Material& m, Mesh&, Environment3D& e, CameraTarget3D&) {
             e.lightColor = glm::vec3(1.0f);
             // Now the light comes from behind the box, the visible face gets none of it, and 0.25
             // of ambient remains: 63.75, rounded to 64.
             e.lightDirection = {0, 0, 1};
             e.ambientSky = e.ambientGround = glm::vec3(0.25f);
         },
         {64, 64, 64, 255}},
        {"dye channel replaces the masked colour",
         [&](Material& m, Mesh& mesh, Environment3D&, CameraTarget3D&) {
             unlit(m);
             // The mask is one weight per channel. Here green is 1, the channel that kGreenFill
             // recolours, so red fully replaces the white.
             mesh.SetMask({0, 1, 0, 0});
             m.EnableKeyword(MaterialKeyword::kGreenFill);
             m.SetColor(MaterialProperty::kMaskFillColorGreen, {1, 0, 0, 1});
         },
         {255, 0, 0, 255}},
        {"dye channel leaves unmasked vertices",
         [&](Material& m, Mesh& mesh, Environment3D&, CameraTarget3D&) {
             unlit(m);
             // The same fill as before, but the weight sits in the blue channel. The green weight
             // is 0, so nothing is recoloured.
             mesh.SetMask({0, 0, 1, 0});
             m.EnableKeyword(MaterialKeyword::kGreenFill);
             m.SetColor(MaterialProperty::kMaskFillColorGreen, {1, 0, 0, 1});
         },
         {255, 255, 255, 255}},
        {"blend colour tints",
         [&](Material& m, Mesh&, Environment3D&, CameraTarget3D&) {
             unlit(m);
             m.SetColor(MaterialProperty::kBlendColor, {0.5f, 0.5f, 0.5f, 1});
         },
         {128, 128, 128, 255}},
        {"fade blends over what is behind",
         [&](Material& m, Mesh&, Environment3D&, CameraTarget3D& t) {
             unlit(m);
             m.EnableKeyword(MaterialKeyword::kFade);
             // Half red over a blue background gives 0.5 * 255 = 128 of each. The expected alpha
             // is still 255: blending must not make the target itself see-through.
             m.SetColor(MaterialProperty::kColor, {1, 0, 0, 0.5f});
             t.clearColor = {0, 0, 1, 1};
         },
         {128, 0, 128, 255}},
        {"additive adds to what is behind",
         [&](Material& m, Mesh&, Environment3D&, CameraTarget3D& t) {
             unlit(m);
             m.EnableKeyword(MaterialKeyword::kAdditive);
             // Unlike the fade, adding takes nothing away from the background: its blue stays at
             // 255 and the red comes on top.
             m.SetColor(MaterialProperty::kColor, {0.5f, 0, 0, 1});
             t.clearColor = {0, 0, 1, 1};
         },
         {128, 0, 255, 255}},
        {"texture multiplies",
         [&](Material& m, Mesh&, Environment3D&, CameraTarget3D&) {
             unlit(m);
             // All four texels are alike, so neither the texture coordinates nor the filtering can
             // change the result.
             green = std::make_shared<Texture>(Image(2, 2, {0, 200, 0, 255}));
             m.SetTexture(MaterialProperty::kMainTexture, green);
         },
         {0, 200, 0, 255}},
        {"fog hides what is far",
         [&](Material& m, Mesh&, Environment3D& e, CameraTarget3D&) {
             unlit(m);
             // The camera stands at z 4 and the face at z 1, so the distance is 3, well past the
             // fog's end at 1. The pixel is pure fog colour, 0.5 * 255 = 128 of green.
             e.fogColor = {0.0f, 0.5f, 0.0f};
             e.fogStart = 0.0f;
             e.fogEnd = 1.0f;
         },
         {0, 128, 0, 255}},
        {"no fog keyword",
         [&](Material& m, Mesh&, Environment3D& e, CameraTarget3D&) {
             unlit(m);
             // The same fog distances as in the case before; the keyword alone has to keep the box
             // white.
             m.EnableKeyword(MaterialKeyword::kNoFog);
             e.fogStart = 0.0f;
             e.fogEnd = 1.0f;
         },
         {255, 255, 255, 255}},
        {"sky clear colours the background",
         [&](Material& m, Mesh& mesh, Environment3D& e, CameraTarget3D& t) {
             // Without indices no triangle is drawn, so the middle pixel shows the background. The
             // three sky colours are equal so that the viewing direction does not matter.
             mesh.indices.clear();
             t.clear = CameraClear::Sky;
             e.skyTop = e.skyHorizon = e.skyBottom = {1.0f, 0.0f, 1.0f};
         },
         {255, 0, 255, 255}},
    };
    // One renderer and one target serve the whole table, so state left behind by one case would
    // show up as a wrong colour in a later one.
    Renderer3D renderer;
    RenderTarget target(32, 32);
    CameraLens lens;
    lens.pose = CameraLens::LookAtPose({0, 0, 4}, {0, 0, 0});
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        Material material(entry.name);
        Mesh mesh = P::Box({2, 2, 2});
        Environment3D environment;
        // Fog is on but begins at 100, far behind the face at distance 3, so it does nothing until
        // a case pulls it closer.
        environment.fog = true;
        environment.fogStart = 100.0f;
        environment.fogEnd = 200.0f;
        environment.lightColor = glm::vec3(0.0f);
        CameraTarget3D frame{0, 0, 32, 32, CameraClear::Color, {0, 0, 0, 1}};
        // Runs after the defaults above and before Render, so that the case has the last word.
        entry.set(material, mesh, environment, frame);
        target.Bind();
        const DrawItem3D item{&mesh, &material};
        renderer.Render(lens, frame, std::span(&item, 1), environment);
        const glm::u8vec4 pixel = target.ReadPixels().At(16, 16);
        // A difference of up to 3 out of 255 is allowed, for rounding on the way through the
        // shader and the target.
        for (int channel = 0; channel < 4; ++channel) {
            EXPECT_NEAR(pixel[channel], entry.expected[channel], 3) << "channel " << channel;
        }
    }
}

// Materials of different features drawn in one frame, each program switched to and back: every
// box keeps its own colour, and the next frame's light reaches a program built in the frame before.
TEST_F(Render3D, MaterialsOfEveryFeatureSetShareFrames) {
    Material sunlit("sunlit");
    sunlit.SetColor(MaterialProperty::kColor, {0.8f, 0.6f, 0.4f, 1});
    Material flat("flat");
    flat.EnableKeyword(MaterialKeyword::kUnlit);
    flat.SetColor(MaterialProperty::kColor, {0.2f, 0.4f, 0.6f, 1});
    const Texture green(Image(2, 2, {0, 200, 0, 255}));
    const Mesh box = P::Box({1.2f, 1.2f, 1.2f});
    const auto at = [](float x) { return glm::translate(glm::mat4(1.0f), {x, 0, 0}); };
    // Left to right: sunlit, flat, flat with its own picture, sunlit again, flat again.
    std::vector<DrawItem3D> items = {
        {&box, &sunlit, at(-4)}, {&box, &flat, at(-2)}, {&box, &flat, at(0)},
        {&box, &sunlit, at(2)},  {&box, &flat, at(4)},
    };
    // This box gets its picture from the draw item, not from the material it shares with two
    // others. The colour multiplies it: green is 0.4 * 200 = 80, and red and blue are 0. The last
    // box must not inherit the picture.
    items[2].texture = &green;
    CameraLens lens;
    lens.pose = CameraLens::LookAtPose({0, 0, 9}, {0, 0, 0});
    const glm::ivec2 size{160, 32};
    const glm::mat4 toClip = lens.ViewProjection(float(size.x) / float(size.y));
    // Projects the middle of a box's front face, at z 0.6, to a pixel. Clip x from -1 to 1 is
    // spread over 160 columns, so x 0 lands in column 80. The row is fixed, as boxes and camera
    // are all at height 0.
    const auto pixelOf = [&](float x) {
        const glm::vec4 clip = toClip * glm::vec4(x, 0, 0.6f, 1);
        return glm::ivec2((clip.x / clip.w * 0.5f + 0.5f) * float(size.x), size.y / 2);
    };
    struct Frame {
        float light;
        glm::u8vec4 sunlit;
    };
    // Half the light halves the sunlit box: 204, 153, 102 become 102, 76.5 rounded to 77, and 51.
    // The unlit boxes expect the same bytes in both frames.
    const Frame frames[] = {{1.0f, {204, 153, 102, 255}}, {0.5f, {102, 77, 51, 255}}};
    Renderer3D renderer;
    RenderTarget target(size.x, size.y);
    for (const Frame& frame : frames) {
        SCOPED_TRACE(frame.light);
        Environment3D environment;
        environment.fog = false;
        environment.lightColor = glm::vec3(frame.light);
        environment.lightDirection = {0, 0, -1};
        environment.ambientSky = environment.ambientGround = glm::vec3(0.0f);
        target.Bind();
        renderer.Render(lens, {0, 0, size.x, size.y, CameraClear::Color, {0, 0, 0, 1}}, items,
                        environment);
        const Image picture = target.ReadPixels();
        const std::pair<float, glm::u8vec4> expected[] = {{-4, frame.sunlit},
                                                          {-2, {51, 102, 153, 255}},
                                                          {0, {0, 80, 0, 255}},
                                                          {2, frame.sunlit},
                                                          {4, {51, 102, 153, 255}}};
        for (const auto& [x, colour] : expected) {
            SCOPED_TRACE(x);
            const glm::ivec2 pixel = pixelOf(x);
            for (int channel = 0; channel < 4; ++channel) {
                EXPECT_NEAR(picture.At(pixel.x, pixel.y)[channel], colour[channel], 3)
                    << "channel " << channel;
            }
        }
    }
}

TEST_F(Render3D, SkyDomeAndSkinnedMeshFollowTheirMatrices) {
    Renderer3D renderer;
    RenderTarget target(32, 32);
    CameraLens lens;
    lens.pose = CameraLens::LookAtPose({0, 0, 4}, {0, 0, 0});
    // A dome around the camera, coloured by direction: looking level shows its horizon.
    Mesh dome = P::Sphere(50.0f, 12, 8);
    const auto sky = MakeSkyMaterial("sky", {0, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 0, 1});
    // Two boxes in one mesh, on bones 0 and 1; bone 1 is moved out of sight.
    Mesh boxes;
    Mesh left = P::Box({1, 1, 1}, {1, 0, 0, 1});
    left.SetBone(0);
    Mesh right = P::Box({1, 1, 1}, {0, 0, 1, 1});
    right.SetBone(1);
    boxes.Append(left);
    boxes.Append(right);
    const auto flat = MakeLitMaterial("flat");
    flat->EnableKeyword(MaterialKeyword::kUnlit);
    // The list index is the bone number. The first matrix carries the red box on bone 0 a hundred
    // units aside, and the identity leaves the blue box on bone 1 at the origin. Without the
    // bones, both boxes would fill the same space.
    const std::vector<glm::mat4> bones = {glm::translate(glm::mat4(1.0f), {100, 0, 0}),
                                          glm::mat4(1.0f)};
    // The dome is centred on the camera, so the camera sees it from inside and stays 50 units from
    // its surface.
    const std::vector<DrawItem3D> items = {
        {&dome, sky.get(), glm::translate(glm::mat4(1.0f), lens.Position())},
        {&boxes, flat.get(), glm::mat4(1.0f), bones},
    };
    target.Bind();
    renderer.Render(lens, {0, 0, 32, 32, CameraClear::Color, {0, 0, 0, 1}}, items, Environment3D{});
    const Image picture = target.ReadPixels();
    EXPECT_EQ(picture.At(16, 16), glm::u8vec4(0, 0, 255, 255)) << "bone 1 box in front";
    // The middle row at the left edge lies outside the box and looks out level, so the horizon's
    // yellow is expected: much red and green, little blue.
    const glm::u8vec4 edge = picture.At(1, 16);
    EXPECT_GT(edge.r, 200);
    EXPECT_GT(edge.g, 200);
    EXPECT_LT(edge.b, 60) << "the dome's horizon colour around it";
}

TEST_F(Render3D, LitFigureOnGroundWithFogAndSky) {
    Renderer3D renderer;
    Stage stage;
    stage.Add(Place({.race = FigureRace::Human, .role = FigureRole::Warrior, .rarity = 3},
                    glm::rotate(glm::mat4(1.0f), glm::radians(20.0f), {0, 1, 0}),
                    FigureMotion::Idle, 0.3f));
    CameraLens lens;
    lens.fieldOfView = 35.0f;
    lens.pose = CameraLens::LookAtPose({1.2f, 1.9f, 4.6f}, {0, 0.95f, 0});
    const Environment3D environment;
    const Image picture = stage.Draw(renderer, lens, environment, 480, 640);
    // Written before the checks, so the picture is there to look at when one of them fails.
    picture.SavePng((PictureFolder() / "render3d_figure.png").string());

    // The figure stands in the middle; lit, it is brighter than with the sun turned off.
    const glm::u8vec4 centre = picture.At(240, 330);
    Environment3D dark = environment;
    dark.lightColor = glm::vec3(0.0f);
    // Drawn without supersampling, so this pixel is a single sample instead of an average of four;
    // the margin of 20 below is wide enough for that.
    const Image unlit = stage.Draw(renderer, lens, dark, 480, 640, 1);
    EXPECT_GT(Brightness(centre), Brightness(unlit.At(240, 330)) + 20.0f);
    EXPECT_GT(Brightness(centre), 60.0f);
    // The top row shows the sky, the bottom row the ground.
    const glm::u8vec4 sky = picture.At(240, 2);
    EXPECT_GT(sky.b, sky.g);
    EXPECT_GT(sky.b, sky.r);
    const glm::u8vec4 ground = picture.At(20, 630);
    EXPECT_GT(ground.g, ground.b);
    // Far ground fades toward the fog colour.
    const Viewport screen{{0, 0}, {480, 640}};
    // Reads the picture where a world point appears. Screen y grows upward while picture rows
    // count downward, hence 640 - y: a point at height 600 is read from row 40.
    const auto pixelOf = [&](const glm::vec3& world) {
        const glm::vec2 at = lens.WorldToScreen(world, screen).position;
        // An ASSERT returns without a value and cannot be used in a lambda that returns a colour.
        // So the failure is recorded here, and the next line returns black instead of reading
        // outside the picture.
        EXPECT_TRUE(at.x >= 0 && at.x < 480 && at.y > 0 && at.y <= 640) << at.x << ", " << at.y;
        if (!(at.x >= 0 && at.x < 480 && at.y > 0 && at.y <= 640)) return glm::vec3(0.0f);
        return glm::vec3(picture.At(int(at.x), 640 - int(at.y)));
    };
    const glm::vec3 fog = environment.fogColor * 255.0f;
    // About 44 units from the camera, against some 4.5 for the near point. The far one must differ
    // from the fog colour by less than half as much as the near one does.
    const glm::vec3 far = pixelOf({-1.5f, 0, -39});
    const glm::vec3 near = pixelOf({-0.6f, 0, 1.0f});
    EXPECT_LT(glm::distance(far, fog), 0.5f * glm::distance(near, fog));
    EXPECT_GT(renderer.DrawCalls(), 0);
}

// Kept, what stood still over three Renders, the camera over two (the sky, the ground and the
// trees), is copied back with its depth instead of being drawn again, until the camera moves or
// a material changes. The
// figures, a stone rolling among the trees and the shadows are drawn over it each time, and
// every picture is the one a renderer that keeps nothing draws, byte for byte.
TEST_F(Render3D, WhatStandsStillIsCopiedBackAndThePictureStaysTheSame) {
    Stage stage;
    const FigureRecipe recipe{.race = FigureRace::Human, .role = FigureRole::Warrior, .rarity = 3};
    const Mesh stone = P::Sphere(0.5f, 7, 5, {0.62f, 0.60f, 0.58f, 1});
    CameraLens lens;
    lens.fieldOfView = 35.0f;
    Environment3D environment;
    Renderer3D kept;
    kept.SetKeepStill(true);
    Renderer3D plain;
    RenderTarget keptTarget(160, 240);
    RenderTarget plainTarget(160, 240);
    struct Frame {
        glm::vec3 eye;
        glm::vec4 sceneryColour;
        // How many still layers the keeping renderer should copy back in this one frame.
        int copies;
    };
    const glm::vec3 eye{1.2f, 1.9f, 4.6f};
    const glm::vec4 white{1, 1, 1, 1};
    const glm::vec4 tinted{1, 0.9f, 0.8f, 1};
    // The two waits differ. After the camera moves, one frame goes by without a copy and the next
    // has it; after the colour changes, two go by, because the meshes must be seen unchanged over
    // three Renders again.
    const Frame frames[] = {
        {eye, white, 0},  // seen
        {eye, white, 0},  // found unmoved
        {eye, white, 1},  // drawn into the layer, and copied back
        {eye, white, 1},
        {eye + glm::vec3(0.1f, 0, 0), white, 0},  // the camera moved
        {eye + glm::vec3(0.1f, 0, 0), white, 1},  // the meshes had stood still already
        {eye + glm::vec3(0.1f, 0, 0), white, 1},
        {eye + glm::vec3(0.1f, 0, 0), tinted, 0},  // the ground and the trees changed colour
        {eye + glm::vec3(0.1f, 0, 0), tinted, 0},
        {eye + glm::vec3(0.1f, 0, 0), tinted, 1},
    };
    for (int n = 0; n < int(std::size(frames)); ++n) {
        const Frame& frame = frames[n];
        SCOPED_TRACE(n);
        // The figures are built anew with a later pose time, so they change from frame to frame.
        // This has to happen before Items is called, which takes their addresses.
        stage.figures.clear();
        stage.Add(Place(recipe, glm::rotate(glm::mat4(1.0f), glm::radians(20.0f), {0, 1, 0}),
                        FigureMotion::Idle, 0.1f * float(n)));
        // Set in every frame, mostly to the value it already has. Setting an equal colour must not
        // count as a change, or the copies expected in the third and fourth frames would not
        // happen.
        stage.scenery->SetColor(MaterialProperty::kColor, frame.sceneryColour);
        lens.pose = CameraLens::LookAtPose(frame.eye, {0, 0.95f, 0});
        std::vector<DrawItem3D> items = stage.Items();
        // Moves 0.3 to the right per frame, from x -2 to 0.7. It uses the scenery's material, so
        // its matrix is what marks it as moving.
        const glm::mat4 rolled = glm::translate(glm::mat4(1.0f), {-2.0f + 0.3f * n, 0.4f, -5});
        items.push_back({&stone, stage.scenery.get(), rolled});
        const auto draw = [&](Renderer3D& renderer, const RenderTarget& target) {
            target.Bind();
            // Both targets start each frame with the same cleared colour, depth and stencil, so a
            // difference between the pictures can only come from the renderers.
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            // Sets the counters back, so that StillCopies speaks of this frame alone and not of a
            // running total.
            renderer.ResetStatistics();
            renderer.Render(lens, {0, 0, 160, 240}, items, environment);
            return target.ReadPixels();
        };
        const Image keptPicture = draw(kept, keptTarget);
        const Image plainPicture = draw(plain, plainTarget);
        window->BindDefaultFramebuffer();
        EXPECT_EQ(kept.StillCopies(), frame.copies);
        // Must stop the test on a mismatch: the comparison below reads as many bytes from the
        // second picture as the first one has, 160 * 240 * 4 = 153600.
        ASSERT_EQ(keptPicture.Size(), plainPicture.Size());
        EXPECT_TRUE(std::equal(keptPicture.Data(),
                               keptPicture.Data() + keptPicture.Width() * keptPicture.Height() * 4,
                               plainPicture.Data()));
    }
}

TEST_F(Render3D, LineupOfEveryRaceAndRole) {
    Renderer3D renderer;
    Stage stage;
    const FigureRace races[] = {FigureRace::Machine, FigureRace::Beast, FigureRace::Human,
                                FigureRace::Transcended, FigureRace::Immortal};
    const FigureRole roles[] = {FigureRole::Warrior, FigureRole::Guardian, FigureRole::Archer,
                                FigureRole::Mage,    FigureRole::Assassin, FigureRole::Healer};
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 6; ++column) {
            // Rarity and sex shift by one from row to row, so neighbours differ in both. The seed
            // counts from 0 to 29 and is used once.
            const FigureRecipe recipe{.race = races[row],
                                      .role = roles[column],
                                      .rarity = (row + column) % 6,
                                      .female = (row + column) % 2 == 1,
                                      .seed = uint32_t(row * 6 + column)};
            // Columns stand 1.2 apart and centred, from x -3 to 3; rows go back 2 at a time, to z
            // -8.
            const glm::mat4 place = glm::translate(
                glm::mat4(1.0f), {(float(column) - 2.5f) * 1.2f, 0, -float(row) * 2.0f});
            stage.Add(Place(recipe, place, FigureMotion::Idle, 0.1f * float(column)));
        }
    }
    CameraLens lens;
    lens.fieldOfView = 40.0f;
    lens.pose = CameraLens::LookAtPose({0, 7.5f, 7.5f}, {0, 0.2f, -4.0f});
    const Image picture = stage.Draw(renderer, lens, Environment3D{}, 1080, 1080);
    picture.SavePng((PictureFolder() / "render3d_lineup.png").string());
    // The front row stands where it was put.
    const ScreenPoint front = lens.WorldToScreen({0.6f, 1.0f, 0}, {{0, 0}, {1080, 1080}});
    const glm::u8vec4 pixel = picture.At(int(front.position.x), 1080 - int(front.position.y));
    EXPECT_GT(Brightness(pixel), 40.0f);
}

TEST_F(Render3D, MotionsInOnePicture) {
    Renderer3D renderer;
    Stage stage;
    // Paired by index with the times below, which pick the moment of the motion that is shown.
    const FigureMotion motions[] = {FigureMotion::Idle, FigureMotion::Run, FigureMotion::Attack,
                                    FigureMotion::Cast, FigureMotion::Hit, FigureMotion::Die};
    const float times[] = {0.2f, 0.15f, 0.3f, 0.5f, 0.2f, 1.0f};
    for (int i = 0; i < 6; ++i) {
        // The figure is turned first and moved afterwards, so it turns on its own spot and not
        // around the middle of the row.
        const glm::mat4 place =
            glm::rotate(glm::translate(glm::mat4(1.0f), {(float(i) - 2.5f) * 1.3f, 0, 0}),
                        glm::radians(35.0f), {0, 1, 0});
        // There are six figures but five races, so the last one wraps round to the first race. The
        // casts rely on races and roles being numbered from 0 without gaps.
        stage.Add(Place({.race = FigureRace(i % 5), .role = FigureRole(i), .rarity = i}, place,
                        motions[i], times[i]));
    }
    CameraLens lens;
    lens.fieldOfView = 30.0f;
    lens.pose = CameraLens::LookAtPose({0, 2.6f, 9.5f}, {0, 0.8f, 0});
    const Image picture = stage.Draw(renderer, lens, Environment3D{}, 1200, 500);
    picture.SavePng((PictureFolder() / "render3d_motions.png").string());
    // No pixel is compared here: the test passes when posing, drawing and saving run through, and
    // the picture is there to be judged by eye.
    SUCCEED();
}

// A five-against-five fight on kit scenery, seen as the battle camera sees it.
TEST_F(Render3D, BattlePictureOnKitScenery) {
    Renderer3D renderer;
    Stage stage;
    // Empties the default scenery before the kit pieces are appended; otherwise the two grounds
    // would overlap.
    stage.ground = Mesh();
    stage.props = Mesh();
    // Four pieces of 14 cover z -14 to 42. Adding 10 and 20 to the piece number keeps the seeds
    // positive, since -1 would wrap round in uint32_t, and gives ground and props different ones.
    for (int piece = -1; piece < 3; ++piece) {
        const float length = 14.0f;
        const glm::mat4 at = glm::translate(glm::mat4(1.0f), {0, 0, float(piece) * length});
        stage.ground.Append(BuildGroundPiece(26.0f, length, {0.47f, 0.66f, 0.33f, 1},
                                             {0.74f, 0.64f, 0.45f, 1}, uint32_t(piece + 10)),
                            at);
        const PropKind kinds[] = {PropKind::PineTree, PropKind::RoundTree, PropKind::Rock,
                                  PropKind::Bush,     PropKind::GrassTuft, PropKind::Mushroom};
        stage.props.Append(ScatterProps(26.0f, length, 4.5f, 22, kinds, uint32_t(piece + 20)), at);
    }
    const FigureRecipe players[] = {
        {.race = FigureRace::Human, .role = FigureRole::Guardian, .rarity = 3},
        {.race = FigureRace::Beast, .role = FigureRole::Warrior, .rarity = 2, .seed = 1},
        {.race = FigureRace::Transcended, .role = FigureRole::Healer, .rarity = 5, .female = true},
        {.race = FigureRace::Human, .role = FigureRole::Archer, .rarity = 1, .female = true},
        {.race = FigureRace::Machine, .role = FigureRole::Mage, .rarity = 4, .seed = 2},
    };
    const FigureRecipe enemies[] = {
        {.race = FigureRace::Immortal, .role = FigureRole::Warrior, .rarity = 2},
        {.race = FigureRace::Immortal, .role = FigureRole::Assassin, .rarity = 1, .seed = 1},
        {.race = FigureRace::Beast, .role = FigureRole::Guardian, .rarity = 0, .seed = 3},
        {.race = FigureRace::Immortal, .role = FigureRole::Mage, .rarity = 3, .female = true},
        {.race = FigureRace::Machine, .role = FigureRole::Archer, .rarity = 0, .seed = 1},
    };
    // Front row of two, back row of three, as formations stand.
    const glm::vec3 slots[] = {
        {-0.8f, 0, 1.2f}, {0.8f, 0, 1.2f}, {-1.6f, 0, 0}, {0, 0, 0}, {1.6f, 0, 0}};
    const FigureMotion playerMotions[] = {FigureMotion::Attack, FigureMotion::Attack,
                                          FigureMotion::Cast, FigureMotion::Attack,
                                          FigureMotion::Attack};
    const float playerTimes[] = {0.45f, 0.3f, 0.5f, 0.4f, 0.45f};
    for (int i = 0; i < 5; ++i) {
        const glm::mat4 place = glm::translate(glm::mat4(1.0f), slots[i]);
        stage.Add(Place(players[i], place, playerMotions[i], playerTimes[i]));
        // Mirrors the formation across the field: z 1.2 becomes 4.3 and z 0 becomes 5.5, so the
        // front rows stand 3.1 apart. The half turn that follows makes the two sides face each
        // other.
        glm::mat4 enemy =
            glm::translate(glm::mat4(1.0f), glm::vec3(slots[i].x, 0, 5.5f - slots[i].z));
        enemy = glm::rotate(enemy, glm::radians(180.0f), {0, 1, 0});
        // The third enemy is shown dying, a full second in, and the first one being hit; the
        // others idle at different times so that they do not move in step.
        const FigureMotion motion = i == 2   ? FigureMotion::Die
                                    : i == 0 ? FigureMotion::Hit
                                             : FigureMotion::Idle;
        stage.Add(Place(enemies[i], enemy, motion, i == 2 ? 1.0f : 0.15f * float(i)));
    }
    CameraLens lens;
    lens.fieldOfView = 55.0f;
    lens.pose = CameraLens::LookAtPose({1.2f, 7.0f, -7.0f}, {0, 0.2f, 2.9f});
    Environment3D environment;
    // The point looked at is about 12 units from the camera, so the fog starts behind the middle
    // of the fight.
    environment.fogStart = 14.0f;
    environment.fogEnd = 42.0f;
    // Scenery and ten figures come to 2 + 10 * 3 = 32 draw items, which leaves some room under the
    // limit of 40 checked below.
    const Image picture = stage.Draw(renderer, lens, environment, 540, 960);
    picture.SavePng((PictureFolder() / "render3d_battle.png").string());
    // Ten figures with their glows and shadows, ground and props: well under the frame budget.
    EXPECT_LE(renderer.DrawCalls(), 40);
    const ScreenPoint middle = lens.WorldToScreen({0, 1.0f, 0}, {{0, 0}, {540, 960}});
    EXPECT_GT(Brightness(picture.At(int(middle.position.x), 960 - int(middle.position.y))), 40.0f);
}

// The five peoples side by side, close enough to see their faces.
TEST_F(Render3D, PortraitsOfTheFivePeoples) {
    Renderer3D renderer;
    Stage stage;
    const FigureRecipe recipes[] = {
        {.race = FigureRace::Machine, .role = FigureRole::Guardian, .rarity = 2},
        {.race = FigureRace::Beast, .role = FigureRole::Warrior, .rarity = 3, .seed = 2},
        {.race = FigureRace::Human, .role = FigureRole::Mage, .rarity = 4, .female = true},
        {.race = FigureRace::Transcended, .role = FigureRole::Healer, .rarity = 5},
        {.race = FigureRace::Immortal, .role = FigureRole::Assassin, .rarity = 1, .female = true},
    };
    for (int i = 0; i < 5; ++i) {
        // The angles run from 24 degrees at the left to -24 at the right, so the outer figures
        // turn toward the middle, where the camera stands.
        const glm::mat4 place =
            glm::rotate(glm::translate(glm::mat4(1.0f), {(float(i) - 2.0f) * 1.1f, 0, 0}),
                        glm::radians(12.0f * (2.0f - float(i))), {0, 1, 0});
        stage.Add(Place(recipes[i], place, FigureMotion::Idle, 0.25f * float(i)));
    }
    CameraLens lens;
    lens.fieldOfView = 30.0f;
    lens.pose = CameraLens::LookAtPose({0, 1.7f, 5.6f}, {0, 1.05f, 0});
    const Image picture = stage.Draw(renderer, lens, Environment3D{}, 1000, 560);
    picture.SavePng((PictureFolder() / "render3d_peoples.png").string());
    // A point at the face of the middle figure, the human mage at x 0.
    const ScreenPoint head = lens.WorldToScreen({0, 1.62f, 0.26f}, {{0, 0}, {1000, 560}});
    EXPECT_GT(Brightness(picture.At(int(head.position.x), 560 - int(head.position.y))), 60.0f);
}

// Every kind changes its own people's figure and no other: a boar's head on a beast, nothing on
// a human. A picture per people shows its common figure beside its kinds.
TEST_F(Render3D, EveryKindShapesItsOwnPeopleOnly) {
    struct Case {
        FigureRace race;
        FigureRole role;
        std::vector<FigureKind> kinds;
    };
    const std::vector<Case> cases{
        {FigureRace::Human,
         FigureRole::Guardian,
         {FigureKind::Guard, FigureKind::Fencer, FigureKind::Crowned}},
        {FigureRace::Beast,
         FigureRole::Warrior,
         {FigureKind::Boar, FigureKind::Hedgehog, FigureKind::Bear, FigureKind::Fox,
          FigureKind::Lion, FigureKind::Wolf}},
        {FigureRace::Machine,
         FigureRole::Archer,
         {FigureKind::Gunner, FigureKind::Strider, FigureKind::Sniper, FigureKind::Furnace,
          FigureKind::Prism}},
        {FigureRace::Immortal,
         FigureRole::Mage,
         {FigureKind::Skeleton, FigureKind::Ghost, FigureKind::Vampire, FigureKind::Bat,
          FigureKind::Ghoul, FigureKind::Serpent}},
        {FigureRace::Transcended,
         FigureRole::Healer,
         {FigureKind::Fairy, FigureKind::Angel, FigureKind::Sun, FigureKind::Elf}},
    };
    // What a figure is made of: each part's slot, bone, size and extent.
    const auto shape = [](const FigureRecipe& recipe) {
        // Two figures count as equal when these lists match. Colours are not in them, so a kind
        // has to change the parts or their geometry to pass as different.
        std::vector<std::tuple<std::string, int, std::size_t, float, float>> parts;
        // Looping over a member of the returned figure keeps the whole temporary alive until the
        // loop ends.
        for (const FigurePart& part : BuildFigure(recipe).parts) {
            const Bounds3D bounds = part.mesh.Bounds();
            parts.emplace_back(part.slot, part.bone, part.mesh.vertices.size(), bounds.max.y,
                               bounds.max.z);
        }
        return parts;
    };
    Renderer3D renderer;
    for (std::size_t row = 0; row < cases.size(); ++row) {
        const Case& c = cases[row];
        const FigureRecipe common{.race = c.race, .role = c.role, .rarity = 3};
        // One picture per people: its common figure, then its kinds, turned a little.
        Stage stage;
        // One more than the kinds, for the common figure in column 0. Three kinds make four
        // figures, centred from x -1.875 to 1.875.
        const float count = float(c.kinds.size() + 1);
        for (std::size_t column = 0; column <= c.kinds.size(); ++column) {
            FigureRecipe recipe = common;
            if (column > 0) recipe.kind = c.kinds[column - 1];
            const glm::mat4 place =
                glm::rotate(glm::translate(glm::mat4(1.0f),
                                           {(float(column) - (count - 1) * 0.5f) * 1.25f, 0, 0}),
                            glm::radians(25.0f), {0, 1, 0});
            stage.Add(Place(recipe, place, FigureMotion::Idle, 0));
            // Column 0 is the common figure itself, which has nothing to be compared with.
            if (column == 0) continue;
            EXPECT_NE(shape(recipe), shape(common)) << row << " " << column;
            // The same kind on a figure of another people leaves that figure as it was.
            FigureRecipe stranger = recipe;
            // Row 1 holds the beasts, so it borrows a human; the other rows borrow a beast. Either
            // way the stranger belongs to another people than the kind does.
            stranger.race = row == 1 ? FigureRace::Human : FigureRace::Beast;
            FigureRecipe plain = stranger;
            plain.kind = FigureKind::Auto;
            // Crowned is exempt, so the test makes no statement about a crown on another people's
            // figure.
            if (recipe.kind != FigureKind::Crowned) {
                EXPECT_EQ(shape(stranger), shape(plain)) << row << " " << column;
            }
        }
        CameraLens lens;
        lens.fieldOfView = 32.0f;
        lens.pose = CameraLens::LookAtPose({0, 1.6f, 6.2f}, {0, 1.05f, 0});
        const Image picture = stage.Draw(renderer, lens, Environment3D{}, 1400, 560);
        picture.SavePng(
            (PictureFolder() / ("render3d_kinds_" + std::to_string(row) + ".png")).string());
    }
    // Names are matched with their exact case, and an unknown name gives an empty optional instead
    // of some default kind.
    EXPECT_EQ(FigureKindNamed("Hedgehog"), FigureKind::Hedgehog);
    EXPECT_EQ(FigureKindNamed("hedgehog"), std::nullopt);
}

}  // namespace
}  // namespace Velkar::Engine
