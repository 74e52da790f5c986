// Tags of the controls beyond buttons: toggles, sliders, drop-downs, text fields, scroll views,
// tabs, bars and badges. Each builds the child nodes its control expects.
#include <algorithm>
#include <sstream>

#include "engine/scene/node.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/tabs.h"
#include "engine/ui/controls/text_field.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/graphic.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/translate.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/mask.h"
#include "engine/ui/graphics/panel.h"
#include "engine/ui/tags/tag_readers.h"
#include "engine/ui/tags/ui_tags.h"

namespace Velkar::Engine {
namespace {

// Callers fetch the RectTransform from the returned node and use it at once without a check, so
// the part made here has to come with one.
std::shared_ptr<Node> Child(Node& parent, std::string name) {
    return parent.AddChild(MakeUiNode(std::move(name)));
}

// Raycasts are off by default so that decorative parts such as a box, track or handle leave the
// pointer to the control behind them. Drop-downs, inputs and tabs pass true, because there the
// background panel is itself the surface that takes the pointer.
std::shared_ptr<Panel> AddPanel(Node& node, const PanelStyle& style, bool raycast = false) {
    auto panel = node.Add<Panel>(style);
    panel->raycastTarget = raycast;
    return panel;
}

// The text takes no raycasts, so a tap on a caption reaches the control under it. The style goes
// in as a finished value; callers adjust their own copy of the theme's style first.
std::shared_ptr<Label> AddLabel(Node& node, const TextStyle& style) {
    auto label = node.Add<Label>();
    label->raycastTarget = false;
    label->SetStyle(style);
    return label;
}

// A transparent graphic that makes the whole rectangle take the pointer.
void AddHitArea(Node& node) {
    // The raycast flag stays at the Panel's own default here, whereas AddPanel would switch it
    // off.
    node.Add<Panel>()->colour = glm::vec4(0);
}

// Runs after ReadUiNode, which has already put 100 on each unstretched axis without a size, and
// replaces that with the control's own default. A toggle with width="300" and a default of 420 by
// 88 goes from 300 by 100 to 300 by 88. Anchors that stretch on either axis leave both axes as
// ReadUiNode set them. The defaults reach the rectangle alone, not the LayoutItem that explicit
// sizes fill.
void DefaultSize(RectTransform& rect, LayoutElement& e, glm::vec2 size) {
    const bool stretched = rect.AnchorMin() != rect.AnchorMax();
    if (stretched || e.Has("size")) return;
    glm::vec2 wanted = rect.SizeDelta();
    if (!e.Has("width")) wanted.x = size.x;
    if (!e.Has("height")) wanted.y = size.y;
    rect.SetSizeDelta(wanted);
}

// Empty pieces between bars are kept, which keeps the option indices in step with the text: "a||b"
// gives three parts. A bar at the very end adds nothing, so "a|b|" gives two, and an empty text
// gives an empty list.
std::vector<std::string> SplitOptions(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, '|')) parts.push_back(part);
    return parts;
}

// The raw text is applied second, so it wins when an element carries both attributes. With
// neither, the label is left untouched.
void ReadLabelText(Label& label, LayoutElement& e) {
    if (const auto key = e.Find("text")) label.SetTextKey(*key);
    if (const auto raw = e.Find("rawText")) label.SetText(*raw);
}

// Builds a square box with a check inside it and a caption to its right, over a hit area that
// covers the whole node, so a tap on the caption counts too. The parts are made before the style
// and state are applied to the Toggle.
void ToggleTag(Node& node, LayoutElement& e) {
    auto& rect = ReadUiNode(node, e);
    const std::string styleName = e.String("style", "default");
    const ToggleStyle style = FromTheme(e, [&](const Theme& t) { return t.Toggle(styleName); });
    // The height has a floor of 88 however small the box is: a box of 48 gives a node 420 by 88,
    // with the box centred in it.
    DefaultSize(rect, e, {420, std::max(style.size, 88.0f)});
    node.Add<CanvasGroup>();
    AddHitArea(node);
    auto toggle = node.Add<Toggle>();
    auto box = Child(node, "box");
    auto boxRect = box->Get<RectTransform>();
    // Anchor and pivot both lie on the middle of the left edge, so the box stays flush left and
    // vertically centred at any node height.
    boxRect->SetAnchors({0, 0.5f}, {0, 0.5f});
    boxRect->SetPivot({0, 0.5f});
    boxRect->SetSizeDelta(glm::vec2(style.size));
    AddPanel(*box, style.box);
    auto check = Child(*box, "check");
    // The check is inset by 22 percent of the box on every side: a box of 50 leaves margins of 11
    // and a check of 28.
    check->Get<RectTransform>()->Stretch(style.size * 0.22f, style.size * 0.22f, style.size * 0.22f,
                                         style.size * 0.22f);
    AddPanel(*check, style.check);
    auto labelNode = Child(node, "label");
    // The caption starts 24 to the right of the box and runs to the node's other edges.
    labelNode->Get<RectTransform>()->Stretch(style.size + 24, 0, 0, 0);
    TextStyle text = style.text;
    text.verticalAlign = VerticalAlign::Middle;
    ReadLabelText(*AddLabel(*labelNode, text), e);
    toggle->SetStyle(style);
    toggle->SetIsOnWithoutNotify(e.Bool("isOn", false));
    // The check's visibility is taken back from the toggle rather than from the attribute, so the
    // two agree from the start.
    check->SetActive(toggle->IsOn());
    toggle->SetInteractable(e.Bool("enabled", true));
    // A read-only toggle shows a state in its normal look and lets taps through.
    if (e.Bool("readOnly", false))
        for (const auto& graphic : node.GetAllInChildren<Graphic>(true))
            graphic->raycastTarget = false;
    // The search starts at the parent, so the ToggleGroup must already be on an ancestor when this
    // runs; ToggleGroupTag adds it as its own node is read. Joining comes after isOn has been
    // applied, so the toggle enters the group with its starting state.
    if (const auto group = node.Parent() ? node.Parent()->GetInParent<ToggleGroup>() : nullptr) {
        toggle->SetGroup(group);
    }
}

// The group node also arranges its toggles, in a column unless the layout attribute says
// otherwise; layout="none" leaves them where their own anchors put them.
void ToggleGroupTag(Node& node, LayoutElement& e) {
    ReadUiNode(node, e);
    node.Add<ToggleGroup>()->allowSwitchOff = e.Bool("allowSwitchOff", false);
    ReadLayout(node, e, e.String("layout", "column"));
}

void SliderTag(Node& node, LayoutElement& e) {
    auto& rect = ReadUiNode(node, e);
    const std::string styleName = e.String("style", "default");
    const SliderStyle style = FromTheme(e, [&](const Theme& t) { return t.Slider(styleName); });
    DefaultSize(rect, e, {600, std::max(style.handleSize, 88.0f)});
    node.Add<CanvasGroup>();
    AddHitArea(node);
    auto slider = node.Add<Slider>();
    auto track = Child(node, "track");
    // The anchors span the node's width at half its height, so a size of 0 across means full
    // width, and only the height comes from the style. The fill starts out with the same
    // rectangle.
    track->Get<RectTransform>()->SetAnchors({0, 0.5f}, {1, 0.5f});
    track->Get<RectTransform>()->SetSizeDelta({0, style.trackHeight});
    AddPanel(*track, style.track);
    auto fill = Child(node, "fill");
    fill->Get<RectTransform>()->SetAnchors({0, 0.5f}, {1, 0.5f});
    fill->Get<RectTransform>()->SetSizeDelta({0, style.trackHeight});
    AddPanel(*fill, style.fill);
    auto handle = Child(node, "handle");
    handle->Get<RectTransform>()->SetSizeDelta(glm::vec2(style.handleSize));
    AddPanel(*handle, style.handle);
    // The range comes before the value because the value falls back on minValue: min="10" without
    // a value starts the slider at 10, not at 0.
    slider->minValue = e.Float("min", 0);
    slider->maxValue = e.Float("max", 1);
    slider->wholeNumbers = e.Bool("wholeNumbers", false);
    slider->SetValueWithoutNotify(e.Float("value", slider->minValue));
    slider->SetInteractable(e.Bool("enabled", true));
}

// The framed background takes the pointer here, so no separate hit area is added. The caption and
// the arrow share the width between them, and the options are handed over before the selected
// index that refers to them.
void DropdownTag(Node& node, LayoutElement& e) {
    auto& rect = ReadUiNode(node, e);
    const std::string styleName = e.String("style", "default");
    const InputStyle style = FromTheme(e, [&](const Theme& t) { return t.Input(styleName); });
    DefaultSize(rect, e, {520, style.height});
    node.Add<CanvasGroup>();
    AddPanel(node, style.normal, true);
    auto dropdown = node.Add<Dropdown>();
    auto labelNode = Child(node, "label");
    // The caption stops 88 short of the right edge. The arrow fills the strip from 84 to 20 before
    // that edge, so it is 64 wide with a gap of 4 between the two; change these numbers together.
    labelNode->Get<RectTransform>()->Stretch(28, 0, 88, 0);
    TextStyle text = style.text;
    // An option has one line to fit in, so a long one shrinks instead of wrapping, down to the
    // theme's smallest text size.
    text.wrap = false;
    text.bestFit = true;
    text.minSize = Theme::minTextSize;
    text.verticalAlign = VerticalAlign::Middle;
    AddLabel(*labelNode, text);
    auto arrow = Child(node, "arrow");
    auto arrowRect = arrow->Get<RectTransform>();
    arrowRect->SetAnchors({1, 0}, {1, 1});
    arrowRect->SetPivot({1, 0.5f});
    arrowRect->SetOffsets({-84, 0}, {-20, 0});
    TextStyle arrowText = style.text;
    arrowText.align = HorizontalAlign::Centre;
    arrowText.verticalAlign = VerticalAlign::Middle;
    // A theme that does not define this colour gets a white arrow instead of a failed load.
    arrowText.colour = CurrentTheme().FindColour("gold").value_or(glm::vec4(1));
    AddLabel(*arrow, arrowText)->SetText("\u25BC");
    std::vector<std::string> options;
    // Keys are translated once, here, and the drop-down receives the finished strings, not the
    // keys.
    if (const auto keys = e.Find("options")) {
        for (const auto& key : SplitOptions(*keys)) options.push_back(Translate(key));
    }
    // Raw options replace the translated list instead of adding to it.
    if (const auto raw = e.Find("rawOptions")) options = SplitOptions(*raw);
    dropdown->SetOptions(std::move(options));
    dropdown->SetValueWithoutNotify(e.Int("value", 0));
    dropdown->SetInteractable(e.Bool("enabled", true));
}

// The placeholder, the text and the caret are children of a masked frame, so text longer than the
// field is cut at its edge. They exist before the TextField is given its style and contents.
void InputTag(Node& node, LayoutElement& e) {
    auto& rect = ReadUiNode(node, e);
    const std::string styleName = e.String("style", "default");
    const InputStyle style = FromTheme(e, [&](const Theme& t) { return t.Input(styleName); });
    DefaultSize(rect, e, {720, style.height});
    node.Add<CanvasGroup>();
    AddPanel(node, style.normal, true);
    node.Add<Mask>();
    auto field = node.Add<TextField>();
    auto placeholder = Child(node, "placeholder");
    // The placeholder and the text use the same margins, so typed text begins where the hint
    // stood.
    placeholder->Get<RectTransform>()->Stretch(28, 0, 28, 0);
    AddLabel(*placeholder, style.placeholder);
    auto text = Child(node, "text");
    text->Get<RectTransform>()->Stretch(28, 0, 28, 0);
    AddLabel(*text, style.text);
    auto caret = Child(node, "caret");
    AddPanel(*caret, {});
    // The caret starts hidden, since a freshly loaded field is not being edited.
    caret->SetActive(false);
    field->SetStyle(style);
    field->password = e.Bool("password", false);
    field->SetMaxLength(e.Int("maxLength", 0));
    // As with captions, a raw placeholder is applied after a translated one and replaces it.
    if (const auto key = e.Find("placeholder")) field->SetPlaceholderKey(*key);
    if (const auto raw = e.Find("rawPlaceholder")) field->SetPlaceholder(*raw);
    field->SetTextWithoutNotify(e.String("rawText"));
    field->SetInteractable(e.Bool("enabled", true));
}

// The node itself is the window: it takes the pointer and clips. A content child holds the nested
// elements and carries the layout, although the layout attributes are written on the ScrollView
// element. The content fits its preferred size along each scrolling axis and follows the window
// along the other.
void ScrollViewTag(Node& node, LayoutElement& e) {
    ReadUiNode(node, e);
    AddHitArea(node);
    node.Add<Mask>();
    auto scroll = node.Add<ScrollView>();
    const std::string direction = e.Enum<std::string>(
        "direction", {{"vertical", "vertical"}, {"horizontal", "horizontal"}, {"both", "both"}},
        "vertical");
    // Each flag is found by ruling out the opposite direction, so "both" turns on the two of them.
    scroll->vertical = direction != "horizontal";
    scroll->horizontal = direction != "vertical";
    scroll->movement = e.Enum<ScrollMovement>("movement",
                                              {{"elastic", ScrollMovement::Elastic},
                                               {"clamped", ScrollMovement::Clamped},
                                               {"unrestricted", ScrollMovement::Unrestricted}},
                                              ScrollMovement::Elastic);
    scroll->inertia = e.Bool("inertia", true);
    scroll->elasticity = e.Float("elasticity", scroll->elasticity);
    scroll->decelerationRate = e.Float("deceleration", scroll->decelerationRate);
    scroll->centreShortContent = e.Bool("centreShort", false);

    auto content = Child(node, "content");
    auto rect = content->Get<RectTransform>();
    auto fitter = content->Add<SizeFitter>();
    if (direction == "horizontal") {
        // The content hangs from the left edge and takes the window's height. With its pivot on
        // that edge, added items make it grow to the right.
        rect->SetAnchors({0, 0}, {0, 1});
        rect->SetPivot({0, 0.5f});
        rect->SetSizeDelta({0, 0});
        fitter->horizontal = FitMode::PreferredSize;
    } else if (direction == "vertical") {
        // The same idea turned: full width, hung from the top edge, growing downwards.
        rect->SetAnchors({0, 1}, {1, 1});
        rect->SetPivot({0.5f, 1});
        rect->SetSizeDelta({0, 0});
        fitter->vertical = FitMode::PreferredSize;
    } else {
        // With both axes free the content stretches along neither, and grows right and down from
        // the top-left corner.
        rect->SetAnchors({0, 1}, {0, 1});
        rect->SetPivot({0, 1});
        fitter->horizontal = fitter->vertical = FitMode::PreferredSize;
    }
    ReadLayout(*content, e, e.String("layout", direction == "horizontal" ? "row" : "column"));
    if (e.Bool("scrollbar", true)) {
        const std::string styleName = e.String("scrollStyle", "default");
        const ScrollStyle style = FromTheme(e, [&](const Theme& t) { return t.Scroll(styleName); });
        auto bar = Child(node, "scrollbar");
        bar->Get<RectTransform>()->SetSizeDelta(glm::vec2(style.barWidth));
        AddPanel(*bar, style.bar);
        bar->SetActive(false);
        if (direction == "vertical") {
            // The bar's lane is the list's gutter: the content ends before it, less what its own
            // right padding already leaves clear. Kept while the list is short too, so that
            // cards do not jump when it starts to scroll.
            const auto group = content->Get<LayoutGroup>();
            // A content node with layout="none" has no group and counts as unpadded. With a lane
            // of 30, a right padding of 12 leaves a gutter of 18, and a padding of 40 leaves none.
            const float padded = group ? group->padding.right : 0;
            const float gutter = std::max(0.0f, ScrollView::ScrollbarLane(style.barWidth) - padded);
            // The pivot moves to the left edge so that the whole gutter comes off the right. With
            // the pivot in the middle, a gutter of 18 would be split into 9 on each side.
            rect->SetPivot({0, 1});
            rect->SetSizeDelta({-gutter, 0});
        }
    }
    // ReadLayout has just switched expandCross off for lack of an expand attribute; in a scroll
    // view the default is that items fill the cross axis, so this has to follow it. An explicit
    // expand="none" counts as a choice and is kept. Grids are not affected.
    if (const auto layout = content->Get<LinearLayout>(); layout && e.Has("expand") == false) {
        layout->expandCross = true;
    }
    // Nested elements go under the content node; otherwise they would land beside the scrollbar
    // and would not move with the content.
    e.SetChildParent(content);
}

// The row is set up directly rather than through ReadLayout, so gap and padding are honoured but
// align, expand and reverse are not. Tabs share the width and fill the height.
void TabsTag(Node& node, LayoutElement& e) {
    auto& rect = ReadUiNode(node, e);
    const std::string styleName = e.String("style", "main");
    const TabStyle style = FromTheme(e, [&](const Theme& t) { return t.Tab(styleName); });
    DefaultSize(rect, e, {1000, style.height});
    auto row = node.Add<LinearLayout>(0);
    row->spacing.x = e.Float("gap", 12);
    row->padding = ReadPadding(e, "padding");
    row->expandMain = true;
    row->expandCross = true;
    auto tabs = node.Add<Tabs>();
    const int selected = e.Int("selected", 0);
    // The Tab children do not exist yet at this point, so style and selection wait until they are
    // built. The callback runs after this function has returned, which is why it captures by
    // value.
    e.AfterChildren([tabs, style, selected] {
        tabs->SetStyle(style);
        tabs->SelectWithoutNotify(selected);
    });
}

// The panel and the label get no style here; TabsTag applies the tab style from the parent once
// its children are built.
void TabTag(Node& node, LayoutElement& e) {
    ReadUiNode(node, e);
    node.Add<CanvasGroup>();
    AddPanel(node, {}, true);
    auto tab = node.Add<Tab>();
    auto labelNode = Child(node, "label");
    labelNode->Get<RectTransform>()->Stretch(12, 0, 12, 0);
    auto label = labelNode->Add<Label>();
    label->raycastTarget = false;
    ReadLabelText(*label, e);
    tab->SetInteractable(e.Bool("enabled", true));
}

// Neither the background nor the fill takes raycasts, so a bar lets the pointer through. The value
// defaults to 1.
void BarTag(Node& node, LayoutElement& e) {
    auto& rect = ReadUiNode(node, e);
    const std::string styleName = e.String("style", "progress");
    const BarStyle style = FromTheme(e, [&](const Theme& t) { return t.Bar(styleName); });
    DefaultSize(rect, e, {600, style.height});
    AddPanel(node, style.back);
    auto bar = node.Add<Bar>();
    auto fill = Child(node, "fill");
    AddPanel(*fill, style.fill);
    auto labelNode = Child(node, "label");
    labelNode->Get<RectTransform>()->Stretch();
    TextStyle text = style.text;
    text.align = HorizontalAlign::Centre;
    text.verticalAlign = VerticalAlign::Middle;
    text.wrap = false;
    ReadLabelText(*AddLabel(*labelNode, text), e);
    bar->SetStyle(style);
    bar->SetValue(e.Float("value", 1));
}

void BadgeTag(Node& node, LayoutElement& e) {
    // The rectangle is created ahead of ReadUiNode because the anchors set on it serve there as
    // the defaults; an anchor attribute on the element still overrides them.
    auto rect = node.Get<RectTransform>();
    if (!rect) rect = node.Add<RectTransform>();
    // A badge sits on its parent's top-right corner unless told otherwise.
    rect->SetAnchors({1, 1}, {1, 1});
    ReadUiNode(node, e);
    // ReadUiNode writes position 0 when pos is missing, so this offset has to come after it.
    if (!e.Has("pos")) rect->SetAnchoredPosition({-12, -12});
    const std::string styleName = e.String("style", "dot");
    const BadgeStyle style = FromTheme(e, [&](const Theme& t) { return t.Badge(styleName); });
    // ReadUiNode has already made an unsized node 100 by 100; the theme's size replaces that
    // unless any size attribute is present.
    if (!e.Has("size") && !e.Has("width") && !e.Has("height")) {
        rect->SetSizeDelta(glm::vec2(style.size));
    }
    auto item = node.Get<LayoutItem>();
    if (!item) item = node.Add<LayoutItem>();
    // Set after ReadUiNode, so it holds even against ignoreLayout="false": a row or column must
    // not give the badge a slot of its own.
    item->ignoreLayout = true;
    AddPanel(node, style.panel);
    auto badge = node.Add<Badge>();
    // The label is built before the count is set. Without the attribute the badge has no text at
    // all, while count="0" still creates the label.
    if (e.Has("count")) {
        auto labelNode = Child(node, "label");
        labelNode->Get<RectTransform>()->Stretch(4, 0, 4, 0);
        TextStyle text = style.text;
        text.wrap = false;
        text.align = HorizontalAlign::Centre;
        text.verticalAlign = VerticalAlign::Middle;
        AddLabel(*labelNode, text);
        badge->SetCount(e.Int("count", 0));
    }
    // Applied last, so an explicit value has the final word over the count; without it the badge's
    // visibility is left alone.
    if (e.Has("visible")) badge->SetVisible(e.Bool("visible"));
}

}  // namespace

// The strings are the element names that layouts use. RegisterUiTags calls this, so a caller of
// that function does not need to.
void RegisterControlTags(LayoutLoader& layouts) {
    layouts.RegisterTag("Toggle", ToggleTag);
    layouts.RegisterTag("ToggleGroup", ToggleGroupTag);
    layouts.RegisterTag("Slider", SliderTag);
    layouts.RegisterTag("Dropdown", DropdownTag);
    layouts.RegisterTag("Input", InputTag);
    layouts.RegisterTag("ScrollView", ScrollViewTag);
    layouts.RegisterTag("Tabs", TabsTag);
    layouts.RegisterTag("Tab", TabTag);
    layouts.RegisterTag("Bar", BarTag);
    layouts.RegisterTag("Badge", BadgeTag);
}

}  // namespace Velkar::Engine
