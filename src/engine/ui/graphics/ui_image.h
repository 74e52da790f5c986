// Pictures in the UI: a named sprite (simple, 9-sliced or filled) or a raw texture.
#pragma once

#include <cstdint>
#include <string>

#include "engine/render/renderer_2d.h"
#include "engine/render/sprite.h"
#include "engine/ui/core/graphic.h"

namespace Velkar::Engine {

class Texture;

// A sprite looked up by name through the UI's sprite resolver, so real art replaces the samples
// without a change of code. Filled images show progress (bars, cool-downs, radial timers).
class UiImage : public Graphic {
public:
    VELKAR_CLONE(UiImage)
    UiImage() = default;
    explicit UiImage(std::string sprite) : spriteName(std::move(sprite)) {}

    const std::string& SpriteName() const { return spriteName; }
    void SetSprite(std::string name);
    // A sprite from elsewhere (a render target, a downloaded picture); clears the name. The
    // image shows that sprite itself, not a copy, so a texture it receives later (pictures are
    // packed onto the GPU once a window draws) shows too: the sprite must outlive the image, as
    // the resource manager's do.
    void SetSprite(const Sprite& sprite);
    // The sprite shown, or null while its name resolves to nothing.
    const Sprite* GetSprite() const;

    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool clockwise = true;
    float FillAmount() const { return fillAmount; }
    // Clamped to 0..1; NaN reads as 0.
    void SetFillAmount(float value);
    // Logical units per border pixel, for 9-slices.
    float borderScale = 1;
    // Fits the picture inside the rectangle without stretching it.
    bool preserveAspect = false;

    void Draw(const UiDrawContext& context, const Rect& rect) override;
    bool HasNaturalSize() const override { return GetSprite() != nullptr; }
    glm::vec2 NaturalSize(float width) const override;

private:
    std::string spriteName;
    const Sprite* shared = nullptr;
    float fillAmount = 1;
    mutable const Sprite* resolved = nullptr;
    mutable std::uint64_t resolvedGeneration = 0;
};

// A texture drawn as it is, with a region of it: a 3D view rendered into a target, a camera
// picture. The texture is borrowed and must outlive the image's use of it.
class RawImage : public Graphic {
public:
    VELKAR_CLONE(RawImage)
    RawImage() = default;

    void SetTexture(const Texture* texture, bool flipped = false);
    const Texture* GetTexture() const { return sprite.texture; }
    // u0, v0 (top-left), u1, v1 (bottom-right).
    void SetUv(glm::vec4 uv) { sprite.uv = uv; }

    void Draw(const UiDrawContext& context, const Rect& rect) override;

private:
    Sprite sprite;
};

}  // namespace Velkar::Engine

namespace Velkar {
using Engine::RawImage;
using Engine::UiImage;
}  // namespace Velkar
