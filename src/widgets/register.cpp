#include "widgets/register.h"

#include "engine/layout/layout.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/panel.h"
#include "engine/ui/tags/ui_tags.h"
#include "engine/ui/theme/theme.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/scene_manager.h"
#include "widgets/controls/button_long_press.h"
#include "widgets/controls/progress_bar.h"
#include "widgets/controls/rarity_star_ui.h"
#include "widgets/items/all_item_view.h"
#include "widgets/lists/grid_layout_recycling_scroller.h"
#include "widgets/lists/recycling_list_view.h"
#include "widgets/prices/price_item.h"
#include "widgets/sheet/widget_sheet.h"

namespace Velkar {

namespace {

void LongPressButtonTag(Engine::Node& node, Engine::LayoutElement& e) {
    Engine::ReadUiNode(node, e);
    node.Add<Engine::CanvasGroup>();
    auto panel = node.Add<Engine::Panel>();
    auto button = node.Add<ButtonLongPress>();
    const std::string style = e.String("style", "plain");
    if (Engine::UiSystem* ui = Engine::UiSystem::TryCurrent())
        button->SetStyle(ui->GetTheme().Button(style), style);
    button->holdTimeRequired = e.Float("holdTime", button->holdTimeRequired);
    button->intervalHolding = e.Bool("repeat", button->intervalHolding);
    button->intervalBonusTime = e.Float("repeatBonus", button->intervalBonusTime);
    button->enableHold = e.Bool("hold", true);
    button->Validate();
    if (const auto sound = e.Find("sound")) button->sound = *sound;
    Engine::ReadGraphic(*panel, e);
}

}  // namespace

void RegisterWidgetLayouts(Engine::LayoutLoader& layouts) {
    if (layouts.HasTag("LongPressButton")) return;
    layouts.RegisterTag("LongPressButton", LongPressButtonTag);
    layouts.RegisterController<InventoryItem>("InventoryItem");
    layouts.RegisterController<RewardItems>("RewardItems");
    layouts.RegisterController<FrameItemView>("FrameItemView");
    layouts.RegisterController<RaceItemView>("RaceItemView");
    layouts.RegisterController<EquipmentGroupCardView>("EquipmentGroupCardView");
    layouts.RegisterController<EquipmentCardViewV2>("EquipmentCardViewV2");
    layouts.RegisterController<ArtifactEquipmentView>("ArtifactEquipmentView");
    layouts.RegisterController<CharacterCardViewItem>("CharacterCardViewItem");
    layouts.RegisterController<AllItemView>("AllItemView");
    layouts.RegisterController<ProgressBarUI>("ProgressBarUI");
    layouts.RegisterController<ProgressBarFillWidth>("ProgressBarFillWidth");
    layouts.RegisterController<ProgressBarFillAmountUI>("ProgressBarFillAmountUI");
    layouts.RegisterController<RarityStarUI>("RarityStarUI");
    layouts.RegisterController<PriceItem>("PriceItem");
    layouts.RegisterController<RecyclingListView>("RecyclingListView");
    layouts.RegisterController<GridLayoutRecyclingScroller>("GridLayoutRecyclingScroller");
    layouts.RegisterController<GridLayoutRecyclingScrollerRowView>(
        "GridLayoutRecyclingScrollerRowView");
    layouts.RegisterController<GridLayoutRecyclingScrollerCellView>(
        "GridLayoutRecyclingScrollerCellView");
    layouts.RegisterController<WidgetSheet>("WidgetSheet");
}

void RegisterWidgets(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes, Gallery* gallery) {
    RegisterWidgetLayouts(layouts);
    layouts.RegisterScene(scenes, std::string(WidgetSheet::kScene), "widgets/s_widgetSheet");
    if (!gallery) return;
    gallery->Add(std::string(WidgetSheet::kScene), []() -> Engine::Task<> {
        co_await SceneManager::Instance().AsyncView(std::string(WidgetSheet::kScene), true,
                                                    nullptr);
    });
}

}  // namespace Velkar
