// Rounded gradient panels with a rim and a shadow: the grounds, cards, buttons and bars of the UI.
#pragma once

#include <string>

#include "engine/render/renderer_2d.h"
#include "engine/ui/core/graphic.h"

namespace Velkar::Engine {

// Draws a PanelStyle, usually one of the theme's panels by name. Its colour tints both
// gradient ends and the rim (white leaves the style as it is).
class Panel : public Graphic {
public:
    VELKAR_CLONE(Panel)
    Panel() = default;
    explicit Panel(const PanelStyle& style) : style(style) {}

    PanelStyle style;
    // The theme name it came from, for the sheet and the tree dump.
    std::string styleName;

    void Draw(const UiDrawContext& context, const Rect& rect) override;
};

}  // namespace Velkar::Engine

namespace Velkar {
using Engine::Panel;
}  // namespace Velkar
