/*
 * Turns layout elements into UI nodes with their components. RegisterUiTags binds element names to
 * handlers, and each handler in this file first calls ReadUiNode, which settles anchors, size,
 * position and layout hints, and then adds its own components. Looks start from a style in the
 * current theme, and the element's attributes are laid over a copy of it, so the order of reading
 * decides what wins. ReadLayout, ReadPadding, ReadGraphic and CurrentTheme are shared with the
 * control tags, which are registered from here as well.
 */
#include "engine/ui/tags/ui_tags.h"

#include "engine/ui/tags/tag_readers.h"

#include <charconv>
#include <vector>

#include "engine/layout/layout.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/mask.h"
#include "engine/ui/graphics/panel.h"
#include "engine/ui/graphics/ui_image.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/theme/theme.h"

namespace Velkar::Engine {
namespace {

// Anchors are fractions of the parent, with y running upwards, so 1 is the top. Where min and max
// are equal on an axis the node hangs from a point; where they differ it stretches between them.
// The pivot lies on the same edge as the anchor, so a node at position 0 sits inside its parent
// against that edge.
struct AnchorPreset {
    std::string_view name;
    glm::vec2 min;
    glm::vec2 max;
    glm::vec2 pivot;
};

// Names must be unique, as the lookup in ReadUiNode keeps the last match. The two stretch presets
// through the middle are easy to confuse: "middle-stretch" spans the width at half height, while
// "centre-stretch" spans the height at half width.
constexpr AnchorPreset anchorPresets[] = {
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
    {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
    {"top-left", {0, 1}, {0, 1}, {0, 1}},
    {"top", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}},
    {"top-right", {1, 1}, {1, 1}, {1, 1}},
    {"left", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}},
    {"right", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}},
    {"bottom-left", {0, 0}, {0, 0}, {0, 0}},
    {"bottom", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}},
    {"bottom-right", {1, 0}, {1, 0}, {1, 0}},
    {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}},
    {"top-stretch", {0, 1}, {1, 1}, {0.5f, 1}},
    {"middle-stretch", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}},
    {"bottom-stretch", {0, 0}, {1, 0}, {0.5f, 0}},
    {"left-stretch", {0, 0}, {0, 1}, {0, 0.5f}},
    {"center-stretch", {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}},
    {"centre-stretch", {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}},
    {"right-stretch", {1, 0}, {1, 1}, {1, 0.5f}},
};

// Finds the node's LayoutItem or adds one, so the many attributes that write layout hints share a
// single component. The node keeps that component, which is what makes returning a reference
// possible.
LayoutItem& Item(Node& node) {
    auto item = node.Get<LayoutItem>();
    return item ? *item : *node.Add<LayoutItem>();
}

// Applies the named theme style to the label, takes a copy, overrides single fields from the
// attributes and sets the result back. Fields without an attribute keep the theme's value.
void ReadTextStyle(Label& label, LayoutElement& e, const std::string& fallbackStyle) {
    const std::string styleName = e.String("style", fallbackStyle);
    // The label looks the style up by name itself, so the theme argument goes unused. The wrapper
    // is here for its catch: an unknown style then fails with the layout's position.
    FromTheme(e, [&](const Theme&) {
        label.SetStyle(styleName);
        return 0;
    });
    TextStyle style = label.Style();
    if (e.Has("size")) style.size = e.Float("size");
    // Read after the size, because the minimum may not exceed it: with size 20 and a theme minimum
    // of 24, the minimum becomes 20.
    style.minSize = std::min(e.Float("minSize", style.minSize), style.size);
    if (e.Has("colour")) style.colour = e.Colour("colour");
    // Both spellings are accepted; this one is read second and wins if an element has both.
    if (e.Has("color")) style.colour = e.Colour("color");
    style.bold = e.Bool("bold", style.bold);
    style.align = e.Enum<HorizontalAlign>("align",
                                          {{"left", HorizontalAlign::Left},
                                           {"centre", HorizontalAlign::Centre},
                                           {"center", HorizontalAlign::Centre},
                                           {"right", HorizontalAlign::Right}},
                                          style.align);
    style.verticalAlign = e.Enum<VerticalAlign>("valign",
                                                {{"top", VerticalAlign::Top},
                                                 {"middle", VerticalAlign::Middle},
                                                 {"bottom", VerticalAlign::Bottom}},
                                                style.verticalAlign);
    style.wrap = e.Bool("wrap", style.wrap);
    style.bestFit = e.Bool("bestFit", style.bestFit);
    style.lineSpacing = e.Float("lineSpacing", style.lineSpacing);
    style.characterSpacing = e.Float("characterSpacing", style.characterSpacing);
    style.outlineWidth = e.Float("outline", style.outlineWidth);
    if (e.Has("outlineColour")) style.outlineColour = e.Colour("outlineColour");
    style.richText = e.Bool("rich", style.richText);
    label.SetStyle(style);
}

// A raw text is set after a translated one and so replaces it.
void ReadText(Label& label, LayoutElement& e) {
    if (const auto key = e.Find("text")) label.SetTextKey(*key);
    if (const auto raw = e.Find("rawText")) label.SetText(*raw);
}

void CanvasTag(Node& node, LayoutElement& e) {
    ReadUiNode(node, e);
    auto canvas = node.Add<Canvas>();
    canvas->SetSortOrder(e.Int("sortOrder", 0));
    canvas->SetOverrideSorting(e.Bool("overrideSorting", false));
    // Without the attribute the component keeps its own reference size.
    canvas->referenceSize = e.Vec2("reference", canvas->referenceSize);
    canvas->match = e.Float("match", 0);
    canvas->scaleMode = e.Enum<CanvasScaleMode>("scaleMode",
                                                {{"expand", CanvasScaleMode::Expand},
                                                 {"match", CanvasScaleMode::MatchWidthOrHeight},
                                                 {"pixels", CanvasScaleMode::ConstantPixelSize}},
                                                CanvasScaleMode::Expand);
}

// The theme's style is copied into the panel, and everything after that edits the copy, so the
// theme and other panels with the same style are unaffected. A panel without a style attribute
// starts from the component's defaults. The "Gradient" element uses this handler too.
void PanelTag(Node& node, LayoutElement& e) {
    ReadUiNode(node, e);
    auto panel = node.Add<Panel>();
    if (const auto style = e.Find("style")) {
        panel->style = FromTheme(e, [&](const Theme& t) { return t.Panel(*style); });
        panel->styleName = *style;
    }
    PanelStyle& s = panel->style;
    if (e.Has("from")) s.top = e.Colour("from");
    if (e.Has("to")) s.bottom = e.Colour("to");
    // A single fill colour sets both ends of the gradient and is read after them, so it overrides
    // "from" and "to".
    if (e.Has("fill")) s.top = s.bottom = e.Colour("fill");
    s.direction = e.Enum<GradientDirection>(
        "direction",
        {{"vertical", GradientDirection::Vertical}, {"horizontal", GradientDirection::Horizontal}},
        s.direction);
    s.radius = e.Float("radius", s.radius);
    s.rimWidth = e.Float("rimWidth", s.rimWidth);
    if (e.Has("rim")) s.rim = e.Colour("rim");
    if (e.Has("shadow")) s.shadow = e.Colour("shadow");
    s.shadowBlur = e.Float("shadowBlur", s.shadowBlur);
    ReadGraphic(*panel, e);
}

void ImageTag(Node& node, LayoutElement& e) {
    ReadUiNode(node, e);
    auto image = node.Add<UiImage>(e.String("sprite"));
    image->type = e.Enum<ImageType>("type",
                                    {{"simple", ImageType::Simple},
                                     {"sliced", ImageType::Sliced},
                                     {"filled", ImageType::Filled}},
                                    ImageType::Simple);
    image->fillMethod = e.Enum<FillMethod>("fillMethod",
                                           {{"horizontal", FillMethod::Horizontal},
                                            {"vertical", FillMethod::Vertical},
                                            {"radial", FillMethod::Radial360}},
                                           FillMethod::Horizontal);
    // The default origin depends on the fill method, which must therefore be read first: vertical
    // fills start at the bottom, radial ones at the top and horizontal ones at the left.
    image->fillOrigin = e.Enum<FillOrigin>(
        "fillOrigin",
        {{"left", FillOrigin::Left},
         {"right", FillOrigin::Right},
         {"bottom", FillOrigin::Bottom},
         {"top", FillOrigin::Top}},
        image->fillMethod == FillMethod::Vertical
            ? FillOrigin::Bottom
            : (image->fillMethod == FillMethod::Radial360 ? FillOrigin::Top : FillOrigin::Left));
    image->SetFillAmount(e.Float("fill", 1));
    image->clockwise = e.Bool("clockwise", true);
    image->preserveAspect = e.Bool("preserveAspect", false);
    image->borderScale = e.Float("borderScale", 1);
    ReadGraphic(*image, e);
}

// Reads placement and the shared graphic attributes, but no sprite.
void RawImageTag(Node& node, LayoutElement& e) {
    ReadUiNode(node, e);
    ReadGraphic(*node.Add<RawImage>(), e);
}

// ReadGraphic is not used here because a label's colour attribute belongs in its text style;
// raycast and greyed are read directly instead. A label ignores the pointer unless raycast="true".
void LabelTag(Node& node, LayoutElement& e) {
    ReadUiNode(node, e);
    auto label = node.Add<Label>();
    label->raycastTarget = false;
    ReadTextStyle(*label, e, "body");
    ReadText(*label, e);
    label->raycastTarget = e.Bool("raycast", false);
    label->greyed = e.Bool("greyed", false);
}

// The theme style is applied first, then size, icon, text and wrapping, and the graphic attributes
// of the background come last so that they override what the style set.
void ButtonTag(Node& node, LayoutElement& e) {
    auto& rect = ReadUiNode(node, e);
    node.Add<CanvasGroup>();
    auto panel = node.Add<Panel>();
    auto button = node.Add<Button>();
    const std::string styleName = e.String("style", "primary");
    const ButtonStyle style = FromTheme(e, [&](const Theme& t) { return t.Button(styleName); });
    button->SetStyle(style, styleName);
    const bool sized = e.Has("size") || e.Has("width") || e.Has("height");
    // The theme's size is used when no size attribute is present and the node does not stretch,
    // with a width of at least 100. Giving one dimension is enough to skip this: width="300" alone
    // leaves the height at the 100 from ReadUiNode.
    if (!sized && rect.AnchorMin() == rect.AnchorMax()) {
        rect.SetSizeDelta({std::max(style.minWidth, 100.0f), style.height});
    }
    if (const auto icon = e.Find("icon")) {
        auto child = node.AddChild(MakeUiNode("icon"));
        // An icon is a square of 60 percent of the style's height unless told otherwise: 60 by 60
        // on a button 100 high.
        const glm::vec2 iconSize = e.Vec2("iconSize", glm::vec2(style.height * 0.6f));
        child->Get<RectTransform>()->SetSizeDelta(iconSize);
        auto image = child->Add<UiImage>(*icon);
        // The icon lies over the button and must not take the pointer from it.
        image->raycastTarget = false;
        image->preserveAspect = true;
    }
    // The label is requested just when there is something to write, so a button with an icon alone
    // does not ask for one.
    if (e.Has("text") || e.Has("rawText")) ReadText(button->GetLabel(), e);
    // A long name may take two lines rather than a smaller size than its neighbours'.
    if (e.Has("wrap")) {
        // Only wrap changes; the rest of the text style, as the button's style left it, is read
        // out and set back.
        Label& label = button->GetLabel();
        TextStyle text = label.Style();
        text.wrap = e.Bool("wrap", false);
        label.SetStyle(text);
    }
    if (const auto sound = e.Find("sound")) button->sound = *sound;
    button->SetInteractable(e.Bool("enabled", true));
    ReadGraphic(*panel, e);
}

// The graphic comes from a theme style or, failing that, from a sprite; if both are given the
// sprite is ignored. With neither, this handler adds no graphic.
void MaskTag(Node& node, LayoutElement& e) {
    ReadUiNode(node, e);
    auto mask = node.Add<Mask>(e.Enum<MaskMode>(
        "mode", {{"rect", MaskMode::Rect}, {"shape", MaskMode::Shape}}, MaskMode::Rect));
    mask->showGraphic = e.Bool("showGraphic", true);
    if (const auto style = e.Find("style")) {
        auto panel = node.Add<Panel>(FromTheme(e, [&](const Theme& t) { return t.Panel(*style); }));
        panel->styleName = *style;
        ReadGraphic(*panel, e);
    } else if (const auto sprite = e.Find("sprite")) {
        ReadGraphic(*node.Add<UiImage>(*sprite), e);
    }
}

// Axis 0 is a row and 1 a column, the same numbering ReadLayout uses to index spacing.
void LinearTag(Node& node, LayoutElement& e, int axis) {
    ReadUiNode(node, e);
    ReadLayout(node, e, axis == 0 ? "row" : "column");
}

void GridTag(Node& node, LayoutElement& e) {
    ReadUiNode(node, e);
    ReadLayout(node, e, "grid");
}

// Takes up spare room in a row or column. The grow factor applies to both axes, so one element
// works in either.
void SpacerTag(Node& node, LayoutElement& e) {
    auto& rect = ReadUiNode(node, e);
    // ReadUiNode would leave an unsized spacer at 100 by 100; it should add nothing beyond the
    // room it grows into.
    if (!e.Has("size") && !e.Has("width") && !e.Has("height")) rect.SetSizeDelta({0, 0});
    LayoutItem& item = Item(node);
    const float flex = e.Float("grow", 1);
    // A negative value means that no flex attribute has set this axis. With flexWidth="2" and no
    // grow, x stays 2 and y becomes 1.
    if (item.flexibleSize.x < 0) item.flexibleSize.x = flex;
    if (item.flexibleSize.y < 0) item.flexibleSize.y = flex;
}

// A plain grouping node: placement and layout hints, with no graphic and no arrangement of its
// children.
void BoxTag(Node& node, LayoutElement& e) {
    ReadUiNode(node, e);
}

}  // namespace

// Without a running UiSystem the built-in theme stands in, so layouts can be read before or
// without one. The theme is looked up on each call, not cached.
const Theme& CurrentTheme() {
    const UiSystem* ui = UiSystem::TryCurrent();
    return ui ? ui->GetTheme() : *Theme::BuiltIn();
}

// "24" (all sides), "24,16" (horizontal, vertical) or "left,top,right,bottom".
Padding ReadPadding(LayoutElement& e, std::string_view attribute) {
    // A missing attribute is no padding, whereas one that is present but holds no number fails
    // below.
    const auto text = e.Find(attribute);
    if (!text) return {};
    std::vector<float> values;
    const char* p = text->data();
    const char* end = p + text->size();
    // Commas and spaces separate alike, in any number, so "24, 16" and "24 16" read the same.
    // Parsing stops at the first character that does not belong to the number and resumes there,
    // so "24px" yields 24 and then fails on the "p".
    while (p < end) {
        while (p < end && (*p == ',' || *p == ' ')) ++p;
        if (p >= end) break;
        float value = 0;
        const auto [next, error] = std::from_chars(p, end, value);
        if (error != std::errc())
            e.Fail(std::string(attribute) + ": \"" + *text + "\" is no list of numbers");
        values.push_back(value);
        p = next;
    }
    // Padding is filled in the order left, right, top, bottom, which differs from the order in the
    // text. "24,16" becomes 24, 24, 16, 16, and "1,2,3,4" becomes 1, 3, 2, 4.
    if (values.size() == 1) return Padding::All(values[0]);
    if (values.size() == 2) return {values[0], values[0], values[1], values[1]};
    if (values.size() == 4) return {values[0], values[2], values[1], values[3]};
    // Reached with no number, three, or more than four. Fail does not return, which is why no
    // value follows it.
    e.Fail(std::string(attribute) + " takes one, two or four numbers");
}

// Several words name the same place. A bare edge means the middle of that edge: "top" is the upper
// centre and "left" the middle left. The fallback applies when the attribute is missing.
ChildAlignment ReadAlignment(LayoutElement& e, ChildAlignment fallback) {
    return e.Enum<ChildAlignment>("align",
                                  {{"upper-left", ChildAlignment::UpperLeft},
                                   {"top-left", ChildAlignment::UpperLeft},
                                   {"upper-centre", ChildAlignment::UpperCentre},
                                   {"upper-center", ChildAlignment::UpperCentre},
                                   {"top", ChildAlignment::UpperCentre},
                                   {"upper-right", ChildAlignment::UpperRight},
                                   {"top-right", ChildAlignment::UpperRight},
                                   {"middle-left", ChildAlignment::MiddleLeft},
                                   {"left", ChildAlignment::MiddleLeft},
                                   {"middle-centre", ChildAlignment::MiddleCentre},
                                   {"middle-center", ChildAlignment::MiddleCentre},
                                   {"centre", ChildAlignment::MiddleCentre},
                                   {"center", ChildAlignment::MiddleCentre},
                                   {"middle-right", ChildAlignment::MiddleRight},
                                   {"right", ChildAlignment::MiddleRight},
                                   {"lower-left", ChildAlignment::LowerLeft},
                                   {"bottom-left", ChildAlignment::LowerLeft},
                                   {"lower-centre", ChildAlignment::LowerCentre},
                                   {"lower-center", ChildAlignment::LowerCentre},
                                   {"bottom", ChildAlignment::LowerCentre},
                                   {"lower-right", ChildAlignment::LowerRight},
                                   {"bottom-right", ChildAlignment::LowerRight}},
                                  fallback);
}

// Adds a new layout component without looking for an existing one, so it is meant to run once per
// node. The kind comes from the tag or from a layout attribute; "none" adds nothing, and an
// unknown word fails the load.
void ReadLayout(Node& node, LayoutElement& e, std::string_view kind) {
    if (kind == "row" || kind == "column") {
        const int axis = kind == "row" ? 0 : 1;
        auto layout = node.Add<LinearLayout>(axis);
        layout->padding = ReadPadding(e, "padding");
        layout->alignment =
            ReadAlignment(e, axis == 1 ? ChildAlignment::UpperCentre : ChildAlignment::MiddleLeft);
        // The gap is set along the layout's own axis: x for a row, y for a column.
        layout->spacing[axis] = e.Float("gap", 0);
        const std::string expand = e.Enum<std::string>(
            "expand",
            {{"none", "none"}, {"width", "width"}, {"height", "height"}, {"both", "both"}}, "none");
        const bool width = expand == "width" || expand == "both";
        const bool height = expand == "height" || expand == "both";
        // The attribute speaks of width and height, the layout of main and cross axis.
        // expand="width" therefore sets expandMain on a row but expandCross on a column.
        layout->expandMain = axis == 0 ? width : height;
        layout->expandCross = axis == 0 ? height : width;
        layout->reverse = e.Bool("reverse", false);
    } else if (kind == "grid") {
        auto grid = node.Add<GridLayout>();
        grid->padding = ReadPadding(e, "padding");
        grid->alignment = ReadAlignment(e, ChildAlignment::UpperLeft);
        grid->cellSize = e.Vec2("cell", grid->cellSize);
        // A grid's gap has two parts, across and down, unlike the single number of a row or
        // column.
        grid->spacing = e.Vec2("gap", glm::vec2(0));
        grid->columns = e.Int("columns", 0);
        grid->minCellSize = e.Vec2("minCell", glm::vec2(0));
        grid->centreLastRow = e.Bool("centreLastRow", false);
    } else if (kind != "none") {
        e.Fail("layout \"" + std::string(kind) + "\" is not row, column, grid or none");
    }
}

// Reads what every UI element can carry. Anchors come first, because whether an axis stretches
// decides the default size, the meaning of inset and whether a size becomes a layout hint. Anchors
// and pivot already on the node serve as defaults, which lets a caller such as BadgeTag set its
// own beforehand. The rectangle is returned so that handlers can replace the default size
// afterwards.
RectTransform& ReadUiNode(Node& node, LayoutElement& e) {
    auto rect = node.Get<RectTransform>();
    if (!rect) rect = node.Add<RectTransform>();
    glm::vec2 pivot = rect->Pivot();
    if (const auto preset = e.Find("anchor")) {
        const AnchorPreset* found = nullptr;
        for (const auto& p : anchorPresets) {
            if (p.name == *preset) found = &p;
        }
        if (!found) e.Fail("anchor \"" + *preset + "\" is no anchor preset");
        rect->SetAnchors(found->min, found->max);
        pivot = found->pivot;
    }
    // Either anchor can be given alone and overrides that half of the preset. The pivot works the
    // same way: attribute first, then the preset's, then the node's own.
    rect->SetAnchors(e.Vec2("anchorMin", rect->AnchorMin()),
                     e.Vec2("anchorMax", rect->AnchorMax()));
    rect->SetPivot(e.Vec2("pivot", pivot));
    const glm::bvec2 stretched{rect->AnchorMin().x != rect->AnchorMax().x,
                               rect->AnchorMin().y != rect->AnchorMax().y};
    // On a stretched axis the size is an addition to the span between the anchors, so 0 fits it
    // exactly. "top-stretch" without a size starts as 0 by 100.
    glm::vec2 size{stretched.x ? 0.0f : 100.0f, stretched.y ? 0.0f : 100.0f};
    const bool hasSize = e.Has("size");
    size = e.Vec2("size", size);
    const bool hasWidth = e.Has("width") || hasSize;
    const bool hasHeight = e.Has("height") || hasSize;
    // A single dimension overrides its half of size: size="200,80" with width="300" gives 300 by
    // 80.
    size.x = e.Float("width", size.x);
    size.y = e.Float("height", size.y);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(e.Vec2("pos", glm::vec2(0)));
    if (e.Has("inset")) {
        // The order is left, bottom, right, top, unlike padding. On a fully stretched node
        // "10,20,30,40" gives a lower offset of 10, 20 and an upper one of -30, -40.
        const glm::vec4 inset = e.Vec4("inset");
        // Starting from the present offsets keeps the extent of an axis that does not stretch.
        glm::vec2 low = rect->OffsetMin();
        glm::vec2 high = rect->OffsetMax();
        if (stretched.x) {
            low.x = inset.x;
            high.x = -inset.z;
        }
        if (stretched.y) {
            low.y = inset.y;
            high.y = -inset.w;
        }
        rect->SetOffsets(low, high);
        // Along an axis that does not stretch, the inset of the edge the node hangs from is its
        // distance from that edge: a bar anchored "bottom-stretch" with an inset of 26 below
        // stands 26 above the bottom. A centred axis has no edge and keeps its position.
        if (!e.Has("pos")) {
            // Read after SetOffsets, as those may have moved the node. For "top-right" with an
            // inset of "10,20,30,40", the position shifts by -30 and -40, and the first two
            // numbers have no effect.
            glm::vec2 position = rect->AnchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                if (stretched[axis]) continue;
                const float anchor = rect->AnchorMin()[axis];
                if (anchor == 0) position[axis] += inset[axis];
                if (anchor == 1) position[axis] -= inset[axis + 2];
            }
            rect->SetAnchoredPosition(position);
        }
    }
    if (e.Has("rotation")) node.SetLocalEulerDegrees({0, 0, e.Float("rotation")});
    if (e.Has("scale")) {
        const glm::vec2 scale = e.Vec2("scale");
        node.SetLocalScale({scale.x, scale.y, 1});
    }
    // Explicit sizes are what a layout gives the node, whatever its content would ask, and
    // a row short of room does not squeeze them.
    if ((hasWidth && !stretched.x) || (hasHeight && !stretched.y)) {
        // Only a size that was written out is recorded; the default of 100 is not, so it does not
        // bind a layout.
        LayoutItem& item = Item(node);
        if (hasWidth && !stretched.x) item.preferredSize.x = item.minSize.x = size.x;
        if (hasHeight && !stretched.y) item.preferredSize.y = item.minSize.y = size.y;
    }
    // Comes after the explicit sizes so that it can loosen them: width="300" with minWidth="200"
    // prefers 300 but may be squeezed to 200.
    if (e.Has("minWidth")) Item(node).minSize.x = e.Float("minWidth");
    if (e.Has("minHeight")) Item(node).minSize.y = e.Float("minHeight");
    // Sets both axes; flexWidth and flexHeight follow and can change one of them.
    if (e.Has("flex")) Item(node).flexibleSize = glm::vec2(e.Float("flex"));
    if (e.Has("flexWidth")) Item(node).flexibleSize.x = e.Float("flexWidth");
    if (e.Has("flexHeight")) Item(node).flexibleSize.y = e.Float("flexHeight");
    if (e.Has("ignoreLayout")) Item(node).ignoreLayout = e.Bool("ignoreLayout");
    if (const auto fit = e.Find("fit")) {
        auto fitter = node.Add<SizeFitter>();
        if (*fit == "width" || *fit == "both") fitter->horizontal = FitMode::PreferredSize;
        if (*fit == "height" || *fit == "both") fitter->vertical = FitMode::PreferredSize;
        if (*fit != "width" && *fit != "height" && *fit != "both") {
            e.Fail("fit \"" + *fit + "\" is not width, height or both");
        }
    }
    // Any one of these attributes writes all three fields, the missing ones with their defaults:
    // alpha="0.5" alone leaves the node interactable and blocking raycasts.
    if (e.Has("alpha") || e.Has("interactable") || e.Has("blocksRaycasts")) {
        auto group = node.Get<CanvasGroup>();
        if (!group) group = node.Add<CanvasGroup>();
        group->alpha = e.Float("alpha", 1);
        group->interactable = e.Bool("interactable", true);
        group->blocksRaycasts = e.Bool("blocksRaycasts", true);
    }
    if (e.Bool("safeArea", false)) node.Add<SafeArea>();
    if (e.Has("tag")) node.SetTag(e.String("tag"));
    return *rect;
}

// Call it after the component has its style and flags: missing attributes keep the current values,
// and those present override them.
void ReadGraphic(Graphic& graphic, LayoutElement& e) {
    if (e.Has("colour")) graphic.colour = e.Colour("colour");
    if (e.Has("color")) graphic.colour = e.Colour("color");
    graphic.raycastTarget = e.Bool("raycast", graphic.raycastTarget);
    graphic.greyed = e.Bool("greyed", graphic.greyed);
}

// Lets code outside this file use the label style reader, which is local to it.
void ReadLabelStyle(Label& label, LayoutElement& element, const std::string& fallbackStyle) {
    ReadTextStyle(label, element, fallbackStyle);
}

// Registers the basic elements and, at the end, the controls, so one call makes the whole set
// available to the loader.
void RegisterUiTags(LayoutLoader& layouts) {
    // Colour names are looked up in whichever theme is current at the time of the lookup, not the
    // one in use at registration.
    layouts.SetColourResolver(
        [](std::string_view name) { return CurrentTheme().FindColour(name); });
    layouts.RegisterTag("Canvas", CanvasTag);
    layouts.RegisterTag("Box", BoxTag);
    layouts.RegisterTag("Panel", PanelTag);
    layouts.RegisterTag("Gradient", PanelTag);
    layouts.RegisterTag("Image", ImageTag);
    layouts.RegisterTag("RawImage", RawImageTag);
    layouts.RegisterTag("Label", LabelTag);
    layouts.RegisterTag("Button", ButtonTag);
    layouts.RegisterTag("Mask", MaskTag);
    layouts.RegisterTag("Row", [](Node& n, LayoutElement& e) { LinearTag(n, e, 0); });
    layouts.RegisterTag("Column", [](Node& n, LayoutElement& e) { LinearTag(n, e, 1); });
    layouts.RegisterTag("Grid", GridTag);
    layouts.RegisterTag("Spacer", SpacerTag);
    RegisterControlTags(layouts);
}

}  // namespace Velkar::Engine
