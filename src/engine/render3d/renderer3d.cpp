#include "engine/render3d/renderer3d.h"

#include <algorithm>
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

constexpr unsigned kMainTextureUnit = 0;
constexpr unsigned kTattooTextureUnit = 1;

void SetFrameUniforms(const Shader& shader, const glm::mat4& viewProjection, const CameraLens& lens,
                      const Environment3D& environment) {
    shader.Use();
    shader.Set("u_viewProjection", viewProjection);
    shader.Set("u_cameraPosition", lens.Position());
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

}  // namespace

Renderer3D::Renderer3D()
    : skyDome(
          std::make_unique<Shader>("sky dome", Shaders3D::kSkyDomeVertex, Shaders3D::kSkyFragment)),
      skyScreen(std::make_unique<Shader>("sky screen", Shaders3D::kSkyScreenVertex,
                                         Shaders3D::kSkyFragment)),
      emptyArray(std::make_unique<VertexArray>()) {}

Renderer3D::~Renderer3D() = default;

void Renderer3D::Render(const CameraLens& lens, const CameraTarget3D& target,
                        std::span<const DrawItem3D> items, const Environment3D& environment) {
    glViewport(target.x, target.y, target.width, target.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(target.x, target.y, target.width, target.height);
    glDepthMask(GL_TRUE);
    const float aspect = float(target.width) / float(std::max(target.height, 1));
    switch (target.clear) {
        case CameraClear::Sky:
        case CameraClear::Color:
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
    const glm::mat4 viewProjection = lens.ViewProjection(aspect);
    if (target.clear == CameraClear::Sky) DrawSky(lens, aspect, environment);

    SetFrameUniforms(*skyDome, viewProjection, lens, environment);
    ++frame;
    frameViewProjection = viewProjection;
    frameLens = &lens;
    frameEnvironment = &environment;
    currentShader = nullptr;
    currentMaterial = nullptr;

    sorted.clear();
    const glm::mat4 view = lens.View();
    for (const DrawItem3D& item : items) {
        if (!item.mesh || !item.material || item.mesh->indices.empty()) continue;
        const glm::mat4& anchor = item.bones.empty() ? item.model : item.bones.front();
        const float depth = -(view * anchor[3]).z;
        sorted.push_back({&item, depth, item.material->Queue(), int(sorted.size())});
    }
    // Equal keys keep the caller's order.
    std::sort(sorted.begin(), sorted.end(), [](const Sorted& a, const Sorted& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.queue >= kQueueTransparent) {
            if (a.depth != b.depth) return a.depth > b.depth;
        } else {
            if (a.item->material != b.item->material) return a.item->material < b.item->material;
            if (a.depth != b.depth) return a.depth < b.depth;
        }
        return a.order < b.order;
    });

    glEnable(GL_DEPTH_TEST);
    for (const Sorted& entry : sorted) DrawItem(*entry.item);

    VertexArray::Unbind();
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
    emptyArray->Bind();
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls;
    glDepthMask(GL_TRUE);
}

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
    glDepthFunc(material.Shader() == ShaderKind::Sky ? GL_LEQUAL : GL_LESS);
    if (material.IsKeywordEnabled(MaterialKeyword::kAdditive)) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else if (material.IsBlended()) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
}

const Shader& Renderer3D::UseLit(int features) {
    auto found = std::ranges::find(litPrograms, features, &LitProgram::features);
    if (found == litPrograms.end()) {
        const std::string fragment =
            "#define LIT_FEATURES " + std::to_string(features) + "\n" + Shaders3D::kLitFragment;
        litPrograms.push_back(
            {features, std::make_unique<Shader>("lit 3D " + std::to_string(features),
                                                Shaders3D::kLitVertex, fragment)});
        found = std::prev(litPrograms.end());
    }
    const Shader& shader = *found->shader;
    if (found->frame != frame) {
        SetFrameUniforms(shader, frameViewProjection, *frameLens, *frameEnvironment);
        found->frame = frame;
    } else if (&shader != currentShader) {
        shader.Use();
    }
    return shader;
}

void Renderer3D::DrawItem(const DrawItem3D& item) {
    const Material& material = *item.material;
    const bool lit = material.Shader() == ShaderKind::Lit;
    // An item's own picture replaces the material's texture.
    const int features =
        lit ? int(material.Uniforms().features) | (item.texture ? int(kFeatureTexture) : 0) : 0;
    const Shader* shader = lit ? &UseLit(features) : skyDome.get();
    if (shader != currentShader) {
        if (!lit) shader->Use();
        currentShader = shader;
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
        if (item.texture) {
            item.texture->Bind(kMainTextureUnit);
            // The next item of this material must bind the material's own texture again.
            currentMaterial = nullptr;
        }
        shader->Set("u_uvRect", item.uvRect);
        shader->Set("u_tint", item.tint);
    }
    const int boneLocation = shader->Location("u_bones[0]");
    if (item.bones.empty()) {
        glUniformMatrix4fv(boneLocation, 1, GL_FALSE, glm::value_ptr(item.model));
    } else {
        const auto count = std::min<size_t>(item.bones.size(), Shaders3D::kMaxBones);
        glUniformMatrix4fv(boneLocation, GLsizei(count), GL_FALSE,
                           glm::value_ptr(item.bones.front()));
    }
    const Mesh& mesh = *item.mesh;
    if (!mesh.Gpu()) mesh.SetGpu(std::make_unique<GpuMesh>());
    mesh.Gpu()->Sync(mesh);
    mesh.Gpu()->Draw();
    ++drawCalls;
}

}  // namespace Velkar::Engine
