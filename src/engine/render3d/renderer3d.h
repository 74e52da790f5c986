#pragma once

#include <memory>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render3d/camera_math.h"

namespace Velkar::Engine {

class Mesh;
class Material;
class Shader;
class Texture;
class VertexArray;

// The light, ambient, fog and background of a 3D scene. The scenery sets it when it loads.
struct Environment3D {
    // The way the sunlight travels (from the sun toward the ground).
    glm::vec3 lightDirection{-0.45f, -0.8f, -0.4f};
    glm::vec3 lightColor{1.0f, 0.95f, 0.86f};
    glm::vec3 ambientSky{0.52f, 0.58f, 0.72f};
    glm::vec3 ambientGround{0.30f, 0.26f, 0.24f};
    bool fog = true;
    glm::vec3 fogColor{0.70f, 0.80f, 0.92f};
    float fogStart = 18.0f;
    float fogEnd = 60.0f;
    // Drawn behind everything when a camera clears with the sky.
    glm::vec3 skyTop{0.22f, 0.42f, 0.82f};
    glm::vec3 skyHorizon{0.70f, 0.80f, 0.92f};
    glm::vec3 skyBottom{0.38f, 0.42f, 0.46f};
};

// One mesh to draw. With `bones` set, each vertex takes the palette entry of its bone index and
// `model` is not used; the palette and the pointed-to mesh and material must outlive the Render.
struct DrawItem3D {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    glm::mat4 model{1.0f};
    std::span<const glm::mat4> bones;
    // Sprites in the world bring their own picture: it replaces the material's texture, and
    // the mesh's 0..1 texture coordinates map onto `uvRect` (u0, v0 top-left, u1, v1).
    const Texture* texture = nullptr;
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    // Multiplies the material's colour, alpha included.
    glm::vec4 tint{1.0f};
};

enum class CameraClear {
    Sky,        // the environment's sky gradient, and depth
    Color,      // a flat colour, and depth
    DepthOnly,  // overlay cameras: keep what is drawn, draw on top
    Nothing,
};

// Where and how one camera draws: a rectangle of the bound framebuffer, in pixels from its
// bottom-left corner.
struct CameraTarget3D {
    int x = 0;
    int y = 0;
    int width = 1;
    int height = 1;
    CameraClear clear = CameraClear::Sky;
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 0.0f};
};

// Draws lists of meshes through one camera with the lit and sky shaders. Needs a current GL
// context for its whole life.
class Renderer3D {
public:
    Renderer3D();
    ~Renderer3D();
    Renderer3D(const Renderer3D&) = delete;
    Renderer3D& operator=(const Renderer3D&) = delete;

    // Draws `items` into the bound framebuffer. Opaque things go first, sorted to save state
    // changes; blended things follow from far to near. Leaves depth test and culling off.
    void Render(const CameraLens& lens, const CameraTarget3D& target,
                std::span<const DrawItem3D> items, const Environment3D& environment);

    // Draw calls since the last ResetStatistics (the sky counts as one, and so does copying back
    // what stood still).
    int DrawCalls() const { return drawCalls; }
    void ResetStatistics() {
        drawCalls = 0;
        stillCopies = 0;
    }

    // Lets each Render keep what stood still since the one before (the clear, the sky and the
    // opaque meshes that did not move or change) in a buffer of its own with its depth, and copy
    // that back instead of drawing it again for as long as it holds, the moving things then drawn
    // over it. Worth it where drawing happens on this thread (a software renderer), and only for
    // a framebuffer of one sample a pixel (not the window's own). The picture comes out the same.
    // Off by default.
    void SetKeepStill(bool value);
    // Renders since the last ResetStatistics that copied back what stood still.
    int StillCopies() const { return stillCopies; }

private:
    struct Sorted {
        const DrawItem3D* item;
        float depth;
        int queue;
        int order;
        bool still = false;
    };
    struct StillLayer;

    // The lit program of one set of features, built when first asked for.
    struct LitProgram {
        int features;
        std::unique_ptr<Shader> shader;
        // The Render whose camera, light and fog it holds.
        int frame = -1;
    };

    void DrawSky(const CameraLens& lens, float aspect, const Environment3D& environment);
    void Clear(const CameraTarget3D& target, const CameraLens& lens, float aspect,
               const Environment3D& environment);
    // The layer kept for the bound framebuffer and `target`, and what of this Render it holds;
    // none when nothing can be kept.
    StillLayer* PlanStill(const CameraTarget3D& target, const glm::mat4& viewProjection,
                          const CameraLens& lens, const Environment3D& environment);
    void DrawItem(const DrawItem3D& item);
    void ApplyState(const Material& material);
    // In use, with this Render's camera, light and fog.
    const Shader& UseLit(int features);

    std::vector<LitProgram> litPrograms;
    std::unique_ptr<Shader> skyDome;
    std::unique_ptr<Shader> skyScreen;
    std::unique_ptr<VertexArray> emptyArray;
    std::vector<Sorted> sorted;
    const Shader* currentShader = nullptr;
    const Material* currentMaterial = nullptr;
    // What the lit programs are given as they come into use during a Render.
    int frame = 0;
    glm::mat4 frameViewProjection{1.0f};
    const CameraLens* frameLens = nullptr;
    const Environment3D* frameEnvironment = nullptr;
    int drawCalls = 0;
    int stillCopies = 0;
    bool keepStill = false;
    std::vector<std::unique_ptr<StillLayer>> stillLayers;
    int renders = 0;
};

}  // namespace Velkar::Engine
