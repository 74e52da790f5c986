/*
 * Turns pointer positions and numbers into clamped values and lays out child nodes to show them.
 * For a slider, press and drag go through FollowPointer and SetNormalizedValue into Apply, which
 * stores the value, redraws with ShowValue and then tells the handler. A bar keeps a fraction and
 * redraws its fill the same way, while a badge keeps no state beyond its node's active flag.
 * Children are looked up by name on each use, and a missing one is skipped.
 */
#include "engine/ui/controls/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/panel.h"

namespace Velkar::Engine {
namespace {

// Rounds to the nearest whole number, so 119.6 gives "120". NaN and infinity have no whole number
// to convert to and give "0".
std::string Number(float value) {
    return std::isfinite(value) ? fmt::format("{}", static_cast<long long>(std::lround(value)))
                                : std::string("0");
}

// The width of a slider's knob, which its travel leaves clear at both ends.
float HandleWidth(const Node* slider) {
    const auto handle = slider ? slider->Find("handle") : nullptr;
    const auto rect = handle ? handle->Get<RectTransform>() : nullptr;
    return rect ? rect->Size().x : 0.0f;
}

}  // namespace

void Slider::SetValue(float wanted) {
    Apply(wanted, true);
}

void Slider::SetValueWithoutNotify(float wanted) {
    Apply(wanted, false);
}

void Slider::Apply(float wanted, bool notify) {
    // The bounds may be given in reverse, and std::clamp needs low <= high.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    float next = std::isnan(wanted) ? low : std::clamp(wanted, low, high);
    if (wholeNumbers) next = std::round(next);
    if (next == value) {
        // The bounds are public fields, so the same value may now belong at another place on the
        // track; redraw, but do not notify.
        ShowValue();
        return;
    }
    value = next;
    ShowValue();
    if (notify && onValueChanged) {
        // Call a copy, so a handler that replaces or clears onValueChanged does not destroy the
        // function that is running.
        const auto handler = onValueChanged;
        handler(value);
    }
}

float Slider::NormalizedValue() const {
    // The range keeps its sign, so a reversed slider works: from 10 to 0, the value 7 gives -3 /
    // -10 = 0.3. An empty range gives 0 instead of dividing by zero.
    const float range = maxValue - minValue;
    return range == 0 ? 0 : std::clamp((value - minValue) / range, 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(fraction, 0.0f, 1.0f));
}

std::uint32_t Slider::PointerEvents() const {
    return Selectable::PointerEvents() | PointerDragEvent;
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (IsInteractable()) FollowPointer(event);
}

void Slider::OnBeginDrag(const PointerEvent& event) {
    if (IsInteractable()) FollowPointer(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (IsInteractable()) FollowPointer(event);
}

void Slider::FollowPointer(const PointerEvent& event) {
    const auto rect = GetNode()->Get<RectTransform>();
    const float knob = HandleWidth(GetNode());
    // With a width of 200 and a knob of 20 the travel is 180, and a pointer at x = 100 gives (100
    // - 10) / 180 = 0.5. Positions beyond the travel are clamped by SetNormalizedValue.
    const float travel = rect->Size().x - knob;
    if (travel <= 0) return;
    SetNormalizedValue((rect->ToLocal(event.position).x - knob / 2) / travel);
}

void Slider::ShowValue() {
    Node* node = GetNode();
    if (!node) return;
    const float fraction = NormalizedValue();
    // The knob travels inside the slider's own rectangle, so at either end it stays clear of
    // the controls beside it; its centre moves from half a knob in on the left to half a knob
    // in on the right.
    const float knobShift = (0.5f - fraction) * HandleWidth(node);
    if (const auto fill = node->Find("fill")) {
        // The fill keeps its height and runs from the left to the knob's centre.
        const auto rect = fill->Get<RectTransform>();
        // Only x follows the value; the vertical anchors and offsets are read here and written
        // back.
        const glm::vec2 low = rect->AnchorMin();
        const glm::vec2 high = rect->AnchorMax();
        const glm::vec2 offsetLow = rect->OffsetMin();
        const glm::vec2 offsetHigh = rect->OffsetMax();
        rect->SetAnchors({0, low.y}, {fraction, high.y});
        rect->SetOffsets({0, offsetLow.y}, {knobShift, offsetHigh.y});
        // At 0 the fill would still reach half a knob in from the left, so it is hidden.
        fill->SetActive(fraction > 0);
    }
    if (const auto handle = node->Find("handle")) {
        const auto rect = handle->Get<RectTransform>();
        rect->SetAnchors({fraction, 0.5f}, {fraction, 0.5f});
        rect->SetAnchoredPosition({knobShift, 0});
    }
}

void Slider::OnStateChanged() {
    ShowValue();
    if (GetNode()) {
        if (const auto group = GetNode()->Get<CanvasGroup>()) {
            group->greyed = State() == ControlState::Disabled;
        }
    }
}

void Slider::OnObjectDestroyed() {
    onValueChanged = nullptr;
    Selectable::OnObjectDestroyed();
}

void Bar::SetValue(float fraction) {
    // NaN is tested first because std::clamp would let it through.
    value = std::isnan(fraction) ? 0.0f : std::clamp(fraction, 0.0f, 1.0f);
    ShowValue();
}

void Bar::SetValues(float current, float maximum) {
    // A maximum of 0 or less empties the bar. The text is not clamped: 350 of 300 fills the bar
    // and reads "350/300".
    SetValue(maximum > 0 ? current / maximum : 0.0f);
    SetText(Number(current) + "/" + Number(maximum));
}

void Bar::SetText(std::string text) {
    const auto label = GetNode() ? GetNode()->Find("label") : nullptr;
    if (const auto l = label ? label->Get<Label>() : nullptr) l->SetText(std::move(text));
}

void Bar::SetStyle(const BarStyle& style) {
    // Stored before the node check, so a later ShowValue uses it.
    inset = style.inset;
    Node* node = GetNode();
    if (!node) return;
    if (const auto back = node->Get<Panel>()) back->style = style.back;
    if (const auto fill = node->Find("fill")) {
        if (const auto panel = fill->Get<Panel>()) panel->style = style.fill;
    }
    ShowValue();
}

void Bar::ShowValue() {
    const auto fill = GetNode() ? GetNode()->Find("fill") : nullptr;
    if (!fill) return;
    const auto rect = fill->Get<RectTransform>();
    rect->SetAnchors({0, 0}, {value, 1});
    // At 0 both anchors meet on the left, and a right offset of -inset would give a negative
    // width; using inset makes it zero.
    rect->SetOffsets({inset, inset}, {value > 0 ? -inset : inset, -inset});
    fill->SetActive(value > 0);
}

void Badge::SetVisible(bool visible) {
    if (GetNode()) GetNode()->SetActive(visible);
}

bool Badge::IsVisible() const {
    return GetNode() && GetNode()->ActiveSelf();
}

void Badge::SetCount(int count) {
    SetVisible(count > 0);
    const auto label = GetNode() ? GetNode()->Find("label") : nullptr;
    if (const auto l = label ? label->Get<Label>() : nullptr) {
        l->SetText(count > 99 ? std::string("99+") : std::to_string(std::max(count, 0)));
    }
}

}  // namespace Velkar::Engine
