// The pooled container filler, the recycling list on a grid and the recycling grid.
#include <gtest/gtest.h>

#include <any>

#include "engine/scene/node.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/layout_group.h"
#include "tests/widgets/widget_fixture.h"
#include "widgets/lists/container_utilities.h"
#include "widgets/lists/grid_layout_recycling_scroller.h"
#include "widgets/lists/pool.h"
#include "widgets/lists/recycling_list_view.h"
#include "widgets/lists/scroll_rect_util.h"

namespace Velkar::Testing {
namespace {

// Counts the starts of an entry animation and the index it was given.
class CountingAnimation : public ContainerAnimation {
public:
    VELKAR_CLONE(CountingAnimation)
    void StartAnimation(int index) override { starts.push_back(index); }
    std::vector<int> starts;
};

class ContainerUtilitiesTest : public WidgetTest {
public:
    ContainerUtilitiesTest() {
        Show("widgets/price_item");  // makes the canvas
        container = Engine::MakeUiNode("container", {600, 100});
        canvas->AddChild(container);
        prefab = Engine::MakeUiNode("prefab", {50, 50});
        container->AddChild(prefab);
        Frame();
    }

    std::vector<std::shared_ptr<Engine::Node>> Shown() const {
        std::vector<std::shared_ptr<Engine::Node>> shown;
        for (const auto& view : pool)
            if (view->ActiveSelf()) shown.push_back(view);
        return shown;
    }

    std::shared_ptr<Engine::Node> container;
    std::shared_ptr<Engine::Node> prefab;
    std::vector<std::shared_ptr<Engine::Node>> pool;
};

TEST_F(ContainerUtilitiesTest, ReusesGrowsAndHides) {
    auto fill = [&](std::vector<std::string> data) {
        ContainerUtilities::UpdateContainer<Engine::Node, std::string>(
            pool, prefab, *container, data,
            [](Engine::Node& view, const std::string& datum) { view.SetName(datum); });
    };
    fill({"a", "b", "c", "d", "e"});
    const auto first = pool;
    fill({"x", "y", "z"});
    ASSERT_EQ(pool.size(), 5u);
    EXPECT_EQ(pool[0], first[0]);
    EXPECT_EQ(Shown().size(), 3u);
    EXPECT_FALSE(pool[3]->ActiveSelf());
    EXPECT_FALSE(prefab->ActiveSelf());
    fill({"1", "2", "3", "4", "5", "6", "7"});
    ASSERT_EQ(pool.size(), 7u);
    EXPECT_EQ(pool[6]->Parent(), container.get());
    // The shown views are the last children, in data order, after anything added later.
    container->AddChild(Engine::MakeUiNode("header", {10, 10}));
    fill({"p", "q"});
    const auto& children = container->Children();
    EXPECT_EQ(children[children.size() - 2]->Name(), "p");
    EXPECT_EQ(children.back()->Name(), "q");
    fill({});
    EXPECT_TRUE(Shown().empty());
}

TEST_F(ContainerUtilitiesTest, FilterIndicesCountsAndAnimations) {
    std::vector<std::pair<int, int>> calls;
    const std::vector<int> data{0, 1, 2, 3, 4};
    ContainerUtilities::UpdateContainer<Engine::Node, int>(
        pool, prefab, *container, data,
        [&](Engine::Node&, const int& datum, int index) { calls.emplace_back(datum, index); },
        [](const int& datum) { return datum != 1 && datum != 3; });
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{0, 0}, {2, 1}, {4, 2}}));

    int called = 0;
    ContainerUtilities::UpdateContainer<Engine::Node>(pool, prefab, *container, 0,
                                                      [&](Engine::Node&, int) { ++called; });
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(Shown().empty());

    // Two active entry animations and a disabled one on the template.
    auto one = prefab->Add<CountingAnimation>();
    prefab->Add<CountingAnimation>();
    prefab->Add<CountingAnimation>()->SetEnabled(false);
    pool.clear();
    ContainerUtilities::UpdateContainer<Engine::Node>(pool, prefab, *container, 2, {}, true);
    Frame();
    const auto animations = pool[1]->GetAll<CountingAnimation>();
    ASSERT_EQ(animations.size(), 3u);
    EXPECT_EQ(animations[0]->starts, std::vector<int>{1});
    EXPECT_EQ(animations[1]->starts, std::vector<int>{1});
    EXPECT_TRUE(animations[2]->starts.empty());
    ContainerUtilities::UpdateContainer<Engine::Node>(pool, prefab, *container, 2, {}, false);
    EXPECT_EQ(pool[1]->GetAll<CountingAnimation>()[0]->starts.size(), 1u);
}

// A row type for the pool, marked as pooled.
class PooledRow : public PoolObject {
public:
    VELKAR_CLONE(PooledRow)
};

TEST_F(ContainerUtilitiesTest, APoolReusesHiddenRowsAndPutsConsumablesFirst) {
    auto equipment = Engine::MakeUiNode("EquipmentRow", {50, 50});
    container->AddChild(equipment);
    prefab->SetName("ConsumableRow");
    prefab->Add<PooledRow>();
    Pool<PooledRow> rows;
    rows.templateObject = prefab;
    rows.parent = container;
    rows.Init();
    bool isNew = false;
    auto first = rows.GetFreeUnit(isNew);
    EXPECT_TRUE(isNew);
    EXPECT_FALSE(first->GetNode()->ActiveSelf()) << "the caller shows it";
    EXPECT_LT(first->GetNode()->SiblingIndex(), equipment->SiblingIndex());
    first->GetNode()->SetActive(true);
    auto second = rows.GetFreeUnit(isNew);
    EXPECT_TRUE(isNew);
    EXPECT_NE(second, first);
    rows.FreeAll();
    EXPECT_EQ(rows.GetFreeUnit(isNew), first) << "hidden rows are used again, in order";
    EXPECT_FALSE(isNew);
    EXPECT_EQ(rows.List().size(), 2u);
}

TEST_F(ContainerUtilitiesTest, RowSpacingLetsAGivenNumberOfChildrenFillTheWidth) {
    // Four 100-wide children and half of a fifth in a 600-wide parent, padded by 10 and 10.
    auto row = Engine::MakeUiNode("row", {600, 100});
    container->AddChild(row);
    auto layout = row->Add<Engine::LinearLayout>(0);
    layout->padding.left = layout->padding.right = 10;
    for (int i = 0; i < 6; ++i) row->AddChild(Engine::MakeUiNode("child", {100, 100}));
    ContainerUtilities::FixSpacingLayoutGroup(layout.get(), 4, true);
    EXPECT_FLOAT_EQ(layout->spacing.x, (600 - 20 - 450) / 4.0f);
    ContainerUtilities::FixSpacingLayoutGroup(layout.get(), 6, false);
    EXPECT_FLOAT_EQ(layout->spacing.x, 0) << "more than fits spaces nothing";
}

// A recycling list 500 x 700 on a grid of 100 x 100 cells, 10 apart across and 20 down, with 30
// of padding above and below the rows and 4 at the sides: four columns (4 x 100 + 3 x 10 = 430
// of 492), their block starting at 4 + (492 - 430) / 2 = 35, rows every 120 from 30 down.
class GridListTest : public WidgetTest, public RecyclingListView::Delegate {
public:
    GridListTest() {
        node = layouts.LoadString(R"(
<Box>
  <ScrollView name="list" controller="RecyclingListView" anchor="stretch" scrollbar="false"
              direction="vertical" layout="grid" cell="100,100" gap="10,20"
              align="upper-centre" padding="4,30,4,30"/>
  <Box name="cell" template="true" width="100" height="100"/>
</Box>)",
                                  "grid_list");
        Canvas().AddChild(node);
        auto rect = node->Get<Engine::RectTransform>();
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetSizeDelta({500, 700});
        list = node->FindDeep("list")->Get<RecyclingListView>().get();
        list->delegate = this;
        list->extraRows = 1;
        Frame();
    }

    int NumberOfCells(RecyclingListView&) override { return count; }
    // A cell is named after its number.
    std::shared_ptr<Engine::Node> CellView(RecyclingListView& from, int dataIndex) override {
        auto view = from.GetCellView(node->FindDeep("cell"));
        view->SetName(std::to_string(dataIndex));
        return view;
    }

    Engine::Node& Content() { return *node->FindDeep("list")->Require("content"); }
    // The numbers of the cells built, in the order they stand in the content.
    std::vector<int> Built() {
        std::vector<int> numbers;
        for (const auto& child : Content().Children())
            if (child->ActiveSelf()) numbers.push_back(std::stoi(child->Name()));
        return numbers;
    }
    static std::vector<int> Run(int from, int to) {
        std::vector<int> numbers;
        for (int i = from; i <= to; ++i) numbers.push_back(i);
        return numbers;
    }
    float Offset() { return Content().Get<Engine::RectTransform>()->AnchoredPosition().y; }
    void ScrollTo(float offset) {
        ScrollRectUtil::ScrollToYPos(*node->FindDeep("list")->Get<Engine::ScrollView>(), offset);
        Frame();
    }
    // Where cell `dataIndex` stands, from the content's top left corner.
    glm::vec2 PlaceOf(int dataIndex) {
        const Engine::Rect content = ui.ScreenRectOf(*Content().Get<Engine::RectTransform>());
        const Engine::Rect cell =
            ui.ScreenRectOf(*list->GetCellViewAtDataIndex(dataIndex)->Get<Engine::RectTransform>());
        // The screen's rectangles run up from their bottom edge.
        return {cell.x - content.x, content.y + content.height - cell.y - cell.height};
    }

    std::shared_ptr<Engine::Node> node;
    RecyclingListView* list = nullptr;
    int count = 0;
};

// The rows that reach into the view, and one past each edge, are built, as whole rows in the
// order of their cells, and stand where the grid puts them, wherever the list is scrolled.
TEST_F(GridListTest, BuildsWholeRowsInSightAndOnePastEachEdgeWhereTheGridPlacesThem) {
    count = 100;
    list->ReloadDataInPlace();
    Frame();
    // Rows at 30, 150, ..., 630 reach into the 700 of the view: six, and one more below.
    EXPECT_EQ(Built(), Run(0, 27));
    EXPECT_FLOAT_EQ(Content().Get<Engine::RectTransform>()->Size().y, 30 + 24 * 120 + 100 + 30);
    EXPECT_EQ(PlaceOf(0), glm::vec2(35, 30));
    EXPECT_EQ(PlaceOf(5), glm::vec2(145, 150));
    EXPECT_EQ(PlaceOf(27), glm::vec2(365, 750));
    // From 1000 to 1700: rows 8 (at 990) to 13 (at 1590), and rows 7 and 14 past the edges.
    ScrollTo(1000);
    EXPECT_EQ(Built(), Run(28, 59));
    EXPECT_EQ(PlaceOf(28), glm::vec2(35, 870));
    EXPECT_EQ(PlaceOf(59), glm::vec2(365, 1710));
    // The last rows: the view ends with the content, at 3040.
    ScrollTo(3040 - 700);
    EXPECT_EQ(Built().back(), 99);
    EXPECT_EQ(PlaceOf(99), glm::vec2(365, 30 + 24 * 120));
}

// A reload in place keeps the offset in units whatever the new length, from a first load while
// the list is still empty; a reload to a normalized position goes there.
TEST_F(GridListTest, AReloadInPlaceKeepsTheOffsetWhateverTheLength) {
    list->ReloadDataInPlace();
    Frame();
    EXPECT_TRUE(Built().empty());
    EXPECT_FLOAT_EQ(Content().Get<Engine::RectTransform>()->Size().y, 30 + 30)
        << "an empty grid keeps its padding";
    count = 100;
    list->ReloadDataInPlace();
    Frame();
    EXPECT_FLOAT_EQ(Offset(), 0);
    EXPECT_EQ(Built(), Run(0, 27));
    ScrollTo(1000);
    // Twice as many cells: the same 1000 down, where a normalized position would have moved to
    // 1000 / (3040 - 700) of the new range.
    count = 200;
    list->ReloadDataInPlace();
    Frame();
    EXPECT_FLOAT_EQ(Offset(), 1000);
    EXPECT_EQ(Built(), Run(28, 59));
    list->ReloadData(1);
    Frame();
    EXPECT_FLOAT_EQ(Offset(), 30 + 49 * 120 + 100 + 30 - 700);
    EXPECT_EQ(Built().back(), 199);
}

// Writes each cell's number into its label.
class NumberCells : public IGridLayoutRecyclingScrollerDelegate {
public:
    void OnSetData(GridLayoutRecyclingScrollerCellView& view, const std::any& data) override {
        view.GetNode()->FindDeep("txtCell")->Get<Engine::Label>()->SetText(
            std::to_string(std::any_cast<int>(data)));
        ++bound;
    }
    void OnRefreshData(GridLayoutRecyclingScrollerCellView&, const std::any&) override {
        ++refreshed;
    }
    int bound = 0;
    int refreshed = 0;
};

class GridTest : public WidgetTest {
public:
    GridLayoutRecyclingScroller& MakeGrid(glm::vec2 size) {
        node = Show("widgets/grid_scroller");
        auto rect = node->Get<Engine::RectTransform>();
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetSizeDelta(size);
        auto& grid = *node->Get<GridLayoutRecyclingScroller>();
        grid.Delegate = &cells;
        Frame(2);
        return grid;
    }
    static std::vector<int> Numbers(int count) {
        std::vector<int> numbers;
        for (int i = 0; i < count; ++i) numbers.push_back(i);
        return numbers;
    }

    std::shared_ptr<Engine::Node> node;
    NumberCells cells;
};

TEST_F(GridTest, CellsAreScaledToFillTheWidth) {
    auto& grid = MakeGrid({1000, 1200});
    grid.leftPadding = 20;
    grid.rightPadding = 20;
    grid.spacing = 10;
    grid.ComputeSizes();
    EXPECT_NEAR(grid.CurrentHeightSize(), 245.33f, 0.01f);
    EXPECT_NEAR(grid.CurrentScale(), 1.2267f, 0.001f);
    EXPECT_EQ(grid.TargetLeft(), 37);
    EXPECT_EQ(grid.TargetRight(), 37);
    EXPECT_FLOAT_EQ(grid.TargetSpacing(), 44);
}

TEST_F(GridTest, RowsCellsAndLookups) {
    auto& grid = MakeGrid({1000, 1200});
    grid.ReloadData(0);
    grid.RefreshData();
    EXPECT_EQ(grid.Scroller().ActiveCellCount(), 0);
    EXPECT_EQ(grid.FindIndexOf([](const std::any&) { return true; }), -1);

    grid.SetData(Numbers(12));
    grid.ReloadData(0);
    ASSERT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.Scroller().ActiveCellCount(), 3);
    EXPECT_TRUE(grid.GetCellViewAtIndex(12 - 1)->GetNode()->ActiveSelf());
    EXPECT_FALSE(grid.GetCellViewAtIndex(13)->GetNode()->ActiveSelf());
    EXPECT_FALSE(grid.GetCellViewAtIndex(14)->GetNode()->ActiveSelf());
    auto* seventh = grid.GetCellViewAtIndex(7);
    ASSERT_NE(seventh, nullptr);
    EXPECT_EQ(seventh->GetNode()->FindDeep("txtCell")->Get<Engine::Label>()->Text(), "7");
    EXPECT_EQ(grid.FindIndexOf([](const std::any& d) { return std::any_cast<int>(d) == 9; }), 9);
    grid.RefreshData();
    EXPECT_EQ(cells.refreshed, 12);
}

TEST_F(GridTest, OnlyTheVisibleRowsAreBuiltWhateverTheCount) {
    auto& grid = MakeGrid({1000, 1200});
    grid.SetData(Numbers(100));
    grid.ReloadData(0);
    const int few = grid.Scroller().ActiveCellCount();
    grid.SetData(Numbers(10000));
    grid.ReloadData(0);
    EXPECT_EQ(grid.Scroller().ActiveCellCount(), few);
    EXPECT_LE(few, 7);

    grid.JumpToDataIndex(5000);
    EXPECT_NE(grid.GetCellViewAtIndex(5000), nullptr);
    EXPECT_EQ(grid.GetCellViewAtIndex(7), nullptr);  // scrolled out of the built rows
    EXPECT_EQ(
        grid.GetCellViewAtIndex(5000)->GetNode()->FindDeep("txtCell")->Get<Engine::Label>()->Text(),
        "5000");
    EXPECT_EQ(grid.Scroller().ActiveCellCount(), few);
}

}  // namespace
}  // namespace Velkar::Testing
