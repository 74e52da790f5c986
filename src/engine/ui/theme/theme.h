// The look of the whole game in one file: colours, text styles, panels and the styles of every
// control, which layouts and code name ("primary", "title", "card").
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/renderer_2d.h"
#include "engine/text/text_layout.h"
#include "engine/values/ordered_map.h"

namespace Velkar::Engine {

// A theme file is broken; the message names the file and the entry.
class ThemeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A control's background in its three states.
struct StatePanels {
    PanelStyle normal;
    PanelStyle pressed;
    PanelStyle disabled;
};

struct ButtonStyle {
    StatePanels panels;
    TextStyle text;
    float height = 120;
    float minWidth = 240;
    // Scale while held down.
    float pressedScale = 0.96f;
    // Played on a click; empty for none.
    std::string sound = "click";
};

struct TabStyle {
    PanelStyle on;
    PanelStyle off;
    TextStyle textOn;
    TextStyle textOff;
    float height = 110;
    std::string sound = "tab";
};

struct BarStyle {
    PanelStyle back;
    PanelStyle fill;
    TextStyle text;
    float height = 36;
    // Inset of the fill inside the back.
    float inset = 4;
};

struct BadgeStyle {
    PanelStyle panel;
    TextStyle text;
    float size = 40;
};

struct ToggleStyle {
    PanelStyle box;
    PanelStyle boxOn;
    PanelStyle check;
    TextStyle text;
    float size = 72;
    std::string sound = "click";
};

struct SliderStyle {
    PanelStyle track;
    PanelStyle fill;
    PanelStyle handle;
    float trackHeight = 24;
    float handleSize = 64;
};

struct InputStyle {
    PanelStyle normal;
    PanelStyle focused;
    TextStyle text;
    TextStyle placeholder;
    glm::vec4 caret{1, 1, 1, 1};
    float height = 112;
};

struct ScrollStyle {
    PanelStyle bar;
    float barWidth = 10;
};

class Theme {
public:
    // Reads a theme file; throws ThemeError naming the file and what is wrong.
    static std::shared_ptr<Theme> Load(const std::filesystem::path& file);
    static std::shared_ptr<Theme> Parse(std::string_view json, const std::string& file);
    // A plain theme for tests and tools that load none.
    static std::shared_ptr<const Theme> BuiltIn();

    // Looks a colour name up, or reads "#rrggbb" / "#rrggbbaa".
    std::optional<glm::vec4> FindColour(std::string_view name) const;
    glm::vec4 Colour(std::string_view name) const;
    // A rarity's colour ("common", "uncommon", "rare", "epic", "legendary", "mythic").
    glm::vec4 Rarity(std::string_view name) const;

    // Each throws ThemeError naming the style when there is none of that name.
    const TextStyle& Text(std::string_view name) const;
    const PanelStyle& Panel(std::string_view name) const;
    const ButtonStyle& Button(std::string_view name) const;
    const TabStyle& Tab(std::string_view name) const;
    const BarStyle& Bar(std::string_view name) const;
    const BadgeStyle& Badge(std::string_view name) const;
    const ToggleStyle& Toggle(std::string_view name) const;
    const SliderStyle& Slider(std::string_view name) const;
    const InputStyle& Input(std::string_view name) const;
    const ScrollStyle& Scroll(std::string_view name) const;

    const OrderedMap<std::string, glm::vec4>& Colours() const { return colours; }
    const OrderedMap<std::string, glm::vec4>& Rarities() const { return rarities; }
    const OrderedMap<std::string, TextStyle>& TextStyles() const { return texts; }
    const OrderedMap<std::string, PanelStyle>& Panels() const { return panels; }
    const OrderedMap<std::string, ButtonStyle>& Buttons() const { return buttons; }
    const OrderedMap<std::string, TabStyle>& Tabs() const { return tabs; }
    const OrderedMap<std::string, BarStyle>& Bars() const { return bars; }
    const OrderedMap<std::string, BadgeStyle>& Badges() const { return badges; }

    // Makes the theme's colour and rarity names usable in rich text (<color=legendary>).
    void RegisterRichTextColours() const;

    // The smallest text size a style may have: smaller is unreadable on a phone.
    static constexpr float minTextSize = 28;

private:
    friend struct ThemeReader;
    OrderedMap<std::string, glm::vec4> colours;
    OrderedMap<std::string, glm::vec4> rarities;
    OrderedMap<std::string, TextStyle> texts;
    OrderedMap<std::string, PanelStyle> panels;
    OrderedMap<std::string, ButtonStyle> buttons;
    OrderedMap<std::string, TabStyle> tabs;
    OrderedMap<std::string, BarStyle> bars;
    OrderedMap<std::string, BadgeStyle> badges;
    OrderedMap<std::string, ToggleStyle> toggles;
    OrderedMap<std::string, SliderStyle> sliders;
    OrderedMap<std::string, InputStyle> inputs;
    OrderedMap<std::string, ScrollStyle> scrolls;
};

}  // namespace Velkar::Engine

namespace Velkar {
using Engine::Theme;
using Engine::ThemeError;
}  // namespace Velkar
