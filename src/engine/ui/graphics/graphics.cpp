/*
 * Draws images, panels and labels through the renderer, and tells the layout pass how large images
 * and labels want to be. Each Draw builds its final style from the graphic's own values and the
 * alpha and grey state handed down in the context, leaving the stored values untouched. Setters
 * that can change a size also mark the node's layout dirty. Sprites looked up by name and laid-out
 * text are cached on first use, and a cached value is replaced once what it was computed from has
 * changed.
 */
#include <algorithm>
#include <cmath>

#include "engine/render/gl/texture.h"
#include "engine/render/renderer_2d.h"
#include "engine/scene/node.h"
#include "engine/text/font_library.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/translate.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/panel.h"
#include "engine/ui/graphics/ui_image.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/theme/theme.h"

namespace Velkar::Engine {
namespace {

glm::vec4 Faded(glm::vec4 colour, float alpha) {
    return {colour.r, colour.g, colour.b, colour.a * alpha};
}

glm::vec4 Tinted(glm::vec4 colour, glm::vec4 tint, float alpha) {
    return {colour.r * tint.r, colour.g * tint.g, colour.b * tint.b, colour.a * tint.a * alpha};
}

}  // namespace

// UiImage

void UiImage::SetSprite(std::string name) {
    // While a shared sprite is set the stored name is empty, so comparing names alone would let an
    // empty name return early and leave the shared sprite on show.
    if (!shared && name == spriteName) return;
    spriteName = std::move(name);
    shared = nullptr;
    // The UI's generation count starts at 1, so 0 forces a lookup of the new name on the next
    // GetSprite.
    resolvedGeneration = 0;
    if (GetNode()) MarkLayoutDirty(*GetNode());
}

void UiImage::SetSprite(const Sprite& sprite) {
    // Only the address is kept, so the sprite must outlive its use here.
    shared = &sprite;
    spriteName.clear();
    if (GetNode()) MarkLayoutDirty(*GetNode());
}

const Sprite* UiImage::GetSprite() const {
    if (shared) return shared;
    if (spriteName.empty()) return nullptr;
    const UiSystem* ui = UiSystem::TryCurrent();
    if (!ui) return nullptr;
    // A null result is cached too: an unknown name is not looked up again until the resolver
    // changes.
    if (resolvedGeneration != ui->SpriteGeneration()) {
        resolved = ui->FindSprite(spriteName);
        resolvedGeneration = ui->SpriteGeneration();
    }
    return resolved;
}

void UiImage::SetFillAmount(float value) {
    // NaN is caught first because clamp would pass it through; 1.3 becomes 1.
    fillAmount = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

glm::vec2 UiImage::NaturalSize(float) const {
    const Sprite* sprite = GetSprite();
    return sprite ? sprite->size : glm::vec2(0);
}

void UiImage::Draw(const UiDrawContext& context, const Rect& rect) {
    const Sprite* sprite = GetSprite();
    if (!sprite || !sprite->texture) return;
    Rect target = rect;
    // Fits the sprite inside the rectangle and centres it: a 200x100 sprite in a 100x100 rectangle
    // gets scale 0.5, so it is 100x50 and starts 25 up. The size checks prevent a division by
    // zero.
    if (preserveAspect && sprite->size.x > 0 && sprite->size.y > 0) {
        const float scale = std::min(rect.width / sprite->size.x, rect.height / sprite->size.y);
        const glm::vec2 size = sprite->size * scale;
        target = {rect.x + (rect.width - size.x) * 0.5f, rect.y + (rect.height - size.y) * 0.5f,
                  size.x, size.y};
    }
    ImageStyle style;
    style.colour = Faded(colour, context.alpha);
    style.greyed = greyed || context.greyed;
    style.type = type == ImageType::Sliced && !sprite->HasBorder() ? ImageType::Simple : type;
    style.fillMethod = fillMethod;
    style.fillOrigin = fillOrigin;
    style.fillAmount = fillAmount;
    style.clockwise = clockwise;
    style.borderScale = borderScale;
    context.renderer.DrawImage(*sprite, target, style);
}

void RawImage::SetTexture(const Texture* texture, bool flipped) {
    if (!texture) {
        sprite = Sprite{};
        return;
    }
    sprite = Sprite::FromTexture(*texture, flipped);
}

void RawImage::Draw(const UiDrawContext& context, const Rect& rect) {
    if (!sprite.texture) return;
    ImageStyle style;
    style.colour = Faded(colour, context.alpha);
    style.greyed = greyed || context.greyed;
    context.renderer.DrawImage(sprite, rect, style);
}

// Panel

void Panel::Draw(const UiDrawContext& context, const Rect& rect) {
    if (rect.Empty()) return;
    PanelStyle drawn = style;
    drawn.top = Tinted(style.top, colour, context.alpha);
    drawn.bottom = Tinted(style.bottom, colour, context.alpha);
    drawn.rim = Tinted(style.rim, colour, context.alpha);
    // The shadow takes only the alpha of the panel's colour, so a tinted panel keeps its shadow's
    // hue.
    drawn.shadow = Faded(style.shadow, colour.a * context.alpha);
    drawn.greyed = style.greyed || greyed || context.greyed;
    // Caps the corners at half the shorter side: radius 40 on a 100x60 panel becomes 30.
    drawn.radius = std::min(style.radius, std::min(rect.width, rect.height) * 0.5f);
    context.renderer.DrawPanel(rect, drawn);
}

// Label

void Label::SetText(std::string value) {
    // Cleared even when the text is unchanged; otherwise a later RefreshTranslation would replace
    // the caller's text.
    textKey.clear();
    if (value == text) return;
    text = std::move(value);
    Changed();
}

void Label::SetTextKey(std::string key) {
    textKey = std::move(key);
    RefreshTranslation();
}

void Label::RefreshTranslation() {
    if (textKey.empty()) return;
    std::string translated = Translate(textKey);
    if (translated == text) return;
    text = std::move(translated);
    Changed();
}

void Label::SetStyle(const TextStyle& value) {
    style = value;
    Changed();
}

void Label::SetStyle(const std::string& themeStyle) {
    const UiSystem* ui = UiSystem::TryCurrent();
    const Theme& theme = ui ? ui->GetTheme() : *Theme::BuiltIn();
    style = theme.Text(themeStyle);
    // Stored after the lookup, so a style name that throws leaves the old name in place.
    styleName = themeStyle;
    Changed();
}

void Label::SetFontSize(float size) {
    if (style.size == size) return;
    style.size = size;
    // Keeps the shrink limit from exceeding the size: with size 40 and minimum 24, setting 20
    // lowers both to 20. Raising the size again does not restore the minimum.
    style.minSize = std::min(style.minSize, size);
    Changed();
}

void Label::SetTextColour(glm::vec4 value) {
    if (style.colour == value) return;
    style.colour = value;
    // Laid-out glyphs carry their colour, so the text is laid out again, but its measured size
    // stays the same and the node's layout need not be marked dirty.
    layoutValid = false;
}

void Label::SetAlign(HorizontalAlign align, VerticalAlign verticalAlign) {
    style.align = align;
    style.verticalAlign = verticalAlign;
    layoutValid = false;
}

void Label::Changed() {
    layoutValid = false;
    if (GetNode()) MarkLayoutDirty(*GetNode());
}

const TextLayout& Label::Layout() const {
    const UiSystem* ui = UiSystem::TryCurrent();
    const FontLibrary* fonts = ui ? ui->Fonts() : nullptr;
    const auto rect = GetNode() ? GetNode()->Get<RectTransform>() : nullptr;
    const glm::vec2 box = rect ? rect->Size() : glm::vec2(0);
    // The rectangle can be resized without any setter here being called, so box and fonts are
    // compared on each call. The returned reference is to the cache, which a later call may
    // overwrite.
    if (layoutValid && box == layoutBox && fonts == layoutFonts) return layout;
    layoutValid = true;
    layoutBox = box;
    layoutFonts = fonts;
    if (!fonts) {
        layout = TextLayout{};
        layout.box = box;
    } else {
        layout = LayoutText(*fonts, text, style, box);
    }
    return layout;
}

bool Label::Overflows() const {
    return !text.empty() && Layout().overflows;
}

glm::vec2 Label::NaturalSize(float width) const {
    const UiSystem* ui = UiSystem::TryCurrent();
    if (!ui || !ui->Fonts() || text.empty()) return {0, 0};
    TextStyle measured = style;
    // Measures at the full style size; with shrinking left on, the result would not be the size
    // the text prefers. Rounding up, such as 101.2 to 102, keeps the box from being a fraction too
    // small.
    measured.bestFit = false;
    const glm::vec2 size = MeasureText(*ui->Fonts(), text, measured, style.wrap ? width : 0);
    return glm::ceil(size);
}

glm::vec2 Label::MinimumSize(float width) const {
    // The minimum width is 0 in every case. Text that cannot shrink needs its natural height,
    // while shrinking text needs only its height at minSize.
    if (!style.bestFit) return {0, NaturalSize(width).y};
    const UiSystem* ui = UiSystem::TryCurrent();
    if (!ui || !ui->Fonts() || text.empty()) return {0, 0};
    TextStyle smallest = style;
    smallest.bestFit = false;
    smallest.size = style.minSize;
    return {0, std::ceil(MeasureText(*ui->Fonts(), text, smallest, style.wrap ? width : 0).y)};
}

void Label::Draw(const UiDrawContext& context, const Rect& rect) {
    if (text.empty() || !context.glyphs) return;
    const TextLayout& laid = Layout();
    if (laid.glyphs.empty()) return;
    const bool tinted = glm::vec3(colour) != glm::vec3(1);
    if (!tinted) {
        DrawText(context.renderer, *context.glyphs, laid, rect.Min(), colour.a * context.alpha,
                 greyed || context.greyed, gradient ? &*gradient : nullptr);
        return;
    }
    // The graphic's colour tints the text as it tints a picture; a colour tag keeps its own.
    TextLayout shaded = laid;
    // Works on a copy, since tinting the cached layout would darken the text further with each
    // draw. Glyph alpha is left alone because the graphic's alpha is passed to DrawText
    // separately.
    for (PlacedGlyph& glyph : shaded.glyphs) {
        if (!glyph.tagged)
            glyph.colour = glm::vec4(glm::vec3(glyph.colour) * glm::vec3(colour), glyph.colour.a);
    }
    DrawText(context.renderer, *context.glyphs, shaded, rect.Min(), colour.a * context.alpha,
             greyed || context.greyed, gradient ? &*gradient : nullptr);
}

}  // namespace Velkar::Engine
