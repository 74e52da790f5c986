// Clips and the animator: sampling, events and passes, transitions with parameters and triggers,
// cross-fades, override sets, copies, and a figure animated through its plan.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/clip/animator.h"
#include "engine/animation/clip/clip.h"
#include "engine/animation/clip/figure_clips.h"
#include "engine/animation/clip/state_machine_multi.h"
#include "engine/render3d/figure/figure.h"
#include "engine/render3d/figure/figure_rig.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/loop.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/rect_transform.h"
#include "engine/values/chance.h"

namespace Velkar::Engine {
namespace {

// A clip moving "arm" along x from 0 to `to` over `seconds`.
ClipPtr Slide(std::string name, float to, float seconds, bool loop) {
    auto clip = std::make_shared<Clip>(std::move(name), seconds, loop);
    // With no interpolation named the curve is linear, so a test can work out the arm's x as `to`
    // times the elapsed share of the clip.
    clip->Curve("arm", ClipProperty::Position).Key(0, {0, 0, 0, 0}).Key(seconds, {to, 0, 0, 0});
    return clip;
}

TEST(Clip, SamplesEachInterpolation) {
    Clip clip("c");
    auto& linear = clip.Curve("a", ClipProperty::Position);
    linear.Key(0, glm::vec4(0)).Key(2, glm::vec4(10));
    auto& step = clip.Curve("a", ClipProperty::Scale, Interpolation::Step);
    step.Key(0, glm::vec4(1)).Key(1, glm::vec4(3));
    // The 0.5625 expected below is what a Hermite curve gives with a slope of 0.5 at the first key
    // and 0 at the middle one: 0.5 + 0.125 × 0.5.
    auto& cubic = clip.Curve("a", ClipProperty::Float, Interpolation::Cubic, "v");
    cubic.Key(0, glm::vec4(0)).Key(1, glm::vec4(1)).Key(2, glm::vec4(0));
    // No interpolation is given, yet the value holds at 1 until the next key; a linear curve would
    // already be at 0.1 by 0.9.
    auto& active = clip.Curve("a", ClipProperty::Active);
    active.Key(0, glm::vec4(1)).Key(1, glm::vec4(0));
    auto& turn = clip.Curve("a", ClipProperty::Rotation);
    const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // Rotation keys store the quaternion as x, y, z, w, while the glm::quat constructor takes w
    // first. That is why the sample is reordered before its angle is measured.
    turn.Key(0, {0, 0, 0, 1}).Key(1, {quarter.x, quarter.y, quarter.z, quarter.w});

    EXPECT_FLOAT_EQ(linear.Sample(0.5f).x, 2.5f);
    // Outside the keys the curve is clamped to its first or last value instead of being extended.
    EXPECT_FLOAT_EQ(linear.Sample(-1).x, 0);
    EXPECT_FLOAT_EQ(linear.Sample(9).x, 10);
    EXPECT_FLOAT_EQ(step.Sample(0.99f).x, 1);
    // A step curve takes the new value at the key's own time, not just after it.
    EXPECT_FLOAT_EQ(step.Sample(1).x, 3);
    EXPECT_FLOAT_EQ(cubic.Sample(1).x, 1);
    EXPECT_NEAR(cubic.Sample(0.5f).x, 0.5625f, 1e-5);  // rounder than the straight 0.5
    EXPECT_FLOAT_EQ(active.Sample(0.9f).x, 1);
    const glm::vec4 half = turn.Sample(0.5f);
    EXPECT_NEAR(glm::degrees(glm::angle(glm::quat(half.w, half.x, half.y, half.z))), 45, 1e-3);
    // The clip was made without a length and takes it from its latest key; an event placed later,
    // at 3, stretches it.
    EXPECT_FLOAT_EQ(clip.Length(), 2);
    clip.Event(3, "late");
    EXPECT_FLOAT_EQ(clip.Length(), 3);
}

// A model with one child, "arm", that the test clips move by name. Events and finished passes go
// into one shared trace, so a test can check their order relative to each other and not just their
// number.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The name has to match the path used in the clips' curves, since that is how a curve
        // finds its node.
        root->CreateChild("arm");
        animator = root->Add<Animator>();
        animator->onEvent = [this](const ClipEvent& e) { trace.push_back(e.name); };
        // The "end " prefix keeps a finished pass distinct from an event that carries the same
        // name.
        animator->onPassComplete = [this](const std::string& s) { trace.push_back("end " + s); };
    }
    float ArmX() const { return root->Find("arm")->LocalPosition().x; }

    std::shared_ptr<Node> root = Make<Node>("model");
    std::shared_ptr<Animator> animator;
    std::vector<std::string> trace;
};

TEST_F(AnimatorTest, EventsAndPassesInOrderWhateverTheStep) {
    // The same 2.6 seconds are played in 52 small steps and in a single large one. Both must give
    // the same trace, so a long frame may neither skip events nor merge passes.
    for (const float step : {0.05f, 2.6f}) {
        auto clip = std::make_shared<Clip>("spin", 1.0f, true);
        clip->Event(0, "begin").Event(0.5f, "middle");
        clip->Curve("arm", ClipProperty::Position).Key(0, glm::vec4(0)).Key(1, glm::vec4(4));
        animator->SetController(AnimatorController::FromClips({clip}));
        // Cleared after the controller is set, so the "begin" expected first must come from the
        // first Advance.
        trace.clear();
        // The small margin stops the loop from taking one step too many when the summed floats end
        // up slightly below 2.6.
        for (float t = 0; t < 2.6f - 1e-4f; t += step) animator->Advance(step);
        EXPECT_EQ(trace, (std::vector<std::string>{"begin", "middle", "end spin", "begin", "middle",
                                                   "end spin", "begin", "middle"}))
            << step;
        // Two whole passes are over and the third stands at 0.6, so the arm is at 0.6 × 4 = 2.4.
        // The normalized time keeps the whole passes and reads 2.6.
        EXPECT_NEAR(ArmX(), 2.4f, 1e-3);
        EXPECT_NEAR(animator->CurrentNormalizedTime(), 2.6f, 1e-3);
    }
}

TEST_F(AnimatorTest, OneShotHoldsItsLastPoseAndEndsOnce) {
    animator->SetController(AnimatorController::FromClips({Slide("open", 8, 0.5f, false)}));
    animator->Advance(0.25f);
    EXPECT_FLOAT_EQ(ArmX(), 4);
    // The first of these steps runs past the end and the second starts there. The pose must stay
    // at 8, and the end must be reported only once.
    animator->Advance(1);
    animator->Advance(1);
    EXPECT_FLOAT_EQ(ArmX(), 8);
    EXPECT_EQ(trace, (std::vector<std::string>{"end open"}));
    // Played again from a fraction of the clip, the pose shows at once.
    animator->Play("open", 0.5f);
    // No Advance comes between Play and this check, so Play itself has to apply the pose: half of
    // 8.
    EXPECT_FLOAT_EQ(ArmX(), 4);
}

// A state with several variants draws one each time it is entered: every variant comes up, about
// as often as the others, and none outside 0 to totalAnim - 1.
TEST_F(AnimatorTest, AStateWithVariantsDrawsOneOnEachEntry) {
    auto controller = std::make_shared<AnimatorController>();
    // The start value of -1 is outside the range of variants, so a draw that did not happen can be
    // told from variant 0.
    controller->Int("Variant", -1);
    controller->State("idle", Slide("idle", 1, 1, true));
    controller->State("attack", Slide("attack", 2, 1, true))
        .behaviours.push_back(std::make_shared<StateMachineMulti>("Variant", 3));
    animator->SetController(controller);
    EXPECT_EQ(animator->GetInteger("Variant"), -1) << "the first state draws nothing";
    // A fixed seed gives the same draws on each run, so the count limits below cannot fail at
    // random.
    ReseedSharedRandom(7);
    int seen[3] = {0, 0, 0};
    constexpr int kEntries = 300;
    for (int i = 0; i < kEntries; ++i) {
        // Going back to "idle" first makes the next Play a real entry into "attack", and a variant
        // is drawn on entry.
        animator->Play("idle");
        animator->Play("attack");
        const int variant = animator->GetInteger("Variant");
        // These are ASSERTs because the value indexes `seen` below; a variant out of range must
        // end the test before it is used.
        ASSERT_GE(variant, 0);
        ASSERT_LT(variant, 3);
        ++seen[variant];
    }
    for (const int count : seen) {
        // With 100 expected and a standard deviation of about 8, the margin of 40 is wide enough
        // for chance but would still expose a variant that is clearly favoured.
        EXPECT_GT(count, kEntries / 3 - 40) << "each variant about a third of the time";
        EXPECT_LT(count, kEntries / 3 + 40);
    }
    EXPECT_EQ(StateMachineMulti::PickVariant(1), 0);
    EXPECT_EQ(StateMachineMulti::PickVariant(0), 0) << "no variants: the first";
}

TEST_F(AnimatorTest, TransitionsFollowParametersAndUseUpTriggers) {
    auto controller = std::make_shared<AnimatorController>();
    // Speed starts at 1, so the Less-than-0.5 way out of "run" stays shut until the test lowers
    // it.
    controller->Bool("IsRun").Trigger("Attack").Float("Speed", 1);
    controller->State("idle", Slide("idle", 1, 1, true));
    controller->State("run", Slide("run", 2, 1, true));
    controller->State("attack", Slide("attack", 3, 0.5f, false));
    controller->Transition("idle", "run", 0).When("IsRun");
    controller->Transition("run", "idle", 0).When("IsRun", ConditionMode::IfNot);
    controller->Transition("idle", "attack", 0).When("Attack");
    // This transition has no condition: it is taken once the attack has played through one full
    // pass.
    controller->Transition("attack", "idle", 0).ExitAt(1);
    controller->Transition("run", "idle", 0).When("Speed", ConditionMode::Less, 0.5f);
    animator->SetController(controller);
    EXPECT_EQ(animator->CurrentState(), "idle");

    animator->SetBool("IsRun", true);
    animator->Advance(0.1f);
    EXPECT_EQ(animator->CurrentState(), "run");
    // IsRun is still on, so only the second transition from "run" to "idle" can fire. Several
    // transitions between the same two states act as alternatives.
    animator->SetFloat("Speed", 0.2f);
    animator->Advance(0.1f);
    EXPECT_EQ(animator->CurrentState(), "idle");
    // Both parameters are reset before "run" is played again; with Speed still low, the later exit
    // could not be put down to IsRun.
    animator->SetFloat("Speed", 1);
    animator->SetBool("IsRun", false);

    // A trigger set where nothing uses it waits for a state that does.
    animator->Play("run");
    animator->SetTrigger("Attack");
    // One Advance takes one transition here: run to idle in this step, and idle to attack in the
    // next, with the trigger still pending in between.
    animator->Advance(0.1f);
    EXPECT_EQ(animator->CurrentState(), "idle");  // run left on IsRun off
    animator->Advance(0.1f);
    EXPECT_EQ(animator->CurrentState(), "attack");
    // A trigger can be read like a bool, and taking the transition has switched it off; otherwise
    // "idle" would start another attack later on.
    EXPECT_FALSE(animator->GetBool("Attack"));
    EXPECT_FLOAT_EQ(animator->GetCurrentStateLength(), 0.5f);
    // The 0.6 runs past the 0.5 s clip. The tiny second step lets the test pass whether the exit
    // is taken in the step that ends the clip or in the one after.
    animator->Advance(0.6f);
    animator->Advance(0.01f);
    EXPECT_EQ(animator->CurrentState(), "idle");

    animator->SetBool("Missing", true);  // logged, ignored
    EXPECT_FALSE(animator->GetBool("Missing"));
    EXPECT_FALSE(animator->Play("nowhere"));
}

TEST_F(AnimatorTest, CrossFadeBlendsTheTwoPoses) {
    auto controller = std::make_shared<AnimatorController>();
    // A single key holds the arm at a constant x, so the arm's position during the fade shows
    // nothing but the blend weight.
    auto hold = [](std::string name, float x) {
        auto clip = std::make_shared<Clip>(std::move(name), 1.0f, true);
        clip->Curve("arm", ClipProperty::Position).Key(0, {x, 0, 0, 0});
        return clip;
    };
    controller->State("a", hold("a", 0));
    controller->State("b", hold("b", 10));
    animator->SetController(controller);
    animator->CrossFade("b", 0.4f);
    animator->Advance(0.1f);
    // After 0.1 of the 0.4 s fade the weight is a quarter: 0.75 × 0 + 0.25 × 10 = 2.5.
    EXPECT_NEAR(ArmX(), 2.5f, 1e-4);
    EXPECT_TRUE(animator->IsInTransition());
    animator->Advance(0.3f);
    EXPECT_EQ(animator->CurrentState(), "b");
    EXPECT_FLOAT_EQ(ArmX(), 10);
}

TEST_F(AnimatorTest, OverridesReplaceClipsByName) {
    auto controller = std::make_shared<AnimatorController>();
    controller->State("idle", Slide("idle", 1, 1, true));
    controller->State("dead", Slide("dead", 1, 1.0f, false));
    animator->SetController(controller);
    // Checked before the overrides are set, so the later 2.0 can only come from the replacement.
    EXPECT_FLOAT_EQ(animator->GetClipLength("dead"), 1.0f);

    auto axe = std::make_shared<ClipOverrides>("axe");
    // The key is the name of the clip to replace; the new clip's own name plays no part in the
    // match.
    axe->Set("dead", Slide("axeDeath", 6, 2.0f, false));
    animator->SetOverrides(axe);
    EXPECT_FLOAT_EQ(animator->GetClipLength("dead"), 2.0f);
    animator->Play("dead");
    animator->Advance(1);
    // One second into the 2 s replacement is half of its way to 6. The original clip would have
    // stopped at 1.
    EXPECT_FLOAT_EQ(ArmX(), 3);
    EXPECT_EQ(animator->StateClip("idle")->name, "idle");
}

TEST_F(AnimatorTest, FloatsGoToGroupsAndBoundSetters) {
    auto clip = std::make_shared<Clip>("fade", 1.0f, false);
    // An empty path means the animator's own node. The two float names differ only in case and run
    // in opposite directions, so a mix-up would swap the 0.25 and 0.75 expected below.
    clip->Curve("", ClipProperty::Float, Interpolation::Linear, "alpha")
        .Key(0, glm::vec4(0))
        .Key(1, glm::vec4(1));
    clip->Curve("", ClipProperty::Float, Interpolation::Linear, "Alpha")
        .Key(0, glm::vec4(1))
        .Key(1, glm::vec4(0));
    const auto group = root->Add<CanvasGroup>();
    float bound = -1;
    animator->BindFloat("Alpha", [&](float v) { bound = v; });
    animator->SetController(AnimatorController::FromClips({clip}));
    animator->Advance(0.25f);
    EXPECT_FLOAT_EQ(group->alpha, 0.25f);
    EXPECT_FLOAT_EQ(bound, 0.75f);
}

TEST_F(AnimatorTest, PositionsOfUiNodesAreAnchoredPositions) {
    auto icon = root->AddChild(MakeUiNode("icon", {100, 100}));
    auto clip = std::make_shared<Clip>("slide", 1.0f, false);
    clip->Curve("icon", ClipProperty::Position).Key(0, glm::vec4(0)).Key(1, {300, -40, 0, 0});
    animator->SetController(AnimatorController::FromClips({clip}));
    animator->Advance(0.5f);
    // Half of (300, -40). For a node with a RectTransform the position curve goes to the anchored
    // position, and the local position has to stay untouched.
    EXPECT_EQ(icon->Get<RectTransform>()->AnchoredPosition(), glm::vec2(150, -20));
    EXPECT_EQ(icon->LocalPosition(), glm::vec3(0));
}

TEST(FigureAnimator, HeroesMoveThroughTheirPlanAndCopiesMoveThemselves) {
    Loop loop;
    SceneLoader scenes{loop};
    auto scene = scenes.CreateScene("battle");
    FigureRecipe recipe;
    recipe.role = FigureRole::Warrior;
    auto hero = FigureRig::Spawn(recipe, "Hero");
    scene->Root()->AddChild(hero);
    auto animator = AnimateFigure(*hero);
    std::vector<std::string> events;
    animator->onEvent = [&](const ClipEvent& e) { events.push_back(e.name); };
    loop.Step();
    EXPECT_EQ(animator->CurrentState(), FigureAnimation::kIdle);
    EXPECT_FLOAT_EQ(animator->GetClipLength(FigureAnimation::kDead), 1.0f);

    // Looked up once and kept, since its rotation is compared across several states; the ASSERT
    // guards the uses that follow.
    const auto arm = hero->FindDeep("arm_R");
    ASSERT_TRUE(arm);
    animator->SetBool(FigureAnimation::kIsRun, true);
    loop.RunFor(400);
    EXPECT_EQ(animator->CurrentState(), FigureAnimation::kRun);
    // Copied as a value, to be compared with the arm's rotation during the attack.
    const glm::quat running = arm->LocalRotation();

    animator->SetTrigger(FigureAnimation::kTriggerAttack);
    // Long enough for the strike event to have passed but not for the attack to end. The event
    // list must hold exactly one strike, so running adds no events.
    loop.RunFor(600);
    EXPECT_EQ(animator->CurrentState(), FigureAnimation::kAttack);
    EXPECT_EQ(events, (std::vector<std::string>{FigureAnimation::kStrikeEvent}));
    // Multiplying by the inverse leaves the rotation between the two poses; it must exceed 0.1
    // radians, so the attack really moves the arm.
    EXPECT_GT(glm::angle(arm->LocalRotation() * glm::inverse(running)), 0.1f);
    // IsRun was left on, so once the attack is over the figure runs again without a new call.
    loop.RunFor(1000);
    EXPECT_EQ(animator->CurrentState(), FigureAnimation::kRun);  // back to idle, then run again

    // A copy plays on its own bones; the original stays still while the copy dies.
    auto copy = Instantiate(hero, scene->Root());
    auto copyAnimator = copy->Get<Animator>();
    // Stopping the original means that any change in its arm from here on could come only from the
    // copy driving the wrong bones.
    animator->speed = 0;
    const glm::quat before = arm->LocalRotation();
    copyAnimator->SetTrigger(FigureAnimation::kTriggerDie);
    // Longer than the 1 s death clip, so the copy has had time to reach its final pose.
    loop.RunFor(1500);
    EXPECT_EQ(copyAnimator->CurrentState(), FigureAnimation::kDead);
    EXPECT_EQ(arm->LocalRotation(), before);
    EXPECT_NE(copy->FindDeep("hips")->LocalRotation(), hero->FindDeep("hips")->LocalRotation());
}

}  // namespace
}  // namespace Velkar::Engine
