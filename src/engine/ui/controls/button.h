// A button: a themed panel with a label or an icon that raises onClick when tapped.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/controls/selectable.h"
#include "engine/ui/theme/theme.h"

namespace Velkar::Engine {

class Label;
class Panel;
class UiImage;

// A button's or a tab's label keeps to one line and shrinks to fit its width, down to the
// style's smallest size; a line break written into the text still starts a second line.
TextStyle ButtonLabelStyle(TextStyle text);

// Shows its theme style's normal, pressed and disabled panels; a disabled button is greyed and
// ignores taps. The click sound plays before onClick.
class Button : public Selectable {
public:
    VELKAR_CLONE(Button)
    Button() = default;

    std::function<void()> onClick;

    // Applies a button style of the theme to the node's panel and label.
    void SetStyle(const std::string& name);
    void SetStyle(const ButtonStyle& style, std::string name = {});
    const ButtonStyle& Style() const { return style; }
    const std::string& StyleName() const { return styleName; }
    // Played on a click; the style's by default, empty for none.
    std::string sound = "click";

    // The label (child "label"), made on first use.
    Label& GetLabel();
    void SetText(std::string text);
    void SetTextKey(std::string key);
    // The icon (child "icon"), or null.
    UiImage* Icon() const;

    std::uint32_t PointerEvents() const override;
    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnStateChanged() override;
    void OnObjectDestroyed() override;

private:
    ButtonStyle style;
    std::string styleName;
    bool styled = false;
};

}  // namespace Velkar::Engine

namespace Velkar {
using Engine::Button;
}  // namespace Velkar
