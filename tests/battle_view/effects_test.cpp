// Effects and missiles: the life of a pooled effect, status loops per character, the curve and
// the flights of missiles, and what attack and skill actions play, short or bad records included.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "battle_view/effects/effect_manager.h"
#include "battle_view/effects/projectile_object.h"
#include "battle_view/effects/status_manager.h"
#include "core/containers/pool_manager.h"
#include "engine/task/wait.h"
#include "tests/battle_view/battle_view_fixture.h"

namespace Velkar::Testing {
namespace {

// The helpers build small templates, register them with the pool and then find the copies by name
// under the "Pool" node. Each template therefore needs a name of its own within a test, or the
// counts would mix.
class EffectsTest : public BattleViewTest {
public:
    // A pooled effect template that lives `seconds` (or until switched off when 0).
    NodeTemplate Template(const std::string& name, float seconds, float lateChild = 0) {
        auto node = std::make_shared<Engine::Node>(name);
        auto effect = node->Add<EffectObject>();
        if (lateChild > 0) effect->customEnable = {{lateChild, "late"}};
        // A positive time makes the copy return by itself; with 0 it gets no duration and stays
        // until OffAnim. The delayed child is named here but created below, so the entry refers to
        // it only by its name.
        effect->DestroyObjectFunction =
            seconds > 0 ? DurationType::CustomDuration : DurationType::Dev;
        effect->CustomDuration = seconds;
        node->CreateChild("late");
        node->SetTemplate(true);
        // Playing needs this registration: a template the pool does not know gives an empty
        // handle. The 2 is a starting stock and not a limit, as the volley test shows three
        // missiles at once.
        PoolManager::Instance().Cached(node, 2);
        return node;
    }
    NodeTemplate Missile(const std::string& name) {
        auto node = std::make_shared<Engine::Node>(name);
        node->Add<ProjectileObject>()->trailDelayTime = 0;
        node->CreateChild("model");
        node->SetTemplate(true);
        PoolManager::Instance().Cached(node, 2);
        return node;
    }
    int Shown(const std::string& name) {
        int count = 0;
        for (const auto& child : scenes.FindDeep("Pool")->Children()) {
            // Copies carry the name of their template, and a returned copy stays under the pool
            // switched off, so the name alone would count the free ones too.
            if (child->Name() == name && child->ActiveSelf()) ++count;
        }
        return count;
    }
    std::shared_ptr<Engine::Node> Copy(const std::string& name) {
        for (const auto& child : scenes.FindDeep("Pool")->Children()) {
            // Gives the first visible copy, which is clear only while one is shown, and null when
            // there is none.
            if (child->Name() == name && child->ActiveSelf()) return child;
        }
        return nullptr;
    }
    void Records(CharacterView& view, std::shared_ptr<NormalAttackConfig> attack,
                 std::shared_ptr<SkillViewConfig> skill) {
        // The records are put on the model the view has now, so this has to come after Spawn, and
        // a later spawn that builds a new model would not have them. A null record leaves the
        // character without that kind.
        auto* model = view.CurrentCharacter3DModel();
        model->CurrentNormalAttackConfig = std::move(attack);
        model->CurrentSkillViewConfig = std::move(skill);
    }
};

TEST_F(EffectsTest, EffectsLiveTheirTimeInScaledTimeAndLateChildrenCanMissIt) {
    // The child is due at 1 s, but the effect ends at 0.5 s.
    auto half = Template("half", 0.5f, 1.0f);
    auto copy = EffectManager::Instance->PlayWithHandle(half, EffectSetting({1, 2, 3}));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetNode()->WorldPosition(), glm::vec3(1, 2, 3));
    loop.RunFor(400);
    EXPECT_EQ(Shown("half"), 1);
    EXPECT_FALSE(copy->GetNode()->Find("late")->ActiveSelf());
    loop.RunFor(150);
    EXPECT_EQ(Shown("half"), 0) << "back in the pool after 0.5 s";
    // The clock is now at about 1.55 s, past the child's time, so a delayed switch that outlived
    // its effect would show here.
    loop.RunFor(1000);
    EXPECT_FALSE(copy->GetNode()->Find("late")->ActiveSelf()) << "the late child never shows";

    loop.Time().SetTimeScale(2);
    EffectManager::Instance->PlayWithHandle(half, EffectSetting({0, 0, 0}));
    // RunFor counts unscaled time: 280 ms at double speed are 560 ms for the effect, just over its
    // 500.
    loop.RunFor(280);
    EXPECT_EQ(Shown("half"), 0) << "double speed halves the real time";
    loop.Time().SetTimeScale(1);

    auto anchor = scenes.FindDeep("Battle")->CreateChild("anchor");
    auto forever = Template("forever", 0);
    auto held = EffectManager::Instance->PlayWithHandle(forever, EffectSetting({0, 0, 0}, anchor));
    // Moved after the effect has started, so the new position can only come from following the
    // anchor and not from where it was placed.
    anchor->SetWorldPosition({5, 0, 5});
    loop.RunFor(3000);
    EXPECT_EQ(held->GetNode()->WorldPosition(), glm::vec3(5, 0, 5)) << "follows its anchor";
    held->OffAnim();
    // No frame is run in between: OffAnim frees the copy at once.
    EXPECT_EQ(Shown("forever"), 0);
    EXPECT_EQ(EffectManager::Instance->PlayWithHandle(forever, EffectSetting(glm::vec3(0))), held)
        << "free for reuse";
    // An unregistered template gives an empty handle and no exception, so callers have to check
    // what they get.
    EXPECT_FALSE(EffectManager::Instance->PlayWithHandle(
        std::make_shared<Engine::Node>("unregistered"), EffectSetting(glm::vec3(0))));
}

TEST_F(EffectsTest, OneLoopPerStatusAndCharacter) {
    CharacterView& one = Spawn(Model("1", "H1", IdTeam::Player));
    // The ids are chosen so that one begins with the other. Removing by a bare prefix of "1" would
    // take the loops of "12" as well.
    CharacterView& twelve = Spawn(Model("12", "H1", IdTeam::Player));
    StatusManager& statuses = *StatusManager::Instance();
    statuses.AddStatus("STATUS_BURN", one);
    statuses.AddStatus("STATUS_BURN", one);
    EXPECT_EQ(statuses.LoopCount(), 1U) << "a second stack shows no second loop";
    statuses.AddStatus("STATUS_SHIELD", one);
    statuses.AddStatus("STATUS_BURN", twelve);
    statuses.AddStatus("STATUS_NOT_A_THING", twelve);
    // Burn and shield on the first character and burn on the second make three; the unknown status
    // adds none. Clearing the first character takes away two, and the last removal leaves 0.
    EXPECT_EQ(statuses.LoopCount(), 3U);
    statuses.RemoveAllStatus(one);
    EXPECT_FALSE(statuses.HasLoop("1", "STATUS_BURN"));
    EXPECT_TRUE(statuses.HasLoop("12", "STATUS_BURN")) << "12 does not begin with 1-";
    statuses.RemoveStatus("STATUS_BURN", twelve);
    EXPECT_EQ(statuses.LoopCount(), 0U);
    EXPECT_TRUE(statuses.IsNegativeStatus("STATUS_BURN"));
    EXPECT_FALSE(statuses.IsNegativeStatus("STATUS_SHIELD"));
    std::string key;
    EXPECT_TRUE(statuses.TryGetLocalizationText("STATUS_STUN", key));
    EXPECT_EQ(key, "STATUS_STUN_NAME");
    EXPECT_FALSE(statuses.TryGetLocalizationText("unknown", key));
    // A failed lookup also empties the text; the name found just before does not stay in it.
    EXPECT_EQ(key, "");
}

TEST_F(EffectsTest, CurvesAndMissileFlights) {
    const glm::vec3 p0(0, 1, 0), p1(0, 4, 5), p2(0, 1, 10);
    // The curve's parameter is held to the range 0 to 1, so 1.5 gives the end point and nothing
    // beyond it.
    EXPECT_EQ(Bezier::GetPoint(p0, p1, p2, 1.5f), p2);
    EXPECT_EQ(Bezier::GetFirstDerivative(p0, p1, p2, 0), 2.0f * (p1 - p0));

    auto arrow = Missile("arrow");
    auto target = scenes.FindDeep("Battle")->CreateChild("target");
    target->SetWorldPosition({0, 1, 10});
    auto copy = PoolManager::Instance().GetFreeObject(arrow);
    copy->SetWorldPosition({0, 1, 0});
    auto flight = copy->Get<ProjectileObject>()->MoveArrowType(target, 3, 2);
    loop.RunFor(1000 + 17);  // one frame's wait, then half the two seconds
    // The arc rises 3 above the start height of 1, so its control point is at 4. Halfway, y is
    // 0.25 * 1 + 0.5 * 4 + 0.25 * 1 = 2.5, and z is half of 10. The flight covers 5 units a
    // second, so 0.15 in z is less than two frames.
    EXPECT_NEAR(copy->WorldPosition().y, 2.5f, 0.06f) << "half the arc height over the middle";
    EXPECT_NEAR(copy->WorldPosition().z, 5, 0.15f);
    Finish(flight);
    EXPECT_FALSE(copy->ActiveSelf());

    auto line = PoolManager::Instance().GetFreeObject(arrow);
    line->SetWorldPosition({0, 0, 0});
    const double start = loop.Time().GameTimeMs();
    Finish(line->Get<ProjectileObject>()->MoveLinear({0, 4}, 1));
    // Given 4 along z and a time of 1, the flight ends at 6.25 after 1.25 s, so it goes on beyond
    // both numbers.
    EXPECT_NEAR(loop.Time().GameTimeMs() - start, 1250, 20);
    EXPECT_NEAR(line->WorldPosition().z, 6.25f, 1e-3);
}

TEST_F(EffectsTest, AttackHitsPlayPerTargetAndShortRecordsPlaySafely) {
    CharacterView& archer = Spawn(Model("a", "H2", IdTeam::Player));
    for (const char* id : {"t1", "t2", "t3"}) Spawn(Model(id, "H3", IdTeam::Enemy, {0, 0, 6}));
    auto attack = std::make_shared<NormalAttackConfig>();
    HitFxGroup group;
    // The two particles tell the paths apart: "hit" belongs to the group and appears without a
    // missile, while "land" belongs to the missile and appears where it arrives.
    group.ParticlePlay.ParticleTemplate = Template("hit", 0.3f);
    ProjectileConfig shot;
    shot.ProjectileTemplate = Missile("shot");
    shot.ParticlePlay.ParticleTemplate = Template("land", 0.3f);
    group.ProjectileConfigs = {shot};
    attack->HitFxGroups = {group};
    Records(archer, attack, nullptr);

    // Three targets but one move time: the time serves them all.
    ActionActiveNormalAttack volley("a");
    volley.ListTargetIds = {"t1", "t2", "t3"};
    volley.ListProjectileMoveTime = {0.5f};
    View().DoAction(volley);
    Frame(2);
    EXPECT_EQ(Shown("shot"), 3);
    // The moment is chosen with care: the missiles land after 0.5 s and "land" lasts 0.3 s, so the
    // count must be taken between 0.5 and 0.8 s.
    loop.RunFor(600);
    EXPECT_EQ(Shown("land"), 3) << "each missile lands on its target";

    // With one group the only valid index is 0. The three hits counted below come from the second
    // action alone, so index 1 played nothing.
    volley.ActiveIndex = 1;  // equal to the count of hit groups
    volley.ListProjectileMoveTime = {};
    View().DoAction(volley);
    volley.ActiveIndex = 0;
    View().DoAction(volley);  // no move time at all: hits at once
    Frame();
    EXPECT_EQ(Shown("hit"), 3);

    // A positive first time but hits that go to the caster: one particle there, no missile.
    attack->HitAffectTo = FxAffectTo::Caster;
    // Lets the hits of the last volley end, or they would be counted with the new one.
    loop.RunFor(1000);
    volley.ListProjectileMoveTime = {0.5f};
    View().DoAction(volley);
    Frame();
    EXPECT_EQ(Shown("hit"), 1);
    EXPECT_EQ(Shown("shot"), 0);
}

TEST_F(EffectsTest, AMissileLeavesTurnedAsTheHandThatThrowsIt) {
    CharacterView& thrower = Spawn(Model("a", "H2", IdTeam::Player));
    Spawn(Model("t", "H3", IdTeam::Enemy, {0, 0, 6}));
    auto attack = std::make_shared<NormalAttackConfig>();
    HitFxGroup group;
    ProjectileConfig shot;
    shot.ProjectileTemplate = Missile("turned");
    // A straight flight keeps the turn it starts with.
    shot.TypeMove = MoveType::LinearForever;
    group.ProjectileConfigs = {shot};
    attack->HitFxGroups = {group};
    Records(thrower, attack, nullptr);
    Engine::Node* hand = thrower.GetLocatorTransform(shot.StartPoint);
    ASSERT_NE(hand, nullptr);
    // Turns the hand 40 degrees about the vertical before the throw. While hand and body point the
    // same way, the test could not tell which of them the missile follows.
    hand->SetLocalRotation(glm::angleAxis(glm::radians(40.0F), glm::vec3(0, 1, 0)) *
                           hand->LocalRotation());
    ActionActiveNormalAttack volley("a");
    volley.ListTargetIds = {"t"};
    volley.ListProjectileMoveTime = {0.5f};
    View().DoAction(volley);
    Frame(2);
    const auto copy = Copy("turned");
    ASSERT_NE(copy, nullptr);
    // The dot product of two unit rotations is the cosine of half the angle between them, and the
    // sign is dropped because q and -q are the same turn. Above 0.999 means within about 5
    // degrees, below 0.99 more than 16; a difference of 40 degrees gives cos 20 = 0.94.
    EXPECT_GT(std::abs(glm::dot(copy->LocalRotation(), hand->WorldRotation())), 0.999F);
    EXPECT_LT(std::abs(glm::dot(copy->LocalRotation(), thrower.GetNode()->WorldRotation())), 0.99F)
        << "not the body's turn";
}

TEST_F(EffectsTest, SkillsStopBeforeTheirDelayAndTextEffectsStayAboveTheCameraTarget) {
    CharacterView& mage = Spawn(Model("m", "H1", IdTeam::Player));
    Spawn(Model("t", "H3", IdTeam::Enemy, {0, 0, 6}));
    auto skill = std::make_shared<SkillViewConfig>();
    BeginFxGroup late;
    late.TimeDelay = 0.5f;
    late.ParticlePlay = {{LocatorType::HitPoint, FollowType::None, Template("flash", 0.3f)}};
    skill->BeginFxGroups = {late};
    HitFxGroup words;
    words.ParticlePlay = {LocatorType::TextLocator, FollowType::None, Template("word", 1)};
    skill->HitFxGroups = {words};
    Records(mage, nullptr, skill);

    ActionPlaySkill cast("m");
    cast.TargetCharacterId = "t";
    View().DoAction(cast);
    // The cast is stopped at 0.2 s and watched until 0.8 s, well past the 0.5 s at which the flash
    // was due.
    loop.RunFor(200);
    View().DoAction(ActionStopSkill("m"));
    loop.RunFor(600);
    EXPECT_EQ(Shown("flash"), 0) << "stopped before its delay: never shown";

    View().SetCameraTarget({2, 0, 7});
    // The caster stands at the origin at double size and the target at z 6, so neither its place
    // nor its scale can be confused with the expected result: x and z from the camera target, 4
    // above it, at scale 1.
    mage.GetNode()->SetLocalScale(glm::vec3(2));
    ActionActiveSkillAoe aoe("m");
    aoe.TargetIds = {"t"};
    View().DoAction(aoe);
    auto word = Copy("word");
    ASSERT_TRUE(word);
    EXPECT_EQ(word->WorldPosition(), glm::vec3(2, 4, 7));
    EXPECT_EQ(word->LocalScale(), glm::vec3(1)) << "whoever plays it";
    // One group exists, so -1 and 5 lie outside on either side. Nothing is checked afterwards; the
    // actions only have to return.
    aoe.ActiveIndex = -1;
    View().DoAction(aoe);
    aoe.ActiveIndex = 5;
    View().DoAction(aoe);
}

TEST_F(EffectsTest, KeptGroundLegsMoveOneMissileUntilTheLastLeg) {
    CharacterView& caster = Spawn(Model("c", "H1", IdTeam::Player));
    for (const char* id : {"x", "y"}) Spawn(Model(id, "H3", IdTeam::Enemy, {0, 0, 6}));
    auto skill = std::make_shared<SkillViewConfig>();
    skill->LinearBounceConfig = {
        LocatorType::Base, Missile("ball"), {}, MoveType::LinearGround, true, 0};
    skill->LinearBounceEndConfig = skill->LinearBounceConfig;
    // The last leg has a record of its own, a copy that differs only in not keeping the missile.
    skill->LinearBounceEndConfig.KeepAlive = false;
    Records(caster, nullptr, skill);

    ActionMoveBounceLinear leg("c");
    leg.IdTarget = "x";
    leg.MoveTime = 0.3f;
    View().DoAction(leg);
    // Longer than the 0.3 s of the leg, so the missile has arrived and is waiting when the next
    // leg takes it over.
    loop.RunFor(400);
    leg.IdTarget = "y";
    View().DoAction(leg);
    loop.RunFor(400);
    EXPECT_EQ(Shown("ball"), 1) << "one missile for both legs";
    EXPECT_EQ(caster.KeptProjectileCount(), 1U);
    leg.EndKeep = true;
    View().DoAction(leg);
    // The caster gives the missile up as the last leg starts, while it is still in the air. A zero
    // here does not mean that it has gone from the screen.
    EXPECT_EQ(caster.KeptProjectileCount(), 0U);
    loop.RunFor(800);
    EXPECT_EQ(Shown("ball"), 0) << "the last leg switches it off at arrival";
}

}  // namespace
}  // namespace Velkar::Testing
