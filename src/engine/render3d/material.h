#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include <glm/vec4.hpp>

namespace Velkar::Engine {

class Texture;

// Named colours, floats and textures that the 3D shaders read.
namespace MaterialProperty {
inline constexpr const char* kColor = "_Color";                  // multiplies the vertex colour
inline constexpr const char* kBlendColor = "_BlendColor";        // scenery tint, multiplies too
inline constexpr const char* kEmissionColor = "_EmissionColor";  // added when EMISSION is on
inline constexpr const char* kRimColor = "_RimColor";            // edge light when RIM is on
inline constexpr const char* kRimPower = "_RimPower";            // higher is a thinner rim
inline constexpr const char* kMaskFillColorRed = "_MaskFillColorRed";
inline constexpr const char* kMaskFillColorGreen = "_MaskFillColorGreen";
inline constexpr const char* kMaskFillColorBlue = "_MaskFillColorBlue";
inline constexpr const char* kTattooColor = "_TattooColor";
inline constexpr const char* kMainTexture = "_MainTex";
inline constexpr const char* kTattooTexture = "_TattooData";
// Sky gradient, for the sky shader.
inline constexpr const char* kSkyTopColor = "_SkyTopColor";
inline constexpr const char* kSkyHorizonColor = "_SkyHorizonColor";
inline constexpr const char* kSkyBottomColor = "_SkyBottomColor";
}  // namespace MaterialProperty

// Features a material switches on by name.
namespace MaterialKeyword {
inline constexpr const char* kEmission = "EMISSION";
inline constexpr const char* kRim = "RIM";
inline constexpr const char* kUnlit = "UNLIT";
inline constexpr const char* kFade = "FADE";          // alpha blended, drawn after opaque things
inline constexpr const char* kAdditive = "ADDITIVE";  // glows: adds its colour, for effects
inline constexpr const char* kNoFog = "NO_FOG";
inline constexpr const char* kRedFill = "RED_FILL";  // dye channels of the vertex mask
inline constexpr const char* kGreenFill = "GREEN_FILL";
inline constexpr const char* kBlueFill = "BLUE_FILL";
inline constexpr const char* kTattooFill = "TATTOO_FILL";
}  // namespace MaterialKeyword

enum class ShaderKind { Lit, Sky };
enum class CullMode { Back, None };

// Draw order groups; within a group opaque things go front to back, blended ones back to front.
enum RenderQueue : int {
    kQueueBackground = 1000,
    kQueueOpaque = 2000,
    kQueueTransparent = 3000,
    kQueueOverlay = 4000,
};

// The values of a material in the form the shader takes them, rebuilt when the material changes.
struct MaterialUniforms {
    glm::vec4 color{1.0f};
    glm::vec4 blendColor{1.0f};
    glm::vec4 emissionColor{0.0f};
    glm::vec4 rimColor{1.0f, 1.0f, 1.0f, 0.35f};
    float rimPower = 3.0f;
    glm::vec4 maskRed{1.0f};
    glm::vec4 maskGreen{1.0f};
    glm::vec4 maskBlue{1.0f};
    glm::vec4 tattooColor{0.0f};
    glm::vec4 skyTop{0.25f, 0.45f, 0.85f, 1.0f};
    glm::vec4 skyHorizon{0.75f, 0.85f, 0.95f, 1.0f};
    glm::vec4 skyBottom{0.35f, 0.4f, 0.45f, 1.0f};
    uint32_t features = 0;
};

// Bits of MaterialUniforms::features, matched by the shaders.
enum MaterialFeature : uint32_t {
    kFeatureEmission = 1u << 0,
    kFeatureRim = 1u << 1,
    kFeatureUnlit = 1u << 2,
    kFeatureFade = 1u << 3,
    kFeatureTexture = 1u << 4,
    kFeatureRedFill = 1u << 5,
    kFeatureGreenFill = 1u << 6,
    kFeatureBlueFill = 1u << 7,
    kFeatureTattooFill = 1u << 8,
    kFeatureNoFog = 1u << 9,
    kFeatureAdditive = 1u << 10,
};

// How a surface looks: a shader, named colours, floats and textures, and keywords. Models share
// materials (tinting one tints every copy); `Clone` makes one of their own.
class Material {
public:
    explicit Material(std::string name = "Material", ShaderKind shader = ShaderKind::Lit);

    std::shared_ptr<Material> Clone() const;

    const std::string& Name() const { return name; }
    ShaderKind Shader() const { return shader; }

    void SetColor(const std::string& property, const glm::vec4& value);
    // The colour set under `property`, else its default (white for tints, none for additions).
    glm::vec4 GetColor(const std::string& property) const;
    bool HasColor(const std::string& property) const { return colors.contains(property); }
    void SetFloat(const std::string& property, float value);
    float GetFloat(const std::string& property, float fallback = 0.0f) const;
    void SetTexture(const std::string& property, std::shared_ptr<Texture> texture);
    // None when no texture is set under `property`.
    const std::shared_ptr<Texture>& GetTexture(const std::string& property) const;

    void EnableKeyword(const std::string& keyword);
    void DisableKeyword(const std::string& keyword);
    void SetKeyword(const std::string& keyword, bool on);
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords.contains(keyword); }
    const std::set<std::string>& Keywords() const { return keywords; }

    // A blended or additive material draws in the transparent queue unless told otherwise.
    int Queue() const;
    void SetQueue(int value) { queue = value; }
    CullMode Cull() const { return cull; }
    void SetCull(CullMode value) { cull = value; }
    bool WritesDepth() const;
    // Off for things drawn over everything (marks over heads).
    bool DepthTest() const { return depthTest; }
    void SetDepthTest(bool value) { depthTest = value; }
    bool IsBlended() const;

    const MaterialUniforms& Uniforms() const;
    const Texture* MainTexture() const { return mainTexture.get(); }
    const Texture* TattooTexture() const { return tattooTexture.get(); }

private:
    std::string name;
    ShaderKind shader;
    std::map<std::string, glm::vec4> colors;
    std::map<std::string, float> floats;
    std::map<std::string, std::shared_ptr<Texture>> textures;
    std::set<std::string> keywords;
    std::shared_ptr<Texture> mainTexture;
    std::shared_ptr<Texture> tattooTexture;
    int queue = 0;
    CullMode cull = CullMode::Back;
    bool depthTest = true;
    mutable MaterialUniforms uniforms;
    mutable bool dirty = true;
};

using MaterialPtr = std::shared_ptr<Material>;

// A lit material with the given tint; the usual start for a figure or scenery piece.
MaterialPtr MakeLitMaterial(const std::string& name, const glm::vec4& color = glm::vec4(1.0f));
// An unlit, blended material that shows vertex colours as they are (shadows, glows).
MaterialPtr MakeUnlitFadeMaterial(const std::string& name);
// The gradient sky for a dome mesh.
MaterialPtr MakeSkyMaterial(const std::string& name, const glm::vec4& top, const glm::vec4& horizon,
                            const glm::vec4& bottom);

}  // namespace Velkar::Engine
