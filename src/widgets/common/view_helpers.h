// Small helpers the widget views share to fill pictures and show parts.
#pragma once

#include <string>

#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "engine/ui/graphics/ui_image.h"

namespace Velkar::WidgetViews {

// Shows the sprite, or nothing while the picture does not exist.
inline void SetPicture(Engine::UiImage& image, const Engine::Sprite* sprite) {
    if (sprite)
        image.SetSprite(*sprite);
    else
        image.SetSprite(std::string());
}

inline Engine::Node& NodeOf(Engine::Node& node) {
    return node;
}
inline Engine::Node& NodeOf(Engine::Component& component) {
    return *component.GetNode();
}

template <class BoundT>
void Show(const BoundT& bound, bool visible) {
    if (bound) NodeOf(*bound).SetActive(visible);
}

template <class BoundT>
bool Shown(const BoundT& bound) {
    return bound && NodeOf(*bound).ActiveSelf();
}

}  // namespace Velkar::WidgetViews
