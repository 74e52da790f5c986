// Keeps the badges of a part drawn smaller than its screen at the size of every other badge.
#pragma once

namespace Velkar::Engine {
class Node;
}

namespace Velkar::WidgetViews {

// A part drawn at a smaller scale (a row of currency plates fitted to a header) keeps the badges
// under it (the shop's dot on a "+") at the common size: each is scaled back by the scale of
// `part` and of what holds it.
void KeepBadgesAtTheirSize(Engine::Node& part);

}  // namespace Velkar::WidgetViews
