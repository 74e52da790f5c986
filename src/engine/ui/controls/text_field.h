// A text field: the player taps it and types; a caret, a placeholder, a length limit and an
// optional password mask.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/controls/selectable.h"
#include "engine/ui/theme/theme.h"

namespace Velkar::Engine {

class Label;

// Children: "text" (the label that shows the text), "placeholder" (shown while empty) and
// "caret". The limit counts UTF-16 units, as the server does: an emoji counts two.
class TextField : public Selectable, public TextTarget {
public:
    VELKAR_CLONE(TextField)
    TextField() = default;

    // After every change of the text.
    std::function<void(const std::string&)> onValueChanged;
    // When editing ends: Enter, or focus moved elsewhere.
    std::function<void(const std::string&)> onEndEdit;
    // When the field takes the focus.
    std::function<void()> onSelect;

    const std::string& Text() const { return text; }
    // Cut to the limit; calls onValueChanged when the text changes.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);

    // In UTF-16 units; 0 for none.
    int MaxLength() const { return maxLength; }
    void SetMaxLength(int units);
    bool password = false;
    // Shown for every character of a password.
    std::string maskCharacter = "\u2022";

    void SetPlaceholder(std::string text);
    void SetPlaceholderKey(std::string key);
    void SetStyle(const InputStyle& style);

    bool IsFocused() const { return focused; }
    // Focuses the field, as a tap on it does.
    void Focus();
    // Caret position in characters (code points) from the start.
    int Caret() const { return caret; }

    // UTF-16 units of a UTF-8 text.
    static int Utf16Length(std::string_view utf8);

    std::uint32_t PointerEvents() const override;
    void OnPointerClick(const PointerEvent& event) override;
    void OnFocusChanged(bool focused) override;
    void OnTextInput(std::string_view utf8) override;
    void OnKey(UiKey key) override;

protected:
    void Update() override;
    void OnStateChanged() override;
    void OnObjectDestroyed() override;

private:
    void Apply(std::string value, bool notify);
    void Show();

    std::string text;
    int maxLength = 0;
    int caret = 0;
    bool focused = false;
    double blinkStartMs = 0;
    InputStyle style;
    bool styled = false;
};

}  // namespace Velkar::Engine

namespace Velkar {
using Engine::TextField;
}  // namespace Velkar
