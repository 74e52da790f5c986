/*
 * Builds the node trees behind the Screen and Popup layout tags. ReadScreen puts the canvas and
 * the ScreenOptions on the element's node for both; PopupTag then adds the window with its title,
 * close button and content column, and redirects the element's children into that column.
 * RegisterScreenTags must run before a layout that uses these tags is loaded.
 */
#include "screens/manager/screen_tags.h"

#include <string>

#include "engine/layout/layout.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/panel.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/tags/ui_tags.h"
#include "engine/ui/theme/theme.h"
#include "screens/manager/controller.h"

namespace Velkar {
namespace {

using Direction = SceneCanvasAnimation::AnimationDirection;

constexpr float kPopupWidth = 880;
constexpr float kPopupPadding = 48;
constexpr float kPopupGap = 32;
constexpr float kCloseSize = 96;

// Falls back to the built-in theme when there is no UI system, so a popup can be built without
// one.
const Engine::Theme& CurrentTheme() {
    const Engine::UiSystem* ui = Engine::UiSystem::TryCurrent();
    return ui ? ui->GetTheme() : *Engine::Theme::BuiltIn();
}

// Canvas and flags shared by both tags.
void ReadScreen(Engine::Node& node, Engine::LayoutElement& e) {
    Engine::ReadUiNode(node, e);
    node.Add<Engine::Canvas>()->SetSortOrder(e.Int("sortOrder", 0));
    auto options = node.Add<ScreenOptions>();
    const auto transition = e.Enum<int>("transition",
                                        {{"none", -1},
                                         {"bottom", int(Direction::FROM_BOTTOM)},
                                         {"top", int(Direction::FROM_TOP)},
                                         {"right", int(Direction::FROM_RIGHT)},
                                         {"left", int(Direction::FROM_LEFT)}},
                                        -1);
    // The value -1 stands for no transition, and direction then keeps its default; it means
    // something only while hasTransition is true.
    options->hasTransition = transition >= 0;
    if (transition >= 0) options->direction = Direction(transition);
    options->panel = e.String("panel", "");
    options->autoDestroy = e.Bool("autoDestroy", false);
    options->noShield = e.Bool("noShield", false);
    options->viewShield = e.Bool("viewShield", false);
    options->shieldAlpha = e.Float("shieldAlpha", -1);
    options->asyncComplete = e.Bool("asyncComplete", false);
}

void ScreenTag(Engine::Node& node, Engine::LayoutElement& e) {
    ReadScreen(node, e);
}

void PopupTag(Engine::Node& node, Engine::LayoutElement& e) {
    // Comes first because the end of this function reads and changes the ScreenOptions that it
    // adds.
    ReadScreen(node, e);
    const Engine::Theme& theme = CurrentTheme();

    // A popup opened as a full-screen view gets no click shield, so it may bring its own dim
    // ground, behind its window, to stand apart from the field it opens over.
    if (e.Bool("dim", false)) {
        // Created before the window so that it is the earlier sibling and draws behind it.
        auto ground = node.CreateChild("dim");
        auto groundRect = ground->Add<Engine::RectTransform>();
        groundRect->SetAnchors({0, 0}, {1, 1});
        groundRect->SetOffsets({0, 0}, {0, 0});
        auto shade = ground->Add<Engine::Panel>(theme.Panel("dim"));
        shade->styleName = "dim";
        shade->raycastTarget = true;
    }

    auto panel = node.CreateChild("panel");
    auto rect = panel->Add<Engine::RectTransform>();
    // The height of 400 is only a start value, since the vertical fitter below sizes the window to
    // its content.
    rect->SetSizeDelta({e.Float("width", kPopupWidth), 400});
    // A popup whose states differ in height names where its top edge stands above the centre
    // of the screen, so that its heading keeps one place in every state; others are centred.
    if (e.Has("top")) {
        // With the pivot on the top edge, a change of height moves the bottom edge alone:
        // top="500" keeps the upper edge 500 units above the centre.
        rect->SetPivot({0.5f, 1});
        rect->SetAnchoredPosition({0, e.Float("top")});
    }
    auto window = panel->Add<Engine::Panel>(theme.Panel("window"));
    window->styleName = "window";
    window->raycastTarget = true;
    auto column = panel->Add<Engine::LinearLayout>(1);
    // The padding applies to all four sides, so the default width of 880 leaves 880 - 2 * 48 = 784
    // for the title and the content.
    column->padding = Engine::Padding::All(e.Float("padding", kPopupPadding));
    column->spacing = {0, e.Float("gap", kPopupGap)};
    column->alignment = Engine::ChildAlignment::UpperCentre;
    column->expandCross = true;
    panel->Add<Engine::SizeFitter>()->vertical = Engine::FitMode::PreferredSize;

    auto title = panel->CreateChild("txtTitle");
    title->Add<Engine::RectTransform>()->SetSizeDelta({0, 72});
    auto label = title->Add<Engine::Label>();
    label->SetStyle("title");
    label->SetAlign(Engine::HorizontalAlign::Centre, Engine::VerticalAlign::Middle);
    // The attribute is a text key, not the text itself; without it the label stays in place but
    // gets no text.
    if (const auto key = e.Find("title")) label->SetTextKey(*key);

    if (e.Bool("close", true)) {
        auto close = panel->CreateChild("btnClose");
        auto closeRect = close->Add<Engine::RectTransform>();
        closeRect->SetAnchors({1, 1}, {1, 1});
        closeRect->SetPivot({0.5f, 0.5f});
        closeRect->SetSizeDelta({kCloseSize, kCloseSize});
        // The pivot is the button's centre, which lies 28 units inside the window's top right
        // corner. At a size of 96 the button therefore reaches 48 - 28 = 20 units past both edges.
        closeRect->SetAnchoredPosition({-28, -28});
        // Keeps the column from stacking the button between the title and the content, which would
        // also make the window taller.
        close->Add<Engine::LayoutItem>()->ignoreLayout = true;
        close->Add<Engine::CanvasGroup>();
        close->Add<Engine::Panel>();
        auto button = close->Add<Engine::Button>();
        button->SetStyle(theme.Button("icon"), "icon");
        button->SetText("\xE2\x9C\x95");  // the multiplication-x glyph
    }
    auto body = panel->CreateChild("content");
    body->Add<Engine::RectTransform>()->SetSizeDelta({0, 0});
    auto bodyColumn = body->Add<Engine::LinearLayout>(1);
    // The same gap separates the title from the content and the children from one another.
    bodyColumn->spacing = {0, e.Float("gap", kPopupGap)};
    bodyColumn->alignment = Engine::ChildAlignment::UpperCentre;
    bodyColumn->expandCross = true;
    // From here on the element's children are placed in the content column instead of directly
    // under the screen node.
    e.SetChildParent(body);
    // A panel name from the layout survives only together with a transition. Popup
    // transition="bottom" panel="content" keeps "content"; without the transition, or without a
    // name, the window node made above is used.
    if (!node.Get<ScreenOptions>()->hasTransition || node.Get<ScreenOptions>()->panel.empty())
        node.Get<ScreenOptions>()->panel = "panel";
}

}  // namespace

void RegisterScreenTags(Engine::LayoutLoader& layouts) {
    layouts.RegisterTag("Screen", ScreenTag);
    layouts.RegisterTag("Popup", PopupTag);
}

}  // namespace Velkar
