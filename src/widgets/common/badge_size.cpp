/*
 * Cancels the scale that a part and its ancestors give the badges below it.
 */
#include "widgets/common/badge_size.h"

#include <glm/vec3.hpp>

#include "engine/scene/node.h"
#include "engine/ui/controls/slider.h"

namespace Velkar::WidgetViews {

void KeepBadgesAtTheirSize(Engine::Node& part) {
    float scale = 1;
    for (const Engine::Node* up = &part; up != nullptr; up = up->Parent())
        scale *= up->LocalScale().x;
    // Keeps the division below defined; scales 0.5 and 0.8 multiply to 0.4, so badges get 2.5.
    if (scale <= 0) return;
    for (const auto& badge : part.GetAllInChildren<Engine::Badge>(true))
        badge->GetNode()->SetLocalScale(glm::vec3(1 / scale, 1 / scale, 1));
}

}  // namespace Velkar::WidgetViews
