/*
 * Exercises the GL wrappers in an offscreen window's context by comparing pixels read back with
 * exact expected bytes. The render target tests share one path: clear the target, set up a shader,
 * draw corners through DrawTriangles, read the target back, then bind the window's framebuffer
 * again. Together they pin down which way up pictures are, both when read back and when uploaded
 * as textures. The last test covers failures, whose messages must name the shader or image at
 * fault.
 */
#include "engine/render/gl/gl.h"
#include "engine/render/gl/buffer.h"
#include "engine/render/gl/render_target.h"
#include "engine/render/gl/shader.h"
#include "engine/render/gl/texture.h"
#include "engine/render/image.h"
#include "tests/engine/render/offscreen_window.h"
#include "tests/support/scratch.h"

#include <gmock/gmock.h>
#include <glm/vec2.hpp>

#include <filesystem>

namespace Velkar::Engine {
namespace {

using Testing::OffscreenWindowTest;
using GlLayer = OffscreenWindowTest;

// Maps clip space -1..1 to uv 0..1, so corner (-1, -1) samples (0, 0) and (1, 1) samples (1, 1).
// Location 0 must match the attribute DrawTriangles sets up.
constexpr std::string_view quadVertex = R"(
layout(location = 0) in vec2 aPosition;
out vec2 vUv;
void main() {
    vUv = aPosition * 0.5 + 0.5;
    gl_Position = vec4(aPosition, 0.0, 1.0);
})";

constexpr std::string_view textureFragment = R"(
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() { fragColour = texture(uTexture, vUv); })";

constexpr std::string_view colourFragment = R"(
uniform vec4 uColour;
out vec4 fragColour;
void main() { fragColour = uColour; })";

// Draws the given triangles (clip-space corners) with `shader` into whatever is bound.
void DrawTriangles(const Shader& shader, std::span<const glm::vec2> corners) {
    VertexArray vertices;
    vertices.Bind();
    Buffer buffer(BufferKind::Vertex, BufferUsage::Stream);
    buffer.Upload(corners);
    // GL records the layout in the bound vertex array and reads from the vertex buffer bound at
    // that moment, so this comes after both are set up.
    vertices.Attribute(0, 2, AttributeType::Float, sizeof(glm::vec2), 0);
    shader.Use();
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners.size()));
    VertexArray::Unbind();
}

TEST_F(GlLayer, ClearReadBackAndPngRoundTrip) {
    EXPECT_EQ(window->DrawableSize(), glm::ivec2(256, 256));
    glClearColor(0.2f, 0.4f, 0.8f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const Image frame = window->ReadPixels();
    ASSERT_EQ(frame.Width(), 256);
    // The clear colour times 255: 0.2 gives 51, 0.4 gives 102 and 0.8 gives 204.
    EXPECT_EQ(frame.At(128, 128), glm::u8vec4(51, 102, 204, 255));

    const auto path = Velkar::Testing::ScratchPath("gl-roundtrip.png");
    frame.SavePng(path.string());
    const Image loaded = Image::Load(path.string());
    std::filesystem::remove(path);
    EXPECT_EQ(loaded.Width(), 256);
    EXPECT_EQ(loaded.At(3, 250), glm::u8vec4(51, 102, 204, 255));
}

TEST_F(GlLayer, TriangleIntoRenderTargetKeepsTopRowFirst) {
    RenderTarget target(64, 32);
    target.Bind();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    const Shader shader("solid", quadVertex, colourFragment);
    shader.Use();
    shader.Set("uColour", glm::vec4(1, 0.5f, 0, 1));
    // A triangle covering only the upper half of clip space.
    const glm::vec2 upperHalf[] = {{-1, 0}, {1, 0}, {-1, 1}, {1, 0}, {1, 1}, {-1, 1}};
    DrawTriangles(shader, upperHalf);
    const Image pixels = target.ReadPixels();
    window->BindDefaultFramebuffer();

    EXPECT_EQ(pixels.Size(), glm::ivec2(64, 32));
    EXPECT_EQ(pixels.At(32, 4), glm::u8vec4(255, 128, 0, 255));  // top row of the picture
    // Row 28 of 32 lies in the lower half, which the triangles leave at the transparent clear
    // colour; a picture read back upside down would swap the two results.
    EXPECT_EQ(pixels.At(32, 28), glm::u8vec4(0, 0, 0, 0));
}

TEST_F(GlLayer, TextureUploadKeepsImageOrientation) {
    Image image(2, 2);
    image.Set(0, 0, {255, 0, 0, 255});  // top left
    image.Set(1, 0, {0, 255, 0, 255});
    image.Set(0, 1, {0, 0, 255, 255});
    image.Set(1, 1, {255, 255, 255, 255});
    // Nearest keeps each texel a flat 8 x 8 block of the 16 x 16 target, so the probes read one
    // unmixed texel.
    const Texture texture(image, {.filter = TextureFilter::Nearest});
    RenderTarget target(16, 16);
    target.Bind();
    const Shader shader("textured", quadVertex, textureFragment);
    shader.Use();
    // A sampler uniform holds a texture unit, so this 0 must match the unit given to Bind.
    shader.Set("uTexture", 0);
    texture.Bind(0);
    const glm::vec2 screen[] = {{-1, -1}, {1, -1}, {-1, 1}, {1, -1}, {1, 1}, {-1, 1}};
    DrawTriangles(shader, screen);
    const Image pixels = target.ReadPixels();
    window->BindDefaultFramebuffer();

    // v = 0 is the first image row, drawn at the bottom of clip space.
    EXPECT_EQ(pixels.At(2, 13), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(pixels.At(13, 13), glm::u8vec4(0, 255, 0, 255));
    // Row 2 is near the top of the picture, where v is about 0.84 and so falls in the second image
    // row.
    EXPECT_EQ(pixels.At(2, 2), glm::u8vec4(0, 0, 255, 255));
}

TEST_F(GlLayer, FailuresNameWhatFailed) {
    try {
        // The vertex stage is valid, so the undefined name must be reported against the fragment
        // stage.
        Shader broken("panel", quadVertex, "out vec4 c; void main() { c = undefinedThing; }");
        FAIL() << "a broken shader compiled";
    } catch (const RenderError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("shader 'panel' (fragment)"));
    }
    const std::uint8_t garbage[] = {1, 2, 3, 4, 5, 6, 7, 8};
    // The name is there for the message; the bytes come from memory.
    EXPECT_THAT([&] { Image::Decode(garbage, "icon_gold.png"); },
                ::testing::ThrowsMessage<RenderError>(::testing::HasSubstr("icon_gold.png")));
    EXPECT_THAT([] { Image::Load("/nonexistent/hero.png"); },
                ::testing::ThrowsMessage<RenderError>(::testing::HasSubstr("hero.png")));
    EXPECT_THROW(Texture(0, 4), RenderError);
    Texture small(4, 4);
    // A 4-wide image placed at x = 2 would reach column 6 of a 4-wide texture.
    EXPECT_THROW(small.Update(Image(4, 4), 2, 0), RenderError);
}

}  // namespace
}  // namespace Velkar::Engine
