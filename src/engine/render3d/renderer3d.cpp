/*
 * Draws a list of meshes into a rectangle of the bound framebuffer, and can keep what stood still
 * in a buffer to copy back in later Renders. Render sorts the items, PlanStill compares them with
 * the Renders before into the same target and marks the still ones, and the rest are drawn over
 * the copy or, without one, over a fresh clear. DrawItem caches the shader and material in use, so
 * the begin step in Render must reset that cache after a clear or a copy and before the first
 * item. Lit programs are built as they are needed and take the camera and light once per pass,
 * told apart by the frame counter. A layer that cannot be made or copied is marked broken, and its
 * target is then drawn in full.
 */
#include "engine/render3d/renderer3d.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "engine/render/gl/buffer.h"
#include "engine/render/gl/gl.h"
#include "engine/render/gl/shader.h"
#include "engine/render/gl/texture.h"
#include "engine/render3d/gpu_mesh.h"
#include "engine/render3d/material.h"
#include "engine/render3d/mesh.h"
#include "engine/render3d/shaders.h"

namespace Velkar::Engine {
namespace {

// An item's own picture is bound to this unit as well, in place of the material's main texture.
constexpr unsigned kMainTextureUnit = 0;
constexpr unsigned kTattooTextureUnit = 1;

void SetFrameUniforms(const Shader& shader, const glm::mat4& viewProjection, const CameraLens& lens,
                      const Environment3D& environment) {
    // Puts the program in use before its uniforms are set. UseLit counts on it staying in use
    // afterwards.
    shader.Use();
    shader.Set("u_viewProjection", viewProjection);
    shader.Set("u_cameraPosition", lens.Position());
    // The direction needs a length above zero, since normalize divides by it.
    shader.Set("u_lightDirection", glm::normalize(environment.lightDirection));
    shader.Set("u_lightColor", environment.lightColor);
    shader.Set("u_ambientSky", environment.ambientSky);
    shader.Set("u_ambientGround", environment.ambientGround);
    shader.Set("u_fogColor", environment.fogColor);
    // An empty range switches fog off in the shader.
    shader.Set("u_fogRange", environment.fog ? glm::vec2(environment.fogStart, environment.fogEnd)
                                             : glm::vec2(0.0f, 0.0f));
    shader.Set("u_mainTexture", int(kMainTextureUnit));
    shader.Set("u_tattooTexture", int(kTattooTextureUnit));
}

void SetSkyColors(const Shader& shader, const glm::vec4& top, const glm::vec4& horizon,
                  const glm::vec4& bottom, const glm::vec4& blend) {
    shader.Set("u_skyTop", top);
    shader.Set("u_skyHorizon", horizon);
    shader.Set("u_skyBottom", bottom);
    shader.Set("u_blendColor", blend);
}

// How many targets keep what stood still at once: the screen and a few model views.
constexpr std::size_t kMostStillLayers = 3;

// What an opaque mesh's pixels hang on: the same key in two Renders draws the same pixels.
struct StillKey {
    const Mesh* mesh = nullptr;
    // Compared along with the pointer, so a mesh whose version has moved on counts as changed
    // though its address is the same.
    uint64_t version = 0;
    const Material* material = nullptr;
    // A copy of the values, not a reference: the material may be changed in place, and the old
    // values must still be there to compare with.
    MaterialUniforms uniforms;
    const Texture* mainTexture = nullptr;
    const Texture* tattooTexture = nullptr;
    const Texture* texture = nullptr;
    glm::mat4 model{1.0f};
    glm::vec4 uvRect{0.0f};
    glm::vec4 tint{1.0f};
    // Part of the key because the queue decides where the mesh comes in the sorted order.
    int queue = 0;
    CullMode cull = CullMode::Back;
};

// Compares exactly, without a tolerance, so the smallest move counts as a change. The uniforms are
// compared byte by byte: 0.0 and -0.0 differ there, which costs a redraw but does not leave an old
// picture standing.
bool Same(const StillKey& a, const StillKey& b) {
    return a.mesh == b.mesh && a.version == b.version && a.material == b.material &&
           std::memcmp(&a.uniforms, &b.uniforms, sizeof(MaterialUniforms)) == 0 &&
           a.mainTexture == b.mainTexture && a.tattooTexture == b.tattooTexture &&
           a.texture == b.texture && a.model == b.model && a.uvRect == b.uvRect &&
           a.tint == b.tint && a.queue == b.queue && a.cull == b.cull;
}

// The order counts too: the same keys in another order are not the same list. The sizes are
// compared first because this form of std::equal reads as many elements of b as a has.
bool Same(const std::vector<StillKey>& a, const std::vector<StillKey>& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](const StillKey& x, const StillKey& y) { return Same(x, y); });
}

// Compares the sky and fog values even when the clear or the fog switch leaves them unused; a
// change there costs a redraw at worst.
bool SameEnvironment(const Environment3D& a, const Environment3D& b) {
    return a.lightDirection == b.lightDirection && a.lightColor == b.lightColor &&
           a.ambientSky == b.ambientSky && a.ambientGround == b.ambientGround && a.fog == b.fog &&
           a.fogColor == b.fogColor && a.fogStart == b.fogStart && a.fogEnd == b.fogEnd &&
           a.skyTop == b.skyTop && a.skyHorizon == b.skyHorizon && a.skyBottom == b.skyBottom;
}

// Says nothing of the framebuffer itself; PlanStill compares that separately. Two cameras that
// share a rectangle but clear to different colours get separate layers.
bool SameTarget(const CameraTarget3D& a, const CameraTarget3D& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height &&
           a.clear == b.clear && a.clearColor == b.clearColor;
}

// An opaque mesh that tests and writes its depth: what it leaves does not hang on what is drawn
// before it, only on what is nearer.
bool DrawsInAnyOrder(const DrawItem3D& item) {
    const Material& material = *item.material;
    // Additive is asked for besides IsBlended because ApplyState turns blending on for either of
    // them.
    return !material.IsBlended() && !material.IsKeywordEnabled(MaterialKeyword::kAdditive) &&
           material.WritesDepth() && material.DepthTest();
}

// One that can be kept: a figure follows its bones and is drawn anew.
bool CanStandStill(const DrawItem3D& item) {
    // Limited to queues before the transparent ones: kept meshes are in the picture before
    // anything else is drawn, so a later queue would end up beneath things it belongs over.
    return item.bones.empty() && item.material->Queue() < kQueueTransparent &&
           DrawsInAnyOrder(item);
}

// The values stand in the order of StillKey's fields, and a new field needs its value at the same
// place here. The mesh and material must not be null, which Render sees to when it fills the
// sorted list.
StillKey KeyOf(const DrawItem3D& item) {
    const Material& material = *item.material;
    return {item.mesh,
            item.mesh->Version(),
            &material,
            material.Uniforms(),
            material.MainTexture(),
            material.TattooTexture(),
            item.texture,
            item.model,
            item.uvRect,
            item.tint,
            material.Queue(),
            material.Cull()};
}

// Asks about the framebuffer bound for drawing. If GL refuses the question the value stays 0,
// which matches none of the sizes the caller wants.
GLint AttachmentSize(GLenum attachment, GLenum size) {
    GLint value = 0;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment, size, &value);
    return value;
}

// Whether the bound framebuffer is what a layer is made of (8 bits a colour, a 24-bit depth and
// an 8-bit stencil, one sample), so that a copy between them is exact.
bool LayerCanCopyInto(unsigned framebuffer) {
    // A layer has one sample a pixel and could not hold the smoothed edges of a multisampled
    // target.
    GLint sampleBuffers = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    if (sampleBuffers != 0) return false;
    // GL names the buffers of framebuffer 0 differently from the attachments of a framebuffer
    // object.
    const bool window = framebuffer == 0;
    const GLenum colour = window ? GL_BACK : GL_COLOR_ATTACHMENT0;
    const GLenum depth = window ? GL_DEPTH : GL_DEPTH_ATTACHMENT;
    const GLenum stencil = window ? GL_STENCIL : GL_STENCIL_ATTACHMENT;
    // A target with 10 bits of red, for example, fails here; Allocate then returns false and
    // PlanStill gives the layer up.
    return AttachmentSize(colour, GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE) == 8 &&
           AttachmentSize(colour, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE) == 8 &&
           AttachmentSize(colour, GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE) == 8 &&
           AttachmentSize(colour, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE) == 8 &&
           AttachmentSize(depth, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE) == 24 &&
           AttachmentSize(stencil, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE) == 8;
}

}  // namespace

// What stood still in the Renders into one target, and the buffer it is kept in.
struct Renderer3D::StillLayer {
    // None draws everything into the target, Draw fills the buffer and then copies it, and Copy
    // finds the buffer already filled.
    enum class Use { None, Draw, Copy };

    // Makes no GL objects yet. Allocate does so once something has stood still long enough, so a
    // target whose picture keeps changing costs no buffer.
    StillLayer(unsigned destination, const CameraTarget3D& target)
        : destination(destination), target(target) {}
    // Needs the GL context to be current, and runs when a layer is pushed out by another, when
    // keeping is switched off and when the renderer goes.
    ~StillLayer() {
        if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
        if (colour) glDeleteRenderbuffers(1, &colour);
        if (depthStencil) glDeleteRenderbuffers(1, &depthStencil);
    }
    // A copy would delete the same GL names a second time.
    StillLayer(const StillLayer&) = delete;
    StillLayer& operator=(const StillLayer&) = delete;

    // Made the size of the target's corner of the framebuffer, so that it is drawn with the same
    // viewport and rasterised alike. False when it cannot be.
    bool Allocate() {
        // A target at 100, 50 of 640 by 480 pixels gets a buffer of 740 by 530. The strip left of
        // and below the target goes unused, but pixel positions are the same in both.
        const glm::ivec2 wanted(target.x + target.width, target.y + target.height);
        // The target of a layer does not change, so later calls end here. A layer that came out
        // incomplete does not come back this way, since PlanStill marks it broken.
        if (framebuffer && size == wanted) return true;
        // Must come before the layer's own framebuffer is bound, because the check looks at
        // whichever one is bound for drawing, here still the destination.
        if (!LayerCanCopyInto(destination)) return false;
        size = wanted;
        glGenRenderbuffers(1, &colour);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glGenRenderbuffers(1, &depthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencil);
        // Depth can be blitted only between matching depth formats, hence the 24 and 8 bits that
        // LayerCanCopyInto asks of the target.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  depthStencil);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        // Bound again whether or not the layer is complete, because the caller goes on drawing
        // into the destination.
        glBindFramebuffer(GL_FRAMEBUFFER, destination);
        return complete;
    }

    // Copies the kept colour and depth into the target (with the stencil as well, the copy costs
    // this thread twice as much). False when the copy failed.
    bool CopyBack() {
        // Errors left by earlier calls are emptied out before the first copy, so that the check
        // below reports this one alone. Once a copy has succeeded both checks are skipped.
        if (!copied) {
            while (glGetError() != GL_NO_ERROR) {
            }
        }
        glDepthMask(GL_TRUE);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
        const int right = target.x + target.width;
        const int top = target.y + target.height;
        // Source and destination rectangles are equal, so nothing is scaled, and GL accepts no
        // filter but GL_NEAREST when depth is copied. The scissor set in Render is this same
        // rectangle and cuts nothing off.
        glBlitFramebuffer(target.x, target.y, right, top, target.x, target.y, right, top,
                          GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, destination);
        if (!copied && glGetError() != GL_NO_ERROR) return false;
        copied = true;
        return true;
    }

    unsigned destination;
    CameraTarget3D target;
    // What the picture hangs on besides the meshes, in the last Render.
    glm::mat4 viewProjection{0.0f};
    // Kept apart from the matrix because the shaders are given the camera position as a uniform of
    // its own.
    glm::vec3 eye{0.0f};
    Environment3D environment;
    // Every opaque mesh of the last Render that could stand still.
    std::vector<StillKey> previous;
    // Those that stood still over the last two Renders, in the order they are drawn.
    std::vector<StillKey> kept;
    // This list and the next are filled by PlanStill and then swapped with the older ones, which
    // reuses their memory from Render to Render.
    std::vector<StillKey> now;
    std::vector<StillKey> stillNow;
    // The buffer holds `kept`.
    bool ready = false;
    // A copy into the target cannot be made: nothing is kept.
    bool broken = false;
    // Set by the first copy that succeeded; CopyBack stops asking for errors from then on.
    bool copied = false;
    Use use = Use::None;
    // The value of the renders counter at the last use; the layer with the lowest gives way when a
    // new one needs room.
    int lastUsed = 0;
    // Zero until Allocate has made the buffers.
    unsigned framebuffer = 0;
    unsigned colour = 0;
    unsigned depthStencil = 0;
    glm::ivec2 size{0};
};

// Needs a current GL context. The two sky programs share a fragment shader and are built at once,
// while the lit ones wait for UseLit.
Renderer3D::Renderer3D()
    : skyDome(
          std::make_unique<Shader>("sky dome", Shaders3D::kSkyDomeVertex, Shaders3D::kSkyFragment)),
      skyScreen(std::make_unique<Shader>("sky screen", Shaders3D::kSkyScreenVertex,
                                         Shaders3D::kSkyFragment)),
      emptyArray(std::make_unique<VertexArray>()) {}

// Defined here because the unique pointers need the full types, StillLayer among them, to delete
// what they own.
Renderer3D::~Renderer3D() = default;

// Switching off frees the buffers and the history with them, so after switching on again the
// meshes must stand still anew before anything is kept.
void Renderer3D::SetKeepStill(bool value) {
    if (value == keepStill) return;
    keepStill = value;
    if (!value) stillLayers.clear();
}

// Works on whichever framebuffer is bound, the target or a layer. glClear obeys the scissor and
// the depth mask, so Render must have set both: without the scissor a camera in one corner would
// wipe the whole framebuffer.
void Renderer3D::Clear(const CameraTarget3D& target, const CameraLens& lens, float aspect,
                       const Environment3D& environment) {
    switch (target.clear) {
        case CameraClear::Sky:
        case CameraClear::Color:
            // The sky clears the colour too, though DrawSky then paints over it; what it needs
            // from this clear is the depth.
            glClearColor(target.clearColor.r, target.clearColor.g, target.clearColor.b,
                         target.clearColor.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::Nothing:
            break;
    }
    if (target.clear == CameraClear::Sky) DrawSky(lens, aspect, environment);
}

// Returns a layer to copy from, or null when everything is to be drawn. Entries are marked still
// only when a layer is returned, so Render can skip them without leaving holes. Needs the sorted
// list of this Render, and the target must still be bound.
Renderer3D::StillLayer* Renderer3D::PlanStill(const CameraTarget3D& target,
                                              const glm::mat4& viewProjection,
                                              const CameraLens& lens,
                                              const Environment3D& environment) {
    // A layer holds the picture from its clear on.
    if (!keepStill || (target.clear != CameraClear::Sky && target.clear != CameraClear::Color)) {
        return nullptr;
    }
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    const auto destination = unsigned(bound);
    // A window's own buffer is drawn the other way up to a framebuffer's, so a copy of a layer
    // would put an edge's pixels a little otherwise than drawing there does.
    if (destination == 0) return nullptr;
    // Looks for the history of this same framebuffer and rectangle; a resized target starts a new
    // layer, and the old one ages out.
    auto found = std::ranges::find_if(stillLayers, [&](const auto& layer) {
        return layer->destination == destination && SameTarget(layer->target, target);
    });
    if (found == stillLayers.end()) {
        // The layer unused for longest makes room. With four targets drawn in turn each new one
        // pushes out the next to be needed, and none lasts long enough to be kept.
        if (stillLayers.size() >= kMostStillLayers) {
            stillLayers.erase(std::ranges::min_element(
                stillLayers, {}, [](const auto& layer) { return layer->lastUsed; }));
        }
        stillLayers.push_back(std::make_unique<StillLayer>(destination, target));
        found = std::prev(stillLayers.end());
    }
    StillLayer& layer = **found;
    layer.lastUsed = renders;
    // A broken layer stays in the list so that it is not allocated and refused again in each
    // Render.
    if (layer.broken) return nullptr;
    layer.now.clear();
    layer.stillNow.clear();
    // The opaque things drawn before the blended ones may come in another order only when each
    // of them tests and writes its depth.
    const bool anyOrder = std::ranges::all_of(sorted, [](const Sorted& entry) {
        // Kept meshes are drawn ahead of the moving ones, whatever their place in the sorted list.
        // One opaque mesh that ignores depth could then come out over or under the wrong thing, so
        // it stops keeping for the whole Render. Transparent queues come later in either case.
        return entry.queue >= kQueueTransparent || DrawsInAnyOrder(*entry.item);
    });
    for (Sorted& entry : sorted) {
        if (!CanStandStill(*entry.item)) continue;
        const StillKey key = KeyOf(*entry.item);
        // The place in the list does not matter here, so a mesh still counts as unmoved when
        // others were added or removed before it.
        entry.still = std::ranges::any_of(layer.previous,
                                          [&](const StillKey& last) { return Same(last, key); });
        if (entry.still) layer.stillNow.push_back(key);
        // Moved meshes are recorded as well, or the next Render could not find that they have
        // stopped.
        layer.now.push_back(key);
    }
    const bool sameView = layer.viewProjection == viewProjection && layer.eye == lens.Position() &&
                          SameEnvironment(layer.environment, environment);
    // Kept once the meshes have stood still over three Renders and the view over two: the first
    // sees them, the second finds them unmoved, the third draws them into the layer if they and
    // the view have not moved since.
    if (anyOrder && sameView && !layer.stillNow.empty() && Same(layer.stillNow, layer.kept)) {
        // If nothing changes, the third Render gets Draw and the fourth and later ones Copy.
        layer.use = layer.ready ? StillLayer::Use::Copy : StillLayer::Use::Draw;
    } else {
        layer.use = StillLayer::Use::None;
        layer.ready = false;
        // What stood still this time becomes the list to confirm next time. If one of five kept
        // meshes starts to move, four are found still, which differs from the five, and this
        // Render draws everything. With the view unmoved the next one finds the same four, draws
        // them into the layer and puts the fifth over the copy.
        std::swap(layer.kept, layer.stillNow);
        for (Sorted& entry : sorted) entry.still = false;
    }
    // The history moves on before the returns below, so it is up to date even when nothing is
    // kept.
    std::swap(layer.previous, layer.now);
    layer.viewProjection = viewProjection;
    layer.eye = lens.Position();
    layer.environment = environment;
    if (layer.use == StillLayer::Use::None) return nullptr;
    if (!layer.Allocate()) {
        layer.broken = true;
        // Without a layer to copy from, a mesh left marked would not be drawn at all.
        for (Sorted& entry : sorted) entry.still = false;
        return nullptr;
    }
    return &layer;
}

// The order matters: sort, plan, fill the layer if it is due, copy it or clear, then draw the
// rest. The GL state is put back at the end for whatever draws next.
void Renderer3D::Render(const CameraLens& lens, const CameraTarget3D& target,
                        std::span<const DrawItem3D> items, const Environment3D& environment) {
    glViewport(target.x, target.y, target.width, target.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(target.x, target.y, target.width, target.height);
    // glClear leaves the depth as it was while the depth mask is off.
    glDepthMask(GL_TRUE);
    // A height of 0 counts as 1, which avoids a division by zero.
    const float aspect = float(target.width) / float(std::max(target.height, 1));
    const glm::mat4 viewProjection = lens.ViewProjection(aspect);
    ++renders;

    sorted.clear();
    const glm::mat4 view = lens.View();
    for (const DrawItem3D& item : items) {
        // From here on the mesh and material pointers are followed without a check.
        if (!item.mesh || !item.material || item.mesh->indices.empty()) continue;
        // A figure has no use for its model matrix, so its first bone stands for its position in
        // the sort.
        const glm::mat4& anchor = item.bones.empty() ? item.model : item.bones.front();
        // The camera looks down its negative z axis, so a point at z -5 in view space has a depth
        // of 5.
        const float depth = -(view * anchor[3]).z;
        sorted.push_back({&item, depth, item.material->Queue(), int(sorted.size())});
    }
    // Equal keys keep the caller's order.
    std::sort(sorted.begin(), sorted.end(), [](const Sorted& a, const Sorted& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        // Blended things at depths 10 and 4 are drawn 10 first, so that the nearer one covers the
        // farther.
        if (a.queue >= kQueueTransparent) {
            if (a.depth != b.depth) return a.depth > b.depth;
        } else {
            // Opaque things are grouped by material address, which saves state changes; within a
            // group the nearest goes first, so that its depth hides pixels of those behind.
            if (a.item->material != b.item->material) return a.item->material < b.item->material;
            if (a.depth != b.depth) return a.depth < b.depth;
        }
        return a.order < b.order;
    });

    // Run before each pass of items. Clearing with the sky leaves another program in use and other
    // state set, so the cached shader and material are forgotten, and the raised frame number
    // makes each lit program load its uniforms again. A Render that fills a layer runs it twice.
    const auto begin = [&] {
        SetFrameUniforms(*skyDome, viewProjection, lens, environment);
        ++frame;
        frameViewProjection = viewProjection;
        frameLens = &lens;
        frameEnvironment = &environment;
        currentShader = nullptr;
        currentMaterial = nullptr;
        glEnable(GL_DEPTH_TEST);
    };
    StillLayer* layer = PlanStill(target, viewProjection, lens, environment);
    if (layer && layer->use == StillLayer::Use::Draw) {
        // What stands still is drawn into the layer, with its clear and its sky, as it would
        // have been into the target.
        glBindFramebuffer(GL_FRAMEBUFFER, layer->framebuffer);
        Clear(target, lens, aspect, environment);
        begin();
        for (const Sorted& entry : sorted) {
            if (entry.still) DrawItem(*entry.item);
        }
        layer->ready = true;
        glBindFramebuffer(GL_FRAMEBUFFER, layer->destination);
    }
    // Reached right after filling the layer as well as when it was filled earlier. On failure
    // every mark is taken back and the clear below starts the picture over.
    if (layer && !layer->CopyBack()) {
        layer->broken = true;
        layer = nullptr;
        for (Sorted& entry : sorted) entry.still = false;
    }
    if (layer) {
        ++drawCalls;
        ++stillCopies;
    } else {
        Clear(target, lens, aspect, environment);
    }
    begin();
    for (const Sorted& entry : sorted) {
        // These are tested against the copied depth, so a moving mesh still passes behind a kept
        // one.
        if (!entry.still) DrawItem(*entry.item);
    }

    VertexArray::Unbind();
    // Both point at the caller's objects, which need not live on after this call.
    frameLens = nullptr;
    frameEnvironment = nullptr;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Neither tests nor writes depth, so meshes drawn later cover the sky however far away they are.
// It must therefore follow the clear and come before the items.
void Renderer3D::DrawSky(const CameraLens& lens, float aspect, const Environment3D& environment) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    skyScreen->Use();
    skyScreen->Set("u_inverseViewProjection", glm::inverse(lens.ViewProjection(aspect)));
    skyScreen->Set("u_cameraPosition", lens.Position());
    SetSkyColors(*skyScreen, glm::vec4(environment.skyTop, 1.0f),
                 glm::vec4(environment.skyHorizon, 1.0f), glm::vec4(environment.skyBottom, 1.0f),
                 glm::vec4(1.0f));
    // A core profile context does not draw without a vertex array bound, even when no attributes
    // are read from it.
    emptyArray->Bind();
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls;
    glDepthMask(GL_TRUE);
}

// Sets every state it handles one way or the other, so nothing is left over from the material
// before.
void Renderer3D::ApplyState(const Material& material) {
    if (material.Cull() == CullMode::Back) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    } else {
        glDisable(GL_CULL_FACE);
    }
    if (material.DepthTest()) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(material.WritesDepth() ? GL_TRUE : GL_FALSE);
    // A depth equal to the cleared value of 1.0 fails GL_LESS but passes GL_LEQUAL, so a sky lying
    // exactly at the far plane still shows.
    glDepthFunc(material.Shader() == ShaderKind::Sky ? GL_LEQUAL : GL_LESS);
    // Comes before the blended case, so a material that is both is drawn additively.
    if (material.IsKeywordEnabled(MaterialKeyword::kAdditive)) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else if (material.IsBlended()) {
        glEnable(GL_BLEND);
        // Alpha has factors of its own so that the target stays covered: 0.5 over 1.0 gives 0.5 +
        // 1.0 * 0.5 = 1.0, where the colour factors would give 0.25 + 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
}

// Call it only between the begin step and the end of Render, while frameLens and frameEnvironment
// are set.
const Shader& Renderer3D::UseLit(int features) {
    auto found = std::ranges::find(litPrograms, features, &LitProgram::features);
    if (found == litPrograms.end()) {
        // The feature bits are compiled in, so each combination is a program of its own; the first
        // item to need one waits for it to be built.
        const std::string fragment =
            "#define LIT_FEATURES " + std::to_string(features) + "\n" + Shaders3D::kLitFragment;
        litPrograms.push_back(
            {features, std::make_unique<Shader>("lit 3D " + std::to_string(features),
                                                Shaders3D::kLitVertex, fragment)});
        found = std::prev(litPrograms.end());
    }
    // Refers to the shader behind the pointer, not to the list entry, so currentShader stays valid
    // when the list grows.
    const Shader& shader = *found->shader;
    // A new program holds -1, which no pass has as its number, so its uniforms are set at first
    // use.
    if (found->frame != frame) {
        SetFrameUniforms(shader, frameViewProjection, *frameLens, *frameEnvironment);
        found->frame = frame;
    } else if (&shader != currentShader) {
        shader.Use();
    }
    return shader;
}

// Sends only what differs from the item before, which is why the sorting by material pays off. The
// lit shader, or the sky dome for other kinds, must be chosen before the material's values are
// set.
void Renderer3D::DrawItem(const DrawItem3D& item) {
    const Material& material = *item.material;
    const bool lit = material.Shader() == ShaderKind::Lit;
    // An item's own picture replaces the material's texture.
    const int features =
        lit ? int(material.Uniforms().features) | (item.texture ? int(kFeatureTexture) : 0) : 0;
    const Shader* shader = lit ? &UseLit(features) : skyDome.get();
    if (shader != currentShader) {
        // UseLit has already put a lit program in use.
        if (!lit) shader->Use();
        currentShader = shader;
        // Uniform values belong to one program, so the same material must be sent again after a
        // change of shader.
        currentMaterial = nullptr;
    }
    if (&material != currentMaterial) {
        currentMaterial = &material;
        ApplyState(material);
        const MaterialUniforms& values = material.Uniforms();
        if (material.Shader() == ShaderKind::Sky) {
            SetSkyColors(*shader, values.skyTop, values.skyHorizon, values.skyBottom,
                         values.blendColor);
        } else {
            shader->Set("u_color", values.color);
            shader->Set("u_blendColor", values.blendColor);
            shader->Set("u_emissionColor", values.emissionColor);
            shader->Set("u_rimColor", values.rimColor);
            shader->Set("u_rimPower", values.rimPower);
            shader->Set("u_maskRed", values.maskRed);
            shader->Set("u_maskGreen", values.maskGreen);
            shader->Set("u_maskBlue", values.maskBlue);
            shader->Set("u_tattooColor", values.tattooColor);
            if (const Texture* texture = material.MainTexture()) texture->Bind(kMainTextureUnit);
            if (const Texture* texture = material.TattooTexture()) {
                texture->Bind(kTattooTextureUnit);
            }
        }
    }
    if (lit) {
        // Has to follow the material's own binding above, which uses the same unit.
        if (item.texture) {
            item.texture->Bind(kMainTextureUnit);
            // The next item of this material must bind the material's own texture again.
            currentMaterial = nullptr;
        }
        shader->Set("u_uvRect", item.uvRect);
        shader->Set("u_tint", item.tint);
    }
    // A mesh without bones sends its model matrix as the first palette entry, so both cases go
    // through one uniform.
    const int boneLocation = shader->Location("u_bones[0]");
    if (item.bones.empty()) {
        glUniformMatrix4fv(boneLocation, 1, GL_FALSE, glm::value_ptr(item.model));
    } else {
        // Matrices beyond kMaxBones are not sent.
        const auto count = std::min<size_t>(item.bones.size(), Shaders3D::kMaxBones);
        glUniformMatrix4fv(boneLocation, GLsizei(count), GL_FALSE,
                           glm::value_ptr(item.bones.front()));
    }
    const Mesh& mesh = *item.mesh;
    // The GPU side is made when a mesh is first drawn and stays with the mesh; Sync comes before
    // each draw so that it can take up changes.
    if (!mesh.Gpu()) mesh.SetGpu(std::make_unique<GpuMesh>());
    mesh.Gpu()->Sync(mesh);
    mesh.Gpu()->Draw();
    ++drawCalls;
}

}  // namespace Velkar::Engine
