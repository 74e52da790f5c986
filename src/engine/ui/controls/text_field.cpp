/*
 * Edits a UTF-8 string from typed text and keys and shows it, with a caret, through child nodes.
 * Changes from code, typing, deletion and a new limit all end in Apply, which filters and cuts the
 * text, settles the caret, redraws with Show and then notifies. Three units meet here: bytes index
 * the string, code points count the caret, and UTF-16 units measure the limit; CodePointStarts
 * links them. Focus is requested from the UI system, and the field's own flag changes only in
 * OnFocusChanged. Between edits, Update just blinks the caret.
 */
#include "engine/ui/controls/text_field.h"

#include <cmath>
#include <vector>

#include "engine/scene/node.h"
#include "engine/task/loop.h"
#include "engine/text/font_library.h"
#include "engine/time/clock.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/panel.h"

namespace Velkar::Engine {
namespace {

// Length of the visible half of a blink, and of the hidden half.
constexpr double caretBlinkMs = 530;

// Byte offsets of each code point's start, and the end. Malformed bytes count one each.
std::vector<std::size_t> CodePointStarts(std::string_view utf8) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < utf8.size();) {
        starts.push_back(i);
        const auto byte = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells the length. A stray continuation byte (0x80 to 0xBF) falls through
        // to 1.
        std::size_t length = byte < 0x80    ? 1
                             : byte >= 0xF0 ? 4
                             : byte >= 0xE0 ? 3
                             : byte >= 0xC0 ? 2
                                            : 1;
        // A character cut off by the end of the text counts byte by byte; this also keeps the loop
        // below inside the string.
        if (i + length > utf8.size()) length = 1;
        for (std::size_t k = 1; k < length; ++k) {
            // Continuation bytes have the form 10xxxxxx. If one is missing, only the lead byte is
            // taken, so the character after it is not swallowed.
            if ((static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80) {
                length = 1;
                break;
            }
        }
        i += length;
    }
    // The closing entry lets character i span starts[i] to starts[i + 1], the last one included:
    // "né" gives 0, 1, 3, and an empty text gives just 0.
    starts.push_back(utf8.size());
    return starts;
}

int Utf16Units(std::string_view codePoint) {
    // Characters of four UTF-8 bytes lie above U+FFFF and take a surrogate pair in UTF-16.
    return !codePoint.empty() && static_cast<unsigned char>(codePoint[0]) >= 0xF0 ? 2 : 1;
}

bool IsControl(std::string_view codePoint) {
    // Covers line breaks and tabs, which callers drop from the text.
    return codePoint.size() == 1 &&
           (static_cast<unsigned char>(codePoint[0]) < 0x20 || codePoint[0] == 0x7F);
}

int CodePointCount(std::string_view utf8) {
    return static_cast<int>(CodePointStarts(utf8).size()) - 1;
}

std::string Masked(const std::string& text, const std::string& mask) {
    std::string shown;
    // One mask per code point, whatever its byte length, so caret positions match between the text
    // and its mask.
    for (int i = 0; i < CodePointCount(text); ++i) shown += mask;
    return shown;
}

}  // namespace

int TextField::Utf16Length(std::string_view utf8) {
    const auto starts = CodePointStarts(utf8);
    int units = 0;
    for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
        units += Utf16Units(utf8.substr(starts[i], starts[i + 1] - starts[i]));
    }
    return units;
}

void TextField::SetText(std::string value) {
    Apply(std::move(value), true);
}

void TextField::SetTextWithoutNotify(std::string value) {
    Apply(std::move(value), false);
}

void TextField::Apply(std::string value, bool notify) {
    // Keep whole characters up to the limit.
    const auto starts = CodePointStarts(value);
    std::string kept;
    int units = 0;
    for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
        const std::string_view cp =
            std::string_view(value).substr(starts[i], starts[i + 1] - starts[i]);
        if (IsControl(cp)) continue;
        // Stops at the first character that does not fit, even if a later one would: with a limit
        // of 3, "ab", an emoji and "c" leave "ab".
        if (maxLength > 0 && units + Utf16Units(cp) > maxLength) break;
        units += Utf16Units(cp);
        kept += cp;
    }
    // Compared after filtering and cutting, so input that differs only in dropped characters does
    // not notify.
    const bool changed = kept != text;
    text = std::move(kept);
    // While focused, the caret keeps its place as far as the text allows, so callers that move it
    // must do so before Apply. Without focus it goes to the end.
    caret = std::min(caret, CodePointCount(text));
    if (!focused) caret = CodePointCount(text);
    Show();
    if (changed && notify && onValueChanged) {
        const auto handler = onValueChanged;
        handler(text);
    }
}

void TextField::SetMaxLength(int units) {
    maxLength = std::max(0, units);
    // Cuts the present text to the new limit at once, and notifies if that shortens it.
    Apply(text, true);
}

void TextField::SetPlaceholder(std::string value) {
    const auto node = GetNode() ? GetNode()->Find("placeholder") : nullptr;
    if (const auto label = node ? node->Get<Label>() : nullptr) label->SetText(std::move(value));
}

void TextField::SetPlaceholderKey(std::string key) {
    const auto node = GetNode() ? GetNode()->Find("placeholder") : nullptr;
    if (const auto label = node ? node->Get<Label>() : nullptr) label->SetTextKey(std::move(key));
}

void TextField::SetStyle(const InputStyle& value) {
    style = value;
    styled = true;
    Node* node = GetNode();
    if (!node) return;
    // The style is taken by value, so the overrides below leave the stored one alone.
    auto apply = [node](const char* child, TextStyle textStyle) {
        const auto found = node->Find(child);
        if (const auto label = found ? found->Get<Label>() : nullptr) {
            // The caret is placed by measuring one unwrapped line at a fixed size, so wrapping and
            // best fit must stay off. Without rich text, typed markup shows as plain characters.
            textStyle.wrap = false;
            textStyle.richText = false;
            textStyle.bestFit = false;
            textStyle.verticalAlign = VerticalAlign::Middle;
            label->SetStyle(textStyle);
        }
    };
    apply("text", style.text);
    apply("placeholder", style.placeholder);
    if (const auto caretNode = node->Find("caret")) {
        if (const auto panel = caretNode->Get<Panel>()) {
            panel->style = PanelStyle{.top = style.caret, .bottom = style.caret, .radius = 2};
        }
    }
    Show();
}

void TextField::Focus() {
    if (UiSystem* ui = UiSystem::TryCurrent()) ui->SetFocus(this);
}

std::uint32_t TextField::PointerEvents() const {
    return Selectable::PointerEvents() | PointerClickEvent;
}

void TextField::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    Focus();
}

void TextField::OnFocusChanged(bool value) {
    // A field that cannot be used hands the focus back before any state changes, so neither
    // onSelect nor onEndEdit runs for it.
    if (value && !IsInteractable()) {
        if (UiSystem* ui = UiSystem::TryCurrent()) ui->SetFocus(nullptr);
        return;
    }
    // A repeated notice must not run the handlers again or move the caret.
    if (focused == value) return;
    focused = value;
    caret = CodePointCount(text);
    // Restarting the blink makes the caret visible at once.
    if (const Loop* loop = Loop::TryCurrent()) blinkStartMs = loop->Time().RealTimeMs();
    Show();
    if (focused && onSelect) {
        const auto handler = onSelect;
        handler();
    }
    if (!focused && onEndEdit) {
        const auto handler = onEndEdit;
        handler(text);
    }
}

void TextField::OnTextInput(std::string_view utf8) {
    if (!focused || !IsInteractable()) return;
    const auto starts = CodePointStarts(text);
    // Turns the caret into a byte offset: in "né", caret 2 is byte 3.
    const std::size_t at = starts[std::clamp(caret, 0, int(starts.size()) - 1)];
    int units = Utf16Length(text);
    std::string inserted;
    int insertedCount = 0;
    const auto incoming = CodePointStarts(utf8);
    for (std::size_t i = 0; i + 1 < incoming.size(); ++i) {
        const std::string_view cp = utf8.substr(incoming[i], incoming[i + 1] - incoming[i]);
        if (IsControl(cp)) continue;
        // The limit is applied to the typed text here, since Apply would cut the end of the old
        // text instead. With a limit of 5, typing "xy" before "abcd" gives "xabcd", not "xyabc".
        if (maxLength > 0 && units + Utf16Units(cp) > maxLength) break;
        units += Utf16Units(cp);
        inserted += cp;
        ++insertedCount;
    }
    if (inserted.empty()) return;
    std::string next = text;
    next.insert(at, inserted);
    // Moved before Apply, so Show and the handler see the new position.
    caret += insertedCount;
    if (const Loop* loop = Loop::TryCurrent()) blinkStartMs = loop->Time().RealTimeMs();
    Apply(std::move(next), true);
}

void TextField::OnKey(UiKey key) {
    if (!focused) return;
    const auto starts = CodePointStarts(text);
    const int count = static_cast<int>(starts.size()) - 1;
    switch (key) {
        case UiKey::Backspace:
            // Changing the text needs an interactable field; moving the caret does not.
            if (caret > 0 && IsInteractable()) {
                std::string next = text;
                // Erases all bytes of the character before the caret: in "né" with the caret at 2,
                // bytes 1 and 2.
                next.erase(starts[caret - 1], starts[caret] - starts[caret - 1]);
                --caret;
                Apply(std::move(next), true);
            }
            break;
        case UiKey::Delete:
            if (caret < count && IsInteractable()) {
                std::string next = text;
                // The character after the caret goes, so the caret stays where it is.
                next.erase(starts[caret], starts[caret + 1] - starts[caret]);
                Apply(std::move(next), true);
            }
            break;
        case UiKey::Left:
            caret = std::max(0, caret - 1);
            break;
        case UiKey::Right:
            caret = std::min(count, caret + 1);
            break;
        case UiKey::Home:
            caret = 0;
            break;
        case UiKey::End:
            caret = count;
            break;
        case UiKey::Enter:
            // Enter ends editing by giving up the focus; onEndEdit and the redraw follow from
            // OnFocusChanged.
            if (UiSystem* ui = UiSystem::TryCurrent()) ui->SetFocus(nullptr);
            return;
    }
    // A key press restarts the blink, so the caret stays visible while it moves.
    if (const Loop* loop = Loop::TryCurrent()) blinkStartMs = loop->Time().RealTimeMs();
    Show();
}

void TextField::Show() {
    Node* node = GetNode();
    if (!node) return;
    const std::string shown = password ? Masked(text, maskCharacter) : text;
    std::shared_ptr<Label> label;
    if (const auto textNode = node->Find("text")) {
        label = textNode->Get<Label>();
        if (label) label->SetText(shown);
    }
    if (const auto placeholder = node->Find("placeholder")) placeholder->SetActive(text.empty());
    // Until SetStyle is called, the panel keeps the look it was given elsewhere.
    if (styled) {
        if (const auto panel = node->Get<Panel>())
            panel->style = focused ? style.focused : style.normal;
    }
    const auto caretNode = node->Find("caret");
    if (!caretNode) return;
    caretNode->SetActive(focused);
    if (!focused || !label) return;
    // The caret sits after the characters before it, measured as the label lays them out.
    const UiSystem* ui = UiSystem::TryCurrent();
    const auto starts = CodePointStarts(text);
    // Masked like the shown text, so the width is that of the characters on screen.
    const std::string before = password ? Masked(text.substr(0, starts[caret]), maskCharacter)
                                        : text.substr(0, starts[caret]);
    TextStyle measured = label->Style();
    measured.bestFit = false;
    measured.wrap = false;
    const FontLibrary* fonts = ui ? ui->Fonts() : nullptr;
    // The width up to the caret and of the whole line. Without fonts both are 0 and the caret
    // stands at the left.
    const float width = fonts ? MeasureText(*fonts, before, measured).x : 0;
    const float whole = fonts ? MeasureText(*fonts, shown, measured).x : 0;
    const auto labelRect = label->GetNode()->Get<RectTransform>();
    const float box = labelRect->Size().x;
    // A text longer than the box shows its end, where the typing happens.
    const float hidden = std::max(0.0f, whole - box);
    // Right alignment pushes the surplus out on the left. With a box of 100 and a text of 140, 40
    // is hidden: a caret at the end lands at 140 - 40 = 100, and one at width 30 is clamped to 0.
    label->SetAlign(hidden > 0 ? HorizontalAlign::Right : HorizontalAlign::Left,
                    VerticalAlign::Middle);
    const auto caretRect = caretNode->Get<RectTransform>();
    // Used as a distance from the field's left side, so the label must be anchored there.
    const float textLeft = labelRect->OffsetMin().x;
    caretRect->SetAnchors({0, 0.5f}, {0, 0.5f});
    caretRect->SetPivot({0, 0.5f});
    caretRect->SetSizeDelta({4, measured.size * 1.2f});
    caretRect->SetAnchoredPosition({textLeft + std::clamp(width - hidden, 0.0f, box), 0});
}

void TextField::Update() {
    if (!focused) return;
    const auto caretNode = GetNode()->Find("caret");
    const Loop* loop = Loop::TryCurrent();
    if (!caretNode || !loop) return;
    // A full blink lasts 1060 ms: 600 ms after the start the caret is hidden, and at 1200 ms the
    // phase is 140 and it shows again.
    const double phase = std::fmod(loop->Time().RealTimeMs() - blinkStartMs, 2 * caretBlinkMs);
    caretNode->SetActive(phase < caretBlinkMs);
}

void TextField::OnStateChanged() {
    if (!GetNode()) return;
    if (const auto group = GetNode()->Get<CanvasGroup>()) {
        group->greyed = State() == ControlState::Disabled;
    }
}

void TextField::OnObjectDestroyed() {
    // Cleared before the base teardown, so a focus loss from here on calls no onEndEdit.
    onValueChanged = nullptr;
    onEndEdit = nullptr;
    Selectable::OnObjectDestroyed();
}

}  // namespace Velkar::Engine
