// The virtualised grid's window against what its layout shows, the lists with rows of several
// heights and the sideways row.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <ostream>
#include <string>

#include "engine/scene/node.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/layout_group.h"
#include "tests/widgets/widget_fixture.h"
#include "widgets/lists/extend_lists.h"

namespace Velkar::Testing {
namespace {

using Window = ExtendListBase::Window;

TEST(ExtendWindowRules, RowsOfSeveralHeightsAndARowOfCells) {
    // Rows 100, 200, 100, 100 high, each followed by 10.
    const std::vector<float> offsets{0, 110, 320, 430, 540};
    EXPECT_EQ(ExtendWindows::Rows(offsets, 0, 300), (Window{0, 2})) << "rows 0-1, and one more";
    EXPECT_EQ(ExtendWindows::Rows(offsets, 320, 150), (Window{2, 4}));
    EXPECT_EQ(ExtendWindows::Rows(offsets, 700, 300), (Window{0, 4})) << "nothing lies below";
    // Cells 160 wide, 16 apart, five in view.
    EXPECT_EQ(ExtendWindows::Horizontal(0, 160, 16, 5, 40), (Window{0, 6}));
    EXPECT_EQ(ExtendWindows::Horizontal(-176 * 10, 160, 16, 5, 40), (Window{9, 16}));
    EXPECT_EQ(ExtendWindows::Horizontal(-176 * 38, 160, 16, 5, 40), (Window{37, 39}));
}

// A grid shape: the width of its content (the view's less the scroll bar's lane) and the view's
// height, its cells (300 x 340, as the eggs and boxes panel has them), gap and padding, and the
// columns fixed by the layout (0: as many as fit).
struct GridShape {
    const char* name;
    glm::vec2 view;
    float gap;
    float padding;
    int columns;
};

void PrintTo(const GridShape& shape, std::ostream* out) {
    *out << shape.name;
}

class GridWindowTest : public WidgetTest, public ::testing::WithParamInterface<GridShape> {};

// Wherever the grid is scrolled, every cell the view shows even in part has its item: the
// window is checked against the holders the grid layout placed, not against its own sums.
TEST_P(GridWindowTest, EveryCellInSightHasItsItemWhereverTheGridIsScrolled) {
    const GridShape shape = GetParam();
    AddItem("CUR1");
    auto node = Show("widgets/extend_grid", shape.view);
    auto& list = *node->Get<SrcollRectExtend>();
    const float lane = shape.view.x - list.Target().Content()->Size().x;
    node->Get<Engine::RectTransform>()->SetSizeDelta(shape.view + glm::vec2(lane, 0));
    auto& grid = *list.Target().ContentNode()->Get<Engine::GridLayout>();
    grid.cellSize = {300, 340};
    grid.spacing = {shape.gap, shape.gap};
    grid.padding = Engine::Padding::All(shape.padding);
    grid.columns = shape.columns;
    list.InitView([](const std::any& datum) { return std::to_string(std::any_cast<int>(datum)); },
                  [](const std::any&, std::shared_ptr<Engine::Node> item) { return item; });
    // Six rows of three and one cell in a seventh.
    constexpr int kCount = 19;
    std::vector<std::any> data;
    for (int i = 0; i < kCount; ++i) data.emplace_back(i);
    list.DataSet(std::move(data));
    ASSERT_EQ(list.Columns(), 3) << "the columns the grid lays out";

    std::vector<Engine::Node*> holders;
    for (const auto& child : list.Target().ContentNode()->Children())
        if (child->Name() == "holderTemplate" && child->ActiveSelf())
            holders.push_back(child.get());
    ASSERT_EQ(holders.size(), std::size_t{kCount});

    const Engine::Rect view = node->Get<Engine::RectTransform>()->WorldRect();
    auto content = list.Target().Content();
    ASSERT_GT(content->Size().y, shape.view.y) << "seven rows are taller than any view here";
    const float range = content->Size().y - shape.view.y;
    // Steps that fall on row tops, inside gaps and in between, and the very end.
    for (float offset = 0;; offset = std::min(offset + 23, range)) {
        content->SetAnchoredPosition({content->AnchoredPosition().x, offset});
        list.UpdateView(false);
        Frame();
        int inSight = 0;
        for (int i = 0; i < kCount; ++i) {
            Engine::Node& holder = *holders[i];
            const Engine::Rect seen =
                holder.Get<Engine::RectTransform>()->WorldRect().Intersect(view);
            if (seen.Empty()) continue;
            ++inSight;
            const auto item = list.GetItem(std::to_string(i));
            EXPECT_TRUE(item && item->Parent() == &holder && item->ActiveInHierarchy())
                << "cell " << i << " shows " << seen.height << " high without its item at "
                << offset << " of " << range;
        }
        EXPECT_GT(inSight, 0) << "the view shows some cells at " << offset;
        if (offset >= range) break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, GridWindowTest,
    ::testing::Values(
        // Three columns fill the width exactly: 3 x 300 + 2 x 24.
        GridShape{"OneRowTall", {948, 340}, 24, 0, 0},
        GridShape{"OneRowAndABit", {948, 420}, 24, 0, 0},
        GridShape{"OneRowAndItsGap", {948, 364}, 24, 0, 0},
        GridShape{"SeveralRows", {948, 1100}, 24, 0, 0},
        GridShape{"OneRowTallWithoutGaps", {900, 340}, 0, 0, 0},
        GridShape{"ThreeRowsTallWithoutGaps", {900, 1020}, 0, 0, 0},
        GridShape{"OneRowTallInPadding", {988, 380}, 24, 20, 0},
        GridShape{"OneRowAndABitInPaddingWithFixedColumns", {1040, 450}, 24, 20, 3},
        GridShape{"SeveralRowsInPaddingWithoutGaps", {940, 1250}, 0, 20, 0}),
    [](const ::testing::TestParamInfo<GridShape>& info) { return std::string(info.param.name); });

class ExtendRowsTest : public WidgetTest {
public:
    // Every fifth datum is a heading.
    static std::string Kind(const std::any& datum) {
        return std::any_cast<int>(datum) % 5 == 0 ? "heading" : "entry";
    }
    std::vector<std::any> Data(int count) {
        std::vector<std::any> data;
        for (int i = 0; i < count; ++i) data.emplace_back(i);
        return data;
    }
    template <class List>
    void ScrollTo(List& list, glm::vec2 position) {
        list.Target().Content()->SetAnchoredPosition(position);
        list.UpdateView(false);
    }
    static std::string TextOf(const Engine::Node& item) {
        return item.FindDeep("rowText") ? item.FindDeep("rowText")->Get<Engine::Label>()->Text()
                                        : item.FindDeep("cellText")->Get<Engine::Label>()->Text();
    }
    ExtendListBase::CreateItem Fill() {
        return [this](const std::any& datum, std::shared_ptr<Engine::Node> item) {
            ++binds;
            const auto label =
                item->FindDeep("rowText") ? item->FindDeep("rowText") : item->FindDeep("cellText");
            label->Get<Engine::Label>()->SetText(std::to_string(std::any_cast<int>(datum)));
            return item;
        };
    }
    static std::string Key(const std::any& datum) {
        return std::to_string(std::any_cast<int>(datum));
    }
    int binds = 0;
};

TEST_F(ExtendRowsTest, RowsTakeTheirTemplatesHeightAndOnlyTheWindowIsBuilt) {
    auto node = Show("widgets/extend_rows", {900, 900});
    auto& list = *node->Get<VerticalLayoutMultiContentExtend>();
    list.InitView(Key, Kind, Fill());
    list.DataSet(Data(50));
    // A heading is 96 high, an entry 180, 12 between rows.
    ASSERT_EQ(list.RowOffsets().size(), 50u);
    EXPECT_FLOAT_EQ(list.RowOffsets()[1], 108);
    EXPECT_FLOAT_EQ(list.RowOffsets()[5], 108 + 4 * 192);
    EXPECT_FLOAT_EQ(list.RowOffsets()[6], 108 + 4 * 192 + 108);
    // 900 high: rows 0 to 5 start inside, and one more.
    EXPECT_EQ(list.CurrentWindow(), (Window{0, 6}));
    EXPECT_EQ(list.GetAllItemActiving().size(), 7u);
    const auto heading = list.GetItem("5");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->Name(), "heading");
    EXPECT_FLOAT_EQ(heading->Parent()->Get<Engine::RectTransform>()->Size().y, 96)
        << "its holder takes the heading's height";
    EXPECT_EQ(list.GetItem("4")->Name(), "entry");
    EXPECT_EQ(TextOf(*list.GetItem("4")), "4");

    // Scrolled to row 20's top: rows 21 to 25 start below it, with one more each side.
    ScrollTo(list, {0, list.RowOffsets()[20]});
    EXPECT_EQ(list.CurrentWindow(), (Window{20, 26}));
    EXPECT_EQ(list.GetAllItemActiving().size(), 7u) << "the rows that left were parked";
    EXPECT_FALSE(list.GetItem("4")->ActiveSelf());
    EXPECT_TRUE(list.GetItem("22")->ActiveInHierarchy());

    // The same keys get their items back after a refresh.
    const auto kept = list.GetItem("22");
    list.DataSet(Data(50));
    EXPECT_EQ(list.GetItem("22"), kept);
}

TEST_F(ExtendRowsTest, AListFilledBeforeItsLayoutGrowsItsWindowWithTheView) {
    auto node = Show("widgets/extend_rows", {900, 200});
    auto& list = *node->Get<VerticalLayoutMultiContentExtend>();
    list.InitView(Key, Kind, Fill());
    list.DataSet(Data(50));
    EXPECT_EQ(list.CurrentWindow(), (Window{0, 2}));
    node->Get<Engine::RectTransform>()->SetSizeDelta({900, 900});
    Frame(2);
    EXPECT_EQ(list.CurrentWindow(), (Window{0, 6}));
    EXPECT_TRUE(list.GetItem("6")->ActiveInHierarchy());
}

TEST_F(ExtendRowsTest, ATemplateIdThatNoTemplateHasIsASetUpError) {
    auto node = Show("widgets/extend_rows");
    auto& list = *node->Get<VerticalLayoutMultiContentExtend>();
    list.InitView(Key, [](const std::any&) { return std::string("banner"); }, Fill());
    EXPECT_THROW(list.DataSet(Data(3)), std::logic_error);
}

TEST_F(ExtendRowsTest, TheRowBuildsTheCellsInViewAndOneMoreEachSide) {
    auto node = Show("widgets/extend_row");
    auto& row = *node->Get<HorizontalExtend>();
    row.InitView(Key, Fill());
    row.DataSet(Data(40));
    EXPECT_EQ(row.Columns(), 5) << "900 / (160 + 16)";
    EXPECT_EQ(row.CurrentWindow(), (Window{0, 6}));
    EXPECT_EQ(row.GetAllItemActiving().size(), 7u);
    ScrollTo(row, {-176 * 10, 0});
    EXPECT_EQ(row.CurrentWindow(), (Window{9, 16}));
    EXPECT_EQ(row.GetAllItemActiving().size(), 8u);
    EXPECT_EQ(TextOf(*row.GetItem("16")), "16");
    EXPECT_FALSE(row.GetItem("3")->ActiveSelf());
    ScrollTo(row, {-176 * 38, 0});
    EXPECT_TRUE(row.GetItem("39")->ActiveInHierarchy()) << "the last cell is built at the end";
    row.DataSet(Data(10));
    int shown = 0;
    for (const auto& child : row.Target().ContentNode()->Children())
        if (child->Name() == "holderTemplate" && child->ActiveSelf()) ++shown;
    EXPECT_EQ(shown, 10) << "holders past the data are hidden";
}

}  // namespace
}  // namespace Velkar::Testing
