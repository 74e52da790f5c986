// The widget kit's rules: virtualised list windows and scroll clamps, screen-shape choices,
// swipes, stat texts and animation groups; and a virtualised grid scrolled for real.
#include <gtest/gtest.h>

#include <any>
#include <map>

#include "engine/animation/tween/tweens.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/graphics/label.h"
#include "records/core/items.h"
#include "tests/widgets/picture_fixture.h"
#include "tests/widgets/widget_fixture.h"
#include "widgets/animations/ui_animations.h"
#include "widgets/fitting/screen_fitting.h"
#include "widgets/heroes/character_big_card_view.h"
#include "widgets/items/all_item_view.h"
#include "widgets/lists/extend_lists.h"
#include "widgets/lists/scroll_rect_util.h"
#include "widgets/prices/currency_widgets.h"
#include "widgets/views/small_views.h"

namespace Velkar::Testing {
namespace {

using Window = ExtendListBase::Window;

// A Grid window counts cells from its start up to but not including its end. With r = 2 it starts
// one row earlier, at (2 - 1) * 3 = 3, and ends at (2 + 4 + 1) * 3 = 21, which the 20 data cut to
// 20.
TEST(KitRules, ListWindowsHoldTheVisibleRowsAndOneMoreEachSide) {
    // 3 columns, 20 data, 4 visible rows, scrolled by 2.4 rows: r = 2.
    EXPECT_EQ(ExtendWindows::Grid(2.4f * 100, 100, 400, 3, 20, false), (Window{3, 20}));
    // The last argument pins the start to 0. The end is still worked out from the scroll, and 60
    // data leave its 21 uncut.
    EXPECT_EQ(ExtendWindows::Grid(2.4f * 100, 100, 400, 3, 60, true), (Window{0, 21}));
    // A half rounds to the even row here: 2.5 gives r = 2 and a start of 3, where rounding up
    // would give 6.
    EXPECT_EQ(ExtendWindows::Grid(250, 100, 400, 3, 60, false).start, 3) << "2.5 rounds to 2";
    EXPECT_EQ(ExtendWindows::Vertical(0, 100, 450, 50), (Window{0, 5}));
    // Vertical's end is the last row's index, not one past it: 12 rows stop at 11, while Grid's
    // end may equal the count.
    EXPECT_EQ(ExtendWindows::Vertical(1000, 100, 450, 12), (Window{9, 11}));
    // The flag leaves half a further row in sight as a hint to scroll: 4.5 rows and 4 gaps of 10
    // share 900, so a row is 860 / 4.5, about 191.1. Without it, 4 rows share what 3 gaps leave,
    // 217.5 each.
    EXPECT_NEAR(VerticalLayoutExtend::RowHeightFor(900, 10, 4, true), 2 * (900 - 40) / 9.0f, 1e-3);
    EXPECT_FLOAT_EQ(VerticalLayoutExtend::RowHeightFor(900, 10, 4, false), (900 - 30) / 4.0f);
    EXPECT_FLOAT_EQ(ScrollRectUtil::ClampOffset(5000, 3000, 800), 2200);
    EXPECT_FLOAT_EQ(ScrollRectUtil::ClampOffset(300, 500, 800), 0) << "short content stays at 0";
    EXPECT_FLOAT_EQ(ScrollRectUtil::ClampOffset(300, 3000, 800), 300);
    // An item at 1100..1360 in a view of 1000 that starts at 0 / 400 / 1200 / 500.
    EXPECT_FLOAT_EQ(ScrollRectUtil::IntoViewOffset(1100, 260, 0, 1000), 360) << "right edge";
    EXPECT_FLOAT_EQ(ScrollRectUtil::IntoViewOffset(1100, 260, 400, 1000), 400) << "already seen";
    EXPECT_FLOAT_EQ(ScrollRectUtil::IntoViewOffset(1100, 260, 1200, 1000), 1100) << "left edge";
    // Lining up the right edge would give 1100 + 1400 - 1000 = 1500 and push the item's start out
    // of view, so the start wins.
    EXPECT_FLOAT_EQ(ScrollRectUtil::IntoViewOffset(1100, 1400, 500, 1000), 1100)
        << "a longer item shows its start";
}

TEST(KitRules, ScreenShapes) {
    using namespace ScreenShapes;
    EXPECT_FLOAT_EQ(AutoMatch(1.7f, 1, 0), 0) << "exactly 1.7 uses the upper match";
    EXPECT_FLOAT_EQ(AutoMatch(1.33f, 1, 0), 1);
    EXPECT_FLOAT_EQ(SmartMatch(0.4f, 0.5f, 2, 0, 1), 0);
    // The match runs linearly between the two aspects and is held at its ends: (1.25 - 0.5) / (2 -
    // 0.5) = 0.5, while 0.4 and 3 lie outside the range and give 0 and 1.
    EXPECT_FLOAT_EQ(SmartMatch(1.25f, 0.5f, 2, 0, 1), 0.5f);
    EXPECT_FLOAT_EQ(SmartMatch(3, 0.5f, 2, 0, 1), 1);
    EXPECT_FLOAT_EQ(BetweenShapes(0.45f, {1440, 3200}, {1968, 2208}), 0);
    // The two sizes act as aspects, 1440 / 3200 = 0.45 and 1968 / 2208, about 0.89. A screen at
    // 0.95 is past the second, so the result stays at 1.
    EXPECT_FLOAT_EQ(BetweenShapes(0.95f, {1440, 3200}, {1968, 2208}), 1);
    EXPECT_FLOAT_EQ(HeightForAspect(0.5f, 1, 2, 3, 4, 5), 4) << "0.5 picks eighteen by nine";
    EXPECT_FLOAT_EQ(HeightForAspect(0.62f, 1, 2, 3, 4, 5), 2);
    EXPECT_FLOAT_EQ(ScaleSmollerThansize(0.46f), 0.8f);
    EXPECT_FLOAT_EQ(ScreenShapes::ScaleWithScreenSize(0.45f), 0.8f);
    EXPECT_FLOAT_EQ(SelectItemY(0.5f), 165);
    EXPECT_FLOAT_EQ(SelectItemY(0.45f), 158);
    EXPECT_EQ(FixedChildCell(1080, 5), glm::vec2(192, 189));
    EXPECT_FLOAT_EQ(FixedChildHeight(1080, 5, 3), 573);
    // Six and a half rows with six gaps of 10 fill the 1000: 940 / 6.5, about 144.6.
    EXPECT_NEAR(AmountRowHeight(1000, 10, 6), 2 * (1000 - 60) / 13.0f, 1e-3);
}

TEST(KitRules, SwipesNeedLengthAndAnAxis) {
    using D = SwipeDetectorType;
    EXPECT_EQ(SwipeDetector::Direction({40, 0}, true, true), std::nullopt);
    // The longer axis decides, even by a single unit.
    EXPECT_EQ(SwipeDetector::Direction({60, 59}, true, true), D::Right);
    // The vertical axis is longer but switched off. The swipe is dropped rather than handed to the
    // shorter horizontal axis.
    EXPECT_EQ(SwipeDetector::Direction({59, 60}, true, false), std::nullopt);
    EXPECT_EQ(SwipeDetector::Direction({10, -80}, true, true), D::Down);
    EXPECT_EQ(SwipeDetector::Direction({-80, 10}, true, true), D::Left);
    // The wave climbs from 0 to 1 and falls back, and the second argument multiplies the time: 1.5
    // * 1 is halfway down, 0.25 * 2 halfway up.
    EXPECT_FLOAT_EQ(PingPongAlpha::Wave(1.5, 1), 0.5f);
    EXPECT_FLOAT_EQ(PingPongAlpha::Wave(0.25, 2), 0.5f);
    // Four items have three delays between them, so the last is done at 0.5 + 3 * 0.1 = 0.8.
    EXPECT_FLOAT_EQ(VerticalLayoutAnimation::LayoutBackAfter(0.5f, 0.1f, 4), 0.8f);
}

class KitViewsTest : public WidgetTest {};

TEST_F(KitViewsTest, StatRowsShowChangesInTheirColours) {
    auto node = Engine::MakeUiNode("stat", {400, 60});
    auto title = Engine::MakeUiNode("titleText", {200, 60});
    auto number = Engine::MakeUiNode("numberText", {200, 60});
    title->Add<Engine::Label>();
    number->Add<Engine::Label>();
    node->AddChild(title);
    node->AddChild(number);
    auto stat = node->Add<StatItem>();
    // The children and their labels must be in place before this call. Init2 is tried only once
    // nothing is reported as unbound.
    ASSERT_TRUE(stat->ResolveBindings(*node).empty());
    // A change of 0 adds no bracket at all, so the text is the bare value.
    stat->Init2(StatType::Attack, 120, 0);
    EXPECT_EQ(stat->Number(), "120");
    stat->Init2(StatType::Attack, 120, -5);
    EXPECT_EQ(stat->Number(), "120<color=#FFFFFF>(-5)</color>");
    stat->Init2(StatType::Attack, 120, 2.5f);
    EXPECT_EQ(stat->Number(), "120<color=#00FF0A>(+2.5)</color>");
    // Both fractions are shown times 100 without trailing zeros: 0.125 becomes 12.5% and 0.01
    // becomes +1%.
    stat->Init2Percent(StatType::Attack, 0.125f, 0.01f);
    EXPECT_EQ(stat->Number(), "12.5%<color=#00FF0A>(+1%)</color>");
}

TEST_F(KitViewsTest, TheFirstTapOnlyFinishesRunningAnimations) {
    auto node = Show("widgets/currency_panel");
    AnimationRoutineGroup group(*node->Get<CurrencyPanel>());
    EXPECT_FALSE(group.TryForceCompleteAll()) << "nothing runs";
    auto tween = Engine::ScaleTo(*node, 2.0f, 1.0);
    auto progress = std::make_shared<TweenAnimationProgress>(tween);
    group.AddToGroup(progress);
    Frame();
    EXPECT_TRUE(group.TryForceCompleteAll());
    EXPECT_TRUE(progress->IsComplete());
    EXPECT_FLOAT_EQ(node->LocalScale().x, 2) << "the tween jumped to its end";
    // Nothing is left running after the first call, so a second tap is free to do its normal work.
    EXPECT_FALSE(group.TryForceCompleteAll());
    auto killed = Engine::ScaleTo(*node, 1.0f, 1.0);
    TweenAnimationProgress watch(killed);
    // The kill comes long before the tween's end, so completion cannot depend on the target scale
    // being reached.
    killed.Kill(false);
    EXPECT_TRUE(watch.IsComplete()) << "a killed tween counts as complete";
}

TEST_F(KitViewsTest, TheBigCardCountsStarsByFivesAndReportsItsHero) {
    AddHero("LB05", RarityCharacter::Legendary);
    auto node = Show("widgets/character_big_card");
    auto& card = *node->Get<CharacterBigCardView>();
    // Stars run from 1 to 5 and start over: 7 shows 2 and 13 shows 3. A full five stays five, so
    // 10 shows 5 where a plain remainder would show 0; only 0 stars shows none.
    const std::pair<int, int> stars[] = {{7, 2}, {10, 5}, {0, 0}, {13, 3}};
    for (const auto& [star, shown] : stars) {
        card.SetView("LB05", star);
        EXPECT_EQ(card.ShownStars(), shown) << star;
    }
    std::string tapped;
    card.OnClicked = [&](const std::string& id) { tapped = id; };
    TapNode(*node);
    EXPECT_EQ(tapped, "LB05");
    card.SetView("", 3);
    EXPECT_FALSE(node->FindDeep("avatarImage")->ActiveSelf()) << "no hero, no portrait";
}

// Big card pictures in a bundle on disk, through the icons of the running game.
class BigCardPictureTest : public PictureWidgetTest {
public:
    // Each picture is named char_big_ followed by a hero id used below, and the test looks up its
    // expected sprite by the same name.
    BigCardPictureTest() : PictureWidgetTest({"char_big_LB05", "char_big_LB06"}) {}
};

TEST_F(BigCardPictureTest, ThePortraitArrivesLaterAndOnlyForTheHeroStillShown) {
    AddHero("LB05", RarityCharacter::Legendary);
    AddHero("LB06", RarityCharacter::Legendary);
    auto node = Show("widgets/character_big_card");
    auto& card = *node->Get<CharacterBigCardView>();
    auto portrait = node->FindDeep("avatarImage")->Get<Engine::UiImage>();

    card.SetView("LB05", 7);
    // Two flags tell two states apart: the node is active when there is a hero, and the image is
    // enabled once its picture is there.
    EXPECT_TRUE(portrait->GetNode()->ActiveSelf());
    EXPECT_FALSE(portrait->IsEnabled()) << "the picture waits for its load";
    Frame(3);
    EXPECT_TRUE(portrait->IsEnabled());
    EXPECT_EQ(portrait->GetSprite(), &sprites["char_big_LB05"]);

    // The card moves on to no hero before the answer for LB06 comes: it is dropped.
    card.SetView("LB06", 7);
    // No frame runs between the two SetView calls, so the load for LB06 is still open when the
    // card is emptied.
    card.SetView("", 7);
    Frame(3);
    EXPECT_FALSE(portrait->GetNode()->ActiveSelf());
    EXPECT_EQ(portrait->GetSprite(), nullptr) << "a late answer landed on a card without hero";

    // A card destroyed while its picture loads takes nothing and breaks nothing.
    card.SetView("LB06", 7);
    // Destroyed before a frame can deliver the picture. The test still holds the portrait, so it
    // can be read afterwards.
    node->Destroy();
    Frame(3);
    EXPECT_EQ(portrait->GetSprite(), nullptr);
}

class ExtendListTest : public WidgetTest {
public:
    void SetUp() override {
        WidgetTest::SetUp();
        // The bind function below gives this id to every cell, so the item is added before the
        // grid is set up.
        AddItem("CUR1");
        node = Show("widgets/extend_grid");
        grid = node->Get<SrcollRectExtend>().get();
        // The first function turns a datum into its key and the second fills a cell. Keys are the
        // numbers as text, so GetItem("25") finds the cell of datum 25.
        grid->InitView(
            [](const std::any& datum) { return std::to_string(std::any_cast<int>(datum)); },
            [this](const std::any& datum, std::shared_ptr<Engine::Node> item) {
                ++binds;
                item->GetInChildren<AllItemView>(true)->Init("CUR1",
                                                             float(std::any_cast<int>(datum)));
                return item;
            });
    }
    // Each datum equals its index, so lists of different lengths share keys, which lets a test
    // follow one cell across a reload.
    void Data(int count) {
        std::vector<std::any> data;
        for (int i = 0; i < count; ++i) data.emplace_back(i);
        grid->DataSet(std::move(data));
    }
    // Moves the content directly, 166 units a row, and updates the window at once instead of
    // waiting for a frame.
    void ScrollRows(float rows) {
        auto content = grid->Target().Content();
        content->SetAnchoredPosition({content->AnchoredPosition().x, rows * 166});
        grid->UpdateView(false);
    }
    std::shared_ptr<Engine::Node> node;
    SrcollRectExtend* grid = nullptr;
    int binds = 0;
};

TEST_F(ExtendListTest, OnlyTheWindowHasCellsAndTheSameKeysGetTheirCellsBack) {
    Data(100);
    EXPECT_EQ(grid->Columns(), 5);
    // 600 high with rows 166 apart: rows 0 to 3 show, the fourth in part, and one more.
    EXPECT_EQ(grid->CurrentWindow(), (Window{0, 25}));
    EXPECT_EQ(grid->GetAllItemActiving().size(), 25u);
    // Scrolled by 2.4 rows the view ends just inside row 6 (cells 30 to 34).
    ScrollRows(2.4f);
    EXPECT_EQ(grid->CurrentWindow(), (Window{5, 35}));
    // Offset 398.4 plus 600 ends at 998.4, just past row 6 at 996. Rows 1 to 6 are built, 6 * 5 =
    // 30 cells.
    EXPECT_EQ(grid->GetAllItemActiving().size(), 30u);
    EXPECT_EQ(grid->GetItem("25")->GetInChildren<AllItemView>()->Number(), 25);
    // Key 7 lies in the window 5 to 35 and also exists among the 12 data that follow, so its cell
    // has to survive the reload.
    const auto kept = grid->GetItem("7");
    Data(12);
    EXPECT_EQ(grid->GetItem("7"), kept) << "re-bound, not re-made";
    int holders = 0;
    for (const auto& child : grid->Target().ContentNode()->Children())
        if (child->Name() == "holderTemplate" && child->ActiveSelf()) ++holders;
    EXPECT_EQ(holders, 12) << "extra holders are hidden";
}

TEST_F(ExtendListTest, AWindowPinnedToItsStartStillGrowsAtItsEnd) {
    grid->forceShowFromFirst = true;
    Data(100);
    // The window is 0 to 25 with its end left out, so 25 is the first key without a cell.
    EXPECT_EQ(grid->GetItem("25"), nullptr);
    ScrollRows(2.4f);
    // Only the end moves, from 25 to 35. A check that compared starts alone would miss this change
    // and leave the new rows empty.
    EXPECT_EQ(grid->CurrentWindow(), (Window{0, 35}));
    ASSERT_NE(grid->GetItem("25"), nullptr) << "the cells past the old end are built";
    EXPECT_TRUE(grid->GetItem("25")->ActiveInHierarchy());
    const int before = binds;
    // The offset has not moved since the last update, so the window is the same and no cell may be
    // bound again.
    grid->UpdateView(false);
    EXPECT_EQ(binds, before) << "an unchanged window touches nothing";
}

}  // namespace
}  // namespace Velkar::Testing
