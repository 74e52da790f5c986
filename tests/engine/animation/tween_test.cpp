// Tweens and sequences on the virtual clock: curves, delays, loops, kill and complete, callback
// order, waits, time scale and the end of a tween whose object is destroyed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/tween/ease.h"
#include "engine/animation/tween/tween.h"
#include "engine/animation/tween/tween_motion.h"
#include "engine/animation/tween/tweens.h"
#include "engine/scene/node.h"
#include "engine/task/loop.h"
#include "engine/task/task.h"
#include "engine/time/clock.h"
#include "engine/ui/core/canvas.h"

namespace Velkar::Engine {
namespace {

// Checks sample points of the curves first, then the rules shared by the whole enum, then the
// lookup of a curve by its name.
TEST(Ease, CurvesAtKnownPoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The expected values follow from the formulas: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and
    // InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125. The Back and Elastic rows lie outside [0, 1],
    // so Evaluate may clamp its time but not its result.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},    {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},     {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},   {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InBack, 0.5f, -0.0876975f},   {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},   {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);
    }
    // Every curve starts at 0 and ends at 1, and clamps time outside [0, 1] and NaN.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        // Walking the enum by number relies on the enumerators running from 0 without gaps and on
        // InOutBounce being the last one.
        const auto ease = static_cast<Ease>(i);
        EXPECT_NEAR(Evaluate(ease, 0), 0, 1e-6f) << i;
        EXPECT_NEAR(Evaluate(ease, 1), 1, 1e-6f) << i;
        EXPECT_EQ(Evaluate(ease, -3), 0) << i;
        EXPECT_EQ(Evaluate(ease, 7), 1) << i;
        // NaN fails every ordered comparison, so clamping by comparisons alone could let it
        // through; the result must still be exactly 0.
        EXPECT_EQ(Evaluate(ease, std::nanf("")), 0) << i;
    }
    // Names match in any of these spellings, with or without hyphens and with a capital first
    // letter; an unknown name gives no value instead of a default curve.
    EXPECT_EQ(EaseFromName("outBack"), Ease::OutBack);
    EXPECT_EQ(EaseFromName("in-out-sine"), Ease::InOutSine);
    EXPECT_EQ(EaseFromName("Linear"), Ease::Linear);
    EXPECT_EQ(EaseFromName("wobbly"), std::nullopt);
}

// Gives each test a loop of its own. Tweens are made without naming a loop, yet stepping this one
// drives them, and ActiveTweenCount counts them.
class TweenTest : public ::testing::Test {
protected:
    // Steps `seconds` in frames of 50 ms (exact in binary fractions of a second do not matter).
    void Run(double seconds) { loop.RunFor(seconds * 1000, 50); }

    // Declared before the node, so the node is destroyed first, while the loop still exists.
    Loop loop;
    std::shared_ptr<Node> node = Make<Node>("box");
};

TEST_F(TweenTest, MovesFromItsStartValueAfterTheDelay) {
    node->SetLocalPosition({2, 0, 0});
    int completions = 0;
    auto tween = MoveLocal(*node, {12, 4, 0}, 1.0).SetDelay(0.5).OnComplete([&] { ++completions; });
    // Ten frames use up exactly the delay, so the node has not moved yet.
    Run(0.5);
    EXPECT_EQ(node->LocalPosition().x, 2);
    // The start is read when the delay has passed, not when the tween was made.
    node->SetLocalPosition({0, 0, 0});
    // A quarter of the way from the new start gives x = 12 * 0.25 = 3 and y = 4 * 0.25 = 1. Had
    // the tween kept the old start of 2, x would be 2 + 10 * 0.25 = 4.5.
    Run(0.25);
    EXPECT_NEAR(node->LocalPosition().x, 3, 1e-4);
    EXPECT_NEAR(node->LocalPosition().y, 1, 1e-4);
    // Only 0.75 s were left, so this runs past the end. The end value is written exactly, which is
    // why the vector is compared without a tolerance.
    Run(1);
    EXPECT_EQ(node->LocalPosition(), glm::vec3(12, 4, 0));
    EXPECT_EQ(completions, 1);
    // The handle can still be asked after the tween has ended and left the count of active ones.
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_EQ(ActiveTweenCount(), 0u);
}

// A tween ends when its time is up even where delay and length do not add up exactly in binary
// (0.1 + 0.25 falls a hair short of 0.35), so that a later tween of the same value has the last
// word: the pop that grows a window past its size and settles it back.
TEST_F(TweenTest, TweensOfOneValueInTurnEndAtTheLast) {
    node->SetLocalScale({0.1f, 0.1f, 1});
    auto grow = ScaleTo(*node, glm::vec3(1.3f, 1.3f, 1), 0.25).SetDelay(0.1);
    // Its delay ends just as the first tween does, at 0.1 + 0.25 s. It reads its start then, so it
    // settles back from 1.3 and not from 0.1.
    ScaleTo(*node, glm::vec3(1, 1, 1), 0.25).SetDelay(0.35);
    Run(0.35);
    EXPECT_NEAR(node->LocalScale().x, 1.3f, 1e-4);
    EXPECT_TRUE(grow.IsComplete());
    Run(0.5);
    EXPECT_EQ(node->LocalScale(), glm::vec3(1, 1, 1));
    EXPECT_EQ(ActiveTweenCount(), 0u);
}

TEST_F(TweenTest, EaseShapesTheWay) {
    float value = 0;
    // The returned handle is dropped at once, and the tween runs on all the same. Half-way
    // through, OutQuad gives 0.75, so the value is 75.
    TweenFloat(0, 100, 1.0, [&](float v) { value = v; }).SetEase(Ease::OutQuad);
    Run(0.5);
    EXPECT_NEAR(value, 75, 1e-3);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    struct Case {
        LoopType type;
        int loops;
        double at;
        float expected;
        int rounds;
        bool complete;
    };
    // After 1.25 s the second round is a quarter done: Restart shows 2.5, Yoyo is on its way back
    // at 10 - 2.5 = 7.5. A finished Yoyo rests at 0 after an even number of rounds and at 10 after
    // an odd one. After 10.25 s the eleventh round runs forwards again, hence 2.5.
    const Case cases[] = {
        {LoopType::Restart, 2, 1.25, 2.5f, 1, false},
        {LoopType::Yoyo, 2, 1.25, 7.5f, 1, false},
        {LoopType::Yoyo, 2, 5.0, 0.0f, 2, true},
        {LoopType::Yoyo, 3, 5.0, 10.0f, 3, true},
        {LoopType::Restart, 3, 5.0, 10.0f, 3, true},
        {LoopType::Yoyo, kInfiniteLoops, 10.25, 2.5f, 10, false},
    };
    for (const auto& c : cases) {
        // No row expects -1, so a setter that was never called shows up.
        float value = -1;
        int rounds = 0;
        auto tween = TweenFloat(0, 10, 1.0, [&](float v) { value = v; })
                         .SetLoops(c.loops, c.type)
                         .OnStepComplete([&] { ++rounds; });
        Run(c.at);
        EXPECT_NEAR(value, c.expected, 1e-3) << c.loops << " at " << c.at;
        EXPECT_EQ(rounds, c.rounds) << c.loops << " at " << c.at;
        EXPECT_EQ(tween.IsComplete(), c.complete) << c.loops << " at " << c.at;
        // Unfinished rows would otherwise keep running in the next pass, and their callbacks refer
        // to value and rounds, which end with this one.
        tween.Kill();
    }
}

TEST_F(TweenTest, KillStopsWhereItIsAndCompleteJumpsToTheEnd) {
    for (const bool complete : {false, true}) {
        std::vector<std::string> trace;
        float value = 0;
        auto tween = TweenFloat(0, 10, 1.0, [&](float v) {
                         value = v;
                     }).OnComplete([&] {
                           trace.push_back("complete");
                       }).OnKill([&] { trace.push_back("kill"); });
        // Waiting begins before the kill, because the point is that a killed tween still releases
        // its waiters, and without an error, whether or not it completes.
        const Task<> waited = tween.Wait();
        Run(0.5);
        // With true the tween first writes its end value and reports completion, and then reports
        // the kill; with false it reports the kill alone.
        tween.Kill(complete);
        // A tween that survived the kill would reach 10 in this second, so the 5 expected below
        // shows that it really stopped.
        Run(1);
        EXPECT_TRUE(waited.IsDone());
        EXPECT_FALSE(waited.Failed());
        if (complete) {
            EXPECT_EQ(value, 10);
            EXPECT_EQ(trace, (std::vector<std::string>{"complete", "kill"}));
        } else {
            EXPECT_NEAR(value, 5, 1e-3);
            EXPECT_EQ(trace, (std::vector<std::string>{"kill"}));
        }
        EXPECT_EQ(tween.IsComplete(), complete);
    }
}

TEST_F(TweenTest, CompletingAnEndlessTweenEndsItsRound) {
    float value = 0;
    auto tween = TweenFloat(0, 10, 1.0, [&](float v) {
                     value = v;
                 }).SetLoops(kInfiniteLoops, LoopType::Yoyo);
    Run(1.5);  // on the way back
    // An endless tween has no final end, so Complete finishes the round it is in. The second Yoyo
    // round runs from 10 to 0, hence the value 0 and two completed loops.
    tween.Complete();
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_EQ(tween.CompletedLoops(), 2);
}

TEST_F(TweenTest, PausedAndScaledTime) {
    float scaled = 0;
    float real = 0;
    auto paused = TweenFloat(0, 1, 1.0, [](float) {});
    paused.Pause();
    TweenFloat(0, 10, 1.0, [&](float v) { scaled = v; });
    TweenFloat(0, 10, 1.0, [&](float v) { real = v; }).SetUnscaled();
    // A scale of 0 freezes ordinary tweens, while the unscaled one covers half of its second and
    // reaches 5.
    loop.Time().SetTimeScale(0);
    Run(0.5);
    EXPECT_EQ(scaled, 0);
    EXPECT_NEAR(real, 5, 1e-3);
    loop.Time().SetTimeScale(2);
    // At double speed 0.25 s count as 0.5 s, which takes the scaled tween from 0 to 5. The paused
    // one has gained nothing in either run.
    Run(0.25);
    EXPECT_NEAR(scaled, 5, 1e-3);
    EXPECT_EQ(paused.Elapsed(), 0);
    paused.Play();
    Run(0.1);
    EXPECT_GT(paused.Elapsed(), 0);
}

TEST_F(TweenTest, SequenceFiresInTimeOrderWhateverTheFrameLength) {
    // A frame of 5000 ms is longer than the whole sequence, so the order has to come from the
    // times on the timeline and not from the frame in which something is noticed.
    for (const double frameMs : {50.0, 5000.0}) {
        std::vector<std::string> trace;
        // The callbacks copy name, since the parameter is gone by the time they run; trace
        // outlives them and is held by reference.
        auto part = [&](const std::string& name, double seconds) {
            return TweenFloat(0, 1, seconds, [](float) {})
                .OnStart([&trace, name] { trace.push_back(name + " start"); })
                .OnComplete([&trace, name] { trace.push_back(name + " end"); });
        };
        Sequence sequence;
        // The timeline is: a from 0 to 1, its callback at 1, b from 0.5 to 1.5, and c beside b
        // from 0.5 to 0.75, as Join starts with the part added before it. The interval begins at
        // the latest end, 1.5, so the last callback falls at 2.0. Where times are equal, as for
        // the end of a and its callback, the order of adding decides.
        sequence.Append(part("a", 1.0))
            .AppendCallback([&] { trace.push_back("after a"); })
            .Insert(0.5, part("b", 1.0))
            .Join(part("c", 0.25))
            .AppendInterval(0.5)
            .AppendCallback([&] { trace.push_back("last"); });
        sequence.OnComplete([&] { trace.push_back("sequence end"); });
        EXPECT_DOUBLE_EQ(sequence.Duration(), 2.0);
        loop.RunFor(2100, frameMs);
        EXPECT_EQ(trace,
                  (std::vector<std::string>{"a start", "b start", "c start", "c end", "a end",
                                            "after a", "b end", "last", "sequence end"}))
            << frameMs;
        EXPECT_EQ(ActiveTweenCount(), 0u);
    }
}

TEST_F(TweenTest, SequenceDrivesItsPartsAndLoops) {
    float x = 0;
    float y = 0;
    Sequence sequence;
    // Once appended, a tween follows the sequence's time and not its own: y waits for x to finish.
    // One round lasts 2 s, both rounds 4 s.
    sequence.Append(TweenFloat(0, 10, 1.0, [&](float v) { x = v; }))
        .Append(TweenFloat(0, 10, 1.0, [&](float v) { y = v; }))
        .SetLoops(2, LoopType::Yoyo);
    Run(1.5);
    EXPECT_EQ(x, 10);
    EXPECT_NEAR(y, 5, 1e-3);
    // Going back, the parts run in reverse, so y falls from 10 to 5 while x still waits at 10.
    Run(1.0);  // 0.5 s into the way back
    EXPECT_EQ(x, 10);
    EXPECT_NEAR(y, 5, 1e-3);
    // At 3.5 s the sequence stands at 0.5 s of its timeline again: x is half-way and y back at its
    // start.
    Run(1.0);
    EXPECT_NEAR(x, 5, 1e-3);
    EXPECT_EQ(y, 0);
    Run(1.0);
    EXPECT_EQ(x, 0);
    EXPECT_TRUE(sequence.IsComplete());
}

TEST_F(TweenTest, KillingASequenceKillsItsParts) {
    int partKills = 0;
    Sequence sequence;
    sequence.Append(TweenFloat(0, 1, 1.0, [](float) {}).OnKill([&] { ++partKills; }));
    Run(0.5);
    sequence.Kill();
    EXPECT_EQ(partKills, 1);
    EXPECT_EQ(ActiveTweenCount(), 0u);
}

// The group is taken by value, so the coroutine keeps it alive across the wait; trace is a plain
// pointer that the caller must keep valid until the flow is done.
Task<> FadeAndReport(std::shared_ptr<CanvasGroup> group, std::vector<std::string>* trace) {
    trace->push_back("fading");
    co_await FadeTo(*group, 0, 0.5).Wait();
    trace->push_back("faded " + std::to_string(group->alpha));
}

TEST_F(TweenTest, FlowsAwaitTheEnd) {
    std::vector<std::string> trace;
    const auto group = node->Add<CanvasGroup>();
    const Task<> flow = FadeAndReport(group, &trace);
    // The fade takes 0.5 s, so after 0.4 s the flow is still held at its co_await.
    Run(0.4);
    EXPECT_EQ(trace.size(), 1u);
    Run(0.2);
    EXPECT_TRUE(flow.IsDone());
    // The end value is already written when the waiter resumes, so the flow reads exactly 0, which
    // to_string prints with six decimals.
    EXPECT_EQ(trace.back(), "faded 0.000000");
}

TEST_F(TweenTest, DestroyingTheTargetStopsItsTweens) {
    // Destroyed while held: the tween ends and never writes again.
    const auto group = node->Add<CanvasGroup>();
    int kills = 0;
    auto fade = FadeTo(*group, 0, 1.0).OnKill([&] { ++kills; });
    auto move = MoveLocal(*node, {10, 0, 0}, 1.0);
    Run(0.5);
    node->Destroy();
    group->Destroy();
    // Taken after the destruction and compared a second later. The shared pointers still hold both
    // objects, so their fields can be read.
    const float alpha = group->alpha;
    const float x = node->LocalPosition().x;
    Run(1);
    EXPECT_EQ(group->alpha, alpha);
    EXPECT_EQ(node->LocalPosition().x, x);
    EXPECT_FALSE(fade.IsComplete());
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(kills, 1);

    // Freed without Destroy while its tween runs inside a sequence: the rest goes on.
    auto gone = Make<Node>("gone");
    bool after = false;
    Sequence sequence;
    sequence.Append(MoveLocal(*gone, {5, 5, 5}, 1.0)).AppendCallback([&] { after = true; });
    Run(0.2);
    // Drops the test's only handle a fifth of the way through the move. The callback at 1.0 s must
    // still be reached, which the next second of running allows for.
    gone.reset();
    Run(1);
    EXPECT_TRUE(after);
    EXPECT_EQ(ActiveTweenCount(), 0u);
}

TEST_F(TweenTest, KillTweensOfAnObject) {
    auto other = Make<Node>("other");
    MoveLocal(*node, {1, 0, 0}, 1.0);
    ScaleTo(*node, 2.0f, 1.0);
    MoveLocal(*other, {1, 0, 0}, 1.0);
    // Returns how many tweens it ended, here the move and the scale. Completing them jumps to
    // their end values, so the scale is 2 on all axes at once, while the tween of the other node
    // stays active.
    EXPECT_EQ(KillTweensOf(*node, /*complete*/ true), 2);
    EXPECT_EQ(node->LocalScale(), glm::vec3(2));
    EXPECT_EQ(ActiveTweenCount(), 1u);
}

// A node on its way somewhere is moving until it gets there; one that spins for ever is not.
TEST_F(TweenTest, MovingUntilTheTweenArrives) {
    auto spinning = Make<Node>("spinning");
    RotateBy(*spinning, {0, 0, 360}, 1.0).SetLoops(kInfiniteLoops);
    MoveLocal(*node, {1, 0, 0}, 1.0).SetDelay(0.5);
    EXPECT_TRUE(IsMovingByTween(*node));  // waiting out its delay is on the way too
    // Delay and move together take 1.5 s: at 1.2 s the node is still on its way, at 1.6 s it has
    // arrived.
    Run(1.2);
    EXPECT_TRUE(IsMovingByTween(*node));
    EXPECT_FALSE(IsMovingByTween(*spinning));
    Run(0.4);
    EXPECT_FALSE(IsMovingByTween(*node));
    KillTweensOf(*spinning);
}

TEST_F(TweenTest, RotateByTurnsWholeCircles) {
    // A turn of 360 degrees ends in the orientation it began with, so blending between the start
    // and end rotations would show no movement; the angle itself has to advance.
    auto spin = RotateBy(*node, {0, 0, 360}, 2.0).SetLoops(kInfiniteLoops);
    Run(0.5);
    const glm::vec3 side = node->LocalRotation() * glm::vec3(1, 0, 0);
    EXPECT_NEAR(side.y, 1, 1e-4);  // a quarter turn
    Run(1.0);
    const glm::vec3 back = node->LocalRotation() * glm::vec3(1, 0, 0);
    EXPECT_NEAR(back.y, -1, 1e-4);  // three quarters: not the short way back
    spin.Kill();
}

TEST_F(TweenTest, JumpArcsAboveTheLine) {
    JumpLocal(*node, {10, 0, 0}, 2, 1, 1.0);
    // Half-way the node is at x = 5 and at the full height of 2 above the straight line; at the
    // end it is back on the line exactly.
    Run(0.5);
    EXPECT_NEAR(node->LocalPosition().x, 5, 1e-3);
    EXPECT_NEAR(node->LocalPosition().y, 2, 1e-3);
    Run(0.6);
    EXPECT_EQ(node->LocalPosition(), glm::vec3(10, 0, 0));
}

}  // namespace
}  // namespace Velkar::Engine

namespace Velkar::Engine {
namespace {

TEST(TweenLoop, EndingTheLoopCancelsWhatWaitsOnItsTweens) {
    // Declared outside the block so that it outlives the loop and can be asked what became of the
    // wait.
    Task<> waited;
    {
        Loop loop;
        auto tween = TweenFloat(0, 1, 10.0, [](float) {});
        waited = tween.Wait();
        loop.Step();
        EXPECT_EQ(ActiveTweenCount(), 1u);
    }
    // The 10 s tween could never finish without its loop, so its waiter is canceled and not left
    // pending for ever.
    EXPECT_TRUE(waited.IsCanceled());
    Loop next;  // a new loop starts with no tweens of the old one
    EXPECT_EQ(ActiveTweenCount(), 0u);
}

}  // namespace
}  // namespace Velkar::Engine
