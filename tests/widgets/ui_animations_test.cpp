// Decorations that run every frame, the pause a skeleton takes between its loops, and the
// relays of dragged parts.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/clip/animator.h"
#include "engine/scene/node.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/ui/graphics/panel.h"
#include "tests/widgets/widget_fixture.h"
#include "widgets/animations/ui_animations.h"
#include "widgets/heroes/draggable.h"

namespace Velkar::Testing {
namespace {

class UiAnimationsTest : public WidgetTest {
protected:
    // Show runs first because canvas is null until something is shown. Each call adds one more
    // price item to the same canvas, and the new node then goes beside it.
    std::shared_ptr<Engine::Node> Mount(std::string name) {
        Show("widgets/price_item");  // makes the canvas
        auto node = Engine::MakeUiNode(std::move(name), {100, 100});
        canvas->AddChild(node);
        return node;
    }
};

TEST_F(UiAnimationsTest, DecorationsTurnAndCycleTheirColours) {
    auto wheel = Mount("wheel");
    wheel->Add<Controlrotate>()->v = {0, 0, 30};
    // The frame that Mount ran came before the component was added, so these 3 frames alone count:
    // 3 × 30 = 90.
    Frame(3);
    EXPECT_NEAR(glm::degrees(glm::eulerAngles(wheel->LocalRotation())).z, 90, 0.01f)
        << "30 degrees a frame";

    const ColourGradient gradient{{{0, {1, 0, 0, 1}}, {0.5f, {0, 0, 1, 1}}, {1, {0, 1, 0, 1}}}};
    // A position before the first key takes the first key's colour.
    EXPECT_EQ(gradient.Evaluate(-1), glm::vec4(1, 0, 0, 1));
    // 0.25 lies halfway between the keys at 0 and 0.5, so the result is half red and half blue. In
    // the same way 0.75 is half blue and half green.
    EXPECT_EQ(gradient.Evaluate(0.25f), glm::vec4(0.5f, 0, 0.5f, 1));
    EXPECT_EQ(gradient.Evaluate(0.75f), glm::vec4(0, 0.5f, 0.5f, 1));
    // A gradient without keys is white, which leaves a picture multiplied by it unchanged.
    EXPECT_EQ(ColourGradient{}.Evaluate(0.3f), glm::vec4(1));

    auto glow = Mount("glow");
    auto panel = glow->Add<Engine::Panel>();
    auto cycle = glow->Add<GradientImage>();
    cycle->gradient = gradient;
    cycle->duration = 2;
    // A round takes 2 s, so 2.5 s are one round and 0.5 s more: 0.5 / 2 = 0.25, the half red, half
    // blue point checked above. The tolerance leaves room for where the last frame falls.
    loop.RunFor(2500);  // a quarter into the second round
    EXPECT_NEAR(panel->colour.r, 0.5f, 0.02f);
    EXPECT_NEAR(panel->colour.b, 0.5f, 0.02f);
}

TEST_F(UiAnimationsTest, ASkeletonRestsBetweenItsLoops) {
    auto figure = Mount("figure");
    auto animator = figure->Add<Engine::Animator>();
    auto delay = figure->Add<SkeletonAnimationDelay>();
    delay->delayBetweenLoops = 1;
    // The delay finds the animator beside it and hooks onto its callback by the end of this frame,
    // so the checks come after it.
    Frame();
    ASSERT_EQ(delay->Skeleton(), animator.get());
    ASSERT_TRUE(animator->onPassComplete);

    // The test calls the callback itself instead of playing a clip. The pause is made by setting
    // the animator's speed to 0.
    animator->onPassComplete("idle");  // the end of a loop
    EXPECT_FLOAT_EQ(animator->speed, 0);
    loop.RunFor(900);
    EXPECT_FLOAT_EQ(animator->speed, 0) << "still resting";
    // 900 + 200 = 1100 ms, just past the rest of one second.
    loop.RunFor(200);
    EXPECT_FLOAT_EQ(animator->speed, 1);

    animator->onPassComplete("idle");
    delay->RefreshAnimation();
    EXPECT_FLOAT_EQ(animator->speed, 1) << "a new animation starts at once";
    // A speed of 0.5 serves as a marker: if the rest begun above were still pending, its end would
    // put the speed back to 1 within the 1200 ms.
    animator->speed = 0.5f;
    loop.RunFor(1200);
    EXPECT_FLOAT_EQ(animator->speed, 0.5f) << "the dropped pause does not come back";
}

TEST_F(UiAnimationsTest, DragRelaysTakeOnlyWhatTheirOwnerAsksFor) {
    auto card = Mount("card");
    card->Add<Engine::Panel>();
    auto drag = card->Add<DraggableObj>();
    std::vector<std::string> heard;
    drag->OnBeginDragItem = [&](CharacterCardViewItem*, const Engine::PointerEvent&) {
        heard.push_back("begin");
    };
    drag->OnEndDragItem = [&](CharacterCardViewItem*, const Engine::PointerEvent& e) {
        heard.push_back(fmt::format("end {:.0f}", e.position.x));
    };
    const glm::vec2 centre = ui.ScreenPointOf(*card->Get<Engine::RectTransform>());
    ui.PointerDown(centre);
    Frame();
    // A move of 80 to the side with the pointer down is enough to begin the drag.
    ui.PointerMove(centre + glm::vec2(80, 0));
    Frame();
    // The release is further along than the last move, so the end event must carry the place of
    // the release, centre + 160.
    ui.PointerUp(centre + glm::vec2(160, 0));
    Frame();
    EXPECT_EQ(heard,
              (std::vector<std::string>{"begin", fmt::format("end {:.0f}", centre.x + 160)}));

    auto part = Mount("part");
    part->Add<Engine::Panel>();
    auto click = part->Add<DraggableUI>();
    // The events a part takes follow from the handlers that are set: the mask is 0 with none and
    // gains the click bit once OnClickItem is there.
    EXPECT_EQ(click->PointerEvents(), 0u) << "nothing asked for, nothing taken";
    int clicks = 0;
    click->OnClickItem = [&](const Engine::PointerEvent&) { ++clicks; };
    EXPECT_EQ(click->PointerEvents(), std::uint32_t(Engine::PointerClickEvent))
        << "drags still reach the list around it";
    TapAt(ui.ScreenPointOf(*part->Get<Engine::RectTransform>()));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace Velkar::Testing
