/*
 * Turns a theme's JSON into finished styles that are looked up by name. Load reads the file's text
 * and hands it to Parse, which fills a RawTheme with the names as written. ThemeReader::Read then
 * resolves these into a new Theme, section by section, so a section may only refer to what is
 * already stored. Controls get copies of the panels and text styles they name, so later lookups
 * follow no references between styles. A name that cannot be resolved ends the load with a
 * ThemeError that gives the file and the entry.
 */
#include "engine/ui/theme/theme.h"

#include <fstream>
#include <sstream>

#include "engine/json/record.h"
#include "engine/text/rich_text.h"

namespace Velkar::Engine {
namespace {

// The file's form: colours are names of the theme's colours or "#rrggbb[aa]"; the styles of
// controls name panels and text styles of the same file.
struct RawText {
    // The initial values in the Raw structs are what an entry gets for a field that ReadJson does
    // not set. An empty string mostly stands for "not given", and ThemeReader picks the fallback
    // for it.
    float size = 36;
    std::string colour = "#ffffff";
    bool bold = false;
    std::string align = "left";
    std::string valign = "middle";
    bool wrap = true;
    float lineSpacing = 1;
    bool bestFit = false;
    float minSize = Theme::minTextSize;
    float outline = 0;
    std::string outlineColour = "#000000";
    std::vector<float> shadowOffset;
    // Left empty, this resolves to a fully transparent colour, so the shadow offset alone shows
    // nothing.
    std::string shadowColour;
    VELKAR_RECORD(RawText, size, colour, bold, align, valign, wrap, lineSpacing, bestFit, minSize,
                  outline, outlineColour, shadowOffset, shadowColour)
};

struct RawPanel {
    std::string colour;
    // The two gradient ends. Either may stay empty, and Panel then derives it from the other
    // fields.
    std::string top;
    std::string bottom;
    std::string direction = "vertical";
    float radius = 0;
    float rimWidth = 0;
    std::string rim;
    std::string shadow;
    float shadowBlur = 0;
    std::vector<float> shadowOffset;
    VELKAR_RECORD(RawPanel, colour, top, bottom, direction, radius, rimWidth, rim, shadow,
                  shadowBlur, shadowOffset)
};

struct RawButton {
    std::string normal;
    std::string pressed;
    std::string disabled;
    std::string text;
    float height = 120;
    float minWidth = 240;
    float pressedScale = 0.96f;
    // Optional rather than empty, because an empty string has its own meaning here: "sound": ""
    // silences the button, while leaving the key out keeps ButtonStyle's "click".
    std::optional<std::string> sound;
    VELKAR_RECORD(RawButton, normal, pressed, disabled, text, height, minWidth, pressedScale, sound)
};

struct RawTab {
    std::string on;
    std::string off;
    std::string textOn;
    std::string textOff;
    float height = 110;
    std::optional<std::string> sound;
    VELKAR_RECORD(RawTab, on, off, textOn, textOff, height, sound)
};

struct RawBar {
    std::string back;
    std::string fill;
    std::string text;
    float height = 36;
    float inset = 4;
    VELKAR_RECORD(RawBar, back, fill, text, height, inset)
};

struct RawBadge {
    std::string panel;
    std::string text;
    float size = 40;
    VELKAR_RECORD(RawBadge, panel, text, size)
};

struct RawToggle {
    std::string box;
    std::string boxOn;
    std::string check;
    std::string text;
    float size = 72;
    std::optional<std::string> sound;
    VELKAR_RECORD(RawToggle, box, boxOn, check, text, size, sound)
};

struct RawSlider {
    std::string track;
    std::string fill;
    std::string handle;
    float trackHeight = 24;
    float handleSize = 64;
    VELKAR_RECORD(RawSlider, track, fill, handle, trackHeight, handleSize)
};

struct RawInput {
    std::string normal;
    std::string focused;
    std::string text;
    std::string placeholder;
    std::string caret = "#ffffff";
    float height = 112;
    VELKAR_RECORD(RawInput, normal, focused, text, placeholder, caret, height)
};

struct RawScroll {
    std::string bar;
    float barWidth = 10;
    VELKAR_RECORD(RawScroll, bar, barWidth)
};

struct RawTheme {
    OrderedMap<std::string, std::string> colours;
    OrderedMap<std::string, std::string> rarities;
    OrderedMap<std::string, RawText> text;
    OrderedMap<std::string, RawPanel> panels;
    OrderedMap<std::string, RawButton> buttons;
    OrderedMap<std::string, RawTab> tabs;
    OrderedMap<std::string, RawBar> bars;
    OrderedMap<std::string, RawBadge> badges;
    OrderedMap<std::string, RawToggle> toggles;
    OrderedMap<std::string, RawSlider> sliders;
    OrderedMap<std::string, RawInput> inputs;
    OrderedMap<std::string, RawScroll> scrolls;
    VELKAR_RECORD(RawTheme, colours, rarities, text, panels, buttons, tabs, bars, badges, toggles,
                  sliders, inputs, scrolls)
};

// Takes the first two values as x and y and ignores further ones. A list of none or one gives the
// fallback, so [5] is treated as if no offset were given.
glm::vec2 Offset(const std::vector<float>& values, glm::vec2 fallback) {
    if (values.size() >= 2) return {values[0], values[1]};
    return fallback;
}

// Shared by the named getters below. The result refers to the entry inside the theme's own map, so
// a caller that keeps it must keep the theme alive too.
template <class T>
const T& Lookup(const OrderedMap<std::string, T>& map, std::string_view name, const char* kind) {
    if (const T* found = map.Find(std::string(name))) return *found;
    throw ThemeError("the theme has no " + std::string(kind) + " \"" + std::string(name) + "\"");
}

}  // namespace

// Turns the file's names into finished styles, naming the entry that refers to nothing.
struct ThemeReader {
    // Both members are references: the reader fills the caller's theme in place and is only meant
    // to live for the one Read call.
    Theme& theme;
    const std::string& file;

    // Being noreturn lets the functions below end in a Fail call without returning a value after
    // it.
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw ThemeError(file + ": " + where + ": " + what);
    }

    // An empty name means the entry gave no colour and yields the fallback. A name that is given
    // but unknown is an error, so a misspelt colour never silently turns into the fallback.
    glm::vec4 Colour(const std::string& where, const std::string& name,
                     glm::vec4 fallback = glm::vec4(0)) const {
        if (name.empty()) return fallback;
        if (const auto found = theme.FindColour(name)) return *found;
        Fail(where, "no colour \"" + name + "\"");
    }

    TextStyle Text(const std::string& where, const RawText& raw) const {
        TextStyle style;
        // Written as a negated >= so that NaN fails as well. With the minimum of 28, a size of 28
        // passes and 27.5 is refused.
        if (!(raw.size >= Theme::minTextSize)) {
            Fail(where, fmt::format("size {} is below the smallest readable size {}", raw.size,
                                    Theme::minTextSize));
        }
        style.size = raw.size;
        style.colour = Colour(where, raw.colour, glm::vec4(1));
        style.bold = raw.bold;
        if (raw.align == "left")
            style.align = HorizontalAlign::Left;
        else if (raw.align == "centre" || raw.align == "center")
            style.align = HorizontalAlign::Centre;
        else if (raw.align == "right")
            style.align = HorizontalAlign::Right;
        else
            Fail(where, "align \"" + raw.align + "\" is not left, centre or right");
        if (raw.valign == "top")
            style.verticalAlign = VerticalAlign::Top;
        else if (raw.valign == "middle")
            style.verticalAlign = VerticalAlign::Middle;
        else if (raw.valign == "bottom")
            style.verticalAlign = VerticalAlign::Bottom;
        else
            Fail(where, "valign \"" + raw.valign + "\" is not top, middle or bottom");
        style.wrap = raw.wrap;
        style.lineSpacing = raw.lineSpacing;
        style.bestFit = raw.bestFit;
        // Keeps the best-fit minimum between the readable limit and the style's own size. A
        // minSize of 20 with size 36 becomes 28, and a minSize of 40 with size 30 becomes 30. As
        // size has already passed the check above, the result is never below 28.
        style.minSize = std::min(std::max(raw.minSize, Theme::minTextSize), raw.size);
        style.outlineWidth = raw.outline;
        style.outlineColour = Colour(where, raw.outlineColour, glm::vec4(0, 0, 0, 1));
        style.shadowColour = Colour(where, raw.shadowColour);
        style.shadowOffset = Offset(raw.shadowOffset, {0, -3});
        return style;
    }

    PanelStyle Panel(const std::string& where, const RawPanel& raw) const {
        PanelStyle style;
        // The base colour stands in for gradient ends that are not given, and is white if it is
        // missing itself.
        const glm::vec4 base = Colour(where, raw.colour, glm::vec4(1));
        style.top = Colour(where, raw.top, base);
        // With only "bottom" given, the panel runs from the base colour to it. With only "top"
        // given, the bottom follows the top, so the panel is flat in the top colour and the base
        // does not show. With neither, it is flat in the base colour.
        style.bottom = Colour(where, raw.bottom, raw.top.empty() ? base : style.top);
        if (raw.direction == "vertical")
            style.direction = GradientDirection::Vertical;
        else if (raw.direction == "horizontal")
            style.direction = GradientDirection::Horizontal;
        else
            Fail(where, "direction \"" + raw.direction + "\" is not vertical or horizontal");
        style.radius = raw.radius;
        style.rimWidth = raw.rimWidth;
        style.rim = Colour(where, raw.rim);
        style.shadow = Colour(where, raw.shadow);
        style.shadowBlur = raw.shadowBlur;
        style.shadowOffset = Offset(raw.shadowOffset, {0, -8});
        return style;
    }

    // Finds only panels already stored in the theme, so the panels section has to be read before
    // the controls that call this.
    const PanelStyle& PanelRef(const std::string& where, const std::string& name) const {
        if (const PanelStyle* found = theme.panels.Find(name)) return *found;
        Fail(where, "no panel \"" + name + "\"");
    }
    // An optional panel: empty names the fallback.
    PanelStyle PanelOr(const std::string& where, const std::string& name,
                       const PanelStyle& fallback) const {
        // Returns a copy, which the caller may change without touching the stored panel or the
        // fallback.
        return name.empty() ? fallback : PanelRef(where, name);
    }
    const TextStyle& TextRef(const std::string& where, const std::string& name) const {
        if (const TextStyle* found = theme.texts.Find(name)) return *found;
        Fail(where, "no text style \"" + name + "\"");
    }

    // The order of the sections matters. Colours come first, as rarities, text styles and panels
    // refer to them, and the controls come last, as they look up finished panels and text styles.
    void Read(const RawTheme& raw) {
        for (const auto& entry : raw.colours) {
            const auto colour = ParseColour(entry.second);
            // A colour may also be an alias of one stored earlier in this loop. An alias of a
            // colour that comes later is not found yet and fails, unless ParseColour can read the
            // text by itself. When both succeed, the theme's own name wins.
            const auto named = theme.colours.Find(entry.second);
            if (!colour && !named) Fail("colour " + entry.first, "\"" + entry.second + "\"");
            theme.colours.Set(entry.first, named ? *named : *colour);
        }
        for (const auto& entry : raw.rarities) {
            // Goes through Colour, so a rarity may be written as a hex value, a theme colour or a
            // rarity stored before it.
            theme.rarities.Set(entry.first, Colour("rarity " + entry.first, entry.second));
        }
        for (const auto& entry : raw.text) {
            theme.texts.Set(entry.first, Text("text style " + entry.first, entry.second));
        }
        for (const auto& entry : raw.panels) {
            theme.panels.Set(entry.first, Panel("panel " + entry.first, entry.second));
        }
        for (const auto& [name, b] : raw.buttons) {
            const std::string where = "button " + name;
            ButtonStyle style;
            // The normal panel is required and must be resolved first, since the other two states
            // fall back to it.
            style.panels.normal = PanelRef(where, b.normal);
            style.panels.pressed = PanelOr(where, b.pressed, style.panels.normal);
            style.panels.disabled = PanelOr(where, b.disabled, style.panels.normal);
            // Without a disabled panel of its own, a button shows its normal one greyed. The flag
            // is set on the copy, so the normal state keeps its colours, and a disabled panel that
            // the theme names is used as it is.
            if (b.disabled.empty()) style.panels.disabled.greyed = true;
            style.text = TextRef(where, b.text);
            style.height = b.height;
            style.minWidth = b.minWidth;
            style.pressedScale = b.pressedScale;
            if (b.sound) style.sound = *b.sound;
            theme.buttons.Set(name, style);
        }
        for (const auto& [name, t] : raw.tabs) {
            const std::string where = "tab " + name;
            TabStyle style;
            style.on = PanelRef(where, t.on);
            style.off = PanelRef(where, t.off);
            style.textOn = TextRef(where, t.textOn);
            // An unselected tab uses the selected tab's text style unless it names its own. Both
            // panels must be named, as they have no such fallback.
            style.textOff = TextRef(where, t.textOff.empty() ? t.textOn : t.textOff);
            style.height = t.height;
            if (t.sound) style.sound = *t.sound;
            theme.tabs.Set(name, style);
        }
        for (const auto& [name, b] : raw.bars) {
            const std::string where = "bar " + name;
            BarStyle style;
            style.back = PanelRef(where, b.back);
            style.fill = PanelRef(where, b.fill);
            // Text is optional for a bar: with no name, the default-constructed TextStyle stays.
            // Badges below do the same, whereas buttons and toggles must name a text style.
            if (!b.text.empty()) style.text = TextRef(where, b.text);
            style.height = b.height;
            style.inset = b.inset;
            theme.bars.Set(name, style);
        }
        for (const auto& [name, b] : raw.badges) {
            const std::string where = "badge " + name;
            BadgeStyle style;
            style.panel = PanelRef(where, b.panel);
            if (!b.text.empty()) style.text = TextRef(where, b.text);
            style.size = b.size;
            theme.badges.Set(name, style);
        }
        for (const auto& [name, t] : raw.toggles) {
            const std::string where = "toggle " + name;
            ToggleStyle style;
            style.box = PanelRef(where, t.box);
            // A toggle without a panel for its "on" state keeps the same box, and only the check
            // panel is there to tell the states apart.
            style.boxOn = PanelOr(where, t.boxOn, style.box);
            style.check = PanelRef(where, t.check);
            style.text = TextRef(where, t.text);
            style.size = t.size;
            if (t.sound) style.sound = *t.sound;
            theme.toggles.Set(name, style);
        }
        for (const auto& [name, s] : raw.sliders) {
            const std::string where = "slider " + name;
            SliderStyle style;
            // A slider has no fallbacks among its panels, so leaving out the track, fill or handle
            // fails the load.
            style.track = PanelRef(where, s.track);
            style.fill = PanelRef(where, s.fill);
            style.handle = PanelRef(where, s.handle);
            style.trackHeight = s.trackHeight;
            style.handleSize = s.handleSize;
            theme.sliders.Set(name, style);
        }
        for (const auto& [name, i] : raw.inputs) {
            const std::string where = "input " + name;
            InputStyle style;
            style.normal = PanelRef(where, i.normal);
            style.focused = PanelOr(where, i.focused, style.normal);
            style.text = TextRef(where, i.text);
            // The placeholder falls back to the input's own text style, which makes the two look
            // alike unless the theme names a separate one.
            style.placeholder = TextRef(where, i.placeholder.empty() ? i.text : i.placeholder);
            style.caret = Colour(where, i.caret, glm::vec4(1));
            style.height = i.height;
            theme.inputs.Set(name, style);
        }
        for (const auto& [name, s] : raw.scrolls) {
            ScrollStyle style;
            style.bar = PanelRef("scroll " + name, s.bar);
            style.barWidth = s.barWidth;
            theme.scrolls.Set(name, style);
        }
    }
};

std::shared_ptr<Theme> Theme::Load(const std::filesystem::path& file) {
    // Binary mode hands the bytes to the parser unchanged, without the newline translation of some
    // platforms.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ThemeError(file.string() + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

// The file argument only labels error messages and is never opened, so text from memory can be
// parsed under any label, as BuiltIn does.
std::shared_ptr<Theme> Theme::Parse(std::string_view json, const std::string& file) {
    RawTheme raw;
    try {
        ReadJson(json, raw);
    } catch (const JsonError& error) {
        // Rethrown as a ThemeError, so that callers handle malformed JSON and unresolved names in
        // the same way.
        throw ThemeError(file + ": " + error.what());
    }
    // The theme reaches the caller only after Read has finished. If an entry fails, the exception
    // discards the half-filled theme.
    auto theme = std::make_shared<Theme>();
    ThemeReader{*theme, file}.Read(raw);
    return theme;
}

std::shared_ptr<const Theme> Theme::BuiltIn() {
    // Parsed on the first call and shared by all later ones. It defines no tabs, bars, badges,
    // toggles, sliders, inputs or scrolls, so asking it for one of those throws. The panel and the
    // text style both called "button" do not clash, as each kind has its own map.
    static const std::shared_ptr<const Theme> theme = Parse(R"({
        "colours": {"text": "#ffffff", "panel": "#24417a", "gold": "#f2c14e"},
        "text": {"body": {"size": 36, "colour": "text"},
                 "button": {"size": 40, "colour": "text", "bold": true, "align": "centre"}},
        "panels": {"panel": {"colour": "panel", "radius": 16},
                   "button": {"colour": "gold", "radius": 24}},
        "buttons": {"primary": {"normal": "button", "text": "button"}}
    })",
                                                            "built-in theme");
    return theme;
}

// Theme colours come before rarities, so a colour hides a rarity of the same name. Only text
// starting with "#" goes on to ParseColour, and an unknown plain name gives nullopt for the caller
// to deal with.
std::optional<glm::vec4> Theme::FindColour(std::string_view name) const {
    if (const glm::vec4* found = colours.Find(std::string(name))) return *found;
    if (const glm::vec4* found = rarities.Find(std::string(name))) return *found;
    if (!name.empty() && name[0] == '#') return ParseColour(name);
    return std::nullopt;
}

glm::vec4 Theme::Colour(std::string_view name) const {
    if (const auto found = FindColour(name)) return *found;
    throw ThemeError("the theme has no colour \"" + std::string(name) + "\"");
}

// Searches the rarities alone, so unlike Colour it accepts neither a theme colour's name nor a hex
// value.
glm::vec4 Theme::Rarity(std::string_view name) const {
    return Lookup(rarities, name, "rarity");
}
const TextStyle& Theme::Text(std::string_view name) const {
    return Lookup(texts, name, "text style");
}
const PanelStyle& Theme::Panel(std::string_view name) const {
    return Lookup(panels, name, "panel");
}
const ButtonStyle& Theme::Button(std::string_view name) const {
    return Lookup(buttons, name, "button style");
}
const TabStyle& Theme::Tab(std::string_view name) const {
    return Lookup(tabs, name, "tab style");
}
const BarStyle& Theme::Bar(std::string_view name) const {
    return Lookup(bars, name, "bar style");
}
const BadgeStyle& Theme::Badge(std::string_view name) const {
    return Lookup(badges, name, "badge style");
}
const ToggleStyle& Theme::Toggle(std::string_view name) const {
    return Lookup(toggles, name, "toggle style");
}
const SliderStyle& Theme::Slider(std::string_view name) const {
    return Lookup(sliders, name, "slider style");
}
const InputStyle& Theme::Input(std::string_view name) const {
    return Lookup(inputs, name, "input style");
}
const ScrollStyle& Theme::Scroll(std::string_view name) const {
    return Lookup(scrolls, name, "scroll style");
}

// Neither Load nor Parse calls this, so a theme's names are not registered for rich text until
// someone does so explicitly.
void Theme::RegisterRichTextColours() const {
    for (const auto& entry : colours) RegisterColourName(entry.first, entry.second);
    for (const auto& entry : rarities) RegisterColourName(entry.first, entry.second);
}

}  // namespace Velkar::Engine
