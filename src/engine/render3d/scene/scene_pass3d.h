#pragma once

#include <memory>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render3d/mesh.h"
#include "engine/render3d/renderer3d.h"
#include "engine/render3d/scene/world_text.h"

namespace Velkar::Engine {

class Billboard;
struct Sprite;
class Camera3D;
class Drawable3D;
class Material;
class MeshRenderer;
class MultisampleTarget;
class RenderTarget;
class Node;
class SceneLoader;

// Draws the 3D part of a frame: every running camera under the given roots, in order of depth,
// each with the renderers and billboards on its layers. Cameras with a target texture draw
// first, into their texture; the others into their rectangle of the bound framebuffer.
class ScenePass3D {
public:
    explicit ScenePass3D(Renderer3D& renderer);
    // Without a renderer it can only build draw lists (benchmarks, tests without a window).
    ScenePass3D();
    ~ScenePass3D();
    ScenePass3D(const ScenePass3D&) = delete;
    ScenePass3D& operator=(const ScenePass3D&) = delete;

    // `framebufferPixels` is the size of the framebuffer bound now; it is bound again after.
    void Render(std::span<Node* const> roots, const glm::ivec2& framebufferPixels);
    // Every loaded scene.
    void Render(SceneLoader& scenes, const glm::ivec2& framebufferPixels);

    // Gathers the cameras and builds every camera's draw list without drawing (no GL is
    // touched): the CPU side of a frame, for measuring it. Returns the number of items.
    size_t BuildDrawLists(std::span<Node* const> roots, const glm::ivec2& framebufferPixels);

    // Draw calls of the last Render.
    int DrawCalls() const { return drawCalls; }
    // Samples a pixel (default 4): cameras draw into a multisampled buffer that is averaged into
    // their target, which smooths edges. The screen's whole framebuffer is then overwritten, so
    // the 3D pass comes first in a frame. 1 draws straight into the targets, but for the window,
    // whose whole picture is then drawn in a framebuffer of the pass's own and copied over it.
    // Going to 1 lets the multisampled buffers go.
    void SetSamples(int value);
    int Samples() const { return samples; }
    // Fonts and the 2D renderer that world texts are set with; without them they are not shown.
    void SetTextPainter(const TextPainter& value) { painter = value; }

private:
    struct Entry {
        MeshRenderer* renderer;
        int layer;
    };
    struct Custom {
        Drawable3D* drawable;
        int layer;
    };
    // A billboard or a world text, ready to be faced toward each camera.
    struct Sprite3D {
        const Node* node;
        const Sprite* sprite;
        glm::vec2 size;
        glm::vec2 pivot;
        glm::vec4 color;
        bool additive;
        bool upright;
        bool onTop;
        int layer;
    };

    // World texts are set into their textures only when `paint` is on (that needs GL).
    void Gather(std::span<Node* const> roots, bool paint);
    CameraTarget3D TargetFor(const Camera3D& camera, const glm::ivec2& pixels,
                             bool wholeTarget) const;
    // Fills `items` with what `camera` sees in `target`.
    void BuildItems(const Camera3D& camera, const CameraLens& lens, const CameraTarget3D& target);
    // Draws into whatever is bound; `pixels` is its size.
    void DrawCamera(Camera3D& camera, const glm::ivec2& pixels, bool wholeTarget);
    MultisampleTarget& TextureSamples(const glm::ivec2& size);

    Renderer3D* renderer = nullptr;
    std::vector<Camera3D*> cameras;
    std::vector<Entry> renderers;
    std::vector<Sprite3D> billboards;
    std::vector<Custom> drawables;
    std::vector<Node*> sceneRoots;
    std::vector<DrawItem3D> items;
    Environment3D environment;
    Mesh quad;
    std::shared_ptr<Material> spriteBlend;
    std::shared_ptr<Material> spriteAdd;
    std::shared_ptr<Material> spriteBlendOnTop;
    std::shared_ptr<Material> spriteAddOnTop;
    std::unique_ptr<MultisampleTarget> screenSamples;
    std::unique_ptr<RenderTarget> screenSingle;
    std::vector<std::unique_ptr<MultisampleTarget>> textureSamples;
    TextPainter painter;
    int samples = 4;
    int drawCalls = 0;
};

}  // namespace Velkar::Engine
