// The help, requirement, reward-list and item tooltip popups, the item tooltip overlay's cells
// and the confirmation overlay, opened and answered by taps.
#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/layout_group.h"
#include "records/core/items.h"
#include "screens/manager/scene_manager.h"
#include "screens/overlay/toast_message.h"
#include "screens/overlay/tool_tip.h"
#include "tests/widgets/widget_fixture.h"
#include "widgets/items/all_item_view.h"
#include "widgets/items/item_views.h"
#include "widgets/overlay/overlay_popup.h"
#include "widgets/popups/info_scene.h"
#include "widgets/popups/item_tooltip_scene.h"
#include "widgets/popups/requirement_popups.h"

namespace Velkar::Testing {
namespace {

// Opens popups through the scene manager, or through the tooltips' and the overlay's own Show
// calls, then taps buttons by node name and reads the labels back. Where an opening returns a
// task, Finish runs it to its end before any node is read; where it does not, the test lets frames
// pass instead. The hooks in ItemTooltipScene::rules are static and decide what the item tooltip
// may do, so the fixture resets them after each test. Done is a task that ends at once, used as
// the result of the sell hook.
Engine::Task<> Done() {
    co_return;
}

class InfoPopupsTest : public WidgetTest {
public:
    // The ids form two chains that the tests follow: card g1 belongs to hero CB01, whose texts are
    // keyed by the hero id, and fragment ARF1 belongs to artifact ART1, whose name appears in the
    // sale message.
    void SetUp() override {
        WidgetTest::SetUp();
        toast = &ToastMessageController::Create(layouts, scenes);
        tooltip = &ToolTipController::Create(layouts, scenes);
        AddItem("CUR1");
        AddItem("ARF1", RarityItem::Purple, ItemType::Material);
        AddHero("CB01", RarityCharacter::Legendary);
        OwnHero("g1", "CB01", 6);
        auto artifact = Engine::MakeRef<ArtifactConfig>();
        artifact->artifactId = "ART1";
        artifact->fragmentId = "ARF1";
        Configs().ArtifactConfigRef["ART1"] = artifact;
        texts["TOOLTIP_NAME_CB01"] = "Grum";
        texts["TOOLTIP_DESC_CB01"] = "A tusked brawler.";
        texts["TOOLTIP_NAME_ART1"] = "Drum of Dawn";
        Frame();
    }
    // Drops all hooks at once. One of them captures a test's local variable by reference and must
    // not be called after that test ends.
    void TearDown() override { ItemTooltipScene::rules = {}; }

    std::string LabelText(std::string_view name) { return Node(name).Get<Engine::Label>()->Text(); }
    // Gives null both when no screen is open and when the top one is of another type.
    template <class T>
    T* Screen() {
        return dynamic_cast<T*>(manager->Top());
    }

    ToastMessageController* toast = nullptr;
    ToolTipController* tooltip = nullptr;
};

TEST_F(InfoPopupsTest, TheHelpTextIsTranslatedAndFormattedOnlyWithValues) {
    texts["HELP_BOUNTY"] = "Run {0} bounties, new ones every {1} hours.";
    auto data = std::make_shared<PopupInfoData>();
    data->contentLocalizedKey = "HELP_BOUNTY";
    Finish(manager->Popup(std::string(InfoScene::kScene), data));
    EXPECT_EQ(LabelText("txtTitle"), texts["STRING_INFO"]) << "an empty title reads Info";
    EXPECT_EQ(LabelText("contentText"), "Run {0} bounties, new ones every {1} hours.");
    Tap("btnOk");
    Frame(30);
    EXPECT_EQ(manager->Top(), nullptr);

    data->title = "STRING_AVAILABLE_REWARD";
    // The same data object is shown again, now with values: {0} becomes 3 and {1} becomes 24. With
    // an empty list the braces stayed in the text as they were.
    data->paramaters = {"3", "24"};
    Finish(manager->Popup(std::string(InfoScene::kScene), data));
    EXPECT_EQ(LabelText("txtTitle"), texts["STRING_AVAILABLE_REWARD"]);
    EXPECT_EQ(LabelText("contentText"), "Run 3 bounties, new ones every 24 hours.");
}

TEST_F(InfoPopupsTest, RequirementLinesAreGreenAndTickedOnlyWhenMet) {
    auto data = std::make_shared<PopupRequirement::PopupRequirementData>();
    data->title = "Level 4";
    // The views come in the order the lines are set here, so index 0 is the met line and index 1
    // the unmet one.
    data->requirementDict.Set("Clear stage 5-20", true);
    data->requirementDict.Set("Reach level 60", false);
    Finish(manager->Popup(std::string(PopupRequirement::kScene), data));
    auto* popup = Screen<PopupRequirement>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->Views().size(), 2u);
    EXPECT_TRUE(popup->Views()[0]->Met());
    EXPECT_FALSE(popup->Views()[1]->Met());
    const auto* first =
        popup->Views()[0]->GetNode()->FindDeep("requireText")->Get<Engine::Label>().get();
    const auto* second =
        popup->Views()[1]->GetNode()->FindDeep("requireText")->Get<Engine::Label>().get();
    EXPECT_EQ(first->Text(), "Clear stage 5-20");
    EXPECT_EQ(first->Style().colour, RequirementView::kMetColour);
    EXPECT_EQ(second->Style().colour, RequirementView::kUnmetColour);
    EXPECT_FALSE(Node("emptyText").ActiveSelf());
}

TEST_F(InfoPopupsTest, TheRewardListShowsEveryItemWithItsName) {
    auto data = std::make_shared<PopupAvailableReward::PopupAvailableRewardData>();
    data->listRewards = {Engine::MakeRef<Item>("CUR1", 500), Engine::MakeRef<Item>("CB01", 1)};
    Finish(manager->Popup(std::string(PopupAvailableReward::kScene), data));
    auto* popup = Screen<PopupAvailableReward>();
    ASSERT_EQ(popup->Views().size(), 2u);
    EXPECT_EQ(popup->Views()[1]->GetNode()->FindDeep("itemName")->Get<Engine::Label>()->Text(),
              "Grum");
    // Each copied cell fills its own views, not the template's.
    const auto cell = popup->Views()[0]->GetNode()->GetInChildren<AllItemView>();
    EXPECT_EQ(cell->ItemId(), "CUR1");
    EXPECT_TRUE(cell->CurrentView()->GetNode()->ActiveInHierarchy());
}

TEST_F(InfoPopupsTest, TheItemTooltipNamesAnOwnedHeroCardByItsHero) {
    // The card id is resolved to CB01 for the name and description only; the cell keeps g1. The
    // false goes with the hidden sell button, while the fragment test passes true and taps that
    // button.
    ItemTooltipScene::Show("g1", false);
    Frame(30);
    ASSERT_NE(Screen<ItemTooltipScene>(), nullptr);
    EXPECT_EQ(LabelText("nameText"), "Grum");
    EXPECT_EQ(LabelText("descriptionText"), "A tusked brawler.");
    EXPECT_EQ(Node("rewardItem").Get<RewardItems>()->ItemId(), "g1") << "the cell shows the card";
    EXPECT_FALSE(Node("sellButton").ActiveSelf());
}

TEST_F(InfoPopupsTest, NothingOpensWhileTheTutorialRuns) {
    ItemTooltipScene::rules.isTutorialActive = [] { return true; };
    ItemTooltipScene::Show("CUR1", false);
    // The other tests find the tooltip open after the same 30 frames, so an empty stack here is
    // not just a matter of looking too early.
    Frame(30);
    EXPECT_EQ(manager->Top(), nullptr);
}

TEST_F(InfoPopupsTest, FragmentsOfAnUnfinishedArtifactOnlyExplainWhy) {
    bool opened = false;
    // The rule answers false, so the tap must end in the toast and never reach openSellPopup. The
    // message gets its name by going from ARF1 to ART1 and on to that artifact's text.
    ItemTooltipScene::rules.isArtifactMaxLevelByFragment = [](const std::string&) { return false; };
    ItemTooltipScene::rules.openSellPopup = [&opened](std::string) {
        opened = true;
        return Done();
    };
    ItemTooltipScene::Show("ARF1", true);
    Frame(30);
    Tap("sellButton");
    EXPECT_FALSE(opened);
    EXPECT_EQ(toast->Text(),
              "Fragments of Drum of Dawn can be sold once the artifact is complete.");
    EXPECT_NE(Screen<ItemTooltipScene>(), nullptr) << "the tooltip stays";

    // The tooltip from the first half is still open. The rule is asked at the tap and not at the
    // opening, so swapping the hook is enough for the same button to sell.
    ItemTooltipScene::rules.isArtifactMaxLevelByFragment = [](const std::string&) { return true; };
    Tap("sellButton");
    Frame(30);
    EXPECT_TRUE(opened);
    // The && makes one bool of the two results, false as soon as the tooltip is not found or no
    // screen is on top.
    EXPECT_EQ(manager->Find(ItemTooltipScene::kScene) && manager->Top(), false);
}

TEST_F(InfoPopupsTest, TheItemTooltipReusesItsCellsAndMarksUnavailableItems) {
    int closed = 0;
    // Ids and amounts are parallel lists matched by index. CUR1 stands in three places and is not
    // merged, so five entries make five cells.
    tooltip->ShowTooltipItem({"CUR1", "CUR1", "ARF1", "CB01", "CUR1"}, {1, 2, 3, 4, 5}, true,
                             [&] { ++closed; });
    Frame(3);
    ASSERT_EQ(tooltip->ItemCells().size(), 5u);
    EXPECT_FALSE(tooltip->IsUnavailableShown());
    // The text form holds id-amount pairs parted by semicolons, here three, so the first cell
    // reads 7 and the last two cells stay in the pool switched off. The false is what brings up
    // the unavailable mark.
    tooltip->ShowTooltipItem("CUR1-7;ARF1-2;CB01-1", false);
    Frame(3);
    ASSERT_EQ(tooltip->ItemCells().size(), 5u) << "the pool keeps its cells";
    for (int i = 0; i < 5; ++i) EXPECT_EQ(tooltip->ItemCells()[i]->ActiveSelf(), i < 3) << i;
    EXPECT_EQ(tooltip->ItemCells()[0]->GetInChildren<AllItemView>()->Number(), 7);
    EXPECT_TRUE(tooltip->IsUnavailableShown());
    EXPECT_EQ(closed, 0) << "the second opening replaced the first's close action";
    EXPECT_TRUE(Back());
    EXPECT_FALSE(tooltip->IsShowing());
}

TEST_F(InfoPopupsTest, TheConfirmationOverlayScrollsFromFourItemsAndAnswersTheTap) {
    auto& overlay = OverlayPopup::Instance();
    // Three items stay just below the four at which the panel starts to scroll, so the grid is
    // centred.
    auto answer = overlay.Show(
        "STRING_NOTICE", "STRING_SAMPLE_CONFIRM_SPEND", "STRING_OK", "STRING_CANCEL", true,
        std::vector{Engine::MakeRef<Item>("CUR1", 1), Engine::MakeRef<Item>("ARF1", 2),
                    Engine::MakeRef<Item>("CB01", 1)});
    Frame(2);
    EXPECT_FALSE(overlay.PanelWithScroll().Scrolls());
    EXPECT_EQ(overlay.PanelWithScroll().GridLayoutGroup().alignment,
              Engine::ChildAlignment::UpperCentre);
    EXPECT_FALSE(Back()) << "the back key is blocked while it shows";
    // The button is looked up under its own panel, because the overlay has two panels and the
    // names of their buttons repeat.
    TapNode(*overlay.PanelWithScroll().GetNode()->FindDeep("cancelButton"));
    Finish(answer);
    EXPECT_EQ(answer.Result(), WarningPanel::kCancelled);
    EXPECT_FALSE(overlay.IsShowing());

    // Four is the smallest count that scrolls, and the grid then starts from the left instead of
    // the centre.
    std::vector<Engine::Ref<Item>> four(4, Engine::MakeRef<Item>("CUR1", 3));
    auto second = overlay.Show("Spend?", "Really?", "Yes", "No", false, four);
    Frame(2);
    EXPECT_TRUE(overlay.PanelWithScroll().Scrolls());
    EXPECT_EQ(overlay.PanelWithScroll().GridLayoutGroup().alignment,
              Engine::ChildAlignment::UpperLeft);
    TapNode(*overlay.PanelWithScroll().GetNode()->FindDeep("confirmButton"));
    Finish(second);
    EXPECT_EQ(second.Result(), WarningPanel::kConfirmed);

    // Without items the plain panel asks the question and the scrolling one is hidden, so the tap
    // has to go to Panel(). The answer comes back the same way for both.
    auto plain = overlay.Show("Leave?", "Leave the guild?", "Leave", "Stay", false);
    Frame(2);
    EXPECT_FALSE(overlay.PanelWithScroll().GetNode()->ActiveSelf());
    TapNode(*overlay.Panel().GetNode()->FindDeep("confirmButton"));
    Finish(plain);
    EXPECT_EQ(plain.Result(), WarningPanel::kConfirmed);
}

}  // namespace
}  // namespace Velkar::Testing
