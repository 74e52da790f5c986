/*
 * Draws the running 3D content of the scene trees once for each camera. Gather walks the trees
 * into flat lists of cameras, meshes, sprites and custom drawables; then, camera by camera,
 * BuildItems turns those lists into draw items and the renderer draws them. The lists hold raw
 * pointers into the trees, so nodes and components must stay in place until the pass ends. `items`
 * is shared by all cameras and refilled for each, so each list must be drawn before the next is
 * built. BuildDrawLists runs the same path without drawing.
 */
#include "engine/render3d/scene/scene_pass3d.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/render/gl/gl.h"
#include "engine/render/gl/render_target.h"
#include "engine/render3d/material.h"
#include "engine/render3d/multisample_target.h"
#include "engine/render3d/scene/billboard.h"
#include "engine/render3d/scene/camera3d.h"
#include "engine/render3d/scene/drawable3d.h"
#include "engine/render3d/scene/mesh_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace Velkar::Engine {
namespace {

bool OnLayer(uint32_t mask, int layer) {
    // A mask of 0b100 accepts layer 2, and also layer 34, because layers wrap at 32.
    return (mask >> (unsigned(layer) & 31u)) & 1u;
}

// Makes one of the four materials that all billboards share. What differs between sprites
// (texture, texture rectangle, colour) travels in the draw item, so these are not changed per
// sprite.
std::shared_ptr<Material> SpriteMaterial(const char* name, bool additive, bool onTop) {
    auto material = std::make_shared<Material>(name);
    material->EnableKeyword(MaterialKeyword::kUnlit);
    material->EnableKeyword(additive ? MaterialKeyword::kAdditive : MaterialKeyword::kFade);
    material->SetCull(CullMode::None);
    // Without a depth test the sprite shows through whatever stands before it, and the overlay
    // queue sets it apart from the ordinary sprites in drawing order.
    if (onTop) {
        material->SetDepthTest(false);
        material->SetQueue(kQueueOverlay);
    }
    return material;
}

// A unit square facing +z; texture coordinate (0, 0) at its top-left corner, as sprites have.
Mesh SpriteQuad() {
    Mesh mesh;
    const glm::vec3 normal{0, 0, 1};
    mesh.vertices = {
        {{-0.5f, -0.5f, 0}, normal, {0, 1}},
        {{0.5f, -0.5f, 0}, normal, {1, 1}},
        {{0.5f, 0.5f, 0}, normal, {1, 0}},
        {{-0.5f, 0.5f, 0}, normal, {0, 0}},
    };
    // Both triangles run counter-clockwise seen from +z, the side the normal points to.
    mesh.indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

}  // namespace

// Builds the quad and materials through the default constructor, then keeps a plain pointer, so
// the renderer must outlive the pass.
ScenePass3D::ScenePass3D(Renderer3D& renderer) : ScenePass3D() {
    this->renderer = &renderer;
}

// Leaves the pass without a renderer: BuildDrawLists works, Render throws.
ScenePass3D::ScenePass3D()
    : quad(SpriteQuad()),
      spriteBlend(SpriteMaterial("sprite", false, false)),
      spriteAdd(SpriteMaterial("sprite glow", true, false)),
      spriteBlendOnTop(SpriteMaterial("sprite on top", false, true)),
      spriteAddOnTop(SpriteMaterial("sprite glow on top", true, true)) {}

ScenePass3D::~ScenePass3D() = default;

// Refills every list from scratch. `paint` says whether world text may be painted now; without it,
// only text that already has a picture is listed.
void ScenePass3D::Gather(std::span<Node* const> roots, bool paint) {
    cameras.clear();
    renderers.clear();
    billboards.clear();
    drawables.clear();
    // Starting from the defaults keeps the last frame's light and fog from lingering once no
    // SceneEnvironment is running.
    environment = Environment3D{};
    bool environmentFound = false;
    for (Node* root : roots) {
        if (!root) continue;
        root->Visit(false, [&](const Node& node) {
            if (!node.IsRunning()) return true;
            for (const auto& component : node.Components()) {
                if (!component->IsActiveAndEnabled()) continue;
                Component* raw = component.get();
                // The first matching type wins, so a component lands in one list only. Skinned
                // renderers are caught here as well, and their own Collect is reached by virtual
                // call.
                if (auto* renderer = dynamic_cast<MeshRenderer*>(raw)) {
                    renderers.push_back({renderer, node.Layer()});
                } else if (auto* billboard = dynamic_cast<Billboard*>(raw)) {
                    // The fade scales alpha alone: a colour with alpha 0.8 and a fade of 0.5 gives
                    // 0.4.
                    const glm::vec4 color = billboard->color * glm::vec4(1, 1, 1, billboard->fade);
                    billboards.push_back({&node, &billboard->sprite, billboard->size,
                                          billboard->pivot, color, billboard->additive,
                                          billboard->upright, billboard->onTop, node.Layer()});
                } else if (auto* words = dynamic_cast<WorldText*>(raw)) {
                    // Text becomes an ordinary billboard entry with a white tint, so BuildItems
                    // needs no case for it. When no picture comes of it, the text is left out.
                    if (paint ? words->Paint(painter) : words->Picture().texture != nullptr) {
                        billboards.push_back({&node, &words->Picture(), words->Size(), words->pivot,
                                              glm::vec4(1.0f), false, words->upright, words->onTop,
                                              node.Layer()});
                    }
                } else if (auto* camera = dynamic_cast<Camera3D*>(raw)) {
                    cameras.push_back(camera);
                } else if (auto* settings = dynamic_cast<SceneEnvironment*>(raw)) {
                    if (!environmentFound) environment = settings->environment;
                    environmentFound = true;
                } else if (auto* drawable = dynamic_cast<Drawable3D*>(raw)) {
                    drawables.push_back({drawable, node.Layer()});
                }
            }
            return true;
        });
    }
    // Texture cameras first, then by depth; equal depths keep tree order. There are only a
    // few cameras, so an insertion sort does.
    const auto before = [](const Camera3D* a, const Camera3D* b) {
        const bool aTexture = a->TargetTexture() != nullptr;
        const bool bTexture = b->TargetTexture() != nullptr;
        if (aTexture != bTexture) return aTexture;
        return a->depth < b->depth;
    };
    // Only a camera that goes strictly before its neighbour moves up, which keeps ties in tree
    // order. A screen camera of depth 0, one of depth 5 and a texture camera of depth 3 end up as
    // texture, 0, 5.
    for (size_t i = 1; i < cameras.size(); ++i) {
        for (size_t j = i; j > 0 && before(cameras[j], cameras[j - 1]); --j) {
            std::swap(cameras[j], cameras[j - 1]);
        }
    }
}

void ScenePass3D::Render(std::span<Node* const> roots, const glm::ivec2& framebufferPixels) {
    if (!renderer) throw RenderError("the 3D pass was made without a renderer and cannot draw");
    GLint bound = 0;
    // Whatever framebuffer the caller has bound counts as the screen. It is read before anything
    // here binds another, since the results go there and the binding is put back at the end.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    const auto screen = unsigned(bound);
    renderer->ResetStatistics();
    // Drawn on this thread, as a single-sampled software renderer does, what stood still is
    // cheaper copied back than drawn again.
    renderer->SetKeepStill(samples == 1);
    Gather(roots, true);
    bool screenStarted = false;
    for (Camera3D* camera : cameras) {
        if (RenderTarget* texture = camera->TargetTexture()) {
            const glm::ivec2 size = texture->Size();
            // A multisampled buffer cannot be sampled as a plain texture, so the camera draws into
            // a buffer of the same size and is resolved into its texture before the next camera
            // runs.
            if (samples > 1) {
                MultisampleTarget& buffer = TextureSamples(size);
                buffer.Bind();
                DrawCamera(*camera, size, true);
                buffer.Resolve(texture->Id());
            } else {
                texture->Bind();
                DrawCamera(*camera, size, true);
            }
            continue;
        }
        // The screen target is set up once, at the first screen camera. Texture cameras all come
        // earlier in the order, so no later one takes the binding away, and overlay cameras add to
        // the same buffer.
        if (!screenStarted) {
            screenStarted = true;
            if (samples > 1) {
                if (!screenSamples) {
                    screenSamples = std::make_unique<MultisampleTarget>(
                        framebufferPixels.x, framebufferPixels.y, samples);
                }
                // The buffer outlives the frame, so it has to follow a window that changed size.
                screenSamples->Resize(framebufferPixels.x, framebufferPixels.y);
                screenSamples->Bind();
                // What no camera covers resolves to clear, not to an old frame.
                glDisable(GL_SCISSOR_TEST);
                glClearColor(0, 0, 0, 0);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            } else if (screen == 0) {
                // A window's own buffer is drawn the other way up to a framebuffer's, which puts
                // an edge's pixels a little otherwise, so a copy of what stood still would not
                // match it: single-sampled, the pass draws into a framebuffer of its own too.
                if (!screenSingle) {
                    screenSingle =
                        std::make_unique<RenderTarget>(framebufferPixels.x, framebufferPixels.y);
                }
                screenSingle->Resize(framebufferPixels.x, framebufferPixels.y);
                screenSingle->Bind();
                // A scissor box left from earlier drawing would limit glClear to its rectangle.
                glDisable(GL_SCISSOR_TEST);
                glClearColor(0, 0, 0, 0);
                glClearStencil(0);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            } else {
                // Single-sampled into a framebuffer of the caller's: the cameras draw straight
                // into it, with no clear beyond their own and no copy afterwards.
                glBindFramebuffer(GL_FRAMEBUFFER, screen);
            }
        }
        DrawCamera(*camera, framebufferPixels, false);
    }
    // With no screen camera nothing was started, and the caller's framebuffer keeps its contents.
    if (screenStarted && samples > 1) screenSamples->Resolve(screen);
    if (screenStarted && samples == 1 && screen == 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, screenSingle->Id());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, screen);
        // Source and destination are the same size, so each pixel is copied as it is. Only colour
        // goes over; depth and stencil stay behind.
        glBlitFramebuffer(0, 0, framebufferPixels.x, framebufferPixels.y, 0, 0, framebufferPixels.x,
                          framebufferPixels.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    // Hands back the caller's framebuffer with a viewport over all of it, because the cameras may
    // have drawn to other targets and to parts of the screen.
    glBindFramebuffer(GL_FRAMEBUFFER, screen);
    glViewport(0, 0, framebufferPixels.x, framebufferPixels.y);
    drawCalls = renderer->DrawCalls();
}

void ScenePass3D::SetSamples(int value) {
    if (value == samples) return;
    samples = value;
    // These buffers were made for the old sample count. Dropping them lets the next Render make
    // those it needs with the new one.
    screenSamples.reset();
    screenSingle.reset();
    textureSamples.clear();
}

// Keeps one buffer per size, shared by all texture cameras of that size: two at 256 by 256 use one
// buffer, and one at 512 by 256 adds another. Sharing works because each camera is resolved before
// the next draws. The reference stays good when the list grows, since the buffers are held by
// pointer.
MultisampleTarget& ScenePass3D::TextureSamples(const glm::ivec2& size) {
    for (const auto& buffer : textureSamples) {
        if (buffer->Size() == size) return *buffer;
    }
    textureSamples.push_back(std::make_unique<MultisampleTarget>(size.x, size.y, samples));
    return *textureSamples.back();
}

// Collects the roots of loaded scenes and draws them in one pass, so cameras and light from one
// scene apply to the others.
void ScenePass3D::Render(SceneLoader& scenes, const glm::ivec2& framebufferPixels) {
    sceneRoots.clear();
    for (const auto& scene : scenes.Scenes()) {
        if (scene && scene->IsLoaded() && scene->Root()) sceneRoots.push_back(scene->Root().get());
    }
    Render(sceneRoots, framebufferPixels);
}

size_t ScenePass3D::BuildDrawLists(std::span<Node* const> roots,
                                   const glm::ivec2& framebufferPixels) {
    // Gathers without painting text, so this count can differ from a drawn frame's where text has
    // no picture yet.
    Gather(roots, false);
    size_t total = 0;
    for (const Camera3D* camera : cameras) {
        const RenderTarget* texture = camera->TargetTexture();
        const CameraTarget3D target =
            TargetFor(*camera, texture ? texture->Size() : framebufferPixels, texture != nullptr);
        BuildItems(*camera, camera->Lens(), target);
        // BuildItems clears the list each time, so sizes are added up here: 40 items for one
        // camera and 3 for the next give 43. An object seen by both counts twice.
        total += items.size();
    }
    return total;
}

CameraTarget3D ScenePass3D::TargetFor(const Camera3D& camera, const glm::ivec2& pixels,
                                      bool wholeTarget) const {
    // A texture camera fills its whole texture, and its viewportRect is not looked at.
    CameraTarget3D target{0, 0, pixels.x, pixels.y};
    if (!wholeTarget) {
        const glm::vec4 rect = camera.viewportRect;
        const glm::vec2 size(pixels);
        // Adding a half rounds to the nearest pixel. On a 1280 by 720 screen the rectangle (0.5,
        // 0, 0.5, 1) gives x 640, y 0, width 640 and height 720. Width and height are at least 1,
        // so a tiny rectangle still makes a usable target.
        target.x = int(rect.x * size.x + 0.5f);
        target.y = int(rect.y * size.y + 0.5f);
        target.width = std::max(1, int(rect.z * size.x + 0.5f));
        target.height = std::max(1, int(rect.w * size.y + 0.5f));
    }
    target.clear = camera.clear;
    target.clearColor = camera.clearColor;
    return target;
}

void ScenePass3D::DrawCamera(Camera3D& camera, const glm::ivec2& pixels, bool wholeTarget) {
    const CameraTarget3D target = TargetFor(camera, pixels, wholeTarget);
    const CameraLens lens = camera.Lens();
    BuildItems(camera, lens, target);
    // A camera's own environment replaces the scene's as a whole; the two are not mixed.
    renderer->Render(lens, target, items, camera.environment ? *camera.environment : environment);
}

void ScenePass3D::BuildItems(const Camera3D& camera, const CameraLens& lens,
                             const CameraTarget3D& target) {
    items.clear();
    // The aspect comes from the camera's rectangle and not from the full screen, so a half-width
    // view is not stretched.
    const float aspect = float(target.width) / float(std::max(target.height, 1));
    const glm::mat4 viewProjection = lens.ViewProjection(aspect);
    const Frustum frustum = Frustum::FromViewProjection(viewProjection);
    // Pixels a unit of the world spans at a distance w (clip space) from the camera.
    const float unitPixelsAtOne = lens.Projection(aspect)[1][1] * 0.5f * float(target.height);
    for (const Entry& entry : renderers) {
        if (!OnLayer(camera.cullingMask, entry.layer)) continue;
        // What lies wholly outside the view is not sent to the GPU.
        const Bounds3D bounds = entry.renderer->WorldBounds();
        // An empty box says nothing about place, so such a renderer is passed on, and its Collect
        // decides whether there is anything to draw.
        if (!bounds.empty && !frustum.Intersects(bounds.min, bounds.max)) continue;
        float unitPixels = MeshRenderer::kUnmeasured;
        if (entry.renderer->GetFarMesh() && !bounds.empty) {
            const glm::vec3 centre = (bounds.min + bounds.max) * 0.5f;
            const float w = (viewProjection * glm::vec4(centre, 1.0f)).w;
            // For a 60 degree view 1080 pixels high, a unit spans about 935 pixels at w = 1 and
            // 93.5 at w = 10. A large box can be in view while its centre is behind the camera,
            // where w is not positive; the floor then gives a huge size, which selects the full
            // mesh.
            unitPixels = unitPixelsAtOne / std::max(w, 1e-4f);
        }
        entry.renderer->Collect(items, unitPixels);
    }
    for (const Custom& entry : drawables) {
        // Drawables are filtered by layer only. No box is known for them here, so they are called
        // even when out of view.
        if (OnLayer(camera.cullingMask, entry.layer)) entry.drawable->Collect3D(items, lens);
    }
    const glm::vec3 eye = lens.Position();
    for (const Sprite3D& entry : billboards) {
        if (!OnLayer(camera.cullingMask, entry.layer)) continue;
        const glm::vec3 position = entry.node->WorldPosition();
        // By default the sprite takes the camera's own axes, which keeps it parallel to the
        // screen.
        glm::vec3 right = glm::vec3(lens.pose[0]);
        glm::vec3 up = glm::vec3(lens.pose[1]);
        glm::vec3 facing = glm::vec3(lens.pose[2]);
        if (entry.upright) {
            facing = eye - position;
            facing.y = 0.0f;
            // An upright sprite turns about the vertical only. With the eye straight above or
            // below, the flattened direction has no length to normalize, so +z stands in.
            facing = glm::length(facing) < 1e-6f ? glm::vec3(0, 0, 1) : glm::normalize(facing);
            up = glm::vec3(0, 1, 0);
            right = glm::cross(up, facing);
        }
        // Moves the centred quad so that its pivot lands on the node. A pivot of (0.5, 0) and a
        // size of 2 by 3 give an offset of (0, 1.5), which puts the bottom edge at the node.
        const glm::vec2 offset = (glm::vec2(0.5f) - entry.pivot) * entry.size;
        glm::mat4 model(1.0f);
        // The quad is one unit wide and high, so scaling these columns by the size gives world
        // units. The node's own scale and rotation play no part.
        model[0] = glm::vec4(right * entry.size.x, 0.0f);
        model[1] = glm::vec4(up * entry.size.y, 0.0f);
        model[2] = glm::vec4(facing, 0.0f);
        model[3] = glm::vec4(position + right * offset.x + up * offset.y, 1.0f);
        const Material* material = entry.onTop
                                       ? (entry.additive ? spriteAddOnTop : spriteBlendOnTop).get()
                                       : (entry.additive ? spriteAdd : spriteBlend).get();
        // Every sprite points at the one quad kept by the pass, which therefore has to stay put
        // until the camera is drawn.
        DrawItem3D item{&quad, material, model};
        item.texture = entry.sprite->texture;
        item.uvRect = entry.sprite->uv;
        item.tint = entry.color;
        items.push_back(item);
    }
}

}  // namespace Velkar::Engine
