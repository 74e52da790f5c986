/*
 * Checks how rects follow from anchors, pivots, scale and layout components, against numbers
 * worked out by hand. The plain tests build a small tree and read WorldRect straight away, while
 * the fixture tests hang a tree from a canvas and call Frame before they read, since scaling and
 * layout are applied there. FitGrid is tested alone as a plain function. World y grows upwards: a
 * rect's y is its bottom edge, so children stacked from the top have falling y values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/layout/layout_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace Velkar::Engine {
namespace {

using Testing::UiTest;

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

// Size is the parent's size times the anchor span, plus sizeDelta; the rect's pivot then lands on
// the anchor point plus the position. Top-left row: anchor (0, 2000) moved by (20, -30) gives (20,
// 1970), and with the pivot on top of a rect 100 high, y is 1870.
TEST(RectTransform, PlacesByAnchorsPivotPositionAndSize) {
    struct Case {
        const char* what;
        // Where the anchors differ, sizeDelta is added to the span between them. The row with
        // insets spans 1000 x 2000, so (-40, -60) leaves 960 x 1940 about (500, 1000), which puts
        // the corner at (20, 30).
        glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect expected;
    };
    // Parent: 1000 x 2000 at the origin.
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {400, 950, 200, 100}},
        {"top-left corner, pivot top-left",
         {0, 1},
         {0, 1},
         {0, 1},
         {20, -30},
         {200, 100},
         {20, 1870, 200, 100}},
        {"bottom-right, pivot centre",
         {1, 0},
         {1, 0},
         {0.5f, 0.5f},
         {-100, 50},
         {200, 100},
         {800, 0, 200, 100}},
        {"stretched with insets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -60},
         {20, 30, 960, 1940}},
        {"top band", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 180}, {0, 1820, 1000, 180}},
        {"right half, shifted", {0.5f, 0}, {1, 1}, {0, 0}, {10, 0}, {0, 0}, {510, 0, 500, 2000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto parent = MakeUiNode("parent", {1000, 2000});
        // The expected rects need the parent to run from (0, 0) to (1000, 2000), so its pivot goes
        // to its lower left corner.
        parent->Get<RectTransform>()->SetPivot({0, 0});
        auto child = parent->AddChild(MakeUiNode("child"));
        auto rect = child->Get<RectTransform>();
        rect->SetAnchors(c.anchorMin, c.anchorMax);
        rect->SetPivot(c.pivot);
        rect->SetAnchoredPosition(c.position);
        rect->SetSizeDelta(c.sizeDelta);
        ExpectRect(rect->WorldRect(), c.expected);
    }
}

// Unscaled, the child is 400 x 200 about (500, 500). Half scale holds that pivot still, so it
// covers x 400..600 and y 450..550.
TEST(RectTransform, ScaleShrinksAboutThePivotAndPassesDown) {
    auto parent = MakeUiNode("parent", {1000, 1000});
    parent->Get<RectTransform>()->SetPivot({0, 0});
    auto child = parent->AddChild(MakeUiNode("child", {400, 200}));
    auto grandchild = child->AddChild(MakeUiNode("grandchild"));
    grandchild->Get<RectTransform>()->Stretch();
    child->SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(child->Get<RectTransform>()->WorldRect(), {400, 450, 200, 100});
    ExpectRect(grandchild->Get<RectTransform>()->WorldRect(), {400, 450, 200, 100});
    // Size stays in the node's own units, before scale. The 0.5 comes from the child above, as the
    // grandchild sets no scale itself.
    EXPECT_EQ(grandchild->Get<RectTransform>()->Size(), glm::vec2(400, 200));
    EXPECT_EQ(grandchild->Get<RectTransform>()->WorldScale(), glm::vec2(0.5f));
}

// Version lets a caller see that a rect has changed without comparing rects. The test asks only
// whether two readings are equal or differ, never by how much.
TEST(RectTransform, RecomputesOnlyAfterAChangeItDependsOn) {
    auto parent = MakeUiNode("parent", {1000, 1000});
    auto child = parent->AddChild(MakeUiNode("child", {100, 100}));
    auto sibling = parent->AddChild(MakeUiNode("sibling", {100, 100}));
    auto rect = child->Get<RectTransform>();
    const auto first = rect->Version();
    EXPECT_EQ(rect->Version(), first);
    sibling->Get<RectTransform>()->SetAnchoredPosition({50, 0});
    EXPECT_EQ(rect->Version(), first) << "a sibling's move leaves it alone";
    parent->Get<RectTransform>()->SetSizeDelta({800, 1000});
    EXPECT_NE(rect->Version(), first) << "its parent's change reaches it";
    const auto second = rect->Version();
    rect->SetAnchoredPosition({0, 0});
    EXPECT_EQ(rect->Version(), second) << "setting the same value is no change";
    child->SetLocalScale({2, 2, 1});
    EXPECT_NE(rect->Version(), second);
}

TEST(RectTransform, OffsetsAndSizeRoundTrip) {
    auto parent = MakeUiNode("parent", {1000, 500});
    auto rect = parent->AddChild(MakeUiNode("child"))->Get<RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    // Offsets run from the anchor corners, min from the lower left and max from the upper right,
    // so a negative max points inwards. In 1000 x 500 that leaves 1000 - 10 - 30 = 960 by 500 - 20
    // - 40 = 440.
    rect->SetOffsets({10, 20}, {-30, -40});
    EXPECT_EQ(rect->Size(), glm::vec2(960, 440));
    EXPECT_EQ(rect->OffsetMin(), glm::vec2(10, 20));
    EXPECT_EQ(rect->OffsetMax(), glm::vec2(-30, -40));
    // SetSize takes the final size whatever the anchors span. As a sizeDelta, the same numbers
    // would give 1500 x 600 here.
    rect->SetSize({500, 100});
    EXPECT_EQ(rect->Size(), glm::vec2(500, 100));
}

TEST_F(UiTest, CanvasScalesToEveryScreenShape) {
    struct Case {
        glm::ivec2 screen;
        CanvasScaleMode mode;
        float match;
        glm::vec2 canvasSize;
    };
    const Case cases[] = {
        {{1080, 1920}, CanvasScaleMode::Expand, 0, {1080, 1920}},
        {{1080, 2400}, CanvasScaleMode::Expand, 0, {1080, 2400}},
        {{1536, 2048}, CanvasScaleMode::Expand, 0, {1440, 1920}},
        {{540, 960}, CanvasScaleMode::Expand, 0, {1080, 1920}},
        {{1536, 2048}, CanvasScaleMode::MatchWidthOrHeight, 0, {1080, 1440}},
        {{1536, 2048}, CanvasScaleMode::MatchWidthOrHeight, 1, {1440, 1920}},
        {{1536, 2048}, CanvasScaleMode::ConstantPixelSize, 0, {1536, 2048}},
    };
    auto node = AddCanvas();
    auto canvas = node->Get<Canvas>();
    // One canvas goes through all the rows, so each row also checks that the next Frame picks up a
    // new screen size and mode.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        ui.SetScreenSize(c.screen);
        canvas->scaleMode = c.mode;
        canvas->match = c.match;
        Frame();
        const glm::vec2 size = node->Get<RectTransform>()->Size();
        EXPECT_NEAR(size.x, c.canvasSize.x, 0.5f);
        EXPECT_NEAR(size.y, c.canvasSize.y, 0.5f);
    }
}

TEST_F(UiTest, SafeAreaKeepsAPanelClearOfTheNotch) {
    ui.SetScreenSize({1080, 2400});
    // Leaves 90 free at the bottom and 132 at the top, so the height is 2400 - 222 = 2178. Pixels
    // and canvas units are the same at this screen size.
    ui.SetSafeArea({0, 90, 1080, 2400 - 90 - 132});
    auto canvas = AddCanvas();
    auto safe = canvas->AddChild(MakeUiNode("safe"));
    safe->Add<SafeArea>();
    Frame();
    ExpectRect(safe->Get<RectTransform>()->WorldRect(), {0, 90, 1080, 2178});
}

TEST_F(UiTest, ColumnStacksChildrenFromTheTopWithGapPaddingAndFlexibleRoom) {
    auto canvas = AddCanvas();
    auto column = canvas->AddChild(MakeUiNode("column", {600, 1000}));
    auto layout = column->Add<LinearLayout>(1);
    layout->padding = {20, 20, 30, 30};
    layout->spacing = {0, 10};
    // Widens each child to the column's inner width, 600 - 40 = 560, in place of its own 100.
    layout->expandCross = true;
    auto a = column->AddChild(MakeUiNode("a", {100, 200}));
    auto b = column->AddChild(MakeUiNode("b", {100, 100}));
    b->Add<LayoutItem>()->flexibleSize = {-1, 1};
    auto c = column->AddChild(MakeUiNode("c", {100, 50}));
    auto hidden = column->AddChild(MakeUiNode("hidden", {100, 500}));
    // An inactive child takes neither room nor a gap, which is why two gaps are counted below and
    // not three.
    hidden->SetActive(false);
    Frame();
    // Column is centred on the canvas: x 240..840, y 460..1460.
    ExpectRect(a->Get<RectTransform>()->WorldRect(), {260, 1230, 560, 200});
    // 1000 - 60 padding - 20 gaps - 350 preferred = 570 spare, all to the flexible child.
    ExpectRect(b->Get<RectTransform>()->WorldRect(), {260, 550, 560, 670});
    ExpectRect(c->Get<RectTransform>()->WorldRect(), {260, 490, 560, 50});

    hidden->SetActive(true);
    Frame();
    // With the fourth child shown, 1000 - 60 padding - 30 gaps - 850 preferred leaves 60 spare on
    // top of the 100.
    EXPECT_FLOAT_EQ(b->Get<RectTransform>()->Size().y, 100 + 60) << "shown: the spare room shrinks";
}

TEST_F(UiTest, RowShrinksTowardsMinimumsWhenShortOfRoom) {
    auto canvas = AddCanvas();
    auto row = canvas->AddChild(MakeUiNode("row", {500, 100}));
    row->Add<LinearLayout>(0)->alignment = ChildAlignment::MiddleCentre;
    auto a = row->AddChild(MakeUiNode("a", {400, 80}));
    a->Add<LayoutItem>()->minSize = {200, -1};
    auto b = row->AddChild(MakeUiNode("b", {400, 80}));
    b->Add<LayoutItem>()->minSize = {200, -1};
    Frame();
    // 500 between minimums 400 and preferences 800: each gets a quarter of the way.
    EXPECT_FLOAT_EQ(a->Get<RectTransform>()->Size().x, 250);
    EXPECT_FLOAT_EQ(b->Get<RectTransform>()->WorldRect().x,
                    a->Get<RectTransform>()->WorldRect().Right());
    // The child keeps its height of 80 in a row of 100, so centring leaves 10 below it.
    EXPECT_FLOAT_EQ(a->Get<RectTransform>()->WorldRect().y,
                    row->Get<RectTransform>()->WorldRect().y + 10)
        << "centred across";
}

TEST_F(UiTest, GridWrapsCellsAndAlignsTheBlock) {
    auto canvas = AddCanvas();
    auto gridNode = canvas->AddChild(MakeUiNode("grid", {1000, 800}));
    auto grid = gridNode->Add<GridLayout>();
    grid->cellSize = {200, 200};
    grid->spacing = {20, 20};
    grid->alignment = ChildAlignment::UpperCentre;
    std::vector<std::shared_ptr<Node>> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(gridNode->AddChild(MakeUiNode("cell")));
    Frame();
    // 4 columns fit in 1000 (4 x 200 + 3 x 20 = 860): the block is centred, 70 in.
    const Rect grid0 = gridNode->Get<RectTransform>()->WorldRect();
    ExpectRect(cells[0]->Get<RectTransform>()->WorldRect(),
               {grid0.x + 70, grid0.Top() - 200, 200, 200});
    ExpectRect(cells[4]->Get<RectTransform>()->WorldRect(),
               {grid0.x + 70, grid0.Top() - 420, 200, 200});
    // Axis 1 is the height: at 1000 wide, five cells need two rows, 2 x 200 + 20.
    EXPECT_FLOAT_EQ(grid->Measure(1, 1000).preferred, 420);

    grid->columns = 2;
    // Marks the grid for layout, so that the next Frame places the cells by the new column count.
    grid->SetDirty();
    Frame();
    EXPECT_FLOAT_EQ(cells[2]->Get<RectTransform>()->WorldRect().y, grid0.Top() - 420);

    // Three columns: a last row of two stands half a cell in, under the middle of the row above.
    grid->columns = 3;
    // A row of three is 640 wide and a row of two 420, so the last row starts (640 - 420) / 2 =
    // 110 in. Its second cell stands one step of 220 further, at 330.
    grid->centreLastRow = true;
    grid->SetDirty();
    Frame();
    const float left = grid0.x + (1000 - 640) / 2.0f;
    EXPECT_FLOAT_EQ(cells[0]->Get<RectTransform>()->WorldRect().x, left);
    EXPECT_FLOAT_EQ(cells[3]->Get<RectTransform>()->WorldRect().x, left + 110);
    EXPECT_FLOAT_EQ(cells[4]->Get<RectTransform>()->WorldRect().x, left + 330);
    // A full last row is left where it is.
    cells[4]->SetActive(false);
    // With cells[4] off and these two added, six cells take part. The second row is full and the
    // shift of 110 must go.
    cells.push_back(gridNode->AddChild(MakeUiNode("cell")));
    cells.push_back(gridNode->AddChild(MakeUiNode("cell")));
    grid->SetDirty();
    Frame();
    EXPECT_FLOAT_EQ(cells[3]->Get<RectTransform>()->WorldRect().x, left);
}

// Columns are as many smallest cells as fit, then the cell grows to share the width, up to the
// largest. At 980 wide two fit, since 2 x 420 + 24 = 864 and three need 1308, and each gets (980 -
// 24) / 2 = 478. Rows are the fewer of those needed and those that fit, and share the height in
// the same way.
TEST(FitGrid, FillsTheWidthAndAWholeNumberOfRowsBetweenItsSmallestAndLargestCell) {
    struct Case {
        glm::vec2 inner;
        int count;
        // Zero lets the width decide the number of columns; any other value in the table fixes it.
        int columns;
        int fitColumns;
        glm::vec2 cell;
    };
    const glm::vec2 gap{24, 24};
    const glm::vec2 smallest{420, 350};
    const glm::vec2 largest{480, 500};
    for (const Case& c : {
             // A phone: two columns, and three rows squeezed to fill the height.
             Case{{980, 1154}, 6, 0, 2, {478, (1154.0f - 48) / 3}},
             // A tablet is wider: three columns, and two rows at their largest.
             Case{{1340, 1154}, 6, 0, 3, {(1340.0f - 48) / 3, 500}},
             // A taller phone holds three rows at their largest.
             Case{{980, 1634}, 6, 0, 2, {478, 500}},
             // More rows than fit: as many as fit fill the height, the rest scroll.
             Case{{980, 1154}, 12, 0, 2, {478, (1154.0f - 48) / 3}},
             Case{{980, 800}, 12, 0, 2, {478, (800.0f - 24) / 2}},
             // Fixed columns share the width only up to the largest cell.
             Case{{1340, 1154}, 6, 2, 2, {480, (1154.0f - 48) / 3}},
             // Too small for one smallest cell: the width fits the room, the height stays.
             Case{{300, 200}, 1, 0, 1, {300, 350}},
             // No cells at all.
             Case{{980, 1154}, 0, 0, 2, {478, 500}},
         }) {
        const GridFit fit = FitGrid(c.inner, gap, smallest, largest, c.count, c.columns);
        EXPECT_EQ(fit.columns, c.fitColumns) << c.inner.x << "x" << c.inner.y << " " << c.count;
        EXPECT_FLOAT_EQ(fit.cell.x, c.cell.x) << c.inner.x << "x" << c.inner.y << " " << c.count;
        EXPECT_FLOAT_EQ(fit.cell.y, c.cell.y) << c.inner.x << "x" << c.inner.y << " " << c.count;
    }
}

// The rows are fitted to the frame's height and not to the content's, because the content's height
// is itself set from the grid.
TEST_F(UiTest, AGridFittingItsFrameEndsItsLastWholeRowAtTheFramesFoot) {
    // A list as a scroll view makes it: a frame, and content as wide as the frame that grows
    // with its grid.
    auto canvas = AddCanvas();
    auto frame = canvas->AddChild(MakeUiNode("frame", {1000, 800}));
    auto gridNode = frame->AddChild(MakeUiNode("grid"));
    const auto content = gridNode->Get<RectTransform>();
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    gridNode->Add<SizeFitter>()->vertical = FitMode::PreferredSize;
    auto grid = gridNode->Add<GridLayout>();
    grid->cellSize = {400, 300};
    grid->spacing = {20, 20};
    std::vector<std::shared_ptr<Node>> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(gridNode->AddChild(MakeUiNode("cell")));
    // Captures the vector by reference, so cells added later in the test can be looked up too.
    const auto rectOf = [&cells](int i) { return cells[i]->Get<RectTransform>()->WorldRect(); };
    Frame();
    const Rect box = frame->Get<RectTransform>()->WorldRect();
    // At its one cell the grid leaves 160 of 1000 bare and cuts its third row at the foot.
    EXPECT_FLOAT_EQ(rectOf(1).x + rectOf(1).width, box.x + 820);
    // The third row runs from 640 to 940 below the top of a frame 800 high, so the foot cuts
    // through it.
    EXPECT_LT(rectOf(4).y, box.y);
    EXPECT_GT(rectOf(4).Top(), box.y);

    // Gives the grid a range, from this size up to cellSize, in place of one fixed cell.
    grid->minCellSize = {300, 200};
    MarkLayoutDirty(*gridNode);
    Frame();
    // Three columns of 320 fill 1000; three rows of (800 - 40) / 3 fill 800.
    float row = (800.0f - 40) / 3;
    ExpectRect(rectOf(0), {box.x, box.Top() - row, 320, row});
    ExpectRect(rectOf(5), {box.x + 680, box.Top() - 2 * row - 20, 320, row});
    ExpectRect(rectOf(6), {box.x, box.y, 320, row});
    EXPECT_FLOAT_EQ(content->Size().y, 800);

    // A fourth row's worth of cells past what fits: the rows keep their height and scroll.
    for (int i = 0; i < 3; ++i) cells.push_back(gridNode->AddChild(MakeUiNode("cell")));
    Frame();
    // Ten cells need four rows, but three are still what fits, so the row height holds and the
    // content outgrows the frame.
    EXPECT_FLOAT_EQ(rectOf(9).height, row);
    EXPECT_FLOAT_EQ(content->Size().y, 4 * row + 3 * 20);

    // A shorter frame of the same width refits its rows: three of (700 - 40) / 3.
    frame->Get<RectTransform>()->SetSizeDelta({1000, 700});
    // Nothing is marked dirty by hand here: the change of the frame's size has to reach the grid
    // inside it.
    Frame();
    row = (700.0f - 40) / 3;
    EXPECT_FLOAT_EQ(rectOf(9).height, row);
    EXPECT_FLOAT_EQ(content->Size().y, 4 * row + 3 * 20);
}

TEST_F(UiTest, FitterGrowsContentWithItsListAndLayoutsRunOnlyWhenChanged) {
    auto canvas = AddCanvas();
    auto content = canvas->AddChild(MakeUiNode("content", {800, 0}));
    // Anchored and pivoted at the top, the content keeps its upper edge in place and grows
    // downwards.
    content->Get<RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
    content->Get<RectTransform>()->SetPivot({0.5f, 1});
    content->Add<LinearLayout>(1)->spacing = {0, 10};
    content->Add<SizeFitter>()->vertical = FitMode::PreferredSize;
    for (int i = 0; i < 3; ++i) content->AddChild(MakeUiNode("row", {800, 150}));
    Frame();
    EXPECT_FLOAT_EQ(content->Get<RectTransform>()->Size().y, 3 * 150 + 2 * 10);

    // Watches the last row, which would move if any row above it were laid out differently.
    const auto last = content->Child(2)->Get<RectTransform>();
    const auto version = last->Version();
    Frame(3);
    EXPECT_EQ(last->Version(), version) << "nothing changed, nothing recomputed";

    content->AddChild(MakeUiNode("row", {800, 150}));
    Frame();
    EXPECT_FLOAT_EQ(content->Get<RectTransform>()->Size().y, 4 * 150 + 3 * 10);
    // A child's new size must reach both the column and the fitter without a call to mark them:
    // 300 + 450 + 30 = 780.
    content->Child(0)->Get<RectTransform>()->SetSizeDelta({800, 300});
    Frame();
    EXPECT_FLOAT_EQ(content->Get<RectTransform>()->Size().y, 300 + 3 * 150 + 3 * 10);
}

}  // namespace
}  // namespace Velkar::Engine
