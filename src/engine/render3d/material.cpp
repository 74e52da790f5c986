/*
 * Stores a material's colours, floats, textures and keywords by name and turns them into the fixed
 * block of values the shaders take. Setters for those named values only mark the block dirty;
 * Uniforms rebuilds it on the next call and otherwise returns the cached one. Queue and depth
 * writing are worked out from the shader kind and the blending keywords when asked.
 */
#include "engine/render3d/material.h"

#include <array>
#include <utility>

namespace Velkar::Engine {
namespace {

// GetTexture returns a reference, so its empty answer must be an object that outlives the call.
const std::shared_ptr<Texture> kNoTexture;

struct KeywordBit {
    const char* keyword;
    uint32_t bit;
};

// Keywords missing from this table can be enabled but set no feature bit. The texture bit has no
// keyword: Uniforms derives it from the main texture.
constexpr std::array kKeywordBits{
    KeywordBit{MaterialKeyword::kEmission, kFeatureEmission},
    KeywordBit{MaterialKeyword::kRim, kFeatureRim},
    KeywordBit{MaterialKeyword::kUnlit, kFeatureUnlit},
    KeywordBit{MaterialKeyword::kFade, kFeatureFade},
    KeywordBit{MaterialKeyword::kAdditive, kFeatureAdditive},
    KeywordBit{MaterialKeyword::kNoFog, kFeatureNoFog},
    KeywordBit{MaterialKeyword::kRedFill, kFeatureRedFill},
    KeywordBit{MaterialKeyword::kGreenFill, kFeatureGreenFill},
    KeywordBit{MaterialKeyword::kBlueFill, kFeatureBlueFill},
    KeywordBit{MaterialKeyword::kTattooFill, kFeatureTattooFill},
};

}  // namespace

Material::Material(std::string name, ShaderKind shader) : name(std::move(name)), shader(shader) {}

// Names, values and keywords are copied, while textures stay shared through their pointers.
std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    copy->dirty = true;
    return copy;
}

void Material::SetColor(const std::string& property, const glm::vec4& value) {
    colors[property] = value;
    dirty = true;
}

glm::vec4 Material::GetColor(const std::string& property) const {
    if (const auto found = colors.find(property); found != colors.end()) return found->second;
    // Defaults come from a fresh MaterialUniforms, so they are written in one place. A property
    // not listed here falls back to white, which leaves a multiplied colour unchanged.
    const MaterialUniforms defaults;
    if (property == MaterialProperty::kEmissionColor) return defaults.emissionColor;
    if (property == MaterialProperty::kTattooColor) return defaults.tattooColor;
    if (property == MaterialProperty::kRimColor) return defaults.rimColor;
    if (property == MaterialProperty::kSkyTopColor) return defaults.skyTop;
    if (property == MaterialProperty::kSkyHorizonColor) return defaults.skyHorizon;
    if (property == MaterialProperty::kSkyBottomColor) return defaults.skyBottom;
    return glm::vec4(1.0f);
}

void Material::SetFloat(const std::string& property, float value) {
    floats[property] = value;
    dirty = true;
}

float Material::GetFloat(const std::string& property, float fallback) const {
    const auto found = floats.find(property);
    return found == floats.end() ? fallback : found->second;
}

void Material::SetTexture(const std::string& property, std::shared_ptr<Texture> texture) {
    // These two pointers let MainTexture and TattooTexture skip the map lookup. They must be set
    // before the move below empties `texture`; passing null clears both them and the map entry.
    if (property == MaterialProperty::kMainTexture) mainTexture = texture;
    if (property == MaterialProperty::kTattooTexture) tattooTexture = texture;
    if (texture) {
        textures[property] = std::move(texture);
    } else {
        textures.erase(property);
    }
    dirty = true;
}

const std::shared_ptr<Texture>& Material::GetTexture(const std::string& property) const {
    const auto found = textures.find(property);
    return found == textures.end() ? kNoTexture : found->second;
}

void Material::EnableKeyword(const std::string& keyword) {
    keywords.insert(keyword);
    dirty = true;
}

void Material::DisableKeyword(const std::string& keyword) {
    keywords.erase(keyword);
    dirty = true;
}

void Material::SetKeyword(const std::string& keyword, bool on) {
    if (on) {
        EnableKeyword(keyword);
    } else {
        DisableKeyword(keyword);
    }
}

bool Material::IsBlended() const {
    return IsKeywordEnabled(MaterialKeyword::kFade) || IsKeywordEnabled(MaterialKeyword::kAdditive);
}

int Material::Queue() const {
    // Zero means no queue was chosen, so SetQueue(0) goes back to the automatic choice.
    if (queue != 0) return queue;
    if (shader == ShaderKind::Sky) return kQueueBackground;
    return IsBlended() ? kQueueTransparent : kQueueOpaque;
}

// Blended surfaces leave the depth buffer alone so they don't hide what is drawn behind them
// later; the sky, drawn first, must not block the scene.
bool Material::WritesDepth() const {
    return !IsBlended() && shader != ShaderKind::Sky;
}

// Const, yet it writes the cached block. The returned reference points at that block, so its
// contents change when a later call rebuilds it after a setter.
const MaterialUniforms& Material::Uniforms() const {
    if (!dirty) return uniforms;
    MaterialUniforms values;
    values.color = GetColor(MaterialProperty::kColor);
    values.blendColor = GetColor(MaterialProperty::kBlendColor);
    values.emissionColor = GetColor(MaterialProperty::kEmissionColor);
    values.rimColor = GetColor(MaterialProperty::kRimColor);
    // `values` still holds its default rim power here, which serves as the fallback.
    values.rimPower = GetFloat(MaterialProperty::kRimPower, values.rimPower);
    values.maskRed = GetColor(MaterialProperty::kMaskFillColorRed);
    values.maskGreen = GetColor(MaterialProperty::kMaskFillColorGreen);
    values.maskBlue = GetColor(MaterialProperty::kMaskFillColorBlue);
    values.tattooColor = GetColor(MaterialProperty::kTattooColor);
    values.skyTop = GetColor(MaterialProperty::kSkyTopColor);
    values.skyHorizon = GetColor(MaterialProperty::kSkyHorizonColor);
    values.skyBottom = GetColor(MaterialProperty::kSkyBottomColor);
    // The bits start from zero at each rebuild, so a disabled keyword drops out by itself.
    for (const KeywordBit& entry : kKeywordBits) {
        if (IsKeywordEnabled(entry.keyword)) values.features |= entry.bit;
    }
    if (mainTexture) values.features |= kFeatureTexture;
    // Without a tattoo texture there is nothing to pour the tattoo colour through.
    if (!tattooTexture) values.features &= ~kFeatureTattooFill;
    uniforms = values;
    dirty = false;
    return uniforms;
}

MaterialPtr MakeLitMaterial(const std::string& name, const glm::vec4& color) {
    auto material = std::make_shared<Material>(name);
    material->SetColor(MaterialProperty::kColor, color);
    return material;
}

// FADE also puts the material in the transparent queue and stops its depth writes.
MaterialPtr MakeUnlitFadeMaterial(const std::string& name) {
    auto material = std::make_shared<Material>(name);
    material->EnableKeyword(MaterialKeyword::kUnlit);
    material->EnableKeyword(MaterialKeyword::kFade);
    return material;
}

MaterialPtr MakeSkyMaterial(const std::string& name, const glm::vec4& top, const glm::vec4& horizon,
                            const glm::vec4& bottom) {
    auto material = std::make_shared<Material>(name, ShaderKind::Sky);
    material->SetColor(MaterialProperty::kSkyTopColor, top);
    material->SetColor(MaterialProperty::kSkyHorizonColor, horizon);
    material->SetColor(MaterialProperty::kSkyBottomColor, bottom);
    // Both faces are drawn, so the dome shows from inside whichever way its triangles wind.
    material->SetCull(CullMode::None);
    return material;
}

}  // namespace Velkar::Engine
