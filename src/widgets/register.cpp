/*
 * Connects the names used in layout files to widget classes, ties scene names to their layouts,
 * and fills the gallery with sample popups. RegisterWidgets is the way in: names first, then
 * scenes, the tooltip's item cells and the reward landing manager, and at last the gallery entries
 * if a gallery is given. Configured controllers read options from their layout element and in
 * general keep the component's own value for an option left out. The gallery routines run later,
 * when an entry is opened, and build their sample data then.
 */
#include "widgets/register.h"
#include "widgets/avatar/avatar_ui.h"

#include "core/registry/ingame_registry.h"
#include "engine/layout/layout.h"
#include "engine/task/wait.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/core/ui_system.h"
#include "engine/ui/graphics/panel.h"
#include "engine/ui/tags/ui_tags.h"
#include "engine/ui/theme/theme.h"
#include "records/core/config_all.h"
#include "records/core/save_records.h"
#include "records/core/user.h"
#include "records/equipment/equipment_config.h"
#include "records/equipment/equipment_save.h"
#include "screens/gallery/gallery.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/tool_tip.h"
#include "widgets/animations/ui_animations.h"
#include "widgets/common/widget_data.h"
#include "widgets/controls/button_long_press.h"
#include "widgets/controls/button_toggle.h"
#include "widgets/controls/highlight_select.h"
#include "widgets/controls/hold_clickable_button.h"
#include "widgets/controls/progress_bar.h"
#include "widgets/controls/rarity_star_ui.h"
#include "widgets/controls/status_button.h"
#include "widgets/filters/filter_character_bar.h"
#include "widgets/filters/search_controller.h"
#include "widgets/fitting/fitted_height.h"
#include "widgets/fitting/layout_fixers.h"
#include "widgets/fitting/safe_area.h"
#include "widgets/fitting/screen_fitting.h"
#include "widgets/heroes/character_big_card_view.h"
#include "widgets/heroes/draggable.h"
#include "widgets/items/all_item_view.h"
#include "widgets/items/cell_amount_fit.h"
#include "widgets/items/drumvale_item.h"
#include "widgets/lists/extend_lists.h"
#include "widgets/lists/grid_layout_recycling_scroller.h"
#include "widgets/lists/recycling_list_view.h"
#include "widgets/overlay/overlay_popup.h"
#include "widgets/popups/info_scene.h"
#include "widgets/popups/item_tooltip_scene.h"
#include "widgets/popups/requirement_popups.h"
#include "widgets/prices/consumable_view_group.h"
#include "widgets/prices/currency_widgets.h"
#include "widgets/prices/price_item.h"
#include "widgets/prices/shop_plus_badge.h"
#include "widgets/rewards/popup_reward.h"
#include "widgets/rewards/reward_animation.h"
#include "widgets/select/select_slots_scene.h"
#include "widgets/sheet/widget_sheet.h"
#include "widgets/texts/drumvale_text.h"
#include "widgets/views/small_views.h"

namespace Velkar {

namespace {

// Builds the node of a LongPressButton element: the common node attributes, then a canvas group, a
// panel and the button, and last the panel's own graphic attributes.
void LongPressButtonTag(Engine::Node& node, Engine::LayoutElement& e) {
    Engine::ReadUiNode(node, e);
    node.Add<Engine::CanvasGroup>();
    auto panel = node.Add<Engine::Panel>();
    auto button = node.Add<ButtonLongPress>();
    const std::string style = e.String("style", "plain");
    // Without a current UI system the button keeps its default look, while the options below are
    // still read.
    if (Engine::UiSystem* ui = Engine::UiSystem::TryCurrent())
        button->SetStyle(ui->GetTheme().Button(style), style);
    // The fallback is the button's own value, so a layout names just what it changes. The hold
    // option is different: left out, it becomes true whatever the class default is.
    button->holdTimeRequired = e.Float("holdTime", button->holdTimeRequired);
    button->intervalHolding = e.Bool("repeat", button->intervalHolding);
    button->intervalBonusTime = e.Float("repeatBonus", button->intervalBonusTime);
    button->enableHold = e.Bool("hold", true);
    // Runs after the timing and hold options are in, so it works on their final values; an option
    // added later belongs above it.
    button->Validate();
    if (const auto sound = e.Find("sound")) button->sound = *sound;
    Engine::ReadGraphic(*panel, e);
}

// A reward of every kind: currencies, shards, gear and two heroes.
std::shared_ptr<PopupReward::PopupRewardData> SampleRewards() {
    // Each call builds a new object, so a caller can add entries of its own, as the owned-gear
    // state does, without changing the sample for others.
    auto data = std::make_shared<PopupReward::PopupRewardData>();
    const ConfigAll* configs = WidgetData::Configs();
    data->DictRewardItems["CUR1"] = 125000;
    data->DictRewardItems["CUR2"] = 300;
    data->DictRewardItems["CUR5"] = 4800;
    data->DictRewardItems["CUR8"] = 10;
    data->DictRewardItems["HS_LH12"] = 30;
    // The gear id comes from the loaded table, so the sample shows whichever row is first. Without
    // configs, or with an empty table, it simply has no gear.
    if (configs && configs->EquipmentConfigP3Ref.Size() > 0)
        data->DictRewardItems[configs->EquipmentConfigP3Ref.KeyAt(0)] = 1;
    data->DictRewardItems["HS_EB03"] = 15;
    // Heroes go into a list of their own, apart from the map of ids and amounts. The entries below
    // that copy just DictRewardItems therefore show no heroes.
    for (const char* hero : {"LH12", "EB03"})
        data->ListRewardHeroes.push_back(Engine::MakeRef<Item>(hero, 1));
    return data;
}

void AddPopupGalleryEntries(Gallery& gallery) {
    // The gallery coroutines capture nothing and make their data inside. A lambda's captures live
    // in the lambda object and not in the coroutine's frame, so a captured value could be gone
    // when the routine resumes after a wait.
    gallery.Add(std::string(InfoScene::kScene), []() -> Engine::Task<> {
        auto data = std::make_shared<PopupInfoData>();
        data->title = "STRING_SAMPLE_INFO_TITLE";
        data->contentLocalizedKey = "STRING_SAMPLE_INFO_CONTENT";
        data->paramaters = {"3", "24"};
        co_await Gallery::Screens().Popup(std::string(InfoScene::kScene), data);
    });
    gallery.Add(std::string(QuestInfoScene::kScene), []() -> Engine::Task<> {
        // Default-built data: the sample shows the popup without a quest filled in.
        co_await Gallery::Screens().Popup(std::string(QuestInfoScene::kScene),
                                          std::make_shared<PopupQuestInfoData>());
    });
    gallery.Add(std::string(PopupInfoUnlock::kScene), []() -> Engine::Task<> {
        auto data = std::make_shared<PopupInfoUnlock::PopupInfoUnlockData>();
        data->Title = "Guild";
        data->Content = "Join a guild to fight its boss and share its rewards.";
        // A stage past the veteran's, so the requirement is one still ahead of the player.
        data->Require = 12020;
        co_await Gallery::Screens().Popup(std::string(PopupInfoUnlock::kScene), data);
    });
    gallery.Add(std::string(PopupRequirement::kScene), []() -> Engine::Task<> {
        auto data = std::make_shared<PopupRequirement::PopupRequirementData>();
        data->title = "Level 4 requirements";
        // The flags differ between the rows, so one sample shows a requirement in both of its
        // states.
        data->requirementDict.Set("Clear stage 5-20", true);
        data->requirementDict.Set("Own 3 heroes of 7 stars", true);
        data->requirementDict.Set("Reach player level 60", false);
        co_await Gallery::Screens().Popup(std::string(PopupRequirement::kScene), data);
    });
    gallery.Add(std::string(PopupAvailableReward::kScene), []() -> Engine::Task<> {
        auto data = std::make_shared<PopupAvailableReward::PopupAvailableRewardData>();
        const auto sample = SampleRewards();
        // This popup takes a list of Item objects instead of a map, so each id and amount becomes
        // one Item.
        for (const auto& [id, amount] : sample->DictRewardItems)
            data->listRewards.push_back(Engine::MakeRef<Item>(id, amount));
        co_await Gallery::Screens().Popup(std::string(PopupAvailableReward::kScene), data);
    });
    gallery.Add(std::string(ItemTooltipScene::kScene), []() -> Engine::Task<> {
        // The tooltip scene takes its input from static fields and not from popup data. Both must
        // be set before each opening: the sellable state leaves isSellable true, and this entry
        // has to put it back to false.
        ItemTooltipScene::itemId = "CUR2";
        ItemTooltipScene::isSellable = false;
        co_await Gallery::Screens().Popup(std::string(ItemTooltipScene::kScene));
    });
    // Registered under the same scene name as the entry above, with a state name to tell them
    // apart. It sets both fields itself, so it does not depend on what was opened before.
    gallery.AddState(std::string(ItemTooltipScene::kScene), "sellable", []() -> Engine::Task<> {
        ItemTooltipScene::itemId = "HS_LH12";
        ItemTooltipScene::isSellable = true;
        co_await Gallery::Screens().Popup(std::string(ItemTooltipScene::kScene));
    });
}

// The veteran's heroes as candidates, as the summon screen offers them.
std::vector<Engine::Ref<Item>> SampleHeroCandidates() {
    std::vector<Engine::Ref<Item>> heroes;
    // One candidate with amount 1 for each row of the follower table. Without configs the list
    // stays empty and the picker opens with nothing to choose.
    if (const ConfigAll* configs = WidgetData::Configs()) {
        for (const auto& [id, row] : configs->FollowerCharacterRef)
            heroes.push_back(Engine::MakeRef<Item>(id, 1));
    }
    return heroes;
}

void AddPickerGalleryEntries(Gallery& gallery) {
    gallery.Add(std::string(SelectHeroScene::kScene), []() -> Engine::Task<> {
        auto data = std::make_shared<SelectHeroScene::SelectHeroData>();
        // The two maps are matched by key: the 2 in dictChoosed[0] belongs to the candidates in
        // dicItems[0]. A second group would need its own key in both.
        data->dicItems[0] = SampleHeroCandidates();
        data->dictChoosed[0] = 2;
        data->showInfo = true;
        data->showFilterCharacter = true;
        data->sumonTime = "3";
        co_await Gallery::Screens().Popup(std::string(SelectHeroScene::kScene), data);
    });
    gallery.Add(std::string(SelectItemScene::kScene), []() -> Engine::Task<> {
        auto data = std::make_shared<SelectItemScene::SelectItemData>();
        const auto sample = SampleRewards();
        std::vector<Engine::Ref<Item>> items;
        for (const auto& [id, amount] : sample->DictRewardItems)
            items.push_back(Engine::MakeRef<Item>(id, amount));
        // The same items under two keys, so the sample shows the picker with more than one group.
        data->dicItems[0] = items;
        data->dicItems[1] = items;
        data->showText = true;
        co_await Gallery::Screens().Popup(std::string(SelectItemScene::kScene), data);
    });
}

// Scrolls the open widget sheet to a normalised height (1 = top).
Engine::Task<> ShowSheetAt(float height) {
    // Does nothing when the sheet is not open, so the scrolled states rely on the sheet's own
    // entry having been shown first.
    Controller* sheet = Gallery::Screens().Find(WidgetSheet::kScene);
    if (!sheet) co_return;
    // The scroll view is found by node name. If the layout renames or drops "sheetScroll", the
    // sheet stays where it is and the state shows an unmoved sheet without an error.
    if (const auto node = sheet->GetNode()->FindDeep("sheetScroll"))
        if (auto scroll = node->Get<Engine::ScrollView>())
            scroll->SetNormalizedPosition({0, height});
    // Gives the new position a frame to take effect before the state counts as shown.
    co_await Engine::NextFrame();
}

void AddGalleryEntries(Gallery& gallery) {
    AddPickerGalleryEntries(gallery);
    gallery.Add(std::string(WidgetSheet::kScene), []() -> Engine::Task<> {
        co_await Gallery::Screens().Popup(std::string(WidgetSheet::kScene), nullptr);
    });
    // These two lambdas are not coroutines: they return the task of ShowSheetAt, which keeps the
    // height in its own frame. On its scale 0.5 is the middle and 0 the bottom.
    gallery.AddState(std::string(WidgetSheet::kScene), "middle", [] { return ShowSheetAt(0.5f); });
    gallery.AddState(std::string(WidgetSheet::kScene), "end", [] { return ShowSheetAt(0); });
    gallery.Add(std::string(PopupReward::kScene), []() -> Engine::Task<> {
        co_await Gallery::Screens().Popup(std::string(PopupReward::kScene), SampleRewards());
    });
    gallery.AddState(std::string(PopupReward::kScene), "one-row", []() -> Engine::Task<> {
        // Two amounts instead of the full sample keep the popup to a single row, and the title is
        // set to replace the popup's default.
        auto data = std::make_shared<PopupReward::PopupRewardData>();
        data->DictRewardItems["CUR1"] = 2400;
        data->DictRewardItems["CUR5"] = 880;
        data->Title = "Stage 1-5 cleared";
        co_await Gallery::Screens().Popup(std::string(PopupReward::kScene), data);
    });
    gallery.Add(std::string(PopupReviewReward::kScene), []() -> Engine::Task<> {
        auto data = std::make_shared<PopupReviewReward::PopupReviewRewardData>();
        const auto sample = SampleRewards();
        for (const auto& [id, amount] : sample->DictRewardItems)
            data->ListItems.push_back(Engine::MakeRef<Item>(id, amount));
        co_await Gallery::Screens().Popup(std::string(PopupReviewReward::kScene), data);
    });
    gallery.AddState(std::string(PopupReward::kScene), "owned-gear", []() -> Engine::Task<> {
        // Three rows, the last one an owned piece of gear with its level stars.
        auto data = SampleRewards();
        // Takes the first owned piece above level 0 and stops there. It is entered under its
        // inventory key, not a configuration id, as the popup has to find the owned piece to show
        // its level. Without a save, an inventory or such a piece, the popup opens with the other
        // rewards alone.
        if (const User* save = WidgetData::Save(); save && save->inventory) {
            for (const auto& [genId, piece] : save->inventory->equipmentCards) {
                if (piece && piece->level > 0) {
                    data->DictRewardItems[genId] = 1;
                    break;
                }
            }
        }
        data->DictRewardItems["CUR6"] = 90000;
        data->DictRewardItems["CUR9"] = 45678;
        co_await Gallery::Screens().Popup(std::string(PopupReward::kScene), data);
    });
    AddPopupGalleryEntries(gallery);
    // The flight caught mid-way, over the home: gold and ore land on the top bar, the scrolls
    // in the bag.
    gallery.Add(std::string(RewardAnimationScene::kScene), []() -> Engine::Task<> {
        auto flight = std::make_shared<RewardAnimationScene::RewardAnimationSceneData>();
        // Three items side by side at one height, 160 units apart: 380, 540 and 700.
        flight->dicsItemPositions["CUR1"] = {380, 1000, 0};
        flight->dicsItemPositions["CUR2"] = {540, 1000, 0};
        flight->dicsItemPositions["CUR8"] = {700, 1000, 0};
        const std::string scene(RewardAnimationScene::kScene);
        co_await Gallery::Screens().ToolTip(scene, flight);
        co_await Engine::Delay(400);
        // The scene is looked up by name after the wait instead of keeping a pointer across it. If
        // it has closed by then, or another type answers to the name, the cast gives null and
        // nothing is held.
        if (auto* shown = dynamic_cast<RewardAnimationScene*>(SceneManager::Instance().Find(scene)))
            shown->HoldStill();
    });
    // The confirmation panel, left waiting for the player: with a list of items, and plain.
    const std::string panel = "OverlayPopup";
    gallery.Add(panel, []() -> Engine::Task<> {
        std::vector<Engine::Ref<Item>> items;
        // The list's element type is deduced from its entries, so each pair must be a text literal
        // and a float; writing 300 in place of 300.0f would not compile.
        for (const auto& [id, amount] : {std::pair{"CUR1", 50000.0f}, std::pair{"CUR2", 300.0f},
                                         std::pair{"CUR8", 5.0f}, std::pair{"CUR6", 1200.0f}})
            items.push_back(Engine::MakeRef<Item>(id, amount));
        (void)OverlayPopup::Instance().Show("STRING_NOTICE", "STRING_POPUP_DISCONNECT", "STRING_OK",
                                            "STRING_CANCEL", true, std::move(items));
        // The result of Show is dropped and not waited for, because the panel stays open until the
        // player answers. The routine ends after a short delay that gives the panel time to
        // appear.
        co_await Engine::Delay(300);
    });
    gallery.AddState(panel, "plain", []() -> Engine::Task<> {
        // The panel left open by the entry above is answered with a cancel first, and the delay
        // gives it time to close before the plain one is shown.
        OverlayPopup::Instance().Panel().OnTapCancel();
        co_await Engine::Delay(100);
        (void)OverlayPopup::Instance().Show("STRING_NOTICE", "STRING_POPUP_DISCONNECT", "STRING_OK",
                                            "STRING_CANCEL", true);
        co_await Engine::Delay(300);
    });
}

}  // namespace

void RegisterWidgetLayouts(Engine::LayoutLoader& layouts) {
    // LongPressButton stands as the mark that the whole set is registered, so a second call on the
    // same loader does nothing. If this tag were moved elsewhere or renamed in one place, the test
    // would no longer match what follows.
    if (layouts.HasTag("LongPressButton")) return;
    layouts.RegisterTag("LongPressButton", LongPressButtonTag);
    // The text is the name layout files use. A class can be renamed in C++ without touching it,
    // but a changed text breaks the layouts that use the old one. A new widget needs its line
    // below the test above, before the function ends.
    layouts.RegisterController<InventoryItem>("InventoryItem");
    layouts.RegisterController<ShopPlusButtonReddot>("ShopPlusButtonReddot");
    layouts.RegisterController<AvatarUi>("AvatarUi");
    layouts.RegisterController<RewardItems>("RewardItems");
    layouts.RegisterController<FrameItemView>("FrameItemView");
    layouts.RegisterController<RaceItemView>("RaceItemView");
    layouts.RegisterController<EquipmentGroupCardView>("EquipmentGroupCardView");
    layouts.RegisterController<EquipmentCardViewV2>("EquipmentCardViewV2");
    layouts.RegisterController<ArtifactEquipmentView>("ArtifactEquipmentView");
    layouts.RegisterController<CharacterCardViewItem>("CharacterCardViewItem");
    layouts.RegisterController<AllItemView>("AllItemView");
    layouts.RegisterController<CellAmountFit>("CellAmountFit");
    layouts.RegisterController<ProgressBarUI>("ProgressBarUI");
    layouts.RegisterController<StatusButton>("StatusButton");
    layouts.RegisterController<DrumvaleText>("DrumvaleText");
    layouts.RegisterController<DrumvaleItem>("DrumvaleItem");
    layouts.RegisterController<HoldClickableButton>("HoldClickableButton");
    layouts.RegisterConfiguredController<HightLightSelect>(
        "HightLightSelect", [](HightLightSelect& light, Engine::LayoutElement& e) {
            // Unlike speed, the target does not fall back to the component's own value: an element
            // that leaves it out replaces the name with the constant given here.
            light.targetName = e.String("target", "");
            light.speed = e.Float("speed", light.speed);
        });
    layouts.RegisterController<ButtonToggle>("ButtonToggle");
    layouts.RegisterController<ProgressBarFillWidth>("ProgressBarFillWidth");
    layouts.RegisterController<ProgressBarFillAmountUI>("ProgressBarFillAmountUI");
    layouts.RegisterController<RarityStarUI>("RarityStarUI");
    layouts.RegisterController<PriceItem>("PriceItem");
    // Needs a name of its own although it derives from PriceItem, since an element creates the
    // class registered under its name. Under "PriceItem" the stored id and amount would be
    // missing.
    layouts.RegisterController<ConsumableViewGroup>("ConsumableViewGroup");
    layouts.RegisterController<RecyclingListView>("RecyclingListView");
    layouts.RegisterController<GridLayoutRecyclingScroller>("GridLayoutRecyclingScroller");
    layouts.RegisterController<GridLayoutRecyclingScrollerRowView>(
        "GridLayoutRecyclingScrollerRowView");
    layouts.RegisterController<GridLayoutRecyclingScrollerCellView>(
        "GridLayoutRecyclingScrollerCellView");
    layouts.RegisterController<WidgetSheet>("WidgetSheet");
    layouts.RegisterController<RewardsCellView>("RewardsCellView");
    layouts.RegisterController<PopupReward>("PopupReward");
    layouts.RegisterController<PopupReviewReward>("PopupReviewReward");
    layouts.RegisterController<RewardAnimationScene>("RewardAnimationScene");
    layouts.RegisterController<ItemAnimationReward>("ItemAnimationReward");
    layouts.RegisterController<InfoScene>("InfoScene");
    layouts.RegisterController<QuestInfoScene>("QuestInfoScene");
    layouts.RegisterController<PopupInfoUnlock>("PopupInfoUnlock");
    layouts.RegisterController<ButtonFeatureInfo>("ButtonFeatureInfo");
    layouts.RegisterController<RequirementView>("RequirementView");
    layouts.RegisterController<PopupRequirement>("PopupRequirement");
    layouts.RegisterController<AvailableRewardView>("AvailableRewardView");
    layouts.RegisterController<PopupAvailableReward>("PopupAvailableReward");
    layouts.RegisterController<ItemTooltipScene>("ItemTooltipScene");
    layouts.RegisterController<OverlayPopup>("OverlayPopup");
    layouts.RegisterController<WarningPanel>("WarningPanel");
    layouts.RegisterController<WarningPanelWithScroll>("WarningPanelWithScroll");
    layouts.RegisterController<FilterCharacterBar>("FilterCharacterBar");
    layouts.RegisterController<FilterRosterBar>("FilterRosterBar");
    layouts.RegisterController<SearchController>("SearchController");
    layouts.RegisterController<SelectHeroScene>("SelectHeroScene");
    layouts.RegisterController<SelectItemScene>("SelectItemScene");
    layouts.RegisterController<CharacterBigCardView>("CharacterBigCardView");
    // The currency widgets build on each other: an ItemContainer binds an ItemView as its
    // template, and BarCurrency binds an ItemContainer. A layout for the outer one therefore needs
    // the inner names registered too.
    layouts.RegisterController<ItemView>("ItemView");
    layouts.RegisterController<ItemContainer>("ItemContainer");
    layouts.RegisterConfiguredController<TallScreenRows>(
        "TallScreenRows", [](TallScreenRows& c, Engine::LayoutElement& e) {
            c.shortRowsGrowth = e.Float("shortRowsGrowth", c.shortRowsGrowth);
        });
    layouts.RegisterController<CurrencyPanel>("CurrencyPanel");
    layouts.RegisterController<ExchangePriceItem>("ExchangePriceItem");
    layouts.RegisterController<ButtonPrice>("ButtonPrice");
    layouts.RegisterController<BarCurrency>("BarCurrency");
    layouts.RegisterController<GiftForConsumptionItem>("GiftForConsumptionItem");
    layouts.RegisterController<StatItem>("StatItem");
    layouts.RegisterController<BuffItem>("BuffItem");
    layouts.RegisterController<IconInfoTooltip>("IconInfoTooltip");
    layouts.RegisterController<HeroAnimationReward>("HeroAnimationReward");
    layouts.RegisterController<ProhibitItem>("ProhibitItem");
    layouts.RegisterController<SrcollRectExtend>("SrcollRectExtend");
    layouts.RegisterController<VerticalLayoutExtend>("VerticalLayoutExtend");
    layouts.RegisterController<VerticalLayoutMultiContentExtend>(
        "VerticalLayoutMultiContentExtend");
    layouts.RegisterController<HorizontalExtend>("HorizontalExtend");
    layouts.RegisterController<ContentExtend>("ContentExtend");
    layouts.RegisterController<FadeAnimation>("FadeAnimation");
    layouts.RegisterController<MoveAnimation>("MoveAnimation");
    layouts.RegisterController<ScaleAnimation>("ScaleAnimation");
    layouts.RegisterController<VerticalLayoutAnimation>("VerticalLayoutAnimation");
    layouts.RegisterController<VerticalLayoutAnimationV2>("VerticalLayoutAnimationV2");
    layouts.RegisterController<ImageFadingAnimation>("ImageFadingAnimation");
    layouts.RegisterController<RotateCircleAnimation>("RotateCircleAnimation");
    layouts.RegisterController<Rotater>("Rotater");
    layouts.RegisterController<PingPongAlpha>("PingPongAlpha");
    layouts.RegisterController<DraggableObj>("DraggableObj");
    layouts.RegisterController<DraggableUI>("DraggableUI");
    layouts.RegisterConfiguredController<Controlrotate>(
        "Controlrotate",
        [](Controlrotate& c, Engine::LayoutElement& e) { c.v = e.Vec3("degreesPerFrame", c.v); });
    layouts.RegisterConfiguredController<GradientImage>(
        "GradientImage", [](GradientImage& c, Engine::LayoutElement& e) {
            c.duration = e.Float("duration", c.duration);
            // The test comes after the fallback, so it covers the component's own default as well
            // as the attribute. Zero is refused along with negative values.
            if (c.duration <= 0) e.Fail("a colour cycle needs a duration above 0");
            // Evenly spaced stops: colours="#ff0000,#0000ff,#ff0000".
            std::vector<std::string> colours{""};
            // Splits at commas and drops spaces, so "#ff0000, #0000ff" reads the same as
            // "#ff0000,#0000ff". The list starts with one entry, so back() has something to append
            // to before the first comma.
            for (const char ch : e.String("colours")) {
                if (ch == ',') {
                    colours.emplace_back();
                } else if (ch != ' ') {
                    colours.back() += ch;
                }
            }
            for (std::size_t i = 0; i < colours.size(); ++i) {
                // An entry without text adds no stop but keeps its place in the spacing.
                // "#ff0000,,#0000ff,#ff0000" has four entries and gives three stops, at 0, 2/3 and
                // 1.
                if (colours[i].empty()) continue;
                const auto colour = e.Loader().ResolveColour(colours[i]);
                if (!colour) e.Fail("colours: \"" + colours[i] + "\" is not a colour");
                // Positions run from 0 to 1 by index over count minus one: three colours land at
                // 0, 0.5 and 1. A single colour would divide by zero, so it is put at 0. Stops are
                // appended after those the gradient already holds.
                c.gradient.stops.push_back(
                    {colours.size() > 1 ? float(i) / float(colours.size() - 1) : 0, *colour});
            }
        });
    layouts.RegisterConfiguredController<SkeletonAnimationDelay>(
        "SkeletonAnimationDelay", [](SkeletonAnimationDelay& c, Engine::LayoutElement& e) {
            c.delayBetweenLoops = e.Float("delayBetweenLoops", c.delayBetweenLoops);
        });
    layouts.RegisterConfiguredController<ResolutionManager>(
        "ResolutionManager", [](ResolutionManager& c, Engine::LayoutElement& e) {
            // The attribute names are spelled differently from the fields, and the four values are
            // all floats, so a mixed-up pair would still compile. Check each attribute against its
            // aspect ratio when changing these lines.
            c.four_by_three = e.Float("fourByThree", c.four_by_three);
            c.sixteen_by_Ten = e.Float("sixteenByTen", c.sixteen_by_Ten);
            c.sixteen_by_Nine = e.Float("sixteenByNine", c.sixteen_by_Nine);
            c.eighteen_by_Nine = e.Float("eighteenByNine", c.eighteen_by_Nine);
        });
    layouts.RegisterConfiguredController<AutoScreenScaler>(
        "AutoScreenScaler", [](AutoScreenScaler& c, Engine::LayoutElement& e) {
            c.matchLower169 = e.Float("matchLower169", c.matchLower169);
            c.matchUpper169 = e.Float("matchUpper169", c.matchUpper169);
            // Layouts write realTime, not the field's name. AutoCellSizeVerticalAlign below reads
            // the same two attributes, so a change of name should cover both.
            c.isUpdateRealTime = e.Bool("realTime", c.isUpdateRealTime);
            c.updateTime = e.Float("updateTime", c.updateTime);
        });
    layouts.RegisterConfiguredController<SmartMatchScreenScaler>(
        "SmartMatchScreenScaler", [](SmartMatchScreenScaler& c, Engine::LayoutElement& e) {
            // Each of the four falls back on its own. A layout that gives ratioA alone combines it
            // with the component's default valueA, ratioB and valueB.
            c.ratioA = e.Float("ratioA", c.ratioA);
            c.ratioB = e.Float("ratioB", c.ratioB);
            c.valueA = e.Float("valueA", c.valueA);
            c.valueB = e.Float("valueB", c.valueB);
        });
    layouts.RegisterController<ScaleWithScreenSize>("ScaleWithScreenSize");
    // The same class under a second name, with smaller switched on. No attribute is read here, and
    // the spelling is part of the name layouts have to use.
    layouts.RegisterConfiguredController<ScaleWithScreenSize>(
        "ScaleSmollerThansize",
        [](ScaleWithScreenSize& c, Engine::LayoutElement&) { c.smaller = true; });
    layouts.RegisterController<StopScrollOverHelper>("StopScrollOverHelper");
    layouts.RegisterConfiguredController<SwipeDetector>(
        "SwipeDetector", [](SwipeDetector& c, Engine::LayoutElement& e) {
            // The two switches are independent: naming one leaves the other at the component's
            // default, so a layout that wants a single axis may have to set both.
            c.horizontal = e.Bool("horizontal", c.horizontal);
            c.vertical = e.Bool("vertical", c.vertical);
        });
    layouts.RegisterController<TouchScreenEffect>("TouchScreenEffect");
    layouts.RegisterConfiguredController<MyScreenScaler>(
        "MyScreenScaler", [](MyScreenScaler& c, Engine::LayoutElement& e) {
            c.refASolution = e.Vec2("refA", c.refASolution);
            c.refBSolution = e.Vec2("refB", c.refBSolution);
            // Giving either size turns the size step on, and the one left out keeps the
            // component's default. The flag is assigned, not just raised, so an element with
            // neither size turns the step off.
            c.applySizeDelta = e.Has("sizeA") || e.Has("sizeB");
            c.valueSizeDeltaA = e.Vec2("sizeA", c.valueSizeDeltaA);
            c.valueSizeDeltaB = e.Vec2("sizeB", c.valueSizeDeltaB);
            // Decided apart from the sizes, so an element may use sizes, scales, both or neither.
            c.applyScale = e.Has("scaleA") || e.Has("scaleB");
            c.valueScaleA = e.Float("scaleA", c.valueScaleA);
            c.valueScaleB = e.Float("scaleB", c.valueScaleB);
        });
    layouts.RegisterController<SafeAreaHelper>("SafeAreaHelper");
    layouts.RegisterController<MaterialManager>("MaterialManager");
    layouts.RegisterController<UiParticleHelper>("UiParticleHelper");
    layouts.RegisterConfiguredController<FixPositionHelper>(
        "FixPositionHelper", [](FixPositionHelper& c, Engine::LayoutElement& e) {
            c.applyX = e.Bool("applyX", c.applyX);
            c.applyY = e.Bool("applyY", c.applyY);
            c.applyZ = e.Bool("applyZ", c.applyZ);
            c.percent = e.Float("percent", c.percent);
        });
    layouts.RegisterConfiguredController<FixDeltaSizeHelper>(
        "FixDeltaSizeHelper", [](FixDeltaSizeHelper& c, Engine::LayoutElement& e) {
            // No applyZ here, unlike FixPositionHelper: a size has two axes, a position three.
            c.applyX = e.Bool("applyX", c.applyX);
            c.applyY = e.Bool("applyY", c.applyY);
            c.percent = e.Float("percent", c.percent);
        });
    layouts.RegisterConfiguredController<FixedChildItemSize>(
        "FixedChildItemSize", [](FixedChildItemSize& c, Engine::LayoutElement& e) {
            // Columns are held at 1 or more, so 0 or -3 in a layout becomes 1. The limit also
            // covers the component's own default; rows are taken as given.
            c.amountColumn = std::max(1, e.Int("amountColumn", c.amountColumn));
            c.amountRow = e.Int("amountRow", c.amountRow);
        });
    layouts.RegisterConfiguredController<AutoCellSizeVerticalAlign>(
        "AutoCellSizeVerticalAlign", [](AutoCellSizeVerticalAlign& c, Engine::LayoutElement& e) {
            c.isUpdateRealTime = e.Bool("realTime", c.isUpdateRealTime);
            c.updateTime = e.Float("updateTime", c.updateTime);
        });
    layouts.RegisterConfiguredController<AmountContentSize>(
        "AmountContentSize", [](AmountContentSize& c, Engine::LayoutElement& e) {
            c.defaultAmount = e.Float("amount", c.defaultAmount);
        });
    layouts.RegisterController<SelectItemPositionHelper>("SelectItemPositionHelper");
    layouts.RegisterController<ViewSizeRect>("ViewSizeRect");
    layouts.RegisterController<FixedWidthScrollView>("FixedWidthScrollView");
}

void RegisterWidgets(Engine::LayoutLoader& layouts, Engine::SceneLoader& scenes, Gallery* gallery) {
    // Comes first so the names are known before a scene or the touch effect has a layout loaded
    // that uses them. Repeating it is harmless, as the function returns early on a loader that
    // already has the set.
    RegisterWidgetLayouts(layouts);
    SafeAreaManager::Create(scenes);
    TouchScreenEffect::Create(layouts, scenes);
    layouts.RegisterScene(scenes, std::string(WidgetSheet::kScene), "widgets/s_widgetSheet");
    layouts.RegisterScene(scenes, std::string(PopupReward::kScene), "widgets/popup_reward");
    layouts.RegisterScene(scenes, std::string(PopupReviewReward::kScene),
                          "widgets/popup_review_reward");
    layouts.RegisterScene(scenes, std::string(RewardAnimationScene::kScene),
                          "widgets/reward_animation");
    // The same step as the calls above, in table form. A new popup needs its scene and layout path
    // here and its controller in RegisterWidgetLayouts; with one of the two missing, the scene or
    // the class behind it is unknown to the loader.
    const std::pair<std::string_view, const char*> popups[] = {
        {InfoScene::kScene, "widgets/popups/popup_info"},
        {QuestInfoScene::kScene, "widgets/popups/popup_quest_info"},
        {PopupInfoUnlock::kScene, "widgets/popups/popup_info_unlock"},
        {PopupRequirement::kScene, "widgets/popups/popup_requirement"},
        {PopupAvailableReward::kScene, "widgets/popups/popup_available_reward"},
        {ItemTooltipScene::kScene, "widgets/popups/popup_item_tooltip"},
        {SelectHeroScene::kScene, "widgets/popups/select_hero"},
        {SelectItemScene::kScene, "widgets/popups/select_items"},
    };
    for (const auto& [scene, layout] : popups)
        layouts.RegisterScene(scenes, std::string(scene), layout);
    // The tooltip controller gets its item cells through these two functions: make builds a slot
    // with the item view inside, and fill later writes an item and amount into it. Both have to
    // agree on AllItemView being somewhere under the slot.
    ToolTipController::itemCellFactory = {
        .make =
            [] {
                auto slot = Engine::MakeUiNode("itemSlot", AllItemView::baseSize);
                // Takes the loader that is current when a cell is made, not the one passed to
                // RegisterWidgets. The stored function so captures no reference that could outlive
                // its loader.
                slot->AddChild(Engine::LayoutLoader::Current().Load("widgets/all_item_view"));
                return slot;
            },
        .fill =
            [](Engine::Node& slot, const std::string& itemId, float amount) {
                // The view is searched for under the slot instead of being remembered by make; a
                // slot without one is left as it is.
                if (auto view = slot.GetInChildren<AllItemView>(true)) view->Init(itemId, amount);
            },
    };
    auto& managers = SingleTonInGameHandleManager::Instance();
    // This is the manager the currency rows look up to register as landing places for flying
    // rewards. While there is no instance they skip that step and just show amounts.
    managers.RegisterManagerOnce<RewardAnimationSingletonIngameHandle>(
        "RewardAnimationSingletonIngameHandle");
    // The gallery may be null, in which case the widgets are registered in full and just the
    // samples are left out.
    if (gallery) AddGalleryEntries(*gallery);
}

}  // namespace Velkar
