// The components that adapt screens to the display: the safe-area service and its panels, the
// scalers, the size and position fixers, the grey-out of locked pictures.
#include <gtest/gtest.h>

#include "engine/animation/animation_tags.h"
#include "engine/animation/particles/ui_particles.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/graphics/panel.h"
#include "engine/ui/layout/layout_group.h"
#include "screens/assets/internal_resource_manager.h"
#include "tests/widgets/widget_fixture.h"
#include "widgets/fitting/fitted_height.h"
#include "widgets/fitting/layout_fixers.h"
#include "widgets/fitting/safe_area.h"
#include "widgets/fitting/screen_fitting.h"
#include "widgets/lists/scroll_rect_util.h"

namespace Velkar::Testing {
namespace {

// Builds small node trees on a canvas, changes the display through the ui object and runs frames
// so that the components react. A component that works in its own update needs at least one frame
// between a change and its check.
class ScreenFittingTest : public WidgetTest {
protected:
    // A full-screen canvas in a loaded scene, so that components wake and run.
    Engine::Node& Root() {
        // Made on first use and then kept, so everything mounted in one test shares the same
        // canvas, and a test that mounts nothing pays for no scene.
        if (!root) {
            auto scene = scenes.CreateScene("fitting");
            root = Engine::MakeUiNode("root", {1080, 1920});
            root->Add<Engine::Canvas>();
            scene->Root()->AddChild(root);
        }
        return *root;
    }
    // Without a parent the node goes under the shared root. The caller and the tree both hold the
    // returned node.
    std::shared_ptr<Engine::Node> Mount(std::string name, glm::vec2 size,
                                        Engine::Node* parent = nullptr) {
        auto node = Engine::MakeUiNode(std::move(name), size);
        (parent ? *parent : Root()).AddChild(node);
        return node;
    }
    std::shared_ptr<Engine::Node> root;
};

// Follows one panel through its whole life with the service: registered on waking, stretched over
// a full display, pulled in when the safe area changes, and removed from the set when destroyed.
TEST_F(ScreenFittingTest, SafeAreaPanelsFollowTheDisplayWithinHalfASecond) {
    auto* service = SafeAreaManager::Instance();
    ASSERT_NE(service, nullptr) << "the service makes itself at start-up";
    EXPECT_EQ(service->GetNode()->Name(), SafeAreaManager::kNodeName);
    Frame();
    // The return value tells whether anything changed, so false here means that the first frame
    // had already taken the current area.
    EXPECT_FALSE(service->CheckSafeArea()) << "an unchanged safe area was applied at the start";

    auto panel = Mount("panel", {1080, 1920});
    panel->Add<Engine::Panel>();
    auto helper = panel->Add<SafeAreaHelper>();
    Frame();
    const auto rect = panel->Get<Engine::RectTransform>();
    EXPECT_EQ(rect->AnchorMin(), glm::vec2(0, 0));
    EXPECT_EQ(rect->AnchorMax(), glm::vec2(1, 1));
    ASSERT_GE(panel->Children().size(), 2u);
    EXPECT_EQ(panel->Children()[0]->Name(), "TopSafe") << "the bands lie behind the content";
    EXPECT_EQ(panel->Children()[1]->Name(), "BotSafe");
    // The panel's helper is already in this count, because it registered itself; registering it by
    // hand must not add a second entry.
    const std::size_t registered = service->RegisteredCount();
    service->Register(*helper);
    EXPECT_EQ(service->RegisteredCount(), registered) << "one set is kept once";

    // A notch of 96 pixels and a home bar of 132.
    ui.SetSafeArea({0, 132, 1080, 1920 - 96 - 132});
    // The service polls at an interval, so a change is seen late. One frame on top of the interval
    // makes sure a check has fallen inside the wait.
    loop.RunFor(SafeAreaManager::kCheckIntervalMs + Engine::Loop::kFrameMs);
    // The anchors are fractions of the screen height: 132 / 1920 = 0.06875 at the bottom and 1824
    // / 1920 = 0.95 at the top.
    EXPECT_FLOAT_EQ(rect->AnchorMin().y, 132.0f / 1920);
    EXPECT_FLOAT_EQ(rect->AnchorMax().y, (1920.0f - 96) / 1920);
    EXPECT_FLOAT_EQ(rect->AnchorMax().x, 1);
    // Anchors change at once but the size follows from layout, so layout is forced before reading
    // the height of 1692.
    ui.ForceLayout(Root());
    EXPECT_FLOAT_EQ(rect->Size().y, 1920 - 96 - 132);

    panel->Destroy();
    Frame();
    EXPECT_EQ(service->RegisteredCount(), registered - 1) << "a destroyed set leaves";

    // The band templates are loaded once, and again only after they were destroyed.
    const auto top = InternalResourceManager::loadTopArea();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(InternalResourceManager::loadTopArea(), top);
    top->Destroy();
    const auto again = InternalResourceManager::loadTopArea();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, top);
    EXPECT_FALSE(again->IsDestroyed());
    // An unknown path gives null and does not throw.
    EXPECT_EQ(InternalResourceManager::Load("SafeArea/Missing"), nullptr);
}

// Covers two scalers: one blends size and scale between shapes A and B by the screen's aspect, the
// other switches the canvas match between width and height.
TEST_F(ScreenFittingTest, ScalersFollowTheScreenShape) {
    auto node = Mount("scaled", {100, 100});
    auto scaler = node->Add<MyScreenScaler>();
    scaler->applySizeDelta = true;
    scaler->valueSizeDeltaA = {100, 200};
    scaler->valueSizeDeltaB = {300, 400};
    scaler->applyScale = true;
    scaler->valueScaleA = 1;
    scaler->valueScaleB = 0.5f;
    const auto rect = node->Get<Engine::RectTransform>();
    // The blend is linear in the aspect and clamped at A. For the tablet, 1536 / 2048 = 0.75 lies
    // (0.75 - 0.45) / (0.891 - 0.45) = 0.68 of the way from A to B, which gives a width of 100 +
    // 0.68 * 200 = 236 and a scale of 1 - 0.68 * 0.5 = 0.66.
    const struct {
        glm::ivec2 screen;
        glm::vec2 size;
        float scale;
    } shapes[] = {
        {{1080, 2400}, {100, 200}, 1},              // aspect 0.45: shape A
        {{1080, 3000}, {100, 200}, 1},              // narrower stays at A
        {{1968, 2208}, {300, 400}, 0.5f},           // shape B
        {{1536, 2048}, {235.96f, 335.96f}, 0.66f},  // a tablet, 68% of the way
    };
    for (const auto& shape : shapes) {
        ui.SetScreenSize(shape.screen);
        // Called directly, so the loop needs no frame between shapes.
        scaler->UpdateUI();
        EXPECT_NEAR(rect->SizeDelta().x, shape.size.x, 0.05f) << shape.screen.x;
        EXPECT_NEAR(rect->SizeDelta().y, shape.size.y, 0.05f) << shape.screen.x;
        EXPECT_NEAR(node->LocalScale().x, shape.scale, 0.005f) << shape.screen.x;
    }
    node->SetLocalScale({0.7f, 0.7f, 1});
    scaler->forceApplyScaleA = true;
    // Works the other way round from UpdateUI: the node's present scale is stored as the value for
    // shape A.
    scaler->TakeForcedValues();
    EXPECT_FLOAT_EQ(scaler->valueScaleA, 0.7f);
    EXPECT_FALSE(scaler->forceApplyScaleA) << "a force flag clears itself";

    // The canvas match, checked again every `updateTime` seconds.
    ui.SetScreenSize({1080, 1920});
    auto canvasNode = Mount("canvas", {1080, 1920});
    auto canvas = canvasNode->Add<Engine::Canvas>();
    canvas->scaleMode = Engine::CanvasScaleMode::MatchWidthOrHeight;
    auto matcher = canvasNode->Add<AutoScreenScaler>();
    matcher->isUpdateRealTime = true;
    matcher->updateTime = 1;
    Frame();
    EXPECT_FLOAT_EQ(canvas->match, 0) << "a tall phone follows the width";
    ui.SetScreenSize({1536, 2048});
    // Half of the one-second interval, so the old match must still stand; the next 600 ms carry it
    // past the second.
    loop.RunFor(500);
    EXPECT_FLOAT_EQ(canvas->match, 0) << "not yet time to look again";
    loop.RunFor(600);
    EXPECT_FLOAT_EQ(canvas->match, 1) << "a tablet follows the height";
    canvas->scaleMode = Engine::CanvasScaleMode::Expand;
    canvas->match = 0.3f;
    // Under Expand the match has no say, so the matcher must keep its hands off a value set by
    // someone else.
    matcher->UpdateMatch();
    EXPECT_FLOAT_EQ(canvas->match, 0.3f) << "another scale mode is left alone";
}

// The watcher compares the screen size from frame to frame and raises one signal per change.
// ScaleWithScreenSize shows the effect on a node: full size at 1080 by 1920, 0.9 on the narrower
// display.
TEST_F(ScreenFittingTest, TheResolutionWatcherTellsListenersOfEachChange) {
    auto watcher = Mount("watcher", {10, 10});
    watcher->Add<ResolutionManager>();
    auto shrunk = Mount("shrunk", {10, 10});
    shrunk->Add<ScaleWithScreenSize>();
    // The first look at the screen happens in these frames, before the listener connects, so it
    // cannot be counted as a change.
    Frame(2);
    EXPECT_FLOAT_EQ(shrunk->LocalScale().x, 1);
    int told = 0;
    auto connection = ResolutionManager::OnResolutionChanged().Connect([&] { ++told; });
    ui.SetScreenSize({1080, 2340});  // aspect 0.46
    Frame(2);
    // Two frames passed but the size changed once, so a steady screen must not signal again.
    EXPECT_EQ(told, 1);
    EXPECT_FLOAT_EQ(shrunk->LocalScale().x, 0.9f);
    auto bar = Mount("bar", {100, 100});
    ResolutionManager::Instance->resetArchors(*bar->Get<Engine::RectTransform>(), 1, 2, 3, 4, 5);
    // The fourth of the five numbers is the one that comes back as the height.
    EXPECT_FLOAT_EQ(bar->Get<Engine::RectTransform>()->Size().y, 4);
    // The listener writes to a local variable, and the signal is static and lives on, so the
    // connection must end before the test does.
    connection.Disconnect();
}

// Four helpers that derive a position or a size from other nodes, each tried with numbers that
// show which axes it touches.
TEST_F(ScreenFittingTest, FixersPlaceAndSizeFromOtherRectangles) {
    auto& scene = *scenes.CreateScene("world")->Root();
    auto a = scene.CreateChild("a");
    auto b = scene.CreateChild("b");
    auto follower = scene.CreateChild("follower");
    a->SetWorldPosition({100, 0, 0});
    b->SetWorldPosition({300, 50, 8});
    follower->SetWorldPosition({0, 20, 5});
    // The targets are assigned after the component is added, so it cannot do its work at the
    // moment of adding.
    auto fix = follower->Add<FixPositionHelper>();
    fix->targetA = a;
    fix->targetB = b;
    EXPECT_EQ(follower->WorldPosition(), glm::vec3(0, 20, 5)) << "it waits a frame";
    Frame(2);
    // (100 + 300) / 2 = 200. The targets' y and z differ from the follower's, which proves that
    // those two are kept.
    EXPECT_EQ(follower->WorldPosition(), glm::vec3(200, 20, 5)) << "halfway, on x only";
    fix->targetB = nullptr;
    follower->SetWorldPosition({1, 2, 3});
    // Apply can be called at any time, also with one target gone; the follower then stays where it
    // was put.
    fix->Apply();
    EXPECT_EQ(follower->WorldPosition(), glm::vec3(1, 2, 3)) << "a missing target does nothing";

    auto target = Mount("target", {400, 300});
    auto sized = Mount("sized", {50, 60});
    auto size = sized->Add<FixDeltaSizeHelper>();
    size->follower = sized->Get<Engine::RectTransform>();
    size->targetFollow = target->Get<Engine::RectTransform>();
    size->applyY = false;
    size->percent = 0.5f;
    Frame(2);
    // Half of the target's 400 across; the height keeps its own 60 because applyY is off.
    EXPECT_EQ(sized->Get<Engine::RectTransform>()->Size(), glm::vec2(200, 60));

    // A 5 × 3 grid under a parent 1080 wide.
    auto parent = Mount("parent", {1080, 800});
    auto grid = Mount("grid", {10, 10}, parent.get());
    auto layout = grid->Add<Engine::GridLayout>();
    grid->Add<FixedChildItemSize>();
    Frame();
    // The cell size comes from the parent's width of 1080, not from the grid's own 10. The height
    // of 573 is then three rows of 189 plus 6.
    EXPECT_EQ(layout->cellSize, glm::vec2(192, 189));
    EXPECT_FLOAT_EQ(grid->Get<Engine::RectTransform>()->Size().y, 573);

    // A list whose viewport is 1000 high, rows 10 apart: six rows and a half fit.
    auto viewport = Mount("viewport", {700, 1000});
    auto list = Mount("list", {700, 1000}, viewport.get());
    auto column = list->Add<Engine::LinearLayout>(1);
    column->spacing = {0, 10};
    auto row = Mount("row", {100, 100}, list.get());
    auto amount = row->Add<AmountContentSize>();
    amount->mainRect = row->Get<Engine::RectTransform>();
    amount->Apply();
    // Six rows and a half share what is left after six gaps of 10: (1000 - 60) / 6.5, about 144.6.
    // The half row at the end shows that the list goes on.
    EXPECT_NEAR(row->Get<Engine::RectTransform>()->Size().y, 2 * (1000 - 60) / 13.0f, 1e-3);
    EXPECT_FLOAT_EQ(row->Get<Engine::RectTransform>()->Size().x, 700);
    // Replaces the default of six full rows. The helper is given a node and finds this interface
    // among its components.
    struct FourRows : Engine::Component, IControlContentAmount {
        float GetAmountContentSize() override { return 4; }
    };
    auto controller = Mount("controller", {1, 1});
    controller->Add<FourRows>();
    amount->amountController = controller;
    amount->Apply();
    // Half a row is added to the controller's amount as well: with four gaps, (1000 - 40) / 4.5 is
    // about 213.3.
    EXPECT_NEAR(row->Get<Engine::RectTransform>()->Size().y, 2 * (1000 - 40) / 9.0f, 1e-3);
}

TEST_F(ScreenFittingTest, ShapeOffsetsCellsAndReadOuts) {
    // Cells of a 5-column grid with 10 between them fill the width whatever the shape.
    EXPECT_EQ(LayoutFixes::AutoCellSize({1080, 1920}, {1080, 1920}, 10, 5), 206);
    // One gap is taken off per column, five and not four: (1080 - 50) / 5 = 206. A taller screen
    // changes nothing, while a wider shape counts as wider at the same height: (1440 - 50) / 5 =
    // 278.
    EXPECT_EQ(LayoutFixes::AutoCellSize({1080, 2400}, {1080, 1920}, 10, 5), 206);
    EXPECT_EQ(LayoutFixes::AutoCellSize({1440, 1920}, {1080, 1920}, 10, 5), 278) << "by the height";
    auto grid = Mount("grid", {1080, 400});
    auto layout = grid->Add<Engine::GridLayout>();
    layout->columns = 5;
    layout->spacing = {10, 10};
    ui.SetScreenSize({1440, 1920});
    // The component reads the columns and the spacing from the layout beside it, so both are set
    // before it wakes. The cells come out square.
    grid->Add<AutoCellSizeVerticalAlign>();
    Frame();
    EXPECT_EQ(layout->cellSize, glm::vec2(278, 278));

    // The offset does not rise or fall steadily with the shape: 160 at 1920, 165 at 2160 and 158
    // at 2400. The values have to be checked one by one.
    const std::pair<glm::ivec2, float> offsets[] = {
        {{1080, 2160}, 165}, {{1080, 2400}, 158}, {{1536, 2048}, 77}, {{1080, 1920}, 160}};
    for (const auto& [screen, y] : offsets) {
        ui.SetScreenSize(screen);
        // A new node for each shape, made after the screen size is set, so the helper meets that
        // shape when it wakes. The x of 12 is there to show that only y is replaced.
        auto node = Mount("select", {100, 100});
        node->Get<Engine::RectTransform>()->SetAnchoredPosition({12, 0});
        node->Add<SelectItemPositionHelper>();
        Frame();
        EXPECT_EQ(node->Get<Engine::RectTransform>()->AnchoredPosition(), glm::vec2(12, y))
            << screen.x << "x" << screen.y;
    }

    auto watched = Mount("watched", {320, 240});
    // Copies the size of its own rectangle into a field, which is filled after the first frame.
    auto view = watched->Add<ViewSizeRect>();
    Frame();
    EXPECT_EQ(view->size, glm::vec2(320, 240));
}

TEST_F(ScreenFittingTest, LockedPicturesTurnGreyAndTheListStopsAtItsTop) {
    auto image = Mount("image", {100, 100});
    auto graphic = image->Add<Engine::Panel>();
    // The handler keeps the question, not the answer: it asks again on each Excute, so changing
    // this variable is enough to turn the picture back.
    bool unlocked = false;
    GreyScaleUnlockImageUIHandler handler([&] { return unlocked; }, image.get());
    handler.Excute();
    EXPECT_TRUE(graphic->greyed);
    unlocked = true;
    handler.Excute();
    EXPECT_FALSE(graphic->greyed);

    // Content of 3000 in a view of 800 leaves 2200 to scroll, so a position of 0.4 is a real place
    // in the list.
    auto list = layouts.LoadString(R"(<ScrollView size="600,800" controller="StopScrollOverHelper">
          <Column><Box height="3000"/></Column></ScrollView>)",
                                   "tall_list.xml");
    Root().AddChild(list);
    auto scroll = list->Get<Engine::ScrollView>();
    ASSERT_NE(scroll, nullptr);
    Frame();
    scroll->SetVerticalNormalizedPosition(0.4f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.4f, 1e-4) << "below the top is left alone";
    // Pulled down from its top, as a finger would.
    scroll->SetVerticalNormalizedPosition(1);
    const glm::vec2 centre = ui.ScreenPointOf(*list->Get<Engine::RectTransform>());
    ui.PointerDown(centre);
    // Moves the finger 360 units in six steps and checks after each one, because the list could
    // overshoot in the middle and be back in place by the end. A position above 1 would mean that
    // the content had left the top.
    for (int step = 1; step <= 6; ++step) {
        ui.PointerMove(centre - glm::vec2(0, 60 * step));
        Frame();
        EXPECT_LE(scroll->VerticalNormalizedPosition(), 1.0f) << "step " << step;
    }
    ui.PointerUp(centre - glm::vec2(0, 360));
    Frame();
}

TEST_F(ScreenFittingTest, AFittedListFrameIsAsTallAsItsRowsUpToItsMost) {
    // A grid of 170 cells in a frame 944 wide: five fit beside each other in the 920 of the view,
    // but only four beside the scroll bar's lane, so five cells are two rows.
    const auto cells = [](int count) {
        // The cells are written into the markup itself, so the list is complete before its first
        // layout.
        std::string xml;
        for (int i = 0; i < count; ++i) xml += R"(<Box width="170" height="170"/>)";
        return xml;
    };
    auto column = layouts.LoadString(
        R"(<Column width="944" fit="height" expand="width"><Box name="frame" height="900">
             <ScrollView name="list" anchor="stretch" inset="12,12,12,12" layout="grid"
                         cell="170,170" gap="14,14">)" +
            cells(5) + R"(</ScrollView></Box></Column>)",
        "fitted_list.xml");
    Root().AddChild(column);
    Frame();
    auto& frame = *column->Require("frame");
    auto& list = *frame.Require("list")->Get<Engine::ScrollView>();
    constexpr float kMost = 600;
    constexpr float kMargin = 24;
    // Two rows of 170 and one gap make 354. With the margin of 24, the insets of 12 above and
    // below, the frame becomes 378.
    const float twoRows = 2 * 170 + 14;
    EXPECT_FLOAT_EQ(ScrollRectUtil::FitFrameToContent(list, frame, kMost, kMargin),
                    twoRows + kMargin);
    Frame();
    EXPECT_FLOAT_EQ(frame.Get<Engine::RectTransform>()->Size().y, twoRows + kMargin);
    EXPECT_FALSE(list.vertical) << "a list that shows all its rows does not scroll";

    Engine::Node& content = *list.ContentNode();
    // Fifteen copies make twenty cells, four beside each other, so five rows: 5 * 170 + 4 * 14 =
    // 906. That is over the most of 600, and the frame stops at 624.
    for (int i = 0; i < 15; ++i)
        Engine::Instantiate(content.Children().front(), content.Self<Engine::Node>());
    EXPECT_FLOAT_EQ(ScrollRectUtil::FitFrameToContent(list, frame, kMost, kMargin), kMost + kMargin)
        << "five rows stop at the most and scroll";
    // The first fit switched scrolling off, so the same call must also be able to switch it on
    // again when rows are added.
    EXPECT_TRUE(list.vertical);
}

TEST(RowsFitTest, HoldsItsRowsBetweenTheFewestAndTheMostUpToTheTallest) {
    // Rows of 100 with gaps of 10 under a chrome of 50.
    struct Case {
        RowsFit fit;
        int rows;
        float height;
    };
    const RowsFit plain{.rowHeight = 100, .gap = 10, .chrome = 50};
    // Each variant changes one limit of the plain fit, so a wrong height points to that limit.
    RowsFit roomOfTwo = plain;
    roomOfTwo.fewest = 2;
    RowsFit fourAtMost = plain;
    fourAtMost.most = 4;
    RowsFit capped = plain;
    capped.tallest = 400;
    RowsFit bare = plain;
    bare.fewest = 0;
    // The height is chrome + rows * 100 + (rows - 1) * 10, with the row count first held between
    // fewest and most. Nine rows count as four: 50 + 400 + 30 = 480. Zero and negative counts are
    // raised to one row, 150, unless fewest is 0; then the chrome alone remains and no gap is
    // subtracted. The tallest limit cuts the finished height, here from 480 to 400.
    const Case cases[] = {
        {plain, 1, 150},     {plain, 3, 50 + 300 + 20}, {plain, 0, 150},      {plain, -2, 150},
        {roomOfTwo, 1, 260}, {roomOfTwo, 3, 370},       {fourAtMost, 4, 480}, {fourAtMost, 9, 480},
        {capped, 3, 370},    {capped, 4, 400},          {bare, 0, 50},        {bare, 2, 260},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.fit.Height(c.rows), c.height) << c.rows;
}

TEST(RowsFitTest, RowsGrowIntoWhatATallerViewAddsAndNoFurther) {
    // Four rows of 360 with gaps of 20 under a chrome of 18 take 1518; designed for 1680.
    const RowsFit fit{.rowHeight = 360, .gap = 20, .chrome = 18};
    struct Case {
        int rows;
        float room;
        float height;
    };
    // The growth is the smaller of two amounts, shared among the rows: what the view adds to its
    // designed room, and what the rows leave free in it. Five rows take 1898 of 2160, so they
    // share 262 and not 480. When either amount is zero or less the row keeps its 360, and no rows
    // at all must not lead to a division by zero.
    const Case cases[] = {
        {4, 1680, 360},                        // the designed screen keeps its rows
        {4, 2160, 360 + 480 / 4.F},            // a taller one shares its extra 480
        {4, 1500, 360},                        // a shorter one scrolls, never squeezes
        {2, 2160, 360 + 480 / 2.F},            // fewer rows grow more
        {6, 2160, 360},                        // six rows (2278) already scroll there
        {5, 2160, 360 + (2160 - 1898) / 5.F},  // five grow only into the room left
        {0, 2160, 360},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(fit.GrownRowHeight(c.rows, c.room, 1680), c.height)
            << c.rows << " " << c.room;
}

// A list of 300-unit rows, 20 apart in a padding of 9 (958 for three), 600 under the screen's
// chrome: the designed screen leaves it 1320, a 2400-unit one 1800. A 360-unit row may close it.
TEST_F(ScreenFittingTest, RowsOfAListTakeATallScreensExtraHeight) {
    struct Case {
        float screen;
        int rows;
        bool tallLast;
        // The factor by which a short list's rows may grow on any screen: 1.6 lets a row of 300
        // gain up to 180, and 1 allows nothing beyond the tall screen's share.
        float growth;
        // What each row gains over its designed height. Three rows at 1.6 could take 180 each, but
        // the room left is 1320 - 958 = 362, so they stop at 362 / 3.
        float extra;
    };
    const Case cases[] = {
        {1920, 3, false, 1, 0},             // the designed screen keeps its rows
        {2400, 3, false, 1, 480 / 3.F},     // a taller one shares its extra 480
        {2400, 6, false, 1, 0},             // six (1918) scroll there and keep theirs
        {2400, 5, false, 1, 202 / 5.F},     // five (1598) grow only into the room left
        {2400, 2, true, 1, 480 / 2.F},      // rows of two heights grow alike
        {1920, 3, false, 1.6F, 362 / 3.F},  // a short list may fill its room on any screen...
        {1920, 2, false, 1.6F, 180},        // ...up to the growth it allows
        {2400, 2, false, 1.6F, 240 + 180},  // the tall screen's share, and the growth on top
    };
    for (const Case& c : cases) {
        // The screen size is set before the tree is built, so the component meets the case's
        // display from its first frame.
        ui.SetScreenSize({1080, c.screen});
        auto scene = scenes.CreateScene("tall rows");
        auto screen = Engine::MakeUiNode("screen", {1080, c.screen});
        screen->Add<Engine::Canvas>();
        scene->Root()->AddChild(screen);
        auto list = layouts.LoadString(
            R"(<ScrollView controller="TallScreenRows" anchor="stretch" inset="0,200,0,400"
                           layout="column" gap="20" padding="0,9,0,9" expand="width">
                 <Panel name="row" height="300" template="true"/>
                 <Panel name="tallRow" height="360" template="true"/>
               </ScrollView>)",
            "tall_rows.xml");
        // Set before the list joins the scene, so the value is in place when the component first
        // runs.
        list->Get<TallScreenRows>()->shortRowsGrowth = c.growth;
        screen->AddChild(list);
        const auto content = list->Get<Engine::ScrollView>()->ContentNode()->Self<Engine::Node>();
        // Keeps the designed height beside each row, because the last one may be a 360 row and the
        // gain is measured from its own height.
        std::vector<std::pair<std::shared_ptr<Engine::Node>, float>> rows;
        for (int i = 0; i < c.rows; ++i) {
            const bool tall = c.tallLast && i == c.rows - 1;
            rows.emplace_back(
                Engine::Instantiate(list->FindDeep(tall ? "tallRow" : "row"), content),
                tall ? 360 : 300);
        }
        Frame(2);
        for (const auto& [row, designed] : rows)
            EXPECT_FLOAT_EQ(row->Get<Engine::RectTransform>()->Size().y, designed + c.extra)
                << c.screen << " " << c.rows << " " << c.growth;
        // Each case builds a full canvas of its own; unloading it keeps lists of earlier cases
        // from reacting to the next screen size.
        scenes.Unload(scene);
    }
    ui.SetScreenSize({1080, 1920});
}

// A column decides the heights of its children, so a part inside one must ask through its layout
// values. The panel stands under a root without a layout, where its own rectangle decides.
TEST_F(ScreenFittingTest, AFittedPartTakesItsHeightFromItsParentOrItsOwnRectangle) {
    auto column = layouts.LoadString(
        R"(<Column width="600" fit="height" expand="width">
             <Box name="laid" height="900"/>
           </Column>)",
        "fitted_parts.xml");
    Root().AddChild(column);
    Frame();
    auto& laid = *column->Require("laid");
    // The new height arrives with the parent's next layout, hence the frame before it is read.
    FittedHeight::SetLayoutHeight(laid, 260);
    Frame();
    EXPECT_FLOAT_EQ(laid.Get<Engine::RectTransform>()->Size().y, 260);
    EXPECT_FLOAT_EQ(laid.Get<Engine::RectTransform>()->Size().x, 600) << "the width is kept";

    auto& panel = *Root().AddChild(Engine::MakeUiNode("panel", {500, 1200}));
    FittedHeight::SetRectHeight(panel, 370);
    Frame();
    EXPECT_EQ(panel.Get<Engine::RectTransform>()->Size(), glm::vec2(500, 370));
}

TEST_F(ScreenFittingTest, EveryTouchPlaysOneBurstWhereItBegins) {
    Engine::RegisterAnimationTags(layouts);
    TouchScreenEffect::Create(layouts, scenes);
    // The second call must find the first effect and add nothing, so start-up code may run it
    // twice.
    TouchScreenEffect::Create(layouts, scenes);
    // The effect is looked for in the persistent scene, which is where it can outlast the change
    // of screens.
    const auto effects = scenes.PersistentScene().Root()->GetAllInChildren<TouchScreenEffect>(true);
    ASSERT_EQ(effects.size(), 1u) << "one effect for the whole run";
    const auto burst = effects[0]->GetNode()->Children().front();
    auto particles = burst->Get<Engine::UiParticles>();
    ASSERT_NE(particles, nullptr);
    // The burst exists from the start but stays hidden until the first touch, which then places
    // it, shows it and emits particles.
    EXPECT_FALSE(burst->ActiveSelf());

    ui.PointerDown({300, 500});
    Frame();
    EXPECT_TRUE(burst->ActiveSelf());
    EXPECT_EQ(burst->Get<Engine::RectTransform>()->AnchoredPosition(), glm::vec2(300, 500));
    EXPECT_GT(particles->Count(), 0u);
    // The finger moves far enough that a burst following it would show up in the position.
    ui.PointerMove({420, 640});
    Frame();
    EXPECT_EQ(burst->Get<Engine::RectTransform>()->AnchoredPosition(), glm::vec2(300, 500))
        << "a held touch that moves plays no new burst";
    ui.PointerUp({420, 640});
    Frame();
}

}  // namespace
}  // namespace Velkar::Testing
